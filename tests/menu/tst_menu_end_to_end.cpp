// The menu screens' requests against the stand-in backend: a dish added with two variations, its
// price edited to 99.50, switched off and deleted; a dish from the full form with its order-type
// and platform prices; a menu file of 20 dishes; a menu; a category added, renamed and deleted;
// each change read back from the server, and refused ones shown as refused.
#include "TestMain.h"
#include "AwaitTask.h"
#include "BackendProcess.h"
#include "DemoSignIn.h"
#include "MenuTestFiles.h"
#include "PlatformDoubles.h"
#include "SnackbarRecorder.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/PosItem.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"
#include "restaurant/views/menu/RestaurantMenuCatalogue.h"
#include "restaurant/views/menu/RestaurantCategoriesModel.h"
#include "restaurant/views/menu/RestaurantDishForm.h"
#include "restaurant/views/menu/RestaurantMenuFormRules.h"
#include "restaurant/views/menu/RestaurantMenusPage.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using quenmora::DependencyContainer;
using quenmora::test::await;
using quenmora::test::StandInSession;
using quenmora::test::SnackbarRecorder;

namespace {

std::optional<PosItem> onServer(const QString &name)
{
    for (const PosItem &item : await(RestaurantApiService::to().getMenuItemsList())) {
        if (item.name == name)
            return item;
    }
    return std::nullopt;
}

// Names come in the server's order; an entry without a category_name gives an empty text rather
// than an error.
QStringList serverCategories()
{
    QStringList out;
    for (const auto &entry : await(RestaurantApiService::to().getItemCategories()))
        out.append(QString::fromStdString(entry.value("category_name", std::string())));
    return out;
}

// The server's numeric id as the text that the category model takes. An empty text means no
// category has this name, so callers check for it before using the id.
QString serverCategoryId(const QString &name)
{
    for (const auto &entry : await(RestaurantApiService::to().getItemCategories())) {
        if (QString::fromStdString(entry.value("category_name", std::string())) == name)
            return QString::number(entry.value("id", 0));
    }
    return {};
}

// Position in the controller's list, negative when the dish is not there. The position goes stale
// when the list is reloaded or changed, so the tests look it up again each time.
qsizetype indexOf(const RestaurantController &c, const QString &name)
{
    return c.catalogue().menuItems().indexWhere([&](const RestaurantMenuItem &d) { return d.name == name; });
}

}  // namespace

// Owns the backend session of the running test; init fills it and cleanup ends it, so dishes and
// categories made by one test are not counted on by another.
class TestMenuEndToEnd : public QObject {
    Q_OBJECT

    std::unique_ptr<StandInSession> session;

private Q_SLOTS:
    void init()
    {
        // Started signed out because the tests sign in under different accounts: the demo
        // administrator in most, a waiter in the last two.
        QUENMORA_STAND_IN_START(session, StandInSession::SignedOut);
    }
    void cleanup()
    {
        QUENMORA_STAND_IN_FINISH(session);
    }

