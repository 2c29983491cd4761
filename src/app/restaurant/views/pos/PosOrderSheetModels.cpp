/*
 * Backs three order sheets: merging tables, listing ongoing orders and resuming drafts. Each model
 * reads the cart, floor or orders domain, turns the records into maps of finished texts, and
 * signals when they have to be read again. Actions check their row or ids first, then run as
 * detached coroutines that hold guarded pointers wherever they go on after a wait. Loading an
 * order or draft over unsent items takes two calls: the first stores what was asked for and emits
 * the question, the second carries it out.
 */
#include "restaurant/views/pos/PosOrderSheetModels.h"

#include "restaurant/controllers/cart/CartDomain.h"
#include "restaurant/controllers/floor/FloorDomain.h"
#include "restaurant/controllers/floor/TableCode.h"
#include "restaurant/controllers/orders/OrderIdentity.h"
#include "restaurant/controllers/orders/OrderLocalCopy.h"
#include "restaurant/controllers/orders/OrderTypeLabel.h"
#include "restaurant/controllers/orders/OrdersDomain.h"
#include "restaurant/core/CountText.h"
#include "restaurant/core/MoneyText.h"
#include "restaurant/models/RestaurantCartItem.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/pos/PosControllerAccess.h"

using quenmora::money::fixed;
using quenmora::money::plainRupees;

namespace {

// Ids travel as text in the records but as numbers to the server. Zero, negatives, overflow and
// non-numeric text all give nullopt, so callers need a single test.
std::optional<qint64> wholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok && n > 0 ? std::optional<qint64>(n) : std::nullopt;
}

QString notFoundText(const QString &number)
{
    return quenmora::controller::orderReference(number)
           + QStringLiteral(" was not found on the server. Refresh the ongoing orders and try again.");
}

// What loading another order would lose: the question to confirm, empty when the cart holds
// nothing that was not sent to the kitchen.
QString discardQuestion(const CartDomain &cart, const QString &loading)
{
    // Only units not yet sent count, so a cart whose items have all gone to the kitchen is
    // replaced without a question.
    const int unsent = cart.unsentUnits();
    if (unsent <= 0)
        return QString();
    return QStringLiteral("The cart holds %1 not sent to the kitchen. %2 empties the cart, and they are lost. Continue?")
        .arg(quenmora::counts::counted(unsent, QStringLiteral("item"), QStringLiteral("items")), loading);
}

}  // namespace

// ---- Merge -------------------------------------------------------------------------------------

PosMergeModel::PosMergeModel(QObject *parent) : PosMergeModel(quenmora::views::appDomains(), parent) {}

PosMergeModel::PosMergeModel(const quenmora::views::Domains &domains, QObject *parent)
    : QObject(parent), m_cart(domains.cart), m_floor(domains.floor)
{
    // A change of the tables makes the view read the candidates again; the checked ids are kept
    // apart from the rows and survive it.
    connect(m_floor.tablesModel(), &RestaurantListModel::changed, this, &PosMergeModel::changed);
}

bool PosMergeModel::isCandidate(const RestaurantTable &table)
{
    return table.status == TableStatus::occupied || table.activeOrderTotal > 0;
}

QList<qint64> PosMergeModel::sourceIds(const QStringList &checked, qint64 targetId)
{
    QList<qint64> out;
    for (const QString &id : checked) {
        const auto n = wholeNumber(id);
        // With "4", "x" and "7" checked and 7 as the target, only 4 is sent: the text is no number
        // and a table cannot merge into itself.
        if (n && *n != targetId)
            out.append(*n);
    }
    return out;
}

QVariantList PosMergeModel::candidates() const
{
    // The present table is what the others merge into, never one of them.
    const auto &present = m_cart.selectedTable();
    QVariantList out;
    for (const RestaurantTable &t : m_floor.tables()) {
        // Without a selected table nothing is left out here; runMerge() then refuses for want of a
        // target.
        if (!isCandidate(t) || (present && present->id == t.id))
            continue;
        out.append(QVariantMap{{QStringLiteral("id"), t.id},
                               {QStringLiteral("title"), QStringLiteral("Table %1 (%2)").arg(quenmora::controller::tableCodeLabel(t.tableCode), t.areaName)},
                               {QStringLiteral("bill"), QStringLiteral("Active Bill: ") + plainRupees(t.activeOrderTotal, 0)},
                               {QStringLiteral("checked"), m_checked.contains(t.id)}});
    }
    return out;
}

