/*
 * Works out how a table is shown and what can be done with it, from the table's own status, the
 * orders, the kitchen tickets and the reservations. A screen with many tables builds TableLookups
 * once from the reservations and tickets and asks it about each table; the reserved mark it gives
 * goes into tableState, and the resulting state selects label, colours and buttons. tableSections
 * uses the same lookups to filter and group the tables by area. Table codes are matched without
 * regard to case or surrounding blanks, both in the direct comparisons and in the lookups' keys.
 */
#include "restaurant/views/tables/RestaurantTablesRules.h"
#include "restaurant/core/CountText.h"

#include "restaurant/core/JsonRead.h"
#include "restaurant/core/MoneyText.h"
#include "restaurant/models/OrderNumber.h"
#include "restaurant/models/RestaurantKOT.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/RestaurantReservation.h"
#include "restaurant/models/RestaurantTable.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include "ThemeColours.h"

namespace theme = quenmora::theme;

namespace quenmora::tables {

// " t1 " and "T1" are the same table, but two blank codes are not: otherwise tables and tickets
// without a code would all belong together.
bool sameTableCode(const QString &a, const QString &b)
{
    const QString left = a.trimmed();
    return !left.isEmpty() && left.compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Served and cancelled tickets are closed; they count neither for the chip nor for the running
// bill.
bool isOpenTicket(KotStatus status)
{
    return status == KotStatus::newKot || status == KotStatus::preparing || status == KotStatus::ready;
}

// Names the closed statuses rather than the open ones, so a status added to the enum later counts
// as open until it is listed here.
bool isOpenOrder(OrderStatus status)
{
    return status != OrderStatus::completed && status != OrderStatus::cancelled && status != OrderStatus::draft;
}

// Reads the whole ticket list on each call. TableLookups::openTickets gives the same count from a
// prepared table, so a change to the rule belongs in both.
int openTicketCount(const RestaurantTable &table, const QList<RestaurantKOT> &kots)
{
    int n = 0;
    for (const RestaurantKOT &k : kots) {
        if (isOpenTicket(k.status) && sameTableCode(k.tableCode, table.tableCode))
            ++n;
    }
    return n;
}

qsizetype activeOrderIndex(const RestaurantTable &table, const QList<RestaurantOrder> &orders)
{
    for (qsizetype i = 0; i < orders.size(); ++i) {
        const RestaurantOrder &o = orders.at(i);
        // The first open order in the list's order wins, and orders without a table code are
        // passed over. The result is an index into this very list, or -1.
        if (o.tableCode && isOpenOrder(o.status) && sameTableCode(*o.tableCode, table.tableCode))
            return i;
    }
    return -1;
}

bool isLiveReservation(const QString &status)
{
    const QString s = status.toLower();
    // Compared in any case. Any other word, or an empty one, means the booking no longer holds a
    // table.
    return s == u"confirmed" || s == u"pending" || s == u"arrived";
}

bool isTableReserved(const RestaurantTable &table, const QList<RestaurantReservation> &reservations)
{
    // The table's own status is enough, even without a booking.
    if (table.status == TableStatus::reserved)
        return true;
    for (const RestaurantReservation &r : reservations) {
        if (!isLiveReservation(r.reservationStatus))
            continue;
        // The id the server sent, as text: a booking for table 7 holds table "7".
        const bool byId = r.tableId && !table.id.isEmpty() && wire::textForm(*r.tableId) == table.id;
        // A booking may carry only the id or only the code, so either one is enough to hold the
        // table.
        const bool byCode = r.tableCode && sameTableCode(*r.tableCode, table.tableCode);
        if (byId || byCode)
            return true;
    }
    return false;
}

namespace {
// Has to treat codes as sameTableCode does, or the lookups and the direct searches would disagree
// about a table.
QString codeKey(const QString &code) { return code.trimmed().toLower(); }
}  // namespace

// A snapshot taken in one pass over each list. It does not follow later changes, so it has to be
// built again when the reservations or tickets change.
TableLookups::TableLookups(const QList<RestaurantReservation> &reservations, const QList<RestaurantKOT> &kots)
{
    for (const RestaurantReservation &r : reservations) {
        if (!isLiveReservation(r.reservationStatus))
            continue;
        // An empty id may go in here without harm, because isReserved does not look up a table
        // whose id is empty.
        if (r.tableId)
            m_liveIds.insert(wire::textForm(*r.tableId));
        // Blank codes stay out, so a booking without a usable code does not reserve the tables
        // that lack one.
        if (r.tableCode && !codeKey(*r.tableCode).isEmpty())
            m_liveCodes.insert(codeKey(*r.tableCode));
    }
    for (const RestaurantKOT &k : kots) {
        // A code seen for the first time starts at 0, so two open tickets for "T1" and " t1" leave
        // 2 under "t1".
        if (isOpenTicket(k.status) && !codeKey(k.tableCode).isEmpty())
            ++m_openTickets[codeKey(k.tableCode)];
    }
}

// Gives the answer of isTableReserved from the prepared sets: first the status, then the id, then
// the code.
bool TableLookups::isReserved(const RestaurantTable &table) const
{
    if (table.status == TableStatus::reserved)
        return true;
    if (!table.id.isEmpty() && m_liveIds.contains(table.id))
        return true;
    const QString key = codeKey(table.tableCode);
    return !key.isEmpty() && m_liveCodes.contains(key);
}

int TableLookups::openTickets(const RestaurantTable &table) const
{
    const QString key = codeKey(table.tableCode);
    // A code with no open ticket is absent from the table, and value then gives 0.
    return key.isEmpty() ? 0 : m_openTickets.value(key);
}

// The order is the rule: guests at the table outrank a booking. An occupied table with a live
// booking for later is running, and shows as reserved only once its status is neither billed nor
// occupied.
TableState tableState(const RestaurantTable &table, bool reservedMark)
{
    if (table.status == TableStatus::billed)
        return TableState::billed;
    if (table.status == TableStatus::occupied)
        return TableState::running;
    if (reservedMark)
        return TableState::reserved;
    return TableState::available;
}

// A billed table still counts as running; it only has its own label and main colour.
bool isRunning(TableState state) { return state == TableState::billed || state == TableState::running; }

QString stateLabel(TableState state)
{
    switch (state) {
    case TableState::billed:
        return QStringLiteral("Billed");
    case TableState::running:
        return QStringLiteral("Running");
    case TableState::reserved:
        return QStringLiteral("Reserved");
    // The available case leaves the switch for the last return, which also answers a value outside
    // the enum. Without a default label, a compiler can warn when a new state is not handled. The
    // other switches over states follow the same pattern.
    case TableState::available:
        break;
    }
    return QStringLiteral("Available");
}

QColor stateColor(TableState state)
{
    switch (state) {
    case TableState::billed:
        return QColor(theme::violet600);
    case TableState::running:
        return QColor(theme::selection);
    case TableState::reserved:
        return QColor(theme::rose600);
    case TableState::available:
        break;
    }
    return QColor(theme::emerald500);
}

TileColors gridColors(TableState state)
{
    switch (state) {
    case TableState::billed:
    // Billed and running look alike in the grid, unlike in stateColor. Fill and border are the
    // text colour at 8% and 28% opacity, so all three follow the theme's selection colour.
    case TableState::running: {
        QColor fill(theme::selection);
        fill.setAlphaF(0.08f);
        QColor border(theme::selection);
        border.setAlphaF(0.28f);
        return {QColor(theme::selection), fill, border};
    }
    case TableState::reserved:
        return {QColor(theme::red800), QColor(theme::red50), QColor(theme::red200)};
    case TableState::available:
        break;
    }
    return {QColor(theme::green800), QColor(theme::green50), QColor(theme::green200)};
}

TileColors floorColors(TableState state)
{
    switch (state) {
    // The floor plan also draws billed and running alike.
    case TableState::billed:
    case TableState::running:
        return {QColor(theme::blue700), QColor(theme::blue100), QColor(theme::blue300)};
    case TableState::reserved:
        return {QColor(theme::red700), QColor(theme::red100), QColor(theme::red300)};
    case TableState::available:
        break;
    }
    return {QColor(theme::green700), QColor(theme::green100), QColor(theme::green300)};
}

QString seatsText(int capacity) { return quenmora::counts::counted(capacity, QStringLiteral("Seat"), QStringLiteral("Seats")); }

QString tablesCountText(int count)
{
    // Only 1 takes the singular, so zero reads "0 Tables".
    return count == 1 ? QStringLiteral("1 Table") : QStringLiteral("%1 Tables").arg(count);
}

QString kotChipText(int count) { return QStringLiteral("%1 KOT").arg(count); }

// Each pair holds exactly one action that isPrimaryAction accepts: New KOT, Seat & Order or Open
// POS. A changed pair needs that function checked as well.
CardButtons cardButtons(TableState state)
{
    switch (state) {
    case TableState::billed:
    case TableState::running:
        return {CardAction::showOrder, CardAction::newKot};
    case TableState::reserved:
        return {CardAction::seatAndOrder, CardAction::release};
    case TableState::available:
        break;
    }
    return {CardAction::openPos, CardAction::reserve};
}

QString cardActionLabel(CardAction action)
{
    switch (action) {
    case CardAction::showOrder:
        return QStringLiteral("Show Order");
    case CardAction::newKot:
        return QStringLiteral("New KOT");
    case CardAction::seatAndOrder:
        return QStringLiteral("Seat & Order");
    case CardAction::release:
        return QStringLiteral("Release");
    case CardAction::openPos:
        return QStringLiteral("Open POS");
    case CardAction::reserve:
        break;
    }
    return QStringLiteral("Reserve");
}

bool isPrimaryAction(CardAction action)
{
    return action == CardAction::newKot || action == CardAction::seatAndOrder || action == CardAction::openPos;
}

// The widest limit is tested first and each limit belongs to the larger count: 940 gives three
// columns, 939 gives two. The other column functions work the same way with their own limits.
int listColumns(double width)
{
    if (width >= 1280)
        return 4;
    if (width >= 940)
        return 3;
    if (width >= 580)
        return 2;
    return 1;
}

int gridColumns(double width)
{
    if (width >= 1200)
        return 8;
    if (width >= 960)
        return 6;
    if (width >= 640)
        return 4;
    return 3;
}

int layoutColumns(double width)
{
    if (width >= 1100)
        return 6;
    if (width >= 800)
        return 4;
    if (width >= 540)
        return 3;
    return 2;
}

// The taller card goes with the single column: 580 is also where listColumns moves to two, so the
// two limits should change together.
int cardHeight(double width) { return width < 580 ? 158 : 154; }

// The same limit at which gridColumns goes from three columns to four.
bool isNarrow(double width) { return width < 640; }

bool isRoundTable(int capacity) { return capacity <= 3; }

// Only the left and right chairs depend on the capacity; what else Chairs holds keeps its default.
// Two seats give neither, three add the left one, four or more add both.
Chairs chairsFor(int capacity)
{
    Chairs c;
    c.left = capacity >= 3;
    c.right = capacity >= 4;
    return c;
}

QString floorLabel(int capacity) { return QStringLiteral("%1P").arg(capacity); }

QString availabilityButtonLabel(const QString &filter)
{
    if (filter.isEmpty())
        return QStringLiteral("Filter Availability");
    // Whatever the filter's case, one capital leads: "running" reads "Showing: Running".
    return QStringLiteral("Showing: ") + filter.left(1).toUpper() + filter.mid(1).toLower();
}

// The filter words must arrive in lower case. An empty or unknown filter lets the table through.
bool passesAvailability(const RestaurantTable &table, bool reservedMark, const QString &filter)
{
    if (filter.isEmpty())
        return true;
    // Looks at the stored status alone, so a free table with a live booking passes here and under
    // "reserved" as well.
    if (filter == u"available")
        return table.status == TableStatus::available;
    if (filter == u"running")
        return table.status == TableStatus::occupied || table.status == TableStatus::billed;
    // The mark counts whatever the status is, so an occupied table with a live booking is found
    // here too.
    if (filter == u"reserved")
        return reservedMark;
    return true;
}

bool passesArea(const RestaurantTable &table, const QString &areaFilter)
{
    // "All" is matched exactly, whereas area names are compared without case or surrounding
    // blanks.
    if (areaFilter == u"All")
        return true;
    return table.areaName.trimmed().toLower() == areaFilter.trimmed().toLower();
}

bool isAreaPillSelected(const QString &pillValue, const QString &areaFilter, bool isAllPill)
{
    // The flag, not the pill's text, tells which pill is the "All" one.
    if (isAllPill)
        return areaFilter == u"All";
    return pillValue.trimmed().toLower() == areaFilter.trimmed().toLower();
}

QList<TableSection> tableSections(const QList<RestaurantTable> &tables, const TableLookups &lookups,
                                  const QString &availability, const QString &areaFilter)
{
    // Sections appear in the order in which their first remaining table comes. With tables in
    // Hall, Roof, Hall the result is Hall with rows 0 and 2, then Roof with row 1. The rows are
    // indexes into the list passed in, not positions after filtering, so they are valid only for
    // that list.
    QList<TableSection> sections;
    QHash<QString, qsizetype> byName;
    for (int i = 0; i < tables.size(); ++i) {
        const RestaurantTable &t = tables.at(i);
        // Both filters run before a section is made, so an area with no table left has no empty
        // heading.
        if (!passesArea(t, areaFilter))
            continue;
        if (!passesAvailability(t, lookups.isReserved(t), availability))
            continue;
        auto it = byName.constFind(t.areaName);
        if (it == byName.constEnd()) {
            // The size before the append is the index the new section is about to get, so these
            // two lines must keep their order.
            it = byName.insert(t.areaName, sections.size());
            sections.append(TableSection{t.areaName, {}});
        }
        sections[*it].rows.append(i);
    }
    return sections;
}

QString kotStatusWord(KotStatus status)
{
    switch (status) {
    case KotStatus::newKot:
        return QStringLiteral("Newkot");
    case KotStatus::preparing:
        return QStringLiteral("Preparing");
    case KotStatus::ready:
        return QStringLiteral("Ready");
    case KotStatus::served:
        return QStringLiteral("Served");
    case KotStatus::cancelled:
        break;
    }
    return QStringLiteral("Cancelled");
}

// Takes the most detailed form there is: the lines of the open order, else the open kitchen
// tickets, else a plain note. The caller reads form to know which of lines, tickets and note is
// filled.
RunningBill runningBill(const RestaurantTable &table, const QList<RestaurantOrder> &orders,
                        const QList<RestaurantKOT> &kots)
{
    RunningBill bill;
    const qsizetype at = activeOrderIndex(table, orders);
    const RestaurantOrder *order = at >= 0 ? &orders.at(at) : nullptr;
    // The order's own total goes before the table's figure. It is set ahead of the choice of form,
    // so it is there in all three.
    bill.runningBill = order ? order->total : table.activeOrderTotal;
    // An open order without items is passed over for the lines, but its total has already been
    // taken.
    if (order && !order->items.isEmpty()) {
        bill.form = RunningBill::Form::order;
        bill.heading = QStringLiteral("Active Order (%1)").arg(order->orderNumber);
        // The unit price depends on the order type, and the amount is for the whole line: 2 at 150
        // shows 300.
        for (const RestaurantCartItem &line : order->items)
            bill.lines.append({line.quantity, line.menuItem.name, line.unitPriceFor(order->orderType) * line.quantity});
        return bill;
    }
    for (const RestaurantKOT &k : kots) {
        // Unlike the order, of which only the first is used, all open tickets of the table are
        // listed, in the order given.
        if (!isOpenTicket(k.status) || !sameTableCode(k.tableCode, table.tableCode))
            continue;
        BillTicket ticket{k.displayKotNumber(), kotStatusWord(k.status), {}};
        for (const RestaurantKOTItem &item : k.items)
            ticket.lines.append(QStringLiteral("• %1x %2").arg(item.quantity).arg(item.name));
        bill.tickets.append(std::move(ticket));
    }
    if (!bill.tickets.isEmpty()) {
        bill.form = RunningBill::Form::tickets;
        bill.heading = QStringLiteral("Kitchen Order Tickets (KOT)");
        return bill;
    }
    bill.form = RunningBill::Form::note;
    bill.note = QStringLiteral("Table is occupied. Current running bill is %1.").arg(money::plainRupees(table.activeOrderTotal, 0));
    return bill;
}

QString settledAndFreedText(const QString &tableCode, const QString &recorded, const QString &orderNumber)
{
    // All three texts go in with one arg call, so a "%2" inside a table code stays as it is;
    // chained calls would replace it.
    return QStringLiteral("Table %1 marked Available: %2 for %3")
        .arg(tableCode, recorded, quenmora::orders::orderReference(orderNumber));
}

QString nothingUnpaidText(const QString &tableCode)
{
    return QStringLiteral("Table %1 marked Available: the server holds no unpaid order for it").arg(tableCode);
}

QString stillUnpaidText(const QString &tableCode, int unpaidOrders)
{
    // The count is of the orders left after the one just settled: 1 reads "another order is", 3
    // reads "3 more orders are". It is meant for a count of at least 1.
    return QStringLiteral("Table %1 stays Running: %2 of it still unpaid")
        .arg(tableCode, unpaidOrders == 1 ? QStringLiteral("another order is")
                                          : QStringLiteral("%1 more orders are").arg(unpaidOrders));
}

QString ordersUnreadText(const QString &tableCode)
{
    return QStringLiteral("Could not read the orders of table %1 from the server: nothing was settled, "
                          "and the table stays as it is.")
        .arg(tableCode);
}

std::optional<QString> qrKey(const RestaurantTable &table)
{
    // The hash is preferred, and an empty one counts as none. The id stands in for it, and a table
    // with neither has no key.
    if (table.hash && !table.hash->isEmpty())
        return *table.hash;
    if (!table.id.isEmpty())
        return table.id;
    return std::nullopt;
}

QString tableCodeError(const QString &code)
{
    // An empty text means the code is accepted; check in the form relies on that.
    return code.trimmed().isEmpty() ? QStringLiteral("Please enter table code") : QString();
}

QString capacityError(const QString &capacity)
{
    const QString t = capacity.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Please enter seating capacity");
    // Six digits at most keep the number far inside the range of int, so toInt below cannot
    // overflow. A leading "+" is allowed: "+4" is 4, while "-2" and "4.5" are refused. The pattern
    // is built once and kept.
    static const QRegularExpression digits(QStringLiteral("^\\+?[0-9]{1,6}$"));
    // "0" and "000" fit the pattern, so the lower limit needs its own test.
    if (!digits.match(t).hasMatch() || t.toInt() < 1)
        return QStringLiteral("Seating capacity must be a whole number of at least 1");
    return QString();
}

int capacityValue(const QString &capacity)
{
    // Expects text that capacityError accepted; toInt gives 0 for anything that is not a number.
    return capacity.trimmed().toInt();
}

// Uses the words of stateLabel but goes by the stored status alone, so a booking does not turn an
// available table into "Reserved" here.
QString statusLabel(TableStatus status)
{
    switch (status) {
    case TableStatus::billed:
        return QStringLiteral("Billed");
    case TableStatus::occupied:
        return QStringLiteral("Running");
    case TableStatus::reserved:
        return QStringLiteral("Reserved");
    case TableStatus::available:
        break;
    }
    return QStringLiteral("Available");
}

QString localStatusText(const QString &tableCode, TableStatus status)
{
    return QStringLiteral("Table %1 shown as %2 on this terminal until the next refresh").arg(tableCode, statusLabel(status));
}

}  // namespace quenmora::tables
