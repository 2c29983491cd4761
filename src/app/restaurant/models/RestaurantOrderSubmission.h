#pragma once
// What an order submission came to, for the screens that wait for it: the reply, whether the
// server took the order (placed, or the ongoing order updated), whether its payment was
// settled, and the server's order when the reply held one.
#include "restaurant/core/Json.h"
#include "restaurant/models/RestaurantOrder.h"

#include <QtCore/QVariant>
#include <optional>

struct RestaurantOrderSubmission {
    Q_GADGET
    Q_PROPERTY(bool sent READ sent)
    Q_PROPERTY(bool created MEMBER created)
    Q_PROPERTY(bool paid MEMBER paid)
    Q_PROPERTY(bool paymentRequested MEMBER paymentRequested)
    Q_PROPERTY(QVariant order READ orderValue)
    Q_PROPERTY(QVariant reply READ replyValue)
public:
    // The server's reply (for an ongoing update, the reply built from the local copy). None when
    // nothing was sent or the submission failed with an error.
    std::optional<quenmora::wire::Json> reply;
    // The server accepted the order.
    bool created = false;
    // A payment was asked for with the submission, and whether it was settled.
    bool paymentRequested = false;
    bool paid = false;
    // The reply's "order" as a record (none when absent or unreadable).
    std::optional<RestaurantOrder> order;

    bool sent() const { return reply.has_value(); }
    QVariant orderValue() const;
    QVariant replyValue() const;
};
