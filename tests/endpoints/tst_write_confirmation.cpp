// The one confirmation rule, for every write of the client: each request that changes something
// at the server is declared as a quenmora::api::Write, and the declared writes are read from the
// code (Write::all()), not listed here. Every one must be sent by an operation of the table
// below, and every operation, fed each answer that is not a confirmation, must come back refused:
// a new write without a row, or a row whose operation reads such an answer as done, fails here.
// (No other test of this folder declares writes of its own: Write::all() holds the client's.)
#include "TestMain.h"
#include "AwaitTask.h"
#include "EndpointTestSupport.h"
#include "PlatformDoubles.h"
#include "ScriptedHttpServer.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/services/RestaurantApiService.h"

#include <QCoro/QCoroTask>
#include <QtCore/QDirIterator>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <functional>
#include <memory>
#include <vector>

using namespace quenmora::test;
using Json = quenmora::wire::Json;
using quenmora::api::Write;

namespace {

// What an operation's result says of its write: empty when it reads as refused, else why it
// could be taken for done.
using Judge = std::function<QCoro::Task<QString>(RestaurantApiService &)>;

// A map reads as refused when "status" is false and nothing in it could be taken for success:
// no key but the flags (both false) and the reasons of a refusal.
QString unconfirmedMap(const Json &reply)
{
    if (!reply.is_object())
        return QStringLiteral("not a map: ") + QString::fromStdString(reply.dump());
    for (auto it = reply.begin(); it != reply.end(); ++it) {
        const std::string &key = it.key();
        if (key == "status" || key == "success") {
            if (it.value() != Json(false))
                return QString::fromStdString(key + " is " + it.value().dump());
        } else if (key != "message" && key != "error" && key != "errors") {
            return QString::fromStdString("it carries \"" + key + "\"");
        }
    }
    if (!reply.contains("status"))
        return QStringLiteral("no \"status\" false");
    return {};
}

QString unconfirmedFlag(bool done) { return done ? QStringLiteral("it gives true") : QString(); }

// A row's call as written ("deleteOrderApi(12)": the function it reaches) and its judge.
#define WRITE_MAP(call) #call, [](RestaurantApiService &api) -> QCoro::Task<QString> { co_return unconfirmedMap(co_await api.call); }
#define WRITE_FLAG(call) #call, [](RestaurantApiService &api) -> QCoro::Task<QString> { co_return unconfirmedFlag(co_await api.call); }

// Arguments made by calls, not braced in the rows: a braced temporary beside a co_await is what
// GCC 12 destroys twice.
quenmora::api::FormFields dishFields() { return {{QStringLiteral("item_name"), QStringLiteral("Dal")}}; }
QList<qint64> mergedTables() { return {1, 2}; }
QStringList oneCall() { return {QStringLiteral("5")}; }

// A picture for the uploads that read a file.
QString logoFile()
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("logo.png"));
    if (!QFile::exists(path)) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("PNG");
    }
    return path;
}

QCoro::Task<QString> settingsWithLogo(RestaurantApiService &api)
{
    const QString path = logoFile();
    co_return unconfirmedMap(co_await api.updateRestaurantSettings(j("{'name':'Cafe','upi_id':'cafe@upi'}"), path));
}

// A sign-in is done when its session was taken over.
QCoro::Task<QString> signIn(RestaurantApiService &api)
{
    co_await api.login(QStringLiteral("asha@cafe.in"), QStringLiteral("pw"));
    co_return api.isAuthenticated() ? QStringLiteral("the session was taken over") : QString();
}

// A sign-out ends the session here whatever the server answers: nothing of its answer is read.
QCoro::Task<QString> signOut(RestaurantApiService &api)
{
    api.setToken(QStringLiteral("tok"));
    co_await api.logout();
    co_return api.isAuthenticated() ? QStringLiteral("still signed in") : QString();
}

