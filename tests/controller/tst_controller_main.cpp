// One executable for the controller's session tests: scripted server and stand-in backend.
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>

#include <memory>

std::unique_ptr<QObject> makeSessionTest();
std::unique_ptr<QObject> makeAdministrationTest();
std::unique_ptr<QObject> makeBackendTest();

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    int status = 0;
    for (auto make : {makeSessionTest, makeAdministrationTest, makeBackendTest}) {
        std::unique_ptr<QObject> test = make();
        status |= QTest::qExec(test.get(), argc, argv);
    }
    return status;
}
