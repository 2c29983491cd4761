// The session of the backend client against the scripted server and the platform doubles:
// sign-in, restore, sign-out, the setters, admin sign-up, password reset and the branch calls.
#include "TestMain.h"
#include "AwaitTask.h"
#include "JsonText.h"
#include "LogCapture.h"
#include "PlatformDoubles.h"
#include "ScriptedHttpServer.h"
#include "restaurant/services/RestaurantApiService.h"

#include <QtTest/QTest>

using quenmora::test::await;
using quenmora::test::LogCapture;
using quenmora::test::PlatformDoubles;
using quenmora::test::ScriptedHttpServer;
using quenmora::test::js;
using quenmora::test::messageOf;
using Json = quenmora::wire::Json;

namespace {

// Each sign-in test scripts its reply on this route, so login() has to post to exactly this path
// to receive it.
const char *const loginPath = "/api/v1/auth/login";

// A full sign-in answer without "branch" and without "restaurant".
Json signInAnswer()
{
    // Later assertions compare with these values: token tok-7f3a, user Asha, and branch 1 listed
    // ahead of branch 2. That order matters, because with no "branch" key the first listed branch
    // becomes the active one. Each call parses a fresh object, so a test may add or erase keys
    // without touching the others.
    return Json::parse("{\"status\": true, \"message\": \"auth.success\", \"token\": \"tok-7f3a\", \"token_type\": \"Bearer\","
                       " \"user\": {\"id\": 4, \"name\": \"Asha\", \"email\": \"asha@cafe.in\", \"roles\": [\"Admin\"],"
                       " \"permissions\": [\"Show Menu\"]},"
                       " \"branches\": [{\"id\": 1, \"name\": \"MG Road\"}, {\"id\": 2, \"name\": \"Indiranagar\"}]}");
}

}  // namespace

// Each test scripts the server, drives the client through await(), and then checks up to three
// places: the returned record, the client's getters, and what reached the stores, the log or the
// server. Qt Test calls init() before and cleanup() after each test function, and again for each
// data row, so no session, stored part or recorded request carries over from one case to the next.
class TestSession : public QObject {
    Q_OBJECT

    std::unique_ptr<PlatformDoubles> doubles;
    std::unique_ptr<ScriptedHttpServer> server;
    // Declared last because members are destroyed in reverse order: even without cleanup() the
    // client would go before the server and the doubles it was built on.
    std::unique_ptr<RestaurantApiService> api;

    // A missing key reads as an empty string here, so this cannot tell an absent part from one
    // stored as empty text. Use isStored() to check absence.
    QString stored(const char *key) const { return doubles->preferences->values.value(QString::fromLatin1(key)); }
    bool isStored(const char *key) const { return doubles->preferences->values.contains(QString::fromLatin1(key)); }

private Q_SLOTS:
    // Qt Test recognises this slot by its name and runs it as set-up, not as a test. It is
    // unrelated to the client's own init(), which tests call themselves when they want a restore.
    void init()
    {
        // The doubles stay registered only as long as this object lives; dropping it is how tests
        // get a client without stores.
        doubles = std::make_unique<PlatformDoubles>();
        server = std::make_unique<ScriptedHttpServer>();
        // The server must already exist, since the client is built with its origin.
        api = std::make_unique<RestaurantApiService>(server->origin());
    }
    // Runs after a failed test as well. Resetting a pointer that a test has already reset does
    // nothing, so tests may drop the doubles early.
    void cleanup()
    {
        // The client goes first, while the server and the stores it may still use are there.
        api.reset();
        server.reset();
        doubles.reset();
    }

    // ---- Sign-in -------------------------------------------------------------------------

