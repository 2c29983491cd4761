// The kitchen board and the orders register against the stand-in backend: a new ticket shows
// after a sync and moves through its stages with each change seen on the server; a refused
// change puts the stage back; the register lists today's orders under each filter, each card
// stands for its own order through payments, a stage step and reloads, and "Mark Paid" settles an
// order through the payment dialog.
#include "TestMain.h"
#include "AwaitTask.h"
#include "DemoSignIn.h"
#include "RequestsEnded.h"
#include "SnackbarRecorder.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/PosItem.h"
#include "restaurant/models/PosTable.h"
#include "restaurant/models/RestaurantKOT.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/RestaurantOrderSubmission.h"
#include "restaurant/services/ApiReplies.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"
#include "restaurant/views/orders/RestaurantKotBoard.h"
#include "restaurant/views/orders/RestaurantOrdersRegister.h"
#include "restaurant/views/pos/PosPaymentDialogModel.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using quenmora::DependencyContainer;
using quenmora::test::await;
using quenmora::test::StandInSession;
using quenmora::test::SnackbarRecorder;
using Json = quenmora::wire::Json;

namespace {

// A dine-in KOT order of two units of the dish for the table, as the POS cart sends it.
Json dineInTicketOrder(qint64 tableId, qint64 dishId, double price)
{
    return Json{{"items",
                 {{{"id", dishId}, {"item_id", dishId}, {"name", "Dish"}, {"quantity", 2}, {"price", price},
                   {"total", price * 2}, {"variant_id", nullptr}, {"note", ""}, {"modifier_ids", Json::array()}}}},
                {"customer", {{"name", "Walk-in Guest"}, {"phone", ""}, {"email", ""}}},
                {"taxes", Json::array()},
                {"actions", {"kot"}},
                {"order_type", "dine_in"},
                {"table_id", tableId},
                {"pax", 2},
                {"sub_total", price * 2},
                {"subtotal", price * 2},
                {"total", price * 2}};
}

// A dine-in ticket for a free table; the ticket's server id.
qint64 placeTicket(RestaurantApiService &api)
{
    qint64 tableId = 0;
    for (const PosTable &t : await(api.getPosTables())) {
        if (t.availableStatus == QStringLiteral("available") && !t.activeOrder) {
            tableId = t.id;
            break;
        }
    }
    std::optional<PosItem> dish;
    for (const PosItem &item : await(api.getPosItems())) {
        if (item.isAvailable && item.variations.isEmpty() && item.price > 0) {
            dish = item;
            break;
        }
    }
    if (tableId == 0 || !dish)
        return 0;
    const Json placed = await(api.submitPosOrder(dineInTicketOrder(tableId, dish->id, dish->price)));
    return placed.value("status", Json()) == Json(true) ? placed["kot"]["id"].get<qint64>() : 0;
}

int rowOf(const RestaurantKotBoard &board, const QString &ticketId)
{
    for (int row = 0; row < board.rowCount(); ++row) {
        if (board.rowData(row).value(QStringLiteral("ticketId")).toString() == ticketId)
            return row;
    }
    return -1;
}

// The "status" bodies of the recorded requests to the ticket's status path, in order.
QStringList statusesSent(const QString &recordFile, qint64 kotId)
{
    const std::string path = "/api/v1/kots/" + std::to_string(kotId) + "/status";
    QStringList out;
    for (const Json &entry : quenmora::test::recordedRequests(recordFile, {}, path)) {
        if (entry.value("status", 0) == 200)
            out.append(QString::fromStdString(entry["body"].value("status", std::string())));
    }
    return out;
}

QString serverStatus(RestaurantApiService &api, qint64 kotId)
{
    const Json kots = await(api.getKots());
    for (const Json &k : kots["kots"]) {
        if (k.value("id", Json()) == Json(kotId))
            return QString::fromStdString(k.value("status", std::string()));
    }
    return {};
}

// The register's rows by order id, each row as its card's texts.
using RegisterCards = QMap<QString, QVariantMap>;

RegisterCards registerCards(const RestaurantOrdersRegister &reg)
{
    RegisterCards cards;
    for (int row = 0; row < reg.rowCount(); ++row) {
        const QVariantMap card = reg.rowData(row);
        cards.insert(card.value(QStringLiteral("orderId")).toString(), card);
    }
    return cards;
}

// What a terminal that loads today's orders now shows: the stand-in's own state.
RegisterCards freshRegisterCards()
{
    RestaurantController fresh;
    RestaurantOrdersRegister reg(fresh);
    await(fresh.orders().fetchOrdersApi());
    return registerCards(reg);
}

// The differences between a card and the one expected for its order; a payment or a stage
// changes only the fields named in `changing`.
QStringList cardDifferences(const QVariantMap &shown, const QVariantMap &expected, const QStringList &changing = {})
{
    QStringList out;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (!changing.contains(it.key()) && shown.value(it.key()) != it.value())
            out.append(it.key() + QStringLiteral(": ") + shown.value(it.key()).toString() + QStringLiteral(" for ")
                       + it.value().toString());
    }
    return out;
}

