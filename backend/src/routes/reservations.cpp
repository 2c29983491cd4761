// Table reservations of the active branch.
#include "Api.h"
#include "Clock.h"
#include "routes/Routes.h"

namespace qb {

namespace {

std::string str(const Json& v)
{
    return v.is_string() ? v.get<std::string>() : std::string();
}

// The status words the client writes, whatever case or spelling arrives; empty when unknown.
std::string statusWord(const std::string& raw)
{
    std::string word = lower(trim(raw));
    for (auto& ch : word)
        if (ch == '-' || ch == ' ')
            ch = '_';
    if (word == "confirmed")
        return "Confirmed";
    if (word == "pending")
        return "Pending";
    if (word == "checked_in" || word == "seated" || word == "arrived")
        return "Checked_In";
    if (word == "cancelled" || word == "canceled")
        return "Cancelled";
    if (word == "no_show" || word == "noshow")
        return "No_Show";
    if (word == "completed")
        return "Completed";
    return {};
}

Json reservationJson(Db& db, const Json& row)
{
    const std::string when = str(row["reservation_date_time"]);
    Json out = {{"id", row["id"]}, {"customer_id", row["customer_id"]}};
    if (row["customer_id"].is_number())
        if (auto c = db.row("SELECT id, name, phone, email, phone_code FROM customers WHERE id = ?", {row["customer_id"]}))
            out["customer"] = *c;
    out["customer_name"] = row["customer_name"];
    out["customer_phone"] = row["customer_phone"];
    out["customer_email"] = row["customer_email"];
    out["phone_code"] = row["phone_code"];
    out["party_size"] = row["party_size"];
    out["slot_type"] = row["slot_type"];
    out["reservation_slot_type"] = row["slot_type"];
    out["reservation_date_time"] = clock::iso(when);
    out["formatted_date"] = clock::formattedDate(when);
    out["formatted_time"] = clock::formattedTime(when);
    out["table_id"] = row["table_id"];
    if (row["table_id"].is_number())
        if (auto t = db.row("SELECT t.id, t.table_code, a.area_name FROM tables t JOIN areas a ON a.id = t.area_id "
                            "WHERE t.id = ?",
                            {row["table_id"]})) {
            out["table_code"] = (*t)["table_code"];
            out["table"] = {{"id", (*t)["id"]},
                            {"table_code", (*t)["table_code"]},
                            {"area_name", (*t)["area_name"]},
                            {"area", {{"area_name", (*t)["area_name"]}}}};
        }
    out["special_requests"] = row["special_requests"];
    out["reservation_status"] = row["reservation_status"];
    return out;
}

Json requireReservation(Ctx& c, std::int64_t id)
{
    auto row = c.db.row("SELECT * FROM reservations WHERE id = ? AND branch_id = ?", {id, c.branchId()});
    if (!row)
        notFound("Reservation");
    return *row;
}

// A table id as the client sends it (integer or text); none for null. Refuses unknown tables.
std::optional<std::int64_t> readTable(Ctx& c, Form& form)
{
    const Json& value = member(c.body, "table_id");
    if (value.is_null() || (value.is_string() && trim(value.get<std::string>()).empty()))
        return std::nullopt;
    auto id = readId(value);
    if (!id || !c.db.scalar("SELECT COUNT(*) FROM tables WHERE id = ? AND branch_id = ?", {*id, c.branchId()}))
        form.error("table_id", "The selected table is invalid.");
    return id;
}

} // namespace

void reservationRoutes(Api& api)
{
    api.get("/api/v1/reservations", signedIn(), [](Ctx& c) -> Reply {
        std::string sql = "SELECT * FROM reservations WHERE branch_id = ?";
        std::vector<DbValue> args{c.branchId()};
        if (const auto range = c.period()) {
            sql += " AND date(reservation_date_time) BETWEEN ? AND ?";
            args.emplace_back(range->first);
            args.emplace_back(range->second);
        }
        Json list = Json::array();
        Json summary = {{"total", 0},   {"confirmed", 0}, {"checked_in", 0}, {"cancelled", 0},
                        {"pending", 0}, {"completed", 0}, {"no_show", 0}};
        for (const auto& row : c.db.rows(sql + " ORDER BY reservation_date_time, id", args)) {
            list.push_back(reservationJson(c.db, row));
            const std::string key = lower(str(row["reservation_status"]));
            summary["total"] = summary["total"].get<std::int64_t>() + 1;
            if (summary.contains(key))
                summary[key] = summary[key].get<std::int64_t>() + 1;
        }
        return ok({{"reservations", list}, {"summary", summary}});
    });

    api.post("/api/v1/reservations", need("Create Reservation"), [](Ctx& c) -> Reply {
        Form form(c.body);
        const auto table = readTable(c, form);
        std::int64_t customerId = readInt(member(c.body, "customer_id")).value_or(0);
        if (customerId > 0
            && !c.db.scalar("SELECT COUNT(*) FROM customers WHERE id = ? AND restaurant_id = ?",
                            {customerId, c.restaurantId()}))
            form.error("customer_id", "The selected customer is invalid.");
        const std::string name = form.text("customer_name", "guest name", true, 100);
        const std::string phone = form.text("customer_phone", "phone", false, 20);
        const std::string email = form.text("customer_email", "email", false, 191);
        const std::string phoneCode = form.text("phone_code", "phone code", false, 6);
        auto party = form.integer("party_size", "party size", true, 1, 100);
        const std::string slot = form.text("slot_type", "slot", false, 30);
        const std::string date = form.text("date", "date", true, 10);
        const std::string time = form.text("time", "time", true, 8);
        const std::string requests = form.text("special_requests", "special requests", false, 500);
        const std::string statusText = form.text("reservation_status", "status", false, 20);
        if (!email.empty() && !isValidEmail(email))
            form.error("customer_email", "The email must be a valid email address.");
        if (!date.empty() && !clock::parseDate(date))
            form.error("date", "The date must be written as YYYY-MM-DD.");
        auto clockTime = time.empty() ? std::nullopt : clock::parseTime(time);
        if (!time.empty() && !clockTime)
            form.error("time", "The time must be written as HH:MM.");
        const std::string status = statusText.empty() ? "Confirmed" : statusWord(statusText);
        if (status.empty())
            form.error("reservation_status", "The status is invalid.");
        form.check();

        const std::string now = clock::now();
        const auto id = c.db.insert(
            "INSERT INTO reservations (branch_id, table_id, customer_id, customer_name, customer_phone, customer_email, "
            "phone_code, party_size, slot_type, reservation_date_time, special_requests, reservation_status, created_at, "
            "updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {c.branchId(), table, customerId > 0 ? DbValue(customerId) : DbValue(), name, phone, email.empty() ? DbValue() : DbValue(email),
             phoneCode.empty() ? DbValue() : DbValue(phoneCode), *party, slot.empty() ? std::string("Dinner") : slot,
             date + " " + *clockTime, requests.empty() ? DbValue() : DbValue(requests), status, now, now});
        return ok("Reservation created successfully.",
                  {{"reservation", reservationJson(c.db, requireReservation(c, id))}});
    });

