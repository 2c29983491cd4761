// Runs the floor, reservation, waiter-call and courier operation tests, and a run against the stand-in backend, in one executable.
#include <QtCore/QCoreApplication>
#include <QtTest/QTest>

int runFloorTableTests(int argc, char **argv);
int runReservationTests(int argc, char **argv);
int runWaiterCallTests(int argc, char **argv);
int runCourierTests(int argc, char **argv);
int runFloorEndToEndTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int failed = 0;
    for (auto run : {runFloorTableTests, runReservationTests, runWaiterCallTests, runCourierTests, runFloorEndToEndTests})
        failed += run(argc, argv);
    return failed;
}
