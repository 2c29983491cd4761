#include "MainWindow.h"

#include "IncubationPacer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QDebug>
#include <QtCore/QTimer>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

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
    if (options.showBeforeLoading)
        loadAfterFirstFrame();
    else
        loadEntryScreen();
}

void MainWindow::loadEntryScreen()
{
    if (m_loaded)
        return;
    m_loaded = true;
    disconnect(m_waitForFrame);
    setSource(QUrl(QStringLiteral("qrc:/qt/qml/Quenmora/Main.qml")));
    // The warm-up's frame is drawn or being drawn; the entry screen covers the shapes meanwhile.
    if (m_warmUp)
        m_warmUp->deleteLater();
}

// The first frame (the window's colour alone) is drawn at once. The next one draws the warm-up
// shapes, and the entry screen is read while the drawing thread draws it: its programs are
// prepared by then, in parallel with the reading instead of in the sign-in's first frame.
void MainWindow::loadAfterFirstFrame()
{
    QQmlComponent shapes(engine(), QUrl(QStringLiteral("qrc:/qt/qml/Quenmora/restaurant/widgets/PipelineWarmUp.qml")));
    m_warmUp = qobject_cast<QQuickItem *>(shapes.create());
    if (m_warmUp) {
        m_warmUp->setParent(this);
        m_warmUp->setParentItem(contentItem());
        m_warmUp->setVisible(false);
    } else {
        qWarning() << shapes.errorString();
    }
    m_waitForFrame = connect(this, &QQuickWindow::frameSwapped, this, &MainWindow::warmUp, Qt::QueuedConnection);
    QTimer::singleShot(loadAtLatestMs, this, &MainWindow::loadEntryScreen);
}

void MainWindow::warmUp()
{
    disconnect(m_waitForFrame);
    if (m_loaded)
        return;
    if (!m_warmUp) {
        loadEntryScreen();
        return;
    }
    m_warmUp->setVisible(true);
    m_waitForFrame = connect(this, &QQuickWindow::afterSynchronizing, this, &MainWindow::loadEntryScreen,
                             Qt::QueuedConnection);
    update();
}

}  // namespace quenmora::host
