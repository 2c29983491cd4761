/*
 * Gives the shell's QML one shared object whose readable state comes from the registered
 * RestaurantController. Getters go through controller(), which finds or creates that controller
 * and attaches to it, so that its many signals reach QML as the single changed(). Most navigation
 * actions pass through guarded(), which has the controller check a permission before the selected
 * tab or the active sub-view id is set. That pair is the whole navigation state: content() and
 * handleBack() give it to RestaurantMainRouter to find the page to show or the step back to take.
 */
#include "restaurant/views/main/RestaurantShellModel.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/controllers/session/Screens.h"
#include "restaurant/models/RestaurantPayment.h"
#include "restaurant/models/RestaurantWaiterRequest.h"
#include "restaurant/utils/DependencyContainer.h"
#include "restaurant/views/main/RestaurantHeaderRules.h"
#include "restaurant/views/main/RestaurantMainRouter.h"
#include "restaurant/views/shell/RestaurantShellRules.h"

#include <QtQml/QJSEngine>
#include <QtQml/QQmlEngine>

RestaurantShellModel::RestaurantShellModel(QObject *parent) : QObject(parent) {}

// Created on the first call and without a parent, so no QObject tree deletes it. C++ callers and
// the QML engine get the same object.
RestaurantShellModel *RestaurantShellModel::instance()
{
    static RestaurantShellModel *model = new RestaurantShellModel(nullptr);
    return model;
}

