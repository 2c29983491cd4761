#pragma once
// Orders: today's order list and the server drafts (OrderLists.cpp), placing the cart as an
// order (OrderSubmission.cpp), settling an order's payment (OrderPayment.cpp), the ongoing orders
// and adding to one (OngoingOrders.cpp), the live order operations (LiveOrders.cpp), and the
// run's local order state: the copies laid over server lists and the closed orders
// (LocalOrderState.cpp). Order identity is one rule of its own (OrderIdentity.h).
#include "restaurant/controllers/ControllerFields.h"
#include "restaurant/controllers/DomainBase.h"
#include "restaurant/controllers/common/ListLoad.h"
#include "restaurant/controllers/orders/OrderIdentity.h"
#include "restaurant/controllers/orders/OngoingUpdate.h"
#include "restaurant/controllers/orders/OrderReadBack.h"
#include "restaurant/models/RestaurantEnums.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <functional>
#include <memory>
#include <optional>

struct RestaurantOrder;
struct RestaurantOrderSubmission;
struct RestaurantPayment;
struct RestaurantSettlement;
class CartDomain;
class CatalogueDomain;
class FloorDomain;
class KitchenDomain;

class OrdersDomain : public DomainBase {
    Q_OBJECT

public:
    // What orders need of other domains. An order is built from the cart and loaded back into
    // it (cart); submission and drafts read the dishes, order types and POS tables (catalogue);
    // placing, paying and closing an order changes its table (floor) and its kitchen tickets
    // (kitchen). The neighbours are the owner's, alive as long as this one.
    struct Neighbours {
        CartDomain &cart;
        CatalogueDomain &catalogue;
        FloorDomain &floor;
        KitchenDomain &kitchen;
    };
    // The rest through callbacks; a missing one does nothing.
    struct Hooks {
        // A payment was settled: the money domain lists it at once and reads its list again.
        std::function<void(const RestaurantPayment &)> paymentRecorded;
        // Reloads the dashboard after an order was placed.
        std::function<QCoro::Task<>()> refreshDashboard;
    };

    OrdersDomain(Neighbours neighbours, Hooks hooks = {}, Answers answers = {}, QObject *parent = nullptr);
    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    ~OrdersDomain() override;

    QM_LIST(RestaurantOrder, orders);
    QM_LIST(RestaurantOrder, draftOrders);
    QM_LIST(RestaurantOrder, fetchedOngoingOrders);
    QM_OBSERVABLE(bool, isOngoingOrdersLoading, setIsOngoingOrdersLoading) = false;
    QM_OBSERVABLE(bool, isOrdersLoading, setIsOrdersLoading) = false;
    // How the order list's own loads went (the dashboard's today's orders fill it too).
    QM_CPP_OBSERVABLE(quenmora::controller::ListLoad, ordersLoad, setOrdersLoad);
    QM_JSON(orderStatusCounts, setOrderStatusCounts);
    // The orders billed, paid or closed during this run; lasts the run.
    QM_CPP_OBSERVABLE(quenmora::controller::ClosedOrders, closedOrders, setClosedOrders);
    // Plain: locally updated copies of orders by id, number and normalised keys; lasts the run.
    LazyValue<QHash<QString, RestaurantOrder>> m_orderOverrides;

public:
    // The answer channel of the loads that replace the order list (order list, dashboard): an
    // answer older than the last one applied leaves the list alone.
    static constexpr char orderListChannel[] = "orders";

    LazyValue<QHash<QString, RestaurantOrder>> &orderOverrides() { return m_orderOverrides; }
    const LazyValue<QHash<QString, RestaurantOrder>> &orderOverrides() const { return m_orderOverrides; }

    // ---- Order lists and server drafts (orders/OrderLists.cpp) ----
    // Today's orders (with the local overrides laid over them) or, with isDraft, the drafts;
    // and the status counts. No busy flag, no banner; failures are logged.
    QCoro::Task<> fetchOrdersApi(std::optional<QString> status = std::nullopt, bool isDraft = false);
    QCoro::Task<> fetchDraftOrders();
    // Drops from the drafts those today's orders name placed (a status other than draft): a draft
    // placed on another screen or terminal is offered no more once the orders reload.
    void dropPlacedDrafts();
    // Loads a server draft into the cart (busy flag isOrderProcessing); an order that is no
    // longer a draft is refused.
    QCoro::Task<> loadDraftOrder(qint64 orderId);
    // Whether the server's order may be resumed as a draft: its status, when it names one, is
    // "draft" (a draft placed since is an order of the kitchen, and sending it again would add
    // its lines a second time).
    static bool isResumableDraft(const Json &order);
    QCoro::Task<> deleteDraftOrder(qint64 orderId);

