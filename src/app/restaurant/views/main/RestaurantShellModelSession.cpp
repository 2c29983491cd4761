// The shell model's parts that read the session records and call the session operations.
#include "restaurant/views/main/RestaurantShellModel.h"

#include "restaurant/controllers/RestaurantController.h"

QString RestaurantShellModel::headerLetter() const { return QStringLiteral("R"); }
QString RestaurantShellModel::headerPicture() const { return {}; }
QVariantList RestaurantShellModel::counters() const { return {}; }
QString RestaurantShellModel::roleBadge() const { return {}; }
QString RestaurantShellModel::avatarLetter() const { return QStringLiteral("U"); }
QString RestaurantShellModel::avatarPicture() const { return {}; }
// shellBranchRows() and headerBranchRows() both turn these rows into maps; no rows here means an
// empty list in both.
QList<RestaurantShellModel::BranchRow> RestaurantShellModel::branchRows(bool) const { return {}; }
// Finishes without suspending, so refresh() gets to its callback before it returns to QML.
QCoro::Task<> RestaurantShellModel::runRefresh(int) { co_return; }
void RestaurantShellModel::refreshBranches() {}
void RestaurantShellModel::switchToShellBranch(int) {}
void RestaurantShellModel::switchToHeaderBranch(int) {}
void RestaurantShellModel::switchToBranch(const BranchRow &) {}
// Also completes at once, and the handlers in pickProfileImage() then take the path for success,
// which does nothing.
QCoro::Task<> RestaurantShellModel::runPickProfileImage(QString) { co_return; }
void RestaurantShellModel::logout() {}
