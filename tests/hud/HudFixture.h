#pragma once
// The app shell's fixture with the local time zone pinned, so the wall-clock times of the daily bonus are fixed.
#include <string>

#include "app/AppShellFixture.h"
#include "platform/core/Calendar.h"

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

 private:
  std::string savedZone_;
};

}  // namespace hud_test
