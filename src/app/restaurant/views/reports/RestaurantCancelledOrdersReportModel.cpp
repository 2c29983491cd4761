/*
 * Feeds the cancelled-orders report screen with its rows, filter choices, headline figures and CSV
 * export. A change in one of the watched report lists or in the summary runs rebuild, which
 * refills the records and their instants and then calls refilter. That step picks the records that
 * pass period, choices and search, works out the figures and hands the row model a list of
 * positions. Those positions index m_records, so records, instants and positions have to be
 * renewed together. The text methods only read what the last refilter left behind.
 */
#include "restaurant/views/reports/RestaurantCancelledOrdersReportModel.h"

#include "restaurant/core/CountText.h"
#include "restaurant/core/Clock.h"
#include "restaurant/core/JsonRead.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/reports/RestaurantReportValues.h"

#include <numeric>

using namespace quenmora::reports;

RestaurantCancelledOrdersReportModel::RestaurantCancelledOrdersReportModel(QObject *parent)
    : RestaurantCancelledOrdersReportModel(quenmora::views::appDomains(), parent)
{
}

// The row model is given a callback instead of data, so a row's fields are built from m_records on
// request. It is created before the body runs because the first rebuild already sets positions on
// it.
RestaurantCancelledOrdersReportModel::RestaurantCancelledOrdersReportModel(const quenmora::views::Domains &domains,
                                                                           QObject *parent)
    : RestaurantVoidReportScreenModel(domains, {.presets = PresetTable::Eight,
                                                .spelling = RangeSpelling::Snake,
                                                .initialLabel = QStringLiteral("Current Week"),
                                                .timeWindow = false},
                                      QStringLiteral("All Cancellation Reasons"),
                                      QStringLiteral("All Staff / Users"),
                                      parent),
      m_rows(new RowPositionsModel([this](qsizetype i) { return rowFields(i); }, this))
{
    connect(m_reports.cancelledOrdersReportItems().model(), &RestaurantListModel::changed, this,
        &RestaurantCancelledOrdersReportModel::rebuild);
    connect(m_reports.cancelledOrdersTopReasons().model(), &RestaurantListModel::changed, this,
        &RestaurantCancelledOrdersReportModel::rebuild);
    connect(m_reports.cancelledOrderRecords().model(), &RestaurantListModel::changed, this,
        &RestaurantCancelledOrdersReportModel::rebuild);
    connect(&m_reports, &ReportsDomain::cancelledOrdersReportSummaryChanged, this,
        &RestaurantCancelledOrdersReportModel::rebuild);
    // Fills the model from whatever the report lists hold already, as the signals above report
    // only later changes.
    rebuild();
}

// The index addresses m_records and m_instants alike, so both must have the same length and order.
// Period, chosen reason and person, and search must all pass.
bool RestaurantCancelledOrdersReportModel::passes(qsizetype i, const PeriodTest &period) const
{
    const RestaurantCancelledOrderRecord &r = m_records.at(i);
    return period.contains(m_instants.at(i)) && chosen(r.cancelReason, r.cancelledBy)
           && searchMatches(searchQuery(), {r.orderNumber, r.customerName, r.customerPhone, r.cancelReason,
                                            r.cancelledBy, r.orderTypeLabel});
}

// Raw report items take priority; the stored cancelled-order records are used only when there are
// none. The two sources are not mixed.
void RestaurantCancelledOrdersReportModel::rebuild()
{
    const QList<Json> &items = m_reports.cancelledOrdersReportItems().items();
    m_records.clear();
    if (items.isEmpty()) {
        m_records = m_reports.cancelledOrderRecords().items();
    } else {
        // The clock is read once, so all rows without a readable time share the same fallback
        // moment.
        const QDateTime now = quenmora::Clock::now();
        m_records.reserve(items.size());
        for (const Json &item : items)
            m_records.append(cancelledOrderFromJson(item, now));
    }

    QStringList reasons, cancellers;
    // Instants are computed once here, so that refilter does not have to convert each cancellation
    // time again whenever the search or a filter changes.
    m_instants.clear();
    m_instants.reserve(m_records.size());
    for (const RestaurantCancelledOrderRecord &r : std::as_const(m_records)) {
        m_instants.append(PeriodTest::instantOf(r.cancelledAt));
        reasons.append(r.cancelReason);
        cancellers.append(r.cancelledBy);
    }
    setChoices(reasons, cancellers);
    refilter();
}

