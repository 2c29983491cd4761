/*
 * Turns an order's JSON into the texts, figures and states of a bill sheet, and runs the sheet's
 * actions against the orders and kitchen domains. The free functions read an order that may be
 * null, together with the caller's fallbacks; the model's getters call them anew at each read, so
 * the changed signal is what makes the view read again. start() clears the state, raises m_opening
 * and loads the order; finish() raises m_opening once more. A coroutine that touches the sheet
 * after a co_await first checks that the model still exists and that its remembered opening is
 * still open.
 */
#include "restaurant/views/pos/PosOrderBillSheetModel.h"

#include "restaurant/core/DateText.h"
#include "restaurant/controllers/QmlJson.h"
#include "restaurant/controllers/catalogue/CatalogueDomain.h"
#include "restaurant/controllers/kitchen/KitchenDomain.h"
#include "restaurant/controllers/orders/OrderIdentity.h"
#include "restaurant/controllers/orders/OrderStatusWords.h"
#include "restaurant/controllers/orders/OrderTypeLabel.h"
#include "restaurant/controllers/orders/OrdersDomain.h"
#include "restaurant/core/Clock.h"
#include "restaurant/core/IsoDate.h"
#include "restaurant/core/JsonRead.h"
#include "restaurant/core/MoneyText.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/StatusWords.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/pos/PosControllerAccess.h"

#include <QtCore/QDebug>
#include <QtCore/QLocale>
#include <QtCore/QPointer>

#include <algorithm>

