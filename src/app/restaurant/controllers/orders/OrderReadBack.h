#pragma once
// What an order write did when its answer left the outcome unknown (quenmora::api::WriteOutcome):
// before the send the write notes what this terminal knows the server holds of the order; after
// it, the order read back is compared with the note, and the difference is what the write did.
// Placing an order (OrderSubmission.cpp), adding to one (the same), paying one (OrderPayment.cpp)
// and stepping a ticket (kitchen/KitchenTickets.cpp) each go through it.
#include "restaurant/controllers/common/ReadBack.h"
#include "restaurant/models/RestaurantEnums.h"
#include "restaurant/models/RestaurantOrder.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>

namespace quenmora::controller {

// How an order write ended: what its answer said and, for an answer that confirmed nothing, what
// the read-back found.
struct OrderWriteOutcome {
    quenmora::api::WriteOutcome answer = quenmora::api::WriteOutcome::refused;
    // The server has the write's effect (a confirmation, or a read-back that found it), has
    // nothing of it (a refusal, or a read-back that found what was there before), or it could
    // not be told.
    Held held = Held::notDone;
    // The order as the answer or the read-back shows it.
    std::optional<RestaurantOrder> order;
    // A new order whose answer was lost: the server's orders that could each be it, when more
    // than one could (the cashier chooses).
    QList<RestaurantOrder> candidates;

    bool done() const { return held == Held::done; }
    bool unknown() const { return answer == quenmora::api::WriteOutcome::unknown; }
    // Nothing may be sent for the order until the cashier or another read settles it.
    bool unsettled() const { return held == Held::cannotTell; }
};

// Units of each dish on an order's lines, the lines of one dish added up (the server may list
// them apart), by the dish's id.
using DishUnits = QMap<QString, int>;
DishUnits dishUnits(const QList<RestaurantCartItem> &lines);
// "Samosa ×1, Egg Bhurji ×2": each dish of units with its name from the lines, in the lines' order.
QString unitsText(const DishUnits &units, const QList<RestaurantCartItem> &names);

// ---- A new order ---------------------------------------------------------------------------

struct NewOrderNote {
    // The orders this terminal knew of when it sent: none of them is the new one.
    QSet<QString> knownIds;
    // The next number the server gives, read just before the send (else the one the cart
    // showed): the new order is numbered no lower, and any order numbered lower was there before.
    std::optional<qint64> shownNumber;
    QString shownText;  // that number as the server writes it ("ORD-37")
    // A draft placed by the send keeps its own id and number: it is the one.
    std::optional<QString> draftId;
    DishUnits units;
    QList<RestaurantCartItem> lines;  // what was sent, for the words
    OrderType orderType = OrderType::dineIn;
    std::optional<QString> tableCode;
    QDateTime sentAt;
};
// The digits of an order number ("ORD-0037" gives 37); none without digits.
std::optional<qint64> orderNumberValue(const QString &number);
// The orders of the server's list that could be the one placed from the note: not known before
// the send, not made well before it, numbered no lower than the number shown, of the same type
// and table, with the same dishes and units.
QList<RestaurantOrder> placedCandidates(const QList<RestaurantOrder> &listed, const NewOrderNote &note);
// What the list read back says of a new order: one candidate, done; none, not done; more than
// one, cannot tell (the candidates go with it); an unread list, cannot tell.
OrderWriteOutcome placedOutcome(const std::optional<QList<RestaurantOrder>> &listed, const NewOrderNote &note);
// A candidate in the cashier's words: "ORD-37 · Pickup · Asha · Dal Makhani ×1 · 07:42 PM".
QString candidateText(const RestaurantOrder &order);

// ---- Lines added to an order ---------------------------------------------------------------

struct AdditionNote {
    qint64 orderId = 0;
    DishUnits before;  // what the order held as this terminal knew it
    DishUnits added;
    QList<RestaurantCartItem> addedLines;  // for the words
};
// Done when the order holds what it held before and the added units; not done when it holds
// what it held before; anything else cannot be told.
Held additionHeld(const AdditionNote &note, const RestaurantOrder &held);

// ---- A payment -----------------------------------------------------------------------------

struct PaymentNote {
    qint64 orderId = 0;
    double paidBefore = 0;  // what the order had received, as this terminal knew it
    bool paidInFullBefore = false;
    double amount = 0;      // what was sent to be recorded
    bool onAccount = false; // the bill put on the customer's account ("due")
};
// Done when the order received the amount since the note (or, put on account, is held as due);
// not done when it received nothing since; anything else cannot be told. recorded: what it
// received since the note.
Held paymentHeld(const PaymentNote &note, const RestaurantOrder &held, double *recorded);

}  // namespace quenmora::controller
