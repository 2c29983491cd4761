// Runs the dish catalogue and the category and menu operation tests in one executable.
#include <QtCore/QCoreApplication>
#include <QtTest/QTest>

int runMenuItemTests(int argc, char **argv);
int runCategoryTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int failed = 0;
    for (auto run : {runMenuItemTests, runCategoryTests})
        failed += run(argc, argv);
    return failed;
}
