/*
 * Shows the expense vouchers held by the money controller as a searchable, filterable list with
 * header and footer texts, and writes new, edited, settled and deleted vouchers back through that
 * controller. The list model keeps no vouchers itself: a shown row is turned by sourceRow() into a
 * position in the held list, and the controller's change signals rebuild that mapping. Header
 * figures describe the whole held list, footer figures only the shown rows. The form is filled by
 * startAdd() or startEdit(), and submit() then checks and sends it. Writes test the manage
 * permission first and run as coroutines, so code that resumes must expect that the screen has
 * been closed.
 */
#include "restaurant/views/expenses/RestaurantExpensesModel.h"
#include "restaurant/core/CountText.h"

#include "restaurant/controllers/money/ExpenseOperations.h"
#include "restaurant/controllers/money/MoneyDomain.h"
#include "restaurant/core/MoneyText.h"
#include "restaurant/models/RestaurantExpense.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/common/ListLoadNotice.h"
#include "restaurant/views/common/ViewDomains.h"

#include <QtCore/QPointer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

using namespace quenmora::expenses;

namespace {

// Runs a load without waiting; an exception is logged (the controller reports its own).
void startDetached(QCoro::Task<> task, const char *name)
{
    // The name is captured as a bare pointer and read only if the load fails, so it must outlive
    // the load; the callers pass string literals.
    task.then([] {}, [name](const std::exception &e) { qWarning() << name << "error:" << e.what(); });
}

// The form holds "no date" as an invalid QDateTime, while the controller calls take an empty
// optional.
std::optional<QDateTime> optionalDate(const QDateTime &dt)
{
    return dt.isValid() ? std::optional<QDateTime>(dt) : std::nullopt;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The list

RestaurantExpensesModel::RestaurantExpensesModel(QObject *parent)
    : RestaurantExpensesModel(quenmora::views::appDomains(), parent)
{
}

// The callback passes a change of the user's rights on as permissionsChanged, which makes QML read
// canManage again. The load notice gets this model as its parent, so it is not deleted here.
RestaurantExpensesModel::RestaurantExpensesModel(const quenmora::views::Domains &domains, QObject *parent)
    : RestaurantSearchListModel(parent), m_money(domains.money),
      m_rights(domains.admin, this, [this] { Q_EMIT permissionsChanged(); }),
      m_loadNotice(new ListLoadNotice(QStringLiteral("the expenses"), this))
{
    // The lambda tells the notice whether vouchers are held right now. It reads through m_money on
    // each call, so the controller has to outlive this model.
    m_loadNotice->follow(m_money, &MoneyDomain::expensesLoad, &MoneyDomain::expensesLoadChanged, m_money.expensesModel(),
                         [this] { return !m_money.expenses().isEmpty(); });
    // The counts of the header and footer follow whether the list ever loaded.
    connect(m_loadNotice, &ListLoadNotice::changed, this, &RestaurantExpensesModel::listChanged);

    // A change of the voucher list goes to reindex(), since positions and search texts come from
    // it. The other three signals change no voucher but feed texts and choices such as the totals
    // and the category names, so refilter() is enough for them.
    const auto update = [this] { refilter(); };
    connect(m_money.expensesModel(), &RestaurantListModel::changed, this, &RestaurantExpensesModel::reindex);
    connect(m_money.expenseCategoriesModel(), &RestaurantListModel::changed, this, update);
    connect(&m_money, &MoneyDomain::expensesMetaChanged, this, update);
    connect(&m_money, &MoneyDomain::isExpensesLoadingChanged, this, update);
    // The controller may already hold vouchers from an earlier visit, and no change signal would
    // announce those.
    reindex();
}

int RestaurantExpensesModel::sourceSize() const { return int(m_money.expenses().size()); }

// The argument is a position in the held list, not a shown row, and must be below sourceSize().
QStringList RestaurantExpensesModel::searchTexts(int sourceRow) const
{
    return expenseSearchTexts(m_money.expenses().at(sourceRow));
}

// The same kind of position as in searchTexts(); the category, status and method filters are
// tested here on the device, not by the server.
bool RestaurantExpensesModel::passes(int sourceRow) const
{
    return m_filter.passes(m_money.expenses().at(sourceRow));
}

QHash<int, QByteArray> RestaurantExpensesModel::roleNames() const
{
    // Delegates bind to these names, so a new role needs an entry here as well as a case in
    // data().
    return {{RecordRole, "record"},           {PositionRole, "position"},     {TitleRole, "title"},
            {CategoryRole, "categoryName"},   {AmountTextRole, "amountText"}, {DateTextRole, "dateText"},
            {IsPaidRole, "isPaid"},           {BadgeTextRole, "badgeText"},   {PaymentDateTextRole, "paymentDateText"},
            {DueDateTextRole, "dueDateText"}, {DueDateAlertRole, "dueDateAlert"}, {MethodTextRole, "methodText"},
            {MethodIconRole, "methodIcon"},   {PaidToRole, "paidTo"}};
}

QVariant RestaurantExpensesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    // Rows count only what is shown: if the filters leave positions 1 and 3, row 1 reads the
    // voucher at position 3. The reference below points into the held list and is used only within
    // this call.
    const int position = sourceRow(index.row());
    const RestaurantExpense &e = m_money.expenses().at(position);
    switch (role) {
    case RecordRole:
        return QVariant::fromValue(e);
    case PositionRole:
        return position;
    case TitleRole:
        return e.title;
    case CategoryRole:
        return e.categoryName;
    case AmountTextRole:
        return quenmora::money::rupeesUpToTwo(e.amount);
    case DateTextRole:
        return dateText(e.expenseDate);
    case IsPaidRole:
        return isPaid(e.paymentStatus);
    case BadgeTextRole:
        return statusBadgeText(e.paymentStatus);
    case PaymentDateTextRole:
        // A missing payment date reads "--", whereas a missing due date gives an empty text.
        return e.paymentDate ? dateText(*e.paymentDate) : QStringLiteral("--");
    case DueDateTextRole:
        return e.paymentDueDate ? dateText(*e.paymentDueDate) : QString();
    case DueDateAlertRole:
        return dueDateAlerts(e);
    case MethodTextRole:
        return methodText(e);
    case MethodIconRole:
        return methodIcon(heldMethod(e));
    case PaidToRole:
        return e.paidTo;
    default:
        return {};
    }
}

// Writes the setter of one filter field. The early return keeps an unchanged value from signalling
// and filtering again. The field is set before filtersChanged, so that the active count and the
// button text, which share that signal, are read with the new value.
#define EXPENSE_FILTER_SETTER(setter, field)                                                                \
    void RestaurantExpensesModel::setter(const QString &v)                                                  \
    {                                                                                                       \
        if (m_filter.field == v)                                                                            \
            return;                                                                                         \
        m_filter.field = v;                                                                                 \
        Q_EMIT filtersChanged();                                                                            \
        refilter();                                                                                         \
    }
EXPENSE_FILTER_SETTER(setSelectedCategory, category)
EXPENSE_FILTER_SETTER(setSelectedStatus, status)
EXPENSE_FILTER_SETTER(setSelectedMethod, method)
#undef EXPENSE_FILTER_SETTER

void RestaurantExpensesModel::setShowFilters(bool v)
{
    // Only the panel's visibility changes here. The filters stay in force while it is hidden, so
    // the rows need no new filtering.
    if (m_showFilters == v)
        return;
    m_showFilters = v;
    Q_EMIT filtersChanged();
}

QString RestaurantExpensesModel::filterButtonText() const
{
    const QString text = m_showFilters ? QStringLiteral("Hide Filter") : QStringLiteral("Filter");
    // With two filters in force the text is "Filter (2)" while the panel is hidden and "Hide
    // Filter (2)" while it is open.
    const int active = activeFiltersCount();
    return active > 0 ? text + QStringLiteral(" (%1)").arg(active) : text;
}

QStringList RestaurantExpensesModel::categories() const
{
    // Names come from the held categories and from the vouchers as well, so both lists have to be
    // followed for this property to stay current.
    return categoryNames(m_money.expenseCategories().items(), m_money.expenses().items());
}

QStringList RestaurantExpensesModel::methodFilters() const { return QStringList{QStringLiteral("All")} + methodLabels(); }

QString RestaurantExpensesModel::methodFilterText(const QString &value)
{
    // Only the label differs; the value stored in the filter stays "All".
    return value == QStringLiteral("All") ? QStringLiteral("All Methods") : value;
}

bool RestaurantExpensesModel::loadingOnly() const
{
    // True only for a load with nothing to show yet. A reload over held vouchers sets refreshing()
    // alone, so the rows can stay visible.
    return m_money.isExpensesLoading() && m_money.expenses().isEmpty();
}
bool RestaurantExpensesModel::refreshing() const { return m_money.isExpensesLoading(); }

// Vouchers that never loaded have no total, count or sums: the total reads "Not loaded" and the
// rest of the header line is empty.
QString RestaurantExpensesModel::totalText() const
{
    // Computed from the controller's meta data and the whole held list, so search and filters do
    // not alter it; footerTotalText() adds up the shown rows instead.
    return m_loadNotice->countText(
        quenmora::money::rupeesUpToTwo(totalsOf(m_money.expensesMeta(), m_money.expenses().items()).total));
}

QString RestaurantExpensesModel::countText() const
{
    // The separator is part of this text, so it disappears along with the count when the list
    // never loaded.
    return m_loadNotice->shownText(
        quenmora::counts::counted(m_money.expenses().size(), QStringLiteral("Voucher"), QStringLiteral("Vouchers"))
        + QStringLiteral(" • "));
}

QString RestaurantExpensesModel::paidText() const
{
    return m_loadNotice->shownText(
        QStringLiteral("Paid: ")
        + quenmora::money::plainRupees(totalsOf(m_money.expensesMeta(), m_money.expenses().items()).paid, 0));
}

QString RestaurantExpensesModel::pendingText() const
{
    // With nothing pending the whole part is left out, its leading separator included.
    const double pending = totalsOf(m_money.expensesMeta(), m_money.expenses().items()).pending;
    return pending > 0 ? m_loadNotice->shownText(QStringLiteral(" • Pending: ") + quenmora::money::plainRupees(pending, 0))
                       : QString();
}

QString RestaurantExpensesModel::footerCountText() const
{
    return m_loadNotice->shownText(QStringLiteral("Showing ") + quenmora::counts::counted(count(), QStringLiteral("expense voucher"), QStringLiteral("expense vouchers")));
}

QString RestaurantExpensesModel::footerTotalText() const
{
    // Sums the shown rows only: if positions 1 and 3 are shown with amounts 200 and 50.5, the sum
    // is 250.5. Without rows it stays 0.
    double sum = 0;
    for (int position : shownRows())
        sum += m_money.expenses().at(position).amount;
    return m_loadNotice->shownText(QStringLiteral("Total Displayed: ") + quenmora::money::rupeesUpToTwo(sum));
}

void RestaurantExpensesModel::open()
{
    // The three loads do not wait for one another and may end in any order; one that fails is
    // logged and does not stop the others.
    startDetached(m_money.fetchExpensesApi(), "fetchExpensesApi");
    startDetached(m_money.fetchExpenseCategoriesApi(), "fetchExpenseCategoriesApi");
    startDetached(m_money.fetchExpensePaymentMethodsApi(), "fetchExpensePaymentMethodsApi");
}

void RestaurantExpensesModel::refresh()
{
    // A refresh during a running load is dropped, not queued.
    if (m_money.isExpensesLoading())
        return;
    // Of the screen's state only the search text goes to the server; the chosen filters are
    // applied by passes() to what comes back.
    startDetached(m_money.fetchExpensesApi(std::nullopt, std::nullopt, optionalText(searchKey())), "fetchExpensesApi");
}

void RestaurantExpensesModel::resetFilters()
{
    // The fields are set directly, because each setter would signal and filter again. refilter()
    // is called after the search text is cleared so that the reset filters take effect even if
    // that text was already empty. The panel stays as it is, and nothing is loaded.
    m_filter.category = m_filter.status = m_filter.method = QStringLiteral("All");
    Q_EMIT filtersChanged();
    setSearchText(QString());
    refilter();
}

QString RestaurantExpensesModel::exportList()
{
    // Exports the held vouchers, not the shown rows, so the local filters do not narrow the file.
    const QList<RestaurantExpense> &list = m_money.expenses().items();
    if (list.isEmpty()) {
        RestaurantSnackbar::info(QStringLiteral("No expenses to export"));
        return QString();
    }
    const QString text = exportCsv(list);
    // The clipboard needs a QGuiApplication. Under a plain QCoreApplication the copy is skipped
    // and the caller still gets the text.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::clipboard()->setText(text);
    RestaurantSnackbar::success(QStringLiteral("Exported ")
                                + quenmora::counts::counted(list.size(), QStringLiteral("expense voucher"),
                                                            QStringLiteral("expense vouchers"))
                                + QStringLiteral(" to CSV (Copied to clipboard)"));
    return text;
}

QVariant RestaurantExpensesModel::expenseAt(int row) const
{
    // QML may pass -1 for "no row". The empty variant returned then is refused by deleteExpense(),
    // markPaid() and detailRows(), which test for a record.
    if (row < 0 || row >= count())
        return {};
    // The variant holds a copy, so it stays usable after the held list changes.
    return QVariant::fromValue(m_money.expenses().at(sourceRow(row)));
}

QString RestaurantExpensesModel::deleteQuestion(const QVariant &expense)
{
    // The namespace must be spelled out: inside the class the plain name finds this method, and
    // since a QString converts to a QVariant it would call itself without end.
    return quenmora::expenses::deleteQuestion(expense.value<RestaurantExpense>().title);
}

QVariantList RestaurantExpensesModel::detailRows(const QVariant &expense) const
{
    if (!expense.canConvert<RestaurantExpense>())
        return {};
    return quenmora::expenses::detailRows(expense.value<RestaurantExpense>());
}

namespace {
// Only a voucher the server numbered is deleted.
QCoro::Task<bool> deleteVoucher(MoneyDomain &money, RestaurantExpense e)
{
    if (e.id.isEmpty())
        co_return false;
    // The voucher is a by-value parameter, so its id and title live in the coroutine while it is
    // suspended; a reference into the held list could dangle once that list changes.
    QCoro::Task<bool> task = money.deleteExpenseApi(e.id, e.title);
    co_return co_await task;
}
}  // namespace

void RestaurantExpensesModel::deleteExpense(const QVariant &expense)
{
    // These refusals return without deleteFinished. A voucher with an empty id passes them and is
    // reported as not accepted.
    if (!expense.canConvert<RestaurantExpense>() || !m_rights.enforce(managePermission))
        return;
    QCoro::Task<bool> task = deleteVoucher(m_money, expense.value<RestaurantExpense>());
    task.then(
        [self = QPointer(this)](bool accepted) {
            // The model may be destroyed before the server answers; the guarded pointer is null
            // then and no signal is sent.
            if (self)
                Q_EMIT self->deleteFinished(accepted);
        },
        [](const std::exception &e) { qWarning() << "deleteExpenseApi error:" << e.what(); });
}

void RestaurantExpensesModel::markPaid(const QVariant &expense)
{
    if (!expense.canConvert<RestaurantExpense>() || !m_rights.enforce(managePermission))
        return;
    const RestaurantExpense e = expense.value<RestaurantExpense>();
    // Without a method to settle with, the user is told and nothing is sent, so markPaidFinished
    // does not follow.
    const std::optional<QString> method = settlementMethod(e, QString());
    if (!method) {
        RestaurantSnackbar::error(QStringLiteral("Choose how the voucher was paid before marking it paid"));
        return;
    }
    QCoro::Task<bool> task = quenmora::controller::markExpensePaid(m_money, e, *method);
    task.then(
        [self = QPointer(this)](bool accepted) {
            if (self)
                Q_EMIT self->markPaidFinished(accepted);
        },
        [](const std::exception &err) { qWarning() << "markExpensePaid error:" << err.what(); });
}

QCoro::Task<bool> RestaurantExpensesModel::deleteExpenseAt(int row)
{
    // Takes a shown row and copies its voucher before the first suspension. Nothing of the model
    // is used after the wait, so a list that changes meanwhile does no harm.
    if (row < 0 || row >= count() || !m_rights.enforce(managePermission))
        co_return false;
    QCoro::Task<bool> task = deleteVoucher(m_money, m_money.expenses().at(sourceRow(row)));
    co_return co_await task;
}

// ---------------------------------------------------------------------------------------------
// The voucher form

RestaurantExpenseForm::RestaurantExpenseForm(QObject *parent)
    : RestaurantExpenseForm(quenmora::views::appDomains(), parent)
{
}

// No callback is given for changed rights, since the form shows nothing that depends on them;
// submit() asks for the permission at the moment of sending.
RestaurantExpenseForm::RestaurantExpenseForm(const quenmora::views::Domains &domains, QObject *parent)
    : QObject(parent), m_money(domains.money), m_rights(domains.admin, this, {})
{
    // Categories may arrive after the form has opened; the choices are then rebuilt around the
    // current pick.
    connect(m_money.expenseCategoriesModel(), &RestaurantListModel::changed, this, [this] {
        refreshCategoryChoices();
        Q_EMIT changed();
    });
    // Gives a form that was just created complete defaults before QML first reads it.
    startAdd();
}

void RestaurantExpenseForm::setCategory(const QString &category)
{
    // Set before the comparison on purpose: choosing the category that is already shown counts as
    // a pick too, so a later category load does not replace it with the default.
    m_categoryPicked = true;
    if (m_category == category)
        return;
    m_category = category;
    Q_EMIT changed();
}

void RestaurantExpenseForm::refreshCategoryChoices()
{
    // The first name serves the list's filter and is no category, so it is cut off. A pick
    // survives only while its name is still among the choices; otherwise the code below drops it
    // and chooses a default again.
    m_categoryChoices = categoryNames(m_money.expenseCategories().items(), m_money.expenses().items()).mid(1);
    if (m_categoryPicked && m_categoryChoices.contains(m_category))
        return;
    m_categoryPicked = false;
    // An edited voucher goes back to its own category if that is offered. Otherwise the first
    // choice is taken, and the fixed name only when there are no choices at all.
    if (isEdit() && m_categoryChoices.contains(m_editingCategoryName))
        m_category = m_editingCategoryName;
    else
        m_category = m_categoryChoices.value(0, isEdit() ? QStringLiteral("Maintenance")
                                                         : QStringLiteral("Groceries & Raw Materials"));
}

QStringList RestaurantExpenseForm::methodChoices() const
{
    QStringList choices = methodLabels();
    // A voucher may hold a method the form does not know. It is added at the end so that the edit
    // form can show it as selected.
    if (!m_method.isEmpty() && !choices.contains(m_method))
        choices.append(m_method);
    return choices;
}

QStringList RestaurantExpenseForm::statusChoices() const
{
    QStringList choices{QStringLiteral("paid"), QStringLiteral("pending")};
    // Any other status the voucher holds is kept as a third choice, so opening the edit form does
    // not change it.
    if (!choices.contains(m_status))
        choices.append(m_status);
    return choices;
}

void RestaurantExpenseForm::startAdd(const QDateTime &now)
{
    // Clears the mark of an earlier submission; without this, a form that was accepted once could
    // not be sent again.
    m_submission.restart();
    m_editing.reset();
    m_editingCategoryId.reset();
    m_editingCategoryName.clear();
    m_editingMethod.clear();
    // This flag and the editing fields above have to be reset before the choices are refreshed,
    // because refreshCategoryChoices() reads them to find the default.
    m_categoryPicked = false;
    refreshCategoryChoices();
    m_title.clear();
    m_amount.clear();
    m_paidTo.clear();
    m_description.clear();
    m_method = QStringLiteral("Cash");
    m_status = QStringLiteral("paid");
    m_expenseDate = now;
    m_paymentDate = now;
    m_dueDate = QDateTime();
    Q_EMIT changed();
}

void RestaurantExpenseForm::startEdit(const QVariant &expense)
{
    m_submission.restart();
    const RestaurantExpense e = expense.value<RestaurantExpense>();
    m_editing = e.id;
    m_editingCategoryId = e.categoryId;
    m_editingCategoryName = e.categoryName;
    // Kept beside the label in m_method: when that label is not a known one and still equals this
    // value, submit() sends an empty method.
    m_editingMethod = e.paymentMethod;
    // A pick made for the previous voucher must not carry over, and the new voucher's category
    // name has to be in place before the refresh.
    m_categoryPicked = false;
    refreshCategoryChoices();
    m_title = e.title;
    // The amount is edited as text, and submit() turns it back into a number with amountOf().
    m_amount = shortestDecimal(e.amount);
    m_paidTo = e.paidTo;
    m_description = e.description.value_or(QString());
    // A voucher without a method opens as "Cash", and saving it sends that method.
    m_method = e.paymentMethod.isEmpty() ? QStringLiteral("Cash") : methodLabelFor(e.paymentMethod);
    // statusChoices() compares with lower-case words; "Paid" left as it is would be listed as a
    // third choice next to "paid".
    m_status = e.paymentStatus.toLower();
    m_expenseDate = e.expenseDate;
    m_paymentDate = e.paymentDate.value_or(QDateTime());
    m_dueDate = e.paymentDueDate.value_or(QDateTime());
    Q_EMIT changed();
}

QString RestaurantExpenseForm::dateTileText(const QDateTime &dt)
{
    return dt.isValid() ? shortDateText(dt) : QStringLiteral("--");
}

std::optional<Json> RestaurantExpenseForm::categoryId() const
{
    // The held categories are asked first. The id stored with the voucher serves only when the
    // name is not found there, for example before the categories have loaded.
    if (auto id = categoryIdFor(m_category, m_money.expenseCategories().items()))
        return id;
    // A voucher keeps the category the server filed it under.
    if (isEdit() && m_editingCategoryId && m_category == m_editingCategoryName)
        return Json(*m_editingCategoryId);
    return std::nullopt;
}

QString RestaurantExpenseForm::check() const
{
    // Title and amount are checked before the category, and only the first failure is returned.
    if (QString failed = voucherCheck(m_title, m_amount); !failed.isEmpty())
        return failed;
    if (!categoryId())
        return QStringLiteral("\"%1\" is not a known expense category; choose another or add it under Expense "
                              "Categories")
            .arg(m_category);
    return QString();
}

void RestaurantExpenseForm::save()
{
    // finished(false) also follows when nothing was sent: the permission is missing, a check
    // failed, or an earlier press is still being sent.
    QCoro::Task<bool> task = submit();
    task.then([self = QPointer(this)](bool accepted) {
        if (self)
            Q_EMIT self->finished(accepted);
    },
              [](const std::exception &e) { qWarning() << "expense form error:" << e.what(); });
}

QCoro::Task<bool> RestaurantExpenseForm::submit()
{
    // The refusals come before m_submission.begin(), so a form that is turned away is not left
    // marked as sending and can be corrected and saved again.
    if (!m_rights.enforce(RestaurantExpensesModel::managePermission))
        co_return false;
    if (const QString failed = check(); !failed.isEmpty()) {
        RestaurantSnackbar::error(failed);
        co_return false;
    }
    // The cleaned entries are copied into locals, which live in the coroutine and not in the form.
    const QString title = m_title.trimmed();
    const double amount = amountOf(m_amount);
    // Reading the optional without a test relies on check() having just found a category, with no
    // suspension in between.
    const Json category = *categoryId();
    // A method the voucher already held and the form does not know is left as the server has it.
    const QString method = methodLabels().contains(m_method) ? methodWireForm(m_method)
        : (isEdit() && m_method == m_editingMethod ? QString() : m_method);
    const QString description = m_description.trimmed();
    const QString paidTo = m_paidTo.trimmed();
    // One voucher per filling of the form: not while it is sent, nor once it was accepted.
    if (!m_submission.begin())
        co_return false;
    // Lets QML read saving() again, so the button is blocked while the request runs.
    Q_EMIT changed();
    // Must be taken before the first wait, since the form can be destroyed during it.
    const QPointer<RestaurantExpenseForm> self(this);
    bool accepted = false;
    if (isEdit()) {
        QCoro::Task<bool> task = quenmora::controller::updateExpense(
            m_money, *m_editing, title, category, amount, m_expenseDate, m_status, optionalDate(m_paymentDate),
            optionalDate(m_dueDate), method, description, paidTo);
        accepted = co_await task;
    } else {
        // If the payment date was cleared, a new voucher takes the expense date; the update above
        // passes no date in that case.
        QCoro::Task<bool> task = quenmora::controller::addExpense(
            m_money, title, category, amount, m_expenseDate, m_status,
            m_paymentDate.isValid() ? m_paymentDate : m_expenseDate, optionalDate(m_dueDate), method,
            optionalText(description), paidTo);
        accepted = co_await task;
    }
    // No member may be touched past this point if the form is gone; the result is a local and can
    // still be returned.
    if (!self)  // the form was closed meanwhile
        co_return accepted;
    // Ends the submission before changed() is sent, so that saving() is read in its new state: a
    // refused voucher can be sent again, an accepted one cannot until the form is started anew.
    m_submission.end(accepted);
    Q_EMIT changed();
    co_return accepted;
}
