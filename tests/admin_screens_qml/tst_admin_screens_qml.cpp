// Qt Quick tests of the administration screens. The screens talk to the Rig's scripted server
// through the registered controller; the tests script its answers and read what was sent and the
// banners through the Rig.
#include "PlatformDoubles.h"
#include "QuickRig.h"
#include "ScriptedHttpServer.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/RestaurantRole.h"
#include "restaurant/models/RestaurantStaff.h"
#include "restaurant/utils/DependencyContainer.h"
#include "restaurant/utils/RestaurantSnackbar.h"

#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>
#include "QuickTestMain.h"

namespace admin_screens_qml {

using quenmora::DependencyContainer;
using quenmora::test::QuickRig;
using quenmora::test::ScriptedHttpServer;
using Json = quenmora::wire::Json;

// A fresh start of the screens (no scripts, requests, banners, lists or navigation) and the
// selected role.
class AdminHooks : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    static RestaurantController &c() { return QuickRig::controller(); }

    Q_INVOKABLE QString selectedRoleName() { return c().admin().selectedRoleName(); }
    Q_INVOKABLE void setSelectedRoleName(const QString &name) { c().admin().setSelectedRoleName(name); }
    Q_INVOKABLE void reset()
    {
        ScriptedHttpServer &server = QuickRig::instance()->server();
        server.otherwise().reply(404, Json{{"status", false}, {"message", "Not Found"}});
        for (const char *path : {"/api/v1/staff", "/api/v1/roles", "/api/v1/permissions"})
            server.on("GET", QString::fromLatin1(path)).reply(404, Json{{"status", false}});
        server.clearRequests();
        QuickRig::instance()->clearBanners();
        c().people().staffMembers().clear();
        c().people().setStaffLoad({});
        c().admin().roles().clear();
        c().admin().permissions().clear();
        c().people().setStaffRoleOptions({});
        c().admin().setSelectedRoleName(QString());
        c().session().setActiveSubViewId(std::nullopt);
        c().session().setSelectedTabIndex(0);
        c().admin().setUserRoles({QStringLiteral("Admin")});
        c().admin().setUserIsAdministrator(true);
        c().admin().setUserPermissions({});
        c().admin().taxRecords().clear();
        c().session().branches().clear();
        c().session().setCurrentBranch({});
        c().admin().setRestaurantSettings({});
        setCamera(false);
    }
    // Whether the picture picker can take a picture with a camera.
    Q_INVOKABLE void setCamera(bool on) { QuickRig::instance()->doubles().fileSelection->camera = on; }
};

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        QuickRig::instance()->doubles();
        QuickRig::instance()->server();
        RestaurantSnackbarQueue::instance()->setDurations(10, 60000);
        DependencyContainer::put(new RestaurantController());
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        qmlRegisterSingletonInstance("QuenmoraTest", 1, 0, "AdminHooks", new AdminHooks(this));
    }
};

}  // namespace admin_screens_qml

QUENMORA_QUICK_TEST(tst_admin_screens_qml, admin_screens_qml::Setup)
#include "tst_admin_screens_qml.moc"
