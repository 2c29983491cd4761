// The areas screen, its area dialogs and an area's table sheet over a controller with a
// scripted server: search and counts, the dialogs' checks, requests and banners, which tables
// belong to an area, the head counts, the hand-over to the POS and the add-table dialog.
#include "TestMain.h"
#include "../controller_floor/FloorFixture.h"
#include "RecordBuilders.h"

#include "restaurant/models/RestaurantArea.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/views/areas/RestaurantAreaForm.h"
#include "restaurant/views/areas/RestaurantAreaTablesSheet.h"
#include "restaurant/views/areas/RestaurantAreasRules.h"
#include "restaurant/views/areas/RestaurantAreasScreen.h"

#include <QtTest/QSignalSpy>

using quenmora::test::await;
using quenmora::test::FloorFixture;
using quenmora::wire::Json;
using namespace quenmora::areas;

namespace {

// tablesCount is the count held in the area's own record, apart from any tables loaded in the
// controller.
RestaurantArea areaRow(const QString &id, const QString &name, int tablesCount = 0)
{
    RestaurantArea a;
    a.id = id;
    a.name = name;
    a.tablesCount = tablesCount;
    return a;
}

// The area id is optional and held as Json, so a test can give it as a number, as a string or not
// at all; without it only areaName ties the table to an area.
RestaurantTable areaTable(const QString &id, const QString &code, const QString &areaName, TableStatus status,
                       std::optional<Json> areaId = {})
{
    RestaurantTable t = quenmora::test::table(id, code, status);
    t.areaName = areaName;
    t.areaId = std::move(areaId);
    return t;
}

// Joins each visible row as "name=label", so one comparison covers the filter, the order of the
// rows and the table counts.
QStringList names(const RestaurantAreasScreen &s)
{
    QStringList out;
    for (int i = 0; i < s.rowCount(); ++i)
        out.append(s.data(s.index(i), RestaurantAreasScreen::NameRole).toString() + QLatin1Char('=')
                   + s.data(s.index(i), RestaurantAreasScreen::TableLabelRole).toString());
    return out;
}

}  // namespace

class TestAreasScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void searchCountsAndTexts()
    {
        FloorFixture f;
        RestaurantAreasScreen s(f.c());
        QCOMPARE(s.contentState(), QStringLiteral("empty"));
        QCOMPARE(s.emptyText(), QStringLiteral("No areas found"));
        // With no areas held, the loading flag decides between "loading" and "empty". Once areas
        // are there the state is "items" even though the flag is still set.
        f.c().floor().setIsAreasLoading(true);
        QCOMPARE(s.contentState(), QStringLiteral("loading"));
        f.c().floor().areas().replace({areaRow("1", "Terrace"), areaRow("2", "Rooftop", 3), areaRow("3", "Garden")});
        QCOMPARE(s.contentState(), QStringLiteral("items"));
        f.c().floor().setIsAreasLoading(false);
        // Two of these three tables count for Terrace: letter case is ignored, but the leading
        // space in " Terrace" keeps T2 out. Rooftop has no table here and shows the 3 from its own
        // record.
        f.c().floor().tables().replace({areaTable("1", "T1", "terrace", TableStatus::available),
            areaTable("2", "T2", " Terrace", TableStatus::available),
            areaTable("3", "T3", "TERRACE", TableStatus::available)});
        QCOMPARE(names(s), (QStringList{"Terrace=2 Tables", "Rooftop=3 Tables", "Garden=0 Tables"}));
        // Only the tables are replaced, yet the labels change: Terrace drops from 2 to 0 and
        // Garden rises to 1, with the singular "Table". The count therefore comes from the tables
        // now held, not from a stored result.
        f.c().floor().tables().replace({areaTable("1", "T1", "Garden", TableStatus::available)});
        QCOMPARE(names(s), (QStringList{"Terrace=0 Tables", "Rooftop=3 Tables", "Garden=1 Table"}));

        // The search is trimmed and ignores case, so "  RoOf " finds Rooftop. The showing text
        // counts the matches, while the total still counts all three areas.
        s.setSearchText(QStringLiteral("  RoOf "));
        QCOMPARE(names(s), QStringList{"Rooftop=3 Tables"});
        QCOMPARE(s.showingText(), QStringLiteral("Showing 1 area"));
        QCOMPARE(s.totalText(), QStringLiteral("Total 3 Areas"));
        QCOMPARE(s.totalCount(), 3);
        // The empty text quotes the search as it is used, trimmed and in small letters, not as it
        // was typed.
        s.setSearchText(QStringLiteral("  Lawn "));
        QCOMPARE(s.contentState(), QStringLiteral("empty"));
        QCOMPARE(s.emptyText(), QStringLiteral("No areas match \"lawn\""));
        // A search of spaces alone trims to nothing and filters nothing, so all three rows return.
        s.setSearchText(QStringLiteral("   "));
        QCOMPARE(s.query(), QString());
        QCOMPARE(s.rowCount(), 3);
        // The limit itself is not narrow: 639 is, 640 is not.
        s.setAvailableWidth(639);
        QVERIFY(s.narrow());
        s.setAvailableWidth(640);
        QVERIFY(!s.narrow());
    }

    void refreshLoadsAreasThenTables()
    {
        FloorFixture f;
        f.server->on("GET", "/api/v1/areas").reply(200, Json{{"status", true}, {"areas", Json::array()}});
        f.server->on("GET", "/api/v1/tables").reply(200, Json{{"status", true}, {"tables", Json::array({Json{{"id", 1}}})}});
        RestaurantAreasScreen s(f.c());
        await(s.runRefresh());
        // The trail compares the order too, so the tables have to be requested after the areas.
        QCOMPARE(f.trail(), (QStringList{"GET /api/v1/areas", "GET /api/v1/tables"}));
    }

    void areaDialogs()
    {
        FloorFixture f;
        // Marks the areas as coming from the server. madeUpAreasAreNeverSent() leaves this unset,
        // and there no request goes out.
        f.c().floor().setAreasFromServer(true);
        f.server->on("POST", "/api/v1/areas").reply(200, Json{{"status", true}});
        // The edit is refused on purpose, to follow a failed save through the banner and the
        // finished signal.
        f.server->on("PUT", "/api/v1/areas/4").reply(422, Json{{"status", false}, {"message", "Name taken"}});
        f.server->on("DELETE", "/api/v1/areas/4").reply(200, Json{{"status", true}});
        // These two answers serve the reloads that follow a successful change.
        f.server->on("GET", "/api/v1/areas").reply(200, Json{{"status", true}, {"areas", Json::array()}});
        f.server->on("GET", "/api/v1/tables").reply(200, Json{{"status", true}, {"tables", Json::array()}});
        RestaurantAreaForm form(f.c());
        QSignalSpy finished(&form, &RestaurantAreaForm::finished);

        form.openForAdd();
        QCOMPARE(form.title(), QStringLiteral("Add Area"));
        form.setName(QStringLiteral("   "));
        // save() checks the name before anything is sent and reports a blank one through
        // nameError(), while runSave() can be awaited until the server has answered.
        QVERIFY(!form.save());
        QCOMPARE(form.nameError(), QStringLiteral("Please enter area name"));
        form.setName(QStringLiteral("  Rooftop "));
        QVERIFY(await(form.runSave()));
        // The whole body is compared, so the name must arrive trimmed and no other field may be
        // sent with it.
        QCOMPARE(f.only("POST", QStringLiteral("/api/v1/areas")).json().dump(), Json({{"area_name", "Rooftop"}}).dump());
        QCOMPARE(f.banners->last(), QStringLiteral("success: Area \"Rooftop\" added successfully"));
        // One signal after two attempts: the save refused for its blank name did not emit
        // finished.
        QCOMPARE(finished.count(), 1);

        form.openForEdit(QStringLiteral("4"), QStringLiteral("Patio"));
        QCOMPARE(form.name(), QStringLiteral("Patio"));
        QVERIFY(!await(form.runSave()));
        QCOMPARE(f.banners->last(), QStringLiteral("error: Name taken"));
        // A save refused by the server still emits finished, with false as its argument, so a
        // listener has to read the argument and not take the signal as success.
        QCOMPARE(finished.count(), 2);
        QCOMPARE(finished.last().at(0).toBool(), false);

        QCOMPARE(form.deleteMessage(),
                 QStringLiteral("Are you sure you want to delete \"Patio\"? An area that still has tables is not deleted: "
                                "move or delete its tables first."));
        // The form still holds area 4 after the failed save, so the delete goes to that id and its
        // banner names Patio.
        QVERIFY(await(form.runDelete()));
        QCOMPARE(f.banners->last(), QStringLiteral("success: Area \"Patio\" deleted successfully"));
        // The reload of the tables may still be under way when runDelete() returns, so the check
        // waits for it. The count covers the whole test: the add and the refused edit must not
        // have asked for the tables.
        QTRY_COMPARE(f.server->count("GET", QStringLiteral("/api/v1/tables")), 1);
    }

    // Areas made from the POS tables carry made-up ids: nothing is sent for them.
    void madeUpAreasAreNeverSent()
    {
        FloorFixture f;
        f.c().floor().areas().replace({areaRow("area_patio", "Patio")});
        RestaurantAreaForm form(f.c());
        form.openForEdit(QStringLiteral("area_patio"), QStringLiteral("Patio"));
        QVERIFY(!await(form.runSave()));
        QVERIFY(!await(form.runDelete()));
        RestaurantAreaTablesSheet sheet(f.c());
        sheet.openFor(QStringLiteral("area_patio"), QStringLiteral("Patio"));
        sheet.openAddTable();
        sheet.setCode(QStringLiteral("P9"));
        QVERIFY(!await(sheet.runSaveTable()));
        // Covers the edit, the delete and the new table together: all three must be refused before
        // a request is made.
        QVERIFY(f.server->requests().isEmpty());
        QVERIFY(f.banners->last().startsWith(QStringLiteral("error: The areas have not loaded")));
    }

    void sheetMembersCountsAndHandOff()
    {
        FloorFixture f;
        f.c().admin().setUserRoles({QStringLiteral("Admin")});
        f.c().admin().setUserIsAdministrator(true);
        RestaurantAreaTablesSheet sheet(f.c());
        // Belongs to the sheet by its area id alone, as its area name is a different one. The id
        // is the number 5 here and the string "5" in openFor(), so the two must match across
        // types.
        RestaurantTable running = areaTable("1", "T1", "Elsewhere", TableStatus::occupied, Json(5));
        running.activeOrderNumber = 42;
        running.activeOrderStatus = QStringLiteral("kot");
        running.activeOrderTotal = 735.5;
        // Has an order id but no order number, so the tile must fall back to the id and show #88.
        RestaurantTable idOnly = areaTable("3", "T3", "Terrace", TableStatus::billed);
        idOnly.activeOrderId = QStringLiteral("88");
        // T2 belongs by name although its area id is 9, and here the spaces around the name are
        // ignored. T4 matches neither by id nor by name and is left out.
        f.c().floor().tables().replace({running, areaTable("2", "T2", " terrace ", TableStatus::reserved, Json(9)),
            idOnly, areaTable("4", "T4", "Hall", TableStatus::available, Json("7")),
            areaTable("5", "T5", "Terrace", TableStatus::available)});
        sheet.openFor(QStringLiteral("5"), QStringLiteral("Terrace"));
        QCOMPARE(sheet.rowCount(), 4);
        // T5 is the available table; the occupied T1 and the billed T3 are running. The reserved
        // T2 counts only in the total, so 1 and 2 do not add up to 4.
        QCOMPARE(sheet.tablesText() + sheet.availableText() + sheet.runningText(),
                 QStringLiteral("4 Tables • 1 Available • 2 Running"));
        const QVariantMap first = sheet.data(sheet.index(0), RestaurantAreaTablesSheet::TileRole).toMap();
        QCOMPARE(first.value(QStringLiteral("orderText")).toString(), QStringLiteral("#42"));
        QCOMPARE(first.value(QStringLiteral("orderStatus")).toString(), QStringLiteral("KOT"));
        // The total of 735.5 is shown in whole rupees, rounded up to 736.
        QCOMPARE(first.value(QStringLiteral("billText")).toString(), QStringLiteral("₹736"));
        QCOMPARE(first.value(QStringLiteral("actionLabel")).toString(), QStringLiteral("Open Order (POS)"));
        // The rows keep the order of the controller's tables without T4, so they are T1, T2, T3
        // and T5, and index 2 is T3.
        const QVariantMap third = sheet.data(sheet.index(2), RestaurantAreaTablesSheet::TileRole).toMap();
        QCOMPARE(third.value(QStringLiteral("orderText")).toString(), QStringLiteral("#88"));
        const QVariantMap reserved = sheet.data(sheet.index(1), RestaurantAreaTablesSheet::TileRole).toMap();
        QCOMPARE(reserved.value(QStringLiteral("hasOrder")).toBool(), false);
        QCOMPARE(reserved.value(QStringLiteral("actionLabel")).toString(), QStringLiteral("Seat & Take Order"));

        // A reserved table keeps the order type; an available one takes dine-in.
        f.c().cart().assignOrderType(OrderType::takeaway);
        // Takes the table's id, not its row. The hand-over selects the table in the cart and
        // switches the tab, but leaves the table reserved.
        sheet.handOff(QStringLiteral("2"));
        QCOMPARE(f.c().cart().selectedTable()->id, QStringLiteral("2"));
        QCOMPARE(f.c().cart().orderType(), OrderType::takeaway);
        QCOMPARE(f.c().session().selectedTabIndex(), 1);
        QCOMPARE(f.c().floor().tables().at(1).status, TableStatus::reserved);
        // T5 is available, so the takeaway left from the step before must give way to dine-in.
        sheet.handOff(QStringLiteral("5"));
        QCOMPARE(f.c().cart().orderType(), OrderType::dineIn);

        // The open sheet follows the new tables. With none available and none running those two
        // texts are empty, so the joined text has no zero counts and no stray separators.
        f.c().floor().tables().replace({areaTable("9", "R1", "Terrace", TableStatus::reserved)});
        QCOMPARE(sheet.tablesText() + sheet.availableText() + sheet.runningText(), QStringLiteral("1 Table"));
        // Each limit belongs to the wider layout: two columns start at 480 and three at 640.
        QCOMPARE(sheetColumns(479), 1);
        QCOMPARE(sheetColumns(480), 2);
        QCOMPARE(sheetColumns(640), 3);
    }

    void addTableToTheArea()
    {
        FloorFixture f;
        f.c().floor().setAreasFromServer(true);
        f.server->on("POST", "/api/v1/tables").reply(200, Json{{"status", true}});
        f.server->on("GET", "/api/v1/tables").reply(200, Json{{"status", true}, {"tables", Json::array()}});
        f.server->on("GET", "/api/v1/areas").reply(200, Json{{"status", true}, {"areas", Json::array()}});
        RestaurantAreaTablesSheet sheet(f.c());
        QSignalSpy added(&sheet, &RestaurantAreaTablesSheet::added);
        sheet.openFor(QStringLiteral("5"), QStringLiteral("Terrace"));
        QCOMPARE(sheet.addTitle(), QStringLiteral("Add Table in Terrace"));
        sheet.openAddTable();
        QCOMPARE(sheet.seatsText(), QStringLiteral("4 Seats"));
        // Five removals from 4 seats would end at -1; the count stops at 1 instead, and one
        // addSeat() then gives the 2 sent as seating_capacity.
        for (int i = 0; i < 5; ++i)
            sheet.removeSeat();
        QCOMPARE(sheet.seats(), 1);
        QCOMPARE(sheet.seatsText(), QStringLiteral("1 Seat"));
        sheet.addSeat();
        // No code has been entered yet, so saveTable() refuses at once and sets the message for
        // the field.
        QVERIFY(!sheet.saveTable());
        QCOMPARE(sheet.codeError(), QStringLiteral("Please enter table code (e.g. T1, T2)"));
        sheet.setCode(QStringLiteral(" R4 "));
        QVERIFY(await(sheet.runSaveTable()));
        // The code is sent trimmed, the area goes by the id given to openFor(), and the new table
        // is sent as "active".
        QCOMPARE(f.only("POST", QStringLiteral("/api/v1/tables")).json().dump(),
                 Json({{"table_code", "R4"}, {"area_id", "5"}, {"seating_capacity", 2}, {"status", "active"}}).dump());
        QCOMPARE(f.banners->last(), QStringLiteral("success: Table \"R4\" added to Terrace"));
        // Only the save that reached the server emits added; the one refused for its missing code
        // does not.
        QCOMPARE(added.count(), 1);
        QCOMPARE(added.at(0).at(0).toBool(), true);
    }
};

QUENMORA_TEST(TestAreasScreens)
#include "tst_areas_screens.moc"
