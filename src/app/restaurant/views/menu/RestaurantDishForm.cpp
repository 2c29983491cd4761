/*
 * Holds what is typed and chosen for one dish, checks it and sends it to the catalogue as a create
 * or an update. One class serves two views, told apart by m_page: a page with stepped prices and
 * portion cards, and a panel with typed price texts. openForAdd() and openForEdit() reset the
 * fields and raise m_opening, the number that a running save or photo pick is matched against.
 * save() goes through build(), may stop to ask about own prices a price change left behind, and
 * lets m_submission admit one send at a time.
 */
#include "restaurant/views/menu/RestaurantDishForm.h"

#include "restaurant/controllers/admin/AdminDomain.h"
#include "restaurant/controllers/catalogue/CatalogueDomain.h"
#include "restaurant/core/ImageAddress.h"
#include "restaurant/core/MoneyText.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/RestaurantTaxRecord.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/menu/DishPhotoPick.h"
#include "restaurant/views/menu/RestaurantMenuFormRules.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QUrl>

#include <cmath>
#include <numeric>
#include "ThemeColours.h"

namespace theme = quenmora::theme;

using namespace quenmora::menu;

namespace {

// Reads a whole number, or nothing for empty text, letters or a value beyond int, so each caller
// picks its own fallback: " 20 " gives 20, "20 min" gives nothing.
std::optional<int> wholeOf(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// An empty id becomes no selection at all, which is what chooseFirstUntouched() and indexOf() test
// for.
std::optional<QString> idOrNone(const QString &id) { return id.isEmpty() ? std::nullopt : std::optional<QString>(id); }

// Keeps the order of the entries, because chooseMenu() and chooseCategory() take a position in
// this same list.
QVariantList dishFormEntries(const QList<MenuEntry> &entries)
{
    QVariantList out;
    for (const MenuEntry &e : entries)
        out.append(QVariantMap{{QStringLiteral("id"), e.id}, {QStringLiteral("name"), e.name}});
    return out;
}

// The position of the first entry with exactly this id, or -1.
int dishFormIndexOfId(const QList<MenuEntry> &entries, const QString &id)
{
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).id == id)
            return i;
    }
    return -1;
}

// The option of the id, else the first whose name (any case) is one of the names, else the first.
QString chooseOption(const QList<MenuEntry> &options, const QString &id, const QStringList &names)
{
    if (dishFormIndexOfId(options, id) >= 0)
        return id;
    // The options form the outer loop, so the earliest option wins, not the earliest name: options
    // Drinks, Starters with names {"starters", "drinks"} give Drinks.
    for (const MenuEntry &e : options) {
        for (const QString &n : names) {
            if (e.name.toLower() == n.toLower())
                return e.id;
        }
    }
    return options.isEmpty() ? QString() : options.first().id;
}

// The first entry of an id stays and later ones are dropped, so the order in which the sources are
// appended decides whose name is shown.
void appendUnique(QList<MenuEntry> &out, const QString &id, const QString &name)
{
    if (dishFormIndexOfId(out, id) < 0)
        out.append({id, name.trimmed()});
}

}  // namespace

RestaurantDishForm::RestaurantDishForm(QObject *parent)
    : RestaurantDishForm(quenmora::views::appDomains(), parent)
{
}

