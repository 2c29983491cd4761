#include "restaurant/controllers/RestaurantAppStartup.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"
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
    m_started = true;
    run().then([] {}, [](const std::exception &e) { qWarning() << "Start-up error:" << e.what(); });
}

QCoro::Task<> RestaurantAppStartup::run()
{
    using quenmora::DependencyContainer;
    // 1. The backend client, after it has restored the saved session (the only wait). A client
    //    registered before the start (tests) is taken as it is.
    RestaurantApiService *api = DependencyContainer::find<RestaurantApiService>();
    if (!api) {
        auto *fresh = new RestaurantApiService(nullptr);
        try {
            co_await fresh->init();
        } catch (const std::exception &e) {
            qWarning() << "RestaurantApiService initialization error:" << e.what();
        }
        api = DependencyContainer::put(fresh);
    }
    // 2. The application controller; registering it starts it (the session copy, first loads).
    if (!DependencyContainer::isRegistered<RestaurantController>())
        DependencyContainer::put(new RestaurantController(nullptr));
    // 3. The first page: the shell when a token was restored.
    m_firstScreen = firstScreenFor(api->isAuthenticated());
    m_ready = true;
    Q_EMIT readyChanged();
}