QString PosMergeModel::mergeButtonText() const
{
    return QStringLiteral("Merge ") + quenmora::counts::counted(m_checked.size(), QStringLiteral("Table"), QStringLiteral("Tables"));
}

// Call this at each opening. It readies the submission for another merge and drops the tables
// checked last time.
void PosMergeModel::begin()
{
    m_submission.restart();
    m_checked.clear();
    Q_EMIT changed();
}

void PosMergeModel::toggle(const QString &tableId)
{
    // removeOne() returns false when the id was not checked, so one call both unchecks a checked
    // table and tells that an unchecked one has to be added. Appending keeps the checking order
    // that sourceIds() passes on.
    if (!m_checked.removeOne(tableId))
        m_checked.append(tableId);
    Q_EMIT changed();
}

void PosMergeModel::merge()
{
    // The model is passed as a parameter because a coroutine keeps its parameters in its own
    // frame, while a capture would die with this temporary lambda at the first suspension. The
    // wrapper also drops the bool that runMerge() returns.
    DomainBase::startDetached([](PosMergeModel *self) -> QCoro::Task<> { co_await self->runMerge(); }(this), "mergeTables");
}

QCoro::Task<bool> PosMergeModel::runMerge()
{
    const auto &present = m_cart.selectedTable();
    // No selected table and an id that is not a positive number both become 0, so one test below
    // refuses both.
    const qint64 target = present ? wholeNumber(present->id).value_or(0) : 0;
    if (target <= 0) {
        RestaurantSnackbar::error(noTargetText);
        co_return false;
    }
    const QList<qint64> sources = sourceIds(m_checked, target);
    if (sources.isEmpty()) {
        RestaurantSnackbar::error(noSourceText);
        co_return false;
    }
    // Both objects can be destroyed while the server answers, and each is checked on its own
    // afterwards.
    QPointer<PosMergeModel> self(this);
    QPointer<CartDomain> cart(&m_cart);
    // Begun only after the target and sources passed, so a refused attempt does not use up the
    // submission. A second call while one is under way stops here.
    if (!m_submission.begin())
        co_return false;
    Q_EMIT changed();
    const bool merged = co_await m_cart.mergePosTablesApi(target, sources);
    // The sheet stays, with the tables checked, until the server has the merge.
    if (self) {
        // The outcome is recorded before the signal because canMerge() reads the submission when
        // the view asks again.
        m_submission.end(merged);
        Q_EMIT changed();
        if (merged)
            Q_EMIT closeRequested();
    }
    // Only the tables the server merged are freed here; a refusal changes nothing.
    if (!merged || !cart)
        co_return false;
    // Built from the ids that were sent, not from m_checked, which may have been toggled during
    // the wait. As the ids are local, the tables are freed even when the sheet's model is already
    // gone.
    QStringList freed;
    for (qint64 id : sources)
        freed.append(QString::number(id));
    cart->mergeSelectedTables(freed);
    co_return true;
}

// ---- Ongoing orders ----------------------------------------------------------------------------

PosOngoingOrdersModel::PosOngoingOrdersModel(QObject *parent) : PosOngoingOrdersModel(quenmora::views::appDomains(), parent) {}

// The cards model holds positions into m_shown and calls cardOf() for a row's content, so a card
// is built from the order at its position. The closing reload() fills the list from what the
// orders domain already has.
PosOngoingOrdersModel::PosOngoingOrdersModel(const quenmora::views::Domains &domains, QObject *parent)
    : QObject(parent),
      m_cart(domains.cart),
      m_orders(domains.orders),
      m_cards(new RowPositionsModel([this](qsizetype source) { return cardOf(source); }, this))
{
    connect(&m_orders, &OrdersDomain::ongoingOrdersChanged, this, &PosOngoingOrdersModel::reload);
    // passing() returns no rows while the busy state shows, so the positions depend on the loading
    // flag and are worked out again when it flips.
    connect(&m_orders, &OrdersDomain::isOngoingOrdersLoadingChanged, this, [this] {
        m_cards->setPositions(passing());
        Q_EMIT changed();
    });
    // Only the "editing" mark changes: the same cards are read again.
    connect(&m_cart, &CartDomain::editingOrderChanged, this,
            [this] { m_cards->setPositions(m_cards->positions()); });
    reload();
}