    // Follows one dish through its whole life, so each step depends on the one before: the id read
    // after the add is used for switching off and deleting.
    void addEditSwitchOffAndDelete()
    {
        QVERIFY(quenmora::test::signInAsDemoAdmin(RestaurantApiService::to()).success);
        RestaurantController c;
        // Signing in settles what the server allows; the controller's roles are set here by hand,
        // as this test does not go through a login screen.
        c.admin().setUserRoles({QStringLiteral("Admin")});
        c.admin().setUserIsAdministrator(true);
        SnackbarRecorder banners;
        RestaurantMenuCatalogue catalogue(c);
        await(c.catalogue().fetchMenuItemsApi(true));
        QVERIFY(catalogue.totalCount() > 0);
        // The backend starts with dishes of its own, so the add is checked as one more than this
        // count, not as a fixed number.
        const int before = catalogue.totalCount();

        RestaurantDishForm add(c);
        add.openForAdd();
        add.setProperty("name", QStringLiteral("Test Thali"));
        add.setProperty("priceText", QStringLiteral("300"));
        // With variations on, the single price of 300 is saved as two portions, which the checks
        // below find at 160 and 300.
        add.setVariationsOn(true);
        // The last banner doubles as the failure message, so a refused save shows the server's
        // reason in the test log.
        QVERIFY2(await(add.runSave()), qPrintable(banners.last()));
        QCOMPARE(banners.last(), QStringLiteral("success: Dish \"Test Thali\" created successfully!"));
        QCOMPARE(catalogue.totalCount(), before + 1);
        std::optional<PosItem> stored = onServer(QStringLiteral("Test Thali"));
        QVERIFY(stored);
        QCOMPARE(stored->variations.size(), 2);
        QCOMPARE(stored->variations.at(0).price, 160.0);
        QCOMPARE(stored->variations.at(1).price, 300.0);
        const QString id = QString::number(stored->id);
        // The new dish stands first in the controller's list, and under the id the server gave it.
        QCOMPARE(c.catalogue().menuItems().at(0).id, id);

        RestaurantDishForm edit(c);
        edit.openForEdit(c.catalogue().menuItems().at(indexOf(c, QStringLiteral("Test Thali"))));
        // Switching variations off must remove the stored portions as well, leaving 99.50 as the
        // dish's one price; both are checked after the save.
        edit.setVariationsOn(false);
        edit.setProperty("priceText", QStringLiteral("99.50"));
        QVERIFY2(await(edit.runSave()), qPrintable(banners.last()));
        // The earlier copy does not follow the server, so it is read again before its price and
        // portions are compared.
        stored = onServer(QStringLiteral("Test Thali"));
        QCOMPARE(stored->price, 99.5);
        QVERIFY(stored->variations.isEmpty());

        QVERIFY(await(c.catalogue().toggleMenuItemAvailabilityApi(id, false)));
        QVERIFY(!onServer(QStringLiteral("Test Thali"))->isAvailable);

        // Returns before the server has answered, hence the wait for the dish to leave the
        // controller's list.
        catalogue.deleteItem(id, QStringLiteral("Test Thali"));
        QVERIFY(QTest::qWaitFor([&] { return indexOf(c, QStringLiteral("Test Thali")) < 0; }, 5000));
        QCOMPARE(banners.last(), QStringLiteral("success: Test Thali removed from menu catalog"));
        QVERIFY(!onServer(QStringLiteral("Test Thali")));
    }

    // Enters a base price of 250, 280 for dine-in, 240 for pickup and 300 for one platform, and
    // expects all four back after a reload.
    void dishFromTheFullFormKeepsItsOrderTypePrices()
    {
        QVERIFY(quenmora::test::signInAsDemoAdmin(RestaurantApiService::to()).success);
        RestaurantController c;
        c.admin().setUserRoles({QStringLiteral("Admin")});
        c.admin().setUserIsAdministrator(true);
        SnackbarRecorder banners;
        await(c.catalogue().fetchMenuItemsApi(false));
        await(c.catalogue().fetchPosDeliveryPlatforms());
        // The first menu is compared with the saved dish at the end, so an empty list must stop
        // the test here.
        QVERIFY(!c.catalogue().posMenus().isEmpty());

        RestaurantDishForm form(c);
        form.setPage(true);
        form.start();
        form.setProperty("name", QStringLiteral("Form Biryani"));
        form.setProperty("basePrice", 250.0);
        form.setProperty("dineInPrice", 280.0);
        form.setProperty("pickupPrice", 240.0);
        RestaurantPlatformPrices &platforms = *form.platforms();
        // The platform is found by its name, since its row depends on what the server lists; -1
        // stays if no row matches and fails the check before setPrice can use it.
        int tiffin = -1;
        for (int i = 0; i < platforms.count(); ++i) {
            if (platforms.data(platforms.index(i), RestaurantPlatformPrices::NameRole).toString() == QStringLiteral("TiffinGo"))
                tiffin = i;
        }
        QVERIFY(tiffin >= 0);
        platforms.setPrice(tiffin, 300);
        QVERIFY2(await(form.runSave()), qPrintable(banners.last()));

        // The POS reads the prices back from the server.
        await(c.catalogue().fetchMenuItemsApi(false));
        // Looked up after the reload, so the dish compared below comes from the server's answer
        // and not from what the form left behind.
        const qsizetype at = indexOf(c, QStringLiteral("Form Biryani"));
        QVERIFY(at >= 0);
        const RestaurantMenuItem dish = c.catalogue().menuItems().at(at);
        QCOMPARE(dish.price, 250.0);
        QCOMPARE(dish.getPriceForOrderType(OrderType::dineIn), 280.0);
        // What the form calls the pickup price is the one charged for takeaway orders.
        QCOMPARE(dish.getPriceForOrderType(OrderType::takeaway), 240.0);
        // Platform prices sit in the same list as the order types, keyed by the platform's name.
        QVERIFY(dish.orderTypePrices->contains(QPair<QString, double>(QStringLiteral("TiffinGo"), 300.0)));
        // The test chose no menu on the form, and the dish was saved under the first one.
        QCOMPARE(dish.menuId, QString::number(c.catalogue().posMenus().at(0).id));

        // A name that is neither an order type nor a platform is refused, not dropped.
        RestaurantMenuItem odd = dish;
        // The copy keeps the id of the saved dish, so the update is aimed at an existing dish and
        // the unknown name is what gets it refused.
        odd.orderTypePrices = RestaurantOrderTypePrices{{QStringLiteral("Drone"), 10.0}};
        QVERIFY(!await(c.catalogue().updateMenuItemApi(odd)));
        QVERIFY(banners.last().contains(QStringLiteral("\"Drone\" is neither an order type nor a delivery platform")));
    }