    // Entries of orders in the kitchen or ready.
    Q_PROPERTY(int activeOrdersCount READ activeOrdersCount NOTIFY activeOrdersCountChanged)
    int activeOrdersCount() const;
    Q_SIGNAL void activeOrdersCountChanged();

    // ---- Order submission (orders/OrderSubmission.cpp) and payment (orders/OrderPayment.cpp)
    // Places the cart with the server under the action list ("kot", "kot_print", "bill_payment",
    // ...); while an ongoing order is loaded it sends only what was added to it. Never throws.
    // One submission at a time: a start while one runs sends nothing and gives an empty result.
    QCoro::Task<RestaurantOrderSubmission> submitPosOrderApi(QStringList actions,
                                                             std::optional<QString> paymentMethod = std::nullopt,
                                                             std::optional<double> paidAmount = std::nullopt);
    static bool submissionRunning();
    // The cashier has answered the question a submission asked (RestaurantOrderSubmission::
    // question): the order whose answer was lost is not on the server, or the lines added to an
    // order are to go again; the next submission sends.
    void confirmCartNotPlaced();
    // The cashier has chosen which of the server's orders was placed from this cart when its
    // answer was lost (RestaurantOrderSubmission::candidates): the cart is taken as placed there.
    // False when the order is none of the candidates.
    bool takePlacedOrder(const QString &orderId);
    // An order placed from the cart whose answer was lost, not yet settled by a read-back or the
    // cashier: nothing is sent for the cart until it is.
    bool orderOutcomeOpen() const { return m_lostOrder.has_value(); }
    // The next number the server gave when that order went: the number it holds it by, if it
    // holds it. None when no such order is open.
    std::optional<QString> openOutcomeNumber() const
    {
        return m_lostOrder && !m_lostOrder->shownText.trimmed().isEmpty() ? std::optional(m_lostOrder->shownText) : std::nullopt;
    }
    // A submission the server took ended within a double tap's time: a second tap on the emptied
    // cart is the rest of that tap, not a new order, and is told nothing.
    bool justSubmitted() const;
    // Settles a server order through the POS pay request and closes it locally once settled.
    // What is recorded is at most the balance due (an amount above it is change, shown in the
    // banner). The order-status request marks it paid instead only when the server says it has
    // no pay route (404, 405), and only for the whole balance. A refusal is told with its reason;
    // an answer that never came is told as unknown, and the order is read back before anything
    // more is sent for it. Never throws.
    // orderNumber: the number the order is shown by, for the messages (else the listed order's);
    // billTotal: what is due of it as the caller shows it (else the listed order's balance, which
    // may be older: a merge changes it).
    QCoro::Task<RestaurantSettlement> settlePosOrderApi(qint64 orderId, QString method, double amount,
                                                        std::optional<QString> orderNumber = std::nullopt,
                                                        std::optional<double> billTotal = std::nullopt);
    // The same, true when settled.
    QCoro::Task<bool> payPosOrderApi(qint64 orderId, QString method, double amount);
    // The order as the server holds it now (its detail), laid over the listed copies; none when
    // it could not be read. No banner.
    QCoro::Task<std::optional<RestaurantOrder>> readOrderBack(qint64 orderId);
    // How messages name the order with this server id: by the number the order lists show
    // ("Order ORD-36"), else by the id.
    QString orderReferenceOf(qint64 orderId) const;
    // Whether a write for the order left its outcome open and it has not been settled since.
    bool awaitsReadBack(qint64 orderId) const
    {
        return m_lostAdditions.contains(orderId) || m_lostPayments.contains(orderId);
    }
    // The local bill of the cart, without the server.
    void completePayment(const QString &method);
    // The server id of an order known by its id or display number (OrderLookup.h): its id when
    // it is a server id, else the id of the listed ongoing or today's order with the same number,
    // else of the server's ongoing order with it (the lists stay as they are); none when the
    // server does not know it.
    QCoro::Task<std::optional<qint64>> serverOrderId(QString id, QString number);
    QCoro::Task<std::optional<qint64>> serverOrderId(const RestaurantOrder &order);
    // The dine-in orders open on the table of that code as the server lists them now (its
    // ongoing orders, less those closed in this run; the lists stay as they are); none when the
    // list could not be read.
    QCoro::Task<std::optional<QList<RestaurantOrder>>> tableOpenOrders(QString tableCode);

