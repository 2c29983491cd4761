// Delivery executives (riders) of the active branch, with the number of orders each delivered.
#include "Api.h"
#include "Clock.h"
#include "Fields.h"
#include "routes/Routes.h"
#include "Utf8.h"

namespace qb {

namespace {

using fields::integer;
using fields::text;

// Serves the riders of the active branch: listing them with order counts, and adding, editing and
// deleting them. Handlers that take an id first call requireRider, which ties the row to the
// branch, so the UPDATE and DELETE after it can go by id alone. Request bodies pass through
// readRider, where form.check() has to end a bad request before anything is written. riderJson
// shapes the rows for the replies. Statuses from a body or a filter go through normalStatus before
// they are looked up in this list.
const std::vector<std::string> kStatuses = {"available", "on_delivery", "inactive"};
// The codes offered here carry a plus sign, but readRider stores digits only: "+91" is kept as
// "91". The list is not used to check input, so another code of up to 4 digits is accepted as
// well.
const std::vector<const char*> kPhoneCodes = {"+91", "+1", "+44", "+61", "+65", "+971", "+977", "+94", "+880"};

// Brings the spellings of a status to the stored form: " On-Delivery " becomes "on_delivery".
// Empty input stays empty, which readRider takes as "use the default" and the list as "no filter".
std::string normalStatus(const std::string& raw)
{
    std::string s = lower(trim(raw));
    for (auto& ch : s)
        if (ch == ' ' || ch == '-')
            ch = '_';
    return s;
}

// A rider of another branch gets the same answer as one that does not exist. notFound must not
// return, since the row is dereferenced right after it.
Json requireRider(Ctx& c, std::int64_t id)
{
    auto row = c.db.row("SELECT * FROM delivery_executives WHERE id = ? AND branch_id = ?", {id, c.branchId()});
    if (!row)
        notFound("Delivery executive");
    return *row;
}

// Runs one count query per rider, so a list of 40 riders costs 40 of them. The branch is taken
// from the row itself, which is why no request context is needed.
Json riderJson(Db& db, const Json& row)
{
    // Orders refer to their rider by the id text the POS sent.
    const auto delivered = db.scalar("SELECT COUNT(*) FROM orders WHERE branch_id = ? AND delivery_executive_id = ? "
                                     "AND status NOT IN ('draft', 'cancelled', 'merged')",
                                     {row["branch_id"], std::to_string(integer(row["id"]))});
    return Json{{"id", row["id"]},
                {"name", row["name"]},
                {"phone", row["phone"]},
                {"phone_code", row["phone_code"]},
                {"vehicle_number", fields::textOrNull(row["vehicle_number"])},
                {"status", row["status"]},
                {"orders_count", delivered},
                {"created_at", clock::isoLocal(text(row["created_at"]))}};
}

struct RiderForm {
    std::string name, phone, phoneCode, status, vehicle;
};

// Errors are gathered in the form and raised together at the end. Create and update share this
// reader, so an update that leaves out the phone code or status gets the defaults, not the stored
// values.
RiderForm readRider(Ctx& c)
{
    Form form(c.body);
    RiderForm r;
    r.name = form.text("name", "name", true, 100);
    const std::string rawPhone = form.text("phone", "phone", true, 30);
    r.phone = fields::digitsOf(rawPhone);
    // The length is measured on the digits, not on the typed text, so spaces and signs do not
    // count. An empty phone is skipped because it was already read as a required field.
    if (!rawPhone.empty() && (r.phone.size() < 6 || r.phone.size() > 15))
        form.error("phone", "The phone must have 6 to 15 digits.");
    r.phoneCode = fields::digitsOf(form.text("phone_code", "phone code", false, 6));
    if (r.phoneCode.size() > 4)
        form.error("phone_code", "The phone code may have at most 4 digits.");
    // Kept without the plus sign, like a code that was sent.
    if (r.phoneCode.empty())
        r.phoneCode = "91";
    r.status = normalStatus(form.text("status", "status", false, 30));
    if (r.status.empty())
        r.status = "available";
    // Runs after the default is filled in, so a body without a status passes.
    if (std::find(kStatuses.begin(), kStatuses.end(), r.status) == kStatuses.end())
        form.error("status", "The status must be available, on delivery or inactive.");
    r.vehicle = form.text("vehicle_number", "vehicle number", false, 30);
    form.check();
    return r;
}

} // namespace

void deliveryRoutes(Api& api)
{
    api.get("/api/v1/delivery-executives/phone-codes", signedIn(),
            [](Ctx&) -> Reply { return ok({{"data", kPhoneCodes}}); });

    api.get("/api/v1/delivery-executives", need("Show Delivery"), [](Ctx& c) -> Reply {
        std::string where = "branch_id = ?";
        // Each condition added to the text must add its values here in the same order, because the
        // placeholders are matched by position.
        std::vector<DbValue> args{c.branchId()};
        const std::string search = trim(c.query("search").value_or(""));
        if (utf8::length(search) > 100)
            unprocessable("The search may not be longer than 100 characters.");
        if (!search.empty()) {
            where += " AND (name LIKE ? ESCAPE '\\' OR phone LIKE ? ESCAPE '\\' OR vehicle_number LIKE ? ESCAPE '\\')";
            // One pattern fills all three placeholders. The ESCAPE clause makes the backslash the
            // escape character, so likePattern has to escape with the same one.
            const std::string like = likePattern(search);
            args.insert(args.end(), {like, like, like});
        }
        // "On Delivery" and "on-delivery" both work as filters; "all" and an empty value leave the
        // status open.
        const std::string status = normalStatus(c.query("status").value_or(""));
        if (!status.empty() && status != "all") {
            if (std::find(kStatuses.begin(), kStatuses.end(), status) == kStatuses.end())
                throw ApiError(422, "The status filter must be available, on delivery or inactive.",
                               Json{{"status", Json::array({"The status filter is invalid."})}});
            where += " AND status = ?";
            args.emplace_back(status);
        }
        Json list = Json::array();
        // Only fixed text is joined into the statement; what the user typed is bound. The id
        // settles the order of riders with equal names.
        for (const auto& row : c.db.rows("SELECT * FROM delivery_executives WHERE " + where
                                             + " ORDER BY name COLLATE NOCASE, id",
                                         args))
            list.push_back(riderJson(c.db, row));
        // The counts cover the whole branch, whatever the filter.
        auto count = [&](const char* state) {
            return c.db.scalar("SELECT COUNT(*) FROM delivery_executives WHERE branch_id = ? AND status = ?",
                               {c.branchId(), state});
        };
        // Counted on its own, not summed from the three states, so a row with some other status
        // would still be included.
        const auto total = c.db.scalar("SELECT COUNT(*) FROM delivery_executives WHERE branch_id = ?", {c.branchId()});
        return ok({{"data", list},
                   {"meta",
                    {{"total_count", total},
                     {"total", total},
                     {"available_count", count("available")},
                     {"on_delivery_count", count("on_delivery")},
                     {"inactive_count", count("inactive")}}}});
    });

    api.post("/api/v1/delivery-executives", need("Manage Delivery"), [](Ctx& c) -> Reply {
        const RiderForm r = readRider(c);
        const std::string now = clock::now();
        // An empty vehicle number is stored as NULL, not as an empty string.
        const auto id = c.db.insert("INSERT INTO delivery_executives (branch_id, name, phone, phone_code, vehicle_number, "
                                    "status, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                                    {c.branchId(), r.name, r.phone, r.phoneCode,
                                     r.vehicle.empty() ? DbValue() : DbValue(r.vehicle), r.status, now, now});
        return ok("Delivery executive added successfully.", {{"data", riderJson(c.db, requireRider(c, id))}});
    });

