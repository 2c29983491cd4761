// The main of every C++ test executable: runs the registered test classes in the order their
// files were linked and fails when any of them failed.
#include "TestMain.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace quenmora::test {
namespace {

std::vector<TestClass> &registry()
{
    static std::vector<TestClass> classes;
    return classes;
}

}  // namespace

bool registerTestClass(const TestClass &test)
{
    registry().push_back(test);
    return true;
}

}  // namespace quenmora::test

int main(int argc, char **argv)
{
    using namespace quenmora::test;
    std::vector<TestClass> selected = registry();
    // "tst_x TestName ...": that class alone, the rest of the arguments for it.
    std::vector<char *> args(argv, argv + argc);
    if (argc > 1) {
        const auto it = std::find_if(selected.begin(), selected.end(),
                                     [&](const TestClass &t) { return std::strcmp(t.name, argv[1]) == 0; });
        if (it != selected.end()) {
            selected = {*it};
            args.erase(args.begin() + 1);
        }
    }
    if (selected.empty()) {
        std::fprintf(stderr, "no test class registered\n");
        return 1;
    }
    TestApp app = TestApp::Core;
    for (const TestClass &t : selected) {
        app = std::max(app, t.app);
        if (t.initMain)
            t.initMain();
    }
    int appArgc = argc;
    std::unique_ptr<QCoreApplication> application;
    if (app == TestApp::Widgets)
        application = std::make_unique<QApplication>(appArgc, argv);
    else if (app == TestApp::Gui)
        application = std::make_unique<QGuiApplication>(appArgc, argv);
    else
        application = std::make_unique<QCoreApplication>(appArgc, argv);

    bool failed = false;
    for (const TestClass &t : selected) {
        std::unique_ptr<QObject> test = t.make();
        // Any failure fails the executable (a count of failures could wrap around in the exit code).
        if (QTest::qExec(test.get(), int(args.size()), args.data()) != 0)
            failed = true;
    }
    return failed ? 1 : 0;
}
