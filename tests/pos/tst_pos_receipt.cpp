// The receipt and ticket preview: its values with their fallbacks, the card's texts and rows,
// and the print through the run's printer.
#include "TestMain.h"
#include "PosFixtures.h"

#include "FixedClock.h"
#include "RecordingThermalPrinter.h"
#include "platform/PlatformRegistry.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/services/printer/ThermalPrinter.h"
#include "restaurant/views/pos/PosReceiptPreviewModel.h"

#include <QtTest/QSignalSpy>

using namespace quenmora::test;
using namespace quenmora::receipt;

namespace {

// The name fills the item's first two constructor arguments, so a test can tell its dishes apart
// by name alone. The picture address stays empty unless a test is about pictures.
RestaurantCartItem line(const QString &name, int quantity, double price, const QString &imageUrl = QString())
{
    return RestaurantCartItem(RestaurantMenuItem(name, name, QString(), QString(), FoodType::veg, imageUrl, price), quantity);
}

// Items, amounts, customer and table are left at their defaults, so each test sets just the fields
// it is about and reads the rest as unset.
RestaurantOrder receiptOrder(const QString &id, const QString &number, OrderType type)
{
    RestaurantOrder o;
    o.id = id;
    o.orderNumber = number;
    o.orderType = type;
    // Local time is used because the tests compare formatted text such as "13:37"; a UTC value
    // could read differently once shown in the machine's own zone.
    o.createdAt = QDateTime(QDate(2024, 3, 5), QTime(13, 37), Qt::LocalTime);
    return o;
}

// The recording printer registered as the platform's, the run's printer connected to it.
struct ConnectedPrinter {
    // Owned by this struct although the registry also holds the pointer: the destructor has to
    // take it out of the registry before deleting it.
    RecordingThermalPrinter *service = new RecordingThermalPrinter;
    // With connect set to false the printer is registered and listed but no link is opened, which
    // is the state in which a print has to ask for a printer first.
    explicit ConnectedPrinter(bool connect = true)
    {
        // The listed address has to be the same as the one passed to connect() below.
        service->printers = {{QStringLiteral("Counter"), QStringLiteral("00:11:22:33:44:55")}};
        // Registration comes before the provider is used, since the provider is given no printer
        // directly and this is where the recording one is put in the platform's place.
        quenmora::platform::PlatformRegistry::instance().registerService(
            QString::fromLatin1(quenmora::platform::names::thermalPrinting), service);
        // The provider's pauses are handed to the recorder, so the waits between chunks of a print
        // are under the test's control.
        thermalPrinterProvider()->setPause(service->recordedPause());
        if (connect)
            QVERIFY(await(thermalPrinterProvider()->connect(QStringLiteral("00:11:22:33:44:55"))));
    }
    ~ConnectedPrinter()
    {
        // The order matters: the link is dropped while the service still exists, the registry then
        // lets go of its pointer, and only after that is the object deleted. Deleting first would
        // leave the registry with a dangling pointer for the next test.
        service->dropLink();  // the run's printer forgets the connection
        quenmora::platform::PlatformRegistry::instance().clear();
        delete service;
    }
};

}  // namespace

