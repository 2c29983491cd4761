/*
 * Gives the QML shell one object for the state and navigation of the restaurant controller's
 * domains. State is read through domains() when asked for, and attach() ties the domains' signals
 * to changed() so that bindings read again. The selected tab and sub-view live in the session
 * domain; this model sets them there. Most user choices pass through guarded(), which runs them,
 * hands them to the permission check, or keeps one in m_waiting until the permissions have loaded
 * and decideWaiting() takes it up. Registering another controller attaches the model anew and
 * drops that waiting choice.
 */
#include "restaurant/views/shell/RestaurantShellModel.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/controllers/session/Screens.h"
#include "restaurant/models/RestaurantPayment.h"
#include "restaurant/models/RestaurantWaiterRequest.h"
#include "restaurant/utils/DependencyChanges.h"
#include "restaurant/utils/DependencyContainer.h"
#include "restaurant/views/shell/RestaurantHeaderRules.h"
#include "restaurant/views/shell/RestaurantMainRouter.h"
#include "restaurant/views/shell/RestaurantShellRules.h"

#include <QtQml/QJSEngine>
#include <QtQml/QQmlEngine>

RestaurantShellModel::RestaurantShellModel(QObject *parent) : QObject(parent)
{
    connect(&m_countersRefresh, &QTimer::timeout, this, &RestaurantShellModel::refreshCounters);
    connect(&quenmora::DependencyChanges::instance(), &quenmora::DependencyChanges::changed, this,
            &RestaurantShellModel::followRegistered);
    // The signal tells of later registrations; this call picks up a controller registered before
    // the model was made.
    followRegistered();
}

RestaurantShellModel *RestaurantShellModel::instance()
{
    // Made on first use and held by a plain pointer that is not deleted here, so it outlives any
    // one QML engine.
    static RestaurantShellModel *model = new RestaurantShellModel(nullptr);
    return model;
}

