#pragma once
// The one rule for the figures of a bill: subtotal, discount, discounted subtotal, the taxes the
// dishes name, total tax and total. The cart, the receipt preview, the payment dialog and the
// waiter-call order sheet all read their figures from here.
//
//   const BillFigures bill = billFigures(billInputOf(lines, OrderType::dineIn, {10, true}), taxes);
//   bill.total  // discounted subtotal + tax + delivery fee + extra charge
#include "restaurant/models/RestaurantEnums.h"

#include <QtCore/QList>
#include <QtCore/QString>

class PosTax;
class RestaurantCartItem;
struct RestaurantOrder;
struct RestaurantTaxRecord;

namespace quenmora::controller {

// The discount as the cashier gives it: a percentage of the subtotal, or an amount in rupees.
struct Discount {
    double value = 0;
    bool percent = true;
    // type "percent" is a percentage; any other text an amount.
    static Discount of(double value, const QString &type);
    bool operator==(const Discount &) const = default;
};

// What one tax is charged on: the sum of the totals of the lines whose dish names it (a dish
// naming it twice counts twice). In order of first appearance over the lines.
struct TaxBase {
    qint64 id = 0;
    double base = 0;
    bool operator==(const TaxBase &) const = default;
};

struct BillInput {
    double subtotal = 0;  // sum of the line totals
    QList<TaxBase> taxBases;
    Discount discount;
    double deliveryFee = 0;
    double additionalCharge = 0;
};

// A tax's name and rate, by its id: the POS tax (its name when it has one), else the
// administration's tax record, else "GST <id>" at 0 %.
struct TaxTables {
    QList<PosTax> posTaxes;
    QList<RestaurantTaxRecord> taxRecords;
    TaxTables();
    TaxTables(QList<PosTax> pos, QList<RestaurantTaxRecord> records);
    ~TaxTables();
    TaxTables(const TaxTables &);
    TaxTables &operator=(const TaxTables &);
};

struct TaxLine {
    qint64 id = 0;
    QString name;
    double percent = 0;
    double amount = 0;
    bool operator==(const TaxLine &) const = default;
};

struct BillFigures {
    double subtotal = 0;
    // In rupees: a percentage of the subtotal (not limited), or the amount limited to 0..subtotal;
    // 0 for a value of 0 or less.
    double discount = 0;
    // subtotal - discount, never below 0.
    double discountedSubtotal = 0;
    // One line per tax, in order of first appearance; the discount lowers every tax in proportion.
    QList<TaxLine> taxes;
    double tax = 0;
    double deliveryFee = 0;
    double additionalCharge = 0;
    // What an order carries: discounted subtotal + tax + delivery fee + extra charge.
    double total = 0;
    // The customer-facing display's total: the raw discount (a percentage of the subtotal or the
    // amount as given), neither limited nor raised to 0.
    double displayTotal = 0;
    bool operator==(const BillFigures &) const = default;
};

// The figures of a bill. Nothing is rounded.
BillFigures billFigures(const BillInput &input, const TaxTables &taxes);

// The input of a list of lines priced at the order type (each line's unit price times its
// quantity).
BillInput billInputOf(const QList<RestaurantCartItem> &lines, OrderType type, Discount discount = {},
                      double deliveryFee = 0, double additionalCharge = 0);

// The figures an order placed on the server carries: its subtotal, discount, tax and total as
// read; the delivery fee of a delivery order is what its total holds beyond the rest (from half
// a paisa up). Its taxes are not itemised.
BillFigures orderBillFigures(const RestaurantOrder &order);

// The tax rate, in percent, an order placed on the server was taxed at: the combined rate of the
// taxes it names, else what its tax is of its discounted subtotal, else 0. Never the POS's
// loaded taxes: a receipt shows the order's own rates.
double orderTaxPercent(const RestaurantOrder &order);

// An order known only by its total: the total is all subtotal (as an order read without a
// subtotal has it), with no tax.
BillFigures billOfTotal(double total);

// Two bills settled together (an order and the lines added to it): each figure added.
BillFigures combinedBill(const BillFigures &a, const BillFigures &b);

}  // namespace quenmora::controller
