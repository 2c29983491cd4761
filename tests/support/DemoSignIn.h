#pragma once
// The stand-in backend's demo restaurant seen through the client: whether the backend is built,
// the sign-in as its admin with the demo account of the build settings, and one test's session
// against a backend of its own.
#include "restaurant/models/RestaurantSession.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class RestaurantApiService;
class RestaurantController;

namespace quenmora::test {

class BackendProcess;
class PlatformDoubles;

// Whether CTest handed the tests the stand-in backend's binary (it is built).
bool standInBuilt();

// Signs the client in as the demo restaurant's admin and hands back the answer.
RestaurantLoginResponse signInAsDemoAdmin(RestaurantApiService &api, bool rememberSession = false);
// The same through the controller's own sign-in, which also loads the user's permissions.
RestaurantLoginResponse signInAsDemoAdmin(RestaurantController &controller, bool rememberSession = true);

// A new run of the app against the backend at origin: the container emptied, a new backend client
// (which restores a stored session) and the controller registered as start-up registers them.
RestaurantController *startApp(const QString &origin);
// startApp() and a sign-in with the account, its permissions loaded; a failed sign-in or
// permission load stops the test run.
RestaurantController *startAppSignedIn(const QString &origin, const QString &email, const QString &password,
                                       bool rememberSession = false);

// A stand-in backend for one test: started with the given arguments, the platform doubles in
// place, the client's backend client in the dependency container and, unless asked otherwise,
// signed in as the demo admin. finish() lets the loads the test started end, empties the
// container and stops the backend.
//   init():    session = std::make_unique<StandInSession>();
//              QVERIFY2(session->problem().isEmpty(), qPrintable(session->problem()));
//   cleanup(): if (session) QCOMPARE(session->finish(), 0);
class StandInSession {
public:
    enum SignIn { SignedIn, SignedOut };
    explicit StandInSession(SignIn signIn = SignedIn, const QStringList &backendArgs = {});
    ~StandInSession();
    StandInSession(const StandInSession &) = delete;
    StandInSession &operator=(const StandInSession &) = delete;

    // Empty when the backend came up and the sign-in passed; otherwise what went wrong.
    QString problem() const { return problem_; }
    BackendProcess &backend() { return *backend_; }
    RestaurantApiService &api() { return *api_; }
    PlatformDoubles &doubles() { return *doubles_; }

    // The backend's exit code: 0 when it stopped cleanly (-1 once finished before).
    int finish();

private:
    std::unique_ptr<BackendProcess> backend_;
    std::unique_ptr<PlatformDoubles> doubles_;
    RestaurantApiService *api_ = nullptr;
    QString problem_;
    bool finished_ = false;
};

}  // namespace quenmora::test
