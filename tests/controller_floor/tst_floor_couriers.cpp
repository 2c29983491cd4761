// Delivery executives: the load with its counts and filters, the rider forms' requests and
// texts, deletion, dialling codes and a rider's orders.
#include "TestMain.h"
#include "FloorFixture.h"

#include "restaurant/models/RestaurantDeliveryExecutive.h"
#include "restaurant/models/RestaurantOrder.h"

#include <QtTest/QSignalSpy>

using quenmora::test::await;
using quenmora::test::FloorFixture;
using quenmora::wire::Json;

namespace {

// Only the id and the name are set, because the tests tell riders apart by id; rider("7") gets the
// name "Rider 7" and leaves the other fields at their defaults.
RestaurantDeliveryExecutive rider(const QString &id)
{
    RestaurantDeliveryExecutive r;
    r.id = id;
    r.name = QStringLiteral("Rider ") + id;
    return r;
}

// Reduces the rider list to its ids in list order, so a single comparison checks which riders are
// present, their order and any duplicates.
QStringList courierIds(const RestaurantController &c)
{
    QStringList ids;
    for (const RestaurantDeliveryExecutive &r : c.people().deliveryExecutives())
        ids.append(r.id);
    return ids;
}

}  // namespace

// Each test builds its own FloorFixture, so riders, scripted replies and recorded requests do not
// carry over between tests or data rows. The fixture's server records what the controller sends,
// which lets a test check both the request and the state left in the people domain. The class has
// Q_OBJECT in a source file, so the moc include at the end must stay.
class TestCouriers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every row starts from the rider "old" and the meta {"total":1}. A row that expects either of
    // them back therefore proves that the load left that part untouched.
    void loadRules_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QByteArray>("meta");
        const QStringList kept{QStringLiteral("old")};
        const QByteArray oldMeta("{\"total\":1}");
        // The bare 2 in the list is not an object and is skipped, so three entries give two
        // riders. Numeric ids arrive as text: 1 becomes "1".
        QTest::newRow("nested list and meta")
            << QByteArray("{\"success\":true,\"data\":{\"executives\":[{\"id\":1},2,{\"id\":3}],\"meta\":{\"total_count\":2}}}")
            << QStringList{QStringLiteral("1"), QStringLiteral("3")} << QByteArray("{\"total_count\":2}");
        // Both places carry a meta here: {"a":1} inside data and {"b":2} beside it. The outer one
        // is kept, and the empty executives list still replaces the old riders.
        QTest::newRow("top-level meta wins")
            << QByteArray("{\"status\":true,\"data\":{\"executives\":[],\"meta\":{\"a\":1}},\"meta\":{\"b\":2}}") << QStringList{}
            << QByteArray("{\"b\":2}");
        // The riders may also be the data value itself. There is no meta in this reply, so the
        // earlier one stays.
        QTest::newRow("data list") << QByteArray("{\"status\":true,\"data\":[{\"id\":5}]}") << QStringList{QStringLiteral("5")}
                                   << oldMeta;
        // Acceptance alone is enough to clear the riders, even when no list is found in data. The
        // meta is treated separately and stays.
        QTest::newRow("accepted without a list empties") << QByteArray("{\"status\":true,\"data\":{\"x\":1}}") << QStringList{}
                                                         << oldMeta;
        // The refusal carries a rider and a meta on purpose: neither may be taken over.
        QTest::newRow("refused keeps") << QByteArray("{\"success\":false,\"status\":false,\"data\":[{\"id\":5}],\"meta\":{\"c\":3}}")
                                       << kept << oldMeta;
        // Acceptance needs the boolean true. The number 1 counts as a refusal, so rider 5 is
        // ignored.
        QTest::newRow("status as number keeps") << QByteArray("{\"status\":1,\"data\":[{\"id\":5}]}") << kept << oldMeta;
    }
    void loadRules()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, ids);
        QFETCH(QByteArray, meta);
        FloorFixture f;
        f.c().people().deliveryExecutives().replace({rider(QStringLiteral("old"))});
        f.c().people().setDeliveryExecutivesMeta(Json{{"total", 1}});
        f.server->on("GET", "/api/v1/delivery-executives").replyText(200, body, "application/json");
        // The spy has to exist before the fetch starts, or it would miss the change to "loading".
        QSignalSpy busy(&f.c().people(), &PeopleDomain::isDeliveryExecutivesLoadingChanged);
        await(f.c().people().fetchDeliveryExecutivesApi());
        QCOMPARE(courierIds(f.c()), ids);
        // The expected bytes are parsed and dumped again, so both sides are written in the same
        // format and only the content is compared.
        QCOMPARE(f.c().people().deliveryExecutivesMeta().dump(), Json::parse(meta.constData()).dump());
        // Two signals are one switch to loading and one back; a third would mean that the flag
        // flickered during a single load.
        QCOMPARE(busy.count(), 2);
        QVERIFY(f.banners->requests.isEmpty());
    }

    void serverDownKeepsTheRiders()
    {
        FloorFixture f;
        f.c().people().deliveryExecutives().replace({rider(QStringLiteral("old"))});
        // The server is stopped after the fixture is built, so the request fails at the connection
        // and there is no reply to judge. The riders must survive this, and the loading flag must
        // be cleared on this path too.
        f.server->stop();
        await(f.c().people().fetchDeliveryExecutivesApi());
        QCOMPARE(courierIds(f.c()), QStringList{QStringLiteral("old")});
        QVERIFY(!f.c().people().isDeliveryExecutivesLoading());
    }

    void filterQuery_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QByteArray>("query");
        QTest::newRow("no filter") << QString() << QString() << QByteArray("all=true");
        // The status is sent in lower case with the blank turned into an underscore: "On Delivery"
        // becomes on_delivery.
        QTest::newRow("status with a blank") << QString() << QStringLiteral("On Delivery") << QByteArray("status=on_delivery&all=true");
        // "ALL" stands for no status filter whatever its case, so the status parameter is left out
        // and only the search is sent.
        QTest::newRow("all in any case") << QStringLiteral("ravi") << QStringLiteral("ALL") << QByteArray("search=ravi&all=true");
    }
    void filterQuery()
    {
        QFETCH(QString, search);
        QFETCH(QString, status);
        QFETCH(QByteArray, query);
        FloorFixture f;
        // An empty cell in the row stands for a filter that was not given, so it is passed as
        // nullopt and not as an empty text. Only the recorded request matters here, so no reply is
        // set up.
        await(f.c().people().fetchDeliveryExecutivesApi(search.isEmpty() ? std::nullopt : std::optional<QString>(search),
                                               status.isEmpty() ? std::nullopt : std::optional<QString>(status)));
        // The raw query is compared as text, which also fixes the order of the parameters: search,
        // status, all.
        QCOMPARE(f.server->lastRequest().rawQuery, query);
    }

    void riderFormBody_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("sentPhone");
        QTest::addColumn<QString>("sentCode");
        // The digits are 919876543210, twelve of them. They begin with the code 91, which is cut
        // to leave 9876543210. The code itself is sent without its plus sign.
        QTest::newRow("code in front is cut") << QStringLiteral("+91-98765-43210") << QStringLiteral("+91")
                                              << QStringLiteral("9876543210") << QStringLiteral("91");
        // This number also begins with 91, but it has just ten digits. Cutting the code would
        // leave eight, so the number is sent whole.
        QTest::newRow("ten digits stay whole") << QStringLiteral("9198765432") << QStringLiteral("+91")
                                               << QStringLiteral("9198765432") << QStringLiteral("91");
        // The blanks around the code and inside the number are dropped first: 447911123456 without
        // 44 is 7911123456.
        QTest::newRow("other code") << QStringLiteral("44 7911 123456") << QStringLiteral(" +44 ")
                                    << QStringLiteral("7911123456") << QStringLiteral("44");
    }
    void riderFormBody()
    {
        QFETCH(QString, phone);
        QFETCH(QString, code);
        QFETCH(QString, sentPhone);
        QFETCH(QString, sentCode);
        FloorFixture f;
        f.server->on("POST", "/api/v1/delivery-executives").reply(201, Json{{"success", true}});
        f.server->on("GET", "/api/v1/delivery-executives").reply(200, Json{{"status", true}, {"data", Json::array({Json{{"id", 4}}})}});
        // The padded name and the display form of the status are deliberate: the body below must
        // hold the trimmed name and on_delivery.
        QVERIFY(await(f.c().people().addDeliveryExecutive(QStringLiteral("  Ravi Kumar "), phone, code, QStringLiteral("On Delivery"))));
        const Json expected = Json{{"name", "Ravi Kumar"},
                                   {"phone", sentPhone.toStdString()},
                                   {"phone_code", sentCode.toStdString()},
                                   {"status", "on_delivery"}};
        // Every rider is read before the send (what an unknown outcome is read back against).
        QCOMPARE(f.trail().first(), QStringLiteral("GET /api/v1/delivery-executives"));
        // Index 1 is the POST, because index 0 is the read that comes before it.
        QCOMPARE(f.server->requests().at(1).json().dump(), expected.dump());
        // The reload after a change drops the screen's filter.
        QCOMPARE(f.trail().last(), QStringLiteral("GET /api/v1/delivery-executives"));
        QCOMPARE(f.server->lastRequest().rawQuery, QByteArray("all=true"));
        QCOMPARE(courierIds(f.c()), QStringList{QStringLiteral("4")});
        QVERIFY(f.banners->requests.isEmpty());
    }

    // Unlike an add, an update reads nothing before the send: the PUT comes first and the reload
    // follows. A GET placed before the PUT would fail the trail check.
    void updateSendsPut()
    {
        FloorFixture f;
        f.server->on("PUT", "/api/v1/delivery-executives/7").reply(200, Json{{"status", true}});
        QVERIFY(await(f.c().people().updateDeliveryExecutive(QStringLiteral("7"), QStringLiteral("Asha"), QStringLiteral("98765 43210"),
                                                    QStringLiteral("+91"), QStringLiteral("Available"))));
        QCOMPARE(f.trail(), (QStringList{QStringLiteral("PUT /api/v1/delivery-executives/7"),
                                         QStringLiteral("GET /api/v1/delivery-executives")}));
        QCOMPARE(f.server->requests().first().json()["status"].get<std::string>(), std::string("available"));
    }

    // The rows walk down the order in which a refusal's text is chosen: a field error, then the
    // message, then a fixed text.
    void refusalTexts_data()
    {
        QTest::addColumn<bool>("update");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("banner");
        // The field error beats the message "Invalid". Of the two fields, phone is written first
        // and wins although name sorts before it, and only the first text of its list is shown.
        QTest::newRow("first field error") << false
                                           << QByteArray("{\"message\":\"Invalid\",\"errors\":{\"phone\":[\"Phone taken\",\"x\"],\"name\":[\"y\"]}}")
                                           << QStringLiteral("Phone taken");
        // A field error may be a plain text as well as a list of texts.
        QTest::newRow("field error as text") << true << QByteArray("{\"errors\":{\"phone\":\"Too short\"}}")
                                             << QStringLiteral("Too short");
        // An empty errors object yields no text, so the choice falls through to the message.
        QTest::newRow("message") << false << QByteArray("{\"status\":false,\"message\":\"Limit reached\",\"errors\":{}}")
                                 << QStringLiteral("Limit reached");
        // With neither errors nor a message the banner shows a fixed text, which differs between
        // adding and updating.
        QTest::newRow("fixed text, add") << false << QByteArray("{\"status\":false}") << QStringLiteral("Failed to add delivery executive");
        QTest::newRow("fixed text, update") << true << QByteArray("{\"status\":\"true\"}")
                                            << QStringLiteral("Failed to update delivery executive");
    }
    void refusalTexts()
    {
        QFETCH(bool, update);
        QFETCH(QByteArray, body);
        QFETCH(QString, banner);
        FloorFixture f;
        f.c().people().deliveryExecutives().replace({rider(QStringLiteral("7"))});
        // The same 422 reply is scripted for whichever route the row uses, so both operations go
        // through the same choice of text.
        f.server->on(update ? "PUT" : "POST", update ? "/api/v1/delivery-executives/7" : "/api/v1/delivery-executives")
            .replyText(422, body, "application/json");
        const bool ok = update ? await(f.c().people().updateDeliveryExecutive(QStringLiteral("7"), QStringLiteral("A"), QStringLiteral("1"),
                                                                      QStringLiteral("+91"), QStringLiteral("available")))
                               : await(f.c().people().addDeliveryExecutive(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("+91"),
                                                                   QStringLiteral("available")));
        QVERIFY(!ok);
        QCOMPARE(f.banners->lines(), QStringList{QStringLiteral("error: ") + banner});
        // A create reads every rider before the send; nothing is sent again after a refusal.
        QCOMPARE(f.server->count(update ? "PUT" : "POST",
                                 update ? "/api/v1/delivery-executives/7" : "/api/v1/delivery-executives"), 1);
        // An update makes one request, the PUT. An add makes two, the read and the POST. A reload
        // after the refusal would raise either number.
        QCOMPARE(f.server->requests().size(), update ? 1 : 2);
        QCOMPARE(courierIds(f.c()), QStringList{QStringLiteral("7")});
    }

    void deletion()
    {
        FloorFixture f;
        // Rider 1 is listed twice, so an accepted deletion has to remove every match and not just
        // the first.
        f.c().people().deliveryExecutives().replace(
            {rider(QStringLiteral("1")), rider(QStringLiteral("2")), rider(QStringLiteral("1"))});
        // The replies are used in turn: the first deletion is refused in spite of the 200 status,
        // the second is accepted. The field error "in use" does not reach the banner, since
        // deletion does not show field errors, and with no message the fixed text is used.
        f.server->on("DELETE", "/api/v1/delivery-executives/1")
            .reply(200, Json{{"status", false}, {"errors", {{"id", Json::array({"in use"})}}}})
            .reply(200, Json{{"success", true}});
        f.server->on("DELETE", "/api/v1/delivery-executives/9").reply(200, Json{{"status", true}});

        // A refusal leaves the riders and shows the message chain only.
        QVERIFY(!await(f.c().people().deleteDeliveryExecutive(QStringLiteral("1"))));
        QCOMPARE(courierIds(f.c()).size(), 3);
        QCOMPARE(f.banners->lines(), QStringList{QStringLiteral("error: Failed to delete delivery executive")});

        QVERIFY(await(f.c().people().deleteDeliveryExecutive(QStringLiteral("1"))));
        QCOMPARE(courierIds(f.c()), QStringList{QStringLiteral("2")});
        // Rider 9 is not in the list. The server accepts the deletion, so the call succeeds and
        // the list stays as it was.
        QVERIFY(await(f.c().people().deleteDeliveryExecutive(QStringLiteral("9"))));
        QCOMPARE(courierIds(f.c()), QStringList{QStringLiteral("2")});
        // Nothing is reloaded and no success banner is shown.
        QCOMPARE(f.server->count("GET", QStringLiteral("/api/v1/delivery-executives")), 0);
        // The single banner is the one from the earlier refusal; the two accepted deletions added
        // none.
        QCOMPARE(f.banners->requests.size(), 1);
    }

    // Every row starts from the code "+1", so a row that expects it back proves that the reply was
    // not used.
    void phoneCodes_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("codes");
        const QStringList kept{QStringLiteral("+1")};
        // The number 91 and the text "+91" both become "+91" and are kept once; "44" gains the
        // plus sign. Three entries give two codes.
        QTest::newRow("codes") << QByteArray("{\"success\":true,\"data\":[91,\"+91\",\"44\"]}")
                               << QStringList{QStringLiteral("+91"), QStringLiteral("+44")};
        // This load needs success to be true. A status of true alone is not enough here, although
        // it is for the rider load.
        QTest::newRow("status alone") << QByteArray("{\"status\":true,\"data\":[\"44\"]}") << kept;
        // An empty list does not clear the codes, whereas an empty rider list does clear the
        // riders.
        QTest::newRow("empty list") << QByteArray("{\"success\":true,\"data\":[]}") << kept;
        QTest::newRow("data not a list") << QByteArray("{\"success\":true,\"data\":{\"a\":\"44\"}}") << kept;
    }
    void phoneCodes()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, codes);
        FloorFixture f;
        f.c().people().setDeliveryPhoneCodes({QStringLiteral("+1")});
        f.server->on("GET", "/api/v1/delivery-executives/phone-codes").replyText(200, body, "application/json");
        await(f.c().people().fetchDeliveryPhoneCodesApi());
        QCOMPARE(f.c().people().deliveryPhoneCodes(), codes);
    }

    // An order is present in the list, yet none is returned for rider 1. The second call checks
    // that asking again gives the same answer.
    void aRiderHasNoOrders()
    {
        FloorFixture f;
        RestaurantOrder order;
        f.c().orders().orders().replace({order});
        QVERIFY(f.c().orders().ordersForExecutive(QStringLiteral("1")).isEmpty());
        QVERIFY(f.c().orders().ordersForExecutive(QStringLiteral("1")).isEmpty());
    }
};

QUENMORA_TEST(TestCouriers)

#include "tst_floor_couriers.moc"
