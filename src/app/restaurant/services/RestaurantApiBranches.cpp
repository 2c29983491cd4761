// The branch calls: absolute URLs, the standard headers and envelope, no request log line, the
// short path in the response log, and "Network error: " for failures.
#include "restaurant/services/RestaurantApiService.h"

using quenmora::wire::Json;

namespace {

const QString networkError = QStringLiteral("Network error: ");

QString branchPath(qint64 id) { return QStringLiteral("/branches/%1").arg(id); }

}  // namespace

QCoro::Task<Json> RestaurantApiService::fetchBranches()
{
    const QUrl url(m_origin + QStringLiteral("/api/v1/branches"));
    co_return co_await jsonCall("GET", QStringLiteral("GET"), url, QStringLiteral("/branches"), _buildHeaders(url),
                                std::nullopt, false, networkError);
}

QCoro::Task<Json> RestaurantApiService::createBranch(Json body)
{
    const QUrl url(m_origin + QStringLiteral("/api/v1/branches"));
    co_return co_await jsonCall("POST", QStringLiteral("POST"), url, QStringLiteral("/branches"), _buildHeaders(url),
                                std::move(body), false, networkError);
}

QCoro::Task<Json> RestaurantApiService::updateBranch(qint64 id, Json body)
{
    const QUrl url(m_origin + QStringLiteral("/api/v1") + branchPath(id));
    co_return co_await jsonCall("PUT", QStringLiteral("PUT"), url, branchPath(id), _buildHeaders(url), std::move(body),
                                false, networkError);
}

QCoro::Task<Json> RestaurantApiService::deleteBranch(qint64 id)
{
    const QUrl url(m_origin + QStringLiteral("/api/v1") + branchPath(id));
    co_return co_await jsonCall("DELETE", QStringLiteral("DELETE"), url, branchPath(id), _buildHeaders(url),
                                std::nullopt, false, networkError);
}

QCoro::Task<Json> RestaurantApiService::switchBranch(qint64 id)
{
    const QUrl url(m_origin + QStringLiteral("/api/v1/branches/switch"));
    Json body = Json::object();
    body["branch_id"] = id;
    co_return co_await jsonCall("POST", QStringLiteral("POST"), url, QStringLiteral("/branches/switch"),
                                _buildHeaders(url), std::move(body), false, networkError);
}
