// Qt Quick tests of the kitchen and service display screens. The controller talks to the Rig's
// scripted server; a hook object scripts its answers and fills the controller's lists; the Rig
// records the banners and the requests the screens caused.
#include "PlatformDoubles.h"
#include "QuickRig.h"
#include "ScriptedHttpServer.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/controllers/admin/AdminDomain.h"
#include "restaurant/controllers/catalogue/CatalogueDomain.h"
#include "restaurant/models/PosTable.h"
#include "restaurant/models/RestaurantCartItem.h"
#include "restaurant/models/RestaurantKOT.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/RestaurantWaiterRequest.h"
#include "restaurant/models/RestaurantSession.h"
#include "restaurant/services/printer/ThermalPrinter.h"

#include <QtGui/QImage>
#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>
#include "QuickTestMain.h"

namespace orders_qml {

using Json = quenmora::wire::Json;

// The QML tests call these methods to set the scene, and the screens then load from the scripted
// server or read the controller's lists directly. A test calls reset() first, because it wipes the
// script; any serve, accept, refuse or fail method called earlier would lose its answers.
class ServiceHooks : public QObject {
    Q_OBJECT
public:
    explicit ServiceHooks(QObject *parent)
        : QObject(parent), m_printer(quenmora::test::QuickRig::instance()->doubles().printer),
          m_server(&quenmora::test::QuickRig::instance()->server())
    {
    }
    static RestaurantController &c() { return quenmora::test::QuickRig::controller(); }

