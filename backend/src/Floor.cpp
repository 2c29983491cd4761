/*
 * Shapes table rows for the POS and floor screens, joining each stored row with the order open on
 * that table. Rows come from tableRows(), which supplies the area_name that posTable() copies;
 * table() then extends posTable()'s object with the area, the key and the two addresses. The open
 * order is looked up afresh through orders::openOrderOnTable() for each table shaped.
 */
#include "Floor.h"

#include "Orders.h"

namespace qb::floor {

namespace {

Json activeOrder(Db& db, const Json& tableRow)
{
    auto order = orders::openOrderOnTable(db, tableRow["id"].get<std::int64_t>());
    if (!order)
        return nullptr;
    const auto number = (*order)["order_number"].get<std::int64_t>();
    return Json{{"id", (*order)["id"]},
                {"order_number", number},
                {"formatted_order_number", orders::formattedNumber(number)},
                {"total", (*order)["total"]},
                {"order_status", (*order)["order_status"]},
                {"status", (*order)["status"]}};
}

} // namespace

// An open order outranks the stored state: "billed" is passed on, and any other order status reads
// as "running".
std::string availableStatus(Db& db, const Json& tableRow)
{
    if (auto order = orders::openOrderOnTable(db, tableRow["id"].get<std::int64_t>()))
        return (*order)["status"].get<std::string>() == "billed" ? "billed" : "running";
    return tableRow["available_status"].get<std::string>();
}

// The inner JOIN leaves out a table whose area doesn't exist. Only fixed text is added to the SQL;
// the branch id is bound.
std::vector<Json> tableRows(Db& db, std::int64_t branchId, bool activeOnly)
{
    return db.rows(std::string("SELECT t.*, a.area_name FROM tables t JOIN areas a ON a.id = t.area_id "
                               "WHERE t.branch_id = ?")
                       + (activeOnly ? " AND t.status = 'active'" : "") + " ORDER BY a.id, t.id",
                   {branchId});
}

Json posTable(Db& db, const Json& row)
{
    Json out = {{"id", row["id"]},
                {"table_code", row["table_code"]},
                {"available_status", availableStatus(db, row)},
                {"area_id", row["area_id"]},
                {"area_name", row["area_name"]},
                {"seating_capacity", row["seating_capacity"]},
                {"status", row["status"]}};
    Json order = activeOrder(db, row);
    // Without an open order the key is left out altogether, not set to null.
    if (!order.is_null())
        out["active_order"] = order;
    return out;
}

Json table(Db& db, const Json& row, int port)
{
    Json out = posTable(db, row);
    out["area"] = {{"id", row["area_id"]}, {"area_name", row["area_name"]}};
    // The key must be a text here, as get() throws on null.
    const std::string hash = row["hash"].get<std::string>();
    out["hash"] = hash;
    out["qr_code_url"] = qrImageUrl(hash, port);
    out["table_order_url"] = orderUrl(hash, port);
    return out;
}

std::string orderUrl(const std::string& hash, int port)
{
    return "http://127.0.0.1:" + std::to_string(port) + "/table/" + hash;
}

std::string qrImageUrl(const std::string& hash, int port)
{
    return "http://127.0.0.1:" + std::to_string(port) + "/qr/" + hash + ".png";
}

} // namespace qb::floor
