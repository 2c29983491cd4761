#pragma once
// A sellable dish as the POS catalogue endpoints describe it, with its variations, add-on
// groups and order-type prices; converted into the shared RestaurantMenuItem.
#include "restaurant/core/ImageAddress.h"
#include "restaurant/core/Json.h"
#include "restaurant/models/RestaurantMenuItem.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

class PosOrderTypePrice {
    Q_GADGET
    Q_PROPERTY(double price MEMBER price)
public:
    std::optional<qint64> orderTypeId;
    std::optional<QString> orderTypeName; // display name such as "Dine In"
    double price = 0.0;

    static PosOrderTypePrice fromJson(const quenmora::wire::Json &json);
    bool operator==(const PosOrderTypePrice &) const = default;
};

class PosVariation {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(double price MEMBER price)
public:
    qint64 id = 0;
    QString name; // never empty: "Regular" stands in
    double price = 0.0;
    // The variation's own order-type and platform prices.
    QList<PosOrderTypePrice> orderTypePrices;

    // Throws ParseError when "order_type_prices" is given but is not a list of objects.
    static PosVariation fromJson(const quenmora::wire::Json &json);
    RestaurantMenuItemVariation toRestaurantVariation() const;
    bool operator==(const PosVariation &) const = default;
};

class PosModifierOption {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(double price MEMBER price)
public:
    qint64 id = 0;
    QString name;
    double price = 0.0; // extra charge

    static PosModifierOption fromJson(const quenmora::wire::Json &json);
    RestaurantModifierItem toRestaurantModifierItem() const;
    bool operator==(const PosModifierOption &) const = default;
};

class PosModifierGroup {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QList<PosModifierOption> options MEMBER options)
public:
    qint64 id = 0;
    QString title;
    QList<PosModifierOption> options;

    // Throws ParseError when "options" is given but is not a list of objects.
    static PosModifierGroup fromJson(const quenmora::wire::Json &json);
    RestaurantModifierGroup toRestaurantModifierGroup() const;
    bool operator==(const PosModifierGroup &) const = default;
};

template <class Items>
struct PosItemsAnswerOf;
class PosItem;
using PosItemsAnswer = PosItemsAnswerOf<QList<PosItem>>;
struct PosMenuItems;

class PosItem {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString type MEMBER type)
    Q_PROPERTY(double price MEMBER price)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(QList<qint64> menuIds MEMBER menuIds)
    Q_PROPERTY(bool isAvailable MEMBER isAvailable)
    Q_PROPERTY(QList<PosVariation> variations MEMBER variations)
    Q_PROPERTY(QList<PosModifierGroup> modifierGroups MEMBER modifierGroups)
    Q_PROPERTY(QList<qint64> taxIds MEMBER taxIds)
    Q_PROPERTY(int preparationMinutes MEMBER preparationMinutes)
