/*
 * Turns the sales report answer into a searchable day ledger, headline figures, a channel split, a
 * dish breakdown and a CSV export. When the domain signals a new answer, rebuild parses the days
 * and prepares their search texts, then hands over to refilter. That picks the matching days,
 * works out the figures, gives the row model its positions and emits contentChanged. The ledger
 * itself is never filtered: m_rows holds indexes into it, and breakdown and csvText go through the
 * same indexes, so they agree with the rows on screen.
 */
#include "restaurant/views/reports/RestaurantSalesReportModel.h"

#include "restaurant/core/CountText.h"
#include "restaurant/core/DateText.h"
#include "restaurant/core/Clock.h"
#include "restaurant/core/IsoDate.h"
#include "restaurant/core/JsonRead.h"
#include "restaurant/core/MoneyText.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/reports/RestaurantReportValues.h"

#include <QtCore/QLocale>

#include <algorithm>
#include <array>
#include "ThemeColours.h"

namespace theme = quenmora::theme;

using namespace quenmora::reports;
using quenmora::wire::Json;

namespace {

// Serves both the displayed row and its search text, so a date can be found by typing it as it is
// shown.
QString ledgerDate(const QDateTime &d)
{
    return quenmora::dates::text(d.date(), quenmora::dates::Style::monthFirstDate);
}

QString weekdayName(const QDateTime &d)
{
    return quenmora::dates::text(d.date(), quenmora::dates::Style::weekday);
}

QString ordersText(qint64 n)
{
    return quenmora::counts::counted(n, QStringLiteral("Order"), QStringLiteral("Orders"));
}

// Zero and negative amounts both read as "Settled"; only a positive amount is due.
QString dueText(double outstanding)
{
    return outstanding > 0 ? formatCurrency(outstanding) + QStringLiteral(" Due") : QStringLiteral("Settled");
}

}  // namespace

// Absent or unreadable numbers become 0, so a partly filled record still gives a complete row. The
// caller passes now in, which gives undated days of one answer the same moment.
SalesReportDailyItem SalesReportDailyItem::fromJson(const Json &day, const QDateTime &now)
{
    SalesReportDailyItem d;
    const auto date = quenmora::wire::optDate(day, {"date"});
    // The conversion decides which calendar day the row shows: a UTC time of 20:00 falls on the
    // next day in a zone 5.5 hours ahead.
    d.date = date ? date->toLocalTime() : now;
    d.totalOrders = rowWhole(day, "total_orders");
    d.totalAmount = rowNumber(day, "total_amount");
    d.cashAmount = rowNumber(day, "cash_amount");
    d.upiAmount = rowNumber(day, "upi_amount");
    d.cardAmount = rowNumber(day, "card_amount");
    d.bankTransferAmount = rowNumber(day, "bank_transfer_amount");
    d.razorpayAmount = rowNumber(day, "razorpay_amount");
    d.outstandingAmount = rowNumber(day, "outstanding_amount");
    d.outstandingOrders = rowWhole(day, "outstanding_orders");
    // The day's dishes, when the answer carries them.
    if (const Json *items = quenmora::wire::present(day, "items"); items && items->is_array()) {
        for (const Json &item : *items) {
            // A dish entry that is not an object is dropped, whereas rebuild keeps a day that is
            // not an object as a row of zeros.
            if (!item.is_object())
                continue;
            SalesReportDateItemBreakdown b;
            b.itemName = quenmora::wire::text(item, {"item_name", "name"}, QStringLiteral("Item"));
            b.quantity = rowWhole(item, "quantity");
            b.averagePrice = rowNumber(item, "average_price");
            b.taxAmount = rowNumber(item, "tax_amount");
            b.totalAmount = rowNumber(item, "total_amount");
            d.itemBreakdown.append(b);
        }
    }
    return d;
}

