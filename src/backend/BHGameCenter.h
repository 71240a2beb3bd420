#pragma once
// The Game Center manager. Reports go to the platform's Game Center service once it is wired in; until then
// each report is recorded in the journal (channel "gamecenter"), which is all the game relies on: nothing is
// returned and failures are not reported back.
#include <cstdint>

#include "progression/BHSingleLevelAchievement.h"
#include "progression/BHTrophy.h"

class BHGameCenter {
 public:
  static BHGameCenter& shared();

  // Reports the achievement at 100 percent for the local player, with or without the completion banner.
  void reportAchievement(BHSingleLevelAchievement achievement, bool showsCompletionBanner);
  // The trophy's level reached, and the progress of the shown profile towards its next level.
  void reportTrophyLevel(BHTrophyType level, BHTrophy trophy);
  void reportTrophyProgress(BHTrophy trophy);

  // The profile's four leaderboards, by kind.
  static constexpr int kWeedLeaderboard = 0;
  static constexpr int kAlienWeedLeaderboard = 1;
  static constexpr int kCashLeaderboard = 2;
  static constexpr int kCoinsLeaderboard = 3;
  // Whether the platform's local player is signed in; callers submit scores only then.
  static bool isLocalPlayerAuthenticated();
  // Submits the local player's score to the leaderboard of that kind, in the background; a failure ends it
  // quietly. An unknown kind is ignored.
  void submitScore(int leaderboardKind, int64_t score);

 private:
  BHGameCenter() = default;
};
