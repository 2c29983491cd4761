// Tables, areas and table QR codes: the loads with their fallback, and the changes with their
// requests, reloads and banners.
#include "TestMain.h"
#include "RequestsEnded.h"
#include "FloorFixture.h"

#include "restaurant/controllers/floor/FloorDomain.h"
#include "restaurant/models/PosTable.h"
#include "restaurant/models/RestaurantArea.h"
#include "restaurant/models/RestaurantReservation.h"
#include "restaurant/models/RestaurantTable.h"

#include <QtQml/QJSEngine>
#include <QtTest/QSignalSpy>

#include <cstring>
#include <new>

using quenmora::test::await;
using quenmora::test::FloorFixture;
using quenmora::wire::Json;

namespace {

// Only the id and the code vary; area and seats are fixed, so tests tell rows apart by code. The
// id goes out as text here, while posTablesReply sends numbers.
Json tableEntry(const char *id, const char *code)
{
    return Json{{"id", id}, {"table_code", code}, {"area_name", "Hall"}, {"seating_capacity", 4}};
}

// The three rows are picked for the areas derived from them. " Patio " must join "Patio" once
// trimmed, P2 adds 0 seats to that area, and "Roof Top" has a single table with 0 seats, so its
// own sum is 0.
Json posTablesReply()
{
    return Json{{"status", true},
                {"tables", Json::array({Json{{"id", 7}, {"table_code", "P1"}, {"area_name", "Patio"}, {"seating_capacity", 2}},
                                        Json{{"id", 8}, {"table_code", "P2"}, {"area_name", " Patio "}, {"seating_capacity", 0}},
                                        Json{{"id", 9}, {"table_code", "H1"}, {"area_name", "Roof Top"}, {"seating_capacity", 0}}})}};
}

// The code "OLD" marks a row the test put in itself. No scripted reply uses that code, so finding
// it after a load shows that the row was kept and not fetched again.
RestaurantTable localTable(const QString &id)
{
    RestaurantTable t;
    t.id = id;
    t.tableCode = QStringLiteral("OLD");
    return t;
}

}  // namespace

