// Runs every test class of the start-up, shell and sign-in rules in one executable.
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>

int runPainterTests(int argc, char **argv);
int runRouterTests(int argc, char **argv);
int runDirectoryTests(int argc, char **argv);
int runShellRuleTests(int argc, char **argv);
int runAuthRuleTests(int argc, char **argv);
int runStartupTests(int argc, char **argv);
int runAuthFormTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    int failed = 0;
    for (auto run : {runPainterTests, runRouterTests, runDirectoryTests, runShellRuleTests, runAuthRuleTests, runStartupTests, runAuthFormTests})
        failed += run(argc, argv);
    return failed;
}
