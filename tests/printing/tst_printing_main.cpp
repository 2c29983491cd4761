// Runs every test class of the ticket printing in one executable.
#include <QtCore/QCoreApplication>
#include <QtTest/QTest>

int runTicketEncodingTests(int argc, char **argv);
int runThermalPrinterTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int failed = 0;
    for (auto run : {runTicketEncodingTests, runThermalPrinterTests})
        failed += run(argc, argv);
    return failed;
}
