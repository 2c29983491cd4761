/*
 * Turns the cart, catalogue, orders and people domains into what the cart panel shows, and the
 * panel's actions into calls on those domains. The lines model mirrors the cart's own list model
 * row for row, while the panel model works out its texts when they are read and merely announces
 * that something changed. Edits are written to the domains and come back through their signals.
 * Sending a ticket and billing run as detached coroutines that may outlive the model, so they
 * check for it after waiting and report their result through signals.
 */
#include "restaurant/views/pos/PosCartModel.h"

#include "restaurant/controllers/common/WriteGate.h"

#include "restaurant/controllers/cart/CartDomain.h"
#include "restaurant/controllers/catalogue/CatalogueDomain.h"
#include "restaurant/controllers/floor/TableCode.h"
#include "restaurant/controllers/orders/OrderIdentity.h"
#include "restaurant/controllers/orders/OrderLocalCopy.h"
#include "restaurant/controllers/orders/OrderTypeLabel.h"
#include "restaurant/controllers/orders/OrdersDomain.h"
#include "restaurant/controllers/people/PeopleDomain.h"
#include "restaurant/core/MoneyText.h"
#include "restaurant/models/PosTable.h"
#include "restaurant/models/RestaurantCartItem.h"
#include "restaurant/models/RestaurantCustomer.h"
#include "restaurant/models/RestaurantDeliveryExecutive.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/RestaurantOrderSubmission.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/pos/PosControllerAccess.h"
#include "restaurant/views/pos/PosRules.h"


#include <cmath>
#include "ThemeColours.h"

namespace theme = quenmora::theme;

using quenmora::money::fixed;
using quenmora::money::plainRupees;

namespace {

// Whatever is neither non-veg nor egg gets the green mark, so a food type added later shows green
// until it has a case here.
QColor lineMarkColor(FoodType type)
{
    switch (type) {
    case FoodType::nonVeg:
        return QColor(theme::rose600);
    case FoodType::egg:
        return QColor(theme::amber600);
    default:
        return QColor(theme::green600);
    }
}

}  // namespace

// ---- Lines -------------------------------------------------------------------------------------

PosCartLinesModel::PosCartLinesModel(const quenmora::views::Domains &domains, QObject *parent)
    : QAbstractListModel(parent), m_cart(domains.cart), m_count(int(m_cart.cartItems().size()))
{
    // The cards follow their lines: an added, changed or removed line adds, re-reads or takes
    // away its own card; a cart put in whole is read again whole.
    const QAbstractItemModel *cart = m_cart.cartItemsModel();
    // rowCount() answers from m_count and not from the cart's live size, so that the number moves
    // strictly between this model's begin and end calls. When a third line is added,
    // beginInsertRows() still sees 2, follow() then takes over 3, and endInsertRows() lets the
    // views read it. Calling follow() earlier or later would give the views a count that does not
    // match the announced rows.
    const auto follow = [this] {
        m_count = int(m_cart.cartItems().size());
    };
    // The begin call has to go out before the cart changes, hence the separate about-to signal.
    // The row numbers can be passed on unchanged because both lists hold the same lines in the
    // same order.
    connect(cart, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex &, int first, int last) { beginInsertRows({}, first, last); });
    connect(cart, &QAbstractItemModel::rowsInserted, this, [this, follow] {
        follow();
        endInsertRows();
        Q_EMIT countChanged();
    });
    connect(cart, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) { beginRemoveRows({}, first, last); });
    connect(cart, &QAbstractItemModel::rowsRemoved, this, [this, follow] {
        follow();
        endRemoveRows();
        Q_EMIT countChanged();
    });
    connect(cart, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from, const QModelIndex &to) {
        // Clamped to the rows announced so far. With m_count at 0 the last row becomes -1 and
        // nothing is emitted. No roles are named in the signal, so the views read the whole card
        // again.
        const int last = std::min(to.row(), m_count - 1);
        if (from.row() >= 0 && last >= from.row())
            Q_EMIT dataChanged(index(from.row()), index(last));
    });
    connect(cart, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(cart, &QAbstractItemModel::modelReset, this, [this, follow] {
        follow();
        endResetModel();
        Q_EMIT countChanged();
    });
    // A line's prices follow the order type.
    connect(&m_cart, &CartDomain::orderTypeChanged, this, [this] {
        // Without rows, index(m_count - 1) would be an invalid index, so an empty cart emits
        // nothing.
        if (m_count > 0)
            Q_EMIT dataChanged(index(0), index(m_count - 1), {LineTotalTextRole, EachTextRole});
    });
    // What may be taken off a line follows the order being edited.
    connect(&m_cart, &CartDomain::editingOrderChanged, this, [this] {
        if (m_count > 0)
            Q_EMIT dataChanged(index(0), index(m_count - 1), {CanDecreaseRole});
    });
}

int PosCartLinesModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a row has no children, so a valid parent gives 0, as Qt expects of list models.
    return parent.isValid() ? 0 : m_count;
}

QVariant PosCartLinesModel::data(const QModelIndex &index, int role) const
{
    // Checked against the live cart and not m_count, because the two can differ between a change
    // of the cart and this model's end call, and at() needs an index inside the list.
    if (index.row() < 0 || index.row() >= m_cart.cartItems().size())
        return {};
    const RestaurantCartItem &line = m_cart.cartItems().at(index.row());
    switch (role) {
    case NameRole:
        return line.menuItem.name;
    case MarkColorRole:
        return lineMarkColor(line.menuItem.foodType);
    case LineTotalTextRole:
        return plainRupees(line.totalPriceFor(m_cart.orderType()), 0);
    case PortionTextRole:
        return line.selectedVariation ? QStringLiteral("Portion: ") + line.selectedVariation->variationName : QString();
    case EachTextRole:
        return plainRupees(line.unitPriceFor(m_cart.orderType()), 0) + QStringLiteral(" each");
    case NoteRole:
        return line.note.value_or(QString());
    case HasNoteRole:
        // A note that is present but empty counts as no note.
        return line.note && !line.note->isEmpty();
    case QuantityRole:
        return line.quantity;
    case CanDecreaseRole:
        return m_cart.canDecreaseCartItemQuantity(line);
    default:
        return {};
    }
}

QHash<int, QByteArray> PosCartLinesModel::roleNames() const
{
    // QML delegates reach a role by these names, so a new role needs an entry here as well as its
    // case in data().
    return {{NameRole, "name"},         {MarkColorRole, "markColor"}, {LineTotalTextRole, "lineTotalText"},
            {PortionTextRole, "portionText"}, {EachTextRole, "eachText"}, {NoteRole, "note"},
            {HasNoteRole, "hasNote"},   {QuantityRole, "quantity"},   {CanDecreaseRole, "canDecrease"}};
}

// ---- Rules -------------------------------------------------------------------------------------

QString PosCartModel::orderNumberOf(const QString &candidate)
{
    // Text with nothing left after trimming and titleOrderNumber() becomes "1", so the callers
    // never hand an empty number to displayOrderNumber().
    const QString number = quenmora::controller::titleOrderNumber(candidate.trimmed());
    return number.isEmpty() ? QStringLiteral("1") : number;
}

bool PosCartModel::hasOpenOrder(const RestaurantTable &table)
{
    // Either mark is enough, since a table may carry only a number or only an id. A number of 0 or
    // below and an empty id count as absent.
    return (table.activeOrderNumber && *table.activeOrderNumber > 0)
           || (table.activeOrderId && !table.activeOrderId->isEmpty());
}

QString PosCartModel::orderNumberText(bool hasLines, OrderType type, const RestaurantTable *table,
                                      const QList<PosTable> &posTables, const QString &posOrderNumber,
                                      qsizetype ordersCount)
{
    const QString shown = orderNumberShown(hasLines, type, table, posTables, posOrderNumber, ordersCount);
    return shown.isEmpty() ? QStringLiteral("New Order") : quenmora::controller::orderReference(shown);
}

