/*
 * Turns the category report's answer into lines, totals, screen texts and a CSV table. A load goes
 * out through fetch, and its result is picked up through the reports domain's change signals,
 * which run rebuild. There the raw rows become CategoryReportItem values in m_lines, the totals
 * are settled and the row positions are set. The row model, the card texts and the export then
 * read that shared state, so m_lines has to be complete before positions into it are handed out.
 */
#include "restaurant/views/reports/RestaurantCategoryReportModel.h"
#include "restaurant/core/CountText.h"

#include "restaurant/core/JsonRead.h"
#include "restaurant/core/MoneyText.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/reports/RestaurantReportValues.h"

#include <algorithm>
#include <numeric>

using namespace quenmora::reports;
using quenmora::wire::Json;
using quenmora::wire::present;
using quenmora::wire::textForm;

// The name may come as a plain value or as an object, from which the "en" entry is taken. A
// missing name, or an object without "en", gives "Category".
CategoryReportItem CategoryReportItem::fromJson(const Json &row)
{
    CategoryReportItem c;
    const QString fallback = QStringLiteral("Category");
    if (const Json *name = present(row, "category_name")) {
        if (name->is_object()) {
            const Json *en = present(*name, "en");
            c.name = en ? textForm(*en) : fallback;
        } else {
            c.name = textForm(*name);
        }
    } else {
        c.name = fallback;
    }
    c.totalQuantity = rowWhole(row, "total_quantity");
    c.totalAmount = rowNumber(row, "total_amount");
    c.percentage = rowNumber(row, "percentage");
    return c;
}

QString CategoryReportItem::shareText() const
{
    return quenmora::money::fixed(percentage * 100, 0) + QStringLiteral("% of total");
}

// A percentage of 1.2 fills the bar to 1.0, while shareText still reads 120%.
double CategoryReportItem::shareFill() const
{
    return std::clamp(percentage, 0.0, 1.0);
}

RestaurantCategoryReportModel::RestaurantCategoryReportModel(QObject *parent)
    : RestaurantCategoryReportModel(quenmora::views::appDomains(), parent)
{
}

RestaurantCategoryReportModel::RestaurantCategoryReportModel(const quenmora::views::Domains &domains, QObject *parent)
    : RestaurantReportScreenModel(domains, {.presets = PresetTable::Eight,
                                            .spelling = RangeSpelling::Camel,
                                            .initialLabel = QStringLiteral("Today"),
                                            .timeWindow = true,
                                            .timeWithSeconds = false},
                                  parent),
      m_rows(new RowPositionsModel(
          [this](qsizetype i) {
              // The position is an index into m_lines, looked up whenever the lambda runs, so it
              // sees the lines of the latest rebuild.
              const CategoryReportItem &c = m_lines.at(i);
              return QVariantMap{{QStringLiteral("name"), c.name},
                                 {QStringLiteral("quantityText"), QString::number(c.totalQuantity)},
                                 {QStringLiteral("unitsText"), QString::number(c.totalQuantity) + QStringLiteral(" units sold")},
                                 {QStringLiteral("amountText"), formatCurrency(c.totalAmount)},
                                 {QStringLiteral("shareText"), c.shareText()},
                                 {QStringLiteral("shareFill"), c.shareFill()}};
          },
          this))
{
    // Rows and summary announce their changes separately, and either one reruns rebuild, so
    // whichever changes last leaves lines and totals in step.
    connect(m_reports.categoryReportItems().model(), &RestaurantListModel::changed, this,
        &RestaurantCategoryReportModel::rebuild);
    connect(&m_reports, &ReportsDomain::categoryReportSummaryChanged, this, &RestaurantCategoryReportModel::rebuild);
    // Data the domain already holds at this point raises no signal here, so the first build is
    // made by hand.
    rebuild();
}

void RestaurantCategoryReportModel::rebuild()
{
    const QList<Json> &raw = m_reports.categoryReportItems().items();
    m_lines.clear();
    m_lines.reserve(raw.size());
    double amount = 0;
    qint64 quantity = 0;
    for (const Json &row : raw) {
        // A row that is not an object is read as an empty one. It still gets a line, named
        // "Category", so lines and raw rows match one to one.
        m_lines.append(CategoryReportItem::fromJson(row.is_object() ? row : Json::object()));
        amount += m_lines.constLast().totalAmount;
        quantity += m_lines.constLast().totalQuantity;
    }
    const Json &summary = m_reports.categoryReportSummary();
    // The summary's total wins when it has one, else the sum of the lines is used: amounts of 300
    // and 200 without a summary total give 500. The quantity follows the same rule on its own.
    m_revenue = summaryNumber(summary, "total_amount").value_or(amount);
    m_quantity = summaryWhole(summary, "total_quantity").value_or(quantity);
    QList<qsizetype> all(m_lines.size());
    std::iota(all.begin(), all.end(), qsizetype(0));
    // Positions 0 to size - 1 keep the answer's order. They are set after m_lines is full because
    // the row lambda indexes it with at().
    m_rows->setPositions(std::move(all));
    Q_EMIT contentChanged();
}

QString RestaurantCategoryReportModel::periodLine() const
{
    return salesDataLine(startDate(), endDate(), startTime(), endTime());
}

QString RestaurantCategoryReportModel::revenueText() const
{
    return formatCurrency(m_revenue);
}

QString RestaurantCategoryReportModel::quantityText() const
{
    return QString::number(m_quantity) + QStringLiteral(" Units");
}

QString RestaurantCategoryReportModel::categoriesText() const
{
    return quenmora::counts::counted(m_lines.size(), QStringLiteral("Category"), QStringLiteral("Categories"));
}

// The lines are not taken from the returned task: rebuild makes them from the domain's stored
// rows.
QCoro::Task<ReportLoad> RestaurantCategoryReportModel::fetch()
{
    const Request r = request();
    return m_reports.fetchCategoryReportApi(r.rangeType, r.startDate, r.endDate, r.startTime, r.endTime);
}

QString RestaurantCategoryReportModel::csvText() const
{
    return csvTable({QStringLiteral("Item Category"), QStringLiteral("Quantity Sold"), QStringLiteral("Amount"),
                     QStringLiteral("Share %")},
                    m_lines,
                    [](const CategoryReportItem &c) {
                        return CsvRow().text(c.name).whole(c.totalQuantity).number(c.totalAmount).number(c.percentage * 100, 0);
                    },
                    CsvRow({QStringLiteral("Total")}).whole(m_quantity).number(m_revenue));
}

QString RestaurantCategoryReportModel::reportTitle() const
{
    return QStringLiteral("Category Report");
}

QString RestaurantCategoryReportModel::exportedText() const
{
    return QStringLiteral("Category report CSV exported successfully");
}

QString RestaurantCategoryReportModel::noRowsText() const
{
    return m_rows->count() > 0 ? QString() : noSalesText();
}
