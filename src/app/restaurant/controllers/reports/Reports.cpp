// Report loads: sales and tax reports and the six report fetchers of the report screens. They
// share the busy flag isReportLoading and one pattern (_runReportLoad): only the answer to the
// newest request of a report is applied, and a failed load says so in the error banner.
#include "restaurant/controllers/reports/ReportsDomain.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/models/RestaurantCancelledOrderRecord.h"
#include "restaurant/services/RestaurantApiService.h"

using namespace quenmora::controller;
using quenmora::wire::present;

namespace {

using Json = ReportsDomain::Json;

// The elements of a JSON list.
QList<Json> elements(const Json &list)
{
    // Copies each element, so the result doesn't depend on the reply's lifetime. Callers check
    // is_array first, since iterating a JSON object would yield its values.
    return QList<Json>(list.begin(), list.end());
}

// rows := data[key] when that is a list; otherwise the rows stay.
void takeRows(RecordList<Json> &rows, const Json &data, std::string_view key)
{
    // An empty list is still a list and clears the rows; a missing key or another type leaves the
    // former rows in place.
    if (const Json *list = present(data, key); list && list->is_array())
        rows.replace(elements(*list));
}

// The summary when data carries one as a map.
const Json *summaryOf(const Json &data)
{
    // The result points into data and is valid only as long as data is, so callers copy it at
    // once.
    const Json *summary = present(data, "summary");
    return summary && summary->is_object() ? summary : nullptr;
}

}  // namespace

ReportsDomain::ReportsDomain(Answers answers, QObject *parent) : DomainBase(std::move(answers), parent) {}

// Defined here because the header only forward-declares RestaurantCancelledOrderRecord, and
// destroying the list of them needs the full type.
ReportsDomain::~ReportsDomain() = default;

// Empties the rows and summary of every report so that one session's figures don't show in the
// next. A new report field has to be added here as well; the busy flag is left to resetBusyFlags.
void ReportsDomain::clearSessionState()
{
    setSalesReport(Json::object());
    m_itemReportItems.clear();
    setItemReportSummary(Json::object());
    m_categoryReportItems.clear();
    setCategoryReportSummary(Json::object());
    m_deliveryReportPlatforms.clear();
    setDeliveryReportSummary(Json::object());
    m_expenseReportItems.clear();
    setExpenseReportSummary(Json::object());
    m_cancelledOrdersReportItems.clear();
    m_cancelledOrdersTopReasons.clear();
    setCancelledOrdersReportSummary(Json::object());
    m_removedKotItemsReportItems.clear();
    setRemovedKotItemsReportSummary(Json::object());
    m_taxReportBreakdown.clear();
    m_taxReportByDate.clear();
    m_taxReportByOrder.clear();
    setTaxReportSummary(Json::object());
    m_cancelledOrderRecords.clear();
}

void ReportsDomain::resetBusyFlags() { setIsReportLoading(false); }

// Much narrower than clearSessionState: only these records go, while the report rows and summaries
// stay.
void ReportsDomain::clearLoadedData() { m_cancelledOrderRecords.clear(); }

// Runs one load to one of three ends. A current, accepted answer goes to accept and gives Taken; a
// current refusal, malformed answer or exception calls failed, shows the banner and gives Failed;
// anything else leaves Dropped.
QCoro::Task<ReportLoad> ReportsDomain::_runReportLoad(const char *name, const QString &title, Request request,
                                                    std::function<void(const Json &data)> accept,
                                                    std::function<void()> failed)
{
    // Only the newest request of a report may write its fields or report its failure.
    const AnswerGuard::Ticket ticket = m_answers.issue(QByteArray("report:") + name);
    // Asked when an answer or error arrives, not when the request is sent. The ticket's key is the
    // report's name without its dates, such as "report:fetchItemReportApi", so a new date range
    // outdates the earlier request for that report but not a load of another one.
    const std::function<bool()> latest = [ticket] { return ticket.newest(); };
    const QString failureText = QStringLiteral("Failed to load ") + title;
    // Starts as Dropped, which is why the early returns in both handlers below set nothing.
    ReportLoad outcome;

    // outcome is captured by reference, which holds because this coroutine's frame stays alive
    // until runLoad has finished. The busy flag is one for all reports, not one per report.
    const Load load{.name = name,
                    .busy = [this](bool on) { setIsReportLoading(on); },
                    .onException =
                        [this, latest, failed, title, &outcome](const QString &error) {
                            // An outdated request must not empty fields that a newer one may have
                            // filled, nor show its error.
                            if (!latest())
                                return;
                            // Most reports pass no callback, and calling an empty std::function
                            // would throw.
                            if (failed)
                                failed();
                            outcome = ReportLoad::failed(QStringLiteral("Error loading ") + title + QStringLiteral(": ")
                                                         + error);
                            reportError(outcome.failure);
                        }};
    const std::function<void(const Json &)> apply = [&](const Json &reply) {
        if (!latest())
            return;
        // Success alone is not enough: {"success": true, "data": []} passes this test but fails
        // the next one, because data is not a map.
        const bool ok = passes(reply, SuccessTest::success);
        const Json *data = present(reply, "data");
        if (ok && data && data->is_object()) {
            // The fields are filled before the outcome becomes Taken, so a caller that sees Taken
            // can read them.
            accept(*data);
            outcome = ReportLoad::taken();
            return;
        }
        if (failed)
            failed();
        // If the success test passed, there is no refusal to quote and the general text is used,
        // such as "Failed to load tax report". Otherwise the server's message is preferred, with
        // that text as the fallback.
        outcome = ReportLoad::failed(ok ? failureText : refusalText(reply, Chain::message, failureText));
        reportError(outcome.failure);
    };
    // load and apply refer to locals of this function, so the load has to be awaited here and not
    // left running.
    co_await runLoad(load, request, apply);
    co_return outcome;
}

