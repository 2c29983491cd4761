/*
 * Turns the expense rows held by the reports domain into three tabbed tables, their totals and a
 * CSV export. A changed answer runs rebuild, which parses the rows into m_source; refilter then
 * derives the position lists, totals and category groups, and showTab hands the active tab's
 * positions to m_rows. Those positions index m_source, except on the summary tab, where they index
 * m_groups, so m_tab and the positions must change together. Choosing a category or changing the
 * period refilters rows already loaded. Settling a voucher saves it through the money domain and
 * then loads the report again.
 */
#include "restaurant/views/reports/RestaurantExpenseReportModel.h"
#include "restaurant/core/CountText.h"

#include "restaurant/core/DateText.h"
#include "restaurant/controllers/money/MoneyDomain.h"
#include "restaurant/controllers/money/ExpenseOperations.h"
#include "restaurant/core/Clock.h"
#include "restaurant/core/MoneyText.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/expenses/ExpenseRules.h"
#include "restaurant/views/reports/RestaurantAuditReportRows.h"
#include "restaurant/views/reports/RestaurantReportValues.h"

#include <QtCore/QDebug>
#include <QtCore/QHash>
#include <QtCore/QPointer>

#include <QtCore/QLocale>

#include <algorithm>
#include <numeric>
#include "ThemeColours.h"

namespace theme = quenmora::theme;

using namespace quenmora::reports;

namespace {

// These keys are what chooseTab accepts from the view. The initial m_tab in the header must equal
// allTab, and the branches below treat whatever is neither of the first two as the all-expenses
// tab.
const QString outstandingTab = QStringLiteral("outstandingPaymentReport");
const QString summaryTab = QStringLiteral("expenseSummaryReport");
const QString allTab = QStringLiteral("allExpensesReport");

// "1 Voucher", "3 Vouchers".
QString vouchersCount(qint64 n)
{
    return quenmora::counts::counted(n, QStringLiteral("Voucher"), QStringLiteral("Vouchers"));
}

// Lower-cased so that "Paid" and "PAID" both match the lower-case words compared in refilter and
// rowFields.
QString statusOf(const RestaurantExpense &e)
{
    return e.paymentStatus.toLower();
}

// Empty when nobody is named, so a row never carries a bare "Vendor: " label; vendorText in
// rowFields shows a general supplier wording instead.
QString vendorLine(const RestaurantExpense &e)
{
    return e.paidTo.isEmpty() ? QString() : QStringLiteral("Vendor: ") + e.paidTo;
}

}  // namespace

// A share of 0.125 gives "12.5". The percent sign is left to rowFields, which needs the number
// with two different endings.
QString ExpenseCategorySummaryItem::percentText() const
{
    return quenmora::money::fixed(share * 100, 1);
}

RestaurantExpenseReportModel::RestaurantExpenseReportModel(QObject *parent)
    : RestaurantExpenseReportModel(quenmora::views::appDomains(), parent)
{
}

// The row model is given positions only and gets its values through rowFields, which reads this
// model's current lists. It is a child of this model, so it does not outlive the captured pointer.
RestaurantExpenseReportModel::RestaurantExpenseReportModel(const quenmora::views::Domains &domains, QObject *parent)
    : RestaurantReportScreenModel(domains, {.presets = PresetTable::ExpenseNine,
                                            .spelling = RangeSpelling::ExpenseCamel,
                                            .initialLabel = QStringLiteral("All Time"),
                                            .timeWindow = false},
                                  parent),
      m_rows(new RowPositionsModel([this](qsizetype i) { return rowFields(i); }, this)),
      m_money(domains.money)
{
    connect(m_reports.expenseReportItems().model(), &RestaurantListModel::changed, this,
        &RestaurantExpenseReportModel::rebuild);
    // The badge texts depend on the counts and on whether the report shows figures at all, so both
    // signals have to be passed on as countsChanged.
    connect(this, &RestaurantReportScreenModel::contentChanged, this, &RestaurantExpenseReportModel::countsChanged);
    connect(this, &RestaurantReportScreenModel::loadStateChanged, this, &RestaurantExpenseReportModel::countsChanged);
    // The domain may already hold rows from an earlier load, in which case no changed signal would
    // come to fill this new model.
    rebuild();
}

