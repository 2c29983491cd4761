/*
 * Turns the tax data held by the reports domain into the rows, totals and texts of the tax report
 * screen. The domain's change signals lead to rebuild(), which converts the raw JSON into m_days,
 * m_breakdown and m_orders, works out the totals and ends in refilter(). That hands m_rows a list
 * of positions, and rowFields() and csvText() look those positions up in the list that m_tab
 * selects. The positions therefore mean something only together with the current tab, so a change
 * to m_tab or to one of the lists has to be followed by refilter().
 */
#include "restaurant/views/reports/RestaurantTaxReportModel.h"

#include "restaurant/core/CountText.h"
#include "restaurant/core/Clock.h"
#include "restaurant/core/MoneyText.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/reports/RestaurantReportValues.h"

#include <numeric>

using namespace quenmora::reports;

RestaurantTaxReportModel::RestaurantTaxReportModel(QObject *parent)
    : RestaurantTaxReportModel(quenmora::views::appDomains(), parent)
{
}

// m_rows gets a row's fields through the callback, which reads m_tab and the lists at the moment
// of the call and keeps no copies of them.
RestaurantTaxReportModel::RestaurantTaxReportModel(const quenmora::views::Domains &domains, QObject *parent)
    : RestaurantReportScreenModel(domains, {.presets = PresetTable::Nine,
                                            .spelling = RangeSpelling::Snake,
                                            .initialLabel = QStringLiteral("Current Month"),
                                            .timeWindow = true,
                                            .timeWithSeconds = true},
                                  parent),
      m_rows(new RowPositionsModel([this](qsizetype i) { return rowFields(i); }, this))
{
    // All four sources trigger a full rebuild because they depend on one another: the breakdown
    // rows are computed with totals that come from the summary and the daily rows.
    for (RestaurantListModel *list : {m_reports.taxReportBreakdown().model(), m_reports.taxReportByDate().model(),
             m_reports.taxReportByOrder().model()})
        connect(list, &RestaurantListModel::changed, this, &RestaurantTaxReportModel::rebuild);
    connect(&m_reports, &ReportsDomain::taxReportSummaryChanged, this, &RestaurantTaxReportModel::rebuild);
    // The domain may already hold a report from before this object existed, and no signal would
    // announce it.
    rebuild();
}

// Recomputes everything from scratch, in an order that matters: the days give the sums, the sums
// stand in for missing summary fields, and the resulting totals go into the breakdown rows.
void RestaurantTaxReportModel::rebuild()
{
    // Read once, so that all rows are parsed against the same moment and a rebuild around midnight
    // can't mix two days.
    const QDateTime now = quenmora::Clock::now();
    m_days.clear();
    double dayTax = 0, dayGross = 0;
    qint64 dayOrders = 0, dayItems = 0;
    const QString today = requestDate(now);
    m_todayTax = 0;
    m_todayOrders = 0;
    bool foundToday = false;
    for (const Json &row : m_reports.taxReportByDate().items()) {
        m_days.append(TaxReportDailyItem::fromJson(row, now));
        // The reference points into m_days and holds only until the next append, which may move
        // the items.
        const TaxReportDailyItem &d = m_days.constLast();
        dayTax += d.totalTax;
        dayGross += d.grossTotal;
        dayOrders += d.totalOrders;
        dayItems += d.totalItems;
        // The first row for today wins; a later one with the same date still counts in the sums
        // but not in today's figures. With no such row, as when the period excludes today, both
        // figures stay 0.
        if (!foundToday && requestDate(d.date) == today) {
            foundToday = true;
            m_todayTax = d.totalTax;
            m_todayOrders = d.totalOrders;
        }
    }
    const Json &summary = m_reports.taxReportSummary();
    // Each field the summary lacks falls back to the sum over the days, independently of the
    // others. With daily taxes of 20 and 30 and no total_tax, m_taxTotal is 50, while a
    // total_amount that is present is still used.
    m_taxTotal = summaryNumber(summary, "total_tax").value_or(dayTax);
    m_amountTotal = summaryNumber(summary, "total_amount").value_or(dayGross);
    m_ordersTotal = summaryWhole(summary, "total_orders").value_or(dayOrders);
    // The item count is not read from the summary; it is the daily sum in every case.
    m_itemsTotal = dayItems;

    m_breakdown.clear();
    // Needs m_itemsTotal and m_ordersTotal, so this loop can't move above the totals.
    for (const Json &row : m_reports.taxReportBreakdown().items())
        m_breakdown.append(TaxTypeBreakdownItem::fromJson(row, m_itemsTotal, m_ordersTotal));
    m_orders.clear();
    for (const Json &row : m_reports.taxReportByOrder().items())
        m_orders.append(TaxOrderItem::fromJson(row, now));
    // Comes last, since the positions must match the new list sizes. Its contentChanged also
    // announces the totals and today's figures set above.
    refilter();
}

