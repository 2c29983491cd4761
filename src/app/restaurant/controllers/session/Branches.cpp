// Branches: the branch list with the current branch, creating and updating a branch.
#include "restaurant/controllers/session/SessionDomain.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/controllers/common/LoadedIds.h"
#include "restaurant/models/RestaurantSession.h"
#include "restaurant/services/RestaurantApiService.h"

using namespace quenmora::controller;

// Keeps the branch list, the branch names and the current branch in step with the server. An
// accepted create or update runs fetchBranchesApi again, and only that load's reply handler writes
// the fields, so the writes never patch the list themselves. Each write also carries a read-back,
// built from _branchesOnServer and holdsBranch, that looks for the sent values in the server's own
// list.
QCoro::Task<> SessionDomain::fetchBranchesApi()
{
    return runListLoad({.name = "fetchBranchesApi",
                        .registration = Registration::none,
                        .exceptionLog = QStringLiteral("Error fetching branches: ")},
                       {.get = [this]() -> const ListLoad & { return branchesLoad(); },
                        .set = [this](const ListLoad &l) { setBranchesLoad(l); },
                        .failureText = QStringLiteral("Failed to load branches")},
                       [](RestaurantApiService &api) { return api.fetchBranches(); },
                       [this](const Json &reply) {
                          if (!passes(reply, SuccessTest::status))
                              return false;
                          const Json *list = quenmora::wire::present(reply, "branches");
                          if (!list)
                              return false;
                          // A missing list is a load not taken (false), while a list of the wrong
                          // shape is an error and throws.
                          if (!list->is_array())
                              throw quenmora::wire::ParseError("\"branches\" is not a list");
                          // Entries are collected apart from m_branches, so a bad entry throws
                          // before any field has changed and the old list stays whole.
                          QList<RestaurantBranchInfo> parsed;
                          for (const Json &entry : *list) {
                              if (!entry.is_object())
                                  throw quenmora::wire::ParseError("a branch entry is not an object");
                              parsed.append(RestaurantBranchInfo::fromJson(entry));
                          }
                          m_branches.replace(parsed);
                          qsizetype current = -1;
                          // The first flagged branch wins: flags false, true, true give index 1.
                          for (qsizetype i = 0; i < parsed.size() && current < 0; ++i) {
                              if (parsed.at(i).isCurrentActive)
                                  current = i;
                          }
                          // With no flag set the first branch is taken. An empty list leaves the
                          // index at -1, and the current branch and its name then stay as they
                          // were, though the list and the names become empty.
                          if (current < 0 && !parsed.isEmpty())
                              current = 0;
                          if (current >= 0) {
                              const RestaurantBranchInfo &branch = parsed.at(current);
                              setCurrentBranch(branch);
                              setCurrentBranchName(branch.name);
                              // Started without waiting, since this handler is a plain function
                              // returning bool and cannot await.
                              startDetached(RestaurantApiService::to().setActiveBranch(branch), "setActiveBranch");
                          }
                          QStringList names;
                          for (const RestaurantBranchInfo &b : parsed)
                              names.append(b.name);
                          // The names keep the order of m_branches, so an index means the same
                          // branch in both.
                          setBranchNames(names);
                          return true;
                      });
}

ListRead SessionDomain::_branchesOnServer()
{
    // Reads the list for comparison only; neither m_branches nor the current branch is touched.
    return listOf([](RestaurantApiService &api) { return api.fetchBranches(); }, {"branches"});
}

namespace {

// Names the four fields by which a server record is recognised as the sent one.
Match holdsBranch(const Json &body) { return carriesAll(body, {"name", "address", "lat", "lng"}); }

QString branchSubject(const Json &body)
{
    // Blanks around the name are cut: " Whitefield " gives Branch "Whitefield".
    return QStringLiteral("Branch \"") + quenmora::wire::text(body, {"name"}).trimmed() + QLatin1Char('"');
}

}  // namespace

QCoro::Task<bool> SessionDomain::createBranchApi(Json body)
{
    // This is no coroutine, so its parameters end when it returns; the request therefore holds its
    // own copy of the body. The ids already loaded are gathered here, before the request, to tell
    // the new branch from older ones with the same values.
    return runOperation(
        {.name = "createBranchApi",
         .registration = Registration::none,
         .successText = QStringLiteral("Branch created successfully"),
         .failureText = QStringLiteral("Failed to create branch"),
         .strictMessage = true,
         .exceptionPrefix = QStringLiteral("Error creating branch: "),
         .readBack = created(_branchesOnServer(), loadedIds(m_branches, branchesLoad()),
                             holdsBranch(body)),
         .subject = branchSubject(body)},
        [body](RestaurantApiService &api) { return api.createBranch(body); },
        [this](const Json &) -> QCoro::Task<> { co_await fetchBranchesApi(); });
}

QCoro::Task<bool> SessionDomain::updateBranchApi(qint64 branchId, Json body)
{
    // The read-back looks at the one record with this id. The reload afterwards also renews the
    // current branch and its name, which matters when that branch was the one edited.
    return runOperation(
        {.name = "updateBranchApi",
         .registration = Registration::none,
         .successText = QStringLiteral("Branch updated successfully"),
         .failureText = QStringLiteral("Failed to update branch"),
         .strictMessage = true,
         .exceptionPrefix = QStringLiteral("Error updating branch: "),
         .target = QString::number(branchId),
         .readBack = changed(recordIn(_branchesOnServer(), QString::number(branchId)), holdsBranch(body)),
         .subject = branchSubject(body)},
        [branchId, body](RestaurantApiService &api) { return api.updateBranch(branchId, body); },
        [this](const Json &) -> QCoro::Task<> { co_await fetchBranchesApi(); });
}
