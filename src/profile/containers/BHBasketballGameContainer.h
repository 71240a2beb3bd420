#pragma once
// Where the basketball game's tutorial stands, and when the game was last played.
#include <cstdint>

#include "platform/core/Clock.h"
#include "platform/core/Date.h"
#include "profile/BHProfile.h"

// Stored as its number; `end` means the tutorial is over.
enum class BasketballTutorialStep : uint8_t {
  aimSoot = 0,
  shoot = 1,
  dirtyShoot = 2,
  clearShoot = 3,
  end = 4,
};

class BHProfile::BHBasketballGameContainer {
 public:
  BasketballTutorialStep tutorialStep = BasketballTutorialStep::end;  // "kBasketballGameTutorialStep"
  plat::Date lastGameDate = plat::now();                              // "kLastBasketballGameDate"
};
