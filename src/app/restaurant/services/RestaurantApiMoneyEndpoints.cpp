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
using quenmora::api::Reply;
using quenmora::api::Write;
using quenmora::api::Query;

namespace {

// The date keys are shared by both report query builders and by getExpenses, so renaming one
// changes the expense list and the reports together.
const QString kStartDate = QStringLiteral("start_date");
const QString kEndDate = QStringLiteral("end_date");
const QString kRangeType = QStringLiteral("date_range_type");
const QString kStartTime = QStringLiteral("start_time");
const QString kEndTime = QStringLiteral("end_time");

// The query of the reports that take dates, a range type and times.
Query _periodQuery(const QString &startDate, const QString &endDate, const std::optional<QString> &rangeType,
                   const QString &startTime, const QString &endTime)
{
    // An argument left empty by the caller still passes through here: addNonEmpty is handed the
    // empty text, so the callers need no tests of their own for a missing date or time.
    Query query;
    query.addNonEmpty(kStartDate, startDate).addNonEmpty(kEndDate, endDate);
    // An absent range type is folded into an empty string, which makes nullopt and "" equivalent;
    // getSalesReportApi counts on this when it passes nullopt.
    query.addNonEmpty(kRangeType, rangeType.value_or(QString()));
    query.addNonEmpty(kStartTime, startTime).addNonEmpty(kEndTime, endTime);
    return query;
}

// The same query as _periodQuery without the two times, for the expense, cancelled-order and
// removed-item reports, whose methods take no times.
Query _dateQuery(const QString &startDate, const QString &endDate, const std::optional<QString> &rangeType)
{
    Query query;
    query.addNonEmpty(kStartDate, startDate).addNonEmpty(kEndDate, endDate);
    query.addNonEmpty(kRangeType, rangeType.value_or(QString()));
    return query;
}

// Shared by both payment lists. getExpenseCategories builds its own all=true entry because it may
// have a search text to add beside it.
const quenmora::api::QueryParams kAll = {{QStringLiteral("all"), QStringLiteral("true")}};

// Each constant pairs an HTTP method with a path pattern, and at() takes the value for %1:
// updateTaxWrite with id 7 is a PUT to /api/v1/taxes/7. Patterns without a placeholder are used
// through at() with no argument. Create and update share a base path here, so the method and the
// id are what tell them apart.
const Write createExpenseWrite{"POST", u"/api/v1/expenses"};
const Write updateExpenseWrite{"PUT", u"/api/v1/expenses/%1"};
const Write deleteExpenseWrite{"DELETE", u"/api/v1/expenses/%1"};
const Write createExpenseCategoryWrite{"POST", u"/api/v1/expense-categories"};
const Write updateExpenseCategoryWrite{"PUT", u"/api/v1/expense-categories/%1"};
const Write deleteExpenseCategoryWrite{"DELETE", u"/api/v1/expense-categories/%1"};
const Write createTaxWrite{"POST", u"/api/v1/taxes"};
const Write updateTaxWrite{"PUT", u"/api/v1/taxes/%1"};
const Write deleteTaxWrite{"DELETE", u"/api/v1/taxes/%1"};

}  // namespace

// Page 1 with 50 entries per page is fixed, and no parameter moves it. With 120 matching expenses
// the request still asks for the first 50, so a caller reaches the others by narrowing the search
// or the dates.
QCoro::Task<Reply> RestaurantApiService::getExpenses(std::optional<QString> search, std::optional<QString> startDate,
                                                    std::optional<QString> endDate)
{
    Query query;
    query.add(QStringLiteral("page"), QStringLiteral("1")).add(QStringLiteral("per_page"), QStringLiteral("50"));
    // The filters go through addTrimmed, where the reports use addNonEmpty on their dates. An
    // absent filter becomes an empty string first, so nullopt and "" are handled alike.
    query.addTrimmed(QStringLiteral("search"), search.value_or(QString()));
    query.addTrimmed(kStartDate, startDate.value_or(QString()));
    query.addTrimmed(kEndDate, endDate.value_or(QString()));
    co_return co_await get("/api/v1/expenses", query.entries());
}

