// The endpoint operations that send more than one request or build their own: the fallback
// chains in order, the bulk import, the photo and logo uploads and the dashboard.
#include "TestMain.h"
#include "AwaitTask.h"
#include "EndpointTestSupport.h"
#include "LogCapture.h"
#include "ScriptedHttpServer.h"
#include "restaurant/services/RestaurantApiService.h"

#include <QCoro/QCoroTask>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QtTest>

using namespace quenmora::test;
using Json = quenmora::wire::Json;

namespace {

QString qs(const char *text) { return QString::fromUtf8(text); }

// Scripts one route with replies given as JSON texts (single quotes); a text beginning with
// '<' is an error page answered with status 500.
void script(ScriptedHttpServer &server, const QByteArray &method, const QString &path, const QStringList &replies)
{
    auto &route = server.on(method, path);
    for (const QString &r : replies) {
        const QByteArray text = r.toUtf8();
        if (text.startsWith('<'))
            route.replyText(500, text);
        else
            route.reply(200, j(text.constData()));
    }
}

QStringList partNames(const RecordedRequest &request)
{
    QStringList names;
    for (const MultipartPart &p : request.parts())
        names << QString::fromUtf8(p.name);
    return names;
}

QString partValue(const RecordedRequest &request, const char *name)
{
    const auto part = request.part(name);
    return part ? QString::fromUtf8(part->data) : QStringLiteral("<none>");
}

QString messageOf(const Json &reply)
{
    const Json *m = quenmora::wire::present(reply, "message");
    return m ? quenmora::wire::textForm(*m) : QString();
}

}  // namespace

class EndpointChainsTest : public QObject {
    Q_OBJECT

private slots:
    void posMenusFallback_data();
    void posMenusFallback();
    void posItemsFallback_data();
    void posItemsFallback();
    void typedListWithBadEntryFails();
    void rolesFallback_data();
    void rolesFallback();
    void kotStatusChain_data();
    void kotStatusChain();
    void waiterCallChain_data();
    void waiterCallChain();
    void waiterCallWithBadHashFails();
    void resolveChain_data();
    void resolveChain();
    void resolveAll_data();
    void resolveAll();
    void bulkImportStopsAtFirstSuccess_data();
    void bulkImportStopsAtFirstSuccess();
    void bulkImportKitchenFields_data();
    void bulkImportKitchenFields();
    void bulkImportUnreadableFile();
    void bulkImportLaterAttemptFails_data();
    void bulkImportLaterAttemptFails();
    void bulkImportEndsWhenAnUploadFails_data();
    void bulkImportEndsWhenAnUploadFails();
    void dishPhoto();
    void settingsLogo();
    void settingsLogoFailures();
    void dashboardFailures();
    void dashboardHonoursTheCharset();
};

void EndpointChainsTest::posMenusFallback_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("menus");
    QTest::addColumn<int>("requests");
    QTest::newRow("first accepted") << qs("{'status':true,'menus':[{'id':1}]}") << qs("{'status':true,'menus':[{'id':9}]}")
                                    << qs("1") << 1;
    QTest::newRow("first empty, second accepted") << qs("{'status':true,'menus':[]}")
                                                  << qs("{'status':true,'menus':[{'id':2},{'id':3}]}") << qs("2,3") << 2;
    QTest::newRow("first refused, second from data") << qs("{'status':false,'menus':[{'id':1}]}")
                                                     << qs("{'status':true,'data':[{'id':4}]}") << qs("4") << 2;
    QTest::newRow("second empty accepted") << qs("{'status':true,'menus':[]}") << qs("{'status':true,'menus':[]}")
                                           << qs("") << 2;
    QTest::newRow("all refused") << qs("{'status':false}") << qs("{'status':false,'menus':[{'id':5}]}") << qs("") << 2;
    QTest::newRow("second bad entry") << qs("{'status':false}") << qs("{'status':true,'menus':[{'id':5},7]}")
                                      << qs("") << 2;
    QTest::newRow("second error page") << qs("{'status':false}") << qs("<html>down</html>") << qs("") << 2;
}

