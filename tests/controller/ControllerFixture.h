#pragma once
// A controller test against the scripted server: platform doubles (preferences, secure store),
// the backend client of the server registered in the dependency container, and helpers to
// store a session the way a sign-in leaves it.
#include "AwaitTask.h"
#include "JsonText.h"
#include "PlatformDoubles.h"
#include "ScriptedSetup.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"

#include <QtTest/QTest>

namespace quenmora::test {

struct ControllerFixture : ScriptedSetup {
    ControllerFixture() : ScriptedSetup({.client = false, .recorders = false, .controller = false}) {}

    // The client of the scripted server, restored from the doubles and registered.
    RestaurantApiService *registerClient()
    {
        auto client = std::make_unique<RestaurantApiService>(server->origin());
        await(client->init());
        api = quenmora::DependencyContainer::put(client.release(), true);
        return api;
    }

    // The controller as start-up registers it (its start runs the restore).
    RestaurantController *startController()
    {
        return quenmora::DependencyContainer::put(new RestaurantController());
    }

    void storeToken(const QString &token)
    {
        doubles->secureStore->values.insert(QString::fromLatin1(RestaurantApiService::tokenKey), token);
    }
    void storePart(const char *key, const wire::Json &value)
    {
        doubles->preferences->values.insert(QString::fromLatin1(key), QString::fromStdString(value.dump()));
    }
};

}  // namespace quenmora::test
