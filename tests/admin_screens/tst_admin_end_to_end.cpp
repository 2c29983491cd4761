// The administration screens against the stand-in backend: a role made and given two
// permissions in the matrix, a member added with it, and that member's session, which opens
// only the allowed modules while the stand-in refuses the rest; and the restaurant's settings,
// logo, a new branch and a tax rate, kept by the stand-in and shown again after a restart; and
// the WhatsApp link's requests.
#include "TestMain.h"
#include "RequestsEnded.h"
#include "AwaitTask.h"
#include "DemoSignIn.h"
#include "BackendProcess.h"
#include "PlatformDoubles.h"
#include "SnackbarRecorder.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/RestaurantRole.h"
#include "restaurant/models/RestaurantSession.h"
#include "restaurant/models/RestaurantStaff.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"
#include "restaurant/models/RestaurantSettingsData.h"
#include "restaurant/models/RestaurantTaxRecord.h"
#include "restaurant/views/shell/RestaurantModuleDirectory.h"
#include "restaurant/views/settings/RestaurantBranchManagementModel.h"
#include "restaurant/views/settings/RestaurantSettingsModel.h"
#include "restaurant/views/settings/RestaurantWhatsAppSettingsModel.h"
#include "restaurant/views/staff/RestaurantAdminNavigation.h"
#include "restaurant/views/staff/RestaurantRoleManagementModel.h"
#include "restaurant/views/staff/RestaurantRolePermissionsModel.h"
#include "restaurant/views/staff/RestaurantStaffDirectoryModel.h"
#include "restaurant/views/staff/RestaurantStaffFormModel.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QTest>

#include <algorithm>

using quenmora::DependencyContainer;
using quenmora::test::await;
using quenmora::test::BackendProcess;
using quenmora::test::PlatformDoubles;
using quenmora::test::SnackbarRecorder;
using Json = quenmora::wire::Json;

namespace {

bool statusTrue(const Json &reply)
{
    // The type is asked first because value() throws on anything but an object. An object without
    // a status compares null with true and so counts as false.
    return reply.is_object() && reply.value("status", Json()) == Json(true);
}

}  // namespace

// One backend process serves the whole class, while the platform doubles and the dependency
// container are renewed for each test. A test must therefore allow for records that earlier ones
// left on the backend.
class TestAdminEndToEnd : public QObject {
    Q_OBJECT

    std::unique_ptr<BackendProcess> backend;
    // Made in init() and dropped in cleanup(), so it outlives a restart within one test, and
    // restarted() finds what the first run saved.
    std::unique_ptr<PlatformDoubles> doubles;

    // A new run of the app over the same preferences: a new backend client restores the session
    // and a new controller copies it.
    RestaurantController *restarted()
    {
        RestaurantController *c = quenmora::test::startApp(backend->origin());
        // The saved session is restored before the controller is handed out, so callers can check
        // isLoggedIn() at once.
        await(c->session().checkAuthStatus());
        return c;
    }

    RestaurantController *signedInAs(const QString &email, const QString &password, bool remember = false)
    {
        return quenmora::test::startAppSignedIn(backend->origin(), email, password, remember);
    }

    // The permission ids the stand-in holds for a role.
    QList<qint64> assignedOnServer(qint64 roleId)
    {
        // This asks the backend and not the controller's copy, so a permission changed only on the
        // client would not pass.
        const Json answer = await(RestaurantApiService::to().getRolePermissions(roleId));
        QList<qint64> ids;
        for (const Json &id : answer.value("assigned_permission_ids", Json::array()))
            ids.append(id.get<qint64>());
        // The order of the ids in the answer has no meaning here; expected lists are sorted in the
        // same way before they are compared.
        std::sort(ids.begin(), ids.end());
        return ids;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QUENMORA_REQUIRE_STAND_IN();
        backend = std::make_unique<BackendProcess>();
        // The process output serves as the failure message, as the bare condition would not tell
        // why the start failed.
        QVERIFY2(backend->running(), backend->output().constData());
    }
    void cleanupTestCase()
    {
        // The pointer is null when initTestCase() ended before making the process. An exit code
        // other than 0 fails the run even if each test passed.
        if (backend)
            QCOMPARE(backend->stop(), 0);
        backend.reset();
    }
    void init() { doubles = std::make_unique<PlatformDoubles>(); }
    void cleanup()
    {
        // Requests have to end first, while the container and the doubles they may use still
        // exist.
        QVERIFY(quenmora::test::requestsEnded());
        DependencyContainer::reset();
        doubles.reset();
    }