// Each figure is decided on its own, so one result may mix summary values with sums over the
// visible days. A figure found in the summary stays the same while the user searches; a summed one
// follows the search. A summary value of 0 counts as found and is not replaced by a sum.
SalesReportFigures SalesReportFigures::from(const Json &summary, const QList<SalesReportDailyItem> &rows,
                                            const QList<qsizetype> &visible)
{
    const Json empty = Json::object();
    // A null or otherwise non-object summary is swapped for an empty object, so every lookup below
    // finds nothing and takes its fallback.
    const Json &s = summary.is_object() ? summary : empty;
    auto sum = [&](double SalesReportDailyItem::*field) {
        double total = 0;
        for (qsizetype i : visible)
            total += rows.at(i).*field;
        return total;
    };
    SalesReportFigures f;
    f.totalRevenue = summaryNumber(s, "total_revenue").value_or(sum(&SalesReportDailyItem::totalAmount));
    if (const auto orders = summaryWhole(s, "total_orders")) {
        f.totalOrders = *orders;
    } else {
        for (qsizetype i : visible)
            f.totalOrders += rows.at(i).totalOrders;
    }
    f.cash = summaryNumber(s, "cash_amount").value_or(sum(&SalesReportDailyItem::cashAmount));
    f.card = summaryNumber(s, "card_amount").value_or(sum(&SalesReportDailyItem::cardAmount));
    f.upi = summaryNumber(s, "upi_amount").value_or(sum(&SalesReportDailyItem::upiAmount));
    f.bankTransfer = summaryNumber(s, "bank_transfer_amount").value_or(sum(&SalesReportDailyItem::bankTransferAmount));
    f.razorpay = summaryNumber(s, "razorpay_amount").value_or(sum(&SalesReportDailyItem::razorpayAmount));
    // Day records have no field for these two gateways, so without a summary value there is
    // nothing to sum and they stay 0.
    f.stripe = summaryNumber(s, "stripe_amount").value_or(0.0);
    f.flutterwave = summaryNumber(s, "flutterwave_amount").value_or(0.0);
    f.outstanding = summaryNumber(s, "total_outstanding_amount").value_or(sum(&SalesReportDailyItem::outstandingAmount));
    // Orders with dues, as the figure's label says (not days with dues).
    if (const auto orders = summaryWhole(s, "total_outstanding_orders")) {
        f.ordersWithDues = *orders;
    } else {
        for (qsizetype i : visible)
            f.ordersWithDues += rows.at(i).outstandingOrders;
    }
    // Must come after the channel fields are set, because collectedTotal adds them up. With cash
    // 100, card 50, UPI 200, Razorpay 150 and the rest 0, the fallback is 500; outstanding money
    // is not part of it.
    f.netCollected = summaryNumber(s, "total_received_payments").value_or(f.collectedTotal());
    return f;
}

RestaurantSalesReportModel::RestaurantSalesReportModel(QObject *parent)
    : RestaurantSalesReportModel(quenmora::views::appDomains(), parent)
{
}

// m_rows stores positions only, and its callback reads the day from m_ledger when fields are asked
// for. A position is therefore meaningful only for the ledger it was worked out from.
RestaurantSalesReportModel::RestaurantSalesReportModel(const quenmora::views::Domains &domains, QObject *parent)
    : RestaurantReportScreenModel(domains, {.presets = PresetTable::Eight,
                                            .spelling = RangeSpelling::None,
                                            .initialLabel = QStringLiteral("Current Month"),
                                            .timeWindow = true,
                                            .timeWithSeconds = false,
                                            .searchTrimmed = true},
                                  parent),
      m_rows(new RowPositionsModel([this](qsizetype i) { return rowFields(m_ledger.at(i)); }, this))
{
    connect(&m_reports, &ReportsDomain::salesReportChanged, this, &RestaurantSalesReportModel::rebuild);
    // The connection catches later changes only; this call takes in whatever answer the domain
    // already holds.
    rebuild();
}

// Between clearing m_ledger and the refilter call at the end, m_rows still has the positions of
// the previous answer. Nothing may read the rows in that stretch, so keep signals out of it.
void RestaurantSalesReportModel::rebuild()
{
    m_ledger.clear();
    const Json &data = m_reports.salesReport();
    const QDateTime now = quenmora::Clock::now();
    if (const Json *sales = quenmora::wire::present(data, "sales"); sales && sales->is_array()) {
        m_ledger.reserve(qsizetype(sales->size()));
        for (const Json &day : *sales)
            m_ledger.append(SalesReportDailyItem::fromJson(day.is_object() ? day : Json::object(), now));
    }
    // Entry i here must belong to day i of m_ledger, since refilter tests the text and records the
    // position with the same index.
    m_searchTexts.clear();
    m_searchTexts.reserve(m_ledger.size());
    for (const SalesReportDailyItem &day : std::as_const(m_ledger))
        m_searchTexts.append(searchTexts(day));
    refilter();
}

