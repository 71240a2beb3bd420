#include "app/BHAppWindow.h"
#include "app/BHShowRoom.h"
#include "devices/WeedMachineViewController.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "DevicesFixture.h"
#include "app/BHMainViewController.h"
#include "app/BHStoryboards.h"
#include "catalogue/BHRoom.h"
#include "catalogue/BHSegue.h"
#include "devices/BHOutOfProductInfoViewController.h"
#include "platform/host/Headless.h"
#include "platform/view/Render.h"
#include "platform/view/Storyboard.h"
#include "platform/view/Window.h"
#include "ui/BHAlertView.h"
#include "ui/BHGiftItemCell.h"

namespace {

using devices_test::DevicesFixture;
using Rows = std::vector<BHWeedMachineRow>;

class WeedMachineScreenTest : public DevicesFixture {
 protected:
  void SetUp() override {
    DevicesFixture::SetUp();
    showRoom = showRoomSubject().publisher().sink([this](const BHNotificationShowRoom&) { ++roomsShown; });
  }
  void TearDown() override {
    showRoom = {};
    screen.reset();
    DevicesFixture::TearDown();
  }
  static void stock(int64_t weed, int64_t hash, int64_t coins = 0) {
    auto player = BHProfile::user();
    player->addValues({.weed = weed - player->totalWeed(), .coins = coins - player->coins()});
    player->addEdible(BHEdible::hash, hash);
  }
  void open() {
    host = std::make_shared<plat::ViewController>();
    app.setRoot(host);
    // Alerts show over the game's window.
    BHAppWindow::install(
        std::make_shared<BHFixedAppWindow>(std::static_pointer_cast<plat::Window>(app.window().shared_from_this())));
    app.drain();
    screen = std::make_shared<WeedMachineViewController>();
    host->present(screen, false);
    app.drain();
  }
  // A tap on the first cell of a list, as the player makes it; the flight lands before it returns.
  void tapFirst(plat::CollectionView& list) {
    list.layoutIfNeeded();
    auto cell = list.cellForItem({0, 0});
    ASSERT_TRUE(cell);
    app.tap(cell->convert(plat::Point{cell->bounds().size.width / 2, cell->bounds().size.height / 2}, nullptr));
    app.advance(0.3);
  }
  Rows stockRows() const { return screen->stockDataSource->objects; }
  Rows machineRows() const { return screen->stockDataSource->weedMachineDataSource->objects; }
  std::vector<std::string> timeTexts() const {
    return {screen->daysLabel->text(), screen->hoursLabel->text(), screen->minutesLabel->text()};
  }

