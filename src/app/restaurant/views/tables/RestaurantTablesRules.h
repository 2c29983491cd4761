#pragma once
// The rules of the tables screen that need no window: which orders, tickets and reservations
// belong to a table, how a table shows (label, colours, texts, buttons), the filters and the
// area sections, the column counts of the three views, the floor plan's chairs, the running
// bill and the checks of the table forms.
#include "restaurant/models/RestaurantEnums.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <optional>

struct RestaurantTable;
struct RestaurantOrder;
struct RestaurantKOT;
struct RestaurantReservation;

namespace quenmora::tables {

// What the floor screens (tables, areas, QR codes) ask of the user for a change.
inline const QString createPermission = QStringLiteral("Create Table");
inline const QString updatePermission = QStringLiteral("Update Table");
inline const QString deletePermission = QStringLiteral("Delete Table");

// Two table codes name the same table: equal when trimmed, in any letter case. An empty code
// names no table (T1 is not T10, and "" matches nothing).
bool sameTableCode(const QString &a, const QString &b);

// Tickets still being worked on: new, preparing or ready.
bool isOpenTicket(KotStatus status);
// Orders still running at a table: not completed, cancelled or draft.
bool isOpenOrder(OrderStatus status);

// The open tickets of the table.
int openTicketCount(const RestaurantTable &table, const QList<RestaurantKOT> &kots);
// Position in orders of the table's first open order, or -1.
qsizetype activeOrderIndex(const RestaurantTable &table, const QList<RestaurantOrder> &orders);

// A reservation status that holds a table: "confirmed", "pending" or "arrived" (any case).
bool isLiveReservation(const QString &status);
// The table is reserved: its status says so, or a live reservation points at it (by the
// table's id as text, or by its code).
bool isTableReserved(const RestaurantTable &table, const QList<RestaurantReservation> &reservations);

// The same two rules for many tables at once: the live reservations' table ids and codes and
// the open tickets per code, gathered once per change of the lists.
class TableLookups {
public:
    TableLookups() = default;
    TableLookups(const QList<RestaurantReservation> &reservations, const QList<RestaurantKOT> &kots);
    bool isReserved(const RestaurantTable &table) const;
    int openTickets(const RestaurantTable &table) const;

private:
    QSet<QString> m_liveIds;
    QSet<QString> m_liveCodes;
    QHash<QString, int> m_openTickets;
};

// How a table shows; the first that applies: billed, running, reserved, available.
enum class TableState { billed, running, reserved, available };
TableState tableState(const RestaurantTable &table, bool reservedMark);
bool isRunning(TableState state);
// "Billed", "Running", "Reserved", "Available".
QString stateLabel(TableState state);
// The card label's colour.
QColor stateColor(TableState state);
// Grid tile: text, fill and border colours.
struct TileColors {
    QColor text;
    QColor fill;
    QColor border;
};
TileColors gridColors(TableState state);
TileColors floorColors(TableState state);

// "<n> Seats" (the plural also for one).
QString seatsText(int capacity);
// "<n> Table" or "<n> Tables".
QString tablesCountText(int count);
// "<n> KOT".
QString kotChipText(int count);

// The two buttons of a card by state: labels and what they do.
enum class CardAction { showOrder, newKot, seatAndOrder, release, openPos, reserve };
struct CardButtons {
    CardAction first;
    CardAction second;
};
CardButtons cardButtons(TableState state);
QString cardActionLabel(CardAction action);
// Whether the action's button is the filled one.
bool isPrimaryAction(CardAction action);

// Columns by the screen's width.
int listColumns(double width);   // 4 from 1280, 3 from 940, 2 from 580, else 1
int gridColumns(double width);   // 8 from 1200, 6 from 960, 4 from 640, else 3
int layoutColumns(double width); // 6 from 1100, 4 from 800, 3 from 540, else 2
// Card height: 154, or 158 below 580.
int cardHeight(double width);
// Below 640 the header stacks.
bool isNarrow(double width);

// The floor plan: a round table for 3 seats or fewer; chairs top and bottom always, left from
// 3 seats, right from 4 (never more than four).
bool isRoundTable(int capacity);
struct Chairs {
    bool top = true;
    bool bottom = true;
    bool left = false;
    bool right = false;
    int count() const { return int(top) + int(bottom) + int(left) + int(right); }
};
Chairs chairsFor(int capacity);
// "4P".
QString floorLabel(int capacity);

// The availability menu: none, "available", "running" or "reserved".
QString availabilityButtonLabel(const QString &filter);
bool passesAvailability(const RestaurantTable &table, bool reservedMark, const QString &filter);
// "All" keeps every table; otherwise the area names, trimmed, equal in any case.
bool passesArea(const RestaurantTable &table, const QString &areaFilter);
bool isAreaPillSelected(const QString &pillValue, const QString &areaFilter, bool isAllPill);

// One area section: the area name as stored and the positions of its tables in the list.
struct TableSection {
    QString areaName;
    QList<int> rows;
};
// The filtered tables grouped by area name in the order the names first occur.
QList<TableSection> tableSections(const QList<RestaurantTable> &tables, const TableLookups &lookups,
                                  const QString &availability, const QString &areaFilter);

// The ticket's status word: "Newkot", "Preparing", "Ready", "Served", "Cancelled".
QString kotStatusWord(KotStatus status);

// The running-bill dialog's content, taken when it opens.
struct BillLine {
    int quantity = 0;
    QString name;
    double amount = 0.0;
};
struct BillTicket {
    QString number;
    QString statusWord;
    QStringList lines;  // "• 2x Paneer Tikka"
};
struct RunningBill {
    enum class Form { order, tickets, note };
    Form form = Form::note;
    QString heading;  // "Active Order (<number>)" / "Kitchen Order Tickets (KOT)"
    QList<BillLine> lines;
    QList<BillTicket> tickets;
    QString note;
    double runningBill = 0.0;
};
// Lines are priced at the order's own type.
RunningBill runningBill(const RestaurantTable &table, const QList<RestaurantOrder> &orders,
                        const QList<RestaurantKOT> &kots);

// "Settle & Free" of the running bill: the table's unpaid order is paid through the payment
// dialog, and the table is free only once the server has recorded the payment (or the balance
// put on the customer's account). What the banner says:
// - the payment recorded: "Table T1 marked Available: ₹672 received via Cash for Order ORD-28"
//   (recorded: what the dialog says the server recorded);
QString settledAndFreedText(const QString &tableCode, const QString &recorded, const QString &orderNumber);
// - the server lists no unpaid order of the table (paid already): it is freed at once;
QString nothingUnpaidText(const QString &tableCode);
// - the payment recorded while another order of the table is still unpaid: it stays taken;
QString stillUnpaidText(const QString &tableCode, int unpaidOrders);
// - the table's orders could not be read: nothing is settled or freed.
QString ordersUnreadText(const QString &tableCode);

// The key that names the table for a new QR code: its hash when not empty, else its id; none
// when both are empty.
std::optional<QString> qrKey(const RestaurantTable &table);

// Table forms. Each check gives the message under its field, or an empty text.
QString tableCodeError(const QString &code);
// The capacity: a whole number of at least 1.
QString capacityError(const QString &capacity);
// The capacity that passed its check.
int capacityValue(const QString &capacity);

// A table status as the floor screens name it: "Available", "Running", "Reserved", "Billed".
QString statusLabel(TableStatus status);

// A status set by hand on the table card or its quick statuses: the server is not told, so the
// words say where and for how long it holds. "Table T5 shown as Reserved on this terminal until
// the next refresh".
QString localStatusText(const QString &tableCode, TableStatus status);

}  // namespace quenmora::tables
