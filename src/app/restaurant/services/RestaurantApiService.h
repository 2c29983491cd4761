#pragma once
// The one backend client of a run: transport and response envelope (RestaurantApiService.cpp),
// session and account calls (RestaurantApiSession.cpp), branch calls (RestaurantApiBranches.cpp)
// and the endpoint catalogue (RestaurantApi*Endpoints.cpp).
#include "restaurant/core/Json.h"
#include "restaurant/models/RestaurantSession.h"
#include "restaurant/services/Reply.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QCoro/QCoroTask>

#include <chrono>
#include <concepts>
#include <exception>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace quenmora::api::http {
struct Answer;
}

namespace quenmora::api {

using Json = wire::Json;

// Texts by name, in the order they are sent (query parameters, multipart text fields).
using QueryParams = QList<std::pair<QString, QString>>;
using FormFields = QueryParams;

// A request path. Built from a fixed text, or by apiPath() from a pattern and ids; a path whose
// id cannot stand as one path segment is refused, and the transport sends nothing for it.
class ApiPath {
public:
    ApiPath(const char *path) : m_text(QString::fromUtf8(path)) {}
    ApiPath(const QString &path) : m_text(path) {}
    static ApiPath refused(const QString &reason);

    bool isRefused() const { return m_refused; }
    const QString &text() const { return m_text; }
    // Why it was refused (the failure message).
    const QString &refusal() const { return m_refusal; }

private:
    ApiPath() = default;
    QString m_text;
    QString m_refusal;
    bool m_refused = false;
};

// An id written into a path: integers in decimal, texts percent-encoded as one segment.
class PathId {
public:
    template <std::integral I>
    PathId(I id) : m_text(QString::number(static_cast<qint64>(id))), m_isText(false) {}
    PathId(const QString &id) : m_text(id), m_isText(true) {}
    PathId(const char *id) : m_text(QString::fromUtf8(id)), m_isText(true) {}

    const QString &text() const { return m_text; }
    bool isText() const { return m_isText; }

private:
    QString m_text;
    bool m_isText;
};

// The text id as one percent-encoded path segment; none for "", "." and "..".
std::optional<QString> pathSegment(const QString &id);

// "/api/v1/orders/%1/items/%2" with %1, %2, ... replaced by the ids in order.
ApiPath apiPath(QStringView pattern, std::initializer_list<PathId> ids);

// A request that changes something at the server (a write), declared once where its endpoint
// is: its method and its path, a pattern whose %1, %2, ... stand for ids (apiPath()). The
// transport sends a POST, PUT, PATCH or DELETE only for a declared write, and takes only a
// confirmation as its answer: a 2xx answer whose body is a JSON object (writeEnvelopeOf, in
// ResponseEnvelope.h). Every write declared is listed (all()), so that a test reaches each one.
class Write {
public:
    // The write at one path: what the transport's writing calls take.
    struct Target {
        const Write *write;
        ApiPath path;
    };

    Write(const char *method, const char16_t *pathPattern);
    Write(QByteArray method, QString pathPattern);
    ~Write();
    Write(const Write &) = delete;
    Write &operator=(const Write &) = delete;

    const QByteArray &method() const { return m_method; }
    const QString &pattern() const { return m_pattern; }
    // The write at the path of these ids (refused as apiPath() refuses one).
    Target at(std::initializer_list<PathId> ids = {}) const { return {this, apiPath(m_pattern, ids)}; }

    // Every write declared and not yet destroyed, in the order declared.
    static const QList<const Write *> &all();

private:
    QByteArray m_method;
    QString m_pattern;
};

// A file part that could not be read: not turned into a response map, the caller handles it.
class FileReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The log texts of the transport (exposed for tests).
namespace log {
// Whether request bodies and answers are written to the debug log (credentials masked): in
// debug builds, or with the diagnostic switch QUENMORA_LOG_BODIES=1 in the environment (read
// once). Otherwise only methods, addresses and status codes are logged: bodies carry customers'
// names and phone numbers.
bool bodiesLogged();
// Sets the switch while alive, then puts it back (tests).
class ScopedBodyLogging {
public:
    explicit ScopedBodyLogging(bool on);
    ~ScopedBodyLogging();
    ScopedBodyLogging(const ScopedBodyLogging &) = delete;
    ScopedBodyLogging &operator=(const ScopedBodyLogging &) = delete;

private:
    bool m_was;
};
// A body map as "{key: value, ...}": the entry "password" left out and the value of every
// other key naming a password, token or secret hidden, at any depth.
QString requestBodyText(const Json &body);
// A response body for the log: credential values (tokens, secrets, passwords, "qr") of a JSON
// body masked, then cut to 500 characters with the truncation note.
QString responseBodyText(const QString &body);
}  // namespace log

}  // namespace quenmora::api

