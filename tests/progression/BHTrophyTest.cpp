// The trophies' fixed tables and texts.
#include "progression/BHTrophy.h"

#include <gtest/gtest.h>

#include "support/GameTest.h"

namespace {

class BHTrophyTest : public testing_support::GameTest {};

TEST_F(BHTrophyTest, EachLevelHasItsThresholdExperienceGameCenterIdAndCup) {
  using L = BHTrophyType;
  struct Case {
    BHTrophy trophy;
    L level;
    int64_t threshold, xp;
    const char* gameCenterId;
    const char* image;
  };
  const Case cases[] = {
      {BHTrophy::Smoker, L::Silver, 500, 50, "BH2_ROLL_JOINTS_SILVER", "trophy_smoker_silver"},
      {BHTrophy::MoneyMaker, L::Bronze, 100000, 100, "BH2_MONEY_MAKER_BRONZE", "trophy_money_maker_bronze"},
      {BHTrophy::AlienSmoker, L::Gold, 600, 200, "BH2_ALIEN_SMOKER_GOLD", "trophy_alien_joint_gold"},
      // The dabber shows the alien vape's cups and the alien vape the dab rig's.
      {BHTrophy::Dabber, L::Bronze, 150, 75, "BH2_DABBER_BRONZE", "trophy_alien_vape_bronze"},
      {BHTrophy::AlienVape, L::Silver, 300, 300, "BH2_ALIEN_VAPER_SILVER", "trophy_alien_dabrig_silver"},
      {BHTrophy::WeedDJ, L::Gold, 200, 100, "BH2_WEEDJ_GOLD", "trophy_weedj_gold"},
      {BHTrophy::TrueDealer, L::Gold, 5000, 150, "BH2_TRU_DEALER_GOLD", "trophy_tru_dealer_gold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gameCenterId);
    EXPECT_EQ(threshold(c.trophy, c.level), c.threshold);
    EXPECT_EQ(xpReward(c.trophy, c.level), c.xp);
    EXPECT_EQ(gameCenterId(c.trophy, c.level), c.gameCenterId);
    EXPECT_EQ(trophyImageName(c.trophy, c.level), c.image);
  }
  // No level, or the trophy None: never reached, worth nothing, no id and no cup.
  for (auto [trophy, level] : {std::pair{BHTrophy::Smoker, L::None}, std::pair{BHTrophy::None, L::Bronze}}) {
    EXPECT_EQ(threshold(trophy, level), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(xpReward(trophy, level), 0);
    EXPECT_EQ(gameCenterId(trophy, level), std::nullopt);
    EXPECT_EQ(trophyImageName(trophy, level), std::nullopt);
  }
  EXPECT_EQ(allTrophies().size(), 14u);
  EXPECT_EQ(allTrophies().front(), BHTrophy::Smoker);
  EXPECT_EQ(allTrophies().back(), BHTrophy::TrueDealer);
}

TEST_F(BHTrophyTest, TitlesNameTheLevelAndDescriptionsAskForItsThreshold) {
  EXPECT_EQ(title(BHTrophy::Smoker, BHTrophyType::Bronze), "Smoker (Bronze)");
  EXPECT_EQ(title(BHTrophy::TrueDealer, BHTrophyType::None), "True Dealer (None)");
  EXPECT_EQ(title(BHTrophy::None, BHTrophyType::Gold), " (Gold)");
  EXPECT_EQ(descriptionText(BHTrophy::Smoker, BHTrophyType::Silver), "Roll 500 joints with your clients.");
  EXPECT_EQ(descriptionText(BHTrophy::MoneyMaker, BHTrophyType::Bronze), "Earn 100000 cash.");
  // Every trophy has both texts in the strings table.
  for (BHTrophy trophy : allTrophies()) {
    EXPECT_NE(title(trophy, BHTrophyType::Bronze).find("trophy_"), 0u) << rawValue(trophy);
    EXPECT_EQ(descriptionText(trophy, BHTrophyType::Gold).find("%"), std::string::npos) << rawValue(trophy);
    EXPECT_NE(descriptionText(trophy, BHTrophyType::Gold).find(std::to_string(threshold(trophy, BHTrophyType::Gold))),
              std::string::npos)
        << rawValue(trophy);
  }
}

TEST_F(BHTrophyTest, TheVinylMultiplierGoesByTheRecordsPosition) {
  const std::pair<BHVinyl, int> cases[] = {
      {BHVinyl::None, 0},          {BHVinyl::BH1Pack, 0},    {BHVinyl::BH1NeverFeeling, 1},
      {BHVinyl::GetHighWithMe, 1}, {BHVinyl::EaseMyMind, 2}, {BHVinyl::SmokeAnotherDarkside, 3},
      {BHVinyl::SmokeAndFuck, 1},  {BHVinyl::AllNight, 0},   {BHVinyl::TopOff, 0},
      {BHVinyl::ThinkinLately, 1}, {BHVinyl::Liquified, 3},  {BHVinyl::WhatIf, 3},
      {BHVinyl::Lunaverde, 1},     {BHVinyl::EsmTheme, 2},
  };
  for (auto [vinyl, multiplier] : cases) EXPECT_EQ(trophyVinylMultiplier(vinyl), multiplier) << rawValue(vinyl);
}

}  // namespace
