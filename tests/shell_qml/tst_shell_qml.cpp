// Qt Quick tests of the start-up, shell and sign-in screens. The platform doubles stand in for
// the host's services; a small hook object lets the QML tests set the controller's session and
// selection fields that QML itself may not write.
#include "PlatformDoubles.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/RestaurantKOT.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/main/RestaurantShellModel.h"

#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>
#include <QtQuickTest/quicktest.h>

class TestHooks : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    RestaurantController &c() { return RestaurantShellModel::instance()->controller(); }

    Q_INVOKABLE void signIn(const QStringList &roles, const QStringList &permissions)
    {
        c().setUserRoles(roles);
        c().setUserPermissions(permissions);
        c().setIsLoggedIn(true);
    }
    Q_INVOKABLE void signOut() { c().setIsLoggedIn(false); }
    Q_INVOKABLE void select(int tab, const QVariant &subView)
    {
        c().setSelectedTabIndex(tab);
        c().activeSubViewIdFromVariant(subView);
    }
    Q_INVOKABLE int tab() { return c().selectedTabIndex(); }
    Q_INVOKABLE QVariant subView() { return c().activeSubViewIdVariant(); }
    Q_INVOKABLE void setKotStatuses(const QList<int> &statuses)
    {
        QList<RestaurantKOT> kots;
        for (int s : statuses) {
            RestaurantKOT k;
            k.status = static_cast<RestaurantEnums::KotStatus>(s);
            kots.append(k);
        }
        c().kots().replace(kots);
    }
};

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        m_doubles = new quenmora::test::PlatformDoubles(this);
        RestaurantSnackbarQueue::instance()->setDurations(10, 60000);
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        qmlRegisterSingletonInstance("QuenmoraTest", 1, 0, "Hooks", new TestHooks(this));
    }

private:
    quenmora::test::PlatformDoubles *m_doubles = nullptr;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_shell_qml, Setup)
#include "tst_shell_qml.moc"
