// The branch calls: absolute URLs, the standard headers and envelope, no request log line, the
// short path in the response log, and "Network error: " for failures.
#include "restaurant/services/RestaurantApiService.h"

using quenmora::api::Reply;
using quenmora::api::Write;
using quenmora::wire::Json;

namespace {

const QString networkError = QStringLiteral("Network error: ");

// Serves as the logged short path and, after "/api/v1", as the end of the URL: id 7 gives
// "/branches/7".
QString branchPath(qint64 id) { return QStringLiteral("/branches/%1").arg(id); }

// These live at file scope because the calls pass their addresses into coroutines, where the
// pointers must stay valid across suspensions.
const Write createBranchWrite{"POST", u"/api/v1/branches"};
const Write updateBranchWrite{"PUT", u"/api/v1/branches/%1"};
const Write deleteBranchWrite{"DELETE", u"/api/v1/branches/%1"};
const Write switchBranchWrite{"POST", u"/api/v1/branches/switch"};

}  // namespace

QCoro::Task<Reply> RestaurantApiService::fetchBranches()
{
    const QUrl url(m_origin + QStringLiteral("/api/v1/branches"));
    // The null first argument marks a call without a write descriptor; the four calls below pass
    // theirs.
    co_return co_await jsonCall(nullptr, QStringLiteral("GET"), url, QStringLiteral("/branches"), _buildHeaders(url),
                                std::nullopt, false, networkError);
}

QCoro::Task<Reply> RestaurantApiService::createBranch(Json body)
{
    const QUrl url(m_origin + QStringLiteral("/api/v1/branches"));
    // The URL and the body belong to this coroutine's frame, which lives until the awaited call
    // ends, so the body can be moved on without a copy.
    co_return co_await jsonCall(&createBranchWrite, QStringLiteral("POST"), url, QStringLiteral("/branches"),
                                _buildHeaders(url), std::move(body), false, networkError);
}

QCoro::Task<Reply> RestaurantApiService::updateBranch(qint64 id, Json body)
{
    // The id goes into the path alone; it is not added to the body.
    const QUrl url(m_origin + QStringLiteral("/api/v1") + branchPath(id));
    co_return co_await jsonCall(&updateBranchWrite, QStringLiteral("PUT"), url, branchPath(id), _buildHeaders(url),
                                std::move(body), false, networkError);
}

QCoro::Task<Reply> RestaurantApiService::deleteBranch(qint64 id)
{
    const QUrl url(m_origin + QStringLiteral("/api/v1") + branchPath(id));
    co_return co_await jsonCall(&deleteBranchWrite, QStringLiteral("DELETE"), url, branchPath(id), _buildHeaders(url),
                                std::nullopt, false, networkError);
}

// Here the id travels in the body, not the path: branch 7 sends {"branch_id": 7}, and the logged
// short path does not show which branch was chosen.
QCoro::Task<Reply> RestaurantApiService::switchBranch(qint64 id)
{
    const QUrl url(m_origin + QStringLiteral("/api/v1/branches/switch"));
    Json body = Json::object();
    body["branch_id"] = id;
    co_return co_await jsonCall(&switchBranchWrite, QStringLiteral("POST"), url, QStringLiteral("/branches/switch"),
                                _buildHeaders(url), std::move(body), false, networkError);
}
