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

// Runs a view model's task to its end without waiting for it; an error is logged.
inline void detach(QCoro::Task<> task, const char *name)
{
    task.then([] {}, [name](const std::exception &e) { qWarning() << name << "error:" << e.what(); });
}

}  // namespace quenmora::pos
