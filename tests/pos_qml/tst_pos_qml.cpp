// Qt Quick tests of the POS order-entry screens. A scripted server stands in for the backend
// (every request refused, so the lists stay as the hooks set them); the hooks fill the
// controller's catalogue and read what the taps changed.
#include "ScriptedHttpServer.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/RestaurantCartItem.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"
#include "restaurant/utils/RestaurantSnackbar.h"

#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>
#include "QuickTestMain.h"

namespace pos_qml {

class PosHooks : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    RestaurantController &c() { return *RestaurantController::create(nullptr, nullptr); }

    // count dishes "Dish 1".., every third one a drink, the variations of dish 2: Half 120.5, Full 200.
    Q_INVOKABLE void setDishes(int count)
    {
        QList<RestaurantMenuItem> dishes;
        dishes.reserve(count);
        for (int i = 1; i <= count; ++i) {
            RestaurantMenuItemOptions options;
            if (i == 2) {
                RestaurantMenuItemVariation half, full;
                half.variantId = QStringLiteral("h");
                half.variationName = QStringLiteral("Half");
                half.price = 120.5;
                full.variantId = QStringLiteral("f");
                full.variationName = QStringLiteral("Full");
                full.price = 200;
                options.variations = {half, full};
            }
            dishes.append(RestaurantMenuItem(QString::number(i), QStringLiteral("Dish %1").arg(i), QStringLiteral("1"),
                                             QString(), i % 3 == 0 ? FoodType::drink : FoodType::veg, QString(),
                                             100 + i, options));
        }
        c().menuItems().replace(dishes);
    }
    Q_INVOKABLE void reset()
    {
        c().cart().clearCart();
        c().setMenuSearchQuery(QString());
        c().setSelectedMenuId(QStringLiteral("all"));
        c().setSelectedCategoryId(QStringLiteral("all"));
        c().setShowOrderTypeModal(false);
        c().cart().setOrderType(OrderType::dineIn);
        c().setPaxCount(3);
        RestaurantSnackbarQueue::instance()->reset();
    }
    Q_INVOKABLE int cartCount() { return c().cartCount(); }
    Q_INVOKABLE int lineQuantity(int index) { return c().cartItems().at(index).quantity; }
    Q_INVOKABLE QString lineNote(int index) { return c().cartItems().at(index).note.value_or(QStringLiteral("-")); }
    Q_INVOKABLE int paxCount() { return c().paxCount(); }
    Q_INVOKABLE QString banner() { return RestaurantSnackbarQueue::instance()->message(); }
};

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        m_server = new quenmora::test::ScriptedHttpServer(this);
        quenmora::DependencyContainer::put(new RestaurantApiService(m_server->origin()), true);
        RestaurantSnackbarQueue::instance()->setDurations(10, 60000);
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        qmlRegisterSingletonInstance("QuenmoraTest", 1, 0, "Hooks", new PosHooks(this));
    }

private:
    quenmora::test::ScriptedHttpServer *m_server = nullptr;
};

}  // namespace pos_qml

QUENMORA_QUICK_TEST(tst_pos_qml, pos_qml::Setup)
#include "tst_pos_qml.moc"
