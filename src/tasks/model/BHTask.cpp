#include "tasks/BHTask.h"

#include <optional>

#include "catalogue/BHConfig.h"
#include "common/Shared.h"
#include "platform/core/Strings.h"
#include "platform/core/Text.h"

namespace {

std::optional<plat::Value::Dict>& patterns() {
  static std::optional<plat::Value::Dict> cached;
  return cached;
}

void forgetPatterns() { patterns().reset(); }
[[maybe_unused]] const bool resetsWithTheGame = game::testing::addReset(&forgetPatterns);

}  // namespace

BHTask::BHTask(int64_t taskId, int64_t taskXp, BHLevel taskLevel, std::string patternKey)
    : id(taskId), xp(taskXp), level(taskLevel), descriptionPatternKey(std::move(patternKey)) {}

std::string BHTask::taskDescription(const BHTaskPlayer&) const { return localizedDescription(); }

std::string BHTask::boardText(const BHTaskPlayer& player) const {
  std::string joined;
  for (const auto& word : plat::text::split(taskDescription(player), " ")) {
    if (word.empty()) continue;
    if (!joined.empty()) joined += ' ';
    joined += word;
  }
  return joined;
}

bool BHTask::handle(const BHTaskEvent& event, const BHTaskPlayer& player) { return !completed && apply(event, player); }

bool BHTask::apply(const BHTaskEvent&, const BHTaskPlayer&) { return false; }

void BHTask::reset() { completed = false; }

void BHTask::restore(std::string_view state) { completed = state == "c" || state == "completed"; }

std::string BHTask::state() const { return completed ? "c" : "uc"; }

bool BHTask::isOutdated(const BHTaskPlayer& player) { return isOutgrownBy(player, 20); }

bool BHTask::isAvailable(const BHTaskPlayer&) const { return true; }

bool BHTask::isOutgrownBy(const BHTaskPlayer& player, int margin) const {
  return rawValue(player.level()) > rawValue(level) + margin;
}

void BHTask::complete() {
  completed = true;
  if (auto board = delegate.lock()) board->taskCompleted(*this);
}

std::string BHTask::localizedDescription() const {
  const auto& table = descriptionPatterns();
  std::optional<std::string_view> fallback;
  auto it = table.find(descriptionPatternKey);
  if (it != table.end()) {
    if (const auto* pattern = it->second.getIf<std::string>()) fallback = *pattern;
  }
  return plat::Localizer::shared().text(descriptionPatternKey, "config", fallback);
}

const plat::Value::Dict& BHTask::descriptionPatterns() {
  auto& cached = patterns();
  if (!cached) cached = BHConfig::dictionaryFor("tasks");
  return *cached;
}

void BHTask::setDescriptionPatternsForTesting(plat::Value::Dict patterns_) { patterns() = std::move(patterns_); }