    // A role named in any script: a letter of any script is a letter, a full-width name is a name.
    void newRoleLimitsWhatItsMemberOpens_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("email");
        // Every row needs a role, a member and an e-mail of its own, because the rows share one
        // backend and nothing deletes what an earlier row made.
        QTest::newRow("Shift Lead") << QStringLiteral("Shift Lead") << QStringLiteral("Kiran Shah")
                                    << QStringLiteral("kiran@quenmora.test");
        QTest::newRow("Devanagari") << QString::fromUtf8("प्रबंधक") << QStringLiteral("Meera Iyer")
                                                << QStringLiteral("meera@quenmora.test");
        // These letters lie outside ASCII and have an ordinary space between them, so a name check
        // limited to A to Z would refuse the role.
        QTest::newRow("full-width letters") << QString::fromUtf8("\uFF2E\uFF49\uFF47\uFF48\uFF54 \uFF2C\uFF45\uFF41\uFF44")
                                            << QStringLiteral("Tanvi Rao") << QStringLiteral("tanvi@quenmora.test");
    }
    void newRoleLimitsWhatItsMemberOpens()
    {
        QFETCH(QString, role);
        QFETCH(QString, member);
        QFETCH(QString, email);
        SnackbarRecorder banners;
        RestaurantController *admin = quenmora::test::startAppAsDemoAdmin(backend->origin());

        // The matrix: a new role, and two of its cells granted.
        RestaurantRolePermissionsModel matrix(*admin);
        await(matrix.firstLoad());
        RestaurantRoleManagementModel roles(*admin);
        // Creating a role selects it in this matrix, and the checks below read the new role's id
        // from that selection.
        roles.setMatrix(&matrix);
        roles.setRoleName(role);
        // The last banner is the failure text, so a refused save shows what the app told the user.
        QVERIFY2(await(roles.createRole()), qPrintable(banners.last()));
        QCOMPARE(banners.last(), QStringLiteral("success: Role \"%1\" created successfully").arg(role));
        QVERIFY(!matrix.selectedRoleIdValue().isNull());
        const qint64 roleId = matrix.selectedRoleIdValue().toLongLong();
        QCOMPARE(matrix.columns().size(), 1);
        // Starting from no permissions on the backend shows that the grants found later come from
        // the toggles below.
        QCOMPARE(assignedOnServer(roleId), QList<qint64>{});

        QList<qint64> granted;
        for (const char *name : {"Show Staff", "Show Reports"}) {
            // The ids belong to the backend, so the permissions are found by name. An index of -1
            // means that the name is unknown and must be caught before at().
            const qsizetype at = admin->admin().permissions().indexWhere(
                [&](const RestaurantPermission &p) { return p.name() == QLatin1String(name); });
            QVERIFY2(at >= 0, name);
            granted.append(admin->admin().permissions().at(at).id);
            // The toggle is not awaited, so its request may still be on the way when the loop
            // ends.
            matrix.toggle(roleId, admin->admin().permissions().at(at).id);
        }
        std::sort(granted.begin(), granted.end());
        // The backend is asked repeatedly until both grants have arrived; a list with only one of
        // the two ids is not yet a failure.
        QTRY_COMPARE(assignedOnServer(roleId), granted);

        // The directory's add form: the new member gets the role and the matrix opens on it.
        RestaurantStaffDirectoryModel directory(*admin);
        // The role options are read after this fetch and must contain the new role, which the form
        // is about to choose.
        await(admin->people().fetchStaffApi());
        QVERIFY(admin->people().staffRoleOptions().contains(role));
        RestaurantStaffFormModel form(*admin);
        form.beginAdd();
        form.setRole(role);
        form.setFields(member, email, QStringLiteral("98123 45670"),
                       QStringLiteral("lead-pass-2024"));
        QVERIFY2(await(form.save()), qPrintable(banners.last()));
        // Saving has taken the administrator to id 34. The member tries the same id below, and
        // there it must not open.
        QCOMPARE(admin->session().activeSubViewId(), std::optional<int>(34));
        QCOMPARE(admin->admin().selectedRoleName(), role);
        const qsizetype added = admin->people().staffMembers().indexWhere(
            [&](const RestaurantStaff &s) { return s.email == email; });
        QVERIFY(added >= 0);
        QCOMPARE(admin->people().staffMembers().at(added).roleName, role);
        // Only the first name is searched, "Kiran" for "Kiran Shah", and one row must remain. A
        // new data row therefore needs a first name that no other staff entry matches.
        directory.setSearchText(member.split(QLatin1Char(' ')).first());
        QCOMPARE(directory.rows()->count(), 1);
        // Requests still running could otherwise be answered after the session they belong to has
        // ended.
        QVERIFY(quenmora::test::requestsEnded());
        await(admin->session().logout());

        // The member's session: only the two modules open.
        RestaurantController *signedIn = signedInAs(email, QStringLiteral("lead-pass-2024"));
        QList<int> opened;
        for (int id : {13, 30, 5, 8, 12, 15, 18, 31, 33, 34}) {
            if (quenmora::admin::openModule(signedIn->session(), signedIn->admin(), signedIn, id))
                opened.append(id);
        }
        // Comparing the whole list catches a module that opens wrongly as well as one that stays
        // shut. The order is that of the loop, so 13 stands before 30.
        QCOMPARE(opened, (QList<int>{13, 30}));
        // The needed permission is taken from the module directory, so this checks the directory's
        // entry together with the role's two grants.
        QVERIFY(signedIn->admin().hasUserPermission(
            RestaurantModuleDirectory::entry(QStringLiteral("Tax Report")).permission));
        QVERIFY(!signedIn->admin().hasUserPermission(
            RestaurantModuleDirectory::entry(QStringLiteral("Restaurant Settings")).permission));

        // The stand-in answers what the role allows and refuses the rest.
        RestaurantApiService &api = RestaurantApiService::to();
        QVERIFY(statusTrue(await(api.getStaffList())));
        // The service is called directly, not through the modules tried above, so the refusal has
        // to come in the reply itself. The braced list awaits the calls from left to right, and
        // all are done before the first check.
        for (const Json &refused : {await(api.createRole(QStringLiteral("Night Lead"), std::nullopt, std::nullopt)),
                                    await(api.toggleRolePermission(roleId, granted.first(), false)),
                                    await(api.createStaff(Json{{"name", "X"}})),
                                    await(api.getWhatsAppStatusApi()),
                                    await(api.createTax(Json{{"tax_name", "Cess"}, {"percent", 1}}))}) {
            // The default of true makes a reply without a status fail the check.
            QCOMPARE(refused.value("status", true), false);
        }
        // One of the refused calls tried to take away the first grant; the unchanged list shows
        // that it had no effect.
        QCOMPARE(assignedOnServer(roleId), granted);
        QVERIFY(quenmora::test::requestsEnded());
        await(signedIn->session().logout());
    }

    void settingsBranchAndTaxOutliveARestart()
    {
        SnackbarRecorder banners;
        RestaurantController *admin = quenmora::test::startAppAsDemoAdmin(backend->origin(), true);

        // Name and address; the e-mail cleared.
        {
            // The block ends this model's life early, so the values compared after the restart
            // come from a new one.
            RestaurantSettingsModel settings(*admin);
            await(settings.reload());
            QVERIFY(settings.loaded());
            settings.setFields(QStringLiteral("Quenmora Test Kitchen"), QString(), QString(),
                               QStringLiteral("7 Lake View Road, Kochi"), QStringLiteral("testkitchen@upi"));
            QVERIFY2(await(settings.save()), qPrintable(banners.last()));

            // The logo, a real picture.
            QTemporaryDir dir;
            const QString logo = dir.filePath(QStringLiteral("logo.png"));
            // The picture is drawn here, so the test depends on no image file and still uploads a
            // PNG that can be decoded.
            QImage picture(8, 8, QImage::Format_RGB32);
            picture.fill(Qt::darkGreen);
            QVERIFY(picture.save(logo, "PNG"));
            QVERIFY(settings.adoptLogo(logo));
            // The temporary directory is deleted at the end of this block, so the upload has to be
            // awaited inside it.
            QVERIFY2(await(settings.uploadLogo()), qPrintable(banners.last()));
            QVERIFY(!settings.logoPending());
        }

        // A tax rate.
        const int taxesBefore = int(admin->admin().taxRecords().size());
        QVERIFY2(await(admin->admin().createTaxApi(QStringLiteral("Kerala Flood Cess"), 1.0)), qPrintable(banners.last()));

        // A branch, then the switch to it.
        RestaurantBranchManagementModel branches(*admin);
        await(admin->session().fetchBranchesApi());
        const qint64 firstBranch = admin->session().currentBranch()->id;
        branches.beginAdd();
        branches.setName(QStringLiteral("Fort Kochi"));
        branches.setLat(QStringLiteral("9.9658"));
        branches.setLng(QStringLiteral("76.2421"));
        branches.setClone(0, true);
        QVERIFY2(await(branches.save()), qPrintable(banners.last()));
        // The index found here also addresses the card and the switch, which works only while the
        // model lists the branches in the session's order.
        const qsizetype added = admin->session().branches().indexWhere(
            [](const RestaurantBranchInfo &b) { return b.name == QStringLiteral("Fort Kochi"); });
        QVERIFY(added >= 0);
        const qint64 newBranch = admin->session().branches().at(added).id;
        // The card must show the typed numbers unrounded: "9.9658" and "76.2421" are joined with a
        // comma and a space.
        QCOMPARE(branches.card(int(added)).value("coordinates").toString(), QStringLiteral("9.9658, 76.2421"));
        branches.switchTo(int(added));
        // switchTo() is not awaited, so the session is polled. The current branch is tested before
        // its id is read, because it can be empty.
        QVERIFY(QTest::qWaitFor(
            [&] { return admin->session().currentBranch() && admin->session().currentBranch()->id == newBranch; }));
        // If the new branch had the id of the one already current, the wait above would have
        // passed without any switch.
        QVERIFY(newBranch != firstBranch);
        // Nothing may still be running for the old controller when restarted() puts a new one in
        // its place.
        QVERIFY(quenmora::test::requestsEnded());

        // After a restart everything is shown again from the server and the session.
        RestaurantController *again = restarted();
        // No password is given after the restart, so being logged in proves that the saved session
        // was restored.
        QVERIFY(again->session().isLoggedIn());
        QCOMPARE(again->session().currentBranch()->id, newBranch);
        RestaurantSettingsModel shown(*again);
        await(shown.reload());
        // The values are read by property name, as QML reads them; a renamed property would give
        // an empty string and fail here.
        QCOMPARE(shown.property("name").toString(), QStringLiteral("Quenmora Test Kitchen"));
        QCOMPARE(shown.property("address").toString(), QStringLiteral("7 Lake View Road, Kochi"));
        // Clearing the e-mail is a change like any other, so the empty value has to come back and
        // not the earlier address.
        QCOMPARE(again->admin().restaurantSettings()->email, QString());
        // The new name has to reach the session as well as the settings.
        QCOMPARE(again->session().restaurantName(), QStringLiteral("Quenmora Test Kitchen"));
        // Only the beginning is compared, since the test does not fix the name of the stored file.
        // The address must be complete, with the backend's origin in front.
        QVERIFY2(shown.logoSource().startsWith(backend->origin() + QStringLiteral("/user-uploads/")),
                 qPrintable(shown.logoSource()));
        // The backend may hold rates of its own, so the earlier count is the base: with 2 before,
        // 3 are expected, and a rate stored twice would fail.
        QCOMPARE(int(again->admin().taxRecords().size()), taxesBefore + 1);
        QVERIFY(again->admin().taxRecords().indexWhere([](const RestaurantTaxRecord &t) {
            return t.name == QStringLiteral("Kerala Flood Cess") && t.percent == 1.0;
        }) >= 0);
        RestaurantBranchManagementModel shownBranches(*again);
        await(again->session().fetchBranchesApi());
        // The branch is found by its active flag and its id compared afterwards, so the flag must
        // sit on the branch chosen before the restart.
        const qsizetype current
            = again->session().branches().indexWhere([](const RestaurantBranchInfo &b) { return b.isCurrentActive; });
        QCOMPARE(again->session().branches().at(current).id, newBranch);
        QCOMPARE(shownBranches.card(int(current)).value("badge").toString(), QStringLiteral("CURRENT ACTIVE"));
        QVERIFY(quenmora::test::requestsEnded());
        await(again->session().logout());
    }

    void whatsAppLinkRequests()
    {
        SnackbarRecorder banners;
        RestaurantController *admin = quenmora::test::startAppAsDemoAdmin(backend->origin());
        // This is set before the first WhatsApp request, so the value of 10 ms holds for all of
        // them.
        admin->admin().setWhatsAppSettleMs(10);
        RestaurantWhatsAppSettingsModel vm(*admin);
        await(admin->admin().fetchWhatsAppStatusLiveApi());
        QCOMPARE(vm.statusBadge(), QStringLiteral("QR Ready"));
        QCOMPARE(vm.qrState(), QStringLiteral("code"));
        // Only the prefix is fixed, as the rest differs from one pairing code to the next.
        QVERIFY(vm.qrCode().startsWith(QStringLiteral("quenmora-link:")));
        const QString firstCode = vm.qrCode();

        // A restart gives a new pairing code.
        QVERIFY(await(admin->admin().restartWhatsAppClientLiveApi()));
        // The test fetches nothing in between, so the restart call itself has to bring the new
        // code to the model.
        QVERIFY(vm.qrCode() != firstCode);

        // Not linked: the stand-in refuses the test message and the offer follows.
        vm.setFields(QStringLiteral("98765 43210"), QStringLiteral("Hello from the test"));
        QVERIFY(!await(vm.sendTest()));
        // The number loses its space and gains 91 in front, so "98765 43210" becomes 919876543210,
        // and each space in the text becomes %20. The start of the link is left open.
        QVERIFY(vm.fallbackLink().endsWith(QStringLiteral("/919876543210?text=Hello%20from%20the%20test")));

        QVERIFY(await(admin->admin().logoutWhatsAppClientLiveApi()));
        QCOMPARE(vm.statusBadge(), QStringLiteral("QR Ready"));  // the re-read after the disconnect
        // Only the last line counts, because the steps before may have shown banners too.
        QCOMPARE(banners.lines().last(), QStringLiteral("info: WhatsApp account disconnected."));
        QVERIFY(quenmora::test::requestsEnded());
        await(admin->session().logout());
    }
};

QUENMORA_GUI_TEST(TestAdminEndToEnd)

#include "tst_admin_end_to_end.moc"
