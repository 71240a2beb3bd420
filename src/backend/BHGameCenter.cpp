#include "backend/BHGameCenter.h"

#include "platform/core/Journal.h"

BHGameCenter& BHGameCenter::shared() {
  static BHGameCenter* manager = new BHGameCenter();
  return *manager;
}

void BHGameCenter::reportAchievement(BHSingleLevelAchievement achievement, bool showsCompletionBanner) {
  plat::Journal::shared().record("gamecenter", "reportAchievement",
                                 {{"id", rawValue(achievement)}, {"banner", showsCompletionBanner}, {"percent", 100}});
}
