#pragma once
// The JSON type alone, for headers that only pass a document along: nlohmann-json's full header is the
// heaviest one in the build, and only the files that build or read documents include it (platform/core/Json.h).
#include <nlohmann/json_fwd.hpp>

namespace plat {

using Json = nlohmann::json;

}  // namespace plat
