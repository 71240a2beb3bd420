// The shipped strings table has a text for every key the catalogue looks up, so no key shows on screen.
#include <gtest/gtest.h>

#include "catalogue/BHLevel.h"
#include "catalogue/BHPlantEnums.h"
#include "platform/core/Journal.h"
#include "progression/BHSingleLevelAchievement.h"
#include "support/GameTest.h"

namespace {

class CatalogueShippedTexts : public testing_support::GameTest {};

TEST_F(CatalogueShippedTexts, NoCatalogueKeyIsMissing) {
  for (BHLevel level : allCases<BHLevel>()) {
    EXPECT_NE(message(level), messageKey(level));
    if (auto texts = bonusTexts(level)) {
      auto keys = bonusTextKeys(level);
      EXPECT_NE(texts->first, keys->first);
      EXPECT_NE(texts->second, keys->second);
    }
  }
  for (BHBoosterType booster : allCases<BHBoosterType>()) EXPECT_NE(title(booster), titleKey(booster));
  for (BHSingleLevelAchievement achievement : allCases<BHSingleLevelAchievement>()) {
    EXPECT_NE(title(achievement), titleKey(achievement));
  }
  EXPECT_EQ(plat::Journal::shared().count("string", "missing"), 0u);
}

}  // namespace
