/*
 * Turns the floor's waiter calls into a flat list model of area headings and card rows, and sends
 * the board's actions back to the floor. A changed call list goes through reindex and then
 * rebuild; a changed filter or column count goes to rebuild alone, which reads the index made
 * before. Rows hold positions in the floor's list rather than copies, so a card's contents are
 * looked up when the view asks for them. A timer reloads the calls between start and stop, and the
 * reload reaches the rows through the floor model's change signal. Writes check the update
 * permission first, run detached, and raise a toast only after an accepted answer.
 */
#include "restaurant/views/waiter_requests/RestaurantWaiterBoard.h"

#include "restaurant/controllers/catalogue/CatalogueDomain.h"
#include "restaurant/controllers/floor/FloorDomain.h"
#include "restaurant/controllers/orders/OrdersDomain.h"
#include "restaurant/core/Clock.h"
#include "restaurant/models/PosTable.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/RestaurantWaiterRequest.h"
#include "restaurant/views/common/ListLoadNotice.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/widgets/CompactToast.h"

#include <QtCore/QDebug>
#include <QtCore/QPointer>

#include <algorithm>
#include "ThemeColours.h"

namespace theme = quenmora::theme;

using namespace quenmora::waiter_calls;

namespace {
const QColor toastGreen(theme::emerald500);
const QColor toastAmber(theme::amber600);
}  // namespace

RestaurantWaiterBoard::RestaurantWaiterBoard(QObject *parent)
    : RestaurantWaiterBoard(quenmora::views::appDomains(), parent)
{
}

// Connects the floor's, the catalogue's and the write gate's signals to the board's own, since
// several properties are computed on reading and hold no state that could announce a change.
RestaurantWaiterBoard::RestaurantWaiterBoard(const quenmora::views::Domains &domains, QObject *parent)
    : QAbstractListModel(parent), m_catalogue(domains.catalogue), m_orders(domains.orders), m_floor(domains.floor),
      m_rights(domains.admin, this, [this] { Q_EMIT permissionsChanged(); }),
      m_toast(new CompactToast(this)),
      m_loadNotice(new ListLoadNotice(QStringLiteral("the waiter calls"), this))
{
    m_loadNotice->follow(m_floor, &FloorDomain::waiterRequestsLoad, &FloorDomain::waiterRequestsLoadChanged,
                         m_floor.waiterRequestsModel(), [this] { return !m_floor.waiterRequests().isEmpty(); });
    // heroBadge and contentState both ask the load notice whether the list is unknown, so a change
    // of the notice has to make QML read them again even when the rows stay the same.
    connect(m_loadNotice, &ListLoadNotice::changed, this, &RestaurantWaiterBoard::rowsChanged);

    connect(m_floor.waiterRequestsModel(), &RestaurantListModel::changed, this, &RestaurantWaiterBoard::reindex);
    // The loading flag feeds two properties with different notify signals: isSyncing through
    // syncingChanged, and contentState, which may enter or leave "loading", through rowsChanged.
    connect(&m_floor, &FloorDomain::isWaiterRequestsLoadingChanged, this, [this] {
        Q_EMIT syncingChanged();
        Q_EMIT rowsChanged();
    });
    connect(&m_floor, &FloorDomain::waiterRequestsReachableChanged, this, &RestaurantWaiterBoard::liveChanged);
    connect(&m_poll, &QTimer::timeout, this,
        [this] { DomainBase::startDetached(m_floor.fetchWaiterRequestsApi(), "fetchWaiterRequestsApi"); });
    // raiseCallTables and raiseCallAreas read the catalogue directly, so an open sheet fills when
    // the tables arrive.
    connect(m_catalogue.posTablesModel(), &RestaurantListModel::changed, this, &RestaurantWaiterBoard::raiseCallChanged);
    // A write started or ended: busy buttons, the cards' "Mark Attended" among them.
    connect(&quenmora::controller::WriteGate::instance(), &quenmora::controller::WriteGate::changed, this, [this] {
        // resolveAllBusy and raiseCallBusy share this notify signal.
        Q_EMIT raiseCallChanged();
        // attendBusy sits inside the card maps, so the rows have to be announced as changed for
        // their buttons to update; CardsRole alone is enough. Without the check an empty board
        // would announce a range ending at row -1.
        if (!m_rows.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {CardsRole});
    });
    // The floor may already hold calls from an earlier load, and no change signal would come for
    // those.
    reindex();
}

