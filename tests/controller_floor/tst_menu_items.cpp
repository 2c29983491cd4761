// The dish catalogue: the four-request load and the lists it keeps, creating and updating a dish
// as JSON or with a photo, deletion and the availability switch with their refusals, and the
// photo-address rule of the answers.
#include "TestMain.h"
#include "RequestsEnded.h"
#include "WorkerGates.h"
#include "FloorFixture.h"
#include "FixedClock.h"
#include "RecordBuilders.h"

#include "restaurant/controllers/common/WriteGate.h"
#include "restaurant/core/ImageAddress.h"
#include "restaurant/core/OffThread.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/RestaurantCartItem.h"
#include "restaurant/models/RestaurantMenuItem.h"

#include <QtTest/QSignalSpy>

using quenmora::test::await;
using quenmora::test::FloorFixture;
using quenmora::test::keysOf;
using quenmora::test::posCategory;
using quenmora::test::posMenu;
using quenmora::wire::Json;

namespace {

// The "preparation_time" key is left out when minutes is 0, so the load has to find the minutes in
// another source. The price is always 120.
Json posItem(qint64 id, const char *name, qint64 categoryId, int minutes = 0)
{
    Json item = Json{{"id", id}, {"item_name", name}, {"price", 120}, {"item_category_id", categoryId}};
    if (minutes > 0)
        item["preparation_time"] = minutes;
    return item;
}

// An accepted answer holds its list under a key that differs by route, such as "items",
// "menu_items", "menus" or "categories", so the caller names it.
Json accepted(const char *key, Json list) { return Json{{"status", true}, {key, std::move(list)}}; }

// A taxed non-veg starter with a picture.
RestaurantMenuItem starter(const QString &id, const QString &name = QStringLiteral("Paneer Tikka"))
{
    // Several tests spell out these values in their expectations: the price 249.5 as "249.50", the
    // 12 minutes, the taxes 3 and 4 and the category "Starters". The menu id is empty on purpose,
    // which leaves the menu to be resolved from the lists. A change here has to be carried into
    // those tests.
    return quenmora::test::dish(id, name, 249.5,
                                {.menuId = QString(), .preparationMinutes = 12, .taxIds = QList<qint64>{3, 4}},
                                QStringLiteral("Starters"), QStringLiteral("Smoky"), FoodType::nonVeg,
                                QStringLiteral("https://cdn.test/p.jpg"));
}

// Keeps the catalogue's order, so comparing the result checks positions and duplicates as well as
// which dishes are there.
QStringList dishIds(const RestaurantController &c)
{
    QStringList ids;
    for (const RestaurantMenuItem &d : c.catalogue().menuItems())
        ids.append(d.id);
    return ids;
}

// Every answer goes out with HTTP 200; a caller makes one a refusal through its body. A test that
// needs a delay or a series of answers scripts that route again after this call.
void scriptCatalogue(FloorFixture &f, Json items, Json list, Json menus, Json categories)
{
    f.server->on("GET", "/api/v1/pos/items").reply(200, std::move(items));
    f.server->on("GET", "/api/v1/menu-items").reply(200, std::move(list));
    f.server->on("GET", "/api/v1/pos/menus").reply(200, std::move(menus));
    f.server->on("GET", "/api/v1/pos/categories").reply(200, std::move(categories));
}

}  // namespace

