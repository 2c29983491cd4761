// The common operation pattern against the scripted server: success tests, banners, undo, busy
// flags, exception texts, debug lines, the registration step and the QML singleton.
#include "TestMain.h"
#include "AwaitTask.h"
#include "LogCapture.h"
#include "ScriptedHttpServer.h"
#include "SnackbarRecorder.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/services/RestaurantRazorpayService.h"
#include "restaurant/utils/DependencyContainer.h"
#include "restaurant/utils/RestaurantOutcomeBanner.h"

#include <QtCore/QScopeGuard>
#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace quenmora::controller;
using quenmora::DependencyContainer;
using quenmora::test::LogCapture;
using quenmora::test::ScriptedHttpServer;
using quenmora::test::SnackbarRecorder;
using quenmora::api::Reply;
using quenmora::api::Write;
using quenmora::wire::Json;

namespace {
// The writes these tests send.
const Write postAreas{"POST", u"/api/v1/areas"};
// at() fills the placeholder: at({3}) gives /api/v1/areas/3.
const Write postArea{"POST", u"/api/v1/areas/%1"};
const Write postBranches{"POST", u"/api/v1/branches"};
// Neutral paths for tests where only the scripted reply matters, not the resource.
const Write postX{"POST", u"/x"};
const Write postY{"POST", u"/y"};
}  // namespace

// Runs operations and loads through the controller's session domain against a server whose replies
// each test scripts, then checks the result, banners, busy calls, undo, log and the requests that
// arrived. Each test gets a new server and a new client in the container, where the session domain
// finds it. The later tests use the write gate, form and domain reports directly. The gate's state
// is shared by the whole process, so a test that changes its rule must put it back.
class TestControllerOperations : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedHttpServer> server;
    RestaurantApiService *api = nullptr;

    // The base operation that tests copy and vary field by field. Its name matters beyond the log:
    // together with the target it forms the key in WriteGate, so two operations made here without
    // a target count as the same write.
    Operation addArea()
    {
        return Operation{.name = "addAreaApi",
                         .successText = QStringLiteral("Area added"),
                         .failureText = QStringLiteral("Failed to add area"),
                         .exceptionPrefix = QStringLiteral("Error adding area: "),
                         .logException = true};
    }

