#include "platform/core/Value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

namespace plat {

namespace {

constexpr double kTwo53 = 9007199254740992.0;     // 2^53: the largest run of exact integers in a double
constexpr double kTwo63 = 9223372036854775808.0;  // 2^63
constexpr size_t kDescriptionBudget = 2000;       // log lines stay readable

std::optional<int64_t> integralReal(double d) {
  if (std::isnan(d) || std::trunc(d) != d) return std::nullopt;
  if (d < -kTwo63 || d >= kTwo63) return std::nullopt;
  return static_cast<int64_t>(d);
}

std::optional<double> exactReal(int64_t i) {
  if (i < -static_cast<int64_t>(kTwo53) || i > static_cast<int64_t>(kTwo53)) return std::nullopt;
  return static_cast<double>(i);
}

std::string shortestReal(double d) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, d);
  if (ec != std::errc()) return "?";
  return std::string(buffer, end);
}

void describeDate(std::string& out, Date date) {
  double whole = std::floor(date.sinceEpoch);
  if (!std::isfinite(whole) || std::fabs(whole) > 1e15) {
    out += "<date " + shortestReal(date.sinceEpoch) + ">";
    return;
  }
  std::time_t t = static_cast<std::time_t>(whole);
  std::tm tm{};
  if (!gmtime_r(&t, &tm)) {
    out += "<date " + shortestReal(date.sinceEpoch) + ">";
    return;
  }
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "<date %04d-%02d-%02dT%02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  out += buffer;
  if (double fraction = date.sinceEpoch - whole; fraction > 0) {
    std::string digits = shortestReal(fraction);  // "0.25"
    out += digits.substr(digits.find('.') == std::string::npos ? digits.size() : digits.find('.'));
  }
  out += "Z>";
}

void valueDescribe(std::string& out, const Value& v) {
  if (out.size() > kDescriptionBudget) return;
  switch (v.kind()) {
    case Value::Kind::Bool: out += *v.getIf<bool>() ? "true" : "false"; break;
    case Value::Kind::Int: out += std::to_string(*v.getIf<int64_t>()); break;
    case Value::Kind::Real: {
      std::string text = shortestReal(*v.getIf<double>());
      // Keep a Real recognisable next to an Int of the same amount.
      if (text.find_first_of(".eni") == std::string::npos) text += ".0";
      out += text;
      break;
    }
    case Value::Kind::String: {
      out += '"';
      for (char c : *v.getIf<std::string>()) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
          out += "\\n";
          continue;
        }
        out += c;
      }
      out += '"';
      break;
    }
    case Value::Kind::Date: describeDate(out, *v.getIf<Date>()); break;
    case Value::Kind::Data: out += "<data " + std::to_string(v.getIf<Value::Data>()->size()) + " bytes>"; break;
    case Value::Kind::Array: {
      out += '[';
      bool first = true;
      for (const Value& element : *v.getIf<Value::Array>()) {
        if (!first) out += ", ";
        first = false;
        if (out.size() > kDescriptionBudget) break;
        valueDescribe(out, element);
      }
      out += ']';
      break;
    }
    case Value::Kind::Dict: {
      out += '{';
      bool first = true;
      for (const auto& [key, member] : *v.getIf<Value::Dict>()) {
        if (!first) out += ", ";
        first = false;
        if (out.size() > kDescriptionBudget) break;
        out += key;
        out += ": ";
        valueDescribe(out, member);
      }
      out += '}';
      break;
    }
  }
}

}  // namespace

template <class T>
std::optional<T> Value::bridged() const {
  if constexpr (std::is_same_v<T, bool>) {
    if (auto b = getIf<bool>()) return *b;
    if (auto i = getIf<int64_t>()) {
      if (*i == 0 || *i == 1) return *i == 1;
      return std::nullopt;
    }
    if (auto d = getIf<double>()) {
      if (*d == 0.0 || *d == 1.0) return *d == 1.0;
      return std::nullopt;
    }
    return std::nullopt;
  } else if constexpr (std::is_same_v<T, int64_t>) {
    if (auto b = getIf<bool>()) return int64_t{*b ? 1 : 0};
    if (auto i = getIf<int64_t>()) return *i;
    if (auto d = getIf<double>()) return integralReal(*d);
    return std::nullopt;
  } else if constexpr (std::is_same_v<T, int>) {
    auto wide = bridged<int64_t>();
    if (!wide || *wide < std::numeric_limits<int>::min() || *wide > std::numeric_limits<int>::max()) {
      return std::nullopt;
    }
    return static_cast<int>(*wide);
  } else if constexpr (std::is_same_v<T, double>) {
    if (auto b = getIf<bool>()) return *b ? 1.0 : 0.0;
    if (auto i = getIf<int64_t>()) return exactReal(*i);
    if (auto d = getIf<double>()) return *d;
    return std::nullopt;
  } else if constexpr (std::is_same_v<T, float>) {
    if (auto b = getIf<bool>()) return *b ? 1.0f : 0.0f;
    if (auto i = getIf<int64_t>()) {
      float f = static_cast<float>(*i);
      if (f >= static_cast<float>(kTwo63)) return std::nullopt;  // 2^63 itself is no int64
      if (static_cast<int64_t>(f) != *i) return std::nullopt;
      return f;
    }
    if (auto d = getIf<double>()) {
      if (std::isnan(*d)) return std::numeric_limits<float>::quiet_NaN();
      float f = static_cast<float>(*d);
      if (static_cast<double>(f) != *d) return std::nullopt;
      return f;
    }
    return std::nullopt;
  } else {
    static_assert(sizeof(T) == 0, "bridged<T>: T is bool, int64_t, int, double or float");
  }
}

template std::optional<bool> Value::bridged<bool>() const;
template std::optional<int64_t> Value::bridged<int64_t>() const;
template std::optional<int> Value::bridged<int>() const;
template std::optional<double> Value::bridged<double>() const;
template std::optional<float> Value::bridged<float>() const;

const Value* Value::find(std::string_view key) const {
  const Dict* dict = getIf<Dict>();
  if (!dict) return nullptr;
  auto it = dict->find(key);
  return it == dict->end() ? nullptr : &it->second;
}

const Value* Value::at(size_t index) const {
  const Array* array = getIf<Array>();
  if (!array || index >= array->size()) return nullptr;
  return &(*array)[index];
}

std::string Value::debugDescription() const {
  std::string out;
  valueDescribe(out, *this);
  if (out.size() > kDescriptionBudget) {
    out.resize(kDescriptionBudget);
    out += "...";
  }
  return out;
}

}  // namespace plat