  plat::HeadlessApp app;
  std::shared_ptr<plat::ViewController> host;
  std::shared_ptr<WeedMachineViewController> screen;
  plat::Cancellable showRoom;
  int roomsShown = 0;
};

TEST_F(WeedMachineScreenTest, PortionsMoveOneTapAtATime) {
  stock(23, 6);
  open();
  EXPECT_EQ(stockRows(), (Rows{{"weed", 23, 1}, {"chash", 6, 3}})) << "6 hash is offered";
  EXPECT_FALSE(screen->startButton->isEnabled());
  struct Step {
    int64_t weedLeft;
    int64_t weedLoaded;
  };
  for (const auto& step : std::vector<Step>{{13, 10}, {3, 20}, {0, 23}}) {
    tapFirst(*screen->stockCollectionView);
    const Rows rows = stockRows();
    const bool offered = !rows.empty() && rows.front().itemId == "weed";
    EXPECT_EQ(offered ? rows.front().count : 0, step.weedLeft);
    EXPECT_EQ(screen->stockDataSource->weedMachineDataSource->items.at("weed").count, step.weedLoaded);
  }
  EXPECT_TRUE(screen->startButton->isEnabled());
  EXPECT_EQ(stockRows().size(), 1u) << "weed has left the stock list";

  // Weed's last portion was 3: a tap on it in the machine takes it all back.
  tapFirst(*screen->inMachineCollectionView);
  EXPECT_EQ(screen->stockDataSource->weedMachineDataSource->items.at("weed").count, 13);
}

TEST_F(WeedMachineScreenTest, FiveHashAreNotOfferedAndTheLastPickStandsFirst) {
  stock(40, 5);
  auto source = std::make_shared<BHWeedMachineStockDataSource>();
  EXPECT_EQ(source->objects, (Rows{{"weed", 40, 1}}));

  stock(40, 10);  // 15 hash now
  source = std::make_shared<BHWeedMachineStockDataSource>();
  auto& machine = *source->weedMachineDataSource;
  source->moveItem({0, 0}, *source);  // weed
  source->moveItem({0, 1}, *source);  // hash
  EXPECT_EQ(machine.objects[0].itemId, "chash");
  source->moveItem({0, 0}, *source);  // weed again: to the front
  EXPECT_EQ(machine.objects[0].itemId, "weed");
  EXPECT_EQ(machine.objects[0].count, 20);
  source->moveItem({0, 1}, machine);  // a portion of hash back: it keeps its place
  EXPECT_EQ(machine.objects.size(), 1u);
  source->moveItem({0, 5}, *source);  // no such row: nothing
  EXPECT_EQ(machine.objects.size(), 1u);
}

TEST_F(WeedMachineScreenTest, LabelsPreviewTheLoad) {
  stock(0, 0);
  open();
  EXPECT_EQ(screen->profitLabel->text(), "000000");
  EXPECT_EQ(timeTexts(), (std::vector<std::string>{"00", "00", "00"}));
  struct Case {
    std::string item;
    int64_t count;
    std::string profit;
    std::vector<std::string> time;
  };
  for (const auto& c :
       std::vector<Case>{{"weed", 10, "300", {"00", "00", "6"}},
                         {"blunt", 245, std::to_string(245 * weedMachineCash(BHEdible::blunt)), {"1", "00", "30"}}}) {
    auto& machine = *screen->stockDataSource->weedMachineDataSource;
    machine.items.clear();
    machine.add(c.item, c.count, 0);
    screen->updateLabels();
    EXPECT_EQ(screen->profitLabel->text(), c.profit) << c.item;
    EXPECT_EQ(timeTexts(), c.time) << c.item;
  }
}

TEST_F(WeedMachineScreenTest, TakingTheOnlyPortionBackResetsTheScreen) {
  stock(10, 0);
  open();
  tapFirst(*screen->stockCollectionView);
  EXPECT_EQ(screen->profitLabel->text(), "300");
  tapFirst(*screen->inMachineCollectionView);
  EXPECT_FALSE(screen->startButton->isEnabled());
  EXPECT_EQ(screen->profitLabel->text(), "000000");
  EXPECT_EQ(timeTexts(), (std::vector<std::string>{"00", "00", "00"}));
}

TEST_F(WeedMachineScreenTest, StartWithoutACoinOnlyShowsTheAlert) {
  stock(20, 0, 0);
  open();
  tapFirst(*screen->stockCollectionView);
  app.tap("weedMachine.start");
  app.drain();
  EXPECT_TRUE(app.find(BHAlertView::kAlertId));
  EXPECT_EQ(BHWeedMachine::shared().state, WeedMachineState::idle);
  EXPECT_EQ(BHProfile::user()->totalWeed(), 20);
  EXPECT_EQ(machineRows().size(), 1u);
}

TEST_F(WeedMachineScreenTest, StartPaysACoinStartsTheMachineAndClosesASecondLater) {
  stock(20, 0, 3);
  open();
  tapFirst(*screen->stockCollectionView);
  app.tap("weedMachine.start");
  EXPECT_EQ(BHProfile::user()->coins(), 2);
  EXPECT_EQ(BHWeedMachine::shared().state, WeedMachineState::inProgress);
  EXPECT_EQ(BHProfile::user()->totalWeed(), 10);
  EXPECT_FALSE(screen->backButton->userInteractionEnabled());
  EXPECT_FALSE(screen->coinFallImageView->isHidden());
  EXPECT_TRUE(played(BHSound::BuyForCoin));
  app.advance(0.9);
  EXPECT_EQ(host->presented(), screen);
  app.advance(0.6);
  EXPECT_TRUE(played(BHSound::WeedMachineStart));
  EXPECT_EQ(host->presented(), nullptr);
  EXPECT_EQ(roomsShown, 1);
}

TEST_F(WeedMachineScreenTest, AStockThatWentAwayCostsNoCoin) {
  stock(20, 0, 3);
  open();
  tapFirst(*screen->stockCollectionView);
  BHProfile::user()->addValues({.weed = -20});  // sold meanwhile
  app.tap("weedMachine.start");
  app.drain();
  EXPECT_EQ(BHProfile::user()->coins(), 3);
  EXPECT_EQ(BHWeedMachine::shared().state, WeedMachineState::idle);
  EXPECT_TRUE(machineRows().empty());
  EXPECT_TRUE(stockRows().empty());
  EXPECT_FALSE(screen->startButton->isEnabled());
  EXPECT_EQ(host->presented(), screen);
}

TEST_F(WeedMachineScreenTest, CellsSplitTheHeightByTheRowsAndTagZeroCountsAsOne) {
  plat::CollectionView list(plat::Rect(0, 0, 300, 200), {});
  for (const auto& [tag, side] : std::vector<std::pair<int, double>>{{2, 87.5}, {1, 187.5}, {0, 187.5}, {-3, 187.5}}) {
    list.setTag(tag);
    EXPECT_EQ(BHItemListsDelegate::itemSize(list), (plat::Size{side, side})) << tag;
  }
}

TEST_F(WeedMachineScreenTest, RendersWithALoadPicked) {
  stock(23, 12);
  BHProfile::user()->addEdible(BHEdible::blunt, 4);
  open();
  tapFirst(*screen->stockCollectionView);
  tapFirst(*screen->stockCollectionView);
  const auto path = std::filesystem::path(::testing::TempDir()) / "weed_machine_loaded.png";
  ASSERT_TRUE(app.renderPng(path).ok());
}

}  // namespace

namespace {

// The backyard opens the weed machine screen and the spacebar the no-asteroids notice, by their segues.
TEST_F(WeedMachineScreenTest, TheRoomsReachTheirDeviceScreensBySegue) {
  defineStoryboards();
  struct Case {
    BHRoom room;
    BHSegue segue;
    std::function<bool()> shown;
  };
  const std::vector<Case> cases{
      {BHRoom::Backyard, BHSegue::WeedMachineSegue, [&] { return app.topController<WeedMachineViewController>(); }},
      {BHRoom::Spacebar, BHSegue::WeedInfoSegue,
       [&] { return app.topController<BHOutOfProductInfoViewController>(); }}};
  for (const auto& c : cases) {
    auto room = plat::Storyboard::named("Main")->instantiate(storyboardIdentifier(c.room));
    ASSERT_TRUE(room);
    app.setRoot(room);
    app.drain();
    room->performSegue(rawValue(c.segue));
    app.advance(1);
    EXPECT_TRUE(c.shown()) << rawValue(c.segue);
  }
}

}  // namespace