QCoro::Task<Reply> RestaurantApiService::getExpensePaymentMethods()
{
    co_return co_await get("/api/v1/expenses/payment-methods");
}

// The body is taken by value and therefore lives in the coroutine frame: the caller's own object
// may go away while the request is under way. Moving it into send() is fine because nothing reads
// it afterwards. The other create and update methods follow the same pattern.
QCoro::Task<Reply> RestaurantApiService::createExpense(Json body)
{
    const Write::Target target = createExpenseWrite.at();
    co_return co_await send(target, std::move(body));
}

// Expense and category ids are text and are placed in the path as given, while tax ids are qint64.
QCoro::Task<Reply> RestaurantApiService::updateExpense(QString expenseId, Json body)
{
    const Write::Target target = updateExpenseWrite.at({expenseId});
    co_return co_await send(target, std::move(body));
}

QCoro::Task<Reply> RestaurantApiService::deleteExpense(QString expenseId)
{
    const Write::Target target = deleteExpenseWrite.at({expenseId});
    co_return co_await send(target);
}

QCoro::Task<Reply> RestaurantApiService::getExpenseCategories(std::optional<QString> search)
{
    Query query;
    // all=true is sent with or without a search, so the search text is an addition to the full
    // listing request and not a replacement for it.
    query.add(QStringLiteral("all"), QStringLiteral("true"));
    query.addTrimmed(QStringLiteral("search"), search.value_or(QString()));
    co_return co_await get("/api/v1/expense-categories", query.entries());
}

QCoro::Task<Reply> RestaurantApiService::createExpenseCategory(Json body)
{
    const Write::Target target = createExpenseCategoryWrite.at();
    co_return co_await send(target, std::move(body));
}

QCoro::Task<Reply> RestaurantApiService::updateExpenseCategory(QString categoryId, Json body)
{
    const Write::Target target = updateExpenseCategoryWrite.at({categoryId});
    co_return co_await send(target, std::move(body));
}

QCoro::Task<Reply> RestaurantApiService::deleteExpenseCategory(QString categoryId)
{
    const Write::Target target = deleteExpenseCategoryWrite.at({categoryId});
    co_return co_await send(target);
}

QCoro::Task<Reply> RestaurantApiService::getPayments()
{
    co_return co_await get("/api/v1/payments", kAll);
}

QCoro::Task<Reply> RestaurantApiService::getDuePayments()
{
    co_return co_await get("/api/v1/payments/due", kAll);
}

QCoro::Task<Reply> RestaurantApiService::getTaxes()
{
    co_return co_await get("/api/v1/taxes");
}

QCoro::Task<Reply> RestaurantApiService::createTax(Json body)
{
    const Write::Target target = createTaxWrite.at();
    co_return co_await send(target, std::move(body));
}

QCoro::Task<Reply> RestaurantApiService::updateTax(qint64 taxId, Json body)
{
    const Write::Target target = updateTaxWrite.at({taxId});
    co_return co_await send(target, std::move(body));
}

QCoro::Task<Reply> RestaurantApiService::deleteTax(qint64 taxId)
{
    const Write::Target target = deleteTaxWrite.at({taxId});
    co_return co_await send(target);
}

QCoro::Task<Reply> RestaurantApiService::getSalesReportApi(QString startDate, QString endDate, QString startTime,
                                                          QString endTime)
{
    // The temporary query lives until the whole co_await expression is finished, so its entries
    // stay valid while the request is suspended. Splitting this into a stored reference to
    // entries() would need a named Query, as getTaxReportApi has.
    co_return co_await get("/api/v1/reports/sales",
                           _periodQuery(startDate, endDate, std::nullopt, startTime, endTime).entries());
}

