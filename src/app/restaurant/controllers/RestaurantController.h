#pragma once
// The application store: one object for the whole run, registered in the dependency container
// and exposed to QML as the singleton RestaurantController (RestaurantControllerQml.h). It
// holds the observable state of a session and the operations behind the screens.
//
// Fields are declared one per line with the macros of ControllerFields.h. Records are only
// forward-declared here: a source file that reads or writes a record field includes that
// record's header. Operations are QCoro coroutines; QML starts them through the start...()
// invokables, which keep the task alive, log an exception and hand the result to an optional
// JavaScript callback.
//
// The implementation is split by concern: RestaurantController.cpp (construction, lifecycle,
// the registration step, derived counters, the QML bridge), RestaurantControllerSession.cpp,
// ...Navigation.cpp, ...Branches.cpp, ...Permissions.cpp, and the other concerns' files. The
// common operation pattern lives in ControllerOperation.h/.cpp.
#include "restaurant/controllers/ControllerFields.h"
#include "restaurant/controllers/RecordList.h"
#include "restaurant/core/Json.h"
#include "restaurant/models/RestaurantEnums.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtQml/QJSValue>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class QJSEngine;
class QQmlEngine;
class RestaurantApiService;

// Records (restaurant/models/).
class RestaurantAuthUser;
class RestaurantInfo;
class RestaurantBranchInfo;
class RestaurantLoginResponse;
struct RestaurantDashboardResponse;
class RestaurantCategory;
class RestaurantMenuItem;
class RestaurantCartItem;
class RestaurantModifierGroup;
class RestaurantCustomMenu;
class RestaurantItemCategoryRecord;
class PosMenu;
class PosTable;
class PosOrderType;
class PosDeliveryPlatform;
class PosTax;
class PosWaiter;
class PosCategory;
struct RestaurantOrder;
struct RestaurantKOT;
struct RestaurantTable;
struct RestaurantArea;
struct RestaurantReservation;
struct RestaurantWaiterRequest;
struct RestaurantCustomer;
struct RestaurantStaff;
struct RestaurantRole;
struct RestaurantPermission;
struct RestaurantDeliveryExecutive;
struct RestaurantExpense;
struct RestaurantExpenseCategoryRecord;
struct RestaurantPayment;
struct RestaurantDuePaymentRecord;
struct RestaurantCancelledOrderRecord;
struct RestaurantSettingsData;
struct RestaurantTaxRecord;

namespace quenmora::controller {
struct Operation;
struct Load;
}  // namespace quenmora::controller

class RestaurantController : public QObject {
    Q_OBJECT

public:
    using Json = quenmora::wire::Json;

    explicit RestaurantController(QObject *parent = nullptr);
    ~RestaurantController() override;

    // The instance registered in the dependency container; throws when none is registered.
    static RestaurantController &to();
    // The QML singleton: the container's instance (created and registered when missing), owned by C++.
    static RestaurantController *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);


    // ======================================================================================
    // Session and identity
    // ======================================================================================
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
    // The sample restaurant name shown before sign-in.
    static QString sampleRestaurantName();
    // Counts sign-outs: a load started before one drops its answer.
    quint64 sessionGeneration() const { return m_sessionGeneration; }

private:
    quint64 m_sessionGeneration = 0;

    // ======================================================================================
    // Dashboard and navigation
    // ======================================================================================
    QM_RECORD(RestaurantDashboardResponse, dashboardData, setDashboardData);
    QM_OBSERVABLE(bool, isDashboardLoading, setIsDashboardLoading) = false;
    QM_SELECTION(int, selectedTabIndex, setSelectedTabIndex) = 0;
    QM_OPTIONAL(int, activeSubViewId, setActiveSubViewId);

