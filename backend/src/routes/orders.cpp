// The order register and the POS order cycle: lists, one order, status, cancellation, lines,
// waiter, submission from the POS (new order, draft, further items), payment and UPI QR.
#include "Api.h"
#include "Clock.h"
#include "Format.h"
#include "Orders.h"
#include "routes/Routes.h"
#include "Utf8.h"

#include <cstdio>

namespace qb {

namespace {

// Gives the empty string for a Json value that is not text. A nullable column such as upi_id may
// hold null, and get<std::string>() throws on that, so database values are read through here where
// null may count as empty.
std::string str(const Json& v)
{
    return v.is_string() ? v.get<std::string>() : std::string();
}

// Percent-encodes byte by byte, so a UTF-8 letter becomes several escapes: a space gives %20, "é"
// gives %C3%A9. The "@" is kept as it is because a UPI ID contains one.
std::string urlEncode(const std::string& text)
{
    std::string out;
    // The bytes must be unsigned: std::isalnum is undefined for negative values, and a
    // sign-extended char would print more than two hex digits with %02X.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '@') {
            out += static_cast<char>(c);
        } else {
            // Exactly enough for "%", two hex digits and the closing zero.
            char buffer[4];
            std::snprintf(buffer, sizeof buffer, "%%%02X", c);
            out += buffer;
        }
    }
    return out;
}

// Two decimals and no currency sign or grouping, as the "am" field of the UPI link takes it:
// 1250.5 gives "1250.50".
std::string money(double amount)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", amount);
    return buffer;
}

// The order's fields apart from its lines and totals. The defaults describe a dine-in order for
// one guest with no table. A typeId of 0 means that no order_types row was found, and an empty
// text means "not given"; both are turned into NULL when stored, except for the note, which is
// stored even when empty.
struct Header {
    std::string type = "dine_in";
    std::int64_t typeId = 0;
    std::string typeName = "Dine In";
    std::optional<std::int64_t> tableId;
    std::optional<std::int64_t> customerId;
    std::string customerName, customerPhone, customerEmail;
    std::int64_t pax = 1;
    std::string discountType;
    double discountValue = 0;
    std::string note;
    std::optional<std::int64_t> platformId;
    double deliveryFee = 0;
    std::string executiveId;
};

