#pragma once
// The due payments screen: filter chips with their counts, the search, the shown records in
// urgency order (positions in the controller's list), their texts, the footer totals and what
// opening a record's order takes. Urgency follows the clock: every rebuild reads it afresh.
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/widgets/RestaurantSearchListModel.h"

#include <QtCore/QDateTime>
#include <QtQml/qqmlregistration.h>

class ListLoadNotice;
class MoneyDomain;

class RestaurantDuePaymentsModel : public RestaurantSearchListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasKey READ hasKey NOTIFY searchChanged)
    // "all", "overdue" or "upcoming".
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(int allCount READ allCount NOTIFY listChanged)
    Q_PROPERTY(int overdueCount READ overdueCount NOTIFY listChanged)
    Q_PROPERTY(int upcomingCount READ upcomingCount NOTIFY listChanged)
    Q_PROPERTY(bool loadingOnly READ loadingOnly NOTIFY listChanged)
    Q_PROPERTY(ListLoadNotice *loadNotice READ loadNotice CONSTANT)
    Q_MOC_INCLUDE("restaurant/views/common/ListLoadNotice.h")
    Q_PROPERTY(QString footerShownText READ footerShownText NOTIFY listChanged)
    Q_PROPERTY(QString pendingText READ pendingText NOTIFY listChanged)
    Q_PROPERTY(QString emptySubtitle READ emptySubtitle NOTIFY filterChanged)

public:
    enum Role {
        PositionRole = Qt::UserRole + 1,
        CustomerNameRole,
        PhoneRole,
        OrderNumberRole,
        DateTextRole,
        OrderTotalTextRole,  // "Total: ₹…" of a table row
        CardTotalTextRole,   // "₹…" of a card
        BalanceTextRole,     // "₹… Due" of a table row
        CardBalanceTextRole, // "₹…" of a card
        UrgencyLabelRole,
        UrgencyColorRole,
        BalanceColorRole,
        IsPaidRole,
        IsOverdueRole,
        StatusIconRole,
    };

    explicit RestaurantDuePaymentsModel(QObject *parent = nullptr);
    RestaurantDuePaymentsModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool hasKey() const { return !searchKey().isEmpty(); }
    QString filter() const { return m_filter; }
    void setFilter(const QString &key);
    int allCount() const { return m_allCount; }
    int overdueCount() const { return m_overdueCount; }
    int upcomingCount() const { return m_upcomingCount; }
    bool loadingOnly() const;
    ListLoadNotice *loadNotice() const { return m_loadNotice; }
    QString footerShownText() const;
    // A chip's count: "–" while the list never loaded.
    Q_INVOKABLE QString countBadge(int count) const;
    QString pendingText() const;
    QString emptySubtitle() const;

    // The table from 850 logical pixels of width, the cards below.
    Q_INVOKABLE static bool useTable(qreal width) { return width >= 850; }
    // First show: reloads the records (a load already running stands).
    Q_INVOKABLE void open();
    // The bill panel's change and the retry after a failed load.
    Q_INVOKABLE void reload();
    // Works out urgency again against the clock.
    Q_INVOKABLE void rebuild();
    // What the order's bill panel opens with: "orderId" (a number or null), "amount",
    // "orderNumber", "customer".
    Q_INVOKABLE QVariantMap orderArgs(int row) const;

Q_SIGNALS:
    void filterChanged();

protected:
    int sourceSize() const override;
    QStringList searchTexts(int sourceRow) const override;
    // Reads the clock and counts the chips.
    void prepare() override;
    bool passes(int sourceRow) const override;
    void arrange(QList<int> &rows) const override;

private:
    MoneyDomain &m_money;
    ListLoadNotice *m_loadNotice;
    QString m_filter = QStringLiteral("all");
    QDateTime m_now;
    int m_allCount = 0;
    int m_overdueCount = 0;
    int m_upcomingCount = 0;
};
