// Writes of the catalogue, administration and session domains, the live order operations, the
// kitchen's cancels and the table merge whose answer is spoilt (UnknownOutcomeTable.h): every row
// gives what the domain reports, how many writes reached the stand-in and how many times it holds
// the write's effect, then what a second attempt sends. Messages (a WhatsApp test message, a
// bill) leave nothing to read back: their rows check that an answer lost after they went is told
// as "may have been sent", never as a refusal to send again.
#include "TestMain.h"
#include "UnknownOutcomeTable.h"

#include "restaurant/controllers/admin/AdminDomain.h"
#include "restaurant/controllers/cart/CartDomain.h"
#include "restaurant/controllers/catalogue/CatalogueDomain.h"
#include "restaurant/controllers/kitchen/KitchenDomain.h"
#include "restaurant/controllers/orders/OrdersDomain.h"
#include "restaurant/controllers/session/SessionDomain.h"
#include "restaurant/models/RestaurantKOT.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/models/RestaurantRole.h"
#include "restaurant/models/RestaurantSession.h"
#include "restaurant/services/RestaurantApiService.h"

#include <QtTest/QTest>

using namespace quenmora::test::unknown;
using quenmora::test::await;

// Named apart: the folder's files share compile units.
namespace mad {

std::string utf8(const QString &text) { return text.toStdString(); }
// A record that is no object or has no id gives an empty string. That is what a builder gets when
// made() failed and returned its empty object: the id then reads as 0 through toLongLong, and a
// path built from it ends in a bare slash.
QString idOf(const Json &record)
{
    return record.is_object() && record.contains("id") ? QString::fromStdString(UnknownOutcomeTable::idText(record["id"]))
                                                       : QString();
}
// The counterpart of UnknownOutcomeTable::idText for ids the test already holds as numbers rather
// than as JSON.
std::string idText(qint64 id) { return std::to_string(id); }

}  // namespace mad

class TestUnknownOutcomesMenuAdmin : public QObject {
    Q_OBJECT

    std::unique_ptr<UnknownOutcomeTable> table;
    // Raised before a builder is called, so the first row gets 1 and no two rows share a number.
    // The builders put it into names, prices and table codes; a number used twice would let a
    // count by name find another row's record as well.
    int serial = 0;
    Json dish;           // a dish of the demo restaurant (id, item_name, price)
    // The two ids come from the demo dish, so the dishes made here land in a category and a menu
    // the restaurant already has.
    qint64 categoryId = 0;
    qint64 menuId = 0;
    qint64 area = 0;
    qint64 waiterId = 0;
    qint64 permissionId = 0;  // a permission the demo admin may grant
    QString restaurantName;
    std::function<void()> afterRow;  // puts back what a row changed for the rows after it

    CatalogueDomain &catalogue() { return table->app().catalogue(); }
    AdminDomain &admin() { return table->app().admin(); }
    SessionDomain &session() { return table->app().session(); }
    OrdersDomain &orders() { return table->app().orders(); }
    KitchenDomain &kitchen() { return table->app().kitchen(); }
    CartDomain &cart() { return table->app().cart(); }

    // A record made at the stand-in as another terminal would; the record its answer holds under key.
    Json made(const std::string &path, const Json &body, const char *key)
    {
        // The request bypasses the app's domains, so the app does not know the new record until a
        // fetch. That is why the helpers that make a dish, category, role, tax or branch load the
        // matching list straight afterwards.
        const backendtest::Answer a = table->backend().call("POST", path, body, table->token());
        if (!a.success() || !a.body.contains(key)) {
            // A builder has to return a value, so a failed setup cannot end the test here. It
            // leaves this warning and an empty object, whose id idOf turns into an empty string.
            qWarning("could not make a record at %s: %s", path.c_str(), a.dump().c_str());
            return Json::object();
        }
        return a.body[key];
    }
    // Gives a null Json when the status is not 200 or the key is absent. A caller that finds no
    // object or array knows the state could not be read, which is different from a record that was
    // read and lacks the effect.
    Json read(const std::string &target, const char *key)
    {
        const backendtest::Answer a = table->backend().call("GET", target, nullptr, table->token());
        return a.status == 200 && a.body.is_object() && a.body.contains(key) ? a.body[key] : Json();
    }
    // Returns a number rather than a bool to fit the effects closures, which tell how many times
    // the effect is held. A change to one record found by its id is held once or not at all.
    int holding(const std::string &target, std::initializer_list<const char *> keys, const QString &id, const Json &want)
    {
        return UnknownOutcomeTable::holds(table->entry(target, keys, mad::utf8(id)), want) ? 1 : 0;
    }
    // The list must first be readable as an array. Without that check a failed read would find no
    // entry either, and would pass for a successful delete.
    int gone(const std::string &target, std::initializer_list<const char *> keys, const QString &id)
    {
        return table->list(target, keys).is_array() && table->entry(target, keys, mad::utf8(id)).is_null() ? 1 : 0;
    }

    // ---- Catalogue ------------------------------------------------------------------------

    static constexpr const char *kDishes = "/api/v1/menu-items";
    // A dish as the Add Menu Item panel builds it, priced apart for each row.
    RestaurantMenuItem dishOf(const QString &id, const QString &name, double price) const
    {
        // The category and menu ids are numbers in this class but text in the model, so they are
        // converted here. The category name is the same for every dish; rows tell their dishes
        // apart by name and price.
        return RestaurantMenuItem(id, name, QString::number(categoryId), QStringLiteral("House special"), FoodType::veg,
                                  QString(), price, {.menuId = QString::number(menuId)});
    }
    // Row 7 gets 107.5. Halves are exact in binary floating point, so the price read back from
    // JSON can be compared for equality. No price made here can equal the whole 999.0 that an
    // update writes.
    static double priceOf(int n) { return 100.0 + n + 0.5; }
    Json dishAt(int n)
    {
        // The dish is named "Plate" plus the number, and the update, delete and availability rows
        // build that same name again for their subject. Both places have to change together.
        const Json made_ = made(kDishes,
                                Json{{"item_name", "Plate " + std::to_string(n)},
                                     {"price", priceOf(n)},
                                     {"category_id", categoryId},
                                     {"menu_id", menuId}},
                                "menu_item");
        // Loads the new dish into the catalogue domain before the row works on it, since it was
        // made behind the app's back.
        await(catalogue().fetchMenuItemsApi(false));
        return made_;
    }
    // The quoted form the row gives as its subject; the quotes are part of the expected words.
    static QString dishSubject(const QString &name) { return QStringLiteral("Dish \"") + name + QLatin1Char('"'); }
    QByteArray photo() const { return QByteArray::fromStdString(backendtest::tinyPng()); }

