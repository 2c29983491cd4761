/*
 * Turns the dashboard response and single orders into what the dashboard displays: texts, bar
 * heights, icon names, column counts and the folder shape. The functions keep no state between
 * calls, and today's date is passed in where it matters. Those that take a response pointer accept
 * null and then give zero amounts, no rows or false. For money, a text formatted by the server is
 * generally preferred to one built here, and figures withheld from the role are replaced by a
 * fixed text. The order functions work from one order and fall back to a default word or count
 * when an optional field is missing or empty.
 */
#include "restaurant/views/dashboard/DashboardRules.h"

#include "restaurant/core/CountText.h"
#include "restaurant/core/DateText.h"
#include "restaurant/controllers/orders/OrderIdentity.h"
#include "restaurant/controllers/orders/OrderStatusWords.h"
#include "restaurant/controllers/orders/OrderTypeLabel.h"
#include "restaurant/core/IsoDate.h"
#include "restaurant/core/MoneyText.h"
#include "restaurant/models/RestaurantDashboardResponse.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/StatusWords.h"

#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>

#include <algorithm>
#include <cmath>

namespace quenmora::dashboard {

using quenmora::money::fixed;
using quenmora::money::rupees;

// The limits are inclusive: 960 gives four columns, 959 two and 539 one.
int statColumns(double width)
{
    return width >= 960 ? 4 : width >= 540 ? 2 : 1;
}

bool sideBySide(double width)
{
    return width >= 850;
}

int orderColumns(double width)
{
    return width >= 1050 ? 3 : width >= 680 ? 2 : 1;
}

// Fits as many columns as possible at the narrowest width, then widens them to use up the rest.
// With 360 shown and a spacing of 8, (360 - 10 + 8) / 52 is 6.88, so six columns fit, each (360 -
// 10 - 40) / 6 = 51.67 wide.
double stripColumnWidth(double shown, double spacing)
{
    constexpr double narrowest = 44;
    constexpr double todayExtra = 10;
    // k columns, today's among them: k * w + todayExtra + (k - 1) * spacing = shown.
    const double whole = std::floor((shown - todayExtra + spacing) / (narrowest + spacing));
    // Below 54 units not even one column with today's extra fits. Returning here also keeps the
    // division below away from zero.
    if (whole < 1)
        return narrowest;
    return std::max(narrowest, (shown - todayExtra - (whole - 1) * spacing) / whole);
}

// The sign is dropped, so -4.5 reads "4.5%"; the direction travels separately in the card's upward
// flag.
QString changeText(double percent)
{
    return fixed(std::abs(percent), 1) + QLatin1Char('%');
}

namespace {

// An amount the backend formatted, else "₹" and two decimals without grouping.
QString earningsText(const QString &formatted, double amount)
{
    return formatted.isEmpty() ? quenmora::money::plainRupees(amount, 2) : formatted;
}

}  // namespace

QString withheldValue() { return QStringLiteral("Hidden"); }
QString withheldNote() { return QStringLiteral("Not shown to your role"); }

// Builds the four cards in a fixed order, each with its own palette number from 0 to 3. A null
// response yields the same four cards from default statistics, with the month name taken from
// today.
QList<StatCard> statCards(const RestaurantDashboardResponse *data, QDate today)
{
    const DashboardStatistics s = data ? data->statistics : DashboardStatistics();
    const QString monthName = data && !s.averageDailyEarnings.monthName.isEmpty()
                                  ? s.averageDailyEarnings.monthName
                                  : quenmora::dates::text(today, quenmora::dates::Style::month);
    // Without an answer every amount counts as zero.
    const QString earnings = data ? earningsText(s.todayEarnings.formattedAmount, s.todayEarnings.amount)
                                  : QStringLiteral("₹0.00");
    const QString average = data ? earningsText(s.averageDailyEarnings.formattedAmount, s.averageDailyEarnings.amount)
                                 : QStringLiteral("₹0.00");
    // A change of exactly zero counts as upward.
    const auto card = [](QString title, QString value, double change, QString comparison, QString image, int palette) {
        return StatCard{std::move(title), std::move(value), changeText(change), change >= 0, std::move(comparison),
                        std::move(image), palette, false};
    };
    // Withheld from the role: hidden, with no change.
    const auto withheld = [](StatCard shown, bool hidden) {
        if (hidden) {
            shown.value = withheldValue();
            shown.changeText.clear();
            shown.upward = true;
            shown.comparison = withheldNote();
            shown.withheld = true;
        }
        return shown;
    };
    const QString yesterday = QStringLiteral("vs. yesterday");
    return {card(QStringLiteral("Today's Orders"), QString::number(s.todayOrders.count), s.todayOrders.percentChange,
                 yesterday, QStringLiteral("assets/business_tools/todays_order.png"), 0),
            withheld(card(QStringLiteral("Today's Earnings"), earnings, s.todayEarnings.percentChange, yesterday,
                          QStringLiteral("assets/business_tools/todays_earning.png"), 1),
                     data && s.todayEarnings.withheld),
            card(QStringLiteral("Today's Customers"), QString::number(s.todayCustomers.count), s.todayCustomers.percentChange,
                 yesterday, QStringLiteral("assets/business_tools/total_guest.png"), 2),
            withheld(card(QStringLiteral("Daily Avg (") + monthName + QLatin1Char(')'), average,
                          s.averageDailyEarnings.percentChange, QStringLiteral("vs. prev month"),
                          QStringLiteral("assets/business_tools/daily_avg.png"), 3),
                     data && s.averageDailyEarnings.withheld)};
}

// The tab normally takes 38% of the width, held between 60 and 50 short of the right edge. A width
// of 200 gives 76; 120 gives 60, since 45.6 is below the minimum; 100 gives 50, because the
// right-hand limit wins over the minimum.
double folderTabEnd(double width)
{
    const double t = 0.38 * width;
    // Narrower than 110 the range is empty: the tab then ends at 60 at most.
    return std::max(std::min(t, width - 50), std::min(60.0, width - 50));
}

// Traces the outline clockwise from the left edge: the tab's rounded corner, its top, an S-curve
// 12 units down to the body, then the body's other three corners. Qt counts arc angles
// counter-clockwise, so each sweep of -90 turns clockwise.
QPainterPath folderOutline(double w, double h)
{
    constexpr double r = 20;
    constexpr double drop = 12;
    // The tab must not end before its own left corner does, at x = 20, or the top line would run
    // backwards. This matters for widths under 70, where folderTabEnd returns less than 20.
    const double t = std::max(r, folderTabEnd(w));
    QPainterPath p;
    p.moveTo(0, r);
    p.arcTo(QRectF(0, 0, 2 * r, 2 * r), 180, -90);
    p.lineTo(t, 0);
    // The curve ends at t + 22. As the tab stops at least 50 before the right edge at ordinary
    // widths, 28 units remain, enough for the right corner's radius of 20.
    p.cubicTo(t + 8, 0, t + 12, drop, t + 22, drop);
    p.lineTo(w - r, drop);
    p.arcTo(QRectF(w - 2 * r, drop, 2 * r, 2 * r), 90, -90);
    p.lineTo(w, h - r);
    p.arcTo(QRectF(w - 2 * r, h - 2 * r, 2 * r, 2 * r), 0, -90);
    p.lineTo(r, h);
    p.arcTo(QRectF(0, h - 2 * r, 2 * r, 2 * r), 270, -90);
    p.closeSubpath();
    return p;
}

bool salesWithheld(const RestaurantDashboardResponse *data) { return data && data->salesChart.withheld; }

QString monthTotalText(const RestaurantDashboardResponse *data)
{
    if (!data)
        return QStringLiteral("₹0.00");
    // Withheld comes before the amount is looked at, so a hidden total never shows as zero.
    if (salesWithheld(data))
        return withheldValue();
    const DashboardSalesChart &chart = data->salesChart;
    // Written as a negated comparison so that NaN lands here as well as zero and negative totals.
    // The server's formatted text is used for positive totals only.
    if (!(chart.monthlyEarnings > 0))
        return QStringLiteral("₹0.00");
    if (!chart.monthlyEarningsFormatted.isEmpty())
        return chart.monthlyEarningsFormatted;
    return rupees(chart.monthlyEarnings, 2);
}

// Only the plus is added here, as a negative number brings its own minus: 12.3 reads "+12.3% vs
// last month", and zero also gets a plus.
QString monthChangeText(double percent)
{
    return (percent >= 0 ? QStringLiteral("+") : QString()) + fixed(percent, 1) + QStringLiteral("% vs last month");
}

// Gives at least seven bars, exactly one of them marked as today's when there are days to show.
// Without days it returns a flat week from Monday to Sunday; with fewer than seven it fills up
// with "-" bars at the end.
QList<SalesBar> salesBars(const QList<DailySalesItem> &days, QDate today)
{
    QList<SalesBar> bars;
    if (days.isEmpty()) {
        static const char *const names[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
        for (int i = 0; i < 7; ++i) {
            // Qt numbers the days of the week from Monday as 1, hence the i + 1.
            const bool isToday = today.dayOfWeek() == i + 1;
            bars.append({QString::fromLatin1(names[i]), QString(), 0, isToday ? 8.0 : 5.0, isToday});
        }
        return bars;
    }
    // Starting at 1 rather than 0 keeps the division below valid when no day has sales.
    double scale = 1;
    for (const DailySalesItem &d : days)
        scale = std::max(scale, d.totalSales);
    qsizetype todayAt = -1;
    for (qsizetype i = 0; i < days.size() && todayAt < 0; ++i) {
        const std::optional<QDateTime> at = quenmora::wire::parseIsoDate(days.at(i).date.trimmed());
        // The day is compared in local time, since a late timestamp in UTC may belong to the next
        // day: 20:00 UTC is already 01:30 tomorrow at UTC+5:30. The first match wins.
        if (at && at->toLocalTime().date() == today)
            todayAt = i;
    }
    // When no date can be read or none is today, the last day in the list takes the mark.
    if (todayAt < 0)
        todayAt = days.size() - 1;
    const bool many = days.size() > 7;
    for (qsizetype i = 0; i < days.size(); ++i) {
        const DailySalesItem &d = days.at(i);
        // Over more than a week the weekday names would repeat, so the formatted date is tried
        // first. In both cases the first non-empty text becomes the label, with the raw date as
        // the last resort.
        const QList<const QString *> order = many ? QList<const QString *>{&d.formattedDate, &d.day, &d.date}
                                                  : QList<const QString *>{&d.day, &d.formattedDate, &d.date};
        QString label;
        for (const QString *candidate : order) {
            if (!candidate->isEmpty()) {
                label = *candidate;
                break;
            }
        }
        const bool isToday = i == todayAt;
        double height = isToday ? 8 : 5;
        if (d.totalSales > 0) {
            const double r = std::clamp(d.totalSales / scale, 0.0, 1.0);
            // The square root lifts small days so that they stay visible beside a large one. A day
            // with a quarter of the best day's sales gets 36 + 68 * 0.5 = 70, and the best day
            // gets 104. Days without sales keep the flat 5, or 8 for today.
            height = std::clamp(36 + 68 * std::sqrt(r), 36.0, 104.0);
        }
        bars.append({label, d.formattedDate, d.totalSales, height, isToday});
    }
    while (bars.size() < 7)
        bars.append({QStringLiteral("-"), QString(), 0, 5, false});
    return bars;
}

// A bar from the empty week has no formatted date and falls back to its weekday name. The "-"
// filler bars stand for no day and show just a zero amount.
QString barTooltip(const SalesBar &bar)
{
    if (!bar.formattedDate.isEmpty())
        return bar.formattedDate + QStringLiteral(": ") + quenmora::money::rupeesUpToTwo(bar.sales);
    if (bar.day != QLatin1String("-"))
        return bar.day + QStringLiteral(": ") + quenmora::money::rupeesUpToTwo(bar.sales);
    return QStringLiteral("₹0.00");
}

// Adds up the payment methods, or uses today's earnings when none are listed. The withheld flags
// are not considered here; paymentHeadline and paymentRows check them before calling.
double paymentTotal(const RestaurantDashboardResponse *data)
{
    if (!data)
        return 0;
    const QList<PaymentMethodBreakdown> &methods = data->breakdowns.paymentMethods;
    if (methods.isEmpty())
        return data->statistics.todayEarnings.amount;
    double total = 0;
    for (const PaymentMethodBreakdown &m : methods)
        total += m.amount;
    return total;
}

QString collectedText(double value)
{
    // Decides on the rounded text instead of the number itself, so 1200.004 counts as whole and
    // loses its decimals, while 1200.5 keeps two.
    const bool whole = fixed(value, 2).endsWith(QStringLiteral(".00"));
    return rupees(value, whole ? 0 : 2);
}

bool breakdownsWithheld(const RestaurantDashboardResponse *data) { return data && data->breakdowns.withheld; }

QString paymentHeadline(const RestaurantDashboardResponse *data)
{
    // Either flag hides the headline, because the total may come from the methods or from today's
    // earnings.
    if (breakdownsWithheld(data) || (data && data->statistics.todayEarnings.withheld))
        return withheldValue();
    const double total = paymentTotal(data);
    if (total > 0)
        return collectedText(total);
    return data ? data->statistics.todayEarnings.formattedAmount : QStringLiteral("₹0.00");
}

QString methodsPill(int count)
{
    return quenmora::counts::counted(count, QStringLiteral("Method"), QStringLiteral("Methods"));
}

// One row for each method, in the server's order, with the four palette numbers repeating from the
// fifth row on.
QList<PaymentRow> paymentRows(const RestaurantDashboardResponse *data)
{
    QList<PaymentRow> rows;
    if (!data || breakdownsWithheld(data))
        return rows;
    const double total = paymentTotal(data);
    const QList<PaymentMethodBreakdown> &methods = data->breakdowns.paymentMethods;
    for (qsizetype i = 0; i < methods.size(); ++i) {
        const PaymentMethodBreakdown &m = methods.at(i);
        // Each share is rounded on its own, so the column need not add up to 100%: three equal
        // amounts show 33% each. A total of zero gives 0% and avoids the division.
        const double share = total > 0 ? std::round(m.amount / total * 100) : 0;
        rows.append({m.paymentMethod, QStringLiteral("Live Collections · ") + m.paymentMethod,
                     m.formattedTotalAmount.isEmpty() ? collectedText(m.amount) : m.formattedTotalAmount,
                     fixed(share, 0) + QLatin1Char('%'), paymentIcon(m.paymentMethod), int(i % 4)});
    }
    return rows;
}

// Looks for the words anywhere in the lower-cased name, and the first group that matches decides,
// so the order of the groups matters. "PhonePe" gives "qr" and "Debit Card" gives "card"; a name
// that matches nothing, such as "Cash", gets the banknotes.
QString paymentIcon(const QString &method)
{
    const QString name = method.toLower();
    const auto any = [&](std::initializer_list<const char *> words) {
        return std::any_of(words.begin(), words.end(), [&](const char *w) { return name.contains(QLatin1String(w)); });
    };
    if (any({"upi", "qr", "online", "gpay", "phonepe", "paytm"}))
        return QStringLiteral("qr");
    if (any({"due", "credit", "pending"}))
        return QStringLiteral("wallet");
    if (any({"card", "debit", "pos"}))
        return QStringLiteral("card");
    return QStringLiteral("banknotes");
}

// The item's own photo goes before the general image. An empty address counts as missing, so a
// returned value is never empty.
std::optional<QString> dishPhoto(const TopMenuItemBreakdown &dish)
{
    if (dish.itemPhotoUrl && !dish.itemPhotoUrl->isEmpty())
        return dish.itemPhotoUrl;
    if (dish.imageUrl && !dish.imageUrl->isEmpty())
        return dish.imageUrl;
    return std::nullopt;
}

// The server's text, trimmed and lower-cased, goes before the status value. Without it a completed
// order reads "paid", and both a draft and an order in the kitchen read "kot".
QString statusWord(const RestaurantOrder &order)
{
    const QString text = order.statusText.value_or(QString()).trimmed().toLower();
    if (!text.isEmpty())
        return text;
    switch (order.status) {
    case OrderStatus::completed:
        return QStringLiteral("paid");
    case OrderStatus::ready:
        return QStringLiteral("ready");
    case OrderStatus::served:
        return QStringLiteral("served");
    case OrderStatus::cancelled:
        return QStringLiteral("cancelled");
    default:
        return QStringLiteral("kot");
    }
}

// Settled is asked first, so a paid order offers its receipt whatever else is true of it. A
// cancelled order that is not settled offers nothing, as an empty text.
QString mainAction(const RestaurantOrder &order)
{
    if (controller::isSettledOrder(order))
        return QStringLiteral("receipt");
    return controller::isCancelledOrder(order) ? QString() : QStringLiteral("pay");
}

// Returns label, icon and colour for a status word. The tests run from top to bottom and the first
// match wins; a word that none of them knows is shown in capitals with a clock, so a new server
// status still appears.
CardStatus cardStatus(const QString &word)
{
    using words::Says;
    if (words::order(word, Says::paid) || words::order(word, Says::completed))
        return {QStringLiteral("Paid"), QStringLiteral("checkCircle"), QStringLiteral("green")};
    if (words::order(word, Says::ready))
        return {QStringLiteral("Ready"), QStringLiteral("serviceBell"), QStringLiteral("blue")};
    // A billed order says so, as its details do.
    if (words::order(word, Says::billed))
        return {QStringLiteral("Billed"), QStringLiteral("receipt"), QStringLiteral("teal")};
    if (words::order(word, Says::served))
        return {QStringLiteral("Served"), QStringLiteral("doubleCheck"), QStringLiteral("teal")};
    if (words::order(word, Says::cancelled))
        return {QStringLiteral("Cancelled"), QStringLiteral("close"), QStringLiteral("rose")};
    if (words::order(word, Says::kitchen))
        return {QStringLiteral("KOT"), QStringLiteral("pot"), QStringLiteral("amber")};
    return {word.toUpper(), QStringLiteral("clock"), QStringLiteral("amber")};
}

QString timeLabel(const QDateTime &at)
{
    return quenmora::dates::text(at, quenmora::dates::Style::clock);
}

// The server's count is used when it is at least 1. Otherwise this counts order lines, not
// quantities: two lines of three pieces each give 2.
int itemCount(const RestaurantOrder &order)
{
    if (order.itemsCount && *order.itemsCount >= 1)
        return *order.itemsCount;
    return int(order.items.size());
}

QString guestName(const RestaurantOrder &order)
{
    return order.customerName.isEmpty() ? QStringLiteral("Walk-in Guest") : order.customerName;
}

// A settled order shows its payment method in capitals, or "PAID" when none is recorded. An
// unsettled one shows "UNPAID", unless it was cancelled, which leaves the badge empty.
QString paymentBadgeText(const RestaurantOrder &order)
{
    if (!controller::isSettledOrder(order))
        return controller::isCancelledOrder(order) ? QString() : QStringLiteral("UNPAID");
    const QString method = order.paymentMethod.trimmed().toUpper();
    return method.isEmpty() ? QStringLiteral("PAID") : method;
}

// Only dine-in orders get a text. The first run of digits in the table code is used, so "Table 12"
// becomes "T12"; a code without digits is cut to three characters, "Patio" to "Pat".
QString avatarText(const RestaurantOrder &order)
{
    if (order.orderType != OrderType::dineIn)
        return {};
    const QString code = order.tableCode.value_or(QString());
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    const QRegularExpressionMatch m = digits.match(code);
    if (m.hasMatch())
        return QLatin1Char('T') + m.captured(0);
    if (code.isEmpty())
        return QStringLiteral("TO");
    return code.size() > 3 ? code.left(3) : code;
}

QString summaryLine(const RestaurantOrder &order)
{
    const int n = itemCount(order);
    QString line = QString::number(n) + (n == 1 ? QStringLiteral(" item") : QStringLiteral(" items"));
    if (order.tableCode && !order.tableCode->isEmpty())
        line += QStringLiteral(" • ") + *order.tableCode;
    // The name the POS sends for an order without a customer is not repeated after the header.
    if (!order.customerName.isEmpty()
        && order.customerName.trimmed().compare(QLatin1String("Walk-in Guest"), Qt::CaseInsensitive) != 0)
        line += QStringLiteral(" • ") + order.customerName;
    return line;
}

QString lineChip(int quantity, const QString &name)
{
    return QString::number(quantity) + QStringLiteral("x ") + name;
}

QString totalChip(int count)
{
    return QString::number(count) + QStringLiteral(" Total");
}

// Reads the numeric id out of a displayed one. Spaces, "#" and "ord_" in either case are skipped
// in whatever order and number they come, so " #ORD_42" gives 42. What is left must be a whole
// decimal number of at least 1 that fits in 64 bits; "ord_12a", "#" and "0" give nothing.
std::optional<qint64> paymentOrderId(const QString &id)
{
    qsizetype at = 0;
    while (at < id.size()) {
        if (id.at(at).isSpace() || id.at(at) == QLatin1Char('#'))
            ++at;
        else if (id.mid(at, 4).compare(QLatin1String("ord_"), Qt::CaseInsensitive) == 0)
            at += 4;
        else
            break;
    }
    bool ok = false;
    const qint64 value = id.mid(at).trimmed().toLongLong(&ok, 10);
    if (!ok || value < 1)
        return std::nullopt;
    return value;
}

namespace {

// Unlike statusWord, this keeps "completed" and "draft" as they are, for the chip in the order
// details.
QString orderStatusName(OrderStatus status)
{
    switch (status) {
    case OrderStatus::inKitchen:
        return QStringLiteral("kot");
    case OrderStatus::ready:
        return QStringLiteral("ready");
    case OrderStatus::served:
        return QStringLiteral("served");
    case OrderStatus::completed:
        return QStringLiteral("completed");
    case OrderStatus::cancelled:
        return QStringLiteral("cancelled");
    case OrderStatus::draft:
        break;
    }
    return QStringLiteral("draft");
}

}  // namespace

// Fills in everything the details view shows, so the optional fields are settled here with a
// default text each. The restaurant's name comes from the argument, then from the profile, then
// from a general word.
OrderDetails orderDetails(const RestaurantOrder &order, const QString &restaurantName,
                          const std::optional<QString> &profileName)
{
    OrderDetails d;
    if (!restaurantName.isEmpty())
        d.restaurantName = restaurantName;
    else if (profileName && !profileName->isEmpty())
        d.restaurantName = *profileName;
    else
        d.restaurantName = QStringLiteral("Restaurant");
    d.orderTitle = controller::orderReference(order.orderNumber);
    d.typeLabel = controller::orderTypeLabel(order.orderType);
    const QString orderStatus = order.orderStatusText.value_or(QString());
    d.orderStatusChip = (orderStatus.isEmpty() ? QStringLiteral("confirmed") : orderStatus).toUpper();
    const QString status = order.statusText.value_or(QString());
    d.statusChip = (status.isEmpty() ? orderStatusName(order.status) : status).toUpper();
    // The same word twice says nothing more: one chip shows it.
    if (d.statusChip == d.orderStatusChip)
        d.statusChip.clear();
    d.guest = guestName(order);
    d.table = order.tableCode && !order.tableCode->isEmpty() ? *order.tableCode : QStringLiteral("N/A");
    d.guests = QString::number(order.numberOfPax) + (order.numberOfPax == 1 ? QStringLiteral(" Person") : QStringLiteral(" Pax"));
    d.waiter = order.waiterName && !order.waiterName->isEmpty() ? *order.waiterName : QStringLiteral("Unassigned");
    // A time formatted by the server is kept as sent and only the date is added from createdAt;
    // otherwise both parts come from createdAt.
    if (order.formattedTime && !order.formattedTime->isEmpty())
        d.dateText = *order.formattedTime + QStringLiteral(" • ") + quenmora::dates::text(order.createdAt, quenmora::dates::Style::date);
    else
        d.dateText = quenmora::dates::text(order.createdAt, quenmora::dates::Style::dateTime);
    // This may be the server's count, so it can differ from the number of lines listed below.
    const int count = itemCount(order);
    d.totalItems = QString::number(count) + (count == 1 ? QStringLiteral(" Item") : QStringLiteral(" Items"));
    for (const RestaurantCartItem &line : order.items)
        d.lines.append({QString::number(line.quantity) + QStringLiteral("x ") + line.menuItem.name,
                        quenmora::money::rupees(line.totalPriceFor(order.orderType), 2)});
    // The subtotal and tax texts are filled in regardless; this flag alone tells whether their
    // rows are to be shown.
    d.showTaxRows = !order.items.isEmpty() && order.tax > 0;
    d.subtotal = quenmora::money::rupees(order.subtotal, 2);
    d.tax = quenmora::money::rupees(order.tax, 2);
    d.itemsNote = QString::number(count) + QStringLiteral(" item(s) • Net Bill");
    d.total = quenmora::money::rupees(order.total, 2);
    return d;
}

}  // namespace quenmora::dashboard
