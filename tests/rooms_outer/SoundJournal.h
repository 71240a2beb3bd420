#pragma once
// How often a sound was asked for in the rooms' tests: no sound files ship, so each play is journalled as a
// missing file under its name.
#include <string>

#include "catalogue/BHSound.h"
#include "platform/core/Journal.h"

namespace rooms_outer_test {

inline size_t soundCount(BHSound sound) {
  const std::string file(name(sound));
  size_t count = 0;
  for (const auto& entry : plat::Journal::shared().entries("sound")) {
    auto named = entry.args.find("sound");
    const std::string* text = named != entry.args.end() ? named->second.getIf<std::string>() : nullptr;
    if (entry.name == file || (text && text->find(file) != std::string::npos)) ++count;
  }
  return count;
}

}  // namespace rooms_outer_test
