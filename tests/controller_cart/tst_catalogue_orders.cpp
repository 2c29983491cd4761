// The POS catalogue loads, the menu filter's reload, the single POS reloads, the order lists
// with their overrides and counts, and the server drafts, against the scripted server.
#include "TestMain.h"
#include "DemoSignIn.h"
#include "CartFixtures.h"
#include "LogCapture.h"

#include "QuenmoraConfig.h"
#include "RequestsEnded.h"
#include "WorkerGates.h"
#include "restaurant/core/OffThread.h"
#include "restaurant/models/RestaurantSession.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QSemaphore>
#include <QtCore/QThreadPool>

using namespace quenmora::test;
using quenmora::DependencyContainer;
using quenmora::wire::Json;

namespace {

const QString categoriesPath = QStringLiteral("/api/v1/pos/categories");
const QString itemsPath = QStringLiteral("/api/v1/pos/items");
const QString tablesPath = QStringLiteral("/api/v1/pos/tables");
const QString orderTypesPath = QStringLiteral("/api/v1/pos/order-types");
const QString platformsPath = QStringLiteral("/api/v1/pos/delivery-platforms");
const QString taxesPath = QStringLiteral("/api/v1/pos/taxes");
const QString waitersPath = QStringLiteral("/api/v1/pos/waiters");
const QString orderNumberPath = QStringLiteral("/api/v1/pos/order-number");
const QString menusPath = QStringLiteral("/api/v1/pos/menus");
const QString phoneCodesPath = QStringLiteral("/api/v1/pos/phone-codes");
const QString ordersPath = QStringLiteral("/api/v1/orders");

// Wraps a list under the given key beside a true status, the shape most catalogue answers share.
// The list is taken by value and moved in, so callers can pass a temporary.
Json ok(const char *key, Json list) { return Json{{"status", true}, {key, std::move(list)}}; }
// Sent with HTTP 200 in these tests, so the refusal lies in the body's status alone and not in the
// HTTP code.
const Json refused = Json{{"status", false}, {"message", "Not now"}};

// Answers ten catalogue paths with data picked to hit the edge cases the tests compare. A test
// that needs another answer calls on() again for that path afterwards, and the later script takes
// its place.
void scriptFullCatalogue(ScriptedBackend &server)
{
    // The spaces around Starters are deliberate: a dish's category name keeps them, while the
    // filter chips built from categories show the trimmed name.
    server->on("GET", categoriesPath)
        .reply(200, ok("categories", Json::array({Json{{"id", 12}, {"category_name", " Starters "}},
                                                  Json{{"id", 15}, {"category_name", "Desserts"}}})));
    // Three ways to a category name: dish 7 finds category 12 in the list, dish 8 points at 99,
    // which is not listed, and dish 9 brings its own name, which wins over Desserts of category
    // 15. Only dish 9 carries a preparation time.
    server->on("GET", itemsPath)
        .reply(200, ok("items", Json::array({Json{{"id", 7}, {"item_name", "Paneer Tikka"}, {"price", 250}, {"category_id", 12}},
                                             Json{{"id", 8}, {"item_name", "Kulfi"}, {"price", 90}, {"category_id", 99}},
                                             Json{{"id", 9}, {"item_name", "Soup"}, {"price", 120}, {"category_id", 15},
                                                  {"category_name", "Soups"}, {"preparation_time", 5}}})));
    // T1 and T2 name the same area once trimmed, and their capacity of 0 counts as 4 seats each.
    // T3 keeps its 6 seats, and the blank area name of T4 makes no area.
    server->on("GET", tablesPath)
        .reply(200, ok("tables", Json::array({Json{{"id", 1}, {"table_code", "T1"}, {"area_name", "Patio"}, {"seating_capacity", 0}},
                                              Json{{"id", 2}, {"table_code", "T2"}, {"area_name", " Patio "}, {"seating_capacity", 0}},
                                              Json{{"id", 3}, {"table_code", "T3"}, {"area_name", "Roof Top"}, {"seating_capacity", 6}},
                                              Json{{"id", 4}, {"table_code", "T4"}, {"area_name", "   "}}})));
    server->on("GET", orderTypesPath)
        .reply(200, ok("order_types", Json::array({Json{{"id", 1}, {"slug", "dine-in"}, {"type", "dine_in"}}})));
    // This answer has no status field and is still accepted, unlike a table list, which a false
    // status turns down.
    server->on("GET", platformsPath)
        .reply(200, Json{{"delivery_platforms", Json::array({Json{{"id", 4}, {"name", "Swiggy"}, {"delivery_fee", 30}}})}});
    // One rate is a number and the other is text; both must be read for the combined rate to reach
    // 5.0.
    server->on("GET", taxesPath)
        .reply(200, ok("taxes", Json::array({Json{{"id", 1}, {"tax_name", "CGST"}, {"tax_percent", 2.5}},
                                             Json{{"id", 2}, {"tax_name", "SGST"}, {"tax_percent", "2.5"}}})));
    server->on("GET", waitersPath).reply(200, ok("waiters", Json::array({Json{{"id", 3}, {"name", "Ravi"}}})));
    server->on("GET", orderNumberPath).reply(200, Json{{"status", true}, {"formatted_order_number", "ORD-0042"}});
    // Out of order on purpose: sorting by sort_order puts 21 and 22, which tie on 1, ahead of 20.
    // The tied pair stays in the order of the reply.
    server->on("GET", menusPath)
        .reply(200, ok("menus", Json::array({Json{{"id", 20}, {"menu_name", " Lunch "}, {"sort_order", 2}},
                                             Json{{"id", 21}, {"menu_name", "Dinner"}, {"sort_order", 1}},
                                             Json{{"id", 22}, {"menu_name", "Bar"}, {"sort_order", 1}}})));
    // The repeated +91 must collapse, leaving two codes in the order they first appear.
    server->on("GET", phoneCodesPath).reply(200, ok("phone_codes", Json::array({"+91", "+1", "+91"})));
}

// Joins the ids with commas in list order, so a wrong order fails just as a missing dish does. An
// empty list gives an empty string, which data rows use as their expected value.
QString catalogueIds(const QList<RestaurantMenuItem> &items)
{
    QStringList out;
    for (const RestaurantMenuItem &i : items)
        out.append(i.id);
    return out.join(QLatin1Char(','));
}

QString catalogueIds(const QList<RestaurantTable> &tables)
{
    QStringList out;
    for (const RestaurantTable &t : tables)
        out.append(t.id);
    return out.join(QLatin1Char(','));
}

// Writes each chip as id=name, for example 21=Dinner, so that a comparison shows both what a chip
// selects and what it is labelled.
QString chips(const QList<RestaurantCategory> &categories)
{
    QStringList out;
    for (const RestaurantCategory &c : categories)
        out.append(c.id + QLatin1Char('=') + c.name);
    return out.join(QLatin1Char(','));
}

// Gives id, name, description, table count and total seats, separated by bars. The three texts go
// in through a single arg call, which fills %1 to %3 in one pass, so a name holding %2 is not
// itself expanded.
QString areas(const QList<RestaurantArea> &list)
{
    QStringList out;
    for (const RestaurantArea &a : list)
        out.append(QStringLiteral("%1|%2|%3|%4|%5").arg(a.id, a.name, a.description).arg(a.tablesCount).arg(a.totalCapacity));
    return out.join(QLatin1Char(','));
}

// Pairs the id with the customer name because the name tells whether the server's order or a local
// copy won.
QString orderIds(const QList<RestaurantOrder> &orders)
{
    QStringList out;
    for (const RestaurantOrder &o : orders)
        out.append(o.id + QLatin1Char(':') + o.customerName);
    return out.join(QLatin1Char(','));
}

// Dish 7 five times with a note reads "7x5 no salt", and a line without a note ends after the
// number, as in "8x1".
QString cartText(const QList<RestaurantCartItem> &cart)
{
    QStringList out;
    for (const RestaurantCartItem &l : cart)
        out.append(l.menuItem.id + QLatin1Char('x') + QString::number(l.quantity) + (l.note ? QLatin1Char(' ') + *l.note : QString()));
    return out.join(QLatin1Char(','));
}

// Builds the answer for draft 77. The default table 5 is one that useDraftCatalogue puts on the
// floor, so a dine-in draft finds its table unless a test passes another id.
Json draftReply(Json items, const char *orderType = "dine_in", Json tableId = 5)
{
    Json order{{"id", 77}, {"order_type", orderType}, {"items", std::move(items)}};
    // A null table id leaves the key out altogether, so that case tests an order without table_id
    // and not one whose table_id is null.
    if (!tableId.is_null())
        order["table_id"] = std::move(tableId);
    return Json{{"status", true}, {"order", std::move(order)}};
}

}  // namespace

