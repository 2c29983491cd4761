// Qt Quick tests of the expenses and expense categories screens against a scripted server: the
// controller found by the screens is registered here with the server's backend client.
#include "PlatformDoubles.h"
#include "ScriptedHttpServer.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"
#include "restaurant/utils/RestaurantSnackbar.h"

#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>
#include "QuickTestMain.h"

namespace expenses_qml {

using quenmora::wire::Json;

class ExpenseHooks : public QObject {
    Q_OBJECT
public:
    explicit ExpenseHooks(QObject *parent) : QObject(parent)
    {
        m_server = new quenmora::test::ScriptedHttpServer(this);
        auto *api = quenmora::DependencyContainer::put(new RestaurantApiService(m_server->origin()), true);
        api->setToken(QStringLiteral("test-token"));
        quenmora::DependencyContainer::put(new RestaurantController(nullptr));
    }

    // The demo answers: two vouchers, two categories, the payment methods; saves accepted.
    Q_INVOKABLE void serve()
    {
        m_server->clearRequests();
        m_server->on("GET", "/api/v1/expenses")
            .reply(200, Json::parse(R"({"success": true, "meta": {"total_amount": 1700.5},
                "data": [{"id": 1, "expense_title": "Fresh Dairy", "amount": 500, "payment_status": "paid",
                          "payment_method": "cash", "paid_to": "Kisan Mandi", "expense_date": "2024-05-03",
                          "category": {"id": 3, "name": "Dairy"}},
                         {"id": 2, "expense_title": "Gas Cylinder", "amount": 1200.5, "payment_status": "pending",
                          "payment_method": "bank_transfer", "expense_date": "2024-05-04",
                          "category": {"id": 4, "name": "Utilities"}}]})"));
        m_server->on("GET", "/api/v1/expense-categories")
            .reply(200, Json::parse(R"({"success": true, "data": [{"id": 3, "name": "Dairy", "is_active": true},
                                                                   {"id": 4, "name": "Utilities", "is_active": true}]})"));
        m_server->on("GET", "/api/v1/expenses/payment-methods").reply(200, Json::parse(R"({"success": true, "data": []})"));
        m_server->on("POST", "/api/v1/expenses").reply(201, Json{{"success", true}});
        m_server->on("POST", "/api/v1/expense-categories").reply(201, Json{{"success", true}});
    }
    // The last JSON body sent to method and path, as text ("" when none).
    Q_INVOKABLE QString lastBody(const QString &method, const QString &path) const
    {
        const auto requests = m_server->requestsTo(method.toLatin1(), path);
        return requests.isEmpty() ? QString() : QString::fromStdString(requests.constLast().json().dump());
    }
    Q_INVOKABLE int count(const QString &method, const QString &path) const
    {
        return m_server->count(method.toLatin1(), path);
    }

private:
    quenmora::test::ScriptedHttpServer *m_server;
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
        qmlRegisterSingletonInstance("QuenmoraTest", 1, 0, "Hooks", new ExpenseHooks(this));
    }
    void cleanupTestCase() { quenmora::DependencyContainer::reset(); }

private:
    quenmora::test::PlatformDoubles *m_doubles = nullptr;
};

}  // namespace expenses_qml

QUENMORA_QUICK_TEST(tst_expenses_qml, expenses_qml::Setup)
#include "tst_expenses_qml.moc"