// Builds the header from the request body without writing anything. Most field errors are
// collected in `form` and reported together by the check() at the end, so a value set before that
// point may still be invalid. Its lookups are tied to the branch or the restaurant, so an id from
// elsewhere does not pass. Callers run it inside a snapshot or a transaction.
Header readHeader(Ctx& c)
{
    const Json& b = c.body;
    Form form(b);
    Header h;

    std::optional<Json> type;
    // The order type is looked for in three steps: by id, then by word, then as the branch's first
    // dine_in type. An id that is not found is no error but falls through to the next step. If the
    // last step finds nothing either, the defaults of Header stay.
    if (auto typeId = readId(member(b, "order_type_id")))
        type = c.db.row("SELECT * FROM order_types WHERE id = ? AND branch_id = ?", {*typeId, c.branchId()});
    // The word is compared in lower case with both slug and type, so " Delivery " finds a row
    // whose type is "delivery". Where several rows match, the lowest id wins.
    if (!type)
        if (auto word = readText(member(b, "order_type")); word && !trim(*word).empty())
            type = c.db.row("SELECT * FROM order_types WHERE branch_id = ? AND (slug = ? OR type = ?) ORDER BY id LIMIT 1",
                            {c.branchId(), lower(trim(*word)), lower(trim(*word))});
    if (!type)
        type = c.db.row("SELECT * FROM order_types WHERE branch_id = ? AND type = 'dine_in' ORDER BY id LIMIT 1",
                        {c.branchId()});
    if (type) {
        h.type = str((*type)["type"]);
        h.typeId = (*type)["id"].get<std::int64_t>();
        h.typeName = str((*type)["order_type_name"]);
    }

    // A table is read for dine-in orders only. For other types tableId stays empty, so a draft
    // changed from dine-in to another type loses its table when writeHeader() stores NULL.
    if (h.type == "dine_in")
        if ((h.tableId = form.id("table_id", "table", false))
            && !c.db.scalar("SELECT COUNT(*) FROM tables WHERE id = ? AND branch_id = ? AND status = 'active'",
                            {*h.tableId, c.branchId()}))
            form.error("table_id", "The selected table is invalid.");

    // An id of zero or below counts as no customer, not as an error.
    if (auto id = readInt(member(b, "customer_id")); id && *id > 0) {
        h.customerId = id;
        if (!c.db.scalar("SELECT COUNT(*) FROM customers WHERE id = ? AND restaurant_id = ?", {*id, c.restaurantId()}))
            form.error("customer_id", "The selected customer is invalid.");
    }
    const Json& customer = member(b, "customer");
    if (customer.is_object()) {
        // The nested object has its own Form, so its errors end the request here, before those
        // collected in the outer form are reported.
        Form cf(customer);
        h.customerName = cf.text("name", "customer name", false, 100);
        h.customerPhone = cf.text("phone", "customer phone", false, 20);
        h.customerEmail = cf.text("email", "customer email", false, 191);
        if (cf.hasErrors())
            cf.check();
        // The placeholder name is not kept as a customer's name; the order is stored with NULL
        // there, like one without a name.
        if (h.customerName == "Walk-in Guest")
            h.customerName.clear();
    }
    h.pax = form.integer("pax", "number of guests", false, 1, 100).value_or(1);
    h.discountType = form.text("discount_type", "discount type", false, 20);
    h.discountValue = form.number("discount_value", "discount", false, 0, 10'000'000).value_or(0);
    // The range above has to leave room for fixed amounts, so the limit for percentages is set
    // separately: 100 passes, 100.5 does not.
    if (h.discountType == "percent" && h.discountValue > 100)
        form.error("discount_value", "A discount in percent may not be above 100.");
    h.note = form.text("note", "note", false, 500);

    // As with the table, these fields are read for their own order type only; on other orders the
    // platform stays empty and the fee 0.
    if (h.type == "delivery") {
        if ((h.platformId = form.id("delivery_platform_id", "delivery platform", false))
            && !c.db.scalar("SELECT COUNT(*) FROM delivery_platforms WHERE id = ? AND branch_id = ?",
                            {*h.platformId, c.branchId()}))
            form.error("delivery_platform_id", "The selected delivery platform is invalid.");
        auto fee = form.number("delivery_fee", "delivery fee", false, 0, 100'000);
        // A fee in the request wins over the platform's own, even when it is 0. With a platform
        // fee of 40, sending 0 gives free delivery, while leaving the field out gives 40. Without
        // a platform the fee is 0.
        h.deliveryFee = fee ? *fee
                            : (h.platformId ? c.db.scalarReal("SELECT delivery_fee FROM delivery_platforms WHERE id = ?",
                                                              {*h.platformId})
                                            : 0.0);
        h.executiveId = form.text("delivery_executive_id", "delivery executive", false, 20);
    }
    form.check();
    return h;
}

// Rewrites the header columns of an order that exists already, which submit() needs for a draft.
// The values are bound by position and must follow the column order. Totals are not touched, so
// orders::recompute() has to run afterwards, since the discount and the delivery fee may have
// changed.
void writeHeader(Db& db, std::int64_t orderId, const Header& h)
{
    db.run("UPDATE orders SET order_type = ?, order_type_id = ?, order_type_name = ?, table_id = ?, customer_id = ?, "
           "customer_name = ?, customer_phone = ?, customer_email = ?, number_of_pax = ?, discount_type = ?, "
           "discount_value = ?, note = ?, delivery_platform_id = ?, delivery_fee = ?, delivery_executive_id = ? "
           "WHERE id = ?",
           {h.type, h.typeId ? DbValue(h.typeId) : DbValue(), h.typeName, h.tableId, h.customerId,
            h.customerName.empty() ? DbValue() : DbValue(h.customerName),
            h.customerPhone.empty() ? DbValue() : DbValue(h.customerPhone),
            h.customerEmail.empty() ? DbValue() : DbValue(h.customerEmail), h.pax,
            h.discountType.empty() ? DbValue() : DbValue(h.discountType), h.discountValue, h.note, h.platformId,
            h.deliveryFee, h.executiveId.empty() ? DbValue() : DbValue(h.executiveId), orderId});
}

// The answer to a submission, read after the commit and with the writers' lock let go, so that
// other writers do not wait for it (and the order's answer is kept for the lists).
Reply submitted(Ctx& c, const std::string& message, std::int64_t orderId, std::optional<std::int64_t> kotId)
{
    // One snapshot covers all the reads below, so the order, its ticket and the ticket numbers
    // belong to the same state even if another writer commits in between.
    Db::ReadSnapshot snapshot(c.db);
    Json extra = {{"order", orders::toJson(c.db, orderId)}};
    // "kot" is in the answer only when this submission made a ticket; the order read above is
    // passed along for it.
    if (kotId)
        extra["kot"] = orders::kotToJson(c.db, *c.db.row("SELECT * FROM kots WHERE id = ?", {*kotId}), extra["order"]);
    extra["all_kot_numbers"] = orders::allKotNumbers(c.db, orderId);
    return ok(message, extra);
}

// What a new order is stored with: its header checked and its lines priced and totalled.
struct NewOrder {
    Header header;
    std::vector<orders::PricedLine> lines;
    orders::Totals totals;
};

// The header comes first because pricing needs its order type, and the totals need its discount
// and delivery fee. placeNew() may call this twice, so it must go on storing nothing.
NewOrder checkNew(Ctx& c, const std::vector<orders::Line>& lines)
{
    NewOrder o;
    o.header = readHeader(c);
    const Header& h = o.header;
    // The 0 of a header without an order type is passed on as "none", not as an id.
    o.lines = orders::priceLines(c.db, c.branchId(), h.typeId ? std::optional<std::int64_t>(h.typeId) : std::nullopt,
                                 lines);
    // The totals need only each line's amount with the taxes that apply to it.
    std::vector<std::pair<double, std::vector<std::int64_t>>> amounts;
    for (const auto& l : o.lines)
        amounts.emplace_back(l.amount, l.taxIds);
    o.totals = orders::totals(c.db, c.restaurantId(), amounts, h.discountType, h.discountValue, h.deliveryFee);
    return o;
}

// A new order (status "kot", "billed" or "draft"; with a kitchen ticket when `kot`). It is
// checked and priced from a snapshot before the writers' lock is taken; under the lock it is only
// numbered and stored, unless the catalogue changed in between: then it is checked and priced
// again first.
Reply placeNew(Ctx& c, const std::vector<orders::Line>& lines, const std::string& status, bool kot)
{
    // Refused before a snapshot or the lock is taken, and before an order number is used up.
    if (lines.empty())
        return refuse(422, "Add at least one item to the order.", {{"items", {"Add at least one item to the order."}}});
    NewOrder o;
    std::int64_t revision;
    {
        Db::ReadSnapshot snapshot(c.db);
        // The revision is read in the same snapshot as the prices, so it names the very catalogue
        // they came from. Read outside it, a change could slip in between and the comparison below
        // would miss it.
        revision = orders::catalogueRevision(c.db);
        o = checkNew(c, lines);
    }

    // The optional lets the transaction be ended before the function returns; see the reset()
    // below.
    std::optional<Db::Transaction> tx(std::in_place, c.db);
    // Usually the revisions are equal and the work done before the lock is used. Otherwise the
    // second check reads inside the transaction, so the catalogue cannot change again before the
    // order is stored.
    if (orders::catalogueRevision(c.db) != revision)
        o = checkNew(c, lines);
    const Header& h = o.header;
    const orders::Totals& t = o.totals;
    const auto branch = c.branchId();
    const std::string now = clock::now();
    // A waiter who places an order becomes its waiter. For other roles waiter_id stays NULL until
    // one is assigned, while created_by names the user in both cases.
    const bool waiterRole = c.user().roleName == "waiter";
    // status tells where the order stands in billing, order_status where it stands for the guest:
    // "draft" goes with "placed", "billed" with "billed", and "kot" with "confirmed". submit()
    // uses the same pairs when it places a draft.
    const char* orderStatus = status == "draft" ? "placed" : status == "billed" ? "billed" : "confirmed";
    // Taken inside the transaction that stores the order, so the number and the order that carries
    // it are committed together.
    const auto number = orders::takeOrderNumber(c.db, branch);
    // The values are bound by position: a column added to the list needs its placeholder and its
    // value at the same place. `now` is bound three times, for date_time, created_at and
    // updated_at.
    const auto id = c.db.insert(
        "INSERT INTO orders (branch_id, order_number, status, order_status, waiter_id, created_by, date_time, "
        "created_at, updated_at, order_type, order_type_id, order_type_name, table_id, customer_id, customer_name, "
        "customer_phone, customer_email, number_of_pax, discount_type, discount_value, note, delivery_platform_id, "
        "delivery_fee, delivery_executive_id, sub_total, discount_amount, total_tax_amount, taxes, total) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {branch, number, status, orderStatus, waiterRole ? DbValue(c.user().userId) : DbValue(), c.user().userId, now,
         now, now, h.type, h.typeId ? DbValue(h.typeId) : DbValue(), h.typeName, h.tableId, h.customerId,
         h.customerName.empty() ? DbValue() : DbValue(h.customerName),
         h.customerPhone.empty() ? DbValue() : DbValue(h.customerPhone),
         h.customerEmail.empty() ? DbValue() : DbValue(h.customerEmail), h.pax,
         h.discountType.empty() ? DbValue() : DbValue(h.discountType), h.discountValue, h.note, h.platformId,
         h.deliveryFee, h.executiveId.empty() ? DbValue() : DbValue(h.executiveId), t.subTotal, t.discount,
         t.taxTotal, t.taxes, t.total});
    std::optional<std::int64_t> kotId;
    if (kot)
        kotId = orders::createKot(c.db, branch, id);
    orders::insertLines(c.db, id, o.lines, kotId);
    tx->commit();
    tx.reset(); // the writers' lock is let go before the answer is read
    return submitted(c,
                     status == "draft" ? "Draft " + orders::formattedNumber(number) + " saved."
                                       : "Order " + orders::formattedNumber(number) + " placed successfully.",
                     id, kotId);
}

