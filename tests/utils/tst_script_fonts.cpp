// Dish and category names in the Indian scripts are drawn with real glyphs, not boxes: the app's
// Latin families fall back to the distribution's Noto UI fonts, which the install script installs.
#include "TestMain.h"

#include "restaurant/utils/ScriptFonts.h"

#include <QtGui/QFont>
#include <QtGui/QFontDatabase>
#include <QtGui/QGlyphRun>
#include <QtGui/QRawFont>
#include <QtGui/QTextLayout>
#include <QtTest/QTest>

class TestScriptFonts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theAppsFamiliesFallBackToTheIndianScriptFonts()
    {
        for (const QString &family : quenmora::fonts::appFamilies()) {
            const QStringList substitutes = QFont::substitutes(family);
            QVERIFY2(substitutes.contains(QStringLiteral("Noto Sans Devanagari UI"), Qt::CaseInsensitive), qPrintable(family));
            QCOMPARE(substitutes.size(), quenmora::fonts::indianScriptFamilies().size());
        }
        // Installed: the install script's package provides the Devanagari family.
        QVERIFY(QFontDatabase::families(QFontDatabase::Devanagari).contains(QStringLiteral("Noto Sans Devanagari UI")));
    }

    void devanagariNamesGetRealGlyphs_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("text");
        QTest::newRow("dish in the body font") << QStringLiteral("Inter") << QStringLiteral("पनीर टिक्का");
        QTest::newRow("category in the title font") << QStringLiteral("Manrope") << QStringLiteral("मिठाई");
        QTest::newRow("a Tamil name") << QStringLiteral("Inter") << QStringLiteral("இட்லி");
    }

    void devanagariNamesGetRealGlyphs()
    {
        QFETCH(QString, family);
        QFETCH(QString, text);
        QTextLayout layout(text, QFont(family, 13));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        QVERIFY(!runs.isEmpty());
        for (const QGlyphRun &run : runs) {
            const QRawFont font = run.rawFont();
            for (const quint32 glyph : run.glyphIndexes())
                QVERIFY2(glyph != 0, qPrintable(font.familyName() + QStringLiteral(" has no glyph for ") + text));
        }
    }
};

QUENMORA_GUI_TEST(TestScriptFonts)

#include "tst_script_fonts.moc"
