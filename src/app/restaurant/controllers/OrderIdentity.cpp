/*
 * Turns orders, tickets and plain texts into small sets of distinct, non-empty text keys, then
 * tests two sets for a common key. Each constructor fills its set through add(), and unite() lets
 * one set answer for several records.
 */
#include "restaurant/controllers/OrderIdentity.h"

#include "restaurant/models/RestaurantKOT.h"
#include "restaurant/models/RestaurantOrder.h"

namespace quenmora::controller {

QString normalizedOrderKey(QStringView value)
{
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        const char16_t u = c.unicode();
        // Other characters are dropped: " ORD-57 " gives "ord57".
        if (u >= 'A' && u <= 'Z')
            out.append(QChar(u + ('a' - 'A')));
        else if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9'))
            out.append(c);
    }
    return out;
}

OrderKeys::OrderKeys(const RestaurantOrder &order) : m_absent(false)
{
    add(normalizedOrderKey(order.id));
    add(normalizedOrderKey(order.orderNumber));
    // An id without ASCII letters or digits normalises to nothing, so this form is then the only
    // key it leaves.
    if (!order.id.isEmpty())
        add(order.id.trimmed().toLower());
    if (!order.orderNumber.isEmpty())
        add(order.orderNumber.trimmed().toLower());
}

OrderKeys::OrderKeys(const RestaurantKOT &ticket) : m_absent(false)
{
    add(normalizedOrderKey(ticket.orderNumber));
    add(normalizedOrderKey(ticket.kotNumber));
    if (!ticket.orderNumber.isEmpty())
        add(ticket.orderNumber.trimmed().toLower());
}

OrderKeys::OrderKeys(const QString &text) : m_absent(false)
{
    const QString t = text.trimmed().toLower();
    add(normalizedOrderKey(t));
    add(t);
}

void OrderKeys::add(const QString &key)
{
    if (!key.isEmpty() && !m_keys.contains(key))
        m_keys.append(key);
}

// Two sets without keys never match, even when both are absent.
bool OrderKeys::sharesKeyWith(const OrderKeys &other) const
{
    for (const QString &k : m_keys) {
        if (other.m_keys.contains(k))
            return true;
    }
    return false;
}

void OrderKeys::unite(const OrderKeys &other)
{
    // The result stays absent only when both sides were.
    if (!other.m_absent)
        m_absent = false;
    for (const QString &k : other.m_keys)
        add(k);
}

}  // namespace quenmora::controller
