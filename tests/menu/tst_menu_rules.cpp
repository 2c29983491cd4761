// The dish catalogue's rules that need no window: the filter, the grid columns, the card texts,
// the picture-address normaliser and the texts of the price fields and the tax box.
#include "TestMain.h"
#include "RecordBuilders.h"

#include "restaurant/core/ImageAddress.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/views/menu/RestaurantMenuRules.h"

#include <QtGui/QImage>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

using namespace quenmora::menu;

namespace {

// Every dish built here has id "1" and price 100, so only the arguments tell dishes apart. The
// menu id defaults to "5", and the menu rows of the filter test rely on that.
RestaurantMenuItem item(const QString &name, const QString &description, const QString &categoryId,
                        std::optional<QString> categoryName, FoodType type, const QString &menuId = QStringLiteral("5"))
{
    return quenmora::test::dish(QStringLiteral("1"), name, 100, {.categoryName = categoryName, .menuId = menuId},
                                categoryId, description, type);
}

// Builds a dish whose base price and variation prices are the only values that matter. An empty
// list leaves it with no variations, which priceText tests as its own case.
RestaurantMenuItem priced(double base, QList<double> variationPrices)
{
    RestaurantMenuItem d = item(QStringLiteral("Dal"), QString(), QStringLiteral("3"), std::nullopt, FoodType::veg);
    d.price = base;
    for (double p : variationPrices)
        d.variations.append({QStringLiteral("v"), QStringLiteral("x"), p});
    return d;
}

// Passed to displaySource as the server address. Expected values are built from it too, so
// changing the port here needs no change in the rows.
const QString origin = QStringLiteral("http://127.0.0.1:8765");

}  // namespace

