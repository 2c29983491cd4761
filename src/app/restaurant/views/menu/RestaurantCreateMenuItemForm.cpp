/*
 * Backs the dish creation page for QML: it holds the typed fields, offers menus and categories,
 * and turns everything into one menu item for the server. The controller's lists flow in through
 * their changed signals, which rebuild the choices and hand the same platform rows to the item's
 * price block and to each variation card. Prices flow from the steppers through the model setters
 * into the lists that build() reads. start() has to run before a first menu or category is picked
 * by default. Picking a photo, adding a category and saving are coroutines, so their code after a
 * wait must expect the form to be gone.
 */
#include "restaurant/views/menu/RestaurantCreateMenuItemForm.h"

#include "platform/PlatformRegistry.h"
#include "platform/PlatformServices.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/core/MoneyText.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/menu/DishPhotoPick.h"
#include "restaurant/views/menu/RestaurantMenuFormRules.h"

#include <QtCore/QDateTime>
#include <QtCore/QPointer>
#include <QtCore/QUrl>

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

// Takes the owner's number. The first call writes the text even when the value is 0, because
// m_value starts at 0 and a plain comparison would see no change.
void RestaurantPriceStepper::setValue(double value)
{
    if (!m_hasValue) {
        m_hasValue = true;
        m_value = value;
        setText(stepperText(value));
        Q_EMIT valueChanged();
        return;
    }
    const double old = m_value;
    m_value = value;
    if (old != value)
        Q_EMIT valueChanged();
    // While the user is typing, the number is stored but the text is left alone, so the cursor and
    // half-typed digits survive. That text wins in the end: losing the focus reports its number as
    // an edit.
    if (m_focused || old == value)
        return;
    // The owner usually echoes back what edited() has just reported, and that echo must not
    // reformat the text. With a text that reads as 120, a new value of 120.0004 leaves it as it
    // is, while 120.5 rewrites it.
    if (std::abs(readPriceText(m_text).value_or(0) - value) > 0.001)
        setText(stepperText(value));
}

void RestaurantPriceStepper::setFocused(bool focused)
{
    if (focused == m_focused)
        return;
    m_focused = focused;
    Q_EMIT focusedChanged();
    if (focused)
        return;
    // Leaving the field reports a number even if nothing was typed, so an owner has to accept an
    // edit that equals its current value.
    const double number = readPriceText(m_text).value_or(0);
    setText(stepperText(number));
    Q_EMIT edited(number);
}

void RestaurantPriceStepper::edit(const QString &text)
{
    setText(text);
    Q_EMIT edited(readPriceText(text).value_or(0));
}

// Steps from the text as well as the last owner value, and leaves m_value untouched: the new
// number comes back through setValue() once the owner has stored it.
void RestaurantPriceStepper::step(double delta)
{
    const double next = steppedPrice(m_text, m_value, delta);
    setText(stepperText(next));
    Q_EMIT edited(next);
}

// ---- Platform rows ------------------------------------------------------------------------------

RestaurantPlatformPrices::RestaurantPlatformPrices(QObject *parent) : QAbstractListModel(parent) {}

int RestaurantPlatformPrices::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent, meaning a row, has no children. The Qt model contract
    // asks for 0 there.
    return parent.isValid() ? 0 : int(m_platforms.size());
}

QHash<int, QByteArray> RestaurantPlatformPrices::roleNames() const
{
    return {{PlatformIdRole, "platformId"}, {NameRole, "name"},         {KeyRole, "stepperKey"},
            {IsDefaultRole, "isDefault"},   {IconRole, "icon"},         {TintRole, "tint"},
            {LogoUrlRole, "logoUrl"},       {ValueRole, "priceValue"}};
}