    WriteRow createDishRow(int n, bool withPhoto)
    {
        await(catalogue().fetchMenuItemsApi(false));
        const QString name = QStringLiteral("Thali %1").arg(n);
        const double price = priceOf(n);
        WriteRow row{.routes = {{"POST", kDishes}},
                     .kind = Kind::create,
                     .subject = dishSubject(name),
                     .readBack = {"GET", kDishes}};
        const RestaurantMenuItem item = dishOf(QStringLiteral("item_new"), name, price);
        // The closures take their values by copy, since the table runs them after this builder has
        // returned and its locals are gone. They may also run more than once, when a second
        // attempt is made, so they must not use up what they hold.
        row.run = [this, item, withPhoto] {
            if (withPhoto)
                return await(catalogue().createMenuItemApi(item, QStringLiteral("thali.png"), photo()));
            return await(catalogue().createMenuItemApi(item));
        };
        // Counts instead of checking presence: 0 means the write never took hold, 1 that it did,
        // and 2 that a repeated create made a second dish.
        row.effects = [this, name, price] {
            return table->count(kDishes, {"menu_items"}, Json{{"item_name", mad::utf8(name)}, {"price", price}});
        };
        return row;
    }
    // The one-argument forms exist for the table in writes(), whose Builder type takes a single
    // int. A default value for withPhoto would not do, as default arguments are not part of a
    // function's type.
    WriteRow createDishRow(int n) { return createDishRow(n, false); }
    WriteRow createDishWithPhotoRow(int n) { return createDishRow(n, true); }
    WriteRow updateDishRow(int n, bool withPhoto)
    {
        // The dish is made before the route is written down, because the route holds its id.
        const QString id = mad::idOf(dishAt(n));
        const QString name = QStringLiteral("Plate %1").arg(n);
        WriteRow row{.routes = {{"POST", std::string(kDishes) + "/" + mad::utf8(id)}},
                     .kind = Kind::update,
                     .subject = dishSubject(name),
                     .readBack = {"GET", kDishes}};
        // The name stays as it was and only the price moves, for row 4 from 104.5 to 999.0. The
        // effect can then be judged by the price of that one id.
        const RestaurantMenuItem item = dishOf(id, name, 999.0);
        row.run = [this, item, withPhoto] {
            if (withPhoto)
                return await(catalogue().updateMenuItemApi(item, QStringLiteral("plate.png"), photo()));
            return await(catalogue().updateMenuItemApi(item));
        };
        row.effects = [this, id] { return holding(kDishes, {"menu_items"}, id, Json{{"price", 999.0}}); };
        return row;
    }
    WriteRow updateDishRow(int n) { return updateDishRow(n, false); }
    WriteRow updateDishWithPhotoRow(int n) { return updateDishRow(n, true); }
    WriteRow deleteDishRow(int n)
    {
        // A fresh dish for each delete: with a shared one, the effect of an earlier row would
        // already be there before this row's write.
        const QString id = mad::idOf(dishAt(n));
        const QString name = QStringLiteral("Plate %1").arg(n);
        WriteRow row{.routes = {{"DELETE", std::string(kDishes) + "/" + mad::utf8(id)}},
                     .kind = Kind::remove,
                     .subject = dishSubject(name),
                     .readBack = {"GET", kDishes}};
        // The domain is handed the name along with the id; it must be the one dishAt gave the
        // dish, because the subject quotes it.
        row.run = [this, id, name] { return await(catalogue().deleteMenuItemApi(id, name)); };
        row.effects = [this, id] { return gone(kDishes, {"menu_items"}, id); };
        return row;
    }
    WriteRow dishAvailabilityRow(int n)
    {
        const QString id = mad::idOf(dishAt(n));
        WriteRow row{.routes = {{"POST", std::string(kDishes) + "/" + mad::utf8(id) + "/toggle-status"}},
                     .kind = Kind::action,
                     .subject = QStringLiteral("The availability of Plate %1").arg(n),
                     .readBack = {"GET", kDishes}};
        // The route is called toggle-status, but the call names the wanted state, false. The
        // effect likewise compares is_available with false and does not look for a mere change.
        row.run = [this, id] { return await(catalogue().toggleMenuItemAvailabilityApi(id, false)); };
        row.effects = [this, id] { return holding(kDishes, {"menu_items"}, id, Json{{"is_available", false}}); };
        return row;
    }
    WriteRow bulkImportRow(int n)
    {
        await(catalogue().fetchMenuItemsApi(false));
        const QString name = QStringLiteral("Imported %1").arg(n);
        // One header line and one dish. The values follow the header's order: the name is the item
        // name, "Imports" is both category and menu slot, and 75 is the price. The name holds no
        // comma, so the line needs no quoting.
        const QByteArray csv = "Item Name,Item Category,Menu Slot,Price,Description,Food Type,Customer Site\n"
                               + name.toUtf8() + ",Imports,Imports,75,From the sheet,Veg,Yes\n";
        WriteRow row{.routes = {{"POST", std::string(kDishes) + "/bulk-import"}},
                     .kind = Kind::create,
                     .subject = QStringLiteral("The import of menu.csv"),
                     .readBack = {"GET", kDishes}};
        row.run = [this, csv] {
            return await(catalogue().bulkImportMenuItemsApi(csv, QStringLiteral("menu.csv"), std::nullopt,
                                                            QStringLiteral("Main Kitchen")));
        };
        // The import's answer is not consulted for ids; the dish it should have made is counted by
        // the name in the sheet, so an import carried out twice can show up as 2.
        row.effects = [this, name] { return table->count(kDishes, {"menu_items"}, Json{{"item_name", mad::utf8(name)}}); };
        return row;
    }