// Records that endpoint operations return (each from its own header).
class PosCategory;
class PosCustomer;
class PosDeliveryPlatform;
class PosItem;
struct PosMenuItems;
class PosMenu;
class PosOrderType;
class PosTable;
class PosTax;
class PosWaiter;
struct RestaurantArea;
struct RestaurantDashboardResponse;

class RestaurantApiService : public QObject {
    Q_OBJECT

public:
    using Json = quenmora::wire::Json;
    using ApiPath = quenmora::api::ApiPath;
    using QueryParams = quenmora::api::QueryParams;
    using FormFields = quenmora::api::FormFields;
    using Reply = quenmora::api::Reply;
    using Write = quenmora::api::Write;

    // The client of the configured origin.
    explicit RestaurantApiService(QObject *parent = nullptr);
    // A client of another origin (tests): scheme, host and port, no path.
    explicit RestaurantApiService(const QString &origin, QObject *parent = nullptr);
    ~RestaurantApiService() override;

    // The instance registered in the dependency container; throws when none is registered.
    static RestaurantApiService &to();

    QString origin() const { return m_origin; }

    // ---- Session (RestaurantApiSession.cpp) -------------------------------------------------
    // The token is kept in the platform's secure store, the other four parts as JSON texts in
    // the preferences, each under its own name.

    static constexpr char tokenKey[] = "restaurant_api_token";
    static constexpr char userKey[] = "restaurant_auth_user";
    static constexpr char restaurantKey[] = "restaurant_info";
    static constexpr char activeBranchKey[] = "restaurant_branch_active";
    static constexpr char branchesKey[] = "restaurant_branches_list";

    const std::optional<QString> &token() const { return m_token; }
    // Replaces the bearer token of the next requests (tests; nothing is stored).
    void setToken(std::optional<QString> token) { m_token = std::move(token); }
    // True when a token is held and not empty.
    bool isAuthenticated() const;
    const std::optional<RestaurantAuthUser> &currentUser() const { return m_currentUser; }
    const std::optional<RestaurantInfo> &restaurantInfo() const { return m_restaurantInfo; }
    const std::optional<RestaurantBranchInfo> &activeBranch() const { return m_activeBranch; }
    const QList<RestaurantBranchInfo> &branches() const { return m_branches; }
    // False after a sign-in for this run only: nothing of the session is stored.
    bool keepsSessionBetweenRuns() const { return m_keepSession; }

    // Restores the stored session; never contacts the server and never fails.
    QCoro::Task<RestaurantApiService *> init();
    // Signs in. With rememberSession false the session lives for this run only: nothing is
    // written and the parts stored by an earlier session are removed.
    QCoro::Task<RestaurantLoginResponse> login(QString email, QString password, bool rememberSession = true);
    // Ends the session here whatever the server says; always true. Throws when a stored entry
    // cannot be removed (after trying all of them).
    QCoro::Task<bool> logout();
    QCoro::Task<> updateCurrentRestaurant(RestaurantInfo restaurant);
    QCoro::Task<> setActiveBranch(RestaurantBranchInfo branch);
    // {"status", "message"[, "data"]}. Sends nothing while no admin-creation token is set.
    QCoro::Task<Reply> registerRestaurantAdmin(QString email, QString fullName, QString password, QString phone,
                                              QString restaurantName);
    // {"status", "message"}.
    QCoro::Task<Reply> sendPasswordResetLink(QString email);
    // The admin-creation token sent on sign-up (the build setting unless a deployment sets one).
    void setAdminCreationToken(const QString &token) { m_adminCreationToken = token; }

