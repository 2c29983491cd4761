#pragma once
// What an order's or a ticket's status says, read through the one table of status words
// (models/StatusWords.h), and the order stepper that takes an order placed at a table to the
// kitchen. Screens read these rules; none compares status words of its own.
//
//   nextOrderStep(QStringLiteral("confirmed"))->wireWord  // "in_kitchen"
#include "restaurant/models/RestaurantEnums.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

struct RestaurantOrder;
struct RestaurantKOT;

namespace quenmora::controller {

// An order the server still holds as a draft: its status word is empty or says draft.
bool isDraftWord(QStringView word);

// An order's stage as the order lists say it: "In Kitchen", "Ready", "Served", "Paid" (completed),
// "Cancelled" or "Draft".
QString orderStatusLabel(RestaurantEnums::OrderStatus status);
// The same for one order, and "Billed" for an order billed without reaching the kitchen's
// serving (its order status word says billed), never "Served".
QString orderStatusLabel(const RestaurantOrder &order);

// An order that is paid for: marked paid, or completed.
bool isSettledOrder(const RestaurantOrder &order);
// An order cancelled by its status or by its status word.
bool isCancelledOrder(const RestaurantOrder &order);
// A ticket cancelled for everyone: its stage, or its status word.
bool isCancelledTicket(const RestaurantKOT &ticket);
// A ticket the kitchen still has work on: not served or cancelled, by stage or by word.
bool isActiveTicket(const RestaurantKOT &ticket);

// ---- The order stepper: placed, then confirmed, then with the kitchen ----
// The steps' words, in order: "placed", "confirmed", "kot".
QStringList orderSteps();
// The step's position (placed, confirmed, any word of the kitchen), -1 for any other.
int orderStepIndex(const QString &status);
// "Order Placed", "Order Confirmed", "KOT Sent" (any kitchen word), "Order Cancelled"; any other
// word with its first letter upper-cased and the rest lower-cased; a blank word as it is.
QString orderStepLabel(const QString &status);
// The step's mark: "receipt", "check", "pot" (any kitchen word), else "badge".
QString orderStepIcon(const QString &status);
// Placed or confirmed: the kitchen has not been told yet.
bool isBeforeKitchen(const QString &status);

struct OrderStep {
    QString next;        // the step reached
    QString wireWord;    // the status word sent to the server ("in_kitchen" for the kitchen)
    QString actionText;  // the button that takes the step
    bool toKitchen = false;
    bool operator==(const OrderStep &) const = default;
};
// The step from placed or confirmed; none from any other status.
std::optional<OrderStep> nextOrderStep(const QString &status);

}  // namespace quenmora::controller
