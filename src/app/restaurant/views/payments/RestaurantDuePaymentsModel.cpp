/*
 * Presents the due payments held by the money domain as a searchable, filtered list in urgency
 * order. Rows are positions into the domain's list, so the record texts are read from there on
 * demand and no record is copied here. A rebuild stores one moment in m_now and counts the chips;
 * the filter, the order and the row texts then all use that moment. Changes in the domain's list
 * reindex this model, while changes in its loading state refresh the notice, the counts and the
 * footer texts.
 */
#include "restaurant/views/payments/RestaurantDuePaymentsModel.h"

#include "restaurant/core/DateText.h"
#include "restaurant/controllers/money/MoneyDomain.h"
#include "restaurant/core/Clock.h"
#include "restaurant/core/MoneyText.h"
#include "restaurant/models/RestaurantPayment.h"
#include "restaurant/views/common/ListLoadNotice.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/payments/PaymentRules.h"
#include "ThemeColours.h"

namespace theme = quenmora::theme;

using namespace quenmora::payments;

RestaurantDuePaymentsModel::RestaurantDuePaymentsModel(QObject *parent)
    : RestaurantDuePaymentsModel(quenmora::views::appDomains(), parent)
{
}

RestaurantDuePaymentsModel::RestaurantDuePaymentsModel(const quenmora::views::Domains &domains, QObject *parent)
    : RestaurantSearchListModel(parent), m_money(domains.money),
      m_loadNotice(new ListLoadNotice(QStringLiteral("the due payments"), this))
{
    // The notice is told both how the load went and whether any records are held, so it has to be
    // refreshed when either changes; this is why the lambda is connected to the list's signal and
    // to the load's.
    const auto showLoads = [this] { m_loadNotice->show(m_money.duePaymentsLoad(), !m_money.duePayments().isEmpty()); };
    // Slots run in the order they were connected, so the rows are reindexed before the notice is
    // refreshed for the same change.
    connect(m_money.duePaymentsModel(), &RestaurantListModel::changed, this, &RestaurantDuePaymentsModel::reindex);
    connect(m_money.duePaymentsModel(), &RestaurantListModel::changed, this, showLoads);
    connect(&m_money, &MoneyDomain::isDuePaymentsLoadingChanged, this,
        &RestaurantDuePaymentsModel::listChanged);
    connect(&m_money, &MoneyDomain::duePaymentsLoadChanged, this, showLoads);
    // The counts of the header and footer follow whether the list ever loaded.
    connect(m_loadNotice, &ListLoadNotice::changed, this, &RestaurantDuePaymentsModel::listChanged);
    // Signals report later changes only. These two calls pick up the load state and the records
    // that the domain already holds when the model is created.
    showLoads();
    reindex();
}

// A new filter or a later clock leaves the records themselves alone, so this refilters, whereas a
// changed list goes through reindex.
void RestaurantDuePaymentsModel::rebuild() { refilter(); }

int RestaurantDuePaymentsModel::sourceSize() const { return int(m_money.duePayments().size()); }

QStringList RestaurantDuePaymentsModel::searchTexts(int sourceRow) const
{
    return dueSearchTexts(m_money.duePayments().at(sourceRow));
}

void RestaurantDuePaymentsModel::prepare()
{
    // This moment is kept for passes, arrange and data. Reading the clock separately in each could
    // put a record under one chip and label it for another when a due date passes in between.
    m_now = quenmora::Clock::now();
    const QList<RestaurantDuePaymentRecord> &list = m_money.duePayments().items();
    int overdue = 0;
    int upcoming = 0;
    // The counts cover the whole list, whatever the search or the chosen chip. Paid records that
    // are not overdue add to neither count, so the two need not add up to m_allCount.
    for (const RestaurantDuePaymentRecord &r : list) {
        if (r.isOverdue(m_now))
            ++overdue;
        else if (!r.isPaid)
            ++upcoming;
    }
    m_allCount = int(list.size());
    m_overdueCount = overdue;
    m_upcomingCount = upcoming;
}

bool RestaurantDuePaymentsModel::passes(int sourceRow) const
{
    return duePasses(m_money.duePayments().at(sourceRow), dueFilterFromKey(m_filter), m_now);
}

// Reorders the shown positions in place; the domain's list keeps its own order.
void RestaurantDuePaymentsModel::arrange(QList<int> &rows) const
{
    arrangeDues(m_money.duePayments().items(), rows, m_now);
}

QHash<int, QByteArray> RestaurantDuePaymentsModel::roleNames() const
{
    return {{PositionRole, "position"},
            {CustomerNameRole, "customerName"},
            {PhoneRole, "phone"},
            {OrderNumberRole, "orderNumber"},
            {DateTextRole, "dateText"},
            {OrderTotalTextRole, "orderTotalText"},
            {CardTotalTextRole, "cardTotalText"},
            {BalanceTextRole, "balanceText"},
            {CardBalanceTextRole, "cardBalanceText"},
            {UrgencyLabelRole, "urgencyLabel"},
            {UrgencyColorRole, "urgencyColor"},
            {BalanceColorRole, "balanceColor"},
            {IsPaidRole, "isPaid"},
            {IsOverdueRole, "isOverdue"},
            {StatusIconRole, "statusIcon"}};
}

