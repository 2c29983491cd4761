/*
 * Works out what a POS receipt or kitchen ticket says, shows it as an on-screen card and sends it
 * to the thermal printer. PosContext::of takes a snapshot of the session, cart, order and kitchen
 * state, and receiptValues merges it with the caller's inputs into one Values. The card's getters
 * format those values as text and rows, while receiptTicket and kitchenTicket turn them into what
 * the printer takes. The values change only in refresh(), which runs on construction, after an
 * input changes and right before printing, so a cart edited in between shows up at the next
 * refresh.
 */
#include "restaurant/views/pos/PosReceiptPreviewModel.h"

#include "restaurant/core/DateText.h"
#include "QuenmoraConfig.h"
#include "restaurant/controllers/cart/CartDomain.h"
#include "restaurant/controllers/kitchen/KitchenDomain.h"
#include "restaurant/controllers/orders/OrderTypeLabel.h"
#include "restaurant/controllers/orders/OrdersDomain.h"
#include "restaurant/controllers/session/SessionDomain.h"
#include "restaurant/core/Clock.h"
#include "restaurant/core/MoneyText.h"
#include "restaurant/models/RestaurantCustomer.h"
#include "restaurant/models/RestaurantDeliveryExecutive.h"
#include "restaurant/models/OrderNumber.h"
#include "restaurant/models/RestaurantKOT.h"
#include "restaurant/models/RestaurantSession.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/services/printer/RestaurantThermalPrinter.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/pos/PosControllerAccess.h"

#include <QtCore/QDebug>
#include <QtCore/QPointer>
#include <QtCore/QUrl>

#include <algorithm>

using quenmora::money::fixed;
using quenmora::money::plainRupees;

