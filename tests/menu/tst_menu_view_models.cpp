// The catalogue and the add and edit panels over a controller with a scripted server: what the
// filters keep, the menu selection that goes back to every menu, the permission gates, the
// checks of the panels and the dish they hand to the controller, and the request it becomes.
#include "TestMain.h"
#include "RequestsEnded.h"
#include "../controller_floor/FloorFixture.h"
#include "PlatformDoubles.h"
#include "MenuTestFiles.h"
#include "RecordBuilders.h"

#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/models/RestaurantTaxRecord.h"
#include "restaurant/views/menu/RestaurantMenuCatalogue.h"
#include "restaurant/views/menu/RestaurantDishForm.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QImage>
#include <QtTest/QSignalSpy>

using quenmora::test::await;
using quenmora::test::FloorFixture;
using quenmora::test::keysOf;
using quenmora::test::posCategory;
using quenmora::test::posMenu;
using quenmora::wire::Json;

namespace {

// A taxed starter of category 11 on menu 5 unless told otherwise.
RestaurantMenuItem listed(const QString &id, const QString &name, FoodType type, const QString &menuId = QStringLiteral("5"))
{
    // The values here are what later tests count on: 99.5 reads as ₹100 in the catalogue and as
    // 99.50 in the edit panel, tax 3 becomes the tax box's "1 Selected", and "Smoky" is the
    // description an emptied field falls back to. Changing one breaks those comparisons.
    return quenmora::test::dish(id, name, 99.5,
                                {.categoryName = QStringLiteral("Starters"), .menuId = menuId, .preparationMinutes = 12,
                                 .taxIds = QList<qint64>{3}},
                                QStringLiteral("11"), QStringLiteral("Smoky"), type);
}

// Reads the rows through the model's own data() and in row order, so a comparison checks both
// which dishes pass the filters and the order they stand in.
QStringList names(const RestaurantMenuCatalogue &cat)
{
    QStringList out;
    for (int i = 0; i < cat.rowCount(); ++i)
        out.append(cat.data(cat.index(i), RestaurantMenuCatalogue::NameRole).toString());
    return out;
}

// The role "Admin" stands for the built-in administrator role.
void signInAs(RestaurantController &c, const QStringList &roles, const QStringList &permissions)
{
    // All three are overwritten on each call, so signing in again leaves nothing of the earlier
    // user. The administrator flag is worked out from the roles, which is why {"Admin"} with an
    // empty permission list still passes the gates.
    c.admin().setUserRoles(roles);
    c.admin().setUserPermissions(permissions);
    c.admin().setUserIsAdministrator(roles.contains(QStringLiteral("Admin")));
}

// The panel's variation rows as "name=price".
QStringList rowTexts(const RestaurantDishForm &form)
{
    // The price is taken as the text in the row, not as a number, so "250" and "250.00" would
    // count as different.
    QStringList out;
    for (const QVariant &row : form.variationRows())
        out.append(row.toMap().value("name").toString() + QLatin1Char('=') + row.toMap().value("price").toString());
    return out;
}

}  // namespace