    static constexpr const char *kCategories = "/api/v1/item-categories";
    static QString categorySubject(const QString &name) { return QStringLiteral("Category \"") + name + QLatin1Char('"'); }
    QString categoryAt(int n)
    {
        // The category is made first and loaded second. Renaming and deleting pass the domain an
        // id, so the loaded list is where the app can find the old name "Shelf" plus the number.
        const QString id = mad::idOf(made(kCategories, Json{{"category_name", "Shelf " + std::to_string(n)}}, "category"));
        await(catalogue().fetchItemCategoriesApi());
        return id;
    }
    WriteRow addCategoryRow(int n)
    {
        // As with dishes, the list is brought up to date before a create, so the domain compares
        // against the categories that exist just before the write.
        await(catalogue().fetchItemCategoriesApi());
        const QString name = QStringLiteral("Counter %1").arg(n);
        WriteRow row{.routes = {{"POST", kCategories}},
                     .kind = Kind::create,
                     .subject = categorySubject(name),
                     .readBack = {"GET", kCategories}};
        row.run = [this, name] { return await(catalogue().addItemCategory(name)); };
        row.effects = [this, name] {
            return table->count(kCategories, {"item_categories"}, Json{{"category_name", mad::utf8(name)}});
        };
        return row;
    }
    WriteRow renameCategoryRow(int n)
    {
        const QString id = categoryAt(n);
        // The subject carries the new name, not "Shelf" plus the number. The effect is tied to the
        // id as well, so a category newly made under the new name would not count as the rename.
        const QString name = QStringLiteral("Rack %1").arg(n);
        WriteRow row{.routes = {{"PUT", std::string(kCategories) + "/" + mad::utf8(id)}},
                     .kind = Kind::update,
                     .subject = categorySubject(name),
                     .readBack = {"GET", kCategories}};
        row.run = [this, id, name] { return await(catalogue().updateItemCategory(id, name)); };
        row.effects = [this, id, name] {
            return holding(kCategories, {"item_categories"}, id, Json{{"category_name", mad::utf8(name)}});
        };
        return row;
    }
    WriteRow deleteCategoryRow(int n)
    {
        const QString id = categoryAt(n);
        WriteRow row{.routes = {{"DELETE", std::string(kCategories) + "/" + mad::utf8(id)}},
                     .kind = Kind::remove,
                     .subject = categorySubject(QStringLiteral("Shelf %1").arg(n)),
                     .readBack = {"GET", kCategories}};
        // Only the id goes to the domain, while the subject quotes the name; the fetch in
        // categoryAt supplies the link between the two.
        row.run = [this, id] { return await(catalogue().deleteItemCategory(id)); };
        row.effects = [this, id] { return gone(kCategories, {"item_categories"}, id); };
        return row;
    }
    WriteRow createMenuRow(int n)
    {
        await(catalogue().fetchMenuItemsApi(false));
        const QString name = QStringLiteral("Supper %1").arg(n);
        // The write is a POST on the menus route, but its read-back is the till's list under
        // pos/menus. The effects closure counts on the menus route itself, so the test's own look
        // at the state uses another route than the app's read-back.
        WriteRow row{.routes = {{"POST", "/api/v1/menus"}},
                     .kind = Kind::create,
                     .subject = QStringLiteral("Menu \"") + name + QLatin1Char('"'),
                     .readBack = {"GET", "/api/v1/pos/menus"}};
        row.run = [this, name] { return await(catalogue().createMenuApi(name, QStringLiteral("7 PM - 11 PM"))); };
        row.effects = [this, name] { return table->count("/api/v1/menus", {"menus"}, Json{{"menu_name", mad::utf8(name)}}); };
        return row;
    }

    // ---- Administration -------------------------------------------------------------------

