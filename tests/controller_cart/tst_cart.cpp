// The cart: bill figures by order type, discount and taxes; line identity; the guards while an
// ongoing order is extended; order type, customer and table edits; table merge; the menu filters.
#include "TestMain.h"
#include "CartFixtures.h"

#include "restaurant/controllers/QmlJson.h"

#include <QtTest/QSignalSpy>

#include <functional>

using namespace quenmora::test;
using quenmora::DependencyContainer;
using quenmora::wire::Json;

namespace {

// The dishes of the bill tables, by letter.
RestaurantMenuItem billDish(QChar letter)
{
    // A letter without a case of its own, 'E' among them, gives Egg Curry, so a mistyped pattern
    // still fills a line. Dish C names a tax that useBillTaxes() puts in neither list, D names one
    // tax twice, and N names none.
    switch (letter.unicode()) {
    case 'A':
        return dish(QStringLiteral("1"), QStringLiteral("Aloo"), 200, {.taxIds = QList<qint64>{1, 2}});
    case 'B':
        return dish(QStringLiteral("2"), QStringLiteral("Biryani"), 100,
                    {.orderTypePrices = RestaurantOrderTypePrices{{QStringLiteral("Dine In"), 120},
                                                                  {QStringLiteral("Pickup"), 90},
                                                                  {QStringLiteral("Delivery"), 150}},
                     .taxIds = QList<qint64>{3}});
    case 'C':
        return dish(QStringLiteral("3"), QStringLiteral("Chaat"), 500, {.taxIds = QList<qint64>{5}});
    case 'D':
        return dish(QStringLiteral("4"), QStringLiteral("Dosa"), 250, {.taxIds = QList<qint64>{1, 1}});
    case 'N':
        return dish(QStringLiteral("6"), QStringLiteral("Naan"), 40);
    default:
        return dish(QStringLiteral("5"), QStringLiteral("Egg Curry"), 500, {.taxIds = QList<qint64>{1, 2}});
    }
}

// "E*2,B*1": units of the bill dishes.
void fillCart(RestaurantController &c, const QString &pattern)
{
    // An empty pattern must leave the cart empty; a blank part would have no letter to read.
    for (const QString &part : pattern.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList p = part.split(QLatin1Char('*'));
        // Going through the cart's own add means that a letter given again grows its line instead
        // of making a second one. A letter without a count stands for one unit.
        c.cart().addCartItemWithCustomization(billDish(p.at(0).at(0)), {}, p.value(1, QStringLiteral("1")).toInt(), nullptr);
    }
}

// Fills both sources a tax can come from. Tax 1 is in both, and the bills expect the POS entry,
// CGST at 2.5 %, to win over the record at 9 %. Tax 3 is known from the records alone. Dishes A
// and E therefore pay 5 % over two taxes, and B pays 5 % in one.
void useBillTaxes(RestaurantController &c)
{
    c.catalogue().posTaxes().replace({posTax(1, QStringLiteral("CGST"), 2.5), posTax(2, QStringLiteral("SGST"), 2.5)});
    c.admin().taxRecords().replace(
        {RestaurantTaxRecord(3, QStringLiteral("VAT"), 5), RestaurantTaxRecord(1, QStringLiteral("Old CGST"), 9)});
}

// "7:2,7/Half:3": lines of dish 7 (variation Half) with their quantities.
QList<RestaurantCartItem> lines(const QString &pattern)
{
    // Lines are built directly and not through the cart's add, so a pattern can hold two lines of
    // the same dish or a line of 0 units. Every part needs its quantity after the colon.
    QList<RestaurantCartItem> out;
    for (const QString &part : pattern.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList p = part.split(QLatin1Char(':'));
        const QStringList idAndVariation = p.at(0).split(QLatin1Char('/'));
        // "7/Half" gets a variation with the id "vHalf" at a price of 80, and "7" stays a plain
        // line. The variation depends on its name alone, so the same text in the cart and in the
        // sent list gives variations that compare equal in withSent().
        std::optional<RestaurantMenuItemVariation> v;
        if (idAndVariation.size() > 1)
            v = variation(QStringLiteral("v") + idAndVariation.at(1), idAndVariation.at(1), 80);
        out.append(RestaurantCartItem(dish(idAndVariation.at(0), QStringLiteral("Dish ") + idAndVariation.at(0), 60),
                                      p.at(1).toInt(), std::nullopt, v));
    }
    return out;
}

// The cart lines of an ongoing order being extended: each line takes, as what the kitchen has of
// it, the quantity of the first line of the same dish and variation among the sent ones (each
// sent line once), as loading the order gives it.
QList<RestaurantCartItem> withSent(QList<RestaurantCartItem> cart, QList<RestaurantCartItem> sent)
{
    // Both lists were taken by value, so matching can use up the sent lines without touching the
    // caller's. A cart line without a match is left as it was built.
    for (RestaurantCartItem &line : cart) {
        for (qsizetype i = 0; i < sent.size(); ++i) {
            const RestaurantCartItem &s = sent.at(i);
            if (s.menuItem.id == line.menuItem.id && s.selectedVariation == line.selectedVariation) {
                line.sent = s.quantity;
                // A sent line is used once. With "7:1,7:2" sent and "7:1,7:3" in the cart, the
                // lines get 1 and 2; if the match stayed in the list, the second line would get 1
                // as well. The loop has to stop here, since one sent line settles one cart line.
                sent.removeAt(i);
                break;
            }
        }
    }
    return cart;
}

// Writes a cart in the notation lines() reads, so an expected cart can be given as text. Line
// order, variation and quantity are compared in this way; prices, notes and sent quantities are
// not.
QString describe(const QList<RestaurantCartItem> &cart)
{
    QStringList out;
    for (const RestaurantCartItem &l : cart)
        out.append(l.menuItem.id + (l.selectedVariation ? QLatin1Char('/') + l.selectedVariation->variationName : QString())
                   + QLatin1Char(':') + QString::number(l.quantity));
    return out.join(QLatin1Char(','));
}

// Menu filter catalogue.
QList<RestaurantMenuItem> filterCatalogue()
{
    // The dishes are chosen to meet the filters in different ways. "Paneer" is in the name of dish
    // 1 and in the description of dish 2. Dish 2 has a category name with blanks and capitals but
    // another category id, and dish 4 has a category whose name is a number.
    return {
        dish(QStringLiteral("1"), QStringLiteral("Paneer Tikka"), 250, {.menuId = QStringLiteral("3")}, QStringLiteral("12"),
             QStringLiteral("Grilled cottage cheese")),
        dish(QStringLiteral("2"), QStringLiteral("Veg Soup"), 120,
             {.categoryName = QStringLiteral(" STARTERS "), .menuId = QStringLiteral("4")}, QStringLiteral("99"),
             QStringLiteral("Clear broth with Paneer cubes")),
        dish(QStringLiteral("3"), QStringLiteral("Gulab Jamun"), 90,
             {.categoryName = QStringLiteral("Desserts"), .menuId = QStringLiteral("3")}, QStringLiteral("15")),
        dish(QStringLiteral("4"), QStringLiteral("Lassi"), 60, {.categoryName = QStringLiteral("12"), .menuId = QStringLiteral("5")},
             QStringLiteral("20")),
    };
}

// The dish ids of a list model's rows.
QString modelIds(const RestaurantListModel *model)
{
    // Reads the rows through the model's get(), as a view would, so it can be compared with ids(),
    // which reads the filtered list itself. The two must agree in content and in order.
    QStringList out;
    for (int row = 0; row < model->count(); ++row)
        out.append(model->get(row).value<RestaurantMenuItem>().id);
    return out.join(QLatin1Char(','));
}

QString ids(const QList<RestaurantMenuItem> &items)
{
    QStringList out;
    for (const RestaurantMenuItem &i : items)
        out.append(i.id);
    return out.join(QLatin1Char(','));
}

}  // namespace

