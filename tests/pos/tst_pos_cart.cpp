// The cart sidebar: order-number label, type chip, guests, rider, lines, bill rows, the fee
// input and the order buttons; the customer dialog's search, save and reset.
#include "TestMain.h"
#include "PosFixtures.h"

#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/RestaurantDeliveryExecutive.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/views/pos/PosCartModel.h"
#include "restaurant/views/pos/PosCustomerModel.h"

#include <QtTest/QSignalSpy>

using namespace quenmora::test;

namespace {

// The formatted number is assigned only when one is given, so an empty argument leaves that field
// at its default and the plain number stands alone.
PosTable posTableWithOrder(qint64 id, const QString &code, const QString &number, const QString &formatted)
{
    PosTable t;
    t.id = id;
    t.tableCode = code;
    PosActiveOrder o;
    o.orderNumber = number;
    if (!formatted.isEmpty())
        o.formattedOrderNumber = formatted;
    t.activeOrder = o;
    return t;
}

// Flattens label/value rows into one string such as "Arjun (KA-01)=7|Bina=8", so a single compare
// checks the number of rows, their order and both texts. A key missing from a row reads as empty
// text.
QString rows(const QVariantList &list)
{
    QStringList out;
    for (const QVariant &v : list)
        out.append(v.toMap().value("label").toString() + QLatin1Char('=') + v.toMap().value("value").toString());
    return out.join(QLatin1Char('|'));
}

}  // namespace

