#pragma once
// QML's singleton RestaurantController is the dependency container's instance. A foreign
// wrapper carries the factory: QML constructs a default-constructible singleton type itself
// instead of asking its create().
#include "restaurant/controllers/RestaurantController.h"

#include <QtQml/qqml.h>

struct RestaurantControllerForeign {
    Q_GADGET
    QML_FOREIGN(RestaurantController)
    QML_NAMED_ELEMENT(RestaurantController)
    QML_SINGLETON

public:
    static RestaurantController *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine)
    {
        return RestaurantController::create(qmlEngine, jsEngine);
    }
};
