// Orders, payments and kitchen steps whose answer is spoilt (UnknownOutcomeTable.h), driven as the
// screens drive them: the POS cart's KOT and Bill, the payment dialog's Complete, Edit / Add from
// the ongoing orders, Bill & Pay there, the orders register's Mark Paid and the kitchen board's
// step. Every row arms one fault on the write, taps, then makes the second attempt the screen
// offers (the same tap again, or the answer to its question), and gives what the screen and its
// banners say, how many writes reached the stand-in and how many times it holds the write's
// effect: the orders placed (with their lines and tickets), the payments, the ticket's stage.
#include "TestMain.h"
#include "UnknownOutcomeTable.h"

#include "restaurant/controllers/cart/CartDomain.h"
#include "restaurant/controllers/catalogue/CatalogueDomain.h"
#include "restaurant/controllers/kitchen/KitchenDomain.h"
#include "restaurant/controllers/kitchen/KitchenStages.h"
#include "restaurant/controllers/orders/OrdersDomain.h"
#include "restaurant/core/MoneyText.h"
#include "restaurant/models/RestaurantCartItem.h"
#include "restaurant/models/RestaurantKOT.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/views/orders/RestaurantOrdersRegister.h"
#include "restaurant/views/pos/PosCartModel.h"
#include "restaurant/views/pos/PosOrderSheetModels.h"
#include "restaurant/views/pos/PosPaymentDialogModel.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <map>

using namespace quenmora::test::unknown;
using quenmora::test::await;

// Named apart: the folder's files share compile units.
namespace uoo {

// What a row expects of each attempt; the texts may name {order} (the row's order, "Order
// ORD-37"), {why} (how the client tells the spoilt answer), {total} (the bill, "₹252.00") and
// {ticket} (the row's kitchen ticket, "KOT #36" or its number).
struct Expect {
    QStringList first;   // the banners of the tap, in order
    QString screen;      // what the screen shows after it
    int sentFirst = 1;   // writes the stand-in got from the tap
    int heldFirst = 0;   // effects it holds after it
    QStringList retry;   // the banners of the second attempt
    QString screenAfter; // what the screen shows after it
    int sentAfter = 1;   // writes after both attempts (the stand-in then holds the effect once)
};

// How the client tells each spoilt answer, inside "No confirmation from the server (…)".
QString why(Fault f)
{
    switch (f) {
    case Fault::lostUnread:
    case Fault::lostAfterWrite:
        return QStringLiteral("Connection error: The server closed the connection before the whole answer arrived");
    case Fault::htmlPage:
        return QStringLiteral("its answer (HTTP 200: OK) is not JSON");
    case Fault::gatewayPage:
        return QStringLiteral("HTTP 504: Gateway Timeout");
    case Fault::jsonError:
        return QStringLiteral("Server Error");
    }
    return {};
}

QString filled(QString text, const QHash<QString, QString> &words)
{
    for (auto it = words.cbegin(); it != words.cend(); ++it)
        text.replace(QLatin1Char('{') + it.key() + QLatin1Char('}'), it.value());
    return text;
}
QStringList filled(const QStringList &texts, const QHash<QString, QString> &words)
{
    QStringList out;
    for (const QString &t : texts)
        out.append(filled(t, words));
    return out;
}

std::string idText(qint64 id) { return std::to_string(id); }
std::string utf8(const QString &text) { return text.toStdString(); }
qint64 idOf(const Json &record)
{
    const Json id = record.is_object() ? record.value("id", Json()) : Json();
    return id.is_number_integer() ? id.get<qint64>() : 0;
}

// An order's lines as the stand-in holds them, each dish's units added up in the order of its
// first line: "Dal Makhani ×1, Egg Bhurji ×1".
QString linesOf(const Json &order)
{
    std::vector<std::pair<std::string, int>> units;
    for (const Json &line : order.value("items", Json::array())) {
        const std::string name = line.value("item_name", std::string());
        const int n = line.value("quantity", 0);
        auto it = std::find_if(units.begin(), units.end(), [&](const auto &u) { return u.first == name; });
        if (it == units.end())
            units.emplace_back(name, n);
        else
            it->second += n;
    }
    QStringList parts;
    for (const auto &u : units)
        parts.append(QString::fromStdString(u.first) + QStringLiteral(" ×") + QString::number(u.second));
    return parts.join(QStringLiteral(", "));
}
int ticketsOf(const Json &order) { return int(order.value("kots", Json::array()).size()); }
int paymentsOf(const Json &order) { return int(order.value("payments", Json::array()).size()); }
QString orderText(const Json &order)
{
    return QString::fromStdString(order.value("formatted_order_number", std::string())) + QStringLiteral(" [")
           + linesOf(order) + QStringLiteral("; %1 tickets; %2 payments; %3]")
                                  .arg(ticketsOf(order))
                                  .arg(paymentsOf(order))
                                  .arg(QString::fromStdString(order.value("payment_status", std::string())));
}

}  // namespace uoo
Q_DECLARE_METATYPE(uoo::Expect)
using uoo::Expect;

class TestUnknownOutcomesOrders : public QObject {
    Q_OBJECT

    std::unique_ptr<UnknownOutcomeTable> table;
    RestaurantMenuItem dal;  // the dish of every order, as the POS menu lists it
    RestaurantMenuItem egg;  // the dish added to one
    // The table's figures by fault, for the report.
    std::map<QString, Figures> tally;

    OrdersDomain &orders() { return table->app().orders(); }
    CartDomain &cart() { return table->app().cart(); }
    KitchenDomain &kitchen() { return table->app().kitchen(); }

    // ---- What the stand-in holds -----------------------------------------------------------