namespace quenmora::billsheet {

using wire::present;
using wire::textForm;

namespace {

// Gives null for a null parent, a missing key or a value that is not an object, so lookups can be
// chained: textAt(objectAt(order, "customer"), "name") is simply empty when the customer is
// missing.
const Json *objectAt(const Json *obj, std::string_view key)
{
    const Json *v = obj ? present(*obj, key) : nullptr;
    return v && v->is_object() ? v : nullptr;
}

// The value goes through textForm whatever its JSON kind, so callers need not know whether the
// server sent a number or a string. The text itself may be empty, which is why customerName tests
// for that separately.
std::optional<QString> textAt(const Json *obj, std::string_view key)
{
    const Json *v = obj ? present(*obj, key) : nullptr;
    return v ? std::optional<QString>(textForm(*v)) : std::nullopt;
}

// Reads through the text form, so a figure sent as a string is parsed as well. A missing value and
// an unreadable one both give nullopt; callers that must tell them apart, such as subtotal and
// lineAmount, test the pointer first.
std::optional<double> realText(const Json *v)
{
    return v ? wire::parseRealText(textForm(*v)) : std::nullopt;
}

}  // namespace

// A given id counts when it is above zero; otherwise the order's own "id" is parsed. A given 0
// with an order whose id is "57" yields 57. The order's id is not checked for its sign here.
std::optional<qint64> resolvedOrderId(std::optional<qint64> givenId, const Json *order)
{
    if (givenId && *givenId > 0)
        return givenId;
    if (const std::optional<QString> id = textAt(order, "id"))
        return wire::parseIntegerText(*id);
    return std::nullopt;
}

QString orderNumber(const Json *order, const Fallbacks &fallbacks, const QString &posOrderNumber)
{
    // The number every screen shows: the server's formatted number before its bare one.
    std::optional<QString> number = textAt(order, "formatted_order_number");
    // A blank formatted number counts as missing. The assignment also replaces the blank text, so
    // when the bare number is missing too, the optional is empty and the fallback below gets its
    // turn.
    if (!number || number->trimmed().isEmpty())
        number = textAt(order, "order_number");
    if (!number)
        number = fallbacks.orderNumber;
    // The last choices are the catalogue's POS order number and then "1". The check is repeated
    // after titleOrderNumber because that call may return an empty text.
    QString text = number ? *number : (posOrderNumber.isEmpty() ? QStringLiteral("1") : posOrderNumber);
    text = controller::titleOrderNumber(text);
    return text.isEmpty() ? QStringLiteral("1") : text;
}

// The fallback "Walk-in Guest" stands for no customer and gives nullopt, so each caller picks its
// own words: "+ Add Customer" on the link, "Guest" on the kitchen ticket, "Walk-in Guest" on the
// receipt.
std::optional<QString> customerName(const Json *order, const Fallbacks &fallbacks)
{
    if (const std::optional<QString> name = textAt(objectAt(order, "customer"), "name"); name && !name->isEmpty())
        return name;
    if (fallbacks.customer && !fallbacks.customer->isEmpty() && *fallbacks.customer != u"Walk-in Guest")
        return fallbacks.customer;
    return std::nullopt;
}

// "Assign Table" appears when neither the order nor the sheet names a table; a fallback that was
// given is used as it stands, even when empty.
QString tableDisplay(const Json *order, const Fallbacks &fallbacks)
{
    if (const std::optional<QString> code = textAt(objectAt(order, "table"), "table_code"))
        return *code;
    return fallbacks.table.value_or(QStringLiteral("Assign Table"));
}

// Matches parts of the lower-cased text, so "Dine In" and "dine_in" both give dine_in, and
// "Takeaway" gives pickup. A missing or unknown type counts as dine_in, which means callers have
// just three words to handle.
QString orderType(const Json *order)
{
    const QString type = textAt(order, "order_type").value_or(QString()).toLower();
    if (type.contains(u"dine"))
        return QStringLiteral("dine_in");
    if (type.contains(u"delivery"))
        return QStringLiteral("delivery");
    if (type.contains(u"pickup") || type.contains(u"take"))
        return QStringLiteral("pickup");
    return QStringLiteral("dine_in");
}

// Pickup is shown with the takeaway label; any word other than delivery and pickup gets the
// dine-in one.
QString orderTypeDisplay(const QString &type)
{
    return controller::orderTypeChoiceLabel(type == u"delivery" ? OrderType::delivery
                                            : type == u"pickup" ? OrderType::takeaway
                                                                : OrderType::dineIn);
}

// A missing, unreadable or invalid date_time falls back to the given now, so the sheet shows a
// time even before the order has loaded.
QString formattedDateTime(const Json *order, const QDateTime &now)
{
    std::optional<QDateTime> at;
    if (const std::optional<QString> text = textAt(order, "date_time"))
        at = wire::parseIsoDate(*text);
    // An instant with a zone comes back in UTC: shown in local time.
    return quenmora::dates::text(at && at->isValid() ? *at : now, quenmora::dates::Style::dateTime);
}

// Copies the lines and drops entries that are not objects. lines(), lineIdAt() and
// lineDeleteQuestion() all go through this function, so a row number means the same line in each
// of them.
QList<Json> items(const Json *order)
{
    QList<Json> out;
    const Json *list = order ? present(*order, "items") : nullptr;
    if (!list || !list->is_array())
        return out;
    for (const Json &line : *list)
        if (line.is_object())
            out.append(line);
    return out;
}

// A sub_total that is present decides alone, and an unreadable one counts as 0. Without it the
// line amounts are added: 100 and 50.5 give 150.5, and a line with no readable amount adds 0.
double subtotal(const Json *order)
{
    if (const Json *sub = order ? present(*order, "sub_total") : nullptr)
        return realText(sub).value_or(0.0);
    double sum = 0;
    for (const Json &line : items(order))
        sum += realText(present(line, "amount")).value_or(0.0);
    return sum;
}

// Gathers the stated tax, the total and the subtotal and leaves the choice to
// RestaurantOrder::statedTax. The sheet's own amount stands in for the total when the order has
// none, not when its total is unreadable.
double taxAmount(const Json *order, const Fallbacks &fallbacks)
{
    const double sub = subtotal(order);
    const Json *totalValue = order ? present(*order, "total") : nullptr;
    const double raw = totalValue ? realText(totalValue).value_or(0.0) : fallbacks.amount.value_or(0.0);
    const std::optional<double> stated = realText(order ? present(*order, "total_tax_amount") : nullptr);
    return RestaurantOrder::statedTax(stated.value_or(0.0), raw, sub);
}

// A total of zero or less is treated as not stated, and so is such a fallback amount. The figure
// is then built from its parts: a subtotal of 200 and a tax of 10 give 210.
double total(const Json *order, const Fallbacks &fallbacks)
{
    if (const std::optional<double> t = realText(order ? present(*order, "total") : nullptr); t && *t > 0)
        return *t;
    if (fallbacks.amount && *fallbacks.amount > 0)
        return *fallbacks.amount;
    return subtotal(order) + taxAmount(order, fallbacks);
}

// The order of the tests decides when the signs disagree: paid comes before cancelled, cancelled
// before on account, and on account before part-paid. An order marked as due with 50 received is
// therefore onAccount, not partPaid.
PaymentState paymentState(const Json *order)
{
    if (!order)
        return PaymentState::open;
    const auto word = [&](std::string_view key) { return textAt(order, key).value_or(QString()); };
    const Json *flag = present(*order, "is_paid");
    using words::Says;
    // One of three signs is enough: the order status, the payment status, or is_paid in one of the
    // forms the flags admit.
    if (words::order(word("status"), Says::paid) || words::payment(word("payment_status"), Says::paid)
        || (flag && wire::flagOf(*flag, wire::FlagTrue | wire::FlagOne | wire::FlagTextOne)))
        return PaymentState::paid;
    if (words::order(word("status"), Says::cancelled) || words::order(word("order_status"), Says::cancelled))
        return PaymentState::cancelled;
    if (words::payment(word("payment_status"), Says::due))
        return PaymentState::onAccount;
    return amountPaid(order) > 0 ? PaymentState::partPaid : PaymentState::open;
}

// Zero when there is no order or no readable figure, and a negative figure is raised to zero, so
// paymentState can test for money received with a plain "> 0".
double amountPaid(const Json *order)
{
    return std::max(0.0, realText(order ? present(*order, "amount_paid") : nullptr).value_or(0.0));
}

// The server's amount_due wins when readable, even when it is 0. Otherwise it is the total less
// what was paid: 500 with 200 paid leaves 300, and 500 with 600 paid leaves 0 rather than a
// negative balance.
double balanceDue(const Json *order, const Fallbacks &fallbacks)
{
    if (const std::optional<double> due = realText(order ? present(*order, "amount_due") : nullptr))
        return std::max(0.0, *due);
    return std::max(0.0, total(order, fallbacks) - amountPaid(order));
}

QString billChip(PaymentState state)
{
    // The switch has no default, so a compiler that warns about unhandled enum values points here
    // when a state is added. The open state leaves the switch for "BILLED".
    switch (state) {
    case PaymentState::paid:
        return QStringLiteral("PAID");
    case PaymentState::partPaid:
        return QStringLiteral("PART PAID");
    case PaymentState::onAccount:
        return QStringLiteral("DUE");
    case PaymentState::cancelled:
        return QStringLiteral("CANCELLED");
    case PaymentState::open:
        break;
    }
    return QStringLiteral("BILLED");
}

QString money(double amount)
{
    return quenmora::money::plainRupees(amount, 2);
}

// The name stored on the line comes before the menu item's, so the bill shows what the order
// recorded even when the two differ.
QString lineName(const Json &line)
{
    if (const std::optional<QString> name = textAt(&line, "item_name"))
        return *name;
    if (const std::optional<QString> name = textAt(objectAt(&line, "menu_item"), "item_name"))
        return *name;
    return QStringLiteral("Item");
}

QString lineVariation(const Json &line)
{
    if (const std::optional<QString> name = textAt(&line, "variation_name"))
        return *name;
    return textAt(objectAt(&line, "menu_item_variation"), "variation").value_or(QString());
}

// Stays a text so that the sheet shows the quantity as it was sent; lineAmount parses it when it
// has to calculate.
QString lineQuantity(const Json &line)
{
    return textAt(&line, "quantity").value_or(QStringLiteral("1"));
}

double linePrice(const Json &line)
{
    return realText(present(line, "price")).value_or(0.0);
}

// A missing amount is 0, while one that is present but unreadable is worked out from the price:
// 120 with quantity "2" gives 240. A quantity that does not parse counts as 1.
double lineAmount(const Json &line)
{
    const Json *amount = present(line, "amount");
    if (!amount)
        return 0.0;
    if (const std::optional<double> value = realText(amount))
        return *value;
    return linePrice(line) * wire::parseRealText(lineQuantity(line)).value_or(1.0);
}

// Empty when the line has no id or one that is not an integer. Such a line cannot be named to the
// server, so lines() marks it as not deletable and lineDeleteQuestion() asks nothing.
std::optional<qint64> lineId(const Json &line)
{
    const std::optional<QString> id = textAt(&line, "id");
    return id ? wire::parseIntegerText(*id) : std::nullopt;
}

// The receipt takes cart items, so the order line is wrapped in a dish made up for it. Category,
// menu and food type are fixed fillers; the name, price and quantity come from the line, and the
// dish's id is the line's id. A quantity that is not an integer becomes 1.
RestaurantCartItem receiptLine(const Json &line)
{
    RestaurantMenuItemOptions options;
    options.categoryName = QStringLiteral("General");
    options.menuId = QStringLiteral("1");
    options.isAvailable = true;
    const QString name = textAt(&line, "item_name")
                             .value_or(textAt(objectAt(&line, "menu_item"), "item_name").value_or(QStringLiteral("Item")));
    RestaurantMenuItem dish(textAt(&line, "id").value_or(QStringLiteral("0")), name, QStringLiteral("1"), QString(),
                            FoodType::veg, QString(), linePrice(line), std::move(options));
    const std::optional<qint64> quantity = wire::parseIntegerText(textAt(&line, "quantity").value_or(QString()));
    return RestaurantCartItem(std::move(dish), quantity ? int(*quantity) : 1);
}

// Builds a kitchen line that starts uncooked. The note and the variation stay optional, so a line
// without them differs from one with an empty text.
RestaurantKOTItem ticketLine(const Json &line)
{
    RestaurantKOTItem item;
    item.name = textAt(&line, "item_name")
                    .value_or(textAt(objectAt(&line, "menu_item"), "item_name").value_or(QStringLiteral("Item")));
    const std::optional<qint64> quantity = wire::parseIntegerText(textAt(&line, "quantity").value_or(QString()));
    item.quantity = quantity ? int(*quantity) : 1;
    item.note = textAt(&line, "note");
    item.isCooked = false;
    item.variationName = textAt(&line, "variation_name");
    if (!item.variationName)
        item.variationName = textAt(objectAt(&line, "menu_item_variation"), "variation_name");
    return item;
}

}  // namespace quenmora::billsheet

