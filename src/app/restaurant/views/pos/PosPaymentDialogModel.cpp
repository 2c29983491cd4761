/*
 * Works out what a payment dialog has to collect, for a named order, an order open at the selected
 * table or the current cart, and carries out the payment. The properties set by the caller, the
 * orders lists and the cart feed matchedOrder and billTotal, from which the texts, the status and
 * the amount to record are derived. The properties come first, then start, then a method and an
 * amount, then confirm; finish ends the opening. confirm runs runConfirm, which either settles an
 * existing order or places the cart and pays it, and hands a Confirmed to finishConfirm. The
 * opening counter lets a coroutine that resumes late see that its dialog was closed or reopened
 * and drop its result.
 */
#include "restaurant/views/pos/PosPaymentDialogModel.h"

#include "QuenmoraConfig.h"
#include "restaurant/controllers/cart/CartDomain.h"
#include "restaurant/controllers/orders/OrderIdentity.h"
#include "restaurant/controllers/orders/OrdersDomain.h"
#include "restaurant/controllers/session/SessionDomain.h"
#include "restaurant/core/JsonRead.h"
#include "restaurant/core/CountText.h"
#include "restaurant/core/MoneyText.h"
#include "restaurant/models/RestaurantOrderSubmission.h"
#include "restaurant/models/RestaurantSession.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/pos/PosControllerAccess.h"

#include <QtCore/QDebug>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>

#include <algorithm>
#include <cmath>

using quenmora::money::fixed;
using quenmora::wire::Json;

namespace quenmora::checkout {

std::optional<double> typedAmount(const QString &text)
{
    return quenmora::money::typedAmount(text);
}

// Accepts an id as a number or as text and yields it only when it is a whole number of at least 1.
// For example 42.0 and " 42 " both give 42, while 42.5, "abc", 0 and null give nothing.
std::optional<qint64> serverOrderIdOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    qint64 id = 0;
    const QMetaType type = value.metaType();
    // A floating value is checked as a number instead of through its text, because a large double
    // may print in exponent form, which toLongLong rejects.
    if (type == QMetaType::fromType<double>() || type == QMetaType::fromType<float>()) {
        const double d = value.toDouble();
        // The bound stays just under 2^53, about 9.007e15, past which a double can no longer hold
        // each whole number, so a larger id might already have been rounded to another order's.
        if (!std::isfinite(d) || d != std::floor(d) || std::abs(d) > 9e15)
            return std::nullopt;
        id = qint64(d);
    } else {
        bool ok = false;
        id = value.toString().trimmed().toLongLong(&ok);
        if (!ok)
            return std::nullopt;
    }
    return id >= 1 ? std::optional<qint64>(id) : std::nullopt;
}

bool isValidUpiId(const QString &upiId)
{
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9._-]+@[A-Za-z0-9]+$"));
    return form.match(upiId).hasMatch();
}

// Builds the payment link from an id that passes isValidUpiId, and gives nothing for one that does
// not. The id goes in unescaped, which works because the accepted characters cannot end a query
// value.
std::optional<QString> upiLink(const QString &upiId, const QString &payeeName, double amount)
{
    if (!isValidUpiId(upiId))
        return std::nullopt;
    // The payee name is free text, so a space becomes %20 and an ampersand %26; a bare ampersand
    // would cut the name short and start another parameter. The amount is written with two
    // decimals.
    return QStringLiteral("upi://pay?pa=") + upiId + QStringLiteral("&pn=")
           + QString::fromLatin1(QUrl::toPercentEncoding(payeeName, "!*'()")) + QStringLiteral("&am=") + fixed(amount, 2);
}

}  // namespace quenmora::checkout

using namespace quenmora::checkout;

namespace {

// Amounts compared to the paisa.
qint64 paise(double amount)
{
    // Rounds to whole paise so that floating-point noise cannot make equal amounts differ: 0.1 +
    // 0.2 and 0.3 both give 30, and 450.50 gives 45050.
    return std::llround(amount * 100);
}

// These texts are also the values passed to the orders domain and shown in receivedLine, and
// selectMethod accepts no others.
const QString cashMethod = QStringLiteral("Cash");
const QString upiMethod = QStringLiteral("UPI");
const QString dueMethod = QStringLiteral("Due");
const QString unreadableAmountText = QStringLiteral("Enter the cash tendered as a number, such as 500 or 450.50.");

}  // namespace

PosPaymentDialogModel::PosPaymentDialogModel(QObject *parent) : PosPaymentDialogModel(quenmora::views::appDomains(), parent) {}

PosPaymentDialogModel::PosPaymentDialogModel(const quenmora::views::Domains &domains, QObject *parent)
    : QObject(parent), m_session(domains.session), m_cart(domains.cart), m_orders(domains.orders)
{
}

PosPaymentDialogModel::~PosPaymentDialogModel() = default;

void PosPaymentDialogModel::setExistingOrderId(const QVariant &id)
{
    // Stored as given and only read as an id in namedOrderId. The amount text is not refilled here
    // or in the setters below; start does that.
    m_existingOrderId = id;
    Q_EMIT changed();
}