    Json read(const std::string &target, const char *key)
    {
        const backendtest::Answer a = table->backend().call("GET", target, nullptr, table->token());
        return a.status == 200 && a.body.is_object() && a.body.contains(key) ? a.body[key] : Json();
    }
    Json orderHeld(qint64 id) { return read("/api/v1/orders/" + uoo::idText(id), "order"); }
    qint64 lastOrderId()
    {
        qint64 last = 0;
        for (const Json &o : read("/api/v1/orders", "orders"))
            last = std::max(last, uoo::idOf(o));
        return last;
    }
    // A takeaway KOT order of Dal Makhani ×1 placed by another till, as its cart sends it: the
    // answer's map (its "order" and its "kot").
    Json otherTillOrder()
    {
        const Json body = backendtest::posOrderBody(
            {{dal.id.toLongLong(), dal.name.toStdString(), dal.price, 1}});
        const backendtest::Answer a = table->backend().call("POST", "/api/v1/pos/orders", body, table->token());
        if (!a.success())
            qWarning("another till could not place its order: %s", a.dump().c_str());
        return a.body;
    }

    // ---- One row ---------------------------------------------------------------------------

    struct Row {
        Fault fault = Fault::lostUnread;
        bool readBackLost = false;
        std::vector<Route> writes;  // every request to these counts as a write of the row
        int sentBefore = 0;
        int othersWrites = 0;       // requests to them made by another till during the row
        qint64 lastOrder = 0;       // the last order on the stand-in before the row
        QSet<qint64> foreign;       // orders another till placed during the row
        QHash<QString, QString> words;
        QStringList failures;
        void expect(bool ok, const QString &what)
        {
            if (!ok)
                failures.append(what);
        }
    };
    // The till as a cashier finds it: an empty takeaway cart, nothing being edited, nothing
    // unsettled; then the row's marks.
    Row begin(std::vector<Route> writes)
    {
        Row row;
        if (QTest::currentDataTag()) {
            QFETCH(int, fault);
            QFETCH(bool, readBackLost);
            row.fault = Fault(fault);
            row.readBackLost = readBackLost;
        }
        table->settle();
        if (orders().orderOutcomeOpen()) {
            // A row before failed with its outcome open: this one starts afresh.
            orders().clearSessionState();
            table->settle();
        }
        if (cart().editingOrder())
            orders().cancelOngoingOrderEdit();
        cart().clearCart();
        cart().clearCustomer();
        cart().setOrderType(OrderType::takeaway);
        table->banners().clear();
        row.writes = std::move(writes);
        row.sentBefore = table->sent(row.writes);
        row.lastOrder = lastOrderId();
        row.words.insert(QStringLiteral("why"), uoo::why(row.fault));
        return row;
    }
    int sentNow(const Row &row) { return table->sent(row.writes) - row.sentBefore - row.othersWrites; }
    // The orders placed during the row by this till, oldest first.
    QList<Json> placedInRow(const Row &row)
    {
        QList<Json> out;
        for (const Json &o : read("/api/v1/orders", "orders")) {
            const qint64 id = uoo::idOf(o);
            if (id > row.lastOrder && !row.foreign.contains(id))
                out.append(o);
        }
        std::sort(out.begin(), out.end(), [](const Json &a, const Json &b) { return uoo::idOf(a) < uoo::idOf(b); });
        return out;
    }
    // Names the order in the words: {order}, {number}, {total}, {due} (none when it is not there).
    void nameOrder(Row &row, const Json &order)
    {
        if (!order.is_object())
            return;
        const QString number = QString::fromStdString(order.value("formatted_order_number", std::string()));
        row.words.insert(QStringLiteral("order"), QStringLiteral("Order ") + number);
        row.words.insert(QStringLiteral("number"), number.mid(4));
        row.words.insert(QStringLiteral("total"), quenmora::money::plainRupees(order.value("total", 0.0), 2));
        row.words.insert(QStringLiteral("due"), quenmora::money::wholeOrPaise(order.value("total", 0.0)));
    }
    // Names the cart's bill in the words, before anything is placed.
    void nameCart(Row &row)
    {
        row.words.insert(QStringLiteral("total"), quenmora::money::plainRupees(cart().totalAmount(), 2));
        row.words.insert(QStringLiteral("due"), quenmora::money::wholeOrPaise(cart().totalAmount()));
    }
    void compareBanners(Row &row, const QString &when, const QStringList &want)
    {
        const QStringList got = table->banners().lines();
        const QStringList wanted = uoo::filled(want, row.words);
        row.expect(got == wanted, when + QStringLiteral(": banners [") + got.join(QStringLiteral(" | ")) + QStringLiteral("], wanted [")
                                      + wanted.join(QStringLiteral(" | ")) + QLatin1Char(']'));
        table->banners().clear();
    }

    // How a row is played.
    struct Play {
        Route armed;     // the write the fault is armed on
        Route readBack;  // the read that settles it (lost too in the rows that say so)
        std::function<void()> tap;
        std::function<void()> retry;
        std::function<QString()> screen;
        // Names what the words need after an attempt (the row's order, its ticket).
        std::function<void(Row &)> name;
        // How many times the stand-in holds the write's effect; what is wrong with its records
        // is added to the row's failures.
        std::function<int(Row &)> held;
    };
    void play(Row &row, const Play &p, const Expect &e)
    {
        row.expect(p.held(row) == 0, QStringLiteral("the stand-in holds the effect before the tap"));
        QVERIFY2(table->arm(row.fault, p.armed), "the fault could not be armed");
        if (row.readBackLost)
            QVERIFY2(table->arm(Fault::gatewayPage, p.readBack), "the read-back's fault could not be armed");

        p.tap();
        quenmora::test::requestsEnded();
        p.name(row);
        compareBanners(row, QStringLiteral("after the tap"), e.first);
        const QString screen = p.screen();
        row.expect(screen == uoo::filled(e.screen, row.words),
                   QStringLiteral("after the tap the screen shows \"%1\", not \"%2\"").arg(screen, uoo::filled(e.screen, row.words)));
        const int sentFirst = sentNow(row);
        row.expect(sentFirst == e.sentFirst, QStringLiteral("writes sent by the tap: %1, not %2").arg(sentFirst).arg(e.sentFirst));
        const int heldFirst = p.held(row);
        row.expect(heldFirst == e.heldFirst,
                   QStringLiteral("effects held after the tap: %1, not %2").arg(heldFirst).arg(e.heldFirst));

        p.retry();
        quenmora::test::requestsEnded();
        p.name(row);
        compareBanners(row, QStringLiteral("after the second attempt"), e.retry);
        const QString after = p.screen();
        row.expect(after == uoo::filled(e.screenAfter, row.words),
                   QStringLiteral("after the second attempt the screen shows \"%1\", not \"%2\"")
                       .arg(after, uoo::filled(e.screenAfter, row.words)));
        const int sent = sentNow(row);
        row.expect(sent == e.sentAfter, QStringLiteral("writes sent after the second attempt: %1, not %2").arg(sent).arg(e.sentAfter));
        const int held = p.held(row);
        row.expect(held == 1, QStringLiteral("effects held after the second attempt: %1, not 1").arg(held));

        Figures &f = tally[QString::fromLatin1(faultName(row.fault))
                           + (row.readBackLost ? QStringLiteral(", read-back lost") : QString())];
        f.rows += 1;
        f.writesSent += sent;
        f.effectsHeld += held;
    }