    // ---- Branches (RestaurantApiBranches.cpp) ------------------------------------------------
    // Absolute URLs under /api/v1/branches, no request log line, failures as "Network error: ".

    QCoro::Task<Reply> fetchBranches();
    QCoro::Task<Reply> createBranch(Json body);
    QCoro::Task<Reply> updateBranch(qint64 id, Json body);
    QCoro::Task<Reply> deleteBranch(qint64 id);
    QCoro::Task<Reply> switchBranch(qint64 id);

    // ---- Transport ---------------------------------------------------------------------------
    // Each request is sent once, over a connection of its own (HttpExchange.h): nothing is ever
    // sent again. Every call completes with a Reply: the response map and the HTTP status of its
    // answer. A read's map is the server's JSON object unchanged; {"status", "data"} for other
    // JSON; {"status", "message": "HTTP <code>: <reason>", "body"} for a body that is not JSON;
    // {"status": false, "message": "Connection error: ..."} when the request failed before an
    // answer was read (status 0).

    QCoro::Task<Reply> get(ApiPath path, QueryParams queryParams = {});
    // A declared write (quenmora::api::Write) takes only a confirmation as one: a 2xx answer whose
    // body is a JSON object, passed on unchanged. Any other answer comes back as a refusal with
    // "status" and "success" false, whatever its body says (quenmora::api::writeEnvelopeOf).
    // Sends the body as JSON when one is given, else an empty body.
    QCoro::Task<Reply> send(Write::Target write, std::optional<Json> body = std::nullopt);
    // A declared write as a multipart form POST: the text fields in order, then at most one file
    // part under fileField, from fileBytes or else read from filePath (a read failure throws
    // FileReadError). Failures come back as "Upload error: ...".
    QCoro::Task<Reply> sendMultipart(Write::Target write, FormFields fields,
                                     std::optional<QByteArray> fileBytes = std::nullopt,
                                     std::optional<QString> fileField = std::nullopt,
                                     std::optional<QString> fileName = std::nullopt,
                                     std::optional<QString> filePath = std::nullopt);

    // The failure form: {"status": false, "message": message}, no answer (status 0). Unless
    // delivery says it never left, the server may have acted on the request.
    static Reply failure(const QString &message, Reply::Delivery delivery = Reply::Delivery::sent);
    // The failure form of the error a request ended with: prefix and the error's text; not sent
    // when no connection was made (quenmora::api::http::NotSentError).
    static Reply failure(const QString &prefix, const std::exception &error);
    // How long a request waits for its answer (the build setting QUENMORA_ANSWER_WAIT_SECONDS,
    // 30 s by default) before it fails with "No answer from the server within ...": the wait
    // starts with the request and starts again only each time another part of
    // quenmora::api::http::progressStep bytes of the request or its answer has passed
    // (HttpExchange.h). The request is never sent again.
    std::chrono::milliseconds answerWait() const { return m_answerWait; }
    // Another wait for the requests sent from now on (tests wait less than the setting).
    void setAnswerWait(std::chrono::milliseconds wait) { m_answerWait = wait; }
    // Stops waiting for every write in flight (Cancel on a screen that waits for one): each ends
    // at once as a failure saying that the server may still have acted on it. Reads go on.
    void abandonWrites();
    // The file name and media type a multipart file part is sent with.
    static std::pair<QString, QByteArray> multipartFileNameAndType(const std::optional<QString> &fileName,
                                                                   const std::optional<QString> &filePath);

    // ---- Endpoint catalogue (declarations only; defined in RestaurantApi*Endpoints.cpp) ------
    // Each endpoint names a method, an apiPath(), a query and a body and calls the transport.

    // Every id that is text goes into its path as one percent-encoded segment; an id that cannot
    // (empty, "." or "..") sends nothing: a response map is then the failure form, a flag false
    // and a list empty. Records come from each record's fromJson, in the server's order; where a
    // list operation says "throws", an entry that is not a JSON object throws wire::ParseError.

