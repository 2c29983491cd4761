// Qt Quick tests of the start-up, shell and sign-in screens. The platform doubles stand in for
// the host's services; a hook object lets the QML tests set the controller's session and
// selection fields that QML itself may not write (the Rig the rest).
#include "PlatformDoubles.h"
#include "QuickRig.h"
#include "ScriptedHttpServer.h"
#include "restaurant/controllers/floor/FloorDomain.h"
#include "restaurant/models/RestaurantWaiterRequest.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/RestaurantDashboardResponse.h"
#include "restaurant/models/RestaurantKOT.h"
#include "restaurant/models/RestaurantRole.h"
#include "restaurant/models/RestaurantSettingsData.h"
#include "restaurant/models/RestaurantTaxRecord.h"
#include "restaurant/models/RestaurantSession.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/shell/RestaurantShellModel.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include "QuickTestMain.h"

namespace shell_qml {

using quenmora::test::QuickRig;

// The QML tests call this object as the singleton Hooks. It keeps no state besides the last window
// grab; everything else is written straight into the shared controller and doubles, so values set
// by one test stay until a later call replaces or clears them.
class TestHooks : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    static RestaurantController &c() { return RestaurantShellModel::instance()->domains().controller; }
    static quenmora::test::PlatformDoubles &doubles() { return QuickRig::instance()->doubles(); }

    // The user with these roles and permissions, signed in.
    Q_INVOKABLE void signIn(const QStringList &roles, const QStringList &permissions)
    {
        QuickRig::instance()->signIn(roles, permissions);
        c().session().setIsLoggedIn(true);
    }
    Q_INVOKABLE void banner(const QString &style, const QString &text)
    {
        // An unknown style ends up as an info banner, and the warning is raised without the text
        // passed in.
        if (style == QLatin1String("success"))
            RestaurantSnackbar::success(text);
        else if (style == QLatin1String("error"))
            RestaurantSnackbar::error(text);
        else if (style == QLatin1String("warning"))
            RestaurantSnackbar::warning();
        else
            RestaurantSnackbar::info(text);
    }
    Q_INVOKABLE bool isLoggedIn() { return c().session().isLoggedIn(); }
    Q_INVOKABLE void signOut() { c().session().setIsLoggedIn(false); }
    Q_INVOKABLE void select(int tab, const QVariant &subView)
    {
        c().session().setSelectedTabIndex(tab);
        c().session().activeSubViewIdFromVariant(subView);
    }
    Q_INVOKABLE void setUser(const QString &name, const QStringList &roles, const QString &photo)
    {
        // Starts from an empty user, so a role identity set earlier is lost: call setUserRole
        // after this, not before. An empty photo leaves the field untouched, which keeps "no
        // photo" apart from an empty address.
        RestaurantAuthUser u;
        u.name = name;
        u.roles = roles;
        if (!photo.isEmpty())
            u.profilePhotoUrl = photo;
        c().session().setAuthUser(u);
        // The session holds the name separately from the user record, so both are written.
        c().session().setUserName(name);
    }
    // The identity of the signed-in user's role: its internal name and whether it is built in.
    Q_INVOKABLE void setUserRole(const QString &internalName, bool isDefault)
    {
        // Works on a copy of the current user, or on an empty one when there is none, and writes
        // it back whole; name, roles and photo are kept.
        RestaurantAuthUser u = c().session().authUser().toOptional().value_or(RestaurantAuthUser{});
        u.roleName = internalName;
        u.roleIsDefault = isDefault;
        c().session().setAuthUser(u);
    }
    Q_INVOKABLE void clearSession()
    {
        // The signed-in flag and the selected tab are left alone; signOut and select change those.
        c().session().setAuthUser({});
        c().session().setRestaurant({});
        c().session().setDashboardData({});
        c().session().setRestaurantName(QString());
        c().session().setProfileImagePath(std::nullopt);
        c().session().branches().clear();
        c().session().setCurrentBranch({});
        c().session().setCurrentBranchName(QString());
    }
    Q_INVOKABLE void setRestaurant(const QString &name, const QString &logo)
    {
        RestaurantInfo r;
        r.name = name;
        if (!logo.isEmpty())
            r.logoUrl = logo;
        c().session().setRestaurant(r);
    }
    Q_INVOKABLE void setRestaurantName(const QString &name) { c().session().setRestaurantName(name); }
    Q_INVOKABLE void setBadges(int orders, int reservations, int calls)
    {
        // The response is built anew, so each dashboard figure other than these three returns to
        // its default.
        RestaurantDashboardResponse d;
        d.headerBadges.todayOrdersCount = orders;
        d.headerBadges.todayReservationsCount = reservations;
        d.headerBadges.activeWaiterRequestsCount = calls;
        c().session().setDashboardData(d);
    }
    // The waiter-call board's list: `open` calls not attended, then `resolved` attended ones.
    Q_INVOKABLE void setCalls(int open, int resolved)
    {
        QList<RestaurantWaiterRequest> calls;
        for (int i = 0; i < open + resolved; ++i) {
            RestaurantWaiterRequest r;
            r.id = QString::number(i + 1);
            r.tableCode = QStringLiteral("T%1").arg(i + 1);
            // With open = 2 and resolved = 1 the list holds T1, T2 and T3, and only T3, at index
            // 2, is attended.
            r.isResolved = i >= open;
            calls.append(r);
        }
        c().floor().waiterRequests().replace(calls);
    }
    Q_INVOKABLE void setBranches(const QVariantList &names, int currentId, const QString &currentName)
    {
        QList<RestaurantBranchInfo> list;
        // Ids are given by position from 1, so currentId 2 means the second name in the list.
        int id = 1;
        for (const QVariant &n : names) {
            RestaurantBranchInfo b;
            b.id = id++;
            b.name = n.toString();
            list.append(b);
        }
        c().session().branches().replace(list);
        // Zero or a negative id means no current branch. Otherwise only the id is filled in; the
        // name goes to its own session field below, so a test can make the two disagree.
        if (currentId > 0) {
            RestaurantBranchInfo cur;
            cur.id = currentId;
            c().session().setCurrentBranch(cur);
        } else {
            c().session().setCurrentBranch({});
        }
        c().session().setCurrentBranchName(currentName);
    }
    Q_INVOKABLE QVariant profileImagePath() { return c().session().profileImagePathVariant(); }
    // Every list the screens show, and how its loads went, as before any load (the user stays).
    Q_INVOKABLE void forgetLists()
    {
        // The element type is spelled out because the addresses are of different domain classes
        // and no common type could be deduced from them.
        for (DomainBase *d : std::initializer_list<DomainBase *>{&c().catalogue(), &c().orders(), &c().kitchen(),
                                                                  &c().floor(), &c().people(), &c().money()}) {
            d->clearSessionState();
            d->resetBusyFlags();
        }
        // The admin domain is not in the loop above, so its lists, settings and load states are
        // reset one by one.
        c().admin().roles().clear();
        c().admin().permissions().clear();
        c().admin().taxRecords().clear();
        c().admin().setRolesLoad({});
        c().admin().setTaxesLoad({});
        c().admin().setRestaurantSettings({});
        c().admin().setSettingsLoad({});
        c().session().branches().clear();
        c().session().setBranchesLoad({});
        c().session().setDashboardData({});
        c().session().setDashboardLoad({});
    }
    Q_INVOKABLE QString writeTempPicture()
    {
        const QString path = QuickRig::instance()->tempPath(QStringLiteral("me.png"));
        QImage img(8, 8, QImage::Format_ARGB32);
        img.fill(Qt::red);
        img.save(path);
        return path;
    }
    // The window as drawn now, and the colour drawn at a point of an item in it.
    Q_INVOKABLE void grabWindow(QQuickItem *item) { m_grab = item->window()->grabWindow(); }
    Q_INVOKABLE QColor pixelOf(QQuickItem *item, qreal x, qreal y)
    {
        // The grab is in device pixels and the scene in logical ones. With a ratio of 2, scene
        // point (15, 25) is read at (30, 50).
        const QPoint p = (item->mapToScene(QPointF(x, y)) * m_grab.devicePixelRatio()).toPoint();
        // Points outside the picture give transparent, and so does every point before the first
        // grab.
        return m_grab.valid(p) ? m_grab.pixelColor(p) : QColor(Qt::transparent);
    }
    // Remains as it was until the next grabWindow call, so later changes on screen are not seen by
    // pixelOf.
    QImage m_grab;

