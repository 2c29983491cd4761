/*
 * Turns the loosely typed JSON rows of report answers into plain records, and adds small helpers
 * for date and rate texts, ranking, filter choices and search. The readers look a value up under
 * one or more key names, take its text form and parse that text, so one path serves whichever JSON
 * type the value arrived in. A missing or unreadable value ends in a fallback instead of an error,
 * so a malformed row still yields a record. Screens then filter, rank and display those records
 * with the helpers at the end. No function keeps state between calls.
 */
#include "restaurant/views/reports/RestaurantAuditReportRows.h"

#include "restaurant/core/DateText.h"
#include "restaurant/controllers/orders/OrderIdentity.h"
#include "restaurant/core/IsoDate.h"
#include "restaurant/core/JsonRead.h"
#include "restaurant/core/MoneyText.h"
#include "restaurant/views/reports/RestaurantReportValues.h"

#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <QtCore/QSet>

#include <algorithm>

namespace quenmora::reports {

using wire::firstPresent;
using wire::present;
using wire::textForm;

namespace {

// Texts that hold a serialised list or object are not shown as they are.
bool looksSerialised(const QString &text)
{
    // Only the first character decides and nothing is parsed, so a text with leading blanks before
    // the bracket is taken as plain text.
    return text.startsWith(QLatin1Char('{')) || text.startsWith(QLatin1Char('['));
}

// The order of the keys is their priority. The fallback covers only the case where no key is
// present: a value that is present but empty comes back as its own text, so callers that must not
// show a blank test the result again.
QString presentTextOr(const Json &obj, wire::Keys keys, const QString &fallback)
{
    const Json *v = firstPresent(obj, keys);
    return v ? textForm(*v) : fallback;
}

// Two failures share one fallback here: no value at all, and a value whose text does not read as a
// date.
QDateTime dateOr(const Json *v, const QDateTime &fallback)
{
    if (!v)
        return fallback;
    return localDate(textForm(*v)).value_or(fallback);
}

// A map's "reason", else its "name", else the fallback.
QString reasonOfMap(const Json &map, const QString &fallback)
{
    return presentTextOr(map, {"reason", "name"}, fallback);
}

// Real rule of the tax rows: absent reads as 0; a present value that is not a number gives
// the fallback.
double realRule(const Json &row, std::string_view key, double badFallback = 0)
{
    const Json *v = present(row, key);
    if (!v)
        return 0;
    return wire::parseRealText(textForm(*v)).value_or(badFallback);
}

// Unlike realRule, this gives the same fallback for an absent value and for one that is not a
// whole number.
qint64 wholeRule(const Json &row, std::string_view key, qint64 fallback = 0)
{
    const Json *v = present(row, key);
    if (!v)
        return fallback;
    return wire::parseIntegerText(textForm(*v)).value_or(fallback);
}

// True only for a value that is present and unreadable. An absent value is not bad, which lets the
// tax readers recompute a garbled total while an absent one still reads as 0.
bool isBadNumber(const Json &row, std::string_view key)
{
    const Json *v = present(row, key);
    return v && !wire::parseRealText(textForm(*v));
}

}  // namespace

// A time sent with a zone is shifted to the zone of the machine: 10:00 UTC becomes 15:30 where
// local time is UTC+5:30. The calendar day can change with it.
std::optional<QDateTime> localDate(const QString &text)
{
    auto parsed = wire::parseIsoDate(text);
    if (!parsed)
        return std::nullopt;
    return parsed->toLocalTime();
}

QString dayTimeText(const QDateTime &moment)
{
    return quenmora::dates::text(moment, quenmora::dates::Style::dayTime);
}

QString dayText(const QDateTime &moment)
{
    return quenmora::dates::text(moment, quenmora::dates::Style::dateComma);
}

// ---- Expenses ---------------------------------------------------------------------------------

RestaurantExpense expenseFromReportRow(const Json &row, const QDateTime &now)
{
    // The first present key wins even when its value does not parse. With an unreadable "amount"
    // and a valid "price", the amount becomes 0 and "price" is not tried.
    RestaurantExpense e;
    e.id = presentTextOr(row, {"id"}, QString());
    e.title = presentTextOr(row, {"expense_title", "title", "item_name"}, QStringLiteral("Expense"));
    const QString general = QStringLiteral("General");
    // A nested category object takes precedence over the flat "category_name". If "category" is
    // present but is not an object, its own value is ignored and the flat key is read.
    if (const Json *category = present(row, "category"); category && category->is_object())
        e.categoryName = presentTextOr(*category, {"name", "category_name"}, general);
    else
        e.categoryName = presentTextOr(row, {"category_name"}, general);
    e.amount = wire::parseRealText(presentTextOr(row, {"amount", "total_amount", "price"}, QStringLiteral("0")))
                   .value_or(0.0);
    // A voucher must carry a date, so one without a readable date is placed at the moment of
    // reading.
    e.expenseDate = localDate(presentTextOr(row, {"expense_date", "purchase_date", "date"}, QString())).value_or(now);
    e.paidTo = presentTextOr(row, {"paid_to"}, QString());
    e.paymentMethod = presentTextOr(row, {"payment_method", "payment_mode"}, QStringLiteral("Cash"));
    // Keeps apart a method the answer really named and the "Cash" filled in above. A blank method
    // counts as not given, although the blank text itself stays in paymentMethod.
    e.paymentMethodGiven = firstPresent(row, {"payment_method", "payment_mode"}) && !e.paymentMethod.trimmed().isEmpty();
    e.paymentStatus = presentTextOr(row, {"payment_status"}, QStringLiteral("paid"));
    // The due date has no fallback to now, because an invented one would look like a real
    // deadline. It stays unset when absent or unreadable.
    if (const Json *due = present(row, "payment_due_date"))
        e.paymentDueDate = localDate(textForm(*due));
    if (const Json *d = present(row, "description"))
        e.description = textForm(*d);
    return e;
}

// ---- Cancelled orders ---------------------------------------------------------------------------

RestaurantCancelledOrderRecord cancelledOrderFromJson(const Json &row, const QDateTime &now)
{
    RestaurantCancelledOrderRecord r;
    // This placeholder uses its own wording, "Walk-in Customer" and "Cashier", where an object row
    // with missing values gets "Walk-in Guest" and "Staff". The fields not set here keep the
    // defaults of the record.
    if (!row.is_object()) {
        r.customerName = QStringLiteral("Walk-in Customer");
        r.cancelledByRole = QStringLiteral("Cashier");
        r.cancelledAt = now;
        return r;
    }
    // The formatted number and the raw one are passed on separately, each as none when absent, and
    // displayOrderNumber settles the text to show. The row's "id" stands in when there is no
    // "order_number".
    const Json *formatted = quenmora::wire::firstPresent(row, {"show_formatted_order_number", "formatted_order_number"});
    const Json *number = quenmora::wire::firstPresent(row, {"order_number", "id"});
    r.orderNumber = quenmora::controller::displayOrderNumber(formatted ? std::optional(textForm(*formatted)) : std::nullopt,
                                                             number ? std::optional(textForm(*number)) : std::nullopt);
    if (r.orderNumber.isEmpty())
        r.orderNumber = QStringLiteral("N/A");

    // The label is chosen in the order table code, table number, order type. A number such as "7"
    // becomes "Table 7", while "table 7" or "TABLE 7" is kept as sent, so the word is not doubled.
    const Json *table = present(row, "table");
    const Json *tableCode = table && table->is_object() ? present(*table, "table_code") : nullptr;
    const Json *tableNumber = present(row, "table_number");
    if (tableCode) {
        r.orderTypeLabel = QStringLiteral("Table ") + textForm(*tableCode);
    } else if (tableNumber && !textForm(*tableNumber).isEmpty()) {
        const QString t = textForm(*tableNumber);
        r.orderTypeLabel = t.contains(QLatin1String("table"), Qt::CaseInsensitive) ? t : QStringLiteral("Table ") + t;
    } else {
        // A custom type name comes before the general order type. Testing for empty text covers
        // both an absent type and a blank one.
        const QString type = presentTextOr(row, {"custom_order_type_name", "order_type"}, QString());
        r.orderTypeLabel = type.isEmpty() ? QStringLiteral("Direct / POS") : type;
    }

    if (const Json *waiter = present(row, "waiter"); waiter && waiter->is_object()) {
        r.waiterName = presentTextOr(*waiter, {"name"}, QString());
        r.waiterPhotoUrl = presentTextOr(*waiter, {"profile_photo_url"}, QString());
    } else {
        r.waiterName = presentTextOr(row, {"waiter_name"}, QString());
    }

    // Name and phone are taken from the same source, so the name from the nested object is not
    // paired with the phone of the flat keys. An object without a name gives way to the flat pair.
    const Json *customer = present(row, "customer");
    const QString objectName = customer && customer->is_object() ? presentTextOr(*customer, {"name"}, QString()) : QString();
    const QString plainName = presentTextOr(row, {"customer_name"}, QString());
    if (!objectName.isEmpty()) {
        r.customerName = objectName;
        // The customer pointer can be followed here because objectName is non-empty only when
        // customer is an object.
        r.customerPhone = presentTextOr(*customer, {"phone"}, QString());
    } else if (!plainName.isEmpty()) {
        r.customerName = plainName;
        r.customerPhone = presentTextOr(row, {"customer_phone"}, QString());
    } else {
        r.customerName = QStringLiteral("Walk-in Guest");
    }

    const QString kitchen = QStringLiteral("Cancelled from Kitchen");
    // The reason may arrive as an object, a list or a plain value. An object gives its reason or
    // name, a list counts as absent and leads on to the "reason" key, and a plain value is used
    // unless it looks like serialised data.
    const Json *reason = firstPresent(row, {"cancel_reason_text", "cancel_reason", "cancelReason"});
    if (reason && reason->is_object()) {
        r.cancelReason = reasonOfMap(*reason, kitchen);
    } else if (!reason || reason->is_array()) {
        const Json *fallback = present(row, "reason");
        if (!fallback)
            r.cancelReason = kitchen;
        else if (fallback->is_object())
            r.cancelReason = reasonOfMap(*fallback, kitchen);
        else
            r.cancelReason = looksSerialised(textForm(*fallback)) ? kitchen : textForm(*fallback);
    } else {
        r.cancelReason = looksSerialised(textForm(*reason)) ? kitchen : textForm(*reason);
    }
    // The branches above can still leave a blank, for example from a reason object whose text is
    // empty. This last test keeps blanks out of the reason filter and the ranking.
    if (r.cancelReason.trimmed().isEmpty())
        r.cancelReason = kitchen;

    const QString staff = QStringLiteral("Staff");
    r.cancelledByRole = staff;
    // The canceller follows the same object, list or plain value split as the reason. Only an
    // object can supply a photo and a role; in the other forms the role stays "Staff".
    const Json *by = firstPresent(row, {"cancelled_by_user", "cancelledBy", "cancelled_by"});
    if (by && by->is_object()) {
        r.cancelledBy = presentTextOr(*by, {"name"}, staff);
        r.cancelledByPhotoUrl = presentTextOr(*by, {"profile_photo_url"}, QString());
        const Json *roles = present(*by, "roles");
        // The tests run from left to right and must stay ahead of the index: the first role is
        // read only after the value is known to be a non-empty list whose first element is an
        // object.
        if (roles && roles->is_array() && !roles->empty() && (*roles)[0].is_object())
            r.cancelledByRole = presentTextOr((*roles)[0], {"display_name", "name"}, staff);
    } else if (!by || by->is_array()) {
        r.cancelledBy = staff;
    } else {
        r.cancelledBy = looksSerialised(textForm(*by)) ? staff : textForm(*by);
    }
    if (r.cancelledBy.trimmed().isEmpty())
        r.cancelledBy = staff;

    r.amount = wire::parseRealText(presentTextOr(row, {"total", "amount"}, QString())).value_or(0.0);
    // The order time has no fallback, so orderDateText can show that it is unknown. The
    // cancellation time does fall back to now, since the period filter needs a moment for each
    // record.
    if (const Json *placed = firstPresent(row, {"date_time", "created_at"}))
        r.placedAt = localDate(textForm(*placed));
    r.cancelledAt = dateOr(firstPresent(row, {"updated_at", "date"}), now);
    return r;
}

QString orderDateText(const RestaurantCancelledOrderRecord &record)
{
    return record.placedAt ? dayTimeText(*record.placedAt) : QStringLiteral("--");
}

// ---- Removed kitchen ticket items -------------------------------------------------------------

RestaurantRemovedKotItemRecord RestaurantRemovedKotItemRecord::fromJson(const Json &row, const QDateTime &now)
{
    RestaurantRemovedKotItemRecord r;
    // Set before the object test so that even the record of a malformed row has a valid moment.
    r.removedAt = now;
    if (!row.is_object())
        return r;

    // A pointer that does not lead to an object is reduced to null step by step. The lookups below
    // then need only one null test each, whether the ticket, its order or the table is the part
    // that is unusable.
    const Json *kot = present(row, "kot");
    const Json *kotMap = kot && kot->is_object() ? kot : nullptr;
    const Json *order = kotMap ? present(*kotMap, "order") : nullptr;
    if (order && !order->is_object())
        order = nullptr;

    // A ticket number is shown as sent, while a bare id gets a prefix: a "kot_id" of 17 gives
    // "#KOT-17".
    if (const Json *n = kotMap ? present(*kotMap, "kot_number") : nullptr)
        r.kotNumber = textForm(*n);
    else if (const Json *id = present(row, "kot_id"))
        r.kotNumber = QStringLiteral("#KOT-") + textForm(*id);
    else
        r.kotNumber = QStringLiteral("KOT-N/A");

    if (const Json *n = order ? present(*order, "order_number") : nullptr)
        r.kotOrderNumber = textForm(*n);
    else
        r.kotOrderNumber = presentTextOr(row, {"order_number"}, QString());

    // The table of the order comes before the table of the ticket. The second object test is
    // needed because the ticket's value may itself be something other than an object.
    const Json *table = order ? present(*order, "table") : nullptr;
    if (!table || !table->is_object())
        table = kotMap ? present(*kotMap, "table") : nullptr;
    if (table && !table->is_object())
        table = nullptr;
    if (const Json *code = table ? present(*table, "table_code") : nullptr)
        r.tableLabel = textForm(*code);
    else if (const Json *number = present(row, "table_number"))
        r.tableLabel = textForm(*number);

    const Json *item = firstPresent(row, {"menu_item", "menuItem"});
    const Json *itemMap = item && item->is_object() ? item : nullptr;
    if (const Json *name = itemMap ? present(*itemMap, "item_name") : nullptr)
        r.itemName = textForm(*name);
    else
        r.itemName = presentTextOr(row, {"item_name"}, QStringLiteral("Item"));

    const Json *variation = firstPresent(row, {"menu_item_variation", "menuItemVariation"});
    const Json *variationMap = variation && variation->is_object() ? variation : nullptr;
    if (const Json *name = variationMap ? present(*variationMap, "variation_name") : nullptr)
        r.variationName = textForm(*name);
    else
        r.variationName = presentTextOr(row, {"variation"}, QString());

    r.quantity = wire::parseIntegerText(presentTextOr(row, {"quantity"}, QStringLiteral("1"))).value_or(1);

    // The most specific price wins: variation, then menu item, then the row. The search stops at
    // the first price present, even if that price is zero or unreadable.
    const Json *price = nullptr;
    for (const Json *source : {variationMap, itemMap, &row}) {
        if (source && (price = present(*source, "price")))
            break;
    }
    // A positive unit price is multiplied by the quantity, so 120 with quantity 2 gives 240.
    // Otherwise "amount" is taken as the line total and is not multiplied.
    const double unit = price ? wire::parseRealText(textForm(*price)).value_or(0.0) : 0.0;
    if (unit > 0)
        r.totalPrice = unit * double(r.quantity);
    else
        r.totalPrice = wire::parseRealText(presentTextOr(row, {"amount"}, QStringLiteral("0"))).value_or(0.0);

    const QString itemCancelled = QStringLiteral("Item Cancelled");
    const Json *reason = firstPresent(row, {"cancel_reason", "cancelReason", "cancel_reason_text"});
    if (reason && reason->is_object()) {
        r.cancelReason = reasonOfMap(*reason, itemCancelled);
    } else if (!reason || reason->is_array()) {
        // "cancel_reason_text" is asked for again because the lookup above stops at the first key
        // present. When "cancel_reason" holds a list, the text key has not been considered yet.
        const QString text = presentTextOr(row, {"cancel_reason_text"}, QString());
        const Json *fallback = present(row, "reason");
        if (!text.isEmpty())
            r.cancelReason = text;
        else if (!fallback)
            r.cancelReason = itemCancelled;
        else if (fallback->is_object())
            r.cancelReason = reasonOfMap(*fallback, itemCancelled);
        else
            r.cancelReason = looksSerialised(textForm(*fallback)) ? itemCancelled : textForm(*fallback);
    } else {
        r.cancelReason = looksSerialised(textForm(*reason)) ? itemCancelled : textForm(*reason);
    }
    if (r.cancelReason.trimmed().isEmpty())
        r.cancelReason = itemCancelled;

    const QString staff = QStringLiteral("Staff");
    const QString captain = QStringLiteral("Captain");
    // Reads the person as cancelledOrderFromJson does, with "removed_by" as one more key. The name
    // falls back to "Staff" but the role to "Captain".
    const Json *by = firstPresent(row, {"cancelled_by_user", "cancelledBy", "cancelled_by", "removed_by"});
    r.removedByRole = captain;
    r.removedByPhotoUrl = QString();
    if (by && by->is_object()) {
        r.removedBy = presentTextOr(*by, {"name"}, staff);
        r.removedByPhotoUrl = presentTextOr(*by, {"profile_photo_url"}, QString());
        const Json *roles = present(*by, "roles");
        if (roles && roles->is_array() && !roles->empty() && (*roles)[0].is_object())
            r.removedByRole = presentTextOr((*roles)[0], {"display_name", "name"}, captain);
    } else if (!by || by->is_array()) {
        r.removedBy = staff;
    } else {
        r.removedBy = looksSerialised(textForm(*by)) ? staff : textForm(*by);
    }
    if (r.removedBy.trimmed().isEmpty())
        r.removedBy = staff;

    r.removedAt = dateOr(firstPresent(row, {"updated_at", "created_at"}), now);
    return r;
}

// The test for the word is case-sensitive: "T4" becomes "Table T4", and "Table 4" stays as it is.
QString RestaurantRemovedKotItemRecord::tableText() const
{
    if (!tableLabel)
        return QStringLiteral("-");
    if (tableLabel->contains(QLatin1String("Table")))
        return *tableLabel;
    return QStringLiteral("Table ") + *tableLabel;
}

// ---- Tax rows ------------------------------------------------------------------------------------

QString percentText(double percent)
{
    QString text = money::fixed(percent, 2);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text + QLatin1Char('%');
}

// A tax type that lacks its own counts takes the totals handed in by the caller, so those must
// belong to the same report answer.
TaxTypeBreakdownItem TaxTypeBreakdownItem::fromJson(const Json &row, qint64 itemsTotal, qint64 ordersTotal)
{
    TaxTypeBreakdownItem t;
    if (!row.is_object())
        return t;
    t.name = presentTextOr(row, {"name"}, QStringLiteral("Tax"));
    t.percent = realRule(row, "percent");
    t.totalAmount = realRule(row, "total_amount");
    t.itemsCount = wholeRule(row, "items_count", itemsTotal);
    t.ordersCount = wholeRule(row, "orders_count", ordersTotal);
    return t;
}

QString TaxTypeBreakdownItem::rateText() const
{
    return money::fixed(percent, 2) + QLatin1Char('%');
}

TaxReportDailyItem TaxReportDailyItem::fromJson(const Json &row, const QDateTime &now)
{
    TaxReportDailyItem d;
    d.date = now;
    if (!row.is_object())
        return d;
    d.date = dateOr(present(row, "date"), now);
    d.totalOrders = wholeRule(row, "total_orders");
    d.totalItems = wholeRule(row, "total_items");
    d.cgst = realRule(row, "cgst");
    d.sgst = realRule(row, "sgst");
    // The parts must be read before this line, as an unreadable total is rebuilt from them: 9 and
    // 9 give 18. The gross total below in turn builds on totalTax.
    d.totalTax = isBadNumber(row, "total_tax") ? d.cgst + d.sgst : realRule(row, "total_tax");
    d.grossTotal = isBadNumber(row, "gross_total") ? realRule(row, "net_sales") + d.totalTax : realRule(row, "gross_total");
    return d;
}

TaxOrderItem TaxOrderItem::fromJson(const Json &row, const QDateTime &now)
{
    TaxOrderItem o;
    o.dateTime = now;
    if (!row.is_object())
        return o;
    o.orderNumber = quenmora::controller::displayOrderNumber(presentText(row, "formatted_order_number"),
                                                             presentText(row, "order_number"));
    o.dateTime = dateOr(present(row, "date_time"), now);
    o.subtotal = realRule(row, "subtotal");
    o.cgst = realRule(row, "cgst");
    o.sgst = realRule(row, "sgst");
    // Same repair as for the daily rows, with the subtotal as base: subtotal 100 and tax 18 give
    // 118 when "total_amount" is unreadable.
    o.totalTax = isBadNumber(row, "total_tax") ? o.cgst + o.sgst : realRule(row, "total_tax");
    o.totalAmount = isBadNumber(row, "total_amount") ? o.subtotal + o.totalTax : realRule(row, "total_amount");
    return o;
}

// The guard prevents a division by zero and a rate over a negative base. A tax of 10 on a subtotal
// of 400 gives "2.5%".
std::optional<QString> TaxOrderItem::rateText() const
{
    if (subtotal <= 0)
        return std::nullopt;
    return percentText(totalTax / subtotal * 100);
}

}  // namespace quenmora::reports

