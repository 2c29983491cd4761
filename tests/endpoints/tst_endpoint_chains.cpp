// The endpoint operations that send more than one request or build their own: the fallback
// chains in order, the bulk import, the photo and logo uploads and the dashboard.
#include "TestMain.h"
#include "AwaitTask.h"
#include "EndpointTestSupport.h"
#include "LogCapture.h"
#include "ScriptedHttpServer.h"
#include "restaurant/models/PosItem.h"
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

// Decodes the literal as UTF-8, so that the log texts with emoji further down compare character
// for character with what the service writes.
QString utf8Text(const char *text) { return QString::fromUtf8(text); }

// Scripts one route with replies given as JSON texts (single quotes); a text beginning with
// '<' is an error page answered with status 500.
void script(ScriptedHttpServer &server, const QByteArray &method, const QString &path, const QStringList &replies)
{
    // Held by reference so that the replies are added to this one route, in the order of the list:
    // the first text answers the first request, the second the next.
    auto &route = server.on(method, path);
    for (const QString &r : replies) {
        // The bytes need a variable of their own, because the pointer from constData() is valid no
        // longer than the array it comes from.
        const QByteArray text = r.toUtf8();
        // The first character alone decides: "<html>down</html>" goes out as a 500 with that text,
        // "{'status':true}" as a 200 with JSON. Any other status needs server.on() directly, as
        // the status chains do.
        if (text.startsWith('<'))
            route.replyText(500, text);
        else
            route.reply(200, j(text.constData()));
    }
}

// Keeps the order in which request.parts() gives the parts, and keeps duplicates, so comparing
// with a list checks order and number as well as the names.
QStringList partNames(const RecordedRequest &request)
{
    // Stays empty when the request has no parts, so a request without a form fails a comparison
    // with names instead of crashing.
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

}  // namespace

// Runs service operations against a scripted local server and checks both what the caller gets
// back and which requests arrived, in what order and with what content. Each test function builds
// its own server and a service pointed at its origin, so no state passes from one test to the
// next. The usual path is to script the routes, await one call, then compare the result and the
// recorded requests. The unused later routes often hold an answer that would change the result, so
// that a needless fallback shows up.
class EndpointChainsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests and takes the rows for a slot from the one with the
    // same name and "_data" behind it. Renaming one of a pair without the other leaves the test
    // without its rows.
    void posMenusFallback_data();
    void posMenusFallback();
    void posItemsFallback_data();
    void posItemsFallback();
    void posMenuItemsInAnyCharset();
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

// The rows cover when the second route is asked: after a refusal and after an accepted but empty
// list. The expected menus are the ids joined by commas, and "requests" tells whether the second
// route was reached.
void EndpointChainsTest::posMenusFallback_data()
{
    // The column names and types must match the QFETCH lines of the test, since the values are
    // looked up by name when a row runs.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("menus");
    QTest::addColumn<int>("requests");
    // The second route holds id 9 as bait: if it were asked after a good first answer, the result
    // would be 9 instead of 1 and the count 2.
    QTest::newRow("first accepted") << utf8Text("{'status':true,'menus':[{'id':1}]}") << utf8Text("{'status':true,'menus':[{'id':9}]}")
                                    << utf8Text("1") << 1;
    // An accepted answer with no menus does not end the chain, so the result is 2,3 from the
    // second route.
    QTest::newRow("first empty, second accepted") << utf8Text("{'status':true,'menus':[]}")
                                                  << utf8Text("{'status':true,'menus':[{'id':2},{'id':3}]}") << utf8Text("2,3") << 2;
    // The refusal outweighs the list that comes with it: id 1 is dropped. The second answer has
    // its list under 'data' instead of 'menus', and that is read too.
    QTest::newRow("first refused, second from data") << utf8Text("{'status':false,'menus':[{'id':1}]}")
                                                     << utf8Text("{'status':true,'data':[{'id':4}]}") << utf8Text("4") << 2;
    // The same empty list that sends the first step onward is the final result at the second, as
    // no third route follows.
    QTest::newRow("second empty accepted") << utf8Text("{'status':true,'menus':[]}") << utf8Text("{'status':true,'menus':[]}")
                                           << utf8Text("") << 2;
    // Menu 5 comes with a refusal and must not show up in the result.
    QTest::newRow("all refused") << utf8Text("{'status':false}") << utf8Text("{'status':false,'menus':[{'id':5}]}") << utf8Text("") << 2;
    // The number 7 is no menu, and it spoils the whole second answer, so the readable menu 5 is
    // lost as well. The result is an empty list and not an exception, unlike a bad entry in the
    // first answer, which typedListWithBadEntryFails covers.
    QTest::newRow("second bad entry") << utf8Text("{'status':false}") << utf8Text("{'status':true,'menus':[{'id':5},7]}")
                                      << utf8Text("") << 2;
    QTest::newRow("second error page") << utf8Text("{'status':false}") << utf8Text("<html>down</html>") << utf8Text("") << 2;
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

    // The call is awaited to its end before the requests are counted; counting earlier could miss
    // the fallback.
    QCOMPARE(show(await(api.getPosMenus())), menus);
    // QCOMPARE leaves the function when it fails, so first() and last() below are not reached on
    // an empty list.
    QCOMPARE(server.requests().size(), requests);
    QCOMPARE(server.requests().first().path, utf8Text("/api/v1/pos/menus"));
    if (requests == 2)
        QCOMPARE(server.requests().last().path, utf8Text("/api/v1/menus"));
}

