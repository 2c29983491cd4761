// End-to-end tests of the stand-in backend: the real binary is started on a free port and
// spoken to over HTTP, as the client does.
#include "TestMain.h"
#include "BackendHttp.h"

#include <QTemporaryDir>
#include <QtTest/QTest>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <set>

using namespace backendtest;

namespace {

// A refusal needs status to be the boolean false and a message that is a non-empty string.
// is_object() comes first because value() throws on other types, and contains() comes before the
// [] lookup because reading a missing key of a const object is undefined.
bool isRefusal(const Answer& a)
{
    return a.body.is_object() && a.body.value("status", Json()) == Json(false) && a.body.contains("message")
        && a.body["message"].is_string() && !a.body["message"].get<std::string>().empty();
}

// Both flags must be the boolean true; a body with only one of them, or with 1 in place of true,
// does not count. The HTTP status is not looked at, so tests that care about it compare it
// themselves.
bool isSuccess(const Answer& a)
{
    return a.body.is_object() && a.body.value("status", Json()) == Json(true)
        && a.body.value("success", Json()) == Json(true);
}

// The first available, active table of the POS list and a dish priced without variations.
std::pair<std::int64_t, Json> freeTableAndDish(const Backend& b, const std::string& token)
{
    // Stays 0 when no table is free, which a caller can test with tableId > 0. The search takes
    // the first match in the list, so two calls give the same table unless an order has taken or
    // freed one in between.
    std::int64_t table = 0;
    // The answer is kept in a named variable because the loop below walks a part of it. Looping
    // straight over the body of a temporary answer would leave the loop with a destroyed object.
    const Answer tablesAnswer = b.call("GET", "/api/v1/pos/tables", nullptr, token);
    for (const auto& t : tablesAnswer.body["tables"])
        if (t["available_status"] == "available" && !t.contains("active_order")) {
            table = t["id"].get<std::int64_t>();
            break;
        }
    // Stays null when no dish matches. Dishes with variations are passed over because
    // dineInOrder() sends a null variant_id, so the dish's own price has to be the one that
    // applies.
    Json dish;
    const Answer itemsAnswer = b.call("GET", "/api/v1/pos/items", nullptr, token);
    for (const auto& i : itemsAnswer.body["menu_items"])
        if (i["variations"].empty() && i["is_available"] == Json(true) && i["price"].get<double>() > 0) {
            dish = i;
            break;
        }
    return {table, dish};
}

// Returns a copy, so the result outlives a temporary answer passed in as the list. It is null when
// no entry has the id, which callers tell apart with is_object(). The comparison is by JSON value:
// the number 5 does not match the text "5", and an entry without an id is skipped.
Json findById(const Json& list, std::int64_t id)
{
    for (const auto& e : list)
        if (e.value("id", Json()) == Json(id))
            return e;
    return nullptr;
}

} // namespace

// Qt Test runs the slots in the order they are declared, between initTestCase() and
// cleanupTestCase(), and most of them talk to the same backend. What one test stores is therefore
// there for the next: an order left open keeps its table taken, and counts and takings grow. Tests
// compare with a state read just before, or pick a free table at run time, instead of relying on
// fixed ids. A test that needs other start options, or that ends the process, makes its own
// Backend.
class TestBackend : public QObject {
    Q_OBJECT

private:
    // Empty until initTestCase() makes it, so that no process is started before the checks there
    // have run.
    std::unique_ptr<Backend> shared_;
    // Token of the administrator's session that most tests share. Tests that sign out or switch
    // the branch log in again for a token of their own, since either would change what the later
    // tests see.
    std::string admin_;

private slots:
    void initTestCase()
    {
        QUENMORA_REQUIRE_STAND_IN();
        shared_ = std::make_unique<Backend>();
        // The process output is given as the failure text, as it is the only hint at why a start
        // failed.
        QVERIFY2(shared_->running(), shared_->output().constData());
        admin_ = shared_->adminToken();
        // login() reports failure as an empty string. Without this check each later request would
        // go out with no token and fail with a 401 far from the cause.
        QVERIFY(!admin_.empty());
    }

    void cleanupTestCase()
    {
        // shared_ is null when initTestCase() ended before making the backend, and
        // cleanupTestCase() is called even then. The exit code is compared here because the
        // destructor would discard it.
        if (shared_)
            QCOMPARE(shared_->stop(), 0);
    }

    void loginAnswersTheSessionWithStatus200()
    {
        const Answer a = shared_->call("POST", "/api/v1/auth/login",
                                       Json{{"email", qb::build::demoEmail},
                                            {"password", qb::build::demoPassword},
                                            {"device_name", "Restaurant POS Terminal"}});
        QCOMPARE(a.status, 200);
        // Presence is checked before any field is read, because a is const and [] on a missing key
        // is then undefined. The key itself is the failure text, so the report names the field
        // that is missing.
        for (const char* key : {"status", "token", "user", "restaurant", "branch", "branches"})
            QVERIFY2(a.body.contains(key), key);
        JCOMPARE(a.body["status"], Json(true));
        QVERIFY(a.body["token"].get<std::string>().size() >= 32);
        JCOMPARE(a.body["user"]["email"], Json(qb::build::demoEmail));
        JCOMPARE(a.body["user"]["roles"], Json::array({"Admin"}));
        QCOMPARE(a.body["branches"].size(), std::size_t(2));
        JCOMPARE(a.body["branch"]["is_current_active"], Json(true));
        JCOMPARE(a.body["restaurant"]["currency"]["currency_code"], Json("INR"));
    }