// Qt Test runs the private slots as tests, and a slot with the _data suffix fills the rows for the
// slot it is named after. Q_OBJECT inside a .cpp file is why the generated .moc is included at the
// end.
class TestCatalogueOrders : public QObject {
    Q_OBJECT

    // The catalogue the draft lines find their dishes in.
    static void useDraftCatalogue(RestaurantController &c)
    {
        // The order matters to callers, which take dish 7 with at(0) and dish 8 with at(1). Dish
        // 99 must stay absent, since the draft tests use it as an unknown one.
        c.catalogue().menuItems().replace({dish(QStringLiteral("7"), QStringLiteral("Dal"), 180),
            dish(QStringLiteral("8"), QStringLiteral("Naan"), 40)});
        // Table 5 is the one the drafts name, and table 6, at index 1, is the one a test selects
        // beforehand to see whether a draft changes it.
        c.floor().tables().replace(
            {table(QStringLiteral("5"), QStringLiteral("T5")), table(QStringLiteral("6"), QStringLiteral("T6"))});
    }

private Q_SLOTS:
    void posInitialDataWritesEveryList()
    {
        ScriptedBackend server;
        scriptFullCatalogue(server);
        RestaurantController c;
        // The scripted dish 7 has no preparation time, so the 20 minutes seeded here are the value
        // the load has to carry over, while the old name and price give way.
        c.catalogue().menuItems().replace(
            {dish(QStringLiteral("7"), QStringLiteral("Old Paneer"), 200, {.preparationMinutes = 20})});
        await(c.catalogue().fetchPosInitialData());

        QCOMPARE(c.catalogue().posCategories().size(), 2);
        QCOMPARE(catalogueIds(c.catalogue().menuItems()), QStringLiteral("7,8,9"));
        QCOMPARE(c.catalogue().menuItems().at(0).preparationMinutes, 20);  // the earlier load's time
        // The dish itself has just category_id 12; the name is looked up in the categories of the
        // same load and keeps its spaces.
        QCOMPARE(c.catalogue().menuItems().at(0).categoryName(), QStringLiteral(" Starters "));
        // Neither the reply nor an earlier dish gives dish 8 a time, so it falls to the default of
        // 15 minutes.
        QCOMPARE(c.catalogue().menuItems().at(1).preparationMinutes, 15);
        // The expected value is a set optional holding an empty string, which differs from an
        // unset one; a dish with an unmatched category must end in the first state.
        QCOMPARE(c.catalogue().menuItems().at(1).categoryNameValue,
            std::optional<QString>(QString()));  // no category 99 in this load
        QCOMPARE(c.catalogue().menuItems().at(2).categoryName(), QStringLiteral("Soups"));
        QCOMPARE(c.catalogue().menuItems().at(2).preparationMinutes, 5);

        // Sorted by sort_order, not by id or by position in the reply, where menu 20 came first.
        QCOMPARE(c.catalogue().posMenus().at(0).id, 21);
        QCOMPARE(c.catalogue().posMenus().at(1).id, 22);
        QCOMPARE(c.catalogue().posMenus().at(2).id, 20);
        // With menus loaded, the chips after the fixed "all" entry are the menus in sorted order,
        // and the categories do not appear.
        QCOMPARE(chips(c.catalogue().menuCategories()), QStringLiteral("all=All Items,21=Dinner,22=Bar,20=Lunch"));
        QCOMPARE(c.catalogue().customMenus().at(2).menuName, QStringLiteral("Lunch"));
        // The reply carries neither a timing nor an active flag, so this text and the flag below
        // are defaults filled in during conversion.
        QCOMPARE(c.catalogue().customMenus().at(2).timing, QStringLiteral("All Day"));
        QVERIFY(c.catalogue().customMenus().at(2).isActive);

        // One reply feeds two lists, the catalogue's with numeric ids and the floor's with text
        // ids. T4 counts in both even though it belongs to no area.
        QCOMPARE(c.catalogue().posTables().size(), 4);
        QCOMPARE(c.floor().tables().size(), 4);
        QCOMPARE(c.floor().tables().at(2).id, QStringLiteral("3"));
        // Patio has two tables with 4 seats each, hence 2|8, and Roof Top one table with 6. The id
        // is the lower-cased name with an underscore for the space.
        QCOMPARE(areas(c.floor().areas()),
            QStringLiteral("area_patio|Patio|Seating area for Patio|2|8,"
                           "area_roof_top|Roof Top|Seating area for Roof Top|1|6"));

        QCOMPARE(c.catalogue().posOrderTypes().size(), 1);
        QCOMPARE(c.catalogue().posDeliveryPlatforms().first().name, QStringLiteral("Swiggy"));
        QCOMPARE(c.catalogue().posTaxes().size(), 2);
        // The taxes also reach the admin domain as tax records, with no restaurant id set, as the
        // next line checks.
        QCOMPARE(c.admin().taxRecords().at(1).name, QStringLiteral("SGST"));
        QVERIFY(!c.admin().taxRecords().at(1).restaurantId);
        // 2.5 as a number plus "2.5" as text makes 5.0; a rate dropped for being text would leave
        // 2.5.
        QCOMPARE(c.cart().combinedTaxRate(), 5.0);
        QCOMPARE(c.cart().effectiveTaxRate(), 5.0);
        QCOMPARE(c.catalogue().posWaiters().first().name, QStringLiteral("Ravi"));
        QCOMPARE(c.catalogue().posOrderNumber(), QStringLiteral("ORD-0042"));

        // The dialling codes follow without being waited for.
        QVERIFY(settle([&] { return c.catalogue().posPhoneCodes().size() == 2; }));
        QCOMPARE(c.catalogue().posPhoneCodes(), (QStringList {QStringLiteral("+91"), QStringLiteral("+1")}));
    }

