// A write still waiting for the server when its controller goes (a test's end, the program's)
// or its user signs out: its answer comes later and touches nothing of what went, frees its
// one-write lock, and tells the next session nothing.
#include "TestMain.h"
#include "OrdersFixture.h"
#include "RequestsEnded.h"

#include "restaurant/controllers/DomainBase.h"
#include "restaurant/controllers/catalogue/CatalogueDomain.h"
#include "restaurant/controllers/floor/FloorDomain.h"
#include "restaurant/controllers/kitchen/KitchenDomain.h"
#include "restaurant/controllers/session/SessionDomain.h"

#include <functional>

using namespace quenmora::test;
using quenmora::wire::Json;

namespace {

RestaurantKOT waitingTicket()
{
    RestaurantKOT k;
    k.id = QStringLiteral("101");
    k.kotNumber = QStringLiteral("KOT #12");
    k.orderNumber = QStringLiteral("ORD-57");
    k.status = KotStatus::newKot;
    k.statusText = QStringLiteral("pending");
    RestaurantKOTItem dal;
    dal.id = 1;
    dal.name = QStringLiteral("Dal");
    dal.quantity = 1;
    RestaurantKOTItem naan;
    naan.id = 2;
    naan.name = QStringLiteral("Naan");
    naan.quantity = 2;
    k.items = {dal, naan};
    k.itemIds = {101};
    return k;
}

// A write of the controller's: what it readies, the request it sends, and how it starts.
struct InFlight {
    const char *name;
    QByteArray method;
    QString path;
    std::function<void(RestaurantController &)> ready;
    std::function<QCoro::Task<>(RestaurantController &)> start;
};

QCoro::Task<> ended(QCoro::Task<bool> write)
{
    co_await std::move(write);
}

const QList<InFlight> &writes()
{
    static const QList<InFlight> all{
        {"kitchen stage", "PUT", QStringLiteral("/api/v1/kots/101/status"),
         [](RestaurantController &c) { c.kitchen().kots().replace({waitingTicket()}); },
         [](RestaurantController &c) { return c.kitchen().advanceKotStatus(QStringLiteral("101")); }},
        {"ticket cancel", "POST", QStringLiteral("/api/v1/kots/101/cancel"),
         [](RestaurantController &c) { c.kitchen().kots().replace({waitingTicket()}); },
         [](RestaurantController &c) { return ended(c.kitchen().cancelKot(QStringLiteral("101"))); }},
        {"ticket line removal", "POST", QStringLiteral("/api/v1/kots/items/1/cancel"),
         [](RestaurantController &c) { c.kitchen().kots().replace({waitingTicket()}); },
         [](RestaurantController &c) { return ended(c.kitchen().removeKotItem(QStringLiteral("101"), 0)); }},
        {"reservation delete", "DELETE", QStringLiteral("/api/v1/reservations/4"), [](RestaurantController &) {},
         [](RestaurantController &c) { return ended(c.floor().deleteReservation(QStringLiteral("4"))); }},
        {"payment", "POST", QStringLiteral("/api/v1/pos/orders/57/pay"),
         [](RestaurantController &c) {
             RestaurantOrder o = order(QStringLiteral("57"), QStringLiteral("ORD-57"));
             o.total = 450;
             c.orders().orders().replace({o});
         },
         [](RestaurantController &c) { return ended(c.orders().payPosOrderApi(57, QStringLiteral("Cash"), 450)); }},
        {"new order", "POST", QStringLiteral("/api/v1/pos/orders"),
         [](RestaurantController &c) {
             c.cart().assignOrderType(OrderType::takeaway);
             c.cart().cartItems().append(RestaurantCartItem(dish(QStringLiteral("11"), QStringLiteral("Paneer Tikka"), 240), 1));
         },
         [](RestaurantController &c) -> QCoro::Task<> { co_await c.orders().submitPosOrderApi({QStringLiteral("kot")}); }},
        // A load ends the same way.
        {"POS catalogue load", "GET", QStringLiteral("/api/v1/pos/categories"), [](RestaurantController &) {},
         [](RestaurantController &c) { return c.catalogue().fetchPosInitialData(); }},
    };
    return all;
}

}  // namespace

class TestWritesInFlight : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { quenmora::DependencyContainer::reset(); }

    void aWriteOutlivesItsSession_data()
    {
        QTest::addColumn<int>("write");
        QTest::addColumn<bool>("signOut");  // else the controller goes
        for (int i = 0; i < writes().size(); ++i) {
            QTest::addRow("%s, controller gone", writes().at(i).name) << i << false;
            QTest::addRow("%s, signed out", writes().at(i).name) << i << true;
        }
    }
    void aWriteOutlivesItsSession()
    {
        QFETCH(int, write);
        QFETCH(bool, signOut);
        const InFlight &w = writes().at(write);
        OrdersFixture f;
        f.server->on("POST", "/api/v1/auth/logout").reply(200, Json{{"status", true}});
        // The write's answer comes once the session is over: accepted, or for the kitchen the
        // order's status after it.
        const Json accepted{{"status", true}, {"success", true}, {"message", "Done"},
                            {"order", Json{{"id", 57}, {"order_number", "57"}, {"total", 450}}}};
        f.server->on(w.method, w.path).reply(200, accepted).delay(2000).reply(200, accepted);
        f.server->otherwise().reply(200, Json{{"status", true}});
        w.ready(*f.c);
        QCoro::Task<> running = w.start(*f.c);
        QTRY_COMPARE(f.server->count(w.method, w.path), 1);
        f.banners->clear();
        if (signOut)
            await(f.c->session().logout());
        else
            f.c.reset();
        await(std::move(running));
        QVERIFY(requestsEnded());
        // Nothing of it is told to whoever comes next (a sign-out says its own).
        QCOMPARE(f.banners->lines().filter(QStringLiteral("Logged out")).size(), f.banners->lines().size());

        // Its lock is free: the next session's same write is sent.
        if (!f.c)
            f.c = std::make_unique<RestaurantController>();
        w.ready(*f.c);
        QCoro::Task<> again = w.start(*f.c);
        QTRY_COMPARE(f.server->count(w.method, w.path), 2);
        await(std::move(again));
        QVERIFY(requestsEnded());
    }
};

QUENMORA_TEST(TestWritesInFlight)
#include "tst_writes_in_flight.moc"
