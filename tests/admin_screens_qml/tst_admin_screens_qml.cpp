// Qt Quick tests of the administration screens. The screens talk to a scripted server through
// the registered backend client and controller; a hook object lets the QML tests script
// answers, read what was sent, set the signed-in user's permissions and read the banners.
#include "PlatformDoubles.h"
#include "ScriptedHttpServer.h"
#include "SnackbarRecorder.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/RestaurantRole.h"
#include "restaurant/models/RestaurantStaff.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"
#include "restaurant/utils/RestaurantClipboard.h"
#include "restaurant/utils/RestaurantSnackbar.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>
#include "QuickTestMain.h"

namespace admin_screens_qml {

using quenmora::DependencyContainer;
using quenmora::test::ScriptedHttpServer;
using Json = quenmora::wire::Json;

class AdminHooks : public QObject {
    Q_OBJECT
public:
    explicit AdminHooks(QObject *parent) : QObject(parent) {}

    ScriptedHttpServer server;
    quenmora::test::PlatformDoubles *doubles = nullptr;
    QTemporaryDir files;
    std::unique_ptr<quenmora::test::SnackbarRecorder> banners = std::make_unique<quenmora::test::SnackbarRecorder>();
    RestaurantController &c() { return RestaurantController::to(); }

    // Answers method and path with the JSON text from now on.
    Q_INVOKABLE void script(const QString &method, const QString &path, int status, const QString &json)
    {
        server.on(method.toLatin1(), path).reply(status, Json::parse(json.toStdString()));
    }
    Q_INVOKABLE QStringList requestLines() const
    {
        QStringList out;
        for (const auto &r : server.requests())
            out.append(QString::fromLatin1(r.method) + QLatin1Char(' ') + r.path);
        return out;
    }
    // The body of the last request to method and path, as JSON text ("" when none came).
    Q_INVOKABLE QString lastBody(const QString &method, const QString &path) const
    {
        const auto found = server.requestsTo(method.toLatin1(), path);
        return found.isEmpty() ? QString() : QString::fromStdString(found.last().json().dump());
    }
    // The text of a part of the last multipart request to method and path ("<none>" when absent).
    Q_INVOKABLE QString lastPart(const QString &method, const QString &path, const QString &name) const
    {
        const auto found = server.requestsTo(method.toLatin1(), path);
        if (found.isEmpty())
            return QStringLiteral("<none>");
        const auto part = found.last().part(name.toLatin1());
        return part ? QString::fromLatin1(part->data.toHex()) : QStringLiteral("<none>");
    }
    // The next picture picker answers with a new file holding the bytes (given in hex).
    Q_INVOKABLE QString pickNext(const QString &name, const QString &hexBytes)
    {
        const QString path = files.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray::fromHex(hexBytes.toLatin1()));
        doubles->fileSelection->next = quenmora::platform::PickResult::picked(path);
        return path;
    }
    Q_INVOKABLE QStringList bannerLines() const { return banners->lines(); }
    Q_INVOKABLE QString clipboard() const { return RestaurantClipboard::text(); }
    Q_INVOKABLE void signIn(const QStringList &roles, const QStringList &permissions)
    {
        c().admin().setUserRoles(roles);
        c().admin().setUserPermissions(permissions);
    }
    Q_INVOKABLE QVariant subView() { return c().activeSubViewIdVariant(); }
    Q_INVOKABLE QString selectedRoleName() { return c().selectedRoleName(); }
    Q_INVOKABLE void setSelectedRoleName(const QString &name) { c().admin().setSelectedRoleName(name); }
    // A fresh start: no scripts, requests, banners, lists or navigation.
    Q_INVOKABLE void reset()
    {
        server.otherwise().reply(404, Json{{"status", false}, {"message", "Not Found"}});
        for (const char *path : {"/api/v1/staff", "/api/v1/roles", "/api/v1/permissions"})
            server.on("GET", QString::fromLatin1(path)).reply(404, Json{{"status", false}});
        server.clearRequests();
        banners.reset();
        banners = std::make_unique<quenmora::test::SnackbarRecorder>();
        c().staffMembers().clear();
        c().roles().clear();
        c().permissions().clear();
        c().people().setStaffRoleOptions({});
        c().admin().setSelectedRoleName(QString());
        c().setActiveSubViewId(std::nullopt);
        c().setSelectedTabIndex(0);
        c().admin().setUserRoles({QStringLiteral("Admin")});
        c().admin().setUserPermissions({});
        c().taxRecords().clear();
        c().branches().clear();
        c().session().setCurrentBranch({});
        c().admin().setRestaurantSettings({});
    }
};

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        m_doubles = new quenmora::test::PlatformDoubles(this);
        RestaurantSnackbarQueue::instance()->setDurations(10, 60000);
        m_hooks = new AdminHooks(this);
        m_hooks->doubles = m_doubles;
        auto *api = DependencyContainer::put(new RestaurantApiService(m_hooks->server.origin()), true);
        api->setToken(QStringLiteral("test-token"));
        DependencyContainer::put(new RestaurantController());
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        qmlRegisterSingletonInstance("QuenmoraTest", 1, 0, "AdminHooks", m_hooks);
    }

private:
    quenmora::test::PlatformDoubles *m_doubles = nullptr;
    AdminHooks *m_hooks = nullptr;
};

}  // namespace admin_screens_qml

QUENMORA_QUICK_TEST(tst_admin_screens_qml, admin_screens_qml::Setup)
#include "tst_admin_screens_qml.moc"
