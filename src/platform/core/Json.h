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

// A JSON text piece by piece (nlohmann-json's SAX events), for a reader that goes on where parse gives up: a
// number too large for a double (1e400), which ends parse with an error, comes to number_too_large with its text
// and the reading goes on. A handler that returns false stops the reading; that is no error.
class Reader : public nlohmann::json_sax<Json> {
 public:
  virtual bool number_too_large(const std::string& text) = 0;
  // The text's faults come back from read.
  bool parse_error(std::size_t, const std::string&, const Json::exception&) final { return false; }
};
// The error is the text's first fault: not JSON, too large, nested too deeply.
Result<void> read(std::string_view utf8, Reader& reader);
// Whether this text is one JSON number, too large for a double (1e400, -1e400): parse refuses it.
bool numberTooLarge(std::string_view text);

// Number bridging of decoded JSON: true -> 1, 2.0 -> 2, "2" -> nullopt.
std::optional<int64_t> bridgedInt(const Json& j);
std::optional<bool> bridgedBool(const Json& j);
std::optional<double> bridgedDouble(const Json& j);

}  // namespace json
}  // namespace plat
