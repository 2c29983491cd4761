/*
 * Queues the navigation service's requests and turns them, in order, into moveRequested signals.
 * run() walks the queue and stops at a request for the shell until takeBuilt() can hand one over.
 * A build goes from startBuild() through the reading of the component to an asynchronous
 * incubator, whose end comes back through a queued buildEnded(); success and failure both call
 * run() again. The session drives the same steps: signing in starts a build ahead, and signing out
 * discards it and asks for the sign-in page when a shell is shown or waited for.
 */
#include "restaurant/utils/RestaurantPageStack.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/controllers/session/SessionDomain.h"
#include "restaurant/utils/DependencyChanges.h"
#include "restaurant/utils/DependencyContainer.h"
#include "restaurant/utils/RestaurantNavigationService.h"
#include "restaurant/utils/RestaurantSnackbar.h"

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlIncubator>
#include <QtQuick/QQuickItem>

using Nav = RestaurantNavigationService;

// One build of the shell. What it tells is handled after its own call has returned: the
// incubator may then be cleared or destroyed.
class RestaurantPageStack::Build : public QQmlIncubator {
public:
    explicit Build(RestaurantPageStack &stack) : QQmlIncubator(Asynchronous), m_stack(stack) {}

protected:
    void setInitialState(QObject *object) override
    {
        auto *item = qobject_cast<QQuickItem *>(object);
        // Stays null when the root object is not an item, which buildEnded() reports as a failure.
        m_stack.m_made = item;
        QQuickItem *area = m_stack.m_buildArea;
        if (!item || !area)
            return;
        // The shell leaves the stack by destroying itself (the stack destroys only what it made).
        QQmlEngine::setObjectOwnership(item, QQmlEngine::JavaScriptOwnership);
        item->setParent(area);
        item->setParentItem(area);
        // Built at the navigator's size and kept at it, so that its layout and pictures are made
        // while it waits rather than in the frame that first shows it.
        const auto follow = [item, area = QPointer<QQuickItem>(area)] {
            if (area)
                item->setSize(area->size());
        };
        follow();
        // The shell is the context object, so these connections end when it is destroyed.
        QObject::connect(area, &QQuickItem::widthChanged, item, follow);
        QObject::connect(area, &QQuickItem::heightChanged, item, follow);
    }

    void statusChanged(Status status) override
    {
        if (status != Ready && status != Error)
            return;
        QMetaObject::invokeMethod(&m_stack, &RestaurantPageStack::buildEnded, Qt::QueuedConnection);
    }

private:
    RestaurantPageStack &m_stack;
};

RestaurantPageStack::RestaurantPageStack(QObject *parent)
    : QObject(parent), m_shellSource(QStringLiteral("restaurant/views/shell/RestaurantDesktopShell.qml"))
{
    setNavigation(Nav::instance());
    // The controller may be registered after this object is made, so the session is looked up
    // again at each change.
    connect(&quenmora::DependencyChanges::instance(), &quenmora::DependencyChanges::changed, this,
            &RestaurantPageStack::followRegisteredSession);
    followRegisteredSession();
}

RestaurantPageStack::~RestaurantPageStack()
{
    // A shell built and never shown goes with the page (one shown is the stack's).
    if (m_build) {
        // Clearing destroys a half-built shell, which empties m_made and makes the delete below do
        // nothing; a whole one survives the clearing and is deleted there.
        m_build->clear();
        delete m_made.data();
    }
}

QQuickItem *RestaurantPageStack::buildArea() const { return m_buildArea; }

void RestaurantPageStack::setBuildArea(QQuickItem *area)
{
    if (m_buildArea == area)
        return;
    m_buildArea = area;
    Q_EMIT buildAreaChanged();
}

QQmlComponent *RestaurantPageStack::loginPage() const { return m_loginPage; }

void RestaurantPageStack::setLoginPage(QQmlComponent *page)
{
    if (m_loginPage == page)
        return;
    m_loginPage = page;
    Q_EMIT loginPageChanged();
}

void RestaurantPageStack::setShellSource(const QUrl &source)
{
    if (m_shellSource == source)
        return;
    m_shellSource = source;
    // The build goes before its component. Deleting the component empties its pointer, so the next
    // startBuild() makes one from the new source.
    discardBuild();
    delete m_component;
    Q_EMIT shellSourceChanged();
}

bool RestaurantPageStack::built() const { return m_build && m_build->isReady(); }

// Before there is an incubator, a build that waits for the shell's file counts as building.
bool RestaurantPageStack::building() const { return m_build ? m_build->isLoading() : m_buildWanted; }

