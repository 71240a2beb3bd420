#pragma once
// What the game asked the sound manager for. No sound files ship, so every effect asked for is journalled
// (channel "sound") as a clip that could not be found, under its name or with it in the "sound" argument.
#include <string_view>

namespace testing_support {

bool soundAsked(std::string_view sound);

}  // namespace testing_support
