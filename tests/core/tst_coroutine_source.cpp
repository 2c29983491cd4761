// GCC 12 destroys the result of a co_await twice when the co_await is an operand of a
// conditional expression (however deep in its brackets), or shares its full expression with a
// temporary lambda, aggregate, value made by its type's name (QString()) or std::function
// (ControllerOperation.h). A scan of our sources finds those shapes, so that the
// program GCC would build cannot quietly come back to them.
#include "SourceText.h"
#include "TestMain.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>

namespace {

// Whether the co_await at `at` is inside the second or third operand of a conditional expression
// that begins after `begin`: a ? before it that no bracket closed since, and no comma of the
// same bracket separates from it ("ok ? (co_await f()) : y", "ok ? g(co_await f()) : y").
bool inConditionalOperand(const QString &code, qsizetype begin, qsizetype at)
{
    int closed = 0;      // brackets closed between here and the co_await: skipped whole
    bool comma = false;  // a comma of the bracket the walk is in: an earlier ? is another operand's
    for (qsizetype i = at; i-- > begin;) {
        const QChar ch = code[i];
        if (ch == QLatin1Char(')') || ch == QLatin1Char(']') || ch == QLatin1Char('}')) {
            ++closed;
        } else if (ch == QLatin1Char('(') || ch == QLatin1Char('[') || ch == QLatin1Char('{')) {
            if (closed > 0)
                --closed;
            else
                comma = false;  // out into the bracket around the co_await
        } else if (closed == 0 && ch == QLatin1Char(',')) {
            comma = true;
        } else if (closed == 0 && ch == QLatin1Char('?') && !comma) {
            return true;
        }
    }
    return false;
}

// What is wrong with the statement around each co_await of the code, one text per finding.
QStringList coAwaitFaults(const QString &source)
{
    static const QRegularExpression keyword(QStringLiteral("\\bco_await\\b"));
    static const QRegularExpression lambda(QStringLiteral("\\[[^\\[\\]]*\\]\\s*(\\(|\\{|mutable\\b)"));
    static const QRegularExpression braced(
        QStringLiteral("([(,=]\\s*\\{)|(\\b[A-Za-z_][\\w:<>]*\\s*\\{\\s*[.}\\w\"'])"));
    // A value made by its type's name and empty brackets (QString(), std::string(), Items<X>()).
    static const QRegularExpression valueMade(
        QStringLiteral("(^|[^\\w:])([A-Z]\\w*|std::\\w+)(<[^;{}()]*>)?\\s*\\(\\s*\\)"));
    static const QRegularExpression function(QStringLiteral("\\bstd::function\\b"));
    static const QRegularExpression controlHead(QStringLiteral("^\\s*(if|while|for|switch)\\b"));
    const QString code = sourcetext::codeOnly(source, sourcetext::Language::cpp);
    QStringList faults;
    for (auto it = keyword.globalMatch(code); it.hasNext();) {
        const qsizetype at = it.next().capturedStart();
        // The statement: back to the last ; { or }, on to its ; or the bracket that closes it
        // (the block of an if, while, for or switch is not part of it).
        qsizetype begin = at;
        while (begin > 0 && !QStringView(u";{}").contains(code[begin - 1]))
            --begin;
        const bool headed = code.mid(begin, at - begin).contains(controlHead);
        qsizetype end = begin;
        for (int depth = 0; end < code.size(); ++end) {
            const QChar ch = code[end];
            if (ch == QLatin1Char('{') && depth == 0 && headed)
                break;
            if (ch == QLatin1Char('(') || ch == QLatin1Char('[') || ch == QLatin1Char('{'))
                ++depth;
            else if ((ch == QLatin1Char(')') || ch == QLatin1Char(']') || ch == QLatin1Char('}')) && --depth < 0)
                break;
            else if (ch == QLatin1Char(';') && depth == 0)
                break;
        }
        const QString before = code.mid(begin, at - begin);
        const QString statement = code.mid(begin, end - begin);
        const int line = int(code.left(at).count(QLatin1Char('\n'))) + 1;
        const QString where = QStringLiteral("line %1: ").arg(line);
        if (inConditionalOperand(code, begin, at))
            faults << where + QStringLiteral("co_await inside a conditional expression");
        else if (statement.contains(lambda))
            faults << where + QStringLiteral("a lambda made in the co_await's expression");
        else if (statement.contains(function))
            faults << where + QStringLiteral("a std::function made in the co_await's expression");
        else if (statement.contains(braced) || statement.contains(valueMade))
            faults << where + QStringLiteral("a temporary made in the co_await's expression");
    }
    return faults;
}

} // namespace