// Goes down a list of sources until one gives text: for a dine-in table the order listed in
// posTables, then the number or id on the table itself; after that posOrderNumber, and last one
// more than the count of orders. With 12 orders and no other source the candidate is "13". An
// empty result means there is nothing to number: no lines in the cart and no open order at a
// dine-in table.
QString PosCartModel::orderNumberShown(bool hasLines, OrderType type, const RestaurantTable *table,
                                       const QList<PosTable> &posTables, const QString &posOrderNumber,
                                       qsizetype ordersCount)
{
    const bool tableOrder = type == OrderType::dineIn && table;
    if (!hasLines && !(tableOrder && hasOpenOrder(*table)))
        return QString();
    QString candidate;
    if (tableOrder) {
        for (const PosTable &pos : posTables) {
            // Code or id is enough for a match. The id of a PosTable is a number and is turned
            // into text to compare with the string held by the RestaurantTable.
            if (pos.tableCode != table->tableCode && QString::number(pos.id) != table->id)
                continue;
            if (pos.activeOrder) {
                const QString formatted = pos.activeOrder->formattedOrderNumber.value_or(QString());
                candidate = formatted.isEmpty() ? pos.activeOrder->orderNumber : formatted;
            }
            // The first match ends the search even if it has no active order; the candidate then
            // stays empty and the table's own fields decide.
            break;
        }
        if (candidate.isEmpty()) {
            if (table->activeOrderNumber && *table->activeOrderNumber >= 1)
                candidate = QString::number(*table->activeOrderNumber);
            else
                candidate = table->activeOrderId.value_or(QString());
        }
    }
    if (candidate.isEmpty())
        candidate = posOrderNumber.trimmed();
    if (candidate.isEmpty())
        candidate = QString::number(ordersCount + 1);
    return quenmora::controller::displayOrderNumber(std::nullopt, orderNumberOf(candidate));
}

double PosCartModel::feeOf(const QString &text)
{
    // Text that typedAmount() cannot read counts as a fee of 0, which is also the value
    // isFreeDelivery() tests for.
    return quenmora::money::typedAmount(text).value_or(0.0);
}

QString PosCartModel::feeTextOf(double fee)
{
    return fee > 0 ? fixed(fee, 0) : QStringLiteral("0");
}

QString PosCartModel::shownFeeText(const QString &typed) const
{
    // Keeps the user's own typing as long as it stands for the cart's fee, so the field is not
    // rewritten under the cursor. If "40.0" reads as 40 and the cart holds 40, the text stays
    // "40.0"; once the cart's fee becomes 60 by another way, the field shows that fee instead. The
    // exact comparison of doubles works because setFeeText() sends the cart the result of this
    // same feeOf().
    const double fee = m_cart.deliveryFee();
    return feeOf(typed) == fee ? typed : feeTextOf(fee);
}

QString PosCartModel::taxLabel(const QString &name, double percent)
{
    // The rate is written with one decimal: "CGST" at 2.5 gives "CGST (2.5%)".
    return name + QStringLiteral(" (") + fixed(percent, 1) + QStringLiteral("%)");
}

// ---- Shown values ------------------------------------------------------------------------------

PosCartModel::PosCartModel(QObject *parent) : PosCartModel(quenmora::views::appDomains(), parent) {}

PosCartModel::PosCartModel(const quenmora::views::Domains &domains, QObject *parent)
    : QObject(parent), m_catalogue(domains.catalogue), m_cart(domains.cart), m_orders(domains.orders),
      m_people(domains.people), m_lines(new PosCartLinesModel(domains, this))
{
    const double fee = m_cart.deliveryFee();
    m_initialFee = feeTextOf(fee);
    // The fee has a signal of its own and stays out of the joined changed() below.
    connect(&m_cart, &CartDomain::deliveryFeeChanged, this, &PosCartModel::feeChanged);
    // Many shown values draw on several domains at once; the order number alone reads the cart,
    // the catalogue and the orders. The sources therefore share one signal, and a listener reads
    // its values again whichever source moved. A value drawn from a further source needs that
    // source connected here too, or it goes stale on screen.
    const auto notify = [this] { Q_EMIT changed(); };
    for (auto signal : {&CartDomain::editingOrderChanged, &CartDomain::selectedCustomerChanged,
                        &CartDomain::orderTypeChanged, &CartDomain::selectedTableChanged, &CartDomain::paxCountChanged,
                        &CartDomain::selectedDeliveryExecutiveChanged, &CartDomain::cartTotalsChanged})
        connect(&m_cart, signal, this, notify);
    connect(&m_catalogue, &CatalogueDomain::posOrderNumberChanged, this, notify);
    // Tables, orders and drafts feed the shown order number; the delivery executives feed
    // riderEntries() and riderIndex().
    for (RestaurantListModel *list : {m_catalogue.posTablesModel(), m_orders.ordersModel(), m_orders.draftOrdersModel(),
                                      m_people.deliveryExecutivesModel()})
        connect(list, &RestaurantListModel::changed, this, notify);
    connect(&quenmora::controller::WriteGate::instance(), &quenmora::controller::WriteGate::changed, this,
            &PosCartModel::busyChanged);
}

