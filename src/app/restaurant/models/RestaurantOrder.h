#pragma once
// The client's one picture of an order, read from any of the backend's order shapes.
#include "restaurant/core/Json.h"
#include "restaurant/models/RestaurantCartItem.h"
#include "restaurant/models/RestaurantEnums.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

struct RestaurantOrder {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString orderNumber MEMBER orderNumber)
    Q_PROPERTY(RestaurantEnums::OrderType orderType MEMBER orderType)
    Q_PROPERTY(QString customerName MEMBER customerName)
    Q_PROPERTY(QList<RestaurantCartItem> items MEMBER items)
    Q_PROPERTY(double subtotal MEMBER subtotal)
    Q_PROPERTY(double tax MEMBER tax)
    Q_PROPERTY(double discount MEMBER discount)
    Q_PROPERTY(double total MEMBER total)
    Q_PROPERTY(QString paymentMethod MEMBER paymentMethod)
    Q_PROPERTY(RestaurantEnums::OrderStatus status MEMBER status)
    Q_PROPERTY(QDateTime createdAt MEMBER createdAt)
    Q_PROPERTY(bool isPaid MEMBER isPaid)
    Q_PROPERTY(int numberOfPax MEMBER numberOfPax)
public:
    QString id;
    QString orderNumber;
    OrderType orderType = OrderType::dineIn;
    std::optional<QString> tableCode;
    QString customerName = QStringLiteral("Walk-in Guest");
    std::optional<QString> customerPhone;
    std::optional<QString> customerId;  // the customer's server id, when the order has one
    QList<RestaurantCartItem> items;
    double subtotal = 0.0;
    double tax = 0.0;
    double discount = 0.0;
    double total = 0.0;
    double deliveryFee = 0.0;
    std::optional<qint64> deliveryPlatformId;
    // The combined rate, in percent, of the taxes the order names ("taxes": the sum of each
    // entry's "tax_percent", else "percent"); none when it names none.
    std::optional<double> taxPercent;
    // What the server has received of the total so far ("amount_paid"; 0 when not given).
    double amountPaid = 0.0;
    // The server's method; "PAID" when paid without one named; empty when unpaid.
    QString paymentMethod;
    OrderStatus status = OrderStatus::inKitchen;
    QDateTime createdAt;
    bool isPaid = false;
    std::optional<int> itemsCount; // absent in the controller's local copies
    int numberOfPax = 1;
    std::optional<QString> waiterName;
    std::optional<QString> statusText;      // the server's "status", unchanged
    std::optional<QString> orderStatusText; // the server's "order_status", unchanged
    std::optional<QString> formattedTime;
    std::optional<QString> allKotNumbers;
    std::optional<QString> deliveryExecutiveId;  // the rider's id as text, when one is assigned

    // Never fails on a missing key. Throws quenmora::wire::ParseError when "order" or a line's
    // "menu_item" has to be looked into and is neither an object nor absent.
    static RestaurantOrder fromJson(const quenmora::wire::Json &json);
    // An order's tax as the server states its figures: the stated tax when above 0, else what
    // the total holds beyond a subtotal above 0, else 0.
    static double statedTax(double tax, double total, double subtotal);

    // What is still to pay: the total less what was received, not below 0.
    double balanceDue() const { return total > amountPaid ? total - amountPaid : 0.0; }

    bool operator==(const RestaurantOrder &) const = default;
};

namespace quenmora::orders {

// The status an order object's status and payment words give (the rule of fromJson).
OrderStatus statusFromJson(const wire::Json &order);

// The payment method an order object names (the rule of fromJson): "payment_method" trimmed
// unless blank or "null", else the first entry of "payments", else "payment"; empty when none.
QString paymentMethodFromJson(const wire::Json &order);

// Whether an order's customer name names a customer: not blank and none of the walk-in
// placeholders ("Walk-in Guest", "Walk-in Customer", "Guest", any case).
bool namesCustomer(const QString &customerName);

// The order type searched as a word inside a free text: "takeaway" or "pickup", then
// "delivery"; anything else is dine-in.
OrderType orderTypeFromText(QStringView text);

// Which backend shape an order line comes in: the order answers, or the dashboard's
// order rows (whose nested dish gives only "item_name" and is skipped when not an object).
enum class LineShape { order, dashboard };

// The lines of an order's "items" value: each object entry becomes a cart line priced at
// the line's own unit price; other entries are skipped, and a value that is not a list has none.
QList<RestaurantCartItem> linesFromJson(const wire::Json *items, LineShape shape);

}  // namespace quenmora::orders
