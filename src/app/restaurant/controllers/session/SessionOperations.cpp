// Session: restore at start, sign-in, sign-out, sign-up, password reset, the dashboard load and
// the profile picture.
#include "restaurant/controllers/session/SessionDomain.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/core/OffThread.h"
#include "restaurant/models/RestaurantDashboardResponse.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/RestaurantSession.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"

using quenmora::DependencyContainer;
using namespace quenmora::controller;

namespace {
// Carries the session from sample data through sign-in to sign-out. The constructor fills in
// sample texts and branches; checkAuthStatus and login both write a real session through
// _adoptSession and then start the loads that depend on it. logout makes running loads stale
// before and after the client's own sign-out, then clears the fields and lets the other domains
// follow through a hook. Sign-in, sign-up and password reset turn an exception into a banner and a
// failure answer. Answers that may come late are checked against a ticket before they are applied.
const QString loginFailedText = QStringLiteral("Login failed.");

// Has the "status" and "message" of a server refusal, so callers handle a thrown error and a
// refusal alike. The text is converted because JSON strings are UTF-8 and QString is UTF-16.
Json failureMap(const QString &message) { return Json{{"status", false}, {"message", quenmora::wire::toUtf8(message)}}; }

struct SampleBranch {
    qint64 id;
    const char *name;
    const char *address;
    double lat;
    double lng;
};

constexpr SampleBranch sampleBranches[] = {
    {1, "Indiranagar", "100 Feet Road, Indiranagar, Bengaluru 560038", 12.9719, 77.6412},
    {2, "Koramangala", "80 Feet Road, Koramangala 4th Block, Bengaluru 560034", 12.9352, 77.6245},
    {3, "Whitefield", "ITPL Main Road, Whitefield, Bengaluru 560066", 12.9698, 77.7500},
};

}  // namespace

// Fills the list and the shown texts but not m_currentBranch, so currentBranchId gives nullopt
// although a branch name is on show.
SessionDomain::SessionDomain(Hooks hooks, Answers answers, QObject *parent)
    : DomainBase(std::move(answers), parent), m_hooks(std::move(hooks))
{
    m_restaurantName = sampleRestaurantName();
    m_branches.replace(defaultBranches());
    for (const RestaurantBranchInfo &b : defaultBranches())
        m_branchNames.append(b.name);
    // value(0) gives an empty text for an empty list, where at(0) would be out of range.
    m_currentBranchName = m_branchNames.value(0);
}

SessionDomain::~SessionDomain() = default;

QString SessionDomain::sampleRestaurantName() { return QStringLiteral("Quenmora Kitchen"); }

const QList<RestaurantBranchInfo> &SessionDomain::defaultBranches()
{
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid.
    static const QList<RestaurantBranchInfo> branches = [] {
        QList<RestaurantBranchInfo> list;
        for (const auto &b : sampleBranches) {
            // Compares ids, so ids in the table must differ: id 1 is active, 2 and 3 are not, and
            // a second row with id 1 would be active as well.
            const bool first = b.id == sampleBranches[0].id;
            list.append(RestaurantBranchInfo::fromJson(Json{{"id", b.id},
                                                            {"name", b.name},
                                                            {"address", b.address},
                                                            {"lat", b.lat},
                                                            {"lng", b.lng},
                                                            {"is_active", first},
                                                            {"is_current_active", first}}));
        }
        return list;
    }();
    return branches;
}

std::optional<qint64> SessionDomain::currentBranchId() const
{
    return m_currentBranch ? std::optional<qint64>(m_currentBranch->id) : std::nullopt;
}