// Every test, and every row of a data-driven one, builds a new FloorFixture with its own server,
// banners and lists. Lists are seeded directly through replace(), so a test can tell what a call
// kept from what it brought in. A load held in a variable is handed to await with std::move once
// the steps that must happen during it are done.
class TestMenuItems : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void catalogueLoadMergesTheFourAnswers()
    {
        FloorFixture f;
        // Dish 2 gets no minutes from either answer below, so these 20 can only survive by being
        // carried over from the dish shown before the load.
        RestaurantMenuItem earlier = starter(QStringLiteral("2"));
        earlier.preparationMinutes = 20;
        f.c().catalogue().menuItems().replace({earlier});
        // The POS's menu chips, from its own load.
        const QList<RestaurantCategory> posChips{{QStringLiteral("all"), QStringLiteral("All Items")},
                                                 {QStringLiteral("6"), QStringLiteral("Lunch")}};
        f.c().catalogue().menuCategories().replace(posChips);
        // The dishes come from "items" and are completed by id from the other answers. Dish 1
        // takes minutes and taxes from "menu_items", dish 3 takes taxes only, and dish 2 has no
        // entry there. Category 99 of dish 3 is missing from the categories, so there is no name
        // to be found for it.
        scriptCatalogue(
            f,
            accepted("items", Json::array({posItem(1, "Soup", 10), posItem(2, "Tikka", 11), posItem(3, "Naan", 99)})),
            accepted("menu_items", Json::array({Json{{"id", 1}, {"preparation_time", 9}, {"taxes", Json::array({5})}},
                                                Json{{"id", 3}, {"taxes", Json::array({6, 7})}}})),
            accepted("menus", Json::array({Json{{"id", 5}, {"menu_name", " Dinner "}, {"sort_order", 2}},
                                           Json{{"id", 6}, {"menu_name", "Lunch"}, {"sort_order", 1}},
                                           Json{{"id", 7}, {"menu_name", "Bar"}, {"sort_order", 1}}})),
            accepted("categories", Json::array({Json{{"id", 10}, {"category_name", " Soups "}},
                                                Json{{"id", 11}, {"category_name", "Starters"}}})));
        // The spy is set up before the load begins so that it sees both changes: loading switched
        // on and switched off again.
        QSignalSpy busy(&f.c().catalogue(), &CatalogueDomain::isMenuLoadingChanged);
        await(f.c().catalogue().fetchMenuItemsApi(true));
        QCOMPARE(busy.count(), 2);
        QVERIFY(!f.c().catalogue().isMenuFetchInFlight());

        QCOMPARE(dishIds(f.c()), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
        // Minutes: from the menu-item list, else the earlier catalogue, else 15.
        QCOMPARE(f.c().catalogue().menuItems().at(0).preparationMinutes, 9);
        QCOMPARE(f.c().catalogue().menuItems().at(1).preparationMinutes, 20);
        QCOMPARE(f.c().catalogue().menuItems().at(2).preparationMinutes, 15);
        // Tax ids from the menu-item list; the category name from the categories answer, untrimmed.
        QCOMPARE(f.c().catalogue().menuItems().at(0).taxIds, std::optional<QList<qint64>>(QList<qint64> {5}));
        QCOMPARE(f.c().catalogue().menuItems().at(0).categoryName(), QStringLiteral(" Soups "));
        // With no category 99 in the answer, the id itself stands in as the name.
        QCOMPARE(f.c().catalogue().menuItems().at(2).categoryName(), QStringLiteral("99"));

        QStringList menus;
        for (const RestaurantCustomMenu &m : f.c().catalogue().customMenus())
            menus.append(m.id + QLatin1Char(':') + m.menuName + QLatin1Char(':') + m.timing);
        // Menus are put in order of "sort_order": Lunch and Bar with 1 come before Dinner with 2,
        // and the two equal ones keep the order of the answer. Names are trimmed here, and a menu
        // without a timing is shown as "All Day".
        QCOMPARE(menus, (QStringList{QStringLiteral("6:Lunch:All Day"), QStringLiteral("7:Bar:All Day"),
                                     QStringLiteral("5:Dinner:All Day")}));
        QCOMPARE(f.c().catalogue().posMenus().at(2).id, 5);

        QCOMPARE(f.c().catalogue().posCategories().size(), 2);
        // The POS's menu chips are its own: the catalogue's load leaves them as they were.
        QCOMPARE(f.c().catalogue().menuCategories().items(), posChips);
        QCOMPARE(f.c().catalogue().itemCategories().at(1).name, QStringLiteral("Starters"));
        // Only dish 2 is in category 11, so Starters counts one. The category list is trimmed,
        // which is why "Soups" appears below without the spaces that the dish's own category name
        // keeps.
        QCOMPARE(f.c().catalogue().itemCategories().at(1).itemCount, 1);
        QCOMPARE(f.c().catalogue().categories(), (QStringList {QStringLiteral("Soups"), QStringLiteral("Starters")}));
    }

    // The answers are in and their dishes wait on the worker thread to be converted when the
    // dishes shown change or the user signs out: the load meets the dishes as they are then.
    void aLoadConvertedOnTheWorkerMeetsTheDishesAsTheyAreThen_data()
    {
        QTest::addColumn<bool>("signOut");
        QTest::newRow("dishes edited meanwhile") << false;
        QTest::newRow("signed out meanwhile") << true;
    }
    void aLoadConvertedOnTheWorkerMeetsTheDishesAsTheyAreThen()
    {
        QFETCH(bool, signOut);
        FloorFixture f;
        RestaurantMenuItem earlier = starter(QStringLiteral("2"), QStringLiteral("Old Tikka"));
        // Three values tell the possible sources apart: 20 for the dish before the load, 25 for
        // the edit made during it, and 15 for the fallback when nothing is known.
        earlier.preparationMinutes = 20;
        f.c().catalogue().menuItems().replace({earlier});
        scriptCatalogue(f, accepted("items", Json::array({posItem(1, "Soup", 10), posItem(2, "Tikka", 11)})),
                        accepted("menu_items", Json::array({Json{{"id", 1}, {"preparation_time", 9}}})),
                        accepted("menus", Json::array()),
                        accepted("categories", Json::array({Json{{"id", 11}, {"category_name", "Starters"}}})));
        // The worker stops at each gate until the test opens it.
        quenmora::test::WorkerGates gates;
        auto load = f.c().catalogue().fetchMenuItemsApi(false);
        QVERIFY(quenmora::test::answersIn());  // every answer is in, waiting behind the first gate to be read
        gates.readAndHold();
        // Delivers the events already posted to this thread, several times over, because handling
        // one can lead to the next hand-over. The conversion itself stays held behind the second
        // gate, so the change below falls between the reading and the merge.
        for (int round = 0; round < 10; ++round)
            QCoreApplication::sendPostedEvents();  // read, and handed over to be converted behind the second gate
        if (signOut) {
            // The load belongs to the session that is ended here, so what it brings back must no
            // longer be applied.
            f.c().catalogue().sharedAnswers()->endSession();
        } else {
            RestaurantMenuItem edited = starter(QStringLiteral("2"), QStringLiteral("Tikka"));
            edited.preparationMinutes = 25;
            f.c().catalogue().menuItems().replace({edited});
        }
        // Opening the gate lets the conversion run to its end in both rows; without it the await
        // below would have nothing to wait for but a held worker.
        gates.openStep();
        await(std::move(load));

        if (signOut) {
            // The answers held a dish 1, a new name for dish 2 and a category. None of them may
            // show after the sign-out: the seeded dish stays under its old name and the category
            // list stays empty.
            QCOMPARE(dishIds(f.c()), QStringList{QStringLiteral("2")});
            QCOMPARE(f.c().catalogue().menuItems().at(0).name, QStringLiteral("Old Tikka"));
            QVERIFY(f.c().catalogue().itemCategories().isEmpty());
        } else {
            QCOMPARE(dishIds(f.c()), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
            QCOMPARE(f.c().catalogue().menuItems().at(0).preparationMinutes, 9);
            // The minutes of the dish as it was edited, not as it was when the answers came.
            QCOMPARE(f.c().catalogue().menuItems().at(1).preparationMinutes, 25);
            // The count is taken over the merged dishes, where only dish 2 has category 11.
            QCOMPARE(f.c().catalogue().itemCategories().at(0).itemCount, 1);
            QVERIFY(!f.c().catalogue().isMenuFetchInFlight());
        }
    }

    void secondLoadWhileOneRunsSendsNothing()
    {
        FloorFixture f;
        scriptCatalogue(f, accepted("items", Json::array({posItem(1, "Soup", 10)})), accepted("menu_items", Json::array()),
                        accepted("menus", Json::array()), accepted("categories", Json::array()));
        // Scripts the items route again with a delay of 150 ms, so that the first load is still
        // running when the second one is asked for.
        f.server->on("GET", "/api/v1/pos/items").reply(200, accepted("items", Json::array({posItem(1, "Soup", 10)}))).delay(150);
        auto first = f.c().catalogue().fetchMenuItemsApi(false);
        // Created after the first load has started, so it can only count what the second call
        // causes. That call asks for the loading state with true and still must not change it,
        // because it ends without loading.
        QSignalSpy busy(&f.c().catalogue(), &CatalogueDomain::isMenuLoadingChanged);
        await(f.c().catalogue().fetchMenuItemsApi(true));
        QCOMPARE(busy.count(), 0);
        await(std::move(first));
        // One request for each route shows that the second call neither sent its own requests nor
        // queued a load to follow the first.
        QCOMPARE(f.server->count("GET", QStringLiteral("/api/v1/pos/items")), 1);
        QCOMPARE(f.server->count("GET", QStringLiteral("/api/v1/pos/menus")), 1);
        QCOMPARE(dishIds(f.c()), QStringList{QStringLiteral("1")});
        // A later load runs again.
        await(f.c().catalogue().fetchMenuItemsApi(false));
        // The count going from 1 to 2 shows that the in-flight mark is released when a load ends;
        // if it stayed set, every later load would be skipped.
        QCOMPARE(f.server->count("GET", QStringLiteral("/api/v1/pos/items")), 2);
    }

    // A category deleted while a load runs: that load's answers were asked before the delete (they
    // still list the category) and are not taken; the load runs again and takes the list after it.
    void aLoadAskedBeforeAChangeRunsAgain()
    {
        FloorFixture f;
        const Json both = accepted("categories", Json::array({Json{{"id", 10}, {"category_name", "Soups"}},
                                                              Json{{"id", 11}, {"category_name", "Gone"}}}));
        scriptCatalogue(f, accepted("items", Json::array({posItem(1, "Soup", 10)})), accepted("menu_items", Json::array()),
                        accepted("menus", Json::array()), both);
        // The three answers are used in turn. The first serves the load that fills the list. The
        // second still holds "Gone" and is held back 300 ms, so that the delete overtakes it. The
        // third, without "Gone", is for the load that runs again.
        f.server->on("GET", "/api/v1/pos/categories")
            .reply(200, both)
            .reply(200, both)
            .delay(300)
            .reply(200, accepted("categories", Json::array({Json{{"id", 10}, {"category_name", "Soups"}}})));
        f.server->on("DELETE", "/api/v1/item-categories/11").reply(200, Json{{"status", true}});
        await(f.c().catalogue().fetchMenuItemsApi(false));
        QCOMPARE(f.c().catalogue().categories(), (QStringList{QStringLiteral("Soups"), QStringLiteral("Gone")}));

        // The load is started but not awaited, so its categories request is out before the delete
        // is sent.
        auto load = f.c().catalogue().fetchMenuItemsApi(false);
        await(f.c().catalogue().deleteItemCategory(QStringLiteral("11")));
        // The delete takes the category out locally at once, while the outdated answer is still on
        // its way.
        QCOMPARE(f.c().catalogue().categories(), QStringList{QStringLiteral("Soups")});
        await(std::move(load));
        // Waits until no request is open, so that the count below is final and an answer arriving
        // late could not bring "Gone" back unnoticed.
        QVERIFY(quenmora::test::requestsEnded());
        QCOMPARE(f.c().catalogue().categories(), QStringList{QStringLiteral("Soups")});
        // One request for the first load, one for the load whose answers were dropped and one for
        // its rerun. A fourth would mean that the delete had added a load of its own on top of the
        // rerun.
        QCOMPARE(f.server->count("GET", QStringLiteral("/api/v1/pos/categories")), 3);
        QVERIFY(!f.c().catalogue().isMenuFetchInFlight());
    }

    void dishSource_data()
    {
        QTest::addColumn<QByteArray>("items");
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QStringList>("ids");
        const QStringList kept{QStringLiteral("old")};
        // The POS items come first, and the menu-item list steps in when they are accepted but
        // empty. Only when both are accepted and empty is the catalogue emptied. If the list is
        // refused, an empty POS answer alone does not prove that there are no dishes, so the old
        // one stays.
        QTest::newRow("empty POS items: the menu-item list")
            << QByteArray("{\"status\":true,\"items\":[]}") << QByteArray("{\"status\":true,\"menu_items\":[{\"id\":4}]}")
            << QStringList{QStringLiteral("4")};
        QTest::newRow("both accepted and empty: emptied")
            << QByteArray("{\"status\":true,\"items\":[]}") << QByteArray("{\"status\":true,\"menu_items\":[]}") << QStringList{};
        QTest::newRow("empty POS items, menu-item list refused: kept")
            << QByteArray("{\"status\":true,\"items\":[]}") << QByteArray("{\"status\":false}") << kept;
        QTest::newRow("both refused: kept")
            << QByteArray("{\"status\":false,\"message\":\"Unauthenticated\"}") << QByteArray("{\"status\":false}") << kept;
        // The number 5 where the variations belong makes the entry unreadable. The answer then
        // yields no dish, and as the menu-item list is refused too, the old catalogue is kept.
        QTest::newRow("unreadable entries: kept")
            << QByteArray("{\"status\":true,\"items\":[{\"id\":1,\"variations\":5}]}") << QByteArray("{\"status\":false}") << kept;
    }
    void dishSource()
    {
        QFETCH(QByteArray, items);
        QFETCH(QByteArray, list);
        QFETCH(QStringList, ids);
        FloorFixture f;
        f.c().catalogue().menuItems().replace({starter(QStringLiteral("old"))});
        // An old menu is seeded to show that the answers are judged one by one: the menus must be
        // replaced even in the rows where the dishes are kept.
        f.c().catalogue().posMenus().replace({posMenu(1, QStringLiteral("Old menu"))});
        f.server->on("GET", "/api/v1/pos/items").replyText(200, items, "application/json");
        f.server->on("GET", "/api/v1/menu-items").replyText(200, list, "application/json");
        f.server->on("GET", "/api/v1/pos/menus").reply(200, accepted("menus", Json::array({Json{{"id", 2}, {"menu_name", "New"}}})));
        await(f.c().catalogue().fetchMenuItemsApi(false));
        QCOMPARE(dishIds(f.c()), ids);
        // The menus were answered and replaced either way.
        QCOMPARE(f.c().catalogue().posMenus().at(0).id, 2);
    }

    void refusedMenusAndEmptyCategoriesKeepTheirLists()
    {
        FloorFixture f;
        f.c().catalogue().posMenus().replace({posMenu(1, QStringLiteral("Old menu"))});
        RestaurantCustomMenu custom;
        custom.id = QStringLiteral("1");
        f.c().catalogue().customMenus().replace({custom});
        f.c().catalogue().posCategories().replace({posCategory(3, QStringLiteral("Old"))});
        RestaurantItemCategoryRecord record;
        record.name = QStringLiteral("Old");
        f.c().catalogue().itemCategories().replace({record});
        // The menus are refused, while the categories are accepted with an empty list. Both leave
        // their lists alone. For categories an accepted empty answer does not clear anything,
        // unlike the dishes, which are emptied when both of their sources say so.
        scriptCatalogue(f, accepted("items", Json::array({posItem(1, "Soup", 3)})), Json{{"status", false}},
                        Json{{"status", false}}, accepted("categories", Json::array()));
        await(f.c().catalogue().fetchMenuItemsApi(false));
        // The new dish is taken although the other answers brought nothing, so one refused answer
        // does not hold back the rest of the load.
        QCOMPARE(dishIds(f.c()), QStringList{QStringLiteral("1")});
        QCOMPARE(f.c().catalogue().posMenus().size(), 1);
        QCOMPARE(f.c().catalogue().customMenus().size(), 1);
        QCOMPARE(f.c().catalogue().posCategories().at(0).categoryName, QStringLiteral("Old"));
        QCOMPARE(f.c().catalogue().categories(), QStringList {QStringLiteral("Old")});
    }

    void unreachableBackendKeepsTheCatalogue()
    {
        FloorFixture f;
        f.c().catalogue().menuItems().replace({starter(QStringLiteral("old"))});
        f.c().catalogue().posMenus().replace({posMenu(1, QStringLiteral("Old menu"))});
        // Nothing answers after this, so all four requests fail at the connection and none of the
        // seeded lists may be touched.
        f.server->stop();
        await(f.c().catalogue().fetchMenuItemsApi(true));
        QCOMPARE(dishIds(f.c()), QStringList{QStringLiteral("old")});
        QCOMPARE(f.c().catalogue().posMenus().size(), 1);
        // Both marks have to come down after a failure too. A loading mark left on would keep the
        // list busy, and an in-flight mark left on would stop later loads.
        QVERIFY(!f.c().catalogue().isMenuLoading());
        QVERIFY(!f.c().catalogue().isMenuFetchInFlight());
        // A failed load raises no banner, even when it was asked for with the loading state shown.
        QVERIFY(f.banners->requests.isEmpty());
    }

    void createSendsJsonWithResolvedIds()
    {
        FloorFixture f;
        // The dish says "Starters" and the list holds " starters ", so the match with id 7 depends
        // on ignoring case and outer spaces. Soups comes first in the list so that a fallback to
        // the first entry would give 4 and be noticed.
        f.c().catalogue().posCategories().replace(
            {posCategory(4, QStringLiteral("Soups")), posCategory(7, QStringLiteral(" starters "))});
        f.c().catalogue().posMenus().replace(
            {posMenu(2, QStringLiteral("Dinner")), posMenu(5, QStringLiteral("Lunch"))});
        f.server->on("POST", "/api/v1/menu-items").reply(201, Json{{"status", true}});
        RestaurantMenuItem d = starter(QStringLiteral("item_1"));
        d.variations = {RestaurantMenuItemVariation{QStringLiteral("v1"), QStringLiteral("Half"), 150.0}};
        // A file name alone, without bytes or a path, is no photo to send: the dish still goes out
        // as JSON.
        QVERIFY(await(f.c().catalogue().createMenuItemApi(d, QStringLiteral("photo.jpg"))));
        const Json sent = f.server->requestsTo("POST", "/api/v1/menu-items").value(0).json();
        // The full key list is compared, so a key added, dropped or moved fails the test. Several
        // values go out under two names, such as "name" and "item_name", or "preparation_time" and
        // "preparation_minutes".
        QCOMPARE(keysOf(sent), (QStringList{"name", "item_name", "price", "description", "type", "item_category_id",
                                            "category_id", "menu_id", "is_available", "show_on_customer_site",
                                            "preparation_time", "preparation_minutes", "has_variations", "variations",
                                            "taxes"}));
        // Prices are sent as text with two decimals: 249.5 becomes "249.50", and the variation's
        // 150.0 becomes "150.00". Switches such as "is_available" and "has_variations" are sent as
        // the numbers 0 and 1.
        QCOMPARE(sent["price"].get<std::string>(), std::string("249.50"));
        QCOMPARE(sent["type"].get<std::string>(), std::string("non-veg"));
        QCOMPARE(sent["item_category_id"].get<int>(), 7);
        // The dish has an empty menu id, so the first menu of the list, Dinner with id 2, is used.
        QCOMPARE(sent["menu_id"].get<int>(), 2);
        QCOMPARE(sent["is_available"].get<int>(), 1);
        QCOMPARE(sent["preparation_minutes"].get<int>(), 12);
        QCOMPARE(sent["has_variations"].get<int>(), 1);
        QCOMPARE(sent["variations"].dump(), std::string("[{\"variation\":\"Half\",\"price\":\"150.00\"}]"));
        QCOMPARE(sent["taxes"].dump(), std::string("[3,4]"));
    }

    void categoryAndMenuResolution_data()
    {
        QTest::addColumn<QString>("categoryId");
        QTest::addColumn<QString>("menuId");
        QTest::addColumn<bool>("withLists");
        QTest::addColumn<QByteArray>("expected");
        // Text that reads as a number is sent as that number without being looked up, even when no
        // entry has it: "0" stays 0, and "0x10" is read as hexadecimal, which gives 16.
        QTest::newRow("numbers as they are") << QStringLiteral("0") << QStringLiteral("0x10") << true
                                             << QByteArray("{\"item_category_id\":0,\"category_id\":0,\"menu_id\":16}");
        // Names are compared without regard to case or outer spaces, so "SOUPS" finds 4 and "
        // lunch " finds 5.
        QTest::newRow("names") << QStringLiteral("SOUPS") << QStringLiteral(" lunch ") << true
                               << QByteArray("{\"item_category_id\":4,\"category_id\":4,\"menu_id\":5}");
        QTest::newRow("menu id as text matches exactly") << QStringLiteral("x") << QStringLiteral("5") << true
                                                         << QByteArray("{\"item_category_id\":4,\"category_id\":4,\"menu_id\":5}");
        // "Desserts" and "Brunch" are in neither list, so the dish goes to the first category, 4,
        // and the first menu, 2. An order change in those lists therefore changes where such a
        // dish ends up.
        QTest::newRow("no match: the first entries") << QStringLiteral("Desserts") << QStringLiteral("Brunch") << true
                                                     << QByteArray("{\"item_category_id\":4,\"category_id\":4,\"menu_id\":2}");
        QTest::newRow("empty menu id: the first menu") << QStringLiteral("Soups") << QString() << true
                                                       << QByteArray("{\"item_category_id\":4,\"category_id\":4,\"menu_id\":2}");
        // With empty lists there is no first entry to fall back on. The keys are then left out
        // altogether instead of being sent as null or 0.
        QTest::newRow("no lists: no keys") << QStringLiteral("Soups") << QString() << false << QByteArray("{}");
    }
    void categoryAndMenuResolution()
    {
        QFETCH(QString, categoryId);
        QFETCH(QString, menuId);
        QFETCH(bool, withLists);
        QFETCH(QByteArray, expected);
        FloorFixture f;
        if (withLists) {
            f.c().catalogue().posCategories().replace(
                {posCategory(4, QStringLiteral("Soups")), posCategory(7, QStringLiteral("Starters"))});
            f.c().catalogue().posMenus().replace(
                {posMenu(2, QStringLiteral("Dinner")), posMenu(5, QStringLiteral("Lunch"))});
        }
        f.server->on("POST", "/api/v1/menu-items").reply(201, Json{{"status", true}});
        RestaurantMenuItem d(QStringLiteral("item_1"), QStringLiteral("Soup"), categoryId, QString(), FoodType::veg, QString(), 80,
                             {.menuId = menuId});
        QVERIFY(await(f.c().catalogue().createMenuItemApi(d)));
        const Json sent = f.server->requestsTo("POST", "/api/v1/menu-items").value(0).json();
        // Picks just the three id keys out of the request and skips the absent ones, so an empty
        // object here means that none was sent. The expected text is parsed and dumped again so
        // that both sides have the same form.
        Json ids = Json::object();
        for (const char *key : {"item_category_id", "category_id", "menu_id"}) {
            if (sent.contains(key))
                ids[key] = sent[key];
        }
        QCOMPARE(ids.dump(), Json::parse(expected.constData()).dump());
    }

    void createWithPhotoSendsAMultipartForm()
    {
        FloorFixture f;
        f.c().catalogue().posCategories().replace({posCategory(4, QStringLiteral("Soups"))});
        f.server->on("POST", "/api/v1/menu-items").reply(201, Json{{"status", true}});
        RestaurantMenuItem d = starter(QStringLiteral("item_1"));
        d.foodType = FoodType::egg;
        d.isAvailable = false;
        d.variations = {RestaurantMenuItemVariation{QStringLiteral("v1"), QStringLiteral("Half"), 150.0},
                        RestaurantMenuItemVariation{QStringLiteral("v2"), QStringLiteral("Full"), 260.0}};
        // Passing the bytes of a photo is what turns the request from JSON into a multipart form.
        QVERIFY(await(f.c().catalogue().createMenuItemApi(d, QStringLiteral("p.png"), QByteArray("PNGDATA"))));
        const QList<quenmora::test::MultipartPart> parts = f.server->requestsTo("POST", "/api/v1/menu-items").value(0).parts();
        QStringList names;
        for (const auto &part : parts)
            names.append(QString::fromLatin1(part.name));
        // The form has no "menu_id" because no menu was seeded to choose from. Variations are
        // spread over indexed fields, two for each. Taxes go out twice, as taxes[0] and taxes[1]
        // and once more as the JSON text [3,4]. The image is the last part.
        QCOMPARE(names, (QStringList{"item_name", "name", "price", "description", "type", "item_category_id", "category_id",
                                     "is_available", "show_on_customer_site", "preparation_time", "preparation_minutes",
                                     "has_variations", "variations[0][variation]", "variations[0][price]",
                                     "variations[1][variation]", "variations[1][price]", "taxes[0]", "taxes[1]", "taxes",
                                     "image"}));
        // Reads a text part of the first create request by name. The result is dereferenced
        // without a check, so it should be called only for parts that the name list above has
        // shown to be there.
        auto value = [&](const char *name) { return QString::fromUtf8(f.server->requestsTo("POST", "/api/v1/menu-items").value(0).part(name)->data); };
        QCOMPARE(value("type"), QStringLiteral("egg"));
        QCOMPARE(value("is_available"), QStringLiteral("0"));
        QCOMPARE(value("variations[1][price]"), QStringLiteral("260.00"));
        QCOMPARE(value("taxes"), QStringLiteral("[3,4]"));
        const auto image = f.server->requestsTo("POST", "/api/v1/menu-items").value(0).part("image");
        QCOMPARE(image->data, QByteArray("PNGDATA"));
        // The part carries the file name handed to the call, next to bytes that are passed on
        // unchanged.
        QCOMPARE(image->fileName, std::optional<QByteArray>("p.png"));
    }

    void createStoresTheServersDishAtTheHead()
    {
        FloorFixture f;
        // The catalogue already holds a dish 57, the id that the server is about to give. Storing
        // the new dish must replace that stale entry instead of leaving two with one id.
        f.c().catalogue().menuItems().replace(
            {starter(QStringLiteral("9")), starter(QStringLiteral("57"), QStringLiteral("Stale"))});
        f.c().catalogue().posMenus().replace({posMenu(2, QStringLiteral("Dinner"))});
        RestaurantCustomMenu custom;
        custom.id = QStringLiteral("2");
        custom.menuName = QStringLiteral("Dinner");
        // Starts switched off so that the check further down can see it switched on by the new
        // dish landing in this menu.
        custom.isActive = false;
        f.c().catalogue().customMenus().replace({custom});
        // No "status": a success.
        f.server->on("POST", "/api/v1/menu-items")
            .reply(201, Json{{"message", "ok"}, {"menu_item", {{"id", 57}, {"image_url", "dish.jpg"}}}});
        QSignalSpy busy(&f.c().catalogue(), &CatalogueDomain::isMenuLoadingChanged);
        QVERIFY(await(f.c().catalogue().createMenuItemApi(starter(QStringLiteral("item_1")))));
        QCOMPARE(busy.count(), 2);
        // The local id "item_1" gives way to the server's 57. The stale 57 is dropped and the new
        // dish goes in front, so 9, 57 becomes 57, 9.
        QCOMPARE(dishIds(f.c()), (QStringList{QStringLiteral("57"), QStringLiteral("9")}));
        const RestaurantMenuItem &stored = f.c().catalogue().menuItems().at(0);
        // The server's record holds only an id and a picture, so the name and the category come
        // from the dish that was sent. The menu id, empty in that dish, is stored as "2", the menu
        // it was resolved to.
        QCOMPARE(stored.name, QStringLiteral("Paneer Tikka"));
        QCOMPARE(stored.menuId, QStringLiteral("2"));
        QCOMPARE(stored.categoryName(), QStringLiteral("Starters"));
        // A bare file name such as "dish.jpg" is placed under the item upload folder of the
        // configured origin.
        QCOMPARE(stored.imageUrl, quenmora::images::configuredOrigin() + QStringLiteral("/user-uploads/item/dish.jpg"));
        QVERIFY(f.c().catalogue().customMenus().at(0).isActive);
        QCOMPARE(f.banners->lines(), QStringList{QStringLiteral("success: Dish \"Paneer Tikka\" created successfully!")});
    }

    // A dish saved from the panels carries a category id only: the stored copy names its category
    // by the server's record, else by the category it went to.
    void storedDishNamesItsCategory_data()
    {
        QTest::addColumn<bool>("update");
        QTest::addColumn<bool>("serverNamesIt");
        QTest::addColumn<QString>("shown");
        QTest::newRow("create, named by the server") << false << true << "Chef's Specials";
        QTest::newRow("create, by the category chosen") << false << false << "Soups";
        QTest::newRow("update, named by the server") << true << true << "Chef's Specials";
        QTest::newRow("update, by the category chosen") << true << false << "Soups";
    }
    void storedDishNamesItsCategory()
    {
        QFETCH(bool, update);
        QFETCH(bool, serverNamesIt);
        QFETCH(QString, shown);
        FloorFixture f;
        f.c().catalogue().posCategories().replace(
            {posCategory(1, QStringLiteral("Soups")), posCategory(2, QStringLiteral("Mains"))});
        // Dish 57 is present beforehand so that the update has something to replace. In the create
        // rows the server's record has the same id, so in both cases the stored dish ends up at
        // position 0.
        f.c().catalogue().menuItems().replace({starter(QStringLiteral("57"))});
        // The category name is added to the record only in the rows where the server names it;
        // otherwise the client has to look it up from the id.
        Json record{{"id", 57}};
        if (serverNamesIt)
            record["category_name"] = "Chef's Specials";
        f.server->on("POST", update ? "/api/v1/menu-items/57" : "/api/v1/menu-items")
            .reply(200, Json{{"status", true}, {"menu_item", record}});
        const RestaurantMenuItem dish = quenmora::test::dish(update ? QStringLiteral("57") : QStringLiteral("item_1"),
                                                             QStringLiteral("Tomato Shorba"), 120, {},
                                                             QStringLiteral("1"));
        // Before saving, the dish can only show its id as the category name. This makes sure that
        // "Soups" or "Chef's Specials" in the result was filled in by the save and was not there
        // from the start.
        QCOMPARE(dish.categoryName(), QStringLiteral("1"));
        QVERIFY(update ? await(f.c().catalogue().updateMenuItemApi(dish))
                       : await(f.c().catalogue().createMenuItemApi(dish)));
        QCOMPARE(f.c().catalogue().menuItems().at(0).id, QStringLiteral("57"));
        // The category name from the server changes only what is shown; the id stays the one that
        // was chosen.
        QCOMPARE(f.c().catalogue().menuItems().at(0).categoryId, QStringLiteral("1"));
        QCOMPARE(f.c().catalogue().menuItems().at(0).categoryName(), shown);
    }

    void refusedCreateAddsNothing()
    {
        FloorFixture f;
        f.c().catalogue().menuItems().replace({starter(QStringLiteral("9"))});
        // Two refusals are answered in turn. The first gives field errors in both shapes, a list
        // for "name" and plain text for "price". They are joined with a line break and win over
        // the general "message". The second has no text at all, so the fixed sentence is used.
        f.server->on("POST", "/api/v1/menu-items")
            .reply(422, Json{{"status", false},
                             {"message", "The given data was invalid."},
                             {"errors", {{"name", Json::array({"required"})}, {"price", "invalid"}}}})
            .reply(422, Json{{"status", false}});
        QVERIFY(!await(f.c().catalogue().createMenuItemApi(starter(QStringLiteral("item_1")))));
        QVERIFY(!await(f.c().catalogue().createMenuItemApi(starter(QStringLiteral("item_1")))));
        QCOMPARE(dishIds(f.c()), QStringList{QStringLiteral("9")});
        QCOMPARE(f.banners->lines(), (QStringList{QStringLiteral("error: required\ninvalid"),
                                                  QStringLiteral("error: Failed to save menu item on server")}));
        QVERIFY(f.log->contains(QStringLiteral("❌ [CREATE MENU ITEM API ERROR] required")));
        // The loading mark must come down on the refusal path as well, after both failed creates.
        QVERIFY(!f.c().catalogue().isMenuLoading());
    }

    // An error answer is a refusal whatever its keys: nothing is stored, the rename is not
    // applied, and the server's text is shown.
    void errorAnswersWithoutStatusAreRefusals_data()
    {
        QTest::addColumn<bool>("update");
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("banner");
        const QByteArray serverError("{\"message\":\"Server Error\"}");
        const QByteArray invalid("{\"message\":\"The given data was invalid.\",\"errors\":{\"price\":[\"The price must be a number.\"]}}");
        const QByteArray signedOut("{\"message\":\"Unauthenticated.\"}");
        // Creates and updates must treat error answers alike, so the loop makes the same three
        // rows for each, six in all. The operation is put into the row name to tell them apart in
        // the output.
        for (const bool update : {false, true}) {
            const char *op = update ? "update" : "create";
            // The server may have stored it before it failed: told as unknown, never as a
            // refusal (the dishes cannot be read back here).
            QTest::addRow("%s 500", op) << update << 500 << serverError
                                        << QStringLiteral("warning: No confirmation from the server (Server Error), and "
                                                          "what it holds could not be read: Dish \"New\" may have been "
                                                          "saved. Nothing is sent again until it is read back.");
            // A refusal that lists field errors shows those and not the general message above
            // them. A 422 or 401 is a plain refusal, in contrast to the 500, where the outcome
            // stays open.
            QTest::addRow("%s 422", op) << update << 422 << invalid << QStringLiteral("error: The price must be a number.");
            QTest::addRow("%s 401", op) << update << 401 << signedOut << QStringLiteral("error: Unauthenticated.");
        }
    }
    void errorAnswersWithoutStatusAreRefusals()
    {
        QFETCH(bool, update);
        QFETCH(int, httpStatus);
        QFETCH(QByteArray, reply);
        QFETCH(QString, banner);
        FloorFixture f;
        f.c().catalogue().menuItems().replace({starter(QStringLiteral("5"), QStringLiteral("Old"))});
        // Both routes get the same answer, since a create posts to the plain path and an update to
        // the path with the dish's id.
        f.server->on("POST", "/api/v1/menu-items").replyText(httpStatus, reply, "application/json");
        f.server->on("POST", "/api/v1/menu-items/5").replyText(httpStatus, reply, "application/json");
        const bool stored = update ? await(f.c().catalogue().updateMenuItemApi(starter(QStringLiteral("5"), QStringLiteral("New"))))
                                   : await(f.c().catalogue().createMenuItemApi(starter(QStringLiteral("item_1"), QStringLiteral("New"))));
        QVERIFY(!stored);
        QCOMPARE(f.banners->lines(), QStringList{banner});
        QCOMPARE(dishIds(f.c()), QStringList{QStringLiteral("5")});
        // The old name shows that the update was not applied ahead of the answer, nor left in
        // place after the error.
        QCOMPARE(f.c().catalogue().menuItems().at(0).name, QStringLiteral("Old"));
        QVERIFY(!f.c().catalogue().isMenuLoading());
    }

    void createWithAnUnreadablePhotoReportsTheError()
    {
        FloorFixture f;
        // There are no bytes, only a path to a file that does not exist, so reading the photo
        // fails before the dish can be sent. The call must then return false and report it, not
        // create the dish without its picture.
        QVERIFY(!await(f.c().catalogue().createMenuItemApi(starter(QStringLiteral("item_1")), QStringLiteral("x.jpg"), std::nullopt,
                                               QStringLiteral("/nonexistent/x.jpg"))));
        QCOMPARE(f.banners->requests.size(), 1);
        // The end of the banner depends on how the file error is worded, so just the fixed
        // beginning is compared.
        QVERIFY(f.banners->last().startsWith(QStringLiteral("error: Error creating menu item: ")));
        QVERIFY(f.c().catalogue().menuItems().isEmpty());
        // Only the dishes were read (what a lost answer is read back against): nothing was sent.
        QCOMPARE(f.trail(), QStringList{QStringLiteral("GET /api/v1/menu-items")});
        QVERIFY(!f.c().catalogue().isMenuLoading());
    }

    void updateReplacesTheDishAndItsCartLines()
    {
        FloorFixture f;
        f.c().catalogue().menuItems().replace(
            {starter(QStringLiteral("9")), starter(QStringLiteral("5"), QStringLiteral("Old name"))});
        const RestaurantMenuItemVariation half{QStringLiteral("v1"), QStringLiteral("Half"), 150.0};
        // The cart line holds its own copy of the dish, so a rename has to reach it separately.
        // Quantity, note and chosen variation are set to values that would be lost if the line
        // were rebuilt from the dish alone. The second line, for dish 9, must be left alone.
        f.c().cart().cartItems().replace({RestaurantCartItem(starter(QStringLiteral("5"), QStringLiteral("Old name")),
                                              3, QStringLiteral("no onion"), half),
            RestaurantCartItem(starter(QStringLiteral("9")), 1)});
        // The answer names the id 99, but an update keeps the dish's own id 5. Only the picture is
        // taken from it, and its rooted path is put behind the configured origin without the
        // upload folder.
        f.server->on("POST", "/api/v1/menu-items/5").reply(200, Json{{"status", true}, {"data", {{"id", 99}, {"image", "/img/new.png"}}}});
        QVERIFY(await(f.c().catalogue().updateMenuItemApi(starter(QStringLiteral("5"), QStringLiteral("New name")))));
        QCOMPARE(f.trail(), QStringList{QStringLiteral("POST /api/v1/menu-items/5")});
        // The dish keeps its place in the list, second after 9; a create would have moved it to
        // the front.
        QCOMPARE(dishIds(f.c()), (QStringList{QStringLiteral("9"), QStringLiteral("5")}));
        QCOMPARE(f.c().catalogue().menuItems().at(1).name, QStringLiteral("New name"));
        QCOMPARE(f.c().catalogue().menuItems().at(1).imageUrl,
            quenmora::images::configuredOrigin() + QStringLiteral("/img/new.png"));
        const RestaurantCartItem &line = f.c().cart().cartItems().at(0);
        QCOMPARE(line.menuItem.name, QStringLiteral("New name"));
        QCOMPARE(line.quantity, 3);
        QCOMPARE(line.note, std::optional<QString>(QStringLiteral("no onion")));
        // The chosen variation stays with the line even though the updated dish lists no
        // variations of its own.
        QCOMPARE(line.selectedVariation, std::optional<RestaurantMenuItemVariation>(half));
        QCOMPARE(f.c().cart().cartItems().at(1).menuItem.name, QStringLiteral("Paneer Tikka"));
        QCOMPARE(f.banners->lines(), QStringList{QStringLiteral("success: Dish \"New name\" updated successfully!")});
    }

    // The list's notice of a failed load does not outlast a change the server took: the list is
    // loaded again then, and a load taken clears it.
    void aChangeAfterAFailedLoadLoadsTheListAgain_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("create") << "create";
        QTest::newRow("update") << "update";
        QTest::newRow("delete") << "delete";
    }
    void aChangeAfterAFailedLoadLoadsTheListAgain()
    {
        QFETCH(QString, change);
        FloorFixture f;
        f.c().catalogue().menuItems().replace({starter(QStringLiteral("5"))});
        // Puts the list straight into the failed state, without running a load that fails, so that
        // the change below is the first thing to reach the server.
        f.c().catalogue().setMenuItemsLoad(quenmora::controller::ListLoad{}.erred(QStringLiteral("No answer")));
        scriptCatalogue(f, accepted("items", Json::array({posItem(5, "Tikka", 11)})), accepted("menu_items", Json::array()),
                        accepted("menus", Json::array()), accepted("categories", Json::array()));
        // Each of the three changes has its route scripted as accepted, and the row decides which
        // one is used.
        f.server->on("POST", "/api/v1/menu-items").reply(200, Json{{"status", true}, {"menu_item", {{"id", 6}}}});
        f.server->on("POST", "/api/v1/menu-items/5").reply(200, Json{{"status", true}});
        f.server->on("DELETE", "/api/v1/menu-items/5").reply(200, Json{{"status", true}});
        if (change == QLatin1String("create"))
            QVERIFY(await(f.c().catalogue().createMenuItemApi(starter(QStringLiteral("item_1")))));
        else if (change == QLatin1String("update"))
            QVERIFY(await(f.c().catalogue().updateMenuItemApi(starter(QStringLiteral("5")))));
        else
            QVERIFY(await(f.c().catalogue().deleteMenuItemApi(QStringLiteral("5"), QStringLiteral("Tikka"))));
        // The change returns without waiting for the reload it starts, so the failed mark goes
        // away some time later; the wait gives it up to five seconds.
        QVERIFY(QTest::qWaitFor([&] { return !f.c().catalogue().menuItemsLoad().failed; }, 5000));
        // One change leads to a single reload of the list, not to one for every step of the save.
        QVERIFY(f.server->requestsTo("GET", QStringLiteral("/api/v1/pos/items")).size() == 1);
    }

    // An id such as "item_3" marks a dish that exists only here. The update is then applied to the
    // catalogue and to the cart line directly and counts as a success without any request.
    void updateOfALocalDishSendsNothing()
    {
        FloorFixture f;
        f.c().catalogue().menuItems().replace({starter(QStringLiteral("item_3"), QStringLiteral("Old"))});
        f.c().cart().cartItems().replace(
            {RestaurantCartItem(starter(QStringLiteral("item_3"), QStringLiteral("Old")), 2)});
        QVERIFY(await(f.c().catalogue().updateMenuItemApi(starter(QStringLiteral("item_3"), QStringLiteral("New")))));
        QVERIFY(f.server->requests().isEmpty());
        QCOMPARE(f.c().catalogue().menuItems().at(0).name, QStringLiteral("New"));
        QCOMPARE(f.c().cart().cartItems().at(0).menuItem.name, QStringLiteral("New"));
    }

    void refusedOrFailedUpdateChangesNothing_data()
    {
        QTest::addColumn<bool>("serverDown");
        QTest::addColumn<QString>("banner");
        QTest::newRow("refused") << false << QStringLiteral("error: Name taken");
        QTest::newRow("server down") << true << QStringLiteral("error: Connection error: ");
    }
    void refusedOrFailedUpdateChangesNothing()
    {
        QFETCH(bool, serverDown);
        QFETCH(QString, banner);
        FloorFixture f;
        f.c().catalogue().menuItems().replace({starter(QStringLiteral("5"), QStringLiteral("Old"))});
        // The cart holds a copy of the dish, so a refusal has to leave both places at the old
        // name; changing one ahead of the answer would let them drift apart.
        f.c().cart().cartItems().replace({RestaurantCartItem(starter(QStringLiteral("5"), QStringLiteral("Old")), 2)});
        f.server->on("POST", "/api/v1/menu-items/5").reply(422, Json{{"status", false}, {"message", "Name taken"}});
        if (serverDown)
            f.server->stop();
        QVERIFY(!await(f.c().catalogue().updateMenuItemApi(starter(QStringLiteral("5"), QStringLiteral("New")))));
        QCOMPARE(f.c().catalogue().menuItems().at(0).name, QStringLiteral("Old"));
        QCOMPARE(f.c().cart().cartItems().at(0).menuItem.name, QStringLiteral("Old"));
        QCOMPARE(f.banners->requests.size(), 1);
        // The connection error carries further wording after the colon, so the banner is matched
        // by its beginning.
        QVERIFY(f.banners->last().startsWith(banner));
    }

    void updateWithAnUnreadablePhotoReportsTheError()
    {
        FloorFixture f;
        f.c().catalogue().menuItems().replace({starter(QStringLiteral("5"), QStringLiteral("Old"))});
        QVERIFY(!await(f.c().catalogue().updateMenuItemApi(starter(QStringLiteral("5"), QStringLiteral("New")), QStringLiteral("x.jpg"),
                                               std::nullopt, QStringLiteral("/nonexistent/x.jpg"))));
        QCOMPARE(f.c().catalogue().menuItems().at(0).name, QStringLiteral("Old"));
        QCOMPARE(f.banners->requests.size(), 1);
        QVERIFY(f.banners->last().startsWith(QStringLiteral("error: Error updating menu item: ")));
        // An update does not read the dishes first, as a create does, so a photo that cannot be
        // read leaves the server without any request at all.
        QVERIFY(f.server->requests().isEmpty());
    }

    void deletion_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("banner");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("accepted") << QStringLiteral("5") << QByteArray("{\"status\":true}") << true
                                  << QStringLiteral("success: Tikka removed from menu catalog") << QStringList{QStringLiteral("9")};
        QTest::newRow("refused: the dish stays") << QStringLiteral("5") << QByteArray("{\"status\":false,\"message\":\"In use\"}")
                                                 << false << QStringLiteral("error: In use")
                                                 << QStringList{QStringLiteral("5"), QStringLiteral("9")};
        // The route answers with HTTP 200 here, so what makes it a refusal is the missing
        // "status". A null "message" counts as no text, and the fixed sentence is shown.
        QTest::newRow("refused without a message") << QStringLiteral("5") << QByteArray("{\"message\":null}") << false
                                                   << QStringLiteral("error: Failed to delete menu item")
                                                   << QStringList{QStringLiteral("5"), QStringLiteral("9")};
        // The empty reply also tells the test body that no route is scripted and no request may be
        // seen.
        QTest::newRow("local dish: nothing sent") << QStringLiteral("item_5") << QByteArray() << true
                                                  << QStringLiteral("success: Tikka removed from menu catalog")
                                                  << QStringList{QStringLiteral("9")};
    }
    void deletion()
    {
        QFETCH(QString, id);
        QFETCH(QByteArray, reply);
        QFETCH(bool, result);
        QFETCH(QString, banner);
        QFETCH(QStringList, left);
        FloorFixture f;
        // The dish is put in twice, around dish 9, so that an accepted delete has to remove both
        // copies and a refused one has to leave both in their places.
        f.c().catalogue().menuItems().replace({starter(id), starter(QStringLiteral("9")), starter(id)});
        if (!reply.isEmpty())
            f.server->on("DELETE", "/api/v1/menu-items/5").replyText(200, reply, "application/json");
        QCOMPARE(await(f.c().catalogue().deleteMenuItemApi(id, QStringLiteral("Tikka"))), result);
        QStringList expected;
        // Rebuilds the expected list from the row. A refusal has 5 and 9 left, and as the
        // catalogue holds the dish a second time at the end, its id is appended: 5, 9, 5. In the
        // accepted and the local rows only 9 remains.
        for (const QString &l : left)
            expected.append(l == QLatin1String("5") ? id : l);
        if (!result)
            expected.append(id);
        QCOMPARE(dishIds(f.c()), expected);
        QCOMPARE(f.banners->lines(), QStringList{banner});
        QCOMPARE(f.server->requests().size(), reply.isEmpty() ? 0 : 1);
    }

    void availabilitySwitchFlipsAtOnceAndBackOnRefusal()
    {
        FloorFixture f;
        f.c().catalogue().menuItems().replace({starter(QStringLiteral("5"))});
        // The first switch is accepted and the second refused, in that order, so the sequence of
        // the calls below matters.
        f.server->on("POST", "/api/v1/menu-items/5/toggle-status")
            .reply(200, Json{{"status", true}})
            .reply(403, Json{{"status", false}, {"message", "Not allowed"}});
        f.c().catalogue().toggleItemAvailability(QStringLiteral("5"));
        // Checked before any event is handled, so the flip must have happened within the call
        // itself and not on the server's answer.
        QVERIFY(!f.c().catalogue().menuItems().at(0).isAvailable);
        QVERIFY(f.waitFor("POST", QStringLiteral("/api/v1/menu-items/5/toggle-status")));
        QCOMPARE(f.server->requests().first().json().dump(), Json({{"is_available", 0}}).dump());
        // The next change of the dish once the first one is answered (one at a time for a dish).
        QTRY_VERIFY(!quenmora::controller::WriteGate::running(u"toggleMenuItemAvailabilityApi", u"5"));

        QVERIFY(!await(f.c().catalogue().toggleMenuItemAvailabilityApi(QStringLiteral("5"), true)));
        // The second call asked for true and was refused, so the dish has to go back to false, the
        // state that the accepted first switch left.
        QVERIFY(!f.c().catalogue().menuItems().at(0).isAvailable);
        // Only the refusal raises a banner; the accepted switch stays silent.
        QCOMPARE(f.banners->lines(), QStringList{QStringLiteral("error: Not allowed")});
    }

    void availabilityOfDishesOutsideTheCatalogue()
    {
        FloorFixture f;
        // The catalogue holds one local dish and no dish 8, which sets up the three cases below:
        // known to the server only, local only, and found nowhere.
        f.c().catalogue().menuItems().replace({starter(QStringLiteral("item_2"))});
        f.server->on("POST", "/api/v1/menu-items/8/toggle-status").reply(200, Json{{"success", true}});
        // Not in the catalogue but known to the server: still sent.
        QVERIFY(await(f.c().catalogue().toggleMenuItemAvailabilityApi(QStringLiteral("8"), false)));
        // A local dish: switched here only.
        QVERIFY(await(f.c().catalogue().toggleMenuItemAvailabilityApi(QStringLiteral("item_2"), false)));
        QVERIFY(!f.c().catalogue().menuItems().at(0).isAvailable);
        QCOMPARE(f.trail(), QStringList{QStringLiteral("POST /api/v1/menu-items/8/toggle-status")});
        // An unknown id does nothing at all.
        f.c().catalogue().toggleItemAvailability(QStringLiteral("nope"));
        // Waits for open requests to end before counting, so that a request started for the
        // unknown id would be included.
        QVERIFY(quenmora::test::requestsEnded());
        QCOMPARE(f.server->requests().size(), 1);
        QVERIFY(f.banners->requests.isEmpty());
    }

    void photoAddress_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("address");
        const QString origin = quenmora::images::configuredOrigin();
        QTest::newRow("absent") << QByteArray() << QString();
        QTest::newRow("null") << QByteArray("null") << QString();
        QTest::newRow("empty") << QByteArray("\"\"") << QString();
        // Once C++ and JSON escapes are undone, the value is a double quote between two single
        // quotes. Stripping the quotes leaves nothing, so there is no address.
        QTest::newRow("only quotes") << QByteArray("\"'\\\"'\"") << QString();
        // An SVG drawing gives no address, and the upper-case ending shows that the case of the
        // extension does not matter.
        QTest::newRow("drawing, any case") << QByteArray("\"images/Food.SVG\"") << QString();
        // A bare name is placed in the item upload folder, while a value that already has a path,
        // as in the next two rows, is only put behind the origin.
        QTest::newRow("file name") << QByteArray("\"a.jpg\"") << origin + QStringLiteral("/user-uploads/item/a.jpg");
        QTest::newRow("uploads path") << QByteArray("\"user-uploads/x/a.jpg\"") << origin + QStringLiteral("/user-uploads/x/a.jpg");
        // After the C++ and JSON escapes are undone, a backslash still stands before each slash,
        // and there are spaces around the whole. Both are cleaned away, which leaves /img/a.jpg
        // behind the origin.
        QTest::newRow("rooted path") << QByteArray("\" \\\\/img\\\\/a.jpg \"") << origin + QStringLiteral("/img/a.jpg");
        QTest::newRow("address") << QByteArray("\"https://cdn.test/a.jpg\"") << QStringLiteral("https://cdn.test/a.jpg");
        // An address on localhost could not be reached from another device, so its host is
        // exchanged for the configured origin and the path is kept. The full address in the row
        // above has another host and stays as it is.
        QTest::newRow("development host") << QByteArray("\"http://localhost:8000/storage/a.jpg\"")
                                          << origin + QStringLiteral("/storage/a.jpg");
        // A number is turned into text first and then treated like a bare file name.
        QTest::newRow("number") << QByteArray("42") << origin + QStringLiteral("/user-uploads/item/42");
    }
    void photoAddress()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, address);
        const Json value = raw.isEmpty() ? Json() : Json::parse(raw.constData());
        // An empty row passes a null pointer, which stands for a key that is absent; the row
        // "null" passes a real JSON null instead. Both must give no address.
        const std::optional<QString> got = CatalogueDomain::cleanApiPhotoUrl(raw.isEmpty() ? nullptr : &value);
        QCOMPARE(got.value_or(QString()), address);
        // The comparison above cannot tell an empty optional from an empty string. This one can:
        // where there is no address, the optional itself must be empty.
        QCOMPARE(bool(got), !address.isEmpty());
    }

    void menuEntryRefresh()
    {
        FloorFixture f;
        RestaurantCustomMenu a;
        a.id = QStringLiteral("1");
        a.menuName = QStringLiteral("Dinner");
        a.timing = QStringLiteral("7-11");
        a.isActive = false;
        f.c().catalogue().customMenus().replace({a});
        // Menu ids are compared as text: "01" is the same number as "1" but does not match, so the
        // menu stays switched off.
        f.c().catalogue().updateMenuItemCount(QStringLiteral("01"));
        QVERIFY(!f.c().catalogue().customMenus().at(0).isActive);
        f.c().catalogue().updateMenuItemCount(QStringLiteral("1"));
        QVERIFY(f.c().catalogue().customMenus().at(0).isActive);
        // Switching the menu on must leave its other fields alone, such as the timing it was
        // given.
        QCOMPARE(f.c().catalogue().customMenus().at(0).timing, QStringLiteral("7-11"));
    }
};

QUENMORA_TEST(TestMenuItems)

#include "tst_menu_items.moc"
