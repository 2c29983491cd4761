// Branches, the user's permissions, the role matrix with its defaults and the matrix toggle,
// against the scripted server.
#include "TestMain.h"
#include "ControllerFixture.h"
#include "ControllerTestUtil.h"
#include "LogCapture.h"
#include "SnackbarRecorder.h"

#include "restaurant/models/RestaurantSession.h"

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using quenmora::test::await;
using quenmora::test::ControllerFixture;
using quenmora::test::LogCapture;
using quenmora::test::parse;
using quenmora::test::SnackbarRecorder;
using Json = quenmora::wire::Json;

namespace {
// Keeps the list's order, so comparing the result with branchNames() checks the sequence as well
// as the names.
QStringList namesOf(const RecordList<RestaurantBranchInfo> &branches)
{
    QStringList out;
    for (const auto &b : branches)
        out.append(b.name);
    return out;
}
// Order and repeated ids are kept, which the tests rely on: {3, 3} and {5, 6, 9} are both compared
// as exact sequences.
QList<qint64> idsOf(const RecordList<RestaurantPermission> &permissions)
{
    QList<qint64> out;
    for (const auto &p : permissions)
        out.append(p.id);
    return out;
}
}  // namespace

// QtTest runs init() and cleanup() around each data row too, so a row starts from a new fixture
// and controller. Tests that expect nothing to change compare with that start state: three
// branches, the one with id 1 current. Server answers have to be scripted before the call that
// requests them, and every load or toggle is awaited before its result is read.
class TestControllerAdministration : public QObject {
    Q_OBJECT

    std::unique_ptr<ControllerFixture> f;
    // Set anew by init(). The object is handed to the dependency container when it is created, so
    // this pointer must not be deleted here.
    RestaurantController *c = nullptr;

private Q_SLOTS:
    // The order matters: starting the controller runs the restore, so the client has to be
    // registered and hold its token by then. "tok-5" is the value the branch test later looks for
    // in the Authorization header.
    void init()
    {
        f = std::make_unique<ControllerFixture>();
        f->registerClient();
        f->api->setToken(QStringLiteral("tok-5"));
        c = f->startController();
    }
    void cleanup()
    {
        // Needs the fixture alive, so it comes before the reset.
        f->finish();
        f.reset();
    }

    // ---- Branches -------------------------------------------------------------------------------

    void branchLoadPicksTheCurrentBranch_data()
    {
        // Both rows expect an id other than 1, the branch that is current at the start, so a load
        // that did nothing cannot pass.
        QTest::addColumn<QString>("branches");
        QTest::addColumn<qint64>("current");
        QTest::newRow("none marked: the first") << QString("[{\"id\": 4, \"name\": \"A\"}, {\"id\": 5, \"name\": \"B\"}]")
                                                << qint64(4);
        // The mark is the text "1", not a boolean, and it stands on the last entry: falling back
        // to the first entry would give 4 instead of 6.
        QTest::newRow("the third marked")
            << QString("[{\"id\": 4, \"name\": \"A\"}, {\"id\": 5, \"name\": \"B\"}, {\"id\": 6, \"name\": \"C\", "
                       "\"is_current_active\": \"1\"}]")
            << qint64(6);
    }
    void branchLoadPicksTheCurrentBranch()
    {
        QFETCH(QString, branches);
        QFETCH(qint64, current);
        f->server->on("GET", "/api/v1/branches")
            .reply(200, Json{{"status", true}, {"branches", Json::parse(branches.toStdString())}});
        await(c->session().fetchBranchesApi());
        QCOMPARE(c->session().currentBranch()->id, current);
        QCOMPARE(c->session().currentBranchName(), c->session().currentBranch()->name);
        QCOMPARE(c->session().branchNames(), namesOf(c->session().branches()));
        // Passed on to the client, which stores it.
        QTRY_VERIFY(f->api->activeBranch() && f->api->activeBranch()->id == current);
        QCOMPARE(f->server->lastRequest().header("Authorization"), QByteArray("Bearer tok-5"));
    }