void PosPaymentDialogModel::setCustomAmount(const QVariant &amount)
{
    m_customAmount = amount;
    Q_EMIT changed();
}

void PosPaymentDialogModel::setCustomOrderNumber(const QVariant &number)
{
    m_customOrderNumber = number;
    Q_EMIT changed();
}

void PosPaymentDialogModel::setPaidAmount(const QVariant &amount)
{
    m_paidAmount = amount;
    Q_EMIT changed();
}

QVariant PosPaymentDialogModel::order() const
{
    return m_order ? QVariant::fromValue(*m_order) : QVariant();
}

void PosPaymentDialogModel::setOrder(const QVariant &order)
{
    // A value that is not an order clears the held one, so passing undefined or null from QML goes
    // back to the id, the number or the cart.
    if (order.canConvert<RestaurantOrder>())
        m_order = order.value<RestaurantOrder>();
    else
        m_order.reset();
    Q_EMIT changed();
}

// True when the caller pointed at an order in one of three ways, even if no usable server id comes
// of it. A number alone is enough, and confirmRefusal then stops the payment, because the cart
// must not be billed in place of the order that was meant.
bool PosPaymentDialogModel::namesOrder() const
{
    const bool hasId = m_existingOrderId.isValid() && !m_existingOrderId.isNull();
    const bool hasNumber = m_customOrderNumber.isValid() && !m_customOrderNumber.isNull()
                           && !m_customOrderNumber.toString().trimmed().isEmpty();
    return hasId || hasNumber || m_order.has_value();
}

std::optional<qint64> PosPaymentDialogModel::namedOrderId() const
{
    // The held order's id counts only when no explicit id was set. An explicit id that cannot be
    // read gives nothing; it does not fall back to the held order, which could be another one.
    if (m_order && (!m_existingOrderId.isValid() || m_existingOrderId.isNull()))
        return serverOrderIdOf(m_order->id);
    return serverOrderIdOf(m_existingOrderId);
}

std::optional<qint64> PosPaymentDialogModel::tableOrderId() const
{
    const auto &table = m_cart.selectedTable();
    if (!table || !table->activeOrderId)
        return std::nullopt;
    return serverOrderIdOf(*table->activeOrderId);
}

namespace {

// The order of a list whose id is the number, or whose number is it (with or without "#").
const RestaurantOrder *orderNamed(const QList<RestaurantOrder> &orders, qint64 id)
{
    // The first match wins. The pointer refers into the list passed in, so it must not be kept
    // across a change of that list or a co_await.
    const QString text = QString::number(id);
    for (const RestaurantOrder &o : orders)
        if (o.id == text || o.orderNumber == quenmora::controller::displayOrderNumber(std::nullopt, text) || o.orderNumber == text)
            return &o;
    return nullptr;
}

}  // namespace

// Returns a copy, so the caller holds nothing that points into the list. Unlike matchedOrder it
// does not look through the fetched ongoing orders.
std::optional<RestaurantOrder> PosPaymentDialogModel::findOrder(qint64 id) const
{
    if (const RestaurantOrder *o = orderNamed(m_orders.orders().items(), id))
        return *o;
    return std::nullopt;
}

// Finds the order that describes this payment: the held one first, then the orders list, then the
// fetched ongoing orders. It is null for a plain cart and for an order known only by an id or
// number. The pointer is for immediate use, since it refers to the member or into a list.
const RestaurantOrder *PosPaymentDialogModel::matchedOrder() const
{
    if (m_order)
        return &*m_order;
    const std::optional<qint64> id = namedOrderId();
    if (!id)
        return nullptr;
    if (const RestaurantOrder *o = orderNamed(m_orders.orders().items(), *id))
        return o;
    return orderNamed(m_orders.fetchedOngoingOrders().items(), *id);
}

double PosPaymentDialogModel::alreadyPaid() const
{
    // An amount set by the caller wins over the matched order's, even when it is unreadable, not
    // finite or negative; it then counts as 0.
    if (m_paidAmount.isValid() && !m_paidAmount.isNull()) {
        bool ok = false;
        const double paid = m_paidAmount.toDouble(&ok);
        return ok && std::isfinite(paid) && paid > 0 ? paid : 0.0;
    }
    const RestaurantOrder *r = matchedOrder();
    return r ? r->amountPaid : 0.0;
}

// The amount still to be paid, taken from the first source that applies: the caller's amount, the
// held order, the selected table's open order when the cart is empty, then the cart. The dialog's
// amounts and comparisons all rest on it, so changing this order changes what is charged.
double PosPaymentDialogModel::billTotal() const
{
    if (m_customAmount.isValid() && !m_customAmount.isNull()) {
        bool ok = false;
        const double amount = m_customAmount.toDouble(&ok);
        // The caller's amount is the full total, so earlier payments come off: 500 with 200 paid
        // leaves 300, and 500 with 600 paid gives 0 instead of a negative bill. An amount that
        // cannot be read falls through to the next source.
        if (ok && std::isfinite(amount))
            return std::max(0.0, amount - alreadyPaid());
    }
    if (m_order)
        return m_order->balanceDue();
    // Applies only with an empty cart; once there are lines in it, the cart's total is what
    // counts.
    if (m_cart.cartItems().isEmpty() && m_cart.selectedTable() && m_cart.selectedTable()->activeOrderTotal > 0)
        return m_cart.selectedTable()->activeOrderTotal;
    // An ongoing order being extended is billed in whole: what it has received already is not due.
    if (const auto &editing = m_cart.editingOrder(); editing && !m_cart.cartItems().isEmpty())
        return std::max(0.0, m_cart.totalAmount() - editing->amountPaid);
    return m_cart.totalAmount();
}

