// The report periods: the preset tables at a fixed clock (week, month and year edges), the
// period types, the request and display values, the date picker's range, and what a report
// screen sends when its period changes.
#include "TestMain.h"
#include "RequestsEnded.h"
#include "ReportFixture.h"

#include "restaurant/views/reports/RestaurantCategoryReportModel.h"
#include "restaurant/views/reports/RestaurantDatePickerRules.h"
#include "restaurant/views/reports/RestaurantDeliveryReportModel.h"
#include "restaurant/views/reports/RestaurantItemReportModel.h"
#include "restaurant/views/reports/RestaurantReportPeriod.h"
#include "restaurant/views/reports/RestaurantSalesReportModel.h"

#include <QtTest/QTest>

using namespace quenmora::reports;
using quenmora::test::await;
using quenmora::test::ReportFixture;

namespace {

// Reads a local time to the minute, with the seconds at zero. Text that does not fit the format
// gives an invalid QDateTime, not an error, so a mistyped row shows up only in the comparison that
// uses it.
QDateTime at(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm"));
}

// Uses the same format as at(), so expected values can stand in the tables as text. Seconds are
// dropped, and a difference in them goes unnoticed.
QString shown(const QDateTime &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

}  // namespace

// The rule tests hand the period functions a fixed moment, so they do not depend on the day they
// run. The screen tests go through a ReportFixture instead: it is built before the model, given an
// answer for the path, and then asked which query the model sent. Without an argument its clock
// stands on 14 May 2025, which is where the dates expected there come from.
class TestReportPeriods : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void presets_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        // Wednesday 14 May 2025, 10:30.
        const QString wed = QStringLiteral("2025-05-14 10:30");
        // The end is the midnight that opens the last day, not its close, so a one-day period has
        // equal start and end. The hours of the day are sent as separate values.
        QTest::newRow("today") << "Today" << wed << "2025-05-14 00:00" << "2025-05-14 00:00";
        // Weeks run from Monday to Sunday: the Monday before Wednesday 14 May is the 12th, and the
        // period stops at today instead of the coming Sunday.
        QTest::newRow("current week") << "Current Week" << wed << "2025-05-12 00:00" << "2025-05-14 00:00";
        QTest::newRow("last week") << "Last Week" << wed << "2025-05-05 00:00" << "2025-05-11 00:00";
        // Seven days are taken off the moment itself, 14 - 7 = 7 May, so both ends keep 10:30 and
        // the period touches eight calendar dates.
        QTest::newRow("last 7 days keeps the clock") << "Last 7 Days" << wed << "2025-05-07 10:30" << "2025-05-14 10:30";
        QTest::newRow("current month") << "Current Month" << wed << "2025-05-01 00:00" << "2025-05-14 00:00";
        QTest::newRow("last month") << "Last Month" << wed << "2025-04-01 00:00" << "2025-04-30 00:00";
        // Unlike the current week and month, this one ends at the present minute and not at
        // midnight.
        QTest::newRow("current year ends now") << "Current Year" << wed << "2025-01-01 00:00" << "2025-05-14 10:30";
        QTest::newRow("last year") << "Last Year" << wed << "2024-01-01 00:00" << "2024-12-31 00:00";
        // The start is a fixed date, the same first day that the date picker offers.
        QTest::newRow("all time") << "All Time" << wed << "2020-01-01 00:00" << "2025-05-14 10:30";
        // Sunday 18 May 2025.
        QTest::newRow("sunday: current week") << "Current Week" << "2025-05-18 21:00" << "2025-05-12 00:00" << "2025-05-18 00:00";
        // Sunday still belongs to the week that began on the 12th, so the last week is the 5th to
        // the 11th. Counting Sunday as a first day would shift both rows by a week.
        QTest::newRow("sunday: last week") << "Last Week" << "2025-05-18 21:00" << "2025-05-05 00:00" << "2025-05-11 00:00";
        // Monday: the week starts today.
        QTest::newRow("monday: current week") << "Current Week" << "2025-05-12 08:00" << "2025-05-12 00:00" << "2025-05-12 00:00";
        // Month and year edges.
        QTest::newRow("january: last month") << "Last Month" << "2025-01-10 09:00" << "2024-12-01 00:00" << "2024-12-31 00:00";
        // February has no 31st, so the month must be found from its first day and not by moving
        // today's date back: 1 to 28 February.
        QTest::newRow("31 March: last month") << "Last Month" << "2025-03-31 18:00" << "2025-02-01 00:00" << "2025-02-28 00:00";
        QTest::newRow("leap year: last month") << "Last Month" << "2024-03-31 18:00" << "2024-02-01 00:00" << "2024-02-29 00:00";
        // 1 January 2025 is a Wednesday, so its week began on Monday 30 December of the year
        // before.
        QTest::newRow("new year's day: current week") << "Current Week" << "2025-01-01 12:00" << "2024-12-30 00:00" << "2025-01-01 00:00";
        QTest::newRow("new year's day: last week") << "Last Week" << "2025-01-01 12:00" << "2024-12-23 00:00" << "2024-12-29 00:00";
        QTest::newRow("new year's day: last 7 days") << "Last 7 Days" << "2025-01-02 10:30" << "2024-12-26 10:30" << "2025-01-02 10:30";
        QTest::newRow("new year's day: current month") << "Current Month" << "2025-01-01 12:00" << "2025-01-01 00:00" << "2025-01-01 00:00";
        // The last minute of 2025 still counts as 2025, so the last year is 2024.
        QTest::newRow("new year's eve: last year") << "Last Year" << "2025-12-31 23:59" << "2024-01-01 00:00" << "2024-12-31 00:00";
    }
    void presets()
    {
        QFETCH(QString, label);
        QFETCH(QString, now);
        QFETCH(QString, start);
        QFETCH(QString, end);
        // The nine-label table is used because it also knows "All Time"; the eight-label one would
        // fail that row.
        const auto period = presetPeriod(label, at(qPrintable(now)), PresetTable::Nine);
        // A failed QVERIFY leaves the test function, so the period is not dereferenced below when
        // it is empty.
        QVERIFY(period.has_value());
        QCOMPARE(shown(period->start), start);
        QCOMPARE(shown(period->end), end);
    }

    void unknownLabelsLeaveThePeriod()
    {
        // A label that the table lacks gives an empty result instead of a default period, so the
        // caller can keep the period it has.
        QVERIFY(!presetPeriod(QStringLiteral("Yesterday"), at("2025-05-14 10:30"), PresetTable::Nine));
        // "All Time" belongs to the nine-label table only.
        QVERIFY(!presetPeriod(QStringLiteral("All Time"), at("2025-05-14 10:30"), PresetTable::Eight));
        QCOMPARE(presetLabels(PresetTable::Eight).size(), 8);
        QCOMPARE(presetLabels(PresetTable::Nine).last(), QStringLiteral("All Time"));
    }

    void rangeTypes_data()
    {
        QTest::addColumn<QString>("label");
        // The spelling travels as an int, which needs no metatype declaration for the enum, and is
        // cast back where the row is used.
        QTest::addColumn<int>("spelling");
        QTest::addColumn<QString>("expected");  // "-" for none
        QTest::newRow("camel week") << "Current Week" << int(RangeSpelling::Camel) << "currentWeek";
        QTest::newRow("camel 7 days") << "Last 7 Days" << int(RangeSpelling::Camel) << "last7Days";
        // "All Time" depends on the spelling more than the other labels do: no value here,
        // "all_time" in snake case and "all" for expenses.
        QTest::newRow("camel all time") << "All Time" << int(RangeSpelling::Camel) << "-";
        QTest::newRow("snake 7 days") << "Last 7 Days" << int(RangeSpelling::Snake) << "last_7_days";
        QTest::newRow("snake last month") << "Last Month" << int(RangeSpelling::Snake) << "last_month";
        QTest::newRow("snake all time") << "All Time" << int(RangeSpelling::Snake) << "all_time";
        QTest::newRow("cancelled orders: no all time") << "All Time" << int(RangeSpelling::SnakeNoAllTime) << "-";
        QTest::newRow("expense all time") << "All Time" << int(RangeSpelling::ExpenseCamel) << "all";
        QTest::newRow("expense year") << "Current Year" << int(RangeSpelling::ExpenseCamel) << "currentYear";
        QTest::newRow("sales ledger sends none") << "Today" << int(RangeSpelling::None) << "-";
        // The spelling has a form for known labels only; a label outside the table is not turned
        // into a made-up value such as "fortnight".
        QTest::newRow("unknown label") << "Fortnight" << int(RangeSpelling::Snake) << "-";
    }
    void rangeTypes()
    {
        QFETCH(QString, label);
        QFETCH(int, spelling);
        QFETCH(QString, expected);
        // value_or turns a missing type into "-", so a row can tell "no type" from an empty string
        // sent as a type.
        QCOMPARE(rangeType(label, RangeSpelling(spelling)).value_or(QStringLiteral("-")), expected);
    }

    void requestAndDisplayValues()
    {
        QCOMPARE(requestTime(QTime(9, 5)), QStringLiteral("09:05"));
        // The second argument adds the seconds, for requests that want the long form.
        QCOMPARE(requestTime(QTime(9, 5), true), QStringLiteral("09:05:00"));
        QCOMPARE(displayTime(QTime(9, 5)), QStringLiteral("9:05 AM"));
        // Hour 0 is shown as 12 AM and hour 12 as 12 PM; a plain remainder by 12 would show 0 for
        // both.
        QCOMPARE(displayTime(QTime(0, 0)), QStringLiteral("12:00 AM"));
        QCOMPARE(displayTime(QTime(23, 59)), QStringLiteral("11:59 PM"));
        QCOMPARE(displayTime(QTime(12, 0)), QStringLiteral("12:00 PM"));
        QCOMPARE(requestDate(at("2025-05-08 10:30")), QStringLiteral("2025-05-08"));
        QCOMPARE(displayDate(at("2025-05-08 10:30")), QStringLiteral("08-05-2025"));
        // Indian grouping: the last three digits form one group and those before them go in pairs,
        // so 1234567.891 is rounded to 12,34,567.89.
        QCOMPARE(formatCurrency(1234567.891), QStringLiteral("₹12,34,567.89"));
        QCOMPARE(formatCurrency(0), QStringLiteral("₹0.00"));
        // The minus sign stands before the currency sign, not between it and the digits.
        QCOMPARE(formatCurrency(-5), QStringLiteral("-₹5.00"));
    }

    void pickerOpensInsideItsRange_data()
    {
        QTest::addColumn<QString>("bound");
        QTest::addColumn<QDate>("initial");
        QTest::newRow("inside") << "2025-05-14 10:30" << QDate(2025, 5, 14);
        QTest::newRow("before 2020") << "2019-06-01 00:00" << QDate(2020, 1, 1);
        QTest::newRow("after 1 January 2030") << "2031-03-05 00:00" << QDate(2030, 1, 1);
        // The upper bound is itself a day on offer, so it comes back unchanged; later dates are
        // pulled back to it.
        QTest::newRow("the last day offered") << "2030-01-01 00:00" << QDate(2030, 1, 1);
    }
    void pickerOpensInsideItsRange()
    {
        QFETCH(QString, bound);
        QFETCH(QDate, initial);
        QCOMPARE(pickerInitialDate(at(qPrintable(bound))), initial);
    }

    // The audit reports' period test, as QDateTime compares: strictly after the start less a
    // second, strictly before the end plus a day; an invalid moment is in no period, an invalid
    // start bounds nothing, an invalid end takes nothing.
    void periodTest_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<bool>("within");
        // Both bounds are midnights. The extra day on the end is what lets the whole of 7 March
        // in, up to but not including 8 March 00:00.
        const QDateTime start = at("2024-03-01 00:00"), end = at("2024-03-07 00:00");
        QTest::newRow("inside") << at("2024-03-03 12:00") << start << end << true;
        QTest::newRow("at the start") << start << start << end << true;
        // This moment equals the lower limit exactly, and the comparison is strict, so it falls
        // outside.
        QTest::newRow("a second before the start") << start.addSecs(-1) << start << end << false;
        QTest::newRow("the end's last minute") << at("2024-03-07 23:59") << start << end << true;
        // 8 March 00:00 equals the upper limit and is left out for the same reason.
        QTest::newRow("a day after the end") << end.addDays(1) << start << end << false;
        // The same instant written in another time zone must give the same answer; comparing the
        // clock digits would not.
        QTest::newRow("in UTC") << at("2024-03-03 12:00").toUTC() << start << end << true;
        QTest::newRow("invalid moment") << QDateTime() << start << end << false;
        QTest::newRow("invalid start") << at("2020-01-01 00:00") << QDateTime() << end << true;
        QTest::newRow("invalid end") << at("2024-03-03 12:00") << start << QDateTime() << false;
    }
    void periodTest()
    {
        QFETCH(QDateTime, moment);
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(bool, within);
        // The rule written out with QDateTime's own operators comes first. It checks the table
        // itself, so that the two implementations below are held to QDateTime's behaviour, invalid
        // values included.
        QCOMPARE(moment > start.addSecs(-1) && moment < end.addSecs(86400), within);  // as QDateTime compares
        QCOMPARE(withinPeriod(moment, start, end), within);
        // PeriodTest is given its bounds once and then asked about instants, and it must agree
        // with withinPeriod on each row.
        QCOMPARE(PeriodTest(start, end).contains(PeriodTest::instantOf(moment)), within);
    }

    void salesDataLineForms()
    {
        // Equal start and end dates give the "for" form; two different dates give "from ... to"
        // and add "each day" to the time period.
        QCOMPARE(salesDataLine(at("2025-05-14 00:00"), at("2025-05-14 00:00"), QTime(0, 0), QTime(23, 59)),
                 QStringLiteral("Sales data for 14-05-2025, Time period: 12:00 AM - 11:59 PM"));
        QCOMPARE(salesDataLine(at("2025-05-01 00:00"), at("2025-05-14 00:00"), QTime(9, 5), QTime(22, 0)),
                 QStringLiteral("Sales data from 01-05-2025 to 14-05-2025, Time period each day: 9:05 AM - 10:00 PM"));
    }

    // ---- What the screens send -------------------------------------------------------------

    void initialRequests_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("query");
        QTest::newRow("sales: current month, no period type")
            << "sales" << "/api/v1/reports/sales"
            << QStringList{"start_date=2025-05-01", "end_date=2025-05-14", "start_time=00:00", "end_time=23:59"};
        QTest::newRow("items: today")
            << "items" << "/api/v1/reports/items"
            << QStringList{"start_date=2025-05-14", "end_date=2025-05-14", "date_range_type=today", "start_time=00:00",
                           "end_time=23:59"};
        QTest::newRow("categories: today")
            << "categories" << "/api/v1/reports/categories"
            << QStringList{"start_date=2025-05-14", "end_date=2025-05-14", "date_range_type=today", "start_time=00:00",
                           "end_time=23:59"};
        QTest::newRow("delivery: today")
            << "delivery" << "/api/v1/reports/delivery-apps"
            << QStringList{"start_date=2025-05-14", "end_date=2025-05-14", "date_range_type=today", "start_time=00:00",
                           "end_time=23:59"};
    }
    void initialRequests()
    {
        QFETCH(QString, report);
        QFETCH(QString, path);
        QFETCH(QStringList, query);
        ReportFixture f;
        // The answer is set before the model exists, so that whatever request the model makes
        // finds one.
        f.answer(path, quenmora::wire::Json::object());
        std::unique_ptr<RestaurantReportScreenModel> model;
        if (report == QLatin1String("sales"))
            model = std::make_unique<RestaurantSalesReportModel>();
        else if (report == QLatin1String("items"))
            model = std::make_unique<RestaurantItemReportModel>();
        else if (report == QLatin1String("categories"))
            model = std::make_unique<RestaurantCategoryReportModel>();
        else
            model = std::make_unique<RestaurantDeliveryReportModel>();
        await(model->fetch());
        // The whole list is compared, so order counts and an extra parameter fails. That is how
        // the sales row shows that no date_range_type is sent.
        QCOMPARE(f.lastQuery(path), query);
    }

    void periodChangesReloadWithTheirValues()
    {
        // 15 May 2025, 10:30: "Last 7 Days" sends 8 May to 15 May.
        ReportFixture f(QDateTime(QDate(2025, 5, 15), QTime(10, 30)));
        const QString path = QStringLiteral("/api/v1/reports/items");
        f.answer(path, quenmora::wire::Json::object());
        RestaurantItemReportModel items;
        items.chooseDateRangeType(QStringLiteral("Last 7 Days"));
        // Choosing a period starts the load by itself but the request arrives later, so the count
        // is polled. Each wait below names the running total, which would also expose a change
        // that sent two requests.
        QTRY_COMPARE(f.server->count("GET", path), 1);
        QCOMPARE(f.lastQuery(path), (QStringList{"start_date=2025-05-08", "end_date=2025-05-15",
                                                 "date_range_type=last7Days", "start_time=00:00", "end_time=23:59"}));
        QCOMPARE(items.startDateText(), QStringLiteral("08-05-2025"));

        // A picked date keeps the preset's label and period type; a start after the end is sent.
        items.pickStartDate(QStringLiteral("2025-05-20"));
        QTRY_COMPARE(f.server->count("GET", path), 2);
        QCOMPARE(items.dateRangeType(), QStringLiteral("Last 7 Days"));
        QCOMPARE(f.lastQuery(path).mid(0, 3),
                 (QStringList{"start_date=2025-05-20", "end_date=2025-05-15", "date_range_type=last7Days"}));

        // A picked time of 9:05 is sent as 09:05.
        items.pickStartTime(9, 5);
        QTRY_COMPARE(f.server->count("GET", path), 3);
        // Position 3 is start_time, after the two dates and the period type.
        QCOMPARE(f.lastQuery(path).at(3), QStringLiteral("start_time=09:05"));
        QCOMPARE(items.startTimeText(), QStringLiteral("9:05 AM"));
        QCOMPARE(items.timeWindowNote(), QString());

        // A start later than the end is a window past midnight: sent as picked, and said so.
        items.pickStartTime(5, 16);
        // Each pick sends its own request, so two picks take the count from 3 to 5. The first of
        // them still carries the old end time; the query checked next is the second one's.
        items.pickEndTime(1, 0);
        QTRY_COMPARE(f.server->count("GET", path), 5);
        QCOMPARE(f.lastQuery(path).mid(3), (QStringList{"start_time=05:16", "end_time=01:00"}));
        QCOMPARE(items.timeWindowNote(),
                 QStringLiteral("Overnight window: each day from 5:16 AM to midnight and from midnight to 1:00 AM"));
        QCOMPARE(items.periodLine(),
                 QStringLiteral("Sales data from 20-05-2025 to 15-05-2025, Time period each day: 5:16 AM - 1:00 AM, overnight"));
        QVERIFY(items.exportPeriodText().endsWith(QStringLiteral("5:16 AM - 1:00 AM, overnight each day")));
        items.pickStartTime(9, 5);
        // With the end at 23:59 again the start is no longer later than the end, so the overnight
        // note goes away; the count rises by two more, to 7.
        items.pickEndTime(23, 59);
        QTRY_COMPARE(f.server->count("GET", path), 7);
        QCOMPARE(items.timeWindowNote(), QString());

        // An empty choice and an unreadable date change nothing and send nothing.
        items.chooseDateRangeType(QString());
        items.pickEndDate(QStringLiteral("not a date"));
        // The count is already 7, so polling for it would pass at once. Waiting for the requests
        // to end first gives an unwanted eighth one the chance to show up.
        QVERIFY(quenmora::test::requestsEnded());
        QCOMPARE(f.server->count("GET", path), 7);
        QCOMPARE(items.endDateText(), QStringLiteral("15-05-2025"));
    }

    void salesReportSendsNoPeriodType()
    {
        ReportFixture f;
        const QString path = QStringLiteral("/api/v1/reports/sales");
        f.answer(path, quenmora::wire::Json::object());
        RestaurantSalesReportModel sales;
        sales.chooseDateRangeType(QStringLiteral("Last Year"));
        QTRY_COMPARE(f.server->count("GET", path), 1);
        QCOMPARE(f.lastQuery(path), (QStringList{"start_date=2024-01-01", "end_date=2024-12-31", "start_time=00:00",
                                                 "end_time=23:59"}));
        QCOMPARE(sales.periodLine(),
                 QStringLiteral("Sales ledger from 01-01-2024 to 31-12-2024 (12:00 AM - 11:59 PM each day)"));
        sales.chooseDateRangeType(QStringLiteral("Today"));
        // The line is read right after the choice, without waiting for the answer: it follows the
        // chosen period and not the loaded figures.
        QCOMPARE(sales.periodLine(), QStringLiteral("Sales ledger for 14-05-2025 (12:00 AM - 11:59 PM)"));
    }

    // ---- Time picker ---------------------------------------------------------------------------

    void typedTimes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("time");  // "" when it names no time
        QTest::newRow("hours and minutes") << "05:16" << "05:16";
        QTest::newRow("one-digit hour") << "5:16" << "05:16";
        // Without a separator the last two digits are the minutes, so "516" splits into 5 and 16,
        // and "1705" into 17 and 05.
        QTest::newRow("digits only") << "516" << "05:16";
        QTest::newRow("four digits") << "1705" << "17:05";
        // Outer spaces, a dot as separator and small letters are all accepted; PM adds 12 to the
        // 5.
        QTest::newRow("afternoon") << " 5.20 pm " << "17:20";
        QTest::newRow("noon") << "12:00 PM" << "12:00";
        // With AM the hour 12 stands for 0, while 12 PM above stays 12.
        QTest::newRow("midnight") << "12:30 am" << "00:30";
        QTest::newRow("hour with its half") << "5 P.M." << "17:00";
        // An hour above 12 contradicts the AM, so the entry is refused instead of being read as
        // 17:00.
        QTest::newRow("a 24-hour hour with AM") << "17:00 am" << "";
        QTest::newRow("minute out of range") << "5:60" << "";
        QTest::newRow("hour out of range") << "24:00" << "";
        QTest::newRow("words") << "soon" << "";
        QTest::newRow("empty") << "" << "";
    }
    void typedTimes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, time);
        const std::optional<QTime> t = RestaurantDatePickerRules::typedTime(typed);
        // No time becomes a null QString, which compares equal to the empty text in the table.
        QCOMPARE(t ? t->toString(QStringLiteral("HH:mm")) : QString(), time);
    }

    void wheelSteps()
    {
        RestaurantDatePickerRules rules;
        // The arguments are the index, the number of entries, the step and whether the wheel
        // wraps. Hours are indexed from 0, so 12 sits at index 11, and 11 + 1 wraps round to index
        // 0, which is 1.
        QCOMPARE(rules.stepped(11, 12, 1, true), 0);   // 12 on to 1
        QCOMPARE(rules.stepped(0, 60, -1, true), 59);
        QCOMPARE(rules.stepped(1, 2, 1, false), 1);     // PM stays PM
        // A wheel that does not wrap stops at its ends: 0 - 3 would be -3 and is held at 0.
        QCOMPARE(rules.stepped(0, 2, -3, false), 0);
        // A notch of the mouse wheel towards the user moves one step on; half notches add up.
        QCOMPARE(rules.wheelTurn(0, -120).value(QStringLiteral("steps")).toInt(), 1);
        // A notch is 120 units and the sign is turned round, so 240 away from the user gives two
        // steps back.
        QCOMPARE(rules.wheelTurn(0, 240).value(QStringLiteral("steps")).toInt(), -2);
        const QVariantMap half = rules.wheelTurn(0, -60);
        QCOMPARE(half.value(QStringLiteral("steps")).toInt(), 0);
        // The rules object is not relied on to remember the half notch: the caller hands "left"
        // back in, and -60 with the earlier -60 completes one step. Dropping that value would lose
        // the slow turns of fine-grained wheels.
        QCOMPARE(rules.wheelTurn(half.value(QStringLiteral("left")).toReal(), -60).value(QStringLiteral("steps")).toInt(), 1);
    }
};

QUENMORA_TEST(TestReportPeriods)

#include "tst_report_periods.moc"