    // ---- The POS cart ----------------------------------------------------------------------

    // The cart as its sidebar shows it: its lines, whether an order sent from it is unsettled,
    // and what the cashier was asked.
    QString cartScreen(const QSignalSpy &asked, const QSignalSpy &offered)
    {
        QStringList lines;
        for (const RestaurantCartItem &line : cart().cartItems())
            lines.append(line.menuItem.name + QStringLiteral(" ×") + QString::number(line.quantity));
        QString text = lines.isEmpty() ? QStringLiteral("empty") : lines.join(QStringLiteral(", "));
        const auto &editing = cart().editingOrder();
        if (editing)
            text += QStringLiteral(" on ") + editing->orderNumber;
        if (orders().orderOutcomeOpen() || (editing && orders().awaitsReadBack(editing->id.toLongLong())))
            text += QStringLiteral(" (unsettled)");
        if (!asked.isEmpty())
            text += QStringLiteral(" | asked: ") + asked.constLast().at(0).toString();
        if (!offered.isEmpty())
            text += QStringLiteral(" | offered %1 orders").arg(offered.constLast().at(1).toList().size());
        return text;
    }
    // KOT on an emptied cart sends nothing; within a double tap's time of the order it is told
    // nothing, later that the cart is empty. Either way nothing is sent: the banner is dropped.
    void dropEmptyCartBanner()
    {
        auto &requests = table->banners().requests;
        requests.removeIf([](const RestaurantSnackbar::Request &r) { return r.message == PosCartModel::emptyCartForOrder; });
    }
    // The cashier's next step after a KOT: the answer to the question it asked, else KOT again.
    void kotAgain(PosCartModel &model, QSignalSpy &asked)
    {
        const bool answer = !asked.isEmpty();
        asked.clear();
        if (answer)
            model.sendAgain(false);  // "Send again" in the question's dialog
        else
            await(model.runKot());
        // The answer starts the KOT as a tap does, on its own.
        QVERIFY(QTest::qWaitFor([] { return !OrdersDomain::submissionRunning(); }, 20000));
        dropEmptyCartBanner();
    }
    // The orders placed in the row hold Dal Makhani ×1 (and lines), on one ticket (or tickets),
    // with payments: the effect counted is the orders.
    int placedHeld(Row &row, const QString &lines, int tickets, int payments)
    {
        const QList<Json> placed = placedInRow(row);
        for (const Json &o : placed) {
            row.expect(uoo::linesOf(o) == lines && uoo::ticketsOf(o) == tickets && uoo::paymentsOf(o) <= payments,
                       QStringLiteral("the stand-in holds ") + uoo::orderText(o));
        }
        for (const qint64 id : row.foreign) {
            const Json o = orderHeld(id);
            row.expect(uoo::linesOf(o) == QStringLiteral("Dal Makhani ×1") && uoo::ticketsOf(o) == 1 && uoo::paymentsOf(o) == 0,
                       QStringLiteral("the other till's order changed: ") + uoo::orderText(o));
        }
        return int(placed.size());
    }
    // The payments recorded for the orders placed in the row, each of the whole bill.
    int paymentsHeld(Row &row)
    {
        int n = 0;
        for (const Json &o : placedInRow(row)) {
            for (const Json &p : o.value("payments", Json::array()))
                row.expect(std::abs(p.value("amount", 0.0) - o.value("total", 0.0)) < 0.005,
                           QStringLiteral("a payment of %1 for ").arg(p.value("amount", 0.0)) + uoo::orderText(o));
            n += uoo::paymentsOf(o);
        }
        return n;
    }

    // A new order of the cart by KOT; with another till's identical order placed just before.
    void kotRow(bool otherTill)
    {
        QFETCH(Expect, expect);
        const Route place{"POST", "/api/v1/pos/orders"};
        Row row = begin({place});
        PosCartModel model(table->app());
        QSignalSpy asked(&model, &PosCartModel::sendAgainAsked);
        QSignalSpy offered(&model, &PosCartModel::candidatesOffered);
        cart().addToCart(dal);
        nameCart(row);
        if (otherTill) {
            row.foreign.insert(uoo::idOf(otherTillOrder()["order"]));
            row.othersWrites = 1;
        }
        Play p{.armed = place, .readBack = {"GET", "/api/v1/orders"}};
        p.tap = [&] { await(model.runKot()); };
        p.retry = [&] { kotAgain(model, asked); };
        p.screen = [&] { return cartScreen(asked, offered); };
        p.name = [&](Row &r) { nameOrder(r, placedInRow(r).value(0)); };
        p.held = [&](Row &r) { return placedHeld(r, QStringLiteral("Dal Makhani ×1"), 1, 0); };
        play(row, p, expect);
        QVERIFY2(row.failures.isEmpty(), qPrintable(row.failures.join(QStringLiteral("; "))));
    }