    // A portion priced per order type on the full form: the server holds its own prices, the
    // catalogue's copy (right after the save and after a reload alike) is the server's, and the
    // POS prices the portion by them.
    void portionsFromTheFullFormKeepTheirOwnPrices()
    {
        QVERIFY(quenmora::test::signInAsDemoAdmin(RestaurantApiService::to()).success);
        RestaurantController c;
        c.admin().setUserRoles({QStringLiteral("Admin")});
        SnackbarRecorder banners;
        await(c.catalogue().fetchMenuItemsApi(false));
        await(c.catalogue().fetchPosDeliveryPlatforms());

        RestaurantDishForm form(c);
        form.setPage(true);
        form.start();
        form.setProperty("name", QStringLiteral("Form Thali"));
        form.setVariationsOn(true);
        RestaurantVariationCards &cards = *form.variations();
        // Card 0 is the first portion: 200 is its base price, and the next two lines give it its
        // own dine-in and pickup prices of 210 and 190.
        cards.setPrice(0, 200);
        cards.setDineInPrice(0, 210);
        cards.setPickupPrice(0, 190);
        // Each portion card has its own platform prices, apart from the dish-wide ones that
        // form.platforms() returns.
        RestaurantPlatformPrices &platforms = *cards.cards().at(0).platforms;
        int tiffin = -1;
        for (int i = 0; i < platforms.count(); ++i) {
            if (platforms.data(platforms.index(i), RestaurantPlatformPrices::NameRole).toString() == QStringLiteral("TiffinGo"))
                tiffin = i;
        }
        QVERIFY(tiffin >= 0);
        platforms.setPrice(tiffin, 240);
        QVERIFY2(await(form.runSave()), qPrintable(banners.last()));

        const std::optional<PosItem> held = onServer(QStringLiteral("Form Thali"));
        QVERIFY(held);
        // The full form starts with one portion card, while the same switch on the add panel in
        // the first test led to two stored portions.
        QCOMPARE(held->variations.size(), 1);
        // Converted to the type the controller's catalogue uses, so its id and prices can be
        // compared directly with the catalogue's copy.
        const RestaurantMenuItemVariation portion = held->variations.at(0).toRestaurantVariation();
        const RestaurantOrderTypePrices own{{QStringLiteral("Dine In"), 210.0}, {QStringLiteral("Pickup"), 190.0},
                                           {QStringLiteral("TiffinGo"), 240.0}};
        QCOMPARE(portion.orderTypePrices, std::optional(own));

        // Runs twice and finds the dish anew each time, as the reload in between replaces the
        // list. A failed check inside returns from the lambda and not from the test, so the text
        // passed in tells which run failed.
        const auto check = [&](const char *when) {
            const qsizetype at = indexOf(c, QStringLiteral("Form Thali"));
            QVERIFY2(at >= 0, when);
            const RestaurantMenuItem dish = c.catalogue().menuItems().at(at);
            QCOMPARE(dish.variations.size(), 1);
            QCOMPARE(dish.variations.at(0).variantId, portion.variantId);
            QCOMPARE(dish.variations.at(0).orderTypePrices, std::optional(own));
            QCOMPARE(dish.getPriceForOrderType(OrderType::dineIn), 210.0);
            QCOMPARE(dish.getPriceForOrderType(OrderType::takeaway), 190.0);
            // No plain delivery price was entered, so the portion's base of 200 is charged; the
            // platform's 240 does not count as a delivery price.
            QCOMPARE(dish.getPriceForOrderType(OrderType::delivery), 200.0);
        };
        // No fetch comes between the save and this check, so it sees the catalogue as the save
        // left it.
        check("stored after the save");
        await(c.catalogue().fetchMenuItemsApi(false));
        check("reloaded");
    }

