#pragma once
// The dashboard's state over the controller: the statistic cards and the "Live Data" chip, the
// month's sales bars, the payment split, the top dishes and tables, and today's order cards (a
// list model of the first six orders) with their actions and the details sheet's values.
//
// "Receipt" and "Mark Paid" hand the order to the checkout dialogs through receiptRequested and
// paymentRequested; the screen opens the dialogs from them. Each action passes the permission
// check of its kind first ("Show Order", "Print KOT / Bill", "Settle Payment"), and a card
// offers its main action only to a user who may take it.
#include <QtCore/QAbstractListModel>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>

#include "restaurant/controllers/orders/OrderIdentity.h"

#include <optional>

#include "restaurant/views/common/ActionRights.h"
#include "restaurant/views/common/ViewDomains.h"

class ListLoadNotice;
class SessionDomain;
class OrdersDomain;
class AdminDomain;
struct RestaurantOrder;

class RestaurantDashboardModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // Statistics and the chip.
    Q_PROPERTY(QVariantList statCards READ statCards NOTIFY figuresChanged)
    Q_PROPERTY(bool syncing READ syncing NOTIFY loadingChanged)
    // "Live Data", "Syncing..." while a load runs, "Offline" after one failed.
    Q_PROPERTY(QString chipText READ chipText NOTIFY loadingChanged)
    // How the figures' loads went: the failure in a banner, and when the figures were loaded.
    Q_PROPERTY(ListLoadNotice *loadNotice READ loadNotice CONSTANT)
    Q_MOC_INCLUDE("restaurant/views/common/ListLoadNotice.h")
    // Sales this month.
    Q_PROPERTY(QString monthTotal READ monthTotal NOTIFY figuresChanged)
    Q_PROPERTY(QString monthChange READ monthChange NOTIFY figuresChanged)
    Q_PROPERTY(bool monthChangeUp READ monthChangeUp NOTIFY figuresChanged)
    // {label, amount, tooltip, height, isToday}; none while the sales are withheld.
    Q_PROPERTY(QVariantList bars READ bars NOTIFY figuresChanged)
    // The server withholds the takings from the user's role: the sales, and the payment split
    // with the top lists, show as hidden (withheldNote), never as zero.
    Q_PROPERTY(bool salesWithheld READ salesWithheld NOTIFY figuresChanged)
    Q_PROPERTY(bool breakdownsWithheld READ breakdownsWithheld NOTIFY figuresChanged)
    Q_PROPERTY(QString withheldNote READ withheldNote CONSTANT)
    // What an empty payment split and top list say.
    Q_PROPERTY(QString paymentEmptyText READ paymentEmptyText NOTIFY figuresChanged)
    Q_PROPERTY(QString dishesEmptyText READ dishesEmptyText NOTIFY figuresChanged)
    Q_PROPERTY(QString tablesEmptyText READ tablesEmptyText NOTIFY figuresChanged)
    // Payment split: {title, subtitle, amount, share, icon, accent}.
    Q_PROPERTY(QString paymentHeadline READ paymentHeadline NOTIFY figuresChanged)
    Q_PROPERTY(QString methodsPill READ methodsPill NOTIFY figuresChanged)
    Q_PROPERTY(QVariantList paymentRows READ paymentRows NOTIFY figuresChanged)
    // Top lists: {rank, name, photo, amount} and {rank, code, amount}.
    Q_PROPERTY(QVariantList topDishes READ topDishes NOTIFY figuresChanged)
    Q_PROPERTY(QString dishesChip READ dishesChip NOTIFY figuresChanged)
    Q_PROPERTY(QVariantList topTables READ topTables NOTIFY figuresChanged)
    Q_PROPERTY(QString tablesChip READ tablesChip NOTIFY figuresChanged)
    // Today's orders.
    Q_PROPERTY(int count READ rowCount NOTIFY rowsChanged)
    Q_PROPERTY(int revision READ revision NOTIFY rowsChanged)
    Q_PROPERTY(QString totalChip READ totalChip NOTIFY rowsChanged)
    // "loading", "cards" or "empty".
    Q_PROPERTY(QString ordersState READ ordersState NOTIFY ordersStateChanged)

