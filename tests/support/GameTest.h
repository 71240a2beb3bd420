#pragma once
// Base fixture for the game's tests: PlatformTest over the whole game, so every shared instance and process-wide
// state of the game is back to a new process's before and after each test (one game::testing::reset()).
#include "common/Testing.h"
#include "support/PlatformTest.h"

namespace testing_support {

class GameTest : public PlatformTest {
 protected:
  GameTest() : PlatformTest(&resetGame) {}

 private:
  static plat::testing::Environment resetGame() { return game::testing::reset(); }
};

}  // namespace testing_support