    api.put(R"(/api/v1/reservations/([^/]+))", need("Update Reservation"), [](Ctx& c) -> Reply {
        const auto id = c.pathId(1, "Reservation");
        requireReservation(c, id);
        Form form(c.body);
        const bool hasTable = c.body.contains("table_id");
        const auto table = readTable(c, form);
        std::string status;
        if (form.has("reservation_status") || form.has("status")) {
            const std::string text = form.has("reservation_status")
                ? form.text("reservation_status", "status", true, 20)
                : form.text("status", "status", true, 20);
            status = statusWord(text);
            if (status.empty())
                form.error("reservation_status", "The status is invalid.");
        }
        if (!hasTable && status.empty() && !form.hasErrors())
            form.error("reservation_status", "Nothing to change: send a status or a table.");
        form.check();
        const std::string now = clock::now();
        if (hasTable)
            c.db.run("UPDATE reservations SET table_id = ?, updated_at = ? WHERE id = ?", {table, now, id});
        if (!status.empty())
            c.db.run("UPDATE reservations SET reservation_status = ?, updated_at = ? WHERE id = ?", {status, now, id});
        return ok("Reservation updated successfully.",
                  {{"reservation", reservationJson(c.db, requireReservation(c, id))}});
    });

    api.del(R"(/api/v1/reservations/([^/]+))", need("Delete Reservation"), [](Ctx& c) -> Reply {
        const auto id = c.pathId(1, "Reservation");
        requireReservation(c, id);
        c.db.run("DELETE FROM reservations WHERE id = ?", {id});
        return ok("Reservation deleted successfully.");
    });
}

} // namespace qb