// The same expectations serve both forms of the call, records and menu items, so a row must hold
// for either of them.
void EndpointChainsTest::posItemsFallback_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("items");
    QTest::addColumn<int>("requests");
    QTest::newRow("first accepted") << utf8Text("{'status':true,'items':[{'id':1}]}") << utf8Text("{'status':true,'items':[{'id':9}]}")
                                    << utf8Text("1") << 1;
    // The lists stand under different names, 'menu_items' in the first answer and 'data' in the
    // second; the row above uses 'items'. The refused item 1 is dropped and 2,3 is the result.
    QTest::newRow("first refused, second accepted") << utf8Text("{'status':false,'menu_items':[{'id':1}]}")
                                                    << utf8Text("{'status':true,'data':[{'id':2},{'id':3}]}") << utf8Text("2,3") << 2;
    QTest::newRow("first empty, second empty") << utf8Text("{'status':true,'menu_items':[]}")
                                               << utf8Text("{'status':true,'menu_items':[]}") << utf8Text("") << 2;
    QTest::newRow("all refused") << utf8Text("{'status':false}") << utf8Text("{'status':false,'items':[{'id':4}]}") << utf8Text("") << 2;
    // The item has an id, but 'variations' is an object where a list belongs. Item 4 is therefore
    // not returned, and the unreadable second answer gives an empty list in both forms.
    QTest::newRow("second bad item") << utf8Text("{'status':false}") << utf8Text("{'status':true,'items':[{'id':4,'variations':{}}]}")
                                     << utf8Text("") << 2;
}

// The chain as records (with a menu's query) and as the POS load's menu items (every menu).
void EndpointChainsTest::posItemsFallback()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, items);
    QFETCH(int, requests);
    for (const bool asMenuItems : {false, true}) {
        // A new server for each pass, so that the request count and the recorded queries start
        // from nothing and the scripted replies are used afresh.
        ScriptedHttpServer server;
        script(server, "GET", "/api/v1/pos/items", {first});
        script(server, "GET", "/api/v1/menu-items", {second});
        RestaurantApiService api(server.origin());

        if (asMenuItems) {
            const PosMenuItems got = await(api.getPosMenuItems());
            // Brings the menu items into the same comma form that show() gives for the records, so
            // one "items" column fits both passes.
            QStringList ids;
            for (const RestaurantMenuItem &item : got.items)
                ids.append(item.id);
            QCOMPARE(ids.join(QLatin1Char(',')), items);
        } else {
            // Menu 7 is asked for here so that the query check below has something to find,
            // "menu_id=7", on the first route and on the fallback alike.
            QCOMPARE(show(await(api.getPosItems(7))), items);
        }
        QCOMPARE(server.requests().size(), requests);
        for (const RecordedRequest &r : server.requests())  // the fallback carries the same query
            QCOMPARE(r.rawQuery, asMenuItems ? QByteArray() : QByteArray("menu_id=7"));
    }
}

// An answer in another charset is decoded and read as a tree, with the same conversion.
void EndpointChainsTest::posMenuItemsInAnyCharset()
{
    ScriptedHttpServer server;
    // \xe9 is the single byte for é in ISO-8859-1 and would be broken text if read as UTF-8, so
    // the name comes out right only when the charset of the answer is used. The blank after it
    // also ends the escape; a hex digit there would be taken into it.
    server.on("GET", "/api/v1/pos/items")
        .replyText(200,
                   "{\"status\":true,\"menu_items\":[{\"id\":4,\"item_name\":\"Caf\xe9 Latte\",\"item_category_id\":2},"
                   "{\"id\":5,\"category\":{\"name\":\"Bar\"},\"preparation_time\":\"7\"}]}",
                   "application/json; charset=ISO-8859-1");
    RestaurantApiService api(server.origin());

    const PosMenuItems got = await(api.getPosMenuItems());
    // Checked first because at(0) and at(1) below need two items.
    QCOMPARE(got.items.size(), 2);
    QCOMPARE(got.items.at(0).name, QStringLiteral("Café Latte"));
    QCOMPARE(got.items.at(1).categoryName(), QStringLiteral("Bar"));
    // Pairs of an item's position and its category id. Item 0 has just 'item_category_id' 2 and is
    // listed as {0, 2}; item 1 brings its own category object, "Bar", and is not.
    QCOMPARE(got.withoutOwnCategory, (QList<std::pair<qsizetype, qint64>>{{0, 2}}));
    // Item 0 has no 'preparation_time' and is listed by position. Item 1 gives it as the text "7",
    // which counts as present and is read as the number 7 below.
    QCOMPARE(got.withoutOwnMinutes, QList<qsizetype>{0});
    QCOMPARE(got.items.at(1).preparationMinutes, 7);
}

// One entry of the wrong kind fails the whole list with an exception; the good entries beside it
// are not returned.
void EndpointChainsTest::typedListWithBadEntryFails()
{
    ScriptedHttpServer server;
    // The first table is fine and the second is a bare number, so this shows that the list is not
    // cut down to its readable part.
    script(server, "GET", "/api/v1/pos/tables", {utf8Text("{'status':true,'tables':[{'id':1},2]}")});
    script(server, "GET", "/api/v1/pos/menus", {utf8Text("{'status':true,'menus':['Lunch']}")});
    // The answer is a refusal, yet its list is still read and the array inside it still raises the
    // error: 'status' false does not hide a malformed list.
    script(server, "GET", "/api/v1/pos/customers", {utf8Text("{'status':false,'data':[[1]]}")});
    RestaurantApiService api(server.origin());

    QVERIFY_THROWS_EXCEPTION(quenmora::wire::ParseError, await(api.getPosTables()));
    QVERIFY_THROWS_EXCEPTION(quenmora::wire::ParseError, await(api.getPosMenus()));
    QVERIFY_THROWS_EXCEPTION(quenmora::wire::ParseError, await(api.getPosCustomers()));
    QCOMPARE(server.count("GET", "/api/v1/menus"), 0); // a failing first answer is no reason to fall back
}

// The first answer is final when it says status true or has a 'data' or 'roles' value that is not
// null. The result column is the complete answer as text, not just the roles in it.
void EndpointChainsTest::rolesFallback_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("requests");
    QTest::addColumn<QString>("result");
    // The same text is scripted for the second route in rolesFallback(). The two must be changed
    // together, or the fallback rows fail.
    const QString staffRoles = utf8Text("{'roles':[{'id':2,'name':'waiter'}]}");
    // Status true is enough by itself, even with no roles in the answer.
    QTest::newRow("status true") << utf8Text("{'status':true}") << 1 << utf8Text("{\"status\":true}");
    // An empty list counts as data, so the refusal is handed back as it came and the second route
    // is left alone.
    QTest::newRow("refused with data") << utf8Text("{'status':false,'data':[]}") << 1 << utf8Text("{\"status\":false,\"data\":[]}");
    QTest::newRow("refused with roles") << utf8Text("{'roles':[{'id':1}]}") << 1 << utf8Text("{\"roles\":[{\"id\":1}]}");
    // The key 'roles' is there but null, which counts as absent, so the second route is asked.
    QTest::newRow("refused bare") << utf8Text("{'status':false,'roles':null}") << 2 << show(j(staffRoles.toUtf8().constData()));
    QTest::newRow("error page") << utf8Text("<html>Not Found</html>") << 2 << show(j(staffRoles.toUtf8().constData()));
}

