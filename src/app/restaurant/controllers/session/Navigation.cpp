// Navigation: the main tab and the module screen under the directory tab.
#include "restaurant/controllers/RestaurantController.h"

void RestaurantController::resetToDashboard()
{
    setSelectedTabIndex(0);
    setActiveSubViewId(std::nullopt);
}

void RestaurantController::openMenuSubView(int id)
{
    setSelectedTabIndex(4);
    setActiveSubViewId(id);
    // The loads the module screen needs, started without waiting.
    switch (id) {
    case 11:  // waiter calls
        _start(m_floor.fetchWaiterRequestsApi(), "fetchWaiterRequestsApi");
        break;
    case 12:  // customers
        _start(m_people.fetchCustomersApi(), "fetchCustomersApi");
        break;
    case 13:  // staff
        _start(m_people.fetchStaffApi(), "fetchStaffApi");
        break;
    case 14:  // delivery executives
        _start(m_people.fetchDeliveryExecutivesApi(), "fetchDeliveryExecutivesApi");
        _start(m_people.fetchDeliveryPhoneCodesApi(), "fetchDeliveryPhoneCodesApi");
        break;
    case 15:  // expenses
        _start(m_money.fetchExpensesApi(), "fetchExpensesApi");
        _start(m_money.fetchExpenseCategoriesApi(), "fetchExpenseCategoriesApi");
        _start(m_money.fetchExpensePaymentMethodsApi(), "fetchExpensePaymentMethodsApi");
        break;
    case 18:  // restaurant settings
        _start(m_admin.fetchRestaurantSettingsApi(), "fetchRestaurantSettingsApi");
        _start(m_admin.fetchTaxesApi(), "fetchTaxesApi");
        break;
    case 22:  // due payments
        _start(m_money.fetchExpenseCategoriesApi(), "fetchExpenseCategoriesApi");
        break;
    case 34:  // roles and permissions
        _start(m_admin.fetchRolesAndPermissions(), "fetchRolesAndPermissions");
        break;
    default:
        break;
    }
}

void RestaurantController::closeMenuSubView()
{
    setActiveSubViewId(std::nullopt);
    setSelectedTabIndex(4);
}