// Writes the fields for both ways into a session. User, branch list and token are in place before
// isLoggedIn turns true, so whoever reacts to that flag finds them; the user texts and the branch
// names follow later. The branch shown is passed apart from the current one, because a restored
// session may have a list but no active branch.
void SessionDomain::_adoptSession(const RestaurantAuthUser &user, const std::optional<RestaurantInfo> &restaurant,
                                const std::optional<RestaurantBranchInfo> &current,
                                const QList<RestaurantBranchInfo> &branchList, const QString &token,
                                const std::optional<RestaurantBranchInfo> &shownBranch)
{
    setAuthUser(user);
    setRestaurant(restaurant);
    setCurrentBranch(current);
    m_branches.replace(branchList);
    setAuthToken(token);
    setIsLoggedIn(true);
    // Without a restaurant the name already shown stays.
    if (restaurant)
        setRestaurantName(restaurant->name);
    setUserName(user.name);
    setUserEmail(user.email);
    // A missing or empty number keeps the phone already in the field.
    if (user.phoneNumber && !user.phoneNumber->isEmpty())
        setUserPhone(*user.phoneNumber);
    // A domain built alone has no hooks, and calling an empty std::function throws, so each hook
    // is tested first.
    if (m_hooks.userAdopted)
        m_hooks.userAdopted(user);
    // An empty list leaves the shown names alone, though m_branches has been emptied above.
    if (!branchList.isEmpty()) {
        QStringList names;
        for (const RestaurantBranchInfo &b : branchList)
            names.append(b.name);
        setBranchNames(names);
        setCurrentBranchName(shownBranch ? shownBranch->name : branchList.first().name);
    }
}

QCoro::Task<> SessionDomain::checkAuthStatus()
{
    try {
        co_await ensureApiClientRegistered();
        RestaurantApiService &api = RestaurantApiService::to();
        // Only a token together with a user is a session.
        if (!api.token() || api.token()->isEmpty() || !api.currentUser())
            co_return;
        const QList<RestaurantBranchInfo> branchList = api.branches();
        std::optional<RestaurantBranchInfo> shown = api.activeBranch();
        // Only the shown name falls back to the first branch. With branches A and B and none
        // active, A is shown while the current branch stays empty.
        if (!shown && !branchList.isEmpty())
            shown = branchList.first();
        _adoptSession(*api.currentUser(), api.restaurantInfo(), api.activeBranch(), branchList, *api.token(), shown);
        // The loads run side by side and nothing here waits for them, so the start of the app is
        // not held up.
        startDetached(fetchDashboardData(false), "fetchDashboardData");
        startDetached(fetchBranchesApi(), "fetchBranchesApi");
        if (m_hooks.fetchUserPermissions)
            startDetached(m_hooks.fetchUserPermissions(), "fetchUserPermissionsApi");
    } catch (...) {
        // A failed restore is only logged: the user sees no banner and simply stays signed out if
        // no session had been adopted yet.
        logLine(QStringLiteral("Restaurant checkAuthStatus error: ") + errorText(std::current_exception()));
    }
}