    // Mixes the kinds of failure, an HTTP 500, a refusal in the body and a dropped connection,
    // within one load. Every failing list must keep what it held, and the lists that did arrive
    // must still be taken.
    void failedRequestsKeepTheirLists()
    {
        ScriptedBackend server;
        scriptFullCatalogue(server);
        server->on("GET", itemsPath).reply(500, Json{{"message", "Server Error"}});
        // Both dish paths are made to fail, as both menu paths are below, so that neither one can
        // deliver a list.
        server->on("GET", QStringLiteral("/api/v1/menu-items")).reply(500, Json{{"message", "Server Error"}});
        server->on("GET", menusPath).reply(200, refused);
        server->on("GET", QStringLiteral("/api/v1/menus")).reply(200, refused);
        server->on("GET", taxesPath).reply(200, refused);
        server->on("GET", orderNumberPath).dropConnection();
        server->on("GET", tablesPath).reply(200, refused);
        RestaurantController c;
        // Seeded values differ from the scripted ones, so a kept list cannot be mistaken for a
        // loaded one.
        c.catalogue().menuItems().replace({dish(QStringLiteral("1"), QStringLiteral("Kept"), 10)});
        PosMenu menu;
        menu.id = 5;
        c.catalogue().posMenus().replace({menu});
        c.catalogue().posTaxes().replace({posTax(9, QStringLiteral("Kept"), 12)});
        c.floor().tables().replace({table(QStringLiteral("40"), QStringLiteral("T40"))});
        c.catalogue().setPosOrderNumber(QStringLiteral("17"));
        await(c.catalogue().fetchPosInitialData());

        QCOMPARE(catalogueIds(c.catalogue().menuItems()), QStringLiteral("1"));
        QCOMPARE(c.catalogue().posMenus().size(), 1);
        QCOMPARE(c.catalogue().posTaxes().first().name, QStringLiteral("Kept"));
        // The kept tax has a rate of 12, yet the combined rate stays 0: it does not follow from a
        // list that was put in place by hand while the tax request was refused.
        QCOMPARE(c.cart().combinedTaxRate(), 0.0);
        QCOMPARE(c.floor().tables().first().id, QStringLiteral("40"));  // a refused table list changes nothing
        QCOMPARE(c.catalogue().posOrderNumber(), QStringLiteral("17"));
        // Without menus, the chips come from the categories.
        QCOMPARE(chips(c.catalogue().menuCategories()), QStringLiteral("all=All Items,12=Starters,15=Desserts"));
        // The waiters were scripted to succeed, which shows that the failures around them did not
        // stop the rest of the load.
        QCOMPARE(c.catalogue().posWaiters().size(), 1);
    }

    void unreadableTablesAreLoggedAndKeepTheLists()
    {
        ScriptedBackend server;
        // The status is true, so this is an accepted answer, but active_order holds text and the
        // table cannot be read from it.
        server->on("GET", tablesPath).reply(200, ok("tables", Json::array({Json{{"id", 1}, {"active_order", "x"}}})));
        RestaurantController c;
        c.floor().tables().replace({table(QStringLiteral("40"), QStringLiteral("T40"))});
        // Created just before the fetch, so the message looked for below comes from this call.
        LogCapture log;
        await(c.catalogue().fetchPosTables());
        QCOMPARE(c.floor().tables().first().id, QStringLiteral("40"));
        QVERIFY(log.contains(QStringLiteral("❌ [POS TABLES REFRESH ERROR]: ")));

        // With the server stopped the next refresh gets no answer at all, and the result must be
        // the same as for an unreadable one.
        server->stop();
        await(c.catalogue().fetchPosTables());
        QCOMPARE(c.floor().tables().size(), 1);
        // This list was empty from the start; finding it empty shows that the unreadable table
        // with id 1 was not written to one list while the other was spared.
        QVERIFY(c.catalogue().posTables().isEmpty());
    }

    // Only an accepted reply replaces the tables; an accepted empty list empties them (the last
    // table was deleted), while the areas stay.
    void acceptedTableListsOnly_data()
    {
        // The reply is kept as raw JSON text, initialLoad picks the full load or the single
        // refresh, and tables is the id text expected afterwards.
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("initialLoad");
        QTest::addColumn<QString>("tables");
        QTest::newRow("refresh: accepted empty") << QByteArray("{\"status\":true,\"tables\":[]}") << false << QString();
        // The refused reply does carry an empty list, so an implementation that looked at the list
        // before the status would wrongly empty the tables.
        QTest::newRow("refresh: refused") << QByteArray("{\"status\":false,\"tables\":[]}") << false << QStringLiteral("40");
        // An accepted reply without the key is not the same as an empty list, and the tables stay.
        QTest::newRow("refresh: no list") << QByteArray("{\"status\":true}") << false << QStringLiteral("40");
        QTest::newRow("catalogue: accepted empty") << QByteArray("{\"status\":true,\"tables\":[]}") << true << QString();
        QTest::newRow("catalogue: refused") << QByteArray("{\"status\":false,\"message\":\"x\"}") << true
                                            << QStringLiteral("40");
    }

