// Reading the menu: menus and dishes of the active branch (the POS catalogue falls back to these).
#include "Api.h"
#include "Records.h"
#include "routes/Routes.h"

namespace qb {

namespace {

Reply menus(Ctx& c)
{
    Json list = Json::array();
    for (const auto& row : c.db.rows("SELECT id, menu_name, sort_order FROM menus WHERE branch_id = ? "
                                     "ORDER BY sort_order, id",
                                     {c.branchId()}))
        list.push_back(row);
    return ok({{"menus", list}});
}

Reply items(Ctx& c)
{
    std::optional<std::int64_t> menuId;
    if (auto text = c.query("menu_id"); text && !trim(*text).empty()) {
        menuId = readId(Json(*text));
        if (!menuId)
            return refuse(422, "The selected menu is invalid.", {{"menu_id", {"The selected menu is invalid."}}});
    }
    return okText([&](std::string& out) {
        out += "\"menu_items\":";
        records::writePosItems(out, c.db, c.branchId(), menuId);
    });
}

} // namespace

void menuRoutes(Api& api)
{
    api.get("/api/v1/pos/menus", signedIn(), menus);
    api.get("/api/v1/menus", signedIn(), menus);
    api.get("/api/v1/pos/items", signedIn(), items);
    api.get("/api/v1/menu-items", signedIn(), items);
}

} // namespace qb