    void signInStoresTheSession()
    {
        server->on("POST", loginPath).reply(200, signInAnswer());
        server->on("GET", "/api/v1/taxes").reply(200, {{"status", true}});
        LogCapture log;
        // With body logging on, the log really contains the request fields. Without it, the checks
        // below for a missing password would pass without proving anything.
        const quenmora::api::log::ScopedBodyLogging bodies(true);
        // Both arguments carry outer blanks on purpose: the e-mail must be sent trimmed, but the
        // password unchanged, because blanks can be part of it.
        const RestaurantLoginResponse r = await(api->login(QStringLiteral("  asha@cafe.in "), QStringLiteral(" pw-9z ")));

        QVERIFY(r.success);
        // The server's "auth.success" is a message key, not text for the user, so the client is
        // expected to replace it with a readable sentence.
        QCOMPARE(r.message, std::optional<QString>(QStringLiteral("Login successful")));
        const auto req = server->lastRequest();
        // Compared byte for byte, so the order of the keys and the absence of further fields are
        // checked too.
        QCOMPARE(req.body, QByteArray("{\"email\":\"asha@cafe.in\",\"password\":\" pw-9z \",\"device_name\":\"Restaurant POS Terminal\"}"));
        QVERIFY(api->isAuthenticated());
        QCOMPARE(api->currentUser()->name, QStringLiteral("Asha"));
        QVERIFY(!api->restaurantInfo());
        QCOMPARE(api->activeBranch()->id, qint64(1));  // the first listed branch
        QCOMPARE(api->branches().size(), 2);

        // The token in the secure store, the other parts in the preferences.
        QCOMPARE(doubles->secureStore->values.value(QStringLiteral("restaurant_api_token")), QStringLiteral("tok-7f3a"));
        QVERIFY(!doubles->preferences->values.contains(QStringLiteral("restaurant_api_token")));
        // The expected text comes from the record's own toJson(), so what is stored is the
        // client's form of the user and not the raw server answer. The restore reads this form
        // back.
        QCOMPARE(stored("restaurant_auth_user"), QString::fromStdString(api->currentUser()->toJson().dump()));
        QCOMPARE(stored("restaurant_branch_active"), QString::fromStdString(api->activeBranch()->toJson().dump()));
        QVERIFY(stored("restaurant_branches_list").startsWith(QLatin1String("[{\"id\":1,")));
        // The answer had no "restaurant", and a missing part must leave no key behind, not even
        // one holding null or empty text.
        QVERIFY(!isStored("restaurant_info"));

        // A further call shows that the new token is used at once, without a restart or a restore.
        await(api->get("/api/v1/taxes"));
        QCOMPARE(server->lastRequest().header("Authorization"), QByteArray("Bearer tok-7f3a"));

        // Neither the password nor the token reaches the log.
        QVERIFY(log.contains(QStringLiteral("📤 [API BODY] {email: asha@cafe.in, device_name: Restaurant POS Terminal}")));
        // The whole log is searched as one text, so a secret is found whichever line it appears
        // in. The body line above leaves the password field out altogether instead of masking it.
        QVERIFY(!log.joined().contains(QLatin1String("pw-9z")));
        QVERIFY(!log.joined().contains(QLatin1String("tok-7f3a")));
        // Confirms that the answer was logged as well, so the missing token is not just the result
        // of a silent log.
        QVERIFY(log.contains(QStringLiteral("🏷️ [STATUS CODE] 200")));
    }

    void signInAnsweredOtherThan200TakesNothingOver()
    {
        // The body is the same as in a good sign-in; only the status differs. The returned record
        // still says success, since that comes from "status" in the body, but the client takes
        // over the session for 200 alone.
        server->on("POST", loginPath).reply(201, signInAnswer());
        const RestaurantLoginResponse r = await(api->login(QStringLiteral("asha@cafe.in"), QStringLiteral("pw")));
        QVERIFY(r.success);
        QVERIFY(!api->isAuthenticated());
        QVERIFY(!api->currentUser());
        // Neither store may be touched, or the next start would restore a session this client
        // never took over.
        QVERIFY(doubles->secureStore->values.isEmpty());
        QVERIFY(doubles->preferences->values.isEmpty());
    }

    void signInRemovesPartsItsAnswerLacks()
    {
        // These three parts stand for an earlier session. If they survived, the next restore would
        // mix the old cafe and branch 8 with the new user.
        doubles->preferences->values.insert(QStringLiteral("restaurant_info"), QStringLiteral("{\"id\":1,\"name\":\"Old Cafe\"}"));
        doubles->preferences->values.insert(QStringLiteral("restaurant_branches_list"), QStringLiteral("[{\"id\":8}]"));
        doubles->preferences->values.insert(QStringLiteral("restaurant_branch_active"), QStringLiteral("{\"id\":8}"));
        Json answer = signInAnswer();
        // With "branches" gone and no "branch" either, there is nothing to choose an active branch
        // from, so both branch parts must be removed. The restaurant is already missing from the
        // basic answer.
        answer.erase("branches");
        server->on("POST", loginPath).reply(200, answer);
        QVERIFY(await(api->login(QStringLiteral("asha@cafe.in"), QStringLiteral("pw"))).success);
        QVERIFY(!isStored("restaurant_info"));
        QVERIFY(!isStored("restaurant_branches_list"));
        QVERIFY(!isStored("restaurant_branch_active"));
        QVERIFY(isStored("restaurant_auth_user"));
        QVERIFY(!api->activeBranch());
    }

