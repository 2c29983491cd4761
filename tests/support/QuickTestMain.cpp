// The main of quenmora_quick_tests: picks the setup named by the first argument and hands the
// rest of the command line to the Qt Quick test runner.
#include "QuickTestMain.h"

#include "Painted.h"
#include "QuickRig.h"
#include "RequestsEnded.h"
#include "StandInRig.h"

#include "restaurant/controllers/common/WriteGate.h"

#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>
#include <QtQuickTest/quicktest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quenmora::test {
namespace {

std::map<std::string, QObject *(*)()> &quickSetups()
{
    static std::map<std::string, QObject *(*)()> setups;
    return setups;
}

}  // namespace

bool registerQuickSetup(const char *name, QObject *(*make)())
{
    return quickSetups().emplace(name, make).second;
}

namespace {

// The setup the runner sees: the folder's own, whose slots it calls, and before the end of the
// run the backend client's open requests are waited for, so that no call is cut off half-way
// (the leak check of the sanitizer run would report its coroutine frames).
class RunSetup : public QObject {
    Q_OBJECT
public:
    explicit RunSetup(QObject *folder) : m_folder(folder) {}

public Q_SLOTS:
    void applicationAvailable()
    {
        if (has("applicationAvailable()"))
            QMetaObject::invokeMethod(m_folder.get(), "applicationAvailable", Qt::DirectConnection);
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        if (has("qmlEngineAvailable(QQmlEngine*)"))
            QMetaObject::invokeMethod(m_folder.get(), "qmlEngineAvailable", Qt::DirectConnection,
                                      Q_ARG(QQmlEngine *, engine));
    }
    void cleanupTestCase()
    {
        if (!requestsEnded())
            qWarning("requests of the backend client were still open at the end of the run");
        if (has("cleanupTestCase()"))
            QMetaObject::invokeMethod(m_folder.get(), "cleanupTestCase", Qt::DirectConnection);
    }

private:
    bool has(const char *slot) const { return m_folder->metaObject()->indexOfMethod(slot) >= 0; }

    std::unique_ptr<QObject> m_folder;
};

}  // namespace

}  // namespace quenmora::test

int main(int argc, char **argv)
{
    const auto &setups = quenmora::test::quickSetups();
    const auto found = argc > 1 ? setups.find(argv[1]) : setups.end();
    if (found == setups.end()) {
        std::fprintf(stderr, "Usage: %s <test> [-input <folder>] [Qt Quick test options]\nTests:",
                     argc > 0 ? argv[0] : "quenmora_quick_tests");
        for (const auto &entry : setups)
            std::fprintf(stderr, " %s", entry.first.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    // The runner sees the program name followed by the options after the test's name.
    std::vector<char *> args;
    args.push_back(argv[0]);
    for (int i = 2; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    // Every folder's QML files may check what is drawn, use the shared rig and run against the
    // stand-in. The rig records banners from the start.
    quenmora::test::QuickRig::instance();
    qmlRegisterSingletonType<quenmora::test::QuickRig>(
        "QuenmoraTest", 1, 0, "Rig", [](QQmlEngine *, QJSEngine *) -> QObject * {
            QQmlEngine::setObjectOwnership(quenmora::test::QuickRig::instance(), QQmlEngine::CppOwnership);
            return quenmora::test::QuickRig::instance();
        });
    qmlRegisterSingletonType<quenmora::test::Painted>(
        "QuenmoraTest", 1, 0, "Painted", [](QQmlEngine *, QJSEngine *) -> QObject * { return new quenmora::test::Painted; });
    qmlRegisterSingletonType<quenmora::test::StandInRig>(
        "QuenmoraTest", 1, 0, "StandIn", [](QQmlEngine *, QJSEngine *) -> QObject * {
            QQmlEngine::setObjectOwnership(quenmora::test::StandInRig::instance(), QQmlEngine::CppOwnership);
            return quenmora::test::StandInRig::instance();
        });
    // QUENMORA_TEST_WRITE_RULE=off switches the one-write-at-a-time rule off for the run (every
    // tap then sends its own request), to show which tests the rule keeps passing.
    if (qgetenv("QUENMORA_TEST_WRITE_RULE") == "off")
        quenmora::controller::WriteGate::setRuleOn(false);
    quenmora::test::RunSetup setup(found->second());
    return quick_test_main_with_setup(static_cast<int>(args.size()) - 1, args.data(), argv[1], "", &setup);
}

#include "QuickTestMain.moc"
