/*
 * Turns order types, table codes, food types, picture paths and typed guest counts into the texts,
 * icons, colours and sizes that the POS screens show. The functions keep no state; a result rests
 * on the arguments, except that the one-argument picture lookup takes its origin from the image
 * configuration. A picture goes through two steps: dishPictureAddress settles the address, then
 * pictureSource turns it into what an Image loads.
 */
#include "restaurant/views/pos/PosRules.h"

#include "restaurant/core/ImageAddress.h"
#include "restaurant/core/MoneyText.h"

#include <cmath>
#include "ThemeColours.h"

namespace theme = quenmora::theme;

double PosRules::screenHeight(bool parentBounded, double givenHeight, double windowHeight)
{
    return parentBounded ? givenHeight : windowHeight - 120;
}

QString PosRules::ribbonTableCode(const QString &code)
{
    // The upper-case form serves the test alone; the code itself comes back as given, so "t5"
    // stays "t5".
    const QString upper = code.toUpper();
    if (upper.startsWith(QLatin1Char('T')) || upper.startsWith(QLatin1String("PR"))
        || upper.startsWith(QLatin1String("SPECIAL")))
        return code;
    return QStringLiteral("T-") + code;
}

QString PosRules::orderTypeName(OrderType type, const QString &platform)
{
    switch (type) {
    case OrderType::dineIn:
        return QStringLiteral("Dine In");
    case OrderType::delivery:
        return QStringLiteral("Delivery (%1)").arg(platform);
    case OrderType::takeaway:
        break;
    }
    return QStringLiteral("Pickup / Takeaway");
}

QString PosRules::orderTypeIcon(OrderType type)
{
    switch (type) {
    case OrderType::dineIn:
        return QStringLiteral("shop");
    case OrderType::delivery:
        return QStringLiteral("van");
    case OrderType::takeaway:
        break;
    }
    return QStringLiteral("bag");
}

int PosRules::gridColumns(double width)
{
    // Rounding up makes 225 the upper limit of a slot: a width of 1000 gives 5 columns, not 4. The
    // minimum of 1 covers a width of zero and keeps tileWidth from dividing by zero.
    return std::max(1, int(std::ceil(width / tileSlot)));
}

double PosRules::tileWidth(double width)
{
    const int columns = gridColumns(width);
    // Gaps lie only between tiles, so 5 columns in 1000 leave (1000 - 40) / 5 = 192 for each tile.
    return (width - tileSpacing * (columns - 1)) / columns;
}

std::optional<QString> PosRules::dishPictureAddress(const QString &imageUrl, const QString &origin)
{
    const QString path = imageUrl.trimmed();
    if (path.isEmpty())
        return std::nullopt;
    if (path.startsWith(QLatin1String("http://")) || path.startsWith(QLatin1String("https://"))
        || path.startsWith(QLatin1String("assets/")))
        return path;
    return origin + (path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path);
}

std::optional<QString> PosRules::dishPictureAddress(const QString &imageUrl)
{
    return dishPictureAddress(imageUrl, quenmora::images::configuredOrigin());
}

QUrl PosRules::pictureSource(const std::optional<QString> &address)
{
    if (!address)
        return {};
    if (address->startsWith(QLatin1String("assets/")))
        return QUrl(QStringLiteral("qrc:/qt/qml/Quenmora/") + *address);
    return QUrl(*address);
}

QString PosRules::placeholderIcon(FoodType type)
{
    return type == FoodType::drink ? QStringLiteral("glass") : QStringLiteral("cutlery");
}

QColor PosRules::tileMarkColor(FoodType type)
{
    switch (type) {
    case FoodType::veg:
        return QColor(theme::green600);
    case FoodType::egg:
        return QColor(theme::amber500);
    // Drinks and halal dishes share the rose mark with non-veg here, while sheetFoodColor gives
    // each its own colour.
    default:
        return QColor(theme::rose600);
    }
}

QString PosRules::sheetFoodLabel(FoodType type)
{
    switch (type) {
    case FoodType::veg:
        return QStringLiteral("Pure Veg");
    case FoodType::egg:
        return QStringLiteral("Egg");
    case FoodType::drink:
        return QStringLiteral("Beverage");
    case FoodType::halal:
        return QStringLiteral("Halal");
    case FoodType::nonVeg:
    case FoodType::other:
        break;
    }
    return QStringLiteral("Non-Veg");
}

QColor PosRules::sheetFoodColor(FoodType type)
{
    switch (type) {
    case FoodType::veg:
        return QColor(theme::green600);
    case FoodType::egg:
        return QColor(theme::amber600);
    case FoodType::drink:
        return QColor(theme::blue600);
    case FoodType::halal:
        return QColor(theme::teal600);
    case FoodType::nonVeg:
    case FoodType::other:
        break;
    }
    return QColor(theme::danger);
}

int PosRules::guestCount(const QString &typed, int present)
{
    bool ok = false;
    const int n = typed.trimmed().toInt(&ok);
    if (!ok)
        return present;
    // Only a parsed number is clamped: "0" gives 1 and "250" gives 100, while "2.5" or an empty
    // text has already returned the present count unchanged.
    return std::clamp(n, 1, 100);
}