    // The dish's own prices edited in the panel reach the server as shown: changed, emptied (the
    // base price is charged there), and all emptied along with a new photo (a multipart form).
    void ownPricesEditedInThePanel()
    {
        QVERIFY(quenmora::test::signInAsDemoAdmin(RestaurantApiService::to()).success);
        RestaurantController c;
        c.admin().setUserRoles({QStringLiteral("Admin")});
        c.admin().setUserIsAdministrator(true);
        SnackbarRecorder banners;
        // Must exist before runPickPhoto, which takes its answer from the file selection double.
        quenmora::test::PlatformDoubles doubles;
        await(c.catalogue().fetchMenuItemsApi(false));
        // One of the dishes the backend starts with. Its delivery price of 350 differs from its
        // base of 320, so a fall back to the base shows up below.
        RestaurantMenuItem dish = c.catalogue().menuItems().at(indexOf(c, QStringLiteral("Chicken Biryani")));
        QCOMPARE(dish.getPriceForOrderType(OrderType::delivery), 350.0);

        RestaurantDishForm form(c);
        form.openForEdit(dish);
        QStringList rows;
        for (const QVariant &row : form.ownPriceRows())
            rows.append(row.toMap().value("label").toString() + QLatin1Char('=') + row.toMap().value("text").toString());
        // Fixes the row order that the setOwnPrice calls rely on: 0 is Dine In, 1 is Pickup and 2
        // is Delivery.
        QCOMPARE(rows, (QStringList{"Dine In=320", "Pickup=320", "Delivery=350"}));
        form.setOwnPrice(0, QStringLiteral("335.50"));
        // An empty text takes the price away instead of setting it to zero: Delivery vanishes from
        // the stored list, and the order type falls from 350 to the base of 320.
        form.setOwnPrice(2, QString());
        QVERIFY2(await(form.runSave()), qPrintable(banners.last()));
        std::optional<PosItem> held = onServer(QStringLiteral("Chicken Biryani"));
        dish = held->toRestaurantMenuItem();
        // Pickup was left alone and must still be sent; a save that carried just the edited rows
        // would lose its 320.
        QCOMPARE(dish.orderTypePrices, std::optional(RestaurantOrderTypePrices{{QStringLiteral("Dine In"), 335.5},
                                                                             {QStringLiteral("Pickup"), 320.0}}));
        QCOMPARE(dish.getPriceForOrderType(OrderType::delivery), 320.0);

        // The folder is deleted with this object, so it has to last until runSave has read the
        // picture.
        QTemporaryDir dir;
        const QString path = quenmora::test::pictureFile(dir, QStringLiteral("biryani.png"), QSize(40, 40), Qt::yellow);
        // Opened again from the controller's copy, which the first save has changed, so two own
        // prices are left to empty: Dine In and Pickup.
        form.openForEdit(c.catalogue().menuItems().at(indexOf(c, QStringLiteral("Chicken Biryani"))));
        form.setOwnPrice(0, QString());
        form.setOwnPrice(1, QString());
        doubles.fileSelection->next = quenmora::platform::PickResult::picked(path);
        await(form.runPickPhoto());
        // Turns true once the form has taken the picture, which shows that the save below carries
        // a photo.
        QVERIFY(form.canRemovePhoto());
        QVERIFY2(await(form.runSave()), qPrintable(banners.last()));
        held = onServer(QStringLiteral("Chicken Biryani"));
        // An emptied list has to be sent as such in the multipart form too; if it were left out,
        // the server could keep the old prices.
        QVERIFY(held->orderTypePrices.isEmpty());
        QVERIFY(held->photoUrl.has_value());
        // With its own 335.50 gone, dine-in is back at the base price of 320.
        QCOMPARE(held->toRestaurantMenuItem().getPriceForOrderType(OrderType::dineIn), 320.0);
    }

