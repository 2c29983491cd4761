#pragma once
// The dashboard's rules that need no window: the layout thresholds, the statistic cards and
// their folder outline, the month's sales bars, the payment split, the top lists, today's order
// cards and the order details sheet.
#include "restaurant/models/RestaurantEnums.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QPainterPath>

#include <optional>

struct RestaurantDashboardResponse;
struct DailySalesItem;
struct TopMenuItemBreakdown;
struct RestaurantOrder;

namespace quenmora::dashboard {

// ---- Layout (thresholds inclusive) ----
// Statistic cards per row: 4 from 960, 2 from 540, else 1.
int statColumns(double width);
// The sales-and-payments pair and the two top lists stand side by side from 850.
bool sideBySide(double width);
// Order cards per row: 3 from 1050, 2 from 680, else 1.
int orderColumns(double width);
// The width of a day's column in a month's strip (today's is 10 wider) over `shown` logical
// pixels: at least 44, and as many whole columns as fit fill the width exactly, so that the strip
// resting at its end shows no column cut at its left edge.
double stripColumnWidth(double shown, double spacing);

// ---- Figures withheld from the role ----
// A figure the server withholds from the user's role shows as hidden, never as zero.
QString withheldValue();  // "Hidden"
QString withheldNote();   // "Not shown to your role"

// ---- Statistic cards ----
struct StatCard {
    QString title;
    QString value;
    QString changeText;
    bool upward = true;
    QString comparison;
    QString image;
    int palette = 0;  // 0 violet, 1 green, 2 blue, 3 amber
    bool withheld = false;  // hidden for the role: no change is shown
};
// The size of a change without its sign, one decimal: -12.34 gives "12.3%".
QString changeText(double percent);
// The four cards from the last answer (none: zeros); today names the month of card 4 when the
// answer has no month name.
QList<StatCard> statCards(const RestaurantDashboardResponse *data, QDate today);

// The folder front of a statistic card: corner radius 20, the tab ending at 0.38 of the width
// (kept within 60 and width - 50) and the body's top edge 12 below the tab's.
double folderTabEnd(double width);
QPainterPath folderOutline(double width, double height);

// ---- Sales this month ----
// Withheld from the role: withheldValue().
QString monthTotalText(const RestaurantDashboardResponse *data);
bool salesWithheld(const RestaurantDashboardResponse *data);
// "+7.3% vs last month", "-2.5% vs last month".
QString monthChangeText(double percent);

struct SalesBar {
    QString day;
    QString formattedDate;
    double sales = 0;
    double height = 5;
    bool isToday = false;
    bool operator==(const SalesBar &) const = default;
};
// The bars of the reported days (weekday placeholders when none), at least seven.
QList<SalesBar> salesBars(const QList<DailySalesItem> &days, QDate today);
QString barTooltip(const SalesBar &bar);

// ---- Payment split ----
struct PaymentRow {
    QString title;
    QString subtitle;
    QString amountText;
    QString shareText;
    QString icon;
    int accent = 0;  // position in the four-colour palette
};
// The sum of the methods' amounts, else today's earnings.
double paymentTotal(const RestaurantDashboardResponse *data);
// An amount collected: "₹" with Indian grouping, in whole rupees when it holds no paise
// ("₹1,000"), else with its two decimals ("₹1,394.50"), never rounded to another amount.
QString collectedText(double value);
// Withheld from the role (the breakdowns or today's earnings): withheldValue().
QString paymentHeadline(const RestaurantDashboardResponse *data);
bool breakdownsWithheld(const RestaurantDashboardResponse *data);
QString methodsPill(int count);
QList<PaymentRow> paymentRows(const RestaurantDashboardResponse *data);
// "qr", "wallet", "card" or "banknotes" by the words in the method's name.
QString paymentIcon(const QString &method);

// ---- Top dishes and tables ----
// The dish's own photo, else its image, else none.
std::optional<QString> dishPhoto(const TopMenuItemBreakdown &dish);

// ---- Today's order cards ----
inline constexpr int maxOrderCards = 6;
// The card's main action: "receipt" for a settled order, "pay" for an open one, "" for a
// cancelled one, which takes no payment.
QString mainAction(const RestaurantOrder &order);
// The status text trimmed and lower-cased, else a word for the status.
QString statusWord(const RestaurantOrder &order);
struct CardStatus {
    QString text;
    QString icon;
    QString tone;  // "green", "blue", "teal", "rose" or "amber"
};
CardStatus cardStatus(const QString &word);
// "07:45 PM" in local time.
QString timeLabel(const QDateTime &at);
// The item count when at least 1, else the number of lines.
int itemCount(const RestaurantOrder &order);
QString guestName(const RestaurantOrder &order);
// Settled: the method in capitals, else "PAID"; a cancelled order that took nothing: none (""),
// since nothing is owed; otherwise "UNPAID".
QString paymentBadgeText(const RestaurantOrder &order);
// The dine-in avatar's text ("T12", "VIP", "ROO", "TO"); empty for takeaway and delivery.
QString avatarText(const RestaurantOrder &order);
// "3 items • T4 • Asha".
QString summaryLine(const RestaurantOrder &order);
QString lineChip(int quantity, const QString &name);
QString totalChip(int count);
// The order's id as the payment dialog takes it: any leading run of "ord_", "#" and blanks
// removed, then a whole number of 1 or more; none otherwise ("ORD-9", "").
std::optional<qint64> paymentOrderId(const QString &id);

// ---- Order details sheet ----
struct DetailLine {
    QString text;    // "2x Paneer Tikka"
    QString amount;  // "₹360.00"
};
struct OrderDetails {
    QString restaurantName;
    QString orderTitle;  // "Order #57"
    QString typeLabel;
    QString orderStatusChip;  // in capitals
    QString statusChip;       // in capitals; empty when it is the order status chip's word
    QString guest;
    QString table;
    QString guests;
    QString waiter;
    QString dateText;
    QString totalItems;
    QList<DetailLine> lines;
    bool showTaxRows = false;
    QString subtotal;
    QString tax;
    QString itemsNote;  // "3 item(s) • Net Bill"
    QString total;
};
// The sheet's values. restaurantName: the controller's name; profileName: the restaurant
// profile's name when there is a profile. Lines are priced at the order's own type.
OrderDetails orderDetails(const RestaurantOrder &order, const QString &restaurantName,
                          const std::optional<QString> &profileName);

}  // namespace quenmora::dashboard
