/*
 * Runs the start-up once. start() launches the run() coroutine, which creates the main home
 * controller, chooses the sign-in screen and then announces that it is ready.
 */
#include "restaurant/utils/RestaurantAppStartup.h"

#include "restaurant/controllers/MainHomeController.h"
#include "restaurant/utils/RestaurantNavigationService.h"

#include <QtQml/QQmlEngine>

RestaurantAppStartup::RestaurantAppStartup(QObject *parent) : QObject(parent) {}

RestaurantAppStartup *RestaurantAppStartup::instance()
{
    static RestaurantAppStartup *startup = new RestaurantAppStartup(nullptr);
    return startup;
}

RestaurantAppStartup *RestaurantAppStartup::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

QString RestaurantAppStartup::firstScreenFor(bool authenticated)
{
    return authenticated ? RestaurantNavigationService::desktopShell : RestaurantNavigationService::loginScreen;
}

void RestaurantAppStartup::start()
{
    if (m_started)
        return;
    // Set before run(), so that a start() called from a readyChanged handler returns at once.
    m_started = true;
    run().then([] {}, [](const std::exception &e) { qWarning() << "Start-up error:" << e.what(); });
}

QCoro::Task<> RestaurantAppStartup::run()
{
    MainHomeController::instance();
    m_firstScreen = firstScreenFor(false);
    // The screen is chosen first, so a handler of readyChanged already finds it.
    m_ready = true;
    Q_EMIT readyChanged();
    co_return;
}
