// How long an order's submission holds the till when the server does not answer: for one answer
// wait from its start, not again for each reload it starts afterwards.
#include "TestMain.h"
#include "OrdersFixture.h"

using namespace quenmora::test;
using quenmora::wire::Json;

namespace {
// A ticket list that takes about ten seconds to arrive, in parts of 16 KiB every 100 ms: each
// part starts the answer wait again, so it is never given up for silence.
void slowTickets(ScriptedHttpServer &server)
{
    const QByteArray body = "{\"status\":true,\"kots\":[],\"note\":\"" + QByteArray(1600 * 1024, 'x') + "\"}";
    server.on("GET", "/api/v1/kots").replyText(200, body, "application/json").trickle(16 * 1024, 100);
}
}  // namespace

class TestOrderWaits : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { quenmora::DependencyContainer::reset(); }

    // A KOT whose order got no answer ends with it, when its wait ends: the reloads it
    // starts run on without holding the till, so a silent server keeps KOT busy for one wait, not
    // one per reload, and one that trickles its answer a byte at a time for no longer either.
    void aKotWithoutAnswerDoesNotWaitForItsReloads_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("failure");
        const QString noAnswer = QStringLiteral("Connection error: No answer from the server within 1 second");
        QTest::newRow("connection closed") << QStringLiteral("closed")
                                           << QStringLiteral("Connection error: The server closed the connection "
                                                             "without answering");
        QTest::newRow("silent server") << QStringLiteral("silent") << noAnswer;
        QTest::newRow("a byte every 50 ms") << QStringLiteral("trickle") << noAnswer;
    }
    void aKotWithoutAnswerDoesNotWaitForItsReloads()
    {
        QFETCH(QString, answer);
        QFETCH(QString, failure);
        OrdersFixture f;
        RestaurantController &c = *f.c;
        c.cart().assignOrderType(OrderType::takeaway);
        c.cart().cartItems().append(RestaurantCartItem(dish(QStringLiteral("11"), QStringLiteral("Paneer Tikka"), 240), 1));
        f.api->setAnswerWait(std::chrono::seconds(1));
        // Every reload is as silent as the order.
        f.server->clearScript();
        f.server->otherwise().reply(200, Json{{"status", true}}).delay(600000);
        const Json placed{{"status", true}, {"order", Json{{"id", 57}, {"order_number", "57"}}}};
        if (answer == u"closed")
            f.server->on("POST", "/api/v1/pos/orders").closeAfterReading();
        else if (answer == u"silent")
            f.server->on("POST", "/api/v1/pos/orders").reply(200, placed).delay(600000);
        else  // some 150 bytes: about seven seconds for the whole answer
            f.server->on("POST", "/api/v1/pos/orders").reply(200, placed).trickle(1, 50);

        const RestaurantOrderSubmission r = await(c.orders().submitPosOrderApi({QStringLiteral("kot")}));
        QVERIFY(!r.created);
        QVERIFY(r.reply);
        QCOMPARE(QString::fromStdString(r.reply->value("message", std::string())), failure);
        QVERIFY2(f.banners->last().startsWith(QStringLiteral("error: No confirmation from the server")), qPrintable(f.banners->last()));
        QVERIFY(!OrdersDomain::submissionRunning());
        QVERIFY(!c.cart().isOrderProcessing());
        QCOMPARE(c.cart().cartItems().size(), 1);
        // The tickets' reload is on its way: the submission did not wait for it.
        QVERIFY(!c.kitchen().kotsLoad().failed);
        QTRY_COMPARE(f.server->count("GET", "/api/v1/kots"), 1);
        f.server->stop();
        QTRY_VERIFY(c.kitchen().kotsLoad().failed);
    }

    // A KOT the server placed waits for the new ticket only within the submission's wait: a ticket
    // list still arriving then is not waited for (it would hold KOT for another whole wait, or as
    // long as the list trickles in), and the till is free with the order placed.
    void aPlacedKotWaitsForItsTicketsWithinTheWait()
    {
        OrdersFixture f;
        RestaurantController &c = *f.c;
        c.cart().assignOrderType(OrderType::takeaway);
        c.cart().cartItems().append(RestaurantCartItem(dish(QStringLiteral("11"), QStringLiteral("Paneer Tikka"), 240), 1));
        f.api->setAnswerWait(std::chrono::seconds(1));
        f.server->on("POST", "/api/v1/pos/orders")
            .reply(200, Json{{"status", true}, {"order", Json{{"id", 57}, {"order_number", "57"}}}});
        slowTickets(*f.server);

        const RestaurantOrderSubmission r = await(c.orders().submitPosOrderApi({QStringLiteral("kot")}));
        QVERIFY(r.created);
        QVERIFY(!OrdersDomain::submissionRunning());
        QVERIFY(!c.cart().isOrderProcessing());
        QVERIFY(c.cart().cartItems().isEmpty());
        // The ticket list is still arriving: it was not waited for to its end.
        QVERIFY(!c.kitchen().kotsLoad().failed);
        QVERIFY(!c.kitchen().kotsLoad().everLoaded());
        f.server->stop();
        QTRY_VERIFY(c.kitchen().kotsLoad().failed);
    }
};

QUENMORA_TEST(TestOrderWaits)
#include "tst_order_waits.moc"
