// Switching the session's active branch and deleting a branch.
#include "restaurant/controllers/session/SessionDomain.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/models/RestaurantSession.h"
#include "restaurant/services/RestaurantApiService.h"

using namespace quenmora::controller;

// Changes which branch is active, or deletes one, through the shared runOperation. Each method
// describes its write in an Operation, with a read-back against the server's branch list, and adds
// the request and a follow-up for an accepted answer. Both follow-ups reload the branch list,
// which also decides the current branch anew. The operation is awaited, so the locals described
// here live until it has ended.
QCoro::Task<bool> SessionDomain::switchBranch(RestaurantBranchInfo branch)
{
    // Only the ids are compared. Picking the current branch again succeeds without a request or a
    // banner; with no current branch the request goes out.
    if (m_currentBranch && m_currentBranch->id == branch.id)
        co_return true;
    // The server keeps the active branch with the session: no later request names it.
    const Operation op{.name = "switchBranch",
                       .registration = Registration::none,
                       .successBanner = SuccessBanner::none,
                       .failureText = QStringLiteral("Failed to switch branch"),
                       .exceptionPrefix = QStringLiteral("Error switching branch: "),
                       .readBack = changed(recordIn(_branchesOnServer(), QString::number(branch.id)),
                                           carriesAll(Json{{"is_current_active", true}}, {"is_current_active"})),
                       .subject = QStringLiteral("The active branch (") + branch.name + QLatin1Char(')')};
    // A switch read back after a lost answer was said by the read-back.
    auto outcome = std::make_shared<quenmora::api::WriteOutcome>(quenmora::api::WriteOutcome::refused);
    // The outcome is shared between the request and the follow-up. It starts as refused, so the
    // follow-up's banner depends on the request having noted a confirmed write.
    const Request request =
        notingOutcome([id = branch.id](RestaurantApiService &api) { return api.switchBranch(id); }, op.test, outcome);
    const OnAccepted adopt = [this, branch, outcome](const Json &reply) -> QCoro::Task<> {
        // Name and branch are set before the first await, so they are already right while the list
        // reloads.
        setCurrentBranchName(branch.name);
        setCurrentBranch(branch);
        startDetached(RestaurantApiService::to().setActiveBranch(branch), "setActiveBranch");
        // Awaited, so the dashboard load starts only after the list has been dealt with.
        co_await fetchBranchesApi();
        startDetached(fetchDashboardData(false), "fetchDashboardData");
        if (*outcome == quenmora::api::WriteOutcome::confirmed)
            reportSuccess(serverText(reply, QStringLiteral("Branch switched successfully")));
    };
    co_return co_await runOperation(op, request, adopt);
}

QCoro::Task<bool> SessionDomain::deleteBranchApi(qint64 branchId)
{
    // A branch that is not in the loaded list is named by its id: 7 gives Branch "7". The name is
    // looked up before the request, while the list still holds the branch.
    const auto nameOf = [this](qint64 id) {
        const qsizetype at = m_branches.indexWhere([id](const RestaurantBranchInfo &b) { return b.id == id; });
        return at >= 0 ? m_branches.at(at).name : QString::number(id);
    };
    const Operation op{.name = "deleteBranchApi",
                       .registration = Registration::none,
                       .successText = QStringLiteral("Branch deleted successfully"),
                       .failureText = QStringLiteral("Failed to delete branch"),
                       .exceptionPrefix = QStringLiteral("Error deleting branch: "),
                       .target = QString::number(branchId),
                       .readBack = removed(recordIn(_branchesOnServer(), QString::number(branchId))),
                       .subject = QStringLiteral("Branch \"") + nameOf(branchId) + QLatin1Char('"')};
    const Request request = [branchId](RestaurantApiService &api) { return api.deleteBranch(branchId); };
    const OnAccepted reload = [this](const Json &) -> QCoro::Task<> { co_await fetchBranchesApi(); };
    co_return co_await runOperation(op, request, reload);
}
