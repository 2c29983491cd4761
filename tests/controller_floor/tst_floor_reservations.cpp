// Reservations: the load with its summary, and the four changes shown at once, sent, and undone
// when the server refuses.
#include "TestMain.h"
#include "FloorFixture.h"

#include "restaurant/models/PosTable.h"
#include "restaurant/models/RestaurantReservation.h"
#include "restaurant/models/RestaurantTable.h"

using quenmora::test::await;
using quenmora::test::FloorFixture;
using quenmora::wire::Json;

namespace {

// Bookings built here differ only in id, name and status. The date is fixed, so comparing the JSON
// or the whole object gives the same result on every run.
RestaurantReservation booking(const QString &id, const QString &status = QStringLiteral("Confirmed"))
{
    RestaurantReservation r;
    r.id = id;
    r.customerName = QStringLiteral("Asha ") + id;
    r.customerPhone = QStringLiteral("9876543210");
    r.partySize = 4;
    r.dateTime = QDateTime(QDate(2026, 3, 14), QTime(19, 30));
    r.reservationStatus = status;
    return r;
}

// A booking as the server lists it, with only the fields these tests need.
Json bookingEntry(const char *id) { return Json{{"id", id}, {"customer_name", "Guest"}, {"reservation_status", "Pending"}}; }

// Keeps the list order, which matters here: a new booking goes to the front, and one restored
// after a refused deletion goes to the end.
QStringList reservationIds(const RestaurantController &c)
{
    QStringList ids;
    for (const RestaurantReservation &r : c.floor().reservations())
        ids.append(r.id);
    return ids;
}

}  // namespace

