#pragma once
// Kitchen order tickets as the kitchen ticket list describes them.
#include "restaurant/core/Json.h"
#include "restaurant/models/RestaurantEnums.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <optional>

// One line of a ticket. Cancelled and voided lines never become records.
struct RestaurantKOTItem {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int quantity MEMBER quantity)
    Q_PROPERTY(bool isCooked MEMBER isCooked)
public:
    std::optional<qint64> id;
    std::optional<qint64> menuItemId;
    QString name = QStringLiteral("Item");
    int quantity = 1;
    std::optional<QString> note;
    bool isCooked = false;
    std::optional<QString> variationName;
    // The server's add-on list, unchanged (entries of any kind).
    std::optional<quenmora::wire::Json> modifiers;

    static RestaurantKOTItem fromJson(const quenmora::wire::Json &json);
    bool operator==(const RestaurantKOTItem &) const = default;
};

struct RestaurantKOT {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString kotNumber MEMBER kotNumber)
    Q_PROPERTY(QString orderNumber MEMBER orderNumber)
    Q_PROPERTY(QString tableCode MEMBER tableCode)
    Q_PROPERTY(RestaurantEnums::OrderType orderType MEMBER orderType)
    Q_PROPERTY(QList<RestaurantKOTItem> items MEMBER items)
    Q_PROPERTY(RestaurantEnums::KotStatus status MEMBER status)
    Q_PROPERTY(QDateTime createdAt MEMBER createdAt)
    Q_PROPERTY(QString statusText MEMBER statusText)
    Q_PROPERTY(QString displayKotNumber READ displayKotNumber)
public:
    QString id;
    QString kotNumber;   // always begins with "KOT"
    QString orderNumber; // always begins with "ORD-"
    QString tableCode;
    OrderType orderType = OrderType::dineIn;
    std::optional<QString> waiterName;
    std::optional<QString> customerName;
    QList<RestaurantKOTItem> items;
    KotStatus status = KotStatus::newKot;
    QDateTime createdAt;
    QString statusText;
    std::optional<QString> formattedTime;
    std::optional<QString> areaName;
    // The ticket's own id, or the ids of every ticket merged into this card.
    QList<qint64> itemIds;
    // A card of several tickets: the stage of each, by its server id. The card stands at the
    // least advanced of them. Empty for a single ticket.
    QMap<qint64, KotStatus> ticketStages;
    std::optional<qint64> orderId;
    std::optional<QString> allKotNumbers;
    // The ticket's order as its "order" object gives it: its guests ("number_of_pax") and the
    // status its status and payment words give; none when the object says nothing of them.
    std::optional<int> guests;
    std::optional<OrderStatus> orderStatus;

    // Throws quenmora::wire::ParseError when "order" must be looked into and is not an object.
    static RestaurantKOT fromJson(const quenmora::wire::Json &json);
    bool operator==(const RestaurantKOT &) const = default;

    // The number to show and print: the order's joined ticket numbers when known.
    QString displayKotNumber() const;
};