// The four texts are lower-cased here so that a search can compare them directly; a missing table
// code or phone becomes empty text.
PosOngoingOrdersModel::SearchTexts PosOngoingOrdersModel::SearchTexts::of(const RestaurantOrder &order)
{
    return {order.orderNumber.toLower(), order.tableCode.value_or(QString()).toLower(), order.customerName.toLower(),
            order.customerPhone.value_or(QString()).toLower()};
}

// The argument must already be lower-cased. A hit in one field is enough: "t4" finds an order at
// table "T4" whatever its customer is called. Empty text passes every order.
bool PosOngoingOrdersModel::SearchTexts::contain(const QString &lowered) const
{
    return lowered.isEmpty() || number.contains(lowered) || table.contains(lowered) || customer.contains(lowered)
           || phone.contains(lowered);
}

bool PosOngoingOrdersModel::passesType(const RestaurantOrder &order, const QString &filter)
{
    if (filter == QLatin1String("dine_in"))
        return order.orderType == OrderType::dineIn;
    if (filter == QLatin1String("delivery"))
        return order.orderType == OrderType::delivery;
    if (filter == QLatin1String("pickup"))
        return order.orderType == OrderType::takeaway;
    // "all" ends up here, and so does a filter value that is not known: neither hides an order.
    return true;
}

// Tests a single order without the cached texts, lower-casing the search itself. The restriction
// to one table is not part of it; passing() applies that.
bool PosOngoingOrdersModel::passesFilter(const RestaurantOrder &order, const QString &filter, const QString &search)
{
    return passesType(order, filter) && SearchTexts::of(order).contain(search.toLower());
}

// 1 gives "1 active order running"; 0 and 3 give "0 active orders running" and "3 active orders
// running".
QString PosOngoingOrdersModel::countTextOf(qsizetype count)
{
    return QStringLiteral("%1 active order%2 running").arg(QString::number(count), count == 1 ? QString() : QStringLiteral("s"));
}

// Counts all ongoing orders held, not just those the filter, search or table lets through.
QString PosOngoingOrdersModel::countText() const { return countTextOf(m_shown.size()); }

bool PosOngoingOrdersModel::showsBusy() const
{
    // Loading over a list that already has orders does not count as busy, so the cards stay in
    // view during a refresh.
    return m_orders.isOngoingOrdersLoading() && m_shown.isEmpty();
}

// m_texts runs parallel to m_shown: entry i holds the search texts of order i. Both are rebuilt
// before passing() is called, since it reads them by the same index.
void PosOngoingOrdersModel::reload()
{
    m_shown = m_orders.ongoingOrders();
    m_texts.clear();
    m_texts.reserve(m_shown.size());
    for (const RestaurantOrder &order : std::as_const(m_shown))
        m_texts.append(SearchTexts::of(order));
    m_cards->setPositions(passing());
    Q_EMIT changed();
}

// Returns indexes into m_shown in list order, not orders. If only the orders at 0 and 2 pass, the
// result is {0, 2}, and those numbers reach the view as each card's "source".
QList<qsizetype> PosOngoingOrdersModel::passing() const
{
    QList<qsizetype> out;
    if (showsBusy())
        return out;
    for (qsizetype i = 0; i < m_shown.size(); ++i) {
        const RestaurantOrder &order = m_shown.at(i);
        // With a table set, delivery and pickup orders drop out even if they carry a table code,
        // as do dine-in orders without one. Codes are compared by tableCodeMatches(), not as plain
        // text.
        if (!m_table.isEmpty()
            && (order.orderType != OrderType::dineIn || !order.tableCode
                || !quenmora::controller::tableCodeMatches(m_table, *order.tableCode)))
            continue;
        if (passesType(order, m_filter) && m_texts.at(i).contain(m_search))
            out.append(i);
    }
    return out;
}

