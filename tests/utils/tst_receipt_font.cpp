// The receipt card's lines are as tall as their letters: the receipt family's installed files
// carry a broken Windows descent, which the application's corrected copies set aside.
#include "TestMain.h"

#include "restaurant/utils/ReceiptFont.h"

#include <QtCore/QFile>
#include <QtGui/QFont>
#include <QtGui/QFontInfo>
#include <QtGui/QFontMetricsF>
#include <QtTest/QTest>

class TestReceiptFont : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row feeds one run of the test below, with a pixel size and style for one kind of
    // receipt line. Sizes 9 to 14 in regular, bold and italic make the font match more than one
    // face.
    void receiptLinesAreAsTallAsTheirLetters_data()
    {
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::newRow("branch line") << 9 << false << false;
        QTest::newRow("body") << 11 << false << false;
        QTest::newRow("number row") << 11 << true << false;
        QTest::newRow("note") << 10 << false << true;
        QTest::newRow("title") << 14 << true << false;
    }
    void receiptLinesAreAsTallAsTheirLetters()
    {
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFont font(quenmora::fonts::receiptFamily());
        font.setPixelSize(pixelSize);
        font.setBold(bold);
        font.setItalic(italic);
        // Qt silently substitutes another font when a family is missing. QFontInfo names the
        // family really matched, so the height below is measured on the right font.
        QCOMPARE(QFontInfo(font).family(), quenmora::fonts::receiptFamily());
        const QFontMetricsF metrics(font);
        // At 11 pixels the height must lie between 11 and 16.5.
        QVERIFY2(metrics.height() >= pixelSize && metrics.height() <= 1.5 * pixelSize,
                 qPrintable(QStringLiteral("a line is %1 pixels tall").arg(metrics.height())));
    }

    // The copy asks for its typographic metrics under its own family; what is no font, or names
    // another family, gets no copy.
    void theCopyAsksForTypographicMetricsUnderItsOwnName()
    {
        using namespace quenmora::fonts;
        const QStringList files = receiptFaceFiles();
        QCOMPARE(files.size(), 2);
        // The count above is checked first because first() needs a list that is not empty.
        QFile file(files.first());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray original = file.readAll();
        const QByteArray copy = receiptCopy(original, installedReceiptFamily(), receiptFamily());
        QCOMPARE(copy.size(), original.size());
        QVERIFY(copy.contains(receiptFamily().toLatin1()));
        int flags = 0;
        // XOR gives 0x80 where only a byte's top bit changed, as when the font's typographic
        // metrics flag is switched on. Renamed ASCII letters have that bit clear on both sides, so
        // they add nothing.
        for (qsizetype i = 0; i < copy.size(); ++i)
            flags += (quint8(copy[i]) ^ quint8(original[i])) == 0x80;
        QCOMPARE(flags, 1);
        QVERIFY(receiptCopy(QByteArrayLiteral("not a font at all"), installedReceiptFamily(), receiptFamily()).isEmpty());
        QVERIFY(receiptCopy(original.left(200), installedReceiptFamily(), receiptFamily()).isEmpty());
        // Both names have 18 characters, so no difference in length can explain the refusal.
        QVERIFY(receiptCopy(original, QStringLiteral("Courier Prime Sans"), QStringLiteral("Courier Prime Slab")).isEmpty());
    }
};

QUENMORA_GUI_TEST(TestReceiptFont)

#include "tst_receipt_font.moc"
