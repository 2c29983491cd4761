// The dashboard's rules without a window: layout thresholds, statistic cards and their
// fallbacks, the folder tab, the sales bars, the payment split, the top lists' amounts, the
// order cards' texts and the details sheet's values.
#include "TestMain.h"
#include "JsonText.h"

#include "restaurant/core/MoneyText.h"
#include "restaurant/controllers/orders/OrderStatusWords.h"
#include "restaurant/controllers/orders/OrderTypeLabel.h"
#include "restaurant/models/RestaurantCartItem.h"
#include "restaurant/models/RestaurantDashboardResponse.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/views/dashboard/DashboardRules.h"

#include <QtTest/QTest>

#include <cmath>

using namespace quenmora::dashboard;
using quenmora::test::j;

namespace {

// Goes through the same fromJson() that the model's tests use, so the defaults for absent fields
// and the reading of numbers sent as text are part of what these tests check.
RestaurantDashboardResponse answer(const char *json)
{
    return RestaurantDashboardResponse::fromJson(j(json));
}

// Takes the date as text because the rules must cope with a date-time or with text that is no date
// at all.
DailySalesItem day(const QString &date, const QString &name, const QString &formatted, double sales)
{
    DailySalesItem d;
    d.date = date;
    d.day = name;
    d.formattedDate = formatted;
    d.totalSales = sales;
    return d;
}

// Writes each bar as "day/height", with "/today" added for today's bar, so a whole chart is
// compared in one go and a failure shows which bar differs. Today's bar of height 8 on a Tuesday
// reads "Tue/8/today".
QStringList barTexts(const QList<SalesBar> &bars)
{
    QStringList out;
    for (const SalesBar &b : bars)
        out.append(b.day + QLatin1Char('/') + QString::number(b.height) + (b.isToday ? QStringLiteral("/today") : QString()));
    return out;
}

// Passing std::nullopt gives a dine-in order without a table, which the rules treat differently
// from one with a code. The other fields keep their defaults.
RestaurantOrder dineIn(std::optional<QString> table)
{
    RestaurantOrder o;
    o.orderType = OrderType::dineIn;
    o.tableCode = std::move(table);
    return o;
}

// Prices by order type are set when there are some; otherwise the item keeps just its single
// price. The details sheet's test needs both kinds of item.
RestaurantCartItem line(const QString &name, int quantity, double price, RestaurantOrderTypePrices typePrices = {})
{
    RestaurantMenuItem item(name, name, QStringLiteral("c"), QString(), FoodType::veg, QString(), price);
    if (!typePrices.isEmpty())
        item.orderTypePrices = typePrices;
    return RestaurantCartItem(item, quantity);
}

}  // namespace

