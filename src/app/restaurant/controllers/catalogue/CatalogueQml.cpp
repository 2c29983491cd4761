// QML starters of the menu and POS catalogue operations.
#include "restaurant/controllers/RestaurantController.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/models/RestaurantMenuItem.h"

using namespace quenmora::controller;

namespace {
// Adapts calls from QML to the catalogue's coroutines: each starter builds the coroutine from
// plain arguments and hands it to _start with an operation name and the caller's onDone. Optional
// values arrive from QML as empty texts or byte arrays, so they are turned into absent ones before
// the catalogue sees them. Dishes arrive as a QVariant and are checked for their record type
// first. Results and failures of the requests themselves are decided in the catalogue, not here.
std::optional<QString> given(const QString &text) { return text.isEmpty() ? std::nullopt : std::optional<QString>(text); }
std::optional<QByteArray> given(const QByteArray &bytes)
{
    return bytes.isEmpty() ? std::nullopt : std::optional<QByteArray>(bytes);
}
}  // namespace

void RestaurantController::startFetchPosInitialData(const QJSValue &onDone)
{
    // onDone belongs to this load alone; the riders' load below is started without a callback, so
    // onDone says nothing about whether the riders have arrived.
    _start(m_catalogue.fetchPosInitialData(), "fetchPosInitialData", onDone);
    // The riders a delivery order is assigned to come with the POS data.
    _start(m_people.fetchDeliveryExecutivesApi(), "fetchDeliveryExecutivesApi");
}

void RestaurantController::startFetchPosTables(const QJSValue &onDone)
{
    _start(m_catalogue.fetchPosTables(), "fetchPosTables", onDone);
}

void RestaurantController::startFetchPosPhoneCodes(const QJSValue &onDone)
{
    _start(m_catalogue.fetchPosPhoneCodes(), "fetchPosPhoneCodes", onDone);
}

void RestaurantController::startFetchPosDeliveryPlatforms(const QJSValue &onDone)
{
    _start(m_catalogue.fetchPosDeliveryPlatforms(), "fetchPosDeliveryPlatforms", onDone);
}

void RestaurantController::startFetchPosWaitersApi(const QJSValue &onDone)
{
    _start(m_catalogue.fetchPosWaitersApi(), "fetchPosWaitersApi", onDone);
}

void RestaurantController::startFetchPosCategories(const QJSValue &onDone)
{
    _start(m_catalogue.fetchPosCategories(), "fetchPosCategories", onDone);
}

void RestaurantController::startFilterByMenu(const QString &menuId, const QJSValue &onDone)
{
    _start(m_catalogue.filterByMenu(menuId), "filterByMenu", onDone);
}

// While another dish load is in flight the catalogue returns at once, so this task can finish
// before the dishes are there.
void RestaurantController::startFetchMenuItemsApi(bool showLoading, const QJSValue &onDone)
{
    _start(m_catalogue.fetchMenuItemsApi(showLoading), "fetchMenuItemsApi", onDone);
}

void RestaurantController::startCreateMenuItemApi(const QVariant &item, const QString &photoFileName,
                                                  const QByteArray &photoBytes, const QString &photoPath,
                                                  const QJSValue &onDone)
{
    // A QVariant of another type would make value() return a default-constructed record, which
    // would then be sent as a dish.
    if (!item.canConvert<RestaurantMenuItem>()) {
        logFailure("createMenuItemApi", QStringLiteral("not a menu item record"));
        // A coroutine that only yields false keeps the rejected call on the same _start path, so
        // onDone is handled as for a create that failed. The lambda captures nothing, so the
        // coroutine does not depend on the temporary closure.
        _start([]() -> QCoro::Task<bool> { co_return false; }(), "createMenuItemApi", onDone);
        return;
    }
    // Absence matters here: the catalogue chooses a multipart form as soon as photo bytes or a
    // photo path hold a value, even an empty one. With all three photo arguments empty the dish
    // goes as JSON; a file name alone does not change that.
    _start(m_catalogue.createMenuItemApi(item.value<RestaurantMenuItem>(), given(photoFileName), given(photoBytes),
                                         given(photoPath)),
           "createMenuItemApi", onDone);
}

void RestaurantController::startUpdateMenuItemApi(const QVariant &item, const QString &photoFileName,
                                                  const QByteArray &photoBytes, const QString &photoPath,
                                                  const QJSValue &onDone)
{
    if (!item.canConvert<RestaurantMenuItem>()) {
        logFailure("updateMenuItemApi", QStringLiteral("not a menu item record"));
        // As in the create starter, the rejected record still ends as a task with the result false
        // instead of a silent return.
        _start([]() -> QCoro::Task<bool> { co_return false; }(), "updateMenuItemApi", onDone);
        return;
    }
    // The record's id decides the route: "42" is updated on the server, while an id such as
    // "item_7" changes only the local catalogue and sends no request.
    _start(m_catalogue.updateMenuItemApi(item.value<RestaurantMenuItem>(), given(photoFileName), given(photoBytes),
                                         given(photoPath)),
           "updateMenuItemApi", onDone);
}

void RestaurantController::startDeleteMenuItemApi(const QString &itemId, const QString &itemName, const QJSValue &onDone)
{
    _start(m_catalogue.deleteMenuItemApi(itemId, itemName), "deleteMenuItemApi", onDone);
}

// available is the wanted state, not a request to invert. A second call for a dish whose change
// still holds the write claim ends with false and leaves the switch alone.
void RestaurantController::startToggleMenuItemAvailabilityApi(const QString &itemId, bool available,
                                                              const QJSValue &onDone)
{
    _start(m_catalogue.toggleMenuItemAvailabilityApi(itemId, available), "toggleMenuItemAvailabilityApi", onDone);
}

void RestaurantController::startFetchItemCategoriesApi(const QJSValue &onDone)
{
    _start(m_catalogue.fetchItemCategoriesApi(), "fetchItemCategoriesApi", onDone);
}

void RestaurantController::startAddItemCategory(const QString &name, const QJSValue &onDone)
{
    _start(m_catalogue.addItemCategory(name), "addItemCategory", onDone);
}

void RestaurantController::startUpdateItemCategory(const QString &categoryId, const QString &name, const QJSValue &onDone)
{
    _start(m_catalogue.updateItemCategory(categoryId, name), "updateItemCategory", onDone);
}

void RestaurantController::startDeleteItemCategory(const QString &categoryId, const QJSValue &onDone)
{
    _start(m_catalogue.deleteItemCategory(categoryId), "deleteItemCategory", onDone);
}

void RestaurantController::startCreateMenuApi(const QString &name, const QString &timing, const QJSValue &onDone)
{
    _start(m_catalogue.createMenuApi(name, timing), "createMenuApi", onDone);
}

void RestaurantController::startBulkImportMenuItemsApi(const QByteArray &fileBytes, const QString &fileName,
                                                       const QString &filePath, const QString &kitchenStation,
                                                       const QJSValue &onDone)
{
    // Empty bytes or an empty path become absent, so the import can tell which source of the file
    // was supplied.
    _start(m_catalogue.bulkImportMenuItemsApi(fileBytes.isEmpty() ? std::nullopt : std::optional<QByteArray>(fileBytes),
                                              fileName,
                                              filePath.isEmpty() ? std::nullopt : std::optional<QString>(filePath),
                                              kitchenStation),
           "bulkImportMenuItemsApi", onDone);
}