namespace quenmora::receipt {

// Gathers the fallbacks receiptValues uses when no order or no explicit input is given. Optional
// sources (table, customer, rider, restaurant, branch) are tested before they are read, so a
// missing one leaves its field at the default.
PosContext PosContext::of(const SessionDomain &session, const CartDomain &cart, const OrdersDomain &orders,
                          const KitchenDomain &kitchen)
{
    PosContext pos;
    // The first listed order is the last resort for lines, number and customer; at(0) needs a
    // non-empty list.
    if (!orders.orders().isEmpty())
        pos.firstOrder = orders.orders().at(0);
    pos.cart = cart.cartItems().items();
    pos.kotCount = int(kitchen.kots().size());
    pos.orderType = cart.orderType();
    if (cart.selectedTable())
        pos.selectedTableCode = cart.selectedTable()->tableCode;
    pos.customerName = cart.customerName();
    pos.customerPhone = cart.customerPhone();
    if (const auto &customer = cart.selectedCustomer()) {
        pos.selectedCustomerName = customer->name;
        pos.selectedCustomerPhone = customer->phone;
        pos.selectedCustomerAddress = customer->address;
    }
    if (const auto &rider = cart.selectedDeliveryExecutive())
        pos.riderName = rider->name;
    pos.orderNote = cart.orderNote();
    pos.deliveryFee = cart.deliveryFee();
    pos.additionalCharge = cart.additionalCharge();
    pos.taxRate = cart.effectiveTaxRate();
    pos.discountType = cart.discountType();
    pos.discountValue = cart.discountValue();
    pos.taxes = cart.taxTables();
    pos.paxCount = cart.guestCount();
    if (session.restaurant())
        pos.restaurantName = session.restaurant()->name;
    if (session.currentBranch())
        pos.branchName = session.currentBranch()->name;
    // The time is read once here, so a locally made order number and the printed date come from
    // the same instant.
    pos.now = quenmora::Clock::now();
    return pos;
}

namespace {

// Treats an empty name and the placeholder "Guest" alike. It serves the first listed order's name;
// an order handed in keeps "Guest" as it stands and has just its empty name replaced.
QString walkInOr(const QString &name)
{
    return name.isEmpty() || name == u"Guest" ? QStringLiteral("Walk-in Guest") : name;
}

}  // namespace

// Resolves each value by precedence: the explicit input, then the order handed in, then the POS
// state, then the first listed order or a fixed text. With an order handed in, customer and
// figures come from that order, so a cart being filled meanwhile can't leak into its receipt.
Values receiptValues(const Inputs &in, const PosContext &pos)
{
    Values v;
    const RestaurantOrder *order = in.order ? &*in.order : nullptr;
    const RestaurantOrder *first = pos.firstOrder ? &*pos.firstOrder : nullptr;

    // Lines: the card shows given lines even when empty; the paper skips empty ones. An order's
    // receipt never takes the cart's lines.
    const auto fallbackLines = [&]() -> QList<RestaurantCartItem> {
        if (!pos.cart.isEmpty())
            return pos.cart;
        if (first)
            return first->items;
        return {};
    };
    // A given list wins here even when it is empty. With an empty list and an order of three
    // lines, the card shows none while the print lines below fall through to the order's three.
    if (in.items)
        v.cardLines = *in.items;
    else if (order)
        v.cardLines = order->items;
    else
        v.cardLines = fallbackLines();
    if (in.items && !in.items->isEmpty())
        v.printLines = *in.items;
    else if (order)
        v.printLines = order->items;
    else
        v.printLines = fallbackLines();

    // With no order at all, a number is made from the snapshot's time so the receipt still carries
    // one.
    if (order)
        v.orderNumber = order->orderNumber;
    else if (first)
        v.orderNumber = first->orderNumber;
    else
        v.orderNumber = quenmora::orders::localOrderNumber(pos.now);

    // A given number is used as it stands, even when empty. Otherwise the order's own KOT numbers
    // are formatted, and failing those a number is derived from the count of KOTs: 7 loaded KOTs
    // give 107.
    if (in.kotNumber) {
        v.kotNumber = *in.kotNumber;
    } else if (order && order->allKotNumbers && !order->allKotNumbers->isEmpty()) {
        v.kotNumber = quenmora::orders::kotNumberText(*order->allKotNumbers);
    } else {
        v.kotNumber = quenmora::orders::kotNumberText(QString::number(pos.kotCount + 100));
    }

    // An order without a valid creation time is dated now; either time is converted to local time
    // before it is shown.
    v.dateTime = (order && order->createdAt.isValid() ? order->createdAt : pos.now).toLocalTime();
    v.orderType = order ? order->orderType : pos.orderType;
    switch (v.orderType) {
    case OrderType::takeaway:
        v.tableLabel = controller::orderTypeLabel(v.orderType);
        break;
    case OrderType::delivery:
        v.tableLabel = controller::orderTypeLabel(v.orderType);
        break;
    // An order's table code is shown bare, whereas the POS's selected table gets the prefix "Table
    // ": code "T4" reads "T4" from an order and "Table T4" from the cart.
    case OrderType::dineIn:
        if (order)
            v.tableLabel = order->tableCode && !order->tableCode->isEmpty() ? *order->tableCode : QStringLiteral("No Table");
        else
            v.tableLabel = pos.selectedTableCode ? QStringLiteral("Table ") + *pos.selectedTableCode : QStringLiteral("No Table");
        break;
    }

    if (order) {
        v.customerName = order->customerName.isEmpty() ? QStringLiteral("Walk-in Guest") : order->customerName;
        v.phone = order->customerPhone.value_or(QString());
        v.waiter = order->waiterName.value_or(QString());
    } else {
        // The cart's default text "Walk-in Guest" counts as no name; otherwise it would hide the
        // name of a selected customer.
        if (!pos.customerName.isEmpty() && pos.customerName != u"Walk-in Guest")
            v.customerName = pos.customerName;
        else if (pos.selectedCustomerName && !pos.selectedCustomerName->isEmpty())
            v.customerName = *pos.selectedCustomerName;
        else
            v.customerName = first ? walkInOr(first->customerName) : QStringLiteral("Walk-in Guest");
        // Follows the same order as the name: typed phone, selected customer, first listed order.
        // It stays empty when none of them has one.
        if (!pos.customerPhone.isEmpty())
            v.phone = pos.customerPhone;
        else if (pos.selectedCustomerPhone && !pos.selectedCustomerPhone->isEmpty())
            v.phone = *pos.selectedCustomerPhone;
        else if (first && first->customerPhone)
            v.phone = *first->customerPhone;
        v.address = pos.selectedCustomerAddress.value_or(QString());
        v.rider = pos.riderName;
        // Trimming turns a note of blanks into an empty one.
        v.note = pos.orderNote.trimmed();
    }

    // An order's rates are its own; the cart's are the POS's.
    v.taxRate = order ? controller::orderTaxPercent(*order) : pos.taxRate;
    // An order's figures are its own; the cart's (or, with an empty cart, the lines shown) are
    // the bill of those lines with the POS's discount, taxes and fee.
    controller::BillFigures bill;
    if (order) {
        bill = controller::orderBillFigures(*order);
        v.guests = order->numberOfPax;
    } else {
        // The fee applies to delivery alone: a fee of 40 still set in the cart counts as 0 once
        // the order type is takeaway.
        const double fee = pos.orderType == OrderType::delivery ? pos.deliveryFee : 0.0;
        // Shared by both passes below, so that whichever lines are billed get the same discount,
        // fee, extra charge and taxes.
        const auto billOf = [&](const QList<RestaurantCartItem> &lines) {
            return controller::billFigures(controller::billInputOf(lines, pos.orderType,
                                                                   controller::Discount::of(pos.discountValue, pos.discountType),
                                                                   fee, pos.additionalCharge),
                                           pos.taxes);
        };
        bill = billOf(pos.cart);
        // A cart worth nothing, usually an empty one, is replaced by the lines on the card, so
        // that the totals belong to the lines shown.
        if (!(bill.subtotal > 0))
            bill = billOf(v.cardLines);
        v.guests = pos.paxCount;
    }
    v.subtotal = bill.subtotal;
    v.discount = bill.discount;
    v.deliveryFee = bill.deliveryFee;
    v.tax = bill.tax;
    v.total = bill.total;
    v.restaurantName = pos.restaurantName.value_or(QStringLiteral("Restaurant"));
    v.branchName = pos.branchName.value_or(QStringLiteral("Branch"));
    return v;
}

// Copies the resolved values without working anything out again, so paper and card agree on the
// figures. It takes printLines, not cardLines, and a missing rider becomes an empty text here
// where the card says "Not Assigned".
printing::ReceiptTicket receiptTicket(const Values &v)
{
    printing::ReceiptTicket t;
    t.restaurantName = v.restaurantName;
    t.branchName = v.branchName;
    t.orderNumber = v.orderNumber;
    t.tableLabel = v.tableLabel;
    t.orderType = enumName(v.orderType);
    t.guests = QString::number(v.guests);
    t.dateTime = v.dateTime;
    t.customerName = v.customerName;
    t.customerPhone = v.phone;
    t.waiterName = v.waiter;
    t.address = v.address;
    t.riderName = v.rider.value_or(QString());
    t.note = v.note;
    // The order type goes along with each line because a line's price depends on it, as in the
    // card's amounts.
    for (const RestaurantCartItem &line : v.printLines)
        t.items.append(printing::TicketLine::fromCartItem(line, v.orderType));
    t.subtotal = v.subtotal;
    t.discount = v.discount;
    t.deliveryFee = v.deliveryFee;
    t.tax = v.tax;
    t.total = v.total;
    return t;
}

// Built from the same values and print lines as the receipt, but carries the KOT number in place
// of the order number and leaves out the totals and the customer's details.
printing::KitchenTicket kitchenTicket(const Values &v)
{
    printing::KitchenTicket t;
    t.restaurantName = v.restaurantName;
    t.kotNumber = v.kotNumber;
    t.tableLabel = v.tableLabel;
    t.orderType = enumName(v.orderType);
    t.guests = QString::number(v.guests);
    t.dateTime = v.dateTime;
    t.waiterName = v.waiter;
    t.note = v.note;
    for (const RestaurantCartItem &line : v.printLines)
        t.items.append(printing::TicketLine::fromCartItem(line, v.orderType));
    return t;
}

QString pictureAddress(const QString &imageUrl)
{
    const QUrl url(imageUrl.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        return QString();
    return url.toString();
}

}  // namespace quenmora::receipt

using namespace quenmora::receipt;

PosReceiptPreviewModel::PosReceiptPreviewModel(QObject *parent)
    : PosReceiptPreviewModel(quenmora::views::appDomains(), parent)
{
}

// Takes the domains from the caller, where the other constructor uses the application's own.
PosReceiptPreviewModel::PosReceiptPreviewModel(const quenmora::views::Domains &domains, QObject *parent)
    : QObject(parent), m_session(domains.session), m_cart(domains.cart), m_orders(domains.orders),
      m_kitchen(domains.kitchen)
{
    // Fills the values at once, so the getters have something to show before any input is set.
    refresh();
}

PosReceiptPreviewModel::~PosReceiptPreviewModel() = default;

QString PosReceiptPreviewModel::gstin()
{
    return QString::fromUtf8(quenmora::config::receiptGstin);
}

// Setting the same kind again does nothing, while the other setters refresh each time. As in them,
// refresh() comes before inputsChanged, so whoever handles that signal reads values already up to
// date.
void PosReceiptPreviewModel::setIsKot(bool kot)
{
    if (m_inputs.isKot == kot)
        return;
    m_inputs.isKot = kot;
    refresh();
    Q_EMIT inputsChanged();
}

// A null pointer in the variant reaches QML as null; an empty QVariant would arrive as undefined.
QVariant PosReceiptPreviewModel::order() const
{
    return m_inputs.order ? QVariant::fromValue(*m_inputs.order) : QVariant::fromValue(nullptr);
}

void PosReceiptPreviewModel::setOrder(const QVariant &order)
{
    // The exact type is required because canConvert alone also accepts types that merely convert
    // to an order. Anything else, null included, clears the order and brings back the POS state.
    m_inputs.order = order.canConvert<RestaurantOrder>() && order.metaType() == QMetaType::fromType<RestaurantOrder>()
                         ? std::optional<RestaurantOrder>(order.value<RestaurantOrder>())
                         : std::nullopt;
    refresh();
    Q_EMIT inputsChanged();
}

// Keeps "no lines given" (null) apart from "given but empty" (an empty list), since receiptValues
// treats them differently.
QVariant PosReceiptPreviewModel::items() const
{
    if (!m_inputs.items)
        return QVariant::fromValue(nullptr);
    QVariantList list;
    for (const RestaurantCartItem &line : *m_inputs.items)
        list.append(QVariant::fromValue(line));
    return list;
}

void PosReceiptPreviewModel::setItems(const QVariant &items)
{
    // Null, undefined or something that is no list means that no lines were given, and the
    // fallbacks apply.
    if (!items.isValid() || items.isNull() || !items.canConvert<QVariantList>()) {
        m_inputs.items.reset();
    } else {
        QList<RestaurantCartItem> lines;
        // Elements of another type are skipped: three elements with one plain number among them
        // leave two lines. If none fits, the result is a given, empty list, not an absent one.
        for (const QVariant &v : items.toList())
            if (v.metaType() == QMetaType::fromType<RestaurantCartItem>())
                lines.append(v.value<RestaurantCartItem>());
        m_inputs.items = lines;
    }
    refresh();
    Q_EMIT inputsChanged();
}

QVariant PosReceiptPreviewModel::kotNumber() const
{
    return m_inputs.kotNumber ? QVariant(*m_inputs.kotNumber) : QVariant::fromValue(nullptr);
}

// A number is accepted as well as a text: 12 is kept as "12". Null or undefined goes back to the
// derived KOT number.
void PosReceiptPreviewModel::setKotNumber(const QVariant &number)
{
    if (!number.isValid() || number.isNull())
        m_inputs.kotNumber.reset();
    else
        m_inputs.kotNumber = number.toString();
    refresh();
    Q_EMIT inputsChanged();
}

// Rebuilds all values together, since one input can decide several of them, and takes a new
// snapshot each time. The signal goes out even when nothing differs.
void PosReceiptPreviewModel::refresh()
{
    m_values = receiptValues(m_inputs, PosContext::of(m_session, m_cart, m_orders, m_kitchen));
    Q_EMIT changed();
}

QString PosReceiptPreviewModel::restaurantTitle() const
{
    return m_values.restaurantName.toUpper();
}

QString PosReceiptPreviewModel::branchLine() const
{
    return m_values.branchName + QStringLiteral(" • GSTIN: ") + gstin();
}

QString PosReceiptPreviewModel::heading() const
{
    return isKot() ? QStringLiteral("*** KITCHEN ORDER TICKET (KOT) ***") : QStringLiteral("*** TAX INVOICE / CASH BILL ***");
}

QString PosReceiptPreviewModel::numberText() const
{
    return isKot() ? m_values.kotNumber : m_values.orderNumber;
}

QString PosReceiptPreviewModel::typeText() const
{
    return QStringLiteral("Type: ") + quenmora::controller::orderTypeLabel(m_values.orderType);
}

QString PosReceiptPreviewModel::paxText() const
{
    return QStringLiteral("Pax: ") + QString::number(m_values.guests);
}

QString PosReceiptPreviewModel::dateText() const
{
    return QStringLiteral("Date: ") + quenmora::dates::text(m_values.dateTime, quenmora::dates::Style::ticketDate);
}

QString PosReceiptPreviewModel::timeText() const
{
    return QStringLiteral("Time: ") + quenmora::dates::text(m_values.dateTime, quenmora::dates::Style::ticketTime);
}

// The selected customer's address is held whatever the order type; the card shows it for
// deliveries alone.
QString PosReceiptPreviewModel::address() const
{
    return m_values.orderType == OrderType::delivery ? m_values.address : QString();
}

QString PosReceiptPreviewModel::riderText() const
{
    return m_values.rider ? *m_values.rider : QStringLiteral("Not Assigned");
}

// Builds the card's rows from cardLines. A row has all its keys even when a text is empty, so the
// view can read them without checking.
QVariantList PosReceiptPreviewModel::lines() const
{
    QVariantList out;
    for (const RestaurantCartItem &line : m_values.cardLines) {
        QVariantMap row;
        row.insert(QStringLiteral("quantity"), QString::number(line.quantity) + QLatin1Char('x'));
        row.insert(QStringLiteral("name"), line.menuItem.name);
        row.insert(QStringLiteral("variation"),
                   line.selectedVariation ? QStringLiteral("(") + line.selectedVariation->variationName + QLatin1Char(')')
                                          : QString());
        row.insert(QStringLiteral("note"), line.note && !line.note->isEmpty() ? QStringLiteral("Note: ") + *line.note : QString());
        // The kitchen's copy shows no prices. On a receipt the amount depends on the order type
        // and is shown in whole rupees, unlike the two decimals of the totals.
        row.insert(QStringLiteral("amount"), isKot() ? QString() : plainRupees(line.totalPriceFor(m_values.orderType), 0));
        row.insert(QStringLiteral("picture"), pictureAddress(line.menuItem.imageUrl));
        out.append(row);
    }
    return out;
}

// A kitchen ticket has no totals. On a receipt the discount and delivery rows appear only above
// zero, while the tax rows are there even at zero.
QVariantList PosReceiptPreviewModel::totals() const
{
    if (isKot())
        return {};
    QVariantList out;
    const auto row = [&](const QString &label, const QString &value, bool grand = false) {
        out.append(QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("value"), value},
                               {QStringLiteral("grand"), grand}});
    };
    const auto rupees = [](double x) { return plainRupees(x, 2); };
    row(QStringLiteral("Sub Total"), rupees(m_values.subtotal));
    if (m_values.discount > 0) {
        const QString label = m_cart.discountType() == u"percent"
                                  ? QStringLiteral("Discount (") + fixed(m_cart.discountValue(), 0) + QStringLiteral("%)")
                                  : QStringLiteral("Discount");
        row(label, quenmora::money::deductionRupees(m_values.discount, 2));
    }
    if (m_values.deliveryFee > 0)
        row(QStringLiteral("Delivery Fee"), rupees(m_values.deliveryFee));
    // The tax is shown as two equal halves and then whole: a tax of 90 at 5% gives CGST (2.5%) 45,
    // SGST (2.5%) 45 and Total GST (5%) 90. The half rate keeps one decimal because an odd rate
    // needs it.
    const QString half = fixed(m_values.taxRate / 2, 1);
    row(QStringLiteral("CGST (") + half + QStringLiteral("%)"), rupees(m_values.tax / 2));
    row(QStringLiteral("SGST (") + half + QStringLiteral("%)"), rupees(m_values.tax / 2));
    row(QStringLiteral("Total GST (") + fixed(m_values.taxRate, 0) + QStringLiteral("%)"), rupees(m_values.tax));
    // The flag tells the view which row is the grand total.
    row(QStringLiteral("GRAND TOTAL"), rupees(m_values.total), true);
    return out;
}