// Separates two kinds of empty list: an answer without days, and days that the search has all
// hidden.
QString RestaurantSalesReportModel::noRowsText() const
{
    if (m_rows->count() > 0)
        return QString();
    return m_ledger.isEmpty() ? noSalesText() : QStringLiteral("No days match the search");
}

// Works from the stored ledger and search texts without parsing the answer's days again. The
// visible positions come first because the figures may be summed over them.
void RestaurantSalesReportModel::refilter()
{
    QList<qsizetype> visible;
    visible.reserve(m_ledger.size());
    const QString query = searchQuery().toLower();
    for (qsizetype i = 0; i < m_ledger.size(); ++i) {
        if (textsMatch(m_searchTexts.at(i), query))
            visible.append(i);
    }
    const Json *summary = quenmora::wire::present(m_reports.salesReport(), "summary");
    // A missing summary is passed as a null value, which the figures treat as an empty one.
    m_figures = SalesReportFigures::from(summary ? *summary : Json(), m_ledger, visible);
    // The list is moved away here, so the figures must be computed before this line.
    // contentChanged comes last so that its listeners read figures and rows that belong together.
    m_rows->setPositions(std::move(visible));
    Q_EMIT contentChanged();
}

// Prepares the texts for a single row on the spot, where refilter uses the stored ones; both end
// in textsMatch and so follow the same rule.
bool RestaurantSalesReportModel::matches(const SalesReportDailyItem &row, const QString &query)
{
    return textsMatch(searchTexts(row), query.toLower());
}

RestaurantSalesReportModel::SearchTexts RestaurantSalesReportModel::searchTexts(const SalesReportDailyItem &row)
{
    // ₹1,415.50 is found as "1416", "1415", "1415.5" and "1,415.50".
    return {ledgerDate(row.date).toLower(), quenmora::money::fixed(row.totalAmount, 0),
            quenmora::money::fixed(row.totalAmount, 2), formatCurrency(row.totalAmount).toLower()};
}

// The query must lie wholly inside one of the texts; it cannot match partly in the date and partly
// in the amount. An empty query lets every row through.
bool RestaurantSalesReportModel::textsMatch(const SearchTexts &texts, const QString &lowerQuery)
{
    return lowerQuery.isEmpty()
           || std::any_of(texts.begin(), texts.end(), [&](const QString &t) { return t.contains(lowerQuery); });
}

// hasDue uses the same test as dueText, above zero, so the flag and the wording cannot disagree.
QVariantMap RestaurantSalesReportModel::rowFields(const SalesReportDailyItem &row)
{
    return {
        {QStringLiteral("dateText"), ledgerDate(row.date)},
        {QStringLiteral("weekday"), weekdayName(row.date)},
        {QStringLiteral("ordersText"), ordersText(row.totalOrders)},
        {QStringLiteral("grossText"), formatCurrency(row.totalAmount)},
        {QStringLiteral("cashText"), QStringLiteral("Cash ") + formatCurrency(row.cashAmount)},
        {QStringLiteral("upiText"), QStringLiteral("UPI ") + formatCurrency(row.upiAmount)},
        {QStringLiteral("cardText"), QStringLiteral("Card ") + formatCurrency(row.cardAmount)},
        {QStringLiteral("onlineText"), formatCurrency(row.razorpayAmount)},
        {QStringLiteral("hasDue"), row.outstandingAmount > 0},
        {QStringLiteral("dueText"), dueText(row.outstandingAmount)},
    };
}

// The two dates are compared as displayed, so a period whose ends print alike gets the one-day
// wording.
QString RestaurantSalesReportModel::periodLine() const
{
    const QString from = startDateText();
    const QString to = endDateText();
    const QString times = timeRangeText();
    if (from == to)
        return QStringLiteral("Sales ledger for ") + from + QStringLiteral(" (") + times + QStringLiteral(")");
    return QStringLiteral("Sales ledger from ") + from + QStringLiteral(" to ") + to + QStringLiteral(" (") + times
           + QStringLiteral(" each day)");
}

