#include "MainWindow.h"

#include "IncubationPacer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtQml/QQmlEngine>

namespace quenmora::host {

MainWindow::MainWindow(const HostOptions &options, QWindow *parent) : QQuickView(parent)
{
    setTitle(QStringLiteral("Quenmora - Restaurant Management System"));
    resize(1440, 900);
    // Small enough for the narrow layouts of the screens (stacked sign-in card, one POS panel).
    setMinimumSize(QSize(800, 600));
    setResizeMode(QQuickView::SizeRootObjectToView);
    setColor(QColor(0xF1, 0xF5, 0xF9));

    registerPlatformServices(this, options);

    engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
#ifdef QUENMORA_DEV_QML_IMPORT_PATH
    if (QDir(QStringLiteral(QUENMORA_DEV_QML_IMPORT_PATH)).exists())
        engine()->addImportPath(QStringLiteral(QUENMORA_DEV_QML_IMPORT_PATH));
#endif
    // Screens loaded asynchronously are built between frames at the pace of the event loop.
    engine()->setIncubationController(new IncubationPacer(this));
    connect(engine(), &QQmlEngine::quit, QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    setSource(QUrl(QStringLiteral("qrc:/qt/qml/Quenmora/Main.qml")));
}

}  // namespace quenmora::host