// Qt Test runs the private slots one by one, and a slot ending in _data feeds its rows to the slot
// of the same name. The tests that need a cart build their own controller, so no cart state is
// meant to pass from one to the next.
class TestPosCart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void orderNumberOf_data()
    {
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<QString>("shown");
        // The rows pin what is stripped: a leading sign, the blanks and the word "order" in either
        // case. "ORD-0042" stays whole because it does not hold the full word, while "ORDER-12"
        // loses five letters and keeps its hyphen. When nothing is left, the number falls back to
        // "1".
        QTest::newRow("plain") << "15" << "15";
        QTest::newRow("sign, blanks, word") << "#  order 7" << "7";
        QTest::newRow("ORD kept") << "ORD-0042" << "ORD-0042";
        QTest::newRow("ORDER word") << "ORDER-12" << "-12";
        QTest::newRow("bare word") << "order" << "1";
        QTest::newRow("bare sign") << "#" << "1";
    }
    void orderNumberOf()
    {
        QFETCH(QString, candidate);
        QFETCH(QString, shown);
        QCOMPARE(PosCartModel::orderNumberOf(candidate), shown);
    }

    void orderNumberLabel()
    {
        // With the first argument false, only a dine-in table with a running order gives a number,
        // here 57. The same table under takeaway, or a next number of "9" without a table, still
        // reads "New Order".
        RestaurantTable t4 = table(QStringLiteral("4"), QStringLiteral("T4"));
        t4.activeOrderNumber = 57;
        const QList<PosTable> none;
        QCOMPARE(PosCartModel::orderNumberText(false, OrderType::dineIn, &t4, none, QString(), 0), QStringLiteral("Order #57"));
        QCOMPARE(PosCartModel::orderNumberText(false, OrderType::takeaway, &t4, none, QString(), 0), QStringLiteral("New Order"));
        QCOMPARE(PosCartModel::orderNumberText(false, OrderType::dineIn, nullptr, none, QStringLiteral("9"), 0),
                 QStringLiteral("New Order"));
        // With the first argument true and no other number at hand, the label is one more than the
        // last argument: 5 gives "#6" and 0 gives "#1".
        QCOMPARE(PosCartModel::orderNumberText(true, OrderType::takeaway, nullptr, none, QString(), 5), QStringLiteral("Order #6"));
        QCOMPARE(PosCartModel::orderNumberText(true, OrderType::takeaway, nullptr, none, QString(), 0), QStringLiteral("Order #1"));
        // The two table records share only the code T4, so the code is what joins them. The
        // formatted number "A-9" then wins over both the plain "12" and the table's own 57, and is
        // shown without a "#".
        const QList<PosTable> pos{posTableWithOrder(9, QStringLiteral("T4"), QStringLiteral("12"), QStringLiteral("A-9"))};
        QCOMPARE(PosCartModel::orderNumberText(false, OrderType::dineIn, &t4, pos, QString(), 0), QStringLiteral("Order A-9"));
    }

    // An order being extended and a resumed draft are shown by their own number, not by the
    // number the next new order gets.
    void ownOrderNumberInTheHeader()
    {
        RegisteredController reg;
        RestaurantController &c = reg.c;
        // The model is handed no controller, so one has to be set up before it. Declared in this
        // order, the model is also destroyed first.
        PosCartModel m;
        c.catalogue().setPosOrderNumber(QStringLiteral("37"));
        c.cart().setOrderType(OrderType::takeaway);
        // One line in the cart is enough to turn the header from "New Order" into the number the
        // next order gets, 37.
        c.cart().cartItems().append(RestaurantCartItem(dish(QStringLiteral("1"), QStringLiteral("Tea"), 20), 1));
        QCOMPARE(m.orderNumberText(), QStringLiteral("Order #37"));
        // The draft is looked up by its id, 35, among the draft orders, so the list must hold it
        // before the cart points at it. Its number "ORD-35" is shown as it stands, without the "#"
        // that a bare number gets.
        c.orders().draftOrders().replace({order(QStringLiteral("35"), QStringLiteral("ORD-35"), {.status = OrderStatus::draft})});
        c.cart().setDraftOrderId(35);
        QCOMPARE(m.orderNumberText(), QStringLiteral("Order ORD-35"));
        // The draft id is cleared first, so that the next check can pass only through the order
        // being edited.
        c.cart().setDraftOrderId(std::nullopt);
        c.cart().setEditingOrder(order(QStringLiteral("31"), QStringLiteral("ORD-31")));
        QCOMPARE(m.orderNumberText(), QStringLiteral("Order ORD-31"));
    }

    void headerAndGuests()
    {
        RegisteredController reg;
        RestaurantController &c = reg.c;
        PosCartModel m;
        // An untouched cart has neither table nor items, and the chip, the label and the tooltip
        // each have their own text for that state.
        QCOMPARE(m.orderTypeChip(), QStringLiteral("No Table"));
        QCOMPARE(m.orderNumberText(), QStringLiteral("New Order"));
        QCOMPARE(m.orderNumberTooltip(), QStringLiteral("New Order (Add items to begin)"));
        RestaurantTable t5 = table(QStringLiteral("5"), QStringLiteral("5"));
        c.cart().setTable(&t5);
        QCOMPARE(m.orderTypeChip(), QStringLiteral("T-5"));
        // The chip goes by the order type: it reads "Pickup" even though a table was chosen just
        // before.
        c.cart().setOrderType(OrderType::takeaway);
        QCOMPARE(m.orderTypeChip(), QStringLiteral("Pickup"));

        // One guest is the floor, so a decrease from 1 changes nothing. There is no ceiling at
        // 100: the next increase gives 101.
        c.cart().setPaxCount(1);
        m.decreasePax();
        QCOMPARE(c.cart().paxCount(), 1);
        c.cart().setPaxCount(100);
        m.increasePax();
        QCOMPARE(c.cart().paxCount(), 101);

        // A customer may have no name or phone. The letter then falls back to "C" and the phone to
        // empty text.
        RestaurantCustomer nameless;
        c.cart().setCustomer(nameless);
        QCOMPARE(m.customerLetter(), QStringLiteral("C"));
        QCOMPARE(m.customerPhone(), QString());
    }

    void riderChoice()
    {
        RegisteredController reg;
        RestaurantController &c = reg.c;
        RestaurantDeliveryExecutive a, b;
        a.id = QStringLiteral("7");
        a.name = QStringLiteral("Arjun");
        a.vehicleNumber = QStringLiteral("KA-01");
        b.id = QStringLiteral("8");
        b.name = QStringLiteral("Bina");
        // The riders are put in place before the model is built, and the entries are read from
        // that list in its order.
        c.people().deliveryExecutives().replace({a, b});
        PosCartModel m;
        // Entry 0 is the placeholder with an empty value, so rider n of the list sits at entry n +
        // 1. The vehicle number is added in brackets only for the rider who has one.
        QCOMPARE(rows(m.riderEntries()), QStringLiteral("Select Delivery Executive=|Arjun (KA-01)=7|Bina=8"));
        // Entry 2 is therefore the second rider, id 8. The model's index must lead back to the
        // same entry, or the box would show another rider than the cart holds.
        m.chooseRider(2);
        QCOMPARE(c.cart().selectedDeliveryExecutive()->id, QStringLiteral("8"));
        QCOMPARE(m.riderIndex(), 2);
        // Choosing the placeholder takes the rider off the cart again.
        m.chooseRider(0);
        QVERIFY(!c.cart().selectedDeliveryExecutive());
    }

    // The fee box reads what is typed as every typed amount is read; anything else charges no fee.
    void typedFee_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("fee");
        QTest::newRow("whole") << "150" << 150.0;
        QTest::newRow("paise, blanks around") << " 150.5 " << 150.5;
        QTest::newRow("letters") << "abc" << 0.0;
        // A general number parser would read "1e3" as 1000 and "4e1" as 40. Both must give 0, so a
        // stray letter cannot turn into a large fee.
        QTest::newRow("exponent") << "1e3" << 0.0;
        QTest::newRow("small exponent") << "4e1" << 0.0;
        // The comma is not skipped and does not cut the text short: the fee is neither 1500 nor 1,
        // but 0.
        QTest::newRow("grouping") << "1,500" << 0.0;
        QTest::newRow("other digits") << "१००" << 0.0;
    }
    void typedFee()
    {
        QFETCH(QString, typed);
        RegisteredController reg;
        reg.c.cart().setOrderType(OrderType::delivery);
        PosCartModel m;
        m.setFeeText(typed);
        // QTEST compares the cart's fee with the "fee" column of the current data row.
        QTEST(reg.c.cart().deliveryFee(), "fee");
    }

    void billRowsAndFee()
    {
        RegisteredController reg;
        RestaurantController &c = reg.c;
        // Knowing the two taxes is not enough to charge them: until a dish in the cart names them
        // by id, a single tax-free row stands in their place.
        c.catalogue().posTaxes().replace(
            {posTax(1, QStringLiteral("CGST"), 2.5), posTax(2, QStringLiteral("SGST"), 2.5)});
        PosCartModel m;
        QCOMPARE(rows(m.taxRows()), QStringLiteral("Tax (GST)=₹0.00 (Tax Free)"));
        QCOMPARE(m.taxSummaryText(), QStringLiteral("Tax Free"));
        // The dish carries tax ids 1 and 2. Each takes 2.5% of 200, which is 5.00, so the summary
        // shows 10.00 and the total is 210.00.
        c.cart().addToCart(posDish("1", "Thali", 200, FoodType::veg, {.taxIds = QList<qint64>{1, 2}}));
        QCOMPARE(m.itemsText(), QStringLiteral("1"));
        QCOMPARE(m.subtotalText(), QStringLiteral("₹200.00"));
        QCOMPARE(rows(m.taxRows()), QStringLiteral("CGST (2.5%)=₹5.00|SGST (2.5%)=₹5.00"));
        QCOMPARE(m.taxSummaryText(), QStringLiteral("incl. Tax ₹10.00"));
        QCOMPARE(m.totalText(), QStringLiteral("₹210.00"));

        c.cart().setOrderType(OrderType::delivery);
        // Delivery starts without a fee, which counts as free delivery and leaves the total at
        // 210.
        QVERIFY(m.isFreeDelivery());
        // The fee is added after tax: 210 + 40 = 250, with no tax on the 40.
        m.setFeeText(QStringLiteral("40"));
        QCOMPARE(m.totalText(), QStringLiteral("₹250.00"));
        QVERIFY(!m.isFreeDelivery());
        // Unreadable text does not keep the last good fee of 40. It sets the fee to 0, and the
        // total drops back to 210.
        m.setFeeText(QStringLiteral("abc"));
        QCOMPARE(c.cart().deliveryFee(), 0.0);
        QCOMPARE(m.totalText(), QStringLiteral("₹210.00"));
        m.setFeeText(QString());
        QVERIFY(m.isFreeDelivery());
        // The rate is written with one decimal even when it is whole, so 5 becomes "5.0%".
        QCOMPARE(PosCartModel::taxLabel(QStringLiteral("GST"), 5), QStringLiteral("GST (5.0%)"));

        // The fee box starts from the cart's fee rounded to whole rupees, so 40.6 shows as "41". A
        // second model is built after the fee is set because this is the text a newly opened box
        // begins with.
        c.cart().setDeliveryFee(40.6);
        PosCartModel later;
        QCOMPARE(later.initialFeeText(), QStringLiteral("41"));
    }

    // An added, changed or removed line adds, re-reads or takes away its own card only.
    void lineCardsFollowTheirLines()
    {
        RegisteredController reg;
        RestaurantController &c = reg.c;
        // The first dish goes in before the model and the spies exist, so the counts below cover
        // later changes only.
        c.cart().addToCart(posDish("1", "Dal", 180));
        PosCartModel m;
        const PosCartLinesModel &l = *m.lines();
        QSignalSpy resets(&l, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&l, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&l, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&l, &QAbstractItemModel::dataChanged);
        QSignalSpy counts(&l, &PosCartLinesModel::countChanged);
        c.cart().addToCart(posDish("2", "Naan", 40));
        QCOMPARE(inserted.count(), 1);
        // The second argument of rowsInserted is the first new row: Naan lands at row 1, behind
        // Dal.
        QCOMPARE(inserted.first().at(1).toInt(), 1);
        QCOMPARE(l.rowCount(), 2);
        QCOMPARE(counts.count(), 1);
        // Adding the same dish again raises the quantity of its line to 2. That must arrive as a
        // data change on row 1, not as a second inserted row.
        c.cart().addToCart(posDish("2", "Naan", 40));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
        QCOMPARE(l.data(l.index(1), PosCartLinesModel::QuantityRole).toInt(), 2);
        // Removing Dal moves Naan up to row 0, and the model has to answer for the new position at
        // once.
        c.cart().removeCartItemAt(0);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(l.rowCount(), 1);
        QCOMPARE(l.data(l.index(0), PosCartLinesModel::NameRole).toString(), QStringLiteral("Naan"));
        // Checked before clearCart, so the promise of no reset covers single-line changes and not
        // the emptying of the whole cart.
        QCOMPARE(resets.count(), 0);
        c.cart().clearCart();
        QCOMPARE(l.rowCount(), 0);
        // The three count changes are Naan added, Dal removed and the cart cleared. The rise in
        // Naan's quantity is not one, as the number of lines stayed the same.
        QCOMPARE(counts.count(), 3);
    }

    // A line is priced at the order type the cart has now: its texts follow a change of type.
    void lineTextsFollowTheOrderType()
    {
        RegisteredController reg;
        RestaurantController &c = reg.c;
        RestaurantOrderTypePrices prices;
        prices.append({QStringLiteral("Dine In"), 150.0});
        prices.append({QStringLiteral("Pickup"), 120.0});
        // The same dish added twice makes one line of quantity 2. Its total is then 2 x 150 = 300
        // for dine-in and 2 x 120 = 240 for pickup.
        c.cart().addToCart(posDish("1", "Tikka", 150, FoodType::veg, {.orderTypePrices = prices}));
        c.cart().addToCart(posDish("1", "Tikka", 150, FoodType::veg, {.orderTypePrices = prices}));
        PosCartModel m;
        const PosCartLinesModel &l = *m.lines();
        const auto at = [&](int r) { return l.data(l.index(0), r).toString(); };
        // The type is set before the spy is made, so that only the switch to takeaway is counted.
        c.cart().setOrderType(OrderType::dineIn);
        QCOMPARE(at(PosCartLinesModel::LineTotalTextRole), QStringLiteral("₹300"));
        // The cards are told, so that they paint the new prices.
        QSignalSpy changed(&l, &QAbstractItemModel::dataChanged);
        c.cart().setOrderType(OrderType::takeaway);
        QCOMPARE(at(PosCartLinesModel::LineTotalTextRole), QStringLiteral("₹240"));
        QCOMPARE(at(PosCartLinesModel::EachTextRole), QStringLiteral("₹120 each"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 0);
        // The third argument of dataChanged lists the roles that changed. Both price texts must be
        // named there, because a view may refresh only the roles it is told about.
        const QList<int> roles = changed.first().at(2).value<QList<int>>();
        QVERIFY(roles.contains(PosCartLinesModel::LineTotalTextRole) && roles.contains(PosCartLinesModel::EachTextRole));
    }

    void lineCards()
    {
        RegisteredController reg;
        RestaurantController &c = reg.c;
        const auto full = variation("f", "Full", 120.5);
        // The chosen portion's price, 120.5, replaces the dish's 99. The variation is passed by
        // address and is a local that outlives the call.
        c.cart().addCartItemWithCustomization(posDish("1", "Biryani", 99, FoodType::nonVeg), {}, 2, &full);
        c.cart().updateCartItemNoteAt(0, QStringLiteral("spicy"));
        PosCartModel m;
        const PosCartLinesModel &l = *m.lines();
        const auto at = [&](int r) { return l.data(l.index(0), r); };
        // Rounding comes last: 2 x 120.5 gives exactly 241, while the single price is shown as
        // 121. Multiplying the rounded price would give 242.
        QCOMPARE(at(PosCartLinesModel::LineTotalTextRole).toString(), QStringLiteral("₹241"));
        QCOMPARE(at(PosCartLinesModel::EachTextRole).toString(), QStringLiteral("₹121 each"));
        QCOMPARE(at(PosCartLinesModel::PortionTextRole).toString(), QStringLiteral("Portion: Full"));
        QCOMPARE(at(PosCartLinesModel::NoteRole).toString(), QStringLiteral("spicy"));
        // A QColor built from a plain RGB number is opaque, so the model's colour must be opaque
        // too for the two to match.
        QCOMPARE(at(PosCartLinesModel::MarkColorRole).value<QColor>(), QColor(0xE11D48));
        // Decreasing goes from 2 to 1 and keeps the line. After the increase back to 2, removeLine
        // takes the whole line away, whatever its quantity.
        m.decreaseLine(0);
        QCOMPARE(c.cart().cartItems().at(0).quantity, 1);
        m.increaseLine(0);
        m.removeLine(0);
        QCOMPARE(l.rowCount(), 0);
    }

    void kotWithAnEmptyCartLeavesTheMessageToTheSubmission()
    {
        SnackbarRecorder banners;
        RegisteredController reg;
        PosCartModel m;
        await(m.runKot());
        // The sending flag must be down again after a refusal, not only after an order that went
        // through.
        QVERIFY(!m.isSendingKot());
        QCOMPARE(banners.last(), QStringLiteral("error: ") + PosCartModel::emptyCartForOrder);

        // The first message is wiped, so the second check cannot pass on what the first button
        // left behind.
        banners.clear();
        QSignalSpy preview(&m, &PosCartModel::receiptPreviewRequested);
        await(m.runKotPrint());
        QCOMPARE(preview.count(), 0);
        QCOMPARE(banners.last(), QStringLiteral("error: ") + PosCartModel::emptyCartForOrder);
    }

    // A refused ticket opens no preview; a placed one opens it with the server's order.
    void kotAndPrintOpensThePreviewOnlyForAPlacedOrder()
    {
        SnackbarRecorder banners;
        ScriptedBackend server;
        // Requests without a script of their own get a plain success. The two answers for placing
        // an order are used in turn: first the refusal, then the order with id 91.
        server->otherwise().reply(200, Json{{"status", true}});
        server->on("POST", QStringLiteral("/api/v1/pos/orders"))
            .reply(422, Json{{"status", false}, {"message", "Kitchen closed"}})
            .reply(200, Json{{"status", true}, {"order", Json{{"id", 91}, {"order_number", "ORD-0091"}}}});
        auto &c = *DependencyContainer::put(new RestaurantController(nullptr));
        c.cart().setOrderType(OrderType::takeaway);
        c.cart().addToCart(posDish("1", "Dal", 180));
        PosCartModel m;
        QSignalSpy preview(&m, &PosCartModel::receiptPreviewRequested);
        await(m.runKotPrint());
        QCOMPARE(preview.count(), 0);
        QVERIFY(!m.isSendingKotPrint());
        // The refused order leaves its line in the cart, so the same tap can simply be repeated.
        QCOMPARE(c.cart().cartItems().size(), 1);
        await(m.runKotPrint());
        QCOMPARE(preview.count(), 1);
        // The preview gets the order number from the server's answer and, as its second argument,
        // the list with the one line sold. The cart itself is empty by then.
        QCOMPARE(preview.at(0).at(0).value<RestaurantOrder>().orderNumber, QStringLiteral("ORD-0091"));
        QCOMPARE(preview.at(0).at(1).toList().size(), 1);
        // The second tap of a double tap lands on the emptied cart: no preview, no message.
        banners.clear();
        await(m.runKotPrint());
        QCOMPARE(preview.count(), 1);
        QVERIFY(banners.lines().isEmpty());
    }

    void billForATableOrderKnownByNumber()
    {
        SnackbarRecorder banners;
        ScriptedBackend server;
        // Each "Bill" reads the table's open orders, then looks the table's order up by number.
        server->on("GET", QStringLiteral("/api/v1/pos/orders"))
            .reply(200, Json{{"status", true}, {"orders", Json::array()}})
            .reply(200, Json{{"status", true}, {"orders", Json::array()}})
            .reply(200, Json{{"status", true},
                             {"orders", Json::array({Json{{"id", 77}, {"order_number", "57"}, {"status", "kot"}}})}});
        auto &c = *DependencyContainer::put(new RestaurantController(nullptr));
        RestaurantTable t = table(QStringLiteral("4"), QStringLiteral("T4"));
        // The table knows its running order by number and total but has no order id, which is what
        // makes the lookup by number necessary.
        t.activeOrderNumber = 57;
        t.activeOrderTotal = 420;
        c.cart().setTable(&t);
        PosCartModel m;
        QSignalSpy payment(&m, &PosCartModel::paymentRequested);
        // This call uses up the two empty lists, one for the table's open orders and one for the
        // lookup. The next call starts at the third answer.
        await(m.runBill());  // not found on the server: says why, opens nothing
        QCOMPARE(payment.count(), 0);
        QVERIFY(banners.last().startsWith(QStringLiteral("error: The running order of table T4")));
        await(m.runBill());
        QCOMPARE(payment.count(), 1);
        // The order in the third answer names no table, so it is tied to T4 by its number, 57, and
        // its id 77 is what gets paid.
        QCOMPARE(payment.at(0).at(0).toLongLong(), 77);
        // That order carries no total either, so the amount is the 420 held by the table.
        QCOMPARE(payment.at(0).at(1).toDouble(), 420.0);

        // Away from dine-in the table's order no longer counts: the bill is for the cart, and an
        // empty cart is refused.
        c.cart().setOrderType(OrderType::takeaway);
        await(m.runBill());
        QCOMPARE(banners.last(), QStringLiteral("error: ") + PosCartModel::emptyCartForBill);
        c.cart().addToCart(posDish("1", "Dal", 180));
        await(m.runBill());
        QCOMPARE(payment.count(), 2);
        // A cart not yet sent to the kitchen has no order id. The argument may arrive as a null or
        // an invalid QVariant, and both mean that there is none.
        QVERIFY(payment.at(1).at(0).isNull() || !payment.at(1).at(0).isValid());
    }

    // "Bill" for a table settles the open order the server holds there, with its own total (a
    // merge may have changed it); a table holding several is never billed for one of them: its
    // orders are listed to settle each.
    void billForATableFollowsTheServersOrders_data()
    {
        QTest::addColumn<int>("orders");
        QTest::newRow("one order") << 1;
        QTest::newRow("two orders") << 2;
    }
    void billForATableFollowsTheServersOrders()
    {
        QFETCH(int, orders);
        SnackbarRecorder banners;
        ScriptedBackend server;
        // The order of table T14 is in both lists to show that orders of other tables are left
        // out. Without that, the single-order case would count two.
        Json list = Json::array({Json{{"id", 77}, {"formatted_order_number", "ORD-57"}, {"status", "kot"},
                                      {"order_type", "dine_in"}, {"table", {{"id", 4}, {"table_code", "T4"}}},
                                      {"total", 1407}},
                                 Json{{"id", 80}, {"formatted_order_number", "ORD-60"}, {"status", "kot"},
                                      {"order_type", "dine_in"}, {"table", {{"id", 9}, {"table_code", "T14"}}},
                                      {"total", 99}}});
        // This order gives its table as a flat code, while the others use a nested table object.
        // Both forms must be matched to T4 for the count to reach 2.
        if (orders == 2)
            list.push_back(Json{{"id", 78}, {"formatted_order_number", "ORD-58"}, {"status", "kot"},
                                {"order_type", "dine_in"}, {"table_code", "T4"}, {"total", 735}});
        server->on("GET", QStringLiteral("/api/v1/pos/orders")).reply(200, Json{{"status", true}, {"orders", list}});
        auto &c = *DependencyContainer::put(new RestaurantController(nullptr));
        RestaurantTable t = table(QStringLiteral("4"), QStringLiteral("T4"));
        // Order 78 is absent from the server's list in the first case, so the remembered id must
        // give way to 77. In the second case it is in the list, and still must not be picked over
        // the other one.
        t.activeOrderId = QStringLiteral("78");
        t.activeOrderTotal = 672;  // the running bill as known before the merge
        c.cart().setTable(&t);
        PosCartModel m;
        QSignalSpy payment(&m, &PosCartModel::paymentRequested);
        QSignalSpy listed(&m, &PosCartModel::tableOrdersRequested);
        await(m.runBill());
        if (orders == 1) {
            QCOMPARE(payment.count(), 1);
            QCOMPARE(payment.at(0).at(0).toLongLong(), 77);
            // The server's 1407 replaces the remembered 672, so the guest pays for what the merged
            // order now holds.
            QCOMPARE(payment.at(0).at(1).toDouble(), 1407.0);
            QCOMPARE(payment.at(0).at(2).value<RestaurantOrder>().orderNumber, QStringLiteral("ORD-57"));
            QCOMPARE(listed.count(), 0);
        } else {
            QCOMPARE(payment.count(), 0);
            QCOMPARE(listed.count(), 1);
            QCOMPARE(listed.at(0).at(0).toString(), QStringLiteral("T4"));
            QCOMPARE(banners.last(), QStringLiteral("warning: Table T4 has 2 running orders: settle each of them here."));
        }
    }
};