double PosPaymentDialogModel::enteredAmount() const
{
    // Text that cannot be read counts as the full bill. Callers that must tell the two apart check
    // statusKind for "unreadable" first.
    return typedAmount(m_amountText).value_or(billTotal());
}

// The number people see: the held order's, else the caller's, else the matched order's from the
// lists. A blank one is passed over, and the result may still be empty.
QString PosPaymentDialogModel::shownNumber() const
{
    QString number = m_order ? m_order->orderNumber : QString();
    if (number.trimmed().isEmpty() && !m_customOrderNumber.isNull())
        number = m_customOrderNumber.toString();
    if (number.trimmed().isEmpty())
        if (const RestaurantOrder *r = matchedOrder())
            number = r->orderNumber;
    return number;
}

QString PosPaymentDialogModel::orderReference() const
{
    return quenmora::controller::orderReference(shownNumber());
}

// Decides whether a balance may go on account. With an order at hand its own customer counts, not
// the cart's, which may belong to someone else.
bool PosPaymentDialogModel::hasCustomer() const
{
    if (const RestaurantOrder *r = matchedOrder())
        return quenmora::orders::namesCustomer(r->customerName);
    // An order known here only by its id: the server knows whether it has a customer.
    if (namesOrder() || (m_cart.cartItems().isEmpty() && tableOrderId()))
        return true;
    return quenmora::orders::namesCustomer(m_cart.customerName());
}

QString PosPaymentDialogModel::subtitle() const
{
    // A number set by the caller is enough to describe the order, so type, table and customer are
    // left out.
    const QString number = m_customOrderNumber.isNull() ? QString() : m_customOrderNumber.toString();
    if (!number.trimmed().isEmpty())
        return orderReference();
    // A named order is described by its own type, table and customer; the cart by the POS's.
    const RestaurantOrder *r = matchedOrder();
    const OrderType type = r ? r->orderType : m_cart.orderType();
    const QString customer = r ? r->customerName : m_cart.customerName();
    switch (type) {
    case OrderType::dineIn: {
        const QString table = r ? r->tableCode.value_or(QString()).trimmed()
                                : (m_cart.selectedTable() ? m_cart.selectedTable()->tableCode : QString());
        return QStringLiteral("Dine-In • ") + (table.isEmpty() ? QStringLiteral("No Table") : QStringLiteral("Table ") + table);
    }
    case OrderType::takeaway:
        return QStringLiteral("Takeaway • ") + (customer.isEmpty() ? QStringLiteral("Counter Order") : customer);
    case OrderType::delivery:
        break;
    }
    // Delivery leaves the switch with a break instead of returning inside it, so this last return
    // also covers a value outside the enum.
    return QStringLiteral("Delivery • ") + (customer.isEmpty() ? QStringLiteral("Online Order") : customer);
}

Summary PosPaymentDialogModel::summary() const
{
    using namespace quenmora::controller;
    const CartDomain &cart = m_cart;
    const bool cartHasLines = !cart.cartItems().isEmpty();
    // The bill being settled: the listed order's own figures (with the lines added to it), the
    // cart's, else an order known only by the amount to settle.
    BillFigures bill;
    Summary s;
    // Units, not lines: two plates of one dish are two items.
    const auto units = [](const QList<RestaurantCartItem> &lines) {
        int n = 0;
        // A negative quantity counts as 0, so it cannot lower the count of the other lines.
        for (const RestaurantCartItem &line : lines)
            n += std::max(0, line.quantity);
        return n;
    };
    // An order named by the caller is described by itself alone, whatever the POS cart holds.
    if (const RestaurantOrder *r = matchedOrder()) {
        bill = orderBillFigures(*r);
        // A listed order can come without its lines; its stored count is then used, or 0 if it has
        // none.
        s.items = r->items.isEmpty() ? r->itemsCount.value_or(0) : units(r->items);
    } else if (cartHasLines && !namesOrder()) {
        // The cart describes the bill only when no order is named. A named order that is in no
        // list must not be shown with the cart's figures.
        bill = cart.bill();
        s.items = units(cart.cartItems().items());
    } else {
        // Only the total is known here, so the breakdown is built from it and the order counts as
        // one item.
        bill = billOfTotal(billTotal());
        s.items = 1;
    }
    s.subtotal = bill.subtotal;
    s.tax = bill.tax;
    s.discount = bill.discount;
    s.deliveryFee = bill.deliveryFee;
    return s;
}

