// The cart: its lines, the bill figures derived from them, and the small edits of the order being
// built (order type, customer, table, table merge and status).
#include "restaurant/controllers/cart/CartDomain.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/controllers/cart/BillFigures.h"
#include "restaurant/controllers/floor/TableCode.h"
#include "restaurant/controllers/floor/TableRelease.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/RestaurantCartItem.h"
#include "restaurant/models/RestaurantCustomer.h"
#include "restaurant/models/RestaurantDeliveryExecutive.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/models/RestaurantTaxRecord.h"
#include "restaurant/services/RestaurantApiService.h"

#include <algorithm>
#include <cmath>

using namespace quenmora::controller;

namespace {

// The record a QML value holds, or none.
template <class T>
std::optional<T> recordOf(const QVariant &value)
{
    // Only the exact type is taken. QVariant::value returns a default-made T when it cannot
    // convert, which would pass for a real but empty record.
    if (value.metaType() == QMetaType::fromType<T>())
        return value.value<T>();
    return std::nullopt;
}

// QML can hand over an undefined or a null value; both count as not given.
bool absent(const QVariant &value) { return !value.isValid() || value.isNull(); }

}  // namespace

// ---- Running figures ---------------------------------------------------------------------------

// The figures of the cart kept in step with its rows. Each row's share (its total at the order
// type, its units, its taxes) is remembered, so that a changed row adds its difference; only a
// change of every row (a reset, the order type) walks the whole cart again. Tax names and rates
// are looked up when the bill is read.
struct CartDomain::CartTotals {
    // A sum whose error stays that of about one rounding over any number of additions and
    // removals (compensated summation), so that a cart whose lines come and go never drifts.
    class RunningSum {
    public:
        // m_sum holds the rounded sum and m_carry what the rounding lost. Adding 1 to 1e16 leaves
        // m_sum at 1e16 and puts 1 in the carry; taking 1e16 away again gives 1, where a plain
        // double would give 0.
        void add(double x)
        {
            const double t = m_sum + x;
            // The lost part comes out right only if the larger operand is the one t is subtracted
            // from, hence the two branches. The order of these operations must stay, as
            // algebraically they cancel to nothing.
            if (std::abs(m_sum) >= std::abs(x))
                m_carry += (m_sum - t) + x;
            else
                m_carry += (x - t) + m_sum;
            m_sum = t;
        }
        double value() const { return m_sum + m_carry; }

    private:
        double m_sum = 0.0;
        double m_carry = 0.0;
    };

    // What a row added to the sums, kept so that exactly this can be taken away later. By the time
    // the model reports a removal or a change, the old line is gone from it.
    struct Row {
        QString dishId;
        QString key;           // cartKey
        double total = 0.0;    // unit price at the order type times quantity
        int quantity = 0;
        QList<qint64> taxIds;  // as the dish names them (a repeated id taxes twice)
    };
    // Inside CartTotals this name hides the TaxBase of BillFigures.h; billInput turns one into the
    // other.
    struct TaxBase {
        qint64 id = 0;
        RunningSum base;  // sum of the totals of the rows naming the tax, once per naming
        // Decides when a tax leaves the list. The base cannot, because a dish priced at 0 names
        // its tax and adds nothing.
        int namings = 0;  // how many times the rows name it
    };

    // Row i here stands for line i of the cart model. The handlers below depend on this, so every
    // change of the model has to reach them, in order.
    QList<Row> rows;
    RunningSum subtotal;
    int nonFiniteRows = 0;  // rows whose total is not a number: the sums leave them out
    int units = 0;
    QList<TaxBase> taxes;  // in order of first appearance while walking the cart
    // Set when a removal, a middle insertion or a change of tax ids may have altered which tax
    // appears first. The sorting waits until billInput needs the order.
    bool taxOrderStale = false;
    // Lines are counted beside units, so that a dish leaves the map when its last line goes and
    // not when its units happen to be 0.
    struct DishShare {
        int units = 0;
        int lines = 0;
    };
    QHash<QString, DishShare> byDish;  // dishes with at least one line
    // The lowest row for each cart key, valid only while keysStale is false; firstRowWithKey
    // rebuilds it when needed.
    QHash<QString, qsizetype> firstRowByKey;
    bool keysStale = false;

    static Row rowOf(const RestaurantCartItem &line, OrderType type)
    {
        return {line.menuItem.id, line.cartKey(), line.unitPriceFor(type) * line.quantity, line.quantity,
                line.menuItem.taxIds.value_or(QList<qint64>{})};
    }

