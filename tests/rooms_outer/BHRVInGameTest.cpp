// The RV as the game shows it: loaded by the root screen under the dashboard, its client served into the RV's
// client screen, and its door back to the backyard.
#include <gtest/gtest.h>

#include "app/AppShellFixture.h"
#include "clients/BHRVClientViewController.h"
#include "clients/BHRVClientsManager.h"
#include "hud/BHDashboardViewController.h"
#include "platform/view/Window.h"
#include "profile/containers/BHClientsContainer.h"
#include "rooms_outer/BHRVViewController.h"
#include "ui/BHAlertView.h"

namespace app_test {
namespace {

class BHRVInGameTest : public AppShellTest {};

TEST_F(BHRVInGameTest, TheRootScreenOpensTheRVWhoseClientAndDoorLeadOn) {
  auto player = BHProfile::user();
  player->setLevel(BHLevel::oven);
  player->setItems({BHItem::Grinder, BHItem::Oven});
  player->syncDevices();
  auto& main = mainScreen();
  player->setCurrentRoom(BHRoom::RV, false, std::nullopt);
  app.advance(2);
  auto rv = std::dynamic_pointer_cast<BHRVViewController>(main.locationViewController.lock());
  ASSERT_TRUE(rv);
  if (auto* sticker = app.find(BHAlertView::kAlertId)) sticker->removeFromSuperview();
  EXPECT_FALSE(rv->deviceView(DeviceType::grinder)->isHidden());
  EXPECT_TRUE(rv->deviceView(DeviceType::press)->isHidden()) << "no press owned";
  auto dashboard = std::dynamic_pointer_cast<BHDashboardViewController>(rv->delegate.lock());
  ASSERT_TRUE(dashboard);
  EXPECT_FALSE(dashboard->ediblesScrollView->isHidden());

  BHClientsManager::invalidate(BHRVClientsManager::shared().clientsTimer);
  player->clientsContainer->rvClients = {{0, BHClient::Olivia}};
  BHRVClientsManager::shared().rvClientsQueueSubject.send({{"update", {{0, "olivia"}}}});
  app.advance(1);
  ASSERT_EQ(rv->client, BHClient::Olivia);
  // A touch on the figure itself, through the window as a finger gives it (its bubble covers part of it): the
  // figure is a button in front of the client's touch area, and the tap reaches the client all the same.
  auto& figure = *rv->clientButton;
  const plat::Rect frame = figure.convert(figure.bounds(), nullptr);
  std::optional<plat::Point> onFigure;
  for (double fy = 0.95; fy > 0 && !onFigure; fy -= 0.1) {
    const plat::Point point{frame.center().x, frame.origin.y + frame.size.height * fy};
    auto* hit = plat::Window::key()->hitTest(point);
    if (hit && hit->isDescendant(figure)) onFigure = point;
  }
  ASSERT_TRUE(onFigure) << "no point of the client's figure takes a touch";
  app.tap(*onFigure);
  app.advance(1);
  auto* clientScreen = top<BHRVClientViewController>();
  ASSERT_NE(clientScreen, nullptr);
  EXPECT_EQ(clientScreen->client, BHClient::Olivia);

  rv->exitAction();
  app.advance(2);
  EXPECT_EQ(player->currentRoom(), BHRoom::Backyard);
}

}  // namespace
}  // namespace app_test
