#pragma once
// The one table of status words the server writes, one per kind of record: an order's "status"
// and "order_status", a kitchen ticket's status, a ticket line's status and a payment status.
// Each kind lists, for each thing a word can say, every word that says it (trimmed, any case); a
// word may say more than one thing ("delivered" is served, and delivered).
// Records, domains and view models read status words only through these; none compares them
// itself.
//
//   quenmora::words::order(QStringLiteral("Canceled"), Says::cancelled)  // true
//   quenmora::words::line(QStringLiteral("void"), Says::cancelled)       // true
#include <QtCore/QString>

namespace quenmora::words {

enum class Says {
    draft,      // an order not placed yet
    placed,     // an order placed, not confirmed
    confirmed,  // an order confirmed, the kitchen not told yet
    kitchen,    // an order with the kitchen
    preparing,  // a ticket being cooked
    ready,      // food ready
    served,     // served or handed over
    delivered,  // handed over to the customer
    billed,     // its bill printed, not paid yet
    completed,  // an order closed
    paid,
    due,        // a bill put on the customer's account
    cooked,     // a ticket line done
    cancelled,
};

// An order: "draft"; "placed"; "confirmed"; with the kitchen "kot", "in_kitchen", "cooking",
// "preparing"; ready "food_ready", "ready"; served "served", "delivered", "billed"; delivered
// "delivered"; "billed"; "completed"; "paid"; cancelled "cancelled", "canceled".
bool order(QStringView word, Says says);
// A kitchen ticket: preparing "in_kitchen", "cooking", "preparing"; ready "food_ready", "ready";
// served "served", "delivered"; cancelled "cancelled", "canceled".
bool ticket(QStringView word, Says says);
// A ticket line: cooked "food_ready", "ready", "served", "delivered", "cooked"; cancelled
// "cancelled", "canceled", "void", "voided".
bool line(QStringView word, Says says);
// A payment status: paid "paid", "1", "completed", "settled", "success"; due "due".
bool payment(QStringView word, Says says);

}  // namespace quenmora::words
