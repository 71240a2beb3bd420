// What waits over a started game's room for the player's answer tells the log where a tap answers it, as a tool that
// drives the game in a window reads it (tools/room-cpu): answered one after the other by a tap at the point the log
// names, the lesson's bubbles and the day's gift each close, and the room is left alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "app/AppShellFixture.h"
#include "app/NewGameAtLevel.h"
#include "hud/BHDailyVipBonusPopup.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace app_test {
namespace {

class PopUpLogTest : public AppShellTest {};

// The pop-ups the log shows up: each name with the point a tap answers it at (none: nothing on it does).
std::map<std::string, std::optional<plat::Point>> openPopUps(const plat::LogCapture& log) {
  static const std::regex shows(R"(pop-up: (.*) shows, answered by a tap at (-?\d+),(-?\d+))");
  static const std::regex untapped(R"(pop-up: (.*) shows, with nothing on it to tap)");
  static const std::regex gone(R"(pop-up: (.*) is gone)");
  std::map<std::string, std::optional<plat::Point>> open;
  for (const auto& line : log.lines()) {
    std::smatch m;
    if (std::regex_match(line.message, m, shows)) {
      open[m[1]] = plat::Point{std::stod(m[2]), std::stod(m[3])};
    } else if (std::regex_match(line.message, m, untapped)) {
      open[m[1]] = std::nullopt;
    } else if (std::regex_match(line.message, m, gone)) {
      open.erase(m[1]);
    }
  }
  return open;
}

TEST_F(PopUpLogTest, EachPopUpOverAStartedGamesRoomClosesAtTheTapTheLogNames) {
  plat::LogCapture log;
  startNewGameAtLevel(6);
  plat::Settings::shared().set("services.tracking.status", "denied");
  nav = std::dynamic_pointer_cast<plat::NavigationController>(plat::Storyboard::named("Main")->instantiateInitial());
  app.setRoot(nav);
  app.drain();
  nav->performSegue(rawValue(BHSegue::MainSegue));

  std::vector<std::string> closed;
  for (int second = 0; second < 30; ++second) {
    app.advance(1);
    for (const auto& [name, at] : openPopUps(log)) {
      ASSERT_TRUE(at) << name << " has nothing on it to tap";
      app.tap(*at);
      app.advance(1);
      EXPECT_FALSE(openPopUps(log).contains(name)) << name << " stays after a tap at " << at->x << ", " << at->y;
      closed.push_back(name);
      break;
    }
  }
  EXPECT_TRUE(openPopUps(log).empty());
  const auto among = [&](const std::string& part) {
    return std::any_of(closed.begin(), closed.end(),
                       [&](const std::string& name) { return name.find(part) != name.npos; });
  };
  EXPECT_TRUE(among("the lesson's bubble")) << ::testing::PrintToString(closed);
  EXPECT_TRUE(among("the daily gift")) << ::testing::PrintToString(closed);
  EXPECT_FALSE(BHDailyVipBonusPopup::isBonusDue()) << "the gift was claimed";
}

}  // namespace
}  // namespace app_test
