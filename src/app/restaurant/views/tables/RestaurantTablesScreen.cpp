/*
 * Feeds the tables screen as a flat list model whose rows are either an area heading or one strip
 * of table cards. Changes of the floor, reservation and ticket lists or of a filter go through
 * rebuild(), which regroups the tables into sections and then calls relayout(); a change of width
 * or view type needs only relayout(), which cuts the same sections into strips. Sections hold
 * positions in the floor's table list, not copies, so cells are made from the live list when a row
 * is read. Card actions look the table up by id and pass the change to the cart, session or floor
 * domain. Settling spans several steps: settle() asks the server for unpaid orders, remembers the
 * table in m_settling and requests the payment dialog, and paymentMoved() finishes once that
 * dialog turns done.
 */
#include "restaurant/views/tables/RestaurantTablesScreen.h"
#include "restaurant/core/CountText.h"

#include "restaurant/controllers/admin/AdminDomain.h"
#include "restaurant/controllers/cart/CartDomain.h"
#include "restaurant/controllers/floor/FloorDomain.h"
#include "restaurant/controllers/kitchen/KitchenDomain.h"
#include "restaurant/controllers/orders/OrdersDomain.h"
#include "restaurant/controllers/session/SessionDomain.h"
#include "restaurant/core/MoneyText.h"
#include "restaurant/models/OrderNumber.h"
#include "restaurant/models/RestaurantArea.h"
#include "restaurant/models/RestaurantKOT.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/RestaurantReservation.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/common/ListLoadNotice.h"
#include "restaurant/views/pos/PosPaymentDialogModel.h"
#include "restaurant/views/qrcodes/RestaurantQrCodesRules.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/tables/RestaurantTablesRules.h"
#include "ThemeColours.h"

namespace theme = quenmora::theme;

using namespace quenmora::tables;

namespace {

// An opaque colour becomes "#rrggbb"; one with transparency becomes "#aarrggbb", because the short
// form would drop the alpha and paint it solid.
QString colorName(const QColor &c)
{
    return c.alpha() == 255 ? c.name(QColor::HexRgb) : c.name(QColor::HexArgb);
}

// The action travels to the view as an int and comes back unchanged as the argument of
// cardAction(), so both ends rely on the CardAction numbering.
QVariantMap buttonMap(quenmora::tables::CardAction action)
{
    return {{QStringLiteral("label"), cardActionLabel(action)},
            {QStringLiteral("action"), int(action)},
            {QStringLiteral("primary"), isPrimaryAction(action)},
            {QStringLiteral("release"), action == quenmora::tables::CardAction::release}};
}

}  // namespace

RestaurantTablesScreen::RestaurantTablesScreen(QObject *parent)
    : RestaurantTablesScreen(quenmora::views::appDomains(), parent)
{
}

RestaurantTablesScreen::RestaurantTablesScreen(const quenmora::views::Domains &domains, QObject *parent)
    : QAbstractListModel(parent), m_session(domains.session), m_cart(domains.cart), m_orders(domains.orders),
      m_kitchen(domains.kitchen), m_floor(domains.floor), m_admin(domains.admin),
      m_rights(domains.admin, this, [this] { Q_EMIT permissionsChanged(); }),
      m_loadNotice(new ListLoadNotice(QStringLiteral("the tables"), this))
{
    // The lambda tells the notice whether tables are already held, so it can tell a failed refresh
    // over an existing list from having nothing to show.
    m_loadNotice->follow(m_floor, &FloorDomain::tablesLoad, &FloorDomain::tablesLoadChanged, m_floor.tablesModel(),
                         [this] { return !m_floor.tables().isEmpty(); });
    // empty() reads the notice as well as the rows, so a change of load state has to be signalled
    // even when no row changed.
    connect(m_loadNotice, &ListLoadNotice::changed, this, &RestaurantTablesScreen::rowsChanged);

    // Sections store positions in this list, so any change to it makes them stale and they must be
    // computed again.
    connect(m_floor.tablesModel(), &RestaurantListModel::changed, this, &RestaurantTablesScreen::rebuild);
    // Reservations and tickets feed m_lookups, which decides the reserved mark and the ticket
    // chip; a change there can also move a table in or out of the availability filter.
    connect(m_floor.reservationsModel(), &RestaurantListModel::changed, this, &RestaurantTablesScreen::rebuild);
    connect(m_kitchen.kotsModel(), &RestaurantListModel::changed, this, &RestaurantTablesScreen::rebuild);
    // Areas only supply the pills. The sections take their names from the tables themselves, so no
    // rebuild is needed here.
    connect(m_floor.areasModel(), &RestaurantListModel::changed, this, &RestaurantTablesScreen::pillsChanged);
    // The area filter lives in the floor domain, so this connection also catches changes made
    // outside this screen. It affects both which pill is selected and which tables are listed.
    connect(&m_floor, &FloorDomain::selectedAreaFilterChanged, this, [this] {
        Q_EMIT pillsChanged();
        rebuild();
    });
    // Lists loaded before this screen existed will not signal again for it, so the first rows are
    // built here.
    rebuild();
}