// The row model asks variationRowFields() for the fields of a row, so m_rows remains the one place
// they are kept. m_now is a callable, and the ids that build() makes from the time go through it.
RestaurantDishForm::RestaurantDishForm(const quenmora::views::Domains &domains, QObject *parent)
    : QObject(parent), m_catalogue(domains.catalogue), m_admin(domains.admin),
      m_rowModel([this](qsizetype row) { return variationRowFields(row); }, this), m_platforms(this), m_variations(this),
      m_now([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    // Only the page follows these lists while it is open. The panel takes its menus and categories
    // in reset(), so a list that changes later does not move the options under the user.
    for (RestaurantListModel *list : {m_catalogue.posMenusModel(), m_catalogue.customMenusModel(),
             m_catalogue.posCategoriesModel(), m_catalogue.itemCategoriesModel()})
        connect(list, &RestaurantListModel::changed, this, [this] {
            if (m_page)
                refreshPageChoices();
        });
    connect(m_catalogue.posDeliveryPlatformsModel(), &RestaurantListModel::changed, this,
        &RestaurantDishForm::refreshPlatforms);
    // The tax rows come from one of two lists and their state also depends on the loading flag, so
    // all three sources raise the same signal.
    connect(m_admin.taxRecordsModel(), &RestaurantListModel::changed, this, &RestaurantDishForm::taxesChanged);
    connect(m_catalogue.posTaxesModel(), &RestaurantListModel::changed, this, &RestaurantDishForm::taxesChanged);
    connect(&m_admin, &AdminDomain::isTaxesLoadingChanged, this, &RestaurantDishForm::taxesChanged);
    // The signals above tell of later changes only, so the lists that are already loaded are read
    // once here.
    reset();
    refreshPlatforms();
}

RestaurantDishForm::~RestaurantDishForm() = default;

// Brings the fields to the start values of the current mode, so m_page must be right before the
// call. It does not emit changed(): the callers do that once their own values are in place.
void RestaurantDishForm::reset()
{
    m_item.reset();
    m_name.clear();
    m_description.clear();
    m_preparationText = m_page ? QString() : QStringLiteral("15");
    m_menuTouched = m_categoryTouched = false;
    // The touched flags and both selections have to be cleared before refreshPageChoices(), which
    // ends in chooseFirstUntouched() and picks a first entry only where nothing is selected or
    // touched.
    if (m_page) {
        m_menuId.reset();
        m_categoryId.reset();
        refreshPageChoices();
    } else {
        QList<MenuEntry> menus
            = quenmora::menu::menuEntries(m_catalogue.posMenus().items(), m_catalogue.customMenus().items());
        // The "all" entry is taken out so that a dish cannot be filed under it, nor have it
        // preselected as the first menu.
        menus.removeIf([](const MenuEntry &e) { return e.id == QLatin1String("all"); });
        m_menus = menus;
        m_categories = categoryEntries(m_catalogue.posCategories().items());
        m_menuId = m_menus.isEmpty() ? std::nullopt : std::optional<QString>(m_menus.first().id);
        m_categoryId = m_categories.isEmpty() ? std::nullopt : std::optional<QString>(m_categories.first().id);
    }
    m_foodType = FoodType::veg;
    m_inStock = true;
    // A dish from the page starts hidden on the customer site, one from the panel starts shown.
    m_showOnCustomerSite = !m_page;
    m_variationsOn = false;
    m_priceText.clear();
    m_rows.clear();
    m_ownPrices.clear();
    m_hadOwnPrices = false;
    // The question and its answer belong to one opening: a confirmation left over from an earlier
    // dish would let the next price change through unasked.
    m_priceQuestion.clear();
    m_pricesConfirmed = false;
    m_photo.reset();
    m_submission.restart();
    m_taxIds.clear();
}

// Setting the same mode again returns early and keeps what was typed. A real change resets the
// form, because the two modes differ in defaults and in where their lists come from.
void RestaurantDishForm::setPage(bool page)
{
    if (page == m_page)
        return;
    m_page = page;
    reset();
    Q_EMIT changed();
    Q_EMIT choicesChanged();
}

// Starts the fetches without waiting for them and opens the gate in chooseFirstUntouched(), which
// does nothing until m_started is set. Lists that arrive later select their first entry through
// refreshPageChoices().
void RestaurantDishForm::start()
{
    DomainBase::startDetached(m_catalogue.fetchPosDeliveryPlatforms(), "fetchPosDeliveryPlatforms");
    DomainBase::startDetached(m_admin.fetchTaxesApi(), "fetchTaxesApi");
    m_started = true;
    chooseFirstUntouched();
    // The count check keeps a repeated start() from adding a second "Regular" card or touching
    // cards already filled in.
    if (m_variations.count() == 0)
        m_variations.addCard(QStringLiteral("Regular"));
    Q_EMIT choicesChanged();
}

void RestaurantDishForm::openForAdd()
{
    // From here on, a save or photo pick begun in an earlier opening no longer matches m_opening
    // and leaves this one alone.
    ++m_opening;
    m_isEdit = false;
    reset();
    DomainBase::startDetached(m_admin.fetchTaxesApi(), "fetchTaxesApi");
    Q_EMIT changed();
    Q_EMIT choicesChanged();
    rowsRedrawn();
    Q_EMIT taxesChanged();
}

void RestaurantDishForm::openForEdit(const QVariant &item)
{
    // A variant that holds no menu item is ignored, and the form stays as it was.
    if (item.canConvert<RestaurantMenuItem>())
        openForEdit(item.value<RestaurantMenuItem>());
}

// Fills the panel from a dish. reset() has to come first: it clears the last dish and also loads
// m_menus and m_categories, which the selections below are looked up in. The signals come last,
// when every field belongs to the new dish.
void RestaurantDishForm::openForEdit(const RestaurantMenuItem &item)
{
    ++m_opening;
    m_isEdit = true;
    reset();
    // Must precede the price text: openedPrice() reads m_item and gives 0 without it.
    m_item = item;
    m_name = item.name;
    m_priceText = priceFieldText(openedPrice());
    m_preparationText = QString::number(item.preparationMinutes);
    m_description = item.description;
    // The id is also tried as a name, so a dish whose menuId holds a menu's name still finds its
    // entry. With no match the first menu is selected.
    m_menuId = idOrNone(chooseOption(m_menus, item.menuId, {item.menuId}));
    m_categoryId = idOrNone(chooseOption(m_categories, item.categoryId, {item.categoryName(), item.categoryId}));
    m_foodType = item.foodType;
    m_variationsOn = !item.variations.isEmpty();
    m_ownPrices = ownPricesOf(item.orderTypePrices);
    // Remembered apart from the rows, since those can all be emptied later. ownPricesToSend()
    // needs it to tell "cleared every price" from "never had one".
    m_hadOwnPrices = item.orderTypePrices && !item.orderTypePrices->isEmpty();
    // Each row keeps the stored price as a number beside its text, so that a later change can be
    // measured against what the dish had when it was opened.
    for (const auto &v : item.variations)
        m_rows.append({v.variationName, priceFieldText(v.price), ownPricesOf(v.orderTypePrices), v.price,
                       v.orderTypePrices && !v.orderTypePrices->isEmpty()});
    m_inStock = item.isAvailable;
    m_showOnCustomerSite = item.showOnCustomerSite;
    m_taxIds = item.taxIds.value_or(QList<qint64>{});
    DomainBase::startDetached(m_admin.fetchTaxesApi(), "fetchTaxesApi");
    Q_EMIT changed();
    Q_EMIT choicesChanged();
    rowsRedrawn();
    Q_EMIT taxesChanged();
}

void RestaurantDishForm::closed()
{
    // Ends the opening for work still running: runSave() then leaves the panel alone, and the
    // alive check of a photo pick turns false.
    ++m_opening;
    // The picked picture's preview file goes with the opening.
    m_photo.reset();
    // Dropping the QTemporaryDir deletes the folder with the preview files of this opening. The
    // next pick makes a new one.
    m_previewDir.reset();
}

// ---- Menu and category ----------------------------------------------------------------------------

void RestaurantDishForm::refreshPageChoices()
{
    // Rebuilds the page's options, POS menus before custom ones. If both hold the same id, the POS
    // entry is the one that stays.
    QList<MenuEntry> menus;
    for (const PosMenu &m : m_catalogue.posMenus())
        appendUnique(menus, QString::number(m.id), m.menuName);
    for (const RestaurantCustomMenu &m : m_catalogue.customMenus())
        appendUnique(menus, m.id, m.menuName);
    QList<MenuEntry> categories;
    // The item categories are a substitute, not an addition: they are used only while the POS list
    // is empty.
    if (!m_catalogue.posCategories().isEmpty()) {
        for (const PosCategory &c : m_catalogue.posCategories())
            appendUnique(categories, QString::number(c.id), c.categoryName);
    } else {
        for (const RestaurantItemCategoryRecord &c : m_catalogue.itemCategories())
            appendUnique(categories, c.id, c.name);
    }
    m_menus = menus;
    m_categories = categories;
    // The lists often arrive after the form has started (the page reloads them as it opens).
    chooseFirstUntouched();
    Q_EMIT choicesChanged();
}

// Selects a first menu and category where there is none yet. A choice the user made, including
// clearing it, sets the touched flag and is not overwritten when the lists load again.
void RestaurantDishForm::chooseFirstUntouched()
{
    if (!m_started)
        return;
    if (!m_menuTouched && !m_menuId) {
        if (!m_catalogue.posMenus().isEmpty())
            m_menuId = QString::number(m_catalogue.posMenus().at(0).id);
        else if (!m_catalogue.customMenus().isEmpty())
            m_menuId = m_catalogue.customMenus().at(0).id;
    }
    // The fallback stores a category's name, not its id. On the page indexOf() also matches names,
    // so resolvedId() still arrives at the id.
    if (!m_categoryTouched && !m_categoryId) {
        if (!m_catalogue.posCategories().isEmpty())
            m_categoryId = QString::number(m_catalogue.posCategories().at(0).id);
        else if (!m_catalogue.itemCategories().isEmpty())
            m_categoryId = m_catalogue.itemCategories().at(0).name;
    }
}

QVariantList RestaurantDishForm::menuOptions() const { return dishFormEntries(m_menus); }
QVariantList RestaurantDishForm::categoryOptions() const { return dishFormEntries(m_categories); }

// Does not set m_menuTouched, unlike chooseMenu(). After an empty id the next
// chooseFirstUntouched() may therefore fill in the first menu, as long as none was chosen by
// position.
void RestaurantDishForm::setSelectedMenuId(const QString &id)
{
    m_menuId = idOrNone(id);
    Q_EMIT choicesChanged();
}

void RestaurantDishForm::setSelectedCategoryId(const QString &id)
{
    m_categoryId = idOrNone(id);
    Q_EMIT choicesChanged();
}

// Finds the selected entry, or -1. The panel matches ids only. On the page id and name are tested
// entry by entry, so an earlier entry with a matching name wins over a later one with a matching
// id.
int RestaurantDishForm::indexOf(const QList<MenuEntry> &options, const std::optional<QString> &selection) const
{
    if (!selection)
        return -1;
    // The page's selection may be a name (a quick-added category the lists do not hold yet).
    for (int i = 0; i < options.size(); ++i) {
        if (options.at(i).id == *selection
            || (m_page && options.at(i).name.compare(*selection, Qt::CaseInsensitive) == 0))
            return i;
    }
    return -1;
}

int RestaurantDishForm::selectedMenuIndex() const { return indexOf(m_menus, m_menuId); }
int RestaurantDishForm::selectedCategoryIndex() const { return indexOf(m_categories, m_categoryId); }

// An index outside the list, such as -1, clears the selection. It still counts as a choice, so a
// reload of the lists does not put the first menu back.
void RestaurantDishForm::chooseMenu(int index)
{
    m_menuTouched = true;
    m_menuId = index >= 0 && index < m_menus.size() ? std::optional<QString>(m_menus.at(index).id) : std::nullopt;
    Q_EMIT choicesChanged();
}

void RestaurantDishForm::chooseCategory(int index)
{
    m_categoryTouched = true;
    m_categoryId = index >= 0 && index < m_categories.size() ? std::optional<QString>(m_categories.at(index).id)
                                                             : std::nullopt;
    Q_EMIT choicesChanged();
}

// The id the page sends, in three steps: the entry that matches, else the selection as it stands,
// else the first option. With "Soups" selected but not listed, "Soups" itself is sent. With
// nothing selected the first entry is used, and with empty lists the result is empty.
QString RestaurantDishForm::resolvedId(const QList<MenuEntry> &options, const std::optional<QString> &selection) const
{
    const int i = indexOf(options, selection);
    if (i >= 0)
        return options.at(i).id;
    if (selection && !selection->isEmpty())
        return *selection;
    return options.isEmpty() ? QString() : options.first().id;
}

QString RestaurantDishForm::note(const QList<MenuEntry> &options, const std::optional<QString> &selection,
                                 const char *what) const
{
    // Follows the fallbacks of resolvedId() step by step, so the text tells what a save would do.
    // The two have to change together. The panel gets no note, nor does a selection that is
    // listed.
    if (!m_page || indexOf(options, selection) >= 0)
        return {};
    if (selection && !selection->isEmpty())
        return QStringLiteral("\"%1\" is not listed yet: the server places the dish").arg(*selection);
    if (options.isEmpty())
        return QStringLiteral("No %1 yet: the dish is saved without one").arg(QString::fromUtf8(what));
    return QStringLiteral("No %1 chosen: the dish goes to \"%2\"").arg(QString::fromUtf8(what), options.first().name);
}

QString RestaurantDishForm::menuNote() const { return note(m_menus, m_menuId, "menu"); }
QString RestaurantDishForm::categoryNote() const { return note(m_categories, m_categoryId, "category"); }

// True means only that the name was not empty and went on to the permission check. Whether the
// category was created shows later, through choicesChanged().
bool RestaurantDishForm::quickAddCategory(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return false;
    // The inner lambda captures nothing and takes both values as parameters: a coroutine copies
    // its parameters into its frame, while captures would go with the lambda object at the first
    // wait.
    m_admin.enforcePermission(this, QStringLiteral("Create Menu"), [this, trimmed] {
        [](QPointer<RestaurantDishForm> self, QString n) -> QCoro::Task<> {
            if (self)
                co_await self->runQuickAdd(n);
        }(this, trimmed);
    });
    return true;
}

// The name is taken by value so that it lasts across the wait, and the form is watched through a
// QPointer because it may be destroyed before the server answers.
QCoro::Task<bool> RestaurantDishForm::runQuickAdd(QString name)
{
    QPointer<RestaurantDishForm> self(this);
    QCoro::Task<bool> task = m_catalogue.addItemCategory(name);
    const bool created = co_await std::move(task);
    // A category the server did not create is not chosen.
    if (created && self) {
        // Counts as a choice, so a list reload does not replace it. The name stands in for the id,
        // which is not known here; indexOf() finds the entry by that name once the page's list
        // holds it.
        self->m_categoryTouched = true;
        self->m_categoryId = name;
        Q_EMIT self->choicesChanged();
    }
    co_return created;
}

// ---- Food type and preparation --------------------------------------------------------------------

void RestaurantDishForm::setFoodType(int type)
{
    // The range test must come before the cast and relies on veg being the first and other the
    // last value of FoodType. Setting the current type again emits nothing.
    if (type < int(FoodType::veg) || type > int(FoodType::other) || type == int(m_foodType))
        return;
    m_foodType = static_cast<FoodType>(type);
    Q_EMIT changed();
}

QVariantList RestaurantDishForm::foodTypeOptions() const
{
    auto option = [](FoodType type, const char *label, const QColor &color, const char *symbol = "") {
        return QVariantMap{{QStringLiteral("type"), int(type)},
                           {QStringLiteral("label"), QString::fromUtf8(label)},
                           {QStringLiteral("symbol"), QString::fromUtf8(symbol)},
                           {QStringLiteral("color"), color}};
    };
    // The page offers six types, the add panel five and the edit panel two. A dish opened as Egg
    // keeps that type in m_foodType until one of the two offered is picked.
    if (m_page)
        return {option(FoodType::veg, "Veg", QColor(theme::emerald500), "dot"),
                option(FoodType::nonVeg, "Non Veg", QColor(theme::red800), "dot"),
                option(FoodType::egg, "Egg", QColor(theme::amber600), "egg"),
                option(FoodType::drink, "Drink", QColor(theme::blue600), "drink"),
                option(FoodType::halal, "Halal", QColor(theme::emerald600), "halal"),
                option(FoodType::other, "Other", QColor())};
    if (m_isEdit)
        return {option(FoodType::veg, "Veg", QColor(theme::foodMarkVeg)),
                option(FoodType::nonVeg, "Non-Veg", QColor(theme::foodMarkNonVeg))};
    return {option(FoodType::veg, "Veg", foodTypeColor(FoodType::veg)),
            option(FoodType::nonVeg, "Non-Veg", foodTypeColor(FoodType::nonVeg)),
            option(FoodType::egg, "Egg", foodTypeColor(FoodType::egg)),
            option(FoodType::drink, "Drink", foodTypeColor(FoodType::drink)),
            option(FoodType::halal, "Halal", foodTypeColor(FoodType::halal))};
}

// preparationStep() works out the new text from the old. When it returns nothing the text stays
// and no signal goes out.
void RestaurantDishForm::preparationUp()
{
    if (const std::optional<QString> next = preparationStep(m_preparationText, 5)) {
        m_preparationText = *next;
        Q_EMIT changed();
    }
}

void RestaurantDishForm::preparationDown()
{
    if (const std::optional<QString> next = preparationStep(m_preparationText, -5)) {
        m_preparationText = *next;
        Q_EMIT changed();
    }
}

// ---- Prices and variations ------------------------------------------------------------------------

void RestaurantDishForm::refreshPlatforms()
{
    // The dish's own platform prices and those of the portion cards get the same list, so a
    // platform has a field in both or in neither.
    const QList<PosDeliveryPlatform> platforms = pricedPlatforms(m_catalogue.posDeliveryPlatforms().items());
    m_platforms.setPlatforms(platforms);
    m_variations.setPlatforms(platforms);
}

// Switching off keeps the rows: build() merely leaves them out, and switching on again brings them
// back as they were typed.
void RestaurantDishForm::setVariationsOn(bool on)
{
    if (on == m_variationsOn)
        return;
    m_variationsOn = on;
    // The panel starts its rows with the switch; the page's cards are there from the start.
    if (on && !m_page && m_rows.isEmpty()) {
        // An edited dish starts with one blank row that has the order-type price fields. A new one
        // gets two sample rows, where Full takes over a price already typed: with "250" in the
        // price field the rows read Half 160 and Full 250.
        if (m_isEdit) {
            m_rows.append(Row{.own = ownPricesOf(std::nullopt)});
        } else {
            m_rows.append({QStringLiteral("Half"), QStringLiteral("160")});
            m_rows.append({QStringLiteral("Full"), m_priceText.isEmpty() ? QStringLiteral("280") : m_priceText});
        }
        rowsRedrawn();
    }
    Q_EMIT changed();
}

namespace {

// An own price row as the panel shows it.
template <class OwnPrice>
QVariantList ownPriceMaps(const QList<OwnPrice> &rows)
{
    // Key and opened text stay inside the form. The view refers to a row by its position alone, so
    // the order here must be that of the stored rows.
    QVariantList out;
    for (const OwnPrice &p : rows)
        out.append(QVariantMap{{QStringLiteral("label"), p.label}, {QStringLiteral("text"), p.text}});
    return out;
}

}  // namespace

// A position outside the rows gives an empty map. ownCount counts the fields with text in them:
// "320", "" and " " give 1.
QVariantMap RestaurantDishForm::variationRowFields(qsizetype row) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    const Row &r = m_rows.at(row);
    const qsizetype own
        = std::count_if(r.own.cbegin(), r.own.cend(), [](const OwnPrice &p) { return !p.text.trimmed().isEmpty(); });
    return QVariantMap{{QStringLiteral("name"), r.name},
                       {QStringLiteral("price"), r.price},
                       {QStringLiteral("own"), ownPriceMaps(r.own)},
                       {QStringLiteral("ownCount"), int(own)}};
}

