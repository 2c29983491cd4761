// The payment dialog: bill total, cash status line, texts, the UPI link and QR, and what a
// confirmation sends for an order, the cart or a table, against a scripted server.
#include "TestMain.h"
#include "PosFixtures.h"
#include "RequestsEnded.h"

#include "restaurant/core/MoneyText.h"
#include "restaurant/services/HttpExchange.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/models/RestaurantSession.h"
#include "restaurant/controllers/orders/OrderIdentity.h"
#include "restaurant/views/pos/PosPaymentDialogModel.h"
#include "restaurant/widgets/QrCodeView.h"

#include <QtTest/QSignalSpy>

using namespace quenmora::test;
using namespace quenmora::checkout;

namespace {

Json placedReply(qint64 id, double total)
{
    return Json{{"status", true},
                {"message", "Order placed."},
                {"order",
                 {{"id", id},
                  {"order_number", id},
                  {"formatted_order_number", "ORD-" + std::to_string(id)},
                  {"status", "kot"},
                  {"sub_total", total},
                  {"total", total},
                  {"items", Json::array({{{"item_name", "Thali"}, {"quantity", 1}, {"price", total}}})}}}};
}

const Json paidReply{{"status", true}, {"is_paid", 1}};
const Json refusedReply{{"status", false}, {"message", "Payment gateway down"}};

RestaurantOrder listedOrder(const QString &id, double total)
{
    RestaurantOrder o;
    o.id = id;
    o.orderNumber = QStringLiteral("#") + id;
    o.customerName = QStringLiteral("Asha");
    o.customerPhone = QStringLiteral("9876543210");
    o.items = {RestaurantCartItem(dish(QStringLiteral("1"), QStringLiteral("Biryani"), total), 1)};
    o.subtotal = total;
    o.total = total;
    return o;
}

// A registered controller on a scripted server, with the dialog model.
struct Rig {
    ScriptedBackend server;
    RegisteredController reg;
    SnackbarRecorder banners;
    PosPaymentDialogModel m;
    RestaurantController &c = reg.c;

    void open(QVariant id, QVariant amount, QVariant number = QVariant())
    {
        m.setExistingOrderId(id);
        m.setCustomAmount(amount);
        m.setCustomOrderNumber(number);
        m.start();
    }
    QList<Json> bodiesTo(const QByteArray &method, const QString &path) const
    {
        QList<Json> out;
        for (const RecordedRequest &r : server.server->requestsTo(method, path))
            out.append(r.json());
        return out;
    }
};

}  // namespace

