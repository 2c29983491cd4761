#pragma once
// The rules of the kitchen ticket display and its dialogs that need no window: which tickets
// the board lists, the chip counts, the grid's columns, the texts of a ticket card, the stage
// table and what a reprint hands to the ticket preview.
#include "restaurant/models/RestaurantEnums.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <optional>

struct RestaurantCartItem;
struct RestaurantKOT;
struct RestaurantKOTItem;
struct RestaurantMenuItem;
struct RestaurantOrder;

namespace quenmora::kitchen {

int cookedCount(const RestaurantKOT &ticket);
// Every line cooked, and at least one line.
bool allReady(const RestaurantKOT &ticket);
// The line's name, then " - " and its variation name when it carries one (also an empty one).
QString lineText(const RestaurantKOTItem &line);

// The stage filter (none: "All Tickets") and the search text (trimmed by the caller).
struct BoardFilter {
    std::optional<KotStatus> status;
    QString search;
};
bool passesFilter(const RestaurantKOT &ticket, const BoardFilter &filter);
// The texts the search looks in (ticket and order numbers, table, each line's name), in lower
// case: worked out once per ticket list.
QStringList ticketSearchTexts(const RestaurantKOT &ticket);
// passesFilter with the ticket's search texts already worked out.
bool passesFilter(const RestaurantKOT &ticket, const QStringList &searchTexts, const BoardFilter &filter);

// One stage chip: its label, its stage (none for "All Tickets") and its count over the whole list.
struct StageChip {
    QString label;
    std::optional<KotStatus> status;
    int count = 0;
    bool operator==(const StageChip &) const = default;
};
// The chips in their order; "Cancelled" only while at least one ticket is in that stage.
QList<StageChip> stageChips(const QList<RestaurantKOT> &tickets);

// Cards a row for the available width: 4 from 1350, 3 from 980, 2 from 640, else 1.
int gridColumns(double width);
// The card width at that width (14 points between cards).
double cardWidth(double width);

// "Customer: <name>", "Walk-in Guest" for an absent, empty or "Guest" name.
QString customerLine(const RestaurantKOT &ticket);
// "Waiter: <name>", "Unassigned" for none.
QString waiterLine(const RestaurantKOT &ticket);
// "Dine In • T4", "Dine In", "Takeaway" or "Delivery".
QString categoryText(const RestaurantKOT &ticket);
// "MMM dd, hh:mm AM" in local time.
QString orderTimeText(const RestaurantKOT &ticket);
// The details dialog's "hh:mm AM".
QString clockText(const RestaurantKOT &ticket);
// The order named as every other screen names it: by the number of the listed order that is the
// ticket's ("Order #57", "Order ORD-1042"), else by the ticket's own ("Order ORD-1042").
QString orderNumberText(const RestaurantKOT &ticket, const RestaurantOrder *order = nullptr);
// "<cooked>/<lines> Ready".
QString readyPillText(const RestaurantKOT &ticket);
// "ITEMS (<lines>)".
QString itemsCaption(const RestaurantKOT &ticket);

// The stage table: badge label, badge text and ground colours, and the stage button's label.
struct StageLook {
    QString badge;
    QColor text;
    QColor ground;
    QString button;
};
StageLook stageLook(KotStatus status);

// The order of the order list that is the ticket's (the identity rule), else of the ongoing
// orders; none when neither lists it.
const RestaurantOrder *ticketOrder(const RestaurantKOT &ticket, const QList<RestaurantOrder> &orders,
                                   const QList<RestaurantOrder> &ongoing);
// The number a card and the details dialog show: the ticket's joined numbers when known; else
// those of the first matching order of the order list, else of the ongoing orders ("KOT #"
// put in front unless they begin with "KOT"); else the ticket number.
QString displayNumber(const RestaurantKOT &ticket, const QList<RestaurantOrder> &orders,
                      const QList<RestaurantOrder> &ongoing);
// The number a reprint carries: the joined numbers when known, else the ticket number.
QString printNumber(const RestaurantKOT &ticket);

// A reprint's lines, in the ticket's order: each line with the first dish of the menu whose name
// matches in any case, else a dish of its own (the line's name as id and name, "cat_main", veg,
// price 0); its quantity and note; no variation and no add-ons.
QList<RestaurantCartItem> reprintLines(const RestaurantKOT &ticket, const QList<RestaurantMenuItem> &menu);
// The guests a reprint prints: the ticket's order's own (as the ticket brings it, else as the
// listed order has it), never the POS's count for the order being built; 1 when unknown.
int reprintGuests(const RestaurantKOT &ticket, const QList<RestaurantOrder> &orders, const QList<RestaurantOrder> &ongoing);
// The order a reprint stands for, so the preview shows the ticket's own order number, order type,
// table, customer, time and waiter rather than the POS's selection; no note (the POS's note
// belongs to the order being built). guests: the guest count to print.
RestaurantOrder reprintOrder(const RestaurantKOT &ticket, int guests);

}  // namespace quenmora::kitchen
