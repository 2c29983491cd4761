// The floor, reservation, waiter-call, courier, dish and category operations against the
// stand-in backend's demo restaurant.
#include "TestMain.h"
#include "DemoSignIn.h"
#include "AwaitTask.h"
#include "BackendProcess.h"
#include "PlatformDoubles.h"
#include "SnackbarRecorder.h"

#include "QuenmoraConfig.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/PosTable.h"
#include "restaurant/models/RestaurantArea.h"
#include "restaurant/models/RestaurantDeliveryExecutive.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/models/RestaurantReservation.h"
#include "restaurant/models/RestaurantSession.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/models/RestaurantWaiterRequest.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"

#include <QtTest/QTest>

using quenmora::DependencyContainer;
using quenmora::test::await;
using quenmora::test::StandInSession;
using quenmora::test::PlatformDoubles;
using quenmora::test::SnackbarRecorder;

// Runs whole chains of operations, where each step uses what the backend returned for the step
// before. Qt Test calls init and cleanup around every test, so each test gets a session of its
// own. The demo data's sizes are not written down here: most checks compare with a count taken at
// the start of the chain.
class TestFloorEndToEnd : public QObject {
    Q_OBJECT

    std::unique_ptr<StandInSession> session;

private Q_SLOTS:
    void init()
    {
        QUENMORA_STAND_IN_START(session);
    }
    // Qt Test also calls this after a test that stopped early at a failed check, so the session is
    // finished on that path as well.
    void cleanup()
    {
        QUENMORA_STAND_IN_FINISH(session);
    }

    // Creates an area, then a table in it, renews that table's QR code and deletes the table. Then
    // it takes a booking through adding, a status change, a table assignment and deletion. The
    // order matters, since the table needs the area's id and the booking's later steps need the id
    // the server gave it.
    void floorAndReservations()
    {
        RestaurantController c;
        SnackbarRecorder banners;
        await(c.floor().fetchTablesApi());
        await(c.floor().fetchAreasApi());
        QVERIFY(!c.floor().tables().isEmpty());
        QVERIFY(!c.floor().areas().isEmpty());
        // Counted before the change, so the check holds for any number of areas in the demo data.
        const qsizetype areaCount = c.floor().areas().size();

        QVERIFY2(await(c.floor().createAreaApi(QStringLiteral("Rooftop"))), qPrintable(banners.last()));
        QCOMPARE(c.floor().areas().size(), areaCount + 1);
        // The server chooses the new area's id, so the area is looked up by the name it was
        // created with.
        const qsizetype rooftop
            = c.floor().areas().indexWhere([](const RestaurantArea &a) { return a.name == QLatin1String("Rooftop"); });
        QVERIFY(rooftop >= 0);
        const QString areaId = c.floor().areas().at(rooftop).id;
        // The model keeps ids as text, while the area reference is passed as a JSON number, hence
        // the conversion. A failed check prints the last banner, which says why the server
        // refused.
        QVERIFY2(await(c.floor().createTableApi(quenmora::wire::Json(areaId.toLongLong()), 6, QStringLiteral("QA-77"))), qPrintable(banners.last()));
        const qsizetype r1 = c.floor().tables().indexWhere(
            [](const RestaurantTable &t) { return t.tableCode == QLatin1String("QA-77"); });
        QVERIFY(r1 >= 0);
        // A copy, not a reference: the list changes when the table is deleted below, and the id is
        // still needed for that call.
        const RestaurantTable table = c.floor().tables().at(r1);
        // The table is addressed by its hash when it has one and by its id otherwise.
        QVERIFY2(await(c.floor().regenerateTableQrCodeApi(table.hash.value_or(table.id))), qPrintable(banners.last()));
        QVERIFY(banners.last().startsWith(QStringLiteral("success: ")));
        QVERIFY2(await(c.floor().deleteTableApi(table.id)), qPrintable(banners.last()));
        QVERIFY(c.floor().tables().indexWhere([](const RestaurantTable &t) {
            return t.tableCode == QLatin1String("QA-77");
        }) < 0);

        await(c.floor().fetchReservationsApi());
        QVERIFY(!c.floor().reservations().isEmpty());
        // A missing total reads as 0, so this check also fails when the reply brought no summary.
        QVERIFY(c.floor().reservationCounts().value("total", 0) > 0);
        const qsizetype before = c.floor().reservations().size();

        RestaurantReservation booking;
        // A local id, which the server's own must replace once the list is loaded again.
        booking.id = QStringLiteral("res_local");
        booking.customerName = QStringLiteral("Asha Rao");
        booking.customerPhone = QStringLiteral("9876543210");
        booking.partySize = 4;
        // Tomorrow at 20:00, worked out from the current date, so the booking lies ahead on
        // whatever day the test runs.
        booking.dateTime = QDateTime(QDate::currentDate().addDays(1), QTime(20, 0));
        QVERIFY(await(c.floor().addReservation(booking)));
        QTRY_COMPARE(c.floor().reservations().size(), before + 1);
        // The count above is already right while the local entry is shown, so it does not prove
        // that the reload has ended. The disappearance of res_local does, and the lookup below
        // depends on it.
        QTRY_VERIFY(c.floor().reservations().indexWhere([](const RestaurantReservation &r) {
            return r.id == QLatin1String("res_local");
        }) < 0);
        // The entry now comes from the server under an id unknown to the test, so it is found by
        // the customer's name.
        const qsizetype added = c.floor().reservations().indexWhere(
            [](const RestaurantReservation &r) { return r.customerName == QLatin1String("Asha Rao"); });
        QVERIFY(added >= 0);
        const QString id = c.floor().reservations().at(added).id;

        QVERIFY(await(c.floor().updateReservationStatus(id, QStringLiteral("Arrived"))));
        QVERIFY(await(c.floor().assignReservationTable(id, c.floor().tables().first().tableCode)));
        QVERIFY(await(c.floor().deleteReservation(id)));
        // The deletion already took the booking off the local list. Loading again makes the count
        // below the backend's own.
        await(c.floor().fetchReservationsApi());
        QCOMPARE(c.floor().reservations().size(), before);
        // Looks at the banners of the whole test, so an error raised by a reload in the background
        // is caught too.
        QVERIFY(banners.lines().filter(QStringLiteral("error:")).isEmpty());
        // The table loads the changes started end before the controller goes.
        QTRY_VERIFY(!c.floor().isTablesLoading());
    }