// submissionRunning() is a static of OrdersDomain, so the answer is not tied to this model's own
// sends.
bool PosCartModel::canSendKot() const { return !OrdersDomain::submissionRunning(); }

bool PosCartModel::isEditing() const
{
    return bool(m_cart.editingOrder());
}

QString PosCartModel::editingTitle() const
{
    const auto &order = m_cart.editingOrder();
    return order ? QStringLiteral("Editing ") + quenmora::controller::orderReference(order->orderNumber) : QString();
}

QString PosCartModel::editingKotText() const
{
    const auto &order = m_cart.editingOrder();
    // An order without ticket numbers, or with only blanks for them, gives empty text and not a
    // bare "KOT: " label.
    if (!order || !order->allKotNumbers || order->allKotNumbers->trimmed().isEmpty())
        return {};
    return QStringLiteral("KOT: ") + *order->allKotNumbers;
}

bool PosCartModel::hasCustomer() const
{
    return bool(m_cart.selectedCustomer());
}

QString PosCartModel::customerLetter() const
{
    const auto &customer = m_cart.selectedCustomer();
    return customer && !customer->name.isEmpty() ? customer->name.left(1).toUpper() : QStringLiteral("C");
}

QString PosCartModel::customerName() const
{
    const auto &customer = m_cart.selectedCustomer();
    return customer ? customer->name : QString();
}

QString PosCartModel::customerPhone() const
{
    const auto &customer = m_cart.selectedCustomer();
    return customer ? customer->phone : QString();
}

// Settles which order the cart stands for before any number is worked out: the order being edited
// comes first, then a resumed draft, and only then the static orderNumberShown() with its table
// and next-number rules.
QString PosCartModel::orderNumberShown() const
{
    // An order being extended, or a resumed draft, is shown by its own number.
    if (const auto &editing = m_cart.editingOrder())
        return quenmora::controller::displayOrderNumber(std::nullopt, orderNumberOf(editing->orderNumber));
    // A draft counts only while the cart has lines and the draft is still in the list; otherwise
    // the steps below decide. Its id is turned into text because orders hold their ids as strings.
    if (const std::optional<qint64> draft = m_cart.draftOrderId(); draft && !m_cart.cartItems().isEmpty()) {
        const QString id = QString::number(*draft);
        const qsizetype i = m_orders.draftOrders().indexWhere([&](const RestaurantOrder &o) { return o.id == id; });
        if (i >= 0)
            return quenmora::controller::displayOrderNumber(std::nullopt, orderNumberOf(m_orders.draftOrders().at(i).orderNumber));
    }
    // While the outcome of the order sent from this cart is open, the cart is shown by the number
    // it went under (the server may hold it so), not by the next number the server gives now.
    const QString next = m_orders.openOutcomeNumber().value_or(m_catalogue.posOrderNumber());
    return orderNumberShown(!m_cart.cartItems().isEmpty(), m_cart.orderType(), m_cart.selectedTable().get(),
                            m_catalogue.posTables(), next, m_orders.orders().size());
}

QString PosCartModel::orderNumberText() const
{
    const QString shown = orderNumberShown();
    return shown.isEmpty() ? QStringLiteral("New Order") : quenmora::controller::orderReference(shown);
}

QString PosCartModel::orderNumberTooltip() const
{
    const QString shown = orderNumberShown();
    if (shown.isEmpty())
        return QStringLiteral("New Order (Add items to begin)");
    return QStringLiteral("Order Number: ") + shown;
}

QString PosCartModel::orderTypeChip() const
{
    if (m_cart.orderType() == OrderType::dineIn)
        return m_cart.selectedTable() ? quenmora::controller::tableCodeLabel(m_cart.selectedTable()->tableCode)
                                  : QStringLiteral("No Table");
    return quenmora::controller::orderTypeChoiceLabel(m_cart.orderType());
}

bool PosCartModel::isDineIn() const
{
    return m_cart.orderType() == OrderType::dineIn;
}

bool PosCartModel::isDelivery() const
{
    return m_cart.orderType() == OrderType::delivery;
}

int PosCartModel::paxCount() const
{
    return m_cart.paxCount();
}

