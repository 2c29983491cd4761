#pragma once
// The rules of the delivery executives screen and its forms: the status vocabulary, the search
// and status filter, the phone as shown, the header counts, the export, the dialling-code and
// status choices, and the order cards of a rider.
#include "restaurant/core/Json.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

struct RestaurantDeliveryExecutive;
struct RestaurantOrder;

namespace quenmora::delivery {

// "on_delivery" (for "on_delivery" or "on delivery"), "inactive", else "available"; trimmed
// and lower-cased first.
QString normalizeStatus(const QString &status);
// The filter chip's normal value: "" for "All".
QString filterValue(const QString &chipLabel);
// Badge text ("AVAILABLE", "ON DELIVERY", "INACTIVE") and colour of a normalised status.
QString badgeText(const QString &normal);
QString statusColor(const QString &normal);

// The search (its text trimmed and lower-cased) looks in the lower-cased name and phone.
QStringList riderSearchTexts(const RestaurantDeliveryExecutive &r);
// chipLabel is "All", "Available", "On Delivery" or "Inactive".
bool riderPassesChip(const RestaurantDeliveryExecutive &r, const QString &chipLabel);

// "+<code> <phone>" unless the phone is empty (then "") or already starts with "+".
QString formatPhone(const QString &code, const QString &phone);

struct HeaderCounts {
    QString total, available, onDelivery;
};
// From the server's counts where it sent them (printed as sent), else counted over the list.
HeaderCounts headerCounts(const wire::Json &meta, const QList<RestaurantDeliveryExecutive> &list);

// The comma-separated export: "Name,Phone,Total Orders,Status", one line per rider with its
// shown order count; texts quoted, formula cells kept as text.
QString ridersCsv(const QList<RestaurantDeliveryExecutive> &list, const QList<int> &orderCounts);

// The dialling codes to offer: the selected one, the server's, then the built-in nine, each once.
QStringList dialCodeChoices(const QString &selected, const QStringList &serverCodes);
QStringList builtInDialCodes();

// Order cards of the orders modal.
struct StatusPill {
    QString text, color;
};
StatusPill orderStatusPill(const RestaurantOrder &order);
QString orderItemsText(const RestaurantOrder &order);
QString orderTotalText(const RestaurantOrder &order);
QString orderTimeText(const RestaurantOrder &order);

// The orders modal's heading and empty state. listed: the orders the modal lists (today's, the
// orders held); total: the rider's count from the server, which also counts earlier days. When
// they differ the modal says what it lists: "1 of 2 Orders", "Today's delivery orders".
struct RiderOrdersTexts {
    QString chip, subtitle, emptyTitle, emptySubtitle;
};
RiderOrdersTexts riderOrdersTexts(int listed, int total);

}  // namespace quenmora::delivery
