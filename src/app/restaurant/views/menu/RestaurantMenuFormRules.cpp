/*
 * Holds the rules behind the menu forms as functions without state: numbers to field text and
 * back, the problems to show for a price, the platforms to price, and the texts of the category,
 * language and import parts. Typed prices are read by one shared parser; the stepper takes its
 * result leniently and falls back to a known value, while typedPrice() judges it and returns
 * either a price or a message. The import column list is the base of the CSV template, so the two
 * have to be changed together.
 */
#include "restaurant/views/menu/RestaurantMenuFormRules.h"
#include "restaurant/core/CountText.h"

#include "restaurant/core/CsvText.h"
#include "restaurant/core/MoneyText.h"
#include "restaurant/models/PosReferenceRecords.h"

#include <algorithm>
#include <cmath>
#include "ThemeColours.h"

namespace theme = quenmora::theme;

namespace quenmora::menu {

// Whole numbers show without decimals and others with exactly two: 12 gives "12", 12.5 gives
// "12.50".
QString stepperText(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    if (value != std::trunc(value))
        return QString::number(value, 'f', 2);
    return QString::number(value, 'f', 0);
}

std::optional<double> readPriceText(const QString &text)
{
    return quenmora::money::typedAmount(text);
}

namespace {

QString priceProblemText(const char *what, const QString &subject)
{
    // The subject is a phrase that continues the sentence: "for Half" gives "Please enter a valid
    // price for Half". An empty one leaves the sentence as it is, with no trailing space.
    QString text = QString::fromUtf8(what);
    if (!subject.isEmpty())
        text += QLatin1Char(' ') + subject;
    return text;
}

}  // namespace

// An empty answer means the price is fine.
QString priceValueProblem(double value, const QString &subject)
{
    if (value < 0)
        return priceProblemText("Please enter a price of 0 or more", subject);
    // Most decimals have no exact double: 0.29 * 100 comes out just under 29, so an exact
    // comparison would refuse a good price. The small tolerance lets it pass, while 12.345 gives
    // 1234.5, half away from a whole number, and is refused.
    if (std::abs(value * 100 - std::round(value * 100)) > 1e-6)
        return priceProblemText("Please enter a price with at most two decimals", subject);
    return {};
}

TypedPrice typedPrice(const QString &text, const QString &subject)
{
    const QString trimmed = text.trimmed();
    // An empty field is neither a price nor a problem; whether a price is required is for the
    // caller to decide.
    if (trimmed.isEmpty())
        return {};
    const std::optional<double> value = quenmora::money::typedAmount(trimmed);
    if (!value)
        return {std::nullopt, priceProblemText("Please enter a valid price", subject)};
    if (*value < 0)
        return {std::nullopt, priceValueProblem(*value, subject)};
    // Counts the characters typed after the point, not the value's decimals: "12.500" has three
    // and is refused although 12.5 would be fine.
    const qsizetype point = trimmed.indexOf(QLatin1Char('.'));
    if (point >= 0 && trimmed.size() - point - 1 > 2)
        return {std::nullopt, priceProblemText("Please enter a price with at most two decimals", subject)};
    return {value, QString()};
}

// Steps from what the field shows, and from the last known value only when the text does not read.
// The result is held within the stepper's range: "5" with -10 gives 0, not -5.
double steppedPrice(const QString &text, double value, double delta)
{
    const double current = readPriceText(text).value_or(value);
    return std::clamp(current + delta, 0.0, kStepperMax);
}

// Minutes after a press of plus or minus; no value means the field should stay as it is.
std::optional<QString> preparationStep(const QString &text, int delta)
{
    bool ok = false;
    int minutes = text.trimmed().toInt(&ok);
    // Text that is not a whole number counts as 0, so "" or "15 min" with +5 becomes "5".
    if (!ok)
        minutes = 0;
    if (delta > 0)
        return QString::number(minutes + delta);
    // Minus has nothing to take away at 0, so an empty field stays empty instead of turning into
    // "0".
    if (minutes <= 0)
        return std::nullopt;
    // A step larger than what is left stops at zero: "3" with -5 gives "0".
    return QString::number(std::max(0, minutes + delta));
}

// Stand in when no platforms were loaded. Exactly one is the default, and all are active, like the
// ones pricedPlatforms() lets through.
QList<PosDeliveryPlatform> builtInDeliveryPlatforms()
{
    auto platform = [](qint64 id, const char *name, const char *description, bool isDefault) {
        PosDeliveryPlatform p;
        p.id = id;
        p.name = QString::fromUtf8(name);
        p.description = QString::fromUtf8(description);
        p.deliveryFee = 0;
        p.isDefault = isDefault;
        p.isActive = true;
        return p;
    };
    return {platform(1, "Direct In-House Delivery", "Internal delivery boy fleet", true),
            platform(2, "Zomato Online", "Live aggregator integration", false),
            platform(3, "Swiggy Food", "Live aggregator integration", false)};
}

QList<PosDeliveryPlatform> pricedPlatforms(const QList<PosDeliveryPlatform> &loaded)
{
    // Only a list without any platform falls back to the built-in ones. If platforms were loaded
    // but all are inactive, the answer is an empty list.
    if (loaded.isEmpty())
        return builtInDeliveryPlatforms();
    QList<PosDeliveryPlatform> active;
    for (const PosDeliveryPlatform &p : loaded) {
        if (p.isActive)
            active.append(p);
    }
    return active;
}

// The first match in any letter case wins, so a name holding both a delivery brand and "direct"
// gets the brand's look. An unknown name shares the in-house icon but takes the secondary text
// colour.
PlatformLook platformLook(const QString &name)
{
    const QString lower = name.toLower();
    if (lower.contains(QLatin1String("zomato")))
        return {QStringLiteral("scooter"), QColor(theme::platformRed)};
    if (lower.contains(QLatin1String("swiggy")))
        return {QStringLiteral("fastfood"), QColor(theme::platformOrange)};
    if (lower.contains(QLatin1String("direct")) || lower.contains(QLatin1String("in-house")))
        return {QStringLiteral("twowheeler"), QColor(theme::selection)};
    return {QStringLiteral("twowheeler"), QColor(theme::textSecondary)};
}

QString platformCountText(int n) { return quenmora::counts::counted(n, QStringLiteral("Platform"), QStringLiteral("Platforms")); }

QString categoryCountText(int count)
{
    return count == 1 ? QStringLiteral("1 Item") : QStringLiteral("%1 Items").arg(count);
}

QString categoryShownText(int shown) { return QStringLiteral("Showing ") + quenmora::counts::counted(shown, QStringLiteral("category"), QStringLiteral("categories")); }
QString categoryTotalText(int total) { return QStringLiteral("Total ") + quenmora::counts::counted(total, QStringLiteral("Category"), QStringLiteral("Categories")); }

QString categoryNoMatchText(const QString &query)
{
    return QStringLiteral("No categories match \"%1\"").arg(query);
}

// A width of exactly 640 still gets the wide layout.
bool categoriesNarrow(double width) { return width < 640; }

QString sortBadgeText(int count) { return quenmora::counts::counted(count, QStringLiteral("Item"), QStringLiteral("Items")); }

QList<QPair<QString, QString>> languageOptions()
{
    return {{QStringLiteral("en"), QStringLiteral("English")},
            {QStringLiteral("hi"), QStringLiteral("Hindi (हिन्दी)")},
            {QStringLiteral("es"), QStringLiteral("Spanish (Español)")},
            {QStringLiteral("fr"), QStringLiteral("French (Français)")},
            {QStringLiteral("ar"), QStringLiteral("Arabic (العربية)")}};
}

QString menuNameLabel(const QString &languageCode)
{
    // Stays in place when the code is not among the options, so an unknown language reads as
    // English.
    QString label = QStringLiteral("English");
    for (const auto &[code, name] : languageOptions()) {
        if (code == languageCode)
            label = name;
    }
    return QStringLiteral("Menu Name (%1) *").arg(label);
}

// The last value marks a column as required. The order matters: the template writes its header
// from this list, and its example rows give their values by position.
QList<ImportColumn> importColumns()
{
    return {{QStringLiteral("Item Name"), QStringLiteral("Dish / Item title"), true},
            {QStringLiteral("Item Category"), QStringLiteral("Food category (Auto-created if new)"), true},
            {QStringLiteral("Menu Slot"), QStringLiteral("Dining timing slot (Auto-created if new)"), true},
            {QStringLiteral("Price"), QStringLiteral("Base item selling price in ₹"), true},
            {QStringLiteral("Description"), QStringLiteral("Ingredients or dish details"), false},
            {QStringLiteral("Food Type"), QStringLiteral("Veg, Non-Veg, Egg, Drink, Halal, Other"), false},
            {QStringLiteral("Customer Site"), QStringLiteral("Publish status (Yes / No)"), false}};
}

QString menuTemplateCsv()
{
    QStringList names;
    for (const ImportColumn &c : importColumns())
        names.append(c.name);
    QString text = quenmora::csv::plainLine(names);
    // One example of each kind of value: every column, a description with a comma (quoted), each
    // food type, a dish kept off the customer site, and the required columns alone.
    const QList<QStringList> examples{
        {"Hara Bhara Kebab", "Starters", "All Day", "180", "Spinach and green pea patties", "Veg", "Yes"},
        {"Mutton Biryani", "Rice & Biryani", "Lunch", "349.50", "Basmati rice, slow-cooked mutton and saffron",
         "Non-Veg", "Yes"},
        {"Egg Roll", "Starters", "Dinner", "90", "Egg omelette rolled in a flaky paratha", "Egg", "No"},
        {"Cold Coffee", "Beverages", "All Day", "120", "Blended with ice cream", "Drink", "Yes"},
        {"Plain Naan", "Breads", "All Day", "40", "", "", ""}};
    // Every field goes through the quoting, so an example with a comma stays in its own column.
    // Nothing is put between the header and the first row here, while each row brings its own line
    // end.
    for (const QStringList &row : examples) {
        QStringList fields;
        for (const QString &field : row)
            fields.append(quenmora::csv::quotedField(field));
        text += fields.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return text;
}

QString importFileSizeText(qint64 bytes)
{
    // Below a kilobyte the bytes themselves: a small file never reads as 0.0 KB.
    if (bytes < 1024)
        return QStringLiteral("%1 %2 • Click to change").arg(bytes).arg(bytes == 1 ? QStringLiteral("byte") : QStringLiteral("bytes"));
    // Kilobytes are the largest unit: 1536 bytes read as "1.5 KB" and 5 MB as "5120.0 KB".
    return QString::number(double(bytes) / 1024.0, 'f', 1) + QStringLiteral(" KB • Click to change");
}

// A missing import count reads as 0. With 1 imported and 2 skipped the text is "1 menu item
// imported, 2 rows skipped:", the colon leading into a list; without skipped rows that part is
// left out.
QString importResultText(std::optional<int> imported, int skipped)
{
    const int n = imported.value_or(0);
    QString text = QString::number(n) + (n == 1 ? QStringLiteral(" menu item imported") : QStringLiteral(" menu items imported"));
    if (skipped > 0)
        text += QStringLiteral(", ") + QString::number(skipped) + (skipped == 1 ? QStringLiteral(" row skipped:") : QStringLiteral(" rows skipped:"));
    return text;
}

// Wide screens get a fixed 520; at 520 or below the sheet leaves a small margin, so a 400 wide
// screen gives 384.
double bulkSheetWidth(double screenWidth) { return screenWidth > 520 ? 520 : screenWidth * 0.96; }

}  // namespace quenmora::menu
