#pragma once
// The app shell's fixture with the local time zone pinned, so the wall-clock times of the daily bonus are fixed.
#include <string>

#include "app/AppShellFixture.h"
#include "catalogue/BHSound.h"
#include "platform/core/Calendar.h"
#include "platform/core/Journal.h"

namespace hud_test {

class HudTest : public app_test::AppShellTest {
 protected:
  void SetUp() override {
    AppShellTest::SetUp();
    savedZone_ = plat::TimeZone::current();
    plat::TimeZone::setCurrent("Europe/Berlin");
  }
  void TearDown() override {
    plat::TimeZone::setCurrent(savedZone_);
    AppShellTest::TearDown();
  }

  // Local wall time on a day of March 2027, far from the daylight-saving changes.
  static plat::Date march(int day, int hour, int minute) { return localDate(2027, 3, day, hour, minute); }

  // Whether the sound was asked for since the journal was last cleared.
  static bool soundRequested(BHSound sound) {
    for (const auto& entry : plat::Journal::shared().entries("sound")) {
      auto named = entry.args.find("sound");
      if (entry.name == name(sound) || (named != entry.args.end() && named->second == plat::Value(name(sound))))
        return true;
    }
    return false;
  }

 private:
  std::string savedZone_;
};

}  // namespace hud_test
