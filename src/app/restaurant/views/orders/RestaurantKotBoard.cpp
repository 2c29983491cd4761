/*
 * Turns the kitchen's ticket list into rows for a grid of cards and passes the card and dialog
 * actions on to the kitchen domain. A row is only a position in the ticket list, so data() goes
 * from row to position to the live ticket. A changed ticket list runs through reindex(), which
 * refreshes the search texts and then calls rebuild(); a new filter, search text or order list
 * goes straight to rebuild(). Actions name a ticket by its id, because positions shift when the
 * list changes.
 */
#include "restaurant/views/orders/RestaurantKotBoard.h"

#include "restaurant/controllers/catalogue/CatalogueDomain.h"
#include "restaurant/controllers/common/WriteGate.h"
#include "restaurant/controllers/kitchen/KitchenDomain.h"
#include "restaurant/controllers/orders/OrderStatusWords.h"
#include "restaurant/controllers/orders/OrdersDomain.h"
#include "restaurant/models/RestaurantCartItem.h"
#include "restaurant/models/RestaurantKOT.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/common/ListLoadNotice.h"
#include "restaurant/views/common/ViewDomains.h"

using namespace quenmora::kitchen;

RestaurantKotBoard::RestaurantKotBoard(QObject *parent)
    : RestaurantKotBoard(quenmora::views::appDomains(), parent)
{
}

// The domains are held by reference and must outlive the board; the load notice is a child object
// and goes with it.
RestaurantKotBoard::RestaurantKotBoard(const quenmora::views::Domains &domains, QObject *parent)
    : QAbstractListModel(parent), m_catalogue(domains.catalogue), m_orders(domains.orders), m_kitchen(domains.kitchen),
      m_loadNotice(new ListLoadNotice(QStringLiteral("the kitchen tickets"), this))
{
    m_loadNotice->follow(m_kitchen, &KitchenDomain::kotsLoad, &KitchenDomain::kotsLoadChanged, m_kitchen.kotsModel(),
                         [this] { return !m_kitchen.kots().isEmpty(); });
    // The notice feeds contentState and the chip counts, and both announce themselves through
    // rowsChanged.
    connect(m_loadNotice, &ListLoadNotice::changed, this, &RestaurantKotBoard::rowsChanged);

    // Must lead to reindex(), not rebuild(): rebuild() reads the search texts by ticket position
    // and would run past their end once the list has grown.
    connect(m_kitchen.kotsModel(), &RestaurantListModel::changed, this, &RestaurantKotBoard::reindex);
    // The number of a card can come from a matching order.
    connect(m_orders.ordersModel(), &RestaurantListModel::changed, this, &RestaurantKotBoard::rebuild);
    // The ongoing orders are the second place where a card's number is looked up, so they refresh
    // the cards too.
    connect(&m_orders, &OrdersDomain::ongoingOrdersChanged, this, &RestaurantKotBoard::rebuild);
    // One flag, two signals: the sync button listens to syncingChanged, while the "loading"
    // content state listens to rowsChanged.
    connect(&m_kitchen, &KitchenDomain::isKotsLoadingChanged, this, [this] {
        Q_EMIT syncingChanged();
        Q_EMIT rowsChanged();
    });
    connect(&m_kitchen, &KitchenDomain::kotsReachableChanged, this, &RestaurantKotBoard::syncingChanged);
    // A stage step started or ended: the cards read their busy stage buttons again.
    connect(&quenmora::controller::WriteGate::instance(), &quenmora::controller::WriteGate::changed, this, [this] {
        // A stage step leaves the choice of rows alone, so the higher revision is enough and no
        // model reset is needed.
        ++m_revision;
        Q_EMIT rowsChanged();
    });
    // Tickets loaded before this board existed send no further change signal, so the first rows
    // are built here.
    reindex();
}

void RestaurantKotBoard::reindex()
{
    const QList<RestaurantKOT> &tickets = m_kitchen.kots().items();
    m_searchTexts.clear();
    m_searchTexts.reserve(tickets.size());
    for (const RestaurantKOT &t : tickets)
        m_searchTexts.append(ticketSearchTexts(t));
    rebuild();
}

