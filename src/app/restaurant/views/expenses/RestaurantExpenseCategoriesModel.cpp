/*
 * Feeds the expense categories screen from the list the money controller holds, and sends the add,
 * edit and delete requests. The list model keeps no copy of the categories: its rows are mapped by
 * sourceRow() to positions in the controller's list, so a change there has to be followed by
 * reindex(). Fetches run detached, and their results come back through the controller's signals.
 * The form is filled by startAdd() or startEdit() before save(), and submit() then picks the
 * request by whether an id is being edited.
 */
#include "restaurant/views/expenses/RestaurantExpenseCategoriesModel.h"
#include "restaurant/core/CountText.h"
#include "restaurant/views/expenses/RestaurantExpensesModel.h"

#include "restaurant/controllers/money/MoneyDomain.h"
#include "restaurant/models/RestaurantExpense.h"
#include "restaurant/views/common/ListLoadNotice.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/expenses/ExpenseRules.h"

#include <QtCore/QPointer>

using namespace quenmora::expenses;

namespace {

// Nobody awaits the task, so the second callback is the place where an exception from the fetch
// gets logged. Success needs no step here, since the controller's signals update the model.
void startDetached(QCoro::Task<> task)
{
    task.then([] {}, [](const std::exception &e) { qWarning() << "fetchExpenseCategoriesApi error:" << e.what(); });
}

}  // namespace

RestaurantExpenseCategoriesModel::RestaurantExpenseCategoriesModel(QObject *parent)
    : RestaurantExpenseCategoriesModel(quenmora::views::appDomains(), parent)
{
}

// Holds the controller by reference, so the domains must outlive the model. The notice is a child
// of the model and is deleted with it.
RestaurantExpenseCategoriesModel::RestaurantExpenseCategoriesModel(const quenmora::views::Domains &domains,
                                                                   QObject *parent)
    : RestaurantSearchListModel(parent), m_money(domains.money),
      m_rights(domains.admin, this, [this] { Q_EMIT permissionsChanged(); }),
      m_loadNotice(new ListLoadNotice(QStringLiteral("the expense categories"), this))
{
    // The last argument lets the notice ask whether any categories are held at that moment.
    m_loadNotice->follow(m_money, &MoneyDomain::expenseCategoriesLoad, &MoneyDomain::expenseCategoriesLoadChanged,
                         m_money.expenseCategoriesModel(), [this] { return !m_money.expenseCategories().isEmpty(); });
    // The counts of the header and footer follow whether the list ever loaded.
    connect(m_loadNotice, &ListLoadNotice::changed, this, &RestaurantExpenseCategoriesModel::listChanged);

    // Both the list and the loading flag lead to reindex(). The direct call at the end covers
    // categories the controller already held before the connections were made, for which no signal
    // would come.
    const auto update = [this] { reindex(); };
    connect(m_money.expenseCategoriesModel(), &RestaurantListModel::changed, this, update);
    connect(&m_money, &MoneyDomain::isExpenseCategoriesLoadingChanged, this, update);
    reindex();
}

int RestaurantExpenseCategoriesModel::sourceSize() const { return int(m_money.expenseCategories().size()); }

// Takes a position in the controller's list, not a shown row, so sourceRow() must not be applied
// again.
QStringList RestaurantExpenseCategoriesModel::searchTexts(int sourceRow) const
{
    return categorySearchTexts(m_money.expenseCategories().at(sourceRow));
}

// QML delegates bind to these names, so renaming one here breaks the bindings that use it.
QHash<int, QByteArray> RestaurantExpenseCategoriesModel::roleNames() const
{
    return {{RecordRole, "record"},           {IdRole, "categoryId"},         {NameRole, "name"},
            {InitialRole, "initial"},         {DescriptionRole, "description"}, {IsActiveRole, "isActive"},
            {StatusTextRole, "statusText"},   {CreatedTextRole, "createdText"}};
}

// The row counts shown categories. If a search leaves the third and fifth, count() is 2 and row 1
// reads position 4 of the controller's list.
QVariant RestaurantExpenseCategoriesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const RestaurantExpenseCategoryRecord &r = m_money.expenseCategories().at(sourceRow(index.row()));
    switch (role) {
    case RecordRole:
        // The whole record in a QVariant, the form that startEdit() and deleteCategory() unpack.
        return QVariant::fromValue(r);
    case IdRole:
        return r.id;
    case NameRole:
        return r.name;
    case InitialRole:
        return categoryInitial(r.name);
    case DescriptionRole:
        return r.description.value_or(QString());
    case IsActiveRole:
        return r.isActive;
    case StatusTextRole:
        return r.isActive ? QStringLiteral("Active") : QStringLiteral("Inactive");
    case CreatedTextRole:
        return r.createdAt ? dateText(*r.createdAt) : QString();
    default:
        return {};
    }
}

// True just while there is nothing to show yet; during a reload the held categories stay visible
// and refreshing() tells of the load.
bool RestaurantExpenseCategoriesModel::loadingOnly() const
{
    return m_money.isExpenseCategoriesLoading() && m_money.expenseCategories().isEmpty();
}

bool RestaurantExpenseCategoriesModel::refreshing() const { return m_money.isExpenseCategoriesLoading(); }

// Counts the controller's whole list, as footerTotalText() does, so a search does not change it;
// footerShownText() uses count() and follows the search.
QString RestaurantExpenseCategoriesModel::badgeText() const
{
    return m_loadNotice->countText(quenmora::counts::counted(m_money.expenseCategories().size(), QStringLiteral("Category"), QStringLiteral("Categories")));
}

