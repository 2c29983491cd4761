/*
 * Reads an order and its lines from JSON and settles values that may be absent or disagree.
 * RestaurantOrder::fromJson drives the work: linesFromJson turns the line objects into cart items,
 * and statusWords gathers the status and payment words once for both the status and the isPaid
 * rule. Other readers share these rules through the quenmora::orders functions, as the kitchen
 * ticket does with statusFromJson. Some nested values of the wrong kind throw ParseError; most
 * other gaps get a default.
 */
#include "restaurant/models/RestaurantOrder.h"

#include "restaurant/core/Clock.h"
#include "restaurant/core/IsoDate.h"
#include "restaurant/core/JsonRead.h"
#include "restaurant/models/OrderNumber.h"
#include "restaurant/models/StatusWords.h"

#include <algorithm>
#include <climits>

using namespace quenmora::wire;

namespace {

// Limits the value before the cast, which alone could turn a large number into an unrelated one:
// 5000000000 becomes 2147483647.
int clampedInt(qint64 v)
{
    return int(std::clamp<qint64>(v, INT_MIN, INT_MAX));
}

}  // namespace

namespace quenmora::orders {

// Searches inside the text, so longer forms such as "Home Delivery" are understood. The takeaway
// words are tested first, so a text naming both pickup and delivery is takeaway; unknown or empty
// text is dineIn.
OrderType orderTypeFromText(QStringView text)
{
    const QString word = text.toString().toLower();
    if (word.contains(u"takeaway") || word.contains(u"pickup"))
        return OrderType::takeaway;
    if (word.contains(u"delivery"))
        return OrderType::delivery;
    return OrderType::dineIn;
}

namespace {

// The nested dish of a line. In the order shapes a value there that is not an object fails
// the parse; the dashboard rows skip it.
const Json *nestedMenuItem(const Json &entry, LineShape shape)
{
    const Json *nested = present(entry, "menu_item");
    // A missing value passes through as null and an object as itself; only other kinds reach the
    // shape test.
    if (!nested || nested->is_object())
        return nested;
    if (shape == LineShape::order)
        throw ParseError("order line: \"menu_item\" is not an object");
    return nullptr;
}

// Expects entry to be an object, which linesFromJson checks. The nested dish is asked for only
// when the line lacks its own name or photo, so a "menu_item" of the wrong kind fails an order
// only when it is needed.
RestaurantCartItem lineFromJson(const Json &entry, LineShape shape)
{
    QString name = QStringLiteral("Item");
    if (const Json *v = firstPresent(entry, {"item_name", "name"})) {
        name = textForm(*v);
    } else if (const Json *dish = nestedMenuItem(entry, shape)) {
        // Order lines accept either key of the dish, "name" first; the other shape reads
        // "item_name" alone.
        const Json *nested = shape == LineShape::order ? firstPresent(*dish, {"name", "item_name"})
                                                       : present(*dish, "item_name");
        if (nested)
            name = textForm(*nested);
    }

    qint64 quantity = 1;
    if (const Json *v = firstPresent(entry, {"quantity", "qty"}))
        quantity = truncatedIntegerOf(*v).value_or(0);
    // An unreadable, zero or negative quantity ends as 1: -3 gives 1, and so does a text without a
    // number.
    quantity = std::max<qint64>(quantity, 1);

    const double price = real(entry, {"price", "amount"});

    std::optional<QString> variationName = optText(entry, {"variation_name"});
    if (!variationName) {
        if (const Json *variation = object(entry, {"menu_item_variation"}))
            variationName = optText(*variation, {"variation_name"});
    }

    // The line's "id" stands in for a missing "menu_item_id", and "0" for both.
    const QString dishId = text(entry, {"menu_item_id", "id"}, QStringLiteral("0"));

    QString photo;
    if (const Json *v = firstPresent(entry, {"item_photo_url", "image_url"})) {
        photo = textForm(*v);
    } else if (const Json *dish = nestedMenuItem(entry, shape)) {
        photo = text(*dish, {"image", "item_photo_url"});
    }

    // Only the id, name, photo and price come from the line. The category "1" and FoodType::veg
    // are fixed fillers, so do not read them as facts about the dish.
    RestaurantMenuItem dish(dishId, name, QStringLiteral("1"), QString(), FoodType::veg, photo, price);
    std::optional<RestaurantMenuItemVariation> variation;
    // The line has a single price, so the variation repeats the dish's. It has no order-type
    // prices, so priceForOrderType gives that price for each type. Its id is a fixed "0", as no
    // variation id is read here.
    if (variationName && !variationName->isEmpty())
        variation = RestaurantMenuItemVariation{QStringLiteral("0"), *variationName, price};
    // An order's line keeps the cook's note it was sent with.
    std::optional<QString> note;
    if (shape == LineShape::order) {
        note = optText(entry, {"note"});
        // A note of only spaces counts as no note; any other is kept untrimmed.
        if (note && note->trimmed().isEmpty())
            note.reset();
    }
    return RestaurantCartItem(std::move(dish), clampedInt(quantity), std::move(note), std::move(variation));
}

}  // namespace

QList<RestaurantCartItem> linesFromJson(const Json *items, LineShape shape)
{
    QList<RestaurantCartItem> lines;
    // A missing list, or a value that is not a list, gives no lines and no error.
    if (!items || !items->is_array())
        return lines;
    lines.reserve(qsizetype(items->size()));
    for (const Json &entry : *items) {
        // Entries that are not objects are skipped, so the result can be shorter than the array.
        if (entry.is_object())
            lines.append(lineFromJson(entry, shape));
    }
    return lines;
}

}  // namespace quenmora::orders