    // The sample file the sheet saves is a file the server imports whole.
    void sampleFileImportsWhole()
    {
        QVERIFY(quenmora::test::signInAsDemoAdmin(RestaurantApiService::to()).success);
        RestaurantController c;
        c.admin().setUserRoles({QStringLiteral("Admin")});
        c.admin().setUserIsAdministrator(true);
        SnackbarRecorder banners;
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("menu_items_template.csv")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(quenmora::menu::menuTemplateCsv().toUtf8());
        // Closing writes out what is still buffered, so the sheet does not read a shortened file.
        file.close();
        RestaurantBulkImportSheet sheet(c);
        QVERIFY(sheet.adoptFile(file.fileName()));
        QVERIFY2(await(sheet.runUpload()), qPrintable(banners.last()));
        QCOMPARE(banners.last(), QStringLiteral("success: Imported 5 menu items."));
        const std::optional<PosItem> biryani = onServer(QStringLiteral("Mutton Biryani"));
        QVERIFY(biryani);
        QCOMPARE(biryani->price, 349.5);
        // The comma within the description shows that a quoted cell is read as one value and not
        // split into two.
        QCOMPARE(biryani->description, QStringLiteral("Basmati rice, slow-cooked mutton and saffron"));
        QCOMPARE(biryani->showOnCustomerSite, std::optional<bool>(true));
        // Compared with an optional holding false, so a server that leaves the flag out does not
        // pass for one that says no.
        QCOMPARE(onServer(QStringLiteral("Egg Roll"))->showOnCustomerSite, std::optional<bool>(false));
        QCOMPARE(onServer(QStringLiteral("Egg Roll"))->type, QStringLiteral("egg"));
        QVERIFY(onServer(QStringLiteral("Plain Naan")));
    }

    // Eighteen generated rows and two odd ones make the 20 that the banner must report.
    void menuFileOfTwentyDishesAndAMenu()
    {
        QVERIFY(quenmora::test::signInAsDemoAdmin(RestaurantApiService::to()).success);
        RestaurantController c;
        c.admin().setUserRoles({QStringLiteral("Admin")});
        c.admin().setUserIsAdministrator(true);
        SnackbarRecorder banners;
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("dishes.csv")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Item Name,Item Category,Menu Slot,Price,Description,Food Type,Customer Site\n");
        // The price is 100 plus the row's number, so a mix-up between rows would show: dish 7 must
        // come back at 107.
        for (int i = 1; i <= 18; ++i)
            file.write(QStringLiteral("Imported Dish %1,Imported Specials,Late Night,%2,Chef's pick,Veg,Yes\n")
                           .arg(i).arg(100 + i).toUtf8());
        // Cells are data: a formula and quotes are stored as written.
        file.write("=1+2,Imported Specials,Late Night,50,,Non-Veg,No\n");
        // The outer quotes belong to the CSV format and are not part of the name, which is looked
        // up below without them.
        file.write("\"Robert'); DROP TABLE menu_items;--\",Imported Specials,Late Night,60,,Egg,Yes\n");
        file.close();

        RestaurantBulkImportSheet sheet(c);
        QVERIFY(sheet.adoptFile(file.fileName()));
        QVERIFY2(await(sheet.runUpload()), qPrintable(banners.last()));
        QCOMPARE(banners.last(), QStringLiteral("success: Imported 20 menu items."));
        // The controller's list is refreshed apart from the upload's answer, so the last generated
        // dish is waited for.
        QVERIFY(QTest::qWaitFor([&] { return indexOf(c, QStringLiteral("Imported Dish 18")) >= 0; }, 5000));
        for (const char *name : {"Imported Dish 1", "Imported Dish 18", "=1+2", "Robert'); DROP TABLE menu_items;--"})
            QVERIFY2(onServer(QString::fromUtf8(name)), name);
        QCOMPARE(onServer(QStringLiteral("Imported Dish 7"))->price, 107.0);
        // The category is named in the file alone; the import has to create it.
        QVERIFY(serverCategories().contains(QStringLiteral("Imported Specials")));

        RestaurantAddMenuForm menuForm(c);
        menuForm.setProperty("name", QStringLiteral("Rooftop Brunch"));
        // True here means that the form accepted the input; the server's answer comes later, with
        // the banner.
        QVERIFY(menuForm.save());
        QVERIFY(QTest::qWaitFor([&] { return banners.last().contains(QStringLiteral("Rooftop Brunch")); }, 5000));
        QCOMPARE(banners.last(), QStringLiteral("success: Menu \"Rooftop Brunch\" created successfully"));
        bool listed = false;
        for (const PosMenu &m : await(RestaurantApiService::to().getPosMenus()))
            listed = listed || m.menuName == QStringLiteral("Rooftop Brunch");
        QVERIFY(listed);
    }

