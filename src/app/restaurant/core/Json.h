#pragma once
// The JSON value of the whole data layer: keeps key order and tells 4 from 4.0.
#include <nlohmann/json.hpp>

namespace quenmora::wire {
using Json = nlohmann::ordered_json;
}  // namespace quenmora::wire
