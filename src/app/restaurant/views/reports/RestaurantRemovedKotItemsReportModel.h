#pragma once
// The removed kitchen ticket items report: every item removed from a ticket in a period,
// narrowed on the screen by reason, staff and search text, with the removed quantity and value,
// the top reason and the staff who removed the most.
#include "restaurant/views/reports/RestaurantAuditReportRows.h"
#include "restaurant/views/reports/RestaurantVoidReportScreenModel.h"

class RestaurantRemovedKotItemsReportModel : public RestaurantVoidReportScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RowPositionsModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool wide READ wide NOTIFY layoutChanged)
    Q_PROPERTY(bool medium READ medium NOTIFY layoutChanged)
    Q_PROPERTY(QString periodLine READ periodLine NOTIFY periodChanged)
    Q_PROPERTY(QString removedItemsText READ removedItemsText NOTIFY contentChanged)
    Q_PROPERTY(QString wasteText READ wasteText NOTIFY contentChanged)
    Q_PROPERTY(QString topReason READ topReason NOTIFY contentChanged)
    Q_PROPERTY(QString topReasonNote READ topReasonNote NOTIFY contentChanged)
    Q_PROPERTY(QString topRemover READ topRemover NOTIFY contentChanged)
    Q_PROPERTY(QString topRemoverNote READ topRemoverNote NOTIFY contentChanged)
    // The insight strip: up to three chips of each ranking.
    Q_PROPERTY(QStringList reasonChips READ reasonChips NOTIFY contentChanged)
    Q_PROPERTY(QStringList staffChips READ staffChips NOTIFY contentChanged)
    Q_PROPERTY(QString footerText READ footerText NOTIFY contentChanged)

public:
    using Record = quenmora::reports::RestaurantRemovedKotItemRecord;
    explicit RestaurantRemovedKotItemsReportModel(QObject *parent = nullptr);
    RestaurantRemovedKotItemsReportModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    RowPositionsModel *rows() const { return m_rows; }
    bool wide() const { return availableWidth() >= 960; }
    bool medium() const { return availableWidth() >= 600; }
    QString periodLine() const;
    const QList<Record> &records() const { return m_records; }
    qint64 totalItems() const { return m_totalItems; }
    double totalAmount() const { return m_totalAmount; }
    QString removedItemsText() const;
    QString wasteText() const;
    QString topReason() const;
    QString topReasonNote() const;
    QString topRemover() const;
    QString topRemoverNote() const;
    QStringList reasonChips() const;
    QStringList staffChips() const;
    QString footerText() const;

    QCoro::Task<ReportLoad> fetch() override;
    QString reportTitle() const override;
    QString csvText() const override;
    QString exportedText() const override;

protected:
    // The shown records, the figures and the rankings follow the filters.
    void refilter() override;

private:
    // A new answer: the records and the options are made again, then filtered.
    void rebuild();
    bool passes(qsizetype i, const quenmora::reports::PeriodTest &period) const;
    QVariantMap rowFields(qsizetype i) const;

    QList<Record> m_records;
    QList<std::optional<qint64>> m_instants;  // of each record's removal, worked out as it loads
    QList<quenmora::reports::RankedName> m_reasons;
    QList<quenmora::reports::RankedName> m_staffRanking;
    qint64 m_totalItems = 0;
    double m_totalAmount = 0;
    RowPositionsModel *m_rows;
};
