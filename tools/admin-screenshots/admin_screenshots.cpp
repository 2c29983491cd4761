// Not a test: takes pictures of the administration screens inside the desktop shell, signed in
// to the stand-in backend's demo restaurant, at 1440x900 and at 800 wide.
//   admin_screenshots <output folder> [sub-view id ...]
#include "AwaitTask.h"
#include "BackendProcess.h"
#include "DemoSignIn.h"
#include "PlatformDoubles.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/RestaurantSession.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"

#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

using quenmora::DependencyContainer;
using quenmora::test::await;

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // Checked after the application object is made, because QGuiApplication takes the options it
    // knows, such as -platform, out of argc and argv.
    if (argc < 2) {
        qWarning("usage: admin_screenshots <output folder> [sub-view id ...]");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QList<int> ids;
    // Text that is not a number becomes 0.
    for (int i = 2; i < argc; ++i)
        ids.append(QString::fromLocal8Bit(argv[i]).toInt());
    if (ids.isEmpty())
        ids = {13, 34, 18, 31, 33};

    quenmora::test::PlatformDoubles doubles;
    quenmora::test::BackendProcess backend;
    if (!backend.running()) {
        qWarning("the stand-in backend did not start: %s", backend.output().constData());
        return 1;
    }
    auto *api = DependencyContainer::put(new RestaurantApiService(backend.origin()), true);
    await(api->init());
    // Built only after the service is registered and its init() has finished.
    auto *controller = DependencyContainer::put(new RestaurantController());
    const RestaurantLoginResponse signedIn = quenmora::test::signInAsDemoAdmin(*controller, false);
    if (!signedIn.success) {
        qWarning("sign-in failed");
        return 1;
    }

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport QtQuick.Controls\nimport Quenmora\n"
                      "ApplicationWindow { visible: true; color: AppTheme.pageBackground\n"
                      "  RestaurantDesktopShell { anchors.fill: parent } }",
                      QUrl(QStringLiteral("qrc:/screenshots.qml")));
    // Declared after the engine, so the window is destroyed first. The cast gives null both when
    // creation failed and when the root is no window, so one check covers both.
    std::unique_ptr<QObject> root(component.create());
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    if (!window) {
        qWarning() << component.errors();
        return 1;
    }
    // With the five default ids this takes ten pictures, at 2.8 seconds of waiting each about 28
    // seconds.
    for (const QSize size : {QSize(1440, 900), QSize(800, 900)}) {
        window->resize(size);
        for (int id : ids) {
            controller->session().openMenuSubView(id);
            // qWait keeps the event loop running, so bindings, replies and animations go on while
            // the screen settles.
            QTest::qWait(2500);
            // Id 13 at the first size gives subview-13-1440.png.
            const QString file = out.filePath(QStringLiteral("subview-%1-%2.png").arg(id).arg(size.width()));
            // The suffix selects the PNG format. A picture that cannot be written is reported, and
            // the loop goes on with the next.
            if (!window->grabWindow().save(file))
                qWarning("could not write %s", qPrintable(file));
            // Closed again so that the next id opens from the shell and not from this sub-view.
            controller->session().closeMenuSubView();
            QTest::qWait(300);
        }
    }
    return 0;
}
