// Money and report endpoints: expenses, payments, taxes, reports and the dashboard figures.
#include "restaurant/services/RestaurantApiService.h"

#include "restaurant/core/JsonRead.h"
#include "restaurant/core/OffThread.h"
#include "restaurant/models/RestaurantDashboardResponse.h"
#include "restaurant/services/ApiReplies.h"
#include "restaurant/services/HttpExchange.h"

#include <QtCore/QDebug>

using quenmora::api::apiPath;
using quenmora::api::Json;
using quenmora::api::Query;

namespace {

const QString kStartDate = QStringLiteral("start_date");
const QString kEndDate = QStringLiteral("end_date");
const QString kRangeType = QStringLiteral("date_range_type");
const QString kStartTime = QStringLiteral("start_time");
const QString kEndTime = QStringLiteral("end_time");

// The query of the reports that take dates, a range type and times.
Query _periodQuery(const QString &startDate, const QString &endDate, const std::optional<QString> &rangeType,
                   const QString &startTime, const QString &endTime)
{
    Query query;
    query.addNonEmpty(kStartDate, startDate).addNonEmpty(kEndDate, endDate);
    query.addNonEmpty(kRangeType, rangeType.value_or(QString()));
    query.addNonEmpty(kStartTime, startTime).addNonEmpty(kEndTime, endTime);
    return query;
}

Query _dateQuery(const QString &startDate, const QString &endDate, const std::optional<QString> &rangeType)
{
    Query query;
    query.addNonEmpty(kStartDate, startDate).addNonEmpty(kEndDate, endDate);
    query.addNonEmpty(kRangeType, rangeType.value_or(QString()));
    return query;
}

const quenmora::api::QueryParams kAll = {{QStringLiteral("all"), QStringLiteral("true")}};

}  // namespace

QCoro::Task<Json> RestaurantApiService::getExpenses(std::optional<QString> search, std::optional<QString> startDate,
                                                    std::optional<QString> endDate)
{
    Query query;
    query.add(QStringLiteral("page"), QStringLiteral("1")).add(QStringLiteral("per_page"), QStringLiteral("50"));
    query.addTrimmed(QStringLiteral("search"), search.value_or(QString()));
    query.addTrimmed(kStartDate, startDate.value_or(QString()));
    query.addTrimmed(kEndDate, endDate.value_or(QString()));
    co_return co_await get("/api/v1/expenses", query.entries());
}

QCoro::Task<Json> RestaurantApiService::getExpensePaymentMethods()
{
    co_return co_await get("/api/v1/expenses/payment-methods");
}

QCoro::Task<Json> RestaurantApiService::createExpense(Json body)
{
    co_return co_await post("/api/v1/expenses", std::move(body));
}

QCoro::Task<Json> RestaurantApiService::updateExpense(QString expenseId, Json body)
{
    const ApiPath path = apiPath(u"/api/v1/expenses/%1", {expenseId});
    co_return co_await put(path, std::move(body));
}

QCoro::Task<Json> RestaurantApiService::deleteExpense(QString expenseId)
{
    const ApiPath path = apiPath(u"/api/v1/expenses/%1", {expenseId});
    co_return co_await deleteRequest(path);
}

QCoro::Task<Json> RestaurantApiService::getExpenseCategories(std::optional<QString> search)
{
    Query query;
    query.add(QStringLiteral("all"), QStringLiteral("true"));
    query.addTrimmed(QStringLiteral("search"), search.value_or(QString()));
    co_return co_await get("/api/v1/expense-categories", query.entries());
}

QCoro::Task<Json> RestaurantApiService::createExpenseCategory(Json body)
{
    co_return co_await post("/api/v1/expense-categories", std::move(body));
}

QCoro::Task<Json> RestaurantApiService::updateExpenseCategory(QString categoryId, Json body)
{
    const ApiPath path = apiPath(u"/api/v1/expense-categories/%1", {categoryId});
    co_return co_await put(path, std::move(body));
}

QCoro::Task<Json> RestaurantApiService::deleteExpenseCategory(QString categoryId)
{
    const ApiPath path = apiPath(u"/api/v1/expense-categories/%1", {categoryId});
    co_return co_await deleteRequest(path);
}

QCoro::Task<Json> RestaurantApiService::getPayments()
{
    co_return co_await get("/api/v1/payments", kAll);
}

QCoro::Task<Json> RestaurantApiService::getDuePayments()
{
    co_return co_await get("/api/v1/payments/due", kAll);
}

QCoro::Task<Json> RestaurantApiService::getTaxes()
{
    co_return co_await get("/api/v1/taxes");
}

QCoro::Task<Json> RestaurantApiService::createTax(Json body)
{
    co_return co_await post("/api/v1/taxes", std::move(body));
}

QCoro::Task<Json> RestaurantApiService::updateTax(qint64 taxId, Json body)
{
    const ApiPath path = apiPath(u"/api/v1/taxes/%1", {taxId});
    co_return co_await put(path, std::move(body));
}

QCoro::Task<Json> RestaurantApiService::deleteTax(qint64 taxId)
{
    const ApiPath path = apiPath(u"/api/v1/taxes/%1", {taxId});
    co_return co_await deleteRequest(path);
}

