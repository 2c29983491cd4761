// Construction and wiring of the domains, and the lifecycle.
#include "restaurant/controllers/RestaurantController.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/controllers/session/Screens.h"
#include "restaurant/core/OffThread.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/RestaurantDashboardResponse.h"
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
#include "restaurant/utils/RestaurantOutcomeBanner.h"

#include <QtCore/QPointer>
#include <QtQml/QQmlEngine>

using quenmora::DependencyContainer;
using namespace quenmora::controller;
using Json = quenmora::wire::Json;

RestaurantController::RestaurantController(QObject *parent)
    : QObject(parent), m_answers(std::make_shared<AnswerGuard>()), m_session({}, m_answers, this),
      m_catalogue(m_answers, this), m_cart({}, m_answers, this), m_floor({}, m_answers, this),
      m_kitchen({}, m_answers, this), m_people(m_answers, this), m_money({}, m_answers, this),
      m_reports(m_answers, this), m_admin(m_people, m_answers, this),
      m_orders({m_cart, m_catalogue, m_floor, m_kitchen}, {}, m_answers, this)
{
    // What each domain reports is said by the banner.
    for (DomainBase *domain : domains())
        RestaurantOutcomeBanner::follow(*domain);
    _wireSession();
    // The cart's tax lists are the catalogue's and the administration's, its tables the floor's.
    m_cart.setNeighbours({.posTaxes = [this] { return &m_catalogue.posTaxes(); },
                          .taxRecords = [this] { return &m_admin.taxRecords(); },
                          .tables = [this] { return &m_floor.tables(); },
                          .fetchPosTables = [this] { return m_catalogue.fetchPosTables(); },
                          .reloadOrders =
                              [this] {
                                  DomainBase::startDetached(m_orders.fetchOrdersApi(), "fetchOrdersApi");
                                  DomainBase::startDetached(m_orders.fetchOngoingOrdersApi(false), "fetchOngoingOrdersApi");
                              }});
    // The POS tables and their load belong to the catalogue.
    m_floor.setNeighbours({.posTables = [this] { return &m_catalogue.posTables(); },
                           .fetchPosTables = [this] { return m_catalogue.fetchPosTables(); }});
    // The order list and an order's server id belong to the orders.
    m_kitchen.setNeighbours(
        {.orders = [this] { return &m_orders.orders(); },
         .serverOrderId = [this](const RestaurantOrder &order) { return m_orders.serverOrderId(order); },
         .reloadOrders = [this] { DomainBase::startDetached(m_orders.fetchOrdersApi(), "fetchOrdersApi"); }});
    // The due payments keep the current branch's records.
    m_money.setCurrentBranchId([this] { return m_session.currentBranchId(); });
    // A settled payment goes to the money list, a placed order reloads the dashboard.
    m_orders.setHooks(
        {.paymentRecorded = [this](const RestaurantPayment &payment) { m_money.paymentRecorded(payment); },
         .refreshDashboard = [this] { return m_session.fetchDashboardData(false); }});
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
    // The selected table follows the floor's tables.
    connect(m_floor.tables().model(), &RestaurantListModel::changed, &m_cart, &CartDomain::followFloorTables);
    // The bill names and rates its taxes from these lists.
    connect(m_catalogue.posTaxes().model(), &RestaurantListModel::changed, &m_cart, &CartDomain::cartTotalsChanged);
    connect(m_admin.taxRecords().model(), &RestaurantListModel::changed, &m_cart, &CartDomain::cartTotalsChanged);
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
    m_session.setCurrentBranch(SessionDomain::defaultBranches().first());
    loadInitialData();
    DomainBase::startDetached(m_session.checkAuthStatus(), "checkAuthStatus");
}

void RestaurantController::loadInitialData()
{
    for (DomainBase *domain : domains())
        domain->clearLoadedData();
}

QList<DomainBase *> RestaurantController::domains()
{
    return {&m_session, &m_catalogue, &m_cart,  &m_orders, &m_reports,
            &m_people,  &m_money,     &m_admin, &m_floor,      &m_kitchen};
}

// What the session starts and ends in the other domains (sign-in, sign-out, the dashboard's
// orders, the loads of a module screen).
void RestaurantController::_wireSession()
{
    m_session.setHooks({.userAdopted =
                [this](const RestaurantAuthUser &user) {
                    m_admin.setUserPermissions(user.permissions);
                    m_admin.setUserRoles(user.roles);
                    m_admin.setUserIsAdministrator(user.isAdmin());
                },
            .fetchUserPermissions = [this] { return m_admin.fetchUserPermissionsApi(); },
            .signedOut =
                [this] {
                    _clearSessionState();
                    _resetBusyFlags();
                },
            .moduleOpened = [this](int id) { _startModuleLoads(id); },
            .orderListTicket = [this] { return m_answers->issue(OrdersDomain::orderListChannel); },
            .todayOrders =
                [this](QList<RestaurantOrder> today) {
                    // The day's previous orders are let go on the worker thread, which made them.
                    QList<RestaurantOrder> previous = m_orders.orders();
                    m_orders.orders().replace(m_orders.applyOrderOverrides(std::move(today)));
                    quenmora::work::release(std::move(previous));
                },
            .fetchOrders = [this] { return m_orders.fetchOrdersApi(); }});
}

void RestaurantController::_clearSessionState()
{
    // The other domains' own fields (the session cleared its own).
    for (DomainBase *domain : domains()) {
        if (domain != &m_session)
            domain->clearSessionState();
    }
}

void RestaurantController::_resetBusyFlags()
{
    for (DomainBase *domain : domains()) {
        if (domain != &m_session)
            domain->resetBusyFlags();
    }
}

void RestaurantController::_startModuleLoads(int id)
{
    // The loads the module screen needs, started without waiting. The staff, expenses, settings
    // and role matrix screens start their own when they are shown, so that each of their
    // requests is sent once.
    switch (id) {
    case quenmora::screens::waiterRequests:
        DomainBase::startDetached(m_floor.fetchWaiterRequestsApi(), "fetchWaiterRequestsApi");
        break;
    case quenmora::screens::customers:
        DomainBase::startDetached(m_people.fetchCustomersApi(), "fetchCustomersApi");
        break;
    case quenmora::screens::deliveryExecutives:
        DomainBase::startDetached(m_people.fetchDeliveryExecutivesApi(), "fetchDeliveryExecutivesApi");
        DomainBase::startDetached(m_people.fetchDeliveryPhoneCodesApi(), "fetchDeliveryPhoneCodesApi");
        break;
    case quenmora::screens::duePayments:
        DomainBase::startDetached(m_money.fetchExpenseCategoriesApi(), "fetchExpenseCategoriesApi");
        break;
    default:
        break;
    }
}