// Handles three cases. Without an order_id it hands over to placeNew(). With one, the order's
// status decides: a draft has its header and lines replaced, and another order that is still open
// is extended. The last two share one transaction, and a return before its commit stores nothing
// of what was changed up to there.
Reply submit(Ctx& c)
{
    const Json& b = c.body;
    bool kot = false, draft = false, bill = false;
    const Json& actions = member(b, "actions");
    if (!actions.is_null() && !actions.is_array())
        return refuse(422, "The actions must be a list.", {{"actions", {"The actions must be a list."}}});
    if (actions.is_array())
        for (const auto& a : actions) {
            // An entry that is not text becomes an empty word and matches nothing. "kot" and
            // "bill" are searched for within the word, so "kot_and_bill" sets both, whereas
            // "draft" must be the whole word.
            const std::string word = lower(trim(readText(a).value_or("")));
            kot = kot || word.find("kot") != std::string::npos;
            bill = bill || word.find("bill") != std::string::npos;
            draft = draft || word == "draft";
        }
    // Draft overrules the other actions: ["draft", "kot"] saves a draft and makes no ticket.
    if (draft)
        kot = bill = false;
    else if (!kot && !bill)
        kot = true; // an order without a known action goes to the kitchen

    // The lines and the order id are read before the writers' lock is taken, so a malformed
    // request does not hold up other writers.
    const auto lines = orders::readLines(member(b, "items"));
    Form form(b);
    const auto orderId = form.id("order_id", "order", false);
    form.check();

    // For the status "billed" goes before "kot", but the ticket depends on `kot` alone: with both
    // actions a new order is stored as billed and still gets its ticket.
    if (!orderId)
        return placeNew(c, lines, draft ? "draft" : bill ? "billed" : "kot", kot);

    std::optional<Db::Transaction> tx(std::in_place, c.db);
    const std::string now = clock::now();
    const auto branch = c.branchId();
    // Read inside the transaction, so the order cannot be placed or closed by someone else between
    // this and the changes below.
    const Json existing = orders::require(c.db, branch, *orderId);
    std::optional<std::int64_t> kotId;
    std::int64_t id;
    std::string message;

    if (str(existing["status"]) != "draft") {
        // Further items for an ongoing order.
        id = *orderId;
        if (orders::isClosed(existing))
            unprocessable("The order is closed; start a new order.");
        // Table, note and customer change only when the request names them; an absent or empty
        // value leaves what the order has.
        if (auto table = readId(member(b, "table_id"))) {
            if (!c.db.scalar("SELECT COUNT(*) FROM tables WHERE id = ? AND branch_id = ? AND status = 'active'",
                             {*table, branch}))
                return refuse(422, "The selected table is invalid.", {{"table_id", {"The selected table is invalid."}}});
            c.db.run("UPDATE orders SET table_id = ? WHERE id = ?", {*table, id});
        }
        const std::string note = trim(readText(member(b, "note")).value_or(""));
        // A note that is too long is cut to 500 here, where readHeader() reports an error instead.
        // utf8::cut is used because a plain cut could split a character of several bytes.
        if (!note.empty())
            c.db.run("UPDATE orders SET note = ? WHERE id = ?", {utf8::cut(note, 500), id});
        // A customer chosen while the order is extended.
        if (auto customerId = readInt(member(b, "customer_id")); customerId && *customerId > 0) {
            auto customer = c.db.row("SELECT name, phone FROM customers WHERE id = ? AND restaurant_id = ?",
                                     {*customerId, c.restaurantId()});
            if (!customer)
                return refuse(422, "The selected customer is invalid.",
                              {{"customer_id", {"The selected customer is invalid."}}});
            // The name and phone are copied into the order from the customer's record, so the name
            // shown on the order matches the customer_id.
            c.db.run("UPDATE orders SET customer_id = ?, customer_name = ?, customer_phone = ? WHERE id = ?",
                     {*customerId, (*customer)["name"], (*customer)["phone"], id});
        } else if (const Json& customer = member(b, "customer"); customer.is_object()) {
            Form cf(customer);
            const std::string name = cf.text("name", "customer name", false, 100);
            const std::string phone = cf.text("phone", "customer phone", false, 20);
            cf.check();
            if (!name.empty() && name != "Walk-in Guest")
                c.db.run("UPDATE orders SET customer_name = ?, customer_phone = ? WHERE id = ?",
                         {name, phone.empty() ? DbValue() : DbValue(phone), id});
        }
        // An ongoing order may be submitted without items, for instance only to bill it or to move
        // it to another table. The ticket is made inside this test so that no empty one reaches
        // the kitchen.
        if (!lines.empty()) {
            if (kot)
                kotId = orders::createKot(c.db, branch, id);
            orders::addLines(c.db, branch, id, lines, kotId);
        }
        // Runs after the lines are added, so that the stored totals include them.
        orders::recompute(c.db, id);
        // A new ticket goes before billing: an order extended with both actions and new items has
        // the status "kot", not "billed". Items are needed for that, since kotId is empty without
        // them.
        if (kotId)
            c.db.run("UPDATE orders SET status = 'kot', updated_at = ? WHERE id = ?", {now, id});
        else if (bill)
            c.db.run("UPDATE orders SET status = 'billed', order_status = 'billed', updated_at = ? WHERE id = ?",
                     {now, id});
        orders::followKitchen(c.db, id);
        message = "Order " + orders::formattedNumber(existing["order_number"].get<std::int64_t>())
            + " updated successfully.";
    } else {
        // A draft being placed (or saved again): its lines are replaced.
        if (lines.empty())
            return refuse(422, "Add at least one item to the order.", {{"items", {"Add at least one item to the order."}}});
        // The header is read and checked before the first change to the draft, so that an invalid
        // one ends the request with nothing touched.
        const Header h = readHeader(c);
        id = *orderId;
        // The old lines go before the new ones are added; otherwise saving a draft of two items
        // again would leave four.
        c.db.run("DELETE FROM order_items WHERE order_id = ?", {id});
        // The order takes the time of this submission, so a draft saved in the morning and placed
        // in the evening counts as an evening order. Its number stays the same.
        c.db.run("UPDATE orders SET date_time = ?, updated_at = ? WHERE id = ?", {now, now, id});
        // Stored before the lines and the totals, because addLines() and recompute() are given
        // only the order's id and can see the new header only in its row.
        writeHeader(c.db, id, h);
        if (kot)
            kotId = orders::createKot(c.db, branch, id);
        orders::addLines(c.db, branch, id, lines, kotId);
        orders::recompute(c.db, id);
        const char* status = draft ? "draft" : bill ? "billed" : "kot";
        const char* orderStatus = draft ? "placed" : bill ? "billed" : "confirmed";
        c.db.run("UPDATE orders SET status = ?, order_status = ? WHERE id = ?", {status, orderStatus, id});
        const auto number = existing["order_number"].get<std::int64_t>();
        message = draft ? "Draft " + orders::formattedNumber(number) + " saved."
                        : "Order " + orders::formattedNumber(number) + " placed successfully.";
    }
    tx->commit();
    tx.reset(); // the writers' lock is let go before the answer is read
    return submitted(c, message, id, kotId);
}

