// QML starters of the money operations.
#include "restaurant/controllers/RestaurantController.h"

#include "restaurant/core/Json.h"

namespace {

// Blank or whitespace-only text counts as absent, but text that is kept goes on untrimmed: " rent
// " is passed with both spaces.
std::optional<QString> optionalText(const QString &text)
{
    return text.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// QML hands over a QVariant so that a date can be left out. Undefined, null and a value that does
// not convert to a valid date-time all end as absent, so the caller cannot tell an unreadable date
// from a missing one.
std::optional<QDateTime> optionalDate(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    const QDateTime dt = value.toDateTime();
    return dt.isValid() ? std::optional<QDateTime>(dt) : std::nullopt;
}

// Unlike optionalText, an empty string is kept as a present value, so a description of "" reaches
// the operation as empty text while null reaches it as no description.
std::optional<QString> optionalString(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

// A category id from QML: a whole number as an integer, anything else as its text.
std::optional<quenmora::wire::Json> categoryIdOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    // Strings skip this branch because QVariant would also convert text such as "1e3" to a number;
    // they are left to parseIntegerText below. For real numbers the round trip through qint64
    // tests for a whole value: 7.0 gives 7 and is sent as an integer, while 7.5 gives 7, differs,
    // and goes on as text.
    if (value.typeId() != QMetaType::QString && isNumber && number == double(qint64(number)))
        return quenmora::wire::Json(qint64(number));
    const QString text = value.toString();
    if (auto id = quenmora::wire::parseIntegerText(text))
        return quenmora::wire::Json(*id);
    return quenmora::wire::Json(toUtf8(text));
}

}  // namespace

// The three filters are made optional one by one, so a start date can go out without an end date.
// The operations take their strings by value, so the references QML passes need not outlive this
// call.
void RestaurantController::startFetchExpensesApi(const QString &startDate, const QString &endDate,
                                                 const QString &search)
{
    _start(m_money.fetchExpensesApi(optionalText(startDate), optionalText(endDate), optionalText(search)), "fetchExpensesApi");
}

void RestaurantController::startAddExpenseApi(const QString &title, const QVariant &categoryId, double amount,
                                              const QDateTime &expenseDate, const QString &paymentStatus,
                                              const QDateTime &paymentDate, const QVariant &dueDate,
                                              const QString &paymentMethod, const QVariant &description,
                                              const QJSValue &onDone)
{
    // The add operation takes a plain Json for the category, so a missing one is passed as a
    // default-constructed Json. The payment date is a plain QDateTime here; only the due date may
    // be absent.
    _start(m_money.addExpenseApi(title, categoryIdOf(categoryId).value_or(quenmora::wire::Json()), amount, expenseDate, paymentStatus,
                         paymentDate, optionalDate(dueDate), paymentMethod, optionalString(description)),
           "addExpenseApi", onDone);
}

void RestaurantController::startUpdateExpenseApi(const QString &expenseId, const QString &title,
                                                 const QVariant &categoryId, double amount,
                                                 const QDateTime &expenseDate, const QString &paymentStatus,
                                                 const QVariant &paymentDate, const QVariant &dueDate,
                                                 const QString &paymentMethod, const QVariant &description,
                                                 const QJSValue &onDone)
{
    // An update keeps a missing category as an absent optional instead of a default Json, and its
    // payment date may be absent as well as its due date.
    _start(m_money.updateExpenseApi(expenseId, title, categoryIdOf(categoryId), amount, expenseDate, paymentStatus,
                            optionalDate(paymentDate), optionalDate(dueDate), paymentMethod,
                            optionalString(description)),
           "updateExpenseApi", onDone);
}

void RestaurantController::startDeleteExpenseApi(const QString &expenseId, const QString &title,
                                                 const QJSValue &onDone)
{
    _start(m_money.deleteExpenseApi(expenseId, title), "deleteExpenseApi", onDone);
}

void RestaurantController::startFetchExpenseCategoriesApi(const QString &search)
{
    _start(m_money.fetchExpenseCategoriesApi(optionalText(search)), "fetchExpenseCategoriesApi");
}

void RestaurantController::startAddExpenseCategoryApi(const QString &name, const QVariant &description,
                                                      const QJSValue &onDone)
{
    _start(m_money.addExpenseCategoryApi(name, optionalString(description)), "addExpenseCategoryApi", onDone);
}

void RestaurantController::startUpdateExpenseCategoryApi(const QString &categoryId, const QString &name,
                                                         const QVariant &description, const QJSValue &onDone)
{
    _start(m_money.updateExpenseCategoryApi(categoryId, name, optionalString(description)), "updateExpenseCategoryApi",
           onDone);
}

void RestaurantController::startDeleteExpenseCategoryApi(const QString &categoryId, const QString &name,
                                                         const QJSValue &onDone)
{
    _start(m_money.deleteExpenseCategoryApi(categoryId, name), "deleteExpenseCategoryApi", onDone);
}

void RestaurantController::startFetchExpensePaymentMethodsApi()
{
    _start(m_money.fetchExpensePaymentMethodsApi(), "fetchExpensePaymentMethodsApi");
}

void RestaurantController::startFetchPaymentsApi(const QJSValue &onDone)
{
    // Called with the default reportFailure, so a failed load started here reaches the error
    // banner, unlike the quiet reloads that paymentRecorded() starts. If a load is already
    // running, this task ends at once without asking the server.
    _start(m_money.fetchPaymentsApi(), "fetchPaymentsApi", onDone);
}

void RestaurantController::startFetchDuePaymentsApi() { _start(m_money.fetchDuePaymentsApi(), "fetchDuePaymentsApi"); }
