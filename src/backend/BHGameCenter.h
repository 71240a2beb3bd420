#pragma once
// The Game Center manager. Reports go to the platform's Game Center service once it is wired in; until then
// each report is recorded in the journal (channel "gamecenter"), which is all the game relies on: nothing is
// returned and failures are not reported back.
#include "progression/BHSingleLevelAchievement.h"

class BHGameCenter {
 public:
  static BHGameCenter& shared();

  // Reports the achievement at 100 percent for the local player, with or without the completion banner.
  void reportAchievement(BHSingleLevelAchievement achievement, bool showsCompletionBanner);

 private:
  BHGameCenter() = default;
};
