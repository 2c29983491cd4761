// Reading the menu: menus and dishes of the active branch (the POS catalogue falls back to these).
#include "Api.h"
#include "Records.h"
#include "routes/Routes.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace qb {

namespace {

// POS catalogue answers kept between requests by branch and menu, each with the revision of the
// catalogue (pos_items_revision) it was written at: a large catalogue is written again only after
// a change, and every request while nothing changed gets the same text without a copy.
class ItemsAnswers {
public:
    using Key = std::pair<std::int64_t, std::optional<std::int64_t>>;

    std::shared_ptr<const std::string> find(const Key& key, std::int64_t revision)
    {
        const std::lock_guard lock(mutex_);
        const auto it = answers_.find(key);
        return it != answers_.end() && it->second.revision == revision ? it->second.text : nullptr;
    }

    void keep(const Key& key, std::int64_t revision, std::shared_ptr<const std::string> text)
    {
        const std::lock_guard lock(mutex_);
        // Answers of other revisions will not be asked for again.
        for (auto it = answers_.begin(); it != answers_.end();)
            it = it->second.revision != revision ? answers_.erase(it) : std::next(it);
        if (answers_.size() < kMaxAnswers)
            answers_[key] = {revision, std::move(text)};
    }

private:
    static constexpr std::size_t kMaxAnswers = 16;
    struct Entry {
        std::int64_t revision = 0;
        std::shared_ptr<const std::string> text;
    };
    std::mutex mutex_;
    std::map<Key, Entry> answers_;
};

Reply menus(Ctx& c)
{
    Json list = Json::array();
    for (const auto& row : c.db.rows("SELECT id, menu_name, sort_order FROM menus WHERE branch_id = ? "
                                     "ORDER BY sort_order, id",
                                     {c.branchId()}))
        list.push_back(row);
    return ok({{"menus", list}});
}

Reply items(Ctx& c, ItemsAnswers& kept, records::DishTexts& dishes)
{
    std::optional<std::int64_t> menuId;
    if (auto text = c.query("menu_id"); text && !trim(*text).empty()) {
        menuId = readId(Json(*text));
        if (!menuId)
            return refuse(422, "The selected menu is invalid.", {{"menu_id", {"The selected menu is invalid."}}});
    }
    // The revision and the dishes come from the request's one read snapshot.
    const ItemsAnswers::Key key{c.branchId(), menuId};
    const std::int64_t revision = c.db.scalar("SELECT revision FROM pos_items_revision WHERE id = 1");
    auto text = kept.find(key, revision);
    if (!text) {
        Reply written = okText([&](std::string& out) {
            out += "\"menu_items\":";
            records::writePosItems(out, c.db, c.branchId(), menuId, dishes);
        });
        text = std::make_shared<const std::string>(std::move(written.text));
        kept.keep(key, revision, text);
    }
    Reply reply(nullptr);
    reply.sharedText = std::move(text);
    return reply;
}

} // namespace

void menuRoutes(Api& api)
{
    api.get("/api/v1/pos/menus", signedIn(), menus);
    api.get("/api/v1/menus", signedIn(), menus);
    // One store of answers (and of each dish's text) for the server's database, shared by both
    // paths.
    auto kept = std::make_shared<ItemsAnswers>();
    auto dishes = std::make_shared<records::DishTexts>();
    const auto answer = [kept, dishes](Ctx& c) { return items(c, *kept, *dishes); };
    api.get("/api/v1/pos/items", signedIn(), answer);
    api.get("/api/v1/menu-items", signedIn(), answer);
}

} // namespace qb
