/*
 * Works out what sending an edited ongoing order needs, with no state kept here: the functions
 * take their inputs as arguments and hand back a value. The lines from addedLines feed both the
 * request body and the kitchen ticket. The ticket numbers read from the reply go into the ticket
 * and into the order's local copy, so updatedKotNumbers has to run before those two are built.
 * That copy then takes the order's place in a list and is the source of the reply map.
 */
#include "restaurant/controllers/orders/OngoingUpdate.h"

#include "restaurant/controllers/floor/TableRelease.h"
#include "restaurant/controllers/kitchen/TicketLines.h"
#include "restaurant/controllers/orders/OrderIdentity.h"
#include "restaurant/core/JsonRead.h"
#include "restaurant/models/RestaurantKOT.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/RestaurantTable.h"

#include <algorithm>

namespace quenmora::controller::ongoing {

using wire::present;
using wire::textForm;
using wire::toUtf8;

namespace {

// An id that does not read as an integer goes out as 0 instead of failing the whole request.
qint64 idOr0(const QString &id) { return wire::parseIntegerText(id).value_or(0); }

// Null means that the line has no variation; 0 means that it has one whose id is not a number. The
// two cases stay apart in the body.
Json variantOf(const RestaurantCartItem &line)
{
    if (!line.selectedVariation)
        return nullptr;
    return idOr0(line.selectedVariation->variantId);
}

// The quantity is the added units, not the cart's: with 5 in the cart and 3 already sent, the
// ticket line says 2. The dish id is passed on as parsed, without the 0 that idOr0 would put in.
RestaurantKOTItem ticketItemOf(const AddedLine &d)
{
    RestaurantKOTItem item;
    item.menuItemId = wire::parseIntegerText(d.line.menuItem.id);
    item.name = d.line.menuItem.name;
    item.quantity = d.added;
    item.note = d.line.note;
    item.isCooked = false;
    if (d.line.selectedVariation)
        item.variationName = d.line.selectedVariation->variationName;
    return item;
}

bool sameOrder(const RestaurantOrder &a, const RestaurantOrder &b)
{
    return OrderKeys(a).sameOrderAs(OrderKeys(b));
}

}  // namespace

// A line for which sentQuantity has no answer counts as 0 sent, so all its units are added. With 5
// in the cart and 3 sent the result is a line of 2; with 2 in the cart and 3 sent there is no
// line, so a reduced quantity yields nothing to send.
QList<AddedLine> addedLines(const QList<RestaurantCartItem> &cart,
                            const std::function<std::optional<int>(const RestaurantCartItem &)> &sentQuantity)
{
    QList<AddedLine> out;
    for (const RestaurantCartItem &line : cart) {
        const int sent = sentQuantity(line).value_or(0);
        if (line.quantity > sent) {
            RestaurantCartItem added(line.menuItem, line.quantity - sent, line.note, line.selectedVariation);
            out.append({std::move(added), line.quantity - sent});
        }
    }
    return out;
}

// An empty list also gives true, as all_of holds when there is nothing to test.
bool onlyKitchenActions(const QStringList &actions)
{
    return std::all_of(actions.cbegin(), actions.cend(), [](const QString &a) { return a.toLower().contains(u"kot"); });
}

// The items hold just the added units, while sub_total and total are copied from the request and
// not summed from those items. Two added units at 4.5 give a line with price 4.5 and total 9.
Json updateBody(const UpdateRequest &r)
{
    Json items = Json::array();
    for (const AddedLine &d : r.added) {
        // The unit price depends on the order type, so the request must carry the type the order
        // is being submitted with.
        const double price = d.line.unitPriceFor(r.orderType);
        const qint64 id = idOr0(d.line.menuItem.id);
        Json l = Json::object();
        l["id"] = id;
        l["item_id"] = id;
        l["menu_item_id"] = id;
        l["name"] = toUtf8(d.line.menuItem.name);
        l["quantity"] = d.added;
        l["price"] = price;
        l["total"] = price * d.added;
        l["variant_id"] = variantOf(d.line);
        l["note"] = toUtf8(d.line.note.value_or(QString()));
        items.push_back(std::move(l));
    }
    Json body = Json::object();
    body["order_id"] = r.orderId;
    if (r.tableId)
        body["table_id"] = *r.tableId;
    Json actions = Json::array();
    for (const QString &a : r.actions)
        actions.push_back(toUtf8(a));
    body["actions"] = std::move(actions);
    QString note = r.orderNote;
    // Just the first added line's note is considered here; a note on a later line still travels
    // with its own item.
    if (note.isEmpty() && !r.added.isEmpty())
        note = r.added.first().line.note.value_or(QString());
    body["note"] = toUtf8(note);
    body["items"] = std::move(items);
    body["send_kot"] = r.kot;
    body["create_kot"] = r.kot;
    body["is_kot"] = r.kot ? 1 : 0;
    body["sub_total"] = r.subtotal;
    body["total"] = r.total;
    // An id of 0 or less counts as no customer and is left out. The name is tested separately
    // below, so a customer can be sent by name without an id.
    if (r.customerId && *r.customerId > 0)
        body["customer_id"] = *r.customerId;
    if (quenmora::orders::namesCustomer(r.customerName))
        body["customer"] = Json{{"name", toUtf8(r.customerName.trimmed())}, {"phone", toUtf8(r.customerPhone.trimmed())}};
    return body;
}

// The reply's own list is taken as complete, so nothing is joined to it. Without one, order
// numbers "12" and a new ticket 15 give "12 / 15".
std::optional<QString> updatedKotNumbers(const Json &reply, const Json *newKotNumber,
                                         const std::optional<QString> &orderKotNumbers)
{
    if (const Json *v = present(reply, "all_kot_numbers"))
        return textForm(*v);
    if (const Json *o = present(reply, "order"); o && o->is_object() && present(*o, "all_kot_numbers"))
        return textForm(*present(*o, "all_kot_numbers"));
    if (newKotNumber && orderKotNumbers)
        return *orderKotNumbers + QStringLiteral(" / ") + textForm(*newKotNumber);
    if (!newKotNumber)
        return orderKotNumbers;
    return textForm(*newKotNumber);
}

namespace {

// The pointer leads into the reply's JSON, which must outlive its use. Null covers both a missing
// ticket map and a map without a number.
const Json *newKotNumberIn(const TicketUpdate &u)
{
    return u.kot ? present(*u.kot, "kot_number") : nullptr;
}

// An empty text counts as no numbers, so a ticket falls through to its next source.
bool hasNumbers(const TicketUpdate &u) { return u.allNumbers && !u.allNumbers->isEmpty(); }

}  // namespace

RestaurantKOT firstTicket(const TicketUpdate &u, qsizetype ticketsListed, const QDateTime &now)
{
    const Json *kotNumberValue = newKotNumberIn(u);
    RestaurantKOT ticket;
    const Json *kotId = u.kot ? present(*u.kot, "id") : nullptr;
    // Without an id from the server, the clock's milliseconds make a local one, and the prefix
    // keeps it from reading as a number.
    ticket.id = kotId ? textForm(*kotId) : QStringLiteral("kot_") + QString::number(now.toMSecsSinceEpoch());
    // The order's full numbers come first, then the new ticket's, then one counted from the list:
    // 101 when no ticket is listed, 104 when three are.
    if (hasNumbers(u))
        ticket.kotNumber = quenmora::orders::kotNumberText(*u.allNumbers);
    else if (kotNumberValue)
        ticket.kotNumber = quenmora::orders::kotNumberText(textForm(*kotNumberValue));
    else
        ticket.kotNumber = quenmora::orders::kotNumberText(QString::number(ticketsListed + 101));
    ticket.orderNumber = u.order.orderNumber;
    ticket.tableCode = u.order.tableCode ? *u.order.tableCode : u.selectedTableCode.value_or(QStringLiteral("T-01"));
    ticket.orderType = u.orderType;
    ticket.waiterName = u.order.waiterName ? *u.order.waiterName : QStringLiteral("Staff");
    ticket.customerName = u.customer;
    for (const AddedLine &d : u.added)
        ticket.items.append(ticketItemOf(d));
    ticket.status = KotStatus::newKot;
    ticket.createdAt = now;
    ticket.allKotNumbers = u.allNumbers;
    return ticket;
}

// Id, order number, type, creation time and area stay those of the old ticket, so it remains the
// same entry. Its status returns to new because it again has units to cook.
RestaurantKOT extendedTicket(const RestaurantKOT &old, const TicketUpdate &u)
{
    const Json *kotNumberValue = newKotNumberIn(u);
    QList<RestaurantKOTItem> batch;
    for (const AddedLine &d : u.added)
        batch.append(ticketItemOf(d));
    QList<RestaurantKOTItem> lines = joinTicketLines(old.items, batch, AddedUnits::toCook);
    std::optional<QString> bare;
    if (kotNumberValue) {
        // The longer prefix must go first: "KOT #15" becomes "15", whereas removing "KOT" first
        // would leave "#15".
        QString b = textForm(*kotNumberValue);
        b.remove(QStringLiteral("KOT #"));
        b.remove(QStringLiteral("KOT"));
        bare = b.trimmed();
    }
    RestaurantKOT ticket;
    ticket.id = old.id;
    // A full list replaces the old text. Otherwise the bare number is joined, "KOT #12" and "15"
    // giving "KOT #12 / 15", unless the old text already contains it.
    if (hasNumbers(u))
        ticket.kotNumber = quenmora::orders::kotNumberText(*u.allNumbers);
    else if (bare && !bare->isEmpty() && !old.kotNumber.contains(*bare))
        ticket.kotNumber = old.kotNumber + QStringLiteral(" / ") + *bare;
    else
        ticket.kotNumber = old.kotNumber;
    ticket.orderNumber = old.orderNumber;
    ticket.tableCode = u.order.tableCode ? *u.order.tableCode : old.tableCode;
    ticket.orderType = old.orderType;
    ticket.waiterName = u.order.waiterName ? u.order.waiterName : old.waiterName;
    ticket.customerName = u.customer;
    ticket.items = std::move(lines);
    ticket.status = KotStatus::newKot;
    ticket.statusText = QStringLiteral("in_kitchen");
    ticket.createdAt = old.createdAt;
    ticket.areaName = old.areaName;
    ticket.allKotNumbers = u.allNumbers;
    return ticket;
}

// Starts from the order as loaded, lays the cart's values over it, then the server's where the
// reply has an order.
RestaurantOrder updatedOrderCopy(const CopyInputs &in)
{
    const RestaurantOrder &editing = in.order;
    RestaurantOrder copy;
    copy.id = editing.id;
    copy.orderNumber = editing.orderNumber;
    copy.createdAt = editing.createdAt;
    copy.waiterName = editing.waiterName;
    copy.orderType = in.orderType;
    copy.tableCode = editing.tableCode ? editing.tableCode : in.selectedTableCode;
    copy.customerName = in.customer;
    copy.customerPhone = in.customerPhone.isEmpty() ? editing.customerPhone : std::optional<QString>(in.customerPhone);
    copy.items = in.lines;
    copy.subtotal = in.subtotal;
    copy.tax = in.tax;
    copy.discount = in.discount;
    copy.total = in.total;
    copy.paymentMethod = in.paymentMethod && !in.paymentMethod->isEmpty() ? *in.paymentMethod : editing.paymentMethod;
    copy.isPaid = in.paid || editing.isPaid;
    // The kitchen is tested first: an order both paid and sent becomes inKitchen, with isPaid
    // still true. Paid alone gives completed, neither gives served.
    copy.status = in.kot ? OrderStatus::inKitchen : in.paid ? OrderStatus::completed : OrderStatus::served;
    // A dine-in order with no pax entered keeps the count it was loaded with; other cases take
    // guestCount.
    copy.numberOfPax = in.orderType == OrderType::dineIn && in.paxCount < 1 ? editing.numberOfPax : in.guestCount;
    copy.allKotNumbers = in.allNumbers;
    if (in.serverOrder && in.serverOrder->is_object()) {
        try {
            // Parsing must finish before the first assignment below, so that a throw cannot leave
            // a mix of server and cart figures.
            const RestaurantOrder held = RestaurantOrder::fromJson(*in.serverOrder);
            // A server order without lines keeps the cart's lines, yet its figures are still
            // taken.
            if (!held.items.isEmpty())
                copy.items = held.items;
            copy.subtotal = held.subtotal;
            copy.tax = held.tax;
            copy.discount = held.discount;
            copy.total = held.total;
            copy.amountPaid = held.amountPaid;
        } catch (...) {
            // An order that does not read leaves the cart's figures.
        }
    }
    return copy;
}

// Entries are compared with the loaded order, not with the copy. A list A, X, B, X, where X is the
// order, becomes A, copy, B.
QList<RestaurantOrder> withOrderCopy(QList<RestaurantOrder> orders, const RestaurantOrder &copy,
                                     const RestaurantOrder &order)
{
    auto first = std::find_if(orders.begin(), orders.end(), [&](const RestaurantOrder &o) { return sameOrder(o, order); });
    qsizetype keep = 0;
    if (first != orders.end()) {
        keep = first - orders.begin();
        *first = copy;
    } else {
        orders.prepend(copy);
    }
    QList<RestaurantOrder> out;
    for (qsizetype i = 0; i < orders.size(); ++i) {
        // The copy's own position is let through by index, since it normally matches the order too
        // and would be dropped with the duplicates. After a prepend that index is 0.
        if (i == keep || !sameOrder(orders.at(i), order))
            out.append(orders.at(i));
    }
    return out;
}

// Paid is tested before billed, so an order that is both still frees the table, and the total is
// then unused.
RestaurantTable tableAfterUpdate(RestaurantTable table, bool paid, bool billed, double total)
{
    if (paid)
        return releasedTable(std::move(table));
    table.status = billed ? TableStatus::billed : TableStatus::occupied;
    table.activeOrderTotal = total;
    return table;
}

Json updatedOrderReply(qint64 orderId, const RestaurantOrder &copy, OrderType orderType, bool paid, bool billed)
{
    Json order = Json::object();
    order["id"] = orderId;
    order["order_number"] = toUtf8(copy.orderNumber);
    order["formatted_order_number"] = toUtf8(copy.orderNumber);
    order["sub_total"] = copy.subtotal;
    order["total"] = copy.total;
    Json table = Json::object();
    table["table_code"] = copy.tableCode ? Json(toUtf8(*copy.tableCode)) : Json(nullptr);
    order["table"] = std::move(table);
    Json customerMap = Json::object();
    customerMap["name"] = toUtf8(copy.customerName);
    order["customer"] = std::move(customerMap);
    order["order_type"] = toUtf8(enumName(orderType));
    // A billed but unpaid order reads "confirmed" here and "billed" in order_status; paid gives
    // "completed" in both.
    order["status"] = paid ? "completed" : "confirmed";
    order["order_status"] = paid ? "completed" : billed ? "billed" : "confirmed";
    order["is_paid"] = paid ? 1 : 0;
    order["payment_status"] = paid ? "paid" : "unpaid";
    Json lines = Json::array();
    for (const RestaurantCartItem &line : copy.items) {
        const double price = line.unitPriceFor(orderType);
        Json l = Json::object();
        l["item_name"] = toUtf8(line.menuItem.name);
        l["quantity"] = line.quantity;
        l["price"] = price;
        l["amount"] = price * line.quantity;
        lines.push_back(std::move(l));
    }
    order["items"] = std::move(lines);
    Json built = Json::object();
    built["status"] = true;
    built["order"] = std::move(order);
    built["message"] = "Order updated successfully";
    return built;
}

}  // namespace quenmora::controller::ongoing
