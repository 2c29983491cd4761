// Session: restore at start, sign-in, sign-out, sign-up, password reset, the dashboard load and
// the profile picture.
#include "restaurant/controllers/RestaurantController.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/models/RestaurantDashboardResponse.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/RestaurantSession.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"
#include "restaurant/utils/RestaurantSnackbar.h"

using quenmora::DependencyContainer;
using namespace quenmora::controller;

namespace {
const QString loginFailedText = QStringLiteral("Login failed.");

Json failureMap(const QString &message) { return Json{{"status", false}, {"message", quenmora::wire::toUtf8(message)}}; }
}  // namespace

void RestaurantController::_adoptSession(const RestaurantAuthUser &user, const std::optional<RestaurantInfo> &restaurant,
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
    if (restaurant)
        setRestaurantName(restaurant->name);
    setUserName(user.name);
    setUserEmail(user.email);
    if (user.phoneNumber && !user.phoneNumber->isEmpty())
        setUserPhone(*user.phoneNumber);
    m_admin.setUserPermissions(user.permissions);
    m_admin.setUserRoles(user.roles);
    if (!branchList.isEmpty()) {
        QStringList names;
        for (const RestaurantBranchInfo &b : branchList)
            names.append(b.name);
        setBranchNames(names);
        setCurrentBranchName(shownBranch ? shownBranch->name : branchList.first().name);
    }
}

QCoro::Task<> RestaurantController::checkAuthStatus()
{
    try {
        co_await _ensureApiClientRegistered();
        RestaurantApiService &api = RestaurantApiService::to();
        // Only a token together with a user is a session.
        if (!api.token() || api.token()->isEmpty() || !api.currentUser())
            co_return;
        const QList<RestaurantBranchInfo> branchList = api.branches();
        std::optional<RestaurantBranchInfo> shown = api.activeBranch();
        if (!shown && !branchList.isEmpty())
            shown = branchList.first();
        _adoptSession(*api.currentUser(), api.restaurantInfo(), api.activeBranch(), branchList, *api.token(), shown);
        _start(fetchDashboardData(false), "fetchDashboardData");
        _start(fetchBranchesApi(), "fetchBranchesApi");
        _start(m_admin.fetchUserPermissionsApi(), "fetchUserPermissionsApi");
    } catch (...) {
        logLine(QStringLiteral("Restaurant checkAuthStatus error: ") + errorText(std::current_exception()));
    }
}

