#pragma once
// The receipt and kitchen-ticket preview: the values a receipt or a ticket shows, worked out
// from what the opener gives (an order, lines, a ticket number) with the POS's present values
// as fallbacks; the texts of the paper-like card; and the print through the thermal printer.
#include "restaurant/controllers/cart/BillFigures.h"
#include "restaurant/models/RestaurantCartItem.h"
#include "restaurant/models/RestaurantEnums.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/services/printer/TicketLayouts.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>

#include <optional>

#include "restaurant/views/common/ViewDomains.h"

class SessionDomain;
class CartDomain;
class OrdersDomain;
class KitchenDomain;

namespace quenmora::receipt {

// The POS's present values that a preview falls back to, read from the domains.
struct PosContext {
    std::optional<RestaurantOrder> firstOrder;  // the first of today's orders
    QList<RestaurantCartItem> cart;
    int kotCount = 0;
    OrderType orderType = OrderType::dineIn;
    std::optional<QString> selectedTableCode;
    QString customerName;
    QString customerPhone;
    std::optional<QString> selectedCustomerName;
    std::optional<QString> selectedCustomerPhone;
    std::optional<QString> selectedCustomerAddress;
    std::optional<QString> riderName;
    QString orderNote;
    double deliveryFee = 0;
    double additionalCharge = 0;
    double taxRate = 0;
    QString discountType = QStringLiteral("percent");
    double discountValue = 0;
    // The names and rates of the taxes the dishes name.
    controller::TaxTables taxes;
    int paxCount = 0;
    std::optional<QString> restaurantName;
    std::optional<QString> branchName;
    QDateTime now;

    static PosContext of(const SessionDomain &session, const CartDomain &cart, const OrdersDomain &orders,
                         const KitchenDomain &kitchen);
};

// What the opener gives.
struct Inputs {
    bool isKot = false;
    std::optional<RestaurantOrder> order;
    std::optional<QList<RestaurantCartItem>> items;
    std::optional<QString> kotNumber;
};

// Every value of one preview.
struct Values {
    QList<RestaurantCartItem> cardLines;
    QList<RestaurantCartItem> printLines;
    QString orderNumber;
    QString kotNumber;
    QDateTime dateTime;  // local
    OrderType orderType = OrderType::dineIn;
    QString tableLabel;
    QString customerName;
    QString phone;
    QString waiter;
    QString address;
    std::optional<QString> rider;
    QString note;
    double subtotal = 0;
    double discount = 0;
    double deliveryFee = 0;
    double taxRate = 0;
    double tax = 0;
    double total = 0;
    int guests = 0;
    QString restaurantName;
    QString branchName;
};

// An order given by the opener speaks for itself: its guests and lines, and the delivery fee
// its total holds beyond its subtotal, discount and tax; its note, address and rider are not
// known, so they stay empty. Without an order the POS's present values stand in.
Values receiptValues(const Inputs &inputs, const PosContext &pos);

// The paper tickets of those values (the rider and the order type as text).
printing::ReceiptTicket receiptTicket(const Values &values);
printing::KitchenTicket kitchenTicket(const Values &values);

// A line picture's address when it is an http(s) address; else empty (nothing is loaded).
QString pictureAddress(const QString &imageUrl);

}  // namespace quenmora::receipt

class PosReceiptPreviewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Inputs: a RestaurantOrder or null; a list of RestaurantCartItem or null/undefined; a text or null.
    Q_PROPERTY(bool isKot READ isKot WRITE setIsKot NOTIFY inputsChanged)
    Q_PROPERTY(QVariant order READ order WRITE setOrder NOTIFY inputsChanged)
    Q_PROPERTY(QVariant items READ items WRITE setItems NOTIFY inputsChanged)
    Q_PROPERTY(QVariant kotNumber READ kotNumber WRITE setKotNumber NOTIFY inputsChanged)
    // The card (worked out again by refresh()).
    Q_PROPERTY(QString restaurantTitle READ restaurantTitle NOTIFY changed)
    Q_PROPERTY(QString branchLine READ branchLine NOTIFY changed)
    Q_PROPERTY(QString heading READ heading NOTIFY changed)
    Q_PROPERTY(QString numberText READ numberText NOTIFY changed)
    Q_PROPERTY(QString tableLabel READ tableLabel NOTIFY changed)
    Q_PROPERTY(QString typeText READ typeText NOTIFY changed)
    Q_PROPERTY(QString paxText READ paxText NOTIFY changed)
    Q_PROPERTY(QString dateText READ dateText NOTIFY changed)
    Q_PROPERTY(QString timeText READ timeText NOTIFY changed)
    Q_PROPERTY(QString customerName READ customerName NOTIFY changed)
    Q_PROPERTY(QString phone READ phone NOTIFY changed)
    Q_PROPERTY(QString waiter READ waiter NOTIFY changed)
    Q_PROPERTY(QString address READ address NOTIFY changed)  // empty unless shown
    Q_PROPERTY(bool showsRider READ showsRider NOTIFY changed)
    Q_PROPERTY(QString riderText READ riderText NOTIFY changed)
    Q_PROPERTY(QString note READ note NOTIFY changed)
    // {quantity, name, variation, note, amount, picture}; texts empty when not shown.
    Q_PROPERTY(QVariantList lines READ lines NOTIFY changed)
    // {label, value, grand}
    Q_PROPERTY(QVariantList totals READ totals NOTIFY changed)
    Q_PROPERTY(QString footer READ footer NOTIFY changed)
    Q_PROPERTY(QString printButtonText READ printButtonText NOTIFY changed)

public:
    explicit PosReceiptPreviewModel(QObject *parent = nullptr);
    PosReceiptPreviewModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);
    ~PosReceiptPreviewModel() override;

    // The tax identification number after the branch name (a build setting).
    static QString gstin();

    bool isKot() const { return m_inputs.isKot; }
    void setIsKot(bool kot);
    QVariant order() const;
    void setOrder(const QVariant &order);
    QVariant items() const;
    void setItems(const QVariant &items);
    QVariant kotNumber() const;
    void setKotNumber(const QVariant &number);

    const quenmora::receipt::Values &values() const { return m_values; }
    QString restaurantTitle() const;
    QString branchLine() const;
    QString heading() const;
    QString numberText() const;
    QString tableLabel() const { return m_values.tableLabel; }
    QString typeText() const;
    QString paxText() const;
    QString dateText() const;
    QString timeText() const;
    QString customerName() const { return m_values.customerName; }
    QString phone() const { return m_values.phone; }
    QString waiter() const { return m_values.waiter; }
    QString address() const;
    bool showsRider() const { return m_values.orderType == OrderType::delivery; }
    QString riderText() const;
    QString note() const { return m_values.note; }
    QVariantList lines() const;
    QVariantList totals() const;
    QString footer() const;
    QString printButtonText() const;

    // Works the values out again from the inputs and the POS.
    Q_INVOKABLE void refresh();
    // The print button: works the values out again and prints; a print that went through
    // closes the preview (closeRequested) with its banner; otherwise it stays open.
    Q_INVOKABLE void print();
    QCoro::Task<bool> runPrint();

Q_SIGNALS:
    void inputsChanged();
    void changed();
    void closeRequested();

private:
    SessionDomain &m_session;
    CartDomain &m_cart;
    OrdersDomain &m_orders;
    KitchenDomain &m_kitchen;
    quenmora::receipt::Inputs m_inputs;
    quenmora::receipt::Values m_values;
};
