// The POS screens' pure rules: table codes on the ribbon, the grid's measures, the layout switch,
// picture addresses, whole-rupee texts and the guest count.
#include "TestMain.h"

#include "restaurant/core/MoneyText.h"
#include "restaurant/views/pos/PosRules.h"

#include <QtTest/QTest>

// Each slot calls static or free functions with plain values and needs no controller, server or
// event loop, so the slots do not depend on one another or on their order.
class TestPosRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // "T-" goes in front unless the code already begins with a marker of its own, such as T, PR or
    // "Special", in either case where the rows show both.
    void ribbonTableCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("shown");
        QTest::newRow("digits") << "12" << "T-12";
        QTest::newRow("other letter") << "Garden 1" << "T-Garden 1";
        QTest::newRow("lower t") << "t5" << "t5";
        QTest::newRow("PR") << "PR-2" << "PR-2";
        QTest::newRow("special") << "Special A" << "Special A";
        QTest::newRow("TABLE") << "TABLE 3" << "TABLE 3";
        QTest::newRow("pr lower") << "pr9" << "pr9";
        // A single P is not the PR marker, so the prefix is added.
        QTest::newRow("P alone") << "P1" << "T-P1";
    }
    void ribbonTableCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, shown);
        QCOMPARE(PosRules::ribbonTableCode(code), shown);
    }

    // The rows fit one column for each started 225 of width, with gaps of 10 between the tiles. At
    // 450 that is two columns of (450 - 10) / 2 = 220; one more unit of width starts a third, and
    // (451 - 20) / 3 = 143.67.
    void gridMeasures_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("tile");
        QTest::newRow("450") << 450.0 << 2 << 220.0;
        QTest::newRow("451") << 451.0 << 3 << 143.66666666666666;
        QTest::newRow("225") << 225.0 << 1 << 225.0;
        QTest::newRow("1076") << 1076.0 << 5 << 207.2;
        // A width of zero, as before the first layout, still gives one column, so the tile width
        // never divides by zero.
        QTest::newRow("none") << 0.0 << 1 << 0.0;
    }
    void gridMeasures()
    {
        QFETCH(double, width);
        QFETCH(int, columns);
        QFETCH(double, tile);
        QCOMPARE(PosRules::gridColumns(width), columns);
        // QCOMPARE compares doubles with a small tolerance, so the repeating fraction in the table
        // need not match to the last bit.
        QCOMPARE(PosRules::tileWidth(width), tile);
    }

    void layoutAndHeight()
    {
        // With false the second argument plays no part and 900 gives 780, which is 120 less; with
        // true the given 640 is the result.
        QCOMPARE(PosRules::screenHeight(false, 0, 900), 780.0);
        QCOMPARE(PosRules::screenHeight(true, 640, 900), 640.0);
    }

    void pictureAddress_data()
    {
        QTest::addColumn<QString>("imageUrl");
        QTest::addColumn<QString>("address");  // "-" for none
        QTest::addColumn<QString>("source");
        // The server address and the path are joined with exactly one slash, whether or not the
        // path begins with one.
        QTest::newRow("relative") << "uploads/a.jpg" << "https://pos.test/uploads/a.jpg" << "https://pos.test/uploads/a.jpg";
        QTest::newRow("rooted") << "/uploads/a.jpg" << "https://pos.test/uploads/a.jpg" << "https://pos.test/uploads/a.jpg";
        QTest::newRow("web, spaces") << "  https://cdn.test/p.png " << "https://cdn.test/p.png" << "https://cdn.test/p.png";
        QTest::newRow("plain http") << "http://cdn.test/p.png" << "http://cdn.test/p.png" << "http://cdn.test/p.png";
        // A bundled asset keeps its relative path as the address and becomes a qrc address only in
        // the source.
        QTest::newRow("asset") << "assets/food/dal.png" << "assets/food/dal.png"
                               << "qrc:/qt/qml/Quenmora/assets/food/dal.png";
        QTest::newRow("empty") << "" << "-" << "";
        QTest::newRow("blank") << "   " << "-" << "";
    }
    void pictureAddress()
    {
        QFETCH(QString, imageUrl);
        QFETCH(QString, address);
        QFETCH(QString, source);
        // The result is an optional: no picture is an unset value, shown as "-" in the table, and
        // pictureSource() turns it into an empty URL.
        const auto got = PosRules::dishPictureAddress(imageUrl, QStringLiteral("https://pos.test"));
        QCOMPARE(got.value_or(QStringLiteral("-")), address);
        QCOMPARE(PosRules::pictureSource(got).toString(), source);
    }

    void wholeRupeesRoundHalvesUp()
    {
        // Half-to-even rounding would give ₹120 here, so this value tells the two ways apart.
        QCOMPARE(quenmora::money::plainRupees(120.5, 0), QStringLiteral("₹121"));
        QCOMPARE(quenmora::money::plainRupees(361.5, 0), QStringLiteral("₹362"));
        QCOMPARE(quenmora::money::plainRupees(1234.4, 0), QStringLiteral("₹1234"));
    }

    void guestCount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("saved");
        // Numbers are held within 1 to 100. Text that is not a whole number keeps the present
        // count, which is the 3 passed in below.
        QTest::newRow("zero") << "0" << 1;
        QTest::newRow("negative") << "-4" << 1;
        QTest::newRow("above") << "150" << 100;
        QTest::newRow("limit") << "100" << 100;
        QTest::newRow("spaces") << " 7 " << 7;
        QTest::newRow("empty keeps") << "" << 3;
        QTest::newRow("letters keep") << "abc" << 3;
        QTest::newRow("decimal keeps") << "2.5" << 3;
    }
    void guestCount()
    {
        QFETCH(QString, typed);
        QFETCH(int, saved);
        QCOMPARE(PosRules::guestCount(typed, 3), saved);
    }

    void foodTypeTexts()
    {
        QCOMPARE(PosRules::sheetFoodLabel(FoodType::other), QStringLiteral("Non-Veg"));
        QCOMPARE(PosRules::sheetFoodLabel(FoodType::drink), QStringLiteral("Beverage"));
        // QColor's constructor from an RGB value ignores the alpha part and makes an opaque
        // colour, so six digits are enough.
        QCOMPARE(PosRules::sheetFoodColor(FoodType::halal), QColor(0x0D9488));
        QCOMPARE(PosRules::tileMarkColor(FoodType::drink), QColor(0xE11D48));
        QCOMPARE(PosRules::tileMarkColor(FoodType::egg), QColor(0xF59E0B));
        QCOMPARE(PosRules::placeholderIcon(FoodType::drink), QStringLiteral("glass"));
        QCOMPARE(PosRules::placeholderIcon(FoodType::egg), QStringLiteral("cutlery"));
    }
};

QUENMORA_TEST(TestPosRules)
#include "tst_pos_rules.moc"