// The searches here are run by hand: each test stops the timer and awaits runSearch itself, so no
// test waits for the pause and no timeout sends a request that would upset the counts.
class TestPosCustomer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void codesAndBody()
    {
        // Repeated codes are dropped and the first place is kept. An empty list still offers
        // "+91", so the box has something to choose.
        QCOMPARE(PosCustomerModel::offeredCodes({"+91", "+1", "+91"}), (QStringList{"+91", "+1"}));
        QCOMPARE(PosCustomerModel::offeredCodes({}), QStringList{"+91"});
        // Name, phone and address are trimmed, and an empty email is sent as an empty text rather
        // than left out. The whole text is compared, so the order of the keys matters as well.
        QCOMPARE(QString::fromStdString(PeopleDomain::posCustomerBody(" Asha ", " 98765 ", "+91", "", " MG Road ").dump()),
                 QStringLiteral(R"({"name":"Asha","phone":"98765","phone_code":"+91","email":"","address":"MG Road"})"));
    }

    // A burst of keys makes one search after the pause, with the text as typed; blanks make none.
    void debouncedSearch()
    {
        ScriptedBackend server;
        server->on("GET", QStringLiteral("/api/v1/pos/customers"))
            .reply(200, Json{{"status", true}, {"customers", Json::array({Json{{"id", 4}, {"name", "Asha"}, {"phone", "98765"}}})}});
        DependencyContainer::put(new RestaurantController(nullptr));
        PosCustomerModel m;
        m.setSearchText(QStringLiteral("a"));
        m.setSearchText(QStringLiteral("ab"));
        m.setSearchText(QStringLiteral(" abc"));
        QVERIFY(m.searchTimer()->isActive());
        QCOMPARE(m.searchTimer()->interval(), 500);
        QVERIFY(m.searchTimer()->isSingleShot());
        // Three changes of text within the pause have sent nothing yet: each key only restarts the
        // single-shot timer.
        QCOMPARE(server->count("GET", QStringLiteral("/api/v1/pos/customers")), 0);
        m.searchTimer()->stop();
        await(m.runSearch());
        QCOMPARE(server->count("GET", QStringLiteral("/api/v1/pos/customers")), 1);
        QCOMPARE(server->lastRequest().queryValue(QStringLiteral("search")), std::optional<QString>(QStringLiteral(" abc")));
        QCOMPARE(m.results().size(), 1);
        // This customer came without a dialling code, so the line is the bare number with no sign
        // or blank before it.
        QCOMPARE(m.results().at(0).toMap().value("phoneLine").toString(), QStringLiteral("98765"));
        // The dialling code as the server sends it ("91") is shown with its "+".
        QCOMPARE(PosCustomerModel::phoneLine(PosCustomer::fromJson(
                     Json{{"id", 5}, {"name", "Ravi"}, {"phone", "9845023456"}, {"phone_code", "91"}})),
                 QStringLiteral("+91 9845023456"));

        // A text of blanks also empties the earlier results. The request count stays at 1, so they
        // are cleared without asking the server.
        m.setSearchText(QStringLiteral("   "));
        m.searchTimer()->stop();
        await(m.runSearch());
        QCOMPARE(server->count("GET", QStringLiteral("/api/v1/pos/customers")), 1);
        QVERIFY(m.results().isEmpty());
    }

    void olderSearchAnswerIsDropped()
    {
        ScriptedBackend server;
        // The first answer is held back, so the reply to the older text comes in after the reply
        // to the newer one.
        server->on("GET", QStringLiteral("/api/v1/pos/customers"))
            .reply(200, Json{{"status", true}, {"customers", Json::array({Json{{"id", 1}, {"name", "Old"}}})}})
            .delay(300)
            .reply(200, Json{{"status", true}, {"customers", Json::array({Json{{"id", 2}, {"name", "New"}}})}});
        DependencyContainer::put(new RestaurantController(nullptr));
        PosCustomerModel m;
        m.setSearchText(QStringLiteral("ol"));
        m.searchTimer()->stop();
        // A QCoro task runs at once up to its first wait, so the search for "ol" is on its way
        // before the text changes to "ne".
        QCoro::Task<> first = m.runSearch();
        m.setSearchText(QStringLiteral("ne"));
        m.searchTimer()->stop();
        await(m.runSearch());
        // The older search is awaited to its end, so its late answer has really arrived when the
        // results are checked. A task can only be moved, not copied, hence std::move.
        await(std::move(first));
        QCOMPARE(m.results().size(), 1);
        QCOMPARE(m.results().at(0).toMap().value("name").toString(), QStringLiteral("New"));
    }

    void saveSetsTheCustomer()
    {
        SnackbarRecorder banners;
        ScriptedBackend server;
        server->on("POST", QStringLiteral("/api/v1/pos/customers"))
            .reply(200, Json{{"status", true}, {"customer", Json{{"id", 42}, {"name", "Asha"}, {"address", "ignored"}}}});
        auto &c = *DependencyContainer::put(new RestaurantController(nullptr));
        PosCustomerModel m;
        QSignalSpy close(&m, &PosCustomerModel::closeRequested);
        // A name of blanks counts as no name and is refused before any request is made.
        await(m.runSave(QStringLiteral("  "), QString(), QString(), QString()));
        QCOMPARE(banners.last(), QStringLiteral("error: Please enter customer name"));
        QCOMPARE(server->count("POST", QStringLiteral("/api/v1/pos/customers")), 0);

        await(m.runSave(QStringLiteral(" Asha "), QStringLiteral("98765"), QString(), QStringLiteral(" Flat 2 ")));
        // The id comes from the server's answer. The phone, missing there, is kept from the form,
        // and the typed address, trimmed, wins over the one the server sent back.
        QCOMPARE(c.cart().selectedCustomer()->id, QStringLiteral("42"));
        QCOMPARE(c.cart().selectedCustomer()->phone, QStringLiteral("98765"));
        QCOMPARE(c.cart().selectedCustomer()->address, QStringLiteral("Flat 2"));
        QCOMPARE(c.cart().customerName(), QStringLiteral("Asha"));
        QCOMPARE(close.count(), 1);
        QCOMPARE(banners.last(), QStringLiteral("success: Customer set: Asha"));

        // The attached customer, unchanged: closes without creating it again.
        PosCustomerModel again;
        QCOMPARE(again.initialName(), QStringLiteral("Asha"));
        await(again.runSave(again.initialName(), again.initialPhone(), again.initialEmail(), again.initialAddress()));
        QCOMPARE(server->count("POST", QStringLiteral("/api/v1/pos/customers")), 1);

        again.resetToWalkIn();
        QVERIFY(!c.cart().selectedCustomer());
        QCOMPARE(c.cart().customerName(), QStringLiteral("Walk-in Guest"));
        QCOMPARE(banners.last(), QStringLiteral("info: Customer details reset to Walk-in Guest"));
    }

    void refusedSave()
    {
        SnackbarRecorder banners;
        ScriptedBackend server;
        // The first answer reports success but holds no customer, so its own message is shown. The
        // second has a number where the name should be and cannot be read as a customer, so the
        // general message is shown instead.
        server->on("POST", QStringLiteral("/api/v1/pos/customers"))
            .reply(200, Json{{"status", true}, {"message", "No customer made"}})
            .reply(200, Json{{"status", true}, {"customer", Json{{"id", 5}, {"name", 12}}}});
        auto &c = *DependencyContainer::put(new RestaurantController(nullptr));
        PosCustomerModel m;
        await(m.runSave(QStringLiteral("Ravi"), QString(), QString(), QString()));
        QCOMPARE(banners.last(), QStringLiteral("error: No customer made"));
        await(m.runSave(QStringLiteral("Ravi"), QString(), QString(), QString()));
        QCOMPARE(banners.last(), QStringLiteral("error: Failed to save customer"));
        // Neither failure may attach a half-read customer, and the saving flag must be down again
        // so that another try is possible.
        QVERIFY(!c.cart().selectedCustomer());
        QVERIFY(!m.isSaving());
    }
};

// Both classes use Q_OBJECT inside a .cpp file, so the moc output has to be included at the end.
// Without it their meta-objects would be missing, and Qt Test finds the slots to run through
// those.
QUENMORA_TEST(TestPosCart)
QUENMORA_TEST(TestPosCustomer)
#include "tst_pos_cart.moc"