RestaurantWaiterBoard::~RestaurantWaiterBoard()
{
    m_poll.stop();
}

void RestaurantWaiterBoard::reindex()
{
    // The index has to be made before the rows, because rebuild filters with it. Its positions
    // match the current call list only until that list changes.
    m_index = indexRequests(m_floor.waiterRequests().items());
    rebuild();
}

void RestaurantWaiterBoard::rebuild()
{
    // The whole model is reset rather than patched, as one changed call can move headings and
    // shift the cards of the rows after it.
    beginResetModel();
    m_rows.clear();
    const QList<RestaurantWaiterRequest> &calls = m_floor.waiterRequests().items();
    for (const AreaGroup &group : groupByArea(calls, filteredRequests(calls, m_index, m_filter))) {
        // A heading is a row without cards; data tells the two kinds apart by that alone, so a
        // card row must hold at least one position.
        m_rows.append({group.area, areaCountText(int(group.requests.size())), {}});
        // Cuts the group into slices of m_columns; mid shortens the last one. With 5 calls and 2
        // columns the area gets a heading and rows of 2, 2 and 1 cards. The step must be at least
        // 1 or the loop would not end, which setColumns ensures.
        for (qsizetype i = 0; i < group.requests.size(); i += m_columns)
            m_rows.append({group.area, QString(), group.requests.mid(i, m_columns)});
    }
    endResetModel();
    // Sent after the reset has ended, so that count-dependent properties are read from the
    // finished rows. It is also the notify signal of columns and zoneChips.
    Q_EMIT rowsChanged();
}

int RestaurantWaiterBoard::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

// Builds one card's map from the call at this position. The position must lie within the floor's
// current calls; data checks that before calling.
QVariantMap RestaurantWaiterBoard::cardOf(int at, const QDateTime &now) const
{
    const RestaurantWaiterRequest &r = m_floor.waiterRequests().at(at);
    const TypeLook look = requestTypeLook(r.requestType);
    const BadgeLook badge = availabilityLook(r.tableAvailability);
    return {{QStringLiteral("requestId"), r.id},
            {QStringLiteral("tableCode"), r.tableCode},
            {QStringLiteral("badgeText"), badge.text},
            {QStringLiteral("badgeGround"), badge.ground},
            {QStringLiteral("timeAgo"), timeAgoText(r.requestedAt, now)},
            {QStringLiteral("clockColor"), clockColor(r, now)},
            {QStringLiteral("requestType"), r.requestType},
            {QStringLiteral("typeIcon"), look.icon},
            {QStringLiteral("typeColor"), look.color},
            {QStringLiteral("amount"), amountText(r)},
            {QStringLiteral("waiter"), waiterText(r)},
            {QStringLiteral("reserved"), isReserved(r)},
            {QStringLiteral("resolved"), r.isResolved},
            {QStringLiteral("attendBusy"), m_floor.callBeingResolved(r.id)},
            {QStringLiteral("hasActiveOrder"), r.hasActiveOrder}};
}

