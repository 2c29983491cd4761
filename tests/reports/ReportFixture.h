#pragma once
// A controller for the report view models: registered in the dependency container (where the
// view models find it), its backend client pointed at a scripted server, a fixed clock and the
// banners recorded.
#include "AwaitTask.h"
#include "RequestsEnded.h"
#include "FixedClock.h"
#include "ScriptedHttpServer.h"
#include "SnackbarRecorder.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/controllers/admin/AdminDomain.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"

#include <QtTest/QTest>

#include <memory>

namespace quenmora::test {

// Wednesday 14 May 2025, 10:30.
inline QDateTime reportNow()
{
    return QDateTime(QDate(2025, 5, 14), QTime(10, 30));
}

struct ReportFixture {
    std::unique_ptr<ScriptedHttpServer> server = std::make_unique<ScriptedHttpServer>();
    std::unique_ptr<FixedClock> clock;
    std::unique_ptr<SnackbarRecorder> banners = std::make_unique<SnackbarRecorder>();
    RestaurantController *controller = nullptr;

    explicit ReportFixture(const QDateTime &now = reportNow()) : clock(std::make_unique<FixedClock>(now))
    {
        auto *api = DependencyContainer::put(new RestaurantApiService(server->origin()), true);
        api->setToken(QStringLiteral("test-token"));
        controller = DependencyContainer::put(new RestaurantController());
        // The owner: every report action is open to them.
        controller->admin().setUserRoles({QStringLiteral("Admin")});
        controller->admin().setUserIsAdministrator(true);
    }

    ~ReportFixture()
    {
        server->stop();
        quenmora::test::requestsEnded();
        DependencyContainer::reset();
        server.reset();
    }

    RestaurantController &c() { return *controller; }

    // Answers a report path with success and the given data.
    void answer(const QString &path, const wire::Json &data)
    {
        server->on("GET", path).reply(200, wire::Json{{"success", true}, {"status", true}, {"data", data}});
    }

    // The query pairs of the last request to path, as "key=value".
    QStringList lastQuery(const QString &path) const
    {
        const QList<RecordedRequest> found = server->requestsTo("GET", path);
        QStringList out;
        if (found.isEmpty())
            return out;
        for (const auto &[k, v] : found.last().queryItems())
            out.append(k + QLatin1Char('=') + v);
        return out;
    }
};

}  // namespace quenmora::test