    // The UPI QR the server made for an order (orders/OrderPayment.cpp): the text to encode and
    // the payee address when it names one; none when the server gives no QR (logged).
    struct UpiQr {
        QString payload;
        std::optional<QString> payee;
    };
    QCoro::Task<std::optional<UpiQr>> fetchUpiQrApi(qint64 orderId);

    // ---- Ongoing orders (orders/OngoingOrders.cpp)
    QCoro::Task<> fetchOngoingOrdersApi(bool showLoading = true);
    // The ongoing orders the screens list: not closed, paid, completed, cancelled or draft; one
    // per order; newest first.
    QList<RestaurantOrder> ongoingOrders() const;
    // The loaded orders that name the rider; an empty id names nobody.
    QList<RestaurantOrder> ordersForExecutive(const QString &executiveId) const;
    Q_PROPERTY(QVariantList ongoingOrders READ ongoingOrdersVariant NOTIFY ongoingOrdersChanged)
    QVariantList ongoingOrdersVariant() const;
    Q_SIGNAL void ongoingOrdersChanged();
    // Loads an ongoing order into the cart to add items to it.
    void loadOngoingOrder(const RestaurantOrder &order);
    void loadOngoingOrderRecord(const QVariant &order);
    void cancelOngoingOrderEdit();
    QCoro::Task<> fetchPosOrderNumber();

    // ---- Local order state shared by the order lists (orders/LocalOrderState.cpp)
    // A server list of orders with the local copies laid over it; a copy the server has caught
    // up with (same state or later) is dropped for good.
    QList<RestaurantOrder> applyOrderOverrides(QList<RestaurantOrder> serverOrders);
    // True when the order was closed in this run (the same order as one of closedOrders).
    bool isClosedOrder(const RestaurantOrder &order) const;
    static bool isClosedOrder(const RestaurantOrder &order, const quenmora::controller::OrderKeyIndex &closedKeyIndex);
    // Closes the order known by this server id and display number for the rest of the run.
    void addClosedOrder(const std::optional<QString> &id, const std::optional<QString> &number);
    // The texts the orders were closed under.
    const QSet<QString> &closedOrderKeys() const { return m_closedOrders.keyTexts(); }

    // ---- Order identity (orders/LocalOrderState.cpp) ----
    // Letters and digits of the text, lower-cased ("ORD-0012" gives "ord0012").
    static QString normalizeOrderKey(const QString &value);
    // Whether two orders, tickets or key texts are the same order (the identity rule of
    // OrderIdentity.h). An absent first value is never the same order.
    static bool isSameOrder(const quenmora::controller::OrderKeys &a, const quenmora::controller::OrderKeys &b);

    // ---- Live order operations (orders/LiveOrders.cpp)
    // The order's detail map, or none.
    QCoro::Task<std::optional<Json>> fetchOrderDetailApi(qint64 orderId);
    QCoro::Task<QList<Json>> fetchOrderCancelReasonsApi();
    QCoro::Task<bool> updateOrderStatusLiveApi(qint64 orderId, QString status);
    QCoro::Task<bool> updateOrderWaiterLiveApi(qint64 orderId, qint64 waiterId);
    // The updated order map, or none.
    QCoro::Task<std::optional<Json>> deleteOrderItemLiveApi(qint64 orderId, qint64 itemId);
    QCoro::Task<bool> cancelOrderLiveApi(qint64 orderId, QString comment,
                                         std::optional<qint64> reasonId = std::nullopt);
    QCoro::Task<bool> deleteOrderLiveApi(qint64 orderId);
    QCoro::Task<bool> sendWhatsAppBillLiveApi(qint64 orderId);

