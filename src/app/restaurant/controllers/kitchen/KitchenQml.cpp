// QML starters of the kitchen ticket operations.
#include "restaurant/controllers/RestaurantController.h"

// Each starter here calls the kitchen method, which returns a coroutine task, and hands that task
// to _start with the operation's name and the QML callback.
void RestaurantController::startFetchKots(bool showLoading, const QJSValue &onDone)
{
    _start(m_kitchen.fetchKots(showLoading), "fetchKots", onDone);
}

void RestaurantController::startAdvanceKotStatus(const QString &ticketId, const QJSValue &onDone)
{
    _start(m_kitchen.advanceKotStatus(ticketId), "advanceKotStatus", onDone);
}

void RestaurantController::startCancelKot(const QString &ticketId, const QJSValue &onDone)
{
    _start(m_kitchen.cancelKot(ticketId), "cancelKot", onDone);
}

// removeKotItem answers false for an index outside the ticket's lines.
void RestaurantController::startRemoveKotItem(const QString &ticketId, int index, const QJSValue &onDone)
{
    _start(m_kitchen.removeKotItem(ticketId, index), "removeKotItem", onDone);
}
