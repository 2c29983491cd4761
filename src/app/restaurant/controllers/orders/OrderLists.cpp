// Order lists and server drafts: today's orders with the local overrides laid over them, the
// status counts, and loading a draft into the cart or deleting it.
#include "restaurant/controllers/orders/OrdersDomain.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/controllers/cart/CartDomain.h"
#include "restaurant/controllers/catalogue/CatalogueDomain.h"
#include "restaurant/controllers/floor/FloorDomain.h"
#include "restaurant/controllers/kitchen/KitchenDomain.h"
#include "restaurant/controllers/orders/OrderIdentity.h"
#include "restaurant/controllers/orders/OrderLocalCopy.h"
#include "restaurant/controllers/orders/OrderStatusWords.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/RestaurantCartItem.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"

using namespace quenmora::controller;
using quenmora::DependencyContainer;
using quenmora::wire::parseIntegerText;
using quenmora::wire::present;
using quenmora::wire::textForm;

OrdersDomain::OrdersDomain(Neighbours neighbours, Hooks hooks, Answers answers, QObject *parent)
    : DomainBase(std::move(answers), parent), m_cart(neighbours.cart), m_catalogue(neighbours.catalogue),
      m_floor(neighbours.floor), m_kitchen(neighbours.kitchen), m_hooks(std::move(hooks))
{
    // The count is worked out on demand from m_orders, so a change of that list announces it even
    // when the number comes out the same.
    connect(m_orders.model(), &RestaurantListModel::changed, this, &OrdersDomain::activeOrdersCountChanged);
    // The ongoing view follows its sources.
    connect(m_orders.model(), &RestaurantListModel::changed, this, &OrdersDomain::ongoingOrdersChanged);
    connect(m_fetchedOngoingOrders.model(), &RestaurantListModel::changed, this, &OrdersDomain::ongoingOrdersChanged);
    // Closing an order changes neither list, so the ongoing view needs this third source to be
    // told that an order has left it.
    connect(this, &OrdersDomain::closedOrdersChanged, this, &OrdersDomain::ongoingOrdersChanged);
}

OrdersDomain::~OrdersDomain() = default;

void OrdersDomain::clearSessionState()
{
    // The lists loaded for the signed-in user,
    m_orders.clear();
    // A default load record goes with the emptied list, so the state of the last user's load is
    // not shown to the next one.
    setOrdersLoad({});
    m_draftOrders.clear();
    m_fetchedOngoingOrders.clear();
    // An empty object, not null: fetchOrdersApi also stores the counts as an object, so readers
    // meet one shape.
    setOrderStatusCounts(Json::object());
    // and the run's local order state.
    m_orderOverrides->clear();
    setClosedOrders({});
    // The cart goes with the user: an order sent from it whose answer was lost is no longer theirs to settle.
    _forgetLostOrder();
}

void OrdersDomain::resetBusyFlags()
{
    setIsOngoingOrdersLoading(false);
    setIsOrdersLoading(false);
}

// Empties the main list alone. Drafts, fetched ongoing orders, overrides and closed orders stay,
// unlike in clearSessionState, so the next fetchOrdersApi still lays the local overrides over what
// the server sends.
void OrdersDomain::clearLoadedData() { m_orders.clear(); }

// Counts the orders being cooked or waiting to be served. Two in the kitchen, one ready and four
// completed give 3.
int OrdersDomain::activeOrdersCount() const
{
    int n = 0;
    for (const RestaurantOrder &o : m_orders) {
        if (o.status == OrderStatus::inKitchen || o.status == OrderStatus::ready)
            ++n;
    }
    return n;
}

