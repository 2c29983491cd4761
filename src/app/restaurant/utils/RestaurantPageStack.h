#pragma once
// How the navigator follows the navigation service: the requests in the order they came, the
// desktop shell built ahead, and the shell of a session ended with it. This object decides every
// move; the app's page performs it on its page stack (moveRequested) and holds nothing of it.
//
// - A request for the shell waits until a shell is whole, and the requests after it wait behind
//   it; a new first page (replaceAll) makes whatever still waits moot.
// - The shell is built in slices between frames, hidden in the build area at its size: as soon
//   as a user signs in while no shell is in the stack (the sign-in's own loads run meanwhile),
//   else when it is asked for. A shell that cannot be built is reported; the requests behind it
//   go on.
// - At most one shell exists. Asked for while one is in the stack (a user signing in on the
//   shell's own sign-in form, or on a page pushed over it), that one is shown again. A sign-out
//   ends the shell with the session: the sign-in page replaces it, and a shell built ahead for
//   the user who left is destroyed.
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QQmlComponent;
class QQuickItem;
class RestaurantNavigationService;
class SessionDomain;

class RestaurantPageStack : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The hidden item in which the shell is built; its size is the navigator's.
    Q_PROPERTY(QQuickItem *buildArea READ buildArea WRITE setBuildArea NOTIFY buildAreaChanged)
    // The sign-in page, read with the app's page (the other pages are read when first opened).
    Q_PROPERTY(QQmlComponent *loginPage READ loginPage WRITE setLoginPage NOTIFY loginPageChanged)
    // The shell's file, relative to the app's page (tests give another).
    Q_PROPERTY(QUrl shellSource READ shellSource WRITE setShellSource NOTIFY shellSourceChanged)
    // A shell is whole and waits to be shown; one is being built.
    Q_PROPERTY(bool built READ built NOTIFY buildChanged)
    Q_PROPERTY(bool building READ building NOTIFY buildChanged)
    // Why the last build of the shell failed; empty once one succeeds.
    Q_PROPERTY(QString failure READ failure NOTIFY buildChanged)
    // Requests waiting for the shell.
    Q_PROPERTY(int waiting READ waiting NOTIFY waitingChanged)

public:
    enum class Move { Push, ReplaceTop, ReplaceAll, Pop };
    Q_ENUM(Move)

    static inline const QString failureBanner = QStringLiteral("The restaurant screens could not be opened.");

    explicit RestaurantPageStack(QObject *parent = nullptr);
    ~RestaurantPageStack() override;

    QQuickItem *buildArea() const;
    void setBuildArea(QQuickItem *area);
    QQmlComponent *loginPage() const;
    void setLoginPage(QQmlComponent *page);
    QUrl shellSource() const { return m_shellSource; }
    void setShellSource(const QUrl &source);
    bool built() const;
    bool building() const;
    QString failure() const { return m_failure; }
    int waiting() const { return int(m_queue.size()); }

    // The service whose requests are followed (the app's unless a test gives its own) and the
    // session whose sign-in and sign-out are followed (the registered controller's unless given).
    void setNavigation(RestaurantNavigationService *navigation);
    void setSession(SessionDomain *session);

    // The shell in the stack, if any.
    QQuickItem *shownShell() const { return m_shown; }

Q_SIGNALS:
    // Push, ReplaceTop, ReplaceAll: page is a component, a file or a built item. Pop: page is the
    // item to go back to, or nothing for the top page alone.
    void moveRequested(RestaurantPageStack::Move how, const QVariant &page);
    void buildAreaChanged();
    void loginPageChanged();
    void shellSourceChanged();
    void buildChanged();
    void waitingChanged();

private:
    struct Request {
        Move how;
        QString screen;
    };
    class Build;

    void request(Move how, const QString &screen);
    void run();
    QVariant pageFor(const QString &screen) const;
    void followRegisteredSession();
    void follow(SessionDomain *session);
    void signedInChanged();
    void startBuild();
    void componentStatusChanged();
    void buildEnded();
    void buildFailed(const QString &why);
    void discardBuild();
    QQuickItem *takeBuilt();

    QPointer<QQuickItem> m_buildArea;
    QPointer<QQmlComponent> m_loginPage;
    QUrl m_shellSource;
    QPointer<RestaurantNavigationService> m_navigation;
    QPointer<SessionDomain> m_session;
    bool m_sessionGiven = false;
    bool m_signedIn = false;
    QList<Request> m_queue;
    QPointer<QQmlComponent> m_component;
    // A build waits for the shell's file to be read.
    bool m_buildWanted = false;
    std::unique_ptr<Build> m_build;
    // What the build made (while it is the build's).
    QPointer<QQuickItem> m_made;
    QPointer<QQuickItem> m_shown;
    QString m_failure;
};