// The rules are free functions that take the response, the order or the day as arguments, so no
// controller or server is needed. Today's date is passed in rather than read from the clock, which
// keeps the expected month names and marked bars the same on whatever day the tests run. The _data
// methods supply the rows for the test of the same name.
class TestDashboardRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The limits belong to the wider layout: 960 already gives four columns and 959 two. The
    // fractions check that widths are compared unrounded, since 849.9 or 679.9 would otherwise
    // round up into the next layout.
    void layoutThresholds()
    {
        QCOMPARE(statColumns(960), 4);
        QCOMPARE(statColumns(959), 2);
        QCOMPARE(statColumns(540), 2);
        QCOMPARE(statColumns(539), 1);
        QVERIFY(sideBySide(850));
        QVERIFY(!sideBySide(849.9));
        QCOMPARE(orderColumns(1050), 3);
        QCOMPARE(orderColumns(680), 2);
        QCOMPARE(orderColumns(679.9), 1);
    }

    // The text has no sign, so the direction has to be checked in a column of its own.
    void changeTexts_data()
    {
        QTest::addColumn<double>("percent");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("upward");
        // The direction comes from the unrounded value: -0.04 shows as "0.0%" but still points
        // down, while a true zero points up.
        QTest::newRow("tiny fall") << -0.04 << "0.0%" << false;
        QTest::newRow("none") << 0.0 << "0.0%" << true;
        QTest::newRow("rise") << 7.26 << "7.3%" << true;
        QTest::newRow("fall") << -15.0 << "15.0%" << false;
        QTest::newRow("two decimals") << -12.34 << "12.3%" << false;
    }
    // Sends the percentage through JSON and statCards() rather than to a formatting function, so
    // parsing is covered as well.
    void changeTexts()
    {
        QFETCH(double, percent);
        QFETCH(QString, text);
        QFETCH(bool, upward);
        // The byte array from toUtf8() lives until the end of this statement, which is long enough
        // for answer() to parse it.
        const RestaurantDashboardResponse a = answer(
            QStringLiteral(R"({"statistics":{"today_orders":{"count":4,"percent_change":%1}}})").arg(percent).toUtf8().constData());
        const StatCard card = statCards(&a, QDate(2026, 3, 5)).at(0);
        QCOMPARE(card.changeText, text);
        QCOMPARE(card.upward, upward);
    }

    // Follows the order in which a card picks its value: no answer, missing field, empty field,
    // then a usable one. Missing and empty month names are deliberately told apart.
    void statFallbacks()
    {
        // No answer: zeros, the current month's name.
        const QList<StatCard> none = statCards(nullptr, QDate(2026, 3, 5));
        QCOMPARE(none.size(), 4);
        QStringList values;
        // Joins title, value, change and arrow into one string per card, so the four cards are
        // compared together, order included.
        for (const StatCard &c : none)
            values.append(c.title + QLatin1Char('=') + c.value + QLatin1Char(' ') + c.changeText + (c.upward ? "↑" : "↓"));
        QCOMPARE(values, (QStringList{"Today's Orders=0 0.0%↑", "Today's Earnings=₹0.00 0.0%↑",
                                      "Today's Customers=0 0.0%↑", "Daily Avg (March)=₹0.00 0.0%↑"}));
        QCOMPARE(none.at(3).comparison, QStringLiteral("vs. prev month"));
        QCOMPARE(none.at(0).comparison, QStringLiteral("vs. yesterday"));

        // Without a month name the record's default; an empty one gives the current month.
        const RestaurantDashboardResponse noName = answer(R"({"statistics":{}})");
        QCOMPARE(statCards(&noName, QDate(2026, 3, 5)).at(3).title, QStringLiteral("Daily Avg (Current Month)"));
        const RestaurantDashboardResponse empty = answer(R"({"statistics":{"average_daily_earnings":{"month_name":""}}})");
        // The passed date is in July here and in March elsewhere, which proves that the name is
        // taken from that date.
        QCOMPARE(statCards(&empty, QDate(2026, 7, 1)).at(3).title, QStringLiteral("Daily Avg (July)"));

        // A formatted amount shows unchanged; an empty one is written here, without grouping.
        const RestaurantDashboardResponse amounts = answer(
            R"({"statistics":{"today_earnings":{"amount":345.5,"formatted_amount":""},
                "average_daily_earnings":{"amount":123456.7,"formatted_amount":"","month_name":"May"},
                "today_orders":{"count":"12"},"today_customers":{"count":30}}})");
        const QList<StatCard> cards = statCards(&amounts, QDate(2026, 3, 5));
        // The count arrives as the text "12" and is still read as a number.
        QCOMPARE(cards.at(0).value, QStringLiteral("12"));
        QCOMPARE(cards.at(1).value, QStringLiteral("₹345.50"));
        QCOMPARE(cards.at(2).value, QStringLiteral("30"));
        QCOMPARE(cards.at(3).value, QStringLiteral("₹123456.70"));
        QCOMPARE(cards.at(3).title, QStringLiteral("Daily Avg (May)"));
        const RestaurantDashboardResponse formatted = answer(R"({"statistics":{"today_earnings":{"amount":1,"formatted_amount":"Rs 1,234"}}})");
        // The formatted amount wins even though the number beside it is 1, so the server's own
        // wording and currency mark are kept.
        QCOMPARE(statCards(&formatted, QDate(2026, 3, 5)).at(1).value, QStringLiteral("Rs 1,234"));
    }

    // The tab ends at 38 % of the width, but not below 60: 300 gives 114 and 1000 gives 380, while
    // 150 would give 57 and is raised to 60.
    void folderTab()
    {
        QCOMPARE(folderTabEnd(300), 114.0);
        QCOMPARE(folderTabEnd(150), 60.0);
        QCOMPARE(folderTabEnd(1000), 380.0);
        // The front's top right corner lies 12 below the tab.
        const QRectF box = folderOutline(300, 134).boundingRect();
        // The outline fills exactly the box it is given; a larger one would be clipped or overlap
        // its neighbours.
        QCOMPARE(box, QRectF(0, 0, 300, 134));
        // For a width of 300 the tab ends at 114. The point at x = 200, y = 6 lies right of the
        // tab and above the front's edge at 12, so it is outside, while x = 60 at the same height
        // lies in the tab.
        QVERIFY(!folderOutline(300, 134).contains(QPointF(200, 6)));
        QVERIFY(folderOutline(300, 134).contains(QPointF(60, 6)));
    }

    // Covers a chart with fewer than seven days, where the missing ones are filled up at the end.
    void barsOfThreeDays()
    {
        // None of the days is today: the last stands for it.
        const QList<SalesBar> bars = salesBars({day("2026-03-01", "Sun", "01 Mar", 1000), day("2026-03-02", "Mon", "02 Mar", 250),
                                                day("2026-03-03", "Tue", "03 Mar", 0)},
                                               QDate(2026, 3, 5));
        // The largest day, 1000, sets the scale and gets height 104; 250 is a quarter of it and
        // gets 70. A day without sales still has a visible stub, 8 for today and 5 for the others.
        // Four bars labelled "-" bring the count to seven.
        QCOMPARE(barTexts(bars), (QStringList{"Sun/104", "Mon/70", "Tue/8/today", "-/5", "-/5", "-/5", "-/5"}));
        QCOMPARE(barTooltip(bars.at(0)), QStringLiteral("01 Mar: ₹1,000"));
        // A filler bar has no date to name, so its tooltip is the amount alone.
        QCOMPARE(barTooltip(bars.at(3)), QStringLiteral("₹0.00"));
    }

    // Covers a chart with more than seven days: nothing is cut off or filled up, and the labels
    // switch from day names to formatted dates.
    void barsOfEightDays()
    {
        QList<DailySalesItem> days;
        for (int d = 1; d <= 8; ++d)
            days.append(day(QStringLiteral("2026-03-0%1").arg(d), QStringLiteral("D%1").arg(d), QStringLiteral("0%1 Mar").arg(d),
                            d == 4 ? 0.25 : 0.25));
        // Today's date found in a date-time; labels from the formatted dates; a scale of at least 1.
        days[3].date = QStringLiteral("2026-03-04T10:30:00");
        // A date that cannot be read must neither drop the bar nor mark it as today.
        days[5].date = QStringLiteral("not a date");
        const QList<SalesBar> bars = salesBars(days, QDate(2026, 3, 4));
        QCOMPARE(bars.size(), 8);
        QCOMPARE(bars.at(0).day, QStringLiteral("01 Mar"));
        // Index 3 matches today although its date carries a time. Because a match exists, the last
        // bar no longer stands in for today.
        QCOMPARE(bars.at(3).isToday, true);
        QCOMPARE(bars.at(7).isToday, false);
        // With the scale held at 1 or more, 0.25 is a quarter of the scale and gets 70, the same
        // as 250 of 1000. Scaled by their own largest value, these tiny sales would fill the chart
        // at 104.
        QCOMPARE(bars.at(0).height, 70.0);
        // Labels fall back through the day and the date.
        days[1].formattedDate.clear();
        days[2].formattedDate.clear();
        days[2].day.clear();
        const QList<SalesBar> fallbacks = salesBars(days, QDate(2026, 3, 4));
        // Index 1 has lost its formatted date and shows the day name; index 2 has lost both and
        // shows the date text as it was sent.
        QCOMPARE(fallbacks.at(1).day, QStringLiteral("D2"));
        QCOMPARE(fallbacks.at(2).day, QStringLiteral("2026-03-03"));
        // The tooltip uses the same fallback label as the bar, and keeps the paise that a
        // whole-rupee amount would lose.
        QCOMPARE(barTooltip(fallbacks.at(1)), QStringLiteral("D2: ₹0.25"));
    }

    // Without any days the chart shows the week around today, Monday to Sunday, so today's bar
    // stands in its place on Thursday instead of at the end.
    void placeholderWeek()
    {
        // 2026-03-05 is a Thursday.
        QCOMPARE(barTexts(salesBars({}, QDate(2026, 3, 5))),
                 (QStringList{"Mon/5", "Tue/5", "Wed/5", "Thu/8/today", "Fri/5", "Sat/5", "Sun/5"}));
    }

    void shortAmounts_data()
    {
        QTest::addColumn<double>("sales");
        QTest::addColumn<QString>("text");
        QTest::newRow("950") << 950.0 << "₹950";
        // The step to "k" is decided before rounding: 999.6 is below 1000, so it rounds to "₹1000"
        // and not to "₹1k".
        QTest::newRow("999.6") << 999.6 << "₹1000";
        QTest::newRow("1000") << 1000.0 << "₹1k";
        QTest::newRow("1500") << 1500.0 << "₹1.5k";
        // Below 10000 one decimal is kept and a trailing ".0" dropped: 9.999 rounds to 10.0 and
        // shows as "10k", the same text as 10000 itself.
        QTest::newRow("9999") << 9999.0 << "₹10k";
        QTest::newRow("10000") << 10000.0 << "₹10k";
        // From 10000 on, whole thousands are shown, so 25.4 becomes "25k".
        QTest::newRow("25400") << 25400.0 << "₹25k";
    }
    // Checks the function in the shared money namespace directly, without going through a bar.
    void shortAmounts()
    {
        QFETCH(double, sales);
        QFETCH(QString, text);
        QCOMPARE(quenmora::money::compactRupees(sales), text);
    }

    // The month's headline prefers the server's text, except when the number is zero.
    void monthHeadline()
    {
        QCOMPARE(monthTotalText(nullptr), QStringLiteral("₹0.00"));
        const RestaurantDashboardResponse zero = answer(R"({"sales_chart":{"monthly_earnings":0,"monthly_earnings_formatted":"₹9.00"}})");
        // With earnings of zero the formatted "₹9.00" is ignored, so the two fields cannot
        // contradict each other on the screen.
        QCOMPARE(monthTotalText(&zero), QStringLiteral("₹0.00"));
        const RestaurantDashboardResponse plain = answer(R"({"sales_chart":{"monthly_earnings":123456.7,"monthly_earnings_formatted":""}})");
        // Written here, the amount is grouped the Indian way: the last three digits, then pairs,
        // so 123456.7 reads 1,23,456.70. The statistic cards' own fallback leaves the commas out.
        QCOMPARE(monthTotalText(&plain), QStringLiteral("₹1,23,456.70"));
        const RestaurantDashboardResponse formatted = answer(R"({"sales_chart":{"monthly_earnings":5,"monthly_earnings_formatted":"INR 5"}})");
        QCOMPARE(monthTotalText(&formatted), QStringLiteral("INR 5"));
        QCOMPARE(monthChangeText(-2.46), QStringLiteral("-2.5% vs last month"));
        // Zero gets a plus sign, so the text always starts with one of the two signs in these
        // cases.
        QCOMPARE(monthChangeText(0), QStringLiteral("+0.0% vs last month"));
    }

    // Builds one small answer per rule: the split itself, rounding, paise, and what the headline
    // shows when no payment is there to add up.
    void paymentSplit()
    {
        const RestaurantDashboardResponse two = answer(
            R"({"breakdowns":{"payment_methods":[{"payment_method":"Cash","total_amount":600},
                {"payment_method":"UPI","numeric_total_amount":400,"total_amount":1,"formatted_total_amount":"₹400.00"}]}})");
        // The second method has numeric_total_amount 400 and total_amount 1, and the former wins:
        // 600 + 400 = 1000. Taking the 1 would give ₹601 and wrong shares.
        QCOMPARE(paymentHeadline(&two), QStringLiteral("₹1,000"));
        const QList<PaymentRow> rows = paymentRows(&two);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).shareText, QStringLiteral("60%"));
        QCOMPARE(rows.at(0).icon, QStringLiteral("banknotes"));
        // Without a formatted amount the row writes its own, leaving out ".00" for whole rupees.
        // The second row's "₹400.00" is the server's text, shown as sent.
        QCOMPARE(rows.at(0).amountText, QStringLiteral("₹600"));
        QCOMPARE(rows.at(0).subtitle, QStringLiteral("Live Collections · Cash"));
        QCOMPARE(rows.at(1).shareText, QStringLiteral("40%"));
        QCOMPARE(rows.at(1).icon, QStringLiteral("qr"));
        QCOMPARE(rows.at(1).amountText, QStringLiteral("₹400.00"));

        const RestaurantDashboardResponse thirds = answer(
            R"({"breakdowns":{"payment_methods":[{"total_amount":100},{"total_amount":100},{"total_amount":100}]}})");
        // Each share is rounded by itself, so three equal methods show 33% each and add up to 99%.
        // The shares are not adjusted to reach 100.
        for (const PaymentRow &r : paymentRows(&thirds))
            QCOMPARE(r.shareText, QStringLiteral("33%"));
        // An entry without a method name still gets a row, under a general title.
        QCOMPARE(paymentRows(&thirds).at(0).title, QStringLiteral("Unknown"));

        const RestaurantDashboardResponse small = answer(
            R"({"breakdowns":{"payment_methods":[{"total_amount":995},{"total_amount":5},{"total_amount":1000},{"total_amount":8},{"total_amount":1992}]}})");
        const QList<PaymentRow> five = paymentRows(&small);
        // The five amounts add up to 4000, so 5 is 0.125 % and 8 is 0.2 %; both round down to 0%
        // and the rows stay in the list.
        QCOMPARE(five.at(1).shareText, QStringLiteral("0%"));  // 0.125 %
        QCOMPARE(five.at(3).shareText, QStringLiteral("0%"));
        // The fifth row, at index 4, gets accent 0: the accents start over instead of running past
        // the last colour.
        QCOMPARE(five.at(4).accent, 0);
        const RestaurantDashboardResponse half = answer(R"({"breakdowns":{"payment_methods":[{"total_amount":995},{"total_amount":5}]}})");
        // Exactly half a percent, 5 of 1000, rounds up to 1%, while 4 of 1000 in the next case
        // rounds down.
        QCOMPARE(paymentRows(&half).at(1).shareText, QStringLiteral("1%"));  // 0.5 %
        const RestaurantDashboardResponse under = answer(R"({"breakdowns":{"payment_methods":[{"total_amount":996},{"total_amount":4}]}})");
        QCOMPARE(paymentRows(&under).at(1).shareText, QStringLiteral("0%"));  // 0.4 %

        // Paise are shown, never rounded away: the headline agrees with today's earnings.
        const RestaurantDashboardResponse paise = answer(
            R"({"statistics":{"today_earnings":{"amount":1394.5,"formatted_amount":"₹1,394.50"}},
                "breakdowns":{"payment_methods":[{"payment_method":"Cash","total_amount":1000},
                {"payment_method":"UPI","total_amount":394.5}]}})");
        // 1000 + 394.5 gives 1394.5, and the half rupee is kept with two decimals, while the whole
        // 1000 in the first row shows none.
        QCOMPARE(paymentHeadline(&paise), QStringLiteral("₹1,394.50"));
        QCOMPARE(paymentRows(&paise).at(0).amountText, QStringLiteral("₹1,000"));
        QCOMPARE(paymentRows(&paise).at(1).amountText, QStringLiteral("₹394.50"));

        // No methods: today's earnings; all at zero: the formatted earnings and shares of 0%.
        const RestaurantDashboardResponse earningsOnly = answer(R"({"statistics":{"today_earnings":{"amount":2500}}})");
        // With no payment methods there is nothing to add up, so the headline uses the earnings
        // amount from the statistics and writes it itself.
        QCOMPARE(paymentHeadline(&earningsOnly), QStringLiteral("₹2,500"));
        QCOMPARE(methodsPill(0), QStringLiteral("0 Methods"));
        const RestaurantDashboardResponse zeros = answer(
            R"({"statistics":{"today_earnings":{"amount":0,"formatted_amount":"₹0.00"}},"breakdowns":{"payment_methods":[{"total_amount":0}]}})");
        QCOMPARE(paymentHeadline(&zeros), QStringLiteral("₹0.00"));
        // The total is zero here, so a share cannot be worked out by division and is given as 0%.
        QCOMPARE(paymentRows(&zeros).at(0).shareText, QStringLiteral("0%"));
        QCOMPARE(paymentHeadline(nullptr), QStringLiteral("₹0.00"));
    }

    void paymentIcons_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("icon");
        // A credit card shows the wallet, like "due" below, although its name also holds "Card".
        // The test for credit therefore has to come before the one for cards.
        QTest::newRow("credit card") << "Credit Card" << "wallet";
        QTest::newRow("debit card") << "Debit Card" << "card";
        QTest::newRow("pos") << "POS" << "card";
        QTest::newRow("online") << "Online Transfer" << "qr";
        QTest::newRow("gpay") << "GPay" << "qr";
        // "Deposit" contains the letters "pos" and gets the same icon as the POS row above, so a
        // change to how names are matched would show here.
        QTest::newRow("deposit") << "Deposit" << "card";
        QTest::newRow("due") << "due" << "wallet";
        // A name that fits none of the kinds gets the banknotes, the same icon as cash.
        QTest::newRow("unknown") << "Unknown" << "banknotes";
    }
    void paymentIcons()
    {
        QFETCH(QString, method);
        QFETCH(QString, icon);
        QCOMPARE(paymentIcon(method), icon);
    }

    // Rounding to whole rupees goes half up: 2.5 gives ₹3, where rounding to the even neighbour
    // would give ₹2, and 1234567.5 gives ₹12,34,568.
    void wholeRupeeAmounts()
    {
        QCOMPARE(quenmora::money::rupees(1234567.5, 0), QStringLiteral("₹12,34,568"));
        QCOMPARE(quenmora::money::rupees(999.49, 0), QStringLiteral("₹999"));
        QCOMPARE(quenmora::money::rupees(2.5, 0), QStringLiteral("₹3"));
        QCOMPARE(quenmora::money::rupees(0, 0), QStringLiteral("₹0"));
        TopMenuItemBreakdown dish = TopMenuItemBreakdown::fromJson(j(R"({"item_photo_url":"","image":"a.png"})"));
        // The photo's own field is empty, which counts as absent, so the image is used instead.
        // With that gone too there is no photo, and the caller gets std::nullopt rather than an
        // empty address.
        QCOMPARE(dishPhoto(dish), std::optional<QString>(QStringLiteral("a.png")));
        dish.imageUrl.reset();
        QCOMPARE(dishPhoto(dish), std::nullopt);
    }

    void avatars_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("table");
        QTest::addColumn<QString>("avatar");
        // Digits in the code win: "Table 12" becomes "T12", and "A-07" keeps its leading zero as
        // "T07". A code without digits gives its first three letters, so "ROOFTOP" becomes "ROO".
        QTest::newRow("Table 12") << int(OrderType::dineIn) << QVariant("Table 12") << "T12";
        QTest::newRow("A-07") << int(OrderType::dineIn) << QVariant("A-07") << "T07";
        QTest::newRow("VIP") << int(OrderType::dineIn) << QVariant("VIP") << "VIP";
        QTest::newRow("ROOFTOP") << int(OrderType::dineIn) << QVariant("ROOFTOP") << "ROO";
        // An invalid QVariant stands for a dine-in order without a table code, which gets "TO"
        // instead of an empty circle.
        QTest::newRow("no code") << int(OrderType::dineIn) << QVariant() << "TO";
        // The table code counts for dine-in orders; a takeaway order gets no table avatar even
        // when a code was left on it.
        QTest::newRow("takeaway") << int(OrderType::takeaway) << QVariant("T4") << "";
    }
    void avatars()
    {
        QFETCH(int, type);
        QFETCH(QVariant, table);
        QFETCH(QString, avatar);
        // The missing code must reach the order as std::nullopt. Turned straight into a string it
        // would be an empty code, which is a different case.
        RestaurantOrder o = dineIn(table.isValid() ? std::optional<QString>(table.toString()) : std::nullopt);
        o.orderType = OrderType(type);
        QCOMPARE(avatarText(o), avatar);
    }

    // The columns of a month's strip: at least 44 wide, whole ones filling the width exactly.
    void stripColumnsFillTheWidth_data()
    {
        QTest::addColumn<double>("shown");
        QTest::addColumn<double>("width");
        // Of 600, 10 are set aside and each column needs 44 plus a gap of 4: (590 + 4) / 48 is
        // 12.375, so 12 columns fit. Shared out, 594 / 12 - 4 gives 45.5 each.
        QTest::newRow("600") << 600.0 << 45.5;
        QTest::newRow("exactly twelve at 44") << 582.0 << 44.0;
        // Not even one column fits in 30, so the width stays at its minimum of 44 and the strip is
        // wider than the space shown.
        QTest::newRow("narrower than one column") << 30.0 << 44.0;
    }
    void stripColumnsFillTheWidth()
    {
        QFETCH(double, shown);
        QFETCH(double, width);
        const double spacing = 4;
        const double w = stripColumnWidth(shown, spacing);
        QCOMPARE(w, width);
        // 54 is one column of 44 plus the 10 set aside; below that the width cannot be filled
        // exactly. Above it, the number of columns is worked back from the width and the parts
        // added up again: 12 × 45.5 + 10 + 11 × 4 = 600.
        if (shown >= 54) {
            const double k = std::round((shown - 10 + spacing) / (w + spacing));
            QCOMPARE(k * w + 10 + (k - 1) * spacing, shown);
        }
    }

    // Each row pairs the server's word with a status that often disagrees, to show which of them
    // decides the badge.
    void statusBadges_data()
    {
        QTest::addColumn<QVariant>("statusText");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("icon");
        // The word wins over the status: this order is still in the kitchen by its status but
        // shows as paid. Spaces and capitals around the word do not matter.
        QTest::newRow("completed") << QVariant(" Completed ") << int(OrderStatus::inKitchen) << "Paid" << "checkCircle";
        QTest::newRow("canceled") << QVariant("canceled") << int(OrderStatus::inKitchen) << "Cancelled" << "close";
        QTest::newRow("food_ready") << QVariant("food_ready") << int(OrderStatus::ready) << "Ready" << "serviceBell";
        QTest::newRow("in_kitchen") << QVariant("In_Kitchen") << int(OrderStatus::inKitchen) << "KOT" << "pot";
        QTest::newRow("billed") << QVariant("billed") << int(OrderStatus::served) << "Billed" << "receipt";
        QTest::newRow("delivered") << QVariant("delivered") << int(OrderStatus::served) << "Served" << "doubleCheck";
        QTest::newRow("ready") << QVariant("ready") << int(OrderStatus::inKitchen) << "Ready" << "serviceBell";
        // A word the rules do not know is shown in capitals with a clock, so a new server word
        // stays readable and is not replaced by the status.
        QTest::newRow("pending") << QVariant("pending") << int(OrderStatus::inKitchen) << "PENDING" << "clock";
        QTest::newRow("absent") << QVariant() << int(OrderStatus::inKitchen) << "KOT" << "pot";
        // A word of spaces counts as no word, and the status decides, just as when the text is
        // absent.
        QTest::newRow("blank served") << QVariant("  ") << int(OrderStatus::served) << "Served" << "doubleCheck";
        QTest::newRow("blank completed") << QVariant("") << int(OrderStatus::completed) << "Paid" << "checkCircle";
    }
    void statusBadges()
    {
        QFETCH(QVariant, statusText);
        QFETCH(int, status);
        QFETCH(QString, badge);
        QFETCH(QString, icon);
        RestaurantOrder o;
        o.status = OrderStatus(status);
        // For an invalid QVariant the field is left unset, which keeps "absent" apart from the
        // blank texts in the rows.
        if (statusText.isValid())
            o.statusText = statusText.toString();
        QCOMPARE(cardStatus(statusWord(o)).text, badge);
        QCOMPARE(cardStatus(statusWord(o)).icon, icon);
    }

    // Changes one order step by step, so each check depends on the fields set before it; moving a
    // block means setting its fields again.
    void cardTexts()
    {
        // Paid with a pending status word: the badge follows the word, the payment the flag.
        RestaurantOrder o = dineIn(QStringLiteral("T4"));
        o.statusText = QStringLiteral("pending");
        o.isPaid = true;
        // The method is trimmed and put in capitals for the badge, giving "UPI".
        o.paymentMethod = QStringLiteral(" upi ");
        o.customerName = QStringLiteral("Asha");
        o.total = 99.5;
        o.items = {line(QStringLiteral("Dal"), 1, 100)};
        // Built in local time because the label is too; 19:45 becomes 07:45 PM on the twelve-hour
        // clock whatever zone the test runs in.
        o.createdAt = QDateTime(QDate(2026, 3, 5), QTime(19, 45), Qt::LocalTime);
        QCOMPARE(cardStatus(statusWord(o)).text, QStringLiteral("PENDING"));
        // The paid flag alone settles the order, although its status word is still "pending".
        QVERIFY(quenmora::controller::isSettledOrder(o));
        QCOMPARE(paymentBadgeText(o), QStringLiteral("UPI"));
        QCOMPARE(quenmora::money::plainRupees(o.total, 2), QStringLiteral("₹99.50"));
        QCOMPARE(timeLabel(o.createdAt), QStringLiteral("07:45 PM"));
        QCOMPARE(summaryLine(o), QStringLiteral("1 item • T4 • Asha"));
        // The walk-in name the POS sends shows in the header only.
        o.customerName = QStringLiteral("Walk-in Guest");
        QCOMPARE(guestName(o), QStringLiteral("Walk-in Guest"));
        QCOMPARE(summaryLine(o), QStringLiteral("1 item • T4"));
        o.paymentMethod = QStringLiteral("  ");
        // A paid order whose method is blank must still show that it is paid, so the badge falls
        // back to a general word.
        QCOMPARE(paymentBadgeText(o), QStringLiteral("PAID"));
        o.isPaid = false;
        QCOMPARE(paymentBadgeText(o), QStringLiteral("UNPAID"));
        // A cancelled order that took nothing owes nothing: no badge; once paid, its method.
        o.status = OrderStatus::cancelled;
        QCOMPARE(paymentBadgeText(o), QString());
        o.statusText = QStringLiteral("canceled");
        // The status goes back to the kitchen, so that now the word "canceled" alone has to
        // suppress the "UNPAID" badge.
        o.status = OrderStatus::inKitchen;
        QCOMPARE(paymentBadgeText(o), QString());
        o.isPaid = true;
        o.paymentMethod = QStringLiteral("cash");
        QCOMPARE(paymentBadgeText(o), QStringLiteral("CASH"));
        o.isPaid = false;
        o.statusText = QStringLiteral("pending");
        o.status = OrderStatus::completed;
        // The completed status settles the order even with the paid flag off and a pending word,
        // the reverse of the check further up.
        QVERIFY(quenmora::controller::isSettledOrder(o));

        // Item counts: the count when at least 1, else the lines.
        o.items = {line(QStringLiteral("A"), 1, 1), line(QStringLiteral("B"), 2, 1), line(QStringLiteral("C"), 1, 1)};
        // A count of 0 is not believed, so the lines are counted: three, not the four pieces their
        // quantities add up to. The table and name are cleared so that the summary holds just this
        // part, without stray bullets.
        o.itemsCount = 0;
        o.tableCode.reset();
        o.customerName.clear();
        QCOMPARE(summaryLine(o), QStringLiteral("3 items"));
        o.itemsCount = 5;
        o.items.removeLast();
        // A count from the server wins over the two lines left, since the list may hold fewer
        // lines than the order has.
        QCOMPARE(itemCount(o), 5);
        QCOMPARE(lineChip(2, QStringLiteral("Dal")), QStringLiteral("2x Dal"));
        // An empty name shows as the walk-in name in the header, while the summary line leaves it
        // out.
        QCOMPARE(guestName(o), QStringLiteral("Walk-in Guest"));
        QCOMPARE(quenmora::controller::orderTypeLabel(OrderType::delivery), QStringLiteral("Delivery"));
        QCOMPARE(totalChip(7), QStringLiteral("7 Total"));
    }

    void paymentOrderIds_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<qint64>("expected");  // 0: none
        // The prefix is matched in either case, and "#", spaces or both may follow it; what
        // remains must be a number.
        QTest::newRow("ord_123") << "ord_123" << qint64(123);
        QTest::newRow("ORD_123") << "ORD_123" << qint64(123);
        QTest::newRow("hash spaces") << "#  45" << qint64(45);
        QTest::newRow("ord_#7") << "ord_#7" << qint64(7);
        QTest::newRow("plain") << "57" << qint64(57);
        // "ORD-9" has a dash and not the known prefix, so it yields no id. The dashboard then has
        // to look the order up by its number.
        QTest::newRow("ORD-9") << "ORD-9" << qint64(0);
        QTest::newRow("empty") << "" << qint64(0);
        // Zero is no valid id and counts as none, so a payment cannot be aimed at order 0.
        QTest::newRow("zero") << "#0" << qint64(0);
        // The prefix is taken off at the start and nowhere else; removing it inside would turn
        // "12ord_3" into 123, another order's id.
        QTest::newRow("inner prefix") << "12ord_3" << qint64(0);
    }
    void paymentOrderIds()
    {
        QFETCH(QString, id);
        QFETCH(qint64, expected);
        QCOMPARE(paymentOrderId(id).value_or(0), expected);
    }

    // Begins with an order that has almost nothing filled in, to check the default texts, and then
    // fills it in step by step.
    void detailsSheet()
    {
        RestaurantOrder o;
        o.orderNumber = QStringLiteral("#57");
        o.orderType = OrderType::takeaway;
        o.status = OrderStatus::inKitchen;
        o.numberOfPax = 1;
        o.createdAt = QDateTime(QDate(2025, 3, 5), QTime(19, 45), Qt::LocalTime);
        o.formattedTime = QStringLiteral("07:45 PM");
        o.customerName.clear();
        o.total = 420;
        // Both names, the second and third arguments, are missing, so the sheet falls back to
        // "Restaurant".
        OrderDetails d = orderDetails(o, QString(), std::nullopt);
        QCOMPARE(d.restaurantName, QStringLiteral("Restaurant"));
        QCOMPARE(d.orderTitle, QStringLiteral("Order #57"));
        QCOMPARE(d.typeLabel, QStringLiteral("Takeaway"));
        // The order carries no order status text, so this chip shows the default. It is separate
        // from the chip below, which comes from the kitchen status.
        QCOMPARE(d.orderStatusChip, QStringLiteral("CONFIRMED"));
        QCOMPARE(d.statusChip, QStringLiteral("KOT"));
        QCOMPARE(d.guest, QStringLiteral("Walk-in Guest"));
        QCOMPARE(d.table, QStringLiteral("N/A"));
        // One guest is written as "1 Person"; from the later check, two are "2 Pax".
        QCOMPARE(d.guests, QStringLiteral("1 Person"));
        QCOMPARE(d.waiter, QStringLiteral("Unassigned"));
        // The time sent with the order comes first and the date is added from createdAt. Without
        // that text, both come from createdAt, in the other order and with a comma.
        QCOMPARE(d.dateText, QStringLiteral("07:45 PM • 05 Mar 2025"));
        QCOMPARE(d.totalItems, QStringLiteral("0 Items"));
        QCOMPARE(d.itemsNote, QStringLiteral("0 item(s) • Net Bill"));
        QVERIFY(d.lines.isEmpty());
        // An order without tax shows the total alone, since a subtotal equal to it would tell the
        // guest nothing new.
        QVERIFY(!d.showTaxRows);
        QCOMPARE(d.total, QStringLiteral("₹420.00"));
        // Amounts grouped as every rupee amount on the dashboard is.
        o.total = 1197;
        QCOMPARE(orderDetails(o, QString(), std::nullopt).total, QStringLiteral("₹1,197.00"));

        o.formattedTime.reset();
        o.numberOfPax = 2;
        o.status = OrderStatus::served;
        o.statusText = QStringLiteral("food_ready");
        o.orderStatusText = QStringLiteral("confirmed");
        o.waiterName = QStringLiteral("Ravi");
        o.tableCode = QStringLiteral("T4");
        d = orderDetails(o, QString(), QStringLiteral("Spice Route"));
        QCOMPARE(d.restaurantName, QStringLiteral("Spice Route"));
        QCOMPARE(d.dateText, QStringLiteral("05 Mar 2025, 07:45 PM"));
        QCOMPARE(d.guests, QStringLiteral("2 Pax"));
        // The sheet shows the server's word itself in capitals, where the order card would
        // translate it to "Ready".
        QCOMPARE(d.statusChip, QStringLiteral("FOOD_READY"));
        QCOMPARE(d.waiter, QStringLiteral("Ravi"));
        QCOMPARE(d.table, QStringLiteral("T4"));
        o.statusText.reset();
        // Without a status text the chip uses the name of the status, here served.
        QCOMPARE(orderDetails(o, QStringLiteral("Own Name"), QStringLiteral("Spice Route")).statusChip, QStringLiteral("SERVED"));
        // When both names are given, the second argument wins over the third.
        QCOMPARE(orderDetails(o, QStringLiteral("Own Name"), QStringLiteral("Spice Route")).restaurantName, QStringLiteral("Own Name"));
        // Both status texts saying the same word (any case): the sheet shows one chip of it.
        o.orderStatusText = QStringLiteral("billed");
        o.statusText = QStringLiteral("Billed");
        d = orderDetails(o, QString(), std::nullopt);
        QCOMPARE(d.orderStatusChip, QStringLiteral("BILLED"));
        // The second chip is the one left empty, so a screen can hide it by testing for an empty
        // text.
        QCOMPARE(d.statusChip, QString());
        o.statusText.reset();
        o.orderStatusText = QStringLiteral("confirmed");

        // Lines at the order's own type, whatever the POS has selected; tax rows only with tax.
        o.items = {line(QStringLiteral("Paneer Tikka"), 2, 180, {{QStringLiteral("Dine In"), 180}, {QStringLiteral("Takeaway"), 200}}),
                   line(QStringLiteral("Lassi"), 1, 60)};
        d = orderDetails(o, QString(), std::nullopt);
        QCOMPARE(d.lines.size(), 2);
        QCOMPARE(d.lines.at(0).text, QStringLiteral("2x Paneer Tikka"));
        // The order is a takeaway, so the line uses that price: 2 × 200 = 400, not 2 × 180 = 360.
        // The second item has no prices by type and keeps its own 60.
        QCOMPARE(d.lines.at(0).amount, QStringLiteral("₹400.00"));
        QCOMPARE(d.lines.at(1).amount, QStringLiteral("₹60.00"));
        // This counts lines, not pieces: two lines hold three pieces here.
        QCOMPARE(d.totalItems, QStringLiteral("2 Items"));
        QVERIFY(!d.showTaxRows);
        o.tax = 23;
        o.subtotal = 437;
        d = orderDetails(o, QString(), std::nullopt);
        // Any tax brings the rows in. The subtotal and tax are the order's own figures, 437 and
        // 23, and are not worked out from the lines.
        QVERIFY(d.showTaxRows);
        QCOMPARE(d.subtotal, QStringLiteral("₹437.00"));
        QCOMPARE(d.tax, QStringLiteral("₹23.00"));
    }
};

QUENMORA_TEST(TestDashboardRules)
#include "tst_dashboard_rules.moc"