using namespace quenmora::billsheet;

namespace {

// A property that is unset or null in QML becomes nullopt, which lets the functions above go on to
// their next choice instead of showing an empty text.
std::optional<QString> optionalText(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toString();
}


}  // namespace

PosOrderBillSheetModel::PosOrderBillSheetModel(QObject *parent)
    : PosOrderBillSheetModel(quenmora::views::appDomains(), parent)
{
}

// The domains are passed in, so the model can run on a set other than the application's; the
// constructor above supplies that one.
PosOrderBillSheetModel::PosOrderBillSheetModel(const quenmora::views::Domains &domains, QObject *parent)
    : QObject(parent), m_catalogue(domains.catalogue), m_orders(domains.orders), m_kitchen(domains.kitchen)
{
    // The waiter field follows the controller's waiter list.
    connect(m_catalogue.posWaitersModel(), &RestaurantListModel::changed, this, &PosOrderBillSheetModel::changed);
}

PosOrderBillSheetModel::~PosOrderBillSheetModel() = default;

// Stores the id and redraws but loads nothing: the order is fetched by start(), so the id has to
// be set before it. The raw QVariant is kept because an unset id and a number are treated
// differently later.
void PosOrderBillSheetModel::setOrderId(const QVariant &id)
{
    m_orderId = id;
    Q_EMIT changed();
}

void PosOrderBillSheetModel::setAmount(const QVariant &amount)
{
    m_amount = amount;
    Q_EMIT changed();
}

void PosOrderBillSheetModel::setFallbackOrderNumber(const QVariant &v)
{
    m_fallbackOrderNumber = v;
    Q_EMIT changed();
}

void PosOrderBillSheetModel::setFallbackTable(const QVariant &v)
{
    m_fallbackTable = v;
    Q_EMIT changed();
}

void PosOrderBillSheetModel::setFallbackCustomer(const QVariant &v)
{
    m_fallbackCustomer = v;
    Q_EMIT changed();
}

// Built afresh at each call from the raw properties, so a changed property takes effect at the
// next read with nothing to invalidate.
Fallbacks PosOrderBillSheetModel::fallbacks() const
{
    Fallbacks f;
    f.amount = quenmora::controller::optionalReal(m_amount);
    f.orderNumber = optionalText(m_fallbackOrderNumber);
    f.table = optionalText(m_fallbackTable);
    f.customer = optionalText(m_fallbackCustomer);
    return f;
}

std::optional<qint64> PosOrderBillSheetModel::resolvedOrderId() const
{
    std::optional<qint64> given;
    // A text that is not a number leaves ok false and is dropped instead of being read as 0; the
    // loaded order's own id is tried next.
    if (m_orderId.isValid() && !m_orderId.isNull()) {
        bool ok = false;
        const qint64 id = m_orderId.toLongLong(&ok);
        if (ok)
            given = id;
    }
    return quenmora::billsheet::resolvedOrderId(given, order());
}

QString PosOrderBillSheetModel::orderNumber() const
{
    return quenmora::billsheet::orderNumber(order(), fallbacks(), m_catalogue.posOrderNumber());
}

QString PosOrderBillSheetModel::title() const
{
    return quenmora::controller::orderReference(orderNumber());
}