    // KOT whose outcome stays unknown (its read-back lost too), then + Egg Bhurji and KOT again:
    // the stand-in ends with one order of both dishes, never a second order.
    void changedCartRow()
    {
        QFETCH(Expect, expect);
        const Route place{"POST", "/api/v1/pos/orders"};
        Row row = begin({place});
        PosCartModel model(table->app());
        QSignalSpy asked(&model, &PosCartModel::sendAgainAsked);
        QSignalSpy offered(&model, &PosCartModel::candidatesOffered);
        cart().addToCart(dal);
        QString lines = QStringLiteral("Dal Makhani ×1");
        int tickets = 1;
        Play p{.armed = place, .readBack = {"GET", "/api/v1/orders"}};
        p.tap = [&] { await(model.runKot()); };
        p.retry = [&] {
            cart().addToCart(egg);
            lines = QStringLiteral("Dal Makhani ×1, Egg Bhurji ×1");
            tickets = carriedOut(row.fault) ? 2 : 1;
            asked.clear();
            await(model.runKot());
            if (!asked.isEmpty())
                kotAgain(model, asked);
        };
        p.screen = [&] { return cartScreen(asked, offered); };
        p.name = [&](Row &r) { nameOrder(r, placedInRow(r).value(0)); };
        p.held = [&](Row &r) { return placedHeld(r, lines, tickets, 0); };
        play(row, p, expect);
        // Sent: the order, and the dish added to it as an update (or, when the first never
        // reached the server, the order of both dishes).
        const std::vector<Json> sent = table->bodies(place);
        QStringList kinds;
        for (std::size_t i = std::size_t(row.sentBefore); i < sent.size(); ++i)
            kinds.append(sent[i].contains("order_id") ? QStringLiteral("update") : QStringLiteral("order"));
        const QStringList wanted = carriedOut(row.fault) ? QStringList{QStringLiteral("order"), QStringLiteral("update")}
                                                         : QStringList{QStringLiteral("order"), QStringLiteral("order")};
        row.expect(kinds == wanted, QStringLiteral("sent ") + kinds.join(QStringLiteral(", ")));
        QVERIFY2(row.failures.isEmpty(), qPrintable(row.failures.join(QStringLiteral("; "))));
    }

    // ---- The payment dialog ----------------------------------------------------------------

    // The dialog opened as the screens open it (PosPaymentDialog.qml's show()).
    static void show(PosPaymentDialogModel &dialog, const QVariant &id, const QVariant &amount, const QVariant &number,
                     const QVariant &order)
    {
        dialog.setExistingOrderId(id);
        dialog.setCustomAmount(amount);
        dialog.setCustomOrderNumber(number);
        dialog.setPaidAmount(QVariant());
        dialog.setOrder(order);
        dialog.start();
    }
    QString dialogScreen(const PosPaymentDialogModel &dialog, qint64 orderId = 0)
    {
        if (dialog.isPaymentDone())
            return QStringLiteral("done: ") + dialog.receivedLine();
        QString text = dialog.confirmText() + QStringLiteral(" | ") + dialog.errorText();
        if (orderId > 0 && orders().awaitsReadBack(orderId))
            text += QStringLiteral(" (unsettled)");
        if (orders().orderOutcomeOpen())
            text += QStringLiteral(" (cart unsettled)");
        return text;
    }

    // A new order of the cart by Bill → Complete (placed and paid), the fault on the order or on
    // its payment; with another till's identical order placed just before.
    void billRow(bool faultOnPayment, bool otherTill)
    {
        QFETCH(Expect, expect);
        const Route place{"POST", "/api/v1/pos/orders"};
        const Route pay{"POST", "/api/v1/pos/orders/*"};  // …/<id>/pay
        Row row = begin({place, pay});
        PosCartModel model(table->app());
        PosPaymentDialogModel dialog(table->app());
        cart().addToCart(dal);
        nameCart(row);
        if (otherTill) {
            row.foreign.insert(uoo::idOf(otherTillOrder()["order"]));
            row.othersWrites = 1;
        }
        Play p{.armed = faultOnPayment ? pay : place,
               .readBack = faultOnPayment ? Route{"GET", "/api/v1/orders/*"} : Route{"GET", "/api/v1/orders"}};
        p.tap = [&] {
            QSignalSpy bill(&model, &PosCartModel::paymentRequested);
            await(model.runBill());
            QCOMPARE(bill.size(), 1);
            show(dialog, bill.at(0).at(0), bill.at(0).at(1), QVariant(), bill.at(0).at(2));
            await(dialog.runConfirm());
        };
        p.retry = [&] { await(dialog.runConfirm()); };
        p.screen = [&] {
            const Json placed = placedInRow(row).value(0);
            return dialogScreen(dialog, uoo::idOf(placed));
        };
        p.name = [&](Row &r) { nameOrder(r, placedInRow(r).value(0)); };
        p.held = [&](Row &r) {
            // An order billed at once goes to no kitchen.
            r.expect(placedHeld(r, QStringLiteral("Dal Makhani ×1"), 0, 1) <= 1, QStringLiteral("more than one order placed"));
            return paymentsHeld(r);
        };
        play(row, p, expect);
        QVERIFY2(row.failures.isEmpty(), qPrintable(row.failures.join(QStringLiteral("; "))));
    }

    // ---- An open order ----------------------------------------------------------------------

    // The row of the ongoing orders sheet that lists the order.
    int ongoingRow(qint64 id)
    {
        const QList<RestaurantOrder> listed = orders().ongoingOrders();
        for (int i = 0; i < listed.size(); ++i)
            if (listed.at(i).id == QString::number(id))
                return i;
        return -1;
    }