    // Order register (RestaurantApiOrderEndpoints.cpp).
    // Query "date_range" = "today", then "status" unless the filter is empty or exactly "all".
    QCoro::Task<Reply> getOrders(std::optional<QString> statusFilter = std::nullopt);
    QCoro::Task<Reply> getOrderDetails(qint64 orderId);
    QCoro::Task<Reply> deleteOrderApi(qint64 orderId);
    QCoro::Task<Reply> updateOrderStatusApi(qint64 orderId, QString status);
    QCoro::Task<Reply> markOrderAsPaidApi(qint64 orderId, QString paymentMethod);
    QCoro::Task<Reply> cancelOrderApi(qint64 orderId, QString comment, std::optional<qint64> reasonId = std::nullopt);
    // The reply's "cancel_reasons" entries unchanged (status true), else empty.
    QCoro::Task<QList<Json>> getOrderCancelReasons();
    QCoro::Task<Reply> deleteOrderItemApi(qint64 orderId, qint64 itemId);
    QCoro::Task<Reply> updateOrderWaiterApi(qint64 orderId, qint64 waiterId);

    // POS orders (RestaurantApiOrderEndpoints.cpp).
    QCoro::Task<Reply> getOngoingPosOrders();
    QCoro::Task<Reply> getPosOrderDetails(qint64 orderId);
    QCoro::Task<Reply> submitPosOrder(Json body);
    QCoro::Task<Reply> payPosOrder(qint64 orderId, QString paymentMethod, double amount);
    QCoro::Task<Reply> getUpiQr(qint64 orderId);
    // The next order number, or none.
    QCoro::Task<std::optional<QString>> getPosOrderNumber();

    // POS catalogue (RestaurantApiPosEndpoints.cpp). The typed lists throw on a non-object entry,
    // except in the fallback requests of the menus and items, which give an empty list.
    QCoro::Task<QList<PosTable>> getPosTables();
    // The same; none when the reply was not accepted ("status" true with a "tables" list), so
    // that a caller can tell a refused or failed load from a restaurant without tables.
    QCoro::Task<std::optional<QList<PosTable>>> getPosTablesIfAnswered();
    QCoro::Task<Reply> mergePosTables(QList<qint64> sourceTableIds, qint64 targetTableId);
    QCoro::Task<QList<PosCategory>> getPosCategories();
    // The same; none when the reply's "status" was not true (an accepted reply without a
    // "categories" list gives an empty list).
    QCoro::Task<std::optional<QList<PosCategory>>> getPosCategoriesIfAnswered();
    // /pos/menus, and /menus when that gives no menus.
    QCoro::Task<QList<PosMenu>> getPosMenus();
    // The same; none when neither request was accepted ("status" true), so that a caller can
    // tell a refused or failed load from an empty menu list.
    QCoro::Task<std::optional<QList<PosMenu>>> getPosMenusIfAnswered();
    // /pos/items, and /menu-items with the same query when that gives no items.
    QCoro::Task<QList<PosItem>> getPosItems(std::optional<qint64> menuId = std::nullopt);
    // The same; none when neither request was accepted.
    QCoro::Task<std::optional<QList<PosItem>>> getPosItemsIfAnswered(std::optional<qint64> menuId = std::nullopt,
                                                                    int *httpStatus = nullptr);
    // The same dishes (all menus) as menu items, each converted as soon as it is read; empty when
    // neither request was accepted.
    QCoro::Task<PosMenuItems> getPosMenuItems();
    QCoro::Task<QStringList> getPosPhoneCodes();
    QCoro::Task<QList<PosWaiter>> getPosWaiters();
    QCoro::Task<QList<PosTax>> getPosTaxes();
    QCoro::Task<QList<PosDeliveryPlatform>> getPosDeliveryPlatforms();
    QCoro::Task<QList<PosOrderType>> getPosOrderTypes();
    // Query "search" = the text untrimmed, only when not empty.
    QCoro::Task<QList<PosCustomer>> getPosCustomers(std::optional<QString> search = std::nullopt);
    // POST /pos/customers with the caller's body, unchanged; the answer as it comes.
    QCoro::Task<Reply> createPosCustomer(Json body);

