/*
 * Shows the orders as cards, narrowed by a status filter and a search text, and starts receipts
 * and payments. When the order list changes, reindex() works out the sorted positions and search
 * texts once; rebuild() then picks the rows from them, so a keystroke in the search costs no new
 * sorting. Rows are positions in the order list, and both data() and the actions reach an order
 * through orderAt(). Receipt and payment check the user's right first and then hand over by
 * signal.
 */
#include "restaurant/views/orders/RestaurantOrdersRegister.h"

#include "restaurant/controllers/orders/OrderIdentity.h"
#include "restaurant/controllers/orders/OrderStatusWords.h"
#include "restaurant/controllers/orders/OrdersDomain.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/common/ListLoadNotice.h"
#include "restaurant/views/common/ViewDomains.h"

#include <QtCore/QPointer>

using namespace quenmora::register_view;

RestaurantOrdersRegister::RestaurantOrdersRegister(QObject *parent)
    : RestaurantOrdersRegister(quenmora::views::appDomains(), parent)
{
}

// The orders domain is held by reference and must outlive the register. A change of rights is
// passed on as permissionsChanged.
RestaurantOrdersRegister::RestaurantOrdersRegister(const quenmora::views::Domains &domains, QObject *parent)
    : QAbstractListModel(parent), m_orders(domains.orders),
      m_rights(domains.admin, this, [this] { Q_EMIT permissionsChanged(); }),
      m_loadNotice(new ListLoadNotice(QStringLiteral("the orders"), this))
{
    m_loadNotice->follow(m_orders, &OrdersDomain::ordersLoad, &OrdersDomain::ordersLoadChanged, m_orders.ordersModel(),
                         [this] { return !m_orders.orders().isEmpty(); });
    connect(m_loadNotice, &ListLoadNotice::changed, this, &RestaurantOrdersRegister::rowsChanged);

    // The index holds positions and texts of the old list, so it has to be made anew before rows
    // are chosen.
    connect(m_orders.ordersModel(), &RestaurantListModel::changed, this, &RestaurantOrdersRegister::reindex);
    // Covers orders that were loaded before this object was created.
    reindex();
}

void RestaurantOrdersRegister::reindex()
{
    m_index = indexOrders(m_orders.orders().items());
    rebuild();
}

// Relies on m_index belonging to the present order list, which is why a list change has to enter
// through reindex().
void RestaurantOrdersRegister::rebuild()
{
    beginResetModel();
    m_rows = visibleOrders(m_orders.orders().items(), m_index, m_filter);
    endResetModel();
    ++m_revision;
    Q_EMIT rowsChanged();
}

int RestaurantOrdersRegister::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

// Gives null for a row out of range and also for a row whose position lies past the end of a list
// that has shrunk. The pointer leads into the live list and can dangle once that list changes.
const RestaurantOrder *RestaurantOrdersRegister::orderAt(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return nullptr;
    const int at = m_rows.at(row);
    return at < m_orders.orders().size() ? &m_orders.orders().at(at) : nullptr;
}