    // A wrong password and an unknown address expect the same status and the same error key, so
    // these do not tell whether the account exists. An empty field is a different case: it gives
    // 422 with the error under the field's own name.
    void loginRefusals_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<QString>("errorKey");
        QTest::newRow("wrong password") << QString(qb::build::demoEmail) << QString("not-the-password") << 401
                                        << QString("email");
        QTest::newRow("unknown e-mail") << QString("nobody@quenmora.test") << QString("demo1234") << 401
                                        << QString("email");
        QTest::newRow("no e-mail") << QString("") << QString("demo1234") << 422 << QString("email");
        QTest::newRow("no password") << QString(qb::build::demoEmail) << QString("") << 422 << QString("password");
    }

    void loginRefusals()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(int, httpStatus);
        QFETCH(QString, errorKey);
        const Answer a = shared_->call("POST", "/api/v1/auth/login",
                                       Json{{"email", email.toStdString()}, {"password", password.toStdString()}});
        QCOMPARE(a.status, httpStatus);
        QVERIFY(isRefusal(a));
        // A refused login must not carry a token next to its error.
        QVERIFY(!a.body.contains("token"));
        QVERIFY(a.body["errors"].contains(errorKey.toStdString()));
    }

    void staffSignInWithTheirOwnPassword()
    {
        // The staff password is the one the backend was given at its start, and it differs from
        // the administrator's. The second login shows that the account name alone is not enough.
        QVERIFY(!shared_->login("waiter@quenmora.test", kStaffPassword).empty());
        QVERIFY(shared_->login("waiter@quenmora.test", "not-the-staff-password").empty());
        const std::string chef = shared_->login("chef@quenmora.test", kStaffPassword);
        const Answer perms = shared_->call("GET", "/api/v1/user/permissions", nullptr, chef);
        QVERIFY(isSuccess(perms));
        JCOMPARE(perms.body["roles"], Json::array({"Chef"}));
        const auto& names = perms.body["permissions"];
        // The chef may see orders but not create them. The row "chef places an order" further down
        // expects a 403 for that same missing permission, so a change of the role has to be made
        // in both places.
        QVERIFY(std::find(names.begin(), names.end(), Json("Show Order")) != names.end());
        QVERIFY(std::find(names.begin(), names.end(), Json("Create Order")) == names.end());
    }

    void routesNeedAValidToken_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("token");
        // An empty token makes call() leave out the Authorization header altogether, so these rows
        // cover a request that does not identify itself.
        QTest::newRow("orders, no token") << QString("GET") << QString("/api/v1/orders?date_range=today") << QString();
        QTest::newRow("dashboard, no token") << QString("GET") << QString("/api/v1/dashboard") << QString();
        QTest::newRow("new order, no token") << QString("POST") << QString("/api/v1/pos/orders") << QString();
        QTest::newRow("resolve, no token") << QString("PATCH") << QString("/api/v1/waiter-requests/1/resolve")
                                           << QString();
        // The made-up token has 32 characters, the least that the login test demands of a real
        // one, so it cannot be turned down merely for being short.
        QTest::newRow("tables, forged token") << QString("GET") << QString("/api/v1/tables")
                                              << QString("0123456789abcdef0123456789abcdef");
    }

    void routesNeedAValidToken()
    {
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, token);
        // The body is an empty object, which would not make a valid order. Expecting 401 even for
        // the new order shows that the token is looked at before the contents.
        const Answer a = shared_->call(method.toStdString(), path.toStdString(), Json::object(), token.toStdString());
        QCOMPARE(a.status, 401);
        QVERIFY(isRefusal(a));
    }

    void signedOutTokenIsRefused()
    {
        // Uses a session of its own, because signing out admin_ would break the tests that follow.
        const std::string token = shared_->adminToken();
        // The token is shown to work first; otherwise the 401 at the end could come from a login
        // that never succeeded.
        QVERIFY(isSuccess(shared_->call("GET", "/api/v1/branches", nullptr, token)));
        QVERIFY(isSuccess(shared_->call("POST", "/api/v1/auth/logout", nullptr, token)));
        QCOMPARE(shared_->call("GET", "/api/v1/branches", nullptr, token).status, 401);
    }

    // Each row pairs a role with a write that it may not do. The accounts are the demo staff, who
    // all sign in with kStaffPassword.
    void writesWithoutPermissionAreRefused_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::newRow("chef places an order") << QString("chef@quenmora.test") << QString("POST")
                                              << QString("/api/v1/pos/orders");
        QTest::newRow("waiter takes a payment") << QString("waiter@quenmora.test") << QString("POST")
                                                << QString("/api/v1/pos/orders/1/pay");
        QTest::newRow("waiter deletes a table") << QString("waiter@quenmora.test") << QString("DELETE")
                                                << QString("/api/v1/tables/1");
        QTest::newRow("cashier creates a branch") << QString("cashier@quenmora.test") << QString("POST")
                                                  << QString("/api/v1/branches");
        QTest::newRow("chef deletes an order") << QString("chef@quenmora.test") << QString("DELETE")
                                               << QString("/api/v1/orders/1");
    }

    void writesWithoutPermissionAreRefused()
    {
        QFETCH(QString, account);
        QFETCH(QString, method);
        QFETCH(QString, path);
        const std::string token = shared_->login(account.toStdString(), kStaffPassword);
        // A failed login would send the request without a token and give 401 in place of the
        // expected 403, so it is ruled out first.
        QVERIFY(!token.empty());
        // The empty body would be invalid for a new order or branch, so a 403 rather than a 422
        // shows that the permission is checked before the fields.
        const Answer a = shared_->call(method.toStdString(), path.toStdString(), Json::object(), token);
        QCOMPARE(a.status, 403);
        QVERIFY(isRefusal(a));
        // Reads stay open to every signed-in user.
        QVERIFY(isSuccess(shared_->call("GET", "/api/v1/pos/tables", nullptr, token)));
    }

    // Every dish carries its own parts, each list in its order, also when a menu is chosen.
    void catalogueListsEachDishsPartsInOrder()
    {
        // True when the numbers under key rise strictly, starting above 0. Entries without the key
        // are skipped, so one mixed list can be checked once for each kind of entry. For example
        // 3, 5, 5 fails at the second 5, because 5 <= 5; a repeated entry is thus caught as well
        // as a wrong order.
        const auto ascending = [](const Json& list, const char* key) {
            std::int64_t last = 0;
            for (const auto& e : list) {
                if (!e.contains(key))
                    continue;
                if (e[key].get<std::int64_t>() <= last)
                    return false;
                last = e[key].get<std::int64_t>();
            }
            return true;
        };
        const auto all = shared_->call("GET", "/api/v1/pos/items", nullptr, admin_).body["menu_items"];
        // Counts the options seen over all dishes. The ordering checks pass on empty lists, so the
        // test asks at the end that there was at least one option to check.
        std::size_t options = 0;
        for (const auto& item : all) {
            QVERIFY(ascending(item["variations"], "id"));
            QVERIFY(ascending(item["modifier_groups"], "id"));
            for (const auto& g : item["modifier_groups"]) {
                QVERIFY(ascending(g["options"], "id"));
                options += g["options"].size();
            }
            // The list mixes two kinds of price, those with an order_type_id and those with a
            // delivery_platform_id. Each kind has to rise by its own id, whatever the ids of the
            // other kind are.
            QVERIFY(ascending(item["order_type_prices"], "order_type_id"));
            QVERIFY(ascending(item["order_type_prices"], "delivery_platform_id"));
            // Order-type prices come before the platforms' prices.
            bool platform = false;
            // platform turns true at the first platform price and stays so. With the sequence
            // order type, platform, order type, the third entry finds it true and fails.
            for (const auto& p : item["order_type_prices"]) {
                QVERIFY(!(platform && p.contains("order_type_id")));
                platform = platform || p.contains("delivery_platform_id");
            }
            QVERIFY(ascending(item["taxes"], "tax_id"));
        }
        QVERIFY(options > 0);

        // One menu's dishes: the same dishes with the same parts as in the whole catalogue.
        const Json menuId = all[0]["menu_id"];
        // The id is put into the query below as a number, so it has to be an integer here.
        QVERIFY(menuId.is_number_integer());
        const auto menu = shared_->call("GET", "/api/v1/pos/items?menu_id=" + std::to_string(menuId.get<std::int64_t>()),
                                        nullptr, admin_).body["menu_items"];
        // Serves as the index into the menu's answer while the loop walks the whole catalogue. It
        // moves on only for dishes of the chosen menu, so both lists must hold the same dishes in
        // the same order.
        std::size_t expected = 0;
        for (const auto& item : all) {
            if (item["menu_id"] != menuId)
                continue;
            // Guards the index: if the menu's answer is too short, the test fails here instead of
            // reading past the end.
            QVERIFY(expected < menu.size());
            // Comparing the text covers every nested part as well as the order of the keys, which
            // ordered_json keeps.
            QCOMPARE(menu[expected].dump(), item.dump());
            ++expected;
        }
        // The loop cannot notice surplus dishes at the end of the menu's answer; comparing the
        // sizes does.
        QCOMPARE(menu.size(), expected);
    }

    void catalogueHasTheShapesThePosReads()
    {
        const auto items = shared_->call("GET", "/api/v1/pos/items", nullptr, admin_);
        QVERIFY(isSuccess(items));
        QVERIFY(items.body["menu_items"].size() >= 10);
        // Each flag is set when at least one dish shows the feature. The demo menu must contain
        // all three, or tests that rely on such dishes would have nothing to work on.
        bool variations = false, deliveryPrice = false, addOns = false;
        std::set<std::string> types;
        for (const auto& item : items.body["menu_items"]) {
            QVERIFY(item["id"].is_number_integer());
            QVERIFY(item["is_available"].is_boolean());
            // Each dish carries two taxes, matching the two that the tax list returns below.
            QCOMPARE(item["taxes"].size(), std::size_t(2));
            types.insert(item["type"].get<std::string>());
            variations = variations || !item["variations"].empty();
            addOns = addOns || !item["modifier_groups"].empty();
            for (const auto& p : item["order_type_prices"])
                deliveryPrice = deliveryPrice || p["order_type_name"] == "Delivery";
        }
        QVERIFY(variations && deliveryPrice && addOns);
        // The sets must be equal, so a new type in the demo menu fails this test just as a lost
        // one does.
        QCOMPARE(types, (std::set<std::string>{"veg", "non-veg", "egg", "drink"}));

        const auto taxes = shared_->call("GET", "/api/v1/pos/taxes", nullptr, admin_);
        QCOMPARE(taxes.body["taxes"].size(), std::size_t(2));
        JCOMPARE(taxes.body["taxes"][0]["tax_name"], Json("CGST"));
        // 2.5 is the rate behind the totals checked later: on a sub-total of 120 each of the two
        // taxes adds 3.
        JCOMPARE(taxes.body["taxes"][0]["tax_percent"].get<double>(), 2.5);

        std::set<std::string> statuses;
        const Answer tablesAnswer = shared_->call("GET", "/api/v1/pos/tables", nullptr, admin_);
        for (const auto& t : tablesAnswer.body["tables"])
            statuses.insert(t["available_status"].get<std::string>());
        // The demo floor has to show each of these four states at this point. A change to the demo
        // tables that loses one of them fails here.
        QVERIFY(statuses.count("running") && statuses.count("billed") && statuses.count("reserved")
                && statuses.count("available"));

        const auto number = shared_->call("GET", "/api/v1/pos/order-number", nullptr, admin_);
        // rfind() with position 0 matches only at the very start, so this asks for the prefix and
        // leaves the rest of the number open.
        QVERIFY(number.body["formatted_order_number"].get<std::string>().rfind("ORD-", 0) == 0);
        for (const char* path : {"/api/v1/pos/categories", "/api/v1/pos/menus", "/api/v1/pos/waiters",
                                 "/api/v1/pos/order-types", "/api/v1/pos/delivery-platforms",
                                 "/api/v1/pos/phone-codes", "/api/v1/pos/customers"})
            QVERIFY2(isSuccess(shared_->call("GET", path, nullptr, admin_)), path);
    }

    // A portion's own order-type and platform prices, sent as JSON or as a multipart form, are
    // stored, returned with the portion, and charged when it is ordered at that order type.
    void portionPricesAreStoredAndCharged_data()
    {
        QTest::addColumn<bool>("multipart");
        QTest::newRow("JSON") << false;
        QTest::newRow("multipart") << true;
    }
    void portionPricesAreStoredAndCharged()
    {
        // Both rows store the same dish by different routes, and everything after the creation is
        // shared, so the two forms of the request have to lead to the same record.
        QFETCH(bool, multipart);
        const Json platforms = shared_->call("GET", "/api/v1/pos/delivery-platforms", nullptr, admin_).body["delivery_platforms"];
        QVERIFY(!platforms.empty());
        // The name is read from the backend rather than written down, since the price rows are
        // matched to platforms by name.
        const std::string platform = platforms[0]["name"].get<std::string>();
        // The two rows run against the same backend, so each gives its dish a name of its own.
        const std::string name = multipart ? "Portion Thali M" : "Portion Thali J";
        const std::vector<std::pair<std::string, std::string>> own{
            {"Dine In", "210.00"}, {"Pickup", "190.00"}, {platform, "240.00"}};
        Answer created;
        if (multipart) {
            // A form has no nesting, so the position is written into the field name. The second
            // own price becomes variations[0][order_type_prices][1][price] with the value 190.00.
            std::vector<std::pair<std::string, std::string>> fields{
                {"item_name", name}, {"price", "200.00"}, {"type", "veg"}, {"has_variations", "1"},
                {"variations[0][variation]", "Regular"}, {"variations[0][price]", "200.00"},
                {"order_type_prices[0][order_type_name]", "Dine In"}, {"order_type_prices[0][price]", "0.00"}};
            for (std::size_t i = 0; i < own.size(); ++i) {
                const std::string at = "variations[0][order_type_prices][" + std::to_string(i) + "]";
                fields.push_back({at + "[order_type_name]", own[i].first});
                fields.push_back({at + "[price]", own[i].second});
            }
            created = shared_->upload("/api/v1/menu-items", fields, {}, admin_);
        } else {
            // The same three prices as nested JSON. They are sent as text, such as "210.00", and
            // come back as numbers.
            Json prices = Json::array();
            for (const auto& [typeName, price] : own)
                prices.push_back({{"order_type_name", typeName}, {"price", price}});
            created = shared_->call("POST", "/api/v1/menu-items",
                                    Json{{"item_name", name}, {"price", "200.00"}, {"type", "veg"}, {"has_variations", 1},
                                         {"variations", {{{"variation", "Regular"}, {"price", "200.00"},
                                                          {"order_type_prices", prices}}}},
                                         {"order_type_prices", {{{"order_type_name", "Dine In"}, {"price", "0.00"}}}}},
                                    admin_);
        }
        QVERIFY2(isSuccess(created), created.dump().c_str());

        // Returned with the portion, in the answer and in the catalogue alike.
        const auto ownPrices = [](const Json& dish) {
            // Maps the names to the prices of the first portion only, which is the only one these
            // dishes have. A map makes the comparison independent of the order in which the prices
            // are listed.
            std::map<std::string, double> out;
            for (const auto& p : dish["variations"][0]["order_type_prices"])
                out[p["order_type_name"].get<std::string>()] = p["price"].get<double>();
            return out;
        };
        const std::map<std::string, double> expected{{"Dine In", 210}, {"Pickup", 190}, {platform, 240}};
        const Json record = created.body["menu_item"];
        QCOMPARE(ownPrices(record), expected);
        // The dish itself was sent with a Dine In price of 0.00. The empty list shows that a zero
        // price is dropped and not kept as a free dish.
        JCOMPARE(record["order_type_prices"], Json::array());
        // The catalogue is asked again, so that the stored record is checked and not just the echo
        // in the creation's answer.
        const Json listed = find(shared_->call("GET", "/api/v1/pos/items", nullptr, admin_).body["menu_items"], "id",
                                 record["id"]);
        QCOMPARE(ownPrices(listed), expected);

        // Charged at each order type: its own price, else the portion's.
        const std::int64_t dishId = record["id"].get<std::int64_t>();
        const Json variantId = record["variations"][0]["id"];
        // Delivery expects 200, not 240: the 240 belongs to a platform, and the order names none.
        // With no price for plain delivery either, the portion's own 200 applies.
        for (const auto& [word, price] : std::vector<std::pair<std::string, double>>{
                 {"dine_in", 210}, {"takeaway", 190}, {"delivery", 200}}) {
            // The order is built with 200 each time. That the answer says 210 for dine_in shows
            // that the backend charges its stored price and not the one in the request.
            Json body = posOrderBody({{dishId, name, 200, 1}}, Json{{"order_type", word}});
            body["items"][0]["variant_id"] = variantId;
            const Answer placed = shared_->call("POST", "/api/v1/pos/orders", body, admin_);
            QVERIFY2(isSuccess(placed), placed.dump().c_str());
            JCOMPARE(placed.body["order"]["items"][0]["price"].get<double>(), price);
            JCOMPARE(placed.body["order"]["sub_total"].get<double>(), price);
        }

        // An update that sends the portion without its own prices keeps them; one that sends an
        // empty list clears them.
        const std::string path = "/api/v1/menu-items/" + std::to_string(dishId);
        // The portion's price changes from 200 to 205 here, while the missing order_type_prices
        // key means "leave as they are". The three own prices must come back untouched.
        const Json kept = shared_->call("POST", path,
                                        Json{{"item_name", name}, {"price", "200.00"}, {"type", "veg"},
                                             {"variations", {{{"variation", "Regular"}, {"price", "205.00"}}}}},
                                        admin_).body["menu_item"];
        QCOMPARE(ownPrices(kept), expected);
        // Differs from the update before only in the empty list. Absent and empty must stay two
        // different things, or a client could not remove the last own price.
        const Json cleared = shared_->call("POST", path,
                                           Json{{"item_name", name}, {"price", "200.00"}, {"type", "veg"},
                                                {"variations", {{{"variation", "Regular"}, {"price", "205.00"},
                                                                 {"order_type_prices", Json::array()}}}}},
                                           admin_).body["menu_item"];
        QCOMPARE(ownPrices(cleared), (std::map<std::string, double>{}));
    }

    // A portion's own price that names no order type or platform of the branch is refused.
    void portionPriceOfAnUnknownTypeIsRefused()
    {
        const Answer a = shared_->call(
            "POST", "/api/v1/menu-items",
            Json{{"item_name", "Portion Thali X"}, {"price", "200.00"}, {"type", "veg"}, {"has_variations", 1},
                 {"variations", {{{"variation", "Regular"}, {"price", "200.00"},
                                  {"order_type_prices", {{{"order_type_name", "Moon Base"}, {"price", "99"}}}}}}}},
            admin_);
        QCOMPARE(a.status, 422);
        // The key spells out the path to the faulty field with positions counted from 0: first
        // portion, first price, its type name.
        QVERIFY(a.body["errors"].contains("variations.0.order_type_prices.0.order_type_name"));
    }

    void dashboardIsATreeOfObjects()
    {
        const Answer a = shared_->call("GET", "/api/v1/dashboard", nullptr, admin_);
        QCOMPARE(a.status, 200);
        QVERIFY(isSuccess(a));
        // Each section must be an object; an empty list in its place would fail, with the
        // section's name as the failure text.
        for (const char* section : {"header_badges", "statistics", "sales_chart", "breakdowns"})
            QVERIFY2(a.body[section].is_object(), section);
        QVERIFY(a.body["today_orders_list"].is_array());
        // The loop below would pass on an empty list, so today must have at least one order.
        QVERIFY(!a.body["today_orders_list"].empty());
        for (const auto& o : a.body["today_orders_list"])
            QVERIFY(o.is_object() && o["items"].is_array());
        QVERIFY(a.body["header_badges"]["today_orders_count"].get<int>() >= 1);
        QVERIFY(!a.body["sales_chart"]["daily_sales_data"].empty());
    }

    // "Top Dishes Today" and "Top Tables Today" add up today's orders, those of the answer's own
    // order list, less the cancelled ones: never the earlier days of the month.
    void topDishesAndTablesCoverToday()
    {
        const Answer a = shared_->call("GET", "/api/v1/dashboard", nullptr, admin_);
        QVERIFY(isSuccess(a));
        // Sums are rebuilt here from the answer's own order list, so the test needs no fixed
        // figures and still holds when earlier tests have added orders.
        std::map<std::string, double> dishes, tables;
        for (const auto& o : a.body["today_orders_list"]) {
            if (o["status"] == "cancelled")
                continue;
            for (const auto& line : o["items"])
                dishes[line["item_name"].get<std::string>()] += line["amount"].get<double>();
            // Orders at no table have no table_code (looked up with value(): a missing key read
            // through a const reference is undefined).
            if (const Json table = o.value("table_code", Json()); table.is_string())
                tables[table.get<std::string>()] += o["total"].get<double>();
        }
        // With nothing sold the comparison would hold trivially, so both sums must have entries.
        QVERIFY(!dishes.empty() && !tables.empty());
        // A failing QCOMPARE or QVERIFY2 returns from the lambda only. The test is marked as
        // failed, but the next check() still runs.
        auto check = [](const Json& listed, const char* nameKey, const char* amountKey,
                        const std::map<std::string, double>& expected) {
            // The lists are cut at five entries, or at the number of names when fewer were sold.
            QCOMPARE(listed.size(), std::min<std::size_t>(5, expected.size()));
            std::vector<double> all;
            for (const auto& [name, amount] : expected)
                all.push_back(amount);
            // Sorting through reverse iterators puts the largest amount first.
            std::sort(all.rbegin(), all.rend());
            for (std::size_t i = 0; i < listed.size(); ++i) {
                const std::string name = listed[i][nameKey].get<std::string>();
                // at() below throws for an unknown name, so the name is looked up first, and it
                // shows in the failure text.
                QVERIFY2(expected.count(name), name.c_str());
                // Two comparisons for each place: the amount must be the sum for that name, and it
                // must also be the i-th largest of all. Two names with equal sums may therefore
                // stand in either order. Rounding to two decimals removes the drift of adding
                // doubles.
                QCOMPARE(listed[i][amountKey].get<double>(), std::round(expected.at(name) * 100) / 100);
                QCOMPARE(listed[i][amountKey].get<double>(), std::round(all[i] * 100) / 100);
            }
        };
        check(a.body["breakdowns"]["top_menu_items"], "item_name", "total_earnings", dishes);
        check(a.body["breakdowns"]["top_tables"], "table_code", "total_price", tables);
    }

    // The whole dine-in cycle, each step by the role that does it in a restaurant.
    // The figures are kept between requests while nothing they read changes: an order placed and
    // then paid meanwhile shows at once in each figure it moves.
    void dashboardFollowsEachSale()
    {
        // Asks the backend anew on each use, so each named copy below is the state at that moment.
        const auto dashboard = [&] { return shared_->call("GET", "/api/v1/dashboard", nullptr, admin_).body; };
        // Gives 0 when no cash entry is listed, which may be so before the first cash payment.
        const auto cashOf = [](const Json& answer) {
            for (const auto& m : answer["breakdowns"]["payment_methods"])
                if (m["payment_method"] == "cash")
                    return m["numeric_total_amount"].get<double>();
            return 0.0;
        };
        const Json before = dashboard();
        // The body is wrapped in an Answer only to reuse isSuccess(); the 200 is not looked at.
        QVERIFY(isSuccess(Answer{200, before}));
        // Asking again with nothing changed in between must give the same content.
        QVERIFY(dashboard() == before);
        const auto countOf = [](const Json& answer) { return answer["header_badges"]["today_orders_count"].get<int>(); };
        const auto earnedOf = [](const Json& answer) {
            return answer["statistics"]["today_earnings"]["amount"].get<double>();
        };

        auto [tableId, dish] = freeTableAndDish(*shared_, admin_);
        const Answer placed = shared_->call(
            "POST", "/api/v1/pos/orders",
            dineInOrder(tableId, dish["id"].get<std::int64_t>(), dish["price"].get<double>(), 3), admin_);
        QVERIFY2(isSuccess(placed), placed.body.dump().c_str());
        const Json orderId = placed.body["order"]["id"];
        const double total = placed.body["order"]["total"].get<double>();
        const Json open = dashboard();
        // An order counts from the moment it is placed. Takings, compared a little further down,
        // must not move until it is paid.
        QCOMPARE(countOf(open), countOf(before) + 1);
        QCOMPARE(open["statistics"]["today_orders"]["count"].get<int>(), countOf(before) + 1);
        // The newest order comes first in the list.
        JCOMPARE(open["today_orders_list"][0]["id"], orderId);
        QCOMPARE(earnedOf(open), earnedOf(before));

        QVERIFY(isSuccess(shared_->call("POST", "/api/v1/pos/orders/" + orderId.dump() + "/pay",
                                        Json{{"payment_method", "cash"}, {"amount", total}}, admin_)));
        const Json paid = dashboard();
        // The sum of two doubles can be off in the last digits, so it is rounded to two decimals
        // as money before the comparison.
        QCOMPARE(earnedOf(paid), std::round((earnedOf(before) + total) * 100) / 100);
        QCOMPARE(cashOf(paid), std::round((cashOf(before) + total) * 100) / 100);
        // Today's bar of the chart is today's takings.
        JCOMPARE(paid["sales_chart"]["daily_sales_data"].back()["total_sales"], paid["statistics"]["today_earnings"]["amount"]);
        JCOMPARE(paid["today_orders_list"][0]["id"], orderId);
        JCOMPARE(paid["today_orders_list"][0]["is_paid"], Json(true));
        // The month includes today, so it can never be below today's takings.
        QVERIFY(paid["sales_chart"]["monthly_earnings"].get<double>() >= earnedOf(paid));

        // A large order makes its dish the best of the day; cancelled, it counts there no more.
        const Json dishId = dish["id"];
        // Adds up the entries with this dish's id. The list holds at most five dishes, so a dish
        // that has dropped out of it gives 0.
        const auto dishEarnings = [&](const Json& answer) {
            double sum = 0;
            for (const auto& d : answer["breakdowns"]["top_menu_items"])
                if (d["id"] == dishId)
                    sum += d["total_earnings"].get<double>();
            return sum;
        };
        // The table is free again because the order before was paid. 400 portions are meant to
        // outweigh the other sales of the day: at a price of 60 that is 24000.
        const Answer large = shared_->call(
            "POST", "/api/v1/pos/orders",
            dineInOrder(tableId, dish["id"].get<std::int64_t>(), dish["price"].get<double>(), 400), admin_);
        QVERIFY2(isSuccess(large), large.body.dump().c_str());
        const Json best = dashboard();
        const double largeAmount = 400 * dish["price"].get<double>();
        JCOMPARE(best["breakdowns"]["top_menu_items"][0]["id"], dishId);
        QVERIFY(dishEarnings(best) >= largeAmount);
        QCOMPARE(countOf(best), countOf(paid) + 1);
        QVERIFY(isSuccess(shared_->call("POST", "/api/v1/orders/" + large.body["order"]["id"].dump() + "/cancel",
                                        Json{{"cancel_comment", "Guest left"}}, admin_)));
        const Json cancelled = dashboard();
        // An upper bound and not an equality: without the large order the dish may leave the list
        // of the best five, and its sum is then 0. The 0.005 allows for rounding below half a
        // cent.
        QVERIFY(dishEarnings(cancelled) <= dishEarnings(best) - largeAmount + 0.005);
        QCOMPARE(countOf(cancelled), countOf(paid) + 1);  // still one of today's orders
    }

    void dineInKotOrderThroughKitchenToPayment()
    {
        // One session per role, used side by side, so every step also proves that the role has the
        // permission for it.
        const std::string waiter = shared_->login("waiter@quenmora.test", kStaffPassword);
        const std::string chef = shared_->login("chef@quenmora.test", kStaffPassword);
        const std::string cashier = shared_->login("cashier@quenmora.test", kStaffPassword);
        auto [tableId, dish] = freeTableAndDish(*shared_, waiter);
        QVERIFY(tableId > 0);
        QVERIFY(dish.is_object());
        // The demo menu's first plain dish.
        JCOMPARE(dish["name"], Json("Samosa (2 pcs)"));
        const double price = dish["price"].get<double>();
        // Pins the price so that the fixed amounts below hold. If the demo menu changes, this line
        // fails before the sums do.
        QCOMPARE(price, 60.0);

        const Answer placed = shared_->call("POST", "/api/v1/pos/orders",
                                            dineInOrder(tableId, dish["id"].get<std::int64_t>(), price, 2), waiter);
        QVERIFY2(isSuccess(placed), placed.body.dump().c_str());
        const auto orderId = placed.body["order"]["id"].get<std::int64_t>();
        const auto kotId = placed.body["kot"]["id"].get<std::int64_t>();
        JCOMPARE(placed.body["order"]["order_type"], Json("dine_in"));
        JCOMPARE(placed.body["order"]["sub_total"].get<double>(), 120.0);
        // CGST and SGST at 2.5 % each: 3 + 3.
        JCOMPARE(placed.body["order"]["total"].get<double>(), 126.0);
        QVERIFY(placed.body["all_kot_numbers"].is_string());

        // Nothing sets the table's state directly: placing the order alone must turn it to running
        // and link the order to it.
        Json table = findById(shared_->call("GET", "/api/v1/pos/tables", nullptr, waiter).body["tables"], tableId);
        JCOMPARE(table["available_status"], Json("running"));
        JCOMPARE(table["active_order"]["id"], Json(orderId));

        Json kot = findById(shared_->call("GET", "/api/v1/kots?date_range=today&status=all", nullptr, chef).body["kots"],
                            kotId);
        QVERIFY(kot.is_object());
        JCOMPARE(kot["status"], Json("pending"));
        JCOMPARE(kot["order_id"], Json(orderId));
        QCOMPARE(kot["items"].size(), std::size_t(1));
        JCOMPARE(kot["items"][0]["quantity"], Json(2));

        const std::string statusPath = "/api/v1/kots/" + std::to_string(kotId) + "/status";
        // The status goes out under two names, status and kot_status, with the same value.
        const Answer put = shared_->call("PUT", statusPath, Json{{"status", "in_kitchen"}, {"kot_status", "in_kitchen"}},
                                         chef);
        QVERIFY(isSuccess(put));
        JCOMPARE(put.body["kot"]["status"], Json("in_kitchen"));
        // The same change in its other form: a POST whose _method field says PUT. Both forms have
        // to reach the same handler.
        const Answer post = shared_->call(
            "POST", statusPath, Json{{"status", "food_ready"}, {"kot_status", "food_ready"}, {"_method", "PUT"}}, chef);
        QVERIFY(isSuccess(post));
        JCOMPARE(post.body["kot"]["status"], Json("food_ready"));
        const Json ready = shared_->call("GET", "/api/v1/orders/" + std::to_string(orderId), nullptr, waiter).body["order"];
        // The order has a single ticket, so the order's status follows once that ticket is ready.
        JCOMPARE(ready["order_status"], Json("food_ready"));

        // 5000 is handed over for a bill of 126. What is recorded as paid is the order's total,
        // not the sum sent.
        const Answer paid = shared_->call("POST", "/api/v1/pos/orders/" + std::to_string(orderId) + "/pay",
                                          Json{{"payment_method", "cash"}, {"amount", 5000.0}}, cashier);
        QVERIFY2(isSuccess(paid), paid.body.dump().c_str());
        JCOMPARE(paid.body["is_paid"], Json(1));
        JCOMPARE(paid.body["order"]["is_paid"], Json(true));
        JCOMPARE(paid.body["order"]["amount_paid"], placed.body["order"]["total"]);

        // A second payment request records nothing more: it is refused, saying why.
        const Answer again = shared_->call("POST", "/api/v1/pos/orders/" + std::to_string(orderId) + "/pay",
                                           Json{{"payment_method", "cash"}, {"amount", 100.0}}, cashier);
        // 409 tells a paid order apart from the 422 that a cancelled order gets on the same path.
        QCOMPARE(again.status, 409);
        JCOMPARE(again.body["status"], Json(false));
        JCOMPARE(again.body["message"], Json("Order " + placed.body["order"]["formatted_order_number"].get<std::string>()
                                             + " is paid already."));
        // Reads the order again: the refused request must have left both the amount and the single
        // payment as they were.
        const Json after = shared_->call("GET", "/api/v1/orders/" + std::to_string(orderId), nullptr, cashier).body["order"];
        JCOMPARE(after["amount_paid"], placed.body["order"]["total"]);
        QCOMPARE(after["payments"].size(), std::size_t(1));

        table = findById(shared_->call("GET", "/api/v1/pos/tables", nullptr, waiter).body["tables"], tableId);
        JCOMPARE(table["available_status"], Json("available"));
        // The key has to be gone altogether, not just null, since freeTableAndDish() takes a table
        // only when the key is absent.
        QVERIFY(!table.contains("active_order"));

        const Json orders = shared_->call("GET", "/api/v1/orders?date_range=today&status=paid", nullptr, cashier).body;
        QVERIFY(findById(orders["orders"], orderId).is_object());
        QVERIFY(orders["status_counts"]["paid"].get<int>() >= 1);
    }

    void furtherItemsOfAnOngoingOrderGetANewTicket()
    {
        auto [tableId, dish] = freeTableAndDish(*shared_, admin_);
        const auto itemId = dish["id"].get<std::int64_t>();
        const double price = dish["price"].get<double>();
        const Answer placed = shared_->call("POST", "/api/v1/pos/orders", dineInOrder(tableId, itemId, price, 1), admin_);
        QVERIFY(isSuccess(placed));
        const auto orderId = placed.body["order"]["id"].get<std::int64_t>();

        // The order_id makes this an addition to a running order. items lists only what is new, 2
        // more dishes, while the totals cover the whole order with 3.
        const Json update = {{"order_id", orderId},
                             {"table_id", tableId},
                             {"actions", {"kot"}},
                             {"note", ""},
                             {"items",
                              {{{"id", itemId},
                                {"item_id", itemId},
                                {"menu_item_id", itemId},
                                {"name", "Dish"},
                                {"quantity", 2},
                                {"price", price},
                                {"total", 2 * price},
                                {"variant_id", nullptr},
                                {"note", ""}}}},
                             {"send_kot", true},
                             {"create_kot", true},
                             {"is_kot", 1},
                             {"sub_total", 3 * price},
                             {"total", 3 * price}};
        const Answer updated = shared_->call("POST", "/api/v1/pos/orders", update, admin_);
        QVERIFY2(isSuccess(updated), updated.body.dump().c_str());
        JCOMPARE(updated.body["order"]["id"], Json(orderId));
        QCOMPARE(price, 60.0);
        // 1 x 60 from the first request plus 2 x 60 from this one. Had the new items replaced the
        // old, it would be 120.
        JCOMPARE(updated.body["order"]["sub_total"].get<double>(), 180.0);
        // The first ticket stays as it was, and the kitchen gets a second one with only the new
        // dishes.
        QCOMPARE(updated.body["order"]["kots"].size(), std::size_t(2));
        // all_kot_numbers joins the tickets with " / ", so the separator shows that both are in
        // it, while kot_number is a plain number. The order stays open after this test and keeps
        // its table, so the tests that follow find another one.
        QVERIFY(updated.body["all_kot_numbers"].get<std::string>().find(" / ") != std::string::npos);
        QVERIFY(updated.body["kot"]["kot_number"].is_number_integer());
    }

    void removedLinesAndCancelledOrdersFreeTheirTable()
    {
        auto [tableId, dish] = freeTableAndDish(*shared_, admin_);
        const auto itemId = dish["id"].get<std::int64_t>();
        const double price = dish["price"].get<double>();
        Json body = dineInOrder(tableId, itemId, price, 1);
        // Copies the first line, so the order has the same dish twice, as separate lines of 1 and
        // 3 portions.
        body["items"].push_back(body["items"][0]);
        body["items"][1]["quantity"] = 3;
        const Answer placed = shared_->call("POST", "/api/v1/pos/orders", body, admin_);
        QVERIFY(isSuccess(placed));
        // dump() of an integer id gives its bare digits, which fit straight into the path.
        const std::string order = "/api/v1/orders/" + placed.body["order"]["id"].dump();
        const auto firstLine = placed.body["order"]["items"][0]["id"].get<std::int64_t>();
        const auto secondLine = placed.body["order"]["items"][1]["id"].get<std::int64_t>();

        // The register removes a line, the kitchen another: totals follow, the ticket goes last.
        const Answer removed = shared_->call("DELETE", order + "/items/" + std::to_string(firstLine), nullptr, admin_);
        QVERIFY(isSuccess(removed));
        QCOMPARE(price, 60.0);
        // Removing the line of 1 x 60 from a total of 240 leaves 3 x 60.
        JCOMPARE(removed.body["order"]["sub_total"].get<double>(), 180.0);
        QCOMPARE(removed.body["order"]["items"].size(), std::size_t(1));
        // The line is gone, so removing it once more is refused with 422 and does not pass as a
        // success.
        QCOMPARE(shared_->call("DELETE", order + "/items/" + std::to_string(firstLine), nullptr, admin_).status, 422);

        const auto reasons = shared_->call("GET", "/api/v1/orders/cancel-reasons", nullptr, admin_).body["cancel_reasons"];
        QVERIFY(reasons.size() >= 3 && reasons[0]["reason"].is_string());
        const Answer cancelled = shared_->call(
            "POST", order + "/cancel", Json{{"cancel_reason_id", reasons[1]["id"]}, {"cancel_comment", "Guest left"}},
            admin_);
        QVERIFY(isSuccess(cancelled));
        JCOMPARE(cancelled.body["order"]["status"], Json("cancelled"));
        JCOMPARE(cancelled.body["order"]["cancel_reason"]["id"], reasons[1]["id"]);
        // Cancelling the order takes its ticket along: the ticket is now found under the cancelled
        // ones.
        const Answer kots = shared_->call("GET", "/api/v1/kots?date_range=today&status=cancelled", nullptr, admin_);
        QVERIFY(findById(kots.body["kots"], placed.body["kot"]["id"].get<std::int64_t>()).is_object());
        const Answer tables = shared_->call("GET", "/api/v1/pos/tables", nullptr, admin_);
        JCOMPARE(findById(tables.body["tables"], tableId)["available_status"], Json("available"));
        // A cancelled order is final. Cancelling again, paying, and cancelling one of its lines
        // from the kitchen side are each refused with 422.
        QCOMPARE(shared_->call("POST", order + "/cancel", Json::object(), admin_).status, 422);
        QCOMPARE(shared_->call("POST", "/api/v1/pos/orders/" + placed.body["order"]["id"].dump() + "/pay",
                               Json{{"payment_method", "cash"}}, admin_)
                     .status,
                 422);
        QCOMPARE(shared_->call("POST", "/api/v1/kots/items/" + std::to_string(secondLine) + "/cancel",
                               Json{{"cancel_reason_text", "Item cancelled from Kitchen"}}, admin_)
                     .status,
                 422);
    }

    void floorAndReservationsAreKeptConsistent()
    {
        const Answer area = shared_->call("POST", "/api/v1/areas", Json{{"area_name", "  Garden  "}}, admin_);
        QVERIFY(isSuccess(area));
        const auto areaId = area.body["area"]["id"].get<std::int64_t>();
        // The blanks around the sent name are cut off before it is stored.
        JCOMPARE(area.body["area"]["area_name"], Json("Garden"));
        // Names are compared without regard to case, so "garden" collides with "Garden".
        QCOMPARE(shared_->call("POST", "/api/v1/areas", Json{{"area_name", "garden"}}, admin_).status, 422);

        // area_id is sent as text and must be accepted like a number. The same holds for table_id
        // in the booking below.
        const Json table = {{"table_code", "GD1"}, {"area_id", std::to_string(areaId)}, {"seating_capacity", 6},
                            {"status", "active"}};
        const Answer created = shared_->call("POST", "/api/v1/tables", table, admin_);
        QVERIFY2(isSuccess(created), created.body.dump().c_str());
        const auto tableId = created.body["table"]["id"].get<std::int64_t>();
        QCOMPARE(shared_->call("POST", "/api/v1/tables", table, admin_).status, 422); // code taken
        // The hash is kept so that the listing can show that regenerating the QR code has replaced
        // it.
        const std::string hash = created.body["table"]["hash"].get<std::string>();
        QVERIFY(isSuccess(shared_->call("POST", "/api/v1/qrcodes/regenerate/" + hash, nullptr, admin_)));
        const Answer listed = shared_->call("GET", "/api/v1/tables", nullptr, admin_);
        QVERIFY(findById(listed.body["tables"], tableId)["hash"] != Json(hash));
        // An area that still has a table cannot be deleted. This is why the clean-up at the end
        // removes the table before the area.
        QCOMPARE(shared_->call("DELETE", "/api/v1/areas/" + std::to_string(areaId), nullptr, admin_).status, 422);

        const Json booking = {{"table_id", std::to_string(tableId)}, {"customer_name", "Meera Joshi"},
                              {"customer_phone", "9811100000"}, {"party_size", 4},
                              {"slot_type", "Dinner"},         {"date", "2030-03-07"},
                              {"time", "19:30:00"},            {"reservation_status", "Confirmed"}};
        const Answer booked = shared_->call("POST", "/api/v1/reservations", booking, admin_);
        QVERIFY2(isSuccess(booked), booked.body.dump().c_str());
        const std::string path = "/api/v1/reservations/" + booked.body["reservation"]["id"].dump();
        JCOMPARE(booked.body["reservation"]["table"]["table_code"], Json("GD1"));
        // Only the start is compared, since a zone or fraction may follow the seconds.
        QVERIFY(booked.body["reservation"]["reservation_date_time"].get<std::string>().rfind("2030-03-07T19:30:00", 0)
                == 0);

        // Two partial updates in a row: the first sends just the status, the second just the
        // table. The final read shows that neither has undone the other.
        QVERIFY(isSuccess(shared_->call("PUT", path, Json{{"reservation_status", "checked_in"}}, admin_)));
        QVERIFY(isSuccess(shared_->call("PUT", path, Json{{"table_id", nullptr}}, admin_)));
        QCOMPARE(shared_->call("PUT", path, Json{{"reservation_status", "Maybe"}}, admin_).status, 422);
        Json kept;
        const Answer list = shared_->call("GET", "/api/v1/reservations", nullptr, admin_);
        kept = findById(list.body["reservations"], booked.body["reservation"]["id"].get<std::int64_t>());
        // Sent as "checked_in" and stored as "Checked_In": the spelling is brought to one form,
        // while an unknown word such as "Maybe" is refused.
        JCOMPARE(kept["reservation_status"], Json("Checked_In"));
        QVERIFY(kept["table_id"].is_null());
        QVERIFY(list.body["summary"]["checked_in"].get<int>() >= 1);

        Json bad = booking;
        // Well formed, but February has no 30th day, so the date has to be checked against the
        // calendar and not just by its pattern.
        bad["date"] = "2030-02-30";
        QCOMPARE(shared_->call("POST", "/api/v1/reservations", bad, admin_).status, 422);
        // Puts the floor back as it was for the tests that follow, and the order matters:
        // reservation, table, then area.
        QVERIFY(isSuccess(shared_->call("DELETE", path, nullptr, admin_)));
        QVERIFY(isSuccess(shared_->call("DELETE", "/api/v1/tables/" + std::to_string(tableId), nullptr, admin_)));
        QVERIFY(isSuccess(shared_->call("DELETE", "/api/v1/areas/" + std::to_string(areaId), nullptr, admin_)));
    }

    // Each row spoils one field of an otherwise valid order. The value is JSON text, so that one
    // column can carry any number, and errorKey is the dotted path under which the error must
    // appear.
    void badOrdersAreRefusedWithFieldErrors_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("errorKey");
        QTest::newRow("unknown dish") << QString("item_id") << QString("999999") << QString("items.0.id");
        QTest::newRow("zero quantity") << QString("quantity") << QString("0") << QString("items.0.quantity");
        QTest::newRow("negative price") << QString("price") << QString("-5") << QString("items.0.price");
        QTest::newRow("unknown table") << QString("table_id") << QString("999999") << QString("table_id");
    }

    void badOrdersAreRefusedWithFieldErrors()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, errorKey);
        auto [tableId, dish] = freeTableAndDish(*shared_, admin_);
        Json body = dineInOrder(tableId, dish["id"].get<std::int64_t>(), dish["price"].get<double>(), 1);
        // Turns the text into a real JSON number: "-5" is sent as -5, not as a string.
        const Json number = Json::parse(value.toStdString());
        if (field == "table_id")
            body["table_id"] = number;
        else {
            body["items"][0][field.toStdString()] = number;
            // A line names its dish twice, as id and as item_id. Both are changed, or the
            // untouched one could still point to a real dish. The error is reported under id.
            if (field == "item_id")
                body["items"][0]["id"] = number;
        }
        // The answer tells the number of the next order, so it serves as a witness: if a refused
        // order were stored or used up a number, the text would differ afterwards.
        const std::string before = shared_->call("GET", "/api/v1/pos/order-number", nullptr, admin_).body.dump();
        const Answer a = shared_->call("POST", "/api/v1/pos/orders", body, admin_);
        QCOMPARE(a.status, 422);
        QVERIFY(isRefusal(a));
        QVERIFY2(a.body["errors"].contains(errorKey.toStdString()), a.body.dump().c_str());
        // Nothing was stored.
        QCOMPARE(shared_->call("GET", "/api/v1/pos/order-number", nullptr, admin_).body.dump(), before);
    }

    void pathIdsAndSearchesCannotReachSql_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("httpStatus");
        QTest::newRow("text id") << QString("/api/v1/orders/abc") << 404;
        QTest::newRow("local reservation id") << QString("/api/v1/reservations/res_1712345678901") << 404;
        // Decoded, the id reads 1' OR 1=1. It begins with a digit, so the 404 shows that the whole
        // segment has to be a number and not just its start.
        QTest::newRow("quote in id") << QString("/api/v1/orders/1%27%20OR%201=1") << 404;
        QTest::newRow("unknown route") << QString("/api/v1/no-such-thing") << 404;
    }

    void pathIdsAndSearchesCannotReachSql()
    {
        QFETCH(QString, path);
        QFETCH(int, httpStatus);
        // The reservation row is sent as a PUT with a status, the way a reservation is changed;
        // the other rows are plain reads, and call() drops the body for them.
        const std::string method = path.contains("reservations") ? "PUT" : "GET";
        const Answer a = shared_->call(method, path.toStdString(), Json{{"reservation_status", "Confirmed"}}, admin_);
        QCOMPARE(a.status, httpStatus);
        QVERIFY(a.body.is_object());
        // Even a 404 for an unknown route answers with a JSON object whose status is false.
        JCOMPARE(a.body["status"], Json(false));
    }

    void customerSearchTakesTextLiterally()
    {
        // There must be several customers to begin with, or the empty results below would prove
        // nothing.
        const auto all = shared_->call("GET", "/api/v1/pos/customers", nullptr, admin_).body["customers"].size();
        QVERIFY(all >= 5);
        // Decoded, the search text is ' OR 1=1 --. No customer has that in a field, so nothing may
        // be found.
        QCOMPARE(shared_->call("GET", "/api/v1/pos/customers?search=%27%20OR%201%3D1%20--", nullptr, admin_)
                     .body["customers"]
                     .size(),
                 std::size_t(0));
        // %25 is an encoded percent sign, which stands for any text in an SQL LIKE pattern. Taken
        // literally it matches no customer; taken as a pattern it would return them all.
        QCOMPARE(shared_->call("GET", "/api/v1/pos/customers?search=%25", nullptr, admin_).body["customers"].size(),
                 std::size_t(0));
        // The blanks around the name are encoded as %20 and have to be cut off before the search.
        QCOMPARE(shared_->call("GET", "/api/v1/pos/customers?search=%20Ananya%20", nullptr, admin_)
                     .body["customers"]
                     .size(),
                 std::size_t(1));
    }

    void oversizedBodyIsRefused()
    {
        // 1100 x 1024 is 1126400 bytes, a little more than one MiB (1048576).
        const std::string big(1100 * 1024, 'x');
        const Answer a = shared_->call("POST", "/api/v1/pos/customers", Json{{"name", big}}, admin_);
        QCOMPARE(a.status, 413);
        // The size limit, too, must answer with the usual JSON refusal and not with a bare error
        // page.
        QVERIFY(isRefusal(a));
    }

    void branchSwitchBelongsToTheSession()
    {
        // Two sessions of the same account. Neither is admin_, whose branch has to stay as it is
        // for the other tests.
        const std::string mine = shared_->adminToken();
        const std::string other = shared_->adminToken();
        const auto branches = shared_->call("GET", "/api/v1/branches", nullptr, mine).body["branches"];
        QCOMPARE(branches.size(), std::size_t(2));
        const auto second = branches[1]["id"].get<std::int64_t>();
        const Answer switched = shared_->call("POST", "/api/v1/branches/switch", Json{{"branch_id", second}}, mine);
        QVERIFY(isSuccess(switched));

        // Collects the table codes that a session sees. They differ between the branches, so they
        // show which branch its requests work on.
        auto codes = [&](const std::string& token) {
            std::set<std::string> out;
            const Answer tablesAnswer = shared_->call("GET", "/api/v1/pos/tables", nullptr, token);
            for (const auto& t : tablesAnswer.body["tables"])
                out.insert(t["table_code"].get<std::string>());
            return out;
        };
        QVERIFY(codes(mine).count("G1"));
        QVERIFY(!codes(mine).count("T1"));
        // The other session still sees the first branch, so the choice is kept with the token and
        // not with the user.
        QVERIFY(codes(other).count("T1"));
        const auto current = shared_->call("GET", "/api/v1/branches", nullptr, mine).body["branches"];
        JCOMPARE(current[1]["is_current_active"], Json(true));
        // A branch that does not exist gives 404, unlike the 422 for an unknown table in an order.
        QCOMPARE(shared_->call("POST", "/api/v1/branches/switch", Json{{"branch_id", 999999}}, mine).status, 404);
    }

    void waiterCallsCompleteInEveryForm()
    {
        const std::string waiter = shared_->login("waiter@quenmora.test", kStaffPassword);
        auto board = [&] { return shared_->call("GET", "/api/v1/waiter-requests", nullptr, waiter).body; };
        Json b = board();
        QVERIFY(b["requests_list"].is_array() && !b["requests_list"].empty() && b["areas"].is_array());
        for (const auto& r : b["requests_list"])
            QVERIFY(r["has_active_order"].is_boolean());

        // Raises a call for the table and returns its id, from which each form of completion below
        // builds its request.
        auto raise = [&](const char* code) {
            const Answer a = shared_->call("POST", "/api/v1/waiter-requests",
                                           Json{{"table_number", code}, {"request_type", "Call Waiter"}}, waiter);
            return a.body["request"]["id"].get<std::int64_t>();
        };
        const auto first = raise("T5");
        QVERIFY(isSuccess(shared_->call("POST", "/api/v1/waiter-requests/" + std::to_string(first) + "/complete",
                                        Json::object(), waiter)));
        // The code is given in lower case this time and must still find the table. The first call
        // is resolved by now, so this has to be a new one with its own id.
        const auto second = raise("t5");
        QVERIFY(second != first);
        // Here the id travels in the body, as text and next to a null table_id. The null must not
        // get in the way of finding the call by its id.
        QVERIFY(isSuccess(shared_->call("POST", "/api/v1/waiter-requests/complete",
                                        Json{{"table_id", nullptr}, {"id", std::to_string(second)}}, waiter)));
        const auto third = raise("T5");
        QVERIFY(isSuccess(shared_->call("PATCH", "/api/v1/waiter-requests/" + std::to_string(third) + "/resolve",
                                        nullptr, waiter)));
        // Each call is still listed, resolved (a deleted call is not resolved).
        const Json after = board();
        // Looks at all three together at the end, so each way of completing a call has to lead to
        // the same result.
        for (const std::int64_t id : {first, second, third}) {
            const Json call = findById(after["requests_list"], id);
            QVERIFY2(call.is_object(), std::to_string(id).c_str());
            JCOMPARE(call["is_resolved"], Json(true));
        }
        // An id that is not a number gives 404, as for a call that does not exist.
        QCOMPARE(shared_->call("POST", "/api/v1/waiter-requests/req_123/complete", Json::object(), waiter).status, 404);
    }

    void passwordResetNeedsTheCookiePair()
    {
        const Answer cookie = shared_->call("GET", "/sanctum/csrf-cookie");
        std::string session, xsrf;
        for (const auto& [name, value] : cookie.headers) {
            if (name != "Set-Cookie")
                continue;
            // Keeps just name=value; attributes such as the path follow the first semicolon.
            // Without a semicolon, find() gives npos and the whole text is kept.
            const std::string pair = value.substr(0, value.find(';'));
            // The prefix "XSRF-TOKEN=" has 11 characters, so substr(11) is the bare value. Any
            // other cookie is taken as the session and kept with its name, ready to be sent back.
            if (pair.rfind("XSRF-TOKEN=", 0) == 0)
                xsrf = pair.substr(11);
            else
                session = pair;
        }
        QVERIFY(!session.empty());
        // The cookie carries the token percent-encoded; this test client decodes header values
        // by itself, the app decodes the cookie as the reset flow says.
        std::string decoded = xsrf;
        // Only an encoded "=" at the very end is handled: a value ending in "abc%3D" becomes
        // "abc=". A value that has been decoded already is left alone.
        if (decoded.size() > 3 && decoded.substr(decoded.size() - 3) == "%3D")
            decoded = decoded.substr(0, decoded.size() - 3) + "=";
        QVERIFY2(decoded.size() > 20 && decoded.back() == '=', xsrf.c_str());

        const Json body = {{"email", "someone@example.test"}};
        // Without the cookies and the header the request stops at 419, before the address matters.
        QCOMPARE(shared_->call("POST", "/forgot-password", body).status, 419);
        // The two places need different forms of one token: the cookie goes back as it was
        // received, the header carries it decoded.
        const httplib::Headers headers = {{"Cookie", "XSRF-TOKEN=" + xsrf + "; " + session}, {"X-XSRF-TOKEN", decoded}};
        const Answer sent = shared_->call("POST", "/forgot-password", body, {}, headers);
        QCOMPARE(sent.status, 200);
        QVERIFY(isSuccess(sent));
        // The same pair is used again and gets past the 419, so the 422 comes from the address
        // alone.
        const Answer invalid = shared_->call("POST", "/forgot-password", Json{{"email", "not an e-mail"}}, {}, headers);
        QCOMPARE(invalid.status, 422);
        QVERIFY(invalid.body["errors"]["email"].is_array());
    }

    void signUpNeedsTheConfiguredSecret()
    {
        const Json body = {{"restaurant_name", "Curry Corner"}, {"full_name", "Asha Verma"},
                           {"email", "asha@currycorner.test"},  {"password", "a-long-password"},
                           {"phone", "9876543210"},             {"phone_code", "91"}};
        // None configured: refused whatever is sent.
        QCOMPARE(shared_->call("POST", "/api/master-superadmin/create-admin", body, {}, {{"X-SECRET-TOKEN", ""}}).status,
                 403);

        // The secret is read from the environment, so a second backend is started with it.
        // Changing the environment of the running one is not possible.
        QProcessEnvironment env = Backend::cleanEnvironment();
        env.insert(QStringLiteral("QUENMORA_BACKEND_ADMIN_SECRET"), QStringLiteral("s3cret-for-tests"));
        Backend b({}, env);
        QVERIFY2(b.running(), b.output().constData());
        // A secret that is set but does not match gives the same 403 as when none is configured.
        QCOMPARE(b.call("POST", "/api/master-superadmin/create-admin", body, {}, {{"X-SECRET-TOKEN", "wrong"}}).status,
                 403);
        const Answer created =
            b.call("POST", "/api/master-superadmin/create-admin", body, {}, {{"X-SECRET-TOKEN", "s3cret-for-tests"}});
        QCOMPARE(created.status, 201);
        QVERIFY(isSuccess(created));
        const std::string token = b.login("asha@currycorner.test", "a-long-password");
        QVERIFY(!token.empty());
        const Answer tables = b.call("GET", "/api/v1/pos/tables", nullptr, token);
        QVERIFY(isSuccess(tables));
        QVERIFY(tables.body["tables"].empty()); // a new restaurant of its own, not the demo's
        // The same request again: the secret is right, but the address is taken now, so the error
        // is reported under email.
        const Answer twice =
            b.call("POST", "/api/master-superadmin/create-admin", body, {}, {{"X-SECRET-TOKEN", "s3cret-for-tests"}});
        QCOMPARE(twice.status, 422);
        QVERIFY(twice.body["errors"].contains("email"));
        // Stopped by hand to check the exit code, which the destructor would drop.
        QCOMPARE(b.stop(), 0);
    }

    void restartOnTheSameFileKeepsOrders()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The file lies in a temporary directory declared before both backends. Objects are
        // destroyed in reverse order, so the directory goes last, after the processes that use the
        // file.
        const QString file = dir.filePath(QStringLiteral("backend.sqlite"));
        std::int64_t orderId = 0;
        // Kept outside the block, like orderId, because the second process is asked with the token
        // that the first one issued.
        std::string token;
        {
            Backend first({QStringLiteral("--db"), file});
            QVERIFY2(first.running(), first.output().constData());
            token = first.adminToken();
            auto [tableId, dish] = freeTableAndDish(first, token);
            const Answer placed = first.call(
                "POST", "/api/v1/pos/orders",
                dineInOrder(tableId, dish["id"].get<std::int64_t>(), dish["price"].get<double>(), 3), token);
            QVERIFY(isSuccess(placed));
            orderId = placed.body["order"]["id"].get<std::int64_t>();
            // The first process has to be gone before the second opens the file; a clean exit also
            // shows that it finished its writes.
            QCOMPARE(first.stop(), 0);
        }
        Backend second({QStringLiteral("--db"), file});
        QVERIFY2(second.running(), second.output().constData());
        QVERIFY(!second.output().contains("seeded")); // the demo data is not seeded twice
        const Answer kept = second.call("GET", "/api/v1/orders/" + std::to_string(orderId), nullptr, token);
        QVERIFY(isSuccess(kept)); // the session survives the restart too
        JCOMPARE(kept.body["order"]["items"][0]["quantity"], Json(3));
        // A further sign of a single seeding: there are still just two waiters.
        QCOMPARE(second.call("GET", "/api/v1/pos/waiters", nullptr, second.adminToken()).body["waiters"].size(),
                 std::size_t(2));
        QCOMPARE(second.stop(), 0);
    }

    void recordingKeepsEveryRequestWithoutSecrets()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("requests.jsonl"));
        Backend b({QStringLiteral("--record"), file});
        QVERIFY2(b.running(), b.output().constData());
        // This login is the first request on record, which is why the lines below start with it.
        const std::string token = b.adminToken();
        b.call("GET", "/api/v1/orders?date_range=today&status=All", nullptr, token);
        b.call("POST", "/api/v1/waiter-requests/complete", Json::object(), token);
        // Stopped before the file is read, so that the record is complete.
        QCOMPARE(b.stop(), 0);

        std::ifstream in(file.toStdString());
        std::vector<Json> lines;
        // One JSON value per line. parse() throws on a broken line, which fails the test.
        for (std::string line; std::getline(in, line);)
            lines.push_back(Json::parse(line));
        // Login, orders and waiter request: one line for each request sent and none besides.
        QCOMPARE(lines.size(), std::size_t(3));
        JCOMPARE(lines[0]["method"], Json("POST"));
        JCOMPARE(lines[0]["path"], Json("/api/v1/auth/login"));
        // The password is masked, while the address next to it stays readable, so the record
        // remains useful for comparing requests.
        JCOMPARE(lines[0]["body"]["password"], Json("***"));
        JCOMPARE(lines[0]["body"]["email"], Json(qb::build::demoEmail));
        // The query is kept as a list of pairs, which preserves the order of the parameters and
        // the case of their values.
        JCOMPARE(lines[1]["query"], Json::parse("[[\"date_range\",\"today\"],[\"status\",\"All\"]]"));
        JCOMPARE(lines[2]["body"], Json::object());
        JCOMPARE(lines[2]["status"], Json(200));
        // Reads the file once more as plain text. The checks above look at known fields; this
        // search finds the token or the password wherever it might have ended up.
        std::ifstream raw(file.toStdString());
        const std::string text((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
        QVERIFY(text.find(token) == std::string::npos);
        QVERIFY(text.find(qb::build::demoPassword) == std::string::npos);
    }

    // The harness keeps the backend's input open: when it closes (the test process ended without
    // stopping it), the backend stops cleanly instead of lingering on its port.
    void stopsWhenItsInputCloses()
    {
        // A process of its own, because this test ends it and the shared one is still needed by
        // cleanupTestCase().
        Backend b;
        QVERIFY2(b.running(), b.output().constData());
        b.closeInput();
        // Exit code 0 tells an orderly stop from a crash, and the line checked next must have been
        // printed on the way out.
        QCOMPARE(b.waitForExit(10000), 0);
        QVERIFY2(b.output().contains("quenmora-backend stopped"), b.output().constData());
    }
};

// The include of the .moc file has to stay below the class: Q_OBJECT is used in a .cpp file here,
// so the generated meta-object code is compiled as part of it.
QUENMORA_TEST(TestBackend)

#include "tst_backend.moc"
