/*
 * Runs the application's start-up against platform doubles and checks which screen it picks and
 * whether the session counts as signed in. Each row first puts a token and a user record into the
 * doubles' stores, then runs the start-up task to its end and reads the results from it and from
 * the dependency container. The container is shared by the whole process, so it is reset around
 * every row.
 */
#include "TestMain.h"
#include "AwaitTask.h"
#include "PlatformDoubles.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"
#include "restaurant/controllers/RestaurantAppStartup.h"

#include <QtTest/QTest>

using quenmora::DependencyContainer;

class TestStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Called before each data row as well, so objects registered by one row cannot satisfy the
    // registration checks of the next.
    void init() { DependencyContainer::reset(); }
    void cleanup() { DependencyContainer::reset(); }

    void firstScreen_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("signedIn");
        const QString user = QStringLiteral("{\"id\": 7, \"name\": \"Asha\", \"email\": \"asha@spice.test\", \"roles\": [\"Admin\"]}");
        // The screen depends on the token alone, the sign-in state on the user record too: a token
        // with a missing or unreadable user still opens the shell, but not signed in.
        QTest::newRow("no token") << QString() << QString() << QString("RestaurantLoginScreen") << false;
        QTest::newRow("empty token") << QString("") << user << QString("RestaurantLoginScreen") << false;
        QTest::newRow("token and user") << QString("tok-1") << user << QString("RestaurantDesktopShell") << true;
        QTest::newRow("token without user") << QString("tok-1") << QString() << QString("RestaurantDesktopShell") << false;
        QTest::newRow("token with an unreadable user") << QString("tok-1") << QString("{not json") << QString("RestaurantDesktopShell") << false;
    }
    void firstScreen()
    {
        QFETCH(QString, token);
        QFETCH(QString, user);
        QFETCH(QString, screen);
        QFETCH(bool, signedIn);
        quenmora::test::PlatformDoubles doubles;
        // Null and empty differ here: a null token leaves the store without the key, while an
        // empty one is stored as an empty value. Both must lead to the sign-in screen.
        if (!token.isNull())
            doubles.secureStore->values.insert(QString::fromLatin1(RestaurantApiService::tokenKey), token);
        if (!user.isEmpty())
            doubles.preferences->values.insert(QString::fromLatin1(RestaurantApiService::userKey), user);

        RestaurantAppStartup startup(nullptr);
        quenmora::test::await(startup.run());
        QVERIFY(startup.ready());
        QCOMPARE(startup.firstScreen(), screen);
        // The two long-lived objects are registered.
        QVERIFY(DependencyContainer::isRegistered<RestaurantApiService>());
        QVERIFY(DependencyContainer::isRegistered<RestaurantController>());
        // The controller's start copies the restored session before the first page is built.
        QCOMPARE(DependencyContainer::find<RestaurantController>()->session().isLoggedIn(), signedIn);
    }
};

QUENMORA_GUI_TEST(TestStartup)

#include "tst_startup.moc"