// Each test builds its own fixture, scripts the server's replies, awaits a call on the floor
// domain and then compares three things: the lists held, the requests in the order they were sent,
// and the banners. Replies chained on one route are used up in order, one for each request.
class TestFloorTables : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A screen's controller may go before a load it started is answered: the answer then
    // touches nothing of it (the storage is overwritten to make any such touch fail).
    void aLoadAnsweredAfterItsControllerIsGoneChangesNothing()
    {
        FloorFixture f;
        f.server->on("GET", "/api/v1/tables").reply(200, Json{{"status", true}, {"tables", Json::array({tableEntry("1", "T1")})}});
        // The test owns these bytes, so they stay valid after the destructor has run and can be
        // overwritten. Overwriting a heap object after delete would itself be an invalid access.
        // The alignas is needed for the placement new on the next line.
        alignas(RestaurantController) unsigned char storage[sizeof(RestaurantController)];
        auto *gone = new (storage) RestaurantController;
        // Detached, because nothing here may wait for the loads: they have to be still running
        // when the controller is destroyed.
        DomainBase::startDetached(gone->floor().fetchTablesApi(), "fetchTablesApi");
        DomainBase::startDetached(gone->floor().fetchAreasApi(), "fetchAreasApi");
        // Shows that a load is really under way before the controller goes. Without this check the
        // test could pass with nothing left to answer.
        QVERIFY(gone->floor().isTablesLoading());
        // An object made by placement new has to be destroyed by hand. The overwrite must come
        // after this, or the destructor would run on garbage.
        gone->~RestaurantController();
        std::memset(storage, 0xA5, sizeof storage);
        // Both requests must first reach the server and then end; only then have late answers had
        // their chance to touch the overwritten bytes. Checking earlier would prove nothing.
        QVERIFY(f.waitFor("GET", "/api/v1/tables"));
        QVERIFY(f.waitFor("GET", "/api/v1/areas"));
        QVERIFY(quenmora::test::requestsEnded());
        // The fixture has a second, living controller. The answer with T1 must not land there
        // either.
        QVERIFY(f.c().floor().tables().isEmpty());
    }

    void tableLoadTakesTheObjectEntries()
    {
        FloorFixture f;
        // The 5 between the two tables is not an object and is dropped without failing the load,
        // so T2 moves from position 2 in the reply to index 1 in the list.
        f.server->on("GET", "/api/v1/tables")
            .reply(200, Json{{"status", true}, {"tables", Json::array({tableEntry("1", "T1"), 5, tableEntry("2", "T2")})}});
        QSignalSpy busy(&f.c().floor(), &FloorDomain::isTablesLoadingChanged);
        await(f.c().floor().fetchTablesApi());
        QCOMPARE(f.c().floor().tables().size(), 2);
        QCOMPARE(f.c().floor().tables().at(1).tableCode, QStringLiteral("T2"));
        // Two changes are one switch on and one switch off. The flag read afterwards could not
        // tell that from a flag that was never set.
        QCOMPARE(busy.count(), 2);
        QVERIFY(!f.c().floor().isTablesLoading());
        // A single request means the POS tables were not asked for: one usable entry is enough to
        // keep the load from falling back.
        QCOMPARE(f.trail(), QStringList{QStringLiteral("GET /api/v1/tables")});
        QVERIFY(f.banners->requests.isEmpty());
    }

    // Each row is an answer that yields no usable table, for a different reason. The outcome is
    // the same for them, so the test body has no branch per row.
    void tableLoadFallsBackToThePosTables_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // The refused list does hold an entry, so a load that ignored the status would end up with
        // one table and skip the second request.
        QTest::newRow("refused") << 200 << QByteArray("{\"status\":false,\"tables\":[{\"id\":1}]}");
        QTest::newRow("empty list") << 200 << QByteArray("{\"status\":true,\"tables\":[]}");
        QTest::newRow("no object in the list") << 200 << QByteArray("{\"status\":true,\"tables\":[1,\"x\"]}");
        QTest::newRow("tables not a list") << 200 << QByteArray("{\"status\":true,\"tables\":{\"id\":1}}");
        // "success" does not stand in for "status": without a true "status" the list counts as
        // refused, even with an entry in it.
        QTest::newRow("success without status") << 200 << QByteArray("{\"success\":true,\"tables\":[{\"id\":1}]}");
        QTest::newRow("server error page") << 502 << QByteArray("<html>down</html>");
    }
    void tableLoadFallsBackToThePosTables()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        FloorFixture f;
        // The first byte picks the content type, so the 502 row arrives as an HTML page and the
        // others as JSON.
        f.server->on("GET", "/api/v1/tables").replyText(status, body, body.startsWith('{') ? "application/json" : "text/html");
        f.server->on("GET", "/api/v1/pos/tables").reply(200, posTablesReply());
        await(f.c().floor().fetchTablesApi());
        // The extra parentheses are needed because the macro would otherwise split its arguments
        // at the comma inside the braces.
        QCOMPARE(f.trail(), (QStringList{QStringLiteral("GET /api/v1/tables"), QStringLiteral("GET /api/v1/pos/tables")}));
        // One POS reply fills two places: the catalogue's POS tables and, made from them, the
        // floor's own tables.
        QCOMPARE(f.c().catalogue().posTables().size(), 3);
        QCOMPARE(f.c().floor().tables().size(), 3);
        QCOMPARE(f.c().floor().tables().at(0).tableCode, QStringLiteral("P1"));
        // Areas derived from the trimmed area names.
        QCOMPARE(f.c().floor().areas().size(), 2);
        // Worked through: P1 and P2 both trim to "Patio", giving 2 tables and 2 + 0 = 2 seats. H1
        // alone gives "Roof Top" with a sum of 0, for which 4 is expected instead. The derived id
        // is "area_" plus the name in lower case with the space as an underscore.
        QCOMPARE(f.c().floor().areas().at(0).name, QStringLiteral("Patio"));
        QCOMPARE(f.c().floor().areas().at(0).tablesCount, 2);
        QCOMPARE(f.c().floor().areas().at(0).totalCapacity, 2);
        QCOMPARE(f.c().floor().areas().at(1).id, QStringLiteral("area_roof_top"));
        QCOMPARE(f.c().floor().areas().at(1).totalCapacity, 4);
        QVERIFY(!f.c().floor().isTablesLoading());
        QVERIFY(f.banners->requests.isEmpty());
    }

    // An accepted empty POS list is the server saying there are no tables (the last one was
    // deleted); a refused one keeps them.
    void emptyPosTablesEmptyTheTables()
    {
        FloorFixture f;
        // The row must be there before the first load, since the test is about whether it survives
        // a refused POS list and then goes with an accepted one.
        f.c().floor().tables().replace({localTable(QStringLiteral("1"))});
        f.server->on("GET", "/api/v1/tables").reply(200, Json{{"status", false}});
        f.server->on("GET", "/api/v1/pos/tables")
            .reply(200, Json{{"status", false}, {"tables", Json::array()}})
            .reply(200, Json{{"status", true}, {"tables", Json::array()}});
        // The first load meets the refused POS list and the second the accepted one. Both lists
        // are empty, so the status alone decides between keeping and clearing.
        await(f.c().floor().fetchTablesApi());
        QCOMPARE(f.c().floor().tables().size(), 1);
        QCOMPARE(f.c().floor().tables().at(0).tableCode, QStringLiteral("OLD"));
        await(f.c().floor().fetchTablesApi());
        QVERIFY(f.c().floor().tables().isEmpty());
    }

    void unreachableBackendKeepsTheTables()
    {
        FloorFixture f;
        f.c().floor().tables().replace({localTable(QStringLiteral("1"))});
        // With the server stopped no request gets an answer, so there is no accepted list to
        // replace the tables with. The busy flag must still drop, and the load stays silent.
        f.server->stop();
        await(f.c().floor().fetchTablesApi());
        QCOMPARE(f.c().floor().tables().size(), 1);
        QVERIFY(!f.c().floor().isTablesLoading());
        QVERIFY(f.banners->requests.isEmpty());
    }

    void areaLoad_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("names");
        // The name of the area the test body puts in first. Rows that expect it say that the load
        // changed nothing.
        const QStringList kept{QStringLiteral("Old Hall")};
        // The 3 is not an object and is skipped; the one area left replaces the old one.
        QTest::newRow("accepted") << QByteArray("{\"status\":true,\"areas\":[{\"id\":1,\"area_name\":\"Terrace\"},3]}")
                                  << QStringList{QStringLiteral("Terrace")};
        // An accepted empty list clears the areas straight away. This differs from the table load,
        // where an empty list first leads to the POS tables.
        QTest::newRow("accepted, empty") << QByteArray("{\"status\":true,\"areas\":[]}") << QStringList{};
        // A refused load keeps the areas the screen shows.
        QTest::newRow("refused") << QByteArray("{\"status\":false,\"areas\":[{\"id\":1}]}") << kept;
        // Only a real true counts: the text "true" is treated as a refusal, although the list
        // holds an entry.
        QTest::newRow("status as text") << QByteArray("{\"status\":\"true\",\"areas\":[{\"id\":1}]}") << kept;
    }
    void areaLoad()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, names);
        FloorFixture f;
        RestaurantArea old;
        old.id = QStringLiteral("9");
        old.name = QStringLiteral("Old Hall");
        f.c().floor().areas().replace({old});
        f.server->on("GET", "/api/v1/areas").replyText(200, body, "application/json");
        QSignalSpy busy(&f.c().floor(), &FloorDomain::isAreasLoadingChanged);
        await(f.c().floor().fetchAreasApi());
        QStringList got;
        for (const RestaurantArea &a : f.c().floor().areas())
            got.append(a.name);
        QCOMPARE(got, names);
        // On and off once, for refused replies as well as accepted ones.
        QCOMPARE(busy.count(), 2);
        QVERIFY(!f.c().floor().isAreasLoading());
    }

    void areaLoadWithTheServerDownKeepsTheAreas()
    {
        FloorFixture f;
        RestaurantArea old;
        old.name = QStringLiteral("Old Hall");
        f.c().floor().areas().replace({old});
        f.server->stop();
        // Areas have no second source to fall back on, so a load without an answer leaves the list
        // alone and only has to clear its busy flag.
        await(f.c().floor().fetchAreasApi());
        QCOMPARE(f.c().floor().areas().size(), 1);
        QVERIFY(!f.c().floor().isAreasLoading());
    }

    // The operation column is the number run() switches on, and the request column holds method
    // and path with one space between. An empty body means that nothing may be sent, and reloads
    // lists the requests after the change in their exact order.
    void changesSendTheirRequestAndReloadInOrder_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("reloads");
        const QString tables = QStringLiteral("GET /api/v1/tables");
        const QString areas = QStringLiteral("GET /api/v1/areas");
        // run() passes no status here, so "active" is the default of createTableApi. The numeric
        // area id 3 goes out as a number.
        QTest::newRow("createTableApi") << 0 << QStringLiteral("POST /api/v1/tables")
                                        << QByteArray("{\"table_code\":\"T9\",\"area_id\":3,\"seating_capacity\":6,\"status\":\"active\"}")
                                        << QStringList{tables, areas};
        QTest::newRow("createTableApi, text area id") << 1 << QStringLiteral("POST /api/v1/tables")
                                        << QByteArray("{\"table_code\":\"T9\",\"area_id\":\"a1\",\"seating_capacity\":2,\"status\":\"inactive\"}")
                                        << QStringList{tables, areas};
        // run() passes the area id as the number 3, yet an update sends it as the text "3", unlike
        // the create above.
        QTest::newRow("updateTableApi") << 2 << QStringLiteral("PUT /api/v1/tables/15")
                                        << QByteArray("{\"table_code\":\"T9\",\"area_id\":\"3\",\"seating_capacity\":4,\"status\":\"inactive\"}")
                                        << QStringList{tables, areas};
        QTest::newRow("deleteTableApi") << 3 << QStringLiteral("DELETE /api/v1/tables/15") << QByteArray()
                                        << QStringList{tables, areas};
        QTest::newRow("createAreaApi") << 4 << QStringLiteral("POST /api/v1/areas")
                                       << QByteArray("{\"area_name\":\"Terrace\"}") << QStringList{areas};
        QTest::newRow("updateAreaApi") << 5 << QStringLiteral("PUT /api/v1/areas/3")
                                       << QByteArray("{\"area_name\":\"Roof\"}") << QStringList{areas};
        // Deleting an area reloads the areas first and then the tables; the table changes do it
        // the other way round.
        QTest::newRow("deleteAreaApi") << 6 << QStringLiteral("DELETE /api/v1/areas/3") << QByteArray()
                                       << QStringList{areas, tables};
        QTest::newRow("regenerateTableQrCodeApi") << 7 << QStringLiteral("POST /api/v1/qrcodes/regenerate/h4sh")
                                                  << QByteArray() << QStringList{tables};
    }
    void changesSendTheirRequestAndReloadInOrder()
    {
        QFETCH(int, operation);
        QFETCH(QString, request);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, reloads);
        FloorFixture f;
        const QStringList parts = request.split(QLatin1Char(' '));
        f.server->on(parts.at(0).toLatin1(), parts.at(1)).reply(200, Json{{"status", true}, {"message", "Saved"}});
        f.server->on("GET", "/api/v1/tables").reply(200, Json{{"status", true}, {"tables", Json::array({tableEntry("1", "T1")})}});
        f.server->on("GET", "/api/v1/areas").reply(200, Json{{"status", true}, {"areas", Json::array()}});

        const bool ok = await(run(f.c(), operation));
        QVERIFY(ok);
        // A create whose list was never loaded here reads it before the send (what an unknown
        // outcome is read back against).
        QStringList note;
        if (operation == 0 || operation == 1)
            note = QStringList{QStringLiteral("GET /api/v1/tables")};
        else if (operation == 4)
            note = QStringList{QStringLiteral("GET /api/v1/areas")};
        // For createTableApi the full trail is GET tables, POST tables, GET tables, GET areas: the
        // read beforehand, the change and its two reloads. For deleteTableApi the first of these
        // is absent.
        QCOMPARE(f.trail(), note + QStringList{request} + reloads);
        // The change comes right after the reads in note, so its index is 1 for a create and 0 for
        // the other operations. Bodies are parsed and written out again below, so spacing does not
        // matter.
        const QByteArray sent = f.server->requests().at(note.size()).body;
        if (body.isEmpty())
            QVERIFY(sent.isEmpty());
        else
            QCOMPARE(Json::parse(sent).dump(), Json::parse(body.constData()).dump());
        // Only the QR regeneration shows a banner of its own.
        QCOMPARE(f.banners->lines(), operation == 7 ? QStringList{QStringLiteral("success: Saved")} : QStringList{});
    }

    void refusalShowsTheMessageOrTheFixedText_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("fixed");
        QTest::newRow("createTableApi") << 0 << QStringLiteral("POST /api/v1/tables") << QStringLiteral("Failed to add table");
        QTest::newRow("updateTableApi") << 2 << QStringLiteral("PUT /api/v1/tables/15") << QStringLiteral("Failed to update table");
        QTest::newRow("deleteTableApi") << 3 << QStringLiteral("DELETE /api/v1/tables/15") << QStringLiteral("Failed to delete table");
        QTest::newRow("createAreaApi") << 4 << QStringLiteral("POST /api/v1/areas") << QStringLiteral("Failed to add area");
        QTest::newRow("updateAreaApi") << 5 << QStringLiteral("PUT /api/v1/areas/3") << QStringLiteral("Failed to update area");
        QTest::newRow("deleteAreaApi") << 6 << QStringLiteral("DELETE /api/v1/areas/3") << QStringLiteral("Failed to delete area");
        QTest::newRow("regenerateTableQrCodeApi") << 7 << QStringLiteral("POST /api/v1/qrcodes/regenerate/h4sh")
                                                  << QStringLiteral("Failed to regenerate QR code");
    }
    void refusalShowsTheMessageOrTheFixedText()
    {
        QFETCH(int, operation);
        QFETCH(QString, request);
        QFETCH(QString, fixed);
        FloorFixture f;
        const QStringList parts = request.split(QLatin1Char(' '));
        // "success" is not read; "errors" is not shown; the fixed text stands in for a missing message.
        f.server->on(parts.at(0).toLatin1(), parts.at(1))
            .reply(422, Json{{"success", true}, {"errors", {{"name", Json::array({"taken"})}}}})
            .reply(409, Json{{"status", false}, {"message", "Code already in use"}});
        // The same operation runs twice on one controller. The first run gets the 422 without a
        // message and must show the fixed text; the second gets the 409 and must show the server's
        // own words.
        QVERIFY(!await(run(f.c(), operation)));
        QVERIFY(!await(run(f.c(), operation)));
        QCOMPARE(f.banners->lines(), (QStringList{QStringLiteral("error: ") + fixed, QStringLiteral("error: Code already in use")}));
        // Nothing is reloaded (a create whose list was never loaded reads it before each send).
        QStringList note;
        if (operation == 0)
            note = QStringList{QStringLiteral("GET /api/v1/tables")};
        else if (operation == 4)
            note = QStringList{QStringLiteral("GET /api/v1/areas")};
        // The list read before a create is not scripted here, so it fails and the list still
        // counts as never loaded; that is why the second create reads it again. That read does not
        // go on to the POS tables as fetchTablesApi would.
        QCOMPARE(f.trail(), note + QStringList{request} + note + QStringList{request});
    }

    void transportFailureShowsTheConnectionError()
    {
        FloorFixture f;
        f.server->stop();
        QVERIFY(!await(f.c().floor().createAreaApi(QStringLiteral("Terrace"))));
        // The area list was never loaded, and the server is down for that read too, yet the user
        // gets just one banner.
        QCOMPARE(f.banners->requests.size(), 1);
        // Only the start is compared, because the rest is the network layer's own wording.
        QVERIFY(f.banners->last().startsWith(QStringLiteral("error: Connection error: ")));
    }

    void qrRegenerationBannerTexts()
    {
        FloorFixture f;
        f.server->on("POST", "/api/v1/qrcodes/regenerate/12")
            .reply(200, Json{{"status", true}})
            .reply(200, Json{{"status", true}, {"message", 42}});
        // The first reply has no message and gives the fixed text; the second has the number 42,
        // which is shown as text. The table reload after each is not scripted, and its failure may
        // neither turn the result false nor add a banner.
        QVERIFY(await(f.c().floor().regenerateTableQrCodeApi(QStringLiteral("12"))));
        QVERIFY(await(f.c().floor().regenerateTableQrCodeApi(QStringLiteral("12"))));
        QCOMPARE(f.banners->lines(), (QStringList{QStringLiteral("success: QR Code regenerated"), QStringLiteral("success: 42")}));
    }

    // The domain built alone knows no POS table: none stands in for a table list it cannot have,
    // none names a reservation's table. Its sign-out hooks clear what is its own.
    void aDomainAloneHasNoPosTables()
    {
        FloorFixture f;
        f.server->on("GET", "/api/v1/tables").reply(500, Json{{"message", "Server Error"}});
        f.server->on("PUT", "/api/v1/reservations/1").reply(409, Json{{"status", false}, {"message", "Table taken"}});
        // Built apart from the fixture's controller, so no catalogue stands behind it. The fixture
        // still supplies the server and the banners.
        FloorDomain floor;
        floor.tables().replace({localTable(QStringLiteral("5"))});
        await(floor.fetchTablesApi());
        // In a controller the 500 would lead on to the POS tables; here the load stops after one
        // request and keeps the row.
        QCOMPARE(f.trail(), QStringList{QStringLiteral("GET /api/v1/tables")});
        QCOMPARE(floor.tables().size(), 1);

        RestaurantReservation booked;
        booked.id = QStringLiteral("1");
        floor.reservations().replace({booked});
        QVERIFY(!await(floor.assignReservationTable(QStringLiteral("1"), QStringLiteral("P2"))));
        // Without POS tables the code "P2" cannot be turned into an id, so the request carries an
        // explicit null. The body is compared byte by byte.
        QCOMPARE(f.only("PUT", QStringLiteral("/api/v1/reservations/1")).body, QByteArray("{\"table_id\":null}"));

        // These values are set away from their cleared state first, so that the checks below can
        // fail. Both hooks run before the checks, which therefore look at their joint effect.
        floor.setSelectedAreaFilter(QStringLiteral("Patio"));
        floor.setAreasFromServer(true);
        floor.setIsTablesLoading(true);
        floor.resetBusyFlags();
        floor.clearSessionState();
        QVERIFY(!floor.isTablesLoading());
        // The cleared filter is the text "All", not an empty string.
        QCOMPARE(floor.selectedAreaFilter(), QStringLiteral("All"));
        QVERIFY(!floor.areasFromServer());
        QVERIFY(floor.tables().isEmpty());
        QVERIFY(floor.reservations().isEmpty());
    }

