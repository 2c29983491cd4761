/*
 * Feeds the menu side of the POS from the catalogue and the cart. The grid keeps only positions
 * into the catalogue's dish list and reads dish, price and quantity when a view asks, so its main
 * work is to signal the right tiles when dishes, filter or cart change. The panel passes search,
 * category and menu choices to the catalogue, whose filtered positions come back to the grid
 * through filteredMenuItemsChanged. Its category entries and menu chips are cached until the lists
 * they derive from change.
 */
#include "restaurant/views/pos/PosMenuPanelModel.h"

#include "restaurant/core/MoneyText.h"
#include "restaurant/controllers/cart/CartDomain.h"
#include "restaurant/controllers/catalogue/CatalogueDomain.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/pos/PosControllerAccess.h"
#include "restaurant/views/pos/PosRules.h"

#include <QtCore/QSet>

#include <algorithm>
#include <utility>

// ---- Grid --------------------------------------------------------------------------------------

PosMenuGridModel::PosMenuGridModel(const quenmora::views::Domains &domains, QObject *parent)
    : RowPositionsModel({}, parent), m_catalogue(domains.catalogue), m_cart(domains.cart)
{
    // A change of the dishes themselves comes before the grid's new filter: the tiles are read
    // again whole. A new search, menu or category only takes tiles out or puts them in.
    const auto dishesChange = [this] { m_dishesChanged = true; };
    const RestaurantListModel *dishes = m_catalogue.menuItemsModel();
    // These signals only set the flag; the rows themselves are updated later, in rebuild(), when
    // the catalogue announces its new filtered list.
    connect(dishes, &QAbstractItemModel::modelAboutToBeReset, this, dishesChange);
    connect(dishes, &QAbstractItemModel::rowsAboutToBeInserted, this, dishesChange);
    connect(dishes, &QAbstractItemModel::rowsAboutToBeRemoved, this, dishesChange);
    connect(dishes, &QAbstractItemModel::dataChanged, this, dishesChange);
    connect(&m_catalogue, &CatalogueDomain::filteredMenuItemsChanged, this, &PosMenuGridModel::rebuild);

    // A change of cart lines tells the tiles of their dishes (after the cart's figures follow);
    // a cart put in whole, a new order type (prices) or order being edited (what may be taken
    // off) tells every tile.
    const QAbstractItemModel *cart = m_cart.cartItemsModel();
    // Collects the dish ids of a range of cart lines. The range is clamped to the lines there are,
    // so one reaching past the end yields fewer ids.
    const auto linesOf = [this](int first, int last) {
        QStringList ids;
        const auto &lines = m_cart.cartItems();
        for (int i = std::max(first, 0); i <= last && i < lines.size(); ++i)
            ids.append(lines.at(i).menuItem.id);
        return ids;
    };
    connect(cart, &QAbstractItemModel::rowsInserted, this, [this, linesOf](const QModelIndex &, int first, int last) {
        dishesChanged(linesOf(first, last));
    });
    // The ids must be read before the removal, as afterwards those rows are gone or hold other
    // lines. They wait in m_leavingDishes until rowsRemoved, when the cart no longer has the
    // lines.
    connect(cart, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this, linesOf](const QModelIndex &, int first, int last) { m_leavingDishes = linesOf(first, last); });
    // exchange empties the stored list as it is used, so the ids of one removal don't carry over
    // to the next.
    connect(cart, &QAbstractItemModel::rowsRemoved, this, [this] { dishesChanged(std::exchange(m_leavingDishes, {})); });
    connect(cart, &QAbstractItemModel::dataChanged, this, [this, linesOf](const QModelIndex &from, const QModelIndex &to) {
        dishesChanged(linesOf(from.row(), to.row()));
    });
    // A reset names no rows, so the affected dishes can't be told apart.
    connect(cart, &QAbstractItemModel::modelReset, this, &PosMenuGridModel::everyTileChanged);
    connect(&m_cart, &CartDomain::orderTypeChanged, this, &PosMenuGridModel::everyTileChanged);
    connect(&m_cart, &CartDomain::editingOrderChanged, this, &PosMenuGridModel::everyTileChanged);
    // Takes over the filter already in force, since filteredMenuItemsChanged only reports later
    // changes.
    setPositions(m_catalogue.filteredMenuPositions());
}