    // A file with rows the server skips keeps the sheet open and lists every skipped row with
    // its reason; a file that is not UTF-8 is sent once and refused with what to do about it.
    void skippedRowsAndAFileThatIsNotUtf8()
    {
        QTemporaryDir dir;
        const QString recordFile = dir.filePath(QStringLiteral("requests.jsonl"));
        // The session from init was started without a record file, and the option is given at
        // start, so that session is ended and a recording one takes its place.
        QUENMORA_STAND_IN_FINISH(session);
        QUENMORA_STAND_IN_START(session, StandInSession::SignedOut, QStringList{QStringLiteral("--record"), recordFile});
        QVERIFY(quenmora::test::signInAsDemoAdmin(RestaurantApiService::to()).success);
        RestaurantController c;
        c.admin().setUserRoles({QStringLiteral("Admin")});
        c.admin().setUserIsAdministrator(true);
        SnackbarRecorder banners;

        QFile partial(dir.filePath(QStringLiteral("partial.csv")));
        QVERIFY(partial.open(QIODevice::WriteOnly));
        // The server counts the header as row 1, so the dish without a price is row 3 and the one
        // with the unknown food type is row 5.
        partial.write("Item Name,Item Category,Menu Slot,Price,Food Type\n"
                      "Kept Dosa,Tiffin,Breakfast,80,Veg\n"
                      "Priceless Idli,Tiffin,Breakfast,,Veg\n"
                      "Kept Vada,Tiffin,Breakfast,40,Veg\n"
                      "Odd Pongal,Tiffin,Breakfast,60,Vegan\n");
        partial.close();
        RestaurantBulkImportSheet sheet(c);
        // Connected before the upload, so a request to close sent during it would be counted.
        QSignalSpy closing(&sheet, &RestaurantBulkImportSheet::closeRequested);
        QVERIFY(sheet.adoptFile(partial.fileName()));
        // Skipped rows do not make the upload fail: it returns true, and the good rows are stored.
        QVERIFY(await(sheet.runUpload()));
        QCOMPARE(closing.count(), 0);
        QCOMPARE(sheet.resultText(), QStringLiteral("2 menu items imported, 2 rows skipped:"));
        QCOMPARE(sheet.skippedRows().size(), 2);
        QVERIFY2(sheet.skippedRows().at(0).startsWith(QStringLiteral("Row 3: the price must be")),
                 qPrintable(sheet.skippedRows().at(0)));
        QVERIFY2(sheet.skippedRows().at(1).startsWith(QStringLiteral("Row 5: the food type must be")),
                 qPrintable(sheet.skippedRows().at(1)));
        QVERIFY(onServer(QStringLiteral("Kept Vada")));

        QFile latin(dir.filePath(QStringLiteral("latin.csv")));
        QVERIFY(latin.open(QIODevice::WriteOnly));
        // The byte e9 is an accented e in Latin-1. Followed by a space it is not valid UTF-8, and
        // that makes the whole file unreadable for the server.
        latin.write("Item Name,Item Category,Menu Slot,Price\nCaf\xe9 Latte,Drinks,All Day,90\n");
        latin.close();
        // Choosing the file succeeds, as the encoding is refused at upload. It also clears the
        // skipped rows of the file before.
        QVERIFY(sheet.adoptFile(latin.fileName()));
        QVERIFY(sheet.skippedRows().isEmpty());
        // The first file's upload is already in the record, so the check is for one more request:
        // the file was sent, and not tried a second time.
        const int before = int(quenmora::test::recordedRequests(recordFile, "POST", "/api/v1/menu-items/bulk-import").size());
        QVERIFY(!await(sheet.runUpload()));
        QCOMPARE(closing.count(), 0);
        QVERIFY2(banners.last().startsWith(QStringLiteral("error: ")) && banners.last().contains(QStringLiteral("UTF-8 CSV")),
                 qPrintable(banners.last()));
        QCOMPARE(int(quenmora::test::recordedRequests(recordFile, "POST", "/api/v1/menu-items/bulk-import").size()),
                 before + 1);
        QVERIFY(!onServer(QStringLiteral("Caf\u00e9 Latte")));
        // The refusal stays on the sheet, and the file cannot go again, until another is chosen.
        QVERIFY2(sheet.fileRefusal().contains(QStringLiteral("UTF-8 CSV")), qPrintable(sheet.fileRefusal()));
        QVERIFY(!sheet.canUpload());
        QCOMPARE(sheet.fileSummary(), QStringLiteral("File refused: latin.csv"));
        // Choosing a file that was uploaded before is enough to lift the refusal and allow an
        // upload again.
        QVERIFY(sheet.adoptFile(partial.fileName()));
        QVERIFY(sheet.fileRefusal().isEmpty() && sheet.canUpload());
    }

