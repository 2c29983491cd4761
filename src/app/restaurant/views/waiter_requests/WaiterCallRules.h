#pragma once
// The rules of the waiter-call board and its table order sheet that need no window: the
// filter and order of the calls, the area groups and zone chips, the time-ago texts, the look
// of a request type and of a card, the raise-call choices and what the "Order" button opens.
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <array>
#include <optional>

struct RestaurantWaiterRequest;
struct RestaurantOrder;
class PosTable;

namespace quenmora::waiter_calls {

// The area a call counts under: its area name, "Main Dining Hall" when empty.
QString areaOf(const RestaurantWaiterRequest &request);

// statusFilter "pending", "resolved" or "all" (compared exactly); zone "all" or an area name
// (any case); search trimmed by the caller.
struct BoardFilter {
    QString status = QStringLiteral("pending");
    QString zone = QStringLiteral("all");
    QString search;
};
bool passesFilter(const RestaurantWaiterRequest &request, const BoardFilter &filter);
// Positions of the calls that pass: open before resolved, newest first within each.
QList<int> filteredRequests(const QList<RestaurantWaiterRequest> &requests, const BoardFilter &filter);
// What a search key needs of a list, worked out once per list: every position in the board's
// order and each call's area and searched texts (table, type, waiter, area) in lower case.
struct BoardIndex {
    QList<int> order;
    QList<std::array<QString, 4>> searchTexts;
};
BoardIndex indexRequests(const QList<RestaurantWaiterRequest> &requests);
// filteredRequests over a list's index.
QList<int> filteredRequests(const QList<RestaurantWaiterRequest> &requests, const BoardIndex &index,
                            const BoardFilter &filter);

// One area section: its name and the positions of its calls, in the filtered order. Sections
// follow their first call.
struct AreaGroup {
    QString area;
    QList<int> requests;
    bool operator==(const AreaGroup &) const = default;
};
QList<AreaGroup> groupByArea(const QList<RestaurantWaiterRequest> &requests, const QList<int> &filtered);
// "All Dining Zones" is the caller's; these are the distinct areas of every call, first seen first.
QStringList zoneNames(const QList<RestaurantWaiterRequest> &requests);
int pendingCount(const QList<RestaurantWaiterRequest> &requests);

// "Just now", "<m> min(s) ago", "<h> hr(s) ago", "<d>d ago".
QString timeAgoText(const QDateTime &moment, const QDateTime &now);

struct TypeLook {
    QString icon;
    QColor color;
};
TypeLook requestTypeLook(const QString &requestType);

// "All Clear" or "<n> Active".
QString heroBadgeText(int pending);
// The empty state's second line.
QString emptyStateLine(const BoardFilter &filter);
// "<n> Table" / "<n> Tables".
QString areaCountText(int count);
// 3 columns above 1000, 2 above 650, else 1.
int gridColumns(double width);

// The table badge: text and ground colours by availability ("available", "reserved", else running).
struct BadgeLook {
    QColor text;
    QColor ground;
};
BadgeLook availabilityLook(const QString &availability);
bool isReserved(const RestaurantWaiterRequest &request);
// Grey for a resolved call, slate up to 5 whole minutes, amber from 6 minutes on.
QColor clockColor(const RestaurantWaiterRequest &request, const QDateTime &now);
// The waiter, or "Unassigned Staff".
QString waiterText(const RestaurantWaiterRequest &request);
// "₹250" for an active order with a total; empty otherwise.
QString amountText(const RestaurantWaiterRequest &request);

// The polling intervals offered: {seconds, label}.
struct PollChoice {
    int seconds;
    QString label;
};
QList<PollChoice> pollChoices();

// The raise-call sheet's tables: the distinct POS table codes in order.
QStringList raiseCallTables(const QList<PosTable> &posTables);
// The restaurant's areas, as its tables name them (in the order they first occur); "Main Dining
// Hall" when no table names one.
QStringList raiseCallAreas(const QList<PosTable> &posTables);
// The area of the table (by its code) among those areas: its position, else 0.
int raiseCallAreaOf(const QList<PosTable> &posTables, const QString &tableCode);
QStringList raiseCallTypes();

// What the "Order" button opens: the bill sheet for an order's server id, or the summary sheet.
struct OrderSheetLine {
    QString name;
    int quantity = 1;
    double lineTotal = 0;
    QString variation;  // empty: none
    bool operator==(const OrderSheetLine &) const = default;
};
struct OrderSheetChoice {
    // The bill sheet: the order's server id, the amount, the fallbacks.
    std::optional<qint64> billOrderId;
    std::optional<double> amount;
    QString fallbackTable;
    QString fallbackOrderNumber;
    // The summary sheet (when billOrderId is none): the table's order's number, stage and type
    // ("Order #57", "In Kitchen", "Dine In"; none without an order of the table), its lines.
    QStringList badges;
    QList<OrderSheetLine> lines;
    double subtotal = 0;
    double tax = 0;
    double total = 0;
};
// The summary sheet lists the table's order's lines (each at the cart line's unit price) with
// that order's own figures; without an order of the table, no lines.
OrderSheetChoice chooseOrderSheet(const RestaurantWaiterRequest &request, const QList<RestaurantOrder> &orders);
// "₹1400.00".
QString sheetMoney(double amount);

}  // namespace quenmora::waiter_calls
