// Qt Quick tests of the menu management screens. A hook object fills the controller's catalogue,
// scripts the Rig's server the controller talks to and reports what the controller holds; the
// Rig sets the user's roles and records the banners and what was sent.
#include "QuickRig.h"
#include "ScriptedHttpServer.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/utils/DependencyContainer.h"

#include <QtGui/QImage>
#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>
#include "QuickTestMain.h"

namespace menu_qml {

using quenmora::wire::Json;

class MenuHooks : public QObject {
    Q_OBJECT
public:
    explicit MenuHooks(QObject *parent) : QObject(parent), m_server(&quenmora::test::QuickRig::instance()->server())
    {
        // Unscripted requests fail as if no server answered.
        m_server->otherwise().dropConnection();
    }
    static RestaurantController &c() { return quenmora::test::QuickRig::controller(); }

    // Saves of dishes, categories and menus accepted.
    Q_INVOKABLE void serveChanges()
    {
        m_server->clearRequests();
        m_server->on("POST", "/api/v1/menu-items").reply(200, Json::parse(R"({"status":true,"menu_item":{"id":501}})"));
        m_server->on("POST", "/api/v1/item-categories").reply(200, Json::parse(R"({"status":true})"));
        m_server->on("POST", "/api/v1/menus").reply(200, Json::parse(R"({"status":true,"menu":{"id":31}})"));
        for (int id = 1; id <= 4; ++id)
            m_server->on("POST", QStringLiteral("/api/v1/menu-items/%1").arg(id)).reply(200, Json::parse(R"({"status":true})"));
    }
    // Dish updates answer after ms.
    Q_INVOKABLE void slowEdits(int ms)
    {
        for (int id = 1; id <= 4; ++id)
            m_server->on("POST", QStringLiteral("/api/v1/menu-items/%1").arg(id)).reply(200, Json::parse(R"({"status":true})")).delay(ms);
    }
    // Portions (variations) for the dish at index: each name priced 100 more than the last.
    Q_INVOKABLE void setPortions(int index, const QStringList &names)
    {
        RestaurantMenuItem d = c().catalogue().menuItems().at(index);
        d.variations.clear();
        for (int i = 0; i < names.size(); ++i) {
            RestaurantMenuItemVariation v;
            v.variantId = QStringLiteral("v%1").arg(i + 1);
            v.variationName = names.at(i);
            v.price = 150 + 100 * i;
            d.variations.append(v);
        }
        c().catalogue().menuItems().update(index, d);
    }
    Q_INVOKABLE void setCategories(const QStringList &names)
    {
        QList<RestaurantItemCategoryRecord> list;
        for (int i = 0; i < names.size(); ++i) {
            RestaurantItemCategoryRecord r;
            r.id = QString::number(i + 1);
            r.name = names.at(i);
            r.itemCount = i;
            list.append(r);
        }
        c().catalogue().itemCategories().replace(list);
    }
    Q_INVOKABLE QStringList categoryNames() { return c().catalogue().categories(); }
    Q_INVOKABLE void setMenus(const QStringList &names)
    {
        QList<PosMenu> list;
        for (int i = 0; i < names.size(); ++i) {
            PosMenu m;
            m.id = 5 + i;
            m.menuName = names.at(i);
            list.append(m);
        }
        c().catalogue().posMenus().replace(list);
    }
    Q_INVOKABLE void clearPosCategories() { c().catalogue().posCategories().replace({}); }
    Q_INVOKABLE int modifierGroupCount() { return int(c().catalogue().modifierGroups().size()); }
    // A small JPEG in the run's folder, as a picture picker's answer.
    Q_INVOKABLE QString pictureFile()
    {
        const QString path = quenmora::test::QuickRig::instance()->tempPath(QStringLiteral("dish%1.jpg").arg(++m_pictureCount));
        QImage image(90, 60, QImage::Format_RGB32);
        image.fill(QColor(0xD9, 0x77, 0x06));
        image.save(path, "JPEG");
        return path;
    }
    // Dishes named in order, ids 1.., alternately veg and non-veg, prices 100, 110, ...
    Q_INVOKABLE void setDishes(const QStringList &names)
    {
        QList<RestaurantMenuItem> list;
        for (int i = 0; i < names.size(); ++i)
            list.append(RestaurantMenuItem(QString::number(i + 1), names.at(i), QStringLiteral("11"), QString(),
                                           i % 2 ? FoodType::nonVeg : FoodType::veg, QString(), 100 + 10 * i,
                                           {.categoryName = QStringLiteral("Starters"), .menuId = QStringLiteral("5")}));
        c().catalogue().menuItems().replace(list);
        PosCategory cat;
        cat.id = 11;
        cat.categoryName = QStringLiteral("Starters");
        c().catalogue().posCategories().replace({cat});
    }
    Q_INVOKABLE QStringList dishNames()
    {
        QStringList out;
        for (const RestaurantMenuItem &d : c().catalogue().menuItems())
            out.append(d.name);
        return out;
    }

private:
    quenmora::test::ScriptedHttpServer *m_server;
    int m_pictureCount = 0;
};

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        quenmora::test::QuickRig::instance()->doubles();
        m_hooks = new MenuHooks(this);
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        qmlRegisterSingletonInstance("QuenmoraTest", 1, 0, "MenuHooks", m_hooks);
    }

    void cleanupTestCase() { quenmora::DependencyContainer::reset(); }

private:
    MenuHooks *m_hooks = nullptr;
};

}  // namespace menu_qml

QUENMORA_QUICK_TEST(tst_menu_qml, menu_qml::Setup)
#include "tst_menu_qml.moc"
