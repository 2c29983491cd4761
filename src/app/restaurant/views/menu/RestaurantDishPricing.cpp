/*
 * Keeps the prices typed for a dish: one stepper's text and number, a list model of delivery
 * platforms, and a list model of variation cards that each own such a platform list. The stepper
 * only reports what was typed, through edited; its stored value changes when the owner calls
 * setValue, so the two must be connected for a typed number to last. The platform list looks
 * prices up by key rather than by row, so they outlast a change of platforms. The card list passes
 * its platforms on to each card and has at most one card open, remembered as a position.
 */
#include "restaurant/views/menu/RestaurantDishPricing.h"

#include "restaurant/core/MoneyText.h"
#include "restaurant/views/menu/RestaurantMenuFormRules.h"

#include <cmath>

using namespace quenmora::menu;

// ---- Price stepper ------------------------------------------------------------------------------

RestaurantPriceStepper::RestaurantPriceStepper(QObject *parent) : QObject(parent), m_text(QStringLiteral("0")) {}

void RestaurantPriceStepper::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT textChanged();
}

// With m_blankAtZero set, an exact 0 gives an empty text, which reads back as 0 through the
// value_or(0) fallbacks.
QString RestaurantPriceStepper::formatted(double value) const
{
    return m_blankAtZero && value == 0 ? QString() : stepperText(value);
}

void RestaurantPriceStepper::setBlankAtZero(bool blank)
{
    if (blank == m_blankAtZero)
        return;
    m_blankAtZero = blank;
    // The shown text is read back and formatted again, so a 0 turns blank or visible at once. A
    // focused field is left alone because the user is typing in it; it is formatted when focus
    // leaves.
    if (m_hasValue && !m_focused)
        setText(formatted(readPriceText(m_text).value_or(0)));
    Q_EMIT textChanged();
}

void RestaurantPriceStepper::setValue(double value)
{
    // The first value is always written to the text, even in a focused field or when it equals the
    // initial m_value; the checks further down would skip both cases.
    if (!m_hasValue) {
        m_hasValue = true;
        m_value = value;
        setText(formatted(value));
        Q_EMIT valueChanged();
        return;
    }
    const double old = m_value;
    m_value = value;
    if (old != value)
        Q_EMIT valueChanged();
    // While the field has focus the number is taken but the text is not, so a value coming back
    // after each keystroke cannot rewrite a half-typed price.
    if (m_focused || old == value)
        return;
    // Text that already reads as the value stays as typed: if "12.50" reads as 12.5, a new value
    // of 12.5 leaves it, while 13 replaces it. The tolerance absorbs floating-point rounding.
    if (std::abs(readPriceText(m_text).value_or(0) - value) > 0.001)
        setText(formatted(value));
}

void RestaurantPriceStepper::setFocused(bool focused)
{
    if (focused == m_focused)
        return;
    m_focused = focused;
    Q_EMIT focusedChanged();
    if (focused)
        return;
    // Leaving the field tidies the text, and text that does not read becomes 0. m_focused is
    // already false here, so a setValue made in answer to edited may correct the text. The signal
    // goes out even when nothing was typed.
    const double number = readPriceText(m_text).value_or(0);
    setText(formatted(number));
    Q_EMIT edited(number);
}

void RestaurantPriceStepper::edit(const QString &text)
{
    setText(text);
    Q_EMIT edited(readPriceText(text).value_or(0));
}

void RestaurantPriceStepper::step(double delta)
{
    // The step is worked out from the text as well as the last value, so it can take account of
    // typing the owner has not returned yet. m_value itself waits for setValue.
    const double next = steppedPrice(m_text, m_value, delta);
    setText(formatted(next));
    Q_EMIT edited(next);
}

// ---- Platform rows ------------------------------------------------------------------------------

RestaurantPlatformPrices::RestaurantPlatformPrices(QObject *parent) : QAbstractListModel(parent) {}

int RestaurantPlatformPrices::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_platforms.size());
}

