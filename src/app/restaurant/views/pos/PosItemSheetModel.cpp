/*
 * Holds its own copy of one dish with a chosen variation and a quantity, and works out texts and
 * prices from them on each read. Setting a dish selects its first variation and a quantity of one;
 * the later choices emit selectionChanged so that bound prices are read again. Prices also depend
 * on the cart's order type, so a change there emits the same signal. add() hands dish, quantity
 * and variation to the cart, then emits added.
 */
#include "restaurant/views/pos/PosItemSheetModel.h"

#include "restaurant/core/MoneyText.h"
#include "restaurant/controllers/cart/CartDomain.h"
#include "restaurant/controllers/catalogue/CatalogueDomain.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/pos/PosRules.h"

PosItemSheetModel::PosItemSheetModel(QObject *parent) : PosItemSheetModel(quenmora::views::appDomains(), parent) {}

PosItemSheetModel::PosItemSheetModel(const quenmora::views::Domains &domains, QObject *parent)
    : QObject(parent), m_catalogue(domains.catalogue), m_cart(domains.cart), m_dish(std::make_unique<RestaurantMenuItem>())
{
    connect(&m_cart, &CartDomain::orderTypeChanged, this, &PosItemSheetModel::selectionChanged);
}

// Defined here because the header only forward-declares RestaurantMenuItem, and unique_ptr needs
// the complete type to delete it.
PosItemSheetModel::~PosItemSheetModel() = default;

void PosItemSheetModel::setDish(const RestaurantMenuItem &dish)
{
    *m_dish = dish;
    // -1 stands for a dish without variations. Otherwise the index has to be reset with the dish,
    // because unitPrice() and add() use it without a range check.
    m_variation = dish.variations.isEmpty() ? -1 : 0;
    m_quantity = 1;
    Q_EMIT dishChanged();
    Q_EMIT selectionChanged();
}

void PosItemSheetModel::setDish(const QVariant &dish)
{
    // A variant holding something else leaves the present dish and choices as they are.
    if (dish.canConvert<RestaurantMenuItem>())
        setDish(dish.value<RestaurantMenuItem>());
}

QVariant PosItemSheetModel::dishVariant() const
{
    return QVariant::fromValue(*m_dish);
}

QString PosItemSheetModel::name() const
{
    return m_dish->name;
}

QString PosItemSheetModel::descriptionText() const
{
    return m_dish->description.trimmed();
}

QString PosItemSheetModel::foodLabel() const
{
    return PosRules::sheetFoodLabel(m_dish->foodType);
}

QColor PosItemSheetModel::foodColor() const
{
    return PosRules::sheetFoodColor(m_dish->foodType);
}

bool PosItemSheetModel::foodMarkIsDot() const
{
    return PosRules::markIsDot(m_dish->foodType);
}

QString PosItemSheetModel::categoryName() const { return categoryName(*m_dish, m_catalogue.menuCategories()); }

QString PosItemSheetModel::categoryName(const RestaurantMenuItem &dish, const QList<RestaurantCategory> &menuChips)
{
    const QString name = dish.categoryName();
    bool numeric = false;
    // Only the flag matters here: it tells a name such as "12", which is really an id, from a
    // readable one.
    name.toLongLong(&numeric);
    if (!name.isEmpty() && !numeric)
        return name;
    for (const RestaurantCategory &chip : menuChips) {
        // The chip is matched by exact id or, ignoring case, by name. The first match ends the
        // search even when its name is empty.
        if (chip.id == dish.categoryId || chip.name.toLower() == dish.categoryId.toLower()) {
            if (!chip.name.isEmpty())
                return chip.name;
            break;
        }
    }
    // Without a usable chip, "0" becomes empty, while another number such as "12" is shown as it
    // stands.
    return name == QLatin1String("0") ? QString() : name;
}

QUrl PosItemSheetModel::pictureSource() const
{
    return PosRules::pictureSource(PosRules::dishPictureAddress(m_dish->imageUrl));
}

QString PosItemSheetModel::placeholderIcon() const
{
    return PosRules::placeholderIcon(m_dish->foodType);
}

QVariantList PosItemSheetModel::variations() const
{
    QVariantList out;
    for (qsizetype i = 0; i < m_dish->variations.size(); ++i) {
        const RestaurantMenuItemVariation &v = m_dish->variations.at(i);
        out.append(QVariantMap{{QStringLiteral("name"), v.variationName},
                               {QStringLiteral("priceText"), quenmora::money::plainRupees(v.priceForOrderType(m_cart.orderType()), 0)},
                               {QStringLiteral("selected"), i == m_variation}});
    }
    return out;
}

bool PosItemSheetModel::hasVariations() const
{
    return !m_dish->variations.isEmpty();
}

double PosItemSheetModel::unitPrice() const
{
    // A chosen variation's price replaces the dish's own; the two are not added.
    if (m_variation >= 0)
        return m_dish->variations.at(m_variation).priceForOrderType(m_cart.orderType());
    return m_dish->getPriceForOrderType(m_cart.orderType());
}

QString PosItemSheetModel::unitPriceText() const
{
    return quenmora::money::plainRupees(unitPrice(), 0);
}

QString PosItemSheetModel::addLabel() const
{
    // The total is multiplied before it is formatted: 2 pieces at 99.5 give 199, not twice a
    // rounded price.
    return QStringLiteral("Add  •  ") + quenmora::money::plainRupees(totalPrice(), 0);
}

void PosItemSheetModel::selectVariation(int index)
{
    if (index < 0 || index >= m_dish->variations.size() || index == m_variation)
        return;
    m_variation = index;
    Q_EMIT selectionChanged();
}

void PosItemSheetModel::increase()
{
    ++m_quantity;
    Q_EMIT selectionChanged();
}

void PosItemSheetModel::decrease()
{
    // The quantity never goes below 1, in step with canDecrease().
    if (m_quantity <= 1)
        return;
    --m_quantity;
    Q_EMIT selectionChanged();
}

void PosItemSheetModel::add()
{
    // Points into m_dish, so it holds only as long as the dish is not replaced; null means no
    // variation.
    const RestaurantMenuItemVariation *variation = m_variation >= 0 ? &m_dish->variations.at(m_variation) : nullptr;
    m_cart.addCartItemWithCustomization(*m_dish, {}, m_quantity, variation);
    Q_EMIT added();
    // Both values go into one arg() call, so a "%1" inside a dish name stays plain text.
    RestaurantSnackbar::success(QStringLiteral("Added %1× %2 to Order").arg(QString::number(m_quantity), m_dish->name));
}
