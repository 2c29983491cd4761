#pragma once
// The order bill sheet: one server order shown from the raw order object of its details fetch
// (with the opener's fallbacks until it is there), its status stepper and advance, waiter,
// lines, money summary and footer actions (delete, cancel with a reason, WhatsApp bill, print,
// payment, line removal, and the notice that moves an unsent order to the kitchen).
#include "restaurant/core/Json.h"
#include "restaurant/models/RestaurantCartItem.h"
#include "restaurant/models/RestaurantKOT.h"
#include "restaurant/models/RestaurantOrder.h"

#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>

#include <optional>

#include "restaurant/views/common/ViewDomains.h"

class CatalogueDomain;
class OrdersDomain;
class KitchenDomain;

namespace quenmora::billsheet {

using quenmora::wire::Json;

// What the opener gives besides the id.
struct Fallbacks {
    std::optional<double> amount;
    std::optional<QString> orderNumber;
    std::optional<QString> table;
    std::optional<QString> customer;
};

// Values worked out from the order object (null when there is none).
std::optional<qint64> resolvedOrderId(std::optional<qint64> givenId, const Json *order);
QString orderNumber(const Json *order, const Fallbacks &fallbacks, const QString &posOrderNumber);
std::optional<QString> customerName(const Json *order, const Fallbacks &fallbacks);
QString tableDisplay(const Json *order, const Fallbacks &fallbacks);
QString orderType(const Json *order);  // "dine_in", "delivery" or "pickup"
QString orderTypeDisplay(const QString &type);
// "MMM dd, yyyy hh:mm a" in local time (an instant with a zone is converted); now when unreadable.
QString formattedDateTime(const Json *order, const QDateTime &now);
QList<Json> items(const Json *order);
double subtotal(const Json *order);
double taxAmount(const Json *order, const Fallbacks &fallbacks);
double total(const Json *order, const Fallbacks &fallbacks);
// Where the order's payment stands: cancelled (by its status words), paid (its status or
// payment status "paid", or its paid flag), on the customer's account (payment status "due"),
// part-paid (money received, a balance owed), or open.
enum class PaymentState { open, partPaid, onAccount, paid, cancelled };
PaymentState paymentState(const Json *order);
// What the server has received of the order ("amount_paid"), not below 0.
double amountPaid(const Json *order);
// What is still owed: "amount_due" when the order gives it, else the total less what was paid;
// not below 0.
double balanceDue(const Json *order, const Fallbacks &fallbacks);
// The billing chip beside the origin chip: "PAID", "PART PAID", "DUE", "CANCELLED" or "BILLED".
QString billChip(PaymentState state);
// The money text of the sheet: "₹12.50".
QString money(double amount);

// A line as the table shows it.
QString lineName(const Json &line);
QString lineVariation(const Json &line);
QString lineQuantity(const Json &line);
double linePrice(const Json &line);
double lineAmount(const Json &line);
// The line's server id, none when absent or not a whole number.
std::optional<qint64> lineId(const Json &line);
// The line as a receipt line.
RestaurantCartItem receiptLine(const Json &line);
// The line as a kitchen-ticket line.
RestaurantKOTItem ticketLine(const Json &line);

}  // namespace quenmora::billsheet

class PosOrderBillSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Inputs, set before start(): a whole number or null; a number or null; texts or null.
    Q_PROPERTY(QVariant orderId READ orderId WRITE setOrderId NOTIFY changed)
    Q_PROPERTY(QVariant amount READ amount WRITE setAmount NOTIFY changed)
    Q_PROPERTY(QVariant fallbackOrderNumber READ fallbackOrderNumber WRITE setFallbackOrderNumber NOTIFY changed)
    Q_PROPERTY(QVariant fallbackTable READ fallbackTable WRITE setFallbackTable NOTIFY changed)
    Q_PROPERTY(QVariant fallbackCustomer READ fallbackCustomer WRITE setFallbackCustomer NOTIFY changed)

    // Delete, cancel and line removal need the order's server id.
    Q_PROPERTY(bool hasOrderId READ hasOrderId NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool showsOnlySpinner READ showsOnlySpinner NOTIFY changed)
    // The order's details did not load: the sheet says so with "Retry" and changes nothing on
    // the order (its status, waiter, lines, cancellation, deletion) until they have loaded.
    Q_PROPERTY(bool detailsFailed READ detailsFailed NOTIFY changed)
    Q_PROPERTY(QString detailsFailedText READ detailsFailedText NOTIFY changed)
    Q_PROPERTY(bool editable READ editable NOTIFY changed)
    Q_PROPERTY(bool isUpdatingStatus READ isUpdatingStatus NOTIFY changed)
    Q_PROPERTY(bool isSendingWhatsApp READ isSendingWhatsApp NOTIFY changed)
    Q_PROPERTY(bool isDeleting READ isDeleting NOTIFY changed)
    Q_PROPERTY(QString currentStatus READ currentStatus NOTIFY changed)
    // Header.
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString kotBadge READ kotBadge NOTIFY changed)
    Q_PROPERTY(QString typeText READ typeText NOTIFY changed)
    Q_PROPERTY(QString typeIcon READ typeIcon NOTIFY changed)
    Q_PROPERTY(QString dateTimeText READ dateTimeText NOTIFY changed)
    Q_PROPERTY(QString tableText READ tableText NOTIFY changed)
    Q_PROPERTY(QString customerLinkText READ customerLinkText NOTIFY changed)
    // Waiter drop-down: {value, label}; the first entry is "Waiter" without a value.
    Q_PROPERTY(QVariantList waiterEntries READ waiterEntries NOTIFY changed)
    Q_PROPERTY(int waiterIndex READ waiterIndex NOTIFY changed)
    // Status card: the chip, the steps {label, icon, reached}, the bars between them (dark or
    // not) and the advance button.
    Q_PROPERTY(QString statusChip READ statusChip NOTIFY changed)
    Q_PROPERTY(QVariantList steps READ steps NOTIFY changed)
    Q_PROPERTY(QVariantList bars READ bars NOTIFY changed)
    Q_PROPERTY(bool showsAdvance READ showsAdvance NOTIFY changed)
    Q_PROPERTY(QString advanceText READ advanceText NOTIFY changed)
    Q_PROPERTY(bool advanceToKitchen READ advanceToKitchen NOTIFY changed)
    // The billing chip: what the order's payment stands at.
    Q_PROPERTY(QString billChip READ billChip NOTIFY changed)
    // Lines {name, variation, quantity, price, amount, canDelete, removable}; removable: the
    // order still takes a line removal (not paid, not cancelled). Summary rows {label, value, bold}.
    Q_PROPERTY(QVariantList lines READ lines NOTIFY changed)
    Q_PROPERTY(QVariantList summaryRows READ summaryRows NOTIFY changed)
    // Footer.
    Q_PROPERTY(bool showsAddPayment READ showsAddPayment NOTIFY changed)
    Q_PROPERTY(bool showsCancel READ showsCancel NOTIFY changed)
    // "Delete": an order that took money is kept (the server refuses to delete it).
    Q_PROPERTY(bool showsDelete READ showsDelete NOTIFY changed)
    // Dialog texts.
    Q_PROPERTY(QString deleteTitle READ deleteTitle NOTIFY changed)
    Q_PROPERTY(QString cancelTitle READ cancelTitle NOTIFY changed)
    // Cancel reasons {id, label}, and the one marked when the cancel sheet opens (null when none).
    Q_PROPERTY(QVariantList cancelReasons READ cancelReasons NOTIFY changed)
    Q_PROPERTY(QVariant firstReasonId READ firstReasonId NOTIFY changed)

