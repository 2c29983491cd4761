#pragma once
// The POS view models' way to the application controller: the registered one, created and
// registered when none is.
#include "restaurant/controllers/RestaurantController.h"

#include <QtCore/QDebug>
#include <QtQml/QJSValue>
#include <QCoro/QCoroTask>

#include <optional>

namespace quenmora::pos {

inline RestaurantController &controller()
{
    return *RestaurantController::create(nullptr, nullptr);
}

// Loads the POS catalogue and, with it, the riders a delivery order is assigned to; onDone is
// called once the catalogue is in.
void loadPosData(RestaurantController &controller, const QJSValue &onDone = QJSValue());

// Runs a view model's task to its end without waiting for it; an error is logged.
inline void detach(QCoro::Task<> task, const char *name)
{
    task.then([] {}, [name](const std::exception &e) { qWarning() << name << "error:" << e.what(); });
}

}  // namespace quenmora::pos
