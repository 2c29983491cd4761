/*
 * Feeds the dashboard page: it is a list model of today's first order cards, and also gives the
 * figures, texts and colours around them. It holds no orders or figures itself; each getter reads
 * the session and orders domains anew and leaves wording and arithmetic to the dashboard rules.
 * Changes in those domains come in as signals, which the constructor turns into the model's own
 * signals or into rebuild(), the one place that sets the row count. The load notice decides
 * whether figures count as unknown, and the getters check it so that a failed first load does not
 * read as zero takings. Actions go through a permission check first, and markPaid() leaves a key
 * in m_paying that a later rebuild() uses to notice the settlement and fetch the figures again.
 */
#include "restaurant/views/dashboard/RestaurantDashboardModel.h"

#include "restaurant/core/CountText.h"
#include "restaurant/controllers/admin/AdminDomain.h"
#include "restaurant/controllers/orders/OrderIdentity.h"
#include "restaurant/controllers/orders/OrderStatusWords.h"
#include "restaurant/controllers/orders/OrderTypeLabel.h"
#include "restaurant/controllers/orders/OrdersDomain.h"
#include "restaurant/controllers/session/SessionDomain.h"
#include "restaurant/core/Clock.h"
#include "restaurant/core/MoneyText.h"
#include "restaurant/models/RestaurantDashboardResponse.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/RestaurantSession.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/common/ListLoadNotice.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/dashboard/DashboardRules.h"

#include <QtCore/QPointer>
#include "ThemeColours.h"

namespace theme = quenmora::theme;

namespace dash = quenmora::dashboard;

namespace {

const QString showOrder = QStringLiteral("Show Order");
// Guards the receipt in three places: the card's main action, the details sheet's canPrint and
// receiptOf(). They must name the same permission, or a button would be offered that the check
// then refuses.
const QString &printBill = quenmora::permissions::printBill;
const QString &settlePayment = quenmora::permissions::settlePayment;

// The palettes of the four statistic cards: back, gradient start and end, accent, text.
struct StatPalette {
    theme::Colour back, start, end, accent, text;
};
// Indexed by StatCard::palette, so the rows must stay in the order violet, green, blue, amber. The
// index is masked with 3, which fits only while there are exactly four rows.
constexpr StatPalette statPalettes[] = {
    {theme::statLavenderBack, theme::statLavenderStart, theme::statLavenderEnd, theme::statLavenderAccent, theme::statLavenderText},
    {theme::statMintBack, theme::statMintStart, theme::statMintEnd, theme::statMintAccent, theme::statMintText},
    {theme::statSkyBack, theme::statSkyStart, theme::statSkyEnd, theme::statSkyAccent, theme::statSkyText},
    {theme::statPeachBack, theme::statPeachStart, theme::statPeachEnd, theme::statPeachAccent, theme::statPeachText},
};
// Indexed by PaymentRow::accent masked with 3, so this table must also keep four entries.
constexpr theme::Colour paymentAccents[] = {theme::surfaceDark, theme::textSubdued, theme::textMuted, theme::textSecondary};

}  // namespace

RestaurantDashboardModel::RestaurantDashboardModel(QObject *parent)
    : RestaurantDashboardModel(quenmora::views::appDomains(), parent)
{
}