    api.put(R"(/api/v1/delivery-executives/([^/]+))", need("Manage Delivery"), [](Ctx& c) -> Reply {
        const auto id = c.pathId(1, "Delivery executive");
        // Kept for its vehicle number, which the update may have to write back.
        const Json before = requireRider(c, id);
        const RiderForm r = readRider(c);
        // The vehicle number has three cases: missing or null in the body keeps the stored one, an
        // empty string clears it to NULL, and other text replaces it.
        c.db.run("UPDATE delivery_executives SET name = ?, phone = ?, phone_code = ?, status = ?, vehicle_number = ?, "
                 "updated_at = ? WHERE id = ?",
                 {r.name, r.phone, r.phoneCode, r.status,
                  member(c.body, "vehicle_number").is_null() ? DbValue(before["vehicle_number"])
                                                             : (r.vehicle.empty() ? DbValue() : DbValue(r.vehicle)),
                  clock::now(), id});
        return ok("Delivery executive updated successfully.", {{"data", riderJson(c.db, requireRider(c, id))}});
    });

    api.del(R"(/api/v1/delivery-executives/([^/]+))", need("Manage Delivery"), [](Ctx& c) -> Reply {
        const auto id = c.pathId(1, "Delivery executive");
        // Called for its check alone; the DELETE below does not test the branch.
        requireRider(c, id);
        c.db.run("DELETE FROM delivery_executives WHERE id = ?", {id});
        return ok("Delivery executive deleted successfully.");
    });
}

} // namespace qb
