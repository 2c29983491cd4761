#include "RequestsEnded.h"

#include "restaurant/core/OffThread.h"
#include "restaurant/services/HttpExchange.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QEventLoop>
#include <QtTest/QTest>

#include <algorithm>

namespace quenmora::test {

namespace {

bool noneOpen(const QObject *client)
{
    return client->findChildren<api::http::Exchange *>(Qt::FindDirectChildrenOnly).isEmpty();
}

}  // namespace

bool answersIn(const QObject *client, int timeoutMs)
{
    if (!client)
        client = DependencyContainer::find<RestaurantApiService>();
    QCoreApplication::processEvents();
    return !client || QTest::qWaitFor([client] { return noneOpen(client); }, timeoutMs);
}

bool requestsEnded(const QObject *client, int timeoutMs)
{
    if (!client)
        client = DependencyContainer::find<RestaurantApiService>();
    if (!client) {
        QCoreApplication::processEvents();
        return true;
    }
    // Each open request is an exchange object of the client's, deleted once its answer was handed
    // on. Between one request and the next a load may have none open: its answer is read on the
    // worker thread, or the next step waits for the loop's next turn. So the client counts as done
    // only when it has none open and the worker is idle over three turns of the loop in a row.
    const auto quiet = [client] { return noneOpen(client) && !work::busy(); };
    const QDeadlineTimer deadline(timeoutMs, Qt::PreciseTimer);
    for (int turns = 0;;) {
        // Every event ready now, and those they post in turn (for a few milliseconds at most).
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (quiet()) {
            if (++turns == 3)
                return true;
            continue;
        }
        turns = 0;
        if (deadline.hasExpired())
            return false;
        QTest::qSleep(deadline.isForever() ? 10 : int(std::min<qint64>(10, deadline.remainingTime())));
    }
}

}  // namespace quenmora::test
