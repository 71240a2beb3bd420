// Tasks that only talk: the new-level messages and the RV's bubbles one after the other, the spacebar's note, the
// UFO pad's remark drawn from three, and the one-bubble notices and reminders that close with their bubble.
#include "tutorial/tasks/BHBubbleSequenceTask.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/TutorialTest.h"
#include "tutorial/tasks/BHAccountReminderTask.h"
#include "tutorial/tasks/BHRackTutorialTask.h"

namespace {

class BHBubbleSequenceTaskTest : public testing_support::TutorialTest {
 protected:
  void SetUp() override {
    TutorialTest::SetUp();
    player().setFbToken("token");
  }
  // The text on screen as the player reads it.
  std::string read() const { return bubbles.empty() || !bubbles.back() ? "" : bubbles.back()->text(); }
};

TEST_F(BHBubbleSequenceTaskTest, ANewLevelBringsItsThreeMessagesOneAfterTheOther) {
  player().setLevel(BHLevel::Cutters);
  send(Kind::NewLevelStarted);
  ASSERT_EQ(activeType(), BHTutorialTaskType::NewLevelStarted);
  EXPECT_EQ(shown(), "new_level_started_12_message_1");
  EXPECT_EQ(read(), "New level! Cutters: the way to the backyard.");
  send(Kind::ConnectFacebook);
  EXPECT_EQ(shown(), "new_level_started_12_message_1") << "only closing moves the series on";
  send(Kind::BubbleClose);
  EXPECT_EQ(shown(), "new_level_started_12_message_2");
  send(Kind::BubbleDisappear);
  EXPECT_EQ(shown(), "new_level_started_12_message_3");
  send(Kind::BubbleClose);
  EXPECT_EQ(activeType(), BHTutorialTaskType::None);
  EXPECT_TRUE(done(BHTutorialTaskType::NewLevelStarted));
}

TEST_F(BHBubbleSequenceTaskTest, TheRVsBubblesEndAtATapOnTheGrinderOrTheOven) {
  player().setLevel(BHLevel::Strains);
  send(Kind::RVOpen);
  EXPECT_EQ(shown(), "rv_open1");
  send(Kind::ConnectFacebook);
  EXPECT_EQ(shown(), "rv_open1");
  send(Kind::BubbleClose);
  EXPECT_EQ(shown(), "rv_open2");
  send(Kind::OvenTap);
  EXPECT_EQ(activeType(), BHTutorialTaskType::None);
  EXPECT_TRUE(done(BHTutorialTaskType::RVOpen));
  for (const auto& bubble : bubbles) {
    if (bubble) {
      EXPECT_NE(bubble->tutorialText, BHTutorialText::RVOpen3);
    }
  }
}

TEST_F(BHBubbleSequenceTaskTest, RandomRemarksAreDrawnFromTheirThreeWithEqualChance) {
  struct Tip {
    std::function<std::shared_ptr<BHTutorialTask>()> make;
    std::vector<std::string> texts;
  };
  const std::vector<Tip> tips{
      {[] { return std::make_shared<BHTapOnUfoPadRaysTutorialTask>(); },
       {"ufo_pad_rays_tap1", "ufo_pad_rays_tap2", "ufo_pad_rays_tap3"}},
      {[] { return std::make_shared<BHRackTutorialTask>(); }, {"rack_tap1", "rack_tap2", "rack_tap3"}},
      {[] { return std::make_shared<BHTapOnEmptyRack>(); }, {"rack_tutorial1", "rack_tutorial2", "rack_tutorial3"}},
      {[] { return std::make_shared<BHWeedMachineTapProgressTutorialTask>(); },
       {"weed_machine_tap_in_progress1", "weed_machine_tap_in_progress2", "weed_machine_tap_in_progress3"}},
  };
  for (const Tip& tip : tips) {
    std::map<std::string, int> drawn;
    for (int i = 0; i < 600; ++i)
      ++drawn[std::string(rawValue(tip.make()->bubbleTexts.at(Kind::OnActivate)->tutorialText))];
    ASSERT_EQ(drawn.size(), 3u) << tip.texts[0];
    for (const auto& text : tip.texts) {
      EXPECT_GT(drawn[text], 150) << text;
      EXPECT_LT(drawn[text], 250) << text;
    }
  }
}

TEST_F(BHBubbleSequenceTaskTest, AOneBubbleTaskEndsWithItsBubbleAndIsRecorded) {
  struct Case {
    BHTutorialEvent::Kind event;
    BHTutorialEvent::Kind ends;
    BHTutorialTaskType type;
    std::string text;
  };
  player().setLevel(BHLevel::Strains);
  for (const Case& c :
       {Case{Kind::SpacebarInfo, Kind::BubbleClose, BHTutorialTaskType::SpacebarInfo, "spacebar_info"},
        Case{Kind::WeedMachineBought, Kind::BubbleDisappear, BHTutorialTaskType::WeedMachineBought,
             "weed_machine_bought"},
        Case{Kind::RackStartNeded, Kind::BubbleClose, BHTutorialTaskType::RackStartReminder, "reminde_rack_start"}}) {
    send(c.event);
    ASSERT_EQ(activeType(), c.type) << c.text;
    EXPECT_EQ(shown(), c.text);
    EXPECT_EQ(bubbles.back()->disappearing, c.ends == Kind::BubbleDisappear)
        << "only the weed machine's goes by itself";
    send(Kind::PlantWatered);
    EXPECT_EQ(activeType(), c.type) << "other events change nothing";
    send(c.ends);
    EXPECT_EQ(activeType(), BHTutorialTaskType::None) << c.text;
    EXPECT_TRUE(done(c.type)) << c.text;
  }
}

TEST_F(BHBubbleSequenceTaskTest, AnAccountReminderIsSettledByOpeningTheFriendsScreen) {
  player().setFbToken("");
  player().setLevel(BHLevel::Strains);
  send(Kind::PlantWatered);
  ASSERT_EQ(activeType(), BHTutorialTaskType::DontLooseDataLevel3);
  EXPECT_EQ(shown(), "tutor_dont_loose_data_lvl3");
  send(Kind::GoToFriendsClicked);
  EXPECT_EQ(activeType(), BHTutorialTaskType::None);
  EXPECT_TRUE(done(BHTutorialTaskType::DontLooseDataLevel3));
  send(Kind::PlantWatered);
  EXPECT_EQ(activeType(), BHTutorialTaskType::ConnectFacebook);
  send(Kind::BubbleClose);
  EXPECT_TRUE(done(BHTutorialTaskType::ConnectFacebook));
}

}  // namespace