// Empty when the order has no KOT numbers or just blanks, so the "KOT: " prefix does not stand
// alone.
QString PosOrderBillSheetModel::kotBadge() const
{
    const Json *o = order();
    const Json *numbers = o ? quenmora::wire::present(*o, "all_kot_numbers") : nullptr;
    if (!numbers)
        return QString();
    const QString text = quenmora::wire::textForm(*numbers);
    return text.trimmed().isEmpty() ? QString() : QStringLiteral("KOT: ") + text;
}

QString PosOrderBillSheetModel::typeText() const
{
    return orderTypeDisplay(orderType(order()));
}

QString PosOrderBillSheetModel::typeIcon() const
{
    const QString type = orderType(order());
    if (type == u"delivery")
        return QStringLiteral("moped");
    if (type == u"pickup")
        return QStringLiteral("bag");
    return QStringLiteral("cutlery");
}

QString PosOrderBillSheetModel::dateTimeText() const
{
    return formattedDateTime(order(), quenmora::Clock::now());
}

QString PosOrderBillSheetModel::tableText() const
{
    return tableDisplay(order(), fallbacks());
}

QString PosOrderBillSheetModel::customerLinkText() const
{
    return customerName(order(), fallbacks()).value_or(QStringLiteral("+ Add Customer"));
}

// Entry 0 is "Waiter" with an invalid value and means that nobody is chosen. The waiter at
// position i of the list is entry i + 1; waiterIndex() and runChooseWaiter() both count on this
// layout.
QVariantList PosOrderBillSheetModel::waiterEntries() const
{
    QVariantList out{QVariantMap{{QStringLiteral("value"), QVariant()}, {QStringLiteral("label"), QStringLiteral("Waiter")}}};
    for (const PosWaiter &w : m_catalogue.posWaiters().items())
        out.append(QVariantMap{{QStringLiteral("value"), QString::number(w.id)}, {QStringLiteral("label"), w.name}});
    return out;
}

// Ids are compared as texts because the selected one may come from the order's JSON. The third
// waiter, i = 2, gives index 3. A selected waiter who is not in the list shows entry 0, and the
// constructor's connection makes the view ask again when the list changes.
int PosOrderBillSheetModel::waiterIndex() const
{
    if (!m_selectedWaiterId)
        return 0;
    const auto &waiters = m_catalogue.posWaiters().items();
    for (qsizetype i = 0; i < waiters.size(); ++i)
        if (QString::number(waiters.at(i).id) == *m_selectedWaiterId)
            return int(i) + 1;
    return 0;
}

QString PosOrderBillSheetModel::statusChip() const
{
    return quenmora::controller::orderStepLabel(m_currentStatus);
}

// Every step up to and including the current one counts as reached: index 1 marks the first two. A
// negative index marks none, which is why at is tested against zero as well.
QVariantList PosOrderBillSheetModel::steps() const
{
    using namespace quenmora::controller;
    const QStringList all = orderSteps();
    const int at = orderStepIndex(m_currentStatus);
    QVariantList out;
    for (qsizetype i = 0; i < all.size(); ++i)
        out.append(QVariantMap{{QStringLiteral("label"), orderStepLabel(all.at(i))},
                               {QStringLiteral("icon"), orderStepIcon(all.at(i))},
                               {QStringLiteral("reached"), at >= 0 && i <= at}});
    return out;
}

// A bar fills when the step after it is reached: index 0 fills neither, index 1 the first, index 2
// both.
QVariantList PosOrderBillSheetModel::bars() const
{
    const int at = quenmora::controller::orderStepIndex(m_currentStatus);
    return {QVariant(0 < at), QVariant(1 < at)};
}

bool PosOrderBillSheetModel::showsAdvance() const
{
    return editable() && quenmora::controller::isBeforeKitchen(m_currentStatus);
}

QString PosOrderBillSheetModel::detailsFailedText() const
{
    if (!m_detailsFailed)
        return {};
    return QStringLiteral("Could not load ") + quenmora::controller::orderReference(orderNumber())
           + QStringLiteral(" from the server: nothing on it can be changed here until it loads.");
}

// Empty when no step follows the current status; advanceToKitchen() answers false in the same
// case.
QString PosOrderBillSheetModel::advanceText() const
{
    const auto step = quenmora::controller::nextOrderStep(m_currentStatus);
    return step ? step->actionText : QString();
}

bool PosOrderBillSheetModel::advanceToKitchen() const
{
    const auto step = quenmora::controller::nextOrderStep(m_currentStatus);
    return step && step->toKitchen;
}

// canDelete belongs to the single line and says whether it has an id; removable is the same for
// all lines and follows the state of the order. A line can be deleted when both hold.
QVariantList PosOrderBillSheetModel::lines() const
{
    QVariantList out;
    for (const Json &line : items(order()))
        out.append(QVariantMap{{QStringLiteral("name"), lineName(line)},
                               {QStringLiteral("variation"), lineVariation(line)},
                               {QStringLiteral("quantity"), lineQuantity(line)},
                               {QStringLiteral("price"), money(linePrice(line))},
                               {QStringLiteral("amount"), money(lineAmount(line))},
                               {QStringLiteral("canDelete"), lineId(line).has_value()},
                               {QStringLiteral("removable"), linesRemovable()}});
    return out;
}

QVariantList PosOrderBillSheetModel::summaryRows() const
{
    const Fallbacks f = fallbacks();
    const double tax = taxAmount(order(), f);
    QVariantList out;
    const auto row = [&](const QString &label, const QString &value, bool bold = false) {
        out.append(QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("value"), value}, {QStringLiteral("bold"), bold}});
    };
    row(QStringLiteral("Item(s)"), QString::number(items(order()).size()));
    row(QStringLiteral("Sub Total"), money(subtotal(order())));
    // The tax is one figure split evenly over the two rows: a tax of 25 shows as 12.50 in each.
    row(QStringLiteral("SGST (2.5%)"), money(tax / 2));
    row(QStringLiteral("CGST (2.5%)"), money(tax / 2));
    row(QStringLiteral("Total"), money(total(order(), f)), true);
    // An order part-paid or put on the customer's account shows what was received and what is
    // still owed.
    if (const PaymentState state = paymentState(order()); state == PaymentState::partPaid || state == PaymentState::onAccount) {
        row(QStringLiteral("Paid"), money(amountPaid(order())));
        row(QStringLiteral("Balance Due"), money(balanceDue(order(), f)));
    } else {
        row(QStringLiteral("Balance Returned"), QStringLiteral("₹0.00"));
    }
    return out;
}

