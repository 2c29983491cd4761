#pragma once
// The sales ledger: one row per day of the period with its payment channels and dues, the
// headline figures, the channel split and the per-day dish breakdown.
#include "restaurant/core/Json.h"
#include "restaurant/views/reports/RestaurantReportScreenModel.h"

#include <array>

struct SalesReportDateItemBreakdown {
    QString itemName;
    qint64 quantity = 0;
    double averagePrice = 0;
    double taxAmount = 0;
    double totalAmount = 0;
};

struct SalesReportDailyItem {
    QDateTime date;
    qint64 totalOrders = 0;
    double totalAmount = 0;
    double cashAmount = 0;
    double upiAmount = 0;
    double cardAmount = 0;
    double bankTransferAmount = 0;
    double razorpayAmount = 0;
    double outstandingAmount = 0;
    qint64 outstandingOrders = 0;  // the day's orders with dues
    QList<SalesReportDateItemBreakdown> itemBreakdown;

    // One day record of the answer; a missing or unreadable date gives now.
    static SalesReportDailyItem fromJson(const quenmora::wire::Json &day, const QDateTime &now);
};

// The period figures: from the summary where it holds a key, else from the visible rows.
struct SalesReportFigures {
    double totalRevenue = 0;
    qint64 totalOrders = 0;
    double cash = 0;
    double card = 0;
    double upi = 0;
    double bankTransfer = 0;
    double razorpay = 0;
    double stripe = 0;
    double flutterwave = 0;
    double outstanding = 0;
    qint64 ordersWithDues = 0;
    double netCollected = 0;

    double traditional() const { return cash + card + upi + bankTransfer; }
    double online() const { return razorpay + stripe + flutterwave; }
    double collectedTotal() const { return traditional() + online(); }

    static SalesReportFigures from(const quenmora::wire::Json &summary, const QList<SalesReportDailyItem> &rows,
                                   const QList<qsizetype> &visible);
};

class RestaurantSalesReportModel : public RestaurantReportScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RowPositionsModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool wide READ wide NOTIFY layoutChanged)
    Q_PROPERTY(QString periodLine READ periodLine NOTIFY periodChanged)
    Q_PROPERTY(QString grossSalesText READ grossSalesText NOTIFY contentChanged)
    Q_PROPERTY(QString grossSalesCaption READ grossSalesCaption CONSTANT)
    Q_PROPERTY(QString totalOrdersText READ totalOrdersText NOTIFY contentChanged)
    // What "Total Orders" counts: every order placed and not cancelled, settled or not.
    Q_PROPERTY(QString totalOrdersCaption READ totalOrdersCaption CONSTANT)
    Q_PROPERTY(QString netCollectedText READ netCollectedText NOTIFY contentChanged)
    Q_PROPERTY(QString outstandingText READ outstandingText NOTIFY contentChanged)
    Q_PROPERTY(bool hasOutstanding READ hasOutstanding NOTIFY contentChanged)
    Q_PROPERTY(QString outstandingCaption READ outstandingCaption NOTIFY contentChanged)
    Q_PROPERTY(QString collectedTotalText READ collectedTotalText NOTIFY contentChanged)
    // Channel rows: {label, amountText, share (0..1), colour}.
    Q_PROPERTY(QVariantList channels READ channels NOTIFY contentChanged)
    Q_PROPERTY(QString healthBadge READ healthBadge NOTIFY contentChanged)
    Q_PROPERTY(QString duesPendingText READ duesPendingText NOTIFY contentChanged)

public:
    explicit RestaurantSalesReportModel(QObject *parent = nullptr);
    RestaurantSalesReportModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    RowPositionsModel *rows() const { return m_rows; }
    bool wide() const { return availableWidth() >= 900; }
    QString periodLine() const;

    const QList<SalesReportDailyItem> &ledger() const { return m_ledger; }
    QString noRowsText() const override;
    static QString totalOrdersCaption() { return QStringLiteral("All orders, paid or due"); }
    const SalesReportFigures &figures() const { return m_figures; }
    QString grossSalesText() const;
    QString totalOrdersText() const;
    QString netCollectedText() const;
    QString outstandingText() const;
    bool hasOutstanding() const { return m_figures.outstanding > 0; }
    QString outstandingCaption() const;
    QString collectedTotalText() const;
    QVariantList channels() const;
    QString healthBadge() const;
    QString duesPendingText() const;

    // The dish breakdown of the row on screen at index: {title, subtitle, items [{name,
    // quantity, averagePrice, total}], totalQuantityText, includedTaxesText, totalLabel and
    // grandTotalText (the dishes' sum), otherChargesText (what the day's gross holds beyond
    // the dishes: delivery fees and other charges, or discounts; empty when nothing) and
    // dayTotalText}.
    Q_INVOKABLE QVariantMap breakdown(int index) const;
    // The line naming what a day's gross holds beyond its dishes (positive: charges such as
    // delivery fees; negative: discounts); empty for nothing.
    static QString otherChargesText(double beyondDishes);
    // What the gross sales figure holds, beside it.
    static QString grossSalesCaption() { return QStringLiteral("Order totals: taxes & delivery fees in, discounts off"); }

    // Whether a row stays visible for a search text (already trimmed).
    static bool matches(const SalesReportDailyItem &row, const QString &query);
    // The texts of a row the search looks in (the date as shown in lower case, the gross
    // amount rounded to whole rupees, with its paise, and as shown), worked out once per
    // answer; a lower-case query is matched against them.
    using SearchTexts = std::array<QString, 4>;
    static SearchTexts searchTexts(const SalesReportDailyItem &row);
    static bool textsMatch(const SearchTexts &texts, const QString &lowerQuery);
    // The display fields of one ledger row.
    static QVariantMap rowFields(const SalesReportDailyItem &row);

    QCoro::Task<ReportLoad> fetch() override;
    QString reportTitle() const override;
    QString csvText() const override;
    QString exportFilterText() const override;
    QString exportedText() const override;

protected:
    void refilter() override;

private:
    void rebuild();

    QList<SalesReportDailyItem> m_ledger;
    QList<SearchTexts> m_searchTexts;
    SalesReportFigures m_figures;
    RowPositionsModel *m_rows;
};