QString PosReceiptPreviewModel::footer() const
{
    return isKot() ? QStringLiteral("*** KITCHEN COPY ***") : QStringLiteral("THANK YOU FOR DINING WITH US!");
}

QString PosReceiptPreviewModel::printButtonText() const
{
    return isKot() ? QStringLiteral("Print KOT") : QStringLiteral("Print Receipt");
}

// Starts the printing and returns without waiting. Since runPrint handles the printer's errors
// itself, the handler here catches what is thrown outside its try block, such as in refresh().
void PosReceiptPreviewModel::print()
{
    QCoro::Task<bool> task = runPrint();
    task.then([](bool) {}, [](const std::exception &e) { qDebug().noquote() << QStringLiteral("Print error: ") + QString::fromUtf8(e.what()); });
}

// Gives true once the printer reports success. A refusal or an exception gives false and leaves
// the dialog open, so the user can print again.
QCoro::Task<bool> PosReceiptPreviewModel::runPrint()
{
    // The cart or the orders may have changed since the last refresh; the ticket must hold the
    // current state.
    refresh();
    // Kept in a local because the model may be gone, or switched to the other kind, by the time
    // the printer answers.
    const bool kot = isKot();
    // The dialog can be closed while the job runs. The pointer then turns null, and the code after
    // the wait must not touch members without checking it.
    QPointer<PosReceiptPreviewModel> self(this);
    bool printed = false;
    // Covers building the ticket as well as the wait, so a failure in either ends as false and not
    // as an exception for the caller.
    try {
        // The task in a statement of its own: the tickets are aggregates (see ControllerOperation.h).
        QCoro::Task<bool> task = kot ? RestaurantThermalPrinter::printKOT(kitchenTicket(m_values))
                                     : RestaurantThermalPrinter::printReceipt(receiptTicket(m_values));
        printed = co_await std::move(task);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("Print error: ") + QString::fromUtf8(e.what());
        co_return false;
    }
    // With the model gone there is no message and no close request, but the caller still gets the
    // printer's result.
    if (printed && self) {
        RestaurantSnackbar::success(kot ? QStringLiteral("KOT sent to kitchen printer!")
                                        : QStringLiteral("Receipt printed successfully!"));
        Q_EMIT self->closeRequested();
    }
    co_return printed;
}
