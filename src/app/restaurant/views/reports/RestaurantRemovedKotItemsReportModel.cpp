/*
 * Turns the domain's removed-item list into filtered rows, totals, rankings and an export table. A
 * change of that list or of its summary runs rebuild, which parses records and filter options and
 * then calls refilter; refilter picks the matching indexes, adds up the figures and notifies. The
 * row model holds indexes into m_records, not copies, so the two must change together. The text
 * getters only format what the last refilter left in the members.
 */
#include "restaurant/views/reports/RestaurantRemovedKotItemsReportModel.h"
#include "restaurant/core/CountText.h"

#include "restaurant/core/Clock.h"
#include "restaurant/core/JsonRead.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/reports/RestaurantReportValues.h"

using namespace quenmora::reports;

RestaurantRemovedKotItemsReportModel::RestaurantRemovedKotItemsReportModel(QObject *parent)
    : RestaurantRemovedKotItemsReportModel(quenmora::views::appDomains(), parent)
{
}

RestaurantRemovedKotItemsReportModel::RestaurantRemovedKotItemsReportModel(const quenmora::views::Domains &domains,
                                                                           QObject *parent)
    : RestaurantVoidReportScreenModel(domains, {.presets = PresetTable::Nine,
                                                .spelling = RangeSpelling::Snake,
                                                .initialLabel = QStringLiteral("Current Week"),
                                                .timeWindow = false},
                                      QStringLiteral("All Cancellation Reasons"),
                                      QStringLiteral("All Staff / Waiters"),
                                      parent),
      m_rows(new RowPositionsModel([this](qsizetype i) { return rowFields(i); }, this))
{
    // List and summary have separate signals, and either one runs the full rebuild, so whichever
    // comes last leaves figures made from both.
    connect(m_reports.removedKotItemsReportItems().model(), &RestaurantListModel::changed, this,
        &RestaurantRemovedKotItemsReportModel::rebuild);
    connect(&m_reports, &ReportsDomain::removedKotItemsReportSummaryChanged, this,
        &RestaurantRemovedKotItemsReportModel::rebuild);
    // Shows what the domain already holds, since no signal comes for data loaded before the
    // connections. It needs m_rows, made in the initialiser list.
    rebuild();
}

// The period, the chosen reason and staff, and the search text must all accept record i. The
// search runs last, so records already rejected skip it. A missing order number or table is
// searched as empty text; variation and role are not searched.
bool RestaurantRemovedKotItemsReportModel::passes(qsizetype i, const PeriodTest &period) const
{
    const Record &r = m_records.at(i);
    return period.contains(m_instants.at(i)) && chosen(r.cancelReason, r.removedBy)
           && searchMatches(searchQuery(), {r.itemName, r.kotNumber, r.kotOrderNumber.value_or(QString()),
                                            r.cancelReason, r.removedBy, r.tableLabel.value_or(QString())});
}

void RestaurantRemovedKotItemsReportModel::rebuild()
{
    const QList<Json> &items = m_reports.removedKotItemsReportItems().items();
    const QDateTime now = quenmora::Clock::now();
    m_records.clear();
    m_records.reserve(items.size());
    m_instants.clear();
    m_instants.reserve(items.size());
    QStringList reasons, staff;
    for (const Json &item : items) {
        // Record and instant are appended in pairs: passes reads both lists at the same index, so
        // a skipped append would test later records against the wrong time.
        m_records.append(Record::fromJson(item, now));
        m_instants.append(PeriodTest::instantOf(m_records.constLast().removedAt));
        reasons.append(m_records.constLast().cancelReason);
        staff.append(m_records.constLast().removedBy);
    }
    // The options come from all loaded records, not only those in the period. refilter must
    // follow, because the positions still in m_rows belong to the previous records.
    setChoices(reasons, staff);
    refilter();
}

