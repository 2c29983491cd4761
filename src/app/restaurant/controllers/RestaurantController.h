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
// Shape. The controller is split by domain into parts (ControllerPart.h): each part is a
// QObject that owns its domain's fields and operations, declared in a lean header in its
// domain's folder (cart/CartPart.h, kitchen/KitchenPart.h, money/MoneyPart.h, ...), and can be
// built and tested alone. This class owns one of each, all sharing its stale-answer guard, and
// is the one object QML sees: it re-exposes every field of a part under the same name (the QM_FORWARD macros of
// ControllerFields.h: the getter reads the part, the part's change signals are relayed), declares
// the QML starters (start...(), defined in the domain's ...Qml.cpp) and hands out the parts:
// C++ calls a part's operations and setters through it (c.reports().fetchItemReportApi(...)).
//
// Where things live. Operations are implemented by domain, one folder each under controllers/,
// next to the rules that domain owns:
//   session/    SessionPart: sign-in, sign-out, session restore, sign-up, password reset and the
//               dashboard load (SessionOperations.cpp), navigation (Navigation.cpp), the branch
//               list and branch changes (Branches.cpp, BranchSwitch.cpp); QML starters
//               (SessionQml.cpp); what a session starts and ends in the other domains, wired by
//               the controller (SessionWiring.cpp)
//   catalogue/  CataloguePart: the POS catalogue loads, the menu filter and the filtered dish
//               grid (PosCatalogue.cpp), dishes (Dishes.cpp), item categories and menus
//               (ItemCategories.cpp), the bulk menu import (MenuImport.cpp); QML starters
//               (CatalogueQml.cpp)
//   cart/       CartPart: the cart, its bill figures, the order type, customer and table edits
//               and the table merge (CartAndBill.cpp); QML starters (CartQml.cpp); the figures
//               of any bill, a cart's or an order's (BillFigures.h)
//   orders/     OrdersPart (reached through ordersPart(): orders() is the order list): the order
//               list and server drafts (OrderLists.cpp), submission (OrderSubmission.cpp),
//               settling an order's payment, which closes the order, frees its table and drops
//               its tickets (OrderPayment.cpp), ongoing orders (OngoingOrders.cpp), live order
//               operations (LiveOrders.cpp), the local copies laid over server lists and the
//               closed orders (LocalOrderState.cpp); QML starters (OrdersQml.cpp); the order
//               identity rule and the display numbers (OrderIdentity.h), the server id of an order
//               named by its number (OrderLookup.h), the status words and the order stepper
//               (OrderStatusWords.h), the steps of adding to an ongoing order (OngoingUpdate.h)
//   kitchen/    KitchenPart: kitchen tickets and the kitchen's actions on them
//               (KitchenTickets.cpp); QML starters (KitchenQml.cpp); the stage steps and their
//               status words (KitchenStages.h); joining ticket lines
//               (TicketLines.h) and dropping the tickets of closed orders (ClosedTickets.h)
//   floor/      FloorPart: tables, areas and table QR codes (Tables.cpp), reservations
//               (Reservations.cpp), waiter calls (WaiterCalls.cpp); QML starters (FloorQml.cpp);
//               freeing a table (TableRelease.h)
//   people/     PeoplePart: customers (Customers.cpp), staff (Staff.cpp), delivery executives
//               (Couriers.cpp); QML starters (PeopleQml.cpp)
//   money/      MoneyPart: expenses (Expenses.cpp), the payment list (Payments.cpp), due payments
//               (DuePayments.cpp); QML starters (MoneyQml.cpp)
//   reports/    ReportsPart: the report loads (Reports.cpp); QML starters (ReportsQml.cpp)
//   admin/      AdminPart: permissions and roles (Permissions.cpp, Roles.cpp), the WhatsApp
//               billing link (WhatsApp.cpp), settings and taxes (SettingsAndTaxes.cpp); QML
//               starters (AdminQml.cpp)
//   common/     the stale-answer guard (AnswerGuard.h)
// Shared by every domain, in this folder: the part base with the operation runners
// (ControllerPart.h), the operation pattern with its success test (ControllerOperation.h), the
// field and forwarding macros (ControllerFields.h) and the list models (RecordList.h).
// RestaurantController.cpp holds construction and the wiring of the parts, lifecycle and the QML
// bridge.
//
// Screen view models (views/<module>/) take this object (or the part they need), call its
// domain operations (the QCoro tasks, which own success tests, banners, busy flags and undo)
// and read its fields; QML calls the start...() invokables. A rule a screen needs lives in its
// domain's folder as a function a test reaches without a controller.
#include "restaurant/controllers/ControllerFields.h"
#include "restaurant/controllers/ControllerPart.h"
#include "restaurant/controllers/RecordList.h"
#include "restaurant/controllers/admin/AdminPart.h"
#include "restaurant/controllers/cart/CartPart.h"
#include "restaurant/controllers/catalogue/CataloguePart.h"
#include "restaurant/controllers/money/MoneyPart.h"
#include "restaurant/controllers/floor/FloorPart.h"
#include "restaurant/controllers/kitchen/KitchenPart.h"
#include "restaurant/controllers/orders/OrdersPart.h"
#include "restaurant/controllers/people/PeoplePart.h"
#include "restaurant/controllers/reports/ReportsPart.h"
#include "restaurant/controllers/session/SessionPart.h"
#include "restaurant/core/Json.h"
#include "restaurant/models/RestaurantEnums.h"

#include <QtCore/QHash>
#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtQml/QJSValue>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QJSEngine;
class QQmlEngine;

