// Qt Quick tests of the menu management screens. A hook object fills the controller's catalogue
// and the user's permissions, scripts the server the controller talks to, and reports the
// banners, what the controller holds and what it sent.
#include "PlatformDoubles.h"
#include "ScriptedHttpServer.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"
#include "restaurant/utils/RestaurantSnackbar.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>
#include "QuickTestMain.h"

namespace menu_qml {

using quenmora::wire::Json;

class MenuHooks : public QObject {
    Q_OBJECT
public:
    MenuHooks(quenmora::test::PlatformDoubles *doubles, QObject *parent) : QObject(parent), m_doubles(doubles)
    {
        m_server = new quenmora::test::ScriptedHttpServer(this);
        // Unscripted requests fail as if no server answered.
        m_server->otherwise().dropConnection();
        auto *api = quenmora::DependencyContainer::put(new RestaurantApiService(m_server->origin()), true);
        api->setToken(QStringLiteral("test-token"));
    }
    RestaurantController &c() { return *RestaurantController::create(nullptr, nullptr); }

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
        RestaurantMenuItem d = c().menuItems().at(index);
        d.variations.clear();
        for (int i = 0; i < names.size(); ++i) {
            RestaurantMenuItemVariation v;
            v.variantId = QStringLiteral("v%1").arg(i + 1);
            v.variationName = names.at(i);
            v.price = 150 + 100 * i;
            d.variations.append(v);
        }
        c().menuItems().update(index, d);
    }
    // The last JSON body sent to method and path, as text ("" when none).
    Q_INVOKABLE QString lastBody(const QString &method, const QString &path) const
    {
        const auto requests = m_server->requestsTo(method.toLatin1(), path);
        return requests.isEmpty() ? QString() : QString::fromStdString(requests.constLast().json().dump());
    }
    Q_INVOKABLE int count(const QString &method, const QString &path) const
    {
        return m_server->count(method.toLatin1(), path);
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
        c().itemCategories().replace(list);
    }
    Q_INVOKABLE QStringList categoryNames() { return c().categories(); }
    Q_INVOKABLE void setMenus(const QStringList &names)
    {
        QList<PosMenu> list;
        for (int i = 0; i < names.size(); ++i) {
            PosMenu m;
            m.id = 5 + i;
            m.menuName = names.at(i);
            list.append(m);
        }
        c().posMenus().replace(list);
    }
    Q_INVOKABLE void clearPosCategories() { c().posCategories().replace({}); }
    Q_INVOKABLE int modifierGroupCount() { return int(c().modifierGroups().size()); }
    // A small JPEG in a folder of the test, as a picture picker's answer.
    Q_INVOKABLE QString pictureFile()
    {
        const QString path = m_pictures.filePath(QStringLiteral("dish%1.jpg").arg(++m_pictureCount));
        QImage image(90, 60, QImage::Format_RGB32);
        image.fill(QColor(0xD9, 0x77, 0x06));
        image.save(path, "JPEG");
        return path;
    }
    // The next answer of the picture picker.
    Q_INVOKABLE void pickPictureNext(const QString &path)
    {
        m_doubles->fileSelection->next = quenmora::platform::PickResult::picked(path);
    }
    // The next answer of the document file picker.
    Q_INVOKABLE void pickFileNext(const QString &path)
    {
        m_doubles->filePicking->next = quenmora::platform::PickResult::picked(path);
    }

    Q_INVOKABLE void signIn(const QStringList &roles, const QStringList &permissions)
    {
        c().admin().setUserRoles(roles);
        c().admin().setUserPermissions(permissions);
    }
    // Dishes named in order, ids 1.., alternately veg and non-veg, prices 100, 110, ...
    Q_INVOKABLE void setDishes(const QStringList &names)
    {
        QList<RestaurantMenuItem> list;
        for (int i = 0; i < names.size(); ++i)
            list.append(RestaurantMenuItem(QString::number(i + 1), names.at(i), QStringLiteral("11"), QString(),
                                           i % 2 ? FoodType::nonVeg : FoodType::veg, QString(), 100 + 10 * i,
                                           {.categoryName = QStringLiteral("Starters"), .menuId = QStringLiteral("5")}));
        c().menuItems().replace(list);
        PosCategory cat;
        cat.id = 11;
        cat.categoryName = QStringLiteral("Starters");
        c().posCategories().replace({cat});
    }
    Q_INVOKABLE QStringList dishNames()
    {
        QStringList out;
        for (const RestaurantMenuItem &d : c().menuItems())
            out.append(d.name);
        return out;
    }
    Q_PROPERTY(QString lastBanner READ lastBanner NOTIFY bannersChanged)
public:
    Q_SIGNAL void bannersChanged();
    QString lastBanner() const { return m_banners.isEmpty() ? QString() : m_banners.constLast(); }
    void record(const RestaurantSnackbar::Request &r)
    {
        m_banners.append(r.message);
        Q_EMIT bannersChanged();
    }
    QStringList m_banners;

private:
    quenmora::test::PlatformDoubles *m_doubles;
    quenmora::test::ScriptedHttpServer *m_server;
    QTemporaryDir m_pictures;
    int m_pictureCount = 0;
};

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        m_doubles = new quenmora::test::PlatformDoubles(this);
        m_hooks = new MenuHooks(m_doubles, this);
        RestaurantSnackbar::setListener([this](const RestaurantSnackbar::Request &r) { m_hooks->record(r); });
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        qmlRegisterSingletonInstance("QuenmoraTest", 1, 0, "MenuHooks", m_hooks);
    }

    void cleanupTestCase() { quenmora::DependencyContainer::reset(); }

private:
    quenmora::test::PlatformDoubles *m_doubles = nullptr;
    MenuHooks *m_hooks = nullptr;
};

}  // namespace menu_qml

QUENMORA_QUICK_TEST(tst_menu_qml, menu_qml::Setup)
#include "tst_menu_qml.moc"
