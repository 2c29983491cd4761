/*
 * Pins the integer values of selected order, food and ticket enumerators, the text that enumText
 * and enumName give for them, and the KotStatus that API text turns into. Qt Test runs
 * kotStatusFromApi once for each row that kotStatusFromApi_data adds.
 */
#include "TestMain.h"
#include "restaurant/models/RestaurantEnums.h"

#include <QtTest/QTest>

class TestEnums : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Inserting or reordering enumerators ahead of one of these shifts its number and fails here.
    void positionsAreBinding()
    {
        QCOMPARE(int(OrderStatus::completed), 3);
        QCOMPARE(int(OrderStatus::draft), 5);
        QCOMPARE(int(FoodType::other), 5);
        QCOMPARE(int(OrderType::delivery), 2);
        QCOMPARE(int(KotStatus::cancelled), 4);
    }

    void textForms()
    {
        QCOMPARE(enumText(TableStatus::billed), QStringLiteral("TableStatus.billed"));
        QCOMPARE(enumText(OrderType::dineIn), QStringLiteral("OrderType.dineIn"));
        QCOMPARE(enumName(FoodType::nonVeg), QStringLiteral("nonVeg"));
        QCOMPARE(enumName(KotStatus::newKot), QStringLiteral("newKot"));
    }

    // Blanks around the text and letter case are ignored, but the whole text must match: "not
    // ready yet" contains ready and still gives newKot, as empty text does.
    void kotStatusFromApi_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<KotStatus>("expected");
        QTest::newRow("food_ready caps blanks") << QString("  FOOD_READY ") << KotStatus::ready;
        QTest::newRow("cooking caps") << QString("COOKING") << KotStatus::preparing;
        QTest::newRow("in_kitchen") << QString("in_kitchen") << KotStatus::preparing;
        QTest::newRow("Canceled") << QString("Canceled") << KotStatus::cancelled;
        QTest::newRow("delivered") << QString("delivered") << KotStatus::served;
        QTest::newRow("pending_confirmation") << QString("pending_confirmation") << KotStatus::newKot;
        QTest::newRow("empty") << QString("") << KotStatus::newKot;
        QTest::newRow("word inside text") << QString("not ready yet") << KotStatus::newKot;
        QTest::newRow("ready") << QString("ready") << KotStatus::ready;
    }
    void kotStatusFromApi()
    {
        QFETCH(QString, text);
        QFETCH(KotStatus, expected);
        QCOMPARE(KotStatusHelper::fromApi(text), expected);
    }
};

QUENMORA_TEST(TestEnums)
#include "tst_enums.moc"