void EndpointChainsTest::rolesFallback()
{
    QFETCH(QString, first);
    QFETCH(int, requests);
    QFETCH(QString, result);
    ScriptedHttpServer server;
    script(server, "GET", "/api/v1/roles", {first});
    script(server, "GET", "/api/v1/staff/roles", {utf8Text("{'roles':[{'id':2,'name':'waiter'}]}")});
    RestaurantApiService api(server.origin());

    QCOMPARE(show(await(api.getRoles())), result);
    QCOMPARE(server.requests().size(), requests);
    if (requests == 2)
        QCOMPARE(server.requests().last().path, utf8Text("/api/v1/staff/roles"));
}

// In the rows with one request, the POST answer has the opposite verdict of the PUT answer. If the
// POST were sent after all, "accepted" would turn out wrong as well as the count.
void EndpointChainsTest::kotStatusChain_data()
{
    QTest::addColumn<int>("putStatus");
    QTest::addColumn<QString>("putReply");
    QTest::addColumn<QString>("postReply");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("requests");
    QTest::newRow("put accepted") << 200 << utf8Text("{'status':true}") << utf8Text("{'status':false}") << true << 1;
    // Here the number 1 is as good as true. The bulk import is stricter: it takes 'success' 1 for
    // a refusal.
    QTest::newRow("put accepted as 1") << 200 << utf8Text("{'status':1}") << utf8Text("{'status':false}") << true << 1;
    // The returned order in 'kot' is taken as proof of the change, even though 'status' is false.
    QTest::newRow("put returns the kot") << 200 << utf8Text("{'status':false,'kot':{'id':5}}") << utf8Text("{'status':false}")
                                         << true << 1;
    // The step may have been taken after any answer but a missing route: it is never sent twice.
    QTest::newRow("put refused") << 200 << utf8Text("{'status':false}") << utf8Text("{'status':true}") << false << 1;
    QTest::newRow("put server error") << 500 << utf8Text("{'status':false,'message':'Server Error'}")
                                      << utf8Text("{'status':true}") << false << 1;
    // Only a server without the PUT route gets the form-method override.
    QTest::newRow("no put route, post accepted") << 405 << utf8Text("{'message':'Method Not Allowed'}")
                                                 << utf8Text("{'status':true}") << true << 2;
    QTest::newRow("no put route, post refused") << 404 << utf8Text("{'message':'Not Found'}")
                                                << utf8Text("{'status':false}") << false << 2;
}

void EndpointChainsTest::kotStatusChain()
{
    QFETCH(int, putStatus);
    QFETCH(QString, putReply);
    QFETCH(QString, postReply);
    QFETCH(bool, accepted);
    QFETCH(int, requests);
    ScriptedHttpServer server;
    // Scripted directly and not through script(), because the rows need statuses such as 404 and
    // 405, which script() cannot give.
    server.on("PUT", "/api/v1/kots/5/status").reply(putStatus, j(putReply.toUtf8().constData()));
    script(server, "POST", "/api/v1/kots/5/status", {postReply});
    RestaurantApiService api(server.origin());

    const quenmora::api::Reply reply = await(api.updateKotStatus(5, utf8Text("food_ready")));
    // The verdict has two steps: kotStatusAccepted() judges the content of the reply, and
    // writeOutcomeOf() joins that with the reply itself. The test separates confirmed from every
    // other outcome and does not tell those others apart.
    QCOMPARE(quenmora::api::writeOutcomeOf(reply, RestaurantApiService::kotStatusAccepted(reply))
                 == quenmora::api::WriteOutcome::confirmed,
             accepted);
    QCOMPARE(server.requests().size(), requests);
    QCOMPARE(server.requests().first().method, QByteArray("PUT"));
    // The new status travels under two names, 'status' and 'kot_status', with the same value.
    QCOMPARE(server.requests().first().body, wireText(j("{'status':'food_ready','kot_status':'food_ready'}")));
    if (requests == 2) {
        QCOMPARE(server.requests().last().method, QByteArray("POST"));
        // The second body is the first one with '_method' added, which tells the server to treat
        // the POST as a PUT.
        QCOMPARE(server.requests().last().body,
                 wireText(j("{'status':'food_ready','kot_status':'food_ready','_method':'PUT'}")));
    }
}

