#include "DemoSignIn.h"
#include "RequestsEnded.h"

#include "AwaitTask.h"
#include "BackendProcess.h"
#include "PlatformDoubles.h"
#include "QuenmoraConfig.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"

#include <QtCore/QFile>
#include <QtTest/QTest>

namespace quenmora::test {

RestaurantLoginResponse signInAsDemoAdmin(RestaurantApiService &api, bool rememberSession)
{
    return await(api.login(QString::fromLatin1(config::demoEmail), QString::fromLatin1(config::demoPassword),
                           rememberSession));
}

RestaurantLoginResponse signInAsDemoAdmin(RestaurantController &controller, bool rememberSession)
{
    return await(controller.session().login(QString::fromLatin1(config::demoEmail), QString::fromLatin1(config::demoPassword),
                                  rememberSession));
}

RestaurantController *startApp(const QString &origin)
{
    DependencyContainer::reset();
    auto client = std::make_unique<RestaurantApiService>(origin);
    // The stored session is restored before the controller is built, so the controller starts from
    // a client that is ready.
    await(client->init());
    DependencyContainer::put(client.release(), true);
    return DependencyContainer::put(new RestaurantController());
}

RestaurantController *startAppSignedIn(const QString &origin, const QString &email, const QString &password,
                                       bool rememberSession)
{
    RestaurantController *c = startApp(origin);
    const RestaurantLoginResponse r = await(c->session().login(email, password, rememberSession));
    if (!r.success)
        qFatal("sign-in as %s failed: %s", qPrintable(email), qPrintable(r.message.value_or(QString())));
    // The login answer can arrive while the permissions are still loading. Waiting here keeps a
    // test from reading them half loaded; the wait runs the event loop, so the reply can come in.
    if (!QTest::qWaitFor([c] { return !c->admin().isUserPermissionsLoading(); }))
        qFatal("the permission load did not end");
    return c;
}

RestaurantController *startAppAsDemoAdmin(const QString &origin, bool rememberSession)
{
    return startAppSignedIn(origin, QString::fromLatin1(config::demoEmail), QString::fromLatin1(config::demoPassword),
                            rememberSession);
}

QList<wire::Json> recordedRequests(const QString &file, const std::string &method, const std::string &path)
{
    QFile f(file);
    QList<wire::Json> out;
    // A file that cannot be opened gives the same empty list as a file without a matching request.
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray &line : f.readAll().split('\n')) {
        // Splitting text that ends in a newline leaves an empty last piece, which is not JSON:
        // "a\nb\n" gives three pieces, of which two are parsed.
        if (line.trimmed().isEmpty())
            continue;
        wire::Json entry = wire::Json::parse(line.toStdString());
        if ((method.empty() || entry.value("method", std::string()) == method)
            && entry.value("path", std::string()) == path)
            out.append(std::move(entry));
    }
    return out;
}

StandInSession::StandInSession(SignIn signIn, const QStringList &backendArgs)
    : backend_(std::make_unique<BackendProcess>(backendArgs))
{
    // On this early return there are no doubles and no client, so api() and doubles() may be used
    // only once problem() has been found empty.
    if (!backend_->running()) {
        problem_ = QStringLiteral("the stand-in backend did not start: ") + QString::fromUtf8(backend_->output());
        return;
    }
    doubles_ = std::make_unique<PlatformDoubles>();
    api_ = DependencyContainer::put(new RestaurantApiService(backend_->origin()), true);
    if (signIn == SignedIn) {
        signedIn_ = signInAsDemoAdmin(*api_);
        if (!signedIn_.success)
            problem_ = QStringLiteral("the demo sign-in failed: ") + signedIn_.message.value_or(QString());
    }
}

StandInSession::~StandInSession()
{
    finish();
}

int StandInSession::finish()
{
    // The destructor also comes through here, so after an explicit finish() its call ends at once
    // and nothing is stopped twice.
    if (finished_)
        return -1;
    finished_ = true;
    // Replies to loads the test started arrive before the client goes.
    requestsEnded();
    DependencyContainer::reset();
    api_ = nullptr;
    // A backend that has already ended by itself counts as -1, not as a clean stop. The doubles go
    // last, after the client that was created while they were registered.
    const int code = backend_->running() ? backend_->stop() : -1;
    doubles_.reset();
    return code;
}

}  // namespace quenmora::test