void PosMenuGridModel::rebuild()
{
    // Reading and clearing the flag in one step means that a dish change forces one full update,
    // and the next plain filter change goes through filterTo again.
    QList<qsizetype> next = m_catalogue.filteredMenuPositions();
    // A changed row's tile is bound to its new dish, not made anew; rows come or go at the end,
    // so that a tile the grid lets go is kept for the next ones to come.
    if (std::exchange(m_dishesChanged, false))
        setPositions(std::move(next));
    else
        filterTo(next);
}

// Refreshes the cart-dependent roles of the tiles that show the given dishes, leaving the other
// tiles alone.
void PosMenuGridModel::dishesChanged(const QStringList &dishIds)
{
    const QList<qsizetype> &shown = positions();
    if (dishIds.isEmpty() || shown.isEmpty())
        return;
    const CatalogueDomain &catalogue = m_catalogue;
    // An id lookup yields a single dish, so with repeated ids another tile of the same id would
    // keep its old quantity.
    if (!catalogue.dishIdsAreUnique()) {
        everyTileChanged();
        return;
    }
    // A dish's position is its pointer's distance from the start of this list, so menuItemById has
    // to point into this very list.
    const QList<RestaurantMenuItem> &dishes = m_catalogue.menuItems();
    for (const QString &id : dishIds) {
        const RestaurantMenuItem *dish = catalogue.menuItemById(id);
        // A cart line may hold a dish that the catalogue doesn't have; it has no tile to update.
        if (!dish)
            continue;
        // The grid runs in catalogue order.
        const qsizetype at = dish - dishes.constData();
        // A binary search, which needs the shown positions in ascending order. With positions 2, 5
        // and 9, a dish at 5 is found in row 1; a dish at 6 lands on 9, fails the equality test
        // and is skipped as filtered out.
        const auto row = std::lower_bound(shown.cbegin(), shown.cend(), at);
        if (row != shown.cend() && *row == at) {
            const QModelIndex tile = index(int(row - shown.cbegin()));
            // The price is left out, because a changed cart line doesn't alter it; only
            // everyTileChanged() announces prices.
            Q_EMIT dataChanged(tile, tile, {QuantityRole, InCartRole, CanDecreaseRole});
        }
    }
}

void PosMenuGridModel::everyTileChanged()
{
    // With no tiles the last row would be -1, which gives no valid index for the range.
    if (positions().isEmpty())
        return;
    // Views re-read only the tiles they show.
    Q_EMIT dataChanged(index(0), index(count() - 1),
                       {PriceTextRole, QuantityRole, InCartRole, CanDecreaseRole});
}

// Turns a grid row into a dish, or null when there is none. The pointer leads into the catalogue's
// list, so use it at once and don't keep it across a change of the dishes.
const RestaurantMenuItem *PosMenuGridModel::dishAt(int row) const
{
    // An invalid QModelIndex has row -1 and so ends here too.
    if (row < 0 || row >= count())
        return nullptr;
    const qsizetype at = positions().at(row);
    const auto &dishes = m_catalogue.menuItems();
    // The dish list can shrink before rebuild() brings in new positions, so a position may briefly
    // lie past its end.
    return at < dishes.size() ? &dishes.at(at) : nullptr;
}

