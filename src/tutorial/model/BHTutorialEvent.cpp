#include "tutorial/BHTutorialEvent.h"

#include <array>

std::string_view name(BHTutorialEvent::Kind kind) {
  static constexpr std::array<std::string_view, kTutorialEventCaseCount> kNames{
#define BH_TUTORIAL_EVENT_NAME(name) #name,
      BH_TUTORIAL_EVENT_CASES(BH_TUTORIAL_EVENT_NAME)
#undef BH_TUTORIAL_EVENT_NAME
  };
  return kNames[static_cast<size_t>(kind)];
}