// The item, category, delivery-app and tax reports take the same period arguments and hand them to
// _periodQuery, so a change to that helper reaches all of them, and the sales report too.
QCoro::Task<Reply> RestaurantApiService::getItemReportApi(QString startDate, QString endDate,
                                                         std::optional<QString> dateRangeType, QString startTime,
                                                         QString endTime)
{
    co_return co_await get("/api/v1/reports/items",
                           _periodQuery(startDate, endDate, dateRangeType, startTime, endTime).entries());
}

QCoro::Task<Reply> RestaurantApiService::getCategoryReportApi(QString startDate, QString endDate,
                                                             std::optional<QString> dateRangeType, QString startTime,
                                                             QString endTime)
{
    co_return co_await get("/api/v1/reports/categories",
                           _periodQuery(startDate, endDate, dateRangeType, startTime, endTime).entries());
}

QCoro::Task<Reply> RestaurantApiService::getDeliveryAppReportApi(QString startDate, QString endDate,
                                                                std::optional<QString> dateRangeType,
                                                                QString startTime, QString endTime)
{
    co_return co_await get("/api/v1/reports/delivery-apps",
                           _periodQuery(startDate, endDate, dateRangeType, startTime, endTime).entries());
}

QCoro::Task<Reply> RestaurantApiService::getTaxReportApi(QString startDate, QString endDate,
                                                        std::optional<QString> dateRangeType, QString startTime,
                                                        QString endTime, QString tab)
{
    // Held in a non-const variable because the tab is added after the shared period entries.
    Query query = _periodQuery(startDate, endDate, dateRangeType, startTime, endTime);
    query.addNonEmpty(QStringLiteral("tab"), tab);
    co_return co_await get("/api/v1/reports/tax", query.entries());
}

QCoro::Task<Reply> RestaurantApiService::getExpenseReportApi(std::optional<QString> startDate,
                                                            std::optional<QString> endDate,
                                                            std::optional<QString> dateRangeType)
{
    // Both dates are optional here, unlike in the other two reports built on _dateQuery, so they
    // are turned into empty strings before the call.
    const Query query = _dateQuery(startDate.value_or(QString()), endDate.value_or(QString()), dateRangeType);
    co_return co_await get("/api/v1/reports/expenses", query.entries());
}

QCoro::Task<Reply> RestaurantApiService::getCancelledOrdersReportApi(QString startDate, QString endDate,
                                                                    std::optional<QString> dateRangeType)
{
    const Query query = _dateQuery(startDate, endDate, dateRangeType);
    co_return co_await get("/api/v1/reports/cancelled-orders", query.entries());
}

QCoro::Task<Reply> RestaurantApiService::getRemovedKotItemsReportApi(QString startDate, QString endDate,
                                                                    std::optional<QString> dateRangeType)
{
    const Query query = _dateQuery(startDate, endDate, dateRangeType);
    co_return co_await get("/api/v1/reports/removed-kot-items", query.entries());
}

