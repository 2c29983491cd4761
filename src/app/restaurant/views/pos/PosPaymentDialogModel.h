#pragma once
// The "Payment Checkout" dialog: the bill total, the summary strip, the Cash / UPI / Due tabs
// with the cash tendered and its change, the UPI QR (the server's for a known order, else a
// local upi://pay link), the confirmation through the controller's settlement operations and
// the success view with its receipt.
#include "restaurant/models/RestaurantCartItem.h"
#include "restaurant/models/RestaurantEnums.h"
#include "restaurant/models/RestaurantOrder.h"

#include "restaurant/controllers/common/WriteGate.h"

#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>

#include <optional>

#include "restaurant/views/common/ViewDomains.h"

class SessionDomain;
class CartDomain;
class OrdersDomain;

namespace quenmora::checkout {

// The typed amount, read as every typed amount is (money::typedAmount); none when empty or unreadable.
std::optional<double> typedAmount(const QString &text);
// A server order id: a whole number of 1 or more (a number or its decimal text).
std::optional<qint64> serverOrderIdOf(const QVariant &value);
// A UPI payee address: letters, digits, ".", "_" or "-", then "@" and a handle of letters and digits.
bool isValidUpiId(const QString &upiId);
// "upi://pay?pa=<id>&pn=<name, percent-encoded>&am=<amount, two decimals>"; none without a valid id.
std::optional<QString> upiLink(const QString &upiId, const QString &payeeName, double amount);

// The summary strip's figures.
// The summary strip's figures: those of the bill being settled (BillFigures.h).
struct Summary {
    int items = 0;
    double subtotal = 0;
    double tax = 0;
    double discount = 0;
    double deliveryFee = 0;
};

}  // namespace quenmora::checkout

struct RestaurantOrderSubmission;

class PosPaymentDialogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Inputs, set before start(): a whole number or null; a number or null; a text or null.
    Q_PROPERTY(QVariant existingOrderId READ existingOrderId WRITE setExistingOrderId NOTIFY changed)
    Q_PROPERTY(QVariant customAmount READ customAmount WRITE setCustomAmount NOTIFY changed)
    Q_PROPERTY(QVariant customOrderNumber READ customOrderNumber WRITE setCustomOrderNumber NOTIFY changed)
    // What the server has already received of customAmount (a number or null); when null, what
    // the listed order shows.
    Q_PROPERTY(QVariant paidAmount READ paidAmount WRITE setPaidAmount NOTIFY changed)
    // The order being settled (a RestaurantOrder, or null): its customer, lines, figures and
    // what was paid of it describe the bill; its id is settled when existingOrderId is null.
    Q_PROPERTY(QVariant order READ order WRITE setOrder NOTIFY changed)

    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // {label, value, green}
    Q_PROPERTY(QVariantList summaryItems READ summaryItems NOTIFY changed)
    Q_PROPERTY(QString selectedMethod READ selectedMethod NOTIFY changed)
    Q_PROPERTY(QString amountText READ amountText WRITE setAmountText NOTIFY changed)
    // The balance due: the amount to settle less what was already received.
    Q_PROPERTY(double billTotal READ billTotal NOTIFY changed)
    Q_PROPERTY(QString exactChipText READ exactChipText NOTIFY changed)
    Q_PROPERTY(bool exactChipActive READ exactChipActive NOTIFY changed)
    // An order with nothing due shows no exact amount and offers no confirmation.
    Q_PROPERTY(bool exactChipShown READ exactChipShown NOTIFY changed)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY changed)
    // "", "short" or "change", with the line's label and value.
    Q_PROPERTY(QString statusKind READ statusKind NOTIFY changed)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY changed)
    Q_PROPERTY(QString statusValue READ statusValue NOTIFY changed)
    Q_PROPERTY(QString confirmText READ confirmText NOTIFY changed)
    Q_PROPERTY(bool isProcessing READ isProcessing NOTIFY changed)
    Q_PROPERTY(bool isPaymentDone READ isPaymentDone NOTIFY changed)
    // What went wrong with the last confirmation; empty when nothing did.
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // UPI tab.
    Q_PROPERTY(QString upiPayload READ upiPayload NOTIFY changed)
    Q_PROPERTY(QString upiPayeeText READ upiPayeeText NOTIFY changed)
    Q_PROPERTY(QString upiAmountText READ upiAmountText NOTIFY changed)
    // Due tab.
    Q_PROPERTY(QString dueCustomerName READ dueCustomerName NOTIFY changed)
    Q_PROPERTY(QString duePhone READ duePhone NOTIFY changed)
    Q_PROPERTY(QString dueDebitText READ dueDebitText NOTIFY changed)
    // Success view.
    Q_PROPERTY(QString successTitle READ successTitle NOTIFY changed)
    Q_PROPERTY(QString receivedLine READ receivedLine NOTIFY changed)
    Q_PROPERTY(QString recordedNote READ recordedNote NOTIFY changed)
    Q_PROPERTY(QString methodIcon READ methodIcon NOTIFY changed)