    // Kitchen tickets and waiter calls (RestaurantApiKitchenEndpoints.cpp).
    QCoro::Task<Reply> getKots();
    QCoro::Task<Reply> cancelKot(qint64 kotId);
    QCoro::Task<Reply> cancelKotItem(qint64 kotItemId);
    // The PUT, or the form-method override where the server has no PUT route (404, 405).
    QCoro::Task<Reply> updateKotStatus(qint64 kotId, QString status);
    // A status change is accepted on "status" true, "true" or 1, or when a "kot" comes back.
    static bool kotStatusAccepted(const Json &reply);
    QCoro::Task<Reply> getWaiterRequests();
    // Through the table call first when the body names a table ("table_id" or "table_hash");
    // throws wire::ParseError when its "table_hash" is neither text nor null.
    QCoro::Task<Reply> createWaiterRequest(Json body);
    // tableId: any JSON value; null means not given. The request type is sent when given (the
    // server's own otherwise: a call for a waiter).
    QCoro::Task<Reply> callWaiterApi(std::optional<QString> tableHash, Json tableId = nullptr,
                                    std::optional<QString> requestType = std::nullopt);
    // Up to three request forms; the first reply with "status" true wins, else the third's.
    QCoro::Task<Reply> resolveWaiterRequestApi(QString requestId, Json tableId = nullptr);
    // Resolves each id in turn and reports {"status": true, "message": "All requests marked
    // completed"}, or the answer of the first one refused (the rest are not sent); an empty list
    // sends one bulk request and returns its reply.
    QCoro::Task<Reply> resolveAllWaiterRequestsApi(QStringList requestIds);

    // Floor and reservations (RestaurantApiFloorEndpoints.cpp).
    QCoro::Task<Reply> getTables();
    // areaId: any JSON value, sent unchanged.
    QCoro::Task<Reply> createTable(Json areaId, int seatingCapacity, QString status, QString tableCode);
    QCoro::Task<Reply> updateTable(QString areaId, QString tableId, int seatingCapacity, QString status,
                                  QString tableCode);
    QCoro::Task<Reply> deleteTable(QString tableId);
    // key: the table's hash or its id. Sends no body at all.
    QCoro::Task<Reply> regenerateTableQrCode(QString tableKey);
    // The object entries of "areas" (status true); other entries skipped.
    QCoro::Task<QList<RestaurantArea>> getAreas();
    // The same; none when the reply was not accepted (refused or failed).
    QCoro::Task<std::optional<QList<RestaurantArea>>> getAreasIfAnswered();
    // The areas request's response map, as it came.
    QCoro::Task<Reply> getAreasAnswer();
    QCoro::Task<Reply> createArea(QString areaName);
    QCoro::Task<Reply> updateArea(QString areaId, QString areaName);
    QCoro::Task<Reply> deleteArea(QString areaId);
    QCoro::Task<Reply> getReservationsApi();
    QCoro::Task<Reply> createReservationApi(Json body);
    QCoro::Task<Reply> updateReservationApi(QString reservationId, Json body);
    QCoro::Task<Reply> deleteReservationApi(QString reservationId);

    // Menu (RestaurantApiMenuEndpoints.cpp).
    // Never throws: a failed read gives an empty list.
    QCoro::Task<QList<PosItem>> getMenuItemsList();
    // The same; none when the reply was not accepted or could not be read.
    QCoro::Task<std::optional<QList<PosItem>>> getMenuItemsListIfAnswered(int *httpStatus = nullptr);
    QCoro::Task<Reply> getMenuItemFormOptions();
    QCoro::Task<Reply> createMenuItem(Json body);
    // The photo goes under "image" when bytes or a path are given; a path that cannot be read
    // throws FileReadError.
    QCoro::Task<Reply> createMenuItemMultipart(FormFields fields, std::optional<QByteArray> imageBytes = std::nullopt,
                                              std::optional<QString> fileName = std::nullopt,
                                              std::optional<QString> filePath = std::nullopt);
    // POST (not PUT) to the item's path.
    QCoro::Task<Reply> updateMenuItem(qint64 itemId, Json body);
    QCoro::Task<Reply> updateMenuItemMultipart(qint64 itemId, FormFields fields,
                                              std::optional<QByteArray> imageBytes = std::nullopt,
                                              std::optional<QString> fileName = std::nullopt,
                                              std::optional<QString> filePath = std::nullopt);
    QCoro::Task<Reply> deleteMenuItem(qint64 itemId);
    QCoro::Task<Reply> toggleMenuItemStatus(qint64 itemId, bool available);
    // The file under "file", then "csv_file", then "upload_file": the first reply whose "status"
    // or "success" is true ends it, and so does a failed upload (its failure form); else the last
    // reply. A first attempt whose file cannot be read throws FileReadError.
    QCoro::Task<Reply> bulkImportMenuItems(std::optional<QByteArray> fileBytes, QString fileName,
                                          std::optional<QString> filePath, QString kitchen);
    QCoro::Task<Reply> createMenu(Json body);
    // The entries (objects) of "item_categories", else "categories", else "data"; no status test.
    QCoro::Task<QList<Json>> getItemCategories();
    // The item categories request's response map, as it came, and the categories it holds by
    // the rule above (none when it holds no such list).
    QCoro::Task<Reply> getItemCategoriesAnswer();
    static std::optional<QList<Json>> itemCategoriesIn(const Json &reply);
    QCoro::Task<Reply> createItemCategory(Json body);
    QCoro::Task<Reply> updateItemCategoryApi(QString categoryId, Json body);
    QCoro::Task<Reply> deleteItemCategoryApi(QString categoryId);

