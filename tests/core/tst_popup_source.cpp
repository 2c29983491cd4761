// The popup stack knows only the popups that register themselves (views/shell/RestaurantPopupStack.h):
// one left out would be passed over by Escape and by the burst filter. A scan of the screens finds
// every popup declared (a Popup, Dialog, Drawer, Menu, or a ComboBox for its list) and checks that
// it says `PopupStack.member: true` among its own properties.
#include "SourceText.h"
#include "TestMain.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>

namespace {

// The popups of a QML text that do not register themselves: "line N: Type".
QStringList unregisteredPopups(const QString &text)
{
    static const QRegularExpression declared(
        QStringLiteral("(?<![\\w.])(Popup|Dialog|Drawer|Menu|ComboBox)\\s*\\{"));
    static const QRegularExpression member(QStringLiteral("^\\s*PopupStack\\.member\\s*:\\s*true\\s*;?\\s*$"));
    const QString code = sourcetext::codeOnly(text, sourcetext::Language::qml);
    QStringList out;
    for (auto m = declared.globalMatch(code); m.hasNext();) {
        const QRegularExpressionMatch found = m.next();
        // Its own lines: those of the block at its first depth, nested blocks left out.
        const qsizetype open = found.capturedEnd() - 1;
        int depth = 0;
        QString own;
        for (qsizetype k = open; k < code.size(); ++k) {
            const QChar c = code[k];
            if (c == QLatin1Char('{')) {
                ++depth;
                continue;
            }
            if (c == QLatin1Char('}') && --depth == 0)
                break;
            if (depth == 1)
                own += c;
        }
        bool registered = false;
        for (const QString &line : own.split(QLatin1Char('\n')))
            registered = registered || member.match(line).hasMatch();
        if (!registered)
            out << QStringLiteral("line %1: %2").arg(code.left(found.capturedStart()).count(QLatin1Char('\n')) + 1)
                       .arg(found.captured(1));
    }
    return out;
}

}  // namespace

class TestPopupSource : public QObject {
    Q_OBJECT

private slots:
    void scanFindsThePopups_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("unregistered");
        QTest::newRow("registered") << QStringLiteral("Dialog {\n    id: d\n    PopupStack.member: true\n}") << 0;
        QTest::newRow("not registered") << QStringLiteral("Dialog {\n    id: d\n}") << 1;
        QTest::newRow("registered in a nested item only")
            << QStringLiteral("Popup {\n    Item {\n        PopupStack.member: true\n    }\n}") << 1;
        QTest::newRow("a combo box in a registered dialog")
            << QStringLiteral("Dialog {\n    PopupStack.member: true\n    ComboBox {\n        model: 3\n    }\n}") << 1;
        QTest::newRow("a component") << QStringLiteral("component Confirm: Dialog {\n    text: \"}\"\n}") << 1;
        QTest::newRow("named in a comment or text")
            << QStringLiteral("// a Dialog { here\nText { text: \"Popup {\" }") << 0;
        QTest::newRow("a type of the style") << QStringLiteral("T.Popup {\n}\nMyDialog {\n}") << 0;
    }
    void scanFindsThePopups()
    {
        QFETCH(QString, code);
        QFETCH(int, unregistered);
        QCOMPARE(unregisteredPopups(code).size(), unregistered);
    }

    void everyPopupOfTheScreensRegisters()
    {
        QStringList found;
        int popups = 0;
        QDirIterator it(QStringLiteral(QUENMORA_SOURCE_ROOT "/src"), {QStringLiteral("*.qml")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            const QString text = QString::fromUtf8(file.readAll());
            popups += int(text.count(QStringLiteral("PopupStack.member")));
            for (const QString &fault : unregisteredPopups(text))
                found << path + QStringLiteral(", ") + fault;
        }
        QVERIFY(popups > 50);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }
};

QUENMORA_TEST(TestPopupSource)
#include "tst_popup_source.moc"
