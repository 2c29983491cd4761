// Construction, lifecycle, the registration step, the derived counters and the QML bridge.
#include "restaurant/controllers/RestaurantController.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/controllers/QmlJson.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/RestaurantCartItem.h"
#include "restaurant/models/RestaurantArea.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/RestaurantPayment.h"
#include "restaurant/models/RestaurantSession.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/models/RestaurantTaxRecord.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/services/RestaurantRazorpayService.h"
#include "restaurant/utils/DependencyContainer.h"

#include <QtCore/QMetaMethod>
#include <QtCore/QPointer>
#include <QtQml/QJSEngine>
#include <QtQml/QQmlEngine>

using quenmora::DependencyContainer;
using namespace quenmora::controller;

RestaurantController::RestaurantController(QObject *parent) : ControllerPart({}, parent)
{
    m_catalogue.setNeighbours(
        {.tablesLoaded = [this](const QList<RestaurantTable> &tables, const QList<RestaurantArea> &areas) {
             m_floor.tables().replace(tables);
             // Areas made from the tables' names group the tables for display until the server's
             // areas arrive; they never take the place of the server's.
             if (!areas.isEmpty() && !m_floor.areasFromServer())
                 m_floor.areas().replace(areas);
         },
         .taxesLoaded = [this](const QList<RestaurantTaxRecord> &records, double combinedRate) {
             m_admin.taxRecords().replace(records);
             m_cart.setCombinedTaxRate(combinedRate);
         },
         .dishUpdated = [this](const RestaurantMenuItem &dish) { m_cart.refreshDish(dish); }});
    // A line's price reads the order type of the registered controller (this one until another
    // is registered).
    RestaurantCartItem::setOrderTypeProvider([self = QPointer<RestaurantController>(this)] {
        if (auto *registered = DependencyContainer::find<RestaurantController>())
            return registered->cart().orderType();
        return self ? self->cart().orderType() : OrderType::dineIn;
    });
    // The selected table follows the floor's tables.
    connect(m_floor.tables().model(), &RestaurantListModel::changed, &m_cart, &CartPart::followFloorTables);
    // The bill names and rates its taxes from these lists.
    connect(m_catalogue.posTaxes().model(), &RestaurantListModel::changed, &m_cart, &CartPart::cartTotalsChanged);
    connect(m_admin.taxRecords().model(), &RestaurantListModel::changed, &m_cart, &CartPart::cartTotalsChanged);
    m_admin.setSessionHooks({.restaurantNamed = [this](const QString &name) { m_session.setRestaurantName(name); },
                             .adoptProfile =
                                 [this](const Json &reply) { return m_session.adoptRestaurantProfile(reply); },
                             .taxesLoaded = [this](const QList<RestaurantTaxRecord> &taxes) {
                                 if (!m_catalogue.posTaxes().isEmpty())
                                     return;
                                 QList<PosTax> pos;
                                 for (const RestaurantTaxRecord &t : taxes) {
                                     PosTax tax;
                                     tax.id = t.id;
                                     tax.name = t.name;
                                     tax.percent = t.percent;
                                     pos.append(tax);
                                 }
                                 m_catalogue.posTaxes().replace(pos);
                             }});
    for (ControllerPart *part : _parts())
        _relay(*part);
}

RestaurantController::~RestaurantController() = default;

RestaurantController &RestaurantController::to()
{
    auto *controller = DependencyContainer::find<RestaurantController>();
    if (!controller)
        throw std::runtime_error("RestaurantController is not registered");
    return *controller;
}

RestaurantController *RestaurantController::create(QQmlEngine *, QJSEngine *)
{
    auto *controller = DependencyContainer::find<RestaurantController>();
    if (!controller)
        controller = DependencyContainer::put(new RestaurantController());
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    return controller;
}

void RestaurantController::onInit()
{
    m_session.setCurrentBranch(SessionPart::defaultBranches().first());
    _loadInitialData();
    _start(m_session.checkAuthStatus(), "checkAuthStatus");
}

void RestaurantController::_loadInitialData()
{
    for (ControllerPart *part : _parts())
        part->clearLoadedData();
}

QList<ControllerPart *> RestaurantController::_parts()
{
    return {&m_session, &m_catalogue, &m_cart,  &m_ordersPart, &m_reports,
            &m_people,  &m_money,     &m_admin, &m_floor,      &m_kitchen};
}

void RestaurantController::_relay(ControllerPart &part)
{
    // Each signal of the part that the controller declares too (a forwarded field's change).
    const QMetaObject *from = part.metaObject();
    for (int i = ControllerPart::staticMetaObject.methodCount(); i < from->methodCount(); ++i) {
        const QMetaMethod signal = from->method(i);
        if (signal.methodType() != QMetaMethod::Signal)
            continue;
        const int own = metaObject()->indexOfSignal(signal.methodSignature().constData());
        if (own >= 0)
            connect(&part, signal, this, metaObject()->method(own));
    }
}


OrdersPart::Hooks RestaurantController::_ordersHooks()
{
    return {.paymentRecorded = [this](const RestaurantPayment &payment) { m_money.paymentRecorded(payment); },
            .refreshDashboard = [this] { return m_session.fetchDashboardData(false); }};
}

QList<RestaurantOrder> RestaurantController::ongoingOrders() const { return m_ordersPart.ongoingOrders(); }

// ---- QML bridge --------------------------------------------------------------------------------

void RestaurantController::callBack(const QJSValue &onDone, const QVariant &result)
{
    if (!onDone.isCallable())
        return;
    QJSEngine *engine = qjsEngine(this);
    const QJSValue out = onDone.call({engine ? engine->toScriptValue(result) : QJSValue()});
    if (out.isError())
        logLine(QStringLiteral("RestaurantController callback error: ") + out.toString());
}

void RestaurantController::_start(QCoro::Task<> task, const char *name, const QJSValue &onDone)
{
    [](QCoro::Task<> t, QPointer<RestaurantController> self, QByteArray op, QJSValue cb) -> QCoro::Task<> {
        try {
            co_await std::move(t);
        } catch (...) {
            logFailure(op.constData(), errorText(std::current_exception()));
            co_return;
        }
        if (self)
            self->callBack(cb, QVariant());
    }(std::move(task), this, QByteArray(name), onDone);
}

void RestaurantController::_start(QCoro::Task<bool> task, const char *name, const QJSValue &onDone)
{
    [](QCoro::Task<bool> t, QPointer<RestaurantController> self, QByteArray op, QJSValue cb) -> QCoro::Task<> {
        bool result = false;
        try {
            result = co_await std::move(t);
        } catch (...) {
            logFailure(op.constData(), errorText(std::current_exception()));
        }
        if (self)
            self->callBack(cb, result);
    }(std::move(task), this, QByteArray(name), onDone);
}

void RestaurantController::_start(QCoro::Task<Json> task, const char *name, const QJSValue &onDone)
{
    [](QCoro::Task<Json> t, QPointer<RestaurantController> self, QByteArray op, QJSValue cb) -> QCoro::Task<> {
        Json result;
        try {
            result = co_await std::move(t);
        } catch (...) {
            logFailure(op.constData(), errorText(std::current_exception()));
            co_return;
        }
        if (self)
            self->callBack(cb, jsonToVariant(result));
    }(std::move(task), this, QByteArray(name), onDone);
}
