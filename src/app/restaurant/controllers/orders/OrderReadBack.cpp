/*
 * Works out from orders read back after a write whether that write took effect: a new order, added
 * dishes or a payment. Each check sets a note of the earlier state or the intended change against
 * what is held now, and settles on done, notDone or cannotTell when the evidence fits neither.
 * Dishes are compared as totals per id, so every comparison goes through dishUnits. Nothing is
 * kept between calls.
 */
#include "restaurant/controllers/orders/OrderReadBack.h"

#include "restaurant/controllers/floor/TableCode.h"
#include "restaurant/controllers/orders/OrderLocalCopy.h"
#include "restaurant/controllers/orders/OrderTypeLabel.h"
#include "restaurant/core/DateText.h"

#include <cmath>

namespace quenmora::controller {

// Lines for one dish add up under its id, so lines of 2 and 1 equal a single line of 3.
DishUnits dishUnits(const QList<RestaurantCartItem> &lines)
{
    DishUnits units;
    for (const RestaurantCartItem &line : lines)
        units[line.menuItem.id] += line.quantity;
    // Zero totals must go, because a map holding a dish at 0 does not equal a map without it.
    for (auto it = units.begin(); it != units.end();) {
        if (it.value() == 0)
            it = units.erase(it);
        else
            ++it;
    }
    return units;
}

QString unitsText(const DishUnits &units, const QList<RestaurantCartItem> &names)
{
    QStringList parts;
    QSet<QString> named;
    // Follows the order of the lines and names each dish once, with its total rather than the
    // line's own quantity.
    for (const RestaurantCartItem &line : names) {
        const QString &id = line.menuItem.id;
        if (named.contains(id) || !units.contains(id))
            continue;
        named.insert(id);
        parts.append(line.menuItem.name + QStringLiteral(" ×") + QString::number(units.value(id)));
    }
    // Dishes that no line names still appear, by id.
    for (auto it = units.cbegin(); it != units.cend(); ++it)
        if (!named.contains(it.key()))
            parts.append(QStringLiteral("dish ") + it.key() + QStringLiteral(" ×") + QString::number(it.value()));
    return parts.join(QStringLiteral(", "));
}

// Joins all the digits, so "A-0012" gives 12 and "12-3" gives 123. No digits, or too many for 64
// bits, gives nullopt.
std::optional<qint64> orderNumberValue(const QString &number)
{
    QString digits;
    for (const QChar c : number)
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QList<RestaurantOrder> placedCandidates(const QList<RestaurantOrder> &listed, const NewOrderNote &note)
{
    QList<RestaurantOrder> out;
    QSet<QString> seen;
    for (const RestaurantOrder &order : listed) {
        const QString id = order.id.trimmed();
        if (id.isEmpty() || note.knownIds.contains(id) || seen.contains(id))
            continue;
        // A matching draft id skips the time and number tests below, but type, table and dishes
        // must still agree.
        const bool draft = note.draftId && *note.draftId == id;
        // Made well before the send (the server's clock may differ a little): open before it.
        if (!draft && order.createdAt.isValid() && note.sentAt.isValid() && order.createdAt < note.sentAt.addSecs(-10 * 60))
            continue;
        if (note.shownNumber && !draft) {
            // A number that cannot be read rules nothing out; with 40 shown, 39 is dropped and 40
            // stays.
            const std::optional<qint64> number = orderNumberValue(order.orderNumber);
            if (number && *number < *note.shownNumber)
                continue;
        }
        if (order.orderType != note.orderType)
            continue;
        // The table is tested only when the note has one.
        if (note.tableCode && !(order.tableCode && tableCodeMatches(*order.tableCode, *note.tableCode)))
            continue;
        if (dishUnits(order.items) != note.units)
            continue;
        seen.insert(id);
        out.append(order);
    }
    return out;
}

OrderWriteOutcome placedOutcome(const std::optional<QList<RestaurantOrder>> &listed, const NewOrderNote &note)
{
    OrderWriteOutcome outcome;
    outcome.answer = quenmora::api::WriteOutcome::unknown;
    // No list at all proves nothing, whereas an empty list means the order was not placed.
    if (!listed) {
        outcome.held = Held::cannotTell;
        return outcome;
    }
    const QList<RestaurantOrder> found = placedCandidates(*listed, note);
    if (found.isEmpty()) {
        outcome.held = Held::notDone;
    } else if (found.size() == 1) {
        outcome.held = Held::done;
        outcome.order = found.front();
    } else {
        // Several matches cannot be told apart here, so all are handed back.
        outcome.held = Held::cannotTell;
        outcome.candidates = found;
    }
    return outcome;
}

QString candidateText(const RestaurantOrder &order)
{
    QStringList parts{order.orderNumber.trimmed().isEmpty() ? QStringLiteral("#") + order.id : order.orderNumber};
    parts.append(orderTypeChoiceLabel(order.orderType));
    if (order.orderType == OrderType::dineIn && order.tableCode && !order.tableCode->trimmed().isEmpty())
        parts.append(tableCodeLabel(*order.tableCode));
    if (!order.customerName.trimmed().isEmpty())
        parts.append(order.customerName.trimmed());
    parts.append(unitsText(dishUnits(order.items), order.items));
    if (order.createdAt.isValid())
        parts.append(quenmora::dates::text(order.createdAt, quenmora::dates::Style::clock));
    return parts.join(QStringLiteral(" · "));
}

Held additionHeld(const AdditionNote &note, const RestaurantOrder &held)
{
    const DishUnits now = dishUnits(held.items);
    // Tested first, so an empty addition counts as notDone.
    if (now == note.before)
        return Held::notDone;
    DishUnits expected = note.before;
    // Before {a:1} plus added {a:2, b:1} expects exactly {a:3, b:1}.
    for (auto it = note.added.cbegin(); it != note.added.cend(); ++it)
        expected[it.key()] += it.value();
    return now == expected ? Held::done : Held::cannotTell;
}

Held paymentHeld(const PaymentNote &note, const RestaurantOrder &held, double *recorded)
{
    const double since = held.amountPaid - note.paidBefore;
    // Set before any return; a drop or a rounding-sized change is reported as 0.
    if (recorded)
        *recorded = since > 0.005 ? since : 0.0;
    if (note.onAccount) {
        if (held.paymentMethod.trimmed().toLower() == u"due")
            return Held::done;
        return std::abs(since) < 0.005 && !held.isPaid ? Held::notDone : Held::cannotTell;
    }
    // With 20 paid before and an amount of 15, a held 35 is done, while 30 ends as cannotTell. The
    // tolerance absorbs floating-point error.
    if (std::abs(since - note.amount) < 0.005)
        return Held::done;
    if (std::abs(since) < 0.005) {
        // Paid in full now where it was not before, with nothing received since: a server that
        // marks an order paid without counting what it received.
        if (held.isPaid && !note.paidInFullBefore)
            return Held::cannotTell;
        return Held::notDone;
    }
    return Held::cannotTell;
}

}  // namespace quenmora::controller