QVariant PosMenuGridModel::data(const QModelIndex &index, int role) const
{
    const RestaurantMenuItem *dish = dishAt(index.row());
    if (!dish)
        return {};
    switch (role) {
    case DishIdRole:
        return dish->id;
    case NameRole:
        return dish->name;
    case DescriptionRole: {
        const QString text = dish->description.trimmed();
        // A dish without a description shows its name in that place, so the text is empty only if
        // the name is.
        return text.isEmpty() ? dish->name : text;
    }
    case PriceTextRole:
        return quenmora::money::plainRupees(dish->getPriceForOrderType(m_cart.orderType()), 0);
    case PictureSourceRole:
        return PosRules::pictureSource(PosRules::dishPictureAddress(dish->imageUrl));
    case IsNetworkPictureRole:
        // The prefix covers both http and https. The comparison is case-sensitive.
        return dish->imageUrl.trimmed().startsWith(QLatin1String("http"));
    case PlaceholderIconRole:
        return PosRules::placeholderIcon(dish->foodType);
    case OutOfStockRole:
        return !dish->isAvailable;
    case MarkColorRole:
        return PosRules::tileMarkColor(dish->foodType);
    case MarkIsDotRole:
        return PosRules::markIsDot(dish->foodType);
    case QuantityRole:
        return m_cart.getItemQuantity(dish->id);
    case InCartRole:
        return m_cart.getItemQuantity(dish->id) > 0;
    case CanDecreaseRole:
        return m_cart.canDecreaseAnyCartItem(dish->id);
    default:
        return {};
    }
}

QHash<int, QByteArray> PosMenuGridModel::roleNames() const
{
    return {{DishIdRole, "dishId"},
            {NameRole, "name"},
            {DescriptionRole, "descriptionText"},
            {PriceTextRole, "priceText"},
            {PictureSourceRole, "pictureSource"},
            {IsNetworkPictureRole, "isNetworkPicture"},
            {PlaceholderIconRole, "placeholderIcon"},
            {OutOfStockRole, "outOfStock"},
            {MarkColorRole, "markColor"},
            {MarkIsDotRole, "markIsDot"},
            {QuantityRole, "quantity"},
            {InCartRole, "inCart"},
            {CanDecreaseRole, "canDecrease"}};
}

QVariant PosMenuGridModel::dish(int row) const
{
    // The variant holds a copy, so it stays usable after the catalogue's list changes; a row out
    // of range gives an invalid variant.
    const RestaurantMenuItem *d = dishAt(row);
    return d ? QVariant::fromValue(*d) : QVariant();
}

void PosMenuGridModel::add(int row)
{
    const RestaurantMenuItem *d = dishAt(row);
    if (!d || !d->isAvailable)
        return;
    // A dish that needs a portion choice isn't added here: sheetRequested carries the row, and
    // dish(row) gives the record for it. Other dishes go straight into the cart as a copy.
    if (CartDomain::needsPortionChoice(*d))
        Q_EMIT sheetRequested(row);
    else
        m_cart.addToCart(RestaurantMenuItem(*d));
}

void PosMenuGridModel::increase(int row)
{
    const RestaurantMenuItem *d = dishAt(row);
    // Unlike add(), this doesn't look at isAvailable.
    if (!d)
        return;
    if (CartDomain::needsPortionChoice(*d))
        Q_EMIT sheetRequested(row);
    else
        m_cart.addToCart(RestaurantMenuItem(*d));
}

void PosMenuGridModel::decrease(int row)
{
    const RestaurantMenuItem *d = dishAt(row);
    if (!d)
        return;
    // A copy of the id, so that the calls below don't depend on the pointer into the catalogue's
    // list.
    const QString id = d->id;
    if (!m_cart.canDecreaseAnyCartItem(id))
        return;
    // The cart receives the new quantity, not a difference: from 3 it is asked for 2, and from 1
    // for 0.
    m_cart.updateQuantity(id, m_cart.getItemQuantity(id) - 1);
}

// ---- Panel -------------------------------------------------------------------------------------

PosMenuPanelModel::PosMenuPanelModel(QObject *parent)
    : PosMenuPanelModel(quenmora::views::appDomains(), parent)
{
}