// Looks for keywords anywhere in the lower-cased name, and the first rule that matches wins. "Raw
// Milk" is therefore red through "raw" and never reaches the dairy rule, and "Barbecue" is cyan
// through "bar". Mind the order of the rules and short words when adding one; a name without a
// match gets the secondary text colour.
QString RestaurantExpenseReportModel::categoryColor(const QString &categoryName)
{
    static const std::pair<QStringList, theme::Colour> rules[] = {
        {{QStringLiteral("poultry"), QStringLiteral("meat"), QStringLiteral("raw")}, theme::red500},
        {{QStringLiteral("dairy"), QStringLiteral("milk"), QStringLiteral("cheese")}, theme::blue500},
        {{QStringLiteral("gas"), QStringLiteral("utilities")}, theme::amber500},
        {{QStringLiteral("packaging")}, theme::violet500},
        {{QStringLiteral("beverage"), QStringLiteral("bar")}, theme::cyan500},
        {{QStringLiteral("maintenance"), QStringLiteral("clean")}, theme::emerald500},
    };
    const QString name = categoryName.toLower();
    for (const auto &[words, colour] : rules) {
        for (const QString &w : words) {
            if (name.contains(w))
                return colour.name();
        }
    }
    return theme::textSecondary.name();
}

QString RestaurantExpenseReportModel::paymentModeIcon(const QString &method)
{
    const QString m = method.toLower();
    // No method named: the plain payment sign, not the cash one.
    if (m.isEmpty())
        return QStringLiteral("wallet");
    // The tests run in order on parts of the name, so "Bank card" gets the bank icon, not the card
    // one.
    if (m.contains(QLatin1String("bank")))
        return QStringLiteral("bank");
    if (m.contains(QLatin1String("upi")))
        return QStringLiteral("qr");
    if (m.contains(QLatin1String("card")))
        return QStringLiteral("card");
    // Cash and every other named method end here.
    return QStringLiteral("banknotes");
}

// Without a due date the term is 604800 seconds from the expense date: a voucher of 1 March 10:00
// UTC falls due on 8 March 10:00 UTC.
QDateTime RestaurantExpenseReportModel::dueDate(const RestaurantExpense &e)
{
    return e.paymentDueDate ? *e.paymentDueDate : e.expenseDate.addSecs(7 * 86400);
}

// A voucher due exactly now is not overdue yet. Only the date is looked at, so a caller that cares
// about the payment status must test that itself.
bool RestaurantExpenseReportModel::isOverdue(const RestaurantExpense &e, const QDateTime &now)
{
    return dueDate(e) < now;
}

// The index serves both m_source and m_instants, which must stay parallel. An absent period means
// no date test, and the category has to match exactly, letter case included.
bool RestaurantExpenseReportModel::passes(qsizetype i, const std::optional<PeriodTest> &period) const
{
    const RestaurantExpense &e = m_source.at(i);
    const bool inPeriod = !period || period->contains(m_instants.at(i));
    return inPeriod && (m_category == QLatin1String("All Categories") || e.categoryName == m_category)
           && searchMatches(searchQuery(), {e.title, e.paidTo, e.categoryName});
}

void RestaurantExpenseReportModel::rebuild()
{
    // One reading of the clock serves every row of this pass.
    const QDateTime now = quenmora::Clock::now();
    m_source.clear();
    m_instants.clear();
    QStringList categories;
    for (const Json &row : m_reports.expenseReportItems().items()) {
        // A row that is not an object is read as an empty one instead of being skipped, so each
        // item of the answer still gives one expense.
        m_source.append(expenseFromReportRow(row.is_object() ? row : Json::object(), now));
        // The instant is worked out once per load, so refiltering need not convert dates again. It
        // must be appended in the same pass as the expense to keep the two lists aligned.
        m_instants.append(PeriodTest::instantOf(m_source.constLast().expenseDate));
        categories.append(m_source.constLast().categoryName);
    }
    // The options come from all loaded rows, not the filtered ones; otherwise choosing one
    // category would remove the others from the dropdown.
    m_categoryOptions = filterOptions(QStringLiteral("All Categories"), categories);
    refilter();
}