RestaurantShellModel *RestaurantShellModel::create(QQmlEngine *, QJSEngine *)
{
    // An engine may otherwise take ownership of the object it gets here and delete it on shutdown,
    // which would leave instance() returning a dangling pointer.
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

// Looks the controller up on each call instead of trusting m_attached, so a newly registered
// controller is followed from the next read on. With none registered, even a plain property read
// creates and registers one; resetToDashboard() avoids that by calling find() itself.
RestaurantController &RestaurantShellModel::controller() const
{
    RestaurantController *c = quenmora::DependencyContainer::find<RestaurantController>();
    if (!c)
        c = quenmora::DependencyContainer::put(new RestaurantController(nullptr));
    // Following the registered controller is not a change of this model's own state.
    if (c != m_attached)
        const_cast<RestaurantShellModel *>(this)->attach(c);
    return *c;
}

void RestaurantShellModel::attach(RestaurantController *c)
{
    // With null for signal and slot, this drops every connection from the earlier controller
    // object to this model at once, permissionDenied included.
    if (m_attached)
        disconnect(m_attached, nullptr, this, nullptr);
    // Has to be set before changed() is delivered: the getters that QML then runs compare against
    // it, and an outdated value would make each of them attach again and queue another changed().
    m_attached = c;
    const auto notify = [this] { Q_EMIT changed(); };
    // The loop works because these signals all have the same member pointer type. A signal with
    // other parameters would break the deduction of the list and needs its own connect(), as
    // permissionDenied has below.
    for (auto signal : {&RestaurantController::isLoggedInChanged, &RestaurantController::selectedTabIndexChanged,
                        &RestaurantController::activeSubViewIdChanged, &RestaurantController::restaurantNameChanged,
                        &RestaurantController::currentBranchNameChanged, &RestaurantController::userNameChanged,
                        &RestaurantController::userEmailChanged, &RestaurantController::userPhoneChanged,
                        &RestaurantController::userPhoneCodeChanged, &RestaurantController::profileImagePathChanged,
                        &RestaurantController::authUserChanged, &RestaurantController::restaurantChanged,
                        &RestaurantController::currentBranchChanged, &RestaurantController::dashboardDataChanged,
                        &RestaurantController::selectedRoleNameChanged, &RestaurantController::activeOrdersCountChanged,
                        &RestaurantController::pendingKotsCountChanged})
        connect(c, signal, this, notify);
    // The lists announce changes through their own models, not through the signals above.
    // directoryCounts() depends on the dues and the waiter requests, so without these connections
    // its numbers could go stale in QML.
    connect(c->branchesModel(), &RestaurantListModel::changed, this, notify);
    connect(c->duePaymentsModel(), &RestaurantListModel::changed, this, notify);
    connect(c->waiterRequestsModel(), &RestaurantListModel::changed, this, notify);
    // The object argument of the signal is dropped; QML gets only the title and the text.
    connect(c, &RestaurantController::permissionDenied, this,
            [this](QObject *, const QString &title, const QString &text) { Q_EMIT accessDenied(title, text); });
    // Attaching may happen while a binding reads a property: tell the bindings afterwards.
    QMetaObject::invokeMethod(this, &RestaurantShellModel::changed, Qt::QueuedConnection);
}

// ---- State -----------------------------------------------------------------------------------

bool RestaurantShellModel::isLoggedIn() const
{
    return controller().isLoggedIn();
}

int RestaurantShellModel::selectedTabIndex() const
{
    return controller().selectedTabIndex();
}

std::optional<int> RestaurantShellModel::subViewId() const
{
    return controller().activeSubViewId();
}

QVariant RestaurantShellModel::activeSubViewId() const
{
    const auto id = subViewId();
    // A QVariant holding nullptr arrives in QML as null, while an empty QVariant would arrive as
    // undefined. An id of 0 stays a number and so differs from having no sub-view.
    return id ? QVariant(*id) : QVariant::fromValue(nullptr);
}

QVariantMap RestaurantShellModel::content() const
{
    return RestaurantMainRouter::toMap(RestaurantMainRouter::content(selectedTabIndex(), subViewId()));
}

QString RestaurantShellModel::selectedRoleName() const
{
    return controller().selectedRoleName();
}

QString RestaurantShellModel::restaurantNameLine() const
{
    return RestaurantHeaderRules::restaurantNameLine(controller().restaurantName());
}

QString RestaurantShellModel::currentBranchName() const
{
    return controller().currentBranchName();
}

QString RestaurantShellModel::userName() const
{
    return controller().userName();
}

QString RestaurantShellModel::userEmail() const
{
    return controller().userEmail();
}

QString RestaurantShellModel::phoneLine() const
{
    auto &c = controller();
    return RestaurantHeaderRules::phoneLine(c.userPhoneCode(), c.userPhone());
}

// Two of the numbers are ready on the controller, the other two are counted here on each call. Of
// three due payments with one paid, two are added to unpaidDues.
RestaurantModuleDirectory::Counts RestaurantShellModel::directoryCounts() const
{
    auto &c = controller();
    RestaurantModuleDirectory::Counts counts;
    counts.pendingKots = c.pendingKotsCount();
    counts.activeOrders = c.activeOrdersCount();
    for (const RestaurantDuePaymentRecord &d : c.duePayments())
        if (!d.isPaid)
            ++counts.unpaidDues;
    for (const RestaurantWaiterRequest &w : c.waiterRequests())
        if (!w.isResolved)
            ++counts.pendingWaiterCalls;
    return counts;
}

QVariantList RestaurantShellModel::directoryGroups() const
{
    QVariantList out;
    // The groups are built anew on each read with the current counts, then turned into nested maps
    // and lists, since QML can't read the plain C++ structs directly.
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
    // Same row format as headerBranchRows(); the two differ only in the flag they pass to
    // branchRows().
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
    // An empty permission means the action is open to everyone: it runs at once, and the
    // controller isn't asked.
    if (permission.isEmpty()) {
        action();
        return;
    }
    // The controller decides whether the action runs. The lambdas handed in by the methods below
    // copy their ids and tabs, so they don't depend on the caller's locals.
    controller().enforcePermission(this, permission, action);
}

// Checks no permission itself; the callers in this class wrap it in guarded(). It moves to tab 4
// before opening the sub-view, unlike openDirectoryEntry() and openCounter(), which leave the tab
// as it is.
void RestaurantShellModel::openSubView(int id)
{
    auto &c = controller();
    c.setSelectedTabIndex(4);
    c.openMenuSubView(id);
}

void RestaurantShellModel::selectTab(int tab)
{
    auto &c = controller();
    // Cleared before the tab changes: a binding that reads content() between the two calls then
    // sees the old tab without a sub-view, not the new tab paired with the old sub-view.
    c.setActiveSubViewId(std::nullopt);
    c.setSelectedTabIndex(tab);
}

void RestaurantShellModel::resetToDashboard()
{
    // Uses find() and not controller(), so that a reset with no controller registered does nothing
    // instead of creating one.
    if (auto *c = quenmora::DependencyContainer::find<RestaurantController>()) {
        if (c != m_attached)
            attach(c);
        c->resetToDashboard();
    }
}

void RestaurantShellModel::selectSidebarEntry(int index)
{
    const auto &entries = RestaurantShellRules::sidebarEntries();
    if (index < 0 || index >= entries.size())
        return;
    const auto &e = entries.at(index);
    // An entry leads either to a tab or, when its tab is negative, to a sub-view. An entry with
    // tab 2 ends in selectTab(2); one with tab -1 and subViewId 7 ends in openSubView(7), each
    // behind the permission looked up for its own target.
    if (e.tab >= 0)
        guarded(RestaurantModuleDirectory::permissionForTab(e.tab), [this, tab = e.tab] { selectTab(tab); });
    else
        guarded(RestaurantModuleDirectory::permissionForSubView(e.subViewId), [this, id = e.subViewId] { openSubView(id); });
}

void RestaurantShellModel::selectDashboard()
{
    // Tab 0 is the dashboard, the same tab that handleBack() returns to. No permission is asked
    // for it.
    selectTab(0);
}

void RestaurantShellModel::openProfile()
{
    const int id = RestaurantShellRules::profileSubViewId;
    guarded(RestaurantModuleDirectory::permissionForSubView(id), [this, id] { openSubView(id); });
}

void RestaurantShellModel::closeSubView()
{
    controller().closeMenuSubView();
}

void RestaurantShellModel::openDirectoryEntry(int subViewId, const QString &permission)
{
    // The permission comes with the entry instead of being looked up from the id, and an empty one
    // opens the sub-view directly. The selected tab stays.
    guarded(permission, [this, subViewId] { controller().openMenuSubView(subViewId); });
}

void RestaurantShellModel::selectBottomEntry(int index)
{
    const auto &entries = RestaurantHeaderRules::bottomEntries();
    if (index < 0 || index >= entries.size())
        return;
    const auto &e = entries.at(index);
    // The position in the bar and the tab are separate numbers: index only picks the entry, and
    // the entry's own index names the tab. If the entry at position 2 has index 4, tab 4 is
    // selected.
    guarded(e.permission, [this, tab = e.index] { selectTab(tab); });
}

void RestaurantShellModel::openCounter(int index)
{
    const auto &buttons = RestaurantHeaderRules::counterButtons();
    if (index < 0 || index >= buttons.size())
        return;
    const int id = buttons.at(index).subViewId;
    guarded(RestaurantModuleDirectory::permissionForSubView(id), [this, id] { controller().openMenuSubView(id); });
}

void RestaurantShellModel::openBranchManagementFromLogo()
{
    guarded(RestaurantModuleDirectory::permissionForSubView(quenmora::screens::branchManagement), [this] {
        auto &c = controller();
        // Closes whatever sub-view is active before the tab changes, a step that openSubView()
        // doesn't take.
        c.setActiveSubViewId(std::nullopt);
        c.setSelectedTabIndex(4);
        c.openMenuSubView(quenmora::screens::branchManagement);
    });
}

void RestaurantShellModel::openProfileModule(int subViewId)
{
    guarded(RestaurantModuleDirectory::permissionForSubView(subViewId), [this, subViewId] { controller().openMenuSubView(subViewId); });
}

// Returns true only when the router answers Leave, which tells the caller to carry out the leaving
// itself. False means the step back was already handled here.
bool RestaurantShellModel::handleBack()
{
    auto &c = controller();
    switch (RestaurantMainRouter::backAction(c.selectedTabIndex(), c.activeSubViewId())) {
    case RestaurantMainRouter::Back::Leave:
        return true;
    case RestaurantMainRouter::Back::ToDashboard:
        c.setSelectedTabIndex(0);
        return false;
    case RestaurantMainRouter::Back::CloseSubView:
        c.closeMenuSubView();
        return false;
    }
    // Reached only for a value outside the three cases, which then counts as handled.
    return false;
}

void RestaurantShellModel::refresh(int kind, const QJSValue &onDone)
{
    // A coroutine lambda keeps its parameters in the coroutine's frame, while captures would stay
    // in the temporary lambda object, gone once this statement ends. So self, kind and the
    // callback are passed as arguments.
    [](RestaurantShellModel *self, int kind, QJSValue cb) -> QCoro::Task<> {
        // Turns null if the model is destroyed during the wait; the callback is then skipped.
        QPointer<RestaurantShellModel> guard(self);
        try {
            co_await self->runRefresh(kind);
        } catch (const std::exception &e) {
            // The exception ends here, so the callback also runs after a failed refresh: onDone
            // reports the end, not success.
            qWarning() << "Refresh error:" << e.what();
        }
        if (guard && cb.isCallable())
            cb.call();
    }(this, kind, onDone);
}

void RestaurantShellModel::pickProfileImage(const QString &source)
{
    // Nothing waits for the task, so the second handler is where its exceptions get logged. The
    // coroutine takes the path by value and doesn't rely on the caller's string.
    runPickProfileImage(source).then([] {}, [](const std::exception &e) { qWarning() << "Picture error:" << e.what(); });
}
