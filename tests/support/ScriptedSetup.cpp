/*
 * Builds the parts a test asks for, starting the server before the client that needs its origin,
 * and takes them down once, stopping the server and waiting for open requests while client and
 * controller still exist.
 */
#include "ScriptedSetup.h"
#include "RequestsEnded.h"

#include "restaurant/utils/DependencyContainer.h"

#include <QtTest/QTest>

namespace quenmora::test {

ScriptedSetup::ScriptedSetup(Options options)
{
    if (options.doubles)
        doubles = std::make_unique<PlatformDoubles>();
    if (options.recorders)
        log = std::make_unique<LogCapture>();
    server = std::make_unique<ScriptedHttpServer>();
    if (options.recorders)
        banners = std::make_unique<SnackbarRecorder>();
    if (options.client) {
        api = DependencyContainer::put(new RestaurantApiService(server->origin()), true);
        if (options.token)
            api->setToken(QStringLiteral("test-token"));
    }
    if (options.controller)
        controller = std::make_unique<RestaurantController>();
}

ScriptedSetup::~ScriptedSetup()
{
    finish();
}

void ScriptedSetup::finish()
{
    // The destructor calls this again after a test's own call, when server is already null.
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