    void signInMessages_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("expected");
        // Field errors win over the general "message". Only the first text of each field is used,
        // and the fields are joined by line breaks in their order: "No such user" and "Too short"
        // remain, "second" is dropped.
        QTest::newRow("field errors joined") << 422
                                             << QString("{\"message\": \"The given data was invalid.\", \"errors\": "
                                                        "{\"email\": [\"No such user\", \"second\"], \"password\": [\"Too short\"]}}")
                                             << QString("No such user\nToo short");
        // A field may hold plain text instead of a list. A null field adds nothing, not even an
        // empty line, so the result is just "Bad".
        QTest::newRow("plain and null errors") << 422 << QString("{\"errors\": {\"email\": \"Bad\", \"x\": null}}") << QString("Bad");
        // This key is turned into a sentence, while ordinary text such as "Account locked" in the
        // next row is passed on unchanged.
        QTest::newRow("auth.failed") << 401 << QString("{\"status\": false, \"message\": \"auth.failed\"}")
                                     << QString("The provided credentials are incorrect.");
        QTest::newRow("server message") << 403 << QString("{\"status\": false, \"message\": \"Account locked\"}")
                                        << QString("Account locked");
    }
    void signInMessages()
    {
        QFETCH(int, status);
        QFETCH(QString, answer);
        QFETCH(QString, expected);
        server->on("POST", loginPath).reply(status, Json::parse(answer.toStdString()));
        const RestaurantLoginResponse r = await(api->login(QStringLiteral("a@b.in"), QStringLiteral("pw")));
        QVERIFY(!r.success);
        // An absent message compares as an empty string, so the row fails with a readable
        // difference instead of reading an empty optional.
        QCOMPARE(r.message.value_or(QString()), expected);
        QVERIFY(!api->isAuthenticated());
    }

    void signInFailures_data()
    {
        QTest::addColumn<QString>("answer");  // empty: the server is down
        QTest::newRow("server down") << QString();
        QTest::newRow("not an object") << QString("[1, 2]");
        // RestaurantAuthUser::fromJson() throws for such a list. The whole sign-in must then fail;
        // a token without its user must not be kept.
        QTest::newRow("role list of the wrong kind") << QString("{\"status\": true, \"token\": \"t\", \"user\": {\"roles\": \"Admin\"}}");
        QTest::newRow("branch list of the wrong kind") << QString("{\"status\": true, \"token\": \"t\", \"branches\": 5}");
        // The token goes into a header of every later request.
        QTest::newRow("token with a line break") << QString("{\"status\": true, \"token\": \"t\\r\\nX-Injected: 1\"}");
        // The NUL is written as a JSON escape, so the text is valid JSON and the control character
        // appears only once the token has been decoded.
        QTest::newRow("token with a control character") << QString("{\"status\": true, \"token\": \"t\\u0000x\"}");
        // 100000 opening brackets are matched by as many closing ones, so the text is well formed
        // and only its depth can be the reason to refuse it. The expected outcome is an ordinary
        // failure message, not an exhausted stack.
        QTest::newRow("nested too deeply") << QString("{\"status\": true, \"token\": \"t\", \"message\": ") + QString(100000, QLatin1Char('['))
                                                  + QString(100000, QLatin1Char(']')) + QLatin1Char('}');
    }
    void signInFailures()
    {
        QFETCH(QString, answer);
        // The row's text is sent as it stands, because several rows must fail in the client's own
        // reading of the answer. The status is 200 throughout, so the body alone causes the
        // failure.
        if (answer.isEmpty())
            server->stop();
        else
            server->on("POST", loginPath).replyText(200, answer.toUtf8(), "application/json");
        LogCapture log;
        const RestaurantLoginResponse r = await(api->login(QStringLiteral("a@b.in"), QStringLiteral("pw")));
        QVERIFY(!r.success);
        // Only the opening of the message is fixed; the cause after the bracket differs from row
        // to row. VERIFY2 prints the full message when the check fails.
        QVERIFY2(r.message.value_or(QString()).startsWith(QLatin1String("Network error: Please check your internet connection (")),
                 qPrintable(r.message.value_or(QString())));
        QVERIFY(r.branches.isEmpty());
        QVERIFY(log.contains(QStringLiteral("Restaurant Login Exception: ")));
        QVERIFY(!api->isAuthenticated());
        // Most rows do contain a token, so this shows that nothing is stored before the whole
        // answer has been accepted.
        QVERIFY(doubles->secureStore->values.isEmpty());
    }

    void signInForThisRunOnly()
    {
        // Parts left by an earlier session that was kept. A sign-in for this run only must delete
        // them, otherwise the next start would bring back the old user with old-token.
        doubles->secureStore->values.insert(QStringLiteral("restaurant_api_token"), QStringLiteral("old-token"));
        doubles->preferences->values.insert(QStringLiteral("restaurant_auth_user"), QStringLiteral("{\"id\":1}"));
        doubles->preferences->values.insert(QStringLiteral("restaurant_info"), QStringLiteral("{\"id\":1}"));
        server->on("POST", loginPath).reply(200, signInAnswer());
        // Answers the requests no route was scripted for, such as the one to /x below.
        server->otherwise().reply(200, {{"status", true}});

        // The third argument, false, asks for a session that is not kept. The client remembers
        // this choice, which is why the setters further down must not write either.
        QVERIFY(await(api->login(QStringLiteral("asha@cafe.in"), QStringLiteral("pw"), false)).success);
        QVERIFY(api->isAuthenticated());
        QVERIFY(!api->keepsSessionBetweenRuns());
        QVERIFY(doubles->secureStore->values.isEmpty());
        QVERIFY(doubles->preferences->values.isEmpty());

        // Later changes of the session stay in memory too.
        RestaurantBranchInfo b;
        b.id = 2;
        // In a kept session this call writes the active branch to the preferences; here only the
        // field in memory may change.
        await(api->setActiveBranch(b));
        RestaurantInfo info;
        info.name = QStringLiteral("Cafe");
        await(api->updateCurrentRestaurant(info));
        QCOMPARE(api->activeBranch()->id, qint64(2));
        QVERIFY(doubles->preferences->values.isEmpty());
        // The secure store is empty by now, so the token in this header can only come from memory.
        await(api->get("/x"));
        QCOMPARE(server->lastRequest().header("Authorization"), QByteArray("Bearer tok-7f3a"));

        // A fresh start finds nothing.
        RestaurantApiService next(server->origin());
        // The second client shares the stores with the first one, which makes it stand for the
        // next run of the program.
        await(next.init());
        QVERIFY(!next.isAuthenticated());
        QVERIFY(!next.currentUser());
    }

    // ---- Restore -------------------------------------------------------------------------

    void restartRestoresTheSession()
    {
        // Adding both missing objects gives the session all its parts: token, user, restaurant,
        // active branch and branch list.
        Json answer = signInAnswer();
        answer["restaurant"] = Json::parse("{\"id\": 2, \"name\": \"Cafe\", \"upi_id\": \"cafe@upi\", \"is_active\": 1}");
        answer["branch"] = Json::parse("{\"id\": 2, \"name\": \"Indiranagar\", \"lat\": \"12.9\"}");
        server->on("POST", loginPath).reply(200, answer);
        QVERIFY(await(api->login(QStringLiteral("asha@cafe.in"), QStringLiteral("pw"))).success);

        RestaurantApiService next(server->origin());
        // init() yields the client itself, so the pointers are compared and not two equal objects.
        QCOMPARE(await(next.init()), &next);
        QCOMPARE(next.token(), api->token());
        QCOMPARE(next.currentUser(), api->currentUser());
        QCOMPARE(next.restaurantInfo(), api->restaurantInfo());
        QCOMPARE(next.activeBranch(), api->activeBranch());
        // Only the "branch" object has a latitude; the listed branches have none. So 12.9 shows
        // that this object was preferred to the first listed branch, and that the text "12.9"
        // became a number which survived being stored.
        QCOMPARE(next.activeBranch()->lat, std::optional<double>(12.9));
        QCOMPARE(next.branches(), api->branches());
        QVERIFY(next.isAuthenticated());
        QVERIFY(server->requestsTo("GET", "/api/v1/auth/me").isEmpty());
        // The one recorded request is the sign-in of the first client.
        QCOMPARE(server->requests().size(), 1);  // the restore asks the server nothing
    }

    void corruptStoredPartIsSkipped_data()
    {
        QTest::addColumn<QString>("restaurant");
        QTest::newRow("not json") << QString("{\"id\": 1,");
        QTest::newRow("json list") << QString("[1]");
        // Balanced brackets again: valid JSON that must be refused for its depth alone, this time
        // when read from the preferences.
        QTest::newRow("nested too deeply") << QString("{\"id\": 1, \"name\": ") + QString(100000, QLatin1Char('['))
                                                  + QString(100000, QLatin1Char(']')) + QLatin1Char('}');
        // The one row whose restaurant is still restored: a currency of the wrong kind costs only
        // the currency, not the record around it.
        QTest::newRow("bad currency kind ignored") << QString("{\"id\": 1, \"currency\": 3}");
    }
    void corruptStoredPartIsSkipped()
    {
        QFETCH(QString, restaurant);
        auto &prefs = doubles->preferences->values;
        doubles->secureStore->values.insert(QStringLiteral("restaurant_api_token"), QStringLiteral("tok"));
        // The user is broken in every row, because "roles" must be a list. The other parts must
        // come back all the same, so each part has to be decoded on its own and a failure must not
        // end the restore.
        prefs.insert(QStringLiteral("restaurant_auth_user"), QStringLiteral("{\"id\": 4, \"roles\": \"Admin\"}"));
        prefs.insert(QStringLiteral("restaurant_info"), restaurant);
        prefs.insert(QStringLiteral("restaurant_branch_active"), QStringLiteral("{\"id\": 2}"));
        // The 7 is not an object and is skipped, leaving the branches 1 and 2; hence the size of 2
        // at the end.
        prefs.insert(QStringLiteral("restaurant_branches_list"), QStringLiteral("[{\"id\": 1}, 7, {\"id\": 2}]"));
        LogCapture log;
        await(api->init());
        QCOMPARE(api->token(), std::optional<QString>(QStringLiteral("tok")));
        QVERIFY(!api->currentUser());
        QVERIFY(log.contains(QStringLiteral("Error decoding cached restaurant user: ")));
        // Only the currency row contains this word, so it separates the one restorable restaurant
        // from the broken ones.
        if (restaurant.contains(QLatin1String("currency"))) {
            QVERIFY(api->restaurantInfo());
            QVERIFY(!api->restaurantInfo()->currency);
        } else {
            QVERIFY(!api->restaurantInfo());
            QVERIFY(log.contains(QStringLiteral("Error decoding cached restaurant info: ")));
        }
        // The active branch and the list are still read after the failures of the user and the
        // restaurant.
        QCOMPARE(api->activeBranch()->id, qint64(2));
        QCOMPARE(api->branches().size(), 2);
    }

    void restoreWithoutStoresStillCompletes()
    {
        doubles.reset();  // nothing registered
        LogCapture log;
        // The failure is logged and not passed on: the task completes with the client, so a caller
        // can carry on to a sign-in without handling an exception.
        QCOMPARE(await(api->init()), api.get());
        QVERIFY(!api->isAuthenticated());
        QVERIFY(log.contains(QStringLiteral("RestaurantApiService initialization error: ")));
    }

    // ---- Sign-out and setters ------------------------------------------------------------

    void signOut_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("server answers") << QString("answer");
        QTest::newRow("server down") << QString("down");
        QTest::newRow("no token") << QString("no token");
    }
    void signOut()
    {
        QFETCH(QString, mode);
        server->on("POST", loginPath).reply(200, signInAnswer());
        // The server refuses with 500 on purpose. Signing out must succeed locally whatever the
        // server says, or a user could be stuck in a session.
        server->on("POST", "/api/v1/auth/logout").reply(500, {{"message", "Server Error"}});
        QVERIFY(await(api->login(QStringLiteral("asha@cafe.in"), QStringLiteral("pw"))).success);
        // The sign-in answer has no restaurant, so this part is added by hand to show that
        // sign-out removes it as well.
        doubles->preferences->values.insert(QStringLiteral("restaurant_info"), QStringLiteral("{}"));
        if (mode == "down")
            server->stop();
        // Clears only the token; user and branches stay in memory, so the sign-out still has
        // something to remove.
        if (mode == "no token")
            api->setToken(std::nullopt);
        // Forgets the sign-in request, so that the checks below speak about the sign-out alone.
        server->clearRequests();

        LogCapture log;
        // The result is true in all three modes, because it reports the local sign-out and not the
        // server's answer.
        QVERIFY(await(api->logout()));
        if (mode == "answer") {
            QCOMPARE(server->lastRequest().path, QStringLiteral("/api/v1/auth/logout"));
            QCOMPARE(server->lastRequest().header("Authorization"), QByteArray("Bearer tok-7f3a"));
        } else {
            // Nothing was received: either the server is stopped, or there is no token and so
            // nothing to revoke.
            QVERIFY(server->requests().isEmpty());
        }
        if (mode == "down")
            QVERIFY(log.contains(QStringLiteral("Restaurant logout error: ")));
        QVERIFY(!api->isAuthenticated());
        QVERIFY(!api->token());
        QVERIFY(!api->currentUser());
        QVERIFY(!api->activeBranch());
        QVERIFY(api->branches().isEmpty());
        QVERIFY(doubles->secureStore->values.isEmpty());
        QVERIFY(doubles->preferences->values.isEmpty());
    }

    void settersWriteTheirPart()
    {
        RestaurantBranchInfo branch;
        branch.id = 5;
        branch.name = QStringLiteral("Koramangala");
        // No one is signed in and no route is scripted: the setter works on memory and preferences
        // alone.
        await(api->setActiveBranch(branch));
        QCOMPARE(api->activeBranch(), std::optional<RestaurantBranchInfo>(branch));
        QCOMPARE(stored("restaurant_branch_active"), QString::fromStdString(branch.toJson().dump()));
        // The active branch is kept apart from the list; setting it does not add it there.
        QVERIFY(api->branches().isEmpty());

        RestaurantInfo info;
        info.name = QStringLiteral("Cafe");
        await(api->updateCurrentRestaurant(info));
        QCOMPARE(stored("restaurant_info"), QString::fromStdString(info.toJson().dump()));

        // A store that refuses: logged, the field keeps its new value.
        doubles.reset();
        LogCapture log;
        // A new id, different from the 5 set before, shows that the field in memory changes even
        // though the write fails.
        branch.id = 6;
        await(api->setActiveBranch(branch));
        QCOMPARE(api->activeBranch()->id, qint64(6));
        QVERIFY(log.contains(QStringLiteral("Error saving active branch: ")));
    }

    // ---- Admin sign-up -------------------------------------------------------------------

    void signUpNeedsTheAdminCreationToken()
    {
        // An empty token counts as not configured. The call must then answer with a refusal of its
        // own and send nothing.
        api->setAdminCreationToken(QString());
        const Json r = await(api->registerRestaurantAdmin(QStringLiteral("a@b.in"), QStringLiteral("Asha"), QStringLiteral("pw"),
                                                          QStringLiteral("98"), QStringLiteral("Cafe")));
        // js() gives the JSON text, so this accepts the boolean false; the string "false" would
        // carry quotes.
        QCOMPARE(js(r["status"]), QStringLiteral("false"));
        QVERIFY(messageOf(r).startsWith(QLatin1String("Sign-up is not configured on this terminal.")));
        QVERIFY(server->requests().isEmpty());
    }

    void signUpSendsTheSecretHeaderOnly()
    {
        // Both tokens are set, so the request shows which one is used: the creation token goes in
        // its own header, and the session token must stay out.
        api->setAdminCreationToken(QStringLiteral("adm-5ecret"));
        api->setToken(QStringLiteral("session-token"));
        server->on("POST", "/api/master-superadmin/create-admin").reply(201, {{"token", "new-admin-token"}, {"id", 3}});
        LogCapture log;
        const quenmora::api::log::ScopedBodyLogging bodies(true);
        const Json r = await(api->registerRestaurantAdmin(QStringLiteral(" a@b.in "), QStringLiteral(" Asha "),
                                                          QStringLiteral(" pw-1 "), QStringLiteral(" 98 "), QStringLiteral(" Cafe ")));
        // The whole server answer is placed under "data", and status and message are added by the
        // client.
        QCOMPARE(js(r), QStringLiteral("{\"status\":true,\"message\":\"Admin created successfully\","
                                             "\"data\":{\"token\":\"new-admin-token\",\"id\":3}}"));
        const auto req = server->lastRequest();
        QCOMPARE(req.header("X-SECRET-TOKEN"), QByteArray("adm-5ecret"));
        QVERIFY(!req.hasHeader("Authorization"));
        // All fields are trimmed except the password, which keeps its blanks. The phone code is
        // not an argument; the client adds it.
        QCOMPARE(req.body, QByteArray("{\"restaurant_name\":\"Cafe\",\"full_name\":\"Asha\",\"email\":\"a@b.in\","
                                      "\"password\":\" pw-1 \",\"phone\":\"98\",\"phone_code\":\"91\"}"));
        QVERIFY(!log.joined().contains(QLatin1String("pw-1")));
        QVERIFY(!log.joined().contains(QLatin1String("new-admin-token")));
        QVERIFY(!log.joined().contains(QLatin1String("adm-5ecret")));
        // The answer holds the new administrator's token, so its body stays out of the log even
        // with body logging on.
        QVERIFY(!log.contains(QStringLiteral("📦 [RESPONSE]")));
    }

    void signUpRefusals_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        // Plain text gets its field name in front, giving "email: taken", while a list entry is
        // used as it is, giving "bad phone". The general "message" is ignored when there are field
        // errors.
        QTest::newRow("errors list and text") << 422 << QByteArray("{\"message\": \"Invalid\", \"errors\": {\"email\": \"taken\", \"phone\": [\"bad phone\"]}}")
                                              << QString("email: taken\nbad phone");
        QTest::newRow("message only") << 409 << QByteArray("{\"message\": \"Restaurant exists\"}") << QString("Restaurant exists");
        // An array is valid JSON but has no message to read, so the fixed text is used.
        QTest::newRow("json not an object") << 500 << QByteArray("[1]") << QString("Registration failed.");
        QTest::newRow("not json") << 502 << QByteArray("<html>Bad Gateway</html>") << QString("Network error during registration: ");
        // A success status confirms nothing without a JSON object.
        QTest::newRow("201 null") << 201 << QByteArray("null")
                                  << QString("Network error during registration: the answer (HTTP 201) is not a JSON object");
        QTest::newRow("200 login page") << 200 << QByteArray("<html>Sign in to the Wi-Fi</html>")
                                        << QString("Network error during registration: the answer (HTTP 200) is not JSON");
    }
    void signUpRefusals()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        api->setAdminCreationToken(QStringLiteral("adm"));
        // The body is declared as JSON even when it is HTML, so the client has to judge the
        // content and not the header.
        server->on("POST", "/api/master-superadmin/create-admin").replyText(status, body, "application/json");
        const Json r = await(api->registerRestaurantAdmin(QStringLiteral("a@b.in"), QStringLiteral("Asha"), QStringLiteral("pw"),
                                                          QStringLiteral("98"), QStringLiteral("Cafe")));
        QCOMPARE(js(r["status"]), QStringLiteral("false"));
        // An expected text ending in a colon and a blank is only an opening, since the detail
        // after it comes from the parser. Other rows must match completely.
        if (expected.endsWith(QLatin1String(": ")))
            QVERIFY2(messageOf(r).startsWith(expected), qPrintable(messageOf(r)));
        else
            QCOMPARE(messageOf(r), expected);
    }

    // ---- Password reset ------------------------------------------------------------------

    void passwordResetSendsCookiesAndXsrf()
    {
        api->setToken(QStringLiteral("session-token"));
        // The dates contain a comma, and the cookies come in two separate headers. Splitting a
        // combined header at commas would cut a cookie in the middle of its date.
        server->on("GET", "/sanctum/csrf-cookie")
            .replyText(204, "", "")
            .header("Set-Cookie", "XSRF-TOKEN=eyJpdiI6%3D%3D; expires=Wed, 21 Oct 2026 07:28:00 GMT; Max-Age=7200; path=/; samesite=lax")
            .header("Set-Cookie", "laravel_session=s3ss10n; expires=Wed, 21 Oct 2026 07:28:00 GMT; path=/; httponly");
        server->on("POST", "/forgot-password").reply(200, Json::object());
        const Json r = await(api->sendPasswordResetLink(QStringLiteral(" asha@cafe.in ")));
        QCOMPARE(js(r), QStringLiteral("{\"status\":true,\"message\":\"We have emailed your password reset link.\"}"));

        QVERIFY(!server->requests().first().hasHeader("Authorization"));
        const auto req = server->lastRequest();
        QCOMPARE(req.path, QStringLiteral("/forgot-password"));
        // Only the name=value pairs are sent back, without attributes such as path or expires, and
        // the value stays percent-encoded.
        QCOMPARE(req.header("Cookie"), QByteArray("XSRF-TOKEN=eyJpdiI6%3D%3D; laravel_session=s3ss10n"));
        // The header needs the decoded value: %3D%3D becomes ==. The Cookie header above keeps the
        // encoded form, so the two must not be built from the same text.
        QCOMPARE(req.header("X-XSRF-TOKEN"), QByteArray("eyJpdiI6=="));
        QVERIFY(!req.hasHeader("Authorization"));
        QCOMPARE(req.body, QByteArray("{\"email\":\"asha@cafe.in\"}"));

        // The session client never picked the cookies up.
        server->otherwise().reply(200, {{"status", true}});
        // The cookies belong to this one reset exchange. An ordinary call afterwards must not
        // carry them.
        await(api->get("/api/v1/taxes"));
        QVERIFY(!server->lastRequest().hasHeader("Cookie"));
    }

    // A cookie value that decodes to CR or LF would add header lines to the reset request.
    void passwordResetRefusesControlCharactersInTheCookie_data()
    {
        QTest::addColumn<QByteArray>("cookie");
        // %0D%0A decodes to a line break, after which the rest would read as a header of its own.
        QTest::newRow("encoded CR LF") << QByteArray("XSRF-TOKEN=abc%0D%0AX-Injected:%201; path=/");
        QTest::newRow("encoded LF") << QByteArray("XSRF-TOKEN=abc%0AX-Injected:%201; path=/");
        QTest::newRow("encoded NUL") << QByteArray("XSRF-TOKEN=abc%00; path=/");
    }
    void passwordResetRefusesControlCharactersInTheCookie()
    {
        QFETCH(QByteArray, cookie);
        server->on("GET", "/sanctum/csrf-cookie").replyText(204, "", "").header("Set-Cookie", cookie);
        server->on("POST", "/forgot-password").reply(200, Json::object());
        const Json r = await(api->sendPasswordResetLink(QStringLiteral("a@b.in")));
        QCOMPARE(js(r["status"]), QStringLiteral("false"));
        QVERIFY2(messageOf(r).startsWith(QLatin1String("Failed to request password reset: ")), qPrintable(messageOf(r)));
        // The error message alone would not show when the refusal happened; the count proves that
        // the POST was never sent.
        QCOMPARE(server->count("POST", "/forgot-password"), 0);
    }

    void passwordResetRefusals_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        // The first error for the e-mail field is more precise than "Invalid" and therefore wins.
        QTest::newRow("email error") << 422 << QByteArray("{\"message\": \"Invalid\", \"errors\": {\"email\": [\"We can't find a user.\"]}}")
                                     << QString("We can't find a user.");
        QTest::newRow("message") << 429 << QByteArray("{\"message\": \"Please wait before retrying.\"}")
                                 << QString("Please wait before retrying.");
        // Only 200 confirms a reset here, unlike the admin sign-up, where 201 is a success too.
        QTest::newRow("201 is not success") << 201 << QByteArray("{}") << QString("Unable to send password reset link.");
        QTest::newRow("not json") << 419 << QByteArray("Page Expired") << QString("Failed to request password reset: ");
    }
    void passwordResetRefusals()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        // This answer sets no cookies, so the reset request must go out without either header,
        // instead of with empty ones.
        server->on("GET", "/sanctum/csrf-cookie").replyText(204, "", "");
        server->on("POST", "/forgot-password").replyText(status, body, "application/json");
        const Json r = await(api->sendPasswordResetLink(QStringLiteral("a@b.in")));
        QCOMPARE(js(r["status"]), QStringLiteral("false"));
        if (expected.endsWith(QLatin1String(": ")))
            QVERIFY2(messageOf(r).startsWith(expected), qPrintable(messageOf(r)));
        else
            QCOMPARE(messageOf(r), expected);
        QVERIFY(!server->lastRequest().hasHeader("Cookie"));
        QVERIFY(!server->lastRequest().hasHeader("X-XSRF-TOKEN"));
    }

    void passwordResetWithServerDown()
    {
        // The cookie request is the first step and already fails here; the error must become a
        // normal answer with a message.
        server->stop();
        LogCapture log;
        const Json r = await(api->sendPasswordResetLink(QStringLiteral("a@b.in")));
        QVERIFY(messageOf(r).startsWith(QLatin1String("Failed to request password reset: ")));
        QVERIFY(log.contains(QStringLiteral("Password reset API error: ")));
    }

    // ---- Branch calls --------------------------------------------------------------------

    void branchCallRequests()
    {
        api->setToken(QStringLiteral("tok"));
        server->otherwise().reply(200, {{"status", true}, {"message", "ok"}});
        LogCapture log;
        await(api->updateBranch(3, Json{{"name", "MG Road"}, {"lat", "12.9"}}));
        auto req = server->lastRequest();
        QCOMPARE(req.method, QByteArray("PUT"));
        QCOMPARE(req.path, QStringLiteral("/api/v1/branches/3"));
        QCOMPARE(req.body, QByteArray("{\"name\":\"MG Road\",\"lat\":\"12.9\"}"));
        QCOMPARE(req.header("Authorization"), QByteArray("Bearer tok"));
        // The log shows the path without the /api/v1 prefix, although the request itself includes
        // it.
        QCOMPARE(log.lines().value(0), QStringLiteral("🌐 [API RESPONSE URL] PUT /branches/3"));
        QVERIFY(!log.contains(QStringLiteral("[API REQUEST]")));

        RestaurantBranchInfo before;
        before.id = 1;
        await(api->setActiveBranch(before));
        const Json r = await(api->switchBranch(5));
        QCOMPARE(js(r["status"]), QStringLiteral("true"));
        QCOMPARE(server->lastRequest().path, QStringLiteral("/api/v1/branches/switch"));
        QCOMPARE(server->lastRequest().body, QByteArray("{\"branch_id\":5}"));
        // switchBranch() only tells the server. The active branch stays 1 even after a successful
        // answer, so a caller that wants 5 locally has to call setActiveBranch() itself.
        QCOMPARE(api->activeBranch()->id, qint64(1));

        await(api->fetchBranches());
        QCOMPARE(server->lastRequest().method + ' ' + server->lastRequest().target, QByteArray("GET /api/v1/branches"));
        await(api->createBranch(Json{{"name", "New"}}));
        QCOMPARE(server->lastRequest().method + ' ' + server->lastRequest().target, QByteArray("POST /api/v1/branches"));
        await(api->deleteBranch(9));
        QCOMPARE(server->lastRequest().method + ' ' + server->lastRequest().target, QByteArray("DELETE /api/v1/branches/9"));
        QVERIFY(log.lines().contains(QStringLiteral("🌐 [API RESPONSE URL] DELETE /branches/9")));
    }

    void branchCallEnvelopeAndFailures()
    {
        server->on("DELETE", "/api/v1/branches/4").replyText(404, "<html>Not Found</html>");
        const Json r = await(api->deleteBranch(4));
        // A write's error page is a refusal with nothing of the page in it.
        QCOMPARE(js(r), QStringLiteral("{\"status\":false,\"success\":false,\"message\":\"HTTP 404: Not Found\"}"));
        server->on("GET", "/api/v1/branches").replyText(404, "<html>Not Found</html>");
        // Reading and writing differ: a failed read keeps the page under "body", while the failed
        // delete above drops it and adds "success" instead.
        QCOMPARE(js(await(api->fetchBranches())),
                 QStringLiteral("{\"status\":false,\"message\":\"HTTP 404: Not Found\",\"body\":\"<html>Not Found</html>\"}"));

        server->stop();
        // With the server stopped, all five calls must return a refusal instead of throwing, so
        // callers can check "status" in the same way for each of them.
        const QList<Json> results{await(api->fetchBranches()), await(api->createBranch(Json{{"name", "x"}})),
                                  await(api->updateBranch(1, Json{{"name", "x"}})), await(api->deleteBranch(1)),
                                  await(api->switchBranch(1))};
        for (const Json &f : results) {
            QCOMPARE(js(f["status"]), QStringLiteral("false"));
            QVERIFY2(messageOf(f).startsWith(QLatin1String("Network error: ")), qPrintable(messageOf(f)));
        }
    }
};

// The .moc include below must stay after the class: a Q_OBJECT class defined in a .cpp needs its
// generated code compiled in the same unit.
QUENMORA_TEST(TestSession)

#include "tst_session.moc"