void RestaurantRemovedKotItemsReportModel::refilter()
{

    QList<qsizetype> shown;
    QList<RankedName> byReason, byStaff;
    qint64 quantity = 0;
    double amount = 0;
    const PeriodTest period(startDate(), endDate());
    for (qsizetype i = 0; i < m_records.size(); ++i) {
        const Record &r = m_records.at(i);
        if (!passes(i, period))
            continue;
        shown.append(i);
        quantity += r.quantity;
        amount += r.totalPrice;
        // Entries carry the quantity, so one record of 5 adds as much to its reason as five
        // records of 1.
        byReason.append({r.cancelReason, r.quantity});
        byStaff.append({r.removedBy, r.quantity});
    }
    const Json &summary = m_reports.removedKotItemsReportSummary();
    m_totalItems = quantity;
    // The summary's figure takes precedence; the sum of the shown rows stays when the key is
    // absent or its text is no integer. Shown quantities 2 and 3 give 5, but a summary value of 7
    // gives 7. The amount below follows the same rule.
    if (const Json *v = quenmora::wire::present(summary, "total_removed_items"))
        m_totalItems = quenmora::wire::parseIntegerText(quenmora::wire::textForm(*v)).value_or(quantity);
    m_totalAmount = amount;
    if (const Json *v = quenmora::wire::present(summary, "total_removed_amount"))
        m_totalAmount = quenmora::wire::parseRealText(quenmora::wire::textForm(*v)).value_or(amount);
    // Unlike the two totals, the rankings are made from the shown rows alone.
    m_reasons = rankByTotal(byReason);
    m_staffRanking = rankByTotal(byStaff);
    // The positions go in before the signal, because footerText takes its record count from m_rows
    // when contentChanged makes the view read it again.
    m_rows->setPositions(std::move(shown));
    Q_EMIT contentChanged();
}

QVariantMap RestaurantRemovedKotItemsReportModel::rowFields(qsizetype i) const
{
    const Record &r = m_records.at(i);
    // An absent and an empty order number both become N/A on screen, while the CSV leaves them
    // blank.
    const QString order = r.kotOrderNumber.value_or(QString());
    const QString photo = r.removedByPhotoUrl.value_or(QString());
    return {{QStringLiteral("kotNumber"), r.kotNumber},
            {QStringLiteral("orderNumber"), order.isEmpty() ? QStringLiteral("N/A") : order},
            {QStringLiteral("itemName"), r.itemName},
            {QStringLiteral("variationName"), r.variationName.value_or(QString())},
            {QStringLiteral("removedBy"), r.removedBy},
            {QStringLiteral("role"), r.roleText()},
            {QStringLiteral("initial"), avatarInitial(r.removedBy)},
            {QStringLiteral("photo"), loadsPhoto(photo) ? photo : QString()},
            {QStringLiteral("tableText"), r.tableText()},
            {QStringLiteral("reason"), r.cancelReason},
            {QStringLiteral("quantity"), r.quantity},
            {QStringLiteral("removedText"), dayTimeText(r.removedAt)},
            {QStringLiteral("amountText"), formatCurrency(r.totalPrice)}};
}

QString RestaurantRemovedKotItemsReportModel::periodLine() const
{
    // The formatted dates are compared, so two values that display alike give the single-day
    // wording.
    const QString from = displayDate(startDate());
    const QString to = displayDate(endDate());
    if (from == to)
        return QStringLiteral("Kitchen order tickets audit for ") + from;
    return QStringLiteral("Kitchen order tickets audit from ") + from + QStringLiteral(" to ") + to;
}

QString RestaurantRemovedKotItemsReportModel::removedItemsText() const
{
    return quenmora::counts::counted(m_totalItems, QStringLiteral("Item"), QStringLiteral("Items"));
}

QString RestaurantRemovedKotItemsReportModel::wasteText() const
{
    return formatCurrency(m_totalAmount);
}

QString RestaurantRemovedKotItemsReportModel::topReason() const
{
    return m_reasons.isEmpty() ? QStringLiteral("None") : m_reasons.first().name;
}

QString RestaurantRemovedKotItemsReportModel::topReasonNote() const
{
    // Below 1 covers an empty ranking and also a leader whose quantities add up to 0; in the
    // second case topReason still returns a name.
    const qint64 n = m_reasons.isEmpty() ? 0 : m_reasons.first().total;
    if (n < 1)
        return QStringLiteral("No voided items");
    return QString::number(n) + QStringLiteral(" items (") + topReason() + QLatin1Char(')');
}