QVariant RestaurantPlatformPrices::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_platforms.size())
        return {};
    const PosDeliveryPlatform &p = m_platforms.at(index.row());
    switch (role) {
    case PlatformIdRole: return p.id;
    case NameRole: return p.name;
    // Joins id and name so that a row's stepper has a key of its own: id 3 with the name Web gives
    // dp_3_Web.
    case KeyRole: return QStringLiteral("dp_%1_%2").arg(p.id).arg(p.name);
    case IsDefaultRole: return p.isDefault;
    case IconRole: return platformLook(p.name).icon;
    case TintRole: return platformLook(p.name).tint;
    case LogoUrlRole: return p.logoUrl.value_or(QString());
    case ValueRole: return valueAt(index.row());
    default: return {};
    }
}

QString RestaurantPlatformPrices::badgeText() const { return platformCountText(count()); }

// Replaces the rows only. The typed prices stay in m_typed under their names, so a reload of the
// platform list matches them to their rows again.
void RestaurantPlatformPrices::setPlatforms(const QList<PosDeliveryPlatform> &platforms)
{
    beginResetModel();
    m_platforms = platforms;
    endResetModel();
    Q_EMIT platformsChanged();
}

// The price a row shows: its own if one was typed, otherwise the last one typed in this block, and
// 0 before anything was typed. The whole typed list is searched for the trimmed name before it is
// searched for the id.
double RestaurantPlatformPrices::valueAt(int row) const
{
    if (row < 0 || row >= m_platforms.size())
        return 0;
    const PosDeliveryPlatform &p = m_platforms.at(row);
    for (const QString &key : {p.name.trimmed(), QString::number(p.id)}) {
        for (const auto &[name, price] : m_typed) {
            if (name == key)
                return price;
        }
    }
    return m_last;
}

// Stores a price under the trimmed platform name. Typing again overwrites the entry in place, so
// the order of first typing is kept, and two platforms whose trimmed names are equal share one
// price.
void RestaurantPlatformPrices::setPrice(int row, double value)
{
    if (row < 0 || row >= m_platforms.size())
        return;
    const QString key = m_platforms.at(row).name.trimmed();
    auto it = std::find_if(m_typed.begin(), m_typed.end(), [&](const auto &e) { return e.first == key; });
    if (it != m_typed.end())
        it->second = value;
    else
        m_typed.append({key, value});
    m_last = value;
    // Every row is announced, not just this one, since m_last feeds the rows without a price of
    // their own. With three rows, typing 120 in the first makes all show 120; typing 90 in the
    // second then leaves the first at 120 and moves the third to 90.
    if (!m_platforms.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_platforms.size()) - 1), {ValueRole});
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
    // The title is counted from the row, so it shifts when an earlier card goes, while the stored
    // name does not.
    case TitleRole: return QStringLiteral("Variation %1").arg(index.row() + 1);
    case NameRole: return card.name;
    case PriceRole: return card.price;
    case PriceTextRole: return QStringLiteral("Price: ₹") + QString::number(card.price, 'f', 2);
    case DineInPriceRole: return card.dineIn;
    case PickupPriceRole: return card.pickup;
    case OpenRole: return index.row() == m_open;
    case RemovableRole: return m_cards.size() > 1;
    // Hands QML the card's own nested model. The card list is its QObject parent, so it lives
    // until the card is removed or the list is destroyed.
    case PlatformsRole: return QVariant::fromValue<QObject *>(card.platforms);
    default: return {};
    }
}

void RestaurantVariationCards::changedRoles(int row, const QList<int> &roles)
{
    Q_EMIT dataChanged(index(row), index(row), roles);
}

// Keeps a copy of the platforms as well as passing them on, because cards added later are filled
// from that copy.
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
    card.platforms = new RestaurantPlatformPrices(this);
    // Filled before the row is inserted, so a view that reads the new card during the insertion
    // already finds its platform rows.
    card.platforms->setPlatforms(m_platforms);
    beginInsertRows({}, row, row);
    m_cards.append(card);
    endInsertRows();
    const int previous = m_open;
    m_open = row;
    if (previous >= 0 && previous < row)
        changedRoles(previous, {OpenRole});
    // Going from one card to two is the only addition that changes the first card's remove button;
    // from two to three it is already shown.
    if (m_cards.size() == 2)
        changedRoles(0, {RemovableRole});
    Q_EMIT countChanged();
}