QString PosOngoingOrdersModel::itemsTextOf(const RestaurantOrder &order)
{
    qint64 units = 0;
    // A negative quantity counts as zero instead of reducing the rest: quantities 2 and -1 give "2
    // items".
    for (const RestaurantCartItem &line : order.items)
        units += std::max(0, line.quantity);
    // The stored count is used only when there are no lines; lines that add up to zero still show
    // "0 items".
    if (order.items.isEmpty())
        units = order.itemsCount.value_or(0);
    return quenmora::counts::counted(units, QStringLiteral("item"), QStringLiteral("items"));
}

// The source must be a valid index of m_shown, as the ones from passing() are; it is not checked
// here.
QVariantMap PosOngoingOrdersModel::cardOf(qsizetype source) const
{
    const RestaurantOrder &o = m_shown.at(source);
    const auto &editing = m_cart.editingOrder();
    QStringList lines;
    for (const RestaurantCartItem &line : o.items)
        lines.append(QStringLiteral("%1x %2").arg(QString::number(line.quantity), line.menuItem.name));
    // The paid and balance texts appear together, from 0.005 received upwards. A smaller amount
    // would show as 0.00 with two decimals, so both stay empty and the card shows only the total.
    return {{QStringLiteral("source"), int(source)},
            {QStringLiteral("number"), o.orderNumber},
            {QStringLiteral("table"), o.tableCode.value_or(QString())},
            {QStringLiteral("kot"), o.allKotNumbers && !o.allKotNumbers->trimmed().isEmpty()
                                        ? QStringLiteral("KOT: ") + *o.allKotNumbers
                                        : QString()},
            {QStringLiteral("type"), quenmora::controller::orderTypeLabel(o.orderType)},
            {QStringLiteral("customer"), o.customerName.isEmpty() ? QStringLiteral("Walk-in Guest") : o.customerName},
            {QStringLiteral("itemsText"), itemsTextOf(o)},
            {QStringLiteral("lines"), lines},
            {QStringLiteral("totalText"), plainRupees(o.total, 2)},
            // Part-paid: what was received and what is still owed beside the bill.
            {QStringLiteral("paidText"), o.amountPaid >= 0.005 ? plainRupees(o.amountPaid, 2) : QString()},
            {QStringLiteral("balanceText"), o.amountPaid >= 0.005 ? plainRupees(o.balanceDue(), 2) : QString()},
            {QStringLiteral("editing"), editing && editing->id == o.id}};
}

QString PosOngoingOrdersModel::emptyText() const
{
    // Only the search decides the wording: an empty list caused by the type filter or the table
    // still reads "No ongoing orders right now".
    return m_search.isEmpty() ? QStringLiteral("No ongoing orders right now") : QStringLiteral("No matching ongoing orders");
}

QString PosOngoingOrdersModel::tableTitle() const
{
    return m_table.isEmpty() ? QString()
                             : QStringLiteral("Running orders of Table ") + quenmora::controller::tableCodeLabel(m_table);
}

void PosOngoingOrdersModel::beginForTable(const QString &tableCode)
{
    // begin() has to come first because it clears m_table. The fetch it starts reports back
    // through reload(), which applies the table set below, so the restriction holds for the
    // fetched orders too.
    begin();
    m_table = tableCode.trimmed();
    m_cards->filterTo(passing());
    Q_EMIT changed();
}

// Search, table and filter are reset before the positions are worked out, so the orders already
// held show at once. Fetched ones follow when the domain signals a change.
void PosOngoingOrdersModel::begin()
{
    m_search.clear();
    m_table.clear();
    m_filter = QStringLiteral("all");
    m_cards->filterTo(passing());
    Q_EMIT changed();
    DomainBase::startDetached(m_orders.fetchOngoingOrdersApi(false), "fetchOngoingOrdersApi");
}

void PosOngoingOrdersModel::refresh()
{
    DomainBase::startDetached(m_orders.fetchOngoingOrdersApi(true), "fetchOngoingOrdersApi");
}

void PosOngoingOrdersModel::setSearchText(const QString &text)
{
    const QString lowered = text.trimmed().toLower();
    // emptyText is the one property that depends on the search, and only on whether there is one.
    // Going from "" to "t" signals; going from "t" to "t4" just filters the cards.
    const bool emptiness = lowered.isEmpty() != m_search.isEmpty();
    m_search = lowered;
    m_cards->filterTo(passing());
    if (emptiness)
        Q_EMIT changed();
}

