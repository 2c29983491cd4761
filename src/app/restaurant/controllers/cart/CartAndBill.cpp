// The cart: its lines, the bill figures derived from them, and the small edits of the order being
// built (order type, customer, table, table merge and status).
#include "restaurant/controllers/RestaurantController.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/controllers/floor/TableRelease.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/RestaurantCartItem.h"
#include "restaurant/models/RestaurantCustomer.h"
#include "restaurant/models/RestaurantDeliveryExecutive.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/models/RestaurantTaxRecord.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"
#include "restaurant/utils/RestaurantSnackbar.h"

#include <QtCore/QPointer>

#include <algorithm>

using namespace quenmora::controller;
using quenmora::DependencyContainer;

namespace {

// The record a QML value holds, or none.
template <class T>
std::optional<T> recordOf(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<T>())
        return value.value<T>();
    return std::nullopt;
}

bool absent(const QVariant &value) { return !value.isValid() || value.isNull(); }

std::optional<QString> variationNameOf(const RestaurantCartItem &line)
{
    if (!line.selectedVariation)
        return std::nullopt;
    return line.selectedVariation->variationName;
}

}  // namespace

void RestaurantController::_initCart()
{
    // A line's price reads the order type of the registered controller (this one until another
    // is registered).
    RestaurantCartItem::setOrderTypeProvider([self = QPointer<RestaurantController>(this)] {
        if (auto *registered = DependencyContainer::find<RestaurantController>())
            return registered->orderType();
        return self ? self->orderType() : OrderType::dineIn;
    });

    // Every value the figures read drops them, so that the next read computes them afresh.
    const auto totals = [this] {
        m_bill.reset();
        Q_EMIT cartTotalsChanged();
    };
    connect(m_cartItems.model(), &RestaurantListModel::changed, this, totals);
    connect(m_posTaxes.model(), &RestaurantListModel::changed, this, totals);
    connect(m_taxRecords.model(), &RestaurantListModel::changed, this, totals);
    connect(this, &RestaurantController::orderTypeChanged, this, totals);
    connect(this, &RestaurantController::discountValueChanged, this, totals);
    connect(this, &RestaurantController::discountTypeChanged, this, totals);
    connect(this, &RestaurantController::deliveryFeeChanged, this, totals);
    connect(this, &RestaurantController::additionalChargeChanged, this, totals);
}

// ---- Bill figures ------------------------------------------------------------------------------

namespace {
struct TaxEntry {
    qint64 id;
    QString name;
    double percent;
    double amount;
};
}  // namespace

// Every figure of the bill from one walk over the cart, so that they agree with each other.
struct RestaurantController::Bill {
    double subtotal = 0.0;
    double discount = 0.0;
    double discounted = 0.0;
    QList<TaxEntry> taxes;
    double tax = 0.0;
};

namespace {
using Bill = RestaurantController::Bill;

double discountOf(double subtotal, double value, const QString &type)
{
    if (value <= 0)
        return 0.0;
    if (type == QLatin1String("percent"))
        return subtotal * value / 100.0;
    return std::clamp(value, 0.0, std::max(subtotal, 0.0));
}

Bill billOf(const RestaurantController &c)
{
    Bill bill;
    const OrderType type = c.orderType();
    const QList<RestaurantCartItem> &lines = c.cartItems();
    QList<double> lineTotals;
    lineTotals.reserve(lines.size());
    for (const RestaurantCartItem &line : lines) {
        lineTotals.append(line.unitPriceFor(type) * line.quantity);
        bill.subtotal += lineTotals.constLast();
    }
    bill.discount = discountOf(bill.subtotal, c.discountValue(), c.discountType());
    bill.discounted = std::max(0.0, bill.subtotal - bill.discount);
    if (lines.isEmpty())
        return bill;

    const double ratio = bill.subtotal > 0 ? bill.discounted / bill.subtotal : 1.0;
    const QList<PosTax> &posTaxes = c.posTaxes();
    const QList<RestaurantTaxRecord> &records = c.taxRecords();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::optional<QList<qint64>> &taxIds = lines.at(i).menuItem.taxIds;
        if (!taxIds)
            continue;
        for (qint64 id : *taxIds) {
            auto known = std::find_if(bill.taxes.begin(), bill.taxes.end(), [id](const TaxEntry &e) { return e.id == id; });
            if (known == bill.taxes.end()) {
                const auto pos = std::find_if(posTaxes.begin(), posTaxes.end(), [id](const PosTax &t) { return t.id == id; });
                const auto rec = std::find_if(records.begin(), records.end(), [id](const RestaurantTaxRecord &t) { return t.id == id; });
                const PosTax *posTax = pos != posTaxes.end() ? &*pos : nullptr;
                const RestaurantTaxRecord *record = rec != records.end() ? &*rec : nullptr;
                QString name;
                if (posTax && !posTax->name.isEmpty())
                    name = posTax->name;
                else if (record)
                    name = record->name;
                else
                    name = QStringLiteral("GST ") + QString::number(id);
                const double percent = posTax ? posTax->percent : record ? record->percent : 0.0;
                bill.taxes.append({id, name, percent, 0.0});
                known = bill.taxes.end() - 1;
            }
            known->amount += (known->percent / 100.0) * (lineTotals.at(i) * ratio);
        }
    }
    for (const TaxEntry &e : bill.taxes)
        bill.tax += e.amount;
    return bill;
}

}  // namespace

