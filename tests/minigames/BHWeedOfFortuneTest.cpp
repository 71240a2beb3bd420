#include <gtest/gtest.h>

#include "minigames/BHWeedOfFortune.h"
#include "platform/core/Defaults.h"
#include "support/PlatformTest.h"

namespace {

class BHWeedOfFortuneTest : public testing_support::PlatformTest {
 protected:
  BHWeedOfFortuneTest() { BHWeedOfFortune::resetShared(); }
  ~BHWeedOfFortuneTest() override { BHWeedOfFortune::resetShared(); }
};

TEST_F(BHWeedOfFortuneTest, ANewDeviceHasALockedWheelWithoutSpins) {
  auto& wheel = BHWeedOfFortune::shared();
  EXPECT_EQ(wheel.state, BHWeedOfFortuneState::locked);
  EXPECT_EQ(wheel.avaliableSpins, 0);
  EXPECT_EQ(wheel.adSpins, 0);
}

TEST_F(BHWeedOfFortuneTest, TheStateAndSpinsSurviveARestart) {
  auto& wheel = BHWeedOfFortune::shared();
  wheel.state = BHWeedOfFortuneState::megaSpins;
  wheel.avaliableSpins = 3;
  wheel.adSpins = 1;
  wheel.save();
  EXPECT_EQ(plat::Defaults::standard().getInt("weed_of_fortune_state"), 2);
  BHWeedOfFortune::resetShared();
  auto& again = BHWeedOfFortune::shared();
  EXPECT_EQ(again.state, BHWeedOfFortuneState::megaSpins);
  EXPECT_EQ(again.avaliableSpins, 3);
  EXPECT_EQ(again.adSpins, 1);
}

TEST_F(BHWeedOfFortuneTest, AStrangeStoredStateReadsAsLocked) {
  auto& defaults = plat::Defaults::standard();
  for (plat::Value stored : {plat::Value(int64_t{3}), plat::Value(int64_t{-1}), plat::Value("0"), plat::Value(0.0)}) {
    defaults.set("weed_of_fortune_state", stored);
    defaults.set("weed_of_fortune_avaliable_spins", "2");
    BHWeedOfFortune::resetShared();
    EXPECT_EQ(BHWeedOfFortune::shared().state, BHWeedOfFortuneState::locked) << stored.debugDescription();
    EXPECT_EQ(BHWeedOfFortune::shared().avaliableSpins, 0) << "only an integer counts";
  }
}

}  // namespace
