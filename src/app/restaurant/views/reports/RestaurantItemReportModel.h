#pragma once
// The item report: every dish sold in the period with its category, quantity, price and
// revenue; searchable and sortable by any column; two total cards.
#include "restaurant/core/Json.h"
#include "restaurant/views/reports/RestaurantReportScreenModel.h"

struct ItemReportRowData {
    QString itemName;
    QString categoryName;
    qint64 quantitySold = 0;
    double price = 0;
    double totalRevenue = 0;
    std::optional<QString> imageUrl;

    static ItemReportRowData fromJson(const quenmora::wire::Json &row);
    // The category rule: a category map's (translated) category_name, else the row's own.
    static QString categoryNameOf(const quenmora::wire::Json &row);
};

class RestaurantItemReportModel : public RestaurantReportScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString sortColumn READ sortColumn NOTIFY contentChanged)
    Q_PROPERTY(bool sortAscending READ sortAscending NOTIFY contentChanged)
    Q_PROPERTY(RowPositionsModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool wide READ wide NOTIFY layoutChanged)
    Q_PROPERTY(QString periodLine READ periodLine NOTIFY periodChanged)
    Q_PROPERTY(QString totalRevenueText READ totalRevenueText NOTIFY contentChanged)
    Q_PROPERTY(QString totalQuantityText READ totalQuantityText NOTIFY contentChanged)

public:
    explicit RestaurantItemReportModel(QObject *parent = nullptr);
    RestaurantItemReportModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    QString sortColumn() const { return m_sortColumn; }
    bool sortAscending() const { return m_sortAscending; }
    RowPositionsModel *rows() const { return m_rows; }
    QString noRowsText() const override;
    bool wide() const { return availableWidth() >= 900; }
    QString periodLine() const;
    double totalRevenue() const { return m_totalRevenue; }
    qint64 totalQuantity() const { return m_totalQuantity; }
    QString totalRevenueText() const;
    QString totalQuantityText() const;
    const QList<ItemReportRowData> &items() const { return m_items; }

    // A header tap: the same column flips the direction, another starts descending.
    Q_INVOKABLE void toggleSort(const QString &column);
    // The header's icon for a column: "sortNeutral", "sortUp" or "sortDown".
    Q_INVOKABLE QString sortIcon(const QString &column) const;
    // Item names of the rows on screen, in order (tests and the export).
    QStringList visibleNames() const;

    QCoro::Task<ReportLoad> fetch() override;
    QString reportTitle() const override;
    QString csvText() const override;
    QString exportFilterText() const override;
    QString exportedText() const override;

protected:
    void refilter() override;

private:
    void rebuild();
    // Every row in the order of the sort column (once per answer and per sort change).
    void resort();

    QString m_sortColumn = QStringLiteral("total_revenue");
    bool m_sortAscending = false;
    QList<ItemReportRowData> m_items;
    // Per row, the texts the search looks in, in lower case.
    QList<std::pair<QString, QString>> m_searchTexts;
    QList<qsizetype> m_sorted;
    double m_totalRevenue = 0;
    qint64 m_totalQuantity = 0;
    RowPositionsModel *m_rows;
};