const RestaurantController::Bill &RestaurantController::_bill() const
{
    if (!m_bill)
        m_bill = std::make_shared<const Bill>(billOf(*this));
    return *m_bill;
}

double RestaurantController::subtotal() const { return _bill().subtotal; }

double RestaurantController::discountAmount() const { return _bill().discount; }

double RestaurantController::discountedSubtotal() const { return _bill().discounted; }

quenmora::wire::Json RestaurantController::taxBreakdown() const
{
    Json out = Json::array();
    for (const TaxEntry &e : _bill().taxes) {
        Json entry = Json::object();
        entry["id"] = e.id;
        entry["name"] = quenmora::wire::toUtf8(e.name);
        entry["percent"] = e.percent;
        entry["amount"] = e.amount;
        out.push_back(std::move(entry));
    }
    return out;
}

QVariantList RestaurantController::taxBreakdownVariant() const
{
    return jsonToVariant(taxBreakdown()).toList();
}

double RestaurantController::tax() const { return _bill().tax; }

double RestaurantController::cartTotal() const
{
    const Bill &bill = _bill();
    const double sub = bill.subtotal;
    const double rawDiscount = m_discountType == QLatin1String("percent") ? sub * (m_discountValue / 100.0)
                                                                          : m_discountValue;
    return ((sub + bill.tax) - rawDiscount + m_deliveryFee) + m_additionalCharge;
}

double RestaurantController::totalAmount() const
{
    const Bill &bill = _bill();
    return bill.discounted + bill.tax + m_deliveryFee + m_additionalCharge;
}

int RestaurantController::cartCount() const
{
    int n = 0;
    for (const RestaurantCartItem &line : m_cartItems)
        n += line.quantity;
    return n;
}

// ---- Lines ---------------------------------------------------------------------------------------

void RestaurantController::addToCart(const RestaurantMenuItem &dish)
{
    addCartItemWithCustomization(dish, {}, 1, nullptr);
}

void RestaurantController::addToCart(const QVariant &dish)
{
    if (const auto item = recordOf<RestaurantMenuItem>(dish))
        addToCart(*item);
    else
        logFailure("addToCart", QStringLiteral("not a dish: ") + dish.toString());
}

void RestaurantController::clearCart()
{
    m_cartItems.clear();
    setOrderNote(QString());
    removeDiscount();
}

void RestaurantController::removeDiscount() { setDiscountValue(0.0); }

int RestaurantController::getItemQuantity(const QString &dishId) const
{
    int n = 0;
    for (const RestaurantCartItem &line : m_cartItems) {
        if (line.menuItem.id == dishId)
            n += line.quantity;
    }
    return n;
}

std::optional<int> RestaurantController::sentQuantity(const RestaurantCartItem &line) const
{
    if (!m_editingOrder)
        return std::nullopt;
    const std::optional<QString> variation = variationNameOf(line);
    for (const RestaurantCartItem &sent : m_editingOrderOriginalItems) {
        if (sent.menuItem.id == line.menuItem.id && variationNameOf(sent) == variation)
            return sent.quantity;
    }
    return std::nullopt;
}

