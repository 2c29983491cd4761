/*
 * Feeds the dish catalogue screen from the shared catalogue domain, holding only positions into
 * the domain's dish list, so a change of that list has to pass through reindex() before the rows
 * are right again. The filter setters store a selection, announce it and call rebuild(), which
 * picks the passing positions and ends with countsChanged. The counts, the pill and the content
 * state hang on that one signal, so the busy flag and the load notice are wired to it as well.
 * Changes to a dish go the other way: the admin domain checks the permission and then runs the
 * call on the catalogue domain.
 */
#include "restaurant/views/menu/RestaurantMenuCatalogue.h"

#include "restaurant/core/CountText.h"
#include "restaurant/controllers/QmlJson.h"
#include "restaurant/controllers/admin/AdminDomain.h"
#include "restaurant/controllers/catalogue/CatalogueDomain.h"
#include "restaurant/core/ImageAddress.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/views/common/ListLoadNotice.h"
#include "restaurant/views/common/ViewDomains.h"

using namespace quenmora::menu;

namespace {
// The update and delete names serve both canUpdate() and canDelete() and the enforced actions
// below, so what the screen offers and what is carried out ask for the same right.
const QString createPermission = QStringLiteral("Create Menu Item");
const QString updatePermission = QStringLiteral("Update Menu Item");
const QString deletePermission = QStringLiteral("Delete Menu Item");

QVariantMap catalogueEntryMap(const MenuEntry &e) { return {{QStringLiteral("id"), e.id}, {QStringLiteral("name"), e.name}}; }
}  // namespace

RestaurantMenuCatalogue::RestaurantMenuCatalogue(QObject *parent)
    : RestaurantMenuCatalogue(quenmora::views::appDomains(), parent)
{
}

RestaurantMenuCatalogue::RestaurantMenuCatalogue(const quenmora::views::Domains &domains, QObject *parent)
    : QAbstractListModel(parent), m_catalogue(domains.catalogue), m_admin(domains.admin),
      m_rights(domains.admin, this, [this] { Q_EMIT permissionsChanged(); }),
      m_loadNotice(new ListLoadNotice(QStringLiteral("the menu items"), this))
{
    // The last argument lets the notice ask at any time whether dishes are held, so it reads the
    // list afresh instead of keeping a count.
    m_loadNotice->follow(m_catalogue, &CatalogueDomain::menuItemsLoad, &CatalogueDomain::menuItemsLoadChanged,
                         m_catalogue.menuItemsModel(), [this] { return !m_catalogue.menuItems().isEmpty(); });
    // dishesPill(), countBadge() and contentState() all read the notice. Without this link a load
    // that fails and leaves the dishes as they were would not reach the properties.
    connect(m_loadNotice, &ListLoadNotice::changed, this, &RestaurantMenuCatalogue::countsChanged);

    // The domain may already hold dishes when the screen is made, and no change signal comes for
    // those, so the first rows are built by hand.
    connectController();
    reindex();
}

void RestaurantMenuCatalogue::connectController()
{
    // A changed dish list needs reindex(), not just rebuild(): the stored search texts are matched
    // to dishes by position and would belong to the wrong ones.
    connect(m_catalogue.menuItemsModel(), &RestaurantListModel::changed, this, &RestaurantMenuCatalogue::reindex);
    // contentState() reads the busy flag and has countsChanged as its notify signal.
    connect(&m_catalogue, &CatalogueDomain::isMenuLoadingChanged, this, &RestaurantMenuCatalogue::countsChanged);
    // Both menu lists go through onEntriesChanged(), because the menu selected in the filter may
    // have left either of them.
    connect(m_catalogue.posMenusModel(), &RestaurantListModel::changed, this,
        &RestaurantMenuCatalogue::onEntriesChanged);
    connect(m_catalogue.customMenusModel(), &RestaurantListModel::changed, this,
        &RestaurantMenuCatalogue::onEntriesChanged);
    connect(m_catalogue.posCategoriesModel(), &RestaurantListModel::changed, this,
        &RestaurantMenuCatalogue::entriesChanged);
    // The chips are built from the categories, so new entries redraw them. A change of selection
    // alone does not pass here; setSelectedCategoryId() announces the chips itself.
    connect(this, &RestaurantMenuCatalogue::entriesChanged, this, &RestaurantMenuCatalogue::categoryChipsChanged);
}

