// One executable for the controller's state and its operation helpers.
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>

#include <memory>

std::unique_ptr<QObject> makeStateTest();
std::unique_ptr<QObject> makeOperationsTest();

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    int status = 0;
    for (auto make : {makeStateTest, makeOperationsTest}) {
        std::unique_ptr<QObject> test = make();
        status |= QTest::qExec(test.get(), argc, argv);
    }
    return status;
}