void RestaurantController::updateQuantity(const QString &dishId, int newTotal)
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
        for (qsizetype i = lines.size() - 1; i >= 0 && remaining > 0; --i) {
            RestaurantCartItem &line = lines[i];
            if (line.menuItem.id != dishId)
                continue;
            const std::optional<int> sent = sentQuantity(line);
            if (sent && *sent >= line.quantity)
                continue;
            const int floor = std::max(sent.value_or(0), 0);
            const int take = std::min(remaining, line.quantity - floor);
            if (take > 0) {
                line.quantity -= take;
                remaining -= take;
            }
            if (line.quantity < 1)
                lines.removeAt(i);
        }
    });
    if (remaining > 0)
        RestaurantSnackbar::warning();
}

bool RestaurantController::canDecreaseCartItemQuantity(const RestaurantCartItem &line) const
{
    if (!m_editingOrder)
        return true;
    const std::optional<int> sent = sentQuantity(line);
    return !(sent && *sent >= line.quantity);
}

bool RestaurantController::canDecreaseCartItemQuantity(const QVariant &line) const
{
    const auto item = recordOf<RestaurantCartItem>(line);
    return item ? canDecreaseCartItemQuantity(*item) : false;
}

bool RestaurantController::canDecreaseAnyCartItem(const QString &dishId) const
{
    for (const RestaurantCartItem &line : m_cartItems) {
        if (line.menuItem.id == dishId && canDecreaseCartItemQuantity(line))
            return true;
    }
    return false;
}

// ---- Order type, line edits, customer, table ----------------------------------------------------

void RestaurantController::setOrderType(RestaurantEnums::OrderType type, const QVariant &platform,
                                        const QVariant &platformId)
{
    assignOrderType(type);
    if (!absent(platform))
        setDeliveryPlatform(platform.toString());
    if (!absent(platformId)) {
        bool ok = false;
        const qint64 id = platformId.toLongLong(&ok);
        if (ok)
            setDeliveryPlatformId(id);
    }
    if (type != OrderType::delivery) {
        setDeliveryFee(0.0);
        setSelectedDeliveryExecutive(std::nullopt);
        setDeliveryPlatformId(std::nullopt);
    }
}

void RestaurantController::removeCartItemAt(int index)
{
    m_cartItems.removeAt(index);
}

void RestaurantController::updateCartItemQuantityAt(int index, int quantity)
{
    if (index < 0 || index >= m_cartItems.size())
        return;
    const RestaurantCartItem &line = m_cartItems.at(index);
    if (quantity < line.quantity && !canDecreaseCartItemQuantity(line)) {
        RestaurantSnackbar::warning();
        return;
    }
    if (quantity <= 0) {
        m_cartItems.removeAt(index);
        return;
    }
    RestaurantCartItem changed = line;
    changed.quantity = quantity;
    m_cartItems.update(index, std::move(changed));
}

void RestaurantController::updateCartItemNoteAt(int index, const QVariant &note)
{
    if (index < 0 || index >= m_cartItems.size())
        return;
    RestaurantCartItem changed = m_cartItems.at(index);
    changed.note = absent(note) ? std::nullopt : std::optional<QString>(note.toString());
    m_cartItems.update(index, std::move(changed));
}

void RestaurantController::addCartItemWithCustomization(const RestaurantMenuItem &item,
                                                        const QList<RestaurantModifierItem> &addOns, int quantity,
                                                        const RestaurantMenuItemVariation *variation)
{
    if (quantity < 1)
        return;  // nothing to add
    RestaurantCartItem line(item, quantity, std::nullopt,
                            variation ? std::optional<RestaurantMenuItemVariation>(*variation) : std::nullopt, addOns);
    const QString key = line.cartKey();
    // Only lines of the same dish can share the key: compare ids before building keys.
    const qsizetype same = m_cartItems.indexWhere(
        [&](const RestaurantCartItem &l) { return l.menuItem.id == item.id && l.cartKey() == key; });
    if (same < 0) {
        m_cartItems.append(std::move(line));
        return;
    }
    RestaurantCartItem grown = m_cartItems.at(same);
    grown.quantity += quantity;
    m_cartItems.update(same, std::move(grown));
}