QString RestaurantSalesReportModel::grossSalesText() const
{
    return formatCurrency(m_figures.totalRevenue);
}

QString RestaurantSalesReportModel::totalOrdersText() const
{
    return QString::number(m_figures.totalOrders);
}

QString RestaurantSalesReportModel::netCollectedText() const
{
    return formatCurrency(m_figures.netCollected);
}

QString RestaurantSalesReportModel::outstandingText() const
{
    return formatCurrency(m_figures.outstanding);
}

QString RestaurantSalesReportModel::outstandingCaption() const
{
    return hasOutstanding() ? QStringLiteral("Pending settlements") : QStringLiteral("All accounts clear");
}

QString RestaurantSalesReportModel::collectedTotalText() const
{
    return formatCurrency(m_figures.collectedTotal());
}

QVariantList RestaurantSalesReportModel::channels() const
{
    const double total = m_figures.collectedTotal();
    QVariantList out;
    auto add = [&](const char *label, double amount, theme::Colour colour) {
        // The total test avoids dividing by zero when nothing was collected. The clamp matters
        // when a channel is negative: 120 and -20 make a total of 100, and the raw shares 1.2 and
        // -0.2 become 1 and 0.
        const double share = total > 0 ? std::clamp(amount / total, 0.0, 1.0) : 0.0;
        out.append(QVariantMap{
            {QStringLiteral("label"), QString::fromUtf8(label)},
            {QStringLiteral("amountText"), formatCurrency(amount) + QStringLiteral(" (")
                                               + quenmora::money::fixed(share * 100, 1) + QStringLiteral("%)")},
            {QStringLiteral("share"), share},
            {QStringLiteral("colour"), colour.name()},
        });
    };
    add("UPI Payment", m_figures.upi, theme::blue600);
    add("Cash at Counter", m_figures.cash, theme::emerald600);
    add("Card Terminal (POS)", m_figures.card, theme::violet600);
    add("Bank Transfer", m_figures.bankTransfer, theme::amber600);
    add("Razorpay Online Gateway", m_figures.razorpay, theme::textSubdued);
    // The five channels above are listed even at 0, while these two gateways appear only when they
    // took money.
    if (m_figures.stripe > 0)
        add("Stripe Gateway", m_figures.stripe, theme::indigo600);
    if (m_figures.flutterwave > 0)
        add("Flutterwave Gateway", m_figures.flutterwave, theme::yellow600);
    return out;
}

QString RestaurantSalesReportModel::healthBadge() const
{
    return hasOutstanding() ? QStringLiteral("Action Needed") : QStringLiteral("Reconciled");
}

QString RestaurantSalesReportModel::duesPendingText() const
{
    return QString::number(m_figures.ordersWithDues) + QStringLiteral(" orders");
}

QString RestaurantSalesReportModel::otherChargesText(double beyondDishes)
{
    // Under half a paisa is rounding, not a charge.
    if (beyondDishes >= 0.005)
        return QStringLiteral("Delivery fees & other charges: ") + formatCurrency(beyondDishes);
    // The label already carries the minus sign, so the amount is negated to print as positive: -25
    // is formatted as 25.
    if (beyondDishes <= -0.005)
        return QStringLiteral("Discounts & other deductions: −") + formatCurrency(-beyondDishes);
    return {};
}

