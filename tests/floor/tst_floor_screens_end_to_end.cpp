// The tables screen's requests against the stand-in backend: a table added to an area, its
// capacity edited, switched off and on again, and its running bill after a kitchen ticket.
#include "TestMain.h"
#include "RequestsEnded.h"
#include "AwaitTask.h"
#include "BackendProcess.h"
#include "DemoSignIn.h"
#include "SnackbarRecorder.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/RestaurantOrderSubmission.h"
#include "restaurant/models/RestaurantArea.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"
#include "restaurant/models/RestaurantReservation.h"
#include "restaurant/views/areas/RestaurantAreaForm.h"
#include "restaurant/views/reservations/RestaurantBookingForm.h"
#include "restaurant/views/reservations/RestaurantReservationsScreen.h"
#include "restaurant/views/tables/RestaurantTableForm.h"
#include "restaurant/views/tables/RestaurantTablesScreen.h"

#include <QtTest/QTest>

#include <memory>

using quenmora::DependencyContainer;
using quenmora::test::await;
using quenmora::test::StandInSession;
using quenmora::test::SnackbarRecorder;

namespace {

// Returns a pointer into the controller's own table list, or null when no table has the code. A
// save or a fetch may change that list, so the tests look the table up again after each save
// instead of keeping the pointer.
const RestaurantTable *tableCoded(const RestaurantController &c, const QString &code)
{
    const qsizetype i = c.floor().tables().indexWhere([&](const RestaurantTable &t) { return t.tableCode == code; });
    return i < 0 ? nullptr : &c.floor().tables().at(i);
}

}  // namespace

// Qt Test runs init() before and cleanup() after each test function, so each starts with its own
// session. A failed QVERIFY or QCOMPARE returns from the test function at once, which is why the
// teardown sits in cleanup() and not at the end of a test.
class TestFloorScreensEndToEnd : public QObject {
    Q_OBJECT

    std::unique_ptr<StandInSession> session;
    // Loads an operation started without waiting may still run when a test ends: the
    // controller goes only after the server has stopped and those loads have ended.
    std::unique_ptr<RestaurantController> controller;

private Q_SLOTS:
    void init()
    {
        QUENMORA_STAND_IN_START(session);
    }
    void cleanup()
    {
        QVERIFY(quenmora::test::requestsEnded());
        // With no session there is nothing to stop, and 0 lets the exit code check below pass, so
        // a failed start is not reported a second time here.
        const int exitCode = session ? session->backend().stop() : 0;
        QVERIFY(quenmora::test::requestsEnded());
        controller.reset();
        session.reset();
        // Compared last because a failed QCOMPARE returns at once: placed any earlier, a bad exit
        // code would skip the two resets above.
        QCOMPARE(exitCode, 0);
    }

