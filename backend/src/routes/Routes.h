#pragma once
// Each file under routes/ registers the routes of one area of the backend.
#include <cstdint>
#include <string>

namespace qb {
class Api;
class Db;
void authRoutes(Api& api);
void branchRoutes(Api& api);
void dashboardRoutes(Api& api);
void posCatalogueRoutes(Api& api);
void menuRoutes(Api& api);
void orderRoutes(Api& api);
void kotRoutes(Api& api);
void floorRoutes(Api& api);
void reservationRoutes(Api& api);
void waiterRequestRoutes(Api& api);
void menuAdminRoutes(Api& api);
void uploadRoutes(Api& api);
void tablePageRoutes(Api& api);
void customerRoutes(Api& api);
void staffRoutes(Api& api);
void deliveryRoutes(Api& api);
void expenseRoutes(Api& api);
void paymentRoutes(Api& api);
void reportRoutes(Api& api);
void settingsRoutes(Api& api);
void whatsappRoutes(Api& api);

// The dashboard's members ("header_badges" ... "today_orders_list") for a branch, appended to
// `out` as the text inside the answer object; `takings`: the user may see the money figures.
void writeDashboard(Db& db, std::int64_t branch, bool takings, std::string& out);

} // namespace qb