QVariantList PosCartModel::riderEntries() const
{
    // The first entry has an empty value and stands for no choice, which shifts the list by one:
    // the executive at position 0 is entry 1. riderIndex() adds this one and chooseRider() takes
    // it off again, so the three have to change together.
    QVariantList out{QVariantMap{{QStringLiteral("value"), QString()},
                                 {QStringLiteral("label"), QStringLiteral("Select Delivery Executive")}}};
    for (const RestaurantDeliveryExecutive &e : m_people.deliveryExecutives()) {
        QString label = e.name;
        if (!e.vehicleNumber.isEmpty())
            label += QStringLiteral(" (") + e.vehicleNumber + QLatin1Char(')');
        out.append(QVariantMap{{QStringLiteral("value"), e.id}, {QStringLiteral("label"), label}});
    }
    return out;
}

int PosCartModel::riderIndex() const
{
    const auto &chosen = m_cart.selectedDeliveryExecutive();
    if (!chosen)
        return 0;
    const qsizetype i = m_people.deliveryExecutives().indexWhere(
        [&](const RestaurantDeliveryExecutive &e) { return e.id == chosen->id; });
    // A chosen executive who is no longer in the list shows as entry 0. Only the display falls
    // back; the cart's choice is not touched here.
    return i < 0 ? 0 : int(i) + 1;
}

QString PosCartModel::itemsText() const
{
    return QString::number(m_cart.cartCount());
}

QString PosCartModel::subtotalText() const
{
    return plainRupees(m_cart.subtotal(), 2);
}

QVariantList PosCartModel::taxRows() const
{
    const auto row = [](const QString &label, const QString &value) {
        return QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
    };
    const quenmora::wire::Json breakdown = m_cart.taxBreakdown();
    QVariantList out;
    // Entries are read with defaults: a missing name becomes empty text, a missing percent or
    // amount becomes 0. An entry with "CGST", 2.5 and 12 gives a row labelled "CGST (2.5%)" with
    // 12 rupees as its value.
    for (const auto &entry : breakdown) {
        const QString name = QString::fromStdString(entry.value("name", std::string()));
        out.append(row(taxLabel(name, entry.value("percent", 0.0)), plainRupees(entry.value("amount", 0.0), 2)));
    }
    // No breakdown still gives one row, so the tax section is not left empty.
    if (out.isEmpty())
        out.append(row(QStringLiteral("Tax (GST)"), QStringLiteral("₹0.00 (Tax Free)")));
    return out;
}

QString PosCartModel::taxSummaryText() const
{
    // Goes by the breakdown and not by the tax amount, the same test as in taxRows(), so both
    // agree on when the cart is tax free. A breakdown whose amounts are all 0 still reads "incl.
    // Tax".
    if (m_cart.taxBreakdown().empty())
        return QStringLiteral("Tax Free");
    return QStringLiteral("incl. Tax ") + plainRupees(m_cart.tax(), 2);
}

QString PosCartModel::totalText() const
{
    return plainRupees(m_cart.totalAmount(), 2);
}

bool PosCartModel::isFreeDelivery() const
{
    return m_cart.deliveryFee() == 0.0;
}

QString PosCartModel::ongoingButtonText() const
{
    const auto &order = m_cart.editingOrder();
    if (!order)
        return QStringLiteral("Ongoing Order");
    // Calls titleOrderNumber() directly, so unlike orderNumberShown() it has no "1" to fall back
    // on for an order without a number.
    QString text = quenmora::controller::displayOrderNumber(std::nullopt, quenmora::controller::titleOrderNumber(order->orderNumber));
    if (order->allKotNumbers && !order->allKotNumbers->isEmpty())
        text += QStringLiteral(" (KOT: ") + *order->allKotNumbers + QLatin1Char(')');
    return text;
}

// ---- Actions -----------------------------------------------------------------------------------

void PosCartModel::cancelEditing()
{
    m_orders.cancelOngoingOrderEdit();
}

void PosCartModel::clearCustomer()
{
    m_cart.clearCustomer();
}

void PosCartModel::openOrderTypeChooser()
{
    m_cart.setShowOrderTypeModal(true);
}

void PosCartModel::decreasePax()
{
    // Stops at 1, so this action cannot bring the count down to 0.
    if (m_cart.paxCount() > 1)
        m_cart.setPaxCount(m_cart.paxCount() - 1);
}

void PosCartModel::increasePax()
{
    m_cart.setPaxCount(m_cart.paxCount() + 1);
}