QCoro::Task<QString> signUp(RestaurantApiService &api)
{
    api.setAdminCreationToken(QStringLiteral("admin-token"));
    co_return unconfirmedMap(co_await api.registerRestaurantAdmin(QStringLiteral("a@b.in"), QStringLiteral("Asha"),
                                                                  QStringLiteral("pw-123456"), QStringLiteral("98765"),
                                                                  QStringLiteral("Cafe")));
}

struct WriteRow {
    const char *name;
    const char *call;  // the client's function the row calls, with its arguments
    Judge judge;
};

const std::vector<WriteRow> &writeRows()
{
    static const std::vector<WriteRow> rows = {
        // Orders.
        {"delete order", WRITE_MAP(deleteOrderApi(12))},
        {"order status", WRITE_MAP(updateOrderStatusApi(12, QStringLiteral("served")))},
        {"mark paid", WRITE_MAP(markOrderAsPaidApi(12, QStringLiteral("cash")))},
        {"cancel order", WRITE_MAP(cancelOrderApi(12, QStringLiteral("Guest left"), 3))},
        {"delete order line", WRITE_MAP(deleteOrderItemApi(12, 40))},
        {"order waiter", WRITE_MAP(updateOrderWaiterApi(12, 5))},
        {"submit order", WRITE_MAP(submitPosOrder(j("{'order_type':'dine_in','items':[{'id':1,'quantity':2}]}")))},
        {"pay order", WRITE_MAP(payPosOrder(7, QStringLiteral("cash"), 250))},
        {"merge tables", WRITE_MAP(mergePosTables(mergedTables(), 5))},
        {"pos customer", WRITE_MAP(createPosCustomer(j("{'name':'Asha','phone':'98765'}")))},
        // Kitchen and waiter calls.
        {"cancel kot", WRITE_MAP(cancelKot(5))},
        {"cancel kot line", WRITE_MAP(cancelKotItem(9))},
        {"kot status", WRITE_MAP(updateKotStatus(5, QStringLiteral("ready")))},
        {"waiter call", WRITE_MAP(createWaiterRequest(j("{'request_type':'water'}")))},
        {"waiter call at a table", WRITE_MAP(createWaiterRequest(j("{'table_id':3,'request_type':'bill'}")))},
        {"call waiter", WRITE_MAP(callWaiterApi(QStringLiteral("hash-3")))},
        {"resolve waiter call", WRITE_MAP(resolveWaiterRequestApi(QStringLiteral("5")))},
        {"resolve waiter calls", WRITE_MAP(resolveAllWaiterRequestsApi(oneCall()))},
        {"resolve every waiter call", WRITE_MAP(resolveAllWaiterRequestsApi(QStringList()))},
        // Floor and bookings.
        {"create table", WRITE_MAP(createTable(1, 4, QStringLiteral("active"), QStringLiteral("T1")))},
        {"update table", WRITE_MAP(updateTable(QStringLiteral("1"), QStringLiteral("2"), 4, QStringLiteral("active"), QStringLiteral("T1")))},
        {"delete table", WRITE_MAP(deleteTable(QStringLiteral("2")))},
        {"regenerate qr", WRITE_MAP(regenerateTableQrCode(QStringLiteral("hash-2")))},
        {"create area", WRITE_MAP(createArea(QStringLiteral("Patio")))},
        {"update area", WRITE_MAP(updateArea(QStringLiteral("1"), QStringLiteral("Patio")))},
        {"delete area", WRITE_MAP(deleteArea(QStringLiteral("1")))},
        {"create booking", WRITE_MAP(createReservationApi(j("{'customer_name':'Asha','party_size':2}")))},
        {"update booking", WRITE_MAP(updateReservationApi(QStringLiteral("4"), j("{'party_size':3}")))},
        {"delete booking", WRITE_MAP(deleteReservationApi(QStringLiteral("4")))},
        // Menu.
        {"create dish", WRITE_MAP(createMenuItem(j("{'item_name':'Dal','price':120}")))},
        {"create dish with photo", WRITE_MAP(createMenuItemMultipart(dishFields(), QByteArray("img")))},
        {"update dish", WRITE_MAP(updateMenuItem(6, j("{'item_name':'Dal'}")))},
        {"update dish with photo", WRITE_MAP(updateMenuItemMultipart(6, dishFields(), QByteArray("img")))},
        {"delete dish", WRITE_MAP(deleteMenuItem(6))},
        {"dish availability", WRITE_MAP(toggleMenuItemStatus(6, false))},
        {"bulk import", WRITE_MAP(bulkImportMenuItems(QByteArray("name,price\nDal,120\n"), QStringLiteral("menu.csv"), std::nullopt, QStringLiteral("Main")))},
        {"create menu", WRITE_MAP(createMenu(j("{'menu_name':'Lunch'}")))},
        {"create category", WRITE_MAP(createItemCategory(j("{'category_name':'Soups'}")))},
        {"update category", WRITE_MAP(updateItemCategoryApi(QStringLiteral("2"), j("{'category_name':'Soups'}")))},
        {"delete category", WRITE_MAP(deleteItemCategoryApi(QStringLiteral("2")))},
        // People.
        {"create customer", WRITE_MAP(createCustomer(j("{'name':'Asha'}")))},
        {"update customer", WRITE_MAP(updateCustomer(QStringLiteral("8"), j("{'name':'Asha'}")))},
        {"delete customer", WRITE_MAP(deleteCustomer(QStringLiteral("8")))},
        {"create staff", WRITE_MAP(createStaff(j("{'name':'Anu','role':'waiter'}")))},
        {"update staff", WRITE_MAP(updateStaffApi(QStringLiteral("3"), j("{'name':'Anu'}")))},
        {"staff role", WRITE_MAP(updateStaffRoleApi(QStringLiteral("3"), QStringLiteral("waiter")))},
        {"delete staff", WRITE_MAP(deleteStaffApi(QStringLiteral("3")))},
        {"create role", WRITE_MAP(createRole(QStringLiteral("Cook")))},
        {"delete role", WRITE_MAP(deleteRole(4))},
        {"role permission", WRITE_MAP(toggleRolePermission(4, 11, true))},
        {"create courier", WRITE_MAP(createDeliveryExecutive(j("{'name':'Ravi'}")))},
        {"update courier", WRITE_MAP(updateDeliveryExecutiveApi(QStringLiteral("2"), j("{'name':'Ravi'}")))},
        {"delete courier", WRITE_MAP(deleteDeliveryExecutiveApi(QStringLiteral("2")))},
        // Money.
        {"create expense", WRITE_MAP(createExpense(j("{'expense_title':'Gas','amount':180}")))},
        {"update expense", WRITE_MAP(updateExpense(QStringLiteral("5"), j("{'amount':200}")))},
        {"delete expense", WRITE_MAP(deleteExpense(QStringLiteral("5")))},
        {"create expense category", WRITE_MAP(createExpenseCategory(j("{'name':'Fuel'}")))},
        {"update expense category", WRITE_MAP(updateExpenseCategory(QStringLiteral("1"), j("{'name':'Fuel'}")))},
        {"delete expense category", WRITE_MAP(deleteExpenseCategory(QStringLiteral("1")))},
        {"create tax", WRITE_MAP(createTax(j("{'tax_name':'CGST','tax_percent':2.5}")))},
        {"update tax", WRITE_MAP(updateTax(1, j("{'tax_percent':5}")))},
        {"delete tax", WRITE_MAP(deleteTax(1))},
        // Settings and WhatsApp.
        {"settings", WRITE_MAP(updateRestaurantSettings(j("{'name':'Cafe','upi_id':'cafe@upi'}")))},
        {"settings with a logo", "updateRestaurantSettings(logo)", settingsWithLogo},
        {"whatsapp restart", WRITE_MAP(restartWhatsAppApi())},
        {"whatsapp sign-out", WRITE_MAP(logoutWhatsAppApi())},
        {"whatsapp message", WRITE_MAP(sendWhatsAppMessageApi(QStringLiteral("Hello"), QStringLiteral("98765")))},
        {"whatsapp bill", WRITE_MAP(sendWhatsAppBillApi(12))},
        // Branches.
        {"create branch", WRITE_MAP(createBranch(j("{'name':'Annex'}")))},
        {"update branch", WRITE_MAP(updateBranch(2, j("{'name':'Annex'}")))},
        {"delete branch", WRITE_MAP(deleteBranch(2))},
        {"switch branch", WRITE_MAP(switchBranch(2))},
        // Session.
        {"sign in", "login()", signIn},
        {"sign out", "logout()", signOut},
        {"sign up", "registerRestaurantAdmin()", signUp},
        {"password reset", WRITE_MAP(sendPasswordResetLink(QStringLiteral("asha@cafe.in")))},
    };
    return rows;
}