PosMenuPanelModel::PosMenuPanelModel(const quenmora::views::Domains &domains, QObject *parent)
    : QObject(parent), m_catalogue(domains.catalogue), m_people(domains.people),
      m_grid(new PosMenuGridModel(domains, this)), m_initialSearch(m_catalogue.menuSearchQuery())
{
    connect(&m_catalogue, &CatalogueDomain::menuSearchQueryChanged, this, &PosMenuPanelModel::searchChanged);
    // The cache is dropped before the signal, because a binding may read the entries again at once
    // and would otherwise get the old ones.
    const auto categories = [this] {
        m_entries.reset();
        Q_EMIT categoriesChanged();
    };
    const auto chipsOut = [this] {
        m_chips.reset();
        Q_EMIT chipsChanged();
    };
    connect(m_catalogue.posCategoriesModel(), &RestaurantListModel::changed, this, categories);
    // The dishes matter to the categories too, as the entries are taken from them when no POS
    // category is usable.
    connect(m_catalogue.menuItemsModel(), &RestaurantListModel::changed, this, categories);
    // A new selection needs no cache reset: the entries don't hold it, and shownCategoryIndex()
    // compares afresh.
    connect(&m_catalogue, &CatalogueDomain::selectedCategoryIdChanged, this, &PosMenuPanelModel::categoriesChanged);
    // Each chip carries a dish count, so a change of dishes makes the chips outdated even if the
    // menus stay the same.
    connect(m_catalogue.menuItemsModel(), &RestaurantListModel::changed, this, chipsOut);
    connect(m_catalogue.menuCategoriesModel(), &RestaurantListModel::changed, this, chipsOut);
    connect(&m_catalogue, &CatalogueDomain::selectedMenuIdChanged, this, &PosMenuPanelModel::chipsChanged);
    connect(m_grid, &PosMenuGridModel::countChanged, this, &PosMenuPanelModel::gridCountChanged);

    // Fetches the categories only if none are there and no initial load is running, which avoids
    // asking twice. The result arrives through the model's changed signal.
    if (m_catalogue.posCategories().isEmpty() && !m_catalogue.posInitialDataLoading())
        DomainBase::startDetached(m_catalogue.fetchPosCategories(), "fetchPosCategories");
}

QList<PosMenuPanelModel::CategoryEntry> PosMenuPanelModel::categoryEntries(const QList<PosCategory> &posCategories,
                                                                           const QList<RestaurantMenuItem> &dishes)
{
    // The first entry lifts the filter, and its place at index 0 is what categoryHighlighted()
    // relies on.
    QList<CategoryEntry> out{{QStringLiteral("all"), QStringLiteral("Filter by Category")}};
    QSet<QString> values{QStringLiteral("all")};
    for (const PosCategory &category : posCategories) {
        const QString label = category.categoryName.trimmed();
        const QString value = QString::number(category.id);
        // Blank labels are left out, and of entries with the same value the first one wins. A
        // value equal to "all" can't come in a second time, since the set starts with it.
        if (label.isEmpty() || values.contains(value))
            continue;
        values.insert(value);
        out.append({value, label});
    }
    // More than the leading entry means that at least one POS category was usable; the dishes are
    // then not consulted.
    if (out.size() > 1)
        return out;
    QSet<QString> seen;  // values already taken from an earlier dish
    for (const RestaurantMenuItem &dish : dishes) {
        const QString label = dish.categoryName().trimmed();
        const QString value = dish.categoryId.trimmed();
        // Dishes with categoryId "3", "3" and "5" add two entries, each labelled by the first dish
        // that has a category name.
        if (label.isEmpty() || seen.contains(value) || values.contains(value))
            continue;
        seen.insert(value);
        values.insert(value);
        out.append({value, label});
    }
    return out;
}

QList<PosMenuPanelModel::Chip> PosMenuPanelModel::chips(const QList<RestaurantCategory> &menuCategories,
                                                        const QList<RestaurantMenuItem> &dishes)
{
    // The dishes of each menu, in one pass over the dishes.
    QHash<QString, int> perMenu;
    // With "all" as the only menu its count is simply the number of dishes, so the pass over them
    // is skipped.
    if (std::any_of(menuCategories.cbegin(), menuCategories.cend(),
                    [](const RestaurantCategory &menu) { return menu.id != QLatin1String("all"); })) {
        for (const RestaurantMenuItem &dish : dishes) {
            // A dish counts once for each of its keys, so the counts of the menus can add up to
            // more than the number of dishes.
            for (const QString &key : dish.menuKeys())
                ++perMenu[key];
        }
    }
    QList<Chip> out;
    out.reserve(menuCategories.size());
    for (const RestaurantCategory &menu : menuCategories) {
        // The id is trimmed and lower-cased before the lookup, so " Lunch " looks for "lunch"; the
        // keys have to be in that form to be found. A menu without dishes gets 0.
        const int count = menu.id == QLatin1String("all") ? int(dishes.size())
                                                          : perMenu.value(menu.id.trimmed().toLower());
        out.append({menu.id, menu.name, count});
    }
    return out;
}

