// The spacebar: its tap routing, the asteroid bowl, the cow and the gifts, the clients at the bar, the trip
// home by spaceship, device starts without asteroids and boosters chosen in the picker.
#include <gtest/gtest.h>

#include <filesystem>

#include "devices/DeviceRoomFixture.h"
#include "platform/view/Render.h"
#include "platform/view/Storyboard.h"
#include "profile/containers/BHHighContainer.h"
#include "rooms_outer/BHSpacebarViewController.h"
#include "rooms_outer/BHSpaceshipTravelViewController.h"
#include "support/GameTest.h"
#include "support/ScreenChecks.h"
#include "ui/BHAlertView.h"

namespace {

using D = DeviceType;

class BHSpacebarRoomTest : public devices_test::DeviceRoomFixture<BHSpacebarViewController> {
 protected:
  void SetUp() override {
    DeviceRoomFixture<BHSpacebarViewController>::SetUp();
    auto player = BHProfile::user();
    player->setLevel(BHLevel::shaker);
    player->setHigh(50);
  }
  void show() {
    plat::Storyboard::define(
        "SpacebarTest",
        {plat::SceneTemplate("Bar", [] { return std::make_shared<BHSpacebarViewController>(); },
                             {plat::SegueTemplate("SpaceshipTravelSegue", plat::SegueKind::Present, "Trip")}),
         plat::SceneTemplate("Trip", [] { return std::make_shared<BHSpaceshipTravelViewController>(); })});
    showRoom(std::static_pointer_cast<BHSpacebarViewController>(plat::Storyboard::named("SpacebarTest")->instantiate("Bar")));
    if (auto* sticker = app->find(BHAlertView::kAlertId)) sticker->removeFromSuperview();
  }
  // The centre of a view as the room's tap router takes it, in the three layers.
  void tapOn(const plat::View& target) {
    const plat::Point center = target.layer().presentation().frame().center();
    const plat::Point inWindow = target.superview()->convert(center, nullptr);
    room->handleTap(room->barBackgroundView->convertFrom(inWindow, nullptr),
                    room->asteroidsBackgroundView->convertFrom(inWindow, nullptr),
                    room->roomBackgroundView->convertFrom(inWindow, nullptr));
  }
};

TEST_F(BHSpacebarRoomTest, AsteroidsAreCollectedOneAtATimeWorthOneOrTwoAndComeBack) {
  show();
  tapOn(*room->smallAsteroid);
  ASSERT_TRUE(room->bowlImageView) << "the bowl hangs under the asteroid";
  tapOn(*room->largeAsteroid);
  EXPECT_FALSE(room->largeAsteroid->isHidden()) << "one collection at a time";
  advance(1.5);
  drain();
  EXPECT_EQ(BHProfile::user()->asteroids(), 1);
  EXPECT_FALSE(room->bowlImageView);
  tapOn(*room->largeAsteroid);
  advance(1.5);
  drain();
  EXPECT_EQ(BHProfile::user()->asteroids(), 3);
  EXPECT_TRUE(room->smallAsteroid->isHidden());
  advance(10);
  drain();
  EXPECT_FALSE(room->smallAsteroid->isHidden()) << "back after ten seconds";
}

TEST_F(BHSpacebarRoomTest, GiftsGiveHighBySizeClass) {
  for (auto [size, high] : std::vector<std::pair<int64_t, int64_t>>{{0, 3}, {1, 4}, {2, 5}, {3, 3}, {-1, 3}})
    EXPECT_EQ(BHSpacebarViewController::giftHigh(size), high) << size;
}

TEST_F(BHSpacebarRoomTest, TheCowGivesSevenExperienceOnceAndHidesForAMinute) {
  show();
  const int64_t xp = BHProfile::user()->xp();
  tapOn(*room->cowView);
  EXPECT_EQ(BHProfile::user()->xp(), xp + 7);
  EXPECT_TRUE(room->cowView->isHidden());
  tapOn(*room->cowView);
  EXPECT_EQ(BHProfile::user()->xp(), xp + 7) << "a hidden cow lets the tap fall through";
  advance(61);
  drain();
  EXPECT_FALSE(room->cowView->isHidden());
}

TEST_F(BHSpacebarRoomTest, ADeviceSwallowsTheTapAndACoolingDiscoBallLetsItThrough) {
  BHProfile::user()->addItem(BHItem::Discoball);
  show();
  tapOn(*room->deviceViews.front());
  EXPECT_FALSE(room->bowlImageView);
  BHProfile::user()->highContainer->discoBallHighDate = plat::now();
  room->updateBarItems();
  EXPECT_FALSE(room->discoBallView->userInteractionEnabled());
  EXPECT_EQ(room->discoBallTimeLabel->text(), "3 min");
}

TEST_F(BHSpacebarRoomTest, AnUpdateShowsTheClientsAtItsPositionsOnlyAndAServedStrangerZoomsNothingWrong) {
  show();
  drain();
  room->handleClientsQueue({{"update", {{0, BHClient::AlienA}, {2, BHClient::AlienB}}}});
  EXPECT_FALSE(room->clientViews[0]->isHidden());
  EXPECT_TRUE(room->clientViews[1]->isHidden());
  EXPECT_FALSE(room->clientViews[2]->isHidden());
  room->serveClient(BHClient::Smuggler);
  drain();
  EXPECT_FALSE(room->clientZoomed) << "a client not at the bar zooms no figure in";
  EXPECT_EQ(room->topScrollView.lock()->transform(), plat::AffineTransform{});
}

class BHSpacebarPictureTest : public testing_support::GameTest {};

TEST_F(BHSpacebarPictureTest, TheSalePictureDressesAlienAForChristmasOnly) {
  clock().set(localDate(2026, 12, 20));
  EXPECT_EQ(BHSpacebarViewController::salePictureName(BHClient::AlienA), "pic_alien_0_1_christmas");
  EXPECT_EQ(BHSpacebarViewController::salePictureName(BHClient::AlienB), "pic_alien_1_1");
  clock().set(localDate(2027, 1, 10));
  EXPECT_EQ(BHSpacebarViewController::salePictureName(BHClient::AlienA), "pic_alien_0_1");
}

TEST_F(BHSpacebarRoomTest, HarvestExperienceFollowsTheJukeboxTrack) {
  EXPECT_EQ(BHSpacebarViewController::harvestXP(BHEdible::goo, std::nullopt), 10);
  EXPECT_EQ(BHSpacebarViewController::harvestXP(BHEdible::goo, JukeboxSound::trance), 30);
  EXPECT_EQ(BHSpacebarViewController::harvestXP(BHEdible::jelloshot, JukeboxSound::helloJello), 50);
  EXPECT_EQ(BHSpacebarViewController::harvestXP(BHEdible::goo, JukeboxSound::helloJello), 10);
}

TEST_F(BHSpacebarRoomTest, TheParkedSpaceshipFliesToTheBackyard) {
  show();
  tapOn(*room->spaceshipImageView);
  advance(1.2);
  drain();
  advance(7.5);
  drain();
  EXPECT_EQ(BHProfile::current()->currentRoom(), BHRoom::Backyard);
}

// Every device bought and a client at each position: the start, the middle and the end of the bar each show two
// devices on the counter and a client behind it, wholly on screen; a client tapped fills the screen.
TEST_F(BHSpacebarRoomTest, EachScreenOfTheBarShowsTwoDevicesAndAClient) {
  for (BHItem item : {BHItem::Discoball, BHItem::Jukebox, BHItem::Aliengrinder, BHItem::Vacuumizer,
                      BHItem::JelloFreezer, BHItem::Crusher, BHItem::Shaker, BHItem::Crystallizer})
    BHProfile::user()->addItem(item);
  show();
  advance(1);
  drain();
  room->handleClientsQueue({{"update", {{0, BHClient::AlienA}, {1, BHClient::AlienC}, {2, BHClient::AlienB}}}});
  advance(1);
  drain();
  auto scroll = room->topScrollView.lock();
  const double screen = room->view().bounds().size.width;
  const double end = scroll->contentSize().width - screen;
  const std::vector<std::pair<std::string, double>> offsets{{"start", 0}, {"middle", std::floor(end / 2)}, {"end", end}};
  const plat::Rect window = room->view().bounds();
  for (size_t i = 0; i < offsets.size(); ++i) {
    const auto& [name, offset] = offsets[i];
    scroll->setContentOffset({offset, 0});
    app->window().layoutIfNeeded();
    auto onScreen = [&](const plat::View& each) {
      const plat::Rect frame = each.convert(each.bounds(), nullptr);
      return !each.isHidden() && window.contains(frame.origin) &&
             window.contains({frame.maxX() - 1, frame.maxY() - 1});
    };
    EXPECT_TRUE(onScreen(*room->clientViews[i])) << name;
    EXPECT_EQ(std::count_if(room->deviceViews.begin(), room->deviceViews.end(),
                            [&](const auto& device) { return onScreen(*device); }),
              2)
        << name;
    ASSERT_TRUE(plat::Renderer::writePng(app->window(), std::filesystem::path(::testing::TempDir()) /
                                                             ("spacebar-" + name + ".png"))
                    .ok());
  }
  scroll->setContentOffset({offsets[1].second, 0});
  tapOn(*room->clientViews[1]);
  advance(0.6);
  drain();
  ASSERT_TRUE(room->clientZoomed);
  const plat::Rect zoomed = room->clientViews[1]->convert(room->clientViews[1]->bounds(), nullptr);
  EXPECT_NEAR(zoomed.midX(), screen / 2, 1) << "the zoom centres the client";
  ASSERT_TRUE(plat::Renderer::writePng(app->window(), std::filesystem::path(::testing::TempDir()) / "spacebar-zoom.png").ok());
}

}  // namespace
