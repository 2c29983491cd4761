#pragma once
// The rules of the customers screen: the search, the spend and profile figures, the order
// history cards, the export, and reading an import file.
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

struct RestaurantCustomer;
struct CustomerOrder;

namespace quenmora::customers {

// The search looks in the lower-cased name, phone and e-mail (never the address), for the search
// text lower-cased, not trimmed.
QStringList customerSearchTexts(const RestaurantCustomer &c);

// The first character of the name upper-cased; fallback for an empty name.
QString initialOf(const QString &name, QChar fallback);
// The server's spend text, else "₹" and the whole rupees.
QString spendText(const RestaurantCustomer &c);
// Profile figures: the spend with two decimals unless the server wrote it; the average order in
// whole rupees (a half goes up), "—" without orders.
QString totalSpentText(const RestaurantCustomer &c);
QString averageOrderText(const RestaurantCustomer &c);

// History card texts.
QString orderNumberText(const CustomerOrder &o);
QString orderDateText(const CustomerOrder &o);
QString orderAmountText(const CustomerOrder &o);
// The card's tags in order: maps with "text", "color" ("" for neutral), "icon" ("" for none)
// and "plain" (true for grey text without a chip).
QVariantList orderTags(const CustomerOrder &o);

// The comma-separated export of the given customers, header first, formula cells kept as text.
QString customersCsv(const QList<RestaurantCustomer> &list);

// ---- Import

// The rows of an RFC 4180 text: quoted fields with doubled quotes and line breaks inside them,
// CRLF or LF line ends; a leading byte-order mark is dropped; blank lines are skipped.
QList<QStringList> parseCsv(const QString &text);

struct ImportRow {
    int line = 0;  // the row's number in the file, the header being 1
    QString name, phone, email, address;
};
struct ImportFile {
    QList<ImportRow> rows;
    QString error;  // why the file cannot be imported; empty when it can
};
// Reads the header (Name and Phone required, Email and Address optional, in any order and
// letter case) and the rows under it.
ImportFile readImport(const QString &text);

}  // namespace quenmora::customers
