// What the session starts and ends in the other domains: the hooks the controller gives its
// session part (sign-in, sign-out, the dashboard's orders, the loads of a module screen).
#include "restaurant/controllers/RestaurantController.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/controllers/session/Screens.h"
#include "restaurant/models/RestaurantDashboardResponse.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/RestaurantSession.h"

using namespace quenmora::controller;

SessionPart::Hooks RestaurantController::_sessionHooks()
{
    return {.userAdopted =
                [this](const RestaurantAuthUser &user) {
                    m_admin.setUserPermissions(user.permissions);
                    m_admin.setUserRoles(user.roles);
                },
            .fetchUserPermissions = [this] { return m_admin.fetchUserPermissionsApi(); },
            .signedOut =
                [this] {
                    _clearSessionState();
                    _resetBusyFlags();
                },
            .moduleOpened = [this](int id) { _startModuleLoads(id); },
            .orderListTicket = [this] { return m_answers.issue(OrdersPart::orderListChannel); },
            .todayOrders =
                [this](QList<RestaurantOrder> today) {
                    m_ordersPart.orders().replace(m_ordersPart._applyOrderOverrides(std::move(today)));
                },
            .fetchOrders = [this] { return m_ordersPart.fetchOrdersApi(); }};
}

void RestaurantController::_clearSessionState()
{
    // The other domain parts' own fields (the session cleared its own).
    for (ControllerPart *part : _parts()) {
        if (part != &m_session)
            part->clearSessionState();
    }
}

void RestaurantController::_resetBusyFlags()
{
    for (ControllerPart *part : _parts()) {
        if (part != &m_session)
            part->resetBusyFlags();
    }
}

void RestaurantController::_startModuleLoads(int id)
{
    // The loads the module screen needs, started without waiting. The expenses, settings and
    // role matrix screens start their own when they are shown, so that each of their requests
    // is sent once.
    switch (id) {
    case quenmora::screens::waiterRequests:
        _start(m_floor.fetchWaiterRequestsApi(), "fetchWaiterRequestsApi");
        break;
    case quenmora::screens::customers:
        _start(m_people.fetchCustomersApi(), "fetchCustomersApi");
        break;
    case quenmora::screens::staff:
        _start(m_people.fetchStaffApi(), "fetchStaffApi");
        break;
    case quenmora::screens::deliveryExecutives:
        _start(m_people.fetchDeliveryExecutivesApi(), "fetchDeliveryExecutivesApi");
        _start(m_people.fetchDeliveryPhoneCodesApi(), "fetchDeliveryPhoneCodesApi");
        break;
    case quenmora::screens::duePayments:
        _start(m_money.fetchExpenseCategoriesApi(), "fetchExpenseCategoriesApi");
        break;
    default:
        break;
    }
}
