// The client's own backend client (session and endpoint operations) against the real stand-in
// backend: sign in, load the POS catalogue, place a dine-in KOT order, follow its ticket
// through the kitchen, pay it and see the table freed.
#include "TestMain.h"
#include "AwaitTask.h"
#include "BackendHttp.h"
#include "DemoSignIn.h"
#include "JsonText.h"
#include "PlatformDoubles.h"
#include "restaurant/models/PosItem.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/PosTable.h"
#include "restaurant/models/RestaurantDashboardResponse.h"
#include "restaurant/services/ApiReplies.h"
#include "restaurant/services/RestaurantApiService.h"

#include <QtTest/QTest>

#include <memory>

using backendtest::Backend;
using backendtest::kStaffPassword;
using quenmora::test::await;
using quenmora::test::messageOf;

namespace {

} // namespace

// Drives RestaurantApiService over loopback HTTP against one running Backend and checks both the
// replies and the state read back afterwards. QtTest runs the private slots in the order they are
// declared, and that order counts: demoLoginSignsIn signs in the shared api, and the catalogue,
// order and branch slots after it use that session. Slots that need another account or a server
// option make their own client or Backend, so the shared session stays with the demo admin. Both
// order slots take a free table and hand it back free, so the next one finds a table again.
class TestBackendThroughClient : public QObject {
    Q_OBJECT

    std::unique_ptr<Backend> backend;
    // Declared between backend and api, so destruction in reverse order would also take the client
    // first, then the doubles, then the server, as cleanupTestCase does by hand.
    std::unique_ptr<quenmora::test::PlatformDoubles> doubles;
    std::unique_ptr<RestaurantApiService> api;

    QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(backend->port()); }