int RestaurantTablesScreen::rowCount(const QModelIndex &parent) const
{
    // The model is flat: only the invisible root has rows, and a valid parent has none.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QHash<int, QByteArray> RestaurantTablesScreen::roleNames() const
{
    return {{KindRole, "kind"}, {TitleRole, "title"}, {CountTextRole, "countText"}, {CellsRole, "cells"}};
}

QVariant RestaurantTablesScreen::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    const Section &section = m_sections.at(row.section);
    switch (role) {
    case KindRole:
        return row.heading ? QStringLiteral("section") : QStringLiteral("tables");
    case TitleRole:
        return section.areaName;
    case CountTextRole:
        // The count covers the whole section, not the strip: with 9 tables in 4 columns, the
        // heading and all three strips report 9.
        return tablesCountText(int(section.rows.size()));
    case CellsRole: {
        QVariantList cells;
        if (row.heading)
            return cells;
        const QList<RestaurantTable> &tables = m_floor.tables().items();
        for (int i = row.first; i < row.first + row.count; ++i) {
            // A strip covers positions first to first + count - 1 of its section, and each entry
            // there is in turn a position in the floor's list. The check below skips a position
            // past the end should the list be shorter than when the sections were built.
            const int at = section.rows.at(i);
            if (at < tables.size())
                cells.append(cellOf(tables.at(at)));
        }
        return cells;
    }
    default:
        return {};
    }
}

void RestaurantTablesScreen::setViewType(const QString &v)
{
    if (v == m_viewType)
        return;
    m_viewType = v;
    Q_EMIT viewChanged();
    // The view type changes only how many cards fit in a strip, so the sections can stay as they
    // are.
    relayout();
}

void RestaurantTablesScreen::setAvailabilityFilter(const QString &v)
{
    if (v == m_availability)
        return;
    m_availability = v;
    Q_EMIT viewChanged();
    // Unlike the view type, this filter decides which tables belong to the sections, so they are
    // grouped anew.
    rebuild();
}

QString RestaurantTablesScreen::availabilityLabel() const { return availabilityButtonLabel(m_availability); }

void RestaurantTablesScreen::setAvailableWidth(double w)
{
    // A relative comparison, so rounding noise in the width reported by the layout does not count
    // as a resize.
    if (qFuzzyCompare(w, m_width))
        return;
    // Read before m_width is replaced, to detect a crossed breakpoint. In the list view 1000 to
    // 1200 stays at 3 columns and keeps the rows, while 1200 to 1300 gives 4 and cuts them again.
    // Without this test each step of a window drag would reset the model.
    const int before = columns();
    m_width = w;
    Q_EMIT widthChanged();
    if (columns() != before) {
        Q_EMIT viewChanged();
        relayout();
    }
}

bool RestaurantTablesScreen::narrow() const { return isNarrow(m_width); }

int RestaurantTablesScreen::columns() const
{
    if (m_viewType == u"grid")
        return gridColumns(m_width);
    if (m_viewType == u"layout")
        return layoutColumns(m_width);
    // Any view type other than "grid" or "layout" is treated as the list; gap() falls back the
    // same way.
    return listColumns(m_width);
}

