#pragma once
// Expense saves that carry the payee ("paid_to"), and settling a voucher as paid. The
// money domain's addExpenseApi and updateExpenseApi are these without a payee.
#include "restaurant/core/Json.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QCoro/QCoroTask>

#include <optional>

class MoneyDomain;
struct RestaurantExpense;

namespace quenmora::controller {

// paidTo is sent when not empty.
QCoro::Task<bool> addExpense(MoneyDomain &c, QString title, wire::Json categoryId, double amount,
                             QDateTime expenseDate, QString paymentStatus, QDateTime paymentDate,
                             std::optional<QDateTime> dueDate, QString paymentMethod,
                             std::optional<QString> description, QString paidTo);
// paidTo is sent when given, also when empty (which clears it).
QCoro::Task<bool> updateExpense(MoneyDomain &c, QString expenseId, QString title,
                                std::optional<wire::Json> categoryId, double amount, QDateTime expenseDate,
                                QString paymentStatus, std::optional<QDateTime> paymentDate,
                                std::optional<QDateTime> dueDate, QString paymentMethod,
                                std::optional<QString> description, std::optional<QString> paidTo);
// Saves the voucher as paid now with the method given in its wire form ("bank_transfer"), every
// other field as held (a whole record, as an update sends it); once the server accepted, the
// first held record of that id shows it paid, and the banner names the voucher. Nothing is
// reloaded.
QCoro::Task<bool> markExpensePaid(MoneyDomain &c, RestaurantExpense voucher, QString method);

}  // namespace quenmora::controller
