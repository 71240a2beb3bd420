#include "profile/ProfileValueReading.h"

#include "platform/core/Text.h"

#include <charconv>

namespace profile_values {

std::optional<std::vector<std::string>> stringList(const std::optional<ProfileValue>& value) {
  const auto* list = value ? value->getIf<ProfileValue::Array>() : nullptr;
  if (!list) return std::nullopt;
  std::vector<std::string> out;
  for (const auto& element : *list) {
    if (const auto* text = element.getIf<std::string>()) out.push_back(*text);
  }
  return out;
}

std::optional<std::vector<ProfileValue::Dict>> dictionaryList(const std::optional<ProfileValue>& value) {
  const auto* list = value ? value->getIf<ProfileValue::Array>() : nullptr;
  if (!list) return std::nullopt;
  std::vector<ProfileValue::Dict> out;
  out.reserve(list->size());
  for (const auto& element : *list) {
    const auto* dict = element.getIf<ProfileValue::Dict>();
    out.push_back(dict ? *dict : ProfileValue::Dict{});
  }
  return out;
}

namespace {

template <class T, class Read>
std::optional<std::vector<std::pair<std::string, T>>> entries(const std::optional<ProfileValue>& value, Read read) {
  const auto* dict = value ? value->getIf<ProfileValue::Dict>() : nullptr;
  if (!dict) return std::nullopt;
  std::vector<std::pair<std::string, T>> out;
  for (const auto& [key, member] : *dict) {
    if (auto v = read(member)) out.emplace_back(key, std::move(*v));
  }
  return out;
}

}  // namespace

std::optional<std::vector<std::pair<std::string, int64_t>>> integerEntries(const std::optional<ProfileValue>& value) {
  return entries<int64_t>(value, [](const ProfileValue& v) { return v.bridged<int64_t>(); });
}

std::optional<std::vector<std::pair<std::string, double>>> realEntries(const std::optional<ProfileValue>& value) {
  return entries<double>(value, [](const ProfileValue& v) { return v.bridged<double>(); });
}

std::optional<std::vector<std::pair<std::string, std::string>>> stringEntries(
    const std::optional<ProfileValue>& value) {
  return entries<std::string>(value, [](const ProfileValue& v) -> std::optional<std::string> {
    if (const auto* text = v.getIf<std::string>()) return *text;
    return std::nullopt;
  });
}

std::optional<int64_t> parseDecimal(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  // Parsed with its sign so that the most negative number fits.
  std::string signedText = negative ? "-" + std::string(text) : std::string(text);
  int64_t number = 0;
  auto [end, error] = std::from_chars(signedText.data(), signedText.data() + signedText.size(), number);
  if (error != std::errc() || end != signedText.data() + signedText.size()) return std::nullopt;
  return number;
}

std::vector<std::string> splitList(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  for (std::string& piece : plat::text::split(text, std::string_view(&separator, 1))) {
    if (!piece.empty()) pieces.push_back(std::move(piece));
  }
  return pieces;
}

std::string joinList(const std::vector<std::string>& pieces, char separator) {
  std::string out;
  for (const std::string& piece : pieces) {
    if (piece.empty()) continue;
    if (!out.empty()) out += separator;
    out += piece;
  }
  return out;
}

}  // namespace profile_values