// Loads orders into one of two lists: isDraft picks m_draftOrders, otherwise m_orders. The status
// is passed to the server and does not choose the list. Both ways share the take step below, which
// reads the reply completely and then writes; they differ in how the outcome is recorded at the
// end.
QCoro::Task<> OrdersDomain::fetchOrdersApi(std::optional<QString> status, bool isDraft)
{
    const Load load{.name = "fetchOrdersApi",
                    .registration = Registration::clientOnly,
                    .exceptionLog = QStringLiteral("❌ [RESTAURANT ORDERS ERROR] fetchOrdersApi: ")};
    Request request = [status](RestaurantApiService &api) { return api.getOrders(status); };
    // The main list takes a numbered place on its channel, so replies that come back out of order
    // cannot put an older list over a newer one: if the second load is applied first, takeInOrder
    // turns the first one's orders away. A draft load carries a plain ticket and is not ordered
    // this way.
    const AnswerGuard::Ticket listLoad = isDraft ? m_answers.ticket() : m_answers.issue(orderListChannel);
    const Take take = [this, isDraft, listLoad](const Json &reply) {
        if (!passes(reply, SuccessTest::status))
            return false;
        // Everything is read before anything is written: one bad order drops the whole reply.
        std::optional<QList<RestaurantOrder>> orders;
        // A reply without an "orders" array leaves the optional empty: no list is written and the
        // load counts as failed. An empty array is a valid answer and does empty the list.
        if (const Json *list = present(reply, "orders"); list && list->is_array()) {
            orders.emplace();
            orders->reserve(qsizetype(list->size()));
            for (const Json &entry : *list) {
                if (!entry.is_object())
                    throw quenmora::wire::ParseError("an order is not an object: " + entry.dump());
                // The drafts offer only what Resume takes: an order the server names placed is none.
                if (isDraft && !isResumableDraft(entry))
                    continue;
                orders->append(RestaurantOrder::fromJson(entry));
            }
        }
        std::optional<Json> counts;
        if (const Json *given = present(reply, "status_counts"); given && given->is_object()) {
            counts = Json::object();
            for (auto it = given->begin(); it != given->end(); ++it) {
                // Counts may come as numbers or as text: 12 and "12" both give 12, and a value
                // that does not read as a whole number gives 0.
                const Json &v = it.value();
                (*counts)[it.key()] = v.is_number_integer() ? v.get<qint64>() : parseIntegerText(textForm(v)).value_or(0);
            }
        }
        // The two lists load independently, so either one arriving can reveal a draft that has
        // been placed; that is why both branches end in dropPlacedDrafts. The main list gets the
        // local overrides laid over it again, or a refresh would undo local changes the server
        // does not show yet.
        if (orders && isDraft) {
            m_draftOrders.replace(std::move(*orders));
            dropPlacedDrafts();
        } else if (orders && listLoad.takeInOrder()) {
            m_orders.replace(applyOrderOverrides(std::move(*orders)));
            dropPlacedDrafts();
        }
        if (counts)
            setOrderStatusCounts(std::move(*counts));
        // An answer older than one applied is no failure of the list.
        return orders.has_value();
    };
    // The draft load ignores the result of take and leaves ordersLoad alone, so a failed draft
    // load does not mark the main order list as failed.
    if (isDraft) {
        const Apply apply = [take](const Json &reply) { take(reply); };
        co_await runLoad(load, std::move(request), apply);
        co_return;
    }
    const ListLoadRecord record{.get = [this]() -> const ListLoad & { return ordersLoad(); },
                                .set = [this](const ListLoad &l) { setOrdersLoad(l); },
                                .failureText = QStringLiteral("Failed to load orders")};
    co_await runListLoad(load, record, std::move(request), take);
}

// Removes drafts that the main list shows as placed, matched by server id. A listed order proves
// this only with a status text that is not blank and not a draft word. A local copy carries no
// such text, so it proves nothing and the draft stays, as does a draft with an empty id.
void OrdersDomain::dropPlacedDrafts()
{
    QList<RestaurantOrder> kept;
    for (const RestaurantOrder &draft : m_draftOrders) {
        const qsizetype i = draft.id.isEmpty() ? -1
                                               : m_orders.indexWhere([&](const RestaurantOrder &o) { return o.id == draft.id; });
        const bool placed = i >= 0 && m_orders.at(i).statusText
                            && !m_orders.at(i).statusText->trimmed().isEmpty()
                            && !quenmora::controller::isDraftWord(*m_orders.at(i).statusText);
        if (!placed)
            kept.append(draft);
    }
    // The list is replaced only when something was dropped, which spares its views a needless
    // reset.
    if (kept.size() != m_draftOrders.size())
        m_draftOrders.replace(std::move(kept));
}

