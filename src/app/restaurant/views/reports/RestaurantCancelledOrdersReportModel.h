#pragma once
// The cancelled-orders report: the cancelled orders of a period, narrowed on the screen by
// reason, canceller and search text, with the voided count and amount, the primary reason and
// the ranking of reasons.
#include "restaurant/models/RestaurantCancelledOrderRecord.h"
#include "restaurant/views/reports/RestaurantAuditReportRows.h"
#include "restaurant/views/reports/RestaurantVoidReportScreenModel.h"

class RestaurantCancelledOrdersReportModel : public RestaurantVoidReportScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RowPositionsModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool wide READ wide NOTIFY layoutChanged)
    Q_PROPERTY(bool medium READ medium NOTIFY layoutChanged)
    Q_PROPERTY(QString periodLine READ periodLine NOTIFY periodChanged)
    Q_PROPERTY(QString voidedText READ voidedText NOTIFY contentChanged)
    Q_PROPERTY(QString lostRevenueText READ lostRevenueText NOTIFY contentChanged)
    Q_PROPERTY(QString primaryReason READ primaryReason NOTIFY contentChanged)
    Q_PROPERTY(QString primaryReasonLine READ primaryReasonLine NOTIFY contentChanged)
    // The first three reasons: {rank, reason, count}.
    Q_PROPERTY(QVariantList topReasons READ topReasons NOTIFY contentChanged)
    Q_PROPERTY(QString footerText READ footerText NOTIFY contentChanged)

public:
    explicit RestaurantCancelledOrdersReportModel(QObject *parent = nullptr);
    RestaurantCancelledOrdersReportModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    RowPositionsModel *rows() const { return m_rows; }
    bool wide() const { return availableWidth() >= 960; }
    bool medium() const { return availableWidth() >= 600; }
    QString periodLine() const;
    const QList<RestaurantCancelledOrderRecord> &records() const { return m_records; }
    qint64 voidedCount() const { return m_count; }
    double lostRevenue() const { return m_amount; }
    QString voidedText() const;
    QString lostRevenueText() const;
    QString primaryReason() const { return m_primary.name; }
    QString primaryReasonLine() const;
    const QList<quenmora::reports::RankedName> &ranking() const { return m_ranking; }
    QVariantList topReasons() const;
    QString footerText() const;

    QCoro::Task<ReportLoad> fetch() override;
    QString reportTitle() const override;
    QString csvText() const override;
    QString exportedText() const override;

protected:
    // The shown records, the figures and the ranking follow the filters.
    void refilter() override;

private:
    // A new answer: the records and the options are made again, then filtered.
    void rebuild();
    bool passes(qsizetype i, const quenmora::reports::PeriodTest &period) const;
    QVariantMap rowFields(qsizetype i) const;

    QList<RestaurantCancelledOrderRecord> m_records;
    QList<std::optional<qint64>> m_instants;  // of each record's cancellation, worked out as it loads
    QList<quenmora::reports::RankedName> m_ranking;
    quenmora::reports::RankedName m_primary{QStringLiteral("None"), 0};
    qint64 m_count = 0;
    double m_amount = 0;
    RowPositionsModel *m_rows;
};
