#pragma once
// The rules of the item creation form, its pricing card and price stepper, the item categories
// screen, the Add Menu dialog and the bulk import sheet that need no window.
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>

#include <optional>

class PosDeliveryPlatform;

namespace quenmora::menu {

// ---- Price stepper ----
// The text of a number: "0" for 0, two decimals with a fraction ("12.50"), else whole ("120").
QString stepperText(double value);
// The number a price text reads as once trimmed: plain digits with an optional point and sign;
// none for empty text, letters, an exponent ("1e3") or two points.
std::optional<double> readPriceText(const QString &text);

// A price as typed in a form: digits with at most two decimals ("120", "99.5", "99.50").
struct TypedPrice {
    std::optional<double> value;  // none for empty text and for a refused one
    QString problem;              // why the text is refused; empty when it is not
};
// subject names the price in the refusal ("for \"Half\"", "for Dine In"); empty for the base price.
TypedPrice typedPrice(const QString &text, const QString &subject = QString());
// The refusal of a price already read (a stepper's): below 0 or with more than two decimals.
QString priceValueProblem(double value, const QString &subject = QString());
inline constexpr double kStepperMax = 999999;
// An arrow: the text's number (else the owner's value) plus delta, within 0 to 999999.
double steppedPrice(const QString &text, double value, double delta);

// ---- Item creation form ----
// The preparation arrows: the text as whole minutes (0 when it does not read) plus 5; down only
// above 0 and never below 0. None when the text stays as it is.
std::optional<QString> preparationStep(const QString &text, int delta);

// The three platforms priced while the controller holds none.
QList<PosDeliveryPlatform> builtInDeliveryPlatforms();
// The loaded platforms that are active, in order; the built-in ones while none are loaded.
QList<PosDeliveryPlatform> pricedPlatforms(const QList<PosDeliveryPlatform> &loaded);
struct PlatformLook {
    QString icon;  // "scooter", "fastfood" or "twowheeler"
    QColor tint;
};
PlatformLook platformLook(const QString &name);
// "<n> Platforms", plural for every n.
QString platformCountText(int n);

// ---- Item categories ----
// "1 Item", else "<n> Items".
QString categoryCountText(int count);
// "Showing <n> categories"; "Total <n> Categories".
QString categoryShownText(int shown);
QString categoryTotalText(int total);
// "No categories match "<query>"".
QString categoryNoMatchText(const QString &query);
// Below 640 the screen shows cards, from 640 the table.
bool categoriesNarrow(double width);
// The sort dialog's badge: "<n> Items" for every n.
QString sortBadgeText(int count);

// ---- Add Menu dialog ----
// The language choices (code, label), in the dialog's order.
QList<QPair<QString, QString>> languageOptions();
// "Menu Name (<label>) *"; English for an unknown code.
QString menuNameLabel(const QString &languageCode);

// ---- Bulk import ----
struct ImportColumn {
    QString name;
    QString description;
    bool required = false;
};
QList<ImportColumn> importColumns();
// The template file: the seven column names, then example rows that the import takes.
QString menuTemplateCsv();
// "<k> KB • Click to change", k the size in KB with one decimal; below 1 KB the bytes ("27 bytes").
QString importFileSizeText(qint64 bytes);
// The outcome line of an upload that skipped rows: "18 menu items imported, 2 rows skipped:";
// an unknown count of imported dishes counts as none.
QString importResultText(std::optional<int> imported, int skipped);
// 520 on a screen wider than 520, else 96% of its width.
double bulkSheetWidth(double screenWidth);

}  // namespace quenmora::menu
