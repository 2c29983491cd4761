/*
 * Builds a kitchen ticket and its lines from one JSON object. RestaurantKOT::fromJson reads the
 * ticket's own keys first and, for several values, falls back to the nested "order" object. The
 * ticket's stage is worked out before its lines, because it can mark all of them as cooked. Ticket
 * and order numbers pass through the quenmora::orders helpers to get their display form.
 */
#include "restaurant/models/RestaurantKOT.h"

#include "restaurant/core/Clock.h"
#include "restaurant/core/IsoDate.h"
#include "restaurant/core/JsonRead.h"
#include "restaurant/models/OrderNumber.h"
#include "restaurant/models/StatusWords.h"
#include "restaurant/models/RestaurantOrder.h"

#include <algorithm>
#include <climits>

using namespace quenmora::wire;

namespace {

// Treats an unset text and one of only spaces alike, so neither can replace a ticket number.
bool isBlank(const std::optional<QString> &text)
{
    return !text || text->trimmed().isEmpty();
}

// Compares the whole lower-cased word: "Pickup" is takeaway, but "pickup order" falls to dineIn,
// unlike orderTypeFromText, which searches inside the text. A ticket without an order object is
// dineIn too.
OrderType kotOrderType(const Json *order)
{
    const QString word = order ? text(*order, {"order_type"}).toLower() : QString();
    if (word == u"takeaway" || word == u"pickup")
        return OrderType::takeaway;
    if (word == u"delivery")
        return OrderType::delivery;
    return OrderType::dineIn;
}

// The first value among the keys that is a list.
const Json *firstList(std::initializer_list<const Json *> candidates)
{
    for (const Json *v : candidates) {
        if (v && v->is_array())
            return v;
    }
    return nullptr;
}

}  // namespace

RestaurantKOTItem RestaurantKOTItem::fromJson(const Json &json)
{
    RestaurantKOTItem item;
    // The line's own word decides first; RestaurantKOT::fromJson may later raise this to true but
    // does not lower it.
    if (const Json *status = present(json, "status"))
        item.isCooked = quenmora::words::line(textForm(*status), quenmora::words::Says::cooked);
    item.id = optInteger(json, {"id"});
    item.menuItemId = optInteger(json, {"menu_item_id"});

    const Json *menuItem = object(json, {"menu_item"});
    // The line's own name wins over the dish's; with neither, the default "Item" stays.
    if (const Json *v = present(json, "item_name"))
        item.name = textForm(*v);
    else if (const Json *nested = menuItem ? firstPresent(*menuItem, {"name", "item_name"}) : nullptr)
        item.name = textForm(*nested);

    // A value with no integer reading counts as 1, and huge ones stop at the int limits before the
    // cast. Zero and negative numbers pass through, unlike in order lines.
    if (const Json *v = present(json, "quantity"))
        item.quantity = int(std::clamp<qint64>(integerOf(*v).value_or(1), INT_MIN, INT_MAX));

    if (const Json *v = present(json, "note")) {
        QString note = textForm(*v);
        if (!note.isEmpty())
            item.note = std::move(note);
    }

    // Presence decides, so an empty "variation_name" still keeps the nested one from being read.
    if (const Json *v = present(json, "variation_name")) {
        item.variationName = textForm(*v);
    } else if (const Json *variation = object(json, {"menu_item_variation"})) {
        item.variationName = optText(*variation, {"variation_name"});
    }

    if (const Json *v = present(json, "modifiers"); v && v->is_array())
        item.modifiers = *v;
    return item;
}