// The tests work at three levels. The pure function receiptValues() is given Inputs (what the
// opener passes) and a PosContext (what the POS holds) with no controller at all;
// PosReceiptPreviewModel is read over a RegisteredController; and the print tests add a
// ConnectedPrinter and look at the bytes it received. A change in a fallback shows up at the first
// level, a change in wording at the second.
class TestPosReceipt : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void emptyPreview()
    {
        RegisteredController reg;
        // Restaurant and branch are removed before the model is built, so that the title and the
        // branch line have to come from their fallbacks.
        reg.c.session().setRestaurant(std::nullopt);
        reg.c.session().setCurrentBranch(std::nullopt);
        // The clock has to be fixed before the number is read: without an order the number is
        // "ORD-" and the last six digits of the milliseconds, here 1709645220123 giving 220123.
        FixedClock clock(QDateTime::fromMSecsSinceEpoch(1709645220123, Qt::UTC));
        PosReceiptPreviewModel m;
        QCOMPARE(m.numberText(), QStringLiteral("ORD-220123"));
        QCOMPARE(m.tableLabel(), QStringLiteral("No Table"));
        QCOMPARE(m.customerName(), QStringLiteral("Walk-in Guest"));
        QVERIFY(m.lines().isEmpty());
        QCOMPARE(m.restaurantTitle(), QStringLiteral("RESTAURANT"));
        QCOMPARE(m.branchLine(), QStringLiteral("Branch • GSTIN: ") + PosReceiptPreviewModel::gstin());
        // The tax number is compared above with the model's own value, so this length is the one
        // thing the test fixes about it.
        QCOMPARE(PosReceiptPreviewModel::gstin().size(), 15);
        QStringList rows;
        for (const QVariant &r : m.totals())
            rows.append(r.toMap().value("label").toString() + QLatin1Char('=') + r.toMap().value("value").toString());
        // A bill of zero keeps its tax rows, while the discount row is left out. The half rates
        // are written with one decimal ("0.0%") and the combined rate without one ("0%").
        QCOMPARE(rows.join(QLatin1Char('|')), QStringLiteral("Sub Total=₹0.00|CGST (0.0%)=₹0.00|SGST (0.0%)=₹0.00|"
                                                             "Total GST (0%)=₹0.00|GRAND TOTAL=₹0.00"));
    }

    // Three sources in falling order: the number given by the opener, the order's own numbers,
    // then 100 plus the count of tickets, so 5 tickets give 105. An invalid QVariant means the
    // source is left unset, which is not the same as an empty string.
    void kotNumber_data()
    {
        QTest::addColumn<QVariant>("given");
        QTest::addColumn<QVariant>("allKotNumbers");
        QTest::addColumn<int>("tickets");
        QTest::addColumn<QString>("shown");
        // All three sources are present here, and the given one wins over the order's "3" and the
        // count's 105.
        QTest::newRow("given") << QVariant(QStringLiteral("KOT #12")) << QVariant(QStringLiteral("3")) << 5 << "KOT #12";
        QTest::newRow("order's numbers") << QVariant() << QVariant(QStringLiteral("12, 13")) << 5 << "KOT #12, 13";
        // "KOT #" is put in front only when the text lacks it, so the prefix is not doubled.
        QTest::newRow("order's numbers with KOT") << QVariant() << QVariant(QStringLiteral("KOT #7")) << 5 << "KOT #7";
        // There is an order here but its numbers are empty, and that falls through to the count
        // just as having no order does in the next row.
        QTest::newRow("empty order numbers") << QVariant() << QVariant(QString()) << 5 << "KOT #105";
        QTest::newRow("count of tickets") << QVariant() << QVariant() << 5 << "KOT #105";
    }
    void kotNumber()
    {
        QFETCH(QVariant, given);
        QFETCH(QVariant, allKotNumbers);
        QFETCH(int, tickets);
        QFETCH(QString, shown);
        Inputs in;
        in.isKot = true;
        if (given.isValid())
            in.kotNumber = given.toString();
        // An order is created only when the row has numbers for it, so the last row also covers a
        // ticket without an order.
        if (allKotNumbers.isValid()) {
            in.order = receiptOrder(QStringLiteral("9"), QStringLiteral("#9"), OrderType::dineIn);
            in.order->allKotNumbers = allKotNumbers.toString();
        }
        PosContext pos;
        pos.kotCount = tickets;
        QCOMPARE(receiptValues(in, pos).kotNumber, shown);
    }

    void tableLabel_data()
    {
        // The enum travels as an int, so it needs no metatype registration for the data table.
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("withOrder");
        QTest::addColumn<QString>("code");  // the order's table, else the selected one; "-" for none
        QTest::addColumn<QString>("shown");
        QTest::newRow("dine-in, no order, no table") << int(OrderType::dineIn) << false << "-" << "No Table";
        QTest::newRow("dine-in, no order, T4") << int(OrderType::dineIn) << false << "T4" << "Table T4";
        // An order's table code is shown as it stands, whereas the table selected at the POS gets
        // "Table " in front.
        QTest::newRow("dine-in order at T4") << int(OrderType::dineIn) << true << "T4" << "T4";
        QTest::newRow("dine-in order, empty table") << int(OrderType::dineIn) << true << "" << "No Table";
        // For takeaway and delivery the type takes the label's place, even though a table code is
        // set in both rows.
        QTest::newRow("takeaway order") << int(OrderType::takeaway) << true << "T4" << "Takeaway";
        QTest::newRow("delivery cart") << int(OrderType::delivery) << false << "T4" << "Delivery";
    }
    void tableLabel()
    {
        QFETCH(int, type);
        QFETCH(bool, withOrder);
        QFETCH(QString, code);
        QFETCH(QString, shown);
        Inputs in;
        PosContext pos;
        pos.orderType = OrderType(type);
        // The code goes to one place only, the order or the POS selection, so each row shows which
        // of the two the label was read from.
        if (withOrder) {
            in.order = receiptOrder(QStringLiteral("9"), QStringLiteral("#9"), OrderType(type));
            if (code != u"-")
                in.order->tableCode = code;
        } else if (code != u"-") {
            pos.selectedTableCode = code;
        }
        QCOMPARE(receiptValues(in, pos).tableLabel, shown);
    }

    // A receipt for an order: its own guests, lines and delivery fee; nothing of the cart.
    void orderSpeaksForItself()
    {
        // Nearly every field here is a decoy with a value unlike the order's: 6 guests against 2,
        // a fee of 75 against 40, a note, an address and a rider the order does not have. If one
        // of them leaks into the order's receipt, the checks below show which.
        PosContext pos;
        pos.cart = {line(QStringLiteral("Cart dish"), 1, 99)};
        pos.orderNote = QStringLiteral("Extra spicy");
        pos.selectedCustomerAddress = QStringLiteral("12 MG Road");
        pos.riderName = QStringLiteral("Ravi");
        pos.paxCount = 6;
        pos.deliveryFee = 75;
        pos.customerName = QStringLiteral("Cart customer");
        pos.orderType = OrderType::dineIn;
        // The first order is a decoy too: it stands in for a missing order, and must not do so
        // when one is given.
        pos.firstOrder = receiptOrder(QStringLiteral("1"), QStringLiteral("#1"), OrderType::dineIn);

        Inputs in;
        in.order = receiptOrder(QStringLiteral("57"), QStringLiteral("#57"), OrderType::delivery);
        in.order->customerName = QStringLiteral("Asha");
        in.order->customerPhone = QStringLiteral("9876543210");
        in.order->numberOfPax = 2;
        in.order->items = {line(QStringLiteral("Paneer Tikka"), 2, 100)};
        in.order->subtotal = 200;
        in.order->tax = 10;
        // The total is larger than subtotal and tax by the delivery fee: 250 - 200 - 10 = 40. That
        // remainder is the fee expected below, not the 75 of the POS.
        in.order->total = 250;

        Values v = receiptValues(in, pos);
        QCOMPARE(v.orderNumber, QStringLiteral("#57"));
        QCOMPARE(v.customerName, QStringLiteral("Asha"));
        QCOMPARE(v.phone, QStringLiteral("9876543210"));
        QCOMPARE(v.guests, 2);
        QCOMPARE(v.note, QString());
        QCOMPARE(v.address, QString());
        QVERIFY(!v.rider);
        QCOMPARE(v.deliveryFee, 40.0);
        QCOMPARE(v.total, 250.0);
        QCOMPARE(v.cardLines.size(), 1);
        QCOMPARE(v.printLines.value(0).menuItem.name, QStringLiteral("Paneer Tikka"));
        QCOMPARE(v.dateTime.toString(QStringLiteral("dd/MM/yyyy HH:mm")), QStringLiteral("05/03/2024 13:37"));

        // An order without lines prints none: never the cart's or the first order's.
        in.order->items.clear();
        v = receiptValues(in, pos);
        QVERIFY(v.cardLines.isEmpty());
        QVERIFY(v.printLines.isEmpty());

        // Lines given by the opener win on the card even when empty; the paper takes the order's then.
        in.order->items = {line(QStringLiteral("Paneer Tikka"), 2, 100)};
        // This sets the optional to an empty list. Up to here it was unset, which is why the
        // order's lines were used on the card.
        in.items = QList<RestaurantCartItem>{};
        v = receiptValues(in, pos);
        QVERIFY(v.cardLines.isEmpty());
        QCOMPARE(v.printLines.size(), 1);
    }

    // Without an order, the POS's cart and customer stand in.
    void cartPreview()
    {
        PosContext pos;
        pos.orderType = OrderType::delivery;
        pos.cart = {line(QStringLiteral("Dal"), 2, 120), line(QStringLiteral("Roti"), 4, 20)};
        // The bill is the cart's: the dishes' own tax at its rate, on the discounted subtotal.
        for (RestaurantCartItem &l : pos.cart)
            l.menuItem.taxIds = QList<qint64>{3};
        // The tax is found through its id: the dishes name tax 3 and the POS has a tax 3 at 5
        // percent. Both sides are needed, as the untaxed cart further down shows.
        PosTax gst;
        gst.id = 3;
        gst.percent = 5;
        pos.taxes.posTaxes = {gst};
        // The POS customer has the placeholder name, and the selected customer "Meera" is expected
        // instead of it.
        pos.customerName = QStringLiteral("Walk-in Guest");
        pos.selectedCustomerName = QStringLiteral("Meera");
        pos.selectedCustomerPhone = QStringLiteral("9000000001");
        pos.selectedCustomerAddress = QStringLiteral("4 Lake View");
        pos.orderNote = QStringLiteral("  Ring twice ");
        pos.discountType = QStringLiteral("amount");
        pos.discountValue = 20;
        pos.taxRate = 5;
        pos.deliveryFee = 30;
        pos.paxCount = 3;
        pos.firstOrder = receiptOrder(QStringLiteral("1"), QStringLiteral("#1"), OrderType::dineIn);
        const Values v = receiptValues(Inputs{}, pos);
        // The first order lends its number to the cart's receipt, but not its type, lines or
        // customer.
        QCOMPARE(v.orderNumber, QStringLiteral("#1"));
        QCOMPARE(v.customerName, QStringLiteral("Meera"));
        QCOMPARE(v.phone, QStringLiteral("9000000001"));
        QCOMPARE(v.address, QStringLiteral("4 Lake View"));
        QCOMPARE(v.note, QStringLiteral("Ring twice"));
        // 2 x 120 + 4 x 20 = 320. The discount of 20 leaves 300, 5 percent of that is 15, and 300
        // + 15 + 30 for delivery makes 345.
        QCOMPARE(v.subtotal, 320.0);
        QCOMPARE(v.tax, 15.0);
        QCOMPARE(v.total, 345.0);
        QCOMPARE(v.guests, 3);
        QCOMPARE(v.printLines.size(), 2);

        // The receipt's tax is the cart's: a dish that names no tax is not taxed at the POS's
        // combined rate.
        PosContext untaxed = pos;
        // line() sets no tax ids, so this dish names none, while the copied context still has its
        // taxRate of 5. The bill is then 240 - 20 + 30 = 250 with no tax in it.
        untaxed.cart = {line(QStringLiteral("Dal"), 2, 120)};
        const Values u = receiptValues(Inputs{}, untaxed);
        QCOMPARE(u.tax, 0.0);
        QCOMPARE(u.total, 250.0);

        // The first order's "Guest" reads as a walk-in.
        PosContext bare;
        // With an empty cart the first order also provides the lines, and the subtotal of 15 comes
        // from its single Tea.
        bare.firstOrder = receiptOrder(QStringLiteral("1"), QStringLiteral("#1"), OrderType::dineIn);
        bare.firstOrder->customerName = QStringLiteral("Guest");
        bare.firstOrder->items = {line(QStringLiteral("Tea"), 1, 15)};
        const Values first = receiptValues(Inputs{}, bare);
        QCOMPARE(first.customerName, QStringLiteral("Walk-in Guest"));
        QCOMPARE(first.cardLines.value(0).menuItem.name, QStringLiteral("Tea"));
        QCOMPARE(first.subtotal, 15.0);
    }

    void cardTexts()
    {
        RegisteredController reg;
        // The cart's discount of 10 percent agrees with the order's 21.04 on 210.40, so the label
        // "Discount (10%)" holds for both.
        reg.c.cart().setCombinedTaxRate(5);
        reg.c.cart().setDiscountType(QStringLiteral("percent"));
        reg.c.cart().setDiscountValue(10);
        RestaurantOrder o = receiptOrder(QStringLiteral("57"), QStringLiteral("#57"), OrderType::delivery);
        // One line has a web picture and the other a local file address, to show that only the
        // first reaches the card. 3 x 33.40 and 110.20 add up to the subtotal of 210.40.
        o.items = {line(QStringLiteral("Samosa"), 3, 33.40, QStringLiteral("https://cdn.example/samosa.png")),
                   line(QStringLiteral("Lassi"), 1, 110.20, QStringLiteral("file:///etc/passwd"))};
        // The optional variation has to be created before its fields can be set.
        o.items[1].selectedVariation = RestaurantMenuItemVariation();
        o.items[1].selectedVariation->variationName = QStringLiteral("Large");
        o.items[1].selectedVariation->price = 110.20;
        o.items[1].note = QStringLiteral("less sugar");
        o.subtotal = 210.40;
        o.discount = 21.04;
        // The tax is shown as stored and not worked out again: 5 percent of the discounted 189.36
        // would be 9.47, but the rows expect 10.50 split into two halves of 5.25. The total
        // follows from it: 210.40 - 21.04 + 10.50 = 199.86.
        o.tax = 10.50;
        o.total = 199.86;
        o.taxPercent = 5;
        PosReceiptPreviewModel m;
        m.setOrder(QVariant::fromValue(o));
        QCOMPARE(m.typeText(), QStringLiteral("Type: Delivery"));
        // A delivery order without a rider still has its rider row, filled with this text.
        QCOMPARE(m.riderText(), QStringLiteral("Not Assigned"));
        QVERIFY(m.showsRider());
        QCOMPARE(m.dateText(), QStringLiteral("Date: 05/03/2024"));
        QCOMPARE(m.timeText(), QStringLiteral("Time: 13:37"));

        const QVariantMap samosa = m.lines().value(0).toMap();
        QCOMPARE(samosa.value("quantity").toString(), QStringLiteral("3x"));
        // Amounts on the card are whole rupees, so 100.20 reads as ₹100; the totals keep two
        // decimals.
        QCOMPARE(samosa.value("amount").toString(), QStringLiteral("₹100"));
        QCOMPARE(samosa.value("picture").toString(), QStringLiteral("https://cdn.example/samosa.png"));
        const QVariantMap lassi = m.lines().value(1).toMap();
        QCOMPARE(lassi.value("variation").toString(), QStringLiteral("(Large)"));
        QCOMPARE(lassi.value("note").toString(), QStringLiteral("Note: less sugar"));
        // The card gets an empty address for the local file, so nothing is loaded for it.
        QCOMPARE(lassi.value("picture").toString(), QString());

        QStringList rows;
        for (const QVariant &r : m.totals())
            rows.append(r.toMap().value("label").toString() + QLatin1Char('=') + r.toMap().value("value").toString());
        QCOMPARE(rows.join(QLatin1Char('|')),
                 QStringLiteral("Sub Total=₹210.40|Discount (10%)=-₹21.04|CGST (2.5%)=₹5.25|SGST (2.5%)=₹5.25|"
                                "Total GST (5%)=₹10.50|GRAND TOTAL=₹199.86"));

        // The same model is switched to a ticket with its order still set: the lines stay, while
        // the totals and the line amounts go, since a kitchen copy carries no prices.
        m.setIsKot(true);
        QCOMPARE(m.heading(), QStringLiteral("*** KITCHEN ORDER TICKET (KOT) ***"));
        QCOMPARE(m.footer(), QStringLiteral("*** KITCHEN COPY ***"));
        QCOMPARE(m.printButtonText(), QStringLiteral("Print KOT"));
        QVERIFY(m.totals().isEmpty());
        QCOMPARE(m.lines().value(0).toMap().value("amount").toString(), QString());
    }

    // An order's receipt names the order's own tax rates, whatever taxes the POS has loaded.
    void orderTaxRates_data()
    {
        QTest::addColumn<double>("posRate");
        QTest::addColumn<QVariant>("named");  // the combined rate of the taxes the order names
        QTest::addColumn<double>("subtotal");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("tax");
        QTest::addColumn<QString>("rows");
        // Shared by the rows that come to 5 percent of 570, which is 28.50. Each half is shown at
        // half the rate and half the amount.
        const QString five = QStringLiteral("CGST (2.5%)=₹14.25|SGST (2.5%)=₹14.25|Total GST (5%)=₹28.50");
        QTest::newRow("named, no taxes loaded at the POS") << 0.0 << QVariant(5.0) << 570.0 << 0.0 << 28.5 << five;
        QTest::newRow("named, other taxes at the POS") << 18.0 << QVariant(5.0) << 570.0 << 0.0 << 28.5 << five;
        // With no rate named it is worked out from the amounts: 28.5 / 570 = 5 percent.
        QTest::newRow("none named: the rate charged") << 0.0 << QVariant() << 570.0 << 0.0 << 28.5 << five;
        // The rate is taken on the discounted sum: 28.5 / (600 - 30) = 5 percent. Dividing by the
        // full 600 would give 4.75, and the POS's 12 plays no part.
        QTest::newRow("none named, after a discount") << 12.0 << QVariant() << 600.0 << 30.0 << 28.5 << five;
        // No tax charged means a rate of zero, although the POS has 5 percent loaded.
        QTest::newRow("untaxed order") << 5.0 << QVariant() << 570.0 << 0.0 << 0.0
                                       << QStringLiteral("CGST (0.0%)=₹0.00|SGST (0.0%)=₹0.00|Total GST (0%)=₹0.00");
        QTest::newRow("eighteen") << 5.0 << QVariant(18.0) << 1000.0 << 0.0 << 180.0
                                  << QStringLiteral("CGST (9.0%)=₹90.00|SGST (9.0%)=₹90.00|Total GST (18%)=₹180.00");
    }
    void orderTaxRates()
    {
        QFETCH(double, posRate);
        QFETCH(QVariant, named);
        QFETCH(double, subtotal);
        QFETCH(double, discount);
        QFETCH(double, tax);
        QFETCH(QString, rows);
        RegisteredController reg;
        // The POS rate is set before the model is built, so it is there to be picked up wrongly if
        // the order's own rate were not used.
        reg.c.cart().setCombinedTaxRate(posRate);
        RestaurantOrder o = receiptOrder(QStringLiteral("37"), QStringLiteral("ORD-36"), OrderType::dineIn);
        o.items = {line(QStringLiteral("Thali"), 1, subtotal)};
        o.subtotal = subtotal;
        o.discount = discount;
        o.tax = tax;
        o.total = subtotal - discount + tax;
        // Left unset when the row names no rate; a zero put here would be a named rate and test
        // something else.
        if (named.isValid())
            o.taxPercent = named.toDouble();
        PosReceiptPreviewModel m;
        m.setOrder(QVariant::fromValue(o));
        QStringList shown;
        for (const QVariant &r : m.totals()) {
            const QString label = r.toMap().value("label").toString();
            // Keeps the CGST, SGST and Total GST rows and drops the subtotal, discount and grand
            // total, whose labels do not contain "GST".
            if (label.contains(QStringLiteral("GST")))
                shown.append(label + QLatin1Char('=') + r.toMap().value("value").toString());
        }
        QCOMPARE(shown.join(QLatin1Char('|')), rows);
    }

    // Only http and https addresses that have a host are passed on; the other kinds come back
    // empty.
    void pictureAddress_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("loaded");
        QTest::newRow("https") << "https://cdn.example/a.png" << "https://cdn.example/a.png";
        // Surrounding spaces are removed and the scheme is written in lower case.
        QTest::newRow("http, any case") << " HTTP://cdn.example/a.png " << "http://cdn.example/a.png";
        QTest::newRow("local file") << "file:///etc/passwd" << "";
        QTest::newRow("resource") << "qrc:/qt/qml/Quenmora/x.png" << "";
        QTest::newRow("bare path") << "/home/user/a.png" << "";
        // The scheme alone is not enough: with three slashes the host part is empty.
        QTest::newRow("no host") << "https:///a.png" << "";
        QTest::newRow("empty") << "" << "";
    }
    void pictureAddress()
    {
        QFETCH(QString, given);
        QFETCH(QString, loaded);
        // The full name is needed because this slot has the same name as the function, and inside
        // the class the plain name would find the slot.
        QCOMPARE(quenmora::receipt::pictureAddress(given), loaded);
    }

    // The print of a delivery receipt: the paper has the order's own values, with two-decimal
    // line amounts and no rider row; the preview closes with its banner.
    void printsTheOrdersReceipt()
    {
        RegisteredController reg;
        // Declared after the controller, so it is destroyed before it: the link is dropped while
        // the controller still exists.
        ConnectedPrinter printer;
        SnackbarRecorder banners;
        // The cart dish and the 6 guests are decoys; the paper must have the order's Samosa and
        // "Pax: 2".
        reg.c.cart().cartItems().replace({line(QStringLiteral("Cart dish"), 1, 99)});
        reg.c.cart().setPaxCount(6);
        RestaurantOrder o = receiptOrder(QStringLiteral("57"), QStringLiteral("#57"), OrderType::delivery);
        o.customerName = QStringLiteral("Asha");
        o.numberOfPax = 2;
        o.items = {line(QStringLiteral("Samosa"), 3, 33.40)};
        // 3 x 33.40 = 100.20. The card would round this to ₹100, but the paper is expected to have
        // the decimals.
        o.subtotal = 100.20;
        o.total = 100.20;
        PosReceiptPreviewModel m;
        m.setOrder(QVariant::fromValue(o));
        // The spy is attached before the print starts, because the signal may come while await()
        // is still running.
        QSignalSpy closed(&m, &PosReceiptPreviewModel::closeRequested);
        QVERIFY(await(m.runPrint()));
        QCOMPARE(closed.count(), 1);
        QCOMPARE(banners.lines(), QStringList{QStringLiteral("success: Receipt printed successfully!")});
        const QByteArray paper = printer.service->allBytes();
        QVERIFY(paper.contains("#57"));
        // The paper writes the type in lower case, unlike the card's "Type: Delivery".
        QVERIFY(paper.contains("Type: delivery"));
        QVERIFY(paper.contains("Pax: 2"));
        QVERIFY(paper.contains("Asha"));
        QVERIFY(paper.contains("100.20"));
        QVERIFY(!paper.contains("Rider"));
        QVERIFY(!paper.contains("Cart dish"));
    }

    void printsTheKitchenTicket()
    {
        RegisteredController reg;
        ConnectedPrinter printer;
        SnackbarRecorder banners;
        PosReceiptPreviewModel m;
        m.setIsKot(true);
        m.setKotNumber(QStringLiteral("KOT #12"));
        // Lines given by the opener are enough for a ticket: there is no order here and the cart
        // is empty.
        m.setItems(QVariantList{QVariant::fromValue(line(QStringLiteral("Masala Dosa"), 2, 90))});
        QVERIFY(await(m.runPrint()));
        QCOMPARE(banners.last(), QStringLiteral("success: KOT sent to kitchen printer!"));
        QVERIFY(printer.service->allBytes().contains("KOT #12"));
        QVERIFY(printer.service->allBytes().contains("Masala Dosa"));
    }

    // A cancelled printer picker: the preview stays open and says nothing.
    void cancelledPickerKeepsThePreview()
    {
        RegisteredController reg;
        // No connection is opened, so runPrint() has to go through the printer picker.
        ConnectedPrinter printer(false);
        SnackbarRecorder banners;
        // The queued connection lets the request signal return before the picker is cancelled; the
        // cancel then runs from the event loop while await() waits for the print.
        QObject::connect(thermalPrinterProvider(), &ThermalPrinter::pickerRequested, thermalPrinterProvider(),
                         [] { thermalPrinterProvider()->cancelPicker(); }, Qt::QueuedConnection);
        PosReceiptPreviewModel m;
        QSignalSpy closed(&m, &PosReceiptPreviewModel::closeRequested);
        // A cancelled pick ends the print with false rather than leaving it waiting.
        QVERIFY(!await(m.runPrint()));
        QCOMPARE(closed.count(), 0);
        QVERIFY(banners.lines().isEmpty());
        // The provider is shared by the whole run, so the connection would outlive this test and
        // cancel pickers opened in later ones.
        QObject::disconnect(thermalPrinterProvider(), &ThermalPrinter::pickerRequested, nullptr, nullptr);
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included at the end for
// the slots to be found.
QUENMORA_GUI_TEST(TestPosReceipt)
#include "tst_pos_receipt.moc"