void EndpointChainsTest::posMenusFallback()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, menus);
    QFETCH(int, requests);
    ScriptedHttpServer server;
    script(server, "GET", "/api/v1/pos/menus", {first});
    script(server, "GET", "/api/v1/menus", {second});
    RestaurantApiService api(server.origin());

    QCOMPARE(show(await(api.getPosMenus())), menus);
    QCOMPARE(server.requests().size(), requests);
    QCOMPARE(server.requests().first().path, qs("/api/v1/pos/menus"));
    if (requests == 2)
        QCOMPARE(server.requests().last().path, qs("/api/v1/menus"));
}

void EndpointChainsTest::posItemsFallback_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("items");
    QTest::addColumn<int>("requests");
    QTest::newRow("first accepted") << qs("{'status':true,'items':[{'id':1}]}") << qs("{'status':true,'items':[{'id':9}]}")
                                    << qs("1") << 1;
    QTest::newRow("first refused, second accepted") << qs("{'status':false,'menu_items':[{'id':1}]}")
                                                    << qs("{'status':true,'data':[{'id':2},{'id':3}]}") << qs("2,3") << 2;
    QTest::newRow("first empty, second empty") << qs("{'status':true,'menu_items':[]}")
                                               << qs("{'status':true,'menu_items':[]}") << qs("") << 2;
    QTest::newRow("all refused") << qs("{'status':false}") << qs("{'status':false,'items':[{'id':4}]}") << qs("") << 2;
    QTest::newRow("second bad item") << qs("{'status':false}") << qs("{'status':true,'items':[{'id':4,'variations':{}}]}")
                                     << qs("") << 2;
}

void EndpointChainsTest::posItemsFallback()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, items);
    QFETCH(int, requests);
    ScriptedHttpServer server;
    script(server, "GET", "/api/v1/pos/items", {first});
    script(server, "GET", "/api/v1/menu-items", {second});
    RestaurantApiService api(server.origin());

    QCOMPARE(show(await(api.getPosItems(7))), items);
    QCOMPARE(server.requests().size(), requests);
    for (const RecordedRequest &r : server.requests())
        QCOMPARE(r.rawQuery, QByteArray("menu_id=7")); // the fallback carries the same query
}

void EndpointChainsTest::typedListWithBadEntryFails()
{
    ScriptedHttpServer server;
    script(server, "GET", "/api/v1/pos/tables", {qs("{'status':true,'tables':[{'id':1},2]}")});
    script(server, "GET", "/api/v1/pos/menus", {qs("{'status':true,'menus':['Lunch']}")});
    script(server, "GET", "/api/v1/pos/customers", {qs("{'status':false,'data':[[1]]}")});
    RestaurantApiService api(server.origin());

    QVERIFY_THROWS_EXCEPTION(quenmora::wire::ParseError, await(api.getPosTables()));
    QVERIFY_THROWS_EXCEPTION(quenmora::wire::ParseError, await(api.getPosMenus()));
    QVERIFY_THROWS_EXCEPTION(quenmora::wire::ParseError, await(api.getPosCustomers()));
    QCOMPARE(server.count("GET", "/api/v1/menus"), 0); // a failing first answer is no reason to fall back
}

void EndpointChainsTest::rolesFallback_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("requests");
    QTest::addColumn<QString>("result");
    const QString staffRoles = qs("{'roles':[{'id':2,'name':'waiter'}]}");
    QTest::newRow("status true") << qs("{'status':true}") << 1 << qs("{\"status\":true}");
    QTest::newRow("refused with data") << qs("{'status':false,'data':[]}") << 1 << qs("{\"status\":false,\"data\":[]}");
    QTest::newRow("refused with roles") << qs("{'roles':[{'id':1}]}") << 1 << qs("{\"roles\":[{\"id\":1}]}");
    QTest::newRow("refused bare") << qs("{'status':false,'roles':null}") << 2 << show(j(staffRoles.toUtf8().constData()));
    QTest::newRow("error page") << qs("<html>Not Found</html>") << 2 << show(j(staffRoles.toUtf8().constData()));
}

