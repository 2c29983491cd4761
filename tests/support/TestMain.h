#pragma once
// The test classes of one test executable register here, and the executable's shared main
// (TestMain.cpp) runs them all. A test file ends with
//
//   QUENMORA_TEST(TestCart)        // run under a QCoreApplication
//   QUENMORA_GUI_TEST(TestPainters) // needs a QGuiApplication (images, fonts, QML)
//   #include "tst_cart.moc"
//
// A class may declare `static void initMain()`, called before the application is created.
// `tst_x` runs every class; `tst_x TestCart [QTest options and functions]` runs one.
#include <QtCore/QObject>

#include <memory>

namespace quenmora::test {

enum class TestApp { Core, Gui, Widgets };

struct TestClass {
    const char *name;
    TestApp app;
    void (*initMain)();
    std::unique_ptr<QObject> (*make)();
};

bool registerTestClass(const TestClass &test);

template <class T>
bool registerTestClass(const char *name, TestApp app)
{
    void (*init)() = nullptr;
    if constexpr (requires { T::initMain(); })
        init = &T::initMain;
    return registerTestClass(TestClass{name, app, init, [] { return std::unique_ptr<QObject>(new T); }});
}

}  // namespace quenmora::test

#define QUENMORA_TEST_AS(Class, App)                                                                        \
    [[maybe_unused]] static const bool quenmoraRegistered_##Class =                                       \
        quenmora::test::registerTestClass<Class>(#Class, quenmora::test::TestApp::App);
#define QUENMORA_TEST(Class) QUENMORA_TEST_AS(Class, Core)
#define QUENMORA_GUI_TEST(Class) QUENMORA_TEST_AS(Class, Gui)
#define QUENMORA_WIDGETS_TEST(Class) QUENMORA_TEST_AS(Class, Widgets)
