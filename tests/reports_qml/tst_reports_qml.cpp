// Qt Quick tests of the report screens. The controller's backend client talks to a scripted
// server that answers every report with fixed rows; the clock stands at Wednesday 14 May 2025,
// 10:30. The tests read what was sent, the banners and the exported files through the Rig; a
// hook object makes a report's route fail and answer again.
#include "FixedClock.h"
#include "QuickRig.h"
#include "ScriptedHttpServer.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/utils/DependencyContainer.h"

#include <QtCore/QHash>
#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>
#include "QuickTestMain.h"

namespace reports_qml {

using quenmora::test::QuickRig;
using quenmora::test::ScriptedHttpServer;
using Json = quenmora::wire::Json;

namespace {

// Wraps a report's rows in the reply envelope. Both success and status are set to true, with the
// parsed JSON text under data, so the literals below hold only the report's own content.
Json answer(const char *data)
{
    return Json{{"success", true}, {"status", true}, {"data", Json::parse(data)}};
}

// The scripted answer of each report route, so that a route made to fail can answer again.
QHash<QString, Json> &scriptedAnswers()
{
    // The function-local static is built on first use and then shared, so what Setup stores here
    // is what TestHooks later reads back.
    static QHash<QString, Json> answers;
    return answers;
}

// Stores the body under its path before installing it as the 200 reply. Scripting the same path
// again replaces the stored body, and restoreRoute then returns the newer one.
void script(ScriptedHttpServer *server, const QString &path, const Json &body)
{
    scriptedAnswers().insert(path, body);
    server->on("GET", path).reply(200, body);
}

}  // namespace

// A report's route made to fail and to answer again; the delivery platforms the controller holds.
class TestHooks : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The route fails (503) until it is restored.
    Q_INVOKABLE void breakRoute(const QString &path)
    {
        // Goes straight to the server instead of through script(), which leaves the stored answer
        // untouched for restoreRoute.
        server().on("GET", path).reply(503, Json{{"success", false}, {"message", "Service Unavailable"}});
    }
    // Works only for paths that went through script(). For any other path QHash::value yields a
    // default-constructed Json, and that would become the reply.
    Q_INVOKABLE void restoreRoute(const QString &path) { script(&server(), path, scriptedAnswers().value(path)); }
    // The route answers with this data (JSON text) until it is restored.
    Q_INVOKABLE void answerRoute(const QString &path, const QString &data)
    {
        // The temporary from toUtf8() lives until the end of the full expression, so the pointer
        // stays valid while answer() parses it. The stored answer is not changed here either.
        server().on("GET", path).reply(200, answer(data.toUtf8().constData()));
    }
    Q_INVOKABLE void setPlatforms(const QStringList &names)
    {
        // Builds a complete new list in which only the name of each platform is set. The list
        // replaces the held one, so an empty names list leaves no platforms.
        QList<PosDeliveryPlatform> list;
        for (const QString &n : names) {
            PosDeliveryPlatform p;
            p.name = n;
            list.append(p);
        }
        QuickRig::controller().catalogue().posDeliveryPlatforms().replace(list);
    }

private:
    static ScriptedHttpServer &server() { return QuickRig::instance()->server(); }
};