// The index counts rows on screen, not days of the ledger. If the search leaves positions 2 and 5,
// index 1 opens ledger day 5. An index outside the visible rows gives an empty map.
QVariantMap RestaurantSalesReportModel::breakdown(int index) const
{
    const auto &positions = m_rows->positions();
    if (index < 0 || index >= positions.size())
        return {};
    const SalesReportDailyItem &day = m_ledger.at(positions.at(index));
    QVariantList items;
    qint64 quantity = 0;
    double taxes = 0;
    double total = 0;
    for (const SalesReportDateItemBreakdown &b : day.itemBreakdown) {
        items.append(QVariantMap{{QStringLiteral("name"), b.itemName},
                                 {QStringLiteral("quantity"), QString::number(b.quantity)},
                                 {QStringLiteral("averagePrice"), formatCurrency(b.averagePrice)},
                                 {QStringLiteral("total"), formatCurrency(b.totalAmount)}});
        quantity += b.quantity;
        // Taxes are gathered for their own line only and are not added to the dishes' total. With
        // a day's gross of 1100 and dishes of 1050, otherChargesText is given 50, whatever the
        // taxes are.
        taxes += b.taxAmount;
        total += b.totalAmount;
    }
    return {
        {QStringLiteral("title"), QStringLiteral("Itemized Dish Breakdown")},
        {QStringLiteral("subtitle"), quenmora::dates::text(day.date.date(), quenmora::dates::Style::longDate)
                                         + QStringLiteral(" · ") + ordersText(day.totalOrders)},
        {QStringLiteral("items"), items},
        {QStringLiteral("totalQuantityText"),
         QStringLiteral("Total Quantity Sold: ") + QString::number(quantity) + QStringLiteral(" units")},
        {QStringLiteral("includedTaxesText"), QStringLiteral("Included Taxes: ") + formatCurrency(taxes)},
        {QStringLiteral("totalLabel"), QStringLiteral("Dishes Total")},
        {QStringLiteral("grandTotalText"), formatCurrency(total)},
        {QStringLiteral("otherChargesText"), otherChargesText(day.totalAmount - total)},
        {QStringLiteral("dayTotalText"), QStringLiteral("Day's Gross Sales: ") + formatCurrency(day.totalAmount)},
    };
}

// Only passes the task on; the ledger is refilled by rebuild when salesReportChanged arrives.
QCoro::Task<ReportLoad> RestaurantSalesReportModel::fetch()
{
    const Request r = request();
    return m_reports.fetchSalesReportApi(r.startDate, r.endDate, r.startTime, r.endTime);
}

QString RestaurantSalesReportModel::csvText() const
{
    // The Total line sums the days the file holds (the rows on screen), each figure as it is
    // written, so every column adds up to its total.
    const QList<qsizetype> &days = m_rows->positions();
    qint64 orders = 0;
    std::array<double, 7> sums{};
    // This order must match the money columns named in the header line below, from Gross Sales to
    // Outstanding. The totals and the day lines both use it, so a new column needs a value here, a
    // name there and a larger array size.
    const auto figures = [](const SalesReportDailyItem &d) {
        return std::array<double, 7>{d.totalAmount, d.cashAmount,         d.upiAmount,        d.cardAmount,
                                     d.bankTransferAmount, d.razorpayAmount, d.outstandingAmount};
    };
    for (qsizetype i : days) {
        orders += m_ledger.at(i).totalOrders;
        const std::array<double, 7> day = figures(m_ledger.at(i));
        // Three days of 10.004 are each written as 10.00, so the total must be 30.00; summing the
        // raw values would give 30.012 and print 30.01.
        for (std::size_t k = 0; k < day.size(); ++k)
            sums[k] += quenmora::money::rounded(day[k], 2);
    }
    // The label fills the Date column and the order count follows it, so the sums land under their
    // own headings.
    CsvRow total({QStringLiteral("Total")});
    total.whole(orders);
    for (double sum : sums)
        total.number(sum);
    return csvTable({QStringLiteral("Date"), QStringLiteral("Orders"), QStringLiteral("Gross Sales"), QStringLiteral("Cash"),
                     QStringLiteral("UPI"), QStringLiteral("Card"), QStringLiteral("Bank Transfer"),
                     QStringLiteral("Online Gateways"), QStringLiteral("Outstanding")},
                    days,
                    [this, &figures](qsizetype i) {
                        // Here i is a ledger position taken from the visible rows, so the lines
                        // keep the order of the screen.
                        const SalesReportDailyItem &d = m_ledger.at(i);
                        CsvRow row;
                        row.text(requestDate(d.date)).whole(d.totalOrders);
                        for (double value : figures(d))
                            row.number(value);
                        return row;
                    },
                    total);
}

QString RestaurantSalesReportModel::exportFilterText() const
{
    return searchFilterText();
}

QString RestaurantSalesReportModel::reportTitle() const
{
    return QStringLiteral("Sales & Revenue Ledger");
}

QString RestaurantSalesReportModel::exportedText() const
{
    return QStringLiteral("Sales ledger CSV exported for ") + startDateText() + QStringLiteral(" to ") + endDateText();
}
