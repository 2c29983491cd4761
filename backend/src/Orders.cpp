/*
 * Turns order requests into stored rows, and stored rows into the JSON that clients read. Lines of
 * a request go through readLines for their form, priceLines for menu prices and insertLines for
 * storage; recompute then derives the totals from the stored lines, so it has to follow a change
 * to them. Paying, cancelling and merging move an order between its states and keep tickets and
 * due records in step. Answers are built for whole lists, with one query per kind of related
 * record and one text per order, and outside a write these texts are kept and reused until a
 * revision changes.
 */
#include "Orders.h"

#include "Api.h"
#include "Clock.h"
#include "Crypto.h"
#include "Format.h"
#include "KeptTexts.h"
#include "Utf8.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>

namespace qb::orders {

namespace {

Json orNull(const Json& v)
{
    return v.is_null() ? Json(nullptr) : v;
}

// Reads a number as an integer, dropping any fraction; null, text and other kinds give the
// fallback, so a NULL column becomes 0 unless the caller says otherwise.
std::int64_t i64(const Json& v, std::int64_t fallback = 0)
{
    return v.is_number() ? v.get<std::int64_t>() : fallback;
}

double real(const Json& v)
{
    return v.is_number() ? v.get<double>() : 0.0;
}

std::string str(const Json& v)
{
    return v.is_string() ? v.get<std::string>() : std::string();
}

// Parses a list stored as text. The last argument of parse turns exceptions off: ill-formed text
// yields a discarded value, which is no array, and so ends as an empty list just as NULL does.
Json parseList(const Json& text)
{
    if (!text.is_string())
        return Json::array();
    Json parsed = Json::parse(text.get<std::string>(), nullptr, false);
    return parsed.is_array() ? parsed : Json::array();
}

// Refuses the request with the error filed under the line's place in the list, counted from 0: a
// bad quantity on the second line is reported as items.1.quantity. It does not return, which lets
// callers use a value right after checking it.
[[noreturn]] void lineError(std::size_t index, const std::string& field, const std::string& message)
{
    const std::string key = "items." + std::to_string(index) + "." + field;
    throw ApiError(422, message, Json{{key, Json::array({message})}});
}

} // namespace

// SQL condition (and its values) for a status filter word of the order lists.
std::pair<std::string, std::vector<DbValue>> statusFilter(const std::string& rawWord)
{
    // The word is trimmed and lowercased first, so " Paid " and "paid" pick the same branch. The
    // caller appends the returned condition to a WHERE clause and binds the values in the same
    // order.
    const std::string word = lower(trim(rawWord));
    // Drafts and orders merged into another are left out of the full list; registerList leaves the
    // same two out of its "all" count.
    if (word.empty() || word == "all")
        return {" AND status NOT IN ('draft', 'merged')", {}};
    if (word == "cancelled" || word == "canceled")
        return {" AND status = 'cancelled'", {}};
    // pay and recompute give a settled order the status paid and the order_status completed, so
    // this word is looked up through status.
    if (word == "completed")
        return {" AND status = 'paid'", {}};
    if (word == "draft" || word == "kot" || word == "billed" || word == "paid")
        return {" AND status = ?", {word}};
    if (word == "due")
        return {" AND payment_status = 'due'", {}};
    if (word == "pending" || word == "unpaid" || word == "ongoing" || word == "running")
        return {" AND status IN ('kot', 'billed') AND payment_status IN ('unpaid', 'partial')", {}};
    // Other words are taken as a progress state in order_status, after two client words are mapped
    // to the names followKitchen stores. The word is bound as a value and not joined into the SQL,
    // so an unknown one finds only orders holding exactly that text.
    std::string orderStatus = word;
    if (orderStatus == "in_kitchen")
        orderStatus = "preparing";
    if (orderStatus == "ready")
        orderStatus = "food_ready";
    return {" AND order_status = ?", {orderStatus}};
}

std::string formattedNumber(std::int64_t orderNumber)
{
    return "ORD-" + std::to_string(orderNumber);
}

// Numbers are counted per branch (the schema starts the count above the numbers of older files)
// and never given twice, also when the last order was deleted.
std::int64_t nextOrderNumber(Db& db, std::int64_t branchId)
{
    // Only a look ahead: nothing is reserved, so two callers may see the same number.
    // takeOrderNumber is what claims one.
    return db.scalar("SELECT last_order_number + 1 FROM branches WHERE id = ?", {branchId});
}

std::int64_t takeOrderNumber(Db& db, std::int64_t branchId)
{
    // Raising the counter and reading it back is one statement, so no other writer can get between
    // the two and receive the same number. With the counter at 41 this returns 42 and leaves 42
    // stored.
    return db.scalar("UPDATE branches SET last_order_number = last_order_number + 1 WHERE id = ? "
                     "RETURNING last_order_number",
                     {branchId});
}

// Checks the form of a request's lines without touching the database; whether the ids exist is
// settled in priceLines. The first bad field ends the reading with an error, so a caller gets
// either all lines or none. A null list counts as empty.
std::vector<Line> readLines(const Json& items)
{
    if (items.is_null())
        return {};
    if (!items.is_array())
        throw ApiError(422, "The items must be a list.", Json{{"items", Json::array({"The items must be a list."})}});
    if (items.size() > 200)
        throw ApiError(422, "An order may hold at most 200 lines.");
    std::vector<Line> lines;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Json& entry = items[i];
        if (!entry.is_object())
            lineError(i, "id", "Each item must be an object.");
        Line line;
        std::optional<std::int64_t> id;
        // The first of the three names with a value decides. A null or absent one passes on to the
        // next, while a value that is no positive id is refused at once and not covered up by a
        // later name.
        for (const char* key : {"item_id", "menu_item_id", "id"})
            if (!(id = readId(member(entry, key))) && !member(entry, key).is_null())
                lineError(i, "id", "The selected menu item is invalid.");
            else if (id)
                break;
        if (!id)
            lineError(i, "id", "The menu item of each line is required.");
        line.menuItemId = *id;

        const Json& qty = member(entry, "quantity").is_null() ? member(entry, "qty") : member(entry, "quantity");
        if (!qty.is_null()) {
            auto q = readInt(qty);
            if (!q || *q < 1 || *q > 999)
                lineError(i, "quantity", "The quantity must be a whole number from 1 to 999.");
            line.quantity = *q;
        }
        // The POS's unit price is checked for form only; the line is priced from the menu.
        const Json& price = member(entry, "price");
        if (!price.is_null()) {
            auto p = readNumber(price);
            if (!p || *p < 0 || *p > 10'000'000)
                lineError(i, "price", "The price must be a number of at least 0.");
        }
        const Json& variant = member(entry, "variant_id");
        if (!variant.is_null()) {
            auto v = readInt(variant);
            if (!v || *v < 0)
                lineError(i, "variant_id", "The selected variation is invalid.");
            // 0 stands for no variation, so it is accepted and leaves variationId unset.
            if (*v > 0)
                line.variationId = v;
        }
        const Json& note = member(entry, "note");
        if (!note.is_null()) {
            auto t = readText(note);
            // The length is measured before trimming, so blanks around the note count towards the
            // 500.
            if (!t || utf8::length(*t) > 500)
                lineError(i, "note", "The note may not be longer than 500 characters.");
            line.note = trim(*t);
        }
        const Json& modifiers = member(entry, "modifier_ids");
        if (!modifiers.is_null()) {
            if (!modifiers.is_array() || modifiers.size() > 50)
                lineError(i, "modifier_ids", "The add-ons must be a list of ids.");
            for (const auto& m : modifiers) {
                auto mid = readInt(m);
                if (!mid)
                    lineError(i, "modifier_ids", "The add-ons must be a list of ids.");
                // Ids of 0 or less are dropped and repeats are taken once, in the order given: [3,
                // 3, 0, 5] becomes [3, 5]. priceLines would otherwise charge a repeated add-on
                // twice.
                if (*mid > 0 && std::find(line.modifierIds.begin(), line.modifierIds.end(), *mid)
                                    == line.modifierIds.end())
                    line.modifierIds.push_back(*mid);
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// Prices the lines from the menu and gathers what an order line stores: names, unit price, amount,
// add-ons and tax ids. It only reads, so a line that fails leaves nothing behind, and the result
// follows the order of the lines.
std::vector<PricedLine> priceLines(Db& db, std::int64_t branchId, std::optional<std::int64_t> orderTypeId,
                                   const std::vector<Line>& lines)
{
    std::vector<PricedLine> out;
    out.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        // The branch is part of the lookup, so the id of another branch's dish is refused like an
        // unknown one.
        auto item = db.row("SELECT id, item_name, price FROM menu_items WHERE id = ? AND branch_id = ?",
                           {line.menuItemId, branchId});
        if (!item)
            lineError(i, "id", "The selected menu item is invalid.");

        std::optional<Json> variation;
        if (line.variationId) {
            // The variation must belong to this dish; its id alone would let a line take the price
            // of another dish's variation.
            variation = db.row("SELECT id, variation, price FROM menu_item_variations WHERE id = ? AND menu_item_id = ?",
                               {*line.variationId, line.menuItemId});
            if (!variation)
                lineError(i, "variant_id", "The selected variation is invalid.");
        }

        Json modifiers = Json::array();
        double modifierTotal = 0;
        for (auto optionId : line.modifierIds) {
            // The join accepts an option only when its group is attached to this dish.
            auto option = db.row("SELECT o.id, o.name, o.price FROM modifier_options o "
                                 "JOIN menu_item_modifier_groups mg ON mg.group_id = o.group_id "
                                 "WHERE o.id = ? AND mg.menu_item_id = ?",
                                 {optionId, line.menuItemId});
            if (!option)
                lineError(i, "modifier_ids", "The selected add-on is invalid.");
            modifierTotal += real((*option)["price"]);
            // Name and price are copied into the line, so a later change of the menu does not
            // alter what was ordered.
            modifiers.push_back({{"id", (*option)["id"]}, {"name", (*option)["name"]}, {"price", (*option)["price"]}});
        }

        double price;
        if (variation) {
            // The variation's own price for the order type, else its price.
            double typed = 0;
            if (orderTypeId)
                typed = db.scalarReal("SELECT price FROM menu_item_variation_prices WHERE variation_id = ? "
                                      "AND order_type_id = ?",
                                      {(*variation)["id"], *orderTypeId});
            price = typed > 0 ? typed : real((*variation)["price"]);
        } else {
            double typed = 0;
            if (orderTypeId)
                typed = db.scalarReal("SELECT price FROM menu_item_prices WHERE menu_item_id = ? AND order_type_id = ?",
                                      {line.menuItemId, *orderTypeId});
            const double base = real((*item)["price"]);
            // The price for the order type comes first, then the dish's own price. A dish with
            // neither takes the smallest positive price among its variations, else the smallest
            // among its order type prices, else 0: variations at 6 and 8 with no base price give
            // 6.
            price = typed > 0 ? typed
                : base > 0    ? base
                              : db.scalarReal("SELECT COALESCE((SELECT MIN(price) FROM menu_item_variations "
                                              "WHERE menu_item_id = ?1 AND price > 0), (SELECT MIN(price) FROM "
                                              "menu_item_prices WHERE menu_item_id = ?1 AND price > 0), 0)",
                                              {line.menuItemId});
        }
        // The unit price is rounded before it is multiplied, so the stored amount agrees with the
        // shown price times the quantity: 2.50 plus 0.75 of add-ons is 3.25, and three of them are
        // 9.75.
        price = round2(price + modifierTotal);

        PricedLine priced;
        priced.line = line;
        priced.itemName = str((*item)["item_name"]);
        if (variation)
            priced.variationName = str((*variation)["variation"]);
        priced.price = price;
        priced.amount = round2(price * static_cast<double>(line.quantity));
        priced.modifiers = dumpText(modifiers);
        // The tax ids are fixed on the line here. recompute reads them back from the line, so a
        // dish given another tax later keeps the old one on orders already taken.
        db.each("SELECT tax_id FROM menu_item_taxes WHERE menu_item_id = ? ORDER BY tax_id", {line.menuItemId},
                [&](const DbRow& r) { priced.taxIds.push_back(r.i(0)); });
        out.push_back(std::move(priced));
    }
    return out;
}

// Stores priced lines as pending. The order's totals are not touched, so recompute has to run
// afterwards. Without a kotId the line is stored as being on no ticket.
void insertLines(Db& db, std::int64_t orderId, const std::vector<PricedLine>& lines, std::optional<std::int64_t> kotId)
{
    const std::string now = clock::now();
    for (const auto& priced : lines) {
        const Line& line = priced.line;
        Json taxIds = Json::array();
        for (auto id : priced.taxIds)
            taxIds.push_back(id);
        db.run("INSERT INTO order_items (order_id, kot_id, menu_item_id, variation_id, item_name, variation_name, "
               "quantity, price, amount, note, modifiers, tax_ids, status, created_at, updated_at) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'pending', ?, ?)",
               {orderId, kotId, line.menuItemId, line.variationId, priced.itemName, priced.variationName, line.quantity,
                priced.price, priced.amount, line.note, priced.modifiers, dumpText(taxIds), now, now});
    }
}

// Prices new lines for the order type the order already has and stores them. All lines are priced
// before the first is inserted, so a refused line leaves the order as it was. recompute is left to
// the caller.
void addLines(Db& db, std::int64_t branchId, std::int64_t orderId, const std::vector<Line>& lines,
              std::optional<std::int64_t> kotId)
{
    std::optional<std::int64_t> orderTypeId;
    if (auto order = db.row("SELECT order_type_id FROM orders WHERE id = ?", {orderId});
        order && (*order)["order_type_id"].is_number())
        orderTypeId = (*order)["order_type_id"].get<std::int64_t>();
    insertLines(db, orderId, priceLines(db, branchId, orderTypeId, lines), kotId);
}

std::int64_t catalogueRevision(Db& db)
{
    return db.scalar("SELECT revision FROM catalogue_revision WHERE id = 1");
}

std::int64_t createKot(Db& db, std::int64_t branchId, std::int64_t orderId, const std::string& status)
{
    // Ticket numbers run per branch like order numbers, raised and read in one statement so that
    // two tickets cannot share one.
    const std::int64_t number = db.scalar(
        "UPDATE branches SET last_kot_number = last_kot_number + 1 WHERE id = ? RETURNING last_kot_number", {branchId});
    const std::string now = clock::now();
    return db.insert("INSERT INTO kots (branch_id, order_id, kot_number, status, created_at, updated_at) "
                     "VALUES (?, ?, ?, ?, ?, ?)",
                     {branchId, orderId, number, status, now, now});
}

// Works out the money of an order from line amounts and their tax ids. For lines of 100 and 50
// with a 5 percent tax on both and a 10 percent discount: subtotal 150, discount 15, ratio 0.9,
// tax 4.50 + 2.25 = 6.75, total 141.75 plus the delivery fee, which is not taxed.
Totals totals(Db& db, std::int64_t restaurantId, const std::vector<std::pair<double, std::vector<std::int64_t>>>& lines,
              const std::string& discountType, double discountValue, double deliveryFee)
{
    Totals t;
    double sub = 0;
    for (const auto& l : lines)
        sub += l.first;
    sub = round2(sub);

    double discount = 0;
    // Either kind of discount is capped at the subtotal, so it cannot push the goods below zero. A
    // value of 0 or less gives no discount.
    if (discountValue > 0)
        discount = discountType == "percent" ? std::min(sub, sub * discountValue / 100.0) : std::min(discountValue, sub);
    discount = round2(discount);
    // The discount is spread over the lines in proportion, which lowers the base of each tax
    // equally. With a subtotal of 0 the ratio is set to 1 to avoid dividing by zero.
    const double ratio = sub > 0 ? (sub - discount) / sub : 1.0;

    // Taxes in the order in which they first occur on the lines.
    std::vector<std::int64_t> taxOrder;
    std::map<std::int64_t, double> taxAmounts;
    std::map<std::int64_t, Json> taxRows;
    for (const auto& [amount, taxIds] : lines) {
        for (const std::int64_t taxId : taxIds) {
            if (!taxRows.count(taxId)) {
                auto row = db.row("SELECT id, tax_name, tax_percent FROM taxes WHERE id = ? AND restaurant_id = ?",
                                  {taxId, restaurantId});
                // A tax not found for this restaurant is skipped and adds nothing to the total.
                if (!row)
                    continue;
                taxRows[taxId] = *row;
                taxOrder.push_back(taxId);
            }
            taxAmounts[taxId] += real(taxRows[taxId]["tax_percent"]) / 100.0 * amount * ratio;
        }
    }
    Json taxes = Json::array();
    double taxTotal = 0;
    for (auto taxId : taxOrder) {
        // Rounding happens once for each tax over all lines, not line by line, and the total adds
        // these rounded amounts, so the listed taxes add up to the tax shown.
        const double amount = round2(taxAmounts[taxId]);
        taxTotal += amount;
        taxes.push_back({{"id", taxId},
                         {"tax_id", taxId},
                         {"tax_name", taxRows[taxId]["tax_name"]},
                         {"percent", taxRows[taxId]["tax_percent"]},
                         {"amount", amount}});
    }
    t.subTotal = sub;
    t.discount = discount;
    t.taxTotal = round2(taxTotal);
    t.total = round2(sub - discount + taxTotal + deliveryFee);
    t.taxes = dumpText(taxes);
    return t;
}

// Derives the order's stored money from its lines that are not cancelled. It reads from the
// database, so it must run after the change of lines, discount or fee that it is meant to reflect.
// An unknown order is ignored.
void recompute(Db& db, std::int64_t orderId)
{
    auto order = db.row("SELECT o.*, b.restaurant_id FROM orders o JOIN branches b ON b.id = o.branch_id "
                        "WHERE o.id = ?",
                        {orderId});
    if (!order)
        return;
    std::vector<std::pair<double, std::vector<std::int64_t>>> lines;
    for (const auto& l :
         db.rows("SELECT amount, tax_ids FROM order_items WHERE order_id = ? AND status <> 'cancelled' ORDER BY id",
                 {orderId})) {
        std::vector<std::int64_t> taxIds;
        for (const auto& idValue : parseList(l["tax_ids"]))
            taxIds.push_back(i64(idValue));
        lines.emplace_back(real(l["amount"]), std::move(taxIds));
    }
    const Totals t = totals(db, i64((*order)["restaurant_id"]), lines, str((*order)["discount_type"]),
                            real((*order)["discount_value"]), real((*order)["delivery_fee"]));
    db.run("UPDATE orders SET sub_total = ?, discount_amount = ?, total_tax_amount = ?, taxes = ?, total = ?, "
           "updated_at = ? WHERE id = ?",
           {t.subTotal, t.discount, t.taxTotal, t.taxes, t.total, clock::now(), orderId});

    // A partly paid order whose balance vanished (a line was removed) is paid now.
    const std::string payment = str((*order)["payment_status"]);
    const double paid = real((*order)["amount_paid"]);
    // Only a partial payment is closed here; an unpaid or due order stays as it is. The 0.005 is
    // half a cent of tolerance for sums of doubles, so 19.999 paid against a total of 20.00 counts
    // as settled.
    if (payment == "partial" && paid >= t.total - 0.005)
        db.run("UPDATE orders SET payment_status = 'paid', status = 'paid', order_status = 'completed' WHERE id = ?",
               {orderId});
}

// Sets the order's progress from its tickets as long as its status is kot; a billed, paid or
// cancelled order is left alone. Cancelled tickets have no say, and with no other ticket left
// nothing changes.
void followKitchen(Db& db, std::int64_t orderId)
{
    auto order = db.row("SELECT status FROM orders WHERE id = ?", {orderId});
    if (!order || str((*order)["status"]) != "kot")
        return;
    const auto tickets = db.rows("SELECT status FROM kots WHERE order_id = ? AND status <> 'cancelled'", {orderId});
    if (tickets.empty())
        return;
    bool allServed = true, allReady = true, anyStarted = false;
    for (const auto& t : tickets) {
        const std::string s = str(t["status"]);
        allServed = allServed && s == "served";
        allReady = allReady && (s == "food_ready" || s == "served");
        anyStarted = anyStarted || s != "pending";
    }
    // The least advanced ticket holds the order back: served with food_ready gives food_ready,
    // food_ready with pending gives preparing, and tickets that are all pending give confirmed.
    const char* next = allServed ? "served" : allReady ? "food_ready" : anyStarted ? "preparing" : "confirmed";
    db.run("UPDATE orders SET order_status = ?, updated_at = ? WHERE id = ?", {next, clock::now(), orderId});
}

std::optional<Json> find(Db& db, std::int64_t branchId, std::int64_t orderId)
{
    return db.row("SELECT * FROM orders WHERE id = ? AND branch_id = ?", {orderId, branchId});
}

Json require(Db& db, std::int64_t branchId, std::int64_t orderId)
{
    auto order = find(db, branchId, orderId);
    if (!order)
        notFound("Order");
    return *order;
}

// By this test an order that was merged, or one owed on account with status billed, is not closed.
bool isClosed(const Json& orderRow)
{
    const std::string s = str(orderRow["status"]);
    return s == "paid" || s == "cancelled";
}

// Numbers of the tickets not cancelled, such as "12 / 15". OrderContext builds the same text for
// whole lists, so a change of form has to be made in both.
std::string allKotNumbers(Db& db, std::int64_t orderId)
{
    std::string out;
    for (const auto& k : db.rows("SELECT kot_number FROM kots WHERE order_id = ? AND status <> 'cancelled' "
                                 "ORDER BY kot_number",
                                 {orderId})) {
        if (!out.empty())
            out += " / ";
        out += std::to_string(i64(k["kot_number"]));
    }
    return out;
}

// Goes through the same writer as the lists, so a single order and a listed one have the same
// shape, and parses the text back. An id without an order gives null.
Json toJson(Db& db, std::int64_t orderId)
{
    std::string text;
    writeOrders(db, "o.id = ?", {orderId}, text);
    Json list = Json::parse(text);
    return list.empty() ? Json(nullptr) : std::move(list[0]);
}

Json toJson(Db& db, const Json& row)
{
    // Only the id of the row is used; the rest is read again, so a row fetched before an update
    // cannot bring old values into the answer.
    return toJson(db, i64(row["id"]));
}

namespace {

// The distinct integers of one column of the rows.
std::vector<std::int64_t> column(const std::vector<Json>& rows, const char* key)
{
    std::vector<std::int64_t> out;
    for (const auto& row : rows)
        if (row[key].is_number())
            out.push_back(row[key].get<std::int64_t>());
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}


// The columns of an order that its answer shows, in this order.
constexpr const char* kOrderColumns =
    "o.id, o.order_number, o.order_type, o.order_type_id, o.order_type_name, o.table_id, o.customer_id, "
    "o.customer_name, o.customer_phone, o.waiter_id, o.number_of_pax, o.status, o.order_status, o.payment_status, "
    "o.payment_method, o.sub_total, o.discount_type, o.discount_value, o.discount_amount, o.total_tax_amount, "
    "o.taxes, o.delivery_fee, o.total, o.amount_paid, o.delivery_platform_id, o.delivery_executive_id, o.note, "
    "o.cancel_reason_id, o.cancel_comment, o.placed_via, o.date_time, o.created_at, o.updated_at";
// Positions in the SELECT list above. shapeOrders fills a row by counting from 0 to ColumnCount,
// so a new column must be put at the same place in both, or later fields show each other's values.
enum Column {
    Id, Number, Type, TypeId, TypeName, TableId, CustomerId, CustomerName, CustomerPhone, WaiterId, Pax, Status,
    OrderStatus, PaymentStatus, PaymentMethod, SubTotal, DiscountType, DiscountValue, DiscountAmount, TaxAmount,
    Taxes, DeliveryFee, Total, AmountPaid, PlatformId, ExecutiveId, Note, CancelReasonId, CancelComment, PlacedVia,
    DateTime, CreatedAt, UpdatedAt, ColumnCount
};

using OrderRow = std::array<DbValue, ColumnCount>;

void write(JsonWriter& w, const DbValue& v)
{
    switch (v.kind()) {
    case DbValue::Null:
        w.null();
        break;
    case DbValue::Int:
        w.number(v.i());
        break;
    case DbValue::Real:
        w.number(v.d());
        break;
    case DbValue::Text:
        w.string(v.s());
        break;
    }
}

// Each named column of the row under its key, in the order given.
void writeColumns(JsonWriter& w, const DbRow& r, std::initializer_list<std::pair<const char*, int>> columns)
{
    for (const auto& [key, col] : columns) {
        w.key(key);
        write(w, r.value(col));
    }
}

double real(const DbValue& v)
{
    return v.kind() == DbValue::Real ? v.d() : v.kind() == DbValue::Int ? static_cast<double>(v.i()) : 0.0;
}

// Returns a reference to avoid copying. It leads into v, or to a shared empty text when v holds
// none, so it must not be used after v is gone.
const std::string& text(const DbValue& v)
{
    static const std::string empty;
    return v.kind() == DbValue::Text ? v.s() : empty;
}

// A stored list (add-ons, taxes) as JSON text; anything but a list is written as [].
void writeList(JsonWriter& w, const DbValue& v)
{
    const std::string& t = text(v);
    const auto start = t.find_first_not_of(" \t\r\n");
    // The text goes into the answer as it stands, so it is checked first: a damaged value would
    // make the whole list unreadable. Looking at the first character rules out objects and scalars
    // before the costlier check.
    if (start != std::string::npos && t[start] == '[' && Json::accept(t))
        w.raw(std::string_view(t).substr(start, t.find_last_not_of(" \t\r\n") - start + 1));
    else
        w.raw("[]");
}

std::optional<std::int64_t> idOf(const DbValue& v)
{
    if (v.kind() == DbValue::Int)
        return v.i();
    return std::nullopt;
}

// What the orders of a list refer to, read with one query per kind for the whole list and kept
// as written JSON where it is a list.
struct OrderContext {
    struct Table {
        std::int64_t id;
        std::string code;
        DbValue area;
    };
    struct Customer {
        std::string name;
        DbValue phone;
    };
    std::map<std::int64_t, Table> tables;
    std::map<std::int64_t, Customer> customers;
    std::map<std::int64_t, std::string> waiters;
    std::map<std::int64_t, DbValue> platforms;
    std::map<std::int64_t, DbValue> reasons;
    std::map<std::int64_t, std::string> items;      // order id → its lines, a JSON list without brackets
    std::map<std::int64_t, std::int64_t> itemCount; // order id → its number of lines
    std::map<std::int64_t, std::string> kots;       // order id → {id, kot_number, status}, without brackets
    std::map<std::int64_t, std::string> kotNumbers;
    std::map<std::int64_t, std::string> payments;   // order id → its paid payments, without brackets

    // Runs its queries for the whole list at once, so their number does not grow with the number
    // of orders. The maps are filled here and only read afterwards, by writeOrder.
    OrderContext(Db& db, const std::vector<OrderRow>& rows)
    {
        // Collects one column's ids without NULLs and repeats: fifty orders of the same waiter ask
        // for one id. The list is bound as a single argument, so the SQL text is the same for any
        // length.
        auto ids = [&](Column c) {
            std::vector<std::int64_t> out;
            for (const auto& row : rows)
                if (auto id = idOf(row[c]))
                    out.push_back(*id);
            std::sort(out.begin(), out.end());
            out.erase(std::unique(out.begin(), out.end()), out.end());
            return idList(out);
        };
        // Appends a member to the JSON list text kept for an order.
        auto listFor = [](std::map<std::int64_t, std::string>& map, std::int64_t orderId) -> std::string& {
            // The comma is added here because each member gets a writer of its own, which knows
            // nothing of the members before it. The reference leads into the map, so what the
            // writer appends is kept.
            std::string& text = map[orderId];
            if (!text.empty())
                text += ',';
            return text;
        };
        const std::string orderIds = ids(Id);
        db.each(std::string("SELECT t.id, t.table_code, a.area_name FROM tables t LEFT JOIN areas a ON a.id = t.area_id "
                            "WHERE t.id")
                    + kInIdList,
                {ids(TableId)}, [&](const DbRow& r) { tables[r.i(0)] = Table{r.i(0), r.s(1), r.value(2)}; });
        db.each(std::string("SELECT id, name, phone FROM customers WHERE id") + kInIdList, {ids(CustomerId)},
                [&](const DbRow& r) { customers[r.i(0)] = Customer{r.s(1), r.value(2)}; });
        db.each(std::string("SELECT id, name FROM users WHERE id") + kInIdList, {ids(WaiterId)},
                [&](const DbRow& r) { waiters[r.i(0)] = r.s(1); });
        db.each(std::string("SELECT id, name FROM delivery_platforms WHERE id") + kInIdList, {ids(PlatformId)},
                [&](const DbRow& r) { platforms[r.i(0)] = r.value(1); });
        db.each(std::string("SELECT id, reason FROM cancel_reasons WHERE id") + kInIdList, {ids(CancelReasonId)},
                [&](const DbRow& r) { reasons[r.i(0)] = r.value(1); });
        // The dish is joined from the left, so a line stays in the answer when its dish is gone
        // from the menu. The numbers given to writeColumns below are positions in this SELECT and
        // have to move with it.
        db.each(std::string("SELECT l.order_id, l.id, l.menu_item_id, l.item_name, l.variation_id, l.variation_name, "
                            "l.quantity, l.price, l.amount, l.note, l.modifiers, l.kot_id, m.image FROM order_items l "
                            "LEFT JOIN menu_items m ON m.id = l.menu_item_id "
                            "WHERE l.status <> 'cancelled' AND l.order_id")
                    + kInIdList + " ORDER BY l.order_id, l.id",
                {orderIds}, [&](const DbRow& r) {
                    const std::int64_t orderId = r.i(0);
                    ++itemCount[orderId];
                    JsonWriter w(listFor(items, orderId));
                    w.beginObject();
                    w.key("id").number(r.i(1));
                    writeColumns(w, r,
                                 {{"menu_item_id", 2}, {"item_name", 3}, {"variation_id", 4}, {"variation_name", 5},
                                  {"quantity", 6}, {"price", 7}, {"amount", 8}, {"note", 9}});
                    w.key("modifiers");
                    writeList(w, r.value(10));
                    writeColumns(w, r, {{"kot_id", 11}});
                    if (!r.isNull(12)) {
                        const std::string image = r.s(12);
                        if (!image.empty())
                            w.key("item_photo_url").string(image);
                    }
                    w.endObject();
                });
        // Numbers are gathered apart from the tickets: the ticket list keeps cancelled ones and
        // runs by id, while the joined numbers leave them out and run by number.
        std::map<std::int64_t, std::vector<std::int64_t>> numbers;
        db.each(std::string("SELECT order_id, id, kot_number, status FROM kots WHERE order_id") + kInIdList
                    + " ORDER BY order_id, id",
                {orderIds}, [&](const DbRow& r) {
                    const std::string status = r.s(3);
                    if (status != "cancelled")
                        numbers[r.i(0)].push_back(r.i(2));
                    JsonWriter w(listFor(kots, r.i(0)));
                    w.beginObject().key("id").number(r.i(1)).key("kot_number").number(r.i(2));
                    w.key("status").string(status).endObject();
                });
        for (auto& [orderId, list] : numbers) {
            std::sort(list.begin(), list.end());
            std::string joined;
            for (auto n : list)
                joined += (joined.empty() ? "" : " / ") + std::to_string(n);
            kotNumbers[orderId] = joined;
        }
        // Payments are read for fully paid orders only, since writeOrder shows an empty list for
        // the others.
        std::vector<std::int64_t> paidOrders;
        for (const auto& row : rows)
            if (text(row[PaymentStatus]) == "paid")
                paidOrders.push_back(row[Id].i());
        db.each(std::string("SELECT order_id, id, amount, payment_method, transaction_id, created_at FROM payments "
                            "WHERE status = 'paid' AND order_id")
                    + kInIdList + " ORDER BY order_id, id",
                {idList(paidOrders)}, [&](const DbRow& r) {
                    JsonWriter w(listFor(payments, r.i(0)));
                    w.beginObject().key("id").number(r.i(1));
                    writeColumns(w, r, {{"payment_method", 3}, {"amount", 2}, {"transaction_id", 4}});
                    w.key("created_at").string(clock::iso(r.s(5)));
                    w.endObject();
                });
    }

    static const std::string& listOf(const std::map<std::int64_t, std::string>& map, std::int64_t orderId)
    {
        static const std::string none;
        auto it = map.find(orderId);
        return it == map.end() ? none : it->second;
    }
};

// Writes one order from its row and the gathered context, with no query of its own. Ids are
// written as stored, even when the record they point to is gone; the details belonging to it are
// then left out or null.
void writeOrder(JsonWriter& w, const OrderContext& ctx, const OrderRow& row)
{
    const std::int64_t id = row[Id].i();
    const std::string formatted = formattedNumber(row[Number].kind() == DbValue::Int ? row[Number].i() : 0);
    const std::string& dateTime = text(row[DateTime]);

    const OrderContext::Table* table = nullptr;
    if (auto tableId = idOf(row[TableId]))
        if (auto it = ctx.tables.find(*tableId); it != ctx.tables.end())
            table = &it->second;
    const OrderContext::Customer* customer = nullptr;
    if (auto customerId = idOf(row[CustomerId]))
        if (auto it = ctx.customers.find(*customerId); it != ctx.customers.end())
            customer = &it->second;
    // Two rules apply: the name of a found customer replaces the one on the order, while the phone
    // on the order wins and the customer's is used only when that is empty.
    std::string customerName = text(row[CustomerName]);
    std::string customerPhone = text(row[CustomerPhone]);
    if (customer) {
        customerName = customer->name;
        if (customerPhone.empty())
            customerPhone = text(customer->phone);
    }
    if (customerName.empty())
        customerName = "Walk-in Guest";
    const std::string* waiterName = nullptr;
    if (auto waiterId = idOf(row[WaiterId]))
        if (auto it = ctx.waiters.find(*waiterId); it != ctx.waiters.end())
            waiterName = &it->second;

    const std::string& paymentStatus = text(row[PaymentStatus]);
    const double total = real(row[Total]);
    const double paid = real(row[AmountPaid]);

    w.beginObject();
    w.key("id").number(id);
    w.key("order_number");
    write(w, row[Number]);
    w.key("formatted_order_number").string(formatted);
    w.key("show_formatted_order_number").string(formatted);
    w.key("order_type");
    write(w, row[Type]);
    w.key("order_type_id");
    write(w, row[TypeId]);
    w.key("order_type_name");
    write(w, row[TypeName]);
    w.key("table_id");
    write(w, row[TableId]);
    // Table and area keys appear only when the table was found, so readers of the answer have to
    // allow for their absence.
    if (table) {
        w.key("table_code").string(table->code);
        w.key("table").beginObject().key("id").number(table->id).key("table_code").string(table->code);
        w.key("area_name");
        write(w, table->area);
        w.endObject();
        // An absent area is null inside the table object but an empty text here.
        w.key("area_name").string(text(table->area));
    }
    w.key("customer_id");
    write(w, row[CustomerId]);
    w.key("customer_name").string(customerName);
    w.key("customer_phone").string(customerPhone);
    if (customer) {
        w.key("customer").beginObject().key("id").number(row[CustomerId].i()).key("name").string(customer->name);
        w.key("phone");
        write(w, customer->phone);
        w.endObject();
    }
    w.key("waiter_id");
    write(w, row[WaiterId]);
    if (waiterName) {
        w.key("waiter_name").string(*waiterName);
        w.key("waiter").beginObject().key("id").number(row[WaiterId].i()).key("name").string(*waiterName).endObject();
    }
    w.key("number_of_pax");
    write(w, row[Pax]);
    w.key("status");
    write(w, row[Status]);
    w.key("order_status");
    write(w, row[OrderStatus]);
    w.key("payment_status").string(paymentStatus);
    w.key("is_paid").boolean(paymentStatus == "paid");
    w.key("payment_method");
    write(w, row[PaymentMethod]);
    w.key("payments").raw("[" + (paymentStatus == "paid" ? OrderContext::listOf(ctx.payments, id) : std::string()) + "]");
    w.key("sub_total");
    write(w, row[SubTotal]);
    w.key("discount_type");
    write(w, row[DiscountType]);
    w.key("discount_value");
    write(w, row[DiscountValue]);
    w.key("discount_amount");
    write(w, row[DiscountAmount]);
    w.key("total_tax_amount");
    write(w, row[TaxAmount]);
    w.key("taxes");
    writeList(w, row[Taxes]);
    w.key("delivery_fee");
    write(w, row[DeliveryFee]);
    // Totals pass through real, so a NULL shows as 0 here, while the columns copied with write
    // show null.
    w.key("total").number(total);
    w.key("amount_paid").number(paid);
    // Nothing is due on a paid or cancelled order whatever its amounts say; otherwise it is the
    // rest, rounded to remove the noise of subtracting doubles: 50.10 less 20 gives 30.10.
    w.key("amount_due").number(paymentStatus == "paid" || text(row[Status]) == "cancelled" ? 0.0 : round2(total - paid));
    auto count = ctx.itemCount.find(id);
    w.key("items_count").number(count == ctx.itemCount.end() ? std::int64_t(0) : count->second);
    w.key("items").raw("[" + OrderContext::listOf(ctx.items, id) + "]");
    w.key("kots").raw("[" + OrderContext::listOf(ctx.kots, id) + "]");
    w.key("all_kot_numbers").string(OrderContext::listOf(ctx.kotNumbers, id));
    w.key("delivery_platform_id");
    write(w, row[PlatformId]);
    w.key("delivery_platform");
    // The count test covers an id whose platform was not found, for which at would throw; the
    // answer then has null.
    if (auto platformId = idOf(row[PlatformId]); platformId && ctx.platforms.count(*platformId))
        write(w, ctx.platforms.at(*platformId));
    else
        w.null();
    w.key("delivery_executive_id");
    write(w, row[ExecutiveId]);
    w.key("note");
    write(w, row[Note]);
    w.key("cancel_reason");
    if (auto reasonId = idOf(row[CancelReasonId]); reasonId && ctx.reasons.count(*reasonId)) {
        w.beginObject().key("id").number(*reasonId).key("reason");
        write(w, ctx.reasons.at(*reasonId));
        w.endObject();
    } else {
        w.null();
    }
    w.key("cancel_comment");
    write(w, row[CancelComment]);
    w.key("placed_via");
    write(w, row[PlacedVia]);
    w.key("date_time").string(clock::iso(dateTime));
    w.key("formatted_time").string(clock::formattedTime(dateTime));
    w.key("created_at").string(clock::iso(text(row[CreatedAt])));
    w.key("updated_at").string(clock::iso(text(row[UpdatedAt])));
    w.endObject();
}

// The answers of the orders that meet an SQL condition on the orders table "o", each written on
// its own and given to `visit` with the order's id, in the order of the rows.
void shapeOrders(Db& db, const std::string& condition, const std::vector<DbValue>& args,
                 const std::function<void(std::int64_t, std::string_view)>& visit)
{
    // All rows are read before any is written, because the context needs the ids of the whole list
    // to ask once for each kind.
    std::vector<OrderRow> rows;
    // The condition follows WHERE directly and may carry its own ORDER BY and LIMIT, as
    // registerList's does.
    db.each(std::string("SELECT ") + kOrderColumns + " FROM orders o WHERE " + condition, args, [&](const DbRow& r) {
        OrderRow& row = rows.emplace_back();
        for (int c = 0; c < ColumnCount; ++c)
            row[static_cast<std::size_t>(c)] = r.value(c);
    });
    if (rows.empty())
        return;
    const OrderContext ctx(db, rows);
    std::string text;
    for (const auto& row : rows) {
        // One buffer serves all orders, so the text given to visit holds only during the call; a
        // visitor that keeps it has to copy it, as KeptTexts::fill does.
        text.clear();
        JsonWriter w(text);
        writeOrder(w, ctx, row);
        visit(row[Id].i(), text);
    }
}

// Answers of single orders kept between requests, with the revisions of the order and of the
// names it shows (see the order_revisions table).
struct OrderTexts : KeptTexts {
    // A busy day's orders (the dashboard lists them all) and the lists' older ones.
    OrderTexts() : KeptTexts(20000) {}
};

} // namespace

void writeOrders(Db& db, const std::string& condition, const std::vector<DbValue>& args, std::string& out)
{
    if (db.writing()) {
        // Inside a write what an answer shows may yet be rolled back: it is read afresh, not kept.
        JsonWriter list(out);
        list.beginArray();
        shapeOrders(db, condition, args, [&](std::int64_t, std::string_view text) { list.raw(text); });
        list.endArray();
        return;
    }
    // Revisions and answers come from one snapshot.
    std::optional<Db::ReadSnapshot> snapshot;
    // A transaction already open gives one view by itself. Otherwise the snapshot lives until the
    // function returns, covering both the reading of the revisions and the shaping of missing
    // orders; without it an order changed in between would be kept under its old revision.
    if (!db.inTransaction())
        snapshot.emplace(db);
    writeOrders(db, pickedOrders(db, condition, args), out);
}

// Gives the id and revision of the matching orders, in the order the condition asks for. An order
// without a revision row counts as revision 0.
std::vector<std::pair<std::int64_t, std::int64_t>> pickedOrders(Db& db, const std::string& condition,
                                                                const std::vector<DbValue>& args)
{
    std::vector<std::pair<std::int64_t, std::int64_t>> picked;
    db.each("SELECT o.id, COALESCE((SELECT revision FROM order_revisions WHERE order_id = o.id), 0) FROM orders o "
            "WHERE " + condition,
            args, [&](const DbRow& r) { picked.emplace_back(r.i(0), r.i(1)); });
    return picked;
}

// The picked revisions must come from the snapshot that is still open here, or a newer text could
// be stored under an older number. The answer keeps the order of picked.
void writeOrders(Db& db, const std::vector<std::pair<std::int64_t, std::int64_t>>& picked, std::string& out)
{
    JsonWriter list(out);
    list.beginArray();
    std::vector<KeptTexts::Wanted> wanted;
    wanted.reserve(picked.size());
    for (const auto& [id, revision] : picked)
        wanted.push_back({id, revision, nullptr});
    // Row 0 belongs to no order; it holds the shared revision, so a change to it makes all kept
    // order texts outdated.
    const std::int64_t shared = db.scalar("SELECT revision FROM order_revisions WHERE order_id = 0");
    db.attached<OrderTexts>().fill(wanted, shared, [&](const std::vector<std::int64_t>& missing, const auto& keep) {
        // Only the missing orders are queried. Their texts are kept without holes, so when the
        // shared revision moves they are written again as a whole.
        shapeOrders(db, std::string("o.id") + kInIdList, {idList(missing)},
                    [&](std::int64_t id, std::string_view text) { keep(id, text, {}); });
    });
    out.reserve(out.size() + KeptTexts::joinedSize(wanted) + 2);
    // An order picked but not found again has no text and is passed over.
    for (const auto& w : wanted)
        if (w.text)
            list.raw(w.text->text);
    list.endArray();
}

// Shapes the orders of given rows, one result for each row in the same position; kotListJson pairs
// them by index. A repeated row gets a copy, and a row whose order is not found gets null.
std::vector<Json> toJsonList(Db& db, const std::vector<Json>& orderRows)
{
    std::vector<Json> out;
    if (orderRows.empty())
        return out;
    std::vector<std::int64_t> ids;
    for (const auto& row : orderRows)
        ids.push_back(i64(row["id"]));
    std::string text;
    // No ORDER BY is given, so the answers may come in any order; the map below puts them back
    // into the order of the rows.
    writeOrders(db, std::string("o.id") + kInIdList, {idList(ids)}, text);
    std::map<std::int64_t, Json> byId;
    for (auto& order : Json::parse(text)) {
        // The key first: the assignment's right side (a by-value parameter) is moved from before
        // its left side is evaluated.
        const std::int64_t id = order["id"].get<std::int64_t>();
        byId[id] = std::move(order);
    }
    out.reserve(orderRows.size());
    for (auto id : ids)
        out.push_back(byId.count(id) ? byId[id] : Json(nullptr));
    return out;
}

// Appends two members, orders and status_counts, to an object the caller has opened. The counts
// cover the whole period whatever status word is chosen, and the limit of 500 holds for the list
// only.
void registerList(Db& db, std::int64_t branchId, const std::optional<std::pair<std::string, std::string>>& period,
                  const std::string& statusWord, std::string& out)
{
    // Column names stay unqualified, as the condition serves both the list, where the table is
    // called o, and the plain count below.
    std::string where = "branch_id = ?";
    std::vector<DbValue> args{branchId};
    if (period) {
        // The days as a range of the stored texts, so that the index on the time is used.
        where += " AND date_time >= ? AND date_time < ?";
        args.emplace_back(period->first);
        // The tilde sorts after digits, blanks, colons and letters, so the last day is included to
        // its end: a last day D gives the bound "D~", which lies above "D 23:59:59".
        args.emplace_back(period->second + "~");
    }
    auto [filter, filterArgs] = statusFilter(statusWord);
    // The status values go after the period's, matching the order of the placeholders; args itself
    // stays without them for the counts.
    std::vector<DbValue> listArgs = args;
    listArgs.insert(listArgs.end(), filterArgs.begin(), filterArgs.end());
    out += "\"orders\":";
    writeOrders(db, where + filter + " ORDER BY date_time DESC, id DESC LIMIT 500", listArgs, out);

    // The period's orders by status and due flag, read from the counts the triggers keep by day
    // (see the schema); a range of days of the kept form is the range of date_time texts above.
    const bool byDays = !period || (period->first.size() == 10 && period->second.size() == 10);
    // Both statements give a status, a due flag and a count, so one reader serves them. The kept
    // counts are used when there is no period or both bounds are 10 characters long, the length of
    // a plain day; other bounds need the orders themselves.
    const std::string countSql = byDays
        ? std::string("SELECT status, due, SUM(n) FROM order_status_counts WHERE branch_id = ?")
            + (period ? " AND day >= ? AND day < ?" : "") + " GROUP BY status, due"
        : "SELECT status, payment_status = 'due', COUNT(*) FROM orders WHERE " + where + " GROUP BY status, 2";
    // The known keys are set to 0 first so that they are present for an empty period and keep this
    // order.
    Json counts = {{"all", 0}, {"draft", 0}, {"kot", 0}, {"billed", 0}, {"paid", 0}, {"cancelled", 0}, {"due", 0}};
    std::vector<std::pair<std::string, std::int64_t>> byStatus; // in the order of the status texts
    std::int64_t all = 0, due = 0;
    db.each(countSql, args, [&](const DbRow& r) {
        const std::string status = r.s(0);
        const std::int64_t n = r.i(2);
        // A status can come twice, once for each due flag, and is added to the row before it; that
        // needs the rows of one status to arrive next to each other.
        if (byStatus.empty() || byStatus.back().first != status)
            byStatus.emplace_back(status, 0);
        byStatus.back().second += n;
        if (status == "merged")
            return; // an order merged into another is counted in that one
        // Traced for billed 2, billed and due 1, draft 4, kot 3, merged 1: all becomes 6, due 1
        // and billed 3, while draft and merged show only under their own names.
        if (status != "draft")
            all += n;
        if (r.i(1))
            due += n;
    });
    for (const auto& [status, n] : byStatus)
        if (n > 0)
            counts[status] = n;
    counts["all"] = all;
    counts["due"] = due;
    out += ",\"status_counts\":";
    out += dumpText(counts);
}

Json kotToJson(Db& db, const Json& kotRow)
{
    return kotListJson(db, {kotRow}).front();
}

Json kotToJson(Db& db, const Json& kotRow, const Json& order)
{
    return kotListJson(db, {kotRow}, &order).front();
}

std::vector<Json> kotListJson(Db& db, const std::vector<Json>& kotRows, const Json* shapedOrder)
{
    std::vector<Json> out;
    if (kotRows.empty())
        return out;
    // The orders of the tickets, shaped once each (or as given when the tickets have that one).
    const std::vector<std::int64_t> orderIds = column(kotRows, "order_id");
    std::map<std::int64_t, Json> orderJson;
    // A given order is used only when the tickets belong to one order and its id is that one;
    // otherwise it is ignored and the orders are read.
    if (shapedOrder && shapedOrder->is_object() && orderIds.size() == 1
        && shapedOrder->value("id", Json()) == Json(orderIds.front())) {
        orderJson[orderIds.front()] = *shapedOrder;
    } else {
        const std::vector<Json> orderRows = db.rows(std::string("SELECT * FROM orders WHERE id") + kInIdList
                                                        + " ORDER BY id",
                                                    {idList(orderIds)});
        const std::vector<Json> shaped = toJsonList(db, orderRows);
        for (std::size_t i = 0; i < shaped.size(); ++i)
            orderJson[i64(orderRows[i]["id"])] = shaped[i];
    }
    std::map<std::int64_t, Json> lines;
    db.each(std::string("SELECT kot_id, id, menu_item_id, item_name, variation_name, quantity, note, status, modifiers "
                        "FROM order_items WHERE kot_id")
                + kInIdList + " ORDER BY kot_id, id",
            {idList(column(kotRows, "id"))}, [&](const DbRow& r) {
                Json line = Json::object();
                append(line, "id", r.i(1));
                append(line, "menu_item_id", r.json(2));
                append(line, "item_name", r.json(3));
                append(line, "variation_name", r.json(4));
                append(line, "quantity", r.json(5));
                append(line, "note", r.json(6));
                append(line, "status", r.s(7)); // replaced by the ticket's status below unless cancelled
                append(line, "modifiers", parseList(r.json(8)));
                auto& list = lines[r.i(0)];
                // operator[] of the map creates a null value for a ticket's first line, which is
                // turned into a list.
                if (list.is_null())
                    list = Json::array();
                list.push_back(std::move(line));
            });

    out.reserve(kotRows.size());
    for (const auto& kotRow : kotRows) {
        const std::int64_t orderId = i64(kotRow["order_id"]);
        const std::string status = str(kotRow["status"]);
        Json items = Json::array();
        if (auto it = lines.find(i64(kotRow["id"])); it != lines.end()) {
            items = it->second;
            // Lines follow their ticket: one stored as pending shows as preparing when the ticket
            // is preparing. A line cancelled by itself keeps that status.
            for (auto& line : items)
                if (line["status"] != "cancelled")
                    line["status"] = status;
        }
        // Stays null, with empty number texts, when the ticket's order was not found.
        Json order = nullptr;
        std::string formatted, numbers;
        if (auto it = orderJson.find(orderId); it != orderJson.end()) {
            const Json& full = it->second;
            formatted = full["formatted_order_number"].get<std::string>();
            numbers = full["all_kot_numbers"].get<std::string>();
            order = Json::object();
            append(order, "id", full["id"]);
            append(order, "order_number", full["order_number"]);
            append(order, "formatted_order_number", formatted);
            append(order, "order_type", full["order_type"]);
            append(order, "table_code", full.value("table_code", Json(nullptr)));
            append(order, "area_name", full.value("area_name", Json(nullptr)));
            append(order, "waiter_name", full.value("waiter_name", Json(nullptr)));
            append(order, "customer_name", full["customer_name"]);
            append(order, "number_of_pax", full["number_of_pax"]);
            append(order, "status", full["status"]);
            append(order, "order_status", full["order_status"]);
            append(order, "all_kot_numbers", full["all_kot_numbers"]);
        }
        // The order's all_kot_numbers leaves cancelled tickets out, so a cancelled ticket shows
        // its own number instead.
        if (status == "cancelled")
            numbers = std::to_string(i64(kotRow["kot_number"]));
        const std::string created = str(kotRow["created_at"]);
        Json kot = Json::object();
        append(kot, "id", kotRow["id"]);
        append(kot, "kot_number", kotRow["kot_number"]);
        append(kot, "status", status);
        append(kot, "order_id", orderId);
        append(kot, "order_number", formatted);
        append(kot, "all_kot_numbers", numbers);
        append(kot, "note", orNull(kotRow["note"]));
        append(kot, "cancel_reason_text", orNull(kotRow["cancel_reason_text"]));
        append(kot, "created_at", clock::iso(created));
        append(kot, "updated_at", clock::iso(str(kotRow["updated_at"])));
        append(kot, "formatted_time", clock::formattedTime(created));
        append(kot, "items", std::move(items));
        append(kot, "order", std::move(order));
        out.push_back(std::move(kot));
    }
    return out;
}

// Records money received or, for the method due, puts the balance on account, and moves the order
// to its next payment state. The steps are separate statements and no transaction is opened here,
// so they take effect together only inside the caller's.
Payment pay(Db& db, std::int64_t orderId, const std::string& rawMethod, std::optional<double> amount,
            std::int64_t userId)
{
    auto order = db.row("SELECT * FROM orders WHERE id = ?", {orderId});
    if (!order)
        notFound("Order");
    const std::string method = lower(trim(rawMethod));
    if (method.empty() || method.size() > 30
        || !std::all_of(method.begin(), method.end(), [](char c) { return std::islower(static_cast<unsigned char>(c)) || c == '_'; }))
        throw ApiError(422, "The payment method is invalid.",
                       Json{{"payment_method", Json::array({"The payment method is invalid."})}});
    if (str((*order)["status"]) == "cancelled")
        unprocessable("A cancelled order cannot be paid.");

    const std::string now = clock::now();
    const double total = real((*order)["total"]);
    const double paid = real((*order)["amount_paid"]);
    const double balance = round2(total - paid);
    const std::string paymentStatus = str((*order)["payment_status"]);
    const std::int64_t branchId = i64((*order)["branch_id"]);
    // Paying a paid order again is no error: nothing is recorded and nothing is left to pay, so a
    // repeated request does not add a second payment.
    if (paymentStatus == "paid")
        return {true, 0, 0};

    // The insert further down runs only when the update changed no row, which is how the code
    // learns that the order has no due record yet.
    if (method == "due") {
        // A balance goes on a customer's account: an order without a customer has none.
        if (!(*order)["customer_id"].is_number() && trim(str((*order)["customer_name"])).empty())
            throw ApiError(422, "Choose the customer whose account the balance goes on.",
                           Json{{"customer_id", Json::array({"Choose the customer whose account the balance goes on."})}});
        // One due record per order: the one it has follows the balance.
        if (balance > 0 && !db.run("UPDATE payments SET amount = ? WHERE order_id = ? AND status = 'due'", {balance, orderId}))
            db.insert("INSERT INTO payments (branch_id, order_id, amount, payment_method, status, created_by, created_at) "
                      "VALUES (?, ?, ?, 'due', 'due', ?, ?)",
                      {branchId, orderId, balance, userId, now});
        // The order leaves the open ones without being paid: openOrderOnTable looks for unpaid and
        // partial only, so it no longer holds its table.
        db.run("UPDATE orders SET payment_status = 'due', payment_method = 'due', status = 'billed', "
               "order_status = 'billed', updated_at = ? WHERE id = ?",
               {now, orderId});
        return {true, 0, balance};
    }

    if (amount && *amount <= 0)
        throw ApiError(422, "The amount must be greater than 0.",
                       Json{{"amount", Json::array({"The amount must be greater than 0."})}});
    // No more than the balance is taken, and without an amount all of it. With a total of 100, 30
    // paid and 80 offered, the balance is 70 and 70 is applied; the 10 over is not recorded. The
    // inner max keeps an overpaid order from yielding a negative amount.
    const double applied = round2(std::min(amount ? *amount : balance, std::max(balance, 0.0)));
    // Nothing left to pay, as with a total of 0, writes no payment row; the order is still marked
    // paid below.
    if (applied > 0) {
        Json txn = method == "cash" ? Json(nullptr) : Json("TXN" + crypto::randomHex(6));
        db.insert("INSERT INTO payments (branch_id, order_id, amount, payment_method, status, transaction_id, "
                  "created_by, created_at) VALUES (?, ?, ?, ?, 'paid', ?, ?, ?)",
                  {branchId, orderId, applied, method, txn.is_null() ? DbValue() : DbValue(txn.get<std::string>()),
                   userId, now});
    }
    const double newPaid = round2(paid + applied);
    // The same half cent of tolerance as in recompute keeps rounding noise from leaving an order
    // partial.
    if (newPaid >= total - 0.005) {
        db.run("UPDATE orders SET amount_paid = ?, payment_status = 'paid', payment_method = ?, status = 'paid', "
               "order_status = 'completed', updated_at = ? WHERE id = ?",
               {newPaid, method, now, orderId});
        // A balance that was owed is settled now.
        db.run("UPDATE payments SET status = 'settled' WHERE order_id = ? AND status = 'due'", {orderId});
        return {true, applied, 0};
    }
    db.run("UPDATE orders SET amount_paid = ?, payment_status = 'partial', updated_at = ? WHERE id = ?",
           {newPaid, now, orderId});
    // What is still owed on account is the balance left.
    db.run("UPDATE payments SET amount = ? WHERE order_id = ? AND status = 'due'", {round2(total - newPaid), orderId});
    return {false, applied, round2(total - newPaid)};
}

// Cancels the order and its remaining tickets. The lines keep their own stored status; kotListJson
// shows them with the ticket's.
void cancel(Db& db, std::int64_t orderId, std::optional<std::int64_t> reasonId, const std::string& comment,
            std::int64_t userId)
{
    auto order = db.row("SELECT status FROM orders WHERE id = ?", {orderId});
    if (!order)
        notFound("Order");
    if (str((*order)["status"]) == "cancelled")
        unprocessable("The order is already cancelled.");
    const std::string now = clock::now();
    db.run("UPDATE orders SET status = 'cancelled', order_status = 'cancelled', cancel_reason_id = ?, "
           "cancel_comment = ?, cancelled_by = ?, updated_at = ? WHERE id = ?",
           {reasonId, comment.empty() ? DbValue() : DbValue(comment), userId, now, orderId});
    // COALESCE keeps a reason a ticket already has, and tickets cancelled earlier are left as they
    // were.
    db.run("UPDATE kots SET status = 'cancelled', cancel_reason_text = COALESCE(cancel_reason_text, ?), "
           "updated_at = ? WHERE order_id = ? AND status <> 'cancelled'",
           {comment.empty() ? std::string("Order cancelled") : comment, now, orderId});
}

// Removes one line and lets the consequences follow in order: its ticket if that is now empty, the
// totals, then the order's state. Each step counts what the steps before have left, so they cannot
// be swapped.
void cancelLine(Db& db, std::int64_t lineId, const std::string& reason, std::int64_t userId)
{
    auto line = db.row("SELECT l.id, l.status, l.kot_id, l.order_id, o.status AS order_status FROM order_items l "
                       "JOIN orders o ON o.id = l.order_id WHERE l.id = ?",
                       {lineId});
    if (!line)
        notFound("Item");
    if (str((*line)["status"]) == "cancelled")
        unprocessable("The item is already removed.");
    const std::string orderStatus = str((*line)["order_status"]);
    if (orderStatus == "paid")
        unprocessable("A paid order cannot be changed.");
    if (orderStatus == "cancelled")
        unprocessable("A cancelled order cannot be changed.");
    const std::string now = clock::now();
    const std::int64_t orderId = i64((*line)["order_id"]);
    db.run("UPDATE order_items SET status = 'cancelled', cancel_reason_text = ?, cancelled_by = ?, updated_at = ? "
           "WHERE id = ?",
           {reason, userId, now, lineId});
    // A line on no ticket skips this. Otherwise the count runs after the line was cancelled, so 0
    // means that it was the ticket's last one.
    if ((*line)["kot_id"].is_number()
        && !db.scalar("SELECT COUNT(*) FROM order_items WHERE kot_id = ? AND status <> 'cancelled'",
                      {(*line)["kot_id"]}))
        db.run("UPDATE kots SET status = 'cancelled', cancel_reason_text = ?, updated_at = ? WHERE id = ?",
               {reason, now, (*line)["kot_id"]});
    recompute(db, orderId);
    // With no line left the order itself is cancelled; with some left, the removal may have
    // emptied the slowest ticket, so the order's progress is worked out again.
    if (!db.scalar("SELECT COUNT(*) FROM order_items WHERE order_id = ? AND status <> 'cancelled'", {orderId}))
        cancel(db, orderId, std::nullopt, "Every item was removed", userId);
    else
        followKitchen(db, orderId);
}

std::optional<Json> openOrderOnTable(Db& db, std::int64_t tableId)
{
    // Open means status kot or billed and not fully paid. Should a table have several such orders,
    // the one with the highest id is taken.
    return db.row("SELECT * FROM orders WHERE table_id = ? AND status IN ('kot', 'billed') "
                  "AND payment_status IN ('unpaid', 'partial') ORDER BY id DESC LIMIT 1",
                  {tableId});
}

// Uses the same condition and direction as openOrderOnTable, so the first id is the order that one
// returns; the two have to stay alike.
std::vector<std::int64_t> openOrdersOnTable(Db& db, std::int64_t tableId)
{
    std::vector<std::int64_t> ids;
    for (const auto& row : db.rows("SELECT id FROM orders WHERE table_id = ? AND status IN ('kot', 'billed') "
                                   "AND payment_status IN ('unpaid', 'partial') ORDER BY id DESC",
                                   {tableId}))
        ids.push_back(i64(row["id"]));
    return ids;
}

// Moves lines, tickets and payments of one order to the keeper and leaves the emptied order behind
// as merged. An unknown order, or one to be merged with itself, is left untouched; without that
// second test the order would lose its paid amount and end up marked as merged.
void mergeInto(Db& db, std::int64_t orderId, std::int64_t keeperId)
{
    auto order = db.row("SELECT * FROM orders WHERE id = ?", {orderId});
    if (!order || orderId == keeperId)
        return;
    const std::string now = clock::now();
    db.run("UPDATE order_items SET order_id = ?, updated_at = ? WHERE order_id = ?", {keeperId, now, orderId});
    db.run("UPDATE kots SET order_id = ?, updated_at = ? WHERE order_id = ?", {keeperId, now, orderId});
    db.run("UPDATE payments SET order_id = ? WHERE order_id = ?", {keeperId, orderId});
    // One due record per order: the keeper keeps its first.
    db.run("DELETE FROM payments WHERE order_id = ? AND status = 'due' AND id <> (SELECT MIN(id) FROM payments "
           "WHERE order_id = ? AND status = 'due')",
           {keeperId, keeperId});
    const double paid = real((*order)["amount_paid"]);
    // The right sides of an UPDATE see the old values, so the CASE adds the moved amount itself: a
    // keeper with 0 paid that takes over 20 turns from unpaid to partial.
    db.run("UPDATE orders SET amount_paid = round(amount_paid + ?, 2), number_of_pax = number_of_pax + ?, "
           "payment_status = CASE WHEN amount_paid + ? > 0 AND payment_status = 'unpaid' THEN 'partial' "
           "ELSE payment_status END, updated_at = ? WHERE id = ?",
           {paid, (*order)["number_of_pax"], paid, now, keeperId});
    // The money now counts on the keeper; leaving it here as well would count it twice.
    db.run("UPDATE orders SET amount_paid = 0, payment_status = 'unpaid', status = 'merged', order_status = 'merged', "
           "updated_at = ? WHERE id = ?",
           {now, orderId});
    // The emptied order is computed over no lines. The keeper follows, and if a partial payment
    // covers the joint total recompute closes it, after which followKitchen does nothing because
    // the status is no longer kot.
    recompute(db, orderId);
    recompute(db, keeperId);
    followKitchen(db, keeperId);
    // What is owed on account follows the keeper's balance.
    if (auto keeper = db.row("SELECT total, amount_paid FROM orders WHERE id = ?", {keeperId}))
        db.run("UPDATE payments SET amount = ? WHERE order_id = ? AND status = 'due'",
               {round2(real((*keeper)["total"]) - real((*keeper)["amount_paid"])), keeperId});
}

} // namespace qb::orders