void EndpointChainsTest::rolesFallback()
{
    QFETCH(QString, first);
    QFETCH(int, requests);
    QFETCH(QString, result);
    ScriptedHttpServer server;
    script(server, "GET", "/api/v1/roles", {first});
    script(server, "GET", "/api/v1/staff/roles", {qs("{'roles':[{'id':2,'name':'waiter'}]}")});
    RestaurantApiService api(server.origin());

    QCOMPARE(show(await(api.getRoles())), result);
    QCOMPARE(server.requests().size(), requests);
    if (requests == 2)
        QCOMPARE(server.requests().last().path, qs("/api/v1/staff/roles"));
}

void EndpointChainsTest::kotStatusChain_data()
{
    QTest::addColumn<QString>("putReply");
    QTest::addColumn<QString>("postReply");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("requests");
    QTest::newRow("put accepted as text true") << qs("{'status':'true'}") << qs("{'status':false}") << true << 1;
    QTest::newRow("put refused, post accepted") << qs("{'status':false,'message':'Method not allowed'}")
                                                << qs("{'status':true}") << true << 2;
    QTest::newRow("post returns the kot") << qs("{'status':false}") << qs("{'kot':{'id':5}}") << true << 2;
    QTest::newRow("put server error, post refused") << qs("{'status':false,'message':'Server Error'}")
                                                    << qs("{'status':false}") << true << 2;
    QTest::newRow("put error page, post refused") << qs("<html>Server Error</html>") << qs("{'status':false}") << true
                                                  << 2;
    QTest::newRow("post server error only") << qs("{'status':false,'message':'Nope'}")
                                            << qs("{'status':false,'message':'Server Error'}") << false << 2;
    QTest::newRow("all refused") << qs("{'status':false}") << qs("{'status':'1'}") << false << 2;
}

void EndpointChainsTest::kotStatusChain()
{
    QFETCH(QString, putReply);
    QFETCH(QString, postReply);
    QFETCH(bool, accepted);
    QFETCH(int, requests);
    ScriptedHttpServer server;
    script(server, "PUT", "/api/v1/kots/5/status", {putReply});
    script(server, "POST", "/api/v1/kots/5/status", {postReply});
    RestaurantApiService api(server.origin());

    QCOMPARE(await(api.updateKotStatus(5, qs("food_ready"))), accepted);
    QCOMPARE(server.requests().size(), requests);
    QCOMPARE(server.requests().first().method, QByteArray("PUT"));
    QCOMPARE(server.requests().first().body, jText("{'status':'food_ready','kot_status':'food_ready'}"));
    if (requests == 2) {
        QCOMPARE(server.requests().last().method, QByteArray("POST"));
        QCOMPARE(server.requests().last().body,
                 jText("{'status':'food_ready','kot_status':'food_ready','_method':'PUT'}"));
    }
}

void EndpointChainsTest::waiterCallChain_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("callReply");
    QTest::addColumn<QString>("callBody");      // empty: no call request
    QTest::addColumn<bool>("plainCreate");
    const QString ok = qs("{'status':true,'message':'Called'}");
    const QString refused = qs("{'status':false,'message':'No such table'}");
    QTest::newRow("table id, call accepted") << qs("{'table_id':4,'request_type':'water'}") << ok
                                             << qs("{'table_id':4}") << false;
    QTest::newRow("table id, call refused") << qs("{'table_id':4,'request_type':'water'}") << refused
                                            << qs("{'table_id':4}") << true;
    QTest::newRow("table hash and id") << qs("{'table_hash':'h9','table_id':4}") << refused
                                       << qs("{'table_id':4,'table_hash':'h9'}") << true;
    QTest::newRow("null hash alone") << qs("{'table_hash':null,'area_name':'Hall'}") << refused << qs("{}") << true;
    QTest::newRow("no table") << qs("{'table_number':'T1'}") << ok << QString() << true;
}

