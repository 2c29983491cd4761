/*
 * Records for the customer directory: a customer holds totals and a list of past orders, each a
 * value record of its own. Both can be built from JSON, and a customer also from a PosCustomer.
 * Members are read by QML through properties, with unset optionals passed on as invalid variants.
 */
#pragma once
#include "restaurant/core/Json.h"
#include "restaurant/models/RecordValues.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <optional>

// A declaration is enough because the header only takes a reference; code that calls
// fromPosCustomer with a record needs the full type from PosReferenceRecords.h.
class PosCustomer;

// One order of a customer's history.
struct CustomerOrder {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString orderNumber MEMBER orderNumber)
    Q_PROPERTY(QString displayNumber MEMBER displayNumber)
    Q_PROPERTY(QString dateTime MEMBER dateTime)
    Q_PROPERTY(QString formattedDateTime MEMBER formattedDateTime)
    Q_PROPERTY(QString status MEMBER status)
    Q_PROPERTY(QString orderStatus MEMBER orderStatus)
    Q_PROPERTY(double total MEMBER total)
    Q_PROPERTY(QString formattedTotal MEMBER formattedTotal)
    Q_PROPERTY(qint64 itemsCount MEMBER itemsCount)
    Q_PROPERTY(QVariant tableCode READ tableCodeValue)
    Q_PROPERTY(QVariant waiterName READ waiterNameValue)
    Q_PROPERTY(QString orderType MEMBER orderType)
    Q_PROPERTY(QString placedVia MEMBER placedVia)

public:
    using Json = quenmora::wire::Json;

    qint64 id = 0;
    // Holds the order's id as text when the server gives no order number.
    QString orderNumber;
    // The number meant for showing, worked out in fromJson from the server's formatted number and
    // orderNumber; changing orderNumber later does not update it.
    QString displayNumber;
    QString dateTime;  // as the server wrote it
    QString formattedDateTime;
    QString status;       // payment status, such as "paid"
    QString orderStatus;  // progress, such as "delivered"
    double total = 0;
    // The server's text, or one made from total while reading; it does not follow later changes to
    // total.
    QString formattedTotal;
    qint64 itemsCount = 0;
    // Taken from the order itself or from its nested table object; unset when neither gives one.
    std::optional<QString> tableCode;
    std::optional<QString> waiterName;
    QString orderType = QStringLiteral("dine_in");
    QString placedVia = QStringLiteral("pos");

    static CustomerOrder fromJson(const Json &json);

    bool operator==(const CustomerOrder &) const = default;

    // QML cannot read a std::optional member directly, so this getter and the next one back the
    // read-only properties.
    QVariant tableCodeValue() const { return quenmora::records::optionalVariant(tableCode); }
    QVariant waiterNameValue() const { return quenmora::records::optionalVariant(waiterName); }
};

// One entry of the customer directory.
struct RestaurantCustomer {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString phone MEMBER phone)
    Q_PROPERTY(QString email MEMBER email)
    Q_PROPERTY(qint64 totalOrders MEMBER totalOrders)
    Q_PROPERTY(double totalSpent MEMBER totalSpent)
    Q_PROPERTY(QString formattedTotalSpent MEMBER formattedTotalSpent)
    Q_PROPERTY(QString address MEMBER address)
    Q_PROPERTY(QList<CustomerOrder> orders MEMBER orders)

public:
    using Json = quenmora::wire::Json;

    // Kept as text, while PosCustomer has a number: fromPosCustomer writes 42 as "42".
    QString id;
    QString name;
    QString phone;
    QString email;
    // May differ from orders.size(), since the server can state a count of its own beside a
    // shorter list.
    qint64 totalOrders = 0;
    double totalSpent = 0;
    QString formattedTotalSpent;
    QString address;
    // Holds only the history that came with the entry, so an empty list does not prove that the
    // customer never ordered.
    QList<CustomerOrder> orders;

    static RestaurantCustomer fromJson(const Json &json);

    // A customer as the POS customer search knows it: no totals, no history, and an empty
    // formatted total.
    static RestaurantCustomer fromPosCustomer(const PosCustomer &pos);

    // Includes the whole history in order, so the same orders listed differently make two
    // customers unequal.
    bool operator==(const RestaurantCustomer &) const = default;
};
