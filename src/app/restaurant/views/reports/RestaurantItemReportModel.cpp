/*
 * Turns the raw item sales rows into a searchable, sortable table with revenue and quantity totals
 * and a CSV export. When new rows arrive, rebuild parses them into m_items, resort orders their
 * indices in m_sorted, and refilter narrows that order to the positions given to m_rows. That
 * sequence matters, because each step reads indices made by the one before. The totals on screen
 * prefer the report's summary, while the CSV adds up the rows it writes.
 */
#include "restaurant/views/reports/RestaurantItemReportModel.h"

#include "restaurant/core/ImageAddress.h"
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

namespace {

const QString uncategorized = QStringLiteral("Uncategorized");

// Compares two rows by a sort key; negative, zero or positive.
int compareBy(const QString &column, const ItemReportRowData &a, const ItemReportRowData &b)
{
    // Uses only the less-than operator, so the same lambda serves whole numbers and doubles.
    auto order = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    // Case-sensitive order follows character codes, so "Zucchini" sorts before "apple".
    if (column == QLatin1String("item_name"))
        return QString::compare(a.itemName, b.itemName, Qt::CaseSensitive);
    if (column == QLatin1String("category_name"))
        return QString::compare(a.categoryName, b.categoryName, Qt::CaseSensitive);
    if (column == QLatin1String("quantity_sold"))
        return order(a.quantitySold, b.quantitySold);
    if (column == QLatin1String("price"))
        return order(a.price, b.price);
    // Also the fallback: a column name not listed above sorts by total revenue.
    return order(a.totalRevenue, b.totalRevenue);
}

}  // namespace

// Accepts several shapes: a category object whose name is plain text or a set of texts by
// language, or a flat category_name on the row. For a set of texts, "en" is preferred and
// otherwise the first entry is used.
QString ItemReportRowData::categoryNameOf(const Json &row)
{
    const Json *category = present(row, "category");
    if (category && category->is_object()) {
        const Json *name = present(*category, "category_name");
        // A category object without a name ends the search here; the row's flat category_name is
        // not consulted.
        if (!name)
            return uncategorized;
        if (name->is_object()) {
            if (const Json *en = present(*name, "en"))
                return textForm(*en);
            // This test has to precede the use of the first entry, since an empty object has none.
            if (name->empty())
                return uncategorized;
            return textForm(name->begin().value());
        }
        return textForm(*name);
    }
    const Json *own = present(row, "category_name");
    return own ? textForm(*own) : uncategorized;
}

ItemReportRowData ItemReportRowData::fromJson(const Json &row)
{
    ItemReportRowData r;
    r.itemName = presentText(row, "item_name").value_or(QStringLiteral("Item"));
    r.categoryName = categoryNameOf(row);
    r.quantitySold = rowWhole(row, "quantity_sold");
    r.price = rowNumber(row, "price");
    r.totalRevenue = rowNumber(row, "total_revenue");
    // Only the first of these keys that is present is tried. If it yields no usable address,
    // imageUrl stays unset and the remaining keys are not looked at.
    if (const Json *photo = quenmora::wire::firstPresent(row, {"item_photo_url", "image_url", "image"})) {
        const auto address = quenmora::images::posImageAddress(textForm(*photo));
        if (address && !address->isEmpty())
            r.imageUrl = *address;
    }
    return r;
}

RestaurantItemReportModel::RestaurantItemReportModel(QObject *parent)
    : RestaurantItemReportModel(quenmora::views::appDomains(), parent)
{
}

RestaurantItemReportModel::RestaurantItemReportModel(const quenmora::views::Domains &domains, QObject *parent)
    : RestaurantReportScreenModel(domains, {.presets = PresetTable::Eight,
                                            .spelling = RangeSpelling::Camel,
                                            .initialLabel = QStringLiteral("Today"),
                                            .timeWindow = true,
                                            .timeWithSeconds = false,
                                            .searchTrimmed = true},
                                  parent),
      m_rows(new RowPositionsModel(
          [this](qsizetype i) {
              const ItemReportRowData &r = m_items.at(i);
              return QVariantMap{{QStringLiteral("itemName"), r.itemName},
                                 {QStringLiteral("categoryName"), r.categoryName},
                                 {QStringLiteral("quantityText"), QString::number(r.quantitySold)},
                                 {QStringLiteral("priceText"), formatCurrency(r.price)},
                                 {QStringLiteral("revenueText"), formatCurrency(r.totalRevenue)},
                                 {QStringLiteral("imageUrl"), r.imageUrl.value_or(QString())}};
          },
          this))
{
    connect(m_reports.itemReportItems().model(), &RestaurantListModel::changed, this,
        &RestaurantItemReportModel::rebuild);
    // The summary affects only the totals, so its change needs no new parsing or sorting.
    connect(&m_reports, &ReportsDomain::itemReportSummaryChanged, this, &RestaurantItemReportModel::refilter);
    // Picks up rows the domain already held before this model was connected.
    rebuild();
}

void RestaurantItemReportModel::rebuild()
{
    const QList<Json> &raw = m_reports.itemReportItems().items();
    m_items.clear();
    m_items.reserve(raw.size());
    m_searchTexts.clear();
    m_searchTexts.reserve(raw.size());
    for (const Json &row : raw) {
        // A row that is not an object becomes an empty one and is listed as "Item" under
        // "Uncategorized".
        m_items.append(ItemReportRowData::fromJson(row.is_object() ? row : Json::object()));
        // Lower-cased once per load so that a search need not do it for every row. The entries
        // share their index with m_items.
        m_searchTexts.append({m_items.constLast().itemName.toLower(), m_items.constLast().categoryName.toLower()});
    }
    // Has to run before refilter, because m_sorted still holds indices into the previous rows and
    // could point past the end of the new list.
    resort();
    refilter();
}