// A call goes to the plain create only when the call route is not there (404, 405): any other
// answer may have raised the call, and it is never sent twice.
void EndpointChainsTest::waiterCallChain_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("callStatus");        // 0: the connection drops
    QTest::addColumn<QString>("callReply");
    QTest::addColumn<QString>("callBody");      // empty: no call request
    QTest::addColumn<bool>("plainCreate");
    QTest::addColumn<QString>("message");
    const QString ok = utf8Text("{'status':true,'message':'Called'}");
    const QString refused = utf8Text("{'status':false,'message':'No such table'}");
    // Used with 404 and with 405. The status and not this text decides that the route is missing.
    const QString missing = utf8Text("{'message':'Not Found'}");
    QTest::newRow("table id, call accepted") << utf8Text("{'table_id':4,'request_type':'Clean Table'}") << 200 << ok
                                             << utf8Text("{'table_id':4,'request_type':'Clean Table'}") << false
                                             << utf8Text("Called");
    // A 422 is an answer from an existing route, so the refusal goes back to the caller. "Created"
    // as the message would show that the create was sent as well.
    QTest::newRow("table id, call refused") << utf8Text("{'table_id':4,'request_type':'water'}") << 422 << refused
                                            << utf8Text("{'table_id':4,'request_type':'water'}") << false
                                            << utf8Text("No such table");
    // After a dropped connection nobody can tell whether the call was raised. The caller gets an
    // error text and no second request goes out.
    QTest::newRow("table id, call answer lost") << utf8Text("{'table_id':4,'request_type':'water'}") << 0 << QString()
                                                << utf8Text("{'table_id':4,'request_type':'water'}") << false
                                                << utf8Text("Connection error: ");
    QTest::newRow("table id, call route missing") << utf8Text("{'table_id':4,'request_type':'water'}") << 404 << missing
                                                  << utf8Text("{'table_id':4,'request_type':'water'}") << true
                                                  << utf8Text("Created");
    // With both keys present, both go to the call route. The status is 405 here and 404 in the row
    // before, as either means that the route is not there.
    QTest::newRow("table hash and id") << utf8Text("{'table_hash':'h9','table_id':4}") << 405 << missing
                                       << utf8Text("{'table_id':4,'table_hash':'h9'}") << true << utf8Text("Created");
    // The key 'table_hash' alone is enough for the call to be tried, but its null value is left
    // out, and so is 'area_name'. That leaves the body {}, which is not the same as an empty
    // column: the empty one means no call request.
    QTest::newRow("null hash alone") << utf8Text("{'table_hash':null,'area_name':'Hall'}") << 404 << missing
                                     << utf8Text("{}") << true << utf8Text("Created");
    // 'table_number' does not lead to a call. The call route would accept, so "Called" would
    // appear if it were asked; the result is "Created" instead.
    QTest::newRow("no table") << utf8Text("{'table_number':'T1'}") << 200 << ok << QString() << true << utf8Text("Created");
}

void EndpointChainsTest::waiterCallChain()
{
    QFETCH(QString, body);
    QFETCH(int, callStatus);
    QFETCH(QString, callReply);
    QFETCH(QString, callBody);
    QFETCH(bool, plainCreate);
    QFETCH(QString, message);
    ScriptedHttpServer server;
    // 0 is no HTTP status, so it can mark the rows in which the server hangs up without an answer.
    if (callStatus == 0)
        server.on("POST", "/api/v1/waiter-requests/call").dropConnection();
    else
        server.on("POST", "/api/v1/waiter-requests/call").reply(callStatus, j(callReply.toUtf8().constData()));
    script(server, "POST", "/api/v1/waiter-requests", {utf8Text("{'status':true,'message':'Created'}")});
    RestaurantApiService api(server.origin());

    const Json result = await(api.createWaiterRequest(j(body.toUtf8().constData())));

    // Picked by route and not by position, because the create is the first request in the row
    // without a table and the second after a missing call route.
    const auto calls = server.requestsTo("POST", "/api/v1/waiter-requests/call");
    QCOMPARE(calls.size(), callBody.isEmpty() ? 0 : 1);
    if (!callBody.isEmpty()) {
        QCOMPARE(calls.first().body, wireText(j(callBody.toUtf8().constData())));
        // The call must come before the create, never after it.
        QCOMPARE(server.requests().first().path, utf8Text("/api/v1/waiter-requests/call"));
    }
    const auto creates = server.requestsTo("POST", "/api/v1/waiter-requests");
    QCOMPARE(creates.size(), plainCreate ? 1 : 0);
    if (plainCreate)
        QCOMPARE(creates.first().body, wireText(j(body.toUtf8().constData()))); // the whole body, unchanged
    // Compared by its beginning, as the text after "Connection error: " depends on the failure.
    // The message is printed when the check fails.
    QVERIFY2(messageOf(result).startsWith(message), qPrintable(messageOf(result)));
}

void EndpointChainsTest::waiterCallWithBadHashFails()
{
    ScriptedHttpServer server;
    RestaurantApiService api(server.origin());
    // The hash must be a text; 12 is a number. The error is raised before anything is sent, so
    // neither the call nor the plain create reaches the server.
    QVERIFY_THROWS_EXCEPTION(quenmora::wire::ParseError, await(api.createWaiterRequest(j("{'table_hash':12}"))));
    QCOMPARE(server.requests().size(), 0);
}

// The second and third forms are tried only when the route before is not there (404, 405): any
// other answer, a refusal, a page or none, is the result, and nothing is sent again.
void EndpointChainsTest::resolveChain_data()
{
    QTest::addColumn<int>("firstStatus");    // 0: the connection drops
    QTest::addColumn<QString>("firstReply");
    QTest::addColumn<int>("secondStatus");
    QTest::addColumn<QString>("secondReply");
    QTest::addColumn<QString>("patchReply"); // empty: the connection drops
    QTest::addColumn<int>("requests");
    QTest::addColumn<QString>("message");
    const QString missing = utf8Text("{'message':'Not Found'}");
    // The second route would answer "Not Found" with status 200. Going on after the first answer
    // would put that message in the result.
    QTest::newRow("first accepted") << 200 << utf8Text("{'status':true,'message':'First'}") << 200 << missing
                                    << utf8Text("{'status':true}") << 1 << utf8Text("First");
    QTest::newRow("first refused is returned") << 422 << utf8Text("{'status':false,'message':'Nope'}") << 200 << missing
                                               << utf8Text("{'status':true}") << 1 << utf8Text("Nope");
    QTest::newRow("first lost is returned") << 0 << QString() << 200 << missing << utf8Text("{'status':true}") << 1
                                            << utf8Text("Connection error: ");
    // A server error is not a missing route: the request may have taken effect before it, so the
    // 502 is the result.
    QTest::newRow("first 5xx is returned") << 502 << utf8Text("{'message':'Bad Gateway'}") << 200 << missing
                                           << utf8Text("{'status':true}") << 1 << utf8Text("Bad Gateway");
    QTest::newRow("second accepted") << 404 << missing << 200 << utf8Text("{'status':true,'message':'Second'}")
                                     << utf8Text("{'status':true}") << 2 << utf8Text("Second");
    // 404 at the first step and 405 at the second, and the next row has them the other way round,
    // so both statuses are tried at both steps.
    QTest::newRow("patch accepted") << 404 << missing << 405 << missing
                                    << utf8Text("{'status':true,'message':'Patched'}") << 3 << utf8Text("Patched");
    // The PATCH is the last form, so its refusal is returned with nothing tried after it.
    QTest::newRow("patch refused is returned") << 405 << missing << 404 << missing
                                               << utf8Text("{'status':false,'message':'Gone'}") << 3 << utf8Text("Gone");
    QTest::newRow("patch fails") << 404 << missing << 404 << missing << QString() << 3 << utf8Text("Connection error: ");
}