    // Whether the picture picker can take a picture with a camera (its answer is nextPick's).
    Q_INVOKABLE void setCamera(bool on)
    {
        doubles().fileSelection->camera = on;
        // The double's flag is set directly, with no signal of its own; this one tells QML to read
        // the model again.
        Q_EMIT RestaurantShellModel::instance()->changed();
    }
    Q_INVOKABLE int cameraPicks() { return int(doubles().fileSelection->cameraTitles.size()); }

    // A red picture served by the scripted server at path; its address.
    Q_INVOKABLE QString servePicture(const QString &path)
    {
        quenmora::test::ScriptedHttpServer &server = QuickRig::instance()->server();
        QImage img(8, 8, QImage::Format_ARGB32);
        img.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        // The buffer must be open before the picture can be encoded into it; the bytes land in
        // png.
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "PNG");
        server.on("GET", path).replyText(200, png, "image/png");
        return server.origin() + path;
    }

    Q_INVOKABLE void setKotStatuses(const QList<int> &statuses)
    {
        QList<RestaurantKOT> kots;
        for (int s : statuses) {
            RestaurantKOT k;
            // The number is cast unchecked, so callers must pass values that KotStatus defines.
            k.status = static_cast<RestaurantEnums::KotStatus>(s);
            kots.append(k);
        }
        c().kitchen().kots().replace(kots);
    }
};

// Qt Quick Test calls these slots by name: the first once the application exists, the second for
// each engine, before that engine loads its test file.
class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        QuickRig::instance()->doubles();
        RestaurantSnackbarQueue::instance()->setDurations(10, 60000);
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        // A singleton instance can serve one engine only, so each engine gets a new object, which
        // this setup object owns.
        qmlRegisterSingletonInstance("QuenmoraTest", 1, 0, "Hooks", new TestHooks(this));
    }
};

}  // namespace shell_qml

QUENMORA_QUICK_TEST(tst_shell_qml, shell_qml::Setup)
#include "tst_shell_qml.moc"
