#pragma once
// The two task boards: the player's own tasks and those shown on a visited friend's farm. A group is stored by
// its index.
#include <cstdint>

enum class BHTaskGroup : uint8_t {
  Mine = 0,
  Friend = 1,
};
