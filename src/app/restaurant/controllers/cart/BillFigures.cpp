/*
 * Turns cart lines, or an order already placed, into the figures of a bill. For a cart,
 * billInputOf reduces the lines to a subtotal and one base per tax, and billFigures then applies
 * the discount, finds each tax's name and rate, and adds up the totals. Placed orders do not take
 * that path: their stored figures are copied, and only the delivery fee and the tax rate are
 * derived. The functions keep no state, so the same input gives the same bill.
 */
#include "restaurant/controllers/cart/BillFigures.h"

#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/RestaurantCartItem.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/RestaurantTaxRecord.h"

#include <algorithm>

namespace quenmora::controller {

// The comparison is exact: "Percent" with a capital counts as an amount.
Discount Discount::of(double value, const QString &type)
{
    return {value, type == QLatin1String("percent")};
}

// The header only declares PosTax and RestaurantTaxRecord, so the members that create, copy or
// destroy the lists are defined here, where both types are complete.
TaxTables::TaxTables() = default;
TaxTables::TaxTables(QList<PosTax> pos, QList<RestaurantTaxRecord> records)
    : posTaxes(std::move(pos)), taxRecords(std::move(records))
{
}
TaxTables::~TaxTables() = default;
TaxTables::TaxTables(const TaxTables &) = default;
TaxTables &TaxTables::operator=(const TaxTables &) = default;

namespace {

// On a subtotal of 200, 10 percent gives 20 and an amount of 250 gives 200. 150 percent gives 300:
// percentages are not limited here, and billFigures keeps the discounted subtotal from going below
// 0.
double discountIn(double subtotal, const Discount &d)
{
    if (d.value <= 0)
        return 0.0;
    if (d.percent)
        return subtotal * d.value / 100.0;
    // The inner max matters for a negative subtotal: std::clamp is undefined when its upper bound
    // lies below its lower one.
    return std::clamp(d.value, 0.0, std::max(subtotal, 0.0));
}

// Name and rate are chosen separately. A POS tax without a name borrows the record's name, or "GST
// <id>", but keeps its own rate. The amount is left at 0 for billFigures to fill in.
TaxLine taxLineOf(const TaxTables &tables, qint64 id)
{
    const auto pos = std::find_if(tables.posTaxes.cbegin(), tables.posTaxes.cend(),
                                  [id](const PosTax &p) { return p.id == id; });
    const auto rec = std::find_if(tables.taxRecords.cbegin(), tables.taxRecords.cend(),
                                  [id](const RestaurantTaxRecord &r) { return r.id == id; });
    const PosTax *posTax = pos != tables.posTaxes.cend() ? &*pos : nullptr;
    const RestaurantTaxRecord *record = rec != tables.taxRecords.cend() ? &*rec : nullptr;
    TaxLine line;
    line.id = id;
    if (posTax && !posTax->name.isEmpty())
        line.name = posTax->name;
    else if (record)
        line.name = record->name;
    else
        line.name = QStringLiteral("GST ") + QString::number(id);
    line.percent = posTax ? posTax->percent : record ? record->percent : 0.0;
    return line;
}

}  // namespace

// Subtotal 200 with 10 percent off and a 5 percent tax on a base of 100: discount 20, discounted
// subtotal 180, ratio 0.9, tax 0.05 * 90 = 4.5, total 184.5.
BillFigures billFigures(const BillInput &in, const TaxTables &tables)
{
    BillFigures b;
    b.subtotal = in.subtotal;
    b.discount = discountIn(in.subtotal, in.discount);
    b.discountedSubtotal = std::max(0.0, b.subtotal - b.discount);
    // A subtotal of 0 or less takes the ratio 1, which avoids a division by zero.
    const double ratio = b.subtotal > 0 ? b.discountedSubtotal / b.subtotal : 1.0;
    b.taxes.reserve(in.taxBases.size());
    for (const TaxBase &base : in.taxBases) {
        TaxLine line = taxLineOf(tables, base.id);
        line.amount = (line.percent / 100.0) * (base.base * ratio);
        b.tax += line.amount;
        b.taxes.append(std::move(line));
    }
    b.deliveryFee = in.deliveryFee;
    b.additionalCharge = in.additionalCharge;
    b.total = b.discountedSubtotal + b.tax + b.deliveryFee + b.additionalCharge;
    // An amount of 250 on an untaxed 200 gives a total of 0 but a display total of -50.
    const double rawDiscount = in.discount.percent ? b.subtotal * (in.discount.value / 100.0) : in.discount.value;
    b.displayTotal = ((b.subtotal + b.tax) - rawDiscount + b.deliveryFee) + b.additionalCharge;
    return b;
}

BillInput billInputOf(const QList<RestaurantCartItem> &lines, OrderType type, Discount discount, double deliveryFee,
                      double additionalCharge)
{
    BillInput in;
    in.discount = discount;
    in.deliveryFee = deliveryFee;
    in.additionalCharge = additionalCharge;
    for (const RestaurantCartItem &line : lines) {
        const double total = line.unitPriceFor(type) * line.quantity;
        in.subtotal += total;
        // A dish without tax ids adds to the subtotal only. CartDomain::billInput builds the same
        // input from running sums, so a change of rule here has to be made there too.
        for (qint64 id : line.menuItem.taxIds.value_or(QList<qint64>{})) {
            const auto it = std::find_if(in.taxBases.begin(), in.taxBases.end(),
                                         [id](const TaxBase &t) { return t.id == id; });
            if (it == in.taxBases.end())
                in.taxBases.append({id, total});
            else
                it->base += total;
        }
    }
    return in;
}

BillFigures orderBillFigures(const RestaurantOrder &order)
{
    BillFigures b;
    b.subtotal = order.subtotal;
    b.discount = order.discount;
    b.discountedSubtotal = std::max(0.0, order.subtotal - order.discount);
    b.tax = order.tax;
    b.total = order.total;
    if (order.orderType == OrderType::delivery) {
        // With subtotal 200, discount 0, tax 10 and total 245, the fee is 35. Tiny remainders of
        // floating-point subtraction, and negative ones, count as no fee.
        const double fee = order.total - (order.subtotal - order.discount + order.tax);
        b.deliveryFee = fee >= 0.005 ? fee : 0.0;
    }
    b.displayTotal = b.total;
    return b;
}

double orderTaxPercent(const RestaurantOrder &order)
{
    if (order.taxPercent)
        return *order.taxPercent;
    const double base = order.subtotal - order.discount;
    // Tax 9 on 200 less 20 gives 9 / 180 * 100 = 5 percent. Testing the base first avoids dividing
    // by zero.
    return base > 0 && order.tax > 0 ? order.tax / base * 100 : 0.0;
}

BillFigures billOfTotal(double total)
{
    BillFigures b;
    b.subtotal = total;
    b.discountedSubtotal = std::max(0.0, total);
    b.total = total;
    b.displayTotal = total;
    return b;
}

BillFigures combinedBill(const BillFigures &a, const BillFigures &b)
{
    BillFigures sum = a;
    sum.subtotal += b.subtotal;
    sum.discount += b.discount;
    // Added, not worked out again from the sums: each part is already held at 0 or more, so too
    // large a discount on one bill does not eat into the other.
    sum.discountedSubtotal += b.discountedSubtotal;
    for (const TaxLine &line : b.taxes) {
        // Taxes are matched by id; a shared one keeps the name and rate of the first bill.
        const auto it = std::find_if(sum.taxes.begin(), sum.taxes.end(), [&](const TaxLine &t) { return t.id == line.id; });
        if (it == sum.taxes.end())
            sum.taxes.append(line);
        else
            it->amount += line.amount;
    }
    sum.tax += b.tax;
    sum.deliveryFee += b.deliveryFee;
    sum.additionalCharge += b.additionalCharge;
    sum.total += b.total;
    sum.displayTotal += b.displayTotal;
    return sum;
}

}  // namespace quenmora::controller