QVariantList RestaurantDishForm::variationRows() const
{
    QVariantList out;
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        out.append(variationRowFields(i));
    return out;
}

// Gives the row model the positions anew, 0, 1, 2 for three rows. Needed whenever rows are added,
// removed or filled from code. The setters for typed text skip it, since their text comes from the
// view.
void RestaurantDishForm::rowsRedrawn()
{
    QList<qsizetype> positions(m_rows.size());
    std::iota(positions.begin(), positions.end(), qsizetype(0));
    m_rowModel.setPositions(std::move(positions));
    Q_EMIT rowsChanged();
}

void RestaurantDishForm::addVariationRow()
{
    // Only an edited dish gets own-price fields on its rows, because buildPanelDish() sends own
    // prices for an edit only.
    m_rows.append(Row{.own = m_isEdit ? ownPricesOf(std::nullopt) : QList<OwnPrice>{}});
    rowsRedrawn();
}

void RestaurantDishForm::removeVariationRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_rows.removeAt(row);
    rowsRedrawn();
    // The edit panel turns variations off with its last row; the add panel keeps the switch on.
    if (m_isEdit && m_rows.isEmpty()) {
        m_variationsOn = false;
        Q_EMIT changed();
    }
}

void RestaurantDishForm::setVariationName(int row, const QString &text)
{
    if (row >= 0 && row < m_rows.size())
        m_rows[row].name = text;
}