void EndpointChainsTest::waiterCallChain()
{
    QFETCH(QString, body);
    QFETCH(QString, callReply);
    QFETCH(QString, callBody);
    QFETCH(bool, plainCreate);
    ScriptedHttpServer server;
    script(server, "POST", "/api/v1/waiter-requests/call", {callReply});
    script(server, "POST", "/api/v1/waiter-requests", {qs("{'status':true,'message':'Created'}")});
    RestaurantApiService api(server.origin());

    const Json result = await(api.createWaiterRequest(j(body.toUtf8().constData())));

    const auto calls = server.requestsTo("POST", "/api/v1/waiter-requests/call");
    QCOMPARE(calls.size(), callBody.isEmpty() ? 0 : 1);
    if (!callBody.isEmpty()) {
        QCOMPARE(calls.first().body, jText(callBody.toUtf8().constData()));
        QCOMPARE(server.requests().first().path, qs("/api/v1/waiter-requests/call"));
    }
    const auto creates = server.requestsTo("POST", "/api/v1/waiter-requests");
    QCOMPARE(creates.size(), plainCreate ? 1 : 0);
    if (plainCreate)
        QCOMPARE(creates.first().body, jText(body.toUtf8().constData())); // the whole body, unchanged
    QCOMPARE(messageOf(result), plainCreate ? qs("Created") : qs("Called"));
}

void EndpointChainsTest::waiterCallWithBadHashFails()
{
    ScriptedHttpServer server;
    RestaurantApiService api(server.origin());
    QVERIFY_THROWS_EXCEPTION(quenmora::wire::ParseError, await(api.createWaiterRequest(j("{'table_hash':12}"))));
    QCOMPARE(server.requests().size(), 0);
}

void EndpointChainsTest::resolveChain_data()
{
    QTest::addColumn<QString>("firstReply");
    QTest::addColumn<QString>("secondReply");
    QTest::addColumn<QString>("patchReply"); // empty: the connection drops
    QTest::addColumn<int>("requests");
    QTest::addColumn<QString>("message");
    QTest::newRow("second accepted") << qs("{'status':false}") << qs("{'status':true,'message':'Second'}")
                                     << qs("{'status':true}") << 2 << qs("Second");
    QTest::newRow("patch accepted") << qs("{'status':false}") << qs("{'status':'true'}")
                                    << qs("{'status':true,'message':'Patched'}") << 3 << qs("Patched");
    QTest::newRow("patch refused is returned") << qs("<html>Not Found</html>") << qs("{'status':false}")
                                               << qs("{'status':false,'message':'Gone'}") << 3 << qs("Gone");
    QTest::newRow("patch fails") << qs("{'status':false}") << qs("{'status':false}") << QString() << 3
                                 << qs("Connection error: ");
}

void EndpointChainsTest::resolveChain()
{
    QFETCH(QString, firstReply);
    QFETCH(QString, secondReply);
    QFETCH(QString, patchReply);
    QFETCH(int, requests);
    QFETCH(QString, message);
    ScriptedHttpServer server;
    script(server, "POST", "/api/v1/waiter-requests/r1/complete", {firstReply});
    script(server, "POST", "/api/v1/waiter-requests/complete", {secondReply});
    if (patchReply.isEmpty())
        server.on("PATCH", "/api/v1/waiter-requests/r1/resolve").dropConnection();
    else
        script(server, "PATCH", "/api/v1/waiter-requests/r1/resolve", {patchReply});
    RestaurantApiService api(server.origin());
    api.setToken(qs("tok"));
    LogCapture log;

    const Json result = await(api.resolveWaiterRequestApi(qs("r1")));

    QVERIFY2(messageOf(result).startsWith(message), qPrintable(messageOf(result)));
    // A dropped connection may be retried once by the network stack itself.
    if (patchReply.isEmpty())
        QVERIFY(server.requests().size() >= requests);
    else
        QCOMPARE(server.requests().size(), requests);
    QCOMPARE(server.requests().at(0).body, QByteArray("{}"));
    QCOMPARE(server.requests().at(1).path, qs("/api/v1/waiter-requests/complete"));
    QCOMPARE(server.requests().at(1).body, jText("{'table_id':null,'id':'r1'}"));
    if (requests == 3) {
        const RecordedRequest &patch = server.requests().at(2);
        QCOMPARE(patch.method, QByteArray("PATCH"));
        QVERIFY(patch.body.isEmpty());
        QCOMPARE(patch.header("Authorization"), QByteArray("Bearer tok"));
        QCOMPARE(patch.header("Content-Type"), QByteArray("application/json"));
        QVERIFY(log.contains(qs("🌐 [API REQUEST] PATCH ") + server.origin() + qs("/api/v1/waiter-requests/r1/resolve")));
    }
}