// Asks the server for the status "draft"; the true flag sends the answer to m_draftOrders and has
// every entry tested again by isResumableDraft.
QCoro::Task<> OrdersDomain::fetchDraftOrders()
{
    std::optional<QString> drafts = QStringLiteral("draft");
    co_await fetchOrdersApi(std::move(drafts), true);
}

namespace {

QString itemsWord(int n) { return n == 1 ? QStringLiteral("1 item") : QString::number(n) + QStringLiteral(" items"); }

}  // namespace

// Replaces the cart with a saved draft. The draft is fetched, tested and turned into cart lines
// first; each early return comes before clearCart, so a draft that cannot be loaded leaves the
// present cart as it was.
QCoro::Task<> OrdersDomain::loadDraftOrder(qint64 orderId)
{
    RestaurantApiService *api = DependencyContainer::find<RestaurantApiService>();
    if (!api) {
        m_cart.setIsOrderProcessing(false);
        co_return;
    }
    // Holds the cart's processing flag while this coroutine runs, so each way out below, the catch
    // included, lowers it.
    BusyFlag busy([this](bool on) { m_cart.setIsOrderProcessing(on); }, true, &m_answers);
    const AnswerGuard::Ticket asked = m_answers.ticket();
    try {
        const Json reply = co_await api->getPosOrderDetails(orderId);
        // A draft that arrives after a sign-out never reaches the next user's cart.
        if (!asked.current())
            co_return;
        const Json *draft = present(reply, "order");
        if (!passes(reply, SuccessTest::status) || !draft) {
            const Json *message = present(reply, "message");
            reportError(message ? textForm(*message) : QStringLiteral("Failed to load draft order"));
            co_return;
        }
        // Its number and customer; an answer that does not read as an order brings neither.
        RestaurantOrder header;
        // Set before the read on purpose: if fromJson throws, the assignment does not happen and
        // this number, made from the id, still names the order in the messages.
        header.orderNumber = displayOrderNumber(std::nullopt, QString::number(orderId));
        try {
            header = RestaurantOrder::fromJson(*draft);
        } catch (...) {
        }
        // Tests the raw answer, not the header, so the status counts even when the rest does not
        // read as an order.
        if (!isResumableDraft(*draft)) {
            // Placed since the list was loaded: the list catches up, the cart stays.
            reportError(orderReference(header.orderNumber)
                        + QStringLiteral(" has already been placed and is no longer a draft."));
            startDetached(fetchDraftOrders(), "fetchDraftOrders");
            co_return;
        }

        // The draft's lines as plain dishes of the loaded catalogue, at their present prices.
        // A dish named twice becomes one line with both quantities.
        QList<RestaurantCartItem> lines;
        // The count of lines given tells an empty draft from one whose dishes are all off the
        // menu; the skipped count feeds the closing warning.
        int given = 0;
        int skipped = 0;
        if (const Json *items = present(*draft, "items"); items && items->is_array()) {
            for (const Json &entry : *items) {
                ++given;
                const Json *dishId = quenmora::wire::firstPresent(entry, {"menu_item_id", "item_id"});
                const RestaurantMenuItem *dish = dishId ? m_catalogue.menuItemById(textForm(*dishId)) : nullptr;
                if (!dish) {
                    ++skipped;
                    continue;
                }
                const Json *q = present(entry, "quantity");
                // A missing or unreadable quantity becomes 1, and so do 0 and -3; a number too
                // large for int is held at the int maximum.
                const int quantity = int(std::clamp<qint64>(parseIntegerText(q ? textForm(*q) : QStringLiteral("1")).value_or(1),
                                                            1, std::numeric_limits<int>::max()));
                std::optional<QString> note;
                if (const Json *n = present(entry, "note"))
                    note = textForm(*n);
                // The portion the draft was saved with, at its price; a portion the dish no
                // longer has makes the line unloadable.
                std::optional<RestaurantMenuItemVariation> variation;
                const Json *variantId = quenmora::wire::firstPresent(entry, {"variation_id", "variant_id"});
                const QString idText = variantId ? textForm(*variantId) : QString();
                const Json *variantName = present(entry, "variation_name");
                const QString nameText = variantName ? textForm(*variantName) : QString();
                // An id of "0" stands for no variation. With id "0" and the name "Half" the lookup
                // goes by name; with id "0" and a blank name the line is the plain dish. Once an
                // id or name is given it has to resolve, otherwise the line would be sold as a
                // different portion.
                if ((!idText.isEmpty() && idText != u"0") || !nameText.trimmed().isEmpty()) {
                    variation = dishVariation(*dish, idText == u"0" ? QString() : idText, nameText);
                    if (!variation) {
                        ++skipped;
                        continue;
                    }
                }
                RestaurantCartItem line(*dish, quantity, note, variation);
                const QString key = line.cartKey();
                // Lines merge when both the dish and the cart key agree, so two portions with
                // different keys stay apart.
                const auto same = std::find_if(lines.begin(), lines.end(), [&](const RestaurantCartItem &l) {
                    return l.menuItem.id == dish->id && l.cartKey() == key;
                });
                if (same == lines.end()) {
                    lines.append(std::move(line));
                } else {
                    // Quantities 2 and 3 become 5. The sum is made in 64 bits and capped, since
                    // two large int values could overflow. A later note replaces the earlier one;
                    // a later line without a note leaves it.
                    same->quantity = int(std::min<qint64>(qint64(same->quantity) + quantity, std::numeric_limits<int>::max()));
                    if (note)
                        same->note = note;
                }
            }
        }
        if (lines.isEmpty()) {
            // Nothing could be loaded: the cart and the draft attached to it stay as they were.
            reportError(given == 0 ? QStringLiteral("Draft order has no items to load")
                                   : QStringLiteral("None of the draft order's items are on the menu"));
            co_return;
        }

        // The cart is emptied first, so that the draft id, lines, type and customer set below
        // belong to the draft and are not wiped again.
        m_cart.clearCart();
        m_cart.setDraftOrderId(orderId);
        // The cart is the draft's now: an ongoing order that was being extended is no longer
        // edited, so the next submission never sends the draft's lines to that order.
        m_cart.setEditingOrder(std::nullopt);
        m_cart.editingOrderOriginalItems().clear();
        m_cart.cartItems().replace(std::move(lines));

        const Json *type = present(*draft, "order_type");
        const QString orderTypeText = type ? textForm(*type).toLower() : QString();
        if (orderTypeText == QLatin1String("dine_in")) {
            m_cart.assignOrderType(OrderType::dineIn);
            // A table id the floor does not list selects no table; a draft without a table id does
            // not touch the selection here.
            if (const Json *tableId = present(*draft, "table_id")) {
                const QString id = textForm(*tableId);
                const qsizetype i = m_floor.tables().indexWhere([&](const RestaurantTable &t) { return t.id == id; });
                m_cart.setSelectedTable(i >= 0 ? RecordOptional<RestaurantTable>(m_floor.tables().at(i))
                                               : RecordOptional<RestaurantTable>());
            }
        } else if (orderTypeText == QLatin1String("takeaway")) {
            m_cart.assignOrderType(OrderType::takeaway);
        } else if (orderTypeText == QLatin1String("delivery")) {
            m_cart.assignOrderType(OrderType::delivery);
            // Its platform and fee.
            m_cart.setDeliveryPlatformId(header.deliveryPlatformId);
            // The id is kept even when the catalogue does not know the platform; the name is set
            // only when it does.
            if (const PosDeliveryPlatform *platform = m_catalogue.deliveryPlatformById(header.deliveryPlatformId))
                m_cart.setDeliveryPlatform(platform->name);
            m_cart.setDeliveryFee(header.deliveryFee);
        }
        // Its guests.
        if (const Json *pax = quenmora::wire::firstPresent(*draft, {"number_of_pax", "pax"}))
            if (const std::optional<qint64> guests = quenmora::wire::integerOf(*pax); guests && *guests >= 1)
                m_cart.setPaxCount(int(std::min<qint64>(*guests, std::numeric_limits<int>::max())));
        // The draft's own customer, or none.
        std::optional<QString> customerId;
        // The id inside the customer object wins; the flat "customer_id" serves when that object
        // or its id is absent. The phone below follows the same order, from the header to the flat
        // "customer_phone".
        if (const Json *customer = present(*draft, "customer"); customer && customer->is_object()) {
            if (const Json *id = present(*customer, "id"))
                customerId = textForm(*id);
        }
        if (!customerId) {
            if (const Json *id = present(*draft, "customer_id"))
                customerId = textForm(*id);
        }
        QString phone = header.customerPhone.value_or(QString());
        if (phone.isEmpty()) {
            if (const Json *flat = present(*draft, "customer_phone"))
                phone = textForm(*flat);
        }
        m_cart.takeOrderCustomer(customerId, header.customerName, phone);

        reportSuccess(QStringLiteral("Draft order loaded into cart."));
        // Counts draft lines, not pieces: one skipped line with quantity 3 is reported as "1
        // item".
        if (skipped > 0)
            reportWarning(itemsWord(skipped) + (skipped == 1 ? QStringLiteral(" of the draft is not on the menu and was skipped")
                                                             : QStringLiteral(" of the draft are not on the menu and were skipped")));
    } catch (...) {
        logLine(QStringLiteral("❌ [LOAD DRAFT ERROR]: ") + errorText(std::current_exception()));
        reportError(QStringLiteral("Error loading draft order"));
    }
}