QHash<int, QByteArray> RestaurantPlatformPrices::roleNames() const
{
    return {{PlatformIdRole, "platformId"}, {NameRole, "name"},         {KeyRole, "stepperKey"},
            {IsDefaultRole, "isDefault"},   {IconRole, "icon"},         {TintRole, "tint"},
            {LogoUrlRole, "logoUrl"},       {ValueRole, "priceValue"},  {OwnPriceRole, "ownPrice"}};
}

QVariant RestaurantPlatformPrices::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_platforms.size())
        return {};
    const PosDeliveryPlatform &p = m_platforms.at(index.row());
    switch (role) {
    case PlatformIdRole: return p.id;
    case NameRole: return p.name;
    // Id and name together form the key, so platform 7 named "Foo" gives "dp_7_Foo", and two
    // platforms sharing a name still differ.
    case KeyRole: return QStringLiteral("dp_%1_%2").arg(p.id).arg(p.name);
    case IsDefaultRole: return p.isDefault;
    case IconRole: return platformLook(p.name).icon;
    case TintRole: return platformLook(p.name).tint;
    case LogoUrlRole: return p.logoUrl.value_or(QString());
    case ValueRole: return valueAt(index.row());
    case OwnPriceRole: return valueAt(index.row()) > 0;
    default: return {};
    }
}

QString RestaurantPlatformPrices::badgeText() const { return platformCountText(count()); }

// m_typed is left untouched, so prices already entered show again on the rows whose trimmed name
// or id matches after a reload.
void RestaurantPlatformPrices::setPlatforms(const QList<PosDeliveryPlatform> &platforms)
{
    beginResetModel();
    m_platforms = platforms;
    endResetModel();
    Q_EMIT platformsChanged();
}

double RestaurantPlatformPrices::valueAt(int row) const
{
    if (row < 0 || row >= m_platforms.size())
        return 0;
    const PosDeliveryPlatform &p = m_platforms.at(row);
    // The trimmed name is searched through the whole list before the id is tried, so an entry
    // under the name wins wherever it stands, even when its price is 0. Without either entry the
    // row reads 0, which counts as no own price.
    for (const QString &key : {p.name.trimmed(), QString::number(p.id)}) {
        for (const auto &[name, price] : m_typed) {
            if (name == key)
                return price;
        }
    }
    return 0;
}

void RestaurantPlatformPrices::setPrice(int row, double value)
{
    if (row < 0 || row >= m_platforms.size())
        return;
    const QString key = m_platforms.at(row).name.trimmed();
    // An entry with the same key is overwritten in place, so repeated typing does not pile up
    // entries that valueAt would never reach.
    auto it = std::find_if(m_typed.begin(), m_typed.end(), [&](const auto &e) { return e.first == key; });
    if (it != m_typed.end())
        it->second = value;
    else
        m_typed.append({key, value});
    // Rows whose names differ only by blanks share the price.
    Q_EMIT dataChanged(index(0), index(int(m_platforms.size()) - 1), {ValueRole, OwnPriceRole});
}

// ---- Variation cards -----------------------------------------------------------------------------

RestaurantVariationCards::RestaurantVariationCards(QObject *parent) : QAbstractListModel(parent) {}

int RestaurantVariationCards::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_cards.size());
}

QHash<int, QByteArray> RestaurantVariationCards::roleNames() const
{
    return {{TitleRole, "title"},         {NameRole, "variationName"}, {PriceRole, "price"},
            {PriceTextRole, "priceText"}, {DineInPriceRole, "dineInPrice"}, {PickupPriceRole, "pickupPrice"},
            {OpenRole, "open"},           {RemovableRole, "removable"}, {PlatformsRole, "platforms"}};
}

QVariant RestaurantVariationCards::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_cards.size())
        return {};
    const Card &card = m_cards.at(index.row());
    switch (role) {
    // The title is built from the position and renumbers after a removal; the name is stored with
    // the card and stays.
    case TitleRole: return QStringLiteral("Variation %1").arg(index.row() + 1);
    case NameRole: return card.name;
    case PriceRole: return card.price;
    case PriceTextRole: return QStringLiteral("Price: ") + quenmora::money::plainRupees(card.price, 2);
    case DineInPriceRole: return card.dineIn;
    case PickupPriceRole: return card.pickup;
    case OpenRole: return index.row() == m_open;
    case RemovableRole: return m_cards.size() > 1;
    case PlatformsRole: return QVariant::fromValue<QObject *>(card.platforms);
    default: return {};
    }
}

