#include "tutorial/BHTutorialManager.h"

#include <array>
#include <string>

#include "common/Shared.h"
#include "platform/core/Journal.h"

std::string_view name(BHTutorialEvent::Kind kind) {
  static constexpr std::array<std::string_view, kTutorialEventCaseCount> kNames{
#define BH_TUTORIAL_EVENT_NAME(name) #name,
      BH_TUTORIAL_EVENT_CASES(BH_TUTORIAL_EVENT_NAME)
#undef BH_TUTORIAL_EVENT_NAME
  };
  return kNames[static_cast<size_t>(kind)];
}

BHTutorialManager& BHTutorialManager::shared() {
  return game::Shared<BHTutorialManager>::get([] { return new BHTutorialManager(); });
}

void BHTutorialManager::handleEvent(const BHTutorialEvent& event) {
  plat::Value::Dict args;
  if (event.kind == BHTutorialEvent::Kind::HighChanged) {
    args.emplace("high", event.high);
    args.emplace("prevHight", event.prevHight);
  }
  plat::Journal::shared().record("tutorial", std::string(name(event.kind)), std::move(args));
}

bool BHTutorialManager::isActiveTaskStep(BHTutorialTaskType type, std::optional<BHTutorialText> shown,
                                         std::optional<BHTutorialText> notShown) const {
  if (!activeTask || activeTask->type != type) return false;
  return (!shown || activeTask->wasShown(*shown)) && (!notShown || !activeTask->wasShown(*notShown));
}