// Recomputes everything that depends on the filters in one pass over m_source, so the totals, the
// groups and both position lists always describe the same set of expenses.
void RestaurantExpenseReportModel::refilter()
{

    // From here until showTab the row model still holds the old positions, so nothing in between
    // may ask it for row values.
    m_filtered.clear();
    m_pending.clear();
    m_gross = m_outstanding = m_paid = 0;
    m_groups.clear();
    // Maps a category name to its place in m_groups. The places hold only until the groups are
    // sorted below.
    QHash<QString, qsizetype> groupAt;
    // "All Time" takes every expense, whatever its date.
    std::optional<PeriodTest> period;
    // For a bounded range the dates are tested here as well as sent in fetch, so a changed period
    // narrows the loaded rows at once.
    if (dateRangeType() != QLatin1String("All Time"))
        period.emplace(startDate(), endDate());
    for (qsizetype i = 0; i < m_source.size(); ++i) {
        const RestaurantExpense &e = m_source.at(i);
        if (!passes(i, period))
            continue;
        m_filtered.append(i);
        m_gross += e.amount;
        const QString status = statusOf(e);
        // A status other than pending or paid counts towards the gross total only. With 100
        // pending, 250 paid and 50 of another status, gross is 400, outstanding 100 and paid 250.
        if (status == QLatin1String("pending")) {
            m_pending.append(i);
            m_outstanding += e.amount;
        } else if (status == QLatin1String("paid")) {
            m_paid += e.amount;
        }
        auto at = groupAt.constFind(e.categoryName);
        if (at == groupAt.constEnd()) {
            // The size before the append is the new group's index, so the insert has to come
            // first.
            at = groupAt.insert(e.categoryName, m_groups.size());
            m_groups.append({e.categoryName, 0, 0, 0, categoryColor(e.categoryName)});
        }
        m_groups[*at].count += 1;
        m_groups[*at].totalAmount += e.amount;
    }
    // Shares need the final gross total, hence a second pass: groups of 300 and 100 get 0.75 and
    // 0.25. A gross total of zero or less gives 0 and avoids the division.
    for (ExpenseCategorySummaryItem &g : m_groups)
        g.share = m_gross > 0 ? g.totalAmount / m_gross : 0;
    // Largest total first; the stable sort leaves groups with equal totals in the order in which
    // their first expense was met.
    std::stable_sort(m_groups.begin(), m_groups.end(),
                     [](const ExpenseCategorySummaryItem &a, const ExpenseCategorySummaryItem &b) {
                         return a.totalAmount > b.totalAmount;
                     });
    showTab();
}

// Gives the row model the positions for the active tab. The signal goes out even if only the tab
// changed, because the footer, the empty-state texts and activeTab all depend on m_tab.
void RestaurantExpenseReportModel::showTab()
{
    if (m_tab == outstandingTab) {
        m_rows->setPositions(m_pending);
    } else if (m_tab == summaryTab) {
        QList<qsizetype> all(m_groups.size());
        // The groups are already in display order, so their positions are simply 0, 1, 2 and so
        // on.
        std::iota(all.begin(), all.end(), qsizetype(0));
        m_rows->setPositions(std::move(all));
    } else {
        m_rows->setPositions(m_filtered);
    }
    Q_EMIT contentChanged();
}

