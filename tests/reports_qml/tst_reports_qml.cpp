// Qt Quick tests of the report screens. The controller's backend client talks to a scripted
// server that answers every report with fixed rows; the clock stands at Wednesday 14 May 2025,
// 10:30. A hook object lets the QML tests read what was sent, the banners and the clipboard.
#include "FixedClock.h"
#include "PlatformDoubles.h"
#include "ScriptedHttpServer.h"
#include "SnackbarRecorder.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>
#include <QtQuickTest/quicktest.h>

using quenmora::test::ScriptedHttpServer;
using Json = quenmora::wire::Json;

namespace {

Json answer(const char *data)
{
    return Json{{"success", true}, {"status", true}, {"data", Json::parse(data)}};
}

}  // namespace

class TestHooks : public QObject {
    Q_OBJECT
public:
    TestHooks(ScriptedHttpServer *server, QObject *parent) : QObject(parent), m_server(server) {}

    Q_INVOKABLE int requestCount(const QString &path) const { return m_server->count("GET", path); }
    // The last request's query as "key=value" pairs joined by "&".
    Q_INVOKABLE QString lastQuery(const QString &path) const
    {
        const auto found = m_server->requestsTo("GET", path);
        if (found.isEmpty())
            return {};
        QStringList pairs;
        for (const auto &[k, v] : found.last().queryItems())
            pairs.append(k + QLatin1Char('=') + v);
        return pairs.join(QLatin1Char('&'));
    }
    Q_INVOKABLE QString lastBanner() const { return m_banners.last(); }
    Q_INVOKABLE void clearBanners() { m_banners.clear(); }
    Q_INVOKABLE QString clipboardText() const { return QGuiApplication::clipboard()->text(); }
    Q_INVOKABLE void setPlatforms(const QStringList &names)
    {
        QList<PosDeliveryPlatform> list;
        for (const QString &n : names) {
            PosDeliveryPlatform p;
            p.name = n;
            list.append(p);
        }
        controller().posDeliveryPlatforms().replace(list);
    }

private:
    static RestaurantController &controller() { return *RestaurantController::create(nullptr, nullptr); }
    ScriptedHttpServer *m_server;
    quenmora::test::SnackbarRecorder m_banners;
};

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        m_clock = std::make_unique<quenmora::test::FixedClock>(QDateTime(QDate(2025, 5, 14), QTime(10, 30)));
        m_doubles = new quenmora::test::PlatformDoubles(this);
        m_server = new ScriptedHttpServer(this);
        m_server->on("GET", "/api/v1/reports/sales")
            .reply(200, answer(R"({"sales": [
                {"date": "2025-05-01", "total_orders": 3, "total_amount": 1200, "cash_amount": 700, "upi_amount": 500,
                 "outstanding_amount": 0,
                 "items": [{"item_name": "Masala Dosa", "quantity": 4, "average_price": 120, "tax_amount": 24,
                            "total_amount": 504}]},
                {"date": "2025-05-02", "total_orders": 1, "total_amount": 450, "cash_amount": 200,
                 "outstanding_amount": 250}],
              "summary": {"total_revenue": 1650, "total_orders": 4, "cash_amount": 900, "upi_amount": 500,
                          "card_amount": 0, "bank_transfer_amount": 0, "razorpay_amount": 0,
                          "total_outstanding_amount": 250, "total_received_payments": 1400}})"));
        m_server->on("GET", "/api/v1/reports/items")
            .reply(200, answer(R"({"items": [
                {"item_name": "Chicken Tikka", "category_name": "Grill", "quantity_sold": 4, "price": 250, "total_revenue": 1000},
                {"item_name": "Butter Naan", "category_name": "Breads", "quantity_sold": 12, "price": 40, "total_revenue": 480}],
              "summary": {"total_revenue": 1480, "total_quantity_sold": 16}})"));
        m_server->on("GET", "/api/v1/reports/categories")
            .reply(200, answer(R"({"categories": [
                {"category_name": "Grill", "total_quantity": 4, "total_amount": 1000, "percentage": 0.6757},
                {"category_name": "Breads", "total_quantity": 12, "total_amount": 480, "percentage": 0.3243}],
              "summary": {"total_amount": 1480, "total_quantity": 16}})"));
        m_server->on("GET", "/api/v1/reports/delivery-apps")
            .reply(200, answer(R"({"platforms": [
                {"platform": "TiffinGo", "total_orders": 4, "revenue": 1000, "delivery_fee": 160, "commission_rate": 18},
                {"platform": "Zing Eats", "total_orders": 2, "revenue": 400, "delivery_fee": 80, "commission_rate": 20,
                 "commission": 80, "net_revenue": 320}]})"));
        auto *api = quenmora::DependencyContainer::put(new RestaurantApiService(m_server->origin()), true);
        api->setToken(QStringLiteral("test-token"));
        quenmora::DependencyContainer::put(new RestaurantController());
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        qmlRegisterSingletonInstance("QuenmoraTest", 1, 0, "Hooks", new TestHooks(m_server, this));
    }
    void cleanupTestCase()
    {
        m_server->stop();
        m_clock.reset();
    }

private:
    std::unique_ptr<quenmora::test::FixedClock> m_clock;
    quenmora::test::PlatformDoubles *m_doubles = nullptr;
    ScriptedHttpServer *m_server = nullptr;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_reports_qml, Setup)
#include "tst_reports_qml.moc"
