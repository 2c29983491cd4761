#pragma once
// The session: restore at start, sign-in, sign-out, sign-up and password reset with the user,
// restaurant and branch they bring (SessionOperations.cpp); the dashboard load and navigation
// between the main tabs and the module screens (Navigation.cpp); the branch list, branch changes
// and the branch switch (Branches.cpp, BranchSwitch.cpp). The controller's QML starters are in
// SessionQml.cpp.
//
// A session starts and ends what other domains hold. The domain reaches them only through the
// hooks the controller (which owns every domain) gives it; a domain built alone has none, and then
// changes nothing outside its own fields.
#include "restaurant/controllers/ControllerFields.h"
#include "restaurant/controllers/DomainBase.h"
#include "restaurant/controllers/common/ListLoad.h"
#include "restaurant/controllers/common/ReadBack.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

struct RestaurantAuthUser;
struct RestaurantInfo;
struct RestaurantBranchInfo;
struct RestaurantLoginResponse;
struct RestaurantDashboardResponse;
struct RestaurantOrder;

class SessionDomain : public DomainBase {
    Q_OBJECT

public:
    struct Hooks {
        // Sign-in and restore: the user's permissions and roles belong to administration, which
        // takes them from the signed-in user and then reloads them from the server.
        std::function<void(const RestaurantAuthUser &user)> userAdopted;
        std::function<QCoro::Task<>()> fetchUserPermissions;
        // Sign-out, after the session's own fields: every other domain back to what a next user
        // may see, its busy flags cleared.
        std::function<void()> signedOut;
        // Navigation: starts the loads the module screen of the id needs, without waiting.
        std::function<void(int subViewId)> moduleOpened;
        // The order list (orders), which the dashboard's answer fills with today's orders.
        // orderListTicket numbers the dashboard's request among the order list's loads (an answer
        // older than the last list applied is dropped); todayOrders takes today's orders;
        // fetchOrders loads the list when the dashboard has none for today.
        std::function<quenmora::controller::AnswerGuard::Ticket()> orderListTicket;
        std::function<void(QList<RestaurantOrder> today)> todayOrders;
        std::function<QCoro::Task<>()> fetchOrders;
    };

    explicit SessionDomain(Hooks hooks = {}, Answers answers = {}, QObject *parent = nullptr);
    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    ~SessionDomain() override;

    // ---- Session and identity (session/SessionOperations.cpp) ----
    QM_RECORD(RestaurantAuthUser, authUser, setAuthUser);
    QM_RECORD(RestaurantInfo, restaurant, setRestaurant);
    QM_RECORD(RestaurantBranchInfo, currentBranch, setCurrentBranch);
    QM_LIST(RestaurantBranchInfo, branches);
    QM_OBSERVABLE(bool, isAuthLoading, setIsAuthLoading) = false;
    QM_OBSERVABLE(bool, isLoggedIn, setIsLoggedIn) = false;
    // Copy of the bearer token; kept out of QML (nothing there reads it).
    QM_CPP_OBSERVABLE(QString, authToken, setAuthToken);
    QM_SELECTION(QString, restaurantName, setRestaurantName);
    QM_OBSERVABLE(QString, userName, setUserName);
    QM_OBSERVABLE(QString, userEmail, setUserEmail);
    QM_OBSERVABLE(QString, userPhoneCode, setUserPhoneCode) = QStringLiteral("91");
    QM_OBSERVABLE(QString, userPhone, setUserPhone);
    QM_OPTIONAL(QString, profileImagePath, setProfileImagePath);
    QM_OBSERVABLE(QString, currentBranchName, setCurrentBranchName);
    QM_OBSERVABLE(QStringList, branchNames, setBranchNames);

public:
    // The three built-in sample branches (ids 1 to 3, the first active and current).
    static const QList<RestaurantBranchInfo> &defaultBranches();
    // The sample restaurant name shown before sign-in.
    static QString sampleRestaurantName();

    // Copies the session the backend client restored into the fields and starts the first
    // loads; only a token together with a user counts as a session.
    QCoro::Task<> checkAuthStatus();
    // Signs in; with rememberSession false the client keeps the session for this run only.
    QCoro::Task<RestaurantLoginResponse> login(QString email, QString password, bool rememberSession = true);
    QCoro::Task<> logout();
    QCoro::Task<Json> registerRestaurantAdmin(QString email, QString fullName, QString password, QString phone,
                                              QString restaurantName);
    QCoro::Task<Json> sendPasswordResetLink(QString email);
    void updateProfileImage(const QString &path);
    // A reply's "restaurant" map becomes the session's restaurant profile (stored).
    QCoro::Task<> adoptRestaurantProfile(Json reply);
    // The id of the current branch, when there is one.
    std::optional<qint64> currentBranchId() const;

    // ---- Dashboard and navigation (session/SessionOperations.cpp, session/Navigation.cpp) ----
    QM_RECORD(RestaurantDashboardResponse, dashboardData, setDashboardData);
    QM_OBSERVABLE(bool, isDashboardLoading, setIsDashboardLoading) = false;
    // How the branch list's loads went (a failed load keeps the list).
    QM_CPP_OBSERVABLE(quenmora::controller::ListLoad, branchesLoad, setBranchesLoad);
    // How the dashboard's loads went: the figures shown are those of the last one taken.
    QM_CPP_OBSERVABLE(quenmora::controller::ListLoad, dashboardLoad, setDashboardLoad);
    QM_SELECTION(int, selectedTabIndex, setSelectedTabIndex) = 0;
    QM_OPTIONAL(int, activeSubViewId, setActiveSubViewId);

public:
    QCoro::Task<> fetchDashboardData(bool showLoading = false);
    // Tab 0, no sub-view.
    void resetToDashboard();
    // Tab 4 with the module screen of the id, starting the loads that screen needs.
    void openMenuSubView(int id);
    // Back to the module directory.
    void closeMenuSubView();

    // ---- Branches (session/Branches.cpp, session/BranchSwitch.cpp) ----
    QCoro::Task<> fetchBranchesApi();
    QCoro::Task<bool> createBranchApi(Json body);
    QCoro::Task<bool> updateBranchApi(qint64 branchId, Json body);
    // Makes the branch the session's active one on the server, then reloads the branch list and
    // the dashboard.
    QCoro::Task<bool> switchBranch(RestaurantBranchInfo branch);
    QCoro::Task<bool> deleteBranchApi(qint64 branchId);

    void clearSessionState() override;
    void resetBusyFlags() override;

private:
    // The branches the server lists: what a branch write whose answer was lost reads back.
    static quenmora::controller::ListRead _branchesOnServer();
    // Writes a session (sign-in, restore) into the session fields.
    void _adoptSession(const RestaurantAuthUser &user, const std::optional<RestaurantInfo> &restaurant,
                       const std::optional<RestaurantBranchInfo> &current, const QList<RestaurantBranchInfo> &branchList,
                       const QString &token, const std::optional<RestaurantBranchInfo> &shownBranch);

    Hooks m_hooks;
};