void PosCartModel::chooseRider(int index)
{
    // Entry 0 is the placeholder, and an index past the end can come from a list that has since
    // become shorter; both clear the choice. The bound is "greater than size" because of the
    // placeholder: with 3 executives, index 3 is valid and takes at(2).
    if (index <= 0 || index > m_people.deliveryExecutives().size()) {
        m_cart.setSelectedDeliveryExecutive(std::nullopt);
        return;
    }
    m_cart.setSelectedDeliveryExecutive(m_people.deliveryExecutives().at(index - 1));
}

void PosCartModel::decreaseLine(int index)
{
    // The index is checked because at() needs a valid one. The new quantity is counted from the
    // line as it is now, and what a result of 0 means for the line is left to
    // updateCartItemQuantityAt().
    if (index >= 0 && index < m_cart.cartItems().size())
        m_cart.updateCartItemQuantityAt(index, m_cart.cartItems().at(index).quantity - 1);
}

void PosCartModel::increaseLine(int index)
{
    if (index >= 0 && index < m_cart.cartItems().size())
        m_cart.updateCartItemQuantityAt(index, m_cart.cartItems().at(index).quantity + 1);
}

void PosCartModel::removeLine(int index)
{
    m_cart.removeCartItemAt(index);
}

void PosCartModel::setFeeText(const QString &text)
{
    m_cart.setDeliveryFee(feeOf(text));
}

void PosCartModel::sendKot()
{
    // The task runs on by itself, so this returns before there is an outcome; questions about it
    // reach the view later through askAboutLostOrder().
    DomainBase::startDetached(runKot(), "sendKot");
}

void PosCartModel::sendKotPrint()
{
    DomainBase::startDetached(runKotPrint(), "sendKotPrint");
}

void PosCartModel::bill()
{
    DomainBase::startDetached(runBill(), "bill");
}

void PosCartModel::sendAgain(bool print)
{
    // This has to come before the new submission: it passes on the user's answer that the earlier
    // order was not placed. The print flag is the one sendAgainAsked() carried, so the second
    // attempt can go the same way as the first.
    m_orders.confirmCartNotPlaced();
    if (print)
        sendKotPrint();
    else
        sendKot();
}

void PosCartModel::takeCandidate(const QString &orderId)
{
    m_orders.takePlacedOrder(orderId);
}

// Raises at most one question about a submission. Orders that might be the lost one come first, as
// the user can then pick one; only without them is a plain confirmation asked for. An outcome with
// neither raises nothing. The print flag travels with the question so that sendAgain() can get it
// back.
void PosCartModel::askAboutLostOrder(const RestaurantOrderSubmission &outcome, bool print)
{
    if (!outcome.candidates.isEmpty()) {
        QVariantList offered;
        // The view gets only an id and a text for each order; the id is what takeCandidate()
        // needs.
        for (const RestaurantOrder &order : outcome.candidates)
            offered.append(QVariantMap{{QStringLiteral("id"), order.id},
                                       {QStringLiteral("text"), quenmora::controller::candidateText(order)}});
        Q_EMIT candidatesOffered(outcome.question, offered, print);
    } else if (outcome.needsResendConfirmation) {
        Q_EMIT sendAgainAsked(outcome.question, print);
    }
}

QCoro::Task<> PosCartModel::runKot()
{
    // Set only while no submission is running, so a second tap during one leaves the flag
    // describing the send already under way. The submission below is called in either case.
    if (canSendKot())
        m_lastSentPrint = false;
    // The model can be destroyed while the request is out, and the coroutine would then resume
    // with a dangling this. The QPointer lives in the coroutine's frame and is tested before a
    // member is used again.
    QPointer<PosCartModel> self(this);
    const QStringList actions{QStringLiteral("kot")};
    const RestaurantOrderSubmission outcome = co_await m_orders.submitPosOrderApi(actions);
    if (self)
        askAboutLostOrder(outcome, false);
}

