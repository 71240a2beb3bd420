#include "platform/core/Json.h"

#include <cmath>
#include <limits>

#include "platform/core/Text.h"

namespace plat::json {

namespace {

constexpr size_t kMaxBytes = size_t{64} << 20;
constexpr int kMaxDepth = 512;
constexpr double kTwo53 = 9007199254740992.0;
constexpr double kTwo63 = 9223372036854775808.0;

Error fail(std::string message, int code = 0) { return makeError("json", std::move(message), code); }

// Deeper documents are refused before parsing: converting them recursively would exhaust the stack.
bool nestingWithin(std::string_view s, int limit) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

std::optional<int64_t> integralDouble(double d) {
  if (std::isnan(d) || std::trunc(d) != d || d < -kTwo63 || d >= kTwo63) return std::nullopt;
  return static_cast<int64_t>(d);
}

bool convert(const Json& j, int depth, Value& out, std::string& error) {
  if (depth > kMaxDepth) {
    error = "nested too deeply";
    return false;
  }
  switch (j.type()) {
    case Json::value_t::boolean: out = Value(j.get<bool>()); return true;
    case Json::value_t::number_integer: out = Value(j.get<int64_t>()); return true;
    case Json::value_t::number_unsigned: {
      uint64_t u = j.get<uint64_t>();
      if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
        out = Value(static_cast<int64_t>(u));
      } else {
        out = Value(static_cast<double>(u));
      }
      return true;
    }
    case Json::value_t::number_float: out = Value(j.get<double>()); return true;
    case Json::value_t::string: out = Value(j.get_ref<const std::string&>()); return true;
    case Json::value_t::binary: {
      const auto& binary = j.get_binary();
      out = Value(Value::Data(binary.begin(), binary.end()));
      return true;
    }
    case Json::value_t::array: {
      Value::Array array;
      array.reserve(j.size());
      for (const Json& element : j) {
        if (element.is_null()) continue;
        Value v;
        if (!convert(element, depth + 1, v, error)) return false;
        array.push_back(std::move(v));
      }
      out = Value(std::move(array));
      return true;
    }
    case Json::value_t::object: {
      Value::Dict dict;
      for (const auto& [key, member] : j.items()) {
        if (member.is_null()) continue;
        Value v;
        if (!convert(member, depth + 1, v, error)) return false;
        dict.insert_or_assign(key, std::move(v));
      }
      out = Value(std::move(dict));
      return true;
    }
    case Json::value_t::null: error = "null has no value"; return false;
    case Json::value_t::discarded: error = "not a JSON value"; return false;
  }
  error = "not a JSON value";
  return false;
}

}  // namespace

Result<Json> parse(std::string_view utf8, bool allowFragments) {
  if (utf8.size() > kMaxBytes) return fail("too large (" + std::to_string(utf8.size()) + " bytes; at most 64 MiB)");
  if (!nestingWithin(utf8, kMaxDepth)) return fail("nested too deeply");
  Json j;
  try {
    j = Json::parse(utf8.begin(), utf8.end());
  } catch (const Json::exception& e) {
    return fail(e.what(), e.id);
  }
  if (!allowFragments && !j.is_object() && !j.is_array()) return fail("not an object or array at the top level");
  return j;
}

std::string compact(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

Result<Value> toValue(const Json& j) {
  Value out;
  std::string error;
  if (!convert(j, 0, out, error)) return fail(error);
  return out;
}

Json fromValue(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Bool: return *v.getIf<bool>();
    case Value::Kind::Int: return *v.getIf<int64_t>();
    case Value::Kind::Real: return *v.getIf<double>();
    case Value::Kind::String: return *v.getIf<std::string>();
    case Value::Kind::Date: return v.getIf<Date>()->sinceEpoch;
    case Value::Kind::Data: return text::base64(*v.getIf<Value::Data>());
    case Value::Kind::Array: {
      Json array = Json::array();
      for (const Value& element : *v.getIf<Value::Array>()) array.push_back(fromValue(element));
      return array;
    }
    case Value::Kind::Dict: {
      Json object = Json::object();
      for (const auto& [key, member] : *v.getIf<Value::Dict>()) object[key] = fromValue(member);
      return object;
    }
  }
  return nullptr;
}

std::optional<int64_t> bridgedInt(const Json& j) {
  if (j.is_boolean()) return j.get<bool>() ? 1 : 0;
  if (j.is_number_integer() && !j.is_number_unsigned()) return j.get<int64_t>();
  if (j.is_number_unsigned()) {
    uint64_t u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  if (j.is_number_float()) return integralDouble(j.get<double>());
  return std::nullopt;
}

std::optional<bool> bridgedBool(const Json& j) {
  if (j.is_boolean()) return j.get<bool>();
  if (!j.is_number()) return std::nullopt;
  if (j.is_number_float()) {
    double d = j.get<double>();
    if (d == 0.0 || d == 1.0) return d == 1.0;
    return std::nullopt;
  }
  auto i = bridgedInt(j);
  if (i && (*i == 0 || *i == 1)) return *i == 1;
  return std::nullopt;
}

std::optional<double> bridgedDouble(const Json& j) {
  if (j.is_boolean()) return j.get<bool>() ? 1.0 : 0.0;
  if (j.is_number_float()) return j.get<double>();
  if (j.is_number_unsigned()) {
    uint64_t u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(kTwo53)) return std::nullopt;
    return static_cast<double>(u);
  }
  if (j.is_number_integer()) {
    int64_t i = j.get<int64_t>();
    if (i < -static_cast<int64_t>(kTwo53) || i > static_cast<int64_t>(kTwo53)) return std::nullopt;
    return static_cast<double>(i);
  }
  return std::nullopt;
}

}  // namespace plat::json
