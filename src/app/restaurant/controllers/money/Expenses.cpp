// Expenses, expense categories and the payment methods of expenses. The whole family tests
// "success", reports exceptions as "Failed to ...: " and logs with "[RestaurantController] ".
#include "restaurant/controllers/money/MoneyDomain.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/controllers/money/ExpenseOperations.h"
#include "restaurant/core/Clock.h"
#include "restaurant/models/RestaurantExpense.h"
#include "restaurant/models/RestaurantPayment.h"
#include "restaurant/services/RestaurantApiService.h"

using namespace quenmora::controller;
using quenmora::wire::present;
using quenmora::wire::textForm;
using quenmora::wire::toUtf8;

namespace {

// Ends in "Error " so that an activity completes the sentence, as in "[RestaurantController] Error
// fetching expenses: ".
const QString kLog = QStringLiteral("[RestaurantController] Error ");

// The year-month-day of a date-time as it is held.
std::string datePart(const QDateTime &dt) { return toUtf8(dt.date().toString(Qt::ISODate)); }

// The entries of "data" when the reply passes; an entry that is not a map fails the whole load.
const MoneyDomain::Json *successList(const MoneyDomain::Json &reply)
{
    // Null covers a refused reply as well as one whose "data" is missing or not an array. An empty
    // array is still a valid list, so the loads that use it replace what they hold with nothing.
    if (!passes(reply, SuccessTest::success))
        return nullptr;
    const MoneyDomain::Json *data = present(reply, "data");
    if (!data || !data->is_array())
        return nullptr;
    // All entries are checked before the caller parses the first one. When the third entry is a
    // plain number, the throw comes while the caller's held list is still untouched, so no
    // half-read list can appear.
    for (const auto &entry : *data) {
        if (!entry.is_object())
            throw quenmora::wire::ParseError("an entry of \"data\" is not an object: " + entry.dump());
    }
    return data;
}

// Builds the records in the order of the reply through T::fromJson. The callers pass a list from
// successList, so each entry is known to be an object here.
template <class T>
QList<T> parsed(const MoneyDomain::Json &list)
{
    QList<T> out;
    for (const auto &entry : list)
        out.append(T::fromJson(entry));
    return out;
}

// A save of the family: the server's text or the fixed one on success, the first field error
// (list form only) on refusal.
Operation expenseSave(const char *name, const QString &activity, const QString &successText,
                      const QString &failureText)
{
    // The failure text does two jobs: it is the fixed text for a refusal and, with ": " added, the
    // prefix for an exception. Callers complete the result before running it: they set the subject
    // and the read-back, and the target where a record already exists. The deletes also swap the
    // refusal chain, and markExpensePaid the banner.
    return Operation{.name = name,
                     .registration = Registration::none,
                     .test = SuccessTest::success,
                     .successText = successText,
                     .refusal = Chain::firstFieldErrorListOnly,
                     .failureText = failureText,
                     .exceptionPrefix = failureText + QStringLiteral(": "),
                     .exceptionLog = kLog + activity + QStringLiteral(": ")};
}

// The vouchers of one day whose texts hold the title, as the server lists them: the read sure to
// hold a voucher of that title and date (the screen's list is one page of its own filter).
constexpr int kVoucherPage = 50;
ListRead vouchersOf(const QString &title, const QString &day)
{
    // The day is both the start and the end of the range, which keeps the answer to that one day.
    // The title is trimmed first and then cut, so leading spaces do not use up the 100 characters.
    const QString search = title.trimmed().left(100);
    return listOf([search, day](RestaurantApiService &api) { return api.getExpenses(search, day, day); }, {"data"});
}

// Whether a voucher read back carries what an expense save sent (the payment method as the
// server keeps it, in lower case).
Match carriesExpense(Json body)
{
    // The body came in by value, so lowering the method changes this copy and not what is sent.
    // "Bank_Transfer" goes out as written and is compared as "bank_transfer".
    if (const Json *method = present(body, "payment_method"); method && method->is_string())
        body["payment_method"] = toUtf8(QString::fromStdString(method->get<std::string>()).toLower());
    // The body need not hold all of these keys: markExpensePaid passes just the status, the
    // payment date and the method.
    return carriesAll(std::move(body), {"expense_title", "expense_category_id", "amount", "expense_date",
                                        "payment_status", "payment_date", "payment_due_date", "payment_method",
                                        "paid_to", "description"});
}

QString voucherSubject(const QString &title) { return QStringLiteral("Expense \"") + title + QLatin1Char('"'); }

// The voucher of this id as held in the list, when it is.
std::optional<RestaurantExpense> heldVoucher(const MoneyDomain &c, const QString &id)
{
    // The result is a copy, not a reference into the list. A reload may replace the list while a
    // save is waiting, and the copy still shows the voucher as it was before.
    const qsizetype i = c.expenses().indexWhere([&](const RestaurantExpense &e) { return e.id == id; });
    return i >= 0 ? std::optional<RestaurantExpense>(c.expenses().at(i)) : std::nullopt;
}

// The voucher of this id read back where it was (held) and where the save puts it.
RecordRead voucherRead(const QString &id, const std::optional<RestaurantExpense> &held, const QString &title,
                       const QString &day)
{
    ListRead where = vouchersOf(title, day);
    // A save that changes the title or the day moves the voucher to another search. If "Rent"
    // becomes "Shop rent", the voucher is found under "Rent" when the save did not take hold and
    // under "Shop rent" when it did, so both places are read. With title and day unchanged, the
    // two searches would be the same and one is enough.
    if (held && (held->title != title || datePart(held->expenseDate) != toUtf8(day)))
        where = bothOf(vouchersOf(held->title, QString::fromStdString(datePart(held->expenseDate))), where);
    return recordInPage(where, id, kVoucherPage);
}

// Every expense category as the server lists them (the screen's list may be a search).
ListRead allExpenseCategories()
{
    return listOf([](RestaurantApiService &api) { return api.getExpenseCategories(std::nullopt); }, {"data"});
}

QString categorySubject(const QString &name) { return QStringLiteral("Category \"") + name.trimmed() + QLatin1Char('"'); }

}  // namespace

