// The stand-in backend under bad input and load: texts that are not UTF-8, limits counted in
// characters, nesting, import files, connections that stall, read rules, prices, order numbers,
// sessions, password hashes and a second server on the same port.
#include "TestMain.h"
#include "BackendHttp.h"

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <sqlite3.h>

#include <cerrno>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

using namespace backendtest;

namespace {

// n times the Devanagari letter KA (three bytes in UTF-8).
std::string devanagari(int n)
{
    // Each letter adds three bytes, so 100 letters are 300 bytes. A limit of 100 counted in bytes
    // would already refuse 34 letters (102 bytes), which is how the callers tell a count of
    // characters from a count of bytes. Zero or less gives an empty text.
    std::string out;
    for (int i = 0; i < n; ++i)
        out += "\xE0\xA4\x95";
    return out;
}

// The processor time a process has used, user and system, in seconds.
double processorSeconds(qint64 pid)
{
    // This is the Linux process file, a single line of fields. The process must still be running,
    // because the parsing below expects the complete line.
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The fields after the command's name (which is in parentheses): state is the third field,
    // utime and stime the fourteenth and fifteenth.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    unsigned long long ticks = 0;
    // Counting starts at 3 because the text now begins with the state field, the name and its
    // parentheses having been skipped. Searching for the last parenthesis matters, as a command's
    // name may itself contain spaces and parentheses.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i >= 14)
            ticks += std::stoull(field);
    }
    // The kernel counts in clock ticks. With 100 ticks a second, a utime of 150 and a stime of 50
    // make 2.0 seconds.
    return double(ticks) / double(sysconf(_SC_CLK_TCK));
}

// A request with a raw body (which need not be JSON).
Answer rawPost(const Backend& b, const std::string& path, const std::string& body, const std::string& token = {})
{
    httplib::Client client("127.0.0.1", b.port());
    client.set_read_timeout(20, 0);
    httplib::Headers headers{{"Accept", "application/json"}};
    if (!token.empty())
        headers.emplace("Authorization", "Bearer " + token);
    Answer a;
    // Without an answer the block is skipped and the Answer goes back as constructed. Parsing with
    // exceptions turned off gives a discarded value for a body that is not JSON, so a plain-text
    // or empty answer does not throw here.
    if (auto r = client.Post(path.c_str(), headers, body, "application/json")) {
        a.status = r->status;
        a.raw = r->body;
        a.headers = r->headers;
        a.body = Json::parse(r->body, nullptr, false);
    }
    return a;
}

// A multipart form of text fields sent with POST or PUT.
Answer form(const Backend& b, const std::string& method, const std::string& path,
            const std::vector<std::pair<std::string, std::string>>& fields, const std::string& token)
{
    httplib::Client client("127.0.0.1", b.port());
    client.set_read_timeout(20, 0);
    httplib::MultipartFormDataItems items;
    // The two empty strings are the file name and the content type, so the entry goes out as an
    // ordinary text field and not as a file.
    for (const auto& [name, value] : fields)
        items.push_back({name, value, "", ""});
    const httplib::Headers headers{{"Accept", "application/json"}, {"Authorization", "Bearer " + token}};
    // Any method other than PUT is sent as POST.
    auto r = method == "PUT" ? client.Put(path.c_str(), headers, items) : client.Post(path.c_str(), headers, items);
    Answer a;
    // Just the status and the parsed body are taken over. A caller that needs the raw text or the
    // headers has to use rawPost.
    if (r) {
        a.status = r->status;
        a.body = Json::parse(r->body, nullptr, false);
    }
    return a;
}

