#pragma once
// The rules of the payments and due payments screens: method labels, colours and icons, the
// search, the payments export, the due urgency labels and colours, the urgency order and the
// money texts.
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

struct RestaurantPayment;
struct RestaurantDuePaymentRecord;

namespace quenmora::payments {

// ---- Payments

struct MethodStyle {
    QString label;
    QString color;
    QString icon;  // a StrokeIcon name
};
// By the lower-cased method: Cash, Card, UPI, Stripe, Razorpay; anything else as sent.
MethodStyle methodStyle(const QString &method);

// The search (its text trimmed and lower-cased) looks in the order number, the method label and
// the transaction id, all lower-cased.
QStringList paymentSearchTexts(const RestaurantPayment &p);

// "₹" and two decimals, no grouping.
QString paymentAmountText(double amount);
// The table's transaction cell: "--" when absent, the id as it is otherwise (empty stays empty).
QString transactionCell(const RestaurantPayment &p);
// The card's transaction chip: "--" when absent or empty, the first 15 characters and "…" when longer.
QString transactionChip(const RestaurantPayment &p);
// The comma-separated export of the shown payments, header first, every line ended by a line
// feed; each field quoted when it needs it (the date always), formula cells kept as text.
QString paymentsCsv(const QList<RestaurantPayment> &shown);

// ---- Due payments

enum class DueFilter { all, overdue, upcoming };
DueFilter dueFilterFromKey(const QString &key);

// Unpaid and not overdue.
bool isUpcoming(const RestaurantDuePaymentRecord &r, const QDateTime &now);
// The search (its text trimmed and lower-cased) looks in the lower-cased customer name and order
// number and in the phone as it is.
QStringList dueSearchTexts(const RestaurantDuePaymentRecord &r);
bool duePasses(const RestaurantDuePaymentRecord &r, DueFilter filter, const QDateTime &now);

// The urgency label (the server's status text wins when it has one) and colour.
QString urgencyLabel(const RestaurantDuePaymentRecord &r, const QDateTime &now);
QString urgencyColor(const RestaurantDuePaymentRecord &r, const QDateTime &now);

// The shown records (positions) in urgency order: unpaid before paid and the older balance first;
// records with equal standing keep their list order.
void arrangeDues(const QList<RestaurantDuePaymentRecord> &records, QList<int> &positions, const QDateTime &now);

}  // namespace quenmora::payments
