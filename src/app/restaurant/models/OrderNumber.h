#pragma once
// The one home of an order's number as text: the display number every screen, export and
// record shows, how a title or a message names an order, the "ORD-" form kitchen tickets and
// local payments carry, the number a bill made on this terminal gets, and the bare number a
// comparison takes. Records, domains and view models call these; none puts a "#", an "Order #"
// or an "ORD-" before a number itself.
//
//   displayOrderNumber(std::nullopt, QStringLiteral("57"))  // "#57"
//   orderReference(QStringLiteral("ORD-36"))                // "Order ORD-36"
//   prefixedOrderNumber(QStringLiteral("88"))               // "ORD-88"
#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>

namespace quenmora::orders {

// The number an order is shown by, on every screen and in every export: the server's formatted
// number when it sends one ("ORD-36"); else its number, with "#" before a number made only of
// digits ("#57") and a number that carries a form of its own shown as it is ("ORD-36", "#A7"),
// so that no prefix is ever put twice. Empty when neither is given.
QString displayOrderNumber(const std::optional<QString> &formatted, const std::optional<QString> &number);

// How a message or a title names an order: "Order " and the number people see ("Order ORD-36",
// "Order #57"), from a number written either way ("ORD-36", "#57", "57", "Order #ORD-36");
// "this order" when the number is blank.
QString orderReference(const QString &number);

// The "ORD-" form of an order's number or id (kitchen tickets, local payment records): "ORD-"
// before it unless it already begins with "ORD-" ("88" gives "ORD-88", "ORD-7" stays).
QString prefixedOrderNumber(const QString &numberOrId);

// The number of a bill made on this terminal without the server: "ORD-" and the time's
// milliseconds since the epoch from the eighth digit on (six digits for thirteen-digit times).
QString localOrderNumber(const QDateTime &at);

// A kitchen ticket's number as shown and printed: "KOT #" before it unless it already begins with
// "KOT" ("12" gives "KOT #12", "KOT-7" stays).
QString kotNumberText(const QString &number);

// The number without its leading run of "ORD-", "#" and blanks ("ORD-57" gives "57").
QString bareOrderNumber(QString number);

// Two display numbers written either way ("ORD-57", "#57", "57") name the same order number:
// equal once a leading run of "ORD-", "#" and blanks is taken off. How a ticket finds its order
// in the order list when it carries no order id.
bool sameOrderNumber(const QString &a, const QString &b);

// The number as it follows "Order #" in a title: any leading run of the word "order" (any
// case), "#" signs and blanks taken off, the rest trimmed ("Order #12" gives "12", "ORD-12"
// stays "ORD-12").
QString titleOrderNumber(const QString &number);

}  // namespace quenmora::orders