public:
    qint64 id = 0;
    QString name;
    QString type = QStringLiteral("veg"); // as received, lower-cased
    double price = 0.0;
    QString description;
    std::optional<QString> categoryName;
    std::optional<qint64> categoryId;
    std::optional<qint64> menuId;
    QList<qint64> menuIds; // each 1 or more, each once
    std::optional<QString> photoUrl; // absolute address; none for placeholder drawings
    bool isAvailable = false;
    QList<PosVariation> variations;
    QList<PosModifierGroup> modifierGroups;
    QList<PosOrderTypePrice> orderTypePrices;
    QList<qint64> taxIds; // each once
    int preparationMinutes = 0;
    // Whether the answer gave the minutes (0 included: a dish stored without a preparation time).
    bool preparationMinutesGiven = false;
    // As stored; none when the answer does not say (the dish is then shown).
    std::optional<bool> showOnCustomerSite;

    // Throws ParseError when "variations", "modifier_groups" or "order_type_prices" is given
    // but is not a list of objects (or a group's options are not): no partial item is built.
    // photoOrigin is the origin the image-address rule puts in front of photo paths.
    static PosItem fromJson(const quenmora::wire::Json &json,
                            const QString &photoOrigin = quenmora::images::configuredOrigin());

    // A whole items answer read from its JSON text without building a JSON tree, by the same
    // rules as fromJson. None when the text is not a JSON object (or nests deeper than a
    // catalogue does, or is 2 GiB or longer): the caller reads it as a tree. Throws ParseError for a list entry that is
    // not an object, or an item that cannot be read.
    static std::optional<PosItemsAnswer> readItemsAnswer(std::string_view text,
                                                         const QString &photoOrigin = quenmora::images::configuredOrigin());
    // The same answer read into menu items, each dish converted as soon as it is read (no record
    // of the whole list is kept).
    static std::optional<PosItemsAnswerOf<PosMenuItems>> readMenuItemsAnswer(
        std::string_view text, const QString &photoOrigin = quenmora::images::configuredOrigin());

    FoodType parsedFoodType() const;

    // The preparation minutes of a converted dish that has none of its own: the fallback when it
    // is 1 or more, else 15.
    static int preparationMinutesFrom(std::optional<int> fallbackPreparationMinutes);
    // Whether the dish has minutes of its own: given by the answer, 0 or more.
    bool hasOwnPreparationMinutes() const { return preparationMinutesGiven && preparationMinutes >= 0; }

    RestaurantMenuItem toRestaurantMenuItem(std::optional<int> fallbackPreparationMinutes = std::nullopt,
                                            std::optional<QString> fallbackCategoryName = std::nullopt) const;

    // The menu items of a catalogue load, each record let go once converted (a large catalogue
    // is not held twice); items ends empty. A dish keeps its earlier preparation minutes (by id)
    // where it has none, and is named its category of this load.
    static QList<RestaurantMenuItem> toRestaurantMenuItems(QList<PosItem> &items,
                                                           const QHash<QString, int> &earlierMinutes,
                                                           const QHash<qint64, QString> &categoryNames);

    bool operator==(const PosItem &) const = default;
};
// Moved by its bytes when a list of a whole catalogue grows (its members hold no pointer to themselves).
Q_DECLARE_TYPEINFO(PosItem, Q_RELOCATABLE_TYPE);

// The menu items of a catalogue load, with what the load's other answers complete: the dishes
// without a category name of their own (named by their category of this load) and those without
// preparation minutes of their own (15 until they take their earlier ones).
struct PosMenuItems {
    QList<RestaurantMenuItem> items;
    QList<std::pair<qsizetype, qint64>> withoutOwnCategory;  // position, category id
    QList<qsizetype> withoutOwnMinutes;

    void nameCategories(const QHash<qint64, QString> &categoryNames);
    // Earlier minutes by dish id; a dish keeps 15 where its earlier minutes are not 1 or more.
    void takeEarlierMinutes(const QHash<QString, int> &earlierMinutes);
    // The same, from the dishes as they are now (a later one of an id wins); looked up only when
    // some dish has no minutes of its own.
    void takeEarlierMinutes(const QList<RestaurantMenuItem> &earlier);
};

// Converts the dishes of one load into menu items one by one, sharing the texts they repeat
// (category and menu ids, menu lists).
class PosMenuItemsBuilder {
public:
    PosMenuItemsBuilder();
    ~PosMenuItemsBuilder();
    PosMenuItemsBuilder(const PosMenuItemsBuilder &) = delete;
    PosMenuItemsBuilder &operator=(const PosMenuItemsBuilder &) = delete;

    void reserve(qsizetype n) { m_out.items.reserve(n); }
    // The dish gives up its texts and id lists to its menu item; its other lists are only read
    // (a reader may read the next dish into them).
    void append(PosItem &&dish);
    // What was built; the builder starts again empty.
    PosMenuItems take();

private:
    struct Shared;
    std::unique_ptr<Shared> m_shared;
    PosMenuItems m_out;
};

// A POS items answer as PosItem::readItemsAnswer (records) or readMenuItemsAnswer (menu items)
// reads it.
template <class Items>
struct PosItemsAnswerOf {
    bool statusTrue = false;  // "status" is the boolean true
    // With a true status, the first present of "menu_items", "items", "data" when it is a list
    // with entries; none otherwise.
    std::optional<Items> items;
};