// Records a payment and answers with the flags the POS tests ("is_paid", "payment_status").
Reply settle(Ctx& c, std::int64_t orderId, const std::string& method, std::optional<double> amount)
{
    // The state before the payment is kept because afterwards an order paid just now and one paid
    // earlier both read "paid"; the refusal below depends on the difference. An empty `amount` is
    // passed on to orders::pay() as it is.
    const Json before = orders::require(c.db, c.branchId(), orderId);
    Db::Transaction tx(c.db);
    const auto result = orders::pay(c.db, orderId, method, amount, c.user().userId);
    tx.commit();
    // Read again after the payment, so the choice of answer rests on the payment_status now
    // stored: "paid", "due", or anything else, which is answered as a part payment. Only the first
    // sets the flags to 1.
    const Json order = orders::toJson(c.db, orderId);
    const std::string number = order["formatted_order_number"].get<std::string>();
    // Nothing is recorded for an order paid before: the payment is refused, naming why.
    if (str(before["payment_status"]) == "paid")
        return refuse(409, "Order " + number + " is paid already.");
    if (order["payment_status"] == "paid")
        return ok("Payment of " + rupees(result.applied) + " received for order " + number + ".",
                  {{"is_paid", 1}, {"payment_status", 1}, {"order", order}});
    if (order["payment_status"] == "due")
        return ok(rupees(result.due) + " of order " + number + " is marked as due.",
                  {{"is_paid", 0}, {"payment_status", 0}, {"order", order}});
    return ok("Part payment of " + rupees(result.applied) + " received; " + rupees(result.due) + " is still due.",
              {{"is_paid", 0}, {"payment_status", 0}, {"order", order}});
}

} // namespace

