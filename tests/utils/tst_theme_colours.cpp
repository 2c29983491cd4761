// The colours the view models name, as the screens painted them when the view models still held
// their own colour values: the theme (AppTheme.qml, read into ThemeColours.h by CMake) gives
// each the same colour, so no screen changed its look.
#include "TestMain.h"

#include "ThemeColours.h"

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtTest/QtTest>

#include <memory>

namespace theme = quenmora::theme;
// Test data cells are stored by meta type, so Colour is declared as one for addColumn and QFETCH
// to carry it. The macro has to stand outside any namespace and take the full type name.
Q_DECLARE_METATYPE(quenmora::theme::Colour)

class TestThemeColours : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Pins the values themselves. The comparison with AppTheme further down only proves that the
    // C++ and QML sides agree, so a colour changed on both sides would pass there and fail here.
    // Whoever changes a colour on purpose has to change its row too.
    void viewModelRolesKeepTheirColours_data()
    {
        // Cells are matched to columns in the order the columns are added, and Qt Test checks each
        // cell's type against its column when the row is built. The role must therefore come
        // first, as a Colour, and the text second, as a QString.
        QTest::addColumn<theme::Colour>("role");
        QTest::addColumn<QString>("painted");
        // This row expects red 254, green 243 and blue 199 (FE, F3, C7), fully opaque. Rows are
        // sorted by name as text, not by number, which is why amber400 comes before amber50. The
        // row name repeats the constant's name so that a failure says which colour is wrong.
        QTest::newRow("amber100") << theme::amber100 << QStringLiteral("#FEF3C7");
        QTest::newRow("amber400") << theme::amber400 << QStringLiteral("#FBBF24");
        QTest::newRow("amber50") << theme::amber50 << QStringLiteral("#FFFBEB");
        QTest::newRow("amber500") << theme::amber500 << QStringLiteral("#F59E0B");
        QTest::newRow("amber600") << theme::amber600 << QStringLiteral("#D97706");
        QTest::newRow("amber700") << theme::amber700 << QStringLiteral("#B45309");
        QTest::newRow("authBackdropEnd") << theme::authBackdropEnd << QStringLiteral("#131F25");
        QTest::newRow("authBackdropStart") << theme::authBackdropStart << QStringLiteral("#263C47");
        QTest::newRow("authGlow") << theme::authGlow << QStringLiteral("#20333C");
        QTest::newRow("blue100") << theme::blue100 << QStringLiteral("#DBEAFE");
        QTest::newRow("blue300") << theme::blue300 << QStringLiteral("#93C5FD");
        QTest::newRow("blue500") << theme::blue500 << QStringLiteral("#3B82F6");
        QTest::newRow("blue600") << theme::blue600 << QStringLiteral("#2563EB");
        QTest::newRow("blue700") << theme::blue700 << QStringLiteral("#1D4ED8");
        QTest::newRow("cyan500") << theme::cyan500 << QStringLiteral("#06B6D4");
        QTest::newRow("cyan600") << theme::cyan600 << QStringLiteral("#0891B2");
        QTest::newRow("danger") << theme::danger << QStringLiteral("#DC2626");
        QTest::newRow("divider") << theme::divider << QStringLiteral("#E2E8F0");
        QTest::newRow("emerald100") << theme::emerald100 << QStringLiteral("#D1FAE5");
        QTest::newRow("emerald400") << theme::emerald400 << QStringLiteral("#34D399");
        QTest::newRow("emerald50") << theme::emerald50 << QStringLiteral("#ECFDF5");
        QTest::newRow("emerald500") << theme::emerald500 << QStringLiteral("#10B981");
        QTest::newRow("emerald600") << theme::emerald600 << QStringLiteral("#059669");
        QTest::newRow("emerald700") << theme::emerald700 << QStringLiteral("#047857");
        QTest::newRow("emerald800") << theme::emerald800 << QStringLiteral("#065F46");
        QTest::newRow("foodMarkNonVeg") << theme::foodMarkNonVeg << QStringLiteral("#F44336");
        QTest::newRow("foodMarkVeg") << theme::foodMarkVeg << QStringLiteral("#4CAF50");
        QTest::newRow("green100") << theme::green100 << QStringLiteral("#DCFCE7");
        QTest::newRow("green200") << theme::green200 << QStringLiteral("#BBF7D0");
        QTest::newRow("green300") << theme::green300 << QStringLiteral("#86EFAC");
        QTest::newRow("green50") << theme::green50 << QStringLiteral("#F0FDF4");
        QTest::newRow("green600") << theme::green600 << QStringLiteral("#16A34A");
        QTest::newRow("green700") << theme::green700 << QStringLiteral("#15803D");
        QTest::newRow("green800") << theme::green800 << QStringLiteral("#166534");
        QTest::newRow("grey500") << theme::grey500 << QStringLiteral("#9E9E9E");
        QTest::newRow("grey700") << theme::grey700 << QStringLiteral("#616161");
        QTest::newRow("indigo500") << theme::indigo500 << QStringLiteral("#6366F1");
        QTest::newRow("indigo600") << theme::indigo600 << QStringLiteral("#4F46E5");
        QTest::newRow("lineStrong") << theme::lineStrong << QStringLiteral("#CBD5E1");
        QTest::newRow("orange500") << theme::orange500 << QStringLiteral("#F97316");
        QTest::newRow("orange600") << theme::orange600 << QStringLiteral("#EA580C");
        QTest::newRow("orange700") << theme::orange700 << QStringLiteral("#C2410C");
        QTest::newRow("orange800") << theme::orange800 << QStringLiteral("#9A3412");
        QTest::newRow("pageBackground") << theme::pageBackground << QStringLiteral("#F1F5F9");
        QTest::newRow("pink500") << theme::pink500 << QStringLiteral("#EC4899");
        QTest::newRow("pink600") << theme::pink600 << QStringLiteral("#DB2777");
        QTest::newRow("platformGreen") << theme::platformGreen << QStringLiteral("#06C167");
        QTest::newRow("platformOrange") << theme::platformOrange << QStringLiteral("#FC8019");
        QTest::newRow("platformRed") << theme::platformRed << QStringLiteral("#E23744");
        QTest::newRow("primary") << theme::primary << QStringLiteral("#1A2A31");
        QTest::newRow("purple600") << theme::purple600 << QStringLiteral("#9333EA");
        QTest::newRow("red100") << theme::red100 << QStringLiteral("#FEE2E2");
        QTest::newRow("red200") << theme::red200 << QStringLiteral("#FECACA");
        QTest::newRow("red300") << theme::red300 << QStringLiteral("#FCA5A5");
        QTest::newRow("red50") << theme::red50 << QStringLiteral("#FEF2F2");
        // badgeRed and authFieldError are checked against this colour in the last test, so a new
        // value here is expected of them as well.
        QTest::newRow("red500") << theme::red500 << QStringLiteral("#EF4444");
        QTest::newRow("red700") << theme::red700 << QStringLiteral("#B91C1C");
        QTest::newRow("red800") << theme::red800 << QStringLiteral("#991B1B");
        QTest::newRow("rose400") << theme::rose400 << QStringLiteral("#FB7185");
        QTest::newRow("rose600") << theme::rose600 << QStringLiteral("#E11D48");
        QTest::newRow("rose700") << theme::rose700 << QStringLiteral("#BE123C");
        QTest::newRow("selection") << theme::selection << QStringLiteral("#3A5463");
        QTest::newRow("sky400") << theme::sky400 << QStringLiteral("#38BDF8");
        QTest::newRow("sky500") << theme::sky500 << QStringLiteral("#0EA5E9");
        QTest::newRow("sky600") << theme::sky600 << QStringLiteral("#0284C7");
        QTest::newRow("sky700") << theme::sky700 << QStringLiteral("#0369A1");
        // The four stat groups, lavender, mint, peach and sky, have the same five parts: Accent,
        // Back, End, Start and Text. A missing part in one group shows up as a gap in this
        // pattern.
        QTest::newRow("statLavenderAccent") << theme::statLavenderAccent << QStringLiteral("#756E96");
        QTest::newRow("statLavenderBack") << theme::statLavenderBack << QStringLiteral("#DDD6F4");
        QTest::newRow("statLavenderEnd") << theme::statLavenderEnd << QStringLiteral("#EAE5FA");
        QTest::newRow("statLavenderStart") << theme::statLavenderStart << QStringLiteral("#F4F1FD");
        QTest::newRow("statLavenderText") << theme::statLavenderText << QStringLiteral("#1E1B38");
        QTest::newRow("statMintAccent") << theme::statMintAccent << QStringLiteral("#4C7B62");
        QTest::newRow("statMintBack") << theme::statMintBack << QStringLiteral("#CEEFDD");
        QTest::newRow("statMintEnd") << theme::statMintEnd << QStringLiteral("#DCF4E7");
        QTest::newRow("statMintStart") << theme::statMintStart << QStringLiteral("#EEFAF3");
        QTest::newRow("statMintText") << theme::statMintText << QStringLiteral("#103322");
        QTest::newRow("statPeachAccent") << theme::statPeachAccent << QStringLiteral("#8C6D56");
        QTest::newRow("statPeachBack") << theme::statPeachBack << QStringLiteral("#F9DFC9");
        QTest::newRow("statPeachEnd") << theme::statPeachEnd << QStringLiteral("#FCECDD");
        QTest::newRow("statPeachStart") << theme::statPeachStart << QStringLiteral("#FFF7F0");
        QTest::newRow("statPeachText") << theme::statPeachText << QStringLiteral("#352216");
        QTest::newRow("statSkyAccent") << theme::statSkyAccent << QStringLiteral("#5C7991");
        QTest::newRow("statSkyBack") << theme::statSkyBack << QStringLiteral("#CDE5F6");
        QTest::newRow("statSkyEnd") << theme::statSkyEnd << QStringLiteral("#DBEDFA");
        QTest::newRow("statSkyStart") << theme::statSkyStart << QStringLiteral("#EDF6FE");
        QTest::newRow("statSkyText") << theme::statSkyText << QStringLiteral("#142634");
        QTest::newRow("surfaceDark") << theme::surfaceDark << QStringLiteral("#1E293B");
        QTest::newRow("teal50") << theme::teal50 << QStringLiteral("#F0FDFA");
        QTest::newRow("teal600") << theme::teal600 << QStringLiteral("#0D9488");
        QTest::newRow("teal700") << theme::teal700 << QStringLiteral("#0F766E");
        QTest::newRow("textBody") << theme::textBody << QStringLiteral("#334155");
        QTest::newRow("textMuted") << theme::textMuted << QStringLiteral("#94A3B8");
        QTest::newRow("textPrimary") << theme::textPrimary << QStringLiteral("#0F172A");
        QTest::newRow("textSecondary") << theme::textSecondary << QStringLiteral("#64748B");
        QTest::newRow("textSubdued") << theme::textSubdued << QStringLiteral("#475569");
        QTest::newRow("violet400") << theme::violet400 << QStringLiteral("#A78BFA");
        QTest::newRow("violet500") << theme::violet500 << QStringLiteral("#8B5CF6");
        QTest::newRow("violet600") << theme::violet600 << QStringLiteral("#7C3AED");
        QTest::newRow("violet700") << theme::violet700 << QStringLiteral("#6D28D9");
        QTest::newRow("yellow500") << theme::yellow500 << QStringLiteral("#EAB308");
        QTest::newRow("yellow600") << theme::yellow600 << QStringLiteral("#CA8A04");
    }
    void viewModelRolesKeepTheirColours()
    {
        QFETCH(theme::Colour, role);
        QFETCH(QString, painted);
        // The text comparison is case-sensitive, so name() must give capital hex digits and the
        // rows must be written that way. An opaque colour has six digits, without an alpha pair.
        QCOMPARE(role.name(), painted);
        // Checks the conversion to QColor apart from the text: name() could be right while the
        // converted colour had its channels swapped or its alpha lost. The text side is parsed by
        // Qt, which gives an opaque colour for six digits.
        QCOMPARE(QColor(role), QColor(painted));
    }

    // Every colour of the C++ theme is the colour AppTheme gives QML under the same name, and the
    // C++ theme holds every colour AppTheme has.
    void cxxThemeIsAppTheme()
    {
        // Declared before the component and the holder, so that it is destroyed after them;
        // objects made by an engine must not outlive it.
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // AppTheme is read here as a value by its bare name, which QML allows for a singleton. The
        // small wrapper object hands it to C++ through its theme property. The URL gives error
        // messages a source name and relative paths a base; the source itself is the text passed
        // here.
        component.setData("import QtQml\nimport Quenmora\nQtObject { readonly property QtObject theme: AppTheme }",
                          QUrl(QStringLiteral("qrc:/themeColours.qml")));
        // create() returns null when the QML does not compile or its import is not found, and the
        // check below then prints the component's errors. On success the caller owns the wrapper,
        // hence the unique_ptr.
        std::unique_ptr<QObject> holder(component.create());
        QVERIFY2(holder, qPrintable(component.errorString()));
        // A plain pointer, because the engine owns the singleton. The pointer is null if the
        // property holds no object, which the next check catches before the meta-object is read.
        const QObject *app = holder->property("theme").value<QObject *>();
        QVERIFY(app);
        int colours = 0;
        const QMetaObject *meta = app->metaObject();
        // Starts at propertyOffset() to leave out inherited properties such as objectName. Each
        // comparison adds 1 for a colour and 0 for any other type, so sizes, numbers or texts in
        // the theme do not disturb the count.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
            colours += meta->property(i).metaType() == QMetaType::fromType<QColor>();
        // Covers the direction the loop below cannot see. If AppTheme had one colour more than the
        // C++ list, each listed colour would still match, but the counts would differ by one.
        QCOMPARE(colours, int(std::size(theme::all)));
        // Looks up each C++ colour by its name and compares all four channels, alpha included, as
        // one 0xAARRGGBB number. A name AppTheme lacks gives an invalid QColor, whose rgba() is
        // opaque black, so it fails against any colour but that one.
        for (const theme::Named &c : theme::all)
            QCOMPARE(app->property(c.name).value<QColor>().rgba(), c.colour.argb);
    }

    // A colour with transparency keeps it, written as QML writes it (#AARRGGBB); a colour the
    // theme names by another colour's name takes that colour.
    void transparencyAndNamedColours()
    {
        // With transparency the name has eight digits, alpha first: 1A is 26 of 255, about a tenth
        // opaque, over white FFFFFF. The table above holds only opaque colours, so this form is
        // tested here.
        QCOMPARE(theme::onDarkWash.name(), QStringLiteral("#1AFFFFFF"));
        // The conversion has to pass alpha on explicitly. QColor's constructor from a plain QRgb
        // number ignores the alpha bits and would give 255 here.
        QCOMPARE(QColor(theme::onDarkWash).alpha(), 0x1A);
        // Compared with red500 rather than with a written value: the table already pins red500,
        // and what matters here is that the other name follows it.
        QCOMPARE(theme::badgeRed.name(), theme::red500.name());
        QCOMPARE(theme::authFieldError.name(), theme::red500.name());
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so the code moc generates for it is
// included below, after the class is complete.
QUENMORA_TEST(TestThemeColours)
#include "tst_theme_colours.moc"