    // Adds (sign 1) or takes away (sign -1) a row's share.
    void count(const Row &row, int sign)
    {
        // An infinity must stay out of the running sum: taking it away again would leave NaN for
        // good. Such rows are only counted, and while there are some billInput adds up the rows
        // directly.
        if (std::isfinite(row.total))
            subtotal.add(sign * row.total);
        else
            nonFiniteRows += sign;
        units += sign * row.quantity;
        DishShare &dish = byDish[row.dishId];
        dish.units += sign * row.quantity;
        dish.lines += sign;
        // Removing the entry ends the life of the reference dish, so this stays its last use.
        if (dish.lines == 0)
            byDish.remove(row.dishId);
        // A row of 100 naming tax 7 twice passes here twice, adding 200 to the base and 2 to the
        // namings; taking the row away undoes both.
        for (qint64 id : row.taxIds) {
            auto it = std::find_if(taxes.begin(), taxes.end(), [id](const TaxBase &t) { return t.id == id; });
            // A new tax goes to the end, which is its right place when rows are added in cart
            // order. The callers mark the order stale in the other cases.
            if (it == taxes.end())
                it = taxes.insert(taxes.end(), TaxBase{id, {}, 0});
            // The naming below is counted even when the total is not finite, so the tax stays in
            // the list and billInput can still work out its base.
            if (std::isfinite(row.total))
                it->base.add(sign * row.total);
            it->namings += sign;
        }
    }

    // Taxes no row names any more leave the bill.
    void dropUnnamedTaxes()
    {
        taxes.removeIf([](const TaxBase &t) { return t.namings <= 0; });
    }

    // Starts from nothing and walks the lines in order, so the taxes come out in order of first
    // appearance. The key index is left stale and built only if a key is looked up.
    void rebuild(const QList<RestaurantCartItem> &lines, OrderType type)
    {
        *this = CartTotals();
        rows.reserve(lines.size());
        for (const RestaurantCartItem &line : lines) {
            rows.append(rowOf(line, type));
            count(rows.constLast(), 1);
        }
        keysStale = true;
    }

    // first and last are both included, as the model's signals give them, and lines already holds
    // the new rows.
    void inserted(const QList<RestaurantCartItem> &lines, qsizetype first, qsizetype last, OrderType type)
    {
        // Taken before the loop, since rows grows inside it.
        const bool atEnd = first == rows.size();
        for (qsizetype i = first; i <= last; ++i) {
            rows.insert(i, rowOf(lines.at(i), type));
            count(rows.at(i), 1);
            // Keeps the index usable when lines are appended, the usual result of adding a dish,
            // so the next add need not rebuild it. A key already known keeps its earlier row.
            if (atEnd && !keysStale && !firstRowByKey.contains(rows.at(i).key))
                firstRowByKey.insert(rows.at(i).key, i);
        }
        // A row put in the middle shifts the rows after it and may name a tax before its former
        // first row does.
        if (!atEnd) {
            taxOrderStale = true;
            keysStale = true;
        }
        emptied();
    }

    // Needs no lines from the model, as the remembered rows hold what has to be taken away.
    void removed(qsizetype first, qsizetype last)
    {
        // Goes backwards so that the indexes still to be visited do not move.
        for (qsizetype i = last; i >= first; --i) {
            // With rows naming [5] and [7, 5] the order is 5, 7; once the first row goes it is 7,
            // 5.
            if (!rows.at(i).taxIds.isEmpty())
                taxOrderStale = true;
            count(rows.at(i), -1);
            rows.removeAt(i);
        }
        dropUnnamedTaxes();
        // Runs after the rows are gone, because it searches the remaining ones by their new
        // positions.
        keysRemoved(first, last);
        emptied();
    }

    // The key index after rows first to last went: later rows move up, and a key whose first row
    // went is looked for among the rows after it (the next add finds its line at once).
    void keysRemoved(qsizetype first, qsizetype last)
    {
        // A stale index is rebuilt whole at its next use, so mending it here would be wasted work.
        if (keysStale)
            return;
        const qsizetype n = last - first + 1;
        QStringList lost;
        for (auto it = firstRowByKey.begin(); it != firstRowByKey.end();) {
            // When rows 2 to 3 go, an entry at 5 becomes 3, entries at 2 or 3 are lost, and one at
            // 1 stays.
            if (*it > last) {
                *it -= n;
                ++it;
            } else if (*it >= first) {
                lost.append(it.key());
                it = firstRowByKey.erase(it);
            } else {
                ++it;
            }
        }
        for (const QString &key : std::as_const(lost)) {
            // The search can begin at first: the lost entry was the key's lowest row, so no row
            // before it has that key.
            for (qsizetype i = first; i < rows.size(); ++i) {
                if (rows.at(i).key == key) {
                    firstRowByKey.insert(key, i);
                    break;
                }
            }
        }
    }