void EndpointChainsTest::resolveAll_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("requests");
    QTest::newRow("each first form accepted") << qs("{'status':true}") << 3;
    QTest::newRow("every form refused") << qs("{'status':false}") << 9;
}

void EndpointChainsTest::resolveAll()
{
    QFETCH(QString, reply);
    QFETCH(int, requests);
    ScriptedHttpServer server;
    server.otherwise().reply(200, j(reply.toUtf8().constData()));
    RestaurantApiService api(server.origin());

    const Json result = await(api.resolveAllWaiterRequestsApi(QStringList{qs("a"), qs("b"), qs("c")}));

    QCOMPARE(show(result), qs("{\"status\":true,\"message\":\"All requests marked completed\"}"));
    QCOMPARE(server.requests().size(), requests);
    // One after the other, in the list's order.
    QCOMPARE(server.requests().first().path, qs("/api/v1/waiter-requests/a/complete"));
    QCOMPARE(server.requests().last().path, requests == 3 ? qs("/api/v1/waiter-requests/c/complete")
                                                          : qs("/api/v1/waiter-requests/c/resolve"));
}

void EndpointChainsTest::bulkImportStopsAtFirstSuccess_data()
{
    QTest::addColumn<QStringList>("replies");
    QTest::addColumn<QStringList>("fileFields");
    QTest::addColumn<QString>("message");
    QTest::newRow("status true first") << QStringList{qs("{'status':true,'message':'Imported'}")}
                                       << QStringList{qs("file")} << qs("Imported");
    QTest::newRow("success true first") << QStringList{qs("{'success':true,'status':false,'message':'Imported'}")}
                                        << QStringList{qs("file")} << qs("Imported");
    QTest::newRow("first refused, second accepted")
        << QStringList{qs("{'status':false,'message':'No file'}"), qs("{'status':true,'message':'Imported'}")}
        << QStringList{qs("file"), qs("csv_file")} << qs("Imported");
    QTest::newRow("second success under the other key")
        << QStringList{qs("{'status':false}"), qs("{'success':true,'message':'Imported'}")}
        << QStringList{qs("file"), qs("csv_file")} << qs("Imported");
    QTest::newRow("all refused") << QStringList{qs("{'status':false,'message':'one'}"),
                                                qs("{'status':false,'message':'two'}"),
                                                qs("{'status':false,'message':'three'}")}
                                 << QStringList{qs("file"), qs("csv_file"), qs("upload_file")} << qs("three");
    QTest::newRow("success 1 is a refusal") << QStringList{qs("{'success':1}"), qs("{'status':'true'}"), qs("<html>x</html>")}
                                            << QStringList{qs("file"), qs("csv_file"), qs("upload_file")}
                                            << qs("HTTP 500: Internal Server Error");
}

void EndpointChainsTest::bulkImportStopsAtFirstSuccess()
{
    QFETCH(QStringList, replies);
    QFETCH(QStringList, fileFields);
    QFETCH(QString, message);
    ScriptedHttpServer server;
    script(server, "POST", "/api/v1/menu-items/bulk-import", replies);
    RestaurantApiService api(server.origin());
    const QByteArray csv = "item_name,price\nDal,120\n";

    const Json result = await(api.bulkImportMenuItems(csv, qs("menu.csv"), std::nullopt, qs("")));

    QCOMPARE(messageOf(result), message);
    QCOMPARE(server.requests().size(), fileFields.size());
    for (int i = 0; i < fileFields.size(); ++i) {
        const RecordedRequest &r = server.requests().at(i);
        QCOMPARE(partNames(r), QStringList{fileFields.at(i)});
        const auto file = r.part(fileFields.at(i).toUtf8());
        QCOMPARE(file->fileName, std::optional<QByteArray>("menu.csv"));
        QCOMPARE(file->contentType, QByteArray("text/csv"));
        QCOMPARE(file->data, csv);
    }
}