void RestaurantController::addCartItemWithCustomization(const QVariant &item, const QVariantList &addOns,
                                                        int quantity, const QVariant &variation)
{
    const auto dish = recordOf<RestaurantMenuItem>(item);
    if (!dish) {
        logFailure("addCartItemWithCustomization", QStringLiteral("not a dish: ") + item.toString());
        return;
    }
    QList<RestaurantModifierItem> chosen;
    for (const QVariant &v : addOns) {
        if (const auto addOn = recordOf<RestaurantModifierItem>(v))
            chosen.append(*addOn);
    }
    const std::optional<RestaurantMenuItemVariation> chosenVariation = recordOf<RestaurantMenuItemVariation>(variation);
    addCartItemWithCustomization(*dish, chosen, quantity, chosenVariation ? &*chosenVariation : nullptr);
}

void RestaurantController::setCustomer(const RestaurantCustomer &customer)
{
    setSelectedCustomer(customer);
    setCustomerName(customer.name);
    setCustomerPhone(customer.phone);
}

void RestaurantController::setCustomer(const QVariant &customer)
{
    if (const auto record = recordOf<RestaurantCustomer>(customer))
        setCustomer(*record);
    else
        logFailure("setCustomer", QStringLiteral("not a customer: ") + customer.toString());
}

void RestaurantController::clearCustomer()
{
    setSelectedCustomer(std::nullopt);
    setCustomerName(QStringLiteral("Walk-in Guest"));
    setCustomerPhone(QString());
}

void RestaurantController::setTable(const RestaurantTable *table)
{
    setSelectedTable(table ? RecordOptional<RestaurantTable>(*table) : RecordOptional<RestaurantTable>());
}

void RestaurantController::setTable(const QVariant &table)
{
    const std::optional<RestaurantTable> record = recordOf<RestaurantTable>(table);
    setTable(record ? &*record : nullptr);
}

void RestaurantController::mergeSelectedTables(const QStringList &tableIds)
{
    if (tableIds.isEmpty())
        return;
    const std::optional<QString> selectedId =
        m_selectedTable ? std::optional<QString>(m_selectedTable->id) : std::nullopt;
    m_tables.edit([&](QList<RestaurantTable> &tables) {
        for (const QString &id : tableIds) {
            const auto it = std::find_if(tables.begin(), tables.end(), [&](const RestaurantTable &t) { return t.id == id; });
            if (it == tables.end() || (selectedId && it->id == *selectedId))
                continue;
            *it = releasedTable(std::move(*it));
        }
    });
    setMergeTableIds({});
    RestaurantSnackbar::success(QStringLiteral("Merged tables into ")
                                + (m_selectedTable ? QStringLiteral("T") + m_selectedTable->tableCode
                                                   : QStringLiteral("Active Order")));
}

QCoro::Task<bool> RestaurantController::mergePosTablesApi(qint64 targetTableId, QList<qint64> sourceTableIds)
{
    const Operation op{.name = "mergePosTablesApi",
                       .successBanner = SuccessBanner::fixedText,
                       .successText = QStringLiteral("Tables merged successfully!"),
                       .failureText = QStringLiteral("Failed to merge tables"),
                       .exceptionPrefix = QStringLiteral("Merge error: ")};
    Request request = [targetTableId, sourceTableIds](RestaurantApiService &api) {
        return api.mergePosTables(sourceTableIds, targetTableId);
    };
    OnAccepted reload = [this](const Json &) -> QCoro::Task<> {
        _start(fetchPosTables(), "fetchPosTables");
        co_return;
    };
    co_return co_await _runOperation(op, std::move(request), std::move(reload));
}

void RestaurantController::startMergePosTablesApi(qint64 targetTableId, const QVariantList &sourceTableIds,
                                                  const QJSValue &onDone)
{
    QList<qint64> sources;
    for (const QVariant &v : sourceTableIds) {
        bool ok = false;
        const qint64 id = v.toLongLong(&ok);
        if (ok)
            sources.append(id);
    }
    _start(mergePosTablesApi(targetTableId, sources), "mergePosTablesApi", onDone);
}

void RestaurantController::setTableStatus(const QString &tableId, RestaurantEnums::TableStatus status)
{
    const qsizetype i = m_tables.indexWhere([&](const RestaurantTable &t) { return t.id == tableId; });
    if (i < 0)
        return;
    RestaurantTable changed = m_tables.at(i);
    changed.status = status;
    m_tables.update(i, status == TableStatus::available ? releasedTable(std::move(changed)) : std::move(changed));
}
