#pragma once
// The steps of sending what was added to an ongoing order (OrdersDomain::_submitOngoingUpdate),
// each a function of its inputs: the lines the kitchen does not have yet, the request's body,
// the ticket numbers the answer gives, the kitchen ticket, the order's local copy, its table and
// the answer handed to the screens.
#include "restaurant/core/Json.h"
#include "restaurant/models/RestaurantCartItem.h"
#include "restaurant/models/RestaurantEnums.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

struct RestaurantKOT;
struct RestaurantOrder;
struct RestaurantTable;

namespace quenmora::controller::ongoing {

using Json = quenmora::wire::Json;

// A line added to an ongoing order: the cart line's dish, variation and note, the added units.
struct AddedLine {
    RestaurantCartItem line;
    int added = 0;
};

// What the kitchen does not have yet: per cart line, the units beyond those already sent.
QList<AddedLine> addedLines(const QList<RestaurantCartItem> &cart,
                            const std::function<std::optional<int>(const RestaurantCartItem &)> &sentQuantity);

// Whether every action is a kitchen one (its text holds "kot", any case): with nothing added,
// such a submission has nothing to do.
bool onlyKitchenActions(const QStringList &actions);

// The request that sends the added lines.
struct UpdateRequest {
    qint64 orderId = 0;
    std::optional<qint64> tableId;
    QStringList actions;
    QString orderNote;  // the cart's note; empty takes the first added line's
    QList<AddedLine> added;
    OrderType orderType = OrderType::dineIn;
    bool kot = false;
    double subtotal = 0;
    double total = 0;
    // The cart's customer: sent when it names one (a customer picked while editing).
    std::optional<qint64> customerId;
    QString customerName;
    QString customerPhone;
};
Json updateBody(const UpdateRequest &request);

// The ticket numbers the order has after the answer: the answer's "all_kot_numbers" (or its
// order's), else the order's numbers followed by " / " and the new ticket's number, else the
// order's numbers, else the new ticket's number.
std::optional<QString> updatedKotNumbers(const Json &reply, const Json *newKotNumber,
                                         const std::optional<QString> &orderKotNumbers);

// What the kitchen ticket of the update is built from.
struct TicketUpdate {
    const RestaurantOrder &order;     // the ongoing order as it was loaded
    const QList<AddedLine> &added;
    std::optional<QString> allNumbers;
    const Json *kot = nullptr;        // the answer's "kot" map, when given
    QString customer;
    OrderType orderType = OrderType::dineIn;
    std::optional<QString> selectedTableCode;
};
// The order's first ticket when the kitchen lists none of it: the answer's ticket id (else a
// local one from now), its numbers, the added lines.
RestaurantKOT firstTicket(const TicketUpdate &update, qsizetype ticketsListed, const QDateTime &now);
// The order's listed ticket with the added lines joined to it (to be cooked) and the new ticket's
// number added to its numbers.
RestaurantKOT extendedTicket(const RestaurantKOT &old, const TicketUpdate &update);

// The order's local copy with the whole cart.
struct CopyInputs {
    const RestaurantOrder &order;  // as it was loaded
    OrderType orderType = OrderType::dineIn;
    std::optional<QString> selectedTableCode;
    QString customer;
    QString customerPhone;
    QList<RestaurantCartItem> lines;
    double subtotal = 0;
    double tax = 0;
    double discount = 0;
    double total = 0;
    std::optional<QString> paymentMethod;
    bool paid = false;
    bool kot = false;
    int paxCount = 0;
    int guestCount = 0;
    std::optional<QString> allNumbers;
    // The order the server answered the update with: its lines and figures stand over the cart's.
    const Json *serverOrder = nullptr;
};
RestaurantOrder updatedOrderCopy(const CopyInputs &in);

// A list with the copy in place of the order (where it first appears; at the front when it is
// not listed) and no other entry of the same order.
QList<RestaurantOrder> withOrderCopy(QList<RestaurantOrder> orders, const RestaurantOrder &copy,
                                     const RestaurantOrder &order);

// The order's table after the update: freed when paid, else billed or occupied with the copy's
// total as its running bill.
RestaurantTable tableAfterUpdate(RestaurantTable table, bool paid, bool billed, double total);

// The answer the screens get: the order as a server order map, "status" true.
Json updatedOrderReply(qint64 orderId, const RestaurantOrder &copy, OrderType orderType, bool paid, bool billed);

}  // namespace quenmora::controller::ongoing
