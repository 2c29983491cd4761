#pragma once
// The view model of the cart sidebar with its bill and order buttons: the editing banner, the
// customer row, the order header (number label, type chip), guests, rider, the cart lines, the
// bill rows, the delivery-fee input and the four order buttons with their busy flags.
#include <QtCore/QAbstractListModel>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>

#include <optional>

#include "restaurant/models/RestaurantEnums.h"
#include "restaurant/views/common/ViewDomains.h"

class CatalogueDomain;
class CartDomain;
class OrdersDomain;
class PeopleDomain;
class PosTable;
struct RestaurantTable;

// The cart's lines as the sidebar's cards show them.
class PosCartLinesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        MarkColorRole,
        LineTotalTextRole,  // "₹<unit × quantity>" in whole rupees
        PortionTextRole,    // "Portion: <variation>" or ""
        EachTextRole,       // "₹<unit> each"
        NoteRole,
        HasNoteRole,
        QuantityRole,
        CanDecreaseRole,
    };
    explicit PosCartLinesModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return rowCount(); }

Q_SIGNALS:
    void countChanged();

private:
    CartDomain &m_cart;
    int m_count = 0;
};

struct RestaurantOrderSubmission;

class PosCartModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isEditing READ isEditing NOTIFY changed)
    Q_PROPERTY(QString editingTitle READ editingTitle NOTIFY changed)
    Q_PROPERTY(QString editingKotText READ editingKotText NOTIFY changed)
    Q_PROPERTY(bool hasCustomer READ hasCustomer NOTIFY changed)
    Q_PROPERTY(QString customerLetter READ customerLetter NOTIFY changed)
    Q_PROPERTY(QString customerName READ customerName NOTIFY changed)
    Q_PROPERTY(QString customerPhone READ customerPhone NOTIFY changed)
    Q_PROPERTY(QString orderNumberText READ orderNumberText NOTIFY changed)
    Q_PROPERTY(QString orderNumberTooltip READ orderNumberTooltip NOTIFY changed)
    Q_PROPERTY(QString orderTypeChip READ orderTypeChip NOTIFY changed)
    Q_PROPERTY(bool isDineIn READ isDineIn NOTIFY changed)
    Q_PROPERTY(bool isDelivery READ isDelivery NOTIFY changed)
    Q_PROPERTY(int paxCount READ paxCount NOTIFY changed)
    // Rider drop-down entries {value, label}; the first stands for no rider.
    Q_PROPERTY(QVariantList riderEntries READ riderEntries NOTIFY changed)
    Q_PROPERTY(int riderIndex READ riderIndex NOTIFY changed)
    Q_PROPERTY(PosCartLinesModel *lines READ lines CONSTANT)
    // Bill.
    Q_PROPERTY(QString itemsText READ itemsText NOTIFY changed)
    Q_PROPERTY(QString subtotalText READ subtotalText NOTIFY changed)
    // Rows {label, value}: one per tax, or "Tax (GST)" / "₹0.00 (Tax Free)".
    Q_PROPERTY(QVariantList taxRows READ taxRows NOTIFY changed)
    // What the total says of the taxes while their rows are folded: "incl. Tax ₹<tax>" or "Tax Free".
    Q_PROPERTY(QString taxSummaryText READ taxSummaryText NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(bool isFreeDelivery READ isFreeDelivery NOTIFY changed)
    // The fee input's text when the panel is created.
    Q_PROPERTY(QString initialFeeText READ initialFeeText CONSTANT)
    // Buttons.
    Q_PROPERTY(bool isSendingKot READ isSendingKot NOTIFY busyChanged)
    Q_PROPERTY(bool isSendingKotPrint READ isSendingKotPrint NOTIFY busyChanged)
    Q_PROPERTY(bool canSendKot READ canSendKot NOTIFY busyChanged)
    Q_PROPERTY(QString ongoingButtonText READ ongoingButtonText NOTIFY changed)

public:
    explicit PosCartModel(QObject *parent = nullptr);
    PosCartModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    // ---- Rules -------------------------------------------------------------------------------
    // The number a candidate shows: leading runs of the word order, "#" and blanks removed;
    // "1" when nothing is left.
    static QString orderNumberOf(const QString &candidate);
    // "New Order", or the order named by its number ("Order #57") from the table's open order,
    // the next number or the count of today's orders.
    static QString orderNumberText(bool hasLines, OrderType type, const RestaurantTable *table,
                                   const QList<PosTable> &posTables, const QString &posOrderNumber, qsizetype ordersCount);
    // The display number of that order ("#57"); empty for a new order.
    static QString orderNumberShown(bool hasLines, OrderType type, const RestaurantTable *table,
                                   const QList<PosTable> &posTables, const QString &posOrderNumber, qsizetype ordersCount);
    // Whether the table has an open order (a number above 0 or a non-empty id).
    static bool hasOpenOrder(const RestaurantTable &table);
    // The typed fee, read as every typed amount is (money::typedAmount), else 0.
    static double feeOf(const QString &text);
    // "<name> (<percent, one decimal>%)".
    static QString taxLabel(const QString &name, double percent);
    // The fee input's text for a fee: whole rupees above 0, else "0".
    static QString feeTextOf(double fee);
    // What the fee input shows once the charged fee changed: the typed text while it reads as
    // that fee, else the fee's own text (a platform chosen elsewhere sets the fee charged).
    Q_INVOKABLE QString shownFeeText(const QString &typed) const;

    bool isEditing() const;
    QString editingTitle() const;
    QString editingKotText() const;
    bool hasCustomer() const;
    QString customerLetter() const;
    QString customerName() const;
    QString customerPhone() const;
    QString orderNumberText() const;
    QString orderNumberTooltip() const;
    // The display number the header shows; empty for a new order.
    QString orderNumberShown() const;
    QString orderTypeChip() const;
    bool isDineIn() const;
    bool isDelivery() const;
    int paxCount() const;
    QVariantList riderEntries() const;
    int riderIndex() const;
    PosCartLinesModel *lines() const { return m_lines; }
    QString itemsText() const;
    QString subtotalText() const;
    QVariantList taxRows() const;
    QString taxSummaryText() const;
    QString totalText() const;
    bool isFreeDelivery() const;
    QString initialFeeText() const { return m_initialFee; }
    // The POS's submission waits for the server (OrdersDomain::submissionRunning): both order
    // buttons take no tap, the one tapped shows it.
    bool isSendingKot() const { return !canSendKot() && !m_lastSentPrint; }
    bool isSendingKotPrint() const { return !canSendKot() && m_lastSentPrint; }
    bool canSendKot() const;
    QString ongoingButtonText() const;

    // ---- Actions -----------------------------------------------------------------------------
    Q_INVOKABLE void cancelEditing();
    Q_INVOKABLE void clearCustomer();
    Q_INVOKABLE void openOrderTypeChooser();
    Q_INVOKABLE void decreasePax();
    Q_INVOKABLE void increasePax();
    Q_INVOKABLE void chooseRider(int index);
    Q_INVOKABLE void decreaseLine(int index);
    Q_INVOKABLE void increaseLine(int index);
    Q_INVOKABLE void removeLine(int index);
    Q_INVOKABLE void setFeeText(const QString &text);
    Q_INVOKABLE void sendKot();
    Q_INVOKABLE void sendKotPrint();
    Q_INVOKABLE void bill();
    // The cashier has checked that the cart whose last sending had no answer is not on the
    // server: it is sent again, as "KOT & Print" when print.
    Q_INVOKABLE void sendAgain(bool print);
    // The cashier chose the server's order placed from the cart whose answer was lost.
    Q_INVOKABLE void takeCandidate(const QString &orderId);
    // The ongoing-orders side sheet opens on ongoingOrdersRequested.
    Q_INVOKABLE void openOngoingOrders() { Q_EMIT ongoingOrdersRequested(); }
    QCoro::Task<> runKot();
    QCoro::Task<> runKotPrint();
    // Asks the cashier what a submission left open: which order the lost one is, or whether to
    // send again.
    void askAboutLostOrder(const RestaurantOrderSubmission &outcome, bool print);
    QCoro::Task<> runBill();

    static inline const QString emptyCartForOrder = QStringLiteral("Cart is empty. Add items to place order.");
    static inline const QString emptyCartForBill = QStringLiteral("Cart is empty. Add items to generate bill.");

Q_SIGNALS:
    void changed();
    void busyChanged();
    // The fee charged changed (typed here or set elsewhere).
    void feeChanged();
    // The checkout screens: the receipt preview of a placed order (a RestaurantOrder) with the
    // lines sent, and the payment dialog for the cart (no id, no amount) or a server order.
    void receiptPreviewRequested(const QVariant &order, const QVariantList &lines);
    void paymentRequested(const QVariant &existingOrderId, const QVariant &customAmount, const QVariant &order);
    void ongoingOrdersRequested();
    // The running orders of the table of that code, to settle each (the table holds several).
    void tableOrdersRequested(const QString &tableCode);
    // The cart's last sending had no answer and no order made from it is among the server's
    // open orders: the question to confirm before it is sent again (sendAgain(withPrint)).
    void sendAgainAsked(const QString &question, bool withPrint);
    // More than one of the server's new orders could be the one placed from the cart whose
    // answer was lost: maps of "id" and "text"; the cashier chooses (takeCandidate) or sends the
    // cart as a new order (sendAgain(withPrint)).
    void candidatesOffered(const QString &question, const QVariantList &candidates, bool withPrint);

private:
    // The server id of the selected table's open order: its id when numeric, else the id of the
    // listed ongoing order with its number (the ongoing list reloaded once when none is listed).
    QCoro::Task<std::optional<qint64>> tableOrderId(RestaurantTable table);

    CatalogueDomain &m_catalogue;
    CartDomain &m_cart;
    OrdersDomain &m_orders;
    PeopleDomain &m_people;
    PosCartLinesModel *m_lines;
    QString m_initialFee;
    bool m_lastSentPrint = false;  // the last submission was "KOT & Print"
};
