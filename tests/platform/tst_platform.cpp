/*
 * Checks the desktop host under the application: its platform services and the registry they are
 * found through, where preferences and tokens are kept, which links may be opened, and how the
 * window's engine builds and drops large screens. The tests share a single PlatformRegistry, which
 * is emptied after each of them so that names and events do not carry over. Tests that need a
 * window build a real MainWindow, with preferences in a temporary directory and the secure store
 * held in memory. The others call the registration function or a service class directly, and the
 * store's coroutines are run to their end through a small blocking helper.
 */
#include "TestMain.h"
#include "IncubationPacer.h"
#include "KeychainSecureStore.h"
#include "MainWindow.h"
#include "PlatformDoubles.h"
#include "SessionBus.h"
#include "SettingsPreferences.h"
#include "platform/PlatformRegistry.h"
#include "platform/PlatformServices.h"

#include <QCoro/QCoroTask>
#include <QtCore/QDirIterator>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>
#include <QtGui/QGuiApplication>
#include <QtNetwork/QLocalServer>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlIncubator>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace quenmora;
using namespace quenmora::platform;

namespace {

// Runs an event loop until the coroutine finishes and then returns its result, so a test slot can
// use asynchronous calls in plain sequence.
template <typename T>
T await(QCoro::Task<T> &&task)
{
    return QCoro::waitFor(std::move(task));
}

// Searches the raw bytes of each file below the root, hidden ones included, and stops at the first
// match. Files that can't be opened are passed over, and a root that does not exist gives false.
bool treeContains(const QString &root, const QByteArray &needle)
{
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(needle))
            return true;
    }
    return false;
}

}  // namespace

