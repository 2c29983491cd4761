/*
 * Decides whether two records mean the same order, though one may know it by server id and another
 * by a printed number. Orders, tickets and plain texts are reduced to OrderKeys, a list of ids and
 * a list of number forms. Ids decide when both sides have them, and numbers decide otherwise.
 * OrderKeyIndex applies that rule to many orders through set look-ups, and ClosedOrders builds on
 * it while also keeping the trimmed texts.
 */
#include "restaurant/controllers/orders/OrderIdentity.h"

#include "restaurant/models/RestaurantKOT.h"
#include "restaurant/models/RestaurantOrder.h"

#include <algorithm>

namespace quenmora::controller {

namespace {
// Tests the ASCII digits explicitly, so digits of other scripts do not count; an empty text is not
// a number.
bool onlyDigits(const QString &text)
{
    return !text.isEmpty()
           && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; });
}

bool intersects(const QStringList &a, const QStringList &b)
{
    return std::any_of(a.cbegin(), a.cend(), [&](const QString &k) { return b.contains(k); });
}
}  // namespace

// Drops everything but ASCII letters and digits, so "ORD-12" and "ord 12" both become "ord12". A
// text with none of these gives an empty key.
QString normalizedOrderKey(QStringView value)
{
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        const char16_t u = c.unicode();
        if (u >= 'A' && u <= 'Z')
            out.append(QChar(u + ('a' - 'A')));
        else if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9'))
            out.append(c);
    }
    return out;
}

OrderKeys::OrderKeys(const RestaurantOrder &order) : m_absent(false)
{
    // A local id ("ord_...") is no server id: such an order is known by its number.
    if (onlyDigits(order.id.trimmed()))
        addId(order.id);
    // The number is added beside an id as well, since the other side may have no id to compare.
    addNumber(order.orderNumber);
}

OrderKeys::OrderKeys(const RestaurantKOT &ticket) : m_absent(false)
{
    if (ticket.orderId && *ticket.orderId > 0)
        addId(QString::number(*ticket.orderId));
    addNumber(ticket.orderNumber);
    const QString kot = normalizedOrderKey(ticket.kotNumber);
    if (!kot.isEmpty() && !m_numbers.contains(kot))
        m_numbers.append(kot);
}

// Digits alone are read as an id and anything else as a number: "42" is an id, "#42" a number.
OrderKeys::OrderKeys(const QString &text) : m_absent(false)
{
    const QString t = text.trimmed();
    if (onlyDigits(t))
        addId(t);
    else
        addNumber(t);
}

OrderKeys OrderKeys::of(const std::optional<QString> &id, const std::optional<QString> &number)
{
    OrderKeys keys;
    keys.m_absent = false;
    if (id)
        keys.addId(*id);
    if (number)
        keys.addNumber(*number);
    return keys;
}

void OrderKeys::addId(const QString &id)
{
    const QString t = id.trimmed().toLower();
    if (!t.isEmpty() && !m_ids.contains(t))
        m_ids.append(t);
}

void OrderKeys::addNumber(const QString &number)
{
    const QString n = normalizedOrderKey(number);
    if (n.isEmpty())
        return;
    // Both forms are kept, "ORD-12" giving "ord12" and "ord-12".
    for (const QString &k : {n, number.trimmed().toLower()}) {
        if (!m_numbers.contains(k))
            m_numbers.append(k);
    }
}

// Once both sides have ids, a shared number cannot make them equal, so two orders with ids 7 and 8
// stay apart even if both are numbered 12.
bool OrderKeys::sameOrderAs(const OrderKeys &other) const
{
    if (m_absent || other.m_absent)
        return false;
    if (!m_ids.isEmpty() && !other.m_ids.isEmpty())
        return intersects(m_ids, other.m_ids);
    return intersects(m_numbers, other.m_numbers);
}

void OrderKeys::unite(const OrderKeys &other)
{
    if (other.m_absent)
        return;
    m_absent = false;
    for (const QString &k : other.m_ids)
        addId(k);
    for (const QString &k : other.m_numbers) {
        if (!m_numbers.contains(k))
            m_numbers.append(k);
    }
}

OrderKeyIndex::OrderKeyIndex(const QSet<QString> &keyTexts)
{
    for (const QString &text : keyTexts)
        add(OrderKeys(text));
}

void OrderKeyIndex::add(const OrderKeys &order)
{
    for (const QString &k : order.ids())
        m_ids.insert(k);
    // Numbers of orders that have an id are held apart, so that matches can ignore them for a key
    // set with ids of its own, as sameOrderAs does.
    QSet<QString> &numbers = order.ids().isEmpty() ? m_numbers : m_numbersOfIdentified;
    for (const QString &k : order.numbers())
        numbers.insert(k);
}

bool OrderKeyIndex::matches(const OrderKeys &keys) const
{
    const auto any = [](const QStringList &list, const QSet<QString> &set) {
        return std::any_of(list.cbegin(), list.cend(), [&](const QString &k) { return set.contains(k); });
    };
    if (!keys.ids().isEmpty())
        return any(keys.ids(), m_ids) || any(keys.numbers(), m_numbers);
    return any(keys.numbers(), m_numbers) || any(keys.numbers(), m_numbersOfIdentified);
}

ClosedOrders::ClosedOrders(const QSet<QString> &keyTexts) : m_index(keyTexts)
{
    for (const QString &text : keyTexts) {
        if (!text.trimmed().isEmpty())
            m_texts.insert(text.trimmed());
    }
}

void ClosedOrders::add(const std::optional<QString> &id, const std::optional<QString> &number)
{
    const QString idText = id ? id->trimmed() : QString();
    const QString numberText = number ? number->trimmed() : QString();
    OrderKeys order = OrderKeys::of(std::nullopt, numberText);
    // Going through the text constructor sorts the id: "57" is added as an id, a local "ord_5" as
    // a number.
    if (!idText.isEmpty())
        order.unite(OrderKeys(idText));
    if (order.ids().isEmpty() && order.numbers().isEmpty())
        return;
    for (const QString &text : {idText, numberText}) {
        if (!text.isEmpty())
            m_texts.insert(text);
    }
    m_index.add(order);
}

QStringList orderRecordKeys(const QString &id, const QString &number)
{
    QStringList keys;
    const auto add = [&keys](const QString &k) {
        if (!k.isEmpty() && !keys.contains(k))
            keys.append(k);
    };
    add(id);
    add(number);
    add(normalizedOrderKey(id));
    // For "#12" the bare "12" is left out, because OrderKeys would read that text as an id.
    if (const QString n = normalizedOrderKey(number); !onlyDigits(n))
        add(n);
    return keys;
}

}  // namespace quenmora::controller