private:
    // Turns the operation number of the two data tables into a call. It is no slot, so Qt Test
    // does not run it as a test. The default branch takes 7 and any other number: a new operation
    // needs its own case, and a new create also belongs in the note conditions of both tests.
    static QCoro::Task<bool> run(RestaurantController &c, int operation)
    {
        switch (operation) {
        case 0: return c.floor().createTableApi(Json(3), 6, QStringLiteral("T9"));
        case 1: return c.floor().createTableApi(Json("a1"), 2, QStringLiteral("T9"), QStringLiteral("inactive"));
        // The three text arguments are table id, status and code. Swapping them still compiles;
        // the expected path and body in the data row are what would show it.
        case 2: return c.floor().updateTableApi(Json(3), 4, QStringLiteral("15"), QStringLiteral("inactive"), QStringLiteral("T9"));
        case 3: return c.floor().deleteTableApi(QStringLiteral("15"));
        case 4: return c.floor().createAreaApi(QStringLiteral("Terrace"));
        case 5: return c.floor().updateAreaApi(Json(3), QStringLiteral("Roof"));
        // The area id is text here and a number in the update above; both must give the path
        // /api/v1/areas/3.
        case 6: return c.floor().deleteAreaApi(Json("3"));
        default: return c.floor().regenerateTableQrCodeApi(QStringLiteral("h4sh"));
        }
    }
};

// The .moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file.
QUENMORA_TEST(TestFloorTables)

#include "tst_floor_tables.moc"