private Q_SLOTS:
    void initTestCase()
    {
        QUENMORA_REQUIRE_STAND_IN();
        backend = std::make_unique<Backend>();
        // The server's own output becomes the failure message. After a failed initTestCase QtTest
        // runs none of the test slots, so none of them meets a null api.
        QVERIFY2(backend->running(), backend->output().constData());
        doubles = std::make_unique<quenmora::test::PlatformDoubles>();
        api = std::make_unique<RestaurantApiService>(origin());
    }

    void cleanupTestCase()
    {
        // Released in the reverse order of creation: the client goes while its server still runs,
        // and the server is stopped last.
        api.reset();
        doubles.reset();
        // backend stays null when initTestCase ended before making it. Otherwise the exit status
        // must be 0, so a server that ends with an error fails the run here even if the slots
        // passed.
        if (backend)
            QCOMPARE(backend->stop(), 0);
    }

    // Uses a client of its own, so the failed attempt leaves nothing behind in the shared api that
    // the next slot signs in. The refusal has to show in all three places a caller may look:
    // success, the message and isAuthenticated.
    void wrongPasswordKeepsTheClientSignedOut()
    {
        RestaurantApiService other(origin());
        const RestaurantLoginResponse r =
            await(other.login(QString::fromLatin1(qb::build::demoEmail), QStringLiteral("wrong-password")));
        QVERIFY(!r.success);
        QCOMPARE(r.message.value_or(QString()), QStringLiteral("The provided credentials are incorrect."));
        QVERIFY(!other.isAuthenticated());
    }

    // This is the only sign-in of the shared api. A later slot that uses api and is run by name
    // alone finds it signed out.
    void demoLoginSignsIn()
    {
        const RestaurantLoginResponse r = quenmora::test::signInAsDemoAdmin(*api, true);
        QVERIFY2(r.success, qPrintable(r.message.value_or(QString())));
        QVERIFY(api->isAuthenticated());
        QVERIFY(api->currentUser().has_value());
        QVERIFY(api->currentUser()->roles.contains(QStringLiteral("Admin")));
        QCOMPARE(api->branches().size(), 2);
        QVERIFY(api->activeBranch().has_value());
        QCOMPARE(api->activeBranch()->name, QStringLiteral("Koramangala"));
        QVERIFY(api->restaurantInfo().has_value());
    }

    void posCatalogueAndDashboardLoad()
    {
        QVERIFY(!await(api->getPosTables()).isEmpty());
        const QList<PosItem> items = await(api->getPosItems());
        QVERIFY(items.size() >= 10);
        QVERIFY(!await(api->getPosMenus()).isEmpty());
        QVERIFY(!await(api->getPosCategories()).isEmpty());
        const QList<PosTax> taxes = await(api->getPosTaxes());
        QCOMPARE(taxes.size(), 2);
        // QCOMPARE leaves the slot on a mismatch, so the size check above also keeps this index
        // inside the list.
        QCOMPARE(taxes[0].percent, 2.5);
        QCOMPARE(await(api->getPosOrderTypes()).size(), 3);
        QVERIFY(!await(api->getPosDeliveryPlatforms()).isEmpty());
        QVERIFY(!await(api->getPosWaiters()).isEmpty());
        QVERIFY(await(api->getPosPhoneCodes()).contains(QStringLiteral("+91")));
        // A missing number becomes an empty string and fails the prefix check, where reading an
        // empty optional directly would be undefined.
        QVERIFY(await(api->getPosOrderNumber()).value_or(QString()).startsWith(QStringLiteral("ORD-")));
        const auto dashboard = await(api->getDashboardData());
        QVERIFY(dashboard.has_value());
        QVERIFY(!dashboard->todayOrdersList.isEmpty());
    }

    // Takes one order through its whole life and reads the result back with separate requests: the
    // table is available, then running, the ticket goes to in_kitchen and food_ready, the full
    // total is paid in cash and the table is available again. The ids from the placing reply tie
    // these steps together.
    void dineInKotOrderFromPlacingToPayment()
    {
        const QList<PosTable> tables = await(api->getPosTables());
        // 0 means that no free table was found. A table counts as free only when the status text
        // and the missing activeOrder agree, and the check at the end uses the same pair.
        qint64 tableId = 0;
        for (const PosTable& t : tables)
            if (t.availableStatus == QStringLiteral("available") && !t.activeOrder) {
                tableId = t.id;
                break;
            }
        QVERIFY(tableId > 0);
        // Dishes with variations are passed over, because dineInOrder is given just a dish id and
        // a price and so cannot name a variation. A price above 0 leaves something to pay.
        std::optional<PosItem> dish;
        for (const PosItem& item : await(api->getPosItems()))
            if (item.isAvailable && item.variations.isEmpty() && item.price > 0) {
                dish = item;
                break;
            }
        QVERIFY(dish.has_value());

        const Json placed = await(api->submitPosOrder(backendtest::dineInOrder(tableId, dish->id, dish->price, 2)));
        // The null default turns a missing status into a failed check, and the comparison is
        // strict: a number 1 is not equal to the boolean true.
        QVERIFY2(placed.value("status", Json()) == Json(true), qPrintable(messageOf(placed)));
        const qint64 orderId = placed["order"]["id"].get<qint64>();
        const qint64 kotId = placed["kot"]["id"].get<qint64>();
        const double total = placed["order"]["total"].get<double>();

        // Starts false, so a table that is gone from the list fails like one in the wrong state.
        // The order id must match too, since the table could be running with a different order.
        bool running = false;
        for (const PosTable& t : await(api->getPosTables()))
            if (t.id == tableId)
                running = t.availableStatus == QStringLiteral("running") && t.activeOrder && t.activeOrder->id == orderId;
        QVERIFY(running);

        const Json kots = await(api->getKots());
        bool listed = false;
        for (const auto& k : kots["kots"])
            listed = listed || k["id"] == Json(kotId);
        QVERIFY(listed);
        QVERIFY(RestaurantApiService::kotStatusAccepted(await(api->updateKotStatus(kotId, QStringLiteral("in_kitchen")))));
        QVERIFY(RestaurantApiService::kotStatusAccepted(await(api->updateKotStatus(kotId, QStringLiteral("food_ready")))));
        QVERIFY(quenmora::api::statusIsTrue(await(api->updateOrderStatusApi(orderId, QStringLiteral("food_ready")))));

        const Json paid = await(api->payPosOrder(orderId, QStringLiteral("cash"), total));
        QVERIFY2(paid.value("status", Json()) == Json(true), qPrintable(messageOf(paid)));
        // The payment reply gives the number 1, while getOrderDetails below gives the boolean
        // true. The JSON comparison keeps the two apart, so both forms are fixed by this test.
        QVERIFY(paid["is_paid"] == Json(1));

        bool freed = false;
        for (const PosTable& t : await(api->getPosTables()))
            if (t.id == tableId)
                freed = t.availableStatus == QStringLiteral("available") && !t.activeOrder;
        QVERIFY(freed);
        const Json details = await(api->getOrderDetails(orderId));
        QVERIFY(details["order"]["is_paid"] == Json(true));
    }

    // Kitchen and register corrections as the bill sheet and the kitchen screen send them.
    void ticketsAndOrdersCorrectedThroughTheClient()
    {
        qint64 tableId = 0;
        for (const PosTable& t : await(api->getPosTables()))
            if (t.availableStatus == QStringLiteral("available") && !t.activeOrder) {
                tableId = t.id;
                break;
            }
        QVERIFY(tableId > 0);
        // Three different dishes are needed: two for the first ticket and one for the second. The
        // size test in the condition stops the list at three while the loop runs on.
        QList<PosItem> dishes;
        for (const PosItem& item : await(api->getPosItems()))
            if (item.isAvailable && item.variations.isEmpty() && item.price > 0 && dishes.size() < 3)
                dishes.append(item);
        QCOMPARE(dishes.size(), 3);

        // Two lines on the first ticket, one more on a second ticket of the same order.
        Json body = backendtest::dineInOrder(tableId, dishes[0].id, dishes[0].price, 1);
        // A copy of the first line keeps whatever else dineInOrder put there. Both id and item_id
        // are changed, so that the line names one dish throughout.
        Json second = body["items"][0];
        second["id"] = second["item_id"] = dishes[1].id;
        second["price"] = dishes[1].price;
        body["items"].push_back(second);
        const Json placed = await(api->submitPosOrder(body));
        QVERIFY2(placed.value("status", Json()) == Json(true), qPrintable(messageOf(placed)));
        const qint64 orderId = placed["order"]["id"].get<qint64>();
        Json more = backendtest::dineInOrder(tableId, dishes[2].id, dishes[2].price, 1);
        // With order_id the submission adds to the order already placed instead of opening
        // another. It gets a ticket of its own, and the order then has three lines.
        more["order_id"] = orderId;
        const Json added = await(api->submitPosOrder(more));
        QVERIFY2(added.value("status", Json()) == Json(true), qPrintable(messageOf(added)));
        const qint64 secondKot = added["kot"]["id"].get<qint64>();
        // This is the id of a ticket line, as cancelKotItem takes it. firstLine further down is
        // the id of an order line for deleteOrderItemApi; the two must not be exchanged.
        const qint64 addedLine = added["kot"]["items"][0]["id"].get<qint64>();

        const Json ongoing = await(api->getOngoingPosOrders());
        bool isOngoing = false;
        for (const auto& o : ongoing["orders"])
            isOngoing = isOngoing || o["id"] == Json(orderId);
        QVERIFY(isOngoing);
        QCOMPARE(await(api->getPosOrderDetails(orderId))["order"]["items"].size(), std::size_t(3));

        // A line cancelled from the kitchen, then one removed from the bill sheet.
        QVERIFY(quenmora::api::statusIsTrue(await(api->cancelKotItem(addedLine))));
        // The second ticket has a single line, so cancelling that line must cancel the whole
        // ticket.
        bool secondCancelled = false;
        const Json kots = await(api->getKots());
        for (const auto& k : kots["kots"])
            if (k["id"] == Json(secondKot))
                secondCancelled = k["status"] == Json("cancelled");
        QVERIFY(secondCancelled);
        // Index 1 is the line of dishes[1]. The third line is already cancelled, so removing this
        // one leaves dishes[0] alone: with prices of 100, 80 and 60 at quantity 1 the sub-total
        // must come to 100.
        const qint64 firstLine = placed["order"]["items"][1]["id"].get<qint64>();
        const Json trimmed = await(api->deleteOrderItemApi(orderId, firstLine));
        QVERIFY2(trimmed.value("status", Json()) == Json(true), qPrintable(messageOf(trimmed)));
        QCOMPARE(trimmed["order"]["items"].size(), std::size_t(1));
        QCOMPARE(trimmed["order"]["sub_total"].get<double>(), dishes[0].price);

        const QList<PosWaiter> waiters = await(api->getPosWaiters());
        QVERIFY(!waiters.isEmpty());
        QVERIFY(quenmora::api::statusIsTrue(await(api->updateOrderWaiterApi(orderId, waiters.last().id))));
        const Json details = await(api->getOrderDetails(orderId));
        QCOMPARE(QString::fromStdString(details["order"]["waiter_name"].get<std::string>()), waiters.last().name);

        const Json qr = await(api->getUpiQr(orderId));
        QVERIFY(qr.value("status", Json()) == Json(true));
        // rfind from position 0 can match only at the very start, so this is a prefix test.
        QVERIFY(qr["upi_qr_string"].get<std::string>().rfind("upi://pay?", 0) == 0);

        // The trailing underscore is needed because register is a reserved word in C++.
        const Json register_ = await(api->getOrders());
        QVERIFY(register_.value("status", Json()) == Json(true));
        QVERIFY(register_["status_counts"].is_object());
        bool listed = false;
        for (const auto& o : register_["orders"])
            listed = listed || o["id"] == Json(orderId);
        QVERIFY(listed);

        // The status fallback of the payment settles the order as well.
        const Json paid = await(api->markOrderAsPaidApi(orderId, QStringLiteral("upi")));
        QVERIFY2(paid.value("status", Json()) == Json(true), qPrintable(messageOf(paid)));
        QVERIFY(paid["is_paid"] == Json(1));

        // A ticket cancelled from the kitchen cancels an order that has nothing else.
        const Json lone = await(api->submitPosOrder(backendtest::dineInOrder(tableId, dishes[0].id, dishes[0].price, 1)));
        QVERIFY2(lone.value("status", Json()) == Json(true), qPrintable(messageOf(lone)));
        const qint64 loneId = lone["order"]["id"].get<qint64>();
        QVERIFY(quenmora::api::statusIsTrue(await(api->cancelKot(lone["kot"]["id"].get<qint64>()))));
        QVERIFY(await(api->getOrderDetails(loneId))["order"]["status"] == Json("cancelled"));

        // An order cancelled with a reason and a comment is listed among the cancelled ones.
        const QList<Json> reasons = await(api->getOrderCancelReasons());
        QVERIFY(!reasons.isEmpty());
        // Uses the same table once more, which works because the cancelled ticket ended the lone
        // order that held it.
        const Json third = await(api->submitPosOrder(backendtest::dineInOrder(tableId, dishes[1].id, dishes[1].price, 1)));
        QVERIFY2(third.value("status", Json()) == Json(true), qPrintable(messageOf(third)));
        const qint64 thirdId = third["order"]["id"].get<qint64>();
        QVERIFY(quenmora::api::statusIsTrue(await(api->cancelOrderApi(thirdId, QStringLiteral("Guest left"), reasons.first()["id"].get<qint64>()))));
        bool cancelledListed = false;
        const Json cancelled = await(api->getOrders(QStringLiteral("cancelled")));
        // Id and comment must match in one entry, so another cancelled order with the same comment
        // does not count.
        for (const auto& o : cancelled["orders"])
            cancelledListed = cancelledListed || (o["id"] == Json(thirdId) && o["cancel_comment"] == Json("Guest left"));
        QVERIFY(cancelledListed);

        bool freed = false;
        for (const PosTable& t : await(api->getPosTables()))
            if (t.id == tableId)
                freed = t.availableStatus == QStringLiteral("available") && !t.activeOrder;
        QVERIFY(freed);
    }

    // The reset goes to the shared server, but the sign-up runs against a second one started with
    // its own admin secret. The new restaurant therefore never shows up in the data of the other
    // slots.
    void passwordResetAndSignUpThroughTheClient()
    {
        const Json reset = await(api->sendPasswordResetLink(QString::fromLatin1(qb::build::demoEmail)));
        QVERIFY2(reset.value("status", Json()) == Json(true), qPrintable(messageOf(reset)));
        QCOMPARE(messageOf(reset), QStringLiteral("We have emailed your password reset link."));

        Backend open({QStringLiteral("--admin-secret"), QStringLiteral("sign-up-secret-for-tests")});
        QVERIFY2(open.running(), open.output().constData());
        const QString openOrigin = QStringLiteral("http://127.0.0.1:%1").arg(open.port());
        RestaurantApiService signUp(openOrigin);
        // The wrong secret is tried with the same details as the right one, so the token is the
        // only difference between the refusal and the success.
        signUp.setAdminCreationToken(QStringLiteral("a-wrong-secret"));
        const Json refused = await(signUp.registerRestaurantAdmin(QStringLiteral("owner@dosa.test"), QStringLiteral("Meera Iyer"),
                                                                  QStringLiteral("owner-pass-1"), QStringLiteral("9876543210"),
                                                                  QStringLiteral("Dosa Corner")));
        QVERIFY(refused.value("status", Json()) == Json(false));
        signUp.setAdminCreationToken(QStringLiteral("sign-up-secret-for-tests"));
        const Json created = await(signUp.registerRestaurantAdmin(QStringLiteral("owner@dosa.test"), QStringLiteral("Meera Iyer"),
                                                                  QStringLiteral("owner-pass-1"), QStringLiteral("9876543210"),
                                                                  QStringLiteral("Dosa Corner")));
        QVERIFY2(created.value("status", Json()) == Json(true), qPrintable(messageOf(created)));

        // The owner signs in through a fresh client that holds nothing from the sign-up. The new
        // restaurant must start with one branch and no tables.
        RestaurantApiService owner(openOrigin);
        const RestaurantLoginResponse r = await(owner.login(QStringLiteral("owner@dosa.test"), QStringLiteral("owner-pass-1"), false));
        QVERIFY2(r.success, qPrintable(r.message.value_or(QString())));
        QVERIFY(owner.restaurantInfo().has_value());
        QCOMPARE(owner.restaurantInfo()->name, QStringLiteral("Dosa Corner"));
        QCOMPARE(owner.branches().size(), 1);
        QVERIFY(await(owner.getPosTables()).isEmpty());
        QCOMPARE(open.stop(), 0);
    }

    // Creates, renames, enters, leaves and deletes a branch. Switching back home has to come
    // before the deletion, so that the branch being deleted is not the active one and api ends on
    // the branch it began with.
    void branchesManagedThroughTheClient()
    {
        Json fresh = Json::object();
        fresh["name"] = "Whitefield";
        fresh["address"] = "100 Feet Road";
        fresh["lat"] = "12.9719";
        fresh["lng"] = "77.6412";
        fresh["is_active"] = true;
        // The three clone flags ask for the menus, categories and dishes of the active branch. No
        // tables are asked for, which is why the new branch later has dishes but an empty table
        // list.
        fresh["cloned_branch_id"] = api->activeBranch()->id;
        fresh["clone_menu"] = true;
        fresh["clone_categories"] = true;
        fresh["clone_menu_items"] = true;
        const Json created = await(api->createBranch(fresh));
        QVERIFY2(created.value("status", Json()) == Json(true), qPrintable(messageOf(created)));
        // Noted before the switch, so the way back does not depend on what the client holds as its
        // active branch later.
        const qint64 home = api->activeBranch()->id;

        // Fetches the list anew on each call, so it shows the server's present state after a
        // rename, switch or deletion. An unknown name gives null, which the callers test with
        // is_object and is_null.
        auto branchNamed = [this](const QString& name) -> Json {
            const Json list = await(api->fetchBranches());
            for (const auto& b : list["branches"])
                if (QString::fromStdString(b.value("name", std::string())) == name)
                    return b;
            return nullptr;
        };
        const Json added = branchNamed(QStringLiteral("Whitefield"));
        QVERIFY(added.is_object());
        const qint64 id = added["id"].get<qint64>();

        Json renamed = Json::object();
        renamed["name"] = "Whitefield East";
        renamed["address"] = "100 Feet Road";
        renamed["lat"] = "12.9719";
        renamed["lng"] = "77.6412";
        renamed["is_active"] = true;
        const Json updated = await(api->updateBranch(id, renamed));
        QVERIFY2(updated.value("status", Json()) == Json(true), qPrintable(messageOf(updated)));

        const Json switched = await(api->switchBranch(id));
        QVERIFY2(switched.value("status", Json()) == Json(true), qPrintable(messageOf(switched)));
        QVERIFY(branchNamed(QStringLiteral("Whitefield East"))["is_current_active"] == Json(true));
        QVERIFY(!await(api->getPosItems()).isEmpty()); // the copied dishes
        QVERIFY(await(api->getPosTables()).isEmpty());

        QVERIFY(await(api->switchBranch(home)).value("status", Json()) == Json(true));
        const Json deleted = await(api->deleteBranch(id));
        QVERIFY2(deleted.value("status", Json()) == Json(true), qPrintable(messageOf(deleted)));
        QVERIFY(branchNamed(QStringLiteral("Whitefield East")).is_null());
    }

    // The refusal is matched on the permission's name, so a rejection for another reason, such as
    // an unknown dish, would fail the test. Reading the tables afterwards shows that the session
    // itself works.
    void staffWithoutThePermissionIsRefusedByTheServer()
    {
        RestaurantApiService chef(origin());
        const RestaurantLoginResponse r =
            await(chef.login(QStringLiteral("chef@quenmora.test"), QString::fromLatin1(kStaffPassword), false));
        QVERIFY2(r.success, qPrintable(r.message.value_or(QString())));
        const Json refused = await(chef.submitPosOrder(backendtest::dineInOrder(1, 1, 60.0, 1)));
        QVERIFY(refused.value("status", Json()) == Json(false));
        QVERIFY(messageOf(refused).contains(QStringLiteral("Create Order")));
        QVERIFY(!await(chef.getPosTables()).isEmpty()); // reading stays allowed
    }
};

QUENMORA_TEST(TestBackendThroughClient)

#include "tst_backend_client.moc"