void EndpointChainsTest::resolveChain()
{
    QFETCH(int, firstStatus);
    QFETCH(QString, firstReply);
    QFETCH(int, secondStatus);
    QFETCH(QString, secondReply);
    QFETCH(QString, patchReply);
    QFETCH(int, requests);
    QFETCH(QString, message);
    ScriptedHttpServer server;
    if (firstStatus == 0)
        server.on("POST", "/api/v1/waiter-requests/r1/complete").dropConnection();
    else
        server.on("POST", "/api/v1/waiter-requests/r1/complete").reply(firstStatus, j(firstReply.toUtf8().constData()));
    server.on("POST", "/api/v1/waiter-requests/complete").reply(secondStatus, j(secondReply.toUtf8().constData()));
    // An empty text cannot be a JSON reply, so it is free to mean a dropped connection. Otherwise
    // script() answers the PATCH with status 200.
    if (patchReply.isEmpty())
        server.on("PATCH", "/api/v1/waiter-requests/r1/resolve").dropConnection();
    else
        script(server, "PATCH", "/api/v1/waiter-requests/r1/resolve", {patchReply});
    RestaurantApiService api(server.origin());
    // The token is set so that the PATCH can be checked for its Authorization header below.
    api.setToken(utf8Text("tok"));
    // Created before the call, so that the request's log line falls within the capture.
    LogCapture log;

    const Json result = await(api.resolveWaiterRequestApi(utf8Text("r1")));

    QVERIFY2(messageOf(result).startsWith(message), qPrintable(messageOf(result)));
    QCOMPARE(server.requests().size(), requests);
    // The id is in the path, so the first form sends an empty JSON object and not an empty body.
    QCOMPARE(server.requests().at(0).body, QByteArray("{}"));
    // With one request there is no entry 1 to look at, and at(1) would go past the end of the
    // list.
    if (requests == 1)
        return;
    QCOMPARE(server.requests().at(1).path, utf8Text("/api/v1/waiter-requests/complete"));
    // The id moves from the path into the body, and 'table_id' goes along as null.
    QCOMPARE(server.requests().at(1).body, wireText(j("{'table_id':null,'id':'r1'}")));
    if (requests == 3) {
        // The PATCH has no body but still names JSON as its content type and carries the token
        // like an ordinary request.
        const RecordedRequest &patch = server.requests().at(2);
        QCOMPARE(patch.method, QByteArray("PATCH"));
        QVERIFY(patch.body.isEmpty());
        QCOMPARE(patch.header("Authorization"), QByteArray("Bearer tok"));
        QCOMPARE(patch.header("Content-Type"), QByteArray("application/json"));
        // The origin is taken from the server, since the address is known only once it runs.
        QVERIFY(log.contains(utf8Text("🌐 [API REQUEST] PATCH ") + server.origin() + utf8Text("/api/v1/waiter-requests/r1/resolve")));
    }
}

void EndpointChainsTest::resolveAll_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("requests");
    QTest::addColumn<QString>("result");
    // The reply has no message, so the one in the result comes from the service itself, once the
    // three calls have been accepted.
    QTest::newRow("each first form accepted")
        << utf8Text("{'status':true}") << 3 << utf8Text("{\"status\":true,\"message\":\"All requests marked completed\"}");
    // The first call refused: its answer is the result, and neither the call's other forms nor
    // the other calls are sent.
    QTest::newRow("first refused") << utf8Text("{'status':false,'message':'No'}") << 1
                                   << utf8Text("{\"status\":false,\"message\":\"No\"}");
}

void EndpointChainsTest::resolveAll()
{
    QFETCH(QString, reply);
    QFETCH(int, requests);
    QFETCH(QString, result);
    ScriptedHttpServer server;
    // Answers routes that have no script of their own, and the one reply serves all three calls,
    // so the ids need not be scripted singly.
    server.otherwise().reply(200, j(reply.toUtf8().constData()));
    RestaurantApiService api(server.origin());

    const Json answer = await(api.resolveAllWaiterRequestsApi(QStringList{utf8Text("a"), utf8Text("b"), utf8Text("c")}));

    QCOMPARE(show(answer), result);
    QCOMPARE(server.requests().size(), requests);
    // One after the other, in the list's order.
    QCOMPARE(server.requests().first().path, utf8Text("/api/v1/waiter-requests/a/complete"));
    // With one request, first and last are the same entry, so both paths name "a". With three, the
    // last one must be "c".
    QCOMPARE(server.requests().last().path, requests == 3 ? utf8Text("/api/v1/waiter-requests/c/complete")
                                                          : utf8Text("/api/v1/waiter-requests/a/complete"));
}