int RestaurantTablesScreen::gap() const
{
    if (m_viewType == u"grid")
        return 10;
    if (m_viewType == u"layout")
        return 14;
    return 12;
}

// The qualified name is needed: inside the class, cardHeight alone means this member, which takes
// no width.
int RestaurantTablesScreen::cardHeight() const { return quenmora::tables::cardHeight(m_width); }

QVariantList RestaurantTablesScreen::areaPills() const
{
    const QString filter = m_floor.selectedAreaFilter();
    QVariantList out;
    // The value "All" is the word passesArea() takes as keeping every table, and the last argument
    // tells the rule that this is the catch-all pill and not an area of that name.
    out.append(QVariantMap{{QStringLiteral("label"), QStringLiteral("All Areas")},
                           {QStringLiteral("value"), QStringLiteral("All")},
                           {QStringLiteral("selected"), isAreaPillSelected(QStringLiteral("All"), filter, true)}});
    for (const RestaurantArea &a : m_floor.areas().items())
        out.append(QVariantMap{{QStringLiteral("label"), a.name},
                               {QStringLiteral("value"), a.name},
                               {QStringLiteral("selected"), isAreaPillSelected(a.name, filter, false)}});
    return out;
}

QVariantList RestaurantTablesScreen::availabilityEntries()
{
    auto entry = [](const char *label, const char *value, const QString &dot) {
        return QVariantMap{{QStringLiteral("label"), QString::fromUtf8(label)},
                           {QStringLiteral("value"), QString::fromUtf8(value)},
                           {QStringLiteral("dot"), dot}};
    };
    return {entry("Show All", "", QString()), entry("Available", "available", theme::emerald500.name()),
            entry("Running (Occupied)", "running", theme::selection.name()), entry("Reserved", "reserved", theme::red500.name())};
}

// Besides drawing the buttons, this list is what quickStatus() checks against, so a status added
// here becomes settable by hand.
QVariantList RestaurantTablesScreen::quickStatusButtons()
{
    auto entry = [](const char *label, TableStatus status, theme::Colour colour) {
        return QVariantMap{{QStringLiteral("label"), QString::fromUtf8(label)},
                           {QStringLiteral("status"), int(status)},
                           {QStringLiteral("color"), colour.name()}};
    };
    return {entry("Available", TableStatus::available, theme::emerald500), entry("Running", TableStatus::occupied, theme::selection),
            entry("Reserved", TableStatus::reserved, theme::red500), entry("Billed", TableStatus::billed, theme::violet500)};
}

// No rows counts as empty only when the list is actually known; while it is unknown the load
// notice speaks instead of a claim that there are no tables. A filter that matches nothing also
// counts as empty.
bool RestaurantTablesScreen::empty() const { return m_rows.isEmpty() && !m_loadNotice->listUnknown(); }

void RestaurantTablesScreen::load()
{
    // Both fetches run detached and nothing is awaited; the screen reacts to the models' changed
    // signals connected in the constructor.
    DomainBase::startDetached(m_floor.fetchTablesApi(), "fetchTablesApi");
    DomainBase::startDetached(m_floor.fetchAreasApi(), "fetchAreasApi");
}

// No rebuild here: the domain's selectedAreaFilterChanged signal triggers it, so a filter set from
// elsewhere takes the same path.
void RestaurantTablesScreen::selectArea(const QString &value) { m_floor.setSelectedAreaFilter(value); }

void RestaurantTablesScreen::rebuild()
{
    m_sections.clear();
    // The lookups must be fresh before tableSections() runs, since the availability filter needs
    // the reserved mark. They are kept as a member because cellOf() reads them for each card,
    // which avoids scanning both lists per table.
    m_lookups = TableLookups(m_floor.reservations().items(), m_kitchen.kots().items());
    for (TableSection &s :
        tableSections(m_floor.tables().items(), m_lookups, m_availability, m_floor.selectedAreaFilter()))
        m_sections.append(Section{std::move(s.areaName), std::move(s.rows)});
    relayout();
}

