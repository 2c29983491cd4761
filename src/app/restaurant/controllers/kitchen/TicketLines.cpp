/*
 * Joins two lists of ticket lines into one. The result starts as a copy of the earlier list; each
 * later line is either folded into the first line with the same key or put at the end. Keys are
 * trimmed, lower-case texts of name and variation, and the texts shown stay as they were written.
 */
#include "restaurant/controllers/kitchen/TicketLines.h"

#include "restaurant/models/RestaurantKOT.h"

#include <algorithm>

namespace quenmora::controller {

namespace {
QString lineKey(const QString &text) { return text.trimmed().toLower(); }
// No variation and a blank one both give the empty key, so they match.
QString lineKey(const std::optional<QString> &text) { return text ? lineKey(*text) : QString(); }
}  // namespace

bool sameTicketLine(const RestaurantKOTItem &a, const RestaurantKOTItem &b)
{
    return lineKey(a.name) == lineKey(b.name) && lineKey(a.variationName) == lineKey(b.variationName);
}

QList<RestaurantKOTItem> joinTicketLines(const QList<RestaurantKOTItem> &earlier,
                                         const QList<RestaurantKOTItem> &later, AddedUnits added)
{
    QList<RestaurantKOTItem> items = earlier;
    for (const RestaurantKOTItem &j : later) {
        // The search also covers lines appended by this loop, so two equal later lines end up as
        // one.
        const auto h = std::find_if(items.begin(), items.end(),
                                    [&](const RestaurantKOTItem &i) { return sameTicketLine(i, j); });
        if (h == items.end()) {
            items.append(j);
            continue;
        }
        RestaurantKOTItem m;
        m.id = h->id ? h->id : j.id;
        m.menuItemId = h->menuItemId ? h->menuItemId : j.menuItemId;
        m.name = h->name;
        m.quantity = h->quantity + j.quantity;
        m.note = j.note && !j.note->isEmpty() ? j.note : h->note;
        // toCook reopens the whole line: 2 cooked units plus 1 new give 3 uncooked.
        m.isCooked = added == AddedUnits::toCook ? false : (h->isCooked || j.isCooked);
        m.variationName = h->variationName ? h->variationName : j.variationName;
        m.modifiers = h->modifiers ? h->modifiers : j.modifiers;
        *h = std::move(m);
    }
    return items;
}

}  // namespace quenmora::controller
