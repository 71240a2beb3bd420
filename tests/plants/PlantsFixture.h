#pragma once
// A fresh profile over an in-memory store, fresh plant managers and no running plant tick, with helpers to
// stock seeds and to read what the journal recorded.
#include <string>
#include <vector>

#include "audio/BHSoundManager.h"
#include "plants/BHAlienWeedManager.h"
#include "plants/BHBackyardWeedManager.h"
#include "plants/BHBasementWeedManager.h"
#include "plants/BHWeedManager.h"
#include "plants/BHWeedTimerManager.h"
#include "platform/core/Journal.h"
#include "profile/ProfileFixture.h"
#include "profile/containers/BHAlienWeedContainer.h"

namespace plants_test {

class PlantsFixture : public profile_test::ProfileFixture {
 protected:
  static std::shared_ptr<BHProfile> profile() { return BHProfile::current(); }
  static void stock(std::string_view key, int64_t count) { BHProfile::user()->addStock(std::string(key), count); }
  static double now() { return plat::now().sinceEpoch; }

  static std::vector<plat::JournalEntry> journal(std::string_view channel) {
    return plat::Journal::shared().entries(channel);
  }
};

}  // namespace plants_test