    // Replaces the share of each row from first to last, both included. rows still holds the old
    // figures and lines the new ones, so the old share is taken away before its row is
    // overwritten.
    void changed(const QList<RestaurantCartItem> &lines, qsizetype first, qsizetype last, OrderType type)
    {
        for (qsizetype i = first; i <= last; ++i) {
            Row row = rowOf(lines.at(i), type);
            count(rows.at(i), -1);
            count(row, 1);
            if (row.key != rows.at(i).key)
                keysStale = true;
            if (row.taxIds != rows.at(i).taxIds)
                taxOrderStale = true;
            rows[i] = std::move(row);
        }
        // A row naming the same taxes keeps their places.
        dropUnnamedTaxes();
        emptied();
    }

    // An empty cart has exactly nothing left, whatever rounding the removals left behind.
    void emptied()
    {
        if (rows.isEmpty())
            *this = CartTotals();
    }

    // The taxes in order of first appearance again, after rows were removed or inserted.
    void orderTaxes()
    {
        // Does nothing unless a change has marked the order stale, so reading the bill repeatedly
        // does not sort again.
        if (!taxOrderStale)
            return;
        QList<TaxBase> ordered;
        ordered.reserve(taxes.size());
        for (const Row &row : rows) {
            for (qint64 id : row.taxIds) {
                // Only the first naming of a tax sets its place; later ones are passed over.
                if (std::any_of(ordered.cbegin(), ordered.cend(), [id](const TaxBase &t) { return t.id == id; }))
                    continue;
                const auto it = std::find_if(taxes.cbegin(), taxes.cend(), [id](const TaxBase &t) { return t.id == id; });
                if (it != taxes.cend())
                    ordered.append(*it);
            }
            // Once every tax has its place, the remaining rows cannot change the order.
            if (ordered.size() == taxes.size())
                break;
        }
        taxes = std::move(ordered);
        taxOrderStale = false;
    }

    // The first row with this cart key, or -1.
    qsizetype firstRowWithKey(const QString &key)
    {
        if (keysStale) {
            // The walk goes upwards and the smaller index is kept: a key at rows 1 and 4 ends up
            // at 1.
            firstRowByKey.clear();
            for (qsizetype i = 0; i < rows.size(); ++i)
                firstRowByKey.insert(rows.at(i).key, std::min(firstRowByKey.value(rows.at(i).key, i), i));
            keysStale = false;
        }
        // Sound only if rows matches the cart, since callers use the result as an index into the
        // cart items.
        return firstRowByKey.value(key, -1);
    }
};

// Ties the running figures to the cart model: each kind of model signal leads to the matching
// CartTotals method, and afterwards cartTotalsChanged tells the screens. Code that edits
// m_cartItems therefore does not touch m_cartTotals itself.
CartDomain::CartDomain(Neighbours neighbours, Answers answers, QObject *parent)
    : DomainBase(std::move(answers), parent), m_cartTotals(std::make_shared<CartTotals>()),
      m_neighbours(std::move(neighbours))
{
    // Reads the member at each call, so a handler sees the lines as they are after the change.
    const auto lines = [this]() -> const QList<RestaurantCartItem> & { return m_cartItems; };
    const auto rebuild = [this, lines] { m_cartTotals->rebuild(lines(), orderType()); };
    QAbstractItemModel *cart = m_cartItems.model();
    connect(cart, &QAbstractItemModel::rowsInserted, this, [this, lines](const QModelIndex &, int first, int last) {
        m_cartTotals->inserted(lines(), first, last, orderType());
    });
    connect(cart, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &, int first, int last) {
        m_cartTotals->removed(first, last);
    });
    connect(cart, &QAbstractItemModel::dataChanged, this, [this, lines](const QModelIndex &from, const QModelIndex &to) {
        m_cartTotals->changed(lines(), from.row(), to.row(), orderType());
    });
    connect(cart, &QAbstractItemModel::modelReset, this, rebuild);
    // Every line's price follows the order type.
    connect(this, &CartDomain::orderTypeChanged, this, rebuild);

    // Every value the figures read tells the screens to read them again.
    const auto totals = [this] { Q_EMIT cartTotalsChanged(); };
    connect(m_cartItems.model(), &RestaurantListModel::changed, this, totals);
    // Connected after the rebuild on the same signal. Qt calls the slots of a signal in the order
    // they were connected, so the row prices are up to date before a screen reads them again.
    connect(this, &CartDomain::orderTypeChanged, this, totals);
    connect(this, &CartDomain::discountValueChanged, this, totals);
    connect(this, &CartDomain::discountTypeChanged, this, totals);
    connect(this, &CartDomain::deliveryFeeChanged, this, totals);
    connect(this, &CartDomain::additionalChargeChanged, this, totals);
}

