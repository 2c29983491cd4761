// Item categories and menus: the category load with its dish counts, add, rename and delete with
// their banners and reloads, the local order, and menu creation.
#include "TestMain.h"
#include "FloorFixture.h"
#include "FixedClock.h"
#include "RecordBuilders.h"

#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/RestaurantMenuItem.h"

using quenmora::test::await;
using quenmora::test::FloorFixture;
using quenmora::wire::Json;

namespace {

// Fills id and name and leaves itemCount at the record's default, so a test that compares counts
// has to get them from a load rather than from this helper.
RestaurantItemCategoryRecord record(const QString &id, const QString &name)
{
    RestaurantItemCategoryRecord r;
    r.id = id;
    r.name = name;
    return r;
}

// All dishes built here share the id "d", so a count taken over them must come from the category
// fields and not from distinct dish ids. Without a categoryName the category is known only by its
// id.
RestaurantMenuItem dishIn(const QString &categoryId, std::optional<QString> categoryName = std::nullopt)
{
    return quenmora::test::dish(QStringLiteral("d"), QStringLiteral("Dish"), 10, {.categoryName = categoryName}, categoryId);
}

QString described(const RestaurantItemCategoryRecord &r)
{
    // Gives one line as id|name|count, for example "3|Starters|2". An entry without an id starts
    // with the bar, as in "|Mains|0", so a missing id shows up in the comparison.
    return r.id + QLatin1Char('|') + r.name + QLatin1Char('|') + QString::number(r.itemCount);
}

QStringList describedAll(const RestaurantController &c)
{
    QStringList out;
    for (const RestaurantItemCategoryRecord &r : c.catalogue().itemCategories())
        out.append(described(r));
    return out;
}

// A catalogue load that changes nothing (every request refused) and ends at once.
void scriptQuietCatalogue(FloorFixture &f)
{
    // The refusal is in the body ("status" false) while the HTTP status stays 200. The
    // item-categories route is left out, because the add and rename tests assert on requests to it
    // and script it themselves where its answer matters.
    for (const char *path : {"/api/v1/pos/items", "/api/v1/menu-items", "/api/v1/pos/menus", "/api/v1/menus",
                             "/api/v1/pos/categories"})
        f.server->on("GET", QString::fromLatin1(path)).reply(200, Json{{"status", false}});
}

}  // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. Every test builds its own FloorFixture, so lists, banners and recorded requests
// start afresh for each row. Tests that start a catalogue load without awaiting it must wait for
// it to end before the fixture goes out of scope.
class TestCategories : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadNamesAndCounts()
    {
        FloorFixture f;
        // Gives the count two ways to match "Starters": the first dish carries the id "3", the
        // second an unknown id "x" but the name "STARTERS", which matches regardless of case. The
        // third, with id "4", belongs to neither category. That makes 2 for Starters and 0 for
        // Mains.
        f.c().catalogue().menuItems().replace({dishIn(QStringLiteral("3")),
            dishIn(QStringLiteral("x"), QStringLiteral("STARTERS")), dishIn(QStringLiteral("4"))});
        // The first entry has a numeric id that becomes the text "3", and a padded name that is
        // trimmed. The second has no id, so its id stays empty, and shows that "category_name"
        // wins over "name" when both are present.
        f.server->on("GET", "/api/v1/item-categories")
            .reply(200, Json{{"data", Json::array({Json{{"id", 3}, {"name", " Starters "}},
                                                   Json{{"category_name", "Mains"}, {"name", "ignored"}}})}});
        await(f.c().catalogue().fetchItemCategoriesApi());
        QCOMPARE(describedAll(f.c()), (QStringList{QStringLiteral("3|Starters|2"), QStringLiteral("|Mains|0")}));
    }

    void emptyOrFailedLoadKeepsTheCategories_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("serverDown");
        QTest::newRow("no categories") << QByteArray("{\"status\":true,\"item_categories\":[]}") << false;
        // The first entry is an object, but the 2 after it is not. The list must not be replaced
        // by the readable part alone: one bad entry leaves the earlier categories standing.
        QTest::newRow("entry not an object") << QByteArray("{\"categories\":[{\"id\":1},2]}") << false;
        QTest::newRow("server down") << QByteArray() << true;
    }
    void emptyOrFailedLoadKeepsTheCategories()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, serverDown);
        FloorFixture f;
        // The old entry makes a kept list tell apart from one that was cleared or replaced by the
        // answer.
        f.c().catalogue().itemCategories().replace({record(QStringLiteral("1"), QStringLiteral("Old"))});
        f.server->on("GET", "/api/v1/item-categories").replyText(200, body, "application/json");
        // Stopping the server after the route was scripted means the request gets no answer at
        // all, so the empty body of that row plays no part.
        if (serverDown)
            f.server->stop();
        await(f.c().catalogue().fetchItemCategoriesApi());
        QCOMPARE(f.c().catalogue().categories(), QStringList {QStringLiteral("Old")});
    }

    void addReloadsTheCategoriesThenStartsTheCatalogue()
    {
        FloorFixture f;
        scriptQuietCatalogue(f);
        // "status" false but "success" true counts as accepted.
        f.server->on("POST", "/api/v1/item-categories").reply(201, Json{{"status", false}, {"success", true}, {"message", "Server text"}});
        // The list is expected to be read twice, at positions 0 and 2 of the trail, with the POST
        // between them at position 1.
        f.server->on("GET", "/api/v1/item-categories").reply(200, Json{{"item_categories", Json::array({Json{{"id", 8}, {"category_name", "Soups"}}})}});
        await(f.c().catalogue().addItemCategory(QStringLiteral("Soups")));
        // The categories were never loaded here: they are read before the add is sent.
        QCOMPARE(f.trail().first(), QStringLiteral("GET /api/v1/item-categories"));
        // Comparing the whole dumped body also fails if a further key is sent along with
        // "category_name".
        QCOMPARE(f.server->requestsTo("POST", "/api/v1/item-categories").value(0).json().dump(),
                 Json({{"category_name", "Soups"}}).dump());
        // The banner is built from the name that was added; the "Server text" of the accepted
        // answer must not appear in it.
        QCOMPARE(f.banners->lines(), QStringList{QStringLiteral("success: Category \"Soups\" added successfully")});
        // The categories were awaited; the catalogue load was only started.
        QCOMPARE(f.c().catalogue().categories(), QStringList {QStringLiteral("Soups")});
        QCOMPARE(f.trail().at(2), QStringLiteral("GET /api/v1/item-categories"));
        // The add returns before the catalogue load has sent its requests, so the test has to wait
        // for one to arrive instead of reading the trail straight away.
        QVERIFY(f.waitFor("GET", QStringLiteral("/api/v1/pos/categories")));
        // Lets the load started in the background finish while the fixture it works on still
        // exists.
        QTRY_VERIFY(!f.c().catalogue().isMenuFetchInFlight());
    }

    // Unlike an add, a rename reads nothing first: the PUT is request 0 and the category reload is
    // request 1. The success text is fixed, so the server's "ignored" stays out of the banner.
    void renameSendsPut()
    {
        FloorFixture f;
        scriptQuietCatalogue(f);
        f.server->on("PUT", "/api/v1/item-categories/8").reply(200, Json{{"status", true}, {"message", "ignored"}});
        await(f.c().catalogue().updateItemCategory(QStringLiteral("8"), QStringLiteral("Broths")));
        QCOMPARE(f.trail().first(), QStringLiteral("PUT /api/v1/item-categories/8"));
        QCOMPARE(f.server->requests().first().json().dump(), Json({{"category_name", "Broths"}}).dump());
        QCOMPARE(f.banners->lines(), QStringList{QStringLiteral("success: Category updated successfully")});
        QCOMPARE(f.trail().at(1), QStringLiteral("GET /api/v1/item-categories"));
        QTRY_VERIFY(!f.c().catalogue().isMenuFetchInFlight());
    }

    void refusalTexts_data()
    {
        // Selects the call in the switch below: 0 adds, 1 renames, and anything else deletes.
        QTest::addColumn<int>("operation");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("banner");
        // The rows walk down the order of texts: "message" comes before "error", and a body with
        // neither falls back to a sentence of the operation's own.
        QTest::newRow("add: message") << 0 << QByteArray("{\"status\":false,\"message\":\"Exists\",\"error\":\"e\"}")
                                      << QStringLiteral("Exists");
        QTest::newRow("add: error") << 0 << QByteArray("{\"status\":false,\"error\":\"Duplicate\"}") << QStringLiteral("Duplicate");
        QTest::newRow("add: fixed") << 0 << QByteArray("{\"status\":\"true\"}") << QStringLiteral("Failed to add category");
        QTest::newRow("rename: fixed") << 1 << QByteArray("{}") << QStringLiteral("Failed to update category");
        QTest::newRow("delete: fixed") << 2 << QByteArray("{\"success\":1}") << QStringLiteral("Failed to delete category");
    }
    void refusalTexts()
    {
        QFETCH(int, operation);
        QFETCH(QByteArray, body);
        QFETCH(QString, banner);
        FloorFixture f;
        f.c().catalogue().itemCategories().replace({record(QStringLiteral("8"), QStringLiteral("Soups"))});
        // All three write routes get the same refusal, so the row's operation alone decides which
        // one is hit, and a call to the wrong route would show in the banner.
        f.server->on("POST", "/api/v1/item-categories").replyText(422, body, "application/json");
        f.server->on("PUT", "/api/v1/item-categories/8").replyText(422, body, "application/json");
        f.server->on("DELETE", "/api/v1/item-categories/8").replyText(422, body, "application/json");
        switch (operation) {
        case 0: await(f.c().catalogue().addItemCategory(QStringLiteral("Soups"))); break;
        case 1: await(f.c().catalogue().updateItemCategory(QStringLiteral("8"), QStringLiteral("Broths"))); break;
        default: await(f.c().catalogue().deleteItemCategory(QStringLiteral("8"))); break;
        }
        QCOMPARE(f.banners->lines(), QStringList{QStringLiteral("error: ") + banner});
        // One write; an add reads the categories first (they were never loaded here).
        QCOMPARE(f.trail().size() - f.server->count("GET", "/api/v1/item-categories"), 1);
        QCOMPARE(f.server->count("GET", "/api/v1/item-categories"), operation == 0 ? 1 : 0);
        // A refused write leaves the list as it was seeded: the add puts in no second "Soups", the
        // rename does not show "Broths", and the delete takes nothing out.
        QCOMPARE(f.c().catalogue().categories(), QStringList {QStringLiteral("Soups")});
    }

    void deleteRemovesLocallyAndStartsTheCatalogue()
    {
        FloorFixture f;
        scriptQuietCatalogue(f);
        // Two records share the id 8 under different names, on either side of 9. Only "Mains" may
        // be left, which shows that the removal goes by id and takes every match, not just the
        // first.
        f.c().catalogue().itemCategories().replace(
            {record(QStringLiteral("8"), QStringLiteral("Soups")), record(QStringLiteral("9"), QStringLiteral("Mains")),
                record(QStringLiteral("8"), QStringLiteral("Soups again"))});
        f.server->on("DELETE", "/api/v1/item-categories/8").reply(200, Json{{"status", true}});
        await(f.c().catalogue().deleteItemCategory(QStringLiteral("8")));
        QCOMPARE(f.c().catalogue().categories(), QStringList {QStringLiteral("Mains")});
        QCOMPARE(f.banners->lines(), QStringList{QStringLiteral("success: Category deleted successfully")});
        QVERIFY(f.waitFor("GET", QStringLiteral("/api/v1/pos/items")));
        // The entry is taken out of the local list, so the item-categories route is not read
        // again, unlike after an add or a rename.
        QCOMPARE(f.server->count("GET", QStringLiteral("/api/v1/item-categories")), 0);
        QTRY_VERIFY(!f.c().catalogue().isMenuFetchInFlight());
    }

    void reorder_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("order");
        // The target is a slot counted before the entry is taken out. Moving 0 to slot 3 removes
        // A, which leaves BCD and shifts the slot to 2, so A lands between C and D: BCAD. Slot 4,
        // one past the last entry, therefore means the end.
        QTest::newRow("0 to slot 3") << 0 << 3 << QStringLiteral("BCAD");
        QTest::newRow("0 to the end") << 0 << 4 << QStringLiteral("BCDA");
        QTest::newRow("3 to the top") << 3 << 0 << QStringLiteral("DABC");
        QTest::newRow("onto itself") << 1 << 1 << QStringLiteral("ABCD");
        // Index 7 lies outside the four entries, so the call must leave the order alone.
        QTest::newRow("out of range") << 7 << 0 << QStringLiteral("ABCD");
    }
    void reorder()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, order);
        FloorFixture f;
        QList<RestaurantItemCategoryRecord> list;
        for (const QChar c : QStringLiteral("ABCD"))
            list.append(record(QString(c), QString(c)));
        f.c().catalogue().itemCategories().replace(list);
        f.c().catalogue().reorderItemCategories(from, to);
        QCOMPARE(f.c().catalogue().categories().join(QString()), order);
        // The order is kept locally only; moving an entry must not send anything to the server.
        QVERIFY(f.server->requests().isEmpty());
    }

    void createMenuAppendsToBothLists_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("id");
        QTest::addColumn<qint64>("posId");
        // The id is looked for in "menu" first, then in "data", and last made from the clock. In
        // the second row "menu" is present but has no id, so "12" comes from "data" and also
        // becomes the number 12. Without any id the text is "m_" plus the clock's milliseconds,
        // and the number is those milliseconds alone.
        QTest::newRow("menu id") << QByteArray("{\"status\":true,\"menu\":{\"id\":9}}") << QStringLiteral("9") << qint64(9);
        QTest::newRow("data id") << QByteArray("{\"success\":true,\"menu\":{\"name\":\"x\"},\"data\":{\"id\":\"12\"}}")
                                 << QStringLiteral("12") << qint64(12);
        QTest::newRow("no id") << QByteArray("{\"status\":true}") << QStringLiteral("m_1760000000123") << qint64(1760000000123);
    }
    void createMenuAppendsToBothLists()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, id);
        QFETCH(qint64, posId);
        FloorFixture f;
        // The clock has to be fixed before the menu is created, since the "no id" row expects
        // exactly this value in both ids.
        quenmora::test::FixedClock clock(QDateTime::fromMSecsSinceEpoch(1760000000123));
        PosMenu existing;
        existing.id = 1;
        // Two existing menus with the same id 1 make the expected sort order clear: it is the list
        // size plus one, 2 + 1 = 3, and not the highest id plus one, which would be 2.
        f.c().catalogue().posMenus().replace({existing, existing});
        f.server->on("POST", "/api/v1/menus").replyText(201, reply, "application/json");
        QVERIFY(await(f.c().catalogue().createMenuApi(QStringLiteral("Brunch"), QStringLiteral("9-12"))));
        QCOMPARE(f.server->requestsTo("POST", "/api/v1/menus").value(0).json().dump(),
                 Json({{"menu_name", "Brunch"}, {"timing", "9-12"}}).dump());
        QCOMPARE(f.c().catalogue().customMenus().size(), 1);
        const RestaurantCustomMenu &custom = f.c().catalogue().customMenus().at(0);
        QCOMPARE(custom.id, id);
        QCOMPARE(custom.menuName, QStringLiteral("Brunch"));
        QCOMPARE(custom.timing, QStringLiteral("9-12"));
        QVERIFY(custom.isActive);
        QCOMPARE(f.c().catalogue().posMenus().size(), 3);
        QCOMPARE(f.c().catalogue().posMenus().at(2).id, posId);
        QCOMPARE(f.c().catalogue().posMenus().at(2).sortOrder, qint64(3));
        QCOMPARE(f.banners->lines(), QStringList{QStringLiteral("success: Menu \"Brunch\" created successfully")});
    }

    void refusedMenuIsNotAdded_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("serverDown");
        QTest::addColumn<QString>("banner");
        // A server text is shown as it came, with or without a "status" key. A refusal that brings
        // no text gets the fixed sentence.
        QTest::newRow("refused") << QByteArray("{\"status\":false,\"message\":\"Name taken\"}") << false
                                 << QStringLiteral("error: Name taken");
        QTest::newRow("no status") << QByteArray("{\"message\":\"Unauthenticated.\"}") << false
                                   << QStringLiteral("error: Unauthenticated.");
        QTest::newRow("refused without text") << QByteArray("{\"status\":false}") << false
                                              << QStringLiteral("error: Failed to create menu");
        QTest::newRow("server down") << QByteArray() << true << QStringLiteral("error: Connection error: ");
    }
    void refusedMenuIsNotAdded()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, serverDown);
        QFETCH(QString, banner);
        FloorFixture f;
        f.server->on("POST", "/api/v1/menus").replyText(422, reply, "application/json");
        if (serverDown)
            f.server->stop();
        QVERIFY(!await(f.c().catalogue().createMenuApi(QStringLiteral("Brunch"), QString())));
        QVERIFY(f.c().catalogue().customMenus().isEmpty());
        QVERIFY(f.c().catalogue().posMenus().isEmpty());
        QCOMPARE(f.banners->requests.size(), 1);
        // Only the start is compared, because the connection error goes on with a description that
        // the test does not pin down.
        QVERIFY(f.banners->last().startsWith(banner));
    }
};

QUENMORA_TEST(TestCategories)

#include "tst_menu_categories.moc"