// Records (restaurant/models/).
class RestaurantMenuItem;
class RestaurantCartItem;
struct RestaurantOrder;
struct RestaurantReservation;
struct CustomerOrder;
struct RestaurantOrderSubmission;

class RestaurantController : public ControllerPart {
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
    // Fields and operations: session/SessionPart.h.
    QM_FORWARD_VARIANT(session, authUser)
    QM_FORWARD_VARIANT(session, restaurant)
    QM_FORWARD_VARIANT(session, currentBranch)
    QM_FORWARD_LIST(session, branches)
    QM_FORWARD(session, bool, isAuthLoading)
    QM_FORWARD(session, bool, isLoggedIn)
    QM_FORWARD_SELECTION(session, QString, restaurantName, setRestaurantName)
    QM_FORWARD(session, QString, userName)
    QM_FORWARD(session, QString, userEmail)
    QM_FORWARD(session, QString, userPhoneCode)
    QM_FORWARD(session, QString, userPhone)
    QM_FORWARD_OPTIONAL(session, QString, profileImagePath, setProfileImagePath)
    QM_FORWARD(session, QString, currentBranchName)
    QM_FORWARD(session, QStringList, branchNames)

public:
    SessionPart &session() { return m_session; }
    const SessionPart &session() const { return m_session; }

    // Copy of the bearer token; kept out of QML (nothing there reads it).
    const QString &authToken() const { return m_session.authToken(); }

    // Container hook: makes the first sample branch current, starts from empty data lists and
    // starts the session restore without waiting for it.
    void onInit();

    Q_INVOKABLE void updateProfileImage(const QString &path) { m_session.updateProfileImage(path); }

