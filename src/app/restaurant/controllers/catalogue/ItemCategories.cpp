// Item categories (load, add, rename, delete, local order, names) and menu creation.
#include "restaurant/controllers/catalogue/CatalogueDomain.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/controllers/common/LoadedIds.h"
#include "restaurant/core/Clock.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/services/RestaurantApiService.h"

using namespace quenmora::controller;
using quenmora::wire::present;
using quenmora::wire::textForm;
using quenmora::wire::toUtf8;

namespace {

using Json = quenmora::wire::Json;

// Shared settings for the category add, rename and delete, so all three judge success and report a
// refusal the same way. What differs per call is set by the caller before runOperation: readBack
// and subject each time, and target when an existing category is changed.
Operation categoryChange(const char *name, QString successText, const char *failureText, const char *exceptionPrefix)
{
    return Operation{.name = name,
                     .test = SuccessTest::statusOrSuccess,
                     .successBanner = SuccessBanner::fixedText,
                     .successText = std::move(successText),
                     .refusal = Chain::messageError,
                     .failureText = QString::fromUtf8(failureText),
                     .exceptionPrefix = QString::fromUtf8(exceptionPrefix),
                     .logException = true};
}

Json categoryBody(const QString &name)
{
    Json body = Json::object();
    body["category_name"] = toUtf8(name);
    return body;
}

// The item categories the server lists, as the category list reads them.
ListRead categoriesOnServer()
{
    return listOf([](RestaurantApiService &api) { return api.getItemCategoriesAnswer(); },
                  {"item_categories", "categories", "data"});
}

// The expected name is taken from the same body that is sent, so the read-back and the request
// cannot drift apart when the naming changes.
Match holdsCategoryName(const Json &body) { return carriesAll(body, {"category_name"}); }

QString categorySubject(const QString &name) { return QStringLiteral("Category \"") + name + QLatin1Char('"'); }

// After an add or a rename: the categories, awaited, then the dish catalogue, not awaited.
CatalogueDomain::OnAccepted reloadCategoriesThenDishes(CatalogueDomain *c)
{
    // Holds a plain pointer, so the domain must outlive the reload. The captures of a coroutine
    // lambda live in the closure and not in the coroutine frame, so the OnAccepted object must
    // also stay alive until its task ends.
    return [c](const Json &) -> QCoro::Task<> {
        co_await c->fetchItemCategoriesApi();
        c->reloadAfterChange();
    };
}

}  // namespace

QCoro::Task<> CatalogueDomain::fetchItemCategoriesApi()
{
    const Load load{.name = "fetchItemCategoriesApi"};
    const ListLoadRecord record{.get = [this]() -> const ListLoad & { return itemCategoriesLoad(); },
                                .set = [this](const ListLoad &l) { setItemCategoriesLoad(l); },
                                .failureText = QStringLiteral("Failed to load item categories")};
    const Request request = [](RestaurantApiService &api) { return api.getItemCategoriesAnswer(); };
    // Returning false and returning true for an empty list both leave m_itemCategories as it was;
    // they differ only in the outcome handed back to runListLoad.
    const Take take = [this](const Json &reply) {
        const std::optional<QList<Json>> entries = RestaurantApiService::itemCategoriesIn(reply);
        // A failed request gives no entries and keeps the list; so does an empty list, as it did.
        if (!entries)
            return false;
        if (entries->isEmpty())
            return true;
        QList<RestaurantItemCategoryRecord> records;
        records.reserve(entries->size());
        for (const Json &entry : *entries) {
            RestaurantItemCategoryRecord record;
            // The id is kept as text because rename and delete identify a category by a QString.
            // An entry without an id still gets a record, with the default id.
            if (const Json *id = present(entry, "id"))
                record.id = textForm(*id);
            record.name = quenmora::wire::text(entry, {"category_name", "name"}).trimmed();
            // Must come after id and name are filled in, since the count is looked up by both.
            record.itemCount = _dishCountOfCategory(record.id, record.name);
            records.append(record);
        }
        // The whole list is swapped at once, after every record is built, so a partly filled list
        // is never stored. Any local order set by reorderItemCategories is replaced by the order
        // of the reply.
        m_itemCategories.replace(std::move(records));
        return true;
    };
    co_await runListLoad(load, record, request, take);
}

// Adds nothing to the local list itself: the new category shows up through the refetch that
// follows acceptance, which also brings its server id.
QCoro::Task<bool> CatalogueDomain::addItemCategory(QString name)
{
    const Json body = categoryBody(name);
    Request request = [body](RestaurantApiService &api) { return api.createItemCategory(body); };
    Operation op =
        categoryChange("addItemCategory", QStringLiteral("Category \"") + name + QStringLiteral("\" added successfully"),
                       "Failed to add category", "Error adding category: ");
    // The loaded ids are gathered here, before the request runs, so they describe the list as it
    // was without the new category.
    op.readBack = created(categoriesOnServer(), loadedIds(m_itemCategories, itemCategoriesLoad()),
                          holdsCategoryName(body));
    op.subject = categorySubject(name);
    co_return co_await runOperation(op, std::move(request), reloadCategoriesThenDishes(this));
}

// The local record is not edited. The new name appears with the refetch, so if that fails or comes
// back empty, the old name stays on screen until a later load.
QCoro::Task<bool> CatalogueDomain::updateItemCategory(QString categoryId, QString name)
{
    const Json body = categoryBody(name);
    Request request = [categoryId, body](RestaurantApiService &api) {
        return api.updateItemCategoryApi(categoryId, body);
    };
    Operation op = categoryChange("updateItemCategory", QStringLiteral("Category updated successfully"),
                                  "Failed to update category", "Error updating category: ");
    op.target = categoryId;
    op.readBack = changed(recordIn(categoriesOnServer(), categoryId), holdsCategoryName(body));
    op.subject = categorySubject(name);
    co_return co_await runOperation(op, std::move(request), reloadCategoriesThenDishes(this));
}