CartDomain::~CartDomain() = default;

// Puts the order being built back to its starting values. The running figures are not reset by
// hand: clearing the items reaches them through the model's signals.
void CartDomain::clearSessionState()
{
    // Nothing of the previous user stays at a shared terminal: the order being built.
    m_cartItems.clear();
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
    setCombinedTaxRate(0.0);
}

void CartDomain::resetBusyFlags() { setIsOrderProcessing(false); }

void CartDomain::refreshDish(const RestaurantMenuItem &dish)
{
    // Checked first so that a dish that is not in the cart starts no edit of the model.
    if (m_cartItems.indexWhere([&](const RestaurantCartItem &line) { return line.menuItem.id == dish.id; }) < 0)
        return;
    m_cartItems.edit([&](QList<RestaurantCartItem> &lines) {
        for (RestaurantCartItem &line : lines) {
            if (line.menuItem.id == dish.id) {
                // The line is built anew from the fresh dish, and its constructor takes no sent
                // count. Without carrying it over, units the kitchen already has would count as
                // unsent and could be removed freely.
                const std::optional<int> sent = line.sent;
                line = RestaurantCartItem(dish, line.quantity, line.note, line.selectedVariation, line.selectedModifiers);
                line.sent = sent;
            }
        }
    });
}

namespace {
// Gives a reference in every case: an accessor that is not set, or one returning null, leads to a
// static empty list that outlives the call.
template <class T>
const QList<T> &listOrNone(const std::function<const RecordList<T> *()> &list)
{
    static const QList<T> none;
    const RecordList<T> *found = list ? list() : nullptr;
    return found ? found->items() : none;
}
}  // namespace

const CartDomain::CartTotals &CartDomain::_totals() const
{
    return *m_cartTotals;
}

// ---- Bill figures ------------------------------------------------------------------------------

quenmora::controller::BillInput CartDomain::billInput() const
{
    using namespace quenmora::controller;
    // The method is const, but the totals sit behind a shared pointer and can still be changed.
    // Reading may therefore reorder the tax list, which alters no figure.
    CartTotals &t = *m_cartTotals;
    BillInput in;
    in.discount = Discount::of(m_discountValue, m_discountType);
    in.deliveryFee = m_deliveryFee;
    in.additionalCharge = m_additionalCharge;
    if (t.nonFiniteRows == 0) {
        in.subtotal = t.subtotal.value();
    } else {
        // A line priced at infinity or NaN: the plain sum, as it comes out.
        for (const CartTotals::Row &row : t.rows)
            in.subtotal += row.total;
    }
    // An empty cart still carries its discount, delivery fee and extra charge, but has no taxes.
    if (t.rows.isEmpty())
        return in;
    // Has to come before the loop, which copies the taxes in the order they stand.
    t.orderTaxes();
    in.taxBases.reserve(t.taxes.size());
    for (const auto &tax : std::as_const(t.taxes)) {
        double base = tax.base.value();
        if (t.nonFiniteRows > 0) {
            base = 0.0;
            for (const auto &row : t.rows)
                base += row.total * double(std::count(row.taxIds.cbegin(), row.taxIds.cend(), tax.id));
        }
        in.taxBases.append({tax.id, base});
    }
    return in;
}

// Worked out anew at each call with the discount, fees and tax rates held at that moment. The
// single-figure getters below each build a whole bill, so code that needs several figures should
// call this once and keep the result.
quenmora::controller::BillFigures CartDomain::bill() const
{
    return quenmora::controller::billFigures(billInput(), taxTables());
}

// Copies the neighbours' current lists, so a changed tax rate shows at the next read without
// touching the cart's running figures.
quenmora::controller::TaxTables CartDomain::taxTables() const
{
    return {listOrNone(m_neighbours.posTaxes), listOrNone(m_neighbours.taxRecords)};
}

double CartDomain::subtotal() const { return billInput().subtotal; }

double CartDomain::discountAmount() const { return bill().discount; }

double CartDomain::discountedSubtotal() const { return bill().discountedSubtotal; }