MoneyDomain::MoneyDomain(BranchId currentBranchId, Answers answers, QObject *parent)
    : DomainBase(std::move(answers), parent), m_currentBranchId(std::move(currentBranchId))
{
    // totalDueAmount is added up anew on each call and stored nowhere. This link passes a change
    // of the list on as a change of the total, so whoever shows the total knows to ask again.
    connect(m_duePayments.model(), &RestaurantListModel::changed, this, &MoneyDomain::totalDueAmountChanged);
}

MoneyDomain::~MoneyDomain() = default;

// Goes further than clearLoadedData: the load records, the expenses meta and the payment methods
// go back to their empty state too, so no load result of the old session stays beside an emptied
// list. The busy flags are not touched here; resetBusyFlags lowers them.
void MoneyDomain::clearSessionState()
{
    m_paymentsReloadPending = false;
    setPaymentsLoad({});
    setDuePaymentsLoad({});
    setExpensesLoad({});
    setExpenseCategoriesLoad({});
    m_expenses.clear();
    setExpensesMeta(Json::object());
    setExpensePaymentMethods({});
    m_payments.clear();
    m_expenseCategories.clear();
    m_duePayments.clear();
}

// Lowers the flags and stops no load that is still running. For due payments the flag is also a
// gate: fetchDuePaymentsApi returns at once while it is up, so lowering it lets a new load start.
void MoneyDomain::resetBusyFlags()
{
    setIsExpensesLoading(false);
    setIsExpenseCategoriesLoading(false);
    setIsPaymentsLoading(false);
    setIsDuePaymentsLoading(false);
}

