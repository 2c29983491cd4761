#include "FirstFrameProbe.h"
#include "MainWindow.h"
#include "SessionBus.h"
#include "TapToFrameProbe.h"
#include "restaurant/core/Clock.h"

#include <QtGui/QFont>
#include <QtWidgets/QApplication>

int main(int argc, char *argv[])
{
    quenmora::Clock::readZoneOnce();
    // Before anything reaches for the session bus: never start a bus daemon of our own.
    quenmora::host::avoidSessionBusAutolaunch();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quenmora"));
    QApplication::setOrganizationName(QStringLiteral("Quenmora"));
    QApplication::setQuitOnLastWindowClosed(true);

    quenmora::host::HostOptions options;
    // Prints go to this file instead of a Bluetooth printer (see the README).
    options.printerFile = qEnvironmentVariable("QUENMORA_PRINTER_FILE");
    quenmora::host::MainWindow window(options);
    quenmora::host::watchFirstFrame(&window);
    quenmora::host::TapToFrameProbe::watch(&window);
    window.show();
    return QApplication::exec();
}