    // People (RestaurantApiPeopleEndpoints.cpp).
    // Query "page" = "1", "per_page" = "15", then "search" trimmed, when not empty.
    QCoro::Task<Reply> getCustomers(std::optional<QString> search = std::nullopt);
    QCoro::Task<Reply> createCustomer(Json body);
    QCoro::Task<Reply> updateCustomer(QString customerId, Json body);
    QCoro::Task<Reply> deleteCustomer(QString customerId);
    QCoro::Task<Reply> getCustomerOrders(QString customerId);
    QCoro::Task<Reply> getStaffList();
    QCoro::Task<Reply> createStaff(Json body);
    QCoro::Task<Reply> updateStaffApi(QString staffId, Json body);
    QCoro::Task<Reply> updateStaffRoleApi(QString staffId, QString roleName);
    QCoro::Task<Reply> deleteStaffApi(QString staffId);
    // /roles, and /staff/roles when that reply has no "status" true, "roles" or "data".
    QCoro::Task<Reply> getRoles();
    QCoro::Task<Reply> createRole(QString roleName, std::optional<qint64> copyFromRoleId = std::nullopt,
                                 std::optional<QList<qint64>> permissionIds = std::nullopt);
    QCoro::Task<Reply> deleteRole(qint64 roleId);
    QCoro::Task<Reply> getRolePermissions(qint64 roleId);
    QCoro::Task<Reply> toggleRolePermission(qint64 roleId, qint64 permissionId, bool enabled);
    QCoro::Task<Reply> getAllPermissions();
    QCoro::Task<Reply> getUserPermissions();
    // Query "search" untrimmed when not empty, "status" lower-cased with spaces as "_" unless
    // empty or "all", then always "all" = "true".
    QCoro::Task<Reply> getDeliveryExecutives(std::optional<QString> search = std::nullopt,
                                            std::optional<QString> statusFilter = std::nullopt);
    QCoro::Task<Reply> createDeliveryExecutive(Json body);
    QCoro::Task<Reply> updateDeliveryExecutiveApi(QString executiveId, Json body);
    QCoro::Task<Reply> deleteDeliveryExecutiveApi(QString executiveId);
    QCoro::Task<Reply> getDeliveryPhoneCodes();