// Empties the four record lists and nothing else. The load records, the expenses meta and the
// payment methods keep their values.
void MoneyDomain::clearLoadedData()
{
    m_expenses.clear();
    m_payments.clear();
    m_expenseCategories.clear();
    m_duePayments.clear();
}

// ---- Loads ---------------------------------------------------------------------------------

QCoro::Task<> MoneyDomain::fetchExpensesApi(std::optional<QString> startDate, std::optional<QString> endDate,
                                                     std::optional<QString> search)
{
    const Load load{.name = "fetchExpensesApi",
                    .registration = Registration::none,
                    .busy = [this](bool on) { setIsExpensesLoading(on); },
                    .exceptionLog = kLog + QStringLiteral("fetching expenses: ")};
    // The order changes here: this method takes start, end, search, while getExpenses takes the
    // search first. All three have the same type, so a mix-up would compile and filter by the
    // wrong values.
    const Request request = [search, startDate, endDate](RestaurantApiService &api) {
        return api.getExpenses(search, startDate, endDate);
    };
    const ListLoadRecord record{.get = [this]() -> const ListLoad & { return expensesLoad(); },
                                .set = [this](const ListLoad &l) { setExpensesLoad(l); },
                                .failureText = QStringLiteral("Failed to load expenses")};
    // The returned bool tells runListLoad whether the reply gave a list. On false, neither the
    // expenses nor their meta has been changed.
    const Take take = [this](const Json &reply) {
        const Json *list = successList(reply);
        if (!list)
            return false;
        m_expenses.replace(parsed<RestaurantExpense>(*list));
        // A reply without a "meta" object leaves the meta of the load before it in place.
        if (const Json *meta = present(reply, "meta"); meta && meta->is_object())
            setExpensesMeta(*meta);
        return true;
    };
    co_await runListLoad(load, record, request, take);
}

QCoro::Task<> MoneyDomain::fetchExpenseCategoriesApi(std::optional<QString> search)
{
    const Load load{.name = "fetchExpenseCategoriesApi",
                    .registration = Registration::none,
                    .busy = [this](bool on) { setIsExpenseCategoriesLoading(on); },
                    .exceptionLog = kLog + QStringLiteral("fetching expense categories: ")};
    const Request request = [search](RestaurantApiService &api) { return api.getExpenseCategories(search); };
    const ListLoadRecord record{.get = [this]() -> const ListLoad & { return expenseCategoriesLoad(); },
                                .set = [this](const ListLoad &l) { setExpenseCategoriesLoad(l); },
                                .failureText = QStringLiteral("Failed to load expense categories")};
    // An accepted reply replaces the whole held list, also when a search narrowed it. That is why
    // the category saves read back through allExpenseCategories and not from m_expenseCategories.
    const Take take = [this](const Json &reply) {
        const Json *list = successList(reply);
        if (list)
            m_expenseCategories.replace(parsed<RestaurantExpenseCategoryRecord>(*list));
        return list != nullptr;
    };
    co_await runListLoad(load, record, request, take);
}

QCoro::Task<> MoneyDomain::fetchExpensePaymentMethodsApi()
{
    // This load has no busy flag and no list-load record, so it goes through runLoad with a plain
    // apply step that reports nothing back. When the reply holds no list, the methods set earlier
    // stay.
    const Load load{.name = "fetchExpensePaymentMethodsApi",
                    .registration = Registration::none,
                    .exceptionLog = kLog + QStringLiteral("fetching expense payment methods: ")};
    const Request request = [](RestaurantApiService &api) { return api.getExpensePaymentMethods(); };
    const std::function<void(const Json &)> apply = [this](const Json &reply) {
        const Json *list = successList(reply);
        if (!list)
            return;
        QVariantList methods;
        for (const Json &entry : *list) {
            // An entry without an id or a name is kept with empty text in that place, so each row
            // has both keys for its reader.
            const Json *id = present(entry, "id");
            const Json *name = present(entry, "name");
            methods.append(QVariantMap{{QStringLiteral("id"), id ? textForm(*id) : QString()},
                                       {QStringLiteral("name"), name ? textForm(*name) : QString()}});
        }
        setExpensePaymentMethods(methods);
    };
    co_await runLoad(load, request, apply);
}

