#include <gtest/gtest.h>

#include "catalogue/CatalogueTableTest.h"
#include "progression/BHSingleLevelAchievement.h"

namespace {

using Achievement = BHSingleLevelAchievement;

TEST(BHSingleLevelAchievement, GameCenterIdsStickersAndExperience) {
  struct Row {
    std::string_view id;
    Achievement achievement;
    std::string_view sticker;
    int xp;
  };
  const Row rows[] = {
      {"bh2_achievement_tutorial_complete", Achievement::TutorialComplete, "sticker_10", 0},
      {"bh2_achievement_open_lockerroom", Achievement::OpenLockerRoom, "sticker_5", 25},
      {"bh2_achievement_open_backyard", Achievement::OpenBackyard, "sticker_1", 25},
      {"bh2_achievement_open_hashienda", Achievement::OpenHashienda, "sticker_4", 25},
      {"bh2_achievement_open_rv", Achievement::OpenRV, "sticker_6", 25},
      {"bh2_achievement_open_spacebar", Achievement::OpenSpaceBar, "sticker_9", 25},
      {"bh2_achievement_open_skaters", Achievement::OpenSkatersGame, "sticker_8", 25},
      {"bh2_achievement_open_basketball", Achievement::OpenBasketballGame, "sticker_3", 25},
      {"bh2_achievement_score_1000_points_skaters", Achievement::Score1000PointsSkaters, "sticker_7", 50},
      {"bh2_achievement_score_100_points_basketball", Achievement::Score100PointsBasketball, "sticker_2", 50},
      {"bh2_achievement_gather_10000_weed_machine", Achievement::Gather500000CashFromWeedMachine, "sticker_11", 100},
  };
  catalogue_test::StringTable<Achievement> table;
  for (const Row& row : rows) {
    table.emplace_back(row.id, row.achievement);
    EXPECT_EQ(stickerName(row.achievement), row.sticker) << row.id;
    EXPECT_EQ(xpReward(row.achievement), row.xp) << row.id;
  }
  catalogue_test::expectRawTable(table);
  catalogue_test::expectNoCase<Achievement>(
      {"", "bh2_achievement_open_RV", "open_rv", "bh2_achievement_gather_500000_weed_machine"});
}

class BHSingleLevelAchievementTexts : public catalogue_test::CatalogueStringsTest {};

TEST_F(BHSingleLevelAchievementTexts, TitleAndDescriptionKeys) {
  useConfigStrings("\"bh2_achievement_open_rv_title\" = \"On the Road\";\n");
  EXPECT_EQ(title(Achievement::OpenRV), "On the Road");
  EXPECT_EQ(title(Achievement::OpenBackyard), "bh2_achievement_open_backyard_title");
  EXPECT_EQ(preDescriptionKey(Achievement::OpenRV), "bh2_achievement_open_rv_pre_description");
  EXPECT_EQ(earnedDescriptionKey(Achievement::OpenRV), "bh2_achievement_open_rv_earned_description");
}

}  // namespace