    void acceptedTableListsOnly()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, initialLoad);
        QFETCH(QString, tables);
        ScriptedBackend server;
        // No other path is scripted, even for the full load, so the table result has to hold
        // whatever becomes of the other lists.
        server->on("GET", tablesPath).reply(200, Json::parse(reply.toStdString()));
        RestaurantController c;
        c.floor().tables().replace({table(QStringLiteral("40"), QStringLiteral("T40"))});
        // Gives the catalogue the same table 40 that the floor has, so the two lists start with
        // equal sizes and the comparison below can tell whether they changed together.
        PosTable old;
        old.id = 40;
        c.catalogue().posTables().replace({old});
        // No reply in these rows names an area, so this one has to survive even when the tables
        // are emptied.
        RestaurantArea hall;
        hall.id = QStringLiteral("area_hall");
        c.floor().areas().replace({hall});
        if (initialLoad)
            await(c.catalogue().fetchPosInitialData());
        else
            await(c.catalogue().fetchPosTables());
        QCOMPARE(catalogueIds(c.floor().tables()), tables);
        QCOMPARE(c.catalogue().posTables().size(), c.floor().tables().size());
        QCOMPARE(c.floor().areas().size(), 1);
    }

    void tableRefreshKeepsTablesAndPosTablesInStep()
    {
        ScriptedBackend server;
        scriptFullCatalogue(server);
        RestaurantController c;
        RestaurantArea hall;
        hall.id = QStringLiteral("area_hall");
        c.floor().areas().replace({hall});
        // Takes the place of the four scripted tables with a single one whose area name is blank
        // once trimmed.
        server->on("GET", tablesPath).reply(200, ok("tables", Json::array({Json{{"id", 8}, {"table_code", "T8"}, {"area_name", " "}}})));
        await(c.catalogue().fetchPosTables());
        QCOMPARE(c.catalogue().posTables().first().id, 8);
        QCOMPARE(c.floor().tables().first().id, QStringLiteral("8"));
        QCOMPARE(c.floor().areas().first().id, QStringLiteral("area_hall"));  // no area name: areas stay
    }

    // The catalogue is read and converted on the worker thread, with the app running meanwhile:
    // dishes edited before the converted load is taken lend it their preparation minutes as they
    // are then, and a load whose user signed out meanwhile changes nothing.
    void aLoadFinishedOnTheWorkerMeetsTheDishesAsTheyAreThen_data()
    {
        // Both rows share the same load and differ in what happens while its conversion is held
        // back.
        QTest::addColumn<bool>("signOut");
        QTest::newRow("dishes edited meanwhile") << false;
        QTest::newRow("signed out meanwhile") << true;
    }

    void aLoadFinishedOnTheWorkerMeetsTheDishesAsTheyAreThen()
    {
        QFETCH(bool, signOut);
        ScriptedBackend server;
        scriptFullCatalogue(server);
        RestaurantController c;
        // The 20 minutes are what the load would find if it read the old dishes too early; the
        // edit below changes them to 25.
        c.catalogue().menuItems().replace(
            {dish(QStringLiteral("7"), QStringLiteral("Old Paneer"), 200, {.preparationMinutes = 20})});
        // The worker stops at each gate until the test opens it.
        WorkerGates gates;
        // The task starts running at once and is awaited much later, which lets the test act in
        // the middle of the load. The gates have to exist before this line, or the worker would
        // run straight through.
        auto load = c.catalogue().fetchPosInitialData();
        QVERIFY(answersIn());  // every answer is in; the dishes wait behind the first gate to be read
        gates.readAndHold();                  // read,
        QCoreApplication::sendPostedEvents(); // and handed over to be converted behind the second gate
        // Ending the session of the shared answers leaves the dishes in place, unlike a full
        // logout. The old dish is therefore still there to show that the load wrote nothing.
        if (signOut)
            c.catalogue().sharedAnswers()->endSession();
        else
            c.catalogue().menuItems().replace(
                {dish(QStringLiteral("7"), QStringLiteral("Paneer"), 200, {.preparationMinutes = 25})});
        // Lets the conversion finish only now, after the edit or the sign-out, so its result meets
        // the changed state.
        gates.openStep();
        await(std::move(load));

        if (signOut) {
            QCOMPARE(catalogueIds(c.catalogue().menuItems()), QStringLiteral("7"));
            QCOMPARE(c.catalogue().menuItems().at(0).name, QStringLiteral("Old Paneer"));
            QVERIFY(c.catalogue().posCategories().isEmpty());
        } else {
            QCOMPARE(catalogueIds(c.catalogue().menuItems()), QStringLiteral("7,8,9"));
            // 25 and not 20: the minutes are looked up when the converted load is taken, not when
            // it was requested.
            QCOMPARE(c.catalogue().menuItems().at(0).preparationMinutes, 25);
            QCOMPARE(c.catalogue().menuItems().at(1).preparationMinutes, 15);
            QCOMPARE(c.catalogue().menuItems().at(2).preparationMinutes, 5);  // its own
        }
    }

    // The domain built alone keeps the catalogue in its own lists and hands nothing on; its
    // sign-out hooks clear what is its own.
    void aDomainAloneKeepsTheCatalogue()
    {
        ScriptedBackend server;
        scriptFullCatalogue(server);
        CatalogueDomain catalogue;
        await(catalogue.fetchPosInitialData());
        // The load ends without waiting for the dialling codes, so they have to be in before the
        // clearing below; otherwise a late answer could refill the list.
        QVERIFY(settle([&] { return catalogue.posPhoneCodes().size() == 2; }));
        QCOMPARE(catalogue.posTables().size(), 4);
        QCOMPARE(catalogue.posTaxes().size(), 2);
        QCOMPARE(catalogueIds(catalogue.menuItems()), QStringLiteral("7,8,9"));
        QCOMPARE(chips(catalogue.menuCategories()), QStringLiteral("all=All Items,21=Dinner,22=Bar,20=Lunch"));
        // Only dish 7 has category 12, so the filtered list and the model for the view must both
        // shrink to one row.
        catalogue.setSelectedCategoryId(QStringLiteral("12"));
        QCOMPARE(catalogueIds(catalogue.filteredMenuItems()), QStringLiteral("7"));
        QCOMPARE(catalogue.filteredMenuModel()->rowCount(), 1);

        // Both flags are raised by hand, since they would be down after a finished load and the
        // reset would have nothing to show.
        catalogue.setIsMenuLoading(true);
        catalogue.setIsMenuFetchInFlight(true);
        catalogue.resetBusyFlags();
        catalogue.clearSessionState();
        QVERIFY(!catalogue.isMenuLoading());
        QVERIFY(!catalogue.isMenuFetchInFlight());
        QVERIFY(catalogue.menuItems().isEmpty());
        QVERIFY(catalogue.posTables().isEmpty());
        QVERIFY(catalogue.posTaxes().isEmpty());
        // The category chosen above must not carry over: the selection goes back to the entry that
        // shows everything.
        QCOMPARE(catalogue.selectedCategoryId(), QStringLiteral("all"));
        QCOMPARE(catalogue.posOrderNumber(), QString());
        // The codes return to the built-in +91 and not to an empty list; the loaded +1 is gone.
        QCOMPARE(catalogue.posPhoneCodes(), QStringList{QStringLiteral("+91")});
        QCOMPARE(catalogue.filteredMenuModel()->rowCount(), 0);
    }

    // The dish index is built by a worker after each change of the dishes: a look-up before it is
    // done finds the current dishes, and the index of a change that a later one overtook is never
    // taken.
    void dishIndexFollowsTheLastChange()
    {
        // Hides the fixture of the same name within this test and builds a dish from plain
        // literals, with the fields the look-up and search do not depend on here fixed.
        const auto dish = [](const char *id, const char *name) {
            return RestaurantMenuItem(QString::fromLatin1(id), QString::fromLatin1(name), QStringLiteral("1"), QString(),
                                      FoodType::veg, QString(), 100.0);
        };
        QThreadPool *pool = QThreadPool::globalInstance();
        // Waiting for the pool ends the work, but its result is still queued for this thread;
        // sending the posted events is what delivers it.
        const auto workersDone = [pool] {
            pool->waitForDone();
            QCoreApplication::sendPostedEvents();
        };
        CatalogueDomain catalogue;
        catalogue.menuItems().replace({dish("1", "Idli"), dish("2", "Vada")});
        pool->waitForDone(); // the first index is built; its arrival is not yet taken
        // The next change's worker waits behind busy workers until the first index has arrived.
        QSemaphore gate;
        // The pool is idle at this point, so as many blocking tasks as it has threads occupy it
        // fully, and the next index cannot start before the gate opens.
        const int busy = pool->maxThreadCount();
        for (int i = 0; i < busy; ++i)
            pool->start([&gate] { gate.acquire(); });
        // A failing QCOMPARE returns from the function. Without this guard the workers would stay
        // blocked on a semaphore that no longer exists, and the shared pool would stay full.
        auto open = qScopeGuard([&gate, busy] { gate.release(busy); });
        // This change overtakes the first index, which has been built from Idli and Vada but not
        // yet delivered.
        catalogue.menuItems().replace({dish("3", "Dosa")});
        // Delivers that outdated index now. If it were taken, the next line would still find dish
        // 1.
        QCoreApplication::sendPostedEvents();
        QVERIFY(!catalogue.menuItemById(QStringLiteral("1")));
        QCOMPARE(catalogue.menuItemById(QStringLiteral("3"))->name, QStringLiteral("Dosa"));
        // Matches Vada regardless of case, which is no longer among the dishes, so a result here
        // would come from the outdated index.
        catalogue.setMenuSearchQuery(QStringLiteral("VAD"));
        QCOMPARE(catalogue.filteredMenuItems().size(), 0);
        // Dismissed before the release by hand, so that the permits are not handed out twice.
        open.dismiss();
        gate.release(busy);
        workersDone();
        QVERIFY(!catalogue.menuItemById(QStringLiteral("1")));

        // The query VAD is still set, so the list must follow at once to Vada Pav, before the
        // worker has finished.
        catalogue.menuItems().replace({dish("4", "Vada Pav"), dish("5", "Dosa")});
        QCOMPARE(catalogueIds(catalogue.filteredMenuItems()), QStringLiteral("4"));
        QCOMPARE(catalogue.menuItemById(QStringLiteral("5"))->name, QStringLiteral("Dosa"));
        workersDone();
        // The same answer once the new index is in: the slow and the indexed search have to agree.
        QCOMPARE(catalogueIds(catalogue.filteredMenuItems()), QStringLiteral("4"));
        QVERIFY(!catalogue.menuItemById(QStringLiteral("3")));
    }

    void phoneCodesReplaceTheBuiltInOne()
    {
        ScriptedBackend server;
        // Chained replies answer successive requests in order, so the first fetch gets the codes
        // and the second the refusal.
        server->on("GET", phoneCodesPath).reply(200, ok("phone_codes", Json::array({"+44", "+44"}))).reply(200, refused);
        RestaurantController c;
        await(c.catalogue().fetchPosPhoneCodes());
        // The loaded list replaces the initial +91 instead of adding to it, and the doubled +44
        // becomes one.
        QCOMPARE(c.catalogue().posPhoneCodes(), QStringList {QStringLiteral("+44")});
        await(c.catalogue().fetchPosPhoneCodes());
        QCOMPARE(c.catalogue().posPhoneCodes(), QStringList {QStringLiteral("+44")});
    }

    void singlePosReloads()
    {
        ScriptedBackend server;
        // The list stands under "platforms" here and under "delivery_platforms" in the full
        // catalogue; both keys are read.
        server->on("GET", platformsPath).reply(200, Json{{"platforms", Json::array({Json{{"id", 4}, {"name", "Zomato"}}})}});
        // The second answer is an HTTP 500, used up by the second call below.
        server->on("GET", waitersPath).reply(200, ok("waiters", Json::array({Json{{"id", 3}, {"name", "Ravi"}}}))).reply(500, Json{});
        // Three answers in turn: a list, a failure, and an accepted reply without the key. The
        // last one empties the categories, whereas a table reply without its key leaves the tables
        // as they are.
        server->on("GET", categoriesPath).reply(200, ok("categories", Json::array({Json{{"id", 1}, {"category_name", "Mains"}}})))
            .reply(500, Json{{"message", "Server Error"}})
            .reply(200, Json{{"status", true}});
        RestaurantController c;
        await(c.catalogue().fetchPosDeliveryPlatforms());
        await(c.catalogue().fetchPosDeliveryPlatforms());
        QCOMPARE(server->count("GET", platformsPath), 1);  // not asked again once loaded
        QCOMPARE(c.catalogue().posDeliveryPlatforms().first().name, QStringLiteral("Zomato"));

        await(c.catalogue().fetchPosWaitersApi());
        await(c.catalogue().fetchPosWaitersApi());
        QCOMPARE(c.catalogue().posWaiters().size(), 1);  // a failed reload keeps them

        await(c.catalogue().fetchPosCategories());
        QCOMPARE(c.catalogue().posCategories().size(), 1);
        await(c.catalogue().fetchPosCategories());
        QCOMPARE(c.catalogue().posCategories().size(), 1);  // a failed reload keeps them
        await(c.catalogue().fetchPosCategories());
        QVERIFY(c.catalogue().posCategories().isEmpty());  // an accepted answer without categories empties them
    }

    void filterByMenu_data()
    {
        // The requests column holds how often the dish path may be asked, which is zero for the
        // rows that just set the filter.
        QTest::addColumn<QString>("menuId");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("items");
        QTest::newRow("all only sets the filter") << QStringLiteral("all") << 0 << QStringLiteral("1,7");
        // A menu id that is not a number is not sent to the server.
        QTest::newRow("a name only sets the filter") << QStringLiteral("Lunch") << 0 << QStringLiteral("1,7");
        // Dish 1 is not in the reply and stays, dish 7 is updated in its place, and dish 50 is
        // added at the end.
        QTest::newRow("a menu id loads its dishes") << QStringLiteral("3") << 1 << QStringLiteral("1,7,50");
    }

    void filterByMenu()
    {
        QFETCH(QString, menuId);
        ScriptedBackend server;
        // The reply has a new name and price for dish 7 and no preparation times, so the merge
        // must draw those from the dishes already held.
        server->on("GET", itemsPath)
            .reply(200, ok("items", Json::array({Json{{"id", 7}, {"item_name", "Dal Tadka"}, {"price", 190}, {"menu_id", 3}},
                                                 Json{{"id", 50}, {"item_name", "Lassi"}, {"price", 60}, {"menu_id", 3}}})));
        RestaurantController c;
        c.catalogue().menuItems().replace({dish(QStringLiteral("1"), QStringLiteral("Rice"), 90),
            dish(QStringLiteral("7"), QStringLiteral("Dal"), 180, {.preparationMinutes = 25})});
        await(c.catalogue().filterByMenu(menuId));
        QCOMPARE(c.catalogue().selectedMenuId(), menuId);
        // The cast gives the value the column's own type, int, which QTEST needs to compare the
        // two.
        QTEST(int(server->count("GET", itemsPath)), "requests");
        QTEST(catalogueIds(c.catalogue().menuItems()), "items");
        if (menuId == QLatin1String("3")) {
            QCOMPARE(server->lastRequest().queryValue(QStringLiteral("menu_id")), std::optional<QString>(QStringLiteral("3")));
            QCOMPARE(c.catalogue().menuItems().at(1).name, QStringLiteral("Dal Tadka"));
            // The updated dish takes its new name but keeps the 25 minutes of the old one; the
            // added dish 50 gets the default of 15.
            QCOMPARE(c.catalogue().menuItems().at(1).preparationMinutes, 25);
            QCOMPARE(c.catalogue().menuItems().at(2).preparationMinutes, 15);
        }
    }

    void filterByMenuFailureIsSilent()
    {
        ScriptedBackend server;
        server->on("GET", itemsPath).reply(200, refused);
        // The second dish path refuses as well, so dishes cannot arrive from there.
        server->on("GET", QStringLiteral("/api/v1/menu-items")).reply(200, refused);
        RestaurantController c;
        c.catalogue().menuItems().replace({dish(QStringLiteral("1"), QStringLiteral("Rice"), 90)});
        SnackbarRecorder banners;
        await(c.catalogue().filterByMenu(QStringLiteral("4")));
        // The chosen menu stays selected although its dishes could not be loaded.
        QCOMPARE(c.catalogue().selectedMenuId(), QStringLiteral("4"));
        QCOMPARE(catalogueIds(c.catalogue().menuItems()), QStringLiteral("1"));
        QVERIFY(banners.lines().isEmpty());
    }

    void ordersWithOverridesAndCounts()
    {
        ScriptedBackend server;
        // Order 57 comes with a plain order_number and the other two with a formatted one, which
        // gives the local copies different keys to match. The counts mix text, whole, unreadable
        // and fractional values.
        server->on("GET", ordersPath)
            .reply(200, Json{{"status", true},
                             {"orders", Json::array({Json{{"id", 57}, {"order_number", "57"}, {"customer_name", "Server A"}},
                                                     Json{{"id", 58}, {"formatted_order_number", "ORD-58"}, {"customer_name", "Server B"}},
                                                     Json{{"id", 59}, {"formatted_order_number", "ORD-59"}, {"customer_name", "Server C"}}})},
                             {"status_counts", Json{{"kot", "4"}, {"paid", 2}, {"ready", "x"}, {"billed", 1.0}}}});
        RestaurantController c;
        // Local copies ahead of the server (a copy the server has caught up with is dropped).
        RestaurantOrder local57;
        local57.id = QStringLiteral("57");
        local57.customerName = QStringLiteral("Local A");
        local57.status = OrderStatus::served;
        RestaurantOrder local58;
        // The id differs from the server's 58, so this copy can be matched only through its key,
        // the formatted order number.
        local58.id = QStringLiteral("x58");
        local58.customerName = QStringLiteral("Local B");
        local58.status = OrderStatus::completed;
        local58.isPaid = true;
        RestaurantOrder local59;
        local59.id = QStringLiteral("x59");
        local59.customerName = QStringLiteral("Local C");
        // Matches the server's order 57 directly, and the local copy takes its place in the list.
        c.orders().orderOverrides()->insert(QStringLiteral("57"), local57);
        c.orders().orderOverrides()->insert(QStringLiteral("ORD-58"), local58);
        c.orders().orderOverrides()->insert(QStringLiteral("ord59"), local59);  // a normalised key alone does not replace
        await(c.orders().fetchOrdersApi());
        // The first two show the local customer and the third the server's, in the order of the
        // reply. The replaced entry also shows the local id x58.
        QCOMPARE(orderIds(c.orders().orders()), QStringLiteral("57:Local A,x58:Local B,59:Server C"));
        // "4" is read as 4, while "x" and the floating-point 1.0 both become 0. The keys keep the
        // order in which the server sent them.
        QCOMPARE(QString::fromStdString(c.orders().orderStatusCounts().dump()),
            QStringLiteral("{\"kot\":4,\"paid\":2,\"ready\":0,\"billed\":0}"));
        QVERIFY(!server->lastRequest().queryValue(QStringLiteral("status")));

        // Drafts go to their own list, without overrides.
        await(c.orders().fetchDraftOrders());
        QCOMPARE(server->lastRequest().queryValue(QStringLiteral("status")), std::optional<QString>(QStringLiteral("draft")));
        // The one scripted reply answers this request too, so the same orders now appear under the
        // server's names although the overrides are still in place.
        QCOMPARE(orderIds(c.orders().draftOrders()), QStringLiteral("57:Server A,58:Server B,59:Server C"));
    }

    void ordersReplyShapes_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("orders");
        QTest::addColumn<QString>("counts");
        QTest::addColumn<bool>("logged");
        // What the seeded order looks like as text; rows that expect it say that the reply left
        // the orders alone.
        const QString before = QStringLiteral("1:Before");
        const QString beforeCounts = QStringLiteral("{\"kot\":9}");
        // Orders and counts are taken separately: the missing list keeps the orders, while the new
        // counts replace the old ones whole, so kot is gone.
        QTest::newRow("counts without orders") << QByteArray("{\"status\":true,\"status_counts\":{\"paid\":3}}") << before
                                               << QStringLiteral("{\"paid\":3}") << false;
        // Only a JSON true is accepted. The text "true" is a refusal, so neither order 2 nor the
        // counts are taken, and no error is logged.
        QTest::newRow("status text true is a refusal")
            << QByteArray("{\"status\":\"true\",\"orders\":[{\"id\":2}],\"status_counts\":{\"paid\":3}}") << before << beforeCounts << false;
        // The number 5 makes the whole reply unusable: the readable order 2 and the counts are
        // dropped with it, and this is logged.
        QTest::newRow("an entry that is not an order drops the reply")
            << QByteArray("{\"status\":true,\"orders\":[{\"id\":2},5],\"status_counts\":{\"paid\":3}}") << before << beforeCounts << true;
        // The reverse of the first row: an accepted empty list clears the orders, and the absent
        // counts stay as they were.
        QTest::newRow("an empty list empties the orders") << QByteArray("{\"status\":true,\"orders\":[]}") << QString() << beforeCounts
                                                         << false;
    }

    void ordersReplyShapes()
    {
        QFETCH(QByteArray, reply);
        ScriptedBackend server;
        // Sent as raw text so that the row's JSON reaches the reader exactly as written.
        server->on("GET", ordersPath).replyText(200, reply, "application/json");
        RestaurantController c;
        RestaurantOrder before;
        before.id = QStringLiteral("1");
        before.customerName = QStringLiteral("Before");
        c.orders().orders().replace({before});
        c.orders().setOrderStatusCounts(Json{{"kot", 9}});
        LogCapture log;
        SnackbarRecorder banners;
        await(c.orders().fetchOrdersApi());
        QTEST(orderIds(c.orders().orders()), "orders");
        QTEST(QString::fromStdString(c.orders().orderStatusCounts().dump()), "counts");
        QTEST(log.contains(QStringLiteral("❌ [RESTAURANT ORDERS ERROR] fetchOrdersApi: ")), "logged");
        // Orders are fetched without troubling the user: even the reply that is logged as an error
        // shows no banner.
        QVERIFY(banners.lines().isEmpty());
    }

    void loadDraftOrder_data()
    {
        // The cart column uses the cartText form, and banners lists the messages in the order they
        // are shown.
        QTest::addColumn<QByteArray>("items");
        QTest::addColumn<QString>("orderType");
        QTest::addColumn<QString>("cart");
        QTest::addColumn<QStringList>("banners");
        QTest::addColumn<bool>("loaded");

        const QString loaded = QStringLiteral("success: Draft order loaded into cart.");
        // 2 and "3" add up to 5 on one line with the later note. The id is accepted as number or
        // text and under either key, and dish 8 without a quantity counts as 1.
        QTest::newRow("a dish named twice becomes one line with both quantities")
            << QByteArray("[{\"menu_item_id\":7,\"quantity\":2,\"note\":\"less oil\"},{\"item_id\":8},"
                          "{\"menu_item_id\":\"7\",\"quantity\":\"3\",\"note\":\"no salt\"}]")
            << QStringLiteral("dine_in") << QStringLiteral("7x5 no salt,8x1") << QStringList{loaded} << true;
        // "0" is raised to 1, and "2.5" is not a whole number, so it also loads as 1 and not as 2.
        QTest::newRow("quantities below 1 and unreadable ones load as 1")
            << QByteArray("[{\"menu_item_id\":7,\"quantity\":\"0\"},{\"menu_item_id\":8,\"quantity\":\"2.5\"}]")
            << QStringLiteral("takeaway") << QStringLiteral("7x1,8x1") << QStringList{loaded} << true;
        // An id that is not on the menu and an entry without an id both count as skipped, which
        // makes 2. The success message comes first and the warning after it.
        QTest::newRow("unknown dishes are skipped with a count")
            << QByteArray("[{\"menu_item_id\":7},{\"menu_item_id\":99},{\"name\":\"no id\"}]") << QStringLiteral("delivery")
            << QStringLiteral("7x1")
            << QStringList{loaded, QStringLiteral("warning: 2 items of the draft are not on the menu and were skipped")} << true;
        QTest::newRow("one unknown dish")
            << QByteArray("[{\"menu_item_id\":7},{\"menu_item_id\":99}]") << QStringLiteral("dine_in") << QStringLiteral("7x1")
            << QStringList{loaded, QStringLiteral("warning: 1 item of the draft is not on the menu and was skipped")} << true;
        // 8x4 is the cart as seeded by the test. The cart must not be emptied before at least one
        // dish has been found.
        QTest::newRow("nothing on the menu: no success, the cart stays")
            << QByteArray("[{\"menu_item_id\":98},{\"menu_item_id\":99}]") << QStringLiteral("dine_in") << QStringLiteral("8x4")
            << QStringList{QStringLiteral("error: None of the draft order's items are on the menu")} << false;
        QTest::newRow("no items at all") << QByteArray("[]") << QStringLiteral("dine_in") << QStringLiteral("8x4")
                                         << QStringList{QStringLiteral("error: Draft order has no items to load")} << false;
    }

    void loadDraftOrder()
    {
        QFETCH(QByteArray, items);
        QFETCH(QString, orderType);
        QFETCH(bool, loaded);
        ScriptedBackend server;
        // The temporary bytes behind constData live until the end of this statement, and
        // draftReply has copied them into the Json by then.
        server->on("GET", QStringLiteral("/api/v1/pos/orders/77"))
            .reply(200, draftReply(Json::parse(items.toStdString()), orderType.toUtf8().constData()));
        RestaurantController c;
        useDraftCatalogue(c);
        // Four of dish 8, so that a replaced cart can be told from a kept one and from one that
        // was merged.
        c.cart().cartItems().replace({RestaurantCartItem(c.catalogue().menuItems().at(1), 4)});
        c.cart().setOrderNote(QStringLiteral("earlier note"));
        // Records the busy flag at each change signal. The comparison below demands one rise and
        // one fall, also when nothing was loaded.
        QList<bool> busy;
        connect(
            &c.cart(), &CartDomain::isOrderProcessingChanged, this, [&] { busy.append(c.cart().isOrderProcessing()); });
        SnackbarRecorder banners;
        await(c.orders().loadDraftOrder(77));
        QTEST(cartText(c.cart().cartItems()), "cart");
        QTEST(banners.lines(), "banners");
        QCOMPARE(busy, (QList<bool>{true, false}));
        QCOMPARE(c.cart().draftOrderId(), loaded ? std::optional<qint64>(77) : std::nullopt);
        // A loaded draft clears the note of the cart it replaces; a failed load leaves it.
        QCOMPARE(c.cart().orderNote(), loaded ? QString() : QStringLiteral("earlier note"));
        // The scripted draft names table 5, so an unselected table shows that a failed load did
        // not apply the order's details either.
        if (!loaded) {
            QCOMPARE(c.cart().orderType(), OrderType::dineIn);
            QVERIFY(!c.cart().selectedTable());
            return;
        }
        const OrderType expected = orderType == QLatin1String("takeaway") ? OrderType::takeaway
                                   : orderType == QLatin1String("delivery") ? OrderType::delivery
                                                                             : OrderType::dineIn;
        QCOMPARE(c.cart().orderType(), expected);
        // The reply names table 5 in every row, but the table is checked just where the order type
        // is dine-in.
        if (expected == OrderType::dineIn)
            QCOMPARE(c.cart().selectedTable()->id, QStringLiteral("5"));
    }

    void draftOrderTypeAndTable_data()
    {
        QTest::addColumn<QString>("orderType");
        QTest::addColumn<QByteArray>("tableId");  // JSON
        QTest::addColumn<int>("expectedType");
        QTest::addColumn<QString>("expectedTable");  // empty: none
        // An order type that is not recognised changes nothing: delivery and table 6 stay, even
        // though the draft names table 5.
        QTest::newRow("pickup leaves the order type") << QStringLiteral("pickup") << QByteArray("5") << int(OrderType::delivery)
                                                      << QStringLiteral("6");
        // The type is matched regardless of case. Table 41 is not on the floor, so the selection
        // is cleared instead of leaving table 6 on an order that belongs elsewhere.
        QTest::newRow("dine-in with an unknown table clears it") << QStringLiteral("DINE_IN") << QByteArray("\"41\"")
                                                                 << int(OrderType::dineIn) << QString();
        // The null makes draftReply leave table_id out, and without one table 6 stays selected.
        QTest::newRow("dine-in without a table keeps the chosen one") << QStringLiteral("dine_in") << QByteArray("null")
                                                                     << int(OrderType::dineIn) << QStringLiteral("6");
        QTest::newRow("dine-in table by its id text") << QStringLiteral("dine_in") << QByteArray("\"5\"") << int(OrderType::dineIn)
                                                      << QStringLiteral("5");
    }

    void draftOrderTypeAndTable()
    {
        QFETCH(QString, orderType);
        QFETCH(QByteArray, tableId);
        ScriptedBackend server;
        server->on("GET", QStringLiteral("/api/v1/pos/orders/77"))
            .reply(200, draftReply(Json::array({Json{{"menu_item_id", 7}}}), orderType.toUtf8().constData(),
                                   Json::parse(tableId.toStdString())));
        RestaurantController c;
        useDraftCatalogue(c);
        // Starts from a type and a table that no draft asks for, so that a kept value and a newly
        // set one look different.
        c.cart().setOrderType(OrderType::delivery);
        const RestaurantTable six = c.floor().tables().at(1);
        c.cart().setTable(&six);
        await(c.orders().loadDraftOrder(77));
        QTEST(int(c.cart().orderType()), "expectedType");
        QTEST(c.cart().selectedTable() ? c.cart().selectedTable()->id : QString(), "expectedTable");
    }

    void draftRefusals_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("banner");
        QTest::newRow("server message") << QByteArray("{\"status\":false,\"message\":\"Draft not found\"}")
                                        << QStringLiteral("error: Draft not found");
        // The reply is accepted but holds no order, so there is nothing to load and a general
        // message stands in for the server's.
        QTest::newRow("no message") << QByteArray("{\"status\":true}") << QStringLiteral("error: Failed to load draft order");
    }

    void draftRefusals()
    {
        QFETCH(QByteArray, reply);
        ScriptedBackend server;
        server->on("GET", QStringLiteral("/api/v1/pos/orders/77")).replyText(200, reply, "application/json");
        RestaurantController c;
        useDraftCatalogue(c);
        c.cart().cartItems().replace({RestaurantCartItem(c.catalogue().menuItems().at(0), 2)});
        SnackbarRecorder banners;
        await(c.orders().loadDraftOrder(77));
        QTEST(banners.last(), "banner");
        QCOMPARE(cartText(c.cart().cartItems()), QStringLiteral("7x2"));
        QVERIFY(!c.cart().draftOrderId());
        // The busy flag must come down on a refusal as well, or the cart would stay marked as
        // processing.
        QVERIFY(!c.cart().isOrderProcessing());
    }

    // Resuming a draft while an ongoing order is extended ends that editing; a draft that
    // cannot be loaded leaves it.
    void draftEndsTheOngoingOrderEdit_data()
    {
        QTest::addColumn<QByteArray>("items");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("loaded") << QByteArray("[{\"menu_item_id\":7,\"quantity\":1}]") << true;
        QTest::newRow("nothing to load") << QByteArray("[{\"menu_item_id\":99}]") << false;
    }

    void draftEndsTheOngoingOrderEdit()
    {
        QFETCH(QByteArray, items);
        QFETCH(bool, loaded);
        ScriptedBackend server;
        server->on("GET", QStringLiteral("/api/v1/pos/orders/77")).reply(200, draftReply(Json::parse(items.toStdString())));
        RestaurantController c;
        useDraftCatalogue(c);
        RestaurantOrder ongoing;
        ongoing.id = QStringLiteral("12");
        RestaurantCartItem sent(c.catalogue().menuItems().at(0), 2);
        c.cart().setEditingOrder(ongoing);
        // The list gets its copy before the sent count is raised below, so only the cart line is
        // marked as sent.
        c.cart().editingOrderOriginalItems().replace({sent});
        // Both units now count as sent, which forbids lowering the line while the order is being
        // edited.
        sent.sent = 2;
        c.cart().cartItems().replace({sent});
        SnackbarRecorder banners;
        await(c.orders().loadDraftOrder(77));
        QCOMPARE(bool(c.cart().editingOrder()), !loaded);
        QCOMPARE(c.cart().editingOrderOriginalItems().isEmpty(), loaded);
        // After a load the line comes from the draft with nothing sent, so it may be lowered.
        // Otherwise the old line remains with 2 of 2 sent and may not.
        QCOMPARE(c.cart().canDecreaseCartItemQuantity(c.cart().cartItems().at(0)), loaded);
    }

    // A draft or a menu's dishes that arrive after a sign-out never reach the next user's cart
    // or catalogue.
    void answersArrivingAfterSignOutAreDropped()
    {
        ScriptedBackend server;
        // The delay keeps this answer, like the one for the dishes, out until the sign-out has
        // been done.
        server->on("GET", QStringLiteral("/api/v1/pos/orders/77"))
            .reply(200, draftReply(Json::array({Json{{"menu_item_id", 7}, {"quantity", 2}}})))
            .delay(200);
        server->on("GET", itemsPath)
            .reply(200, ok("items", Json::array({Json{{"id", 50}, {"item_name", "Lassi"}, {"price", 60}, {"menu_id", 3}}})))
            .delay(200);
        RestaurantController c;
        useDraftCatalogue(c);
        SnackbarRecorder banners;
        // Started but not awaited, so that both requests are under way when the logout runs.
        QCoro::Task<> draft = c.orders().loadDraftOrder(77);
        QCoro::Task<> menu = c.catalogue().filterByMenu(QStringLiteral("3"));
        await(c.session().logout());
        // The next user's catalogue is in before the late answers.
        useDraftCatalogue(c);
        // Waiting for both tasks lets the late answers arrive before the checks; without it the
        // test could pass simply by looking too early.
        await(std::move(draft));
        await(std::move(menu));
        // The draft names dish 7, which the next user's catalogue has too, so the cart is empty
        // because the answer was dropped and not for lack of the dish.
        QVERIFY(c.cart().cartItems().isEmpty());
        QCOMPARE(c.cart().draftOrderId(), std::nullopt);
        // Dish 50 from the late menu answer must not have been merged in.
        QCOMPARE(catalogueIds(c.catalogue().menuItems()), QStringLiteral("7,8"));
        QVERIFY(!c.cart().isOrderProcessing());
        QVERIFY(!banners.lines().join(QLatin1Char('\n')).contains(QStringLiteral("Draft")));
    }

    void draftsWithoutABackendClientDoNothing()
    {
        RestaurantController c;
        SnackbarRecorder banners;
        // Raised by hand so that the check below can see it lowered, although there is no client
        // to send a request with.
        c.cart().setIsOrderProcessing(true);
        await(c.orders().loadDraftOrder(77));
        await(c.orders().deleteDraftOrder(77));
        QVERIFY(!c.cart().isOrderProcessing());
        QVERIFY(banners.lines().isEmpty());
        // Confirms that the service was absent, and that neither call registered one on the way.
        QVERIFY(!DependencyContainer::isRegistered<RestaurantApiService>());
    }

    void deleteDraftOrder_data()
    {
        // The reloads column is the number of order list requests expected after the delete.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("banner");
        QTest::addColumn<int>("reloads");
        QTest::newRow("deleted") << 200 << QByteArray("{\"status\":true,\"message\":\"Order deleted\"}")
                                 << QStringLiteral("success: Draft order deleted.") << 1;
        QTest::newRow("refused") << 403 << QByteArray("{\"status\":false,\"message\":\"Not allowed\"}")
                                 << QStringLiteral("error: Not allowed") << 0;
    }

    void deleteDraftOrder()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        ScriptedBackend server;
        server->on("DELETE", QStringLiteral("/api/v1/orders/77")).replyText(status, reply, "application/json");
        // A list with one order, so the arrival of the reload can be seen from the size of the
        // draft list.
        server->on("GET", ordersPath).reply(200, Json{{"status", true}, {"orders", Json::array({Json{{"id", 80}}})}});
        RestaurantController c;
        SnackbarRecorder banners;
        await(c.orders().deleteDraftOrder(77));
        QTEST(banners.last(), "banner");
        QFETCH(int, reloads);
        // The reload is not awaited by the delete, so a success is waited for. After a refusal
        // there is no event to wait for, and the test lets some time pass in which an unwanted
        // request would show.
        if (reloads)
            QVERIFY(settle([&] { return c.orders().draftOrders().size() == 1; }));
        else
            spin(50);
        QCOMPARE(server->count("GET", ordersPath), reloads);
    }

    // The same operations against the stand-in backend's demo restaurant.
    void endToEndWithTheStandInBackend()
    {
        // This test depends on a running backend instead of scripted answers, so most checks ask
        // for non-empty lists and matching sizes rather than exact content.
        QUENMORA_REQUIRE_STAND_IN();
        StandInSession session;
        QVERIFY2(session.problem().isEmpty(), qPrintable(session.problem()));

        RestaurantController c;
        SnackbarRecorder banners;
        await(c.catalogue().fetchPosInitialData());
        QVERIFY(c.catalogue().menuItems().size() > 5);
        QVERIFY(!c.catalogue().posTaxes().isEmpty());
        QVERIFY(c.cart().combinedTaxRate() > 0);
        QVERIFY(!c.floor().tables().isEmpty());
        QCOMPARE(c.floor().tables().size(), c.catalogue().posTables().size());
        QVERIFY(!c.floor().areas().isEmpty());
        QCOMPARE(c.catalogue().menuCategories().first().name, QStringLiteral("All Items"));
        // One chip for each menu plus the "All Items" entry in front.
        QCOMPARE(c.catalogue().menuCategories().size(), c.catalogue().posMenus().size() + 1);
        QVERIFY(!c.catalogue().posOrderNumber().isEmpty());

        // A taxed dish in the cart: the bill's tax follows the POS taxes.
        const auto taxed = std::find_if(c.catalogue().menuItems().begin(), c.catalogue().menuItems().end(),
            [](const RestaurantMenuItem &m) { return m.taxIds && !m.taxIds->isEmpty(); });
        QVERIFY(taxed != c.catalogue().menuItems().end());
        // Pins down the dish, because the amounts below hold only for its price of 60.
        QCOMPARE(taxed->name, QStringLiteral("Samosa (2 pcs)"));
        c.cart().addToCart(*taxed);
        // 60 with CGST and SGST at 2.5 % each.
        QCOMPARE(c.cart().subtotal(), 60.0);
        // 5 % of 60 is 3, which makes the total 63.
        QCOMPARE(c.cart().tax(), 3.0);
        QCOMPARE(c.cart().totalAmount(), 63.0);
        // Emptied here so that the lines found after loading the draft can only come from the
        // draft.
        c.cart().clearCart();

        await(c.orders().fetchOrdersApi());
        QVERIFY(!c.orders().orders().isEmpty());
        QVERIFY(!c.orders().orderStatusCounts().empty());

        await(c.orders().fetchDraftOrders());
        QVERIFY(!c.orders().draftOrders().isEmpty());
        // toLongLong returns 0 for text that is not a number, which the next check catches before
        // the id is used in a request.
        const qint64 draftId = c.orders().draftOrders().first().id.toLongLong();
        QVERIFY(draftId > 0);
        await(c.orders().loadDraftOrder(draftId));
        QVERIFY2(!c.cart().cartItems().isEmpty(), qPrintable(banners.lines().join(QLatin1Char('\n'))));
        QCOMPARE(c.cart().draftOrderId(), std::optional<qint64>(draftId));
        QVERIFY(banners.lines().contains(QStringLiteral("success: Draft order loaded into cart.")));

        await(c.kitchen().fetchKots());
        QVERIFY(!c.kitchen().kots().isEmpty());
        // Looks for a ticket that is still new, since the step being tested leads from new to
        // preparing. indexWhere gives a negative index if there is none.
        const qsizetype fresh
            = c.kitchen().kots().indexWhere([](const RestaurantKOT &k) { return k.status == KotStatus::newKot; });
        QVERIFY(fresh >= 0);
        // The id is copied because the list is fetched again below and the ticket may then stand
        // at another index.
        const QString ticketId = c.kitchen().kots().at(fresh).id;
        await(c.kitchen().advanceKotStatus(ticketId));
        QVERIFY2(banners.last().startsWith(QStringLiteral("success: ")), qPrintable(banners.last()));
        // Fetched again so that the status compared is the one the backend stored and not just a
        // local change.
        await(c.kitchen().fetchKots());
        const qsizetype again = c.kitchen().kots().indexWhere([&](const RestaurantKOT &k) { return k.id == ticketId; });
        QVERIFY(again >= 0);
        QCOMPARE(c.kitchen().kots().at(again).status, KotStatus::preparing);

        QCOMPARE(session.finish(), 0);
    }
};

QUENMORA_TEST(TestCatalogueOrders)
#include "tst_catalogue_orders.moc"
