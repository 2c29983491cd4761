#pragma once
// The delivery-platform report: one line per delivery platform (aggregators and the
// restaurant's own delivery) with orders, revenue, fees, commission and net revenue; five
// total cards and a platform filter.
#include "restaurant/core/Json.h"
#include "restaurant/views/reports/RestaurantReportScreenModel.h"

struct DeliveryPlatformReportItem {
    QString platform;
    qint64 totalOrders = 0;
    double revenue = 0;
    double deliveryFee = 0;
    double commissionRate = 0;  // percent
    double commission = 0;
    double netRevenue = 0;
    double averageOrderValue = 0;
    QString colour;
    QString icon;

    static DeliveryPlatformReportItem fromJson(const quenmora::wire::Json &row);
    // The commission with its rate as a whole number: "₹180.00 (18%)".
    QString commissionText() const;
};

struct DeliveryReportFigures {
    qint64 totalOrders = 0;
    double totalRevenue = 0;
    double commission = 0;
    double deliveryFees = 0;
    double netRevenue = 0;

    // The sums of the lines shown (those at the positions `shown`).
    static DeliveryReportFigures from(const QList<DeliveryPlatformReportItem> &lines, const QList<qsizetype> &shown);
};

class CatalogueDomain;

class RestaurantDeliveryReportModel : public RestaurantReportScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString selectedPlatform READ selectedPlatform NOTIFY contentChanged)
    Q_PROPERTY(QStringList platformOptions READ platformOptions NOTIFY platformOptionsChanged)
    // The dropdown's shown value: the choice when it is an option, else "All Platforms".
    Q_PROPERTY(QString shownPlatform READ shownPlatform NOTIFY platformOptionsChanged)
    Q_PROPERTY(RowPositionsModel *rows READ rows CONSTANT)
    Q_PROPERTY(QString periodLine READ periodLine NOTIFY periodChanged)
    Q_PROPERTY(bool wideTable READ wideTable NOTIFY layoutChanged)
    // Card rows: 1 (five in a row, 960 and wider), 2 (three and two, from 600), 5 (stacked).
    Q_PROPERTY(int cardRows READ cardRows NOTIFY layoutChanged)
    // The cards' positions row by row, e.g. [[0, 1, 2], [3, 4]].
    Q_PROPERTY(QVariantList cardGroups READ cardGroups NOTIFY layoutChanged)
    // The five cards: {title, value, subtitle, icon, accent}.
    Q_PROPERTY(QVariantList cards READ cards NOTIFY cardsChanged)

public:
    explicit RestaurantDeliveryReportModel(QObject *parent = nullptr);
    RestaurantDeliveryReportModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    static inline const QString allPlatforms = QStringLiteral("All Platforms");

    QString selectedPlatform() const { return m_selectedPlatform; }
    QStringList platformOptions() const;
    QString shownPlatform() const;
    RowPositionsModel *rows() const { return m_rows; }
    QString noRowsText() const override;
    QString periodLine() const;
    bool wideTable() const { return availableWidth() >= 900; }
    int cardRows() const;
    QVariantList cardGroups() const;
    QVariantList cards() const;
    const QList<DeliveryPlatformReportItem> &lines() const { return m_lines; }
    const DeliveryReportFigures &figures() const { return m_figures; }

    // The platform dropdown; an empty choice is ignored. Filters the loaded lines only.
    Q_INVOKABLE void choosePlatform(const QString &platform);

    QCoro::Task<ReportLoad> fetch() override;
    QString reportTitle() const override;
    QString csvText() const override;
    QString exportedText() const override;

Q_SIGNALS:
    void platformOptionsChanged();
    void cardsChanged();

protected:
    // The lines of the chosen platform and the figures that follow them.
    void refilter() override;

private:
    void rebuild();

    QString m_selectedPlatform = allPlatforms;
    QList<DeliveryPlatformReportItem> m_lines;
    DeliveryReportFigures m_figures;
    RowPositionsModel *m_rows;
    CatalogueDomain &m_catalogue;
};