void RestaurantVariationCards::add() { addCard(QStringLiteral("Variation %1").arg(m_cards.size() + 1)); }

// Refuses to remove the last card, so once start() has added one the list never becomes empty
// again.
void RestaurantVariationCards::remove(int row)
{
    if (row < 0 || row >= m_cards.size() || m_cards.size() < 2)
        return;
    beginRemoveRows({}, row, row);
    // Deferred deletion: the card's delegate may still be bound to this model while the row is
    // being removed, and deleting it at once would leave that binding dangling.
    m_cards.at(row).platforms->deleteLater();
    m_cards.removeAt(row);
    endRemoveRows();
    // An open position past the end falls back to the first card. When all cards are closed,
    // m_open is -1 and stays so.
    if (m_open >= m_cards.size())
        m_open = 0;
    // Titles follow positions; the open mark and the close marks may have moved.
    Q_EMIT dataChanged(index(0), index(int(m_cards.size()) - 1), {TitleRole, OpenRole, RemovableRole});
    Q_EMIT countChanged();
}

// Keeps at most one card open. With card 0 open, toggle(2) closes 0 and opens 2 and announces both
// rows; a second toggle(2) sets m_open to -1 and announces row 2 only.
void RestaurantVariationCards::toggle(int row)
{
    if (row < 0 || row >= m_cards.size())
        return;
    const int previous = m_open;
    m_open = row == m_open ? -1 : row;
    if (previous >= 0 && previous < m_cards.size())
        changedRoles(previous, {OpenRole});
    if (m_open >= 0 && m_open != previous)
        changedRoles(m_open, {OpenRole});
}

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
    // The price text is derived from the same number, so both roles have to be announced together
    // or the card's heading would keep the old amount.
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

// ---- The form -------------------------------------------------------------------------------------

namespace {

QVariantList createFormEntries(const QList<MenuEntry> &entries)
{
    QVariantList out;
    for (const MenuEntry &e : entries)
        out.append(QVariantMap{{QStringLiteral("id"), e.id}, {QStringLiteral("name"), e.name}});
    return out;
}

// The first entry with an id wins and later ones are dropped, so the order of the calls decides
// whose name is shown. Only ids are compared: two entries may carry the same name.
void appendUnique(QList<MenuEntry> &out, const QString &id, const QString &name)
{
    for (const MenuEntry &e : out) {
        if (e.id == id)
            return;
    }
    out.append({id, name.trimmed()});
}

}  // namespace

// Uses the controller that the QML factory function returns. It is dereferenced straight away, so
// that function must not return null here.
RestaurantCreateMenuItemForm::RestaurantCreateMenuItemForm(QObject *parent)
    : RestaurantCreateMenuItemForm(*RestaurantController::create(nullptr, nullptr), parent)
{
}

