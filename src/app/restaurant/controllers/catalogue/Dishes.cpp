// The dish catalogue: the load of dishes, menus and categories, creating, updating and deleting
// a dish, its availability switch, and the photo-address rule of the answers.
#include "restaurant/controllers/catalogue/CatalogueDomain.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/controllers/common/LoadedIds.h"
#include "restaurant/core/Clock.h"
#include "restaurant/core/ImageAddress.h"
#include "restaurant/core/MoneyText.h"
#include "restaurant/core/OffThread.h"
#include "restaurant/models/PosItem.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/services/RestaurantApiService.h"

#include <QtCore/QHash>

#include <algorithm>

using namespace quenmora::controller;
using quenmora::wire::parseIntegerText;
using quenmora::wire::present;
using quenmora::wire::textForm;
using quenmora::wire::toUtf8;

namespace {

using Json = quenmora::wire::Json;

// A dish the server knows: an id that is an integer above 0 (local dishes carry "item_..." ids).
std::optional<qint64> serverIdOf(const QString &id)
{
    const std::optional<qint64> n = parseIntegerText(id);
    return n && *n > 0 ? n : std::nullopt;
}

// One request of the catalogue load: a failure is an absent result, never an exception.
template <class T>
QCoro::Task<std::optional<QList<T>>> answerOrNone(QCoro::Task<std::optional<QList<T>>> request, const char *what)
{
    try {
        co_return co_await std::move(request);
    } catch (const std::exception &e) {
        logFailure("fetchMenuItemsApi", QString::fromUtf8(what) + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    } catch (...) {
        logFailure("fetchMenuItemsApi", QString::fromUtf8(what) + QStringLiteral(": unknown error"));
    }
    co_return std::nullopt;
}

template <class T>
QCoro::Task<std::optional<QList<T>>> asAnswer(QCoro::Task<QList<T>> request)
{
    co_return co_await std::move(request);
}

// The dishes of a catalogue load as menu items: the minutes from the menu-item list, else from the
// dishes shown until then; the taxes from the list when an item has none of its own; the category
// name from the categories of the load.
QList<RestaurantMenuItem> dishesOf(const QList<PosItem> &source, const QList<PosItem> &listed,
                                   const QList<RestaurantMenuItem> &earlier, const QList<PosCategory> &categories)
{
    QHash<QString, int> listedMinutes;
    QHash<QString, QList<qint64>> listedTaxes;
    for (const PosItem &item : listed) {
        const QString id = QString::number(item.id);
        if (item.preparationMinutes > 0)
            listedMinutes.insert(id, item.preparationMinutes);
        if (!item.taxIds.isEmpty())
            listedTaxes.insert(id, item.taxIds);
    }
    QHash<QString, int> previousMinutes;
    for (const RestaurantMenuItem &dish : earlier)
        previousMinutes.insert(dish.id, dish.preparationMinutes);
    QHash<qint64, QString> categoryNames;
    for (const PosCategory &c : categories) {
        if (!categoryNames.contains(c.id))
            categoryNames.insert(c.id, c.categoryName);
    }

    QList<RestaurantMenuItem> dishes;
    dishes.reserve(source.size());
    for (const PosItem &item : source) {
        const QString id = QString::number(item.id);
        std::optional<QString> categoryName;
        if (item.categoryId) {
            if (auto it = categoryNames.constFind(*item.categoryId); it != categoryNames.cend())
                categoryName = *it;
        }
        std::optional<int> minutes;
        if (auto it = listedMinutes.constFind(id); it != listedMinutes.cend())
            minutes = *it;
        else if (auto prev = previousMinutes.constFind(id); prev != previousMinutes.cend() && *prev > 0)
            minutes = *prev;
        RestaurantMenuItem dish = item.toRestaurantMenuItem(minutes, categoryName);
        if (auto taxes = listedTaxes.constFind(id);
            taxes != listedTaxes.cend() && (!dish.taxIds || dish.taxIds->isEmpty()))
            dish.taxIds = *taxes;
        dishes.append(std::move(dish));
    }
    return dishes;
}

// The dishes of a category: by its id, or by its name without regard to letter case.
int dishCountOf(const QList<RestaurantMenuItem> &dishes, const QString &categoryId, const QString &categoryName)
{
    const QString name = categoryName.toLower();
    int n = 0;
    for (const RestaurantMenuItem &dish : dishes) {
        if (dish.categoryId == categoryId || dish.categoryName().toLower() == name)
            ++n;
    }
    return n;
}

// What a catalogue load makes of its answers on the worker thread.
struct ConvertedLoad {
    std::optional<QList<RestaurantMenuItem>> dishes;  // none: the dishes are kept
    QList<int> categoryCounts;                        // the dishes of each category of the load
};

// ---- The request of a dish ----------------------------------------------------------------------

struct DishIds {
    std::optional<qint64> categoryId;
    std::optional<qint64> menuId;
};

DishIds resolveIds(const RestaurantMenuItem &dish, const RecordList<PosCategory> &categories,
                   const RecordList<PosMenu> &menus)
{
    DishIds ids;
    ids.categoryId = parseIntegerText(dish.categoryId);
    if (!ids.categoryId) {
        const QString byId = dish.categoryId.trimmed().toLower();
        const QString byName = dish.categoryName().trimmed().toLower();
        const qsizetype i = categories.indexWhere([&](const PosCategory &c) {
            const QString name = c.categoryName.trimmed().toLower();
            return name == byId || name == byName;
        });
        if (i >= 0)
            ids.categoryId = categories.at(i).id;
        else if (!categories.isEmpty())
            ids.categoryId = categories.first().id;
    }

    ids.menuId = parseIntegerText(dish.menuId);
    if (!ids.menuId) {
        qsizetype i = -1;
        if (!dish.menuId.isEmpty()) {
            const QString key = dish.menuId.trimmed().toLower();
            i = menus.indexWhere([&](const PosMenu &m) {
                return m.menuName.trimmed().toLower() == key || QString::number(m.id) == dish.menuId;
            });
        }
        if (i >= 0)
            ids.menuId = menus.at(i).id;
        else if (!menus.isEmpty())
            ids.menuId = menus.first().id;
    }
    return ids;
}

QString typeText(FoodType type)
{
    return type == FoodType::nonVeg ? QStringLiteral("non-veg") : enumName(type);
}

QList<qint64> taxIdsOf(const RestaurantMenuItem &dish) { return dish.taxIds.value_or(QList<qint64>{}); }

// Order-type and delivery-platform prices, under the keys the POS reads them back from.
Json orderTypePricesJson(const RestaurantOrderTypePrices &prices)
{
    Json out = Json::array();
    for (const auto &[typeName, price] : prices)
        out.push_back(Json{{"order_type_name", toUtf8(typeName)}, {"price", toUtf8(quenmora::money::fixed(price, 2))}});
    return out;
}

// The same as form fields under a key prefix: "<at>[<i>][order_type_name]" and "<at>[<i>][price]".
void addOrderTypePriceFields(RestaurantApiService::FormFields &f, const QString &at,
                             const RestaurantOrderTypePrices &prices)
{
    for (qsizetype i = 0; i < prices.size(); ++i) {
        const QString entry = at + QStringLiteral("[%1]").arg(i);
        f.append({entry + QStringLiteral("[order_type_name]"), prices.at(i).first});
        f.append({entry + QStringLiteral("[price]"), quenmora::money::fixed(prices.at(i).second, 2)});
    }
}

Json jsonBody(const RestaurantMenuItem &dish, const DishIds &ids)
{
    Json body = Json::object();
    body["name"] = toUtf8(dish.name);
    body["item_name"] = toUtf8(dish.name);
    body["price"] = toUtf8(quenmora::money::fixed(dish.price, 2));
    body["description"] = toUtf8(dish.description);
    body["type"] = toUtf8(typeText(dish.foodType));
    if (ids.categoryId) {
        body["item_category_id"] = *ids.categoryId;
        body["category_id"] = *ids.categoryId;
    }
    if (ids.menuId)
        body["menu_id"] = *ids.menuId;
    body["is_available"] = dish.isAvailable ? 1 : 0;
    body["show_on_customer_site"] = dish.showOnCustomerSite ? 1 : 0;
    body["preparation_time"] = dish.preparationMinutes;
    body["preparation_minutes"] = dish.preparationMinutes;
    body["has_variations"] = dish.variations.isEmpty() ? 0 : 1;
    if (!dish.variations.isEmpty()) {
        Json variations = Json::array();
        for (const RestaurantMenuItemVariation &v : dish.variations) {
            Json variation{{"variation", toUtf8(v.variationName)}, {"price", toUtf8(quenmora::money::fixed(v.price, 2))}};
            if (v.orderTypePrices)
                variation["order_type_prices"] = orderTypePricesJson(*v.orderTypePrices);
            variations.push_back(std::move(variation));
        }
        body["variations"] = std::move(variations);
    }
    Json taxes = Json::array();
    for (qint64 id : taxIdsOf(dish))
        taxes.push_back(id);
    body["taxes"] = std::move(taxes);
    if (dish.orderTypePrices)
        body["order_type_prices"] = orderTypePricesJson(*dish.orderTypePrices);
    return body;
}

RestaurantApiService::FormFields formFields(const RestaurantMenuItem &dish, const DishIds &ids)
{
    RestaurantApiService::FormFields f;
    auto add = [&f](const QString &key, const QString &value) { f.append({key, value}); };
    const QString one = QStringLiteral("1");
    const QString zero = QStringLiteral("0");
    add(QStringLiteral("item_name"), dish.name);
    add(QStringLiteral("name"), dish.name);
    add(QStringLiteral("price"), quenmora::money::fixed(dish.price, 2));
    add(QStringLiteral("description"), dish.description);
    add(QStringLiteral("type"), typeText(dish.foodType));
    if (ids.categoryId) {
        add(QStringLiteral("item_category_id"), QString::number(*ids.categoryId));
        add(QStringLiteral("category_id"), QString::number(*ids.categoryId));
    }
    if (ids.menuId)
        add(QStringLiteral("menu_id"), QString::number(*ids.menuId));
    add(QStringLiteral("is_available"), dish.isAvailable ? one : zero);
    add(QStringLiteral("show_on_customer_site"), dish.showOnCustomerSite ? one : zero);
    add(QStringLiteral("preparation_time"), QString::number(dish.preparationMinutes));
    add(QStringLiteral("preparation_minutes"), QString::number(dish.preparationMinutes));
    add(QStringLiteral("has_variations"), dish.variations.isEmpty() ? zero : one);
    for (qsizetype i = 0; i < dish.variations.size(); ++i) {
        const RestaurantMenuItemVariation &v = dish.variations.at(i);
        const QString at = QStringLiteral("variations[%1]").arg(i);
        add(at + QStringLiteral("[variation]"), v.variationName);
        add(at + QStringLiteral("[price]"), quenmora::money::fixed(v.price, 2));
        if (v.orderTypePrices)
            addOrderTypePriceFields(f, at + QStringLiteral("[order_type_prices]"), *v.orderTypePrices);
    }
    const QList<qint64> taxes = taxIdsOf(dish);
    QStringList taxTexts;
    for (qsizetype i = 0; i < taxes.size(); ++i) {
        add(QStringLiteral("taxes[%1]").arg(i), QString::number(taxes.at(i)));
        taxTexts.append(QString::number(taxes.at(i)));
    }
    add(QStringLiteral("taxes"), QLatin1Char('[') + taxTexts.join(QLatin1Char(',')) + QLatin1Char(']'));
    if (dish.orderTypePrices && dish.orderTypePrices->isEmpty())
        add(QStringLiteral("order_type_prices"), QStringLiteral("[]"));  // no entry to name: none are left
    else if (dish.orderTypePrices)
        addOrderTypePriceFields(f, QStringLiteral("order_type_prices"), *dish.orderTypePrices);
    return f;
}

// The category name of a dish the server took: the server's record's, else the name of the
// category the dish went to, else the dish's own (never its bare id).
std::optional<QString> storedCategoryName(const Json *record, const DishIds &ids,
                                          const RecordList<PosCategory> &categories, const RestaurantMenuItem &dish)
{
    if (record) {
        try {
            const std::optional<QString> name = PosItem::fromJson(*record).categoryName;
            if (name && !name->trimmed().isEmpty())
                return name->trimmed();
        } catch (...) {
            // A record that does not read gives no name.
        }
    }
    if (ids.categoryId) {
        const qsizetype i = categories.indexWhere([&](const PosCategory &c) { return c.id == *ids.categoryId; });
        if (i >= 0 && !categories.at(i).categoryName.trimmed().isEmpty())
            return categories.at(i).categoryName.trimmed();
    }
    return dish.categoryNameValue;
}

// The dish's prices as the server's record of it holds them: its price, order-type prices and
// variations (with their server ids and own prices), each taken only when the record gives it.
struct HeldPrices {
    std::optional<double> price;
    std::optional<double> storedPrice;  // when the record's price reads as another
    std::optional<std::optional<RestaurantOrderTypePrices>> orderTypePrices;
    std::optional<QList<RestaurantMenuItemVariation>> variations;
};

HeldPrices heldPricesOf(const Json *record)
{
    HeldPrices held;
    if (!record)
        return held;
    try {
        const RestaurantMenuItem dish = PosItem::fromJson(*record).toRestaurantMenuItem();
        if (present(*record, "price")) {
            held.price = dish.price;
            held.storedPrice = dish.storedPrice;
        }
        if (present(*record, "order_type_prices"))
            held.orderTypePrices = dish.orderTypePrices;
        if (present(*record, "variations"))
            held.variations = dish.variations;
    } catch (...) {
        // A record that does not read gives none: the dish keeps its own.
    }
    return held;
}

// The dish as stored after the server took it: the resolved ids as text (else the dish's own),
// the category name, the given id and photo, and the prices the server's record holds (else the
// dish's own).
RestaurantMenuItem storedDish(const RestaurantMenuItem &dish, const DishIds &ids, const QString &id,
                              const QString &photo, const std::optional<QString> &categoryName, const Json *record)
{
    const HeldPrices held = heldPricesOf(record);
    return RestaurantMenuItem(
        id, dish.name, ids.categoryId ? QString::number(*ids.categoryId) : dish.categoryId, dish.description,
        dish.foodType, photo, held.price.value_or(dish.price),
        {.categoryName = categoryName,
         .isAvailable = dish.isAvailable,
         .menuId = ids.menuId ? QString::number(*ids.menuId) : dish.menuId,
         .menuIds = dish.menuIds,
         .modifierGroups = dish.modifierGroups,
         .orderTypePrices = held.orderTypePrices.value_or(dish.orderTypePrices),
         .preparationMinutes = dish.preparationMinutes,
         .showOnCustomerSite = dish.showOnCustomerSite,
         .taxIds = taxIdsOf(dish),
         .variations = held.variations.value_or(dish.variations),
         .storedPrice = held.price ? held.storedPrice : dish.storedPrice});
}

// The server's record of a dish in an answer ("menu_item", else "item", else "data"), when a map.
const Json *serverRecordOf(const Json &reply)
{
    const Json *record = quenmora::wire::firstPresent(reply, {"menu_item", "item", "data"});
    return record && record->is_object() ? record : nullptr;
}

// The photo address in the server's record, or the dish's own.
QString photoOf(const Json *record, const QString &own)
{
    if (!record)
        return own;
    const std::optional<QString> photo =
        CatalogueDomain::cleanApiPhotoUrl(quenmora::wire::firstPresent(*record, {"item_photo_url", "image_url", "image"}));
    return photo && !photo->isEmpty() ? *photo : own;
}

QString dishFailure(const char *fixed) { return QString::fromUtf8(fixed); }

// The fields of a dish that its record reads back as they were sent.
Match holdsDish(const RestaurantMenuItem &dish, const DishIds &ids)
{
    return carriesAll(jsonBody(dish, ids), {"item_name", "price", "description", "category_id", "menu_id", "is_available"});
}

QString dishSubject(const QString &name) { return QStringLiteral("Dish \"") + name + QLatin1Char('"'); }

// Create and update share the success test and the refusal texts.
Operation dishChange(const char *name, const char *failureText, const char *refusalLog, const char *exceptionPrefix)
{
    return Operation{.name = name,
                     .test = SuccessTest::statusNotFalse,
                     .successBanner = SuccessBanner::fixedText,
                     .refusal = Chain::allFieldErrorValues,
                     .failureText = dishFailure(failureText),
                     .refusalLog = QString::fromUtf8(refusalLog),
                     .exceptionPrefix = QString::fromUtf8(exceptionPrefix)};
}

}  // namespace

std::optional<QString> CatalogueDomain::cleanApiPhotoUrl(const Json *raw)
{
    if (!raw || raw->is_null())
        return std::nullopt;
    const QString cleaned = quenmora::images::cleanImagePath(textForm(*raw));
    if (cleaned.isEmpty())
        return std::nullopt;
    const QString lower = cleaned.toLower();
    if (lower.contains(QLatin1String("food.svg")) || lower.endsWith(QLatin1String(".svg")))
        return std::nullopt;
    return quenmora::images::absoluteImageAddress(cleaned);
}

int CatalogueDomain::_dishCountOfCategory(const QString &categoryId, const QString &categoryName) const
{
    return dishCountOf(m_menuItems, categoryId, categoryName);
}

QCoro::Task<> CatalogueDomain::fetchMenuItemsApi(bool showLoading)
{
    if (m_isMenuFetchInFlight)
        co_return;
    // Both flags end with the load, on every path (the busy flag also when this load did not set it).
    BusyFlag inFlight([this](bool on) { setIsMenuFetchInFlight(on); }, true, &m_answers);
    BusyFlag busy([this](bool on) { setIsMenuLoading(on); }, showLoading, &m_answers);
    const AnswerGuard::Ticket asked = m_answers.ticket();
    // A change accepted meanwhile would be undone by answers asked before it: another round.
    int changes = 0;
    do {
        changes = m_acceptedChanges;
        co_await _loadMenuItemsOnce();
    } while (changes != m_acceptedChanges && asked.current());
}

void CatalogueDomain::_reloadWhenTheLastLoadFailed()
{
    // The server took a change, so it is there again: the list whose load failed loads again,
    // and its notice goes once that load is taken.
    if (m_menuItemsLoad.failed)
        reloadAfterChange();
}

void CatalogueDomain::reloadAfterChange()
{
    ++m_acceptedChanges;
    startDetached(fetchMenuItemsApi(false), "fetchMenuItemsApi");
}

QCoro::Task<> CatalogueDomain::_loadMenuItemsOnce()
{
    const AnswerGuard::Ticket asked = m_answers.ticket();
    const int changes = m_acceptedChanges;

    try {
        co_await ensureApiServiceRegistered();
        RestaurantApiService &api = RestaurantApiService::to();
        // The four requests run at once; each failure is an absent answer. The HTTP statuses of
        // the dishes' answers say why dishes did not come.
        int itemsStatus = 0;
        int listStatus = 0;
        auto items = answerOrNone(api.getPosItemsIfAnswered(std::nullopt, &itemsStatus), "POS items");
        auto menus = answerOrNone(api.getPosMenusIfAnswered(), "menus");
        auto categoryAnswer = answerOrNone(asAnswer(api.getPosCategories()), "categories");
        auto list = answerOrNone(api.getMenuItemsListIfAnswered(&listStatus), "menu items");
        std::optional<QList<PosItem>> posItems = co_await std::move(items);
        const std::optional<QList<PosMenu>> posMenus = co_await std::move(menus);
        std::optional<QList<PosCategory>> categoryList = co_await std::move(categoryAnswer);
        const QList<PosCategory> categories = categoryList ? std::move(*categoryList) : QList<PosCategory>();
        std::optional<QList<PosItem>> menuItemsList = co_await std::move(list);
        const int status = listStatus != 0 ? listStatus : itemsStatus;
        if (!asked.current() || changes != m_acceptedChanges)
            co_return;
        // Dishes: kept when the source they would come from was not answered (neither request,
        // or empty POS items with the menu-item list unanswered).
        const bool dishesAnswered = (posItems && !posItems->isEmpty()) || menuItemsList;

        // The dishes are converted and the categories counted on the worker thread, against the
        // dishes shown now; again when these changed meanwhile.
        ConvertedLoad converted;
        QList<RestaurantMenuItem> earlier;
        do {
            earlier = QList<RestaurantMenuItem>(m_menuItems);
            auto convert = [dishesAnswered, posItems, menuItemsList, categories, earlier] {
                ConvertedLoad out;
                if (dishesAnswered) {
                    const QList<PosItem> &source = posItems && !posItems->isEmpty() ? *posItems : *menuItemsList;
                    out.dishes = dishesOf(source, menuItemsList.value_or(QList<PosItem>{}), earlier, categories);
                }
                const QList<RestaurantMenuItem> &counted = out.dishes ? *out.dishes : earlier;
                out.categoryCounts.reserve(categories.size());
                for (const PosCategory &c : categories)
                    out.categoryCounts.append(dishCountOf(counted, QString::number(c.id), c.categoryName.trimmed()));
                return out;
            };
            auto converting = quenmora::work::offUiThread(std::move(convert));
            converted = co_await std::move(converting);
            if (!asked.current() || changes != m_acceptedChanges)
                co_return;
        } while (!earlier.isSharedWith(m_menuItems));
        // The answers' records are freed on the worker thread.
        quenmora::work::release(std::exchange(posItems, std::nullopt));
        quenmora::work::release(std::exchange(menuItemsList, std::nullopt));

        // The requests give their lists, not their answers: a failure names its kind by the
        // status of the menu-item list's answer (else the POS items'), and a reason of its own.
        setMenuItemsLoad(dishesAnswered
                             ? menuItemsLoad().taken()
                             : menuItemsLoad().notTaken(Json::object(), status,
                                                        QStringLiteral("The server did not send the menu items.")));
        if (converted.dishes) {
            // The dishes shown until now are freed on the worker thread.
            QList<RestaurantMenuItem> shown = std::exchange(earlier, {});
            m_menuItems.replace(std::move(*converted.dishes));
            quenmora::work::release(std::move(shown));
        }

        // Menus: kept when the menu request was not answered.
        if (posMenus) {
            QList<PosMenu> sorted = *posMenus;
            std::stable_sort(sorted.begin(), sorted.end(),
                             [](const PosMenu &a, const PosMenu &b) { return a.sortOrder < b.sortOrder; });
            QList<RestaurantCustomMenu> custom;
            custom.reserve(sorted.size());
            for (const PosMenu &m : sorted) {
                RestaurantCustomMenu entry;
                entry.id = QString::number(m.id);
                entry.menuName = m.menuName.trimmed();
                entry.timing = QStringLiteral("All Day");
                entry.isActive = true;
                custom.append(entry);
            }
            m_posMenus.replace(std::move(sorted));
            m_customMenus.replace(std::move(custom));
        }

        // The categories; the POS's menu chips (menuCategories) are its own load's and stay.
        if (!categories.isEmpty()) {
            QList<RestaurantItemCategoryRecord> records;
            for (const PosCategory &c : categories) {
                RestaurantItemCategoryRecord record;
                record.id = QString::number(c.id);
                record.name = c.categoryName.trimmed();
                record.itemCount = converted.categoryCounts.value(records.size());
                records.append(record);
            }
            m_posCategories.replace(categories);
            m_itemCategories.replace(std::move(records));
        }
    } catch (...) {
        const QString error = errorText(std::current_exception());
        logLine(QStringLiteral("❌ [MENU ITEMS API ERROR] fetchMenuItemsApi: ") + error);
        if (asked.current())
            setMenuItemsLoad(menuItemsLoad().erred(error));
    }
}

ListRead CatalogueDomain::_dishesOnServer()
{
    return listOf([](RestaurantApiService &api) { return api.get("/api/v1/menu-items"); },
                  {"menu_items", "items", "data"});
}

QCoro::Task<bool> CatalogueDomain::createMenuItemApi(RestaurantMenuItem item, std::optional<QString> photoFileName,
                                                          std::optional<QByteArray> photoBytes,
                                                          std::optional<QString> photoPath)
{
    const DishIds ids = resolveIds(item, m_posCategories, m_posMenus);
    const bool multipart = photoBytes || photoPath;
    Operation op = dishChange("createMenuItemApi", "Failed to save menu item on server",
                              "❌ [CREATE MENU ITEM API ERROR] ", "Error creating menu item: ");
    op.busy = [this](bool on) { setIsMenuLoading(on); };
    op.successText = QStringLiteral("Dish \"") + item.name + QStringLiteral("\" created successfully!");
    op.readBack = created(_dishesOnServer(), loadedIds(m_menuItems, menuItemsLoad()), holdsDish(item, ids));
    op.subject = dishSubject(item.name);
    Request request = [=](RestaurantApiService &api) {
        if (multipart)
            return api.createMenuItemMultipart(formFields(item, ids), photoBytes, photoFileName, photoPath);
        return api.createMenuItem(jsonBody(item, ids));
    };
    OnAccepted store = [this, item, ids](const Json &reply) -> QCoro::Task<> {
        const Json *record = serverRecordOf(reply);
        QString id = item.id;
        if (const Json *serverId = record ? present(*record, "id") : nullptr)
            id = textForm(*serverId);
        const RestaurantMenuItem stored = storedDish(item, ids, id, photoOf(record, item.imageUrl),
                                                     storedCategoryName(record, ids, m_posCategories, item), record);
        m_menuItems.edit([&](QList<RestaurantMenuItem> &list) {
            list.removeIf([&](const RestaurantMenuItem &d) { return d.id == stored.id; });
            list.prepend(stored);
        });
        updateMenuItemCount(stored.menuId);
        _reloadWhenTheLastLoadFailed();
        co_return;
    };
    co_return co_await runOperation(op, std::move(request), std::move(store));
}

QCoro::Task<bool> CatalogueDomain::updateMenuItemApi(RestaurantMenuItem item, std::optional<QString> photoFileName,
                                                          std::optional<QByteArray> photoBytes,
                                                          std::optional<QString> photoPath)
{
    const DishIds ids = resolveIds(item, m_posCategories, m_posMenus);
    const bool multipart = photoBytes || photoPath;
    const std::optional<qint64> serverId = serverIdOf(item.id);

    // The stored dish goes into the catalogue and into the cart lines that hold it.
    auto store = [this, item, ids](const Json *record) {
        const RestaurantMenuItem stored = storedDish(item, ids, item.id, photoOf(record, item.imageUrl),
                                                     storedCategoryName(record, ids, m_posCategories, item), record);
        if (const qsizetype i = m_menuItems.indexWhere([&](const RestaurantMenuItem &d) { return d.id == stored.id; });
            i >= 0)
            m_menuItems.update(i, stored);
        if (m_neighbours.dishUpdated)
            m_neighbours.dishUpdated(stored);
    };
    const QString successText = QStringLiteral("Dish \"") + item.name + QStringLiteral("\" updated successfully!");

    if (!serverId) {
        // A dish made here and never sent: only the local catalogue changes.
        store(nullptr);
        reportSuccess(successText);
        co_return true;
    }

    Operation op = dishChange("updateMenuItemApi", "Failed to update menu item on server",
                              "❌ [UPDATE MENU ITEM API ERROR] ", "Error updating menu item: ");
    op.successText = successText;
    op.target = item.id;
    op.readBack = changed(recordIn(_dishesOnServer(), item.id), holdsDish(item, ids));
    op.subject = dishSubject(item.name);
    const qint64 id = *serverId;
    Request request = [=](RestaurantApiService &api) {
        if (multipart)
            return api.updateMenuItemMultipart(id, formFields(item, ids), photoBytes, photoFileName, photoPath);
        return api.updateMenuItem(id, jsonBody(item, ids));
    };
    OnAccepted accepted = [this, store](const Json &reply) -> QCoro::Task<> {
        store(serverRecordOf(reply));
        _reloadWhenTheLastLoadFailed();
        co_return;
    };
    co_return co_await runOperation(op, std::move(request), std::move(accepted));
}

QCoro::Task<bool> CatalogueDomain::deleteMenuItemApi(QString itemId, QString itemName)
{
    auto removeLocally = [this, itemId] {
        if (m_menuItems.indexWhere([&](const RestaurantMenuItem &d) { return d.id == itemId; }) >= 0)
            m_menuItems.edit([&](QList<RestaurantMenuItem> &list) {
                list.removeIf([&](const RestaurantMenuItem &d) { return d.id == itemId; });
            });
    };
    const QString successText = itemName + QStringLiteral(" removed from menu catalog");
    const std::optional<qint64> serverId = serverIdOf(itemId);
    if (!serverId) {
        removeLocally();
        reportSuccess(successText);
        co_return true;
    }
    // The dish stays unless the server confirms the deletion.
    const qint64 id = *serverId;
    OnAccepted accepted = [this, removeLocally](const Json &) -> QCoro::Task<> {
        removeLocally();
        _reloadWhenTheLastLoadFailed();
        co_return;
    };
    const Operation op{.name = "deleteMenuItemApi",
                       .test = SuccessTest::statusOrSuccess,
                       .successBanner = SuccessBanner::fixedText,
                       .successText = successText,
                       .failureText = QStringLiteral("Failed to delete menu item"),
                       .exceptionPrefix = QStringLiteral("Error deleting menu item: "),
                       .target = itemId,
                       .readBack = removed(recordIn(_dishesOnServer(), itemId)),
                       .subject = dishSubject(itemName)};
    Request request = [id](RestaurantApiService &api) { return api.deleteMenuItem(id); };
    co_return co_await runOperation(op, std::move(request), std::move(accepted));
}

void CatalogueDomain::toggleItemAvailability(const QString &itemId)
{
    const qsizetype i = m_menuItems.indexWhere([&](const RestaurantMenuItem &d) { return d.id == itemId; });
    if (i < 0)
        return;
    startDetached(toggleMenuItemAvailabilityApi(itemId, !m_menuItems.at(i).isAvailable), "toggleMenuItemAvailabilityApi");
}

QCoro::Task<bool> CatalogueDomain::toggleMenuItemAvailabilityApi(QString itemId, bool available)
{
    // One change of a dish's availability at a time, claimed before the switch moves.
    const WriteHold hold = WriteGate::claim(u"toggleMenuItemAvailabilityApi", itemId);
    if (!hold)
        co_return false;
    auto byId = [itemId](const RestaurantMenuItem &d) { return d.id == itemId; };
    auto setAvailable = [this, byId](bool on) {
        const qsizetype i = m_menuItems.indexWhere(byId);
        if (i < 0)
            return;
        RestaurantMenuItem dish = m_menuItems.at(i);
        dish.isAvailable = on;
        m_menuItems.update(i, dish);
    };
    Operation op{.name = "toggleMenuItemAvailabilityApi",
                 .test = SuccessTest::statusOrSuccess,
                 .successBanner = SuccessBanner::none,
                 .failureText = QStringLiteral("Failed to update availability"),
                 .exceptionPrefix = QStringLiteral("Error updating availability: "),
                 .exceptionLog = QStringLiteral("❌ [MENU ITEM AVAILABILITY ERROR]: "),
                 .claimed = true};
    op.readBack = changed(recordIn(_dishesOnServer(), itemId), carriesAll(Json{{"is_available", available}}, {"is_available"}),
                          ReadBack::Kind::action);
    if (const qsizetype i = m_menuItems.indexWhere(byId); i >= 0) {
        op.subject = QStringLiteral("The availability of ") + m_menuItems.at(i).name;
        const bool previous = m_menuItems.at(i).isAvailable;
        setAvailable(available);
        // The switch flips back when the server does not take the change.
        op.undo = [setAvailable, previous] { setAvailable(previous); };
    }
    const std::optional<qint64> serverId = serverIdOf(itemId);
    if (!serverId)
        co_return true;
    const qint64 id = *serverId;
    Request request = [id, available](RestaurantApiService &api) { return api.toggleMenuItemStatus(id, available); };
    co_return co_await runOperation(op, std::move(request));
}

void CatalogueDomain::updateMenuItemCount(const QString &menuId)
{
    const qsizetype i = m_customMenus.indexWhere([&](const RestaurantCustomMenu &m) { return m.id == menuId; });
    if (i < 0)
        return;
    RestaurantCustomMenu refreshed;
    refreshed.id = m_customMenus.at(i).id;
    refreshed.menuName = m_customMenus.at(i).menuName;
    refreshed.timing = m_customMenus.at(i).timing;
    refreshed.isActive = true;
    m_customMenus.update(i, refreshed);
}