void RestaurantPageStack::setNavigation(RestaurantNavigationService *navigation)
{
    // Without this the former service's requests would still be followed, and the same service
    // given twice would queue each request twice.
    if (m_navigation)
        disconnect(m_navigation, nullptr, this, nullptr);
    m_navigation = navigation;
    if (!navigation)
        return;
    connect(navigation, &Nav::pushRequested, this, [this](const QString &screen) { request(Move::Push, screen); });
    connect(navigation, &Nav::replaceTopRequested, this,
            [this](const QString &screen) { request(Move::ReplaceTop, screen); });
    connect(navigation, &Nav::replaceAllRequested, this,
            [this](const QString &screen) { request(Move::ReplaceAll, screen); });
    connect(navigation, &Nav::popRequested, this, [this] { request(Move::Pop, {}); });
}

void RestaurantPageStack::setSession(SessionDomain *session)
{
    // A session given here, even null, stops the registered controller's session from being
    // followed.
    m_sessionGiven = true;
    follow(session);
}

void RestaurantPageStack::followRegisteredSession()
{
    if (m_sessionGiven)
        return;
    auto *controller = quenmora::DependencyContainer::find<RestaurantController>();
    SessionDomain *session = controller ? &controller->session() : nullptr;
    if (session != m_session)
        follow(session);
}

void RestaurantPageStack::follow(SessionDomain *session)
{
    if (m_session)
        disconnect(m_session, nullptr, this, nullptr);
    m_session = session;
    if (session)
        connect(session, &SessionDomain::isLoggedInChanged, this, &RestaurantPageStack::signedInChanged);
    // The new session may already be signed in and emit nothing. A null one counts as signed out.
    signedInChanged();
}

void RestaurantPageStack::signedInChanged()
{
    const bool now = m_session && m_session->isLoggedIn();
    if (now == m_signedIn)
        return;
    m_signedIn = now;
    if (now) {
        // Built while the sign-in's own loads run; a shell in the stack shows the session itself.
        if (!m_shown)
            startBuild();
        return;
    }
    // The session's shell ends with it: shown, waited for or built ahead.
    discardBuild();
    const bool shellWaits = std::any_of(m_queue.begin(), m_queue.end(),
                                        [](const Request &r) { return r.screen == Nav::desktopShell; });
    // Sent through the service so that its page names change too. Its replaceAllRequested comes
    // back to request(), which clears the waiting shell. On a stack without a shell the pages stay
    // as they are.
    if ((m_shown || shellWaits) && m_navigation)
        m_navigation->replaceAllWith(Nav::loginScreen);
}

void RestaurantPageStack::request(Move how, const QString &screen)
{
    // A new first page makes whatever was still waiting moot.
    if (how == Move::ReplaceAll)
        m_queue.clear();
    m_queue.append({how, screen});
    Q_EMIT waitingChanged();
    run();
}

// Performs requests until the queue is empty or its front needs a shell that is not whole. With a
// shell and then the register page queued, both wait during the build; buildEnded() calls this
// again and both moves go out in that order.
void RestaurantPageStack::run()
{
    while (!m_queue.isEmpty()) {
        const Request next = m_queue.constFirst();
        QVariant page;
        if (next.screen == Nav::desktopShell) {
            if (next.how == Move::ReplaceAll && m_shown) {
                // The shell in the stack is the first page again.
                m_queue.removeFirst();
                Q_EMIT waitingChanged();
                // Going back to the shell takes off the pages above it, so no second one is built.
                Q_EMIT moveRequested(Move::Pop, QVariant::fromValue<QObject *>(m_shown.data()));
                continue;
            }
            QQuickItem *shell = takeBuilt();
            if (!shell)
                return;
            m_shown = shell;
            page = QVariant::fromValue<QObject *>(shell);
        } else if (next.how != Move::Pop) {
            page = pageFor(next.screen);
            // The old shell leaves the stack with this move. If it were still held, the next
            // sign-in would skip its build and ask to go back to it.
            if (next.how == Move::ReplaceAll)
                m_shown = nullptr;
        }
        // Removed before the signals: a handler may make a new request and so enter run() again,
        // which must start at the next entry.
        m_queue.removeFirst();
        Q_EMIT waitingChanged();
        Q_EMIT moveRequested(next.how, page);
    }
}