public:
    // Tab 0, no sub-view.
    Q_INVOKABLE void resetToDashboard();
    // Tab 4 with the module screen of the id, starting the loads that screen needs.
    Q_INVOKABLE void openMenuSubView(int id);
    // Back to the module directory.
    Q_INVOKABLE void closeMenuSubView();

    // ======================================================================================
    // Menu and POS catalogue
    // ======================================================================================
    QM_OBSERVABLE(bool, isMenuLoading, setIsMenuLoading) = false;
    QM_LIST(RestaurantCategory, menuCategories);
    QM_LIST(PosMenu, posMenus);
    QM_LIST(PosTable, posTables);
    QM_LIST(PosOrderType, posOrderTypes);
    QM_LIST(PosDeliveryPlatform, posDeliveryPlatforms);
    QM_LIST(PosTax, posTaxes);
    QM_LIST(PosWaiter, posWaiters);
    QM_OBSERVABLE(QString, posOrderNumber, setPosOrderNumber);
    QM_SELECTION(QString, selectedMenuId, setSelectedMenuId) = QStringLiteral("all");
    QM_SELECTION(QString, selectedCategoryId, setSelectedCategoryId) = QStringLiteral("all");
    QM_LIST(PosCategory, posCategories);
    QM_SELECTION(QString, menuSearchQuery, setMenuSearchQuery);
    QM_LIST(RestaurantMenuItem, menuItems);
    QM_OBSERVABLE(QStringList, posPhoneCodes, setPosPhoneCodes) = {QStringLiteral("+91")};
    QM_LIST(RestaurantModifierGroup, modifierGroups);
    QM_LIST(RestaurantCustomMenu, customMenus);
    QM_LIST(RestaurantItemCategoryRecord, itemCategories);
    QM_OBSERVABLE(QStringList, kitchenStations, setKitchenStations) = {
        QStringLiteral("Main Kitchen"), QStringLiteral("Beverage & Bar Counter"),
        QStringLiteral("Bakery & Dessert Corner"), QStringLiteral("Grill & Tandoor Station")};
    QM_PLAIN(bool, isMenuFetchInFlight, setIsMenuFetchInFlight) = false;

    // ======================================================================================
    // Cart: the order being built at the POS
    // ======================================================================================
    QM_OBSERVABLE(bool, isOrderProcessing, setIsOrderProcessing) = false;
    QM_RECORD(PosWaiter, selectedWaiter, setSelectedWaiter);
    // Screens change the order type through setOrderType (cart operations); assignOrderType
    // only assigns the field.
    QM_OBSERVABLE(RestaurantEnums::OrderType, orderType, assignOrderType) = RestaurantEnums::OrderType::dineIn;
    QM_OBSERVABLE(QString, deliveryPlatform, setDeliveryPlatform) = QStringLiteral("Default");
    QM_OPTIONAL(qint64, deliveryPlatformId, setDeliveryPlatformId);
    QM_RECORD(RestaurantDeliveryExecutive, selectedDeliveryExecutive, setSelectedDeliveryExecutive);
    QM_SELECTION(bool, showOrderTypeModal, setShowOrderTypeModal) = true;
    QM_RECORD(RestaurantTable, selectedTable, setSelectedTable);
    QM_RECORD(RestaurantCustomer, selectedCustomer, setSelectedCustomer);
    QM_OBSERVABLE(QString, customerName, setCustomerName) = QStringLiteral("Walk-in Guest");
    QM_OBSERVABLE(QString, customerPhone, setCustomerPhone);
    QM_OBSERVABLE(QString, customerEmail, setCustomerEmail);
    QM_OBSERVABLE(QString, orderNote, setOrderNote);
    QM_SELECTION(int, paxCount, setPaxCount) = 3;
    QM_OBSERVABLE(double, discountValue, setDiscountValue) = 0.0;
    QM_OBSERVABLE(QString, discountType, setDiscountType) = QStringLiteral("percent");
    QM_SELECTION(double, deliveryFee, setDeliveryFee) = 0.0;
    QM_OBSERVABLE(double, combinedTaxRate, setCombinedTaxRate) = 0.0;
    QM_OBSERVABLE(double, additionalCharge, setAdditionalCharge) = 0.0;
    QM_SELECTION(QStringList, mergeTableIds, setMergeTableIds);
    QM_LIST(RestaurantCartItem, cartItems);
    QM_PLAIN(std::optional<qint64>, draftOrderId, setDraftOrderId);
    QM_RECORD(RestaurantOrder, editingOrder, setEditingOrder);

