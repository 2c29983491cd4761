#pragma once
// What the POS view models share: the POS data load and running a task without waiting for it.
#include <QtCore/QDebug>
#include <QtQml/QJSValue>
#include <QCoro/QCoroTask>

class RestaurantController;
class CatalogueDomain;
class PeopleDomain;

namespace quenmora::pos {

// The registered application controller, created and registered when none is.
RestaurantController &controller();

// Loads the POS catalogue and, with it, the riders a delivery order is assigned to; onDone is
// called once the catalogue is in.
void loadPosData(CatalogueDomain &catalogue, PeopleDomain &people, const QJSValue &onDone = QJSValue());

// Runs a view model's task to its end without waiting for it; an error is logged.
inline void detach(QCoro::Task<> task, const char *name)
{
    task.then([] {}, [name](const std::exception &e) { qWarning() << name << "error:" << e.what(); });
}

}  // namespace quenmora::pos