// The one test for what may be resumed, shared by the draft list and loadDraftOrder so that both
// agree. An order without a status counts as a draft.
bool OrdersDomain::isResumableDraft(const Json &order)
{
    const Json *status = present(order, "status");
    if (!status)
        return true;
    return quenmora::controller::isDraftWord(textForm(*status));
}

QCoro::Task<> OrdersDomain::deleteDraftOrder(qint64 orderId)
{
    if (!DependencyContainer::isRegistered<RestaurantApiService>())
        co_return;
    const Operation op{.name = "deleteDraftOrder",
                       .registration = Registration::none,
                       .successBanner = SuccessBanner::fixedText,
                       .successText = QStringLiteral("Draft order deleted."),
                       .failureText = QStringLiteral("Failed to delete draft order"),
                       .exceptionBanner = QStringLiteral("Error deleting draft order"),
                       .exceptionLog = QStringLiteral("❌ [DELETE DRAFT ERROR]: "),
                       .target = QString::number(orderId)};
    Request request = [orderId](RestaurantApiService &api) { return api.deleteOrderApi(orderId); };
    // Runs once the server has accepted the deletion. The reload is detached, so the operation
    // ends without waiting for the new list.
    OnAccepted reload = [this](const Json &) -> QCoro::Task<> {
    startDetached(fetchDraftOrders(), "fetchDraftOrders");
    co_return;
    };
    co_await runOperation(op, std::move(request), std::move(reload));
}

// ---- QML entry points ---------------------------------------------------------------------------

QList<RestaurantOrder> OrdersDomain::ordersForExecutive(const QString &executiveId) const
{
    QList<RestaurantOrder> out;
    // A blank id returns nothing; without this check it would match orders whose executive id is
    // blank text.
    if (executiveId.trimmed().isEmpty())
        return out;
    for (const RestaurantOrder &order : m_orders) {
        if (order.deliveryExecutiveId && order.deliveryExecutiveId->trimmed() == executiveId.trimmed())
            out.append(order);
    }
    return out;
}