private Q_SLOTS:
    void init()
    {
        // The server comes first because the client needs its origin, which differs from test to
        // test.
        server = std::make_unique<ScriptedHttpServer>();
        api = DependencyContainer::put(new RestaurantApiService(server->origin()), true);
    }
    void cleanup()
    {
        // The client goes before the server it talks to.
        DependencyContainer::reset();
        server.reset();
    }

    // The server's message wins over the operation's own text: the banner reads "Area saved", not
    // "Area added". The last argument is the follow-up that runs with the accepted reply, and
    // runOperation waits for it.
    void acceptedReplyShowsTheServerTextAndRunsTheReloads()
    {
        server->on("POST", "/api/v1/areas").reply(200, Json{{"status", true}, {"message", "Area saved"}});
        RestaurantController c;
        SnackbarRecorder banners;
        QList<bool> busy;
        bool reloaded = false;
        Operation op = addArea();
        op.busy = [&](bool on) { busy.append(on); };
        const bool ok = quenmora::test::await(c.session().runOperation(
            op, [](RestaurantApiService &a) { return a.send(postAreas.at(), Json{{"name", "Patio"}}); },
            [&](const Json &) -> QCoro::Task<> {
                reloaded = true;
                co_return;
            }));
        QVERIFY(ok);
        QVERIFY(reloaded);
        QCOMPARE(banners.lines(), QStringList{QStringLiteral("success: Area saved")});
        // Exactly one on and one off, in that order: a missing off would leave a spinner running,
        // a second one could end another run's.
        QCOMPARE(busy, (QList<bool>{true, false}));
        // init() registers only the API client, so the payment service being there shows that
        // runOperation takes the registration step itself.
        QVERIFY(DependencyContainer::isRegistered<RestaurantRazorpayService>());
        QVERIFY(DependencyContainer::isPermanent<RestaurantRazorpayService>());
    }

    // Three accepted runs give two banners. The fixed text ignores "Server says", none adds
    // nothing, and the server text falls back to successText when the reply has no message. Had
    // the first run used the server's text, its line would read "success: Server says".
    void successBannerVariants()
    {
        server->on("POST", "/x").reply(200, Json{{"status", true}, {"message", "Server says"}});
        RestaurantController c;
        SnackbarRecorder banners;
        Operation op = addArea();
        op.successBanner = SuccessBanner::fixedText;
        QVERIFY(quenmora::test::await(c.session().runOperation(op, [](RestaurantApiService &a) { return a.send(postX.at()); })));
        op.successBanner = SuccessBanner::none;
        QVERIFY(quenmora::test::await(c.session().runOperation(op, [](RestaurantApiService &a) { return a.send(postX.at()); })));
        // A reply without a message, to reach the fallback.
        server->on("POST", "/y").reply(200, Json{{"status", true}});
        op.successBanner = SuccessBanner::serverText;
        QVERIFY(quenmora::test::await(c.session().runOperation(op, [](RestaurantApiService &a) { return a.send(postY.at()); })));
        QCOMPARE(banners.lines(), (QStringList{QStringLiteral("success: Area added"), QStringLiteral("success: Area added")}));
    }

    // The reply carries status as the text "true" under HTTP 422 and still counts as a refusal.
    // The banner takes the first field error, "Name taken", in place of the operation's
    // failureText, the undo runs once and the follow-up is skipped.
    void refusalUndoesAndShowsTheChain()
    {
        server->on("POST", "/api/v1/areas").reply(422, Json{{"status", "true"}, {"errors", {{"name", {"Name taken"}}}}});
        RestaurantController c;
        SnackbarRecorder banners;
        int undone = 0;
        bool reloaded = false;
        Operation op = addArea();
        op.refusal = Chain::firstFieldError;
        op.undo = [&] { ++undone; };
        const bool ok = quenmora::test::await(c.session().runOperation(
            op, [](RestaurantApiService &a) { return a.send(postAreas.at()); },
            [&](const Json &) -> QCoro::Task<> {
                reloaded = true;
                co_return;
            }));
        QVERIFY(!ok);
        QVERIFY(!reloaded);
        QCOMPARE(undone, 1);
        QCOMPARE(banners.lines(), QStringList{QStringLiteral("error: Name taken")});
    }

    void refusalWithoutUndoWhenTheOperationSaysSo()
    {
        // HTTP 200 doesn't make a write accepted: a false status in the body is a refusal too.
        server->on("POST", "/x").reply(200, Json{{"status", false}});
        RestaurantController c;
        SnackbarRecorder banners;
        int undone = 0;
        Operation op = addArea();
        // The undo is set on purpose, so that the count of zero shows the flag at work and not a
        // missing callback.
        op.undo = [&] { ++undone; };
        op.undoOnRefusal = false;
        op.refusalBanner = false;
        QVERIFY(!quenmora::test::await(c.session().runOperation(op, [](RestaurantApiService &a) { return a.send(postX.at()); })));
        QCOMPARE(undone, 0);
        QVERIFY(banners.lines().isEmpty());
    }

    // Nothing left this terminal: a refusal, never an unknown outcome.
    void transportFailureIsARefusal()
    {
        // The client keeps the origin of the stopped server, so the connection itself fails and no
        // request arrives.
        server->stop();
        RestaurantController c;
        SnackbarRecorder banners;
        Operation op = addArea();
        QVERIFY(!quenmora::test::await(c.session().runOperation(op, [](RestaurantApiService &a) { return a.send(postX.at()); })));
        QCOMPARE(banners.lines().size(), 1);
        QVERIFY(banners.last().startsWith(QStringLiteral("error: Connection error: ")));
    }

    // A write whose answer leaves its outcome open reads back what the server holds: the
    // difference from what it held before the send is what the write did. A create is found by
    // a record that was not listed before and carries what was sent.
    void unknownCreateIsReadBack_data()
    {
        QTest::addColumn<QByteArray>("listAfter");  // the areas the server lists after the POST
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("banner");
        // Two means the second tap sent the write again, one means it was held back.
        QTest::addColumn<int>("postsAfterSecondTap");
        // Id 3 is the one record known before the send; the test passes the same id as its note of
        // what was listed.
        const QByteArray before = R"({"id": 3, "area_name": "Patio"})";
        // Listed afterwards are 3 and 9, known before was 3, so 9 is new. Its name is the one
        // sent, so the write counts as saved.
        QTest::newRow("the server has it")
            << QByteArray("{\"status\":true,\"data\":[" + before + R"(,{"id":9,"area_name":"Roof"}]})")
            << true << QStringLiteral("success: Area \"Roof\" was saved before its answer was lost: it was not sent again.")
            << 2;
        // Nothing is left once id 3 is taken away, so the write is known not to have happened and
        // may be sent again.
        QTest::newRow("the server does not have it")
            << QByteArray("{\"status\":true,\"data\":[" + before + "]}") << false
            << QStringLiteral("error: Area \"Roof\" was not saved: the server does not have it (HTTP 504: Gateway "
                              "Timeout). Save again?")
            << 2;
        // A record listed before the send is never taken for the write's, however alike.
        QTest::newRow("only an older record like it")
            << QByteArray(R"({"status":true,"data":[{"id":3,"area_name":"Roof"}]})") << false
            << QStringLiteral("error: Area \"Roof\" was not saved: the server does not have it (HTTP 504: Gateway "
                              "Timeout). Save again?")
            << 2;
        // Ids 8 and 9 are both new and both match, so neither can be tied to this write. The
        // outcome stays open, and the second tap reads the list again without posting.
        QTest::newRow("two new records like it")
            << QByteArray(R"({"status":true,"data":[{"id":8,"area_name":"Roof"},{"id":9,"area_name":"Roof"}]})") << false
            << QStringLiteral("warning: No confirmation from the server (HTTP 504: Gateway Timeout), and what it holds "
                              "could not be read: Area \"Roof\" may have been saved. Nothing is sent again until it "
                              "is read back.")
            << 1;
    }
    void unknownCreateIsReadBack()
    {
        QFETCH(QByteArray, listAfter);
        QFETCH(bool, stored);
        QFETCH(QString, banner);
        QFETCH(int, postsAfterSecondTap);
        // Replies are used in turn: the first POST gets a gateway's HTML page, which leaves open
        // whether the write was done, and a second POST would be accepted.
        server->on("POST", "/api/v1/areas")
            .replyText(504, "<html><h1>Gateway Time-out</h1></html>", "text/html")
            .reply(200, Json{{"status", true}, {"message", "Area added"}});
        // The last scripted reply keeps being served, so a second read sees the same list.
        server->on("GET", "/api/v1/areas").replyText(200, listAfter, "application/json");
        RestaurantController c;
        SnackbarRecorder banners;
        int accepted = 0;
        const Json body{{"area_name", "Roof"}};
        // Each call builds a new operation with the same name and no target, as another tap would.
        // What the second call knows of the first must therefore be kept outside the operation.
        const auto runCreate = [&] {
            Operation op = addArea();
            op.subject = QStringLiteral("Area \"Roof\"");
            // The three parts of the read-back are how to fetch the list and find it under "data",
            // which ids were known before the send, and how to recognise the record by the fields
            // sent.
            op.readBack = created(listOf([](RestaurantApiService &a) { return a.get("/api/v1/areas"); }, {"data"}),
                                  [] { return std::optional<QSet<QString>>(QSet<QString>{QStringLiteral("3")}); },
                                  carriesAll(body, {"area_name"}));
            return quenmora::test::await(c.session().runOperation(
                op, [body](RestaurantApiService &a) { return a.send(postAreas.at(), body); },
                [&](const Json &) -> QCoro::Task<> {
                    ++accepted;
                    co_return;
                }));
        };
        QCOMPARE(runCreate(), stored);
        QCOMPARE(banners.lines(), QStringList{banner});
        // The follow-up runs once for a write found by reading back, just as for one the server
        // confirmed, and not at all otherwise.
        QCOMPARE(accepted, stored ? 1 : 0);
        QCOMPARE(server->count("POST", "/api/v1/areas"), 1);
        // One GET only: the known ids were given, so no read was needed before the send.
        QCOMPARE(server->count("GET", "/api/v1/areas"), 1);
        // Another tap: a new save once the first was found or seen not to be there; while the
        // server could not tell, the list is read again first and nothing is sent.
        runCreate();
        // In the row with two new records the repeated read is as unclear as the first, so the
        // count stays at one. In the other rows it rises to two.
        QCOMPARE(server->count("POST", "/api/v1/areas"), postsAfterSecondTap);
    }

    // Without the list loaded here, what it holds is read before the send.
    void unknownCreateTakesItsNoteBeforeTheSend()
    {
        // The first GET is the note taken before the send, with id 3; the second comes after the
        // lost answer, with 3 and 4. The difference is 4, so the older "Roof" isn't mistaken for
        // the new one.
        server->on("GET", "/api/v1/areas")
            .reply(200, Json::parse(R"({"status":true,"data":[{"id":3,"area_name":"Roof"}]})"))
            .reply(200, Json::parse(R"({"status":true,"data":[{"id":3,"area_name":"Roof"},{"id":4,"area_name":"Roof"}]})"));
        // The request arrives but gets no answer, so the client can't know whether it was carried
        // out.
        server->on("POST", "/api/v1/areas").dropConnection();
        RestaurantController c;
        SnackbarRecorder banners;
        const Json body{{"area_name", "Roof"}};
        Operation op = addArea();
        op.subject = QStringLiteral("Area \"Roof\"");
        // An empty optional says that no list is loaded, unlike an empty set, which would say that
        // the list had no records.
        op.readBack = created(listOf([](RestaurantApiService &a) { return a.get("/api/v1/areas"); }, {"data"}),
                              [] { return std::nullopt; }, carriesAll(body, {"area_name"}));
        QVERIFY(quenmora::test::await(c.session().runOperation(
            op, [body](RestaurantApiService &a) { return a.send(postAreas.at(), body); })));
        QStringList sent;
        for (const auto &r : server->requests())
            sent.append(QString::fromLatin1(r.method) + QLatin1Char(' ') + r.path);
        // The order is the point: a note taken after the POST would already hold id 4, and the new
        // record would look like an old one.
        QCOMPARE(sent, (QStringList{QStringLiteral("GET /api/v1/areas"), QStringLiteral("POST /api/v1/areas"),
                                    QStringLiteral("GET /api/v1/areas")}));
        QCOMPARE(banners.lines(),
                 QStringList{QStringLiteral("success: Area \"Roof\" was saved before its answer was lost: it was not sent again.")});
    }

    // An update and a delete read their record back.
    void unknownUpdateAndDeleteReadTheirRecordBack_data()
    {
        QTest::addColumn<bool>("remove");
        QTest::addColumn<QByteArray>("listAfter");
        // Stands for the result of the run and, turned round, for whether the undo ran.
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("banner");
        // Id 3 now carries the name that was sent, so the update took effect.
        QTest::newRow("update kept") << false << QByteArray(R"({"status":true,"data":[{"id":3,"area_name":"Roof"}]})")
                                     << true << QStringLiteral("success: Area \"Roof\" was saved before its answer was lost.");
        // Id 3 still has another name, so the update is known to be lost and saving again is
        // offered.
        QTest::newRow("update lost") << false << QByteArray(R"({"status":true,"data":[{"id":3,"area_name":"Patio"}]})")
                                     << false
                                     << QStringLiteral("error: Area \"Roof\" was not saved: the server holds it as before "
                                                       "(Connection error: The server closed the connection without "
                                                       "answering). Save again?");
        // For a delete, a list that was read and lacks the record is the proof of success.
        QTest::newRow("delete kept") << true << QByteArray(R"({"status":true,"data":[]})") << true
                                     << QStringLiteral("success: Area \"Roof\" was deleted before its answer was lost.");
        QTest::newRow("delete lost") << true << QByteArray(R"({"status":true,"data":[{"id":3,"area_name":"Roof"}]})")
                                     << false
                                     << QStringLiteral("error: Area \"Roof\" was not deleted: the server still has it "
                                                       "(Connection error: The server closed the connection without "
                                                       "answering). Try again?");
        // HTML under HTTP 200 is no list, so the read-back fails and settles nothing. This must
        // not pass for an empty list, which after a delete would mean success.
        QTest::newRow("list unread") << false << QByteArray("<html>Bad Gateway</html>") << false
                                     << QStringLiteral("warning: No confirmation from the server (Connection error: The "
                                                       "server closed the connection without answering), and what it "
                                                       "holds could not be read: Area \"Roof\" may have been saved. "
                                                       "Nothing is sent again until it is read back.");
    }
    void unknownUpdateAndDeleteReadTheirRecordBack()
    {
        QFETCH(bool, remove);
        QFETCH(QByteArray, listAfter);
        QFETCH(bool, done);
        QFETCH(QString, banner);
        // Update and delete post to the same path here; only the read-back rule tells them apart.
        server->on("POST", "/api/v1/areas/3").dropConnection();
        server->on("GET", "/api/v1/areas").replyText(200, listAfter, "application/json");
        RestaurantController c;
        SnackbarRecorder banners;
        bool undone = false;
        const Json body{{"area_name", "Roof"}};
        Operation op = addArea();
        op.subject = QStringLiteral("Area \"Roof\"");
        // The target names the record in the write's key, so writes to other areas stay
        // independent.
        op.target = QStringLiteral("3");
        op.undo = [&] { undone = true; };
        const ListRead areas = listOf([](RestaurantApiService &a) { return a.get("/api/v1/areas"); }, {"data"});
        // Both rules look up id 3 in the same list. removed() wants it gone, changed() wants it
        // there with the name that was sent.
        op.readBack = remove ? removed(recordIn(areas, QStringLiteral("3")))
                             : changed(recordIn(areas, QStringLiteral("3")), carriesAll(body, {"area_name"}));
        QCOMPARE(quenmora::test::await(c.session().runOperation(
                     op, [body](RestaurantApiService &a) { return a.send(postArea.at({3}), body); })),
                 done);
        QCOMPARE(banners.lines(), QStringList{banner});
        // The undo runs whenever the write isn't known to be done, the unreadable list included,
        // though the area may then have been saved.
        QCOMPARE(undone, !done);
    }

    // What the server holds is compared leniently: numbers as numbers, texts trimmed, flags as flags.
    void heldValuesCompareLeniently()
    {
        // The record mixes the forms a server may use for one value: a price as text, a flag as a
        // number, padding and a null.
        const Json record = Json::parse(R"({"price":"250.50","name":" Tea ","active":1,"note":null,"qty":2})");
        // "250.50" and 250.5 are the same number, though as texts they differ. The check against
        // 250.0 shows that nothing is rounded.
        QVERIFY(holdsValue(record, "price", Json(250.5)));
        QVERIFY(holdsValue(record, "price", Json("250.5")));
        QVERIFY(!holdsValue(record, "price", Json(250.0)));
        QVERIFY(holdsValue(record, "name", Json("Tea")));
        QVERIFY(holdsValue(record, "active", Json(true)));
        // Null matches an empty text, and a missing field matches null. A missing field still
        // fails against a real value such as "x".
        QVERIFY(holdsValue(record, "note", Json("")));
        QVERIFY(holdsValue(record, "missing", Json(nullptr)));
        QVERIFY(!holdsValue(record, "missing", Json("x")));
        QVERIFY(holdsValue(record, "qty", Json("2")));
        // The last map names the field the record uses: the value sent as area_name is looked up
        // there as name.
        QVERIFY(carriesAll(Json{{"area_name", "Roof"}}, {"area_name"}, {{"area_name", "name"}})(Json{{"name", "Roof"}}));
    }

    // An exception out of the send undoes the change, shows the prefix with the exception's text,
    // logs a line tagged with the operation's name and still ends the busy state.
    void exceptionUndoesWithPrefixAndDebugLine()
    {
        RestaurantController c;
        SnackbarRecorder banners;
        LogCapture log;
        int undone = 0;
        QList<bool> busy;
        Operation op = addArea();
        op.undo = [&] { ++undone; };
        op.busy = [&](bool on) { busy.append(on); };
        // The co_return after the throw is never reached, but it makes the lambda a coroutine.
        // Without it the exception would leave the call itself and not the awaited task.
        const bool ok = quenmora::test::await(c.session().runOperation(op, [](RestaurantApiService &) -> QCoro::Task<Reply> {
            throw std::runtime_error("boom");
            co_return Reply();
        }));
        QVERIFY(!ok);
        QCOMPARE(undone, 1);
        QCOMPARE(banners.lines(), QStringList{QStringLiteral("error: Error adding area: boom")});
        QVERIFY(log.contains(QStringLiteral("❌ [addAreaApi] boom")));
        QCOMPARE(busy, (QList<bool>{true, false}));

        // This text takes the place of the mark and the name in brackets: the line is the given
        // prefix followed by "down".
        op.exceptionLog = QStringLiteral("[RestaurantController] Error adding expense: ");
        // The first run's line holds the mark, so without the clear the last check would fail.
        log.clear();
        quenmora::test::await(c.session().runOperation(op, [](RestaurantApiService &) -> QCoro::Task<Reply> {
            throw std::runtime_error("down");
            co_return Reply();
        }));
        QVERIFY(log.contains(QStringLiteral("[RestaurantController] Error adding expense: down")));
        QVERIFY(!log.contains(QStringLiteral("❌")));
    }

    void strictMessageThatIsNotATextIsAnException()
    {
        // The message is an object, not a text. With strictMessage on, that is handled as an
        // exception, so the banner begins with exceptionPrefix and not with failureText.
        server->on("POST", "/api/v1/branches").reply(422, Json{{"status", false}, {"message", {{"a", 1}}}});
        RestaurantController c;
        SnackbarRecorder banners;
        Operation op = addArea();
        op.strictMessage = true;
        op.exceptionPrefix = QStringLiteral("Error creating branch: ");
        QVERIFY(!quenmora::test::await(c.session().runOperation(op, [](RestaurantApiService &a) { return a.send(postBranches.at()); })));
        QCOMPARE(banners.lines().size(), 1);
        QVERIFY(banners.last().startsWith(QStringLiteral("error: Error creating branch: ")));
    }

    // One write at a time for its target: a second start while the first runs sends nothing and
    // changes nothing; another target, another operation and a start after the end all send.
    void aSecondStartOfTheSameWriteSendsNothingWhileTheFirstRuns()
    {
        server->on("POST", "/api/v1/areas/1").reply(200, Json{{"status", true}});
        server->on("POST", "/api/v1/areas/2").reply(200, Json{{"status", true}});
        RestaurantController c;
        SnackbarRecorder banners;
        LogCapture log;
        int undone = 0;
        Operation one = addArea();
        one.target = QStringLiteral("1");
        one.undo = [&] { ++undone; };
        // The copy keeps the name and the undo; only the target differs, which is enough for a key
        // of its own.
        Operation two = one;
        two.target = QStringLiteral("2");
        const auto post = [](int area) {
            return [area](RestaurantApiService &a) { return a.send(postArea.at({area})); };
        };
        // A QCoro task runs at once up to its first suspension, so the key is already claimed on
        // the next line, before anything is awaited. All three tasks are started before the first
        // await, so that they overlap.
        QCoro::Task<bool> first = c.session().runOperation(one, post(1));
        QVERIFY(WriteGate::running(QStringLiteral("addAreaApi"), QStringLiteral("1")));
        QCoro::Task<bool> again = c.session().runOperation(one, post(1));
        QCoro::Task<bool> other = c.session().runOperation(two, post(2));
        // The refused start reports false, the same as a failed write.
        QVERIFY(!quenmora::test::await(std::move(again)));
        QVERIFY(quenmora::test::await(std::move(first)));
        QVERIFY(quenmora::test::await(std::move(other)));
        QCOMPARE(server->count("POST", "/api/v1/areas/1"), 1);
        QCOMPARE(server->count("POST", "/api/v1/areas/2"), 1);
        // The refused start must not run its undo: that would take back the change of the write
        // still under way.
        QCOMPARE(undone, 0);
        // One line each for areas 1 and 2; the refused start shows no banner and leaves only the
        // log line checked below.
        QCOMPARE(banners.lines(), (QStringList{QStringLiteral("success: Area added"), QStringLiteral("success: Area added")}));
        QVERIFY(log.contains(QStringLiteral("[addAreaApi 1] is running: a second start sends nothing")));
        QVERIFY(!WriteGate::running(QStringLiteral("addAreaApi"), QStringLiteral("1")));

        // Over: the next start sends again; so does a refused or failed one's.
        QVERIFY(quenmora::test::await(c.session().runOperation(one, post(1))));
        QCOMPARE(server->count("POST", "/api/v1/areas/1"), 2);
        // With the server gone the next run fails, and its key must come free all the same, or
        // area 1 could not be saved again.
        server->stop();
        QVERIFY(!quenmora::test::await(c.session().runOperation(one, post(1))));
        QVERIFY(!WriteGate::running(QStringLiteral("addAreaApi"), QStringLiteral("1")));
    }

    // A caller that claimed the key itself runs its operation; nobody else does meanwhile.
    void aClaimedKeyIsTheCallersOwn()
    {
        server->on("POST", "/x").reply(200, Json{{"status", true}});
        RestaurantController c;
        // The hold keeps the key for as long as it lives or until release(). It converts to false
        // when someone else has the key, as the second claim shows.
        WriteHold hold = WriteGate::claim(QStringLiteral("addAreaApi"), QStringLiteral("7"));
        QVERIFY(hold);
        QVERIFY(!WriteGate::claim(QStringLiteral("addAreaApi"), QStringLiteral("7")));
        Operation op = addArea();
        op.target = QStringLiteral("7");
        // Without the claimed flag the operation tries for the key itself, finds it taken and
        // sends nothing, even though the holder is the caller.
        QVERIFY(!quenmora::test::await(c.session().runOperation(op, [](RestaurantApiService &a) { return a.send(postX.at()); })));
        // Tells runOperation that the key is already the caller's. Set it only while holding the
        // key, as it skips the check that keeps a second write out.
        op.claimed = true;
        QVERIFY(quenmora::test::await(c.session().runOperation(op, [](RestaurantApiService &a) { return a.send(postX.at()); })));
        // One request from two runs: only the claimed one was sent.
        QCOMPARE(server->count("POST", "/x"), 1);
        hold.release();
        QVERIFY(WriteGate::claim(QStringLiteral("addAreaApi"), QStringLiteral("7")));
    }

    // A form sends once per filling: not while it sends, not after the server accepted; again
    // after a refusal and after it starts anew. Busy while sending and while closing.
    void aFormSendsOncePerFilling()
    {
        FormSubmission form;
        // Listens to the gate and not to the form, since it is the gate that announces changes of
        // a form's state.
        QSignalSpy changed(&WriteGate::instance(), &WriteGate::changed);
        QVERIFY(!form.busy());
        QVERIFY(form.begin());
        QVERIFY(form.busy());
        QVERIFY(!form.begin());
        // A refusal opens the form again, so the user can correct it and send.
        form.end(false);
        QVERIFY(!form.busy());
        QVERIFY(form.begin());
        // After acceptance the form stays busy and shut, which keeps a tap during closing from
        // sending the same filling twice.
        form.end(true);
        QVERIFY(form.busy());
        QVERIFY(!form.begin());
        FormSubmission another;
        // The first form is still shut here, so the state belongs to each form and not to all of
        // them together.
        QVERIFY(another.begin());
        form.restart();
        QVERIFY(!form.busy());
        QVERIFY(form.begin());
        // Seven calls above start, end or restart a form. The check is a lower bound, so it
        // doesn't fix how many signals each of them sends.
        QVERIFY(changed.count() >= 5);
    }

    // The test switch: with the rule off, every start goes through.
    void theRuleSwitchedOffLetsEveryStartThrough()
    {
        server->on("POST", "/x").reply(200, Json{{"status", true}});
        RestaurantController c;
        WriteGate::setRuleOn(false);
        // The switch is shared by the whole process. A failed QVERIFY returns early, and the guard
        // turns the rule on again even then, so later tests don't run without it.
        const auto on = qScopeGuard([] { WriteGate::setRuleOn(true); });
        Operation op = addArea();
        // Both starts have the same name and no target, thus the same key: with the rule on, the
        // second would send nothing and the count would be one.
        QCoro::Task<bool> first = c.session().runOperation(op, [](RestaurantApiService &a) { return a.send(postX.at()); });
        QCoro::Task<bool> second = c.session().runOperation(op, [](RestaurantApiService &a) { return a.send(postX.at()); });
        QVERIFY(quenmora::test::await(std::move(first)));
        QVERIFY(quenmora::test::await(std::move(second)));
        QCOMPARE(server->count("POST", "/x"), 2);
        FormSubmission form;
        QVERIFY(form.begin());
        form.end(true);
        // With the rule off, even an accepted form is not shut and can begin again without
        // restart().
        QVERIFY(!form.busy());
        QVERIFY(form.begin());
    }

    void loadAppliesTheReplyAndLogsExceptions()
    {
        server->on("GET", "/api/v1/areas").reply(200, Json{{"status", true}, {"areas", Json::array()}});
        RestaurantController c;
        LogCapture log;
        QList<bool> busy;
        Json seen;
        quenmora::test::await(c.session().runLoad({.name = "fetchAreasApi", .busy = [&](bool on) { busy.append(on); }},
                                         [](RestaurantApiService &a) { return a.get("/api/v1/areas"); },
                                         [&](const Json &reply) { seen = reply; }));
        // The apply callback gets the whole reply, not just the list in it.
        QVERIFY(seen.contains("areas"));
        QCOMPARE(busy, (QList<bool>{true, false}));

        busy.clear();
        // With showLoading off the busy callback isn't told of the start, but the end is still
        // reported, so the list holds a single false. A callback must cope with an off that had no
        // on before it.
        quenmora::test::await(c.session().runLoad({.name = "fetchAreasApi", .busy = [&](bool on) { busy.append(on); },
                                          .showLoading = false},
                                         [](RestaurantApiService &a) { return a.get("/api/v1/areas"); },
                                         [&](const Json &) { throw quenmora::wire::ParseError("bad area"); }));
        QCOMPARE(busy, (QList<bool>{false}));
        // An exception from the apply callback is caught and logged under the load's name. It
        // doesn't reach the awaiting caller.
        QVERIFY(log.contains(QStringLiteral("❌ [fetchAreasApi] bad area")));
    }

    void registrationStepCreatesTheClientWhenMissing()
    {
        // Takes away the client that init() registered, so that the step has something to create.
        DependencyContainer::reset();
        RestaurantController c;
        quenmora::test::await(DomainBase::ensureApiServiceRegistered());
        QVERIFY(DependencyContainer::isRegistered<RestaurantApiService>());
        QVERIFY(DependencyContainer::isPermanent<RestaurantApiService>());
        QVERIFY(DependencyContainer::isRegistered<RestaurantRazorpayService>());
        auto *client = DependencyContainer::find<RestaurantApiService>();
        // A second call must keep the client: replacing it would leave pointers such as this one
        // dangling.
        quenmora::test::await(DomainBase::ensureApiServiceRegistered());
        QCOMPARE(DependencyContainer::find<RestaurantApiService>(), client);
    }

    // A domain reports how its work ended and says nothing itself; the controller has the banner
    // say what each of its domains reports, once.
    void domainsReportAndTheBannerSaysIt()
    {
        // Built without a controller, so nobody has connected its reports to the banner yet.
        KitchenDomain alone;
        QSignalSpy reported(&alone, &DomainBase::reported);
        SnackbarRecorder banners;
        alone.reportError(QStringLiteral("Not sent"));
        QCOMPARE(reported.size(), 1);
        QVERIFY(reported.at(0).at(0).value<Outcome>() == Outcome::error(QStringLiteral("Not sent")));
        QVERIFY(banners.lines().isEmpty());
        // Following takes effect from here on. The earlier "Not sent" isn't shown later, so the
        // list below holds the warning alone.
        RestaurantOutcomeBanner::follow(alone);
        alone.reportWarning(QStringLiteral("Check the printer"));
        QCOMPARE(banners.lines(), QStringList{QStringLiteral("warning: Check the printer")});

        banners.clear();
        // No follow() here: creating the controller must connect its domains itself.
        RestaurantController c;
        QStringList expected;
        const QList<DomainBase *> domains = c.domains();
        for (qsizetype i = 0; i < domains.size(); ++i) {
            const QString text = QString::number(i);
            // The index picks the kind of report and is also its text, so domain 5 gives "error:
            // 5". As each text is unique, the comparison below finds a domain that isn't followed,
            // is followed twice or is out of order.
            switch (i % 4) {
            case 0:
                domains.at(i)->reportSuccess(text);
                expected.append(QStringLiteral("success: ") + text);
                break;
            case 1:
                domains.at(i)->reportError(text);
                expected.append(QStringLiteral("error: ") + text);
                break;
            case 2:
                domains.at(i)->reportInfo(text);
                expected.append(QStringLiteral("info: ") + text);
                break;
            default:
                domains.at(i)->reportWarning(text);
                expected.append(QStringLiteral("warning: ") + text);
                break;
            }
        }
        // Keeps the loop from passing on a shortened list. A new domain needs this number raised.
        QCOMPARE(domains.size(), 10);
        QCOMPARE(banners.lines(), expected);
    }

    void theContainersInstanceIsCppOwned()
    {
        auto *registered = DependencyContainer::put(new RestaurantController());
        // create() is the entry the QML engine calls. It returns the container's instance, so QML
        // and C++ share one controller and one state.
        QCOMPARE(RestaurantController::create(nullptr, nullptr), registered);
        QCOMPARE(&RestaurantController::to(), registered);
        // Keeps the QML engine from deleting an object that the container still hands out.
        QCOMPARE(QQmlEngine::objectOwnership(registered), QQmlEngine::CppOwnership);
    }
};

QUENMORA_GUI_TEST(TestControllerOperations)

#include "tst_controller_operations.moc"
