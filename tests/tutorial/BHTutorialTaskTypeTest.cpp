#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/Strings.h"
#include "support/GameTest.h"
#include "tutorial/BHTutorialBubbleText.h"
#include "tutorial/BHTutorialTaskType.h"

namespace {

class BHTutorialTaskTypeTest : public testing_support::GameTest {};

TEST_F(BHTutorialTaskTypeTest, TypesComeFromTheirStringsExactly) {
  struct Case {
    std::string_view raw;
    std::optional<BHTutorialTaskType> type;
  };
  for (const Case& c :
       {Case{"level_1", BHTutorialTaskType::Level1}, Case{"Level1", std::nullopt}, Case{"", BHTutorialTaskType::None},
        Case{"level_1 ", std::nullopt}, Case{"spacecrystallizer_bought", BHTutorialTaskType::SpaceCrystallizerBought},
        Case{"spacecrystallize_bought", std::nullopt},
        Case{"weed_machine_tap_in_progress", BHTutorialTaskType::WeedMachineTapInProgess},
        Case{"reminde_rack_start", BHTutorialTaskType::RackStartReminder},
        Case{"dope_scienceInterior_bought", BHTutorialTaskType::DopeScienceInteriorBought},
        Case{"hint_on_tap_speakers", BHTutorialTaskType::HintOnTapSpeakers}}) {
    EXPECT_EQ(fromRaw<BHTutorialTaskType>(c.raw), c.type) << c.raw;
  }
}

TEST_F(BHTutorialTaskTypeTest, TextsKeepTheirKeysOddSpellingsIncluded) {
  struct Case {
    BHTutorialText text;
    std::string_view key;
  };
  for (const Case& c :
       {Case{BHTutorialText::SpaceCrystallizerBought, "spacecrystallize_bought"},
        Case{BHTutorialText::LetsSeeIfWeHaveEnoughWeed, "if_we_have_enough"},
        Case{BHTutorialText::NeedSoundSystem, "need_turtnables_and_speakers"},
        Case{BHTutorialText::BasementHashSetIsNotFull, "basement_hash_tip"},
        Case{BHTutorialText::MedcabinetTap1, "med_cabinet_tap1"}, Case{BHTutorialText::TapOnRack1, "rack_tutorial1"},
        Case{BHTutorialText::NewLevelStarted, "new_level_started_%d_message_%d"},
        Case{BHTutorialText::DopeScienceInteriorBought, "dope_science_interior_bought"},
        Case{BHTutorialText::SpeakersMaxXpTip, "speakers_max_xp_tip"}}) {
    EXPECT_EQ(rawValue(c.text), c.key);
    EXPECT_EQ(fromRaw<BHTutorialText>(c.key), c.text) << c.key;
  }
  EXPECT_EQ(fromRaw<BHTutorialText>("spacecrystallizer_bought"), std::nullopt);
}

// Every string leads back to its own case: a slip in the tables (two cases sharing a string) would make one of
// them unreachable from storage.
TEST_F(BHTutorialTaskTypeTest, EveryCaseRoundTripsThroughItsString) {
  std::set<std::string_view> typeStrings;
  for (const auto type : allCases<BHTutorialTaskType>()) {
    EXPECT_EQ(fromRaw<BHTutorialTaskType>(rawValue(type)), type) << rawValue(type);
    EXPECT_TRUE(typeStrings.insert(rawValue(type)).second) << rawValue(type);
  }
  for (const auto text : allCases<BHTutorialText>()) {
    EXPECT_EQ(fromRaw<BHTutorialText>(rawValue(text)), text) << rawValue(text);
  }
  EXPECT_EQ(allCases<BHTutorialTaskType>().back(), BHTutorialTaskType::HintOnTapSpeakers);
  EXPECT_EQ(allCases<BHTutorialText>().back(), BHTutorialText::SpeakersMaxXpTip);
}

TEST_F(BHTutorialTaskTypeTest, ABubbleShowsTheTableTextOfItsRawKeyElseOfItsTextElseTheKeyItself) {
  const std::string known = plat::Localizer::shared().text("duration_sec");
  ASSERT_NE(known, "duration_sec");
  const std::string plant = plat::Localizer::shared().text("tap_to_plant");
  ASSERT_NE(plant, "tap_to_plant");
  struct Case {
    BHTutorialBubbleText bubble;
    std::string shown;
  };
  for (const Case& c : {Case{{.tutorialText = BHTutorialText::TapToPlant}, plant},
                        Case{{.tutorialText = BHTutorialText::TapToPlant, .rawText = "duration_sec"}, known},
                        Case{{.rawText = "Level 7, message 2"}, "Level 7, message 2"}}) {
    EXPECT_EQ(c.bubble.text(), c.shown);
  }
}

}  // namespace
