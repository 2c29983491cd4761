// Qt Quick tests of the dashboard. The controller talks to the Rig's scripted server; a hook
// object scripts its answers and fills the controller's orders and dashboard answer.
#include "QuickRig.h"
#include "ScriptedHttpServer.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/RestaurantCartItem.h"
#include "restaurant/models/RestaurantDashboardResponse.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/models/RestaurantOrder.h"

#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>
#include "QuickTestMain.h"

namespace dashboard_qml {

using Json = quenmora::wire::Json;

class DashboardHooks : public QObject {
    Q_OBJECT
    // The administration domain, whose permissionDenied the screens cause.
    Q_PROPERTY(QObject *admin READ admin CONSTANT)
public:
    using QObject::QObject;
    static RestaurantController &c() { return quenmora::test::QuickRig::controller(); }
    QObject *admin() { return &c().admin(); }

    // The Rig's server with no requests; the dashboard answers after a moment, with the given
    // answer (JSON text) or one that counts two orders. The controller's lists start empty.
    Q_INVOKABLE void startServer(const QString &dashboardAnswer = QString())
    {
        quenmora::test::ScriptedHttpServer &server = quenmora::test::QuickRig::instance()->server();
        server.clearRequests();
        const Json answer = dashboardAnswer.isEmpty()
                                ? Json{{"status", true}, {"statistics", {{"today_orders", {{"count", 2}}}}}}
                                : Json::parse(dashboardAnswer.toStdString());
        server.on("GET", QStringLiteral("/api/v1/dashboard")).reply(200, answer).delay(300);
        server.on("GET", QStringLiteral("/api/v1/orders")).reply(200, {{"status", true}, {"orders", Json::array()}});
        server.on("GET", QStringLiteral("/api/v1/pos/orders")).reply(200, {{"status", true}, {"orders", Json::array()}});
        c().orders().orders().replace({});
        c().cart().cartItems().replace({});
        c().session().setDashboardData({});
        c().admin().setUserRoles({QStringLiteral("Admin")});
        c().admin().setUserIsAdministrator(true);
        c().admin().setUserPermissions({});
        c().session().setSelectedTabIndex(0);
    }
    // Orders "<id>:<number>:<paid 0/1>:<total>:<customer>:<table>", dine-in, each with one line.
    Q_INVOKABLE void setOrders(const QStringList &orders)
    {
        QList<RestaurantOrder> list;
        for (int i = 0; i < orders.size(); ++i) {
            const QStringList p = orders.at(i).split(QLatin1Char(':'));
            RestaurantOrder o;
            o.id = p.at(0);
            o.orderNumber = p.at(1);
            // The third field: 1 paid, 2 cancelled, else open.
            o.isPaid = p.at(2) == QLatin1String("1");
            o.status = o.isPaid ? OrderStatus::completed
                       : p.at(2) == QLatin1String("2") ? OrderStatus::cancelled
                                                       : OrderStatus::inKitchen;
            o.paymentMethod = o.isPaid ? QStringLiteral("upi") : QString();
            o.total = p.at(3).toDouble();
            o.subtotal = o.total;
            o.customerName = p.at(4);
            if (!p.value(5).isEmpty())
                o.tableCode = p.at(5);
            o.createdAt = QDateTime(QDate(2026, 3, 5), QTime(19, 45 + i), Qt::LocalTime);
            o.items = {RestaurantCartItem(RestaurantMenuItem(QStringLiteral("d"), QStringLiteral("Dal"), QStringLiteral("c"),
                                                             QString(), FoodType::veg, QString(), 100), 2)};
            list.append(o);
        }
        c().orders().orders().replace(list);
    }
    // The status texts and the formatted time of the order at index i.
    Q_INVOKABLE void setOrderTexts(int i, const QString &orderStatusText, const QString &statusText,
                                   const QString &formattedTime)
    {
        QList<RestaurantOrder> list = c().orders().orders().items();
        list[i].orderStatusText = orderStatusText;
        list[i].statusText = statusText;
        list[i].formattedTime = formattedTime;
        list[i].createdAt = QDateTime(QDate(2025, 12, 16), QTime(20, 30), Qt::LocalTime);
        c().orders().orders().replace(list);
    }
    // The dish name of the line of the order at index i.
    Q_INVOKABLE void setLineName(int i, const QString &name)
    {
        QList<RestaurantOrder> list = c().orders().orders().items();
        list[i].items[0].menuItem.name = name;
        c().orders().orders().replace(list);
    }
    // A dashboard answer as the server would send it.
    Q_INVOKABLE void setDashboard(const QString &json)
    {
        c().session().setDashboardData(RestaurantDashboardResponse::fromJson(Json::parse(json.toStdString())));
    }
};

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        quenmora::test::QuickRig::instance()->doubles();
        m_hooks = new DashboardHooks(this);
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        qmlRegisterSingletonInstance("QuenmoraTest", 1, 0, "DashboardHooks", m_hooks);
    }

private:
    DashboardHooks *m_hooks = nullptr;
};

}  // namespace dashboard_qml

QUENMORA_QUICK_TEST(tst_dashboard_qml, dashboard_qml::Setup)
#include "tst_dashboard_qml.moc"
