// Qt Quick tests of the floor screens. A hook object fills the controller's floor lists and
// reports what the controller holds; the Rig sets the user's roles and records the banners.
#include "QuickRig.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/RestaurantArea.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/RestaurantReservation.h"
#include "restaurant/models/RestaurantTable.h"

#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>
#include "QuickTestMain.h"

namespace floor_qml {

class FloorHooks : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    static RestaurantController &c() { return quenmora::test::QuickRig::controller(); }

    // Each entry: [id, code, area, status (0 available, 1 occupied, 2 reserved, 3 billed), bill].
    Q_INVOKABLE void setTables(const QVariantList &entries)
    {
        QList<RestaurantTable> list;
        for (const QVariant &e : entries) {
            const QVariantList v = e.toList();
            RestaurantTable t;
            t.id = v.value(0).toString();
            t.tableCode = v.value(1).toString();
            t.areaName = v.value(2).toString();
            t.status = TableStatus(v.value(3).toInt());
            t.activeOrderTotal = v.value(4).toDouble();
            list.append(t);
        }
        c().floor().tables().replace(list);
    }
    // Server areas (ids 1..), as an accepted areas load leaves them.
    Q_INVOKABLE void setAreas(const QStringList &names)
    {
        QList<RestaurantArea> list;
        for (int i = 0; i < names.size(); ++i) {
            RestaurantArea a;
            a.id = QString::number(i + 1);
            a.name = names.at(i);
            list.append(a);
        }
        c().floor().areas().replace(list);
        c().floor().setAreasFromServer(!names.isEmpty());
    }
    // Each entry: [id, customer name, status, hours from now].
    Q_INVOKABLE void setReservations(const QVariantList &entries)
    {
        QList<RestaurantReservation> list;
        for (const QVariant &e : entries) {
            const QVariantList v = e.toList();
            RestaurantReservation r;
            r.id = v.value(0).toString();
            r.customerName = v.value(1).toString();
            r.customerPhone = QStringLiteral("9845012345");
            r.reservationStatus = v.value(2).toString();
            r.dateTime = QDateTime::currentDateTime().addSecs(qint64(v.value(3).toInt()) * 3600);
            list.append(r);
        }
        c().floor().reservations().replace(list);
    }
    Q_INVOKABLE QString reservationStatus(const QString &id)
    {
        const qsizetype i
            = c().floor().reservations().indexWhere([&](const RestaurantReservation &r) { return r.id == id; });
        return i < 0 ? QString() : c().floor().reservations().at(i).reservationStatus;
    }
    // Today's orders, as the server lists them (a JSON array of order objects).
    Q_INVOKABLE void setOrders(const QString &json)
    {
        QList<RestaurantOrder> list;
        for (const auto &o : quenmora::wire::Json::parse(json.toStdString()))
            list.append(RestaurantOrder::fromJson(o));
        c().orders().orders().replace(list);
    }
    Q_INVOKABLE int tableStatus(const QString &id)
    {
        const qsizetype i = c().floor().tables().indexWhere([&](const RestaurantTable &t) { return t.id == id; });
        return i < 0 ? -1 : int(c().floor().tables().at(i).status);
    }
};

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        quenmora::test::QuickRig::instance()->doubles();
        m_hooks = new FloorHooks(this);
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        qmlRegisterSingletonInstance("QuenmoraTest", 1, 0, "FloorHooks", m_hooks);
    }

private:
    FloorHooks *m_hooks = nullptr;
};

}  // namespace floor_qml

QUENMORA_QUICK_TEST(tst_floor_qml, floor_qml::Setup)
#include "tst_floor_qml.moc"