    // Each step waits for the server and then for the controller's list, because the model's calls
    // return before either has changed.
    void categoryAddedRenamedAndDeleted()
    {
        QVERIFY(quenmora::test::signInAsDemoAdmin(RestaurantApiService::to()).success);
        RestaurantController c;
        c.admin().setUserRoles({QStringLiteral("Admin")});
        c.admin().setUserIsAdministrator(true);
        SnackbarRecorder banners;
        RestaurantCategoriesModel categories(c);
        // The spaces around the name are there to be trimmed; the checks look for the bare name.
        categories.addCategory(QStringLiteral("  Monsoon Specials "));
        QVERIFY(QTest::qWaitFor([&] { return serverCategories().contains(QStringLiteral("Monsoon Specials")); }, 5000));
        QVERIFY(QTest::qWaitFor(
            [&] {
                return categories.totalCount() > 0
                    && c.catalogue().categories().contains(QStringLiteral("Monsoon Specials"));
            },
            5000));
        // The id stays the same through the rename, so it is read once and used for the delete as
        // well.
        const QString id = serverCategoryId(QStringLiteral("Monsoon Specials"));
        QVERIFY(!id.isEmpty());

        categories.renameCategory(id, QStringLiteral("Rainy Day"));
        QVERIFY(QTest::qWaitFor([&] { return serverCategories().contains(QStringLiteral("Rainy Day")); }, 5000));
        QVERIFY(
            QTest::qWaitFor([&] { return c.catalogue().categories().contains(QStringLiteral("Rainy Day")); }, 5000));
        // The rename's own banner may come after its list: wait for it, so it is not taken for the delete's.
        QVERIFY(QTest::qWaitFor(
            [&] { return banners.lines().contains(QStringLiteral("success: Category updated successfully")); }, 5000));

        // Emptied so that the first line recorded from here on can be taken as the answer to the
        // delete.
        banners.clear();
        categories.deleteCategory(id);
        QVERIFY(
            QTest::qWaitFor([&] { return !c.catalogue().categories().contains(QStringLiteral("Rainy Day")); }, 5000));
        // As with the rename, the banner may come after the list.
        QVERIFY(QTest::qWaitFor([&] { return !banners.lines().isEmpty(); }, 5000));
        QCOMPARE(banners.lines().first(), QStringLiteral("success: Category deleted successfully"));
        QVERIFY(!serverCategories().contains(QStringLiteral("Rainy Day")));
    }