namespace {

using quenmora::orders::LineShape;

// A person's name from a nested object's "name", else from the flat key.
std::optional<QString> personName(const Json &json, std::string_view objectKey, std::string_view flatKey)
{
    // An object without a name does not end the search; the flat key is still tried.
    if (const Json *person = object(json, {objectKey})) {
        if (auto name = optText(*person, {"name"}))
            return name;
    }
    return optText(json, {flatKey});
}

using Says = quenmora::words::Says;

// The status and payment words of an order and what they tell together.
struct StatusWords {
    QString s; // "status"
    QString o; // "order_status"
    QString p; // "payment_status"
    bool paymentEvidence = false;
};

// Lower-cases the three texts before they are tested; an absent one becomes empty text.
StatusWords statusWords(const Json &json)
{
    StatusWords w;
    w.s = text(json, {"status"}).toLower();
    w.o = text(json, {"order_status"}).toLower();
    w.p = text(json, {"payment_status"}).toLower();
    // One sign is enough: a set "is_paid", a numeric 1 in "payment_status", or a paid word in one
    // of the three texts. A contrary word elsewhere does not cancel it.
    w.paymentEvidence = flag(json, {"is_paid"}, FlagTrue | FlagOne | FlagOneReal | FlagTextOne)
                        || flag(json, {"payment_status"}, FlagOne | FlagOneReal) || quenmora::words::payment(w.p, Says::paid)
                        || quenmora::words::order(w.s, Says::paid) || quenmora::words::order(w.o, Says::paid);
    return w;
}

// The order of the tests settles words that disagree. Cancelled comes first, so a paid order that
// was cancelled stays cancelled. Payment evidence comes before ready and served, so a paid order
// still marked ready is completed. Without a match the order is inKitchen.
OrderStatus orderStatusOf(const StatusWords &w)
{
    // "status" and "order_status" weigh the same: a match in one of them is enough.
    const auto either = [&](Says says) { return quenmora::words::order(w.s, says) || quenmora::words::order(w.o, says); };
    if (either(Says::cancelled))
        return OrderStatus::cancelled;
    if (either(Says::completed) || w.paymentEvidence)
        return OrderStatus::completed;
    if (either(Says::ready))
        return OrderStatus::ready;
    if (either(Says::served))
        return OrderStatus::served;
    if (either(Says::draft))
        return OrderStatus::draft;
    return OrderStatus::inKitchen;
}

}  // namespace