// The rights helper is handed rebuild() because the cards' main action depends on what the user
// may do; a model reset makes the views read that role again.
RestaurantDashboardModel::RestaurantDashboardModel(const quenmora::views::Domains &domains, QObject *parent)
    : QAbstractListModel(parent), m_session(domains.session), m_orders(domains.orders), m_admin(domains.admin),
      m_rights(domains.admin, this, [this] { rebuild(); }),
      m_loadNotice(new ListLoadNotice(QStringLiteral("today's figures"), this))
{
    // Tells the notice both how the load went and whether there is any data, so that a failed
    // refresh over older figures can be told from a first load that failed. loadingChanged follows
    // because chipText() reads the notice.
    const auto showLoads = [this] {
        m_loadNotice->show(m_session.dashboardLoad(), m_session.dashboardData().has_value());
        Q_EMIT loadingChanged();
    };
    // Figures never loaded show no count (the cards, the chips).
    connect(m_loadNotice, &ListLoadNotice::changed, this, [this] {
        // Only a flip between known and unknown matters here; other changes of the notice leave
        // the figures as they are. rowsChanged goes out too, since totalChip() depends on the same
        // flag.
        if (m_loadNotice->listUnknown() == m_figuresUnknown)
            return;
        m_figuresUnknown = m_loadNotice->listUnknown();
        Q_EMIT figuresChanged();
        Q_EMIT rowsChanged();
    });
    connect(&m_session, &SessionDomain::dashboardLoadChanged, this, showLoads);
    connect(&m_session, &SessionDomain::dashboardDataChanged, this, showLoads);
    // The load may have ended before this model existed, so its state is read once now. This comes
    // after the notice's handler is connected, so a change reported by this first call still
    // reaches m_figuresUnknown.
    showLoads();
    // Connected after showLoads on the same signal. Qt calls slots in the order of connection, so
    // the notice is up to date before the views read the figures again.
    connect(&m_session, &SessionDomain::dashboardDataChanged, this, &RestaurantDashboardModel::figuresChanged);
    connect(m_orders.ordersModel(), &RestaurantListModel::changed, this, &RestaurantDashboardModel::rebuild);
    // ordersState() also looks at the dashboard load, so the order area has to be told along with
    // the chip.
    const auto loading = [this] {
        Q_EMIT loadingChanged();
        Q_EMIT ordersStateChanged();
    };
    connect(&m_session, &SessionDomain::isDashboardLoadingChanged, this, loading);
    connect(&m_orders, &OrdersDomain::isOrdersLoadingChanged, this, &RestaurantDashboardModel::ordersStateChanged);
    rebuild();
}

// Resets the whole list instead of working out which rows changed, so an order taken from
// orderAt() must not be kept across a call. While a payment is pending, each call also looks for
// its settlement.
void RestaurantDashboardModel::rebuild()
{
    // A settlement from "Mark Paid": the takings and the payment split change with it.
    if (m_paying) {
        // An order that is not found, or is found but still open, leaves m_paying set, so the next
        // change of the orders list tries again.
        const qsizetype i = m_orders.orders().indexWhere([this](const RestaurantOrder &o) {
            return quenmora::controller::OrderKeys(o).sameOrderAs(*m_paying);
        });
        if (i >= 0 && quenmora::controller::isSettledOrder(m_orders.orders().at(i))) {
            // Cleared before the fetch starts, so that a rebuild during the fetch does not start
            // another for the same payment.
            m_paying.reset();
            DomainBase::startDetached(m_session.fetchDashboardData(false), "fetchDashboardData");
        }
    }
    beginResetModel();
    // With 9 orders this gives 6 rows, with 2 it gives 2. The count changes between the begin and
    // end of the reset, as Qt requires, so that no view sees a new rowCount() while it still holds
    // old indexes.
    m_rows = int(std::min<qsizetype>(m_orders.orders().size(), dash::maxOrderCards));
    endResetModel();
    // Raised before the signals, so that whoever reads it in answer to them gets the new number.
    ++m_revision;
    Q_EMIT rowsChanged();
    Q_EMIT ordersStateChanged();
}

int RestaurantDashboardModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invisible root has rows, so a valid parent has none.
    return parent.isValid() ? 0 : m_rows;
}

// The row is checked against the live list as well as m_rows, since the orders can shrink before
// rebuild() has run. The pointer leads into that list: use it at once, and copy the order before
// anything that may change the list or suspend.
const RestaurantOrder *RestaurantDashboardModel::orderAt(int row) const
{
    if (row < 0 || row >= m_rows || row >= m_orders.orders().size())
        return nullptr;
    return &m_orders.orders().at(row);
}