// Builds the rows from a single summary. Items, subtotal and tax are shown even at zero, while
// discount and delivery appear only above zero; the discount is the one row marked green.
QVariantList PosPaymentDialogModel::summaryItems() const
{
    const Summary s = summary();
    QVariantList out;
    const auto item = [&](const QString &label, const QString &value, bool green = false) {
        out.append(QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("value"), value},
                               {QStringLiteral("green"), green}});
    };
    item(QStringLiteral("Items"), quenmora::counts::counted(s.items, QStringLiteral("item"), QStringLiteral("items")));
    item(QStringLiteral("Subtotal"), quenmora::money::plainRupees(s.subtotal, 2));
    item(s.tax > 0 ? QStringLiteral("Tax (GST)") : QStringLiteral("Tax (0% GST)"), quenmora::money::plainRupees(s.tax, 2));
    if (s.discount > 0)
        item(QStringLiteral("Discount"), quenmora::money::deductionRupees(s.discount, 2), true);
    if (s.deliveryFee > 0)
        item(QStringLiteral("Delivery"), quenmora::money::plainRupees(s.deliveryFee, 2));
    return out;
}

void PosPaymentDialogModel::setAmountText(const QString &text)
{
    // Setting the same text again leaves the current error standing and sends no signal.
    if (m_amountText == text)
        return;
    m_amountText = text;
    // What was wrong with the amount before no longer stands.
    m_error.clear();
    Q_EMIT changed();
}

// Blocks a second payment while one is running or after one has succeeded, and an order on which
// nothing is left to pay.
bool PosPaymentDialogModel::canConfirm() const { return !isProcessing() && !m_done && !nothingDue(); }

bool PosPaymentDialogModel::exactChipShown() const { return !nothingDue(); }

QString PosPaymentDialogModel::exactChipText() const
{
    return QStringLiteral("Exact ") + quenmora::money::plainRupeesOrPaise(billTotal());
}

bool PosPaymentDialogModel::exactChipActive() const
{
    // Compares the text, not the value: typing the same amount in another form does not mark the
    // chip as active.
    return m_amountText == quenmora::money::wholeOrPaise(billTotal());
}

// Compares the entered amount with the bill in whole paise. Against a bill of 450.50, 400 is
// "short", 500 is "change" and 450.50 gives an empty kind. Blank text is not called unreadable.
QString PosPaymentDialogModel::statusKind() const
{
    // Text that reads as no amount is neither exact nor short.
    if (!m_amountText.trimmed().isEmpty() && !typedAmount(m_amountText))
        return QStringLiteral("unreadable");
    const qint64 entered = paise(enteredAmount());
    const qint64 bill = paise(billTotal());
    if (entered < bill)
        return QStringLiteral("short");
    if (entered > bill)
        return QStringLiteral("change");
    return QString();
}

QString PosPaymentDialogModel::statusLabel() const
{
    const QString kind = statusKind();
    if (kind == u"short")
        return QStringLiteral("Short / Remaining by:");
    if (kind == u"change")
        return QStringLiteral("Change to Return to Customer:");
    if (kind == u"unreadable")
        return unreadableAmountText;
    return QString();
}

QString PosPaymentDialogModel::statusValue() const
{
    const QString kind = statusKind();
    if (kind.isEmpty() || kind == u"unreadable")
        return QString();
    // The label already tells which way the difference goes, so the value is shown without a sign:
    // 400 or 500 against 450 both show 50.
    return quenmora::money::plainRupees(std::abs(enteredAmount() - billTotal()), 2);
}

QString PosPaymentDialogModel::confirmText() const
{
    if (isProcessing())
        return QStringLiteral("Processing...");
    if (nothingDue())
        return QStringLiteral("Nothing Due");
    if (m_method == upiMethod)
        return QStringLiteral("Payment Done");
    // Short cash is a part payment: the button says what it records, not the whole bill.
    if (m_method == cashMethod && statusKind() == u"short")
        return QStringLiteral("Pay ") + quenmora::money::plainRupeesOrPaise(enteredAmount()) + QStringLiteral(" of ")
               + quenmora::money::plainRupeesOrPaise(billTotal());
    return QStringLiteral("Complete • ") + quenmora::money::plainRupeesOrPaise(billTotal());
}

// The payload from the server wins. A link is made locally only for a new order from the cart,
// after UPI was chosen; for an existing order it stays empty until the server answers, so that no
// code of this dialog's own making is shown for it.
QString PosPaymentDialogModel::upiPayload() const
{
    if (m_serverUpiPayload)
        return *m_serverUpiPayload;
    if (!m_upiAsked || namesOrder() || tableOrderId())
        return QString();
    const auto &restaurant = m_session.restaurant();
    // The configured id is used only when no restaurant is loaded. A restaurant with an empty or
    // invalid id gets no link instead of one that pays somebody else.
    const QString upiId = restaurant ? restaurant->upiId.trimmed() : QString::fromUtf8(quenmora::config::defaultUpiId);
    const QString name = restaurant ? restaurant->name : QStringLiteral("Restaurant");
    return upiLink(upiId, name, billTotal()).value_or(QString());
}

