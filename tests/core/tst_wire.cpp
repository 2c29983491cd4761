// The lenient reading rules, ISO dates and money texts that every record and screen uses.
#include "TestMain.h"
#include "restaurant/core/CsvText.h"
#include "restaurant/core/DateText.h"
#include "restaurant/core/IsoDate.h"
#include "restaurant/core/JsonRead.h"
#include "restaurant/core/MoneyText.h"

#include <QtCore/QLocale>
#include <QtCore/QTimeZone>
#include <QtTest/QTest>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

using quenmora::wire::Json;
namespace wire = quenmora::wire;
namespace money = quenmora::money;

// Checks the reading and writing rules by tables of input and expected result, with a few plain
// tests for calls that need no table. Qt Test runs the slot ending in _data first, then the slot
// of the same name once per row, which takes its columns by name with QFETCH. JSON inputs are held
// as source text and parsed inside the test, so a row also fixes which kind of value the parser
// makes of it. The declarations here let optionals serve as column types; an empty optional stands
// for input that must be refused. The tests share no state and can run in any order.
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<QDateTime>)

static Json parsed(const char *text) { return Json::parse(text); }

class TestWire : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The kind of number matters, not only its value: 7 is an integer and stays 7, while 4.0 is a
    // real and must not shrink to 4.
    void textForm_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text unchanged") << QString("\" a b \"") << QString(" a b ");
        QTest::newRow("integer") << QString("7") << QString("7");
        QTest::newRow("negative integer") << QString("-12") << QString("-12");
        QTest::newRow("real keeps its point") << QString("4.0") << QString("4.0");
        QTest::newRow("round real") << QString("100.0") << QString("100.0");
        QTest::newRow("real 1500") << QString("1500.0") << QString("1500.0");
        QTest::newRow("fraction") << QString("12.5") << QString("12.5");
        QTest::newRow("shortest digits") << QString("0.1") << QString("0.1");
        QTest::newRow("negative real") << QString("-2.25") << QString("-2.25");
        QTest::newRow("small real") << QString("0.000123") << QString("0.000123");
        QTest::newRow("tiny real") << QString("1.5e-7") << QString("1.5e-7");
        // The text is written anew from the number, not copied from the source: 1e21 gains a plus
        // sign in its exponent, while 123456789012.5 in the next row is still written out in full.
        QTest::newRow("huge real") << QString("1e21") << QString("1e+21");
        QTest::newRow("big real positional") << QString("123456789012.5") << QString("123456789012.5");
        QTest::newRow("true") << QString("true") << QString("true");
        QTest::newRow("false") << QString("false") << QString("false");
        // A list gives its JSON text, so the text inside it keeps its quotes, unlike a text
        // standing alone.
        QTest::newRow("list") << QString("[1,\"a\"]") << QString("[1,\"a\"]");
    }
    void textForm()
    {
        QFETCH(QString, json);
        QFETCH(QString, expected);
        QCOMPARE(wire::textForm(Json::parse(json.toStdString())), expected);
    }

    // Blanks around the number are dropped, then the whole rest must be an integer. Anything left
    // over refuses the text: 12a does not read as 12, nor 12.0 as 12.
    void integerText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<qint64>>("expected");
        QTest::newRow("decimal") << QString("42") << std::optional<qint64>(42);
        QTest::newRow("blanks around") << QString(" 12 ") << std::optional<qint64>(12);
        QTest::newRow("sign minus") << QString("-5") << std::optional<qint64>(-5);
        QTest::newRow("sign plus") << QString("+7") << std::optional<qint64>(7);
        QTest::newRow("hex") << QString("0x1F") << std::optional<qint64>(31);
        QTest::newRow("hex capital X") << QString("0X1f") << std::optional<qint64>(31);
        // The sign stands before the 0x prefix and applies to the hexadecimal value: 0x10 is 16,
        // so the result is -16.
        QTest::newRow("negative hex") << QString("-0x10") << std::optional<qint64>(-16);
        QTest::newRow("real text") << QString("12.0") << std::optional<qint64>();
        QTest::newRow("real 4.0") << QString("4.0") << std::optional<qint64>();
        QTest::newRow("exponent") << QString("1e3") << std::optional<qint64>();
        QTest::newRow("empty") << QString("") << std::optional<qint64>();
        QTest::newRow("blank") << QString("   ") << std::optional<qint64>();
        QTest::newRow("trailing letters") << QString("12a") << std::optional<qint64>();
        QTest::newRow("inner blank") << QString("1 2") << std::optional<qint64>();
        QTest::newRow("bare 0x") << QString("0x") << std::optional<qint64>();
        QTest::newRow("sign only") << QString("-") << std::optional<qint64>();
        // This is 2^63, one more than a qint64 holds. It must be refused, neither wrapped to a
        // negative number nor cut down to the largest value, which the next row shows is still
        // read.
        QTest::newRow("overflow") << QString("9223372036854775808") << std::optional<qint64>();
        QTest::newRow("largest") << QString("9223372036854775807") << std::optional<qint64>(9223372036854775807LL);
    }
    void integerText()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<qint64>, expected);
        QCOMPARE(wire::parseIntegerText(text), expected);
    }

    // Each row is read with the keys id and alt, in that order. A reading that fails gives the
    // default -1, which keeps it apart from a real 0.
    void integerRule_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<qint64>("expected");  // the field's default is -1
        QTest::newRow("integer") << QString("{\"id\": 5}") << qint64(5);
        QTest::newRow("whole-number text") << QString("{\"id\": \"17\"}") << qint64(17);
        QTest::newRow("hex text") << QString("{\"id\": \"0x1F\"}") << qint64(31);
        QTest::newRow("padded text") << QString("{\"id\": \" 12 \"}") << qint64(12);
        // A JSON real is no integer even when its fraction is zero, so 4.0 gives the default and
        // not 4.
        QTest::newRow("real gives default") << QString("{\"id\": 4.0}") << qint64(-1);
        QTest::newRow("real text gives default") << QString("{\"id\": \"12.0\"}") << qint64(-1);
        QTest::newRow("flag gives default") << QString("{\"id\": true}") << qint64(-1);
        QTest::newRow("absent") << QString("{}") << qint64(-1);
        // Null counts as absent, so the search goes on to alt and finds 3. In the next row id
        // holds a text that is no number: it is present, so the search stops there and gives -1,
        // although alt holds a good 3.
        QTest::newRow("null is absent") << QString("{\"id\": null, \"alt\": 3}") << qint64(3);
        QTest::newRow("first present wins even when it fails") << QString("{\"id\": \"x\", \"alt\": 3}") << qint64(-1);
        QTest::newRow("alternative key") << QString("{\"alt\": \"8\"}") << qint64(8);
        QTest::newRow("leading zeros text") << QString("{\"id\": \"007\"}") << qint64(7);
        QTest::newRow("negative text") << QString("{\"id\": \"-42\"}") << qint64(-42);
        QTest::newRow("18 digits text") << QString("{\"id\": \"123456789012345678\"}") << qint64(123456789012345678LL);
        // The digits without their sign are 2^63, too large for a positive qint64. A reader that
        // builds the positive number first and negates it afterwards would overflow on this valid
        // value.
        QTest::newRow("smallest text") << QString("{\"id\": \"-9223372036854775808\"}")
                                       << qint64(std::numeric_limits<qint64>::min());
        QTest::newRow("overflowing text gives default") << QString("{\"id\": \"9223372036854775808\"}") << qint64(-1);
        QTest::newRow("minus alone gives default") << QString("{\"id\": \"-\"}") << qint64(-1);
        // A list has no keys; the reader treats this like an absent field and gives the default.
        QTest::newRow("not an object") << QString("[1]") << qint64(-1);
    }
    void integerRule()
    {
        QFETCH(QString, json);
        QFETCH(qint64, expected);
        QCOMPARE(wire::integer(Json::parse(json.toStdString()), {"id", "alt"}, -1), expected);
    }

    // Reals are read more freely than integers: JSON integers and numeric texts both pass,
    // exponents included, but a flag is never taken as 1 or 0.
    void realRule_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<std::optional<double>>("expected");
        QTest::newRow("real") << QString("12.5") << std::optional<double>(12.5);
        QTest::newRow("integer") << QString("3") << std::optional<double>(3.0);
        QTest::newRow("numeric text") << QString("\" 4.25 \"") << std::optional<double>(4.25);
        QTest::newRow("integer text") << QString("\"7\"") << std::optional<double>(7.0);
        QTest::newRow("exponent text") << QString("\"1.5e2\"") << std::optional<double>(150.0);
        QTest::newRow("negative decimal text") << QString("\"-2.50\"") << std::optional<double>(-2.5);
        QTest::newRow("tenth text") << QString("\"0.1\"") << std::optional<double>(0.1);
        QTest::newRow("15 digits text") << QString("\"123456789.012345\"") << std::optional<double>(123456789.012345);
        // The last digit counts: this is the double just above the one nearest to 0.3, so a reader
        // that drops digits would return a different number.
        QTest::newRow("17 digits text") << QString("\"0.30000000000000004\"") << std::optional<double>(0.30000000000000004);
        // The value is above the largest qint64, about 9.22e18, so the digits cannot be gathered
        // in a signed 64-bit integer on the way.
        QTest::newRow("long whole text") << QString("\"12345678901234567890\"") << std::optional<double>(12345678901234567890.0);
        // Digits on one side of the point are enough, before it here and after it in the next row.
        // A point with no digit at all, as in the row with minus and point, is refused.
        QTest::newRow("point last text") << QString("\"1.\"") << std::optional<double>(1.0);
        QTest::newRow("point first text") << QString("\".5\"") << std::optional<double>(0.5);
        QTest::newRow("two points text") << QString("\"1.2.3\"") << std::optional<double>();
        QTest::newRow("minus point text") << QString("\"-.\"") << std::optional<double>();
        QTest::newRow("empty text") << QString("\"\"") << std::optional<double>();
        QTest::newRow("word") << QString("\"abc\"") << std::optional<double>();
        QTest::newRow("flag") << QString("true") << std::optional<double>();
    }
    void realRule()
    {
        QFETCH(QString, json);
        QFETCH(std::optional<double>, expected);
        // Comparing optionals uses plain equality, so the doubles must match exactly; QCOMPARE on
        // bare doubles would allow a small relative difference.
        QCOMPARE(wire::realOf(Json::parse(json.toStdString())), expected);
    }

    // Decimal texts of up to 17 digits read to the very double the C library reads (bit for bit,
    // the sign of zero included).
    void realTextRoundsExactly()
    {
        // A fixed seed gives the same 20000 texts on every run, so a failing text turns up again.
        std::uint64_t seed = 7;
        for (int n = 0; n < 20000; ++n) {
            // Unsigned arithmetic wraps at 2^64, which this generator relies on. The draws below
            // shift the low bits away, because in such a generator they repeat after short
            // periods.
            seed = seed * 6364136223846793005ull + 1442695040888963407ull;
            const int digits = 1 + int((seed >> 33) % 17);
            // Ranges from 0 to digits. With 3 digits, 1 gives d.dd and 2 gives dd.d; 0 and 3 both
            // give a whole number, as the loop writes no point before the first digit and ends
            // before it could write one after the last.
            const int point = int((seed >> 40) % std::uint64_t(digits + 1));  // digits before the point
            std::string text = (seed >> 50) % 4 == 0 ? "-" : "";
            // The digits come from a copy of the seed, so the outer sequence moves on by one step
            // per text however many digits the text has.
            std::uint64_t r = seed;
            for (int k = 0; k < digits; ++k) {
                if (k == point && k > 0)
                    text += '.';
                r = r * 6364136223846793005ull + 1;
                // The top four bits give 0 to 15, brought down to one decimal digit by the
                // remainder: 13 becomes 3. The digits 0 to 5 therefore come up twice as often as 6
                // to 9.
                text += char('0' + (r >> 60) % 10);
            }
            const std::optional<double> read = wire::realOf(Json(text));
            // strtod takes its decimal mark from the C locale, so this comparison needs a locale
            // that uses a point.
            const double expected = std::strtod(text.c_str(), nullptr);
            // The bytes are compared because == holds 0.0 and -0.0 equal, and a text such as -0
            // must keep its sign. Testing read first keeps an empty result from being
            // dereferenced; the text is printed on failure.
            QVERIFY2(read && std::memcmp(&*read, &expected, sizeof expected) == 0, text.c_str());
        }
    }

    // The forms column is a bit mask of the spellings that the caller accepts as true. A value
    // outside the mask reads as false, not as an error.
    void flagForms_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<unsigned>("forms");
        QTest::addColumn<bool>("expected");
        const unsigned trueOrOne = wire::FlagTrue | wire::FlagOne;
        // Holds the four forms named here but not FlagOneReal, which has a row of its own below. A
        // false result under this mask says nothing about 1.0.
        const unsigned all = wire::FlagTrue | wire::FlagOne | wire::FlagTextOne | wire::FlagTextTrue;
        QTest::newRow("true") << QString("true") << trueOrOne << true;
        QTest::newRow("false") << QString("false") << all << false;
        QTest::newRow("1") << QString("1") << trueOrOne << true;
        QTest::newRow("2") << QString("2") << all << false;
        QTest::newRow("text 1 not accepted") << QString("\"1\"") << trueOrOne << false;
        QTest::newRow("text 1 accepted") << QString("\"1\"") << (trueOrOne | wire::FlagTextOne) << true;
        QTest::newRow("text true not accepted") << QString("\"true\"") << (trueOrOne | wire::FlagTextOne) << false;
        // The cast makes the value match the column's declared type, unsigned; Qt Test does not
        // convert a value of another type. The masks built from trueOrOne are unsigned already.
        QTest::newRow("text true accepted") << QString("\"true\"") << unsigned(wire::FlagTrue | wire::FlagTextTrue) << true;
        QTest::newRow("1 not accepted") << QString("1") << unsigned(wire::FlagTrue | wire::FlagTextTrue) << false;
        // The integer 1 and the real 1.0 are separate forms: FlagOne alone does not accept 1.0,
        // which needs FlagOneReal as in the next row.
        QTest::newRow("real 1.0") << QString("1.0") << trueOrOne << false;
        QTest::newRow("real 1.0 accepted") << QString("1.0") << (trueOrOne | wire::FlagOneReal) << true;
        QTest::newRow("text TRUE") << QString("\"TRUE\"") << all << false;
        QTest::newRow("text yes") << QString("\"yes\"") << all << false;
    }
    void flagForms()
    {
        QFETCH(QString, json);
        QFETCH(unsigned, forms);
        QFETCH(bool, expected);
        QCOMPARE(wire::flagOf(Json::parse(json.toStdString()), forms), expected);
    }

    // Reads one object through the different field readers, to show how they differ on a value
    // that is null, absent or of the wrong kind.
    void fieldReaders()
    {
        const Json obj = parsed("{\"name\": null, \"title\": 42, \"price\": \"12.5\", \"tags\": [1, \"a\", null],"
                                " \"flag\": 1, \"nested\": {\"a\": 1}, \"list\": 3}");
        // name is null and is passed over; title is a number and comes back in its text form.
        QCOMPARE(wire::text(obj, {"name", "title"}), QStringLiteral("42"));
        QCOMPARE(wire::text(obj, {"missing"}, QStringLiteral("fallback")), QStringLiteral("fallback"));
        QVERIFY(!wire::optText(obj, {"name"}).has_value());
        QCOMPARE(wire::real(obj, {"price"}), 12.5);
        // The same field reads as 12.5 for real just above, but it is no integer: the result is
        // empty and not a 12 cut from it.
        QCOMPARE(wire::optInteger(obj, {"price"}), std::optional<qint64>());
        // A null inside a list is not skipped as a null field is: it becomes the text null, so the
        // three entries keep their number and places.
        QCOMPARE(wire::textList(obj, {"tags"}), (QStringList{QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("null")}));
        QCOMPARE(wire::textList(obj, {"missing"}), QStringList());
        // An absent list is simply empty, but a field that is present and holds something other
        // than a list throws. Callers of textList must be ready for that, unlike those of object,
        // which gets a null pointer for the same field below.
        QVERIFY_THROWS_EXCEPTION(wire::ParseError, wire::textList(obj, {"list"}));
        QVERIFY(wire::object(obj, {"nested"}) != nullptr);
        QVERIFY(wire::object(obj, {"list"}) == nullptr);
        QVERIFY(wire::flag(obj, {"flag"}, wire::FlagTrue | wire::FlagOne));
        // The last argument is what an absent flag gives; here it turns the result to true.
        QVERIFY(wire::flag(obj, {"missing"}, wire::FlagTrue, true));
    }

    // The valid rows all fall on 1 May 2024, even after their offset is taken off, so the helpers
    // below need only the time of day.
    void isoDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<QDateTime>>("expected");
        const QDate d(2024, 5, 1);
        const auto utc = [&](int h, int m, int s, int ms = 0) {
            return std::optional<QDateTime>(QDateTime(d, QTime(h, m, s, ms), Qt::UTC));
        };
        // Expected values in local time are built from the zone of the machine running the test,
        // so the rows hold in whatever zone that is.
        const auto local = [&](int h, int m, int s, int ms = 0) {
            return std::optional<QDateTime>(QDateTime(d, QTime(h, m, s, ms), Qt::LocalTime));
        };
        QTest::newRow("T and Z") << QString("2024-05-01T10:20:30Z") << utc(10, 20, 30);
        // A QDateTime holds milliseconds, so of the six fraction digits .123456 only 123 ms
        // remain.
        QTest::newRow("long fraction and Z") << QString("2024-05-01T10:20:30.123456Z") << utc(10, 20, 30, 123);
        // The fraction is a decimal part of a second, not a count of milliseconds: .5 is 500 ms,
        // not 5.
        QTest::newRow("short fraction") << QString("2024-05-01T10:20:30.5Z") << utc(10, 20, 30, 500);
        // The offset is taken off and the result is in UTC: 10:20:30 less 5:30 is 04:50:30. A
        // negative offset is added instead, so -0100 in the next row gives 11:20:30.
        QTest::newRow("offset") << QString("2024-05-01T10:20:30+05:30") << utc(4, 50, 30);
        QTest::newRow("offset without colon") << QString("2024-05-01T10:20:30-0100") << utc(11, 20, 30);
        QTest::newRow("offset hours only") << QString("2024-05-01T10:20:30+02") << utc(8, 20, 30);
        QTest::newRow("blank before zone") << QString("2024-05-01 10:20:30 +05:30") << utc(4, 50, 30);
        QTest::newRow("space no zone is local") << QString("2024-05-01 10:20:30") << local(10, 20, 30);
        QTest::newRow("T no zone is local") << QString("2024-05-01T10:20:30.250") << local(10, 20, 30, 250);
        QTest::newRow("date only is local midnight") << QString("2024-05-01") << local(0, 0, 0);
        QTest::newRow("minutes only") << QString("2024-05-01T10:20") << local(10, 20, 0);
        QTest::newRow("basic form") << QString("20240501T102030Z") << utc(10, 20, 30);
        QTest::newRow("garbage") << QString("yesterday") << std::optional<QDateTime>();
        QTest::newRow("empty") << QString("") << std::optional<QDateTime>();
        QTest::newRow("bad month") << QString("2024-13-01") << std::optional<QDateTime>();
        QTest::newRow("bad hour") << QString("2024-05-01T25:00:00") << std::optional<QDateTime>();
        // Text after a complete date refuses the whole, rather than being ignored.
        QTest::newRow("trailing text") << QString("2024-05-01T10:20:30Zx") << std::optional<QDateTime>();
    }
    void isoDates()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<QDateTime>, expected);
        const auto got = wire::parseIsoDate(text);
        // Both sides must agree on having a value before either is dereferenced; a row that
        // expects none ends just below.
        QCOMPARE(got.has_value(), expected.has_value());
        if (!expected)
            return;
        // The moment and the kind of time are checked separately, since two QDateTimes can mean
        // the same moment in different zones. On a machine set to UTC the moment alone could not
        // tell a local result from a UTC one.
        QCOMPARE(got->toMSecsSinceEpoch(), expected->toMSecsSinceEpoch());
        QCOMPARE(got->timeSpec(), expected->timeSpec());
    }

    void dateFields()
    {
        const Json obj = parsed("{\"a\": null, \"b\": \"2024-05-01T00:00:00Z\", \"c\": 17}");
        QCOMPARE(wire::optDate(obj, {"a", "b"})->toMSecsSinceEpoch(),
                 QDateTime(QDate(2024, 5, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch());
        // c holds a number, which is no date but is present, so b is not tried even though it
        // would read.
        QVERIFY(!wire::optDate(obj, {"c", "b"}).has_value());  // first present wins
    }

    // Halves go away from zero on the exact value of the number; printf and QString::number
    // round some of these ties to even.
    void csvQuotedFields_data()
    {
        // Each value has two expected texts: whenNeeded for the default quoting and always for
        // Quoting::always.
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("whenNeeded");
        QTest::addColumn<QString>("always");
        QTest::newRow("plain") << "Dal" << "Dal" << "\"Dal\"";
        QTest::newRow("empty") << "" << "" << "\"\"";
        QTest::newRow("comma") << "Salt, fine" << "\"Salt, fine\"" << "\"Salt, fine\"";
        // A quote inside the field is written twice, and the field is then enclosed: 5" pan
        // becomes "5"" pan".
        QTest::newRow("quote") << "5\" pan" << "\"5\"\" pan\"" << "\"5\"\" pan\"";
        QTest::newRow("line break") << "a\nb" << "\"a\nb\"" << "\"a\nb\"";
        // A spreadsheet takes a leading = for the start of a formula; the apostrophe put before it
        // keeps the cell as text. It does not by itself call for quotes.
        QTest::newRow("formula") << "=SUM(A1)" << "'=SUM(A1)" << "\"'=SUM(A1)\"";
        // Leading blanks do not hide the @, and the apostrophe goes before the blanks, at the very
        // start of the field.
        QTest::newRow("formula after blanks") << "  @cmd" << "'  @cmd" << "\"'  @cmd\"";
        // The two rules combine: the minus brings the apostrophe, the comma brings the quotes, and
        // the apostrophe stands inside them.
        QTest::newRow("minus with comma") << "-1,2" << "\"'-1,2\"" << "\"'-1,2\"";
        QTest::newRow("leading tab") << "\tx" << "'\tx" << "\"'\tx\"";
    }
    void csvQuotedFields()
    {
        QFETCH(QString, value);
        QFETCH(QString, whenNeeded);
        QFETCH(QString, always);
        QCOMPARE(quenmora::csv::quotedField(value), whenNeeded);
        QCOMPARE(quenmora::csv::quotedField(value, quenmora::csv::Quoting::always), always);
    }

    void moneyFixed_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        // 120.5 is held exactly in binary, so it is a true tie. Rounding to even would give 120;
        // the next row, 361.5, gives 362 under either rule.
        QTest::newRow("120.5 whole") << 120.5 << 0 << QString("121");
        QTest::newRow("361.5 whole") << 361.5 << 0 << QString("362");
        QTest::newRow("2.5 whole") << 2.5 << 0 << QString("3");
        QTest::newRow("12.5 two places") << 12.5 << 2 << QString("12.50");
        QTest::newRow("0.125 two places") << 0.125 << 2 << QString("0.13");
        // The double nearest to 1.005 is slightly less than 1.005, so there is no tie and the
        // result goes down. Adding a small correction before rounding would wrongly give 1.01.
        QTest::newRow("exact value below the tie") << 1.005 << 2 << QString("1.00");
        QTest::newRow("negative tie") << -2.5 << 0 << QString("-3");
        // The sign is dropped once the rounded number is zero, so no -0 is shown.
        QTest::newRow("negative to zero has no sign") << -0.4 << 0 << QString("0");
        QTest::newRow("zero") << 0.0 << 2 << QString("0.00");
        QTest::newRow("no grouping") << 1234567.891 << 2 << QString("1234567.89");
        // Beyond 1e14 the same rule holds.
        QTest::newRow("1e14 and a half") << 100000000000000.5 << 0 << QString("100000000000001");
        // From 2^51 to 2^52 doubles lie 0.5 apart, so the half is still held exactly. The whole
        // part is even, and rounding to even would leave it as it is.
        QTest::newRow("2^51 and a half") << 2251799813685248.5 << 0 << QString("2251799813685249");
        QTest::newRow("negative 1e14 and a half") << -100000000000000.5 << 0 << QString("-100000000000001");
        // Near 1e14 doubles lie 1/64 apart, and 0.125 is 8/64, so this is an exact tie at two
        // places and rounds up to .13.
        QTest::newRow("1e14 and an eighth, two places") << 100000000000000.125 << 2 << QString("100000000000000.13");
        QTest::newRow("1e14 below the tie") << 100000000000000.4375 << 0 << QString("100000000000000");
        // The carry runs through all fifteen nines and makes the result one digit longer.
        QTest::newRow("carry through nines") << 999999999999999.5 << 0 << QString("1000000000000000");
        QTest::newRow("five places, tie") << 0.015625 << 5 << QString("0.01563");
        // 1e20 is beyond the range of a 64-bit integer, so the digits cannot come from converting
        // the value to one.
        QTest::newRow("large whole number") << 1e20 << 2 << QString("100000000000000000000.00");
    }
    void moneyFixed()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        QCOMPARE(money::fixed(value, decimals), expected);
    }

    // Every named style of a date or a time, in English names; a moment in the local zone.
    void dateTexts_data()
    {
        using quenmora::dates::Style;
        // All rows describe the moment built in dateTexts, 5 September 2024 at 18:07:09. Its day
        // and its 12-hour clock hour have a single digit, so the rows show which styles write a
        // leading zero.
        QTest::addColumn<Style>("style");
        QTest::addColumn<QString>("expected");
        QTest::newRow("clock") << Style::clock << "06:07 PM";
        QTest::newRow("short clock") << Style::shortClock << "6:07 PM";
        QTest::newRow("clock with seconds") << Style::clockSeconds << "06:07:09 PM";
        QTest::newRow("day and time") << Style::dayTime << "05 Sep, 06:07 PM";
        QTest::newRow("date and time") << Style::dateTime << "05 Sep 2024, 06:07 PM";
        QTest::newRow("date") << Style::date << "05 Sep 2024";
        QTest::newRow("date with comma") << Style::dateComma << "05 Sep, 2024";
        QTest::newRow("month first") << Style::monthFirstDate << "Sep 05, 2024";
        QTest::newRow("short year") << Style::shortYearDate << "05 Sep 24";
        QTest::newRow("long date") << Style::longDate << "05 September, 2024";
        QTest::newRow("numeric") << Style::numericDate << "05/09/24";
        QTest::newRow("month and year") << Style::monthYear << "September 2024";
        // The day has no leading zero here, while the long date above writes 05.
        QTest::newRow("full day") << Style::fullDay << "Thursday, 5 September 2024";
        QTest::newRow("ticket date") << Style::ticketDate << "05/09/2024";
        // Ticket times use the 24-hour clock and carry no AM or PM, unlike the clock styles above.
        QTest::newRow("ticket time") << Style::ticketTime << "18:07";
    }
    void dateTexts()
    {
        QFETCH(quenmora::dates::Style, style);
        QFETCH(QString, expected);
        const QDateTime local(QDate(2024, 9, 5), QTime(18, 7, 9));
        QCOMPARE(quenmora::dates::text(local, style), expected);
        // The same moment written in another zone reads the same.
        QCOMPARE(quenmora::dates::text(local.toOffsetFromUtc(-4 * 3600), style), expected);
        // An invalid moment gives an empty text, checked for each style since this runs on every
        // row.
        QCOMPARE(quenmora::dates::text(QDateTime(), style), QString());
    }

    void moneyTexts()
    {
        QCOMPARE(money::rounded(120.5, 0), 121.0);
        QCOMPARE(money::rounded(2.345, 2), 2.35);  // 2.345 is stored just above the tie
        // Indian grouping sets off the last three digits, then pairs: 1234567 becomes 12,34,567.
        QCOMPARE(money::grouped(1234567.5, 2), QStringLiteral("12,34,567.50"));
        QCOMPARE(money::grouped(999.0, 0), QStringLiteral("999"));
        QCOMPARE(money::grouped(100000.0, 0), QStringLiteral("1,00,000"));
        QCOMPARE(money::rupees(1234.5), QStringLiteral("₹1,234.50"));
        // Rounding comes before grouping: 99999.999 rounds to 100000.00, and only then are the
        // commas placed. The other order would group five digits and miss the second comma.
        QCOMPARE(money::rupees(99999.999), QStringLiteral("₹1,00,000.00"));
        // The minus stands before the currency sign, not between it and the digits.
        QCOMPARE(money::rupees(-5), QStringLiteral("-₹5.00"));
        QCOMPARE(money::rupees(361.5, 0), QStringLiteral("₹362"));
        QCOMPARE(money::plainRupees(1234.5, 0), QStringLiteral("₹1235"));
        QCOMPARE(money::plainRupees(12.5, 2), QStringLiteral("₹12.50"));
        // The paise are cut off, not rounded: .99 does not raise the amount to 12,34,568, and 0.5
        // in the next line gives 0.
        QCOMPARE(money::rupeesDroppingPaise(1234567.99), QStringLiteral("₹12,34,567"));
        QCOMPARE(money::rupeesDroppingPaise(0.5), QStringLiteral("₹0"));
        // The amount is passed as a positive number, and the minus is added to the text.
        QCOMPARE(money::deductionRupees(40, 2), QStringLiteral("-₹40.00"));
        QCOMPARE(money::wholeOrPaise(120), QStringLiteral("120"));
        // Either no decimals or exactly two: 120.5 is shown as 120.50. groupedUpToTwo below
        // instead drops trailing zeros, so 1234.5 stays 1,234.5.
        QCOMPARE(money::wholeOrPaise(120.5), QStringLiteral("120.50"));
        QCOMPARE(money::plainRupeesOrPaise(99.99), QStringLiteral("₹99.99"));
        QCOMPARE(money::rupeesOrPaise(1250), QStringLiteral("₹1,250"));
        QCOMPARE(money::rupeesOrPaise(1250.5), QStringLiteral("₹1,250.50"));
        QCOMPARE(money::groupedUpToTwo(1234.5), QStringLiteral("1,234.5"));
        // Rounded to two places this is zero, and the sign goes with it.
        QCOMPARE(money::groupedUpToTwo(-0.001), QStringLiteral("0"));
        QCOMPARE(money::rupeesUpToTwo(120000), QStringLiteral("₹1,20,000"));
    }

    // What a person types as an amount: plain decimals only, never an exponent or grouping.
    void typedAmounts_data()
    {
        // In rows where reads is false the value 0.0 only fills the column and is not compared.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<double>("value");
        QTest::newRow("whole") << " 250 " << true << 250.0;
        QTest::newRow("decimals") << "1234.50" << true << 1234.5;
        QTest::newRow("leading point") << ".5" << true << 0.5;
        QTest::newRow("trailing point") << "7." << true << 7.0;
        QTest::newRow("negative") << "-5" << true << -5.0;
        QTest::newRow("exponent") << "1e3" << false << 0.0;
        QTest::newRow("upper-case exponent") << "2E2" << false << 0.0;
        // The comma that grouped writes is refused here, so an amount shown with grouping cannot
        // be read back by typedAmount.
        QTest::newRow("grouping") << "1,500" << false << 0.0;
        QTest::newRow("two points") << "1.2.3" << false << 0.0;
        QTest::newRow("Devanagari digits") << "१००" << false << 0.0;
        QTest::newRow("letters after digits") << "abc२" << false << 0.0;
        QTest::newRow("infinity") << "inf" << false << 0.0;
        QTest::newRow("hexadecimal") << "0x10" << false << 0.0;
        // A plus is refused although a minus is accepted, while parseIntegerText takes both signs.
        QTest::newRow("plus sign") << "+5" << false << 0.0;
        QTest::newRow("point only") << "." << false << 0.0;
        QTest::newRow("empty") << "  " << false << 0.0;
    }
    void typedAmounts()
    {
        QFETCH(QString, text);
        QFETCH(bool, reads);
        QFETCH(double, value);
        const std::optional<double> read = money::typedAmount(text);
        // Whether the text reads is settled first; the value is dereferenced only in rows that
        // expect one.
        QCOMPARE(read.has_value(), reads);
        if (reads)
            QCOMPARE(*read, value);
    }

    // The grouping is Indian English's, as QLocale("en_IN") writes it (values without ties).
    void groupingMatchesIndianEnglish()
    {
        // The locale is named outright, so the result does not depend on the settings of the
        // machine.
        const QLocale india(QStringLiteral("en_IN"));
        // The values go from no comma to three: 999.99 has none, 1000.0 the first, 123456.78 gives
        // 1,23,456.78, and 98765432.1 gives 9,87,65,432.10.
        for (double v : {0.0, 7.25, 999.99, 1000.0, 12345.67, 123456.78, 1234567.89, 98765432.1}) {
            QCOMPARE(money::grouped(v, 2), india.toString(v, 'f', 2));
        }
    }
};

QUENMORA_TEST(TestWire)
#include "tst_wire.moc"