// Emits changed() because the price note and the question texts are worked out from the typed
// prices.
void RestaurantDishForm::setVariationPrice(int row, const QString &text)
{
    if (row >= 0 && row < m_rows.size()) {
        m_rows[row].price = text;
        Q_EMIT changed();
    }
}

// Both positions are checked, since the rows of a new dish can have no own prices at all.
void RestaurantDishForm::setVariationOwnPrice(int row, int priceRow, const QString &text)
{
    if (row < 0 || row >= m_rows.size() || priceRow < 0 || priceRow >= m_rows.at(row).own.size())
        return;
    m_rows[row].own[priceRow].text = text;
    Q_EMIT changed();
}

// ---- Own prices -----------------------------------------------------------------------------------

namespace {

// One order type the till has a price for, with the spellings needed to find its stored price and
// its POS name.
struct TillOrderType {
    const char *label;  // as the till names its price
    const char *wire;   // the order type's kind on the wire
    const char *other;  // a second spelling the till reads ("Takeaway"), or nullptr
};
// The order here is the order of the price rows in the panel. Pickup goes by "takeaway" on the
// wire, and a stored price under either name belongs to it.
constexpr TillOrderType tillOrderTypes[] = {
    {"Dine In", "dine_in", nullptr}, {"Pickup", "takeaway", "Takeaway"}, {"Delivery", "delivery", nullptr}};

// Compares the whole key in any letter case: "DINE IN" is Dine In and "takeaway" is Pickup. A key
// that matches no order type gets a row of its own in ownPricesOf().
bool isPriceKeyOf(const QString &key, const TillOrderType &type)
{
    const QString lower = key.toLower();
    return lower == QString::fromUtf8(type.label).toLower()
        || (type.other && lower == QString::fromUtf8(type.other).toLower());
}

}  // namespace