#undef WRITE_MAP
#undef WRITE_FLAG

// The answers that confirm nothing, each given to every request the operation sends.
struct NonConfirmation {
    const char *name;
    std::function<void(ScriptedHttpServer::Route &)> answer;
};

const std::vector<NonConfirmation> &nonConfirmations()
{
    // An error answer whose body claims everything a reader could take for success.
    static const Json claims = j("{'status':true,'success':true,'message':'Saved','order':{'id':77},'is_paid':1,"
                                 "'kot':{'id':5},'token':'tok','user':{'id':1,'name':'Asha'},'data':{'id':1}}");
    static const std::vector<NonConfirmation> answers = {
        {"200 login page", [](ScriptedHttpServer::Route &r) { r.replyText(200, "<html><form>Guest Wi-Fi sign-in</form></html>"); }},
        {"200 empty", [](ScriptedHttpServer::Route &r) { r.replyText(200, "", "application/json"); }},
        {"200 cut", [](ScriptedHttpServer::Route &r) { r.replyText(200, "{\"status\":true,\"success\":true,\"order\":{\"id\":", "application/json"); }},
        {"200 null", [](ScriptedHttpServer::Route &r) { r.replyText(200, "null", "application/json"); }},
        {"500 claiming success", [](ScriptedHttpServer::Route &r) { r.reply(500, claims); }},
        {"no answer", [](ScriptedHttpServer::Route &r) { r.closeAfterReading(); }},
    };
    return answers;
}

