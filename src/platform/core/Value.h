#pragma once
// The property-list model: what the defaults store holds, what plists and server profiles carry.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/core/Date.h"

namespace plat {

class Value {
 public:
  enum class Kind : uint8_t { Bool, Int, Real, String, Date, Data, Array, Dict };
  using Array = std::vector<Value>;
  using Dict = std::map<std::string, Value, std::less<>>;
  using Data = std::vector<uint8_t>;

  Value() : v_(false) {}  // a Bool false; JSON null has no value, it is an absent member
  Value(bool b) : v_(b) {}
  Value(int i) : v_(int64_t{i}) {}
  Value(long i) : v_(int64_t{i}) {}
  Value(long long i) : v_(int64_t{i}) {}
  Value(unsigned i) : v_(int64_t{i}) {}
  Value(double d) : v_(d) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(std::string_view s) : v_(std::string(s)) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(plat::Date d) : v_(d) {}
  Value(Data d) : v_(std::move(d)) {}
  Value(Array a) : v_(std::move(a)) {}
  Value(Dict d) : v_(std::move(d)) {}

  Kind kind() const { return static_cast<Kind>(v_.index()); }

  // Strict type tests: Bool is never Int, Int never Real. T is one of
  // bool, int64_t, double, std::string, Date, Data, Array, Dict.
  template <class T>
  bool is() const {
    return std::holds_alternative<T>(v_);
  }
  template <class T>
  const T* getIf() const {
    return std::get_if<T>(&v_);
  }
  template <class T>
  T* getIf() {
    return std::get_if<T>(&v_);
  }

  // Number bridging as the phone platform does it: Int -> Real when exact (|v| <= 2^53), Real -> Int only
  // when integral and in range, Bool -> 0/1, a number -> Bool only for exactly 0 or 1. Text, dates and data
  // never become numbers. T is bool, int64_t, int, double or float.
  template <class T>
  std::optional<T> bridged() const;

  // Dictionary member and array element, nullptr when this is not a dictionary/array or has no such entry.
  const Value* find(std::string_view key) const;
  const Value* at(size_t index) const;

  bool operator==(const Value&) const = default;

  // Short readable form for logs and test failures.
  std::string debugDescription() const;

 private:
  std::variant<bool, int64_t, double, std::string, plat::Date, Data, Array, Dict> v_;
};

extern template std::optional<bool> Value::bridged<bool>() const;
extern template std::optional<int64_t> Value::bridged<int64_t>() const;
extern template std::optional<int> Value::bridged<int>() const;
extern template std::optional<double> Value::bridged<double>() const;
extern template std::optional<float> Value::bridged<float>() const;

}  // namespace plat