// The meaning of the position depends on the tab: a place in m_groups on the summary tab, a place
// in m_source on the other two. The two kinds of row also have different field names, so a
// delegate must match its tab.
QVariantMap RestaurantExpenseReportModel::rowFields(qsizetype i) const
{
    if (m_tab == summaryTab) {
        const ExpenseCategorySummaryItem &g = m_groups.at(i);
        return {{QStringLiteral("name"), g.categoryName},
                {QStringLiteral("color"), g.color},
                {QStringLiteral("billsText"), QString::number(g.count) + QStringLiteral(" bills")},
                {QStringLiteral("recordedText"), QString::number(g.count) + QStringLiteral(" bills recorded")},
                {QStringLiteral("share"), std::clamp(g.share, 0.0, 1.0)},
                {QStringLiteral("percentText"), g.percentText() + QLatin1Char('%')},
                {QStringLiteral("percentOfTotalText"), g.percentText() + QStringLiteral("% of total")},
                {QStringLiteral("totalText"), formatCurrency(g.totalAmount)}};
    }
    const RestaurantExpense &e = m_source.at(i);
    // The clock is read each time the fields are asked for, so the overdue mark reflects that
    // moment and not the time of loading.
    const QDateTime now = quenmora::Clock::now();
    const bool overdue = isOverdue(e, now);
    // Only two states are shown: whatever is not "paid" reads as "Pending".
    const bool paid = statusOf(e) == QLatin1String("paid");
    return {{QStringLiteral("title"), e.title},
            {QStringLiteral("vendorText"), e.paidTo.isEmpty() ? QStringLiteral("Wholesale Supplier") : e.paidTo},
            {QStringLiteral("vendorLine"), vendorLine(e)},
            {QStringLiteral("categoryName"), e.categoryName},
            {QStringLiteral("color"), categoryColor(e.categoryName)},
            {QStringLiteral("methodText"), quenmora::expenses::methodText(e)},
            {QStringLiteral("methodIcon"), paymentModeIcon(quenmora::expenses::heldMethod(e))},
            {QStringLiteral("dateText"), dayText(e.expenseDate)},
            {QStringLiteral("dueText"), dayText(dueDate(e))},
            {QStringLiteral("dueShortText"), QStringLiteral("Due: ") + quenmora::dates::text(dueDate(e), quenmora::dates::Style::dayMonth)},
            {QStringLiteral("overdue"), overdue},
            {QStringLiteral("dueStatusText"), overdue ? QStringLiteral("Overdue") : QStringLiteral("Pending")},
            {QStringLiteral("paid"), paid},
            {QStringLiteral("statusText"), paid ? QStringLiteral("Paid") : QStringLiteral("Pending")},
            {QStringLiteral("amountText"), formatCurrency(e.amount)}};
}

// Compares the displayed texts, not the moments, so a range that starts and ends on the same shown
// day is written as a single date.
QString RestaurantExpenseReportModel::periodLine() const
{
    const QString from = displayDate(startDate());
    const QString to = displayDate(endDate());
    if (from == to)
        return QStringLiteral("Expense data for ") + from;
    return QStringLiteral("Expense data from ") + from + QStringLiteral(" to ") + to;
}

QString RestaurantExpenseReportModel::grossText() const
{
    return formatCurrency(m_gross);
}

QString RestaurantExpenseReportModel::outstandingText() const
{
    return formatCurrency(m_outstanding);
}

QString RestaurantExpenseReportModel::pendingVouchersText() const
{
    return quenmora::counts::counted(m_pending.size(), QStringLiteral("pending voucher"), QStringLiteral("pending vouchers"));
}

QString RestaurantExpenseReportModel::paidText() const
{
    return formatCurrency(m_paid);
}

QString RestaurantExpenseReportModel::categoriesText() const
{
    return quenmora::counts::counted(m_groups.size(), QStringLiteral("Category"), QStringLiteral("Categories"));
}

int RestaurantExpenseReportModel::categoryIndex() const
{
    return shownOption(m_categoryOptions, m_category);
}

// The count in brackets follows the list being shown: pending vouchers on the outstanding tab,
// filtered ones on the all-expenses tab. The summary footer has none, since its rows are
// categories.
QString RestaurantExpenseReportModel::footerText() const
{
    if (m_tab == outstandingTab)
        return QStringLiteral("TOTAL OUTSTANDING DUES (") + vouchersCount(m_pending.size()) + QLatin1Char(')');
    if (m_tab == summaryTab)
        return QStringLiteral("TOTAL EXPENSES");
    return QStringLiteral("TOTAL EXPENSES (") + vouchersCount(m_filtered.size()) + QLatin1Char(')');
}

// The summary and all-expenses tabs share the gross total, because every filtered expense belongs
// to exactly one group.
QString RestaurantExpenseReportModel::footerAmountText() const
{
    return formatCurrency(m_tab == outstandingTab ? m_outstanding : m_gross);
}

QString RestaurantExpenseReportModel::emptyTitle() const
{
    if (m_tab == outstandingTab)
        return QStringLiteral("No Outstanding Payments Found");
    if (m_tab == summaryTab)
        return QStringLiteral("No Expense Categories Recorded");
    return QStringLiteral("No Expenses Found");
}