RestaurantShellModel *RestaurantShellModel::create(QQmlEngine *, QJSEngine *)
{
    // An engine would otherwise own what a singleton factory returns and delete it on its own
    // destruction, leaving instance() with a dangling pointer.
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

// With nothing attached, a mere read through here can make the controller. decideWaiting() and
// resetToDashboard() test m_attached instead, so they never cause that.
quenmora::views::Domains RestaurantShellModel::domains() const
{
    if (m_attached)
        return quenmora::views::Domains(*m_attached);
    // None registered yet: the app's controller, made and registered now (its registration
    // attaches this model).
    return quenmora::views::appDomains();
}

void RestaurantShellModel::followRegistered()
{
    auto *registered = quenmora::DependencyContainer::find<RestaurantController>();
    // The change signal may concern some other registration. Attaching the same controller again
    // would lose the waiting choice and the counters' board flags for nothing.
    if (registered && registered != m_attached)
        attach(*registered);
}

void RestaurantShellModel::attach(const quenmora::views::Domains &d)
{
    // The former controller's domains are cut off first, so that their later signals are not taken
    // for news of the new one.
    if (m_attached) {
        for (DomainBase *domain : m_attached->domains())
            disconnect(domain, nullptr, this, nullptr);
    }
    m_attached = &d.controller;
    // A waiting choice holds a ticket from the former controller's admin domain, so it cannot be
    // decided by the new one.
    m_waiting.reset();
    const auto notify = [this] { Q_EMIT changed(); };
    SessionDomain &session = d.session;
    for (auto signal : {&SessionDomain::isLoggedInChanged, &SessionDomain::selectedTabIndexChanged,
                        &SessionDomain::activeSubViewIdChanged, &SessionDomain::restaurantNameChanged,
                        &SessionDomain::currentBranchNameChanged, &SessionDomain::userNameChanged,
                        &SessionDomain::userEmailChanged, &SessionDomain::userPhoneChanged,
                        &SessionDomain::userPhoneCodeChanged, &SessionDomain::profileImagePathChanged,
                        &SessionDomain::authUserChanged, &SessionDomain::restaurantChanged,
                        &SessionDomain::currentBranchChanged, &SessionDomain::dashboardDataChanged})
        connect(&session, signal, this, notify);
    // Connected after notify, so on a sign-in or sign-out changed() goes out before followSignIn()
    // runs.
    connect(&session, &SessionDomain::isLoggedInChanged, this, &RestaurantShellModel::followSignIn);
    // The controller may already be signed in when it is attached, and no signal will come for
    // that.
    followSignIn();
    connect(&d.admin, &AdminDomain::selectedRoleNameChanged, this, notify);
    connect(&d.orders, &OrdersDomain::activeOrdersCountChanged, this, notify);
    connect(&d.kitchen, &KitchenDomain::pendingKotsCountChanged, this, notify);
    connect(d.session.branchesModel(), &RestaurantListModel::changed, this, notify);
    connect(d.money.duePaymentsModel(), &RestaurantListModel::changed, this, notify);
    connect(d.floor.waiterRequestsModel(), &RestaurantListModel::changed, this, notify);
    // A counter counts its board once the board's list changed after the dashboard answered,
    // and the dashboard's figure again once it answers anew: the later word wins.
    m_countFromBoard = {};
    connect(&session, &SessionDomain::dashboardDataChanged, this, [this] { m_countFromBoard = {}; });
    // The number is the counter's place in m_countFromBoard: 0 orders, 1 reservations, 2 waiter
    // requests. The flag is set before the signal, so whatever reads during changed() sees it.
    const auto follow = [this](int counter) {
        return [this, counter] {
            m_countFromBoard[counter] = true;
            Q_EMIT changed();
        };
    };
    connect(d.orders.ordersModel(), &RestaurantListModel::changed, this, follow(0));
    connect(d.floor.reservationsModel(), &RestaurantListModel::changed, this, follow(1));
    // This model also has the plain notify from above, so one change of it emits changed() twice:
    // first without touching the flag, then with the flag set.
    connect(d.floor.waiterRequestsModel(), &RestaurantListModel::changed, this, follow(2));
    connect(&d.admin, &AdminDomain::permissionDenied, this,
        [this](QObject *, const QString &title, const QString &text) { Q_EMIT accessDenied(title, text); });
    // Fires when loading starts as well as when it ends; decideWaiting() ignores the start.
    connect(&d.admin, &AdminDomain::isUserPermissionsLoadingChanged, this, &RestaurantShellModel::decideWaiting);
    // Attaching may happen while a binding reads a property: tell the bindings afterwards.
    QMetaObject::invokeMethod(this, &RestaurantShellModel::changed, Qt::QueuedConnection);
}

void RestaurantShellModel::toggleSidebar()
{
    m_sidebarCollapsed = !m_sidebarCollapsed;
    Q_EMIT isSidebarCollapsedChanged();
}

// ---- State -----------------------------------------------------------------------------------

bool RestaurantShellModel::isLoggedIn() const { return domains().session.isLoggedIn(); }

int RestaurantShellModel::selectedTabIndex() const { return domains().session.selectedTabIndex(); }

std::optional<int> RestaurantShellModel::subViewId() const { return domains().session.activeSubViewId(); }

QVariant RestaurantShellModel::activeSubViewId() const
{
    const auto id = subViewId();
    // A null variant reaches QML as null, where an invalid QVariant would arrive as undefined. An
    // id of 0 stays a real id, distinct from none.
    return id ? QVariant(*id) : QVariant::fromValue(nullptr);
}

QVariantMap RestaurantShellModel::content() const
{
    return RestaurantMainRouter::toMap(RestaurantMainRouter::content(selectedTabIndex(), subViewId()));
}

QString RestaurantShellModel::selectedRoleName() const { return domains().admin.selectedRoleName(); }

QString RestaurantShellModel::restaurantNameLine() const
{
    return RestaurantHeaderRules::restaurantNameLine(domains().session.restaurantName());
}

QString RestaurantShellModel::currentBranchName() const { return domains().session.currentBranchName(); }

QString RestaurantShellModel::userName() const { return domains().session.userName(); }

QString RestaurantShellModel::userEmail() const { return domains().session.userEmail(); }

QString RestaurantShellModel::phoneLine() const
{
    const quenmora::views::Domains d = domains();
    return RestaurantHeaderRules::phoneLine(d.session.userPhoneCode(), d.session.userPhone());
}

// Two figures are the domains' own counts; the other two are counted here from the records. Three
// due payments of which one is paid give unpaidDues 2.
RestaurantModuleDirectory::Counts RestaurantShellModel::directoryCounts() const
{
    const quenmora::views::Domains d = domains();
    RestaurantModuleDirectory::Counts counts;
    counts.pendingKots = d.kitchen.pendingKotsCount();
    counts.activeOrders = d.orders.activeOrdersCount();
    // Within this loop d is a due payment and hides the domains; the list after the colon is still
    // taken from the outer d.
    for (const RestaurantDuePaymentRecord &d : d.money.duePayments())
        if (!d.isPaid)
            ++counts.unpaidDues;
    for (const RestaurantWaiterRequest &w : d.floor.waiterRequests())
        if (!w.isResolved)
            ++counts.pendingWaiterCalls;
    return counts;
}

// The groups are built afresh on each read with the counts of that moment, so a badge is as
// current as the last read after changed().
QVariantList RestaurantShellModel::directoryGroups() const
{
    QVariantList out;
    for (const auto &g : RestaurantModuleDirectory::groups(directoryCounts())) {
        QVariantList entries;
        for (const auto &e : g.entries)
            entries.append(RestaurantModuleDirectory::toMap(e));
        out.append(QVariantMap{{QStringLiteral("title"), g.title}, {QStringLiteral("entries"), entries}});
    }
    return out;
}

QVariantList RestaurantShellModel::shellBranchRows() const
{
    QVariantList out;
    for (const BranchRow &r : branchRows(true))
        out.append(QVariantMap{{QStringLiteral("id"), r.id}, {QStringLiteral("name"), r.name}, {QStringLiteral("isCurrent"), r.isCurrent}});
    return out;
}

QVariantList RestaurantShellModel::headerBranchRows() const
{
    QVariantList out;
    for (const BranchRow &r : branchRows(false))
        out.append(QVariantMap{{QStringLiteral("id"), r.id}, {QStringLiteral("name"), r.name}, {QStringLiteral("isCurrent"), r.isCurrent}});
    return out;
}

QString RestaurantShellModel::headerBranchEmptyText() const
{
    return RestaurantHeaderRules::emptyBranchLine(currentBranchName());
}

// ---- Actions ---------------------------------------------------------------------------------

void RestaurantShellModel::guarded(const QString &permission, const std::function<void()> &action)
{
    // A newer choice replaces the one still waiting, even if the newer one needs no permission.
    // Otherwise the older could take the user elsewhere once the permissions arrive.
    m_waiting.reset();
    if (permission.isEmpty()) {
        action();
        return;
    }
    const quenmora::views::Domains d = domains();
    AdminDomain &admin = d.admin;
    // Waits only while the answer is open: a permission already known to be held goes straight on,
    // and a missing one is not judged until loading has ended.
    if (admin.isUserPermissionsLoading() && !admin.hasUserPermission(permission)) {
        // The ticket is taken now, at the time of the choice, so that decideWaiting() can tell
        // whether it still holds. The action may run much later, so it must capture values, not
        // references to the caller's locals.
        m_waiting = Waiting{permission, action, admin.sharedAnswers()->ticket()};
        return;
    }
    admin.enforcePermission(this, permission, action);
}

void RestaurantShellModel::decideWaiting()
{
    if (!m_waiting || !m_attached || m_attached->admin().isUserPermissionsLoading())
        return;
    // Taken out of m_waiting before it is acted on: the choice is decided once, and an action that
    // resets or refills m_waiting does not destroy the one being run.
    const Waiting waiting = *std::exchange(m_waiting, std::nullopt);
    // A choice of a user who has signed out since is dropped.
    if (!waiting.asked.current() || !m_attached->session().isLoggedIn())
        return;
    // The end of loading does not mean the permission was granted, so the choice still goes
    // through the check.
    m_attached->admin().enforcePermission(this, waiting.permission, waiting.action);
}

void RestaurantShellModel::openSubView(int id)
{
    const quenmora::views::Domains d = domains();
    d.session.setSelectedTabIndex(4);
    d.session.openMenuSubView(id);
}

void RestaurantShellModel::selectTab(int tab)
{
    const quenmora::views::Domains d = domains();
    // The sub-view is cleared before the tab changes, so a reader woken between the two calls
    // never sees the new tab with the old sub-view.
    d.session.setActiveSubViewId(std::nullopt);
    d.session.setSelectedTabIndex(tab);
}

void RestaurantShellModel::resetToDashboard()
{
    m_waiting.reset();
    // Without a controller there is nothing to reset, and none is made for it.
    if (m_attached)
        m_attached->session().resetToDashboard();
}

void RestaurantShellModel::selectSidebarEntry(int index)
{
    const auto &entries = RestaurantShellRules::sidebarEntries();
    if (index < 0 || index >= entries.size())
        return;
    const auto &e = entries.at(index);
    // A tab of 0 or more makes the entry a tab entry; a negative one means its subViewId counts.
    // The number is copied into the action, which may run after this call has returned.
    if (e.tab >= 0)
        guarded(RestaurantModuleDirectory::permissionForTab(e.tab), [this, tab = e.tab] { selectTab(tab); });
    else
        guarded(RestaurantModuleDirectory::permissionForSubView(e.subViewId), [this, id = e.subViewId] { openSubView(id); });
}

void RestaurantShellModel::selectDashboard()
{
    // The dashboard needs no permission, so this skips guarded() and must drop the waiting choice
    // itself, or a late answer would move the user off the dashboard.
    m_waiting.reset();
    selectTab(0);
}

void RestaurantShellModel::openProfile()
{
    constexpr int id = RestaurantShellRules::profileSubViewId;
    // id is a compile-time constant, so the lambda can use it without capturing it.
    guarded(RestaurantModuleDirectory::permissionForSubView(id), [this] { openSubView(id); });
}

void RestaurantShellModel::closeSubView()
{
    m_waiting.reset();
    domains().session.closeMenuSubView();
}

void RestaurantShellModel::openDirectoryEntry(int subViewId, const QString &permission)
{
    // The permission is the caller's, not looked up by sub-view, and an empty one means no check.
    // The selected tab is left as it is.
    guarded(permission, [this, subViewId] { domains().session.openMenuSubView(subViewId); });
}

void RestaurantShellModel::selectBottomEntry(int index)
{
    const auto &entries = RestaurantHeaderRules::bottomEntries();
    if (index < 0 || index >= entries.size())
        return;
    const auto &e = entries.at(index);
    // The parameter is a position in the list, while e.index is the tab to select; the two need
    // not be equal.
    guarded(e.permission, [this, tab = e.index] { selectTab(tab); });
}

void RestaurantShellModel::openCounter(int index)
{
    const auto &buttons = RestaurantHeaderRules::counterButtons();
    if (index < 0 || index >= buttons.size())
        return;
    const int id = buttons.at(index).subViewId;
    guarded(RestaurantModuleDirectory::permissionForSubView(id),
        [this, id] { domains().session.openMenuSubView(id); });
}

void RestaurantShellModel::openBranchManagementFromLogo()
{
    guarded(RestaurantModuleDirectory::permissionForSubView(quenmora::screens::branchManagement), [this] {
        const quenmora::views::Domains d = domains();
        // Any open sub-view is closed before the switch to tab 4, then the branch screen is opened
        // there. All of it sits inside the action, so a refused choice leaves the current screen
        // untouched.
        d.session.setActiveSubViewId(std::nullopt);
        d.session.setSelectedTabIndex(4);
        d.session.openMenuSubView(quenmora::screens::branchManagement);
    });
}

void RestaurantShellModel::openProfileModule(int subViewId)
{
    guarded(RestaurantModuleDirectory::permissionForSubView(subViewId),
        [this, subViewId] { domains().session.openMenuSubView(subViewId); });
}

// Returns true when the shell itself is to be left, and false when the step back was dealt with
// here, by going to tab 0 or closing the sub-view.
bool RestaurantShellModel::handleBack()
{
    m_waiting.reset();
    const quenmora::views::Domains d = domains();
    switch (RestaurantMainRouter::backAction(d.session.selectedTabIndex(), d.session.activeSubViewId())) {
    case RestaurantMainRouter::Back::Leave:
        return true;
    case RestaurantMainRouter::Back::ToDashboard:
        d.session.setSelectedTabIndex(0);
        return false;
    case RestaurantMainRouter::Back::CloseSubView:
        d.session.closeMenuSubView();
        return false;
    }
    return false;
}

void RestaurantShellModel::refresh(int kind, const QJSValue &onDone)
{
    // The lambda captures nothing: it is gone after the first suspension, and captures would go
    // with it. The model, kind and callback are parameters, which the coroutine keeps in its own
    // frame.
    [](RestaurantShellModel *self, int kind, QJSValue cb) -> QCoro::Task<> {
        // The model may be destroyed while the refresh is awaited; the guard then turns null and
        // the callback is not called.
        QPointer<RestaurantShellModel> guard(self);
        try {
            co_await self->runRefresh(kind);
        } catch (const std::exception &e) {
            qWarning() << "Refresh error:" << e.what();
        }
        // Reached after a caught error too, so a caller that waits for onDone to end its busy
        // state is told either way.
        if (guard && cb.isCallable())
            cb.call();
    }(this, kind, onDone);
}

void RestaurantShellModel::pickProfileImage(const QString &source)
{
    // Nothing is reported back to the caller: success passes silently, and a failure is only
    // logged.
    runPickProfileImage(source).then([] {}, [](const std::exception &e) { qWarning() << "Picture error:" << e.what(); });
}