// Turns stored prices into editable rows, order types first. Stored {takeaway 120, Boat 140} gives
// four rows: Dine In empty, Pickup 120 under the key "takeaway", Delivery empty, then Boat 140.
// Without stored prices the three order-type rows are still there, empty.
QList<RestaurantDishForm::OwnPrice> RestaurantDishForm::ownPricesOf(
    const std::optional<RestaurantOrderTypePrices> &prices) const
{
    const RestaurantOrderTypePrices all = prices.value_or(RestaurantOrderTypePrices{});
    // Marks the stored prices that already have a row, so each gets exactly one. If both "Pickup"
    // and "Takeaway" are stored, the first fills the Pickup row and the second is listed after the
    // order types.
    QList<bool> shown(all.size(), false);
    QList<OwnPrice> rows;
    // Every order type the till prices, with the dish's own price for it or empty.
    for (const TillOrderType &type : tillOrderTypes) {
        OwnPrice row;
        row.label = QString::fromUtf8(type.label);
        row.orderType = true;
        row.key = row.label;
        // A price typed into an empty row is sent under the name the POS gives this order type.
        // The label remains the key only where the POS has no such name.
        for (const PosOrderType &t : m_catalogue.posOrderTypes()) {
            if (t.type == QLatin1String(type.wire) && !t.name.trimmed().isEmpty()) {
                row.key = t.name.trimmed();
                break;
            }
        }
        for (qsizetype i = 0; i < all.size(); ++i) {
            if (!shown.at(i) && isPriceKeyOf(all.at(i).first, type)) {
                shown[i] = true;
                // A stored price keeps the key it came with, whatever its spelling, so a save
                // sends it back under that same key.
                row.key = all.at(i).first;
                // Text and opened text start out equal. Later a difference between them means that
                // the field was edited, which keptOwnPrices() and answerPriceQuestion() rely on.
                row.opened = row.text = priceFieldText(all.at(i).second);
                break;
            }
        }
        rows.append(row);
    }
    // Then every other price it holds (a delivery platform's), under its own name.
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (shown.at(i))
            continue;
        OwnPrice row;
        // The key stays untrimmed, as it was stored, and only the label is tidied. orderType is
        // not set here, which keeps these rows out of the question about prices left behind.
        row.key = all.at(i).first;
        row.label = all.at(i).first.trimmed();
        row.opened = row.text = priceFieldText(all.at(i).second);
        rows.append(row);
    }
    return rows;
}

QVariantList RestaurantDishForm::ownPriceRows() const { return ownPriceMaps(m_ownPrices); }

// The row is a position in ownPriceRows(), which lists m_ownPrices in order.
void RestaurantDishForm::setOwnPrice(int row, const QString &text)
{
    if (row < 0 || row >= m_ownPrices.size())
        return;
    m_ownPrices[row].text = text;
    Q_EMIT changed();
}

QString RestaurantDishForm::ownPricePlaceholder() const
{
    // The amount is named only when the typed price reads and is above 0. Otherwise the plain text
    // is shown.
    const TypedPrice base = typedPrice(m_priceText);
    if (base.value && *base.value > 0)
        return QStringLiteral("Same as base (%1)").arg(quenmora::money::rupeesOrPaise(*base.value));
    return QStringLiteral("Same as base");
}

// Has three outcomes. Nothing with a problem set means a price did not read; nothing without a
// problem means there is no own price to speak of; a list, perhaps empty, is to be sent. The
// caller must therefore look at problem before using the result.
std::optional<RestaurantOrderTypePrices> RestaurantDishForm::ownPricesToSend(const QList<OwnPrice> &rows, bool hadAny,
                                                                             const QString &subject,
                                                                             QString &problem) const
{
    RestaurantOrderTypePrices out;
    for (const OwnPrice &row : rows) {
        // The subject names the field in the message: Dine In in the row "Half" is described as
        // for Dine In of "Half".
        const TypedPrice p = typedPrice(row.text, QStringLiteral("for ") + row.label + subject);
        if (!p.problem.isEmpty()) {
            problem = p.problem;
            return std::nullopt;
        }
        // An empty row, or 0, is no own price: the base price is charged.
        if (p.value && *p.value > 0)
            out.append({row.key, *p.value});
    }
    // An empty list is returned only if the dish had own prices before: it says that they were all
    // removed, where no value says that there were none.
    if (!hadAny && out.isEmpty())
        return std::nullopt;
    return out;
}

// Lists the order-type prices left untouched while the price they stand beside has changed. Opened
// at 300 and now 320: an own price of 310 is listed, 300 is listed and sets someMatched, 320 is
// skipped because it already equals the new price. someMatched is only ever set to true, so one
// flag can collect over several calls but must start as false.
QStringList RestaurantDishForm::keptOwnPrices(const QList<OwnPrice> &rows, std::optional<double> opened,
                                              std::optional<double> now, bool *someMatched)
{
    // Prices carry two decimals, so a gap below half of 0.01 is rounding and not a change.
    const auto same = [](double a, double b) { return std::abs(a - b) < 0.005; };
    if (!opened || !now || same(*opened, *now))
        return {};
    QStringList kept;
    for (const OwnPrice &row : rows) {
        // Platform prices are passed over, and so is a field the user has edited: that price was
        // set on purpose.
        if (!row.orderType || row.text != row.opened)
            continue;
        const std::optional<double> own = readPriceText(row.text);
        if (!own || *own <= 0 || same(*own, *now))
            continue;
        kept.append(row.label + QStringLiteral(" (") + quenmora::money::rupeesOrPaise(*own) + QLatin1Char(')'));
        if (someMatched && same(*own, *opened))
            *someMatched = true;
    }
    return kept;
}

// The stored price goes before the item's price. Without a dish the result is 0.
double RestaurantDishForm::openedPrice() const
{
    return m_item ? m_item->storedPrice.value_or(m_item->price) : 0.0;
}

// The price a save would use for the dish: the typed one, or the opened one when the field is
// empty, so clearing the field is no price change. Text that does not read gives nothing, and then
// nothing is compared.
std::optional<double> RestaurantDishForm::typedDishPrice() const
{
    const TypedPrice base = typedPrice(m_priceText);
    if (!base.problem.isEmpty())
        return std::nullopt;
    return base.value ? base.value : (m_item ? std::optional<double>(openedPrice()) : std::nullopt);
}

namespace {

// "Dine In (₹320) keeps its own price", "Dine In (₹320) and Pickup (₹320) keep their own prices".
QString keptText(const QStringList &kept, double now)
{
    // The list must not be empty, as the first name is taken unchecked. Three names are joined as
    // "A, B and C".
    QString names = kept.first();
    for (qsizetype i = 1; i < kept.size(); ++i)
        names += (i + 1 == kept.size() ? QStringLiteral(" and ") : QStringLiteral(", ")) + kept.at(i);
    return names
        + (kept.size() == 1 ? QStringLiteral(" keeps its own price: the POS charges that, not ")
                            : QStringLiteral(" keep their own prices: the POS charges those, not "))
        + quenmora::money::rupeesOrPaise(now) + QLatin1Char('.');
}

}  // namespace

