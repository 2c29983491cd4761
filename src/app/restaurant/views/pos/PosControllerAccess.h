#pragma once
// The POS view models' way to the application controller: the registered one, created and
// registered when none is.
#include "restaurant/controllers/RestaurantController.h"

#include <QtCore/QDebug>
#include <QCoro/QCoroTask>

#include <optional>

namespace quenmora::pos {

inline RestaurantController &controller()
{
    return *RestaurantController::create(nullptr, nullptr);
}

// The server id of an order known by its id or display number: the id when it is a whole number
// above 0, else the id of the listed ongoing or today's order with the same number (the ongoing
// list is reloaded once when none is listed); none when the server does not know it.
QCoro::Task<std::optional<qint64>> serverOrderId(RestaurantController &controller, QString id, QString number);

// Runs a view model's task to its end without waiting for it; an error is logged.
inline void detach(QCoro::Task<> task, const char *name)
{
    task.then([] {}, [name](const std::exception &e) { qWarning() << name << "error:" << e.what(); });
}

}  // namespace quenmora::pos
