// The profile's effects (sounds, labels, reports, the managers' work) come out in one order; the game around it
// must not shuffle them. The timeline interleaves the journal with the profile's broadcasts and the level-up
// announcement, each broadcast noting how many gain labels float over the window at that moment.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/BHAppWindow.h"
#include "platform/core/Journal.h"
#include "platform/core/Settings.h"
#include "platform/view/Window.h"
#include "profile/BHProfile.h"
#include "profile/ProfileFixture.h"
#include "ui/BHOutlineLabel.h"

namespace {

using namespace profile_test;

class BHProfileEffectOrderTest : public ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    plat::Settings::shared().set("services.gamecenter.authenticated", true);
    BHAppWindow::install(
        std::make_shared<BHFixedAppWindow>(std::make_shared<plat::Window>(plat::Rect{{0, 0}, {375, 667}})));
  }

  size_t labels() const {
    size_t count = 0;
    for (const auto& view : BHAppWindow::shared().window()->subviews()) {
      if (dynamic_cast<BHOutlineLabel*>(view.get())) ++count;
    }
    return count;
  }
  // The journal's entries since the last look, then the mark.
  void mark(const std::string& what) {
    auto entries = plat::Journal::shared().entries();
    for (size_t i = seen_; i < entries.size(); ++i) timeline.push_back(entries[i].channel + ":" + entries[i].name);
    seen_ = entries.size();
    if (!what.empty()) timeline.push_back(what + " labels=" + std::to_string(labels()));
  }
  // Runs the action with the profile's broadcasts and the level-up announcement marked.
  std::vector<std::string> record(const std::function<void()>& action) {
    timeline.clear();
    plat::Journal::shared().clear();
    seen_ = 0;
    auto profile = BHProfile::profileSubject().publisher().sink([this](const auto&) { mark("profile"); });
    auto level =
        BHProfile::newLevelSubject().publisher().sink([this](const BHNotificationNewLevel&) { mark("newLevel"); });
    action();
    mark("end");
    return timeline;
  }

  std::vector<std::string> timeline;

 private:
  size_t seen_ = 0;
};

TEST_F(BHProfileEffectOrderTest, ASaleAndALevelUpKeepTheOrderOfTheirEffects) {
  auto user = BHProfile::user();
  user->setItems({BHItem::Speakers});
  user->setLevel(BHLevel::Shop);
  user->setXp(0);
  user->setHigh(50);
  putOnRecord(BHVinyl::WhatIf);

  const auto sale = record([&] { user->addValues({.xp = 4, .cash = 40, .weed = -3, .high = 2}); });
  EXPECT_EQ(sale, (std::vector<std::string>{
                      "gamecenter:report",  // the cash leaderboard
                      "profile labels=0", "tutorial:HighChanged", "profile labels=0", "tasks:Accumulate",
                      "end labels=7",  // four gains and three record bonuses
                  }));

  // The record's bonus fills the speakers, whose tip comes before the level-up's own effects.
  const int64_t requirement = *BHProfile::levelXpRequirement(BHLevel::Shop);
  const auto levelUp = record([&] { user->addValues({.xp = requirement, .cash = 10}); });
  EXPECT_EQ(levelUp, (std::vector<std::string>{
                         "tutorial:SpeakersMaxXpTip",
                         "tutorial:NewLevel",
                         "tutorial:HighChanged",
                         "profile labels=7",
                         "profile labels=7",
                         "profile labels=7",
                         "profile labels=7",
                         "analytics:levelUp",
                         "attribution:levelUp",
                         "newLevel labels=7",
                         "gamecenter:report",
                         "profile labels=7",
                         "profile labels=7",
                         "tasks:Accumulate",
                         "end labels=12",
                     }));
}

}  // namespace
