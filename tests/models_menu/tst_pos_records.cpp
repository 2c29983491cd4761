/*
 * Tests how dishes, reference records and tables are read from backend JSON and then converted
 * into the types that screens use. A dish can be read from a parsed JSON tree or straight from an
 * answer's text; the helper item() runs both and fails the test when they disagree, so rows that
 * go through it cover two readers at once. Slots ending in _data fill a table of rows, and Qt Test
 * runs the slot of the same name once for each row. Expected values that may be absent travel as
 * QVariant, where an invalid one means none, and opt() brings results into that form. Later slots
 * read whole answers, check refusals, and compare the conversion of a load with that of single
 * dishes.
 */
#include "TestMain.h"
#include "JsonText.h"
#include "restaurant/core/ImageAddress.h"
#include "restaurant/core/JsonRead.h"
#include "restaurant/models/PosItem.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/PosTable.h"

#include "QuenmoraConfig.h"

#include <QtTest/QTest>

#include <limits>
#include <stdexcept>

using quenmora::test::j;
using quenmora::wire::Json;
using quenmora::wire::ParseError;

namespace {

// Passed explicitly to the readers so that expected addresses do not depend on the configured
// backend. The slot imageAddressDefaultsToConfiguredOrigin is the one that leaves it out on
// purpose. It has no trailing slash, so the expected values add their own, as in origin +
// "/x.png".
const QString origin = QStringLiteral("https://api.quenmora.test");

// The item read from a whole answer's text, as large catalogue answers are read (no JSON tree).
PosItem itemFromAnswerText(const QString &text)
{
    // Turns the single quotes into double quotes, so a row's text cannot contain an apostrophe as
    // a character. The copy is needed because replace() works in place and text is const. The dish
    // is wrapped in an answer whose status is true, since with another status the reader hands
    // back no items, as the itemsAnswerText rows show.
    const QByteArray answer = "{\"status\": true, \"menu_items\": [" + QString(text).replace(QLatin1Char('\''), QLatin1Char('"')).toUtf8() + "]}";
    const std::optional<PosItemsAnswer> read = PosItem::readItemsAnswer(answer.toStdString(), origin);
    // A plain logic_error is not a ParseError, so it passes through the catch in item() instead of
    // counting as a failure to read. An answer that could not be read as text at all therefore
    // shows up as a broken test rather than as agreement between the two readers.
    if (!read || !read->items || read->items->size() != 1)
        throw std::logic_error("the answer was not read");
    // The text given to the reader was a temporary and is gone by now, so the returned dish has to
    // own its strings. The reference to the list stays valid because read lives until the function
    // returns its copy.
    return read->items->first();
}

// JSON written with single quotes for readability: {'id': 12}. The item is read both from the
// JSON tree and from the answer's text, and the two must agree (a failure to read included).
PosItem item(const QString &text)
{
    // Stays empty when the text reader throws. The checks below therefore look at textFailed
    // before they dereference it.
    std::optional<PosItem> fromText;
    bool textFailed = false;
    try {
        // The text is read first and its ParseError is only noted, not passed on, because the
        // outcome cannot be judged until the tree reader has run on the same JSON.
        fromText = itemFromAnswerText(text);
    } catch (const ParseError &) {
        textFailed = true;
    }
    try {
        const PosItem fromTree = PosItem::fromJson(j(text), origin);
        // The order of the two conditions matters: with textFailed set, fromText is empty and must
        // not be dereferenced. qFail() is called directly because the QFAIL macro contains a bare
        // return, which does not compile in a function returning a value. It records the failure
        // and carries on, so the caller still gets the tree's dish.
        if (textFailed || !(*fromText == fromTree))
            QTest::qFail("the item read from the answer's text differs from the tree's", __FILE__, __LINE__);
        return fromTree;
    } catch (const ParseError &) {
        // The mirror case: the tree reader threw but the text reader did not. The exception is
        // still rethrown below, so a slot that expects ParseError sees it, while the recorded
        // failure marks the disagreement.
        if (!textFailed)
            QTest::qFail("the answer's text was read where the tree fails", __FILE__, __LINE__);
        throw;
    }
}

// Gives a row's list the exact column type QList<qint64>. A braced list cannot stand as an operand
// of <<, and plain int elements would otherwise make a list of another type. ids({}) gives an
// empty list.
QList<qint64> ids(std::initializer_list<qint64> list)
{
    return QList<qint64>(list);
}

QVariant opt(const std::optional<QString> &v)
{
    // Keeps an empty text apart from no text: an optional holding "" becomes a valid QVariant, and
    // an empty optional becomes an invalid one. The image address rows depend on this, since "" is
    // expected to stay "" while a drawing such as "logo.svg" is expected to give none.
    return v ? QVariant(*v) : QVariant();
}

QVariant opt(const std::optional<qint64> &v)
{
    // Zero is a value here, not an absence: the row "menu 0 only" expects a valid QVariant holding
    // 0, while a dish without a menu expects an invalid one.
    return v ? QVariant(*v) : QVariant();
}

}  // namespace

