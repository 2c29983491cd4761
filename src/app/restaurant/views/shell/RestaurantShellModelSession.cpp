// The shell model's parts that read the session records and call the session operations.
#include "restaurant/views/shell/RestaurantShellModel.h"

#include "platform/PlatformRegistry.h"
#include "platform/PlatformServices.h"
#include "restaurant/controllers/kitchen/KitchenDomain.h"
#include "restaurant/controllers/money/MoneyDomain.h"
#include "restaurant/controllers/orders/OrdersDomain.h"
#include "restaurant/controllers/floor/FloorDomain.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/controllers/session/SessionDomain.h"
#include "restaurant/core/Clock.h"
#include "restaurant/models/RestaurantDashboardResponse.h"
#include "restaurant/models/RestaurantSession.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/shell/RestaurantHeaderRules.h"
#include "restaurant/views/shell/RestaurantMainRouter.h"
#include "restaurant/views/shell/RestaurantShellRules.h"

namespace {

// d is taken by value, so the coroutine frame keeps its own copy across the co_await; a reference
// could dangle once the caller has returned. The task ends when the chosen screen's load has
// ended, which is what runRefresh waits for. None ends at once without a request.
QCoro::Task<> refreshContent(quenmora::views::Domains d, RestaurantMainRouter::Refresh kind)
{
    switch (kind) {
    case RestaurantMainRouter::Refresh::Dashboard:
        co_await d.session.fetchDashboardData(true);
        break;
    case RestaurantMainRouter::Refresh::Kots:
        co_await d.kitchen.fetchKots();
        break;
    case RestaurantMainRouter::Refresh::Orders:
        co_await d.orders.fetchOrdersApi();
        break;
    case RestaurantMainRouter::Refresh::DuePayments:
        co_await d.money.fetchDuePaymentsApi();
        break;
    case RestaurantMainRouter::Refresh::None:
        break;
    }
}

QString optionalText(const std::optional<QString> &v)
{
    return v.value_or(QString());
}

}  // namespace

QString RestaurantShellModel::headerLetter() const
{
    const quenmora::views::Domains d = domains();
    const QString restaurantName = d.session.restaurant() ? d.session.restaurant()->name : QString();
    const QString userName = d.session.authUser() ? d.session.authUser()->name : QString();
    return RestaurantHeaderRules::headerLetter(d.session.restaurantName(), restaurantName, userName);
}

// The order is the reverse of avatarPicture's: here a stored address wins and the locally picked
// file is the last resort, whereas the profile card tries the local file first.
QString RestaurantShellModel::headerPicture() const
{
    const quenmora::views::Domains d = domains();
    const QString logo = d.session.restaurant() ? optionalText(d.session.restaurant()->logoUrl) : QString();
    const QString photo = d.session.authUser() ? optionalText(d.session.authUser()->profilePhotoUrl) : QString();
    const QString address = RestaurantHeaderRules::headerLogoAddress(logo, photo);
    if (!address.isEmpty())
        return address;
    // Without an address, a picture picked on the profile card.
    return RestaurantHeaderRules().localPicture(d.session.profileImagePath().value_or(QString()));
}

// Positions are fixed: 0 orders, 1 reservations, 2 waiter calls, the same as in m_countFromBoard.
// The dashboard's badges replace the zeros first, then each flagged position is overwritten on its
// own. With badges 12, 4, 1 and only flag 2 set while the board counts 3 calls, the result is 12,
// 4, 3.
QVariantList RestaurantShellModel::counters() const
{
    const quenmora::views::Domains d = domains();
    QVariantList counts{0, 0, 0};
    if (d.session.dashboardData()) {
        const DashboardHeaderBadges &b = d.session.dashboardData()->headerBadges;
        counts = {b.todayOrdersCount, b.todayReservationsCount, b.activeWaiterRequestsCount};
    }
    // A counter whose board changed since the dashboard answered counts what the board shows.
    if (m_countFromBoard[0])
        counts[0] = RestaurantHeaderRules::boardOrdersCount(d.orders.orders().items());
    // Bookings are counted against today's local calendar date, so the time is converted to local
    // before its date is taken; near midnight another zone's day can differ.
    if (m_countFromBoard[1])
        counts[1] = RestaurantHeaderRules::boardReservationsCount(d.floor.reservations().items(),
                                                                  quenmora::Clock::now().toLocalTime().date());
    if (m_countFromBoard[2])
        counts[2] = RestaurantHeaderRules::boardCallsCount(d.floor.waiterRequests().items());
    return RestaurantHeaderRules().counters(counts);
}

namespace {
// Shared by all instances; a running timer keeps the interval it was started with until
// followSignIn starts it again.
int countersRefreshMs = RestaurantShellModel::defaultCountersRefreshMs;
}  // namespace

void RestaurantShellModel::setCountersRefreshMs(int ms) { countersRefreshMs = ms; }

// Calling start() on a running timer restarts it, so a call while signed in puts the next read a
// full interval away. A destroyed controller leaves the QPointer null and counts as signed out.
void RestaurantShellModel::followSignIn()
{
    if (m_attached && m_attached->session().isLoggedIn())
        m_countersRefresh.start(countersRefreshMs);
    else
        m_countersRefresh.stop();
}

// Uses m_attached rather than domains(), which would create and register a controller when there
// is none; a timed read must not bring one into being.
void RestaurantShellModel::refreshCounters()
{
    // Signed out, or the controller gone: nothing to read.
    if (!m_attached || !m_attached->session().isLoggedIn()) {
        m_countersRefresh.stop();
        return;
    }
    DomainBase::startDetached(m_attached->session().fetchDashboardData(false), "fetchDashboardData");
}