    // Money and reports (RestaurantApiMoneyEndpoints.cpp).
    // Query "page" = "1", "per_page" = "50", then each value trimmed, when not empty.
    QCoro::Task<Reply> getExpenses(std::optional<QString> search = std::nullopt,
                                  std::optional<QString> startDate = std::nullopt,
                                  std::optional<QString> endDate = std::nullopt);
    QCoro::Task<Reply> getExpensePaymentMethods();
    QCoro::Task<Reply> createExpense(Json body);
    QCoro::Task<Reply> updateExpense(QString expenseId, Json body);
    QCoro::Task<Reply> deleteExpense(QString expenseId);
    QCoro::Task<Reply> getExpenseCategories(std::optional<QString> search = std::nullopt);
    QCoro::Task<Reply> createExpenseCategory(Json body);
    QCoro::Task<Reply> updateExpenseCategory(QString categoryId, Json body);
    QCoro::Task<Reply> deleteExpenseCategory(QString categoryId);
    QCoro::Task<Reply> getPayments();
    QCoro::Task<Reply> getDuePayments();
    QCoro::Task<Reply> getTaxes();
    QCoro::Task<Reply> createTax(Json body);
    QCoro::Task<Reply> updateTax(qint64 taxId, Json body);
    QCoro::Task<Reply> deleteTax(qint64 taxId);
    // Reports: each query value is sent only when not empty (and the range type when given).
    QCoro::Task<Reply> getSalesReportApi(QString startDate, QString endDate, QString startTime, QString endTime);
    QCoro::Task<Reply> getItemReportApi(QString startDate, QString endDate, std::optional<QString> dateRangeType,
                                       QString startTime, QString endTime);
    QCoro::Task<Reply> getCategoryReportApi(QString startDate, QString endDate, std::optional<QString> dateRangeType,
                                           QString startTime, QString endTime);
    QCoro::Task<Reply> getDeliveryAppReportApi(QString startDate, QString endDate,
                                              std::optional<QString> dateRangeType, QString startTime,
                                              QString endTime);
    QCoro::Task<Reply> getTaxReportApi(QString startDate, QString endDate, std::optional<QString> dateRangeType,
                                      QString startTime, QString endTime, QString tab);
    QCoro::Task<Reply> getExpenseReportApi(std::optional<QString> startDate = std::nullopt,
                                          std::optional<QString> endDate = std::nullopt,
                                          std::optional<QString> dateRangeType = std::nullopt);
    QCoro::Task<Reply> getCancelledOrdersReportApi(QString startDate, QString endDate,
                                                  std::optional<QString> dateRangeType = std::nullopt);
    QCoro::Task<Reply> getRemovedKotItemsReportApi(QString startDate, QString endDate,
                                                  std::optional<QString> dateRangeType = std::nullopt);
    // The parsed dashboard of a 2xx reply whose "status" is true; none otherwise, also when
    // the request fails or the record does not parse: then why, in *failure when given (the
    // server's message, "HTTP <code>: <reason>", the connection error or the reading error).
    QCoro::Task<std::optional<RestaurantDashboardResponse>> getDashboardData(QString *failure = nullptr,
                                                                              int *httpStatus = nullptr);

    // Settings and WhatsApp (RestaurantApiSettingsEndpoints.cpp).
    QCoro::Task<Reply> getRestaurantSettings();
    // JSON without a logo; with one, a multipart upload of the non-empty values (trimmed) and
    // the file under "logo" (failures, an unreadable file included, as "Upload error: ...").
    QCoro::Task<Reply> updateRestaurantSettings(Json body, std::optional<QString> logoPath = std::nullopt);
    QCoro::Task<Reply> getWhatsAppStatusApi();
    QCoro::Task<Reply> restartWhatsAppApi();
    QCoro::Task<Reply> logoutWhatsAppApi();
    QCoro::Task<Reply> sendWhatsAppMessageApi(QString message, QString phone);
    QCoro::Task<Reply> sendWhatsAppBillApi(qint64 orderId);

    // ---- End of the endpoint catalogue -------------------------------------------------------

private:
    using Headers = QList<std::pair<QByteArray, QByteArray>>;
    // An answer as read off the wire (HttpExchange.h).
    using Answer = quenmora::api::http::Answer;
    enum class ResponseLog { WithBody, WithoutBody };

    // The URL of a path: a path beginning "http" unchanged, else the origin followed by it.
    QUrl urlFor(const QString &path) const;
    // Accept, Content-Type and, for the configured origin only, Authorization.
    Headers _buildHeaders(const QUrl &url) const;
    bool sameOriginAsConfigured(const QUrl &url) const;