    // Three branches with id 1 current is the state before the load. An answer applied even in
    // part would show up: the refused row would leave one branch with id 9, the row with the empty
    // list none.
    void branchLoadThatChangesNothing_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("answer");
        // The list itself is well formed here; the false status alone rejects it.
        QTest::newRow("refused") << 200 << QString("{\"status\": false, \"branches\": [{\"id\": 9, \"name\": \"X\"}]}");
        QTest::newRow("no branches key") << 200 << QString("{\"status\": true}");
        // A status counts as accepted when it is the JSON value true, not the text. If this were
        // accepted, the empty list would replace the three branches.
        QTest::newRow("status text true") << 200 << QString("{\"status\": \"true\", \"branches\": []}");
        // One bad entry rejects the whole list: the valid entry with id 9 before it is not taken
        // over either.
        QTest::newRow("an entry that is not a map") << 200
                                                    << QString("{\"status\": true, \"branches\": [{\"id\": 9}, 3]}");
        QTest::newRow("branches not a list") << 200 << QString("{\"status\": true, \"branches\": {\"id\": 9}}");
        QTest::newRow("server error") << 500 << QString("<html>");
    }
    void branchLoadThatChangesNothing()
    {
        QFETCH(int, code);
        QFETCH(QString, answer);
        // The body of the 500 row is not JSON, and Json::parse would throw on it, so it is sent as
        // raw text.
        if (code == 500)
            f->server->on("GET", "/api/v1/branches").replyText(500, answer.toUtf8());
        else
            f->server->on("GET", "/api/v1/branches").reply(code, Json::parse(answer.toStdString()));
        LogCapture log;
        await(c->session().fetchBranchesApi());
        QCOMPARE(c->session().branches().size(), 3);
        QCOMPARE(c->session().currentBranch()->id, qint64(1));
        QCOMPARE(c->session().branchNames().size(), 3);
    }

    // An accepted empty list does replace the branches, unlike a refused answer, but the current
    // branch stays at id 1 although the list no longer contains it. Code that looks up the current
    // branch in the list must allow for that.
    void emptyBranchListKeepsTheCurrentBranch()
    {
        f->server->on("GET", "/api/v1/branches").reply(200, Json{{"status", true}, {"branches", Json::array()}});
        await(c->session().fetchBranchesApi());
        QVERIFY(c->session().branches().isEmpty());
        QVERIFY(c->session().branchNames().isEmpty());
        QCOMPARE(c->session().currentBranch()->id, qint64(1));
        QCOMPARE(c->session().currentBranchName(), SessionDomain::defaultBranches().first().name);
    }

    // The banner column holds the start of the expected banner, not always all of it. A message
    // from the server takes precedence over the fixed text, for acceptance and refusal alike.
    void createAndUpdateBranch_data()
    {
        QTest::addColumn<bool>("create");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("banner");
        QTest::newRow("created, server text") << true << 201 << QString("{\"status\": true, \"message\": \"Done\"}")
                                              << true << QString("success: Done");
        QTest::newRow("created, fixed text") << true << 200 << QString("{\"status\": true}") << true
                                             << QString("success: Branch created successfully");
        QTest::newRow("create refused") << true << 422 << QString("{\"status\": false}") << false
                                        << QString("error: Failed to create branch");
        QTest::newRow("create refused, message") << true << 403 << QString("{\"status\": false, \"message\": \"No\"}")
                                                 << false << QString("error: No");
        // A message that is an object cannot be shown as it is. The call still ends with false and
        // one banner, but with the prefix of the error path instead of "Failed to create branch".
        QTest::newRow("message not a text") << true << 422
                                            << QString("{\"status\": false, \"message\": {\"name\": [\"x\"]}}") << false
                                            << QString("error: Error creating branch: ");
        QTest::newRow("updated") << false << 200 << QString("{\"status\": true}") << true
                                 << QString("success: Branch updated successfully");
        QTest::newRow("update refused") << false << 404 << QString("{\"status\": false}") << false
                                        << QString("error: Failed to update branch");
    }
    // Both routes get the same answer, so the recorded requests show which one the call chose.
    // Reads of the branch list add up by row: an accepted create makes two, a refused create one,
    // an accepted update one and a refused update none.
    void createAndUpdateBranch()
    {
        QFETCH(bool, create);
        QFETCH(int, code);
        QFETCH(QString, answer);
        QFETCH(bool, result);
        QFETCH(QString, banner);
        const Json reply = Json::parse(answer.toStdString());
        f->server->on("POST", "/api/v1/branches").reply(code, reply);
        f->server->on("PUT", "/api/v1/branches/3").reply(code, reply);
        f->server->on("GET", "/api/v1/branches")
            .reply(200, parse("{\"status\": true, \"branches\": [{\"id\": 3, \"name\": \"Jayanagar\"}]}"));
        SnackbarRecorder banners;
        const Json body = parse("{\"name\": \"Jayanagar\", \"address\": \"4th Block\", \"lat\": \"12.93\", \"lng\": \"77.58\"}");
        const bool ok = await(create ? c->session().createBranchApi(body) : c->session().updateBranchApi(3, body));
        QCOMPARE(ok, result);
        // Exactly one banner: the reads of the list around the request must not add their own.
        QCOMPARE(banners.lines().size(), 1);
        // Compared by prefix because the error row ends in "Error creating branch: ", after which
        // further text may follow.
        QVERIFY2(banners.last().startsWith(banner), qPrintable(banners.last()));
        const auto sent = create ? f->server->requestsTo("POST", "/api/v1/branches")
                                 : f->server->requestsTo("PUT", "/api/v1/branches/3");
        QCOMPARE(sent.size(), 1);
        // Compared as bytes, so the coordinates must go out as the texts they came in as, "12.93"
        // and not the number 12.93.
        QCOMPARE(sent.first().body, QByteArray(body.dump().c_str()));
        // Accepted: the list is reloaded before the result reaches the caller. A create reads the
        // list before it is sent too (it was never loaded here).
        QCOMPARE(f->server->count("GET", "/api/v1/branches"), (create ? 1 : 0) + (result ? 1 : 0));
        if (result)
            QCOMPARE(c->session().branchNames(), QStringList {QStringLiteral("Jayanagar")});
    }

    // ---- The user's permissions -------------------------------------------------------------------

    void userPermissionsLoad_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("roles");
        QTest::addColumn<QStringList>("permissions");
        // These two lists must match what userPermissionsLoad() sets before the load, because rows
        // that change nothing expect them back.
        const QStringList before{QStringLiteral("Chef")};
        const QStringList beforeP{QStringLiteral("Show Order")};
        // Entries are cleaned on the way in: " Waiter " is trimmed, the empty text is dropped and
        // the number 7 becomes the text "7".
        QTest::newRow("accepted") << QString("{\"status\": true, \"roles\": [\" Waiter \", \"\", 7], \"permissions\": [\"Show Menu\"]}")
                                  << QStringList{QStringLiteral("Waiter"), QStringLiteral("7")}
                                  << QStringList{QStringLiteral("Show Menu")};
        // A missing status is not a refusal, and the two keys are applied separately: the roles
        // are replaced while the absent permissions keep their earlier value.
        QTest::newRow("keys without status") << QString("{\"roles\": [\"Owner\"]}") << QStringList{QStringLiteral("Owner")}
                                             << beforeP;
        QTest::newRow("refused") << QString("{\"status\": false, \"message\": \"Unauthenticated.\"}") << before << beforeP;
        // A text where a list is expected is ignored even with a true status; it is not turned
        // into a list of one role.
        QTest::newRow("not lists") << QString("{\"status\": true, \"roles\": \"Admin\"}") << before << beforeP;
    }
    void userPermissionsLoad()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, roles);
        QFETCH(QStringList, permissions);
        c->admin().setUserRoles({QStringLiteral("Chef")});
        c->admin().setUserPermissions({QStringLiteral("Show Order")});
        f->server->on("GET", "/api/v1/user/permissions").reply(200, Json::parse(answer.toStdString()));
        SnackbarRecorder banners;
        await(c->admin().fetchUserPermissionsApi());
        QCOMPARE(c->admin().userRoles(), roles);
        QCOMPARE(c->admin().userPermissions(), permissions);
        // Refused and malformed answers stay silent as well; this load shows the user no banner in
        // any row.
        QVERIFY(banners.lines().isEmpty());
        QVERIFY(!c->admin().isUserPermissionsLoading());
    }

    // The gate runs the action before it returns, so the counter can be read straight away. "Show
    // POS" is in the loaded list and raises it from 0 to 1; "Show Reports" is not, so the counter
    // stays at 1 and permissionDenied is emitted once instead.
    void gateFollowsTheLoadedPermissions()
    {
        f->server->on("GET", "/api/v1/user/permissions")
            .reply(200, parse("{\"status\": true, \"roles\": [\"Waiter\"], \"permissions\": [\"Show POS\"]}"));
        await(c->admin().fetchUserPermissionsApi());
        int ran = 0;
        c->admin().enforcePermission(nullptr, QStringLiteral("Show POS"), [&] { ++ran; });
        QSignalSpy denied(&c->admin(), &AdminDomain::permissionDenied);
        c->admin().enforcePermission(nullptr, QStringLiteral("Show Reports"), [&] { ++ran; });
        QCOMPARE(ran, 1);
        QCOMPARE(denied.size(), 1);
    }

    // ---- The role matrix ------------------------------------------------------------------------------

    void rolesWithTheirPermissions()
    {
        // Three entries give two roles, because the text "junk" is skipped. Role 7 brings its own
        // assigned ids, [1], which the answer of its permissions route must override. Role 8 has
        // no display name, so "Waiter" has to be derived from "waiter".
        f->server->on("GET", "/api/v1/roles")
            .reply(200, parse("{\"status\": true, \"data\": [{\"id\": 7, \"name\": \"head_chef_3\", \"display_name\": \"Head Chef\","
                              " \"assigned_permission_ids\": [1]}, {\"id\": 8, \"name\": \"waiter\"}, \"junk\"]}"));
        // The ids are read leniently: "5" becomes 5, while 0 and "x" are dropped, leaving {5, 6}.
        // The delay holds this answer back so that the order of arrival cannot decide the merged
        // catalogue: id 5 must still take its name from role 7.
        f->server->on("GET", "/api/v1/roles/7/permissions")
            .reply(200, parse("{\"assigned_permission_ids\": [\"5\", 6, 0, \"x\"], \"permissions\": [{\"id\": 5, \"name\": \"create_menu_item\"},"
                              " {\"id\": 0, \"name\": \"zero\"}, {\"id\": 6, \"name\": \"show_menu_item\"}]}"))
            .delay(60);
        // Repeats id 5 under another name. The entry of the earlier role wins, so only id 9 is
        // new.
        f->server->on("GET", "/api/v1/roles/8/permissions")
            .reply(200, parse("{\"assigned_permission_ids\": [], \"permissions\": [{\"id\": 5, \"name\": \"other\"},"
                              " {\"id\": 9, \"name\": \"create_table\"}]}"));
        // Manager is not among the roles the server sends. Its internal name must outlive the
        // load, which adds to this map instead of replacing it, although Manager does not appear
        // among the staff role options.
        c->people().setRoleInternalNames({{QStringLiteral("Manager"), QStringLiteral("manager_1")}});
        SnackbarRecorder banners;
        await(c->admin().fetchRolesAndPermissions());

        QCOMPARE(c->admin().roles().size(), 2);
        QCOMPARE(c->admin().roles().at(0).permissionIds, (QList<qint64> {5, 6}));
        QCOMPARE(c->admin().roles().at(1).permissionIds, QList<qint64>());  // kept from its entry
        // Role 7 contributes 5 and 6, its id 0 is dropped, and role 8 adds 9 after its repeated 5
        // is left out.
        QCOMPARE(idsOf(c->admin().permissions()), (QList<qint64> {5, 6, 9}));
        QCOMPARE(c->admin().permissions().at(0).rawName, QStringLiteral("create_menu_item"));
        QCOMPARE(c->people().staffRoleOptions(), (QStringList {QStringLiteral("Head Chef"), QStringLiteral("Waiter")}));
        const QVariantMap internal = c->people().roleInternalNames();
        QCOMPARE(internal.value(QStringLiteral("Head Chef")).toString(), QStringLiteral("head_chef_3"));
        QCOMPARE(internal.value(QStringLiteral("Waiter")).toString(), QStringLiteral("waiter"));
        QCOMPARE(internal.value(QStringLiteral("Manager")).toString(), QStringLiteral("manager_1"));
        // The separate catalogue is not requested once the roles have brought permissions of their
        // own.
        QCOMPARE(f->server->count("GET", "/api/v1/permissions"), 0);
        QVERIFY(banners.lines().isEmpty());
        QVERIFY(!c->admin().isRolesLoading());
    }

    // The answer for role 2 has no permission list and none was loaded before, so the catalogue is
    // requested. Its entries are taken as they come: id 3 stays twice, unlike in the merge across
    // roles, and the bare 4 is skipped. The roles arrive under "roles" here, which is read as well
    // as "data".
    void permissionCatalogueWhenRolesBringNone()
    {
        f->server->on("GET", "/api/v1/roles").reply(200, parse("{\"roles\": [{\"id\": 2, \"name\": \"cashier\"}]}"));
        f->server->on("GET", "/api/v1/roles/2/permissions").reply(200, Json{{"status", true}});
        f->server->on("GET", "/api/v1/permissions")
            .reply(200, parse("{\"permissions\": [{\"id\": 3, \"name\": \"a\"}, {\"id\": 3, \"name\": \"b\"}, 4]}"));
        await(c->admin().fetchRolesAndPermissions());
        QCOMPARE(idsOf(c->admin().permissions()), (QList<qint64> {3, 3}));
        QCOMPARE(c->admin().roles().size(), 1);
    }

    void defaultsWhenTheServerHasNone_data()
    {
        QTest::addColumn<QString>("roles");
        QTest::newRow("texts only") << QString("{\"status\": true, \"data\": [\"Admin\", \"Waiter\"]}");
        QTest::newRow("refused") << QString("{\"status\": false, \"message\": \"Forbidden\"}");
    }
    // Both role routes give the same unusable answer, so neither can supply a role. The
    // permissions answer is accepted but empty, and the 37 built-in permissions take its place
    // just as the three built-in roles do.
    void defaultsWhenTheServerHasNone()
    {
        QFETCH(QString, roles);
        f->server->on("GET", "/api/v1/roles").reply(200, Json::parse(roles.toStdString()));
        f->server->on("GET", "/api/v1/staff/roles").reply(200, Json::parse(roles.toStdString()));
        f->server->on("GET", "/api/v1/permissions").reply(200, Json{{"status", true}, {"data", Json::array()}});
        await(c->admin().fetchRolesAndPermissions());
        QCOMPARE(c->admin().roles().size(), 3);
        QCOMPARE(c->admin().roles().at(0).displayName, QStringLiteral("Branch Head"));
        QCOMPARE(c->admin().permissions().size(), 37);
        // Defaults never reach the staff forms, also when a later load keeps them.
        QVERIFY(c->people().staffRoleOptions().isEmpty());
        QVERIFY(c->people().roleInternalNames().isEmpty());
        // The second load starts with the built-in roles already in the matrix. They must still
        // not count as roles from the server, or their names would reach the staff forms on this
        // pass.
        await(c->admin().fetchRolesAndPermissions());
        QCOMPARE(c->admin().roles().size(), 3);
        QVERIFY(c->people().staffRoleOptions().isEmpty());
        QVERIFY(c->people().roleInternalNames().isEmpty());
    }

    // Built-in roles are for a matrix that has nothing in it. A matrix loaded earlier survives a
    // failed load, or a brief server error would swap the real roles for the three defaults.
    void failedLoadKeepsTheLoadedMatrix()
    {
        const RestaurantRole headChef(7, QStringLiteral("Head Chef"), false, {5, 6}, QStringLiteral("head_chef_3"));
        c->admin().roles().replace({headChef});
        c->admin().permissions().replace({RestaurantPermission(
            5, QStringLiteral("Create Menu Item"), QStringLiteral("web"), std::nullopt, std::nullopt, false)});
        f->server->on("GET", "/api/v1/roles").reply(500, Json{{"status", false}, {"message", "Server Error"}});
        // The second role route fails too, so the load has no source left and has to keep what is
        // there.
        f->server->on("GET", "/api/v1/staff/roles").reply(503, Json{{"status", false}});
        await(c->admin().fetchRolesAndPermissions());
        QCOMPARE(c->admin().roles().size(), 1);
        QCOMPARE(c->admin().roles().first().id, qint64(7));
        QCOMPARE(idsOf(c->admin().permissions()), QList<qint64> {5});
        // An accepted empty list does replace it (and the built-in roles follow).
        f->server->on("GET", "/api/v1/roles").reply(200, Json{{"status", true}, {"data", Json::array()}});
        // The staff role route still answers 503 here; the accepted empty list from the main route
        // is enough to drop Head Chef.
        await(c->admin().fetchRolesAndPermissions());
        QCOMPARE(c->admin().roles().size(), 3);
        QCOMPARE(c->admin().roles().first().displayName, QStringLiteral("Branch Head"));
    }

    // No HTTP status arrives at all in this case. The load must still finish, fill in the defaults
    // and clear its loading flag, or a view waiting on that flag would wait forever.
    void defaultsWhenTheServerIsDown()
    {
        f->server->stop();
        LogCapture log;
        await(c->admin().fetchRolesAndPermissions());
        QCOMPARE(c->admin().roles().size(), 3);
        QCOMPARE(c->admin().permissions().size(), 37);
        QVERIFY(!c->admin().isRolesLoading());
    }

    // With a permission already loaded, a role that brings none neither empties the list nor
    // causes a request for the catalogue. An empty start, as in
    // permissionCatalogueWhenRolesBringNone(), does cause one.
    void laterLoadKeepsEarlierPermissions()
    {
        c->admin().permissions().replace({RestaurantPermission(
            12, QStringLiteral("Delete Table"), QStringLiteral("web"), std::nullopt, std::nullopt, false)});
        f->server->on("GET", "/api/v1/roles").reply(200, parse("{\"data\": [{\"id\": 2, \"name\": \"cashier\"}]}"));
        f->server->on("GET", "/api/v1/roles/2/permissions").reply(200, Json{{"permissions", Json::array()}});
        await(c->admin().fetchRolesAndPermissions());
        QCOMPARE(idsOf(c->admin().permissions()), QList<qint64> {12});
        QCOMPARE(f->server->count("GET", "/api/v1/permissions"), 0);
    }

    // The third default role has id 3 and holds {2, 6, 20, 21, 24}. Toggling 9 appends it at the
    // end; toggling 6 then takes it out and leaves the others in order. Acceptance is read from
    // "success" as well as from "status".
    void toggleAddsAndRemoves()
    {
        c->admin().roles().replace(AdminDomain::defaultRoles());
        f->server->on("POST", "/api/v1/roles/3/permissions/9").reply(200, Json{{"success", true}});
        f->server->on("POST", "/api/v1/roles/3/permissions/6").reply(200, Json{{"status", true}});
        SnackbarRecorder banners;
        await(c->admin().togglePermission(3, 9));
        QCOMPARE(c->admin().roles().at(2).permissionIds, (QList<qint64> {2, 6, 20, 21, 24, 9}));
        // The request states the wanted result, not a flip, so sending it twice would ask for the
        // same state.
        QVERIFY(f->server->lastRequest().json() == (Json{{"enabled", true}}));
        await(c->admin().togglePermission(3, 6));
        QCOMPARE(c->admin().roles().at(2).permissionIds, (QList<qint64> {2, 20, 21, 24, 9}));
        QVERIFY(f->server->lastRequest().json() == (Json{{"enabled", false}}));
        QVERIFY(banners.lines().isEmpty());
    }

    // Undoing applies the opposite change and does not restore a saved copy. Removing 6 from {2,
    // 6, 20, 21, 24} leaves {2, 20, 21, 24}, and putting it back gives {2, 20, 21, 24, 6}; an
    // undone addition gives back the original order.
    void refusedToggleIsUndone_data()
    {
        QTest::addColumn<qint64>("permission");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QList<qint64>>("after");
        QTest::addColumn<QString>("banner");
        QTest::newRow("removal undone: the id goes to the end")
            << qint64(6) << QString("{\"status\": false}") << QList<qint64>{2, 20, 21, 24, 6}
            << QString("error: Failed to update permission");
        // The reason may arrive under "error" and is then shown in place of the fixed text.
        QTest::newRow("addition undone") << qint64(9) << QString("{\"status\": false, \"error\": \"Role locked\"}")
                                         << QList<qint64>{2, 6, 20, 21, 24} << QString("error: Role locked");
        QTest::newRow("status text true is a refusal") << qint64(9) << QString("{\"status\": \"true\"}")
                                                       << QList<qint64>{2, 6, 20, 21, 24}
                                                       << QString("error: Failed to update permission");
    }
    void refusedToggleIsUndone()
    {
        QFETCH(qint64, permission);
        QFETCH(QString, answer);
        QFETCH(QList<qint64>, after);
        QFETCH(QString, banner);
        c->admin().roles().replace(AdminDomain::defaultRoles());
        f->server->on("POST", QStringLiteral("/api/v1/roles/3/permissions/%1").arg(permission))
            .reply(403, Json::parse(answer.toStdString()));
        SnackbarRecorder banners;
        await(c->admin().togglePermission(3, permission));
        QCOMPARE(c->admin().roles().at(2).permissionIds, after);
        // Comparing the whole list also proves that a refusal shows one banner and no second.
        QCOMPARE(banners.lines(), QStringList{banner});
    }

    // The default roles have no id 99, so the call ends before anything is sent. The check covers
    // every request since init(), so it also depends on the controller's start sending none.
    void toggleOfAnUnknownRoleSendsNothing()
    {
        c->admin().roles().replace(AdminDomain::defaultRoles());
        await(c->admin().togglePermission(99, 1));
        QVERIFY(f->server->requests().isEmpty());
    }
};

QUENMORA_GUI_TEST(TestControllerAdministration)

#include "tst_controller_admin.moc"