// The search narrows the order tab alone; the other two show their whole list whatever the query.
void RestaurantTaxReportModel::refilter()
{
    qsizetype count = m_breakdown.size();
    if (m_tab == QLatin1String("byDate"))
        count = m_days.size();
    QList<qsizetype> shown;
    if (m_tab == QLatin1String("byOrder")) {
        for (qsizetype i = 0; i < m_orders.size(); ++i) {
            if (searchMatches(searchQuery(), {m_orders.at(i).orderNumber}))
                shown.append(i);
        }
    } else {
        // Takes every row in list order: 3 days give the positions 0, 1, 2, and an empty list
        // gives none.
        shown.resize(count);
        std::iota(shown.begin(), shown.end(), qsizetype(0));
    }
    // The positions go in before the signal, so a handler that reads the rows finds them in step
    // with the current tab.
    m_rows->setPositions(std::move(shown));
    Q_EMIT contentChanged();
}

// The argument is a position in the current tab's list, not a line on screen: when a search shows
// only orders 2 and 5, the second line has i = 5. The set of keys differs from tab to tab, and
// at() needs i in range, which holds once refilter() has followed the last change.
QVariantMap RestaurantTaxReportModel::rowFields(qsizetype i) const
{
    if (m_tab == QLatin1String("byDate")) {
        const TaxReportDailyItem &d = m_days.at(i);
        return {{QStringLiteral("dateText"), dayText(d.date)},
                {QStringLiteral("taxText"), formatCurrency(d.totalTax)},
                {QStringLiteral("grossText"), formatCurrency(d.grossTotal)},
                {QStringLiteral("orders"), d.totalOrders},
                {QStringLiteral("items"), d.totalItems},
                {QStringLiteral("cgstText"), QStringLiteral("CGST: ") + formatCurrency(d.cgst)},
                {QStringLiteral("sgstText"), QStringLiteral("SGST: ") + formatCurrency(d.sgst)},
                {QStringLiteral("revenueLine"), QStringLiteral("Revenue: ") + formatCurrency(d.grossTotal)},
                {QStringLiteral("countsLine"), QString::number(d.totalOrders) + QStringLiteral(" Orders (")
                                                   + QString::number(d.totalItems) + QStringLiteral(" Items)")}};
    }
    if (m_tab == QLatin1String("byOrder")) {
        const TaxOrderItem &o = m_orders.at(i);
        // The rate is optional; without one the tax line ends after the amount, with no empty
        // brackets.
        const auto rate = o.rateText();
        return {{QStringLiteral("orderNumber"), o.orderNumber},
                {QStringLiteral("dateText"), dayTimeText(o.dateTime)},
                {QStringLiteral("subtotalText"), formatCurrency(o.subtotal)},
                {QStringLiteral("cgstText"), QStringLiteral("CGST: ") + formatCurrency(o.cgst)},
                {QStringLiteral("sgstText"), QStringLiteral("SGST: ") + formatCurrency(o.sgst)},
                {QStringLiteral("taxText"), formatCurrency(o.totalTax)},
                {QStringLiteral("amountText"), formatCurrency(o.totalAmount)},
                {QStringLiteral("taxLine"), QStringLiteral("Tax: ") + formatCurrency(o.totalTax)
                                                + (rate ? QStringLiteral(" (") + *rate + QLatin1Char(')') : QString())}};
    }
    // What remains is the tax type tab, the third key that chooseTab() accepts.
    const TaxTypeBreakdownItem &t = m_breakdown.at(i);
    return {{QStringLiteral("name"), t.name},
            {QStringLiteral("rateText"), t.rateText()},
            {QStringLiteral("amountText"), formatCurrency(t.totalAmount)},
            {QStringLiteral("items"), t.itemsCount},
            {QStringLiteral("orders"), t.ordersCount}};
}

