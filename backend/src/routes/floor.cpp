// Tables, areas and the regeneration of a table's QR key.
#include "Api.h"
#include "Clock.h"
#include "Crypto.h"
#include "Floor.h"
#include "Orders.h"
#include "routes/Routes.h"

namespace qb {

namespace {

// Manages the tables and areas of the active branch and gives tables new QR keys. Handlers with an
// id load the row through requireTable or requireArea first, which limits it to the branch, and
// then check the body or the blocking conditions before writing. A table with an open order can be
// neither deleted nor switched off, and an area can be deleted only once it has no tables. After a
// change the row is read again, so the reply shows what is stored.
Json requireTable(Ctx& c, std::int64_t id)
{
    auto row = c.db.row("SELECT t.*, a.area_name FROM tables t JOIN areas a ON a.id = t.area_id "
                        "WHERE t.id = ? AND t.branch_id = ?",
                        {id, c.branchId()});
    if (!row)
        notFound("Table");
    return *row;
}

// An area of another branch is reported as not found. The updates and deletes that follow go by id
// alone and depend on this test.
Json requireArea(Ctx& c, std::int64_t id)
{
    auto row = c.db.row("SELECT * FROM areas WHERE id = ? AND branch_id = ?", {id, c.branchId()});
    if (!row)
        notFound("Area");
    return *row;
}

// What readTable hands over once the body has passed. The defaults for seats and status are
// repeated in readTable, so a change to one needs the other.
struct TableForm {
    std::string code;
    std::int64_t areaId = 0;
    std::int64_t seats = 4;
    std::string status = "active";
};

// Reads the whole table on create and on update alike: a field left out is not taken from the
// stored row. self is the table being edited, excluded from the duplicate test.
TableForm readTable(Ctx& c, std::optional<std::int64_t> self)
{
    Form form(c.body);
    TableForm t;
    t.code = form.text("table_code", "table code", true, 20);
    auto area = form.id("area_id", "area", true);
    // Accepts 1 to 100 seats. An update without this field sets the table back to 4.
    t.seats = form.integer("seating_capacity", "seating capacity", false, 1, 100).value_or(4);
    const std::string status = lower(form.text("status", "status", false, 20));
    if (!status.empty() && status != "active" && status != "inactive")
        form.error("status", "The status must be active or inactive.");
    t.status = status.empty() ? "active" : status;
    // Ties the area to the branch, so a table cannot be put into an area of another one. Skipped
    // when no area id could be read.
    if (area && !c.db.scalar("SELECT COUNT(*) FROM areas WHERE id = ? AND branch_id = ?", {*area, c.branchId()}))
        form.error("area_id", "The selected area is invalid.");
    // Codes are unique within the branch regardless of ASCII case: "T1" blocks "t1". A new table
    // passes 0, which stands for no row.
    if (!t.code.empty()
        && c.db.scalar("SELECT COUNT(*) FROM tables WHERE branch_id = ? AND table_code = ? COLLATE NOCASE AND id <> ?",
                       {c.branchId(), t.code, self.value_or(0)}))
        form.error("table_code", "The table code has already been taken.");
    form.check();
    // The area is empty when the field was missing or unreadable, so it may be dereferenced only
    // after form.check() has let the request through.
    t.areaId = *area;
    return t;
}

// As with table codes, the own id is left out of the duplicate test, so an area can be saved again
// under its present name or with other capitals.
std::string readAreaName(Ctx& c, std::optional<std::int64_t> self)
{
    Form form(c.body);
    const std::string name = form.text("area_name", "area name", true, 100);
    if (!name.empty()
        && c.db.scalar("SELECT COUNT(*) FROM areas WHERE branch_id = ? AND area_name = ? COLLATE NOCASE AND id <> ?",
                       {c.branchId(), name, self.value_or(0)}))
        form.error("area_name", "An area with this name exists already.");
    form.check();
    return name;
}

// Runs one query per area. The count is the size of the same list that is sent, so the two agree.
Json areaJson(Db& db, const Json& row)
{
    Json tables = Json::array();
    for (const auto& t : db.rows("SELECT id, table_code, seating_capacity, status FROM tables WHERE area_id = ? "
                                 "ORDER BY id",
                                 {row["id"]}))
        tables.push_back(t);
    return Json{{"id", row["id"]},
                {"area_name", row["area_name"]},
                {"description", row["description"]},
                {"status", row["status"]},
                {"tables_count", static_cast<std::int64_t>(tables.size())},
                {"tables", tables}};
}

} // namespace

void floorRoutes(Api& api)
{
    // Read once at registration and captured by value, since the handlers run after this function
    // has returned and a reference to the local would then dangle.
    const int port = api.config().port;

    api.get("/api/v1/tables", signedIn(), [port](Ctx& c) -> Reply {
        Json tables = Json::array();
        for (const auto& row : floor::tableRows(c.db, c.branchId(), false))
            tables.push_back(floor::table(c.db, row, port));
        return ok({{"tables", tables}});
    });

    api.post("/api/v1/tables", need("Create Table"), [port](Ctx& c) -> Reply {
        const TableForm t = readTable(c, std::nullopt);
        // The QR key is generated with the row, so a new table can be addressed by it at once.
        const auto id = c.db.insert("INSERT INTO tables (branch_id, area_id, table_code, seating_capacity, status, hash, "
                                    "created_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
                                    {c.branchId(), t.areaId, t.code, t.seats, t.status, crypto::randomHex(8),
                                     clock::now()});
        return ok("Table created successfully.", {{"table", floor::table(c.db, requireTable(c, id), port)}});
    });

    api.put(R"(/api/v1/tables/([^/]+))", need("Update Table"), [port](Ctx& c) -> Reply {
        const auto id = c.pathId(1, "Table");
        requireTable(c, id);
        const TableForm t = readTable(c, id);
        // Only switching off is blocked; the code, area and seats may change while an order is
        // running.
        if (t.status == "inactive" && orders::openOrderOnTable(c.db, id))
            unprocessable("The table has a running order; settle it before switching the table off.");
        c.db.run("UPDATE tables SET table_code = ?, area_id = ?, seating_capacity = ?, status = ? WHERE id = ?",
                 {t.code, t.areaId, t.seats, t.status, id});
        return ok("Table updated successfully.", {{"table", floor::table(c.db, requireTable(c, id), port)}});
    });

    api.del(R"(/api/v1/tables/([^/]+))", need("Delete Table"), [](Ctx& c) -> Reply {
        const auto id = c.pathId(1, "Table");
        requireTable(c, id);
        // Must come before the DELETE, and unprocessable must not return, or the open order would
        // lose its table.
        if (orders::openOrderOnTable(c.db, id))
            unprocessable("The table has a running order; settle it before deleting the table.");
        c.db.run("DELETE FROM tables WHERE id = ?", {id});
        return ok("Table deleted successfully.");
    });

    // The key is the table's hash, or its id.
    api.post(R"(/api/v1/qrcodes/regenerate/([^/]+))", need("Update Table"), [port](Ctx& c) -> Reply {
        const std::string key = c.pathText(1);
        // The hash is tried first, so a key made up of digits that matches a hash is not mistaken
        // for an id. Only when no hash fits is the key read as an id, again within the branch.
        auto row = c.db.row("SELECT id FROM tables WHERE branch_id = ? AND hash = ?", {c.branchId(), key});
        if (!row)
            if (auto id = pathIdOf(key))
                row = c.db.row("SELECT id FROM tables WHERE branch_id = ? AND id = ?", {c.branchId(), *id});
        if (!row)
            notFound("Table");
        const auto id = (*row)["id"].get<std::int64_t>();
        // Replaces the old key, which then no longer finds the table by its hash. The id was
        // resolved beforehand, so the row can still be read back for the reply.
        c.db.run("UPDATE tables SET hash = ? WHERE id = ?", {crypto::randomHex(8), id});
        return ok("QR code regenerated successfully.", {{"table", floor::table(c.db, requireTable(c, id), port)}});
    });

    api.get("/api/v1/areas", signedIn(), [](Ctx& c) -> Reply {
        Json areas = Json::array();
        for (const auto& row : c.db.rows("SELECT * FROM areas WHERE branch_id = ? ORDER BY id", {c.branchId()}))
            areas.push_back(areaJson(c.db, row));
        return ok({{"areas", areas}});
    });

    api.post("/api/v1/areas", need("Create Table"), [](Ctx& c) -> Reply {
        const std::string name = readAreaName(c, std::nullopt);
        // Only the name is taken from the body. The description and status in the reply come from
        // the stored row, which is why it is read again.
        const auto id = c.db.insert("INSERT INTO areas (branch_id, area_name, created_at) VALUES (?, ?, ?)",
                                    {c.branchId(), name, clock::now()});
        return ok("Area created successfully.", {{"area", areaJson(c.db, requireArea(c, id))}});
    });

    api.put(R"(/api/v1/areas/([^/]+))", need("Update Table"), [](Ctx& c) -> Reply {
        const auto id = c.pathId(1, "Area");
        requireArea(c, id);
        // Comes after requireArea, so an unknown area is reported as such before its new name is
        // judged.
        const std::string name = readAreaName(c, id);
        c.db.run("UPDATE areas SET area_name = ? WHERE id = ?", {name, id});
        return ok("Area updated successfully.", {{"area", areaJson(c.db, requireArea(c, id))}});
    });

    api.del(R"(/api/v1/areas/([^/]+))", need("Delete Table"), [](Ctx& c) -> Reply {
        const auto id = c.pathId(1, "Area");
        requireArea(c, id);
        // requireTable joins each table to its area, so a table whose area was deleted could no
        // longer be opened, edited or removed. Hence the area must be empty first.
        if (c.db.scalar("SELECT COUNT(*) FROM tables WHERE area_id = ?", {id}))
            unprocessable("The area still has tables; move or delete them first.");
        c.db.run("DELETE FROM areas WHERE id = ?", {id});
        return ok("Area deleted successfully.");
    });
}

} // namespace qb