QString PosOrderBillSheetModel::billChip() const
{
    return quenmora::billsheet::billChip(paymentState(order()));
}

// runDeleteLine() asks this again before it sends anything, because the order may have been paid
// or cancelled while the question was on screen. Part-paid and on-account orders may still lose
// lines, although showsDelete() keeps them from being deleted whole.
bool PosOrderBillSheetModel::linesRemovable() const
{
    if (!editable())
        return false;
    const PaymentState state = paymentState(order());
    return state != PaymentState::paid && state != PaymentState::cancelled;
}

bool PosOrderBillSheetModel::showsDelete() const
{
    if (!editable())
        return false;
    // An order that took money or is owed on an account is not deleted: its money would go with it.
    const PaymentState state = paymentState(order());
    return state != PaymentState::paid && state != PaymentState::partPaid && state != PaymentState::onAccount;
}

// Needs an order to read. One without a status still offers payment, since nothing says that it is
// paid.
bool PosOrderBillSheetModel::showsAddPayment() const
{
    const Json *o = order();
    if (!o)
        return false;
    const Json *status = quenmora::wire::present(*o, "status");
    return !status || !quenmora::words::order(quenmora::wire::textForm(*status), quenmora::words::Says::paid);
}

// Judges by m_currentStatus, which follows each successful advance or cancel at once, so the
// button goes without waiting for a reload.
bool PosOrderBillSheetModel::showsCancel() const
{
    using quenmora::words::Says;
    const auto says = [&](Says s) { return quenmora::words::order(m_currentStatus, s); };
    return editable() && !(says(Says::served) || says(Says::completed) || says(Says::paid) || says(Says::cancelled));
}

QString PosOrderBillSheetModel::deleteTitle() const
{
    return QStringLiteral("Delete ") + quenmora::controller::orderReference(orderNumber()) + QLatin1Char('?');
}

QString PosOrderBillSheetModel::cancelTitle() const
{
    return QStringLiteral("Cancel ") + quenmora::controller::orderReference(orderNumber());
}

// A reason without an id keeps an invalid value, one whose id is not an integer gets 0, and one
// without text is labelled "Reason".
QVariantList PosOrderBillSheetModel::cancelReasons() const
{
    QVariantList out;
    for (const Json &r : m_cancelReasons) {
        const Json *id = quenmora::wire::present(r, "id");
        const Json *reason = quenmora::wire::present(r, "reason");
        out.append(QVariantMap{{QStringLiteral("id"), id ? QVariant::fromValue(quenmora::wire::integerOf(*id).value_or(0)) : QVariant()},
                               {QStringLiteral("label"), reason ? quenmora::wire::textForm(*reason) : QStringLiteral("Reason")}});
    }
    return out;
}

QVariant PosOrderBillSheetModel::firstReasonId() const
{
    const QVariantList reasons = cancelReasons();
    return reasons.isEmpty() ? QVariant() : reasons.first().toMap().value(QStringLiteral("id"));
}

// Copies the order's status and waiter into the fields the sheet can change itself. A value the
// order lacks leaves its field as it was, so the "placed" set by start() stays when no status is
// sent. The status is lower-cased because the step functions are given these words in small
// letters.
void PosOrderBillSheetModel::syncFromOrderData()
{
    const Json *o = order();
    if (!o)
        return;
    const Json *status = quenmora::wire::present(*o, "order_status");
    if (!status)
        status = quenmora::wire::present(*o, "status");
    if (status)
        m_currentStatus = quenmora::wire::textForm(*status).toLower();
    // The id inside the waiter object comes before the plain waiter_id, which serves orders whose
    // waiter is missing or not an object.
    const Json *waiter = quenmora::wire::present(*o, "waiter");
    const Json *waiterId = waiter && waiter->is_object() ? quenmora::wire::present(*waiter, "id") : nullptr;
    if (!waiterId)
        waiterId = quenmora::wire::present(*o, "waiter_id");
    if (waiterId)
        m_selectedWaiterId = quenmora::wire::textForm(*waiterId);
}

// The number is raised first, so that answers to requests of an earlier opening are dropped. The
// busy flags must be cleared here too: a coroutine whose opening has passed returns without
// clearing its own, and a flag left set would block that action in the new opening.
void PosOrderBillSheetModel::start()
{
    ++m_opening;
    m_orderData.reset();
    m_loading = false;
    m_detailsFailed = false;
    m_updatingStatus = false;
    m_sendingWhatsApp = false;
    m_deleting = false;
    m_currentStatus = QStringLiteral("placed");
    m_selectedWaiterId.reset();
    m_cancelReasons.clear();
    Q_EMIT changed();
    DomainBase::startDetached(fetchDetails(), "fetchDetails");
    // The waiter list belongs to the catalogue and outlives one opening, so it is fetched just
    // when it is empty.
    if (m_catalogue.posWaiters().isEmpty())
        DomainBase::startDetached(m_catalogue.fetchPosWaitersApi(), "fetchPosWaitersApi");
}

// The loading check belongs here because fetchDetails() has none of its own; repeated taps on
// retry would otherwise start parallel loads.
void PosOrderBillSheetModel::retryDetails()
{
    if (m_loading)
        return;
    DomainBase::startDetached(fetchDetails(), "fetchDetails");
}

// Requests already sent are not stopped. Raising the number makes their answers belong to a past
// opening, so they no longer change the sheet.
void PosOrderBillSheetModel::finish()
{
    ++m_opening;
}