QString RestaurantExpenseCategoriesModel::footerShownText() const
{
    return m_loadNotice->shownText(QStringLiteral("Showing ") + quenmora::counts::counted(count(), QStringLiteral("category"), QStringLiteral("categories")));
}

QString RestaurantExpenseCategoriesModel::footerTotalText() const
{
    return m_loadNotice->countText(QStringLiteral("Total ") + quenmora::counts::counted(m_money.expenseCategories().size(), QStringLiteral("Category"), QStringLiteral("Categories")));
}

void RestaurantExpenseCategoriesModel::open() { startDetached(m_money.fetchExpenseCategoriesApi()); }

// Does nothing while a load runs, so repeated taps do not stack requests. An empty search key is
// left out of the request; open() sends none at all.
void RestaurantExpenseCategoriesModel::refresh()
{
    if (!m_money.isExpenseCategoriesLoading())
        startDetached(m_money.fetchExpenseCategoriesApi(optionalText(searchKey())));
}

// The row is a shown one, as in data(). A row out of range, such as -1 for no selection, gives an
// invalid QVariant.
QVariant RestaurantExpenseCategoriesModel::categoryAt(int row) const
{
    if (row < 0 || row >= count())
        return {};
    return QVariant::fromValue(m_money.expenseCategories().at(sourceRow(row)));
}

QString RestaurantExpenseCategoriesModel::deleteMessage(int row) const
{
    if (row < 0 || row >= count())
        return QString();
    return QStringLiteral("Are you sure you want to delete \"%1\"? This action cannot be undone.")
        .arg(m_money.expenseCategories().at(sourceRow(row)).name);
}

// Categories share the permission of the expenses screen. This answer is for showing or hiding
// controls; deleteCategory() and submit() check the right again themselves.
bool RestaurantExpenseCategoriesModel::canManage() const
{
    return m_rights.allows(RestaurantExpensesModel::managePermission);
}

// A QVariant without a category record converts to a default one, whose empty id ends the call
// here. Neither this return nor a refused permission emits deleteFinished.
void RestaurantExpenseCategoriesModel::deleteCategory(const QVariant &category)
{
    const RestaurantExpenseCategoryRecord r = category.value<RestaurantExpenseCategoryRecord>();
    if (r.id.isEmpty() || !m_rights.enforce(RestaurantExpensesModel::managePermission))
        return;
    QCoro::Task<bool> task = m_money.deleteExpenseCategoryApi(r.id, r.name);
    // The model may be destroyed while the request runs, so the callback holds a QPointer and
    // emits nothing once it is null.
    task.then(
        [self = QPointer(this)](bool accepted) {
            if (self)
                Q_EMIT self->deleteFinished(accepted);
        },
        [](const std::exception &e) { qWarning() << "deleteExpenseCategoryApi error:" << e.what(); });
}

// ---------------------------------------------------------------------------------------------

RestaurantExpenseCategoryForm::RestaurantExpenseCategoryForm(QObject *parent)
    : RestaurantExpenseCategoryForm(quenmora::views::appDomains(), parent)
{
}

// Passes no callback for permission changes: the form asks for the right when submit() runs.
RestaurantExpenseCategoryForm::RestaurantExpenseCategoryForm(const quenmora::views::Domains &domains, QObject *parent)
    : QObject(parent), m_money(domains.money), m_rights(domains.admin, this, {})
{
}

// Without an id in m_editing, submit() adds a category; resetting it keeps an earlier edit from
// being overwritten by the new entry.
void RestaurantExpenseCategoryForm::startAdd()
{
    m_editing.reset();
    m_name.clear();
    m_description.clear();
    m_nameError.clear();
    Q_EMIT changed();
}

// Copies the record's values, so typing changes the form alone until the update is sent.
void RestaurantExpenseCategoryForm::startEdit(const QVariant &category)
{
    const RestaurantExpenseCategoryRecord r = category.value<RestaurantExpenseCategoryRecord>();
    m_editing = r.id;
    m_name = r.name;
    m_description = r.description.value_or(QString());
    m_nameError.clear();
    Q_EMIT changed();
}

// finished(false) also comes when submit() stops at the permission or the name check, without a
// request. An exception is logged and emits nothing.
void RestaurantExpenseCategoryForm::save()
{
    QCoro::Task<bool> task = submit();
    task.then(
        [self = QPointer(this)](bool accepted) {
            if (self)
                Q_EMIT self->finished(accepted);
        },
        [](const std::exception &e) { qWarning() << "category form error:" << e.what(); });
}

// Runs without a pause up to the first co_await, so a name error is already set and announced when
// save() returns.
QCoro::Task<bool> RestaurantExpenseCategoryForm::submit()
{
    if (!m_rights.enforce(RestaurantExpensesModel::managePermission))
        co_return false;
    const QString name = m_name.trimmed();
    // Also clears the error of an earlier try once the name is filled in. The signal goes out
    // before the empty name ends the call, or the message would not show.
    m_nameError = name.isEmpty() ? QStringLiteral("Category name is required") : QString();
    Q_EMIT changed();
    if (name.isEmpty())
        co_return false;
    const QString description = m_description.trimmed();
    // A description cleared in the editor is sent cleared, not left out (which keeps the old one).
    if (m_editing) {
        QCoro::Task<bool> task = m_money.updateExpenseCategoryApi(*m_editing, name, description);
        co_return co_await task;
    }
    // A new category has no old description to clear, so an empty one is left out of the request.
    QCoro::Task<bool> task = m_money.addExpenseCategoryApi(name, optionalText(description));
    co_return co_await task;
}
