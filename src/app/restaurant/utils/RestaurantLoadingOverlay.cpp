/*
 * Holds the overlay's state and text, which set() changes together under one signal. A loading
 * text stays until another call replaces it, while a success or error notice starts a one-shot
 * timer that ends in hide().
 */
#include "restaurant/utils/RestaurantLoadingOverlay.h"

#include "restaurant/services/printer/ThermalPrinter.h"
#include "restaurant/utils/RestaurantPrinterProgress.h"

#include <QtQml/QQmlEngine>

RestaurantLoadingOverlay::RestaurantLoadingOverlay(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &RestaurantLoadingOverlay::hide);
}

RestaurantLoadingOverlay *RestaurantLoadingOverlay::instance()
{
    // The run's overlay shows the run's printer's work.
    static RestaurantLoadingOverlay *overlay = [] {
        auto *o = new RestaurantLoadingOverlay(nullptr);
        RestaurantPrinterProgress::follow(*thermalPrinterProvider(), *o);
        return o;
    }();
    return overlay;
}

RestaurantLoadingOverlay *RestaurantLoadingOverlay::create(QQmlEngine *, QJSEngine *)
{
    // The engine would otherwise own the singleton and delete an instance that instance() still
    // hands out.
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

void RestaurantLoadingOverlay::set(State state, const QString &message)
{
    m_state = state;
    m_message = message;
    Q_EMIT changed();
}

void RestaurantLoadingOverlay::show(const QString &message)
{
    // A notice's timer may still run, and would hide this text within 2 seconds.
    m_timer.stop();
    set(State::Loading, message);
}

void RestaurantLoadingOverlay::success(const QString &message)
{
    set(State::Success, message);
    // Starting a running timer restarts it, so a second notice gets its full 2,000 ms.
    m_timer.start(noticeMs);
}

void RestaurantLoadingOverlay::error(const QString &message)
{
    set(State::Error, message);
    m_timer.start(noticeMs);
}

void RestaurantLoadingOverlay::hide()
{
    m_timer.stop();
    set(State::Hidden, QString());
}
