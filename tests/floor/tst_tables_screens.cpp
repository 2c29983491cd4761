// The tables screen and the table forms over a controller with a scripted server: the rows of
// the three views, what the card buttons, the actions sheet and the running bill do, the POS
// hand-off behind "Show POS", the forms' area choices, checks and requests, and the areas made
// from the POS tables that never stand in for the server's.
#include "TestMain.h"
#include "RequestsEnded.h"
#include "../controller_floor/FloorFixture.h"
#include "RecordBuilders.h"

#include "restaurant/models/RestaurantArea.h"
#include "restaurant/models/RestaurantKOT.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/views/tables/RestaurantTableForm.h"
#include "restaurant/views/tables/RestaurantTablesScreen.h"

#include <QtTest/QSignalSpy>

using quenmora::test::await;
using quenmora::test::FloorFixture;
using quenmora::test::keysOf;
using quenmora::test::table;
using quenmora::wire::Json;

namespace {

// The area is set by name only, and the name is enough here: the screen's section titles and its
// area filter both work on it. A bill left out is 0.
RestaurantTable tableInArea(const QString &id, const QString &code, const QString &area, TableStatus status,
                       double bill = 0)
{
    RestaurantTable t = table(id, code, status, std::nullopt, bill);
    t.areaName = area;
    return t;
}

// Only id and name are filled in, which is all the pill test looks at.
RestaurantArea area(const QString &id, const QString &name)
{
    RestaurantArea a;
    a.id = id;
    a.name = name;
    return a;
}

// The ids go out as JSON numbers, while the form holds them as strings, so 3 becomes "3". Hall
// comes first, and that order matters: the add form preselects the first area.
Json areasReply()
{
    return Json{{"status", true},
                {"areas", Json::array({Json{{"id", 3}, {"area_name", "Hall"}}, Json{{"id", 4}, {"area_name", "Patio"}}})}};
}

// "section:Hall(2 Tables)" or "tables:T1,T2" per row.
QStringList rowsOf(const RestaurantTablesScreen &s)
{
    // The rows are read through the model's roles, as a view would read them, and flattened to
    // text. One comparison then covers the order of the sections, their counts and where the cards
    // wrap.
    QStringList out;
    for (int i = 0; i < s.rowCount(); ++i) {
        const QModelIndex at = s.index(i);
        if (s.data(at, RestaurantTablesScreen::KindRole).toString() == u"section") {
            out.append(QStringLiteral("section:%1(%2)")
                           .arg(s.data(at, RestaurantTablesScreen::TitleRole).toString(),
                                s.data(at, RestaurantTablesScreen::CountTextRole).toString()));
            continue;
        }
        // The cells of a row keep their order from left to right, so "tables:T1,T2" and
        // "tables:T2,T1" count as different results.
        QStringList codes;
        for (const QVariant &cell : s.data(at, RestaurantTablesScreen::CellsRole).toList())
            codes.append(cell.toMap().value(QStringLiteral("tableCode")).toString());
        out.append(QStringLiteral("tables:") + codes.join(QLatin1Char(',')));
    }
    return out;
}

}  // namespace