// Loads the order and then the cancel reasons, one after the other, and shows each as it arrives.
// It also serves reloads after a payment or a line deletion, so m_orderData may already hold an
// order; that order stays in place when the new request brings none.
QCoro::Task<> PosOrderBillSheetModel::fetchDetails()
{
    std::optional<qint64> id;
    // A given id is decisive: when it is set but unreadable or not above zero, nothing is loaded.
    // The loaded order's id is used when no id was given at all.
    if (m_orderId.isValid() && !m_orderId.isNull()) {
        bool ok = false;
        const qint64 given = m_orderId.toLongLong(&ok);
        if (ok)
            id = given;
    } else if (m_orderData) {
        id = quenmora::billsheet::resolvedOrderId(std::nullopt, order());
    }
    if (!id || *id <= 0)
        co_return;
    // The model can be destroyed while the coroutine waits. QPointer turns null then, so self has
    // to be tested before any member is touched, including those that open() needs.
    QPointer<PosOrderBillSheetModel> self(this);
    OrdersDomain &orders = m_orders;  // the reasons are asked for even when the sheet has closed
    const quint64 session = m_opening;
    m_loading = true;
    Q_EMIT changed();
    try {
        const std::optional<Json> detail = co_await orders.fetchOrderDetailApi(*id);
        if (self && open(session)) {
            // An empty answer counts as a failure just as an exception does, and sets the flag
            // behind detailsFailedText().
            m_detailsFailed = !detail;
            if (detail) {
                m_orderData = *detail;
                syncFromOrderData();
            }
            Q_EMIT changed();
        }
        const QList<Json> reasons = co_await orders.fetchOrderCancelReasonsApi();
        if (self && open(session)) {
            m_cancelReasons = reasons;
            Q_EMIT changed();
        }
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("Error loading bill order sheet: ") + QString::fromUtf8(e.what());
        // The exception may come from the request for the reasons, after the order has loaded. The
        // order is then usable, so the details are not reported as failed.
        if (self && open(session) && !m_orderData)
            m_detailsFailed = true;
    }
    // Both the normal path and the caught exception arrive here, so loading ends either way. A
    // past opening leaves the flag alone, since it may now belong to a newer load.
    if (self && open(session)) {
        m_loading = false;
        Q_EMIT changed();
    }
}

void PosOrderBillSheetModel::showTable()
{
    RestaurantSnackbar::info(QStringLiteral("Table: ") + tableText());
}

void PosOrderBillSheetModel::showCustomer()
{
    RestaurantSnackbar::info(QStringLiteral("Customer: ")
                             + customerName(order(), fallbacks()).value_or(QStringLiteral("Walk-in Guest")));
}

void PosOrderBillSheetModel::chooseWaiter(int index)
{
    DomainBase::startDetached(runChooseWaiter(index), "chooseWaiter");
}

// The choice is shown before the server is asked. Entry 0 has no value: it clears the selection
// and returns before the request. Nothing of the model is touched after the co_await, so no check
// for its existence is needed.
QCoro::Task<> PosOrderBillSheetModel::runChooseWaiter(int index)
{
    const QVariantList entries = waiterEntries();
    if (!editable() || index < 0 || index >= entries.size())
        co_return;
    const QVariant value = entries.at(index).toMap().value(QStringLiteral("value"));
    m_selectedWaiterId = value.isValid() && !value.isNull() ? std::optional<QString>(value.toString()) : std::nullopt;
    Q_EMIT changed();
    const std::optional<qint64> id = resolvedOrderId();
    const std::optional<qint64> waiter = m_selectedWaiterId ? quenmora::wire::parseIntegerText(*m_selectedWaiterId) : std::nullopt;
    if (!id || !waiter)
        co_return;
    co_await m_orders.updateOrderWaiterLiveApi(*id, *waiter);
}

// Builds a ticket from what the sheet knows, for the moment between the server's yes and the
// kitchen's own data. Its id comes from the clock in milliseconds.
RestaurantKOT PosOrderBillSheetModel::localTicket() const
{
    const QDateTime now = quenmora::Clock::now();
    RestaurantKOT kot;
    kot.id = QStringLiteral("kot_") + QString::number(now.toMSecsSinceEpoch());
    // The number continues from the count of listed tickets: with 4 in the list it is made from
    // 105.
    kot.kotNumber = quenmora::orders::kotNumberText(QString::number(m_kitchen.kots().size() + 101));
    kot.orderNumber = orderNumber();
    kot.tableCode = tableText();
    kot.orderType = OrderType::dineIn;
    // The assigned waiter's name when the waiter is listed.
    kot.waiterName = QStringLiteral("Staff");
    if (m_selectedWaiterId)
        for (const PosWaiter &w : m_catalogue.posWaiters().items())
            if (QString::number(w.id) == *m_selectedWaiterId)
                kot.waiterName = w.name;
    kot.customerName = customerName(order(), fallbacks()).value_or(QStringLiteral("Guest"));
    for (const Json &line : items(order()))
        kot.items.append(ticketLine(line));
    kot.status = KotStatus::newKot;
    kot.createdAt = now.toLocalTime();
    return kot;
}

void PosOrderBillSheetModel::advanceStatus()
{
    DomainBase::startDetached(runAdvanceStatus(), "advanceStatus");
}