void RestaurantTablesScreen::relayout()
{
    // The number of rows and their meaning can change completely, so the view is told to drop
    // everything instead of receiving single inserts and removals.
    beginResetModel();
    m_rows.clear();
    const int cols = columns();
    for (int s = 0; s < m_sections.size(); ++s) {
        m_rows.append(Row{s, true, 0, 0});
        const int n = int(m_sections.at(s).rows.size());
        // Cuts the section into strips of cols cards, the last one taking the rest: 10 tables in 4
        // columns give (0, 4), (4, 4) and (8, 2).
        for (int first = 0; first < n; first += cols)
            m_rows.append(Row{s, false, first, std::min(cols, n - first)});
    }
    endResetModel();
    // Sent after the reset has ended, so listeners that read the rows or empty() see the finished
    // state.
    Q_EMIT rowsChanged();
}

// Returns a pointer into the floor's own list, or null for an unknown id. It holds only until that
// list changes, so look the table up again after an await or in a deferred callback instead of
// keeping it.
const RestaurantTable *RestaurantTablesScreen::find(const QString &tableId) const
{
    const qsizetype i = m_floor.tables().indexWhere([&](const RestaurantTable &t) { return t.id == tableId; });
    return i < 0 ? nullptr : &m_floor.tables().at(i);
}

QVariantMap RestaurantTablesScreen::cellOf(const RestaurantTable &t) const
{
    // The reserved mark combines the table's own status with live reservations, so a table can
    // show as reserved while its stored status says available. The label, colours and buttons all
    // derive from the resulting state.
    const bool reserved = m_lookups.isReserved(t);
    const TableState state = tableState(t, reserved);
    const bool running = isRunning(state);
    const TileColors grid = gridColors(state);
    const TileColors floor = floorColors(state);
    const Chairs chairs = chairsFor(t.seatingCapacity);
    const CardButtons buttons = cardButtons(state);
    // Tickets are counted only for a running table; otherwise 0 leaves the ticket chip's text
    // empty.
    const int tickets = running ? m_lookups.openTickets(t) : 0;

    QString middle;
    QString middleColor;
    QString chip;
    // Running is tested before reserved, so an occupied table shows its bill total even if another
    // reservation points at it. An available table gets no tile chip.
    if (running) {
        middle = quenmora::money::plainRupees(t.activeOrderTotal, 0);
        middleColor = theme::textPrimary.name();
        chip = middle;
    } else if (state == TableState::reserved) {
        middle = QStringLiteral("Reserved Guest");
        middleColor = theme::rose600.name();
        chip = QStringLiteral("Reserved");
    } else {
        middle = QStringLiteral("Ready for Guests");
        middleColor = theme::emerald600.name();
    }
    // "status" is the stored value, while "stateLabel" and the colours follow the derived state;
    // the two can differ for a table reserved only through a reservation.
    return {{QStringLiteral("tableId"), t.id},
            {QStringLiteral("tableCode"), t.tableCode},
            {QStringLiteral("areaName"), t.areaName},
            {QStringLiteral("capacity"), t.seatingCapacity},
            {QStringLiteral("seatsText"), seatsText(t.seatingCapacity)},
            {QStringLiteral("personsText"), quenmora::counts::counted(t.seatingCapacity, QStringLiteral("Person"), QStringLiteral("Persons"))},
            {QStringLiteral("status"), int(t.status)},
            {QStringLiteral("stateLabel"), stateLabel(state)},
            {QStringLiteral("stateColor"), colorName(stateColor(state))},
            {QStringLiteral("running"), running},
            {QStringLiteral("kotChip"), tickets > 0 ? kotChipText(tickets) : QString()},
            {QStringLiteral("middleText"), middle},
            {QStringLiteral("middleColor"), middleColor},
            {QStringLiteral("tileChip"), chip},
            {QStringLiteral("first"), buttonMap(buttons.first)},
            {QStringLiteral("second"), buttonMap(buttons.second)},
            {QStringLiteral("gridText"), colorName(grid.text)},
            {QStringLiteral("gridFill"), colorName(grid.fill)},
            {QStringLiteral("gridBorder"), colorName(grid.border)},
            {QStringLiteral("floorText"), colorName(floor.text)},
            {QStringLiteral("floorFill"), colorName(floor.fill)},
            {QStringLiteral("floorBorder"), colorName(floor.border)},
            {QStringLiteral("round"), isRoundTable(t.seatingCapacity)},
            {QStringLiteral("chairLeft"), chairs.left},
            {QStringLiteral("chairRight"), chairs.right},
            {QStringLiteral("floorLabel"), floorLabel(t.seatingCapacity)},
            {QStringLiteral("sheetTitle"), QStringLiteral("Table %1 (%2)").arg(t.tableCode, t.areaName)},
            {QStringLiteral("openPosLabel"), QStringLiteral("Open POS for ") + t.tableCode}};
}

