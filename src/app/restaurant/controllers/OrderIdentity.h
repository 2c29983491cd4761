#pragma once
// The one identity rule by which the POS, the kitchen and the order lists decide that two
// records are the same order: each side gives a set of keys, and two sides are the same order
// when some key of one equals some key of the other (exact text equality).
//
//   RestaurantController::isSameOrder(ticket, QStringLiteral("ORD-57"))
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
    // An order: normalised id and number, then id and number trimmed and lower-cased.
    OrderKeys(const RestaurantOrder &order);
    // A ticket: normalised order number and ticket number, then the order number trimmed and
    // lower-cased. The ticket's own server id is not an order key.
    OrderKeys(const RestaurantKOT &ticket);
    // A key text: its normalised form and its trimmed, lower-cased form.
    OrderKeys(const QString &text);
    OrderKeys(const char *text) : OrderKeys(QString::fromUtf8(text)) {}
    template <class T>
    OrderKeys(const std::optional<T> &value)
    {
        if (value)
            *this = OrderKeys(*value);
    }

    bool isAbsent() const { return m_absent; }
    const QStringList &keys() const { return m_keys; }
    // Some key of this equals some key of other.
    bool sharesKeyWith(const OrderKeys &other) const;
    // Adds other's keys (a merged ticket answers to the keys of every ticket in it).
    void unite(const OrderKeys &other);

private:
    void add(const QString &key);
    QStringList m_keys;
    bool m_absent = true;
};

}  // namespace quenmora::controller