// ---- Expenses ------------------------------------------------------------------------------

QCoro::Task<bool> quenmora::controller::addExpense(MoneyDomain &c, QString title, Json categoryId,
                                                   double amount, QDateTime expenseDate, QString paymentStatus,
                                                   QDateTime paymentDate, std::optional<QDateTime> dueDate,
                                                   QString paymentMethod, std::optional<QString> description,
                                                   QString paidTo)
{
    // Title, category, amount, both dates and the status are always sent. The optional texts are
    // left out when empty, so a new voucher never carries a blank method, payee or description;
    // updateExpense treats an empty description or payee differently.
    Json body = Json::object();
    body["expense_title"] = toUtf8(title);
    body["expense_category_id"] = categoryId;
    body["amount"] = amount;
    body["expense_date"] = datePart(expenseDate);
    // The status is lowered before it is sent ("Paid" becomes "paid"), while the payment method
    // below goes out as given.
    body["payment_status"] = toUtf8(paymentStatus.toLower());
    body["payment_date"] = datePart(paymentDate);
    if (dueDate)
        body["payment_due_date"] = datePart(*dueDate);
    if (!paymentMethod.isEmpty())
        body["payment_method"] = toUtf8(paymentMethod);
    if (!paidTo.isEmpty())
        body["paid_to"] = toUtf8(paidTo);
    if (description && !description->isEmpty())
        body["description"] = toUtf8(*description);
    Operation op = expenseSave("addExpenseApi", QStringLiteral("adding expense"),
                               QStringLiteral("Expense added successfully"), QStringLiteral("Failed to add expense"));
    op.subject = voucherSubject(title);
    // What the day held before is read before the send: the list shown is a page of its own filter.
    op.readBack = created(vouchersOf(title, QString::fromStdString(datePart(expenseDate))), {}, carriesExpense(body));
    // The request owns a copy of the body, so it does not depend on this function's local one.
    const MoneyDomain::Request request = [body](RestaurantApiService &api) { return api.createExpense(body); };
    // The domain is held by reference across the waits, so it must outlive the returned task. The
    // reload is awaited within this step, unlike the detached one after a delete.
    const MoneyDomain::OnAccepted reload = [&c](const Json &) -> QCoro::Task<> { co_await c.fetchExpensesApi(); };
    co_return co_await c.runOperation(op, request, reload);
}

