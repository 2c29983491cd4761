#pragma once
// A controller against the scripted server: the platform doubles, the server's backend client
// registered in the dependency container, a controller of the test's own, and the banners and
// debug lines recorded.
#include "AwaitTask.h"
#include "JsonText.h"
#include "LogCapture.h"
#include "PlatformDoubles.h"
#include "ScriptedHttpServer.h"
#include "SnackbarRecorder.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"

#include <QtTest/QTest>

#include <memory>

namespace quenmora::test {

struct AdminFixture {
    std::unique_ptr<PlatformDoubles> doubles = std::make_unique<PlatformDoubles>();
    std::unique_ptr<ScriptedHttpServer> server = std::make_unique<ScriptedHttpServer>();
    std::unique_ptr<SnackbarRecorder> banners = std::make_unique<SnackbarRecorder>();
    std::unique_ptr<LogCapture> log = std::make_unique<LogCapture>();
    RestaurantApiService *api = nullptr;
    std::unique_ptr<RestaurantController> controller;

    AdminFixture()
    {
        api = DependencyContainer::put(new RestaurantApiService(server->origin()), true);
        api->setToken(QStringLiteral("test-token"));
        controller = std::make_unique<RestaurantController>();
    }
    ~AdminFixture()
    {
        // Loads started without waiting end at once once the server is gone.
        server->stop();
        QTest::qWait(20);
        controller.reset();
        DependencyContainer::reset();
        banners.reset();
        log.reset();
        server.reset();
        doubles.reset();
    }

    RestaurantController &c() { return *controller; }

    // The requests as "METHOD path" lines, in the order they arrived.
    QStringList requestLines() const
    {
        QStringList out;
        for (const RecordedRequest &r : server->requests())
            out.append(QString::fromLatin1(r.method) + QLatin1Char(' ') + r.path);
        return out;
    }
    // The JSON bodies of the requests to method and path.
    QList<wire::Json> bodiesTo(const QByteArray &method, const QString &path) const
    {
        QList<wire::Json> out;
        for (const RecordedRequest &r : server->requestsTo(method, path))
            out.append(r.json());
        return out;
    }
};

inline wire::Json parse(const char *text) { return wire::Json::parse(text); }

// The keys of a JSON object, in order.
inline QStringList keysOf(const wire::Json &object)
{
    QStringList out;
    for (auto it = object.begin(); it != object.end(); ++it)
        out.append(QString::fromStdString(it.key()));
    return out;
}

// One text field of every record of a list, in order.
template <class List, class Record>
QStringList textsOf(const List &records, QString Record::*field)
{
    QStringList out;
    for (const Record &r : records)
        out.append(r.*field);
    return out;
}

// Records every value a flag takes.
struct FlagTrace {
    QList<bool> values;
    template <class Object, class Signal, class Getter>
    FlagTrace(Object *object, Signal signal, Getter getter)
    {
        QObject::connect(object, signal, object, [this, object, getter] { values.append((object->*getter)()); });
    }
};

}  // namespace quenmora::test
