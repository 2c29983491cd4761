// Qt Quick tests of the customers, payments, due payments and delivery executives screens
// against a scripted server (the Rig's); the controller the screens find is registered here.
#include "QuickRig.h"
#include "ScriptedHttpServer.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/utils/DependencyContainer.h"
#include "restaurant/utils/RestaurantSnackbar.h"

#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>
#include "QuickTestMain.h"

namespace people_qml {

using quenmora::wire::Json;

// Scripts the rig's server with the demo answers (saves and deletes accepted) and empties the
// lists the controller holds.
class PeopleHooks : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Called from the QML tests to get back to a known start. The answers are fixed, so a save or
    // delete is accepted but does not change what the next GET returns.
    Q_INVOKABLE void serve()
    {
        auto &server = quenmora::test::QuickRig::instance()->server();
        auto &c = quenmora::test::QuickRig::controller();
        // Forgets earlier requests, so a test that looks at the recorded ones sees those made
        // after this call.
        server.clearRequests();
        c.money().payments().clear();
        c.money().duePayments().clear();
        c.people().customers().clear();
        c.people().deliveryExecutives().clear();
        // The first payment has no transaction id and the second has one and a fractional amount,
        // so both shapes reach the screen.
        server.on("GET", "/api/v1/payments")
            .reply(200, Json::parse(R"({"success": true, "data": [
                {"order_id": 11, "order_number": "ORD-11", "amount": 450, "payment_method": "cash", "created_at": "2024-03-05T10:00:00"},
                {"order_id": 12, "order_number": "ORD-12", "amount": 99.5, "payment_method": "upi", "transaction_id": "TXN42",
                 "created_at": "2024-03-05T11:00:00"}]})"));
        // The two dates lie far in the past and far in the future, which keeps one due old and the
        // other not yet reached whatever day the tests run. Together they come to 800.
        server.on("GET", "/api/v1/payments/due")
            .reply(200, Json::parse(R"({"success": true, "data": [
                {"order_id": 21, "amount": 500, "status": "due", "created_at": "2020-01-01T10:00:00",
                 "order": {"order_number": "ORD-21", "total": 500, "customer": {"name": "Asha Rao", "phone": "9876500001"}}},
                {"order_id": 22, "amount": 300, "status": "due", "created_at": "2099-01-01T10:00:00",
                 "order": {"order_number": "ORD-22", "total": 300, "customer": {"name": "Bilal", "phone": "9811122334"}}}]})"));
        // One customer has an email, orders and spending; the other has no email and zero totals.
        // This reply uses "status" and "customers" where the payments use "success" and "data".
        server.on("GET", "/api/v1/customers")
            .reply(200, Json::parse(R"({"status": true, "customers": [
                {"id": 1, "name": "Asha Rao", "phone": "9876500001", "email": "asha@example.com", "total_orders": 3, "total_spent": 1500},
                {"id": 2, "name": "Bilal", "phone": "9811122334", "total_orders": 0, "total_spent": 0}]})"));
        // An order history is scripted for customer 1 alone.
        server.on("GET", "/api/v1/customers/1/orders")
            .reply(200, Json::parse(R"({"status": true, "orders": [{"id": 5, "order_number": "ORD-5", "total": 500, "status": "paid"}]})"));
        // The reply confirms the save without sending the new customer back.
        server.on("POST", "/api/v1/customers").reply(201, Json{{"status", true}});
        server.on("DELETE", "/api/v1/customers/2").reply(200, Json{{"status", true}});
        // Rider 8 has neither a phone code nor an order count, so their absence is covered too.
        // The meta counts agree with the rows: one available and one on delivery make two. Rider
        // 7's id is a number here but the text "7" in the order scripted below, and the two must
        // still match.
        server.on("GET", "/api/v1/delivery-executives")
            .reply(200, Json::parse(R"({"success": true, "data": [
                {"id": 7, "name": "Oren Vask", "phone": "9811122334", "phone_code": "91", "status": "available", "orders_count": 4},
                {"id": 8, "name": "Ishaan", "phone": "9822200000", "status": "on_delivery"}],
                "meta": {"total_count": 2, "available_count": 1, "on_delivery_count": 1}})"));
        server.on("GET", "/api/v1/delivery-executives/phone-codes").reply(200, Json::parse(R"({"success": true, "data": ["+91", "+44"]})"));
        server.on("POST", "/api/v1/delivery-executives").reply(201, Json{{"success", true}});
        // Today's orders: one delivered by rider 7, whose count (4) also holds earlier days.
        server.on("GET", "/api/v1/orders").reply(200, Json::parse(R"({"status": true, "orders": [
                {"id": 31, "order_number": "ORD-31", "order_type": "delivery", "delivery_executive_id": "7",
                 "total": 240, "status": "completed", "customer_name": "Asha Rao"}]})"));
    }
};

// Qt Quick Test calls these slots by name at fixed stages of the run, so renaming one would
// silently stop it from being called.
class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        auto *rig = quenmora::test::QuickRig::instance();
        // The results of this call and the next are dropped; they are made so that the doubles and
        // the server are in place before the controller is created.
        rig->doubles();
        rig->server();
        quenmora::DependencyContainer::put(new RestaurantController(nullptr));
        RestaurantSnackbarQueue::instance()->setDurations(10, 60000);
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // Lets the engine find the QML modules that are built into the program's resources.
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        // Test files reach the hooks with "import QuenmoraTest 1.0" and call Hooks.serve(). The
        // object is a child of this setup object, which therefore owns it.
        qmlRegisterSingletonInstance("QuenmoraTest", 1, 0, "Hooks", new PeopleHooks(this));
    }
    // Empties the container once the tests are over, instead of leaving the controller registered
    // until the program's static objects are destroyed.
    void cleanupTestCase() { quenmora::DependencyContainer::reset(); }
};

}  // namespace people_qml

QUENMORA_QUICK_TEST(tst_people_qml, people_qml::Setup)
#include "tst_people_qml.moc"