QVariantMap RestaurantTablesScreen::cell(const QString &tableId) const
{
    const RestaurantTable *t = find(tableId);
    // An id that is no longer listed gives an empty map, which the view has to handle as the table
    // being gone.
    return t ? cellOf(*t) : QVariantMap();
}

void RestaurantTablesScreen::cardAction(const QString &tableId, int action)
{
    const RestaurantTable *t = find(tableId);
    if (!t)
        return;
    // Copied out so that the messages below do not read through t after the status call.
    const QString code = t->tableCode;
    switch (quenmora::tables::CardAction(action)) {
    case quenmora::tables::CardAction::showOrder:
        return;  // the screen opens the running-bill dialog
    case quenmora::tables::CardAction::newKot:
    case quenmora::tables::CardAction::openPos:
        handOff(tableId);
        return;
    case quenmora::tables::CardAction::seatAndOrder:
        // The callback captures the id, not t: it runs when the permission is granted, and by then
        // the list may have been replaced, so the table is looked up again and may be gone.
        m_admin.enforcePermission(this, QStringLiteral("Show POS"), std::function<void()>([this, tableId] {
            const RestaurantTable *seated = find(tableId);
            if (!seated)
                return;
            // The cart gets the table and the dine-in type before the tab is switched, so the tab
            // opens on a prepared order. Marking the table occupied is what sets this apart from
            // handOff().
            m_cart.setSelectedTable(*seated);
            m_cart.assignOrderType(OrderType::dineIn);
            m_cart.setTableStatus(tableId, TableStatus::occupied);
            m_session.setSelectedTabIndex(1);
        }));
        return;
    case quenmora::tables::CardAction::release:
        // This status holds on this terminal only, as the message says; the path that follows a
        // recorded payment is settleAndFree().
        m_cart.setTableStatus(tableId, TableStatus::available);
        RestaurantSnackbar::info(quenmora::tables::localStatusText(code, TableStatus::available));
        return;
    case quenmora::tables::CardAction::reserve:
        m_cart.setTableStatus(tableId, TableStatus::reserved);
        RestaurantSnackbar::info(quenmora::tables::localStatusText(code, TableStatus::reserved));
        return;
    }
}

void RestaurantTablesScreen::quickStatus(const QString &tableId, int status)
{
    const RestaurantTable *t = find(tableId);
    if (!t)
        return;
    const QString code = t->tableCode;
    // The status arrives as a plain int, so it is cast to TableStatus only after matching one of
    // the offered buttons. Any other number falls out of the loop with no change and no message.
    const QVariantList buttons = quickStatusButtons();
    for (const QVariant &b : buttons) {
        if (b.toMap().value(QStringLiteral("status")).toInt() != status)
            continue;
        m_cart.setTableStatus(tableId, TableStatus(status));
        RestaurantSnackbar::info(quenmora::tables::localStatusText(code, TableStatus(status)));
        return;
    }
}

// Opens the order entry for a table without touching its status, for tables already in use or
// where the user only wants to look. As in seatAndOrder, the table is looked up again inside the
// callback.
void RestaurantTablesScreen::handOff(const QString &tableId)
{
    m_admin.enforcePermission(this, QStringLiteral("Show POS"), std::function<void()>([this, tableId] {
        const RestaurantTable *t = find(tableId);
        if (!t)
            return;
        m_cart.setSelectedTable(*t);
        m_cart.assignOrderType(OrderType::dineIn);
        m_session.setSelectedTabIndex(1);
    }));
}

