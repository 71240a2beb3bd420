#include "backend/BHGameCenter.h"

#include <array>
#include <string>

#include "platform/core/Dispatch.h"
#include "platform/core/Journal.h"
#include "platform/services/GameCenter.h"
#include "profile/BHProfile.h"

namespace {

constexpr std::array<std::string_view, 4> kLeaderboardIds{"bh2_leaderboard_weed", "bh2_leaderboard_shroom",
                                                          "bh2_leaderboard_cash", "bh2_leaderboard_coins"};

}  // namespace

BHGameCenter& BHGameCenter::shared() {
  static BHGameCenter* manager = new BHGameCenter();
  return *manager;
}

void BHGameCenter::reportAchievement(BHSingleLevelAchievement achievement, bool showsCompletionBanner) {
  plat::Journal::shared().record("gamecenter", "reportAchievement",
                                 {{"id", rawValue(achievement)}, {"banner", showsCompletionBanner}, {"percent", 100}});
}

// The achievement ids and thresholds of the trophy levels join with the trophies; until then the report is recorded
// with what identifies it.
void BHGameCenter::reportTrophyLevel(BHTrophyType level, BHTrophy trophy) {
  plat::Journal::shared().record("gamecenter", "reportTrophyLevel",
                                 {{"trophy", rawValue(trophy)}, {"level", rawValue(level)}});
}

void BHGameCenter::reportTrophyProgress(BHTrophy trophy) {
  const auto& progress = BHProfile::user()->trophysProgress();
  auto it = progress.find(trophy);
  plat::Journal::shared().record("gamecenter", "reportTrophyProgress",
                                 {{"trophy", rawValue(trophy)}, {"progress", it == progress.end() ? 0 : it->second}});
}

bool BHGameCenter::isLocalPlayerAuthenticated() { return plat::GameCenter::shared().localPlayer().authenticated; }

void BHGameCenter::submitScore(int leaderboardKind, int64_t score) {
  if (leaderboardKind < 0 || leaderboardKind >= static_cast<int>(kLeaderboardIds.size())) return;
  std::string id(kLeaderboardIds[static_cast<size_t>(leaderboardKind)]);
  plat::dispatch::background([id, score] {
    plat::GameCenter::shared().loadLeaderboards(
        {id}, [score](std::vector<std::string> boards, std::optional<plat::Error> error) {
          if (error || boards.empty()) return;
          plat::GameCenter::shared().submitScore(score, 0, {boards.front()}, [](std::optional<plat::Error>) {});
        });
  });
}
