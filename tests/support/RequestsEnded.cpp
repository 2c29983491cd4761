#include "RequestsEnded.h"

#include "restaurant/services/HttpExchange.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>

namespace quenmora::test {

bool requestsEnded(const QObject *client, int timeoutMs)
{
    if (!client)
        client = DependencyContainer::find<RestaurantApiService>();
    QCoreApplication::processEvents();
    if (!client)
        return true;
    // Each open request is an exchange object of the client's, deleted once its answer was handed on.
    return QTest::qWaitFor(
        [client] { return client->findChildren<api::http::Exchange *>(Qt::FindDirectChildrenOnly).isEmpty(); },
        timeoutMs);
}

}  // namespace quenmora::test
