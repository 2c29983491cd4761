// A count with its noun: the singular for one only ("1 Order", never "1 Orders").
#include "TestMain.h"
#include "restaurant/core/CountText.h"

#include <QtTest/QTest>

// Feeds counts from a table to counted, with Order and Orders as the two nouns, and compares each
// text with the row's shown column.
class TestCountText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void counted_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("shown");
        QTest::newRow("none") << qint64(0) << "0 Orders";
        QTest::newRow("one") << qint64(1) << "1 Order";
        QTest::newRow("two") << qint64(2) << "2 Orders";
        QTest::newRow("eleven") << qint64(11) << "11 Orders";
        // 21 ends in 1 yet takes the plural: the whole number decides, not its last digit.
        QTest::newRow("twenty-one") << qint64(21) << "21 Orders";
    }
    void counted()
    {
        QFETCH(qint64, count);
        QTEST(quenmora::counts::counted(count, QStringLiteral("Order"), QStringLiteral("Orders")), "shown");
    }
};

QUENMORA_TEST(TestCountText)
#include "tst_count_text.moc"