// Chooses the rows anew under a full model reset. Needs one entry in m_searchTexts per ticket, in
// the same order. With four tickets of which the second and fourth pass, m_rows becomes 1, 3.
void RestaurantKotBoard::rebuild()
{
    beginResetModel();
    m_rows.clear();
    const QList<RestaurantKOT> &tickets = m_kitchen.kots().items();
    for (int i = 0; i < tickets.size(); ++i) {
        if (passesFilter(tickets.at(i), m_searchTexts.at(i), m_filter))
            m_rows.append(i);
    }
    endResetModel();
    // Raised before the signal, so that a binding woken by rowsChanged already reads the new
    // number.
    ++m_revision;
    Q_EMIT rowsChanged();
}

int RestaurantKotBoard::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is itself a card and has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QString RestaurantKotBoard::displayNumberOf(const RestaurantKOT &t) const
{
    return displayNumber(t, m_orders.orders().items(), m_orders.ongoingOrders());
}

// Each line carries its position and its key, which a dialog hands back so that currentPosition()
// can find the line again.
QVariantList RestaurantKotBoard::linesOf(const RestaurantKOT &t) const
{
    QVariantList lines;
    for (int i = 0; i < t.items.size(); ++i) {
        const RestaurantKOTItem &line = t.items.at(i);
        lines.append(QVariantMap{{QStringLiteral("position"), i},
                                 {QStringLiteral("key"), lineKey(line)},
                                 {QStringLiteral("text"), lineText(line)},
                                 {QStringLiteral("quantityText"), QString::number(line.quantity) + QLatin1Char('x')},
                                 {QStringLiteral("note"), line.note.value_or(QString())},
                                 {QStringLiteral("isCooked"), line.isCooked}});
    }
    return lines;
}

QVariant RestaurantKotBoard::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const int at = m_rows.at(index.row());
    // The ticket list may already be shorter than when the rows were chosen; a position past its
    // end gives an empty value until the next rebuild.
    if (at >= m_kitchen.kots().size())
        return {};
    const RestaurantKOT &t = m_kitchen.kots().at(at);
    switch (role) {
    case TicketIdRole:
        return t.id;
    case KotNumberRole:
        return t.kotNumber;
    case DisplayNumberRole:
        return displayNumberOf(t);
    case CustomerLineRole:
        return customerLine(t);
    case WaiterLineRole:
        return waiterLine(t);
    case CategoryTextRole:
        return categoryText(t);
    case OrderTypeRole:
        return int(t.orderType);
    case OrderTimeRole:
        return orderTimeText(t);
    case OrderNumberTextRole:
        return orderNumberText(t, ticketOrder(t, m_orders.orders().items(), m_orders.ongoingOrders()));
    case ItemsCaptionRole:
        return itemsCaption(t);
    case ReadyPillRole:
        return readyPillText(t);
    case AllReadyRole:
        return allReady(t);
    case ActiveRole:
        return quenmora::controller::isActiveTicket(t);
    case StatusRole:
        return int(t.status);
    case BadgeRole:
        return stageLook(t.status).badge;
    case BadgeTextColorRole:
        return stageLook(t.status).text;
    case BadgeGroundRole:
        return stageLook(t.status).ground;
    case StageButtonRole:
        return stageLook(t.status).button;
    case StageBusyRole:
        // Asked from the kitchen domain at each read and not stored here; the WriteGate connection
        // in the constructor makes the cards ask again.
        return m_kitchen.stageStepRunning(t.id);
    case LinesRole:
        return linesOf(t);
    default:
        return {};
    }
}

QHash<int, QByteArray> RestaurantKotBoard::roleNames() const
{
    return {{TicketIdRole, "ticketId"},         {KotNumberRole, "kotNumber"},
            {DisplayNumberRole, "displayNumber"}, {CustomerLineRole, "customerLine"},
            {WaiterLineRole, "waiterLine"},       {CategoryTextRole, "categoryText"},
            {OrderTypeRole, "orderType"},         {OrderTimeRole, "orderTime"},
            {OrderNumberTextRole, "orderNumberText"}, {ItemsCaptionRole, "itemsCaption"},
            {ReadyPillRole, "readyPill"},         {AllReadyRole, "allReady"},
            {ActiveRole, "active"},               {StatusRole, "status"},
            {BadgeRole, "badge"},                 {BadgeTextColorRole, "badgeTextColor"},
            {BadgeGroundRole, "badgeGround"},     {StageButtonRole, "stageButton"},
            {StageBusyRole, "stageBusy"},         {LinesRole, "lines"}};
}

