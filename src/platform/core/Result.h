#pragma once
// Failures are values: outside input never throws through the platform's API. A failure dropped on the floor is
// a bug, so both the result and the error refuse to be discarded unseen.
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace plat {

struct [[nodiscard]] Error {
  std::string domain;
  int code = 0;
  std::string message;
};

using Bytes = std::vector<uint8_t>;
using BytesView = std::span<const uint8_t>;

template <class T, class E = Error>
class [[nodiscard]] Result {
 public:
  Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}
  Result(E error) : v_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() { return std::get<0>(v_); }
  const T& value() const { return std::get<0>(v_); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  const E& error() const { return std::get<1>(v_); }
  T valueOr(T fallback) const { return ok() ? value() : std::move(fallback); }

 private:
  std::variant<T, E> v_;
};

// Result<void> holds only an error, or nothing on success.
template <class E>
class [[nodiscard]] Result<void, E> {
 public:
  Result() = default;
  Result(E error) : error_(std::move(error)), failed_(true) {}
  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const E& error() const { return error_; }

 private:
  E error_{};
  bool failed_ = false;
};

inline Error makeError(std::string domain, std::string message, int code = 0) {
  return Error{std::move(domain), code, std::move(message)};
}

}  // namespace plat
