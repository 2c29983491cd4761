#pragma once
// The stand-in backend's demo restaurant seen through the client: whether the backend is built,
// and the sign-in as its admin with the demo account of the build settings.
#include "restaurant/models/RestaurantSession.h"

#include <QtCore/QString>

class RestaurantApiService;

namespace quenmora::test {

// Whether CTest handed the tests the stand-in backend's binary (it is built).
bool standInBuilt();

// Signs the client in as the demo restaurant's admin and hands back the answer.
RestaurantLoginResponse signInAsDemoAdmin(RestaurantApiService &api, bool rememberSession = false);

}  // namespace quenmora::test
