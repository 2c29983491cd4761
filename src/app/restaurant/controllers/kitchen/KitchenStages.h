#pragma once
// The kitchen's stage rules: the step a ticket takes from each stage, and which tickets the
// kitchen board shows. Both decide from the tickets as the server lists them (and as this client
// changed them meanwhile), never from what one terminal did, so that every terminal shows the
// same board for the same server state.
#include "restaurant/models/RestaurantEnums.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

struct RestaurantKOT;

namespace quenmora::kitchen {

// One step of the stage button: new to preparing, preparing to ready, ready to served.
struct StageStep {
    KotStatus next;
    QString ticketWord;  // the ticket's status word sent to the server
    QString orderWord;   // the order's status word sent to the server
    QString done;        // the banner after the ticket number and ": "
    bool operator==(const StageStep &) const = default;
};
// The ticket's status word the server writes for a stage it was taken to: preparing
// "in_kitchen", ready "food_ready", served "served"; empty for new and cancelled.
QString ticketStageWord(KotStatus stage);
// A stage in the kitchen's words, for messages: "New", "Cooking", "Ready", "Served", "Cancelled".
QString stageName(KotStatus stage);
// The step from a stage; none from served and cancelled.
std::optional<StageStep> nextStage(KotStatus from);
// How far along a stage is: new, preparing, ready, served in that order (cancelled after them).
int stageRank(KotStatus stage);

// Whether the kitchen board shows the ticket. A ticket of a settled order (its order listed as
// completed or paid) stays while the kitchen still has work on it, and leaves once it is served
// or cancelled; every other ticket shows.
bool onKitchenBoard(const RestaurantKOT &ticket);
// The tickets the board shows, in order.
QList<RestaurantKOT> kitchenBoardTickets(QList<RestaurantKOT> tickets);

}  // namespace quenmora::kitchen