public:
    explicit PosOrderBillSheetModel(QObject *parent = nullptr);
    PosOrderBillSheetModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);
    ~PosOrderBillSheetModel() override;

    QVariant orderId() const { return m_orderId; }
    void setOrderId(const QVariant &id);
    QVariant amount() const { return m_amount; }
    void setAmount(const QVariant &amount);
    QVariant fallbackOrderNumber() const { return m_fallbackOrderNumber; }
    void setFallbackOrderNumber(const QVariant &v);
    QVariant fallbackTable() const { return m_fallbackTable; }
    void setFallbackTable(const QVariant &v);
    QVariant fallbackCustomer() const { return m_fallbackCustomer; }
    void setFallbackCustomer(const QVariant &v);

    bool hasOrderId() const { return resolvedOrderId().has_value(); }
    bool isLoading() const { return m_loading; }
    bool showsOnlySpinner() const { return m_loading && !m_orderData; }
    bool detailsFailed() const { return m_detailsFailed; }
    QString detailsFailedText() const;
    bool editable() const { return !m_detailsFailed; }
    bool isUpdatingStatus() const { return m_updatingStatus; }
    bool isSendingWhatsApp() const { return m_sendingWhatsApp; }
    bool isDeleting() const { return m_deleting; }
    QString currentStatus() const { return m_currentStatus; }
    const std::optional<quenmora::wire::Json> &orderData() const { return m_orderData; }
    std::optional<QString> selectedWaiterId() const { return m_selectedWaiterId; }

    std::optional<qint64> resolvedOrderId() const;
    QString orderNumber() const;
    QString title() const;
    QString kotBadge() const;
    QString typeText() const;
    QString typeIcon() const;
    QString dateTimeText() const;
    QString tableText() const;
    QString customerLinkText() const;
    QVariantList waiterEntries() const;
    int waiterIndex() const;
    QString statusChip() const;
    QVariantList steps() const;
    QVariantList bars() const;
    bool showsAdvance() const;
    QString advanceText() const;
    bool advanceToKitchen() const;
    QVariantList lines() const;
    QVariantList summaryRows() const;
    bool showsAddPayment() const;
    bool showsCancel() const;
    bool showsDelete() const;
    QString billChip() const;
    // Whether a line of the order can still be removed: not once it is paid or cancelled.
    bool linesRemovable() const;
    QString deleteTitle() const;
    QString cancelTitle() const;
    QVariantList cancelReasons() const;
    QVariant firstReasonId() const;

    // The sheet opens: fresh state, the details and (when none are loaded) the waiters fetched.
    Q_INVOKABLE void start();
    // "Retry" of the details' failure.
    Q_INVOKABLE void retryDetails();
    // The sheet has closed: answers still on their way change nothing.
    Q_INVOKABLE void finish();
    Q_INVOKABLE void showTable();
    Q_INVOKABLE void showCustomer();
    Q_INVOKABLE void chooseWaiter(int index);
    Q_INVOKABLE void advanceStatus();
    // The close button: the notice while the order has not reached the kitchen, else closing.
    Q_INVOKABLE void requestClose();
    // The notice's "Move Order to KOT": advances step by step to the kitchen, then closes.
    Q_INVOKABLE void moveToKitchenAndClose();
    Q_INVOKABLE void deleteOrder();
    Q_INVOKABLE void cancelOrder(const QVariant &reasonId, const QString &comment);
    Q_INVOKABLE void sendWhatsApp();
    Q_INVOKABLE void printReceipt();
    Q_INVOKABLE void openPayment();
    // The payment dialog opened by openPayment() has closed.
    Q_INVOKABLE void paymentClosed();
    // The question of a line's delete icon; empty when the line has no server id (the icon does nothing).
    Q_INVOKABLE QString lineDeleteQuestion(int row) const;
    // The server id of the line at row (its dialog keeps it), null when it has none.
    Q_INVOKABLE QVariant lineIdAt(int row) const;
    // Removes the line with that server id, when it is still in the order.
    Q_INVOKABLE void deleteLine(const QVariant &lineId);

    QCoro::Task<> fetchDetails();
    QCoro::Task<> runAdvanceStatus();
    QCoro::Task<> runMoveToKitchenAndClose();
    QCoro::Task<> runDeleteOrder();
    QCoro::Task<> runCancelOrder(std::optional<qint64> reasonId, QString comment);
    QCoro::Task<> runSendWhatsApp();
    QCoro::Task<> runDeleteLine(qint64 lineId);
    QCoro::Task<> runChooseWaiter(int index);

Q_SIGNALS:
    void changed();
    // The opener's change callback: it reloads its list.
    void orderChanged();
    void closeRequested();
    // The notice "Move Order to KOT?".
    void kotNoticeRequested();
    // The receipt preview of the order: a RestaurantOrder and its RestaurantCartItem lines.
    void receiptRequested(const QVariant &order, const QVariantList &lines);
    // The payment dialog for the order: its id, total, number, what was already paid of it and
    // the order itself (a RestaurantOrder read from the details, or null before they came).
    void paymentRequested(const QVariant &existingOrderId, const QVariant &customAmount,
                          const QVariant &customOrderNumber, const QVariant &paidAmount, const QVariant &order);

private:
    quenmora::billsheet::Fallbacks fallbacks() const;
    const quenmora::wire::Json *order() const { return m_orderData ? &*m_orderData : nullptr; }
    void syncFromOrderData();
    bool open(quint64 session) const { return session == m_opening; }
    RestaurantKOT localTicket() const;

    CatalogueDomain &m_catalogue;
    OrdersDomain &m_orders;
    KitchenDomain &m_kitchen;
    QVariant m_orderId;
    QVariant m_amount;
    QVariant m_fallbackOrderNumber;
    QVariant m_fallbackTable;
    QVariant m_fallbackCustomer;

    std::optional<quenmora::wire::Json> m_orderData;
    bool m_loading = false;
    bool m_detailsFailed = false;
    bool m_updatingStatus = false;
    bool m_sendingWhatsApp = false;
    bool m_deleting = false;
    QString m_currentStatus = QStringLiteral("placed");
    std::optional<QString> m_selectedWaiterId;
    QList<quenmora::wire::Json> m_cancelReasons;
    quint64 m_opening = 0;
};