// Qt Test runs a slot once per row of the slot with the same name plus _data, so each such pair
// must agree on column names and types. Slots without a _data partner run once.
class TestMenuRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void filter_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("food");
        QTest::addColumn<QStringList>("expected");
        // Takes plain literals and converts them, because the cells must hold exactly the QString
        // type that the columns declare and QFETCH asks for.
        auto row = [](const char *tag, const char *s, const char *c, const char *m, const char *f, QStringList e) {
            QTest::newRow(tag) << QString::fromUtf8(s) << QString::fromUtf8(c) << QString::fromUtf8(m)
                               << QString::fromUtf8(f) << e;
        };
        // Expected names follow the order of the catalogue in filter(), since matches are
        // collected while walking it.
        row("no filter", "", "all", "all", "all", {"Paneer Tikka", "Paneer-Tikka", "Lime Soda", "Mystery Plate", "Egg Curry"});
        row("capitals and blanks", "  PANEER ", "all", "all", "all", {"Paneer Tikka", "Paneer-Tikka"});
        // Only the ends of the search text are trimmed. The space inside has to match, so
        // "Paneer-Tikka" with its hyphen drops out.
        row("inner spaces count", "paneer tikka", "all", "all", "all", {"Paneer Tikka"});
        row("description", "smoky", "all", "all", "all", {"Paneer Tikka"});
        // No name or description contains "12", so the match can only come from the category id of
        // Lime Soda.
        row("category id", "12", "all", "all", "all", {"Lime Soda"});
        row("category name", "starter", "all", "all", "all", {"Paneer Tikka", "Paneer-Tikka"});
        // The category choice may be an id, as here, or a name in any case, as in the next row.
        row("category by id", "", "11", "all", "all", {"Paneer Tikka", "Paneer-Tikka"});
        row("category by name any case", "", "BEVERAGES", "all", "all", {"Lime Soda"});
        row("menu", "", "all", "6", "all", {"Lime Soda"});
        row("veg", "", "all", "all", "veg", {"Paneer Tikka", "Paneer-Tikka"});
        row("non-veg", "", "all", "all", "nonVeg", {"Egg Curry"});
        row("other only under all", "", "all", "all", "drink", {"Lime Soda"});
        row("all four together", "paneer", "11", "5", "veg", {"Paneer Tikka", "Paneer-Tikka"});
        // The conditions are joined by "and": this differs from the row above only in menu "6",
        // and both paneer dishes are on menu "5", so nothing is left.
        row("all four, one fails", "paneer", "11", "6", "veg", {});
    }
    void filter()
    {
        QFETCH(QString, search);
        QFETCH(QString, category);
        QFETCH(QString, menu);
        QFETCH(QString, food);
        QFETCH(QStringList, expected);
        // The rows depend on this mix: Lime Soda alone is on menu "6", and Mystery Plate has
        // neither a category name nor a specific food type.
        const QList<RestaurantMenuItem> catalogue{
            item("Paneer Tikka", "Smoky cottage cheese", "11", QStringLiteral("Starters"), FoodType::veg),
            item("Paneer-Tikka", "", "11", QStringLiteral("Starters"), FoodType::veg),
            item("Lime Soda", "", "12", QStringLiteral("Beverages"), FoodType::drink, QStringLiteral("6")),
            item("Mystery Plate", "", "0", std::nullopt, FoodType::other),
            item("Egg Curry", "", "13", QStringLiteral("Mains"), FoodType::nonVeg),
        };
        const CatalogueFilter f{search, category, menu, food};
        QStringList got;
        for (const auto &d : catalogue) {
            if (passesFilter(d, f))
                got.append(d.name);
        }
        QCOMPARE(got, expected);
    }

    void otherFoodTypeOnlyUnderAll()
    {
        const auto d = item("Mystery Plate", "", "0", std::nullopt, FoodType::other);
        // Category and menu stay at "all" and the search is empty, so only the food choice can
        // reject the dish. The pill is passed as the message to show which one failed.
        for (const char *pill : {"veg", "nonVeg", "egg", "drink", "halal"})
            QVERIFY2(!passesFilter(d, {QString(), QStringLiteral("all"), QStringLiteral("all"), QString::fromLatin1(pill)}), pill);
        // A filter left at its defaults must let the dish through.
        QVERIFY(passesFilter(d, {}));
    }

    void gridColumns_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        // The limits are exclusive: 1101 gives three columns but 1100 still gives two, and 701
        // gives two but 700 gives one.
        QTest::newRow("1101") << 1101.0 << 3;
        QTest::newRow("1100") << 1100.0 << 2;
        QTest::newRow("701") << 701.0 << 2;
        QTest::newRow("700") << 700.0 << 1;
        QTest::newRow("320") << 320.0 << 1;
    }
    void gridColumns()
    {
        QFETCH(double, width);
        QFETCH(int, columns);
        // The full qualification is needed because inside the class the plain name finds this slot
        // and hides the function under test.
        QCOMPARE(quenmora::menu::gridColumns(width), columns);
    }

    void priceText_data()
    {
        QTest::addColumn<double>("base");
        QTest::addColumn<QList<double>>("variations");
        QTest::addColumn<QString>("expected");
        // Zero prices are left out of the range, and the base of 99 is ignored once a variation
        // has a price: 120, 250 and 0 give 120 to 250.
        QTest::newRow("range without the 0") << 99.0 << QList<double>{120, 250, 0} << QStringLiteral("₹120 - ₹250");
        QTest::newRow("one price") << 99.0 << QList<double>{150, 150} << QStringLiteral("₹150");
        // With no variation above zero the text falls back to the base price, rounded to whole
        // rupees, so 99.5 becomes 100.
        QTest::newRow("free variations, base 99.5") << 99.5 << QList<double>{0, 0} << QStringLiteral("₹100");
        QTest::newRow("free variations, base 0") << 0.0 << QList<double>{0} << QStringLiteral("₹0");
        QTest::newRow("no variations, base 0") << 0.0 << QList<double>{} << QStringLiteral("₹0");
        QTest::newRow("no variations, no grouping") << 1234.4 << QList<double>{} << QStringLiteral("₹1234");
    }
    void priceText()
    {
        QFETCH(double, base);
        QFETCH(QList<double>, variations);
        QFETCH(QString, expected);
        QCOMPARE(itemPriceText(priced(base, variations)), expected);
    }

    void cardTexts()
    {
        // A description of blanks only counts as empty and gets the stock sentence. Category id
        // "0" without a name gives the general label.
        RestaurantMenuItem d = item("Soup", "   ", "0", std::nullopt, FoodType::veg);
        QCOMPARE(categoryLabel(d), QStringLiteral("DISH"));
        QCOMPARE(descriptionText(d), QStringLiteral("Freshly prepared and made to order."));
        d.categoryId = QString();
        QCOMPARE(categoryLabel(d), QStringLiteral("DISH"));
        d.categoryId = QStringLiteral("7");
        QCOMPARE(categoryLabel(d), QStringLiteral("7"));
        // The name wins over the id "7" set above, and is trimmed and put in capitals.
        d.categoryNameValue = QStringLiteral(" Soups ");
        QCOMPARE(categoryLabel(d), QStringLiteral("SOUPS"));
        QCOMPARE(preparationText(d), QStringLiteral("15m"));
        d.preparationMinutes = 0;
        QCOMPARE(preparationText(d), QString());
    }

    void pictureAddress_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("expected");
        const QString assets = QStringLiteral("qrc:/qt/qml/Quenmora/assets/");
        // The sum is evaluated before the stream operator, so the joined address lands in one
        // cell.
        QTest::newRow("app asset") << "assets/business_tools/carts.png" << assets + "business_tools/carts.png";
        QTest::newRow("asset climbing out") << "assets/../../x.png" << QString();
        QTest::newRow("asset with leading slash") << "assets//etc/x.png" << QString();
        QTest::newRow("asset with colon") << "assets/c:x.png" << QString();
        QTest::newRow("scheme-like name") << "file:x.png" << QString();
        QTest::newRow("file address") << "file:///etc/passwd" << QString();
        QTest::newRow("bare name") << "a.jpg" << origin + "/user-uploads/item/a.jpg";
        QTest::newRow("leading slash") << "/storage/a.jpg" << origin + "/storage/a.jpg";
        QTest::newRow("user-uploads") << "user-uploads/item/a.jpg" << origin + "/user-uploads/item/a.jpg";
        QTest::newRow("https kept") << "https://cdn.test/a.jpg" << "https://cdn.test/a.jpg";
        QTest::newRow("plain http elsewhere") << "http://cdn.test/a.jpg" << QString();
        QTest::newRow("http to the origin") << origin + "/user-uploads/item/a.jpg" << origin + "/user-uploads/item/a.jpg";
        // A development host is swapped for the origin together with its port: 8000 disappears and
        // the path stays.
        QTest::newRow("dev host with port") << "http://localhost:8000/user-uploads/item/a.jpg"
                                            << origin + "/user-uploads/item/a.jpg";
        QTest::newRow("dev host at the end") << "http://127.0.0.1" << origin;
        // The host must match as a whole. This one merely begins with localhost, so it is treated
        // as any other plain http address and gives an empty result.
        QTest::newRow("dev host as a prefix of another host") << "http://localhost.evil.test/a.jpg" << QString();
        // Again only a prefix, but over https, so the address comes back unchanged instead of
        // being moved to the origin.
        QTest::newRow("placeholder host as a prefix")
            << QStringLiteral("https://%1.evil.test/a.jpg").arg(QLatin1String(quenmora::images::placeholderDevHost))
            << QStringLiteral("https://%1.evil.test/a.jpg").arg(QLatin1String(quenmora::images::placeholderDevHost));
        QTest::newRow("placeholder host") << QStringLiteral("https://%1/a.jpg").arg(QLatin1String(quenmora::images::placeholderDevHost))
                                          << origin + "/a.jpg";
        QTest::newRow("drawing") << "https://cdn.test/logo.SVG" << QString();
        // The name is refused although it ends in .png, so checking the extension alone would not
        // satisfy this row.
        QTest::newRow("food.svg any case") << "https://cdn.test/Food.svg.png" << QString();
        // After C++ unescaping the input still has its outer quotes and a backslash before each
        // slash, as in a JSON string. Both must be removed before the address is judged.
        QTest::newRow("quoted with escaped slashes") << "\"https:\\/\\/cdn.test\\/a.jpg\"" << "https://cdn.test/a.jpg";
        QTest::newRow("empty") << "  " << QString();
    }
    void pictureAddress()
    {
        QFETCH(QString, raw);
        QFETCH(QString, expected);
        QCOMPARE(quenmora::images::displaySource(raw, origin), expected);
    }

    void fieldTexts()
    {
        // Whole amounts show no decimals and others show exactly two, so 12.3456 is rounded to
        // 12.35. The percent text follows the same pattern.
        QCOMPARE(priceFieldText(99.5), QStringLiteral("99.50"));
        QCOMPARE(priceFieldText(120), QStringLiteral("120"));
        QCOMPARE(priceFieldText(12.3456), QStringLiteral("12.35"));
        QCOMPARE(taxPercentText(5), QStringLiteral("5%"));
        QCOMPARE(taxPercentText(2.5), QStringLiteral("2.50%"));
        // The argument is a number of selected taxes, not a rate; zero has its own wording.
        QCOMPARE(taxBadgeText(0), QStringLiteral("Tax Free (0% GST)"));
        QCOMPARE(taxBadgeText(2), QStringLiteral("2 Selected"));
    }

    void photoIsScaledForUpload()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("big.png"));
        QImage big(2400, 1200, QImage::Format_ARGB32);
        big.fill(Qt::blue);
        QVERIFY(big.save(path));
        const std::optional<ScaledPhoto> photo = scaledPhoto(path);
        // QVERIFY leaves the slot on failure, so the empty optional is never dereferenced below.
        QVERIFY(photo);
        QCOMPARE(photo->fileName, QStringLiteral("big.jpg"));
        QImage back;
        // Naming the format makes the load fail if the bytes are still PNG, which the .jpg file
        // name alone would not reveal.
        QVERIFY(back.loadFromData(photo->bytes, "JPEG"));
        // Both sides are halved, from 2400 by 1200, so the proportions are kept.
        QCOMPARE(back.size(), QSize(1200, 600));

        // The suffix claims a picture but the content is text, so the refusal must come from
        // reading the data.
        QFile text(dir.filePath(QStringLiteral("notes.png")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
        // Closing flushes the buffered text, so scaledPhoto sees the full content on disk.
        text.close();
        QVERIFY(!scaledPhoto(text.fileName()));
    }
};

// The moc include after this line is required because the Q_OBJECT class is defined in a source
// file, not a header.
QUENMORA_GUI_TEST(TestMenuRules)
#include "tst_menu_rules.moc"
