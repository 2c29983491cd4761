#pragma once
// The POS screens' pure rules: texts, codes, measures and colours that the screens show. QML
// reaches them through the PosRules singleton; tests call the static functions directly.
#include "restaurant/models/RestaurantEnums.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>
#include <optional>

class PosRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit PosRules(QObject *parent = nullptr) : QObject(parent) {}

    // ---- Screen and ribbon ----
    // Above this width of the body the menu and the cart stand side by side.
    static constexpr double wideFrom = 900;
    Q_INVOKABLE static bool isWideLayout(double width) { return width > wideFrom; }
    // The screen's height: the window height minus 120 inside an unbounded parent.
    Q_INVOKABLE static double screenHeight(bool parentBounded, double givenHeight, double windowHeight);
    // The ribbon keeps a code whose upper-case form begins with "T", "PR" or "SPECIAL", and puts
    // "T-" before any other ("12" gives "T-12").
    Q_INVOKABLE static QString ribbonTableCode(const QString &code);
    // "Dine In", "Delivery (<platform>)", "Pickup / Takeaway".
    static QString orderTypeName(OrderType type, const QString &platform);
    // Icon of the order type: a storefront, a van, a bag.
    static QString orderTypeIcon(OrderType type);

    // ---- Menu grid ----
    static constexpr double tileSlot = 225;
    static constexpr double tileSpacing = 10;
    static constexpr double tileHeight = 232;
    // ceil(width / 225), at least 1.
    Q_INVOKABLE static int gridColumns(double width);
    // (width - 10 * (columns - 1)) / columns.
    Q_INVOKABLE static double tileWidth(double width);

    // ---- Dishes ----
    // The picture address of a dish: trimmed; empty gives none; "http://", "https://" and
    // "assets/" stay; any other path goes behind the origin with one "/" between.
    static std::optional<QString> dishPictureAddress(const QString &imageUrl, const QString &origin);
    static std::optional<QString> dishPictureAddress(const QString &imageUrl);
    // What an Image loads for that address: the address, or the application asset for "assets/".
    static QUrl pictureSource(const std::optional<QString> &address);
    // The placeholder icon: a glass for drinks, cutlery for everything else.
    static QString placeholderIcon(FoodType type);
    // The tile's food-type mark: green dot for veg, amber square for egg, rose square otherwise.
    static QColor tileMarkColor(FoodType type);
    static bool markIsDot(FoodType type) { return type == FoodType::veg; }
    // The customisation sheet's food-type chip.
    static QString sheetFoodLabel(FoodType type);
    static QColor sheetFoodColor(FoodType type);

    // ---- Guest count ----
    // The typed count as a whole number within 1..100; the present count when it is not one.
    Q_INVOKABLE static int guestCount(const QString &typed, int present);
};
