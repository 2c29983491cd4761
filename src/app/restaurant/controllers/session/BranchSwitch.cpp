// Switching the session's active branch and deleting a branch.
#include "restaurant/controllers/session/SessionDomain.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/models/RestaurantSession.h"
#include "restaurant/services/RestaurantApiService.h"

using namespace quenmora::controller;

QCoro::Task<> SessionDomain::switchBranch(RestaurantBranchInfo branch)
{
    if (m_currentBranch && m_currentBranch->id == branch.id)
        co_return;
    // The server keeps the active branch with the session: no later request names it.
    const Operation op{.name = "switchBranch",
                       .registration = Registration::none,
                       .successBanner = SuccessBanner::none,
                       .failureText = QStringLiteral("Failed to switch branch"),
                       .exceptionPrefix = QStringLiteral("Error switching branch: ")};
    const Request request = [id = branch.id](RestaurantApiService &api) { return api.switchBranch(id); };
    const OnAccepted adopt = [this, branch](const Json &reply) -> QCoro::Task<> {
        setCurrentBranchName(branch.name);
        setCurrentBranch(branch);
        startDetached(RestaurantApiService::to().setActiveBranch(branch), "setActiveBranch");
        co_await fetchBranchesApi();
        startDetached(fetchDashboardData(false), "fetchDashboardData");
        reportSuccess(serverText(reply, QStringLiteral("Branch switched successfully")));
    };
    co_await runOperation(op, request, adopt);
}

QCoro::Task<bool> SessionDomain::deleteBranchApi(qint64 branchId)
{
    const Operation op{.name = "deleteBranchApi",
                       .registration = Registration::none,
                       .successText = QStringLiteral("Branch deleted successfully"),
                       .failureText = QStringLiteral("Failed to delete branch"),
                       .exceptionPrefix = QStringLiteral("Error deleting branch: "),
                       .target = QString::number(branchId)};
    const Request request = [branchId](RestaurantApiService &api) { return api.deleteBranch(branchId); };
    const OnAccepted reload = [this](const Json &) -> QCoro::Task<> { co_await fetchBranchesApi(); };
    co_return co_await runOperation(op, request, reload);
}