QCoro::Task<bool> quenmora::controller::updateExpense(MoneyDomain &c, QString expenseId, QString title,
                                                      std::optional<Json> categoryId, double amount,
                                                      QDateTime expenseDate, QString paymentStatus,
                                                      std::optional<QDateTime> paymentDate,
                                                      std::optional<QDateTime> dueDate, QString paymentMethod,
                                                      std::optional<QString> description,
                                                      std::optional<QString> paidTo)
{
    // A field left out of the body is one this save does not mention. An empty title, status or
    // method is left out, and so is an optional value that is not given. A description or payee
    // that is given but empty is still sent, as an empty text.
    Json body = Json::object();
    if (!title.isEmpty())
        body["expense_title"] = toUtf8(title);
    if (categoryId)
        body["expense_category_id"] = *categoryId;
    // Amount and expense date have no "not given" form and go out each time, so a caller who
    // changes something else must pass their current values.
    body["amount"] = amount;
    body["expense_date"] = datePart(expenseDate);
    if (!paymentStatus.isEmpty())
        body["payment_status"] = toUtf8(paymentStatus.toLower());
    if (paymentDate)
        body["payment_date"] = datePart(*paymentDate);
    if (dueDate)
        body["payment_due_date"] = datePart(*dueDate);
    if (!paymentMethod.isEmpty())
        body["payment_method"] = toUtf8(paymentMethod);
    if (paidTo)
        body["paid_to"] = toUtf8(*paidTo);
    if (description)
        body["description"] = toUtf8(*description);
    Operation op = expenseSave("updateExpenseApi", QStringLiteral("updating expense"),
                               QStringLiteral("Expense updated successfully"), QStringLiteral("Failed to update expense"));
    op.target = expenseId;
    // The old title and day are taken before the send. The reload after an accepted save replaces
    // the list, and then the place where the voucher was could no longer be told from it.
    const std::optional<RestaurantExpense> held = heldVoucher(c, expenseId);
    // With an empty title the body carries none, so the voucher keeps its old one. If "Rent" is
    // held, an empty title here gives the subject Expense "Rent" and a search for "Rent" instead
    // of a blank one.
    const QString savedTitle = title.isEmpty() && held ? held->title : title;
    op.subject = voucherSubject(savedTitle);
    op.readBack = changed(voucherRead(expenseId, held, savedTitle, QString::fromStdString(datePart(expenseDate))),
                          carriesExpense(body));
    const MoneyDomain::Request request = [expenseId, body](RestaurantApiService &api) {
        return api.updateExpense(expenseId, body);
    };
    const MoneyDomain::OnAccepted reload = [&c](const Json &) -> QCoro::Task<> { co_await c.fetchExpensesApi(); };
    co_return co_await c.runOperation(op, request, reload);
}

QCoro::Task<bool> quenmora::controller::markExpensePaid(MoneyDomain &c, RestaurantExpense voucher, QString method)
{
    const QString expenseId = voucher.id;
    // The update is addressed by this id, so a blank one ends here with a message and false,
    // before anything is sent.
    if (expenseId.trimmed().isEmpty()) {
        c.reportError(QStringLiteral("This voucher has no server id yet; refresh the list and try again"));
        co_return false;
    }
    // The clock is read once, and the same moment goes into the body, the read-back check and the
    // held record. With separate readings around midnight, the date sent and the date looked for
    // could differ by a day.
    const QDateTime paidAt = quenmora::Clock::now();
    // Status and date must be set before toJson, since the body is made from the record. The
    // voucher is this function's own copy, so the list shows nothing of it until the settle step
    // runs.
    voucher.paymentStatus = QStringLiteral("paid");
    voucher.paymentDate = paidAt;
    Json body = voucher.toJson();
    // Written after toJson so that the chosen method wins over one the voucher already had.
    body["payment_method"] = toUtf8(method);
    if (!voucher.paidTo.isEmpty())
        body["paid_to"] = toUtf8(voucher.paidTo);
    const QString title = voucher.title;
    Operation op = expenseSave("markExpensePaid", QStringLiteral("marking expense paid"),
                               QStringLiteral("Voucher \"") + title + QStringLiteral("\" marked as settled & paid"),
                               QStringLiteral("Failed to mark expense as paid"));
    // The shared setup prefers the server's text on success; the fixed text is needed here because
    // it names the voucher.
    op.successBanner = SuccessBanner::fixedText;
    op.target = expenseId;
    op.subject = QStringLiteral("Voucher \"") + title + QLatin1Char('"');
    // The read-back looks at just the three fields that settling sets. The others are sent again
    // as held, so finding them unchanged would not show that the voucher was settled.
    Json sent = Json::object();
    sent["payment_status"] = "paid";
    sent["payment_date"] = datePart(paidAt);
    sent["payment_method"] = body["payment_method"];
    // Title and day come from the voucher passed in, while the held record is looked up afresh. If
    // the list has another title or day for this id, voucherRead searches both places.
    op.readBack = changed(voucherRead(expenseId, heldVoucher(c, expenseId), title,
                                      QString::fromStdString(datePart(voucher.expenseDate))),
                          carriesExpense(sent), ReadBack::Kind::action);
    const MoneyDomain::Request request = [expenseId, body](RestaurantApiService &api) {
        return api.updateExpense(expenseId, body);
    };
    // The held record is changed in place with the values that were sent, which is what makes a
    // reload unnecessary. If the list was replaced meanwhile and no longer has this id, the loop
    // finds nothing and changes nothing. The method and its "given" flag are set together so that
    // they agree.
    const MoneyDomain::OnAccepted settle = [&c, expenseId, paidAt, method](const Json &) -> QCoro::Task<> {
        c.expenses().edit([&](QList<RestaurantExpense> &list) {
            for (RestaurantExpense &e : list) {
                if (e.id == expenseId) {
                    e.paymentStatus = QStringLiteral("paid");
                    e.paymentDate = paidAt;
                    e.paymentMethod = method;
                    e.paymentMethodGiven = true;
                    break;
                }
            }
        });
        // Nothing is awaited above, so this statement is what makes the lambda a coroutine.
        // Without it the body would end without returning the task its type promises.
        co_return;
    };
    co_return co_await c.runOperation(op, request, settle);
}

