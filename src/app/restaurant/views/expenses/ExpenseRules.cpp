/*
 * Turns expense vouchers and categories into what the expense screens show, filter, export and
 * send, through free functions that keep no state beyond constant texts. A payment method runs
 * through one chain: heldMethod() takes it from the voucher, normalisedMethod() makes spellings
 * comparable, methodLabelFor() finds the form label and methodWireForm() gives the form that is
 * sent. Statuses are compared in lower case, so "PAID" and "paid" count alike. Totals and export
 * cover the whole list they are given, without applying ExpenseFilter.
 */
#include "restaurant/views/expenses/ExpenseRules.h"

#include "restaurant/core/DateText.h"
#include "restaurant/core/CsvText.h"
#include "restaurant/core/JsonRead.h"
#include "restaurant/core/MoneyText.h"
#include "restaurant/models/RestaurantExpense.h"

#include <QtCore/QLocale>

#include <cmath>

namespace quenmora::expenses {

namespace {

// Must stay the same text as the defaults in ExpenseFilter: passes(), activeCount() and
// methodPasses() recognise an unset filter by comparing with it.
const QString kAll = QStringLiteral("All");

// A missing and an invalid date both give an empty text, so the export has an empty field there
// and not a broken date.
QString isoDate(const std::optional<QDateTime> &dt)
{
    return dt && dt->isValid() ? dt->date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// Quotes even plain text, so a comma in a title or description cannot shift the columns after it.
QString quoted(const QString &text) { return csv::quotedField(text, csv::Quoting::always); }

// None unless the key holds a JSON number, whole or fractional. A number sent as text, such as
// "250", counts as missing, and the caller then uses its own sum.
std::optional<double> numberIn(const Json &meta, const char *key)
{
    if (!meta.is_object())
        return std::nullopt;
    const auto it = meta.find(key);
    if (it == meta.end() || !it->is_number())
        return std::nullopt;
    return it->get<double>();
}

}  // namespace


QString dateText(const QDateTime &dt) { return quenmora::dates::text(dt, quenmora::dates::Style::dateComma); }
QString longDateText(const QDateTime &dt) { return quenmora::dates::text(dt, quenmora::dates::Style::longDate); }
QString shortDateText(const QDateTime &dt) { return quenmora::dates::text(dt, quenmora::dates::Style::numericDate); }

QString shortestDecimal(double value)
{
    QString s = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (s.contains(QLatin1Char('e'))) {
        // Whole numbers of many digits: written out in full.
        if (value == std::floor(value) && std::fabs(value) < 1e21)
            s = QString::number(value, 'f', 0);
        else
            return s;
    }
    // The letters are looked for because "inf" and "nan" contain an "n" and must not become
    // "inf.0" or "nan.0".
    if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('n')) && !s.contains(QLatin1Char('i')))
        s += QStringLiteral(".0");
    return s;
}

const QStringList &methodLabels()
{
    static const QStringList labels{QStringLiteral("Cash"),        QStringLiteral("UPI"),
                                    QStringLiteral("Bank Transfer"), QStringLiteral("Credit Card"),
                                    QStringLiteral("Debit Card"),  QStringLiteral("Cheque"),
                                    QStringLiteral("Digital Wallet")};
    return labels;
}

// Underscores become spaces before simplified() runs, so doubled or outer ones collapse too:
// "_Bank__Transfer" gives "bank transfer".
QString normalisedMethod(const QString &method)
{
    QString s = method.toLower();
    s.replace(QLatin1Char('_'), QLatin1Char(' '));
    return s.simplified();
}

// Containment in both directions lets a loosely named method match: a voucher holding "card"
// passes for "Credit Card" and for "Debit Card", and one holding "UPI payment" passes for "UPI".
bool methodPasses(const QString &expenseMethod, const QString &selected)
{
    if (selected == kAll)
        return true;
    const QString held = normalisedMethod(expenseMethod);
    const QString chosen = normalisedMethod(selected);
    return held.contains(chosen) || chosen.contains(held);
}

// The flag decides, not the text: whatever paymentMethod contains is ignored while
// paymentMethodGiven is false. A given method of blanks alone also ends up empty.
QString heldMethod(const RestaurantExpense &e)
{
    return e.paymentMethodGiven ? e.paymentMethod.trimmed() : QString();
}

QString methodText(const RestaurantExpense &e)
{
    const QString held = heldMethod(e);
    return held.isEmpty() ? QStringLiteral("--") : methodLabelFor(held);
}

// Needs equality after normalising, unlike the filter's containment: "BANK_TRANSFER" becomes "Bank
// Transfer", but a bare "card" fits no single label and stays "card".
QString methodLabelFor(const QString &held)
{
    const QString key = normalisedMethod(held);
    for (const QString &label : methodLabels()) {
        if (normalisedMethod(label) == key)
            return label;
    }
    return held;
}

