#pragma once
// The one identity rule by which the POS, the kitchen and the order lists decide that two
// records are the same order.
//
// An order is known by its server id and by its display number; the two are never compared
// with each other (order id 57 is not the order numbered #57). Each side gives its id keys
// (an order's server id, a ticket's order id; a local id such as "ord_..." is none) and its
// number keys (the number normalised, and trimmed and lower-cased; a ticket adds its ticket
// number). Two sides are the same order when
//  - both carry an id: their ids are equal (two server orders are never one by their numbers);
//  - otherwise: some number key of one equals some number key of the other.
// A key text names an id when it is made only of digits ("57"), else a number ("ORD-57", "#57",
// "ord57"); local copies are kept under such texts.
//
//   RestaurantController::isSameOrder(ticket, QStringLiteral("ORD-57"))
#include "restaurant/models/OrderNumber.h"

#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

struct RestaurantOrder;
struct RestaurantKOT;

namespace quenmora::controller {

// Letters and digits (ASCII) of the text, lower-cased.
QString normalizedOrderKey(QStringView value);

class OrderKeys {
public:
    // An absent value: no keys.
    OrderKeys() = default;
    OrderKeys(std::nullopt_t) {}
    // An order: its server id; its number normalised, and trimmed and lower-cased.
    OrderKeys(const RestaurantOrder &order);
    // A ticket: its order id (a server id); its order number normalised and trimmed and
    // lower-cased, and its ticket number normalised. The ticket's own id is no order key.
    OrderKeys(const RestaurantKOT &ticket);
    // A key text: an id when it is made only of digits, else a number.
    OrderKeys(const QString &text);
    OrderKeys(const char *text) : OrderKeys(QString::fromUtf8(text)) {}
    template <class T>
    OrderKeys(const std::optional<T> &value)
    {
        if (value)
            *this = OrderKeys(*value);
    }
    // An order known by an id and a number, each optional.
    static OrderKeys of(const std::optional<QString> &id, const std::optional<QString> &number);

    bool isAbsent() const { return m_absent; }
    const QStringList &ids() const { return m_ids; }
    const QStringList &numbers() const { return m_numbers; }
    // The identity rule above.
    bool sameOrderAs(const OrderKeys &other) const;
    // Adds other's keys (a merged ticket answers to the keys of every ticket in it).
    void unite(const OrderKeys &other);
    bool operator==(const OrderKeys &other) const = default;

private:
    void addId(const QString &id);
    void addNumber(const QString &number);
    QStringList m_ids;
    QStringList m_numbers;
    bool m_absent = true;
};

// Many orders at once (the closed orders): a record matches when it is the same order as one
// of them by the identity rule above (a record and an order that both carry an id, by id only).
class OrderKeyIndex {
public:
    OrderKeyIndex() = default;
    // Key texts, each naming an order of its own.
    explicit OrderKeyIndex(const QSet<QString> &keyTexts);
    void add(const OrderKeys &order);
    bool isEmpty() const { return m_ids.isEmpty() && m_numbers.isEmpty() && m_numbersOfIdentified.isEmpty(); }
    bool matches(const OrderKeys &keys) const;
    bool operator==(const OrderKeyIndex &other) const = default;

private:
    QSet<QString> m_ids;                  // the orders' ids
    QSet<QString> m_numbers;              // the numbers of orders without an id
    QSet<QString> m_numbersOfIdentified;  // the numbers of orders with an id
};

// The orders closed (billed, paid or closed) during a run, each kept as one identity: its server
// id and its number together.
class ClosedOrders {
public:
    ClosedOrders() = default;
    // Key texts, each naming an order of its own.
    explicit ClosedOrders(const QSet<QString> &keyTexts);
    // Closes the order known by this id and number (either may be absent or empty). An id that
    // is not made only of digits is a local one and counts as a number; a number stays a number.
    void add(const std::optional<QString> &id, const std::optional<QString> &number);
    bool isEmpty() const { return m_index.isEmpty(); }
    // The texts the orders were closed under (trimmed).
    const QSet<QString> &keyTexts() const { return m_texts; }
    const OrderKeyIndex &index() const { return m_index; }
    bool operator==(const ClosedOrders &other) const = default;

private:
    QSet<QString> m_texts;
    OrderKeyIndex m_index;
};

// The order number's texts (display number, reference, "ORD-" form, bare number, title number)
// have their one home in models/OrderNumber.h, where the records reach them too.
using quenmora::orders::bareOrderNumber;
using quenmora::orders::displayOrderNumber;
using quenmora::orders::localOrderNumber;
using quenmora::orders::orderReference;
using quenmora::orders::prefixedOrderNumber;
using quenmora::orders::sameOrderNumber;
using quenmora::orders::titleOrderNumber;

// The texts a local copy of an order is kept under: its id, its number and their normalised
// forms (a number's normalised form only when it cannot be read as an id).
QStringList orderRecordKeys(const QString &id, const QString &number);

}  // namespace quenmora::controller
