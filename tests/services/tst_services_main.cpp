// Runs every test class of the backend client in one executable.
#include <QtCore/QCoreApplication>
#include <QtTest/QTest>

int runTransportTests(int argc, char **argv);
int runSessionRecordTests(int argc, char **argv);
int runSessionTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int failed = 0;
    for (auto run : {runTransportTests, runSessionRecordTests, runSessionTests})
        failed += run(argc, argv);
    return failed;
}
