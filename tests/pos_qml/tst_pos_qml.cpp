// Qt Quick tests of the POS order-entry screens. The Rig's scripted server stands in for the
// backend (unscripted requests refused, so the lists stay as the hooks set them); the hooks fill
// the controller's catalogue and read what the taps changed.
#include "QuickRig.h"
#include "ScriptedHttpServer.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/RestaurantCartItem.h"
#include "restaurant/models/RestaurantCustomer.h"
#include "restaurant/models/RestaurantDeliveryExecutive.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/utils/RestaurantSnackbar.h"

#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>
#include "QuickTestMain.h"

namespace pos_qml {

class PosHooks : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    static RestaurantController &c() { return quenmora::test::QuickRig::controller(); }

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
        c().catalogue().menuItems().replace(dishes);
    }
    Q_INVOKABLE void reset()
    {
        c().cart().setEditingOrder(std::nullopt);
        c().cart().editingOrderOriginalItems().clear();
        c().cart().clearCart();
        c().cart().clearCustomer();
        c().cart().setSelectedTable(std::nullopt);
        c().catalogue().posTaxes().clear();
        c().people().deliveryExecutives().clear();
        c().orders().draftOrders().clear();
        c().catalogue().posDeliveryPlatforms().clear();
        c().floor().tables().clear();
        c().catalogue().setMenuSearchQuery(QString());
        c().catalogue().setSelectedMenuId(QStringLiteral("all"));
        c().catalogue().setSelectedCategoryId(QStringLiteral("all"));
        c().cart().setShowOrderTypeModal(false);
        c().cart().setOrderType(OrderType::dineIn);
        c().cart().setPaxCount(3);
        auto *rig = quenmora::test::QuickRig::instance();
        rig->server().clearScript();
        rig->clearRequests();
        rig->clearBanners();
    }
    Q_INVOKABLE int cartCount() { return c().cart().cartCount(); }
    // An order as a cashier builds it: its type (an OrderType value), a customer, a table and
    // the first count dishes of setDishes, the second with its "Full" portion. Long texts test
    // that the cart keeps to its panel: a long customer name, table code, dish names, tax
    // names, note, rider and KOT numbers of an order being extended.
    Q_INVOKABLE void buildOrder(int type, int count, bool longTexts)
    {
        RestaurantController &rc = c();
        rc.catalogue().setPosOrderNumber(QStringLiteral("ORD-0101"));
        rc.cart().setOrderType(static_cast<OrderType>(type));
        const QString more = longTexts ? QStringLiteral(" with a name far longer than the panel is wide") : QString();
        RestaurantCustomer guest;
        guest.id = QStringLiteral("41");
        guest.name = QStringLiteral("Meera Raghunathan") + more;
        guest.phone = QStringLiteral("90000 22222");
        rc.cart().setCustomer(guest);
        RestaurantTable table;
        table.id = QStringLiteral("7");
        table.tableCode = longTexts ? QStringLiteral("Terrace-Garden-12") : QStringLiteral("T5");
        table.areaName = QStringLiteral("Main Hall");
        table.seatingCapacity = 4;
        rc.floor().tables().replace({table});
        rc.cart().setSelectedTable(table);
        PosTax cgst;
        cgst.id = 1;
        cgst.name = QStringLiteral("CGST") + (longTexts ? QStringLiteral(" Central Goods and Services Tax") : QString());
        cgst.percent = 2.5;
        PosTax sgst = cgst;
        sgst.id = 2;
        sgst.name = QStringLiteral("SGST");
        rc.catalogue().posTaxes().replace({cgst, sgst});
        RestaurantDeliveryExecutive rider;
        rider.id = QStringLiteral("r1");
        rider.name = QStringLiteral("Arjun") + more;
        rider.vehicleNumber = QStringLiteral("KA 01 AB 1234");
        rc.people().deliveryExecutives().replace({rider});
        for (int i = 0; i < count; ++i) {
            RestaurantMenuItem dish = rc.catalogue().menuItems().at(i);
            dish.name += more;
            dish.taxIds = QList<qint64>{1, 2};
            if (dish.variations.isEmpty()) {
                rc.cart().addToCart(dish);
            } else {
                const RestaurantMenuItemVariation full = dish.variations.last();
                rc.cart().addCartItemWithCustomization(dish, {}, 1, &full);
            }
        }
        if (longTexts && count > 0)
            rc.cart().updateCartItemNoteAt(0, QStringLiteral("Less oil, no onion, no garlic, mild spice, pack the gravy apart"));
        if (longTexts) {
            RestaurantOrder editing;
            editing.id = QStringLiteral("57");
            editing.orderNumber = QStringLiteral("ORD-2024-000057");
            editing.allKotNumbers = QStringLiteral("101 / 102 / 103 / 104 / 105");
            rc.cart().setEditingOrder(editing);
        }
    }
    // The cart extends the placed order number, its tickets kots.
    Q_INVOKABLE void editOrder(const QString &number, const QString &kots)
    {
        RestaurantOrder editing;
        editing.id = QStringLiteral("58");
        editing.orderNumber = number;
        editing.allKotNumbers = kots;
        c().cart().setEditingOrder(editing);
    }
    // The cart without a chosen table.
    Q_INVOKABLE void dropTable() { c().cart().setSelectedTable({}); }
    Q_INVOKABLE double deliveryFee() { return c().cart().deliveryFee(); }
    // Platforms the chooser offers; the second charges a fee of 40.
    Q_INVOKABLE void setPlatforms()
    {
        PosDeliveryPlatform own;
        own.id = 3;
        own.name = QStringLiteral("Own Riders");
        PosDeliveryPlatform swiggy;
        swiggy.id = 4;
        swiggy.name = QStringLiteral("Swiggy");
        swiggy.deliveryFee = 40;
        c().catalogue().posDeliveryPlatforms().replace({own, swiggy});
    }
    // Three tables of the floor, two of them running a bill; the present one is the first.
    Q_INVOKABLE void setRunningTables()
    {
        struct Row {
            const char *id;
            double bill;
        };
        QList<RestaurantTable> tables;
        for (const Row &row : {Row{"7", 300.0}, Row{"8", 150.0}, Row{"9", 0.0}}) {
            RestaurantTable t;
            t.id = QString::fromLatin1(row.id);
            t.tableCode = QStringLiteral("T") + t.id;
            t.areaName = QStringLiteral("Main Hall");
            t.seatingCapacity = 4;
            t.status = row.bill > 0 ? TableStatus::occupied : TableStatus::available;
            t.activeOrderTotal = row.bill;
            tables.append(t);
        }
        c().floor().tables().replace(tables);
        c().cart().setSelectedTable(tables.first());
    }
    // One draft, ORD-77, listed in the drafts sheet.
    Q_INVOKABLE void setDraft()
    {
        RestaurantOrder draft;
        draft.id = QStringLiteral("77");
        draft.orderNumber = QStringLiteral("ORD-77");
        draft.status = OrderStatus::draft;
        draft.orderType = OrderType::takeaway;
        c().orders().draftOrders().replace({draft});
    }
    // The customer search answers with two customers.
    Q_INVOKABLE void answerCustomerSearch()
    {
        using quenmora::test::Json;
        quenmora::test::QuickRig::instance()->server().on("GET", QStringLiteral("/api/v1/pos/customers"))
            .reply(200, Json{{"status", true},
                             {"customers", Json::array({Json{{"id", 4}, {"name", "Ananya Rao"}, {"phone", "9845012345"}},
                                                        Json{{"id", 5}, {"name", "Fatima Sheikh"}}})}});
    }
    Q_INVOKABLE QString firstLineVariation()
    {
        const auto &lines = c().cart().cartItems();
        return lines.isEmpty() || !lines.first().selectedVariation ? QString() : lines.first().selectedVariation->variationName;
    }
    Q_INVOKABLE int lineQuantity(int index) { return c().cart().cartItems().at(index).quantity; }
    Q_INVOKABLE QString lineNote(int index) { return c().cart().cartItems().at(index).note.value_or(QStringLiteral("-")); }
    Q_INVOKABLE int paxCount() { return c().cart().paxCount(); }
};

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        quenmora::test::QuickRig::instance()->server();
        RestaurantSnackbarQueue::instance()->setDurations(10, 60000);
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        qmlRegisterSingletonInstance("QuenmoraTest", 1, 0, "Hooks", new PosHooks(this));
    }
};

}  // namespace pos_qml

QUENMORA_QUICK_TEST(tst_pos_qml, pos_qml::Setup)
#include "tst_pos_qml.moc"