quenmora::wire::Json CartDomain::taxBreakdown() const
{
    Json out = Json::array();
    // The loop's reference binds to a member of the temporary bill and so keeps the whole bill
    // alive. A function returning a reference to the list would not do that.
    for (const quenmora::controller::TaxLine &e : bill().taxes) {
        Json entry = Json::object();
        entry["id"] = e.id;
        entry["name"] = quenmora::wire::toUtf8(e.name);
        entry["percent"] = e.percent;
        entry["amount"] = e.amount;
        out.push_back(std::move(entry));
    }
    return out;
}

QVariantList CartDomain::taxBreakdownVariant() const
{
    return jsonToVariant(taxBreakdown()).toList();
}

double CartDomain::tax() const { return bill().tax; }

// The total for the customer-facing display, with the discount as given. totalAmount is the
// limited one: an amount of 250 off an untaxed 200 without fees gives -50 here and 0 there.
double CartDomain::cartTotal() const { return bill().displayTotal; }

double CartDomain::totalAmount() const { return bill().total; }

// Counts units, not lines: a line of 3 and a line of 1 give 4.
int CartDomain::cartCount() const { return _totals().units; }

// ---- Lines ---------------------------------------------------------------------------------------

void CartDomain::addToCart(const RestaurantMenuItem &dish)
{
    addCartItemWithCustomization(dish, {}, 1, nullptr);
}

void CartDomain::addToCart(const QVariant &dish)
{
    if (const auto item = recordOf<RestaurantMenuItem>(dish))
        addToCart(*item);
    else
        logFailure("addToCart", QStringLiteral("not a dish: ") + dish.toString());
}

// Only a dine-in order has a guest count, and it is at least 1 even if paxCount is 0; other order
// types give 1.
int CartDomain::guestCount() const
{
    return orderType() == OrderType::dineIn ? std::max(paxCount(), 1) : 1;
}

bool CartDomain::needsPortionChoice(const RestaurantMenuItem &dish)
{
    return !dish.variations.isEmpty();
}

// Empties the lines, the note and the discount's value. The discount type, customer, table and
// order type stay; clearPlacedOrder clears the customer as well.
void CartDomain::clearCart()
{
    m_cartItems.clear();
    setOrderNote(QString());
    removeDiscount();
}

void CartDomain::removeDiscount() { setDiscountValue(0.0); }

// Sums over all lines of the dish, whatever their variation or add-ons; a dish that is not in the
// cart gives 0.
int CartDomain::getItemQuantity(const QString &dishId) const
{
    return _totals().byDish.value(dishId).units;
}

// A line's sent count matters only while a placed order is being edited. Otherwise this gives
// none, and the callers treat every unit as free to change.
std::optional<int> CartDomain::sentQuantity(const RestaurantCartItem &line) const
{
    if (!m_editingOrder)
        return std::nullopt;
    return line.sent;
}

// Brings the dish's units over all its lines to newTotal. Growth goes to the first line; a
// reduction starts at the last line and stops at what was sent. With lines of 2 (sent 2) and 3
// (sent 1), a new total of 2 lowers the second to 1, leaves the first, and warns because one unit
// could not go.
void CartDomain::updateQuantity(const QString &dishId, int newTotal)
{
    const qsizetype first = m_cartItems.indexWhere([&](const RestaurantCartItem &l) { return l.menuItem.id == dishId; });
    if (first < 0)
        return;  // never creates a line, never warns
    // A total below nothing means none of it.
    newTotal = std::max(newTotal, 0);
    const int current = getItemQuantity(dishId);
    if (newTotal >= current) {
        m_cartItems.edit([&](QList<RestaurantCartItem> &lines) { lines[first].quantity += newTotal - current; });
        return;
    }

    int remaining = current - newTotal;
    m_cartItems.edit([&](QList<RestaurantCartItem> &lines) {
        // Runs backwards, so that removing a line does not shift those still to be visited.
        for (qsizetype i = lines.size() - 1; i >= 0 && remaining > 0; --i) {
            RestaurantCartItem &line = lines[i];
            if (line.menuItem.id != dishId)
                continue;
            const std::optional<int> sent = sentQuantity(line);
            if (sent && *sent >= line.quantity)
                continue;
            // A line without a sent count, or with a negative one, may go down to 0.
            const int floor = std::max(sent.value_or(0), 0);
            const int take = std::min(remaining, line.quantity - floor);
            if (take > 0) {
                line.quantity -= take;
                remaining -= take;
            }
            // The reference line is no longer valid after the removal, so nothing may use it
            // below.
            if (line.quantity < 1)
                lines.removeAt(i);
        }
    });
    // What could be taken away stays taken away; the warning only says that the total asked for
    // was not reached.
    if (remaining > 0)
        reportWarning(belowOrderedText);
}