    // Edit / Add on another till's open order (Dal Makhani ×1), + Egg Bhurji, KOT.
    void addRow()
    {
        QFETCH(Expect, expect);
        const Route place{"POST", "/api/v1/pos/orders"};
        Row row = begin({place});
        const Json open = otherTillOrder()["order"];
        const qint64 id = uoo::idOf(open);
        row.othersWrites = 1;
        row.lastOrder = id;
        await(orders().fetchOngoingOrdersApi(false));
        PosOngoingOrdersModel sheet(table->app());
        await(sheet.runEditOrder(ongoingRow(id)));
        QVERIFY2(cart().editingOrder(), qPrintable(table->banners().lines().join(QStringLiteral(" | "))));
        PosCartModel model(table->app());
        QSignalSpy asked(&model, &PosCartModel::sendAgainAsked);
        QSignalSpy offered(&model, &PosCartModel::candidatesOffered);
        cart().addToCart(egg);
        nameOrder(row, open);
        table->banners().clear();  // "… loaded into cart."
        Play p{.armed = place, .readBack = {"GET", "/api/v1/orders/" + uoo::idText(id)}};
        p.tap = [&] { await(model.runKot()); };
        p.retry = [&] { kotAgain(model, asked); };
        p.screen = [&] { return cartScreen(asked, offered); };
        p.name = [&](Row &r) {
            const QStringList tickets = QString::fromStdString(orderHeld(id).value("all_kot_numbers", std::string()))
                                            .split(QLatin1Char('/'));
            r.words.insert(QStringLiteral("ticket"), tickets.constLast().trimmed());
        };
        p.held = [&](Row &r) {
            const Json held = orderHeld(id);
            const QString lines = uoo::linesOf(held);
            const bool added = lines == QStringLiteral("Dal Makhani ×1, Egg Bhurji ×1");
            r.expect((added || lines == QStringLiteral("Dal Makhani ×1")) && uoo::ticketsOf(held) == (added ? 2 : 1),
                     QStringLiteral("the stand-in holds ") + uoo::orderText(held));
            r.expect(placedInRow(r).isEmpty(), QStringLiteral("an order was placed"));
            return added ? 1 : 0;
        };
        play(row, p, expect);
        // Every request the till sent added to the order; none placed one.
        const std::vector<Json> sent = table->bodies(place);
        for (std::size_t i = std::size_t(row.sentBefore) + 1; i < sent.size(); ++i)
            row.expect(sent[i].value("order_id", Json()) == Json(id), QStringLiteral("a request placed an order: ") + QString::fromStdString(sent[i].dump()));
        QVERIFY2(row.failures.isEmpty(), qPrintable(row.failures.join(QStringLiteral("; "))));
    }

    // Another till's open order (Dal Makhani ×1) paid in cash from the payment dialog, opened by
    // the ongoing orders' Bill & Pay (300 tendered, the change handed back), or by the orders
    // register's Mark Paid.
    void payRow(bool viaRegister)
    {
        QFETCH(Expect, expect);
        const qint64 id = uoo::idOf(otherTillOrder()["order"]);
        const Route pay{"POST", "/api/v1/pos/orders/" + uoo::idText(id) + "/pay"};
        Row row = begin({pay, {"POST", "/api/v1/orders/" + uoo::idText(id) + "/status"}});
        nameOrder(row, orderHeld(id));
        PosPaymentDialogModel dialog(table->app());
        if (viaRegister) {
            await(orders().fetchOrdersApi());
            RestaurantOrdersRegister board(table->app());
            int at = -1;
            for (int i = 0; i < board.rowCount(); ++i)
                if (board.rowData(i).value(QStringLiteral("orderId")).toString() == QString::number(id))
                    at = i;
            QSignalSpy asked(&board, &RestaurantOrdersRegister::paymentRequested);
            await(board.markPaidTask(at));
            QCOMPARE(asked.size(), 1);
            const QVariantMap r = asked.at(0).at(0).toMap();
            show(dialog, r.value(QStringLiteral("existingOrderId")), r.value(QStringLiteral("customAmount")),
                 r.value(QStringLiteral("customOrderNumber")), r.value(QStringLiteral("order")));
        } else {
            await(orders().fetchOngoingOrdersApi(false));
            PosOngoingOrdersModel sheet(table->app());
            QSignalSpy asked(&sheet, &PosOngoingOrdersModel::paymentRequested);
            await(sheet.runBillAndPay(ongoingRow(id)));
            QCOMPARE(asked.size(), 1);
            show(dialog, asked.at(0).at(0), asked.at(0).at(1), QVariant(), asked.at(0).at(2));
            dialog.setAmountText(QStringLiteral("300"));
        }
        table->settle();
        Play p{.armed = pay, .readBack = {"GET", "/api/v1/orders/" + uoo::idText(id)}};
        p.tap = [&] { await(dialog.runConfirm()); };
        p.retry = [&] { await(dialog.runConfirm()); };
        p.screen = [&] { return dialogScreen(dialog, id); };
        p.name = [](Row &) {};
        p.held = [&](Row &r) {
            const Json held = orderHeld(id);
            const int n = uoo::paymentsOf(held);
            r.expect(n == 0 ? held.value("payment_status", std::string()) == "unpaid"
                            : n == 1 && held.value("payment_status", std::string()) == "paid"
                                  && std::abs(held.value("amount_paid", 0.0) - held.value("total", 0.0)) < 0.005,
                     QStringLiteral("the stand-in holds ") + uoo::orderText(held));
            return n;
        };
        play(row, p, expect);
        QVERIFY2(row.failures.isEmpty(), qPrintable(row.failures.join(QStringLiteral("; "))));
    }