// Qt Test runs each private slot as a test of its own, and a slot ending in _data supplies the
// rows for the slot it is named after. Each test builds its own FloorFixture, so no controller
// state or scripted reply carries over and the tests don't depend on their order.
class TestTablesScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rowsFollowViewWidthAndFilters()
    {
        // The fixture is declared before the screen because the screen works on the fixture's
        // controller. Locals are destroyed in reverse order, so the screen goes first.
        FloorFixture f;
        RestaurantTablesScreen s(f.c());
        QVERIFY(s.empty());
        // The tables arrive after the screen was built, so the rows below also prove that it
        // follows later changes to the collection.
        f.c().floor().tables().replace({tableInArea("1", "T1", "Hall", TableStatus::available),
            tableInArea("2", "T2", "Hall", TableStatus::occupied, 480.4),
            tableInArea("3", "T3", "Hall", TableStatus::available),
            tableInArea("4", "P1", "Patio", TableStatus::billed)});
        // Hall's three tables wrap into two rows, and P1 does not fill the gap beside T3, because
        // a new area starts with its own section row.
        s.setAvailableWidth(600);  // two cards a row
        QCOMPARE(rowsOf(s), (QStringList{"section:Hall(3 Tables)", "tables:T1,T2", "tables:T3", "section:Patio(1 Table)",
                                         "tables:P1"}));
        s.setViewType(QStringLiteral("grid"));  // three tiles a row
        QCOMPARE(rowsOf(s), (QStringList{"section:Hall(3 Tables)", "tables:T1,T2,T3", "section:Patio(1 Table)", "tables:P1"}));
        // "running" takes in billed tables as well as occupied ones: T2 is occupied and P1 is
        // billed, and both stay. The section counts cover only the tables left by the filter, so
        // Hall falls from 3 Tables to 1 Table, in the singular.
        s.setAvailabilityFilter(QStringLiteral("running"));
        QCOMPARE(s.availabilityLabel(), QStringLiteral("Showing: Running"));
        QCOMPARE(rowsOf(s), (QStringList{"section:Hall(1 Table)", "tables:T2", "section:Patio(1 Table)", "tables:P1"}));
        // The area is matched without regard to case or outer spaces, so "patio " finds Patio, yet
        // the filter is stored exactly as given. The running filter still applies, and P1 passes
        // both.
        s.selectArea(QStringLiteral("patio "));
        QCOMPARE(f.c().floor().selectedAreaFilter(), QStringLiteral("patio "));
        QCOMPARE(rowsOf(s), (QStringList{"section:Patio(1 Table)", "tables:P1"}));
        // No table lies in Roof, so not even a section row remains.
        s.selectArea(QStringLiteral("Roof"));
        QVERIFY(s.empty());

        // A cell is looked up by table id whatever the filters hide: T2 is found although the Roof
        // filter leaves no rows. Its bill of 480.4 is shown without the fraction.
        const QVariantMap t2 = s.cell(QStringLiteral("2"));
        QCOMPARE(t2.value(QStringLiteral("stateLabel")).toString(), QStringLiteral("Running"));
        QCOMPARE(t2.value(QStringLiteral("middleText")).toString(), QStringLiteral("₹480"));
        QCOMPARE(t2.value(QStringLiteral("first")).toMap().value(QStringLiteral("label")).toString(), QStringLiteral("Show Order"));
    }

    void areaPillsAndTheAllArea()
    {
        FloorFixture f;
        RestaurantTablesScreen s(f.c());
        // One area is really called "All", the same word that stands for no area filter.
        f.c().floor().areas().replace({area("3", "Hall"), area("9", "All")});
        // The filter is set on the floor domain rather than through the screen, with a leading
        // space and in lower case. The Hall pill must still show as selected.
        f.c().floor().setSelectedAreaFilter(QStringLiteral(" hall"));
        QStringList shown;
        for (const QVariant &p : s.areaPills()) {
            const QVariantMap m = p.toMap();
            // A star marks a selected pill, so labels, order and selection are checked in one
            // comparison.
            shown.append(m.value(QStringLiteral("label")).toString()
                         + (m.value(QStringLiteral("selected")).toBool() ? QStringLiteral("*") : QString()));
        }
        QCOMPARE(shown, (QStringList{"All Areas", "Hall*", "All"}));
        // The built-in pill at 0 and the server's area at 2 share this filter value, so both show
        // as selected.
        s.selectArea(QStringLiteral("All"));
        QCOMPARE(s.areaPills().at(0).toMap().value(QStringLiteral("selected")).toBool(), true);
        QCOMPARE(s.areaPills().at(2).toMap().value(QStringLiteral("selected")).toBool(), true);
    }

    void ticketChipCountsOnlyTheTablesOwnOpenTickets()
    {
        FloorFixture f;
        RestaurantTablesScreen s(f.c());
        // T1 is a prefix of T10. A ticket matched by the start of its code would be counted for
        // both tables, so the codes must be compared whole.
        f.c().floor().tables().replace({tableInArea("1", "T1", "Hall", TableStatus::occupied),
            tableInArea("2", "T10", "Hall", TableStatus::occupied)});
        RestaurantKOT open;
        open.tableCode = QStringLiteral("T10");
        open.status = KotStatus::preparing;
        // The copy differs from the open ticket in its status alone. T10 therefore has two tickets
        // but a chip of "1 KOT", because a served one is no longer open.
        RestaurantKOT served = open;
        served.status = KotStatus::served;
        f.c().kitchen().kots().replace({open, served});
        QCOMPARE(s.cell(QStringLiteral("1")).value(QStringLiteral("kotChip")).toString(), QString());
        QCOMPARE(s.cell(QStringLiteral("2")).value(QStringLiteral("kotChip")).toString(), QStringLiteral("1 KOT"));
    }

    void cardButtonsSheetAndBill()
    {
        FloorFixture f;
        // Seating a guest opens the POS, which needs a permission, so the user is made an
        // administrator before any button is pressed.
        f.c().admin().setUserRoles({QStringLiteral("Admin")});
        f.c().admin().setUserIsAdministrator(true);
        RestaurantTablesScreen s(f.c());
        f.c().floor().tables().replace({tableInArea("1", "T1", "Hall", TableStatus::available),
            tableInArea("2", "T2", "Hall", TableStatus::occupied, 350)});
        // The cart starts as a delivery with a fee of 40, so that seating a table can be seen to
        // change the order type and leave the fee alone.
        f.c().cart().setOrderType(OrderType::delivery);
        f.c().cart().setDeliveryFee(40);

        s.cardAction(QStringLiteral("1"), RestaurantTablesScreen::Reserve);
        QCOMPARE(f.c().floor().tables().at(0).status, TableStatus::reserved);
        QCOMPARE(f.banners->last(), QStringLiteral("info: Table T1 shown as Reserved on this terminal until the next refresh"));
        s.cardAction(QStringLiteral("1"), RestaurantTablesScreen::Release);
        QCOMPARE(f.c().floor().tables().at(0).status, TableStatus::available);
        QCOMPARE(f.banners->last(), QStringLiteral("info: Table T1 shown as Available on this terminal until the next refresh"));

        // The release above left T1 available, so it is reserved again: this time the guest is
        // seated from a reserved table.
        s.cardAction(QStringLiteral("1"), RestaurantTablesScreen::Reserve);
        // One press does four things: it marks the table occupied, selects it in the cart, turns
        // the order into dine-in and moves to tab 1.
        s.cardAction(QStringLiteral("1"), RestaurantTablesScreen::SeatAndOrder);
        QCOMPARE(f.c().floor().tables().at(0).status, TableStatus::occupied);
        QCOMPARE(f.c().cart().selectedTable()->id, QStringLiteral("1"));
        QCOMPARE(f.c().cart().orderType(), OrderType::dineIn);
        QCOMPARE(f.c().cart().deliveryFee(), 40.0);  // written directly: the delivery fee stays
        QCOMPARE(f.c().session().selectedTabIndex(), 1);

        // Seating left the session on tab 1. Moving to tab 4 makes it visible further down that
        // neither the quick status nor the settling switches tabs.
        f.c().session().setSelectedTabIndex(4);
        s.quickStatus(QStringLiteral("2"), int(TableStatus::billed));
        QCOMPARE(f.c().floor().tables().at(1).status, TableStatus::billed);
        QCOMPARE(f.banners->last(), QStringLiteral("info: Table T2 shown as Billed on this terminal until the next refresh"));

        // The bill shows the 350 the table was built with. T2 was marked billed just before, and
        // that change kept its total.
        const QVariantMap bill = s.runningBill(QStringLiteral("2"));
        QCOMPARE(bill.value(QStringLiteral("form")).toString(), QStringLiteral("note"));
        QCOMPARE(bill.value(QStringLiteral("billText")).toString(), QStringLiteral("₹350"));
        QCOMPARE(bill.value(QStringLiteral("subtitle")).toString(), QStringLiteral("Hall • 4 Persons"));
        QVERIFY(f.server->requests().isEmpty());  // statuses are local

        // "Settle & Free" reads the table's unpaid orders at the server; with none, the table is
        // freed at once.
        f.server->on("GET", "/api/v1/pos/orders").reply(200, Json{{"status", true}, {"orders", Json::array()}});
        // The answer comes back through the event loop, so the status is polled for instead of
        // being read straight after the call.
        s.settleAndFree(QStringLiteral("2"));
        QTRY_COMPARE(f.c().floor().tables().at(1).status, TableStatus::available);
        // Freeing the table also clears its running total, from 350 to 0; otherwise an available
        // table would still carry the last guest's bill.
        QCOMPARE(f.c().floor().tables().at(1).activeOrderTotal, 0.0);
        QCOMPARE(f.banners->last(), QStringLiteral("success: Table T2 marked Available: the server holds no unpaid order for it"));
        QCOMPARE(f.c().session().selectedTabIndex(), 4);
        // The single request is the lookup of unpaid orders. Marking the table available sends
        // nothing, like the other status changes.
        QCOMPARE(f.server->requests().size(), 1);
    }

    void handOffNeedsShowPos()
    {
        FloorFixture f;
        f.c().admin().setUserRoles({QStringLiteral("Waiter")});
        f.c().admin().setUserIsAdministrator(false);
        // The user may see the tables but not the POS, so the screen works while both ways into
        // the POS are refused.
        f.c().admin().setUserPermissions({QStringLiteral("Show Table")});
        RestaurantTablesScreen s(f.c());
        f.c().floor().tables().replace({tableInArea("1", "T1", "Hall", TableStatus::reserved)});
        // The spy has to exist before the first press, since it records only signals emitted after
        // it is connected.
        QSignalSpy denied(&f.c().admin(), &AdminDomain::permissionDenied);
        s.handOff(QStringLiteral("1"));
        s.cardAction(QStringLiteral("1"), RestaurantTablesScreen::SeatAndOrder);
        QCOMPARE(denied.count(), 2);
        QVERIFY(denied.at(0).at(2).toString().contains(QStringLiteral("Required: Show POS")));
        // The permission is checked before anything is changed: a refused press leaves the tab,
        // the cart and the table's status as they were.
        QCOMPARE(f.c().session().selectedTabIndex(), 0);
        QVERIFY(!f.c().cart().selectedTable());
        QCOMPARE(f.c().floor().tables().at(0).status, TableStatus::reserved);

        f.c().admin().setUserPermissions({QStringLiteral("Show Table"), QStringLiteral("Show POS")});
        // A plain hand-off opens tab 1 but leaves the table reserved, whereas SeatAndOrder would
        // mark it occupied.
        s.handOff(QStringLiteral("1"));
        QCOMPARE(f.c().session().selectedTabIndex(), 1);
        QCOMPARE(f.c().floor().tables().at(0).status, TableStatus::reserved);
    }

    void qrRegenerationSendsTheKey()
    {
        FloorFixture f;
        // The path ends in the table's hash, ab12, and not in its id, 1.
        f.server->on("POST", "/api/v1/qrcodes/regenerate/ab12").reply(200, Json{{"status", true}});
        f.server->on("GET", "/api/v1/tables").reply(200, Json{{"status", true}, {"tables", Json::array()}});
        RestaurantTablesScreen s(f.c());
        RestaurantTable hashed = tableInArea("1", "T1", "Hall", TableStatus::available);
        hashed.hash = QStringLiteral("ab12");
        // T2 has neither an id nor a hash, so the empty id passed further down leaves no key to
        // put in the path.
        f.c().floor().tables().replace({hashed, tableInArea("", "T2", "Hall", TableStatus::available)});
        s.regenerateQr(QStringLiteral("1"));
        QVERIFY(f.waitFor("POST", QStringLiteral("/api/v1/qrcodes/regenerate/ab12")));
        QTRY_COMPARE(f.banners->last(), QStringLiteral("success: QR Code regenerated"));
        // The reload finds no tables and asks for the POS tables: let it end first.
        QVERIFY(f.waitFor("GET", QStringLiteral("/api/v1/pos/tables")));
        // No hash and no id: nothing is sent.
        f.server->clearRequests();
        s.regenerateQr(QString());
        QCOMPARE(f.banners->last(), QStringLiteral("error: Failed to regenerate QR code"));
        // The wait comes before the look at the request log, so that a request sent late would
        // still be caught.
        QVERIFY(quenmora::test::requestsEnded());
        QVERIFY(f.server->requests().isEmpty());
    }

    void posTableAreasNeverTakeThePlaceOfTheServers()
    {
        FloorFixture f;
        f.server->on("GET", "/api/v1/areas").reply(200, areasReply());
        // The POS table names its area but gives no area id, so an id has to be made from the
        // name: Roof becomes area_roof.
        f.server->on("GET", "/api/v1/pos/tables")
            .reply(200, Json{{"status", true},
                             {"tables", Json::array({Json{{"id", 7}, {"table_code", "R1"}, {"area_name", "Roof"}}})}});
        RestaurantTableForm form(f.c());
        // Areas made from the POS tables are shown but never offered: their ids are not the server's.
        await(f.c().catalogue().fetchPosTables());
        QCOMPARE(f.c().floor().areas().at(0).id, QStringLiteral("area_roof"));
        QVERIFY(!form.canSave());
        QCOMPARE(form.areaNotice(), QStringLiteral("Add an area first"));
        await(f.c().floor().fetchAreasApi());
        QVERIFY(f.c().floor().areasFromServer());
        // The POS tables are read again after the server's areas have arrived. The list must stay
        // at Hall and Patio: Roof is neither added nor put in their place.
        await(f.c().catalogue().fetchPosTables());
        QCOMPARE(f.c().floor().areas().size(), 2);
        QCOMPARE(f.c().floor().areas().at(0).name, QStringLiteral("Hall"));
        // The same form object that refused before can now save, so it follows the area list
        // instead of reading it once when built.
        QVERIFY(form.canSave());
        QCOMPARE(form.areaNotice(), QString());
    }

    void addFormChecksAndSends()
    {
        FloorFixture f;
        f.server->on("GET", "/api/v1/areas").reply(200, areasReply());
        f.server->on("POST", "/api/v1/tables").reply(200, Json{{"status", true}});
        f.server->on("GET", "/api/v1/tables").reply(200, Json{{"status", true}, {"tables", Json::array()}});
        RestaurantTableForm form(f.c());
        form.openForAdd();
        QCOMPARE(form.title(), QStringLiteral("Add Table"));
        QCOMPARE(form.capacity(), QStringLiteral("4"));
        // Saving is blocked until an area can be offered. Opening the form asks for the areas
        // itself, and once they arrive the first one, Hall with id 3, is preselected.
        QVERIFY(!form.canSave());
        QVERIFY(f.waitFor("GET", QStringLiteral("/api/v1/areas")));
        QTRY_VERIFY(form.canSave());
        QCOMPARE(form.areaId(), QStringLiteral("3"));

        // A code of spaces counts as empty and a capacity of 0 is below the minimum of 1. Both
        // errors are set by the same save, and nothing is posted.
        form.setCode(QStringLiteral("  "));
        form.setCapacity(QStringLiteral("0"));
        QVERIFY(!form.save());
        QCOMPARE(form.codeError(), QStringLiteral("Please enter table code"));
        QCOMPARE(form.capacityError(), QStringLiteral("Seating capacity must be a whole number of at least 1"));
        QCOMPARE(f.server->count("POST", QStringLiteral("/api/v1/tables")), 0);

        // Outer spaces are dropped before sending: " T-07 " goes out as T-07, and " 6 " as the
        // number 6.
        form.setCode(QStringLiteral(" T-07 "));
        form.setCapacity(QStringLiteral(" 6 "));
        form.setAreaId(QStringLiteral("4"));
        form.setActive(false);
        QVERIFY(await(form.runSave()));
        const Json body = f.only("POST", QStringLiteral("/api/v1/tables")).json();
        QCOMPARE(keysOf(body), (QStringList{"table_code", "area_id", "seating_capacity", "status"}));
        // Comparing the whole text pins the types too: area_id travels as a string, while
        // seating_capacity is a number.
        QCOMPARE(body.dump(), std::string("{\"table_code\":\"T-07\",\"area_id\":\"4\",\"seating_capacity\":6,\"status\":\"inactive\"}"));
        QCOMPARE(f.banners->last(), QStringLiteral("success: Table \"T-07\" added successfully"));
    }

    // The dialog closes once the server has the table; a refusal, or an answer lost or spoilt
    // when the read-back finds nothing, keeps it open with what was typed.
    void addFormStaysOpenUntilTheServerHasTheTable_data()
    {
        QTest::addColumn<int>("answer");  // 0 refused, 1 lost and not there, 2 HTML page and there
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("banner");
        QTest::newRow("refused") << 0 << false << QStringLiteral("error: Code taken");
        QTest::newRow("answer lost, not on the server")
            << 1 << false << QStringLiteral("error: Table T-07 was not saved: the server does not have it");
        QTest::newRow("HTML page, on the server")
            << 2 << true << QStringLiteral("success: Table T-07 was saved before its answer was lost");
    }
    void addFormStaysOpenUntilTheServerHasTheTable()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(QString, banner);
        FloorFixture f;
        f.server->on("GET", "/api/v1/areas").reply(200, areasReply());
        // The reference keeps the route at hand so that each data row can script its own answer on
        // it.
        auto &post = f.server->on("POST", "/api/v1/tables");
        // The three answers differ in what they prove. A 422 is a clear refusal, a dropped
        // connection leaves the outcome unknown, and an HTML page with status 200 is no
        // confirmation either, so the last two are settled by reading the tables back.
        if (answer == 0)
            post.reply(422, Json{{"status", false}, {"message", "Code taken"}});
        else if (answer == 1)
            post.dropConnection();
        else
            post.replyText(200, "<html><body>Sign in to the Wi-Fi</body></html>");
        const Json none = Json{{"status", true}, {"tables", Json::array()}};
        const Json held = Json{{"status", true},
                               {"tables", Json::array({Json{{"id", 12}, {"table_code", "T-07"}, {"area_id", 4},
                                                           {"seating_capacity", 6}, {"status", "active"}}})}};
        // The replies are given in turn. The first list lacks T-07, and only in the HTML row does
        // the second one hold it, so the table appears at the server between the two reads.
        f.server->on("GET", "/api/v1/tables").reply(200, none).reply(200, answer == 2 ? held : none);
        RestaurantTableForm form(f.c());
        QSignalSpy closeRequests(&form, &RestaurantTableForm::closeRequested);
        form.openForAdd();
        QVERIFY(f.waitFor("GET", QStringLiteral("/api/v1/areas")));
        QTRY_VERIFY(form.canSave());
        form.setCode(QStringLiteral("T-07"));
        form.setCapacity(QStringLiteral("6"));
        form.setAreaId(QStringLiteral("4"));
        // The return value says only that the checks passed and sending began. It is true in all
        // three rows, including the refused one; the outcome shows later in the banner and the
        // close request.
        QVERIFY(form.save());
        // The dialog waits for the answer: nothing asks it to close while the table is sent.
        QCOMPARE(closeRequests.count(), 0);
        QVERIFY(quenmora::test::requestsEnded());
        // After a success the form stays in its saving state while it asks to be closed. After a
        // failure the state is cleared, so the user can try again.
        QTRY_COMPARE(form.saving(), closes);
        QTRY_COMPARE(closeRequests.count(), closes ? 1 : 0);
        // The filter looks for the text within each banner line, and exactly one line may match.
        // On failure all the banners are printed.
        QVERIFY2(f.banners->lines().filter(banner).size() == 1, qPrintable(f.banners->lines().join(u" | ")));
        // A lost answer must not lead to a second POST, because the first may already have created
        // the table.
        QCOMPARE(f.server->count("POST", QStringLiteral("/api/v1/tables")), 1);
        // What was typed is still there.
        QCOMPARE(form.code(), QStringLiteral("T-07"));
        QCOMPARE(form.capacity(), QStringLiteral("6"));
        QCOMPARE(form.areaId(), QStringLiteral("4"));
    }

    void editFormKeepsAnInactiveTableInactive()
    {
        FloorFixture f;
        f.server->on("GET", "/api/v1/areas").reply(200, areasReply());
        // The first PUT is refused and the second accepted, so one form goes through a failed save
        // and then a good one.
        f.server->on("PUT", "/api/v1/tables/12").reply(422, Json{{"status", false}, {"message", "Code taken"}})
            .reply(200, Json{{"status", true}});
        // Two separate fields are in play: status says whether the table is in use at all, and
        // available_status whether it is free. This table is inactive and available at once.
        f.server->on("GET", "/api/v1/tables")
            .reply(200, Json{{"status", true},
                             {"tables", Json::array({Json{{"id", 12}, {"table_code", "P1"}, {"area_id", 4},
                                                          {"area_name", "Patio"}, {"status", "inactive"},
                                                          {"available_status", "available"}}})}});
        // The tables must be loaded before the form opens, because openForEdit gets only an id and
        // takes the rest from the floor's list.
        await(f.c().floor().fetchTablesApi());
        await(f.c().floor().fetchAreasApi());
        QVERIFY(!f.c().floor().tables().at(0).isActive);
        RestaurantTableForm form(f.c());
        QVERIFY(form.openForEdit(QStringLiteral("12")));
        QCOMPARE(form.title(), QStringLiteral("Edit Table"));
        QCOMPARE(form.areaId(), QStringLiteral("4"));
        QVERIFY(!form.active());
        QCOMPARE(form.deleteMessage(),
                 QStringLiteral("Are you sure you want to delete table \"P1\"? This action cannot be undone."));

        QVERIFY(!await(form.runSave()));
        QCOMPARE(f.banners->last(), QStringLiteral("error: Code taken"));

        // Only the availability is changed between the two saves; the inactive flag is left as
        // loaded and must come through unchanged.
        form.setAvailability(int(TableStatus::reserved));
        QVERIFY(await(form.runSave()));
        // Both attempts are in the log, so the last one is the accepted save.
        const Json body = f.server->requestsTo("PUT", QStringLiteral("/api/v1/tables/12")).last().json();
        // The listed table gave no seating capacity, so the 4 sent here is a default. The chosen
        // availability does not appear in the body.
        QCOMPARE(body.dump(), std::string("{\"table_code\":\"P1\",\"area_id\":\"4\",\"seating_capacity\":4,\"status\":\"inactive\"}"));
        QCOMPARE(f.banners->last(), QStringLiteral("success: Table \"P1\" updated successfully"));
        // The chosen availability holds on this client (the request cannot carry it).
        QCOMPARE(f.c().floor().tables().at(0).status, TableStatus::reserved);
    }
};

// The class is declared in a .cpp file, so its generated meta-object code has to be included below
// it; without that the program would not link.
QUENMORA_TEST(TestTablesScreens)
#include "tst_tables_screens.moc"
