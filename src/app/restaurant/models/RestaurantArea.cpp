#include "restaurant/models/RestaurantArea.h"

#include "restaurant/core/JsonRead.h"

#include <algorithm>
#include <climits>

using namespace quenmora::wire;

namespace {

int clampedInt(qint64 v)
{
    return int(std::clamp<qint64>(v, INT_MIN, INT_MAX));
}

}  // namespace

RestaurantArea RestaurantArea::fromJson(const Json &json)
{
    RestaurantArea area;
    area.id = text(json, {"id"});
    area.name = text(json, {"area_name", "name"});

    static const Json noTables = Json::array();
    const Json *listed = present(json, "tables");
    const Json &tables = listed && listed->is_array() ? *listed : noTables;

    // Every entry of the list counts as a table, whatever its kind.
    const std::optional<qint64> givenCount = optInteger(json, {"tables_count"});
    area.tablesCount = clampedInt(givenCount ? *givenCount : qint64(tables.size()));

    // Seats: only object entries that give "seating_capacity" add, 4 when it does not parse.
    qint64 capacity = 0;
    for (const Json &table : tables) {
        if (const Json *seats = present(table, "seating_capacity"))
            capacity += clampedInt(integerOf(*seats).value_or(4));
    }
    if (capacity >= 1)
        area.totalCapacity = clampedInt(capacity);
    else if (area.tablesCount >= 1)
        area.totalCapacity = clampedInt(qint64(area.tablesCount) * 4);
    else
        area.totalCapacity = 4;

    area.description = text(json, {"description"}, QStringLiteral("Dining Area"));

    // Active without a status, or with exactly "active", the number 1 or true.
    if (const Json *status = present(json, "status")) {
        area.isActive = (status->is_string() && status->get_ref<const std::string &>() == "active")
                        || flagOf(*status, FlagTrue | FlagOne | FlagOneReal);
    }
    return area;
}

Json RestaurantArea::toJson() const
{
    Json out = Json::object();
    out["id"] = toUtf8(id);
    out["area_name"] = toUtf8(name);
    out["description"] = toUtf8(description);
    out["tables_count"] = tablesCount;
    out["total_capacity"] = totalCapacity;
    out["is_active"] = isActive;
    return out;
}
