// QML starters of the report loads.
#include "restaurant/controllers/RestaurantController.h"

namespace {

// Turns the plain texts a QML call brings into running report loads. Each starter builds the task
// of one load, as its own small coroutine or through reportLoadEnded, and hands it to _start with
// the load's name. No starter waits or returns anything, so a result a load gives back is dropped
// here. An empty range type goes through optionalText first, so the loads can tell "not given"
// from a text.
std::optional<QString> optionalText(const QString &text)
{
    // "" gives nullopt and "today" gives an optional holding "today". A text of blanks is not
    // empty and is passed on as it is.
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// A report load whose outcome the starter does not need (the load reports it in the banner).
QCoro::Task<> reportLoadEnded(QCoro::Task<ReportLoad> load)
{
    // The load is a by-value parameter, so it lives in this coroutine's frame until it has ended.
    co_await std::move(load);
}

}  // namespace


void RestaurantController::startFetchTaxReportApi(const QString &startDate, const QString &endDate,
                                                  const QString &startTime, const QString &endTime,
                                                  const QString &dateRangeType, const QString &tab)
{
    // The lambda captures nothing and takes the controller and the texts as parameters. The lambda
    // object is gone when this statement ends, while by-value parameters are copied into the
    // coroutine frame; captures or references would dangle after the first suspension.
    _start([](RestaurantController *self, QString a, QString b, QString c, QString d, std::optional<QString> range,
              QString t) -> QCoro::Task<> { co_await self->reports().fetchTaxReportApi(a, b, c, d, range, t); }(
               this, startDate, endDate, startTime, endTime, optionalText(dateRangeType), tab),
           "fetchTaxReportApi");
}

void RestaurantController::startFetchSalesReportApi(const QString &startDate, const QString &endDate,
                                                    const QString &startTime, const QString &endTime)
{
    // Parameters instead of captures, for the same lifetime reason as in the tax starter.
    _start([](RestaurantController *self, QString a, QString b, QString c, QString d) -> QCoro::Task<> {
        co_await self->reports().fetchSalesReportApi(a, b, c, d);
    }(this, startDate, endDate, startTime, endTime),
           "fetchSalesReportApi");
}

void RestaurantController::startFetchItemReportApi(const QString &dateRangeType, const QString &startDate,
                                                   const QString &endDate, const QString &startTime,
                                                   const QString &endTime)
{
    // The range type comes first here but fifth in the tax starter. All are QString at the QML
    // side, so keep the order when editing a call: swapped dates or times still compile.
    _start(reportLoadEnded(m_reports.fetchItemReportApi(optionalText(dateRangeType), startDate, endDate, startTime, endTime)),
           "fetchItemReportApi");
}

void RestaurantController::startFetchCategoryReportApi(const QString &dateRangeType, const QString &startDate,
                                                       const QString &endDate, const QString &startTime,
                                                       const QString &endTime)
{
    _start(reportLoadEnded(m_reports.fetchCategoryReportApi(optionalText(dateRangeType), startDate, endDate, startTime, endTime)),
           "fetchCategoryReportApi");
}

void RestaurantController::startFetchDeliveryReportApi(const QString &dateRangeType, const QString &startDate,
                                                       const QString &endDate, const QString &startTime,
                                                       const QString &endTime)
{
    _start(reportLoadEnded(m_reports.fetchDeliveryReportApi(optionalText(dateRangeType), startDate, endDate, startTime, endTime)),
           "fetchDeliveryReportApi");
}

void RestaurantController::startFetchExpenseReportApi(const QString &dateRangeType, const QString &startDate,
                                                      const QString &endDate)
{
    // Here the dates are optional too: ("month", "", "") reaches the load as "month" and twice
    // nullopt.
    _start(reportLoadEnded(m_reports.fetchExpenseReportApi(optionalText(dateRangeType), optionalText(startDate), optionalText(endDate))),
           "fetchExpenseReportApi");
}

void RestaurantController::startFetchCancelledOrdersReportApi(const QString &dateRangeType, const QString &startDate,
                                                              const QString &endDate)
{
    // Takes no times of day, and empty dates go on as empty texts, unlike in the expense starter.
    _start(reportLoadEnded(m_reports.fetchCancelledOrdersReportApi(optionalText(dateRangeType), startDate, endDate)),
           "fetchCancelledOrdersReportApi");
}

void RestaurantController::startFetchRemovedKotReportApi(const QString &dateRangeType, const QString &startDate,
                                                         const QString &endDate)
{
    _start(reportLoadEnded(m_reports.fetchRemovedKotReportApi(optionalText(dateRangeType), startDate, endDate)), "fetchRemovedKotReportApi");
}