QString quenmora::orders::paymentMethodFromJson(const Json &json)
{
    // A blank method or the text "null" counts as none, and the search moves on to the payments.
    if (const Json *v = present(json, "payment_method")) {
        const QString method = textForm(*v);
        if (!method.trimmed().isEmpty() && method.toLower() != u"null")
            return method.trimmed();
    }
    // A non-empty list ends the search. Only its first entry is read, and "payment" is not tried
    // even when that entry names no method.
    if (const Json *payments = present(json, "payments"); payments && payments->is_array() && !payments->empty()) {
        const Json &first = payments->front();
        return first.is_object() ? text(first, {"payment_method"}).trimmed() : QString();
    }
    if (const Json *payment = object(json, {"payment"}))
        return text(*payment, {"payment_method"}).trimmed();
    return {};
}

bool quenmora::orders::namesCustomer(const QString &customerName)
{
    // The whole trimmed name is compared without regard to case: " guest " is a placeholder,
    // "Guest House" is a customer. An empty name is no customer either.
    const QString name = customerName.trimmed();
    for (const char *placeholder : {"Walk-in Guest", "Walk-in Customer", "Guest"})
        if (name.compare(QLatin1String(placeholder), Qt::CaseInsensitive) == 0)
            return false;
    return !name.isEmpty();
}

OrderStatus quenmora::orders::statusFromJson(const Json &order)
{
    // Uses the same two steps as RestaurantOrder::fromJson, so both give the same status for the
    // same object.
    return orderStatusOf(statusWords(order));
}

double RestaurantOrder::statedTax(double tax, double total, double subtotal)
{
    // A positive tax is taken as stated. Otherwise the gap is used: tax 0, total 118 and subtotal
    // 100 give 18. A subtotal of 0 gives 0, since the whole total would otherwise pass as tax.
    return tax > 0 ? tax : (total > subtotal && subtotal > 0 ? total - subtotal : 0.0);
}