// The declared write a request was sent for, or null: its method, and its path matching the
// write's pattern (an id standing for each %1, %2...); of two that match, the one with fewer ids
// ("/menu-items/bulk-import" before "/menu-items/%1").
const Write *writeOf(const RecordedRequest &request)
{
    const Write *found = nullptr;
    for (const Write *write : Write::all()) {
        if (write->method() != request.method)
            continue;
        QStringList pieces;
        for (const QString &piece : write->pattern().split(QRegularExpression(QStringLiteral("%\\d"))))
            pieces << QRegularExpression::escape(piece);
        const QString pattern = pieces.join(QStringLiteral("[^/]+"));
        if (QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(request.path).hasMatch()
            && (!found || write->pattern().count(QLatin1Char('%')) < found->pattern().count(QLatin1Char('%'))))
            found = write;
    }
    return found;
}

// The client's functions that send a write, read from its sources: each function of
// RestaurantApiService defined in services/ whose body names a Write declared in its file.
QStringList writingFunctions()
{
    static const QRegularExpression declared(QStringLiteral(R"(\bconst\s+Write\s+(\w+)\s*\{)"));
    static const QRegularExpression definition(QStringLiteral(R"(^\S[^\n;]*\bRestaurantApiService::(\w+)\()"),
                                               QRegularExpression::MultilineOption);
    QStringList found;
    QDirIterator it(QStringLiteral(QUENMORA_SOURCE_ROOT "/src/app/restaurant/services"), {QStringLiteral("*.cpp")},
                    QDir::Files);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("cannot read ") + file.fileName()};
        const QString text = QString::fromUtf8(file.readAll());
        QStringList writes;
        for (const QRegularExpressionMatch &m : declared.globalMatch(text))
            writes << m.captured(1);
        if (writes.isEmpty())
            continue;
        const QRegularExpression uses(QStringLiteral("\\b(%1)\\b").arg(writes.join(QLatin1Char('|'))));
        QList<QRegularExpressionMatch> definitions;
        for (const QRegularExpressionMatch &m : definition.globalMatch(text))
            definitions << m;
        for (qsizetype i = 0; i < definitions.size(); ++i) {
            const qsizetype start = definitions[i].capturedStart();
            const qsizetype end = i + 1 < definitions.size() ? definitions[i + 1].capturedStart() : text.size();
            if (uses.match(QStringView(text).mid(start, end - start)).hasMatch())
                found << definitions[i].captured(1);
        }
    }
    return found;
}