// Registers the routes with the permission each one needs. Each route with an order id in its path
// first calls orders::require() with the user's branch, so the calls after it may work with the id
// alone. Changes made through several steps run in a transaction, and the answer is read after its
// commit.
void orderRoutes(Api& api)
{
    // --- The order register --------------------------------------------------------------
    api.get("/api/v1/orders", signedIn(), [](Ctx& c) -> Reply {
        const auto period = c.period();
        const std::string status = c.query("status").value_or("");
        // The list is written straight into the answer as text rather than built as a Json value
        // first, which matters for long periods.
        return okText([&](std::string& out) { orders::registerList(c.db, c.branchId(), period, status, out); });
    });

    // This path also fits the pattern for a single order below, where "cancel-reasons" would be
    // taken for an order id; keep it registered ahead of that route.
    api.get("/api/v1/orders/cancel-reasons", signedIn(), [](Ctx& c) -> Reply {
        Json reasons = Json::array();
        for (const auto& row : c.db.rows("SELECT id, reason FROM cancel_reasons WHERE restaurant_id = ? AND for_order = 1 "
                                         "ORDER BY id",
                                         {c.restaurantId()}))
            reasons.push_back(row);
        return ok({{"cancel_reasons", reasons}});
    });

    api.get(R"(/api/v1/orders/([^/]+))", signedIn(), [](Ctx& c) -> Reply {
        const Json order = orders::require(c.db, c.branchId(), c.pathId(1, "Order"));
        return ok({{"order", orders::toJson(c.db, order)}});
    });

    // An order that took money keeps its payment records: it is cancelled, never deleted.
    api.del(R"(/api/v1/orders/([^/]+))", need("Delete Order"), [](Ctx& c) -> Reply {
        const Json order = orders::require(c.db, c.branchId(), c.pathId(1, "Order"));
        const std::string number = orders::formattedNumber(order["order_number"].get<std::int64_t>());
        // Three tests, because each can hold alone: a payment_status other than "unpaid" includes
        // "due", where no money has come in yet, and the count finds payment rows whatever the
        // order's own columns say.
        if (order["payment_status"] != "unpaid" || order["status"] == "paid"
            || c.db.scalar("SELECT COUNT(*) FROM payments WHERE order_id = ?", {order["id"]}))
            unprocessable("Order " + number + " has payments and cannot be deleted; cancel it instead.");
        c.db.run("DELETE FROM orders WHERE id = ?", {order["id"]});
        return ok("Order " + orders::formattedNumber(order["order_number"].get<std::int64_t>()) + " deleted.");
    });

    // One handler for both PUT and POST. Payment and cancellation are taken out first, since they
    // need more than a new word in a column; what remains is looked up in the table of words and
    // stored.
    auto status = [](Ctx& c) -> Reply {
        const auto id = c.pathId(1, "Order");
        const Json order = orders::require(c.db, c.branchId(), id);
        // "order_status" goes before "status", which is used when the first cannot be read as
        // text.
        const std::string word =
            lower(trim(readText(member(c.body, "order_status")).value_or(readText(member(c.body, "status")).value_or(""))));
        const bool paidFlag = readFlag(member(c.body, "is_paid")).value_or(false);
        // is_paid goes before the word: "served" together with a true is_paid settles the order.
        if (word == "paid" || word == "completed" || paidFlag) {
            // The route itself asks only for "Update Order", so the permission to take money must
            // be tested here, as the pay route does for its own path.
            if (!c.user().can("Settle Payment"))
                return refuse(403, "You do not have permission to perform this action. Required: Settle Payment.");
            const std::string method = trim(readText(member(c.body, "payment_method")).value_or(""));
            // Without a method the payment counts as cash, and no amount is named.
            return settle(c, id, method.empty() ? std::string("cash") : method, std::nullopt);
        }
        if (word == "cancelled" || word == "canceled") {
            Db::Transaction tx(c.db);
            orders::cancel(c.db, id, std::nullopt, "", c.user().userId);
            tx.commit();
            return ok("Order cancelled.", {{"order", orders::toJson(c.db, id)}});
        }
        // Translates the words clients send into those stored in order_status. Several may lead to
        // one: "in_kitchen", "preparing" and "cooking" are all stored as "preparing". A new word
        // needs an entry here, or it is refused as invalid.
        static const std::vector<std::pair<std::string, std::string>> words = {
            {"placed", "placed"},       {"confirmed", "confirmed"}, {"in_kitchen", "preparing"},
            {"preparing", "preparing"}, {"cooking", "preparing"},   {"food_ready", "food_ready"},
            {"ready", "food_ready"},    {"served", "served"},       {"delivered", "delivered"},
            {"billed", "billed"}};
        std::string next;
        for (const auto& [from, to] : words)
            if (word == from)
                next = to;
        if (next.empty())
            return refuse(422, "The status is invalid.", {{"order_status", {"The status is invalid."}}});
        const std::string current = str(order["status"]);
        if (current == "cancelled")
            unprocessable("The order is cancelled.");
        // Answered as a success without a change, so a late "served" for an order already paid
        // neither fails on the client nor alters the order.
        if (current == "paid")
            return ok("The order is paid already.", {{"order", orders::toJson(c.db, id)}});
        const std::string now = clock::now();
        // Billing moves both columns, as in submit(). The other words change order_status only, so
        // an order that is "served" keeps the status "kot".
        if (next == "billed")
            c.db.run("UPDATE orders SET status = 'billed', order_status = 'billed', updated_at = ? WHERE id = ?", {now, id});
        else
            c.db.run("UPDATE orders SET order_status = ?, updated_at = ? WHERE id = ?", {next, now, id});
        return ok("Order status updated.", {{"order", orders::toJson(c.db, id)}});
    };
    api.put(R"(/api/v1/orders/([^/]+)/status)", need("Update Order"), status);
    api.post(R"(/api/v1/orders/([^/]+)/status)", need("Update Order"), status);

    api.post(R"(/api/v1/orders/([^/]+)/cancel)", need("Update Order"), [](Ctx& c) -> Reply {
        const auto id = c.pathId(1, "Order");
        orders::require(c.db, c.branchId(), id);
        Form form(c.body);
        auto reason = form.id("cancel_reason_id", "cancel reason", false);
        const std::string comment = form.text("cancel_comment", "comment", false, 500);
        // The reason may be left out, but one that is given must belong to the user's restaurant.
        if (reason && !c.db.scalar("SELECT COUNT(*) FROM cancel_reasons WHERE id = ? AND restaurant_id = ?",
                                   {*reason, c.restaurantId()}))
            form.error("cancel_reason_id", "The selected cancel reason is invalid.");
        form.check();
        Db::Transaction tx(c.db);
        orders::cancel(c.db, id, reason, comment, c.user().userId);
        tx.commit();
        return ok("Order cancelled.", {{"order", orders::toJson(c.db, id)}});
    });

    api.del(R"(/api/v1/orders/([^/]+)/items/([^/]+))", need("Update Order"), [](Ctx& c) -> Reply {
        const auto id = c.pathId(1, "Order");
        orders::require(c.db, c.branchId(), id);
        const auto lineId = c.pathId(2, "Item");
        // cancelLine() is given the line's id alone, so this is where the line is tied to the
        // order in the path, and through it to the branch.
        if (!c.db.scalar("SELECT COUNT(*) FROM order_items WHERE id = ? AND order_id = ?", {lineId, id}))
            notFound("Item");
        Db::Transaction tx(c.db);
        orders::cancelLine(c.db, lineId, "Removed from the order", c.user().userId);
        tx.commit();
        return ok("Item removed from the order.", {{"order", orders::toJson(c.db, id)}});
    });

    api.post(R"(/api/v1/orders/([^/]+)/waiter)", need("Update Order"), [](Ctx& c) -> Reply {
        const auto id = c.pathId(1, "Order");
        orders::require(c.db, c.branchId(), id);
        Form form(c.body);
        auto waiter = form.id("waiter_id", "waiter", true);
        // The test covers the restaurant and is_active; the user's role is not part of it.
        if (waiter && !c.db.scalar("SELECT COUNT(*) FROM users WHERE id = ? AND restaurant_id = ? AND is_active = 1",
                                   {*waiter, c.restaurantId()}))
            form.error("waiter_id", "The selected waiter is invalid.");
        // Must come before *waiter is used: the field is required, so an empty one is an error
        // that ends the request here.
        form.check();
        c.db.run("UPDATE orders SET waiter_id = ?, updated_at = ? WHERE id = ?", {*waiter, clock::now(), id});
        return ok("Waiter assigned.", {{"order", orders::toJson(c.db, id)}});
    });

    // --- POS orders ----------------------------------------------------------------------
    api.get("/api/v1/pos/orders", signedIn(), [](Ctx& c) -> Reply {
        const std::string word = lower(trim(c.query("status").value_or("kot")));
        // "kot", also the default, is widened to "ongoing" for this list; other words go to the
        // filter unchanged.
        auto statusWhere = orders::statusFilter(word == "kot" ? "ongoing" : word);
        const std::string& filter = statusWhere.first;
        auto& args = statusWhere.second;
        // "branch_id = ?" stands first in the condition below, so its value must come before those
        // of the filter.
        args.insert(args.begin(), DbValue(c.branchId()));
        return okText([&](std::string& out) {
            out += "\"orders\":";
            // The filter is joined on directly, so it has to bring its own leading " AND". Sorting
            // by id as well gives orders of the same moment a fixed sequence, which also decides
            // who falls within the 200.
            orders::writeOrders(c.db, "branch_id = ?" + filter + " ORDER BY date_time DESC, id DESC LIMIT 200", args, out);
        });
    });

    // ownLocks() belongs to how submit() works: it opens its snapshot and its transaction itself,
    // so that a new order can be priced before the writers' lock is taken.
    api.post("/api/v1/pos/orders", need("Create Order").ownLocks(), submit);

    api.get(R"(/api/v1/pos/orders/([^/]+))", signedIn(), [](Ctx& c) -> Reply {
        const Json order = orders::require(c.db, c.branchId(), c.pathId(1, "Order"));
        return ok({{"order", orders::toJson(c.db, order)}});
    });

    api.post(R"(/api/v1/pos/orders/([^/]+)/pay)", need("Settle Payment"), [](Ctx& c) -> Reply {
        const auto id = c.pathId(1, "Order");
        orders::require(c.db, c.branchId(), id);
        Form form(c.body);
        const std::string method = form.text("payment_method", "payment method", true, 30);
        // The amount may be left out; settle() then gets an empty value, which is not the same as
        // 0.
        auto amount = form.number("amount", "amount", false, 0, 100'000'000);
        form.check();
        return settle(c, id, method, amount);
    });

    api.get(R"(/api/v1/pos/orders/([^/]+)/upi-qr)", signedIn(), [](Ctx& c) -> Reply {
        // The full answer form is needed here, since amount_due and formatted_order_number are
        // read from it.
        const Json order = orders::toJson(c.db, orders::require(c.db, c.branchId(), c.pathId(1, "Order")));
        auto restaurant = c.db.row("SELECT name, upi_id FROM restaurants WHERE id = ?", {c.restaurantId()});
        const std::string upi = str((*restaurant)["upi_id"]);
        if (upi.empty())
            unprocessable("No UPI ID is set for the restaurant.");
        // Asks for what is still open: of 1000 with 600 paid, the link is for 400. When nothing is
        // due it falls back to the order's total.
        const double amount = order["amount_due"].get<double>() > 0 ? order["amount_due"].get<double>()
                                                                     : order["total"].get<double>();
        // Only the values are encoded, not the separators. A restaurant named "A & B" becomes
        // "A%20%26%20B"; left as it is, its "&" would end the pn field early.
        const std::string qr = "upi://pay?pa=" + urlEncode(upi) + "&pn=" + urlEncode(str((*restaurant)["name"]))
            + "&am=" + money(amount) + "&cu=INR&tn="
            + urlEncode("Order " + order["formatted_order_number"].get<std::string>());
        return ok({{"upi_id", upi}, {"amount", round2(amount)}, {"upi_qr_string", qr}});
    });

    // Without answer rules the test route is not registered at all. Routes that should always
    // exist must be added above this line.
    if (!api.answerRules())
        return;
    // Test hook: the answer to the next request of a method and path is lost ("cut": true;
    // "carry_out": false loses the request before it is carried out), or the request is refused
    // with a status and message without being carried out, or it is carried out and answered
    // with "answer_status", "answer_type" and "answer_body" in place of its own answer; "skip"
    // serves that many such requests as usual first.
    api.post("/api/v1/test/next-answer", signedIn(), [rules = api.answerRules()](Ctx& c) -> Reply {
        Form form(c.body);
        AnswerRules::Rule rule;
        rule.method = form.text("method", "method", true, 10);
        rule.path = form.text("path", "path", true, 500);
        rule.cut = form.flag("cut", "cut").value_or(false);
        rule.carryOut = form.flag("carry_out", "carry out").value_or(true);
        // The status is the one for a refusal and is limited to errors, 400 to 599, with 422 when
        // absent. The status of a replaced answer is a separate field below and may also be a
        // success.
        rule.http = int(form.integer("status", "status", false, 400, 599).value_or(422));
        rule.message = form.text("message", "message", false, 500);
        rule.skip = int(form.integer("skip", "skip", false, 0, 1000).value_or(0));
        // Any one of the three fields turns the replacement on. The others then take their
        // defaults, so "answer_body" alone is answered with status 200.
        if (c.body.contains("answer_status") || c.body.contains("answer_body") || c.body.contains("answer_type")) {
            rule.replace = true;
            rule.replaceHttp = int(form.integer("answer_status", "answer status", false, 100, 599).value_or(200));
            rule.replaceType = form.text("answer_type", "answer type", false, 100);
            rule.replaceBody = form.text("answer_body", "answer body", false, 100'000);
        }
        // All fields are checked before the rule is added, so an invalid request leaves no
        // half-filled rule behind for later requests.
        form.check();
        rules->add(std::move(rule));
        return ok("The next answer is set.");
    });
}

} // namespace qb
