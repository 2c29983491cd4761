// The item creation form, its pricing card and price stepper, the item categories screen and
// its sort dialog, the Add Menu dialog, the modifier groups and the bulk import sheet, over a
// controller with a scripted server.
#include "TestMain.h"
#include "RequestsEnded.h"
#include "../controller_floor/FloorFixture.h"
#include "PlatformDoubles.h"
#include "MenuTestFiles.h"
#include "RecordBuilders.h"

#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/views/menu/RestaurantCategoriesModel.h"
#include "restaurant/views/menu/RestaurantDishForm.h"
#include "restaurant/views/menu/RestaurantMenuFormRules.h"
#include "restaurant/views/menu/RestaurantMenusPage.h"
#include "restaurant/views/modifiers/RestaurantModifiersModel.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>

using namespace quenmora::menu;
using quenmora::test::await;
using quenmora::test::FloorFixture;
using quenmora::test::parse;
using quenmora::test::posCategory;
using quenmora::test::posMenu;
using quenmora::wire::Json;

namespace {

// Only the fields the category screens show are filled. The count defaults to 0, which the screen
// words as "0 Items", so a record built without one still has a definite text to compare.
RestaurantItemCategoryRecord record(const QString &id, const QString &name, int count = 0)
{
    RestaurantItemCategoryRecord r;
    r.id = id;
    r.name = name;
    r.itemCount = count;
    return r;
}

// Reads the controller's catalogue, not a model, so a test that calls it after a move or a refused
// delete sees what is stored and not just what a view shows.
QStringList categoryNames(const RestaurantController &c)
{
    QStringList out;
    for (const RestaurantItemCategoryRecord &r : c.catalogue().itemCategories())
        out.append(r.name);
    return out;
}

// Reads the rows through the public data() call in row order, as a view would, so filtering and
// ordering inside the model show up in the list. Each value is turned into text, so it suits roles
// that hold texts.
QStringList rowNames(const QAbstractListModel &model, int role)
{
    QStringList out;
    for (int i = 0; i < model.rowCount(); ++i)
        out.append(model.data(model.index(i), role).toString());
    return out;
}

}  // namespace

