// The navigator's moves (RestaurantPageStack) and what a shell shows of its session
// (RestaurantShellSession): sign-in, sign-out and sign-in again with one shell at a time, a
// shell that cannot be built, and requests queued while the shell is built. The shells here are
// small stand-ins read from files; their builds advance only when the test lets them.
#include "TestMain.h"
#include "SnackbarRecorder.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/controllers/session/SessionDomain.h"
#include "restaurant/utils/RestaurantNavigationService.h"
#include "restaurant/utils/RestaurantPageStack.h"
#include "restaurant/views/shell/RestaurantShellSession.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlIncubationController>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace {

using Nav = RestaurantNavigationService;
using Move = RestaurantPageStack::Move;

// Incubation advances only when the test calls step().
class HeldIncubation : public QQmlIncubationController {
public:
    void step() { incubateFor(1000); }
};

// A page stack with its own navigation service and session, the shell read from a file.
struct StackRig {
    QTemporaryDir dir;
    QQmlEngine engine;
    HeldIncubation incubation;
    QQuickItem area;
    QQmlComponent login{&engine};
    Nav nav{nullptr};
    SessionDomain session;
    RestaurantPageStack stack;
    QSignalSpy moves{&stack, &RestaurantPageStack::moveRequested};

    explicit StackRig(const QByteArray &shellQml = "import QtQuick\nItem { objectName: \"testShell\" }\n")
    {
        engine.setIncubationController(&incubation);
        QQmlEngine::setContextForObject(&area, engine.rootContext());
        area.setSize({800, 600});
        login.setData("import QtQuick\nItem { objectName: \"testLogin\" }\n", QUrl());
        const QString file = dir.filePath(QStringLiteral("Shell.qml"));
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(shellQml);
        out.close();
        stack.setBuildArea(&area);
        stack.setLoginPage(&login);
        stack.setShellSource(QUrl::fromLocalFile(file));
        stack.setNavigation(&nav);
        stack.setSession(&session);
    }

    // Lets the build run to its end (the file read, the shell made) and its news arrive.
    void finishBuild()
    {
        QDeadlineTimer deadline(10000);
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            incubation.step();
            QCoreApplication::processEvents();
        } while (stack.building() && !deadline.hasExpired());
        QCoreApplication::processEvents();
    }
    // The shells that exist (built, waiting or shown).
    int shells() const { return int(area.findChildren<QQuickItem *>(QStringLiteral("testShell")).size()); }

    Move how(int i) const { return moves.at(i).at(0).value<Move>(); }
    QObject *item(int i) const { return moves.at(i).at(1).value<QObject *>(); }
    QString page(int i) const { return moves.at(i).at(1).toString(); }
};

}  // namespace