    // Takes a waiter call from creation to completion, then a rider from creation to deletion. The
    // POS tables are loaded first because the call needs the code of a real table.
    void waiterCallsAndCouriers()
    {
        RestaurantController c;
        SnackbarRecorder banners;
        await(c.catalogue().fetchPosTables());
        await(c.floor().fetchWaiterRequestsApi());
        QVERIFY(!c.floor().waiterRequests().isEmpty());
        const int pending = c.floor().pendingWaiterCallsCount();
        QVERIFY(pending > 0);

        const QString code = c.catalogue().posTables().first().tableCode;
        // The ids from before the call are kept, because the new call can be recognised only as
        // the one whose id is not among them.
        QStringList before;
        for (const RestaurantWaiterRequest &r : c.floor().waiterRequests())
            before.append(r.id);
        await(c.floor().createWaiterRequest(code, QStringLiteral("Water"), QStringLiteral("Hall")));
        // Ids that start with req_ are local ones. None may be left once the creation has ended,
        // or the same call could be listed twice.
        QVERIFY(c.floor().waiterRequests().indexWhere([](const RestaurantWaiterRequest &r) {
            return r.id.startsWith(QLatin1String("req_"));
        }) < 0);
        // The reloaded list holds the new call with the server's id, open.
        QList<RestaurantWaiterRequest> created;
        for (const RestaurantWaiterRequest &r : c.floor().waiterRequests())
            if (!before.contains(r.id))
                created.append(r);
        QCOMPARE(created.size(), 1);
        QCOMPARE(created.first().tableCode, code);
        QVERIFY(!created.first().isResolved);
        const int afterCall = c.floor().pendingWaiterCallsCount();
        QCOMPARE(afterCall, pending + 1);

        // Takes the first open call, which need not be the one just created. The count must fall
        // by exactly one either way.
        const qsizetype open
            = c.floor().waiterRequests().indexWhere([](const RestaurantWaiterRequest &r) { return !r.isResolved; });
        QVERIFY(open >= 0);
        await(c.floor().resolveWaiterRequest(c.floor().waiterRequests().at(open).id));
        QCOMPARE(c.floor().pendingWaiterCallsCount(), afterCall - 1);
        await(c.floor().markAllWaiterRequestsCompleted());
        QCOMPARE(c.floor().pendingWaiterCallsCount(), 0);

        await(c.people().fetchDeliveryExecutivesApi());
        await(c.people().fetchDeliveryPhoneCodesApi());
        const qsizetype riders = c.people().deliveryExecutives().size();
        QVERIFY(!c.people().deliveryPhoneCodes().isEmpty());
        QVERIFY2(await(c.people().addDeliveryExecutive(QStringLiteral("Kiran"), QStringLiteral("+91 98450 12345"), QStringLiteral("+91"),
                                              QStringLiteral("Available"))),
                 qPrintable(banners.last()));
        // A plain comparison is enough here: adding a rider awaits its reload, while adding a
        // booking only starts one.
        QCOMPARE(c.people().deliveryExecutives().size(), riders + 1);
        const qsizetype kiran = c.people().deliveryExecutives().indexWhere(
            [](const RestaurantDeliveryExecutive &r) { return r.name == QLatin1String("Kiran"); });
        QVERIFY(kiran >= 0);
        // The typed number has the digits 919845012345. The code 91 is cut, and the remaining ten
        // digits are what the backend stored and returned.
        QCOMPARE(c.people().deliveryExecutives().at(kiran).phone, QStringLiteral("9845012345"));
        QVERIFY(await(c.people().deleteDeliveryExecutive(c.people().deliveryExecutives().at(kiran).id)));
        QCOMPARE(c.people().deliveryExecutives().size(), riders);
    }