const QList<PosMenuPanelModel::CategoryEntry> &PosMenuPanelModel::entries() const
{
    // Built on first use after a reset. The returned reference lasts only until the next reset, so
    // callers read it at once.
    if (!m_entries)
        m_entries = categoryEntries(m_catalogue.posCategories(), m_catalogue.menuItems());
    return *m_entries;
}

const QList<PosMenuPanelModel::Chip> &PosMenuPanelModel::chipList() const
{
    // Counting walks all dishes, so the list is kept between reads; a change of the selected menu
    // leaves it valid.
    if (!m_chips)
        m_chips = chips(m_catalogue.menuCategories(), m_catalogue.menuItems());
    return *m_chips;
}

bool PosMenuPanelModel::showsClearMark() const
{
    return !m_catalogue.menuSearchQuery().isEmpty();
}

QVariantList PosMenuPanelModel::categoryEntries() const
{
    QVariantList out;
    for (const CategoryEntry &e : entries())
        out.append(QVariantMap{{QStringLiteral("value"), e.value}, {QStringLiteral("label"), e.label}});
    return out;
}

int PosMenuPanelModel::shownCategoryIndex() const
{
    const QString selected = m_catalogue.selectedCategoryId();
    const QList<CategoryEntry> &list = entries();
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).value == selected)
            return int(i);
    }
    // A selected category that isn't among the entries, for instance while they are still loading,
    // shows the first entry.
    return 0;
}

bool PosMenuPanelModel::categoryHighlighted() const
{
    return shownCategoryIndex() != 0;
}

QVariantList PosMenuPanelModel::menuChips() const
{
    // The selection is read here and not cached with the chips, which is why selectedMenuIdChanged
    // only has to emit chipsChanged.
    const QString selected = m_catalogue.selectedMenuId();
    QVariantList out;
    for (const Chip &chip : chipList())
        out.append(QVariantMap{{QStringLiteral("id"), chip.id},
                               {QStringLiteral("name"), chip.name},
                               {QStringLiteral("count"), chip.count},
                               {QStringLiteral("selected"), chip.id == selected}});
    return out;
}

void PosMenuPanelModel::setSearchText(const QString &text)
{
    // The text is kept in the catalogue, not in the panel; searchChanged follows from the
    // catalogue's own signal.
    m_catalogue.setMenuSearchQuery(text);
}

void PosMenuPanelModel::clearSearch()
{
    m_catalogue.setMenuSearchQuery(QString());
    // A signal of its own, because searchChanged also follows ordinary typing and can't tell an
    // input field to empty itself.
    Q_EMIT searchCleared();
}

void PosMenuPanelModel::reset()
{
    // Search, menu and category are separate filters, so all three are put back; leaving one out
    // would keep some dishes hidden.
    m_catalogue.setMenuSearchQuery(QString());
    m_catalogue.setSelectedMenuId(QStringLiteral("all"));
    m_catalogue.setSelectedCategoryId(QStringLiteral("all"));
    Q_EMIT searchCleared();
}

void PosMenuPanelModel::chooseCategory(const QString &value)
{
    // An empty value is ignored and doesn't lift the filter; that takes "all".
    if (!value.isEmpty())
        m_catalogue.setSelectedCategoryId(value);
}

void PosMenuPanelModel::selectMenu(const QString &menuId)
{
    // filterByMenu is a coroutine and runs detached, so this returns without waiting for it to
    // finish. Chips and grid follow through the catalogue's signals.
    DomainBase::startDetached(m_catalogue.filterByMenu(menuId), "filterByMenu");
}

void PosMenuPanelModel::refresh(const QJSValue &onDone)
{
    // The people domain goes along because the load also brings in the riders.
    quenmora::pos::loadPosData(m_catalogue, m_people, onDone);
}
