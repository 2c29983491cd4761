#include "restaurant/controllers/kitchen/KitchenStages.h"

#include "restaurant/models/RestaurantKOT.h"

namespace quenmora::kitchen {

std::optional<StageStep> nextStage(KotStatus from)
{
    switch (from) {
    case KotStatus::newKot:
        return StageStep{KotStatus::preparing, QStringLiteral("in_kitchen"), QStringLiteral("preparing"),
                         QStringLiteral("Preparing")};
    case KotStatus::preparing:
        return StageStep{KotStatus::ready, QStringLiteral("food_ready"), QStringLiteral("food_ready"),
                         QStringLiteral("Food is Ready")};
    case KotStatus::ready:
        return StageStep{KotStatus::served, QStringLiteral("served"), QStringLiteral("served"),
                         QStringLiteral("Order Served")};
    case KotStatus::served:
    case KotStatus::cancelled:
        break;
    }
    return std::nullopt;
}

bool onKitchenBoard(const RestaurantKOT &ticket)
{
    const bool settled = ticket.orderStatus == OrderStatus::completed;
    const bool done = ticket.status == KotStatus::served || ticket.status == KotStatus::cancelled;
    return !(settled && done);
}

QList<RestaurantKOT> kitchenBoardTickets(QList<RestaurantKOT> tickets)
{
    tickets.removeIf([](const RestaurantKOT &t) { return !onKitchenBoard(t); });
    return tickets;
}

}  // namespace quenmora::kitchen