public:
    // Plain: the lines of the order being extended as loaded (already sent to the kitchen).
    RecordList<RestaurantCartItem> &editingOrderOriginalItems() { return m_editingOrderOriginalItems; }
    const RecordList<RestaurantCartItem> &editingOrderOriginalItems() const { return m_editingOrderOriginalItems; }

private:
    RecordList<RestaurantCartItem> m_editingOrderOriginalItems{this};

    // ======================================================================================
    // Orders
    // ======================================================================================
    QM_LIST(RestaurantOrder, orders);
    QM_LIST(RestaurantOrder, draftOrders);
    QM_LIST(RestaurantOrder, fetchedOngoingOrders);
    QM_OBSERVABLE(bool, isOngoingOrdersLoading, setIsOngoingOrdersLoading) = false;
    QM_OBSERVABLE(bool, isOrdersLoading, setIsOrdersLoading) = false;
    QM_JSON(orderStatusCounts, setOrderStatusCounts);
    // Plain: locally updated copies of orders by id, number and normalised keys; lasts the run.
    LazyValue<QHash<QString, RestaurantOrder>> m_orderOverrides;

public:
    LazyValue<QHash<QString, RestaurantOrder>> &orderOverrides() { return m_orderOverrides; }
    const LazyValue<QHash<QString, RestaurantOrder>> &orderOverrides() const { return m_orderOverrides; }

    // Entries of orders in the kitchen or ready.
    Q_PROPERTY(int activeOrdersCount READ activeOrdersCount NOTIFY activeOrdersCountChanged)
    int activeOrdersCount() const;
    Q_SIGNAL void activeOrdersCountChanged();

    // ======================================================================================
    // Kitchen tickets
    // ======================================================================================
    QM_LIST(RestaurantKOT, kots);
    QM_OBSERVABLE(bool, isKotsLoading, setIsKotsLoading) = false;
    // Keys of the orders billed, paid or closed during this run; lasts the run.
    QM_CPP_OBSERVABLE(QSet<QString>, closedOrderKeys, setClosedOrderKeys);