void RestaurantVariationCards::changedRoles(int row, const QList<int> &roles)
{
    Q_EMIT dataChanged(index(row), index(row), roles);
}

// The list is also kept here, because cards added later are filled from it in addCard.
void RestaurantVariationCards::setPlatforms(const QList<PosDeliveryPlatform> &platforms)
{
    m_platforms = platforms;
    for (Card &card : m_cards)
        card.platforms->setPlatforms(platforms);
}

void RestaurantVariationCards::addCard(const QString &name)
{
    const int row = int(m_cards.size());
    Card card;
    card.name = name;
    // Each card has its own price list, so a platform price typed for one variation does not show
    // in another. It is filled before the row is inserted, so a view never meets a card without
    // its platforms.
    card.platforms = new RestaurantPlatformPrices(this);
    card.platforms->setPlatforms(m_platforms);
    beginInsertRows({}, row, row);
    m_cards.append(card);
    endInsertRows();
    const int previous = m_open;
    m_open = row;
    if (previous >= 0 && previous < row)
        changedRoles(previous, {OpenRole});
    // Going from one card to two makes the first removable, and its row must be told; later
    // additions do not change that for the rows already there.
    if (m_cards.size() == 2)
        changedRoles(0, {RemovableRole});
    Q_EMIT countChanged();
}

void RestaurantVariationCards::add() { addCard(QStringLiteral("Variation %1").arg(m_cards.size() + 1)); }

void RestaurantVariationCards::remove(int row)
{
    // The last card cannot be removed, which also keeps the range announced below from being
    // empty.
    if (row < 0 || row >= m_cards.size() || m_cards.size() < 2)
        return;
    beginRemoveRows({}, row, row);
    // Deletion waits for the event loop, so a view still bound to this list during the row removal
    // does not hold a dangling pointer.
    m_cards.at(row).platforms->deleteLater();
    m_cards.removeAt(row);
    endRemoveRows();
    if (m_open >= m_cards.size())
        m_open = 0;
    // Titles follow positions; the open mark and the close marks may have moved.
    Q_EMIT dataChanged(index(0), index(int(m_cards.size()) - 1), {TitleRole, OpenRole, RemovableRole});
    Q_EMIT countChanged();
}

void RestaurantVariationCards::toggle(int row)
{
    if (row < 0 || row >= m_cards.size())
        return;
    const int previous = m_open;
    // Tapping the open card closes it and leaves none open (-1). With card 0 open, tapping card 2
    // opens that one, and both rows are announced.
    m_open = row == m_open ? -1 : row;
    if (previous >= 0 && previous < m_cards.size())
        changedRoles(previous, {OpenRole});
    if (m_open >= 0 && m_open != previous)
        changedRoles(m_open, {OpenRole});
}

// No dataChanged is sent, unlike in the price setters, so storing a name does not make views read
// it again while it is being typed.
void RestaurantVariationCards::setName(int row, const QString &name)
{
    if (row >= 0 && row < m_cards.size())
        m_cards[row].name = name;
}

void RestaurantVariationCards::setPrice(int row, double price)
{
    if (row < 0 || row >= m_cards.size())
        return;
    m_cards[row].price = price;
    // The price text is derived from the price, so both roles must be announced or the label would
    // keep the old amount.
    changedRoles(row, {PriceRole, PriceTextRole});
}

void RestaurantVariationCards::setDineInPrice(int row, double price)
{
    if (row < 0 || row >= m_cards.size())
        return;
    m_cards[row].dineIn = price;
    changedRoles(row, {DineInPriceRole});
}

void RestaurantVariationCards::setPickupPrice(int row, double price)
{
    if (row < 0 || row >= m_cards.size())
        return;
    m_cards[row].pickup = price;
    changedRoles(row, {PickupPriceRole});
}
