/*
 * Turns a stored JSON value into the QVariant that QML reads, choosing by the value's JSON type.
 */
#include "restaurant/models/RecordValues.h"

#include "restaurant/core/JsonRead.h"

namespace quenmora::records {

QVariant jsonVariant(const std::optional<wire::Json> &stored)
{
    if (!stored)
        return {};
    const wire::Json &value = *stored;
    using Type = wire::Json::value_t;
    switch (value.type()) {
    case Type::null:
    case Type::discarded:
        return {};
    case Type::boolean:
        return value.get<bool>();
    case Type::number_integer:
        return qlonglong(value.get<std::int64_t>());
    // Kept apart from signed integers so that values above 9223372036854775807 do not turn
    // negative.
    case Type::number_unsigned:
        return qulonglong(value.get<std::uint64_t>());
    case Type::number_float:
        return value.get<double>();
    // Texts, lists and objects end here.
    default:
        return wire::textForm(value);
    }
}

}  // namespace quenmora::records
