#include "minigames/BHChameleonManager.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "profile/ProfileFixture.h"
#include "profile/containers/BHHighContainer.h"

namespace {

class BHChameleonManagerTest : public profile_test::ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    manager_ = &BHChameleonManager::shared();
  }
  static void gotHighSecondsAgo(double seconds) {
    BHProfile::current()->highContainer->chameleonGetHighDate = plat::now() - seconds;
  }
  BHChameleonManager& manager() { return *manager_; }

 private:
  BHChameleonManager* manager_ = nullptr;
};

TEST_F(BHChameleonManagerTest, AfterALaunchItSitsInTheWeedRoomOnTheSofaAndTheBus) {
  EXPECT_EQ(manager().location, BHRoom::Weed);
  EXPECT_EQ(manager().playerLocation, BHRoom::Weed);
  EXPECT_EQ(manager().lastPositionInGym, ChameleonPositionInGym::sofa);
  EXPECT_EQ(manager().lastPositionInBackyard, ChameleonPositionInBackyard::backyardBus);
  advance(600);
  EXPECT_EQ(manager().location, BHRoom::Weed) << "no move before the first room load";
}

TEST_F(BHChameleonManagerTest, ItMovesOnce120SecondsAfterTheLatestRoomLoad) {
  manager().startTimer();
  advance(100);
  manager().startTimer();  // another room load restarts the wait
  advance(119);
  EXPECT_EQ(manager().location, BHRoom::Weed);
  advance(1);
  const BHRoom moved = manager().location;
  EXPECT_NE(moved, BHRoom::Weed);
  advance(1000);
  EXPECT_EQ(manager().location, moved) << "one move per room load";
}

TEST_F(BHChameleonManagerTest, AMoveGoesToEitherOtherRoomOfTheThree) {
  std::set<BHRoom> reached;
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    plat::Random::install(std::make_shared<plat::Pcg32>(seed));
    manager().location = BHRoom::Locker;
    manager().moveToAnotherRoom();
    reached.insert(manager().location);
  }
  EXPECT_EQ(reached, (std::set<BHRoom>{BHRoom::Weed, BHRoom::Backyard}));
}

TEST_F(BHChameleonManagerTest, ASpotIsDueOnlyAfterMoreThan40SecondsBetweenRecordedMoments) {
  const plat::Date t0 = plat::now();
  manager().updatePositionInGym(t0);
  manager().updatePositionInGym(t0 + 40);
  EXPECT_FALSE(manager().shouldUpdatePositionInGym);
  manager().updatePositionInGym(t0 + 80.5);
  EXPECT_TRUE(manager().shouldUpdatePositionInGym);
  EXPECT_FALSE(manager().shouldUpdatePositionInBackyard) << "each room keeps its own moments";

  manager().updatePositionInBackyard(t0);
  manager().updatePositionInBackyard(std::nullopt);
  EXPECT_FALSE(manager().lastUpdateDateInBackyard);
  manager().updatePositionInBackyard(t0 + 100);
  EXPECT_FALSE(manager().shouldUpdatePositionInBackyard) << "after a clear the next moment is only stored";
  manager().updatePositionInBackyard(t0 + 140.5);
  EXPECT_TRUE(manager().shouldUpdatePositionInBackyard);
}

TEST_F(BHChameleonManagerTest, ANewPlayersChameleonIsReadyAtOnce) { EXPECT_TRUE(manager().isReady()); }

TEST_F(BHChameleonManagerTest, TheRestLeftIsRoundedUpToTenSeconds) {
  struct Case {
    double agoSeconds;
    const char* text;
    bool ready;
  };
  for (const Case& c : {Case{895, "10 sec", false}, Case{50, "14 min", false}, Case{30, "15 min", false},
                        Case{900, "0 sec", true}, Case{925, "-20 sec", true}, Case{-300, "15 min", false}}) {
    gotHighSecondsAgo(c.agoSeconds);
    EXPECT_EQ(manager().remainingTimeText(), c.text) << c.agoSeconds;
    EXPECT_EQ(manager().isReady(), c.ready) << c.agoSeconds;
  }
}

TEST_F(BHChameleonManagerTest, GettingHighStartsTheRest) {
  BHProfile::current()->getHighFromChameleon();
  EXPECT_FALSE(manager().isReady());
  advance(899);
  EXPECT_FALSE(manager().isReady());
  advance(1);
  EXPECT_TRUE(manager().isReady());
}

}  // namespace