QVariantMap RestaurantTablesScreen::regenerateAsk(const QString &tableId) const
{
    // Only supplies the texts of the confirmation; the code is replaced when regenerateQr() is
    // called.
    const RestaurantTable *t = find(tableId);
    if (!t)
        return {};
    return {{QStringLiteral("title"), quenmora::qrcodes::regenerateTitle()},
            {QStringLiteral("question"), quenmora::qrcodes::regenerateQuestion(t->tableCode)},
            {QStringLiteral("action"), quenmora::qrcodes::regenerateAction()}};
}

void RestaurantTablesScreen::regenerateQr(const QString &tableId)
{
    if (!m_rights.enforce(quenmora::tables::updatePermission))
        return;
    const RestaurantTable *t = find(tableId);
    // The key is missing both when the table is gone and when it has neither hash nor id; either
    // way there is nothing to name in the request, so both end in the same message.
    const std::optional<QString> key = t ? qrKey(*t) : std::nullopt;
    if (!key) {
        RestaurantSnackbar::error(QStringLiteral("Failed to regenerate QR code"));
        return;
    }
    DomainBase::startDetached(m_floor.regenerateTableQrCodeApi(*key), "regenerateTableQrCodeApi");
}

QVariantMap RestaurantTablesScreen::runningBill(const QString &tableId) const
{
    const RestaurantTable *t = find(tableId);
    if (!t)
        return {};
    // A snapshot built from the lists already loaded, so an open dialog does not follow later
    // changes. settle() does not rely on it and asks the server again.
    const RunningBill bill
        = quenmora::tables::runningBill(*t, m_orders.orders().items(), m_kitchen.kots().items());
    QVariantList lines;
    for (const BillLine &l : bill.lines)
        lines.append(QVariantMap{{QStringLiteral("quantity"), QStringLiteral("%1x").arg(l.quantity)},
                                 {QStringLiteral("name"), l.name},
                                 {QStringLiteral("amount"), quenmora::money::plainRupees(l.amount, 0)}});
    QVariantList tickets;
    for (const BillTicket &k : bill.tickets)
        tickets.append(QVariantMap{{QStringLiteral("number"), k.number},
                                   {QStringLiteral("status"), k.statusWord},
                                   {QStringLiteral("lines"), k.lines}});
    // The view picks its layout by this word, so it must stay in step with the Form enum; anything
    // but order or tickets is shown as a note.
    const char *form = bill.form == RunningBill::Form::order     ? "order"
                       : bill.form == RunningBill::Form::tickets ? "tickets"
                                                                 : "note";
    return {{QStringLiteral("tableId"), t->id},
            {QStringLiteral("tableCode"), t->tableCode},
            {QStringLiteral("subtitle"), QStringLiteral("%1 • %2").arg(t->areaName, quenmora::counts::counted(t->seatingCapacity, QStringLiteral("Person"), QStringLiteral("Persons")))},
            {QStringLiteral("form"), QString::fromLatin1(form)},
            {QStringLiteral("heading"), bill.heading},
            {QStringLiteral("lines"), lines},
            {QStringLiteral("tickets"), tickets},
            {QStringLiteral("note"), bill.note},
            {QStringLiteral("billText"), quenmora::money::plainRupees(bill.runningBill, 0)}};
}

void RestaurantTablesScreen::settleAndFree(const QString &tableId)
{
    // The table is checked first, so no permission is asked for one that no longer exists.
    if (!find(tableId) || !m_rights.enforce(quenmora::permissions::settlePayment))
        return;
    DomainBase::startDetached(settle(tableId), "settleAndFree");
}

