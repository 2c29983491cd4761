// Qt Quick tests of the menu management screens. A hook object fills the controller's catalogue
// and the user's permissions, and reports the banners and what the controller holds.
#include "PlatformDoubles.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/utils/RestaurantSnackbar.h"

#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>
#include <QtQuickTest/quicktest.h>

class MenuHooks : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    RestaurantController &c() { return *RestaurantController::create(nullptr, nullptr); }

    Q_INVOKABLE void signIn(const QStringList &roles, const QStringList &permissions)
    {
        c().setUserRoles(roles);
        c().setUserPermissions(permissions);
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
};

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        m_doubles = new quenmora::test::PlatformDoubles(this);
        m_hooks = new MenuHooks(this);
        RestaurantSnackbar::setListener([this](const RestaurantSnackbar::Request &r) { m_hooks->record(r); });
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        qmlRegisterSingletonInstance("QuenmoraTest", 1, 0, "MenuHooks", m_hooks);
    }

private:
    quenmora::test::PlatformDoubles *m_doubles = nullptr;
    MenuHooks *m_hooks = nullptr;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_menu_qml, Setup)
#include "tst_menu_qml.moc"
