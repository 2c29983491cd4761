// Waiter calls: the merged load, a load that fails keeping the board, the simulated call and
// resolving one or all calls.
#include "TestMain.h"
#include "FloorFixture.h"
#include "FixedClock.h"

#include "restaurant/models/PosTable.h"
#include "restaurant/models/RestaurantWaiterRequest.h"

#include <QtTest/QSignalSpy>

using quenmora::test::await;
using quenmora::test::FloorFixture;
using quenmora::wire::Json;

namespace {

// By default an open call at table T1. Tests set the id to recognise a call, and the code only
// where it must match a POS table.
RestaurantWaiterRequest call(const QString &id, bool resolved = false, const QString &code = QStringLiteral("T1"))
{
    RestaurantWaiterRequest r;
    r.id = id;
    r.tableCode = code;
    r.isResolved = resolved;
    return r;
}

// Without a name the "area_name" key is left out altogether, not sent as null; the test for
// unlisted calls relies on that to reach the default area name.
Json areaWith(const Json &tables, const char *name = nullptr)
{
    Json area = Json{{"id", 1}, {"tables", tables}};
    if (name)
        area["area_name"] = name;
    return area;
}

}  // namespace

// The tests follow a call along two paths: loaded from the server, where several lists are merged
// into one board, and changed locally, where the board moves first and the server's answer then
// confirms or undoes it. Most local changes are therefore checked twice, before and after the task
// is awaited.
class TestWaiterCalls : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listedCallMergesWithItsTable()
    {
        FloorFixture f;
        // The listed call has the number 12 and the table's request the text "12"; they must still
        // be taken as the same call. Code, type, area and total differ between the two sides on
        // purpose, so each check shows which side won.
        const Json reply = Json{
            {"status", true},
            {"requests_list", Json::array({Json{{"id", 12}, {"table_code", "T4"}, {"request_type", "Bill"},
                                                 {"order_total", 99.5}, {"area_name", "Old"}},
                                           Json{{"id", 13}, {"table_code", "T8"}}})},
            {"areas", Json::array({areaWith(Json::array({Json{{"id", 40}, {"table_code", "T4x"}, {"available_status", "billed"},
                                                             {"active_request", {{"id", "12"}, {"request_type", "Water"}}},
                                                             {"active_order", {{"id", 555}, {"total", "250.75"}}}}}),
                                            "Terrace")})}};
        f.server->on("GET", "/api/v1/waiter-requests").reply(200, reply);
        await(f.c().floor().fetchWaiterRequestsApi());
        QCOMPARE(f.c().floor().waiterRequests().size(), 2);
        const RestaurantWaiterRequest &merged = f.c().floor().waiterRequests().at(0);
        QCOMPARE(merged.id, QStringLiteral("12"));
        // The area and the availability come from the table side: "Terrace" replaces the "Old"
        // sent with the listed call.
        QCOMPARE(merged.areaName, QStringLiteral("Terrace"));
        QCOMPARE(merged.tableAvailability, QStringLiteral("billed"));
        // Ids are held as JSON values, so the number 40 prints without quotes. A missing id would
        // print as null and fail the comparison instead of reading an empty optional.
        QCOMPARE(merged.tableId.value_or(Json()).dump(), std::string("40"));
        // The listed call's own total stays; its missing order id comes from the table.
        QCOMPARE(merged.orderTotal, std::optional<double>(99.5));
        // The table's order brings both an id and the total "250.75"; only the id fills a gap,
        // since the call already had 99.5.
        QCOMPARE(merged.orderId.value_or(Json()).dump(), std::string("555"));
        // Code, type and flags of the listed call stay.
        QCOMPARE(merged.tableCode, QStringLiteral("T4"));
        QCOMPARE(merged.requestType, QStringLiteral("Bill"));
        // No table names call 13, and it stays on the board in its listed place.
        QCOMPARE(f.c().floor().waiterRequests().at(1).id, QStringLiteral("13"));
    }

    void tableCallsNotListedComeAfterTheList()
    {
        FloorFixture f;
        // The reply has no status and is still accepted. Three things in it must add no call:
        // table T8, which has no active request, and the bare text "skipped" among the areas,
        // while T1 is there only once from the list.
        const Json reply = Json{
            {"requests_list", Json::array({Json{{"id", 1}, {"table_code", "T1"}}})},
            {"areas", Json::array({areaWith(Json::array({Json{{"id", 7}, {"table_code", "T7"}, {"active_request", {{"id", 70}}}},
                                                         Json{{"id", 8}, {"table_code", "T8"}},
                                                         Json{{"id", 9}, {"table_code", "T9"},
                                                              {"active_request", {{"id", 90}, {"table_availability", "reserved"}}},
                                                              {"active_order", {{"id", 3}}}}})),
                                   "skipped"})}};
        f.server->on("GET", "/api/v1/waiter-requests").reply(200, reply);
        await(f.c().floor().fetchWaiterRequestsApi());
        QCOMPARE(f.c().floor().waiterRequests().size(), 3);
        // T7 shows the defaults. Its area has no name, its table and request give no availability,
        // and it has no order. The call's id is the request's 70, while the table id is the
        // table's own 7.
        const RestaurantWaiterRequest &t7 = f.c().floor().waiterRequests().at(1);
        QCOMPARE(t7.id, QStringLiteral("70"));
        QCOMPARE(t7.tableCode, QStringLiteral("T7"));
        QCOMPARE(t7.areaName, QStringLiteral("Main Dining Hall"));
        QCOMPARE(t7.tableAvailability, QStringLiteral("running"));
        QVERIFY(!t7.hasActiveOrder);
        QCOMPARE(t7.tableId.value_or(Json()).dump(), std::string("7"));
        const RestaurantWaiterRequest &t9 = f.c().floor().waiterRequests().at(2);
        // The availability stands in the active request here, not on the table, and it wins over
        // the default "running".
        QCOMPARE(t9.tableAvailability, QStringLiteral("reserved"));
        QVERIFY(t9.hasActiveOrder);
        // An open order without a total counts 0.
        QCOMPARE(t9.orderTotal, std::optional<double>(0.0));
        QCOMPARE(t9.orderId.value_or(Json()).dump(), std::string("3"));
    }

    // Two missing ids count as equal, so the empty request at T5 joins the listed call instead of
    // adding a second one. The call keeps its own code T1 and takes over only what the table side
    // supplies, here the area "Hall".
    void activeRequestWithoutIdMergesIntoACallWithoutId()
    {
        FloorFixture f;
        const Json reply = Json{
            {"requests_list", Json::array({Json{{"table_code", "T1"}}})},
            {"areas", Json::array({areaWith(Json::array({Json{{"id", 5}, {"table_code", "T5"}, {"active_request", Json::object()}}}),
                                            "Hall")})}};
        f.server->on("GET", "/api/v1/waiter-requests").reply(200, reply);
        await(f.c().floor().fetchWaiterRequestsApi());
        QCOMPARE(f.c().floor().waiterRequests().size(), 1);
        QCOMPARE(f.c().floor().waiterRequests().at(0).areaName, QStringLiteral("Hall"));
        QCOMPARE(f.c().floor().waiterRequests().at(0).tableCode, QStringLiteral("T1"));
    }

    void fallbackLists_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("ids");
        // An empty "requests_list" does not end the search: "data" is read next. The 1 in it is
        // not an object and is skipped.
        QTest::newRow("data when nothing else") << QByteArray("{\"status\":true,\"requests_list\":[],\"data\":[{\"id\":5},1]}")
                                                << QStringList{QStringLiteral("5")};
        // "data" is an object here, so it is passed over, and "waiter_requests" is taken before
        // "requests".
        QTest::newRow("waiter_requests when data is no list")
            << QByteArray("{\"data\":{\"id\":1},\"waiter_requests\":[{\"id\":6}],\"requests\":[{\"id\":7}]}")
            << QStringList{QStringLiteral("6")};
        QTest::newRow("a call list makes the others ignored")
            << QByteArray("{\"requests_list\":[{\"id\":1}],\"data\":[{\"id\":5}]}") << QStringList{QStringLiteral("1")};
        // Accepted but without a list means there are no calls, so the board is cleared and not
        // kept.
        QTest::newRow("accepted without lists empties") << QByteArray("{\"status\":true}") << QStringList{};
    }
    void fallbackLists()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, ids);
        FloorFixture f;
        // The id "old" is in no expected list, so a load that added to the board instead of
        // replacing it would fail in each row.
        f.c().floor().waiterRequests().replace({call(QStringLiteral("old"))});
        f.server->on("GET", "/api/v1/waiter-requests").replyText(200, body, "application/json");
        await(f.c().floor().fetchWaiterRequestsApi());
        QStringList got;
        for (const RestaurantWaiterRequest &r : f.c().floor().waiterRequests())
            got.append(r.id);
        QCOMPARE(got, ids);
    }

    // An empty logged column means that the log is not checked, not that it must be empty.
    void failedLoadKeepsTheBoard_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("serverDown");
        QTest::addColumn<QString>("logged");
        QTest::newRow("refused") << 200 << QByteArray("{\"status\":false,\"message\":\"Unauthenticated\"}") << false
                                 << QString();
        // There is no "status" to read, so the failure has to be recognised without one; otherwise
        // this would pass for an accepted reply without lists and clear the board.
        QTest::newRow("server error with a message only")
            << 500 << QByteArray("{\"message\":\"Server Error\"}") << false << QString();
        // The server is stopped before the load, so the code and body of this row are never sent.
        QTest::newRow("server down") << 200 << QByteArray() << true << QString();
        // The flag is the number 1 instead of true. Such an entry is not skipped like a bare
        // number in the list: it makes the whole load fail, and the failure is logged.
        QTest::newRow("unreadable call") << 200 << QByteArray("{\"requests_list\":[{\"id\":1,\"has_active_order\":1}]}")
                                         << false << QStringLiteral("❌ [fetchWaiterRequestsApi] ");
    }
    void failedLoadKeepsTheBoard()
    {
        QFETCH(int, code);
        QFETCH(QByteArray, body);
        QFETCH(bool, serverDown);
        QFETCH(QString, logged);
        FloorFixture f;
        // Two open calls, because the unreadable reply holds one: a board that had taken it over
        // would show a different size.
        f.c().floor().waiterRequests().replace({call(QStringLiteral("1")), call(QStringLiteral("2"))});
        f.server->on("GET", "/api/v1/waiter-requests").replyText(code, body, "application/json");
        if (serverDown)
            f.server->stop();
        QSignalSpy busy(&f.c().floor(), &FloorDomain::isWaiterRequestsLoadingChanged);
        await(f.c().floor().fetchWaiterRequestsApi());
        QCOMPARE(f.c().floor().waiterRequests().size(), 2);
        QCOMPARE(f.c().floor().pendingWaiterCallsCount(), 2);
        // The busy flag goes on and off once even when reading the reply fails halfway.
        QCOMPARE(busy.count(), 2);
        if (!logged.isEmpty())
            QVERIFY(f.log->contains(logged));
        QVERIFY(f.banners->requests.isEmpty());
    }

    void simulatedCall_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("matches");
        // "p2" has to find the POS table "P2", so the match ignores case.
        QTest::newRow("matching POS table, other case") << QStringLiteral("p2") << true;
        QTest::newRow("no POS table") << QStringLiteral("Z9") << false;
    }
    void simulatedCall()
    {
        QFETCH(QString, code);
        QFETCH(bool, matches);
        FloorFixture f;
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(1760000000123);
        // The clock must be fixed before the call is created, because the local id is built from
        // it: "req_" plus the milliseconds, here req_1760000000123.
        quenmora::test::FixedClock clock(now);
        PosTable pos;
        pos.id = 8;
        pos.tableCode = QStringLiteral("P2");
        f.c().catalogue().posTables().replace({pos});
        f.c().floor().waiterRequests().replace({call(QStringLiteral("1"))});
        // The table call is refused, so the client falls back to the plain create with the whole body.
        f.server->on("POST", "/api/v1/waiter-requests/call").reply(404, Json{{"status", false}});
        f.server->on("POST", "/api/v1/waiter-requests").reply(200, Json{{"status", true}});
        f.server->on("GET", "/api/v1/waiter-requests").reply(200, Json{{"status", true}, {"data", Json::array({Json{{"id", 77}}})}});

        // The task is kept and not awaited yet. What follows checks the board while the request is
        // still open, which is when the user already sees the new call.
        auto task = f.c().floor().createWaiterRequest(code, QStringLiteral("Water"), QStringLiteral("Hall"));
        // The new call goes in front of the one already there, hence index 0. It is copied because
        // the later load replaces the list.
        const RestaurantWaiterRequest local = f.c().floor().waiterRequests().at(0);
        QCOMPARE(local.id, QStringLiteral("req_1760000000123"));
        QCOMPARE(local.tableCode, code);
        QCOMPARE(local.requestType, QStringLiteral("Water"));
        QCOMPARE(local.areaName, QStringLiteral("Hall"));
        QCOMPARE(local.tableAvailability, QStringLiteral("running"));
        // Nothing made up: no waiter, no running order, no total.
        QCOMPARE(local.waiterName, std::nullopt);
        QCOMPARE(local.orderTotal, std::nullopt);
        QVERIFY(!local.hasActiveOrder);
        QVERIFY(!local.isResolved);
        QCOMPARE(local.requestedAt, now);
        // The local call has a table id only if its code matched a POS table; an unknown code such
        // as "Z9" is accepted without one.
        QCOMPARE(bool(local.tableId), matches);
        await(std::move(task));

        Json expected = Json::object();
        if (matches)
            expected["table_id"] = 8;
        // The code goes out as it was typed, "p2", not in the POS table's spelling.
        expected["table_number"] = code.toStdString();
        expected["request_type"] = "Water";
        expected["area_name"] = "Hall";
        const quenmora::test::RecordedRequest sent = f.only("POST", QStringLiteral("/api/v1/waiter-requests"));
        QCOMPARE(sent.json().dump(), expected.dump());
        // The table call needs a table id. With no match it is not tried at all, and the plain
        // create is the first request.
        QCOMPARE(f.server->count("POST", QStringLiteral("/api/v1/waiter-requests/call")), matches ? 1 : 0);
        if (matches)
            QCOMPARE(f.only("POST", QStringLiteral("/api/v1/waiter-requests/call")).json().dump(),
                     Json({{"table_id", 8}, {"request_type", "Water"}}).dump());
        // The load that follows replaces the local call.
        QCOMPARE(f.trail().last(), QStringLiteral("GET /api/v1/waiter-requests"));
        // One call is left out of the two on the board before: the reply lists only 77, so the
        // older call goes along with the local one.
        QCOMPARE(f.c().floor().waiterRequests().size(), 1);
        QCOMPARE(f.c().floor().waiterRequests().at(0).id, QStringLiteral("77"));
    }

    void resolveMarksAtOnceThenAsksAndReloads()
    {
        FloorFixture f;
        PosTable pos;
        pos.id = 8;
        pos.tableCode = QStringLiteral("P2");
        f.c().catalogue().posTables().replace({pos});
        // Call 2 carries "p2" and the POS table "P2", so that the request below can only get its
        // table id 8 through a match that ignores case.
        f.c().floor().waiterRequests().replace(
            {call(QStringLiteral("1")), call(QStringLiteral("2"), false, QStringLiteral("p2"))});
        // Created after the board is filled, so it counts only the changes made by resolving.
        QSignalSpy pending(&f.c().floor(), &FloorDomain::pendingWaiterCallsCountChanged);
        f.server->on("POST", "/api/v1/waiter-requests/2/complete").reply(200, Json{{"status", true}});
        f.server->on("GET", "/api/v1/waiter-requests")
            .reply(200, Json{{"status", true}, {"data", Json::array({Json{{"id", 1}, {"table_code", "T1"}}})}});

        auto task = f.c().floor().resolveWaiterRequest(QStringLiteral("2"));
        // Checked before the await: the mark does not wait for the server.
        QVERIFY(f.c().floor().waiterRequests().at(1).isResolved);
        QCOMPARE(f.c().floor().pendingWaiterCallsCount(), 1);
        // At least one signal is asked for, not an exact number, so extra notifications do not
        // break the test.
        QVERIFY(pending.count() >= 1);
        QVERIFY(await(std::move(task)));
        const quenmora::test::RecordedRequest first = f.server->requests().first();
        QCOMPARE(first.path, QStringLiteral("/api/v1/waiter-requests/2/complete"));
        // The call has no table id of its own; the 8 was looked up in the POS tables by its code.
        QCOMPARE(first.json().dump(), Json({{"table_id", 8}}).dump());
        QCOMPARE(f.trail().last(), QStringLiteral("GET /api/v1/waiter-requests"));
        // The reload lists only call 1, so the resolved call leaves the board at this point and
        // was only marked until then.
        QCOMPARE(f.c().floor().waiterRequests().size(), 1);
        QVERIFY(f.banners->requests.isEmpty());
    }

    // A refused change is taken back at once and the server's message is shown; nothing is
    // reported as done.
    void refusedChangesAreUndoneAndSaid_data()
    {
        // "resolve" and "all" pick their call by name, and any other text creates a call. The
        // expected ids are the same in each row, because an undo must lead back to the two calls
        // the test began with.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("openAfter");
        QTest::newRow("mark attended") << QStringLiteral("resolve") << QStringList{QStringLiteral("1"), QStringLiteral("2")};
        QTest::newRow("resolve all") << QStringLiteral("all") << QStringList{QStringLiteral("1"), QStringLiteral("2")};
        QTest::newRow("simulate call") << QStringLiteral("create") << QStringList{QStringLiteral("1"), QStringLiteral("2")};
    }
    void refusedChangesAreUndoneAndSaid()
    {
        QFETCH(QString, operation);
        QFETCH(QStringList, openAfter);
        FloorFixture f;
        f.c().floor().waiterRequests().replace({call(QStringLiteral("1")), call(QStringLiteral("2"))});
        const Json refused{{"status", false},
                           {"message", "You do not have permission to perform this action. Required: Update Waiter Request."}};
        // This refusal answers whatever has no script of its own, so one line covers the different
        // routes of the three operations. The reload gets its own 500 below.
        f.server->otherwise().reply(403, refused);
        // The reload fails too: what the board shows comes from the undo alone.
        f.server->on("GET", "/api/v1/waiter-requests").reply(500, Json{{"message", "Server Error"}});

        // T9 matches no POS table, so the create goes straight to the plain route.
        QCoro::Task<bool> task = operation == QStringLiteral("resolve") ? f.c().floor().resolveWaiterRequest(QStringLiteral("2"))
                                 : operation == QStringLiteral("all")   ? f.c().floor().markAllWaiterRequestsCompleted()
                                                                        : f.c().floor().createWaiterRequest(
                                                                            QStringLiteral("T9"), QStringLiteral("Water"),
                                                                            QStringLiteral("Hall"));
        QVERIFY(!await(std::move(task)));

        QStringList open;
        for (const RestaurantWaiterRequest &r : f.c().floor().waiterRequests().items()) {
            if (!r.isResolved)
                open.append(r.id);
        }
        QCOMPARE(open, openAfter);
        // The size matters for the create: its local call has to be removed again, not just marked
        // as resolved.
        QCOMPARE(f.c().floor().waiterRequests().size(), 2);
        // One banner is expected even for "all", which covers two open calls, and the failed
        // reload must not add another.
        QCOMPARE(f.banners->lines(),
                 QStringList{QStringLiteral("error: You do not have permission to perform this action. Required: Update "
                                            "Waiter Request.")});
    }

    void resolveAllSendsEachOpenCall()
    {
        FloorFixture f;
        // Call 2 is already resolved and sits between the open ones, so sending it again would
        // show up in the trail.
        f.c().floor().waiterRequests().replace(
            {call(QStringLiteral("1")), call(QStringLiteral("2"), true), call(QStringLiteral("3"))});
        f.server->on("POST", "/api/v1/waiter-requests/1/complete").reply(200, Json{{"status", true}});
        f.server->on("POST", "/api/v1/waiter-requests/3/complete").reply(200, Json{{"status", true}});
        f.server->on("GET", "/api/v1/waiter-requests").reply(200, Json{{"status", true}, {"data", Json::array()}});
        auto task = f.c().floor().markAllWaiterRequestsCompleted();
        // Both open calls are marked before any answer is awaited.
        QCOMPARE(f.c().floor().pendingWaiterCallsCount(), 0);
        await(std::move(task));
        // One request per open call, in board order, and a single reload after the last of them.
        QCOMPARE(f.trail(), (QStringList{QStringLiteral("POST /api/v1/waiter-requests/1/complete"),
                                         QStringLiteral("POST /api/v1/waiter-requests/3/complete"),
                                         QStringLiteral("GET /api/v1/waiter-requests")}));
        QVERIFY(f.c().floor().waiterRequests().isEmpty());
    }

    // With no open call there is no id to send, so one request without an id goes out instead. It
    // is still sent, because the server may know of calls this board does not show.
    void resolveAllWithNothingOpenSendsTheBulkRequest()
    {
        FloorFixture f;
        f.c().floor().waiterRequests().replace({call(QStringLiteral("2"), true)});
        f.server->on("POST", "/api/v1/waiter-requests/complete").reply(200, Json{{"status", true}});
        await(f.c().floor().markAllWaiterRequestsCompleted());
        QCOMPARE(f.trail(), (QStringList{QStringLiteral("POST /api/v1/waiter-requests/complete"),
                                         QStringLiteral("GET /api/v1/waiter-requests")}));
        // The body is an empty JSON object, not an empty body.
        QCOMPARE(f.server->requests().first().body, QByteArray("{}"));
        // The reload was refused (not scripted): the board keeps its call.
        QCOMPARE(f.c().floor().waiterRequests().size(), 1);
    }
};

QUENMORA_TEST(TestWaiterCalls)

#include "tst_floor_waiter_calls.moc"