// Qt Test finds the private slots through the meta-object and runs them by name, so a helper added
// among them would run as a test; helpers belong in the namespace above. The strings given to
// addColumn() must match the variable names and types in the QFETCH lines of the partner slot,
// which is checked when the test runs, not when it is compiled.
class TestPosRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ---- image-address rule ----
    void imageAddress_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QVariant>("expected"); // invalid: none

        // Empty text gives a valid but empty address. Compare "blanks only" further down: three
        // blanks are trimmed to nothing yet still receive the item folder, so the test for
        // emptiness has to come before the trimming.
        QTest::newRow("empty stays empty") << QString("") << QVariant(QString(""));
        QTest::newRow("bare relative path") << QString("items/a.jpg")
                                            << QVariant(origin + "/user-uploads/item/items/a.jpg");
        QTest::newRow("leading slash") << QString("/storage/a.jpg") << QVariant(origin + "/storage/a.jpg");
        QTest::newRow("user-uploads") << QString("user-uploads/item/a.jpg")
                                      << QVariant(origin + "/user-uploads/item/a.jpg");
        // The C++ literal stands for \/storage\/a.jpg. Once the backslashes are gone the text
        // begins with a slash and is appended to the origin directly. If the leading slash were
        // looked for before the cleaning, the path would wrongly land in the item folder.
        QTest::newRow("escaped slashes cleaned first") << QString("\\/storage\\/a.jpg")
                                                       << QVariant(origin + "/storage/a.jpg");
        QTest::newRow("stray backslashes removed") << QString("a\\b.jpg")
                                                   << QVariant(origin + "/user-uploads/item/ab.jpg");
        QTest::newRow("localhost with port") << QString("http://localhost:8000/user-uploads/item/a.jpg")
                                             << QVariant(origin + "/user-uploads/item/a.jpg");
        QTest::newRow("loopback over https") << QString("https://127.0.0.1/x.png") << QVariant(origin + "/x.png");
        QTest::newRow("placeholder host") << QString("http://%1:8080/x.png").arg(quenmora::images::placeholderDevHost)
                                          << QVariant(origin + "/x.png");
        QTest::newRow("every dev origin replaced")
            << QString("https://cdn.test/r?u=http://localhost:9/a&v=http://127.0.0.1/b")
            << QVariant(QString("https://cdn.test/r?u=%1/a&v=%1/b").arg(origin));
        // Without a scheme the host name is not replaced, but the text is not treated as a bare
        // relative path either: it comes back unchanged, with no item folder in front of it.
        QTest::newRow("dev host without scheme kept") << QString("localhost/x.png") << QVariant(QString("localhost/x.png"));
        QTest::newRow("dev host at the very end kept") << QString("https://cdn.test/x?h=127.0.0.1")
                                                       << QVariant(QString("https://cdn.test/x?h=127.0.0.1"));
        QTest::newRow("food.svg at the very end") << QString("/img/food.svg") << QVariant();
        QTest::newRow("dev host in capitals is no dev host") << QString("http://LOCALHOST/x.png")
                                                             << QVariant(QString("http://LOCALHOST/x.png"));
        QTest::newRow("svg any case") << QString("images/Food.SVG") << QVariant();
        // The text ends in blanks, so the .svg ending is only found once they are trimmed. The
        // result is none rather than an empty text.
        QTest::newRow("svg after trimming") << QString(" logo.svg  ") << QVariant();
        // Two separate rules are at work in this row and the next. An ending of .svg is matched in
        // either case, but food.svg in the middle of an address is matched by exact case, so
        // food.svg.png gives none and Food.svg.png is kept.
        QTest::newRow("food.svg inside") << QString("https://cdn.test/food.svg.png") << QVariant();
        QTest::newRow("Food.svg inside is exact-case only") << QString("https://cdn.test/Food.svg.png")
                                                            << QVariant(QString("https://cdn.test/Food.svg.png"));
        QTest::newRow("absolute address kept") << QString("https://cdn.test/a.jpg")
                                               << QVariant(QString("https://cdn.test/a.jpg"));
        // The test for an absolute address is case-sensitive. In capitals the text counts as a
        // relative path and gets the origin and the item folder in front.
        QTest::newRow("HTTP in capitals is a path") << QString("HTTP://cdn.test/a.jpg")
                                                    << QVariant(origin + "/user-uploads/item/HTTP://cdn.test/a.jpg");
        QTest::newRow("inner blank kept") << QString("/a b.jpg") << QVariant(origin + "/a b.jpg");
        QTest::newRow("blanks only") << QString("   ") << QVariant(origin + "/user-uploads/item/");
        QTest::newRow("non-breaking space trimmed") << QString::fromUtf8("\xC2\xA0/a.jpg") << QVariant(origin + "/a.jpg");
        QTest::newRow("quotes removed") << QString("\"'https://cdn.test/a.jpg'\"")
                                        << QVariant(QString("https://cdn.test/a.jpg"));
        // Shows the order of two steps. Trimming first leaves the quoted text " /a.jpg"; removing
        // the quotes then exposes a blank that is not trimmed again. The text starts with that
        // blank instead of a slash, so it is placed in the item folder with the blank kept.
        QTest::newRow("trimmed before quotes go") << QString(" \" /a.jpg\" ")
                                                  << QVariant(origin + "/user-uploads/item/ /a.jpg");
        QTest::newRow("svg not at the end") << QString("/a.svgz") << QVariant(origin + "/a.svgz");
        // Three characters cannot hold the four-character ending .svg, so this row also guards the
        // ending check against reading before the start of a short text.
        QTest::newRow("shorter than .svg") << QString("svg") << QVariant(origin + "/user-uploads/item/svg");
        QTest::newRow("non-ASCII path") << QString::fromUtf8("/caf\xC3\xA9.jpg")
                                        << QVariant(origin + QString::fromUtf8("/caf\xC3\xA9.jpg"));
    }
    void imageAddress()
    {
        QFETCH(QString, raw);
        QFETCH(QVariant, expected);
        // The rule is checked on its own first, so a failure here points at the address function,
        // while a failure in the comparisons below points at the way a dish picks or passes on its
        // photo.
        QCOMPARE(opt(quenmora::images::posImageAddress(raw, origin)), expected);
        // A dish's photo gets the same address, from the JSON tree or from an answer's text.
        Json dish = Json::object();
        // The value is set on the object instead of being written as single-quoted JSON, because
        // some rows contain quotes and backslashes that the quote replacement would change. dump()
        // then escapes them for the text reader, which has to undo the escapes before it applies
        // the address rule.
        dish["photo"] = raw.toStdString();
        QCOMPARE(opt(PosItem::fromJson(dish, origin).photoUrl), expected);
        Json answer = Json::object();
        answer["status"] = true;
        answer["menu_items"] = Json::array({dish});
        const std::optional<PosItemsAnswer> read = PosItem::readItemsAnswer(answer.dump(), origin);
        QVERIFY(read && read->items && read->items->size() == 1);
        QCOMPARE(opt(read->items->first().photoUrl), expected);
    }

    void imageAddressDefaultsToConfiguredOrigin()
    {
        const QString configured = QString::fromUtf8(quenmora::config::backendOrigin);
        QCOMPARE(quenmora::images::configuredOrigin(), configured);
        // No origin is passed here or in the next check, so both the address function and
        // PosItem::fromJson must fall back to the configured one. The leading slash is joined
        // directly, while the bare a.jpg goes through the item folder.
        QCOMPARE(quenmora::images::posImageAddress(u"/a.jpg"), std::optional(configured + "/a.jpg"));
        QCOMPARE(PosItem::fromJson(j("{'image': 'a.jpg'}")).photoUrl,
                 std::optional(configured + "/user-uploads/item/a.jpg"));
    }

    // ---- PosItem reading ----
    void itemScalars_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<double>("price");
        QTest::addColumn<bool>("available");
        // Defaults of a dish without keys: id 0, price 0 and not available. The missing flag
        // counts as false here, whereas a missing show_on_customer_site counts as shown in
        // storedFlagsReadAsStored.
        QTest::newRow("empty object") << QString("{}") << qint64(0) << 0.0 << false;
        QTest::newRow("integer id, true") << QString("{'id': 12, 'is_available': true}") << qint64(12) << 0.0 << true;
        QTest::newRow("text id, number 1") << QString("{'id': '12', 'is_available': 1}") << qint64(12) << 0.0 << true;
        // A real number is not taken as an id even when it is whole, so 12.0 gives 0. For
        // availability the text '1' counts as yes, but the word 'true' in the next row does not.
        QTest::newRow("real id, text 1") << QString("{'id': 12.0, 'is_available': '1'}") << qint64(0) << 0.0 << true;
        QTest::newRow("word id, text true") << QString("{'id': 'abc', 'is_available': 'true'}") << qint64(0) << 0.0
                                            << false;
        // Texts holding whole numbers are read with blanks around them and with a hex prefix: 0x1F
        // is 1 * 16 + 15 = 31. The real 1.0 counts as available although a real would not count as
        // an id.
        QTest::newRow("hex id, real 1") << QString("{'id': ' 0x1F ', 'is_available': 1.0}") << qint64(31) << 0.0
                                        << true;
        QTest::newRow("zero and false") << QString("{'id': null, 'is_available': 0}") << qint64(0) << 0.0 << false;
        QTest::newRow("price text") << QString("{'price': '120.50'}") << qint64(0) << 120.5 << false;
        // One character that is not part of a number spoils the whole text, so the price becomes 0
        // instead of 120. A flag as price, two rows below, gives 0 as well and not 1.
        QTest::newRow("price with currency sign") << QString("{'price': '\u20b9120'}") << qint64(0) << 0.0 << false;
        QTest::newRow("price integer") << QString("{'price': 99}") << qint64(0) << 99.0 << false;
        QTest::newRow("price flag") << QString("{'price': true}") << qint64(0) << 0.0 << false;
    }
    void itemScalars()
    {
        QFETCH(QString, json);
        QFETCH(qint64, id);
        QFETCH(double, price);
        QFETCH(bool, available);
        const PosItem it = item(json);
        QCOMPARE(it.id, id);
        QCOMPARE(it.price, price);
        QCOMPARE(it.isAvailable, available);
    }

    void itemTexts()
    {
        // item_name goes before name, the number 5 is taken as the text "5", and the type is
        // stored in lower case, which lets parsedFoodType() recognise it however the answer wrote
        // it.
        const PosItem a = item("{'item_name': 'Dal', 'name': 'X', 'description': 5, 'type': 'NON-VEG'}");
        QCOMPARE(a.name, QString("Dal"));
        QCOMPARE(a.description, QString("5"));
        QCOMPARE(a.type, QString("non-veg"));
        // A null key is treated like a missing one, so the reader goes on from item_name to name.
        // With nothing to read, the type is "veg" and the description is an empty text, while the
        // photo is truly absent.
        const PosItem b = item("{'item_name': null, 'name': 'Naan'}");
        QCOMPARE(b.name, QString("Naan"));
        QCOMPARE(b.type, QString("veg"));
        QCOMPARE(b.description, QString(""));
        QVERIFY(!b.photoUrl.has_value());
    }

    void foodType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<FoodType>("expected");
        // Matching ignores case but expects the exact spelling: "non-veg" and "nonveg" are
        // recognised, while an underscore, a blank in the middle or a blank in front is not. What
        // is not recognised falls to veg, so a new spelling from the server would silently show as
        // vegetarian until it is added to the rule.
        QTest::newRow("Non-Veg") << QString("Non-Veg") << FoodType::nonVeg;
        QTest::newRow("NONVEG") << QString("NONVEG") << FoodType::nonVeg;
        QTest::newRow("non_veg") << QString("non_veg") << FoodType::veg;
        QTest::newRow("non veg") << QString("non veg") << FoodType::veg;
        QTest::newRow("Egg") << QString("Egg") << FoodType::egg;
        QTest::newRow("BEVERAGE") << QString("BEVERAGE") << FoodType::drink;
        QTest::newRow("drink") << QString("drink") << FoodType::drink;
        QTest::newRow("halal") << QString("halal") << FoodType::halal;
        QTest::newRow("other is veg") << QString("other") << FoodType::veg;
        QTest::newRow("padded egg") << QString(" egg") << FoodType::veg;
    }
    void foodType()
    {
        QFETCH(QString, type);
        QFETCH(FoodType, expected);
        Json json = Json::object();
        json["type"] = type.toStdString();
        QCOMPARE(PosItem::fromJson(json, origin).parsedFoodType(), expected);
    }

    void categoryNameRules_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("category_name") << QString("{'category_name': 'Soups', 'category': 'X'}")
                                       << QVariant(QString("Soups"));
        // An empty text is skipped here, unlike in the variation names further down, where the
        // first key given decides even when it is empty.
        QTest::newRow("empty category_name falls to category text")
            << QString("{'category_name': '', 'category': 'Breads'}") << QVariant(QString("Breads"));
        QTest::newRow("category map name") << QString("{'category': {'name': 'Rice'}}") << QVariant(QString("Rice"));
        QTest::newRow("category map prefers category_name")
            << QString("{'category': {'name': 'A', 'category_name': 'B'}}") << QVariant(QString("B"));
        // An object under category ends the search even when it has no name, so item_category is
        // not tried and the result is none. An empty text under category, in the next row, lets
        // the search go on to item_category.
        QTest::newRow("empty category map stops")
            << QString("{'category': {}, 'item_category': {'name': 'Mains'}}") << QVariant();
        QTest::newRow("empty category text goes on")
            << QString("{'category': '', 'item_category': {'category_name': 'Mains'}}") << QVariant(QString("Mains"));
        QTest::newRow("item_category map") << QString("{'item_category': {'name': 'Desserts'}}")
                                           << QVariant(QString("Desserts"));
        // item_category counts only as an object. A plain text is accepted under category but
        // ignored under this key.
        QTest::newRow("item_category text ignored") << QString("{'item_category': 'Desserts'}") << QVariant();
        QTest::newRow("nothing") << QString("{}") << QVariant();
    }
    void categoryNameRules()
    {
        QFETCH(QString, json);
        QFETCH(QVariant, expected);
        QCOMPARE(opt(item(json).categoryName), expected);
    }

    void categoryId_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("integer") << QString("{'item_category_id': 5, 'category_id': 6}") << QVariant(qint64(5));
        QTest::newRow("text") << QString("{'item_category_id': '7'}") << QVariant(qint64(7));
        // The first key that is not null is chosen, and only then is its value read. The
        // unreadable 'x' therefore gives none, although category_id holds a usable 3. Null, in the
        // next row, does pass on to category_id.
        QTest::newRow("unreadable does not pass on") << QString("{'item_category_id': 'x', 'category_id': 3}")
                                                     << QVariant();
        QTest::newRow("category_id") << QString("{'item_category_id': null, 'category_id': '9'}")
                                     << QVariant(qint64(9));
        QTest::newRow("none") << QString("{}") << QVariant();
    }
    void categoryId()
    {
        QFETCH(QString, json);
        QFETCH(QVariant, expected);
        QCOMPARE(opt(item(json).categoryId), expected);
    }

    void menus_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QVariant>("menuId");
        QTest::addColumn<QList<qint64>>("menuIds");
        // Traced: menu_ids gives 2 and 5, as 'x' is unreadable and 0 is dropped from the list.
        // menus then adds 7 from its object; the bare 5 is there already, and the object without
        // an id adds nothing. The result is 2, 5, 7, with no repeats.
        QTest::newRow("all three keys")
            << QString("{'menu_id': 2, 'menu_ids': ['2', 'x', 0, 5], 'menus': [{'id': 7}, 5, {'name': 'n'}]}")
            << QVariant(qint64(2)) << ids({2, 5, 7});
        // Zero is accepted as the main menu but stays out of the list. The next row shows the same
        // for a negative number: menuId keeps -2 while the list holds just 3.
        QTest::newRow("menu 0 only") << QString("{'menu_id': '0'}") << QVariant(qint64(0)) << ids({});
        QTest::newRow("negative main menu kept") << QString("{'menu_id': -2, 'menus': [3]}") << QVariant(qint64(-2))
                                                 << ids({3});
        // An unreadable main menu is replaced by the first entry of the finished list, here 3.
        // This differs from categoryId, where an unreadable value leaves none.
        QTest::newRow("unreadable main menu: first of list") << QString("{'menu_id': 'x', 'menu_ids': [3, 4]}")
                                                             << QVariant(qint64(3)) << ids({3, 4});
        // The nested list, the flag and the real 4.0 are skipped, and so is the object whose id is
        // null. The padded text gives 6 and the object gives 8. With no menu_id in the dish, the
        // first of these, 6, becomes the main menu.
        QTest::newRow("menus entries of other kinds skipped")
            << QString("{'menus': [[1], true, 4.0, ' 6 ', {'id': '8'}, {'id': null}]}") << QVariant(qint64(6))
            << ids({6, 8});
        QTest::newRow("menu_ids not a list ignored") << QString("{'menu_ids': '4'}") << QVariant() << ids({});
        QTest::newRow("nothing") << QString("{}") << QVariant() << ids({});
    }
    void menus()
    {
        QFETCH(QString, json);
        QFETCH(QVariant, menuId);
        QFETCH(QList<qint64>, menuIds);
        const PosItem it = item(json);
        QCOMPARE(opt(it.menuId), menuId);
        QCOMPARE(it.menuIds, menuIds);
    }

    void photoKeys_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QVariant>("expected");
        // The priority lies in the reader's order of keys and not in the order of the answer:
        // image is written first here, but item_photo_url is used.
        QTest::newRow("item_photo_url first") << QString("{'image': 'b.jpg', 'item_photo_url': '/a.jpg'}")
                                              << QVariant(origin + "/a.jpg");
        QTest::newRow("null passes on") << QString("{'item_photo_url': null, 'image_url': 'c.jpg'}")
                                        << QVariant(origin + "/user-uploads/item/c.jpg");
        // The key is chosen before its value is judged. image_url is not null, so it is the one
        // used, and its drawing then gives none; photo is not tried although it holds a usable
        // name.
        QTest::newRow("placeholder drawing is none, no fallback")
            << QString("{'image_url': 'food.svg', 'photo': 'd.jpg'}") << QVariant();
        QTest::newRow("photo last") << QString("{'photo': 'https://cdn.test/p.jpg'}")
                                    << QVariant(QString("https://cdn.test/p.jpg"));
        QTest::newRow("empty text stays empty") << QString("{'item_image': ''}") << QVariant(QString(""));
        // Two layers of escaping: the C++ literal writes \\/ into the JSON text, the JSON reader
        // makes \/ of it, and the address rule removes the remaining backslash. What is left is
        // /storage/a.jpg, which joins the origin directly.
        QTest::newRow("JSON-escaped backslashes") << QString("{'image': '\\\\/storage\\\\/a.jpg'}")
                                                  << QVariant(origin + "/storage/a.jpg");
    }
    void photoKeys()
    {
        QFETCH(QString, json);
        QFETCH(QVariant, expected);
        QCOMPARE(opt(item(json).photoUrl), expected);
    }

    void taxIds_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QList<qint64>>("expected");
        // Traced entry by entry: tax_id gives 3, the nested tax gives 4, the entry's own id gives
        // 5, the bare 3 is a repeat and is dropped, the text gives 6 and null gives nothing. Order
        // of first appearance is kept.
        QTest::newRow("mixed entries")
            << QString("{'taxes': [{'tax_id': '3'}, {'tax': {'id': 4}}, {'id': 5}, 3, '6', null]}") << ids({3, 4, 5, 6});
        QTest::newRow("tax map without id falls to own id") << QString("{'taxes': [{'tax': {'name': 'GST'}, 'id': 8}]}")
                                                           << ids({8});
        // An entry with a tax_id is judged by that key alone, so the unreadable 'x' drops the
        // entry and its id 9 is not used. In the row above, a nested tax without an id does fall
        // back to the entry's own id.
        QTest::newRow("chosen key unreadable is skipped") << QString("{'taxes': [{'tax_id': 'x', 'id': 9}, {}]}")
                                                          << ids({});
        // Unlike menu ids, tax ids of zero and below are kept. The text '0' and the number 0 are
        // the same id, so the second one is dropped as a repeat.
        QTest::newRow("zero and negative kept") << QString("{'tax_ids': ['0', -1, 0]}") << ids({0, -1});
        QTest::newRow("reals and flags skipped") << QString("{'item_taxes': [2.0, true, ' 7 ']}") << ids({7});
        QTest::newRow("null key passes on") << QString("{'taxes': null, 'tax_ids': [2]}") << ids({2});
        // taxes is not null, so it is the key that is used; not being a list, it gives no ids, and
        // tax_ids is not looked at. Such a value is tolerated here, while variations of the wrong
        // kind fail the dish.
        QTest::newRow("first key not a list gives none") << QString("{'taxes': '3', 'tax_ids': [2]}") << ids({});
    }
    void taxIds()
    {
        QFETCH(QString, json);
        QFETCH(QList<qint64>, expected);
        QCOMPARE(item(json).taxIds, expected);
    }

    void preparationMinutes_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("expected");
        // Here an unreadable value does pass on: '15 min' is not a number, so the next key with a
        // number supplies 20. This is the opposite of the id rules above, where the first key that
        // is not null decides even when it cannot be read.
        QTest::newRow("unit text passes on") << QString("{'preparation_time': '15 min', 'preparation_minutes': 20}")
                                             << 20;
        QTest::newRow("real text truncated") << QString("{'preparation_time': '12.5'}") << 12;
        QTest::newRow("real truncated") << QString("{'prep_time': 12.9}") << 12;
        // The fraction is cut toward zero, so -3.7 gives -3 and not -4. The negative result is
        // kept in the record; the conversion later replaces it, as conversionPreparation shows.
        QTest::newRow("negative truncated toward zero") << QString("{'prep_time': -3.7}") << -3;
        QTest::newRow("padded hex text") << QString("{'preparationTime': ' 0x10 '}") << 16;
        QTest::newRow("exponent text") << QString("{'preparationMinutes': '1e2'}") << 100;
        QTest::newRow("flag passes on") << QString("{'preparation_time': true, 'prep_time_minutes': 5}") << 5;
        // A readable 0 ends the search, so the 9 under prep_time is ignored. The record has to
        // keep such a stored 0 apart from minutes that were not given at all, because the
        // conversion treats the two differently.
        QTest::newRow("zero is a number") << QString("{'preparation_time': 0, 'prep_time': 9}") << 0;
        // Converting a real beyond the range of int is undefined in C++, so the value has to be
        // limited before the cast. 1e30 becomes the largest int.
        QTest::newRow("huge clamped") << QString("{'preparation_time': 1e30}") << std::numeric_limits<int>::max();
        QTest::newRow("none") << QString("{'preparation_time': null}") << 0;
    }
    void preparationMinutes()
    {
        QFETCH(QString, json);
        QFETCH(int, expected);
        QCOMPARE(item(json).preparationMinutes, expected);
    }

    void variationName_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing") << QString("{}") << QString("Regular");
        // A missing name, the word NULL and a text of blanks all end as "Regular", so a portion
        // has a name to show in each of these cases.
        QTest::newRow("NULL word") << QString("{'variation': 'NULL'}") << QString("Regular");
        QTest::newRow("blanks") << QString("{'variation_name': '   '}") << QString("Regular");
        QTest::newRow("trimmed") << QString("{'name': ' Large '}") << QString("Large");
        // The first key that is not null decides, and an empty text is not null. The empty
        // variation is therefore chosen and replaced by "Regular", and name is not consulted. With
        // a null variation, as in the next row, the search goes on to title.
        QTest::newRow("first given wins even when empty") << QString("{'variation': '', 'name': 'X'}")
                                                          << QString("Regular");
        QTest::newRow("title last") << QString("{'variation': null, 'title': 'Half'}") << QString("Half");
        QTest::newRow("number name") << QString("{'name': 500}") << QString("500");
    }
    void variationName()
    {
        QFETCH(QString, json);
        QFETCH(QString, expected);
        QCOMPARE(PosVariation::fromJson(j(json)).name, expected);
    }

    void nestedRecords()
    {
        const PosItem it = item("{'variations': [{'id': '4', 'variation': 'Half', 'price': '60.5'}],"
                                " 'modifier_groups': [{'id': 2, 'title': 'Toppings', 'options':"
                                " [{'id': 9, 'name': 'Cheese', 'price': 15}, {}]}],"
                                " 'order_type_prices': [{'order_type_id': '3', 'order_type_name': 'Dine In',"
                                " 'price': 100}, {}]}");
        // The extra parentheses around the braced list are needed: the preprocessor splits macro
        // arguments at commas inside braces, but not inside parentheses.
        QCOMPARE(it.variations, (QList<PosVariation>{{4, "Half", 60.5}}));
        QCOMPARE(it.modifierGroups.size(), 1);
        QCOMPARE(it.modifierGroups[0].id, 2);
        QCOMPARE(it.modifierGroups[0].title, QString("Toppings"));
        // An empty object in a list is kept as a record of defaults and not skipped, so the second
        // option is expected with id 0, no name and price 0.
        QCOMPARE(it.modifierGroups[0].options,
                 (QList<PosModifierOption>{{9, "Cheese", 15.0}, {0, "", 0.0}}));
        QCOMPARE(it.orderTypePrices.size(), 2);
        QCOMPARE(it.orderTypePrices[0].orderTypeId, std::optional<qint64>(3));
        QCOMPARE(it.orderTypePrices[0].orderTypeName, std::optional<QString>("Dine In"));
        QCOMPARE(it.orderTypePrices[0].price, 100.0);
        // The empty order-type price also stays in the list, with neither id nor name. It is
        // dropped later, in the conversion, which has nothing to name it by.
        QVERIFY(!it.orderTypePrices[1].orderTypeId && !it.orderTypePrices[1].orderTypeName);
        QVERIFY(item("{'variations': null, 'modifier_groups': []}").variations.isEmpty());
    }

    void unreadableItemFails_data()
    {
        QTest::addColumn<QString>("json");
        // These lists hold nested records, and a value of the wrong kind under them fails the
        // whole dish with ParseError. Null is still accepted, as nestedRecords shows for
        // variations, and so is an empty list.
        QTest::newRow("variations not a list") << QString("{'variations': 'x'}");
        QTest::newRow("variation not an object") << QString("{'variations': [1]}");
        QTest::newRow("modifier_groups object") << QString("{'modifier_groups': {}}");
        QTest::newRow("options not a list") << QString("{'modifier_groups': [{'options': 'x'}]}");
        QTest::newRow("option not an object") << QString("{'modifier_groups': [{'options': [null]}]}");
        QTest::newRow("order_type_prices not a list") << QString("{'order_type_prices': 5}");
    }
    void unreadableItemFails()
    {
        QFETCH(QString, json);
        // item() rethrows only what the tree reader throws, and it records a failure if the text
        // reader accepted the same JSON. The check therefore requires both readers to refuse the
        // dish.
        QVERIFY_THROWS_EXCEPTION(ParseError, item(json));
    }

    // ---- a whole items answer read from its text ----
    void itemsAnswerText_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("read");        // false: left to the tree reader
        QTest::addColumn<bool>("statusTrue");
        QTest::addColumn<QString>("itemIds");  // "-": no items
        // The keys are tried in the order menu_items, items, data, and the first that is not null
        // is used. The ids 1 and '2' also show that numbers and texts can stand side by side in
        // one list.
        QTest::newRow("menu_items") << QString("{'status': true, 'menu_items': [{'id': 1}, {'id': '2'}]}") << true << true << QString("1,2");
        QTest::newRow("items, then data") << QString("{'status': true, 'items': [{'id': 3}], 'data': [{'id': 4}]}") << true << true << QString("3");
        QTest::newRow("null key passes on") << QString("{'status': true, 'menu_items': null, 'data': [{'id': 4}]}") << true << true << QString("4");
        // An object where the list should be does not make the answer unreadable: it was read and
        // its status is true, but it carries no items, and data is not tried. An empty list gives
        // the same result in the next row.
        QTest::newRow("first present not a list") << QString("{'status': true, 'menu_items': {}, 'data': [{'id': 4}]}") << true << true << QString("-");
        QTest::newRow("empty list") << QString("{'status': true, 'menu_items': []}") << true << true << QString("-");
        // The answer's status must be the JSON value true; 1 and the text 'true' do not count.
        // Without it no items are handed over, although the list in this row is a good one.
        QTest::newRow("status 1") << QString("{'status': 1, 'menu_items': [{'id': 1}]}") << true << false << QString("-");
        QTest::newRow("status text true") << QString("{'status': 'true', 'menu_items': [{'id': 1}]}") << true << false << QString("-");
        // The repeated status comes after the list and still decides, so the reader cannot settle
        // whether to keep the items at the moment it meets the first status. Within the dish, id 7
        // likewise replaces id 1.
        QTest::newRow("repeated key: the last wins") << QString("{'status': false, 'menu_items': [{'id': 1, 'id': 7}], 'status': true}") << true << true << QString("7");
        QTest::newRow("a list answer") << QString("[{'id': 1}]") << false << false << QString("-");
        QTest::newRow("not JSON") << QString("<html>") << false << false << QString("-");
        // Seventy nested lists are valid JSON, but the text reader stops at such depth and returns
        // nothing, which leaves the answer to the tree reader.
        QTest::newRow("deeper than a catalogue")
            << QString("{'status': true, 'menu_items': [{'id': 1, 'x': %1%2}]}").arg(QString("[").repeated(70), QString("]").repeated(70))
            << false << false << QString("-");
    }
    void itemsAnswerText()
    {
        QFETCH(QString, answer);
        QFETCH(bool, read);
        QFETCH(bool, statusTrue);
        QFETCH(QString, itemIds);
        // replace() changes answer itself and not a copy, so the second reader below gets the text
        // with double quotes already in place. Moving that later call above this one would feed it
        // single quotes.
        const std::optional<PosItemsAnswer> got =
            PosItem::readItemsAnswer(answer.replace(QLatin1Char('\''), QLatin1Char('"')).toStdString(), origin);
        QCOMPARE(got.has_value(), read);
        // An answer that the text reader leaves alone has no status or items to compare, so the
        // row ends here.
        if (!got)
            return;
        QCOMPARE(got->statusTrue, statusTrue);
        QStringList ids;
        if (got->items) {
            for (const PosItem &it : *got->items)
                ids.append(QString::number(it.id));
        }
        // Writes "-" when items is absent, which keeps that case apart from a list that is present
        // but joins to an empty text. The rows for an empty list expect "-", so an empty list has
        // to come back as absent.
        QCOMPARE(got->items ? ids.join(QLatin1Char(',')) : QString("-"), itemIds);

        // Read into menu items, the same answer gives the same dishes.
        const std::optional<PosItemsAnswerOf<PosMenuItems>> menu = PosItem::readMenuItemsAnswer(answer.toStdString(), origin);
        QVERIFY(menu && menu->statusTrue == statusTrue);
        QStringList menuIds;
        if (menu->items) {
            for (const RestaurantMenuItem &it : menu->items->items)
                menuIds.append(it.id);
        }
        QCOMPARE(menu->items ? menuIds.join(QLatin1Char(',')) : QString("-"), itemIds);
    }

    // Ids become texts as QString::number writes them, and names keep every character, whether
    // the answer writes them in plain ASCII, in UTF-8 or with escapes, short or long.
    void menuItemTextsAsWritten_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("nameJson");  // the name as the answer writes it, quotes included
        QTest::addColumn<QString>("name");
        const QString longAscii("Chefs tasting platter of the day with mint chutney");
        QTest::newRow("zero") << qint64(0) << QString("\"Tea\"") << QString("Tea");
        QTest::newRow("negative") << qint64(-42) << QString("\"Masala Dosa\"") << QString("Masala Dosa");
        // The ends of the 64-bit range matter to code that writes digits by itself. The smallest
        // value, in the next row, has no positive counterpart in qint64, so simply negating it
        // before writing the digits would overflow.
        QTest::newRow("largest") << std::numeric_limits<qint64>::max() << QString("\"Lassi\"") << QString("Lassi");
        QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << QString("\"Lassi\"") << QString("Lassi");
        QTest::newRow("utf-8") << qint64(7) << QString("\"Crème brûlée\"") << QString("Crème brûlée");
        QTest::newRow("escaped") << qint64(8) << QString("\"Cr\\u00e8me \\\"br\\u00fbl\\u00e9e\\\"\"") << QString("Crème \"brûlée\"");
        QTest::newRow("long ascii") << qint64(9) << ("\"" + longAscii + "\"") << longAscii;
        QTest::newRow("long utf-8") << qint64(10) << QString("\"Paneer tikka — smoky, with mint chutney and onions\"")
                                    << QString("Paneer tikka — smoky, with mint chutney and onions");
    }
    void menuItemTextsAsWritten()
    {
        QFETCH(qint64, id);
        QFETCH(QString, nameJson);
        QFETCH(QString, name);
        // The first arg() fills each %1 with the id and the second fills each %2 with the name, so
        // one row checks the id as dish, portion and option, and the name as dish, type, portion,
        // group and option. The name goes in last, so nothing inside it is taken for a marker. It
        // brings its own quotes.
        const QString answer = QString("{\"status\": true, \"menu_items\": [{\"id\": %1, \"item_name\": %2, \"type\": %2, "
                                       "\"variations\": [{\"id\": %1, \"variation\": %2, \"price\": 5}], "
                                       "\"modifier_groups\": [{\"id\": 1, \"title\": %2, \"options\": [{\"id\": %1, \"name\": %2}]}]}]}")
                                   .arg(id)
                                   .arg(nameJson);
        const std::optional<PosItemsAnswerOf<PosMenuItems>> menu = PosItem::readMenuItemsAnswer(answer.toStdString(), origin);
        QVERIFY(menu && menu->items && menu->items->items.size() == 1);
        const RestaurantMenuItem &item = menu->items->items.first();
        QCOMPARE(item.id, QString::number(id));
        QCOMPARE(item.name, name);
        QCOMPARE(item.variations.size(), 1);
        QCOMPARE(item.variations.first().variantId, QString::number(id));
        QCOMPARE(item.variations.first().variationName, name);
        QCOMPARE(item.modifierGroups.size(), 1);
        QCOMPARE(item.modifierGroups.first().name, name);
        QCOMPARE(item.modifierGroups.first().options.first().id, QString::number(id));
        QCOMPARE(item.modifierGroups.first().options.first().name, name);

        // The records read the same texts.
        const std::optional<PosItemsAnswer> records = PosItem::readItemsAnswer(answer.toStdString(), origin);
        QVERIFY(records && records->items && records->items->size() == 1);
        QCOMPARE(records->items->first().name, name);
        // The type was sent with the same text as the name, and types are stored in lower case.
        // This also checks that lower-casing one text does not change the equal text kept as the
        // name.
        QCOMPARE(records->items->first().type, name.toLower());
    }

    // Dishes with the same keys in the same order, a repeated key among them, dishes whose keys
    // come in another order or are fewer, and keys written with escapes: each dish reads its own
    // values (the last of a repeated key), as the JSON tree reads them.
    void entriesOfOneShapeReadAlike()
    {
        const std::string answer = R"({"status": true, "menu_items": [
            {"id": 1, "item_name": "A", "price": 5, "price": 7},
            {"id": 2, "item_name": "B", "price": 6, "price": 8},
            {"id": 4, "item_name": "D"},
            {"item_name": "C", "id": 3, "price": 9},
            {"id": 5, "item_name": "E", "price": 3, "price": 4},
            {"id": 6, "item_\u006eame": "F", "price": 1, "price": 2},
            {"id": 7, "item_name": "G", "price": 10, "price": 11},
            {"id": 8, "item_\u006eame": "H", "price": 12, "price": 13},
            {"id": 9, "item_name": "I"}]})";
        const std::optional<PosItemsAnswer> got = PosItem::readItemsAnswer(answer, origin);
        QVERIFY(got && got->items);
        QStringList read;
        for (const PosItem &item : *got->items)
            read.append(QString("%1 %2 %3").arg(item.id).arg(item.name).arg(item.price));
        QStringList tree;
        const Json parsed = Json::parse(answer);
        for (const Json &entry : parsed.at("menu_items")) {
            const PosItem item = PosItem::fromJson(entry, origin);
            tree.append(QString("%1 %2 %3").arg(item.id).arg(item.name).arg(item.price));
        }
        QCOMPARE(read, tree);
        // The comparison with the tree alone would pass if both readers were wrong in the same
        // way, so the result is also pinned to fixed text. Dish 1 gives 7 because the second of
        // its two prices replaces the 5.
        QCOMPARE(read.join(QLatin1Char(',')), QString("1 A 7,2 B 8,4 D 0,3 C 9,5 E 4,6 F 2,7 G 11,8 H 13,9 I 0"));

        const std::optional<PosItemsAnswerOf<PosMenuItems>> menu = PosItem::readMenuItemsAnswer(answer, origin);
        QVERIFY(menu && menu->items);
        QStringList names;
        for (const RestaurantMenuItem &item : menu->items->items)
            names.append(item.name);
        QCOMPARE(names.join(QString()), QString("ABDCEFGHI"));
    }

    void itemsAnswerEntryNotAnObjectFails()
    {
        const std::string answer = R"({"status": true, "menu_items": [{"id": 1}, 5]})";
        // The answer is valid JSON, so it is not left to the tree reader by returning nothing.
        // Both readers must throw instead, and the good first dish does not save the list.
        QVERIFY_THROWS_EXCEPTION(ParseError, PosItem::readItemsAnswer(answer, origin));
        QVERIFY_THROWS_EXCEPTION(ParseError, PosItem::readMenuItemsAnswer(answer, origin));
    }

    // An answer read into menu items as it is read gives what reading the records and converting
    // them gives: dishes without a category name of their own named by the load's categories,
    // dishes without minutes given their earlier ones (a later dish of an id wins).
    void menuItemsAnswerAsTheRecordsConvert()
    {
        Json list = Json::array();
        // The parts of a dish depend on different remainders of i, so neighbouring dishes differ
        // in what they carry and many combinations occur within the 300. The tests below recompute
        // their expectations from the same remainders.
        for (int i = 0; i < 300; ++i) {
            // Category ids run from 1 to 5. One price in seven is the text "0", which sends the
            // conversion to the portion or order-type prices; for the others a text such as
            // "101.5" is used as it stands.
            Json dish = {{"id", 500 + i},
                         {"item_name", "Dish " + std::to_string(i)},
                         {"item_category_id", 1 + i % 5},
                         {"price", i % 7 == 0 ? Json("0") : Json(std::to_string(100 + i) + ".5")},
                         {"menus", Json::array({Json{{"id", 1 + i % 3}}})},
                         {"variations", Json::array({Json{{"id", i * 10}, {"variation", i % 2 ? "Half" : "Full"}, {"price", 90 + i}}})},
                         {"modifier_groups", Json::array({Json{{"id", 1}, {"title", "Add-ons"},
                                                               {"options", Json::array({Json{{"id", i}, {"name", "Extra"}, {"price", 10}}})}}})},
                         {"order_type_prices", Json::array({Json{{"order_type_name", "Dine In"}, {"price", 120 + i}}})},
                         {"taxes", Json::array({Json{{"tax_id", 1 + i % 2}}})}};
            // Gives one dish in three a category name of its own, which must win over the names of
            // the load. The rest depend on their category id, and one in eleven loses even that
            // below.
            if (i % 3 == 0)
                dish["category"] = {{"name", "Own " + std::to_string(i % 4)}};
            if (i % 4 == 0)
                dish["preparation_time"] = std::to_string(5 + i % 20);
            if (i % 11 == 0)
                dish.erase("item_category_id");
            // Dishes one after another with and without each part: nothing of one is left in the next.
            if (i % 2 == 0)
                dish["image"] = "dish-" + std::to_string(i) + ".jpg";
            if (i % 5 == 1)
                dish["type"] = "Non-Veg";
            if (i % 6 == 1) {
                dish.erase("variations");
                dish.erase("taxes");
                dish.erase("menus");
                dish.erase("order_type_prices");
                dish.erase("modifier_groups");
            }
            // The lists extended here and in the next condition are sure to exist: they are
            // removed only when i % 6 is 1, while these branches need 2 and 3.
            if (i % 6 == 2)
                dish["modifier_groups"].push_back({{"id", 2}, {"title", "Sides"}, {"options", Json::array()}});
            if (i % 6 == 3)
                dish["variations"].push_back({{"id", i * 10 + 1}, {"variation", "Family"}, {"price", 300}});
            list.push_back(dish);
        }
        const std::string answer = Json{{"status", true}, {"menu_items", list}}.dump();
        // Ids 3 and 5 are left out on purpose, so that dishes in those categories have to show the
        // id in place of a name.
        const QHash<qint64, QString> categories{{1, "Starters"}, {2, "Mains"}, {4, "Drinks"}};
        // Only the even dishes have an earlier version, with minutes of 0, 2 or 4 from i % 6. The
        // zeros test that an earlier time below 1 is not used.
        QList<RestaurantMenuItem> earlier;
        for (int i = 0; i < 300; i += 2)
            earlier.append(RestaurantMenuItem(QString::number(500 + i), "Before", "0", {}, FoodType::veg, {}, 1,
                                              {.preparationMinutes = i % 6}));
        earlier.append(RestaurantMenuItem("501", "Again", "0", {}, FoodType::veg, {}, 1, {.preparationMinutes = 40}));
        // The record conversion takes a map from dish id to minutes, while the menu items further
        // down are given the list of earlier dishes itself. insert() replaces the value of an id
        // that is already there.
        QHash<QString, int> earlierMinutes;
        for (const RestaurantMenuItem &m : earlier)
            earlierMinutes.insert(m.id, m.preparationMinutes);

        // Not const, because toRestaurantMenuItems() takes its dishes out of the list it is given;
        // conversionOfALoad checks that the list is empty afterwards.
        std::optional<PosItemsAnswer> records = PosItem::readItemsAnswer(answer, origin);
        QVERIFY(records && records->items);
        const QList<RestaurantMenuItem> expected = PosItem::toRestaurantMenuItems(*records->items, earlierMinutes, categories);

        std::optional<PosItemsAnswerOf<PosMenuItems>> read = PosItem::readMenuItemsAnswer(answer, origin);
        QVERIFY(read && read->items);
        PosMenuItems &menu = *read->items;
        // Names and minutes are filled in after reading, since neither is part of the answer. Both
        // calls must come before the comparison, because expected was converted with the same
        // categories and minutes.
        menu.nameCategories(categories);
        menu.takeEarlierMinutes(earlier);
        QCOMPARE(menu.items.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i)
            QVERIFY2(menu.items.at(i) == expected.at(i), qPrintable(QString::number(i)));
        QCOMPARE(menu.items.at(1).preparationMinutes, 40);    // the later of the two earlier dishes
        // Dish 2 sends no time, as 2 % 4 is not 0, so it takes the 2 % 6 = 2 minutes of the
        // earlier dish 502.
        QCOMPARE(menu.items.at(2).preparationMinutes, 2);
        QCOMPARE(menu.items.at(6).preparationMinutes, 15);    // earlier minutes of 0
        // Dish 8 has no name of its own, as 8 % 3 is 2. Its category id is 1 + 8 % 5 = 4, which
        // the load calls "Drinks".
        QCOMPARE(menu.items.at(8).categoryName(), QString("Drinks"));
        QCOMPARE(menu.items.at(4).categoryName(), QString("5"));  // a category not in this load
        QCOMPARE(menu.items.at(0).categoryName(), QString("Own 0"));
        // Dish 0 sends its own time, 5 + 0 % 20 = 5, so the 0 minutes of the earlier dish 500 play
        // no part.
        QCOMPARE(menu.items.at(0).preparationMinutes, 5);
        QCOMPARE(menu.items.at(11).categoryName(), QString("0"));  // no category at all
    }

    // Menu and tax id lists repeat across a load and are shared; a load with more distinct lists
    // than are kept for sharing, some repeated far apart, still gives each dish its own.
    void manyDistinctIdListsReadAsWritten()
    {
        const int dishes = 1200;
        Json list = Json::array();
        for (int i = 0; i < dishes; ++i) {
            const int k = i % 600;  // each list comes back once, 600 dishes later
            // The two menu ids together identify k: the first is k % 40 plus 1, the second k / 40
            // plus 41, so they lie in 1 to 40 and 41 to 55 and cannot repeat each other. The tax
            // lists differ through 1 + k. That makes 600 distinct lists of each kind, and a list
            // wrongly shared between dishes would show.
            list.push_back({{"id", i + 1},
                            {"item_name", "Dish"},
                            {"menus", Json::array({Json{{"id", 1 + k % 40}}, Json{{"id", 41 + k / 40}}})},
                            {"taxes", Json::array({Json{{"tax_id", 1 + k}}, Json{{"tax_id", 1000 + k % 3}}})}});
        }
        const std::string answer = Json{{"status", true}, {"menu_items", list}}.dump();
        const std::optional<PosItemsAnswer> records = PosItem::readItemsAnswer(answer, origin);
        const std::optional<PosItemsAnswerOf<PosMenuItems>> menu = PosItem::readMenuItemsAnswer(answer, origin);
        QVERIFY(records && records->items && menu && menu->items);
        QCOMPARE(records->items->size(), dishes);
        QCOMPARE(menu->items->items.size(), dishes);
        for (int i = 0; i < dishes; ++i) {
            const int k = i % 600;
            // The expected lists are worked out from k again and not taken from the other reader,
            // so a mistake in sharing that both readers had in common would still be noticed.
            const QList<qint64> menus = ids({1 + k % 40, 41 + k / 40});
            const QList<qint64> taxes = ids({1 + k, 1000 + k % 3});
            const PosItem &dish = records->items->at(i);
            QVERIFY2(dish.menuIds == menus && dish.taxIds == taxes, qPrintable(QString::number(i)));
            const RestaurantMenuItem &m = menu->items->items.at(i);
            QVERIFY2(m.menuIds == QStringList({QString::number(menus[0]), QString::number(menus[1])}),
                     qPrintable(QString::number(i)));
            QVERIFY2(m.taxIds == std::optional(taxes), qPrintable(QString::number(i)));
        }
    }

    // Only the list that is read can fail the answer; a faulty one passed over cannot.
    void itemsAnswerFailsOnlyForTheListRead()
    {
        // data stands first in the text and holds a bare 7, which would fail the answer if it were
        // the list used. As menu_items has priority, the reader must not throw at data before it
        // knows whether a better key follows.
        const std::optional<PosItemsAnswer> got =
            PosItem::readItemsAnswer(R"({"data": [7], "status": true, "menu_items": [{"id": 3}]})", origin);
        QVERIFY(got && got->items);
        QCOMPARE(got->items->size(), 1);
        QCOMPARE(got->items->first().id, 3);
        // With status false the list is not read into dishes at all, so its bare 7 raises no
        // ParseError. The answer counts as read, with no items.
        const std::optional<PosItemsAnswer> refused =
            PosItem::readItemsAnswer(R"({"status": false, "menu_items": [7]})", origin);
        QVERIFY(refused && !refused->statusTrue && !refused->items);
    }

    // Strings and numbers in every form JSON allows, read from the text as the tree reads them.
    void itemsAnswerTextForms_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("price");
        // Covers the short escapes of JSON, including the escaped slash, which must come out as a
        // plain slash.
        QTest::newRow("escapes") << QByteArray("{\"id\": 1, \"item_name\": \"A \\\"b\\\" \\\\ \\/ \\b\\f\\n\\r\\t\"}") << qint64(1)
                                 << QString("A \"b\" \\ / \b\f\n\r\t") << 0.0;
        // The two escapes form one character outside the 16-bit range: (0xD83C - 0xD800) * 0x400 +
        // (0xDF5B - 0xDC00) + 0x10000 = 0x1F35B. The expected text writes it as its four UTF-8
        // bytes.
        QTest::newRow("escaped letters and a pair") << QByteArray("{\"id\": 2, \"item_name\": \"Caf\\u00e9 \\ud83c\\udf5b\"}")
                                                    << qint64(2) << QString::fromUtf8("Café \xF0\x9F\x8D\x9B") << 0.0;
        QTest::newRow("escaped key") << QByteArray("{\"id\": 3, \"item_n\\u0061me\": \"Dal\"}") << qint64(3) << QString("Dal") << 0.0;
        QTest::newRow("UTF-8 as is") << QByteArray("{\"id\": 4, \"item_name\": \"Pan\xC3\xA9\xE2\x82\xB9\"}") << qint64(4)
                                     << QString::fromUtf8("Pan\xC3\xA9\xE2\x82\xB9") << 0.0;
        QTest::newRow("blanks everywhere") << QByteArray("\r\n{ \"id\"\t:\n5 , \"price\" : 2.5E1 }\n") << qint64(5) << QString() << 25.0;
        QTest::newRow("negative zero") << QByteArray(R"({"id": -0, "price": -0.0})") << qint64(0) << QString() << 0.0;
        // The id is 2 to the power of 63, one more than qint64 can hold, and reads as 0 instead of
        // wrapping to a negative number. As a price, a number of that size is still usable because
        // it is converted to a double.
        QTest::newRow("beyond int64 is unsigned") << QByteArray(R"({"id": 9223372036854775808, "price": 18446744073709551615})")
                                                  << qint64(0) << QString() << 18446744073709551615.0;
        QTest::newRow("beyond uint64 is a real") << QByteArray(R"({"id": 18446744073709551616, "price": -9223372036854775809})")
                                                 << qint64(0) << QString() << -9223372036854775808.0;
        // A number too small for a double is read as 0, while one too large, such as 1e400 in
        // itemsAnswerNotJson, makes the whole answer unreadable.
        QTest::newRow("too small is zero") << QByteArray(R"({"id": 6, "price": 1e-400})") << qint64(6) << QString() << 0.0;
        QTest::newRow("exponent forms") << QByteArray(R"({"id": 7, "price": 0.5e+1})") << qint64(7) << QString() << 5.0;
        QTest::newRow("quote and escape after long runs")
            << QByteArray("{\"id\": 8, \"item_name\": \"Paneer tikka \\\"special\\\" masala \\u20b9 with rice and naan\"}")
            << qint64(8) << QString::fromUtf8("Paneer tikka \"special\" masala \xE2\x82\xB9 with rice and naan") << 0.0;
        // Exactly sixteen plain bytes stand before the two bytes of the accented letter. In the
        // row below there are 23, so the special byte is met at a different distance from the
        // start. Such rows guard a reader that takes plain text in blocks.
        QTest::newRow("UTF-8 after a long run") << QByteArray("{\"id\": 9, \"item_name\": \"Paneer tikka caf\xC3\xA9 masala\"}")
                                               << qint64(9) << QString::fromUtf8("Paneer tikka caf\xC3\xA9 masala") << 0.0;
        QTest::newRow("UTF-8 and an escape past sixteen bytes")
            << QByteArray("{\"id\": 10, \"item_name\": \"Paneer tikka masala caf\xC3\xA9 with rice and \\\"naan\\\" twice\"}")
            << qint64(10) << QString::fromUtf8("Paneer tikka masala caf\xC3\xA9 with rice and \"naan\" twice") << 0.0;
        // Nineteen digits can still fit in qint64, whose largest value is 9223372036854775807, so
        // digit count alone does not tell whether a number is too large.
        QTest::newRow("18 and 19 digits") << QByteArray(R"({"id": 123456789012345678, "price": -1234567890123456789})")
                                          << qint64(123456789012345678LL) << QString() << -1234567890123456789.0;
        QTest::newRow("leading zero then a fraction") << QByteArray(R"({"id": 0, "price": -0.25})") << qint64(0) << QString() << -0.25;
        QTest::newRow("repeated keys: the last") << QByteArray(R"({"id": 1, "price": 3, "item_name": "A", "id": 10, "item_name": "B"})")
                                                 << qint64(10) << QString("B") << 3.0;
    }
    void itemsAnswerTextForms()
    {
        QFETCH(QByteArray, entry);
        QFETCH(qint64, id);
        QFETCH(QString, name);
        QFETCH(double, price);
        // The row's bytes are inserted unchanged. The quote replacement used by item() is not
        // wanted here, because these rows are already proper JSON and test the exact bytes.
        const QByteArray answer = "{\"status\": true, \"menu_items\": [" + entry + "]}";
        const std::optional<PosItemsAnswer> got = PosItem::readItemsAnswer(answer.toStdString(), origin);
        QVERIFY(got && got->items && got->items->size() == 1);
        const PosItem &read = got->items->first();
        QCOMPARE(read.id, id);
        QCOMPARE(read.name, name);
        QCOMPARE(read.price, price);
        // The tree reader is given the entry alone, without the answer around it. This comparison
        // covers the whole record, so it also catches differences in fields that the row does not
        // name.
        QVERIFY(read == PosItem::fromJson(Json::parse(entry.toStdString()), origin));
    }

    // An entry with more keys than are indexed, with a key repeated among them.
    void itemsAnswerManyKeys()
    {
        QByteArray entry = R"({"id": 1, "item_name": "First")";
        // Pushes the repeated name and the price behind seventy unknown keys. A reader that
        // remembered only the leading keys of an entry would return "First" and a price of 0.
        for (int k = 0; k < 70; ++k)
            entry += ", \"extra_" + QByteArray::number(k) + "\": " + QByteArray::number(k);
        entry += R"(, "item_name": "Last", "price": "12.5"})";
        const QByteArray answer = "{\"status\": true, \"menu_items\": [" + entry + "]}";
        const std::optional<PosItemsAnswer> got = PosItem::readItemsAnswer(answer.toStdString(), origin);
        QVERIFY(got && got->items && got->items->size() == 1);
        QCOMPARE(got->items->first().name, QString("Last"));
        QCOMPARE(got->items->first().price, 12.5);
        QVERIFY(got->items->first() == PosItem::fromJson(Json::parse(entry.toStdString()), origin));
    }

    // Many entries whose short texts repeat (some often, some once) read as the tree reads them.
    void itemsAnswerRepeatedTexts()
    {
        static const char *const variations[] = {"Half", "Full", "Family", "Jumbo"};
        Json list = Json::array();
        // The remainders control how often a text comes back: of the 1700 dish names, 1300 occur
        // twice and 400 once, while the 37 categories and 4 portion names repeat many times. A
        // reader that reuses equal texts must not mix them up.
        for (int i = 0; i < 3000; ++i) {
            list.push_back({{"id", i + 1},
                            {"item_name", "Dish " + std::to_string(i % 1700)},
                            {"type", i % 3 == 0 ? "veg" : "non-veg"},
                            {"category", {{"name", "Category " + std::to_string(i % 37)}}},
                            {"variations", Json::array({Json{{"id", i}, {"variation", variations[i % 4]}}})}});
        }
        const Json answer = {{"status", true}, {"menu_items", list}};
        const std::optional<PosItemsAnswer> got = PosItem::readItemsAnswer(answer.dump(), origin);
        QVERIFY(got && got->items);
        QCOMPARE(got->items->size(), 3000);
        for (qsizetype i = 0; i < got->items->size(); ++i)
            QVERIFY2(got->items->at(i) == PosItem::fromJson(list[std::size_t(i)], origin), qPrintable(QString::number(i)));
        // The last dish, worked out by hand: 2999 - 1700 = 1299 for the name, 2999 - 37 * 81 = 2
        // for the category, and 2999 % 4 = 3, the fourth portion name.
        QCOMPARE(got->items->at(2999).name, QString("Dish 1299"));
        QCOMPARE(got->items->at(2999).categoryName, std::optional<QString>("Category 2"));
        QCOMPARE(got->items->at(2999).variations.first().name, QString("Jumbo"));
    }

    // Text that is not JSON is left to the tree reader, which refuses it too.
    void itemsAnswerNotJson_data()
    {
        QTest::addColumn<QByteArray>("answer");
        // Ends right after the colon of item_name, so a row supplies that value together with the
        // closing brackets. The bad numbers, words and strings below therefore all stand in the
        // place of a dish's name.
        const QByteArray head = R"({"status": true, "menu_items": [{"id": 1, "item_name": )";
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut short") << QByteArray(head + "\"Dal\"}");
        QTest::newRow("text after the answer") << QByteArray(head + "\"Dal\"}]} x");
        QTest::newRow("two answers") << QByteArray(head + "\"Dal\"}]} {}");
        QTest::newRow("comma before a brace") << QByteArray(head + "\"Dal\",}]}");
        QTest::newRow("comma before a bracket") << QByteArray(head + "\"Dal\"},]}");
        QTest::newRow("missing colon") << QByteArray(R"({"status" true})");
        QTest::newRow("key not quoted") << QByteArray(R"({status: true})");
        QTest::newRow("single quotes") << QByteArray(R"({'status': true})");
        QTest::newRow("leading zero") << QByteArray(head + "01}]}");
        QTest::newRow("no fraction digits") << QByteArray(head + "1.}]}");
        QTest::newRow("no integer digits") << QByteArray(head + ".5}]}");
        QTest::newRow("plus sign") << QByteArray(head + "+1}]}");
        QTest::newRow("empty exponent") << QByteArray(head + "1e}]}");
        // Written correctly as a number, but too large for a double. It is refused instead of
        // being read as infinity.
        QTest::newRow("too large a real") << QByteArray(head + "1e400}]}");
        QTest::newRow("NaN") << QByteArray(head + "NaN}]}");
        QTest::newRow("word cut short") << QByteArray(head + "tru}]}");
        QTest::newRow("unknown escape") << QByteArray(head + "\"a\\x\"}]}");
        // Three hex digits and then the closing quote, where an escape needs four. The reader must
        // not take the quote for a digit or run on past it.
        QTest::newRow("short unicode escape") << QByteArray(head + "\"\\u00e\"}]}");
        QTest::newRow("lone low surrogate") << QByteArray(head + "\"\\udc00\"}]}");
        // A high surrogate has a meaning only together with a low one right after it. Here a plain
        // character follows; in the next row another escape follows, but one that is not a low
        // surrogate.
        QTest::newRow("high surrogate alone") << QByteArray(head + "\"\\ud83c!\"}]}");
        QTest::newRow("high surrogate then no low") << QByteArray(head + "\"\\ud83c\\u0041\"}]}");
        // The C++ literal puts a real tab byte into the string. JSON accepts a tab there only when
        // it is written as an escape.
        QTest::newRow("control character") << QByteArray(head + "\"a\tb\"}]}");
        // These rows are malformed UTF-8 of different kinds. C0 80 spells U+0000 in two bytes
        // where one is the permitted form, ED A0 80 spells the surrogate U+D800, and F4 90 80 80
        // spells U+110000, one past the last code point.
        QTest::newRow("overlong UTF-8") << QByteArray(head + "\"\xC0\x80\"}]}");
        QTest::newRow("UTF-8 surrogate") << QByteArray(head + "\"\xED\xA0\x80\"}]}");
        QTest::newRow("UTF-8 beyond U+10FFFF") << QByteArray(head + "\"\xF4\x90\x80\x80\"}]}");
        QTest::newRow("UTF-8 cut short") << QByteArray(head + "\"\xE2\x82\"}]}");
        // In Latin-1 the byte E9 is an accented e, but in UTF-8 it announces two more bytes. The
        // closing quote follows instead, so the string is malformed.
        QTest::newRow("Latin-1 byte") << QByteArray(head + "\"Caf\xE9\"}]}");
        QTest::newRow("control character after a long run") << QByteArray(head + "\"Paneer tikka masala\x01 \"}]}");
        QTest::newRow("Latin-1 byte after a long run") << QByteArray(head + "\"Paneer tikka caf\xE9 masala\"}]}");
        QTest::newRow("control character past sixteen bytes") << QByteArray(head + "\"Paneer tikka masala with\x01 rice and naan\"}]}");
        QTest::newRow("Latin-1 byte past sixteen bytes") << QByteArray(head + "\"Paneer tikka masala with rice caf\xE9 and naan\"}]}");
        QTest::newRow("long text cut short") << QByteArray(head + "\"Paneer tikka masala with rice");
    }
    void itemsAnswerNotJson()
    {
        QFETCH(QByteArray, answer);
        const std::string text = answer.toStdString();
        // Confirms first that the row really is not JSON. Otherwise a row could pass merely
        // because the text reader declines something valid, as it does with deep nesting.
        QVERIFY(!Json::accept(text));
        QVERIFY(!PosItem::readItemsAnswer(text, origin).has_value());
    }

    // ---- conversion ----
    void conversionPrice_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<double>("expected");
        // The base price as stored, when the price read is another (none: the same).
        QTest::addColumn<QVariant>("stored");
        // A positive base price wins even over a cheaper portion. Since the price is then the
        // stored one, storedPrice is expected to stay empty.
        QTest::newRow("base price") << QString("{'price': 50, 'variations': [{'price': 10}]}") << 50.0 << QVariant();
        // Zero is not a usable price, so the portions are searched for the lowest positive one: 0
        // is passed over and 120 beats 150. The original 0 is kept in storedPrice, so it is not
        // lost.
        QTest::newRow("lowest positive variation")
            << QString("{'price': 0, 'variations': [{'price': 0}, {'price': 150}, {'price': 120}]}") << 120.0
            << QVariant(0.0);
        QTest::newRow("lowest order-type price")
            << QString("{'price': 0, 'order_type_prices': [{'order_type_name': 'Dine In', 'price': 100},"
                       " {'order_type_name': 'Delivery', 'price': 90}]}")
            << 90.0 << QVariant(0.0);
        QTest::newRow("nothing positive keeps the price") << QString("{'price': -3}") << -3.0 << QVariant();
    }
    void conversionPrice()
    {
        QFETCH(QString, json);
        QFETCH(double, expected);
        QFETCH(QVariant, stored);
        const RestaurantMenuItem dish = item(json).toRestaurantMenuItem();
        QCOMPARE(dish.price, expected);
        // Presence is checked apart from the value, because a stored price of 0 and no stored
        // price mean different things.
        QCOMPARE(dish.storedPrice.has_value(), stored.isValid());
        if (stored.isValid())
            QCOMPARE(*dish.storedPrice, stored.toDouble());
    }

    void conversionPriceMap()
    {
        // Traced: the second 'Dine In' replaces 100 with 110; the entry with just an id gets the
        // name "Type 3"; the one with an empty name is dropped although it has an id; the
        // 'Delivery' entry is dropped because its price is 0. Two prices remain.
        const RestaurantMenuItem m = item("{'order_type_prices': ["
                                          "{'order_type_name': 'Dine In', 'price': 100},"
                                          "{'order_type_id': 3, 'price': 90},"
                                          "{'order_type_name': '', 'order_type_id': 4, 'price': 80},"
                                          "{'order_type_name': 'Delivery', 'price': 0},"
                                          "{'order_type_name': 'Dine In', 'price': 110}]}")
                                         .toRestaurantMenuItem();
        QVERIFY(m.orderTypePrices.has_value());
        QCOMPARE(*m.orderTypePrices,
                 (RestaurantOrderTypePrices{{"Dine In", 110.0}, {"Type 3", 90.0}}));
        // When no entry can be named, the result is no map at all and not an empty one.
        QVERIFY(!item("{'order_type_prices': [{'price': 10}]}").toRestaurantMenuItem().orderTypePrices.has_value());
    }

    void conversionPreparation_data()
    {
        QTest::addColumn<QVariant>("minutes");  // none: the answer did not give them
        QTest::addColumn<QVariant>("fallback");
        QTest::addColumn<int>("expected");
        QTest::newRow("fallback used") << QVariant() << QVariant(25) << 25;
        QTest::newRow("no fallback") << QVariant() << QVariant() << 15;
        QTest::newRow("own minutes win") << QVariant(10) << QVariant(25) << 10;
        QTest::newRow("own 0 wins: stored without a time") << QVariant(0) << QVariant(25) << 0;
        QTest::newRow("negative own minutes: fallback") << QVariant(-2) << QVariant(25) << 25;
        QTest::newRow("fallback below 1 ignored") << QVariant() << QVariant(0) << 15;
    }
    void conversionPreparation()
    {
        QFETCH(QVariant, minutes);
        QFETCH(QVariant, fallback);
        QFETCH(int, expected);
        // The record is filled by hand so that the rule is tested apart from the reading. toInt()
        // of an invalid QVariant is 0, the same as a stored 0, and only preparationMinutesGiven
        // tells the two apart: the first takes the fallback of 25, the second stays 0.
        PosItem it;
        it.preparationMinutes = minutes.toInt();
        it.preparationMinutesGiven = minutes.isValid();
        const std::optional<int> fb = fallback.isValid() ? std::optional<int>(fallback.toInt()) : std::nullopt;
        QCOMPARE(it.toRestaurantMenuItem(fb).preparationMinutes, expected);
    }

    // What the server stores is what the dish reads: a dish hidden from the customer site stays
    // hidden, and one stored without a preparation time keeps 0; only what the answer does not
    // say takes the defaults. Read one by one and as a catalogue load reads them (earlier minutes
    // of 30 at hand).
    void storedFlagsReadAsStored_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("minutes");
        // The rows use id 7 because the load route below finds the earlier minutes by that id.
        // Where a row gives no preparation time, the expected 30 is the fallback and not the
        // general default of 15.
        QTest::newRow("hidden, no time") << QString("{'id': 7, 'show_on_customer_site': false, 'preparation_time': 0}")
                                         << false << 0;
        QTest::newRow("hidden as 0") << QString("{'id': 7, 'show_on_customer_site': 0, 'preparation_time': 12}")
                                     << false << 12;
        QTest::newRow("hidden as text") << QString("{'id': 7, 'show_on_customer_site': '0'}") << false << 30;
        QTest::newRow("shown as text") << QString("{'id': 7, 'show_on_customer_site': '1'}") << true << 30;
        QTest::newRow("shown") << QString("{'id': 7, 'show_on_customer_site': true, 'preparation_time': 20}") << true
                               << 20;
        QTest::newRow("shown, no time") << QString("{'id': 7, 'show_on_customer_site': 1, 'preparation_time': 0}")
                                        << true << 0;
        QTest::newRow("not said") << QString("{'id': 7}") << true << 30;
    }
    void storedFlagsReadAsStored()
    {
        QFETCH(QString, json);
        QFETCH(bool, shown);
        QFETCH(int, minutes);
        // The single conversion gets the earlier 30 minutes as an argument, while the load route
        // below gets them afterwards through takeEarlierMinutes(). Both must give way to a time of
        // 0 that the answer states.
        const RestaurantMenuItem one = item(json).toRestaurantMenuItem(30);
        QCOMPARE(one.showOnCustomerSite, shown);
        QCOMPARE(one.preparationMinutes, minutes);

        const QByteArray answer = "{\"status\": true, \"menu_items\": ["
            + QString(json).replace(QLatin1Char('\''), QLatin1Char('"')).toUtf8() + "]}";
        std::optional<PosItemsAnswerOf<PosMenuItems>> read = PosItem::readMenuItemsAnswer(answer.toStdString(), origin);
        QVERIFY(read && read->items && read->items->items.size() == 1);
        read->items->takeEarlierMinutes(QHash<QString, int>{{QStringLiteral("7"), 30}});
        QCOMPARE(read->items->items.first().showOnCustomerSite, shown);
        QCOMPARE(read->items->items.first().preparationMinutes, minutes);
    }

    void conversionCategoryName_data()
    {
        QTest::addColumn<QVariant>("own");
        QTest::addColumn<QVariant>("fallback");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("getter");
        // The stored text and the getter part ways when there is no name: the text stays empty,
        // and categoryName() shows the category id, 6, in its place.
        QTest::newRow("none at all: category id") << QVariant() << QVariant() << QString("") << QString("6");
        QTest::newRow("fallback") << QVariant() << QVariant(QString("Mains")) << QString("Mains") << QString("Mains");
        // An empty name of the dish's own counts as none, so the fallback is used.
        QTest::newRow("empty own name: fallback") << QVariant(QString("")) << QVariant(QString("Mains"))
                                                  << QString("Mains") << QString("Mains");
        QTest::newRow("own name") << QVariant(QString("Soups")) << QVariant(QString("Mains")) << QString("Soups")
                                  << QString("Soups");
    }
    void conversionCategoryName()
    {
        QFETCH(QVariant, own);
        QFETCH(QVariant, fallback);
        QFETCH(QString, value);
        QFETCH(QString, getter);
        PosItem it;
        it.categoryId = 6;
        if (own.isValid())
            it.categoryName = own.toString();
        const std::optional<QString> fb = fallback.isValid() ? std::optional(fallback.toString()) : std::nullopt;
        const RestaurantMenuItem m = it.toRestaurantMenuItem(std::nullopt, fb);
        // The stored name is expected to be present in each row, as an empty text when there is
        // nothing to store, and not as an empty optional.
        QCOMPARE(m.categoryNameValue, std::optional(value));
        QCOMPARE(m.categoryName(), getter);
    }

    void conversionFields()
    {
        const PosItem it = item("{'id': 41, 'item_name': 'Masala Dosa', 'type': 'egg', 'price': '85',"
                                " 'description': 'Crisp', 'menu_id': 2, 'menus': [3], 'image': 'd.jpg',"
                                " 'is_available': 1, 'taxes': [1, 2],"
                                " 'variations': [{'id': 5, 'name': 'Family', 'price': 150}],"
                                " 'modifier_groups': [{'id': 8, 'title': 'Chutney', 'options':"
                                " [{'id': 10, 'name': 'Coconut', 'price': 5}]}]}");
        const RestaurantMenuItem m = it.toRestaurantMenuItem();
        QCOMPARE(m.id, QString("41"));
        QCOMPARE(m.name, QString("Masala Dosa"));
        // The dish has no category id, and the converted dish then carries the text "0". A
        // category with the id 0 could not be told apart from that.
        QCOMPARE(m.categoryId, QString("0"));
        QCOMPARE(m.menuId, QString("2"));
        QCOMPARE(m.menuIds, (QStringList{"2", "3"}));
        QCOMPARE(m.description, QString("Crisp"));
        QCOMPARE(m.price, 85.0);
        QCOMPARE(m.foodType, FoodType::egg);
        QCOMPARE(m.imageUrl, origin + "/user-uploads/item/d.jpg");
        QVERIFY(m.isAvailable);
        QVERIFY(m.showOnCustomerSite);
        QCOMPARE(m.taxIds, std::optional(ids({1, 2})));
        QCOMPARE(m.variations, (QList<RestaurantMenuItemVariation>{{"5", "Family", 150.0}}));
        QCOMPARE(m.modifierGroups.size(), 1);
        const RestaurantModifierGroup &g = m.modifierGroups[0];
        QCOMPARE(g.name, QString("Chutney"));
        // The answer gives a modifier group no description and no rules for choosing. The
        // conversion fills in fixed values: the text "Modifiers", not required, and more than one
        // option allowed.
        QCOMPARE(g.description, QString("Modifiers"));
        QVERIFY(!g.isRequired);
        QVERIFY(g.allowMultiple);
        QCOMPARE(g.options, (QList<RestaurantModifierItem>{{"10", "Coconut", 5.0}}));

        const RestaurantMenuItem bare = item("{'image': 'x.svg'}").toRestaurantMenuItem();
        // The record's photo is none for a drawing, but the converted dish has a plain text, so
        // the absence becomes an empty address. Tax ids, by contrast, come out as a present but
        // empty list.
        QCOMPARE(bare.imageUrl, QString(""));
        QCOMPARE(bare.taxIds, std::optional(ids({})));
        QVERIFY(!bare.isAvailable);
        QCOMPARE(bare.preparationMinutes, 15);
    }

    void conversionMenus_data()
    {
        QTest::addColumn<QVariant>("menuId");
        QTest::addColumn<QList<qint64>>("menuIds");
        QTest::addColumn<QString>("expectedMenuId");
        QTest::addColumn<QStringList>("expectedMenuIds");
        // Menu 0 and no menu look the same after the conversion: both give "0" and an empty list.
        QTest::newRow("menu 0, no list") << QVariant(qint64(0)) << ids({}) << QString("0") << QStringList{};
        QTest::newRow("no menu") << QVariant() << ids({}) << QString("0") << QStringList{};
        // The main menu joins the list when it is above 0 and not there yet, so a search by list
        // also finds the dish under its main menu. 9 is added after 5; 5 in the next row is there
        // already; -1 in the last row is kept as the main menu but left out of the list.
        QTest::newRow("main menu appended") << QVariant(qint64(9)) << ids({5}) << QString("9")
                                            << QStringList{"5", "9"};
        QTest::newRow("main menu not repeated") << QVariant(qint64(5)) << ids({5, 6}) << QString("5")
                                                << QStringList{"5", "6"};
        QTest::newRow("negative main menu not appended") << QVariant(qint64(-1)) << ids({4}) << QString("-1")
                                                         << QStringList{"4"};
    }
    void conversionMenus()
    {
        QFETCH(QVariant, menuId);
        QFETCH(QList<qint64>, menuIds);
        QFETCH(QString, expectedMenuId);
        QFETCH(QStringList, expectedMenuIds);
        PosItem it;
        if (menuId.isValid())
            it.menuId = menuId.toLongLong();
        it.menuIds = menuIds;
        const RestaurantMenuItem m = it.toRestaurantMenuItem();
        QCOMPARE(m.menuId, expectedMenuId);
        QCOMPARE(m.menuIds, expectedMenuIds);
    }

    // A whole load converts each dish as the conversion of that dish alone does, though the load
    // shares the texts its dishes repeat; a text changed afterwards changes that dish alone.
    void conversionOfALoad()
    {
        const std::optional<qint64> mainMenus[] = {std::nullopt, 0, 3, 7, -2};
        const QList<qint64> menuLists[] = {{}, {3}, {3, 7}, {7, 3}, {5, 3, 7}};
        QList<PosItem> load;
        // Main menus change with i % 5 and lists with (i / 5) % 5, so the 25 pairings all occur
        // within 25 dishes and come back 16 times in the 400.
        for (int i = 0; i < 400; ++i) {
            // %1 appears in the name, the description and the image, and the first arg() fills all
            // three. The other ids are multiples of i, so a text shared with the wrong dish would
            // be visible in the comparison.
            PosItem it = item(QStringLiteral("{'item_name': 'Dish %1', 'description': 'A long description of dish %1 as sent',"
                                             " 'variations': [{'id': %2, 'name': 'Half'}],"
                                             " 'modifier_groups': [{'id': 1, 'title': 'Add-ons', 'options': ["
                                             "{'id': %3, 'name': 'Extra'}, {'id': %4, 'name': 'More'}]}],"
                                             " 'order_type_prices': [{'order_type_name': 'Dine In', 'price': 120},"
                                             " {'order_type_id': 2, 'price': 90}, {'order_type_name': 'Dine In', 'price': 130},"
                                             " {'order_type_name': 'Pickup', 'price': 0}],"
                                             " 'image': 'dish-%1.jpg'}")
                                  .arg(i).arg(i * 10).arg(i * 100).arg(i * 100 + 1));
            it.id = 1000 + i;
            it.menuId = mainMenus[i % 5];
            it.menuIds = menuLists[(i / 5) % 5];
            if (i % 3 != 0)
                it.categoryId = 1 + i % 4;
            load.append(it);
        }
        // Kept because the conversion empties load; the dishes are needed again for the one-by-one
        // comparison.
        const QList<PosItem> dishes = load;
        // The 0 for dish 1002 must be ignored like a missing time. That is why the comparison
        // below gives minutes to dish 1001 alone.
        const QHash<QString, int> earlier{{"1001", 25}, {"1002", 0}};
        const QHash<qint64, QString> categories{{1, "Starters"}, {2, "Mains"}};
        QList<RestaurantMenuItem> converted = PosItem::toRestaurantMenuItems(load, earlier, categories);
        QVERIFY(load.isEmpty());
        QCOMPARE(converted.size(), dishes.size());
        for (qsizetype i = 0; i < dishes.size(); ++i) {
            const PosItem &dish = dishes.at(i);
            const std::optional<int> minutes = dish.id == 1001 ? std::optional(25) : std::nullopt;
            // Categories 3 and 4 are not in the map, so value() returns a null text for them, and
            // the call below turns that into no fallback. A dish without a category id has no
            // fallback either.
            const std::optional<QString> category =
                dish.categoryId ? categories.value(*dish.categoryId, QString()) : std::optional<QString>();
            const RestaurantMenuItem alone =
                dish.toRestaurantMenuItem(minutes, category && !category->isNull() ? category : std::nullopt);
            QVERIFY2(converted.at(i) == alone, qPrintable(QString::number(i)));
        }

        // From here on shared texts are changed through one dish, and the others are checked for
        // side effects. The first id, "1000", gets a 7 at its end, and the first option's id, "0",
        // is overwritten with 9.
        RestaurantMenuItem &first = converted[0];
        first.id.append(u'7');
        first.modifierGroups[0].options[0].id[0] = u'9';
        // Dish 5 has no main menu and the list {3}, so its text becomes "31". Dish 6 uses the same
        // list and must still read "3".
        converted[5].menuIds.first().append(u'1');
        QCOMPARE(first.id, QString("10007"));
        QCOMPARE(first.modifierGroups.at(0).options.at(0).id, QString("9"));
        QCOMPARE(converted.at(0).modifierGroups.at(0).options.at(1).id, QString("1"));
        QCOMPARE(converted.at(1).id, QString("1001"));
        // This view finds its length from the terminating null, so it would run on into
        // neighbouring characters if the id were a piece of a longer shared text without an end of
        // its own.
        QCOMPARE(QStringView(converted.at(1).id.utf16()), QStringView(u"1001"));  // ends where it should
        QCOMPARE(converted.at(1).variations.at(0).variantId, QString("10"));
        QCOMPARE(converted.at(1).imageUrl, origin + "/user-uploads/item/dish-1.jpg");
        QCOMPARE(converted.at(5).menuIds, QStringList{"31"});
        QCOMPARE(converted.at(6).menuIds, QStringList{"3"});
        // Traced: 'Dine In' is 120 and then 130, and the later one stays; the entry with id 2 is
        // named "Type 2"; 'Pickup' at 0 is dropped.
        QCOMPARE(converted.at(2).orderTypePrices,
                 std::optional(RestaurantOrderTypePrices{{"Dine In", 130.0}, {"Type 2", 90.0}}));
        QCOMPARE(converted.at(2).modifierGroups.at(0).name, QString("Add-ons"));
        QCOMPARE(converted.at(2).modifierGroups.at(0).options.at(1).name, QString("More"));
    }

    void convertedDishPricesByOrderType()
    {
        const RestaurantMenuItem m = item("{'price': 0, 'order_type_prices': ["
                                          "{'order_type_name': 'Dine In', 'price': '150'},"
                                          "{'order_type_name': 'Pickup', 'price': 120}]}")
                                         .toRestaurantMenuItem();
        // The base price is 0, so the dish takes the lowest order-type price, 120. Takeaway finds
        // its own price under the name 'Pickup'. Delivery has no entry and falls back to the
        // dish's 120.
        QCOMPARE(m.price, 120.0);
        QCOMPARE(m.getPriceForOrderType(OrderType::dineIn), 150.0);
        QCOMPARE(m.getPriceForOrderType(OrderType::takeaway), 120.0);
        QCOMPARE(m.getPriceForOrderType(OrderType::delivery), 120.0);
    }

    // A portion's own order-type and platform prices are read with it (from the tree and from the
    // answer's text alike, and into menu items); the POS prices the first portion by them.
    void portionPricesByOrderType()
    {
        const QString json = "{'id': 7, 'price': 200, 'variations': ["
                             "{'id': 71, 'variation': 'Regular', 'price': 200, 'order_type_prices': ["
                             "{'order_type_id': 1, 'order_type_name': 'Dine In', 'price': 210},"
                             "{'order_type_id': 2, 'order_type_name': 'Pickup', 'price': '190'},"
                             "{'delivery_platform_id': 3, 'order_type_name': 'Zing Eats', 'price': 240},"
                             "{'order_type_name': 'Delivery', 'price': 0}]},"
                             "{'id': 72, 'variation': 'Large', 'price': 300}]}";
        const PosItem read = item(json);
        // Reading keeps the four entries, the one at price 0 included. It is the conversion that
        // leaves 'Delivery' out, which is why the map below has three. The entry with a platform
        // id is kept under its name like the others.
        QCOMPARE(read.variations.at(0).orderTypePrices.size(), 4);
        QVERIFY(read.variations.at(1).orderTypePrices.isEmpty());
        const RestaurantMenuItem m = read.toRestaurantMenuItem();
        const RestaurantOrderTypePrices own{{"Dine In", 210.0}, {"Pickup", 190.0}, {"Zing Eats", 240.0}};
        QCOMPARE(m.variations.at(0).orderTypePrices, std::optional(own));
        // A portion without prices of its own has no map, and not an empty one.
        QCOMPARE(m.variations.at(1).orderTypePrices, std::optional<RestaurantOrderTypePrices>());
        QCOMPARE(read.variations.at(0).toRestaurantVariation().orderTypePrices, std::optional(own));
        // Read into menu items at once, the same.
        const QString answer = "{\"status\": true, \"menu_items\": [" + QString(json).replace(QLatin1Char('\''), QLatin1Char('"')) + "]}";
        const std::optional<PosItemsAnswerOf<PosMenuItems>> menu = PosItem::readMenuItemsAnswer(answer.toStdString(), origin);
        QVERIFY(menu && menu->items && menu->items->items.size() == 1);
        QCOMPARE(menu->items->items.first().variations, m.variations);

        // Dine in and takeaway come from the first portion's own prices, 210 and 190. Its delivery
        // price of 0 was dropped, so delivery ends at 200, the price that both the dish and this
        // portion carry.
        QCOMPARE(m.getPriceForOrderType(OrderType::dineIn), 210.0);
        QCOMPARE(m.getPriceForOrderType(OrderType::takeaway), 190.0);
        QCOMPARE(m.getPriceForOrderType(OrderType::delivery), 200.0);

        // A list of portion prices that is not a list of objects fails the dish, as the dish's own.
        QVERIFY_THROWS_EXCEPTION(ParseError, item("{'id': 8, 'variations': [{'id': 81, 'order_type_prices': [5]}]}"));
    }

    // ---- reference records ----
    void category()
    {
        // A category takes its name from category_name alone; a value under name is not used and
        // the name stays empty. Dishes do accept name inside a category object, so the two rules
        // must not be merged.
        QCOMPARE(PosCategory::fromJson(j("{'id': 3, 'name': 'Soups'}")), (PosCategory{3, ""}));
        QCOMPARE(PosCategory::fromJson(j("{'id': '4', 'category_name': 'Rice'}")), (PosCategory{4, "Rice"}));
    }

    void menu_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("sortOrder");
        // The menu name is trimmed, unlike a table's area name below. The sort order follows the
        // rule for ids: the text '2' is read, while the real 2.0 in the next row gives 0.
        QTest::newRow("trimmed") << QString("{'menu_name': '  Lunch ', 'sort_order': '2'}") << QString("Lunch")
                                 << qint64(2);
        QTest::newRow("name key, real sort order") << QString("{'name': 'Bar', 'sort_order': 2.0}") << QString("Bar")
                                                   << qint64(0);
        QTest::newRow("nothing") << QString("{}") << QString("") << qint64(0);
    }
    void menu()
    {
        QFETCH(QString, json);
        QFETCH(QString, name);
        QFETCH(qint64, sortOrder);
        const PosMenu m = PosMenu::fromJson(j(json));
        QCOMPARE(m.menuName, name);
        QCOMPARE(m.sortOrder, sortOrder);
    }

    void waiter()
    {
        // A waiter whose id cannot be read is still a record, with id 0, and does not raise an
        // error.
        QCOMPARE(PosWaiter::fromJson(j("{'id': 'x', 'name': 'Ravi'}")), (PosWaiter{0, "Ravi"}));
    }

    void tax_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("percent");
        // tax_percent is not null, so it decides although it cannot be read: the result is 0 and
        // not the 5 under percent. Null, in the last row, does pass on. Without a name the tax is
        // called "Tax".
        QTest::newRow("unreadable tax_percent decides") << QString("{'tax_percent': 'five', 'percent': 5}")
                                                        << QString("Tax") << 0.0;
        QTest::newRow("percent only") << QString("{'name': 'GST', 'percent': 5}") << QString("GST") << 5.0;
        QTest::newRow("tax_name first, text percent") << QString("{'tax_name': 'CGST', 'name': 'x', 'tax_percent': '2.5'}")
                                                      << QString("CGST") << 2.5;
        QTest::newRow("null tax_percent passes on") << QString("{'tax_percent': null, 'percent': '9'}")
                                                    << QString("Tax") << 9.0;
    }
    void tax()
    {
        QFETCH(QString, json);
        QFETCH(QString, name);
        QFETCH(double, percent);
        const PosTax t = PosTax::fromJson(j(json));
        QCOMPARE(t.name, name);
        QCOMPARE(t.percent, percent);
    }

    void deliveryPlatformFlags_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("isActive");
        QTest::addColumn<bool>("isDefault");
        // A platform counts as active unless told otherwise, and as default only when told so.
        QTest::newRow("nothing") << QString("{}") << true << false;
        QTest::newRow("is_active 0") << QString("{'is_active': 0}") << false << false;
        // The text '0' does not switch a platform off, although the number 0 and false do. This
        // differs from show_on_customer_site of a dish, where the text '0' does hide it.
        QTest::newRow("is_active text 0") << QString("{'is_active': '0'}") << true << false;
        QTest::newRow("is_active false") << QString("{'is_active': false, 'is_default': true}") << false << true;
        // The status can switch a platform off even though is_active is true. It must be written
        // exactly 'inactive'; with a capital, in the next row, it has no effect.
        QTest::newRow("status inactive") << QString("{'is_active': true, 'status': 'inactive'}") << false << false;
        QTest::newRow("status Inactive") << QString("{'status': 'Inactive', 'is_default': 1}") << true << true;
        QTest::newRow("default text 1") << QString("{'is_default': '1'}") << true << false;
        QTest::newRow("default text true") << QString("{'is_default': 'true'}") << true << false;
    }
    void deliveryPlatformFlags()
    {
        QFETCH(QString, json);
        QFETCH(bool, isActive);
        QFETCH(bool, isDefault);
        const PosDeliveryPlatform p = PosDeliveryPlatform::fromJson(j(json));
        QCOMPARE(p.isActive, isActive);
        QCOMPARE(p.isDefault, isDefault);
    }

    void deliveryPlatformFields()
    {
        // Each value comes from a second-choice key here: icon, photo_url, code and subtitle.
        // delivery_fee is present but unreadable, so the fee is 0 and the 40 under fee is not
        // used; the second platform shows that fee counts when delivery_fee is missing.
        const PosDeliveryPlatform a = PosDeliveryPlatform::fromJson(
            j("{'id': 2, 'platform_name': 'Swiftbite', 'icon': 'sb', 'photo_url': 'https://cdn.test/sb.png',"
              " 'code': 'SB', 'subtitle': 'Fast', 'delivery_fee': 'abc', 'fee': 40}"));
        QCOMPARE(a.name, QString("Swiftbite"));
        QCOMPARE(a.logo, std::optional<QString>("sb"));
        QCOMPARE(a.logoUrl, std::optional<QString>("https://cdn.test/sb.png"));
        QCOMPARE(a.slug, QString("SB"));
        QCOMPARE(a.description, std::optional<QString>("Fast"));
        QCOMPARE(a.deliveryFee, 0.0);
        const PosDeliveryPlatform b = PosDeliveryPlatform::fromJson(j("{'fee': '25.5'}"));
        QCOMPARE(b.deliveryFee, 25.5);
        QVERIFY(!b.logo && !b.logoUrl && !b.description);
        QCOMPARE(b.name, QString(""));
    }

    void orderType()
    {
        // The type is not derived from the slug: 'dine-in' stays as sent, while the missing type
        // becomes "dine_in". A null type gets the same default in the next check, where a value
        // under name is also ignored.
        QCOMPARE(PosOrderType::fromJson(j("{'id': 1, 'slug': 'dine-in', 'order_type_name': 'Dine In'}")),
                 (PosOrderType{1, "dine-in", "Dine In", "dine_in"}));
        QCOMPARE(PosOrderType::fromJson(j("{'type': null, 'name': 'X'}")), (PosOrderType{0, "", "", "dine_in"}));
        QCOMPARE(PosOrderType::fromJson(j("{'type': 'delivery'}")).type, QString("delivery"));
    }

    void customer()
    {
        // A phone sent as a number becomes text, and delivery_address goes before address. The
        // second customer shows that address is used when the first key is missing and that a null
        // phone is none, not an empty text.
        const PosCustomer a = PosCustomer::fromJson(
            j("{'id': 7, 'name': 'Asha', 'phone': 98450, 'phone_code': '91', 'delivery_address': 'MG Road',"
              " 'address': 'Home'}"));
        QCOMPARE(a.phone, std::optional<QString>("98450"));
        QCOMPARE(a.phoneCode, std::optional<QString>("91"));
        QCOMPARE(a.address, std::optional<QString>("MG Road"));
        QVERIFY(!a.email.has_value());
        const PosCustomer b = PosCustomer::fromJson(j("{'address': 'Home', 'phone': null}"));
        QVERIFY(!b.phone.has_value());
        QCOMPARE(b.address, std::optional<QString>("Home"));
        QCOMPARE(b.name, QString(""));
    }

    // ---- tables ----
    void tableStatus_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<TableStatus>("expected");
        QTest::newRow("nothing") << QString("{}") << TableStatus::available;
        QTest::newRow("active order billed") << QString("{'active_order': {'status': 'billed'}}")
                                             << TableStatus::billed;
        QTest::newRow("any other active order") << QString("{'active_order': {'status': 'open'}}")
                                                << TableStatus::occupied;
        QTest::newRow("active order without status") << QString("{'active_order': {}}") << TableStatus::occupied;
        // available_status is compared by exact case. An unrecognised value is not an error: the
        // active order then decides, so the table is available here and occupied in the next row.
        QTest::newRow("Running not recognised, no order") << QString("{'available_status': 'Running'}")
                                                          << TableStatus::available;
        QTest::newRow("Running not recognised, with order")
            << QString("{'available_status': 'Running', 'active_order': {'id': 1}}") << TableStatus::occupied;
        QTest::newRow("running") << QString("{'available_status': 'running'}") << TableStatus::occupied;
        // A recognised available_status is stronger than the order, so the billed order does not
        // change the reserved table.
        QTest::newRow("reserved beats billed order")
            << QString("{'available_status': 'reserved', 'active_order': {'status': 'billed'}}")
            << TableStatus::reserved;
        QTest::newRow("billed") << QString("{'available_status': 'billed'}") << TableStatus::billed;
        QTest::newRow("status key not consulted") << QString("{'status': 'running'}") << TableStatus::available;
        // The table is billed because of the order's status; order_status does not count for this.
        // The next row shows that here, unlike with available_status, capitals make no difference.
        QTest::newRow("status billed, order_status differs")
            << QString("{'active_order': {'status': 'billed', 'order_status': 'served'}}") << TableStatus::billed;
        QTest::newRow("Billed in capitals") << QString("{'active_order': {'status': 'Billed'}}")
                                            << TableStatus::billed;
        QTest::newRow("order status served") << QString("{'active_order': {'status': 'served'}}")
                                             << TableStatus::occupied;
    }
    void tableStatus()
    {
        QFETCH(QString, json);
        QFETCH(TableStatus, expected);
        QCOMPARE(PosTable::fromJson(j(json)).parsedStatus(), expected);
    }

    void tableFields_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<qint64>("seats");
        QTest::addColumn<QString>("area");
        // Four seats stand in for a number that is missing or cannot be used, including the whole
        // real 6.0. The blanks around the area name are kept.
        QTest::newRow("defaults") << QString("{}") << qint64(4) << QString("Main Area");
        QTest::newRow("text seats") << QString("{'seating_capacity': '6', 'area_name': ' Patio '}") << qint64(6)
                                    << QString(" Patio ");
        QTest::newRow("word seats") << QString("{'seating_capacity': 'six'}") << qint64(4) << QString("Main Area");
        QTest::newRow("real seats") << QString("{'seating_capacity': 6.0}") << qint64(4) << QString("Main Area");
    }
    void tableFields()
    {
        QFETCH(QString, json);
        QFETCH(qint64, seats);
        QFETCH(QString, area);
        const PosTable t = PosTable::fromJson(j(json));
        QCOMPARE(t.seatingCapacity, seats);
        QCOMPARE(t.areaName, area);
        QCOMPARE(t.availableStatus, QString("available"));
        QCOMPARE(t.tableCode, QString(""));
        QVERIFY(!t.activeOrder.has_value());
    }

    void activeOrderFields()
    {
        const PosTable t = PosTable::fromJson(
            j("{'id': '5', 'table_code': 'T5', 'active_order': {'id': 88, 'order_number': 'ORD-0042',"
              " 'formatted_order_number': '#42', 'total': '980.5', 'order_status': 'served', 'status': 'open'}}"));
        QCOMPARE(t.id, 5);
        QCOMPARE(t.tableCode, QString("T5"));
        QVERIFY(t.activeOrder.has_value());
        const PosActiveOrder &o = *t.activeOrder;
        QCOMPARE(o.id, 88);
        QCOMPARE(o.orderNumber, QString("ORD-0042"));
        // The two numbers are stored apart, and so are order_status and status: the first is what
        // the converted table prefers to show, the second is what decides whether the table is
        // billed.
        QCOMPARE(o.formattedOrderNumber, std::optional<QString>("#42"));
        QCOMPARE(o.total, 980.5);
        QCOMPARE(o.orderStatus, std::optional<QString>("served"));
        QCOMPARE(o.status, std::optional<QString>("open"));
        // The thousands comma makes the text unreadable as a number, so the total is 0 and not 1
        // or 1250.
        const PosActiveOrder bare = PosActiveOrder::fromJson(j("{'total': '1,250.00'}"));
        QCOMPARE(bare.total, 0.0);
        QVERIFY(!bare.formattedOrderNumber && !bare.orderStatus && !bare.status);
    }

    void toRestaurantTable_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<TableStatus>("status");
        QTest::addColumn<QVariant>("orderId");
        QTest::addColumn<double>("total");
        QTest::addColumn<QVariant>("orderNumber");
        QTest::addColumn<QVariant>("orderStatus");
        QTest::newRow("no active order") << QString("{'available_status': 'reserved'}") << TableStatus::reserved
                                         << QVariant() << 0.0 << QVariant() << QVariant();
        // The digits of ORD-0042 are 0042, read as 42. As the order has no order_status, its
        // status 'open' is reported in that place.
        QTest::newRow("prefixed number") << QString("{'active_order': {'id': 88, 'order_number': 'ORD-0042',"
                                                    " 'total': 980.5, 'status': 'open'}}")
                                         << TableStatus::occupied << QVariant(QString("88")) << 980.5
                                         << QVariant(qint64(42)) << QVariant(QString("open"));
        // With no digits to collect, the order's id 17 serves as its number. The two status keys
        // part here: status makes the table billed, while order_status is what is reported.
        QTest::newRow("number without digits takes the id")
            << QString("{'active_order': {'id': 17, 'order_number': 'pending', 'order_status': 'served',"
                       " 'status': 'billed'}}")
            << TableStatus::billed << QVariant(QString("17")) << 0.0 << QVariant(qint64(17))
            << QVariant(QString("served"));
        // Digits are collected from the whole text and joined, so A1-B2 gives 12. The order has no
        // id, and the table then reports the id "0".
        QTest::newRow("digits spread out") << QString("{'active_order': {'order_number': 'A1-B2'}}")
                                           << TableStatus::occupied << QVariant(QString("0")) << 0.0
                                           << QVariant(qint64(12)) << QVariant();
        // Twenty nines do not fit in qint64, whose largest value has nineteen digits, so the id 3
        // is used instead of an overflowed number.
        QTest::newRow("too many digits takes the id")
            << QString("{'active_order': {'id': 3, 'order_number': '99999999999999999999'}}")
            << TableStatus::occupied << QVariant(QString("3")) << 0.0 << QVariant(qint64(3)) << QVariant();
    }
    void toRestaurantTable()
    {
        QFETCH(QString, json);
        QFETCH(TableStatus, status);
        QFETCH(QVariant, orderId);
        QFETCH(double, total);
        QFETCH(QVariant, orderNumber);
        QFETCH(QVariant, orderStatus);
        const RestaurantTable t = PosTable::fromJson(j(json)).toRestaurantTable();
        QCOMPARE(t.status, status);
        QCOMPARE(opt(t.activeOrderId), orderId);
        QCOMPARE(t.activeOrderTotal, total);
        QCOMPARE(t.activeOrderNumber ? QVariant(*t.activeOrderNumber) : QVariant(), orderNumber);
        QCOMPARE(opt(t.activeOrderStatus), orderStatus);
    }

    void toRestaurantTableFields()
    {
        const RestaurantTable t = PosTable::fromJson(j("{'id': 9, 'table_code': 'T9', 'area_name': ' Terrace ',"
                                                       " 'seating_capacity': '6'}"))
                                      .toRestaurantTable();
        QCOMPARE(t.id, QString("9"));
        QCOMPARE(t.tableCode, QString("T9"));
        QCOMPARE(t.areaName, QString(" Terrace "));
        QCOMPARE(t.seatingCapacity, 6);
        QVERIFY(!t.areaId && !t.qrCodeUrl && !t.tableOrderUrl && !t.hash);
        QCOMPARE(PosTable::fromJson(j("{}")).toRestaurantTable().areaName, QString("Main Area"));

        // Screens read the status through the meta-object and branch on its position.
        const PosTable billed = PosTable::fromJson(j("{'available_status': 'billed'}"));
        // The property is looked up by name as text, so renaming it would compile and fail only
        // here and in the screens. readOnGadget() is used because the record is a plain value read
        // through its address and not a QObject.
        const QMetaProperty status = PosTable::staticMetaObject.property(
            PosTable::staticMetaObject.indexOfProperty("parsedStatus"));
        QVERIFY(status.isEnumType());
        QCOMPARE(status.readOnGadget(&billed).toInt(), int(TableStatus::billed));
    }

    void activeOrderNotAnObjectFails_data()
    {
        QTest::addColumn<QString>("json");
        // An order of the wrong kind fails the table, even false, which a server might send to
        // mean none. Null alone is accepted as no order, as the check at the end of the next slot
        // shows.
        QTest::newRow("list") << QString("{'active_order': []}");
        QTest::newRow("text") << QString("{'active_order': 'none'}");
        QTest::newRow("false") << QString("{'active_order': false}");
    }
    void activeOrderNotAnObjectFails()
    {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(ParseError, PosTable::fromJson(j(json)));
        QVERIFY(!PosTable::fromJson(j("{'active_order': null}")).activeOrder.has_value());
    }
};

// The moc include below has to stay and has to follow the class: a class with Q_OBJECT declared in
// a .cpp file gets its meta-object code from there, and without it the test does not link.
QUENMORA_TEST(TestPosRecords)
#include "tst_pos_records.moc"