QString RestaurantExpenseReportModel::emptyMessage() const
{
    if (m_tab == outstandingTab)
        return wide() ? QStringLiteral("All vendor bills and procurement expenses are settled for this period.")
                      : QStringLiteral("All vendor bills are settled for this period.");
    if (m_tab == summaryTab)
        return QStringLiteral("No expenses recorded in the selected period.");
    return QStringLiteral("No expense records found matching the filter criteria.");
}

QString RestaurantExpenseReportModel::emptyIcon() const
{
    if (m_tab == outstandingTab)
        return QStringLiteral("checkCircle");
    if (m_tab == summaryTab)
        return QStringLiteral("pie");
    return QStringLiteral("receipt");
}

// An unknown key leaves the current tab as it is. The lists do not depend on the tab, so showing
// another one needs no refiltering.
void RestaurantExpenseReportModel::chooseTab(const QString &key)
{
    if (key != outstandingTab && key != summaryTab && key != allTab)
        return;
    // Must be set before showTab, since rowFields uses it to decide which list a position refers
    // to.
    m_tab = key;
    showTab();
}

void RestaurantExpenseReportModel::chooseCategory(const QString &category)
{
    // Only a null string is ignored. An empty but non-null one is taken as a choice and matches
    // expenses whose category name is empty.
    if (category.isNull())
        return;
    m_category = category;
    refilter();
}

// The index is a row's place on the outstanding tab, so it goes through m_pending first: with
// m_pending holding 2 and 5, index 1 means m_source entry 5. On another tab the same index would
// mean a different row, hence the tab check.
QVariantMap RestaurantExpenseReportModel::settleQuestion(int index) const
{
    if (m_tab != outstandingTab || index < 0 || index >= m_pending.size())
        return {};
    const RestaurantExpense &voucher = m_source.at(m_pending.at(index));
    if (voucher.id.trimmed().isEmpty())
        return {};
    // The id travels with the question and comes back to settle, so the answer still finds its
    // voucher if the rows were rebuilt while the dialog was open.
    return {{QStringLiteral("id"), voucher.id},
            {QStringLiteral("title"), QStringLiteral("Mark as Paid?")},
            {QStringLiteral("question"), QStringLiteral("Mark voucher \"") + voucher.title + QStringLiteral("\" of ")
                                             + formatCurrency(voucher.amount) + QStringLiteral(" as settled & paid?")},
            {QStringLiteral("needsMethod"), !voucher.paymentMethodGiven},
            {QStringLiteral("methods"), quenmora::expenses::methodLabels()}};
}

// Checks the right to manage expenses again, since this can be invoked without going through
// canSettle. The voucher is looked up by id among those still pending, so one that a reload shows
// as paid is not sent again.
void RestaurantExpenseReportModel::settle(const QString &voucherId, const QString &methodLabel)
{
    if (!m_rights.enforce(quenmora::permissions::manageExpenses))
        return;
    // The voucher the question was asked for, while it is still outstanding.
    const auto at = std::find_if(m_pending.cbegin(), m_pending.cend(),
                                 [&](qsizetype i) { return m_source.at(i).id == voucherId; });
    // A blank id must be refused even when the search succeeded, because it would match any
    // pending voucher that has no id.
    if (voucherId.trimmed().isEmpty() || at == m_pending.cend())
        return;
    // A copy, because rebuild clears m_source and the save may still be running then.
    const RestaurantExpense voucher = m_source.at(*at);
    const std::optional<QString> method = quenmora::expenses::settlementMethod(voucher, methodLabel);
    if (!method) {
        RestaurantSnackbar::error(QStringLiteral("Choose how the voucher was paid before marking it paid"));
        return;
    }
    // Nothing waits for this task, so an exception from the save is caught and logged here.
    settleVoucher(voucher, *method).then([] {}, [](const std::exception &e) { qWarning() << "settle error:" << e.what(); });
}

// The parameters are taken by value because the coroutine goes on after settle has returned and
// its local variables are gone.
QCoro::Task<> RestaurantExpenseReportModel::settleVoucher(RestaurantExpense voucher, QString method)
{
    // The model can be destroyed while the save is under way. After the await, it may be touched
    // only through this pointer and only if it is still set.
    QPointer<RestaurantExpenseReportModel> self(this);
    auto save = quenmora::controller::markExpensePaid(m_money, voucher, method);
    const bool saved = co_await std::move(save);
    // An unsuccessful save leaves the report as it was; after a successful one the new status and
    // totals come from a fresh load, not from a local edit.
    if (saved && self)
        self->loadReport();
}

