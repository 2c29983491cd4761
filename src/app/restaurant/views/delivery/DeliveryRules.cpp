/*
 * Turns rider and order records into the texts, colours and choices that the delivery screen and
 * its form show. A rider's raw status goes through normalizeStatus first, and the badge, the
 * colour and the chip test work on its result; filterValue brings a chip's label into the same
 * vocabulary, so the two compare as plain strings. Header counts, export, dialling codes and order
 * cards are built by separate functions that keep nothing between calls, so the caller passes in
 * all they need.
 */
#include "restaurant/views/delivery/DeliveryRules.h"

#include "restaurant/core/CountText.h"
#include "restaurant/core/DateText.h"
#include "restaurant/core/CsvText.h"
#include "restaurant/core/JsonRead.h"
#include "restaurant/core/MoneyText.h"
#include "restaurant/core/PhoneText.h"
#include "restaurant/models/RestaurantDeliveryExecutive.h"
#include "restaurant/models/RestaurantOrder.h"

#include <QtCore/QLocale>

#include <algorithm>
#include "ThemeColours.h"

namespace theme = quenmora::theme;

namespace quenmora::delivery {

// Any text not recognised here, the empty one included, counts as available. " On Delivery " is
// trimmed and lowered to "on delivery" and comes out as "on_delivery".
QString normalizeStatus(const QString &status)
{
    const QString s = status.trimmed().toLower();
    if (s == QLatin1String("on_delivery") || s == QLatin1String("on delivery"))
        return QStringLiteral("on_delivery");
    if (s == QLatin1String("inactive"))
        return QStringLiteral("inactive");
    return QStringLiteral("available");
}

// The match is exact, capitals included. An unknown label gives the same empty string as "All",
// which riderPassesChip reads as no filter.
QString filterValue(const QString &chipLabel)
{
    if (chipLabel == QLatin1String("Available"))
        return QStringLiteral("available");
    if (chipLabel == QLatin1String("On Delivery"))
        return QStringLiteral("on_delivery");
    if (chipLabel == QLatin1String("Inactive"))
        return QStringLiteral("inactive");
    return {};
}

// Expects a result of normalizeStatus: a raw "On Delivery" would match neither test and come out
// as "AVAILABLE". The same holds for statusColor.
QString badgeText(const QString &normal)
{
    if (normal == QLatin1String("on_delivery"))
        return QStringLiteral("ON DELIVERY");
    if (normal == QLatin1String("inactive"))
        return QStringLiteral("INACTIVE");
    return QStringLiteral("AVAILABLE");
}

QString statusColor(const QString &normal)
{
    if (normal == QLatin1String("on_delivery"))
        return theme::blue600.name();
    if (normal == QLatin1String("inactive"))
        return theme::red500.name();
    return theme::emerald500.name();
}

QStringList riderSearchTexts(const RestaurantDeliveryExecutive &r) { return {r.name.toLower(), r.phone.toLower()}; }

bool riderPassesChip(const RestaurantDeliveryExecutive &r, const QString &chipLabel)
{
    // The rider's status is normalised before the comparison, so a rider with an unknown status is
    // listed under "Available".
    const QString wanted = filterValue(chipLabel);
    return wanted.isEmpty() || normalizeStatus(r.status) == wanted;
}

QString formatPhone(const QString &code, const QString &phone) { return quenmora::phone::withDialCode(code, phone); }

namespace {

// The meta value under key as the server sent it, or none when absent or null.
std::optional<QString> metaText(const wire::Json &meta, std::string_view key)
{
    if (const wire::Json *v = wire::present(meta, key))
        return wire::textForm(*v);
    return std::nullopt;
}

}  // namespace

// Each of the three figures falls back on its own, so a server total can stand beside counts taken
// from the list. Inactive riders enter neither local count, so the two need not add up to the
// total.
HeaderCounts headerCounts(const wire::Json &meta, const QList<RestaurantDeliveryExecutive> &list)
{
    int available = 0;
    int onDelivery = 0;
    for (const RestaurantDeliveryExecutive &r : list) {
        const QString s = normalizeStatus(r.status);
        if (s == QLatin1String("available"))
            ++available;
        else if (s == QLatin1String("on_delivery"))
            ++onDelivery;
    }
    HeaderCounts out;
    // "total_count" wins over "total", and the list's size comes last: with only "total" sent as
    // 12 and 10 riders in the list, the header gets "12".
    out.total = metaText(meta, "total_count").value_or(metaText(meta, "total").value_or(QString::number(list.size())));
    out.available = metaText(meta, "available_count").value_or(QString::number(available));
    out.onDelivery = metaText(meta, "on_delivery_count").value_or(QString::number(onDelivery));
    return out;
}

// The counts are matched to the riders by position, so both lists must have the same order. Where
// orderCounts is shorter, value(i) gives 0 instead of failing.
QString ridersCsv(const QList<RestaurantDeliveryExecutive> &list, const QList<int> &orderCounts)
{
    using csv::Quoting;
    using csv::quotedField;
    QString out = QStringLiteral("Name,Phone,Total Orders,Status\n");
    for (qsizetype i = 0; i < list.size(); ++i) {
        const RestaurantDeliveryExecutive &r = list.at(i);
        // The status column is the rider's own status in capitals, not the badge text:
        // "on_delivery" is written as "ON_DELIVERY".
        const QStringList fields{quotedField(r.name, Quoting::always),
                                 quotedField(formatPhone(r.phoneCode(), r.phone), Quoting::always),
                                 QString::number(orderCounts.value(i)),
                                 quotedField(r.status.toUpper(), Quoting::always)};
        out += fields.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return out;
}

QStringList builtInDialCodes()
{
    return {QStringLiteral("+91"), QStringLiteral("+1"),  QStringLiteral("+44"), QStringLiteral("+61"), QStringLiteral("+971"),
            QStringLiteral("+65"), QStringLiteral("+49"), QStringLiteral("+33"), QStringLiteral("+81")};
}

QStringList dialCodeChoices(const QString &selected, const QStringList &serverCodes)
{
    QStringList out;
    // The first occurrence fixes a code's place, and empty codes are dropped. With "+44" selected
    // and "+91", "+44" from the server, the list starts "+44", "+91", "+1", "+61".
    const auto add = [&out](const QString &code) {
        if (!code.isEmpty() && !out.contains(code))
            out.append(code);
    };
    add(selected);
    for (const QString &code : serverCodes)
        add(code);
    for (const QString &code : builtInDialCodes())
        add(code);
    return out;
}

StatusPill orderStatusPill(const RestaurantOrder &order)
{
    // For a delivery order, served means on its way and completed means delivered. There is no
    // default label, so a compiler can warn when a new status is not handled; draft leaves the
    // switch for the return below it.
    switch (order.status) {
    case OrderStatus::inKitchen:
        return {QStringLiteral("In Kitchen"), theme::amber600.name()};
    case OrderStatus::ready:
        return {QStringLiteral("Ready"), theme::blue600.name()};
    case OrderStatus::served:
        return {QStringLiteral("Out for Delivery"), theme::violet500.name()};
    case OrderStatus::completed:
        return {QStringLiteral("Delivered"), theme::emerald500.name()};
    case OrderStatus::cancelled:
        return {QStringLiteral("Cancelled"), theme::red500.name()};
    case OrderStatus::draft:
        break;
    }
    return {QStringLiteral("Draft"), theme::textSecondary.name()};
}

QString orderItemsText(const RestaurantOrder &order)
{
    QStringList parts;
    // Two lines of 2 and 1 give "2x Naan, 1x Dal"; an order without lines gives an empty text.
    for (const RestaurantCartItem &line : order.items)
        parts.append(QString::number(line.quantity) + QStringLiteral("x ") + line.menuItem.name);
    return parts.join(QStringLiteral(", "));
}

QString orderTotalText(const RestaurantOrder &order) { return quenmora::money::plainRupees(order.total, 2); }

QString orderTimeText(const RestaurantOrder &order)
{
    return quenmora::dates::text(order.createdAt, quenmora::dates::Style::dayTime);
}

RiderOrdersTexts riderOrdersTexts(int listed, int total)
{
    // The server's count can be lower than the number of orders held. With 3 listed and a total of
    // 2, the total is raised to 3, so the number of earlier orders cannot go below zero.
    total = std::max(listed, total);
    if (listed == total)
        return {quenmora::counts::counted(listed, QStringLiteral("Order"), QStringLiteral("Orders")), QStringLiteral("Assigned Delivery Orders"),
                QStringLiteral("No orders assigned yet"),
                QStringLiteral("This delivery executive currently does not have any active or past delivery orders.")};
    const int earlier = total - listed;
    return {QStringLiteral("%1 of %2 Orders").arg(listed).arg(total), QStringLiteral("Today's delivery orders"),
            QStringLiteral("No orders today"),
            earlier == 1 ? QStringLiteral("1 earlier order is not listed here.")
                         : QStringLiteral("%1 earlier orders are not listed here.").arg(earlier)};
}

}  // namespace quenmora::delivery
