// How long an order's submission holds the till when the server does not answer: for its own
// request, not again for each reload it starts afterwards.
#include "TestMain.h"
#include "OrdersFixture.h"

using namespace quenmora::test;
using quenmora::wire::Json;

class TestOrderWaits : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { quenmora::DependencyContainer::reset(); }

    // A KOT whose order got no answer ends with it: the tickets' reload it starts runs on without
    // holding the till, so a silent server keeps KOT busy for one wait, not one per reload.
    void aKotWithoutAnswerDoesNotWaitForItsReloads()
    {
        OrdersFixture f;
        RestaurantController &c = *f.c;
        c.cart().assignOrderType(OrderType::takeaway);
        c.cart().cartItems().append(RestaurantCartItem(dish(QStringLiteral("11"), QStringLiteral("Paneer Tikka"), 240), 1));
        f.api->setAnswerWait(std::chrono::seconds(10));
        f.server->on("POST", "/api/v1/pos/orders").closeAfterReading();
        f.server->on("GET", "/api/v1/kots").reply(200, Json{{"status", true}, {"kots", Json::array()}}).delay(600000);

        const RestaurantOrderSubmission r = await(c.orders().submitPosOrderApi({QStringLiteral("kot")}));
        QVERIFY(!r.created);
        QVERIFY(!OrdersDomain::submissionRunning());
        QVERIFY(!c.cart().isOrderProcessing());
        QCOMPARE(c.cart().cartItems().size(), 1);
        // The tickets' reload is still on its way: the submission did not wait for it.
        QVERIFY(!c.kitchen().kotsLoad().failed);
        f.server->stop();
        QTRY_VERIFY(c.kitchen().kotsLoad().failed);
    }
};

QUENMORA_TEST(TestOrderWaits)
#include "tst_order_waits.moc"