void PosOngoingOrdersModel::setFilter(const QString &filter)
{
    m_filter = filter;
    m_cards->filterTo(passing());
    Q_EMIT changed();
}

void PosOngoingOrdersModel::billAndPay(int row)
{
    DomainBase::startDetached(runBillAndPay(row), "billAndPay");
}

// The row is the card's "source", a position in ongoingOrders, not its place among the filtered
// cards. A row out of range is ignored.
void PosOngoingOrdersModel::editOrder(int row)
{
    const QList<RestaurantOrder> orders = m_orders.ongoingOrders();
    if (row < 0 || row >= orders.size())
        return;
    const QString question = discardQuestion(m_cart, QStringLiteral("Loading ")
                                                         + quenmora::controller::orderReference(orders.at(row).orderNumber));
    if (!question.isEmpty()) {
        // The order itself is kept, not its row: the list may change while the question is open,
        // and the row could then point to another order.
        m_pendingEdit = QVariant::fromValue(orders.at(row));
        Q_EMIT discardAsked(question);
        return;
    }
    DomainBase::startDetached(runEditOrder(row), "editOrder");
}

void PosOngoingOrdersModel::editOrderAnyway()
{
    if (!m_pendingEdit.canConvert<RestaurantOrder>())
        return;
    RestaurantOrder order = m_pendingEdit.value<RestaurantOrder>();
    // Cleared before loading, so a second confirmation finds nothing to load.
    m_pendingEdit = QVariant();
    DomainBase::startDetached(loadOrder(std::move(order)), "editOrder");
}

QCoro::Task<> PosOngoingOrdersModel::runBillAndPay(int row)
{
    const QList<RestaurantOrder> orders = m_orders.ongoingOrders();
    if (row < 0 || row >= orders.size())
        co_return;
    // A copy held by the coroutine, so the id lookup, the error text and the payment request all
    // speak of the same order even if the list changes meanwhile.
    const RestaurantOrder order = orders.at(row);
    QPointer<PosOngoingOrdersModel> self(this);
    Q_EMIT closeRequested();
    QCoro::Task<std::optional<qint64>> lookup = m_orders.serverOrderId(order.id, order.orderNumber);
    const std::optional<qint64> id = co_await std::move(lookup);
    // The signal below belongs to this model, which may have gone while the id was looked up.
    if (!self)
        co_return;
    if (!id) {
        RestaurantSnackbar::error(notFoundText(order.orderNumber));
        co_return;
    }
    Q_EMIT paymentRequested(QVariant::fromValue(*id), QVariant(order.total), QVariant::fromValue(order));
}

// Loads without asking about unsent items; that question belongs to editOrder(). Callers that can
// wait for the result use this one.
QCoro::Task<> PosOngoingOrdersModel::runEditOrder(int row)
{
    const QList<RestaurantOrder> orders = m_orders.ongoingOrders();
    if (row < 0 || row >= orders.size())
        co_return;
    co_await loadOrder(orders.at(row));
}

// Takes the order by value because the caller's list may be gone before the lookup returns.
QCoro::Task<> PosOngoingOrdersModel::loadOrder(RestaurantOrder order)
{
    QPointer<PosOngoingOrdersModel> self(this);
    QPointer<OrdersDomain> ordersDomain(&m_orders);
    QPointer<CartDomain> cartDomain(&m_cart);
    Q_EMIT closeRequested();
    QCoro::Task<std::optional<qint64>> lookup = m_orders.serverOrderId(order.id, order.orderNumber);
    const std::optional<qint64> id = co_await std::move(lookup);
    // Only the two domains are needed from here on, so the load goes through even if closing the
    // sheet destroyed this model.
    if (!ordersDomain || !cartDomain)
        co_return;
    if (!id) {
        RestaurantSnackbar::error(notFoundText(order.orderNumber));
        co_return;
    }
    // The id may have been a display number; the cart has to get the one the server knows.
    order.id = QString::number(*id);
    ordersDomain->loadOngoingOrder(order);
    // Success is reported only when the cart has an order under edit after the call.
    if (cartDomain->editingOrder())
        RestaurantSnackbar::success(quenmora::controller::orderReference(order.orderNumber)
                                    + QStringLiteral(" loaded into cart. Add items and tap KOT to update."));
}