// A number outside the enumeration means no stage filter, so -1 and 99 both end as an empty
// optional. Setting 99 while no filter is set therefore counts as no change and spares the reset.
void RestaurantKotBoard::setSelectedStatus(int status)
{
    std::optional<KotStatus> next;
    if (status >= int(KotStatus::newKot) && status <= int(KotStatus::cancelled))
        next = KotStatus(status);
    if (next == m_filter.status)
        return;
    m_filter.status = next;
    // Listeners still see the old rows at this point; the rowsChanged sent by rebuild() tells them
    // of the new ones.
    Q_EMIT filterChanged();
    rebuild();
}

void RestaurantKotBoard::setSearchQuery(const QString &text)
{
    // Trimmed before the comparison, so a space typed after "12" neither resets the model nor
    // sends a signal.
    const QString trimmed = text.trimmed();
    if (trimmed == m_filter.search)
        return;
    m_filter.search = trimmed;
    Q_EMIT filterChanged();
    rebuild();
}

// Counts over the whole ticket list and not over m_rows, so the chosen stage and the search text
// leave the numbers alone.
QList<StageChip> RestaurantKotBoard::chips() const { return stageChips(m_kitchen.kots().items()); }

QVariantList RestaurantKotBoard::chipsVariant() const
{
    QVariantList out;
    for (const StageChip &chip : chips()) {
        // A chip without a stage gets -1, the value setSelectedStatus() takes back as no filter.
        // It shows as selected when the filter is empty too, since two empty optionals compare
        // equal.
        out.append(QVariantMap{{QStringLiteral("label"), chip.label},
                               {QStringLiteral("status"), chip.status ? int(*chip.status) : -1},
                               {QStringLiteral("count"), m_loadNotice->badgeText(chip.count)},
                               {QStringLiteral("selected"), chip.status == m_filter.status}});
    }
    return out;
}

// The order of the tests matters. "loading" needs a ticket list that is still empty, so a repeated
// sync leaves the present cards standing. "failed" comes before "empty", which is left for a known
// list without tickets or a filter that lets none through.
QString RestaurantKotBoard::contentState() const
{
    if (m_kitchen.isKotsLoading() && m_kitchen.kots().isEmpty())
        return QStringLiteral("loading");
    if (m_rows.isEmpty() && m_loadNotice->listUnknown())
        return QStringLiteral("failed");
    return m_rows.isEmpty() ? QStringLiteral("empty") : QStringLiteral("tickets");
}

bool RestaurantKotBoard::isSyncing() const { return m_kitchen.isKotsLoading(); }

bool RestaurantKotBoard::isLive() const { return m_kitchen.kotsReachable(); }

QString RestaurantKotBoard::syncLabel() const
{
    // A running load wins over the result of the last one.
    if (isSyncing())
        return QStringLiteral("Syncing");
    return isLive() ? QStringLiteral("Sync Live") : QStringLiteral("Offline");
}

// Nobody waits for the task; its outcome reaches the board through the kitchen domain's signals.
void RestaurantKotBoard::sync() { DomainBase::startDetached(m_kitchen.fetchKots(false), "fetchKots"); }

void RestaurantKotBoard::clearFilters()
{
    if (!showClearFilters())
        return;
    // Stage and search are emptied together, so the model is reset once and not twice.
    m_filter = {};
    Q_EMIT filterChanged();
    rebuild();
}

void RestaurantKotBoard::advance(const QString &ticketId, int fromStage)
{
    // A negative stage is handed on as no stage at all; 0 and above become the KotStatus of that
    // value.
    const std::optional<KotStatus> from = fromStage >= 0 ? std::optional<KotStatus>(KotStatus(fromStage)) : std::nullopt;
    DomainBase::startDetached(m_kitchen.advanceKotStatus(ticketId, from), "advanceKotStatus");
}

void RestaurantKotBoard::advanceFromDetails(const QString &ticketId, int fromStage)
{
    advance(ticketId, fromStage);
    RestaurantSnackbar::success(QStringLiteral("KOT status advanced!"));
}

void RestaurantKotBoard::toggleCooked(const QString &ticketId, int position)
{
    m_kitchen.toggleKotItemCooked(ticketId, position);
}

// The prefixes keep ids and names apart: a line with id 12 gives "id:12", a dish named "12"
// without an id gives "name:12". Lines without ids that share a name share a key.
QString RestaurantKotBoard::lineKey(const RestaurantKOTItem &line)
{
    return line.id ? QStringLiteral("id:") + QString::number(*line.id) : QStringLiteral("name:") + line.name;
}