    static constexpr const char *kRoles = "/api/v1/roles";
    static QString roleSubject(const QString &name) { return QStringLiteral("Role \"") + name + QLatin1Char('"'); }
    QString roleAt(int n, const QString &name)
    {
        // The name goes in as both display_name and name, and the answer holds the new role under
        // "data", the key under which the role list is read too.
        const QString id = mad::idOf(made(kRoles, Json{{"display_name", mad::utf8(name)}, {"name", mad::utf8(name)}}, "data"));
        Q_UNUSED(n);
        await(admin().fetchRolesAndPermissions());
        return id;
    }
    WriteRow createRoleRow(int n)
    {
        await(admin().fetchRolesAndPermissions());
        const QString name = QStringLiteral("Shift Lead %1").arg(n);
        WriteRow row{.routes = {{"POST", kRoles}}, .kind = Kind::create, .subject = roleSubject(name), .readBack = {"GET", kRoles}};
        // createRoleApi hands back the result as an optional, while a row's run reports plain
        // success or failure; has_value makes the one into the other.
        row.run = [this, name] { return await(admin().createRoleApi(name)).has_value(); };
        row.effects = [this, name] { return table->count(kRoles, {"data"}, Json{{"display_name", mad::utf8(name)}}); };
        return row;
    }
    WriteRow deleteRoleRow(int n)
    {
        const QString name = QStringLiteral("Temp Role %1").arg(n);
        const QString id = roleAt(n, name);
        WriteRow row{.routes = {{"DELETE", std::string(kRoles) + "/" + mad::utf8(id)}},
                     .kind = Kind::remove,
                     .subject = roleSubject(RestaurantRole::cleanRoleName(name)),
                     .readBack = {"GET", kRoles}};
        row.run = [this, id] { return await(admin().deleteRoleApi(id.toLongLong())); };
        row.effects = [this, id] { return gone(kRoles, {"data"}, id); };
        return row;
    }
    WriteRow grantPermissionRow(int n)
    {
        const QString name = QStringLiteral("Helper %1").arg(n);
        // Each row grants to a role of its own. On a shared role a grant from an earlier row would
        // count as this row's effect, and the domain call is a toggle, so its meaning depends on
        // what the role holds already.
        const QString id = roleAt(n, name);
        WriteRow row{.routes = {{"POST", std::string(kRoles) + "/" + mad::utf8(id) + "/permissions/" + mad::idText(permissionId)}},
                     .kind = Kind::action,
                     .subject = QStringLiteral("The permission of ") + RestaurantRole::cleanRoleName(name),
                     .readBack = {"GET", kRoles}};
        row.run = [this, id] { return await(admin().togglePermission(id.toLongLong(), permissionId)); };
        // An unreadable role or one without the field leaves an empty list and so counts as 0. The
        // comparison is between JSON numbers, so an id held as text would not match.
        row.effects = [this, id] {
            const Json role = table->entry(kRoles, {"data"}, mad::utf8(id));
            const Json ids = role.is_object() ? role.value("assigned_permission_ids", Json::array()) : Json::array();
            return std::find(ids.begin(), ids.end(), Json(permissionId)) != ids.end() ? 1 : 0;
        };
        return row;
    }
    WriteRow settingsRow(int n)
    {
        await(admin().fetchRestaurantSettingsApi());
        // The settings are one record shared by the rows, so it is the address that tells them
        // apart: row 12 writes "12 MG Road", and an address left by an earlier row does not match.
        // The restaurant's name is sent back as initTestCase read it, so it stays unchanged.
        const QString address = QStringLiteral("%1 MG Road").arg(n);
        WriteRow row{.routes = {{"POST", "/api/v1/restaurant-settings"}},
                     .kind = Kind::update,
                     .subject = QStringLiteral("The restaurant settings"),
                     .readBack = {"GET", "/api/v1/restaurant-settings"}};
        row.run = [this, address] { return await(admin().updateRestaurantSettingsApi(restaurantName, address)); };
        row.effects = [this, address] {
            const Json held = read("/api/v1/restaurant-settings", "restaurant");
            return held.is_object() && held.value("address", Json()) == Json(mad::utf8(address)) ? 1 : 0;
        };
        return row;
    }
    static constexpr const char *kTaxes = "/api/v1/taxes";
    static QString taxSubject(const QString &name) { return QStringLiteral("Tax \"") + name + QLatin1Char('"'); }
    QString taxAt(int n)
    {
        const QString id = mad::idOf(made(kTaxes, Json{{"tax_name", "Cess " + std::to_string(n)}, {"percent", 1.0}}, "tax"));
        await(admin().fetchTaxesApi());
        return id;
    }
    WriteRow createTaxRow(int n)
    {
        await(admin().fetchTaxesApi());
        const QString name = QStringLiteral("Levy %1").arg(n);
        WriteRow row{.routes = {{"POST", kTaxes}}, .kind = Kind::create, .subject = taxSubject(name), .readBack = {"GET", kTaxes}};
        // 1.5 and the 2.75 of the update are exact in binary, so the rate read back can be matched
        // by equality, like the dish prices.
        row.run = [this, name] { return await(admin().createTaxApi(name, 1.5)); };
        row.effects = [this, name] {
            return table->count(kTaxes, {"taxes"}, Json{{"tax_name", mad::utf8(name)}, {"tax_percent", 1.5}});
        };
        return row;
    }
    WriteRow updateTaxRow(int n)
    {
        const QString id = taxAt(n);
        const QString name = QStringLiteral("Cess %1").arg(n);
        WriteRow row{.routes = {{"PUT", std::string(kTaxes) + "/" + mad::utf8(id)}},
                     .kind = Kind::update,
                     .subject = taxSubject(name),
                     .readBack = {"GET", kTaxes}};
        // The tax keeps its name and only the rate changes, so the effect looks at the rate of
        // this id alone.
        row.run = [this, id, name] { return await(admin().updateTaxApi(id.toLongLong(), name, 2.75)); };
        row.effects = [this, id] { return holding(kTaxes, {"taxes"}, id, Json{{"tax_percent", 2.75}}); };
        return row;
    }
    WriteRow deleteTaxRow(int n)
    {
        const QString id = taxAt(n);
        WriteRow row{.routes = {{"DELETE", std::string(kTaxes) + "/" + mad::utf8(id)}},
                     .kind = Kind::remove,
                     .subject = taxSubject(QStringLiteral("Cess %1").arg(n)),
                     .readBack = {"GET", kTaxes}};
        // The domain gets only the id; taxAt has loaded the list that pairs it with the quoted
        // name.
        row.run = [this, id] { return await(admin().deleteTaxApi(id.toLongLong())); };
        row.effects = [this, id] { return gone(kTaxes, {"taxes"}, id); };
        return row;
    }
    void linkWhatsApp()
    {
        table->backend().call("POST", "/api/v1/whatsapp/test/link",
                              Json{{"name", "Saffron Table"}, {"phone", "919876543210"}, {"platform", "android"}},
                              table->token());
    }
    WriteRow whatsAppLogoutRow(int)
    {
        linkWhatsApp();
        WriteRow row{.routes = {{"POST", "/api/v1/whatsapp/logout"}},
                     .kind = Kind::action,
                     .subject = QStringLiteral("The WhatsApp link"),
                     .readBack = {"GET", "/api/v1/whatsapp/status"}};
        row.run = [this] { return await(admin().logoutWhatsAppClientLiveApi()); };
        // The status must have been read with a 200 before it counts. A failed read has no
        // "connected" in it either and would otherwise pass for a completed logout.
        row.effects = [this] {
            const backendtest::Answer a = table->backend().call("GET", "/api/v1/whatsapp/status", nullptr, table->token());
            return a.status == 200 && a.body.value("status", Json()) != Json("connected") ? 1 : 0;
        };
        return row;
    }

    // ---- Branches -------------------------------------------------------------------------