class TestPageStack : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A sign-in on the sign-in page builds the shell while its loads run; it is shown when asked
    // for. The sign-out ends it (the sign-in page replaces it), and the next sign-in builds one
    // shell of its own: never two at once.
    void signInSignOutSignInAgain()
    {
        StackRig rig;
        rig.nav.setFirstPage(Nav::loginScreen);
        QCOMPARE(rig.moves.size(), 1);
        QCOMPARE(rig.how(0), Move::ReplaceAll);
        QCOMPARE(rig.item(0), &rig.login);

        rig.session.setIsLoggedIn(true);
        QVERIFY(rig.stack.building());
        rig.nav.replaceAllWith(Nav::desktopShell);
        QCOMPARE(rig.moves.size(), 1);
        QCOMPARE(rig.stack.waiting(), 1);
        rig.finishBuild();
        QCOMPARE(rig.moves.size(), 2);
        QCOMPARE(rig.how(1), Move::ReplaceAll);
        QPointer<QObject> first = rig.item(1);
        QCOMPARE(first->objectName(), QStringLiteral("testShell"));
        QCOMPARE(rig.stack.shownShell(), first.data());
        QCOMPARE(qobject_cast<QQuickItem *>(first.data())->size(), QSizeF(800, 600));
        QCOMPARE(rig.shells(), 1);

        rig.session.setIsLoggedIn(false);
        QCOMPARE(rig.moves.size(), 3);
        QCOMPARE(rig.how(2), Move::ReplaceAll);
        QCOMPARE(rig.item(2), &rig.login);
        QCOMPARE(rig.nav.pages(), QStringList{Nav::loginScreen});
        QVERIFY(!rig.stack.shownShell());
        QVERIFY(!rig.stack.building() && !rig.stack.built());
        delete first.data();  // the stack lets the shell go once it has left

        rig.session.setIsLoggedIn(true);
        rig.finishBuild();
        QVERIFY(rig.stack.built());
        QCOMPARE(rig.shells(), 1);
        rig.nav.replaceAllWith(Nav::desktopShell);
        QCOMPARE(rig.moves.size(), 4);
        QCOMPARE(rig.how(3), Move::ReplaceAll);
        QVERIFY(rig.item(3) && rig.item(3) != first);
        QCOMPARE(rig.shells(), 1);
    }

    // A user signing in on the shell's own sign-in form (the guest entry) keeps that shell: none
    // is built ahead, and asking for the shell goes back to it.
    void signInOnTheShellsOwnFormKeepsIt()
    {
        StackRig rig;
        rig.nav.setFirstPage(Nav::desktopShell);
        rig.finishBuild();
        QCOMPARE(rig.moves.size(), 1);
        QObject *shell = rig.item(0);
        rig.nav.navigateToWidget(Nav::registerScreen);  // the sign-up page over the shell
        QCOMPARE(rig.how(1), Move::Push);

        rig.session.setIsLoggedIn(true);
        QVERIFY(!rig.stack.building());
        rig.nav.replaceAllWith(Nav::desktopShell);
        QCOMPARE(rig.moves.size(), 3);
        QCOMPARE(rig.how(2), Move::Pop);
        QCOMPARE(rig.item(2), shell);
        QCOMPARE(rig.shells(), 1);

        rig.session.setIsLoggedIn(false);
        QCOMPARE(rig.how(3), Move::ReplaceAll);
        QCOMPARE(rig.item(3), &rig.login);
    }

    // Signed out before the shell was shown: the build ends (nothing of it is left), and a
    // request that waited for it gives way to the sign-in page.
    void signOutBeforeTheShellIsShown()
    {
        StackRig rig;
        rig.nav.setFirstPage(Nav::loginScreen);
        rig.session.setIsLoggedIn(true);
        QVERIFY(rig.stack.building());
        rig.session.setIsLoggedIn(false);
        QVERIFY(!rig.stack.building());
        rig.finishBuild();
        QCOMPARE(rig.shells(), 0);
        QCOMPARE(rig.moves.size(), 1);

        rig.session.setIsLoggedIn(true);
        rig.finishBuild();
        QCOMPARE(rig.shells(), 1);
        rig.session.setIsLoggedIn(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(rig.shells(), 0);

        rig.session.setIsLoggedIn(true);
        rig.nav.replaceAllWith(Nav::desktopShell);
        QCOMPARE(rig.stack.waiting(), 1);
        rig.session.setIsLoggedIn(false);
        QCOMPARE(rig.stack.waiting(), 0);
        QCOMPARE(rig.how(rig.moves.size() - 1), Move::ReplaceAll);
        QCOMPARE(rig.item(rig.moves.size() - 1), &rig.login);
        rig.finishBuild();
        QCOMPARE(rig.shells(), 0);
    }

    // Requests that come while the shell is built wait behind it, in their order; a new first
    // page makes them moot and is shown at once, while the build goes on for the next request.
    void requestsQueuedWhileBuilding()
    {
        StackRig rig;
        rig.nav.setFirstPage(Nav::loginScreen);
        rig.moves.clear();
        rig.nav.replaceAllWith(Nav::desktopShell);
        rig.nav.navigateToWidget(Nav::registerScreen);
        rig.nav.navigateReplacementToWidget();
        QVERIFY(rig.nav.back());
        QCOMPARE(rig.moves.size(), 0);
        QCOMPARE(rig.stack.waiting(), 4);
        rig.finishBuild();
        QCOMPARE(rig.moves.size(), 4);
        QCOMPARE(rig.how(0), Move::ReplaceAll);
        QCOMPARE(rig.item(0)->objectName(), QStringLiteral("testShell"));
        QCOMPARE(rig.how(1), Move::Push);
        QVERIFY(rig.page(1).endsWith(QStringLiteral("/RestaurantRegisterScreen.qml")));
        QCOMPARE(rig.how(2), Move::ReplaceTop);
        QCOMPARE(rig.item(2), &rig.login);
        QCOMPARE(rig.how(3), Move::Pop);
        QVERIFY(!rig.moves.at(3).at(1).isValid());
        QCOMPARE(rig.stack.waiting(), 0);
        delete rig.item(0);

        rig.moves.clear();
        rig.nav.replaceAllWith(Nav::loginScreen);
        rig.nav.replaceAllWith(Nav::desktopShell);
        rig.nav.navigateToWidget(Nav::forgotPasswordScreen);
        rig.nav.replaceAllWith(Nav::loginScreen);
        QCOMPARE(rig.moves.size(), 2);
        QCOMPARE(rig.item(1), &rig.login);
        QCOMPARE(rig.stack.waiting(), 0);
        rig.finishBuild();
        QVERIFY(rig.stack.built());
        QCOMPARE(rig.moves.size(), 2);
        rig.nav.replaceAllWith(Nav::desktopShell);
        QCOMPARE(rig.moves.size(), 3);
        QCOMPARE(rig.item(2)->objectName(), QStringLiteral("testShell"));
    }

    // A shell that cannot be built is said (an error banner and a warning with the reason); the
    // requests behind it go on, and the next request tries again.
    void aShellThatCannotBeBuilt_data()
    {
        QTest::addColumn<QByteArray>("qml");
        QTest::newRow("unreadable file") << QByteArray("import QtQuick\nItem { noSuchProperty: 1 }\n");
        QTest::newRow("fails while made") << QByteArray("import QtQuick\nItem { required property int needed }\n");
        QTest::newRow("not an item") << QByteArray("import QtQml\nQtObject {}\n");
    }
    void aShellThatCannotBeBuilt()
    {
        QFETCH(QByteArray, qml);
        StackRig rig(qml);
        quenmora::test::SnackbarRecorder banners;
        rig.nav.setFirstPage(Nav::loginScreen);
        rig.moves.clear();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The shell could not be built: ")));
        rig.nav.replaceAllWith(Nav::desktopShell);
        rig.nav.navigateToWidget(Nav::forgotPasswordScreen);
        rig.finishBuild();
        QCOMPARE(rig.stack.waiting(), 0);
        QVERIFY(!rig.stack.failure().isEmpty());
        QCOMPARE(banners.lines(), QStringList{QStringLiteral("error: ") + RestaurantPageStack::failureBanner});
        QCOMPARE(rig.moves.size(), 1);
        QCOMPARE(rig.how(0), Move::Push);
        QVERIFY(rig.page(0).endsWith(QStringLiteral("/RestaurantForgotPasswordScreen.qml")));
        QCOMPARE(rig.shells(), 0);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The shell could not be built: ")));
        rig.nav.replaceAllWith(Nav::desktopShell);
        rig.finishBuild();
        QCOMPARE(rig.stack.waiting(), 0);
        QCOMPARE(banners.requests.size(), 2);
    }

    // What a shell shows: the sign-in form until a user signs in; the session's screens while
    // that user is signed in; nothing once the user has signed out, even when another signs in.
    void aShellShowsOneSession_data()
    {
        QTest::addColumn<bool>("signedInWhenMade");
        QTest::addColumn<QList<bool>>("changes");
        QTest::addColumn<QString>("expected");  // signIn/content/ended after the changes
        QTest::newRow("guest") << false << QList<bool>{} << "1/0/0";
        QTest::newRow("built for a user") << true << QList<bool>{} << "0/1/0";
        QTest::newRow("guest signs in") << false << QList<bool>{true} << "0/1/0";
        QTest::newRow("user signs out") << true << QList<bool>{false} << "0/0/1";
        QTest::newRow("guest signs in and out") << false << QList<bool>{true, false} << "0/0/1";
        QTest::newRow("another user signs in") << true << QList<bool>{false, true} << "0/0/1";
    }
    void aShellShowsOneSession()
    {
        QFETCH(bool, signedInWhenMade);
        QFETCH(QList<bool>, changes);
        QFETCH(QString, expected);
        RestaurantController controller(nullptr);
        controller.session().setIsLoggedIn(signedInWhenMade);
        RestaurantShellSession shell(controller);
        for (bool signedIn : changes)
            controller.session().setIsLoggedIn(signedIn);
        const QString seen = QStringLiteral("%1/%2/%3")
                                 .arg(int(shell.showsSignIn()))
                                 .arg(int(shell.showsContent()))
                                 .arg(int(shell.ended()));
        QCOMPARE(seen, expected);
    }
};

QUENMORA_GUI_TEST(TestPageStack)

#include "tst_page_stack.moc"
