// The trophies' recheck at load: progress already stored that covers a level wins it.
#include "progression/BHTrophyManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "profile/ProfileFixture.h"

namespace {

using Trophy = BHTrophyType;

class BHTrophyManagerTest : public profile_test::ProfileFixture {};

TEST_F(BHTrophyManagerTest, StoredProgressThatCoversALevelWinsItAtTheRecheck) {
  // Conman's thresholds are 10, 20 and 40: 70 in all.
  struct Case {
    std::optional<Trophy> level;  // none: no entry
    int64_t progress;
    std::optional<Trophy> after;
    int64_t progressAfter;
  };
  const std::vector<Case> cases{
      {std::nullopt, 9, std::nullopt, 9},        // short of Bronze: nothing changes
      {std::nullopt, 10, Trophy::Bronze, 0},     // reaching the next level stores it, less its threshold
      {std::nullopt, 15, Trophy::Bronze, 5},     // never a negative rest
      {Trophy::Bronze, 25, Trophy::Silver, 5},   // past Silver: the rest is kept
      {Trophy::Silver, 39, Trophy::Silver, 39},  // short of Gold
      {Trophy::Silver, 70, Trophy::Gold, 0},     // every threshold covered: Gold, from 0
      {std::nullopt, 70, Trophy::Gold, 0},      {Trophy::Gold, 500, Trophy::Gold, 500},  // nothing left to win
  };
  for (const Case& c : cases) {
    auto player = BHProfile::user();
    player->setTrophys(c.level ? std::map<BHTrophy, int64_t>{{BHTrophy::Conman, rawValue(*c.level)}}
                               : std::map<BHTrophy, int64_t>{});
    player->setTrophysProgress({{BHTrophy::Conman, c.progress}});
    std::vector<std::string> sent;
    auto subscription =
        BHTrophyManager::shared().updateSignal.publisher().sink([&](const std::string& id) { sent.push_back(id); });
    BHTrophyManager::shared().recheckTrophyLevels();
    auto level = player->trophys().find(BHTrophy::Conman);
    EXPECT_EQ(level == player->trophys().end() ? std::nullopt : fromRaw<Trophy>(level->second), c.after) << c.progress;
    EXPECT_EQ(player->trophysProgress().at(BHTrophy::Conman), c.progressAfter) << c.progress;
    const bool changed = c.after != c.level;
    EXPECT_EQ(sent, changed ? std::vector<std::string>{"trophy_bh2_conman"} : std::vector<std::string>{}) << c.progress;
  }
}

}  // namespace