// The nth reply answers the nth attempt, and the nth entry of "fileFields" is the name the file
// must have in it. The length of that list is also the expected number of requests.
void EndpointChainsTest::bulkImportStopsAtFirstSuccess_data()
{
    QTest::addColumn<QStringList>("replies");
    QTest::addColumn<QStringList>("fileFields");
    QTest::addColumn<QString>("message");
    QTest::newRow("status true first") << QStringList{utf8Text("{'status':true,'message':'Imported'}")}
                                       << QStringList{utf8Text("file")} << utf8Text("Imported");
    // 'success' true is enough even beside 'status' false, so one request is sent.
    QTest::newRow("success true first") << QStringList{utf8Text("{'success':true,'status':false,'message':'Imported'}")}
                                        << QStringList{utf8Text("file")} << utf8Text("Imported");
    QTest::newRow("first refused, second accepted")
        << QStringList{utf8Text("{'status':false,'message':'No file'}"), utf8Text("{'status':true,'message':'Imported'}")}
        << QStringList{utf8Text("file"), utf8Text("csv_file")} << utf8Text("Imported");
    QTest::newRow("second success under the other key")
        << QStringList{utf8Text("{'status':false}"), utf8Text("{'success':true,'message':'Imported'}")}
        << QStringList{utf8Text("file"), utf8Text("csv_file")} << utf8Text("Imported");
    // After three refusals there are no more field names to try, and the last answer, "three", is
    // the result.
    QTest::newRow("all refused") << QStringList{utf8Text("{'status':false,'message':'one'}"),
                                                utf8Text("{'status':false,'message':'two'}"),
                                                utf8Text("{'status':false,'message':'three'}")}
                                 << QStringList{utf8Text("file"), utf8Text("csv_file"), utf8Text("upload_file")} << utf8Text("three");
    // The number 1 and the text 'true' are not taken for a real true, so both attempts count as
    // refused. The third answer is an error page without a message, and the result names its HTTP
    // status instead.
    QTest::newRow("success 1 is a refusal") << QStringList{utf8Text("{'success':1}"), utf8Text("{'status':'true'}"), utf8Text("<html>x</html>")}
                                            << QStringList{utf8Text("file"), utf8Text("csv_file"), utf8Text("upload_file")}
                                            << utf8Text("HTTP 500: Internal Server Error");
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

    // The bytes are given and the path is not. The empty kitchen adds no parts, so the file is
    // expected as the only part.
    const Json result = await(api.bulkImportMenuItems(csv, utf8Text("menu.csv"), std::nullopt, utf8Text("")));

    QCOMPARE(messageOf(result), message);
    // The size is settled first, so that at(i) stays within the requests in the loop.
    QCOMPARE(server.requests().size(), fileFields.size());
    for (int i = 0; i < fileFields.size(); ++i) {
        const RecordedRequest &r = server.requests().at(i);
        // The attempts differ only in the name of the file part: its file name, type and bytes are
        // the same every time.
        QCOMPARE(partNames(r), QStringList{fileFields.at(i)});
        const auto file = r.part(fileFields.at(i).toUtf8());
        QCOMPARE(file->fileName, std::optional<QByteArray>("menu.csv"));
        QCOMPARE(file->contentType, QByteArray("text/csv"));
        QCOMPARE(file->data, csv);
    }
}

// 'kitchen_type' and 'kitchen' are sent for any text that is not empty, 'kitchen_id' just for one
// that reads as a whole number. The expected lists also fix the order, with the file last.
void EndpointChainsTest::bulkImportKitchenFields_data()
{
    QTest::addColumn<QString>("kitchen");
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("number") << utf8Text("3") << QStringList{utf8Text("kitchen_type"), utf8Text("kitchen"), utf8Text("kitchen_id"), utf8Text("file")};
    // Blanks around the number and the hex form are accepted: " 0x1F " reads as 31, so
    // 'kitchen_id' is sent, but with the text unchanged and not as 31.
    QTest::newRow("hex with spaces") << utf8Text(" 0x1F ")
                                     << QStringList{utf8Text("kitchen_type"), utf8Text("kitchen"), utf8Text("kitchen_id"), utf8Text("file")};
    QTest::newRow("name") << utf8Text("main") << QStringList{utf8Text("kitchen_type"), utf8Text("kitchen"), utf8Text("file")};
    // "4.0" is not a whole number in writing, so it is treated like a name and gets no
    // 'kitchen_id'.
    QTest::newRow("real") << utf8Text("4.0") << QStringList{utf8Text("kitchen_type"), utf8Text("kitchen"), utf8Text("file")};
    QTest::newRow("empty") << utf8Text("") << QStringList{utf8Text("file")};
}

void EndpointChainsTest::bulkImportKitchenFields()
{
    QFETCH(QString, kitchen);
    QFETCH(QStringList, parts);
    ScriptedHttpServer server;
    script(server, "POST", "/api/v1/menu-items/bulk-import", {utf8Text("{'status':true}")});
    RestaurantApiService api(server.origin());

    // The content is not a real spreadsheet. The type checked at the end can therefore come only
    // from the ending of the file name.
    await(api.bulkImportMenuItems(QByteArray("x"), utf8Text("menu.xlsx"), std::nullopt, kitchen));

    const RecordedRequest &r = server.lastRequest();
    QCOMPARE(partNames(r), parts);
    // Parts that should be missing were already ruled out by the comparison of the full list, so
    // here just the expected ones are looked at.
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
    // With no bytes given, the file is read from the path. When that fails before the first upload
    // there is no reply to return, so the error reaches the caller as an exception.
    QVERIFY_THROWS_EXCEPTION(quenmora::api::FileReadError, await(api.bulkImportMenuItems(std::nullopt, utf8Text(""), dir.filePath(utf8Text("missing.csv")),
                                                                    utf8Text("3"))));
    QCOMPARE(server.requests().size(), 0);
}

// The result is the reply to the attempt before the failing one: if the file is gone at attempt 3,
// two requests were sent and the message is "two".
void EndpointChainsTest::bulkImportLaterAttemptFails_data()
{
    QTest::addColumn<int>("failingAttempt");
    QTest::addColumn<QString>("message");
    QTest::newRow("second attempt") << 2 << utf8Text("one");
    QTest::newRow("third attempt") << 3 << utf8Text("two");
}

