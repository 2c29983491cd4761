#pragma once
// The rules of the expense screens, free of any window: money and date texts, the payment
// methods, the filters and totals of the voucher list, the comma-separated export and the
// checks of the voucher and category forms.
#include "restaurant/core/Json.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <optional>

struct RestaurantExpense;
struct RestaurantExpenseCategoryRecord;

namespace quenmora::expenses {

using Json = wire::Json;

// "dd MMM, yyyy", "dd MMMM, yyyy" and "dd/MM/yy" in English; empty for an invalid date.
QString dateText(const QDateTime &dt);
QString longDateText(const QDateTime &dt);
QString shortDateText(const QDateTime &dt);
// The shortest text that reads back to the same number, always with a fraction (250 -> "250.0").
QString shortestDecimal(double value);

// The seven methods the forms offer, in order ("Cash" .. "Digital Wallet").
const QStringList &methodLabels();
// Lower case, "_" read as a space, blanks collapsed: "Bank_Transfer " -> "bank transfer".
QString normalisedMethod(const QString &method);
// The method filter: "All" passes all; otherwise either normalised text contains the other.
bool methodPasses(const QString &expenseMethod, const QString &selected);
// The method a voucher names, as held; empty when the server named none (it is then no "Cash").
QString heldMethod(const RestaurantExpense &e);
// The method as a list shows it: its form label, "--" for none.
QString methodText(const RestaurantExpense &e);
// The form label of a held method ("bank_transfer" -> "Bank Transfer"); a method that is not one
// of the seven comes back unchanged.
QString methodLabelFor(const QString &held);
// The wire form of a label: lower case, spaces as "_" ("Bank Transfer" -> "bank_transfer").
QString methodWireForm(const QString &label);
// The method a voucher is settled with, in its wire form: the one the voucher holds, else the
// label chosen for it; none when it holds none and none of the seven was chosen.
std::optional<QString> settlementMethod(const RestaurantExpense &e, const QString &chosenLabel);
// The icon kind of a method: "cash", "qr", "card", "bank", "receipt" or "payment".
QString methodIcon(const QString &method);

// None for an empty text (an empty search or description is not sent).
std::optional<QString> optionalText(const QString &text);

// The rows of a voucher's details view, in order: maps with "label", "value" and "kind" ("text",
// "amount", "badge", "muted" or "link"); rows for empty optional fields left out.
QVariantList detailRows(const RestaurantExpense &expense);
// The delete confirmation's question.
QString deleteQuestion(const QString &title);

bool isPaid(const QString &status);
// Whether the list paints the voucher's due date as a warning: it has one and is not paid yet.
bool dueDateAlerts(const RestaurantExpense &e);
// "PAID" for a paid status, "PENDING" for every other.
QString statusBadgeText(const QString &status);

// "All", the category records' names, then the vouchers' own category names; no name twice.
QStringList categoryNames(const QList<RestaurantExpenseCategoryRecord> &categories,
                          const QList<RestaurantExpense> &expenses);

// The list filters of the expenses screen.
// The search (its text trimmed and lower-cased) looks in the lower-cased title, payee and
// category name.
QStringList expenseSearchTexts(const RestaurantExpense &e);

// The drop-down filters of the list.
struct ExpenseFilter {
    QString category = QStringLiteral("All");
    QString status = QStringLiteral("All");  // "All", "Paid" or "Pending"
    QString method = QStringLiteral("All");
    int activeCount() const;
    bool passes(const RestaurantExpense &e) const;
};

struct ExpenseTotals {
    double total = 0;
    double paid = 0;
    double pending = 0;
};
// Each total from the meta map when its value is a number, else summed over the loaded list.
ExpenseTotals totalsOf(const Json &meta, const QList<RestaurantExpense> &expenses);

// The whole list as comma-separated text, header line first, every line ending in a line feed.
QString exportCsv(const QList<RestaurantExpense> &expenses);

// The amount typed in the form (money::typedAmount); text that does not read as one gives 0, so
// "1e3" or "1,500" is never taken as another amount.
double amountOf(const QString &text);
// The first check of the voucher form that fails ("" when both pass).
QString voucherCheck(const QString &title, const QString &amountText);

// The server id of the chosen category: the first record whose name equals it ignoring case,
// as an integer when it reads as one, else as its text. None when no record has that name.
std::optional<Json> categoryIdFor(const QString &name, const QList<RestaurantExpenseCategoryRecord> &categories);

// The categories screen: the initial letter, the search and the status text.
QString categoryInitial(const QString &name);
// The search (its text trimmed and lower-cased) looks in the lower-cased name and description.
QStringList categorySearchTexts(const RestaurantExpenseCategoryRecord &c);

}  // namespace quenmora::expenses
