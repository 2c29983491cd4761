#pragma once
// Reports: the sales and tax reports and the six report loads of the report screens. They share
// the busy flag isReportLoading and one pattern: only the answer to the newest request of a
// report is applied, a failed load says so in the error banner, and each load tells its caller
// what became of it (a report screen shows its figures only once its own load was taken).
#include "restaurant/controllers/ControllerFields.h"
#include "restaurant/controllers/DomainBase.h"

#include <QtCore/QString>

#include <optional>

struct RestaurantCancelledOrderRecord;

// What became of one report load: its answer was taken (it fills the report's fields), it failed
// (with the text the error banner showed; a failed tax load empties the tax fields, the others
// keep theirs), or it was dropped because a newer request of the same report was sent, or the
// user signed out, before it ended.
struct ReportLoad {
    enum class Outcome { Taken, Failed, Dropped };
    Outcome outcome = Outcome::Dropped;
    QString failure;

    static ReportLoad taken() { return {Outcome::Taken, {}}; }
    static ReportLoad failed(const QString &text) { return {Outcome::Failed, text}; }
    bool isTaken() const { return outcome == Outcome::Taken; }
    bool operator==(const ReportLoad &) const = default;
};

class ReportsDomain : public DomainBase {
    Q_OBJECT

public:
    explicit ReportsDomain(Answers answers = {}, QObject *parent = nullptr);
    ~ReportsDomain() override;

    QM_OBSERVABLE(bool, isReportLoading, setIsReportLoading) = false;
    QM_JSON(salesReport, setSalesReport);
    QM_LIST(quenmora::wire::Json, itemReportItems);
    QM_JSON(itemReportSummary, setItemReportSummary);
    QM_LIST(quenmora::wire::Json, categoryReportItems);
    QM_JSON(categoryReportSummary, setCategoryReportSummary);
    QM_LIST(quenmora::wire::Json, deliveryReportPlatforms);
    QM_JSON(deliveryReportSummary, setDeliveryReportSummary);
    QM_LIST(quenmora::wire::Json, expenseReportItems);
    QM_JSON(expenseReportSummary, setExpenseReportSummary);
    QM_LIST(quenmora::wire::Json, cancelledOrdersReportItems);
    QM_LIST(quenmora::wire::Json, cancelledOrdersTopReasons);
    QM_JSON(cancelledOrdersReportSummary, setCancelledOrdersReportSummary);
    QM_LIST(quenmora::wire::Json, removedKotItemsReportItems);
    QM_JSON(removedKotItemsReportSummary, setRemovedKotItemsReportSummary);
    QM_LIST(quenmora::wire::Json, taxReportBreakdown);
    QM_LIST(quenmora::wire::Json, taxReportByDate);
    QM_LIST(quenmora::wire::Json, taxReportByOrder);
    QM_JSON(taxReportSummary, setTaxReportSummary);
    QM_LIST(RestaurantCancelledOrderRecord, cancelledOrderRecords);

public:
    // Report loads. An answer older than the newest request for the same report is dropped; a
    // failed load says so in the error banner. Empty texts are not sent.
    QCoro::Task<ReportLoad> fetchTaxReportApi(QString startDate, QString endDate, QString startTime, QString endTime,
                                              std::optional<QString> dateRangeType, QString tab);
    QCoro::Task<ReportLoad> fetchSalesReportApi(QString startDate, QString endDate, QString startTime, QString endTime);
    QCoro::Task<ReportLoad> fetchItemReportApi(std::optional<QString> dateRangeType, QString startDate,
                                               QString endDate, QString startTime, QString endTime);
    QCoro::Task<ReportLoad> fetchCategoryReportApi(std::optional<QString> dateRangeType, QString startDate,
                                                   QString endDate, QString startTime, QString endTime);
    QCoro::Task<ReportLoad> fetchDeliveryReportApi(std::optional<QString> dateRangeType, QString startDate,
                                                   QString endDate, QString startTime, QString endTime);
    QCoro::Task<ReportLoad> fetchExpenseReportApi(std::optional<QString> dateRangeType,
                                                  std::optional<QString> startDate = std::nullopt,
                                                  std::optional<QString> endDate = std::nullopt);
    QCoro::Task<ReportLoad> fetchCancelledOrdersReportApi(std::optional<QString> dateRangeType, QString startDate,
                                                          QString endDate);
    QCoro::Task<ReportLoad> fetchRemovedKotReportApi(std::optional<QString> dateRangeType, QString startDate,
                                                     QString endDate);

    void clearSessionState() override;
    void resetBusyFlags() override;
    void clearLoadedData() override;

private:
    // The report load pattern: the sequence rule, the "success" test on a "data" map, the
    // banner of a failed load; accept(data) applies an accepted answer, failed() a failed one.
    QCoro::Task<ReportLoad> _runReportLoad(const char *name, const QString &title,
                                           Request request,
                                           std::function<void(const Json &data)> accept,
                                           std::function<void()> failed = {});
};