void EndpointChainsTest::bulkImportLaterAttemptFails()
{
    QFETCH(int, failingAttempt);
    QFETCH(QString, message);
    ScriptedHttpServer server;
    // The delay follows the reply it belongs to. For attempt 2 the answer "one" is held back, for
    // attempt 3 the answer "two", which leaves time to remove the file before the next attempt
    // reads it.
    auto &route = server.on("POST", "/api/v1/menu-items/bulk-import");
    route.reply(200, j("{'status':false,'message':'one'}"));
    if (failingAttempt == 2)
        route.delay(300);
    route.reply(200, j("{'status':false,'message':'two'}"));
    if (failingAttempt == 3)
        route.delay(300);
    RestaurantApiService api(server.origin());
    QTemporaryDir dir;
    const QString path = dir.filePath(utf8Text("menu.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("item_name,price\nDal,120\n");
    // Closed before the import, so that the content is written out and no open handle stands in
    // the way of removing the file.
    file.close();
    // The file disappears while the server holds back its answer to the attempt before.
    QTimer watch;
    // Runs while the import is being awaited. For failing attempt 3 it waits until two requests
    // have arrived, then removes the file and stops itself. The locals are captured by reference,
    // which holds because the timer is destroyed before them.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (server.requests().size() == failingAttempt - 1) {
            QFile::remove(path);
            watch.stop();
        }
    });
    // Started before the await and set to fire every 5 ms, so that it looks often enough to catch
    // the held-back answer.
    watch.start(5);

    // The path is given and the bytes are not: the file is read again for each attempt, which is
    // what lets a later one fail. With bytes in hand, the removal would change nothing.
    const Json result = await(api.bulkImportMenuItems(std::nullopt, utf8Text("menu.csv"), path, utf8Text("")));

    // Makes sure that the timer did its work, so that the count below has the right cause.
    QVERIFY(!QFile::exists(path));
    QCOMPARE(server.requests().size(), failingAttempt - 1);
    QCOMPARE(messageOf(result), message); // the latest reply obtained
}

// A lost upload ends the import whether or not a refusal came before it, so the number of requests
// equals the failing attempt.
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
    // Only the second row needs a refusal first; it moves the dropped connection to attempt 2.
    if (failingAttempt == 2)
        route.reply(200, j("{'status':false,'message':'one'}"));
    // The replies after the dropped connection are bait. If the upload were repeated, the refusal
    // and then the success would be served, and both the message and the count would be wrong.
    route.closeAfterReading().reply(200, j("{'status':false,'message':'refused'}")).reply(200, j("{'status':true}"));
    RestaurantApiService api(server.origin());

    const Json result = await(api.bulkImportMenuItems(QByteArray("item_name,price\nDal,120\n"), utf8Text("menu.csv"),
                                                      std::nullopt, utf8Text("")));

    // The result is made by the service and has exactly two keys, the status and the message
    // checked below.
    QCOMPARE(result.size(), size_t(2));
    QCOMPARE(show(result["status"]), utf8Text("false"));
    QVERIFY2(messageOf(result).startsWith(utf8Text("Upload error: ")), qPrintable(messageOf(result)));
    QCOMPARE(server.requests().size(), failingAttempt);
}

