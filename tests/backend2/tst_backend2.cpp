// Server-level tests of the back office of the stand-in backend: menu management, people, money,
// reports, settings and taxes, and the simulated WhatsApp link. The real binary runs on a free
// port and is spoken to over HTTP, JSON and multipart, as the client speaks to it.
#include "TestMain.h"
#include "BackendHttp.h"

#include <QDate>
#include <QImage>
#include <QTemporaryDir>

// Results read as UTF-8 text.
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include <array>
#include <cmath>
#include <fstream>
#include <memory>
#include <regex>
#include <set>

using backendtest::Answer;
using backendtest::Backend;
using backendtest::FilePart;
using backendtest::find;
using backendtest::patched;

namespace {

// The local date as yyyy-MM-dd, the form in which the expense and report requests below send their
// dates.
std::string today()
{
    return QDate::currentDate().toString(Qt::ISODate).toStdString();
}

// Counts from today: 1 is tomorrow, -1 yesterday. addDays() carries over the ends of months and
// years.
std::string dayOffset(int days)
{
    return QDate::currentDate().addDays(days).toString(Qt::ISODate).toStdString();
}

// The seven columns in the order in which the import rows below fill them. The header ends in CRLF
// while some tests append rows that end in a bare LF, so those files mix both line ends.
const char* kCsvHeader = "Item Name,Item Category,Menu Slot,Price,Description,Food Type,Customer Site\r\n";

// Looks a dish up by its exact name in the menu list that the token's account is given. A null
// result is how the tests below tell that a dish was deleted or was not created, so each test
// should use dish names of its own.
Json posItem(const Backend& b, const std::string& token, const std::string& name)
{
    return find(b.call("GET", "/api/v1/menu-items", nullptr, token).body["menu_items"], "item_name", Json(name));
}

// Gives 0 for anything without a numeric id, so 0 stands for "no such record" in the checks below,
// and a failed creation ends in a failed check instead of an exception.
std::int64_t idOf(const Json& record)
{
    return record.is_object() && record.value("id", Json()).is_number() ? record["id"].get<std::int64_t>() : 0;
}

// Places a POS order of the dishes (name, quantity) priced from the catalogue, as the POS sends
// it; `extra` adds or replaces header keys. Returns the order as answered, or null.
Json placeOrder(const Backend& b, const std::string& token, const std::vector<std::pair<std::string, int>>& dishes,
                const Json& extra = Json::object())
{
    std::vector<backendtest::OrderLine> lines;
    for (const auto& [name, quantity] : dishes) {
        // The price is read from the catalogue at this moment, so an order placed after a price
        // change carries the new price. The dish must exist: its price is taken without a check,
        // unlike its id.
        const Json dish = posItem(b, token, name);
        lines.push_back({idOf(dish), name, dish["price"].get<double>(), quantity});
    }
    const Answer a = b.call("POST", "/api/v1/pos/orders", backendtest::posOrderBody(lines, extra), token);
    // A refused order comes back as null. Callers check that before they use the order's id or
    // total, since a path built from null would ask for order 0.
    return a.success() ? a.body["order"] : Json(nullptr);
}

Answer pay(const Backend& b, const std::string& token, const Json& order, const std::string& method)
{
    // Sends the total the order had when it was placed, not what is still owed. For an order
    // already paid in part or changed since, the tests build the request themselves. The method
    // "due" puts the order on account instead of paying it.
    return b.call("POST", "/api/v1/pos/orders/" + std::to_string(idOf(order)) + "/pay",
                  Json{{"payment_method", method}, {"amount", order["total"]}}, token);
}

// A missing or non-numeric value counts as 0 instead of throwing in the middle of a test. Where 0
// is itself the expected amount, this cannot tell a missing value from a real zero.
double number(const Json& v)
{
    return v.is_number() ? v.get<double>() : 0.0;
}

// Half a paisa of tolerance: 334 and 334.004 are the same amount, 334 and 334.01 are not. It
// absorbs the noise of binary fractions while amounts a whole paisa apart stay different.
bool near(double a, double b)
{
    return std::fabs(a - b) < 0.005;
}

} // namespace

// Most tests share one server and one admin token, and Qt Test runs the slots in the order they
// are declared, so records left by one test are there for the next. Tests therefore use names of
// their own, clean up what would disturb others, or compare figures before and after. Those that
// need untouched seed data or a special start option run a backend of their own. A slot whose name
// ends in _data supplies the rows of the slot it is named after.
class TestBackOffice : public QObject {
    Q_OBJECT

private:
    // Created in initTestCase() and not with the test object. It is still null when that slot ends
    // early, which cleanupTestCase() allows for.
    std::unique_ptr<Backend> b_;
    // The demo admin's token, taken once and used until the end. A test that changes that
    // account's role or branch must undo it or sign in separately, or the tests after it lose
    // their rights.
    std::string admin_;

    // For the staff accounts the server starts with, which share one password. Accounts that a
    // test creates have their own and sign in through b_->login().
    std::string login(const char* email) const { return b_->login(email, backendtest::kStaffPassword); }

    // A valid dish as the JSON form sends it, without category, photo or variations. Tests change
    // single keys of it, so that a refusal can be put down to the changed key.
    Json dishBody(const std::string& name, const std::string& price) const
    {
        // Name and preparation time are each sent under two keys with the same value. A test that
        // takes one of them away has to change both, as the "no name" row of dishRefusals_data()
        // does. The price is text with two decimals, while the answers carry it as a number.
        return Json{{"name", name},
                    {"item_name", name},
                    {"price", price},
                    {"description", "Made in house"},
                    {"type", "veg"},
                    {"is_available", 1},
                    {"show_on_customer_site", 1},
                    {"preparation_time", 10},
                    {"preparation_minutes", 10},
                    {"has_variations", 0},
                    {"taxes", {1, 2}}};
    }

    // Asks the server afresh at each call, so it can also show that a category is gone: the result
    // is then 0.
    std::int64_t categoryId(const std::string& name) const
    {
        return idOf(find(b_->call("GET", "/api/v1/item-categories", nullptr, admin_).body["item_categories"],
                         "category_name", Json(name)));
    }

    std::vector<std::pair<std::string, std::string>> dishFields(const std::string& name) const
    {
        // The multipart form of a dish, in which every value is text. The tax goes out twice, as
        // the indexed field taxes[0] and as the JSON text [1], and both name tax 1 alone.
        // dishBody() in contrast names taxes 1 and 2. Pairs in a vector keep the order of the
        // fields and would allow a repeated name.
        return {{"item_name", name},     {"name", name},           {"price", "85.00"},
                {"description", ""},     {"type", "veg"},          {"is_available", "1"},
                {"show_on_customer_site", "1"}, {"preparation_time", "10"}, {"preparation_minutes", "10"},
                {"has_variations", "0"}, {"taxes[0]", "1"},        {"taxes", "[1]"}};
    }

private slots:
    // Qt Test calls this before the other slots and runs none of them when it fails, so they may
    // take the server and the admin token for granted.
    void initTestCase()
    {
        QUENMORA_REQUIRE_STAND_IN();
        b_ = std::make_unique<Backend>();
        QVERIFY2(b_->running(), b_->output().constData());
        admin_ = b_->adminToken();
        QVERIFY(!admin_.empty());
    }

    // Called after the last test. An exit code of 0 shows that the server ended by itself after
    // all the requests, and did not crash or have to be killed.
    void cleanupTestCase()
    {
        if (b_)
            QCOMPARE(b_->stop(), 0);
    }

    // ---- Menu management -----------------------------------------------------------------

    void dishCreatedAndUpdatedAsJson()
    {
        // One dish goes through three requests: created with two variations, updated with a
        // different pair, then turned into a plain dish. The same body is changed along the way,
        // so what a later step does not touch is sent again unchanged.
        Json body = dishBody("Kesar Kulfi", "95.00");
        body["item_category_id"] = categoryId("Desserts");
        body["category_id"] = categoryId("Desserts");
        body["has_variations"] = 1;
        body["variations"] = {{{"variation", "Single"}, {"price", "95.00"}}, {{"variation", "Double"}, {"price", "170.00"}}};
        const Answer created = b_->call("POST", "/api/v1/menu-items", body, admin_);
        QVERIFY2(created.success(), created.dump().c_str());
        const Json item = created.body["menu_item"];
        const auto id = idOf(item);
        QVERIFY(id > 0);
        // The body named the category by its id; the answer gives its name, so the client need not
        // look it up.
        JCOMPARE(item["category_name"], Json("Desserts"));
        QCOMPARE(item["variations"].size(), std::size_t(2));
        JCOMPARE(item["taxes"][1]["tax_name"], Json("SGST"));
        // A dish without a photo has no such key at all, not a key with null.
        QVERIFY(!item.contains("item_photo_url"));
        // Remembered before the update, to be compared with the id that the same variation has
        // afterwards.
        const auto single = idOf(find(item["variations"], "variation", Json("Single")));

        // Single stays at a new price, Double goes and Family comes. The count is 2 before and
        // after, so it proves nothing by itself; the lookups by name below show that the list was
        // replaced and not added to.
        body["variations"] = {{{"variation", "Single"}, {"price", "99.00"}}, {{"variation", "Family"}, {"price", "300.00"}}};
        // An empty list takes all taxes off the dish, which the check on the listed taxes below
        // confirms.
        body["taxes"] = Json::array();
        const Answer updated = b_->call("POST", "/api/v1/menu-items/" + std::to_string(id), body, admin_);
        QVERIFY2(updated.success(), updated.dump().c_str());
        const Json listed = posItem(*b_, admin_, "Kesar Kulfi");
        QCOMPARE(listed["variations"].size(), std::size_t(2));
        // A variation that stays keeps its id (open carts refer to it).
        JCOMPARE(find(listed["variations"], "variation", Json("Single"))["id"], Json(single));
        // Sent as the text 99.00, listed as the number 99.
        JCOMPARE(find(listed["variations"], "variation", Json("Single"))["price"], Json(99.0));
        QVERIFY(find(listed["variations"], "variation", Json("Double")).is_null());
        QVERIFY(listed["taxes"].empty());

        // With the switch off and the list left out, the stored variations have to disappear, and
        // the dish's own price counts again.
        body["has_variations"] = 0;
        body.erase("variations");
        body["price"] = "120.00";
        QVERIFY(b_->call("POST", "/api/v1/menu-items/" + std::to_string(id), body, admin_).success());
        const Json plain = posItem(*b_, admin_, "Kesar Kulfi");
        QVERIFY(plain["variations"].empty());
        JCOMPARE(plain["price"], Json(120.0));
    }

    void dishPhotoIsStoredUnderAServerName()
    {
        // The file name sent is a path that climbs out of its folder. The pattern below shows that
        // nothing of it reaches the stored name, which consists of 32 hexadecimal digits and an
        // extension.
        const Answer created = b_->upload("/api/v1/menu-items", dishFields("Malai Kofta"),
                                          {{"image", "../../etc/passwd.png", "image/png", backendtest::tinyPng()}}, admin_);
        QVERIFY2(created.success(), created.dump().c_str());
        const std::string photo = created.body["menu_item"]["item_photo_url"].get<std::string>();
        QVERIFY2(std::regex_match(photo, std::regex("/user-uploads/item/[0-9a-f]{32}\\.png")), photo.c_str());
        JCOMPARE(created.body["menu_item"]["taxes"][0]["id"], Json(1));

        // Fetched without a token, as the address of a picture in a page would be.
        const Answer served = b_->call("GET", photo);
        QCOMPARE(served.status, 200);
        QCOMPARE(served.contentType, std::string("image/png"));
        // Byte for byte the upload: the server checks the picture but does not write it anew.
        QVERIFY(served.raw == backendtest::tinyPng());

        // A new photo replaces the old one, which is no longer served.
        const std::string id = std::to_string(idOf(created.body["menu_item"]));
        const std::string gif = backendtest::tinyGif();
        const Answer updated = b_->upload("/api/v1/menu-items/" + id, dishFields("Malai Kofta"),
                                          {{"image", "kofta.gif", "image/gif", gif}}, admin_);
        QVERIFY2(updated.success(), updated.dump().c_str());
        const std::string second = updated.body["menu_item"]["item_photo_url"].get<std::string>();
        // The address changes with the picture, and the extension follows the new one, here .gif
        // after .png.
        QVERIFY(second != photo && second.size() > 4 && second.substr(second.size() - 4) == ".gif");
        // A replaced picture is gone at once, not just unlinked from the dish.
        QCOMPARE(b_->call("GET", photo).status, 404);
        QCOMPARE(b_->call("GET", second).status, 200);

        // Deleting the dish takes its picture along, which the 404 after it shows.
        QVERIFY(b_->call("DELETE", "/api/v1/menu-items/" + id, nullptr, admin_).success());
        QCOMPARE(b_->call("GET", second).status, 404);
    }

    void photoMustBeAPicture_data()
    {
        // Each row holds a file that must be refused as a dish photo. The names are mostly those
        // of real picture types, so that the content decides.
        QTest::addColumn<QString>("filename");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("svg") << QString("dish.svg") << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
        QTest::newRow("text named png") << QString("dish.png") << QByteArray("just some text");
        QTest::newRow("empty") << QString("dish.jpg") << QByteArray();
        // A whole picture followed by 5 MB of filler. The file exceeds the bound by just the size
        // of the picture, and its start alone would pass.
        QTest::newRow("over 5 MB") << QString("dish.png")
                                   << QByteArray::fromStdString(backendtest::tinyPng()) + QByteArray(5 * 1024 * 1024, 'x');
        // A file that only begins like a picture is none: the whole picture must decode.
        const QByteArray png = QByteArray::fromStdString(backendtest::tinyPng());
        // The first 8 bytes of a PNG are its signature.
        QTest::newRow("png signature, then text") << QString("dish.png") << png.left(8) + QByteArray("just some text");
        // A PNG ends with a 12-byte IEND chunk. Taking off 20 bytes removes that chunk and the end
        // of the one before it, while the start of the file stays intact.
        QTest::newRow("png cut short") << QString("dish.png") << png.left(png.size() - 20);
        // The offset of 6 skips the four letters of the chunk type and the two bytes of the zlib
        // header, so the two bytes replaced lie in the compressed picture itself. The length does
        // not change: signature, chunk names and sizes are still right, and the fault shows only
        // to a reader that unpacks or checks the data.
        QTest::newRow("png with a damaged picture") << QString("dish.png")
                                                    << QByteArray(png).replace(png.indexOf("IDAT") + 6, 2, QByteArray(2, '\0'));
        QTest::newRow("jpeg start, then text") << QString("dish.jpg") << QByteArray("\xff\xd8\xff\xe0 just some text");
        const QByteArray jpeg = QByteArray::fromStdString(backendtest::tinyJpeg());
        QTest::newRow("jpeg cut short") << QString("dish.jpg") << jpeg.left(jpeg.size() - 6);
        QTest::newRow("gif start, then text") << QString("dish.gif") << QByteArray("GIF89a just some text");
        const QByteArray gif = QByteArray::fromStdString(backendtest::tinyGif());
        // A GIF starts with a 6-byte header and a 7-byte screen descriptor, 13 bytes together. The
        // semicolon is its end mark, so this one begins and ends properly but contains no image.
        QTest::newRow("gif without its picture") << QString("dish.gif") << gif.left(13) + QByteArray(";");
        // The length is given because of the zeros inside: 8 bytes up to the end of the size field
        // and 12 for the rest make 20.
        QTest::newRow("webp start, then text") << QString("dish.webp") << QByteArray("RIFF\x24\0\0\0WEBPVP8 text", 20);
        const QByteArray webp = QByteArray::fromStdString(backendtest::tinyWebp());
        QTest::newRow("webp cut short") << QString("dish.webp") << webp.left(webp.size() - 10);
    }