public:
    explicit PosPaymentDialogModel(QObject *parent = nullptr);
    PosPaymentDialogModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);
    ~PosPaymentDialogModel() override;

    QVariant existingOrderId() const { return m_existingOrderId; }
    void setExistingOrderId(const QVariant &id);
    QVariant customAmount() const { return m_customAmount; }
    void setCustomAmount(const QVariant &amount);
    QVariant customOrderNumber() const { return m_customOrderNumber; }
    void setCustomOrderNumber(const QVariant &number);
    QVariant paidAmount() const { return m_paidAmount; }
    void setPaidAmount(const QVariant &amount);
    QVariant order() const;
    void setOrder(const QVariant &order);

    QString subtitle() const;
    quenmora::checkout::Summary summary() const;
    QVariantList summaryItems() const;
    QString selectedMethod() const { return m_method; }
    QString amountText() const { return m_amountText; }
    void setAmountText(const QString &text);
    double billTotal() const;
    double enteredAmount() const;
    QString exactChipText() const;
    bool exactChipActive() const;
    bool exactChipShown() const;
    bool canConfirm() const;
    QString statusKind() const;
    QString statusLabel() const;
    QString statusValue() const;
    QString confirmText() const;
    bool isProcessing() const { return m_submission.busy() && !m_done; }
    bool isPaymentDone() const { return m_done; }
    QString errorText() const { return m_error; }
    QString upiPayload() const;
    QString upiPayeeText() const;
    QString upiAmountText() const;
    QString dueCustomerName() const;
    QString duePhone() const;
    QString dueDebitText() const;
    QString successTitle() const;
    QString receivedLine() const;
    QString recordedNote() const;
    QString methodIcon() const;
    const std::optional<RestaurantOrder> &completedOrder() const { return m_completedOrder; }
    const QList<RestaurantCartItem> &receiptItems() const { return m_receiptItems; }

    // The dialog opens: fresh state, the field holding the bill total.
    Q_INVOKABLE void start();
    // The dialog has closed: answers still on their way change nothing.
    Q_INVOKABLE void finish();
    Q_INVOKABLE void selectMethod(const QString &method);
    Q_INVOKABLE void clearAmount();
    Q_INVOKABLE void backspace();
    Q_INVOKABLE void useExactAmount();
    Q_INVOKABLE void confirm();
    // Asks for the receipt preview of the paid order (receiptRequested) and closes the dialog.
    Q_INVOKABLE void printReceipt();
    // The cashier's answer when more than one server order could be the one placed from the cart
    // (candidatesOffered): that order is settled here, or the cart goes as a new order.
    Q_INVOKABLE void takeCandidate(const QString &orderId);
    Q_INVOKABLE void sendAsNewOrder();

    QCoro::Task<> runConfirm();
    QCoro::Task<> fetchUpiQrIfNeeded();

Q_SIGNALS:
    void changed();
    // order: the paid RestaurantOrder; lines: its RestaurantCartItem lines.
    void receiptRequested(const QVariant &order, const QVariantList &lines);
    void closeRequested();
    // candidates: maps of "id" and "text" (quenmora::controller::candidateText).
    void candidatesOffered(const QString &question, const QVariantList &candidates);

private:
    // What a confirmation came to.
    struct Confirmed {
        bool ok = false;
        double received = 0;
        QString failure;
        std::optional<RestaurantOrder> paid;  // the order as the server holds it after the payment
        std::optional<RestaurantOrder> held;  // the order as the server holds it when it was not settled
        QList<RestaurantCartItem> lines;      // the receipt's lines, when a cart was placed
    };
    // Why a tap sends nothing, before anything is sent.
    std::optional<QString> confirmRefusal() const;
    // The named order has nothing due (and no payment of it from here awaits its read-back).
    bool nothingDue() const;
    double amountToRecord() const;
    QCoro::Task<Confirmed> settleOrder(qint64 id, double amount);
    QCoro::Task<Confirmed> placeAndPay(double amount);
    // The order placed from the cart is what the dialog settles from now on; the words for it.
    QString adoptPlacedOrder(const std::optional<RestaurantOrder> &placed, const RestaurantOrderSubmission &result);
    void finishConfirm(const Confirmed &r);
    // The order the caller names, when it names one (an id or a number).
    bool namesOrder() const;
    std::optional<qint64> namedOrderId() const;
    // The server order to settle: the named one, else none.
    std::optional<qint64> tableOrderId() const;
    // The order handed in, else the listed order the caller names by its id (today's orders,
    // then the ongoing ones).
    const RestaurantOrder *matchedOrder() const;
    // How messages name the order being settled ("Order ORD-36"; "this order" when unknown),
    // and the number they show.
    QString orderReference() const;
    QString shownNumber() const;
    // Whether the bill has a customer whose account can carry a balance (as far as the dialog
    // knows: an order it knows only by its id is left to the server).
    bool hasCustomer() const;
    // What was already received of the order being settled.
    double alreadyPaid() const;
    std::optional<RestaurantOrder> findOrder(qint64 id) const;
    QCoro::Task<std::optional<RestaurantOrder>> paidOrder(qint64 id);
    QString unknownOrderText() const;
    void setError(const QString &text);

    SessionDomain &m_session;
    CartDomain &m_cart;
    OrdersDomain &m_orders;
    QVariant m_existingOrderId;
    QVariant m_customAmount;
    QVariant m_customOrderNumber;
    QVariant m_paidAmount;
    std::optional<RestaurantOrder> m_order;
    QString m_method = QStringLiteral("Cash");
    QString m_amountText;
    quenmora::controller::FormSubmission m_submission;
    bool m_done = false;
    QString m_error;
    std::optional<RestaurantOrder> m_completedOrder;
    QList<RestaurantCartItem> m_receiptItems;
    double m_received = 0;
    // The server's QR text and payee for an order; the local link is built from the bill total
    // each time it is read.
    std::optional<QString> m_serverUpiPayload;
    std::optional<QString> m_serverUpiPayee;
    bool m_upiAsked = false;
    bool m_upiFetching = false;
    // The cart's last sending had no answer and no order made from it was found: the next
    // confirmation sends it again.
    bool m_resendConfirmed = false;
    // Changes whenever the dialog opens or closes: answers of an earlier opening are dropped.
    quint64 m_opening = 0;
};
