#pragma once
// One test's backend client against the scripted server, registered in the dependency container,
// with what the test asks for: the platform doubles, a sign-in token, the banners and debug lines
// recorded, a controller of the test's own (not the container's, so no start-up loads run).
// finish() (or the end) lets the loads started without waiting end before anything goes: the
// server stops (a request still waiting fails at once) and the event loop runs a moment.
#include "LogCapture.h"
#include "PlatformDoubles.h"
#include "ScriptedHttpServer.h"
#include "SnackbarRecorder.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/services/RestaurantApiService.h"

#include <memory>

namespace quenmora::test {

class ScriptedSetup {
public:
    struct Options {
        bool doubles = true;
        bool client = true;      // false: the test registers its client itself
        bool token = true;       // the client holds "test-token"
        bool recorders = true;   // banners and log
        bool controller = true;
    };

    explicit ScriptedSetup(Options options);
    ~ScriptedSetup();
    ScriptedSetup(const ScriptedSetup &) = delete;
    ScriptedSetup &operator=(const ScriptedSetup &) = delete;

    void finish();

    std::unique_ptr<PlatformDoubles> doubles;
    std::unique_ptr<LogCapture> log;
    std::unique_ptr<ScriptedHttpServer> server;
    std::unique_ptr<SnackbarRecorder> banners;
    RestaurantApiService *api = nullptr;
    std::unique_ptr<RestaurantController> controller;

private:
    bool finished_ = false;
};

}  // namespace quenmora::test
