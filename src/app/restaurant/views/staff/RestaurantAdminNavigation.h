#pragma once
// What the administration screens share of the shell: the application controller they work
// with, and opening another module screen through that module's permission gate.
#include <QtCore/QObject>

#include <functional>

class RestaurantController;

namespace quenmora::admin {

// The given controller, else the registered one (created and registered when none is).
RestaurantController &controllerOf(RestaurantController *given);

// Opens the module screen of a sub-view when the user passes its gate (the permission of its
// directory entry); before runs first, only when the screen opens. A refusal shows the
// "Access Denied" dialog. True when the screen opened.
bool openModule(RestaurantController &controller, QObject *context, int subViewId,
                const std::function<void()> &before = {});

}  // namespace quenmora::admin