    static constexpr const char *kBranches = "/api/v1/branches";
    static QString branchSubject(const QString &name) { return QStringLiteral("Branch \"") + name + QLatin1Char('"'); }
    QString branchAt(int n)
    {
        // The branch starts at "Lane 1" and the update row moves it to "Lane 2" under the same
        // name, so the address alone shows whether the update took hold.
        const QString id = mad::idOf(made(kBranches, Json{{"name", "Outlet " + std::to_string(n)}, {"address", "Lane 1"}}, "branch"));
        await(session().fetchBranchesApi());
        return id;
    }
    WriteRow createBranchRow(int n)
    {
        await(session().fetchBranchesApi());
        const QString name = QStringLiteral("Kiosk %1").arg(n);
        // The body is built here and handed to the domain as JSON. The name in it must be the one
        // the effects closure counts by and the subject quotes.
        const Json body{{"name", mad::utf8(name)}, {"address", "Ring Road"}};
        WriteRow row{.routes = {{"POST", kBranches}}, .kind = Kind::create, .subject = branchSubject(name), .readBack = {"GET", kBranches}};
        row.run = [this, body] { return await(session().createBranchApi(body)); };
        row.effects = [this, name] { return table->count(kBranches, {"branches"}, Json{{"name", mad::utf8(name)}}); };
        return row;
    }
    WriteRow updateBranchRow(int n)
    {
        const QString id = branchAt(n);
        const QString name = QStringLiteral("Outlet %1").arg(n);
        const Json body{{"name", mad::utf8(name)}, {"address", "Lane 2"}};
        WriteRow row{.routes = {{"PUT", std::string(kBranches) + "/" + mad::utf8(id)}},
                     .kind = Kind::update,
                     .subject = branchSubject(name),
                     .readBack = {"GET", kBranches}};
        row.run = [this, id, body] { return await(session().updateBranchApi(id.toLongLong(), body)); };
        // Every branch updated here ends at the same address, so the check is bound to the id; a
        // count by address would also find the branches of earlier rows.
        row.effects = [this, id] { return holding(kBranches, {"branches"}, id, Json{{"address", "Lane 2"}}); };
        return row;
    }
    WriteRow deleteBranchRow(int n)
    {
        const QString id = branchAt(n);
        WriteRow row{.routes = {{"DELETE", std::string(kBranches) + "/" + mad::utf8(id)}},
                     .kind = Kind::remove,
                     .subject = branchSubject(QStringLiteral("Outlet %1").arg(n)),
                     .readBack = {"GET", kBranches}};
        row.run = [this, id] { return await(session().deleteBranchApi(id.toLongLong())); };
        row.effects = [this, id] { return gone(kBranches, {"branches"}, id); };
        return row;
    }

    // The branch the app's session works in, as the stand-in lists it to the app.
    std::optional<qint64> appBranch()
    {
        // The app's own token is used, not the table's: the active branch is asked for on behalf
        // of the app's session, and the table's requests run under a different token. When no
        // branch is marked active, the result is empty and the row counts no effect.
        const std::optional<QString> token = RestaurantApiService::to().token();
        const backendtest::Answer a = table->backend().call("GET", kBranches, nullptr, token ? mad::utf8(*token) : std::string());
        for (const Json &b : a.body.value("branches", Json::array()))
            if (b.value("is_current_active", Json()) == Json(true))
                return b["id"].get<qint64>();
        return std::nullopt;
    }
    // Another branch made the session's active one; the row switches back after it.
    WriteRow switchBranchRow(int)
    {
        await(session().fetchBranchesApi());
        // A copy, not a reference, because the switch changes what currentBranch() gives, and
        // afterRow needs the branch from before it.
        std::optional<RestaurantBranchInfo> home;
        if (session().currentBranch())
            home = *session().currentBranch();
        RestaurantBranchInfo other;
        // By now the list also holds the "Outlet" and "Kiosk" branches the earlier rows made. The
        // name prefix keeps the choice off those, and the id check keeps it off the current
        // branch. There is no break, so the last match would win.
        for (const RestaurantBranchInfo &b : session().branches())
            if (home && b.id != home->id && b.name.startsWith(QStringLiteral("Indiranagar")))
                other = b;
        WriteRow row{.routes = {{"POST", "/api/v1/branches/switch"}},
                     .kind = Kind::update,
                     .subject = QStringLiteral("The active branch (") + other.name + QLatin1Char(')'),
                     .readBack = {"GET", kBranches}};
        row.run = [this, other] { return await(session().switchBranch(other)); };
        row.effects = [this, other] { return appBranch() == other.id ? 1 : 0; };
        // Set while building and run by spoiltAnswers after the row. Without the switch back, the
        // next switch row would start from the wrong home branch.
        afterRow = [this, home] {
            if (home)
                await(session().switchBranch(*home));
        };
        return row;
    }

    // ---- Live orders, the kitchen's cancels, the table merge ------------------------------