void EndpointChainsTest::bulkImportKitchenFields_data()
{
    QTest::addColumn<QString>("kitchen");
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("number") << qs("3") << QStringList{qs("kitchen_type"), qs("kitchen"), qs("kitchen_id"), qs("file")};
    QTest::newRow("hex with spaces") << qs(" 0x1F ")
                                     << QStringList{qs("kitchen_type"), qs("kitchen"), qs("kitchen_id"), qs("file")};
    QTest::newRow("name") << qs("main") << QStringList{qs("kitchen_type"), qs("kitchen"), qs("file")};
    QTest::newRow("real") << qs("4.0") << QStringList{qs("kitchen_type"), qs("kitchen"), qs("file")};
    QTest::newRow("empty") << qs("") << QStringList{qs("file")};
}

void EndpointChainsTest::bulkImportKitchenFields()
{
    QFETCH(QString, kitchen);
    QFETCH(QStringList, parts);
    ScriptedHttpServer server;
    script(server, "POST", "/api/v1/menu-items/bulk-import", {qs("{'status':true}")});
    RestaurantApiService api(server.origin());

    await(api.bulkImportMenuItems(QByteArray("x"), qs("menu.xlsx"), std::nullopt, kitchen));

    const RecordedRequest &r = server.lastRequest();
    QCOMPARE(partNames(r), parts);
    for (const char *name : {"kitchen_type", "kitchen", "kitchen_id"}) {
        if (parts.contains(QString::fromLatin1(name)))
            QCOMPARE(partValue(r, name), kitchen); // the text as given
    }
    QCOMPARE(r.part("file")->contentType, QByteArray("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"));
}

void EndpointChainsTest::bulkImportUnreadableFile()
{
    ScriptedHttpServer server;
    RestaurantApiService api(server.origin());
    QTemporaryDir dir;
    QVERIFY_THROWS_EXCEPTION(quenmora::api::FileReadError, await(api.bulkImportMenuItems(std::nullopt, qs(""), dir.filePath(qs("missing.csv")),
                                                                    qs("3"))));
    QCOMPARE(server.requests().size(), 0);
}

void EndpointChainsTest::bulkImportLaterAttemptFails_data()
{
    QTest::addColumn<int>("failingAttempt");
    QTest::addColumn<QString>("message");
    QTest::newRow("second attempt") << 2 << qs("one");
    QTest::newRow("third attempt") << 3 << qs("two");
}

void EndpointChainsTest::bulkImportLaterAttemptFails()
{
    QFETCH(int, failingAttempt);
    QFETCH(QString, message);
    ScriptedHttpServer server;
    auto &route = server.on("POST", "/api/v1/menu-items/bulk-import");
    route.reply(200, j("{'status':false,'message':'one'}"));
    if (failingAttempt == 2)
        route.delay(300);
    route.reply(200, j("{'status':false,'message':'two'}"));
    if (failingAttempt == 3)
        route.delay(300);
    RestaurantApiService api(server.origin());
    QTemporaryDir dir;
    const QString path = dir.filePath(qs("menu.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("item_name,price\nDal,120\n");
    file.close();
    // The file disappears while the server holds back its answer to the attempt before.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (server.requests().size() == failingAttempt - 1) {
            QFile::remove(path);
            watch.stop();
        }
    });
    watch.start(5);

    const Json result = await(api.bulkImportMenuItems(std::nullopt, qs("menu.csv"), path, qs("")));

    QVERIFY(!QFile::exists(path));
    QCOMPARE(server.requests().size(), failingAttempt - 1);
    QCOMPARE(messageOf(result), message); // the latest reply obtained
}

void EndpointChainsTest::bulkImportEndsWhenAnUploadFails_data()
{
    QTest::addColumn<int>("failingAttempt");
    QTest::newRow("first upload") << 1;
    QTest::newRow("second upload") << 2;
}