QCoro::Task<Json> RestaurantApiService::getSalesReportApi(QString startDate, QString endDate, QString startTime,
                                                          QString endTime)
{
    co_return co_await get("/api/v1/reports/sales",
                           _periodQuery(startDate, endDate, std::nullopt, startTime, endTime).entries());
}

QCoro::Task<Json> RestaurantApiService::getItemReportApi(QString startDate, QString endDate,
                                                         std::optional<QString> dateRangeType, QString startTime,
                                                         QString endTime)
{
    co_return co_await get("/api/v1/reports/items",
                           _periodQuery(startDate, endDate, dateRangeType, startTime, endTime).entries());
}

QCoro::Task<Json> RestaurantApiService::getCategoryReportApi(QString startDate, QString endDate,
                                                             std::optional<QString> dateRangeType, QString startTime,
                                                             QString endTime)
{
    co_return co_await get("/api/v1/reports/categories",
                           _periodQuery(startDate, endDate, dateRangeType, startTime, endTime).entries());
}

QCoro::Task<Json> RestaurantApiService::getDeliveryAppReportApi(QString startDate, QString endDate,
                                                                std::optional<QString> dateRangeType,
                                                                QString startTime, QString endTime)
{
    co_return co_await get("/api/v1/reports/delivery-apps",
                           _periodQuery(startDate, endDate, dateRangeType, startTime, endTime).entries());
}

QCoro::Task<Json> RestaurantApiService::getTaxReportApi(QString startDate, QString endDate,
                                                        std::optional<QString> dateRangeType, QString startTime,
                                                        QString endTime, QString tab)
{
    Query query = _periodQuery(startDate, endDate, dateRangeType, startTime, endTime);
    query.addNonEmpty(QStringLiteral("tab"), tab);
    co_return co_await get("/api/v1/reports/tax", query.entries());
}

QCoro::Task<Json> RestaurantApiService::getExpenseReportApi(std::optional<QString> startDate,
                                                            std::optional<QString> endDate,
                                                            std::optional<QString> dateRangeType)
{
    co_return co_await get(
        "/api/v1/reports/expenses",
        _dateQuery(startDate.value_or(QString()), endDate.value_or(QString()), dateRangeType).entries());
}

QCoro::Task<Json> RestaurantApiService::getCancelledOrdersReportApi(QString startDate, QString endDate,
                                                                    std::optional<QString> dateRangeType)
{
    co_return co_await get("/api/v1/reports/cancelled-orders", _dateQuery(startDate, endDate, dateRangeType).entries());
}

QCoro::Task<Json> RestaurantApiService::getRemovedKotItemsReportApi(QString startDate, QString endDate,
                                                                    std::optional<QString> dateRangeType)
{
    co_return co_await get("/api/v1/reports/removed-kot-items",
                           _dateQuery(startDate, endDate, dateRangeType).entries());
}

QCoro::Task<std::optional<RestaurantDashboardResponse>> RestaurantApiService::getDashboardData(QString *failure)
{
    m_lastAnswerStatus = 0;
    const auto failed = [failure](const QString &why) {
        if (failure)
            *failure = why;
    };
    try {
        const QUrl url = urlFor(QStringLiteral("/api/v1/dashboard"));
        _logRequest(QStringLiteral("GET"), url.toString(QUrl::FullyEncoded));
        const Answer answer = co_await exchange("GET", url, _buildHeaders(url), std::nullopt);
        // The body is decoded (when its charset is not UTF-8) and parsed once; the log shows its
        // beginning as for every answer.
        std::string decoded;
        const std::string_view text = utf8Body(answer, decoded);
        _logResponseUtf8(QStringLiteral("GET"), url.toString(QUrl::FullyEncoded), answer.status, text);
        m_lastAnswerStatus = answer.status;
        if (answer.status < 200 || answer.status > 299) {
            const Json error = quenmora::wire::parseJsonText(text);
            const Json *message = error.is_object() ? quenmora::wire::present(error, "message") : nullptr;
            failed(message && message->is_string() ? quenmora::wire::textForm(*message)
                                                   : QStringLiteral("HTTP %1: %2").arg(answer.status).arg(QString::fromLatin1(answer.reason)));
            co_return std::nullopt;
        }
        // Read on the worker thread: a day of orders is megabytes of text, which would hold up the
        // window's frames. The text stays in this frame meanwhile.
        auto reading = quenmora::work::offUiThread([text] { return RestaurantDashboardText::parse(text); });
        RestaurantDashboardText read = co_await std::move(reading);
        if (read.json.is_discarded())
            throw quenmora::wire::ParseError("the dashboard answer is not JSON");
        if (!read.json.is_object())
            throw quenmora::wire::ParseError("the dashboard answer is not a JSON object");
        if (!quenmora::api::statusIsTrue(read.json)) {
            const Json *message = quenmora::wire::present(read.json, "message");
            failed(message && message->is_string() ? quenmora::wire::textForm(*message)
                                                   : QStringLiteral("The server did not send today's figures."));
            co_return std::nullopt;
        }
        co_return std::move(read).response();
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("❌ [RESTAURANT API ERROR] getDashboardData: ") + QString::fromUtf8(e.what());
        // A failure before an answer was read; one while reading it keeps the answer's status.
        failed((m_lastAnswerStatus == 0 ? QStringLiteral("Connection error: ") : QStringLiteral("The answer could not be read: "))
               + QString::fromUtf8(e.what()));
    }
    co_return std::nullopt;
}