    // A KOT order of two lines as another till places it; its record.
    Json placed(const Json &header = Json::object())
    {
        // Both lines are of the same dish at the same price and differ only in the last figure, 1
        // and 2. A row that removes one line must therefore identify it by the line's id, not by
        // the dish.
        const std::int64_t id = dish["id"].get<std::int64_t>();
        const std::string name = dish["item_name"].get<std::string>();
        const double price = dish["price"].get<double>();
        Json body = backendtest::posOrderBody({{id, name, price, 1}, {id, name, price, 2}}, header);
        // The phone number gives the order a customer to whom lostMessages can have the bill sent.
        body["customer"] = Json{{"name", "Asha"}, {"phone", "9876543210"}, {"email", ""}};
        return made("/api/v1/pos/orders", body, "order");
    }
    Json orderHeld(const QString &id) { return read("/api/v1/orders/" + mad::utf8(id), "order"); }
    // The part the order rows share: the route to spoil and a read-back of that single order. run
    // and effects are still unset in what it returns, and the caller must fill both in before the
    // row is played.
    WriteRow orderRow(const QString &id, std::string method, std::string path, Kind kind, const QString &subject)
    {
        return WriteRow{.routes = {{std::move(method), std::move(path)}},
                        .kind = kind,
                        .subject = subject,
                        .readBack = {"GET", "/api/v1/orders/" + mad::utf8(id)}};
    }
    WriteRow orderStatusRow(int)
    {
        const QString id = mad::idOf(placed());
        const qint64 order = id.toLongLong();
        // The order's reference is asked for while the row is built, before the write, so the
        // expected words do not depend on what the write does to the order.
        WriteRow row = orderRow(id, "PUT", "/api/v1/orders/" + mad::utf8(id) + "/status", Kind::action,
                                QStringLiteral("The status of ") + orders().orderReferenceOf(order));
        row.run = [this, order] { return await(orders().updateOrderStatusLiveApi(order, QStringLiteral("food_ready"))); };
        row.effects = [this, id] { return orderHeld(id).value("order_status", Json()) == Json("food_ready") ? 1 : 0; };
        return row;
    }
    WriteRow orderWaiterRow(int)
    {
        const QString id = mad::idOf(placed());
        const qint64 order = id.toLongLong();
        WriteRow row = orderRow(id, "POST", "/api/v1/orders/" + mad::utf8(id) + "/waiter", Kind::action,
                                QStringLiteral("The waiter of ") + orders().orderReferenceOf(order));
        row.run = [this, order] { return await(orders().updateOrderWaiterLiveApi(order, waiterId)); };
        // A new order for each row keeps a waiter set by an earlier row from counting here.
        row.effects = [this, id] { return orderHeld(id).value("waiter_id", Json()) == Json(waiterId) ? 1 : 0; };
        return row;
    }
    WriteRow cancelOrderRow(int)
    {
        const QString id = mad::idOf(placed());
        const qint64 order = id.toLongLong();
        WriteRow row = orderRow(id, "POST", "/api/v1/orders/" + mad::utf8(id) + "/cancel", Kind::update,
                                QStringLiteral("The cancellation of ") + orders().orderReferenceOf(order));
        row.run = [this, order] { return await(orders().cancelOrderLiveApi(order, QStringLiteral("Guest left"), std::nullopt)); };
        // Cancelling shows in the order's "status", whereas orderStatusRow looks at
        // "order_status". They are separate fields, and the two checks must not be swapped.
        row.effects = [this, id] { return orderHeld(id).value("status", Json()) == Json("cancelled") ? 1 : 0; };
        return row;
    }
    WriteRow deleteOrderRow(int)
    {
        const QString id = mad::idOf(placed());
        const qint64 order = id.toLongLong();
        WriteRow row = orderRow(id, "DELETE", "/api/v1/orders/" + mad::utf8(id), Kind::remove, orders().orderReferenceOf(order));
        row.run = [this, order] { return await(orders().deleteOrderLiveApi(order)); };
        // Only a 404 counts as deleted. Another failing status says nothing about whether the
        // order still exists, so it counts as 0.
        row.effects = [this, id] {
            return table->backend().call("GET", "/api/v1/orders/" + mad::utf8(id), nullptr, table->token()).status == 404 ? 1 : 0;
        };
        return row;
    }
    WriteRow deleteOrderLineRow(int)
    {
        const Json order = placed();
        const QString id = mad::idOf(order);
        const qint64 orderId = id.toLongLong();
        const qint64 line = order["items"][0]["id"].get<qint64>();
        WriteRow row = orderRow(id, "DELETE", "/api/v1/orders/" + mad::utf8(id) + "/items/" + mad::idText(line), Kind::remove,
                                QStringLiteral("The item of ") + orders().orderReferenceOf(orderId));
        row.run = [this, orderId, line] { return await(orders().deleteOrderItemLiveApi(orderId, line)).has_value(); };
        // The order itself must still be there before a missing line counts. Otherwise an order
        // that could not be read, or that vanished as a whole, would look like the removal of one
        // line.
        row.effects = [this, id, line] {
            const Json held = orderHeld(id);
            if (!held.is_object())
                return 0;
            for (const Json &l : held.value("items", Json::array()))
                if (l.value("id", Json()) == Json(line))
                    return 0;
            return 1;
        };
        return row;
    }
    // The kitchen card of the order's ticket, as the board shows it.
    std::optional<RestaurantKOT> cardOf(const Json &order)
    {
        // The order was placed past the app, so the board has to be loaded before its card can be
        // found. The card is the one for the first ticket the order's record lists; an order
        // without tickets, or a ticket the board does not show, gives no card.
        await(kitchen().fetchKots(false));
        const Json tickets = order.value("kots", Json::array());
        const QString ticket = tickets.empty() ? QString() : mad::idOf(tickets.front());
        for (const RestaurantKOT &k : kitchen().kots())
            if (k.id == ticket)
                return k;
        return std::nullopt;
    }
    Json ticketHeld(const QString &id)
    {
        // Tickets of any status are asked for, since the rows look for a ticket that has been
        // cancelled.
        const Json kots = read("/api/v1/kots?status=all", "kots");
        if (kots.is_array())
            for (const Json &k : kots)
                if (mad::idOf(k) == id)
                    return k;
        return nullptr;
    }
    WriteRow cancelTicketRow(int)
    {
        const std::optional<RestaurantKOT> card = cardOf(placed());
        // Without a card the row is still built, against ticket 0. A builder cannot fail the test
        // itself, so the trouble has to come out when the row is played.
        const QString id = card ? card->id : QStringLiteral("0");
        WriteRow row{.routes = {{"POST", "/api/v1/kots/" + mad::utf8(id) + "/cancel"}},
                     .kind = Kind::update,
                     .subject = QStringLiteral("The cancellation of ") + (card ? card->kotNumber : QString()),
                     .readBack = {"GET", "/api/v1/kots"}};
        row.run = [this, id] { return await(kitchen().cancelKot(id)); };
        row.effects = [this, id] { return ticketHeld(id).value("status", Json()) == Json("cancelled") ? 1 : 0; };
        return row;
    }
    WriteRow removeTicketLineRow(int)
    {
        const std::optional<RestaurantKOT> card = cardOf(placed());
        const QString id = card ? card->id : QStringLiteral("0");
        // The route names the line by its id, while the domain call further down names it by its
        // position on the card, 0. Both must mean the same line, so the id is taken from the
        // card's first item. A missing card, an empty one or a line without an id gives 0.
        const qint64 line = card && !card->items.isEmpty() ? card->items.first().id.value_or(0) : 0;
        const QString name = card && !card->items.isEmpty() ? card->items.first().name : QString();
        WriteRow row{.routes = {{"POST", "/api/v1/kots/items/" + mad::idText(line) + "/cancel"}},
                     .kind = Kind::remove,
                     .subject = name + QStringLiteral(" on ") + (card ? card->kotNumber : QString()),
                     .readBack = {"GET", "/api/v1/kots"}};
        row.run = [this, id] { return await(kitchen().removeKotItem(id, 0)); };
        // A removed line stays on the ticket and is marked cancelled, so here, unlike with the
        // order line, absence is not the effect: a line that is not found counts as 0.
        row.effects = [this, id, line] {
            for (const Json &l : ticketHeld(id).value("items", Json::array()))
                if (l.value("id", Json()) == Json(line))
                    return l.value("status", Json()) == Json("cancelled") ? 1 : 0;
            return 0;
        };
        return row;
    }
    // Two tables with a running order each: the first is merged into the second.
    WriteRow mergeTablesRow(int n)
    {
        qint64 tables[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
            // In row 30 the codes are "M30a" and "M30b". The cast is needed because 'a' + i is an
            // int, which cannot be appended to a string with +.
            const Json t = made("/api/v1/tables",
                                Json{{"table_code", "M" + std::to_string(n) + char('a' + i)}, {"area_id", area}, {"seating_capacity", 4}},
                                "table");
            tables[i] = mad::idOf(t).toLongLong();
            // Each table gets a running order of its own, so both show an active_order before the
            // merge. The effects closure then reads 0 until the source has lost its order.
            made("/api/v1/pos/orders",
                 backendtest::dineInOrder(tables[i], dish["id"].get<std::int64_t>(), dish["price"].get<double>(), 1), "order");
        }
        const qint64 source = tables[0];
        const qint64 target = tables[1];
        WriteRow row{.routes = {{"POST", "/api/v1/pos/tables/merge"}},
                     .kind = Kind::update,
                     .subject = QStringLiteral("The merge of the tables"),
                     .readBack = {"GET", "/api/v1/pos/tables"}};
        // The target comes first and the tables to be merged into it follow as a list. Swapping
        // the two would still compile only after changing the types, but the meaning rests on this
        // order.
        row.run = [this, source, target] { return await(cart().mergePosTablesApi(target, QList<qint64>{source})); };
        // Both tables must still be listed, the source without an active order and the target with
        // one. Checking the source alone would also accept an order that was simply lost.
        row.effects = [this, source, target] {
            const Json listed = read("/api/v1/pos/tables", "tables");
            const Json from = backendtest::find(listed, "id", Json(source));
            const Json into = backendtest::find(listed, "id", Json(target));
            return from.is_object() && into.is_object() && !from.contains("active_order") && into.contains("active_order") ? 1 : 0;
        };
        return row;
    }

