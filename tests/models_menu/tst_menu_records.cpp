/*
 * Checks how a menu dish settles its price, menus and category name, and how a cart line builds
 * its unit price, total and key from that dish. Small text specs in the data rows are turned by
 * the helpers into price lists and variations, and tikka puts these into one standard dish. Qt
 * Test calls a slot once per row of the slot named the same with _data added, so the two must
 * agree on column names and types. The last test reads the same values by property name through
 * the meta-objects.
 */
#include "TestMain.h"
#include "RecordBuilders.h"
#include "restaurant/models/RestaurantCartItem.h"
#include "restaurant/models/RestaurantMenuItem.h"

#include <QtTest/QTest>

using quenmora::test::addOn;

namespace {

// "Dine In=150;Pickup=120" -> ordered price list; "-" -> present but empty; "" -> none.
std::optional<RestaurantOrderTypePrices> prices(const QString &text)
{
    // Must come before the split: splitting empty text still gives one empty entry, which has no
    // second part for kv.at(1) to read.
    if (text.isEmpty())
        return std::nullopt;
    RestaurantOrderTypePrices out;
    // Returns a set optional holding an empty list, so a row can tell a dish with an empty price
    // map from a dish with none.
    if (text == QLatin1String("-"))
        return out;
    // Each entry needs an equals sign, or kv.at(1) is out of range. Order and repeated keys are
    // kept, so "Pickup=0;pickup=70" gives two entries, which one of the rows below relies on.
    for (const QString &entry : text.split(QLatin1Char(';'))) {
        const QStringList kv = entry.split(QLatin1Char('='));
        out.append({kv.at(0), kv.at(1).toDouble()});
    }
    return out;
}

// "0,90,60" -> variations with ids v1, v2, ...
QList<RestaurantMenuItemVariation> variations(const QString &text)
{
    QList<RestaurantMenuItemVariation> out;
    // Without this return the split would yield one empty entry and so a variation priced 0
    // instead of no variations.
    if (text.isEmpty())
        return out;
    // The id is numbered from the size before the append, so "0,90,60" gives v1 at 0, v2 at 90 and
    // v3 at 60. Zero and negative prices are let through on purpose, as rows need them.
    for (const QString &p : text.split(QLatin1Char(',')))
        out.append({QStringLiteral("v%1").arg(out.size() + 1), QStringLiteral("V"), p.toDouble()});
    return out;
}

// Paneer Tikka at the price, with order-type prices ("Dine In=150;Pickup=120") and variation prices.
RestaurantMenuItem tikka(double price, const QString &priceSpec = {}, const QString &variationSpec = {})
{
    // The id 12 starts the cart keys expected below, and the closing 4 is the category id that
    // categoryName falls back to, as no category name is set. Left-out specs give no price map and
    // no variations.
    return quenmora::test::dish(QStringLiteral("12"), QStringLiteral("Paneer Tikka"), price,
                                {.orderTypePrices = prices(priceSpec), .variations = variations(variationSpec)},
                                QStringLiteral("4"));
}

}  // namespace