class TestPlatform : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test, also after a failed one, so leftover services cannot affect the next.
    void cleanup() { PlatformRegistry::instance().clear(); }

    // Building the window both registers the services and loads the interface that asks for them.
    // The registry logs the two kinds of event in sequence, and the test reads that log
    // afterwards.
    void hostRegistersServicesInOrderBeforeAppsFirstRequest()
    {
        QTemporaryDir dir;
        host::HostOptions options;
        options.preferencesFile = dir.filePath(QStringLiteral("prefs.ini"));
        options.secureStoreMemoryOnly = true;
        host::MainWindow window(options);
        QVERIFY(window.rootObject() != nullptr);
        QCOMPARE(window.title(), QStringLiteral("Quenmora - Restaurant Management System"));

        const auto events = PlatformRegistry::instance().events();
        QStringList registered;
        bool requestSeen = false;
        // Walks the log from the oldest event. Once a request has been seen, a later registration
        // fails: "register A, request A, register B" would stop at B.
        for (const auto &e : events) {
            if (e.kind == PlatformRegistry::Event::Kind::Requested)
                requestSeen = true;
            else {
                QVERIFY2(!requestSeen, "a service was registered after App's first request");
                registered.append(e.name);
            }
        }
        // Compares whole lists, so a service that is missing, extra or out of place fails here.
        QCOMPARE(registered, serviceOrder());
        QCOMPARE(PlatformRegistry::instance().registeredNames(), serviceOrder());
    }

    void appFindsEachServiceByName()
    {
        QTemporaryDir dir;
        // Declared after the directory and therefore destroyed before it, so the services owned
        // here are gone when the preferences file's directory is removed.
        QObject owner;
        host::HostOptions options;
        options.preferencesFile = dir.filePath(QStringLiteral("prefs.ini"));
        host::registerPlatformServices(&owner, options);
        QVERIFY(filePicking());
        QVERIFY(fileSelection());
        QVERIFY(thermalPrinting());
        QVERIFY(documentPrinting());
        QVERIFY(preferences());
        QVERIFY(urlOpening());
        QVERIFY(secureStore());
        // Checks the concrete class as well, since any object registered under the name would pass
        // the check for null.
        QVERIFY(qobject_cast<host::SettingsPreferences *>(preferences()));
    }

    // The services belong to the owner object. When the inner scope ends they are destroyed with
    // it, and lookups must then return null instead of a stale pointer.
    void serviceLeavesRegistryWithItsOwner()
    {
        {
            QObject owner;
            host::registerPlatformServices(&owner);
            QVERIFY(preferences());
        }
        QVERIFY(preferences() == nullptr);
        QVERIFY(PlatformRegistry::instance().registeredNames().isEmpty());
    }

    void doubleReplacesAService()
    {
        QObject owner;
        host::registerPlatformServices(&owner, {QString(), QStringLiteral("Quenmora"), true});
        test::MemoryPreferences fake;
        // Registering under a name already in use replaces the earlier service; the lookup on the
        // next line must return the fake.
        PlatformRegistry::instance().registerService(QString::fromLatin1(names::preferences), &fake);
        QCOMPARE(preferences(), &fake);
        // Written through the lookup and then read from the fake's own map, which shows that
        // callers really reach the replacement.
        preferences()->setString(QStringLiteral("k"), QStringLiteral("v"));
        QCOMPARE(fake.values.value(QStringLiteral("k")), QStringLiteral("v"));
    }

    void preferencesRoundTripAcrossInstances()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("prefs.ini"));
        // The value holds quotes, commas, an equals sign and a semicolon, characters that can have
        // a meaning of their own in an INI file, so it comes back whole only if it is escaped
        // properly.
        const QString json = QStringLiteral("{\"id\":7,\"name\":\"Asha, head chef\",\"note\":\"a=b;c\"}");
        {
            host::SettingsPreferences prefs(file);
            // A key that was never written gives no value, which callers can tell apart from a
            // stored empty string.
            QVERIFY(!prefs.getString(QStringLiteral("restaurant_auth_user")).has_value());
            QVERIFY(prefs.setString(QStringLiteral("restaurant_auth_user"), json));
            QVERIFY(prefs.setString(QStringLiteral("gone"), QStringLiteral("x")));
            QVERIFY(prefs.remove(QStringLiteral("gone")));
        }
        // Created after the first object has been destroyed at the end of the scope, so what it
        // reads must have come through the file.
        host::SettingsPreferences again(file);
        QCOMPARE(again.getString(QStringLiteral("restaurant_auth_user")).value_or(QString()), json);
        QVERIFY(!again.getString(QStringLiteral("gone")).has_value());
        // An exact list: the removed key may not linger, and the store may not add keys of its
        // own.
        QCOMPARE(again.keys(), QStringList{QStringLiteral("restaurant_auth_user")});
    }

    void secureStoreWithoutKeyringKeepsTokenInMemoryOnly()
    {
        // The test environment points the session bus nowhere: no keyring is reachable.
        const QByteArray token = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
        // The token above is a new random UUID, so finding it on disk later can only mean that
        // this run wrote it.
        host::KeychainSecureStore store(QStringLiteral("QuenmoraTest"));
        QVERIFY(await(store.write(QStringLiteral("restaurant_api_token"), QString::fromLatin1(token))));
        QVERIFY(store.isMemoryOnly());
        QCOMPARE(await(store.read(QStringLiteral("restaurant_api_token"))).value_or(QString()),
                 QString::fromLatin1(token));

        // A second store with the same service name plays the next start of the program. It must
        // find nothing, because the token lived in the first object's memory.
        host::KeychainSecureStore nextRun(QStringLiteral("QuenmoraTest"));
        QVERIFY(!await(nextRun.read(QStringLiteral("restaurant_api_token"))).has_value());

        // Searches the user's configuration, data and cache directories, where a fallback written
        // to disk would be likely to land.
        for (auto loc : {QStandardPaths::GenericConfigLocation, QStandardPaths::GenericDataLocation,
                         QStandardPaths::GenericCacheLocation}) {
            const QString root = QStandardPaths::writableLocation(loc);
            QVERIFY2(!treeContains(root, token), qPrintable(root));
        }

        // Removal has to work in the memory fallback too, or signing out would leave the token
        // readable for the rest of the run.
        QVERIFY(await(store.remove(QStringLiteral("restaurant_api_token"))));
        QVERIFY(!await(store.read(QStringLiteral("restaurant_api_token"))).has_value());
    }

    void keyringFallbackSaysTheSessionLastsThisRun()
    {
        // Fixes the exact wording, since the expected message below is taken from the same
        // constant and would follow any change to it.
        QCOMPARE(host::KeychainSecureStore::noKeyringMessage,
                 QStringLiteral("🔐 [SecureStore] No keyring is available: the session lasts for this run only"));
        // Said once, when the keyring first fails.
        QTest::ignoreMessage(QtDebugMsg, host::KeychainSecureStore::noKeyringMessage.toUtf8().constData());
        host::KeychainSecureStore store(QStringLiteral("QuenmoraTest"));
        // The first write is where the message is due. Qt Test fails the test if an announced
        // message never arrives.
        QVERIFY(await(store.write(QStringLiteral("k"), QStringLiteral("v"))));
        QVERIFY(store.isMemoryOnly());
        // Writing again to a store that has already fallen back must still succeed.
        QVERIFY(await(store.write(QStringLiteral("k"), QStringLiteral("w"))));
    }

    // Tries the address choice with three runtime directories: one with a listening socket named
    // "bus", one with an ordinary file of that name and one that is empty.
    void sessionBusIsNeverAutolaunched()
    {
        QTemporaryDir withBus;
        QLocalServer bus;
        // Given a full path, the local server creates a real socket there, which the function must
        // be able to tell from a plain file.
        QVERIFY(bus.listen(withBus.filePath(QStringLiteral("bus"))));
        QTemporaryDir withFile;
        QFile file(withFile.filePath(QStringLiteral("bus")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QTemporaryDir empty;

        const QByteArray userBus = "unix:path=" + QFile::encodeName(withBus.filePath(QStringLiteral("bus")));
        struct Case {
            const char *name;
            QByteArray current;
            QString runtimeDir;
            // No value means the current address stays as it is; otherwise this is the address to
            // use instead.
            std::optional<QByteArray> expected;
        };
        // With the blank address "  " and the first directory, the result is "unix:path=" followed
        // by that directory's "bus". With the plain file it is "disabled:", which keeps the D-Bus
        // library from starting a bus of its own.
        const Case cases[] = {
            {"an address is kept", "unix:path=/run/user/1000/bus", withBus.path(), std::nullopt},
            {"none: the user's bus socket", "", withBus.path(), userBus},
            {"blank: the user's bus socket", "  ", withBus.path(), userBus},
            {"none and no socket: no bus", "", empty.path(), QByteArray("disabled:")},
            {"a plain file is no bus", "", withFile.path(), QByteArray("disabled:")},
            {"no runtime directory: no bus", "", QString(), QByteArray("disabled:")},
        };
        // The case's name is the failure message, so a failing run says which situation went
        // wrong.
        for (const Case &c : cases)
            QVERIFY2(host::sessionBusAddressFor(c.current, c.runtimeDir) == c.expected, c.name);
    }

    // Supplies the rows for the test slot of the same name, which Qt Test runs once for each of
    // them.
    void urlOpeningAcceptsOnlyWebLinks_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << QString("https://example.com/x?y=1") << true;
        QTest::newRow("http") << QString("http://example.com") << true;
        QTest::newRow("click-to-chat") << QString("https://wa.me/919876543210?text=Hi") << true;
        QTest::newRow("file") << QString("file:///etc/passwd") << false;
        QTest::newRow("javascript") << QString("javascript:alert(1)") << false;
        QTest::newRow("upi") << QString("upi://pay?pa=x@y") << false;
        // The scheme alone is not enough: this address starts with https but names no host, so it
        // must be refused.
        QTest::newRow("no host") << QString("https://") << false;
        QTest::newRow("relative") << QString("/api/v1/x") << false;
    }
    void urlOpeningAcceptsOnlyWebLinks()
    {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        // Tests the decision by itself, without opening a browser.
        QCOMPARE(UrlOpening::isAllowed(QUrl(url)), allowed);
    }

    // What the screens create asynchronously (a screen's Loader) the window's engine builds at the
    // pace of the event loop, not of frames: with no frame at all (the window is never shown) a
    // large tree is whole, built in slices with other events handled between them.
    void asynchronousScreensAreBuiltBetweenEvents()
    {
        QTemporaryDir dir;
        host::HostOptions options;
        options.preferencesFile = dir.filePath(QStringLiteral("prefs.ini"));
        options.secureStoreMemoryOnly = true;
        host::MainWindow window(options);
        // A dynamic_cast is needed because Qt's incubation controller is not a QObject, so
        // qobject_cast would not compile.
        QVERIFY(dynamic_cast<host::IncubationPacer *>(window.engine()->incubationController()));

        QByteArray qml = "import QtQuick\nItem {\n";
        // Each child gets a binding of its own to the parent's width, which makes the tree costly
        // enough not to be finished in a single slice.
        for (int i = 0; i < 5000; ++i)
            qml += "    Item { width: parent.width + " + QByteArray::number(i) + " }\n";
        qml += "}\n";
        QQmlComponent component(window.engine());
        // The source is given inline; the address is the name it goes by in error messages.
        component.setData(qml, QUrl(QStringLiteral("qrc:/pacedTree.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        QQmlIncubator incubator(QQmlIncubator::Asynchronous);
        component.create(incubator);
        // Still loading straight after create(), so the building is left to the event loop.
        QVERIFY(incubator.isLoading());

        int turns = 0;
        QTimer counter;
        // An interval of zero makes the timer fire whenever the event loop comes round, so its
        // count shows whether other events got a turn.
        counter.setInterval(0);
        // Counts the event loop's turns taken while the tree is still being built.
        connect(&counter, &QTimer::timeout, &counter, [&turns, &incubator] { turns += incubator.isLoading() ? 1 : 0; });
        counter.start();
        // The wait itself runs the event loop, which is what moves the building along.
        QTRY_VERIFY_WITH_TIMEOUT(incubator.isReady(), 60000);
        counter.stop();
        // Counting the children shows that the tree is complete and not merely reported as ready.
        QCOMPARE(qobject_cast<QQuickItem *>(incubator.object())->childItems().size(), 5000);
        QVERIFY2(turns > 0, "built in one go");
        // The finished object belongs to the caller, and it is deleted while the window's engine
        // still exists.
        delete incubator.object();
    }

    // Leaving a screen while it is still being built drops what was built of it: nothing is left
    // incubating and the next screen is built.
    void aScreenLeftWhileBuiltIsDropped()
    {
        QTemporaryDir dir;
        host::HostOptions options;
        options.preferencesFile = dir.filePath(QStringLiteral("prefs.ini"));
        options.secureStoreMemoryOnly = true;
        host::MainWindow window(options);
        // The root item starts with the large component in its loader, and leave() swaps in the
        // small one named "next".
        QByteArray qml = "import QtQuick\nItem {\n    property alias loader: loader\n"
                         "    function leave() { loader.sourceComponent = next }\n"
                         "    Component { id: next; Item { objectName: \"next\" } }\n"
                         "    Component { id: large; Item {\n";
        for (int i = 0; i < 3000; ++i)
            qml += "        Item { width: parent.width + " + QByteArray::number(i) + " }\n";
        qml += "    } }\n    Loader { id: loader; asynchronous: true; sourceComponent: large }\n}\n";
        QQmlComponent component(window.engine());
        component.setData(qml, QUrl(QStringLiteral("qrc:/leftScreen.qml")));
        // The root is created in one go, but its asynchronous loader has only begun on the large
        // component. Held after the window, the root is destroyed before the engine.
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto *loader = root->property("loader").value<QObject *>();
        QVERIFY(loader->property("status").toInt() == 2);  // Loader.Loading
        // Makes sure the screen is left in the middle of its building; without this the test could
        // pass on a tree that was already finished.
        QVERIFY(window.engine()->incubationController()->incubatingObjectCount() > 0);

        // The function is written in QML, so it can be called only by name.
        QMetaObject::invokeMethod(root.get(), "leave");
        QTRY_COMPARE_WITH_TIMEOUT(loader->property("status").toInt(), 1, 60000);  // Loader.Ready
        // Ready alone could also mean that the large screen was completed, so the name confirms
        // which item was loaded.
        QCOMPARE(loader->property("item").value<QObject *>()->objectName(), QStringLiteral("next"));
        // Nothing may still be queued from the abandoned tree.
        QCOMPARE(window.engine()->incubationController()->incubatingObjectCount(), 0);
    }

    void closingTheLastWindowQuits()
    {
        // The rest of the test relies on this application setting, so it is checked first.
        QVERIFY(QGuiApplication::quitOnLastWindowClosed());
        QTemporaryDir dir;
        host::HostOptions options;
        options.preferencesFile = dir.filePath(QStringLiteral("prefs.ini"));
        options.secureStoreMemoryOnly = true;
        host::MainWindow window(options);
        window.show();
        // Waits until the window is really on screen, so that the close below is that of a visible
        // window.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Queued so that it runs inside exec(); a quit before the loop has started would have no
        // effect.
        QTimer::singleShot(0, &window, [&window] { window.close(); });
        // A way out if closing does not quit: after five seconds the loop ends with code 2, and
        // the comparison with 0 fails instead of the test hanging.
        QTimer::singleShot(5000, qGuiApp, [] { QCoreApplication::exit(2); });
        // The event loop ends by itself only when closing the window quits the application.
        QCOMPARE(QGuiApplication::exec(), 0);
    }
};

QUENMORA_WIDGETS_TEST(TestPlatform)
#include "tst_platform.moc"
