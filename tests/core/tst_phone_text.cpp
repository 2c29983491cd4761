// A phone number as the screens show it, after its dialling code.
#include "TestMain.h"
#include "restaurant/core/PhoneText.h"

#include <QtTest/QTest>

// Joins a dialling code and a number for each row of a table and compares the result with the text
// expected on screen.
class TestPhoneText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void withDialCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("shown");
        QTest::newRow("code as the server sends it") << "91" << "9845023456" << "+91 9845023456";
        // The plus is not doubled, and only the outer blanks of the number go: the one inside
        // stays.
        QTest::newRow("code with its plus") << "+91" << " 98450 23456 " << "+91 98450 23456";
        // A number that begins with a plus keeps its own code; 91 is not put before it.
        QTest::newRow("number with its own code") << "91" << "+44 20 7946 0958" << "+44 20 7946 0958";
        QTest::newRow("no code") << " " << "98765" << "98765";
        QTest::newRow("no number") << "91" << "  " << "";
    }
    void withDialCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, number);
        QFETCH(QString, shown);
        QCOMPARE(quenmora::phone::withDialCode(code, number), shown);
    }
};

QUENMORA_TEST(TestPhoneText)
#include "tst_phone_text.moc"
