// The reservations screen and its booking and table sheets: status matching, labels and
// colours, the date filters at a fixed clock, the visible list, figures and chips, the empty
// panel, the booking's record, and the actions whose banners follow the server's answer.
#include "TestMain.h"
#include "../controller_floor/FloorFixture.h"
#include "FixedClock.h"
#include "RecordBuilders.h"
#include "RequestsEnded.h"

#include "restaurant/views/common/ListLoadNotice.h"
#include "restaurant/models/PosTable.h"
#include "restaurant/models/RestaurantReservation.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/views/reservations/RestaurantBookingForm.h"
#include "restaurant/views/reservations/RestaurantReservationsRules.h"
#include "restaurant/views/reservations/RestaurantReservationsScreen.h"

#include <QtTest/QSignalSpy>

using quenmora::test::await;
using quenmora::test::FixedClock;
using quenmora::test::FloorFixture;
using quenmora::wire::Json;
using namespace quenmora::reservations;

namespace {

// Sunday 16 March 2025, 18:00 local.
const QDateTime sundayEvening(QDate(2025, 3, 16), QTime(18, 0), Qt::LocalTime);

// Sets only what the list and action tests need. The party size keeps its default, which the
// screen shows as "1 Guest". The phone is 98450 followed by the id, so booking "3" gets 984503,
// and a search for part of that shared prefix finds each booking made here.
RestaurantReservation bookingAt(const QString &id, const QString &status, const QDateTime &at, const QString &name = QStringLiteral("Guest"))
{
    RestaurantReservation r;
    r.id = id;
    r.reservationStatus = status;
    r.dateTime = at;
    r.customerName = name;
    r.customerPhone = QStringLiteral("98450") + id;
    return r;
}

// Reads the ids through the model's rows and CardRole rather than from the store, so the result is
// in the order the list shows and leaves out what the filters hide.
QStringList ids(const RestaurantReservationsScreen &s)
{
    QStringList out;
    for (int i = 0; i < s.rowCount(); ++i)
        out.append(s.data(s.index(i), RestaurantReservationsScreen::CardRole).toMap().value(QStringLiteral("id")).toString());
    return out;
}

}  // namespace