QString RestaurantTaxReportModel::periodLine() const
{
    return salesDataLine(startDate(), endDate(), startTime(), endTime());
}

QString RestaurantTaxReportModel::todayTaxText() const
{
    return formatCurrency(m_todayTax);
}

QString RestaurantTaxReportModel::todayOrdersText() const
{
    return quenmora::counts::counted(m_todayOrders, QStringLiteral("Order"), QStringLiteral("Orders"));
}

QString RestaurantTaxReportModel::taxTotalText() const
{
    return formatCurrency(m_taxTotal);
}

QString RestaurantTaxReportModel::amountTotalText() const
{
    return formatCurrency(m_amountTotal);
}

QString RestaurantTaxReportModel::ordersTotalText() const
{
    return QString::number(m_ordersTotal) + QStringLiteral(" Invoices");
}

// Divides by the sales without their tax, because grossTotal includes it. Days with 50 tax and
// 1050 gross give 1000 taxable and a rate of 5.0%. The sums come from m_days, not from m_taxTotal
// and m_amountTotal, which may hold the summary's figures.
QString RestaurantTaxReportModel::blendedRateText() const
{
    double tax = 0, gross = 0;
    for (const TaxReportDailyItem &d : m_days) {
        tax += d.totalTax;
        gross += d.grossTotal;
    }
    const double taxable = gross - tax;
    // Covers a period without days, where both sums are 0 and the division would have no meaning.
    if (taxable <= 0)
        return {};
    return QStringLiteral("Blended Effective Tax Rate: ") + quenmora::money::fixed(tax / taxable * 100, 1)
           + QLatin1Char('%');
}

QString RestaurantTaxReportModel::emptyTitle() const
{
    if (m_tab == QLatin1String("byDate"))
        return QStringLiteral("No Daily Tax Records Found");
    if (m_tab == QLatin1String("byOrder"))
        return QStringLiteral("No Order Tax Records Found");
    return QStringLiteral("No Tax Breakdown Found");
}

QString RestaurantTaxReportModel::emptyMessage() const
{
    if (m_tab == QLatin1String("byDate"))
        return QStringLiteral("No orders or tax collections exist in this date range.");
    if (m_tab == QLatin1String("byOrder")) {
        // Tells a period without orders apart from a search that matches none of them.
        if (searchQuery().isEmpty())
            return QStringLiteral("No orders with tax found for the selected period.");
        return QStringLiteral("No orders match \"") + searchQuery() + QStringLiteral("\".");
    }
    return QStringLiteral("No taxes recorded for the selected period.");
}

// An unknown key is ignored, which keeps m_tab to three values; the other methods rely on this
// when they treat whatever isn't byDate or byOrder as the tax type tab.
void RestaurantTaxReportModel::chooseTab(const QString &key)
{
    if (key != QLatin1String("byTaxType") && key != QLatin1String("byDate") && key != QLatin1String("byOrder"))
        return;
    m_tab = key;
    // Shows what is already held for the new tab at once, and replaces positions that still refer
    // to the previous tab's list.
    refilter();
    loadReport();
}

