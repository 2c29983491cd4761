/*
 * Turns dish records, prices and filter choices into the texts, colours and yes-or-no answers the
 * dish catalogue uses, and shrinks a picked picture for upload. These are free functions that keep
 * no state, so each result depends on the arguments alone. For a search, dishSearchTexts prepares
 * lower-cased texts and passesFilter compares the typed query with them. The id "all" ties the
 * parts together: menuEntries offers it and passesFilter reads it as no restriction.
 */
#include "restaurant/views/menu/RestaurantMenuRules.h"

#include "restaurant/core/MoneyText.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/RestaurantMenuItem.h"

#include <QtCore/QBuffer>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include "ThemeColours.h"

namespace theme = quenmora::theme;

namespace quenmora::menu {

QString itemPriceText(const RestaurantMenuItem &item)
{
    if (item.variations.isEmpty())
        return money::plainRupees(item.price, 0);
    QList<double> prices;
    for (const auto &v : item.variations) {
        // Variations without a positive price are left out, so they cannot pull the low end down:
        // 0, 120 and 250 show as 120 to 250.
        if (v.price > 0)
            prices.append(v.price);
    }
    // With no priced variation the base price stands in, and a negative one shows as 0.
    if (prices.isEmpty())
        return money::plainRupees(item.price > 0 ? item.price : 0.0, 0);
    // The iterators may be dereferenced only because the empty list has already returned above.
    const auto [lo, hi] = std::minmax_element(prices.cbegin(), prices.cend());
    if (*lo == *hi)
        return money::plainRupees(*lo, 0);
    return money::plainRupees(*lo, 0) + QStringLiteral(" - ") + money::plainRupees(*hi, 0);
}

QString categoryLabel(const RestaurantMenuItem &item)
{
    QString label;
    const QString name = item.categoryNameValue.value_or(QString()).trimmed();
    if (!name.isEmpty())
        label = name;
    else if (!item.categoryId.isEmpty() && item.categoryId != QLatin1String("0"))
        label = item.categoryId;
    else
        label = QStringLiteral("Dish");
    return label.toUpper();
}

QString descriptionText(const RestaurantMenuItem &item)
{
    const QString d = item.description.trimmed();
    return d.isEmpty() ? QStringLiteral("Freshly prepared and made to order.") : d;
}

QString preparationText(const RestaurantMenuItem &item)
{
    return item.preparationMinutes > 0 ? QString::number(item.preparationMinutes) + QLatin1Char('m') : QString();
}

QColor foodTypeColor(FoodType type)
{
    switch (type) {
    case FoodType::nonVeg:
        return QColor(theme::rose600);
    case FoodType::egg:
        return QColor(theme::amber600);
    case FoodType::drink:
        return QColor(theme::sky600);
    case FoodType::halal:
        return QColor(theme::emerald600);
    // Every type without a case of its own shares the green.
    default:
        return QColor(theme::green600);
    }
}

int gridColumns(double width)
{
    // The bounds are exclusive: a width of exactly 1100 gives 2 columns and exactly 700 gives 1.
    if (width > 1100)
        return 3;
    if (width > 700)
        return 2;
    return 1;
}

bool catalogueHeaderNarrow(double width) { return width < 640; }

bool passesFilter(const RestaurantMenuItem &item, const CatalogueFilter &filter)
{
    // A blank search never looks at the texts, so building them is skipped.
    return passesFilter(item, filter.search.trimmed().isEmpty() ? QStringList() : dishSearchTexts(item), filter);
}

QStringList dishSearchTexts(const RestaurantMenuItem &item)
{
    return {item.name.toLower(), item.description.toLower(), item.categoryName().toLower(), item.categoryId.toLower()};
}

bool passesFilter(const RestaurantMenuItem &item, const QStringList &searchTexts, const CatalogueFilter &filter)
{
    const QString q = filter.search.trimmed().toLower();
    // The query must occur as one piece in a single text: "tikka paneer" does not find "Paneer
    // Tikka".
    if (!q.isEmpty()
        && std::none_of(searchTexts.cbegin(), searchTexts.cend(), [&](const QString &text) { return text.contains(q); }))
        return false;
    // The chosen category may be given as an id, compared exactly, or as a name, compared without
    // regard to case.
    if (filter.categoryId != QLatin1String("all") && filter.categoryId != item.categoryId
        && item.categoryName().toLower() != filter.categoryId.toLower())
        return false;
    if (filter.menuId != QLatin1String("all") && !item.belongsToMenu(filter.menuId))
        return false;
    if (filter.foodType != QLatin1String("all") && enumName(item.foodType).toLower() != filter.foodType.toLower())
        return false;
    return true;
}

QList<MenuEntry> menuEntries(const QList<PosMenu> &posMenus, const QList<RestaurantCustomMenu> &customMenus)
{
    QList<MenuEntry> out{{QStringLiteral("all"), QStringLiteral("All Menus")}};
    // The two kinds are never mixed: a single POS menu is enough to leave out the custom menus.
    if (!posMenus.isEmpty()) {
        for (const PosMenu &m : posMenus)
            out.append({QString::number(m.id), m.menuName.trimmed()});
    } else {
        for (const RestaurantCustomMenu &m : customMenus)
            out.append({m.id, m.menuName.trimmed()});
    }
    return out;
}

QList<MenuEntry> categoryEntries(const QList<PosCategory> &categories)
{
    QList<MenuEntry> out;
    for (const PosCategory &c : categories)
        out.append({QString::number(c.id), c.categoryName.trimmed()});
    return out;
}

QString priceFieldText(double price)
{
    const QString two = quenmora::money::fixed(price, 2);
    // Cuts the point and both zeros, three characters: "120.00" becomes "120", while "99.50" stays
    // whole.
    return two.endsWith(QLatin1String(".00")) ? two.chopped(3) : two;
}

QString taxPercentText(double percent)
{
    const QString two = quenmora::money::fixed(percent, 2);
    return (two.endsWith(QLatin1String(".00")) ? two.chopped(3) : two) + QLatin1Char('%');
}

QString taxBadgeText(int selected)
{
    return selected > 0 ? QStringLiteral("%1 Selected").arg(selected) : QStringLiteral("Tax Free (0% GST)");
}

std::optional<ScaledPhoto> scaledPhoto(const QString &path)
{
    QImageReader reader(path);
    // Applies the orientation stored in the picture, so a photo taken sideways is upright before
    // it is measured and saved.
    reader.setAutoTransform(true);
    // Goes by the file's content, so a picture with the wrong extension can still be read.
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    // Only shrinks, keeping the proportions: 4000 x 3000 becomes 1200 x 900, and 800 x 600 stays
    // as it is.
    if (image.width() > 1200 || image.height() > 1200)
        image = image.scaled(1200, 1200, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // JPEG has no transparency, so see-through parts are laid on white first.
    if (image.hasAlphaChannel()) {
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter(&flat).drawImage(0, 0, image);
        image = flat;
    }
    ScaledPhoto out;
    QBuffer buffer(&out.bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG", 85))
        return std::nullopt;
    const QFileInfo info(path);
    // Only the last extension is replaced: "my.dish.png" becomes "my.dish.jpg". A name such as
    // ".png" has no base and becomes "photo.jpg".
    out.fileName = (info.completeBaseName().isEmpty() ? QStringLiteral("photo") : info.completeBaseName())
        + QStringLiteral(".jpg");
    return out;
}

}  // namespace quenmora::menu
