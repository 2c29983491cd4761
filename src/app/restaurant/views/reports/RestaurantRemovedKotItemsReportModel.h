#pragma once
// The removed kitchen ticket items report: every item removed from a ticket in a period,
// narrowed on the screen by reason, staff and search text, with the removed quantity and value,
// the top reason and the staff who removed the most.
#include "restaurant/views/reports/RestaurantAuditReportRows.h"
#include "restaurant/views/reports/RestaurantReportScreenModel.h"

class RestaurantRemovedKotItemsReportModel : public RestaurantReportScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RestaurantReportRowsModel *rows READ rows CONSTANT)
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
    Q_PROPERTY(QStringList reasonOptions READ reasonOptions NOTIFY contentChanged)
    Q_PROPERTY(QStringList staffOptions READ staffOptions NOTIFY contentChanged)
    Q_PROPERTY(int reasonIndex READ reasonIndex NOTIFY contentChanged)
    Q_PROPERTY(int staffIndex READ staffIndex NOTIFY contentChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY contentChanged)
    Q_PROPERTY(QString footerText READ footerText NOTIFY contentChanged)

public:
    using Record = quenmora::reports::RestaurantRemovedKotItemRecord;
    explicit RestaurantRemovedKotItemsReportModel(QObject *parent = nullptr);

    RestaurantReportRowsModel *rows() const { return m_rows; }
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
    QStringList reasonOptions() const { return m_reasonOptions; }
    QStringList staffOptions() const { return m_staffOptions; }
    int reasonIndex() const { return quenmora::reports::shownOption(m_reasonOptions, m_reason); }
    int staffIndex() const { return quenmora::reports::shownOption(m_staffOptions, m_staff); }
    QString searchQuery() const { return m_search; }
    void setSearchQuery(const QString &text);
    QString footerText() const;

    Q_INVOKABLE void chooseReason(const QString &reason);
    Q_INVOKABLE void chooseStaff(const QString &staff);

    QCoro::Task<ReportLoad> fetch() override;
    QString reportTitle() const override;
    QString csvText() const override;
    QString exportedText() const override;

protected:
    void periodWasChanged() override { refilter(); }

private:
    // A new answer: the records and the options are made again, then filtered.
    void rebuild();
    // A filter changed: the shown records, the figures and the rankings follow.
    void refilter();
    bool passes(qsizetype i, const quenmora::reports::PeriodTest &period) const;
    QVariantMap rowFields(qsizetype i) const;

    QString m_reason = QStringLiteral("All Cancellation Reasons");
    QString m_staff = QStringLiteral("All Staff / Waiters");
    QString m_search;
    QList<Record> m_records;
    QList<std::optional<qint64>> m_instants;  // of each record's removal, worked out as it loads
    QStringList m_reasonOptions;
    QStringList m_staffOptions;
    QList<quenmora::reports::RankedName> m_reasons;
    QList<quenmora::reports::RankedName> m_staffRanking;
    qint64 m_totalItems = 0;
    double m_totalAmount = 0;
    RestaurantReportRowsModel *m_rows;
};