QCoro::Task<bool> CatalogueDomain::deleteItemCategory(QString categoryId)
{
    Request request = [categoryId](RestaurantApiService &api) { return api.deleteItemCategoryApi(categoryId); };
    // Unlike add and rename, this drops the record locally and does not refetch the categories;
    // only the reload in reloadAfterChange follows.
    OnAccepted removeLocally = [this, categoryId](const Json &) -> QCoro::Task<> {
        auto byId = [&](const RestaurantItemCategoryRecord &c) { return c.id == categoryId; };
        // The lookup comes first so that the list is not edited when the category is already gone,
        // for instance after a load finished while the request was under way. removeIf then drops
        // every record with this id.
        if (m_itemCategories.indexWhere(byId) >= 0)
            m_itemCategories.edit([&](QList<RestaurantItemCategoryRecord> &list) { list.removeIf(byId); });
        reloadAfterChange();
        co_return;
    };
    Operation op = categoryChange("deleteItemCategory", QStringLiteral("Category deleted successfully"),
                                  "Failed to delete category", "Error deleting category: ");
    op.target = categoryId;
    op.readBack = removed(recordIn(categoriesOnServer(), categoryId));
    // The name has to be read before the request runs, because removeLocally deletes the record
    // that holds it. For an id that is not loaded, subject keeps its default.
    if (const qsizetype at = m_itemCategories.indexWhere([&](const RestaurantItemCategoryRecord &c) { return c.id == categoryId; });
        at >= 0)
        op.subject = categorySubject(m_itemCategories.at(at).name);
    co_return co_await runOperation(op, std::move(request), std::move(removeLocally));
}

// Changes the local list only and sends nothing to the server. An oldIndex outside the list is
// ignored; newIndex must be a position from 0 to the list size, counted before the move.
void CatalogueDomain::reorderItemCategories(int oldIndex, int newIndex)
{
    if (oldIndex < 0 || oldIndex >= m_itemCategories.size())
        return;
    const RestaurantItemCategoryRecord moved = m_itemCategories.at(oldIndex);
    m_itemCategories.removeAt(oldIndex);
    // Taking the entry out shifts everything after it down by one, so a later target needs
    // correcting. With A, B, C, D, moving 0 to 3 inserts A at 2 and gives B, C, A, D; moving 3 to
    // 1 needs no correction and gives A, D, B, C.
    m_itemCategories.insert(newIndex > oldIndex ? newIndex - 1 : newIndex, moved);
}

// Names come in the current local order, with duplicates and empty names kept, so positions match
// those in m_itemCategories.
QStringList CatalogueDomain::categories() const
{
    QStringList names;
    for (const RestaurantItemCategoryRecord &c : m_itemCategories)
        names.append(c.name);
    return names;
}

// An accepted menu is appended to both m_customMenus and m_posMenus from the reply and the
// arguments, with no reload.
QCoro::Task<bool> CatalogueDomain::createMenuApi(QString name, QString timing)
{
    Json body = Json::object();
    body["menu_name"] = toUtf8(name);
    body["timing"] = toUtf8(timing);
    Request request = [body](RestaurantApiService &api) { return api.createMenu(body); };
    OnAccepted append = [this, name, timing](const Json &reply) -> QCoro::Task<> {
        // Read once so that both records fall back on the same number when the reply carries no
        // usable id.
        const qint64 now = quenmora::Clock::now().toMSecsSinceEpoch();
        QString id = QStringLiteral("m_") + QString::number(now);
        // An id under "menu" wins over one under "data", and the first found ends the search. With
        // {"data": {"id": 42}} the id becomes 42; with neither, it stays "m_" followed by the
        // milliseconds.
        for (const char *key : {"menu", "data"}) {
            const Json *holder = present(reply, key);
            if (holder && holder->is_object()) {
                if (const Json *serverId = present(*holder, "id")) {
                    id = textForm(*serverId);
                    break;
                }
            }
        }
        RestaurantCustomMenu custom;
        custom.id = id;
        custom.menuName = name;
        custom.timing = timing;
        custom.isActive = true;
        m_customMenus.append(custom);

        PosMenu menu;
        // PosMenu needs a numeric id, so text that does not parse as an integer is replaced by the
        // timestamp. In that case the two records can carry different ids.
        menu.id = quenmora::wire::parseIntegerText(id).value_or(now);
        menu.menuName = name;
        // Uses the size before the append, so with three menus present the new one gets 4 and
        // sorts last if the others are numbered from 1.
        menu.sortOrder = m_posMenus.size() + 1;
        m_posMenus.append(menu);
        co_return;
    };
    // A menu the server did not take is reported and not added.
    const Operation op{
        .name = "createMenuApi",
        .test = SuccessTest::statusOrSuccess,
        .successBanner = SuccessBanner::fixedText,
        .successText = QStringLiteral("Menu \"") + name + QStringLiteral("\" created successfully"),
        .failureText = QStringLiteral("Failed to create menu"),
        .exceptionPrefix = QStringLiteral("Error creating menu: "),
        .readBack = created(listOf([](RestaurantApiService &api) { return api.get("/api/v1/pos/menus"); }, {"menus", "data"}),
                            loadedIds(m_posMenus, menuItemsLoad()),
                            carriesAll(body, {"menu_name"})),
        .subject = QStringLiteral("Menu \"") + name + QLatin1Char('"')};
    co_return co_await runOperation(op, std::move(request), std::move(append));
}