// Statements on a database file.
void sql(const QString& file, const std::string& statement, const std::vector<std::string>& texts = {})
{
    sqlite3* db = nullptr;
    // A failed QCOMPARE marks the running test as failed but returns from this helper alone; the
    // calling slot carries on with its next line.
    QCOMPARE(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000); // a backend may have the file open
    sqlite3_stmt* stmt = nullptr;
    QCOMPARE(sqlite3_prepare_v2(db, statement.c_str(), -1, &stmt, nullptr), SQLITE_OK);
    // SQLite numbers its parameters from 1, hence the i + 1. The length is passed explicitly, so
    // the bytes go in as they are, also when they are not UTF-8. SQLITE_TRANSIENT makes SQLite
    // keep its own copy.
    for (std::size_t i = 0; i < texts.size(); ++i)
        sqlite3_bind_text(stmt, static_cast<int>(i) + 1, texts[i].data(), static_cast<int>(texts[i].size()),
                          SQLITE_TRANSIENT);
    // SQLITE_DONE is expected from the first step, so this helper is for statements that return no
    // rows. Preparing compiles just the first statement of the text, so several changes need
    // several calls.
    QCOMPARE(sqlite3_step(stmt), SQLITE_DONE);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// Returns the first column of the first row as text, or an empty string when the file does not
// open, the query does not compile or no row comes. That column must not be NULL, since a
// std::string cannot be made from a null pointer; registerCountsFollowEveryWriter wraps its MIN in
// COALESCE for this.
std::string sqlText(const QString& file, const std::string& query)
{
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open(file.toUtf8().constData(), &db) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, query.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // Finalizing a null statement, as after a failed prepare, does nothing. It comes before
        // the close because sqlite3_close refuses a handle that still has statements open.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return out;
}

// Opens a bare TCP connection to the loopback address and returns its descriptor, which the caller
// must close, or -1. The stall tests need this level because an HTTP client would send its
// requests whole, while they have to stop in the middle of a head or a body.
int connectTo(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// True only when a single send took the whole text; a partial count is a failure. MSG_NOSIGNAL
// turns a write to a connection the server has closed into an error return, where the default
// signal would end the test program.
bool sendAll(int fd, const std::string& text)
{
    return ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
}

// Reads one whole answer (headers and the body of its Content-Length) from the connection.
bool readAnswer(int fd)
{
    std::string text;
    char buffer[4096];
    std::size_t end = std::string::npos;
    while (true) {
        end = text.find("\r\n\r\n");
        if (end != std::string::npos) {
            const auto at = text.find("Content-Length: ");
            // 16 is the length of "Content-Length: ", and without that header the answer ends at
            // the blank line. With the blank line at byte 120 and a length of 50 the answer is
            // complete at 120 + 4 + 50 = 174 bytes.
            const std::size_t length = at == std::string::npos ? 0 : std::stoul(text.substr(at + 16));
            if (text.size() >= end + 4 + length)
                return true;
        }
        // More bytes are awaited in blocking mode. A close or an error before the answer is
        // complete gives false.
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

// The status of the answer that comes on the connection (its head only), 0 when it closes
// without one.
int answerStatus(int fd)
{
    std::string text;
    char buffer[4096];
    // The status line is all that is needed, so reading stops at the first line end and the rest
    // of the answer is left unread.
    while (text.find("\r\n") == std::string::npos) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return 0;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    // Nine characters are skipped, the length of "HTTP/1.1 ", and atoi stops at the space after
    // the digits: "HTTP/1.1 503 Service Unavailable" gives 503. A text that begins in another way
    // gives 0, the same as a close.
    return text.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(text.c_str() + 9) : 0;
}

// The head of a sign-in whose body is `length` bytes.
std::string signInHead(std::size_t length)
{
    // The blank line ends the head, so from here on the server is owed exactly this many bytes of
    // body. The callers send them in part or slowly.
    return "POST /api/v1/auth/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
           "Content-Length: "
        + std::to_string(length) + "\r\n\r\n";
}

// Throws when v is null, as it is for a field the answer does not have, so an answer should be
// checked before its ids are read.
std::int64_t id(const Json& v)
{
    return v.get<std::int64_t>();
}

// A pickup order of the dishes (id, quantity), as the POS sends it.
Json pickupOrder(const std::vector<std::pair<std::int64_t, int>>& lines, const std::string& note = "")
{
    Json items = Json::array();
    // The price of 1.0 need not match the menu, because the server prices the lines itself, as
    // linesArePricedFromTheMenu shows. Tests can thus order a dish by id without knowing what it
    // costs.
    for (const auto& [dish, quantity] : lines)
        items.push_back({{"id", dish}, {"item_id", dish}, {"quantity", quantity}, {"price", 1.0}, {"note", ""}});
    return Json{{"items", items}, {"actions", {"kot"}}, {"order_type", "takeaway"}, {"note", note}};
}

} // namespace

// Uses three kinds of server. shared_ is started once and takes the requests that leave it usable;
// answers_ is started on first use, on a file that tests also change by SQL; slots that need their
// own options, their own file or hundreds of held connections start a server of their own. A slot
// whose name ends in _data supplies the rows for the slot of the same name, which QtTest then runs
// once for each row.
class TestBackendLimits : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Backend> shared_;
    // Signed in on shared_ and meant for that server alone; answersToken_ plays the same part for
    // answers_. The two are not interchangeable, as each server has its own sessions.
    std::string admin_;
    // A backend on a file that the test changes as well (orderAnswersFollowEveryChange).
    std::unique_ptr<QTemporaryDir> answersDir_;
    // Lies inside answersDir_, which removes its folder when destroyed. answers_ is declared later
    // and so destroyed earlier, which keeps the folder in place as long as the server may use the
    // file.
    QString answersFile_;
    std::unique_ptr<Backend> answers_;
    std::string answersToken_;
    // 0 until the first row of orderAnswersFollowEveryChange places the order. The later rows go
    // on changing that same order.
    std::int64_t answersOrder_ = 0;
    Json dishes_; // the POS catalogue of the shared backend

    // Searches the catalogue as it was read in initTestCase, not the server's present one. That is
    // enough for the ids, variations and add-ons the tests look up.
    Json dish(const std::string& name) const { return find(dishes_, "item_name", name); }

    // Starts the backend on a file (once); false when it does not run.
    bool fileBackend()
    {
        // Only the first call does any work. A server that failed to start stays in answers_, so
        // later calls report false without trying again.
        if (!answers_) {
            answersDir_ = std::make_unique<QTemporaryDir>();
            answersFile_ = answersDir_->filePath(QStringLiteral("answers.sqlite"));
            answers_ = std::make_unique<Backend>(QStringList{QStringLiteral("--db"), answersFile_});
            // Printed here because the caller sees nothing but false.
            if (!answers_->running())
                qWarning("%s", answers_->output().constData());
            answersToken_ = answers_->adminToken();
        }
        return answers_->running() && !answersToken_.empty();
    }

    // Gives the order out of the answer, or a null Json when it was refused, in which case the
    // whole answer is printed as a warning. Callers therefore test the result with is_object. It
    // talks to shared_ alone, so slots with a server of their own post their orders directly.
    Json placeOrder(const Json& body, const std::string& token)
    {
        const Answer a = shared_->call("POST", "/api/v1/pos/orders", body, token);
        if (!a.success())
            qWarning("%s", a.dump().c_str());
        return a.success() ? a.body["order"] : Json();
    }

private slots:
    void initTestCase()
    {
        QUENMORA_REQUIRE_STAND_IN();
        shared_ = std::make_unique<Backend>();
        QVERIFY2(shared_->running(), shared_->output().constData());
        admin_ = shared_->adminToken();
        QVERIFY(!admin_.empty());
        // Read once for all slots. It is checked here because an empty catalogue would make each
        // later lookup by name fail in a less obvious place.
        dishes_ = shared_->call("GET", "/api/v1/pos/items", nullptr, admin_).body["menu_items"];
        QVERIFY(dishes_.is_array() && !dishes_.empty());
    }

    void cleanupTestCase()
    {
        // Either server may be missing: answers_ when no slot asked for it, shared_ when
        // initTestCase ended early. For those that ran, an exit status other than 0 fails the run.
        if (answers_)
            QCOMPARE(answers_->stop(), 0);
        if (shared_)
            QCOMPARE(shared_->stop(), 0);
    }

    // Texts are stored and sent back as JSON, so a form field must be UTF-8.
    void formTextsMustBeUtf8_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("field");
        // The {tax} in this path is filled in by the test with the id of the first tax. The other
        // three paths contain no such mark and pass through the replacement unchanged.
        QTest::newRow("tax name") << QString("PUT") << QString("/api/v1/taxes/{tax}") << QString("tax_name");
        QTest::newRow("customer name") << QString("POST") << QString("/api/v1/customers") << QString("name");
        QTest::newRow("dish name") << QString("POST") << QString("/api/v1/menu-items") << QString("item_name");
        QTest::newRow("expense category") << QString("POST") << QString("/api/v1/expense-categories") << QString("name");
    }

    void formTextsMustBeUtf8()
    {
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, field);
        // Kept for the comparison at the end: a refused change must leave the whole list of taxes
        // as it was.
        const Json taxes = shared_->call("GET", "/api/v1/taxes", nullptr, admin_).body["taxes"];
        const std::string target =
            QString(path).replace(QStringLiteral("{tax}"), QString::number(id(taxes[0]["id"]))).toStdString();
        // The four routes get the same list, with the bad text under the field the row names. The
        // bytes FF and FE cannot occur anywhere in UTF-8. The other values are well formed, so the
        // bad text is what the refusal must be about, and the errors have to name that field.
        const std::vector<std::pair<std::string, std::string>> fields{
            {"tax_percent", "5"}, {"phone", "9876512345"}, {"price", "100"},
            {field.toStdString(), "Bad \xFF\xFE name"}};
        const Answer a = form(*shared_, method.toStdString(), target, fields, admin_);
        QCOMPARE(a.status, 422);
        QVERIFY2(a.refusal() && a.body["errors"].contains(field.toStdString()), a.dump().c_str());
        // Orders that carry the tax are still answered.
        QVERIFY(isSuccessfulOrder(placeOrder(pickupOrder({{id(dish("Jeera Rice")["id"]), 1}}), admin_)));
        JCOMPARE(shared_->call("GET", "/api/v1/taxes", nullptr, admin_).body["taxes"], taxes);
    }

    // A text stored before input was checked is sent with U+FFFD in place of the bad bytes.
    void storedTextThatIsNotUtf8IsRepairedOnReading()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("demo.sqlite"));
        {
            // This run just creates the demo file and ends. The change below is then made while no
            // server has the file open, and the next server meets the bad text from its start.
            Backend first({QStringLiteral("--db"), file});
            QVERIFY2(first.running(), first.output().constData());
            QCOMPARE(first.stop(), 0);
        }
        // Bound as a parameter, so the bytes reach the file unchanged; SQLite does not check that
        // a text is valid UTF-8.
        sql(file, "UPDATE taxes SET tax_name = ? WHERE tax_name = 'CGST'", {"CG\xFF\xFEST"});
        Backend b({QStringLiteral("--db"), file});
        QVERIFY2(b.running(), b.output().constData());
        const std::string token = b.adminToken();
        const Json items = b.call("GET", "/api/v1/pos/items", nullptr, token).body["menu_items"];
        const Answer placed =
            b.call("POST", "/api/v1/pos/orders", pickupOrder({{id(find(items, "item_name", "Jeera Rice")["id"]), 1}}),
                   token);
        QVERIFY2(placed.success(), placed.dump().c_str());
        // Each bad byte gets a replacement of its own, three bytes long in UTF-8 (EF BF BD). Two
        // bad bytes therefore give two marks, not one for the pair.
        JCOMPARE(placed.body["order"]["taxes"][0]["tax_name"], Json("CG\xEF\xBF\xBD\xEF\xBF\xBDST"));
        const Answer taxes = b.call("GET", "/api/v1/pos/taxes", nullptr, token);
        QCOMPARE(taxes.status, 200);
        JCOMPARE(taxes.body["taxes"][0]["tax_name"], Json("CG\xEF\xBF\xBD\xEF\xBF\xBDST"));
    }

    // The catalogue answer, written straight as text, is exactly the text it has always been:
    // parts in order, a group without options, platform prices, a variation's own prices (order
    // types, then platforms), nulls, a dish without parts,
    // whole and large reals, non-ASCII text, characters that need escaping and a repaired byte.
    void catalogueAnswerIsWrittenExactly()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("demo.sqlite"));
        {
            Backend first({QStringLiteral("--db"), file});
            QVERIFY2(first.running(), first.output().constData());
            QCOMPARE(first.stop(), 0);
        }
        // Subqueries attach the new rows to the first branch and its restaurant without knowing
        // their ids. The rows themselves get fixed ids from 9001 on, so that the expected text can
        // name them.
        const std::string branch = "(SELECT id FROM branches ORDER BY id LIMIT 1)";
        const std::string restaurant = "(SELECT restaurant_id FROM branches ORDER BY id LIMIT 1)";
        // Each statement with its texts.
        const std::vector<std::pair<std::string, std::vector<std::string>>> statements{
            {"DELETE FROM menu_items", {}},
            {"INSERT INTO item_categories (id, branch_id, category_name, sort_order) VALUES "
             "(9001, " + branch + ", ?, 1), (9002, " + branch + ", 'Mains', 2)",
             {"Starters \"House\""}},
            {"INSERT INTO menus (id, branch_id, menu_name, sort_order, created_at) VALUES "
             "(9001, " + branch + ", 'All day', 0, '2026-01-01 00:00:00')",
             {}},
            {"INSERT INTO order_types (id, branch_id, slug, order_type_name, type) VALUES "
             "(9001, " + branch + ", 'hall', ?, 'dine_in'), (9002, " + branch + ", 'counter', 'Counter', 'takeaway')",
             {"Hall भोजन"}},
            {"INSERT INTO delivery_platforms (id, branch_id, name, slug) VALUES (9001, " + branch + ", ?, 'swift')",
             {"Swift\\Eats"}},
            {"INSERT INTO taxes (id, restaurant_id, tax_name, tax_percent, created_at, updated_at) VALUES "
             "(9001, " + restaurant + ", 'CGST', 2.5, '2026-01-01 00:00:00', '2026-01-01 00:00:00'), "
             "(9002, " + restaurant + ", 'SGST', 9, '2026-01-01 00:00:00', '2026-01-01 00:00:00')",
             {}},
            {"INSERT INTO modifier_groups (id, branch_id, title) VALUES (9001, " + branch + ", 'Add-ons'), "
             "(9002, " + branch + ", 'Nothing yet')",
             {}},
            {"INSERT INTO modifier_options (id, group_id, name, price) VALUES (9002, 9001, ?, 0), "
             "(9001, 9001, 'Cheese', 30)",
             {"Extra \"hot\""}},
            {"INSERT INTO menu_items (id, branch_id, menu_id, category_id, item_name, description, type, price, "
             "image, is_available, show_on_customer_site, preparation_time, created_at, updated_at) VALUES "
             "(9001, " + branch + ", 9001, 9001, ?, ?, 'veg', 100000, 'paneer.jpg', 1, 0, 12, '', ''), "
             "(9002, " + branch + ", NULL, NULL, 'Plain Naan', '', 'veg', 40, '', 0, 1, 0, '', ''), "
             "(9003, " + branch + ", 9001, 9002, 'Dal', ?, 'egg', 0.000012, NULL, 1, 1, 15, '', '')",
             {"Paneer Tikka ₹ पनीर", "Smoky,\n\"charred\"\tedges \\ \x01 end\r",
              "Yellow \xFF lentils"}},
            {"INSERT INTO menu_item_variations (id, menu_item_id, variation, price) VALUES "
             "(9002, 9001, 'Full', 1234567.89), (9001, 9001, 'Half', 60.5), (9003, 9003, 'Bowl', -1.25)",
             {}},
            {"INSERT INTO menu_item_modifier_groups (menu_item_id, group_id) VALUES (9001, 9002), (9001, 9001)", {}},
            {"INSERT INTO menu_item_prices (menu_item_id, order_type_id, price) VALUES "
             "(9001, 9002, 0.1), (9001, 9001, 110)",
             {}},
            {"INSERT INTO menu_item_platform_prices (menu_item_id, delivery_platform_id, price) VALUES "
             "(9001, 9001, 125)",
             {}},
            {"INSERT INTO menu_item_variation_prices (variation_id, menu_item_id, order_type_id, price) VALUES "
             "(9001, 9001, 9002, 0.25), (9001, 9001, 9001, 55.5)",
             {}},
            {"INSERT INTO menu_item_variation_platform_prices (variation_id, menu_item_id, delivery_platform_id, price) "
             "VALUES (9002, 9001, 9001, 1300)",
             {}},
            {"INSERT INTO menu_item_taxes (menu_item_id, tax_id) VALUES (9001, 9002), (9001, 9001), (9003, 9001)", {}},
        };
        // The order of the list matters: the old dishes are removed first, then categories, menus,
        // order types, platforms, taxes and add-on groups go in, then the dishes, and last the
        // variations, prices and links that refer to them.
        for (const auto& [statement, texts] : statements)
            sql(file, statement, texts);
        Backend b({QStringLiteral("--db"), file});
        QVERIFY2(b.running(), b.output().constData());
        const Answer a = b.call("GET", "/api/v1/pos/items", nullptr, b.adminToken());
        QCOMPARE(a.status, 200);
        // Pieces with a backslash are plain literals: moc misreads them inside raw ones.
        const std::string expected =
            R"({"status":true,"success":true,"menu_items":[)"
            R"({"id":9001,"item_name":"Paneer Tikka ₹ पनीर","name":"Paneer Tikka ₹ पनीर","type":"veg","price":100000.0,)"
            "\"description\":\"Smoky,\\n\\\"charred\\\"\\tedges \\\\ \\u0001 end\\r\","
            "\"category_name\":\"Starters \\\"House\\\"\",\"item_category_id\":9001,\"category_id\":9001,\"menu_id\":9001,"
            R"("menu_ids":[9001],"is_available":true,"show_on_customer_site":false,"preparation_time":12,)"
            R"("variations":[{"id":9001,"variation":"Half","price":60.5,"order_type_prices":[)"
            R"({"order_type_id":9001,"order_type_name":"Hall भोजन","price":55.5},)"
            R"({"order_type_id":9002,"order_type_name":"Counter","price":0.25}]},)"
            R"({"id":9002,"variation":"Full","price":1234567.89,"order_type_prices":[)"
            "{\"delivery_platform_id\":9001,\"order_type_name\":\"Swift\\\\Eats\",\"price\":1300.0}]}],"
            R"("modifier_groups":[{"id":9001,"title":"Add-ons","options":[{"id":9001,"name":"Cheese","price":30.0},)"
            "{\"id\":9002,\"name\":\"Extra \\\"hot\\\"\",\"price\":0.0}]},"
            R"({"id":9002,"title":"Nothing yet","options":[]}],)"
            R"("order_type_prices":[{"order_type_id":9001,"order_type_name":"Hall भोजन","price":110.0},)"
            R"({"order_type_id":9002,"order_type_name":"Counter","price":0.1},)"
            "{\"delivery_platform_id\":9001,\"order_type_name\":\"Swift\\\\Eats\",\"price\":125.0}],"
            R"("taxes":[{"id":9001,"tax_id":9001,"tax_name":"CGST","tax_percent":2.5},)"
            R"({"id":9002,"tax_id":9002,"tax_name":"SGST","tax_percent":9.0}],)"
            R"("item_photo_url":"paneer.jpg"},)"
            R"({"id":9003,"item_name":"Dal","name":"Dal","type":"egg","price":1.2e-05,)"
            "\"description\":\"Yellow \xEF\xBF\xBD lentils\","
            R"("category_name":"Mains","item_category_id":9002,"category_id":9002,"menu_id":9001,)"
            R"("menu_ids":[9001],"is_available":true,"show_on_customer_site":true,"preparation_time":15,)"
            R"("variations":[{"id":9003,"variation":"Bowl","price":-1.25,"order_type_prices":[]}],)"
            R"("modifier_groups":[],)"
            R"("order_type_prices":[],)"
            R"("taxes":[{"id":9001,"tax_id":9001,"tax_name":"CGST","tax_percent":2.5}]},)"
            R"({"id":9002,"item_name":"Plain Naan","name":"Plain Naan","type":"veg","price":40.0,)"
            R"("description":"",)"
            R"("category_name":null,"item_category_id":null,"category_id":null,"menu_id":null,)"
            R"("menu_ids":[],"is_available":false,"show_on_customer_site":true,"preparation_time":0,)"
            R"("variations":[],)"
            R"("modifier_groups":[],)"
            R"("order_type_prices":[],)"
            R"("taxes":[]}]})";
        // Compared as text because key order, spacing and the form of numbers (100000.0, 1.2e-05)
        // are part of the check. Sorting shows as well: the options went in as 9002, 9001 and are
        // listed by id, and the dishes come as 9001, 9003, 9002, by the sort order of their
        // categories with the dish without a category last.
        QCOMPARE(QString::fromStdString(a.raw), QString::fromStdString(expected));

        // A single dish's answer (here after a change of its availability) is the same record.
        const Answer toggled = b.call("POST", "/api/v1/menu-items/9001/toggle-status", {{"is_available", true}},
                                      b.adminToken());
        QVERIFY2(toggled.success(), toggled.dump().c_str());
        // Dish 9001 is available already, so setting it available again changes nothing in its
        // record and the two can be compared whole.
        JCOMPARE(toggled.body["menu_item"], Json::parse(a.raw)["menu_items"][0]);
    }

    void importLimitsAreCheckedWhileReading_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        const QByteArray header = "Item Name,Item Category,Menu Slot,Price\n";
        // A single row of 10 * 1024 * 1024 - 4096 = 10,481,664 commas. The column limit is passed
        // after the first hundred or so, and the refusal must name the columns, not the size of
        // the file.
        QTest::newRow("10 MB of commas") << QByteArray(10 * 1024 * 1024 - 4096, ',')
                                         << QString("The file could not be read as CSV: A row has more than 100 columns.");
        // One dish more than the 5000 allowed; the header line does not count as one. The rows are
        // all alike, so the message also shows that the count is what stops the import.
        QTest::newRow("5001 dishes") << header + QByteArray("Dish,Starters,All Day,10\n").repeated(5001)
                                     << QString("A file may hold at most 5000 menu items.");
    }

    void importLimitsAreCheckedWhileReading()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        const Answer a = shared_->upload("/api/v1/menu-items/bulk-import", {},
                                         {{"file", "menu.csv", "text/csv", content.toStdString()}}, admin_);
        QCOMPARE(a.status, 422);
        // The same text must stand in two places: as the message of the whole answer and as the
        // one entry under the file field.
        JCOMPARE(a.body["message"], Json(message.toStdString()));
        JCOMPARE(a.body["errors"]["file"], Json::array({message.toStdString()}));
    }

    // The password check of a sign-in (made slow here) runs while other requests are answered.
    void passwordCheckDoesNotHoldUpOtherRequests()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("demo.sqlite"));
        std::string token;
        {
            // The token comes from a run with the usual iteration count, since signing in to the
            // slowed server would itself take long. Sessions are kept in the file, so it holds for
            // the second server too.
            Backend first({QStringLiteral("--db"), file});
            QVERIFY2(first.running(), first.output().constData());
            token = first.adminToken();
            QCOMPARE(first.stop(), 0);
        }
        QProcessEnvironment env = Backend::cleanEnvironment();
        env.insert(QStringLiteral("QUENMORA_BACKEND_PASSWORD_ITERATIONS"), QStringLiteral("2000000"));
        Backend b({QStringLiteral("--db"), file}, env);
        QVERIFY2(b.running(), b.output().constData());
        // Set by the sign-in thread and read by this one while both run, hence atomic.
        std::atomic<bool> signInAnswered{false};
        // The base for the measurement: the work of starting up is in here already, so what is
        // added afterwards is taken for the password check.
        const double idle = processorSeconds(b.pid());
        std::thread signIn([&] {
            // An unknown e-mail: a hash is made for it and checked, each about a second of work.
            b.login("nobody@quenmora.test", "not-a-password");
            signInAnswered = true;
        });
        // The check has begun: the idle server has worked a fifth of a second since (the time the
        // machine gives it, however busy it is).
        QTRY_VERIFY_WITH_TIMEOUT(processorSeconds(b.pid()) - idle >= 0.2 || signInAnswered, 60000);
        // Were the sign-in answered already, the requests below would overlap with nothing and
        // prove nothing, so the test fails here instead of passing by luck.
        QVERIFY(!signInAnswered);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(b.call("GET", "/api/v1/pos/categories", nullptr, token).status, 200);
        // Read before the join, because afterwards the flag is set in any case. It must still be
        // false after five answered requests.
        const bool answeredMeanwhile = !signInAnswered;
        signIn.join();
        QVERIFY(answeredMeanwhile);
    }

    // Connections with no request to answer: idle kept-alive ones, ones that never sent a byte,
    // ones whose headers never end, ones whose bodies stopped after a byte (small ones, and uploads
    // that a worker would read); more of them than the server has workers. A new request is
    // answered at once all the same: while every one of them is still open (the server drops
    // them only after 5 seconds), so none of them held it up.
    void stalledConnectionsDoNotHoldUpOthers_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("connections");
        QTest::newRow("idle kept-alive connections") << "idle" << 64;
        QTest::newRow("half-sent headers") << "half" << 64;
        QTest::newRow("more silent connections than workers") << "silent" << 300;
        QTest::newRow("more half-sent headers than workers") << "half" << 300;
        QTest::newRow("more idle kept-alive connections than workers") << "idle" << 300;
        QTest::newRow("more half-sent bodies than workers") << "body" << 300;
        QTest::newRow("more half-sent uploads than workers") << "upload" << 300;
    }

    void stalledConnectionsDoNotHoldUpOthers()
    {
        QFETCH(QString, kind);
        QFETCH(int, connections);
        // A server of its own, so that up to 300 held connections do not take anything from the
        // slots that use shared_.
        Backend b;
        QVERIFY2(b.running(), b.output().constData());
        const std::string token = b.adminToken();
        const bool halfSent = kind != "idle";
        // The blank line that ends a head is added only for the idle kind, whose request is
        // complete and gets an answer. Without it, as for "half", the server goes on waiting for
        // more headers. The "silent" kind never sends this text.
        std::string request = "GET /api/v1/pos/categories HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer "
            + token + "\r\n" + (halfSent ? "" : "\r\n");
        // Here the head is complete and promises 200 or 1,000,000 bytes, but a single brace
        // follows. The promised length is what makes one a small body and the other an upload.
        if (kind == "body" || kind == "upload")
            request = signInHead(kind == "body" ? 200 : 1'000'000) + "{";
        std::vector<int> sockets;
        for (int i = 0; i < connections; ++i) {
            const int fd = connectTo(b.port());
            QVERIFY(fd >= 0);
            sockets.push_back(fd);
            if (kind == "silent")
                continue;
            QVERIFY(sendAll(fd, request));
            // Reading the whole answer leaves nothing in the receive buffer of a kept-alive
            // connection. The probe at the end depends on that: a left-over byte would look like a
            // connection that is no longer idle.
            if (!halfSent)
                QVERIFY(readAnswer(fd));
        }
        httplib::Client client("127.0.0.1", b.port());
        client.set_read_timeout(30, 0);
        const auto r = client.Get("/api/v1/pos/categories", {{"Authorization", "Bearer " + token}});
        QVERIFY(r);
        QCOMPARE(r->status, 200);
        // Counts the connections the server has not closed. A read that does not wait fails with
        // EAGAIN or EWOULDBLOCK on an open, quiet connection; it returns 0 after a close and 1 if
        // an answer has come, and neither of those is counted.
        int stillOpen = 0;
        for (int fd : sockets) {
            char byte = 0;
            const ssize_t n = ::recv(fd, &byte, 1, MSG_DONTWAIT);
            stillOpen += n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? 1 : 0;
            close(fd);
        }
        // If the server had first dropped some of them, the quick answer could have come from the
        // workers this set free. All of them have to be open still.
        QCOMPARE(stillOpen, connections);
    }

    // A head that trickles in, a byte every half second (each well within the read timeout of
    // the one before), is dropped within the read timeout of its first byte: long before its
    // last byte would have come, some 25 seconds later.
    void tricklingHeadsAreDropped()
    {
        Backend b;
        QVERIFY2(b.running(), b.output().constData());
        const int trickling = connectTo(b.port());
        QVERIFY(trickling >= 0);
        const std::string head = "GET /api/v1/pos/categories HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: */*\r\n";
        std::size_t sent = 0;
        bool dropped = false;
        while (sent < head.size() && !dropped) {
            // A send that fails also means that the server has closed the connection; the checks
            // after the loop then decide.
            if (!sendAll(trickling, head.substr(sent, 1)))
                break;
            ++sent;
            pollfd p{trickling, POLLIN, 0};
            // The poll is both the half-second pause and the test for a close. The server has
            // nothing to send on an unfinished head, so the socket becoming readable is taken as
            // its end.
            dropped = ::poll(&p, 1, 500) > 0;
        }
        QVERIFY2(sent < head.size(), "the whole head trickled in without the connection being dropped");
        char byte = 0;
        // An orderly close reads as 0 bytes. An answer in its place would give 1, and a reset
        // connection -1.
        QCOMPARE(::recv(trickling, &byte, 1, MSG_DONTWAIT), ssize_t(0));
        close(trickling);
    }

    // A body that trickles in, each byte well within the read timeout of the one before, is
    // dropped within the read timeout of its head (a small body: it never reaches a worker), or
    // of its last 16 KiB (an upload, refused as unreadable): long before its end would have come.
    void tricklingBodiesAreDropped_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("piece");
        // The status that answerStatus must find, where 0 means that the connection was closed
        // without any answer.
        QTest::addColumn<int>("answer");
        QTest::newRow("small body, a byte every half second") << 200 << 1 << 0;
        QTest::newRow("upload, 100 bytes every half second") << 1'000'000 << 100 << 400;
    }
    void tricklingBodiesAreDropped()
    {
        QFETCH(int, length);
        QFETCH(int, piece);
        QFETCH(int, answer);
        Backend b;
        QVERIFY2(b.running(), b.output().constData());
        const int trickling = connectTo(b.port());
        QVERIFY(trickling >= 0);
        QVERIFY(sendAll(trickling, signInHead(std::size_t(length))));
        bool dropped = false;
        int sent = 0;
        // 40 pieces: 20 seconds, four times the read timeout.
        for (int i = 0; i < 40 && !dropped; ++i) {
            if (!sendAll(trickling, std::string(std::size_t(piece), ' ')))
                break;
            sent += piece;
            pollfd p{trickling, POLLIN, 0};
            // Readable means either a close or a refusal that has arrived; which of the two it was
            // is settled by answerStatus below.
            dropped = ::poll(&p, 1, 500) > 0;
        }
        QVERIFY2(dropped, "the body trickled in without the connection being dropped");
        // 40 pieces come to at most 40 bytes of 200, or 4,000 of 1,000,000, so the body was never
        // complete and what came back cannot be the answer to a finished request.
        QVERIFY(sent < length);
        // Reading starts only after the sending has stopped, so a refusal sent before the close is
        // still found in the buffer.
        QCOMPARE(answerStatus(trickling), answer);
        close(trickling);
    }

    // A body that comes in pieces within its time is read: a small one within the read timeout
    // of its head, an upload 16 KiB at a time, each within the read timeout of the last.
    void bodiesInTimeAreRead_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("pieces");
        QTest::addColumn<int>("pauseMs");
        QTest::newRow("small body in ten pieces over 2 seconds") << 2000 << 10 << 200;
        QTest::newRow("upload of 80 KiB, 16 KiB every 2 seconds") << 80 * 1024 << 5 << 2000;
    }
    void bodiesInTimeAreRead()
    {
        QFETCH(int, length);
        QFETCH(int, pieces);
        QFETCH(int, pauseMs);
        Backend b;
        QVERIFY2(b.running(), b.output().constData());
        const std::string start = "{\"email\": \"nobody@quenmora.test\", \"password\": \"not-this\", \"note\": \"";
        // The filler brings the body to exactly the row's length: the opening part, then length -
        // start.size() - 2 letters, then the two closing characters. The whole is valid JSON, so
        // it can be judged as a sign-in once its last byte is in.
        std::string body = start + std::string(std::size_t(length) - start.size() - 2, 'a') + "\"}";
        const int fd = connectTo(b.port());
        QVERIFY(fd >= 0);
        QVERIFY(sendAll(fd, signInHead(body.size())));
        // Adding 1 rounds up, so that the body goes out in no more pieces than asked. 2000 bytes
        // in ten make nine pieces of 201 and one of 191. For the upload 81,920 / 5 + 1 = 16,385,
        // so four pieces just pass 16 KiB and the last has 16,380 bytes.
        const std::size_t size = body.size() / std::size_t(pieces) + 1;
        for (std::size_t at = 0; at < body.size(); at += size) {
            // No pause before the first piece, so the pauses add up to 9 * 200 ms = 1.8 seconds
            // for the small body and 4 * 2 = 8 seconds for the upload.
            if (at > 0)
                QTest::qSleep(pauseMs);
            QVERIFY2(sendAll(fd, body.substr(at, size)), "the connection was dropped while the body came in time");
        }
        const int status = answerStatus(fd);
        close(fd);
        // Either status shows that the body was read to its end and judged as a sign-in of an
        // unknown account. A dropped connection would give 0 and a body given up halfway 400.
        QVERIFY2(status == 401 || status == 422, qPrintable(QString::number(status)));
    }

    // Uploads that come in time (16 KiB a second each), more of them than there are body readers
    // (32): the terminals are served meanwhile, and the uploads beyond the readers, which waited
    // for one in vain, are refused as the server being busy; the others are still being read.
    void uploadsBeyondTheBodyReadersAreRefused()
    {
        Backend b;
        QVERIFY2(b.running(), b.output().constData());
        const std::string token = b.adminToken();
        // 40 uploads in all, so 8 are left without a reader.
        constexpr int readers = 32, beyond = 8;
        std::vector<int> uploads;
        for (int i = 0; i < readers + beyond; ++i) {
            const int fd = connectTo(b.port());
            QVERIFY(fd >= 0);
            // At 16 KiB a second a body of 10,000,000 bytes takes about 610 seconds. No upload can
            // therefore finish, and free its reader, within the 60 seconds the test waits at most.
            QVERIFY(sendAll(fd, signInHead(10'000'000) + "{"));
            uploads.push_back(fd);
        }
        // Shared with the feeder thread, which leaves its loops when this turns false.
        std::atomic<bool> feeding{true};
        std::thread feeder([&] {
            const std::string piece(16 * 1024, ' ');
            while (feeding) {
                // MSG_DONTWAIT keeps one connection with a full buffer from holding up the others
                // in the round. The result is ignored on purpose: sends to refused uploads are
                // expected to fail.
                for (int fd : uploads)
                    ::send(fd, piece.data(), piece.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
                // The pause of a second is cut into ten parts, so that the thread ends within
                // about a tenth of a second once feeding is over.
                for (int i = 0; i < 10 && feeding; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
        httplib::Client client("127.0.0.1", b.port());
        client.set_read_timeout(30, 0);
        const auto r = client.Get("/api/v1/pos/categories", {{"Authorization", "Bearer " + token}});
        // The first answers on the uploads' connections, as they come (60 seconds at most).
        std::vector<int> statuses;
        // Marks the uploads whose answer has been read, so that none is counted twice.
        std::vector<bool> answered(uploads.size(), false);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (int(statuses.size()) < beyond && std::chrono::steady_clock::now() < until) {
            std::vector<pollfd> polls;
            // poll skips entries with a negative descriptor. Answered uploads keep their place in
            // the list this way, and the index stays the same in polls, uploads and answered.
            for (std::size_t i = 0; i < uploads.size(); ++i)
                polls.push_back({answered[i] ? -1 : uploads[i], POLLIN, 0});
            // Waits a second at most, so that the loop gets back to its deadline even when nothing
            // arrives.
            if (::poll(polls.data(), polls.size(), 1000) <= 0)
                continue;
            for (std::size_t i = 0; i < uploads.size(); ++i) {
                if (polls[i].revents != 0) {
                    answered[i] = true;
                    statuses.push_back(answerStatus(uploads[i]));
                }
            }
        }
        // The feeder has to end before the descriptors are closed, because a closed number may be
        // given out again and the thread would then write to something else. The checks wait until
        // after the join too: a failed one leaves the slot, and destroying a thread that was not
        // joined ends the program.
        feeding = false;
        feeder.join();
        for (int fd : uploads)
            close(fd);
        QVERIFY(r);
        QCOMPARE(r->status, 200);
        QCOMPARE(int(statuses.size()), beyond);
        for (const int status : statuses)
            QCOMPARE(status, 503);
    }

    // A request with more header lines than any client sends is refused.
    void requestWithThousandsOfHeadersIsRefused_data()
    {
        // How many filler lines are added; the authorization line and those the client library
        // adds itself come on top.
        QTest::addColumn<int>("headers");
        QTest::addColumn<int>("status");
        QTest::newRow("90 headers") << 90 << 200;
        QTest::newRow("10,000 headers") << 10000 << 431;
    }

    void requestWithThousandsOfHeadersIsRefused()
    {
        QFETCH(int, headers);
        QFETCH(int, status);
        httplib::Headers sent{{"Authorization", "Bearer " + admin_}};
        // The names are numbered, so these are thousands of different headers and not one header
        // repeated.
        for (int i = 0; i < headers; ++i)
            sent.emplace("X-Filler-" + std::to_string(i), "1");
        httplib::Client client("127.0.0.1", shared_->port());
        client.set_read_timeout(20, 0);
        const auto r = client.Get("/api/v1/pos/categories", sent);
        QVERIFY(r);
        QCOMPARE(r->status, status);
        // The refusal has to be JSON with a message, like the other refusals, and not just a bare
        // status.
        if (status != 200)
            JCOMPARE(Json::parse(r->body)["message"], Json("The request has too many header lines."));
        // The shared server must go on serving after it has refused such a request.
        QCOMPARE(shared_->call("GET", "/api/v1/pos/categories", nullptr, admin_).status, 200);
    }

    // A body nested deeper than any request needs is refused before anything walks it, also
    // when requests are recorded.
    void deeplyNestedBodyIsRefused()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("requests.jsonl"));
        Backend b({QStringLiteral("--record"), file});
        QVERIFY2(b.running(), b.output().constData());
        // 100,000 opening brackets and as many closing ones are valid JSON of 200,000 bytes, so
        // the depth is the only thing to object to. A walk that calls itself once for each level
        // could use up the stack on it.
        const std::string deep = std::string(100000, '[') + std::string(100000, ']');
        // Posted as text, so the test itself never has to build a value that deep.
        const Answer a = rawPost(b, "/api/v1/auth/login", deep);
        QCOMPARE(a.status, 422);
        JCOMPARE(a.body["message"], Json("The request body is nested too deeply."));
        QVERIFY(!b.adminToken().empty());
        // Stopped before the file is read, so that the records are complete.
        QCOMPARE(b.stop(), 0);
        std::ifstream in(file.toStdString());
        std::string line;
        // Each line is one record, and the first belongs to the refused body, since the admin's
        // sign-in came after it.
        QVERIFY(std::getline(in, line));
        const Json recorded = Json::parse(line);
        JCOMPARE(recorded["status"], Json(422));
        // The body is recorded in full as a text of 200,000 characters, not as parsed JSON, so
        // keeping it needs no walk through its levels.
        QCOMPARE(recorded["body"].get<std::string>().size(), deep.size());
    }

    void lengthLimitsCountCharacters_data()
    {
        QTest::addColumn<int>("letters");
        QTest::addColumn<int>("status");
        // 40 letters are 120 bytes, so this row alone would fail if the limit of 100 were counted
        // in bytes. The next two rows stand on either side of the limit itself.
        QTest::newRow("40 letters") << 40 << 200;
        QTest::newRow("100 letters") << 100 << 200;
        QTest::newRow("101 letters") << 101 << 422;
    }

    void lengthLimitsCountCharacters()
    {
        QFETCH(int, letters);
        QFETCH(int, status);
        // The phone number follows from the number of letters, 40 giving 9845010040, so the rows
        // do not create customers with the same number.
        const Answer a = shared_->call(
            "POST", "/api/v1/customers",
            Json{{"name", devanagari(letters)}, {"phone", "98450" + std::to_string(10000 + letters)}}, admin_);
        QCOMPARE(a.status, status);
        if (status == 200)
            JCOMPARE(a.body["customer"]["name"], Json(devanagari(letters)));
        else
            JCOMPARE(a.body["errors"]["name"], Json::array({"The name may not be longer than 100 characters."}));
    }

    // A note that is too long for an ongoing order is cut after its 500th character, never inside one.
    void longNotesAreCutBetweenCharacters()
    {
        // A first order is needed because the note under test is sent with an addition to an order
        // that is already ongoing.
        const Json order = placeOrder(pickupOrder({{id(dish("Jeera Rice")["id"]), 1}}), admin_);
        QVERIFY(order.is_object());
        // 600 letters are 1,800 bytes, and the 500 that remain are 1,500. A cut after 500 bytes
        // would have fallen inside the 167th letter, since 166 letters end at byte 498.
        Json more = pickupOrder({{id(dish("Butter Naan")["id"]), 1}}, devanagari(600));
        more["order_id"] = order["id"];
        const Json updated = placeOrder(more, admin_);
        QVERIFY(updated.is_object());
        JCOMPARE(updated["note"], Json(devanagari(500)));
    }

    // A read that returns what a gated route returns has its gate, unless the client's own
    // screens need it for a permission the role has (the POS picks the order's customer).
    void readsFollowTheGatesOfTheirData_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::newRow("chef, customer directory") << QString("chef@quenmora.test") << QString("/api/v1/customers") << 403;
        QTest::newRow("chef, POS customers") << QString("chef@quenmora.test") << QString("/api/v1/pos/customers") << 403;
        // A search must meet the same gate as the plain list.
        QTest::newRow("chef, POS customer search") << QString("chef@quenmora.test") << QString("/api/v1/pos/customers?search=a") << 403;
        QTest::newRow("waiter, POS customers") << QString("waiter@quenmora.test") << QString("/api/v1/pos/customers") << 200;
        QTest::newRow("cashier, POS customers") << QString("cashier@quenmora.test") << QString("/api/v1/pos/customers") << 200;
        // The same role that may read the POS customers above is refused here, so the gate goes by
        // the data and not by the account as a whole.
        QTest::newRow("waiter, sales report") << QString("waiter@quenmora.test") << QString("/api/v1/reports/sales") << 403;
    }

    void readsFollowTheGatesOfTheirData()
    {
        QFETCH(QString, account);
        QFETCH(QString, path);
        QFETCH(int, status);
        // Every row signs in with its own account, because the role that comes with the account is
        // what is being tested.
        const std::string token = shared_->login(account.toStdString(), kStaffPassword);
        QVERIFY(!token.empty());
        const Answer a = shared_->call("GET", path.toStdString(), nullptr, token);
        QCOMPARE(a.status, status);
        // The raw text is searched, so the digits would be found in whatever field of the refusal
        // they stood.
        if (status == 403)
            QVERIFY(a.refusal() && !a.raw.empty() && a.raw.find("9845012345") == std::string::npos);
    }

    // Takings are report data: the dashboard keeps its shape for every role; for roles without
    // "Show Reports" each section of money figures says it is withheld and holds none of them (a
    // zero would read as no takings).
    void dashboardTakingsNeedShowReports()
    {
        const Json full = shared_->call("GET", "/api/v1/dashboard", nullptr, admin_).body;
        // Withholding can only be shown when there is something to withhold, so the admin's view
        // must have takings above 0 and payment methods.
        QVERIFY(full["statistics"]["today_earnings"]["amount"].get<double>() > 0);
        QVERIFY(!full["breakdowns"]["payment_methods"].empty());
        // The cashier sees the same figure as the admin. The permission decides, then, and not the
        // admin role.
        const std::string cashier = shared_->login("cashier@quenmora.test", kStaffPassword);
        JCOMPARE(shared_->call("GET", "/api/v1/dashboard", nullptr, cashier).body["statistics"]["today_earnings"],
                 full["statistics"]["today_earnings"]);

        const std::string waiter = shared_->login("waiter@quenmora.test", kStaffPassword);
        const Answer a = shared_->call("GET", "/api/v1/dashboard", nullptr, waiter);
        QVERIFY(a.success());
        const Json& d = a.body;
        // The whole section is compared, so any further key beside the mark, such as an amount of
        // 0, would fail.
        JCOMPARE(d["statistics"]["today_earnings"], Json::parse(R"({"withheld":true})"));
        JCOMPARE(d["statistics"]["average_daily_earnings"]["withheld"], Json(true));
        // The average keeps the name of its month, which is no money figure, while the amount is
        // left out altogether and not sent as null or 0.
        JCOMPARE(d["statistics"]["average_daily_earnings"]["month_name"], full["statistics"]["average_daily_earnings"]["month_name"]);
        QVERIFY(!d["statistics"]["average_daily_earnings"].contains("amount"));
        JCOMPARE(d["sales_chart"], Json::parse(R"({"withheld":true})"));
        JCOMPARE(d["breakdowns"], Json::parse(R"({"withheld":true})"));
        // The mark must be absent, not false, where the figures are shown, so that its presence
        // alone tells the two cases apart.
        QVERIFY(!full["statistics"]["today_earnings"].contains("withheld"));
        QVERIFY(!full["sales_chart"].contains("withheld") && !full["breakdowns"].contains("withheld"));
        // Order counts and the list of today's orders are not takings and stay the same for the
        // waiter.
        JCOMPARE(d["statistics"]["today_orders"], full["statistics"]["today_orders"]);
        QCOMPARE(d["today_orders_list"].size(), full["today_orders_list"].size());
    }

    // The server prices each line from its own menu, whatever unit price the POS sends.
    void linesArePricedFromTheMenu_data()
    {
        QTest::addColumn<QString>("dishName");
        QTest::addColumn<QString>("variation");
        QTest::addColumn<QString>("addOn");
        QTest::addColumn<QString>("orderType");
        QTest::addColumn<double>("unitPrice");
        QTest::newRow("variation") << QString("Butter Chicken") << QString("Full") << QString("") << QString("takeaway") << 360.0;
        // No variation is named here, yet the dish has some. It must still get a price from the
        // menu, 220, and not the one that was sent.
        QTest::newRow("dish priced by its variations") << QString("Butter Chicken") << QString("") << QString("") << QString("takeaway") << 220.0;
        // This row and the next order the same dish and differ in the order type alone: 330 for
        // delivery against 300 for pickup.
        QTest::newRow("delivery price") << QString("Chicken 65") << QString("") << QString("") << QString("delivery") << 330.0;
        QTest::newRow("pickup price") << QString("Chicken 65") << QString("") << QString("") << QString("takeaway") << 300.0;
        QTest::newRow("add-on") << QString("Masala Dosa") << QString("") << QString("Extra Cheese") << QString("takeaway") << 160.0;
    }

    void linesArePricedFromTheMenu()
    {
        QFETCH(QString, dishName);
        QFETCH(QString, variation);
        QFETCH(QString, addOn);
        QFETCH(QString, orderType);
        QFETCH(double, unitPrice);
        const Json d = dish(dishName.toStdString());
        // A price of 0.01 and a total of 0.02 are far from anything on the menu, so a server that
        // took either would be noticed. For two portions of the 360 variation the answer must say
        // 360 and 720.
        Json line = {{"id", d["id"]}, {"item_id", d["id"]}, {"quantity", 2}, {"price", 0.01}, {"total", 0.02}};
        // Left out when the row names none, so the line looks like that of a dish ordered without
        // a choice.
        if (!variation.isEmpty())
            line["variant_id"] = find(d["variations"], "variation", variation.toStdString())["id"];
        // Looks in the dish's first add-on group only, which is where the row's add-on has to be.
        if (!addOn.isEmpty())
            line["modifier_ids"] = Json::array({find(d["modifier_groups"][0]["options"], "name", addOn.toStdString())["id"]});
        // Placed by a waiter, whose orders must be priced from the menu like any other.
        const std::string waiter = shared_->login("waiter@quenmora.test", kStaffPassword);
        const Json order = placeOrder(
            Json{{"items", {line}}, {"actions", {"kot"}}, {"order_type", orderType.toStdString()}, {"sub_total", 0.02}},
            waiter);
        QVERIFY(order.is_object());
        JCOMPARE(order["items"][0]["price"], Json(unitPrice));
        JCOMPARE(order["items"][0]["amount"], Json(unitPrice * 2));
        JCOMPARE(order["sub_total"], Json(unitPrice * 2));
    }

    // A new order is stored with its totals, status and ticket as the POS asked.
    void newOrdersAreStoredWithTheirTotals_data()
    {
        QTest::addColumn<QString>("orderType");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("discountType");
        QTest::addColumn<double>("discountValue");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("tickets");
        QTest::addColumn<double>("subTotal");
        QTest::addColumn<double>("taxTotal");
        QTest::addColumn<double>("total");
        // Two Samosas (60 each, 70 for delivery) with CGST and SGST at 2.5 % each.
        QTest::newRow("percent discount") << QString("takeaway") << QStringList{"kot"} << QString("percent") << 10.0
                                          << QString() << QString("kot") << 1 << 120.0 << 5.4 << 113.4;
        // The discount comes off before tax: 120 - 20 leaves 100, the tax on it is 5.0 and the
        // total 105. In the row above, 10 % of 120 is 12, which leaves 108, with 5.4 of tax and
        // 113.4 in all. The sub-total stays at 120 in both.
        QTest::newRow("fixed discount") << QString("takeaway") << QStringList{"kot"} << QString("fixed") << 20.0
                                        << QString() << QString("kot") << 1 << 120.0 << 5.0 << 105.0;
        // Two at the delivery price of 70 make 140, and 5 % of that is 7.0. The total of 187 is 40
        // more than their sum of 147: the platform's fee, on which no tax is charged.
        QTest::newRow("delivery with the platform's fee") << QString("delivery") << QStringList{"kot"} << QString()
                                                          << 0.0 << QString("TiffinGo") << QString("kot") << 1 << 140.0
                                                          << 7.0 << 187.0;
        // Two actions in one request still make a single ticket, and the status is that of the
        // later step.
        QTest::newRow("ticket and bill") << QString("takeaway") << QStringList{"kot", "bill"} << QString() << 0.0
                                         << QString() << QString("billed") << 1 << 120.0 << 6.0 << 126.0;
        // A draft has its totals worked out like an order, but nothing goes to the kitchen, hence
        // no ticket.
        QTest::newRow("draft") << QString("takeaway") << QStringList{"draft"} << QString() << 0.0 << QString()
                               << QString("draft") << 0 << 120.0 << 6.0 << 126.0;
    }

    void newOrdersAreStoredWithTheirTotals()
    {
        QFETCH(QString, orderType);
        QFETCH(QStringList, actions);
        QFETCH(QString, discountType);
        QFETCH(double, discountValue);
        QFETCH(QString, platform);
        QFETCH(QString, status);
        QFETCH(int, tickets);
        QFETCH(double, subTotal);
        QFETCH(double, taxTotal);
        QFETCH(double, total);
        Json body = pickupOrder({{id(dish("Samosa (2 pcs)")["id"]), 2}});
        body["order_type"] = orderType.toStdString();
        body["actions"] = Json::array();
        for (const auto& a : actions)
            body["actions"].push_back(a.toStdString());
        // Without a discount both fields are left out of the request instead of being sent empty.
        if (!discountType.isEmpty()) {
            body["discount_type"] = discountType.toStdString();
            body["discount_value"] = discountValue;
        }
        if (!platform.isEmpty())
            body["delivery_platform_id"] =
                find(shared_->call("GET", "/api/v1/pos/delivery-platforms", nullptr, admin_).body["delivery_platforms"],
                     "name", platform.toStdString())["id"];
        const Answer placed = shared_->call("POST", "/api/v1/pos/orders", body, admin_);
        QVERIFY2(placed.success(), placed.dump().c_str());
        const Json stored =
            shared_->call("GET", "/api/v1/orders/" + std::to_string(id(placed.body["order"]["id"])), nullptr, admin_)
                .body["order"];
        // The answer to the placing and the order read back from the server must agree on all five
        // points, so a total that was worked out for the answer but stored differently is found.
        for (const Json& order : {placed.body["order"], stored}) {
            JCOMPARE(order["status"], Json(status.toStdString()));
            QCOMPARE(order["kots"].size(), std::size_t(tickets));
            JCOMPARE(order["sub_total"], Json(subTotal));
            JCOMPARE(order["total_tax_amount"], Json(taxTotal));
            JCOMPARE(order["total"], Json(total));
        }
        // For a draft the kot key is missing from the answer altogether, not null, so a client can
        // go by its presence.
        QCOMPARE(placed.body.contains("kot"), tickets > 0);
        // The number in the message is taken from the stored order, so it has to be the one under
        // which the order can really be found.
        JCOMPARE(placed.body["message"], Json((status == "draft" ? "Draft " : "Order ")
                                              + stored["formatted_order_number"].get<std::string>()
                                              + (status == "draft" ? " saved." : " placed successfully.")));
    }

    // The answer to a new order carries its kitchen ticket exactly as the ticket list shows it.
    void newOrderAnswerCarriesItsTicketAsListed()
    {
        const Answer placed =
            shared_->call("POST", "/api/v1/pos/orders",
                          pickupOrder({{id(dish("Jeera Rice")["id"]), 2}, {id(dish("Butter Naan")["id"]), 1}}, "Mild"),
                          admin_);
        QVERIFY2(placed.success(), placed.dump().c_str());
        // Two dishes and a note make sure that the ticket has more than one line and a text to
        // compare.
        const Json& kot = placed.body["kot"];
        QVERIFY(kot.is_object() && kot["order"].is_object());
        JCOMPARE(kot["order"]["id"], placed.body["order"]["id"]);
        const Answer listed = shared_->call("GET", "/api/v1/kots?date_range=today", nullptr, admin_);
        // The whole records are compared, so a field that only one of the two answers has would
        // fail as well.
        JCOMPARE(find(listed.body["kots"], "id", kot["id"]), kot);
    }

    // A new order is checked and priced outside the writers' lock and stored as it is only while
    // nothing it was checked against changed meanwhile: every such change counts up a revision
    // (also by another writer of the file); an order, a new customer or a new table do not.
    void catalogueChangesCountUpTheirRevision_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("counted");
        QTest::newRow("dish price") << QString("UPDATE menu_items SET price = price + 1 WHERE id = (SELECT MIN(id) FROM menu_items)") << true;
        // Jeera Rice is spared because other slots that work on the same file, such as
        // orderAnswersFollowEveryChange, still have to order it by name.
        QTest::newRow("dish deleted") << QString("DELETE FROM menu_items WHERE id = (SELECT MAX(id) FROM menu_items "
                                                 "WHERE item_name <> 'Jeera Rice')") << true;
        QTest::newRow("new variation") << QString("INSERT INTO menu_item_variations (menu_item_id, variation, price) "
                                                  "SELECT MIN(id), 'Large', 500 FROM menu_items") << true;
        // Changes the whole table at once. The test asks only that the revision moves, so it does
        // not matter whether it counts rows or statements.
        QTest::newRow("order-type price") << QString("UPDATE menu_item_prices SET price = price + 1") << true;
        QTest::newRow("add-on price") << QString("UPDATE modifier_options SET price = price + 1") << true;
        QTest::newRow("dish's tax removed") << QString("DELETE FROM menu_item_taxes WHERE rowid = (SELECT MIN(rowid) FROM menu_item_taxes)") << true;
        QTest::newRow("tax rate") << QString("UPDATE taxes SET tax_percent = 3 WHERE id = (SELECT MIN(id) FROM taxes)") << true;
        QTest::newRow("order type") << QString("UPDATE order_types SET order_type_name = 'Takeaway' WHERE type = 'takeaway'") << true;
        QTest::newRow("table switched off") << QString("UPDATE tables SET status = 'inactive' WHERE id = (SELECT MIN(id) FROM tables)") << true;
        QTest::newRow("customer deleted") << QString("DELETE FROM customers WHERE id = (SELECT MAX(id) FROM customers)") << true;
        QTest::newRow("platform fee") << QString("UPDATE delivery_platforms SET delivery_fee = 45") << true;
        QTest::newRow("new customer") << QString("INSERT INTO customers (restaurant_id, name, created_at) "
                                                 "SELECT MIN(id), 'Asha', '2026-01-01' FROM restaurants") << false;
        // An empty change stands for an order placed through the server, which must leave the
        // revision alone.
        QTest::newRow("order") << QString() << false;
    }

    void catalogueChangesCountUpTheirRevision()
    {
        QFETCH(QString, change);
        QFETCH(bool, counted);
        QVERIFY(fileBackend());
        // Read straight from the file, where a change made by another program has to be counted
        // just like one made by the server.
        const std::string before = sqlText(answersFile_, "SELECT revision FROM catalogue_revision");
        QVERIFY(!before.empty());
        if (change.isEmpty()) {
            const Json items = answers_->call("GET", "/api/v1/pos/items", nullptr, answersToken_).body["menu_items"];
            QVERIFY(answers_->call("POST", "/api/v1/pos/orders", pickupOrder({{id(items[0]["id"]), 1}}), answersToken_)
                        .success());
        } else {
            sql(answersFile_, change.toStdString());
        }
        const std::string after = sqlText(answersFile_, "SELECT revision FROM catalogue_revision");
        // Compared for being different and not for a certain step, as one statement may touch many
        // rows.
        QCOMPARE(after != before, counted);
    }

    // The POS catalogue's answer is kept between requests while nothing in it changes: every
    // change to what it shows, also by another writer of the file, is in the next answer; with
    // nothing changed the answer stays the same, for each menu apart.
    void catalogueAnswersFollowEveryChange()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("catalogue.sqlite"));
        Backend backend({QStringLiteral("--db"), file});
        QVERIFY2(backend.running(), backend.output().constData());
        const std::string token = backend.adminToken();
        // The menu's id is taken from the file, so the path fits whatever ids the demo data has.
        const std::string menu = "/api/v1/pos/items?menu_id=" + sqlText(file, "SELECT MIN(menu_id) FROM menu_items");
        // Gives the raw text, or an empty one when the request failed. That is why the checks
        // below ask for a text that is not empty before they call it changed.
        const auto items = [&](const std::string& path) {
            const Answer a = backend.call("GET", path, nullptr, token);
            return a.success() ? a.raw : std::string();
        };
        std::string all = items("/api/v1/pos/items");
        std::string ofMenu = items(menu);
        QVERIFY(!all.empty() && !ofMenu.empty() && all != ofMenu);
        // The second request may be answered from what was kept and must give the same text as the
        // first.
        QCOMPARE(items("/api/v1/pos/items"), all);
        // The two routes must give one and the same text for the whole catalogue.
        QCOMPARE(items("/api/v1/menu-items"), all);
        QCOMPARE(items(menu), ofMenu);

        // Each change shows in the whole catalogue; the first dish's also in its menu's.
        const std::vector<std::pair<const char*, std::string>> changes{
            {"dish renamed", "UPDATE menu_items SET item_name = item_name || ' Special' "
                             "WHERE id = (SELECT MIN(id) FROM menu_items)"},
            {"category renamed", "UPDATE item_categories SET category_name = category_name || ' New'"},
            {"variation price", "UPDATE menu_item_variations SET price = price + 1"},
            {"variation's own price", "INSERT INTO menu_item_variation_prices (variation_id, menu_item_id, order_type_id, price) "
                                      "SELECT v.id, v.menu_item_id, MIN(t.id), 99 FROM menu_item_variations v "
                                      "JOIN menu_items m ON m.id = v.menu_item_id JOIN order_types t ON t.branch_id = m.branch_id "
                                      "WHERE v.id = (SELECT MIN(id) FROM menu_item_variations)"},
            {"variation's own price changed", "UPDATE menu_item_variation_prices SET price = price + 1"},
            {"variation's platform price", "INSERT INTO menu_item_variation_platform_prices "
                                           "(variation_id, menu_item_id, delivery_platform_id, price) "
                                           "SELECT v.id, v.menu_item_id, MIN(d.id), 77 FROM menu_item_variations v "
                                           "JOIN menu_items m ON m.id = v.menu_item_id "
                                           "JOIN delivery_platforms d ON d.branch_id = m.branch_id "
                                           "WHERE v.id = (SELECT MIN(id) FROM menu_item_variations)"},
            {"add-on group title", "UPDATE modifier_groups SET title = title || ' +'"},
            {"add-on price", "UPDATE modifier_options SET price = price + 1"},
            {"order-type price", "UPDATE menu_item_prices SET price = price + 1"},
            {"order type renamed", "UPDATE order_types SET order_type_name = order_type_name || ' Hall'"},
            {"platform price", "INSERT INTO menu_item_platform_prices (menu_item_id, delivery_platform_id, price) "
                               "SELECT m.id, MIN(d.id), 321 FROM menu_items m JOIN delivery_platforms d "
                               "ON d.branch_id = m.branch_id WHERE m.id = (SELECT MIN(id) FROM menu_items)"},
            {"platform renamed", "UPDATE delivery_platforms SET name = name || ' Go'"},
            {"tax rate", "UPDATE taxes SET tax_percent = tax_percent + 1"},
            {"dish's tax removed", "DELETE FROM menu_item_taxes WHERE menu_item_id = (SELECT MIN(id) FROM menu_items)"},
            {"dish's add-ons removed", "DELETE FROM menu_item_modifier_groups"},
            {"new dish", "INSERT INTO menu_items (branch_id, menu_id, item_name, created_at, updated_at) "
                         "SELECT branch_id, menu_id, 'Kulfi', '2026-01-01', '2026-01-01' FROM menu_items "
                         "WHERE id = (SELECT MIN(id) FROM menu_items)"},
            {"dish deleted", "DELETE FROM menu_items WHERE id = (SELECT MAX(id) FROM menu_items)"},
        };
        // The changes add up in one file, and all moves along with them, so each change is
        // measured against the state just before it and not against the start.
        for (const auto& [name, change] : changes) {
            sql(file, change);
            const std::string next = items("/api/v1/pos/items");
            // The name serves as the failure message, since the line number is the same for all
            // the changes.
            QVERIFY2(!next.empty() && next != all, name);
            all = next;
            QCOMPARE(items("/api/v1/pos/items"), all);
        }
        // The menu's answer has not been read since the start, so what was kept for it is by now
        // many changes old and must not be given again.
        QVERIFY(items(menu) != ofMenu);

        // A change through the server's own routes as well.
        const Json first = Json::parse(all)["menu_items"][0];
        // Accepts the number 1 as well as true, then asks for the opposite, so that the toggle is
        // sure to change something.
        const bool available = first["is_available"] == Json(1) || first["is_available"] == Json(true);
        const Answer toggled = backend.call("POST", "/api/v1/menu-items/" + std::to_string(id(first["id"])) + "/toggle-status",
                                            Json{{"is_available", !available}}, token);
        QVERIFY2(toggled.success(), toggled.dump().c_str());
        const Json after = Json::parse(items("/api/v1/pos/items"))["menu_items"][0];
        // The dish must still be in the first place, or the next line would compare two different
        // dishes.
        JCOMPARE(after["id"], first["id"]);
        QVERIFY(after["is_available"] != first["is_available"]);
    }

    // After a change the catalogue's answer is put together from the text kept for each dish that
    // did not change (with what all dishes show written anew into it): it is always the answer a
    // server that keeps nothing gives for the same file, whether one dish, one of its lists, what
    // all dishes show (a tax rate, a category's or an order type's name), or which shared records
    // there are changed.
    void keptDishTextsGiveTheFreshAnswer()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("dishes.sqlite"));
        Backend backend({QStringLiteral("--db"), file});
        QVERIFY2(backend.running(), backend.output().constData());
        const std::string token = backend.adminToken();
        const std::string menu = "/api/v1/pos/items?menu_id=" + sqlText(file, "SELECT MIN(menu_id) FROM menu_items");
        // Takes the server and the token as arguments, so that the long-running server and a fresh
        // one are read in exactly the same way.
        const auto answers = [](const Backend& b, const std::string& t, const std::string& path) {
            const Answer all = b.call("GET", "/api/v1/pos/items", nullptr, t);
            const Answer ofMenu = b.call("GET", path, nullptr, t);
            return std::make_pair(all.success() ? all.raw : std::string(), ofMenu.success() ? ofMenu.raw : std::string());
        };
        auto previous = answers(backend, token, menu);
        QVERIFY(!previous.first.empty());
        // A dish of the answer (not its first) with prices by order type, taxes and add-ons.
        std::string dish;
        const Json listed = Json::parse(previous.first)["menu_items"];
        // Starts at 1 to pass over the first dish, and stops at the first match. All three lists
        // must have entries, because later changes alter or remove them for this dish and would
        // otherwise change nothing.
        for (std::size_t i = 1; i < listed.size() && dish.empty(); ++i)
            if (!listed[i]["order_type_prices"].empty() && !listed[i]["taxes"].empty()
                && !listed[i]["modifier_groups"].empty())
                dish = std::to_string(id(listed[i]["id"]));
        QVERIFY(!dish.empty());
        // The order matters. The new dish copies the branch and menu of the chosen one and so has
        // to come before that one is deleted; nothing after the deletion names it any more.
        const std::pair<const char*, std::string> changes[] = {
            {"a dish's price", "UPDATE menu_items SET price = price + 1 WHERE id = " + dish},
            {"a dish's new variation", "INSERT INTO menu_item_variations (menu_item_id, variation, price) SELECT "
                                           + dish + ", 'Jumbo', 640"},
            {"a dish's order-type price", "UPDATE menu_item_prices SET price = price + 5 WHERE menu_item_id = " + dish},
            {"a dish's tax removed", "DELETE FROM menu_item_taxes WHERE menu_item_id = " + dish},
            {"a dish's add-ons removed", "DELETE FROM menu_item_modifier_groups WHERE menu_item_id = " + dish},
            {"a dish's platform price", "INSERT INTO menu_item_platform_prices (menu_item_id, delivery_platform_id, "
                                        "price) SELECT m.id, MIN(d.id), 321 FROM menu_items m JOIN delivery_platforms d "
                                        "ON d.branch_id = m.branch_id WHERE m.id = " + dish},
            {"a platform renamed", "UPDATE delivery_platforms SET name = name || ' Go'"},
            {"a dish moved to another category", "UPDATE menu_items SET category_id = (SELECT MAX(id) FROM "
                                                 "item_categories WHERE branch_id = menu_items.branch_id) WHERE id = "
                                                 + dish},
            {"a new dish", "INSERT INTO menu_items (branch_id, menu_id, item_name, created_at, updated_at) "
                           "SELECT branch_id, menu_id, 'Kulfi', '2026-01-01', '2026-01-01' FROM menu_items "
                           "WHERE id = " + dish},
            {"a dish deleted", "DELETE FROM menu_items WHERE id = " + dish},
            {"an add-on renamed", "UPDATE modifier_options SET name = name || ' (large)' WHERE id = "
                                  "(SELECT MIN(id) FROM modifier_options)"},
            {"categories reordered", "UPDATE item_categories SET sort_order = 1000 - id"},
            {"a tax rate", "UPDATE taxes SET tax_percent = tax_percent + 1"},
            {"a category renamed", "UPDATE item_categories SET category_name = category_name || ' \"Chef''s\" \u00e9'"},
            {"an order type renamed", "UPDATE order_types SET order_type_name = order_type_name || ' Hall'"},
            {"an add-on group's title", "UPDATE modifier_groups SET title = title || ' +'"},
            {"a tax deleted", "DELETE FROM taxes WHERE id = (SELECT MIN(id) FROM taxes)"},
        };
        for (const auto& [name, change] : changes) {
            sql(file, change);
            // Read from the server that has been running all along, before the fresh one starts.
            // Its answer may be built from texts it kept before the change.
            const auto kept = answers(backend, token, menu);
            // A new server has kept nothing yet, so its answer to the same file is the measure for
            // the other.
            Backend fresh({QStringLiteral("--db"), file});
            QVERIFY2(fresh.running(), fresh.output().constData());
            const auto expected = answers(fresh, fresh.adminToken(), menu);
            QCOMPARE(fresh.stop(), 0);
            // Checked first, because two equal answers would prove nothing if the change did not
            // show in the catalogue at all.
            QVERIFY2(!expected.first.empty() && expected.first != previous.first, name); // the change shows
            QVERIFY2(kept.first == expected.first, name);
            QVERIFY2(kept.second == expected.second, name);
            // The fresh answer becomes the base for the next change, so each change has to show by
            // itself.
            previous = expected;
        }
        QCOMPARE(backend.stop(), 0);
    }

    // A paid order keeps its payment records; a deleted order's number (and ticket number) is
    // never given again.
    void paidOrdersStayAndNumbersAreNotReused()
    {
        // An order of the demo data that is already paid; its payments are kept here for the
        // comparison after the refusal.
        const Json paid = shared_->call("GET", "/api/v1/orders?date_range=today&status=paid", nullptr, admin_)
                              .body["orders"][0];
        const std::string path = "/api/v1/orders/" + std::to_string(id(paid["id"]));
        const Answer refused = shared_->call("DELETE", path, nullptr, admin_);
        QCOMPARE(refused.status, 422);
        JCOMPARE(refused.body["message"], Json("Order " + paid["formatted_order_number"].get<std::string>()
                                               + " has payments and cannot be deleted; cancel it instead."));
        // The refusal must not have removed anything: the order is still there with the same
        // payment records.
        JCOMPARE(shared_->call("GET", path, nullptr, admin_).body["order"]["payments"], paid["payments"]);

        const Json first = placeOrder(pickupOrder({{id(dish("Jeera Rice")["id"]), 1}}), admin_);
        QVERIFY(first.is_object());
        // This order has no payment, so it may be deleted. The next one is then the test for its
        // number.
        QVERIFY(shared_->call("DELETE", "/api/v1/orders/" + std::to_string(id(first["id"])), nullptr, admin_).success());
        const Json second = placeOrder(pickupOrder({{id(dish("Jeera Rice")["id"]), 1}}), admin_);
        QVERIFY(second.is_object());
        // Had the deleted order been number 41, this one must be 42 and not 41 again. Taking the
        // highest number still in the table and adding 1 would give 41 twice.
        QCOMPARE(id(second["order_number"]), id(first["order_number"]) + 1);
        QCOMPARE(id(second["kots"][0]["kot_number"]), id(first["kots"][0]["kot_number"]) + 1);
        // Continuing the example, the number announced for the next order is 43.
        JCOMPARE(shared_->call("GET", "/api/v1/pos/order-number", nullptr, admin_).body["order_number"],
                 Json(id(second["order_number"]) + 1));
    }

    // Order answers are kept between requests: every change to what an order shows, also by
    // another writer of the file, is in the next answer.
    void orderAnswersFollowEveryChange_data()
    {
        QTest::addColumn<QString>("change"); // {order} stands for the order's id
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<QString>("expected");
        // The closing parenthesis at the end belongs to a subquery opened by the row that uses
        // this text. The payment row selects directly, without a subquery, and therefore cuts that
        // last character off with chopped(1).
        const QString ofOrder = QStringLiteral(" FROM orders WHERE id = {order})");
        QTest::newRow("order") << QString("UPDATE orders SET note = 'Window seat' WHERE id = {order}")
                               << QString("/note") << QString("Window seat");
        QTest::newRow("line") << QString("UPDATE order_items SET note = 'No onion' WHERE order_id = {order}")
                              << QString("/items/0/note") << QString("No onion");
        QTest::newRow("ticket") << QString("UPDATE kots SET status = 'food_ready' WHERE order_id = {order}")
                                << QString("/kots/0/status") << QString("food_ready");
        QTest::newRow("payment") << QString("INSERT INTO payments (branch_id, order_id, amount, payment_method, status, "
                                            "created_at) SELECT branch_id, id, 10, 'upi', 'paid', created_at"
                                            + ofOrder.chopped(1))
                                 << QString("/payments/0/payment_method") << QString("upi");
        QTest::newRow("table") << QString("UPDATE tables SET table_code = 'Z-9' WHERE id = (SELECT table_id" + ofOrder)
                               << QString("/table_code") << QString("Z-9");
        // Two subqueries are nested here, from the order to its table and on to the area, hence
        // the additional closing parenthesis.
        QTest::newRow("area") << QString("UPDATE areas SET area_name = 'Rooftop' WHERE id = (SELECT area_id FROM tables "
                                         "WHERE id = (SELECT table_id" + ofOrder + ")")
                              << QString("/area_name") << QString("Rooftop");
        QTest::newRow("customer") << QString("UPDATE customers SET name = 'Asha Rao' WHERE id = (SELECT customer_id" + ofOrder)
                                  << QString("/customer_name") << QString("Asha Rao");
        QTest::newRow("waiter") << QString("UPDATE users SET name = 'Ravi K.' WHERE id = (SELECT waiter_id" + ofOrder)
                                << QString("/waiter_name") << QString("Ravi K.");
        QTest::newRow("platform") << QString("UPDATE delivery_platforms SET name = 'QuickBite' WHERE id = "
                                             "(SELECT delivery_platform_id" + ofOrder)
                                  << QString("/delivery_platform") << QString("QuickBite");
        QTest::newRow("cancel reason") << QString("UPDATE cancel_reasons SET reason = 'Guest left' WHERE id = "
                                                  "(SELECT cancel_reason_id" + ofOrder)
                                       << QString("/cancel_reason/reason") << QString("Guest left");
        QTest::newRow("dish photo") << QString("UPDATE menu_items SET image = 'photo-test.png' WHERE id = "
                                               "(SELECT menu_item_id FROM order_items WHERE order_id = {order})")
                                    << QString("/items/0/item_photo_url") << QString("photo-test.png");
    }

    void orderAnswersFollowEveryChange()
    {
        QFETCH(QString, change);
        QFETCH(QString, pointer);
        QFETCH(QString, expected);
        // Done for the first row only. The other rows change different parts of the same order, so
        // they do not need one each.
        if (!answersOrder_) {
            QVERIFY(fileBackend());
            const Json items = answers_->call("GET", "/api/v1/pos/items", nullptr, answersToken_).body["menu_items"];
            const Answer placed = answers_->call(
                "POST", "/api/v1/pos/orders", pickupOrder({{id(find(items, "item_name", "Jeera Rice")["id"]), 1}}),
                answersToken_);
            QVERIFY2(placed.success(), placed.dump().c_str());
            answersOrder_ = id(placed.body["order"]["id"]);
            // The order names a table, customer, waiter, platform and cancel reason, and is paid.
            sql(answersFile_,
                "UPDATE orders SET table_id = (SELECT MIN(id) FROM tables WHERE branch_id = orders.branch_id), "
                "customer_id = (SELECT MIN(id) FROM customers), "
                "waiter_id = (SELECT id FROM users WHERE email = 'waiter@quenmora.test'), "
                "delivery_platform_id = (SELECT MIN(id) FROM delivery_platforms WHERE branch_id = orders.branch_id), "
                "cancel_reason_id = (SELECT MIN(id) FROM cancel_reasons), payment_status = 'paid' WHERE id = "
                    + std::to_string(answersOrder_));
        }
        const std::string orderId = std::to_string(answersOrder_);
        const Json::json_pointer at(pointer.toStdString());
        // Reads the value at the row's pointer from both the list of orders and the single order,
        // which must not drift apart. A path that is missing gives null instead of an exception,
        // as for a payment before there is one.
        auto shown = [&]() -> std::pair<Json, Json> {
            const Json list = answers_->call("GET", "/api/v1/orders?date_range=today", nullptr, answersToken_).body;
            const Json one = answers_->call("GET", "/api/v1/orders/" + orderId, nullptr, answersToken_).body["order"];
            const Json listed = find(list.value("orders", Json::array()), "id", Json(answersOrder_));
            return {listed.contains(at) ? listed[at] : Json(), one.contains(at) ? one[at] : Json()};
        };
        // Besides checking that the new value is not there yet, this reading gives the server the
        // occasion to keep both answers. Without it the later reading would be a first one and
        // could not be out of date.
        const auto before = shown();
        QVERIFY2(before.first != Json(expected.toStdString()), before.first.dump().c_str());
        sql(answersFile_, change.replace(QStringLiteral("{order}"), QString::fromStdString(orderId)).toStdString());
        const auto after = shown();
        JCOMPARE(after.first, Json(expected.toStdString()));
        JCOMPARE(after.second, Json(expected.toStdString()));
    }

    // The order register counts the period's orders of each status and its dues, also those of a
    // status the server does not write itself.
    void registerCountsOrdersByStatus()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("counts.sqlite"));
        Backend b({QStringLiteral("--db"), file});
        QVERIFY2(b.running(), b.output().constData());
        const std::string token = b.adminToken();
        // Removes the demo orders, so that the counts below cover nothing but the seven orders
        // placed next.
        sql(file, "DELETE FROM orders");
        const Json items = b.call("GET", "/api/v1/pos/items", nullptr, token).body["menu_items"];
        std::vector<std::string> ids;
        for (int i = 0; i < 7; ++i) {
            const Answer placed = b.call(
                "POST", "/api/v1/pos/orders", pickupOrder({{id(find(items, "item_name", "Jeera Rice")["id"]), 1}}), token);
            QVERIFY2(placed.success(), placed.dump().c_str());
            ids.push_back(std::to_string(id(placed.body["order"]["id"])));
        }
        // Six of the seven orders are changed; ids[6] stays a plain ticket until the last step.
        // The pointers into ids stay good because the vector is not changed any more.
        const std::pair<const char*, const char*> changes[] = {
            {"status = 'draft'", ids[0].c_str()},
            {"status = 'billed'", ids[1].c_str()},
            {"status = 'paid', payment_status = 'paid'", ids[2].c_str()},
            {"status = 'cancelled'", ids[3].c_str()},
            {"status = 'billed', payment_status = 'due'", ids[4].c_str()},
            {"date_time = '2000-01-01 12:00:00'", ids[5].c_str()}};
        for (const auto& [set, order] : changes)
            sql(file, std::string("UPDATE orders SET ") + set + " WHERE id = " + order);
        auto counts = [&](const std::string& query) {
            return b.call("GET", "/api/v1/orders" + query, nullptr, token).body["status_counts"];
        };
        // Today has six of the seven, as ids[5] was moved to the year 2000. The draft is left out
        // of "all", which gives 5: one ticket, two billed, one paid, one cancelled. One of the
        // billed orders is also due.
        JCOMPARE(counts("?date_range=today"),
                 Json::parse(R"({"all":5,"draft":1,"kot":1,"billed":2,"paid":1,"cancelled":1,"due":1})"));
        // The order that was moved, still with the status of a ticket, is the only one on that
        // day.
        JCOMPARE(counts("?start_date=2000-01-01&end_date=2000-01-01"),
                 Json::parse(R"({"all":1,"draft":0,"kot":1,"billed":0,"paid":0,"cancelled":0,"due":0})"));
        // Without a period all seven count: six apart from the draft, and two with the status of a
        // ticket.
        JCOMPARE(counts(""), Json::parse(R"({"all":6,"draft":1,"kot":2,"billed":2,"paid":1,"cancelled":1,"due":1})"));
        // The last ticket of today gets a status of another name. "kot" falls to 0, the new status
        // appears under its own key and "all" stays at 5.
        sql(file, "UPDATE orders SET status = 'refunded' WHERE id = " + ids[6]);
        JCOMPARE(counts("?date_range=today"),
                 Json::parse(R"({"all":5,"draft":1,"kot":0,"billed":2,"paid":1,"cancelled":1,"due":1,"refunded":1})"));
        QCOMPARE(b.stop(), 0);
    }

    // The register's counts are kept as orders change, by whichever program writes the file, and
    // always equal a count of the orders whose date_time text lies in the period's range; a file
    // made before the counts were kept has them counted when it is opened.
    void registerCountsFollowEveryWriter()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("kept-counts.sqlite"));
        // Held by pointer because a second server on the same file takes its place at the end of
        // the test.
        std::unique_ptr<Backend> b = std::make_unique<Backend>(QStringList{QStringLiteral("--db"), file});
        QVERIFY2(b->running(), b->output().constData());
        std::string token = b->adminToken();
        const Json items = b->call("GET", "/api/v1/pos/items", nullptr, token).body["menu_items"];
        for (int i = 0; i < 3; ++i)
            QVERIFY(b->call("POST", "/api/v1/pos/orders",
                            pickupOrder({{id(find(items, "item_name", "Jeera Rice")["id"]), 1}}), token)
                        .success());
        const std::string branch = sqlText(file, "SELECT branch_id FROM orders ORDER BY id DESC LIMIT 1");
        // COALESCE gives 0 where there is no other branch, as sqlText needs a value that is not
        // NULL.
        const std::string other = sqlText(file, "SELECT COALESCE(MIN(id), 0) FROM branches WHERE id <> " + branch);
        // The day is cut from an order the server has just stored, so it is the day by the
        // server's reckoning and not by the clock of the test.
        const std::string today = sqlText(file, "SELECT substr(date_time, 1, 10) FROM orders ORDER BY id DESC LIMIT 1");
        // These are subqueries and not fixed ids, so each statement works them out anew. After an
        // insertion or a deletion "last" names a different order.
        const std::string last = "(SELECT MAX(id) FROM orders WHERE branch_id = " + branch + ")";
        const std::string first = "(SELECT MIN(id) FROM orders WHERE branch_id = " + branch + ")";

        // The counts as the register gives them, from the orders themselves.
        auto expected = [&](const std::optional<std::pair<std::string, std::string>>& period) {
            // Fetches all orders as one JSON text, since sqlText returns a single value. The
            // counting is then done here, independently of how the server keeps its counts.
            const Json rows = Json::parse(sqlText(
                file, "SELECT json_group_array(json_array(branch_id, date_time, status, payment_status)) FROM orders"));
            std::map<std::string, std::int64_t> byStatus;
            std::int64_t all = 0, due = 0;
            for (const auto& r : rows) {
                const std::string at = r[1].get<std::string>();
                // The bounds are compared as text, with "~" marking the end of the day because it
                // sorts after a space and the digits. "2000-01-01 10:00:00" lies between
                // "2000-01-01" and "2000-01-01~", while "2000-01" sorts before the range. A day
                // followed by "~9" or by a byte above 7F sorts after it.
                if (std::to_string(r[0].get<std::int64_t>()) != branch
                    || (period && (at < period->first || at >= period->second + "~")))
                    continue;
                const std::string status = r[2].get<std::string>();
                ++byStatus[status];
                // Drafts are left out of "all" but not out of "due", so a draft on account adds to
                // the dues alone.
                all += status != "draft";
                due += r[3] == "due";
            }
            // The five usual statuses are present even at 0, while a status of another name gets a
            // key only when some order has it.
            Json counts = {{"all", all}, {"draft", 0}, {"kot", 0}, {"billed", 0}, {"paid", 0}, {"cancelled", 0},
                           {"due", due}};
            for (const auto& [status, n] : byStatus)
                counts[status] = n;
            return counts;
        };
        auto check = [&](const char* after) {
            // Four views of the same orders: today, one old day, everything from then to today,
            // and no period at all. A change that moves an order between days has to show in
            // several of them.
            const std::pair<std::string, std::optional<std::pair<std::string, std::string>>> queries[] = {
                {"?date_range=today", std::make_pair(today, today)},
                {"?start_date=2000-01-01&end_date=2000-01-01", std::make_pair("2000-01-01", "2000-01-01")},
                {"?start_date=2000-01-01&end_date=" + today, std::make_pair("2000-01-01", today)},
                {"", std::nullopt}};
            for (const auto& [query, period] : queries) {
                const Json counts = b->call("GET", "/api/v1/orders" + query, nullptr, token).body["status_counts"];
                // QFAIL returns from this lambda alone, so the loop outside goes on with the next
                // change.
                if (counts != expected(period))
                    QFAIL(qPrintable(QString("after %1, %2: %3 instead of %4")
                                         .arg(after, QString::fromStdString(query),
                                              QString::fromStdString(counts.dump()),
                                              QString::fromStdString(expected(period).dump()))));
            }
        };
        check("the orders placed");
        // The steps build on one another: the order inserted first is the one that "last" names in
        // the steps after it, up to its deletion. The odd dates sit at the edges of the text
        // comparison, just before or after the range of the day.
        const std::pair<const char*, std::string> changes[] = {
            {"an order inserted", "INSERT INTO orders (branch_id, order_number, status, order_status, date_time, "
                                  "created_at, updated_at) SELECT branch_id, 90001, 'kot', 'confirmed', date_time, "
                                  "created_at, updated_at FROM orders WHERE id = " + last},
            {"billed on account", "UPDATE orders SET status = 'billed', payment_status = 'due' WHERE id = " + last},
            {"the due paid", "UPDATE orders SET status = 'paid', payment_status = 'paid' WHERE id = " + last},
            {"a status of another name", "UPDATE orders SET status = 'refunded' WHERE id = " + first},
            {"moved to another day", "UPDATE orders SET date_time = '2000-01-01 10:00:00' WHERE id = " + first},
            {"a date alone", "UPDATE orders SET date_time = '" + today + "' WHERE id = " + last},
            {"a time that sorts after '~'", "UPDATE orders SET date_time = '" + today + "~9' WHERE id = " + last},
            {"a time that is not ASCII", "UPDATE orders SET date_time = '" + today + "\xC3\xA9' WHERE id = " + last},
            {"a short text", "UPDATE orders SET date_time = '2000-01' WHERE id = " + last},
            {"a draft on account", "UPDATE orders SET status = 'draft', payment_status = 'due', date_time = '"
                                       + today + " 09:00:00' WHERE id = " + last},
            {"moved to another branch", "UPDATE orders SET branch_id = " + other + ", order_number = 90002 WHERE id = " + first},
            {"an order deleted", "DELETE FROM orders WHERE id = " + last},
        };
        for (const auto& [name, statement] : changes) {
            sql(file, statement);
            check(name);
        }
        QCOMPARE(b->stop(), 0);

        // Puts the file into the state of one that never had kept counts: the table and its three
        // triggers go.
        sql(file, "DROP TABLE order_status_counts");
        for (const char* trigger : {"insert", "update", "delete"})
            sql(file, std::string("DROP TRIGGER orders_counts_") + trigger);
        // Changed while nothing counts along, so the right figures can only come from a new count
        // of the orders.
        sql(file, "UPDATE orders SET status = 'cancelled' WHERE id = " + last);
        b = std::make_unique<Backend>(QStringList{QStringLiteral("--db"), file});
        QVERIFY2(b->running(), b->output().constData());
        // A new sign-in on the new server, stored in the variable that check reads.
        token = b->adminToken();
        check("a file made before the counts");
        QCOMPARE(b->stop(), 0);
    }

    // A session's rights are kept between requests: every change to them by another writer of
    // the file holds from the next request on, and so does its undoing.
    void sessionRightsFollowEveryChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("undo"); // empty: none
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        // Subqueries look up the waiter's role and the permission in the file, so the rows depend
        // on names and not on ids.
        const QString waiterRole = QStringLiteral("(SELECT role_id FROM users WHERE email = 'waiter@quenmora.test')");
        const QString reports = QStringLiteral("(SELECT id FROM permissions WHERE name = 'Show Reports')");
        QTest::newRow("permission given to the role")
            << "INSERT INTO role_permissions (role_id, permission_id) VALUES (" + waiterRole + ", " + reports + ")"
            << "DELETE FROM role_permissions WHERE role_id = " + waiterRole + " AND permission_id = " + reports
            << QString("/api/v1/reports/sales") << 403 << 200;
        QTest::newRow("permissions taken from the role")
            << "DELETE FROM role_permissions WHERE role_id = " + waiterRole
                   + " AND permission_id IN (SELECT id FROM permissions WHERE name IN ('Show POS', 'Show Customer'))"
            << "INSERT INTO role_permissions (role_id, permission_id) SELECT " + waiterRole
                   + ", id FROM permissions WHERE name IN ('Show POS', 'Show Customer')"
            << QString("/api/v1/pos/customers") << 200 << 403;
        // The request is allowed before and after, so the status does not tell the two apart. The
        // change has to show in the list of permissions, which the test compares when the status
        // after it is 200.
        QTest::newRow("permission renamed")
            << QString("UPDATE permissions SET name = 'Show POS (old)' WHERE name = 'Show POS'")
            << QString("UPDATE permissions SET name = 'Show POS' WHERE name = 'Show POS (old)'")
            << QString("/api/v1/user/permissions") << 200 << 200;
        // The waiter's session goes on while the account gets the chef's role, so the next request
        // must be judged by the new role without another sign-in.
        QTest::newRow("role changed")
            << QString("UPDATE users SET role_id = (SELECT role_id FROM users WHERE email = 'chef@quenmora.test') "
                       "WHERE email = 'waiter@quenmora.test'")
            << "UPDATE users SET role_id = (SELECT id FROM roles WHERE name = 'waiter' AND restaurant_id = "
               "users.restaurant_id) WHERE email = 'waiter@quenmora.test'"
            << QString("/api/v1/pos/customers") << 200 << 403;
        QTest::newRow("user deactivated") << QString("UPDATE users SET is_active = 0 WHERE email = 'waiter@quenmora.test'")
                                          << QString("UPDATE users SET is_active = 1 WHERE email = 'waiter@quenmora.test'")
                                          << QString("/api/v1/pos/customers") << 200 << 401;
        // A deleted session is not put back by this test, hence the empty undo. The token must
        // fail as unknown, with 401 and not 403.
        QTest::newRow("session removed") << QString("DELETE FROM sessions") << QString()
                                         << QString("/api/v1/pos/customers") << 200 << 401;
    }

    void sessionRightsFollowEveryChange()
    {
        QFETCH(QString, change);
        QFETCH(QString, undo);
        QFETCH(QString, path);
        QFETCH(int, before);
        QFETCH(int, after);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("rights.sqlite"));
        Backend b({QStringLiteral("--db"), file});
        QVERIFY2(b.running(), b.output().constData());
        const std::string token = b.login("waiter@quenmora.test", kStaffPassword);
        QVERIFY(!token.empty());
        // An answer without the list, as after a refusal, gives null and not an exception.
        auto permissions = [&] {
            return b.call("GET", "/api/v1/user/permissions", nullptr, token).body.value("permissions", Json());
        };
        const Json rights = permissions();
        QVERIFY(rights.is_array() && !rights.empty());
        // This request also lets the server keep the session's rights. The change then comes from
        // outside while it runs, and the very next request has to follow it.
        QCOMPARE(b.call("GET", path.toStdString(), nullptr, token).status, before);
        sql(file, change.toStdString());
        QCOMPARE(b.call("GET", path.toStdString(), nullptr, token).status, after);
        if (after == 200)
            QVERIFY2(permissions() != rights, permissions().dump().c_str());
        if (!undo.isEmpty()) {
            sql(file, undo.toStdString());
            QCOMPARE(b.call("GET", path.toStdString(), nullptr, token).status, before);
            // After the undoing the list must equal the one from the start, order included.
            JCOMPARE(permissions(), rights);
        }
        QCOMPARE(b.stop(), 0);
    }

    // While the server runs, what is written reaches the database file itself, not only its log.
    void writesReachTheFileWhileTheServerRuns()
    {
        QVERIFY(fileBackend());
        // The size of the database file itself. SQLite's write-ahead log is a separate file beside
        // it and is not counted here.
        const qint64 before = QFileInfo(answersFile_).size();
        const Json items = answers_->call("GET", "/api/v1/pos/items", nullptr, answersToken_).body["menu_items"];
        const std::int64_t dish = id(find(items, "item_name", "Jeera Rice")["id"]);
        // About twenty pages of log an order: a few thousand pages in all.
        for (int i = 0; i < 150; ++i)
            QVERIFY(answers_->call("POST", "/api/v1/pos/orders", pickupOrder({{dish, 1}}), answersToken_).success());
        // Tried again for up to 20 seconds, since the log may be copied into the file some time
        // after the last order was answered.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(answersFile_).size() > before, 20000);
    }

    void idleSessionsExpire_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("idleSeconds");
        QTest::addColumn<int>("status");
        // The rows come in pairs on either side of a limit: 6 and 8 days for the default, 30
        // minutes and 2 hours for a limit of 1 hour.
        QTest::newRow("default, used 6 days ago") << QStringList() << 6 * 24 * 3600 << 200;
        QTest::newRow("default, used 8 days ago") << QStringList() << 8 * 24 * 3600 << 401;
        QTest::newRow("1 hour, used 30 minutes ago") << QStringList{"--session-idle-hours", "1"} << 1800 << 200;
        QTest::newRow("1 hour, used 2 hours ago") << QStringList{"--session-idle-hours", "1"} << 7200 << 401;
    }

    void idleSessionsExpire()
    {
        QFETCH(QStringList, options);
        QFETCH(int, idleSeconds);
        QFETCH(int, status);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("demo.sqlite"));
        std::string token;
        {
            // The session is made by a first server, which is then stopped, so its last use can be
            // changed in the file with no server running.
            Backend first({QStringLiteral("--db"), file});
            QVERIFY2(first.running(), first.output().constData());
            token = first.login("cashier@quenmora.test", kStaffPassword);
            QCOMPARE(first.stop(), 0);
        }
        // Moving the time of last use back replaces the waiting. In the last row it lies 7200
        // seconds ago, twice the 3600 that one hour allows.
        const auto lastUse = QDateTime::currentSecsSinceEpoch() - idleSeconds;
        sql(file, "UPDATE sessions SET last_used_at = " + std::to_string(lastUse));
        Backend b(QStringList{QStringLiteral("--db"), file} + options);
        QVERIFY2(b.running(), b.output().constData());
        // This request is itself a use of the session. Where it is refused it must not renew the
        // session, as the repeated request then shows.
        QCOMPARE(b.call("GET", "/api/v1/user/permissions", nullptr, token).status, status);
        // An expired session stays expired.
        QCOMPARE(b.call("GET", "/api/v1/user/permissions", nullptr, token).status, status);
    }

    // New hashes get 600,000 iterations; an older hash is made again at its next sign-in.
    void olderPasswordHashesAreUpgradedAtSignIn()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("demo.sqlite"));
        // Reads the stored hash, which begins with the method and its number of iterations between
        // dollar signs; the checks below look at that beginning alone.
        auto hashOf = [&](const char* email) {
            return sqlText(file, std::string("SELECT password_hash FROM users WHERE email = '") + email + "'");
        };
        {
            Backend first({QStringLiteral("--db"), file});
            QVERIFY2(first.running(), first.output().constData());
            QCOMPARE(first.stop(), 0);
        }
        // The demo accounts start with 1,000 iterations, so there is something to upgrade.
        QVERIFY(hashOf("waiter@quenmora.test").rfind("pbkdf2_sha256$1000$", 0) == 0);
        QProcessEnvironment env = Backend::cleanEnvironment();
        // Without this variable the server uses its own number of iterations, which shows as
        // 600000 in the checks below.
        env.remove(QStringLiteral("QUENMORA_BACKEND_PASSWORD_ITERATIONS"));
        // The first round signs in against the old hash and upgrades it. The second signs in
        // against the upgraded one and tries a wrong password too, so the new hash is shown both
        // to accept and to refuse.
        for (int run = 0; run < 2; ++run) {
            Backend b({QStringLiteral("--db"), file}, env);
            QVERIFY2(b.running(), b.output().constData());
            QVERIFY(!b.login("waiter@quenmora.test", kStaffPassword).empty());
            if (run == 1)
                QVERIFY(b.login("waiter@quenmora.test", "wrong-password").empty());
            QCOMPARE(b.stop(), 0);
            QVERIFY(hashOf("waiter@quenmora.test").rfind("pbkdf2_sha256$600000$", 0) == 0);
            // The chef never signs in here and keeps the old hash. A new one can be made only when
            // the password itself is at hand, that is, at a sign-in.
            QVERIFY(hashOf("chef@quenmora.test").rfind("pbkdf2_sha256$1000$", 0) == 0);
        }
    }

    // Started twice on one port, the second copy fails instead of sharing the port.
    void secondServerOnTheSamePortFails()
    {
        // Asks for the port on which shared_ is already listening.
        Backend second({QStringLiteral("--port"), QString::number(shared_->port())});
        QVERIFY(!second.running());
        // Exit status 1 within ten seconds: the second server must give up by itself, neither
        // waiting for the port nor crashing.
        QCOMPARE(second.waitForExit(10000), 1);
        QVERIFY2(second.output().contains("(is another server running there?)"), second.output().constData());
        // The server that was there before must not have been disturbed by the attempt.
        QCOMPARE(shared_->call("GET", "/api/v1/pos/categories", nullptr, admin_).status, 200);
    }

private:
    // Fits what placeOrder returns: a refused order comes back as null and fails the first test.
    // The slots above may call it although it is declared last, because the bodies of member
    // functions see the whole class.
    static bool isSuccessfulOrder(const Json& order) { return order.is_object() && order.contains("id"); }
};

QUENMORA_TEST(TestBackendLimits)

#include "tst_backend_limits.moc"