// Drives the cart, the floor's tables and the catalogue through a real RestaurantController. Every
// test builds its own, apart from the one that uses a lone CartDomain. The server is scripted just
// for the merge requests; the other tests work on local state and read the results from getters,
// model signals and recorded banners.
class TestCart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function and after each data row, also when a check has
    // failed, so nothing registered in the container reaches the next run.
    void cleanup() { DependencyContainer::reset(); }

    // The last two columns differ in the discount they take off. The cart total subtracts the raw
    // discount and may go below zero; the total amount is built on the discounted subtotal, which
    // stops at 0. They agree as long as the discount lies between nothing and the subtotal.
    void billFigures_data()
    {
        QTest::addColumn<QString>("cart");
        QTest::addColumn<int>("orderType");
        QTest::addColumn<QString>("discountType");
        QTest::addColumn<double>("discountValue");
        QTest::addColumn<double>("fee");
        QTest::addColumn<double>("charge");
        QTest::addColumn<double>("subtotal");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("discounted");
        QTest::addColumn<double>("tax");
        QTest::addColumn<double>("cartTotal");
        QTest::addColumn<double>("totalAmount");

        const int dineIn = int(OrderType::dineIn), takeaway = int(OrderType::takeaway), delivery = int(OrderType::delivery);
        const QString percent = QStringLiteral("percent"), fixed = QStringLiteral("fixed");
        QTest::newRow("empty cart: fee and charge less the raw discount")
            << QString() << dineIn << fixed << 15.0 << 40.0 << 5.0 << 0.0 << 0.0 << 0.0 << 0.0 << 30.0 << 45.0;
        // 500 less 50 leaves 450. Taxes 1 and 2 together take 5 % of that, 22.5, so both totals
        // are 472.5.
        QTest::newRow("10 percent off 500 at 5 percent")
            << QStringLiteral("E") << dineIn << percent << 10.0 << 0.0 << 0.0 << 500.0 << 50.0 << 450.0 << 22.5 << 472.5 << 472.5;
        // The limited discount is 500, so nothing is left to tax and the total amount is 0, while
        // the cart total is 500 - 700 = -200. In the next row the percentage is not limited, so
        // the discount itself reads 600.
        QTest::newRow("fixed 700 off 500: taxes vanish, display total goes negative")
            << QStringLiteral("E") << dineIn << fixed << 700.0 << 0.0 << 0.0 << 500.0 << 500.0 << 0.0 << 0.0 << -200.0 << 0.0;
        QTest::newRow("120 percent off 500")
            << QStringLiteral("E") << dineIn << percent << 120.0 << 0.0 << 0.0 << 500.0 << 600.0 << 0.0 << 0.0 << -100.0 << 0.0;
        // A value below zero gives a discount of 0, so the tax stays at 25 and the total amount is
        // 525. The cart total subtracts the raw -20 and comes to 545.
        QTest::newRow("negative discount: no discount, display total grows")
            << QStringLiteral("E") << dineIn << fixed << -20.0 << 0.0 << 0.0 << 500.0 << 0.0 << 500.0 << 25.0 << 545.0 << 525.0;
        QTest::newRow("dine-in price of the order type")
            << QStringLiteral("B*2") << dineIn << percent << 0.0 << 0.0 << 0.0 << 240.0 << 0.0 << 240.0 << 12.0 << 252.0 << 252.0;
        // Takeaway uses the price stored under "Pickup": 2 x 90 = 180, with 5 % tax 189. The
        // stored name and the order type's name differ, so a plain comparison of the two would
        // miss this price.
        QTest::newRow("pickup price for takeaway")
            << QStringLiteral("B*2") << takeaway << percent << 0.0 << 0.0 << 0.0 << 180.0 << 0.0 << 180.0 << 9.0 << 189.0 << 189.0;
        // 2 x 150 = 300, plus 15 tax, 40 fee and 10 charge, makes 365. The fee and the charge are
        // not taxed.
        QTest::newRow("delivery price, fee and charge")
            << QStringLiteral("B*2") << delivery << percent << 0.0 << 40.0 << 10.0 << 300.0 << 0.0 << 300.0 << 15.0 << 365.0 << 365.0;
        QTest::newRow("unknown tax is charged at 0")
            << QStringLiteral("C") << dineIn << percent << 0.0 << 0.0 << 0.0 << 500.0 << 0.0 << 500.0 << 0.0 << 500.0 << 500.0;
        // Tax 1 is named twice, so 250 is charged 2.5 % two times, 12.5 in all.
        QTest::newRow("a tax named twice is charged twice")
            << QStringLiteral("D") << dineIn << percent << 0.0 << 0.0 << 0.0 << 250.0 << 0.0 << 250.0 << 12.5 << 262.5 << 262.5;
        // The subtotal is 500 + 2 x 200 = 900 and its full tax 45. After 400 off, five ninths
        // remain, so the tax is 25 and the total 500 + 25 + 40 = 565.
        QTest::newRow("discounted 500, tax 25, fee 40")
            << QStringLiteral("E,A*2") << delivery << fixed << 400.0 << 40.0 << 0.0 << 900.0 << 400.0 << 500.0 << 25.0 << 565.0 << 565.0;
        // The discount is spread over the untaxed naan too. Half of 400 goes, so the tax on the
        // 200 of dish A falls from 10 to 5; taking the whole 200 off the taxed dish would leave no
        // tax at all.
        QTest::newRow("untaxed lines count in the ratio")
            << QStringLiteral("A,N*5") << dineIn << percent << 50.0 << 0.0 << 0.0 << 400.0 << 200.0 << 200.0 << 5.0 << 205.0 << 205.0;
    }

    void billFigures()
    {
        QFETCH(QString, cart);
        QFETCH(int, orderType);
        QFETCH(QString, discountType);
        QFETCH(double, discountValue);
        QFETCH(double, fee);
        QFETCH(double, charge);

        RestaurantController c;
        useBillTaxes(c);
        fillCart(c, cart);
        // Set after the cart is filled, so the lines have to be priced by the order type in force
        // when the figures are read, not by the one they were added under.
        c.cart().setOrderType(OrderType(orderType));
        c.cart().setDiscountType(discountType);
        c.cart().setDiscountValue(discountValue);
        // The fee must come after the order type, because a change to a type other than delivery
        // can put the fee back to 0.
        c.cart().setDeliveryFee(fee);
        c.cart().setAdditionalCharge(charge);

        QTEST(c.cart().subtotal(), "subtotal");
        // The subtotal is the lines' own totals at the order type, added up.
        double lines = 0;
        for (const RestaurantCartItem &line : c.cart().cartItems())
            lines += line.totalPriceFor(OrderType(orderType));
        QCOMPARE(c.cart().subtotal(), lines);
        QTEST(c.cart().discountAmount(), "discount");
        QTEST(c.cart().discountedSubtotal(), "discounted");
        QTEST(c.cart().tax(), "tax");
        QTEST(c.cart().cartTotal(), "cartTotal");
        QTEST(c.cart().totalAmount(), "totalAmount");
    }

    // The figures follow every kind of cart change, taxes staying in order of first appearance.
    void billFollowsEachChange()
    {
        RestaurantController c;
        useBillTaxes(c);
        struct Step {
            const char *what;
            // The change runs later, inside the loop, and works on the controller that the lambdas
            // capture by reference.
            std::function<void()> change;
            double subtotal;
            double tax;
            // Counts units, not lines: with three units of one dish and one of another it is 4.
            int count;
            // The tax ids in the order the breakdown lists them. It changes when the line that
            // first named a tax goes away.
            const char *taxOrder;
            int biryaniUnits;
        };
        // Each step works on the cart the step before it left, so their order matters. B brings
        // 120 with 6 tax and A brings 200 with 10. Removing B leaves "1,2", and B added again
        // comes last, so tax 3 moves to the end. Three units of A give 600 + 120 = 720, and
        // delivery raises B to 150, which makes 750 with 30 + 7.5 tax.
        const Step steps[] = {
            {"a line", [&] { fillCart(c, QStringLiteral("B")); }, 120, 6, 1, "3", 1},
            {"another line", [&] { fillCart(c, QStringLiteral("A")); }, 320, 16, 2, "3,1,2", 1},
            {"the first line grows", [&] { fillCart(c, QStringLiteral("B")); }, 440, 22, 3, "3,1,2", 2},
            {"the first line goes", [&] { c.cart().removeCartItemAt(0); }, 200, 10, 1, "1,2", 0},
            {"it comes back last", [&] { fillCart(c, QStringLiteral("B")); }, 320, 16, 2, "1,2,3", 1},
            {"a quantity set", [&] { c.cart().updateCartItemQuantityAt(0, 3); }, 720, 36, 4, "1,2,3", 1},
            {"the order type", [&] { c.cart().setOrderType(OrderType::delivery); }, 750, 37.5, 4, "1,2,3", 1},
            {"a dish taken out", [&] { c.cart().updateQuantity(QStringLiteral("1"), 0); }, 150, 7.5, 1, "3", 1},
            {"the cart emptied", [&] { c.cart().removeCartItemAt(0); }, 0, 0, 0, "", 0},
        };
        for (const Step &step : steps) {
            step.change();
            QStringList order;
            for (const Json &entry : c.cart().taxBreakdown())
                order.append(QString::number(entry.at("id").get<qint64>()));
            // The five figures are put in one text, so a failed step shows them all together
            // beside its name instead of stopping at the first that differs.
            const QString got = QStringLiteral("%1 %2 %3 [%4] %5")
                                    .arg(c.cart().subtotal())
                                    .arg(c.cart().tax())
                                    .arg(c.cart().cartCount())
                                    .arg(order.join(QLatin1Char(',')))
                                    .arg(c.cart().getItemQuantity(QStringLiteral("2")));
            const QString expected = QStringLiteral("%1 %2 %3 [%4] %5")
                                         .arg(step.subtotal)
                                         .arg(step.tax)
                                         .arg(step.count)
                                         .arg(QString::fromLatin1(step.taxOrder))
                                         .arg(step.biryaniUnits);
            QVERIFY2(got == expected, qPrintable(QString::fromLatin1(step.what) + QStringLiteral(": ") + got));
        }
        QCOMPARE(c.cart().subtotal(), 0.0);
        QCOMPARE(c.cart().tax(), 0.0);
    }

    void linePricesFollowTheOrderTypeAtOnce()
    {
        DependencyContainer::put(new RestaurantController());
        RestaurantController &c = *DependencyContainer::find<RestaurantController>();
        fillCart(c, QStringLiteral("B"));
        // Attached after the dish was added, so what it counts comes from the change of order
        // type. The test asks for at least one signal and leaves open how many a change sends.
        QSignalSpy totals(&c.cart(), &CartDomain::cartTotalsChanged);
        c.cart().setOrderType(OrderType::delivery);
        // The line was not added again: its unit price is worked out from the order type it is
        // asked for, and goes from 120 to 150 for delivery.
        QCOMPARE(c.cart().cartItems().first().unitPriceFor(c.cart().orderType()), 150.0);
        QCOMPARE(c.cart().subtotal(), 150.0);
        QVERIFY(totals.count() >= 1);
    }

    void taxBreakdownEntries()
    {
        RestaurantController c;
        useBillTaxes(c);
        c.catalogue().posTaxes().append(posTax(7, QString(), 10));  // no name: the tax record's, else GST 7
        // Taxes 1 and 2 have a base of 200 + 2 x 500 = 1200, so 30 each. B adds 120 at 5 %, which
        // is 6, and C is charged at 0.
        fillCart(c, QStringLiteral("A,B,C,E*2"));
        // Put straight into the list and not through an add method, which shows that the bill
        // follows the list itself. Its 100 at 10 % gives the last 10 of the 76.
        c.cart().cartItems().append(RestaurantCartItem(
            dish(QStringLiteral("8"), QStringLiteral("Kulfi"), 100, {.taxIds = QList<qint64> {7}}), 1));
        const Json breakdown = c.cart().taxBreakdown();
        // Comparing the dumped text also fixes the order of the entries, the order of their keys
        // and the form of the numbers, which a check by value would let through.
        QCOMPARE(QString::fromStdString(breakdown.dump()),
                 QStringLiteral("[{\"id\":1,\"name\":\"CGST\",\"percent\":2.5,\"amount\":30.0},"
                                "{\"id\":2,\"name\":\"SGST\",\"percent\":2.5,\"amount\":30.0},"
                                "{\"id\":3,\"name\":\"VAT\",\"percent\":5.0,\"amount\":6.0},"
                                "{\"id\":5,\"name\":\"GST 5\",\"percent\":0.0,\"amount\":0.0},"
                                "{\"id\":7,\"name\":\"GST 7\",\"percent\":10.0,\"amount\":10.0}]"));
        QCOMPARE(c.cart().tax(), 76.0);
        // The form handed to QML has to carry the same five entries, the one at 0 % included.
        QCOMPARE(c.cart().taxBreakdownVariant().size(), 5);
        QCOMPARE(c.cart().taxBreakdownVariant().first().toMap().value(QStringLiteral("name")).toString(),
            QStringLiteral("CGST"));
        c.cart().clearCart();
        QVERIFY(c.cart().taxBreakdown().empty());
        QCOMPARE(c.cart().tax(), 0.0);
    }

    // The note and the discount belong to the order and not to a line, so emptying the list alone
    // would leave them behind for the next order. Clearing has to take them along with the lines.
    void clearCartEmptiesNoteAndDiscount()
    {
        RestaurantController c;
        fillCart(c, QStringLiteral("E"));
        c.cart().setOrderNote(QStringLiteral("No onions"));
        c.cart().setDiscountValue(10);
        c.cart().clearCart();
        QVERIFY(c.cart().cartItems().isEmpty());
        QCOMPARE(c.cart().orderNote(), QString());
        QCOMPARE(c.cart().discountValue(), 0.0);
    }

    void cartKeysDecideWhichLineGrows()
    {
        RestaurantController c;
        const RestaurantMenuItem paneer = dish(QStringLiteral("9"), QStringLiteral("Paneer"), 200,
                                               {.variations = {variation(QStringLiteral("31"), QStringLiteral("Half"), 120)}});
        const RestaurantMenuItemVariation half = paneer.variations.first();
        // This line is known by its dish, its variation and the set of its add-ons. The later add
        // names the same two add-ons the other way round and must still find it, so 2 + 3 = 5
        // units.
        c.cart().addCartItemWithCustomization(paneer, {addOn(QStringLiteral("10"), 5), addOn(QStringLiteral("9"), 7)}, 2, &half);
        c.cart().addToCart(paneer);  // only a customised line exists: a plain one is appended
        c.cart().addToCart(paneer);
        c.cart().addCartItemWithCustomization(paneer, {addOn(QStringLiteral("9"), 7), addOn(QStringLiteral("10"), 5)}, 3, &half);
        // One add-on fewer is a different line, even with the same variation.
        c.cart().addCartItemWithCustomization(paneer, {addOn(QStringLiteral("9"), 7)}, 1, &half);
        c.cart().addCartItemWithCustomization(paneer, {}, 0, nullptr);  // nothing to add
        QCOMPARE(c.cart().cartItems().size(), 3);
        QCOMPARE(c.cart().cartItems().at(0).quantity, 5);
        QCOMPARE(c.cart().cartItems().at(1).quantity, 2);
        QVERIFY(!c.cart().cartItems().at(1).selectedVariation);
        QCOMPARE(c.cart().cartItems().at(2).quantity, 1);
        // The quantity of a dish covers every line of it, whatever the variation or add-ons: 5 + 2
        // + 1 = 8.
        QCOMPARE(c.cart().getItemQuantity(QStringLiteral("9")), 8);
        QCOMPARE(c.cart().cartCount(), 8);
        // The variation's price replaces the dish's 200, and the add-ons come on top: 120 + 5 + 7
        // = 132.
        QCOMPARE(c.cart().cartItems().at(0).unitPriceFor(c.cart().orderType()), 132.0);
    }

    // After a line goes, an add still grows the first line with the dish's key, whichever lines
    // moved up (a cart may hold two lines of one key when it was put in whole).
    void addAfterRemovalGrowsTheRightLine_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("quantities");
        QTest::newRow("a line before it went") << "1,2,3" << 0 << "3" << "1,2";
        QTest::newRow("a line after it went") << "1,2,3" << 2 << "1" << "2,1";
        QTest::newRow("the removed dish comes back") << "1,2,3" << 1 << "2" << "1,1,1";
        // Removing the first line of dish 1 leaves "2,1", so the add must find the remaining line
        // at position 1. In the next row the first line stays, and it is the one to grow.
        QTest::newRow("the first of two went") << "1,2,1" << 0 << "1" << "1,2";
        QTest::newRow("the second of two went") << "1,2,1" << 2 << "1" << "2,1";
        QTest::newRow("the last line went") << "1" << 0 << "1" << "1";
    }
    void addAfterRemovalGrowsTheRightLine()
    {
        QFETCH(QString, lines);
        QFETCH(int, removed);
        QFETCH(QString, added);
        QFETCH(QString, quantities);
        RestaurantController c;
        // The cart is put in whole because the rows may hold two lines of dish 1; adding them one
        // by one would merge them.
        QList<RestaurantCartItem> cart;
        for (const QString &id : lines.split(QLatin1Char(',')))
            cart.append(RestaurantCartItem(dish(id, QStringLiteral("Dish ") + id, 100), 1));
        c.cart().cartItems().replace(cart);
        c.cart().addToCart(dish(QStringLiteral("99"), QStringLiteral("Tea"), 20));  // the key index is built
        // Takes the tea out again from the last place, so the positions are those of the row once
        // more, but now with an index that was built before the removal under test.
        c.cart().removeCartItemAt(int(c.cart().cartItems().size()) - 1);
        c.cart().removeCartItemAt(removed);
        c.cart().addToCart(dish(added, QStringLiteral("Dish ") + added, 100));
        QStringList got;
        for (const RestaurantCartItem &line : c.cart().cartItems())
            got.append(QString::number(line.quantity));
        QCOMPARE(got.join(QLatin1Char(',')), quantities);
    }

    // An operation is "qty <dish> <total>" for the units of a dish over its lines, "at <index>
    // <quantity>" for one line, or "remove <index>". The sent lines and the cart use the notation
    // of lines(), and the expected cart is compared as text.
    void quantityGuards_data()
    {
        QTest::addColumn<QString>("sent");  // empty: no ongoing order is being edited
        QTest::addColumn<QString>("cart");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("warned");

        // The dish falls from 5 units to 2. The three to take off come from the last line, which
        // reaches 0 and is removed, and the first line is not touched.
        QTest::newRow("fall taken from the last lines first") << QString() << QStringLiteral("7:2,7/L:3")
                                                              << QStringLiteral("qty 7 2") << QStringLiteral("7:2") << false;
        // The dish rises from 3 units to 5, and the two extra go to its first line whatever its
        // variation, so the portion goes from 1 to 3.
        QTest::newRow("rise goes to the first line") << QString() << QStringLiteral("7/L:1,7:2") << QStringLiteral("qty 7 5")
                                                     << QStringLiteral("7/L:3,7:2") << false;
        // The total is spread over lines that exist. An id alone gives no dish to build a line
        // from, so nothing is added.
        QTest::newRow("no line: nothing, whatever the total") << QString() << QStringLiteral("7:2") << QStringLiteral("qty 8 5")
                                                             << QStringLiteral("7:2") << false;
        QTest::newRow("no line, negative total: no warning") << QString() << QStringLiteral("7:2") << QStringLiteral("qty 8 -3")
                                                            << QStringLiteral("7:2") << false;
        QTest::newRow("negative total empties the dish") << QString() << QStringLiteral("7:2,8:1") << QStringLiteral("qty 7 -4")
                                                         << QStringLiteral("8:1") << false;
        // The request is met as far as it can be: one unit goes, the line stops at the 2 already
        // sent, and the warning tells that the asked total of 1 was not reached.
        QTest::newRow("editing: stops at the sent quantity") << QStringLiteral("7:2") << QStringLiteral("7:3")
                                                             << QStringLiteral("qty 7 1") << QStringLiteral("7:2") << true;
        QTest::newRow("editing: a line above what was sent goes down")
            << QStringLiteral("7:2") << QStringLiteral("7:3") << QStringLiteral("at 0 2") << QStringLiteral("7:2") << false;
        QTest::newRow("editing: not below what was sent") << QStringLiteral("7:2") << QStringLiteral("7:2")
                                                          << QStringLiteral("at 0 1") << QStringLiteral("7:2") << true;
        QTest::newRow("editing: raising works") << QStringLiteral("7:2") << QStringLiteral("7:2") << QStringLiteral("at 0 3")
                                                << QStringLiteral("7:3") << false;
        // Sent quantities are matched by dish and variation together. The kitchen has the half
        // portion, so the full one is free to go down to 0 and leave.
        QTest::newRow("editing: another variation was not sent") << QStringLiteral("7/Half:2") << QStringLiteral("7/Full:1")
                                                                 << QStringLiteral("at 0 0") << QString() << false;
        // The plain line was not sent and goes entirely, while the half portion stays at 2. The
        // dish does not reach the total of 0, hence the warning although a line was removed.
        QTest::newRow("editing: only the unsent plain line goes")
            << QStringLiteral("7/Half:2") << QStringLiteral("7/Half:2,7:1") << QStringLiteral("qty 7 0")
            << QStringLiteral("7/Half:2") << true;
        // A line the kitchen has leaves only through the kitchen's remove-item action.
        QTest::newRow("editing: a sent line is kept") << QStringLiteral("7:2") << QStringLiteral("7:2,8:1")
                                                      << QStringLiteral("remove 0") << QStringLiteral("7:2,8:1") << true;
        QTest::newRow("editing: a sent line with units added is kept")
            << QStringLiteral("7:2") << QStringLiteral("7:3") << QStringLiteral("remove 0") << QStringLiteral("7:3") << true;
        QTest::newRow("editing: a line added since loading goes")
            << QStringLiteral("7:2") << QStringLiteral("7:2,8:1") << QStringLiteral("remove 1") << QStringLiteral("7:2") << false;
        QTest::newRow("editing: another portion of a sent dish goes")
            << QStringLiteral("7:2") << QStringLiteral("7:2,7/Full:1") << QStringLiteral("remove 1") << QStringLiteral("7:2")
            << false;
        // A dish sent in two tickets is two lines, each with what the kitchen has of it.
        QTest::newRow("editing: each line of a dish stops at its own sent quantity")
            << QStringLiteral("7:1,7:2") << QStringLiteral("7:1,7:3") << QStringLiteral("qty 7 2")
            << QStringLiteral("7:1,7:2") << true;
        // The second line is held by its own 2 and not by the first line's 1. A limit looked up by
        // dish and variation alone would find 1 and let this change through.
        QTest::newRow("editing: the second line of a dish is not below what it sent")
            << QStringLiteral("7:1,7:2") << QStringLiteral("7:1,7:2") << QStringLiteral("at 1 1")
            << QStringLiteral("7:1,7:2") << true;
        QTest::newRow("quantity 0 removes the line") << QString() << QStringLiteral("7:2,8:1") << QStringLiteral("at 0 0")
                                                     << QStringLiteral("8:1") << false;
        // An index past the end or below zero changes nothing and shows no banner, so a late
        // request for a line already gone does no harm.
        QTest::newRow("index outside the cart") << QString() << QStringLiteral("7:2") << QStringLiteral("at 5 1")
                                                << QStringLiteral("7:2") << false;
        QTest::newRow("removal outside the cart") << QString() << QStringLiteral("7:2") << QStringLiteral("remove -1")
                                                  << QStringLiteral("7:2") << false;
    }

    void quantityGuards()
    {
        QFETCH(QString, sent);
        QFETCH(QString, cart);
        QFETCH(QString, operation);
        RestaurantController c;
        // Editing takes two things: an order being edited and its original lines. An empty order
        // is enough, because these guards ask whether there is one and take the quantities from
        // the lines.
        if (!sent.isEmpty()) {
            c.cart().setEditingOrder(RestaurantOrder{});
            c.cart().editingOrderOriginalItems().replace(lines(sent));
        }
        c.cart().cartItems().replace(withSent(lines(cart), lines(sent)));
        // Created after the cart is set up, so the banners it holds come from the operation.
        SnackbarRecorder banners;
        const QStringList op = operation.split(QLatin1Char(' '));
        if (op.at(0) == QLatin1String("qty"))
            c.cart().updateQuantity(op.at(1), op.at(2).toInt());
        else if (op.at(0) == QLatin1String("at"))
            c.cart().updateCartItemQuantityAt(op.at(1).toInt(), op.at(2).toInt());
        else
            c.cart().removeCartItemAt(op.at(1).toInt());
        QTEST(describe(c.cart().cartItems()), "expected");
        QFETCH(bool, warned);
        // The whole list is compared, so a refused change must warn exactly once, even where it
        // meets several lines, and an accepted one must stay silent.
        QCOMPARE(banners.lines(), warned ? QStringList{QStringLiteral("warning: Cannot decrease below originally ordered quantity")}
                                         : QStringList());
    }

    // Outside an ongoing order "minus" is open while the dish has a line, whatever its units,
    // through removals and a new add.
    void decreaseOutsideAnOrderFollowsTheLines()
    {
        RestaurantController c;
        CartDomain &cart = c.cart();
        // The first line has 0 units. It can get in because the list is replaced as a whole;
        // setting a quantity of 0 on a line would have removed it.
        c.cart().cartItems().replace(lines(QStringLiteral("7:0,8:2,7/Full:1")));
        QVERIFY(cart.canDecreaseAnyCartItem(QStringLiteral("7")));
        QVERIFY(cart.canDecreaseAnyCartItem(QStringLiteral("8")));
        QVERIFY(!cart.canDecreaseAnyCartItem(QStringLiteral("9")));
        cart.removeCartItemAt(2);
        QVERIFY(cart.canDecreaseAnyCartItem(QStringLiteral("7")));  // the line of no units stays
        // The dish now has 0 units but still a line, so the check asks whether a line exists and
        // not how many units there are.
        QCOMPARE(cart.getItemQuantity(QStringLiteral("7")), 0);
        cart.removeCartItemAt(0);
        QVERIFY(!cart.canDecreaseAnyCartItem(QStringLiteral("7")));
        // The removed dish starts a new line at the end, so the cart reads "8:2,7:1".
        cart.addToCart(dish(QStringLiteral("7"), QStringLiteral("Dish 7"), 60));
        QVERIFY(cart.canDecreaseAnyCartItem(QStringLiteral("7")));
        QCOMPARE(cart.getItemQuantity(QStringLiteral("7")), 1);
        QCOMPARE(describe(c.cart().cartItems()), QStringLiteral("8:2,7:1"));
    }

    void decreaseChecksFollowTheSentQuantities()
    {
        RestaurantController c;
        // The lines carry their sent quantities before any order is being edited. The next check
        // shows that these marks alone hold nothing back.
        c.cart().cartItems().replace(withSent(lines(QStringLiteral("7:3,7/Full:1")), lines(QStringLiteral("7:2,7/Full:1"))));
        QVERIFY(c.cart().canDecreaseCartItemQuantity(c.cart().cartItems().at(0)));  // no order is being edited
        c.cart().setEditingOrder(RestaurantOrder{});
        c.cart().editingOrderOriginalItems().replace(lines(QStringLiteral("7:2,7/Full:1")));
        // The plain line has 3 units of which 2 were sent, so one can still go. The full portion
        // has exactly what was sent and cannot be lowered.
        QVERIFY(c.cart().canDecreaseCartItemQuantity(c.cart().cartItems().at(0)));
        // The same question in the form QML asks it, with the line wrapped in a QVariant.
        QVERIFY(!c.cart().canDecreaseCartItemQuantity(QVariant::fromValue(c.cart().cartItems().at(1))));
        c.cart().updateCartItemQuantityAt(0, 2);
        QVERIFY(!c.cart().canDecreaseCartItemQuantity(c.cart().cartItems().at(0)));
        // Both lines now stand at their sent quantities, 2 and 1, so the dish as a whole cannot go
        // down. One line with units to spare is enough to open it again, as the rise to 4 shows.
        QVERIFY(!c.cart().canDecreaseAnyCartItem(QStringLiteral("7")));
        c.cart().updateCartItemQuantityAt(0, 4);
        QVERIFY(c.cart().canDecreaseAnyCartItem(QStringLiteral("7")));
        QCOMPARE(c.cart().sentQuantity(c.cart().cartItems().at(1)), std::optional<int>(1));
        // A value that does not hold a cart line is answered with false, so the button stays
        // closed.
        QVERIFY(!c.cart().canDecreaseCartItemQuantity(QVariant(QStringLiteral("not a line"))));
    }

    void sameQuantityIsStoredAndNotified()
    {
        RestaurantController c;
        c.cart().cartItems().replace(lines(QStringLiteral("7:2")));
        QSignalSpy changed(c.cart().cartItemsModel(), &RestaurantListModel::changed);
        // The line already has 2 units. Writing the same value must still notify, so that a view
        // showing something else is brought back to the stored one.
        c.cart().updateCartItemQuantityAt(0, 2);
        QCOMPARE(changed.count(), 1);
        c.cart().updateCartItemNoteAt(0, QStringLiteral("Extra spicy"));
        QCOMPARE(c.cart().cartItems().at(0).note, std::optional<QString>(QStringLiteral("Extra spicy")));
        // An empty QVariant removes the note altogether, so the line has no note rather than an
        // empty one.
        c.cart().updateCartItemNoteAt(0, QVariant());
        QVERIFY(!c.cart().cartItems().at(0).note);
        c.cart().updateCartItemNoteAt(3, QStringLiteral("ignored"));
        QCOMPARE(changed.count(), 3);
    }

    // Goes from delivery to delivery and then to takeaway, because the details must outlive the
    // first change and not the second. Losing the fee and the rider on a repeated choice would
    // alter the bill, and keeping them on a takeaway order would charge for a delivery that does
    // not take place.
    void orderTypeDropsTheDeliveryDetails()
    {
        RestaurantController c;
        c.cart().setOrderType(OrderType::delivery, QStringLiteral("Swiggy"), qint64(4));
        c.cart().setDeliveryFee(40);
        RestaurantDeliveryExecutive rider;
        rider.id = QStringLiteral("3");
        c.cart().setSelectedDeliveryExecutive(rider);
        QCOMPARE(c.cart().deliveryPlatform(), QStringLiteral("Swiggy"));
        QCOMPARE(c.cart().deliveryPlatformId(), std::optional<qint64>(4));
        c.cart().setOrderType(OrderType::delivery);  // nothing given: the platform stays
        QCOMPARE(c.cart().deliveryPlatformId(), std::optional<qint64>(4));
        QCOMPARE(c.cart().deliveryFee(), 40.0);
        c.cart().setOrderType(OrderType::takeaway);
        QCOMPARE(c.cart().orderType(), OrderType::takeaway);
        QCOMPARE(c.cart().deliveryFee(), 0.0);
        QVERIFY(!c.cart().selectedDeliveryExecutive());
        QVERIFY(!c.cart().deliveryPlatformId());
        // The platform's id is cleared but its name stays, so the name alone does not tell that an
        // order is a delivery.
        QCOMPARE(c.cart().deliveryPlatform(), QStringLiteral("Swiggy"));
    }

    void customerAndTable()
    {
        RestaurantController c;
        RestaurantCustomer asha;
        asha.id = QStringLiteral("12");
        asha.name = QStringLiteral("Asha");
        asha.phone = QStringLiteral("98450 12345");
        // The name and phone are taken from the chosen record, so they need not be set one by one.
        // Clearing the customer puts back the guest's name and an empty phone, not the values from
        // before.
        c.cart().setCustomer(QVariant::fromValue(asha));
        QCOMPARE(c.cart().selectedCustomer()->id, QStringLiteral("12"));
        QCOMPARE(c.cart().customerName(), QStringLiteral("Asha"));
        QCOMPARE(c.cart().customerPhone(), QStringLiteral("98450 12345"));
        c.cart().clearCustomer();
        QVERIFY(!c.cart().selectedCustomer());
        QCOMPARE(c.cart().customerName(), QStringLiteral("Walk-in Guest"));
        QCOMPARE(c.cart().customerPhone(), QString());

        const RestaurantTable t4 = table(QStringLiteral("4"), QStringLiteral("4"));
        c.cart().setTable(&t4);
        QCOMPARE(c.cart().selectedTable()->tableCode, QStringLiteral("4"));
        // An empty QVariant means no table. The setter takes a pointer or a QVariant, and both
        // forms must lead to the same state.
        c.cart().setTable(QVariant());
        QVERIFY(!c.cart().selectedTable());
        c.cart().setTable(QVariant::fromValue(t4));
        QCOMPARE(c.cart().selectedTable()->id, QStringLiteral("4"));
    }

    void mergeSelectedTablesFreesTheOthers()
    {
        RestaurantController c;
        c.floor().tables().replace(
            {table(QStringLiteral("1"), QStringLiteral("1"), TableStatus::occupied, std::nullopt, 300),
                table(QStringLiteral("2"), QStringLiteral("2"), TableStatus::billed, std::nullopt, 150),
                table(QStringLiteral("3"), QStringLiteral("3"), TableStatus::occupied, std::nullopt, 90)});
        // Taken by value, so the pointer given to the cart does not lead into the list that the
        // merge is about to change.
        const RestaurantTable selected = c.floor().tables().at(0);
        c.cart().setTable(&selected);
        c.cart().setMergeTableIds({QStringLiteral("2")});
        SnackbarRecorder banners;
        // The list names the selected table, another one and an unknown one. Table 1 keeps its
        // status and its total of 300, as the 150 of table 2 is not added to it; table 2 is freed
        // with a total of 0; id 9 is skipped. Table 3 is not named and stays occupied.
        c.cart().mergeSelectedTables({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("9")});
        QCOMPARE(c.floor().tables().at(0).status, TableStatus::occupied);
        QCOMPARE(c.floor().tables().at(0).activeOrderTotal, 300.0);
        QCOMPARE(c.floor().tables().at(1).status, TableStatus::available);
        QCOMPARE(c.floor().tables().at(1).activeOrderTotal, 0.0);
        QCOMPARE(c.floor().tables().at(2).status, TableStatus::occupied);
        QVERIFY(c.cart().mergeTableIds().isEmpty());
        // Without a selected table the banner speaks of the active order. The last merge gets an
        // empty list and must say nothing, so there are two banners and not three.
        c.cart().setTable(nullptr);
        c.cart().mergeSelectedTables({QStringLiteral("3")});
        c.cart().mergeSelectedTables({});
        QCOMPARE(banners.lines(), (QStringList{QStringLiteral("success: Merged tables into T-1"),
                                               QStringLiteral("success: Merged tables into Active Order")}));
    }

    void tableStatusIsLocal()
    {
        RestaurantController c;
        c.floor().tables().replace(
            {table(QStringLiteral("1"), QStringLiteral("1"), TableStatus::occupied, std::nullopt, 300),
                table(QStringLiteral("2"), QStringLiteral("2"), TableStatus::occupied, std::nullopt, 80)});
        // Billed is a step within the same visit, so the running total of 300 stays. Available
        // ends the visit, so the total goes to 0 with it. An id that is not on the floor is
        // ignored.
        c.cart().setTableStatus(QStringLiteral("1"), TableStatus::billed);
        c.cart().setTableStatus(QStringLiteral("2"), TableStatus::available);
        c.cart().setTableStatus(QStringLiteral("9"), TableStatus::available);
        QCOMPARE(c.floor().tables().at(0).status, TableStatus::billed);
        QCOMPARE(c.floor().tables().at(0).activeOrderTotal, 300.0);
        QCOMPARE(c.floor().tables().at(1).status, TableStatus::available);
        QCOMPARE(c.floor().tables().at(1).activeOrderTotal, 0.0);
    }

    // A cart domain built alone has no tax lists and no floor: taxes are named by their ids at
    // 0 %, table edits change nothing, and the cart itself works as on the controller.
    void cartDomainBuiltAlone()
    {
        CartDomain cart;
        // Dish A has no prices by order type, so two units come to 400. Its two taxes are still
        // listed, which keeps the breakdown complete when no rates are known.
        cart.addCartItemWithCustomization(billDish(QLatin1Char('A')), {}, 2, nullptr);
        QCOMPARE(cart.subtotal(), 400.0);
        QCOMPARE(cart.cartCount(), 2);
        QCOMPARE(cart.tax(), 0.0);
        const QVariantList taxes = cart.taxBreakdownVariant();
        QCOMPARE(taxes.size(), 2);
        QCOMPARE(taxes.at(0).toMap().value(QStringLiteral("name")).toString(), QStringLiteral("GST 1"));
        QCOMPARE(taxes.at(1).toMap().value(QStringLiteral("name")).toString(), QStringLiteral("GST 2"));
        QCOMPARE(taxes.at(1).toMap().value(QStringLiteral("percent")).toDouble(), 0.0);
        cart.setTableStatus(QStringLiteral("1"), TableStatus::available);
        // The chosen ids are dropped after the merge even though there are no tables to change, so
        // no old choice is carried into a later merge.
        cart.setMergeTableIds({QStringLiteral("1")});
        cart.mergeSelectedTables({QStringLiteral("1")});
        QVERIFY(cart.mergeTableIds().isEmpty());
    }

    void mergePosTablesOnTheServer_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("banner");
        QTest::addColumn<bool>("reloadsTables");
        QTest::newRow("accepted") << 200 << QByteArray("{\"status\":true,\"message\":\"ok\"}") << true
                                  << QStringLiteral("success: Tables merged successfully!") << true;
        // The server's own message is shown as it stands, so the user learns which table stood in
        // the way.
        QTest::newRow("refused with a message") << 422 << QByteArray("{\"status\":false,\"message\":\"Table 6 is billed\"}")
                                                << false << QStringLiteral("error: Table 6 is billed") << false;
        // The reply has the HTTP status 200, but its "status" is the text "true" and not a
        // boolean, so it does not count as accepted. As there is no message either, the general
        // text is shown.
        QTest::newRow("refused without one") << 200 << QByteArray("{\"status\":\"true\"}") << false
                                             << QStringLiteral("error: Failed to merge tables") << false;
    }

    void mergePosTablesOnTheServer()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        ScriptedBackend server;
        server->on("POST", QStringLiteral("/api/v1/pos/tables/merge")).replyText(status, reply, "application/json");
        // The reply holds exactly one table, and the controller starts with none, so a floor of
        // size 1 means that the reload has arrived.
        server->on("GET", QStringLiteral("/api/v1/pos/tables"))
            .reply(200, Json{{"status", true}, {"tables", Json::array({Json{{"id", 5}, {"table_code", "T5"}}})}});
        RestaurantController c;
        SnackbarRecorder banners;
        QTEST(await(c.cart().mergePosTablesApi(5, {6, 7})), "result");
        QTEST(banners.last(), "banner");
        // The target and the sources must not change places, as the two would then be merged the
        // wrong way round. The dumped body shows both keys, with the ids as numbers and not as
        // text.
        const Json body = server->requestsTo("POST", QStringLiteral("/api/v1/pos/tables/merge")).first().json();
        QCOMPARE(QString::fromStdString(body.dump()), QStringLiteral("{\"target_table_id\":5,\"source_table_ids\":[6,7]}"));
        // The merge returns without waiting for the reload it starts, so an accepted merge is
        // followed until the table arrives. After a refusal there is nothing to wait for, and the
        // short spin gives an unwanted reload time to show up in the count.
        QFETCH(bool, reloadsTables);
        if (reloadsTables)
            QVERIFY(settle([&] { return c.floor().tables().size() == 1; }));
        else
            spin(50);
        QCOMPARE(server->count("GET", QStringLiteral("/api/v1/pos/tables")), reloadsTables ? 1 : 0);
    }

    void mergePosTablesUnreachable()
    {
        ScriptedBackend server;
        // The server is stopped after its address was handed out, so the request fails to connect
        // and gets no reply. Just the start of the banner is compared, because the rest is the
        // network layer's own wording.
        server->stop();
        RestaurantController c;
        SnackbarRecorder banners;
        QVERIFY(!await(c.cart().mergePosTablesApi(5, {6})));
        QVERIFY(banners.last().startsWith(QStringLiteral("error: Connection error: ")));
    }

    // "all" switches off the menu or the category filter and an empty text the search. A dish must
    // pass all three filters to be listed, and the results keep the order of the catalogue.
    void menuFilters_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no filter") << QStringLiteral("all") << QStringLiteral("all") << QString() << QStringLiteral("1,2,3,4");
        QTest::newRow("menu") << QStringLiteral("3") << QStringLiteral("all") << QString() << QStringLiteral("1,3");
        // Blanks around the values are dropped in each of the three filters, so " all " still
        // means no filter and a search of blanks finds everything the menu lets through.
        QTest::newRow("menu id with blanks") << QStringLiteral(" 3 ") << QStringLiteral(" all ") << QStringLiteral("  ")
                                             << QStringLiteral("1,3");
        // Three ways lead to the result: dish 1 has the category id 12, dish 2 has a category name
        // equal to that of POS category 12 once blanks and case are ignored, and dish 4 has a
        // category that is itself named "12".
        QTest::newRow("category by id, by its POS name, and by name as the filter")
            << QStringLiteral("all") << QStringLiteral("12") << QString() << QStringLiteral("1,2,4");
        QTest::newRow("category by name in any case") << QStringLiteral("all") << QStringLiteral("desserts") << QString()
                                                      << QStringLiteral("3");
        QTest::newRow("unknown category") << QStringLiteral("all") << QStringLiteral("77") << QString() << QString();
        // The search ignores case and looks in both texts: dish 1 matches by its name and dish 2
        // by its description.
        QTest::newRow("search name and description") << QStringLiteral("all") << QStringLiteral("all")
                                                     << QStringLiteral("PANEER") << QStringLiteral("1,2");
        QTest::newRow("search trimmed") << QStringLiteral("all") << QStringLiteral("all") << QStringLiteral("  jamun ")
                                        << QStringLiteral("3");
        // Menu 3 leaves dishes 1 and 3, category 12 allows 1, 2 and 4, and "tikka" is found in
        // dish 1 alone, so one dish passes.
        QTest::newRow("all three") << QStringLiteral("3") << QStringLiteral("12") << QStringLiteral("tikka")
                                   << QStringLiteral("1");
    }

    void menuFilters()
    {
        QFETCH(QString, menu);
        QFETCH(QString, category);
        QFETCH(QString, search);
        RestaurantController c;
        // Gives the category id 12 its name. Without this record dish 2, which has another
        // category id, could not be found under 12.
        PosCategory starters;
        starters.id = 12;
        starters.categoryName = QStringLiteral("Starters");
        c.catalogue().posCategories().replace({starters});
        c.catalogue().menuItems().replace(filterCatalogue());
        c.catalogue().setSelectedMenuId(menu);
        c.catalogue().setSelectedCategoryId(category);
        c.catalogue().setMenuSearchQuery(search);
        QTEST(ids(c.catalogue().filteredMenuItems()), "expected");
        // The list, its QVariant form for QML and the model are three views of one result, so they
        // are checked side by side for the same filters.
        QCOMPARE(c.catalogue().filteredMenuItemsVariant().size(), c.catalogue().filteredMenuItems().size());
        QTEST(modelIds(c.catalogue().filteredMenuModel()), "expected");
    }

    // The grid's model reads the catalogue at the filtered positions and resets on each keystroke.
    void filteredModelFollowsTheSearch()
    {
        RestaurantController c;
        c.catalogue().menuItems().replace(filterCatalogue());
        RestaurantListModel *model = c.catalogue().filteredMenuModel();
        QCOMPARE(modelIds(model), QStringLiteral("1,2,3,4"));
        // Both spies start after the first reading of the model, so they count what the two
        // searches cause and nothing from the setup.
        QSignalSpy resets(model, &QAbstractItemModel::modelReset);
        QSignalSpy counts(model, &RestaurantListModel::countChanged);
        c.catalogue().setMenuSearchQuery(QStringLiteral("p"));
        QCOMPARE(modelIds(model), QStringLiteral("1,2"));
        c.catalogue().setMenuSearchQuery(QStringLiteral("pa"));
        QCOMPARE(modelIds(model), QStringLiteral("1,2"));
        // The second search finds the same two dishes, yet the model is reset again. The count is
        // announced once, for the fall from 4 rows to 2, because it did not change the second
        // time.
        QCOMPARE(resets.count(), 2);
        QCOMPARE(counts.count(), 1);
        QCOMPARE(model->get(1).value<RestaurantMenuItem>().name, QStringLiteral("Veg Soup"));
        // A row past the end gives an invalid QVariant, although the catalogue behind the model
        // has a dish at that position.
        QVERIFY(!model->get(2).isValid());
        // Removing the first dish moves the others up by one, so positions worked out before would
        // point at the wrong dishes. The search still holds, which leaves dish 2 alone.
        c.catalogue().menuItems().removeAt(0);
        QCOMPARE(modelIds(model), QStringLiteral("2"));
    }

    void filteredItemsFollowTheCatalogue()
    {
        RestaurantController c;
        c.catalogue().menuItems().replace(filterCatalogue());
        c.catalogue().setMenuSearchQuery(QStringLiteral("lassi"));
        QCOMPARE(ids(c.catalogue().filteredMenuItems()), QStringLiteral("4"));
        QSignalSpy filtered(&c.catalogue(), &CatalogueDomain::filteredMenuItemsChanged);
        // A copy is changed and then put back through update(), the way by which the list learns
        // of the change and the filtered result follows.
        RestaurantMenuItem renamed = c.catalogue().menuItems().at(3);
        renamed.name = QStringLiteral("Mango Shake");
        c.catalogue().menuItems().update(3, renamed);  // the index is rebuilt after every change
        QCOMPARE(filtered.count(), 1);
        // The renamed dish no longer matches "lassi", so the result is empty although the search
        // text was not touched.
        QCOMPARE(ids(c.catalogue().filteredMenuItems()), QString());
        QCOMPARE(c.catalogue().menuItemById(QStringLiteral("4"))->name, QStringLiteral("Mango Shake"));
        // Ids are compared whole: "40" does not find dish "4", and an unknown id gives nothing
        // rather than an empty dish.
        QVERIFY(!c.catalogue().menuItemById(QStringLiteral("40")));
    }
};

QUENMORA_TEST(TestCart)
#include "tst_cart.moc"