QVariant RestaurantDashboardModel::data(const QModelIndex &index, int role) const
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
    case GuestRole:
        return dash::guestName(*o);
    case AvatarRole:
        return dash::avatarText(*o);
    case StatusTextRole:
        // Text, icon and tone all come from the same status word, so the three roles cannot
        // disagree about a card.
        return dash::cardStatus(dash::statusWord(*o)).text;
    case StatusIconRole:
        return dash::cardStatus(dash::statusWord(*o)).icon;
    case StatusToneRole:
        return dash::cardStatus(dash::statusWord(*o)).tone;
    case TypeLabelRole:
        return quenmora::controller::orderTypeLabel(o->orderType);
    case TimeLabelRole:
        return dash::timeLabel(o->createdAt);
    case SummaryRole:
        return dash::summaryLine(*o);
    case AmountRole:
        return quenmora::money::rupees(o->total, 2);
    case SettledRole:
        return quenmora::controller::isSettledOrder(*o);
    case PaymentBadgeRole:
        return dash::paymentBadgeText(*o);
    case MainActionRole: {
        // Offered only to a user who may take it.
        const QString action = dash::mainAction(*o);
        // An empty action means no button, the same answer as for a cancelled order: an open order
        // gives "pay" to a user who may settle and "" to one who may not. This only governs what
        // is offered; the actions themselves ask for the permission again.
        if ((action == u"receipt" && !m_rights.allows(printBill)) || (action == u"pay" && !m_rights.allows(settlePayment)))
            return QString();
        return action;
    }
    case LinesRole: {
        QStringList lines;
        for (const RestaurantCartItem &line : o->items)
            lines.append(dash::lineChip(line.quantity, line.menuItem.name));
        return lines;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> RestaurantDashboardModel::roleNames() const
{
    return {{OrderIdRole, "orderId"},       {OrderNumberRole, "orderNumber"}, {OrderTypeRole, "orderType"},
            {GuestRole, "guest"},           {AvatarRole, "avatar"},           {StatusTextRole, "statusText"},
            {StatusIconRole, "statusIcon"}, {StatusToneRole, "statusTone"},   {TypeLabelRole, "typeLabel"},
            {TimeLabelRole, "timeLabel"},   {SummaryRole, "summary"},         {AmountRole, "amount"},
            {SettledRole, "settled"},       {PaymentBadgeRole, "paymentBadge"}, {LinesRole, "lines"},
            {MainActionRole, "mainAction"}};
}

// Built from roleNames() and data(), so a role added to both appears here under the same name. A
// row out of range gives an empty map.
QVariantMap RestaurantDashboardModel::rowData(int row) const
{
    QVariantMap out;
    if (row < 0 || row >= rowCount())
        return out;
    const QModelIndex at = index(row);
    const QHash<int, QByteArray> roles = roleNames();
    for (auto it = roles.cbegin(); it != roles.cend(); ++it)
        out.insert(QString::fromLatin1(it.value()), data(at, it.key()));
    return out;
}

// ---- Figures ---------------------------------------------------------------------------------

QVariantList RestaurantDashboardModel::statCards() const
{
    QVariantList out;
    // Without data the rules get a null pointer and still return four cards filled with zeros,
    // which is why the unknown flag is needed below.
    for (const dash::StatCard &card : dash::statCards(m_session.dashboardData().get(), quenmora::Clock::today())) {
        // The mask keeps any number inside the table: 5 would give row 1 and -1 would give row 3.
        const StatPalette &p = statPalettes[card.palette & 3];
        // Figures never loaded (the load failed) are no figures: no count, no change.
        const bool unknown = m_loadNotice->listUnknown();
        out.append(QVariantMap{{QStringLiteral("title"), card.title},
                               {QStringLiteral("value"), unknown ? m_loadNotice->badgeText(0) : card.value},
                               {QStringLiteral("changeText"), unknown ? QString() : card.changeText},
                               {QStringLiteral("unknown"), unknown},
                               {QStringLiteral("upward"), card.upward},
                               {QStringLiteral("comparison"), card.comparison},
                               {QStringLiteral("image"), card.image},
                               {QStringLiteral("back"), p.back.name()},
                               {QStringLiteral("start"), p.start.name()},
                               {QStringLiteral("end"), p.end.name()},
                               {QStringLiteral("accent"), p.accent.name()},
                               {QStringLiteral("text"), p.text.name()},
                               {QStringLiteral("withheld"), card.withheld}});
    }
    return out;
}

bool RestaurantDashboardModel::syncing() const
{
    return m_session.isDashboardLoading();
}

QString RestaurantDashboardModel::chipText() const
{
    // A running load comes before the notice, so a retry after a failure reads "Syncing..." and
    // not "Offline".
    if (syncing())
        return QStringLiteral("Syncing...");
    return m_loadNotice->shown() ? QStringLiteral("Offline") : QStringLiteral("Live Data");
}

QString RestaurantDashboardModel::monthTotal() const
{
    // Goes through the notice like the other counted texts, so that one place decides what a
    // figure that was never loaded shows.
    return m_loadNotice->countText(dash::monthTotalText(m_session.dashboardData().get()));
}

QString RestaurantDashboardModel::monthChange() const
{
    const auto *d = m_session.dashboardData().get();
    // A withheld total has no change to show; without this the text would be made from whatever
    // percentage the answer holds.
    if (dash::salesWithheld(d))
        return QString();
    return dash::monthChangeText(d ? d->salesChart.monthlyPercentChange : 0);
}

bool RestaurantDashboardModel::salesWithheld() const { return dash::salesWithheld(m_session.dashboardData().get()); }

bool RestaurantDashboardModel::breakdownsWithheld() const
{
    return dash::breakdownsWithheld(m_session.dashboardData().get());
}

QString RestaurantDashboardModel::withheldNote() const { return dash::withheldNote(); }

QString RestaurantDashboardModel::paymentEmptyText() const
{
    const auto *d = m_session.dashboardData().get();
    // The headline is compared, not breakdownsWithheld(), because it is also withheld when only
    // today's earnings are. The rules' headline is used, not this class's paymentHeadline(), whose
    // text has already passed through the notice.
    return dash::paymentHeadline(d) == dash::withheldValue() ? dash::withheldNote()
                                                              : QStringLiteral("No payment collections recorded today");
}

QString RestaurantDashboardModel::dishesEmptyText() const
{
    return breakdownsWithheld() ? dash::withheldNote() : QStringLiteral("No dish sales recorded today");
}

QString RestaurantDashboardModel::tablesEmptyText() const
{
    return breakdownsWithheld() ? dash::withheldNote() : QStringLiteral("No table sales recorded today");
}

bool RestaurantDashboardModel::monthChangeUp() const
{
    const auto *d = m_session.dashboardData().get();
    // No change and no data both count as upward; only a negative percentage points down.
    return !d || d->salesChart.monthlyPercentChange >= 0;
}

QVariantList RestaurantDashboardModel::bars() const
{
    const auto *d = m_session.dashboardData().get();
    QVariantList out;
    // No day's sales of figures never loaded: a week of ₹0 would read as a week without sales.
    if (dash::salesWithheld(d) || m_loadNotice->listUnknown())
        return out;
    // Null data that is not marked unknown, as can happen before a first load has ended, still
    // gives the seven weekday placeholders, so the chart keeps its shape.
    for (const dash::SalesBar &bar : dash::salesBars(d ? d->salesChart.dailySalesData : QList<DailySalesItem>(),
                                                     quenmora::Clock::today())) {
        out.append(QVariantMap{{QStringLiteral("label"), bar.isToday ? QStringLiteral("Today") : bar.day},
                               {QStringLiteral("amount"), quenmora::money::compactRupees(bar.sales)},
                               {QStringLiteral("tooltip"), dash::barTooltip(bar)},
                               {QStringLiteral("height"), bar.height},
                               {QStringLiteral("isToday"), bar.isToday}});
    }
    return out;
}

QString RestaurantDashboardModel::paymentHeadline() const
{
    return m_loadNotice->countText(dash::paymentHeadline(m_session.dashboardData().get()));
}

QString RestaurantDashboardModel::methodsPill() const
{
    const auto *d = m_session.dashboardData().get();
    // Asked first, since a withheld list would otherwise be counted as if there were no methods.
    if (dash::breakdownsWithheld(d))
        return dash::withheldValue();
    return m_loadNotice->countText(dash::methodsPill(d ? int(d->breakdowns.paymentMethods.size()) : 0));
}

QVariantList RestaurantDashboardModel::paymentRows() const
{
    QVariantList out;
    for (const dash::PaymentRow &row : dash::paymentRows(m_session.dashboardData().get())) {
        // The mask makes the colours repeat after four rows: a row with accent 4 gets the first
        // colour again.
        out.append(QVariantMap{{QStringLiteral("title"), row.title},
                               {QStringLiteral("subtitle"), row.subtitle},
                               {QStringLiteral("amount"), row.amountText},
                               {QStringLiteral("share"), row.shareText},
                               {QStringLiteral("icon"), row.icon},
                               {QStringLiteral("accent"), paymentAccents[row.accent & 3].name()}});
    }
    return out;
}

QVariantList RestaurantDashboardModel::topDishes() const
{
    QVariantList out;
    const auto *d = m_session.dashboardData().get();
    if (!d)
        return out;
    int rank = 0;
    for (const TopMenuItemBreakdown &dish : d->breakdowns.topMenuItems) {
        // The rank is just the position in the answer, starting at "#1"; nothing is sorted here,
        // so the list must arrive with the best dish first.
        out.append(QVariantMap{{QStringLiteral("rank"), QStringLiteral("#") + QString::number(++rank)},
                               {QStringLiteral("name"), dish.itemName},
                               {QStringLiteral("photo"), dash::dishPhoto(dish).value_or(QString())},
                               {QStringLiteral("amount"), quenmora::money::rupees(dish.totalEarnings, 0)}});
    }
    return out;
}

QString RestaurantDashboardModel::dishesChip() const
{
    const auto *d = m_session.dashboardData().get();
    if (dash::breakdownsWithheld(d))
        return dash::withheldValue();
    return m_loadNotice->countText(
        quenmora::counts::counted(d ? d->breakdowns.topMenuItems.size() : 0, QStringLiteral("Dish"), QStringLiteral("Dishes")));
}

QVariantList RestaurantDashboardModel::topTables() const
{
    QVariantList out;
    const auto *d = m_session.dashboardData().get();
    if (!d)
        return out;
    int rank = 0;
    for (const TopTableBreakdown &table : d->breakdowns.topTables) {
        out.append(QVariantMap{{QStringLiteral("rank"), QStringLiteral("#") + QString::number(++rank)},
                               {QStringLiteral("code"), table.tableCode},
                               {QStringLiteral("amount"), quenmora::money::rupees(table.totalPrice, 0)}});
    }
    return out;
}

QString RestaurantDashboardModel::tablesChip() const
{
    const auto *d = m_session.dashboardData().get();
    if (dash::breakdownsWithheld(d))
        return dash::withheldValue();
    return m_loadNotice->countText(
        quenmora::counts::counted(d ? d->breakdowns.topTables.size() : 0, QStringLiteral("Table"), QStringLiteral("Tables")));
}

QString RestaurantDashboardModel::totalChip() const
{
    // Today's orders come with the figures: none loaded, no count.
    if (m_loadNotice->listUnknown() && m_orders.orders().isEmpty())
        return ListLoadNotice::notLoadedText();
    // Counts all of today's orders, not the cards shown: 9 orders give 9 here above 6 cards.
    return dash::totalChip(int(m_orders.orders().size()));
}

QString RestaurantDashboardModel::ordersState() const
{
    // Cards come before loading, so a refresh leaves the present cards on screen. "empty" is given
    // only when neither source is still loading.
    if (m_rows > 0)
        return QStringLiteral("cards");
    if (m_session.isDashboardLoading() || m_orders.isOrdersLoading())
        return QStringLiteral("loading");
    return QStringLiteral("empty");
}

// At a width of 960 this gives 4, at 959 it gives 2 and at 539 it gives 1.
int RestaurantDashboardModel::statColumns(double width) { return dash::statColumns(width); }
bool RestaurantDashboardModel::sideBySide(double width) { return dash::sideBySide(width); }
int RestaurantDashboardModel::orderColumns(double width) { return dash::orderColumns(width); }
double RestaurantDashboardModel::stripColumnWidth(double shown, double spacing)
{
    return dash::stripColumnWidth(shown, spacing);
}

// ---- Actions ---------------------------------------------------------------------------------

void RestaurantDashboardModel::refresh()
{
    // A press during a running load is dropped, so presses cannot pile up fetches.
    if (m_session.isDashboardLoading())
        return;
    DomainBase::startDetached(refreshTask(), "fetchDashboardData");
}

// Used only for a refresh the user asked for, so the failure message appears here and not after
// the fetch that rebuild() starts by itself.
QCoro::Task<> RestaurantDashboardModel::refreshTask()
{
    QPointer<RestaurantDashboardModel> self(this);
    co_await m_session.fetchDashboardData(true);
    // The model may be destroyed while the fetch is suspended, so self is tested before any member
    // is touched.
    if (self && m_loadNotice->shown())
        RestaurantSnackbar::error(m_loadNotice->text());
}

void RestaurantDashboardModel::viewAllOrders()
{
    // Captures the session itself and not this model, so the callback needs nothing from the page.
    // The sub-view is cleared before the tab changes, so the new tab does not open with the old
    // sub-view still active.
    m_admin.enforcePermission(this, showOrder, [&session = m_session] {
        session.setActiveSubViewId(std::nullopt);
        session.setSelectedTabIndex(3);
    });
}

QVariantMap RestaurantDashboardModel::details(int row) const
{
    const RestaurantOrder *o = orderAt(row);
    if (!o)
        return {};
    // The profile may be absent; its name is then passed as none instead of an empty text, so the
    // rules can tell the two apart.
    const auto &profile = m_session.restaurant();
    const dash::OrderDetails d = dash::orderDetails(*o, m_session.restaurantName(),
                                                    profile ? std::optional<QString>(profile->name) : std::nullopt);
    QVariantList lines;
    for (const dash::DetailLine &line : d.lines)
        lines.append(QVariantMap{{QStringLiteral("text"), line.text}, {QStringLiteral("amount"), line.amount}});
    // The map carries its own copy of the order, so the open sheet can hand it to receiptOf() and
    // print that same order even after the rows have changed.
    return {{QStringLiteral("restaurantName"), d.restaurantName},
            {QStringLiteral("orderTitle"), d.orderTitle},
            {QStringLiteral("typeLabel"), d.typeLabel},
            {QStringLiteral("orderStatusChip"), d.orderStatusChip},
            {QStringLiteral("statusChip"), d.statusChip},
            {QStringLiteral("guest"), d.guest},
            {QStringLiteral("table"), d.table},
            {QStringLiteral("guests"), d.guests},
            {QStringLiteral("waiter"), d.waiter},
            {QStringLiteral("dateText"), d.dateText},
            {QStringLiteral("totalItems"), d.totalItems},
            {QStringLiteral("lines"), lines},
            {QStringLiteral("showTaxRows"), d.showTaxRows},
            {QStringLiteral("subtotal"), d.subtotal},
            {QStringLiteral("tax"), d.tax},
            {QStringLiteral("itemsNote"), d.itemsNote},
            {QStringLiteral("total"), d.total},
            {QStringLiteral("canPrint"), m_rights.allows(printBill)},
            {QStringLiteral("order"), QVariant::fromValue(*o)}};
}

void RestaurantDashboardModel::receipt(int row)
{
    // The order is copied at the press; a later change of the rows cannot switch the receipt to
    // another order.
    if (const RestaurantOrder *o = orderAt(row))
        receiptOf(QVariant::fromValue(*o));
}

void RestaurantDashboardModel::receiptOf(const QVariant &order)
{
    // The value comes from the view and may hold anything, so one that is not an order is ignored
    // without a message.
    if (!order.canConvert<RestaurantOrder>())
        return;
    QPointer<RestaurantDashboardModel> self(this);
    // The order is captured by value and the model through a QPointer, so the callback relies on
    // neither the row nor the model still being there when it runs.
    m_admin.enforcePermission(this, printBill, [self, order] {
        if (self)
            Q_EMIT self->receiptRequested(order);
    });
}

void RestaurantDashboardModel::markPaid(int row)
{
    const RestaurantOrder *o = orderAt(row);
    // Tested before the permission, so a settled or cancelled order never leads to a permission
    // request.
    if (!o || dash::mainAction(*o) != u"pay")
        return;
    QPointer<RestaurantDashboardModel> self(this);
    m_admin.enforcePermission(this, settlePayment, [self, row] {
        if (self)
            DomainBase::startDetached(self->markPaidTask(row), "markPaid");
    });
}

// Finds the id the server knows the order by, then asks the view to open the payment. It takes no
// money itself: the settlement is noticed in rebuild() once the orders list shows it.
QCoro::Task<> RestaurantDashboardModel::markPaidTask(int row)
{
    const RestaurantOrder *at = orderAt(row);
    // Tested again because the list may have changed before the permission callback ran: the row
    // can be gone or its order settled by now.
    if (!at || dash::mainAction(*at) != u"pay")
        co_return;
    // A copy, because the pointer leads into the orders list, which can change while the lookup
    // below is suspended.
    const RestaurantOrder order = *at;
    // An id such as "ord_57" gives 57 at once. One such as "ORD-9" gives none, and only then is
    // the server asked.
    std::optional<qint64> serverId = dash::paymentOrderId(order.id);
    if (!serverId) {
        QPointer<RestaurantDashboardModel> self(this);
        serverId = co_await m_orders.serverOrderId(order);
        // After the wait this model may no longer exist, so nothing of it may be used before this
        // test.
        if (!self)
            co_return;
    }
    // The payment needs the server's id, so it stops here with a message and leaves m_paying as it
    // was.
    if (!serverId) {
        RestaurantSnackbar::error(quenmora::controller::orderReference(order.orderNumber)
                                  + QStringLiteral(" was not found on the server, so it cannot be marked paid"));
        co_return;
    }
    // Set before the signal, so that a settlement arriving while the payment is open is
    // recognised. It is keyed by the id found above, not the local one, and a newer payment
    // replaces the one remembered before.
    m_paying = quenmora::controller::OrderKeys::of(QString::number(*serverId), order.orderNumber);
    Q_EMIT paymentRequested({{QStringLiteral("existingOrderId"), *serverId},
                             {QStringLiteral("customAmount"), order.total},
                             {QStringLiteral("customOrderNumber"), order.orderNumber},
                             {QStringLiteral("order"), QVariant::fromValue(order)}});
}