void RestaurantMenuCatalogue::reindex()
{
    // The search texts of the new dishes are worked out when a search first needs them (a large
    // catalogue arrives without one).
    m_searchTexts.clear();
    // Has to fall together with the texts: left true, rebuild() would not make them again and
    // every dish would be filtered without its prepared texts.
    m_searchTextsMade = false;
    rebuild();
}

// Works out the rows anew from the whole catalogue and the current filter. The model is reset
// rather than told of single inserted or removed rows, so views must not keep an index across it.
void RestaurantMenuCatalogue::rebuild()
{
    const QList<RestaurantMenuItem> &items = m_catalogue.menuItems().items();
    // A blank search needs no texts. Once made they are kept even when the search is cleared, so
    // typing further letters only compares and does not prepare the dishes again.
    if (!m_searchTextsMade && !m_filter.search.trimmed().isEmpty()) {
        m_searchTexts.reserve(items.size());
        for (const RestaurantMenuItem &item : items)
            m_searchTexts.append(quenmora::menu::dishSearchTexts(item));
        m_searchTextsMade = true;
    }
    // Views may read the model until the reset begins and again once it ends, so m_rows changes
    // only between the two calls.
    beginResetModel();
    m_rows.clear();
    // Rows keep the catalogue's order: if dishes 1 and 3 of four pass, m_rows is [1, 3] and row 1
    // shows dish 3.
    for (int i = 0; i < items.size(); ++i) {
        // A list changed without telling is read as it is.
        const bool passes = i < m_searchTexts.size() ? passesFilter(items.at(i), m_searchTexts.at(i), m_filter)
                                                     : passesFilter(items.at(i), m_filter);
        if (passes)
            m_rows.append(i);
    }
    endResetModel();
    // Sent after the reset has ended, so that handlers reading count or contentState find the
    // finished rows.
    Q_EMIT countsChanged();
}

void RestaurantMenuCatalogue::onEntriesChanged()
{
    // A selected menu that is gone: the selector and the filter both go back to every menu.
    if (m_filter.menuId != QLatin1String("all")) {
        const QList<MenuEntry> entries = menuEntries();
        const bool known = std::any_of(entries.cbegin(), entries.cend(),
                                       [&](const MenuEntry &e) { return e.id == m_filter.menuId; });
        if (!known)
            setSelectedMenuId(QStringLiteral("all"));
    }
    // Comes after the filter was put right, so whoever reads the new entries no longer finds the
    // missing menu selected.
    Q_EMIT entriesChanged();
}

int RestaurantMenuCatalogue::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is one of the rows, and a row has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant RestaurantMenuCatalogue::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const int at = m_rows.at(index.row());
    // The domain's list can already be shorter than when m_rows was built, if a view asks before
    // reindex() has run. Such a row answers with an empty value instead of reading past the end.
    if (at >= m_catalogue.menuItems().size())
        return {};
    const RestaurantMenuItem &item = m_catalogue.menuItems().at(at);
    switch (role) {
    case IdRole:
        return item.id;
    case NameRole:
        return item.name;
    case PriceTextRole:
        return itemPriceText(item);
    case CategoryLabelRole:
        return categoryLabel(item);
    case DescriptionRole:
        return descriptionText(item);
    case PreparationRole:
        return preparationText(item);
    case ImageSourceRole:
        return quenmora::images::displaySource(item.imageUrl);
    case FoodColorRole:
        return foodTypeColor(item.foodType);
    case AvailableRole:
        return item.isAvailable;
    // The whole record, which itemAt() hands to QML.
    case RecordRole:
        return QVariant::fromValue(item);
    default:
        return {};
    }
}

QHash<int, QByteArray> RestaurantMenuCatalogue::roleNames() const
{
    return {{IdRole, "itemId"},
            {NameRole, "name"},
            {PriceTextRole, "priceText"},
            {CategoryLabelRole, "categoryLabel"},
            {DescriptionRole, "descriptionText"},
            {PreparationRole, "preparationText"},
            {ImageSourceRole, "imageSource"},
            {FoodColorRole, "foodColor"},
            {AvailableRole, "isAvailable"},
            {RecordRole, "record"}};
}