// Gives a file address for the register and password pages and the sign-in component for any other
// name. The files are resolved against the page's own address: from qrc:/qt/qml/Quenmora/Main.qml,
// the register page is under qrc:/qt/qml/Quenmora/restaurant/views/auth/.
QVariant RestaurantPageStack::pageFor(const QString &screen) const
{
    const QQmlContext *context = qmlContext(this);
    const QUrl base = context ? context->baseUrl() : QUrl(QStringLiteral("qrc:/qt/qml/Quenmora/Main.qml"));
    if (screen == Nav::registerScreen)
        return base.resolved(QUrl(QStringLiteral("restaurant/views/auth/RestaurantRegisterScreen.qml"))).toString();
    if (screen == Nav::forgotPasswordScreen)
        return base.resolved(QUrl(QStringLiteral("restaurant/views/auth/RestaurantForgotPasswordScreen.qml"))).toString();
    return QVariant::fromValue<QObject *>(m_loginPage.data());
}

// Can be called at any stage: a build in hand is kept, and a component still loading is waited
// for. m_buildWanted carries the wish over that wait, and componentStatusChanged() then calls this
// again.
void RestaurantPageStack::startBuild()
{
    if (m_build)
        return;
    m_buildWanted = true;
    QQmlEngine *engine = qmlEngine(this);
    if (!engine && m_buildArea)
        engine = qmlEngine(m_buildArea);
    if (!engine)
        return;
    if (!m_component) {
        const QQmlContext *context = qmlContext(this);
        const QUrl source = context ? context->resolvedUrl(m_shellSource) : m_shellSource;
        m_component = new QQmlComponent(engine, source, QQmlComponent::Asynchronous, this);
        connect(m_component, &QQmlComponent::statusChanged, this, &RestaurantPageStack::componentStatusChanged);
    }
    if (m_component->isLoading()) {
        Q_EMIT buildChanged();
        return;
    }
    m_buildWanted = false;
    if (!m_component->isReady()) {
        // Told after this call, which may come from run().
        const QString why = m_component->errorString();
        QMetaObject::invokeMethod(this, [this, why] { buildFailed(why); }, Qt::QueuedConnection);
        return;
    }
    m_build = std::make_unique<Build>(*this);
    m_component->create(*m_build);
    Q_EMIT buildChanged();
}

void RestaurantPageStack::componentStatusChanged()
{
    // Read for a build that is still wanted.
    if (m_component && !m_component->isLoading() && m_buildWanted)
        startBuild();
}

void RestaurantPageStack::buildEnded()
{
    // This call was queued, so the build may since have been taken by run() or discarded, or a
    // newer one may still be loading.
    if (!m_build)
        return;
    if (m_build->isError()) {
        QStringList errors;
        for (const QQmlError &e : m_build->errors())
            errors.append(e.toString());
        buildFailed(errors.join(QLatin1Char('\n')));
        return;
    }
    if (!m_build->isReady())
        return;
    if (!m_made) {
        buildFailed(QStringLiteral("the shell is not an item"));
        return;
    }
    m_failure.clear();
    Q_EMIT buildChanged();
    run();
}

void RestaurantPageStack::buildFailed(const QString &why)
{
    qWarning().noquote() << "The shell could not be built:" << why;
    discardBuild();
    // An empty text would read as success, so a failure without a reason gets one.
    m_failure = why.isEmpty() ? QStringLiteral("unknown error") : why;
    Q_EMIT buildChanged();
    // The requests for it are dropped, with a word to the user; those behind them go on.
    const qsizetype before = m_queue.size();
    // Left in the queue, such a request would make run() start the same build again. A build ahead
    // that no request waits for fails without a banner.
    m_queue.removeIf([](const Request &r) { return r.screen == Nav::desktopShell; });
    if (m_queue.size() != before) {
        Q_EMIT waitingChanged();
        RestaurantSnackbar::error(failureBanner);
    }
    run();
}

void RestaurantPageStack::discardBuild()
{
    if (m_buildWanted) {
        // The file goes on loading, but componentStatusChanged() no longer starts a build from it.
        m_buildWanted = false;
        Q_EMIT buildChanged();
    }
    if (!m_build)
        return;
    // Clearing ends a build still running (and destroys what it made); a whole shell is left to
    // be destroyed here.
    const bool whole = m_build->isReady();
    m_build->clear();
    m_build.reset();
    if (whole && m_made)
        m_made->deleteLater();
    m_made = nullptr;
    Q_EMIT buildChanged();
}

// Hands a whole shell over to the caller, or starts a build and returns null while it is not
// ready; run() then tries again when the build ends.
QQuickItem *RestaurantPageStack::takeBuilt()
{
    startBuild();
    if (!built())
        return nullptr;
    QQuickItem *shell = m_made;
    // Let go before the incubator is cleared, so that neither discardBuild() nor the destructor
    // destroys a shell that now belongs to the stack.
    m_made = nullptr;
    m_build->clear();
    m_build.reset();
    Q_EMIT buildChanged();
    return shell;
}