// A line of 5 with 2 sent adds 3, and one with more sent than it holds adds 0. Outside an edited
// order all units count as unsent.
int CartDomain::unsentUnits() const
{
    int units = 0;
    for (const RestaurantCartItem &line : m_cartItems)
        units += std::max(0, line.quantity - sentQuantity(line).value_or(0));
    return units;
}

// A line may shrink while at least one of its units has not been sent; with as many sent as it
// holds, it may not.
bool CartDomain::canDecreaseCartItemQuantity(const RestaurantCartItem &line) const
{
    if (!m_editingOrder)
        return true;
    const std::optional<int> sent = sentQuantity(line);
    return !(sent && *sent >= line.quantity);
}

// A value that is not a cart line gives false, so a button bound to it stays off.
bool CartDomain::canDecreaseCartItemQuantity(const QVariant &line) const
{
    const auto item = recordOf<RestaurantCartItem>(line);
    return item ? canDecreaseCartItemQuantity(*item) : false;
}

bool CartDomain::canDecreaseAnyCartItem(const QString &dishId) const
{
    // Outside an ongoing order every line may shrink.
    if (!m_editingOrder)
        return _totals().byDish.contains(dishId);
    // One line that can shrink is enough. Any line of the dish may hold the unsent units, and
    // updateQuantity looks through all of them.
    for (const RestaurantCartItem &line : m_cartItems) {
        if (line.menuItem.id == dishId && canDecreaseCartItemQuantity(line))
            return true;
    }
    return false;
}

// ---- Order type, line edits, customer, table ----------------------------------------------------

void CartDomain::setOrderType(RestaurantEnums::OrderType type, const QVariant &platform,
                                        const QVariant &platformId)
{
    assignOrderType(type);
    if (!absent(platform))
        setDeliveryPlatform(platform.toString());
    // A platform id that cannot be read as a whole number keeps the id already held.
    if (!absent(platformId)) {
        bool ok = false;
        const qint64 id = platformId.toLongLong(&ok);
        if (ok)
            setDeliveryPlatformId(id);
    }
    // Comes last, so an id passed along with another order type is dropped again. The platform's
    // name is kept.
    if (type != OrderType::delivery) {
        setDeliveryFee(0.0);
        setSelectedDeliveryExecutive(std::nullopt);
        setDeliveryPlatformId(std::nullopt);
    }
}

void CartDomain::removeCartItemAt(int index)
{
    if (index < 0 || index >= m_cartItems.size())
        return;
    // What the kitchen already has leaves the order only through the kitchen's remove-item action.
    if (const std::optional<int> sent = sentQuantity(m_cartItems.at(index)); sent && *sent > 0) {
        reportWarning(belowOrderedText);
        return;
    }
    m_cartItems.removeAt(index);
}

void CartDomain::updateCartItemQuantityAt(int index, int quantity)
{
    if (index < 0 || index >= m_cartItems.size())
        return;
    const RestaurantCartItem &line = m_cartItems.at(index);
    if (quantity < line.quantity && !canDecreaseCartItemQuantity(line)) {
        reportWarning(belowOrderedText);
        return;
    }
    if (quantity <= 0) {
        m_cartItems.removeAt(index);
        return;
    }
    // Works on a copy and hands it back through update, so that the model signals the change and
    // the running figures follow.
    RestaurantCartItem changed = line;
    changed.quantity = quantity;
    m_cartItems.update(index, std::move(changed));
}

void CartDomain::updateCartItemNoteAt(int index, const QVariant &note)
{
    if (index < 0 || index >= m_cartItems.size())
        return;
    RestaurantCartItem changed = m_cartItems.at(index);
    // No value removes the note, while an empty text stays as an empty note.
    changed.note = absent(note) ? std::nullopt : std::optional<QString>(note.toString());
    m_cartItems.update(index, std::move(changed));
}