// The upload may have reached the server before the connection went: the next file field
// name is tried only after an answer that refuses, so one file is never imported twice.
void EndpointChainsTest::bulkImportEndsWhenAnUploadFails()
{
    QFETCH(int, failingAttempt);
    ScriptedHttpServer server;
    auto &route = server.on("POST", "/api/v1/menu-items/bulk-import");
    if (failingAttempt == 2)
        route.reply(200, j("{'status':false,'message':'one'}"));
    route.closeAfterReading().reply(200, j("{'status':false,'message':'refused'}")).reply(200, j("{'status':true}"));
    RestaurantApiService api(server.origin());

    const Json result = await(api.bulkImportMenuItems(QByteArray("item_name,price\nDal,120\n"), qs("menu.csv"),
                                                      std::nullopt, qs("")));

    QCOMPARE(result.size(), size_t(2));
    QCOMPARE(show(result["status"]), qs("false"));
    QVERIFY2(messageOf(result).startsWith(qs("Upload error: ")), qPrintable(messageOf(result)));
    QCOMPARE(server.requests().size(), failingAttempt);
}

void EndpointChainsTest::dishPhoto()
{
    ScriptedHttpServer server;
    server.otherwise().reply(200, j("{'status':true}"));
    RestaurantApiService api(server.origin());
    const RestaurantApiService::FormFields fields{{qs("item_name"), qs("Dal")}, {qs("price"), qs("120.00")}};

    // Bytes with a name: the part "image" with the type of the name.
    await(api.createMenuItemMultipart(fields, QByteArray("PNGDATA"), qs("dish.png")));
    RecordedRequest r = server.lastRequest();
    QCOMPARE(r.path, qs("/api/v1/menu-items"));
    QCOMPARE(partNames(r), (QStringList{qs("item_name"), qs("price"), qs("image")}));
    QCOMPARE(r.part("image")->fileName, std::optional<QByteArray>("dish.png"));
    QCOMPARE(r.part("image")->contentType, QByteArray("image/png"));
    QCOMPARE(r.part("image")->data, QByteArray("PNGDATA"));

    // Neither bytes nor a path: the fields alone; empty bytes add no part either.
    await(api.createMenuItemMultipart(fields));
    QCOMPARE(partNames(server.lastRequest()), (QStringList{qs("item_name"), qs("price")}));
    await(api.createMenuItemMultipart(fields, QByteArray()));
    QCOMPARE(partNames(server.lastRequest()), (QStringList{qs("item_name"), qs("price")}));

    // Update from a file path: POST on the dish's path, name from the path.
    QTemporaryDir dir;
    const QString path = dir.filePath(qs("Photo.JPG"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("JPEGDATA");
    file.close();
    await(api.updateMenuItemMultipart(5, fields, std::nullopt, std::nullopt, path));
    r = server.lastRequest();
    QCOMPARE(r.method, QByteArray("POST"));
    QCOMPARE(r.path, qs("/api/v1/menu-items/5"));
    QCOMPARE(r.part("image")->fileName, std::optional<QByteArray>("Photo.JPG"));
    QCOMPARE(r.part("image")->contentType, QByteArray("image/jpeg"));
    QCOMPARE(r.part("image")->data, QByteArray("JPEGDATA"));
}

void EndpointChainsTest::settingsLogo()
{
    ScriptedHttpServer server;
    script(server, "POST", "/api/v1/restaurant-settings", {qs("{'status':true,'message':'Saved'}")});
    RestaurantApiService api(server.origin());
    api.setToken(qs("tok"));
    QTemporaryDir dir;
    // A name with backslashes: the last segment after the last one counts.
    const QString path = dir.filePath(qs("pics\\shop\\Logo.PNG"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("PNGBYTES");
    file.close();
    LogCapture log;

    const Json result = await(api.updateRestaurantSettings(
        j("{'name':' Cafe ','phone_number':'  ','email':null,'upi_id':'cafe@upi','is_open':true}"), path));

    QCOMPARE(messageOf(result), qs("Saved"));
    QCOMPARE(server.requests().size(), 1);
    const RecordedRequest &r = server.lastRequest();
    QVERIFY(r.header("Content-Type").startsWith("multipart/form-data"));
    QCOMPARE(r.header("Accept"), QByteArray("application/json"));
    QCOMPARE(r.header("Authorization"), QByteArray("Bearer tok"));
    QCOMPARE(partNames(r), (QStringList{qs("name"), qs("phone_number"), qs("upi_id"), qs("is_open"), qs("logo")}));
    QCOMPARE(partValue(r, "phone_number"), QString());
    QCOMPARE(partValue(r, "name"), qs("Cafe"));
    QCOMPARE(partValue(r, "is_open"), qs("true"));
    QCOMPARE(r.part("logo")->fileName, std::optional<QByteArray>("Logo.PNG"));
    QCOMPARE(r.part("logo")->contentType, QByteArray("image/png"));
    QCOMPARE(r.part("logo")->data, QByteArray("PNGBYTES"));
    QVERIFY(log.contains(qs("📤 [RESTAURANT SETTINGS LOGO FILE] logo: Logo.PNG (8 bytes)")));
    QVERIFY(log.contains(qs("🌐 [API REQUEST] POST (Multipart) ")));
    QVERIFY(log.contains(qs("📤 [RESTAURANT SETTINGS MULTIPART FIELDS] ")));

    // A name without an extension travels whole, as a JPEG.
    const QString plain = dir.filePath(qs("shoplogo"));
    QVERIFY(QFile::copy(path, plain));
    await(api.updateRestaurantSettings(j("{'name':'Cafe'}"), plain));
    QCOMPARE(server.lastRequest().part("logo")->fileName, std::optional<QByteArray>("shoplogo"));
    QCOMPARE(server.lastRequest().part("logo")->contentType, QByteArray("image/jpeg"));
}

void EndpointChainsTest::settingsLogoFailures()
{
    ScriptedHttpServer server;
    RestaurantApiService api(server.origin());
    QTemporaryDir dir;

    const Json unreadable =
        await(api.updateRestaurantSettings(j("{'name':'Cafe'}"), dir.filePath(qs("missing.png"))));
    QCOMPARE(unreadable.at("status"), Json(false));
    QVERIFY(messageOf(unreadable).startsWith(qs("Upload error: ")));
    QCOMPARE(server.requests().size(), 0);

    const QString path = dir.filePath(qs("logo.png"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("PNG");
    file.close();
    server.stop();
    const Json offline = await(api.updateRestaurantSettings(j("{'name':'Cafe'}"), path));
    QCOMPARE(offline.at("status"), Json(false));
    QVERIFY(messageOf(offline).startsWith(qs("Upload error: ")));
}

void EndpointChainsTest::dashboardFailures()
{
    ScriptedHttpServer server;
    server.on("GET", "/api/v1/dashboard").reply(500, j("{'status':true,'header_badges':{'today_orders_count':3}}"));
    RestaurantApiService api(server.origin());
    LogCapture log;

    QVERIFY(!await(api.getDashboardData()));
    QVERIFY(log.contains(qs("🏷️ [STATUS CODE] 500")));

    server.on("GET", "/api/v1/dashboard").replyText(200, "<html>maintenance</html>");
    QVERIFY(!await(api.getDashboardData()));
    QVERIFY(log.contains(qs("❌ [RESTAURANT API ERROR] getDashboardData: ")));

    server.stop();
    log.clear();
    QVERIFY(!await(api.getDashboardData()));
    QVERIFY(log.contains(qs("❌ [RESTAURANT API ERROR] getDashboardData: ")));
}

// The dashboard body is decoded in the charset its answer names, like every other answer.
void EndpointChainsTest::dashboardHonoursTheCharset()
{
    ScriptedHttpServer server;
    server.on("GET", "/api/v1/dashboard")
        .replyText(200, "{\"status\":true,\"breakdowns\":{\"top_menu_items\":[{\"item_name\":\"Caf\xe9 Latte\"}]}}",
                   "application/json; charset=ISO-8859-1");
    RestaurantApiService api(server.origin());

    const auto dashboard = await(api.getDashboardData());

    QVERIFY(dashboard);
    QCOMPARE(dashboard->breakdowns.topMenuItems.size(), 1);
    QCOMPARE(dashboard->breakdowns.topMenuItems.first().itemName, QStringLiteral("Café Latte"));
}

QUENMORA_TEST(EndpointChainsTest)
#include "tst_endpoint_chains.moc"