QString nameOf(const Write &write) { return QString::fromLatin1(write.method()) + QLatin1Char(' ') + write.pattern(); }

}  // namespace

class WriteConfirmationTest : public QObject {
    Q_OBJECT

    // The session's stores, for the sign-in and sign-out.
    std::unique_ptr<PlatformDoubles> doubles;

private Q_SLOTS:
    void init() { doubles = std::make_unique<PlatformDoubles>(); }
    void cleanup() { doubles.reset(); }

    // Every write declared in the code is sent by an operation of the table, and every request
    // other than a read that the table's operations send is a declared write.
    void everyWriteHasARow()
    {
        QVERIFY(Write::all().size() > 50);
        QSet<const Write *> reached;
        for (const WriteRow &row : writeRows()) {
            ScriptedHttpServer server;
            // No route is there: every fallback of a chain is tried (a chain goes on only then).
            server.otherwise().replyText(404, "<html>Not Found</html>");
            RestaurantApiService api(server.origin());
            await(row.judge(api));
            int writes = 0;
            for (const RecordedRequest &request : server.requests()) {
                if (request.method == "GET")
                    continue;
                const Write *write = writeOf(request);
                QVERIFY2(write, qPrintable(QStringLiteral("%1: %2 %3 is not a declared write")
                                               .arg(QString::fromLatin1(row.name), QString::fromLatin1(request.method), request.path)));
                reached.insert(write);
                ++writes;
            }
            QVERIFY2(writes > 0, row.name);
        }
        QStringList missing;
        for (const Write *write : Write::all()) {
            // A write changes something: a read declared as one would pass only confirmations.
            QVERIFY2(QList<QByteArray>({"POST", "PUT", "PATCH", "DELETE"}).contains(write->method()), qPrintable(nameOf(*write)));
            if (!reached.contains(write))
                missing << nameOf(*write);
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("writes no row sends: ") + missing.join(QStringLiteral(", "))));
    }

    // Every function of the client that sends a write, as its sources define it, is called by a
    // row: a second function sending a declared write is found as well as a new write.
    void everyWritingFunctionHasARow()
    {
        const QStringList functions = writingFunctions();
        QVERIFY2(functions.size() > 50, qPrintable(functions.join(QStringLiteral(", "))));
        QSet<QString> called;
        for (const WriteRow &row : writeRows())
            called.insert(QString::fromLatin1(row.call).section(QLatin1Char('('), 0, 0));
        QStringList missing;
        for (const QString &function : functions) {
            if (!called.contains(function))
                missing << function;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("writing functions no row calls: ") + missing.join(QStringLiteral(", "))));
    }

    void refusedUnlessConfirmed_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("answer");
        for (int r = 0; r < int(writeRows().size()); ++r) {
            for (int a = 0; a < int(nonConfirmations().size()); ++a)
                QTest::addRow("%s, %s", writeRows()[size_t(r)].name, nonConfirmations()[size_t(a)].name) << r << a;
        }
    }
    void refusedUnlessConfirmed()
    {
        QFETCH(int, row);
        QFETCH(int, answer);
        ScriptedHttpServer server;
        nonConfirmations()[size_t(answer)].answer(server.otherwise());
        RestaurantApiService api(server.origin());
        const QString done = await(writeRows()[size_t(row)].judge(api));
        QVERIFY2(done.isEmpty(), qPrintable(done));
        QVERIFY(!server.requests().isEmpty());
    }
};

QUENMORA_TEST(WriteConfirmationTest)
#include "tst_write_confirmation.moc"
