/*
 * Fills a PosItem from a JSON object through templates over the view type V, so the same reading
 * rules hold for each kind of view. itemInto does the main work: it sets the plain fields, gathers
 * menu and tax ids without duplicates, and hands nested lists to objectListInto, which runs a
 * reader for each entry. The record passed in may still hold an earlier item, so a field has to be
 * assigned or reset on each read. A ParseError thrown by a nested list leaves that record partly
 * overwritten.
 */
#pragma once
// Reading a POS item from any JSON value view (JsonRules.h): the ordered JSON tree, or a parsed
// document read without one. Included only by the record's readers.
#include "restaurant/core/ImageAddress.h"
#include "restaurant/core/JsonRules.h"
#include "restaurant/models/PosItem.h"

#include <cmath>
#include <limits>

namespace quenmora::posread {

namespace rules = quenmora::wire::rules;
using quenmora::wire::JsonKind;
using quenmora::wire::ParseError;

// The list under key read entry by entry into out, whose entries (and their own lists) are
// reused; absent gives an empty list. A value that is not a list, or an entry that is not an
// object, makes the whole record unreadable.
template <typename T, typename V, typename ReadInto>
void objectListInto(QList<T> &out, const V &json, std::string_view key, ReadInto readInto)
{
    const std::optional<V> list = rules::requiredListOrAbsent(json, {key});
    // A list that shares its storage with a copy is swapped for a new one, because writing to it
    // would first copy old entries that are about to be overwritten.
    if (!out.isDetached())
        out = QList<T>();
    // Counts the entries read so far and is also the index of the next slot to fill.
    qsizetype n = 0;
    if (list) {
        out.reserve(qsizetype(list->size()));
        list->forEach([&](const V &entry) {
            if (entry.kind() != JsonKind::object)
                throw ParseError("an entry of \"" + std::string(key) + "\" is not an object");
            if (n == out.size())
                out.emplaceBack();
            // The slot may still hold an entry of an earlier record, so readInto has to set each
            // field and cannot rely on defaults.
            readInto(out[n++], entry);
        });
    }
    // Drops what is left of a longer earlier list: with 5 old entries and 3 new ones, slots 0 to 2
    // were overwritten and the last two go. For an absent key n is still 0, so the list ends
    // empty.
    out.resize(n);
}

// An id list emptied for reading again: a list shared with other records is let go.
inline void emptied(QList<qint64> &ids)
{
    // Clearing an unshared QList keeps its allocation, so the next ids can reuse that room.
    if (ids.isDetached())
        ids.clear();
    else
        ids = QList<qint64>();
}

// Keeps the list free of repeats and of ids below 1, in order of first appearance: 4, 0, 4, 7
// leaves 4, 7.
inline void appendMenuId(QList<qint64> &ids, std::optional<qint64> id)
{
    if (id && *id >= 1 && !ids.contains(*id))
        ids.append(*id);
}

// "category_name" of a nested category object, else its "name"; none when it has neither.
template <class V>
std::optional<QString> nestedCategoryName(const V &category)
{
    return rules::optText(category, {"category_name", "name"});
}

// Tries a non-empty "category_name", then "category" as an object or a non-empty string, then
// "item_category" as an object.
template <class V>
std::optional<QString> categoryNameOf(const V &json)
{
    if (const std::optional<V> v = rules::present(json, "category_name")) {
        QString name = rules::textForm(*v);
        if (!name.isEmpty())
            return name;
    }
    if (const std::optional<V> category = rules::present(json, "category")) {
        // An object here ends the search even when it holds no name, so "item_category" is not
        // consulted after it.
        if (category->kind() == JsonKind::object)
            return nestedCategoryName(*category);
        if (category->kind() == JsonKind::string && !category->string().empty())
            return rules::textForm(*category);
    }
    if (const std::optional<V> category = rules::present(json, "item_category");
        category && category->kind() == JsonKind::object)
        return nestedCategoryName(*category);
    return std::nullopt;
}

// An entry is either a bare id or an object. In an object "tax_id" comes first, then the id of a
// nested "tax", and the entry's own "id" last, so {"id": 9, "tax_id": 2} gives 2.
template <class V>
std::optional<qint64> taxIdOf(const V &entry)
{
    if (entry.kind() == JsonKind::object) {
        std::optional<V> id = rules::present(entry, "tax_id");
        if (!id) {
            if (const std::optional<V> tax = rules::present(entry, "tax"); tax && tax->kind() == JsonKind::object)
                id = rules::present(*tax, "id");
        }
        if (!id)
            id = rules::present(entry, "id");
        // The first id found decides alone: if it is not readable as an integer the result is
        // none, and the later places are not tried.
        return id ? rules::integerOf(*id) : std::nullopt;
    }
    return rules::integerOf(entry);  // null gives none
}

// Casting a double outside the range of int is undefined in C++, so the value is limited first:
// 12.9 gives 12, -3.7 gives -3 and 1e12 gives the largest int.
inline int clampedMinutes(double minutes)
{
    const double t = std::trunc(minutes);
    // Written as a negated comparison so that NaN, which fails every ordering test, also returns
    // here and never reaches the cast.
    if (!(t > double(std::numeric_limits<int>::min())))
        return std::numeric_limits<int>::min();
    if (!(t < double(std::numeric_limits<int>::max())))
        return std::numeric_limits<int>::max();
    return int(t);
}

// A number truncated toward zero; any other value's trimmed text as an integer, else as a real.
template <class V>
std::optional<int> minutesOf(const V &v)
{
    if (rules::isNumber(v))
        return clampedMinutes(rules::numberOf(v));
    // Strings are parsed from the view's own UTF-8 bytes, without building a QString. A text such
    // as "12.5" is no integer, so it goes on to the real parse and is truncated to 12.
    if (v.kind() == JsonKind::string) {
        if (const std::optional<qint64> i = quenmora::wire::parseIntegerUtf8(v.string()))
            return clampedMinutes(double(*i));
        if (const std::optional<double> d = quenmora::wire::parseRealUtf8(v.string()))
            return clampedMinutes(*d);
        return std::nullopt;
    }
    const QString text = rules::textForm(v).trimmed();
    if (const std::optional<qint64> i = quenmora::wire::parseIntegerText(text))
        return clampedMinutes(double(*i));
    if (const std::optional<double> d = quenmora::wire::parseRealText(text))
        return clampedMinutes(*d);
    return std::nullopt;
}

// An unreadable value does not stop the search: with "preparation_time": "soon" and "prep_time":
// 20 the result is 20. The order of the keys decides when several are readable.
template <class V>
std::optional<int> preparationMinutesOf(const V &json)
{
    for (std::string_view key : {"preparation_time", "preparation_minutes", "prep_time", "preparationTime",
                                 "preparationMinutes", "prep_time_minutes"}) {
        if (const std::optional<V> v = rules::present(json, key)) {
            if (const std::optional<int> minutes = minutesOf(*v))
                return minutes;
        }
    }
    return std::nullopt;
}

// A small record (a variation, an add-on, an order-type price) read by read. A view that asks
// for it (the one-pass catalogue reader, where these are read many times per dish) has every
// call of the reading inlined; other views keep the calls.
template <class Read, class V>
[[gnu::flatten]] auto inlinedRead(Read read, const V &json)
{
    return read(json);
}

template <class Read, class V>
auto smallRecord(Read read, const V &json)
{
    // Settled at compile time by whether V has a member of this name. Its value is not looked at,
    // so a view that sets it to false gets the inlined form too.
    if constexpr (requires { V::inlineSmallRecords; })
        return inlinedRead(read, json);
    else
        return read(json);
}

// Starts from a new record and returns it by value, so assigning the result to a reused slot
// leaves nothing of the earlier entry.
template <class V>
PosOrderTypePrice orderTypePrice(const V &json)
{
    PosOrderTypePrice p;
    p.orderTypeId = rules::optInteger(json, {"order_type_id"});
    p.orderTypeName = rules::optText(json, {"order_type_name"});
    p.price = rules::real(json, {"price"});
    return p;
}

template <class V>
PosVariation variation(const V &json)
{
    PosVariation v;
    QString name = rules::text(json, {"variation", "variation_name", "name", "title"}).trimmed();
    // After trimming, an empty name or the word "null" in any letter case becomes "Regular", so
    // v.name is never empty.
    v.name = name.isEmpty() || name.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0
        ? QStringLiteral("Regular")
        : std::move(name);
    v.id = rules::integer(json, {"id"});
    v.price = rules::real(json, {"price"});
    objectListInto(v.orderTypePrices, json, "order_type_prices", [](PosOrderTypePrice &p, const V &entry) {
        p = smallRecord([](const V &e) { return orderTypePrice(e); }, entry);
    });
    return v;
}

template <class V>
PosModifierOption modifierOption(const V &json)
{
    PosModifierOption o;
    o.id = rules::integer(json, {"id"});
    o.name = rules::text(json, {"name"});
    o.price = rules::real(json, {"price"});
    return o;
}

// Works in place, unlike the readers that return a record, so the options list of a reused group
// keeps its room.
template <class V>
void modifierGroupInto(PosModifierGroup &g, const V &json)
{
    objectListInto(g.options, json, "options", [](PosModifierOption &o, const V &entry) {
        o = smallRecord([](const V &e) { return modifierOption(e); }, entry);
    });
    g.id = rules::integer(json, {"id"});
    g.title = rules::text(json, {"title"});
}

template <class V>
PosModifierGroup modifierGroup(const V &json)
{
    PosModifierGroup g;
    modifierGroupInto(g, json);
    return g;
}

// Every field of item from json: a record read before is reused (its lists keep their room).
template <class V>
void itemInto(PosItem &item, const V &json, const QString &photoOrigin)
{
    item.id = rules::integer(json, {"id"});
    item.name = rules::text(json, {"item_name", "name"});
    // "veg" stands in only for a missing type. A given one is lower-cased and otherwise kept as it
    // is, so "Non-Veg" becomes "non-veg".
    if (const std::optional<V> type = rules::present(json, "type"))
        item.type = rules::textForm(*type).toLower();
    else
        item.type = QStringLiteral("veg");
    item.price = rules::real(json, {"price"});
    item.description = rules::text(json, {"description"});
    item.categoryName = categoryNameOf(json);
    item.categoryId = rules::optInteger(json, {"item_category_id", "category_id"});

    std::optional<qint64> mainMenu;
    const std::optional<V> menuId = rules::present(json, "menu_id");
    std::optional<V> menuIdList = rules::present(json, "menu_ids");
    // A value of another kind counts as absent here; it does not make the record unreadable, as it
    // would in objectListInto.
    if (menuIdList && menuIdList->kind() != JsonKind::list)
        menuIdList.reset();
    std::optional<V> menuList = rules::present(json, "menus");
    if (menuList && menuList->kind() != JsonKind::list)
        menuList.reset();
    // At most one id from each place: one allocation.
    emptied(item.menuIds);
    item.menuIds.reserve(qsizetype((menuId ? 1 : 0) + (menuIdList ? menuIdList->size() : 0) + (menuList ? menuList->size() : 0)));
    // The three places are read in a fixed order, which sets the order of menuIds: "menu_id": 3,
    // "menu_ids": [5, 3] and "menus": [{"id": 8}] give 3, 5, 8.
    if (menuId) {
        mainMenu = rules::integerOf(*menuId);
        appendMenuId(item.menuIds, mainMenu);
    }
    if (menuIdList) {
        menuIdList->forEach([&](const V &entry) { appendMenuId(item.menuIds, rules::integerOf(entry)); });
    }
    if (const std::optional<V> &list = menuList) {
        list->forEach([&](const V &entry) {
            // An entry may be an object with an "id", a bare integer or a string; other kinds,
            // such as null or a nested list, are passed over.
            if (entry.kind() == JsonKind::object) {
                if (const std::optional<V> id = rules::present(entry, "id"))
                    appendMenuId(item.menuIds, rules::integerOf(*id));
            } else if (rules::isInteger(entry) || entry.kind() == JsonKind::string) {
                appendMenuId(item.menuIds, rules::integerOf(entry));
            }
        });
    }
    // Without a readable "menu_id" the first collected id becomes the main menu, so "menu_ids":
    // [0, 5, 7] alone gives 5. With no ids at all it stays unset.
    item.menuId = mainMenu;
    if (!item.menuId && !item.menuIds.isEmpty())
        item.menuId = item.menuIds.first();

    // Reset first, since a reused record would otherwise keep the earlier item's photo when this
    // one has none.
    item.photoUrl.reset();
    if (const std::optional<V> photo = rules::firstPresent(
            json, {"item_photo_url", "image_url", "item_image_url", "image", "item_image", "photo"})) {
        if constexpr (requires { photo->imageAddress(photoOrigin); })
            item.photoUrl = photo->imageAddress(photoOrigin);  // the view's own, from its bytes
        else
            item.photoUrl = quenmora::images::posImageAddress(rules::textForm(*photo), photoOrigin);
    }

    // The mask names the forms accepted as yes. It lacks FlagTextTrue, which
    // "show_on_customer_site" below does accept, so the two masks are not interchangeable.
    item.isAvailable = rules::flag(json, {"is_available"}, quenmora::wire::FlagTrue | quenmora::wire::FlagOne
                                                               | quenmora::wire::FlagOneReal | quenmora::wire::FlagTextOne);
    objectListInto(item.variations, json, "variations", [](PosVariation &v, const V &entry) {
        v = smallRecord([](const V &e) { return variation(e); }, entry);
    });
    objectListInto(item.modifierGroups, json, "modifier_groups", &modifierGroupInto<V>);
    objectListInto(item.orderTypePrices, json, "order_type_prices",
                   [](PosOrderTypePrice &p, const V &entry) {
                       p = smallRecord([](const V &e) { return orderTypePrice(e); }, entry);
                   });

    emptied(item.taxIds);
    // Only the first of these keys that is present counts: if its value is not a list, the others
    // are not tried and taxIds stays empty.
    if (const std::optional<V> taxes = rules::firstPresent(json, {"taxes", "tax_ids", "item_taxes"});
        taxes && taxes->kind() == JsonKind::list) {
        item.taxIds.reserve(qsizetype(taxes->size()));
        taxes->forEach([&](const V &entry) {
            const std::optional<qint64> id = taxIdOf(entry);
            // Repeated ids are kept once. Unlike menu ids, there is no lower limit here.
            if (id && !item.taxIds.contains(*id))
                item.taxIds.append(*id);
        });
    }
    const std::optional<int> minutes = preparationMinutesOf(json);
    item.preparationMinutes = minutes.value_or(0);
    // Tells a given time of 0 minutes apart from no usable time, since preparationMinutes is 0 in
    // both cases.
    item.preparationMinutesGiven = minutes.has_value();
    // Stays unset when the key is absent, which keeps "not stated" distinct from yes and no.
    item.showOnCustomerSite.reset();
    if (const std::optional<V> shown = rules::present(json, "show_on_customer_site"))
        item.showOnCustomerSite = rules::flagOf(*shown, quenmora::wire::FlagTrue | quenmora::wire::FlagOne
                                                            | quenmora::wire::FlagOneReal | quenmora::wire::FlagTextOne
                                                            | quenmora::wire::FlagTextTrue);
}

// Builds a record from scratch; a caller reading many items can pass one record to itemInto
// repeatedly and keep the room of its lists.
template <class V>
PosItem item(const V &json, const QString &photoOrigin)
{
    PosItem item;
    itemInto(item, json, photoOrigin);
    return item;
}

}  // namespace quenmora::posread