// m_tab is part of the call, so chooseTab() has to set it before it starts the load.
QCoro::Task<ReportLoad> RestaurantTaxReportModel::fetch()
{
    const Request r = request();
    return m_reports.fetchTaxReportApi(r.startDate, r.endDate, r.startTime, r.endTime, r.rangeType, m_tab);
}

// Exports the positions on screen, so a search in the order tab narrows the file's rows as well.
// The last row takes its totals from rebuild(), which a search leaves unchanged. Header, row and
// totals cells are matched by order alone, so a new column has to be added to all three.
QString RestaurantTaxReportModel::csvText() const
{
    const QList<qsizetype> &shown = m_rows->positions();
    // The totals row stops after Items, leaving the CGST and SGST columns without a figure.
    if (m_tab == QLatin1String("byDate")) {
        return csvTable({QStringLiteral("Date"), QStringLiteral("Total Tax"), QStringLiteral("Total Revenue"),
                         QStringLiteral("Orders"), QStringLiteral("Items"), QStringLiteral("CGST"), QStringLiteral("SGST")},
                        shown,
                        [this](qsizetype i) {
                            const TaxReportDailyItem &d = m_days.at(i);
                            return CsvRow()
                                .text(requestDate(d.date))
                                .number(d.totalTax)
                                .number(d.grossTotal)
                                .whole(d.totalOrders)
                                .whole(d.totalItems)
                                .number(d.cgst)
                                .number(d.sgst);
                        },
                        CsvRow({QStringLiteral("Total")})
                            .number(m_taxTotal)
                            .number(m_amountTotal)
                            .whole(m_ordersTotal)
                            .whole(m_itemsTotal));
    }
    // In the totals row, four empty cells after the label move the two figures to the sixth and
    // seventh columns, under Total Tax and Total Amount.
    if (m_tab == QLatin1String("byOrder")) {
        return csvTable({QStringLiteral("Order #"), QStringLiteral("Date & Time"), QStringLiteral("Subtotal"),
                         QStringLiteral("CGST"), QStringLiteral("SGST"), QStringLiteral("Total Tax"),
                         QStringLiteral("Total Amount")},
                        shown,
                        [this](qsizetype i) {
                            const TaxOrderItem &o = m_orders.at(i);
                            return CsvRow()
                                .text(o.orderNumber)
                                .text(exportMoment(o.dateTime))
                                .number(o.subtotal)
                                .number(o.cgst)
                                .number(o.sgst)
                                .number(o.totalTax)
                                .number(o.totalAmount);
                        },
                        CsvRow({QStringLiteral("Total"), QString(), QString(), QString(), QString()})
                            .number(m_taxTotal)
                            .number(m_amountTotal));
    }
    // Items come before orders here, the reverse of the daily table, in header, rows and totals
    // alike. The empty second cell of the totals row skips the rate, which has no sum.
    return csvTable({QStringLiteral("Tax Name"), QStringLiteral("Tax Rate (%)"), QStringLiteral("Total Tax Amount"),
                     QStringLiteral("Items Count"), QStringLiteral("Orders Count")},
                    shown,
                    [this](qsizetype i) {
                        const TaxTypeBreakdownItem &t = m_breakdown.at(i);
                        return CsvRow()
                            .text(t.name)
                            .number(t.percent)
                            .number(t.totalAmount)
                            .whole(t.itemsCount)
                            .whole(t.ordersCount);
                    },
                    CsvRow({QStringLiteral("Total"), QString()})
                        .number(m_taxTotal)
                        .whole(m_itemsTotal)
                        .whole(m_ordersTotal));
}

QString RestaurantTaxReportModel::reportTitle() const
{
    return QStringLiteral("Tax Report");
}

QString RestaurantTaxReportModel::exportedText() const
{
    return QStringLiteral("Tax report exported successfully to CSV");
}
