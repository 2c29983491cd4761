/*
 * Turns payment and due payment records into the labels, colours, search texts, export text and
 * sort order that the two list models show. The functions keep no state: those that depend on time
 * take the current moment as an argument, so a caller that passes one value throughout gets
 * filtering, order and labels that agree with each other. The search texts and the export both
 * take the method's label from methodStyle, so a renamed label changes what can be searched and
 * exported too.
 */
#include "restaurant/views/payments/PaymentRules.h"

#include "restaurant/core/DateText.h"
#include "restaurant/core/CsvText.h"
#include "restaurant/core/MoneyText.h"
#include "restaurant/models/RestaurantPayment.h"

#include <QtCore/QLocale>

#include <algorithm>
#include <cmath>
#include "ThemeColours.h"

namespace theme = quenmora::theme;

namespace quenmora::payments {

MethodStyle methodStyle(const QString &method)
{
    // Only the comparison uses the lower-cased copy. The fallback returns the text as received, so
    // "CARD" becomes "Card" while "Wallet" stays "Wallet" with the bank icon.
    const QString m = method.toLower();
    if (m == QLatin1String("cash"))
        return {QStringLiteral("Cash"), theme::emerald500.name(), QStringLiteral("banknotes")};
    if (m == QLatin1String("card"))
        return {QStringLiteral("Card"), theme::blue500.name(), QStringLiteral("card")};
    if (m == QLatin1String("upi"))
        return {QStringLiteral("UPI"), theme::violet500.name(), QStringLiteral("qr")};
    if (m == QLatin1String("stripe"))
        return {QStringLiteral("Stripe"), theme::textSecondary.name(), QStringLiteral("bank")};
    if (m == QLatin1String("razorpay"))
        return {QStringLiteral("Razorpay"), theme::textSecondary.name(), QStringLiteral("bank")};
    return {method, theme::textSecondary.name(), QStringLiteral("bank")};
}

QStringList paymentSearchTexts(const RestaurantPayment &p)
{
    QStringList texts{p.orderNumber.toLower(), methodStyle(p.paymentMethod).label.toLower()};
    // An absent id adds no entry, so the list holds two or three texts, and the "--" shown in its
    // place is not among them.
    if (p.transactionId)
        texts.append(p.transactionId->toLower());
    return texts;
}

QString paymentAmountText(double amount) { return quenmora::money::plainRupees(amount, 2); }

QString transactionCell(const RestaurantPayment &p)
{
    return p.transactionId ? *p.transactionId : QStringLiteral("--");
}

QString transactionChip(const RestaurantPayment &p)
{
    if (!p.transactionId || p.transactionId->isEmpty())
        return QStringLiteral("--");
    // An id of exactly 15 characters is shown whole; one of 16 keeps its first 15 and gains the
    // ellipsis.
    if (p.transactionId->size() > 15)
        return p.transactionId->left(15) + QStringLiteral("…");
    return *p.transactionId;
}

// Writes the payments in the order given and numbers them from 1. An empty list gives the header
// line alone.
QString paymentsCsv(const QList<RestaurantPayment> &shown)
{
    using csv::quotedField;
    QString out = QStringLiteral("S.No,Order Number,Amount,Payment Method,Transaction ID,Date & Time\n");
    int serial = 0;
    for (const RestaurantPayment &p : shown) {
        ++serial;
        // The order here must match the header's columns. The join below escapes nothing, so free
        // text has to go through quotedField first, or a comma in an order number would shift the
        // columns after it.
        const QStringList fields{
            QString::number(serial),
            quotedField(p.orderNumber),
            money::fixed(p.amount, 2),
            quotedField(methodStyle(p.paymentMethod).label),
            quotedField(transactionCell(p)),
            quotedField(quenmora::dates::text(p.createdAt, quenmora::dates::Style::dateTime), csv::Quoting::always),
        };
        out += fields.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return out;
}

// ---- Due payments

DueFilter dueFilterFromKey(const QString &key)
{
    // An unknown or empty key falls through to all.
    if (key == QLatin1String("overdue"))
        return DueFilter::overdue;
    if (key == QLatin1String("upcoming"))
        return DueFilter::upcoming;
    return DueFilter::all;
}

bool isUpcoming(const RestaurantDuePaymentRecord &r, const QDateTime &now)
{
    return !r.isPaid && !r.isOverdue(now);
}

QStringList dueSearchTexts(const RestaurantDuePaymentRecord &r)
{
    return {r.customerName.toLower(), r.customerPhone, r.orderNumber.toLower()};
}

bool duePasses(const RestaurantDuePaymentRecord &r, DueFilter filter, const QDateTime &now)
{
    switch (filter) {
    case DueFilter::overdue:
        return r.isOverdue(now);
    case DueFilter::upcoming:
        return isUpcoming(r, now);
    case DueFilter::all:
        break;
    }
    return true;
}

QString urgencyLabel(const RestaurantDuePaymentRecord &r, const QDateTime &now)
{
    if (!r.statusText.isEmpty()) {
        // The server's text wins even for a paid record. Only its first letter is raised:
        // "due_soon" becomes "Due soon". The check for emptiness above is what makes reading the
        // first character valid.
        QString label = r.statusText;
        label.replace(QLatin1Char('_'), QLatin1Char(' '));
        label[0] = label.at(0).toUpper();
        return label;
    }
    if (r.isPaid)
        return QStringLiteral("Settled");
    const qint64 d = r.dueDaysRelative(now);
    if (r.isOverdue(now)) {
        // The steps run from the highest down, so the first match decides: 5 days gives "5d
        // Critical", 3 gives "3d Overdue" and 1 gives "1d Late".
        if (d >= 5)
            return QString::number(d) + QStringLiteral("d Critical");
        if (d >= 2)
            return QString::number(d) + QStringLiteral("d Overdue");
        return QString::number(d) + QStringLiteral("d Late");
    }
    if (d == 0)
        return QStringLiteral("Due Today");
    // Days still to go are negative, hence the changed sign: -2 reads "Due in 2d", and -3 falls
    // through to "Upcoming".
    if (d >= -2)
        return QStringLiteral("Due in ") + QString::number(-d) + QLatin1Char('d');
    return QStringLiteral("Upcoming");
}

// Uses the same day limits as urgencyLabel, so a limit changed in one has to change in the other.
// The server's status text has no say here: a paid record is emerald whatever its label reads.
QString urgencyColor(const RestaurantDuePaymentRecord &r, const QDateTime &now)
{
    if (r.isPaid)
        return theme::emerald500.name();
    const qint64 d = r.dueDaysRelative(now);
    if (r.isOverdue(now)) {
        if (d >= 5)
            return theme::danger.name();
        if (d >= 2)
            return theme::red500.name();
        return theme::orange500.name();
    }
    if (d == 0)
        return theme::yellow500.name();
    if (d >= -2)
        return theme::blue500.name();
    return theme::indigo500.name();
}

void arrangeDues(const QList<RestaurantDuePaymentRecord> &records, QList<int> &positions, const QDateTime &now)
{
    struct Entry {
        int position;
        bool paid;
        qint64 days;
    };
    // The day count is worked out once per record, not in each comparison. Every position must be
    // a valid index into the records.
    QList<Entry> entries;
    entries.reserve(positions.size());
    for (int i : positions) {
        const RestaurantDuePaymentRecord &r = records.at(i);
        entries.append({i, r.isPaid, r.dueDaysRelative(now)});
    }
    // Unpaid records with 1 and 6 days and a paid one with 9 come out as 6, 1, then the paid 9.
    // The stable sort is what keeps records with equal standing in their list order.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        if (a.paid != b.paid)
            return !a.paid;
        return a.days > b.days;
    });
    for (qsizetype i = 0; i < entries.size(); ++i)
        positions[i] = entries.at(i).position;
}

}  // namespace quenmora::payments