QString PosPaymentDialogModel::upiPayeeText() const
{
    if (m_serverUpiPayload)
        return m_serverUpiPayee.value_or(QStringLiteral("Fetching UPI ID..."));
    // An order without a usable id is never asked about, so the text says so instead of showing a
    // fetch that will not come.
    if (namesOrder() && !namedOrderId())
        return unknownOrderText();
    if (!m_upiAsked || namesOrder() || tableOrderId())
        return QStringLiteral("Fetching UPI ID...");
    const auto &restaurant = m_session.restaurant();
    const QString upiId = restaurant ? restaurant->upiId.trimmed() : QString::fromUtf8(quenmora::config::defaultUpiId);
    return isValidUpiId(upiId) ? upiId : QStringLiteral("No valid UPI ID is set for this restaurant");
}

QString PosPaymentDialogModel::upiAmountText() const
{
    return quenmora::money::plainRupees(billTotal(), 2);
}

QString PosPaymentDialogModel::dueCustomerName() const
{
    if (const RestaurantOrder *r = matchedOrder())
        return r->customerName.isEmpty() ? QStringLiteral("Walk-in / Unassigned") : r->customerName;
    const QString name = m_cart.customerName();
    return name.isEmpty() ? QStringLiteral("Walk-in / Unassigned") : name;
}

QString PosPaymentDialogModel::duePhone() const
{
    if (const RestaurantOrder *r = matchedOrder())
        return r->customerPhone.value_or(QString());
    return m_cart.customerPhone();
}

QString PosPaymentDialogModel::dueDebitText() const
{
    return quenmora::money::plainRupees(billTotal(), 2);
}

QString PosPaymentDialogModel::successTitle() const
{
    return m_method == dueMethod ? QStringLiteral("Added to Customer Account") : QStringLiteral("Payment Successful!");
}

QString PosPaymentDialogModel::receivedLine() const
{
    // Nothing is received on account: the amount is owed by the customer.
    if (m_method == dueMethod)
        return quenmora::money::plainRupeesOrPaise(m_received) + QStringLiteral(" put on the account of ") + dueCustomerName();
    return quenmora::money::plainRupeesOrPaise(m_received) + QStringLiteral(" received via ") + m_method;
}

QString PosPaymentDialogModel::recordedNote() const
{
    return m_method == dueMethod ? QStringLiteral("Added to due") : QStringLiteral("Payment recorded ✓");
}

QString PosPaymentDialogModel::methodIcon() const
{
    if (m_method == upiMethod)
        return QStringLiteral("qr");
    if (m_method == dueMethod)
        return QStringLiteral("wallet");
    return QStringLiteral("banknotes");
}

QString PosPaymentDialogModel::unknownOrderText() const
{
    QString reference = orderReference();
    // The reference opens the sentence here, so its first letter is raised. Indexing needs a
    // reference that is not empty.
    reference[0] = reference.at(0).toUpper();
    return reference + QStringLiteral(" is unknown: it has no server id to settle.");
}

void PosPaymentDialogModel::setError(const QString &text)
{
    m_error = text;
    Q_EMIT changed();
}

// Resets the state of one opening of the dialog. The caller's properties are kept and should be
// set before this, because the amount text is filled once from billTotal and does not follow later
// changes.
void PosPaymentDialogModel::start()
{
    // A coroutine still waiting from an earlier opening compares this number with the one it saved
    // and drops its result.
    ++m_opening;
    m_resendConfirmed = false;
    m_method = cashMethod;
    m_submission.restart();
    m_done = false;
    m_error.clear();
    m_completedOrder.reset();
    m_receiptItems.clear();
    m_received = 0;
    m_serverUpiPayload.reset();
    m_serverUpiPayee.reset();
    m_upiAsked = false;
    m_upiFetching = false;
    m_amountText = quenmora::money::wholeOrPaise(billTotal());
    Q_EMIT changed();
}

void PosPaymentDialogModel::finish()
{
    // Counted up before the writes are abandoned, so a confirmation that resumes because of it
    // already finds its opening over.
    ++m_opening;
    // Closed while its payment waits for the server: the wait ends now, and the till is free.
    if (isProcessing())
        DomainBase::abandonWrites();
}

void PosPaymentDialogModel::selectMethod(const QString &method)
{
    // An unknown method is ignored, leaving the current one and its error as they are.
    if (method != cashMethod && method != upiMethod && method != dueMethod)
        return;
    m_method = method;
    // A refusal was about the method left.
    m_error.clear();
    Q_EMIT changed();
    if (method == upiMethod)
        DomainBase::startDetached(fetchUpiQrIfNeeded(), "fetchUpiQrIfNeeded");
}

void PosPaymentDialogModel::clearAmount()
{
    setAmountText(QString());
}

void PosPaymentDialogModel::backspace()
{
    // On empty text the length passed is -1, for which left returns the whole string, so the text
    // stays empty and setAmountText does nothing.
    setAmountText(m_amountText.left(m_amountText.size() - 1));
}

void PosPaymentDialogModel::useExactAmount()
{
    setAmountText(quenmora::money::wholeOrPaise(billTotal()));
}

