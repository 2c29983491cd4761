#pragma once
// The tax report: the taxes of a period and daily time window by tax type, by day and by
// order, with the totals, today's figures and the order search.
#include "restaurant/views/reports/RestaurantAuditReportRows.h"
#include "restaurant/views/reports/RestaurantReportScreenModel.h"

class RestaurantTaxReportModel : public RestaurantReportScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RowPositionsModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool wide READ wide NOTIFY layoutChanged)
    Q_PROPERTY(bool medium READ medium NOTIFY layoutChanged)
    Q_PROPERTY(QString periodLine READ periodLine NOTIFY periodChanged)
    Q_PROPERTY(QString activeTab READ activeTab NOTIFY contentChanged)
    Q_PROPERTY(bool showsTodayBanner READ showsTodayBanner NOTIFY periodChanged)
    Q_PROPERTY(QString todayTaxText READ todayTaxText NOTIFY contentChanged)
    Q_PROPERTY(QString todayOrdersText READ todayOrdersText NOTIFY contentChanged)
    Q_PROPERTY(QString taxTotalText READ taxTotalText NOTIFY contentChanged)
    Q_PROPERTY(QString amountTotalText READ amountTotalText NOTIFY contentChanged)
    // The revenue card's caption: its figure is the sales with their tax.
    Q_PROPERTY(QString amountTotalCaption READ amountTotalCaption CONSTANT)
    Q_PROPERTY(QString amountTotalTag READ amountTotalTag CONSTANT)
    Q_PROPERTY(QString ordersTotalText READ ordersTotalText NOTIFY contentChanged)
    Q_PROPERTY(qint64 itemsTotal READ itemsTotal NOTIFY contentChanged)
    Q_PROPERTY(qint64 ordersTotal READ ordersTotal NOTIFY contentChanged)
    Q_PROPERTY(QString blendedRateText READ blendedRateText NOTIFY contentChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY contentChanged)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY contentChanged)

public:
    explicit RestaurantTaxReportModel(QObject *parent = nullptr);
    RestaurantTaxReportModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    RowPositionsModel *rows() const { return m_rows; }
    bool wide() const { return availableWidth() >= 960; }
    bool medium() const { return availableWidth() >= 600; }
    QString periodLine() const;
    QString activeTab() const { return m_tab; }
    bool showsTodayBanner() const { return dateRangeType() != QLatin1String("Today"); }
    double taxTotal() const { return m_taxTotal; }
    double amountTotal() const { return m_amountTotal; }
    qint64 ordersTotal() const { return m_ordersTotal; }
    qint64 itemsTotal() const { return m_itemsTotal; }
    double todayTax() const { return m_todayTax; }
    qint64 todayOrders() const { return m_todayOrders; }
    QString todayTaxText() const;
    QString todayOrdersText() const;
    QString taxTotalText() const;
    QString amountTotalText() const;
    // What the revenue figure holds: not the sales report's gross, which also holds delivery fees.
    static QString amountTotalTag() { return QStringLiteral("SALES WITH TAX"); }
    static QString amountTotalCaption() { return QStringLiteral("Dishes after discounts, tax in; no delivery fees"); }
    QString ordersTotalText() const;
    // "Blended Effective Tax Rate: 5.0%" from the days' tax over their taxable sales; empty
    // when there are no sales to rate.
    QString blendedRateText() const;
    QString emptyTitle() const;
    QString emptyMessage() const;
    const QList<quenmora::reports::TaxTypeBreakdownItem> &breakdown() const { return m_breakdown; }
    const QList<quenmora::reports::TaxReportDailyItem> &days() const { return m_days; }
    const QList<quenmora::reports::TaxOrderItem> &orders() const { return m_orders; }

    // A tab tap, the selected one included: the tab is selected and the report loads again.
    Q_INVOKABLE void chooseTab(const QString &key);

    QCoro::Task<ReportLoad> fetch() override;
    QString reportTitle() const override;
    QString csvText() const override;
    QString exportedText() const override;

protected:
    // The rows of the tab on screen; the orders narrowed by the search.
    void refilter() override;

private:
    void rebuild();
    QVariantMap rowFields(qsizetype i) const;

    QString m_tab = QStringLiteral("byTaxType");
    QList<quenmora::reports::TaxTypeBreakdownItem> m_breakdown;
    QList<quenmora::reports::TaxReportDailyItem> m_days;
    QList<quenmora::reports::TaxOrderItem> m_orders;
    double m_taxTotal = 0;
    double m_amountTotal = 0;
    qint64 m_ordersTotal = 0;
    qint64 m_itemsTotal = 0;
    double m_todayTax = 0;
    qint64 m_todayOrders = 0;
    RowPositionsModel *m_rows;
};