// The tests of a change follow one pattern. Creating the task already applies the change to the
// list, so the list is checked before the task is awaited. Awaiting it then brings the server's
// answer, which either keeps the change and starts reloads or undoes it and shows one banner. Each
// test has its own FloorFixture, so nothing is shared between them.
class TestReservations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every row starts from the booking "old", so a row that expects it back proves that the reply
    // did not touch the list.
    void loadRules_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("ids");
        const QStringList kept{QStringLiteral("old")};
        // The bare 7 is not a booking object and is skipped; the ids 1 and 2 become texts.
        QTest::newRow("reservations list") << QByteArray("{\"status\":true,\"reservations\":[{\"id\":1},7,{\"id\":2}]}")
                                           << QStringList{QStringLiteral("1"), QStringLiteral("2")};
        // There is no status in this reply. The list alone is enough for the bookings to be taken.
        QTest::newRow("data list") << QByteArray("{\"data\":[{\"id\":3}]}") << QStringList{QStringLiteral("3")};
        // The reservations key is used because it is present, even though its list is empty.
        // Falling back to data would wrongly bring in booking 3.
        QTest::newRow("empty reservations win over data")
            << QByteArray("{\"status\":true,\"reservations\":[],\"data\":[{\"id\":3}]}") << QStringList{};
        // Acceptance without any list means that there are no bookings, so the old one goes.
        QTest::newRow("accepted without a list empties") << QByteArray("{\"status\":true}") << QStringList{};
        QTest::newRow("refused without a list keeps") << QByteArray("{\"status\":false,\"message\":\"x\"}") << kept;
        // A list counts even when the status is false. This differs from the riders' load, where a
        // refusal keeps the old list.
        QTest::newRow("bookings in a refused reply count") << QByteArray("{\"status\":false,\"reservations\":[{\"id\":4}]}")
                                                           << QStringList{QStringLiteral("4")};
    }
    void loadRules()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, ids);
        FloorFixture f;
        f.c().floor().reservations().replace({booking(QStringLiteral("old"))});
        f.server->on("GET", "/api/v1/reservations").replyText(200, body, "application/json");
        await(f.c().floor().fetchReservationsApi());
        QCOMPARE(reservationIds(f.c()), ids);
        // The flag must be cleared for refused replies as well as accepted ones, so it is checked
        // in every row.
        QVERIFY(!f.c().floor().isReservationsLoading());
        QVERIFY(f.banners->requests.isEmpty());
    }

    void summaryCounts()
    {
        FloorFixture f;
        // The first reply is refused and has no list, yet its summary is still read. The second
        // reply has no summary at all.
        f.server->on("GET", "/api/v1/reservations")
            .reply(200, Json{{"status", false},
                             {"summary", {{"total", "12"}, {"confirmed", 5}, {"pending", "x"}, {"extra", 3}, {"checked_in", 2.0}}}})
            .reply(200, Json{{"status", true}, {"reservations", Json::array()}});
        await(f.c().floor().fetchReservationsApi());
        // The result always has these seven keys. The text "12" becomes 12 and the number 5 stays,
        // while the text "x" and the fractional 2.0 both become 0. Keys missing from the reply are
        // 0, and the unknown key extra is dropped.
        const Json expected = Json{{"total", 12}, {"confirmed", 5}, {"checked_in", 0}, {"cancelled", 0},
                                   {"pending", 0}, {"completed", 0}, {"no_show", 0}};
        QCOMPARE(f.c().floor().reservationCounts().dump(), expected.dump());
        // A reply without a summary leaves the counts.
        await(f.c().floor().fetchReservationsApi());
        QCOMPARE(f.c().floor().reservationCounts().dump(), expected.dump());
    }

    void addShowsTheBookingAtOnceAndReloads()
    {
        FloorFixture f;
        f.c().floor().reservations().replace({booking(QStringLiteral("9"))});
        f.server->on("POST", "/api/v1/reservations").reply(200, Json{{"status", true}});
        // Id 31 matches neither local booking, so seeing it alone in the list proves that the
        // reload replaced everything.
        f.server->on("GET", "/api/v1/reservations").reply(200, Json{{"status", true}, {"reservations", Json::array({bookingEntry("31")})}});
        f.server->on("GET", "/api/v1/tables").reply(200, Json{{"status", true}, {"tables", Json::array({Json{{"id", "1"}}})}});
        const RestaurantReservation added = booking(QStringLiteral("res_1"));
        // The task is held and not awaited yet, so the next check sees the list before the server
        // has answered. The new booking stands in front of booking 9.
        auto task = f.c().floor().addReservation(added);
        QCOMPARE(reservationIds(f.c()), (QStringList{QStringLiteral("res_1"), QStringLiteral("9")}));
        QVERIFY(await(std::move(task)));
        // The body sent is the JSON of the booking as it was passed in, with nothing added or left
        // out.
        QCOMPARE(f.only("POST", QStringLiteral("/api/v1/reservations")).json().dump(), added.toJson().dump());
        // Both reloads were started, not awaited; the list then holds the server's bookings.
        QTRY_COMPARE(reservationIds(f.c()), QStringList{QStringLiteral("31")});
        QTRY_COMPARE(f.c().floor().tables().size(), 1);
        QVERIFY(f.banners->requests.isEmpty());
    }

    void refusedOrFailedBookingGoesAgain_data()
    {
        QTest::addColumn<bool>("serverDown");
        QTest::newRow("refused") << false;
        QTest::newRow("server down") << true;
    }
    // A refusal and a lost connection must end alike: the booking shown in advance is taken out
    // again and one error is shown. Only the text of the banner differs.
    void refusedOrFailedBookingGoesAgain()
    {
        QFETCH(bool, serverDown);
        FloorFixture f;
        f.c().floor().reservations().replace({booking(QStringLiteral("9"))});
        f.server->on("POST", "/api/v1/reservations").reply(422, Json{{"status", false}, {"message", "Slot full"}});
        // The stopped server never gives the 422 scripted above, so this row takes the path of a
        // failed connection.
        if (serverDown)
            f.server->stop();
        QVERIFY(!await(f.c().floor().addReservation(booking(QStringLiteral("res_1")))));
        QCOMPARE(reservationIds(f.c()), QStringList{QStringLiteral("9")});
        // With the server down the read before the send cannot succeed either, yet the user must
        // see one banner and not two.
        QCOMPARE(f.banners->lines().size(), 1);
        // Only the beginning is compared, because the rest of a connection error's text is not
        // fixed by this test.
        QVERIFY(f.banners->last().startsWith(serverDown ? QStringLiteral("error: Connection error: ")
                                                        : QStringLiteral("error: Slot full")));
        // The bookings, never loaded here, were read before the send; nothing is reloaded after.
        QCOMPARE(f.server->count("GET", QStringLiteral("/api/v1/reservations")), serverDown ? 0 : 1);
        // The POST being the last request shows that no reload followed the refusal.
        if (!serverDown)
            QCOMPARE(f.trail().constLast(), QStringLiteral("POST /api/v1/reservations"));
    }

    void statusChangeIsShownAtOnceAndUndoneOnRefusal()
    {
        FloorFixture f;
        f.c().floor().reservations().replace({booking(QStringLiteral("1")), booking(QStringLiteral("2"))});
        // The replies are used in turn: the first change gets the boolean true, the second gets
        // the text "true".
        f.server->on("PUT", "/api/v1/reservations/2")
            .reply(200, Json{{"status", true}})
            .reply(200, Json{{"status", "true"}});
        f.server->on("GET", "/api/v1/tables").reply(200, Json{{"status", true}, {"tables", Json::array({Json{{"id", "1"}}})}});

        auto task = f.c().floor().updateReservationStatus(QStringLiteral("2"), QStringLiteral("Arrived"));
        // Read before the await, so this is the change shown in advance and not an effect of the
        // reply.
        QCOMPARE(f.c().floor().reservations().at(1).reservationStatus, QStringLiteral("Arrived"));
        QVERIFY(await(std::move(task)));
        // Only the changed field is sent, not the whole booking.
        QCOMPARE(f.server->requests().first().json().dump(), Json({{"reservation_status", "Arrived"}}).dump());
        // The reload of the tables is started but not awaited by the change, so the test has to
        // wait for its request.
        QTRY_COMPARE(f.server->count("GET", QStringLiteral("/api/v1/tables")), 1);

        // The text "true" is a refusal: the earlier status comes back.
        QVERIFY(!await(f.c().floor().updateReservationStatus(QStringLiteral("2"), QStringLiteral("Cancelled"))));
        // The undo goes back to the status held just before this change, which is "Arrived" from
        // the accepted one, and not to the "Confirmed" the booking began with.
        QCOMPARE(f.c().floor().reservations().at(1).reservationStatus, QStringLiteral("Arrived"));
        // The other booking must come through both changes and the undo untouched.
        QCOMPARE(f.c().floor().reservations().at(0).reservationStatus, QStringLiteral("Confirmed"));
        QCOMPARE(f.banners->lines(), QStringList{QStringLiteral("error: Failed to update reservation")});
    }

    // Booking 77 is not in the list, so there is nothing to show in advance. The request is sent
    // all the same, and no entry is made up for it.
    void statusChangeOfAnUnknownBookingStillAsks()
    {
        FloorFixture f;
        f.server->on("PUT", "/api/v1/reservations/77").reply(200, Json{{"status", true}});
        QVERIFY(await(f.c().floor().updateReservationStatus(QStringLiteral("77"), QStringLiteral("Pending"))));
        QCOMPARE(f.server->count("PUT", QStringLiteral("/api/v1/reservations/77")), 1);
        QVERIFY(f.c().floor().reservations().isEmpty());
    }

    // Each row gives the typed reference, the code to be shown and the table id to be sent. The id
    // is written as JSON, because its type matters: a floor table's id is the text "51", a POS
    // table's id the number 8.
    void tableReferenceResolution_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QByteArray>("tableId");
        // The reference is trimmed and compared without regard to case. The code shown is the
        // table's own spelling, so " t5 " becomes "T5".
        QTest::newRow("floor table by code, any case") << QStringLiteral(" t5 ") << QStringLiteral("T5") << QByteArray("\"51\"");
        QTest::newRow("floor table by id") << QStringLiteral("51") << QStringLiteral("T5") << QByteArray("\"51\"");
        QTest::newRow("POS table by code") << QStringLiteral("p2") << QStringLiteral("P2") << QByteArray("8");
        QTest::newRow("POS table by id") << QStringLiteral("8") << QStringLiteral("P2") << QByteArray("8");
        // A number that matches no table is still usable: it is shown as the code and sent as the
        // numeric id 12.
        QTest::newRow("no match, a number") << QStringLiteral("12") << QStringLiteral("12") << QByteArray("12");
        // A word that matches no table is shown as typed, but no id can be made from it, so null
        // is sent.
        QTest::newRow("no match, a word") << QStringLiteral("Window") << QStringLiteral("Window") << QByteArray("null");
    }
    void tableReferenceResolution()
    {
        QFETCH(QString, reference);
        QFETCH(QString, code);
        QFETCH(QByteArray, tableId);
        FloorFixture f;
        RestaurantTable floor;
        floor.id = QStringLiteral("51");
        floor.tableCode = QStringLiteral("T5");
        f.c().floor().tables().replace({floor});
        PosTable pos;
        pos.id = 8;
        pos.tableCode = QStringLiteral("P2");
        f.c().catalogue().posTables().replace({pos});
        f.c().floor().reservations().replace({booking(QStringLiteral("1"))});
        f.server->on("PUT", "/api/v1/reservations/1").reply(200, Json{{"status", true}});

        auto task = f.c().floor().assignReservationTable(QStringLiteral("1"), reference);
        // A reference into the list, read only before the task is awaited, while the entry it
        // points to is still in place.
        const RestaurantReservation &shown = f.c().floor().reservations().at(0);
        QCOMPARE(shown.tableCode, std::optional<QString>(code));
        const Json expectedId = Json::parse(tableId.constData());
        // A missing id is read as JSON null here, so the row for "Window" can be compared in the
        // same way as the others.
        QCOMPARE(shown.tableId.value_or(Json()).dump(), expectedId.dump());
        QVERIFY(await(std::move(task)));
        // The id sent must be the one already shown, with the same type.
        QCOMPARE(f.server->requests().first().json().dump(), Json({{"table_id", expectedId}}).dump());
    }

    void takingTheTableAwaySendsNull()
    {
        FloorFixture f;
        RestaurantReservation seated = booking(QStringLiteral("1"));
        seated.tableCode = QStringLiteral("T5");
        seated.tableId = Json("51");
        f.c().floor().reservations().replace({seated});
        f.server->on("PUT", "/api/v1/reservations/1").reply(200, Json{{"status", true}});
        QVERIFY(await(f.c().floor().assignReservationTable(QStringLiteral("1"), std::nullopt)));
        // The body is compared as raw bytes: the key must be present with the value null, since
        // leaving it out would not tell the server to clear the table.
        QCOMPARE(f.server->requests().first().body, QByteArray("{\"table_id\":null}"));
        // Both the code and the id are emptied; leaving one of them would still show the booking
        // at a table.
        QVERIFY(!f.c().floor().reservations().at(0).tableCode);
        QVERIFY(!f.c().floor().reservations().at(0).tableId);
    }

    void refusedAssignmentIsRestored()
    {
        FloorFixture f;
        RestaurantReservation seated = booking(QStringLiteral("1"));
        seated.tableCode = QStringLiteral("T5");
        seated.tableId = Json("51");
        f.c().floor().reservations().replace({seated});
        f.server->on("PUT", "/api/v1/reservations/1").reply(409, Json{{"status", false}, {"message", "Table taken"}});
        // "12" matches no table, so the booking shows code "12" and the id 12 until the refusal
        // arrives.
        QVERIFY(!await(f.c().floor().assignReservationTable(QStringLiteral("1"), QStringLiteral("12"))));
        // The whole booking is compared, so the code "T5" and the id come back together, the id as
        // the text "51" it was before.
        QCOMPARE(f.c().floor().reservations().at(0), seated);
        // A refused assignment changes no table, so the tables are not read again.
        QCOMPARE(f.server->count("GET", QStringLiteral("/api/v1/tables")), 0);
        QCOMPARE(f.banners->lines(), QStringList{QStringLiteral("error: Table taken")});
    }

    void deleteRemovesAtOnceAndRefusalAppendsAtTheEnd()
    {
        FloorFixture f;
        // Booking 1 appears twice, so the removal shown in advance has to take out both entries,
        // leaving 2 and 3.
        f.c().floor().reservations().replace({booking(QStringLiteral("1")), booking(QStringLiteral("2")),
            booking(QStringLiteral("1")), booking(QStringLiteral("3"))});
        f.server->on("DELETE", "/api/v1/reservations/1").reply(422, Json{{"status", false}});
        auto task = f.c().floor().deleteReservation(QStringLiteral("1"));
        QCOMPARE(reservationIds(f.c()), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
        QVERIFY(!await(std::move(task)));
        // After the refusal one booking 1 comes back, and it is placed at the end and not at its
        // earlier position.
        QCOMPARE(reservationIds(f.c()), (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")}));
        QCOMPARE(f.server->count("GET", QStringLiteral("/api/v1/tables")), 0);
        QCOMPARE(f.banners->lines(), QStringList{QStringLiteral("error: Failed to cancel reservation")});
    }

    void acceptedDeleteReloadsTheTables()
    {
        FloorFixture f;
        f.c().floor().reservations().replace({booking(QStringLiteral("1")), booking(QStringLiteral("2"))});
        f.server->on("DELETE", "/api/v1/reservations/2").reply(200, Json{{"status", true}});
        f.server->on("GET", "/api/v1/tables").reply(200, Json{{"status", true}, {"tables", Json::array({Json{{"id", "1"}}})}});
        QVERIFY(await(f.c().floor().deleteReservation(QStringLiteral("2"))));
        // No waiting is needed for this check, because the booking left the list before the
        // request was answered. The tables below arrive through a reload that is only started, so
        // that check has to wait.
        QCOMPARE(reservationIds(f.c()), QStringList{QStringLiteral("1")});
        QTRY_COMPARE(f.c().floor().tables().size(), 1);
    }

    // An accepted status change or deletion reads the bookings again, so the summary counts
    // follow the change instead of contradicting the list.
    void acceptedChangesReloadTheSummary_data()
    {
        QTest::addColumn<bool>("deletion");
        QTest::newRow("status change") << false;
        QTest::newRow("deletion") << true;
    }
    void acceptedChangesReloadTheSummary()
    {
        QFETCH(bool, deletion);
        FloorFixture f;
        f.c().floor().reservations().replace({booking(QStringLiteral("1")), booking(QStringLiteral("2"))});
        // Starts with two confirmed bookings. Both rows should end with one, so the old value can
        // be told from the new.
        f.c().floor().setReservationCounts(Json{{"total", 2}, {"confirmed", 2}});
        f.server->on("PUT", "/api/v1/reservations/2").reply(200, Json{{"status", true}});
        f.server->on("DELETE", "/api/v1/reservations/2").reply(200, Json{{"status", true}});
        f.server->on("GET", "/api/v1/tables").reply(200, Json{{"status", true}, {"tables", Json::array()}});
        // Holds what the server would list afterwards: booking 1 alone after the deletion, or both
        // bookings, with 2 checked in, after the status change.
        Json after = Json::array({Json{{"id", "1"}, {"reservation_status", "Confirmed"}}});
        if (!deletion)
            after.push_back(Json{{"id", "2"}, {"reservation_status", "Checked_In"}});
        // The summary agrees with that list: total 1 and none checked in after a deletion, total 2
        // and one checked in after the status change.
        f.server->on("GET", "/api/v1/reservations")
            .reply(200, Json{{"status", true},
                             {"reservations", after},
                             {"summary", {{"total", after.size()}, {"confirmed", 1}, {"checked_in", deletion ? 0 : 1}}}});
        if (deletion)
            QVERIFY(await(f.c().floor().deleteReservation(QStringLiteral("2"))));
        else
            QVERIFY(await(f.c().floor().updateReservationStatus(QStringLiteral("2"), QStringLiteral("Checked_In"))));
        // The list was filled by hand and these changes read nothing beforehand, so the one GET is
        // the reload after the change.
        QTRY_COMPARE(f.server->count("GET", QStringLiteral("/api/v1/reservations")), 1);
        // The server records a request before the controller has handled its reply, so the new
        // counts need a wait of their own. The value starts at 2, so the wait cannot end early.
        QTRY_COMPARE(f.c().floor().reservationCounts().value("confirmed", 0), 1);
        QCOMPARE(f.c().floor().reservationCounts().value("total", 0), deletion ? 1 : 2);
        QCOMPARE(reservationIds(f.c()), deletion ? QStringList{"1"} : (QStringList{"1", "2"}));
    }
};

QUENMORA_TEST(TestReservations)

#include "tst_floor_reservations.moc"