    // Another till's ticket stepped from New on the kitchen board.
    void stepRow()
    {
        QFETCH(Expect, expect);
        const Json placed = otherTillOrder();
        const QString ticket = QString::number(uoo::idOf(placed["kot"]));
        const std::string path = "/api/v1/kots/" + uoo::utf8(ticket) + "/status";
        Row row = begin({{"PUT", path}, {"POST", path}});
        await(kitchen().fetchKots(false));
        const auto card = [&]() -> const RestaurantKOT * {
            for (const RestaurantKOT &k : kitchen().kots())
                if (k.id == ticket)
                    return &k;
            return nullptr;
        };
        QVERIFY(card() && card()->status == KotStatus::newKot);
        row.words.insert(QStringLiteral("ticket"), card()->kotNumber);
        Play p{.armed = {"PUT", path}, .readBack = {"GET", "/api/v1/kots"}};
        // The card's stage button, tapped on the card as it showed New.
        p.tap = [&] { await(kitchen().advanceKotStatus(ticket, KotStatus::newKot)); };
        p.retry = p.tap;
        p.screen = [&] { return card() ? quenmora::kitchen::stageName(card()->status) : QStringLiteral("no card"); };
        p.name = [](Row &) {};
        p.held = [&](Row &r) {
            const Json kots = read("/api/v1/kots?status=all", "kots");
            const Json held = backendtest::find(kots, "id", Json(ticket.toLongLong()));
            const std::string stage = held.is_object() ? held.value("status", std::string()) : std::string();
            r.expect(stage == "pending" || stage == "in_kitchen", QStringLiteral("the ticket is at ") + QString::fromStdString(stage));
            return stage == "in_kitchen" ? 1 : 0;
        };
        play(row, p, expect);
        QVERIFY2(row.failures.isEmpty(), qPrintable(row.failures.join(QStringLiteral("; "))));
    }

    // ---- The rows of each write --------------------------------------------------------------

