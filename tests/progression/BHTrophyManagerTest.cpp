// The trophies' recheck at load: progress already stored that covers a level wins it.
#include "progression/BHTrophyManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "profile/ProfileFixture.h"

namespace {

using T = BHTrophyType;

class BHTrophyManagerTest : public profile_test::ProfileFixture {};

TEST_F(BHTrophyManagerTest, StoredProgressThatCoversALevelWinsItAtTheRecheck) {
  // Conman's thresholds are 10, 20 and 40: 70 in all.
  struct Case {
    std::optional<T> level;  // none: no entry
    int64_t progress;
    std::optional<T> after;
    int64_t progressAfter;
  };
  const std::vector<Case> cases{
      {std::nullopt, 9, std::nullopt, 9},  // short of Bronze: nothing changes
      {std::nullopt, 10, T::Bronze, 0},    // reaching the next level stores it, less its threshold
      {std::nullopt, 15, T::Bronze, 5},    // never a negative rest
      {T::Bronze, 25, T::Silver, 5},       // past Silver: the rest is kept
      {T::Silver, 39, T::Silver, 39},      // short of Gold
      {T::Silver, 70, T::Gold, 0},         // every threshold covered: Gold, from 0
      {std::nullopt, 70, T::Gold, 0},     {T::Gold, 500, T::Gold, 500},  // nothing left to win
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
    EXPECT_EQ(level == player->trophys().end() ? std::nullopt : fromRaw<T>(level->second), c.after) << c.progress;
    EXPECT_EQ(player->trophysProgress().at(BHTrophy::Conman), c.progressAfter) << c.progress;
    const bool changed = c.after != c.level;
    EXPECT_EQ(sent, changed ? std::vector<std::string>{"trophy_bh2_conman"} : std::vector<std::string>{}) << c.progress;
  }
}

}  // namespace