    // Takes a dish through creation, an availability change, renaming and deletion, then adds a
    // category and a menu. The category and the menu of the dish come from the loaded lists, so
    // those loads have to come first.
    void dishesAndCategories()
    {
        RestaurantController c;
        SnackbarRecorder banners;
        await(c.catalogue().fetchMenuItemsApi(true));
        QVERIFY(c.catalogue().menuItems().size() > 5);
        // Loading the dishes must also have filled the menus and the item categories, as no other
        // load has been started at this point.
        QVERIFY(!c.catalogue().posMenus().isEmpty());
        QVERIFY(!c.catalogue().itemCategories().isEmpty());
        await(c.catalogue().fetchItemCategoriesApi());
        QVERIFY(!c.catalogue().categories().isEmpty());

        RestaurantMenuItem dish(QStringLiteral("item_1"), QStringLiteral("Masala Chai"),
            c.catalogue().categories().first(), QStringLiteral("Spiced tea"), FoodType::drink, QString(), 40,
            {.menuId = c.catalogue().customMenus().first().menuName});
        QVERIFY2(await(c.catalogue().createMenuItemApi(dish)), qPrintable(banners.last()));
        // The created dish is expected at the front of the list. It is copied, so that its id
        // stays at hand after the list changes.
        const RestaurantMenuItem stored = c.catalogue().menuItems().first();
        // The local id "item_1" converts to 0, so a value above 0 proves that the server's id has
        // taken its place.
        QVERIFY(stored.id.toLongLong() > 0);
        QCOMPARE(stored.name, QStringLiteral("Masala Chai"));

        QVERIFY(await(c.catalogue().toggleMenuItemAvailabilityApi(stored.id, false)));
        // The entry is read again after the availability change. Renaming the earlier copy would
        // send the dish with its old availability, and the isAvailable check below would fail.
        RestaurantMenuItem renamed = c.catalogue().menuItems().first();
        renamed.name = QStringLiteral("Kadak Chai");
        QVERIFY2(await(c.catalogue().updateMenuItemApi(renamed)), qPrintable(banners.last()));
        // Loads the dishes again so that the checks below read what the backend kept and not the
        // local edits.
        await(c.catalogue().fetchMenuItemsApi(false));
        // Searched by id, because a reload may put the dish at another place in the list.
        const qsizetype again
            = c.catalogue().menuItems().indexWhere([&](const RestaurantMenuItem &m) { return m.id == stored.id; });
        QVERIFY(again >= 0);
        QCOMPARE(c.catalogue().menuItems().at(again).name, QStringLiteral("Kadak Chai"));
        QVERIFY(!c.catalogue().menuItems().at(again).isAvailable);

        QVERIFY(await(c.catalogue().deleteMenuItemApi(stored.id, QStringLiteral("Kadak Chai"))));
        QVERIFY(
            c.catalogue().menuItems().indexWhere([&](const RestaurantMenuItem &m) { return m.id == stored.id; }) < 0);

        await(c.catalogue().addItemCategory(QStringLiteral("Seasonal")));
        // The category list itself is checked, since the call above gives no result that is
        // tested.
        QVERIFY2(c.catalogue().categories().contains(QStringLiteral("Seasonal")), qPrintable(banners.last()));
        QVERIFY(await(c.catalogue().createMenuApi(QStringLiteral("Late Night"), QStringLiteral("23:00-02:00"))));
        // The new menu is expected at the end of its list, unlike the new dish. An id above 0 is
        // again the sign of a server id.
        QVERIFY(c.catalogue().customMenus().last().id.toLongLong() > 0);
        // Creating the menu may leave a menu load running. The controller is a local object, so
        // the load should end before the test returns.
        QTRY_VERIFY(!c.catalogue().isMenuFetchInFlight());
        QVERIFY2(banners.lines().filter(QStringLiteral("error:")).isEmpty(), qPrintable(banners.lines().join(QLatin1Char('\n'))));
    }
};

QUENMORA_TEST(TestFloorEndToEnd)

#include "tst_floor_end_to_end.moc"