RestaurantKOT RestaurantKOT::fromJson(const Json &json)
{
    RestaurantKOT kot;
    const Json *order = object(json, {"order"});

    kot.orderType = kotOrderType(order);
    kot.statusText = text(json, {"status"});
    kot.status = KotStatusHelper::fromApi(kot.statusText);

    // The ticket's own list wins even when empty; the order's list is used only if the ticket has
    // no array there.
    if (const Json *lines = firstList({present(json, "items"), order ? present(*order, "items") : nullptr})) {
        // A ready or served ticket has nothing left to cook, so its lines count as cooked even
        // when their own status says otherwise.
        const bool cooked = kot.status == KotStatus::ready || kot.status == KotStatus::served;
        for (const Json &entry : *lines) {
            if (!entry.is_object())
                continue;
            // A cancelled or voided line: the kitchen must not cook it.
            if (const Json *status = present(entry, "status");
                status && quenmora::words::line(textForm(*status), quenmora::words::Says::cancelled))
                continue;
            RestaurantKOTItem item = RestaurantKOTItem::fromJson(entry);
            if (cooked)
                item.isCooked = true;
            kot.items.append(std::move(item));
        }
    }

    const Json *created = present(json, "created_at");
    const std::optional<QDateTime> createdAt = created ? parseIsoDate(textForm(*created)) : std::nullopt;
    // A missing or unreadable time becomes the current time.
    kot.createdAt = createdAt ? *createdAt : quenmora::Clock::now();

    kot.allKotNumbers = optText(json, {"all_kot_numbers"});
    if (!kot.allKotNumbers && order)
        kot.allKotNumbers = optText(*order, {"all_kot_numbers"});

    kot.kotNumber = quenmora::orders::kotNumberText(text(json, {"kot_number", "id"}));
    // The joined numbers of the order replace the ticket's own number, unless they are blank.
    if (!isBlank(kot.allKotNumbers))
        kot.kotNumber = quenmora::orders::kotNumberText(*kot.allKotNumbers);

    // The order number: the ticket's own, the order's, the order id, the order object's id.
    // "order" is looked into here even when it is not an object, and a text or number there fails.
    std::optional<QString> orderNumber = optText(json, {"order_number"});
    if (!orderNumber) {
        if (const Json *o = present(json, "order")) {
            if (!o->is_object())
                throw ParseError("kitchen ticket: \"order\" is not an object");
            orderNumber = optText(*o, {"order_number"});
        }
    }
    if (!orderNumber)
        orderNumber = optText(json, {"order_id"});
    if (!orderNumber && order)
        orderNumber = optText(*order, {"id"});
    kot.orderNumber = quenmora::orders::prefixedOrderNumber(orderNumber.value_or(QString()));

    kot.id = text(json, {"id"});
    // Only a positive numeric id enters the list: "57" gives {57}, while "0" or a text without a
    // number leaves it empty.
    if (const qint64 numericId = parseIntegerText(kot.id).value_or(0); numericId >= 1)
        kot.itemIds = {numericId};

    // Presence picks the source: an "order_id" that does not parse leaves orderId unset, and the
    // order's id is not tried.
    if (const Json *v = present(json, "order_id"))
        kot.orderId = parseIntegerText(textForm(*v));
    else if (const Json *v = order ? present(*order, "id") : nullptr)
        kot.orderId = parseIntegerText(textForm(*v));

    if (order) {
        kot.tableCode = text(*order, {"table_code"});
        kot.waiterName = optText(*order, {"waiter_name"});
        kot.customerName = optText(*order, {"customer_name"});
        kot.areaName = optText(*order, {"area_name"});
        if (const Json *pax = present(*order, "number_of_pax")) {
            // Fewer than 1 guest counts as not stated, and a number above INT_MAX is held there
            // before the cast.
            if (const std::optional<qint64> n = truncatedIntegerOf(*pax); n && *n >= 1)
                kot.guests = int(std::min<qint64>(*n, INT_MAX));
        }
        // statusFromJson answers inKitchen even for an object without any of these words, so it is
        // called only when at least one is present. One hit is enough, since it reads all four
        // itself.
        for (const char *word : {"status", "order_status", "payment_status", "is_paid"}) {
            if (present(*order, word)) {
                kot.orderStatus = quenmora::orders::statusFromJson(*order);
                break;
            }
        }
    }
    kot.formattedTime = optText(json, {"formatted_time"});
    return kot;
}

QString RestaurantKOT::displayKotNumber() const
{
    // Worked out from allKotNumbers at each call, so a value set after parsing shows without
    // kotNumber being changed too.
    return isBlank(allKotNumbers) ? kotNumber : quenmora::orders::kotNumberText(*allKotNumbers);
}
