#pragma once
// A controller against the scripted server: the backend client of the server registered in the
// dependency container, banners and debug lines recorded, and helpers to read what was sent.
#include "AwaitTask.h"
#include "LogCapture.h"
#include "ScriptedHttpServer.h"
#include "SnackbarRecorder.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"

#include <QtTest/QTest>

#include <memory>

namespace quenmora::test {

struct FloorFixture {
    std::unique_ptr<ScriptedHttpServer> server = std::make_unique<ScriptedHttpServer>();
    RestaurantApiService *api = nullptr;
    std::unique_ptr<RestaurantController> controller;
    std::unique_ptr<SnackbarRecorder> banners = std::make_unique<SnackbarRecorder>();
    std::unique_ptr<LogCapture> log = std::make_unique<LogCapture>();

    FloorFixture()
    {
        api = DependencyContainer::put(new RestaurantApiService(server->origin()), true);
        api->setToken(QStringLiteral("test-token"));
        controller = std::make_unique<RestaurantController>();
    }

    // Lets loads that operations started without waiting end before anything goes: the server
    // stops (a waiting request fails at once) and the event loop runs.
    ~FloorFixture()
    {
        server->stop();
        QTest::qWait(60);
        controller.reset();
        DependencyContainer::reset();
        server.reset();
    }

    RestaurantController &c() { return *controller; }

    // "METHOD path" of every request, in the order they arrived.
    QStringList trail() const
    {
        QStringList out;
        for (const RecordedRequest &r : server->requests())
            out.append(QString::fromLatin1(r.method) + QLatin1Char(' ') + r.path);
        return out;
    }
    // The requests other than the given ones (reloads).
    RecordedRequest only(const QByteArray &method, const QString &path) const
    {
        const QList<RecordedRequest> found = server->requestsTo(method, path);
        if (found.size() != 1)
            qWarning("expected one %s %s, got %d", method.constData(), qPrintable(path), int(found.size()));
        return found.isEmpty() ? RecordedRequest{} : found.first();
    }
    // Runs the event loop until count requests of method and path arrived and were answered.
    bool waitFor(const QByteArray &method, const QString &path, int count = 1)
    {
        return QTest::qWaitFor([&] { return server->count(method, path) >= count; }, 5000);
    }
};

// The keys of a JSON object, in order.
inline QStringList keysOf(const wire::Json &object)
{
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.append(QString::fromStdString(it.key()));
    return keys;
}

inline wire::Json parse(const char *text) { return wire::Json::parse(text); }

}  // namespace quenmora::test
