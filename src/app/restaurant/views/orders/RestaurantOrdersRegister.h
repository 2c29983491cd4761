#pragma once
// The orders and bills register's state: the status filter and search, the orders that pass
// them newest first (a list model of positions in the controller's order list), the result
// pill, the texts of each card, and the "Receipt" and "Mark Paid" actions.
//
// "Receipt" and "Mark Paid" hand the order to the checkout dialogs through receiptRequested and
// paymentRequested; the screen opens the dialogs from them. Each is offered, and runs, only for
// a user with its permission ("Print KOT / Bill", "Settle Payment").
#include "restaurant/views/orders/OrdersRegisterRules.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>

#include "restaurant/views/common/ActionRights.h"
#include "restaurant/views/common/ViewDomains.h"

class OrdersDomain;

class ListLoadNotice;
class RestaurantOrdersRegister : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // How the list's loads went: a failure with "Retry" in place of an empty list.
    Q_PROPERTY(ListLoadNotice *loadNotice READ loadNotice CONSTANT)
    Q_MOC_INCLUDE("restaurant/views/common/ListLoadNotice.h")
    Q_PROPERTY(QString statusFilter READ statusFilter WRITE setStatusFilter NOTIFY filterChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY filterChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY rowsChanged)
    // Counts the rebuilds: the card rows bind to it to re-read their cards.
    Q_PROPERTY(int revision READ revision NOTIFY rowsChanged)
    Q_PROPERTY(bool showResultPill READ showResultPill NOTIFY filterChanged)
    Q_PROPERTY(QString resultPill READ resultPill NOTIFY rowsChanged)
    Q_PROPERTY(QVariantList filterEntries READ filterEntriesVariant CONSTANT)
    Q_PROPERTY(bool canPrint READ canPrint NOTIFY permissionsChanged)
    Q_PROPERTY(bool canSettle READ canSettle NOTIFY permissionsChanged)

public:
    ListLoadNotice *loadNotice() const { return m_loadNotice; }
    enum Role {
        OrderIdRole = Qt::UserRole + 1,
        OrderNumberRole,
        OrderTypeRole,
        CustomerRole,
        PhoneRole,
        StatusLabelRole,
        StatusIconRole,
        StatusTextColorRole,
        StatusGroundRole,
        TypeTextRole,
        DateTimeRole,
        KotTagRole,
        CountTextRole,
        TotalTextRole,
        SettledRole,
        PaymentChipRole,
        LinesRole,
    };

    explicit RestaurantOrdersRegister(QObject *parent = nullptr);
    // Tests hand in their own controller.
    RestaurantOrdersRegister(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int revision() const { return m_revision; }
    // Every role of a row by its name; an empty map out of range.
    Q_INVOKABLE QVariantMap rowData(int row) const;

    QString statusFilter() const { return m_filter.status; }
    // An empty value means "all".
    void setStatusFilter(const QString &value);
    QString searchQuery() const { return m_filter.search; }
    // Kept as typed.
    void setSearchQuery(const QString &text);
    bool showResultPill() const { return !m_filter.search.isEmpty() || m_filter.status != QLatin1String("all"); }
    QString resultPill() const { return quenmora::register_view::resultPillText(int(m_rows.size())); }
    static QVariantList filterEntriesVariant();
    const QList<int> &rows() const { return m_rows; }

    Q_INVOKABLE static int gridColumns(double width) { return quenmora::register_view::gridColumns(width); }
    Q_INVOKABLE static bool headerInOneRow(double width) { return quenmora::register_view::headerInOneRow(width); }

    // After the first frame: today's orders.
    bool canPrint() const { return m_rights.allows(quenmora::permissions::printBill); }
    bool canSettle() const { return m_rights.allows(quenmora::permissions::settlePayment); }

    Q_INVOKABLE void load();
    Q_INVOKABLE void clearFilters();
    // "Receipt" and a tap on the card.
    Q_INVOKABLE void receipt(int row);
    // "Mark Paid": nothing for a settled order. The payment dialog gets the order's server id:
    // its id when a whole number, else the id of the order with its number on the server; an
    // order the server does not know is refused with a message, never billed as the cart.
    Q_INVOKABLE void markPaid(int row);
    QCoro::Task<> markPaidTask(int row);

Q_SIGNALS:
    void filterChanged();
    void rowsChanged();
    void permissionsChanged();
    // The order record, for the receipt preview.
    void receiptRequested(const QVariant &order);
    // {existingOrderId, customAmount, customOrderNumber} for the payment dialog.
    void paymentRequested(const QVariantMap &request);

private:
    // The list changed: its index is worked out again, then the cards chosen.
    void reindex();
    void rebuild();
    const RestaurantOrder *orderAt(int row) const;

    OrdersDomain &m_orders;
    quenmora::views::ActionRights m_rights;
    quenmora::register_view::RegisterFilter m_filter;
    quenmora::register_view::RegisterIndex m_index;
    QList<int> m_rows;
    int m_revision = 0;
    ListLoadNotice *m_loadNotice;
};