// Returns the figures or nullopt, with the reason in *failure and the HTTP status in *httpStatus.
// Either pointer may be null, but one that is given must stay valid until the task ends, since
// both are written after suspensions. *failure is left untouched on success, so test the returned
// optional and not the text.
QCoro::Task<std::optional<RestaurantDashboardResponse>> RestaurantApiService::getDashboardData(QString *failure,
                                                                                            int *httpStatus)
{
    int status = 0;  // of the answer, once one arrived
    // Cleared before the request is made, so a caller that finds 0 afterwards knows that no status
    // was recorded.
    if (httpStatus)
        *httpStatus = 0;
    const auto failed = [failure](const QString &why) {
        if (failure)
            *failure = why;
    };
    try {
        const QUrl url = urlFor(QStringLiteral("/api/v1/dashboard"));
        _logRequest(QStringLiteral("GET"), url.toString(QUrl::FullyEncoded));
        // Calls exchange() itself instead of get(), because the raw text is needed for the parse
        // on the worker thread. That is why the request and the answer are also logged here.
        const Answer answer = co_await exchange("GET", url, _buildHeaders(url), std::nullopt);
        // The body is decoded (when its charset is not UTF-8) and parsed once; the log shows its
        // beginning as for every answer.
        std::string decoded;
        // The text is only a view, and decoded is passed in as storage for a converted body. Both
        // answer and decoded must therefore stay alive and unchanged until the worker's read has
        // been awaited.
        const std::string_view text = utf8Body(answer, decoded);
        _logResponseUtf8(QStringLiteral("GET"), url.toString(QUrl::FullyEncoded), answer.status, text);
        // Recorded before the body is parsed, because the catch block below picks its wording by
        // whether this is still 0.
        status = answer.status;
        if (httpStatus)
            *httpStatus = status;
        // Only 200 to 299 goes on to the dashboard parse; a 304 or a 500 is reported as a failure.
        if (answer.status < 200 || answer.status > 299) {
            const Json error = quenmora::wire::parseJsonText(text);
            const Json *message = error.is_object() ? quenmora::wire::present(error, "message") : nullptr;
            // The server's own message wins when it is text. Otherwise the status line is used:
            // 502 with the reason "Bad Gateway" gives "HTTP 502: Bad Gateway".
            failed(message && message->is_string() ? quenmora::wire::textForm(*message)
                                                   : QStringLiteral("HTTP %1: %2").arg(answer.status).arg(QString::fromLatin1(answer.reason)));
            co_return std::nullopt;
        }
        // Read on the worker thread: a day of orders is megabytes of text, which would hold up the
        // window's frames. The text stays in this frame meanwhile. The read gives up when the
        // program ends.
        auto reading = quenmora::work::offUiThread([text] {
            // The lambda copies the view, not the characters, so the worker reads memory owned by
            // this suspended frame.
            return RestaurantDashboardText::parse(text, RestaurantDashboardText::defaultPieceBytes, &quenmora::work::ending);
        });
        RestaurantDashboardText read = co_await std::move(reading);
        // A discarded value marks a failed parse that did not throw. It has to be tested before
        // is_object(), which is false for it as well and would give the less exact message. Both
        // throws end in the catch below.
        if (read.json.is_discarded())
            throw quenmora::wire::ParseError("the dashboard answer is not JSON");
        if (!read.json.is_object())
            throw quenmora::wire::ParseError("the dashboard answer is not a JSON object");
        // A 2xx answer can still be a refusal. In that case *httpStatus holds, say, 200 while the
        // result is nullopt, so the status alone does not mean success.
        if (!quenmora::api::statusIsTrue(read.json)) {
            const Json *message = quenmora::wire::present(read.json, "message");
            failed(message && message->is_string() ? quenmora::wire::textForm(*message)
                                                   : QStringLiteral("The server did not send today's figures."));
            co_return std::nullopt;
        }
        // Converts the parsed answer as an rvalue, so read must not be used after this.
        co_return std::move(read).response();
    } catch (const std::exception &e) {
        // Exceptions derived from std::exception stop here and become a text for the caller. A
        // request that throws before any answer gives "Connection error: ..." with *httpStatus at
        // 0; a 200 whose body is not JSON gives "The answer could not be read: ..." with 200.
        qDebug().noquote() << QStringLiteral("❌ [RESTAURANT API ERROR] getDashboardData: ") + QString::fromUtf8(e.what());
        // A failure before an answer was read; one while reading it keeps the answer's status.
        failed((status == 0 ? QStringLiteral("Connection error: ") : QStringLiteral("The answer could not be read: "))
               + QString::fromUtf8(e.what()));
    }
    // Reached only from the catch block, since each path through the try block returns or throws.
    co_return std::nullopt;
}
