// Calls from tables for service: the board (calls and areas with their tables), raising a call,
// and the three forms of marking a call attended.
#include "Api.h"
#include "Clock.h"
#include "Floor.h"
#include "Orders.h"
#include "routes/Routes.h"

namespace qb {

namespace {

// The row is not checked against a branch here, so callers pass only rows they selected for their
// own. Each call runs several queries, which counts on the board, where it runs for each listed
// call.
Json requestJson(Db& db, const Json& row)
{
    // The whole table row is read because floor::availableStatus takes it. If the table no longer
    // exists, its fields are left out and the call is shown without an order.
    auto table = db.row("SELECT t.*, a.area_name FROM tables t JOIN areas a ON a.id = t.area_id WHERE t.id = ?",
                        {row["table_id"]});
    const bool resolved = row["status"] == "completed";
    const std::string created = row["created_at"].get<std::string>();
    Json out = {{"id", row["id"]}, {"table_id", row["table_id"]}};
    // This is the order open on the table now, not the one at the time of the call, so a completed
    // call can show a later party's order.
    auto order = table ? orders::openOrderOnTable(db, row["table_id"].get<std::int64_t>()) : std::nullopt;
    if (table) {
        out["table_code"] = (*table)["table_code"];
        out["area_name"] = (*table)["area_name"];
        out["available_status"] = floor::availableStatus(db, *table);
    }
    // Without a waiter on the order, or when that user is gone, assigned_waiter is absent rather
    // than null.
    if (order && (*order)["waiter_id"].is_number())
        if (auto w = db.row("SELECT name FROM users WHERE id = ?", {(*order)["waiter_id"]}))
            out["assigned_waiter"] = (*w)["name"];
    out["has_active_order"] = order.has_value();
    if (order) {
        out["order_id"] = (*order)["id"];
        out["order_total"] = (*order)["total"];
    }
    out["request_type"] = row["request_type"];
    out["status"] = resolved ? "completed" : "pending";
    out["is_resolved"] = resolved;
    out["requested_at"] = clock::iso(created);
    out["created_at"] = clock::iso(created);
    // Stays NULL until completeWhere sets it, and the key is then left out.
    if (row["resolved_at"].is_string())
        out["resolved_at"] = clock::iso(row["resolved_at"].get<std::string>());
    return out;
}

// A table of another branch is reported just like one that does not exist. The dereference at the
// end relies on notFound not returning.
Json requireTable(Ctx& c, std::int64_t id)
{
    auto row = c.db.row("SELECT * FROM tables WHERE id = ? AND branch_id = ?", {id, c.branchId()});
    if (!row)
        notFound("Table");
    return *row;
}

// A pending call of the table, or a new one.
Reply raise(Ctx& c, std::int64_t tableId, const std::string& type)
{
    // A table that calls twice keeps its first call, including its type: a second call with
    // another type changes nothing and gets the pending one back. There is no branch filter, so
    // tableId must come from a lookup within the branch.
    if (auto pending = c.db.row("SELECT * FROM waiter_requests WHERE table_id = ? AND status = 'pending' "
                                "ORDER BY id DESC LIMIT 1",
                                {tableId}))
        return ok("A waiter has been called already.", {{"request", requestJson(c.db, *pending)}});
    // The insert leaves status to the column's default; the lookup above and completeWhere find
    // the new row only if that is 'pending'.
    const auto id = c.db.insert("INSERT INTO waiter_requests (branch_id, table_id, request_type, created_at) "
                                "VALUES (?, ?, ?, ?)",
                                {c.branchId(), tableId, type, clock::now()});
    // Read back from the database so that the answer includes the values filled in by default.
    return ok("The waiter has been called.",
              {{"request", requestJson(c.db, *c.db.row("SELECT * FROM waiter_requests WHERE id = ?", {id}))}});
}

// The type is optional and limited to 50; a missing or empty one becomes "Call Waiter".
std::string requestType(Ctx& c)
{
    Form form(c.body);
    const std::string type = form.text("request_type", "request type", false, 50);
    form.check();
    return type.empty() ? "Call Waiter" : type;
}

// The condition is pasted into the SQL as it is, so it must be a fixed text with placeholders, its
// values in args in the same order. The branch and pending filters apply whatever the condition.
int completeWhere(Ctx& c, const std::string& condition, std::vector<DbValue> args)
{
    // Each insert goes to the front, so the last one comes first: {id} becomes {branch, id}, then
    // {now, branch, id}, matching the order of the placeholders.
    args.insert(args.begin(), DbValue(c.branchId()));
    args.insert(args.begin(), DbValue(clock::now()));
    return c.db.run("UPDATE waiter_requests SET status = 'completed', resolved_at = ? WHERE branch_id = ? "
                    "AND status = 'pending'"
                        + condition,
                    args);
}

Reply completeOne(Ctx& c, std::optional<std::int64_t> id)
{
    // An absent id is tested first, so it is never dereferenced, and it ends in the same "not
    // found" as an id of another branch.
    if (!id || !c.db.scalar("SELECT COUNT(*) FROM waiter_requests WHERE id = ? AND branch_id = ?", {*id, c.branchId()}))
        notFound("Waiter request");
    // A call that is already completed does not match the update: it keeps its first resolved_at
    // and the answer still reports success.
    completeWhere(c, " AND id = ?", {*id});
    return ok("Request marked as completed.",
              {{"request", requestJson(c.db, *c.db.row("SELECT * FROM waiter_requests WHERE id = ?", {*id}))}});
}

} // namespace

void waiterRequestRoutes(Api& api)
{
    api.get("/api/v1/waiter-requests", signedIn(), [](Ctx& c) -> Reply {
        Json list = Json::array();
        // Pending calls are listed whatever their age, completed ones only if raised today: a call
        // from yesterday attended today leaves the board. The id settles the order of calls with
        // equal times.
        for (const auto& row : c.db.rows("SELECT * FROM waiter_requests WHERE branch_id = ? "
                                         "AND (status = 'pending' OR date(created_at) = ?) ORDER BY created_at DESC, id DESC",
                                         {c.branchId(), clock::today()}))
            list.push_back(requestJson(c.db, row));

        Json areas = Json::array();
        for (const auto& area : c.db.rows("SELECT id, area_name FROM areas WHERE branch_id = ? ORDER BY id", {c.branchId()})) {
            Json tables = Json::array();
            // Only active tables are nested here, so a pending call from an inactive one appears
            // in requests_list alone. An area without active tables is still listed, with an empty
            // array.
            for (const auto& t : c.db.rows("SELECT * FROM tables WHERE area_id = ? AND status = 'active' ORDER BY id",
                                           {area["id"]})) {
                Json table = {{"id", t["id"]},
                              {"table_code", t["table_code"]},
                              {"available_status", floor::availableStatus(c.db, t)}};
                if (auto order = orders::openOrderOnTable(c.db, t["id"].get<std::int64_t>()))
                    table["active_order"] = {{"id", (*order)["id"]}, {"total", (*order)["total"]}};
                // Picks the newest pending call, the same choice as in raise.
                if (auto pending = c.db.row("SELECT * FROM waiter_requests WHERE table_id = ? AND status = 'pending' "
                                            "ORDER BY id DESC LIMIT 1",
                                            {t["id"]}))
                    table["active_request"] = requestJson(c.db, *pending);
                tables.push_back(table);
            }
            areas.push_back({{"id", area["id"]}, {"area_name", area["area_name"]}, {"tables", tables}});
        }
        return ok({{"requests_list", list}, {"areas", areas}});
    });

    api.post("/api/v1/waiter-requests/call", need("Update Waiter Request"), [](Ctx& c) -> Reply {
        std::optional<Json> table;
        // table_id takes precedence: one that matches no table ends in "not found" and does not
        // fall back to table_hash.
        if (auto id = readId(member(c.body, "table_id")))
            table = requireTable(c, *id);
        else if (auto hash = readText(member(c.body, "table_hash")); hash && !hash->empty()) {
            table = c.db.row("SELECT * FROM tables WHERE hash = ? AND branch_id = ?", {*hash, c.branchId()});
            if (!table)
                notFound("Table");
        } else {
            return refuse(422, "Name the table that calls.", {{"table_id", {"Name the table that calls."}}});
        }
        return raise(c, (*table)["id"].get<std::int64_t>(), requestType(c));
    });

    api.post("/api/v1/waiter-requests/complete", need("Update Waiter Request"), [](Ctx& c) -> Reply {
        // Any id that is not blank is settled here: if it cannot be read as a number it ends in
        // "not found" instead of falling through to the wider forms below, which would complete
        // other calls.
        if (auto id = readText(member(c.body, "id")); id && !trim(*id).empty())
            return completeOne(c, readId(Json(trim(*id))));
        if (auto table = readId(member(c.body, "table_id"))) {
            // Called only for its check, so an unknown table is an error and not "0 request(s)".
            requireTable(c, *table);
            const int n = completeWhere(c, " AND table_id = ?", {*table});
            return ok(std::to_string(n) + " request(s) marked as completed.");
        }
        // With no further condition, this completes all pending calls of the branch.
        const int n = completeWhere(c, "", {});
        return ok(std::to_string(n) + " request(s) marked as completed.");
    });

    api.post("/api/v1/waiter-requests", need("Update Waiter Request"), [](Ctx& c) -> Reply {
        std::optional<Json> table;
        if (auto id = readId(member(c.body, "table_id")))
            table = c.db.row("SELECT * FROM tables WHERE id = ? AND branch_id = ?", {*id, c.branchId()});
        // Unlike the call route, a table_id that finds nothing falls back to the table's code.
        // NOCASE ignores the case of ASCII letters, so "t4" finds "T4".
        if (!table)
            if (auto code = readText(member(c.body, "table_number")); code && !trim(*code).empty())
                table = c.db.row("SELECT * FROM tables WHERE branch_id = ? AND table_code = ? COLLATE NOCASE",
                                 {c.branchId(), trim(*code)});
        if (!table)
            return refuse(422, "The table is not known.", {{"table_number", {"The table is not known."}}});
        return raise(c, (*table)["id"].get<std::int64_t>(), requestType(c));
    });

    // This and the resolve route below do the same work; the id comes from the path, and one that
    // cannot be read gets completeOne's "not found".
    api.post(R"(/api/v1/waiter-requests/([^/]+)/complete)", need("Update Waiter Request"),
             [](Ctx& c) -> Reply { return completeOne(c, pathIdOf(c.pathText(1))); });
    api.patch(R"(/api/v1/waiter-requests/([^/]+)/resolve)", need("Update Waiter Request"),
              [](Ctx& c) -> Reply { return completeOne(c, pathIdOf(c.pathText(1))); });
}

} // namespace qb