QString RestaurantRemovedKotItemsReportModel::topRemover() const
{
    return m_staffRanking.isEmpty() ? QStringLiteral("None") : m_staffRanking.first().name;
}

QString RestaurantRemovedKotItemsReportModel::topRemoverNote() const
{
    const qint64 n = m_staffRanking.isEmpty() ? 0 : m_staffRanking.first().total;
    if (n < 1)
        return QStringLiteral("No staff voids");
    return QString::number(n) + QStringLiteral(" items by ") + topRemover();
}

QStringList RestaurantRemovedKotItemsReportModel::reasonChips() const
{
    QStringList chips;
    // The explicit qsizetype lets std::min take the int 3 beside size(). A leading reason Spilled
    // with a total of 5 reads "#1 Spilled (5)"; an empty ranking gives no chips.
    for (qsizetype i = 0; i < std::min<qsizetype>(3, m_reasons.size()); ++i)
        chips.append(QLatin1Char('#') + QString::number(i + 1) + QLatin1Char(' ') + m_reasons.at(i).name
                     + QStringLiteral(" (") + QString::number(m_reasons.at(i).total) + QLatin1Char(')'));
    return chips;
}

QStringList RestaurantRemovedKotItemsReportModel::staffChips() const
{
    QStringList chips;
    for (qsizetype i = 0; i < std::min<qsizetype>(3, m_staffRanking.size()); ++i)
        chips.append(m_staffRanking.at(i).name + QStringLiteral(" (") + QString::number(m_staffRanking.at(i).total)
                     + QStringLiteral(" items)"));
    return chips;
}

QString RestaurantRemovedKotItemsReportModel::footerText() const
{
    // Items are pieces, records are rows: without a summary figure, three shown rows of quantity
    // 2, 1 and 1 read "(4 Items / 3 Records)".
    return QStringLiteral("TOTAL REMOVED KOT ITEMS (") + QString::number(m_totalItems) + QStringLiteral(" Items / ")
           + QString::number(m_rows->count()) + QStringLiteral(" Records)");
}

QCoro::Task<ReportLoad> RestaurantRemovedKotItemsReportModel::fetch()
{
    const Request r = request();
    // Passes the domain's task on; the rows reach this model through the signals connected in the
    // constructor.
    return m_reports.fetchRemovedKotReportApi(r.rangeType, r.startDate, r.endDate);
}

QString RestaurantRemovedKotItemsReportModel::csvText() const
{
    // Exports the positions on screen, so the filters apply here too. The closing row has Total
    // and seven blanks for the eight columns before Qty, then the quantity, a blank under Removed
    // Time and the amount; a new column needs a cell in the heading, the record rows and this row.
    return csvTable({QStringLiteral("KOT Number"), QStringLiteral("Order Number"), QStringLiteral("Item Name"),
                     QStringLiteral("Variation"), QStringLiteral("Removed By"), QStringLiteral("Role"),
                     QStringLiteral("Table"), QStringLiteral("Cancellation Reason"), QStringLiteral("Qty"),
                     QStringLiteral("Removed Time"), QStringLiteral("Total Price")},
                    m_rows->positions(),
                    [this](qsizetype i) {
                        const Record &r = m_records.at(i);
                        return CsvRow()
                            .text(r.kotNumber)
                            .text(r.kotOrderNumber.value_or(QString()))
                            .text(r.itemName)
                            .text(r.variationName.value_or(QString()))
                            .text(r.removedBy)
                            .text(r.roleText())
                            .text(r.tableText())
                            .text(r.cancelReason)
                            .whole(r.quantity)
                            .text(exportMoment(r.removedAt))
                            .number(r.totalPrice);
                    },
                    CsvRow({QStringLiteral("Total"), QString(), QString(), QString(), QString(), QString(), QString(),
                            QString()})
                        .whole(m_totalItems)
                        .text(QString())
                        .number(m_totalAmount));
}

QString RestaurantRemovedKotItemsReportModel::reportTitle() const
{
    return QStringLiteral("Removed KOT Items Report");
}

QString RestaurantRemovedKotItemsReportModel::exportedText() const
{
    return QStringLiteral("Removed KOT items report exported successfully to CSV");
}