class TestCoroutineSource : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scanFindsTheShapes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("fault");
        // The line this scan was written for.
        QTest::newRow("the choice of an order's task") << QStringLiteral(
            "RestaurantOrderSubmission outcome = m_cart.editingOrder()\n"
            "    ? co_await _submitOngoingUpdate(actions, flags, paymentMethod, paidAmount)\n"
            "    : co_await _submitNewOrder(actions, flags, paymentMethod, paidAmount);")
                                                        << true;
        QTest::newRow("only the second arm") << QStringLiteral("x = ok ? y : co_await f();") << true;
        QTest::newRow("a comment between") << QStringLiteral("x = ok ? /* soon */ co_await f() : y;") << true;
        QTest::newRow("lambda argument") << QStringLiteral(
            "co_return co_await runOperation(op, [id](Api &api) { return api.remove(id); });") << true;
        QTest::newRow("lambda without captures") << QStringLiteral(
            "co_await runLoad(load, [](Api &api) { return api.codes(); }, apply);") << true;
        QTest::newRow("designated aggregate") << QStringLiteral(
            "co_await runLoad(Load{.name = \"x\"}, request, apply);") << true;
        QTest::newRow("empty braces argument") << QStringLiteral(
            "const Answer a = co_await exchange(\"GET\", url, {}, std::nullopt);") << true;
        QTest::newRow("temporary after the await") << QStringLiteral(
            "co_return (co_await items()).value_or(Items{});") << true;
        QTest::newRow("std::function in the expression") << QStringLiteral(
            "co_await run(std::function<void()>(apply));") << true;
        QTest::newRow("the await in brackets") << QStringLiteral("x = ok ? (co_await f()) : y;") << true;
        QTest::newRow("the await an argument") << QStringLiteral("x = ok ? g(co_await f()) : y;") << true;
        QTest::newRow("the await cast") << QStringLiteral("return ok ? static_cast<int>(co_await f()) : 0;") << true;
        QTest::newRow("the await in brackets, second arm") << QStringLiteral("x = ok ? y : h(1, (co_await f()));")
                                                           << true;
        QTest::newRow("conditional around a call's arguments") << QStringLiteral(
            "x = ok ? g(a, b(co_await f(), c)) : y;") << true;
        QTest::newRow("value made after the await") << QStringLiteral(
            "got.number = (co_await std::move(number)).value_or(QString());") << true;
        QTest::newRow("value made in an argument") << QStringLiteral(
            "if (!co_await store->write(key, token.value_or(QString()))) {\n    fail();\n}") << true;
        QTest::newRow("standard value made") << QStringLiteral("co_await send(std::string());") << true;

        QTest::newRow("two statements") << QStringLiteral(
            "if (editing)\n    outcome = co_await update(a);\nelse\n    outcome = co_await create(a);") << false;
        QTest::newRow("named callables") << QStringLiteral(
            "Request request = [id](Api &api) { return api.remove(id); };\n"
            "co_return co_await runOperation(op, std::move(request));") << false;
        QTest::newRow("case label") << QStringLiteral("switch (k) {\ncase Kind::full: co_await load(); break;\n}")
                                    << false;
        QTest::newRow("await inside a lambda's body") << QStringLiteral(
            "auto f = [this]() -> QCoro::Task<> { co_await load(); };") << false;
        QTest::newRow("question mark in a string") << QStringLiteral(
            "const QString q = QStringLiteral(\"sure?\"); co_await ask(q);") << false;
        QTest::newRow("conditional after the await") << QStringLiteral(
            "const bool ok = co_await send(); const int n = ok ? 1 : 2;") << false;
        QTest::newRow("await in a condition") << QStringLiteral("if (co_await send()) {\n    done();\n}") << false;
        QTest::newRow("await in a condition, lambda in the block") << QStringLiteral(
            "if (co_await send()) {\n    auto f = [this] { done(); };\n    f();\n}") << false;
        QTest::newRow("conditional in an earlier argument") << QStringLiteral(
            "co_await send(ok ? 1 : 2, co_await f());") << false;
        QTest::newRow("conditional in an earlier bracket") << QStringLiteral(
            "x = g(ok ? 1 : 2) + (co_await f());") << false;
        QTest::newRow("conditional inside the awaited call") << QStringLiteral("x = co_await f(ok ? 1 : 2);") << false;
        QTest::newRow("calls without arguments") << QStringLiteral(
            "const Answer a = co_await api.orders(filters.build(), session());") << false;
        QTest::newRow("value made with arguments") << QStringLiteral("co_await send(QString(name));") << false;
        QTest::newRow("lambda in a condition") << QStringLiteral(
            "if (co_await run(op, [id](Api &api) { return api.remove(id); })) {\n    done();\n}") << true;
    }
    void scanFindsTheShapes()
    {
        QFETCH(QString, code);
        QFETCH(bool, fault);
        QCOMPARE(!coAwaitFaults(code).isEmpty(), fault);
    }

    void noSourceHasTheShapes()
    {
        QStringList found;
        int files = 0;
        for (const char *folder : {"src", "backend"}) {
            QDirIterator it(QStringLiteral(QUENMORA_SOURCE_ROOT "/") + QLatin1String(folder),
                            {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                QFile file(path);
                QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
                ++files;
                for (const QString &fault : coAwaitFaults(QString::fromUtf8(file.readAll())))
                    found << path + QStringLiteral(", ") + fault;
            }
        }
        QVERIFY(files > 100);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }
};

QUENMORA_TEST(TestCoroutineSource)
#include "tst_coroutine_source.moc"
