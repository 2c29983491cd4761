// The catalogue's requests against the stand-in backend: a dish added with two variations, its
// price edited to 99.50, switched off and deleted, each change read back from the server; and
// the same changes refused to a waiter without the dish permissions.
#include "TestMain.h"
#include "AwaitTask.h"
#include "BackendProcess.h"
#include "DemoSignIn.h"
#include "PlatformDoubles.h"
#include "SnackbarRecorder.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/PosItem.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"
#include "restaurant/views/menu/RestaurantMenuCatalogue.h"
#include "restaurant/views/menu/RestaurantMenuItemForm.h"

#include <QtTest/QTest>

#include <memory>

using quenmora::DependencyContainer;
using quenmora::test::await;
using quenmora::test::BackendProcess;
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

qsizetype indexOf(const RestaurantController &c, const QString &name)
{
    return c.menuItems().indexWhere([&](const RestaurantMenuItem &d) { return d.name == name; });
}

}  // namespace

class TestMenuEndToEnd : public QObject {
    Q_OBJECT

    std::unique_ptr<BackendProcess> backend;
    std::unique_ptr<quenmora::test::PlatformDoubles> doubles;

private Q_SLOTS:
    void init()
    {
        if (!quenmora::test::standInBuilt())
            QSKIP("the stand-in backend is not built");
        backend = std::make_unique<BackendProcess>();
        QVERIFY2(backend->running(), backend->output().constData());
        doubles = std::make_unique<quenmora::test::PlatformDoubles>();
        DependencyContainer::put(new RestaurantApiService(backend->origin()), true);
    }
    void cleanup()
    {
        QTest::qWait(50);
        DependencyContainer::reset();
        if (backend)
            QCOMPARE(backend->stop(), 0);
        backend.reset();
        doubles.reset();
    }

    void addEditSwitchOffAndDelete()
    {
        QVERIFY(quenmora::test::signInAsDemoAdmin(RestaurantApiService::to()).success);
        RestaurantController c;
        c.setUserRoles({QStringLiteral("Admin")});
        SnackbarRecorder banners;
        RestaurantMenuCatalogue catalogue(c);
        await(c.fetchMenuItemsApi(true));
        QVERIFY(catalogue.totalCount() > 0);
        const int before = catalogue.totalCount();

        RestaurantMenuItemForm add(c);
        add.openForAdd();
        add.setProperty("name", QStringLiteral("Test Thali"));
        add.setProperty("priceText", QStringLiteral("300"));
        add.setVariationsOn(true);
        QVERIFY2(await(add.runSave()), qPrintable(banners.last()));
        QCOMPARE(banners.last(), QStringLiteral("success: Dish \"Test Thali\" created successfully!"));
        QCOMPARE(catalogue.totalCount(), before + 1);
        std::optional<PosItem> stored = onServer(QStringLiteral("Test Thali"));
        QVERIFY(stored);
        QCOMPARE(stored->variations.size(), 2);
        QCOMPARE(stored->variations.at(0).price, 160.0);
        QCOMPARE(stored->variations.at(1).price, 300.0);
        const QString id = QString::number(stored->id);
        QCOMPARE(c.menuItems().at(0).id, id);

        RestaurantMenuItemForm edit(c);
        edit.openForEdit(c.menuItems().at(indexOf(c, QStringLiteral("Test Thali"))));
        edit.setVariationsOn(false);
        edit.setProperty("priceText", QStringLiteral("99.50"));
        QVERIFY2(await(edit.runSave()), qPrintable(banners.last()));
        stored = onServer(QStringLiteral("Test Thali"));
        QCOMPARE(stored->price, 99.5);
        QVERIFY(stored->variations.isEmpty());

        QVERIFY(await(c.toggleMenuItemAvailabilityApi(id, false)));
        QVERIFY(!onServer(QStringLiteral("Test Thali"))->isAvailable);

        catalogue.deleteItem(id, QStringLiteral("Test Thali"));
        QVERIFY(QTest::qWaitFor([&] { return indexOf(c, QStringLiteral("Test Thali")) < 0; }, 5000));
        QCOMPARE(banners.last(), QStringLiteral("success: Test Thali removed from menu catalog"));
        QVERIFY(!onServer(QStringLiteral("Test Thali")));
    }

    void refusedChangesAreShownAsRefused()
    {
        RestaurantApiService &api = RestaurantApiService::to();
        QVERIFY(await(api.login(QStringLiteral("waiter@quenmora.test"),
                                QString::fromLatin1(quenmora::test::kBackendStaffPassword), false)).success);
        RestaurantController c;
        SnackbarRecorder banners;
        await(c.fetchMenuItemsApi(true));
        QVERIFY(!c.menuItems().isEmpty());
        const RestaurantMenuItem first = c.menuItems().at(0);
        QVERIFY(first.isAvailable);

        QVERIFY(!await(c.toggleMenuItemAvailabilityApi(first.id, false)));
        QVERIFY(c.menuItems().at(0).isAvailable);
        QVERIFY(banners.last().startsWith(QStringLiteral("error: ")));

        QVERIFY(!await(c.deleteMenuItemApi(first.id, first.name)));
        QCOMPARE(c.menuItems().at(0).id, first.id);
        QVERIFY(banners.last().startsWith(QStringLiteral("error: ")));

        RestaurantMenuItemForm add(c);
        add.openForAdd();
        add.setProperty("name", QStringLiteral("Sneaky Dish"));
        add.setProperty("priceText", QStringLiteral("10"));
        QVERIFY(!await(add.runSave()));
        QVERIFY(banners.last().startsWith(QStringLiteral("error: ")));
        QVERIFY(!onServer(QStringLiteral("Sneaky Dish")));
        QVERIFY(onServer(first.name)->isAvailable);
    }
};

QUENMORA_GUI_TEST(TestMenuEndToEnd)
#include "tst_menu_end_to_end.moc"