    void clearSessionState() override;
    void resetBusyFlags() override;
    void clearLoadedData() override;

private:
    // The closed orders, for testing many orders at once.
    const quenmora::controller::OrderKeyIndex &_closedKeyIndex() const { return m_closedOrders.index(); }
    // The action flags of one submission.
    struct OrderFlags {
        bool kot = false;
        bool pay = false;
        bool bill = false;
        bool billPayment = false;
        // The session the submission was started in.
        quenmora::controller::AnswerGuard::Ticket asked{};
        // The end of the submission's whole wait (one answer wait from its start): what it
        // awaits after its write, it awaits until then at most.
        QDeadlineTimer deadline{QDeadlineTimer::Forever};
    };
    // What the caller of a settlement already knows of the order.
    struct SettlementHint {
        std::optional<QString> orderNumber;
        std::optional<QString> tableId;  // the entry of tables the order sits at
        std::optional<double> billTotal;  // what is due of the order
        bool withinSubmission = false;   // the submission's busy flag covers it
        std::optional<quenmora::controller::AnswerGuard::Ticket> asked{};  // the submission's session
        // The end of the caller's whole wait (the submission's); none: one answer wait from the
        // settlement's start.
        std::optional<QDeadlineTimer> deadline{};
    };
    // A read-back within what is left of a write's whole wait: its result, or none when the wait
    // ends first. The read runs on (its answer still lays the order over the lists), and the write
    // stays unsettled, so it is read again before anything more is sent for it.
    template <class T>
    static QCoro::Task<std::optional<T>> _within(std::function<QCoro::Task<std::optional<T>>()> read,
                                                 QDeadlineTimer deadline)
    {
        auto box = std::make_shared<std::optional<T>>();
        QCoro::Task<> filling = [](QCoro::Task<std::optional<T>> reading,
                                   std::shared_ptr<std::optional<T>> into) -> QCoro::Task<> {
            *into = co_await std::move(reading);
        }(read(), box);
        // A wait already over is not waited on at all, however soon the read might come.
        if (deadline.hasExpired()) {
            startDetached(std::move(filling), "readBack");
            co_return std::nullopt;
        }
        const bool ended = co_await awaitUntil(std::move(filling), deadline, "readBack");
        if (!ended)
            co_return std::nullopt;
        co_return *box;
    }
    QCoro::Task<RestaurantOrderSubmission> _submitNewOrder(const QStringList &actions, const OrderFlags &flags,
                                                           std::optional<QString> paymentMethod,
                                                           std::optional<double> paidAmount);
    QCoro::Task<RestaurantOrderSubmission> _submitOngoingUpdate(const QStringList &actions, const OrderFlags &flags,
                                                                std::optional<QString> paymentMethod,
                                                                std::optional<double> paidAmount);
    Json _newOrderBody(const QStringList &actions, const OrderFlags &flags, const std::optional<QString> &paymentMethod,
                       const std::optional<double> &paidAmount) const;
    QCoro::Task<RestaurantSettlement> _settlePosOrder(qint64 orderId, QString method, double amount,
                                                      SettlementHint hint);
    // One settlement as its steps need it.
    struct PaymentPlan {
        qint64 orderId = 0;
        QString method;      // as the cashier chose it (shown)
        QString wireMethod;  // as it is sent
        double tendered = 0; // what the cashier entered
        double amount = 0;   // what is recorded: at most what is due (the rest is change)
        std::optional<double> due;
        double paidBefore = 0;  // what the order had received, as this terminal knows it
        bool paidInFullBefore = false;
        QString reference;   // "Order ORD-38"
        SettlementHint hint;
        QDeadlineTimer deadline{QDeadlineTimer::Forever};  // the end of the settlement's whole wait
        quenmora::controller::PaymentNote note() const;
    };
    PaymentPlan _paymentPlan(qint64 orderId, QString method, double amount, SettlementHint hint) const;
    // The payment sent: the pay route, or the mark-paid route where the server has no pay route.
    QCoro::Task<Reply> _sendPayment(const PaymentPlan &plan);
    // What follows each outcome of the answer.
    RestaurantSettlement _paymentAnswered(const PaymentPlan &plan, const Json &reply);
    QCoro::Task<RestaurantSettlement> _paymentRefused(const PaymentPlan &plan, const Json &reply,
                                                      quenmora::controller::AnswerGuard::Ticket asked);
    QCoro::Task<RestaurantSettlement> _paymentReadBack(const PaymentPlan &plan, const quenmora::controller::PaymentNote &note,
                                                       QString failure, quenmora::controller::AnswerGuard::Ticket asked);
    // A payment whose answer was lost before: settled before this one is sent. True (with the
    // settlement) when nothing more is to be sent.
    QCoro::Task<bool> _settleLostPayment(const PaymentPlan &plan, RestaurantSettlement &settlement,
                                         quenmora::controller::AnswerGuard::Ticket asked);
    // A payment the server recorded: the order closed here (paid in full or on account), its
    // ticket, table, lists and the payment list; told as given.
    RestaurantSettlement _paymentRecorded(const PaymentPlan &plan, double recorded,
                                          std::optional<RestaurantOrder> answered, QString text);
    // The entry of tables a dine-in order sits at (by its table code; the selected table when it
    // is that one); none for other orders.
    std::optional<QString> _orderTableId(const RestaurantOrder &order) const;