// Starts again from load order each time, so equal rows fall in load order and not in that of the
// previous sort.
void RestaurantItemReportModel::resort()
{
    m_sorted.resize(m_items.size());
    std::iota(m_sorted.begin(), m_sorted.end(), qsizetype(0));
    std::stable_sort(m_sorted.begin(), m_sorted.end(), [this](qsizetype a, qsizetype b) {
        const int c = compareBy(m_sortColumn, m_items.at(a), m_items.at(b));
        // Testing the sign, not reversing the result, keeps equal rows in load order both ways:
        // revenues 50, 80, 50 give positions 0, 2, 1 ascending and 1, 0, 2 descending.
        return m_sortAscending ? c < 0 : c > 0;
    });
}

void RestaurantItemReportModel::refilter()
{
    // The rows in their sorted order, narrowed by the search: the same as sorting the narrowed
    // rows, since the sort keeps the order of equal rows.
    QList<qsizetype> visible;
    visible.reserve(m_sorted.size());
    // Must be lower-cased like m_searchTexts, or a capital letter in the query would match
    // nothing.
    const QString q = searchQuery().toLower();
    for (qsizetype i : m_sorted) {
        const auto &[name, category] = m_searchTexts.at(i);
        if (q.isEmpty() || name.contains(q) || category.contains(q))
            visible.append(i);
    }

    const Json &summary = m_reports.itemReportSummary();
    double revenue = 0;
    qint64 quantity = 0;
    for (qsizetype i : visible) {
        revenue += m_items.at(i).totalRevenue;
        quantity += m_items.at(i).quantitySold;
    }
    // Each figure falls back on its own. With visible rows worth 120 and a summary value of 500
    // the total is 500, and a search does not alter it; without that value it is 120 and follows
    // the search.
    m_totalRevenue = summaryNumber(summary, "total_revenue").value_or(revenue);
    m_totalQuantity = summaryWhole(summary, "total_quantity_sold").value_or(quantity);
    // The list is moved away here, so the sums above have to be finished first.
    m_rows->setPositions(std::move(visible));
    Q_EMIT contentChanged();
}

// A second choice of the same column reverses the direction; a new column starts descending, with
// the largest values on top.
void RestaurantItemReportModel::toggleSort(const QString &column)
{
    if (column == m_sortColumn) {
        m_sortAscending = !m_sortAscending;
    } else {
        m_sortColumn = column;
        m_sortAscending = false;
    }
    resort();
    refilter();
}

QString RestaurantItemReportModel::sortIcon(const QString &column) const
{
    if (column != m_sortColumn)
        return QStringLiteral("sortNeutral");
    return m_sortAscending ? QStringLiteral("sortUp") : QStringLiteral("sortDown");
}

QStringList RestaurantItemReportModel::visibleNames() const
{
    QStringList names;
    for (qsizetype i : m_rows->positions())
        names.append(m_items.at(i).itemName);
    return names;
}

QString RestaurantItemReportModel::periodLine() const
{
    return salesDataLine(startDate(), endDate(), startTime(), endTime());
}

QString RestaurantItemReportModel::totalRevenueText() const
{
    return formatCurrency(m_totalRevenue);
}

QString RestaurantItemReportModel::totalQuantityText() const
{
    return QString::number(m_totalQuantity) + QStringLiteral(" Units");
}

QCoro::Task<ReportLoad> RestaurantItemReportModel::fetch()
{
    const Request r = request();
    return m_reports.fetchItemReportApi(r.rangeType, r.startDate, r.endDate, r.startTime, r.endTime);
}

QString RestaurantItemReportModel::csvText() const
{
    // The Total line sums the rows the file holds (the rows on screen), each as it is written.
    qint64 quantity = 0;
    double revenue = 0;
    // Adds up the exported rows instead of using m_totalRevenue, which may come from the summary
    // and cover rows the search has hidden.
    for (qsizetype i : m_rows->positions()) {
        quantity += m_items.at(i).quantitySold;
        // Rounding before adding makes the Total match the written lines: two rows of 10.004 are
        // written as 10.00 each and total 20.00, where the raw sum 20.008 would show 20.01.
        revenue += quenmora::money::rounded(m_items.at(i).totalRevenue, 2);
    }
    return csvTable({QStringLiteral("Item Name"), QStringLiteral("Category Name"), QStringLiteral("Quantity Sold"),
                     QStringLiteral("Selling Price"), QStringLiteral("Total Revenue")},
                    m_rows->positions(),
                    [this](qsizetype i) {
                        const ItemReportRowData &r = m_items.at(i);
                        return CsvRow().text(r.itemName).text(r.categoryName).whole(r.quantitySold).number(r.price).number(
                            r.totalRevenue);
                    },
                    CsvRow({QStringLiteral("Total"), QString()}).whole(quantity).text(QString()).number(revenue));
}

QString RestaurantItemReportModel::exportFilterText() const
{
    return searchFilterText();
}

QString RestaurantItemReportModel::reportTitle() const
{
    return QStringLiteral("Item Report");
}

QString RestaurantItemReportModel::exportedText() const
{
    return QStringLiteral("Item report CSV exported successfully");
}

// Tells an empty report from a search that hides every row, and returns no text while rows are
// showing.
QString RestaurantItemReportModel::noRowsText() const
{
    if (m_rows->count() > 0)
        return QString();
    return m_items.isEmpty() ? noSalesText() : QStringLiteral("No dishes match the search");
}
