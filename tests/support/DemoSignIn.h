#pragma once
// The stand-in backend's demo restaurant seen through the client: whether the backend is built,
// the sign-in as its admin with the demo account of the build settings, and one test's session
// against a backend of its own.
#include "BackendProcess.h"
#include "restaurant/core/Json.h"
#include "restaurant/models/RestaurantSession.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <string>

class RestaurantApiService;
class RestaurantController;

namespace quenmora::test {

class BackendProcess;
class PlatformDoubles;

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
// startAppSignedIn() as the demo restaurant's admin.
RestaurantController *startAppAsDemoAdmin(const QString &origin, bool rememberSession = false);

// The requests a backend started with "--record <file>" answered, in order, to the path (with the
// method, unless it is empty): each line of the file as JSON (method, path, status, body).
QList<wire::Json> recordedRequests(const QString &file, const std::string &method, const std::string &path);

// A stand-in backend for one test: started with the given arguments, the platform doubles in
// place, the client's backend client in the dependency container and, unless asked otherwise,
// signed in as the demo admin. finish() lets the loads the test started end, empties the
// container and stops the backend. A test class holding std::unique_ptr<StandInSession> session:
//   init():    QUENMORA_STAND_IN_START(session);   (or with the constructor's arguments)
//   cleanup(): QUENMORA_STAND_IN_FINISH(session);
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
    // The demo admin's sign-in answer (empty when signed out).
    const RestaurantLoginResponse &signedIn() const { return signedIn_; }

    // The backend's exit code: 0 when it stopped cleanly (-1 once finished before).
    int finish();

private:
    std::unique_ptr<BackendProcess> backend_;
    std::unique_ptr<PlatformDoubles> doubles_;
    RestaurantApiService *api_ = nullptr;
    RestaurantLoginResponse signedIn_;
    QString problem_;
    bool finished_ = false;
};

}  // namespace quenmora::test

// The session of a test's init(): the test fails when the stand-in backend is not built, does not
// come up or the sign-in fails.
#define QUENMORA_STAND_IN_START(session, ...)                                                     \
    do {                                                                                          \
        QUENMORA_REQUIRE_STAND_IN();                                                              \
        session = std::make_unique<quenmora::test::StandInSession>(__VA_ARGS__);                  \
        QVERIFY2(session->problem().isEmpty(), qPrintable(session->problem()));                   \
    } while (false)

// The end of a test's session in cleanup(): its backend must have stopped cleanly.
#define QUENMORA_STAND_IN_FINISH(session)                                                         \
    do {                                                                                          \
        const int standInExit = session ? session->finish() : 0;                                  \
        session.reset();                                                                          \
        QCOMPARE(standInExit, 0);                                                                 \
    } while (false)
