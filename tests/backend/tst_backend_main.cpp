// Runs the stand-in backend's test classes in one executable.
#include <QtCore/QCoreApplication>

int runBackendTests(int argc, char** argv);
int runBackendClientTests(int argc, char** argv);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int failed = 0;
    for (auto run : {runBackendTests, runBackendClientTests})
        failed += run(argc, argv);
    return failed;
}