QCoro::Task<RestaurantLoginResponse> RestaurantController::login(QString email, QString password, bool rememberSession)
{
    BusyFlag busy([this](bool on) { setIsAuthLoading(on); }, true, &m_answers);
    QString failure;
    try {
        co_await _ensureApiClientRegistered();
        RestaurantApiService &api = RestaurantApiService::to();
        RestaurantLoginResponse response = co_await api.login(email, password, rememberSession);
        if (!response.success || !response.user) {
            const QString message = response.message.value_or(QString());
            RestaurantSnackbar::error(message.isEmpty() ? loginFailedText : message);
            co_return response;
        }
        // Signed in only when the client took this answer's session over: a 201 or an answer
        // without a token leaves the client without a session, so it is a failed sign-in.
        if (!api.isAuthenticated() || !response.token || api.token() != response.token) {
            RestaurantSnackbar::error(loginFailedText);
            response.success = false;
            response.message = loginFailedText;
            co_return response;
        }
        std::optional<RestaurantBranchInfo> current = response.branch;
        if (!current && !response.branches.isEmpty())
            current = response.branches.first();
        _adoptSession(*response.user, response.restaurant, current, response.branches, *response.token, current);
        co_await fetchDashboardData(false);
        _start(m_admin.fetchUserPermissionsApi(), "fetchUserPermissionsApi");
        RestaurantSnackbar::success(QStringLiteral("Welcome back, ") + response.user->name
                                    + QStringLiteral("! Logged in successfully."));
        co_return response;
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    RestaurantSnackbar::error(QStringLiteral("Login error: ") + failure);
    co_return RestaurantLoginResponse::fromJson(failureMap(failure));
}

void RestaurantController::_clearSessionState()
{
    // The signed-in user, restaurant, branch, dashboard and token, and the lists loaded for them.
    setAuthUser({});
    setRestaurant({});
    setCurrentBranch({});
    m_branches.clear();
    setDashboardData({});
    setAuthToken({});
    setIsLoggedIn(false);
    m_cartItems.clear();
    m_orders.clear();
    m_kots.clear();

    // Nothing of the previous user stays at a shared terminal: the order being built,
    setDraftOrderId(std::nullopt);
    setEditingOrder({});
    m_editingOrderOriginalItems.clear();
    setSelectedTable({});
    setSelectedCustomer({});
    setSelectedWaiter({});
    setSelectedDeliveryExecutive({});
    setCustomerName(QStringLiteral("Walk-in Guest"));
    setCustomerPhone({});
    setCustomerEmail({});
    setOrderNote({});
    setDiscountValue(0.0);
    setDeliveryFee(0.0);
    setDeliveryPlatform(QStringLiteral("Default"));
    setDeliveryPlatformId(std::nullopt);
    setPaxCount(3);
    assignOrderType(OrderType::dineIn);
    setShowOrderTypeModal(true);
    setMergeTableIds({});
    // the user, restaurant and branch texts and the picture,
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
    // every list and record loaded from the server,
    m_menuCategories.clear();
    m_posMenus.clear();
    m_posTables.clear();
    m_posOrderTypes.clear();
    m_posDeliveryPlatforms.clear();
    m_posTaxes.clear();
    m_posWaiters.clear();
    m_posCategories.clear();
    m_menuItems.clear();
    m_modifierGroups.clear();
    m_customMenus.clear();
    m_itemCategories.clear();
    setPosOrderNumber({});
    setPosPhoneCodes({QStringLiteral("+91")});
    setCombinedTaxRate(0.0);
    setSelectedMenuId(QStringLiteral("all"));
    setSelectedCategoryId(QStringLiteral("all"));
    setMenuSearchQuery({});
    m_draftOrders.clear();
    m_fetchedOngoingOrders.clear();
    setOrderStatusCounts(Json::object());
    // and the run's local order state.
    m_orderOverrides->clear();
    setClosedOrders({});
    // The domain parts' own fields.
    for (ControllerPart *part : _parts())
        part->clearSessionState();
}

void RestaurantController::_resetBusyFlags()
{
    setIsAuthLoading(false);
    setIsDashboardLoading(false);
    setIsMenuLoading(false);
    setIsMenuFetchInFlight(false);
    setIsOrderProcessing(false);
    setIsOngoingOrdersLoading(false);
    setIsOrdersLoading(false);
    setIsKotsLoading(false);
    for (ControllerPart *part : _parts())
        part->resetBusyFlags();
}

QCoro::Task<> RestaurantController::logout()
{
    // Loads still running for the previous user drop their answers.
    m_answers.endSession();
    QString failure;
    try {
        if (DependencyContainer::isRegistered<RestaurantApiService>())
            co_await RestaurantApiService::to().logout();
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    m_answers.endSession();
    // The local state goes even when the client failed to forget its stored session; work still
    // running for the previous user no longer holds a busy flag (nor blocks the next user's loads).
    _clearSessionState();
    _resetBusyFlags();
    resetToDashboard();
    if (failure.isNull())
        RestaurantSnackbar::info(QStringLiteral("Logged out successfully."));
    else
        logLine(QStringLiteral("Logout error: ") + failure);
}

QCoro::Task<Json> RestaurantController::registerRestaurantAdmin(QString email, QString fullName, QString password,
                                                               QString phone, QString restaurantName)
{
    BusyFlag busy([this](bool on) { setIsAuthLoading(on); }, true, &m_answers);
    QString failure;
    try {
        co_await _ensureApiClientRegistered();
        const Json answer = co_await RestaurantApiService::to().registerRestaurantAdmin(email, fullName, password,
                                                                                        phone, restaurantName);
        if (passes(answer, SuccessTest::status)) {
            RestaurantSnackbar::success(serverText(answer, QStringLiteral("Registration successful!")));
            co_await login(email, password);
        } else {
            RestaurantSnackbar::error(serverText(answer, QStringLiteral("Registration failed.")));
        }
        co_return answer;
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    RestaurantSnackbar::error(QStringLiteral("Registration error: ") + failure);
    co_return failureMap(failure);
}

QCoro::Task<Json> RestaurantController::sendPasswordResetLink(QString email)
{
    BusyFlag busy([this](bool on) { setIsAuthLoading(on); }, true, &m_answers);
    QString failure;
    try {
        co_await _ensureApiClientRegistered();
        const Json answer = co_await RestaurantApiService::to().sendPasswordResetLink(email);
        if (passes(answer, SuccessTest::status))
            RestaurantSnackbar::success(serverText(answer, QStringLiteral("Reset link sent to your email!")));
        else
            RestaurantSnackbar::error(serverText(answer, QStringLiteral("Failed to send reset link.")));
        co_return answer;
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    RestaurantSnackbar::error(QStringLiteral("Password reset error: ") + failure);
    co_return failureMap(failure);
}

QCoro::Task<> RestaurantController::fetchDashboardData(bool showLoading)
{
    BusyFlag busy([this](bool on) { setIsDashboardLoading(on); }, showLoading, &m_answers);
    const AnswerGuard::Ticket asked = m_answers.issue(orderListChannel);
    try {
        co_await _ensureApiClientRegistered();
        std::optional<RestaurantDashboardResponse> dashboard = co_await RestaurantApiService::to().getDashboardData();
        if (!asked.current())
            co_return;
        if (dashboard) {
            QList<RestaurantOrder> today;
            today.reserve(dashboard->todayOrdersList.size());
            for (const auto &item : dashboard->todayOrdersList)
                today.append(item.toRestaurantOrder());
            const bool noneToday = today.isEmpty();
            setDashboardData(std::move(*dashboard));
            // The local copies go over this list too, and an answer older than the last list
            // applied is dropped: an order paid here never shows unpaid because the dashboard's
            // answer came after the order list's.
            if (asked.takeInOrder())
                m_orders.replace(_applyOrderOverrides(std::move(today)));
            if (!noneToday)
                co_return;
        }
        co_await fetchOrdersApi();
    } catch (...) {
        logLine(QStringLiteral("❌ [RESTAURANT DASHBOARD ERROR] fetchDashboardData: ")
                + errorText(std::current_exception()));
    }
}

void RestaurantController::updateProfileImage(const QString &path) { setProfileImagePath(path); }

// ---- QML starters ------------------------------------------------------------------------------

void RestaurantController::startLogin(const QString &email, const QString &password, bool rememberSession,
                                      const QJSValue &onDone)
{
    [](RestaurantController *self, QString e, QString p, bool remember, QJSValue cb) -> QCoro::Task<> {
        QPointer<RestaurantController> guard(self);
        QVariantMap result{{QStringLiteral("success"), false}, {QStringLiteral("message"), QString()}};
        try {
            const RestaurantLoginResponse r = co_await self->login(e, p, remember);
            result = {{QStringLiteral("success"), r.success},
                      {QStringLiteral("message"), r.message.value_or(QString())}};
        } catch (...) {
            logFailure("login", errorText(std::current_exception()));
        }
        if (guard)
            guard->callBack(cb, result);
    }(this, email, password, rememberSession, onDone);
}

void RestaurantController::startLogout(const QJSValue &onDone) { _start(logout(), "logout", onDone); }

void RestaurantController::startRegisterRestaurantAdmin(const QString &email, const QString &fullName,
                                                        const QString &password, const QString &phone,
                                                        const QString &restaurantName, const QJSValue &onDone)
{
    _start(registerRestaurantAdmin(email, fullName, password, phone, restaurantName), "registerRestaurantAdmin",
           onDone);
}

void RestaurantController::startSendPasswordResetLink(const QString &email, const QJSValue &onDone)
{
    _start(sendPasswordResetLink(email), "sendPasswordResetLink", onDone);
}

void RestaurantController::startFetchDashboardData(bool showLoading)
{
    _start(fetchDashboardData(showLoading), "fetchDashboardData");
}

QCoro::Task<> RestaurantController::_adoptRestaurantProfile(Json reply)
{
    const Json *restaurant = quenmora::wire::present(reply, "restaurant");
    if (!restaurant || !restaurant->is_object())
        co_return;
    const RestaurantInfo info = RestaurantInfo::fromJson(*restaurant);
    setRestaurant(info);
    // The session's profile, stored for the next run.
    co_await RestaurantApiService::to().updateCurrentRestaurant(info);
}