    // Adds the rows of a write: the five faults and the answer lost after the write with its
    // read-back lost too; expect gives each its expectations (the four faults after the write
    // share theirs but for {why}).
    template <class F>
    static void addRows(const char *name, F expect)
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("readBackLost");
        QTest::addColumn<Expect>("expect");
        for (Fault f : kFaults)
            QTest::addRow("%s, %s", name, faultName(f)) << int(f) << false << expect(f, false);
        QTest::addRow("%s, lost after write and its read-back lost", name)
            << int(Fault::lostAfterWrite) << true << expect(Fault::lostAfterWrite, true);
    }

    // The banners of a new order sent from the cart.
    static inline const QString foundPlaced =
        QStringLiteral("info: {order} was placed from this cart before its answer was lost: it was not sent again.");
    static inline const QString nothingPlaced =
        QStringLiteral("warning: Nothing was recorded: no order made from this cart is on the server. Send it again?");
    static inline const QString nothingPlacedQuestion =
        QStringLiteral("Nothing was recorded: no order made from this cart is on the server. Send it as a new order?");
    static inline const QString ordersUnread =
        QStringLiteral("error: No confirmation from the server ({why}), and its orders could not be read: the order may "
                       "have been placed. Nothing is sent for this cart until it is read back.");
    static Expect kotExpect(Fault f, bool readBackLost)
    {
        if (readBackLost)
            return {.first = {ordersUnread},
                    .screen = QStringLiteral("Dal Makhani ×1 (unsettled)"),
                    .heldFirst = 1,
                    .retry = {foundPlaced},
                    .screenAfter = QStringLiteral("empty")};
        if (!carriedOut(f))
            return {.first = {nothingPlaced},
                    .screen = QStringLiteral("Dal Makhani ×1 (unsettled) | asked: ") + nothingPlacedQuestion,
                    .retry = {QStringLiteral("success: {order} processed successfully!")},
                    .screenAfter = QStringLiteral("empty"),
                    .sentAfter = 2};
        return {.first = {foundPlaced}, .screen = QStringLiteral("empty"), .heldFirst = 1, .screenAfter = QStringLiteral("empty")};
    }
    static inline const QString paidFromCart = QStringLiteral("success: Payment of {total} settled for {order} via Cash!");
    static Expect billExpect(Fault f, bool readBackLost)
    {
        if (readBackLost)
            return {.first = {ordersUnread},
                    .screen = QStringLiteral("Complete • ₹{due} | No confirmation from the server, and its orders could not "
                                             "be read: the order may have been placed, and nothing was paid. Confirm again "
                                             "to look for it. (cart unsettled)"),
                    .retry = {foundPlaced, paidFromCart},
                    .screenAfter = QStringLiteral("done: ₹{due} received via Cash"),
                    .sentAfter = 2};
        if (!carriedOut(f))
            return {.first = {nothingPlaced},
                    .screen = QStringLiteral("Complete • ₹{due} | ") + nothingPlacedQuestion
                              + QStringLiteral(" Confirm again to send it. (cart unsettled)"),
                    .retry = {paidFromCart},
                    .screenAfter = QStringLiteral("done: ₹{due} received via Cash"),
                    .sentAfter = 3};
        return {.first = {foundPlaced, paidFromCart},
                .screen = QStringLiteral("done: ₹{due} received via Cash"),
                .sentFirst = 2,
                .heldFirst = 1,
                .screenAfter = QStringLiteral("done: ₹{due} received via Cash"),
                .sentAfter = 2};
    }
    // The banners of a payment of an order on the server.
    static inline const QString paymentNotRecorded =
        QStringLiteral("error: Nothing was recorded for {order}: the payment of {total} did not reach it ({why}). Send again?");
    static inline const QString paymentUnread =
        QStringLiteral("error: No confirmation from the server for the payment of {total} for {order} ({why}), and the "
                       "order could not be read back: it may have been recorded. Nothing more is sent for it until it is "
                       "read back.");
    static inline const QString paymentFound = QStringLiteral(
        "success: {total} was recorded for {order} before its answer was lost. Payment of {total} settled for {order} via Cash!");
    static inline const QString paymentFoundLater =
        QStringLiteral("success: {total} was recorded for {order} before its answer was lost: nothing more was taken. "
                       "Payment of {total} settled for {order} via Cash!");
    static Expect billPaymentExpect(Fault f, bool readBackLost)
    {
        if (readBackLost)
            return {.first = {paymentUnread},
                    .screen = QStringLiteral("Complete • ₹{due} | ") + paymentUnread.mid(7) + QStringLiteral(" (unsettled)"),
                    .sentFirst = 2,
                    .heldFirst = 1,
                    .retry = {paymentFoundLater},
                    .screenAfter = QStringLiteral("done: ₹{due} received via Cash"),
                    .sentAfter = 2};
        if (!carriedOut(f))
            return {.first = {paymentNotRecorded},
                    .screen = QStringLiteral("Complete • ₹{due} | ") + paymentNotRecorded.mid(7),
                    .sentFirst = 2,
                    .retry = {paidFromCart},
                    .screenAfter = QStringLiteral("done: ₹{due} received via Cash"),
                    .sentAfter = 3};
        return {.first = {paymentFound},
                .screen = QStringLiteral("done: ₹{due} received via Cash"),
                .sentFirst = 2,
                .heldFirst = 1,
                .screenAfter = QStringLiteral("done: ₹{due} received via Cash"),
                .sentAfter = 2};
    }

    static Expect changedCartExpect(Fault f, bool)
    {
        const QString open = QStringLiteral("Dal Makhani ×1 (unsettled)");
        if (!carriedOut(f))
            return {.first = {ordersUnread},
                    .screen = open,
                    .retry = {nothingPlaced, QStringLiteral("success: {order} processed successfully!")},
                    .screenAfter = QStringLiteral("empty"),
                    .sentAfter = 2};
        return {.first = {ordersUnread},
                .screen = open,
                .heldFirst = 1,
                .retry = {QStringLiteral("info: {order} was placed from this cart before its answer was lost: what was added "
                                         "since goes to it."),
                          QStringLiteral("success: {order} updated!")},
                .screenAfter = QStringLiteral("empty"),
                .sentAfter = 2};
    }
    static Expect addExpect(Fault f, bool readBackLost)
    {
        const QString cart = QStringLiteral("Dal Makhani ×1, Egg Bhurji ×1 on ORD-{number}");
        if (readBackLost)
            return {.first = {QStringLiteral("error: No confirmation from the server ({why}), and {order} could not be read "
                                             "back: Egg Bhurji ×1 may have been added. Nothing is sent for it until it is "
                                             "read back.")},
                    .screen = cart + QStringLiteral(" (unsettled)"),
                    .heldFirst = 1,
                    .retry = {QStringLiteral("info: The server has Egg Bhurji ×1 added to {order}: it was not sent again.")},
                    .screenAfter = QStringLiteral("empty")};
        if (!carriedOut(f))
            return {.first = {QStringLiteral("error: Nothing was recorded for {order}: Egg Bhurji ×1 was not added ({why}). "
                                             "Send again?")},
                    .screen = cart,
                    .retry = {QStringLiteral("success: {order} updated!")},
                    .screenAfter = QStringLiteral("empty"),
                    .sentAfter = 2};
        return {.first = {QStringLiteral("info: The server has Egg Bhurji ×1 added (ticket #{ticket}) to {order}: it was not "
                                         "sent again.")},
                .screen = QStringLiteral("empty"),
                .heldFirst = 1,
                .screenAfter = QStringLiteral("empty")};
    }
    static Expect payExpect(Fault f, bool readBackLost)
    {
        const QString done = QStringLiteral("done: ₹{due} received via Cash");
        if (readBackLost)
            return {.first = {paymentUnread},
                    .screen = QStringLiteral("Complete • ₹{due} | ") + paymentUnread.mid(7) + QStringLiteral(" (unsettled)"),
                    .heldFirst = 1,
                    .retry = {paymentFoundLater},
                    .screenAfter = done};
        if (!carriedOut(f))
            return {.first = {paymentNotRecorded},
                    .screen = QStringLiteral("Complete • ₹{due} | ") + paymentNotRecorded.mid(7),
                    .retry = {paidFromCart},
                    .screenAfter = done,
                    .sentAfter = 2};
        return {.first = {paymentFound}, .screen = done, .heldFirst = 1, .screenAfter = done};
    }
    static Expect stepExpect(Fault f, bool readBackLost)
    {
        const QString stepped = QStringLiteral("success: {ticket}: Preparing");
        if (readBackLost)
            return {.first = {QStringLiteral("error: No confirmation from the server ({why}), and {ticket} could not be read "
                                             "back: it may have moved. The board is read again.")},
                    .screen = QStringLiteral("Cooking"),
                    .heldFirst = 1,
                    .screenAfter = QStringLiteral("Cooking")};
        if (!carriedOut(f))
            return {.first = {QStringLiteral("error: Nothing was recorded for {ticket}: it is New on the server ({why}). Tap "
                                             "again?")},
                    .screen = QStringLiteral("New"),
                    .retry = {stepped},
                    .screenAfter = QStringLiteral("Cooking"),
                    .sentAfter = 2};
        return {.first = {stepped}, .screen = QStringLiteral("Cooking"), .heldFirst = 1, .screenAfter = QStringLiteral("Cooking")};
    }