// The id is taken by value because the coroutine outlives the call that started it; a reference
// parameter could dangle after the first co_await.
QCoro::Task<> RestaurantTablesScreen::settle(QString tableId)
{
    const RestaurantTable *t = find(tableId);
    if (!t)
        co_return;
    // Copied before the first co_await, since t points into a list that may be replaced while the
    // coroutine is suspended.
    const QString code = t->tableCode;
    // Forgets an earlier settlement whose dialog was closed without paying; otherwise the next
    // recorded payment would free that old table.
    m_settling.reset();
    // The screen can be destroyed while a request is running. Each co_await below is therefore
    // followed by a check of self before any member is used again.
    QPointer<RestaurantTablesScreen> self(this);
    // What the server holds now, not a list loaded earlier: an order paid on another terminal is
    // not asked for again, and one added since is not missed.
    const std::optional<QList<RestaurantOrder>> unpaid = co_await m_orders.tableOpenOrders(code);
    if (!self)
        co_return;
    // No value means the orders could not be read, which differs from an empty list. Treating the
    // two alike would free a table whose bill may still be open.
    if (!unpaid) {
        RestaurantSnackbar::error(ordersUnreadText(code));
        co_return;
    }
    if (unpaid->isEmpty()) {
        m_cart.setTableStatus(tableId, TableStatus::available);
        RestaurantSnackbar::success(nothingUnpaidText(code));
        co_return;
    }
    // One order is settled per run; the others are only counted, and the table stays taken until a
    // later run finds none left.
    const RestaurantOrder order = unpaid->first();
    const std::optional<qint64> id = co_await m_orders.serverOrderId(order);
    if (!self)
        co_return;
    if (!id) {
        RestaurantSnackbar::error(quenmora::orders::orderReference(order.orderNumber)
                                  + QStringLiteral(" was not found on the server, so it cannot be settled"));
        co_return;
    }
    // Stored before the signal, so that paymentMoved() knows the table even if the dialog reacts
    // at once. The last field counts the other unpaid orders: 3 unpaid give 2, a single one gives
    // 0 and lets the table be freed.
    m_settling = Settling{tableId, code, order.orderNumber, int(unpaid->size()) - 1};
    Q_EMIT paymentRequested({{QStringLiteral("existingOrderId"), *id},
                             {QStringLiteral("customAmount"), order.total},
                             {QStringLiteral("customOrderNumber"), order.orderNumber},
                             {QStringLiteral("order"), QVariant::fromValue(order)}});
}

PosPaymentDialogModel *RestaurantTablesScreen::payment() const { return m_payment; }

void RestaurantTablesScreen::setPayment(PosPaymentDialogModel *payment)
{
    if (m_payment == payment)
        return;
    // The old dialog must stop reporting here, or its changes would be judged against the new
    // dialog's state.
    if (m_payment)
        disconnect(m_payment, nullptr, this, nullptr);
    m_payment = payment;
    // Starts from the dialog's present state, so one that is already done when attached does not
    // count as a payment just made.
    m_paymentDone = payment && payment->isPaymentDone();
    if (payment)
        connect(payment, &PosPaymentDialogModel::changed, this, &RestaurantTablesScreen::paymentMoved);
    Q_EMIT paymentChanged();
}

// The dialog's payment was recorded (it turned done): the table being settled is free, unless
// another order of it is still unpaid.
void RestaurantTablesScreen::paymentMoved()
{
    // The dialog's changed signal may come for many reasons, so only the step from not done to
    // done counts. A second signal while it is still done does nothing, and a dialog that goes
    // back to not done is ready for the next payment.
    const bool done = m_payment && m_payment->isPaymentDone();
    const bool turnedDone = done && !m_paymentDone;
    m_paymentDone = done;
    // The done state is stored above even when nothing is being settled, so a payment started
    // elsewhere passes here without freeing a table.
    if (!turnedDone || !m_settling)
        return;
    // Copied because the reset destroys the stored value. Clearing it before the calls below keeps
    // one payment from being handled twice should they lead back here.
    const Settling settled = *m_settling;
    m_settling.reset();
    // The count dates from when settle() read the orders, before this payment, and already leaves
    // out the order just paid.
    if (settled.othersUnpaid > 0) {
        RestaurantSnackbar::info(stillUnpaidText(settled.tableCode, settled.othersUnpaid));
        return;
    }
    m_cart.setTableStatus(settled.tableId, TableStatus::available);
    RestaurantSnackbar::success(settledAndFreedText(settled.tableCode, m_payment->receivedLine(), settled.orderNumber));
}