    // A fresh script on the server, every list answering empty; no requests, banners nor printed
    // bytes so far; the controller's lists emptied.
    Q_INVOKABLE void reset()
    {
        // The script is cleared before the empty answers are added below. Clearing it afterwards
        // would drop them too, and the screens' first loads would meet a server with no answers
        // for these routes.
        m_server->clearScript();
        m_server->clearRequests();
        quenmora::test::QuickRig::instance()->clearBanners();
        m_server->on("GET", QStringLiteral("/api/v1/orders")).reply(200, {{"status", true}, {"orders", Json::array()}});
        m_server->on("GET", QStringLiteral("/api/v1/pos/orders")).reply(200, {{"status", true}, {"orders", Json::array()}});
        m_server->on("GET", QStringLiteral("/api/v1/kots")).reply(200, {{"status", true}, {"kots", Json::array()}});
        m_server->on("GET", QStringLiteral("/api/v1/waiter-requests")).reply(200, {{"status", true}, {"requests_list", Json::array()}});
        c().kitchen().kots().replace({});
        c().floor().waiterRequests().replace({});
        c().cart().cartItems().replace({});
        c().orders().orders().replace({});
        // The cart starts as a dine-in for 3 without a note, which differs in every value from
        // what selectOtherOrderOnPos() sets. A test can therefore tell which of the two orders a
        // screen used or left behind.
        c().cart().setOrderType(OrderType::dineIn);
        c().cart().setPaxCount(3);
        c().cart().setOrderNote(QString());
        c().session().setRestaurant(std::nullopt);
        // The owner, who may take every action of these screens.
        c().admin().setUserRoles({QStringLiteral("Admin")});
        c().admin().setUserIsAdministrator(true);
        c().admin().setUserPermissions({});
        // Emptying the writes here means printed() returns just what was sent to the printer since
        // the last reset().
        m_printer->writes.clear();
    }
    // The POS is busy with another order: a takeaway for 2 with a note, at "Spice Hub".
    Q_INVOKABLE void selectOtherOrderOnPos()
    {
        c().cart().setOrderType(OrderType::takeaway);
        c().cart().setPaxCount(2);
        c().cart().setOrderNote(QStringLiteral("extra spicy"));
        RestaurantInfo info;
        info.name = QStringLiteral("Spice Hub");
        c().session().setRestaurant(info);
    }
    Q_INVOKABLE void connectPrinter()
    {
        // The printer must be listed under this address before the connect call below asks for the
        // same address. The result of connecting is dropped, so a test learns of it through
        // printerConnected().
        m_printer->printers = {{QStringLiteral("Counter"), QStringLiteral("00:11:22:33:44:55")}};
        thermalPrinterProvider()->connect(QStringLiteral("00:11:22:33:44:55")).then([](bool) {});
    }
    Q_INVOKABLE bool printerConnected() const { return thermalPrinterProvider()->isConnected(); }
    // What reached the printer, as text.
    Q_INVOKABLE QString printed() const { return QString::fromLatin1(m_printer->allBytes()); }
    // Today's tickets as the server lists them: "<id>:<status>:<table>:<line>[:<waiter>]" each.
    Q_INVOKABLE void serveTickets(const QStringList &tickets)
    {
        // The tickets replace the answer of the route, not the controller's list, so a screen
        // shows them after its next load. A text "7:<status>:T4:Dal" becomes ticket 7 with order
        // number ORD-7 at table T4. The colon separates the fields, so no field may contain one.
        Json list = Json::array();
        for (const QString &t : tickets) {
            const QStringList p = t.split(QLatin1Char(':'));
            Json order = {{"table_code", p.at(2).toStdString()}, {"number_of_pax", 4}};
            // Without a fifth field the waiter_name key is left out altogether instead of being
            // sent empty, which is how a test gets a ticket that has no waiter.
            if (p.size() > 4)
                order["waiter_name"] = p.at(4).toStdString();
            // The item's id is the ticket's id times ten (ticket 7 holds item 70), so items of
            // different tickets do not share an id. Each ticket has exactly one line, with
            // quantity 2.
            list.push_back({{"id", p.at(0).toLongLong()},
                            {"kot_number", p.at(0).toLongLong()},
                            {"order_number", "ORD-" + p.at(0).toStdString()},
                            {"status", p.at(1).toStdString()},
                            {"order", order},
                            {"order_type", "dine_in"},
                            {"items", {{{"id", p.at(0).toLongLong() * 10}, {"item_name", p.at(3).toStdString()}, {"quantity", 2}}}}});
        }
        m_server->on("GET", QStringLiteral("/api/v1/kots")).reply(200, {{"status", true}, {"kots", list}});
    }
    Q_INVOKABLE void acceptTicketChanges(int ticketId)
    {
        // The path ends in a slash because both actions are appended to it: ticket 7 gives
        // /api/v1/kots/7/status and /api/v1/kots/7/cancel. Other tickets stay unscripted, so call
        // this once for each ticket a test changes.
        const QString path = QStringLiteral("/api/v1/kots/%1/").arg(ticketId);
        m_server->on("PUT", path + QStringLiteral("status")).reply(200, {{"status", true}});
        m_server->on("POST", path + QStringLiteral("cancel")).reply(200, {{"status", true}});
    }
    // The server settles the order's payment, and answers with the order as it holds it then
    // (the listed order, paid).
    Q_INVOKABLE void acceptPayment(int orderId)
    {
        // If the controller's list holds no order with this id, the answer stays at these three
        // fields. Call setOrders() first when the number, customer and total matter, since they
        // are copied at the time of this call.
        Json order{{"id", orderId}, {"payment_status", "paid"}, {"is_paid", true}};
        for (const RestaurantOrder &o : c().orders().orders()) {
            if (o.id != QString::number(orderId))
                continue;
            // remove() edits the string in place, so it works on a copy and the listed order keeps
            // its number. "#1042" in the list goes out as "1042".
            QString number = o.orderNumber;
            order["order_number"] = number.remove(QLatin1Char('#')).toStdString();
            order["customer"] = {{"name", o.customerName.toStdString()}};
            order["total"] = o.total;
            // The amount paid equals the total, so the answered order has nothing left to pay.
            order["amount_paid"] = o.total;
        }
        m_server->on("POST", QStringLiteral("/api/v1/pos/orders/%1/pay").arg(orderId))
            .reply(200, {{"status", true}, {"is_paid", 1}, {"order", order}});
    }
    // Orders "<id>:<number>:<paid 0/1>:<total>:<customer>[:<table>]", created a minute apart, oldest first.
    // The server's order list fails to load, so the list stays as set (with the changes made here).
    Q_INVOKABLE void setOrders(const QStringList &orders)
    {
        // The failure is a 200 with status false, not an HTTP error. With a successful empty
        // answer, as reset() scripts it, a reload could replace the orders set below.
        m_server->on("GET", QStringLiteral("/api/v1/orders")).reply(200, {{"status", false}});
        QList<RestaurantOrder> list;
        for (int i = 0; i < orders.size(); ++i) {
            const QStringList p = orders.at(i).split(QLatin1Char(':'));
            RestaurantOrder o;
            o.id = p.at(0);
            o.orderNumber = p.at(1);
            // Only the exact text "1" means paid. Status and payment method follow from it: a paid
            // order is completed and paid by upi, an unpaid one is in the kitchen with no method.
            o.isPaid = p.at(2) == QLatin1String("1");
            o.status = o.isPaid ? OrderStatus::completed : OrderStatus::inKitchen;
            o.paymentMethod = o.isPaid ? QStringLiteral("upi") : QString();
            o.total = p.at(3).toDouble();
            o.customerName = p.at(4);
            if (p.size() > 5)
                o.tableCode = p.at(5);
            // The index serves as the minute: the first order is created at 19:00, the third at
            // 19:02. A list may hold at most 60 orders, as QTime(19, 60) is not a valid time.
            o.createdAt = QDateTime(QDate(2026, 3, 5), QTime(19, i), Qt::LocalTime);
            // Each order gets the same line of two Dal. The total comes from the text alone and is
            // not worked out from this line, so the two need not agree.
            o.items = {RestaurantCartItem(RestaurantMenuItem(QStringLiteral("d"), QStringLiteral("Dal"), QStringLiteral("c"),
                                                             QString(), FoodType::veg, QString(), 100), 2)};
            list.append(o);
        }
        c().orders().orders().replace(list);
    }
    // Calls as the server lists them: "<id>:<table>:<area>:<type>:<resolved 0/1>:<order id or empty>:<total or empty>".
    Q_INVOKABLE void serveCalls(const QStringList &calls)
    {
        Json list = Json::array();
        for (const QString &text : calls) {
            // split() keeps empty parts, so a call without an order still has to write its last
            // two colons: "3:T7:Terrace:water:0::" gives seven parts. Leaving them off would make
            // p.at(5) or p.at(6) run past the end of the list.
            const QStringList p = text.split(QLatin1Char(':'));
            Json call = {{"id", p.at(0).toLongLong()},
                         {"table_code", p.at(1).toStdString()},
                         {"area_name", p.at(2).toStdString()},
                         {"request_type", p.at(3).toStdString()},
                         {"is_resolved", p.at(4) == QLatin1String("1")},
                         {"requested_at", QDateTime::currentDateTime().addSecs(-120).toString(Qt::ISODate).toStdString()}};
            // Either an order id or a total marks the call as having an active order, so a test
            // can serve one without the other. With both empty, the keys are absent from the call.
            if (!p.at(5).isEmpty()) {
                call["has_active_order"] = true;
                call["order_id"] = p.at(5).toLongLong();
            }
            if (!p.at(6).isEmpty()) {
                call["has_active_order"] = true;
                call["order_total"] = p.at(6).toDouble();
            }
            list.push_back(call);
        }
        m_server->on("GET", QStringLiteral("/api/v1/waiter-requests")).reply(200, {{"status", true}, {"requests_list", list}});
        // The restaurant's tables, which the raise-call sheet offers.
        m_server->on("GET", QStringLiteral("/api/v1/pos/tables"))
            .reply(200, {{"status", true},
                         {"tables", {{{"id", 7}, {"table_code", "T7"}, {"area_name", "Terrace"}},
                                     {{"id", 8}, {"table_code", "T8"}, {"area_name", "Terrace"}}}}});
        // The controller's tables are emptied so that none from an earlier test remain, and T7 and
        // T8 have to come from the answer scripted above.
        c().catalogue().posTables().replace({});
        m_server->on("POST", QStringLiteral("/api/v1/waiter-requests/call")).reply(200, {{"status", true}});
        m_server->on("POST", QStringLiteral("/api/v1/waiter-requests")).reply(200, {{"status", true}});
        m_server->on("POST", QStringLiteral("/api/v1/waiter-requests/complete")).reply(200, {{"status", true}});
    }
    // Every change of the calls is refused for want of the permission.
    Q_INVOKABLE void refuseCallChanges()
    {
        const Json refused{{"status", false},
                           {"message", "You do not have permission to perform this action. Required: Update Waiter Request."}};
        // The fallback covers requests with no script of their own. The three POST routes are
        // named as well because serveCalls() scripts them with success; call this method after
        // serveCalls(), or its answers would replace the refusals.
        m_server->otherwise().reply(403, refused);
        m_server->on("POST", QStringLiteral("/api/v1/waiter-requests")).reply(403, refused);
        m_server->on("POST", QStringLiteral("/api/v1/waiter-requests/call")).reply(403, refused);
        m_server->on("POST", QStringLiteral("/api/v1/waiter-requests/complete")).reply(403, refused);
    }
    // The ticket and call loads fail (the server is gone) or answer again.
    Q_INVOKABLE void failLoads(bool failing)
    {
        // Passing false brings back empty lists, not the tickets or calls served before the
        // failure. A test that wants those back must call serveTickets() or serveCalls() again.
        if (failing) {
            m_server->on("GET", QStringLiteral("/api/v1/kots")).reply(500, {{"message", "Server Error"}});
            m_server->on("GET", QStringLiteral("/api/v1/waiter-requests")).reply(500, {{"message", "Server Error"}});
        } else {
            m_server->on("GET", QStringLiteral("/api/v1/kots")).reply(200, {{"status", true}, {"kots", Json::array()}});
            m_server->on("GET", QStringLiteral("/api/v1/waiter-requests")).reply(200, {{"status", true}, {"requests_list", Json::array()}});
        }
    }
    // How far the ink of a grabbed text leans: the slope of the ink's centre, row by row, in
    // pixels to the right per pixel up (0 for upright letters, about 0.2 for italic ones).
    Q_INVOKABLE double inkLean(const QVariant &grabbed) const
    {
        // The fixed 32-bit format gives each pixel its own colour and alpha, whatever format the
        // grab arrived in.
        const QImage image = grabbed.value<QImage>().convertToFormat(QImage::Format_ARGB32);
        QList<QPointF> centres;
        for (int y = 0; y < image.height(); ++y) {
            double weight = 0;
            double sum = 0;
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                // Ink is opacity times darkness: opaque black gives 255, while white or fully
                // transparent pixels give 0. The limit of 40 keeps faint edges and a pale
                // background out of the row's centre; an opaque grey of 215 gives exactly 40 and
                // is left out.
                const double ink = qAlpha(c) * (255 - qGray(c)) / 255.0;
                if (ink > 40) {
                    weight += ink;
                    sum += ink * x;
                }
            }
            // Rows without ink, such as the margins, add no centre, which also avoids a division
            // by zero.
            if (weight > 0)
                centres.append(QPointF(sum / weight, y));
        }
        // Fewer than five inked rows are too few to measure a slope. The huge result fits neither
        // upright nor italic text, so an empty grab cannot pass as either.
        if (centres.size() < 5)
            return 1e9;
        double mx = 0, my = 0;
        for (const QPointF &p : centres) {
            mx += p.x();
            my += p.y();
        }
        mx /= centres.size();
        my /= centres.size();
        // This is the least-squares slope of x over y. The divisor cannot be zero, because at
        // least five centres remain and each has a different y.
        double num = 0, den = 0;
        for (const QPointF &p : centres) {
            num += (p.y() - my) * (p.x() - mx);
            den += (p.y() - my) * (p.y() - my);
        }
        // Image rows count downwards, so the sign is turned to give the lean per pixel up. A
        // centre moving evenly from x 10 at the top row to x 8 ten rows lower has slope -0.2,
        // which returns 0.2.
        return -num / den;
    }