QCoro::Task<bool> MoneyDomain::addExpenseApi(QString title, Json categoryId, double amount,
                                                      QDateTime expenseDate, QString paymentStatus,
                                                      QDateTime paymentDate, std::optional<QDateTime> dueDate,
                                                      QString paymentMethod, std::optional<QString> description)
{
    // The empty payee makes addExpense leave "paid_to" out of the body.
    return addExpense(*this, title, categoryId, amount, expenseDate, paymentStatus, paymentDate, dueDate,
                      paymentMethod, description, QString());
}

QCoro::Task<bool> MoneyDomain::updateExpenseApi(QString expenseId, QString title,
                                                         std::optional<Json> categoryId, double amount,
                                                         QDateTime expenseDate, QString paymentStatus,
                                                         std::optional<QDateTime> paymentDate,
                                                         std::optional<QDateTime> dueDate, QString paymentMethod,
                                                         std::optional<QString> description)
{
    // No value is passed here, not an empty text: updateExpense would send an empty payee and so
    // clear the one stored.
    return updateExpense(*this, expenseId, title, categoryId, amount, expenseDate, paymentStatus, paymentDate,
                         dueDate, paymentMethod, description, std::nullopt);
}

QCoro::Task<bool> MoneyDomain::deleteExpenseApi(QString expenseId, QString title)
{
    Operation op = expenseSave("deleteExpenseApi", QStringLiteral("deleting expense"),
                               QStringLiteral("\"") + title + QStringLiteral("\" Expense deleted successfully"),
                               QStringLiteral("Failed to delete expense"));
    // A delete sends an id and no fields, so its refusal is read from the message and not from a
    // field error.
    op.refusal = Chain::message;
    op.target = expenseId;
    op.subject = voucherSubject(title);
    // Read back among the vouchers of its title (and day, when the list holds it).
    const std::optional<RestaurantExpense> held = heldVoucher(*this, expenseId);
    // When the voucher is not in the held list its day is unknown, and both ends of the range are
    // passed as empty text. The search then rests on the title from the caller, so that should be
    // the title the voucher is stored under.
    const QString day = held ? QString::fromStdString(datePart(held->expenseDate)) : QString();
    op.readBack = removed(recordInPage(vouchersOf(title, day), expenseId, kVoucherPage));
    const Request request = [expenseId](RestaurantApiService &api) { return api.deleteExpense(expenseId); };
    // The record leaves the held list first, so the row is gone without waiting for the server's
    // list. The reload is then started on its own, and this step ends without waiting for it.
    const OnAccepted remove = [this, expenseId](const Json &) -> QCoro::Task<> {
        m_expenses.edit([&](QList<RestaurantExpense> &list) {
            list.removeIf([&](const RestaurantExpense &e) { return e.id == expenseId; });
        });
        startDetached(fetchExpensesApi(), "fetchExpensesApi");
        co_return;
    };
    co_return co_await runOperation(op, request, remove);
}