namespace quenmora::reports {

// The hash maps a name to its index in groups and not to an element, because appending may move
// the elements. Entries a 1, b 3, a 1 become a 2, b 3, and are returned as b 3, a 2.
QList<RankedName> rankByTotal(const QList<RankedName> &entries)
{
    QList<RankedName> groups;
    QHash<QString, qsizetype> at;
    for (const RankedName &e : entries) {
        const auto it = at.constFind(e.name);
        if (it == at.constEnd()) {
            at.insert(e.name, groups.size());
            groups.append(e);
        } else {
            groups[*it].total += e.total;
        }
    }
    // The sort has to be stable, or names with equal sums could swap places between two calls.
    std::stable_sort(groups.begin(), groups.end(), [](const RankedName &a, const RankedName &b) { return a.total > b.total; });
    return groups;
}

QStringList filterOptions(const QString &all, const QStringList &values)
{
    QStringList options{all};
    // Starting with the "all" entry keeps a value of the same text from being listed twice.
    QSet<QString> seen{all};
    for (const QString &v : values) {
        if (v.isEmpty() || seen.contains(v))
            continue;
        seen.insert(v);
        options.append(v);
    }
    return options;
}

int shownOption(const QStringList &options, const QString &choice)
{
    // indexOf gives -1 for a choice that has vanished from the options, and the maximum turns that
    // into 0. An empty list gives 0 as well.
    return std::max<qsizetype>(0, options.indexOf(choice));
}

QString avatarInitial(const QString &name)
{
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("S") : trimmed.left(1).toUpper();
}

// The prefix covers both http and https and is case-sensitive. An empty address or a relative path
// is refused.
bool loadsPhoto(const QString &url)
{
    return url.startsWith(QLatin1String("http"));
}

// An empty query matches everything, even with no fields. Blanks are part of the query, so a
// single space matches only fields that contain one.
bool searchMatches(const QString &query, std::initializer_list<QStringView> fields)
{
    if (query.isEmpty())
        return true;
    for (QStringView f : fields) {
        if (f.contains(query, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

}  // namespace quenmora::reports