// Moves the order one step on. The busy flag stops a second tap from sending another step while
// the first is under way, and the local status changes after the server has accepted.
QCoro::Task<> PosOrderBillSheetModel::runAdvanceStatus()
{
    const std::optional<qint64> id = resolvedOrderId();
    if (!id || m_updatingStatus || !editable())
        co_return;
    const std::optional<quenmora::controller::OrderStep> step = quenmora::controller::nextOrderStep(m_currentStatus);
    if (!step)
        co_return;
    // Each step has two words: next is what the sheet keeps as its status, sent is what the server
    // receives.
    const QString next = step->next;
    const QString sent = step->wireWord;
    QPointer<PosOrderBillSheetModel> self(this);
    const quint64 session = m_opening;
    m_updatingStatus = true;
    Q_EMIT changed();
    const bool ok = co_await m_orders.updateOrderStatusLiveApi(*id, sent);
    // This block asks for self but not for the opening: the server has accepted the step, so the
    // kitchen gets its ticket and the user the notice even when the sheet was finished meanwhile.
    if (ok && step->toKitchen && self) {
        const quenmora::controller::OrderKeys keys =
            quenmora::controller::OrderKeys::of(QString::number(*id), orderNumber());
        // The same order may already be listed under its id or its number, so both go into the
        // keys. Without this search the kitchen could show the order twice.
        const qsizetype known = m_kitchen.kots().indexWhere(
            [&](const RestaurantKOT &k) { return quenmora::controller::OrderKeys(k).sameOrderAs(keys); });
        if (known < 0)
            m_kitchen.kots().prepend(localTicket());
        RestaurantSnackbar::success(QStringLiteral("Order moved to KOT & sent to kitchen!"));
    }
    if (!self || !open(session))
        co_return;
    if (ok) {
        m_currentStatus = next;
        // paymentState() reads the loaded order, not m_currentStatus, so the new word is written
        // there as well to keep the two in step.
        if (m_orderData)
            (*m_orderData)["order_status"] = quenmora::wire::toUtf8(sent);
    }
    m_updatingStatus = false;
    Q_EMIT changed();
    if (ok)
        Q_EMIT orderChanged();
}

void PosOrderBillSheetModel::requestClose()
{
    // An order whose status did not load is not offered to the kitchen.
    if (editable() && quenmora::controller::isBeforeKitchen(m_currentStatus))
        Q_EMIT kotNoticeRequested();
    else
        Q_EMIT closeRequested();
}

void PosOrderBillSheetModel::moveToKitchenAndClose()
{
    DomainBase::startDetached(runMoveToKitchenAndClose(), "moveToKitchenAndClose");
}

// Repeats single steps until the order is past the point before the kitchen. It awaits
// runAdvanceStatus() directly, because advanceStatus() starts a detached task and would return
// before the status had changed.
QCoro::Task<> PosOrderBillSheetModel::runMoveToKitchenAndClose()
{
    QPointer<PosOrderBillSheetModel> self(this);
    const quint64 session = m_opening;
    while (self && open(session) && quenmora::controller::isBeforeKitchen(m_currentStatus)) {
        const QString before = m_currentStatus;
        co_await runAdvanceStatus();
        // An unchanged status means that the step was refused or could not start; without this
        // break the loop would ask again without end. self is tested first because the model may
        // be gone.
        if (!self || m_currentStatus == before)
            break;
    }
    if (self && open(session))
        Q_EMIT closeRequested();
}

void PosOrderBillSheetModel::deleteOrder()
{
    DomainBase::startDetached(runDeleteOrder(), "deleteOrder");
}

// showsDelete() is asked again because the order may have taken money since the question was
// opened. On failure the flag is cleared and the sheet stays open, so the user can try again.
QCoro::Task<> PosOrderBillSheetModel::runDeleteOrder()
{
    const std::optional<qint64> id = resolvedOrderId();
    if (!id || m_deleting || !showsDelete())
        co_return;
    QPointer<PosOrderBillSheetModel> self(this);
    const quint64 session = m_opening;
    m_deleting = true;
    Q_EMIT changed();
    const bool ok = co_await m_orders.deleteOrderLiveApi(*id);
    if (!self || !open(session))
        co_return;
    m_deleting = false;
    Q_EMIT changed();
    if (ok) {
        Q_EMIT orderChanged();
        Q_EMIT closeRequested();
    }
}

void PosOrderBillSheetModel::cancelOrder(const QVariant &reasonId, const QString &comment)
{
    DomainBase::startDetached(runCancelOrder(quenmora::controller::optionalInteger(reasonId), comment), "cancelOrder");
}

// The comment is taken by value because the coroutine may go on after cancelOrder() has returned;
// a reference to the caller's text could dangle by then.
QCoro::Task<> PosOrderBillSheetModel::runCancelOrder(std::optional<qint64> reasonId, QString comment)
{
    const std::optional<qint64> id = resolvedOrderId();
    if (!id || !showsCancel())
        co_return;
    QPointer<PosOrderBillSheetModel> self(this);
    const quint64 session = m_opening;
    const bool ok = co_await m_orders.cancelOrderLiveApi(*id, comment.trimmed(), reasonId);
    if (!ok || !self || !open(session))
        co_return;
    m_currentStatus = QStringLiteral("cancelled");
    // Both words are written into the loaded order because the bill chip and the line rules read
    // it through paymentState(); m_currentStatus alone would leave them at the former state.
    if (m_orderData) {
        (*m_orderData)["status"] = "canceled";
        (*m_orderData)["order_status"] = "cancelled";
    }
    Q_EMIT changed();
    Q_EMIT orderChanged();
}

void PosOrderBillSheetModel::sendWhatsApp()
{
    DomainBase::startDetached(runSendWhatsApp(), "sendWhatsApp");
}

QCoro::Task<> PosOrderBillSheetModel::runSendWhatsApp()
{
    const std::optional<qint64> id = resolvedOrderId();
    if (!id) {
        RestaurantSnackbar::info(QStringLiteral("No order ID found to send WhatsApp bill"));
        co_return;
    }
    // Prevents a second bill from being sent while the first is on its way. The flag is cleared
    // once the call returns, whatever its outcome.
    if (m_sendingWhatsApp)
        co_return;
    QPointer<PosOrderBillSheetModel> self(this);
    const quint64 session = m_opening;
    m_sendingWhatsApp = true;
    Q_EMIT changed();
    co_await m_orders.sendWhatsAppBillLiveApi(*id);
    if (!self || !open(session))
        co_return;
    m_sendingWhatsApp = false;
    Q_EMIT changed();
}

