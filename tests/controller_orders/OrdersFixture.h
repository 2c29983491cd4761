#pragma once
// Order operations against the scripted server: a controller of its own (not the container's,
// so no start-up loads run), the backend client of the server registered, the banners and the
// debug log recorded, and the refreshes answered with empty lists unless a test scripts them.
#include "AwaitTask.h"
#include "RecordBuilders.h"
#include "JsonText.h"
#include "LogCapture.h"
#include "ScriptedSetup.h"
#include "SnackbarRecorder.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/controllers/admin/AdminDomain.h"
#include "restaurant/models/RestaurantOrderSubmission.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/RestaurantCartItem.h"
#include "restaurant/models/RestaurantCustomer.h"
#include "restaurant/models/RestaurantDeliveryExecutive.h"
#include "restaurant/models/RestaurantKOT.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/RestaurantPayment.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>

#include <memory>

namespace quenmora::test {

struct OrdersFixture : ScriptedSetup {
    std::unique_ptr<RestaurantController> &c = controller;

    OrdersFixture() : ScriptedSetup({.doubles = false, .token = false})
    {
        const wire::Json empty = {{"status", true}};
        server->on("GET", "/api/v1/pos/tables").reply(200, {{"status", true}, {"tables", wire::Json::array()}});
        server->on("GET", "/api/v1/kots").reply(200, {{"status", true}, {"kots", wire::Json::array()}});
        server->on("GET", "/api/v1/dashboard").reply(200, {{"status", false}});
        server->on("GET", "/api/v1/orders").reply(200, {{"status", true}, {"orders", wire::Json::array()}});
        server->on("GET", "/api/v1/pos/order-number").reply(200, {{"status", true}, {"formatted_order_number", "ORD-0101"}});
        server->on("GET", "/api/v1/pos/orders").reply(200, {{"status", true}, {"orders", wire::Json::array()}});
        // The owner signed in: the screens offer and take every action.
        controller->admin().setUserRoles({QStringLiteral("Admin")});
        controller->admin().setUserIsAdministrator(true);
    }

    // The refreshes the test started are answered before the setup ends.
    ~OrdersFixture() { drain(); }

    // "> GET /api/v1/x" when a request is sent, "< GET /api/v1/x" when its answer is read, in order.
    QStringList events() const
    {
        QStringList out;
        const QString origin = server->origin();
        for (const QString &line : log->lines()) {
            QString mark;
            QString rest;
            if (line.startsWith(QStringLiteral("🌐 [API REQUEST] "))) {
                mark = QStringLiteral("> ");
                rest = line.mid(QStringLiteral("🌐 [API REQUEST] ").size());
            } else if (line.startsWith(QStringLiteral("🌐 [API RESPONSE URL] "))) {
                mark = QStringLiteral("< ");
                rest = line.mid(QStringLiteral("🌐 [API RESPONSE URL] ").size());
            } else {
                continue;
            }
            rest.replace(origin, QString());
            const qsizetype q = rest.indexOf(QLatin1Char('?'));
            if (q >= 0)
                rest.truncate(q);
            out.append(mark + rest);
        }
        return out;
    }
    QStringList sent() const { return events().filter(QStringLiteral("> ")); }
    int pending() const
    {
        const QStringList e = events();
        return int(e.filter(QRegularExpression(QStringLiteral("^> "))).size()
                   - e.filter(QRegularExpression(QStringLiteral("^< "))).size());
    }
    // Lets started refreshes finish: until every request has its answer, or nothing more happens
    // for a while (a request whose connection failed logs no answer).
    void drain()
    {
        QElapsedTimer total;
        total.start();
        QElapsedTimer quiet;
        quiet.start();
        qsizetype seen = log->lines().size();
        while (pending() > 0 && total.elapsed() < 10000 && quiet.elapsed() < 1000) {
            QTest::qWait(10);
            if (log->lines().size() != seen) {
                seen = log->lines().size();
                quiet.restart();
            }
        }
        QTest::qWait(20);
    }
    // The JSON bodies of the requests to a path, as sent.
    QList<QByteArray> bodiesTo(const QByteArray &method, const QString &path) const
    {
        QList<QByteArray> out;
        for (const RecordedRequest &r : server->requestsTo(method, path))
            out.append(r.body);
        return out;
    }
};

inline RestaurantKOT ticket(const QString &id, const QString &kotNumber, const QString &orderNumber,
                            std::optional<qint64> orderId = std::nullopt)
{
    RestaurantKOT k;
    k.id = id;
    k.kotNumber = kotNumber;
    k.orderNumber = orderNumber;
    k.orderId = orderId;
    RestaurantKOTItem item;
    item.name = QStringLiteral("Dal");
    item.quantity = 2;
    k.items = {item};
    return k;
}


}  // namespace quenmora::test