public:
    // Tickets not served (cancelled ones count).
    Q_PROPERTY(int pendingKotsCount READ pendingKotsCount NOTIFY pendingKotsCountChanged)
    int pendingKotsCount() const;
    Q_SIGNAL void pendingKotsCountChanged();

    // ======================================================================================
    // Floor, reservations and waiter calls
    // ======================================================================================
    QM_LIST(RestaurantTable, tables);
    QM_SELECTION(QString, selectedAreaFilter, setSelectedAreaFilter) = QStringLiteral("All");
    QM_LIST(RestaurantReservation, reservations);
    QM_OBSERVABLE(bool, isReservationsLoading, setIsReservationsLoading) = false;
    QM_JSON(reservationCounts, setReservationCounts);
    QM_LIST(RestaurantWaiterRequest, waiterRequests);
    QM_OBSERVABLE(bool, isWaiterRequestsLoading, setIsWaiterRequestsLoading) = false;
    QM_LIST(RestaurantArea, areas);
    QM_OBSERVABLE(bool, isAreasLoading, setIsAreasLoading) = false;
    QM_OBSERVABLE(bool, isTablesLoading, setIsTablesLoading) = false;

    // ======================================================================================
    // People: customers, staff, couriers
    // ======================================================================================
    QM_LIST(RestaurantCustomer, customers);
    QM_OBSERVABLE(bool, isCustomersLoading, setIsCustomersLoading) = false;
    QM_JSON(customersPagination, setCustomersPagination);
    QM_LIST(RestaurantStaff, staffMembers);
    QM_OBSERVABLE(bool, isStaffLoading, setIsStaffLoading) = false;
    QM_OBSERVABLE(QStringList, staffRoleOptions, setStaffRoleOptions);
    // Role display name -> internal role name.
    QM_OBSERVABLE(QVariantMap, roleInternalNames, setRoleInternalNames);
    QM_LIST(RestaurantDeliveryExecutive, deliveryExecutives);
    QM_OBSERVABLE(bool, isDeliveryExecutivesLoading, setIsDeliveryExecutivesLoading) = false;
    QM_OBSERVABLE(QStringList, deliveryPhoneCodes, setDeliveryPhoneCodes);
    QM_JSON(deliveryExecutivesMeta, setDeliveryExecutivesMeta);

    // ======================================================================================
    // Money: expenses, payments, dues
    // ======================================================================================
    QM_LIST(RestaurantExpense, expenses);
    QM_OBSERVABLE(bool, isExpensesLoading, setIsExpensesLoading) = false;
    QM_JSON(expensesMeta, setExpensesMeta);
    QM_OBSERVABLE(bool, isExpenseCategoriesLoading, setIsExpenseCategoriesLoading) = false;
    // Maps with "id" and "name".
    QM_OBSERVABLE(QVariantList, expensePaymentMethods, setExpensePaymentMethods);
    QM_LIST(RestaurantPayment, payments);
    QM_OBSERVABLE(bool, isPaymentsLoading, setIsPaymentsLoading) = false;
    QM_LIST(RestaurantExpenseCategoryRecord, expenseCategories);
    QM_LIST(RestaurantDuePaymentRecord, duePayments);
    QM_OBSERVABLE(bool, isDuePaymentsLoading, setIsDuePaymentsLoading) = false;

    // ======================================================================================
    // Reports
    // ======================================================================================
    QM_OBSERVABLE(bool, isReportLoading, setIsReportLoading) = false;
    QM_JSON(salesReport, setSalesReport);
    QM_LIST(quenmora::wire::Json, itemReportItems);
    QM_JSON(itemReportSummary, setItemReportSummary);
    QM_LIST(quenmora::wire::Json, categoryReportItems);
    QM_JSON(categoryReportSummary, setCategoryReportSummary);
    QM_LIST(quenmora::wire::Json, deliveryReportPlatforms);
    QM_JSON(deliveryReportSummary, setDeliveryReportSummary);
    QM_LIST(quenmora::wire::Json, expenseReportItems);
    QM_JSON(expenseReportSummary, setExpenseReportSummary);
    QM_LIST(quenmora::wire::Json, cancelledOrdersReportItems);
    QM_LIST(quenmora::wire::Json, cancelledOrdersTopReasons);
    QM_JSON(cancelledOrdersReportSummary, setCancelledOrdersReportSummary);
    QM_LIST(quenmora::wire::Json, removedKotItemsReportItems);
    QM_JSON(removedKotItemsReportSummary, setRemovedKotItemsReportSummary);
    QM_LIST(quenmora::wire::Json, taxReportBreakdown);
    QM_LIST(quenmora::wire::Json, taxReportByDate);
    QM_LIST(quenmora::wire::Json, taxReportByOrder);
    QM_JSON(taxReportSummary, setTaxReportSummary);
    QM_LIST(RestaurantCancelledOrderRecord, cancelledOrderRecords);

    // ======================================================================================
    // Administration: branches
    // ======================================================================================

    // ======================================================================================
    // Administration: roles and permissions
    // ======================================================================================
    QM_LIST(RestaurantRole, roles);
    QM_LIST(RestaurantPermission, permissions);
    QM_OBSERVABLE(bool, isRolesLoading, setIsRolesLoading) = false;
    QM_SELECTION(QString, selectedRoleName, setSelectedRoleName);
    QM_OBSERVABLE(QStringList, userPermissions, setUserPermissions);
    QM_OBSERVABLE(QStringList, userRoles, setUserRoles);
    QM_OBSERVABLE(QStringList, userRoleNames, setUserRoleNames);
    QM_OBSERVABLE(bool, isUserPermissionsLoading, setIsUserPermissionsLoading) = false;