// As in the other filter setters, an unchanged value returns early, which saves a full rebuild.
// filterChanged goes out before the rows are rebuilt, so its handlers still see the old rows.
void RestaurantMenuCatalogue::setSearchText(const QString &v)
{
    if (v == m_filter.search)
        return;
    m_filter.search = v;
    Q_EMIT filterChanged();
    rebuild();
}

void RestaurantMenuCatalogue::setSelectedCategoryId(const QString &v)
{
    if (v == m_filter.categoryId)
        return;
    m_filter.categoryId = v;
    Q_EMIT filterChanged();
    // Each chip carries its own selected flag, so a new selection makes the chip list out of date
    // too.
    Q_EMIT categoryChipsChanged();
    rebuild();
}

void RestaurantMenuCatalogue::setSelectedMenuId(const QString &v)
{
    // Unlike the other selections, an empty id is ignored and the current menu stays in force.
    if (v.isEmpty() || v == m_filter.menuId)
        return;
    m_filter.menuId = v;
    Q_EMIT filterChanged();
    rebuild();
}

void RestaurantMenuCatalogue::setSelectedFoodType(const QString &v)
{
    if (v == m_filter.foodType)
        return;
    m_filter.foodType = v;
    Q_EMIT filterChanged();
    rebuild();
}

void RestaurantMenuCatalogue::setIsGridView(bool v)
{
    if (v == m_isGridView)
        return;
    // Only the layout changes: the same rows stay, so nothing is rebuilt. The signal is shared
    // because the property names filterChanged as its notify signal.
    m_isGridView = v;
    Q_EMIT filterChanged();
}

int RestaurantMenuCatalogue::totalCount() const { return int(m_catalogue.menuItems().size()); }

// Counts over the whole catalogue, not the filtered rows, so the number stays the same while the
// user searches.
int RestaurantMenuCatalogue::vegCount() const
{
    return int(std::count_if(m_catalogue.menuItems().begin(), m_catalogue.menuItems().end(),
        [](const RestaurantMenuItem &d) { return d.foodType == FoodType::veg; }));
}

int RestaurantMenuCatalogue::nonVegCount() const
{
    return int(std::count_if(m_catalogue.menuItems().begin(), m_catalogue.menuItems().end(),
        [](const RestaurantMenuItem &d) { return d.foodType == FoodType::nonVeg; }));
}

QString RestaurantMenuCatalogue::dishesPill() const
{
    // Under a filter or a search the pill says how many of the dishes show.
    const CatalogueFilter none;
    // Compared with a freshly made filter, so the defaults are not spelled out again here. A
    // search of blanks alone does not count, just as in rebuild().
    const bool filtered = !m_filter.search.trimmed().isEmpty() || m_filter.categoryId != none.categoryId
        || m_filter.menuId != none.menuId || m_filter.foodType != none.foodType;
    // With 3 rows out of 48 dishes the text given to the notice starts with "3 of"; the notice has
    // the last word on what is shown.
    if (filtered)
        return m_loadNotice->countText(QStringLiteral("%1 of %2").arg(rowCount()).arg(
            quenmora::counts::counted(totalCount(), QStringLiteral("Dish"), QStringLiteral("Dishes"))));
    return m_loadNotice->countText(quenmora::counts::counted(totalCount(), QStringLiteral("Dish"), QStringLiteral("Dishes")));
}

QString RestaurantMenuCatalogue::countBadge(int count) const { return m_loadNotice->badgeText(count); }

QList<MenuEntry> RestaurantMenuCatalogue::menuEntries() const
{
    return quenmora::menu::menuEntries(m_catalogue.posMenus().items(), m_catalogue.customMenus().items());
}

QVariantList RestaurantMenuCatalogue::menuEntriesVariant() const
{
    QVariantList out;
    for (const MenuEntry &e : menuEntries())
        out.append(catalogueEntryMap(e));
    return out;
}

QVariantList RestaurantMenuCatalogue::categoryChipsVariant() const
{
    const auto chip = [](const QString &id, const QString &name, bool selected) {
        return QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("name"), name}, {QStringLiteral("selected"), selected}};
    };
    // The first chip is selected only by the exact id "all"; the others also match by name,
    // through isCategorySelected().
    QVariantList out{chip(QStringLiteral("all"), QStringLiteral("All Categories"),
                          m_filter.categoryId == QLatin1String("all"))};
    for (const MenuEntry &e : categoryEntries(m_catalogue.posCategories().items()))
        out.append(chip(e.id, e.name, isCategorySelected(e.id, e.name)));
    return out;
}