    void tableAddedEditedSwitchedAndBilled()
    {
        // Held in the member, not in a local, so that it outlives this function, while the screen
        // and forms that refer to it are locals and go first.
        controller = std::make_unique<RestaurantController>();
        RestaurantController &c = *controller;
        c.admin().setUserRoles({QStringLiteral("Admin")});
        c.admin().setUserIsAdministrator(true);
        // The last banner serves twice: as the expected text of a successful save, and as the
        // message printed when an awaited step fails.
        SnackbarRecorder banners;
        RestaurantTablesScreen screen(c);

        RestaurantTableForm add(c);
        add.openForAdd();
        // openForAdd() gives nothing to await, so this keeps the event loop running until the form
        // can be saved, for at most 5 seconds. Only then are the area choices read.
        QVERIFY(QTest::qWaitFor([&] { return add.canSave(); }, 5000));
        const QVariantList areas = add.areaChoices();
        // Pins down which area sits at index 1, since its id is chosen below and its name and id
        // are expected back from the saved table.
        QCOMPARE(areas.at(1).toMap().value(QStringLiteral("name")).toString(), QStringLiteral("Terrace"));
        add.setAreaId(areas.at(1).toMap().value(QStringLiteral("id")).toString());
        add.setCode(QStringLiteral("R9"));
        add.setCapacity(QStringLiteral("2"));
        QVERIFY2(await(add.runSave()), qPrintable(banners.last()));
        QCOMPARE(banners.last(), QStringLiteral("success: Table \"R9\" added successfully"));
        const RestaurantTable *added = tableCoded(c, QStringLiteral("R9"));
        QVERIFY(added);
        QCOMPARE(added->areaName, QStringLiteral("Terrace"));
        QCOMPARE(added->seatingCapacity, 2);
        // A copy of the id, as the saves below may change the list that "added" points into. The
        // id stays the handle for this table to the end of the test.
        const QString id = added->id;

        RestaurantTableForm edit(c);
        QVERIFY(edit.openForEdit(id));
        QCOMPARE(edit.areaId(), areas.at(1).toMap().value(QStringLiteral("id")).toString());
        edit.setCapacity(QStringLiteral("6"));
        QVERIFY(await(edit.runSave()));
        // The capacity goes into the form as the text "6" and is read back from the controller's
        // list as the number 6.
        QCOMPARE(tableCoded(c, QStringLiteral("R9"))->seatingCapacity, 6);

        QVERIFY(edit.openForEdit(id));
        edit.setActive(false);
        QVERIFY(await(edit.runSave()));
        QVERIFY(!tableCoded(c, QStringLiteral("R9"))->isActive);
        // Opened again, the form keeps the table off unless switched on.
        QVERIFY(edit.openForEdit(id));
        QVERIFY(!edit.active());
        edit.setActive(true);
        QVERIFY(await(edit.runSave()));
        QVERIFY(tableCoded(c, QStringLiteral("R9"))->isActive);

        // A kitchen ticket for two Chicken 65 at the table, then the running bill.
        await(c.catalogue().fetchPosInitialData());
        const qsizetype dish
            = c.catalogue().menuItems().indexWhere([](const RestaurantMenuItem &d) { return d.name == u"Chicken 65"; });
        // indexWhere gives -1 when the dish is not on the menu, so this must pass before at(dish)
        // is used.
        QVERIFY(dish >= 0);
        // The submission below names no table. This hand-off is what ties the order to the table,
        // and it also switches to tab 1.
        screen.handOff(id);
        QCOMPARE(c.session().selectedTabIndex(), 1);
        c.cart().addToCart(c.catalogue().menuItems().at(dish));
        // The same dish added twice must become one line of quantity 2, not two lines: the bill
        // below shows a single "2x" line of ₹600, which is ₹300 a piece.
        c.cart().addToCart(c.catalogue().menuItems().at(dish));
        const RestaurantOrderSubmission sent = await(c.orders().submitPosOrderApi({QStringLiteral("kot")}));
        QVERIFY2(sent.created, qPrintable(banners.last()));
        await(c.orders().fetchOrdersApi());
        // runningBill() and cell() answer at once, without waiting on a request, so orders and
        // tables are fetched again before they are asked.
        await(c.floor().fetchTablesApi());
        // The POS has moved on to a delivery order: the bill keeps the order's own prices.
        c.cart().setOrderType(OrderType::delivery);
        const QVariantMap bill = screen.runningBill(id);
        QCOMPARE(bill.value(QStringLiteral("form")).toString(), QStringLiteral("order"));
        const QVariantList lines = bill.value(QStringLiteral("lines")).toList();
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.at(0).toMap().value(QStringLiteral("quantity")).toString(), QStringLiteral("2x"));
        QCOMPARE(lines.at(0).toMap().value(QStringLiteral("name")).toString(), QStringLiteral("Chicken 65"));
        QCOMPARE(lines.at(0).toMap().value(QStringLiteral("amount")).toString(), QStringLiteral("₹600"));
        QCOMPARE(screen.cell(id).value(QStringLiteral("stateLabel")).toString(), QStringLiteral("Running"));
    }

    // An area added, a table moved into it, and a booking for four at 20:00 at that table,
    // re-statused and cancelled: each read back from the server.
    void areaTableAndBooking()
    {
        RestaurantController c;
        c.admin().setUserRoles({QStringLiteral("Admin")});
        c.admin().setUserIsAdministrator(true);
        SnackbarRecorder banners;
        // Used further down to read the areas straight from the server, past the lists the
        // controller holds.
        RestaurantApiService &api = RestaurantApiService::to();

        await(c.floor().fetchAreasApi());
        RestaurantAreaForm areaForm(c);
        areaForm.openForAdd();
        // The spaces around the name are deliberate: the lookup below matches "Rooftop" exactly,
        // so it succeeds only if they are trimmed on the way.
        areaForm.setName(QStringLiteral(" Rooftop "));
        QVERIFY2(await(areaForm.runSave()), qPrintable(banners.last()));
        const qsizetype at = c.floor().areas().indexWhere([](const RestaurantArea &a) { return a.name == u"Rooftop"; });
        QVERIFY(at >= 0);
        const QString rooftop = c.floor().areas().at(at).id;

        await(c.floor().fetchTablesApi());
        const QString t5 = tableCoded(c, QStringLiteral("T5"))->id;
        RestaurantTableForm move(c);
        QVERIFY(move.openForEdit(t5));
        move.setAreaId(rooftop);
        QVERIFY2(await(move.runSave()), qPrintable(banners.last()));
        QCOMPARE(tableCoded(c, QStringLiteral("T5"))->areaName, QStringLiteral("Rooftop"));
        const std::optional<QList<RestaurantArea>> stored = await(api.getAreasIfAnswered());
        QVERIFY(stored);
        const auto onServer = std::find_if(stored->cbegin(), stored->cend(), [](const RestaurantArea &a) { return a.name == u"Rooftop"; });
        QVERIFY(onServer != stored->cend());
        // The area was created in this test and T5 is the one table moved into it, so a count of 1
        // shows that the server recorded the move.
        QCOMPARE(onServer->tablesCount, 1);

        RestaurantBookingForm booking(c);
        // Properties set by name are not checked by the compiler: after a rename these lines still
        // build, and the mistake shows only when the test runs.
        booking.setProperty("name", QStringLiteral("Nikhil Rao"));
        booking.setProperty("phone", QStringLiteral("9876543210"));
        booking.setProperty("guests", 4);
        booking.setProperty("timeSlot", QStringLiteral("08:00 PM"));
        booking.setProperty("tableCode", QStringLiteral("T5"));
        QVERIFY2(await(booking.runSave()), qPrintable(banners.last()));
        QCOMPARE(banners.last(), QStringLiteral("success: ✓ Reservation confirmed for Nikhil Rao (4 guests)!"));
        // A row whose id starts with "res_" does not count, so this keeps trying until the guest's
        // booking is listed under another id.
        QTRY_VERIFY(c.floor().reservations().indexWhere([](const RestaurantReservation &r) {
            return r.customerName == u"Nikhil Rao" && !r.id.startsWith(u"res_");
        }) >= 0);
        // Fetches the list anew on every call and returns a copy, which stays valid when a later
        // fetch replaces the list. Empty means the guest has no booking in it.
        auto fetchBooking = [&]() -> std::optional<RestaurantReservation> {
            await(c.floor().fetchReservationsApi());
            const qsizetype i = c.floor().reservations().indexWhere(
                [](const RestaurantReservation &r) { return r.customerName == u"Nikhil Rao"; });
            return i < 0 ? std::nullopt : std::optional<RestaurantReservation>(c.floor().reservations().at(i));
        };
        std::optional<RestaurantReservation> stored1 = fetchBooking();
        QVERIFY(stored1);
        QCOMPARE(stored1->partySize, 4);
        // "08:00 PM" in the form is 8 + 12 = 20:00 in local time, so the stored moment is
        // converted before comparing. Only the time of day is checked, not the date.
        QCOMPARE(stored1->dateTime.toLocalTime().time(), QTime(20, 0));
        // A booking without a table gives an empty string here, so it fails as a plain mismatch
        // with "T5".
        QCOMPARE(stored1->tableCode.value_or(QString()), QStringLiteral("T5"));

        RestaurantReservationsScreen screen(c);
        QVERIFY(await(screen.runChangeStatus(stored1->id, QStringLiteral("Checked_In"))));
        QCOMPARE(fetchBooking()->reservationStatus, QStringLiteral("Checked_In"));
        QVERIFY(await(screen.runCancel(stored1->id)));
        // A cancelled booking is expected to be gone from the fetched list, not to stay there
        // under another status.
        QVERIFY(!fetchBooking());
    }
};

// The .moc include has to follow the class, because a Q_OBJECT class declared in a .cpp file needs
// its moc output compiled in that same file.
QUENMORA_TEST(TestFloorScreensEndToEnd)
#include "tst_floor_screens_end_to_end.moc"