// ---- Categories ----------------------------------------------------------------------------

QCoro::Task<bool> MoneyDomain::addExpenseCategoryApi(QString name, std::optional<QString> description)
{
    // A missing description is sent as an empty text, so the body always has the three keys that
    // the read-back compares.
    Json body = Json::object();
    body["name"] = toUtf8(name);
    body["description"] = toUtf8(description.value_or(QString()));
    body["is_active"] = 1;
    Operation op = expenseSave("addExpenseCategoryApi", QStringLiteral("creating expense category"),
                               QStringLiteral("Expense category created successfully"),
                               QStringLiteral("Failed to create category"));
    op.subject = categorySubject(name);
    op.readBack = created(allExpenseCategories(), {}, carriesAll(body, {"name", "description", "is_active"}));
    const Request request = [body](RestaurantApiService &api) { return api.createExpenseCategory(body); };
    // The reload passes no search, so after an accepted save the category list is no longer
    // narrowed by an earlier one.
    const OnAccepted reload = [this](const Json &) -> QCoro::Task<> { co_await fetchExpenseCategoriesApi(); };
    co_return co_await runOperation(op, request, reload);
}

QCoro::Task<bool> MoneyDomain::updateExpenseCategoryApi(QString categoryId, QString name,
                                                                 std::optional<QString> description)
{
    // The name is sent even when it is empty. A description that is not given stays out of the
    // body, where addExpenseCategoryApi would send an empty one.
    Json body = Json::object();
    body["name"] = toUtf8(name);
    if (description)
        body["description"] = toUtf8(*description);
    Operation op = expenseSave("updateExpenseCategoryApi", QStringLiteral("updating expense category"),
                               QStringLiteral("Expense category updated successfully"),
                               QStringLiteral("Failed to update category"));
    op.target = categoryId;
    op.subject = categorySubject(name);
    // The category is looked up by id in a list read without a search, so a new name cannot move
    // it out of view. The two-place search that a renamed voucher needs is not needed here.
    op.readBack = changed(recordIn(allExpenseCategories(), categoryId), carriesAll(body, {"name", "description"}));
    const Request request = [categoryId, body](RestaurantApiService &api) {
        return api.updateExpenseCategory(categoryId, body);
    };
    const OnAccepted reload = [this](const Json &) -> QCoro::Task<> { co_await fetchExpenseCategoriesApi(); };
    co_return co_await runOperation(op, request, reload);
}

QCoro::Task<bool> MoneyDomain::deleteExpenseCategoryApi(QString categoryId, QString name)
{
    Operation op = expenseSave("deleteExpenseCategoryApi", QStringLiteral("deleting expense category"),
                               QStringLiteral("\"") + name + QStringLiteral("\" Category deleted successfully"),
                               QStringLiteral("Failed to delete category"));
    // As with vouchers, there are no sent fields a refusal could point to, so the message is used.
    op.refusal = Chain::message;
    op.target = categoryId;
    op.subject = categorySubject(name);
    op.readBack = removed(recordIn(allExpenseCategories(), categoryId));
    const Request request = [categoryId](RestaurantApiService &api) { return api.deleteExpenseCategory(categoryId); };
    // Taking the record out of the held list is the whole update: unlike deleteExpenseApi, no
    // reload follows. If a search had left the category out of the list, nothing is removed and
    // the list stays as it is.
    const OnAccepted remove = [this, categoryId](const Json &) -> QCoro::Task<> {
        m_expenseCategories.edit([&](QList<RestaurantExpenseCategoryRecord> &list) {
            list.removeIf([&](const RestaurantExpenseCategoryRecord &c) { return c.id == categoryId; });
        });
        co_return;
    };
    co_return co_await runOperation(op, request, remove);
}
