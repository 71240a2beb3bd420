// A pot worn out in the weed room, through the whole game: the harvest that cracks it, the warning the lessons
// give for it, the dialog a tap on it opens and the slot its removal frees.
#include <gtest/gtest.h>

#include "plants/BHPlantsCell.h"
#include "plants/BHWeedManager.h"
#include "profile/containers/BHTasksContainer.h"
#include "rooms_home/WeedRoomFixture.h"
#include "support/ScreenChecks.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHAlertView.h"

namespace app_test {
namespace {

class CrackedPotTest : public WeedRoomTest {
 protected:
  void SetUp() override {
    WeedRoomTest::SetUp();
    BHProfile::user()->setLevel(BHLevel::Fertilizers);
  }
  BHPotCell& cell() {
    auto* cell = dynamic_cast<BHPotCell*>(app.find("plants.pot.0"));
    EXPECT_NE(cell, nullptr);
    return *cell;
  }
  // A tap on the first slot's pot where a finger reaches it: the lessons' bubble may stand over part of it.
  void tapPot() {
    auto& pot = cell().potView();
    const plat::Rect frame = pot.superview()->convert(pot.frame(), nullptr);
    for (double down : {0.5, 0.25, 0.75}) {
      for (double across : {0.5, 0.1, 0.3, 0.7, 0.9}) {
        const plat::Point at{frame.minX() + frame.size.width * across, frame.minY() + frame.size.height * down};
        auto* hit = app.window().hitTest(at);
        if (!hit || !hit->isDescendant(cell())) continue;
        app.tap(at);
        app.advance(1);
        return;
      }
    }
    ADD_FAILURE() << "the pot is covered all over";
  }
  static BHTutorialTaskType activeWarning() {
    auto& task = BHTutorialManager::shared().activeTask;
    return task ? task->type() : BHTutorialTaskType::None;
  }
  static bool told(std::string_view event) { return plat::Journal::shared().has("tutorial", event); }
};

TEST_F(CrackedPotTest, EachCrackBringsTheNextWarningAndTheDialogTakesThePotOut) {
  using T = BHTutorialTaskType;
  auto user = BHProfile::user();
  auto& room = weedRoom();
  while (testing_support::closeLessonBubble(app)) app.advance(1);
  auto pot = user->weedPots()[0];
  for (T warning : {T::PotCracked, T::PotCracked2, T::PotCracked3, T::None}) {
    SCOPED_TRACE(rawValue(warning));
    // A clay pot one harvest short of its limit, holding a ready plant.
    pot->potType = BHWeedPotType::Clay;
    pot->weedType = BHWeedType::Sativa;
    pot->weedState = BHWeedState::Weed8;
    pot->useCount = 9;
    BHWeedManager::shared().changedSubject.send({pot});
    plat::Journal::shared().clear();

    tapPot();
    EXPECT_EQ(pot->weedType, BHWeedType::None) << "harvested";
    EXPECT_TRUE(pot->isCracked());
    EXPECT_TRUE(soundAsked(name(BHSound::PotCrack)));
    EXPECT_TRUE(told("PotCracked"));
    EXPECT_EQ(cell().model().potImage, "weed_pot_clay_cracked");
    EXPECT_EQ(activeWarning(), warning) << "one warning a crack, in order, then no more";
    if (warning == T::PotCracked) render("weed-room-cracked-pot.png");

    tapPot();
    auto* alert = dynamic_cast<BHAlertView*>(app.find(BHAlertView::kAlertId));
    ASSERT_NE(alert, nullptr) << "a tap on the cracked pot opens the dialog";
    EXPECT_EQ(alert->title, "Cracked pot");
    EXPECT_TRUE(told("ShowRemovePotDialog"));
    EXPECT_EQ(pot->potType, BHWeedPotType::Clay) << "nothing goes before the player confirms";
    if (warning != T::None) {
      EXPECT_TRUE(user->tasksContainer->completedTutorialTasks.contains(warning)) << "opening the dialog ends it";
      EXPECT_EQ(activeWarning(), T::None);
    }
    if (warning == T::PotCracked) render("weed-room-remove-pot-dialog.png");

    ASSERT_TRUE(app.tap(BHAlertView::buttonId(1)));
    app.advance(1);
    EXPECT_EQ(pot->potType, BHWeedPotType::None);
    EXPECT_TRUE(pot->bought);
    EXPECT_EQ(pot->useCount, 0);
    EXPECT_EQ(cell().model(), BHPotCellModel{}) << "an empty slot, as one the shop fills";
    const auto removed = journal("tasks", "RemovePot");
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].args.at("potType"), plat::Value("weed_pot_clay"));
  }
  EXPECT_FALSE(room.view().isHidden());
}

TEST_F(CrackedPotTest, TheDialogCanBeLeftWithThePotInPlace) {
  weedRoom();
  while (testing_support::closeLessonBubble(app)) app.advance(1);
  auto pot = BHProfile::user()->weedPots()[0];
  pot->weedType = BHWeedType::None;
  pot->weedState = BHWeedState::None;
  pot->useCount = 12;  // a save from before pots wore out: cracked without a crack
  BHWeedManager::shared().changedSubject.send({pot});
  tapPot();
  ASSERT_TRUE(app.tap(BHAlertView::buttonId(0)));
  app.advance(1);
  EXPECT_EQ(app.find(BHAlertView::kAlertId), nullptr);
  EXPECT_TRUE(pot->isCracked()) << "still there";
  EXPECT_TRUE(journal("tasks", "RemovePot").empty());
}

}  // namespace
}  // namespace app_test