    // When the last submission the server took ended.
    QDateTime m_lastSubmitted;
    // Writes whose answer left the outcome open, each with its note, until a read-back or the
    // cashier settles them: nothing more is sent for the cart or the order meanwhile.
    std::optional<quenmora::controller::NewOrderNote> m_lostOrder;
    // The cashier answered a question about it: the next submission sends.
    bool m_lostOrderResend = false;
    // The candidates the cashier was asked to choose from.
    QList<RestaurantOrder> m_lostOrderCandidates;
    QHash<qint64, quenmora::controller::AdditionNote> m_lostAdditions;
    QSet<qint64> m_additionResend;  // the cashier said: send the lines again
    QHash<qint64, quenmora::controller::PaymentNote> m_lostPayments;

    // What the cart would place now, as the note of a new order.
    quenmora::controller::NewOrderNote _newOrderNote() const;
    // Today's orders as the server lists them now (the lists stay as they are); none when they
    // could not be read.
    QCoro::Task<std::optional<QList<RestaurantOrder>>> _ordersNow();
    // What the server holds of the order placed from the cart whose answer was lost.
    QCoro::Task<quenmora::controller::OrderWriteOutcome> _readBackLostOrder(QDeadlineTimer deadline);
    // readOrderBack within what is left of a write's whole wait.
    QCoro::Task<std::optional<RestaurantOrder>> _readOrderBackWithin(qint64 orderId, QDeadlineTimer deadline);
    // Settles a lost order before anything more is sent for the cart: what the submission is to
    // do next. Sends nothing itself.
    enum class LostOrderStep {
        send,          // it is not on the server: the cart goes as a new order
        stop,          // nothing is sent (told why)
        placed,        // the cart as it is was placed there: what follows a placed order follows
        sendAsUpdate,  // it was placed and the cart holds more since: the rest goes as an update
    };
    QCoro::Task<LostOrderStep> _settleLostOrder(RestaurantOrderSubmission &outcome, const OrderFlags &flags);
    void _forgetLostOrder();
    // Tells what a read-back found of a lost order that it did not find placed, and what is asked.
    // failure: what the answer of the send that was just made was; empty when the read-back
    // settles an earlier send.
    void _reportLostOrder(const quenmora::controller::OrderWriteOutcome &found, RestaurantOrderSubmission &outcome,
                          const QString &failure = {});
    // The lists after a submission that placed nothing (or may have).
    void _refreshAfterNothingPlaced(const OrderFlags &flags);
    // A placed order as the steps after placing need it.
    struct Placed {
        std::optional<qint64> id;
        std::optional<QString> displayNumber;
        std::optional<QString> tableId;  // the entry of tables it sits at
        double total = 0;
        bool wasDraft = false;
    };
    Placed _placedOf(const RestaurantOrder &order, std::optional<QString> tableId, bool wasDraft) const;
    // What follows a placed order: its payment (billed at once), closing, the reloads, the cart
    // emptied, the banner.
    QCoro::Task<RestaurantOrderSubmission> _afterNewOrder(const QStringList &actions, const OrderFlags &flags,
                                                          std::optional<QString> paymentMethod,
                                                          std::optional<double> paidAmount,
                                                          RestaurantOrderSubmission result, Placed placed);
    // The cart taken as placed in the server's order: cleared when it holds no more than was
    // placed (true), else turned into an edit of that order whose further lines go as an update.
    bool _takeAsPlaced(const RestaurantOrder &placed, RestaurantOrderSubmission &outcome);
    // What an order holds before lines are added to it, as this terminal knows it, and the lines.
    quenmora::controller::AdditionNote _additionNote(qint64 orderId,
                                                     const QList<quenmora::controller::ongoing::AddedLine> &added) const;
    // Asks the cashier whether lines whose answer was lost go again, showing what the order holds.
    void _askAboutAddition(const quenmora::controller::AdditionNote &note, const RestaurantOrder &held,
                           const QString &reference, RestaurantOrderSubmission &result);
    // The cart made an edit of the server's order placed from it: each line's units the order
    // holds count as sent.
    void _editPlacedOrder(const RestaurantOrder &placed);
    CartDomain &m_cart;
    CatalogueDomain &m_catalogue;
    FloorDomain &m_floor;
    KitchenDomain &m_kitchen;
    Hooks m_hooks;
};