    using Builder = WriteRow (TestUnknownOutcomesMenuAdmin::*)(int);
    // A case holds a pointer to the builder, not a finished row. The table of cases can then be
    // static, free of any test object, and records are made only when a data row is about to be
    // played.
    struct WriteCase {
        const char *name;
        Builder build;
        // Whether a gateway page on its read-back leaves it unread: the roles are read again on
        // their second route then, and the read-back settles the write.
        bool readBackCanBeLost;
    };
    static const std::vector<WriteCase> &writes()
    {
        using T = TestUnknownOutcomesMenuAdmin;
        // Built once, on first use. The data rows carry a position in this vector as their "write"
        // value, so spoiltAnswers_data and spoiltAnswers rely on seeing the same order.
        static const std::vector<WriteCase> all{
            {"create dish", &T::createDishRow, true},
            {"create dish with photo", &T::createDishWithPhotoRow, true},
            {"update dish", &T::updateDishRow, true},
            {"update dish with photo", &T::updateDishWithPhotoRow, true},
            {"delete dish", &T::deleteDishRow, true},
            {"dish availability", &T::dishAvailabilityRow, true},
            {"bulk import", &T::bulkImportRow, true},
            {"add category", &T::addCategoryRow, true},
            {"rename category", &T::renameCategoryRow, true},
            {"delete category", &T::deleteCategoryRow, true},
            {"create menu", &T::createMenuRow, true},
            {"create role", &T::createRoleRow, false},
            {"delete role", &T::deleteRoleRow, false},
            {"grant permission", &T::grantPermissionRow, false},
            {"restaurant settings", &T::settingsRow, true},
            {"create tax", &T::createTaxRow, true},
            {"update tax", &T::updateTaxRow, true},
            {"delete tax", &T::deleteTaxRow, true},
            {"disconnect WhatsApp", &T::whatsAppLogoutRow, true},
            {"create branch", &T::createBranchRow, true},
            {"update branch", &T::updateBranchRow, true},
            {"delete branch", &T::deleteBranchRow, true},
            {"order status", &T::orderStatusRow, true},
            {"order waiter", &T::orderWaiterRow, true},
            {"cancel order", &T::cancelOrderRow, true},
            {"delete order", &T::deleteOrderRow, true},
            {"delete order line", &T::deleteOrderLineRow, true},
            {"cancel KOT", &T::cancelTicketRow, true},
            {"remove KOT line", &T::removeTicketLineRow, true},
            {"merge tables", &T::mergeTablesRow, true},
            // Last: the other rows' records are the home branch's.
            {"switch branch", &T::switchBranchRow, true},
        };
        return all;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QUENMORA_REQUIRE_STAND_IN();
        // A failed check in this function keeps Qt Test from running the test functions, so the
        // builders can take the dish, the area, the waiter and the permission as given.
        table = std::make_unique<UnknownOutcomeTable>();
        QVERIFY2(table->ready(), qPrintable(table->problem()));
        const Json dishes = table->list(kDishes, {"menu_items"});
        QVERIFY(dishes.is_array() && !dishes.empty());
        // Takes the first dish that is on sale, has no variations and carries numeric category and
        // menu ids. The orders placed here give a plain id, name and price without choosing a
        // variation, and the two ids are read as numbers below. If none fits, dish stays null and
        // the check after the loop stops the run.
        for (const Json &d : dishes)
            if (d.value("is_available", Json()) == Json(true) && d.value("variations", Json::array()).empty()
                && d["category_id"].is_number() && d["menu_id"].is_number()) {
                dish = d;
                break;
            }
        QVERIFY(dish.is_object());
        categoryId = dish["category_id"].get<qint64>();
        menuId = dish["menu_id"].get<qint64>();
        const Json areas = table->list("/api/v1/areas", {"areas"});
        QVERIFY(areas.is_array() && !areas.empty());
        area = areas.front()["id"].get<qint64>();
        const Json waiters = read("/api/v1/pos/waiters", "waiters");
        QVERIFY(waiters.is_array() && !waiters.empty());
        waiterId = waiters.front()["id"].get<qint64>();
        const Json permissions = table->list("/api/v1/permissions", {"data", "permissions"});
        QVERIFY(permissions.is_array() && !permissions.empty());
        permissionId = permissions.front()["id"].get<qint64>();
        const Json restaurant = read("/api/v1/restaurant-settings", "restaurant");
        QVERIFY(restaurant.is_object());
        // Kept so that settingsRow can send the name back unchanged while it varies the address.
        restaurantName = QString::fromStdString(restaurant["name"].get<std::string>());
        admin().setWhatsAppSettleMs(0);
        // What the screens have loaded: a create's note is the list shown.
        await(catalogue().fetchMenuItemsApi(false));
        await(admin().fetchRolesAndPermissions());
        await(admin().fetchTaxesApi());
        await(session().fetchBranchesApi());
        table->settle();
    }