// Qt Test runs the private slots in declared order and runs a test once for each row of the slot
// with the same name and the ending _data. The tests that need a controller or server build their
// own FloorFixture, so bookings, banners and queued answers do not pass from one test to the next.
class TestReservationsScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Matching is looser than labelling and colouring. "checked-in" matches Checked_In whatever
    // its case or separator, yet its label stays as written and its colour is the grey fallback. A
    // label or colour of its own needs the exact spelling.
    void statusRules_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("matches");  // the keys it matches, besides "all"
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("color");
        QTest::newRow("Confirmed") << "Confirmed" << "Confirmed" << "Confirmed" << "#10B981";
        QTest::newRow("confirmed") << "confirmed" << "Confirmed" << "confirmed" << "#64748B";
        // "Seated" is another name for the checked-in state: it matches that key and, unlike
        // "checked-in", also takes its label and its blue.
        QTest::newRow("Seated") << "Seated" << "Checked_In" << "Checked In" << "#3B82F6";
        QTest::newRow("checked-in") << "checked-in" << "Checked_In" << "checked-in" << "#64748B";
        QTest::newRow("canceled") << "canceled" << "Cancelled" << "canceled" << "#64748B";
        QTest::newRow("noshow") << "noshow" << "No_Show" << "noshow" << "#64748B";
        QTest::newRow("No Show") << "No Show" << "No_Show" << "No Show" << "#64748B";
        // The underscore is dropped for display. The exact spelling is grey too, so grey alone
        // does not mean that a status is unknown.
        QTest::newRow("No_Show") << "No_Show" << "No_Show" << "No Show" << "#64748B";
        QTest::newRow("Pending") << "Pending" << "Pending" << "Pending" << "#F59E0B";
    }
    void statusRules()
    {
        QFETCH(QString, status);
        QFETCH(QString, matches);
        QFETCH(QString, label);
        QFETCH(QString, color);
        QStringList matched;
        // Each key is tried, not just the expected one. A status that matched two keys would join
        // as "Confirmed,Pending" and fail the comparison.
        for (const char *key : {"Confirmed", "Checked_In", "Pending", "Cancelled", "No_Show"})
            if (matchesStatus(status, QString::fromLatin1(key)))
                matched.append(QString::fromLatin1(key));
        QCOMPARE(matched.join(QLatin1Char(',')), matches);
        QVERIFY(matchesStatus(status, QStringLiteral("all")));
        QCOMPARE(statusLabel(status), label);
        QCOMPARE(statusColor(status), color);
    }

    void dateFilters_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("passing");  // day offsets from today (Sunday 16 March) that pass
        QTest::newRow("today") << "today" << "0";
        QTest::newRow("tomorrow") << "tomorrow" << "1";
        // Weeks run from Monday to Sunday. Today is the Sunday that ends one, so Monday 10 March
        // (-6) passes, while the Sunday before (-7) and tomorrow (1) do not.
        QTest::newRow("current week") << "currentWeek" << "-6,-1,0";
        // Monday 17 March (1) and Sunday 23 March (7) are the two ends of the next week, and both
        // are included.
        QTest::newRow("next week") << "nextWeek" << "1,7";
        // Reaches back seven days, so 9 March passes and 8 March does not. Tomorrow passes as
        // well, but a day a week ahead does not.
        QTest::newRow("last 7 days") << "last7Days" << "-7,-6,-1,0,1";
        // Offset 15 is 31 March and still passes; offset 16 is 1 April and drops out.
        QTest::newRow("current month") << "currentMonth" << "-8,-7,-6,-1,0,1,7,15";
    }
    void dateFilters()
    {
        QFETCH(QString, key);
        QFETCH(QString, passing);
        // The rule takes today as an argument, so this test needs no fixed clock.
        const QDate today(2025, 3, 16);
        QStringList passed;
        // The offsets ascend and the passing ones are joined in that order, so the rows must list
        // theirs in ascending order too.
        for (int offset : {-8, -7, -6, -1, 0, 1, 7, 15, 16})
            if (passesDate(key, today.addDays(offset), today))
                passed.append(QString::number(offset));
        QCOMPARE(passed.join(QLatin1Char(',')), passing);
    }

    // Takes one screen through a chain of states: no bookings, the full list, narrowing filters,
    // no match, then everything again. The chips, tiles and card checked at the end rely on
    // showAll() having cleared the filters.
    void visibleListFiguresAndChips()
    {
        // The "today" filter depends on this clock. Declared first, it is destroyed last, so the
        // time stays fixed for as long as the screen lives.
        FixedClock clock(sundayEvening);
        FloorFixture f;
        RestaurantReservationsScreen s(f.c());
        // With no bookings held the title speaks of an empty book and there is nothing to show all
        // of. The texts differ further down, where bookings exist but are filtered out.
        QCOMPARE(s.emptyTitle(), QStringLiteral("No reservations found"));
        QCOMPARE(s.showAllText(), QString());
        RestaurantReservation withTable = bookingAt("3", "Pending", sundayEvening.addSecs(3600), "Ravi Kumar");
        withTable.tableCode = QStringLiteral("T98");
        f.c().floor().reservations().replace({bookingAt("1", "Confirmed", sundayEvening.addDays(1)),
            bookingAt("2", "Pending", sundayEvening.addSecs(-3600), "Meena"), withTable,
            bookingAt("4", "noshow", sundayEvening), bookingAt("5", "Seated", sundayEvening.addDays(-9))});
        // No filter applies at first, and the order is by time, earliest first: 7 March, then
        // 17:00, 18:00 and 19:00 today, then tomorrow. Booking "1" is first in the store but last
        // here.
        QCOMPARE(ids(s), (QStringList{"5", "2", "4", "3", "1"}));

        s.setDateFilter(QStringLiteral("today"));
        s.setStatusFilter(QStringLiteral("Pending"));
        // The search text is trimmed and also looks at the table code, which only booking "3" has.
        s.setSearchText(QStringLiteral(" T98 "));
        QCOMPARE(ids(s), QStringList{"3"});
        // Each phone contains "984", so here the other two filters decide: "1" and "5" fall on
        // other days and "4" is a no-show. That shows the search narrows the date and status
        // filters rather than replacing them.
        s.setSearchText(QStringLiteral("984"));
        QCOMPARE(ids(s), (QStringList{"2", "3"}));
        s.setSearchText(QStringLiteral("nobody"));
        QCOMPARE(s.emptyTitle(), QStringLiteral("No reservations match this filter"));
        // The 5 counts all bookings held, not just those of today or those pending.
        QCOMPARE(s.emptyText(), QStringLiteral("5 booking(s) exist in other dates or statuses."));
        QCOMPARE(s.showAllText(), QStringLiteral("Show All (5) Bookings"));
        // Clears the date, the status and the search together. If one of them stayed, fewer than
        // five rows would come back.
        s.showAll();
        QCOMPARE(s.rowCount(), 5);
        QCOMPARE(s.searchText(), QString());

        QStringList chips;
        for (const QVariant &c : s.chips())
            chips.append(c.toMap().value(QStringLiteral("label")).toString() + QLatin1Char('=')
                         + c.toMap().value(QStringLiteral("count")).toString());
        // The chips count with the same loose matching as the filter: "noshow" falls under No Show
        // and "Seated" under Checked In. A status with no bookings keeps its chip, with a count of
        // 0.
        QCOMPARE(chips, (QStringList{"All=5", "Confirmed=1", "Checked In=1", "Pending=2", "Cancelled=0", "No Show=1"}));
        // The server's total of 12 is shown although only five bookings are held, while its
        // confirmed count of 0 gives way to the 1 counted from the list. Figures the answer does
        // not name also come from the list, such as the 2 pending.
        f.c().floor().setReservationCounts(Json{{"total", 12}, {"confirmed", 0}, {"cancelled", 0}});
        QStringList tiles;
        for (const QVariant &t : s.summaryTiles())
            tiles.append(t.toMap().value(QStringLiteral("value")).toString());
        QCOMPARE(tiles, (QStringList{"12", "1", "1", "2", "1"}));

        // Row 0 is booking "5", the earliest: nine days before 16 March gives 07 Mar.
        const QVariantMap card = s.data(s.index(0), RestaurantReservationsScreen::CardRole).toMap();
        QCOMPARE(card.value(QStringLiteral("statusLabel")).toString(), QStringLiteral("Checked In"));
        QCOMPARE(card.value(QStringLiteral("guestsText")).toString(), QStringLiteral("1 Guest"));
        QCOMPARE(card.value(QStringLiteral("dateLine")).toString(), QStringLiteral("07 Mar, 06:00 PM"));
        // 1150 is the narrowest width with three columns. One pixel less gives two, and at 719
        // there is one.
        QCOMPARE(columns(1150), 3);
        QCOMPARE(columns(1149), 2);
        QCOMPARE(columns(719), 1);
    }

    // A load that brings no list is a failure with a retry, not an empty book; the bookings held
    // stay, and a load that brings a list again clears it.
    void aFailedLoadShowsItsFailure_data()
    {
        QTest::addColumn<bool>("serverDown");
        QTest::addColumn<bool>("held");
        QTest::addColumn<QString>("error");
        QTest::newRow("refused") << false << false << QString("Could not load the reservations. Reservations are busy.");
        QTest::newRow("refused, bookings held")
            << false << true
            << QString("Could not load the reservations. Reservations are busy. Showing the reservations as it was before.");
        // What follows "Connection error: " is left out of the row, because the wording of a
        // network failure can vary. The test therefore compares only the start of the notice.
        QTest::newRow("server down") << true << false
                                     << QString("Could not reach the server to load the reservations. Connection error: ");
    }
    void aFailedLoadShowsItsFailure()
    {
        QFETCH(bool, serverDown);
        QFETCH(bool, held);
        QFETCH(QString, error);
        FloorFixture f;
        // The notice quotes the server's message and adds a full stop to it.
        f.server->on("GET", "/api/v1/reservations").reply(500, Json{{"status", false}, {"message", "Reservations are busy"}});
        if (held)
            f.c().floor().reservations().replace({bookingAt("1", "Confirmed", sundayEvening, "Asha")});
        RestaurantReservationsScreen s(f.c());
        // The spy must be connected before the load starts, or the change it looks for would
        // already have passed.
        QSignalSpy errors(s.loadNotice(), &ListLoadNotice::changed);
        if (serverDown)
            f.server->stop();
        await(f.c().floor().fetchReservationsApi());
        QVERIFY2(s.loadNotice()->text().startsWith(error), qPrintable(s.loadNotice()->text()));
        QVERIFY(!errors.isEmpty());
        // A failed load leaves the store alone: the one booking stays when it was held before, and
        // nothing appears when none was.
        QCOMPARE(f.c().floor().reservations().size(), held ? 1 : 0);
        // No empty panel stands in for a list that could not be loaded.
        QCOMPARE(s.emptyPanel(), false);
        // The failure is reported in the notice alone, with no banner beside it.
        QVERIFY(f.banners->requests.isEmpty());
        if (serverDown)
            return;

        // From here the route brings a valid but empty list. The server-down row has returned
        // already, since its server is stopped and could not answer.
        f.server->on("GET", "/api/v1/reservations").reply(200, Json{{"status", true}, {"reservations", Json::array()}});
        // The retry is not awaited through a task, so the test polls for its request. The expected
        // count is 2 because the refused load is counted too.
        s.sync();
        QTRY_COMPARE(f.server->count("GET", "/api/v1/reservations"), 2);
        // The answer handed on, not only the request delivered.
        QVERIFY(quenmora::test::requestsEnded());
        QVERIFY(!s.loadNotice()->shown());
        // An empty list that did arrive replaces what was held, so in the second row booking "1"
        // is gone as well. Only now may the empty panel show.
        QVERIFY(f.c().floor().reservations().isEmpty());
        QCOMPARE(s.emptyPanel(), true);
        QCOMPARE(s.emptyTitle(), QStringLiteral("No reservations found"));
    }

    // The change shows at once; its banner waits for the answer; a refusal is undone.
    void actionsReportAfterTheAnswer()
    {
        FloorFixture f;
        // The answers are used in order: the first status change is accepted and the second is
        // refused.
        f.server->on("PUT", "/api/v1/reservations/1").reply(200, Json{{"status", true}})
            .reply(422, Json{{"status", false}, {"message", "Booking closed"}});
        f.server->on("DELETE", "/api/v1/reservations/1").reply(422, Json{{"status", false}}).reply(200, Json{{"status", true}});
        f.server->on("GET", "/api/v1/tables").reply(200, Json{{"status", true}, {"tables", Json::array()}});
        f.c().floor().tables().replace({quenmora::test::table("51", "T5", TableStatus::available)});
        f.c().floor().reservations().replace({bookingAt("1", "Confirmed", sundayEvening, "Asha")});
        RestaurantReservationsScreen s(f.c());

        // The call does its local part before anything is awaited, so the new status can be read
        // at once while the answer is still outstanding.
        auto task = s.runChangeStatus(QStringLiteral("1"), QStringLiteral("Checked_In"));
        QCOMPARE(f.c().floor().reservations().at(0).reservationStatus, QStringLiteral("Checked_In"));
        QVERIFY(f.banners->requests.isEmpty());
        QVERIFY(await(std::move(task)));
        QCOMPARE(f.banners->last(), QStringLiteral("success: Reservation updated to Checked In"));
        QVERIFY(!await(s.runChangeStatus(QStringLiteral("1"), QStringLiteral("No_Show"))));
        // The undo returns to the status just before the refused change, which is Checked_In from
        // the first change and not the original Confirmed.
        QCOMPARE(f.c().floor().reservations().at(0).reservationStatus, QStringLiteral("Checked_In"));
        QCOMPARE(f.banners->last(), QStringLiteral("error: Booking closed"));

        QCOMPARE(s.deleteMessage(QStringLiteral("1")), QStringLiteral("Are you sure you want to remove the booking for Asha (1 Guest)?"));
        QVERIFY(!await(s.runCancel(QStringLiteral("1"))));
        QCOMPARE(f.c().floor().reservations().size(), 1);
        // This refusal carried no message, so the banner falls back to a fixed text. The refused
        // status change above showed the server's own words instead.
        QCOMPARE(f.banners->last(), QStringLiteral("error: Failed to cancel reservation"));
        // The second DELETE is accepted, and only then does the booking leave the list for good.
        QVERIFY(await(s.runCancel(QStringLiteral("1"))));
        QVERIFY(f.c().floor().reservations().isEmpty());
        QCOMPARE(f.banners->last(), QStringLiteral("info: Reservation cancelled"));
    }

    void tableSheet()
    {
        FloorFixture f;
        f.server->on("PUT", "/api/v1/reservations/1").reply(200, Json{{"status", true}});
        f.server->on("GET", "/api/v1/tables").reply(200, Json{{"status", true}, {"tables", Json::array()}});
        f.c().floor().tables().replace({quenmora::test::table("51", "T5", TableStatus::available)});
        RestaurantReservation r = bookingAt("1", "Confirmed", sundayEvening, "Asha");
        // The sheet's subtitle takes its time from this text, so it is set here beside dateTime.
        r.formattedTime = QStringLiteral("06:00 PM");
        f.c().floor().reservations().replace({r});
        RestaurantReservationsScreen s(f.c());
        QVariantMap sheet = s.assignSheet(QStringLiteral("1"));
        QCOMPARE(sheet.value(QStringLiteral("title")).toString(), QStringLiteral("Assign Dining Table"));
        QCOMPARE(sheet.value(QStringLiteral("subtitle")).toString(), QStringLiteral("Asha (1 Guest) · 06:00 PM"));
        // The booking has no table yet, so there is nothing to unassign.
        QCOMPARE(sheet.value(QStringLiteral("canUnassign")).toBool(), false);
        QVERIFY(await(s.runAssign(QStringLiteral("1"), QStringLiteral("T5"))));
        QCOMPARE(f.banners->last(), QStringLiteral("success: Table T5 assigned to Asha"));
        // The screen is given the table's code, but the request carries its id: T5 is looked up
        // and sent as "51". The body holds that one field, so an assignment does not overwrite the
        // rest of the booking.
        QCOMPARE(f.only("PUT", QStringLiteral("/api/v1/reservations/1")).json().dump(), Json({{"table_id", "51"}}).dump());
        // The sheet is a snapshot, so it is asked for again to see the new table: the title
        // changes and the tile of T5 is marked as chosen.
        sheet = s.assignSheet(QStringLiteral("1"));
        QCOMPARE(sheet.value(QStringLiteral("title")).toString(), QStringLiteral("Change Assigned Table"));
        QCOMPARE(sheet.value(QStringLiteral("tiles")).toList().at(0).toMap().value(QStringLiteral("chosen")).toBool(), true);
        // No code means taking the table away. The banner is then of the info kind, not success.
        QVERIFY(await(s.runAssign(QStringLiteral("1"), std::nullopt)));
        QCOMPARE(f.banners->last(), QStringLiteral("info: Table unassigned from reservation"));
    }

    // The sheet closes once the server has the booking; a refusal, or an answer lost or spoilt
    // when the read-back finds nothing, keeps it open with what was typed.
    void bookingSheetStaysOpenUntilTheServerHasTheBooking_data()
    {
        QTest::addColumn<int>("answer");  // 0 refused, 1 lost and not there, 2 HTML page and there
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("banner");
        QTest::newRow("refused") << 0 << false << QStringLiteral("error: Slot full");
        QTest::newRow("answer lost, not on the server")
            << 1 << false << QStringLiteral("error: Reservation for Asha was not saved: the server does not have it");
        QTest::newRow("HTML page, on the server")
            << 2 << true << QStringLiteral("success: Reservation for Asha was saved before its answer was lost");
    }
    void bookingSheetStaysOpenUntilTheServerHasTheBooking()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(QString, banner);
        FixedClock clock(sundayEvening);
        FloorFixture f;
        auto &post = f.server->on("POST", "/api/v1/reservations");
        // Answer 2 has status 200 but a body that is not JSON, as a Wi-Fi sign-in page would send.
        // It counts as a lost answer, not as a saved booking, until the read-back settles it.
        if (answer == 0)
            post.reply(422, Json{{"status", false}, {"message", "Slot full"}});
        else if (answer == 1)
            post.dropConnection();
        else
            post.replyText(200, "<html><body>Sign in to the Wi-Fi</body></html>");
        const Json none = Json{{"status", true}, {"reservations", Json::array()}};
        // The booking repeats what the form sends: the name, phone and request typed below, and
        // the defaults of four guests, Dinner and 19:30.
        const Json held = Json::parse(R"({"status": true, "reservations": [{"id": 31, "customer_name": "Asha",
            "customer_phone": "98450 12345", "party_size": 4, "slot_type": "Dinner",
            "reservation_date_time": "2025-03-16T19:30:00+05:30", "special_requests": "Window side",
            "reservation_status": "Confirmed"}]})");
        // The first load finds nothing in each row. Only the second can bring the booking, and
        // does so for answer 2 alone.
        f.server->on("GET", "/api/v1/reservations").reply(200, none).reply(200, answer == 2 ? held : none);
        f.server->on("GET", "/api/v1/tables").reply(200, Json{{"status", true}, {"tables", Json::array()}});
        RestaurantBookingForm form(f.c());
        QSignalSpy closeRequests(&form, &RestaurantBookingForm::closeRequested);
        form.open();
        form.setProperty("name", QStringLiteral("Asha"));
        form.setProperty("phone", QStringLiteral("98450 12345"));
        form.setProperty("requests", QStringLiteral("Window side"));
        // True means that the booking passed the form's checks and is being sent, not that it was
        // saved.
        QVERIFY(form.save());
        // The sheet waits for the answer: nothing asks it to close while the booking is sent.
        QCOMPARE(closeRequests.count(), 0);
        QVERIFY(quenmora::test::requestsEnded());
        // After success the form still counts as saving while it asks to be closed. After a
        // failure the flag drops, so that it can be sent again.
        QTRY_COMPARE(form.saving(), closes);
        QTRY_COMPARE(closeRequests.count(), closes ? 1 : 0);
        // One banner line must contain the expected text; a second report of the same outcome
        // would fail here.
        QVERIFY2(f.banners->lines().filter(banner).size() == 1, qPrintable(f.banners->lines().join(u" | ")));
        // A lost answer is settled by reading the list, not by posting again, which could book the
        // guest twice.
        QCOMPARE(f.server->count("POST", "/api/v1/reservations"), 1);
        // What was typed is still there, and the sheet sends again.
        QCOMPARE(form.property("name").toString(), QStringLiteral("Asha"));
        QCOMPARE(form.property("phone").toString(), QStringLiteral("98450 12345"));
        QCOMPARE(form.property("requests").toString(), QStringLiteral("Window side"));
    }

    void bookingRecord()
    {
        FixedClock clock(sundayEvening);
        FloorFixture f;
        f.c().floor().tables().replace({quenmora::test::table("51", "T5", TableStatus::available)});
        PosTable pos;
        pos.id = 8;
        pos.tableCode = QStringLiteral("P2");
        f.c().catalogue().posTables().replace({pos});
        RestaurantBookingForm form(f.c());
        // The checks run in order and stop at the first failure: the name is reported before the
        // phone although both are empty.
        QVERIFY(!form.record());
        QCOMPARE(f.banners->last(), QStringLiteral("error: Please enter guest name"));
        form.setProperty("name", QStringLiteral("  Asha "));
        QVERIFY(!form.record());
        QCOMPARE(f.banners->last(), QStringLiteral("error: Please enter contact phone"));
        form.setProperty("phone", QStringLiteral(" 98450 12345 "));
        form.setProperty("email", QStringLiteral("   "));
        std::optional<RestaurantReservation> r = form.record();
        QVERIFY(r);
        QCOMPARE(r->dateTime, QDateTime(QDate(2025, 3, 16), QTime(19, 30), Qt::LocalTime));
        // The name and phone arrive trimmed. The email of blanks is left out altogether, as is the
        // table that was not chosen. The remaining fields are the form's defaults.
        QCOMPARE(r->toJson().dump(), Json({{"customer_name", "Asha"}, {"customer_phone", "98450 12345"}, {"party_size", 4},
                                           {"slot_type", "Dinner"}, {"date", "2025-03-16"}, {"time", "19:30:00"},
                                           {"reservation_status", "Confirmed"}}).dump());
        // The record carries an id made on this side, which is not part of the body above.
        QVERIFY(r->id.startsWith(QStringLiteral("res_")));

        form.setProperty("timeSlot", QStringLiteral("12:30 PM"));
        form.setDate(QDate(2025, 3, 20));
        // The code is found in any case and among the POS tables too. Its id stays a number, so it
        // is written as 8 without quotes.
        form.setProperty("tableCode", QStringLiteral("p2"));
        r = form.record();
        QCOMPARE(r->dateTime, QDateTime(QDate(2025, 3, 20), QTime(12, 30), Qt::LocalTime));
        QCOMPARE(r->tableId->dump(), std::string("8"));
        form.setProperty("tableCode", QStringLiteral("T5"));
        // A restaurant table's id is text and keeps its quotes. The type of the id must survive
        // from the table to the request.
        QCOMPARE(form.record()->tableId->dump(), std::string("\"51\""));
        // A code that belongs to no table does not block the booking; it just goes without a table
        // id.
        form.setProperty("tableCode", QStringLiteral("Window"));
        QVERIFY(!form.record()->tableId);

        // Yesterday and the 90th day ahead can be picked; the days beyond cannot.
        form.setDate(QDate(2025, 3, 15));
        QCOMPARE(form.date(), QDate(2025, 3, 15));
        // A date out of range is ignored rather than moved to the nearest allowed one, so the date
        // set before it stays.
        form.setDate(QDate(2025, 3, 14));
        QCOMPARE(form.date(), QDate(2025, 3, 15));
        // 90 days from 16 March: 15 to the end of March, 30 in April, 31 in May and 14 in June.
        form.setDate(QDate(2025, 6, 14));
        QCOMPARE(form.date(), QDate(2025, 6, 14));
        form.setDate(QDate(2025, 6, 15));
        QCOMPARE(form.date(), QDate(2025, 6, 14));
        QCOMPARE(form.tableChoices().at(1).toMap().value(QStringLiteral("label")).toString(), QStringLiteral("Table T5 (4 seats)"));

        // A time already passed is no booking: yesterday, or today's lunch at six in the evening.
        f.c().admin().setUserRoles({QStringLiteral("Admin")});
        // The refusal of past times holds for an administrator as well.
        f.c().admin().setUserIsAdministrator(true);
        // On 15 March the whole day is over. On 16 March only the slot is, as 12:30 lies before
        // the fixed 18:00.
        for (const QDate day : {QDate(2025, 3, 15), QDate(2025, 3, 16)}) {
            form.setDate(day);
            form.setProperty("timeSlot", QStringLiteral("12:30 PM"));
            f.banners->clear();
            QVERIFY(!form.record());
            QVERIFY(!form.save());
            // record() and save() run the same check and each raise the banner, hence two equal
            // lines after the clear.
            QCOMPARE(f.banners->lines(), QStringList(2, QStringLiteral("error: That time has already passed: choose a later date or time slot")));
        }
        // The date is still 16 March from the loop, and 19:00 is an hour ahead of the clock, so
        // the slot alone makes the booking valid again.
        form.setProperty("timeSlot", QStringLiteral("07:00 PM"));
        QVERIFY(form.record());
        // A count of one takes the singular.
        QCOMPARE(RestaurantBookingForm::guestChoices().at(0).toMap().value(QStringLiteral("label")).toString(), QStringLiteral("1 Guest"));
        QCOMPARE(RestaurantBookingForm::guestChoices().at(1).toMap().value(QStringLiteral("label")).toString(), QStringLiteral("2 Guests"));
    }
};

// The class is declared in a .cpp file, so the moc output included below is needed for Qt to find
// its slots.
QUENMORA_TEST(TestReservationsScreens)
#include "tst_reservations_screens.moc"
