/*
 * Holds what is typed and chosen in a dish panel and turns it into a RestaurantMenuItem that the
 * controller's catalogue creates or updates. An opening goes through reset(), then fills in either
 * defaults or the dish being edited, and announces the new state only once it is complete.
 * runSave() asks build() for a dish or a refusal text, and only a built dish reaches the
 * controller, along with the bytes of a newly picked photo. The photo pick and the save are
 * coroutines that can outlive the panel, so they remember m_opening and compare it later to see
 * whether their opening still stands. Tax rows are read from the controller on demand, while the
 * menu and category choices are copied at opening.
 */
#include "restaurant/views/menu/RestaurantMenuItemForm.h"

#include "platform/PlatformRegistry.h"
#include "platform/PlatformServices.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/core/ImageAddress.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/RestaurantTaxRecord.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/menu/DishPhotoPick.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QUrl>

#include <cmath>

using namespace quenmora::menu;

namespace {

std::optional<double> realOf(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

// Whole numbers only: "20" gives 20, while "15.5", "abc" and empty text give none and leave the
// choice of a fallback to the caller.
std::optional<int> wholeOf(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

QVariantMap formEntryMap(const MenuEntry &e) { return {{QStringLiteral("id"), e.id}, {QStringLiteral("name"), e.name}}; }

QVariantList formEntryList(const QList<MenuEntry> &entries)
{
    QVariantList out;
    for (const MenuEntry &e : entries)
        out.append(formEntryMap(e));
    return out;
}

// The position of the first entry with this id, or -1 when there is none. The selected index
// properties pass the -1 on to the panel as "nothing selected", and chooseOption() uses it as its
// test for a known id.
int indexOfId(const QList<MenuEntry> &entries, const QString &id)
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
    if (indexOfId(options, id) >= 0)
        return id;
    // The options are the outer loop, so the earliest matching option wins, not the earliest name.
    // With options Drinks, Starters and names "starters", "drinks" the result is the id of Drinks.
    for (const MenuEntry &e : options) {
        for (const QString &n : names) {
            if (e.name.toLower() == n.toLower())
                return e.id;
        }
    }
    // With no options at all the selection is an empty id, for which indexOfId() then gives -1.
    return options.isEmpty() ? QString() : options.first().id;
}

}  // namespace

RestaurantMenuItemForm::RestaurantMenuItemForm(QObject *parent)
    : RestaurantMenuItemForm(*RestaurantController::create(nullptr, nullptr), parent)
{
}

RestaurantMenuItemForm::RestaurantMenuItemForm(RestaurantController &controller, QObject *parent)
    : QObject(parent), m_c(controller), m_now([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    // taxRows() and taxListState() read the controller's lists afresh and keep no copy, so the
    // panel learns of a finished tax reload only through these three connections. Without them an
    // opening would go on showing the taxes as they were when it began.
    connect(m_c.taxRecordsModel(), &RestaurantListModel::changed, this, &RestaurantMenuItemForm::taxesChanged);
    connect(m_c.posTaxesModel(), &RestaurantListModel::changed, this, &RestaurantMenuItemForm::taxesChanged);
    connect(&m_c, &RestaurantController::isTaxesLoadingChanged, this, &RestaurantMenuItemForm::taxesChanged);
    reset();
}

RestaurantMenuItemForm::~RestaurantMenuItemForm() = default;

// Puts the form fields back to the add panel's defaults and emits nothing; the openers emit once
// their own values are in, so the panel does not see a half-filled form. The opening count and the
// pick count are left alone on purpose: both must keep rising across openings to tell old work and
// old preview files from new ones.
void RestaurantMenuItemForm::reset()
{
    m_item.reset();
    m_name.clear();
    m_priceText.clear();
    m_preparationText = QStringLiteral("15");
    m_description.clear();
    // The choices are a snapshot: menus or categories that change in the controller while the
    // panel is open show up at the next opening.
    QList<MenuEntry> menus = quenmora::menu::menuEntries(m_c.posMenus().items(), m_c.customMenus().items());
    // The entry with the id "all" is dropped before the default is taken; if it stayed in front,
    // it would become the menu a new dish is saved under.
    menus.removeIf([](const MenuEntry &e) { return e.id == QLatin1String("all"); });
    m_menus = menus;
    m_categories = categoryEntries(m_c.posCategories().items());
    m_selectedMenuId = m_menus.isEmpty() ? QString() : m_menus.first().id;
    m_selectedCategoryId = m_categories.isEmpty() ? QString() : m_categories.first().id;
    m_foodType = FoodType::veg;
    m_variationsOn = false;
    m_rows.clear();
    m_inStock = true;
    m_showOnCustomerSite = true;
    m_photo.reset();
    m_saving = false;
    m_taxIds.clear();
}

void RestaurantMenuItemForm::openForAdd()
{
    // Counting up comes first, so a save or pick still running from an earlier opening already
    // counts as stale while the fields are being replaced.
    ++m_opening;
    m_isEdit = false;
    reset();
    m_c.startFetchTaxesApi();
    Q_EMIT changed();
    Q_EMIT rowsChanged();
    Q_EMIT taxesChanged();
}

void RestaurantMenuItemForm::openForEdit(const QVariant &item)
{
    // A value that cannot be converted to a dish leaves the form and the current opening as they
    // were.
    if (item.canConvert<RestaurantMenuItem>())
        openForEdit(item.value<RestaurantMenuItem>());
}

void RestaurantMenuItemForm::openForEdit(const RestaurantMenuItem &item)
{
    ++m_opening;
    m_isEdit = true;
    // The reset has to come before the dish is copied in, since it clears m_item and the fields.
    // After this method m_isEdit and m_item are set together, which build() relies on when it
    // reads m_item without a check.
    reset();
    m_item = item;
    m_name = item.name;
    m_priceText = priceFieldText(item.price);
    m_preparationText = QString::number(item.preparationMinutes);
    m_description = item.description;
    m_selectedMenuId = chooseOption(m_menus, item.menuId, {item.menuId});
    // Falls back from the category id to an option named like the dish's category, then to an
    // option whose name equals the id text, then to the first option. An unknown category
    // therefore shows as a real choice, and saving stores that choice.
    m_selectedCategoryId = chooseOption(m_categories, item.categoryId, {item.categoryName(), item.categoryId});
    m_foodType = item.foodType;
    m_variationsOn = !item.variations.isEmpty();
    for (const auto &v : item.variations)
        m_rows.append({v.variationName, priceFieldText(v.price)});
    m_inStock = item.isAvailable;
    m_showOnCustomerSite = item.showOnCustomerSite;
    m_taxIds = item.taxIds.value_or(QList<qint64>{});
    m_c.startFetchTaxesApi();
    Q_EMIT changed();
    Q_EMIT rowsChanged();
    Q_EMIT taxesChanged();
}

// Raising the count makes a running save or pick stale. The typed fields and the saving flag stay
// as they are until the next opening resets them. Dropping the QTemporaryDir deletes its folder
// with the preview files in it.
void RestaurantMenuItemForm::closed()
{
    ++m_opening;
    // The picked picture's preview file goes with the opening.
    m_photo.reset();
    m_previewDir.reset();
}

QVariantList RestaurantMenuItemForm::menuOptions() const { return formEntryList(m_menus); }
QVariantList RestaurantMenuItemForm::categoryOptions() const { return formEntryList(m_categories); }
int RestaurantMenuItemForm::selectedMenuIndex() const { return indexOfId(m_menus, m_selectedMenuId); }
int RestaurantMenuItemForm::selectedCategoryIndex() const { return indexOfId(m_categories, m_selectedCategoryId); }

QVariantList RestaurantMenuItemForm::foodTypeOptions() const
{
    auto option = [](FoodType type, const char *label, const QColor &color) {
        return QVariantMap{{QStringLiteral("type"), int(type)},
                           {QStringLiteral("label"), QString::fromUtf8(label)},
                           {QStringLiteral("color"), color}};
    };
    // Editing offers two types, in colours of its own. A dish of another type, such as egg, keeps
    // that type in m_foodType until one of the two is picked, so an untouched edit does not change
    // it.
    if (m_isEdit)
        return {option(FoodType::veg, "Veg", QColor(0x4C, 0xAF, 0x50)),
                option(FoodType::nonVeg, "Non-Veg", QColor(0xF4, 0x43, 0x36))};
    return {option(FoodType::veg, "Veg", foodTypeColor(FoodType::veg)),
            option(FoodType::nonVeg, "Non-Veg", foodTypeColor(FoodType::nonVeg)),
            option(FoodType::egg, "Egg", foodTypeColor(FoodType::egg)),
            option(FoodType::drink, "Drink", foodTypeColor(FoodType::drink)),
            option(FoodType::halal, "Halal", foodTypeColor(FoodType::halal))};
}

void RestaurantMenuItemForm::setFoodType(int type)
{
    // The number is the one foodTypeOptions() hands out under "type".
    m_foodType = static_cast<FoodType>(type);
    Q_EMIT changed();
}

void RestaurantMenuItemForm::setVariationsOn(bool on)
{
    if (on == m_variationsOn)
        return;
    m_variationsOn = on;
    // Rows are seeded only when there are none, so switching off and on again keeps what was
    // typed. When adding with a price text of "250" the rows become Half 160 and Full 250; with an
    // empty price text Full gets 280. An edit starts with one blank row.
    if (on && m_rows.isEmpty()) {
        if (m_isEdit) {
            m_rows.append(Row{});
        } else {
            m_rows.append({QStringLiteral("Half"), QStringLiteral("160")});
            m_rows.append({QStringLiteral("Full"), m_priceText.isEmpty() ? QStringLiteral("280") : m_priceText});
        }
        Q_EMIT rowsChanged();
    }
    Q_EMIT changed();
}

QVariantList RestaurantMenuItemForm::variationRows() const
{
    QVariantList out;
    for (const Row &r : m_rows)
        out.append(QVariantMap{{QStringLiteral("name"), r.name}, {QStringLiteral("price"), r.price}});
    return out;
}

void RestaurantMenuItemForm::addVariationRow()
{
    m_rows.append(Row{});
    Q_EMIT rowsChanged();
}

// A row outside the list is ignored. When the last row goes in the add panel, build() finds no
// variations and requires a base price above 0 again.
void RestaurantMenuItemForm::removeVariationRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_rows.removeAt(row);
    Q_EMIT rowsChanged();
    // The edit panel turns variations off with its last row; the add panel keeps the switch on.
    if (m_isEdit && m_rows.isEmpty()) {
        m_variationsOn = false;
        Q_EMIT changed();
    }
}

// No signal goes out here or in setVariationPrice(), so a view bound to variationRows does not
// rebuild its rows while the user types in one of them.
void RestaurantMenuItemForm::setVariationName(int row, const QString &text)
{
    if (row >= 0 && row < m_rows.size())
        m_rows[row].name = text;
}

void RestaurantMenuItemForm::setVariationPrice(int row, const QString &text)
{
    if (row >= 0 && row < m_rows.size())
        m_rows[row].price = text;
}

// A picked photo wins over the dish's stored picture. After removePhoto() an edit therefore shows
// the stored picture again, and an add shows nothing.
QString RestaurantMenuItemForm::photoPreview() const
{
    if (m_photo)
        return QUrl::fromLocalFile(m_photo->previewFile).toString();
    if (m_item)
        return quenmora::images::displaySource(m_item->imageUrl);
    return {};
}

void RestaurantMenuItemForm::pickPhoto()
{
    // The lambda captures nothing and takes the pointer as a parameter: parameters are copied into
    // the coroutine frame, whereas captures would die with the lambda object at the end of this
    // statement.
    [](QPointer<RestaurantMenuItemForm> self) -> QCoro::Task<> {
        if (self)
            co_await self->runPickPhoto();
    }(this);
}

QCoro::Task<> RestaurantMenuItemForm::runPickPhoto()
{
    // The callbacks and the task are made before the co_await: none is a temporary of it.
    QPointer<RestaurantMenuItemForm> self(this);
    const int opening = m_opening;
    // Turns false once the form is destroyed or the opening has moved on: a pick begun at count 4
    // is stale as soon as closed() makes it 5.
    std::function<bool()> alive = [self, opening] { return self && self->m_opening == opening; };
    std::function<bool(const QString &)> adopt = [self](const QString &path) { return self && self->adoptPhoto(path); };
    QCoro::Task<> pick = quenmora::menu::pickDishPhoto(std::move(alive), std::move(adopt));
    co_await std::move(pick);
}

bool RestaurantMenuItemForm::adoptPhoto(const QString &path)
{
    // The picture is scaled before anything is changed, so an unreadable file leaves an earlier
    // pick in place.
    const std::optional<ScaledPhoto> scaled = scaledPhoto(path);
    if (!scaled)
        return false;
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

void RestaurantMenuItemForm::removePhoto()
{
    m_photo.reset();
    Q_EMIT changed();
}

QVariantList RestaurantMenuItemForm::taxRows() const
{
    QList<std::tuple<qint64, QString, double>> rows;
    // The two lists are not mixed: the point-of-sale taxes appear only while there are no tax
    // records at all.
    if (!m_c.taxRecords().isEmpty()) {
        for (const RestaurantTaxRecord &t : m_c.taxRecords())
            rows.append({t.id, t.name, t.percent});
    } else {
        for (const PosTax &t : m_c.posTaxes())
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

// Counts the chosen ids, including those that match no row in the current tax list.
QString RestaurantMenuItemForm::taxBadge() const { return taxBadgeText(int(m_taxIds.size())); }

QString RestaurantMenuItemForm::taxListState() const
{
    // "loading" shows only while there is nothing to list; a reload with taxes already present
    // keeps the rows on screen.
    const bool none = m_c.taxRecords().isEmpty() && m_c.posTaxes().isEmpty();
    if (none)
        return m_c.isTaxesLoading() ? QStringLiteral("loading") : QStringLiteral("empty");
    return QStringLiteral("rows");
}

void RestaurantMenuItemForm::tapTax(qint64 id, bool wasSelected)
{
    if (wasSelected)
        m_taxIds.removeOne(id);
    else
        m_taxIds.append(id);
    Q_EMIT taxesChanged();
}

void RestaurantMenuItemForm::setTaxChecked(qint64 id, bool checked)
{
    // Ticking twice keeps a single copy of the id, so the badge does not count a tax twice.
    if (checked && !m_taxIds.contains(id))
        m_taxIds.append(id);
    else if (!checked)
        m_taxIds.removeOne(id);
    Q_EMIT taxesChanged();
}

// Checks in order and returns the first refusal: name, base price, then the rows from top to
// bottom. It changes no state, so a refusal leaves the form as typed.
RestaurantMenuItemForm::Built RestaurantMenuItemForm::build() const
{
    const QString name = m_name.trimmed();
    if (name.isEmpty())
        return {std::nullopt, QStringLiteral("Please enter dish name")};

    // A price that is typed but is not a number is refused: it is never sent as another one. An
    // empty price takes the fallback (the dish's price; for a portion, the base price).
    const QString priceText = m_priceText.trimmed();
    const std::optional<double> typedPrice = realOf(priceText);
    if (!priceText.isEmpty() && !typedPrice)
        return {std::nullopt, QStringLiteral("Please enter a valid price")};
    const double fallbackPrice = m_isEdit ? m_item->price : 0.0;
    const int fallbackMinutes = m_isEdit ? m_item->preparationMinutes : 15;
    double price = typedPrice.value_or(fallbackPrice);
    // Minutes that do not read are replaced rather than refused: "15.5" gives 15 on an add, and
    // the dish's own minutes on an edit.
    const int minutes = wholeOf(m_preparationText).value_or(fallbackMinutes);

    QList<RestaurantMenuItemVariation> variations;
    if (m_variationsOn) {
        for (int i = 0; i < m_rows.size(); ++i) {
            const QString rowName = m_rows.at(i).name.trimmed();
            // A nameless row is left out before its price is looked at, so a bad price there does
            // not block the save.
            if (rowName.isEmpty())
                continue;
            const QString rowPriceText = m_rows.at(i).price.trimmed();
            const std::optional<double> rowPrice = realOf(rowPriceText);
            if (!rowPriceText.isEmpty() && !rowPrice)
                return {std::nullopt, QStringLiteral("Please enter a valid price for \"%1\"").arg(rowName)};
            RestaurantMenuItemVariation v;
            // The number at the end is the row's position, counting skipped rows: Half, a blank
            // row and Full end in _0 and _2. It keeps the ids of one dish apart even when m_now()
            // gives the same time for each row.
            v.variantId = m_isEdit ? QStringLiteral("var_%1_%2").arg(m_item->id).arg(i)
                                   : QStringLiteral("var_%1_%2").arg(m_now()).arg(i);
            v.variationName = rowName;
            v.price = rowPrice.value_or(price);
            variations.append(v);
        }
    }
    // Without a kept variation a new dish needs a price above 0.
    if (!m_isEdit && variations.isEmpty() && price <= 0)
        return {std::nullopt, QStringLiteral("Please enter a valid price")};
    // The dish takes the price of its first kept variation. This must follow the loop, where a
    // blank row price still needs the typed base price. With base 200, Half "160" and Full blank,
    // the variations cost 160 and 200 and the dish costs 160.
    if (!variations.isEmpty())
        price = variations.first().price;

    const QString typed = m_description.trimmed();
    if (m_isEdit) {
        const RestaurantMenuItem &old = *m_item;
        // The id, picture address, modifier groups and order type prices have no field in this
        // form and are carried over from the old dish; left out, they would be lost from the dish
        // that is sent. Blanking the description keeps the old one.
        return {RestaurantMenuItem(old.id, name, m_selectedCategoryId, typed.isEmpty() ? old.description : typed,
                                   m_foodType, old.imageUrl, price,
                                   {.isAvailable = m_inStock,
                                    .menuId = m_selectedMenuId,
                                    .modifierGroups = old.modifierGroups,
                                    .orderTypePrices = old.orderTypePrices,
                                    .preparationMinutes = minutes,
                                    .showOnCustomerSite = m_showOnCustomerSite,
                                    .taxIds = m_taxIds,
                                    .variations = variations}),
                {}};
    }
    const QString id = QStringLiteral("item_%1").arg(m_now());
    return {RestaurantMenuItem(id, name, m_selectedCategoryId,
                               typed.isEmpty() ? QStringLiteral("Delicious and freshly prepared %1.").arg(name) : typed,
                               m_foodType, QString(), price,
                               {.isAvailable = m_inStock,
                                .menuId = m_selectedMenuId,
                                .preparationMinutes = minutes,
                                .showOnCustomerSite = m_showOnCustomerSite,
                                .taxIds = QList<qint64>{},
                                .variations = variations}),
            {}};
}

void RestaurantMenuItemForm::save()
{
    [](QPointer<RestaurantMenuItemForm> self) -> QCoro::Task<> {
        if (self)
            co_await self->runSave();
    }(this);
}

QCoro::Task<bool> RestaurantMenuItemForm::runSave()
{
    // A second press while a save is running ends here, so one opening does not send the same dish
    // twice.
    if (m_saving)
        co_return false;
    const Built built = build();
    if (!built.item) {
        RestaurantSnackbar::error(built.error);
        co_return false;
    }
    // Set only after the checks have passed, so a refused dish leaves the save button enabled.
    m_saving = true;
    Q_EMIT changed();

    QPointer<RestaurantMenuItemForm> self(this);
    const int opening = m_opening;
    RestaurantController &c = m_c;
    std::optional<QString> fileName;
    std::optional<QByteArray> bytes;
    std::optional<QString> path;
    // The photo is copied into locals because closing or reopening the panel during the wait
    // clears m_photo. With no new pick all three stay empty.
    if (m_photo) {
        fileName = m_photo->fileName;
        bytes = m_photo->bytes;
        path = m_photo->path;
    }
    const RestaurantMenuItem item = *built.item;
    bool ok = false;
    if (m_isEdit) {
        QCoro::Task<bool> task = c.catalogue().updateMenuItemApi(item, fileName, bytes, path);
        ok = co_await std::move(task);
    } else {
        QCoro::Task<bool> task = c.catalogue().createMenuItemApi(item, fileName, bytes, path);
        ok = co_await std::move(task);
    }
    // A save that ends after its panel closed changes nothing in the panel.
    if (!self || self->m_opening != opening)
        co_return ok;
    // On success the saving flag stays set until the next opening resets it, which blocks another
    // save while the panel is closing. On failure it is cleared so the user can try again with the
    // same input.
    if (ok) {
        Q_EMIT self->closeRequested();
    } else {
        self->m_saving = false;
        Q_EMIT self->changed();
    }
    co_return ok;
}
