#include "platform/core/Json.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "platform/core/Text.h"

namespace plat::json {

namespace {

constexpr size_t kMaxBytes = size_t{64} << 20;
constexpr int kMaxDepth = 512;
constexpr double kTwo53 = 9007199254740992.0;
constexpr double kTwo63 = 9223372036854775808.0;

Error fail(std::string message, int code = 0) { return makeError("json", std::move(message), code); }

// The length of the JSON number at the start of the text (-12.5e3), by the grammar the parser reads it with; 0
// when none is there or it is malformed.
size_t numberLength(std::string_view s) {
  size_t i = 0;
  auto digits = [&] {
    const size_t from = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    return i > from;
  };
  if (i < s.size() && s[i] == '-') ++i;
  if (i < s.size() && s[i] == '0') {
    ++i;
  } else if (!digits()) {
    return 0;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    if (!digits()) return 0;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (!digits()) return 0;
  }
  return i;
}

// A number too large for a double: which of the text's numbers it is, counted from 0, and where it stands.
struct TooLarge {
  size_t number, at, length;
};

// Deeper documents are refused before parsing: converting them recursively would exhaust the stack. The size is
// bounded for the same reason. With `tooLarge`, the numbers too large for a double are listed too.
Result<void> checkBounds(std::string_view s, std::vector<TooLarge>* tooLarge = nullptr) {
  if (s.size() > kMaxBytes) return fail("too large (" + std::to_string(s.size()) + " bytes; at most 64 MiB)");
  int depth = 0;
  size_t numbers = 0;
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
      if (++depth > kMaxDepth) return fail("nested too deeply");
    } else if (c == ']' || c == '}') {
      --depth;
    } else if (tooLarge && (c == '-' || (c >= '0' && c <= '9'))) {
      // Outside strings a digit only stands in a number, unless the text is no JSON, which the parse then says.
      const size_t length = numberLength(s.substr(i));
      if (length == 0) continue;
      if (numberTooLarge(s.substr(i, length))) tooLarge->push_back({numbers, i, length});
      ++numbers;
      i += length - 1;
    }
  }
  return {};
}

// Hands a reader the events of a text whose numbers too large stand replaced by 0: each of them comes to the
// reader as number_too_large, with the number as written.
class TooLargeNumbersRead final : public nlohmann::json_sax<Json> {
 public:
  TooLargeNumbersRead(Reader& reader, std::string_view written, const std::vector<TooLarge>& tooLarge)
      : reader_(reader), written_(written), tooLarge_(tooLarge) {}

  bool null() override { return reader_.null(); }
  bool boolean(bool value) override { return reader_.boolean(value); }
  bool number_integer(number_integer_t value) override {
    return number([&] { return reader_.number_integer(value); });
  }
  bool number_unsigned(number_unsigned_t value) override {
    return number([&] { return reader_.number_unsigned(value); });
  }
  bool number_float(number_float_t value, const string_t& text) override {
    return number([&] { return reader_.number_float(value, text); });
  }
  bool string(string_t& value) override { return reader_.string(value); }
  bool binary(binary_t& value) override { return reader_.binary(value); }
  bool start_object(std::size_t elements) override { return reader_.start_object(elements); }
  bool key(string_t& value) override { return reader_.key(value); }
  bool end_object() override { return reader_.end_object(); }
  bool start_array(std::size_t elements) override { return reader_.start_array(elements); }
  bool end_array() override { return reader_.end_array(); }
  bool parse_error(std::size_t, const std::string&, const Json::exception& e) override {
    error_ = fail(e.what(), e.id);
    return false;
  }

  std::optional<Error> error_;

 private:
  template <class Forward>
  bool number(Forward forward) {
    const size_t number = numbers_++;
    if (next_ == tooLarge_.size() || tooLarge_[next_].number != number) return forward();
    const TooLarge& found = tooLarge_[next_++];
    return reader_.number_too_large(std::string(written_.substr(found.at, found.length)));
  }

  Reader& reader_;
  std::string_view written_;
  const std::vector<TooLarge>& tooLarge_;
  size_t numbers_ = 0, next_ = 0;
};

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
  if (auto bounded = checkBounds(utf8); !bounded) return bounded.error();
  Json j;
  try {
    j = Json::parse(utf8.begin(), utf8.end());
  } catch (const Json::exception& e) {
    return fail(e.what(), e.id);
  }
  if (!allowFragments && !j.is_object() && !j.is_array()) return fail("not an object or array at the top level");
  return j;
}

Result<void> read(std::string_view utf8, Reader& reader) {
  std::vector<TooLarge> tooLarge;
  if (auto bounded = checkBounds(utf8, &tooLarge); !bounded) return bounded.error();
  // The parser would stop at such a number: it reads a 0 in its place, padded to keep the text's columns.
  std::string readable(tooLarge.empty() ? std::string_view() : utf8);
  for (const TooLarge& found : tooLarge) {
    readable.replace(found.at, found.length, "0" + std::string(found.length - 1, ' '));
  }
  const std::string_view parsed = tooLarge.empty() ? utf8 : readable;
  TooLargeNumbersRead events(reader, utf8, tooLarge);
  Json::sax_parse(parsed.begin(), parsed.end(), &events);
  if (events.error_) return *events.error_;
  return {};
}

bool numberTooLarge(std::string_view text) {
  // Fewer than 309 digits and no exponent stay below the largest double (1.8e308).
  if (text.size() < 309 && text.find_first_of("eE") == std::string_view::npos) return false;
  if (numberLength(text) != text.size()) return false;
  // A well-formed number the parser refuses is one it cannot hold.
  return Json::parse(text.begin(), text.end(), nullptr, false).is_discarded();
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