// Qt Test runs the private slots one by one, and a slot ending in _data supplies the rows for the
// slot of the same name without it. Each test builds its own FloorFixture, so no dishes, sign-in
// or scripted replies carry over and the order of the tests does not matter.
class TestMenuViewModels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void catalogueFiltersCountsAndStates()
    {
        // The catalogue is created before there is any data and is never told to refresh. The
        // checks after each change hold only if it follows the controller's lists and flags by
        // itself.
        FloorFixture f;
        RestaurantMenuCatalogue cat(f.c());
        QCOMPARE(cat.contentState(), QStringLiteral("empty"));
        // With no dishes, the loading flag alone decides between "empty" and "loading".
        f.c().catalogue().setIsMenuLoading(true);
        QCOMPARE(cat.contentState(), QStringLiteral("loading"));
        f.c().catalogue().menuItems().replace(
            {listed("1", "Paneer Tikka", FoodType::veg), listed("2", "Chicken 65", FoodType::nonVeg),
                listed("3", "Lime Soda", FoodType::drink, QStringLiteral("6"))});
        // A catalogue being reloaded keeps its dishes on screen.
        QCOMPARE(cat.contentState(), QStringLiteral("items"));
        f.c().catalogue().setIsMenuLoading(false);
        // The three dishes are one veg, one non-veg and one drink. The drink is in the total but
        // in neither of the two counts, so they need not add up to the pill.
        QCOMPARE(cat.dishesPill(), QStringLiteral("3 Dishes"));
        QCOMPARE(cat.vegCount(), 1);
        QCOMPARE(cat.nonVegCount(), 1);

        // The search ignores blanks around the text and the case of the letters: "  PANEER " finds
        // "Paneer Tikka".
        cat.setSearchText(QStringLiteral("  PANEER "));
        QCOMPARE(names(cat), QStringList{QStringLiteral("Paneer Tikka")});
        // The list shows whole rupees, so 99.5 is rounded up to ₹100. The dish itself keeps its
        // paise.
        QCOMPARE(cat.data(cat.index(0), RestaurantMenuCatalogue::PriceTextRole).toString(), QStringLiteral("₹100"));
        QCOMPARE(cat.data(cat.index(0), RestaurantMenuCatalogue::CategoryLabelRole).toString(), QStringLiteral("STARTERS"));
        // The search is cleared first because it would combine with the food type: "PANEER" and
        // drink together would leave no row.
        cat.setSearchText(QString());
        cat.setSelectedFoodType(QStringLiteral("drink"));
        QCOMPARE(names(cat), QStringList{QStringLiteral("Lime Soda")});
        cat.setSelectedFoodType(QStringLiteral("all"));

        // The counts ignore the filters; the pill says how many show; a deletion shrinks it at once.
        cat.setSearchText(QStringLiteral("zzz"));
        // "empty" speaks of the rows that show, not of the dishes there are: three are loaded here
        // and none matches "zzz".
        QCOMPARE(cat.contentState(), QStringLiteral("empty"));
        QCOMPARE(cat.vegCount(), 1);
        QCOMPARE(cat.dishesPill(), QStringLiteral("0 of 3 Dishes"));
        // Index 0 is Paneer Tikka, which the search was already hiding. No visible row changes,
        // yet the total must go from 3 to 2, so the pill has to follow the source list and not
        // just the filtered rows.
        f.c().catalogue().menuItems().removeAt(0);
        QCOMPARE(cat.dishesPill(), QStringLiteral("0 of 2 Dishes"));
        cat.setSearchText(QString());
        QCOMPARE(cat.dishesPill(), QStringLiteral("2 Dishes"));
    }

    void menuThatDisappearsGoesBackToAllMenus()
    {
        FloorFixture f;
        RestaurantMenuCatalogue cat(f.c());
        // One entry is there before any menu is loaded, so the loaded menus start at index 1, as
        // the next check relies on.
        QCOMPARE(cat.menuEntriesVariant().size(), 1);
        f.c().catalogue().posMenus().replace({posMenu(5, " Lunch "), posMenu(6, "Bar")});
        // Blanks around a menu's name are cut off for display: " Lunch " becomes "Lunch".
        QCOMPARE(cat.menuEntriesVariant().at(1).toMap().value(QStringLiteral("name")).toString(), QStringLiteral("Lunch"));
        // The dishes name their menu by the id as text, "5" or "6", while the POS menus are built
        // from numbers. The filter has to match the two forms.
        f.c().catalogue().menuItems().replace({listed("1", "Paneer Tikka", FoodType::veg),
            listed("3", "Lime Soda", FoodType::drink, QStringLiteral("6"))});
        cat.setSelectedMenuId(QStringLiteral("6"));
        QCOMPARE(names(cat), QStringList{QStringLiteral("Lime Soda")});
        // This list no longer holds menu 6, the selected one. Were the selection to stay at "6",
        // only Lime Soda would show, under a menu that can no longer be picked.
        f.c().catalogue().posMenus().replace({posMenu(5, "Lunch")});
        QCOMPARE(cat.selectedMenuId(), QStringLiteral("all"));
        // Both dishes are back, which shows that the rows were filtered again and not just the
        // selected id reset.
        QCOMPARE(names(cat).size(), 2);
    }

    void categoryChipsAreCategoriesEvenAfterThePosLoad()
    {
        FloorFixture f;
        RestaurantMenuCatalogue cat(f.c());
        // The blanks in " Starters " are there to check that chip names are trimmed as well.
        f.c().catalogue().posCategories().replace({posCategory(11, " Starters "), posCategory(12, "Beverages")});
        // The POS writes its menu chips into menuCategories; the catalogue does not read them.
        RestaurantCategory chip;
        // If the catalogue did read this list, "5:Lunch" would turn up among the chips compared
        // below.
        chip.id = QStringLiteral("5");
        chip.name = QStringLiteral("Lunch");
        f.c().catalogue().menuCategories().replace({chip});
        // Writes each chip as "id:name", with " *" after the selected one, so one comparison
        // covers the order, the labels and which chip is lit. It asks the catalogue anew on each
        // call.
        const auto chips = [&cat] {
            QStringList out;
            for (const QVariant &v : cat.categoryChipsVariant())
                out.append(v.toMap().value(QStringLiteral("id")).toString() + QLatin1Char(':')
                           + v.toMap().value(QStringLiteral("name")).toString()
                           + (v.toMap().value(QStringLiteral("selected")).toBool() ? QStringLiteral(" *") : QString()));
            return out;
        };
        QCOMPARE(chips(), (QStringList{"all:All Categories *", "11:Starters", "12:Beverages"}));
        // The chips are drawn anew with the filter: the chosen one lights, "All Categories" goes out.
        QSignalSpy redrawn(&cat, &RestaurantMenuCatalogue::categoryChipsChanged);
        // A category can be chosen by its name in any case as well as by its id: "starters" lights
        // chip 11 here, and "12" lights Beverages below.
        cat.setSelectedCategoryId(QStringLiteral("starters"));
        // One choice announces the chips exactly once, though two of them change their look.
        QCOMPARE(redrawn.count(), 1);
        QCOMPARE(chips(), (QStringList{"all:All Categories", "11:Starters *", "12:Beverages"}));
        cat.setSelectedCategoryId(QStringLiteral("12"));
        QCOMPARE(chips(), (QStringList{"all:All Categories", "11:Starters", "12:Beverages *"}));
    }

    // The pill counts the dishes, and under a search or a filter how many of them show.
    void dishesPillFollowsTheSearchAndFilters()
    {
        FloorFixture f;
        RestaurantMenuCatalogue cat(f.c());
        f.c().catalogue().menuItems().replace({listed("1", "Paneer Tikka", FoodType::veg),
                                               listed("2", "Chicken 65", FoodType::nonVeg),
                                               listed("3", "Paneer Roll", FoodType::veg)});
        QCOMPARE(cat.dishesPill(), QStringLiteral("3 Dishes"));
        // The spy is made after the dishes are in, so what it counts comes from the search and not
        // from the loading.
        QSignalSpy counts(&cat, &RestaurantMenuCatalogue::countsChanged);
        cat.setSearchText(QStringLiteral("paneer"));
        QVERIFY(counts.count() > 0);
        QCOMPARE(cat.dishesPill(), QStringLiteral("2 of 3 Dishes"));
        // Search and food type must both match. The two dishes found by "paneer" are veg, so
        // asking for nonVeg as well leaves 0 of 3, although Chicken 65 is non-veg.
        cat.setSelectedFoodType(QStringLiteral("nonVeg"));
        QCOMPARE(cat.dishesPill(), QStringLiteral("0 of 3 Dishes"));
        // Both filters have to be lifted before the pill goes back to its short form without "of".
        cat.setSearchText(QString());
        cat.setSelectedFoodType(QStringLiteral("all"));
        QCOMPARE(cat.dishesPill(), QStringLiteral("3 Dishes"));
    }

    void actionsNeedTheirPermissions()
    {
        FloorFixture f;
        quenmora::test::SnackbarRecorder banners;
        RestaurantMenuCatalogue cat(f.c());
        f.c().catalogue().menuItems().replace({listed("7", "Paneer Tikka", FoodType::veg)});
        // Being allowed to see the menu grants none of the three changes.
        signInAs(f.c(), {QStringLiteral("Waiter")}, {QStringLiteral("Show Menu")});
        QVERIFY(!cat.canCreate() && !cat.canUpdate() && !cat.canDelete());
        // The two actions are called directly, as if a button had been pressed in spite of
        // canUpdate() and canDelete(). Each has to refuse by itself and report it once through
        // this signal, whose second argument is the title shown.
        QSignalSpy denied(&f.c().admin(), &AdminDomain::permissionDenied);
        cat.toggleAvailability(QStringLiteral("7"));
        cat.deleteItem(QStringLiteral("7"), QStringLiteral("Paneer Tikka"));
        QCOMPARE(denied.count(), 2);
        QCOMPARE(denied.at(0).at(1).toString(), QStringLiteral("Access Denied"));
        // The request list is read only after this holds, because an empty list proves nothing
        // while a request may still be on its way.
        QVERIFY(quenmora::test::requestsEnded());
        QVERIFY(f.server->requests().isEmpty());
        // The dish is also unchanged locally: a refused toggle must not flip the switch on screen,
        // and a refused deletion must not take the row away.
        QVERIFY(f.c().catalogue().menuItems().at(0).isAvailable);

        // The permissions are separate: the right to update brings no right to delete.
        signInAs(f.c(), {QStringLiteral("Cashier")}, {QStringLiteral("Update Menu Item")});
        QVERIFY(cat.canUpdate() && !cat.canDelete());
        // The permission list is empty, so the rights come from the administrator flag alone.
        signInAs(f.c(), {QStringLiteral("Admin")}, {});
        QVERIFY(cat.canCreate() && cat.canUpdate() && cat.canDelete());
    }

    void addPanelChecks_data()
    {
        // The column names must match the QFETCH names in addPanelChecks(). An empty error means
        // that the panel accepts the input and builds a dish.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("variations");
        QTest::addColumn<QStringList>("rowNames");
        QTest::addColumn<QString>("error");
        // A name made of blanks counts as no name, and the name is reported although the price is
        // fine.
        QTest::newRow("no name") << "  " << "120" << false << QStringList{} << "Please enter dish name";
        QTest::newRow("no price") << "Dal" << "" << false << QStringList{} << "Please enter a valid price";
        QTest::newRow("price not a number") << "Dal" << "abc" << false << QStringList{} << "Please enter a valid price";
        QTest::newRow("negative price") << "Dal" << "-5" << false << QStringList{} << "Please enter a price of 0 or more";
        // "1e3" is a number to the usual conversions. The panel refuses it because only plainly
        // written amounts are taken.
        QTest::newRow("exponent") << "Dal" << "1e3" << false << QStringList{} << "Please enter a valid price";
        QTest::newRow("three decimals") << "Dal" << "12.345" << false << QStringList{}
                                        << "Please enter a price with at most two decimals";
        // Only kept variations count: a blank row is dropped before the price is checked.
        QTest::newRow("blank row, no price") << "Dal" << "" << true << QStringList{QString()} << "Please enter a valid price";
        // With a kept portion the base price may be left empty, and the portion needs no typed
        // price either: the test leaves both blank and expects a dish.
        QTest::newRow("kept row, no price") << "Dal" << "" << true << QStringList{QStringLiteral("Half")} << "";
        // With the switch off the rows do not count, so the base price is needed again although
        // "Half" is still there.
        QTest::newRow("variations off") << "Dal" << "" << false << QStringList{QStringLiteral("Half")} << "Please enter a valid price";
        QTest::newRow("price") << "Dal" << "99.50" << false << QStringList{} << "";
        // A portion price that is not a number is refused, never sent as another price.
        QTest::newRow("portion price not a number") << "Dal" << "" << true << QStringList{QStringLiteral("Half")}
                                                    << "Please enter a valid price for \"Half\"";
        // Portions excuse an empty base price, not an unreadable one: "" passes in the "kept row"
        // case above, "12abc" does not.
        QTest::newRow("base price not a number, with portions") << "Dal" << "12abc" << true
                                                                << QStringList{QStringLiteral("Half")}
                                                                << "Please enter a valid price";
    }
    void addPanelChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, price);
        QFETCH(bool, variations);
        QFETCH(QStringList, rowNames);
        QFETCH(QString, error);
        // The portion's price depends on the row's tag: a tag starting with "portion price" types
        // "₹80", the others leave it empty. Renaming that tag would quietly change what the row
        // tests.
        const QString rowPrice = QString::fromLatin1(QTest::currentDataTag()).startsWith(QLatin1String("portion price"))
            ? QStringLiteral("₹80")
            : QString();
        FloorFixture f;
        RestaurantDishForm form(f.c());
        form.openForAdd();
        form.setProperty("name", name);
        form.setProperty("priceText", price);
        // The rows are added before the switch is set. Turned on with no rows, the add panel
        // supplies its own "Half" and "Full", as addPanelBuildsTheDish() shows, and these would
        // spoil the cases with chosen rows.
        for (const QString &n : rowNames) {
            form.addVariationRow();
            // A new row goes to the end, so its index is the size less one, read after the row was
            // added.
            form.setVariationName(form.variationRows().size() - 1, n);
            form.setVariationPrice(form.variationRows().size() - 1, rowPrice);
        }
        form.setVariationsOn(variations);
        const auto built = form.build();
        QCOMPARE(built.error, error);
        // Error and dish exclude each other: a dish is there exactly when the error text is empty.
        QCOMPARE(built.item.has_value(), error.isEmpty());
    }

    void addPanelBuildsTheDish()
    {
        FloorFixture f;
        // Menus and categories must be in place before openForAdd(), which picks the selected ones
        // from them.
        f.c().catalogue().posMenus().replace({posMenu(5, "Lunch")});
        f.c().catalogue().posCategories().replace({posCategory(11, "Starters")});
        RestaurantDishForm form(f.c());
        // The ids of a new dish and its portions are made from the clock, so the clock is fixed to
        // let them be compared exactly.
        form.setNowMs([] { return qint64(1700000000000); });
        form.openForAdd();
        QCOMPARE(form.property("selectedMenuId").toString(), QStringLiteral("5"));
        QCOMPARE(form.property("selectedCategoryId").toString(), QStringLiteral("11"));
        form.setProperty("name", QStringLiteral(" Dal Makhani "));
        form.setProperty("priceText", QStringLiteral("450"));
        // A preparation time that is not a number is no error, unlike a price: the dish gets 15
        // minutes.
        form.setProperty("preparationText", QStringLiteral("soon"));
        form.setVariationsOn(true);
        // Turning portions on with no rows supplies these two, so the panel never shows an empty
        // list at this point.
        QCOMPARE(rowTexts(form), (QStringList{"Half=160", "Full=450"}));
        form.addVariationRow();
        // Row 1, "Full", loses its name and gets a price that is not a number. A row without a
        // name is dropped before its price is read, so "x" must not stop the build.
        form.setVariationName(1, QStringLiteral("  "));
        form.setVariationPrice(1, QStringLiteral("x"));
        form.setVariationName(2, QStringLiteral("Family"));
        const auto built = form.build();
        QVERIFY(built.item);
        const RestaurantMenuItem &d = *built.item;
        QCOMPARE(d.id, QStringLiteral("item_1700000000000"));
        QCOMPARE(d.name, QStringLiteral("Dal Makhani"));
        // An empty description is filled with a sentence made from the trimmed name.
        QCOMPARE(d.description, QStringLiteral("Delicious and freshly prepared Dal Makhani."));
        QCOMPARE(d.preparationMinutes, 15);
        QCOMPARE(d.variations.size(), 2);
        // The number at the end of a portion's id is its row in the panel, counted before the
        // blank row is dropped: rows 0 and 2 are kept, so the ids end in _0 and _2, not _0 and _1.
        QCOMPARE(d.variations.at(0).variantId, QStringLiteral("var_1700000000000_0"));
        QCOMPARE(d.variations.at(1).variantId, QStringLiteral("var_1700000000000_2"));
        // "Family" was given no price by this test and comes out at 450, the same as the base
        // price typed above.
        QCOMPARE(d.variations.at(1).price, 450.0);
        // A new dish with portions takes its price from them: 160, from "Half", and not the 450
        // typed as the base. The edit panel does otherwise and keeps the base.
        QCOMPARE(d.price, 160.0);
        // No tax ticked gives a list that is present but empty, which is not the same as having no
        // list at all.
        QCOMPARE(d.taxIds, std::optional<QList<qint64>>(QList<qint64>{}));
        QCOMPARE(d.imageUrl, QString());

        // Off keeps the rows for later; the last row removed leaves the add panel's switch on.
        form.setVariationsOn(false);
        QCOMPARE(form.variationRows().size(), 3);
        form.setVariationsOn(true);
        // The rows move up after each removal, so removing index 0 three times empties the list.
        for (int i = 0; i < 3; ++i)
            form.removeVariationRow(0);
        QVERIFY(form.variationsOn());
    }

    void editPanelOpensWithPaiseAndMatchesOptions()
    {
        FloorFixture f;
        f.c().catalogue().posMenus().replace({posMenu(5, "Lunch"), posMenu(6, "Bar")});
        // Soups stands first on purpose. If the panel merely fell back to the first category, it
        // would pick 10 and the check for 11 would fail.
        f.c().catalogue().posCategories().replace({posCategory(10, "Soups"), posCategory(11, "Starters")});
        RestaurantDishForm form(f.c());
        // The dish carries the menu's name, "bar", where an id is expected, and below a category
        // id that no category has. Both must still lead to the right option, since a wrong one
        // would move the dish on the next save.
        RestaurantMenuItem d = listed("7", "Paneer Tikka", FoodType::egg, QStringLiteral("bar"));
        d.categoryId = QStringLiteral("x");
        d.variations = {{QStringLiteral("v1"), QStringLiteral("Half"), 120.25}, {QStringLiteral("v2"), QStringLiteral("Full"), 250}};
        form.openForEdit(d);
        // Amounts with paise are shown with two decimals and whole ones with none: 99.5 reads
        // "99.50", while the portion at 250 reads "250".
        QCOMPARE(form.property("priceText").toString(), QStringLiteral("99.50"));
        QCOMPARE(rowTexts(form), (QStringList{"Half=120.25", "Full=250"}));
        QCOMPARE(form.property("selectedMenuId").toString(), QStringLiteral("6"));         // by name, any case
        QCOMPARE(form.property("selectedCategoryId").toString(), QStringLiteral("11"));    // by the category name
        // The panel offers two food types. The dish's own type, egg, is checked again after the
        // build, so that opening and saving does not change it.
        QCOMPARE(form.foodTypeOptions().size(), 2);
        QVERIFY(!form.canRemovePhoto());

        form.setProperty("priceText", QStringLiteral("abc"));
        // A blank description keeps the dish's own, "Smoky". The made-up sentence is for new
        // dishes.
        form.setProperty("description", QStringLiteral("  "));
        form.setVariationsOn(false);
        auto built = form.build();
        QCOMPARE(built.error, QStringLiteral("Please enter a valid price"));
        // An emptied price keeps the dish's.
        form.setProperty("priceText", QStringLiteral(" "));
        built = form.build();
        QCOMPARE(built.item->price, 99.5);
        QCOMPARE(built.item->description, QStringLiteral("Smoky"));
        QCOMPARE(built.item->foodType, FoodType::egg);
        // The built dish has no portions while the switch is off, but the form still holds the
        // rows, as turning it on again shows.
        QVERIFY(built.item->variations.isEmpty());

        form.setVariationsOn(true);
        // Without its name the first row is dropped and "Full" is the one portion left.
        form.setVariationName(0, QString());
        built = form.build();
        QCOMPARE(built.item->variations.size(), 1);
        // The id is built from the dish's id and the row's index, 7 and 1. The "v2" that the dish
        // was opened with is not carried over.
        QCOMPARE(built.item->variations.at(0).variantId, QStringLiteral("var_7_1"));
        // The edit keeps the base price it shows (the dish's, the field being empty), portions or not.
        QCOMPARE(built.item->price, 99.5);
        // The higher index goes first so that the other row keeps index 0. With the last row gone
        // the edit panel turns its switch off, whereas the add panel leaves it on.
        form.removeVariationRow(1);
        form.removeVariationRow(0);
        QVERIFY(!form.variationsOn());
    }

    // A dish stored without a base price, priced by its portions, reads as costing its lowest
    // portion; its editor shows and keeps the base it has (0): saved with no change, it is sent as
    // it was, not with a portion's price as its base.
    void editOfADishPricedByItsPortionsKeepsItsBase()
    {
        FloorFixture f;
        RestaurantDishForm form(f.c());
        RestaurantMenuItem d = listed("8", "Butter Chicken", FoodType::nonVeg);
        // price is what the dish reads as costing, storedPrice the base it is kept with. The panel
        // must show the second: with 220 in the field, an untouched save would turn a portion's
        // price into the base.
        d.price = 220;
        d.storedPrice = 0;
        d.variations = {{QStringLiteral("v1"), QStringLiteral("Half"), 220}, {QStringLiteral("v2"), QStringLiteral("Full"), 380}};
        form.openForEdit(d);
        QCOMPARE(form.property("priceText").toString(), QStringLiteral("0"));
        // Nothing was changed, so there is nothing to ask about, although the base of 0 differs
        // from both portions.
        QCOMPARE(form.priceNote(), QString());
        auto built = form.build();
        QVERIFY2(built.item, qPrintable(built.error));
        QCOMPARE(built.item->price, 0.0);
        QCOMPARE(built.item->variations.size(), 2);
        QCOMPARE(built.item->variations.at(0).price, 220.0);
        // An emptied base keeps the stored one, too.
        form.setProperty("priceText", QString());
        QCOMPARE(form.build().item->price, 0.0);
    }

    void taxBoxFollowsTheControllersLists()
    {
        FloorFixture f;
        RestaurantDishForm form(f.c());
        form.openForEdit(listed("7", "Paneer Tikka", FoodType::veg));
        // The badge counts the ids the dish carries, here tax 3, and so does not have to wait for
        // the tax rows.
        QCOMPARE(form.taxBadge(), QStringLiteral("1 Selected"));
        // The fetch the panel started is running and there are no rows yet: the spinner.
        QCOMPARE(form.taxListState(), QStringLiteral("loading"));
        PosTax pos;
        pos.id = 4;
        pos.name = QStringLiteral("Service");
        pos.percent = 2.5;
        // The POS taxes alone are enough to fill the box. Percentages are written with two
        // decimals, so 2.5 reads "2.50%".
        f.c().catalogue().posTaxes().replace({pos});
        QCOMPARE(form.taxRows().at(0).toMap().value(QStringLiteral("percentText")).toString(), QStringLiteral("2.50%"));
        RestaurantTaxRecord gst;
        gst.id = 3;
        gst.name = QStringLiteral("GST");
        gst.percent = 5;
        f.c().admin().taxRecords().replace({gst});
        // The admin's records take the place of the POS taxes and are not added to them: one row
        // is left, and it is tax 3, which the dish has selected.
        QCOMPARE(form.taxRows().size(), 1);
        QVERIFY(form.taxRows().at(0).toMap().value(QStringLiteral("selected")).toBool());
        // The second argument is the state the row had when it was tapped: true takes the tax
        // away, false, as further down, adds it.
        form.tapTax(3, true);
        QCOMPARE(form.taxBadge(), QStringLiteral("Tax Free (0% GST)"));
        // Ticking a tax twice adds it once. Tax 9 has no row in the box and is kept all the same,
        // and the ids stay in the order they were chosen: 9, then 3.
        form.setTaxChecked(9, true);
        form.setTaxChecked(9, true);
        form.tapTax(3, false);
        QCOMPARE(form.selectedTaxIds(), (QList<qint64>{9, 3}));
    }

    void photoPickedInThePanelIsUploaded()
    {
        FloorFixture f;
        quenmora::test::PlatformDoubles doubles;
        QTemporaryDir dir;
        // The picture is a PNG, while the upload checked at the end is a JPEG, so the form must
        // convert the photo and rename it to match.
        const QString path = quenmora::test::pictureFile(dir, QStringLiteral("dish.png"), QSize(1600, 800), Qt::red);
        QVERIFY(!path.isEmpty());
        f.server->on("POST", "/api/v1/menu-items/7").reply(200, Json{{"status", true}});
        RestaurantDishForm form(f.c());
        RestaurantMenuItem d = listed("7", "Paneer Tikka", FoodType::veg);
        d.imageUrl = QStringLiteral("https://cdn.test/p.jpg");
        form.openForEdit(d);
        QCOMPARE(form.photoPreview(), QStringLiteral("https://cdn.test/p.jpg"));
        // The file dialog is replaced by a double that returns this result. It is set again before
        // the second pick below.
        doubles.fileSelection->next = quenmora::platform::PickResult::picked(path);
        await(form.runPickPhoto());
        // Only a photo picked in this panel can be removed:
        // editPanelOpensWithPaiseAndMatchesOptions() finds the same flag false with none picked.
        QVERIFY(form.canRemovePhoto());
        QVERIFY(form.photoPreview().startsWith(QStringLiteral("file://")));
        form.removePhoto();
        // Removing the picked photo brings back the one the dish already had, not an empty
        // preview.
        QCOMPARE(form.photoPreview(), QStringLiteral("https://cdn.test/p.jpg"));
        doubles.fileSelection->next = quenmora::platform::PickResult::picked(path);
        await(form.runPickPhoto());
        QVERIFY(form.canRemovePhoto());
        QSignalSpy closed(&form, &RestaurantDishForm::closeRequested);
        QVERIFY(await(form.runSave()));
        QCOMPARE(closed.count(), 1);
        const QByteArray body = f.only("POST", QStringLiteral("/api/v1/menu-items/7")).body;
        QVERIFY(body.contains("filename=\"dish.jpg\""));
        QVERIFY(body.contains("Content-Type: image/jpeg"));
    }

    // What the edit panel refuses, wherever a price is typed: never sent as another price.
    void editPanelRefusesWhatIsNotAPrice_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("dineIn");
        QTest::addColumn<QString>("error");
        // The expected text tells which field was refused: the base price has the plain message,
        // an own price has the order type's name at the end.
        QTest::newRow("exponent") << "1e3" << "" << "Please enter a valid price";
        QTest::newRow("negative") << "-50" << "" << "Please enter a price of 0 or more";
        QTest::newRow("three decimals") << "99.505" << "" << "Please enter a price with at most two decimals";
        // A comma between thousands is refused, not stripped or read as a decimal point.
        QTest::newRow("grouping") << "1,000" << "" << "Please enter a valid price";
        QTest::newRow("own price exponent") << "340" << "3e2" << "Please enter a valid price for Dine In";
        QTest::newRow("own price negative") << "340" << "-1" << "Please enter a price of 0 or more for Dine In";
        QTest::newRow("prices") << "99.5" << "120.25" << "";
    }
    void editPanelRefusesWhatIsNotAPrice()
    {
        QFETCH(QString, base);
        QFETCH(QString, dineIn);
        QFETCH(QString, error);
        FloorFixture f;
        quenmora::test::SnackbarRecorder banners;
        RestaurantDishForm form(f.c());
        form.openForEdit(listed("7", "Paneer Tikka", FoodType::veg));
        form.setProperty("priceText", base);
        // The dish has no order-type prices, yet the panel has a row for each one that could be
        // set. Row 0 is Dine In, as the expected errors say.
        form.setOwnPrice(0, dineIn);
        // The check is in build(), and runSave() below has to stop on the same error: it shows it
        // as a banner and sends nothing.
        QCOMPARE(form.build().error, error);
        if (!error.isEmpty()) {
            QVERIFY(!await(form.runSave()));
            QCOMPARE(banners.last(), QStringLiteral("error: ") + error);
            QVERIFY(quenmora::test::requestsEnded());
            QVERIFY(f.server->requestsTo("POST", QStringLiteral("/api/v1/menu-items/7")).isEmpty());
        }
    }

    // Every price the till may charge for the dish is shown in the edit panel and sent as shown;
    // a changed base price beside own prices that stay is asked about before anything is sent.
    void editPanelShowsAndSendsEveryPriceTheTillCharges()
    {
        FloorFixture f;
        f.server->on("POST", "/api/v1/menu-items/7").reply(200, Json{{"status", true}});
        RestaurantMenuItem d = listed("7", "Chicken Biryani", FoodType::nonVeg);
        d.price = 320;
        // Two own prices equal the base of 320 and two do not. This split decides later which of
        // them move when the base changes.
        d.orderTypePrices = RestaurantOrderTypePrices{{QStringLiteral("Dine In"), 320.0}, {QStringLiteral("Pickup"), 320.0},
                                                      {QStringLiteral("Delivery"), 350.0}, {QStringLiteral("TiffinGo"), 330.0}};
        f.c().catalogue().menuItems().replace({d});
        RestaurantDishForm form(f.c());
        form.openForEdit(d);
        QStringList rows;
        for (const QVariant &row : form.ownPriceRows())
            rows.append(row.toMap().value("label").toString() + QLatin1Char('=') + row.toMap().value("text").toString());
        QCOMPARE(rows, (QStringList{"Dine In=320", "Pickup=320", "Delivery=350", "TiffinGo=330"}));
        // Opening and building without a change gives back the same own prices.
        QCOMPARE(form.build().item->orderTypePrices, d.orderTypePrices);
        // Delivery and TiffinGo already differ from the base, but the note is about a changed
        // price and stays empty until one is typed.
        QCOMPARE(form.priceNote(), QString());

        form.setProperty("priceText", QStringLiteral("340"));
        QCOMPARE(form.ownPricePlaceholder(), QStringLiteral("Same as base (₹340)"));
        const QString note = QStringLiteral("Dine In (₹320), Pickup (₹320) and Delivery (₹350) keep their own prices: "
                                            "the POS charges those, not ₹340.");
        QCOMPARE(form.priceNote(), note);
        QCOMPARE(form.priceFollowText(), QStringLiteral("Update Matching Prices"));
        QCOMPARE(form.priceQuestionHint(),
                 QStringLiteral("\"Update Matching Prices\" gives the own prices that were the old price the new one; "
                                "\"Keep Them\" saves them as they are."));
        // "Update Item" asks first and sends nothing.
        QVERIFY(!await(form.runSave()));
        QCOMPARE(form.priceQuestion(), note);
        QVERIFY(quenmora::test::requestsEnded());
        QVERIFY(f.server->requestsTo("POST", QStringLiteral("/api/v1/menu-items/7")).isEmpty());
        // Answer 0 takes the question away and saves nothing, so the panel is back where it was,
        // with 340 still typed.
        form.answerPriceQuestion(0);
        QCOMPARE(form.priceQuestion(), QString());
        QVERIFY(f.server->requestsTo("POST", QStringLiteral("/api/v1/menu-items/7")).isEmpty());

        // The prices that were the old price go with it; the others stay; then the dish is sent.
        QVERIFY(!await(form.runSave()));
        // The answer itself starts the save and gives nothing to await, so the test waits for
        // closeRequested. The spy has to be there before the answer, or it could miss the signal.
        QSignalSpy closed(&form, &RestaurantDishForm::closeRequested);
        // Answer 2 moves the matching prices: Dine In and Pickup were 320, the old base, and
        // become 340, while Delivery at 350 and TiffinGo at 330 stay.
        form.answerPriceQuestion(2);
        QVERIFY(closed.wait(5000));
        const Json body = Json::parse(f.only("POST", QStringLiteral("/api/v1/menu-items/7")).body.toStdString());
        // dump() keeps the quotes, so this also checks that the price goes out as text with two
        // decimals and not as a JSON number.
        QCOMPARE(QString::fromStdString(body["price"].dump()), QStringLiteral("\"340.00\""));
        QCOMPARE(QString::fromStdString(body["order_type_prices"].dump()),
                 QStringLiteral(R"([{"order_type_name":"Dine In","price":"340.00"},{"order_type_name":"Pickup","price":"340.00"},)"
                                R"({"order_type_name":"Delivery","price":"350.00"},{"order_type_name":"TiffinGo","price":"330.00"}])"));
        // The catalogue's own copy must have the new prices as soon as the save is done. Takeaway
        // is charged the price stored under "Pickup".
        const RestaurantMenuItem &stored = f.c().catalogue().menuItems().at(0);
        QCOMPARE(stored.getPriceForOrderType(OrderType::dineIn), 340.0);
        QCOMPARE(stored.getPriceForOrderType(OrderType::takeaway), 340.0);
        QCOMPARE(stored.getPriceForOrderType(OrderType::delivery), 350.0);

        // An own price emptied is no own price: the dish is charged its base price there, and a
        // dish whose own prices are all emptied sends an empty list (the server drops them).
        form.openForEdit(f.c().catalogue().menuItems().at(0));
        for (int i = 0; i < 4; ++i)
            form.setOwnPrice(i, QString());
        // An empty list and no list are different results: the first is for a dish that had own
        // prices and lost them, the second, below, for one that never had any.
        QCOMPARE(form.build().item->orderTypePrices, std::optional(RestaurantOrderTypePrices{}));
        QCOMPARE(form.build().item->getPriceForOrderType(OrderType::delivery), 340.0);
        // A dish without own prices sends none.
        form.openForEdit(listed("7", "Paneer Tikka", FoodType::veg));
        QCOMPARE(form.build().item->orderTypePrices, std::nullopt);

        // No own price was the old price: nothing can move with it, and the question offers no move.
        RestaurantMenuItem other = listed("7", "Paneer Tikka", FoodType::veg);
        // Delivery's 230 was never equal to the old base of 200, so the new base of 210 has no
        // price to take along and the text of the second button is empty.
        other.price = 200;
        other.orderTypePrices = RestaurantOrderTypePrices{{QStringLiteral("Delivery"), 230.0}};
        form.openForEdit(other);
        form.setProperty("priceText", QStringLiteral("210"));
        QCOMPARE(form.priceNote(), QStringLiteral("Delivery (₹230) keeps its own price: the POS charges that, not ₹210."));
        QCOMPARE(form.priceFollowText(), QString());
        QCOMPARE(form.priceQuestionHint(), QStringLiteral("\"Keep Them\" saves them as they are."));
    }

    // A portion's price changed beside its own order-type prices: asked the same way, and kept.
    void editPanelAsksAboutAPortionsOwnPrices()
    {
        FloorFixture f;
        f.server->on("POST", "/api/v1/menu-items/7").reply(200, Json{{"status", true}});
        RestaurantMenuItem d = listed("7", "Thali", FoodType::veg);
        RestaurantMenuItemVariation half{QStringLiteral("11"), QStringLiteral("Half"), 150};
        // The own price equals the portion's price. Answer 2 would have a match to move, so
        // leaving it at 150 below shows that answer 1 really keeps it.
        half.orderTypePrices = RestaurantOrderTypePrices{{QStringLiteral("Dine In"), 150.0}};
        d.variations = {half, {QStringLiteral("12"), QStringLiteral("Full"), 250}};
        f.c().catalogue().menuItems().replace({d});
        RestaurantDishForm form(f.c());
        form.openForEdit(d);
        // Own prices are counted for each portion by itself: "Half" has one, "Full" has none.
        QCOMPARE(form.variationRows().at(0).toMap().value("ownCount").toInt(), 1);
        QCOMPARE(form.variationRows().at(1).toMap().value("ownCount").toInt(), 0);
        QCOMPARE(form.build().item->variations.at(0).orderTypePrices, half.orderTypePrices);
        QCOMPARE(form.build().item->variations.at(1).orderTypePrices, std::nullopt);
        form.setVariationPrice(0, QStringLiteral("160"));
        // The base price was not touched. The question comes from the portion alone, and the note
        // starts with its name to say which one.
        QCOMPARE(form.priceNote(),
                 QStringLiteral("Half: Dine In (₹150) keeps its own price: the POS charges that, not ₹160."));
        QVERIFY(!await(form.runSave()));
        QSignalSpy closed(&form, &RestaurantDishForm::closeRequested);
        // Answer 1 saves with the own prices as they are: "Half" goes out at 160.00 with its Dine
        // In price still at 150.00.
        form.answerPriceQuestion(1);
        QVERIFY(closed.wait(5000));
        const Json body = Json::parse(f.only("POST", QStringLiteral("/api/v1/menu-items/7")).body.toStdString());
        // "Full" has no order-type prices and is sent without that key, not with an empty list.
        QCOMPARE(QString::fromStdString(body["variations"].dump()),
                 QStringLiteral(R"([{"variation":"Half","price":"160.00","order_type_prices":[{"order_type_name":"Dine In","price":"150.00"}]},)"
                                R"({"variation":"Full","price":"250.00"}])"));
    }

    void editBodyKeysAndOrder()
    {
        FloorFixture f;
        quenmora::test::SnackbarRecorder banners;
        f.c().catalogue().posMenus().replace({posMenu(5, "Lunch")});
        f.c().catalogue().posCategories().replace({posCategory(11, "Starters")});
        // The dish has to be in the controller's list as well as in the form, since the last check
        // reads the saved price from there.
        f.c().catalogue().menuItems().replace({listed("7", "Paneer Tikka", FoodType::veg)});
        f.server->on("POST", "/api/v1/menu-items/7").reply(200, Json{{"status", true}});
        RestaurantDishForm form(f.c());
        form.openForEdit(f.c().catalogue().menuItems().at(0));
        form.setVariationsOn(true);
        // The dish came without portions, yet row 0 can be filled right after the switch is turned
        // on, because turning it on supplies a row.
        form.setVariationName(0, QStringLiteral("Half"));
        form.setVariationPrice(0, QStringLiteral("99.50"));
        QVERIFY(await(form.runSave()));
        const Json body = Json::parse(f.only("POST", QStringLiteral("/api/v1/menu-items/7")).body.toStdString());
        // Comparing the lists checks the order of the keys as well as their names. The dish has no
        // own prices, and order_type_prices is left out altogether.
        QCOMPARE(keysOf(body), (QStringList{"name", "item_name", "price", "description", "type", "item_category_id",
                                            "category_id", "menu_id", "is_available", "show_on_customer_site",
                                            "preparation_time", "preparation_minutes", "has_variations", "variations",
                                            "taxes"}));
        QCOMPARE(QString::fromStdString(body["price"].dump()), QStringLiteral("\"99.50\""));
        QCOMPARE(QString::fromStdString(body["variations"].dump()), QStringLiteral(R"([{"variation":"Half","price":"99.50"}])"));
        // The ids are kept as text in the dish but sent as numbers: 11 comes without quotes,
        // unlike the price above.
        QCOMPARE(QString::fromStdString(body["item_category_id"].dump()), QStringLiteral("11"));
        QCOMPARE(QString::fromStdString(body["menu_id"].dump()), QStringLiteral("5"));
        QCOMPARE(QString::fromStdString(body["taxes"].dump()), QStringLiteral("[3]"));
        QCOMPARE(banners.last(), QStringLiteral("success: Dish \"Paneer Tikka\" updated successfully!"));
        QCOMPARE(f.c().catalogue().menuItems().at(0).price, 99.5);
    }

    // A refused save keeps the panel open with everything typed, and the save can be tried again.
    void refusedSaveKeepsThePanelOpenAndTheDish_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::newRow("add") << false;
        QTest::newRow("edit") << true;
    }
    void refusedSaveKeepsThePanelOpenAndTheDish()
    {
        QFETCH(bool, edit);
        FloorFixture f;
        quenmora::test::PlatformDoubles doubles;
        quenmora::test::SnackbarRecorder banners;
        QTemporaryDir dir;
        const QString path = quenmora::test::pictureFile(dir, QStringLiteral("dish.png"), QSize(60, 60), Qt::blue);
        QVERIFY(!path.isEmpty());
        f.c().catalogue().menuItems().replace({listed("7", "Paneer Tikka", FoodType::veg)});
        // A new dish is posted to the collection, an edited one to its own path. Everything else
        // in the test is the same for both.
        const QByteArray path7 = edit ? "/api/v1/menu-items/7" : "/api/v1/menu-items";
        // The replies are used in turn: the first save is refused with 422, the second accepted.
        f.server->on("POST", QString::fromLatin1(path7))
            .reply(422, Json{{"status", false}, {"message", "Name taken"}})
            .reply(200, Json{{"status", true}});
        RestaurantDishForm form(f.c());
        if (edit)
            form.openForEdit(f.c().catalogue().menuItems().at(0));
        else
            form.openForAdd();
        form.setProperty("name", QStringLiteral("Renamed"));
        form.setProperty("priceText", QStringLiteral("250"));
        form.setVariationsOn(true);
        form.setVariationName(0, QStringLiteral("Half"));
        form.setVariationPrice(0, QStringLiteral("150"));
        doubles.fileSelection->next = quenmora::platform::PickResult::picked(path);
        await(form.runPickPhoto());
        // A copy of the rows is taken before the refused save, to compare with afterwards.
        const QVariantList rows = form.variationRows();
        QSignalSpy closed(&form, &RestaurantDishForm::closeRequested);
        QVERIFY(!await(form.runSave()));
        QCOMPARE(closed.count(), 0);
        QCOMPARE(banners.last(), QStringLiteral("error: Name taken"));
        // If saving stayed on after a refusal, the panel would look busy for good and the second
        // try would not be possible.
        QVERIFY(!form.saving());
        QCOMPARE(form.property("name").toString(), QStringLiteral("Renamed"));
        QCOMPARE(form.property("priceText").toString(), QStringLiteral("250"));
        QCOMPARE(form.variationRows(), rows);
        QVERIFY(form.canRemovePhoto());
        // The list must not take over the new name before the server has accepted it.
        QCOMPARE(f.c().catalogue().menuItems().at(0).name, QStringLiteral("Paneer Tikka"));

        QVERIFY(await(form.runSave()));
        QCOMPARE(closed.count(), 1);
        // The last request is the retry. It carries the photo again, so the picked file has to
        // outlive the refused save.
        QVERIFY(f.server->requestsTo("POST", QString::fromLatin1(path7)).constLast().body.contains("filename=\"dish.jpg\""));
    }

    // The preview file is whole when the form announces the picked photo: an image read at that
    // moment is the picture.
    void pickedPhotoIsReadableWhenAnnounced()
    {
        FloorFixture f;
        QTemporaryDir dir;
        const QString path = quenmora::test::pictureFile(dir, QStringLiteral("small.png"), QSize(48, 32), Qt::darkGreen);
        QVERIFY(!path.isEmpty());
        RestaurantDishForm form(f.c());
        form.openForAdd();
        // This stays an invalid size if no change with a preview is ever announced, so the
        // comparison fails then too, just as it does for a half-written file.
        QSize seen;
        // The file is read inside the signal and not after adoptPhoto() returns. By then it would
        // be whole in any case, and announcing it too early would go unnoticed.
        connect(&form, &RestaurantDishForm::changed, &form, [&] {
            if (!form.photoPreview().isEmpty())
                seen = QImage(QUrl(form.photoPreview()).toLocalFile()).size();
        });
        QVERIFY(form.adoptPhoto(path));
        QCOMPARE(seen, QSize(48, 32));
    }

    // A save or a photo pick still running when the panel closes reaches no later opening.
    void laterOpeningIsNotTouchedByAnEarlierSave()
    {
        FloorFixture f;
        f.c().catalogue().menuItems().replace(
            {listed("7", "Paneer Tikka", FoodType::veg), listed("8", "Chicken 65", FoodType::nonVeg)});
        // The delay keeps the reply away long enough for the panel to be closed and opened on
        // another dish while the save is running.
        f.server->on("POST", "/api/v1/menu-items/7").reply(200, Json{{"status", true}}).delay(100);
        RestaurantDishForm form(f.c());
        form.openForEdit(f.c().catalogue().menuItems().at(0));
        QSignalSpy closed(&form, &RestaurantDishForm::closeRequested);
        // The save is started but not awaited. It runs up to the request at once, so saving() is
        // already true on the next line.
        auto save = form.runSave();
        QVERIFY(form.saving());
        form.closed();
        form.openForEdit(f.c().catalogue().menuItems().at(1));
        // The flag belongs to the present opening: dish 8 can be saved although the request for
        // dish 7 is still out.
        QVERIFY(!form.saving());
        form.setProperty("name", QStringLiteral("Chicken 66"));
        // The earlier save still runs to its end and succeeds. Closing the panel cuts it off from
        // the form, not from the server.
        QVERIFY(await(std::move(save)));
        // The old save must not pick up the name typed for dish 8, so dish 7 keeps its own.
        QCOMPARE(f.c().catalogue().menuItems().at(0).name, QStringLiteral("Paneer Tikka"));
        // A closeRequested from the old save would shut the panel on dish 8 and lose what was
        // typed there.
        QCOMPARE(closed.count(), 0);
        QVERIFY(!form.saving());
        QCOMPARE(form.property("name").toString(), QStringLiteral("Chicken 66"));
    }
};

// The class has Q_OBJECT and is defined in a .cpp file, so its moc output must be included here at
// the end, after the class is complete.
QUENMORA_GUI_TEST(TestMenuViewModels)
#include "tst_menu_view_models.moc"