QVariant RestaurantWaiterBoard::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case KindRole:
        return row.cards.isEmpty() ? QStringLiteral("area") : QStringLiteral("cards");
    case AreaRole:
        return row.area;
    case CountTextRole:
        return row.countText;
    case CardsRole: {
        QVariantList cards;
        // One reading of the clock serves the whole row, so cards side by side measure their age
        // from the same moment.
        const QDateTime now = quenmora::Clock::now();
        for (int at : row.cards) {
            // Positions date from the last rebuild. One past the end of the current calls is left
            // out, so a list that has become shorter is not read out of bounds.
            if (at < m_floor.waiterRequests().size())
                cards.append(cardOf(at, now));
        }
        return cards;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> RestaurantWaiterBoard::roleNames() const
{
    return {{KindRole, "kind"}, {AreaRole, "area"}, {CountTextRole, "countText"}, {CardsRole, "cards"}};
}

void RestaurantWaiterBoard::setStatusFilter(const QString &value)
{
    if (value == m_filter.status)
        return;
    m_filter.status = value;
    // Goes out while the rows are still those of the old filter; the chips and the empty line
    // depend on the filter only. Properties that depend on the rows follow with rowsChanged from
    // rebuild.
    Q_EMIT filterChanged();
    rebuild();
}

void RestaurantWaiterBoard::setZoneFilter(const QString &value)
{
    if (value == m_filter.zone)
        return;
    m_filter.zone = value;
    Q_EMIT filterChanged();
    rebuild();
}

void RestaurantWaiterBoard::setSearchQuery(const QString &text)
{
    // Compared after trimming, so typing a space after "T4" neither rebuilds the rows nor resets
    // the view.
    const QString trimmed = text.trimmed();
    if (trimmed == m_filter.search)
        return;
    m_filter.search = trimmed;
    Q_EMIT filterChanged();
    rebuild();
}

void RestaurantWaiterBoard::setPollSeconds(int seconds)
{
    // A number that is not among the offered choices is ignored, and both the interval and a
    // running timer stay as they were.
    const QList<PollChoice> choices = pollChoices();
    if (std::none_of(choices.cbegin(), choices.cend(), [&](const PollChoice &c) { return c.seconds == seconds; }))
        return;
    m_pollSeconds = seconds;
    // A new interval restarts a running timer; the first tick comes one whole interval later.
    if (m_poll.isActive())
        startPolling();
    Q_EMIT pollSecondsChanged();
}

void RestaurantWaiterBoard::setColumns(int columns)
{
    // Zero or a negative count becomes 1, as the width may not be known yet and rebuild steps by
    // this number.
    columns = std::max(1, columns);
    if (columns == m_columns)
        return;
    m_columns = columns;
    rebuild();
}

// Counts over all the calls held, not the filtered rows, so the number stays the same when a
// filter hides cards.
int RestaurantWaiterBoard::pending() const { return pendingCount(m_floor.waiterRequests().items()); }

QString RestaurantWaiterBoard::heroBadge() const
{
    // A count of zero means little when no list was loaded, so the badge says so instead of
    // reporting on pending calls.
    if (m_rows.isEmpty() && m_loadNotice->listUnknown())
        return QStringLiteral("Not loaded");
    return quenmora::waiter_calls::heroBadgeText(pending());
}

QString RestaurantWaiterBoard::contentState() const
{
    // Loading counts only while no calls are held; a poll over a filled board keeps its cards on
    // screen. The failure test comes before the empty one, as both have no rows. Calls that are
    // all hidden by the filters give "empty" once the list is known.
    if (m_floor.isWaiterRequestsLoading() && m_floor.waiterRequests().isEmpty())
        return QStringLiteral("loading");
    if (m_rows.isEmpty() && m_loadNotice->listUnknown())
        return QStringLiteral("failed");
    return m_rows.isEmpty() ? QStringLiteral("empty") : QStringLiteral("calls");
}

QVariantList RestaurantWaiterBoard::statusChips() const
{
    QVariantList out;
    const QList<std::pair<QString, QString>> chips{{QStringLiteral("pending"), QStringLiteral("Active Calls")},
                                                   {QStringLiteral("resolved"), QStringLiteral("Resolved")},
                                                   {QStringLiteral("all"), QStringLiteral("All Logs")}};
    for (const auto &[value, label] : chips)
        out.append(QVariantMap{{QStringLiteral("value"), value},
                               {QStringLiteral("label"), label},
                               {QStringLiteral("selected"), value == m_filter.status}});
    return out;
}

// The zones come from all the calls rather than the filtered ones, so choosing one zone does not
// remove the chips of the others.
QVariantList RestaurantWaiterBoard::zoneChips() const
{
    QVariantList out;
    const auto chip = [&](const QString &value, const QString &label) {
        // Case is ignored here: a filter of "patio" marks the chip "Patio" as selected.
        out.append(QVariantMap{{QStringLiteral("value"), value},
                               {QStringLiteral("label"), label},
                               {QStringLiteral("selected"), value.toLower() == m_filter.zone.toLower()}});
    };
    chip(QStringLiteral("all"), QStringLiteral("All Dining Zones"));
    for (const QString &zone : zoneNames(m_floor.waiterRequests().items()))
        chip(zone, zone);
    return out;
}

QVariantList RestaurantWaiterBoard::pollChoicesVariant()
{
    QVariantList out;
    for (const PollChoice &c : pollChoices())
        out.append(QVariantMap{{QStringLiteral("seconds"), c.seconds}, {QStringLiteral("label"), c.label}});
    return out;
}

bool RestaurantWaiterBoard::isSyncing() const { return m_floor.isWaiterRequestsLoading(); }

bool RestaurantWaiterBoard::isLive() const { return m_floor.waiterRequestsReachable(); }

void RestaurantWaiterBoard::start()
{
    // The timer's first tick comes a whole interval later, so the first load is started by hand.
    sync();
    startPolling();
}

void RestaurantWaiterBoard::stop()
{
    m_poll.stop();
    // isPolling has no signal of its own and is announced through this one.
    Q_EMIT pollSecondsChanged();
}

void RestaurantWaiterBoard::startPolling()
{
    m_poll.stop();
    // The interval is in milliseconds: with the defaults, 1000 times 10 gives a tick every 10000.
    m_poll.start(int(m_second.count()) * m_pollSeconds);
}

void RestaurantWaiterBoard::sync()
{
    DomainBase::startDetached(m_floor.fetchWaiterRequestsApi(), "fetchWaiterRequestsApi");
}

// The toast of an operation shows once the server accepted it; a refusal shows the server's
// message in the error banner instead (the controller's), and the board is as before.
void RestaurantWaiterBoard::toastWhenAccepted(QCoro::Task<bool> task, const char *name, const QString &message,
                                              const QColor &color, const QString &icon)
{
    // The answer may come after the board is destroyed, hence the guarded pointer. The operation's
    // name is captured as a bare pointer and read only on an error, so callers must pass a string
    // literal or other text that outlives the task.
    task.then(
        [self = QPointer(this), message, color, icon](bool accepted) {
            if (self && accepted)
                self->m_toast->queue(message, color, icon);
        },
        [name](const std::exception &e) { qWarning() << name << "error:" << e.what(); });
}

void RestaurantWaiterBoard::resolveAll()
{
    // The permission is checked before the floor operation is called, so a refused user starts no
    // write.
    if (!m_rights.enforce(updatePermission))
        return;
    toastWhenAccepted(m_floor.markAllWaiterRequestsCompleted(), "markAllWaiterRequestsCompleted",
                      QStringLiteral("All active waiter requests marked as attended"), toastGreen,
                      QStringLiteral("doubleCheck"));
}

void RestaurantWaiterBoard::markAttended(const QString &requestId)
{
    if (!m_rights.enforce(updatePermission))
        return;
    // The table code is copied before the write starts: the pointer leads into the floor's list,
    // which may change before the answer arrives and the toast is shown.
    const RestaurantWaiterRequest *r = request(requestId);
    const QString table = r ? r->tableCode : QString();
    toastWhenAccepted(m_floor.resolveWaiterRequest(requestId), "resolveWaiterRequest",
                      QStringLiteral("Table ") + table + QStringLiteral(" marked attended"), toastGreen,
                      QStringLiteral("checkCircle"));
}

void RestaurantWaiterBoard::raiseCall(const QString &tableCode, const QString &areaName, const QString &requestType)
{
    if (!m_rights.enforce(updatePermission))
        return;
    // One call per opening of the sheet: a tap while it closes sends nothing more.
    if (tableCode.isEmpty() || !m_raiseCall.begin())
        return;
    QCoro::Task<bool> task = m_floor.createWaiterRequest(tableCode, requestType, areaName);
    // The message is put together now and owned by the callback, because the arguments are
    // references that may be gone when the answer comes.
    task.then(
        [self = QPointer(this), message = QStringLiteral("Bell alert triggered for ") + tableCode + QStringLiteral(": ")
                                            + requestType](bool accepted) {
            if (!self)
                return;
            // Ends the submission that begin opened and passes on whether the server accepted it;
            // the toast follows only on acceptance.
            self->m_raiseCall.end(accepted);
            if (accepted)
                self->m_toast->queue(message, toastAmber, QStringLiteral("bellRing"));
        },
        [](const std::exception &e) { qWarning() << "createWaiterRequest error:" << e.what(); });
}

void RestaurantWaiterBoard::openRaiseCall()
{
    // Lets the sheet send again after the call of its previous opening.
    m_raiseCall.restart();
    // Not awaited: the sheet opens with empty lists, and the catalogue's change signal fills them
    // later. Tables that are already held are not fetched again.
    if (m_catalogue.posTables().isEmpty())
        DomainBase::startDetached(m_catalogue.fetchPosTables(), "fetchPosTables");
    Q_EMIT raiseCallChanged();
}

QStringList RestaurantWaiterBoard::raiseCallAreas() const
{
    return quenmora::waiter_calls::raiseCallAreas(m_catalogue.posTables().items());
}

int RestaurantWaiterBoard::raiseCallAreaOf(const QString &tableCode) const
{
    return quenmora::waiter_calls::raiseCallAreaOf(m_catalogue.posTables().items(), tableCode);
}

QStringList RestaurantWaiterBoard::raiseCallTables() const
{
    return quenmora::waiter_calls::raiseCallTables(m_catalogue.posTables().items());
}

bool RestaurantWaiterBoard::resolveAllBusy() const { return m_floor.allCallsBeingResolved(); }

// Returns a pointer into the floor's list, or null when no call has this id. Use it at once; it
// must not be kept across a change of the list.
const RestaurantWaiterRequest *RestaurantWaiterBoard::request(const QString &id) const
{
    const qsizetype at
        = m_floor.waiterRequests().indexWhere([&](const RestaurantWaiterRequest &r) { return r.id == id; });
    return at < 0 ? nullptr : &m_floor.waiterRequests().at(at);
}

// Gives one of two shapes, told apart by "kind": a bill when the rules find an order to show,
// otherwise a summary written out from the call itself.
QVariantMap RestaurantWaiterBoard::orderSheet(const QString &requestId) const
{
    const RestaurantWaiterRequest *r = request(requestId);
    if (!r)
        return {};
    const OrderSheetChoice choice = chooseOrderSheet(*r, m_orders.orders().items());
    if (choice.billOrderId) {
        // A missing amount is passed as a null value so that QML can tell it from an amount of 0.
        // An empty order number likewise becomes null.
        return {{QStringLiteral("kind"), QStringLiteral("bill")},
                {QStringLiteral("orderId"), *choice.billOrderId},
                {QStringLiteral("amount"), choice.amount ? QVariant(*choice.amount) : QVariant()},
                {QStringLiteral("fallbackTable"), choice.fallbackTable},
                {QStringLiteral("fallbackOrderNumber"),
                 choice.fallbackOrderNumber.isEmpty() ? QVariant() : QVariant(choice.fallbackOrderNumber)}};
    }
    QVariantList lines;
    for (const OrderSheetLine &l : choice.lines) {
        lines.append(QVariantMap{{QStringLiteral("quantityText"), QString::number(l.quantity) + QLatin1Char('x')},
                                 {QStringLiteral("name"), l.name},
                                 {QStringLiteral("variation"), l.variation},
                                 {QStringLiteral("total"), sheetMoney(l.lineTotal)}});
    }
    // A missing name and an empty one are treated alike; either way the server line takes the
    // floor's simulated name.
    const QString waiter = r->waiterName.value_or(QString());
    // The heading counts lines, not portions: "3x" of one dish and "1x" of another give "Ordered
    // Dishes (2)". The called line is worked out once, so its age does not advance while the sheet
    // stays open with the same map.
    return {{QStringLiteral("kind"), QStringLiteral("summary")},
            {QStringLiteral("requestId"), r->id},
            {QStringLiteral("tableCode"), r->tableCode},
            {QStringLiteral("serverLine"), areaOf(*r) + QStringLiteral(" • Server: ")
                                               + (waiter.isEmpty() ? FloorDomain::simulatedCallWaiterName() : waiter)},
            {QStringLiteral("resolved"), r->isResolved},
            {QStringLiteral("requestedLine"), QStringLiteral("Guest Requested: ") + r->requestType},
            {QStringLiteral("calledLine"), QStringLiteral("Called ") + timeAgoText(r->requestedAt, quenmora::Clock::now())
                                               + QStringLiteral(" • Status: ")
                                               + (r->isResolved ? QStringLiteral("Attended") : QStringLiteral("Awaiting Staff"))},
            {QStringLiteral("badges"), choice.badges},
            {QStringLiteral("heading"), QStringLiteral("Ordered Dishes (%1)").arg(lines.size())},
            {QStringLiteral("lines"), lines},
            {QStringLiteral("subtotal"), sheetMoney(choice.subtotal)},
            {QStringLiteral("tax"), sheetMoney(choice.tax)},
            {QStringLiteral("total"), sheetMoney(choice.total)},
            {QStringLiteral("attendText"), r->isResolved ? QStringLiteral("Attended") : QStringLiteral("Mark Attended")}};
}
