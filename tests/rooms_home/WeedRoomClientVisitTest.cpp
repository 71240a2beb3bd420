// The road of one client visit through the whole game: the weed room seats a client, a tap serves it, the sale
// changes the values the dashboard shows and the store keeps, and closing the client brings the room back with
// its clients manager armed again.
#include <gtest/gtest.h>

#include "app/BHShowRoom.h"
#include "clients/BHWeedClientViewController.h"
#include "clients/BHWeedClientsManager.h"
#include "hud/BHDashboardViewController.h"
#include "profile/containers/BHClientsContainer.h"
#include "rooms_home/WeedRoomFixture.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHOutlineLabel.h"

namespace app_test {
namespace {

TEST_F(WeedRoomTest, OneClientVisitFromTheDoorToTheSaleAndBack) {
  auto user = BHProfile::user();
  user->setLevel(BHLevel::High);
  user->setFreeWeed(50);
  auto& room = weedRoom();
  BHTutorialManager::shared().activeTask = nullptr;
  auto& manager = BHWeedClientsManager::shared();
  int shown = 0;
  auto observer = showRoomSubject().publisher().sink([&](const BHNotificationShowRoom&) { ++shown; });

  for (int i = 0; i < 60 && room.clientViews.empty(); ++i) app.advance(5);
  ASSERT_FALSE(room.clientViews.empty()) << "the manager seats a client after its delay";
  const auto [door, figure] = *room.clientViews.begin();
  EXPECT_EQ(user->clientsContainer->weedClients.at(door), figure->client) << "the queue is stored";
  app.advance(1);
  render("weed-room-client.png");

  const BHClient client = figure->client;
  app.tap(figure->superview()->convert(figure->center(), nullptr));
  app.advance(1);
  auto* screen = top<BHWeedClientViewController>();
  ASSERT_NE(screen, nullptr) << "a tap serves the client and opens its screen";
  EXPECT_EQ(screen->client, client);
  EXPECT_EQ(manager.clientsTimer, nullptr) << "no next client while this one is served";
  EXPECT_FALSE(user->clientsContainer->weedClients.contains(door));

  if (!screen->jointButton->isHidden()) {
    ASSERT_TRUE(app.tap("weedclient.joint"));
  }
  app.advance(1);
  const BHDealAmounts deal = screen->dealAmounts();
  ASSERT_GT(deal.amount, 0);
  const int64_t cash = user->totalCash(), weed = user->totalWeed(), xp = user->xp();
  const int64_t respect = user->clientRespect(client);
  ASSERT_TRUE(app.tap("client.sell"));
  EXPECT_EQ(user->totalCash(), cash + deal.price);
  EXPECT_EQ(user->totalWeed(), weed - deal.amount);
  EXPECT_GT(user->xp(), xp);
  EXPECT_NE(user->clientRespect(client), respect);
  bool floated = false;
  for (int step = 0; step < 20 && !floated; ++step) {
    app.advance(0.1);
    for (const auto& view : app.window().subviews()) {
      auto* label = dynamic_cast<BHOutlineLabel*>(view.get());
      floated = floated || (label && label->text().find(std::to_string(deal.price)) != std::string::npos);
    }
  }
  EXPECT_TRUE(floated) << "the cash gain floats over the screen";
  auto dashboard = std::dynamic_pointer_cast<BHDashboardViewController>(main_->dashboardViewController.lock());
  ASSERT_TRUE(dashboard);

  app.advance(4);
  EXPECT_EQ(shown, 1) << "closing the client brings the room back";
  EXPECT_EQ(top<BHWeedClientViewController>(), nullptr);
  EXPECT_EQ(dashboard->cashLabel->text(), std::to_string(user->totalCash()));
  EXPECT_NE(manager.clientsTimer, nullptr) << "the manager waits for the next client";
  const auto& storage = user->storage();
  EXPECT_EQ(storage.integerForKey("kCash") + storage.integerForKey("kSavedCash"), cash + deal.price);
  EXPECT_EQ(storage.integerForKey("kWeed") + storage.integerForKey("kSavedWeed"), weed - deal.amount);
}

}  // namespace
}  // namespace app_test
