#pragma once
// Small helpers shared by the records: how optional fields and values kept "as received"
// reach QML (an unset value is an invalid QVariant, which QML sees as undefined).
#include "restaurant/core/Json.h"

#include <QtCore/QVariant>
#include <optional>

namespace quenmora::records {

template <typename T>
QVariant optionalVariant(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// A wire value kept as received: none (or null) gives an invalid QVariant; a flag, integer,
// real or text gives the same in a QVariant; a list or an object gives its JSON text.
QVariant jsonVariant(const std::optional<wire::Json> &value);

}  // namespace quenmora::records