// The two models are members that also have this form as their QObject parent. Members are
// destroyed before the QObject base, so they leave the child list before the base would delete its
// children.
RestaurantCreateMenuItemForm::RestaurantCreateMenuItemForm(RestaurantController &controller, QObject *parent)
    : QObject(parent), m_c(controller), m_platforms(this), m_variations(this),
      m_now([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    for (RestaurantListModel *list : {m_c.posMenusModel(), m_c.customMenusModel(), m_c.posCategoriesModel(),
                                      m_c.itemCategoriesModel()})
        connect(list, &RestaurantListModel::changed, this, &RestaurantCreateMenuItemForm::refreshChoices);
    connect(m_c.posDeliveryPlatformsModel(), &RestaurantListModel::changed, this,
            &RestaurantCreateMenuItemForm::refreshPlatforms);
    // The lists may have been filled before this form was connected, and then no changed signal
    // would come, so both are read once here.
    refreshChoices();
    refreshPlatforms();
}

RestaurantCreateMenuItemForm::~RestaurantCreateMenuItemForm() = default;

void RestaurantCreateMenuItemForm::start()
{
    m_c.startFetchPosDeliveryPlatforms();
    m_c.startFetchTaxesApi();
    // Must be set before the next call, which does nothing on a form that has not started.
    m_started = true;
    chooseFirstUntouched();
    // The count check makes a repeated start() harmless to the cards: it adds no second Regular.
    if (m_variations.count() == 0)
        m_variations.addCard(QStringLiteral("Regular"));
    Q_EMIT choicesChanged();
}

// Fills a selection only while it is empty and untouched. A default once picked is therefore kept
// when other lists arrive later, and a choice the user cleared is not filled in again.
void RestaurantCreateMenuItemForm::chooseFirstUntouched()
{
    if (!m_started)
        return;
    if (!m_menuTouched && !m_menuId) {
        if (!m_c.posMenus().isEmpty())
            m_menuId = QString::number(m_c.posMenus().at(0).id);
        else if (!m_c.customMenus().isEmpty())
            m_menuId = m_c.customMenus().at(0).id;
    }
    if (!m_categoryTouched && !m_categoryId) {
        if (!m_c.posCategories().isEmpty())
            m_categoryId = QString::number(m_c.posCategories().at(0).id);
        else if (!m_c.itemCategories().isEmpty())
            m_categoryId = m_c.itemCategories().at(0).name;
    }
}

// Menus from both sources are merged, with the POS menus first. Categories are not merged: the
// item categories are listed only while there are no POS categories.
void RestaurantCreateMenuItemForm::refreshChoices()
{
    QList<MenuEntry> menus;
    for (const PosMenu &m : m_c.posMenus())
        appendUnique(menus, QString::number(m.id), m.menuName);
    for (const RestaurantCustomMenu &m : m_c.customMenus())
        appendUnique(menus, m.id, m.menuName);
    QList<MenuEntry> categories;
    if (!m_c.posCategories().isEmpty()) {
        for (const PosCategory &c : m_c.posCategories())
            appendUnique(categories, QString::number(c.id), c.categoryName);
    } else {
        for (const RestaurantItemCategoryRecord &c : m_c.itemCategories())
            appendUnique(categories, c.id, c.name);
    }
    m_menus = menus;
    m_categories = categories;
    // The lists often arrive after the form has started (the page reloads them as it opens).
    chooseFirstUntouched();
    Q_EMIT choicesChanged();
}

void RestaurantCreateMenuItemForm::refreshPlatforms()
{
    const QList<PosDeliveryPlatform> platforms = pricedPlatforms(m_c.posDeliveryPlatforms().items());
    m_platforms.setPlatforms(platforms);
    m_variations.setPlatforms(platforms);
}

QVariantList RestaurantCreateMenuItemForm::menuChoices() const { return createFormEntries(m_menus); }
QVariantList RestaurantCreateMenuItemForm::categoryChoices() const { return createFormEntries(m_categories); }

// Finds the selection by exact id or by name without regard to case. The name match is what lets a
// category added by name be found once the reloaded list gives it an id.
int RestaurantCreateMenuItemForm::indexOf(const QList<MenuEntry> &choices, const std::optional<QString> &selection) const
{
    if (!selection)
        return -1;
    for (int i = 0; i < choices.size(); ++i) {
        if (choices.at(i).id == *selection || choices.at(i).name.compare(*selection, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int RestaurantCreateMenuItemForm::menuIndex() const { return indexOf(m_menus, m_menuId); }
int RestaurantCreateMenuItemForm::categoryIndex() const { return indexOf(m_categories, m_categoryId); }

// An index outside the list, such as -1, clears the selection. The touched mark is set in that
// case too, so a later refresh respects the cleared state.
void RestaurantCreateMenuItemForm::chooseMenu(int index)
{
    m_menuTouched = true;
    m_menuId = index >= 0 && index < m_menus.size() ? std::optional<QString>(m_menus.at(index).id) : std::nullopt;
    Q_EMIT choicesChanged();
}

void RestaurantCreateMenuItemForm::chooseCategory(int index)
{
    m_categoryTouched = true;
    m_categoryId = index >= 0 && index < m_categories.size() ? std::optional<QString>(m_categories.at(index).id)
                                                             : std::nullopt;
    Q_EMIT choicesChanged();
}

// Decides what a save sends. A listed selection gives its id, and one not listed yet is sent as it
// is: a freshly added Desserts goes out by name. With no selection the first choice is taken, and
// with no choices the result is an empty string.
QString RestaurantCreateMenuItemForm::resolvedId(const QList<MenuEntry> &choices,
                                                 const std::optional<QString> &selection) const
{
    const int i = indexOf(choices, selection);
    if (i >= 0)
        return choices.at(i).id;
    if (selection && !selection->isEmpty())
        return *selection;
    return choices.isEmpty() ? QString() : choices.first().id;
}

// Follows the same order of cases as resolvedId(), so the message tells what a save would do.
// Change the two together.
QString RestaurantCreateMenuItemForm::note(const QList<MenuEntry> &choices, const std::optional<QString> &selection,
                                           const char *what) const
{
    if (indexOf(choices, selection) >= 0)
        return {};
    if (selection && !selection->isEmpty())
        return QStringLiteral("\"%1\" is not listed yet: the server places the dish").arg(*selection);
    if (choices.isEmpty())
        return QStringLiteral("No %1 yet: the dish is saved without one").arg(QString::fromUtf8(what));
    // Both values go in through one arg() call. Chained calls would treat a %1 inside a dish
    // category's name as another placeholder.
    return QStringLiteral("No %1 chosen: the dish goes to \"%2\"").arg(QString::fromUtf8(what), choices.first().name);
}

QString RestaurantCreateMenuItemForm::menuNote() const { return note(m_menus, m_menuId, "menu"); }
QString RestaurantCreateMenuItemForm::categoryNote() const { return note(m_categories, m_categoryId, "category"); }

void RestaurantCreateMenuItemForm::setItemType(int type)
{
    // The range check relies on veg being the lowest and other the highest value of the enum; a
    // type added outside those two would be refused.
    if (type < int(FoodType::veg) || type > int(FoodType::other) || type == int(m_itemType))
        return;
    m_itemType = static_cast<FoodType>(type);
    Q_EMIT changed();
}

QVariantList RestaurantCreateMenuItemForm::itemTypeOptions() const
{
    auto option = [](FoodType type, const char *label, const char *symbol, const QColor &color) {
        return QVariantMap{{QStringLiteral("type"), int(type)},
                           {QStringLiteral("label"), QString::fromUtf8(label)},
                           {QStringLiteral("symbol"), QString::fromUtf8(symbol)},
                           {QStringLiteral("color"), color}};
    };
    return {option(FoodType::veg, "Veg", "dot", QColor(0x10, 0xB9, 0x81)),
            option(FoodType::nonVeg, "Non Veg", "dot", QColor(0x99, 0x1B, 0x1B)),
            option(FoodType::egg, "Egg", "egg", QColor(0xD9, 0x77, 0x06)),
            option(FoodType::drink, "Drink", "drink", QColor(0x25, 0x63, 0xEB)),
            option(FoodType::halal, "Halal", "halal", QColor(0x05, 0x96, 0x69)),
            option(FoodType::other, "Other", "", QColor())};
}

void RestaurantCreateMenuItemForm::preparationUp()
{
    // No result from the step means there is nothing to change, so the text stays and no signal is
    // sent.
    if (const std::optional<QString> next = preparationStep(m_preparationText, 5)) {
        m_preparationText = *next;
        Q_EMIT changed();
    }
}

void RestaurantCreateMenuItemForm::preparationDown()
{
    if (const std::optional<QString> next = preparationStep(m_preparationText, -5)) {
        m_preparationText = *next;
        Q_EMIT changed();
    }
}

QString RestaurantCreateMenuItemForm::imageLabel() const
{
    return m_photo ? m_photo->shownName : QStringLiteral("no file selected");
}

// Shows the picked file itself from disk, not the scaled bytes that are uploaded.
QString RestaurantCreateMenuItemForm::imagePreview() const
{
    return m_photo ? QUrl::fromLocalFile(m_photo->path).toString() : QString();
}

QString RestaurantCreateMenuItemForm::imageHint()
{
    return QStringLiteral("JPEG, PNG, GIF or another picture this computer opens.\n"
                          "It is scaled to at most 1200 × 1200 pixels and sent as a JPEG.");
}

void RestaurantCreateMenuItemForm::pickPhoto()
{
    // The lambda captures nothing and takes the form as a parameter, since parameters are copied
    // into the coroutine frame while captures would die with the temporary lambda. The QPointer
    // turns null if the form is destroyed.
    [](QPointer<RestaurantCreateMenuItemForm> self) -> QCoro::Task<> {
        if (self)
            co_await self->runPickPhoto();
    }(this);
}

QCoro::Task<> RestaurantCreateMenuItemForm::runPickPhoto()
{
    // The callbacks and the task are made before the co_await: none is a temporary of it.
    QPointer<RestaurantCreateMenuItemForm> self(this);
    std::function<bool()> alive = [self] { return !self.isNull(); };
    std::function<bool(const QString &)> adopt = [self](const QString &path) { return self && self->adoptPhoto(path); };
    QCoro::Task<> pick = quenmora::menu::pickDishPhoto(std::move(alive), std::move(adopt));
    co_await std::move(pick);
}

// Scales first and stores only on success, so a file that cannot be used leaves an earlier photo
// in place and returns false.
bool RestaurantCreateMenuItemForm::adoptPhoto(const QString &path)
{
    const std::optional<ScaledPhoto> scaled = scaledPhoto(path);
    if (!scaled)
        return false;
    // Without a slash, lastIndexOf() gives -1 and the whole path is shown; /tmp/dal.png gives
    // dal.png.
    const QString shown = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    m_photo = Photo{scaled->bytes, scaled->fileName, shown, path};
    Q_EMIT changed();
    RestaurantSnackbar::success(QStringLiteral("Image selected: ") + shown);
    return true;
}

// Switching off keeps the cards and their prices, and build() just ignores them, so switching on
// again brings them back.
void RestaurantCreateMenuItemForm::setHasVariations(bool on)
{
    if (on == m_hasVariations)
        return;
    m_hasVariations = on;
    Q_EMIT changed();
}

// True means only that the name was not blank and the request was passed on. Whether the category
// was created is known later, in runQuickAdd().
bool RestaurantCreateMenuItemForm::quickAddCategory(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return false;
    m_c.enforcePermission(this, QStringLiteral("Create Menu"), [this, trimmed] {
        [](QPointer<RestaurantCreateMenuItemForm> self, QString n) -> QCoro::Task<> {
            if (self)
                co_await self->runQuickAdd(n);
        }(this, trimmed);
    });
    return true;
}

QCoro::Task<bool> RestaurantCreateMenuItemForm::runQuickAdd(QString name)
{
    QPointer<RestaurantCreateMenuItemForm> self(this);
    QCoro::Task<bool> task = m_c.catalogue().addItemCategory(name);
    const bool created = co_await std::move(task);
    // A category the server did not create is not chosen.
    if (created && self) {
        self->m_categoryTouched = true;
        // Only a yes or no comes back, no id, so the name is kept as the selection. It counts as
        // touched, which stops a list refresh from putting a default in its place.
        self->m_categoryId = name;
        Q_EMIT self->choicesChanged();
    }
    co_return created;
}

// Collects the form into an item without changing the form. Either item is set or error holds the
// text to show; a blank name is the only input refused here.
RestaurantCreateMenuItemForm::Built RestaurantCreateMenuItemForm::build() const
{
    const QString name = m_name.trimmed();
    if (name.isEmpty())
        return {std::nullopt, QStringLiteral("Please enter Item Name")};

    double price = m_basePrice;
    QList<RestaurantMenuItemVariation> variations;
    if (m_hasVariations && m_variations.count() > 0) {
        // With variations on, the first card's price stands in for the base price: cards at 80 and
        // 140 give the item a price of 80, whatever m_basePrice holds.
        price = m_variations.cards().first().price;
        for (const RestaurantVariationCards::Card &card : m_variations.cards()) {
            const QString trimmed = card.name.trimmed();
            RestaurantMenuItemVariation v;
            v.variationName = trimmed.isEmpty() ? QStringLiteral("Regular") : trimmed;
            // With a clock reading of 1000, a card named Half gets the id v_1000_Half.
            v.variantId = QStringLiteral("v_%1_%2").arg(m_now()).arg(trimmed);
            v.price = card.price;
            // The portion's own Dine In, Pickup and platform prices go with it.
            RestaurantOrderTypePrices own{{QStringLiteral("Dine In"), card.dineIn}, {QStringLiteral("Pickup"), card.pickup}};
            // Only typed platform prices are added. A row that merely shows the last typed price
            // contributes no entry.
            for (const auto &entry : card.platforms->typed())
                own.append(entry);
            v.orderTypePrices = own;
            variations.append(v);
        }
    }
    bool ok = false;
    // Surrounding spaces are accepted, but the rest must be a whole number: " 20 " gives 20, while
    // "20 min" and an empty field give 0 rather than an error.
    int minutes = m_preparationText.trimmed().toInt(&ok);
    if (!ok)
        minutes = 0;

    RestaurantOrderTypePrices prices{{QStringLiteral("Dine In"), m_dineInPrice}, {QStringLiteral("Pickup"), m_pickupPrice}};
    for (const auto &entry : m_platforms.typed())
        prices.append(entry);

    const QString description = m_description.trimmed();
    // The photo is not part of the item; runSave() passes it separately. The named fields must
    // stay in the order the options struct declares them, as C++ requires of designated
    // initializers.
    return {RestaurantMenuItem(QStringLiteral("dish_%1").arg(m_now()), name, resolvedId(m_categories, m_categoryId),
                               description.isEmpty() ? QStringLiteral("Fresh handcrafted dish") : description,
                               m_itemType, QString(), price,
                               {.isAvailable = m_isAvailable,
                                .menuId = resolvedId(m_menus, m_menuId),
                                .orderTypePrices = prices,
                                .preparationMinutes = minutes,
                                .showOnCustomerSite = false,
                                .taxIds = QList<qint64>{},
                                .variations = variations}),
            {}};
}

void RestaurantCreateMenuItemForm::save()
{
    [](QPointer<RestaurantCreateMenuItemForm> self) -> QCoro::Task<> {
        if (self)
            co_await self->runSave();
    }(this);
}

QCoro::Task<bool> RestaurantCreateMenuItemForm::runSave()
{
    // A second press during a running save ends here. The flag is raised before the first wait, so
    // two saves of one form cannot overlap.
    if (m_saving)
        co_return false;
    const Built built = build();
    // Checked before m_saving is raised, so a refused form remains ready for another try.
    if (!built.item) {
        RestaurantSnackbar::error(built.error);
        co_return false;
    }
    m_saving = true;
    Q_EMIT changed();

    QPointer<RestaurantCreateMenuItemForm> self(this);
    std::optional<QString> fileName;
    std::optional<QByteArray> bytes;
    std::optional<QString> path;
    // Copies are taken now, because the user may pick another photo while the server is working;
    // this save keeps the one it began with.
    if (m_photo) {
        fileName = m_photo->uploadName;
        bytes = m_photo->bytes;
        path = m_photo->path;
    }
    const RestaurantMenuItem item = *built.item;
    QCoro::Task<bool> task = m_c.catalogue().createMenuItemApi(item, fileName, bytes, path);
    const bool ok = co_await std::move(task);
    // From here on the members are reached through self only, as the form may have been closed
    // during the wait. The saving mark is cleared for success and failure alike, and a failure
    // leaves the inputs as they were.
    if (self) {
        self->m_saving = false;
        Q_EMIT self->changed();
        if (ok)
            Q_EMIT self->saved(item.name);
    }
    co_return ok;
}
