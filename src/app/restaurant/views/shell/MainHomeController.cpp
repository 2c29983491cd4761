/*
 * Gives C++ and QML one shared sidebar state object, kept in the dependency container, and flips
 * its collapsed flag.
 */
#include "restaurant/views/shell/MainHomeController.h"

#include "restaurant/utils/DependencyContainer.h"

#include <QtQml/QQmlEngine>


MainHomeController::MainHomeController(QObject *parent) : QObject(parent) {}

MainHomeController *MainHomeController::instance()
{
    using quenmora::DependencyContainer;
    if (auto *c = DependencyContainer::find<MainHomeController>())
        return c;
    return DependencyContainer::put(new MainHomeController(nullptr));
}

MainHomeController *MainHomeController::create(QQmlEngine *, QJSEngine *)
{
    MainHomeController *c = instance();
    // Without explicit C++ ownership the QML engine could delete an object the container still
    // hands out.
    QQmlEngine::setObjectOwnership(c, QQmlEngine::CppOwnership);
    return c;
}

void MainHomeController::toggleSidebar()
{
    m_collapsed = !m_collapsed;
    Q_EMIT isSidebarCollapsedChanged();
}
