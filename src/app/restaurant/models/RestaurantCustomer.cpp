/*
 * Builds customer records from two sources: a directory entry, with totals and order history, or a
 * PosCustomer of the POS search. Reading a directory entry reads each order of its history through
 * CustomerOrder::fromJson. Amounts and counts the server leaves out are derived from values read
 * earlier, so the order of the steps matters.
 */
#include "restaurant/models/RestaurantCustomer.h"

#include "restaurant/core/JsonRead.h"
#include "restaurant/core/MoneyText.h"
#include "restaurant/models/OrderNumber.h"
#include "restaurant/models/PosReferenceRecords.h"

using namespace quenmora::wire;

namespace {

// Shared by order totals and customer totals, so both fall back to the same form.
QString rupeesPlain(double amount)
{
    return quenmora::money::plainRupees(amount, 2);
}

}  // namespace

CustomerOrder CustomerOrder::fromJson(const Json &json)
{
    CustomerOrder o;
    o.total = real(json, {"total"}, 0.0);
    o.orderNumber = text(json, {"order_number", "id"});
    // Needs orderNumber from the line above, which may already hold the id in place of a number.
    o.displayNumber = quenmora::orders::displayOrderNumber(optText(json, {"show_formatted_order_number", "formatted_order_number"}),
                                                           o.orderNumber);
    // The server's own text wins; otherwise the text is made from total, which must be read first.
    if (const auto formatted = optText(json, {"formatted_total"}))
        o.formattedTotal = *formatted;
    else
        o.formattedTotal = rupeesPlain(o.total);
    o.id = integer(json, {"id"}, 0);
    o.dateTime = text(json, {"date_time", "created_at"});
    o.formattedDateTime = text(json, {"formatted_date_time"});
    o.status = text(json, {"status"});
    o.orderStatus = text(json, {"order_status"});
    o.itemsCount = integer(json, {"items_count"}, 0);

    o.tableCode = optText(json, {"table_code"});
    // The flat key comes first, and the nested table object is asked only when that gave nothing.
    // The waiter's name follows the same pattern.
    if (!o.tableCode) {
        if (const Json *table = object(json, {"table"}))
            o.tableCode = optText(*table, {"table_code"});
    }
    o.waiterName = optText(json, {"waiter_name"});
    if (!o.waiterName) {
        if (const Json *waiter = object(json, {"waiter"}))
            o.waiterName = optText(*waiter, {"name"});
    }
    o.orderType = text(json, {"order_type"}, QStringLiteral("dine_in"));
    o.placedVia = text(json, {"placed_via"}, QStringLiteral("pos"));
    return o;
}

RestaurantCustomer RestaurantCustomer::fromJson(const Json &json)
{
    RestaurantCustomer c;
    // Read before the counts, because totalOrders may fall back on the size of this list. Anything
    // but a list counts as no history.
    if (const Json *orders = present(json, "orders"); orders && orders->is_array()) {
        for (const Json &entry : *orders) {
            // Entries of another kind are skipped without failing the customer: a list of two
            // objects and a number gives two orders.
            if (entry.is_object())
                c.orders.append(CustomerOrder::fromJson(entry));
        }
    }

    // An amount that does not parse (such as one with a thousands comma) counts as 0.
    c.totalSpent = real(json, {"total_spent", "total_spend", "total_amount"}, 0.0);
    if (const auto formatted = optText(json, {"formatted_total_spent"}))
        c.formattedTotalSpent = *formatted;
    else
        c.formattedTotalSpent = rupeesPlain(c.totalSpent);

    c.id = text(json, {"id"});
    c.name = text(json, {"name", "customer_name"});
    c.phone = text(json, {"phone", "mobile", "phone_number"});
    c.email = text(json, {"email"});
    // A count from the server wins over the list's size, even a 0 beside a filled history.
    if (firstPresent(json, {"total_orders", "orders_count"}))
        c.totalOrders = integer(json, {"total_orders", "orders_count"}, 0);
    else
        c.totalOrders = c.orders.size();
    c.address = text(json, {"delivery_address", "address"});
    return c;
}

RestaurantCustomer RestaurantCustomer::fromPosCustomer(const PosCustomer &pos)
{
    RestaurantCustomer c;
    c.id = QString::number(pos.id);
    c.name = pos.name;
    // An unset optional becomes an empty text, so the difference between missing and empty ends
    // here.
    c.phone = pos.phone.value_or(QString());
    c.email = pos.email.value_or(QString());
    c.address = pos.address.value_or(QString());
    return c;
}
