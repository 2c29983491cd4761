/*
 * Declares the line type parsed from a JSON row and the QML model that keeps those lines with
 * their totals. The fetch override asks for the data, the private rebuild turns the domain's rows
 * into m_lines and m_rows, and the property getters read the result. contentChanged tells QML to
 * read the total texts again.
 */
#pragma once
// The category report: one line per menu category with its quantity, amount and share, under
// three total cards.
#include "restaurant/core/Json.h"
#include "restaurant/views/reports/RestaurantReportScreenModel.h"

struct CategoryReportItem {
    QString name;
    qint64 totalQuantity = 0;
    double totalAmount = 0;
    double percentage = 0;  // the share of the whole as a fraction of one

    static CategoryReportItem fromJson(const quenmora::wire::Json &row);
    // "25% of total" for 0.25.
    QString shareText() const;
    // The bar's fill, held within 0 and 1.
    double shareFill() const;
};

class RestaurantCategoryReportModel : public RestaurantReportScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RowPositionsModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool wide READ wide NOTIFY layoutChanged)
    Q_PROPERTY(QString periodLine READ periodLine NOTIFY periodChanged)
    Q_PROPERTY(QString revenueText READ revenueText NOTIFY contentChanged)
    Q_PROPERTY(QString quantityText READ quantityText NOTIFY contentChanged)
    Q_PROPERTY(QString categoriesText READ categoriesText NOTIFY contentChanged)

public:
    explicit RestaurantCategoryReportModel(QObject *parent = nullptr);
    RestaurantCategoryReportModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    // The pointer is set once in the constructor, which the CONSTANT property relies on; the rows
    // change inside the object.
    RowPositionsModel *rows() const { return m_rows; }
    QString noRowsText() const override;
    bool wide() const { return availableWidth() >= 900; }
    QString periodLine() const;
    const QList<CategoryReportItem> &lines() const { return m_lines; }
    double revenue() const { return m_revenue; }
    qint64 quantity() const { return m_quantity; }
    QString revenueText() const;
    QString quantityText() const;
    QString categoriesText() const;

    QCoro::Task<ReportLoad> fetch() override;
    QString reportTitle() const override;
    QString csvText() const override;
    QString exportedText() const override;

private:
    void rebuild();

    QList<CategoryReportItem> m_lines;
    // The summary's figure when there is one, else the sum over m_lines; m_quantity is settled the
    // same way.
    double m_revenue = 0;
    qint64 m_quantity = 0;
    // Owned through its QObject parent, this model; it holds indexes into m_lines, not the lines.
    RowPositionsModel *m_rows;
};