    // Sends one request, once, and reads the whole answer; throws std::runtime_error for every
    // failure before a whole answer is read. A plain http URL that is not loopback is refused.
    QCoro::Task<Answer> exchange(QByteArray method, QUrl url, Headers headers, std::optional<QByteArray> body);
    QCoro::Task<Answer> exchangeMultipart(QByteArray method, QUrl url, Headers headers, FormFields fields,
                                          QByteArray fileField, QString fileName, QByteArray mediaType,
                                          std::optional<QByteArray> content);
    // The envelope of an answer (throws when the body cannot be decoded in its charset), with its
    // status: a read's as the envelope reads every answer, a write's as only a confirmation passes.
    enum class Effect { read, write };
    Reply _processResponse(const QString &label, const QString &logUrl, const Answer &answer, ResponseLog log,
                           Effect effect);
    void _logRequest(const QString &label, const QString &url, const Json *body = nullptr) const;
    void _logResponse(const QString &label, const QString &url, int statusCode, const QString &body,
                      ResponseLog log = ResponseLog::WithBody) const;

    // Request, envelope and failure form of a JSON call: a GET when write is null, else the
    // declared write's method. failurePrefix begins the failure message.
    QCoro::Task<Reply> jsonCall(const Write *write, QString label, QUrl url, QString logUrl, Headers headers,
                                std::optional<Json> body, bool logRequest, QString failurePrefix,
                                ResponseLog log = ResponseLog::WithBody);

    // A GET whose answer, when its charset is UTF-8, is first offered to read (a large list read
    // without building a JSON tree); read must not throw, and takes the answer (returns true)
    // only after reading it as JSON, so valid UTF-8: then the reading says it was taken, with the
    // answer's status. Otherwise, and on every failure, its reply is the one get() gives. Logged
    // like every request. read runs on the worker thread (restaurant/core/OffThread.h) while this
    // request waits: it may write only to what the waiting caller alone holds.
    using AnswerReader = std::function<bool(std::string_view utf8Body)>;
    struct Reading {
        bool taken = false;  // the reader took the answer; reply then holds its status only
        Reply reply;
    };
    QCoro::Task<Reading> getReading(ApiPath path, QueryParams queryParams, AnswerReader read);
    // A reader that reads the text into `into` with read (none: not read); what read throws is
    // kept in `error`, for the caller to throw once the request is over.
    template <class Answer, class Read>
    static AnswerReader textReader(std::optional<Answer> &into, std::exception_ptr &error, Read read)
    {
        return [&into, &error, read](std::string_view body) {
            try {
                into = read(body);
            } catch (...) {
                error = std::current_exception();
                return true;
            }
            return into.has_value();
        };
    }
    // /pos/items, and /menu-items when that gives no items, read as records (QList<PosItem>) or
    // as menu items (PosMenuItems); none when neither request was accepted.
    template <class Items>
    QCoro::Task<std::optional<Items>> posItemsAnswer(std::optional<qint64> menuId, int *httpStatus);

    // The body text in the charset of the answer (throws for bytes invalid in it).
    static QString decodedBody(const Answer &answer);
    // The body as UTF-8 text: the body itself (without a byte order mark) when its charset is
    // UTF-8, else its text decoded into `decoded` (throws for bytes invalid in the charset).
    static std::string_view utf8Body(const Answer &answer, std::string &decoded);
    // Logs an answer like _logResponse, showing the beginning of a UTF-8 body without decoding
    // it whole.
    void _logResponseUtf8(const QString &label, const QString &url, int statusCode, std::string_view body) const;
    // The JSON text of a body (throws for values JSON cannot carry).
    static QByteArray encodedJson(const Json &body);
    // A URL as it is sent and logged.
    static QString shownUrl(const QUrl &url);

    // Session storage; each throws when its store is missing or refuses.
    void storePreference(const char *key, const Json &value);
    QCoro::Task<> storeSession();
    // Removes all five entries, then throws when any removal failed.
    QCoro::Task<> removeStoredSession();

    QString m_origin;
    QString m_adminCreationToken;
    std::optional<QString> m_token;
    std::optional<RestaurantAuthUser> m_currentUser;
    std::optional<RestaurantInfo> m_restaurantInfo;
    std::optional<RestaurantBranchInfo> m_activeBranch;
    QList<RestaurantBranchInfo> m_branches;
    bool m_keepSession = true;
    std::chrono::milliseconds m_answerWait;
};