class TestPosPayment : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void moneyText_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 450.0 << "450";
        QTest::newRow("half") << 450.5 << "450.50";
        QTest::newRow("paise") << 99.99 << "99.99";
        QTest::newRow("zero") << 0.0 << "0";
    }
    void moneyText()
    {
        QFETCH(double, amount);
        QFETCH(QString, text);
        QCOMPARE(quenmora::money::wholeOrPaise(amount), text);
    }

    void orderIds_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<qint64>("id");  // 0: none
        QTest::newRow("number") << QVariant(57) << qint64(57);
        QTest::newRow("whole real") << QVariant(57.0) << qint64(57);
        QTest::newRow("text") << QVariant(QStringLiteral(" 57 ")) << qint64(57);
        QTest::newRow("fraction") << QVariant(57.5) << qint64(0);
        QTest::newRow("zero") << QVariant(0) << qint64(0);
        QTest::newRow("negative") << QVariant(-3) << qint64(0);
        QTest::newRow("display number") << QVariant(QStringLiteral("ORD-57")) << qint64(0);
        QTest::newRow("null") << QVariant::fromValue(nullptr) << qint64(0);
        QTest::newRow("absent") << QVariant() << qint64(0);
    }
    void orderIds()
    {
        QFETCH(QVariant, value);
        QFETCH(qint64, id);
        QCOMPARE(serverOrderIdOf(value).value_or(0), id);
    }

    void titleOrderNumber_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("bare");
        QTest::newRow("word and sign") << "Order #12" << "12";
        QTest::newRow("repeated") << "ORDER order ## 7" << "7";
        QTest::newRow("display prefix kept") << "ORD-12" << "ORD-12";
        QTest::newRow("plain") << "#A-9" << "A-9";
    }
    void titleOrderNumber()
    {
        QFETCH(QString, given);
        QFETCH(QString, bare);
        QCOMPARE(quenmora::controller::titleOrderNumber(given), bare);
    }

    void upiLink_data()
    {
        QTest::addColumn<QString>("upiId");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("link");  // empty: none
        QTest::newRow("plain") << "cafe.one@okaxis" << "Cafe One" << 450.0
                               << "upi://pay?pa=cafe.one@okaxis&pn=Cafe%20One&am=450.00";
        QTest::newRow("name encoded") << "spice_hub-1@ybl" << "Spice & Ça" << 99.5
                                      << "upi://pay?pa=spice_hub-1@ybl&pn=Spice%20%26%20%C3%87a&am=99.50";
        QTest::newRow("no handle") << "cafe@" << "Cafe" << 1.0 << "";
        QTest::newRow("no at") << "cafeokaxis" << "Cafe" << 1.0 << "";
        QTest::newRow("parameter smuggled") << "cafe@okaxis&am=1" << "Cafe" << 450.0 << "";
        QTest::newRow("space") << "my cafe@okaxis" << "Cafe" << 1.0 << "";
        QTest::newRow("empty") << "" << "Cafe" << 1.0 << "";
    }
    void upiLink()
    {
        QFETCH(QString, upiId);
        QFETCH(QString, name);
        QFETCH(double, amount);
        QFETCH(QString, link);
        QCOMPARE(quenmora::checkout::upiLink(upiId, name, amount).value_or(QString()), link);
    }

    // The QR of a link: error correction L, not raised, the smallest version (3, 29 modules, for these 52 characters).
    void qrModules()
    {
        const auto modules = QrCodeView::modulesOf(QStringLiteral("upi://pay?pa=cafe.one@okaxis&pn=Cafe%20One&am=450.00"));
        QCOMPARE(modules.size(), 29);
        QVERIFY(modules.value(0).value(0));
        QVERIFY(QrCodeView::modulesOf(QString()).isEmpty());
        QVERIFY(QrCodeView::modulesOf(QString(3000, QLatin1Char('x'))).isEmpty());
    }

    void cashStatusLine_data()
    {
        QTest::addColumn<double>("bill");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("button");  // the confirm button: what a tap records
        QTest::newRow("emptied") << 450.0 << "" << "" << "" << "Complete • ₹450";
        QTest::newRow("change") << 450.0 << "500" << "change" << "₹50.00" << "Complete • ₹450";
        // Short cash is a part payment: the button never offers to complete the whole bill.
        QTest::newRow("short") << 450.0 << "400" << "short" << "₹50.00" << "Pay ₹400 of ₹450";
        QTest::newRow("short of a part-paid balance") << 735.0 << "300" << "short" << "₹435.00" << "Pay ₹300 of ₹735";
        // Text that reads as no amount is neither exact nor short: it never pays the bill.
        QTest::newRow("letters") << 450.0 << "abc" << "unreadable" << "" << "Complete • ₹450";
        QTest::newRow("other digits") << 450.0 << "abc२" << "unreadable" << "" << "Complete • ₹450";
        QTest::newRow("number then letters") << 450.0 << "450abc" << "unreadable" << "" << "Complete • ₹450";
        QTest::newRow("exponent above the bill") << 450.0 << "1e3" << "unreadable" << "" << "Complete • ₹450";
        QTest::newRow("exponent below the bill") << 450.0 << "4e2" << "unreadable" << "" << "Complete • ₹450";
        QTest::newRow("exact with blanks") << 450.5 << " 450.50 " << "" << "" << "Complete • ₹450.50";
        QTest::newRow("paisa short") << 450.5 << "450.49" << "short" << "₹0.01" << "Pay ₹450.49 of ₹450.50";
    }
    void cashStatusLine()
    {
        QFETCH(double, bill);
        QFETCH(QString, typed);
        QFETCH(QString, kind);
        QFETCH(QString, value);
        QFETCH(QString, button);
        Rig rig;
        rig.open(QVariant(), bill);
        rig.m.setAmountText(typed);
        QCOMPARE(rig.m.statusKind(), kind);
        QCOMPARE(rig.m.statusValue(), value);
        QCOMPARE(rig.m.confirmText(), button);
        // UPI and Due take no cash: their buttons stay.
        rig.m.selectMethod(QStringLiteral("UPI"));
        QCOMPARE(rig.m.confirmText(), QStringLiteral("Payment Done"));
    }

    void textsOfTheDialog()
    {
        Rig rig;
        rig.open(QVariant(), 450.5);
        QCOMPARE(rig.m.amountText(), QStringLiteral("450.50"));
        QCOMPARE(rig.m.exactChipText(), QStringLiteral("Exact ₹450.50"));
        QVERIFY(rig.m.exactChipActive());
        QCOMPARE(rig.m.confirmText(), QStringLiteral("Complete • ₹450.50"));
        rig.m.selectMethod(QStringLiteral("UPI"));
        QCOMPARE(rig.m.confirmText(), QStringLiteral("Payment Done"));
        QCOMPARE(rig.m.subtitle(), QStringLiteral("Dine-In • No Table"));

        // A custom amount of 0 stands even with a full cart.
        rig.c.cart().cartItems().append(RestaurantCartItem(dish(QStringLiteral("1"), QStringLiteral("Tea"), 20), 2));
        rig.open(QVariant(), 0.0, QStringLiteral("order #ORD-7"));
        // Nothing is due: nothing offered that would send.
        QCOMPARE(rig.m.confirmText(), QStringLiteral("Nothing Due"));
        QVERIFY(!rig.m.canConfirm());
        QVERIFY(!rig.m.exactChipShown());
        QCOMPARE(rig.m.subtitle(), QStringLiteral("Order ORD-7"));

        // Without a custom amount: the cart's total; a takeaway without a name.
        rig.c.cart().setOrderType(OrderType::takeaway);
        rig.c.cart().setCustomerName(QString());
        rig.open(QVariant(), QVariant());
        QCOMPARE(rig.m.billTotal(), 40.0);
        QCOMPARE(rig.m.subtitle(), QStringLiteral("Takeaway • Counter Order"));
        QStringList strip;
        for (const QVariant &v : rig.m.summaryItems())
            strip.append(v.toMap().value("label").toString() + QLatin1Char('=') + v.toMap().value("value").toString());
        QCOMPARE(strip.join(QLatin1Char('|')), QStringLiteral("Items=2 items|Subtotal=₹40.00|Tax (0% GST)=₹0.00"));
        QCOMPARE(rig.m.dueCustomerName(), QStringLiteral("Walk-in / Unassigned"));
        QCOMPARE(rig.m.dueDebitText(), QStringLiteral("₹40.00"));
    }

    // The figures of a listed order; an order that is not listed never shows another order's.
    void summaryOfAnOrder()
    {
        Rig rig;
        RestaurantOrder o = listedOrder(QStringLiteral("57"), 472.5);
        o.subtotal = 450;
        o.tax = 22.5;
        rig.c.orders().orders().replace({listedOrder(QStringLiteral("9"), 100), o});
        rig.open(57, 472.5);
        QCOMPARE(rig.m.summary().subtotal, 450.0);
        QCOMPARE(rig.m.summary().tax, 22.5);
        QCOMPARE(rig.m.summary().items, 1);
        QCOMPARE(rig.m.dueCustomerName(), QStringLiteral("Asha"));
        QCOMPARE(rig.m.duePhone(), QStringLiteral("9876543210"));

        // An order known only by its amount: no tax is made up from the POS's rate.
        rig.c.cart().setCombinedTaxRate(5);
        rig.open(58, 210.0);
        QCOMPARE(rig.m.summary().subtotal, 210.0);
        QCOMPARE(rig.m.summary().tax, 0.0);
        QCOMPARE(rig.m.summary().items, 1);

        // Nothing named and an empty cart: the table's running bill, never a listed order's.
        rig.open(QVariant(), QVariant());
        QCOMPARE(rig.m.summary().subtotal, 0.0);
        QCOMPARE(rig.m.summary().tax, 0.0);
    }

    // Cash above the bill pays the bill; the success view shows what was received.
    void cashForAnOrderSendsTheBill()
    {
        Rig rig;
        rig.c.orders().orders().replace({listedOrder(QStringLiteral("57"), 450)});
        rig.server->on("POST", "/api/v1/pos/orders/57/pay").reply(200, paidReply);
        // The receipt is the order as the server holds it after the payment, read then.
        rig.server->on("GET", "/api/v1/orders/57")
            .reply(200, Json{{"status", true},
                             {"order", {{"id", 57}, {"order_number", 57}, {"total", 450.0}, {"payment_status", "paid"},
                                        {"items", Json::array({Json{{"item_name", "Biryani"}, {"quantity", 1}, {"price", 450.0}}})}}}});
        rig.open(57, 450.0, QStringLiteral("57"));
        rig.m.setAmountText(QStringLiteral("500"));
        QCOMPARE(rig.m.statusLabel(), QStringLiteral("Change to Return to Customer:"));
        await(rig.m.runConfirm());
        const QList<Json> sent{Json{{"payment_method", "cash"}, {"amount", 450.0}}};
        QCOMPARE(rig.bodiesTo("POST", "/api/v1/pos/orders/57/pay"), sent);
        QVERIFY(rig.m.isPaymentDone());
        QVERIFY(!rig.m.isProcessing());
        QCOMPARE(rig.m.receivedLine(), QStringLiteral("₹450 received via Cash"));
        QCOMPARE(rig.m.recordedNote(), QStringLiteral("Payment recorded ✓"));
        QVERIFY(rig.m.completedOrder());
        QCOMPARE(rig.m.completedOrder()->id, QStringLiteral("57"));

        // "Print Receipt": the paid order with its own lines, never the cart's.
        rig.c.cart().cartItems().append(
            RestaurantCartItem(dish(QStringLiteral("2"), QStringLiteral("Cart tea"), 20), 1));
        QSignalSpy receipt(&rig.m, &PosPaymentDialogModel::receiptRequested);
        QSignalSpy closed(&rig.m, &PosPaymentDialogModel::closeRequested);
        rig.m.printReceipt();
        QCOMPARE(closed.count(), 1);
        QCOMPARE(receipt.count(), 1);
        QCOMPARE(receipt.at(0).at(0).value<RestaurantOrder>().id, QStringLiteral("57"));
        const QVariantList lines = receipt.at(0).at(1).toList();
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.at(0).value<RestaurantCartItem>().menuItem.name, QStringLiteral("Biryani"));
    }

    // UPI and Due send the bill total whatever the cash field holds.
    void upiAndDueSendTheBill_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("note");
        QTest::newRow("UPI") << "UPI" << "Payment recorded ✓";
        QTest::newRow("Due") << "Due" << "Added to due";
    }
    void upiAndDueSendTheBill()
    {
        QFETCH(QString, method);
        QFETCH(QString, note);
        Rig rig;
        rig.c.orders().fetchedOngoingOrders().replace({listedOrder(QStringLiteral("57"), 450)});
        rig.server->on("POST", "/api/v1/pos/orders/57/pay").reply(200, paidReply);
        rig.server->on("GET", "/api/v1/pos/orders/57/upi-qr").reply(200, Json{{"status", false}});
        rig.server->on("GET", "/api/v1/orders/57").reply(200, Json{{"status", true}, {"order", {{"id", 57}, {"total", 450}}}});
        rig.open(57, 450.0);
        rig.m.setAmountText(QStringLiteral("300"));
        rig.m.selectMethod(method);
        await(rig.m.runConfirm());
        const QList<Json> sent{Json{{"payment_method", method.toLower().toStdString()}, {"amount", 450.0}}};
        QCOMPARE(rig.bodiesTo("POST", "/api/v1/pos/orders/57/pay"), sent);
        QVERIFY(rig.m.isPaymentDone());
        QCOMPARE(rig.m.recordedNote(), note);
        // Not among today's orders: the paid order is read from the server.
        QVERIFY(rig.m.completedOrder());
        QCOMPARE(rig.m.completedOrder()->id, QStringLiteral("57"));
    }

    // A part-paid order is settled by its balance: the listed order's own figures, or what the
    // caller says was paid. The dialog reports what the server was asked to record.
    void partPaidOrderSettlesItsBalance_data()
    {
        QTest::addColumn<bool>("listed");
        QTest::newRow("listed order") << true;
        QTest::newRow("paid amount given") << false;
    }
    void partPaidOrderSettlesItsBalance()
    {
        QFETCH(bool, listed);
        Rig rig;
        RestaurantOrder o = listedOrder(QStringLiteral("57"), 735);
        o.amountPaid = 300;
        if (listed)
            rig.c.orders().orders().replace({o});
        rig.server->on("POST", "/api/v1/pos/orders/57/pay").reply(200, paidReply);
        rig.server->on("GET", "/api/v1/orders/57").reply(200, Json{{"status", true}, {"order", {{"id", 57}, {"total", 735}}}});
        rig.m.setPaidAmount(listed ? QVariant() : QVariant(300.0));
        rig.open(57, 735.0, QStringLiteral("57"));
        QCOMPARE(rig.m.billTotal(), 435.0);
        QCOMPARE(rig.m.amountText(), QStringLiteral("435"));
        QCOMPARE(rig.m.confirmText(), QStringLiteral("Complete • ₹435"));
        QCOMPARE(rig.m.exactChipText(), QStringLiteral("Exact ₹435"));
        QCOMPARE(rig.m.dueDebitText(), QStringLiteral("₹435.00"));
        await(rig.m.runConfirm());
        QVERIFY2(rig.m.isPaymentDone(), qPrintable(rig.m.errorText()));
        const QList<Json> sent{Json{{"payment_method", "cash"}, {"amount", 435.0}}};
        QCOMPARE(rig.bodiesTo("POST", "/api/v1/pos/orders/57/pay"), sent);
        QCOMPARE(rig.m.receivedLine(), QStringLiteral("₹435 received via Cash"));
    }

    // A red error about the amount goes once the amount is changed.
    void errorClearsWhenTheAmountChanges()
    {
        Rig rig;
        rig.open(57, 450.0);
        rig.m.setAmountText(QStringLiteral("400"));
        await(rig.m.runConfirm());
        QVERIFY(!rig.m.errorText().isEmpty());
        rig.m.setAmountText(QStringLiteral("4500"));
        QCOMPARE(rig.m.errorText(), QString());
        rig.m.setAmountText(QStringLiteral("400"));
        await(rig.m.runConfirm());
        QVERIFY(!rig.m.errorText().isEmpty());
        rig.m.backspace();
        QCOMPARE(rig.m.errorText(), QString());
    }

    // An order named by its id alone ("Bill & Pay") is described by its own type, table and
    // customer, whatever the POS is building; the strip's money has two decimals.
    void namedOrderDescribesItself_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("dine-in") << int(OrderType::dineIn) << "T4" << "Asha" << "Dine-In • Table T4";
        QTest::newRow("dine-in without table") << int(OrderType::dineIn) << "" << "Asha" << "Dine-In • No Table";
        QTest::newRow("takeaway") << int(OrderType::takeaway) << "" << "Ravi" << "Takeaway • Ravi";
        QTest::newRow("delivery") << int(OrderType::delivery) << "" << "Meera" << "Delivery • Meera";
    }
    void namedOrderDescribesItself()
    {
        QFETCH(int, type);
        QFETCH(QString, table);
        QFETCH(QString, customer);
        QFETCH(QString, subtitle);
        Rig rig;
        rig.c.cart().setOrderType(OrderType::takeaway);
        rig.c.cart().setCustomerName(QStringLiteral("Walk-in Guest"));
        RestaurantOrder o = listedOrder(QStringLiteral("57"), 700);
        o.orderType = OrderType(type);
        o.tableCode = table.isEmpty() ? std::nullopt : std::optional<QString>(table);
        o.customerName = customer;
        o.subtotal = 666.67;
        o.tax = 33.33;
        rig.c.orders().fetchedOngoingOrders().replace({o});
        rig.open(57, 700.0);
        QCOMPARE(rig.m.subtitle(), subtitle);
        QStringList strip;
        for (const QVariant &v : rig.m.summaryItems())
            strip.append(v.toMap().value("label").toString() + QLatin1Char('=') + v.toMap().value("value").toString());
        QCOMPARE(strip.join(QLatin1Char('|')), QStringLiteral("Items=1 item|Subtotal=₹666.67|Tax (GST)=₹33.33"));
        QCOMPARE(rig.m.dueCustomerName(), customer);
    }

    // Short cash is the part payment the button names: what was tendered is recorded and the
    // balance is asked for next.
    void shortCashPaysWhatTheButtonSays()
    {
        Rig rig;
        rig.server->on("POST", "/api/v1/pos/orders/57/pay")
            .reply(200, Json{{"status", true},
                             {"is_paid", 0},
                             {"payment_status", 0},
                             {"message", "Part payment of ₹400.00 received; ₹50.00 is still due."},
                             {"order", {{"id", 57}, {"total", 450}, {"amount_paid", 400}, {"payment_status", "partial"}}}});
        rig.open(57, 450.0);
        rig.m.setAmountText(QStringLiteral("400"));
        QCOMPARE(rig.m.confirmText(), QStringLiteral("Pay ₹400 of ₹450"));
        await(rig.m.runConfirm());
        QCOMPARE(rig.server->requestsTo("POST", QStringLiteral("/api/v1/pos/orders/57/pay")).value(0).json()["amount"].get<double>(),
                 400.0);
        QVERIFY(!rig.m.isPaymentDone());
        QCOMPARE(rig.m.errorText(), QStringLiteral("Part payment of ₹400.00 recorded for this order: ₹50.00 is still due."));
        QCOMPARE(rig.m.billTotal(), 50.0);
        QCOMPARE(rig.m.confirmText(), QStringLiteral("Complete • ₹50"));
    }

    // Refusals: an order without an id, a refused settlement.
    void refusedConfirmations()
    {
        Rig rig;
        rig.c.cart().cartItems().append(RestaurantCartItem(dish(QStringLiteral("1"), QStringLiteral("Tea"), 20), 2));

        // A named order without a server id: no fall through to the cart.
        rig.open(QVariant(), 450.0, QStringLiteral("Order #12"));
        await(rig.m.runConfirm());
        QCOMPARE(rig.m.errorText(), QStringLiteral("Order #12 is unknown: it has no server id to settle."));
        rig.open(QStringLiteral("ord_abc"), 450.0);
        await(rig.m.runConfirm());
        QCOMPARE(rig.m.errorText(), QStringLiteral("This order is unknown: it has no server id to settle."));
        QVERIFY(rig.server->requests().isEmpty());
        QCOMPARE(rig.c.cart().cartItems().size(), 1);

        // Both settlement requests refused: the payment view stays, with the amount and method.
        rig.c.orders().fetchedOngoingOrders().replace({listedOrder(QStringLiteral("57"), 450)});
        rig.server->on("POST", "/api/v1/pos/orders/57/pay").reply(200, refusedReply);
        rig.server->on("POST", "/api/v1/orders/57/status").reply(422, Json{{"status", false}, {"message", "No"}});
        rig.open(57, 450.0);
        rig.m.selectMethod(QStringLiteral("Due"));
        await(rig.m.runConfirm());
        QVERIFY(!rig.m.isPaymentDone());
        QVERIFY(!rig.m.isProcessing());
        QCOMPARE(rig.m.selectedMethod(), QStringLiteral("Due"));
        QCOMPARE(rig.m.amountText(), QStringLiteral("450"));
        QCOMPARE(rig.m.errorText(), QStringLiteral("The payment for Order #57 was not settled: Payment gateway down"));
        QCOMPARE(rig.banners.last(), QStringLiteral("error: Payment gateway down"));
    }

    // The cart: placed and paid in one go; a placed order whose payment failed is settled by
    // the next confirmation instead of being placed again.
    void cartPayment()
    {
        Rig rig;
        rig.c.cart().cartItems().append(RestaurantCartItem(dish(QStringLiteral("1"), QStringLiteral("Thali"), 240), 1));
        rig.server->on("POST", "/api/v1/pos/orders").reply(200, placedReply(77, 240));
        rig.server->on("POST", "/api/v1/pos/orders/77/pay").reply(200, refusedReply).reply(200, paidReply);
        rig.server->on("POST", "/api/v1/orders/77/status").reply(422, Json{{"status", false}});
        rig.open(QVariant(), QVariant());
        QCOMPARE(rig.m.billTotal(), 240.0);
        await(rig.m.runConfirm());
        QVERIFY(!rig.m.isPaymentDone());
        QCOMPARE(rig.m.errorText(),
                 QStringLiteral("Order ORD-77 was placed, but its payment was not settled (Payment gateway down). Confirm "
                                "again to settle it."));
        QCOMPARE(rig.m.billTotal(), 240.0);
        QCOMPARE(rig.m.subtitle(), QStringLiteral("Order ORD-77"));
        await(rig.m.runConfirm());
        QVERIFY(rig.m.isPaymentDone());
        QCOMPARE(rig.server->count("POST", "/api/v1/pos/orders"), 1);
        QCOMPARE(rig.server->count("POST", "/api/v1/pos/orders/77/pay"), 2);
    }

    // Placed and paid at once: the receipt has the cart's lines and the placed order.
    void cartPaymentAtOnce()
    {
        Rig second;
        second.c.cart().cartItems().append(
            RestaurantCartItem(dish(QStringLiteral("1"), QStringLiteral("Thali"), 240), 1));
        second.server->on("POST", "/api/v1/pos/orders").reply(200, placedReply(78, 240));
        second.server->on("POST", "/api/v1/pos/orders/78/pay").reply(200, paidReply);
        second.c.cart().setCustomerName(QStringLiteral("Asha"));  // "Due" needs a customer's account
        second.open(QVariant(), QVariant());
        second.m.selectMethod(QStringLiteral("Due"));
        await(second.m.runConfirm());
        QVERIFY(second.m.isPaymentDone());
        QVERIFY(second.m.completedOrder());
        QCOMPARE(second.m.completedOrder()->id, QStringLiteral("78"));
        QCOMPARE(second.m.receiptItems().value(0).menuItem.name, QStringLiteral("Thali"));
        QCOMPARE(second.bodiesTo("POST", "/api/v1/pos/orders").value(0).value("payment_method", ""), "due");
    }

    void nothingToSettle()
    {
        Rig rig;
        rig.open(QVariant(), QVariant());
        await(rig.m.runConfirm());
        QCOMPARE(rig.banners.last(), QStringLiteral("error: No items in cart to bill."));
        QCOMPARE(rig.m.errorText(), QStringLiteral("No items in cart to bill."));
        QVERIFY(!rig.m.isPaymentDone());
    }

    // The local link asks for the bill total and follows it; without a valid id there is none.
    void localUpiLink()
    {
        Rig rig;
        RestaurantInfo info;
        info.name = QStringLiteral("Cafe One");
        info.upiId = QStringLiteral("cafe.one@okaxis");
        rig.c.session().setRestaurant(info);
        rig.c.cart().cartItems().append(RestaurantCartItem(dish(QStringLiteral("1"), QStringLiteral("Tea"), 20), 2));
        rig.open(QVariant(), QVariant());
        QCOMPARE(rig.m.upiPayload(), QString());
        rig.m.setAmountText(QStringLiteral("10"));
        rig.m.selectMethod(QStringLiteral("UPI"));
        QCOMPARE(rig.m.upiPayload(), QStringLiteral("upi://pay?pa=cafe.one@okaxis&pn=Cafe%20One&am=40.00"));
        QCOMPARE(rig.m.upiPayeeText(), QStringLiteral("cafe.one@okaxis"));
        rig.c.cart().cartItems().append(RestaurantCartItem(dish(QStringLiteral("2"), QStringLiteral("Bun"), 15), 1));
        QCOMPARE(rig.m.upiPayload(), QStringLiteral("upi://pay?pa=cafe.one@okaxis&pn=Cafe%20One&am=55.00"));

        info.upiId = QStringLiteral("cafe one@okaxis");
        rig.c.session().setRestaurant(info);
        QCOMPARE(rig.m.upiPayload(), QString());
        QCOMPARE(rig.m.upiPayeeText(), QStringLiteral("No valid UPI ID is set for this restaurant"));
        QVERIFY(rig.server->requests().isEmpty());
    }

    // An order's QR comes from the server; a failure leaves the symbol and the next tap asks again.
    void serverUpiQr()
    {
        Rig rig;
        rig.server->on("GET", "/api/v1/pos/orders/57/upi-qr")
            .reply(500, Json{{"status", false}})
            .reply(200, Json{{"status", true}, {"upi_id", "demo@okaxis"}, {"upi_qr_string", "upi://pay?pa=demo@okaxis&am=450.00"}});
        rig.open(57, 450.0);
        await(rig.m.fetchUpiQrIfNeeded());
        QCOMPARE(rig.m.upiPayload(), QString());
        QCOMPARE(rig.m.upiPayeeText(), QStringLiteral("Fetching UPI ID..."));
        await(rig.m.fetchUpiQrIfNeeded());
        QCOMPARE(rig.m.upiPayload(), QStringLiteral("upi://pay?pa=demo@okaxis&am=450.00"));
        QCOMPARE(rig.m.upiPayeeText(), QStringLiteral("demo@okaxis"));
        await(rig.m.fetchUpiQrIfNeeded());
        QCOMPARE(rig.server->count("GET", "/api/v1/pos/orders/57/upi-qr"), 2);
    }

    // Closing the dialog (Cancel) while the payment waits for the server: the wait ends at once,
    // nothing else is sent (the server may have taken the payment), the dialog shows nothing and
    // the banner says that the payment may have been recorded.
    void closedWhileProcessing()
    {
        Rig rig;
        rig.c.orders().orders().replace({listedOrder(QStringLiteral("57"), 450)});
        RestaurantApiService::to().setAnswerWait(std::chrono::seconds(10));
        rig.server->on("POST", "/api/v1/pos/orders/57/pay").reply(200, paidReply).delay(600000);
        rig.open(57, 450.0);
        QCoro::Task<> confirming = rig.m.runConfirm();
        QVERIFY(rig.m.isProcessing());
        QTRY_COMPARE(rig.server->count("POST", "/api/v1/pos/orders/57/pay"), 1);
        rig.m.finish();
        QTRY_VERIFY_WITH_TIMEOUT(!rig.c.cart().isOrderProcessing(), 5000);
        await(std::move(confirming));
        QVERIFY(!rig.m.isPaymentDone());
        QVERIFY2(rig.banners.last().startsWith(QStringLiteral("error: No confirmation from the server for the payment of"))
                     && rig.banners.last().contains(QStringLiteral("it may have been recorded")),
                 qPrintable(rig.banners.last()));
        // The order may be read back; nothing else is written.
        for (const RecordedRequest &request : rig.server->requests())
            QVERIFY2(request.method == QStringLiteral("GET") || request.path.endsWith(QStringLiteral("/57/pay")),
                     qPrintable(request.method + QLatin1Char(' ') + request.path));
        QCOMPARE(rig.server->count("POST", "/api/v1/pos/orders/57/pay"), 1);
        // Confirmed again before the order could be read back: it is read first and nothing is
        // paid twice. The server holds the payment this terminal sent: it is told as recorded,
        // never as paid elsewhere, and the dialog is done.
        rig.server->on("GET", "/api/v1/orders/57")
            .reply(200, Json{{"status", true},
                             {"order", {{"id", 57}, {"order_number", 57}, {"status", "paid"}, {"payment_status", "paid"},
                                        {"total", 450}, {"amount_paid", 450}}}});
        rig.open(57, 450.0);
        await(rig.m.runConfirm());
        QVERIFY(rig.m.isPaymentDone());
        QCOMPARE(rig.server->count("POST", "/api/v1/pos/orders/57/pay"), 1);
        QVERIFY(rig.server->count("GET", "/api/v1/orders/57") >= 1);
        QVERIFY2(rig.banners.last().startsWith(QStringLiteral("success: ₹450.00 was recorded for Order #57 before its "
                                                               "answer was lost: nothing more was taken.")),
                 qPrintable(rig.banners.last()));
        QVERIFY(!rig.c.orders().awaitsReadBack(57));
    }

    // A silent server keeps the dialog busy for the payment's answer wait, no longer: the order's
    // read-back after the lost answer runs on without holding the dialog. Nobody was shown what it
    // read, so the order is read back again before a second confirmation sends anything.
    void aSilentServerFreesTheDialogAtTheWait()
    {
        Rig rig;
        rig.c.orders().orders().replace({listedOrder(QStringLiteral("57"), 450)});
        RestaurantApiService::to().setAnswerWait(std::chrono::seconds(2));
        rig.server->on("POST", "/api/v1/pos/orders/57/pay").reply(200, paidReply).delay(600000);
        const Json held{{"status", true},
                        {"order", {{"id", 57}, {"order_number", 57}, {"status", "paid"}, {"payment_status", "paid"},
                                   {"total", 450}, {"amount_paid", 450}}}};
        rig.server->on("GET", "/api/v1/orders/57").reply(200, held).delay(1500).reply(200, held);
        rig.open(57, 450.0);
        await(rig.m.runConfirm());
        QVERIFY(!rig.m.isProcessing());
        QVERIFY(!rig.c.cart().isOrderProcessing());
        QVERIFY2(rig.banners.last().startsWith(QStringLiteral("error: No confirmation from the server for the payment of")),
                 qPrintable(rig.banners.last()));
        // The read-back is on its way (its answer comes within its own wait): the dialog did not
        // wait for it.
        QTRY_COMPARE(rig.server->count("GET", "/api/v1/orders/57"), 1);
        QVERIFY(!answersIn(nullptr, 0));
        QVERIFY(requestsEnded());
        QVERIFY(rig.c.orders().awaitsReadBack(57));
        // Opened again, the order is read back before anything is sent: it holds the payment
        // this terminal sent, which is told as recorded (never as paid elsewhere), and nothing is
        // sent again.
        rig.open(57, 450.0);
        await(rig.m.runConfirm());
        QVERIFY(rig.m.isPaymentDone());
        QVERIFY2(rig.banners.last().startsWith(QStringLiteral("success: ₹450.00 was recorded for Order #57 before its "
                                                               "answer was lost")),
                 qPrintable(rig.banners.last()));
        QCOMPARE(rig.server->count("POST", "/api/v1/pos/orders/57/pay"), 1);
    }

    // Cancel while a bill for the cart waits for the server: the till takes a KOT again at once,
    // and the cart stays as it was.
    void cancelWhileTheBillWaitsFreesTheTill()
    {
        Rig rig;
        rig.c.cart().cartItems().append(RestaurantCartItem(dish(QStringLiteral("1"), QStringLiteral("Thali"), 240), 1));
        RestaurantApiService::to().setAnswerWait(std::chrono::seconds(10));
        rig.server->on("POST", "/api/v1/pos/orders").reply(200, placedReply(77, 240)).delay(600000);
        rig.open(QVariant(), QVariant());
        QCoro::Task<> confirming = rig.m.runConfirm();
        QTRY_COMPARE(rig.server->count("POST", "/api/v1/pos/orders"), 1);
        QVERIFY(OrdersDomain::submissionRunning());
        rig.m.finish();
        QTRY_VERIFY_WITH_TIMEOUT(!OrdersDomain::submissionRunning(), 5000);
        await(std::move(confirming));
        QCOMPARE(rig.c.cart().cartItems().size(), 1);
        QCOMPARE(rig.server->count("POST", "/api/v1/pos/orders"), 1);
    }

    // A server that trickles its answer a byte at a time keeps "Processing..." no longer than the
    // answer wait: the bill's order ends then as one without an answer, and the till is free with
    // the cart as it was.
    void aTricklingServerEndsProcessingAtTheWait()
    {
        Rig rig;
        rig.c.cart().cartItems().append(RestaurantCartItem(dish(QStringLiteral("1"), QStringLiteral("Thali"), 240), 1));
        RestaurantApiService::to().setAnswerWait(std::chrono::seconds(1));
        // Some 300 bytes, one every 50 ms: about fifteen seconds for the whole answer.
        rig.server->on("POST", "/api/v1/pos/orders").reply(200, placedReply(77, 240)).trickle(1, 50);
        rig.open(QVariant(), QVariant());
        QCoro::Task<> confirming = rig.m.runConfirm();
        QVERIFY(rig.m.isProcessing());
        QCOMPARE(rig.m.confirmText(), QStringLiteral("Processing..."));
        await(std::move(confirming));
        QVERIFY(!rig.m.isProcessing());
        QVERIFY(!rig.m.isPaymentDone());
        QVERIFY(!OrdersDomain::submissionRunning());
        QVERIFY2(rig.banners.last().startsWith(QStringLiteral("error: No confirmation from the server")), qPrintable(rig.banners.last()));
        QCOMPARE(rig.c.cart().cartItems().size(), 1);
        QCOMPARE(rig.server->count("POST", "/api/v1/pos/orders"), 1);
    }

    // The dialog handed an order listed nowhere (an older due): its customer, lines, figures and
    // what was paid of it describe the bill, never another order's or the POS's customer.
    void handedOrderDescribesTheBill()
    {
        Rig rig;
        rig.c.cart().setCustomerName(QStringLiteral("Walk-in Guest"));
        rig.c.orders().orders().replace({listedOrder(QStringLiteral("9"), 100)});
        RestaurantOrder o = listedOrder(QStringLiteral("41"), 735);
        o.orderNumber = QStringLiteral("ORD-40");
        o.customerName = QStringLiteral("Fatima Sheikh");
        o.customerPhone = QStringLiteral("9820012345");
        o.items = {RestaurantCartItem(dish(QStringLiteral("1"), QStringLiteral("Biryani"), 300), 2),
                   RestaurantCartItem(dish(QStringLiteral("2"), QStringLiteral("Raita"), 100), 1)};
        o.subtotal = 700;
        o.tax = 35;
        o.amountPaid = 300;
        rig.m.setOrder(QVariant::fromValue(o));
        rig.open(41, 735.0, QStringLiteral("40"));
        QCOMPARE(rig.m.subtitle(), QStringLiteral("Order ORD-40"));
        QStringList strip;
        for (const QVariant &v : rig.m.summaryItems())
            strip.append(v.toMap().value("label").toString() + QLatin1Char('=') + v.toMap().value("value").toString());
        QCOMPARE(strip.join(QLatin1Char('|')), QStringLiteral("Items=3 items|Subtotal=₹700.00|Tax (GST)=₹35.00"));
        QCOMPARE(rig.m.billTotal(), 435.0);
        QCOMPARE(rig.m.dueCustomerName(), QStringLiteral("Fatima Sheikh"));
        QCOMPARE(rig.m.duePhone(), QStringLiteral("9820012345"));
        QCOMPARE(rig.m.dueDebitText(), QStringLiteral("₹435.00"));

        // Handed alone, its id is the one settled and its balance the amount.
        rig.server->on("POST", "/api/v1/pos/orders/41/pay").reply(200, paidReply);
        rig.server->on("GET", "/api/v1/orders/41").reply(200, Json{{"status", true}, {"order", {{"id", 41}, {"total", 735}}}});
        rig.m.setOrder(QVariant::fromValue(o));
        rig.open(QVariant(), QVariant());
        QCOMPARE(rig.m.billTotal(), 435.0);
        await(rig.m.runConfirm());
        QVERIFY2(rig.m.isPaymentDone(), qPrintable(rig.m.errorText()));
        const QList<Json> sent{Json{{"payment_method", "cash"}, {"amount", 435.0}}};
        QCOMPARE(rig.bodiesTo("POST", "/api/v1/pos/orders/41/pay"), sent);
    }

    // The order as handed (its bill grown by a merge) is paid in full, whatever an older listed
    // copy of it says is due.
    void handedBillIsPaidNotAnOlderCopy()
    {
        Rig rig;
        RestaurantOrder stale = listedOrder(QStringLiteral("28"), 672);
        rig.c.orders().orders().replace({stale});
        RestaurantOrder merged = listedOrder(QStringLiteral("28"), 1407);
        rig.server->on("POST", "/api/v1/pos/orders/28/pay").reply(200, paidReply);
        rig.m.setOrder(QVariant::fromValue(merged));
        rig.open(28, 1407.0);
        await(rig.m.runConfirm());
        QVERIFY2(rig.m.isPaymentDone(), qPrintable(rig.m.errorText()));
        const QList<Json> sent{Json{{"payment_method", "cash"}, {"amount", 1407.0}}};
        QCOMPARE(rig.bodiesTo("POST", "/api/v1/pos/orders/28/pay"), sent);
        QCOMPARE(rig.m.receivedLine(), QStringLiteral("₹1407 received via Cash"));
    }

    // Messages and the subtitle name an order by the number people see, never by its server id.
    void messagesNameTheShownNumber_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("handed");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("settled");
        QTest::newRow("register: formatted number") << "ORD-36" << false << "Order ORD-36"
                                                    << "The payment for Order ORD-36 was not settled: Payment gateway down"
                                                    << "success: Payment of ₹168.00 settled for Order ORD-36 via Cash!";
        QTest::newRow("bill sheet: bare number, order handed") << "36" << true << "Order ORD-36"
                                                               << "The payment for Order ORD-36 was not settled: Payment gateway down"
                                                               << "success: Payment of ₹168.00 settled for Order ORD-36 via Cash!";
        QTest::newRow("digits only, nothing handed") << "36" << false << "Order #36"
                                                     << "The payment for Order #36 was not settled: Payment gateway down"
                                                     << "success: Payment of ₹168.00 settled for Order #36 via Cash!";
    }
    void messagesNameTheShownNumber()
    {
        QFETCH(QString, number);
        QFETCH(bool, handed);
        Rig rig;
        RestaurantOrder o = listedOrder(QStringLiteral("37"), 168);
        o.orderNumber = QStringLiteral("ORD-36");
        if (handed)
            rig.m.setOrder(QVariant::fromValue(o));
        rig.server->on("POST", "/api/v1/pos/orders/37/pay").reply(200, refusedReply).reply(200, paidReply);
        rig.server->on("POST", "/api/v1/orders/37/status").reply(422, Json{{"status", false}, {"message", "No"}});
        rig.server->on("GET", "/api/v1/orders/37").reply(200, Json{{"status", true}, {"order", {{"id", 37}, {"total", 168}}}});
        rig.open(37, 168.0, number);
        QTEST(rig.m.subtitle(), "subtitle");
        await(rig.m.runConfirm());
        QTEST(rig.m.errorText(), "failure");
        await(rig.m.runConfirm());
        QVERIFY2(rig.m.isPaymentDone(), qPrintable(rig.m.errorText()));
        QTEST(rig.banners.last(), "settled");
    }

    // "Due" puts the balance on the customer's account: refused for an order or a cart without
    // a customer, and once accepted it says nothing was received.
    void dueNeedsACustomer_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("walk-in") << "Walk-in Guest" << false;
        QTest::newRow("no name") << "" << false;
        QTest::newRow("walk-in, other case") << "walk-in customer" << false;
        QTest::newRow("named customer") << "Fatima Sheikh" << true;
    }
    void dueNeedsACustomer()
    {
        QFETCH(QString, customer);
        QFETCH(bool, accepted);
        Rig rig;
        RestaurantOrder o = listedOrder(QStringLiteral("57"), 735);
        o.customerName = customer;
        o.amountPaid = 200;
        rig.server->on("POST", "/api/v1/pos/orders/57/pay")
            .reply(200, Json{{"status", true}, {"is_paid", 0}, {"payment_status", 0},
                             {"order", {{"id", 57}, {"total", 735}, {"payment_status", "due"}}}});
        rig.server->on("GET", "/api/v1/orders/57").reply(200, Json{{"status", true}, {"order", {{"id", 57}, {"total", 735}}}});
        rig.m.setOrder(QVariant::fromValue(o));
        rig.open(57, 735.0, QStringLiteral("#57"));
        rig.m.selectMethod(QStringLiteral("Due"));
        await(rig.m.runConfirm());
        QCOMPARE(rig.m.isPaymentDone(), accepted);
        QCOMPARE(rig.server->count("POST", "/api/v1/pos/orders/57/pay"), accepted ? 1 : 0);
        if (!accepted) {
            QCOMPARE(rig.m.errorText(), QStringLiteral("A balance goes on a customer's account: add the customer to the "
                                                       "order before choosing Due."));
            return;
        }
        QCOMPARE(rig.m.successTitle(), QStringLiteral("Added to Customer Account"));
        QCOMPARE(rig.m.receivedLine(), QStringLiteral("₹535 put on the account of Fatima Sheikh"));
        QCOMPARE(rig.banners.last(), QStringLiteral("success: ₹535.00 of Order #57 put on the customer's account."));
    }

    // The summary counts units: two plates of one dish are two items.
    void summaryCountsUnits()
    {
        Rig rig;
        rig.c.cart().cartItems().append(RestaurantCartItem(dish(QStringLiteral("1"), QStringLiteral("Tea"), 20), 3));
        rig.c.cart().cartItems().append(RestaurantCartItem(dish(QStringLiteral("2"), QStringLiteral("Bun"), 15), 2));
        rig.open(QVariant(), QVariant());
        QCOMPARE(rig.m.summary().items, 5);
        RestaurantOrder o = listedOrder(QStringLiteral("57"), 450);
        o.items = {RestaurantCartItem(dish(QStringLiteral("3"), QStringLiteral("Dosa"), 100), 4)};
        rig.c.cart().cartItems().clear();
        rig.m.setOrder(QVariant::fromValue(o));
        rig.open(57, 450.0);
        QCOMPARE(rig.m.summary().items, 4);
        // One plate is "1 item".
        o.items = {RestaurantCartItem(dish(QStringLiteral("3"), QStringLiteral("Dosa"), 100), 1)};
        rig.m.setOrder(QVariant::fromValue(o));
        rig.open(57, 100.0);
        QCOMPARE(rig.m.summaryItems().value(0).toMap().value("value").toString(), QStringLiteral("1 item"));
    }

    // A refusal is about the method it was given for: switching the method clears it.
    void refusalGoesWithTheMethod()
    {
        Rig rig;
        rig.open(57, 450.0);
        rig.m.setAmountText(QStringLiteral("400"));
        await(rig.m.runConfirm());
        QVERIFY(!rig.m.errorText().isEmpty());
        rig.m.selectMethod(QStringLiteral("UPI"));
        QCOMPARE(rig.m.errorText(), QString());
    }

    // An amount that does not read as one is not the exact bill, and pays nothing.
    void unreadableAmountPaysNothing()
    {
        Rig rig;
        rig.c.orders().orders().replace({listedOrder(QStringLiteral("57"), 450)});
        rig.server->on("POST", "/api/v1/pos/orders/57/pay").reply(200, paidReply);
        rig.open(57, 450.0);
        rig.m.setAmountText(QStringLiteral("abc२"));
        QVERIFY(!rig.m.exactChipActive());
        QCOMPARE(rig.m.statusLabel(), QStringLiteral("Enter the cash tendered as a number, such as 500 or 450.50."));
        await(rig.m.runConfirm());
        QVERIFY(!rig.m.isPaymentDone());
        QCOMPARE(rig.m.errorText(), QStringLiteral("Enter the cash tendered as a number, such as 500 or 450.50."));
        QCOMPARE(rig.server->count("POST", "/api/v1/pos/orders/57/pay"), 0);
        // An emptied field still stands for the bill.
        rig.m.clearAmount();
        await(rig.m.runConfirm());
        QVERIFY(rig.m.isPaymentDone());
    }
};

QUENMORA_GUI_TEST(TestPosPayment)
#include "tst_pos_payment.moc"
