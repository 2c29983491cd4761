#pragma once
// The rows of the audit and tax reports, read from the report answers: expense vouchers,
// cancelled orders, items removed from kitchen tickets, and the three tax lists. Every reader
// takes the moment of reading for the fallbacks that need one; times sent as instants (with a
// zone) are read in local time.
#include "restaurant/core/Json.h"
#include "restaurant/models/RestaurantCancelledOrderRecord.h"
#include "restaurant/models/RestaurantExpense.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <initializer_list>
#include <optional>

namespace quenmora::reports {

using Json = quenmora::wire::Json;

// A date or date-time text as local time; none when it does not read.
std::optional<QDateTime> localDate(const QString &text);
// "dd MMM, hh:mm a" and "dd MMM, yyyy" in US English.
QString dayTimeText(const QDateTime &moment);
QString dayText(const QDateTime &moment);

// One row of the expense report answer as an expense voucher.
RestaurantExpense expenseFromReportRow(const Json &row, const QDateTime &now);

// One element of the cancelled-orders answer; any element that is not an object gives the
// placeholder record.
RestaurantCancelledOrderRecord cancelledOrderFromJson(const Json &row, const QDateTime &now);
// The order time of a cancelled order, "--" when the answer gave none.
QString orderDateText(const RestaurantCancelledOrderRecord &record);

// One item removed from a kitchen ticket.
struct RestaurantRemovedKotItemRecord {
    QString kotNumber;
    std::optional<QString> kotOrderNumber;
    std::optional<QString> tableLabel;  // none when the answer names no table
    QString itemName;
    std::optional<QString> variationName;
    qint64 quantity = 1;
    double totalPrice = 0;
    QString cancelReason;
    QString removedBy;
    std::optional<QString> removedByRole;
    std::optional<QString> removedByPhotoUrl;
    QDateTime removedAt;

    static RestaurantRemovedKotItemRecord fromJson(const Json &row, const QDateTime &now);
    // The table badge: "Table " before a table's label unless it names itself one; "-" without a table.
    QString tableText() const;
    QString roleText() const { return removedByRole.value_or(QStringLiteral("Captain")); }
    bool operator==(const RestaurantRemovedKotItemRecord &) const = default;
};

// The tax report's rows.
struct TaxTypeBreakdownItem {
    QString name = QStringLiteral("Tax");
    double percent = 0;
    double totalAmount = 0;
    qint64 itemsCount = 0;
    qint64 ordersCount = 0;
    static TaxTypeBreakdownItem fromJson(const Json &row, qint64 itemsTotal, qint64 ordersTotal);
    // "5.00%".
    QString rateText() const;
};

struct TaxReportDailyItem {
    QDateTime date;
    qint64 totalOrders = 0;
    qint64 totalItems = 0;
    double cgst = 0;
    double sgst = 0;
    double totalTax = 0;
    double grossTotal = 0;
    static TaxReportDailyItem fromJson(const Json &row, const QDateTime &now);
};

struct TaxOrderItem {
    QString orderNumber;
    QDateTime dateTime;
    double subtotal = 0;
    double cgst = 0;
    double sgst = 0;
    double totalTax = 0;
    double totalAmount = 0;
    static TaxOrderItem fromJson(const Json &row, const QDateTime &now);
    // The order's own tax rate over its subtotal ("5%", "2.5%"); none without a subtotal.
    std::optional<QString> rateText() const;
};

// A rate in percent with at most two decimals and no trailing zeros: 5 -> "5%", 2.5 -> "2.5%".
QString percentText(double percent);

}  // namespace quenmora::reports

namespace quenmora::reports {

// A name with its summed count.
struct RankedName {
    QString name;
    qint64 total = 0;
    bool operator==(const RankedName &) const = default;
};
// Sums the counts per name and orders the names by their sums, highest first; equal sums keep
// the order in which their names first came.
QList<RankedName> rankByTotal(const QList<RankedName> &entries);

// The choices of a filter dropdown: the "all" entry, then each distinct non-empty value in the
// order of first appearance.
QStringList filterOptions(const QString &all, const QStringList &values);
// A dropdown shows the stored choice when it is among the options, else the first option.
int shownOption(const QStringList &options, const QString &choice);

// A person's avatar: the first letter of the trimmed name in capitals ("S" for no name), and
// whether the photo address is a web address to load.
QString avatarInitial(const QString &name);
bool loadsPhoto(const QString &url);

// The untrimmed search text, compared in lower case, occurs in one of the fields.
bool searchMatches(const QString &query, std::initializer_list<QStringView> fields);

}  // namespace quenmora::reports