void PosPaymentDialogModel::confirm()
{
    DomainBase::startDetached(runConfirm(), "confirmPayment");
}

QCoro::Task<> PosPaymentDialogModel::fetchUpiQrIfNeeded()
{
    // Set before the early returns, since this flag is what lets upiPayload build the local link
    // when there is no server order to ask about.
    m_upiAsked = true;
    Q_EMIT changed();
    if (m_serverUpiPayload || m_upiFetching)
        co_return;
    const std::optional<qint64> id = namesOrder() ? namedOrderId() : tableOrderId();
    if (!id)
        co_return;  // the local link (or, for an unknown order, none)
    QPointer<PosPaymentDialogModel> self(this);
    const quint64 session = m_opening;
    m_upiFetching = true;
    const std::optional<OrdersDomain::UpiQr> qr = co_await m_orders.fetchUpiQrApi(*id);
    // The members may be gone, or may belong to a new opening that has its own fetch under way.
    // Clearing the fetching flag here would allow a second one beside it, and storing the answer
    // could show another order's code.
    if (!self || session != m_opening)
        co_return;
    // Cleared after a failed fetch too, so choosing UPI again retries; a payload already received
    // is kept and not asked for twice.
    m_upiFetching = false;
    if (qr) {
        m_serverUpiPayload = qr->payload;
        if (qr->payee)
            m_serverUpiPayee = *qr->payee;
    }
    Q_EMIT changed();
}

// A failed read or an answer that does not parse gives nothing. The payment itself stands in that
// case, and only the receipt is left without an order.
QCoro::Task<std::optional<RestaurantOrder>> PosPaymentDialogModel::paidOrder(qint64 id)
{
    // Read now: a listed copy may be older than the payment (or a merge before it).
    const std::optional<Json> detail = co_await m_orders.fetchOrderDetailApi(id);
    if (!detail)
        co_return std::nullopt;
    try {
        co_return RestaurantOrder::fromJson(*detail);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("Error parsing the paid order: ") + QString::fromUtf8(e.what());
    }
    co_return std::nullopt;
}

// Gives the reason a payment must not start, or nothing when it may. It is checked before the
// submission begins, so a refusal leaves nothing to undo.
std::optional<QString> PosPaymentDialogModel::confirmRefusal() const
{
    // Must be caught here: enteredAmount reads such text as the full bill, so "abc" would
    // otherwise be recorded as full payment.
    if (m_method == cashMethod && statusKind() == u"unreadable")
        return unreadableAmountText;
    if (m_method == dueMethod && !hasCustomer())
        return QStringLiteral("A balance goes on a customer's account: add the customer to the order before choosing Due.");
    if (namesOrder() && !namedOrderId())
        return unknownOrderText();
    // An order the server holds as paid: nothing is due, nothing is sent. One whose payment from
    // here had its answer lost is read back first instead: that payment may be what paid it.
    if (nothingDue()) {
        QString reference = orderReference();
        reference[0] = reference.at(0).toUpper();
        return reference + QStringLiteral(" is paid: nothing is due.");
    }
    // Cash of zero is refused only when something is owed, so a cart with a total of 0 can still
    // be confirmed.
    if (m_method == cashMethod && paise(enteredAmount()) <= 0 && paise(billTotal()) > 0)
        return QStringLiteral("Enter the cash received.");
    return std::nullopt;
}

// Holds only for a named order: a cart that totals 0 still has to be placed. An order waiting to
// be read back is left open to confirmation, so its lost payment can be cleared up.
bool PosPaymentDialogModel::nothingDue() const
{
    if (!namesOrder() || paise(billTotal()) > 0)
        return false;
    const std::optional<qint64> id = namedOrderId();
    return !(id && m_orders.awaitsReadBack(*id));
}

double PosPaymentDialogModel::amountToRecord() const
{
    // Short cash is a part payment of what was tendered; cash above the bill is change handed back.
    if (m_method == cashMethod && statusKind() == u"short")
        return enteredAmount();
    return billTotal();
}

// Settles an order the server already has and turns the outcome into a Confirmed: the recorded
// amount and the order on success, else a message and the order as the settlement returned it. It
// leaves the dialog's members unchanged, which is left to finishConfirm.
QCoro::Task<PosPaymentDialogModel::Confirmed> PosPaymentDialogModel::settleOrder(qint64 id, double amount)
{
    Confirmed r;
    // Taken before the wait, because the failure text needs it afterwards, when the dialog may be
    // gone or name another order.
    const QString reference = orderReference();
    // Passes on the number without its leading word: "Order #12" gives "#12". A reference in
    // another form gives no number.
    const std::optional<QString> number =
        reference.startsWith(QLatin1String("Order ")) ? std::optional<QString>(reference.mid(6)) : std::nullopt;
    QPointer<PosPaymentDialogModel> self(this);
    // The bill as this dialog shows it caps the payment, not an older listed copy of the order.
    QCoro::Task<RestaurantSettlement> settling = m_orders.settlePosOrderApi(id, m_method, amount, number, billTotal());
    const RestaurantSettlement settlement = co_await std::move(settling);
    r.ok = settlement.settled();
    if (!r.ok) {
        r.held = settlement.order;
        const QString notSettled = QStringLiteral("The payment for ") + reference + QStringLiteral(" was not settled");
        if (settlement.outcome == RestaurantSettlement::Outcome::refused && !settlement.text.isEmpty())
            r.failure = notSettled + QStringLiteral(": ") + settlement.text;
        else if (!settlement.text.isEmpty())
            r.failure = settlement.text;
        else
            r.failure = notSettled + QLatin1Char('.');
        co_return r;
    }
    r.received = settlement.recorded;
    r.paid = settlement.order;
    // The receipt is the order as the server holds it after the payment: from its answer, else
    // read now.
    if (!r.paid && self) {
        // paidOrder is a member, so it may be called only while the dialog still exists.
        QCoro::Task<std::optional<RestaurantOrder>> lookup = paidOrder(id);
        r.paid = co_await std::move(lookup);
    }
    co_return r;
}

