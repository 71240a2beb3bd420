#pragma once
// JSON through nlohmann-json, and its bridge to the property-list model.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"
#include "platform/core/Value.h"

namespace plat {
namespace json {

// allowFragments: a bare scalar ("12", "\"a\"") is accepted at the top level.
Result<Json> parse(std::string_view utf8, bool allowFragments = true);
std::string compact(const Json& j);
// null members and elements are dropped (the property-list model has no null); a top-level null is an error.
Result<Value> toValue(const Json& j);
// Date -> seconds since 1970, Data -> base64 text.
Json fromValue(const Value& v);

// Number bridging of decoded JSON: true -> 1, 2.0 -> 2, "2" -> nullopt.
std::optional<int64_t> bridgedInt(const Json& j);
std::optional<bool> bridgedBool(const Json& j);
std::optional<double> bridgedDouble(const Json& j);

}  // namespace json
}  // namespace plat
