#pragma once
// The shape every catalogue enum shares. A catalogue enum is an `enum class`; its raw value (a string
// identifier, or a number for levels and growth states) is what storage, the cloud save, image names and
// texts use. Each enum gives, beside its own header's look-ups:
//   rawValue(e)           the identifier (std::string_view) or number (int)
//   fromRaw<E>(raw)       the case whose raw value equals `raw` exactly, std::nullopt for anything else
//   allCases<E>()         every case in declaration order, built once
// The primary templates are deleted: asking an enum for a look-up it does not have fails to compile.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

template <class E>
std::optional<E> fromRaw(std::string_view raw) = delete;
template <class E>
std::optional<E> fromRaw(int64_t raw) = delete;
template <class E>
const std::vector<E>& allCases() = delete;

// Named sub-lists that several enums have under the same name (the cloud-save loader walks them).
template <class E>
const std::vector<E>& allTypes() = delete;
template <class E>
const std::vector<E>& allItems() = delete;

namespace catalogue_detail {

// Rows of a catalogue table are kept in case order; this checks it at compile time.
template <class Rows>
constexpr bool rowsInCaseOrder(const Rows& rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    if (static_cast<size_t>(rows[i].value) != i) return false;
  }
  return true;
}

// Exact, case-sensitive match over a table whose rows carry `value` and `raw`.
template <class Rows>
auto findByRaw(const Rows& rows, std::string_view raw) -> std::optional<decltype(rows[0].value)> {
  for (const auto& row : rows) {
    if (row.raw == raw) return row.value;
  }
  return std::nullopt;
}

template <class Rows>
auto valuesOf(const Rows& rows) {
  std::vector<std::remove_cvref_t<decltype(rows[0].value)>> out;
  out.reserve(rows.size());
  for (const auto& row : rows) out.push_back(row.value);
  return out;
}

}  // namespace catalogue_detail