QCoro::Task<PosPaymentDialogModel::Confirmed> PosPaymentDialogModel::placeAndPay(double amount)
{
    Confirmed r;
    // Copied before the submission, so the receipt lists what was sent even if the cart changes
    // during the wait.
    const QList<RestaurantCartItem> cart = m_cart.cartItems().items();
    const QStringList actions{QStringLiteral("bill_payment")};
    // The cashier has seen that the cart whose answer was lost is not on the server.
    if (m_resendConfirmed)
        m_orders.confirmCartNotPlaced();
    // Cleared on each attempt, so one confirmation by the cashier covers a single resend.
    m_resendConfirmed = false;
    QPointer<PosPaymentDialogModel> self(this);
    const quint64 session = m_opening;
    QCoro::Task<RestaurantOrderSubmission> placing = m_orders.submitPosOrderApi(actions, m_method, amount);
    const RestaurantOrderSubmission result = co_await std::move(placing);
    // Full success is handled before the check on the dialog because this branch touches only
    // local values; runConfirm then decides whether they are still wanted.
    if (result.created && result.paid) {
        r.ok = true;
        // What the server recorded, and the order as it holds it after the payment.
        if (result.settlement) {
            r.received = result.settlement->recorded;
            r.paid = result.settlement->order;
        }
        if (!r.paid)
            r.paid = result.order;
        r.lines = cart;
        co_return r;
    }
    // The branches below change members or send signals, which a closed or reopened dialog must
    // not receive.
    if (!self || session != m_opening)
        co_return r;
    if (result.created) {
        // The order stands on the server, not wholly paid: the next confirmation settles it.
        std::optional<RestaurantOrder> placed = result.order;
        if (result.settlement && result.settlement->order)
            placed = result.settlement->order;
        r.failure = adoptPlacedOrder(placed, result);
        co_return r;
    }
    // Several orders could be the one whose answer was lost. The choice goes to the cashier and
    // comes back through takeCandidate or sendAsNewOrder.
    if (!result.candidates.isEmpty()) {
        QVariantList offered;
        for (const RestaurantOrder &order : result.candidates)
            offered.append(QVariantMap{{QStringLiteral("id"), order.id},
                                       {QStringLiteral("text"), quenmora::controller::candidateText(order)}});
        r.failure = result.question;
        Q_EMIT candidatesOffered(result.question, offered);
    } else if (result.needsResendConfirmation) {
        // Makes the next confirmation tell the orders domain that the cart was not placed, before
        // it submits again.
        m_resendConfirmed = true;
        r.failure = result.question + QStringLiteral(" Confirm again to send it.");
    } else if (result.unknown) {
        r.failure = QStringLiteral("No confirmation from the server, and its orders could not be read: the order may have "
                                   "been placed, and nothing was paid. Confirm again to look for it.");
    } else {
        r.failure = QStringLiteral("The order was not placed, so nothing was paid.");
    }
    co_return r;
}

// Turns the dialog from billing the cart to settling the order just placed, and returns the text
// to show. Once the id is set, namesOrder holds and the next runConfirm goes to settleOrder, so
// the cart is not placed a second time.
QString PosPaymentDialogModel::adoptPlacedOrder(const std::optional<RestaurantOrder> &placed,
                                                const RestaurantOrderSubmission &result)
{
    const std::optional<qint64> created = placed ? serverOrderIdOf(placed->id) : std::nullopt;
    // Without a usable id nothing is changed, and the cashier is sent to the ongoing orders
    // instead.
    if (!created)
        return QStringLiteral("The order was placed, but its payment was not settled. Settle it from the ongoing orders.");
    m_existingOrderId = QVariant::fromValue(*created);
    // Total and paid amount are set together because billTotal subtracts one from the other: 500
    // with 200 paid asks for 300 next. The amount text is filled only after both are in place.
    m_customAmount = placed->total;
    m_customOrderNumber = placed->orderNumber;
    m_paidAmount = placed->amountPaid;
    m_order = *placed;
    m_amountText = quenmora::money::wholeOrPaise(billTotal());
    QString reference = orderReference();
    reference[0] = reference.at(0).toUpper();
    if (result.foundPlaced && !result.settlement)
        return reference + QStringLiteral(" was placed from this cart before its answer was lost; it was not sent again. "
                                          "Confirm to settle it.");
    if (result.settlement && result.settlement->outcome == RestaurantSettlement::Outcome::refused
        && !result.settlement->text.isEmpty())
        return reference + QStringLiteral(" was placed, but its payment was not settled (") + result.settlement->text
               + QStringLiteral("). Confirm again to settle it.");
    if (result.settlement && !result.settlement->text.isEmpty())
        return result.settlement->text;
    return reference + QStringLiteral(" was placed, but its payment was not settled. Confirm again to settle it.");
}