// Looks for the order in three places, in this order: the loaded details, the orders list, and the
// values on the sheet. The lines are chosen separately at the end.
void PosOrderBillSheetModel::printReceipt()
{
    QList<RestaurantCartItem> receiptLines;
    const QList<Json> orderLines = items(order());
    for (const Json &line : orderLines)
        receiptLines.append(receiptLine(line));
    const std::optional<qint64> id = resolvedOrderId();

    std::optional<RestaurantOrder> receiptOrder;
    if (m_orderData) {
        // Reading the order may throw. The exception is caught so that receiptOrder stays empty
        // and the next source is tried, instead of the print being lost.
        try {
            receiptOrder = RestaurantOrder::fromJson(*m_orderData);
        } catch (const std::exception &e) {
            qDebug().noquote() << QStringLiteral("Error reading the order for its receipt: ") + QString::fromUtf8(e.what());
        }
    }
    if (!receiptOrder && id) {
        const QString text = QString::number(*id);
        for (const RestaurantOrder &o : m_orders.orders().items())
            if (o.id == text) {
                receiptOrder = o;
                break;
            }
    }
    if (!receiptOrder) {
        // Not loaded and not listed: the sheet's own values, never another order's.
        const Fallbacks f = fallbacks();
        RestaurantOrder o;
        o.id = id ? QString::number(*id) : QString();
        o.orderNumber = orderNumber();
        o.tableCode = tableText();
        o.customerName = customerName(order(), f).value_or(QStringLiteral("Walk-in Guest"));
        o.items = receiptLines;
        o.subtotal = subtotal(order());
        o.tax = taxAmount(order(), f);
        o.total = total(order(), f);
        o.createdAt = quenmora::Clock::now();
        receiptOrder = o;
    }
    QVariantList lines;
    // The sheet's own lines come first. The found order's items serve when the sheet has none, for
    // example when the details did not load but the order is in the list.
    for (const RestaurantCartItem &line : receiptLines.isEmpty() ? receiptOrder->items : receiptLines)
        lines.append(QVariant::fromValue(line));
    Q_EMIT receiptRequested(QVariant::fromValue(*receiptOrder), lines);
}

// Hands over the full total and the sum already received as separate values: 500 and 200, not the
// 300 still owed. The id is an invalid QVariant when none is known, and so is the order when it is
// not loaded or cannot be read.
void PosOrderBillSheetModel::openPayment()
{
    const std::optional<qint64> id = resolvedOrderId();
    const double paid = order() ? std::max(0.0, quenmora::wire::real(*order(), {"amount_paid"})) : 0.0;
    // The dialog describes the order itself: its customer, lines and figures.
    QVariant settled;
    if (m_orderData) {
        try {
            settled = QVariant::fromValue(RestaurantOrder::fromJson(*m_orderData));
        } catch (const std::exception &e) {
            qDebug().noquote() << QStringLiteral("Error reading the order for its payment: ") + QString::fromUtf8(e.what());
        }
    }
    Q_EMIT paymentRequested(id ? QVariant::fromValue(*id) : QVariant(), QVariant(total(order(), fallbacks())),
                            QVariant(orderNumber()), QVariant(paid), settled);
}

// The call does not say whether anything was paid, so the order is loaded again and a change is
// announced in either case.
void PosOrderBillSheetModel::paymentClosed()
{
    DomainBase::startDetached(fetchDetails(), "fetchDetails");
    Q_EMIT orderChanged();
}

// An empty text means that there is nothing to ask: the row is out of range, the line has no id,
// or the order's lines may not be removed now.
QString PosOrderBillSheetModel::lineDeleteQuestion(int row) const
{
    const QList<Json> all = items(order());
    if (row < 0 || row >= all.size() || !lineId(all.at(row)) || !linesRemovable())
        return QString();
    const Json &line = all.at(row);
    QString name = QStringLiteral("this item");
    if (const Json *v = quenmora::wire::present(line, "item_name"))
        name = quenmora::wire::textForm(*v);
    else if (const Json *menu = quenmora::wire::present(line, "menu_item"); menu && menu->is_object())
        if (const Json *v = quenmora::wire::present(*menu, "item_name"))
            name = quenmora::wire::textForm(*v);
    return QStringLiteral("Are you sure you want to remove \"") + name + QStringLiteral("\" from this order?");
}

// Turns a row into the server's line id. The id still names the same line when a reload shifts the
// rows, which is why deleteLine() takes it instead of a row.
QVariant PosOrderBillSheetModel::lineIdAt(int row) const
{
    const QList<Json> all = items(order());
    if (row < 0 || row >= all.size())
        return QVariant();
    const std::optional<qint64> id = lineId(all.at(row));
    return id ? QVariant::fromValue(*id) : QVariant();
}

void PosOrderBillSheetModel::deleteLine(const QVariant &lineIdValue)
{
    bool ok = false;
    // For an invalid or null value toLongLong() is not called and ok stays false, so the 0 put in
    // its place is not sent as an id.
    const qint64 id = lineIdValue.isValid() && !lineIdValue.isNull() ? lineIdValue.toLongLong(&ok) : 0;
    if (!ok)
        return;
    DomainBase::startDetached(runDeleteLine(id), "deleteLine");
}

QCoro::Task<> PosOrderBillSheetModel::runDeleteLine(qint64 itemId)
{
    const std::optional<qint64> orderId = resolvedOrderId();
    if (!orderId || !linesRemovable())
        co_return;
    // The dialog acts on the line it was opened for: gone from the order, nothing is removed.
    const QList<Json> all = items(order());
    // A line without an id compares unequal to any number, so it cannot pass for the one asked
    // for.
    if (std::none_of(all.begin(), all.end(), [&](const Json &line) { return lineId(line) == itemId; })) {
        RestaurantSnackbar::info(QStringLiteral("That item is no longer in this order; nothing was removed."));
        co_return;
    }
    QPointer<PosOrderBillSheetModel> self(this);
    const quint64 session = m_opening;
    const std::optional<Json> updated = co_await m_orders.deleteOrderItemLiveApi(*orderId, itemId);
    if (!self || !open(session))
        co_return;
    // The server answers with the whole order after the deletion, and that replaces the loaded
    // one. Without such an answer the details are fetched again, so the sheet shows the lines the
    // server holds.
    if (updated) {
        m_orderData = *updated;
        Q_EMIT changed();
        Q_EMIT orderChanged();
    } else {
        DomainBase::startDetached(fetchDetails(), "fetchDetails");
    }
}
