#include "tasks/BHTaskStateText.h"

#include <limits>

#include "platform/core/Log.h"

namespace task_state {

namespace {

const plat::Json* member(const plat::Json& object, std::string_view key) {
  auto it = object.find(std::string(key));
  return it == object.end() ? nullptr : &*it;
}

}  // namespace

std::optional<plat::Json> readObject(std::string_view text) {
  if (text.size() > kMaxStateBytes) {
    plat::logDebug("task state: a text of " + std::to_string(text.size()) + " bytes reads as {}");
    return plat::Json::object();
  }
  auto parsed = plat::json::parse(text, true);
  if (!parsed) {
    plat::logDebug("task state: " + parsed.error().message);
    return std::nullopt;
  }
  if (!parsed->is_object()) return std::nullopt;
  return std::move(*parsed);
}

std::optional<int64_t> integer(const plat::Json& object, std::string_view key) {
  const auto* value = member(object, key);
  if (!value || !value->is_number_integer()) return std::nullopt;
  if (value->is_number_unsigned() &&
      value->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
    return std::nullopt;
  }
  return value->get<int64_t>();
}

std::optional<bool> boolean(const plat::Json& object, std::string_view key) {
  const auto* value = member(object, key);
  if (!value || !value->is_boolean()) return std::nullopt;
  return value->get<bool>();
}

std::optional<std::string> text(const plat::Json& object, std::string_view key) {
  const auto* value = member(object, key);
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

std::optional<std::vector<std::string>> texts(const plat::Json& object, std::string_view key) {
  const auto* value = member(object, key);
  if (!value || !value->is_array()) return std::nullopt;
  std::vector<std::string> result;
  for (const auto& element : *value) {
    if (!element.is_string()) return std::nullopt;
    result.push_back(element.get<std::string>());
  }
  return result;
}

std::optional<bool> completion(const plat::Json& object) {
  auto value = text(object, "s");
  if (!value) value = text(object, "supper");
  if (!value) return std::nullopt;
  return *value == "c" || *value == "completed";
}

std::string write(const plat::Json& object) {
  try {
    return plat::json::compact(object);
  } catch (const std::exception& error) {
    plat::logDebug(std::string("task state: ") + error.what());
    return {};
  }
}

}  // namespace task_state

namespace task_state {

std::string countedState(bool completed, int64_t count) {
  return write({{"s", completionText(completed)}, {"c", count}});
}

void restoreCounted(std::string_view state, int64_t& count, bool& completed, const char* olderKey) {
  auto object = readObject(state);
  if (!object) return;
  auto value = integer(*object, "c");
  if (!value && olderKey) value = integer(*object, olderKey);
  count = value.value_or(0);
  if (auto done = completion(*object)) completed = *done;
}

}  // namespace task_state
