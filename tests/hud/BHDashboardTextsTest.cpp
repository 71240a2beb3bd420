// The texts the dashboard shows from the strings table: every tutorial bubble the game can publish and every
// subject of the information pop-up has a written text, never its bare key, and the formats take exactly what
// their callers fill in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/BHEdible.h"
#include "catalogue/BHLevel.h"
#include "common/Helpers.h"
#include "plants/BHWeedInfoViewController.h"
#include "platform/core/Strings.h"
#include "support/GameTest.h"
#include "tutorial/BHTutorialBubbleText.h"
#include "tutorial/BHTutorialTaskType.h"

namespace {

class DashboardTextsTest : public testing_support::GameTest {
 protected:
  static std::string text(std::string_view key) { return plat::Localizer::shared().text(key); }
  // A text shown as it stands: written (not its key) and free of directives a formatter should have replaced.
  static void expectFinished(const std::string& shown, std::string_view key) {
    EXPECT_NE(shown, key);
    EXPECT_FALSE(shown.empty()) << key;
    EXPECT_EQ(shown.find('%'), std::string::npos) << key << ": " << shown;
  }
};

TEST_F(DashboardTextsTest, EveryTutorialBubbleHasAWrittenText) {
  for (BHTutorialText tutorialText : allCases<BHTutorialText>()) {
    // Neither is shown by its key: None shows no bubble, and the level-up format only makes keys.
    if (tutorialText == BHTutorialText::None || tutorialText == BHTutorialText::NewLevelStarted) continue;
    const std::string_view key = rawValue(tutorialText);
    const std::string shown = BHTutorialBubbleText{.tutorialText = tutorialText}.text();
    if (tutorialText == BHTutorialText::WelcomeBackBuyClientItem) {
      // Filled with the item's title, then the offering client's door name.
      const std::string filled = fillingPlaceholders(shown, {"a phone", "Ricky"});
      EXPECT_NE(filled.find("a phone"), std::string::npos) << filled;
      EXPECT_NE(filled.find("Ricky"), std::string::npos) << filled;
      expectFinished(filled, key);
    } else {
      expectFinished(shown, key);
    }
  }
}

TEST_F(DashboardTextsTest, EveryLevelUpBubbleHasAWrittenText) {
  // The format takes the level's number and the bubble's (1 to 3) and makes the key of that bubble.
  const std::string format = text(rawValue(BHTutorialText::NewLevelStarted));
  int levels = 0;
  for (BHLevel level : allCases<BHLevel>()) {
    if (rawValue(level) <= 3) continue;  // the first levels have their own lessons
    ++levels;
    for (int64_t bubble = 1; bubble <= 3; ++bubble) {
      const std::string key = fillingPlaceholders(format, {int64_t{rawValue(level)}, bubble});
      EXPECT_EQ(key, "new_level_started_" + std::to_string(rawValue(level)) + "_message_" + std::to_string(bubble));
      expectFinished(BHTutorialBubbleText{.rawText = key}.text(), key);
    }
  }
  EXPECT_GT(levels, 0);
}

TEST_F(DashboardTextsTest, EverySubjectOfTheInformationPopUpIsWritten) {
  std::vector<std::shared_ptr<BHWeedInfoViewController>> popups;
  for (BHWeedInfo weed : {BHWeedInfo::Weed, BHWeedInfo::AlienWeed}) {
    popups.push_back(std::make_shared<BHWeedInfoViewController>());
    popups.back()->weedInfo = weed;
  }
  for (BHEdible edible : allCases<BHEdible>()) {
    popups.push_back(std::make_shared<BHWeedInfoViewController>());
    popups.back()->edibleInfo = edible;
  }
  popups.push_back(std::make_shared<BHWeedInfoViewController>());
  popups.back()->plasmaInfo = BHPlasmaInfo::plasma;
  for (const auto& popup : popups) {
    popup->loadViewIfNeeded();
    for (const auto& label : {popup->typeLabel, popup->titleLabel, popup->descriptionLabel}) {
      const std::string shown = label->text();
      // Keys are written in snake case; none of the texts is.
      EXPECT_EQ(shown.find('_'), std::string::npos) << shown;
      expectFinished(shown, "");
    }
  }
}

}  // namespace