// Each passing record is counted with weight 1, and rankByTotal adds these up per reason. The
// count and amount gathered here are what the headline figures use when the summary offers no
// readable value.
void RestaurantCancelledOrdersReportModel::refilter()
{

    QList<qsizetype> shown;
    QList<RankedName> counts;
    double amount = 0;
    const PeriodTest period(startDate(), endDate());
    for (qsizetype i = 0; i < m_records.size(); ++i) {
        const RestaurantCancelledOrderRecord &r = m_records.at(i);
        if (!passes(i, period))
            continue;
        shown.append(i);
        counts.append({r.cancelReason, 1});
        amount += r.amount;
    }
    const Json &summary = m_reports.cancelledOrdersReportSummary();
    m_count = summaryWhole(summary, "total_cancelled_orders").value_or(shown.size());
    // A count that is present but not a whole number gives way to the records too.
    if (const Json *v = quenmora::wire::present(summary, "total_cancelled_orders");
        v && !quenmora::wire::parseIntegerText(quenmora::wire::textForm(*v)))
        m_count = shown.size();
    m_amount = amount;
    // An absent amount and an unreadable one both leave the sum of the filtered records in place.
    if (const Json *v = quenmora::wire::present(summary, "total_cancelled_amount"))
        m_amount = quenmora::wire::parseRealText(quenmora::wire::textForm(*v)).value_or(amount);
    m_ranking = rankByTotal(counts);

    // When the answer brings its own list of top reasons, its first entry becomes the primary
    // reason, and missing parts read as "None" and 0. The local ranking is used only if that list
    // is empty.
    const QList<Json> &top = m_reports.cancelledOrdersTopReasons().items();
    if (!top.isEmpty()) {
        const Json &first = top.first();
        m_primary = {QStringLiteral("None"), 0};
        if (first.is_object()) {
            if (const Json *name = quenmora::wire::present(first, "name"))
                m_primary.name = quenmora::wire::textForm(*name);
            if (const Json *count = quenmora::wire::present(first, "count"))
                m_primary.total = quenmora::wire::parseIntegerText(quenmora::wire::textForm(*count)).value_or(0);
        }
    } else if (!m_ranking.isEmpty()) {
        m_primary = m_ranking.first();
    } else {
        m_primary = {QStringLiteral("None"), 0};
    }
    // The positions are moved away here, so the uses of shown.size() have to come earlier. The
    // signal follows last, when all figures and rows agree.
    m_rows->setPositions(std::move(shown));
    Q_EMIT contentChanged();
}

// The argument is a position in m_records and not the row number on screen. A photo address that
// loadsPhoto refuses is passed as empty text, and the initial is supplied beside it in either
// case.
QVariantMap RestaurantCancelledOrdersReportModel::rowFields(qsizetype i) const
{
    const RestaurantCancelledOrderRecord &r = m_records.at(i);
    return {{QStringLiteral("orderNumber"), r.orderNumber},
            {QStringLiteral("typeText"), r.orderTypeLabel},
            {QStringLiteral("orderDateText"), orderDateText(r)},
            {QStringLiteral("cancelledText"), dayTimeText(r.cancelledAt)},
            {QStringLiteral("customerName"), r.customerName},
            {QStringLiteral("customerPhone"), r.customerPhone},
            {QStringLiteral("reason"), r.cancelReason},
            {QStringLiteral("cancelledBy"), r.cancelledBy},
            {QStringLiteral("role"), r.cancelledByRole},
            {QStringLiteral("cancellerInitial"), avatarInitial(r.cancelledBy)},
            {QStringLiteral("cancellerPhoto"), loadsPhoto(r.cancelledByPhotoUrl) ? r.cancelledByPhotoUrl : QString()},
            {QStringLiteral("waiterName"), r.waiterName},
            {QStringLiteral("waiterInitial"), avatarInitial(r.waiterName)},
            {QStringLiteral("waiterPhoto"), loadsPhoto(r.waiterPhotoUrl) ? r.waiterPhotoUrl : QString()},
            {QStringLiteral("amountText"), formatCurrency(r.amount)}};
}

