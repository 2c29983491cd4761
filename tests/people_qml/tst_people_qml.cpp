// Qt Quick tests of the customers, payments, due payments and delivery executives screens
// against a scripted server: the controller the screens find is registered here with the
// server's backend client.
#include "PlatformDoubles.h"
#include "ScriptedHttpServer.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"
#include "restaurant/utils/RestaurantClipboard.h"
#include "restaurant/utils/RestaurantSnackbar.h"

#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>
#include "QuickTestMain.h"

namespace people_qml {

using quenmora::wire::Json;

class PeopleHooks : public QObject {
    Q_OBJECT
public:
    explicit PeopleHooks(QObject *parent) : QObject(parent)
    {
        m_server = new quenmora::test::ScriptedHttpServer(this);
        auto *api = quenmora::DependencyContainer::put(new RestaurantApiService(m_server->origin()), true);
        api->setToken(QStringLiteral("test-token"));
        m_controller = quenmora::DependencyContainer::put(new RestaurantController(nullptr));
    }

    // The demo answers; saves and deletes accepted. The held lists start empty.
    Q_INVOKABLE void serve()
    {
        m_server->clearRequests();
        m_controller->payments().clear();
        m_controller->duePayments().clear();
        m_controller->customers().clear();
        m_controller->deliveryExecutives().clear();
        m_server->on("GET", "/api/v1/payments")
            .reply(200, Json::parse(R"({"success": true, "data": [
                {"order_id": 11, "order_number": "ORD-11", "amount": 450, "payment_method": "cash", "created_at": "2024-03-05T10:00:00"},
                {"order_id": 12, "order_number": "ORD-12", "amount": 99.5, "payment_method": "upi", "transaction_id": "TXN42",
                 "created_at": "2024-03-05T11:00:00"}]})"));
        m_server->on("GET", "/api/v1/payments/due")
            .reply(200, Json::parse(R"({"success": true, "data": [
                {"order_id": 21, "amount": 500, "status": "due", "created_at": "2020-01-01T10:00:00",
                 "order": {"order_number": "ORD-21", "total": 500, "customer": {"name": "Asha Rao", "phone": "9876500001"}}},
                {"order_id": 22, "amount": 300, "status": "due", "created_at": "2099-01-01T10:00:00",
                 "order": {"order_number": "ORD-22", "total": 300, "customer": {"name": "Bilal", "phone": "9811122334"}}}]})"));
        m_server->on("GET", "/api/v1/customers")
            .reply(200, Json::parse(R"({"status": true, "customers": [
                {"id": 1, "name": "Asha Rao", "phone": "9876500001", "email": "asha@example.com", "total_orders": 3, "total_spent": 1500},
                {"id": 2, "name": "Bilal", "phone": "9811122334", "total_orders": 0, "total_spent": 0}]})"));
        m_server->on("GET", "/api/v1/customers/1/orders")
            .reply(200, Json::parse(R"({"status": true, "orders": [{"id": 5, "order_number": "ORD-5", "total": 500, "status": "paid"}]})"));
        m_server->on("POST", "/api/v1/customers").reply(201, Json{{"status", true}});
        m_server->on("DELETE", "/api/v1/customers/2").reply(200, Json{{"status", true}});
        m_server->on("GET", "/api/v1/delivery-executives")
            .reply(200, Json::parse(R"({"success": true, "data": [
                {"id": 7, "name": "Oren Vask", "phone": "9811122334", "phone_code": "91", "status": "available", "orders_count": 4},
                {"id": 8, "name": "Ishaan", "phone": "9822200000", "status": "on_delivery"}],
                "meta": {"total_count": 2, "available_count": 1, "on_delivery_count": 1}})"));
        m_server->on("GET", "/api/v1/delivery-executives/phone-codes").reply(200, Json::parse(R"({"success": true, "data": ["+91", "+44"]})"));
        m_server->on("POST", "/api/v1/delivery-executives").reply(201, Json{{"success", true}});
        m_server->on("GET", "/api/v1/orders").reply(200, Json::parse(R"({"status": true, "orders": []})"));
    }
    Q_INVOKABLE QString lastBody(const QString &method, const QString &path) const
    {
        const auto requests = m_server->requestsTo(method.toLatin1(), path);
        return requests.isEmpty() ? QString() : QString::fromStdString(requests.constLast().json().dump());
    }
    Q_INVOKABLE int count(const QString &method, const QString &path) const
    {
        return m_server->count(method.toLatin1(), path);
    }
    Q_INVOKABLE QString clipboard() const { return RestaurantClipboard::text(); }

private:
    quenmora::test::ScriptedHttpServer *m_server;
    RestaurantController *m_controller;
};

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        m_doubles = new quenmora::test::PlatformDoubles(this);
        RestaurantSnackbarQueue::instance()->setDurations(10, 60000);
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        qmlRegisterSingletonInstance("QuenmoraTest", 1, 0, "Hooks", new PeopleHooks(this));
    }
    void cleanupTestCase() { quenmora::DependencyContainer::reset(); }

private:
    quenmora::test::PlatformDoubles *m_doubles = nullptr;
};

}  // namespace people_qml

QUENMORA_QUICK_TEST(tst_people_qml, people_qml::Setup)
#include "tst_people_qml.moc"