QCoro::Task<ReportLoad> ReportsDomain::fetchTaxReportApi(QString startDate, QString endDate, QString startTime,
                                                       QString endTime, std::optional<QString> dateRangeType,
                                                       QString tab)
{
    // Captured by value so that the request owns its texts for as long as it runs.
    const Request request = [=](RestaurantApiService &api) {
        // The order differs from this method's own parameters: the range type comes third, before
        // the times. A QString converts to an optional one, so a swapped argument would compile
        // without complaint.
        return api.getTaxReportApi(startDate, endDate, dateRangeType, startTime, endTime, tab);
    };
    const std::function<void(const Json &)> accept = [&](const Json &data) {
        // Each part by itself: a part that is missing empties its field.
        auto listOrEmpty = [&](std::string_view key) {
            const Json *list = present(data, key);
            return list && list->is_array() ? elements(*list) : QList<Json>();
        };
        // Uses replace with a possibly empty list where the other reports use takeRows, so after
        // an accepted answer all four tax fields come from that one answer.
        m_taxReportBreakdown.replace(listOrEmpty("tax_breakdown"));
        m_taxReportByDate.replace(listOrEmpty("tax_by_date"));
        m_taxReportByOrder.replace(listOrEmpty("tax_by_order"));
        const Json *summary = summaryOf(data);
        setTaxReportSummary(summary ? *summary : Json::object());
    };
    // Tax is the one report that hands over a working failure callback. It runs for a refusal and
    // for an exception, but not for an outdated request.
    const std::function<void()> clearAll = [this] {
        m_taxReportBreakdown.replace({});
        m_taxReportByDate.replace({});
        m_taxReportByOrder.replace({});
        setTaxReportSummary(Json::object());
    };
    const QString title = QStringLiteral("tax report");
    co_return co_await _runReportLoad("fetchTaxReportApi", title, request, accept, clearAll);
}

QCoro::Task<ReportLoad> ReportsDomain::fetchSalesReportApi(QString startDate, QString endDate, QString startTime,
                                                         QString endTime)
{
    const Request request = [=](RestaurantApiService &api) {
        return api.getSalesReportApi(startDate, endDate, startTime, endTime);
    };
    // The whole data map is kept as one value, with no split into rows and summary, so each
    // accepted answer replaces the former report completely.
    const std::function<void(const Json &)> accept = [this](const Json &data) { setSalesReport(data); };
    const QString title = QStringLiteral("sales report");
    // An empty function, the same as the default argument: after a failed load the last sales
    // figures stay.
    const std::function<void()> none;
    co_return co_await _runReportLoad("fetchSalesReportApi", title, request, accept, none);
}

QCoro::Task<ReportLoad> ReportsDomain::fetchItemReportApi(std::optional<QString> dateRangeType, QString startDate,
                                                       QString endDate, QString startTime, QString endTime)
{
    // The range type is the first parameter here but the third argument of the call; keep the two
    // orders apart when editing.
    const Request request = [=](RestaurantApiService &api) { return api.getItemReportApi(startDate, endDate, dateRangeType, startTime, endTime); };
    // Rows and summary are taken independently. For {"items": []} the rows are emptied while the
    // summary keeps its former value.
    const std::function<void(const Json &)> accept = [this](const Json &data) {
        takeRows(m_itemReportItems, data, "items");
        if (const Json *summary = summaryOf(data))
            setItemReportSummary(*summary);
    };
    const QString title = QStringLiteral("item report");
    co_return co_await _runReportLoad("fetchItemReportApi", title, request, accept);
}