// The dates are compared as displayed, so two moments that show the same date give the single-date
// wording.
QString RestaurantCancelledOrdersReportModel::periodLine() const
{
    const QString from = displayDate(startDate());
    const QString to = displayDate(endDate());
    if (from == to)
        return QStringLiteral("Cancelled orders audit for ") + from;
    return QStringLiteral("Cancelled orders audit from ") + from + QStringLiteral(" to ") + to;
}

QString RestaurantCancelledOrdersReportModel::voidedText() const
{
    return quenmora::counts::counted(m_count, QStringLiteral("Order"), QStringLiteral("Orders"));
}

QString RestaurantCancelledOrdersReportModel::lostRevenueText() const
{
    return formatCurrency(m_amount);
}

// A primary reason of "Wrong item" with a total of 4 reads "4 orders (Wrong item)".
QString RestaurantCancelledOrdersReportModel::primaryReasonLine() const
{
    return QString::number(m_primary.total) + QStringLiteral(" orders (") + m_primary.name + QLatin1Char(')');
}

// Ranks count from 1 and come from the ranking of the filtered records, even when the primary
// reason was taken from the answer. Fewer than three reasons give a shorter list.
QVariantList RestaurantCancelledOrdersReportModel::topReasons() const
{
    QVariantList out;
    for (qsizetype i = 0; i < std::min<qsizetype>(3, m_ranking.size()); ++i)
        out.append(QVariantMap{{QStringLiteral("rank"), int(i + 1)},
                               {QStringLiteral("reason"), m_ranking.at(i).name},
                               {QStringLiteral("count"), m_ranking.at(i).total}});
    return out;
}

// This counts the listed rows, whereas voidedText shows m_count, which can come from the summary.
QString RestaurantCancelledOrdersReportModel::footerText() const
{
    return QStringLiteral("TOTAL CANCELLED ORDERS (") + QString::number(m_rows->count()) + QStringLiteral(" Records)");
}

// Passes on the range of the current request and returns the load task. The rows are not touched
// here; they are rebuilt when the report lists or the summary signal a change.
QCoro::Task<ReportLoad> RestaurantCancelledOrdersReportModel::fetch()
{
    const Request r = request();
    return m_reports.fetchCancelledOrdersReportApi(r.rangeType, r.startDate, r.endDate);
}

// Exports the records now listed, in their listed order, by walking the row model's positions. The
// closing row has eight text cells and one number, which puts the total amount under "Order
// Total".
QString RestaurantCancelledOrdersReportModel::csvText() const
{
    return csvTable({QStringLiteral("Order No."), QStringLiteral("Order Date"), QStringLiteral("Cancelled Time"),
                     QStringLiteral("Customer"), QStringLiteral("Phone"), QStringLiteral("Table / Type"),
                     QStringLiteral("Cancellation Reason"), QStringLiteral("Cancelled By"), QStringLiteral("Order Total")},
                    m_rows->positions(),
                    [this](qsizetype i) {
                        const RestaurantCancelledOrderRecord &r = m_records.at(i);
                        // The cells must follow the order of the nine headings above. An order
                        // time that is not known becomes an empty cell here, not the "--" shown on
                        // screen.
                        return CsvRow()
                            .text(r.orderNumber)
                            .text(r.placedAt ? exportMoment(*r.placedAt) : QString())
                            .text(exportMoment(r.cancelledAt))
                            .text(r.customerName)
                            .text(r.customerPhone)
                            .text(r.orderTypeLabel)
                            .text(r.cancelReason)
                            .text(r.cancelledBy)
                            .number(r.amount);
                    },
                    CsvRow({QStringLiteral("Total"), QString::number(m_count) + QStringLiteral(" orders"), QString(),
                            QString(), QString(), QString(), QString(), QString()})
                        .number(m_amount));
}

QString RestaurantCancelledOrdersReportModel::reportTitle() const
{
    return QStringLiteral("Cancelled Orders Report");
}

QString RestaurantCancelledOrdersReportModel::exportedText() const
{
    return QStringLiteral("Cancelled orders report exported successfully to CSV");
}
