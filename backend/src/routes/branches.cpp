// Branches of the signed-in user's restaurant; the active branch belongs to the session.
#include "Api.h"
#include "Records.h"
#include "Seed.h"
#include "routes/Routes.h"

namespace qb {

namespace {

// The lookup is tied to the signed-in restaurant and skips deleted rows, so another restaurant's
// branch id gets the same "not found" answer as one that never existed. The handlers below rely on
// this check, because their own UPDATE statements name only the id.
Json requireBranch(Ctx& c, std::int64_t id)
{
    auto row = c.db.row("SELECT * FROM branches WHERE id = ? AND restaurant_id = ? AND deleted = 0",
                        {id, c.restaurantId()});
    if (!row)
        notFound("Branch");
    return *row;
}

struct BranchForm {
    std::string name, address;
    std::optional<double> lat, lng;
    std::optional<bool> isActive;
};

BranchForm readBranch(const Json& body)
{
    // Coordinates left blank in the form arrive as empty texts: they mean "none".
    Json cleaned = body;
    for (const char* key : {"lat", "lng"})
        if (member(body, key).is_string() && trim(member(body, key).get<std::string>()).empty())
            cleaned.erase(key);
    Form form(cleaned);
    BranchForm b;
    b.name = form.text("name", "name", true, 100);
    b.address = form.text("address", "address", false, 255);
    b.lat = form.number("lat", "latitude", false, -90, 90);
    b.lng = form.number("lng", "longitude", false, -180, 180);
    // Stays optional so that the callers can tell a form that says nothing about the state from
    // one that says false.
    b.isActive = form.flag("is_active", "active");
    form.check();
    return b;
}

} // namespace

void branchRoutes(Api& api)
{
    api.get("/api/v1/branches", signedIn(), [](Ctx& c) -> Reply {
        return ok({{"branches", records::branches(c.db, c.restaurantId(), c.branchId())}});
    });

    api.post("/api/v1/branches", need("Manage Settings"), [](Ctx& c) -> Reply {
        // The body is read in two passes: readBranch reports errors in the branch's own fields
        // first, and the copy options are only looked at once those are valid.
        const BranchForm b = readBranch(c.body);
        Form form(c.body);
        auto cloneFrom = form.id("cloned_branch_id", "branch to copy", false);
        seed::CloneOptions clone;
        clone.menus = form.flag("clone_menu", "copy menus").value_or(false);
        clone.categories = form.flag("clone_categories", "copy categories").value_or(false);
        clone.items = form.flag("clone_menu_items", "copy dishes").value_or(false);
        // Either of the two flags turns on the same single option.
        clone.modifierGroups = form.flag("clone_modifier_groups", "copy add-on groups").value_or(false)
            || form.flag("clone_item_modifiers", "copy dish add-ons").value_or(false);
        form.check();
        // Without this check a caller could name another restaurant's branch and copy its
        // catalogue.
        if (cloneFrom)
            requireBranch(c, *cloneFrom);

        // The branch, its state, its delivery platform and the copied catalogue take effect
        // together at the commit, so a failed copy leaves no half-filled branch.
        Db::Transaction tx(c.db);
        const auto id = seed::branch(c.db, c.restaurantId(), b.name, b.address, b.lat, b.lng);
        // Writes only on an explicit false; a missing or true flag leaves the state that
        // seed::branch stored.
        if (b.isActive && !*b.isActive)
            c.db.run("UPDATE branches SET is_active = 0 WHERE id = ?", {id});
        c.db.insert("INSERT INTO delivery_platforms (branch_id, name, slug, description, is_default) "
                    "VALUES (?, 'Own Delivery', 'own', 'Delivery by the restaurant', 1)",
                    {id});
        if (cloneFrom)
            seed::cloneCatalogue(c.db, *cloneFrom, id, clone);
        tx.commit();
        return ok("Branch created successfully.", {{"branch", records::branch(requireBranch(c, id), c.branchId())}});
    });

    api.put(R"(/api/v1/branches/([^/]+))", need("Manage Settings"), [](Ctx& c) -> Reply {
        const auto id = c.pathId(1, "Branch");
        requireBranch(c, id);
        const BranchForm b = readBranch(c.body);
        // These four columns are overwritten on each update, so a coordinate left out is not kept,
        // whereas is_active below changes only when it was sent.
        c.db.run("UPDATE branches SET name = ?, address = ?, lat = ?, lng = ? WHERE id = ?",
                 {b.name, b.address, b.lat, b.lng, id});
        if (b.isActive)
            c.db.run("UPDATE branches SET is_active = ? WHERE id = ?", {*b.isActive, id});
        return ok("Branch updated successfully.", {{"branch", records::branch(requireBranch(c, id), c.branchId())}});
    });

    api.del(R"(/api/v1/branches/([^/]+))", need("Manage Settings"), [](Ctx& c) -> Reply {
        const auto id = c.pathId(1, "Branch");
        requireBranch(c, id);
        // The count includes the branch being deleted, which requireBranch has just found
        // undeleted: with one branch it is 1 and the request is refused, with two it is 2 and one
        // remains.
        if (c.db.scalar("SELECT COUNT(*) FROM branches WHERE restaurant_id = ? AND deleted = 0", {c.restaurantId()}) <= 1)
            unprocessable("A restaurant needs at least one branch.");
        // Kept in the database with its orders; sessions in it move to another branch.
        c.db.run("UPDATE branches SET deleted = 1 WHERE id = ?", {id});
        return ok("Branch deleted successfully.");
    });

    api.post("/api/v1/branches/switch", signedIn(), [](Ctx& c) -> Reply {
        Form form(c.body);
        auto id = form.id("branch_id", "branch", true);
        form.check();
        const Json branch = requireBranch(c, *id);
        // Matching on the token hash moves this session alone; the user's other sessions stay in
        // their branch.
        c.db.run("UPDATE sessions SET branch_id = ? WHERE token_hash = ?", {*id, c.user().tokenHash});
        // The id just chosen is passed as the active branch instead of c.branchId(), since the
        // session row changed only a moment ago.
        return ok("Switched to " + branch["name"].get<std::string>() + ".",
                  {{"branch", records::branch(branch, *id)}});
    });
}

} // namespace qb