// The "All" pill has no food type, so its dotColor is an invalid value, which QML sees as
// undefined. The list depends on no state, which lets the property be constant.
QVariantList RestaurantMenuCatalogue::foodTypePills()
{
    auto pill = [](const char *label, const char *value, std::optional<FoodType> type) {
        return QVariantMap{{QStringLiteral("label"), QString::fromUtf8(label)},
                           {QStringLiteral("value"), QString::fromUtf8(value)},
                           {QStringLiteral("dotColor"), type ? QVariant(foodTypeColor(*type)) : QVariant()}};
    };
    return {pill("All", "all", std::nullopt),        pill("Veg", "veg", FoodType::veg),
            pill("Non-Veg", "nonVeg", FoodType::nonVeg), pill("Egg", "egg", FoodType::egg),
            pill("Drinks", "drink", FoodType::drink),  pill("Halal", "halal", FoodType::halal)};
}

QString RestaurantMenuCatalogue::contentState() const
{
    // The spinner is only for a catalogue without dishes; a reload over dishes already held leaves
    // them on screen.
    if (m_catalogue.isMenuLoading() && m_catalogue.menuItems().isEmpty())
        return QStringLiteral("loading");
    // Asked before "empty", so that having no rows is not shown as an empty menu while the notice
    // says the list is unknown.
    if (m_rows.isEmpty() && m_loadNotice->listUnknown())
        return QStringLiteral("failed");
    return m_rows.isEmpty() ? QStringLiteral("empty") : QStringLiteral("items");
}

// These three only tell the screen what to offer. toggleAvailability() and deleteItem() ask the
// admin domain again when they are called.
bool RestaurantMenuCatalogue::canCreate() const { return m_rights.allows(createPermission); }
bool RestaurantMenuCatalogue::canUpdate() const { return m_rights.allows(updatePermission); }
bool RestaurantMenuCatalogue::canDelete() const { return m_rights.allows(deletePermission); }

// A row out of range gives an invalid index, and data() answers that with an empty value.
QVariant RestaurantMenuCatalogue::itemAt(int row) const { return data(index(row, 0), RecordRole); }

bool RestaurantMenuCatalogue::isCategorySelected(const QString &id, const QString &name) const
{
    // The filter may hold a category's name in place of its id: "starters" selects the category
    // named "Starters".
    return m_filter.categoryId == id || m_filter.categoryId.toLower() == name.toLower();
}

void RestaurantMenuCatalogue::load()
{
    DomainBase::startDetached(m_catalogue.fetchMenuItemsApi(true), "fetchMenuItemsApi");
}

void RestaurantMenuCatalogue::refresh(const QJSValue &onDone)
{
    quenmora::controller::startThenCall(m_catalogue.fetchMenuItemsApi(false), "fetchMenuItemsApi", onDone);
}

void RestaurantMenuCatalogue::toggleAvailability(const QString &itemId)
{
    // The id is captured by value, so the action does not depend on the caller's string still
    // being there when it runs.
    m_admin.enforcePermission(
        this, updatePermission, [this, itemId] { m_catalogue.toggleItemAvailability(itemId); });
}

void RestaurantMenuCatalogue::deleteItem(const QString &itemId, const QString &itemName)
{
    m_admin.enforcePermission(this, deletePermission, [this, itemId, itemName] {
        DomainBase::startDetached(m_catalogue.deleteMenuItemApi(itemId, itemName), "deleteMenuItemApi");
    });
}

void RestaurantMenuCatalogue::whenAllowed(const QString &permission, const QJSValue &action)
{
    // The QML function is wrapped as a C++ action, so it takes the same permission path as the
    // built-in actions.
    m_admin.enforcePermission(this, permission, quenmora::controller::jsAction(action));
}

QString RestaurantMenuCatalogue::deleteMessage(const QString &name)
{
    return QStringLiteral("Are you sure you want to delete \"") + name
        + QStringLiteral("\" from the menu catalog? This action will remove it from POS and customer ordering.");
}
