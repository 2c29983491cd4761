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
    Q_INVOKABLE int modifierGroupCount() { return int(c().modifierGroups().size()); }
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