    // The server's order <id>, placed, with one line; its status updates are accepted.
    Q_INVOKABLE void serveBillOrder(int orderId)
    {
        // The figures agree with each other: 2 at 200 make the amount and subtotal of 400, and the
        // total of 420 stands 20 above it. Two zeros are put before the id whatever its length, so
        // order 7 is "Order #007".
        const Json order{{"id", orderId},
                         {"order_number", "Order #00" + std::to_string(orderId)},
                         {"order_type", "dine_in"},
                         {"order_status", "placed"},
                         {"sub_total", 400},
                         {"total", 420},
                         {"items", Json::array({Json{{"id", 901}, {"item_name", "Paneer Tikka"}, {"quantity", 2}, {"price", 200}, {"amount", 400}}})}};
        const QString path = QStringLiteral("/api/v1/orders/%1").arg(orderId);
        m_server->on("GET", path).reply(200, {{"status", true}, {"order", order}});
        m_server->on("PUT", path + QStringLiteral("/status")).reply(200, {{"status", true}});
    }
    Q_INVOKABLE int ticketStatus(const QString &ticketId)
    {
        // The status is read from the controller's list, so it shows what the screen's action did
        // there and not what the server was sent. An unknown ticket gives -1.
        const qsizetype at = c().kitchen().kots().indexWhere([&](const RestaurantKOT &t) { return t.id == ticketId; });
        return at < 0 ? -1 : int(c().kitchen().kots().at(at).status);
    }

private:
    // Both pointers belong to the rig and are only borrowed here, so the rig must outlive the
    // hooks.
    quenmora::test::FakeThermalPrinter *m_printer;
    quenmora::test::ScriptedHttpServer *m_server;
};

// Qt Quick Test calls applicationAvailable() before qmlEngineAvailable(), and the second slot
// relies on the object made in the first.
class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    // The hooks are made here and not in a constructor because making them already fetches the
    // rig's printer and server. Setup is their parent and deletes them.
    void applicationAvailable() { m_hooks = new ServiceHooks(this); }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // The import path lets the tests import QML modules that are built into the program's
        // resources.
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        qmlRegisterSingletonInstance("QuenmoraTest", 1, 0, "ServiceHooks", m_hooks);
    }

private:
    ServiceHooks *m_hooks = nullptr;
};

}  // namespace orders_qml

QUENMORA_QUICK_TEST(tst_orders_qml, orders_qml::Setup)
#include "tst_orders_qml.moc"