QString RestaurantShellModel::roleBadge() const
{
    const quenmora::views::Domains d = domains();
    if (!d.session.authUser())
        return {};
    return RestaurantHeaderRules::roleBadge(d.session.authUser()->isAdmin(), d.session.authUser()->roles);
}

QString RestaurantShellModel::avatarLetter() const
{
    const quenmora::views::Domains d = domains();
    return RestaurantHeaderRules::avatarLetter(d.session.authUser() ? d.session.authUser()->name : QString(),
        d.session.restaurant() ? d.session.restaurant()->name : QString());
}

QString RestaurantShellModel::avatarPicture() const
{
    const quenmora::views::Domains d = domains();
    // A picked local picture first, tested at every draw.
    const QString local = RestaurantHeaderRules().localPicture(d.session.profileImagePath().value_or(QString()));
    if (!local.isEmpty())
        return local;
    // The user's photo is passed before the restaurant's logo, the opposite of the order in
    // headerPicture.
    return RestaurantHeaderRules::avatarAddress(
        d.session.authUser() ? optionalText(d.session.authUser()->profilePhotoUrl) : QString(),
        d.session.restaurant() ? optionalText(d.session.restaurant()->logoUrl) : QString());
}

QList<RestaurantShellModel::BranchRow> RestaurantShellModel::branchRows(bool withSampleFallback) const
{
    const quenmora::views::Domains d = domains();
    QList<RestaurantBranchInfo> list = d.session.branches().items();
    if (list.isEmpty() && withSampleFallback)
        list = SessionDomain::defaultBranches();
    // Without a current branch the id stays unset, and the name alone decides which row is marked.
    const std::optional<int> currentId
        = d.session.currentBranch() ? std::optional<int>(int(d.session.currentBranch()->id)) : std::nullopt;
    QList<BranchRow> rows;
    for (const RestaurantBranchInfo &b : list)
        rows.append({b.id, b.name,
            RestaurantShellRules::isCurrentBranch(int(b.id), b.name, currentId, d.session.currentBranchName())});
    return rows;
}

// No member is touched after the co_await, so the load does not depend on the model still existing
// when it ends.
QCoro::Task<> RestaurantShellModel::runRefresh(int kind)
{
    co_await refreshContent(domains(), static_cast<RestaurantMainRouter::Refresh>(kind));
}

// Branches belong to a signed-in session: signed out, the branch sheets send nothing.
void RestaurantShellModel::refreshBranches()
{
    if (!isLoggedIn())
        return;
    DomainBase::startDetached(domains().session.fetchBranchesApi(), "fetchBranchesApi");
}

// A BranchRow holds just id, name and mark, while switchBranch takes the full record, so the
// record is looked up again by id in the session's list, or in the samples when that list is
// empty. An id that is not found sends nothing.
void RestaurantShellModel::switchToBranch(const BranchRow &row)
{
    const quenmora::views::Domains d = domains();
    if (!d.session.isLoggedIn())
        return;
    QList<RestaurantBranchInfo> list = d.session.branches().items();
    if (list.isEmpty())
        list = SessionDomain::defaultBranches();
    for (const RestaurantBranchInfo &b : list) {
        if (b.id == row.id) {
            DomainBase::startDetached(d.session.switchBranch(b), "switchBranch");
            return;
        }
    }
}

// The fallback flag has to match the one that built the shell's sheet, since row is a position in
// that list. An index outside the rows, such as 3 with three branches, is ignored.
void RestaurantShellModel::switchToShellBranch(int row)
{
    const auto rows = branchRows(true);
    if (row >= 0 && row < rows.size())
        switchToBranch(rows.at(row));
}

void RestaurantShellModel::switchToHeaderBranch(int row)
{
    const auto rows = branchRows(false);
    if (row >= 0 && row < rows.size())
        switchToBranch(rows.at(row));
}

bool RestaurantShellModel::cameraAvailable() const
{
    const quenmora::platform::FileSelection *picker = quenmora::platform::fileSelection();
    return picker && picker->hasCamera();
}

// Any source other than "camera" means the gallery. Both refusals come before the first co_await,
// so no picker opens for them.
QCoro::Task<> RestaurantShellModel::runPickProfileImage(QString source)
{
    QPointer<RestaurantShellModel> self(this);
    quenmora::platform::FileSelection *picker = quenmora::platform::fileSelection();
    const bool camera = source == QLatin1String("camera");
    // Tested before the plain null check, so that a camera request names the camera as the reason
    // even when there is no picker at all.
    if (camera && !(picker && picker->hasCamera())) {
        RestaurantSnackbar::error(QStringLiteral("Failed to select photo: ") + noCameraText);
        co_return;
    }
    if (!picker) {
        RestaurantSnackbar::error(QStringLiteral("Failed to select photo: no picture picker is available"));
        co_return;
    }
    const QString title = QStringLiteral("Choose a profile picture");
    quenmora::platform::PickResult result;
    if (camera)
        result = co_await picker->takePicture(title);
    else
        result = co_await picker->selectImage(title);
    // The model may have been destroyed while the picker was open; domains() below would then run
    // on a dead object.
    if (!self)
        co_return;
    switch (result.status) {
    case quenmora::platform::PickResult::Status::Picked:
        domains().session.updateProfileImage(result.path);
        RestaurantSnackbar::success(QStringLiteral("Profile photo updated successfully"));
        break;
    // A cancelled pick keeps the current picture and shows no message.
    case quenmora::platform::PickResult::Status::Cancelled:
        break;
    case quenmora::platform::PickResult::Status::Failed:
        RestaurantSnackbar::error(QStringLiteral("Failed to select photo: ") + result.error);
        break;
    }
}

void RestaurantShellModel::logout()
{
    DomainBase::startDetached(domains().session.logout(), "logout");
}
