// Kitchen order tickets: today's list, status changes (also as POST with "_method" = "PUT"),
// cancelling a ticket or one of its lines.
#include "Api.h"
#include "Clock.h"
#include "Orders.h"
#include "routes/Routes.h"
#include "Utf8.h"

namespace qb {

namespace {

// The branch is part of the lookup, so a ticket of another branch is answered like one that does
// not exist. notFound has to leave the function, since the row is dereferenced right after it.
Json requireKot(Ctx& c, std::int64_t id)
{
    auto row = c.db.row("SELECT * FROM kots WHERE id = ? AND branch_id = ?", {id, c.branchId()});
    if (!row)
        notFound("KOT");
    return *row;
}

// Ticket status words, with the synonyms a kitchen screen may send.
std::string ticketStatus(const std::string& raw)
{
    // Case and outer blanks are dropped first, so " Ready " becomes "food_ready". An unknown word
    // ends as an empty string, which both callers turn into a 422.
    const std::string word = lower(trim(raw));
    if (word == "pending" || word == "new" || word == "pending_confirmation")
        return "pending";
    if (word == "in_kitchen" || word == "preparing" || word == "cooking")
        return "in_kitchen";
    if (word == "food_ready" || word == "ready")
        return "food_ready";
    if (word == "served" || word == "delivered")
        return "served";
    if (word == "cancelled" || word == "canceled")
        return "cancelled";
    return {};
}

// How far along a stage is.
int stageRank(const std::string& status)
{
    if (status == "in_kitchen")
        return 1;
    if (status == "food_ready")
        return 2;
    if (status == "served")
        return 3;
    // Pending ranks 0, and so does "cancelled"; the status handler therefore deals with cancelled
    // tickets before it compares ranks.
    return 0;
}

// A stage as a kitchen says it.
std::string stageWords(const std::string& status)
{
    if (status == "in_kitchen")
        return "being prepared";
    if (status == "food_ready")
        return "ready";
    if (status == "served")
        return "served";
    if (status == "cancelled")
        return "cancelled";
    return "waiting for the kitchen";
}

// Cancels the ticket, its lines and, when nothing else is left on it, the order. It opens no
// transaction of its own: the caller must hold one and commit afterwards, so that ticket, lines
// and order change together.
void cancelTicket(Ctx& c, const Json& kot, const std::string& reason)
{
    if (kot["status"] == "cancelled")
        unprocessable("The KOT is cancelled already.");
    const auto orderId = kot["order_id"].get<std::int64_t>();
    const Json order = orders::require(c.db, c.branchId(), orderId);
    if (order["status"] == "paid")
        unprocessable("A paid order cannot be changed.");
    const std::string now = clock::now();
    c.db.run("UPDATE kots SET status = 'cancelled', cancel_reason_text = ?, updated_at = ? WHERE id = ?",
             {reason, now, kot["id"]});
    // Lines cancelled earlier are left out, so they keep their own reason, user and time.
    c.db.run("UPDATE order_items SET status = 'cancelled', cancel_reason_text = ?, cancelled_by = ?, updated_at = ? "
             "WHERE kot_id = ? AND status <> 'cancelled'",
             {reason, c.user().userId, now, kot["id"]});
    // The totals and state of an order that is cancelled already are left alone; just the ticket
    // and its lines are marked.
    if (order["status"] == "cancelled")
        return;
    orders::recompute(c.db, orderId);
    // Counts over the whole order, not this ticket, and has to run after the lines above were
    // marked. With two tickets of which one is cancelled, the order lives on and follows the
    // kitchen; with none left it is cancelled for the same reason.
    if (!c.db.scalar("SELECT COUNT(*) FROM order_items WHERE order_id = ? AND status <> 'cancelled'", {orderId}))
        orders::cancel(c.db, orderId, std::nullopt, reason, c.user().userId);
    else
        orders::followKitchen(c.db, orderId);
}

std::string reasonOf(const Json& body, const char* fallback)
{
    // A missing or blank reason gives the fallback. The limit counts characters, not bytes, so
    // accented text gets the full 255.
    const std::string reason = trim(readText(member(body, "cancel_reason_text")).value_or(""));
    if (utf8::length(reason) > 255)
        throw ApiError(422, "The reason may not be longer than 255 characters.");
    return reason.empty() ? fallback : reason;
}

} // namespace

void kotRoutes(Api& api)
{
    api.get("/api/v1/kots", signedIn(), [](Ctx& c) -> Reply {
        std::string sql = "SELECT * FROM kots WHERE branch_id = ?";
        std::vector<DbValue> args{c.branchId()};
        if (const auto range = c.period()) {
            // The days as a range of the stored texts, so that the index on the time is used.
            sql += " AND created_at >= ? AND created_at < ?";
            args.emplace_back(range->first);
            // "~" sorts after digits, blanks, colons and letters in ASCII, so a stored text made
            // of the last day plus a time still falls below this bound and the whole last day is
            // included.
            args.emplace_back(range->second + "~");
        }
        // No status, a blank one and "all" leave the list unfiltered; other words go through the
        // same synonyms as a status change.
        const std::string word = lower(trim(c.query("status").value_or("all")));
        if (!word.empty() && word != "all") {
            const std::string status = ticketStatus(word);
            if (status.empty())
                return refuse(422, "The status \"" + word + "\" is not known.");
            sql += " AND status = ?";
            args.emplace_back(status);
        }
        return ok({{"kots", orders::kotListJson(c.db, c.db.rows(sql + " ORDER BY created_at, id", args))}});
    });

    // One handler serves both PUT and POST. It reads the ticket, checks the step and writes inside
    // a transaction; a refused step throws before the commit is reached.
    auto status = [](Ctx& c) -> Reply {
        const Json kot = requireKot(c, c.pathId(1, "KOT"));
        // "kot_status" is looked at just when "status" gives no text.
        const std::string next = ticketStatus(
            readText(member(c.body, "status")).value_or(readText(member(c.body, "kot_status")).value_or("")));
        if (next.empty())
            return refuse(422, "The status is invalid.", {{"status", {"The status is invalid."}}});
        Db::Transaction tx(c.db);
        if (next == "cancelled") {
            cancelTicket(c, kot, "Cancelled from Kitchen");
        } else {
            if (kot["status"] == "cancelled")
                unprocessable("The KOT is cancelled.");
            // A ticket only moves on: a kitchen screen that is behind never takes it back, nor
            // takes it again to where it is.
            if (stageRank(next) <= stageRank(kot["status"].get<std::string>()))
                throw ApiError(409, "KOT #" + std::to_string(kot["kot_number"].get<std::int64_t>()) + " is "
                                        + stageWords(kot["status"].get<std::string>()) + " already.");
            c.db.run("UPDATE kots SET status = ?, updated_at = ? WHERE id = ?", {next, clock::now(), kot["id"]});
            // The order's state is derived from its tickets, so it is brought up to date after the
            // ticket's new status is stored.
            orders::followKitchen(c.db, kot["order_id"].get<std::int64_t>());
        }
        tx.commit();
        // Read again, because the copy from before the update still holds the old status and time.
        const Json fresh = requireKot(c, kot["id"].get<std::int64_t>());
        const std::string state = stageWords(next);
        return ok("KOT #" + std::to_string(fresh["kot_number"].get<std::int64_t>()) + " is " + state + ".",
                  {{"kot", orders::kotToJson(c.db, fresh)}});
    };
    api.put(R"(/api/v1/kots/([^/]+)/status)", need("Update Order"), status);
    api.post(R"(/api/v1/kots/([^/]+)/status)", need("Update Order"), status);

    // This path cannot be mistaken for the ticket route below: "[^/]+" does not span the slash in
    // "items/7".
    api.post(R"(/api/v1/kots/items/([^/]+)/cancel)", need("Update Order"), [](Ctx& c) -> Reply {
        const auto lineId = c.pathId(1, "Item");
        // The branch is checked through the line's ticket, so a line without a ticket is not found
        // here.
        auto line = c.db.row("SELECT l.id, l.kot_id FROM order_items l JOIN kots k ON k.id = l.kot_id "
                             "WHERE l.id = ? AND k.branch_id = ?",
                             {lineId, c.branchId()});
        if (!line)
            notFound("Item");
        const std::string reason = reasonOf(c.body, "Item cancelled from Kitchen");
        Db::Transaction tx(c.db);
        orders::cancelLine(c.db, lineId, reason, c.user().userId);
        tx.commit();
        return ok("Item cancelled.", {{"kot", orders::kotToJson(c.db, requireKot(c, (*line)["kot_id"].get<std::int64_t>()))}});
    });

    api.post(R"(/api/v1/kots/([^/]+)/cancel)", need("Update Order"), [](Ctx& c) -> Reply {
        const Json kot = requireKot(c, c.pathId(1, "KOT"));
        const std::string reason = reasonOf(c.body, "Cancelled from Kitchen");
        Db::Transaction tx(c.db);
        cancelTicket(c, kot, reason);
        tx.commit();
        // The ticket number comes from the copy read earlier, as cancelling does not change it;
        // the ticket in the reply is read again.
        return ok("KOT #" + std::to_string(kot["kot_number"].get<std::int64_t>()) + " cancelled.",
                  {{"kot", orders::kotToJson(c.db, requireKot(c, kot["id"].get<std::int64_t>()))}});
    });
}

} // namespace qb
