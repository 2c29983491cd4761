#pragma once
// Orders, their lines, kitchen tickets (KOT) and payments: the rules every order route shares.
//
// Stored states of an order:
//   status          draft | kot | billed | paid | cancelled | merged (its lines moved into another order)
//   order_status    placed | confirmed | preparing | food_ready | served | billed | completed | cancelled | merged
//   payment_status  unpaid | partial | paid | due
// A table is taken while it has an order in "kot" or "billed" whose payment is unpaid or partial.
#include "Db.h"
#include "Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qb::orders {

std::string formattedNumber(std::int64_t orderNumber); // "ORD-12"
// The number the branch's next order gets; takeOrderNumber() uses it up (inside a transaction).
std::int64_t nextOrderNumber(Db& db, std::int64_t branchId);
std::int64_t takeOrderNumber(Db& db, std::int64_t branchId);

// One line of a POS order body.
struct Line {
    std::int64_t menuItemId = 0;
    std::optional<std::int64_t> variationId;
    std::int64_t quantity = 1;
    std::string note;
    std::vector<std::int64_t> modifierIds;
};

// Reads the "items" list of a POS order body; a 422 refusal names the first bad line. A line's
// "price" is checked for form only: the server prices every line from its own menu.
std::vector<Line> readLines(const Json& items);

// A line with its name, prices, variation, add-ons and taxes taken from the branch's catalogue.
struct PricedLine {
    Line line;
    std::string itemName;
    std::optional<std::string> variationName;
    double price = 0;  // unit price, add-ons included
    double amount = 0; // price times quantity
    std::string modifiers; // JSON list of the add-ons (id, name, price)
    std::vector<std::int64_t> taxIds;
};

// Prices lines from the branch's catalogue (reads only); a 422 refusal names the first line whose
// dish, variation or add-on the branch does not have. A line's unit price: the chosen variation's
// price, else the dish's positive price for the order's type, else its positive base price, else
// its lowest positive variation price, else its lowest positive order-type price; plus its add-ons.
std::vector<PricedLine> priceLines(Db& db, std::int64_t branchId, std::optional<std::int64_t> orderTypeId,
                                   const std::vector<Line>& lines);
void insertLines(Db& db, std::int64_t orderId, const std::vector<PricedLine>& lines,
                 std::optional<std::int64_t> kotId);
// Prices lines for the order's type and inserts them.
void addLines(Db& db, std::int64_t branchId, std::int64_t orderId, const std::vector<Line>& lines,
              std::optional<std::int64_t> kotId);

// Counts up whenever something priceLines() or a new order's checks read changes (dishes, their
// variations, prices, add-ons and taxes, taxes, order types, tables, delivery platforms,
// customers): a new order checked and priced outside the writers' lock is stored as it is only
// while the count is the one read with it.
std::int64_t catalogueRevision(Db& db);

// An order's totals: what recompute() stores.
struct Totals {
    double subTotal = 0;
    double discount = 0;
    double taxTotal = 0;
    double total = 0;
    std::string taxes; // JSON list of the taxes (id, tax_id, tax_name, percent, amount)
};
// Totals of lines (amount and tax ids, in the order of the lines) with the order's discount and
// delivery fee; taxes the restaurant does not have are left out.
Totals totals(Db& db, std::int64_t restaurantId, const std::vector<std::pair<double, std::vector<std::int64_t>>>& lines,
              const std::string& discountType, double discountValue, double deliveryFee);
// A new ticket of the order with the next ticket number of the branch.
std::int64_t createKot(Db& db, std::int64_t branchId, std::int64_t orderId, const std::string& status = "pending");

// Sums lines, discount and taxes into the order's totals.
void recompute(Db& db, std::int64_t orderId);
// Follows the order's kitchen progress from its tickets (preparing, food_ready, served).
void followKitchen(Db& db, std::int64_t orderId);

std::optional<Json> find(Db& db, std::int64_t branchId, std::int64_t orderId);
// The order or a 404 refusal.
Json require(Db& db, std::int64_t branchId, std::int64_t orderId);
bool isClosed(const Json& orderRow); // paid or cancelled

Json toJson(Db& db, const Json& orderRow);
Json toJson(Db& db, std::int64_t orderId);
// Orders of a list, shaped with a few queries for the whole list.
std::vector<Json> toJsonList(Db& db, const std::vector<Json>& orderRows);
// SQL condition (and its values) for a status filter word of the order lists.
std::pair<std::string, std::vector<DbValue>> statusFilter(const std::string& word);
// The orders that meet an SQL condition on the orders table "o" (which may end in ORDER BY and
// LIMIT), shaped as toJson() shapes one, written as a JSON list to `out`.
void writeOrders(Db& db, const std::string& condition, const std::vector<DbValue>& args, std::string& out);
// The same for orders already picked: their ids with their revisions (order_revisions, 0 for none),
// read in the caller's snapshot outside a write, in the order they are listed.
// The ids and revisions of the orders matching the condition (a WHERE clause over `orders o`,
// with its ordering), in its order.
std::vector<std::pair<std::int64_t, std::int64_t>> pickedOrders(Db& db, const std::string& condition,
                                                                const std::vector<DbValue>& args);
void writeOrders(Db& db, const std::vector<std::pair<std::int64_t, std::int64_t>>& picked, std::string& out);
// The order register of a branch: the orders of the period (none: all) that pass the status
// filter, newest first, at most 500, and the number of orders of the period by status, as the
// JSON members "orders" and "status_counts", appended to `out` (text to close into an answer
// object).
void registerList(Db& db, std::int64_t branchId, const std::optional<std::pair<std::string, std::string>>& period,
                  const std::string& statusWord, std::string& out);
Json kotToJson(Db& db, const Json& kotRow);
// The same for a ticket of an order whose answer (as toJson() shapes it) is at hand.
Json kotToJson(Db& db, const Json& kotRow, const Json& order);
// `shapedOrder`: the answer of the tickets' order, when they all have that one.
std::vector<Json> kotListJson(Db& db, const std::vector<Json>& kotRows, const Json* shapedOrder = nullptr);
std::string allKotNumbers(Db& db, std::int64_t orderId);

struct Payment {
    bool settled = false; // nothing left to pay (paid, or marked due)
    double applied = 0;
    double due = 0;
};
// Records a payment ("due" marks the balance as owed). A paid order is settled already and gets
// no second payment.
Payment pay(Db& db, std::int64_t orderId, const std::string& method, std::optional<double> amount,
            std::int64_t userId);
void cancel(Db& db, std::int64_t orderId, std::optional<std::int64_t> reasonId, const std::string& comment,
            std::int64_t userId);
// Cancels one line; the ticket and then the order follow when nothing is left in them.
void cancelLine(Db& db, std::int64_t lineId, const std::string& reason, std::int64_t userId);

// The open order on a table, if any.
std::optional<Json> openOrderOnTable(Db& db, std::int64_t tableId);
// The ids of the open orders on a table, newest first.
std::vector<std::int64_t> openOrdersOnTable(Db& db, std::int64_t tableId);
// Moves an open order into another: its lines, tickets, payments and guests go over, the
// keeper's totals and taxes are worked out again, and the order left empty is closed as merged.
void mergeInto(Db& db, std::int64_t orderId, std::int64_t keeperId);

} // namespace qb::orders