QCoro::Task<> PosCartModel::runKotPrint()
{
    // An empty cart stops here, before anything is submitted, and the error is held back while
    // justSubmitted() is true. During a running submission this check is skipped and the call goes
    // on to submitPosOrderApi().
    if (canSendKot() && m_cart.cartItems().isEmpty()) {
        if (!m_orders.justSubmitted())
            RestaurantSnackbar::error(emptyCartForOrder);
        co_return;
    }
    QPointer<PosCartModel> self(this);
    if (canSendKot())
        m_lastSentPrint = true;
    // Copied before the wait: the cart can be changed or emptied by the time the answer arrives,
    // and the receipt has to list what was sent.
    QVariantList sentLines;
    for (const RestaurantCartItem &line : m_cart.cartItems())
        sentLines.append(QVariant::fromValue(line));
    const QStringList actions{QStringLiteral("kot_print")};
    const RestaurantOrderSubmission outcome = co_await m_orders.submitPosOrderApi(actions);
    if (!self)
        co_return;
    askAboutLostOrder(outcome, true);
    // The preview shows the order the server placed; a refused ticket opens nothing.
    if (outcome.created)
        Q_EMIT receiptPreviewRequested(outcome.orderValue(), sentLines);
}

// Looks for something to bill in a fixed order: the lines in the cart, then the chosen table's
// orders on the server, then the order noted on the table itself. paymentRequested() carries an
// order id, an amount and the order; three empty values mean the cart itself is to be paid.
QCoro::Task<> PosCartModel::runBill()
{
    if (!m_cart.cartItems().isEmpty()) {
        Q_EMIT paymentRequested(QVariant(), QVariant(), QVariant());
        co_return;
    }
    const auto &table = m_cart.selectedTable();
    if (m_cart.orderType() != OrderType::dineIn || !table) {
        RestaurantSnackbar::error(emptyCartForBill);
        co_return;
    }
    // A copy, because the reference above points at the cart's current selection, which can change
    // while the calls below are awaited.
    const RestaurantTable chosen = *table;
    QPointer<PosCartModel> self(this);
    // The table's orders as the server holds them now: after a merge the running bill is the
    // merged order's, and a table holding several orders never has one of them billed alone.
    QCoro::Task<std::optional<QList<RestaurantOrder>>> open = m_orders.tableOpenOrders(chosen.tableCode);
    const std::optional<QList<RestaurantOrder>> orders = co_await std::move(open);
    if (!self)
        co_return;
    if (orders && orders->size() > 1) {
        RestaurantSnackbar::warning(QStringLiteral("Table %1 has %2 running orders: settle each of them here.")
                                        .arg(quenmora::controller::tableCodeLabel(chosen.tableCode))
                                        .arg(orders->size()));
        Q_EMIT tableOrdersRequested(chosen.tableCode);
        co_return;
    }
    // An absent list, an empty one and an order whose id serverId() cannot turn into a number all
    // fall through to what the table itself knows.
    if (orders && orders->size() == 1) {
        const RestaurantOrder &order = orders->front();
        if (const std::optional<qint64> id = quenmora::controller::serverId(order.id)) {
            Q_EMIT paymentRequested(QVariant::fromValue(*id), QVariant(order.total), QVariant::fromValue(order));
            co_return;
        }
    }
    // Neither the server nor the table as known here has an order to bill.
    if (!hasOpenOrder(chosen)) {
        RestaurantSnackbar::error(emptyCartForBill);
        co_return;
    }
    // The task in a statement of its own: the table is an aggregate (see ControllerOperation.h).
    QCoro::Task<std::optional<qint64>> lookup = tableOrderId(chosen);
    const std::optional<qint64> id = co_await std::move(lookup);
    if (!self)
        co_return;
    if (!id) {
        RestaurantSnackbar::error(QStringLiteral("The running order of table %1 was not found on the server. "
                                                 "Refresh the tables and try again.")
                                      .arg(chosen.tableCode));
        co_return;
    }
    // Only the id and the total noted on the table are known on this path, so the order goes out
    // as an empty value.
    Q_EMIT paymentRequested(QVariant::fromValue(*id), QVariant(chosen.activeOrderTotal), QVariant());
}

// Takes the table by value: the copy lives in the coroutine's frame until the task ends, while a
// reference could outlast the caller's object.
QCoro::Task<std::optional<qint64>> PosCartModel::tableOrderId(RestaurantTable table)
{
    // A missing number or id is passed on as empty text, so serverOrderId() gets whichever of the
    // two the table has.
    const QString number = table.activeOrderNumber ? QString::number(*table.activeOrderNumber) : QString();
    QCoro::Task<std::optional<qint64>> lookup =
        m_orders.serverOrderId(table.activeOrderId.value_or(QString()), number);
    co_return co_await std::move(lookup);
}
