/*
 * Turns the cart, or a fixed sample order while the cart is empty, into display-ready texts for
 * the customer's screen. isLive() makes that choice for the lines, the figures and the header chip
 * alike, so they switch together. Nothing is cached: the getters read the cart when asked, and
 * cartChanged tells the bindings to ask again. The display mode is separate state and does not
 * follow the cart.
 */
#include "restaurant/views/customer_display/RestaurantCustomerDisplayModel.h"

#include "restaurant/controllers/cart/CartDomain.h"
#include "restaurant/core/MoneyText.h"
#include "restaurant/models/RestaurantCartItem.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/views/common/ViewDomains.h"

namespace quenmora::customer_display {

QString money(double amount)
{
    return quenmora::money::rupees(amount, 2);
}

QString discountText(double amount)
{
    return QStringLiteral("-") + money(amount);
}

QString taxHalfText(double tax)
{
    return QStringLiteral("+") + money(tax / 2);
}

// Builds the texts for one cart line. Parts the line lacks stay empty, which the view reads as no
// tag or no note.
DisplayLine liveLine(const RestaurantCartItem &line, OrderType type)
{
    DisplayLine d;
    d.quantityText = QString::number(line.quantity) + QLatin1Char('x');
    d.name = line.menuItem.name;
    if (line.selectedVariation)
        d.variation = line.selectedVariation->variationName;
    for (const RestaurantModifierItem &m : line.selectedModifiers)
        d.addOns.append(QStringLiteral("+ ") + m.name);
    d.note = line.note.value_or(QString());
    // The unit price depends on the order type, so the same line can show another price once the
    // type changes. The line total is this unit price times the quantity.
    const double unit = line.unitPriceFor(type);
    d.total = money(unit * line.quantity);
    d.each = money(unit) + QStringLiteral(" each");
    return d;
}

QList<DisplayLine> sampleLines()
{
    // The line total is passed in beside the unit price and not calculated, so the two must be
    // kept in step by hand: 2 at 280 gives 560.
    const auto line = [](int qty, const char *name, double price, double total, const char *variation,
                         QStringList addOns, const char *note) {
        QStringList tags;
        for (const QString &a : addOns)
            tags.append(QStringLiteral("+ ") + a);
        return DisplayLine{QString::number(qty) + QLatin1Char('x'), QString::fromUtf8(name), QString::fromUtf8(variation),
                           tags, QString::fromUtf8(note), money(total), money(price) + QStringLiteral(" each")};
    };
    return {line(2, "Paneer Butter Masala", 280, 560, "Full Bowl", {QStringLiteral("Extra Butter"), QStringLiteral("Spicy")},
                 "Less oil please"),
            line(4, "Garlic Butter Naan", 65, 260, "Crispy", {QStringLiteral("Coriander Topping")}, ""),
            line(1, "Royal Dum Biryani", 340, 340, "Family Pack", {QStringLiteral("Extra Raita")}, "Serve steaming hot"),
            line(2, "Fresh Lime Soda", 90, 180, "Sweet & Salt", {QStringLiteral("Mint Leaves")}, "")};
}

Figures sampleFigures()
{
    // These must agree with sampleLines() and amountDue(): the lines add up to 560 + 260 + 340 +
    // 180 = 1340, and 1340 - 100 + 62 = 1302.
    return {1340, 100, 62, 1302};
}

}  // namespace quenmora::customer_display

using namespace quenmora::customer_display;

RestaurantCustomerDisplayModel::RestaurantCustomerDisplayModel(QObject *parent)
    : RestaurantCustomerDisplayModel(quenmora::views::appDomains(), parent)
{
}

RestaurantCustomerDisplayModel::RestaurantCustomerDisplayModel(const quenmora::views::Domains &domains, QObject *parent)
    : QObject(parent), m_cart(domains.cart)
{
    // Three sources feed one signal: the lines, the totals and the order type. The order type is
    // needed because the line prices and the type chip depend on it.
    connect(
        m_cart.cartItemsModel(), &RestaurantListModel::changed, this, &RestaurantCustomerDisplayModel::cartChanged);
    connect(&m_cart, &CartDomain::cartTotalsChanged, this, &RestaurantCustomerDisplayModel::cartChanged);
    connect(&m_cart, &CartDomain::orderTypeChanged, this, &RestaurantCustomerDisplayModel::cartChanged);
}

void RestaurantCustomerDisplayModel::setMode(const QString &mode)
{
    // Setting the same mode again emits nothing, so bindings are not run needlessly.
    if (mode == m_mode)
        return;
    m_mode = mode;
    Q_EMIT modeChanged();
}

bool RestaurantCustomerDisplayModel::isLive() const { return !m_cart.cartItems().isEmpty(); }

QString RestaurantCustomerDisplayModel::headerChip() const
{
    return isLive() ? QStringLiteral("ORDER LIVE") : QStringLiteral("DEMO #1048");
}

QString RestaurantCustomerDisplayModel::orderTypeChip() const { return enumName(m_cart.orderType()).toUpper(); }

QList<DisplayLine> RestaurantCustomerDisplayModel::lines() const
{
    if (!isLive())
        return sampleLines();
    QList<DisplayLine> out;
    for (const RestaurantCartItem &line : m_cart.cartItems())
        out.append(liveLine(line, m_cart.orderType()));
    return out;
}

QVariantList RestaurantCustomerDisplayModel::linesVariant() const
{
    // QML reads these maps by key, so the keys must match the names the delegates use.
    QVariantList out;
    for (const DisplayLine &l : lines()) {
        out.append(QVariantMap{{QStringLiteral("quantityText"), l.quantityText},
                               {QStringLiteral("name"), l.name},
                               {QStringLiteral("variation"), l.variation},
                               {QStringLiteral("addOns"), l.addOns},
                               {QStringLiteral("note"), l.note},
                               {QStringLiteral("total"), l.total},
                               {QStringLiteral("each"), l.each}});
    }
    return out;
}

Figures RestaurantCustomerDisplayModel::figures() const
{
    if (!isLive())
        return sampleFigures();
    // A live cart has no discount figure here, so discountValueText() returns an empty text for
    // it.
    return {m_cart.subtotal(), std::nullopt, m_cart.tax(), m_cart.cartTotal()};
}

QString RestaurantCustomerDisplayModel::subtotalText() const
{
    return money(figures().subtotal);
}

QString RestaurantCustomerDisplayModel::discountValueText() const
{
    const Figures f = figures();
    // This tests whether a discount is present, not its size: a discount of zero would still give
    // a text.
    return f.discount ? discountText(*f.discount) : QString();
}

QString RestaurantCustomerDisplayModel::taxHalf() const
{
    return taxHalfText(figures().tax);
}

QString RestaurantCustomerDisplayModel::totalText() const
{
    return money(figures().total);
}
