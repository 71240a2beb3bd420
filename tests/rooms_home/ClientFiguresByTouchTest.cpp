// The clients waiting at the weed room's doors, under the real dashboard, taken by touch: a tap anywhere on a
// figure's picture opens that client at the first tap, at every door, and a flick that starts on a figure scrolls
// the room, gliding on after release, as one over the floor does.
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "clients/BHClientViewController.h"
#include "clients/BHWeedClientsManager.h"
#include "profile/containers/BHClientsContainer.h"
#include "rooms_home/WeedRoomFixture.h"
#include "support/ScreenChecks.h"

namespace app_test {
namespace {

class ClientFiguresByTouchTest : public WeedRoomTest {
 protected:
  void SetUp() override {
    WeedRoomTest::SetUp();
    BHProfile::user()->setLevel(BHLevel::Fertilizers);
  }
  // A client at each door and the room at its doors, the lessons' bubbles closed.
  void clientsAtTheDoors() {
    for (auto [door, client] : kDoors) BHProfile::user()->clientsContainer->setWeedClient(client, door);
    BHWeedClientsManager::shared().update(false);
    app.advance(1);
    while (testing_support::closeLessonBubble(app)) app.advance(1);
  }
  static constexpr std::pair<int64_t, BHClient> kDoors[] = {
      {0, BHClient::Bob}, {1, BHClient::Jane}, {2, BHClient::Ian}};
};

TEST_F(ClientFiguresByTouchTest, ATapAnywhereOnAFigureOpensItsClientAtEveryDoor) {
  auto& room = weedRoom();
  ASSERT_TRUE(app.tap("dashboard.scrollToBottom"));
  app.advance(2);
  // Across the picture and down its height, its lower half too; clear of its top right corner, where the
  // dashboard's pause button and bottles stand over the doors.
  const std::pair<double, double> spots[] = {{0.5, 0.5},  {0.25, 0.35}, {0.5, 0.75},
                                             {0.5, 0.92}, {0.15, 0.6},  {0.3, 0.85}};
  for (auto [door, client] : kDoors) {
    for (auto [across, down] : spots) {
      SCOPED_TRACE(testing::Message() << "door " << door << " at " << across << ", " << down);
      clientsAtTheDoors();
      ASSERT_TRUE(room.clientViews.contains(door));
      const auto& button = *room.clientViews.at(door)->clientButton;
      const plat::Rect picture = button.convert(button.bounds(), nullptr);
      app.tap({picture.minX() + picture.size.width * across, picture.minY() + picture.size.height * down});
      app.advance(1);
      auto* opened = app.topController<BHClientViewController>();
      ASSERT_NE(opened, nullptr) << "the first tap opens the client";
      EXPECT_EQ(opened->client, client);
      opened->dismiss(false);
      app.advance(1);
    }
  }
}

TEST_F(ClientFiguresByTouchTest, AFlickFromAFigureScrollsTheRoomAndCarriesOnAfterReleaseAsOneOverTheFloorDoes) {
  auto& room = weedRoom();
  clientsAtTheDoors();
  auto& plants = *room.plantsViewController.lock()->collectionView;
  const auto& button = *room.clientViews.at(1)->clientButton;
  const plat::Rect picture = button.convert(button.bounds(), nullptr);
  const std::pair<const char*, plat::Point> starts[] = {
      {"the figure's picture", picture.center()},
      {"the figure beside its picture", {picture.minX() - 20, picture.center().y}},
      {"the floor", {120, app.window().bounds().size.height * 0.8}}};
  for (const auto& [name, from] : starts) {
    SCOPED_TRACE(name);
    plants.setContentOffset({plants.contentSize().width / 2, 0});
    app.advance(1);
    const double before = plants.contentOffset().x;
    app.drag(from, {from.x - 150, from.y}, 0.2, 10);
    const double released = plants.contentOffset().x;
    EXPECT_GT(released, before + 50);
    EXPECT_TRUE(plants.isDecelerating());
    app.advance(2);
    EXPECT_GT(plants.contentOffset().x, released + 20) << "the room glides on after the finger lifted";
    EXPECT_EQ(app.topController<BHClientViewController>(), nullptr) << "a drag opens no client";
  }
}

}  // namespace
}  // namespace app_test
