#pragma once
// The main of a benchmark of screens and controllers: an offscreen application, and a backend
// client that is never asked (the controller finds one registered and signs nobody in).
#include "BenchMain.h"
#include "restaurant/core/Clock.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"

#include <QtGui/QGuiApplication>

// softwareQuick: Qt Quick draws in software (for benchmarks that create QML items).
inline int runScreenBenchmarks(int argc, char **argv, bool softwareQuick = false)
{
    quenmora::Clock::readZoneOnce();  // as the program does
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (softwareQuick)
        qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    quenmora::DependencyContainer::put(new RestaurantApiService(QStringLiteral("http://127.0.0.1:9")), true);
    return runBenchmarks(argc, argv);
}
