/*
 * Keeps one controller for the process, handed to C++ callers and the QML engine alike, and flips
 * the sidebar's collapsed flag on it.
 */
#include "restaurant/controllers/MainHomeController.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtQml/QQmlEngine>

namespace {
QPointer<MainHomeController> &registered()
{
    static QPointer<MainHomeController> c;
    return c;
}
}  // namespace

MainHomeController::MainHomeController(QObject *parent) : QObject(parent) {}

MainHomeController *MainHomeController::instance()
{
    // The QPointer turns null when the controller is destroyed, so the next call builds a fresh
    // one.
    if (!registered())
        registered() = new MainHomeController(QCoreApplication::instance());
    return registered();
}

void MainHomeController::setInstance(MainHomeController *controller)
{
    registered() = controller;
}

MainHomeController *MainHomeController::create(QQmlEngine *, QJSEngine *)
{
    MainHomeController *c = instance();
    // Without this the engine could garbage-collect an object C++ still uses.
    QQmlEngine::setObjectOwnership(c, QQmlEngine::CppOwnership);
    return c;
}

void MainHomeController::toggleSidebar()
{
    m_collapsed = !m_collapsed;
    Q_EMIT isSidebarCollapsedChanged();
}