// For the seven labels methodLabelFor() reverses this, so a label that was sent and read back
// shows unchanged.
QString methodWireForm(const QString &label) { return label.toLower().replace(QLatin1Char(' '), QLatin1Char('_')); }

std::optional<QString> settlementMethod(const RestaurantExpense &e, const QString &chosenLabel)
{
    // The voucher's own method wins over the chosen label. Going through the label first brings
    // spellings together: "Bank  Transfer" with two spaces still yields "bank_transfer", where
    // methodWireForm() alone would give two underscores.
    if (e.paymentMethodGiven)
        return methodWireForm(methodLabelFor(e.paymentMethod.trimmed()));
    // The match is exact, including case, so a placeholder or an empty choice yields none.
    if (methodLabels().contains(chosenLabel))
        return methodWireForm(chosenLabel);
    return std::nullopt;
}

// The first matching word decides, so the order of the tests matters: "bank card" gets "card"
// because cards are tested before banks, and "Digital Wallet" shares "qr" with UPI. An empty or
// unknown method ends at "payment".
QString methodIcon(const QString &method)
{
    const QString m = method.toLower();
    if (m.contains(QStringLiteral("cash")))
        return QStringLiteral("cash");
    if (m.contains(QStringLiteral("upi")) || m.contains(QStringLiteral("wallet")))
        return QStringLiteral("qr");
    if (m.contains(QStringLiteral("card")))
        return QStringLiteral("card");
    if (m.contains(QStringLiteral("bank")))
        return QStringLiteral("bank");
    if (m.contains(QStringLiteral("check")) || m.contains(QStringLiteral("cheque")))
        return QStringLiteral("receipt");
    return QStringLiteral("payment");
}