QCoro::Task<ReportLoad> RestaurantExpenseReportModel::fetch()
{
    const Request r = request();
    const bool allTime = dateRangeType() == QLatin1String("All Time");
    std::optional<QString> start, end;
    // For "All Time" both dates stay unset, so the request carries no bounds, in line with
    // refilter, which then skips the date test.
    if (!allTime) {
        start = r.startDate;
        end = r.endDate;
    }
    return m_reports.fetchExpenseReportApi(r.rangeType, start, end);
}

// Writes the active tab as currently filtered. The summary has one line per category; the other
// two tabs share a seven-column layout with one line per voucher.
QString RestaurantExpenseReportModel::csvText() const
{
    if (m_tab == summaryTab) {
        // Each filtered expense was counted in one group, so this sum equals the number of
        // filtered vouchers.
        const qint64 vouchers = std::accumulate(m_groups.cbegin(), m_groups.cend(), qint64(0),
                                                [](qint64 n, const ExpenseCategorySummaryItem &g) { return n + g.count; });
        return csvTable({QStringLiteral("Expense Category"), QStringLiteral("Vouchers / Bills"),
                         QStringLiteral("Percentage of Total"), QStringLiteral("Total Spent")},
                        m_groups,
                        [](const ExpenseCategorySummaryItem &g) {
                            return CsvRow().text(g.categoryName).whole(g.count).number(g.share * 100, 1).number(g.totalAmount);
                        },
                        CsvRow({QStringLiteral("Total")}).whole(vouchers).text(QString()).number(m_gross));
    }
    // This flag picks the rows, the sixth column (due date or status) and the total together, so
    // that the three agree.
    const bool outstanding = m_tab == outstandingTab;
    return csvTable({QStringLiteral("Expense / Title"), QStringLiteral("Vendor"), QStringLiteral("Date"),
                     QStringLiteral("Category"), QStringLiteral("Payment Mode"),
                     outstanding ? QStringLiteral("Due Date") : QStringLiteral("Status"), QStringLiteral("Amount")},
                    outstanding ? m_pending : m_filtered,
                    [this, outstanding](qsizetype i) {
                        // Both position lists index m_source, so one row writer serves either tab.
                        const RestaurantExpense &e = m_source.at(i);
                        return CsvRow()
                            .text(e.title)
                            .text(e.paidTo)
                            .text(requestDate(e.expenseDate))
                            .text(e.categoryName)
                            .text(quenmora::expenses::heldMethod(e).isEmpty()
                                      ? QString()
                                      : quenmora::expenses::methodLabelFor(quenmora::expenses::heldMethod(e)))
                            .text(outstanding ? requestDate(dueDate(e)) : e.paymentStatus)
                            .number(e.amount);
                    },
                    CsvRow({QStringLiteral("Total"), QString(), QString(), QString(), QString(), QString()})
                        .number(outstanding ? m_outstanding : m_gross));
}

QString RestaurantExpenseReportModel::reportTitle() const
{
    return QStringLiteral("Expense Report");
}

// Must agree with fetch and refilter, which ignore the dates for "All Time"; naming the dates here
// would describe a limit that was not applied.
QString RestaurantExpenseReportModel::exportPeriodText() const
{
    // "All Time" asks for every voucher, whatever its date.
    if (dateRangeType() == QLatin1String("All Time"))
        return dateRangeType();
    return RestaurantReportScreenModel::exportPeriodText();
}

QString RestaurantExpenseReportModel::exportedText() const
{
    if (m_tab == outstandingTab)
        return QStringLiteral("Outstanding Payments exported successfully to CSV");
    if (m_tab == summaryTab)
        return QStringLiteral("Expense Category Summary exported successfully to CSV");
    return QStringLiteral("All Expenses Log exported successfully to CSV");
}

// A loaded report with nothing to count still gives "0", which is different from the empty text
// used while there are no figures.
QString RestaurantExpenseReportModel::tabCountText(int count) const
{
    return showsFigures() ? QString::number(count) : QString();
}
