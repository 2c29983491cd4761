#pragma once
// Records and a scripted backend for the cart, catalogue, order-list and kitchen tests.
#include "AwaitTask.h"
#include "RecordBuilders.h"
#include "ScriptedSetup.h"
#include "SnackbarRecorder.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/PosItem.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/PosTable.h"
#include "restaurant/models/RestaurantArea.h"
#include "restaurant/models/RestaurantCartItem.h"
#include "restaurant/models/RestaurantCustomer.h"
#include "restaurant/models/RestaurantDeliveryExecutive.h"
#include "restaurant/models/RestaurantKOT.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/models/RestaurantTaxRecord.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtTest/QTest>

#include <memory>

namespace quenmora::test {

// A backend client registered against a scripted server for the length of a test.
class ScriptedBackend : public ScriptedSetup {
public:
    ScriptedBackend() : ScriptedSetup({.doubles = false, .token = false, .recorders = false, .controller = false}) {}
    ScriptedHttpServer *operator->() { return server.get(); }
};

// Runs the event loop until pred holds (the reloads an operation starts without waiting).
template <class Pred>
bool settle(Pred pred, int timeoutMs = 5000)
{
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (pred())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    tick.start(5);
    if (!pred())
        loop.exec();
    return pred();
}

// Lets started tasks run for a while (to show that nothing more happens).
inline void spin(int ms = 100)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace quenmora::test
