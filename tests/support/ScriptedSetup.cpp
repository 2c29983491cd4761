#include "ScriptedSetup.h"
#include "RequestsEnded.h"

#include "restaurant/utils/DependencyContainer.h"

#include <QtTest/QTest>

namespace quenmora::test {

ScriptedSetup::ScriptedSetup(Parts parts)
{
    if (parts.doubles)
        doubles = std::make_unique<PlatformDoubles>();
    if (parts.recorders)
        log = std::make_unique<LogCapture>();
    server = std::make_unique<ScriptedHttpServer>();
    if (parts.recorders)
        banners = std::make_unique<SnackbarRecorder>();
    if (parts.client) {
        api = DependencyContainer::put(new RestaurantApiService(server->origin()), true);
        if (parts.token)
            api->setToken(QStringLiteral("test-token"));
    }
    if (parts.controller)
        controller = std::make_unique<RestaurantController>();
}

ScriptedSetup::~ScriptedSetup()
{
    finish();
}

void ScriptedSetup::finish()
{
    if (finished_)
        return;
    finished_ = true;
    server->stop();
    requestsEnded();
    controller.reset();
    DependencyContainer::reset();
    api = nullptr;
    banners.reset();
    log.reset();
    server.reset();
    doubles.reset();
}

}  // namespace quenmora::test