public:
    // Admin and owner roles pass every name; others need the permission (trimmed, any case).
    Q_INVOKABLE bool hasUserPermission(const QString &name) const;
    // Runs action when the permission is held; otherwise asks for the "Access Denied" dialog.
    void enforcePermission(QObject *context, const QString &name, const std::function<void()> &action);
    Q_INVOKABLE void enforcePermission(QObject *context, const QString &name, const QJSValue &action);
    // Asks the shell to show the "Access Denied" dialog (permissionDenied).
    Q_INVOKABLE void showPermissionDeniedDialog(QObject *context, const QString &name);
    // The dialog's title and text.
    static QString permissionDeniedTitle();
    Q_INVOKABLE static QString permissionDeniedText(const QString &name);
    Q_SIGNAL void permissionDenied(QObject *context, const QString &title, const QString &text);


    // The three built-in roles (a new list on every call) and the 37 built-in permissions.
    static QList<RestaurantRole> _getDefaultRoles();
    static const QList<RestaurantPermission> &_getDefaultPermissions();

    // ======================================================================================
    // Administration: WhatsApp billing link
    // ======================================================================================
    QM_OBSERVABLE(QString, whatsAppStatus, setWhatsAppStatus) = QStringLiteral("unknown");
    QM_OBSERVABLE(QString, whatsAppQr, setWhatsAppQr);
    QM_OBSERVABLE(QString, whatsAppAccountName, setWhatsAppAccountName);
    QM_JSON(whatsAppInfo, setWhatsAppInfo);
    QM_OBSERVABLE(bool, isWhatsAppStatusLoading, setIsWhatsAppStatusLoading) = false;
    QM_OBSERVABLE(bool, isWhatsAppTestSending, setIsWhatsAppTestSending) = false;
    QM_OBSERVABLE(bool, isWhatsAppRestarting, setIsWhatsAppRestarting) = false;
    QM_OBSERVABLE(bool, isWhatsAppLoggingOut, setIsWhatsAppLoggingOut) = false;

    // ======================================================================================
    // Administration: settings and taxes
    // ======================================================================================
    QM_RECORD(RestaurantSettingsData, restaurantSettings, setRestaurantSettings);
    QM_OBSERVABLE(bool, isSettingsLoading, setIsSettingsLoading) = false;
    QM_OBSERVABLE(bool, isSettingsSaving, setIsSettingsSaving) = false;
    QM_LIST(RestaurantTaxRecord, taxRecords);
    QM_OBSERVABLE(bool, isTaxesLoading, setIsTaxesLoading) = false;

    // ======================================================================================
    // Common operation pattern (ControllerOperation.h)
    // ======================================================================================
public:
    // Empties the nineteen data lists the store starts from.
    void _loadInitialData();
    // Makes sure the backend client (restored and permanent) and the payment-gateway service
    // are registered; a failure of the restore reaches the caller.
    QCoro::Task<> _ensureApiServiceRegistered();
    // The same for the backend client alone (the session operations).
    QCoro::Task<> _ensureApiClientRegistered();

    using Request = std::function<QCoro::Task<Json>(RestaurantApiService &)>;
    using OnAccepted = std::function<QCoro::Task<>(const Json &)>;
    // An operation that calls the backend once, with the success test, banners, undo and busy
    // flag its description names. The callables stay alive until the operation ends.
    QCoro::Task<bool> _runOperation(const quenmora::controller::Operation &op, Request request,
                                    OnAccepted onAccepted = {});
    // A load: busy flag, registration, request; apply(reply) decides what it takes; an exception
    // is logged. Never throws.
    QCoro::Task<> _runLoad(const quenmora::controller::Load &load, Request request,
                           std::function<void(const Json &)> apply);

    // Starts a task without waiting: it runs on, an exception is logged under the name, and
    // onDone (when given) gets the result converted for JavaScript.
    void _start(QCoro::Task<> task, const char *name, const QJSValue &onDone = QJSValue());
    void _start(QCoro::Task<bool> task, const char *name, const QJSValue &onDone = QJSValue());
    void _start(QCoro::Task<Json> task, const char *name, const QJSValue &onDone = QJSValue());

private:
    void callBack(const QJSValue &onDone, const QVariant &result);
};
