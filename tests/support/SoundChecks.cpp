#include "support/SoundChecks.h"

#include <string>

#include "platform/core/Journal.h"

namespace testing_support {

bool soundAsked(std::string_view sound) {
  for (const auto& entry : plat::Journal::shared().entries("sound")) {
    if (entry.name == sound) return true;
    auto named = entry.args.find("sound");
    if (named != entry.args.end() && named->second.getIf<std::string>() &&
        named->second.getIf<std::string>()->find(sound) != std::string::npos)
      return true;
  }
  return false;
}

}  // namespace testing_support
