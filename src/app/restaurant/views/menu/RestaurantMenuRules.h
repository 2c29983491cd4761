#pragma once
// The rules of the dish catalogue and its add and edit panels that need no window: the texts a
// dish card shows, the catalogue filter, the menu entries, the grid's columns, the price field
// texts, the tax box texts and the photo a panel uploads.
#include "restaurant/models/RestaurantEnums.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <optional>

class RestaurantMenuItem;
class PosMenu;
class RestaurantCustomMenu;
class PosCategory;

namespace quenmora::menu {

struct MenuEntry {
    QString id;
    QString name;
    bool operator==(const MenuEntry &) const = default;
};

// "₹120 - ₹250" for variations from 120 to 250, "₹150" for one price, else the base price in
// whole rupees (halves away from zero).
QString itemPriceText(const RestaurantMenuItem &item);
// The category name, else a category id other than "0", else "Dish"; upper-cased.
QString categoryLabel(const RestaurantMenuItem &item);
QString descriptionText(const RestaurantMenuItem &item);
// "15m"; empty for 0 minutes or fewer.
QString preparationText(const RestaurantMenuItem &item);
// The food-type colour of the catalogue, its cards and the add panel.
QColor foodTypeColor(FoodType type);

// Columns of the catalogue grid for the content width: 3 above 1100, 2 above 700, else 1.
int gridColumns(double width);
// Below 640 the catalogue's header stacks: "Add Menu Item" under the title, and the search on a
// line of its own above the menu choice and the view switches.
bool catalogueHeaderNarrow(double width);

struct CatalogueFilter {
    QString search;                        // as typed
    QString categoryId = QStringLiteral("all");
    QString menuId = QStringLiteral("all");
    QString foodType = QStringLiteral("all");  // "all", "veg", "nonVeg", "egg", "drink", "halal"
};
bool passesFilter(const RestaurantMenuItem &item, const CatalogueFilter &filter);
// The texts the search looks in (name, description, category name and id), lower-cased: worked
// out once per change of the dishes, so that a keystroke only compares.
QStringList dishSearchTexts(const RestaurantMenuItem &item);
bool passesFilter(const RestaurantMenuItem &item, const QStringList &searchTexts, const CatalogueFilter &filter);

// "All Menus" (id "all") and then the POS menus, else the custom menus.
QList<MenuEntry> menuEntries(const QList<PosMenu> &posMenus, const QList<RestaurantCustomMenu> &customMenus);
// The catalogue's category entries: one per POS category (id in decimal, name trimmed). Never menus.
QList<MenuEntry> categoryEntries(const QList<PosCategory> &categories);

// A price as the edit field shows it: "120" for whole rupees, else two decimals ("99.50").
QString priceFieldText(double price);
// A tax percentage: "5%" when whole, else two decimals ("2.50%").
QString taxPercentText(double percent);
// "<n> Selected", or "Tax Free (0% GST)" for none.
QString taxBadgeText(int selected);

// A picked picture as uploaded: scaled to at most 1200 x 1200, JPEG at quality 85.
struct ScaledPhoto {
    QByteArray bytes;
    QString fileName;  // the picked file's name with the extension ".jpg"
};
std::optional<ScaledPhoto> scaledPhoto(const QString &path);

}  // namespace quenmora::menu