    void cleanupTestCase()
    {
        // The table is absent when initTestCase ended before making it. The figures live in the
        // table, so they are printed before it is released.
        if (table)
            fprintf(stderr, "unknown-outcome table (menu, administration, branches, live orders, kitchen, merge): %d rows, %d "
                  "writes sent, %d effects held\n",
                  table->figures().rows, table->figures().writesSent, table->figures().effectsHeld);
        table.reset();
    }

    // Every write × every fault, and the write whose read-back is lost as well.
    void spoiltAnswers_data()
    {
        // The case count is passed along with two functions from a position to its name and to its
        // readBackCanBeLost. They need no capture, as writes() is static.
        addFaultRows(int(writes().size()), [](int w) { return writes()[w].name; },
                     [](int w) { return writes()[w].readBackCanBeLost; });
    }
    void spoiltAnswers()
    {
        QFETCH(int, write);
        QFETCH(int, fault);
        QFETCH(bool, readBackLost);
        // The builder runs once for each data row, not once for each kind of write, so two faults
        // tried on "create dish" work on two differently numbered dishes and cannot see each
        // other's effect.
        const WriteRow row = (this->*writes()[write].build)(++serial);
        const QString failure = table->play(Fault(fault), row, readBackLost);
        // Runs before the verdict, because QVERIFY2 returns from the function on failure and would
        // leave the next row in the wrong branch. The exchange also empties afterRow, so a later
        // row that sets nothing does not repeat the undo.
        if (afterRow)
            std::exchange(afterRow, {})();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    // A message that went leaves nothing to read back: whatever spoilt its answer, it may have
    // been sent, and it says so; it is sent once.
    void lostMessages_data()
    {
        // The fault travels as an int and is turned back into a Fault in lostMessages. The column
        // names must match the QFETCH names there.
        QTest::addColumn<bool>("bill");
        QTest::addColumn<int>("fault");
        for (const bool bill : {false, true})
            for (Fault f : kFaults)
                QTest::addRow("%s, %s", bill ? "WhatsApp bill" : "WhatsApp test message", faultName(f)) << bill << int(f);
    }
    void lostMessages()
    {
        QFETCH(bool, bill);
        QFETCH(int, fault);
        // Qt Test runs the functions in the order they are declared, so the logout rows of
        // spoiltAnswers have already taken the link down; it is put back for each message.
        linkWhatsApp();
        qint64 order = 0;
        if (bill)
            order = mad::idOf(placed()).toLongLong();
        table->settle();
        const Route route{"POST", bill ? "/api/v1/whatsapp/send-bill" : "/api/v1/whatsapp/send"};
        // Taken after the setup and before the fault is armed. The table counts over the whole
        // run, so only the difference from this figure tells what this row sent.
        const int before = table->sent(route);
        QVERIFY(table->arm(Fault(fault), route));
        QString words;
        if (bill) {
            // The bill call reports only that it did not succeed; that the bill may nevertheless
            // have gone out is told by the banner, which is checked below.
            QVERIFY(!await(orders().sendWhatsAppBillLiveApi(order)));
            words = QStringLiteral("the bill of ") + orders().orderReferenceOf(order)
                    + QStringLiteral(" may have been sent on WhatsApp. Ask the customer before you send it again.");
        } else {
            // The number is typed with a space and without a country code, and the banner must
            // show it in full: "98765 43210" becomes +919876543210. The outcome has to be unknown,
            // not a refusal, since the message may have arrived.
            QCOMPARE(await(admin().sendWhatsAppTestMessageLiveApi(QStringLiteral("Hello"), QStringLiteral("98765 43210"))),
                     quenmora::api::WriteOutcome::unknown);
            words = QStringLiteral("the test message to +919876543210 may have been sent. Check the phone before you "
                                   "send it again.");
        }
        // The banners and the count are read only after this, so that a repeated send still under
        // way would not be missed.
        quenmora::test::requestsEnded();
        const QStringList banners = table->banners().lines();
        QCOMPARE(banners.size(), 1);
        // The words in the brackets depend on the fault, so only the beginning and the end of the
        // banner are compared.
        QVERIFY2(banners.front().startsWith(QStringLiteral("warning: No confirmation from the server (")), qPrintable(banners.front()));
        QVERIFY2(banners.front().endsWith(QStringLiteral("): ") + words), qPrintable(banners.front()));
        // Exactly one request on the route: neither the app nor its transport may repeat a message
        // by itself, because the customer could then get it twice.
        QCOMPARE(table->sent(route) - before, 1);
    }
};

// The class has Q_OBJECT in a .cpp file, so the moc output is included below it, where the class
// is already defined.
QUENMORA_TEST(TestUnknownOutcomesMenuAdmin)
#include "tst_unknown_outcomes_menu_admin.moc"
