#pragma once
// A controller against the scripted server: the platform doubles, the server's backend client
// registered in the dependency container, a controller of the test's own, and the banners and
// debug lines recorded.
#include "AwaitTask.h"
#include "JsonText.h"
#include "LogCapture.h"
#include "PlatformDoubles.h"
#include "ScriptedSetup.h"
#include "SnackbarRecorder.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/controllers/admin/AdminDomain.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"

#include <QtTest/QTest>

#include <memory>

namespace quenmora::test {

struct AdminFixture : ScriptedSetup {
    // The owner signed in: the screens offer and take every action.
    AdminFixture() : ScriptedSetup(Options{})
    {
        controller->admin().setUserRoles({QStringLiteral("Admin")});
        controller->admin().setUserIsAdministrator(true);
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