QVariant RestaurantOrdersRegister::data(const QModelIndex &index, int role) const
{
    const RestaurantOrder *o = index.isValid() ? orderAt(index.row()) : nullptr;
    if (!o)
        return {};
    switch (role) {
    case OrderIdRole:
        return o->id;
    case OrderNumberRole:
        return o->orderNumber;
    case OrderTypeRole:
        return int(o->orderType);
    case CustomerRole:
        return customerText(*o);
    case PhoneRole:
        // An order without a phone number gives an empty string, so the card gets text in either
        // case.
        return o->customerPhone.value_or(QString());
    case StatusLabelRole:
        return statusBadge(*o).label;
    case StatusIconRole:
        return statusBadge(*o).icon;
    case StatusTextColorRole:
        return statusBadge(*o).text;
    case StatusGroundRole:
        return statusBadge(*o).ground;
    case TypeTextRole:
        return typeText(*o);
    case DateTimeRole:
        return dateTimeText(*o);
    case KotTagRole:
        return kotTagText(*o);
    case CountTextRole:
        return countText(*o);
    case TotalTextRole:
        return totalText(*o);
    case SettledRole:
        return quenmora::controller::isSettledOrder(*o);
    case PaymentChipRole:
        return paymentChipText(*o);
    case LinesRole: {
        QVariantList lines;
        for (const RestaurantCartItem &line : o->items) {
            lines.append(QVariantMap{{QStringLiteral("text"), lineChipText(line.menuItem.name, line.quantity)},
                                     {QStringLiteral("imageUrl"), line.menuItem.imageUrl}});
        }
        return lines;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> RestaurantOrdersRegister::roleNames() const
{
    return {{OrderIdRole, "orderId"},         {OrderNumberRole, "orderNumber"},
            {OrderTypeRole, "orderType"},     {CustomerRole, "customer"},
            {PhoneRole, "phone"},             {StatusLabelRole, "statusLabel"},
            {StatusIconRole, "statusIcon"},   {StatusTextColorRole, "statusTextColor"},
            {StatusGroundRole, "statusGround"}, {TypeTextRole, "typeText"},
            {DateTimeRole, "dateTime"},       {KotTagRole, "kotTag"},
            {CountTextRole, "countText"},     {TotalTextRole, "totalText"},
            {SettledRole, "settled"},         {PaymentChipRole, "paymentChip"},
            {LinesRole, "lines"}};
}

void RestaurantOrdersRegister::setStatusFilter(const QString &value)
{
    // An empty value counts as "all", so passing one while "all" is set changes nothing.
    const QString next = value.isEmpty() ? QStringLiteral("all") : value;
    if (next == m_filter.status)
        return;
    m_filter.status = next;
    Q_EMIT filterChanged();
    rebuild();
}

void RestaurantOrdersRegister::setSearchQuery(const QString &text)
{
    // Compared as typed, without trimming: "12" and "12 " are two different searches, and each
    // rebuilds the rows.
    if (text == m_filter.search)
        return;
    m_filter.search = text;
    Q_EMIT filterChanged();
    rebuild();
}

QVariantList RestaurantOrdersRegister::filterEntriesVariant()
{
    QVariantList out;
    for (const FilterEntry &e : filterEntries())
        out.append(QVariantMap{{QStringLiteral("value"), e.value}, {QStringLiteral("label"), e.label}});
    return out;
}

void RestaurantOrdersRegister::load() { DomainBase::startDetached(m_orders.fetchOrdersApi(), "fetchOrdersApi"); }

void RestaurantOrdersRegister::clearFilters()
{
    if (!showResultPill())
        return;
    // The fresh filter takes its status from the member's default, "all", not an empty string.
    m_filter = {};
    Q_EMIT filterChanged();
    rebuild();
}

void RestaurantOrdersRegister::receipt(int row)
{
    // Checked before the row is looked up; on a refusal no signal goes out.
    if (!m_rights.enforce(quenmora::permissions::printBill))
        return;
    // The signal carries the order by value, so the receipt is unaffected if the list changes
    // afterwards.
    if (const RestaurantOrder *o = orderAt(row))
        Q_EMIT receiptRequested(QVariant::fromValue(*o));
}

void RestaurantOrdersRegister::markPaid(int row) { DomainBase::startDetached(markPaidTask(row), "markPaid"); }

// Finds the order's server id and then asks for the payment dialog; it records no payment itself.
// All checks run before the wait, and the settle right is asked only for an order that exists and
// is still unpaid.
QCoro::Task<> RestaurantOrdersRegister::markPaidTask(int row)
{
    const RestaurantOrder *at = orderAt(row);
    if (!at || quenmora::controller::isSettledOrder(*at) || !m_rights.enforce(quenmora::permissions::settlePayment))
        co_return;
    // A copy, because the order list can change during the wait and leave the pointer dangling.
    const RestaurantOrder order = *at;
    // The register can be destroyed while the server id is awaited. Until this pointer has been
    // tested after the wait, only the coroutine's own locals may be used.
    QPointer<RestaurantOrdersRegister> self(this);
    const std::optional<qint64> serverId = co_await m_orders.serverOrderId(order);
    if (!self)
        co_return;
    // The payment request names the order by its server id, so without one it ends here with an
    // error that quotes the order's reference.
    if (!serverId) {
        RestaurantSnackbar::error(quenmora::controller::orderReference(order.orderNumber)
                                  + QStringLiteral(" was not found on the server, so it cannot be marked paid"));
        co_return;
    }
    // The amount is the order's total itself, not the card's whole-rupee text, and is the one read
    // when the button was pressed.
    Q_EMIT paymentRequested({{QStringLiteral("existingOrderId"), *serverId},
                             {QStringLiteral("customAmount"), order.total},
                             {QStringLiteral("customOrderNumber"), order.orderNumber},
                             {QStringLiteral("order"), QVariant::fromValue(order)}});
}

QVariantMap RestaurantOrdersRegister::rowData(int row) const
{
    QVariantMap out;
    // The same row bounds as the model; outside them the map stays empty.
    if (row < 0 || row >= rowCount())
        return out;
    const QModelIndex at = index(row);
    const QHash<int, QByteArray> roles = roleNames();
    for (auto it = roles.cbegin(); it != roles.cend(); ++it)
        out.insert(QString::fromLatin1(it.value()), data(at, it.key()));
    return out;
}