    void wholePicturesAreTaken_data()
    {
        // The counterpart of the refused files: one whole picture of each accepted type, so that
        // the check cannot pass by refusing everything.
        QTest::addColumn<QString>("filename");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("png") << QString("dish.png") << QByteArray::fromStdString(backendtest::tinyPng());
        QTest::newRow("jpeg") << QString("dish.jpg") << QByteArray::fromStdString(backendtest::tinyJpeg());
        QTest::newRow("gif") << QString("dish.gif") << QByteArray::fromStdString(backendtest::tinyGif());
        QTest::newRow("webp") << QString("dish.webp") << QByteArray::fromStdString(backendtest::tinyWebp());
    }

    void wholePicturesAreTaken()
    {
        QFETCH(QString, filename);
        QFETCH(QByteArray, content);
        // The file name goes into the dish's name, so the rows do not meet in the list.
        const std::string name = "Pictured " + filename.toStdString();
        // The part is declared as plain bytes, so it is not the declared type that gets the
        // picture accepted.
        const Answer a = b_->upload("/api/v1/menu-items", dishFields(name),
                                    {{"image", filename.toStdString(), "application/octet-stream", content.toStdString()}},
                                    admin_);
        QVERIFY2(a.success(), a.dump().c_str());
        const Answer served = b_->call("GET", a.body["menu_item"]["item_photo_url"].get<std::string>());
        QCOMPARE(served.status, 200);
        QVERIFY(served.raw == content.toStdString());
        // Each row removes its dish again and leaves the shared menu as it was.
        QVERIFY(b_->call("DELETE", "/api/v1/menu-items/" + std::to_string(idOf(a.body["menu_item"])), nullptr, admin_)
                    .success());
    }

    void photoMustBeAPicture()
    {
        QFETCH(QString, filename);
        QFETCH(QByteArray, content);
        // Every row is declared as image/png, whatever it holds, so a refusal shows that the
        // declaration alone is not believed.
        const Answer a = b_->upload("/api/v1/menu-items", dishFields("Rejected Dish"),
                                    {{"image", filename.toStdString(), "image/png", content.toStdString()}}, admin_);
        QCOMPARE(a.status, 422);
        QVERIFY2(a.refusal() && a.body["errors"].contains("image"), a.dump().c_str());
        // A refused photo refuses the whole request: no dish without its picture is left behind.
        QVERIFY(posItem(*b_, admin_, "Rejected Dish").is_null());
    }

    void dishRefusals_data()
    {
        // Each row holds a change, written as JSON, that spoils one thing in a valid dish, and the
        // key under which the refusal must report it. The client shows a message at the form field
        // of that key, so the exact key matters and not just the status.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("field");
        QTest::newRow("no name") << QString("{\"name\": null, \"item_name\": null}") << QString("name");
        QTest::newRow("unknown food type") << QString("{\"type\": \"spicy\"}") << QString("type");
        QTest::newRow("no price") << QString("{\"price\": \"0.00\"}") << QString("price");
        QTest::newRow("price text") << QString("{\"price\": \"ten\"}") << QString("price");
        QTest::newRow("unknown tax") << QString("{\"taxes\": [999999]}") << QString("taxes");
        QTest::newRow("unknown category") << QString("{\"item_category_id\": 999999}") << QString("item_category_id");
        // The reported key leads to the entry in the list: entry 0 of variations has no price.
        QTest::newRow("variation without price")
            << QString("{\"has_variations\": 1, \"variations\": [{\"variation\": \"Half\"}]}")
            << QString("variations.0.price");
        // dishBody() has no list of variations, so turning the switch on is enough to make it
        // invalid.
        QTest::newRow("variations switched on, none given") << QString("{\"has_variations\": 1}") << QString("variations");
    }

    void dishRefusals()
    {
        QFETCH(QString, change);
        QFETCH(QString, field);
        // The body is built anew for each row, so the rows do not add up.
        const Json body = patched(dishBody("Refused Dish", "50.00"), change.toStdString());
        const Answer a = b_->call("POST", "/api/v1/menu-items", body, admin_);
        QCOMPARE(a.status, 422);
        QVERIFY2(a.refusal() && a.body["errors"].contains(field.toStdString()), a.dump().c_str());
    }

    // The dish's life in order: switched off and on, ordered, deleted. The order has to come
    // before the deletion, since the point is that its lines outlive the dish.
    void availabilityToggleAndDeletionKeepOrderHistory()
    {
        const Answer created = b_->call("POST", "/api/v1/menu-items", dishBody("Filter Coffee", "45.00"), admin_);
        QVERIFY(created.success());
        const std::string path = "/api/v1/menu-items/" + std::to_string(idOf(created.body["menu_item"]));

        // The request sets the state it names and does not flip the present one, so sending it
        // twice does no harm. That is also why the request without a value further down is
        // answered with 422.
        QVERIFY(b_->call("POST", path + "/toggle-status", Json{{"is_available", 0}}, admin_).success());
        JCOMPARE(posItem(*b_, admin_, "Filter Coffee")["is_available"], Json(false));
        QVERIFY(b_->call("POST", path + "/toggle-status", Json{{"is_available", 1}}, admin_).success());
        JCOMPARE(posItem(*b_, admin_, "Filter Coffee")["is_available"], Json(true));
        QCOMPARE(b_->call("POST", path + "/toggle-status", Json::object(), admin_).status, 422);

        const Json order = placeOrder(*b_, admin_, {{"Filter Coffee", 2}});
        QVERIFY(!order.is_null());
        QVERIFY(b_->call("DELETE", path, nullptr, admin_).success());
        // Gone from the menu, yet the order read next still names it, so old bills stay readable.
        QVERIFY(posItem(*b_, admin_, "Filter Coffee").is_null());
        const Answer kept = b_->call("GET", "/api/v1/orders/" + std::to_string(idOf(order)), nullptr, admin_);
        JCOMPARE(kept.body["order"]["items"][0]["item_name"], Json("Filter Coffee"));
        // A deleted dish is unknown to later requests: 404 with the usual refusal body, not a
        // silent success.
        const Answer gone = b_->call("POST", path + "/toggle-status", Json{{"is_available", 1}}, admin_);
        QCOMPARE(gone.status, 404);
        QVERIFY(gone.refusal());
    }

    void bulkImportTakesValidRowsOneByOne()
    {
        // Counting the header as row 1, the dishes stand in rows 2 to 5. Falooda needs a new menu,
        // Chilli Chicken a new category and a new menu; Broken Row lacks a category and has an
        // unreadable price; Masala Chai is on the menu already. Two rows go in and two are
        // skipped, so both sorts of skipped row appear in one answer.
        const std::string csv = std::string(kCsvHeader)
            + "Rose Falooda,Desserts,Summer Specials,140,\"Rose syrup, vermicelli and ice cream\",Veg,Yes\r\n"
              "Chilli Chicken,Indo Chinese,Evening,\" 1250.00 \",,Non-Veg,No\r\n"
              "Broken Row,,Evening,abc,,Purple,Maybe\r\n"
              "Masala Chai,Beverages,Beverages,40,,Drink,Yes\r\n";
        const Answer a = b_->upload("/api/v1/menu-items/bulk-import", {{"kitchen_type", "Main Kitchen"}, {"kitchen", "Main Kitchen"}},
                                    {{"file", "menu.csv", "text/csv", csv}}, admin_);
        QVERIFY2(a.success(), a.dump().c_str());
        JCOMPARE(a.body["imported"], Json(2));
        JCOMPARE(a.body["skipped"], Json(2));
        // Only names that were not there before are listed. Desserts is missing here because it
        // exists.
        JCOMPARE(a.body["created_categories"], Json::parse("[\"Indo Chinese\"]"));
        // Listed in the order in which the rows first need them.
        JCOMPARE(a.body["created_menus"], Json::parse("[\"Summer Specials\", \"Evening\"]"));
        // Searching backwards from position 0 can match nowhere but at the start, so this asks
        // whether the message begins with "Row 4:".
        QVERIFY(a.body["row_errors"][0].get<std::string>().rfind("Row 4:", 0) == 0);
        QVERIFY(a.body["row_errors"][1].get<std::string>().find("exists already") != std::string::npos);

        const Json falooda = posItem(*b_, admin_, "Rose Falooda");
        JCOMPARE(falooda["category_name"], Json("Desserts"));
        // The quoted text contains a comma, which must not split the field.
        JCOMPARE(falooda["description"], Json("Rose syrup, vermicelli and ice cream"));
        JCOMPARE(falooda["price"], Json(140.0));
        const Json chicken = posItem(*b_, admin_, "Chilli Chicken");
        // Spellings meant for people become the stored form: Non-Veg is kept as non-veg, and No in
        // the last column as false.
        JCOMPARE(chicken["type"], Json("non-veg"));
        // The cell holds the price with a space on either side, which is trimmed before it is
        // read.
        JCOMPARE(chicken["price"], Json(1250.0));
        JCOMPARE(chicken["show_on_customer_site"], Json(false));
        QVERIFY(find(b_->call("GET", "/api/v1/menus", nullptr, admin_).body["menus"], "menu_name", Json("Evening"))
                    .is_object());

        // The client's other part names are taken as well.
        for (const char* field : {"csv_file", "upload_file"}) {
            // The name of the part goes into the dish's name. Otherwise the second import would
            // bring a dish that exists already, and its one row would be skipped.
            const std::string one = std::string(kCsvHeader) + "Dish From " + field + ",Desserts,Evening,60,,,\n";
            const Answer again = b_->upload("/api/v1/menu-items/bulk-import", {}, {{field, "more.csv", "text/csv", one}},
                                            admin_);
            QVERIFY2(again.success(), again.dump().c_str());
            QVERIFY(posItem(*b_, admin_, std::string("Dish From ") + field).is_object());
        }
    }

    void refusedImportChangesNothing()
    {
        // The single row has a negative price but well-formed names for its category and menu. A
        // file without any good row is refused as a whole, while the mixed file above succeeds
        // with skipped rows.
        const std::string csv = std::string(kCsvHeader) + "Ghost Dish,Ghost Category,Ghost Menu,-5,,,\n";
        const Answer a = b_->upload("/api/v1/menu-items/bulk-import", {}, {{"file", "menu.csv", "text/csv", csv}}, admin_);
        QCOMPARE(a.status, 422);
        QVERIFY2(a.refusal() && a.body["errors"]["rows"].size() == 1, a.dump().c_str());
        // Neither the category nor the menu of the bad row may exist afterwards, so they must not
        // be created before the row has passed.
        QVERIFY(categoryId("Ghost Category") == 0);
        QVERIFY(find(b_->call("GET", "/api/v1/menus", nullptr, admin_).body["menus"], "menu_name", Json("Ghost Menu"))
                    .is_null());
    }