RestaurantOrder RestaurantOrder::fromJson(const Json &json)
{
    RestaurantOrder order;
    order.id = text(json, {"id"});
    const Json *number = present(json, "order_number");
    // The order's id stands in when there is no "order_number", so the id has to be read first.
    order.orderNumber = quenmora::orders::displayOrderNumber(optText(json, {"formatted_order_number"}),
                                                             number ? textForm(*number) : order.id);

    order.orderType = quenmora::orders::orderTypeFromText(text(json, {"order_type"}));

    // A table object gives only its own code.
    if (const Json *table = object(json, {"table"}))
        order.tableCode = optText(*table, {"table_code"});
    else
        order.tableCode = optText(json, {"table_code", "table_number"});

    const Json *customer = object(json, {"customer"});
    std::optional<QString> customerName = customer ? optText(*customer, {"name"}) : std::nullopt;
    if (!customerName) {
        // An empty flat name means no name; an empty name inside the object is kept.
        if (auto flat = optText(json, {"customer_name"}); flat && !flat->isEmpty())
            customerName = flat;
    }
    order.customerName = customerName.value_or(QStringLiteral("Walk-in Guest"));
    if (customer)
        order.customerPhone = optText(*customer, {"phone"});
    order.customerId = customer ? optText(*customer, {"id"}) : std::nullopt;
    if (!order.customerId)
        order.customerId = optText(json, {"customer_id"});
    // Blank and "0" both mean no linked customer, so callers need only test whether customerId is
    // set.
    if (order.customerId && (order.customerId->trimmed().isEmpty() || order.customerId->trimmed() == u"0"))
        order.customerId.reset();

    // Amounts; the tax falls back to total - subtotal only with a real subtotal.
    order.total = real(json, {"total"});
    const double subtotal = real(json, {"sub_total", "subtotal"});
    const double tax = real(json, {"total_tax_amount", "tax"});
    // Needs the subtotal as read, not order.subtotal, which takes the total's value when no
    // positive subtotal is given.
    order.tax = statedTax(tax, order.total, subtotal);
    order.subtotal = subtotal > 0 ? subtotal : order.total;
    order.discount = real(json, {"discount_amount", "discount"});
    // Negative payments and delivery fees are raised to 0; the total and the discount stay as
    // read.
    order.amountPaid = std::max(0.0, real(json, {"amount_paid"}));
    order.deliveryFee = std::max(0.0, real(json, {"delivery_fee"}));
    // Only a positive id is taken over; 0 or less leaves the field at its default.
    if (const Json *platform = present(json, "delivery_platform_id"))
        if (const std::optional<qint64> id = integerOf(*platform); id && *id > 0)
            order.deliveryPlatformId = *id;
    if (const Json *taxes = present(json, "taxes"); taxes && taxes->is_array()) {
        for (const Json &entry : *taxes) {
            // Percentages add up: two entries of 2.5 give 5. The field stays unset until an entry
            // has one of the keys; a value without a number adds 0 but still sets it.
            if (const Json *percent = entry.is_object() ? firstPresent(entry, {"tax_percent", "percent"}) : nullptr)
                order.taxPercent = order.taxPercent.value_or(0.0) + realOf(*percent).value_or(0.0);
        }
    }

    // Presence picks the key, so an unreadable "date_time" leads to the current time and
    // "created_at" is not tried.
    const Json *created = firstPresent(json, {"date_time", "created_at"});
    const std::optional<QDateTime> createdAt = created ? parseIsoDate(textForm(*created)) : std::nullopt;
    order.createdAt = createdAt ? *createdAt : quenmora::Clock::now();

    order.items = quenmora::orders::linesFromJson(present(json, "items"), LineShape::order);
    // Parsed lines outrank a stated count. Without lines, a stated count of at least 1 is used,
    // and a missing, zero or unreadable one becomes 1.
    if (!order.items.isEmpty()) {
        order.itemsCount = clampedInt(order.items.size());
    } else {
        const Json *count = firstPresent(json, {"items_count", "itemsCount"});
        const qint64 n = count ? truncatedIntegerOf(*count).value_or(0) : 1;
        order.itemsCount = n >= 1 ? clampedInt(n) : 1;
    }
    const Json *pax = firstPresent(json, {"number_of_pax", "numberOfPax"});
    // Guests follow the same rule: missing, unreadable or below 1 gives 1.
    const qint64 guests = pax ? truncatedIntegerOf(*pax).value_or(0) : 1;
    order.numberOfPax = guests >= 1 ? clampedInt(guests) : 1;

    order.waiterName = personName(json, "waiter", "waiter_name");
    // These keep the wording as received, while the copies in StatusWords are lower-cased for
    // matching.
    order.statusText = optText(json, {"status"});
    order.orderStatusText = optText(json, {"order_status"});
    order.formattedTime = optText(json, {"formatted_time"});
    order.deliveryExecutiveId = optText(json, {"delivery_executive_id"});

    // Three places are tried in turn: the order itself, its "order" object and its "kot" object.
    // An "order" of the wrong kind throws only when the first place gave nothing; a "kot" that is
    // not an object is skipped.
    order.allKotNumbers = optText(json, {"all_kot_numbers"});
    if (!order.allKotNumbers) {
        if (const Json *o = present(json, "order")) {
            if (!o->is_object())
                throw ParseError("order: \"order\" is not an object");
            order.allKotNumbers = optText(*o, {"all_kot_numbers"});
        }
    }
    if (!order.allKotNumbers) {
        if (const Json *kot = object(json, {"kot"}))
            order.allKotNumbers = optText(*kot, {"all_kot_numbers"});
    }

    // Kept in a local because the isPaid rule below needs the same words that gave the status.
    const StatusWords words = statusWords(json);
    order.status = orderStatusOf(words);
    order.paymentMethod = quenmora::orders::paymentMethodFromJson(json);
    const Json *payments = present(json, "payments");
    // A method of "due" outweighs every sign of payment, but only for isPaid: the status is
    // already set and may still be completed.
    if (order.paymentMethod.toLower() == u"due") {
        order.isPaid = false;
    } else {
        // A completed word or an entry in "payments" also counts as paid, whatever the entry's
        // amount. This is separate from the status: a cancelled order with a paid word is both
        // cancelled and paid.
        order.isPaid = words.paymentEvidence || quenmora::words::order(words.s, Says::completed)
                       || quenmora::words::order(words.o, Says::completed)
                       || (payments && payments->is_array() && !payments->empty());
    }
    // Comes last because it needs the final isPaid. "PAID" marks a paid order whose method is not
    // known.
    if (order.isPaid && order.paymentMethod.isEmpty())
        order.paymentMethod = QStringLiteral("PAID");
    return order;
}