// One line for the dish and one per portion whose own prices stay behind. runSave() uses the same
// text to decide whether to ask, so an empty note means the save goes ahead.
QString RestaurantDishForm::priceNote() const
{
    if (!m_isEdit || !m_item)
        return {};
    QStringList lines;
    const std::optional<double> base = typedDishPrice();
    const QStringList dishKept = keptOwnPrices(m_ownPrices, openedPrice(), base);
    // A list with entries proves that base holds a value, since keptOwnPrices() returns none
    // without it.
    if (!dishKept.isEmpty())
        lines.append(keptText(dishKept, *base));
    if (m_variationsOn) {
        for (const Row &row : m_rows) {
            const QString name = row.name.trimmed();
            // Rows without a name are not saved, so they have nothing to ask about.
            if (name.isEmpty())
                continue;
            const TypedPrice typed = typedPrice(row.price);
            // Follows what buildPanelDish() does with the field: an empty portion price takes the
            // dish's price, and one that does not read is left for the save to refuse.
            const std::optional<double> now = typed.problem.isEmpty() ? (typed.value ? typed.value : base) : std::nullopt;
            const QStringList kept = keptOwnPrices(row.own, row.openedPrice, now);
            if (!kept.isEmpty())
                lines.append(name + QStringLiteral(": ") + keptText(kept, *now));
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QString RestaurantDishForm::priceFollowText() const
{
    if (!m_isEdit || !m_item)
        return {};
    bool matched = false;
    const std::optional<double> base = typedDishPrice();
    // Called for the flag alone. The offer to update makes sense only if at least one own price
    // was equal to the old price.
    keptOwnPrices(m_ownPrices, openedPrice(), base, &matched);
    if (m_variationsOn) {
        for (const Row &row : m_rows) {
            const TypedPrice typed = typedPrice(row.price);
            const std::optional<double> now = typed.problem.isEmpty() ? (typed.value ? typed.value : base) : std::nullopt;
            keptOwnPrices(row.own, row.openedPrice, now, &matched);
        }
    }
    return matched ? QStringLiteral("Update Matching Prices") : QString();
}

QString RestaurantDishForm::priceQuestionHint() const
{
    if (priceFollowText().isEmpty())
        return QStringLiteral("\"Keep Them\" saves them as they are.");
    return QStringLiteral("\"Update Matching Prices\" gives the own prices that were the old price the new one; "
                          "\"Keep Them\" saves them as they are.");
}

// Choice 1 saves the own prices as they are, choice 2 first moves the matching ones, and another
// value only closes the question.
void RestaurantDishForm::answerPriceQuestion(int choice)
{
    // Without an open question the answer is dropped, so a repeated tap does not start another
    // save.
    if (m_priceQuestion.isEmpty())
        return;
    m_priceQuestion.clear();
    if (choice == 2) {
        // The own prices that were the old price move to the new one.
        const auto follow = [](QList<OwnPrice> &rows, std::optional<double> opened, std::optional<double> now) {
            if (!opened || !now)
                return;
            // With an old price of 300 and a new one of 320, an untouched Dine In of 300 becomes
            // 320, while one of 310 or one typed by hand stays.
            for (OwnPrice &row : rows) {
                const std::optional<double> own = readPriceText(row.text);
                if (row.orderType && row.text == row.opened && own && std::abs(*own - *opened) < 0.005)
                    row.text = priceFieldText(*now);
            }
        };
        const std::optional<double> base = typedDishPrice();
        follow(m_ownPrices, openedPrice(), base);
        if (m_variationsOn) {
            for (Row &row : m_rows) {
                const TypedPrice typed = typedPrice(row.price);
                follow(row.own, row.openedPrice,
                       typed.problem.isEmpty() ? (typed.value ? typed.value : base) : std::nullopt);
            }
        }
        rowsRedrawn();
    }
    Q_EMIT changed();
    if (choice == 1 || choice == 2) {
        // Has to be set before save(), or runSave() would find own prices still differing and ask
        // again.
        m_pricesConfirmed = true;
        save();
    }
}

// ---- Photo ----------------------------------------------------------------------------------------

QString RestaurantDishForm::photoPreview() const
{
    // A picture just picked goes before the dish's stored one. The page has no preview file, so
    // there the picked file itself is shown.
    if (m_photo)
        return QUrl::fromLocalFile(m_photo->previewFile.isEmpty() ? m_photo->path : m_photo->previewFile).toString();
    if (m_item)
        return quenmora::images::displaySource(m_item->imageUrl);
    return {};
}

QString RestaurantDishForm::imageLabel() const
{
    // The part after the last slash. Without a slash lastIndexOf() gives -1, so the cut starts at
    // 0 and the whole path is shown.
    return m_photo ? m_photo->path.mid(m_photo->path.lastIndexOf(QLatin1Char('/')) + 1)
                   : QStringLiteral("no file selected");
}

QString RestaurantDishForm::imageHint()
{
    return QStringLiteral("JPEG, PNG, GIF or another picture this computer opens.\n"
                          "It is scaled to at most 1200 × 1200 pixels and sent as a JPEG.");
}

void RestaurantDishForm::pickPhoto()
{
    [](QPointer<RestaurantDishForm> self) -> QCoro::Task<> {
        if (self)
            co_await self->runPickPhoto();
    }(this);
}

QCoro::Task<> RestaurantDishForm::runPickPhoto()
{
    // The callbacks and the task are made before the co_await: none is a temporary of it.
    QPointer<RestaurantDishForm> self(this);
    // The number is copied now and compared later: a file dialog can outlast the panel, and the
    // picture must not land in the next dish.
    const int opening = m_opening;
    std::function<bool()> alive = [self, opening] { return self && self->m_opening == opening; };
    std::function<bool(const QString &)> adopt = [self](const QString &path) { return self && self->adoptPhoto(path); };
    QCoro::Task<> pick = quenmora::menu::pickDishPhoto(std::move(alive), std::move(adopt));
    co_await std::move(pick);
}

// Takes over a picked picture as scaled bytes for the upload. On a file that cannot be turned into
// a picture it returns false, and an earlier pick stays in place.
bool RestaurantDishForm::adoptPhoto(const QString &path)
{
    const std::optional<ScaledPhoto> scaled = scaledPhoto(path);
    if (!scaled)
        return false;
    if (m_page) {
        // The page shows the picked file and names it in a banner.
        m_photo = Photo{scaled->bytes, scaled->fileName, path, QString()};
        Q_EMIT changed();
        RestaurantSnackbar::success(QStringLiteral("Image selected: ") + imageLabel());
        return true;
    }
    // Made on the first pick of an opening and shared by later ones until closed() drops it.
    if (!m_previewDir)
        m_previewDir = std::make_unique<QTemporaryDir>();
    // A new file name per pick, so the preview does not show a cached earlier picture.
    const QString preview = m_previewDir->filePath(QStringLiteral("pick%1.jpg").arg(++m_pickCount));
    // The preview file is whole and closed before the picture is announced: the image loader
    // reads it as soon as it hears of it.
    {
        QFile file(preview);
        if (file.open(QIODevice::WriteOnly))
            file.write(scaled->bytes);
    }
    m_photo = Photo{scaled->bytes, scaled->fileName, path, preview};
    Q_EMIT changed();
    return true;
}

// Drops only the new pick. An edited dish goes back to showing its stored picture, and a save then
// sends no file.
void RestaurantDishForm::removePhoto()
{
    m_photo.reset();
    Q_EMIT changed();
}

// ---- Taxes ----------------------------------------------------------------------------------------

QVariantList RestaurantDishForm::taxRows() const
{
    QList<std::tuple<qint64, QString, double>> rows;
    // The admin's records are preferred, and the POS list fills in only while there are none. The
    // two are not merged.
    if (!m_admin.taxRecords().isEmpty()) {
        for (const RestaurantTaxRecord &t : m_admin.taxRecords())
            rows.append({t.id, t.name, t.percent});
    } else {
        for (const PosTax &t : m_catalogue.posTaxes())
            rows.append({t.id, t.name, t.percent});
    }
    QVariantList out;
    for (const auto &[id, name, percent] : rows)
        out.append(QVariantMap{{QStringLiteral("id"), id},
                               {QStringLiteral("name"), name},
                               {QStringLiteral("percentText"), taxPercentText(percent)},
                               {QStringLiteral("selected"), m_taxIds.contains(id)}});
    return out;
}

QString RestaurantDishForm::taxBadge() const { return taxBadgeText(int(m_taxIds.size())); }

QString RestaurantDishForm::taxListState() const
{
    // Loading is reported only while there is nothing to show, so fetching again on each opening
    // does not hide rows already there.
    const bool none = m_admin.taxRecords().isEmpty() && m_catalogue.posTaxes().isEmpty();
    if (none)
        return m_admin.isTaxesLoading() ? QStringLiteral("loading") : QStringLiteral("empty");
    return QStringLiteral("rows");
}

// Goes by what the caller says the row showed and does not look it up, so wasSelected must be the
// current state. setTaxChecked() does look it up, and checking a tax twice there leaves one entry.
void RestaurantDishForm::tapTax(qint64 id, bool wasSelected)
{
    if (wasSelected)
        m_taxIds.removeOne(id);
    else
        m_taxIds.append(id);
    Q_EMIT taxesChanged();
}

void RestaurantDishForm::setTaxChecked(qint64 id, bool checked)
{
    if (checked && !m_taxIds.contains(id))
        m_taxIds.append(id);
    else if (!checked)
        m_taxIds.removeOne(id);
    Q_EMIT taxesChanged();
}

// ---- The dish -------------------------------------------------------------------------------------

RestaurantDishForm::Built RestaurantDishForm::build() const
{
    // Both modes need a name, so it is checked before they part. The result holds either an item
    // or an error text, and nothing is sent or changed here, so a refused dish leaves the form as
    // it is.
    const QString name = m_name.trimmed();
    if (name.isEmpty())
        return {std::nullopt, m_page ? QStringLiteral("Please enter Item Name") : QStringLiteral("Please enter dish name")};
    return m_page ? buildPageDish(name) : buildPanelDish(name);
}

// The page: stepped prices that always read, the portions as cards with their own order-type
// and platform prices, the first entries when nothing is chosen.
RestaurantDishForm::Built RestaurantDishForm::buildPageDish(const QString &name) const
{
    // A price below 0 or with more than two decimals is refused where it was typed.
    QList<QPair<double, QString>> typed{{m_basePrice, QString()},
                                        {m_dineInPrice, QStringLiteral("for Dine In")},
                                        {m_pickupPrice, QStringLiteral("for Pickup")}};
    for (const auto &[platform, value] : m_platforms.typed())
        typed.append({value, QStringLiteral("for ") + platform});
    // The cards are checked only while variations are on: a bad price on a hidden card does not
    // block the dish.
    if (m_variationsOn) {
        for (const RestaurantVariationCards::Card &card : m_variations.cards()) {
            const QString of = QStringLiteral(" of \"%1\"").arg(card.name.trimmed());
            typed.append({card.price, QStringLiteral("for \"%1\"").arg(card.name.trimmed())});
            typed.append({card.dineIn, QStringLiteral("for Dine In") + of});
            typed.append({card.pickup, QStringLiteral("for Pickup") + of});
            for (const auto &[platform, value] : card.platforms->typed())
                typed.append({value, QStringLiteral("for ") + platform + of});
        }
    }
    // The first problem in the order of the list is reported: base price, Dine In, Pickup,
    // platforms, then card by card.
    for (const auto &[value, subject] : typed) {
        if (const QString problem = priceValueProblem(value, subject); !problem.isEmpty())
            return {std::nullopt, problem};
    }

    double price = m_basePrice;
    QList<RestaurantMenuItemVariation> variations;
    // The dish then costs what its first card costs: a base of 250 with cards Half 150 and Full
    // 280 gives 150. With the switch on but no cards the base price holds.
    if (m_variationsOn && m_variations.count() > 0) {
        price = m_variations.cards().first().price;
        for (const RestaurantVariationCards::Card &card : m_variations.cards()) {
            const QString trimmed = card.name.trimmed();
            RestaurantMenuItemVariation v;
            v.variationName = trimmed.isEmpty() ? QStringLiteral("Regular") : trimmed;
            // The cards of one save can share the same millisecond, so the name is added to tell
            // their ids apart.
            v.variantId = QStringLiteral("v_%1_%2").arg(m_now()).arg(trimmed);
            v.price = card.price;
            // The portion's own Dine In, Pickup and platform prices go with it.
            RestaurantOrderTypePrices own{{QStringLiteral("Dine In"), card.dineIn}, {QStringLiteral("Pickup"), card.pickup}};
            for (const auto &entry : card.platforms->typed())
                own.append(entry);
            v.orderTypePrices = own;
            variations.append(v);
        }
    }
    RestaurantOrderTypePrices prices{{QStringLiteral("Dine In"), m_dineInPrice}, {QStringLiteral("Pickup"), m_pickupPrice}};
    for (const auto &entry : m_platforms.typed())
        prices.append(entry);

    // The defaults for the page: an empty description gets a stock sentence, and a preparation
    // time that does not read counts as 0 minutes, since the page starts with that field empty.
    const QString description = m_description.trimmed();
    return {RestaurantMenuItem(QStringLiteral("dish_%1").arg(m_now()), name, resolvedId(m_categories, m_categoryId),
                               description.isEmpty() ? QStringLiteral("Fresh handcrafted dish") : description,
                               m_foodType, QString(), price,
                               {.isAvailable = m_inStock,
                                .menuId = resolvedId(m_menus, m_menuId),
                                .orderTypePrices = prices,
                                .preparationMinutes = wholeOf(m_preparationText).value_or(0),
                                .showOnCustomerSite = m_showOnCustomerSite,
                                .taxIds = QList<qint64>{},
                                .variations = variations}),
            {}};
}

// The panel: typed prices that are refused when they do not read, the portions as rows; an edit
// keeps what the panel does not show.
RestaurantDishForm::Built RestaurantDishForm::buildPanelDish(const QString &name) const
{
    // A price that is typed but is not a price (letters, "1e3", below 0, more than two decimals)
    // is refused: it is never sent as another one. An empty price takes the fallback (the dish's
    // price; for a portion, the base price).
    const TypedPrice base = typedPrice(m_priceText);
    if (!base.problem.isEmpty())
        return {std::nullopt, base.problem};
    const double fallbackPrice = m_isEdit ? openedPrice() : 0.0;
    // An edit needs m_item, which openForEdit() sets together with m_isEdit. It is read here
    // without a check.
    const int fallbackMinutes = m_isEdit ? m_item->preparationMinutes : 15;
    double price = base.value.value_or(fallbackPrice);
    const int minutes = wholeOf(m_preparationText).value_or(fallbackMinutes);

    QString problem;
    QList<RestaurantMenuItemVariation> variations;
    if (m_variationsOn) {
        // Rows without a name are left out but still count for the position i: Half, a blank row
        // and Full get ids ending in 0 and 2.
        for (int i = 0; i < m_rows.size(); ++i) {
            const Row &row = m_rows.at(i);
            const QString rowName = row.name.trimmed();
            if (rowName.isEmpty())
                continue;
            const TypedPrice rowPrice = typedPrice(row.price, QStringLiteral("for \"%1\"").arg(rowName));
            if (!rowPrice.problem.isEmpty())
                return {std::nullopt, rowPrice.problem};
            RestaurantMenuItemVariation v;
            v.variantId = m_isEdit ? QStringLiteral("var_%1_%2").arg(m_item->id).arg(i)
                                   : QStringLiteral("var_%1_%2").arg(m_now()).arg(i);
            v.variationName = rowName;
            // At this point price is still the dish's base price, so an empty portion takes that.
            // This is why a new dish takes over its first portion's price only after the loop.
            v.price = rowPrice.value.value_or(price);
            // The portion's own prices as the panel shows them.
            if (m_isEdit) {
                v.orderTypePrices = ownPricesToSend(row.own, row.hadOwn, QStringLiteral(" of \"%1\"").arg(rowName),
                                                    problem);
                if (!problem.isEmpty())
                    return {std::nullopt, problem};
            }
            variations.append(v);
        }
    }
    // A new dish sends no own prices. For an edit the problem has to be tested next, since a
    // missing result alone does not say whether a price was refused.
    const std::optional<RestaurantOrderTypePrices> ownPrices
        = m_isEdit ? ownPricesToSend(m_ownPrices, m_hadOwnPrices, QString(), problem) : std::nullopt;
    if (!problem.isEmpty())
        return {std::nullopt, problem};
    // Without a kept variation a new dish needs a price above 0.
    if (!m_isEdit && variations.isEmpty() && price <= 0)
        return {std::nullopt, QStringLiteral("Please enter a valid price")};
    // A new dish costs its first portion's price; an edited one keeps the base price its panel
    // shows, as it was unless changed.
    if (!m_isEdit && !variations.isEmpty())
        price = variations.first().price;

    const QString typed = m_description.trimmed();
    // The id, the picture address and the modifier groups come from the old dish, because the
    // panel has no fields for them and an update without them would drop them from the item. An
    // emptied description keeps the old text.
    if (m_isEdit) {
        const RestaurantMenuItem &old = *m_item;
        return {RestaurantMenuItem(old.id, name, selectedCategoryId(), typed.isEmpty() ? old.description : typed,
                                   m_foodType, old.imageUrl, price,
                                   {.isAvailable = m_inStock,
                                    .menuId = selectedMenuId(),
                                    .modifierGroups = old.modifierGroups,
                                    .orderTypePrices = ownPrices,
                                    .preparationMinutes = minutes,
                                    .showOnCustomerSite = m_showOnCustomerSite,
                                    .taxIds = m_taxIds,
                                    .variations = variations}),
                {}};
    }
    const QString id = QStringLiteral("item_%1").arg(m_now());
    return {RestaurantMenuItem(id, name, selectedCategoryId(),
                               typed.isEmpty() ? QStringLiteral("Delicious and freshly prepared %1.").arg(name) : typed,
                               m_foodType, QString(), price,
                               {.isAvailable = m_inStock,
                                .menuId = selectedMenuId(),
                                .preparationMinutes = minutes,
                                .showOnCustomerSite = m_showOnCustomerSite,
                                .taxIds = QList<qint64>{},
                                .variations = variations}),
            {}};
}

// Starts the save and returns at once. The outcome arrives through saved() and closeRequested(),
// an error message or the price question.
void RestaurantDishForm::save()
{
    [](QPointer<RestaurantDishForm> self) -> QCoro::Task<> {
        if (self)
            co_await self->runSave();
    }(this);
}

QCoro::Task<bool> RestaurantDishForm::runSave()
{
    // Built before m_submission is begun, so a dish that is refused does not use up the one save
    // of this opening.
    const Built built = build();
    if (!built.item) {
        RestaurantSnackbar::error(built.error);
        co_return false;
    }
    // A changed price beside own prices left as they were is asked about first.
    if (m_isEdit && !m_pricesConfirmed && !m_submission.busy()) {
        const QString note = priceNote();
        if (!note.isEmpty()) {
            // The save ends here without sending. answerPriceQuestion() starts it again with
            // m_pricesConfirmed set.
            m_priceQuestion = note;
            Q_EMIT changed();
            co_return false;
        }
    }
    // One dish per opening of the panel: not while it is sent, nor once it was saved.
    if (!m_submission.begin())
        co_return false;
    Q_EMIT changed();

    // After the wait the form may be gone or show another dish, so the opening number and the data
    // to send are kept in locals that live in the coroutine's frame.
    QPointer<RestaurantDishForm> self(this);
    const int opening = m_opening;
    CatalogueDomain &catalogue = m_catalogue;
    std::optional<QString> fileName;
    std::optional<QByteArray> bytes;
    std::optional<QString> path;
    // Name, bytes and path are set together or not at all. Without a new pick all three stay
    // empty.
    if (m_photo) {
        fileName = m_photo->fileName;
        bytes = m_photo->bytes;
        path = m_photo->path;
    }
    const RestaurantMenuItem item = *built.item;
    bool ok = false;
    if (m_isEdit) {
        QCoro::Task<bool> task = catalogue.updateMenuItemApi(item, fileName, bytes, path);
        ok = co_await std::move(task);
    } else {
        QCoro::Task<bool> task = catalogue.createMenuItemApi(item, fileName, bytes, path);
        ok = co_await std::move(task);
    }
    // A save that ends after its panel closed changes nothing in the panel.
    if (!self || self->m_opening != opening)
        co_return ok;
    // Asked again after a refused save.
    if (!ok)
        self->m_pricesConfirmed = false;
    // The page stays for the next dish; the panel closes on a saved one.
    if (ok && self->m_page)
        self->m_submission.restart();
    else
        self->m_submission.end(ok);
    // Comes after the submission has been ended or restarted, so a view that reads the form on
    // this signal sees the final state.
    Q_EMIT self->changed();
    if (ok) {
        // The name comes from the local copy, so it is the one that was sent even if the field was
        // edited meanwhile. saved() goes out before the request to close.
        Q_EMIT self->saved(item.name);
        Q_EMIT self->closeRequested();
    }
    co_return ok;
}