    // A skipped row is named by its row in the file as a spreadsheet shows it: blank rows above
    // it count, a quoted line break does not start a row. A price is read as the dish forms read
    // one (digits, at most two decimals): a row whose price the forms would refuse is skipped,
    // never imported at another price.
    void bulkImportRowNumbersAreTheFilesOwn_data()
    {
        // Each file has one good row and one whose price is bad; the column "row" says where the
        // bad one stands. The good row shows that the rest of the file was read, and every good
        // dish has a name of its own because the rows share one menu.
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("row");
        // Just four of the seven columns: the others may be left out of the file altogether.
        const QByteArray header("Item Name,Item Category,Menu Slot,Price\n");
        QTest::newRow("a blank line above it") << header + "Numbered Naan,Breads,All Day,30\n\nBad,Breads,All Day,abc\n"
                                               << QString("Row 4:");
        // Header 1, a line with one space 2, a line of commas 3, Kulcha 4, the bad row 5. Rows
        // without content are not imported or reported, but they are counted.
        QTest::newRow("blank rows of spaces and commas, CRLF")
            << QByteArray("Item Name,Item Category,Menu Slot,Price\r\n \r\n,,,\r\nNumbered Kulcha,Breads,All Day,40\r\n"
                          "Bad,Breads,All Day,abc\r\n")
            << QString("Row 5:");
        // The good row covers two lines of text but is one row, so the bad one is row 3 and not 4.
        QTest::newRow("a quoted line break above it")
            << header + "\"Numbered\nRoti\",Breads,All Day,20\nBad,Breads,All Day,abc\n" << QString("Row 3:");
        // The blank line is row 1 and the header row 2, so the header need not be the first line.
        // Paratha is 3 and the bad row 4.
        QTest::newRow("a blank line above the header")
            << "\n" + header + "Numbered Paratha,Breads,All Day,50\nBad,Breads,All Day,abc\n" << QString("Row 4:");
        // The good row of each takes a price the forms take; the bad one a price they refuse.
        const QList<std::array<const char *, 3>> prices{
            {"an exponent", "99.5", "1e3"},
            {"a decimal comma", "99.50", "\"12,50\""},
            {"a thousands comma", " 120 ", "\"1,250\""},
            {"three decimals", "7.", "99.999"},
            {"a rupee sign", ".5", "\xe2\x82\xb9" "250"},
            {"Rs.", "180", "Rs. 99"},
            {"a plus sign", "181", "+99"},
            {"two points", "182", "1.2.3"},
            {"a space inside", "183", "1 000"},
            {"0", "184", "0.00"}};
        // Each entry makes a file with the good price in row 2 and the bad one in row 3. The good
        // prices include 7. and .5, so digits may be missing on one side of the point. The rupee
        // entry's literal is split after its last hexadecimal escape, because the digits behind it
        // would otherwise be read as part of the escape.
        for (const auto &[tag, good, bad] : prices)
            QTest::newRow((QByteArray("price with ") + tag).constData())
                << header + "Priced " + tag + ",Breads,All Day," + good + "\nMispriced " + tag + ",Breads,All Day," + bad
                       + "\n"
                << QString("Row 3:");
    }
    void bulkImportRowNumbersAreTheFilesOwn()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QString, row);
        const Answer a = b_->upload("/api/v1/menu-items/bulk-import", {},
                                    {{"file", "rows.csv", "text/csv", csv.toStdString()}}, admin_);
        QVERIFY2(a.success(), a.dump().c_str());
        JCOMPARE(a.body["imported"], Json(1));
        // One message for one bad row: blank rows must not add any.
        QCOMPARE(a.body["row_errors"].size(), std::size_t(1));
        const std::string said = a.body["row_errors"][0].get<std::string>();
        // The message has to go on with "the price", which shows that the row was skipped for its
        // price and not for something else in it.
        QVERIFY2(said.rfind(row.toStdString() + " the price", 0) == 0, said.c_str());
    }

    void bulkImportRefusals_data()
    {
        // The column "says" holds a piece of the message the user must see, since all of these
        // files are answered with the same status.
        QTest::addColumn<QString>("filename");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("says");
        const QByteArray header(kCsvHeader);
        // The content is a correct CSV file, so the name alone leads to this refusal. The third
        // row is the reverse: a good name with the content of a workbook.
        QTest::newRow("xlsx by name") << QString("menu.xlsx") << header + "A,B,C,1,,,\n" << QString("CSV");
        QTest::newRow("xls by name") << QString("menu.xls") << header << QString("CSV");
        // A workbook is a zip archive, and PK with the bytes 3 and 4 is how one starts. The length
        // counts those 4 bytes and the 9 after them.
        QTest::newRow("workbook named csv") << QString("menu.csv") << QByteArray("PK\x03\x04 workbook", 13)
                                            << QString("CSV");
        // The message has to list the missing columns by name, so that the user can add them.
        QTest::newRow("missing columns") << QString("menu.csv") << QByteArray("Item Name,Price\nNaan,30\n")
                                         << QString("Item Category, Menu Slot");
        QTest::newRow("header only") << QString("menu.csv") << header << QString("no menu items");
        // The quote before Naan is not closed, so everything up to the end of the file belongs to
        // one field.
        QTest::newRow("open quote") << QString("menu.csv") << header + "\"Naan,Breads,All Day,30,,,\n"
                                    << QString("not closed");
        QTest::newRow("empty") << QString("menu.csv") << QByteArray() << QString("empty");
        // The header is followed by 10 MB of spaces, so the file exceeds the bound by the length
        // of the header.
        QTest::newRow("over 10 MB") << QString("menu.csv") << header + QByteArray(10 * 1024 * 1024, ' ')
                                    << QString("10 MB");
    }

    void bulkImportRefusals()
    {
        QFETCH(QString, filename);
        QFETCH(QByteArray, content);
        QFETCH(QString, says);
        // Declared as text/csv in every row, so the differences between the rows are in the name
        // and the content.
        const Answer a = b_->upload("/api/v1/menu-items/bulk-import", {},
                                    {{"file", filename.toStdString(), "text/csv", content.toStdString()}}, admin_);
        QCOMPARE(a.status, 422);
        QVERIFY2(a.refusal(), a.dump().c_str());
        QVERIFY2(a.body["message"].get<std::string>().find(says.toStdString()) != std::string::npos, a.dump().c_str());
    }

    void bulkImportNeedsAFile()
    {
        // A form without any file part. The missing file is reported under the first of the
        // accepted part names.
        const Answer a = b_->upload("/api/v1/menu-items/bulk-import", {{"kitchen", "Main Kitchen"}}, {}, admin_);
        QCOMPARE(a.status, 422);
        QVERIFY(a.refusal() && a.body["errors"].contains("file"));
    }

    void menusAndItemCategories()
    {
        const Answer menu = b_->call("POST", "/api/v1/menus", Json{{"menu_name", "Weekend Brunch"}, {"timing", "9 AM - 1 PM"}},
                                     admin_);
        QVERIFY2(menu.success() && idOf(menu.body["menu"]) > 0, menu.dump().c_str());
        JCOMPARE(menu.body["menu"]["timing"], Json("9 AM - 1 PM"));
        // The new menu has to appear in the list the POS reads too, under the same id.
        QVERIFY(find(b_->call("GET", "/api/v1/pos/menus", nullptr, admin_).body["menus"], "id", menu.body["menu"]["id"])
                    .is_object());
        // The same name in small letters counts as a duplicate. The empty timing is not what is
        // refused, as the error is looked for under menu_name.
        const Answer twice = b_->call("POST", "/api/v1/menus", Json{{"menu_name", "weekend brunch"}, {"timing", ""}}, admin_);
        QVERIFY(twice.refusal() && twice.body["errors"].contains("menu_name"));

        const Answer added = b_->call("POST", "/api/v1/item-categories", Json{{"category_name", "Chaat"}}, admin_);
        QVERIFY2(added.success(), added.dump().c_str());
        const std::string path = "/api/v1/item-categories/" + std::to_string(idOf(added.body["category"]));
        QVERIFY(b_->call("PUT", path, Json{{"category_name", "Street Chaat"}}, admin_).success());
        // Looked up under the new name, so this proves that the change was stored and not merely
        // answered.
        const Json listed = find(b_->call("GET", "/api/v1/item-categories", nullptr, admin_).body["item_categories"],
                                 "category_name", Json("Street Chaat"));
        JCOMPARE(listed["items_count"], Json(0));
        // Starters exists from the start; names of categories are compared without regard to case
        // as well.
        QVERIFY(b_->call("POST", "/api/v1/item-categories", Json{{"category_name", "starters"}}, admin_).refusal());
        // A category with dishes in it cannot be deleted. The second half of the check below asks
        // the server again, since a refusal that had deleted it all the same would be the real
        // harm.
        const Answer inUse = b_->call("DELETE", "/api/v1/item-categories/" + std::to_string(categoryId("Starters")),
                                      nullptr, admin_);
        QVERIFY2(inUse.refusal() && categoryId("Starters") > 0, inUse.dump().c_str());
        // The category made above holds no dish, so it may go.
        QVERIFY(b_->call("DELETE", path, nullptr, admin_).success());
        QCOMPARE(categoryId("Street Chaat"), std::int64_t(0));
        QCOMPARE(b_->call("PUT", "/api/v1/item-categories/999999", Json{{"category_name", "X"}}, admin_).status, 404);

        // The options the dish form is filled from have to include the taxes it offers.
        const Answer options = b_->call("GET", "/api/v1/menu-items/form-options", nullptr, admin_);
        QVERIFY(options.body["taxes"].is_array() && !options.body["taxes"].empty());
    }

    // ---- People ----------------------------------------------------------------------------

    void customersSearchAndPaging()
    {
        // Two to a page, so that even the few customers of the demo data fill several pages.
        const Answer page = b_->call("GET", "/api/v1/customers?page=1&per_page=2", nullptr, admin_);
        QVERIFY(page.success());
        QCOMPARE(page.body["customers"].size(), std::size_t(2));
        const auto total = page.body["pagination"]["total"].get<std::int64_t>();
        QVERIFY(total >= 5);
        // The number of pages rounded up: with whole numbers, 5 customers give (5 + 1) / 2 = 3 and
        // 6 give 7 / 2 = 3.
        JCOMPARE(page.body["pagination"]["last_page"], Json((total + 1) / 2));
        const Answer second = b_->call("GET", "/api/v1/customers?page=2&per_page=2", nullptr, admin_);
        // The first entry of page 2 differs from that of page 1, so the page number does move the
        // window.
        QVERIFY(second.body["customers"][0]["id"] != page.body["customers"][0]["id"]);

        const Answer rao = b_->call("GET", "/api/v1/customers?page=1&per_page=15&search=Rao", nullptr, admin_);
        QVERIFY(find(rao.body["customers"], "name", Json("Ananya Rao")).is_object());
        const Json ananya = find(rao.body["customers"], "name", Json("Ananya Rao"));
        // The totals are worked out from the customer's orders, of which the demo data has at
        // least one for her. The count must be a whole number in the JSON, not 1.0.
        QVERIFY(ananya["total_orders"].is_number_integer() && ananya["total_orders"].get<int>() >= 1);
        QVERIFY(ananya["total_spent"].get<double>() > 0);
        // The three bytes are the rupee sign in UTF-8, with which the formatted amount begins.
        QVERIFY(ananya["formatted_total_spent"].get<std::string>().rfind("\xe2\x82\xb9", 0) == 0);
        // Wildcards in a search are plain characters.
        QVERIFY(b_->call("GET", "/api/v1/customers?search=%25", nullptr, admin_).body["customers"].empty());
        QVERIFY(b_->call("GET", "/api/v1/customers?search=_", nullptr, admin_).body["customers"].empty());
        // Pages are counted from 1, and page 0 is refused instead of being taken for the first.
        QCOMPARE(b_->call("GET", "/api/v1/customers?page=0", nullptr, admin_).status, 422);
    }

    void customerLifecycleKeepsOrderNames()
    {
        // The customer is created, changed, given an order and deleted. The order must come after
        // the change of name, because the last check expects it to keep the name that was valid
        // then.
        const Json body = {{"name", "Kiran Shetty"},
                           {"phone", "9900112233"},
                           {"phone_code", "91"},
                           {"email", "kiran@example.test"},
                           {"delivery_address", "5 Brigade Road"}};
        const Answer created = b_->call("POST", "/api/v1/customers", body, admin_);
        QVERIFY2(created.success(), created.dump().c_str());
        const auto id = idOf(created.body["customer"]);
        // The same body again: the phone number is what makes a customer unique, so the error
        // stands under phone.
        const Answer twice = b_->call("POST", "/api/v1/customers", body, admin_);
        QVERIFY(twice.refusal() && twice.body["errors"].contains("phone"));
        // Given another phone number, as the duplicate would otherwise be reported as well and the
        // bad e-mail would not be tested by itself.
        Json badMail = body;
        badMail["phone"] = "9900112299";
        badMail["email"] = "kiran@";
        QVERIFY(b_->call("POST", "/api/v1/customers", badMail, admin_).body["errors"].contains("email"));

        // The e-mail is left out, and the answer below has null for it. A customer's update thus
        // replaces the whole record, unlike an expense's, which keeps what is not sent.
        Json update = body;
        update.erase("email");
        update["name"] = "Kiran S. Shetty";
        const std::string path = "/api/v1/customers/" + std::to_string(id);
        const Answer updated = b_->call("PUT", path, update, admin_);
        QVERIFY2(updated.success(), updated.dump().c_str());
        JCOMPARE(updated.body["customer"]["email"], Json(nullptr));

        const Json order = placeOrder(*b_, admin_, {{"Veg Biryani", 1}}, Json{{"customer_id", id}});
        QVERIFY(!order.is_null());
        const Answer history = b_->call("GET", path + "/orders?page=1&per_page=15", nullptr, admin_);
        QVERIFY(history.success());
        QCOMPARE(history.body["orders"].size(), std::size_t(1));
        // The history gives the formatted number under the name order_number.
        JCOMPARE(history.body["orders"][0]["order_number"], order["formatted_order_number"]);
        JCOMPARE(history.body["orders"][0]["items_count"], Json(1));
        JCOMPARE(history.body["customer"]["total_orders"], Json(1));

        QVERIFY(b_->call("DELETE", path, nullptr, admin_).success());
        // Nothing can be asked about a deleted customer, but the order read next still carries the
        // name, which it therefore holds itself.
        QCOMPARE(b_->call("GET", path + "/orders", nullptr, admin_).status, 404);
        const Answer kept = b_->call("GET", "/api/v1/orders/" + std::to_string(idOf(order)), nullptr, admin_);
        JCOMPARE(kept.body["order"]["customer_name"], Json("Kiran S. Shetty"));
    }

    void staffFormRefusals_data()
    {
        // Each row changes a valid form in one respect and names the key under which the error
        // must appear.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("field");
        QTest::newRow("no password") << QString("{\"password\": null}") << QString("password");
        QTest::newRow("confirmation differs") << QString("{\"password_confirmation\": \"other-pass\"}")
                                              << QString("password_confirmation");
        // Both fields are changed alike, so the length is the one thing wrong. The row above
        // differs in the confirmation alone.
        QTest::newRow("short password") << QString("{\"password\": \"short\", \"password_confirmation\": \"short\"}")
                                        << QString("password");
        // The waiter's address in other letters counts as taken, since e-mail addresses are
        // compared without regard to case.
        QTest::newRow("e-mail taken") << QString("{\"email\": \"WAITER@quenmora.test\"}") << QString("email");
        // Role and phone are each sent under two keys, so these last two rows change both.
        QTest::newRow("unknown role") << QString("{\"role\": \"pilot\", \"role_name\": \"pilot\"}") << QString("role");
        QTest::newRow("no phone digits") << QString("{\"phone\": \"n/a\", \"phone_number\": \"n/a\"}") << QString("phone");
    }

    void staffFormRefusals()
    {
        QFETCH(QString, change);
        QFETCH(QString, field);
        // Valid as it stands. Its own name and e-mail belong to nobody else, so no row is refused
        // for a duplicate by accident.
        const Json valid = {{"name", "Refused Person"},   {"role", "cashier"},   {"role_name", "cashier"},
                            {"phone", "98450 99999"},     {"phone_number", "9845099999"}, {"email", "refused@quenmora.test"},
                            {"phone_code", "91"},         {"password", "counter-5678"}, {"password_confirmation", "counter-5678"}};
        const Json body = patched(valid, change.toStdString());
        const Answer a = b_->call("POST", "/api/v1/staff", body, admin_);
        QCOMPARE(a.status, 422);
        QVERIFY2(a.refusal() && a.body["errors"].contains(field.toStdString()), a.dump().c_str());
    }

    void staffLifecycle()
    {
        // The phone is sent once as people write it and once as digits with the country code in
        // front. The list below has to give the code and the ten digits apart, whichever of the
        // two is read.
        const Json body = {{"name", "Nisha Verma"},          {"role", "cashier"},      {"role_name", "cashier"},
                           {"phone", "+91 98450 77777"},     {"phone_number", "919845077777"},
                           {"email", "nisha@quenmora.test"}, {"phone_code", "91"},
                           {"password", "counter-5678"},     {"password_confirmation", "counter-5678"}};
        const Answer created = b_->call("POST", "/api/v1/staff", body, admin_);
        QVERIFY2(created.success(), created.dump().c_str());
        const std::string path = "/api/v1/staff/" + std::to_string(idOf(created.body["data"]));
        // Signing in is the proof that the password given in the form was stored for this account.
        QVERIFY(!b_->login("nisha@quenmora.test", "counter-5678").empty());

        const Answer list = b_->call("GET", "/api/v1/staff", nullptr, admin_);
        const Json nisha = find(list.body["data"], "email", Json("nisha@quenmora.test"));
        JCOMPARE(nisha["role_display_name"], Json("Cashier"));
        JCOMPARE(nisha["phone_code"], Json("+91"));
        JCOMPARE(nisha["phone_number"], Json("9845077777"));
        // The flag depends on who asks: for the same list the demo admin's own entry has it set,
        // the new cashier's does not.
        JCOMPARE(nisha["is_self"], Json(false));
        JCOMPARE(find(list.body["data"], "email", Json(qb::build::demoEmail))["is_self"], Json(true));
        QVERIFY(find(list.body["roles"], "name", Json("waiter")).is_object());

        // The edit form leaves the password out when it is not changed.
        Json details = body;
        // With both keys gone the update must leave the password alone, which the next sign-in
        // with the old one shows.
        details.erase("password");
        details.erase("password_confirmation");
        details["name"] = "Nisha V.";
        QVERIFY(b_->call("PUT", path, details, admin_).success());
        QVERIFY(!b_->login("nisha@quenmora.test", "counter-5678").empty());
        details["password"] = "till-9999-new";
        details["password_confirmation"] = "till-9999-new";
        QVERIFY(b_->call("PUT", path, details, admin_).success());
        // After the change the old password has to fail as well as the new one work; either check
        // alone would let a mistake through.
        QVERIFY(b_->login("nisha@quenmora.test", "counter-5678").empty());
        QVERIFY(!b_->login("nisha@quenmora.test", "till-9999-new").empty());

        const Answer role = b_->call("PUT", path + "/role", Json{{"role", "waiter"}}, admin_);
        QVERIFY2(role.success(), role.dump().c_str());
        JCOMPARE(role.body["data"]["role_name"], Json("waiter"));
        // Setting the role the account already has is no error.
        QVERIFY(b_->call("PUT", path + "/role", Json{{"role", "waiter"}}, admin_).success());

        QVERIFY(b_->call("DELETE", path, nullptr, admin_).success());
        // The right password no longer helps once the account is deleted.
        QVERIFY(b_->login("nisha@quenmora.test", "till-9999-new").empty());
        QVERIFY(find(b_->call("GET", "/api/v1/staff", nullptr, admin_).body["data"], "email",
                     Json("nisha@quenmora.test"))
                    .is_null());
        // The e-mail is free again for a new account.
        QVERIFY(b_->call("POST", "/api/v1/staff", body, admin_).success());
    }

    void ownAccountAndAdminsAreGuarded()
    {
        // The order of the steps matters: first what the demo admin may not do to itself, then a
        // second admin, through whom the demo admin is demoted and restored.
        const Json staff = b_->call("GET", "/api/v1/staff", nullptr, admin_).body["data"];
        const Json self = find(staff, "email", Json(qb::build::demoEmail));
        JCOMPARE(self["can_change_role"], Json(false));
        const std::string selfPath = "/api/v1/staff/" + std::to_string(idOf(self));
        QVERIFY(b_->call("PUT", selfPath + "/role", Json{{"role", "waiter"}}, admin_).refusal());
        QVERIFY(b_->call("DELETE", selfPath, nullptr, admin_).refusal());
        // The unchanged role of one's own account goes through (the edit form always sends it).
        QVERIFY(b_->call("PUT", selfPath + "/role", Json{{"role", "admin"}}, admin_).success());

        const Answer second = b_->call("POST", "/api/v1/staff",
                                       Json{{"name", "Second Owner"}, {"role", "admin"}, {"phone", "9845066666"},
                                            {"email", "owner2@quenmora.test"}, {"phone_code", "91"},
                                            {"password", "owner-pass-1"}, {"password_confirmation", "owner-pass-1"}},
                                       admin_);
        QVERIFY2(second.success(), second.dump().c_str());
        // A second admin does not change this: the flag stays false for one's own account.
        JCOMPARE(find(b_->call("GET", "/api/v1/staff", nullptr, admin_).body["data"], "email",
                      Json(qb::build::demoEmail))["can_change_role"],
                 Json(false));
        const std::string owner = b_->login("owner2@quenmora.test", "owner-pass-1");
        QVERIFY(!owner.empty());
        // With two admins the demo admin may step down; then the other is the last one.
        QVERIFY(b_->call("PUT", selfPath + "/role", Json{{"role", "cashier"}}, owner).success());
        // Now the second owner is the only admin left, and also the one asking.
        const Json last = find(b_->call("GET", "/api/v1/staff", nullptr, owner).body["data"], "email",
                               Json("owner2@quenmora.test"));
        JCOMPARE(last["can_change_role"], Json(false));
        // The demo admin gets its role back, because the shared token belongs to that account and
        // the tests after this one need its rights.
        QVERIFY(b_->call("PUT", selfPath + "/role", Json{{"role", "admin"}}, owner).success());
        // The extra admin is removed again, so the demo admin is once more the only one.
        QVERIFY(b_->call("DELETE", "/api/v1/staff/" + std::to_string(idOf(last)), nullptr, admin_).success());
    }

    void nonAdminCannotGrantAdmin()
    {
        // The role is given five permissions by id. What matters below is which ids it holds and
        // which it lacks: 30 is among them, 36 is not.
        const Answer role = b_->call("POST", "/api/v1/roles",
                                     Json{{"display_name", "Floor Manager"}, {"name", "Floor Manager"},
                                          {"permission_ids", {29, 30, 31, 32, 37}}},
                                     admin_);
        QVERIFY2(role.success(), role.dump().c_str());
        // The role is addressed by a name made from the displayed one: "Floor Manager" becomes
        // floor_manager.
        QVERIFY(b_->call("POST", "/api/v1/staff",
                         Json{{"name", "Manoj Pillai"}, {"role", "floor_manager"}, {"phone", "9845055555"},
                              {"email", "manoj@quenmora.test"}, {"phone_code", "91"}, {"password", "manage-1234"},
                              {"password_confirmation", "manage-1234"}},
                         admin_)
                    .success());
        const std::string manager = b_->login("manoj@quenmora.test", "manage-1234");
        QVERIFY(!manager.empty());

        // A role editor grants only what its own role holds, by a list or by a copy.
        const Json adminRole = find(b_->call("GET", "/api/v1/roles", nullptr, admin_).body["data"], "name", Json("admin"));
        // 30 would be allowed and 36 is not, and one permission too many is enough to refuse the
        // whole role.
        QCOMPARE(b_->call("POST", "/api/v1/roles",
                          Json{{"display_name", "Co-Owner"}, {"name", "Co-Owner"}, {"permission_ids", {30, 36}}}, manager)
                     .status,
                 403);
        QCOMPARE(b_->call("POST", "/api/v1/roles",
                          Json{{"display_name", "Co-Owner"}, {"name", "Co-Owner"}, {"copy_from", adminRole["id"]}}, manager)
                     .status,
                 403);
        // Asked by the admin and under the name the role would have got: neither attempt may have
        // left a role behind.
        QVERIFY(find(b_->call("GET", "/api/v1/roles", nullptr, admin_).body["data"], "name", Json("co_owner")).is_null());
        // A new account with a higher role is the second way to gain rights, a higher role for an
        // existing account the third. Both are tried with the same token.
        QVERIFY(b_->call("POST", "/api/v1/staff",
                         Json{{"name", "Sneaky"}, {"role", "admin"}, {"phone", "9845044444"},
                              {"email", "sneaky@quenmora.test"}, {"password", "sneaky-1234"},
                              {"password_confirmation", "sneaky-1234"}},
                         manager)
                    .refusal());
        const Json staff = b_->call("GET", "/api/v1/staff", nullptr, manager).body["data"];
        const std::string waiter = "/api/v1/staff/" + std::to_string(idOf(find(staff, "email", Json("waiter@quenmora.test"))));
        QVERIFY(b_->call("PUT", waiter + "/role", Json{{"role", "admin"}}, manager).refusal());
        const std::string admin = "/api/v1/staff/" + std::to_string(idOf(find(staff, "email", Json(qb::build::demoEmail))));
        // Someone who may edit staff still cannot remove an admin.
        QCOMPARE(b_->call("DELETE", admin, nullptr, manager).status, 403);
        // Nor any role that holds more than its own: the waiter's role holds what it lacks.
        QCOMPARE(b_->call("PUT", waiter + "/role", Json{{"role", "chef"}}, manager).status, 403);
    }

    void rolesAndPermissionMatrix()
    {
        const Json roles = b_->call("GET", "/api/v1/roles", nullptr, admin_).body["data"];
        const Json chef = find(roles, "name", Json("chef"));
        JCOMPARE(chef["is_default"], Json(true));
        // Two addresses have to give the same list, entry for entry: one serves the role page, the
        // other the staff page.
        JCOMPARE(b_->call("GET", "/api/v1/staff/roles", nullptr, admin_).body["data"], roles);
        const Json permissions = b_->call("GET", "/api/v1/permissions", nullptr, admin_).body["data"];
        QVERIFY(permissions.size() >= 37);
        JCOMPARE(find(permissions, "name", Json("Show Reports"))["group"], Json("REPORTS"));

        // A list and a role to copy from in one request. The new role gets both together, as the
        // comparison below expects.
        const Answer created = b_->call("POST", "/api/v1/roles",
                                        Json{{"display_name", "Head Chef"}, {"name", "Head Chef"},
                                             {"permission_ids", {26}}, {"copy_from", chef["id"]}},
                                        admin_);
        QVERIFY2(created.success(), created.dump().c_str());
        const Json headChef = find(b_->call("GET", "/api/v1/roles", nullptr, admin_).body["data"], "display_name",
                                   Json("Head Chef"));
        JCOMPARE(headChef["name"], Json("head_chef"));
        JCOMPARE(headChef["is_default"], Json(false));
        // Compared as sets, so the order of the ids does not matter, and it makes no difference
        // whether the copied role already holds 26.
        std::set<std::int64_t> expected;
        for (const auto& id : chef["assigned_permission_ids"])
            expected.insert(id.get<std::int64_t>());
        expected.insert(26);
        QCOMPARE(headChef["assigned_permission_ids"].get<std::set<std::int64_t>>(), expected);
        // Differs from Head Chef in its letters' case alone, so it is a duplicate.
        QVERIFY(b_->call("POST", "/api/v1/roles", Json{{"display_name", "head chef"}, {"name", "head chef"}}, admin_)
                    .refusal());

        const std::string path = "/api/v1/roles/" + std::to_string(idOf(headChef));
        // The request states the wanted value instead of flipping the present one, and without the
        // value it is answered with 422 below.
        QVERIFY(b_->call("POST", path + "/permissions/33", Json{{"enabled", true}}, admin_).success());
        // The matrix tells the same fact twice, as a list of ids and as a flag on each permission.
        // Both are checked after switching on and after switching off, since the client may read
        // either.
        Json matrix = b_->call("GET", path + "/permissions", nullptr, admin_).body;
        QVERIFY(matrix["assigned_permission_ids"].get<std::set<std::int64_t>>().count(33));
        JCOMPARE(find(matrix["permissions"], "id", Json(33))["is_assigned"], Json(true));
        QVERIFY(b_->call("POST", path + "/permissions/33", Json{{"enabled", false}}, admin_).success());
        matrix = b_->call("GET", path + "/permissions", nullptr, admin_).body;
        QVERIFY(!matrix["assigned_permission_ids"].get<std::set<std::int64_t>>().count(33));
        JCOMPARE(find(matrix["permissions"], "id", Json(33))["is_assigned"], Json(false));
        QCOMPARE(b_->call("POST", path + "/permissions/33", Json::object(), admin_).status, 422);
        QCOMPARE(b_->call("POST", path + "/permissions/999999", Json{{"enabled", true}}, admin_).status, 404);

        // A role that comes with the system stays, even when the admin asks.
        const Answer byDefault = b_->call("DELETE", "/api/v1/roles/" + std::to_string(idOf(chef)), nullptr, admin_);
        QVERIFY(byDefault.refusal());
        JCOMPARE(byDefault.body["message"], Json("Default role cannot be deleted."));
        // A role that somebody has cannot be deleted. The member therefore has to be removed
        // before the role can go, in just the order of the steps below.
        const Answer member = b_->call("POST", "/api/v1/staff",
                                       Json{{"name", "Sous Chef"}, {"role", "head_chef"}, {"phone", "9845033333"},
                                            {"email", "sous@quenmora.test"}, {"password", "sous-chef-1"},
                                            {"password_confirmation", "sous-chef-1"}},
                                       admin_);
        QVERIFY2(member.success(), member.dump().c_str());
        QVERIFY(b_->call("DELETE", path, nullptr, admin_).refusal());
        QVERIFY(b_->call("DELETE", "/api/v1/staff/" + std::to_string(idOf(member.body["data"])), nullptr, admin_).success());
        QVERIFY(b_->call("DELETE", path, nullptr, admin_).success());
        QCOMPARE(b_->call("GET", path + "/permissions", nullptr, admin_).status, 404);
    }

    void deliveryExecutivesWithFilterAndOrders()
    {
        const Answer all = b_->call("GET", "/api/v1/delivery-executives?all=true", nullptr, admin_);
        QVERIFY(all.success());
        // With all=true there is a single page, so the length of the list has to equal the count
        // in meta.
        JCOMPARE(all.body["meta"]["total_count"], Json(all.body["data"].size()));
        const Answer busy = b_->call("GET", "/api/v1/delivery-executives?status=on_delivery&all=true", nullptr, admin_);
        // Checked first, as the loop after it would pass without looking at anything if the list
        // were empty.
        QVERIFY(!busy.body["data"].empty());
        for (const auto& r : busy.body["data"])
            JCOMPARE(r["status"], Json("on_delivery"));
        JCOMPARE(busy.body["meta"]["on_delivery_count"], Json(busy.body["data"].size()));
        QCOMPARE(b_->call("GET", "/api/v1/delivery-executives?search=Imran&all=true", nullptr, admin_).body["data"].size(),
                 std::size_t(1));
        // An unknown status is refused. An empty list would look like "nobody is out".
        QCOMPARE(b_->call("GET", "/api/v1/delivery-executives?status=flying&all=true", nullptr, admin_).status, 422);
        const Answer codes = b_->call("GET", "/api/v1/delivery-executives/phone-codes", nullptr, admin_);
        JCOMPARE(codes.body["success"], Json(true));
        QVERIFY(codes.body["data"].is_array() && codes.body["data"][0] == "+91");

        // The number has ten digits and the code is sent apart from it and without a plus, while
        // the list of codes above spells it +91.
        const Json body = {{"name", "Ramesh Gowda"}, {"phone", "9886055555"}, {"phone_code", "91"}, {"status", "available"}};
        const Answer created = b_->call("POST", "/api/v1/delivery-executives", body, admin_);
        QVERIFY2(created.success(), created.dump().c_str());
        const auto id = idOf(created.body["data"]);
        const std::string path = "/api/v1/delivery-executives/" + std::to_string(id);
        Json update = body;
        update["status"] = "on_delivery";
        QVERIFY(b_->call("PUT", path, update, admin_).success());
        // Two digits are too few for a phone number. The rest of the body is the update that has
        // just succeeded, so the error can only come from this.
        update["phone"] = "12";
        QVERIFY(b_->call("PUT", path, update, admin_).body["errors"].contains("phone"));

        // The rider's id is sent as text here, where other requests send numbers; the order has to
        // be booked to the rider all the same.
        const Json order = placeOrder(*b_, admin_, {{"Veg Biryani", 1}},
                                      Json{{"order_type", "delivery"}, {"delivery_executive_id", std::to_string(id)}});
        QVERIFY(!order.is_null());
        const Json rider = find(b_->call("GET", "/api/v1/delivery-executives?search=Ramesh&all=true", nullptr, admin_)
                                    .body["data"],
                                "id", Json(id));
        JCOMPARE(rider["orders_count"], Json(1));
        JCOMPARE(rider["status"], Json("on_delivery"));
        // An order in the rider's name does not prevent the deletion. The second attempt finds
        // nobody and gets 404.
        QVERIFY(b_->call("DELETE", path, nullptr, admin_).success());
        QCOMPARE(b_->call("DELETE", path, nullptr, admin_).status, 404);
    }

    // ---- Money -----------------------------------------------------------------------------

    void expensesAndCategories()
    {
        // The demo data has expenses already, so the list is expected to be filled before anything
        // is added.
        const Answer list = b_->call("GET", "/api/v1/expenses?page=1&per_page=50", nullptr, admin_);
        QVERIFY(list.success() && list.body["data"].is_array() && !list.body["data"].empty());
        QVERIFY(list.body["meta"]["total_amount"].is_number());
        QVERIFY(find(b_->call("GET", "/api/v1/expenses/payment-methods", nullptr, admin_).body["data"], "id",
                     Json("upi"))
                    .is_object());

        const Answer category = b_->call("POST", "/api/v1/expense-categories",
                                         Json{{"name", "Packaging"}, {"description", ""}, {"is_active", 1}}, admin_);
        QVERIFY2(category.success(), category.dump().c_str());
        const auto categoryId = idOf(category.body["data"]);
        // The same name with a small letter is taken, as for the categories of dishes.
        QVERIFY(b_->call("POST", "/api/v1/expense-categories", Json{{"name", "packaging"}}, admin_)
                    .body["errors"]
                    .contains("name"));

        // Dated today, so that the filter for tomorrow below must leave it out, and with half a
        // rupee, to show that fractions survive.
        const Json body = {{"expense_title", "Takeaway boxes"}, {"expense_category_id", categoryId},
                           {"amount", 1250.5},                  {"expense_date", today()},
                           {"payment_status", "paid"},          {"payment_date", today()},
                           {"payment_method", "upi"},           {"description", "Paid to: BoxCo"}};
        const Answer created = b_->call("POST", "/api/v1/expenses", body, admin_);
        QVERIFY2(created.success(), created.dump().c_str());
        JCOMPARE(created.body["data"]["amount"], Json(1250.5));
        JCOMPARE(created.body["data"]["category"]["name"], Json("Packaging"));
        const std::string path = "/api/v1/expenses/" + std::to_string(idOf(created.body["data"]));

        // Found although the title begins with a capital letter.
        QVERIFY(!b_->call("GET", "/api/v1/expenses?search=takeaway", nullptr, admin_).body["data"].empty());
        // %25 is an encoded percent sign. It stands for itself, and no title contains one, so
        // nothing may be found.
        QVERIFY(b_->call("GET", "/api/v1/expenses?search=%25", nullptr, admin_).body["data"].empty());
        // One day as both start and end is a valid period.
        const std::string tomorrow = dayOffset(1);
        QVERIFY(b_->call("GET", "/api/v1/expenses?start_date=" + tomorrow + "&end_date=" + tomorrow, nullptr, admin_)
                    .body["data"]
                    .empty());

        // An update changes only what it sends; an empty description clears it.
        const Answer updated = b_->call("PUT", path, Json{{"amount", 1300}, {"expense_date", today()}, {"description", ""}},
                                        admin_);
        QVERIFY2(updated.success(), updated.dump().c_str());
        JCOMPARE(updated.body["data"]["amount"], Json(1300.0));
        JCOMPARE(updated.body["data"]["description"], Json(nullptr));
        // The title was not part of the update and is still there.
        JCOMPARE(updated.body["data"]["expense_title"], Json("Takeaway boxes"));

        const std::string categoryPath = "/api/v1/expense-categories/" + std::to_string(categoryId);
        // Refused while the expense refers to the category. Once the expense is deleted, the same
        // request at the end succeeds.
        QVERIFY(b_->call("DELETE", categoryPath, nullptr, admin_).refusal());
        const Answer removed = b_->call("DELETE", path, nullptr, admin_);
        QVERIFY(removed.success());
        JCOMPARE(removed.body["message"], Json("\"Takeaway boxes\" Expense deleted successfully"));
        QVERIFY(b_->call("PUT", categoryPath, Json{{"name", "Packing"}}, admin_).success());
        QVERIFY(b_->call("DELETE", categoryPath, nullptr, admin_).success());
    }

    void expenseRefusals_data()
    {
        // The change is written as JSON and laid over a valid expense; the field is the key that
        // must carry the error.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("field");
        QTest::newRow("zero amount") << QString("{\"amount\": 0}") << QString("amount");
        // Day first instead of year first: a date is taken in one form only and not guessed at.
        QTest::newRow("date order") << QString("{\"expense_date\": \"14-12-2026\"}") << QString("expense_date");
        QTest::newRow("no such category") << QString("{\"expense_category_id\": 999999}")
                                          << QString("expense_category_id");
        QTest::newRow("unknown method") << QString("{\"payment_method\": \"barter\"}") << QString("payment_method");
        QTest::newRow("unknown status") << QString("{\"payment_status\": \"maybe\"}") << QString("payment_status");
        // Blanks alone do not make a title.
        QTest::newRow("no title") << QString("{\"expense_title\": \"  \"}") << QString("expense_title");
    }

    void expenseRefusals()
    {
        QFETCH(QString, change);
        QFETCH(QString, field);
        // The id of an existing category, whichever is first, so that the body is valid until the
        // row changes it.
        const auto category = idOf(b_->call("GET", "/api/v1/expense-categories?all=true", nullptr, admin_).body["data"][0]);
        Json body = {{"expense_title", "Refused"}, {"expense_category_id", category}, {"amount", 10},
                     {"expense_date", today()},    {"payment_status", "paid"},        {"payment_date", today()}};
        // Key by key, so a row replaces the values it names and keeps the rest.
        const Json patch = Json::parse(change.toStdString());
        for (auto it = patch.begin(); it != patch.end(); ++it)
            body[it.key()] = it.value();
        const Answer a = b_->call("POST", "/api/v1/expenses", body, admin_);
        QCOMPARE(a.status, 422);
        QVERIFY2(a.refusal() && a.body["errors"].contains(field.toStdString()), a.dump().c_str());
    }

    void paymentsAndDuesOfTheActiveBranch()
    {
        // Looked up by name because ids of demo records are not fixed here. The order needs a
        // customer, since without one it could not go on account.
        const auto customer = idOf(find(b_->call("GET", "/api/v1/customers?search=Vikram", nullptr, admin_).body["customers"],
                                        "name", Json("Vikram Singh")));
        const Json order = placeOrder(*b_, admin_, {{"Dal Makhani", 1}, {"Butter Naan", 2}},
                                      Json{{"customer_id", customer}});
        QVERIFY(!order.is_null());
        // Putting the order on account succeeds but is no payment received: the order has to
        // appear among the dues and be absent from the payments until it is settled further down.
        QVERIFY(pay(*b_, admin_, order, "due").success());

        const Answer dues = b_->call("GET", "/api/v1/payments/due?all=true", nullptr, admin_);
        QVERIFY(dues.success());
        const Json due = find(dues.body["data"], "order_id", order["id"]);
        QVERIFY2(due.is_object(), dues.dump().c_str());
        QVERIFY(near(number(due["amount"]), number(order["total"])));
        JCOMPARE(due["order"]["customer"]["name"], Json("Vikram Singh"));
        JCOMPARE(due["order"]["order_number"], order["formatted_order_number"]);
        // The demo admin has not switched branches, so the record belongs to the first one in the
        // list.
        JCOMPARE(due["restaurant_id"], b_->call("GET", "/api/v1/branches", nullptr, admin_).body["branches"][0]["id"]);
        QVERIFY(find(b_->call("GET", "/api/v1/payments?all=true", nullptr, admin_).body["data"], "order_id", order["id"])
                    .is_null());

        // Dues belong to their branch.
        const std::string other = b_->adminToken();
        // The switch is made with a second sign-in of the same admin, so that the shared token,
        // which the tests after this one use, stays where it is.
        const auto second = b_->call("GET", "/api/v1/branches", nullptr, other).body["branches"][1]["id"];
        QVERIFY(b_->call("POST", "/api/v1/branches/switch", Json{{"branch_id", second}}, other).success());
        QVERIFY(find(b_->call("GET", "/api/v1/payments/due?all=true", nullptr, other).body["data"], "order_id",
                     order["id"])
                    .is_null());

        // Pays the whole total. The due then disappears and a received payment for the same order
        // takes its place.
        QVERIFY(pay(*b_, admin_, order, "cash").success());
        QVERIFY(find(b_->call("GET", "/api/v1/payments/due?all=true", nullptr, admin_).body["data"], "order_id",
                     order["id"])
                    .is_null());
        const Json received = find(b_->call("GET", "/api/v1/payments?all=true", nullptr, admin_).body["data"],
                                   "order_id", order["id"]);
        JCOMPARE(received["payment_method"], Json("cash"));
        JCOMPARE(received["order"]["order_number"], order["formatted_order_number"]);
        QVERIFY(near(number(received["amount"]), number(order["total"])));
        QVERIFY(received["created_at"].get<std::string>().size() == 19); // local time, no zone
    }

    // One due record per order whatever happens to its balance: put on account, part paid, put
    // on account again; a walk-in order has no account to carry it.
    void oneDueRecordPerOrder()
    {
        const auto customer = idOf(find(b_->call("GET", "/api/v1/customers?search=Vikram", nullptr, admin_).body["customers"],
                                        "name", Json("Vikram Singh")));
        const Json order = placeOrder(*b_, admin_, {{"Dal Makhani", 1}, {"Butter Naan", 2}}, Json{{"customer_id", customer}});
        QVERIFY(!order.is_null());
        const double total = number(order["total"]);
        const std::string payPath = "/api/v1/pos/orders/" + std::to_string(idOf(order)) + "/pay";
        // Collects every due of the order instead of the first one found, so that a second record
        // would show in the count.
        const auto duesOfOrder = [&] {
            std::vector<double> amounts;
            const Answer dues = b_->call("GET", "/api/v1/payments/due?all=true", nullptr, admin_);
            for (const Json& due : dues.body["data"])
                if (due["order_id"] == order["id"])
                    amounts.push_back(number(due["amount"]));
            return amounts;
        };
        // Without an amount: what goes on account is whatever is still open.
        QVERIFY(b_->call("POST", payPath, Json{{"payment_method", "due"}}, admin_).success());
        QCOMPARE(duesOfOrder().size(), std::size_t(1));
        // Part payment, then on account again. This must change the one record there is, whose
        // amount falls by the 100 paid, and not add a second for the rest.
        QVERIFY(b_->call("POST", payPath, Json{{"payment_method", "cash"}, {"amount", 100}}, admin_).success());
        QVERIFY(b_->call("POST", payPath, Json{{"payment_method", "due"}}, admin_).success());
        const std::vector<double> after = duesOfOrder();
        QCOMPARE(after.size(), std::size_t(1));
        QVERIFY(near(after.front(), total - 100));
        // The stored record follows the balance too.
        const Json stored = b_->call("GET", "/api/v1/orders/" + std::to_string(idOf(order)), nullptr, admin_).body["order"];
        // The same balance worked out from the order itself, so the list of dues and the stored
        // order cannot drift apart unseen.
        QVERIFY(near(number(stored["total"]) - number(stored["amount_paid"]), total - 100));

        // No customer is named, so there is nobody to owe the money. The error points to the field
        // that would cure it.
        const Json walkIn = placeOrder(*b_, admin_, {{"Butter Naan", 1}});
        const Answer refused = b_->call("POST", "/api/v1/pos/orders/" + std::to_string(idOf(walkIn)) + "/pay",
                                        Json{{"payment_method", "due"}}, admin_);
        QCOMPARE(refused.status, 422);
        QVERIFY2(refused.body["errors"].contains("customer_id"), refused.dump().c_str());
        QVERIFY(find(b_->call("GET", "/api/v1/payments/due?all=true", nullptr, admin_).body["data"], "order_id",
                     walkIn["id"])
                    .is_null());
    }

    // Merging tables merges their bills: the sources' lines, tickets and payments go into the
    // target's open order, whose totals and taxes follow; the sources are closed as merged and
    // their tables freed; the lists and counts know the merged order no more.
    void mergeJoinsTheBills()
    {
        // A server of its own, since the test needs two free tables and compares the number of
        // today's orders before and after, which other tests' orders would blur.
        Backend fresh;
        QVERIFY2(fresh.running(), fresh.output().constData());
        const std::string token = fresh.adminToken();
        const auto tables = fresh.call("GET", "/api/v1/pos/tables", nullptr, token).body["tables"];
        // Free means both without an open order and marked available, as a table may have one
        // without the other.
        std::vector<std::int64_t> free;
        for (const Json& t : tables)
            if (!t.contains("active_order") && t["available_status"] == "available")
                free.push_back(idOf(t));
        QVERIFY(free.size() >= 2);
        const auto place = [&](std::int64_t table, const std::vector<std::pair<std::string, int>>& dishes) {
            return placeOrder(fresh, token, dishes, Json{{"order_type", "dine_in"}, {"table_id", table}});
        };
        const Json target = place(free[0], {{"Dal Makhani", 1}});
        // Contains the same dish as the target, so that the count below can tell joined lines from
        // summed ones.
        const Json source = place(free[1], {{"Butter Naan", 2}, {"Dal Makhani", 1}});
        QVERIFY(!target.is_null() && !source.is_null());
        const std::string sourcePay = "/api/v1/pos/orders/" + std::to_string(idOf(source)) + "/pay";
        // A part payment on the source, which has to move along with its bill: it is looked for on
        // the target after the merge.
        QVERIFY(fresh.call("POST", sourcePay, Json{{"payment_method", "cash"}, {"amount", 50}}, token).success());
        // The count over every status, taken after both orders were placed and the payment made,
        // so that the merge is the one change in between.
        const std::int64_t ordersBefore =
            fresh.call("GET", "/api/v1/orders?date_range=today", nullptr, token).body["status_counts"]["all"].get<std::int64_t>();

        const Answer merged = fresh.call("POST", "/api/v1/pos/tables/merge",
                                         Json{{"target_table_id", free[0]}, {"source_table_ids", {free[1]}}}, token);
        QVERIFY2(merged.success(), merged.dump().c_str());
        const Json kept = fresh.call("GET", "/api/v1/orders/" + std::to_string(idOf(target)), nullptr, token).body["order"];
        // One line from the target and two from the source. The dish on both bills stays as two
        // lines and is not added up.
        QCOMPARE(kept["items"].size(), std::size_t(3));
        QVERIFY(near(number(kept["sub_total"]), number(target["sub_total"]) + number(source["sub_total"])));
        // The taxes are worked out on the joined lines: a paisa of rounding either way.
        QVERIFY(std::fabs(number(kept["total_tax_amount"]) - number(target["total_tax_amount"])
                          - number(source["total_tax_amount"])) < 0.015);
        QVERIFY(near(number(kept["total"]), number(kept["sub_total"]) + number(kept["total_tax_amount"])));
        // The total contains the tax, so it gets the same wider tolerance: one paisa either way is
        // allowed, two are not.
        QVERIFY(std::fabs(number(kept["total"]) - number(target["total"]) - number(source["total"])) < 0.015);
        QVERIFY(near(number(kept["amount_paid"]), 50));
        // Each order sent one ticket to the kitchen, and the target now has both.
        QCOMPARE(kept["kots"].size(), std::size_t(2));
        JCOMPARE(merged.body["order"]["id"], target["id"]);

        // The source is still stored under its id, with status merged, no lines and a total of 0,
        // so a link to it does not lead nowhere.
        const Json closed = fresh.call("GET", "/api/v1/orders/" + std::to_string(idOf(source)), nullptr, token).body["order"];
        JCOMPARE(closed["status"], Json("merged"));
        QVERIFY(closed["items"].empty());
        QVERIFY(near(number(closed["total"]), 0));
        const auto after = fresh.call("GET", "/api/v1/pos/tables", nullptr, token).body["tables"];
        QVERIFY(!find(after, "id", Json(free[1])).contains("active_order"));
        // The target keeps its own order under the same id; only the source's table is freed.
        JCOMPARE(find(after, "id", Json(free[0]))["active_order"]["id"], target["id"]);
        // One open order on the target, and the merged one in no list.
        const Json ongoing = fresh.call("GET", "/api/v1/orders?status=ongoing&date_range=today", nullptr, token).body;
        QVERIFY(find(ongoing["orders"], "id", source["id"]).is_null());
        // Two orders became one, and the merged one is left out of the count too, not just out of
        // the list.
        QCOMPARE(ongoing["status_counts"]["all"].get<std::int64_t>(), ordersBefore - 1);
        QCOMPARE(fresh.stop(), 0);
    }

    // A balance's time is its order's, so the client can tell how urgent it is; only a balance
    // partly paid carries a status of its own. The demo's billed order goes on account here, in a
    // backend of its own.
    void duesCarryTheirOrdersTimeAndPartPayment()
    {
        Backend fresh;
        QVERIFY2(fresh.running(), fresh.output().constData());
        const std::string token = fresh.adminToken();
        const Json tables = fresh.call("GET", "/api/v1/pos/tables", nullptr, token).body["tables"];
        // The demo data has an open order at table T4. It was placed some time before the server
        // started, which lets the test tell the order's time from the time it went on account.
        const Json t4 = find(tables, "table_code", Json("T4"));
        QVERIFY2(t4.is_object() && t4["active_order"].is_object(), tables.dump().c_str());
        const std::string id = std::to_string(t4["active_order"]["id"].get<std::int64_t>());
        const Json order = fresh.call("GET", "/api/v1/orders/" + id, nullptr, token).body["order"];
        const std::string payPath = "/api/v1/pos/orders/" + id + "/pay";
        // First 50 in cash, then the rest on account: this order is what makes the balance a
        // partly paid one.
        QVERIFY(fresh.call("POST", payPath, Json{{"payment_method", "cash"}, {"amount", 50}}, token).success());
        QVERIFY(fresh.call("POST", payPath, Json{{"payment_method", "due"}}, token).success());

        const Json dues = fresh.call("GET", "/api/v1/payments/due?all=true", nullptr, token).body["data"];
        const Json due = find(dues, "order_id", t4["active_order"]["id"]);
        QVERIFY2(due.is_object(), dues.dump().c_str());
        JCOMPARE(due["status"], Json("partially_paid"));
        // The order was read before the payment, so its total is the full one and the due must be
        // 50 less.
        QVERIFY(near(number(due["amount"]), number(order["total"]) - 50));
        // The order was placed 70 minutes before the server started, not when it went on account.
        QCOMPARE(due["created_at"].get<std::string>(), order["created_at"].get<std::string>().substr(0, 19));

        // The demo's other balances, owed since orders of earlier days, carry no status.
        QVERIFY(dues.size() >= 3);
        // Dates written year first can be compared as text, so the first ten characters are enough
        // to show that a balance comes from an earlier day than today.
        for (const Json& other : dues) {
            if (other["order_id"] != t4["active_order"]["id"]) {
                QVERIFY2(!other.contains("status"), other.dump().c_str());
                QVERIFY(other["created_at"].get<std::string>().substr(0, 10) < today());
            }
        }
        QCOMPARE(fresh.stop(), 0);
    }

    // A table's ordering link opens a page about the table, and its QR picture carries that link.
    void tablePageAndQrPicture()
    {
        const Json tables = b_->call("GET", "/api/v1/tables", nullptr, admin_).body["tables"];
        QVERIFY(tables.is_array() && !tables.empty());
        const Json table = tables[0];
        const std::string link = table["table_order_url"].get<std::string>();
        const std::string picture = table["qr_code_url"].get<std::string>();
        // Links are given in full, with host and port. Cutting this part off leaves the path that
        // call() expects.
        const std::string origin = "http://127.0.0.1:" + std::to_string(b_->port());
        QCOMPARE(link.rfind(origin + "/table/", 0), std::size_t(0));
        // The picture is found under the same key that identifies the table in the data.
        QCOMPARE(picture, origin + "/qr/" + table["hash"].get<std::string>() + ".png");

        // Without a token, as a guest's phone asks.
        const Answer pageAnswer = b_->call("GET", link.substr(origin.size()));
        QCOMPARE(pageAnswer.status, 200);
        QCOMPARE(pageAnswer.contentType, std::string("text/html; charset=utf-8"));
        // The page names the restaurant and the table and shows the menu, for which one known dish
        // stands.
        QVERIFY(pageAnswer.raw.find("Saffron Table") != std::string::npos);
        QVERIFY(pageAnswer.raw.find("Table " + table["table_code"].get<std::string>()) != std::string::npos);
        QVERIFY(pageAnswer.raw.find("Butter Naan") != std::string::npos);

        const Answer image = b_->call("GET", picture.substr(origin.size()));
        QCOMPARE(image.status, 200);
        QCOMPARE(image.contentType, std::string("image/png"));
        // The format is named, so the data is read as a PNG and not as whatever Qt might recognise
        // in it.
        const QImage decodedPicture = QImage::fromData(QByteArray::fromStdString(image.raw), "PNG");
        QVERIFY(!decodedPicture.isNull());
        // One byte of brightness for each pixel is what the reader below is told to expect.
        const QImage gray = decodedPicture.convertToFormat(QImage::Format_Grayscale8);
        // The view does not copy the pixels, so the gray image has to live as long as the view is
        // used. The line length is passed along because Qt pads each line to a multiple of four
        // bytes, which can make it longer than the width.
        const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                    int(gray.bytesPerLine()));
        ZXing::DecodeHints hints;
        hints.setFormats(ZXing::BarcodeFormat::QRCode);
        const ZXing::Result read = ZXing::ReadBarcode(view, hints);
        QVERIFY(read.isValid());
        // The text read from the picture has to be the table's link to the letter, as a guest's
        // phone would open it.
        QCOMPARE(read.text(), link);

        // A name with markup is shown as text; an unknown key is a page saying so.
        const Json area = b_->call("POST", "/api/v1/areas", Json{{"area_name", "Roof <b>top</b>"}}, admin_).body["area"];
        // The code itself has angle brackets, and the area has a whole tag in its name; both end
        // up in the page.
        const Answer made = b_->call("POST", "/api/v1/tables",
                                     Json{{"table_code", "R<1>"}, {"area_id", area["id"]}, {"seating_capacity", 2}}, admin_);
        QVERIFY2(made.success(), made.dump().c_str());
        const std::string roofLink = made.body["table"]["table_order_url"].get<std::string>();
        const std::string roof = b_->call("GET", roofLink.substr(origin.size())).raw;
        QVERIFY(roof.find("Table R&lt;1&gt;") != std::string::npos);
        QVERIFY(roof.find("Roof &lt;b&gt;top&lt;/b&gt;") != std::string::npos);
        // The escaped forms were found above. This makes sure that the tag does not appear
        // unescaped in some other place of the page as well.
        QVERIFY(roof.find("<b>") == std::string::npos);
        QCOMPARE(b_->call("GET", "/table/0123456789abcdef").status, 404);
        QCOMPARE(b_->call("GET", "/qr/0123456789abcdef.png").status, 404);
    }

    // ---- Reports ---------------------------------------------------------------------------

    void reportsFollowTheStoredOrders()
    {
        // One day as start and end, with the matching name of the period, as the client sends them
        // together.
        const std::string q = "?start_date=" + today() + "&end_date=" + today() + "&date_range_type=today";
        // Gives null for a refused report or one without data, so the checks that follow fail
        // instead of comparing empty answers.
        auto report = [&](const std::string& name, const std::string& query) {
            const Answer a = b_->call("GET", "/api/v1/reports/" + name + query, nullptr, admin_);
            return a.success() && a.body["data"].is_object() ? a.body["data"] : Json(nullptr);
        };
        // A dish that has not been sold has no row, which counts as 0. The first sale of a dish
        // can thus be compared like any other.
        auto itemQuantity = [&](const Json& data, const char* name) {
            const Json row = find(data["items"], "item_name", Json(name));
            return row.is_object() ? row["quantity_sold"].get<std::int64_t>() : 0;
        };
        // The shared server already holds orders of other tests, so each report is read before and
        // after the new order, and the difference is what is checked.
        const Json itemsBefore = report("items", q);
        const Json taxBefore = report("tax", q + "&tab=byTaxType");
        const Json salesBefore = report("sales", "?start_date=" + today() + "&end_date=" + today());
        QVERIFY(!itemsBefore.is_null() && !taxBefore.is_null() && !salesBefore.is_null());

        // The figures expected below: two dishes at 240 make 480, 5 % tax on that is 24, half of
        // it CGST, 12, and the whole bill is 504.
        const Json order = placeOrder(*b_, admin_, {{"Dal Makhani", 2}});
        QVERIFY(pay(*b_, admin_, order, "cash").success());

        // Read again only after the payment, since the cash figure of the sales report depends on
        // it.
        const Json itemsAfter = report("items", q);
        QCOMPARE(itemQuantity(itemsAfter, "Dal Makhani"), itemQuantity(itemsBefore, "Dal Makhani") + 2);
        QVERIFY(near(number(itemsAfter["summary"]["total_revenue"]), number(itemsBefore["summary"]["total_revenue"]) + 480));
        const Json taxAfter = report("tax", q + "&tab=byTaxType");
        QVERIFY(near(number(taxAfter["summary"]["total_tax"]), number(taxBefore["summary"]["total_tax"]) + 24));
        const Json line = find(taxAfter["tax_by_order"], "order_number", order["formatted_order_number"]);
        QVERIFY(near(number(line["cgst"]), 12) && near(number(line["total_amount"]), 504));
        const Json salesAfter = report("sales", "?start_date=" + today() + "&end_date=" + today());
        JCOMPARE(salesAfter["summary"]["total_orders"], Json(salesBefore["summary"]["total_orders"].get<int>() + 1));
        QVERIFY(near(number(salesAfter["summary"]["cash_amount"]), number(salesBefore["summary"]["cash_amount"]) + 504));
        QVERIFY(salesAfter["sales"][0]["total_orders"].is_number_integer());
        const Json category = find(report("categories", q)["categories"], "category_name", Json("Main Course"));
        // A share between 0 and 1, not a number up to 100.
        QVERIFY(category["percentage"].get<double>() > 0 && category["percentage"].get<double>() <= 1);

        // A cancelled order and a line sent back.
        const Json cancelled = placeOrder(*b_, admin_, {{"Jeera Rice", 1}});
        // The reason is taken from the server's own list, and its text has to come back in the
        // report although the id alone was sent.
        const auto reason = b_->call("GET", "/api/v1/orders/cancel-reasons", nullptr, admin_).body["cancel_reasons"][0];
        QVERIFY(b_->call("POST", "/api/v1/orders/" + std::to_string(idOf(cancelled)) + "/cancel",
                         Json{{"cancel_reason_id", reason["id"]}}, admin_)
                    .success());
        const Json cancelledReport = report("cancelled-orders", q);
        const Json row = find(cancelledReport["cancelled_orders"], "id", cancelled["id"]);
        JCOMPARE(row["cancel_reason_text"], reason["reason"]);
        // The report names who cancelled the order: the account that the shared token belongs to.
        JCOMPARE(row["cancelled_by_user"]["name"], Json("Demo Admin"));
        QVERIFY(find(cancelledReport["top_reasons"], "name", reason["reason"]).is_object());
        QVERIFY(cancelledReport["summary"]["total_cancelled_orders"].is_number_integer());

        // Two lines, so that the order goes on after one of them has been cancelled.
        const Json twoLines = placeOrder(*b_, admin_, {{"Tandoori Roti", 3}, {"Egg Bhurji", 1}});
        const Json roti = find(twoLines["items"], "item_name", Json("Tandoori Roti"));
        // The id of the order's line serves as the id of the kitchen ticket's item, and the report
        // finds the removed item under that same id. The reason is free text here, without an id
        // from the list.
        QVERIFY(b_->call("POST", "/api/v1/kots/items/" + std::to_string(idOf(roti)) + "/cancel",
                         Json{{"cancel_reason_text", "Item cancelled from Kitchen"}}, admin_)
                    .success());
        const Json removed = find(report("removed-kot-items", q)["removed_items"], "id", roti["id"]);
        JCOMPARE(removed["item_name"], Json("Tandoori Roti"));
        JCOMPARE(removed["quantity"], Json(3));
        JCOMPARE(removed["cancel_reason_text"], Json("Item cancelled from Kitchen"));
        JCOMPARE(removed["kot"]["order"]["order_number"], twoLines["formatted_order_number"]);

        const auto platform = find(b_->call("GET", "/api/v1/pos/delivery-platforms", nullptr, admin_)
                                       .body["delivery_platforms"],
                                   "name", Json("TiffinGo"))["id"];
        // The platform has orders in the demo data, so its figures are compared before and after
        // as well.
        const Json deliveryBefore = find(report("delivery-apps", q)["platforms"], "platform", Json("TiffinGo"));
        const Json delivered = placeOrder(*b_, admin_, {{"Veg Biryani", 1}},
                                          Json{{"order_type", "delivery"}, {"delivery_platform_id", platform}});
        QVERIFY(!delivered.is_null());
        // The dish's own delivery price of 280 (whatever the POS sends), 5 % tax (14) and the
        // platform's delivery fee of 40.
        QVERIFY2(near(number(delivered["total"]), 334), delivered.dump().c_str());
        const Json deliveryAfter = find(report("delivery-apps", q)["platforms"], "platform", Json("TiffinGo"));
        // The count and the revenue grow by this one order; the revenue is the full bill including
        // tax and delivery fee.
        JCOMPARE(deliveryAfter["total_orders"], Json(deliveryBefore["total_orders"].get<int>() + 1));
        QVERIFY(near(number(deliveryAfter["revenue"]) - number(deliveryBefore["revenue"]), 334));
        // The platform keeps 18 %: 60.12 of 334 (each report figure is rounded to the paisa).
        QVERIFY(std::fabs(number(deliveryAfter["commission"]) - number(deliveryBefore["commission"]) - 60.12) < 0.011);
        // What is left after the commission: 334 - 60.12 = 273.88. The tolerance is for two
        // figures that are each rounded by up to half a paisa, so their difference can be off by a
        // whole one.
        QVERIFY(std::fabs(number(deliveryAfter["net_revenue"]) - number(deliveryBefore["net_revenue"]) - 273.88) < 0.011);

        // Without dates, just the name of the period, and it has to reach back to an expense from
        // the demo data.
        QVERIFY(find(report("expenses", "?date_range_type=all")["expenses"], "expense_title",
                     Json("Deep cleaning service"))
                    .is_object());
    }

    void reportPeriodSpellings_data()
    {
        // The client's pages spell the same period in two ways. Each row gives one report with
        // both spellings.
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("items, last 7 days") << QString("items") << QString("last7Days") << QString("last_7_days");
        QTest::newRow("categories, month") << QString("categories") << QString("currentMonth")
                                           << QString("current_month");
        QTest::newRow("tax, last week") << QString("tax") << QString("lastWeek") << QString("last_week");
        QTest::newRow("expenses, all") << QString("expenses") << QString("all") << QString("all_time");
        QTest::newRow("removed, all") << QString("removed-kot-items") << QString("all") << QString("all_time");
        QTest::newRow("cancelled, year") << QString("cancelled-orders") << QString("currentYear")
                                         << QString("current_year");
    }

    void reportPeriodSpellings()
    {
        QFETCH(QString, report);
        QFETCH(QString, first);
        QFETCH(QString, second);
        const std::string path = "/api/v1/reports/" + report.toStdString() + "?date_range_type=";
        const Answer a = b_->call("GET", path + first.toStdString(), nullptr, admin_);
        const Answer b = b_->call("GET", path + second.toStdString(), nullptr, admin_);
        QVERIFY2(a.success() && a.body["data"].is_object(), a.dump().c_str());
        // The comparison with the checked first answer also covers the second, which could not be
        // equal if it had been refused.
        JCOMPARE(a.body["data"], b.body["data"]);
    }

    void reportRefusals_data()
    {
        // Each row is the end of a report address with one thing wrong in its query.
        QTest::addColumn<QString>("query");
        QTest::newRow("unknown range") << QString("sales?date_range_type=fortnight");
        QTest::newRow("start after end") << QString("items?start_date=2026-03-02&end_date=2026-03-01");
        // Every part of the date is a plausible number, but February has no 30th. It must not
        // slide into March.
        QTest::newRow("no calendar date") << QString("categories?start_date=2026-02-30&end_date=2026-03-01");
        QTest::newRow("bad time") << QString("sales?start_time=25:00&end_time=23:59");
        QTest::newRow("bad tab") << QString("tax?date_range_type=today&tab=byWeather");
    }

    void reportRefusals()
    {
        QFETCH(QString, query);
        const Answer a = b_->call("GET", "/api/v1/reports/" + query.toStdString(), nullptr, admin_);
        QCOMPARE(a.status, 422);
        // The refusal has to have the client's form; a bare status would leave the page without a
        // message.
        QVERIFY2(a.refusal(), a.dump().c_str());
    }

    void dailyTimeWindow_data()
    {
        // The two times limit the hours of each day, not the period, which is set by the dates.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("orders");
        // Yesterday's seeded orders: lunch at 13:10, a table at 14:05, dinner at 20:25.
        QTest::newRow("whole day") << QString("00:00") << QString("23:59") << 3;
        // The window holds the order of 13:10 and neither of the others.
        QTest::newRow("lunch") << QString("13:00") << QString("13:30") << 1;
        // The limits are the exact times of two orders, and both count, so the window includes its
        // first and its last minute.
        QTest::newRow("to the minute") << QString("13:10") << QString("14:05") << 2;
        QTest::newRow("evening") << QString("20:00") << QString("21:00") << 1;
        // The window begins later than it ends and so runs over midnight. It is accepted, and none
        // of the three orders lies in it. Read as the hours from 02:00 to 22:00 it would give 3.
        QTest::newRow("past midnight") << QString("22:00") << QString("02:00") << 0;
    }

    void dailyTimeWindow()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, orders);
        // Yesterday, because other tests keep adding orders to today, while the orders of the demo
        // data for yesterday stay as they are.
        const std::string day = dayOffset(-1);
        const Answer a = b_->call("GET",
                                  "/api/v1/reports/sales?start_date=" + day + "&end_date=" + day + "&start_time="
                                      + from.toStdString() + "&end_time=" + to.toStdString(),
                                  nullptr, admin_);
        QVERIFY2(a.success(), a.dump().c_str());
        JCOMPARE(a.body["data"]["summary"]["total_orders"], Json(orders));
    }

    // ---- Settings and taxes ----------------------------------------------------------------

    void settingsReadAndUpdate()
    {
        const Answer read = b_->call("GET", "/api/v1/restaurant-settings", nullptr, admin_);
        QVERIFY(read.success());
        JCOMPARE(read.body["restaurant"]["currency"]["currency_code"], Json("INR"));
        QVERIFY(read.body["taxes"].is_array() && !read.body["taxes"].empty());
        // Kept for the comparison after the update, which does not send an address.
        const Json address = read.body["restaurant"]["address"];

        const Answer updated = b_->call("POST", "/api/v1/restaurant-settings",
                                        Json{{"name", "Saffron Table"}, {"phone_number", "080 4000 1111"},
                                             {"email", "hi@saffron.test"}, {"upi_id", "saffron@okbank"},
                                             {"theme_hex", "#0F766E"}},
                                        admin_);
        QVERIFY2(updated.success(), updated.dump().c_str());
        JCOMPARE(updated.body["restaurant"]["email"], Json("hi@saffron.test"));
        JCOMPARE(updated.body["restaurant"]["upi_id"], Json("saffron@okbank"));
        // A field that is not sent keeps its value.
        JCOMPARE(updated.body["restaurant"]["address"], address);

        for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
                 {"email", "not-mail"}, {"upi_id", "no-at-sign"}, {"theme_hex", "teal"}, {"name", " "}}) {
            // A valid body with one bad value. In the last pair the bad value replaces the name
            // itself.
            Json body = {{"name", "Saffron Table"}};
            body[key] = value;
            const Answer a = b_->call("POST", "/api/v1/restaurant-settings", body, admin_);
            QVERIFY2(a.refusal() && a.body["errors"].contains(key), a.dump().c_str());
        }

        // The upload of a logo goes to the same address as the JSON form, as multipart, and may
        // change other fields along with it.
        const Answer logo = b_->upload("/api/v1/restaurant-settings", {{"name", "Saffron Table"}, {"address", "  "}},
                                       {{"logo", "logo.png", "image/png", backendtest::tinyPng()}}, admin_);
        QVERIFY2(logo.success(), logo.dump().c_str());
        const std::string url = logo.body["restaurant"]["logo_url"].get<std::string>();
        QVERIFY2(std::regex_match(url, std::regex("/user-uploads/logo/[0-9a-f]{32}\\.png")), url.c_str());
        QCOMPARE(b_->call("GET", url).status, 200);
        // A field sent blank clears the stored value (one left out keeps it, as above).
        JCOMPARE(logo.body["restaurant"]["address"], Json());
        // An SVG can carry script, as this one does, and is refused although it is a picture in
        // the wider sense.
        const Answer svg = b_->upload("/api/v1/restaurant-settings", {{"name", "Saffron Table"}},
                                      {{"logo", "logo.svg", "image/svg+xml", "<svg onload=\"alert(1)\"/>"}}, admin_);
        QVERIFY(svg.refusal() && svg.body["errors"].contains("logo"));
        // The logo's bound is the 4 MB its picker names (a dish photo may hold 5 MB).
        const std::string png = backendtest::tinyPng();
        // Filled up with zeros to 4 MB and one byte, 4,194,305 bytes: the smallest file above the
        // bound.
        const std::string big = png + std::string(4 * 1024 * 1024 - png.size() + 1, '\0');
        const Answer large = b_->upload("/api/v1/restaurant-settings", {{"name", "Saffron Table"}},
                                        {{"logo", "logo.png", "image/png", big}}, admin_);
        QVERIFY2(large.refusal() && large.body["message"] == Json("The logo may not be larger than 4 MB."),
                 large.dump().c_str());
        // Neither refused upload may have touched the logo stored before them.
        JCOMPARE(b_->call("GET", "/api/v1/restaurant-settings", nullptr, admin_).body["restaurant"]["logo_url"], Json(url));
    }

    void taxRates()
    {
        const Answer created = b_->call("POST", "/api/v1/taxes", Json{{"tax_name", "Service Charge"}, {"percent", 10}}, admin_);
        QVERIFY2(created.success(), created.dump().c_str());
        const std::string path = "/api/v1/taxes/" + std::to_string(idOf(created.body["tax"]));
        // Sent under the name percent, listed as tax_percent.
        JCOMPARE(find(b_->call("GET", "/api/v1/taxes", nullptr, admin_).body["taxes"], "tax_name",
                      Json("Service Charge"))["tax_percent"],
                 Json(10.0));
        // The same name without capitals is a duplicate, even with another rate.
        QVERIFY(b_->call("POST", "/api/v1/taxes", Json{{"tax_name", "service charge"}, {"percent", 5}}, admin_).refusal());
        // A rate above 100 is refused, and the error stands under the name used in the request.
        QVERIFY(b_->call("POST", "/api/v1/taxes", Json{{"tax_name", "Cess"}, {"percent", 150}}, admin_)
                    .body["errors"]
                    .contains("percent"));
        QVERIFY(b_->call("PUT", path, Json{{"tax_name", "Service Charge"}, {"percent", 7.5}}, admin_).success());
        // Read through the POS's own list this time, since a changed rate has to reach the orders
        // as well as the settings page.
        JCOMPARE(find(b_->call("GET", "/api/v1/pos/taxes", nullptr, admin_).body["taxes"], "tax_name",
                      Json("Service Charge"))["tax_percent"],
                 Json(7.5));
        QVERIFY(b_->call("DELETE", path, nullptr, admin_).success());
        QVERIFY(find(b_->call("GET", "/api/v1/taxes", nullptr, admin_).body["taxes"], "tax_name", Json("Service Charge"))
                    .is_null());
        // The tax no longer exists, so a second deletion is told so and not confirmed again.
        QCOMPARE(b_->call("DELETE", path, nullptr, admin_).status, 404);
    }

    // ---- WhatsApp --------------------------------------------------------------------------

    void whatsappLinkStates()
    {
        // The option switches on the requests under test/, with which the phone's part in linking
        // can be played. The shared server runs without it, as the last check shows.
        Backend b({QStringLiteral("--test-hooks")});
        QVERIFY2(b.running(), b.output().constData());
        const std::string token = b.adminToken();

        const Answer first = b.call("GET", "/api/v1/whatsapp/status", nullptr, token);
        // A fresh server is not linked and offers a code to scan at once.
        JCOMPARE(first.body["status"], Json("qr_ready"));
        const std::string qr = first.body["qr"].get<std::string>();
        // The bound keeps the text short enough for the client to draw it as a readable QR code.
        QVERIFY(!qr.empty() && qr.size() <= 200);
        const Json message = {{"phone", "919845012345"}, {"message", "Hello from Saffron Table"}};
        // The same message is sent three times in this test: refused before linking, accepted
        // while linked and refused again after the logout. The state of the link alone decides.
        const Answer early = b.call("POST", "/api/v1/whatsapp/send", message, token);
        QVERIFY(early.refusal());

        // Plays the phone that has scanned the code; what it says about itself is what the status
        // shows afterwards.
        QVERIFY(b.call("POST", "/api/v1/whatsapp/test/link",
                       Json{{"name", "Saffron Table"}, {"phone", "919800000001"}, {"platform", "android"}}, token)
                    .success());
        const Answer linked = b.call("GET", "/api/v1/whatsapp/status", nullptr, token);
        JCOMPARE(linked.body["status"], Json("connected"));
        JCOMPARE(linked.body["info"], Json::parse("{\"name\": \"Saffron Table\", \"phone\": \"919800000001\", "
                                                  "\"platform\": \"android\"}"));
        const Answer sent = b.call("POST", "/api/v1/whatsapp/send", message, token);
        QVERIFY2(sent.success(), sent.dump().c_str());
        // Linked, so this refusal is about the number, which is too short.
        QVERIFY(b.call("POST", "/api/v1/whatsapp/send", Json{{"phone", "12345"}, {"message", "Hi"}}, token)
                    .body["errors"]
                    .contains("phone"));

        const auto customer = idOf(find(b.call("GET", "/api/v1/customers?search=Ananya", nullptr, token).body["customers"],
                                        "name", Json("Ananya Rao")));
        // The request below names just the order; the number comes from the order's customer. That
        // is why the next order, without a customer, cannot be sent.
        const Json withPhone = placeOrder(b, token, {{"Masala Dosa", 1}}, Json{{"customer_id", customer}});
        const Answer bill = b.call("POST", "/api/v1/whatsapp/send-bill", Json{{"order_id", withPhone["id"]}}, token);
        QVERIFY2(bill.success(), bill.dump().c_str());
        JCOMPARE(bill.body["phone"], Json("919845012345"));
        const Json walkIn = placeOrder(b, token, {{"Masala Dosa", 1}});
        QVERIFY(b.call("POST", "/api/v1/whatsapp/send-bill", Json{{"order_id", walkIn["id"]}}, token).refusal());

        // A restart keeps an existing link, so the status is still connected.
        QVERIFY(b.call("POST", "/api/v1/whatsapp/restart", nullptr, token).success());
        JCOMPARE(b.call("GET", "/api/v1/whatsapp/status", nullptr, token).body["status"], Json("connected"));
        QVERIFY(b.call("POST", "/api/v1/whatsapp/logout", nullptr, token).success());
        const Answer after = b.call("GET", "/api/v1/whatsapp/status", nullptr, token);
        JCOMPARE(after.body["status"], Json("qr_ready"));
        // The old code must not remain valid after a logout. The text of the first one serves for
        // the comparison.
        QVERIFY(after.body["qr"] != first.body["qr"]);
        // Without a link a restart makes yet another code, which has to differ from the one shown
        // after the logout.
        QVERIFY(b.call("POST", "/api/v1/whatsapp/restart", nullptr, token).success());
        QVERIFY(b.call("GET", "/api/v1/whatsapp/status", nullptr, token).body["qr"] != after.body["qr"]);
        QVERIFY(b.call("POST", "/api/v1/whatsapp/send", message, token).refusal());
        QCOMPARE(b.stop(), 0);

        // Without the switch there is no hook.
        QCOMPARE(b_->call("POST", "/api/v1/whatsapp/test/link", Json::object(), admin_).status, 404);
    }

    // The test switch for lost and refused answers: a cut answer was carried out (or not, as
    // asked) and never arrives whole; a refusal is not carried out; each rule serves one request.
    void nextAnswerHook()
    {
        // The hook has to be switched on at the start, as in the test before.
        Backend b({QStringLiteral("--test-hooks")});
        QVERIFY2(b.running(), b.output().constData());
        const std::string token = b.adminToken();
        const Json order = placeOrder(b, token, {{"Masala Dosa", 1}});
        QVERIFY(order.is_object());
        const std::string path = "/api/v1/pos/orders/" + std::to_string(idOf(order)) + "/pay";
        // Sets the rule for the next POST to this order's pay address and merges in what the step
        // asks for. A failed check inside a lambda leaves the lambda and not the test, so the
        // steps after it would still run.
        const auto next = [&](const Json& how) {
            Json rule = {{"method", "POST"}, {"path", path}};
            rule.update(how);
            QVERIFY(b.call("POST", "/api/v1/test/next-answer", rule, token).success());
        };
        // Asks the server what was really booked. The answers to the payments are falsified on
        // purpose, so they prove nothing about it.
        const auto paid = [&] {
            return b.call("GET", "/api/v1/orders/" + std::to_string(idOf(order)), nullptr, token).body["order"]["amount_paid"];
        };

        // Status and message are given, so the payment is refused and nothing may be booked.
        next({{"status", 422}, {"message", "Amount exceeds what is due"}});
        const Answer refused = b.call("POST", path, Json{{"payment_method", "cash"}, {"amount", 10.0}}, token);
        QCOMPARE(refused.status, 422);
        JCOMPARE(refused.body["message"], Json("Amount exceeds what is due"));
        JCOMPARE(paid(), Json(0.0));

        // The connection is cut before an answer arrives, which shows as status 0, and the payment
        // was not made.
        next({{"cut", true}, {"carry_out", false}});
        QCOMPARE(b.call("POST", path, Json{{"payment_method", "cash"}, {"amount", 10.0}}, token).status, 0);
        JCOMPARE(paid(), Json(0.0));

        // To the client this looks the same as the step before, status 0, but here the payment was
        // made: 10 are booked. Without carry_out the request is carried out.
        next({{"cut", true}});
        QCOMPARE(b.call("POST", path, Json{{"payment_method", "cash"}, {"amount", 10.0}}, token).status, 0);
        JCOMPARE(paid(), Json(10.0));

        // Used up: the next request is answered as usual.
        QVERIFY(b.call("POST", path, Json{{"payment_method", "cash"}, {"amount", 10.0}}, token).success());
        // 10 from the cut request and 10 from this one. A rule still in force would have swallowed
        // the second.
        JCOMPARE(paid(), Json(20.0));

        // Carried out, then answered with what a gateway or a broken server would send.
        next({{"answer_status", 504}, {"answer_type", "text/html"}, {"answer_body", "<h1>504 Gateway Time-out</h1>"}});
        const Answer gateway = b.call("POST", path, Json{{"payment_method", "cash"}, {"amount", 5.0}}, token);
        QCOMPARE(gateway.status, 504);
        QCOMPARE(gateway.raw, std::string("<h1>504 Gateway Time-out</h1>"));
        // Compared by its beginning, because the server may add a character set to the type.
        QVERIFY(gateway.contentType.rfind("text/html", 0) == 0);
        // 20 and the 5 of this payment: it was booked although the answer says that the gateway
        // gave up.
        JCOMPARE(paid(), Json(25.0));
        next({{"answer_status", 500}, {"answer_type", "application/json"},
              {"answer_body", R"({"status":false,"message":"Server Error"})"}});
        QCOMPARE(b.call("POST", path, Json{{"payment_method", "cash"}, {"amount", 5.0}}, token).status, 500);
        JCOMPARE(paid(), Json(30.0));
        next({{"answer_body", "<html>Sign in to continue</html>"}});
        const Answer page = b.call("POST", path, Json{{"payment_method", "cash"}, {"amount", 5.0}}, token);
        // No status was asked for, so the page arrives with 200. A client that looks at the status
        // alone would take this sign-in page for a success.
        QCOMPARE(page.status, 200);
        JCOMPARE(paid(), Json(35.0));
        // Not carried out, answered all the same.
        next({{"carry_out", false}, {"answer_status", 200}, {"answer_type", "text/html"}, {"answer_body", "<p>OK</p>"}});
        QCOMPARE(b.call("POST", path, Json{{"payment_method", "cash"}, {"amount", 5.0}}, token).status, 200);
        // Still 35: here the answer says 200 and nothing was booked, the opposite of the gateway's
        // case.
        JCOMPARE(paid(), Json(35.0));
        QCOMPARE(b.stop(), 0);

        // Without the switch there is no hook.
        QCOMPARE(b_->call("POST", "/api/v1/test/next-answer", Json{{"method", "POST"}, {"path", "/x"}}, admin_).status, 404);
    }

    // ---- Access and safety -----------------------------------------------------------------

    void privilegeFollowsPermissionsNotNames()
    {
        // A role whose name contains "admin" or "owner" holds only what it was given.
        for (const auto& [display, email] : {std::pair<std::string, std::string>{"Badminton Coach", "coach@quenmora.test"},
                                             {"Shop Owner", "shopowner@quenmora.test"}}) {
            // Each role gets one single permission by id, and the list of the account's
            // permissions below has to hold just that one, by its name.
            const Answer role = b_->call("POST", "/api/v1/roles",
                                         Json{{"display_name", display}, {"name", display}, {"permission_ids", {20}}},
                                         admin_);
            QVERIFY2(role.success(), role.dump().c_str());
            // The role is given by the name the server made for it, taken from the answer. The
            // phone number is derived from the length of the e-mail, 19 and 23 characters, so the
            // two members get different numbers ending in 10019 and 10023.
            const Answer member = b_->call("POST", "/api/v1/staff",
                                           Json{{"name", display + " Member"}, {"role", role.body["data"]["name"]},
                                                {"phone", "98450" + std::to_string(10000 + email.size())},
                                                {"email", email}, {"password", "coach-pass-1"},
                                                {"password_confirmation", "coach-pass-1"}},
                                           admin_);
            QVERIFY2(member.success(), member.dump().c_str());
            const std::string token = b_->login(email, "coach-pass-1");
            QVERIFY(!token.empty());
            // Reading staff, changing settings and making roles are three rights this role does
            // not have, whatever its name suggests.
            QCOMPARE(b_->call("GET", "/api/v1/staff", nullptr, token).status, 403);
            QCOMPARE(b_->call("POST", "/api/v1/restaurant-settings", Json{{"name", "Taken Over"}}, token).status, 403);
            QCOMPARE(b_->call("POST", "/api/v1/roles", Json{{"display_name", "Mine"}}, token).status, 403);
            // Compared as a whole list, so one permission too many would show as well as one
            // missing.
            JCOMPARE(b_->call("GET", "/api/v1/user/permissions", nullptr, token).body["permissions"],
                     Json::array({"Show Order"}));
        }
        // The built-in administrator holds every permission, one added after its role was made too.
        QCOMPARE(b_->call("GET", "/api/v1/staff", nullptr, admin_).status, 200);
        const Json held = b_->call("GET", "/api/v1/user/permissions", nullptr, admin_).body["permissions"];
        // As many as there are permissions in total, so the test need not be changed when the
        // server gets new ones.
        QCOMPARE(held.size(), b_->call("GET", "/api/v1/permissions", nullptr, admin_).body["data"].size());
        QVERIFY(std::find(held.begin(), held.end(), Json("Manage Delivery")) != held.end());
    }

    void roleEditorGrantsOnlyWhatItHolds()
    {
        // The role can edit roles and holds two permissions, 30 and 37, but not 36, which it tries
        // to give itself below.
        const Answer role = b_->call("POST", "/api/v1/roles",
                                     Json{{"display_name", "Roster Keeper"}, {"name", "Roster Keeper"},
                                          {"permission_ids", {30, 37}}},
                                     admin_);
        QVERIFY2(role.success(), role.dump().c_str());
        // The phone number is the one staffLifecycle() gave to the account it leaves behind. For
        // staff the e-mail is what must be unique, so this account is made all the same.
        QVERIFY(b_->call("POST", "/api/v1/staff",
                         Json{{"name", "Rekha Rao"}, {"role", "roster_keeper"}, {"phone", "9845077777"},
                              {"email", "rekha@quenmora.test"}, {"password", "roster-1234"},
                              {"password_confirmation", "roster-1234"}},
                         admin_)
                    .success());
        const std::string keeper = b_->login("rekha@quenmora.test", "roster-1234");
        QVERIFY(!keeper.empty());
        // The role the keeper has itself: granting a right there would be the shortest way to gain
        // it.
        const std::string own = "/api/v1/roles/" + std::to_string(idOf(role.body["data"]));
        const Answer settings = b_->call("POST", own + "/permissions/36", Json{{"enabled", true}}, keeper);
        QCOMPARE(settings.status, 403);
        QVERIFY(settings.refusal());
        // Tried for real as well, with a request that needs a right the keeper was just refused.
        QCOMPARE(b_->call("POST", "/api/v1/restaurant-settings", Json{{"name", "Taken Over"}}, keeper).status, 403);
        const Json matrix = b_->call("GET", own + "/permissions", nullptr, admin_).body;
        // Read back by the admin, to be sure that the refused grant was not stored.
        QVERIFY(!matrix["assigned_permission_ids"].get<std::set<std::int64_t>>().count(36));
        // What it holds it may grant, and it may withdraw.
        const Json chef = find(b_->call("GET", "/api/v1/roles", nullptr, admin_).body["data"], "name", Json("chef"));
        const std::string chefPath = "/api/v1/roles/" + std::to_string(idOf(chef));
        // Granted and then withdrawn, which leaves the chef's role as the tests after this one
        // expect it.
        QVERIFY(b_->call("POST", chefPath + "/permissions/30", Json{{"enabled", true}}, keeper).success());
        QVERIFY(b_->call("POST", chefPath + "/permissions/30", Json{{"enabled", false}}, keeper).success());
        // A role within the keeper's own rights may be created, and the displayed name is enough
        // for it.
        QVERIFY(b_->call("POST", "/api/v1/roles", Json{{"display_name", "Door Keeper"}, {"permission_ids", {30}}}, keeper)
                    .success());
    }

    void accessIsChecked_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("account");
        QTest::addColumn<int>("code");
        // The empty account stands for a request without a token. Those rows expect 401, "not
        // signed in", while a known account without the right gets 403.
        const QString none, waiter("waiter@quenmora.test"), chef("chef@quenmora.test"), cashier("cashier@quenmora.test");
        QTest::newRow("staff, no token") << QString("GET") << QString("/api/v1/staff") << none << 401;
        QTest::newRow("expenses, no token") << QString("GET") << QString("/api/v1/expenses") << none << 401;
        QTest::newRow("reports, no token") << QString("GET") << QString("/api/v1/reports/tax") << none << 401;
        QTest::newRow("import, no token") << QString("POST") << QString("/api/v1/menu-items/bulk-import") << none << 401;
        QTest::newRow("staff list, waiter") << QString("GET") << QString("/api/v1/staff") << waiter << 403;
        QTest::newRow("new dish, waiter") << QString("POST") << QString("/api/v1/menu-items") << waiter << 403;
        // The number in such paths hardly matters: the right is to be checked before the record,
        // so the answer is 403 and not 404.
        QTest::newRow("delete customer, waiter") << QString("DELETE") << QString("/api/v1/customers/1") << waiter << 403;
        QTest::newRow("expenses, waiter") << QString("GET") << QString("/api/v1/expenses") << waiter << 403;
        QTest::newRow("new expense, cashier") << QString("POST") << QString("/api/v1/expenses") << cashier << 403;
        QTest::newRow("payments, waiter") << QString("GET") << QString("/api/v1/payments?all=true") << waiter << 403;
        QTest::newRow("reports, waiter") << QString("GET") << QString("/api/v1/reports/sales") << waiter << 403;
        QTest::newRow("settings, cashier") << QString("POST") << QString("/api/v1/restaurant-settings") << cashier << 403;
        QTest::newRow("new role, cashier") << QString("POST") << QString("/api/v1/roles") << cashier << 403;
        QTest::newRow("whatsapp, waiter") << QString("GET") << QString("/api/v1/whatsapp/status") << waiter << 403;
        QTest::newRow("customers, chef") << QString("GET") << QString("/api/v1/customers") << chef << 403;
        QTest::newRow("riders, chef") << QString("GET") << QString("/api/v1/delivery-executives") << chef << 403;
        QTest::newRow("new rider, cashier") << QString("POST") << QString("/api/v1/delivery-executives") << cashier << 403;
        QTest::newRow("rider change, cashier") << QString("PUT") << QString("/api/v1/delivery-executives/1") << cashier << 403;
        QTest::newRow("rider removal, cashier") << QString("DELETE") << QString("/api/v1/delivery-executives/1") << cashier
                                                << 403;
        // The rows with 200 are the other half of the test. The cashier may see the riders but, as
        // the rows above say, not add, change or remove any.
        QTest::newRow("riders, cashier") << QString("GET") << QString("/api/v1/delivery-executives") << cashier << 200;
        QTest::newRow("reports, cashier") << QString("GET") << QString("/api/v1/reports/sales") << cashier << 200;
        QTest::newRow("expenses, cashier") << QString("GET") << QString("/api/v1/expenses") << cashier << 200;
        QTest::newRow("customers, waiter") << QString("GET") << QString("/api/v1/customers") << waiter << 200;
    }

    void accessIsChecked()
    {
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, account);
        QFETCH(int, code);
        // Signs in afresh for each row. The check after it separates a failed sign-in from a
        // refused request, which could otherwise pass for the expected 401.
        const std::string token = account.isEmpty() ? std::string() : login(account.toUtf8().constData());
        QVERIFY(account.isEmpty() || !token.empty());
        // A request that writes sends an empty object, which would not be a valid dish, role or
        // expense. A 403 thus also shows that the right is checked before the content.
        const Answer a = b_->call(method.toStdString(), path.toStdString(),
                                  method == "GET" || method == "DELETE" ? Json() : Json::object(), token);
        QCOMPARE(a.status, code);
        // Whatever the reason, a refusal has the client's form with a message.
        QVERIFY2(code == 200 ? a.success() : a.refusal(), a.dump().c_str());
    }

    void pathIdsAndSearchesAreData()
    {
        // The number of customers is taken first and compared at the end, so a deletion caused by
        // any of the odd paths would be noticed.
        const auto before = b_->call("GET", "/api/v1/customers?per_page=100", nullptr, admin_).body["pagination"]["total"];
        // The search text, decoded, is a quote followed by a condition that is always true and a
        // comment mark. Taken as plain text it matches no customer; as part of a query it would
        // match them all.
        QVERIFY(b_->call("GET", "/api/v1/customers?search=%27%20OR%201%3D1%20--", nullptr, admin_).body["customers"].empty());
        // The id with a condition attached names no record. It must not be read as 1.
        QCOMPARE(b_->call("DELETE", "/api/v1/customers/1%20OR%201%3D1", nullptr, admin_).status, 404);
        // Zero, negative numbers and words are not ids either and get the same 404 as an id that
        // does not exist.
        QCOMPARE(b_->call("GET", "/api/v1/customers/0/orders", nullptr, admin_).status, 404);
        QCOMPARE(b_->call("DELETE", "/api/v1/expenses/-1", nullptr, admin_).status, 404);
        QCOMPARE(b_->call("PUT", "/api/v1/staff/abc/role", Json{{"role", "waiter"}}, admin_).status, 404);
        // An id is digits only: "5 " and "+5" name no record, though 5 does.
        const std::string customer = std::to_string(
            idOf(b_->call("GET", "/api/v1/customers?per_page=1", nullptr, admin_).body["customers"][0]));
        // The plain id works, so the 404s below come from the way it is written and not from the
        // customer.
        QCOMPARE(b_->call("GET", "/api/v1/customers/" + customer + "/orders", nullptr, admin_).status, 200);
        // For customer 5 these are "5 ", " 5", "+5" twice, once with the plus encoded, and "05.0".
        // A lenient conversion to a number would read several of them as 5.
        for (const std::string& written : {customer + "%20", "%20" + customer, "+" + customer, "%2B" + customer,
                                           "0" + customer + ".0"})
            QCOMPARE(b_->call("GET", "/api/v1/customers/" + written + "/orders", nullptr, admin_).status, 404);
        JCOMPARE(b_->call("GET", "/api/v1/customers?per_page=100", nullptr, admin_).body["pagination"]["total"], before);
        // The slashes are encoded, so they pass through the splitting of the path and turn into
        // separators only when decoded. The name is refused all the same.
        QCOMPARE(b_->call("GET", "/user-uploads/item/..%2F..%2Fetc%2Fpasswd").status, 404);
        // A name of the right form for which there is no picture: also 404.
        QCOMPARE(b_->call("GET", "/user-uploads/item/00000000000000000000000000000000.png").status, 404);
    }

    void recordingShowsUploadsWithoutTheirBytes()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("requests.jsonl"));
        // The server writes one JSON line for each request to the named file, which the test then
        // reads.
        Backend b({QStringLiteral("--record"), file});
        QVERIFY2(b.running(), b.output().constData());
        const std::string token = b.adminToken();
        QVERIFY(b.upload("/api/v1/menu-items", dishFields("Recorded Dish"),
                         {{"image", "dish.png", "image/png", backendtest::tinyPng()}}, token)
                    .success());
        // Stopped before the file is read, so that everything has been written to it.
        QCOMPARE(b.stop(), 0);
        std::ifstream in(file.toStdString());
        std::vector<Json> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(Json::parse(line));
        // Two requests were made, the sign-in and the upload, so entry 1 is the upload.
        QCOMPARE(lines.size(), std::size_t(2));
        JCOMPARE(lines[1]["body"]["fields"]["item_name"], Json("Recorded Dish"));
        // The field is recorded as the text that was sent and not turned into a list, so the
        // recording shows what the client really wrote.
        JCOMPARE(lines[1]["body"]["fields"]["taxes"], Json("[1]"));
        // In place of its content a file is described by its part name, file name, type and size.
        JCOMPARE(lines[1]["body"]["files"],
                 Json::parse("[{\"name\": \"image\", \"filename\": \"dish.png\", \"content_type\": \"image/png\", "
                             "\"size\": " + std::to_string(backendtest::tinyPng().size()) + "}]"));
        std::ifstream raw(file.toStdString());
        const std::string text((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
        // IHDR is the name of the first chunk in every PNG. If it is nowhere in the recording, the
        // picture's bytes were not written there.
        QVERIFY(text.find("IHDR") == std::string::npos);
    }

    void restartKeepsBackOfficeRecordsAndPhotos()
    {
        // Declared before the servers, so it is destroyed after them and the database is not
        // deleted while one still uses it.
        QTemporaryDir dir;
        const QString db = dir.filePath(QStringLiteral("demo.sqlite"));
        std::string photo;
        {
            // The block ends the first server's life before the second opens the same database.
            Backend b({QStringLiteral("--db"), db});
            QVERIFY2(b.running(), b.output().constData());
            const std::string token = b.adminToken();
            const Answer dish = b.upload("/api/v1/menu-items", dishFields("Kept Dish"),
                                         {{"image", "dish.png", "image/png", backendtest::tinyPng()}}, token);
            QVERIFY(dish.success());
            // The address of the picture is the one thing besides the database path that is
            // carried over to the second server.
            photo = dish.body["menu_item"]["item_photo_url"].get<std::string>();
            QVERIFY(b.call("POST", "/api/v1/delivery-executives",
                           Json{{"name", "Kept Rider"}, {"phone", "9886099999"}, {"phone_code", "91"}}, token)
                        .success());
            // A clean stop, so the test is about what is stored in normal use and not about
            // recovery after a crash.
            QCOMPARE(b.stop(), 0);
        }
        Backend again({QStringLiteral("--db"), db});
        QVERIFY2(again.running(), again.output().constData());
        // A new sign-in at the second server; the test does not rely on the old token.
        const std::string token = again.adminToken();
        const Answer served = again.call("GET", photo);
        QCOMPARE(served.status, 200);
        // The picture has to survive the restart with its bytes, and not just its address in the
        // dish's record.
        QVERIFY(served.raw == backendtest::tinyPng());
        QCOMPARE(again.call("GET", "/api/v1/delivery-executives?search=Kept&all=true", nullptr, token).body["data"].size(),
                 std::size_t(1));
        QCOMPARE(again.stop(), 0);
    }
};

QUENMORA_TEST(TestBackOffice)
#include "tst_backend2.moc"
