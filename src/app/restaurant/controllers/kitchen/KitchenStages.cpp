/*
 * Turns a ticket's stage into the word sent to the server, a name for messages, a rank and the one
 * step that follows it, and filters tickets for the board. No function keeps state. nextStage
 * takes its ticket words from ticketStageWord, so the two agree. The switches have no default
 * branch: a stage that returns nothing inside them falls to the return at the end.
 */
#include "restaurant/controllers/kitchen/KitchenStages.h"

#include "restaurant/models/RestaurantKOT.h"

namespace quenmora::kitchen {

QString ticketStageWord(KotStatus stage)
{
    switch (stage) {
    case KotStatus::preparing:
        return QStringLiteral("in_kitchen");
    case KotStatus::ready:
        return QStringLiteral("food_ready");
    case KotStatus::served:
        return QStringLiteral("served");
    case KotStatus::newKot:
    case KotStatus::cancelled:
        break;
    }
    return QString();
}

QString stageName(KotStatus stage)
{
    switch (stage) {
    case KotStatus::newKot:
        return QStringLiteral("New");
    case KotStatus::preparing:
        return QStringLiteral("Cooking");
    case KotStatus::ready:
        return QStringLiteral("Ready");
    case KotStatus::served:
        return QStringLiteral("Served");
    case KotStatus::cancelled:
        break;
    }
    return QStringLiteral("Cancelled");
}

std::optional<StageStep> nextStage(KotStatus from)
{
    switch (from) {
    case KotStatus::newKot:
        // Ticket and order get different words for this step: the ticket "in_kitchen", its order
        // "preparing".
        return StageStep{KotStatus::preparing, ticketStageWord(KotStatus::preparing), QStringLiteral("preparing"),
                         QStringLiteral("Preparing")};
    case KotStatus::preparing:
        return StageStep{KotStatus::ready, ticketStageWord(KotStatus::ready), QStringLiteral("food_ready"),
                         QStringLiteral("Food is Ready")};
    case KotStatus::ready:
        return StageStep{KotStatus::served, ticketStageWord(KotStatus::served), QStringLiteral("served"),
                         QStringLiteral("Order Served")};
    case KotStatus::served:
    case KotStatus::cancelled:
        break;
    }
    return std::nullopt;
}

int stageRank(KotStatus stage)
{
    switch (stage) {
    case KotStatus::newKot:
        return 0;
    case KotStatus::preparing:
        return 1;
    case KotStatus::ready:
        return 2;
    case KotStatus::served:
        return 3;
    case KotStatus::cancelled:
        break;
    }
    return 4;
}

bool onKitchenBoard(const RestaurantKOT &ticket)
{
    const bool settled = ticket.orderStatus == OrderStatus::completed;
    const bool done = ticket.status == KotStatus::served || ticket.status == KotStatus::cancelled;
    // A ready ticket of a completed order stays (settled but not done), and so does a served
    // ticket of an open order (done but not settled).
    return !(settled && done);
}

QList<RestaurantKOT> kitchenBoardTickets(QList<RestaurantKOT> tickets)
{
    tickets.removeIf([](const RestaurantKOT &t) { return !onKitchenBoard(t); });
    return tickets;
}

}  // namespace quenmora::kitchen
