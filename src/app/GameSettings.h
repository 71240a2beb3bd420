#pragma once
// The settings the game itself reads, declared so that a mistyped --set is refused.
#include <span>

#include "platform/core/Settings.h"

std::span<const plat::Settings::Known> gameSettingKeys();
