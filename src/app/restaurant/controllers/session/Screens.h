#pragma once
// The module screens the directory tab opens, by the id the session keeps (activeSubViewId)
// and the router maps to a screen. The values are the ids: never renumber them.
namespace quenmora::screens {

enum Screen : int {
    pos = 1,
    kitchenTickets = 2,
    orders = 3,
    orderBoard = 4,
    tables = 5,
    areas = 6,
    qrCodes = 7,
    menuItems = 8,
    modifiers = 9,
    reservations = 10,
    waiterRequests = 11,
    customers = 12,
    staff = 13,
    deliveryExecutives = 14,
    expenses = 15,
    payments = 16,
    reports = 17,
    settings = 18,
    menus = 19,
    categories = 20,
    expenseCategories = 21,
    duePayments = 22,
    salesReport = 23,
    itemReport = 24,
    categoryReport = 25,
    deliveryReport = 26,
    expenseReport = 27,
    cancelledOrdersReport = 28,
    removedKotItemsReport = 29,
    taxReport = 30,
    branchManagement = 31,
    customerDisplay = 32,
    whatsAppSettings = 33,
    rolePermissions = 34,
};

constexpr int firstScreen = pos;
// The report screens, each reading its own figures.
constexpr bool isReport(int screen) { return screen >= salesReport && screen <= taxReport; }
constexpr int lastScreen = rolePermissions;

}  // namespace quenmora::screens