// Q_OBJECT in a source file is why the matching .moc file has to be included at the end.
class TestMenuRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows fix the order of the sources: a positive map entry for the order type, then a
    // positive base price, then the lowest positive variation, then the lowest positive map price
    // of whatever type, and finally 0.
    void priceForOrderType_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("orderTypePrices");
        QTest::addColumn<QString>("variationPrices");
        QTest::addColumn<OrderType>("type");
        QTest::addColumn<double>("expected");

        const QString dinePickup("Dine In=150;Pickup=120");
        QTest::newRow("map dine-in") << 0.0 << dinePickup << QString() << OrderType::dineIn << 150.0;
        QTest::newRow("map pickup for takeaway") << 0.0 << dinePickup << QString() << OrderType::takeaway << 120.0;
        // Delivery has no entry, the base is 0 and there are no variations, so the lower of 150
        // and 120 is taken even though it belongs to pickup.
        QTest::newRow("no delivery entry, no base: lowest map price")
            << 0.0 << dinePickup << QString() << OrderType::delivery << 120.0;
        QTest::newRow("map wins over base price") << 99.0 << dinePickup << QString() << OrderType::dineIn << 150.0;
        // Takeaway is looked up under Pickup only if that exact spelling is in the map. Here it is
        // not, so the key sought is Takeaway, which PICKUP does not match, and the base price 80
        // stands.
        QTest::newRow("PICKUP is not Pickup: key becomes Takeaway, base applies")
            << 80.0 << QString("PICKUP=100") << QString() << OrderType::takeaway << 80.0;
        // The same failed lookup with a base of 0 goes on to the lowest map price, 100 rather than
        // 130.
        QTest::newRow("PICKUP without base: effective price")
            << 0.0 << QString("PICKUP=100;Dine In=130") << QString() << OrderType::takeaway << 100.0;
        QTest::newRow("Takeaway key when no Pickup")
            << 50.0 << QString("Takeaway=90") << QString() << OrderType::takeaway << 90.0;
        // The exact spelling Pickup settles which key to seek, and the search for it then ignores
        // case. The entry at 0 is passed over and pickup=70 is found before the base price 10 is
        // tried.
        QTest::newRow("exact Pickup present: case-insensitive walk skips zero")
            << 10.0 << QString("Pickup=0;pickup=70") << QString() << OrderType::takeaway << 70.0;
        // A Pickup entry fixes the key even when its price is 0, so the 90 under Takeaway is not
        // considered and the base price 10 is used.
        QTest::newRow("Pickup present hides Takeaway entry")
            << 10.0 << QString("Pickup=0;Takeaway=90") << QString() << OrderType::takeaway << 10.0;
        QTest::newRow("zero delivery entry passed over") << 80.0 << QString("Delivery=0") << QString()
                                                         << OrderType::delivery << 80.0;
        QTest::newRow("key compared ignoring case") << 0.0 << QString("dine in=130") << QString() << OrderType::dineIn
                                                    << 130.0;
        QTest::newRow("variations only: lowest positive") << 0.0 << QString() << QString("0,90,60")
                                                          << OrderType::delivery << 60.0;
        // Variations are tried as a group before the map, so 60 is taken although the map holds a
        // cheaper 40.
        QTest::newRow("variations before map prices") << 0.0 << QString("Dine In=40") << QString("0,90,60")
                                                      << OrderType::delivery << 60.0;
        QTest::newRow("base before variations") << 50.0 << QString() << QString("20") << OrderType::dineIn << 50.0;
        QTest::newRow("empty map, nothing positive") << 0.0 << QString("-") << QString("0") << OrderType::dineIn
                                                     << 0.0;
        // A base of -5 counts as no price, just as 0 does, and the delivery price 40 then serves
        // for dine-in.
        QTest::newRow("negative base, map price for another type")
            << -5.0 << QString("Delivery=40") << QString() << OrderType::dineIn << 40.0;
    }
    void priceForOrderType()
    {
        QFETCH(double, price);
        QFETCH(QString, orderTypePrices);
        QFETCH(QString, variationPrices);
        QFETCH(OrderType, type);
        QFETCH(double, expected);
        // QCOMPARE allows doubles a tiny relative difference, but an expected 0 has to be met
        // exactly.
        QCOMPARE(tikka(price, orderTypePrices, variationPrices).getPriceForOrderType(type), expected);
    }

    // Same order as the fallback above, without an order type: positive base, lowest positive
    // variation, lowest positive map price, then 0.
    void effectivePrice_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("orderTypePrices");
        QTest::addColumn<QString>("variationPrices");
        QTest::addColumn<double>("expected");
        // The base price wins by rank and not by size, since 10 and 5 are both lower than 70.
        QTest::newRow("base price") << 70.0 << QString("Dine In=10") << QString("5") << 70.0;
        QTest::newRow("lowest positive variation") << 0.0 << QString("Dine In=10") << QString("0,90,60") << 60.0;
        // The zero variation and the zero delivery entry are both skipped, which leaves 150 and
        // 120.
        QTest::newRow("all variations zero: lowest map price") << 0.0 << QString("Dine In=150;Delivery=0;Pickup=120")
                                                               << QString("0") << 120.0;
        // Negative amounts are never returned: with -1, 0 and -3 as the inputs the answer is 0.
        QTest::newRow("nothing positive") << -1.0 << QString("Dine In=0") << QString("0,-3") << 0.0;
    }
    void effectivePrice()
    {
        QFETCH(double, price);
        QFETCH(QString, orderTypePrices);
        QFETCH(QString, variationPrices);
        QFETCH(double, expected);
        QCOMPARE(tikka(price, orderTypePrices, variationPrices).effectivePrice(), expected);
    }

    // Two defaults follow one another. A menu id not given becomes menu_main, and a list not given
    // then becomes that one id, or stays empty if the id is empty or 0. The columns are QVariant
    // because not given and given empty lead to different results.
    void menuDefaults_data()
    {
        QTest::addColumn<QVariant>("menuId");  // invalid: not given
        QTest::addColumn<QVariant>("menuIds"); // invalid: not given
        QTest::addColumn<QString>("expectedMenuId");
        QTest::addColumn<QStringList>("expectedMenuIds");
        QTest::newRow("nothing given") << QVariant() << QVariant() << QString("menu_main")
                                       << QStringList{"menu_main"};
        QTest::newRow("menu 0 has no menus") << QVariant(QString("0")) << QVariant() << QString("0") << QStringList{};
        QTest::newRow("empty menu id has no menus") << QVariant(QString("")) << QVariant() << QString("")
                                                    << QStringList{};
        QTest::newRow("one menu") << QVariant(QString("5")) << QVariant() << QString("5") << QStringList{"5"};
        // An empty list that was given is kept as it is; the id 5 is not filled in.
        QTest::newRow("given list used unchanged") << QVariant(QString("5")) << QVariant(QStringList{})
                                                   << QString("5") << QStringList{};
        QTest::newRow("given list not merged") << QVariant(QString("5")) << QVariant(QStringList{"7", "8"})
                                               << QString("5") << QStringList{"7", "8"};
    }
    void menuDefaults()
    {
        QFETCH(QVariant, menuId);
        QFETCH(QVariant, menuIds);
        QFETCH(QString, expectedMenuId);
        QFETCH(QStringList, expectedMenuIds);
        RestaurantMenuItemOptions options;
        // Options are set only for valid variants. Calling toString on an invalid one would give
        // an empty id, and the first row would then lose its menu_main default.
        if (menuId.isValid())
            options.menuId = menuId.toString();
        if (menuIds.isValid())
            options.menuIds = menuIds.toStringList();
        const RestaurantMenuItem item("1", "Tea", "2", "", FoodType::drink, "", 20, options);
        QCOMPARE(item.menuId, expectedMenuId);
        QCOMPARE(item.menuIds, expectedMenuIds);
    }

    void constructorDefaults()
    {
        const RestaurantMenuItem item("1", "Tea", "2", "Hot", FoodType::drink, "t.jpg", 20);
        QCOMPARE(item.preparationMinutes, 15);
        QVERIFY(item.isAvailable);
        QVERIFY(item.showOnCustomerSite);
        // These optionals have to be unset, not set to something empty, so that a value left out
        // can be told from an empty one.
        QVERIFY(!item.taxIds.has_value());
        QVERIFY(!item.orderTypePrices.has_value());
        QVERIFY(!item.categoryNameValue.has_value());
        QVERIFY(item.variations.isEmpty());
        QVERIFY(item.modifierGroups.isEmpty());
    }

    // The category id, the third constructor argument, stands in for a name that is missing or
    // empty.
    void categoryName_data()
    {
        QTest::addColumn<QVariant>("categoryName");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none: category id") << QVariant() << QString("4");
        QTest::newRow("empty: category id") << QVariant(QString("")) << QString("4");
        QTest::newRow("given") << QVariant(QString("Starters")) << QString("Starters");
    }
    void categoryName()
    {
        QFETCH(QVariant, categoryName);
        QFETCH(QString, expected);
        RestaurantMenuItemOptions options;
        if (categoryName.isValid())
            options.categoryName = categoryName.toString();
        const RestaurantMenuItem item("1", "Soup", "4", "", FoodType::veg, "", 90, options);
        QCOMPARE(item.categoryName(), expected);
    }

    // A filter of exactly "all" accepts the dish whatever its menus. Other filters are trimmed and
    // compared without regard to case against both the dish's menu id and its list.
    void belongsToMenu_data()
    {
        QTest::addColumn<QString>("menuId");
        QTest::addColumn<QStringList>("menuIds");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("expected");
        QTest::newRow("all matches anything") << QString("0") << QStringList{} << QString("all") << true;
        QTest::newRow("All is an ordinary id") << QString("3") << QStringList{"3"} << QString("All") << false;
        // Not the wildcard, because of the capital letter: "All" matches here since the menu id
        // "ALL " trims and folds to the same text.
        QTest::newRow("All against a menu named all") << QString("ALL ") << QStringList{} << QString("All") << true;
        QTest::newRow("blank-padded filter matches list entry") << QString("2") << QStringList{"9", "5"}
                                                                << QString(" 5 ") << true;
        QTest::newRow("list entry trimmed and folded") << QString("2") << QStringList{" Lunch "} << QString("LUNCH")
                                                       << true;
        QTest::newRow("main menu id") << QString(" Menu_Main") << QStringList{} << QString("menu_main") << true;
        QTest::newRow("no match") << QString("2") << QStringList{"5"} << QString("6") << false;
        QTest::newRow("empty filter matches empty menu id") << QString("") << QStringList{} << QString("") << true;
    }
    void belongsToMenu()
    {
        QFETCH(QString, menuId);
        QFETCH(QStringList, menuIds);
        QFETCH(QString, filter);
        QFETCH(bool, expected);
        // The list is passed even when empty, which stops the constructor from filling it with the
        // menu id. Rows with an empty list therefore test the menu id by itself.
        const RestaurantMenuItem item("1", "Tea", "2", "", FoodType::drink, "", 20,
                                      {.menuId = menuId, .menuIds = menuIds});
        QCOMPARE(item.belongsToMenu(filter), expected);
    }

    // A chosen variation's price takes the place of the dish's price, add-ons are added to it, and
    // the total is that sum times the quantity. In the first row 200 + 20 + 15 = 235, and 3 times
    // 235 is 705.
    void cartUnitPrice_data()
    {
        QTest::addColumn<QString>("variation"); // price of the chosen variation; empty: none
        QTest::addColumn<QString>("variationOwn"); // its own order-type prices, as for prices()
        QTest::addColumn<QList<double>>("addOns");
        QTest::addColumn<OrderType>("type");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<double>("unit");
        QTest::addColumn<double>("total");
        // The dish: base 0, "Dine In" 150, "Pickup" 120.
        QTest::newRow("variation replaces price, dine-in") << QString("200") << QString() << QList<double>{20, 15}
                                                           << OrderType::dineIn << 3 << 235.0 << 705.0;
        QTest::newRow("variation replaces price, takeaway") << QString("200") << QString() << QList<double>{20, 15}
                                                            << OrderType::takeaway << 3 << 235.0 << 705.0;
        // A chosen variation at 0 is a real price. It does not fall back to the dish's 150, unlike
        // the zero prices skipped when a dish looks for its own price.
        QTest::newRow("variation priced 0 stays 0") << QString("0") << QString() << QList<double>{} << OrderType::dineIn << 2
                                                    << 0.0 << 0.0;
        // No variation is chosen, so takeaway uses the dish's Pickup price: 120 + 10 = 130, twice
        // that is 260.
        QTest::newRow("order-type price plus add-on") << QString() << QString() << QList<double>{10} << OrderType::takeaway << 2
                                                      << 130.0 << 260.0;
        QTest::newRow("dish price for dine-in") << QString() << QString() << QList<double>{} << OrderType::dineIn << 1 << 150.0
                                                << 150.0;
        // A variation's own price for the order type; its price where it has none.
        QTest::newRow("variation's own dine-in price") << QString("200") << QString("Dine In=210;Pickup=190")
                                                       << QList<double>{15} << OrderType::dineIn << 2 << 225.0 << 450.0;
        QTest::newRow("variation's own pickup price") << QString("200") << QString("Dine In=210;Pickup=190")
                                                      << QList<double>{} << OrderType::takeaway << 1 << 190.0 << 190.0;
        // With no delivery entry the variation uses its plain price 200, not the lowest of its own
        // map, which would be 190.
        QTest::newRow("variation without a delivery price") << QString("200") << QString("Dine In=210;Pickup=190")
                                                            << QList<double>{} << OrderType::delivery << 1 << 200.0 << 200.0;
        // The dish itself does fall to the lowest map price, 120, and four of them make 480.
        QTest::newRow("delivery falls to lowest") << QString() << QString() << QList<double>{} << OrderType::delivery << 4
                                                  << 120.0 << 480.0;
    }
    void cartUnitPrice()
    {
        QFETCH(QString, variation);
        QFETCH(QString, variationOwn);
        QFETCH(QList<double>, addOns);
        QFETCH(OrderType, type);
        QFETCH(int, quantity);
        QFETCH(double, unit);
        QFETCH(double, total);
        std::optional<RestaurantMenuItemVariation> chosen;
        // Empty text means no variation, while "0" goes on to become a chosen variation priced 0.
        if (!variation.isEmpty())
            chosen = RestaurantMenuItemVariation{"7", "Large", variation.toDouble(), prices(variationOwn)};
        QList<RestaurantModifierItem> modifiers;
        for (double p : addOns)
            modifiers.append(addOn(QString::number(modifiers.size() + 1), p));
        const RestaurantCartItem line(tikka(0, "Dine In=150;Pickup=120"), quantity, std::nullopt, chosen, modifiers);
        QCOMPARE(line.unitPriceFor(type), unit);
        QCOMPARE(line.totalPriceFor(type), total);
    }

    // The key is the dish id, the variation id or the word base, and the add-on ids sorted and
    // joined by commas, with underscores between the three parts. The last underscore stays when
    // there are no add-ons.
    void cartKey_data()
    {
        QTest::addColumn<QString>("variantId"); // empty: no variation
        QTest::addColumn<QStringList>("addOnIds");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain dish") << QString() << QStringList{} << QString("12_base_");
        QTest::newRow("variation") << QString("7") << QStringList{} << QString("12_7_");
        // Ids are compared as text and not as numbers, so 10 comes before 2.
        QTest::newRow("add-ons sorted as text") << QString() << QStringList{"9", "10", "2"}
                                                << QString("12_base_10,2,9");
        QTest::newRow("variation and add-ons") << QString("3") << QStringList{"b", "a"} << QString("12_3_a,b");
        // A chosen variation with an empty id leaves its part blank, giving two underscores in a
        // row rather than base.
        QTest::newRow("chosen variation with empty id") << QString("") << QStringList{"1"} << QString("12__1");
    }
    void cartKey()
    {
        QFETCH(QString, variantId);
        QFETCH(QStringList, addOnIds);
        QFETCH(QString, expected);
        std::optional<RestaurantMenuItemVariation> chosen;
        // Tests for null and not for empty: QString() means no variation, whereas QString("") is a
        // chosen variation without an id. Using isEmpty here would turn the last row's key into
        // 12_base_1.
        if (!variantId.isNull())
            chosen = RestaurantMenuItemVariation{variantId, "V", 10};
        QList<RestaurantModifierItem> modifiers;
        for (const QString &id : addOnIds)
            modifiers.append(addOn(id, 5));
        const RestaurantCartItem line(tikka(10), 1, std::nullopt, chosen, modifiers);
        QCOMPARE(line.cartKey(), expected);
    }

    // The two lines differ in note, quantity and add-on order together, and both keys come to
    // 12_base_1,2.
    void cartKeyIgnoresNoteQuantityAndAddOnOrder()
    {
        const RestaurantCartItem a(tikka(10), 1, QString("no onion"), std::nullopt, {addOn("2", 5), addOn("1", 5)});
        const RestaurantCartItem b(tikka(10), 4, std::nullopt, std::nullopt, {addOn("1", 5), addOn("2", 5)});
        QCOMPARE(a.cartKey(), b.cartKey());
    }

    void gadgetPropertiesReadable()
    {
        const RestaurantCartItem line(tikka(0, "Dine In=150"), 2, QString("less spicy"));
        const QMetaObject &mo = RestaurantCartItem::staticMetaObject;
        // A name that is not a declared property gives index -1, an invalid property and an empty
        // QVariant, so a renamed property fails the comparisons below instead of the build.
        auto read = [&](const char *name) { return mo.property(mo.indexOfProperty(name)).readOnGadget(&line); };
        QCOMPARE(read("note").toString(), QString("less spicy"));
        QCOMPARE(read("cartKey").toString(), QString("12_base_"));
        QCOMPARE(read("quantity").toInt(), 2);
        const RestaurantMenuItem item = read("menuItem").value<RestaurantMenuItem>();
        QCOMPARE(item.name, QString("Paneer Tikka"));
        const QMetaObject &itemMo = RestaurantMenuItem::staticMetaObject;
        // No category name was given to this dish, so the property shows the same fallback to the
        // category id as the C++ getter.
        QCOMPARE(itemMo.property(itemMo.indexOfProperty("categoryName")).readOnGadget(&item).toString(), QString("4"));
        const QMetaProperty foodType = itemMo.property(itemMo.indexOfProperty("foodType"));
        // The property has to be known to the meta-object as an enum; its value is then read as a
        // plain number, 2 for egg.
        QVERIFY(foodType.isEnumType());
        const RestaurantMenuItem egg("1", "Omelette", "2", "", FoodType::egg, "", 60);
        QCOMPARE(foodType.readOnGadget(&egg).toInt(), 2);
    }
};

QUENMORA_TEST(TestMenuRecords)
#include "tst_menu_records.moc"
