/*
 * Holds the stateless rules behind the customers screen: texts for list, profile and history
 * cards, CSV export, and reading a CSV import. The display texts prefer wording that came with the
 * record and build their own when it is empty. For an import, readImport() has parseCsv() split
 * the text into rows, finds the columns by header name and copies the trimmed cells out. Problems
 * come back as a message in the result, so callers check its error before using the rows.
 */
#include "restaurant/views/customers/CustomerRules.h"

#include "restaurant/controllers/orders/OrderStatusWords.h"
#include "restaurant/core/CsvText.h"
#include "restaurant/core/MoneyText.h"
#include "restaurant/models/OrderNumber.h"
#include "restaurant/models/RestaurantCustomer.h"
#include "restaurant/models/StatusWords.h"

#include <QtCore/QVariantMap>
#include "ThemeColours.h"

namespace theme = quenmora::theme;

namespace quenmora::customers {

QStringList customerSearchTexts(const RestaurantCustomer &c)
{
    return {c.name.toLower(), c.phone.toLower(), c.email.toLower()};
}

QString initialOf(const QString &name, QChar fallback)
{
    return name.isEmpty() ? QString(fallback) : name.left(1).toUpper();
}

QString spendText(const RestaurantCustomer &c)
{
    return c.formattedTotalSpent.isEmpty() ? quenmora::money::plainRupees(c.totalSpent, 0) : c.formattedTotalSpent;
}

QString totalSpentText(const RestaurantCustomer &c)
{
    return c.formattedTotalSpent.isEmpty() ? quenmora::money::plainRupees(c.totalSpent, 2) : c.formattedTotalSpent;
}

QString averageOrderText(const RestaurantCustomer &c)
{
    // Guards the division: a customer without orders gets a dash. Otherwise 1000 spent over 3
    // orders shows as 333 whole rupees.
    if (c.totalOrders <= 0)
        return QStringLiteral("—");
    return quenmora::money::plainRupees(c.totalSpent / double(c.totalOrders), 0);
}

QString orderNumberText(const CustomerOrder &o)
{
    // An order without an order number passes its id in that place.
    return orders::displayOrderNumber(o.displayNumber, o.orderNumber.isEmpty() ? QString::number(o.id) : o.orderNumber);
}

QString orderDateText(const CustomerOrder &o)
{
    return o.formattedDateTime.isEmpty() ? o.dateTime : o.formattedDateTime;
}

QString orderAmountText(const CustomerOrder &o)
{
    return o.formattedTotal.isEmpty() ? quenmora::money::plainRupees(o.total, 2) : o.formattedTotal;
}

namespace {

QVariantMap tag(const QString &text, const QString &color, const QString &icon = {}, bool plain = false)
{
    return {{QStringLiteral("text"), text},
            {QStringLiteral("color"), color},
            {QStringLiteral("icon"), icon},
            {QStringLiteral("plain"), plain}};
}

}  // namespace

// Builds the tags in display order, leaving out those whose value is missing. Payment and order
// status come first and carry a colour; the others pass an empty colour, which means neutral.
QVariantList orderTags(const CustomerOrder &o)
{
    QVariantList tags;
    if (!o.status.isEmpty()) {
        const bool paid = words::payment(o.status, words::Says::paid);
        tags.append(tag(o.status.toUpper(), paid ? theme::emerald500.name() : theme::amber500.name()));
    }
    if (!o.orderStatus.isEmpty()) {
        // Blue stands for a status that is neither delivered nor cancelled, so an unfamiliar word
        // still gets a coloured tag.
        QString color = theme::blue500.name();
        if (words::order(o.orderStatus, words::Says::delivered))
            color = theme::emerald500.name();
        else if (words::order(o.orderStatus, words::Says::cancelled))
            color = theme::red500.name();
        tags.append(tag(o.orderStatus.toUpper(), color));
    }
    if (!o.orderType.isEmpty())
        tags.append(tag(o.orderType, QString(), QStringLiteral("cutlery")));
    // The table code may be absent or present but empty; both mean no tag. The waiter's name below
    // follows the same rule.
    if (o.tableCode && !o.tableCode->isEmpty())
        tags.append(tag(*o.tableCode, QString(), QStringLiteral("table")));
    if (o.waiterName && !o.waiterName->isEmpty())
        tags.append(tag(*o.waiterName, QString(), QStringLiteral("person")));
    if (o.itemsCount > 0)
        tags.append(tag(QString::number(o.itemsCount) + QStringLiteral(" items"), QString(), QString(), true));
    if (!o.placedVia.isEmpty())
        tags.append(tag(QStringLiteral("via ") + o.placedVia, QString(), QString(), true));
    return tags;
}

QString customersCsv(const QList<RestaurantCustomer> &list)
{
    using csv::quotedField;
    // The field order below must match this header. An empty list still yields the header line.
    QString out = QStringLiteral("Name,Phone,Email,Address,Total Orders,Total Spent\n");
    for (const RestaurantCustomer &c : list) {
        const QStringList fields{quotedField(c.name),           quotedField(c.phone),
                                 quotedField(c.email),          quotedField(c.address),
                                 QString::number(c.totalOrders), money::fixed(c.totalSpent, 2)};
        out += fields.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return out;
}

// ---- Import

QList<QStringList> parseCsv(const QString &input)
{
    QString text = input;
    // Left in place, the mark would stick to the first header cell, and a column such as Name
    // would not be recognised.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    bool fieldStarted = false;
    // Closes the current row and resets the state for the next. A line with no characters adds
    // nothing, and a row whose fields are all blank, such as one of bare commas, is dropped too.
    const auto endRow = [&] {
        if (fieldStarted || !row.isEmpty()) {
            row.append(field);
            bool blank = true;
            for (const QString &f : row)
                blank = blank && f.trimmed().isEmpty();
            if (!blank)
                rows.append(row);
        }
        row.clear();
        field.clear();
        fieldStarted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        // Inside quotes, commas and line breaks are plain text, so this branch must come before
        // the separator checks.
        if (quoted) {
            if (ch == QLatin1Char('"')) {
                // A doubled quote stands for one quote character, and the second is skipped: "a
                // ""b""" reads as a "b".
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field.append(QLatin1Char('"'));
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field.append(ch);
            }
            continue;
        }
        // A quote opens a quoted field just where the field is still empty. In 5" pipe it comes
        // later and is kept as text.
        if (ch == QLatin1Char('"') && field.isEmpty()) {
            quoted = true;
            fieldStarted = true;
        } else if (ch == QLatin1Char(',')) {
            row.append(field);
            field.clear();
            fieldStarted = true;
        } else if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
            // CR followed by LF counts as one line end; a lone CR or LF ends the row as well.
            if (ch == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            endRow();
        } else {
            field.append(ch);
            fieldStarted = true;
        }
    }
    // Adds a last row that has no line break after it. When the text ended with one, the state is
    // already empty and nothing is added. A quote left open also ends here, with the rest of the
    // text in its field.
    endRow();
    return rows;
}

namespace {

// Returns the leftmost column whose trimmed, lower-cased title is among the names, or -1. The
// order of the names does not matter: with the header "Mobile,Phone" the phone column is 0.
int columnOf(const QStringList &header, std::initializer_list<const char *> names)
{
    for (int i = 0; i < header.size(); ++i) {
        const QString h = header.at(i).trimmed().toLower();
        for (const char *n : names) {
            if (h == QLatin1String(n))
                return i;
        }
    }
    return -1;
}

QString cell(const QStringList &row, int column)
{
    // Covers an optional column the header lacks (-1) and a row shorter than the header; both read
    // as empty.
    if (column < 0 || column >= row.size())
        return {};
    QString value = row.at(column).trimmed();
    // A cell kept as text by a spreadsheet export ("'+91 98...") loses its mark.
    if (value.size() > 1 && value.front() == QLatin1Char('\'')) {
        // The apostrophe goes just before =, +, - or @, so a name like 'tis keeps its own.
        const QChar next = value.at(1);
        if (next == QLatin1Char('=') || next == QLatin1Char('+') || next == QLatin1Char('-') || next == QLatin1Char('@'))
            value.remove(0, 1);
    }
    return value;
}

}  // namespace

ImportFile readImport(const QString &text)
{
    ImportFile file;
    const QList<QStringList> rows = parseCsv(text);
    if (rows.isEmpty()) {
        file.error = QStringLiteral("The file holds no rows.");
        return file;
    }
    const QStringList &header = rows.first();
    const int name = columnOf(header, {"name", "full name", "customer name"});
    const int phone = columnOf(header, {"phone", "phone number", "mobile"});
    const int email = columnOf(header, {"email", "email address", "e-mail"});
    const int address = columnOf(header, {"address", "delivery address"});
    // Missing Email or Address columns are no error: their index stays -1 and cell() gives empty
    // texts.
    if (name < 0 || phone < 0) {
        file.error = QStringLiteral("The first line must name the columns Name and Phone (Email and Address are optional).");
        return file;
    }
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const QStringList &r = rows.at(i);
        file.rows.append({int(i) + 1, cell(r, name), cell(r, phone), cell(r, email), cell(r, address)});
    }
    if (file.rows.isEmpty())
        file.error = QStringLiteral("The file holds no customers under its header.");
    return file;
}

}  // namespace quenmora::customers