public:
    enum Role {
        OrderIdRole = Qt::UserRole + 1,
        OrderNumberRole,
        OrderTypeRole,
        GuestRole,
        AvatarRole,
        StatusTextRole,
        StatusIconRole,
        StatusToneRole,
        TypeLabelRole,
        TimeLabelRole,
        SummaryRole,
        AmountRole,
        SettledRole,
        PaymentBadgeRole,
        LinesRole,
        MainActionRole,
    };

    explicit RestaurantDashboardModel(QObject *parent = nullptr);
    // Tests hand in their own controller.
    RestaurantDashboardModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    // Every role of a row by its name; an empty map out of range.
    Q_INVOKABLE QVariantMap rowData(int row) const;
    int revision() const { return m_revision; }

    QVariantList statCards() const;
    bool syncing() const;
    QString chipText() const;
    ListLoadNotice *loadNotice() const { return m_loadNotice; }
    QString monthTotal() const;
    QString monthChange() const;
    bool monthChangeUp() const;
    QVariantList bars() const;
    bool salesWithheld() const;
    bool breakdownsWithheld() const;
    QString withheldNote() const;
    QString paymentEmptyText() const;
    QString dishesEmptyText() const;
    QString tablesEmptyText() const;
    QString paymentHeadline() const;
    QString methodsPill() const;
    QVariantList paymentRows() const;
    QVariantList topDishes() const;
    QString dishesChip() const;
    QVariantList topTables() const;
    QString tablesChip() const;
    QString totalChip() const;
    QString ordersState() const;

    Q_INVOKABLE static int statColumns(double width);
    Q_INVOKABLE static bool sideBySide(double width);
    Q_INVOKABLE static int orderColumns(double width);
    Q_INVOKABLE static double stripColumnWidth(double shown, double spacing);

    // "Live Data": a reload with the busy flag; nothing while one runs. When it fails, the error
    // banner says so too.
    Q_INVOKABLE void refresh();
    QCoro::Task<> refreshTask();
    // "View All Orders": the orders tab.
    Q_INVOKABLE void viewAllOrders();
    // The details sheet's values of a card's order, with the order itself under "order".
    Q_INVOKABLE QVariantMap details(int row) const;
    // "Receipt" of a settled card.
    Q_INVOKABLE void receipt(int row);
    // The receipt preview of an order record (the details sheet's "Print Receipt").
    Q_INVOKABLE void receiptOf(const QVariant &order);
    // "Mark Paid" of an open card (a cancelled order takes no payment). The payment dialog gets
    // the order's server id: its id when it reads as one, else the id of the order with its
    // number on the server; an order the server does not know is refused with a message and
    // nothing opens. Once the order shows settled, the dashboard's figures reload.
    Q_INVOKABLE void markPaid(int row);
    QCoro::Task<> markPaidTask(int row);

Q_SIGNALS:
    void figuresChanged();
    void loadingChanged();
    void rowsChanged();
    void ordersStateChanged();
    // The order record, for the receipt preview.
    void receiptRequested(const QVariant &order);
    // {existingOrderId, customAmount, customOrderNumber} for the payment dialog.
    void paymentRequested(const QVariantMap &request);

private:
    void rebuild();
    const RestaurantOrder *orderAt(int row) const;

    SessionDomain &m_session;
    OrdersDomain &m_orders;
    AdminDomain &m_admin;
    quenmora::views::ActionRights m_rights;
    // The order handed to the payment dialog, until the orders show it settled.
    std::optional<quenmora::controller::OrderKeys> m_paying;
    ListLoadNotice *m_loadNotice;
    bool m_figuresUnknown = false;  // no figures were ever loaded, and a load failed
    int m_rows = 0;
    int m_revision = 0;
};
