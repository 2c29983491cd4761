#include "MainWindow.h"

#include <QtGui/QFont>
#include <QtWidgets/QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quenmora"));
    QApplication::setOrganizationName(QStringLiteral("Quenmora"));
    QApplication::setQuitOnLastWindowClosed(true);

    quenmora::host::MainWindow window;
    window.show();
    return QApplication::exec();
}
