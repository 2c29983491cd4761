#include "DemoSignIn.h"

#include "AwaitTask.h"
#include "QuenmoraConfig.h"
#include "restaurant/services/RestaurantApiService.h"

namespace quenmora::test {

bool standInBuilt() { return !qEnvironmentVariable("QUENMORA_BACKEND_BINARY").isEmpty(); }

RestaurantLoginResponse signInAsDemoAdmin(RestaurantApiService &api, bool rememberSession)
{
    return await(api.login(QString::fromLatin1(config::demoEmail), QString::fromLatin1(config::demoPassword),
                           rememberSession));
}

}  // namespace quenmora::test