QCoro::Task<RestaurantLoginResponse> SessionDomain::login(QString email, QString password, bool rememberSession)
{
    // Lives in the coroutine frame, so it spans every await below, the first dashboard load
    // included.
    BusyFlag busy([this](bool on) { setIsAuthLoading(on); }, true, &m_answers);
    QString failure;
    try {
        co_await ensureApiClientRegistered();
        RestaurantApiService &api = RestaurantApiService::to();
        RestaurantLoginResponse response = co_await api.login(email, password, rememberSession);
        // A success without a user is turned away too, since _adoptSession needs one. The server's
        // own message is preferred, the fixed text stands in when it is missing or empty.
        if (!response.success || !response.user) {
            const QString message = response.message.value_or(QString());
            reportError(message.isEmpty() ? loginFailedText : message);
            co_return response;
        }
        // Signed in only when the client took this answer's session over: a 201 or an answer
        // without a token leaves the client without a session, so it is a failed sign-in.
        if (!api.isAuthenticated() || !response.token || api.token() != response.token) {
            reportError(loginFailedText);
            // The answer itself said success, so it is rewritten; otherwise the caller would go on
            // as if signed in.
            response.success = false;
            response.message = loginFailedText;
            co_return response;
        }
        // Unlike at restore, the fallback to the first branch becomes the current branch and not
        // just the shown name.
        std::optional<RestaurantBranchInfo> current = response.branch;
        if (!current && !response.branches.isEmpty())
            current = response.branches.first();
        _adoptSession(*response.user, response.restaurant, current, response.branches, *response.token, current);
        // Awaited, so the welcome comes after the first dashboard load. That load catches its own
        // request errors, so a failed dashboard does not turn the sign-in into a failure.
        co_await fetchDashboardData(false);
        if (m_hooks.fetchUserPermissions)
            startDetached(m_hooks.fetchUserPermissions(), "fetchUserPermissionsApi");
        reportSuccess(QStringLiteral("Welcome back, ") + response.user->name
                      + QStringLiteral("! Logged in successfully."));
        co_return response;
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    reportError(QStringLiteral("Login error: ") + failure);
    // The caller gets a response built from the failure map instead of an exception.
    co_return RestaurantLoginResponse::fromJson(failureMap(failure));
}

void SessionDomain::clearSessionState()
{
    // The signed-in user, restaurant, branch, dashboard and token,
    setAuthUser({});
    setRestaurant({});
    setCurrentBranch({});
    // The list is emptied while the names below return to the samples: after sign-out a sample
    // name is shown, but there is no branch record behind it.
    m_branches.clear();
    setDashboardData({});
    setDashboardLoad({});
    setBranchesLoad({});
    setAuthToken({});
    setIsLoggedIn(false);
    // and the user, restaurant and branch texts and the picture.
    setRestaurantName(sampleRestaurantName());
    setUserName({});
    setUserEmail({});
    setUserPhone({});
    setProfileImagePath(std::nullopt);
    QStringList names;
    for (const RestaurantBranchInfo &b : defaultBranches())
        names.append(b.name);
    setBranchNames(names);
    setCurrentBranchName(names.value(0));
}

void SessionDomain::resetBusyFlags()
{
    // Set directly, whatever BusyFlag objects suspended coroutines still hold.
    setIsAuthLoading(false);
    setIsDashboardLoading(false);
}

QCoro::Task<> SessionDomain::logout()
{
    // Loads still running for the previous user drop their answers.
    m_answers.endSession();
    QString failure;
    try {
        // Without a registered client there is nothing to sign out there, and the local clearing
        // below still runs.
        if (DependencyContainer::isRegistered<RestaurantApiService>())
            co_await RestaurantApiService::to().logout();
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    // Loads begun while the client was signing out took their tickets after the first call; ending
    // the session again makes those stale too.
    m_answers.endSession();
    // The local state goes even when the client failed to forget its stored session; work still
    // running for the previous user no longer holds a busy flag (nor blocks the next user's loads).
    clearSessionState();
    resetBusyFlags();
    if (m_hooks.signedOut)
        m_hooks.signedOut();
    resetToDashboard();
    // Null means nothing was thrown. An error whose text is empty but not null still counts as a
    // failure, and it goes to the log rather than to a banner.
    if (failure.isNull())
        reportInfo(QStringLiteral("Logged out successfully."));
    else
        logLine(QStringLiteral("Logout error: ") + failure);
}

QCoro::Task<Json> SessionDomain::registerRestaurantAdmin(QString email, QString fullName, QString password,
                                                       QString phone, QString restaurantName)
{
    BusyFlag busy([this](bool on) { setIsAuthLoading(on); }, true, &m_answers);
    QString failure;
    try {
        co_await ensureApiClientRegistered();
        const Json answer = co_await RestaurantApiService::to().registerRestaurantAdmin(email, fullName, password,
                                                                                        phone, restaurantName);
        if (passes(answer, SuccessTest::status)) {
            reportSuccess(serverText(answer, QStringLiteral("Registration successful!")));
            // Signs in with the data just registered, the session being remembered by default. The
            // login's result is not looked at: the caller gets the registration's answer, so a
            // true "status" says nothing about the sign-in, which shows its own banners.
            co_await login(email, password);
        } else {
            reportError(serverText(answer, QStringLiteral("Registration failed.")));
        }
        co_return answer;
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    reportError(QStringLiteral("Registration error: ") + failure);
    co_return failureMap(failure);
}

QCoro::Task<Json> SessionDomain::sendPasswordResetLink(QString email)
{
    BusyFlag busy([this](bool on) { setIsAuthLoading(on); }, true, &m_answers);
    QString failure;
    try {
        co_await ensureApiClientRegistered();
        const Json answer = co_await RestaurantApiService::to().sendPasswordResetLink(email);
        if (passes(answer, SuccessTest::status))
            reportSuccess(serverText(answer, QStringLiteral("Reset link sent to your email!")));
        else
            reportError(serverText(answer, QStringLiteral("Failed to send reset link.")));
        // A refusal is returned as the server gave it; only a thrown error is replaced by the
        // failure map.
        co_return answer;
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    reportError(QStringLiteral("Password reset error: ") + failure);
    co_return failureMap(failure);
}

QCoro::Task<> SessionDomain::fetchDashboardData(bool showLoading)
{
    BusyFlag busy([this](bool on) { setIsDashboardLoading(on); }, showLoading, &m_answers);
    // Taken before the first await, so the dashboard is ranked by when it was asked for, not by
    // when its answer came. Without the orders hook the domain's own guard gives the ticket.
    const AnswerGuard::Ticket asked = m_hooks.orderListTicket ? m_hooks.orderListTicket() : m_answers.ticket();
    try {
        co_await ensureApiClientRegistered();
        QString failure;
        int status = 0;
        std::optional<RestaurantDashboardResponse> dashboard =
            co_await RestaurantApiService::to().getDashboardData(&failure, &status);
        // A sign-out may have happened during the await, so the ticket is checked after the
        // request and again after the conversion, before any field is written.
        if (!asked.current())
            co_return;
        // The old figures stay and only the load state records the failure. The code then runs on
        // to fetchOrders, so the order list is still loaded.
        if (!dashboard)
            setDashboardLoad(dashboardLoad().notTaken(Json::object(), status, failure));
        if (dashboard) {
            // A day's orders become order records on the worker thread, as the answer was read.
            auto converting = quenmora::work::offUiThread(
                [orders = dashboard->todayOrdersList] { return DashboardOrderListItem::toRestaurantOrders(orders); });
            QList<RestaurantOrder> today = co_await std::move(converting);
            if (!asked.current())
                co_return;
            setDashboardLoad(dashboardLoad().taken());
            // Noted now because the list is moved away below and could no longer be asked.
            const bool noneToday = today.isEmpty();
            // The previous answer is let go on the worker thread, which allocated it.
            RecordOptional<RestaurantDashboardResponse> previous = dashboardData();
            setDashboardData(std::move(*dashboard));
            quenmora::work::release(std::move(previous));
            // An answer older than the last order list applied is dropped: an order paid here
            // never shows unpaid because the dashboard's answer came after the order list's.
            if (asked.takeInOrder() && m_hooks.todayOrders)
                m_hooks.todayOrders(std::move(today));
            // With three orders today the work ends here; with none, the order list is loaded
            // separately.
            if (!noneToday)
                co_return;
        }
        if (m_hooks.fetchOrders)
            co_await m_hooks.fetchOrders();
    } catch (...) {
        const QString error = errorText(std::current_exception());
        logLine(QStringLiteral("❌ [RESTAURANT DASHBOARD ERROR] fetchDashboardData: ") + error);
        // The error is logged in any case, but a stale load must not mark the newer one's state as
        // failed.
        if (asked.current())
            setDashboardLoad(dashboardLoad().erred(error));
    }
}

void SessionDomain::updateProfileImage(const QString &path) { setProfileImagePath(path); }

QCoro::Task<> SessionDomain::adoptRestaurantProfile(Json reply)
{
    // A reply without a "restaurant" object leaves the profile as it is and stores nothing.
    const Json *restaurant = quenmora::wire::present(reply, "restaurant");
    if (!restaurant || !restaurant->is_object())
        co_return;
    const RestaurantInfo info = RestaurantInfo::fromJson(*restaurant);
    // Set before the await, so the new profile shows at once. Nothing is caught here: an error
    // while storing reaches the caller with the field already changed.
    setRestaurant(info);
    // The session's profile, stored for the next run.
    co_await RestaurantApiService::to().updateCurrentRestaurant(info);
}