    // Calls the controller directly, past the screens, and expects each change to return false,
    // show an error banner and, where it is read back, leave nothing on the server.
    void waiterMayNotChangeCategoriesMenusOrImport()
    {
        RestaurantApiService &api = RestaurantApiService::to();
        QVERIFY(await(api.login(QStringLiteral("waiter@quenmora.test"),
                                QString::fromLatin1(quenmora::test::kBackendStaffPassword), false)).success);
        RestaurantController c;
        SnackbarRecorder banners;
        // The stand-in refuses what the screens would not even send.
        QVERIFY(!await(c.catalogue().addItemCategory(QStringLiteral("Sneaky"))));
        QVERIFY(banners.last().startsWith(QStringLiteral("error: ")));
        QVERIFY(!serverCategories().contains(QStringLiteral("Sneaky")));
        QVERIFY(!await(c.catalogue().createMenuApi(QStringLiteral("Sneaky Menu"), QString())));
        QVERIFY(banners.last().startsWith(QStringLiteral("error: ")));
        // The file has all four columns and a priced row, so the refusal is down to the account
        // and not to the content.
        QVERIFY(!await(c.catalogue().bulkImportMenuItemsApi(QByteArray("Item Name,Item Category,Menu Slot,Price\nX,Y,Z,10\n"),
                                                QStringLiteral("menu.csv"), std::nullopt, QStringLiteral("Main Kitchen"))));
        QVERIFY(banners.last().startsWith(QStringLiteral("error: ")));
        QVERIFY(!onServer(QStringLiteral("X")));
    }

    // A refused change must leave the controller's list as it was, not just raise a banner:
    // otherwise the screen would show a state the server does not hold.
    void refusedChangesAreShownAsRefused()
    {
        RestaurantApiService &api = RestaurantApiService::to();
        QVERIFY(await(api.login(QStringLiteral("waiter@quenmora.test"),
                                QString::fromLatin1(quenmora::test::kBackendStaffPassword), false)).success);
        RestaurantController c;
        SnackbarRecorder banners;
        await(c.catalogue().fetchMenuItemsApi(true));
        QVERIFY(!c.catalogue().menuItems().isEmpty());
        // A copy, so its id and name can still be compared after the calls that try to change or
        // delete the dish.
        const RestaurantMenuItem first = c.catalogue().menuItems().at(0);
        // The dish has to start out available, or the refused switch-off below would prove
        // nothing.
        QVERIFY(first.isAvailable);

        QVERIFY(!await(c.catalogue().toggleMenuItemAvailabilityApi(first.id, false)));
        QVERIFY(c.catalogue().menuItems().at(0).isAvailable);
        QVERIFY(banners.last().startsWith(QStringLiteral("error: ")));

        QVERIFY(!await(c.catalogue().deleteMenuItemApi(first.id, first.name)));
        // The same dish is still in first place, so the refused delete neither removed it nor
        // moved it.
        QCOMPARE(c.catalogue().menuItems().at(0).id, first.id);
        QVERIFY(banners.last().startsWith(QStringLiteral("error: ")));

        RestaurantDishForm add(c);
        add.openForAdd();
        add.setProperty("name", QStringLiteral("Sneaky Dish"));
        add.setProperty("priceText", QStringLiteral("10"));
        QVERIFY(!await(add.runSave()));
        QVERIFY(banners.last().startsWith(QStringLiteral("error: ")));
        QVERIFY(!onServer(QStringLiteral("Sneaky Dish")));
        // Read from the server at the end, this covers both refusals at once: the dish still
        // exists and is still switched on.
        QVERIFY(onServer(first.name)->isAvailable);
    }
};

QUENMORA_GUI_TEST(TestMenuEndToEnd)
#include "tst_menu_end_to_end.moc"
