#pragma once
// The server id of an order the screens know by an id or a display number: the id when it is a
// whole number above 0, else the id of a listed order with the same number. OrdersDomain::
// serverOrderId adds the server's ongoing list when no listed order has the number.
#include <QtCore/QList>
#include <QtCore/QString>

#include <initializer_list>
#include <optional>

struct RestaurantOrder;

namespace quenmora::controller {

// The number an order known by (id, number) is looked up by: the number, else the id (a display
// number kept as the id).
QString lookupNumber(const QString &id, const QString &number);

// The server id of the first order of the lists, in turn, whose number is the same order
// number (OrderIdentity.h; a number made only of digits is still a number) and whose id is a
// server id; none when no order qualifies.
std::optional<qint64> listedServerOrderId(const QString &number,
                                          std::initializer_list<const QList<RestaurantOrder> *> lists);

}  // namespace quenmora::controller