    // QML starters. onDone(result) is called when the operation ends: login gives
    // {success, message}, sign-up and reset the answer map.
    Q_INVOKABLE void startLogin(const QString &email, const QString &password, bool rememberSession = true,
                                const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startLogout(const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startRegisterRestaurantAdmin(const QString &email, const QString &fullName, const QString &password,
                                                  const QString &phone, const QString &restaurantName,
                                                  const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startSendPasswordResetLink(const QString &email, const QJSValue &onDone = QJSValue());

    // Counts sign-outs: a load started before one drops its answer.
    quint64 sessionGeneration() const { return m_answers.session(); }

private:
    // What the session starts and ends in the other domains (session/SessionWiring.cpp).
    SessionPart::Hooks _sessionHooks();
    // Sign-out: every field of the other domains that a next user must not inherit back to its
    // initial value, and every running flag back to false (work of the previous user no longer
    // counts).
    void _clearSessionState();
    void _resetBusyFlags();
    // The loads the module screen of the id needs, started without waiting.
    void _startModuleLoads(int id);

    SessionPart m_session{_sessionHooks(), sharedAnswers(), this};

    // ======================================================================================
    // Dashboard and navigation
    // ======================================================================================
    // Fields and operations: session/SessionPart.h.
    QM_FORWARD_VARIANT(session, dashboardData)
    QM_FORWARD(session, bool, isDashboardLoading)
    QM_FORWARD_SELECTION(session, int, selectedTabIndex, setSelectedTabIndex)
    QM_FORWARD_OPTIONAL(session, int, activeSubViewId, setActiveSubViewId)

public:
    Q_INVOKABLE void startFetchDashboardData(bool showLoading = false);

    // Tab 0, no sub-view.
    Q_INVOKABLE void resetToDashboard() { m_session.resetToDashboard(); }
    // Tab 4 with the module screen of the id, starting the loads that screen needs.
    Q_INVOKABLE void openMenuSubView(int id) { m_session.openMenuSubView(id); }
    // Back to the module directory.
    Q_INVOKABLE void closeMenuSubView() { m_session.closeMenuSubView(); }

    // ======================================================================================
    // Menu and POS catalogue
    // ======================================================================================
    // Fields and operations: catalogue/CataloguePart.h.
    QM_FORWARD(catalogue, bool, isMenuLoading)
    QM_FORWARD_LIST(catalogue, menuCategories)
    QM_FORWARD_LIST(catalogue, posMenus)
    QM_FORWARD_LIST(catalogue, posTables)
    QM_FORWARD_LIST(catalogue, posOrderTypes)
    QM_FORWARD_LIST(catalogue, posDeliveryPlatforms)
    QM_FORWARD_LIST(catalogue, posTaxes)
    QM_FORWARD_LIST(catalogue, posWaiters)
    QM_FORWARD(catalogue, QString, posOrderNumber)
    QM_FORWARD_SELECTION(catalogue, QString, selectedMenuId, setSelectedMenuId)
    QM_FORWARD_SELECTION(catalogue, QString, selectedCategoryId, setSelectedCategoryId)
    QM_FORWARD_LIST(catalogue, posCategories)
    QM_FORWARD_SELECTION(catalogue, QString, menuSearchQuery, setMenuSearchQuery)
    QM_FORWARD_LIST(catalogue, menuItems)
    QM_FORWARD(catalogue, QStringList, posPhoneCodes)
    QM_FORWARD_LIST(catalogue, modifierGroups)
    QM_FORWARD_LIST(catalogue, customMenus)
    QM_FORWARD_LIST(catalogue, itemCategories)
    QM_FORWARD(catalogue, QStringList, kitchenStations)
    // The names of itemCategories, in order.
    QM_FORWARD(catalogue, QStringList, categories)
    // The dishes that pass the menu, category and search filters, as a list and as a list model.
    Q_PROPERTY(QVariantList filteredMenuItems READ filteredMenuItemsVariant NOTIFY filteredMenuItemsChanged)
    Q_PROPERTY(RestaurantListModel *filteredMenuModel READ filteredMenuModel CONSTANT)

public:
    CataloguePart &catalogue() { return m_catalogue; }
    const CataloguePart &catalogue() const { return m_catalogue; }

    QVariantList filteredMenuItemsVariant() const { return m_catalogue.filteredMenuItemsVariant(); }
    Q_SIGNAL void filteredMenuItemsChanged();
    RestaurantListModel *filteredMenuModel() const { return m_catalogue.filteredMenuModel(); }

    Q_INVOKABLE void startFetchPosInitialData(const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startFetchPosTables(const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startFetchPosPhoneCodes(const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startFetchPosDeliveryPlatforms(const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startFetchPosWaitersApi(const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startFetchPosCategories(const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startFilterByMenu(const QString &menuId, const QJSValue &onDone = QJSValue());

    Q_INVOKABLE void toggleItemAvailability(const QString &itemId) { m_catalogue.toggleItemAvailability(itemId); }
    Q_INVOKABLE void updateMenuItemCount(const QString &menuId) { m_catalogue.updateMenuItemCount(menuId); }
    Q_INVOKABLE void startFetchMenuItemsApi(bool showLoading, const QJSValue &onDone = QJSValue());
    // item: a RestaurantMenuItem; empty photo values count as absent.
    Q_INVOKABLE void startCreateMenuItemApi(const QVariant &item, const QString &photoFileName = QString(),
                                            const QByteArray &photoBytes = QByteArray(),
                                            const QString &photoPath = QString(), const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startUpdateMenuItemApi(const QVariant &item, const QString &photoFileName = QString(),
                                            const QByteArray &photoBytes = QByteArray(),
                                            const QString &photoPath = QString(), const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startDeleteMenuItemApi(const QString &itemId, const QString &itemName,
                                            const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startToggleMenuItemAvailabilityApi(const QString &itemId, bool available,
                                                        const QJSValue &onDone = QJSValue());

    Q_INVOKABLE void reorderItemCategories(int oldIndex, int newIndex)
    {
        m_catalogue.reorderItemCategories(oldIndex, newIndex);
    }
    Q_INVOKABLE void startFetchItemCategoriesApi(const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startAddItemCategory(const QString &name, const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startUpdateItemCategory(const QString &categoryId, const QString &name,
                                             const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startDeleteItemCategory(const QString &categoryId, const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startCreateMenuApi(const QString &name, const QString &timing, const QJSValue &onDone = QJSValue());

    // Empty bytes or path count as absent.
    Q_INVOKABLE void startBulkImportMenuItemsApi(const QByteArray &fileBytes, const QString &fileName,
                                                 const QString &filePath, const QString &kitchenStation,
                                                 const QJSValue &onDone = QJSValue());

private:
    // Its neighbours (the floor's tables, the taxes, the cart's lines) are set at construction.
    CataloguePart m_catalogue{sharedAnswers(), this};

    // ======================================================================================
    // Cart: the order being built at the POS
    // ======================================================================================
    // Fields, bill figures and operations: cart/CartPart.h.
    QM_FORWARD(cart, bool, isOrderProcessing)
    QM_FORWARD_VARIANT(cart, selectedWaiter)
    QM_FORWARD(cart, RestaurantEnums::OrderType, orderType)
    QM_FORWARD(cart, QString, deliveryPlatform)
    QM_FORWARD_OPTIONAL(cart, qint64, deliveryPlatformId, setDeliveryPlatformId)
    QM_FORWARD_VARIANT(cart, selectedDeliveryExecutive)
    QM_FORWARD_SELECTION(cart, bool, showOrderTypeModal, setShowOrderTypeModal)
    QM_FORWARD_VARIANT(cart, selectedTable)
    QM_FORWARD_VARIANT(cart, selectedCustomer)
    QM_FORWARD(cart, QString, customerName)
    QM_FORWARD(cart, QString, customerPhone)
    QM_FORWARD(cart, QString, customerEmail)
    QM_FORWARD(cart, QString, orderNote)
    QM_FORWARD_SELECTION(cart, int, paxCount, setPaxCount)
    QM_FORWARD(cart, double, discountValue)
    QM_FORWARD(cart, QString, discountType)
    QM_FORWARD_SELECTION(cart, double, deliveryFee, setDeliveryFee)
    QM_FORWARD(cart, double, combinedTaxRate)
    QM_FORWARD(cart, double, additionalCharge)
    QM_FORWARD_SELECTION(cart, QStringList, mergeTableIds, setMergeTableIds)
    QM_FORWARD_LIST(cart, cartItems)
    QM_FORWARD_VARIANT(cart, editingOrder)
    // The bill figures (relayed with cartTotalsChanged).
    QM_FORWARD_FIGURE(cart, double, subtotal, subtotal, cartTotalsChanged)
    QM_FORWARD_FIGURE(cart, double, discountAmount, discountAmount, cartTotalsChanged)
    QM_FORWARD_FIGURE(cart, double, discountedSubtotal, discountedSubtotal, cartTotalsChanged)
    QM_FORWARD_FIGURE(cart, QVariantList, taxBreakdown, taxBreakdownVariant, cartTotalsChanged)
    QM_FORWARD_FIGURE(cart, double, tax, tax, cartTotalsChanged)
    QM_FORWARD_FIGURE(cart, double, cartTotal, cartTotal, cartTotalsChanged)
    QM_FORWARD_FIGURE(cart, double, totalAmount, totalAmount, cartTotalsChanged)
    QM_FORWARD_FIGURE(cart, int, cartCount, cartCount, cartTotalsChanged)
    QM_FORWARD_FIGURE(cart, double, effectiveTaxRate, effectiveTaxRate, combinedTaxRateChanged)

public:
    CartPart &cart() { return m_cart; }
    const CartPart &cart() const { return m_cart; }

    const std::optional<qint64> &draftOrderId() const { return m_cart.draftOrderId(); }
    const RecordList<RestaurantCartItem> &editingOrderOriginalItems() const
    {
        return m_cart.editingOrderOriginalItems();
    }

    Q_SIGNAL void cartTotalsChanged();
    double cartSubtotal() const { return m_cart.subtotal(); }
    Json taxBreakdown() const { return m_cart.taxBreakdown(); }

    Q_INVOKABLE void addToCart(const QVariant &dish) { m_cart.addToCart(dish); }
    Q_INVOKABLE void clearCart() { m_cart.clearCart(); }
    Q_INVOKABLE void removeDiscount() { m_cart.removeDiscount(); }
    Q_INVOKABLE int getItemQuantity(const QString &dishId) const { return m_cart.getItemQuantity(dishId); }
    Q_INVOKABLE void updateQuantity(const QString &dishId, int newTotal) { m_cart.updateQuantity(dishId, newTotal); }
    Q_INVOKABLE bool canDecreaseCartItemQuantity(const QVariant &line) const
    {
        return m_cart.canDecreaseCartItemQuantity(line);
    }
    Q_INVOKABLE bool canDecreaseAnyCartItem(const QString &dishId) const
    {
        return m_cart.canDecreaseAnyCartItem(dishId);
    }
    Q_INVOKABLE void setOrderType(RestaurantEnums::OrderType type, const QVariant &platform = QVariant(),
                                  const QVariant &platformId = QVariant())
    {
        m_cart.setOrderType(type, platform, platformId);
    }
    Q_INVOKABLE void removeCartItemAt(int index) { m_cart.removeCartItemAt(index); }
    Q_INVOKABLE void updateCartItemQuantityAt(int index, int quantity)
    {
        m_cart.updateCartItemQuantityAt(index, quantity);
    }
    Q_INVOKABLE void updateCartItemNoteAt(int index, const QVariant &note) { m_cart.updateCartItemNoteAt(index, note); }
    Q_INVOKABLE void addCartItemWithCustomization(const QVariant &item, const QVariantList &addOns, int quantity,
                                                  const QVariant &variation)
    {
        m_cart.addCartItemWithCustomization(item, addOns, quantity, variation);
    }
    Q_INVOKABLE void setCustomer(const QVariant &customer) { m_cart.setCustomer(customer); }
    Q_INVOKABLE void clearCustomer() { m_cart.clearCustomer(); }
    Q_INVOKABLE void setTable(const QVariant &table) { m_cart.setTable(table); }
    Q_INVOKABLE void mergeSelectedTables(const QStringList &tableIds) { m_cart.mergeSelectedTables(tableIds); }
    Q_INVOKABLE void startMergePosTablesApi(qint64 targetTableId, const QVariantList &sourceTableIds,
                                            const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void setTableStatus(const QString &tableId, RestaurantEnums::TableStatus status)
    {
        m_cart.setTableStatus(tableId, status);
    }

private:
    // The tax lists are the catalogue's and the administration's, the tables the floor's and
    // the catalogue's (declared above; the floor's below, reached only once running).
    CartPart m_cart{{.posTaxes = [this] { return &m_catalogue.posTaxes(); },
                     .taxRecords = [this] { return &m_admin.taxRecords(); },
                     .tables = [this] { return &m_floor.tables(); },
                     .fetchPosTables = [this] { return m_catalogue.fetchPosTables(); }},
                    sharedAnswers(),
                    this};

    // ======================================================================================
    // Orders
    // ======================================================================================
    // Fields and operations: orders/OrdersPart.h (the accessor is ordersPart(): orders() is
    // the order list's).
    QM_FORWARD_LIST(ordersPart, orders)
    QM_FORWARD_LIST(ordersPart, draftOrders)
    QM_FORWARD_LIST(ordersPart, fetchedOngoingOrders)
    QM_FORWARD(ordersPart, bool, isOngoingOrdersLoading)
    QM_FORWARD(ordersPart, bool, isOrdersLoading)
    QM_FORWARD_VARIANT(ordersPart, orderStatusCounts)
    QM_FORWARD(ordersPart, int, activeOrdersCount)
    Q_PROPERTY(QVariantList ongoingOrders READ ongoingOrdersVariant NOTIFY ongoingOrdersChanged)

public:
    OrdersPart &ordersPart() { return m_ordersPart; }
    const OrdersPart &ordersPart() const { return m_ordersPart; }

    QList<RestaurantOrder> ongoingOrders() const;
    QVariantList ongoingOrdersVariant() const { return m_ordersPart.ongoingOrdersVariant(); }
    Q_SIGNAL void ongoingOrdersChanged();
    // The texts the orders were closed under.
    const QSet<QString> &closedOrderKeys() const { return m_ordersPart.closedOrderKeys(); }
    Q_INVOKABLE static QString normalizeOrderKey(const QString &value) { return OrdersPart::normalizeOrderKey(value); }
    static bool isSameOrder(const quenmora::controller::OrderKeys &a, const quenmora::controller::OrderKeys &b)
    {
        return OrdersPart::isSameOrder(a, b);
    }

    // status: a text, or null/undefined for every status.
    Q_INVOKABLE void startFetchOrdersApi(const QVariant &status = QVariant(), bool isDraft = false,
                                         const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startFetchDraftOrders(const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startLoadDraftOrder(qint64 orderId, const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startDeleteDraftOrder(qint64 orderId, const QJSValue &onDone = QJSValue());
    // QML: onDone gets the RestaurantOrderSubmission. Empty paymentMethod / paidAmount: none.
    Q_INVOKABLE void startSubmitPosOrderApi(const QStringList &actions, const QVariant &paymentMethod = QVariant(),
                                            const QVariant &paidAmount = QVariant(),
                                            const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startPayPosOrderApi(qint64 orderId, const QString &method, double amount,
                                         const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void completePayment(const QString &method) { m_ordersPart.completePayment(method); }
    Q_INVOKABLE void startFetchOngoingOrdersApi(bool showLoading = true, const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void loadOngoingOrderRecord(const QVariant &order) { m_ordersPart.loadOngoingOrderRecord(order); }
    Q_INVOKABLE void cancelOngoingOrderEdit() { m_ordersPart.cancelOngoingOrderEdit(); }
    Q_INVOKABLE void startFetchPosOrderNumber(const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startFetchOrderDetailApi(qint64 orderId, const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startFetchOrderCancelReasonsApi(const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startUpdateOrderStatusLiveApi(qint64 orderId, const QString &status,
                                                   const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startUpdateOrderWaiterLiveApi(qint64 orderId, qint64 waiterId, const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startDeleteOrderItemLiveApi(qint64 orderId, qint64 itemId, const QJSValue &onDone = QJSValue());
    // reasonId: null or undefined for none.
    Q_INVOKABLE void startCancelOrderLiveApi(qint64 orderId, const QString &comment, const QVariant &reasonId,
                                             const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startDeleteOrderLiveApi(qint64 orderId, const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startSendWhatsAppBillLiveApi(qint64 orderId, const QJSValue &onDone = QJSValue());

private:
    // A settled payment goes to the money part's list, a placed order reloads the session's
    // dashboard (RestaurantController.cpp).
    OrdersPart::Hooks _ordersHooks();
    // The cart and catalogue are declared above; the floor and kitchen below (reached only once
    // running).
    OrdersPart m_ordersPart{{m_cart, m_catalogue, m_floor, m_kitchen}, _ordersHooks(), sharedAnswers(), this};

    // ======================================================================================
    // Kitchen tickets
    // ======================================================================================
    // Fields and operations: kitchen/KitchenPart.h.
    QM_FORWARD_LIST(kitchen, kots)
    QM_FORWARD(kitchen, bool, isKotsLoading)
    QM_FORWARD(kitchen, bool, kotsReachable)
    QM_FORWARD(kitchen, int, pendingKotsCount)

public:
    KitchenPart &kitchen() { return m_kitchen; }
    const KitchenPart &kitchen() const { return m_kitchen; }

    Q_INVOKABLE void updateKotItemNote(const QString &ticketId, int index, const QVariant &note)
    {
        m_kitchen.updateKotItemNote(ticketId, index, note);
    }
    Q_INVOKABLE void toggleKotItemCooked(const QString &ticketId, int index)
    {
        m_kitchen.toggleKotItemCooked(ticketId, index);
    }
    Q_INVOKABLE void startFetchKots(bool showLoading = true, const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startAdvanceKotStatus(const QString &ticketId, const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startCancelKot(const QString &ticketId, const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startRemoveKotItem(const QString &ticketId, int index, const QJSValue &onDone = QJSValue());

private:
    // The order list and an order's server id belong to the orders part (declared above).
    KitchenPart m_kitchen{{.orders = [this] { return &m_ordersPart.orders(); },
                           .serverOrderId =
                               [this](const RestaurantOrder &order) { return m_ordersPart.serverOrderId(order); },
                           .reloadOrders = [this] { _start(m_ordersPart.fetchOrdersApi(), "fetchOrdersApi"); }},
                          sharedAnswers(),
                          this};

    // ======================================================================================
    // Floor, reservations and waiter calls
    // ======================================================================================
    // Fields and operations: floor/FloorPart.h.
    QM_FORWARD_LIST(floor, tables)
    QM_FORWARD_SELECTION(floor, QString, selectedAreaFilter, setSelectedAreaFilter)
    QM_FORWARD_LIST(floor, reservations)
    QM_FORWARD(floor, bool, isReservationsLoading)
    QM_FORWARD(floor, QString, reservationsLoadError)
    QM_FORWARD_VARIANT(floor, reservationCounts)
    QM_FORWARD_LIST(floor, waiterRequests)
    QM_FORWARD(floor, bool, isWaiterRequestsLoading)
    QM_FORWARD(floor, bool, waiterRequestsReachable)
    QM_FORWARD_LIST(floor, areas)
    QM_FORWARD(floor, bool, isAreasLoading)
    QM_FORWARD(floor, bool, areasFromServer)
    QM_FORWARD(floor, bool, isTablesLoading)
    QM_FORWARD(floor, int, pendingWaiterCallsCount)

public:
    FloorPart &floor() { return m_floor; }
    const FloorPart &floor() const { return m_floor; }

    Q_INVOKABLE void startFetchTablesApi(const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startFetchAreasApi(const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startCreateTableApi(const QJSValue &areaId, int seatingCapacity, const QString &tableCode,
                                         const QString &status = QStringLiteral("active"),
                                         const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startUpdateTableApi(const QJSValue &areaId, int seatingCapacity, const QString &tableId,
                                         const QString &status, const QString &tableCode,
                                         const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startDeleteTableApi(const QString &tableId, const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startCreateAreaApi(const QString &areaName, const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startUpdateAreaApi(const QJSValue &areaId, const QString &areaName,
                                        const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startDeleteAreaApi(const QJSValue &areaId, const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startRegenerateTableQrCodeApi(const QString &tableKey, const QJSValue &onDone = QJSValue());

    Q_INVOKABLE void startFetchReservationsApi(const QJSValue &onDone = QJSValue());
    // reservation: a RestaurantReservation.
    Q_INVOKABLE void startAddReservation(const QVariant &reservation, const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startUpdateReservationStatus(const QString &reservationId, const QString &status,
                                                  const QJSValue &onDone = QJSValue());
    // tableRef: a text, or null/undefined to take the table away.
    Q_INVOKABLE void startAssignReservationTable(const QString &reservationId, const QJSValue &tableRef,
                                                 const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startDeleteReservation(const QString &reservationId, const QJSValue &onDone = QJSValue());

    Q_INVOKABLE void startFetchWaiterRequestsApi(const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startCreateWaiterRequest(const QString &tableCode, const QString &requestType,
                                              const QString &areaName, const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startResolveWaiterRequest(const QString &requestId, const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startMarkAllWaiterRequestsCompleted(const QJSValue &onDone = QJSValue());

private:
    // The POS tables and their load belong to the catalogue part.
    FloorPart m_floor{{.posTables = [this] { return &m_catalogue.posTables(); },
                       .fetchPosTables = [this] { return m_catalogue.fetchPosTables(); }},
                      sharedAnswers(),
                      this};

    // ======================================================================================
    // People: customers, staff, couriers
    // ======================================================================================
    // Fields and operations: people/PeoplePart.h.
    QM_FORWARD_LIST(people, customers)
    QM_FORWARD(people, bool, isCustomersLoading)
    QM_FORWARD_VARIANT(people, customersPagination)
    QM_FORWARD(people, QString, customersLoadError)
    QM_FORWARD_LIST(people, staffMembers)
    QM_FORWARD(people, bool, isStaffLoading)
    QM_FORWARD(people, QStringList, staffRoleOptions)
    QM_FORWARD(people, QVariantMap, roleInternalNames)
    QM_FORWARD_LIST(people, deliveryExecutives)
    QM_FORWARD(people, bool, isDeliveryExecutivesLoading)
    QM_FORWARD(people, QStringList, deliveryPhoneCodes)
    QM_FORWARD_VARIANT(people, deliveryExecutivesMeta)
    QM_FORWARD(people, QString, deliveryExecutivesLoadError)

public:
    PeoplePart &people() { return m_people; }
    const PeoplePart &people() const { return m_people; }

    // The orders of a rider: an order names no rider, so always empty.
    QList<RestaurantOrder> getOrdersForExecutive(const QString &executiveId) const;
    Q_INVOKABLE QVariantList ordersForExecutive(const QString &executiveId) const;
    Q_INVOKABLE void startFetchDeliveryExecutivesApi(const QString &search = QString(), const QString &status = QString(),
                                                     const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startAddDeliveryExecutive(const QString &name, const QString &phone, const QString &phoneCode,
                                               const QString &status, const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startUpdateDeliveryExecutive(const QString &executiveId, const QString &name,
                                                  const QString &phone, const QString &phoneCode,
                                                  const QString &status, const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startDeleteDeliveryExecutive(const QString &executiveId, const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startFetchDeliveryPhoneCodesApi(const QJSValue &onDone = QJSValue());

    Q_INVOKABLE void startFetchCustomersApi(const QString &search = QString());
    Q_INVOKABLE void startAddCustomerApi(const QString &name, const QString &phone, const QString &email,
                                         const QString &address, const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startUpdateCustomerApi(const QString &customerId, const QString &name, const QString &phone,
                                            const QString &email, const QString &address,
                                            const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startDeleteCustomerApi(const QString &customerId, const QString &name,
                                            const QJSValue &onDone = QJSValue());
    // onDone(list of CustomerOrder).
    Q_INVOKABLE void startFetchCustomerOrdersApi(const QString &customerId, const QJSValue &onDone = QJSValue());

    Q_INVOKABLE QString resolveRoleInternalName(const QString &roleName) const
    {
        return m_people.resolveRoleInternalName(roleName);
    }
    Q_INVOKABLE void startFetchStaffApi();
    Q_INVOKABLE void startAddStaff(const QString &email, const QString &name, const QString &password,
                                   const QString &phone, const QString &phoneCode, const QString &roleName,
                                   const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startUpdateStaff(const QString &email, const QString &staffId, const QString &name,
                                      const QString &password, const QString &phone, const QString &phoneCode,
                                      const QString &roleName, const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startDeleteStaff(const QString &staffId, const QJSValue &onDone = QJSValue());

private:
    PeoplePart m_people{sharedAnswers(), this};

    // ======================================================================================
    // Money: expenses, payments, dues
    // ======================================================================================
    // Fields and operations: money/MoneyPart.h.
    QM_FORWARD_LIST(money, expenses)
    QM_FORWARD(money, bool, isExpensesLoading)
    QM_FORWARD_VARIANT(money, expensesMeta)
    QM_FORWARD(money, bool, isExpenseCategoriesLoading)
    QM_FORWARD(money, QVariantList, expensePaymentMethods)
    QM_FORWARD_LIST(money, payments)
    QM_FORWARD(money, bool, isPaymentsLoading)
    QM_FORWARD(money, QString, paymentsLoadError)
    QM_FORWARD_LIST(money, expenseCategories)
    QM_FORWARD_LIST(money, duePayments)
    QM_FORWARD(money, bool, isDuePaymentsLoading)
    QM_FORWARD(money, QString, duePaymentsLoadError)
    QM_FORWARD(money, double, totalDueAmount)

public:
    MoneyPart &money() { return m_money; }
    const MoneyPart &money() const { return m_money; }

    // Empty texts stand for absent filters.
    Q_INVOKABLE void startFetchExpensesApi(const QString &startDate = QString(), const QString &endDate = QString(),
                                           const QString &search = QString());
    // categoryId: a number or a text; dueDate and description: undefined or null when absent.
    Q_INVOKABLE void startAddExpenseApi(const QString &title, const QVariant &categoryId, double amount,
                                        const QDateTime &expenseDate, const QString &paymentStatus,
                                        const QDateTime &paymentDate, const QVariant &dueDate,
                                        const QString &paymentMethod, const QVariant &description,
                                        const QJSValue &onDone = QJSValue());
    // categoryId, paymentDate, dueDate and description: undefined or null when absent.
    Q_INVOKABLE void startUpdateExpenseApi(const QString &expenseId, const QString &title, const QVariant &categoryId,
                                           double amount, const QDateTime &expenseDate, const QString &paymentStatus,
                                           const QVariant &paymentDate, const QVariant &dueDate,
                                           const QString &paymentMethod, const QVariant &description,
                                           const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startDeleteExpenseApi(const QString &expenseId, const QString &title,
                                           const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startFetchExpenseCategoriesApi(const QString &search = QString());
    Q_INVOKABLE void startAddExpenseCategoryApi(const QString &name, const QVariant &description = QVariant(),
                                                const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startUpdateExpenseCategoryApi(const QString &categoryId, const QString &name,
                                                   const QVariant &description = QVariant(),
                                                   const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startDeleteExpenseCategoryApi(const QString &categoryId, const QString &name,
                                                   const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startFetchExpensePaymentMethodsApi();

    Q_INVOKABLE void startFetchPaymentsApi(const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startFetchDuePaymentsApi();

private:
    MoneyPart m_money{[this] { return m_session.currentBranchId(); }, sharedAnswers(), this};

    // ======================================================================================
    // Reports
    // ======================================================================================
    // Fields and loads: reports/ReportsPart.h.
    QM_FORWARD(reports, bool, isReportLoading)
    QM_FORWARD_VARIANT(reports, salesReport)
    QM_FORWARD_LIST(reports, itemReportItems)
    QM_FORWARD_VARIANT(reports, itemReportSummary)
    QM_FORWARD_LIST(reports, categoryReportItems)
    QM_FORWARD_VARIANT(reports, categoryReportSummary)
    QM_FORWARD_LIST(reports, deliveryReportPlatforms)
    QM_FORWARD_VARIANT(reports, deliveryReportSummary)
    QM_FORWARD_LIST(reports, expenseReportItems)
    QM_FORWARD_VARIANT(reports, expenseReportSummary)
    QM_FORWARD_LIST(reports, cancelledOrdersReportItems)
    QM_FORWARD_LIST(reports, cancelledOrdersTopReasons)
    QM_FORWARD_VARIANT(reports, cancelledOrdersReportSummary)
    QM_FORWARD_LIST(reports, removedKotItemsReportItems)
    QM_FORWARD_VARIANT(reports, removedKotItemsReportSummary)
    QM_FORWARD_LIST(reports, taxReportBreakdown)
    QM_FORWARD_LIST(reports, taxReportByDate)
    QM_FORWARD_LIST(reports, taxReportByOrder)
    QM_FORWARD_VARIANT(reports, taxReportSummary)
    QM_FORWARD_LIST(reports, cancelledOrderRecords)

public:
    ReportsPart &reports() { return m_reports; }
    const ReportsPart &reports() const { return m_reports; }

    // Empty texts are not sent.
    Q_INVOKABLE void startFetchTaxReportApi(const QString &startDate, const QString &endDate, const QString &startTime,
                                            const QString &endTime, const QString &dateRangeType, const QString &tab);
    Q_INVOKABLE void startFetchSalesReportApi(const QString &startDate, const QString &endDate,
                                              const QString &startTime, const QString &endTime);
    Q_INVOKABLE void startFetchItemReportApi(const QString &dateRangeType, const QString &startDate,
                                             const QString &endDate, const QString &startTime, const QString &endTime);
    Q_INVOKABLE void startFetchCategoryReportApi(const QString &dateRangeType, const QString &startDate,
                                                 const QString &endDate, const QString &startTime,
                                                 const QString &endTime);
    Q_INVOKABLE void startFetchDeliveryReportApi(const QString &dateRangeType, const QString &startDate,
                                                 const QString &endDate, const QString &startTime,
                                                 const QString &endTime);
    Q_INVOKABLE void startFetchExpenseReportApi(const QString &dateRangeType, const QString &startDate = QString(),
                                                const QString &endDate = QString());
    Q_INVOKABLE void startFetchCancelledOrdersReportApi(const QString &dateRangeType, const QString &startDate,
                                                        const QString &endDate);
    Q_INVOKABLE void startFetchRemovedKotReportApi(const QString &dateRangeType, const QString &startDate,
                                                   const QString &endDate);

private:
    ReportsPart m_reports{sharedAnswers(), this};

    // ======================================================================================
    // Administration: branches
    // ======================================================================================

    // Operations: session/SessionPart.h.

public:
    Q_INVOKABLE void startFetchBranchesApi();
    // body: a JavaScript object, sent with its keys in their order.
    Q_INVOKABLE void startCreateBranchApi(const QJSValue &body, const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startUpdateBranchApi(qint64 branchId, const QJSValue &body, const QJSValue &onDone = QJSValue());
    // branch: a branch record of the list, or an object with its keys.
    Q_INVOKABLE void startSwitchBranch(const QJSValue &branch, const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startDeleteBranchApi(qint64 branchId, const QJSValue &onDone = QJSValue());

    // ======================================================================================
    // Administration: roles and permissions
    // ======================================================================================
    // Fields and operations: admin/AdminPart.h.
    QM_FORWARD_LIST(admin, roles)
    QM_FORWARD_LIST(admin, permissions)
    QM_FORWARD(admin, bool, isRolesLoading)
    QM_FORWARD_SELECTION(admin, QString, selectedRoleName, setSelectedRoleName)
    QM_FORWARD(admin, QStringList, userPermissions)
    QM_FORWARD(admin, QStringList, userRoles)
    QM_FORWARD(admin, QStringList, userRoleNames)
    QM_FORWARD(admin, bool, isUserPermissionsLoading)
    QM_FORWARD(admin, QString, whatsAppStatus)
    QM_FORWARD(admin, QString, whatsAppQr)
    QM_FORWARD(admin, QString, whatsAppAccountName)
    QM_FORWARD_VARIANT(admin, whatsAppInfo)
    QM_FORWARD(admin, bool, isWhatsAppStatusLoading)
    QM_FORWARD(admin, bool, isWhatsAppTestSending)
    QM_FORWARD(admin, bool, isWhatsAppRestarting)
    QM_FORWARD(admin, bool, isWhatsAppLoggingOut)
    Q_PROPERTY(bool isWhatsAppConnected READ isWhatsAppConnected NOTIFY whatsAppStatusChanged)

public:
    AdminPart &admin() { return m_admin; }
    const AdminPart &admin() const { return m_admin; }

    bool isWhatsAppConnected() const { return m_admin.isWhatsAppConnected(); }
    Q_INVOKABLE bool hasUserPermission(const QString &name) const { return m_admin.hasUserPermission(name); }
    void enforcePermission(QObject *context, const QString &name, const std::function<void()> &action)
    {
        m_admin.enforcePermission(context, name, action);
    }
    Q_INVOKABLE void enforcePermission(QObject *context, const QString &name, const QJSValue &action);
    Q_INVOKABLE void showPermissionDeniedDialog(QObject *context, const QString &name)
    {
        m_admin.showPermissionDeniedDialog(context, name);
    }
    static QString permissionDeniedTitle() { return AdminPart::permissionDeniedTitle(); }
    Q_INVOKABLE static QString permissionDeniedText(const QString &name) { return AdminPart::permissionDeniedText(name); }
    // Relayed from the admin part.
    Q_SIGNAL void permissionDenied(QObject *context, const QString &title, const QString &text);

    Q_INVOKABLE void startFetchUserPermissionsApi();
    Q_INVOKABLE void startFetchRolesAndPermissions();
    Q_INVOKABLE void startTogglePermission(qint64 roleId, qint64 permissionId);
    // copyFromRoleId: undefined or null for none; onDone(role or null).
    Q_INVOKABLE void startCreateRoleApi(const QString &roleName, const QVariant &copyFromRoleId = QVariant(),
                                        const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startDeleteRoleApi(qint64 roleId, const QJSValue &onDone = QJSValue());

    Q_INVOKABLE void startFetchWhatsAppStatusLiveApi(bool silent = false);
    Q_INVOKABLE void startRestartWhatsAppClientLiveApi(const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startLogoutWhatsAppClientLiveApi(const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startSendWhatsAppTestMessageLiveApi(const QString &message, const QString &phone,
                                                         const QJSValue &onDone = QJSValue());

private:
    AdminPart m_admin{m_people, sharedAnswers(), this};

    // ======================================================================================
    // Administration: settings and taxes
    // ======================================================================================
    // Fields and operations: admin/AdminPart.h.
    QM_FORWARD_VARIANT(admin, restaurantSettings)
    QM_FORWARD(admin, bool, isSettingsLoading)
    QM_FORWARD(admin, bool, isSettingsSaving)
    QM_FORWARD_LIST(admin, taxRecords)
    QM_FORWARD(admin, bool, isTaxesLoading)

public:
    Q_INVOKABLE void startFetchTaxesApi();
    Q_INVOKABLE void startFetchRestaurantSettingsApi();
    // Empty texts stand for absent values.
    Q_INVOKABLE void startUpdateRestaurantSettingsApi(const QString &name, const QString &address,
                                                      const QString &email, const QString &phoneNumber,
                                                      const QString &upiId, const QString &themeHex,
                                                      const QString &logoPath, const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startCreateTaxApi(const QString &name, double percent, const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startUpdateTaxApi(qint64 taxId, const QString &name, double percent,
                                       const QJSValue &onDone = QJSValue());
    Q_INVOKABLE void startDeleteTaxApi(qint64 taxId, const QJSValue &onDone = QJSValue());

    // ======================================================================================
    // Common operation pattern (ControllerOperation.h)
    // ======================================================================================
public:
    // Empties the nineteen data lists the store starts from.
    void _loadInitialData();
    // The domain parts (the sign-out and start-up hooks reach each).
    QList<ControllerPart *> _parts();
    // Starts a task without waiting: it runs on, an exception is logged under the name, and
    // onDone (when given) gets the result converted for JavaScript.
    void _start(QCoro::Task<> task, const char *name, const QJSValue &onDone = QJSValue());
    void _start(QCoro::Task<bool> task, const char *name, const QJSValue &onDone = QJSValue());
    void _start(QCoro::Task<Json> task, const char *name, const QJSValue &onDone = QJSValue());

private:
    void callBack(const QJSValue &onDone, const QVariant &result);
    // Re-emits each signal of the part that the controller declares too.
    void _relay(ControllerPart &part);
};