// ---- Drafts ------------------------------------------------------------------------------------

PosDraftsModel::PosDraftsModel(QObject *parent) : PosDraftsModel(quenmora::views::appDomains(), parent) {}

PosDraftsModel::PosDraftsModel(const quenmora::views::Domains &domains, QObject *parent)
    : QObject(parent), m_orders(domains.orders), m_cart(domains.cart)
{
    connect(
        m_orders.draftOrdersModel(), &RestaurantListModel::changed, this, &PosDraftsModel::changed);
}

QString PosDraftsModel::savedText(const RestaurantOrder &draft)
{
    int units = 0;
    for (const RestaurantCartItem &line : draft.items)
        units += line.quantity;
    // The minute is padded to two digits and the hour is not: five past nine reads "9:05", not
    // "9:5" or "09:05".
    const QTime t = draft.createdAt.time();
    return QStringLiteral("Saved at %1:%2 • %3 • %4")
        .arg(QString::number(t.hour()), QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0')),
             quenmora::counts::counted(units, QStringLiteral("item"), QStringLiteral("items")), plainRupees(draft.total, 2));
}

// "row" is the draft's position in draftOrders at this moment, for resume() and remove(); "id"
// stays right when the list shifts, for removeDraft().
QVariantList PosDraftsModel::cards() const
{
    QVariantList out;
    const QList<RestaurantOrder> &drafts = m_orders.draftOrders();
    for (qsizetype i = 0; i < drafts.size(); ++i) {
        const RestaurantOrder &d = drafts.at(i);
        // A table code left on a delivery or pickup draft is not shown.
        const QString table = d.orderType == OrderType::dineIn && d.tableCode && !d.tableCode->isEmpty()
                                  ? QStringLiteral("Table: ") + *d.tableCode
                                  : QString();
        out.append(QVariantMap{{QStringLiteral("row"), int(i)},
                               {QStringLiteral("id"), d.id},
                               {QStringLiteral("number"), d.orderNumber},
                               {QStringLiteral("typeBadge"), enumName(d.orderType).toUpper()},
                               {QStringLiteral("savedText"), savedText(d)},
                               {QStringLiteral("deleteQuestion"), QStringLiteral("Delete draft ") + d.orderNumber
                                                                      + QStringLiteral("? Its items are not kept anywhere else.")},
                               {QStringLiteral("tableText"), table}});
    }
    return out;
}

void PosDraftsModel::resume(int row)
{
    const QList<RestaurantOrder> &drafts = m_orders.draftOrders();
    if (row < 0 || row >= drafts.size())
        return;
    const auto id = wholeNumber(drafts.at(row).id);
    const QString question = discardQuestion(m_cart, QStringLiteral("Resuming draft ") + drafts.at(row).orderNumber);
    if (id && !question.isEmpty()) {
        // The id is kept, not the row, so a list that changes before the answer cannot resume
        // another draft.
        m_pendingResume = *id;
        Q_EMIT discardAsked(question);
        return;
    }
    Q_EMIT closeRequested();
    if (id)
        DomainBase::startDetached(m_orders.loadDraftOrder(*id), "loadDraftOrder");
}

void PosDraftsModel::resumeAnyway()
{
    if (!m_pendingResume)
        return;
    // Copied out before the reset, so a repeated confirmation does nothing. The sheet closes here
    // because resume() returned before its own close request.
    const qint64 id = *m_pendingResume;
    m_pendingResume.reset();
    Q_EMIT closeRequested();
    DomainBase::startDetached(m_orders.loadDraftOrder(id), "loadDraftOrder");
}

void PosDraftsModel::remove(int row)
{
    const QList<RestaurantOrder> &drafts = m_orders.draftOrders();
    if (row >= 0 && row < drafts.size())
        removeDraft(drafts.at(row).id);
}

// Works by id, so a draft added or removed while the deletion question was open does not shift the
// choice. Text that is no positive number is ignored.
void PosDraftsModel::removeDraft(const QString &draftId)
{
    if (const auto id = wholeNumber(draftId))
        DomainBase::startDetached(m_orders.deleteDraftOrder(*id), "deleteDraftOrder");
}