// Holds no state of its own: a test that needs a controller builds its own FloorFixture, so
// scripted answers, roles and catalogue lists do not pass from one test to the next. Qt Test runs
// each slot ending in _data first and then calls its namesake once per row. Coroutine methods
// (those named run...) are driven to their end by await(), while save(), deleteCategory() and the
// like return at once and have to be waited for.
class TestMenuForms : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- Price stepper ----

    void stepperTexts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("half") << 12.5 << "12.50";
        QTest::newRow("whole") << 120.0 << "120";
        // 9.999 is not a whole number, so it keeps its two decimals even when rounding lands on
        // 10: "10.00", where a true 120 gives "120".
        QTest::newRow("rounds up") << 9.999 << "10.00";
        QTest::newRow("four places") << 12.3456 << "12.35";
        // The text function sets no lower limit: a negative value is written as it is. Keeping a
        // value at 0 or above is the work of the arrows.
        QTest::newRow("negative") << -5.0 << "-5";
    }
    // Checks the formatting function by itself; the stepper tests below rely on the same texts
    // when the field loses focus.
    void stepperTexts()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(stepperText(value), text);
    }

    // Walks one stepper through typing, arrows and loss of focus. The test plays an owner that
    // never hands an edited value back through setValue(), so the owner's value stays 30 while the
    // typed text changes.
    void stepperTypingArrowsAndFocus()
    {
        RestaurantPriceStepper s;
        // Each check takes the oldest report off the spy, so the reports must be read in the order
        // they were made. takeFirst() needs a non-empty list: an edit that reported nothing would
        // stop the test there.
        QSignalSpy reported(&s, &RestaurantPriceStepper::edited);
        s.setValue(30);
        QCOMPARE(s.text(), QStringLiteral("30"));
        s.setFocused(true);
        s.edit(QStringLiteral("abc"));
        // Unreadable text is still reported, as 0, so the owner is not left holding a price the
        // field no longer shows.
        QCOMPARE(reported.takeFirst().at(0).toDouble(), 0.0);
        // A price is plain digits: an exponent does not read.
        s.edit(QStringLiteral("1e3"));
        QCOMPARE(reported.takeFirst().at(0).toDouble(), 0.0);
        // Unreadable text steps from the owner's value.
        s.step(10);
        // 30 from the owner plus 10 gives 40. Had the step started from the 0 reported for the
        // unreadable text, the field would read 10.
        QCOMPARE(s.text(), QStringLiteral("40"));
        QCOMPARE(reported.takeFirst().at(0).toDouble(), 40.0);

        // Typing reports the full 12.3456. Losing focus rounds the shown text to 12.35 but reports
        // 12.3456 again, so the owner gets the value as typed and a form can still refuse its
        // extra decimals.
        s.edit(QStringLiteral("12.3456"));
        QCOMPARE(reported.takeFirst().at(0).toDouble(), 12.3456);
        s.setFocused(false);
        QCOMPARE(s.text(), QStringLiteral("12.35"));
        QCOMPARE(reported.takeFirst().at(0).toDouble(), 12.3456);

        // Text that cannot be read does not stay in the field once focus is gone: it is replaced
        // by the text for 0.
        s.setFocused(true);
        s.edit(QStringLiteral("abc"));
        s.setFocused(false);
        QCOMPARE(s.text(), QStringLiteral("0"));

        // The arrows stop at both ends: 999995 + 10 would be 1000005 and is held at 999999, and 5
        // - 10 would be -5 and is held at 0.
        s.edit(QStringLiteral("999995"));
        s.step(10);
        QCOMPARE(s.text(), QStringLiteral("999999"));
        s.edit(QStringLiteral("5"));
        s.step(-10);
        QCOMPARE(s.text(), QStringLiteral("0"));
        // Typed values are not limited; only the arrows are.
        reported.clear();
        // The edits and steps since the last check left their reports unread. Without the clear
        // just above, the oldest of those would be compared here in place of -5.
        s.edit(QStringLiteral("-5"));
        QCOMPARE(reported.takeFirst().at(0).toDouble(), -5.0);
    }

    // An own price of 0 is no own price: the field shows nothing (the dish's price is charged).
    void stepperOfAnOwnPriceShowsZeroAsEmpty()
    {
        // The same stepper serves two kinds of price. Only with the blank-at-zero setting does 0
        // read as an empty field; without it the field shows "0".
        RestaurantPriceStepper s;
        s.setValue(0);
        QCOMPARE(s.text(), QStringLiteral("0"));
        // Switching the setting rewrites the text at once; no new value from the owner is needed.
        s.setBlankAtZero(true);
        QCOMPARE(s.text(), QString());
        s.setFocused(true);
        s.edit(QStringLiteral("40"));
        s.setFocused(false);
        QCOMPARE(s.text(), QStringLiteral("40"));
        s.setFocused(true);
        // Emptying the field and leaving it keeps it empty. Without the setting, leaving
        // unreadable text behind turns it into "0", as the test above shows.
        s.edit(QString());
        s.setFocused(false);
        QCOMPARE(s.text(), QString());
        // An empty field steps from 0, so one press up gives 10, and the press down brings it back
        // to 0, which again shows as nothing.
        s.step(10);
        QCOMPARE(s.text(), QStringLiteral("10"));
        s.step(-10);
        QCOMPARE(s.text(), QString());
    }

    // The owner's value and the typed text compete for one field. Away from focus the owner wins;
    // during typing the user does, or a value coming back from the form would overwrite a
    // half-typed price.
    void stepperFollowsTheOwnerOnlyWhenNotFocused()
    {
        RestaurantPriceStepper s;
        s.setValue(0);
        s.setValue(50);
        QCOMPARE(s.text(), QStringLiteral("50"));
        // A difference of 0.0005 does not disturb the text: the field still reads "50" and does
        // not turn into "50.00".
        s.setValue(50.0005);
        QCOMPARE(s.text(), QStringLiteral("50"));
        s.setFocused(true);
        s.edit(QStringLiteral("7"));
        // The owner's 80 arrives while the field has focus, so the typed 7 must remain.
        s.setValue(80);
        QCOMPARE(s.text(), QStringLiteral("7"));
    }

    // ---- Item creation form ----

    void preparationArrows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("delta");
        QTest::addColumn<QString>("result");  // "=" for unchanged
        // Empty or unreadable text counts as 0 for a step up, so both of these rows end at 5.
        QTest::newRow("empty up") << "" << 5 << "5";
        QTest::newRow("letters up") << "abc" << 5 << "5";
        // 3 - 5 would be -2 and is held at 0. The text does change here, so a result is returned.
        QTest::newRow("3 down") << "3" << -5 << "0";
        QTest::newRow("12 down") << "12" << -5 << "7";
        // Already at the lower end, so there is nothing to change and no result comes back, which
        // is different from returning "0".
        QTest::newRow("0 down") << "0" << -5 << "=";
        // A press down on an empty field leaves it empty; writing "0" would turn "not given" into
        // a typed value.
        QTest::newRow("empty down") << "" << -5 << "=";
    }
    void preparationArrows()
    {
        QFETCH(QString, text);
        QFETCH(int, delta);
        QFETCH(QString, result);
        // The function returns no value when the text should stay as it is. value_or() turns that
        // into "=", a mark no real result can equal, so one column covers both outcomes.
        const std::optional<QString> next = preparationStep(text, delta);
        QCOMPARE(next.value_or(QStringLiteral("=")), result);
    }

    // Follows one dish from the first choices made by start(), through the item that build()
    // returns, to the JSON body that runSave() posts. The prices are typed only after the first
    // build, so the defaults are checked before they are overwritten.
    void saveWithOnlyANameSendsTheDishWithItsOrderTypePrices()
    {
        FloorFixture f;
        // The order matters: start() takes the first entry of each list, so ids 5 and 11 are the
        // ones expected in the item and in the request.
        f.c().catalogue().posMenus().replace({posMenu(5, "Lunch"), posMenu(6, "Bar")});
        f.c().catalogue().posCategories().replace({posCategory(11, " Starters "), posCategory(12, "Mains")});
        f.server->on("POST", "/api/v1/menu-items").reply(200, parse(R"({"status":true,"menu_item":{"id":77}})"));
        RestaurantDishForm form(f.c());
        form.setPage(true);
        // The item's id is "dish_" followed by this clock's milliseconds. A fixed clock makes the
        // id predictable; it is set before the first build.
        form.setNowMs([] { return qint64(1700000000000); });
        form.start();
        QCOMPARE(form.selectedMenuIndex(), 0);
        QCOMPARE(form.selectedCategoryIndex(), 0);
        QCOMPARE(form.menuNote(), QString());

        // A name of blanks counts as no name. build() then gives an error text, so its item may be
        // read only after the error has been ruled out.
        form.setProperty("name", QStringLiteral("   "));
        QCOMPARE(form.build().error, QStringLiteral("Please enter Item Name"));
        form.setProperty("name", QStringLiteral(" Dal Makhani "));
        const RestaurantMenuItem item = *form.build().item;
        QCOMPARE(item.id, QStringLiteral("dish_1700000000000"));
        QCOMPARE(item.name, QStringLiteral("Dal Makhani"));
        QCOMPARE(item.price, 0.0);
        QVERIFY(item.variations.isEmpty());
        QCOMPARE(item.preparationMinutes, 0);
        QCOMPARE(item.description, QStringLiteral("Fresh handcrafted dish"));
        QVERIFY(item.isAvailable);
        QVERIFY(!item.showOnCustomerSite);
        QCOMPARE(item.menuId, QStringLiteral("5"));
        QCOMPARE(item.categoryId, QStringLiteral("11"));
        // The tax list is present but empty, which is not the same as having no list at all; the
        // comparison with a filled optional tells the two apart.
        QCOMPARE(item.taxIds, std::optional<QList<qint64>>(QList<qint64>{}));
        // Dine In and Pickup are listed even at 0, while a platform without a price typed for it
        // is left out altogether.
        const RestaurantOrderTypePrices zero{{QStringLiteral("Dine In"), 0.0}, {QStringLiteral("Pickup"), 0.0}};
        QCOMPARE(item.orderTypePrices, std::optional<RestaurantOrderTypePrices>(zero));

        form.setProperty("dineInPrice", 120.0);
        form.setProperty("pickupPrice", 110.0);
        form.setProperty("basePrice", 100.0);
        // Row 1 of the built-in platforms is "Zomato Online". Rows 0 and 2 stay untouched and so
        // must not appear in the body below.
        form.platforms()->setPrice(1, 130);
        QSignalSpy saved(&form, &RestaurantDishForm::saved);
        QVERIFY(await(form.runSave()));
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.first().at(0).toString(), QStringLiteral("Dal Makhani"));
        const Json body = f.only("POST", "/api/v1/menu-items").json();
        // Compares the whole dumped array, so order counts too: Dine In, Pickup, then the
        // platform. Prices travel as texts with two decimals, 120.0 becoming "120.00".
        QCOMPARE(QString::fromStdString(body["order_type_prices"].dump()),
                 QStringLiteral(R"([{"order_type_name":"Dine In","price":"120.00"},{"order_type_name":"Pickup","price":"110.00"},)"
                                R"({"order_type_name":"Zomato Online","price":"130.00"}])"));
        // The item holds its menu and category ids as texts, "5" and "11", but the body must carry
        // them as numbers; reading them as int fails if they were sent as texts.
        QCOMPARE(body["menu_id"].get<int>(), 5);
        QCOMPARE(body["category_id"].get<int>(), 11);
        QVERIFY(!form.saving());
    }

    // A price below 0 or with more than two decimals, wherever it is typed on the page, is refused
    // in the form, saying where; nothing is sent.
    void pageRefusesWhatIsNotAPrice_data()
    {
        // The first column is either the name of a form property or "platform", which stands for
        // row 1 of the platform list, since that price is not a property of the form.
        QTest::addColumn<QString>("where");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("error");
        QTest::newRow("base negative") << "basePrice" << -50.0 << "Please enter a price of 0 or more";
        // 99.505 has three decimals. It is refused and not rounded, so the price saved is never
        // one the user did not type.
        QTest::newRow("dine in three decimals") << "dineInPrice" << 99.505 << "Please enter a price with at most two decimals for Dine In";
        QTest::newRow("pickup negative") << "pickupPrice" << -1.0 << "Please enter a price of 0 or more for Pickup";
        QTest::newRow("platform negative") << "platform" << -5.0 << "Please enter a price of 0 or more for Zomato Online";
        // The counterpart: 99.5 has fewer than two decimals and passes. An empty error column
        // means the save must succeed.
        QTest::newRow("two decimals") << "dineInPrice" << 99.5 << "";
    }
    // Checks the same rule twice, in build() and in runSave(), because the save has to stop on the
    // error that build() gives and show that same text in the banner.
    void pageRefusesWhatIsNotAPrice()
    {
        QFETCH(QString, where);
        QFETCH(double, value);
        QFETCH(QString, error);
        FloorFixture f;
        // The answer is scripted for every row, so a form that wrongly sent a refused price would
        // get a success and fail the checks below.
        f.server->on("POST", "/api/v1/menu-items").reply(200, parse(R"({"status":true,"menu_item":{"id":78}})"));
        quenmora::test::SnackbarRecorder banners;
        RestaurantDishForm form(f.c());
        form.setPage(true);
        form.start();
        form.setProperty("name", QStringLiteral("Kulfi"));
        form.setProperty("basePrice", 80.0);
        if (where == QLatin1String("platform"))
            form.platforms()->setPrice(1, value);
        else
            form.setProperty(where.toLatin1().constData(), value);
        QCOMPARE(form.build().error, error);
        QCOMPARE(await(form.runSave()), error.isEmpty());
        QVERIFY(quenmora::test::requestsEnded());
        if (!error.isEmpty()) {
            QCOMPARE(banners.last(), QStringLiteral("error: ") + error);
            QVERIFY(f.server->requestsTo("POST", QStringLiteral("/api/v1/menu-items")).isEmpty());
        }
    }

    // A save the server refuses, or whose answer is lost with the dish not on the server, leaves
    // the form as typed, ready to be saved again; a dish the server has after its answer was lost
    // is saved, and not sent a second time.
    void unsavedDishKeepsTheFormAsTyped_data()
    {
        // The first column picks the server's first answer, the second says whether the dish is
        // listed after the save. Only together do they decide whether the form reports a save or
        // asks for another try.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("onServer");
        QTest::addColumn<QString>("banner");
        QTest::newRow("refused") << QStringLiteral("refused") << false
                                 << QStringLiteral("error: The price must be greater than 0.");
        // The expected text ends at the opening bracket because what follows is the reason for the
        // lost answer. The banner is therefore compared by its beginning only.
        QTest::newRow("answer lost, not on the server") << QStringLiteral("lost") << false
                                                        << QStringLiteral("error: Dish \"Kulfi\" was not saved: the server does not have it (");
        QTest::newRow("HTML 200, on the server")
            << QStringLiteral("html") << true
            << QStringLiteral("success: Dish \"Kulfi\" was saved before its answer was lost: it was not sent again.");
    }
    // The answer to a save can be a refusal, nothing at all, or a page that is not JSON. In the
    // last two cases the form has to find out from the server's dish list whether the dish
    // arrived, since sending it again blindly could create it twice.
    void unsavedDishKeepsTheFormAsTyped()
    {
        QFETCH(QString, answer);
        QFETCH(bool, onServer);
        QFETCH(QString, banner);
        FloorFixture f;
        // Answers added to one route are given in the order they were added: the failing one goes
        // to the first save, the 200 further down to the second. In the row where the dish is on
        // the server that 200 is never used.
        auto &post = f.server->on("POST", "/api/v1/menu-items");
        if (answer == QLatin1String("refused"))
            post.reply(422, parse(R"({"status":false,"message":"The price must be greater than 0."})"));
        else if (answer == QLatin1String("lost"))
            post.dropConnection();
        else
            post.replyText(200, "<html><body>Sign in to the Wi-Fi</body></html>", "text/html");
        post.reply(200, parse(R"({"status":true,"menu_item":{"id":78}})"));
        quenmora::test::SnackbarRecorder banners;
        RestaurantDishForm form(f.c());
        form.setPage(true);
        form.start();
        form.setProperty("name", QStringLiteral("Kulfi"));
        form.setProperty("dineInPrice", 90.0);
        form.platforms()->setPrice(0, 95);
        // The dishes the server lists: none before the save; after it, the dish as sent when the
        // server has it.
        const RestaurantMenuItem sent = *form.build().item;
        // Built from the item the form itself would send, so the price and description in the list
        // agree with what was typed and the dish can be recognised as the one just saved.
        Json dish{{"id", 78}, {"item_name", "Kulfi"}, {"price", sent.price}, {"description", sent.description.toStdString()},
                  {"is_available", sent.isAvailable}};
        // The first listing is without the dish, the second shows the state after the save. A dish
        // present only in the second must have come from this save, not from an older dish of the
        // same name.
        f.server->on("GET", "/api/v1/menu-items")
            .reply(200, Json{{"status", true}, {"menu_items", Json::array()}})
            .reply(200, Json{{"status", true}, {"menu_items", onServer ? Json::array({dish}) : Json::array()}});
        QSignalSpy saved(&form, &RestaurantDishForm::saved);
        QCOMPARE(await(form.runSave()), onServer);
        QVERIFY2(banners.lines().value(0).startsWith(banner), qPrintable(banners.lines().join(QLatin1Char('\n'))));
        QCOMPARE(saved.size(), onServer ? 1 : 0);
        // Exactly one POST, even where the answer was lost: the form itself does not send the dish
        // again.
        QCOMPARE(f.server->count("POST", "/api/v1/menu-items"), 1);
        // In this row the dish is saved, so there is nothing to try again.
        if (onServer)
            return;
        QVERIFY(!form.saving());
        QCOMPARE(form.property("name").toString(), QStringLiteral("Kulfi"));
        QCOMPARE(form.property("dineInPrice").toDouble(), 90.0);
        QCOMPARE(form.platforms()->valueAt(0), 95.0);
        // The second save goes out from the same form without retyping the name or the other
        // prices, which is the reason for keeping them. It takes the second scripted answer,
        // bringing the count of POSTs to 2.
        form.setProperty("basePrice", 80.0);
        QVERIFY(await(form.runSave()));
        QCOMPARE(saved.size(), 1);
        QCOMPARE(f.server->count("POST", "/api/v1/menu-items"), 2);
    }

    // Three states in turn: no lists at all, lists that arrive after start(), and a choice the
    // user has cleared. A cleared choice has index -1 but still leads to an id on saving, so the
    // note must name the entry that will be used.
    void nothingChosenTakesTheFirstEntryAndSaysWhich()
    {
        FloorFixture f;
        RestaurantDishForm form(f.c());
        form.setPage(true);
        form.start();
        form.setProperty("name", QStringLiteral("Tea"));
        // No menus or categories at all: nothing is made up.
        QCOMPARE(form.menuNote(), QStringLiteral("No menu yet: the dish is saved without one"));
        // Missing lists are no error: build() still returns an item, with empty ids.
        QCOMPARE(form.build().item->menuId, QString());
        QCOMPARE(form.build().item->categoryId, QString());

        // Lists that arrive after the start give the start's first choices.
        f.c().catalogue().posMenus().replace({posMenu(5, "Lunch")});
        // The form was started with empty lists, so the first choice has to be made when the lists
        // change, not only in start().
        f.c().catalogue().posCategories().replace({posCategory(11, "Starters")});
        QCOMPARE(form.selectedMenuIndex(), 0);
        QCOMPARE(form.selectedCategoryIndex(), 0);
        // A choice cleared by the user stays cleared; the save takes the first entry and the
        // form says which.
        form.chooseMenu(-1);
        // From here on -1 means "cleared by the user". The form must keep that apart from "nothing
        // to choose yet", or the next change of the list would select the first entry again.
        form.chooseCategory(-1);
        f.c().catalogue().posMenus().replace({posMenu(5, "Lunch"), posMenu(6, "Bar")});
        QCOMPARE(form.selectedMenuIndex(), -1);
        QCOMPARE(form.menuNote(), QStringLiteral("No menu chosen: the dish goes to \"Lunch\""));
        QCOMPARE(form.categoryNote(), QStringLiteral("No category chosen: the dish goes to \"Starters\""));
        // Index -1 on screen, yet the item carries the first entry's ids, 5 and 11, just as the
        // two notes announce.
        QCOMPARE(form.build().item->menuId, QStringLiteral("5"));
        QCOMPARE(form.build().item->categoryId, QStringLiteral("11"));
        form.chooseMenu(0);
        QCOMPARE(form.menuNote(), QString());
    }

    // A row shows what is stored: its own typed price, else nothing ("Same as base"); never the
    // price typed in another row.
    void platformRowsShowWhatIsStored()
    {
        FloorFixture f;
        RestaurantDishForm form(f.c());
        form.setPage(true);
        form.start();
        // Refers to the model the form hands out; nothing is copied, so later changes to the
        // catalogue's platforms show up through the same reference.
        RestaurantPlatformPrices &rows = *form.platforms();
        QCOMPARE(rows.badgeText(), QStringLiteral("3 Platforms"));
        QCOMPARE(rowNames(rows, RestaurantPlatformPrices::NameRole),
                 (QStringList{"Direct In-House Delivery", "Zomato Online", "Swiggy Food"}));
        QCOMPARE(rowNames(rows, RestaurantPlatformPrices::IconRole), (QStringList{"twowheeler", "scooter", "fastfood"}));
        QVERIFY(rows.data(rows.index(0), RestaurantPlatformPrices::IsDefaultRole).toBool());
        // A row without a price and a row set to 0 both read 0.0, so whether a row has its own
        // price is asked through a separate role.
        const auto hasOwn = [&rows](int row) { return rows.data(rows.index(row), RestaurantPlatformPrices::OwnPriceRole).toBool(); };
        rows.setPrice(2, 50);
        QCOMPARE(rows.valueAt(2), 50.0);
        QVERIFY(hasOwn(2));
        QCOMPARE(rows.valueAt(0), 0.0);
        QVERIFY(!hasOwn(0));
        QCOMPARE(rows.valueAt(1), 0.0);
        QVERIFY(!hasOwn(1));
        // A price in row 0 must leave row 2 at 50 and row 1 without one: the rows do not fill one
        // another in.
        rows.setPrice(0, 40);
        QCOMPARE(rows.valueAt(2), 50.0);
        QCOMPARE(rows.valueAt(1), 0.0);
        // A price of 0 is no own price: the row reads as empty again.
        rows.setPrice(0, 0);
        QVERIFY(!hasOwn(0));

        // Loaded platforms replace the built-in ones; inactive ones are not priced; names that
        // differ only by blanks share one price.
        PosDeliveryPlatform own, spaced, off;
        // " Own " differs from "Own" only by its outer blanks, and "Closed" is inactive. That
        // gives two rows, not three.
        own.id = 7; own.name = QStringLiteral("Own"); own.isActive = true;
        spaced.id = 8; spaced.name = QStringLiteral(" Own "); spaced.isActive = true;
        off.id = 9; off.name = QStringLiteral("Closed"); off.isActive = false;
        f.c().catalogue().posDeliveryPlatforms().replace({own, spaced, off});
        QCOMPARE(rows.count(), 2);
        // The price is typed in the " Own " row and read back from the "Own" row, as both use the
        // trimmed name.
        rows.setPrice(1, 65);
        QCOMPARE(rows.valueAt(0), 65.0);
        form.setProperty("name", QStringLiteral("Tea"));
        const RestaurantOrderTypePrices prices = *form.build().item->orderTypePrices;
        // Dine In, Pickup and the two listed rows could give at most four entries. Five means that
        // prices typed for the built-in platforms stay in the item after the list has been
        // replaced, and "Own" comes last, once, under its trimmed name.
        QCOMPARE(prices.size(), 5);
        QCOMPARE(prices.last(), (QPair<QString, double>(QStringLiteral("Own"), 65.0)));
    }

    // Covers the cards as a list, where one card at most is open, and then what they become in the
    // built item. The two parts share the same cards, so the prices below belong to the two cards
    // left after the removals.
    void variationCardsOpenAddRemoveAndSave()
    {
        FloorFixture f;
        RestaurantDishForm form(f.c());
        form.setPage(true);
        form.setNowMs([] { return qint64(42); });
        form.start();
        RestaurantVariationCards &cards = *form.variations();
        auto title = [&](int i) { return cards.data(cards.index(i), RestaurantVariationCards::TitleRole).toString(); };
        auto name = [&](int i) { return cards.data(cards.index(i), RestaurantVariationCards::NameRole).toString(); };
        QCOMPARE(cards.count(), 1);
        QCOMPARE(name(0), QStringLiteral("Regular"));
        QCOMPARE(cards.data(cards.index(0), RestaurantVariationCards::PriceTextRole).toString(), QStringLiteral("Price: ₹0.00"));
        // The last remaining card cannot be removed, so a dish with variations has at least one
        // portion.
        QVERIFY(!cards.data(cards.index(0), RestaurantVariationCards::RemovableRole).toBool());
        QCOMPARE(cards.openCard(), 0);
        cards.add();
        QCOMPARE(title(1), QStringLiteral("Variation 2"));
        QCOMPARE(name(1), QStringLiteral("Variation 2"));
        QCOMPARE(cards.openCard(), 1);
        // The title follows the position and the name is the user's: renaming the card changes
        // only the name.
        cards.setName(1, QStringLiteral("Large"));
        QCOMPARE(title(1), QStringLiteral("Variation 2"));
        cards.add();
        // Removing the open third card opens the first.
        cards.remove(2);
        QCOMPARE(cards.openCard(), 0);
        // Back to three cards with the new one open, then the toggle opens card 1 and closes card
        // 2 with it, as a single index records the open card.
        cards.add();
        cards.toggle(1);
        QCOMPARE(cards.openCard(), 1);
        // Removing the first while the second is open leaves position 1 open (the former third).
        cards.remove(0);
        QCOMPARE(cards.openCard(), 1);
        QCOMPARE(name(0), QStringLiteral("Large"));
        // Toggling the card that is already open closes it; -1 means that no card is open.
        cards.toggle(1);
        QCOMPARE(cards.openCard(), -1);

        cards.setPrice(0, 250);
        cards.setPrice(1, 320);
        // A name of blanks becomes "Regular" in the item, but the variant id is built from what
        // was typed: "v_", the clock's 42, "_" and an empty name give "v_42_".
        cards.setName(1, QStringLiteral("  "));
        // This Dine In price belongs to the portion and is separate from the dish's own Dine In
        // price set below; 999 and 120 differ so that a mix-up would show.
        cards.setDineInPrice(0, 999);
        form.setProperty("name", QStringLiteral("Thali"));
        form.setProperty("basePrice", 100.0);
        form.setProperty("dineInPrice", 120.0);
        form.setVariationsOn(true);
        const RestaurantMenuItem item = *form.build().item;
        // With variations on, the item's price comes from the portions, 250, and not from the base
        // price of 100.
        QCOMPARE(item.price, 250.0);
        QCOMPARE(item.variations.size(), 2);
        QCOMPARE(item.variations.at(1).variationName, QStringLiteral("Regular"));
        QCOMPARE(item.variations.at(1).variantId, QStringLiteral("v_42_"));
        QCOMPARE(item.variations.at(0).variantId, QStringLiteral("v_42_Large"));
        // The item-level Dine In price is kept, and each portion carries its own prices.
        QCOMPARE(item.orderTypePrices->first(), (QPair<QString, double>(QStringLiteral("Dine In"), 120.0)));
        // The portion lists its Pickup price as 0.0 though none was typed, in the same way as the
        // dish does for its order types.
        const RestaurantOrderTypePrices large{{QStringLiteral("Dine In"), 999.0}, {QStringLiteral("Pickup"), 0.0}};
        QCOMPARE(item.variations.at(0).orderTypePrices, std::optional<RestaurantOrderTypePrices>(large));
    }

    // Portion-level Dine In, Pickup and platform prices reach the server with their portion, in
    // a JSON body and in a multipart form alike.
    void portionPricesAreSent()
    {
        // Saves the same form twice, first without and then with a photo, because a photo changes
        // the request from JSON to form fields and the portion prices have to be written
        // separately for each.
        FloorFixture f;
        quenmora::test::PlatformDoubles doubles;
        QTemporaryDir dir;
        const QString path = quenmora::test::pictureFile(dir, QStringLiteral("thali.png"), QSize(40, 40), Qt::green);
        QVERIFY(!path.isEmpty());
        f.server->on("POST", "/api/v1/menu-items").reply(200, parse(R"({"status":true,"menu_item":{"id":77}})"));
        RestaurantDishForm form(f.c());
        form.setPage(true);
        form.start();
        form.setProperty("name", QStringLiteral("Thali"));
        form.setVariationsOn(true);
        RestaurantVariationCards &cards = *form.variations();
        cards.setPrice(0, 200);
        cards.setDineInPrice(0, 220);
        cards.setPickupPrice(0, 210);
        cards.add();
        cards.setName(1, QStringLiteral("Large"));
        cards.setPrice(1, 300);
        // Each card has its own platform model, handed out as a pointer through a role. A price
        // set through it belongs to card 1 only, so "Regular" must not list "Zomato Online".
        auto *platforms = cards.data(cards.index(1), RestaurantVariationCards::PlatformsRole).value<RestaurantPlatformPrices *>();
        QVERIFY(platforms);
        platforms->setPrice(1, 340);
        QVERIFY(await(form.runSave()));
        const Json body = f.only("POST", "/api/v1/menu-items").json();
        // "Regular" has just its two order types. "Large" lists Dine In and Pickup at "0.00",
        // because no price was typed there, and then its platform price.
        QCOMPARE(QString::fromStdString(body["variations"].dump()),
                 QStringLiteral(R"([{"variation":"Regular","price":"200.00","order_type_prices":[)"
                                R"({"order_type_name":"Dine In","price":"220.00"},{"order_type_name":"Pickup","price":"210.00"}]},)"
                                R"({"variation":"Large","price":"300.00","order_type_prices":[)"
                                R"({"order_type_name":"Dine In","price":"0.00"},{"order_type_name":"Pickup","price":"0.00"},)"
                                R"({"order_type_name":"Zomato Online","price":"340.00"}]}])"));

        // With a photo, the same prices as form fields.
        f.server->clearRequests();
        // The requests were cleared just above so that the JSON save is not counted when the
        // single POST is read below. The one scripted answer serves both saves, and the form still
        // holds the portions after the first.
        doubles.fileSelection->next = quenmora::platform::PickResult::picked(path);
        await(form.runPickPhoto());
        QVERIFY(await(form.runSave()));
        const auto request = f.only("POST", "/api/v1/menu-items");
        // The first index is the portion and the second its order type: in "Large" Dine In is 0,
        // Pickup 1 and "Zomato Online" 2. Both halves of an entry must carry the same index to
        // stay together.
        QCOMPARE(request.part("variations[1][order_type_prices][2][order_type_name]")->data, QByteArray("Zomato Online"));
        QCOMPARE(request.part("variations[1][order_type_prices][2][price]")->data, QByteArray("340.00"));
        QCOMPARE(request.part("variations[0][order_type_prices][0][price]")->data, QByteArray("220.00"));
    }

    // A category can be created on the server before the form's own list knows it. The form has to
    // remember the choice by name meanwhile, and may do so only after the server has accepted it.
    void quickAddChoosesTheCategoryOnlyWhenCreated()
    {
        FloorFixture f;
        // Creating a category is done here as an administrator, so a missing permission cannot be
        // the reason for a failure below.
        f.c().admin().setUserRoles({QStringLiteral("Admin")});
        f.c().admin().setUserIsAdministrator(true);
        f.c().catalogue().posCategories().replace({posCategory(11, "Starters")});
        f.server->on("POST", "/api/v1/item-categories")
            .reply(422, parse(R"({"status":false,"message":"A category with this name exists already."})"))
            .reply(200, parse(R"({"status":true,"category":{"id":12}})"));
        // This list already has "Pasta", but the form chooses from the separate list
        // posCategories(), which gains it only when the test replaces that list.
        f.server->on("GET", "/api/v1/item-categories")
            .reply(200, parse(R"({"status":true,"item_categories":[{"id":11,"category_name":"Starters"},{"id":12,"category_name":"Pasta"}]})"));
        quenmora::test::SnackbarRecorder banners;
        RestaurantDishForm form(f.c());
        form.setPage(true);
        form.start();
        // A blank name is turned down before anything is sent: the first scripted answer, the 422,
        // is still there for the next call.
        QVERIFY(!form.quickAddCategory(QStringLiteral("   ")));

        QVERIFY(!await(form.runQuickAdd(QStringLiteral("Starters"))));
        QCOMPARE(banners.last(), QStringLiteral("error: A category with this name exists already."));
        // After a refusal the earlier choice stands, so a failed quick add does not lose the
        // category already chosen.
        QCOMPARE(form.selectedCategoryIndex(), 0);

        QVERIFY(await(form.runQuickAdd(QStringLiteral("Pasta"))));
        // "Pasta" exists now but has no row to select, hence -1. The note tells this apart from a
        // cleared choice, which would send the dish to "Starters".
        QCOMPARE(form.selectedCategoryIndex(), -1);
        QCOMPARE(form.categoryNote(), QStringLiteral("\"Pasta\" is not listed yet: the server places the dish"));
        // The new entry arrives written "PASTA". It is still recognised as the one waited for,
        // gets selected at index 1, and the item then carries its id 12.
        f.c().catalogue().posCategories().replace({posCategory(11, "Starters"), posCategory(12, "PASTA")});
        QCOMPARE(form.selectedCategoryIndex(), 1);
        form.setProperty("name", QStringLiteral("Penne"));
        QCOMPARE(form.build().item->categoryId, QStringLiteral("12"));
    }

    // Gives the form a path directly, without a file dialog, and checks what the user is told
    // about the picture.
    void photoIsScaledAndAnnounced()
    {
        FloorFixture f;
        quenmora::test::SnackbarRecorder banners;
        QTemporaryDir dir;
        const QString path = quenmora::test::pictureFile(dir, QStringLiteral("paneer.png"), QSize(2400, 600), Qt::red);
        QVERIFY(!path.isEmpty());
        RestaurantDishForm form(f.c());
        form.setPage(true);
        QCOMPARE(form.imageLabel(), QStringLiteral("no file selected"));
        // The label and the banner show the file's name only, not the folder it lies in.
        QVERIFY(form.adoptPhoto(path));
        QCOMPARE(form.imageLabel(), QStringLiteral("paneer.png"));
        QCOMPARE(banners.last(), QStringLiteral("success: Image selected: paneer.png"));
        // A path with no file behind it is turned down through the return value, so the caller can
        // tell that no picture was taken.
        QVERIFY(!form.adoptPhoto(dir.filePath(QStringLiteral("missing.png"))));
    }

    // ---- Item categories ----

    void categoryTexts_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("sortBadge");
        QTest::addColumn<QString>("shown");
        // Zero takes the plural; only exactly 1 takes the singular, in all three texts.
        QTest::newRow("none") << 0 << "0 Items" << "0 Items" << "Showing 0 categories";
        QTest::newRow("one") << 1 << "1 Item" << "1 Item" << "Showing 1 category";
        QTest::newRow("two") << 2 << "2 Items" << "2 Items" << "Showing 2 categories";
    }
    void categoryTexts()
    {
        QFETCH(int, count);
        QFETCH(QString, screen);
        QFETCH(QString, sortBadge);
        QFETCH(QString, shown);
        QCOMPARE(categoryCountText(count), screen);
        QCOMPARE(sortBadgeText(count), sortBadge);
        QCOMPARE(categoryShownText(count), shown);
    }

    // The model keeps two counts apart: the total covers the whole catalogue, the shown count only
    // the rows that match the search. It also follows later changes to the catalogue by itself.
    void categorySearchAndLayout()
    {
        FloorFixture f;
        f.c().catalogue().itemCategories().replace(
            {record("1", "Burgers", 1), record("2", "Starters", 3), record("3", "Veg Burgers")});
        RestaurantCategoriesModel model(f.c());
        QCOMPARE(model.totalText(), QStringLiteral("Total 3 Categories"));
        // The search text is trimmed and put in lower case, "  Bur " becoming "bur", and matches
        // anywhere in a name, so "Veg Burgers" is found as well as "Burgers".
        model.setSearchText(QStringLiteral("  Bur "));
        QCOMPARE(model.query(), QStringLiteral("bur"));
        QCOMPARE(rowNames(model, RestaurantCategoriesModel::NameRole), (QStringList{"Burgers", "Veg Burgers"}));
        QCOMPARE(rowNames(model, RestaurantCategoriesModel::CountTextRole), (QStringList{"1 Item", "0 Items"}));
        QCOMPARE(model.shownText(), QStringLiteral("Showing 2 categories"));
        model.setSearchText(QStringLiteral("pizza"));
        QCOMPARE(model.emptyText(), QStringLiteral("No categories match \"pizza\""));
        // The list is empty because of the search, not for want of categories, so no offer to add
        // one is made.
        QVERIFY(!model.emptyOffersAdd());
        // Blanks alone trim to an empty query, which matches every category.
        model.setSearchText(QStringLiteral("   "));
        QCOMPARE(model.count(), 3);
        f.c().catalogue().itemCategories().clear();
        QCOMPARE(model.emptyText(), QStringLiteral("No item categories added yet"));
        QVERIFY(model.emptyOffersAdd());
        QCOMPARE(model.nameError(QStringLiteral("  ")), QStringLiteral("Please enter category name"));
    }

    void sortMoves_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QStringList>("order");
        // A slot is a gap between rows, counted before the dragged row is taken out: three rows
        // have the gaps 0 to 3. Gap 3 lies below C, so A ends up last.
        QTest::newRow("first below the last") << 0 << 3 << QStringList{"B", "C", "A"};
        QTest::newRow("last above the first") << 2 << 0 << QStringList{"C", "A", "B"};
        // The gaps on either side of row 1 are 1 and 2; dropping B into either leaves the order
        // alone.
        QTest::newRow("just before itself") << 1 << 1 << QStringList{"A", "B", "C"};
        QTest::newRow("just after itself") << 1 << 2 << QStringList{"A", "B", "C"};
        // Three rows have no gap 4. Such a move is ignored, not pulled back to the last gap, which
        // would have given B, C, A.
        QTest::newRow("slot out of range") << 0 << 4 << QStringList{"A", "B", "C"};
    }
    void sortMoves()
    {
        QFETCH(int, from);
        QFETCH(int, slot);
        QFETCH(QStringList, order);
        FloorFixture f;
        f.c().catalogue().itemCategories().replace({record("1", "A", 1), record("2", "B"), record("3", "C")});
        RestaurantCategorySortModel sort(f.c());
        // The move has to change the catalogue itself, which is why the order is read from there
        // and not from the sort model.
        sort.move(from, slot);
        QCOMPARE(categoryNames(f.c()), order);
        // The numbers belong to the positions and not to the records, so they run from 1 again
        // whatever was moved.
        QCOMPARE(rowNames(sort, RestaurantCategorySortModel::PositionTextRole), (QStringList{"1.", "2.", "3."}));
    }

    // Two stages: without the right, nothing leaves the program; with it, the server has the last
    // word and its refusal must leave the list as it was.
    void categoryChangesNeedTheirPermissionsAndReportTheServersOutcome()
    {
        FloorFixture f;
        f.c().catalogue().itemCategories().replace({record("1", "Burgers"), record("2", "Starters")});
        f.server->on("DELETE", "/api/v1/item-categories/2")
            .reply(422, parse(R"({"status":false,"message":"The category still holds 3 menu items; move or delete them first."})"));
        quenmora::test::SnackbarRecorder banners;
        RestaurantCategoriesModel model(f.c());
        QSignalSpy denied(&f.c().admin(), &AdminDomain::permissionDenied);

        f.c().admin().setUserRoles({QStringLiteral("Waiter")});
        f.c().admin().setUserIsAdministrator(false);
        // Being allowed to show and create is not enough to rename or delete, so each of the two
        // calls must report one denial.
        f.c().admin().setUserPermissions({QStringLiteral("Show Menu"), QStringLiteral("Create Menu")});
        model.renameCategory(QStringLiteral("1"), QStringLiteral("Buns"));
        model.deleteCategory(QStringLiteral("2"));
        QCOMPARE(denied.size(), 2);
        QVERIFY(quenmora::test::requestsEnded());
        QVERIFY(f.server->requests().isEmpty());

        // Sets the whole list of permissions: the role is still "Waiter" and "Delete Menu" alone
        // lets the request through.
        f.c().admin().setUserPermissions({QStringLiteral("Delete Menu")});
        model.deleteCategory(QStringLiteral("2"));
        // Nothing is announced before the server has answered.
        QVERIFY(banners.lines().isEmpty());
        // The call returns before the answer is there. qWaitFor keeps the event loop running until
        // the banner appears, or gives up after 5000 ms.
        QVERIFY(QTest::qWaitFor([&] { return !banners.lines().isEmpty(); }, 5000));
        QCOMPARE(banners.lines(),
                 QStringList{"error: The category still holds 3 menu items; move or delete them first."});
        // A category is not taken out ahead of the answer: "Starters" is still in its place after
        // the refusal.
        QCOMPARE(categoryNames(f.c()), (QStringList{"Burgers", "Starters"}));
    }

    // ---- Add Menu dialog and modifier groups ----

    void addMenuDialog()
    {
        FloorFixture f;
        // The role and the administrator mark are both set, so the menu may be created and the
        // result depends on the form and the server alone.
        f.c().admin().setUserRoles({QStringLiteral("Admin")});
        f.c().admin().setUserIsAdministrator(true);
        f.server->on("POST", "/api/v1/menus").reply(200, parse(R"({"status":true,"menu":{"id":9}})"));
        quenmora::test::SnackbarRecorder banners;
        RestaurantAddMenuForm form(f.c());
        QCOMPARE(form.nameLabel(), QStringLiteral("Menu Name (English) *"));
        // The chosen language changes the label of the name field at once, with the language's own
        // name for itself inside.
        form.chooseLanguage(4);
        QCOMPARE(form.nameLabel(), QStringLiteral("Menu Name (Arabic (العربية)) *"));
        form.setProperty("name", QStringLiteral("   "));
        QVERIFY(!form.save());
        QCOMPARE(banners.last(), QStringLiteral("error: Please enter a valid menu name"));

        form.setProperty("name", QStringLiteral("  Rooftop Bar "));
        // An emptied timing is a value too: it goes out as "" and is not replaced by the default
        // timing that reset() restores.
        form.setProperty("timing", QStringLiteral(""));
        banners.clear();
        // True here means only that the save has started; the outcome arrives later as a banner.
        // The banners were cleared before so that the earlier error is not taken for it.
        QVERIFY(form.save());
        // Success is told only once the server has taken the menu.
        QVERIFY(banners.lines().isEmpty());
        QVERIFY(f.waitFor("POST", "/api/v1/menus"));
        QVERIFY(QTest::qWaitFor([&] { return !banners.lines().isEmpty(); }, 5000));
        QCOMPARE(banners.lines(), QStringList{"success: Menu \"Rooftop Bar\" created successfully"});
        const Json body = f.only("POST", "/api/v1/menus").json();
        QCOMPARE(QString::fromStdString(body.dump()), QStringLiteral(R"({"menu_name":"Rooftop Bar","timing":""})"));
        // The new menu is in the catalogue under the id the server gave, 9, so it can be chosen
        // without a fresh load.
        QCOMPARE(f.c().catalogue().posMenus().at(0).id, 9);

        // Restores what was changed above, the emptied timing and the Arabic language, so the next
        // opening starts from the defaults.
        form.reset();
        QCOMPARE(form.property("timing").toString(), QStringLiteral("10:00 AM - 11:00 PM"));
        QCOMPARE(form.languageCode(), QStringLiteral("en"));
    }

    // The Add Menu dialog closes once the server has the menu: not after an answer lost with the
    // menu not on the server, nor after a refusal; what was typed stays for the next "Save Menu".
    void addMenuDialogStaysOpenUntilTheServerHasTheMenu()
    {
        FloorFixture f;
        f.c().admin().setUserRoles({QStringLiteral("Admin")});
        f.c().admin().setUserIsAdministrator(true);
        // One answer for each press of "Save Menu": an HTML page with status 504, a refusal, then
        // success.
        f.server->on("POST", "/api/v1/menus")
            .replyText(504, "<html><h1>Gateway Time-out</h1></html>", "text/html")
            .reply(422, parse(R"({"status":false,"message":"A menu with this name exists already."})"))
            .reply(200, parse(R"({"status":true,"menu":{"id":9}})"));
        // A 504 does not tell whether the menu was created. The form looks in this list, finds it
        // empty, and can therefore say that the server does not have the menu.
        f.server->on("GET", "/api/v1/pos/menus").reply(200, parse(R"({"status":true,"menus":[]})"));
        quenmora::test::SnackbarRecorder banners;
        RestaurantAddMenuForm form(f.c());
        QSignalSpy saved(&form, &RestaurantAddMenuForm::saved);
        // Typed once, before the loop. All three saves use this text, so a form that cleared it
        // after a failure would fail on the second round.
        form.setProperty("name", QStringLiteral("Rooftop Bar"));
        const QStringList said{
            QStringLiteral("error: Menu \"Rooftop Bar\" was not saved: the server does not have it (HTTP 504: Gateway "
                           "Timeout). Save again?"),
            QStringLiteral("error: A menu with this name exists already."),
            QStringLiteral("success: Menu \"Rooftop Bar\" created successfully")};
        for (qsizetype attempt = 0; attempt < said.size(); ++attempt) {
            banners.clear();
            QVERIFY(form.save());
            // Saved once the server has the menu; otherwise free for the next "Save Menu".
            QVERIFY(QTest::qWaitFor([&] { return attempt == 2 ? saved.size() == 1 : !form.saving(); }, 5000));
            QCOMPARE(banners.lines(), QStringList{said.at(attempt)});
            QCOMPARE(saved.size(), attempt == 2 ? 1 : 0);
            QCOMPARE(form.property("name").toString(), QStringLiteral("Rooftop Bar"));
        }
        // One POST for each press: neither the lost answer nor the refusal leads to a repeat the
        // user did not ask for.
        QCOMPARE(f.server->count("POST", "/api/v1/menus"), 3);
    }

    // The list model and the form are two objects on one controller: what the form saves appears
    // in the list without any link between the two. No server answers are scripted.
    void modifierGroups()
    {
        FloorFixture f;
        quenmora::test::SnackbarRecorder banners;
        RestaurantModifiersModel groups(f.c());
        RestaurantModifierGroupForm form(f.c());
        form.reset();
        form.setProperty("name", QStringLiteral("  "));
        QVERIFY(!form.save());
        QCOMPARE(groups.count(), 0);
        // A blank name is turned down through the return value alone, without a banner, unlike in
        // the Add Menu form.
        QVERIFY(banners.lines().isEmpty());

        form.setProperty("name", QStringLiteral(" Extra Sauces "));
        QVERIFY(form.save());
        // One group per opening: a second tap adds nothing; the dialog opened anew adds again.
        QVERIFY(form.saved());
        QVERIFY(!form.save());
        QCOMPARE(groups.count(), 1);
        // Stands for opening the dialog again. Without it the form would still count as saved and
        // refuse the second group.
        form.reset();
        form.setProperty("name", QStringLiteral(" Extra Sauces "));
        form.setProperty("mandatory", true);
        form.setProperty("allowMultiple", false);
        form.setProperty("description", QStringLiteral("Pick one"));
        QVERIFY(form.save());
        // Both banners read the same because a second group with the same name is allowed and the
        // name is trimmed in both.
        QCOMPARE(banners.lines(), (QStringList{"success: Extra Sauces added to modifiers",
                                               "success: Extra Sauces added to modifiers"}));
        QCOMPARE(groups.count(), 2);
        auto at = [&](int row, int role) { return groups.data(groups.index(row), role); };
        QCOMPARE(at(0, RestaurantModifiersModel::NameRole).toString(), QStringLiteral("Extra Sauces"));
        // The first group was saved with only a name, so this row shows the defaults: "Addon
        // options", not required, more than one choice allowed.
        QCOMPARE(at(0, RestaurantModifiersModel::DescriptionRole).toString(), QStringLiteral("Addon options"));
        QVERIFY(!at(0, RestaurantModifiersModel::RequiredRole).toBool());
        QCOMPARE(at(0, RestaurantModifiersModel::ChoiceTextRole).toString(), QStringLiteral("Multi-Select"));
        QVERIFY(at(1, RestaurantModifiersModel::RequiredRole).toBool());
        QCOMPARE(at(1, RestaurantModifiersModel::ChoiceTextRole).toString(), QStringLiteral("Single Choice"));
        // A new group comes with two options, though the form was given none. A price of zero
        // reads "Free" and any extra is shown with a plus sign.
        const QVariantList options = at(1, RestaurantModifiersModel::OptionsRole).toList();
        QCOMPARE(options.size(), 2);
        QCOMPARE(options.at(0).toMap().value("name").toString(), QStringLiteral("Regular Portion"));
        QCOMPARE(options.at(0).toMap().value("priceText").toString(), QStringLiteral("Free"));
        QCOMPARE(options.at(1).toMap().value("name").toString(), QStringLiteral("Extra Premium Portion"));
        QCOMPARE(options.at(1).toMap().value("priceText").toString(), QStringLiteral("+₹40"));
    }

    // ---- Bulk import ----

    void importTexts()
    {
        // 1536 / 1024 = 1.5. The change of unit comes at exactly 1024 bytes, and below that the
        // bytes are written out, with 1 in the singular.
        QCOMPARE(importFileSizeText(1536), QStringLiteral("1.5 KB • Click to change"));
        // A small file says its bytes, never "0.0 KB".
        QCOMPARE(importFileSizeText(27), QStringLiteral("27 bytes • Click to change"));
        QCOMPARE(importFileSizeText(1), QStringLiteral("1 byte • Click to change"));
        QCOMPARE(importFileSizeText(0), QStringLiteral("0 bytes • Click to change"));
        QCOMPARE(importFileSizeText(1024), QStringLiteral("1.0 KB • Click to change"));
        // The width stops at 520 on a wide window; at 500 it is 480, so the sheet stays narrower
        // than the window.
        QCOMPARE(bulkSheetWidth(1000), 520.0);
        QCOMPARE(bulkSheetWidth(500), 480.0);
        // The header, then an example of each kind of value (the stand-in imports them all).
        const QStringList lines = menuTemplateCsv().split(QLatin1Char('\n'));
        QCOMPARE(lines.first(), QStringLiteral("Item Name,Item Category,Menu Slot,Price,Description,Food Type,Customer Site"));
        // The header, five examples and an empty last entry make 7: the text ends with a line
        // break, and split() returns the nothing after it as an entry of its own.
        QCOMPARE(lines.size(), 7);
        // The description contains a comma and must be in quotes, or the row would have eight
        // columns where the header has seven.
        QCOMPARE(lines.at(2), QStringLiteral("Mutton Biryani,Rice & Biryani,Lunch,349.50,\"Basmati rice, slow-cooked mutton and saffron\",Non-Veg,Yes"));
        // Values left out at the end keep their commas, six in all, so this row still has seven
        // columns.
        QCOMPARE(lines.at(5), QStringLiteral("Plain Naan,Breads,All Day,40,,,"));
        QCOMPARE(lines.last(), QString());
    }

    // Runs one sheet from its empty state through a file that is too large, a good file and a
    // reset. The rejected file comes first, so the sheet must still be empty after it.
    void importSheetStateAndTheBound()
    {
        FloorFixture f;
        quenmora::test::SnackbarRecorder banners;
        f.c().catalogue().itemCategories().replace({record("1", "Burgers"), record("2", "Starters")});
        RestaurantBulkImportSheet sheet(f.c());
        QCOMPARE(sheet.station(), QStringLiteral("Main Kitchen"));
        QCOMPARE(sheet.categoriesTitle(), QStringLiteral("Categories (2):"));
        QCOMPARE(sheet.menusTitle(), QStringLiteral("Menus (0):"));
        QVERIFY(!sheet.canUpload());
        QCOMPARE(sheet.fileSummary(), QStringLiteral("Select a CSV file to begin"));

        QTemporaryDir dir;
        QFile big(dir.filePath(QStringLiteral("big.csv")));
        QVERIFY(big.open(QIODevice::WriteOnly));
        // resize() gives the file its length without writing 10 MB of content. 10 * 1024 * 1024 +
        // 1 is one byte past the bound, the smallest size that must be refused.
        QVERIFY(big.resize(10 * 1024 * 1024 + 1));
        big.close();
        QVERIFY(!sheet.adoptFile(big.fileName()));
        QCOMPARE(banners.last(), QStringLiteral("error: The file is larger than 10 MB. Choose a smaller file."));
        QVERIFY(!sheet.hasFile());
        // Nothing over the bound is sent, whoever calls the import.
        QVERIFY(!await(f.c().catalogue().bulkImportMenuItemsApi(std::nullopt, QStringLiteral("big.csv"), big.fileName(),
                                                    QStringLiteral("Main Kitchen"))));
        // Covers the sheet and the direct call to the catalogue together: the size is checked in
        // both places before any request is made.
        QVERIFY(f.server->requests().isEmpty());

        QFile small(dir.filePath(QStringLiteral("menu.csv")));
        QVERIFY(small.open(QIODevice::WriteOnly));
        small.write(QByteArray(1536, 'x'));
        // Closed before the sheet looks at it, so that all 1536 bytes are on disk and the size
        // text is right. The content is no CSV: choosing a file does not check that.
        small.close();
        QVERIFY(sheet.adoptFile(small.fileName()));
        QCOMPARE(sheet.fileSizeText(), QStringLiteral("1.5 KB • Click to change"));
        QCOMPARE(sheet.fileSummary(), QStringLiteral("File selected: menu.csv"));
        sheet.selectStation(QStringLiteral("Grill & Tandoor Station"));
        QCOMPARE(sheet.stationSummary(), QStringLiteral("Kitchen station: Grill & Tandoor Station"));
        QVERIFY(sheet.canUpload());
        // Drops the file and returns the station to the default, so one import's choices do not
        // carry over to the next.
        sheet.reset();
        QVERIFY(!sheet.hasFile());
        QCOMPARE(sheet.station(), QStringLiteral("Main Kitchen"));

        // With no stations in the catalogue there is no first entry to fall back on; the sheet
        // must still name a station.
        f.c().catalogue().setKitchenStations({});
        sheet.reset();
        QCOMPARE(sheet.station(), QStringLiteral("Main Kitchen"));
    }

    // The file part's name is tried again under other names only after refusals; a request
    // without an answer ends the sequence (the upload may have reached the server).
    void importRetrySequence_data()
    {
        QTest::addColumn<int>("refusals");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<bool>("closed");
        // This refusal has no "errors" entry, so it does not say that the part sent was read. That
        // leaves room to try the part under another name.
        const QString noFile = R"({"status":false,"message":"No file"})";
        QTest::newRow("accepted at once") << 0 << noFile << false << QStringList{"file"} << true;
        QTest::newRow("one refusal") << 1 << noFile << false << QStringList{"file", "csv_file"} << true;
        // Three names are known. After the third refusal the sequence ends, and the 200 scripted
        // behind the refusals is never reached.
        QTest::newRow("three refusals") << 3 << noFile << false << QStringList{"file", "csv_file", "upload_file"} << false;
        QTest::newRow("no answer") << 0 << noFile << true << QStringList{"file"} << false;
        // The server read the part and refused what it holds: one upload.
        QTest::newRow("the file refused") << 3 << R"({"status":false,"message":"Not UTF-8","errors":{"file":["Not UTF-8"]}})"
                                          << false << QStringList{"file"} << false;
        // The part sent is called "file" but the complaint is about "csv_file". That is no
        // judgement on the content, so the next name is tried, and it is accepted.
        QTest::newRow("another part missing") << 1 << R"({"status":false,"message":"No file","errors":{"csv_file":["Required"]}})"
                                              << false << QStringList{"file", "csv_file"} << true;
    }
    // Checks each sequence from both ends: the part names the server received, and the state the
    // sheet is left in afterwards.
    void importRetrySequence()
    {
        QFETCH(int, refusals);
        QFETCH(QString, refusal);
        QFETCH(bool, drop);
        QFETCH(QStringList, parts);
        QFETCH(bool, closed);
        FloorFixture f;
        f.c().admin().setUserRoles({QStringLiteral("Admin")});
        f.c().admin().setUserIsAdministrator(true);
        auto &route = f.server->on("POST", "/api/v1/menu-items/bulk-import");
        if (drop)
            route.dropConnection();
        // The refusals are queued before the 200 below, so with one refusal the second name
        // succeeds. A dropped connection gets no 200 behind it: a further name would find no
        // success to hide the mistake.
        for (int i = 0; i < refusals; ++i)
            route.reply(422, Json::parse(refusal.toStdString()));
        if (!drop)
            route.reply(200, parse(R"({"status":true,"message":"Imported 2 menu items."})"));
        quenmora::test::SnackbarRecorder banners;
        QTemporaryDir dir;
        const QString menuFile = quenmora::test::textFile(dir, QStringLiteral("menu.csv"),
                                                          "Item Name,Item Category,Menu Slot,Price\nTea,Drinks,All Day,20\n");
        RestaurantBulkImportSheet sheet(f.c());
        QVERIFY(sheet.adoptFile(menuFile));
        QSignalSpy closing(&sheet, &RestaurantBulkImportSheet::closeRequested);
        QCOMPARE(await(sheet.runUpload()), closed);
        QCOMPARE(closing.size(), closed ? 1 : 0);
        QStringList sent;
        for (const auto &r : f.server->requestsTo("POST", QStringLiteral("/api/v1/menu-items/bulk-import"))) {
            // Each try repeats the whole form, so the station has to be in every request and not
            // only in the first.
            QCOMPARE(r.part("kitchen")->data, QByteArray("Main Kitchen"));
            // The file is the last part of the form, so the last part's name is the name being
            // tried.
            sent.append(QString::fromLatin1(r.parts().last().name));
        }
        // The names tried, in order (the network layer may itself repeat a request that got no
        // answer; that is the transport's matter, not another name).
        sent.removeDuplicates();
        QCOMPARE(sent, parts);
        QVERIFY(!sheet.uploading());
        // A file the server took goes once: the sheet, closing, sends it no more; nor does a
        // file the server refused as a whole, until another is chosen.
        QCOMPARE(sheet.canUpload(), !closed && sheet.fileRefusal().isEmpty());
        QCOMPARE(sheet.fileRefusal().isEmpty(), QByteArray(QTest::currentDataTag()) != "the file refused");
        QCOMPARE(sheet.hasFile(), true);
        // An upload without an answer may have been imported: told as unknown, never as refused.
        QVERIFY(banners.last().startsWith(closed ? QStringLiteral("success: Imported")
                                          : drop ? QStringLiteral("warning: No confirmation from the server")
                                                 : QStringLiteral("error: ")));
    }

    // Rows the server skipped stay on the sheet, each with its reason, with the count imported;
    // only an upload that took every row closes it.
    void importListsEverySkippedRow_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QStringList>("rows");
        // Nothing was skipped, so no result stays on the sheet: it closes, and the banner is
        // enough.
        QTest::newRow("every row") << R"({"status":true,"message":"Imported 2 menu items.","imported":2,"row_errors":[]})"
                                   << true << "" << QStringList{};
        QTest::newRow("some rows skipped")
            << R"({"status":true,"message":"Imported 1 menu item. 2 rows were skipped: Row 3: no price.","imported":1,)"
               R"("row_errors":["Row 3: no price.","Row 4: the food type must be Veg or Non-Veg."]})"
            << true << "1 menu item imported, 2 rows skipped:"
            << QStringList{"Row 3: no price.", "Row 4: the food type must be Veg or Non-Veg."};
        // A refused import that lists rows is told as rows skipped. The answer has no "imported"
        // count, which reads as 0.
        QTest::newRow("every row skipped")
            << R"({"status":false,"message":"No menu item could be imported. Row 2: no price.",)"
               R"("errors":{"file":["No menu item could be imported."],"rows":["Row 2: no price."]}})"
            << false << "0 menu items imported, 1 row skipped:" << QStringList{"Row 2: no price."};
    }
    // The result of the upload and the closing of the sheet are separate: an import that took only
    // some rows is a success and yet stays open, so that the reasons can be read.
    void importListsEverySkippedRow()
    {
        QFETCH(QString, answer);
        QFETCH(bool, accepted);
        QFETCH(QString, result);
        QFETCH(QStringList, rows);
        FloorFixture f;
        f.server->on("POST", "/api/v1/menu-items/bulk-import").reply(accepted ? 200 : 422, Json::parse(answer.toStdString()));
        QTemporaryDir dir;
        const QString menuFile = quenmora::test::textFile(dir, QStringLiteral("menu.csv"),
                                                          "Item Name,Item Category,Menu Slot,Price\nTea,Drinks,All Day,20\n");
        RestaurantBulkImportSheet sheet(f.c());
        QVERIFY(sheet.adoptFile(menuFile));
        QSignalSpy closing(&sheet, &RestaurantBulkImportSheet::closeRequested);
        QCOMPARE(await(sheet.runUpload()), accepted);
        QCOMPARE(closing.size(), accepted && rows.isEmpty() ? 1 : 0);
        QCOMPARE(sheet.resultText(), result);
        QCOMPARE(sheet.skippedRows(), rows);
        // In the refused row the errors name "file", the part that was sent, so no other name is
        // tried and one request is all there is.
        QCOMPARE(f.server->requestsTo("POST", QStringLiteral("/api/v1/menu-items/bulk-import")).size(), 1);
        // Another file clears the list.
        QVERIFY(sheet.adoptFile(menuFile));
        QVERIFY(sheet.skippedRows().isEmpty());
        // Without a count the text says 0, and with no rows skipped it ends there, with no colon
        // to lead into a list.
        QCOMPARE(importResultText(std::nullopt, 0), QStringLiteral("0 menu items imported"));
    }

    // A refusal of the file as a whole stays on the sheet, and keeps the same bytes from being
    // sent again, until another file is chosen; refused rows, a missing right and an outage
    // leave the file ready to send again.
    void importFileRefusalStaysUntilAnotherFile_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("not UTF-8") << 422
                                   << R"({"status":false,"message":"The file is not UTF-8 text.","errors":{"file":["The file is not UTF-8 text."]}})"
                                   << "The file is not UTF-8 text.";
        // With no message in the answer, the reason is taken from the entry for the part.
        QTest::newRow("columns missing, no message")
            << 422 << R"({"status":false,"errors":{"file":["The header row lacks Price."]}})" << "The header row lacks Price.";
        // The reason is a plain text here and not a list, and it stands under the second part
        // name, so it refuses the file only once that name has been tried.
        QTest::newRow("empty, under another part name")
            << 422 << R"({"status":false,"message":"The file is empty.","errors":{"csv_file":"The file is empty."}})"
            << "The file is empty.";
        // The "rows" entry makes the difference: the file was read and its rows were refused, so
        // the file as such is not marked.
        QTest::newRow("every row refused")
            << 422 << R"({"status":false,"message":"No menu item could be imported.","errors":{"file":["No menu item could be imported."],"rows":["Row 2: no price."]}})"
            << "";
        QTest::newRow("no right") << 403 << R"({"status":false,"message":"You may not do this."})" << "";
        // A server error leaves open what became of the upload, so it is told as a warning and the
        // file stays ready.
        QTest::newRow("server error") << 500 << R"({"status":false,"message":"Server Error"})" << "";
    }
    // Looks at the sheet after one failed upload, and then, in the rows that refuse the file
    // itself, at the lock on sending it again and at what lifts it.
    void importFileRefusalStaysUntilAnotherFile()
    {
        QFETCH(int, status);
        QFETCH(QString, answer);
        QFETCH(QString, refusal);
        FloorFixture f;
        f.c().admin().setUserRoles({QStringLiteral("Admin")});
        // Other part names are tried only after refusals that do not name the part sent.
        f.server->on("POST", "/api/v1/menu-items/bulk-import").reply(status, Json::parse(answer.toStdString()));
        quenmora::test::SnackbarRecorder banners;
        QTemporaryDir dir;
        // The byte e9 on its own is Latin-1 and not valid UTF-8. The outcome still depends on the
        // scripted answer, as the same file is used in every row.
        const QString menuFile = quenmora::test::textFile(dir, QStringLiteral("latin1.csv"), "Item Name\nCaf\xe9\n");
        const QString other = quenmora::test::textFile(dir, QStringLiteral("menu.csv"), "Item Name,Price\nTea,20\n");
        RestaurantBulkImportSheet sheet(f.c());
        QVERIFY(sheet.adoptFile(menuFile));
        QVERIFY(!await(sheet.runUpload()));
        QVERIFY(banners.last().startsWith(status >= 500 ? QStringLiteral("warning: No confirmation from the server")
                                                        : QStringLiteral("error: ")));
        QCOMPARE(sheet.fileRefusal(), refusal);
        QCOMPARE(sheet.canUpload(), refusal.isEmpty());
        QCOMPARE(sheet.fileSummary(), refusal.isEmpty() ? QStringLiteral("File selected: latin1.csv")
                                                        : QStringLiteral("File refused: latin1.csv"));
        if (!refusal.isEmpty()) {
            // Counted first and compared afterwards, because the row with another part name needs
            // more than one request before the file is refused.
            const auto sent = f.server->requestsTo("POST", QStringLiteral("/api/v1/menu-items/bulk-import")).size();
            // The call must do nothing at all: no upload is under way right after it and the
            // number of requests is unchanged.
            sheet.startUpload();
            QVERIFY(!sheet.uploading());
            QCOMPARE(f.server->requestsTo("POST", QStringLiteral("/api/v1/menu-items/bulk-import")).size(), sent);
            // Another file (or the same one picked again) is a new choice.
            QVERIFY(sheet.adoptFile(other));
            QVERIFY(sheet.fileRefusal().isEmpty());
            QVERIFY(sheet.canUpload());
            QCOMPARE(sheet.fileSummary(), QStringLiteral("File selected: menu.csv"));
        }
    }

    // An answer about a file the user has since replaced does not mark the new one refused.
    void importRefusalOfAReplacedFileIsNotCarriedOver()
    {
        FloorFixture f;
        f.server->on("POST", "/api/v1/menu-items/bulk-import")
            .reply(422, parse(R"({"status":false,"message":"The file is empty.","errors":{"file":["The file is empty."]}})"));
        QTemporaryDir dir;
        // An empty file may be chosen; that it holds nothing is for the server to say.
        const QString empty = quenmora::test::textFile(dir, QStringLiteral("empty.csv"), "");
        const QString other = quenmora::test::textFile(dir, QStringLiteral("menu.csv"), "Item Name,Price\nTea,20\n");
        RestaurantBulkImportSheet sheet(f.c());
        QVERIFY(sheet.adoptFile(empty));
        // The task is kept and not awaited, so the other file can be chosen while the upload of
        // empty.csv still has its answer to come.
        QCoro::Task<bool> upload = sheet.runUpload();
        QVERIFY(sheet.adoptFile(other));
        // The upload still ends as failed, but its refusal belongs to empty.csv and must not lock
        // menu.csv.
        QVERIFY(!await(std::move(upload)));
        QVERIFY(sheet.fileRefusal().isEmpty());
        QVERIFY(sheet.canUpload());
    }

    // The name goes inside quotes in a header line of the part. A quote or line break left as it
    // is would end the name or the header early, so such characters are written as percent codes.
    void importFileNameIsEscapedInThePartHeader()
    {
        FloorFixture f;
        f.server->on("POST", "/api/v1/menu-items/bulk-import").reply(200, parse(R"({"status":true})"));
        // Passes the content as bytes and no path, the other way of calling the import than the
        // one used for the oversized file.
        QVERIFY(await(f.c().catalogue().bulkImportMenuItemsApi(QByteArray("x"), QStringLiteral("a\"b\\c\r\nd\te.csv"), std::nullopt,
                                                   QString())));
        const auto part = f.only("POST", "/api/v1/menu-items/bulk-import").part("file");
        QVERIFY(part);
        // In order: the quote gives %22, the backslash %5C, the line break %0D%0A and the tab %09.
        // The letters and the dot are unchanged.
        QCOMPARE(*part->fileName, QByteArray("a%22b%5Cc%0D%0Ad%09e.csv"));
        QCOMPARE(part->contentType, QByteArray("text/csv"));
    }

    // Three tries in a row: no file picked, a good path, and a path that cannot be written. Each
    // result is told by the return value, but only the last two by a banner.
    void sampleSavesTheTemplateThroughTheSaveDialog()
    {
        quenmora::test::PlatformDoubles doubles;
        FloorFixture f;
        quenmora::test::SnackbarRecorder banners;
        RestaurantBulkImportSheet sheet(f.c());
        // No answer has been set for the save dialog yet, so nothing is picked. That is no
        // failure, and the user is told nothing.
        QVERIFY(!await(sheet.runSaveTemplate()));
        QVERIFY(banners.lines().isEmpty());

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("template.csv"));
        doubles.filePicking->nextSave = quenmora::platform::PickResult::picked(path);
        QVERIFY(await(sheet.runSaveTemplate()));
        QCOMPARE(doubles.filePicking->suggestedNames.last(), QStringLiteral("menu_items_template.csv"));
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // Compared as bytes, so a changed line ending or a different text encoding in the file
        // would be noticed.
        QCOMPARE(written.readAll(), menuTemplateCsv().toUtf8());
        QCOMPARE(banners.last(), QStringLiteral("success: Downloaded template.csv"));

        // The folder does not exist, so the file cannot be created. The reason follows the text
        // checked below and depends on the system, hence the comparison by its beginning.
        doubles.filePicking->nextSave = quenmora::platform::PickResult::picked(dir.filePath(QStringLiteral("no/such/dir.csv")));
        QVERIFY(!await(sheet.runSaveTemplate()));
        QVERIFY(banners.last().startsWith(QStringLiteral("error: Failed to save the template: ")));
    }

    // The page keeps no count of its own that a caller must refresh: it follows the catalogue and
    // signals the change, so a view bound to the text is updated.
    void pageCountsTheCatalogue()
    {
        FloorFixture f;
        quenmora::test::SnackbarRecorder banners;
        RestaurantMenusPage page(f.c());
        QSignalSpy changed(&page, &RestaurantMenusPage::viewItemsTextChanged);
        QCOMPARE(page.viewItemsText(), QStringLiteral("View Items (0)"));
        f.c().catalogue().menuItems().replace({RestaurantMenuItem(QStringLiteral("1"), QStringLiteral("Tea"),
            QStringLiteral("1"), QString(), FoodType::drink, QString(), 20)});
        QCOMPARE(page.viewItemsText(), QStringLiteral("View Items (1)"));
        QVERIFY(!changed.isEmpty());
        // Only announces the dish; the catalogue was filled separately above.
        page.itemSaved(QStringLiteral("Tea"));
        QCOMPARE(banners.last(), QStringLiteral("success: Dish \"Tea\" added successfully"));
        // The page moves about by writing to the controller's session. Opening the catalogue sets
        // a sub view, and cancel() takes it away again, leaving none, and goes to its tab.
        page.openCatalogue();
        QCOMPARE(f.c().session().activeSubViewId(), std::optional<int>(8));
        page.cancel();
        QCOMPARE(f.c().session().activeSubViewId(), std::optional<int>());
        QCOMPARE(f.c().session().selectedTabIndex(), 4);
    }
};

// The include that follows is needed because the class with Q_OBJECT is declared in a source file:
// without it the generated code for its slots would not be linked in.
QUENMORA_GUI_TEST(TestMenuForms)
#include "tst_menu_forms.moc"
