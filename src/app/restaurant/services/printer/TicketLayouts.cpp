/*
 * Turns plain ticket values into printer bytes by calling EscPosBuilder from the top of the paper
 * to the bottom, so the order of the calls is the order of print. Each encoder starts a fresh
 * builder, and finish() reads its error state once at the end instead of after every step. Every
 * row shares out twelve columns among its cells, and texts that come from data carry a field name,
 * which the builder hands back when characters had to be replaced. standInNotice() turns those
 * names into a sentence for the user.
 */
#include "restaurant/services/printer/TicketLayouts.h"

#include "restaurant/core/DateText.h"
#include "restaurant/core/MoneyText.h"
#include "restaurant/models/RestaurantCartItem.h"
#include "restaurant/services/printer/EscPosBuilder.h"

namespace quenmora::printing {

namespace {

const TextStyle normal{};
const TextStyle bold{Align::Left, true, 1, 1};
const TextStyle right{Align::Right, false, 1, 1};
const TextStyle boldRight{Align::Right, true, 1, 1};
const TextStyle centred{Align::Center, false, 1, 1};
const TextStyle boldCentred{Align::Center, true, 1, 1};

// The widths of a row's cells add up to twelve, for example 2 + 6 + 4 for a dish on the receipt.
// Fixed labels leave the field empty, as there is no data to name in the notice.
RowCell cell(const QString &text, int columns, const TextStyle &style, const QString &field = {})
{
    return {text, columns, style, field};
}

// The names of the data fields, as the notice of stand-in characters gives them.
const QString restaurantNameField = QStringLiteral("restaurant name");
const QString dishNameField = QStringLiteral("dish name");
const QString variationField = QStringLiteral("variation name");
const QString waiterField = QStringLiteral("waiter name");
const QString noteField = QStringLiteral("note");

TicketBytes finish(const EscPosBuilder &builder)
{
    // A failed build gives no bytes at all, so a partly built ticket is not passed on; ok() then
    // depends on the error text.
    if (builder.failed())
        return {QByteArray(), builder.error(), {}};
    return {builder.bytes(), QString(), builder.changedFields()};
}

// The number, type and time rows that the receipt and the kitchen ticket share.
void orderRows(EscPosBuilder &b, const QString &number, const QString &table, const QString &type,
               const QString &guests, const QDateTime &at)
{
    b.row({cell(number, 6, bold, QStringLiteral("order number")), cell(table, 6, boldRight, QStringLiteral("table"))});
    b.row({cell(QStringLiteral("Type: ") + type, 6, normal, QStringLiteral("order type")),
           cell(QStringLiteral("Pax: ") + guests, 6, right, QStringLiteral("guests"))});
    // The date takes seven of the twelve columns (18 characters, the whole date) and the time
    // the other five (12 characters), so that neither is cut onto a line of its own.
    const int dateColumns = 7;
    // For example, "Date: 05/03/2025" has 16 characters and "Time: 19:45" has 11, so both fit
    // their share.
    b.row({cell(QStringLiteral("Date: ") + quenmora::dates::text(at, quenmora::dates::Style::ticketDate), dateColumns, normal),
           cell(QStringLiteral("Time: ") + quenmora::dates::text(at, quenmora::dates::Style::ticketTime), 12 - dateColumns, right)});
}

}  // namespace

QString ticketMoney(double amount) { return money::fixed(amount, 2); }

QString standInNotice(const QStringList &fields)
{
    // Also protects first() below, which needs a list that is not empty.
    if (fields.isEmpty())
        return {};
    QString names = fields.first();
    // Only the last name is joined with "and": customer name, dish name and note become "Customer
    // name, dish name and note". The capital is set afterwards, on the first letter alone.
    for (qsizetype i = 1; i < fields.size(); ++i)
        names += (i + 1 == fields.size() ? QStringLiteral(" and ") : QStringLiteral(", ")) + fields.at(i);
    names[0] = names[0].toUpper();
    return names + QStringLiteral(" printed with \"") + QLatin1Char(standInCharacter)
           + QStringLiteral("\" for characters the printer cannot print");
}

TicketLine TicketLine::fromCartItem(const RestaurantCartItem &item, OrderType type)
{
    TicketLine line;
    line.quantity = item.quantity;
    line.name = item.menuItem.name;
    // Without a chosen variation the name stays empty, and both dish loops then leave out the
    // variation row.
    if (item.selectedVariation)
        line.variationName = item.selectedVariation->variationName;
    // The price of one unit at this order type; encodeReceipt() multiplies it by the quantity.
    line.unitPrice = item.unitPriceFor(type);
    return line;
}

TicketBytes encodeReceipt(const ReceiptTicket &t)
{
    EscPosBuilder b;
    b.textLine(t.restaurantName.toUpper(), {Align::Center, true, 2, 1}, restaurantNameField);
    b.textLine(t.branchName, centred, QStringLiteral("branch name"));
    b.textLine(QStringLiteral("*** TAX INVOICE ***"), boldCentred);
    b.rule();
    orderRows(b, t.orderNumber, t.tableLabel, t.orderType, t.guests, t.dateTime);
    b.rule();
    b.row({cell(QStringLiteral("Customer:"), 4, normal), cell(t.customerName, 8, boldRight, QStringLiteral("customer name"))});
    struct Optional {
        QString label, value, field;
    };
    // The order of this list is the order on paper, and an entry with an empty value prints no
    // row. A further optional row needs only an entry here.
    const QList<Optional> optional = {
        {QStringLiteral("Phone:"), t.customerPhone, QStringLiteral("customer phone")},
        {QStringLiteral("Waiter:"), t.waiterName, waiterField},
        {QStringLiteral("Address:"), t.address, QStringLiteral("address")},
        {QStringLiteral("Rider:"), t.riderName, QStringLiteral("rider name")},
    };
    for (const Optional &o : optional) {
        if (!o.value.isEmpty())
            b.row({cell(o.label, 4, normal), cell(o.value, 8, right, o.field)});
    }
    if (!t.note.isEmpty())
        b.textLine(QStringLiteral("Note: ") + t.note, normal, noteField);
    b.rule();
    b.row({cell(QStringLiteral("QTY"), 2, bold), cell(QStringLiteral("ITEM"), 6, bold),
           cell(QStringLiteral("TOTAL"), 4, boldRight)});
    b.rule();
    for (const TicketLine &line : t.items) {
        // The line total is worked out here: 3 at 250.50 prints as 751.50.
        b.row({cell(QString::number(line.quantity), 2, normal), cell(line.name, 6, normal, dishNameField),
               cell(ticketMoney(line.quantity * line.unitPrice), 4, right)});
        // The variation gets a row of its own with empty outer cells, which keeps it under the
        // ITEM column.
        if (!line.variationName.isEmpty())
            b.row({cell(QString(), 2, normal),
                   cell(QLatin1Char('(') + line.variationName + QLatin1Char(')'), 6, normal, variationField),
                   cell(QString(), 4, normal)});
    }
    b.rule();
    // The subtotal, tax and total are printed as the ticket gives them and are not summed again
    // from the lines, so the caller must keep them in agreement.
    b.row({cell(QStringLiteral("Subtotal"), 8, right), cell(ticketMoney(t.subtotal), 4, right)});
    // The discount is passed as a positive amount and gets its minus sign here: 100 prints as
    // -100.00. Zero or a negative value prints no row.
    if (t.discount > 0)
        b.row({cell(QStringLiteral("Discount"), 8, right), cell(QLatin1Char('-') + ticketMoney(t.discount), 4, right)});
    if (t.deliveryFee > 0)
        b.row({cell(QStringLiteral("Delivery"), 8, right), cell(ticketMoney(t.deliveryFee), 4, right)});
    b.row({cell(QStringLiteral("Tax"), 8, right), cell(ticketMoney(t.tax), 4, right)});
    b.rule();
    b.row({cell(QStringLiteral("TOTAL"), 8, boldRight), cell(ticketMoney(t.total), 4, boldRight)});
    b.feed(2);
    b.textLine(QStringLiteral("Thank you!"), boldCentred);
    b.feed(3);
    return finish(b);
}

TicketBytes encodeKitchenTicket(const KitchenTicket &t)
{
    EscPosBuilder b;
    b.textLine(t.restaurantName.toUpper(), boldCentred, restaurantNameField);
    b.textLine(QStringLiteral("*** KITCHEN ORDER TICKET ***"), boldCentred);
    b.rule();
    // Shares its rows with the receipt, so a change to orderRows() alters both tickets.
    orderRows(b, t.kotNumber, t.tableLabel, t.orderType, t.guests, t.dateTime);
    if (!t.waiterName.isEmpty())
        b.textLine(QStringLiteral("Waiter: ") + t.waiterName, normal, waiterField);
    if (!t.note.isEmpty())
        b.textLine(QStringLiteral("Note: ") + t.note, normal, noteField);
    b.rule();
    // With no TOTAL column, the item takes the other ten columns. The unit price of a line is not
    // read on this ticket.
    b.row({cell(QStringLiteral("QTY"), 2, bold), cell(QStringLiteral("ITEM"), 10, bold)});
    b.rule();
    for (const TicketLine &line : t.items) {
        b.row({cell(QString::number(line.quantity), 2, normal), cell(line.name, 10, normal, dishNameField)});
        // The empty first cell keeps the variation under the dish name instead of under the
        // quantity.
        if (!line.variationName.isEmpty())
            b.row({cell(QString(), 2, normal),
                   cell(QLatin1Char('(') + line.variationName + QLatin1Char(')'), 10, normal, variationField)});
    }
    b.rule();
    b.feed(3);
    return finish(b);
}

TicketBytes encodeTableQr(const TableQrTicket &t)
{
    const TextStyle large{Align::Center, true, 2, 2};
    EscPosBuilder b;
    b.textLine(QStringLiteral("Table QR"), large);
    b.feed(1);
    b.textLine(QStringLiteral("Table: ") + t.tableCode, large, QStringLiteral("table code"));
    b.feed(1);
    // The url goes into the code itself and not through textLine(), so it has no field name. If
    // the builder fails on it, finish() returns the error.
    b.qrCode(t.url);
    b.feed(2);
    b.textLine(QStringLiteral("Scan to View Menu"), centred);
    b.feed(3);
    return finish(b);
}

}  // namespace quenmora::printing