// The differences between two registers, order by order.
QString registerDifferences(const RegisterCards &shown, const RegisterCards &expected)
{
    QStringList out;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (!shown.contains(it.key()))
            out.append(QStringLiteral("order %1 missing").arg(it.key()));
        else if (const QStringList d = cardDifferences(shown.value(it.key()), it.value()); !d.isEmpty())
            out.append(QStringLiteral("order %1: ").arg(it.key()) + d.join(QStringLiteral("; ")));
    }
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        if (!expected.contains(it.key()))
            out.append(QStringLiteral("order %1 not expected").arg(it.key()));
    }
    return out.join(QLatin1Char('\n'));
}

}  // namespace

class TestServiceEndToEnd : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString recordFile;
    std::unique_ptr<StandInSession> session;

private Q_SLOTS:
    void init()
    {
        recordFile = dir.filePath(QStringLiteral("requests-%1.jsonl").arg(QTest::currentTestFunction()));
        QUENMORA_STAND_IN_START(session, StandInSession::SignedIn, QStringList{QStringLiteral("--record"), recordFile});
    }
    void cleanup()
    {
        QUENMORA_STAND_IN_FINISH(session);
    }

    void newTicketAdvancesThroughItsStages()
    {
        RestaurantController c;
        SnackbarRecorder banners;
        RestaurantKotBoard board(c);
        const qint64 kotId = placeTicket(RestaurantApiService::to());
        QVERIFY(kotId > 0);
        const QString id = QString::number(kotId);

        board.sync();
        QTRY_VERIFY_WITH_TIMEOUT(rowOf(board, id) >= 0, 10000);
        QCOMPARE(board.rowData(rowOf(board, id)).value(QStringLiteral("stageButton")).toString(),
                 QStringLiteral("Start Cooking"));

        const QStringList buttons{"Food is Ready", "Serve Order", "Completed"};
        const QStringList words{"in_kitchen", "food_ready", "served"};
        for (int step = 0; step < 3; ++step) {
            board.advance(id, board.rowData(rowOf(board, id)).value(QStringLiteral("status")).toInt());
            QCOMPARE(board.rowData(rowOf(board, id)).value(QStringLiteral("stageButton")).toString(), buttons.at(step));
            // The next step is tapped once this one's write has ended (it holds the ticket's
            // one-write lock until then), not once the server shows it.
            QVERIFY(c.kitchen().stageStepRunning(id));
            QTRY_VERIFY_WITH_TIMEOUT(!c.kitchen().stageStepRunning(id), 60000);
            QCOMPARE(serverStatus(RestaurantApiService::to(), kotId), words.at(step));
        }
        QTRY_COMPARE_WITH_TIMEOUT(statusesSent(recordFile, kotId), words, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(
            banners.lines().contains(
                QStringLiteral("success: KOT #%1: Order Served")
                    .arg(c.kitchen()
                             .kots()
                             .at(c.kitchen().kots().indexWhere([&](const RestaurantKOT &t) { return t.id == id; }))
                             .kotNumber.mid(5))),
            10000);
        // Served: leaves "Cancel" and the line buttons.
        QCOMPARE(board.rowData(rowOf(board, id)).value(QStringLiteral("active")).toBool(), false);
    }

    // Two terminals on one server show one kitchen board, whichever of them took the payments:
    // a paid order's ticket still to cook stays on both, a paid order's served ticket leaves both.
    void twoTerminalsShowOneBoard()
    {
        RestaurantApiService &api = RestaurantApiService::to();
        RestaurantController cashier;
        RestaurantController kitchen;
        SnackbarRecorder banners;
        const qint64 toCook = placeTicket(api);
        const qint64 served = placeTicket(api);
        QVERIFY(toCook > 0 && served > 0);
        QVERIFY(RestaurantApiService::kotStatusAccepted(await(api.updateKotStatus(served, QStringLiteral("served")))));
        await(cashier.kitchen().fetchKots(false));
        const auto orderOf = [&](qint64 kotId) {
            const qsizetype at = cashier.kitchen().kots().indexWhere(
                [&](const RestaurantKOT &t) { return t.id == QString::number(kotId); });
            return at < 0 ? qint64(0) : cashier.kitchen().kots().at(at).orderId.value_or(0);
        };
        for (const qint64 kotId : {toCook, served}) {
            const qint64 orderId = orderOf(kotId);
            QVERIFY(orderId > 0);
            const double total = await(api.getOrderDetails(orderId)).value("order", Json::object()).value("total", 0.0);
            QVERIFY2(await(cashier.orders().payPosOrderApi(orderId, QStringLiteral("Cash"), total)),
                     qPrintable(banners.lines().join(QLatin1Char('\n'))));
        }

        const auto board = [](const RestaurantController &c) {
            QStringList cards;
            for (const RestaurantKOT &t : c.kitchen().kots())
                cards.append(t.id + QLatin1Char(':') + QString::number(int(t.status)));
            return cards;
        };
        // As the cashier's terminal has it right after the payments, and after a load on each.
        const QStringList afterPaying = board(cashier);
        await(cashier.kitchen().fetchKots(false));
        await(kitchen.kitchen().fetchKots(false));
        const QStringList shown = board(kitchen);
        QCOMPARE(shown, board(cashier));
        QCOMPARE(afterPaying, shown);
        QVERIFY(shown.contains(QString::number(toCook) + QStringLiteral(":0")));
        const QString servedCard = QString::number(served) + QLatin1Char(':');
        QVERIFY(std::none_of(shown.cbegin(), shown.cend(), [&](const QString &card) { return card.startsWith(servedCard); }));
    }

    void refusedChangePutsTheStageBack()
    {
        RestaurantController c;
        SnackbarRecorder banners;
        RestaurantKotBoard board(c);
        const qint64 kotId = placeTicket(RestaurantApiService::to());
        QVERIFY(kotId > 0);
        const QString id = QString::number(kotId);
        board.sync();
        QTRY_VERIFY_WITH_TIMEOUT(rowOf(board, id) >= 0, 10000);

        // Cancelled on another screen: this board still shows it new.
        QVERIFY(quenmora::api::statusIsTrue(await(RestaurantApiService::to().cancelKot(kotId))));
        board.advance(id, int(KotStatus::newKot));
        QCOMPARE(board.rowData(rowOf(board, id)).value(QStringLiteral("status")).toInt(), int(KotStatus::preparing));
        QTRY_COMPARE_WITH_TIMEOUT(banners.last(), QStringLiteral("error: Failed to update KOT status on server"), 10000);
        QCOMPARE(board.rowData(rowOf(board, id)).value(QStringLiteral("status")).toInt(), int(KotStatus::newKot));
        QCOMPARE(board.rowData(rowOf(board, id)).value(QStringLiteral("stageButton")).toString(),
                 QStringLiteral("Start Cooking"));
        QCOMPARE(serverStatus(RestaurantApiService::to(), kotId), QStringLiteral("cancelled"));
    }

    void registerListsTodaysOrdersUnderEachFilter()
    {
        RestaurantController c;
        RestaurantOrdersRegister reg(c);
        reg.load();
        QTRY_VERIFY_WITH_TIMEOUT(reg.rowCount() > 0, 10000);
        // The demo day: tables T1 and T2 in the kitchen, T3 ready, T4 billed (served, unpaid),
        // a takeaway and a delivery paid, T6 cancelled; the draft is not among today's orders.
        const QList<std::pair<QString, int>> counts{{"all", 7},       {"unpaid", 5}, {"completed", 2},
                                                    {"inKitchen", 2}, {"ready", 1},  {"served", 1}};
        QStringList seen;
        for (const auto &[filter, count] : counts) {
            reg.setStatusFilter(filter);
            seen.append(filter + QLatin1Char('=') + QString::number(reg.rowCount()));
        }
        QStringList expected;
        for (const auto &[filter, count] : counts)
            expected.append(filter + QLatin1Char('=') + QString::number(count));
        QCOMPARE(seen.join(QLatin1Char(' ')), expected.join(QLatin1Char(' ')));
        reg.setStatusFilter(QStringLiteral("all"));
        // Newest first.
        for (int row = 1; row < reg.rowCount(); ++row)
            QVERIFY(c.orders().orders().at(reg.rows().at(row - 1)).createdAt
                >= c.orders().orders().at(reg.rows().at(row)).createdAt);
    }

    // Each card stands for its own order at every change of the register during a cash, UPI, on
    // account and part payment, a stage step and an order added by another terminal with the
    // reload that follows: every row seen on any change shows its order's number, customer,
    // total and lines as the stand-in holds them, the other orders' state unchanged, and once
    // the reloads are done the register is what a terminal that loads now shows.
    void registerRowsShowTheirOwnOrderThroughEveryChange()
    {
        auto &c = *DependencyContainer::put(new RestaurantController(nullptr));
        SnackbarRecorder banners;
        RestaurantOrdersRegister reg(c);
        RestaurantKotBoard board(c);
        RestaurantApiService &api = RestaurantApiService::to();
        const qint64 ticket = placeTicket(api);
        QVERIFY(ticket > 0);
        QVERIFY(placeTicket(api) > 0);
        reg.load();
        QVERIFY(quenmora::test::requestsEnded());
        QCOMPARE(registerDifferences(registerCards(reg), freshRegisterCards()), QString());

        QList<RegisterCards> seen;
        connect(&reg, &RestaurantOrdersRegister::rowsChanged, this, [&] { seen.append(registerCards(reg)); });
        const QStringList stateFields{"statusLabel", "statusIcon", "statusTextColor", "statusGround",
                                      "settled",     "paymentChip", "kotTag"};
        const auto unpaidOrder = [&](int skip) {
            for (const QVariantMap &card : registerCards(reg)) {
                if (!card.value(QStringLiteral("settled")).toBool() && card.value(QStringLiteral("orderId")).toLongLong() > 0
                    && card.value(QStringLiteral("statusLabel")).toString() != QStringLiteral("Cancelled") && skip-- == 0)
                    return card.value(QStringLiteral("orderId")).toLongLong();
            }
            return qint64(0);
        };
        // Runs the change, lets its reloads end, and checks every row seen meanwhile.
        const auto check = [&](const QString &what, qint64 changed, auto &&change) {
            const RegisterCards before = registerCards(reg);
            seen.clear();
            change();
            QVERIFY2(quenmora::test::requestsEnded(), qPrintable(what));
            const RegisterCards after = freshRegisterCards();
            QVERIFY2(!seen.isEmpty(), qPrintable(what));
            for (qsizetype n = 0; n < seen.size(); ++n) {
                for (auto it = seen.at(n).cbegin(); it != seen.at(n).cend(); ++it) {
                    const QString where = what + QStringLiteral(", change %1, order %2").arg(n).arg(it.key());
                    QVERIFY2(after.contains(it.key()), qPrintable(where + QStringLiteral(" is not on the server")));
                    const bool itself = it.key() == QString::number(changed);
                    const QStringList wrong = cardDifferences(it.value(), after.value(it.key()), stateFields);
                    QVERIFY2(wrong.isEmpty(), qPrintable(where + QStringLiteral(": ") + wrong.join(QStringLiteral("; "))));
                    if (!itself && before.contains(it.key())) {
                        const QStringList moved = cardDifferences(it.value(), before.value(it.key()));
                        QVERIFY2(moved.isEmpty(), qPrintable(where + QStringLiteral(": ") + moved.join(QStringLiteral("; "))));
                    }
                }
            }
            QVERIFY2(registerDifferences(registerCards(reg), after).isEmpty(),
                     qPrintable(what + QLatin1Char('\n') + registerDifferences(registerCards(reg), after)));
        };

        const qint64 cash = unpaidOrder(0);
        QVERIFY(cash > 0);
        check(QStringLiteral("cash through the dialog"), cash, [&] {
            PosPaymentDialogModel dialog;
            dialog.setExistingOrderId(cash);
            dialog.setCustomAmount(c.orders().orders().at(c.orders().orders().indexWhere([&](const RestaurantOrder &o) { return o.id == QString::number(cash); })).total);
            dialog.start();
            await(dialog.runConfirm());
            QVERIFY2(dialog.isPaymentDone(), qPrintable(banners.lines().join(QLatin1Char('\n'))));
        });
        if (QTest::currentTestFailed())
            return;
        const qint64 part = unpaidOrder(0);
        check(QStringLiteral("part payment and a reload"), part, [&] {
            // Refused as a settlement ("still due"), recorded by the server all the same.
            await(c.orders().settlePosOrderApi(part, QStringLiteral("Cash"), 1));
            reg.load();
        });
        if (QTest::currentTestFailed())
            return;
        const qint64 upi = unpaidOrder(1);
        check(QStringLiteral("UPI"), upi, [&] {
            QVERIFY(await(c.orders().settlePosOrderApi(upi, QStringLiteral("UPI"), 100000)).settled());
        });
        if (QTest::currentTestFailed())
            return;
        const qint64 due = unpaidOrder(1);
        check(QStringLiteral("on account"), due, [&] {
            QVERIFY(await(c.orders().settlePosOrderApi(due, QStringLiteral("Due"), 100000)).settled());
        });
        if (QTest::currentTestFailed())
            return;
        board.sync();
        QVERIFY(quenmora::test::requestsEnded());
        const qsizetype ticketAt = c.kitchen().kots().indexWhere([&](const RestaurantKOT &t) { return t.id == QString::number(ticket); });
        QVERIFY(ticketAt >= 0);
        check(QStringLiteral("stage step"), c.kitchen().kots().at(ticketAt).orderId.value_or(0),
              [&] { board.advance(QString::number(ticket), int(c.kitchen().kots().at(ticketAt).status)); });
        if (QTest::currentTestFailed())
            return;
        check(QStringLiteral("another terminal's order and a reload"), 0, [&] {
            QVERIFY(placeTicket(api) > 0);
            reg.load();
        });
    }

    // The register shown with the dashboard's copy of today's orders, then with its own load of
    // the same orders: no card changes place, and each card keeps its order's number, customer,
    // type, time, lines, amount and payment chip (orders paid in cash and by UPI on another
    // terminal among them). The dashboard's rows name no phone and word the kitchen stage of
    // their own, so those may differ.
    void registerCardsStayWhenTheirCopyIsReplaced()
    {
        RestaurantApiService &api = RestaurantApiService::to();
        SnackbarRecorder banners;
        RestaurantController other;
        QVERIFY(placeTicket(api) > 0);
        QVERIFY(placeTicket(api) > 0);
        await(other.orders().fetchOrdersApi());
        QStringList methods{QStringLiteral("Cash"), QStringLiteral("UPI")};
        for (const RestaurantOrder &o : other.orders().orders()) {
            if (methods.isEmpty())
                break;
            if (o.isPaid || o.status == OrderStatus::cancelled)
                continue;
            QVERIFY2(await(other.orders().payPosOrderApi(o.id.toLongLong(), methods.takeFirst(), o.total)),
                     qPrintable(banners.lines().join(QLatin1Char('\n'))));
        }
        QVERIFY(methods.isEmpty());

        RestaurantController c;
        RestaurantOrdersRegister reg(c);
        const auto cards = [&] {
            QList<QVariantMap> out;
            for (int row = 0; row < reg.rowCount(); ++row)
                out.append(reg.rowData(row));
            return out;
        };
        await(c.session().fetchDashboardData());
        const QList<QVariantMap> dashboardCopy = cards();
        QVERIFY(dashboardCopy.size() > 3);
        reg.load();
        QVERIFY(quenmora::test::requestsEnded());
        const QList<QVariantMap> ownLoad = cards();
        QCOMPARE(ownLoad.size(), dashboardCopy.size());
        const QStringList fields{"orderId",   "orderNumber", "orderType", "customer",  "typeText", "dateTime",
                                 "kotTag",    "countText",   "lines",     "totalText", "settled",  "paymentChip"};
        QStringList wrong;
        for (qsizetype row = 0; row < ownLoad.size(); ++row) {
            for (const QString &field : fields) {
                const QVariant before = dashboardCopy.at(row).value(field);
                const QVariant after = ownLoad.at(row).value(field);
                if (before != after)
                    wrong.append(QStringLiteral("row %1 %2: %3 then %4").arg(row).arg(field, before.toString(), after.toString()));
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // "Mark Paid" on the billed table's order: the payment dialog gets its server id, amount and
    // number; once paid in cash the server holds the payment and the register lists it as paid.
    void markPaidSettlesTheOrder()
    {
        // The dialogs work with the registered controller.
        auto &c = *DependencyContainer::put(new RestaurantController(nullptr));
        SnackbarRecorder banners;
        RestaurantOrdersRegister reg(c);
        reg.load();
        // The start-up dashboard lists its own rows first; today's orders replace them.
        reg.setStatusFilter(QStringLiteral("served"));
        QTRY_COMPARE_WITH_TIMEOUT(reg.rowCount(), 1, 10000);
        const QVariantMap card = reg.rowData(0);
        QCOMPARE(card.value(QStringLiteral("typeText")).toString(), QStringLiteral("Dine In • T4"));
        QCOMPARE(card.value(QStringLiteral("paymentChip")).toString(), QStringLiteral("Unpaid"));
        const qint64 id = card.value(QStringLiteral("orderId")).toString().toLongLong();
        QVERIFY(id > 0);

        QSignalSpy asked(&reg, &RestaurantOrdersRegister::paymentRequested);
        reg.markPaid(0);
        QTRY_COMPARE(asked.size(), 1);
        const QVariantMap request = asked.at(0).at(0).toMap();
        QCOMPARE(request.value(QStringLiteral("existingOrderId")).toLongLong(), id);
        QCOMPARE(request.value(QStringLiteral("customOrderNumber")).toString(), card.value(QStringLiteral("orderNumber")).toString());
        const double total = request.value(QStringLiteral("customAmount")).toDouble();
        QVERIFY(total > 0);

        PosPaymentDialogModel dialog;
        dialog.setExistingOrderId(request.value(QStringLiteral("existingOrderId")));
        dialog.setCustomAmount(request.value(QStringLiteral("customAmount")));
        dialog.setCustomOrderNumber(request.value(QStringLiteral("customOrderNumber")));
        dialog.start();
        await(dialog.runConfirm());
        QVERIFY2(dialog.isPaymentDone(), qPrintable(banners.lines().join(QLatin1Char('\n'))));

        // On the server: the payment at the bill total.
        Json paid;
        for (const Json &p : await(RestaurantApiService::to().getPayments()).value("data", Json::array()))
            if (p.value("order_id", Json()) == Json(id))
                paid = p;
        QVERIFY(!paid.is_null());
        QCOMPARE(paid.value("amount", 0.0), total);
        QCOMPARE(QString::fromStdString(paid.value("payment_method", std::string())), QStringLiteral("cash"));

        // In the register: settled, under "Paid", no longer under "Unpaid".
        reg.setStatusFilter(QStringLiteral("completed"));
        QCOMPARE(reg.rowCount(), 3);
        reg.setStatusFilter(QStringLiteral("unpaid"));
        QCOMPARE(reg.rowCount(), 4);
        reg.setStatusFilter(QStringLiteral("all"));
        int row = -1;
        for (int r = 0; r < reg.rowCount(); ++r)
            if (reg.rowData(r).value(QStringLiteral("orderId")).toString() == QString::number(id))
                row = r;
        QVERIFY(row >= 0);
        QCOMPARE(reg.rowData(row).value(QStringLiteral("settled")).toBool(), true);
        QCOMPARE(reg.rowData(row).value(QStringLiteral("paymentChip")).toString(), QStringLiteral("CASH"));
    }
};

QUENMORA_TEST(TestServiceEndToEnd)
#include "tst_service_end_to_end.moc"