QVariant RestaurantDuePaymentsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    // The view's row is an index into the shown rows, not into the domain's list, so it has to go
    // through sourceRow first.
    const RestaurantDuePaymentRecord &r = m_money.duePayments().at(sourceRow(index.row()));
    switch (role) {
    case PositionRole:
        return index.row() + 1;
    case CustomerNameRole:
        return r.customerName.isEmpty() ? QStringLiteral("Unknown") : r.customerName;
    case PhoneRole:
        return r.customerPhone.isEmpty() ? QStringLiteral("N/A") : r.customerPhone;
    case OrderNumberRole:
        return r.orderNumber;
    case DateTextRole:
        return quenmora::dates::text(r.createdAt, quenmora::dates::Style::shortYearDate);
    case OrderTotalTextRole:
        return QStringLiteral("Total: ") + quenmora::money::rupeesDroppingPaise(r.orderTotal);
    case CardTotalTextRole:
        return quenmora::money::rupeesDroppingPaise(r.orderTotal);
    case BalanceTextRole:
        // A paid record shows zero whatever its dueAmount still holds.
        return (r.isPaid ? QStringLiteral("₹0") : quenmora::money::rupeesDroppingPaise(r.dueAmount)) + QStringLiteral(" Due");
    case CardBalanceTextRole:
        return r.isPaid ? QStringLiteral("₹0") : quenmora::money::rupeesDroppingPaise(r.dueAmount);
    case UrgencyLabelRole:
        return urgencyLabel(r, m_now);
    case UrgencyColorRole:
        return urgencyColor(r, m_now);
    case BalanceColorRole:
        // A settled balance is drawn in the line colour, although the urgency colour of the same
        // record is emerald.
        return r.isPaid ? theme::lineStrong.name() : urgencyColor(r, m_now);
    case IsPaidRole:
        return r.isPaid;
    case IsOverdueRole:
        return r.isOverdue(m_now);
    case StatusIconRole:
        return r.isPaid ? QStringLiteral("checkCircle") : r.isOverdue(m_now) ? QStringLiteral("alert") : QStringLiteral("clock");
    default:
        return {};
    }
}

void RestaurantDuePaymentsModel::setFilter(const QString &key)
{
    // Any other key becomes "all" before the comparison, so an unknown key sent while "all" is
    // active changes nothing and emits nothing.
    const QString normal = key == QLatin1String("overdue") || key == QLatin1String("upcoming") ? key : QStringLiteral("all");
    if (m_filter == normal)
        return;
    // The new key has to be stored before the rebuild, because passes reads m_filter for each
    // record.
    m_filter = normal;
    Q_EMIT filterChanged();
    rebuild();
}

bool RestaurantDuePaymentsModel::loadingOnly() const
{
    // True only while there is nothing to show yet; a reload over held records leaves them on
    // screen.
    return m_money.isDuePaymentsLoading() && m_money.duePayments().isEmpty();
}

QString RestaurantDuePaymentsModel::countBadge(int count) const { return m_loadNotice->badgeText(count); }

QString RestaurantDuePaymentsModel::footerShownText() const
{
    // The first number follows the search and the filter, the second does not: 3 matches among 12
    // records read "Showing 3 of 12 records".
    return m_loadNotice->shownText(QStringLiteral("Showing %1 of %2 records").arg(count()).arg(m_allCount));
}

QString RestaurantDuePaymentsModel::pendingText() const
{
    // Counts every unpaid record in the domain's list, not just the shown ones, so the text stays
    // the same while the user searches or changes the filter.
    int pending = 0;
    for (const RestaurantDuePaymentRecord &r : m_money.duePayments()) {
        if (!r.isPaid)
            ++pending;
    }
    // Dues that never loaded have no count and no sum.
    return m_loadNotice->countText(QStringLiteral("%1 Pending Accounts (%2)")
                                       .arg(pending)
                                       .arg(quenmora::money::rupeesDroppingPaise(m_money.totalDueAmount())));
}

QString RestaurantDuePaymentsModel::emptySubtitle() const
{
    return m_filter == QLatin1String("overdue") ? QStringLiteral("All overdue dues are cleared! 🎉")
                                                : QStringLiteral("Try adjusting your search query or filters.");
}

void RestaurantDuePaymentsModel::open()
{
    // The ledger is read afresh on every opening; the held records show meanwhile.
    reload();
}

void RestaurantDuePaymentsModel::reload()
{
    // Returns without waiting for the fetch. What it brings reaches the rows and the notice
    // through the signals connected in the constructor.
    DomainBase::startDetached(m_money.fetchDuePaymentsApi(), "fetchDuePaymentsApi");
}

QVariantMap RestaurantDuePaymentsModel::orderArgs(int row) const
{
    // A row out of range gives an empty map, so the caller has to check for the keys before using
    // them.
    if (row < 0 || row >= count())
        return {};
    const RestaurantDuePaymentRecord &r = m_money.duePayments().at(sourceRow(row));
    bool ok = false;
    // The order id is held as text. "1042" passes on the number 1042, while "ORD-7" or an empty id
    // fails to parse and passes on null. The amount below is the order's total, not the balance
    // still due.
    const qint64 id = r.orderId.toLongLong(&ok);
    return {{QStringLiteral("orderId"), ok ? QVariant::fromValue(id) : QVariant::fromValue(nullptr)},
            {QStringLiteral("amount"), r.orderTotal},
            {QStringLiteral("orderNumber"), r.orderNumber},
            {QStringLiteral("customer"), r.customerName}};
}