void PosPaymentDialogModel::takeCandidate(const QString &orderId)
{
    if (!m_orders.takePlacedOrder(orderId))
        return;
    // The cashier named the order placed from the cart: it is what this dialog settles now.
    const std::optional<RestaurantOrder> placed = findOrder(serverOrderIdOf(orderId).value_or(0));
    RestaurantOrderSubmission chosen;
    // Selects the wording that says the order was found and asks for a confirmation to settle it;
    // nothing is paid here.
    chosen.foundPlaced = true;
    m_error = adoptPlacedOrder(placed, chosen);
    Q_EMIT changed();
}

// Only records the cashier's answer and clears the error. The cart is sent by the next
// confirmation.
void PosPaymentDialogModel::sendAsNewOrder()
{
    m_orders.confirmCartNotPlaced();
    m_error.clear();
    Q_EMIT changed();
}

void PosPaymentDialogModel::finishConfirm(const Confirmed &r)
{
    // The submission is ended on failure as well as success, and told which it was.
    m_submission.end(r.ok);
    if (r.ok) {
        m_done = true;
        m_completedOrder = r.paid;
        m_receiptItems = r.lines;
        m_received = r.received;
        Q_EMIT changed();
        return;
    }
    m_error = r.failure;
    // What the server holds now is what is asked for next.
    if (r.held) {
        // Named as before: a read back does not change the number people see.
        const QString number = shownNumber();
        m_order = *r.held;
        // The shown number was read before the held order was replaced, since shownNumber looks at
        // that order first.
        if (!number.trimmed().isEmpty())
            m_order->orderNumber = number;
        // Total and paid amount come before the amount text, which is filled from the new bill. If
        // 200 of 500 turns out to be paid, the dialog now asks for 300.
        m_customAmount = r.held->total;
        m_paidAmount = r.held->amountPaid;
        m_amountText = quenmora::money::wholeOrPaise(billTotal());
    }
    Q_EMIT changed();
}

QCoro::Task<> PosPaymentDialogModel::runConfirm()
{
    if (const std::optional<QString> refusal = confirmRefusal()) {
        setError(*refusal);
        co_return;
    }
    // Read before the first signal and the wait, so what is recorded is the amount on screen when
    // the cashier confirmed, even if the text is edited meanwhile.
    const double amount = amountToRecord();
    QPointer<PosPaymentDialogModel> self(this);
    const quint64 session = m_opening;
    // One settlement per opening of the dialog.
    if (!m_submission.begin())
        co_return;
    m_error.clear();
    Q_EMIT changed();

    Confirmed r;
    const std::optional<qint64> orderId = namesOrder() ? namedOrderId() : std::nullopt;
    const std::optional<qint64> tableId = tableOrderId();
    // A named order comes first, even with lines in the cart. The table's open order is settled
    // only when the cart is empty; otherwise the cart is submitted.
    if (orderId || (m_cart.cartItems().isEmpty() && tableId)) {
        QCoro::Task<Confirmed> settling = settleOrder(orderId ? *orderId : *tableId, amount);
        r = co_await std::move(settling);
    } else if (!m_cart.cartItems().isEmpty()) {
        QCoro::Task<Confirmed> placing = placeAndPay(amount);
        r = co_await std::move(placing);
    } else {
        m_orders.completePayment(m_method);
        r.failure = QStringLiteral("No items in cart to bill.");
    }
    // The outcome of an earlier opening is dropped without ending the submission, because start
    // restarts it for the new one.
    if (!self || session != m_opening)
        co_return;
    finishConfirm(r);
}

void PosPaymentDialogModel::printReceipt()
{
    if (!m_completedOrder) {
        setError(QStringLiteral("The paid order could not be loaded, so its receipt cannot be shown here."));
        return;
    }
    // Right after an order is placed from the cart the receipt uses the lines that were sent; for
    // a settled order that list is empty and the order's own lines are used.
    const QList<RestaurantCartItem> &source = m_receiptItems.isEmpty() ? m_completedOrder->items : m_receiptItems;
    QVariantList lines;
    for (const RestaurantCartItem &line : source)
        lines.append(QVariant::fromValue(line));
    // Order and lines are copied before the close signal, so a handler that resets the dialog
    // cannot empty the receipt that follows.
    const QVariant order = QVariant::fromValue(*m_completedOrder);
    Q_EMIT closeRequested();
    Q_EMIT receiptRequested(order, lines);
}