// Adds to the line with the same cart key or, when there is none, appends a new one. Every way of
// adding a dish in this class ends here.
void CartDomain::addCartItemWithCustomization(const RestaurantMenuItem &item,
                                                        const QList<RestaurantModifierItem> &addOns, int quantity,
                                                        const RestaurantMenuItemVariation *variation)
{
    if (quantity < 1)
        return;  // nothing to add
    RestaurantCartItem line(item, quantity, std::nullopt,
                            variation ? std::optional<RestaurantMenuItemVariation>(*variation) : std::nullopt, addOns);
    // The index spares a walk through the cart for each dish added.
    qsizetype same = m_cartTotals->firstRowWithKey(line.cartKey());
    if (same >= 0 && m_cartItems.at(same).menuItem.id != item.id) {
        // Keys of two dishes can only meet through ids that hold "_": compare ids as well.
        const QString key = line.cartKey();
        // The index knows only the first row for a key, and that row belongs to another dish. A
        // matching line may still stand further down, so the lines are searched one by one.
        same = m_cartItems.indexWhere(
            [&](const RestaurantCartItem &l) { return l.menuItem.id == item.id && l.cartKey() == key; });
    }
    if (same < 0) {
        m_cartItems.append(std::move(line));
        return;
    }
    // The sent count is copied unchanged while the quantity grows, so in an edited order the added
    // units count as unsent.
    RestaurantCartItem grown = m_cartItems.at(same);
    grown.quantity += quantity;
    m_cartItems.update(same, std::move(grown));
}

void CartDomain::addCartItemWithCustomization(const QVariant &item, const QVariantList &addOns,
                                                        int quantity, const QVariant &variation)
{
    const auto dish = recordOf<RestaurantMenuItem>(item);
    if (!dish) {
        logFailure("addCartItemWithCustomization", QStringLiteral("not a dish: ") + item.toString());
        return;
    }
    QList<RestaurantModifierItem> chosen;
    // Entries that are not add-ons are passed over without a log, and a variation of another type
    // means none was chosen. Only a wrong dish stops the call.
    for (const QVariant &v : addOns) {
        if (const auto addOn = recordOf<RestaurantModifierItem>(v))
            chosen.append(*addOn);
    }
    const std::optional<RestaurantMenuItemVariation> chosenVariation = recordOf<RestaurantMenuItemVariation>(variation);
    addCartItemWithCustomization(*dish, chosen, quantity, chosenVariation ? &*chosenVariation : nullptr);
}

void CartDomain::setCustomer(const RestaurantCustomer &customer)
{
    setSelectedCustomer(customer);
    setCustomerName(customer.name);
    setCustomerPhone(customer.phone);
}

void CartDomain::setCustomer(const QVariant &customer)
{
    if (const auto record = recordOf<RestaurantCustomer>(customer))
        setCustomer(*record);
    else
        logFailure("setCustomer", QStringLiteral("not a customer: ") + customer.toString());
}

void CartDomain::clearCustomer()
{
    setSelectedCustomer(std::nullopt);
    setCustomerName(QStringLiteral("Walk-in Guest"));
    setCustomerPhone(QString());
}

// Null takes the selection away.
void CartDomain::setTable(const RestaurantTable *table)
{
    setSelectedTable(table ? RecordOptional<RestaurantTable>(*table) : RecordOptional<RestaurantTable>());
}

// The selected table is a copy, so it does not follow the floor's list by itself. This takes over
// the floor's version when it differs; the comparison avoids needless change signals. A table that
// has left the list stays selected as it was.
void CartDomain::followFloorTables()
{
    const RecordList<RestaurantTable> *tables = m_neighbours.tables ? m_neighbours.tables() : nullptr;
    if (!tables || !m_selectedTable)
        return;
    const QString id = m_selectedTable->id;
    const qsizetype i = tables->indexWhere([&](const RestaurantTable &t) { return t.id == id; });
    if (i >= 0 && !(tables->at(i) == *m_selectedTable))
        setSelectedTable(tables->at(i));
}

// Anything that is not a table clears the selection without a log, so QML can pass null to
// deselect. setCustomer, by contrast, logs such a value and keeps the customer.
void CartDomain::setTable(const QVariant &table)
{
    const std::optional<RestaurantTable> record = recordOf<RestaurantTable>(table);
    setTable(record ? &*record : nullptr);
}

void CartDomain::takeOrderCustomer(const std::optional<QString> &customerId, const QString &name, const QString &phone)
{
    // A blank id or "0" means the order has no customer on record. Name and phone are still taken
    // over, so a guest known only by name keeps both.
    const bool known = customerId && !customerId->trimmed().isEmpty() && customerId->trimmed() != u"0";
    if (known) {
        RestaurantCustomer customer;
        customer.id = customerId->trimmed();
        customer.name = name;
        customer.phone = phone;
        setSelectedCustomer(std::move(customer));
    } else {
        setSelectedCustomer(std::nullopt);
    }
    setCustomerName(name);
    setCustomerPhone(phone);
}