private Q_SLOTS:
    void initTestCase()
    {
        QUENMORA_REQUIRE_STAND_IN();
        table = std::make_unique<UnknownOutcomeTable>();
        QVERIFY2(table->ready(), qPrintable(table->problem()));
        await(table->app().catalogue().fetchPosInitialData());
        if (table->app().catalogue().menuItems().isEmpty())
            await(table->app().catalogue().fetchMenuItemsApi(false));
        for (const RestaurantMenuItem &d : table->app().catalogue().menuItems()) {
            if (d.name == u"Dal Makhani")
                dal = d;
            if (d.name == u"Egg Bhurji")
                egg = d;
        }
        QVERIFY(!dal.id.isEmpty() && !egg.id.isEmpty());
        await(orders().fetchOrdersApi());
        await(orders().fetchOngoingOrdersApi(false));
        table->settle();
    }

    void cleanupTestCase()
    {
        if (table) {
            Figures all;
            for (const auto &[fault, f] : tally) {
                fprintf(stderr, "unknown-outcome table (orders, payments, kitchen), %s: %d rows, %d writes sent, %d effects held\n",
                        qPrintable(fault), f.rows, f.writesSent, f.effectsHeld);
                all.rows += f.rows;
                all.writesSent += f.writesSent;
                all.effectsHeld += f.effectsHeld;
            }
            fprintf(stderr, "unknown-outcome table (orders, payments, kitchen): %d rows, %d writes sent, %d effects held\n",
                    all.rows, all.writesSent, all.effectsHeld);
        }
        table.reset();
    }

    // KOT on a new cart.
    void newOrderByKot_data() { addRows("KOT", &TestUnknownOutcomesOrders::kotExpect); }
    void newOrderByKot() { kotRow(false); }

    // Bill → Complete on a new cart: the order placed, then paid.
    void newOrderByBill_data() { addRows("Bill → Complete", &TestUnknownOutcomesOrders::billExpect); }
    void newOrderByBill() { billRow(false, false); }
    void newOrderByBillPaymentSpoilt_data() { addRows("Bill → Complete, its payment", &TestUnknownOutcomesOrders::billPaymentExpect); }
    void newOrderByBillPaymentSpoilt() { billRow(true, false); }

    // Edit / Add → KOT: a dish added to an open order.
    void addToOpenOrder_data() { addRows("Edit / Add → KOT", &TestUnknownOutcomesOrders::addExpect); }
    void addToOpenOrder() { addRow(); }

    // An open order paid: Bill & Pay from the ongoing orders, Mark Paid from the register.
    void payOpenOrder_data() { addRows("Bill & Pay → Complete", &TestUnknownOutcomesOrders::payExpect); }
    void payOpenOrder() { payRow(false); }
    void markPaid_data() { addRows("Register → Mark Paid → Complete", &TestUnknownOutcomesOrders::payExpect); }
    void markPaid() { payRow(true); }

    // The kitchen's step of a ticket.
    void kitchenStep_data() { addRows("Start Cooking", &TestUnknownOutcomesOrders::stepExpect); }
    void kitchenStep() { stepRow(); }

    // A cart changed after an unknown outcome: each fault, its read-back lost too, so that the
    // outcome is still open when the dish is added.
    void changedCart_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("readBackLost");
        QTest::addColumn<Expect>("expect");
        for (Fault f : kFaults)
            QTest::addRow("KOT, %s, read-back lost, + a dish, KOT", faultName(f)) << int(f) << true << changedCartExpect(f, true);
    }
    void changedCart() { changedCartRow(); }

    // Two kitchen terminals, this one's board out of date: another moved the ticket to Cooking,
    // and Start Cooking here is refused; the board then shows Cooking, and the same tap again
    // sends nothing.
    void staleBoardStep()
    {
        const Json placed = otherTillOrder();
        const QString ticket = QString::number(uoo::idOf(placed["kot"]));
        const std::string path = "/api/v1/kots/" + uoo::utf8(ticket) + "/status";
        Row row = begin({{"PUT", path}, {"POST", path}});
        await(kitchen().fetchKots(false));
        QVERIFY(table->backend().call("PUT", path, Json{{"status", "in_kitchen"}}, table->token()).success());
        row.othersWrites = 1;
        const auto stage = [&] {
            for (const RestaurantKOT &k : kitchen().kots())
                if (k.id == ticket)
                    return quenmora::kitchen::stageName(k.status);
            return QStringLiteral("no card");
        };
        QCOMPARE(stage(), QStringLiteral("New"));
        QString number;
        for (const RestaurantKOT &k : kitchen().kots())
            if (k.id == ticket)
                number = k.kotNumber;
        await(kitchen().advanceKotStatus(ticket, KotStatus::newKot));
        quenmora::test::requestsEnded();
        QCOMPARE(table->banners().lines(),
                 QStringList{QStringLiteral("error: ") + number + QStringLiteral(": ") + number
                             + QStringLiteral(" is being prepared already. The board is read again.")});
        QCOMPARE(stage(), QStringLiteral("Cooking"));
        table->banners().clear();
        await(kitchen().advanceKotStatus(ticket, KotStatus::newKot));
        quenmora::test::requestsEnded();
        QCOMPARE(table->banners().lines(), QStringList());
        QCOMPARE(sentNow(row), 1);
        const Json held = backendtest::find(read("/api/v1/kots?status=all", "kots"), "id", Json(ticket.toLongLong()));
        QCOMPARE(QString::fromStdString(held.value("status", std::string())), QStringLiteral("in_kitchen"));
    }

    // Another till placed an identical order (same type, dishes, customer) just before the
    // cashier's: the lost order is found as the cashier's, never the other.
    void otherTillsIdenticalOrder_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("readBackLost");
        QTest::addColumn<Expect>("expect");
        QTest::addColumn<bool>("bill");
        for (const bool bill : {false, true}) {
            const char *via = bill ? "Bill → Complete" : "KOT";
            const auto expect = bill ? &TestUnknownOutcomesOrders::billExpect : &TestUnknownOutcomesOrders::kotExpect;
            for (Fault f : kFaults)
                QTest::addRow("%s beside another till's order, %s", via, faultName(f)) << int(f) << false << expect(f, false) << bill;
            QTest::addRow("%s beside another till's order, lost after write and its read-back lost", via)
                << int(Fault::lostAfterWrite) << true << expect(Fault::lostAfterWrite, true) << bill;
        }
    }
    void otherTillsIdenticalOrder()
    {
        QFETCH(bool, bill);
        if (bill)
            billRow(false, true);
        else
            kotRow(true);
    }
};

QUENMORA_TEST(TestUnknownOutcomesOrders)
#include "tst_unknown_outcomes_orders.moc"