// Qt Quick Test finds these slots by name, so renaming one silently stops it from being called.
// The application slot runs before the engine slot, and cleanupTestCase runs after the tests.
class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        // Held in a member so that the fixed time outlasts this slot. The dates in the rows below
        // are chosen relative to it: 2025-05-14 is today and 2025-05-13 yesterday.
        m_clock = std::make_unique<quenmora::test::FixedClock>(QDateTime(QDate(2025, 5, 14), QTime(10, 30)));
        QuickRig::instance()->doubles();
        ScriptedHttpServer *server = &QuickRig::instance()->server();
        // The amounts agree: 1200 + 450 = 1650 revenue, and 900 cash + 500 UPI = 1400 received,
        // leaving 250 outstanding. The order counts differ: the rows add up to 6 and the summary
        // says 4, so the two sources can be told apart. The second day has no items and no
        // upi_amount.
        script(server, QStringLiteral("/api/v1/reports/sales"), answer(R"({"sales": [
                {"date": "2025-05-01", "total_orders": 3, "total_amount": 1200, "cash_amount": 700, "upi_amount": 500,
                 "outstanding_amount": 0,
                 "items": [{"item_name": "Masala Dosa", "quantity": 4, "average_price": 120, "tax_amount": 24,
                            "total_amount": 504}]},
                {"date": "2025-05-02", "total_orders": 3, "total_amount": 450, "cash_amount": 200,
                 "outstanding_amount": 250, "outstanding_orders": 2}],
              "summary": {"total_revenue": 1650, "total_orders": 4, "cash_amount": 900, "upi_amount": 500,
                          "card_amount": 0, "bank_transfer_amount": 0, "razorpay_amount": 0,
                          "total_outstanding_amount": 250, "total_received_payments": 1400}})"));
        script(server, QStringLiteral("/api/v1/reports/items"), answer(R"({"items": [
                {"item_name": "Chicken Tikka", "category_name": "Grill", "quantity_sold": 4, "price": 250, "total_revenue": 1000},
                {"item_name": "Butter Naan", "category_name": "Breads", "quantity_sold": 12, "price": 40, "total_revenue": 480}],
              "summary": {"total_revenue": 1480, "total_quantity_sold": 16}})"));
        // Here percentage is a fraction of one: 1000 / 1480 = 0.6757 and 480 / 1480 = 0.3243.
        script(server, QStringLiteral("/api/v1/reports/categories"), answer(R"({"categories": [
                {"category_name": "Grill", "total_quantity": 4, "total_amount": 1000, "percentage": 0.6757},
                {"category_name": "Breads", "total_quantity": 12, "total_amount": 480, "percentage": 0.3243}],
              "summary": {"total_amount": 1480, "total_quantity": 16}})"));
        // The first platform gives only a rate, the second also its commission and net. The
        // summary counts 18% of 1000 = 180 plus 80, so 260, and 1400 - 260 = 1140 net; delivery
        // fees are not deducted.
        script(server, QStringLiteral("/api/v1/reports/delivery-apps"), answer(R"({"platforms": [
                {"platform": "TiffinGo", "total_orders": 4, "revenue": 1000, "delivery_fee": 160, "commission_rate": 18},
                {"platform": "Zing Eats", "total_orders": 2, "revenue": 400, "delivery_fee": 80, "commission_rate": 20,
                 "commission": 80, "net_revenue": 320}],
              "summary": {"total_orders": 6, "total_revenue": 1400, "total_commission": 260,
                          "total_delivery_fees": 240, "net_revenue": 1140}})"));
        // The second order has no table, customer or date_time, only an order type and updated_at.
        script(server, QStringLiteral("/api/v1/reports/cancelled-orders"), answer(R"({"cancelled_orders": [
                {"order_number": 11, "table_number": 4, "customer_name": "Asha", "cancel_reason_text": "Guest left",
                 "cancelled_by": "Ravi", "total": 400, "date_time": "2025-05-13T12:00:00", "updated_at": "2025-05-13T12:20:00"},
                {"order_number": 12, "order_type": "takeaway", "cancel_reason_text": "Guest left", "cancelled_by": "Meena",
                 "total": 250, "updated_at": "2025-05-14T09:00:00"}],
              "top_reasons": [{"name": "Guest left", "count": 2}]})"));
        script(server, QStringLiteral("/api/v1/reports/removed-kot-items"), answer(R"({"removed_items": [
                {"kot_id": 5, "item_name": "Masala Dosa", "quantity": 1, "price": 120, "cancel_reason_text": "Late",
                 "removed_by": "Asha", "updated_at": "2025-05-13T13:00:00"},
                {"kot_id": 6, "item_name": "Idli", "quantity": 2, "price": 40, "cancel_reason_text": "Spilled",
                 "removed_by": "Ravi", "table_number": "T3", "updated_at": "2025-05-14T08:00:00"}]})"));
        // The order number comes once as a number and once as text. Tax is 5% of each subtotal, 10
        // and 20, matching the 30 of the breakdown and of the two days.
        script(server, QStringLiteral("/api/v1/reports/tax"), answer(R"({"tax_breakdown": [{"name": "GST", "percent": 5, "total_amount": 30}],
              "tax_by_date": [{"date": "2025-05-13", "total_orders": 4, "total_items": 9, "cgst": 10, "sgst": 10,
                               "total_tax": 20, "gross_total": 420},
                              {"date": "2025-05-14", "total_orders": 2, "total_items": 3, "cgst": 5, "sgst": 5,
                               "total_tax": 10, "gross_total": 210}],
              "tax_by_order": [{"order_number": 57, "subtotal": 200, "cgst": 5, "sgst": 5, "total_tax": 10, "total_amount": 210},
                               {"order_number": "A7", "subtotal": 400, "cgst": 10, "sgst": 10, "total_tax": 20,
                                "total_amount": 420}]})"));
        // The rows vary in shape: category is an object or a plain category_name, and the paid
        // status appears in two letter cases. The amounts total 900, of which 300 is pending.
        script(server, QStringLiteral("/api/v1/reports/expenses"), answer(R"({"expenses": [
                {"id": 1, "expense_title": "Chicken", "category": {"name": "Raw Poultry"}, "amount": 300,
                 "expense_date": "2025-05-14", "payment_status": "pending", "payment_method": "UPI"},
                {"id": 2, "expense_title": "Milk", "category_name": "Dairy", "amount": 150, "expense_date": "2025-05-13",
                 "payment_status": "paid"},
                {"id": 3, "expense_title": "Gas refill", "category_name": "Gas", "amount": 450, "expense_date": "2025-05-10",
                 "payment_status": "Paid", "paid_to": "City Gas"}]})"));
        // This route and the two after it bypass script(), so restoreRoute has no stored answer
        // for them.
        server->on("GET", "/api/v1/pos/delivery-platforms")
            .reply(200, Json::parse(R"({"status": true, "delivery_platforms": [{"id": 1, "name": "TiffinGo"},
                                                                          {"id": 2, "name": "Zing Eats"}]})"));
        server->on("PUT", "/api/v1/expenses/1").reply(200, Json{{"success", true}, {"message", "Expense updated successfully"}});
        server->on("GET", "/api/v1/expenses").reply(200, Json{{"success", true}, {"data", Json::array()}});
        // Created last, so the clock and the routes are already in place for anything the
        // controller does from its construction on.
        quenmora::DependencyContainer::put(new RestaurantController());
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        // The hooks object is parented to Setup, which keeps it alive while QML uses it as the
        // Hooks singleton.
        qmlRegisterSingletonInstance("QuenmoraTest", 1, 0, "Hooks", new TestHooks(this));
    }
    void cleanupTestCase()
    {
        // The server stops while the clock is still fixed; only then is the clock destroyed.
        QuickRig::instance()->server().stop();
        m_clock.reset();
    }

private:
    std::unique_ptr<quenmora::test::FixedClock> m_clock;
};

}  // namespace reports_qml

QUENMORA_QUICK_TEST(tst_reports_qml, reports_qml::Setup)
#include "tst_reports_qml.moc"