QCoro::Task<ReportLoad> ReportsDomain::fetchCategoryReportApi(std::optional<QString> dateRangeType, QString startDate,
                                                           QString endDate, QString startTime, QString endTime)
{
    const Request request = [=](RestaurantApiService &api) { return api.getCategoryReportApi(startDate, endDate, dateRangeType, startTime, endTime); };
    // Same rule as the item report, with the rows under "categories"; an answer without that key
    // still counts as Taken and leaves the old rows.
    const std::function<void(const Json &)> accept = [this](const Json &data) {
        takeRows(m_categoryReportItems, data, "categories");
        if (const Json *summary = summaryOf(data))
            setCategoryReportSummary(*summary);
    };
    const QString title = QStringLiteral("category report");
    co_return co_await _runReportLoad("fetchCategoryReportApi", title, request, accept);
}

QCoro::Task<ReportLoad> ReportsDomain::fetchDeliveryReportApi(std::optional<QString> dateRangeType, QString startDate,
                                                           QString endDate, QString startTime, QString endTime)
{
    const Request request = [=](RestaurantApiService &api) { return api.getDeliveryAppReportApi(startDate, endDate, dateRangeType, startTime, endTime); };
    const std::function<void(const Json &)> accept = [this](const Json &data) {
        // This report's rows come under "platforms", and the key must match the server's exactly,
        // because a miss raises no error and just keeps the old rows.
        takeRows(m_deliveryReportPlatforms, data, "platforms");
        if (const Json *summary = summaryOf(data))
            setDeliveryReportSummary(*summary);
    };
    const QString title = QStringLiteral("delivery platform report");
    co_return co_await _runReportLoad("fetchDeliveryReportApi", title, request, accept);
}

// Both dates default to nullopt, so a caller can ask by range type alone. This report takes no
// times.
QCoro::Task<ReportLoad> ReportsDomain::fetchExpenseReportApi(std::optional<QString> dateRangeType,
                                                          std::optional<QString> startDate,
                                                          std::optional<QString> endDate)
{
    const Request request = [=](RestaurantApiService &api) { return api.getExpenseReportApi(startDate, endDate, dateRangeType); };
    const std::function<void(const Json &)> accept = [this](const Json &data) {
        takeRows(m_expenseReportItems, data, "expenses");
        if (const Json *summary = summaryOf(data))
            setExpenseReportSummary(*summary);
    };
    const QString title = QStringLiteral("expense report");
    co_return co_await _runReportLoad("fetchExpenseReportApi", title, request, accept);
}

QCoro::Task<ReportLoad> ReportsDomain::fetchCancelledOrdersReportApi(std::optional<QString> dateRangeType,
                                                                  QString startDate, QString endDate)
{
    const Request request = [=](RestaurantApiService &api) { return api.getCancelledOrdersReportApi(startDate, endDate, dateRangeType); };
    const std::function<void(const Json &)> accept = [this](const Json &data) {
        // The two lists are separate: an answer with only "top_reasons" updates the reasons and
        // leaves the order rows as they were.
        takeRows(m_cancelledOrdersReportItems, data, "cancelled_orders");
        takeRows(m_cancelledOrdersTopReasons, data, "top_reasons");
        if (const Json *summary = summaryOf(data))
            setCancelledOrdersReportSummary(*summary);
    };
    const QString title = QStringLiteral("cancelled orders report");
    co_return co_await _runReportLoad("fetchCancelledOrdersReportApi", title, request, accept);
}

QCoro::Task<ReportLoad> ReportsDomain::fetchRemovedKotReportApi(std::optional<QString> dateRangeType, QString startDate,
                                                             QString endDate)
{
    const Request request = [=](RestaurantApiService &api) { return api.getRemovedKotItemsReportApi(startDate, endDate, dateRangeType); };
    // Runs only for the newest request and only with data that is a map, both checked in
    // _runReportLoad, so it needs no checks of its own beyond the parts it reads.
    const std::function<void(const Json &)> accept = [this](const Json &data) {
        takeRows(m_removedKotItemsReportItems, data, "removed_items");
        if (const Json *summary = summaryOf(data))
            setRemovedKotItemsReportSummary(*summary);
    };
    const QString title = QStringLiteral("removed KOT items report");
    co_return co_await _runReportLoad("fetchRemovedKotReportApi", title, request, accept);
}