// The pointer leads into the live ticket list, so use it at once and don't keep it across a change
// of that list.
const RestaurantKOT *RestaurantKotBoard::ticket(const QString &ticketId) const
{
    const qsizetype at = m_kitchen.kots().indexWhere([&](const RestaurantKOT &t) { return t.id == ticketId; });
    return at < 0 ? nullptr : &m_kitchen.kots().at(at);
}

// If a dialog was opened for "id:7" at position 2 and a line above it has gone since, position 2
// no longer matches and the search finds the line at 1.
int RestaurantKotBoard::currentPosition(const QString &ticketId, int position, const QString &key) const
{
    const RestaurantKOT *t = ticket(ticketId);
    if (!t)
        return -1;
    // The old position is tried first because keys can repeat: of two lines with the same name,
    // the one that was picked is kept. The range test must stand before at().
    if (position >= 0 && position < t->items.size() && lineKey(t->items.at(position)) == key)
        return position;
    for (int i = 0; i < t->items.size(); ++i) {
        if (lineKey(t->items.at(i)) == key)
            return i;
    }
    return -1;
}

void RestaurantKotBoard::saveNote(const QString &ticketId, int position, const QString &key, const QString &note)
{
    const int at = currentPosition(ticketId, position, key);
    // A line or ticket that has gone in the meantime gives -1, and no note is written.
    if (at >= 0)
        m_kitchen.updateKotItemNote(ticketId, at, note.trimmed());
}

void RestaurantKotBoard::removeLine(const QString &ticketId, int position, const QString &key)
{
    // Looked up again right before the call, since the remembered position may now belong to
    // another dish.
    const int at = currentPosition(ticketId, position, key);
    if (at >= 0)
        DomainBase::startDetached(m_kitchen.removeKotItem(ticketId, at), "removeKotItem");
}

void RestaurantKotBoard::cancelTicket(const QString &ticketId)
{
    DomainBase::startDetached(m_kitchen.cancelKot(ticketId), "cancelKot");
}

// Only gathers the preview's inputs and sends them out by signal. The order, its lines and the
// guest count are worked out from the ticket, the menu and the order lists as they stand now.
void RestaurantKotBoard::printTicket(const QString &ticketId)
{
    const RestaurantKOT *t = ticket(ticketId);
    if (!t)
        return;
    QVariantList lines;
    for (const RestaurantCartItem &line : reprintLines(*t, m_catalogue.menuItems().items()))
        lines.append(QVariant::fromValue(line));
    const int guests = reprintGuests(*t, m_orders.orders().items(), m_orders.ongoingOrders());
    Q_EMIT previewRequested(QVariant::fromValue(reprintOrder(*t, guests)), lines, printNumber(*t));
}

QVariantMap RestaurantKotBoard::ticketDetails(const QString &ticketId) const
{
    const RestaurantKOT *t = ticket(ticketId);
    if (!t)
        return {};
    // A snapshot that doesn't follow later changes. The caption counts lines, not portions: one
    // line of 4 and one of 1 give "KITCHEN LINE ITEMS (2)". Served and cancelled tickets can't
    // advance.
    return {{QStringLiteral("ticketId"), t->id},
            {QStringLiteral("kotNumber"), t->kotNumber},
            {QStringLiteral("displayNumber"), displayNumberOf(*t)},
            {QStringLiteral("tableCode"), t->tableCode},
            {QStringLiteral("subtitle"), orderNumberText(*t, ticketOrder(*t, m_orders.orders().items(), m_orders.ongoingOrders()))
                                             + QStringLiteral(" • Created ") + clockText(*t)},
            {QStringLiteral("caption"), QStringLiteral("KITCHEN LINE ITEMS (%1)").arg(t->items.size())},
            {QStringLiteral("canAdvance"), t->status != KotStatus::served && t->status != KotStatus::cancelled},
            {QStringLiteral("status"), int(t->status)},
            {QStringLiteral("lines"), linesOf(*t)}};
}

QVariantMap RestaurantKotBoard::rowData(int row) const
{
    QVariantMap out;
    if (row < 0 || row >= rowCount())
        return out;
    const QModelIndex at = index(row);
    // Going through roleNames() keeps the map in step with the model: a role added there appears
    // here as well.
    const QHash<int, QByteArray> roles = roleNames();
    for (auto it = roles.cbegin(); it != roles.cend(); ++it)
        out.insert(QString::fromLatin1(it.value()), data(at, it.key()));
    return out;
}