void EndpointChainsTest::dishPhoto()
{
    ScriptedHttpServer server;
    // One reply for whatever route is asked, since this test is about the requests and not the
    // answers.
    server.otherwise().reply(200, j("{'status':true}"));
    RestaurantApiService api(server.origin());
    // The parts are expected in the order of these pairs, with the image after them.
    const RestaurantApiService::FormFields fields{{utf8Text("item_name"), utf8Text("Dal")}, {utf8Text("price"), utf8Text("120.00")}};

    // Bytes with a name: the part "image" with the type of the name.
    await(api.createMenuItemMultipart(fields, QByteArray("PNGDATA"), utf8Text("dish.png")));
    // A copy and not a reference, as the variable is used again for the update and the server
    // keeps recording in between.
    RecordedRequest r = server.lastRequest();
    QCOMPARE(r.path, utf8Text("/api/v1/menu-items"));
    QCOMPARE(partNames(r), (QStringList{utf8Text("item_name"), utf8Text("price"), utf8Text("image")}));
    QCOMPARE(r.part("image")->fileName, std::optional<QByteArray>("dish.png"));
    QCOMPARE(r.part("image")->contentType, QByteArray("image/png"));
    QCOMPARE(r.part("image")->data, QByteArray("PNGDATA"));

    // Neither bytes nor a path: the fields alone; empty bytes add no part either.
    await(api.createMenuItemMultipart(fields));
    QCOMPARE(partNames(server.lastRequest()), (QStringList{utf8Text("item_name"), utf8Text("price")}));
    await(api.createMenuItemMultipart(fields, QByteArray()));
    QCOMPARE(partNames(server.lastRequest()), (QStringList{utf8Text("item_name"), utf8Text("price")}));

    // Update from a file path: POST on the dish's path, name from the path.
    QTemporaryDir dir;
    // The ending is in capitals on purpose: the type must still be image/jpeg, while the file name
    // keeps its spelling.
    const QString path = dir.filePath(utf8Text("Photo.JPG"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("JPEGDATA");
    file.close();
    // Bytes and name are both left out, so the content and the name have to come from the path.
    await(api.updateMenuItemMultipart(5, fields, std::nullopt, std::nullopt, path));
    r = server.lastRequest();
    QCOMPARE(r.method, QByteArray("POST"));
    QCOMPARE(r.path, utf8Text("/api/v1/menu-items/5"));
    QCOMPARE(r.part("image")->fileName, std::optional<QByteArray>("Photo.JPG"));
    QCOMPARE(r.part("image")->contentType, QByteArray("image/jpeg"));
    QCOMPARE(r.part("image")->data, QByteArray("JPEGDATA"));
}

void EndpointChainsTest::settingsLogo()
{
    ScriptedHttpServer server;
    script(server, "POST", "/api/v1/restaurant-settings", {utf8Text("{'status':true,'message':'Saved'}")});
    RestaurantApiService api(server.origin());
    api.setToken(utf8Text("tok"));
    QTemporaryDir dir;
    // A name with backslashes: the last segment after the last one counts.
    const QString path = dir.filePath(utf8Text("pics\\shop\\Logo.PNG"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("PNGBYTES");
    file.close();
    LogCapture log;
    // Set up before the call, like the log capture, because the check for the logged form fields
    // further down depends on it.
    const quenmora::api::log::ScopedBodyLogging bodies(true);

    // The values show the conversion to form texts: ' Cafe ' is trimmed to "Cafe", the blank phone
    // number becomes an empty part, the null email is left out, and true becomes "true".
    const Json result = await(api.updateRestaurantSettings(
        j("{'name':' Cafe ','phone_number':'  ','email':null,'upi_id':'cafe@upi','is_open':true}"), path));

    QCOMPARE(messageOf(result), utf8Text("Saved"));
    QCOMPARE(server.requests().size(), 1);
    const RecordedRequest &r = server.lastRequest();
    // Compared by its beginning, since a multipart type continues with a boundary that is not
    // known here.
    QVERIFY(r.header("Content-Type").startsWith("multipart/form-data"));
    QCOMPARE(r.header("Accept"), QByteArray("application/json"));
    QCOMPARE(r.header("Authorization"), QByteArray("Bearer tok"));
    // 'email' is absent, the other fields keep the order in which they were given, and the logo
    // comes last.
    QCOMPARE(partNames(r), (QStringList{utf8Text("name"), utf8Text("phone_number"), utf8Text("upi_id"), utf8Text("is_open"), utf8Text("logo")}));
    QCOMPARE(partValue(r, "phone_number"), QString());
    QCOMPARE(partValue(r, "name"), utf8Text("Cafe"));
    QCOMPARE(partValue(r, "is_open"), utf8Text("true"));
    QCOMPARE(r.part("logo")->fileName, std::optional<QByteArray>("Logo.PNG"));
    QCOMPARE(r.part("logo")->contentType, QByteArray("image/png"));
    QCOMPARE(r.part("logo")->data, QByteArray("PNGBYTES"));
    // The log names the file by its last segment and gives its size: "PNGBYTES" has 8 bytes.
    QVERIFY(log.contains(utf8Text("📤 [RESTAURANT SETTINGS LOGO FILE] logo: Logo.PNG (8 bytes)")));
    QVERIFY(log.contains(utf8Text("🌐 [API REQUEST] POST (Multipart) ")));
    QVERIFY(log.contains(utf8Text("📤 [RESTAURANT SETTINGS MULTIPART FIELDS] ")));

    // A name without an extension travels whole, as a JPEG.
    const QString plain = dir.filePath(utf8Text("shoplogo"));
    // The copy has the same content as the PNG before. That it is sent as image/jpeg shows that
    // the type follows the name and not the bytes.
    QVERIFY(QFile::copy(path, plain));
    await(api.updateRestaurantSettings(j("{'name':'Cafe'}"), plain));
    QCOMPARE(server.lastRequest().part("logo")->fileName, std::optional<QByteArray>("shoplogo"));
    QCOMPARE(server.lastRequest().part("logo")->contentType, QByteArray("image/jpeg"));
}

// Both failures come back as an ordinary result with status false and an "Upload error: " message.
// The bulk import differs here: an unreadable file at its first attempt raises an exception.
void EndpointChainsTest::settingsLogoFailures()
{
    ScriptedHttpServer server;
    RestaurantApiService api(server.origin());
    QTemporaryDir dir;

    const Json unreadable =
        await(api.updateRestaurantSettings(j("{'name':'Cafe'}"), dir.filePath(utf8Text("missing.png"))));
    QCOMPARE(unreadable.at("status"), Json(false));
    QVERIFY(messageOf(unreadable).startsWith(utf8Text("Upload error: ")));
    // The file is read before anything is sent, so a missing one costs no request.
    QCOMPARE(server.requests().size(), 0);

    // This file exists and can be read, so the failure below can come only from the server being
    // gone.
    const QString path = dir.filePath(utf8Text("logo.png"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("PNG");
    file.close();
    // The service keeps the origin it was given, which now has nobody answering.
    server.stop();
    const Json offline = await(api.updateRestaurantSettings(j("{'name':'Cafe'}"), path));
    QCOMPARE(offline.at("status"), Json(false));
    QVERIFY(messageOf(offline).startsWith(utf8Text("Upload error: ")));
}

// An error status, a page that is not JSON and a server that is gone all give an empty result
// instead of an exception, and each leaves a trace in the log.
void EndpointChainsTest::dashboardFailures()
{
    ScriptedHttpServer server;
    // The body looks like a good dashboard, with status true and a count of 3. The result must be
    // empty all the same, because the HTTP status is 500.
    server.on("GET", "/api/v1/dashboard").reply(500, j("{'status':true,'header_badges':{'today_orders_count':3}}"));
    RestaurantApiService api(server.origin());
    LogCapture log;

    QVERIFY(!await(api.getDashboardData()));
    QVERIFY(log.contains(utf8Text("🏷️ [STATUS CODE] 500")));

    // Added to the same route, so the second request gets it. The status is 200 this time, and the
    // page fails in the reading of the body.
    server.on("GET", "/api/v1/dashboard").replyText(200, "<html>maintenance</html>");
    QVERIFY(!await(api.getDashboardData()));
    QVERIFY(log.contains(utf8Text("❌ [RESTAURANT API ERROR] getDashboardData: ")));

    server.stop();
    // The step before already logged the very line looked for below. Without clearing, the last
    // check would pass on that old entry.
    log.clear();
    QVERIFY(!await(api.getDashboardData()));
    QVERIFY(log.contains(utf8Text("❌ [RESTAURANT API ERROR] getDashboardData: ")));
}

// The dashboard body is decoded in the charset its answer names, like every other answer.
void EndpointChainsTest::dashboardHonoursTheCharset()
{
    ScriptedHttpServer server;
    // The é is again one ISO-8859-1 byte, this time deep inside the 'breakdowns', so a body read
    // as UTF-8 would not give the expected name.
    server.on("GET", "/api/v1/dashboard")
        .replyText(200, "{\"status\":true,\"breakdowns\":{\"top_menu_items\":[{\"item_name\":\"Caf\xe9 Latte\"}]}}",
                   "application/json; charset=ISO-8859-1");
    RestaurantApiService api(server.origin());

    const auto dashboard = await(api.getDashboardData());

    // Ends the test if there is no dashboard, before it is dereferenced below; the size check does
    // the same for first().
    QVERIFY(dashboard);
    QCOMPARE(dashboard->breakdowns.topMenuItems.size(), 1);
    QCOMPARE(dashboard->breakdowns.topMenuItems.first().itemName, QStringLiteral("Café Latte"));
}

// The class has Q_OBJECT and is declared in a .cpp file, so the .moc file has to be included
// below, after the class; without it the test does not link.
QUENMORA_TEST(EndpointChainsTest)
#include "tst_endpoint_chains.moc"
