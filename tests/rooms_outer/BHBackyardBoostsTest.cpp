// The backyard's get-high objects: when the tiki, the bbq grill and the chameleon count as ready, what they show
// while they cool down, and what a tap grants.
#include <gtest/gtest.h>

#include "catalogue/BHConfig.h"
#include "platform/core/Clock.h"
#include "rooms_outer/BHBackyardFixture.h"

namespace backyard_test {
namespace {

class BHBackyardBoostsTest : public BackyardFixture {
 protected:
  void SetUp() override {
    BackyardFixture::SetUp();
    BHProfile::user()->addItem(BHItem::Tiki);
    BHProfile::user()->addItem(BHItem::Bbq);
  }
  static BHProfile::BHHighContainer& dates() { return *BHProfile::current()->highContainer; }
};

TEST_F(BHBackyardBoostsTest, TheTikiCoolsDownForFifteenMinutesAndItsTapChecks) {
  struct Case {
    double usedAgo;
    bool ready;
    std::string time;
  };
  showBackyard();
  for (const Case& c :
       {Case{899, false, durationText(10)}, Case{900, true, ""}, Case{-100, false, durationText(900)}}) {
    dates().tikiGetHighDate = plat::now() - c.usedAgo;
    room->updateRoomItems();
    const auto& tiki = room->tiki;
    EXPECT_EQ(tiki.border->isHidden(), !c.ready) << c.usedAgo;
    EXPECT_EQ(tiki.highLabel->isHidden(), !c.ready);
    EXPECT_EQ(tiki.timeView->isHidden(), c.ready);
    EXPECT_EQ(tiki.border->layer().hasAnimations(), c.ready) << "the border pulses while ready";
    if (!c.ready) {
      EXPECT_EQ(tiki.timeLabel->text(), c.time) << c.usedAgo;
    }
    EXPECT_TRUE(tiki.object->userInteractionEnabled()) << "the tiki always takes touches";

    const int64_t xp = BHProfile::user()->xp();
    const plat::Date used = dates().tikiGetHighDate;
    ASSERT_TRUE(tapItem(tiki.object));
    if (c.ready) {
      EXPECT_GT(BHProfile::user()->xp(), xp);
      EXPECT_EQ(dates().tikiGetHighDate.sinceEpoch, plat::now().sinceEpoch);
      app.drain();
      EXPECT_FALSE(tiki.timeView->isHidden()) << "the cool-down shows at once";
      EXPECT_EQ(tiki.timeLabel->text(), durationText(900));
    } else {
      EXPECT_EQ(BHProfile::user()->xp(), xp) << c.usedAgo;
      EXPECT_EQ(dates().tikiGetHighDate.sinceEpoch, used.sinceEpoch);
    }
  }
}

TEST_F(BHBackyardBoostsTest, TheGrillTakesTouchesOnlyWhenReady) {
  struct Case {
    double usedAgo;
    bool ready;
    std::string image, time;
  };
  showBackyard();
  for (const Case& c : {Case{1000, false, "bbq_grill_1", durationText(200)},
                        Case{-50, false, "bbq_grill_1", durationText(1200)}, Case{1200, true, "bbq_grill_2", ""}}) {
    dates().bbqGrillHighDate = plat::now() - c.usedAgo;
    room->updateRoomItems();
    const auto& grill = room->bbqGrill;
    EXPECT_EQ(grill.object->userInteractionEnabled(), c.ready) << c.usedAgo;
    EXPECT_EQ(imageOf(*grill.object), c.image);
    EXPECT_EQ(grill.xpLabel->isHidden(), !c.ready);
    if (!c.ready) {
      EXPECT_EQ(grill.timeLabel->text(), c.time);
    }
  }
  const int64_t xp = BHProfile::user()->xp();
  ASSERT_TRUE(tapItem(room->bbqGrill.object));
  EXPECT_GT(BHProfile::user()->xp(), xp);
  app.drain();
  EXPECT_FALSE(room->bbqGrill.object->userInteractionEnabled()) << "cooling down again";
}

TEST_F(BHBackyardBoostsTest, LabelsCarryTheAmountsAndAMissingObjectHidesWithItsTime) {
  BHProfile::user()->removeItem(BHItem::Tiki);
  dates().tikiGetHighDate = plat::now();
  showBackyard();
  EXPECT_TRUE(room->tiki.object->isHidden());
  EXPECT_TRUE(room->tiki.timeView->isHidden()) << "the time follows the hidden tiki";
  EXPECT_TRUE(room->tiki.border->isHidden());
  EXPECT_EQ(room->tiki.highLabel->text(), BHProfile::highOnClientItemText(30));
  EXPECT_EQ(room->bbqGrill.xpLabel->text(), BHProfile::vipHighOnClientItemText(40));
  EXPECT_EQ(room->chameleonView->highLabel.lock()->text(), BHProfile::highOnClientItemText(40));
}

TEST_F(BHBackyardBoostsTest, TheReadyChameleonGrantsAndRests) {
  BHProfile::user()->addItem(BHItem::Chameleon);
  BHChameleonManager::shared().location = BHRoom::Backyard;
  dates().chameleonGetHighDate = plat::now() - 900;
  showBackyard();
  auto& chameleon = *room->chameleonView;
  EXPECT_EQ(chameleon.state, ChameleonState::ready);
  EXPECT_TRUE(chameleon.userInteractionEnabled());
  const int64_t xp = BHProfile::user()->xp();
  ASSERT_TRUE(tapItem(room->chameleonView));
  EXPECT_GT(BHProfile::user()->xp(), xp);
  app.drain();
  EXPECT_EQ(chameleon.state, ChameleonState::idle);
  EXPECT_FALSE(chameleon.userInteractionEnabled());
  EXPECT_FALSE(chameleon.timeView.lock()->isHidden());
}

}  // namespace
}  // namespace backyard_test
