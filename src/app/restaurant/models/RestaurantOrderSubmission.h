#pragma once
// What an order submission came to, for the screens that wait for it: the reply, whether the
// server took the order (placed, or the ongoing order updated), whether its payment was
// settled, and the server's order when the reply held one. And how the payment of a server
// order ended (RestaurantSettlement).
#include "restaurant/core/Json.h"
#include "restaurant/models/RestaurantOrder.h"

#include <QtCore/QVariant>
#include <optional>

// How the payment of an order on the server ended.
struct RestaurantSettlement {
    enum class Outcome {
        notSent,      // nothing was sent (refused here, or the order had to be read back first)
        settled,      // the server recorded this payment and the order is paid (or on account)
        partlyPaid,   // the server recorded this payment and a balance is still due
        alreadyPaid,  // the order was paid before: nothing was taken
        refused,      // the server refused it, with its reason
        notRecorded,  // its answer was lost, and the order read back shows nothing recorded
        unknown,      // its answer confirmed nothing and the order could not settle it: the server
                      // may have recorded it; nothing more is sent for the order until it is read back
    };
    Outcome outcome = Outcome::notSent;
    // What the server recorded now (settled, partlyPaid).
    double recorded = 0;
    // The order as the server holds it afterwards, when its answer or a read back showed it.
    std::optional<RestaurantOrder> order;
    // How it ended, in the words the banner used.
    QString text;

    bool settled() const { return outcome == Outcome::settled; }
};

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
    // The answer confirmed nothing and what the server holds could not settle it: the server may
    // have it; nothing more is sent for the cart or the order until it is settled.
    bool unknown = false;
    // The answer was lost, and the order read back holds what was sent: it is taken as done
    // (created is then true) and nothing was sent again.
    bool foundPlaced = false;
    // The answer was lost and the server was read back: the cashier is asked `question` (send
    // the cart, or the added lines, again?) before anything more is sent.
    bool needsResendConfirmation = false;
    QString question;
    // The answer of a new order was lost and more than one of the server's new orders could be
    // it: the cashier chooses (OrdersDomain::takePlacedOrder) or sends it anew; nothing is sent
    // until then.
    QList<RestaurantOrder> candidates;
    // How the payment asked for with it ended, when it was sent.
    std::optional<RestaurantSettlement> settlement;
    // The reply's "order" as a record (none when absent or unreadable).
    std::optional<RestaurantOrder> order;

    bool sent() const { return reply.has_value(); }
    QVariant orderValue() const;
    QVariant replyValue() const;
};

