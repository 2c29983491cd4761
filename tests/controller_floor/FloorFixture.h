#pragma once
// A controller against the scripted server: the backend client of the server registered in the
// dependency container, banners and debug lines recorded, and helpers to read what was sent.
#include "AwaitTask.h"
#include "JsonText.h"
#include "LogCapture.h"
#include "ScriptedSetup.h"
#include "SnackbarRecorder.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/controllers/admin/AdminDomain.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"

#include <QtTest/QTest>

#include <memory>

namespace quenmora::test {

struct FloorFixture : ScriptedSetup {
    // The owner signed in: the screens offer and take every action.
    FloorFixture() : ScriptedSetup({.doubles = false})
    {
        controller->admin().setUserRoles({QStringLiteral("Admin")});
        controller->admin().setUserIsAdministrator(true);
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

}  // namespace quenmora::test
