// The door button, pressed from the plants' end of the weed room, brings the room to its door end with every layer
// of it drawn there, at every level: the layers of a room that grew (the backyard door, the basement) as well.
#include <gtest/gtest.h>

#include "app/AppShellFixture.h"
#include "app/NewGameAtLevel.h"
#include "platform/core/Settings.h"
#include "rooms_home/BHPlantsLocationViewController.h"

namespace app_test {
namespace {

class DoorButtonTest : public AppShellTest, public ::testing::WithParamInterface<int> {};

TEST_P(DoorButtonTest, FromThePlantsTheDoorButtonShowsTheDoorEndOfTheRoom) {
  startNewGameAtLevel(GetParam());
  // Tracking answered before: no question of the first level stands over the buttons.
  plat::Settings::shared().set("services.tracking.status", "denied");
  auto& main = mainScreen();
  auto room = std::dynamic_pointer_cast<BHPlantsLocationViewController>(main.locationViewController.lock());
  ASSERT_TRUE(room);
  ASSERT_TRUE(app.tap("dashboard.scrollToTop"));
  app.advance(2);
  ASSERT_TRUE(app.tap("dashboard.scrollToBottom"));
  app.advance(2);
  ASSERT_FALSE(room->backgroundScrollViews.empty());
  for (size_t i = 0; i < room->backgroundScrollViews.size(); ++i) {
    const plat::ScrollView& layer = *room->backgroundScrollViews[i];
    if (layer.isHidden()) continue;
    const double width = layer.frame().size.width;
    const double travel = layer.contentSize().width - width;
    SCOPED_TRACE("layer " + std::to_string(i));
    EXPECT_GE(layer.contentSize().width, width) << "the layer's picture covers the screen";
    EXPECT_GE(layer.contentOffset().x, 0);
    EXPECT_LE(layer.contentOffset().x, std::max(0.0, travel) + 0.5) << "no further than its picture reaches";
    EXPECT_NEAR(layer.contentOffset().x, std::max(0.0, travel), 0.5) << "at the door end";
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, DoorButtonTest, ::testing::Values(1, 2, 12, 52),
                         [](const ::testing::TestParamInfo<int>& level) {
                           return "Level" + std::to_string(level.param);
                         });

}  // namespace
}  // namespace app_test
