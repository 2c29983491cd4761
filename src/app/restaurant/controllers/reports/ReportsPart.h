#pragma once
// Reports: the sales and tax reports and the six report loads of the report screens. They share
// the busy flag isReportLoading and one pattern: only the answer to the newest request of a
// report is applied, and a failed load says so in the error banner.
#include "restaurant/controllers/ControllerFields.h"
#include "restaurant/controllers/ControllerPart.h"

#include <QtCore/QString>

#include <optional>

struct RestaurantCancelledOrderRecord;

class ReportsPart : public ControllerPart {
    Q_OBJECT

public:
    explicit ReportsPart(Answers answers = {}, QObject *parent = nullptr);
    ~ReportsPart() override;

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
    QCoro::Task<QList<Json>> fetchTaxReportApi(QString startDate, QString endDate, QString startTime, QString endTime,
                                               std::optional<QString> dateRangeType, QString tab);
    QCoro::Task<std::optional<Json>> fetchSalesReportApi(QString startDate, QString endDate, QString startTime,
                                                         QString endTime);
    QCoro::Task<> fetchItemReportApi(std::optional<QString> dateRangeType, QString startDate, QString endDate,
                                     QString startTime, QString endTime);
    QCoro::Task<> fetchCategoryReportApi(std::optional<QString> dateRangeType, QString startDate, QString endDate,
                                         QString startTime, QString endTime);
    QCoro::Task<> fetchDeliveryReportApi(std::optional<QString> dateRangeType, QString startDate, QString endDate,
                                         QString startTime, QString endTime);
    QCoro::Task<> fetchExpenseReportApi(std::optional<QString> dateRangeType,
                                        std::optional<QString> startDate = std::nullopt,
                                        std::optional<QString> endDate = std::nullopt);
    QCoro::Task<> fetchCancelledOrdersReportApi(std::optional<QString> dateRangeType, QString startDate,
                                                QString endDate);
    QCoro::Task<> fetchRemovedKotReportApi(std::optional<QString> dateRangeType, QString startDate, QString endDate);

    void clearSessionState() override;
    void resetBusyFlags() override;
    void clearLoadedData() override;

private:
    // The report load pattern: the sequence rule, the "success" test on a "data" map, the
    // banner of a failed load; accept(data) applies an accepted answer, failed() a failed one.
    QCoro::Task<> _runReportLoad(const char *name, const QString &title,
                                 std::function<QCoro::Task<Json>(RestaurantApiService &)> request,
                                 std::function<void(const Json &data)> accept, std::function<void()> failed = {});
};