void CartDomain::clearPlacedOrder()
{
    clearCart();
    clearCustomer();
}

// Merges on the terminal only and sends nothing to the server; mergePosTablesApi does that.
void CartDomain::mergeSelectedTables(const QStringList &tableIds)
{
    if (tableIds.isEmpty())
        return;
    const std::optional<QString> selectedId =
        m_selectedTable ? std::optional<QString>(m_selectedTable->id) : std::nullopt;
    if (RecordList<RestaurantTable> *floorTables = m_neighbours.tables ? m_neighbours.tables() : nullptr) {
        floorTables->edit([&](QList<RestaurantTable> &tables) {
            for (const QString &id : tableIds) {
                const auto it =
                    std::find_if(tables.begin(), tables.end(), [&](const RestaurantTable &t) { return t.id == id; });
                // Ids not on the floor are skipped, and so is the selected table: the merged order
                // runs on it, so it must not be released with the others.
                if (it == tables.end() || (selectedId && it->id == *selectedId))
                    continue;
                *it = releasedTable(std::move(*it));
            }
        });
    }
    setMergeTableIds({});
    reportSuccess(QStringLiteral("Merged tables into ")
                  + (m_selectedTable ? quenmora::controller::tableCodeLabel(m_selectedTable->tableCode)
                                     : QStringLiteral("Active Order")));
}

namespace {

// A merge took effect when the target table holds the running order and no source table holds one.
Match mergedInto(qint64 targetTableId, QList<qint64> sourceTableIds)
{
    // Both lists of ids are captured by value, as the match runs after this function has returned.
    // With target 4 and sources 5 and 6, a list where only 4 has an active order passes; if 5
    // still has one, or 4 is not listed, it fails.
    return [targetTableId, sourceTableIds](const Json &held) {
        bool targetRuns = false;
        for (const Json &table : held.at("records")) {
            // A record without a readable id becomes -1, which matches no real table.
            const qint64 id = quenmora::wire::integer(table, {"id"}, -1);
            const bool runs = quenmora::wire::present(table, "active_order") != nullptr;
            if (id == targetTableId)
                targetRuns = runs;
            else if (runs && sourceTableIds.contains(id))
                return false;
        }
        return targetRuns;
    };
}

}  // namespace

QCoro::Task<bool> CartDomain::mergePosTablesApi(qint64 targetTableId, QList<qint64> sourceTableIds)
{
    const Operation op{.name = "mergePosTablesApi",
                       .successBanner = SuccessBanner::fixedText,
                       .successText = QStringLiteral("Tables merged successfully!"),
                       .failureText = QStringLiteral("Failed to merge tables"),
                       .exceptionPrefix = QStringLiteral("Merge error: "),
                       .target = QString::number(targetTableId),
                       .readBack = changed(allOf(listOf([](RestaurantApiService &api) { return api.get("/api/v1/pos/tables"); },
                                                         {"tables"})),
                                           mergedInto(targetTableId, sourceTableIds)),
                       .subject = QStringLiteral("The merge of the tables")};
    Request request = [targetTableId, sourceTableIds](RestaurantApiService &api) {
        // The service takes the source ids first and the target second, the reverse of this
        // method's parameters.
        return api.mergePosTables(sourceTableIds, targetTableId);
    };
    OnAccepted reload = [this](const Json &) -> QCoro::Task<> {
        // Started without waiting for it, so the merge reports its result before the tables are
        // loaded again. Either neighbour may be unset, and then its reload is left out.
        if (m_neighbours.fetchPosTables)
            startDetached(m_neighbours.fetchPosTables(), "fetchPosTables");
        if (m_neighbours.reloadOrders)
            m_neighbours.reloadOrders();
        co_return;
    };
    co_return co_await runOperation(op, std::move(request), std::move(reload));
}

// Changes the floor's list on the terminal only; an unknown id changes nothing.
void CartDomain::setTableStatus(const QString &tableId, RestaurantEnums::TableStatus status)
{
    RecordList<RestaurantTable> *tables = m_neighbours.tables ? m_neighbours.tables() : nullptr;
    if (!tables)
        return;
    const qsizetype i = tables->indexWhere([&](const RestaurantTable &t) { return t.id == tableId; });
    if (i < 0)
        return;
    RestaurantTable changed = tables->at(i);
    changed.status = status;
    // A table set to available also goes through releasedTable, as merged tables do, instead of
    // having only its status changed.
    tables->update(i, status == TableStatus::available ? releasedTable(std::move(changed)) : std::move(changed));
}