// Does not trim, so blanks alone count as text; callers that want those dropped must trim first.
std::optional<QString> optionalText(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

QVariantList detailRows(const RestaurantExpense &e)
{
    QVariantList rows;
    const auto add = [&rows](const QString &label, const QString &value, const char *kind = "text") {
        rows.append(QVariantMap{{QStringLiteral("label"), label},
                                {QStringLiteral("value"), value},
                                {QStringLiteral("kind"), QString::fromLatin1(kind)}});
    };
    // longDateText() is empty for an invalid date, so a missing and an unreadable date both show
    // "N/A".
    const auto dateOrNone = [](const std::optional<QDateTime> &dt) {
        const QString text = dt ? longDateText(*dt) : QString();
        return text.isEmpty() ? QStringLiteral("N/A") : text;
    };
    add(QStringLiteral("Expense Title"), e.title);
    add(QStringLiteral("Expense Category"), e.categoryName);
    if (e.categoryDescription && !e.categoryDescription->isEmpty())
        add(QStringLiteral("Category Details"), *e.categoryDescription);
    add(QStringLiteral("Expense Amount"), quenmora::money::rupeesUpToTwo(e.amount), "amount");
    add(QStringLiteral("Expense Date"), longDateText(e.expenseDate));
    add(QStringLiteral("Payment Status"), statusBadgeText(e.paymentStatus), "badge");
    add(QStringLiteral("Payment Date"), dateOrNone(e.paymentDate));
    add(QStringLiteral("Payment Due Date"), dateOrNone(e.paymentDueDate));
    // Shows the method as the voucher holds it, trimmed; "bank_transfer" is not turned into its
    // form label here as methodText() does for the list.
    if (!heldMethod(e).isEmpty())
        add(QStringLiteral("Payment Method"), heldMethod(e));
    if (!e.paidTo.isEmpty())
        add(QStringLiteral("Paid To / Vendor"), e.paidTo);
    // The description row is present either way; the "muted" kind marks the placeholder apart from
    // text somebody entered.
    if (e.description && !e.description->isEmpty())
        add(QStringLiteral("Description / Notes"), *e.description);
    else
        add(QStringLiteral("Description / Notes"), QStringLiteral("No description provided"), "muted");
    if (e.receiptUrl && !e.receiptUrl->isEmpty())
        add(QStringLiteral("Receipt / Attachment"), *e.receiptUrl, "link");
    return rows;
}

bool isPaid(const QString &status) { return status.toLower() == QStringLiteral("paid"); }

// The date is not compared with today, so a due date still ahead alerts as well.
bool dueDateAlerts(const RestaurantExpense &e) { return e.paymentDueDate && !isPaid(e.paymentStatus); }

QString statusBadgeText(const QString &status)
{
    return isPaid(status) ? QStringLiteral("PAID") : QStringLiteral("PENDING");
}

QStringList categoryNames(const QList<RestaurantExpenseCategoryRecord> &categories,
                          const QList<RestaurantExpense> &expenses)
{
    QStringList names{kAll};
    for (const RestaurantExpenseCategoryRecord &c : categories) {
        if (!names.contains(c.name))
            names.append(c.name);
    }
    // Adds categories that vouchers name but the records lack, so those vouchers can be filtered
    // too. Names differing in case stay separate entries, which fits the exact comparison in
    // ExpenseFilter::passes().
    for (const RestaurantExpense &e : expenses) {
        if (!e.categoryName.isEmpty() && !names.contains(e.categoryName))
            names.append(e.categoryName);
    }
    return names;
}

// Counts 0 to 3; the search text is not a part of it.
int ExpenseFilter::activeCount() const
{
    return int(category != kAll) + int(status != kAll) + int(method != kAll);
}

QStringList expenseSearchTexts(const RestaurantExpense &e)
{
    return {e.title.toLower(), e.paidTo.toLower(), e.categoryName.toLower()};
}

// A voucher must pass the three filters together. One whose status is neither paid nor pending
// passes under "All" but under neither "Paid" nor "Pending".
bool ExpenseFilter::passes(const RestaurantExpense &e) const
{
    if (category != kAll && e.categoryName != category)
        return false;
    if (status == QStringLiteral("Paid") && e.paymentStatus.toLower() != QStringLiteral("paid"))
        return false;
    if (status == QStringLiteral("Pending") && e.paymentStatus.toLower() != QStringLiteral("pending"))
        return false;
    return methodPasses(heldMethod(e), method);
}

// The three values fall back independently. If meta holds just total_amount 900 and the list has
// 200 paid and 100 pending, the result is 900, 200 and 100.
ExpenseTotals totalsOf(const Json &meta, const QList<RestaurantExpense> &expenses)
{
    ExpenseTotals sums;
    for (const RestaurantExpense &e : expenses) {
        sums.total += e.amount;
        // Any other status adds to the total alone, so paid and pending need not add up to it.
        const QString status = e.paymentStatus.toLower();
        if (status == QStringLiteral("paid"))
            sums.paid += e.amount;
        else if (status == QStringLiteral("pending"))
            sums.pending += e.amount;
    }
    return ExpenseTotals{numberIn(meta, "total_amount").value_or(sums.total),
                         numberIn(meta, "paid_amount").value_or(sums.paid),
                         numberIn(meta, "pending_amount").value_or(sums.pending)};
}

QString exportCsv(const QList<RestaurantExpense> &expenses)
{
    QString out = QStringLiteral(
        "Title,Category,Amount,Expense Date,Payment Status,Payment Date,Due Date,Method,Paid To,Description\n");
    for (const RestaurantExpense &e : expenses) {
        // The order must match the ten names of the header line. The amount goes unquoted because
        // shortestDecimal() writes a point and no grouping commas.
        const QStringList fields{quoted(e.title),
                                 quoted(e.categoryName),
                                 shortestDecimal(e.amount),
                                 quoted(isoDate(e.expenseDate)),
                                 quoted(e.paymentStatus.toUpper()),
                                 quoted(isoDate(e.paymentDate)),
                                 quoted(isoDate(e.paymentDueDate)),
                                 quoted(heldMethod(e)),
                                 quoted(e.paidTo),
                                 quoted(e.description.value_or(QString()))};
        out += fields.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return out;
}

double amountOf(const QString &text)
{
    return money::typedAmount(text).value_or(0);
}

QString voucherCheck(const QString &title, const QString &amountText)
{
    if (title.trimmed().isEmpty())
        return QStringLiteral("Please enter expense title");
    // Unreadable text arrives from amountOf() as 0, so this one test refuses it together with zero
    // and negative amounts.
    if (amountOf(amountText) <= 0)
        return QStringLiteral("Please enter a valid amount");
    return QString();
}

std::optional<Json> categoryIdFor(const QString &name, const QList<RestaurantExpenseCategoryRecord> &categories)
{
    for (const RestaurantExpenseCategoryRecord &c : categories) {
        if (c.name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // Keeps the JSON type apart: an id "42" is sent as the number 42, an id "a42" as a string.
        if (auto id = wire::parseIntegerText(c.id))
            return Json(*id);
        return Json(wire::toUtf8(c.id));
    }
    return std::nullopt;
}

QString categoryInitial(const QString &name)
{
    return name.isEmpty() ? QStringLiteral("C") : name.left(1).toUpper();
}

// A missing description gives an empty text, which keeps the list at two entries.
QStringList categorySearchTexts(const RestaurantExpenseCategoryRecord &c)
{
    return {c.name.toLower(), c.description.value_or(QString()).toLower()};
}

QString deleteQuestion(const QString &title)
{
    return QStringLiteral("Are you sure you want to delete \"") + title
           + QStringLiteral("\"? This expense voucher will be permanently removed.");
}

}  // namespace quenmora::expenses
