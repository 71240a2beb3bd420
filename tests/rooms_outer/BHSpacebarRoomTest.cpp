// The spacebar: its tap routing, the asteroid bowl, the cow and the gifts, the clients at the bar, the trip
// home by spaceship, device starts without asteroids and boosters chosen in the picker.
#include <gtest/gtest.h>

#include <filesystem>

#include "backend/BHSerializer.h"
#include "devices/BHEdiblesManager.h"
#include "devices/BHOutOfProductInfoViewController.h"
#include "platform/core/Journal.h"
#include "platform/draw/Image.h"
#include "platform/view/Render.h"
#include "platform/view/Storyboard.h"
#include "profile/containers/BHHighContainer.h"
#include "profile/containers/BHShopContainer.h"
#include "profile/containers/BHTasksContainer.h"
#include "rooms_home/DeviceRoomFixture.h"
#include "rooms_outer/BHDeviceRoomSteps.h"
#include "rooms_outer/BHSpacebarViewController.h"
#include "rooms_outer/BHSpaceshipTravelViewController.h"
#include "rooms_outer/SoundJournal.h"
#include "social/BHFriendsManager.h"
#include "support/FriendActionChecks.h"
#include "support/GameTest.h"
#include "support/ScreenChecks.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHAlertView.h"

namespace {

using D = DeviceType;

class BHSpacebarRoomTest : public rooms_test::DeviceRoomFixture<BHSpacebarViewController> {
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
                             {plat::SegueTemplate("SpaceshipTravelSegue", plat::SegueKind::Present, "Trip"),
                              plat::SegueTemplate("WeedInfoSegue", plat::SegueKind::Present, "Info")}),
         plat::SceneTemplate("Trip", [] { return std::make_shared<BHSpaceshipTravelViewController>(); }),
         plat::SceneTemplate("Info", [] { return std::make_shared<BHOutOfProductInfoViewController>(); })});
    showRoom(std::static_pointer_cast<BHSpacebarViewController>(
        plat::Storyboard::named("SpacebarTest")->instantiate("Bar")));
    if (auto* sticker = app->find(BHAlertView::kAlertId)) sticker->removeFromSuperview();
  }
  // The centre of a view where it is seen, as the room's tap router takes it.
  void tapOn(const plat::View& target) {
    const plat::Point center = target.layer().presentation().frame().center();
    tapAt(target.superview()->convert(center, nullptr));
  }
  // A tap at a point of the window, taken in the three layers.
  void tapAt(plat::Point inWindow) {
    room->handleTap(room->barBackgroundView->convertFrom(inWindow, nullptr),
                    room->asteroidsBackgroundView->convertFrom(inWindow, nullptr),
                    room->roomBackgroundView->convertFrom(inWindow, nullptr));
  }
  // Stops the object's drift and puts it right under `cover`, as seen on screen.
  static void placeUnder(plat::View& object, const plat::View& cover) {
    object.layer().removeAllAnimations();
    object.setTransform({});
    const plat::Rect seen = cover.convert(cover.bounds(), nullptr);
    object.setFrame(object.superview()->convertFrom(seen, nullptr));
  }
  static size_t sent(BHTutorialEvent::Kind kind) {
    const auto entries = plat::Journal::shared().entries("tutorial");
    return static_cast<size_t>(
        std::count_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.name == name(kind); }));
  }
  // The device filled with its whole recipe and started.
  static BHDevice& started(DeviceType type) {
    auto device = BHProfile::current()->deviceOfType(type);
    for (const auto& element : recipe(type, product(type)))
      BHEdiblesManager::shared().addIngredient(element.ingredient, element.count, *device);
    while (device->hasNextStateImage()) device->stateImageIndex += 1;
    BHEdiblesManager::shared().startProduction(*device);
    return *device;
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

// The first spacebar the player meets tells the unlocking story, whether it is the player's own or a friend's; once
// it is told, the bar asks for no story again.
TEST_F(BHSpacebarRoomTest, TheFirstSpacebarMetTellsTheUnlockingStoryOnEitherFarm) {
  using Kind = BHTutorialEvent::Kind;
  for (const bool friends : {false, true}) {
    SCOPED_TRACE(friends ? "a friend's spacebar" : "the player's own spacebar");
    BHProfile::user()->tasksContainer->completedTutorialTasks.clear();
    BHTutorialManager::shared().activeTask.reset();
    BHProfile::setCurrent(BHProfile::user());
    if (friends) visitFarmWith({D::vacuumizer});
    plat::Journal::shared().clear();
    show();
    drain();
    EXPECT_EQ(sent(Kind::SpacebarUnlock), 1u);
    EXPECT_EQ(sent(Kind::SpacebarOpen), 0u);
    BHProfile::user()->completeTutorialTask(BHTutorialTaskType::SpacebarUnlock);
    plat::Journal::shared().clear();
    room->updateDeviceHand();
    EXPECT_EQ(sent(Kind::SpacebarUnlock), 0u) << "told once";
  }
}

// The bar earns its sticker when it opens on the player's own farm, also for a spaceship held without being bought
// (a game started past its level); a friend's bar earns nothing, for the friend or for the player.
TEST_F(BHSpacebarRoomTest, TheBarEarnsItsStickerWhereThePlayerOpensTheirOwn) {
  const std::string sticker(rawValue(BHSingleLevelAchievement::OpenSpaceBar));
  auto player = BHProfile::user();
  player->setItems({BHItem::UfoPad, BHItem::Spaceship});
  ASSERT_FALSE(player->hasAchievement(sticker));
  visitFarmWith({D::vacuumizer});
  auto visited = BHProfile::current();
  show();
  drain();
  EXPECT_FALSE(visited->hasAchievement(sticker));
  EXPECT_FALSE(player->hasAchievement(sticker)) << "a friend's bar is not the player's";

  BHProfile::setCurrent(player);
  const int64_t xp = player->xp();
  show();
  drain();
  EXPECT_TRUE(player->hasAchievement(sticker));
  EXPECT_EQ(player->xp(), xp + 25) << "the sticker's experience";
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

// Where a tap lands decides what it does: the cow, which hides once tapped, is put under whatever the row tests.
TEST_F(BHSpacebarRoomTest, TheTapRouterGivesTheTapToTheFirstObjectThatTakesIt) {
  struct Row {
    std::string name;
    std::function<const plat::View&()> arrange;  // what the cow lies under
    bool cowTapped;
  };
  auto& bar = room;
  auto ball = [&](double sinceCollected) -> const plat::View& {
    BHProfile::user()->highContainer->discoBallHighDate = plat::now() - sinceCollected;
    bar->updateBarItems();
    return *bar->discoBallView;
  };
  const std::vector<Row> rows{
      {"a device view", [&]() -> const plat::View& { return *bar->deviceView(D::vacuumizer); }, false},
      {"the open picker",
       [&]() -> const plat::View& {
         bar->deviceView(D::vacuumizer)->button->sendActions(plat::ControlEvent::TouchUpInside);
         return *bar->recipeElementPickerView;
       },
       false},
      {"a cooling disco ball", [&]() -> const plat::View& { return ball(0); }, true},
      {"a hidden disco ball",
       [&]() -> const plat::View& {
         BHProfile::user()->setItems({BHItem::Jukebox, BHItem::Vacuumizer});
         bar->updateBarItems();
         return *bar->discoBallView;
       },
       true},
      {"a ready disco ball", [&]() -> const plat::View& { return ball(3600); }, false},
      {"the jukebox", [&]() -> const plat::View& { return *bar->jukeboxImageView; }, false},
      {"nothing", [&]() -> const plat::View& { return *bar->cowView; }, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    BHProfile::user()->setItems({});
    for (BHItem item : {BHItem::Discoball, BHItem::Jukebox, BHItem::Vacuumizer}) BHProfile::user()->addItem(item);
    show();
    advance(1);
    drain();
    placeUnder(*room->cowView, row.arrange());
    const int64_t xp = BHProfile::user()->xp();
    const size_t opened = rooms_outer_test::soundCount(BHSound::JukeboxOpen);
    tapAt(room->cowView->convert(room->cowView->bounds(), nullptr).center());
    EXPECT_EQ(room->cowView->isHidden(), row.cowTapped);
    if (row.name == "a ready disco ball") {
      EXPECT_GT(BHProfile::user()->xp(), xp) << "the ball's reward";
    }
    EXPECT_EQ(rooms_outer_test::soundCount(BHSound::JukeboxOpen) - opened, row.name == "the jukebox" ? 1u : 0u);
    room->closePicker();
  }
}

TEST_F(BHSpacebarRoomTest, MovingObjectsAreHitWhereTheyAreSeenAndTheBadgeEndsTheRouting) {
  show();
  advance(2.5);
  drain();
  // The cow drifts: its model frame is where the flight ends, not where it is seen.
  const plat::Rect seen = room->cowView->layer().presentation().frame();
  const plat::Rect model = room->cowView->frame();
  ASSERT_FALSE(seen.intersects(model)) << "the cow has moved on from where it was seen";
  const int64_t xp = BHProfile::user()->xp();
  tapAt(room->cowView->superview()->convert(model.center(), nullptr));
  EXPECT_EQ(BHProfile::user()->xp(), xp) << "the cow is not where its flight ends";
  tapOn(*room->cowView);
  EXPECT_EQ(BHProfile::user()->xp(), xp + BHSpacebarViewController::kCowXP);

  // The badge over the spaceship takes the tap and stops there; without it the spaceship flies.
  room->spaceshipInfoView->setHidden(false);
  placeUnder(*room->spaceshipInfoView, *room->spaceshipImageView);
  room->spaceshipImageView->layer().removeAllAnimations();
  tapOn(*room->spaceshipInfoView);
  EXPECT_TRUE(room->spaceshipInfoView->isHidden());
  EXPECT_EQ(sent(BHTutorialEvent::Kind::SpaceshipInBarTap), 1u);
  EXPECT_TRUE(room->view().userInteractionEnabled()) << "the spaceship stays parked";
  tapOn(*room->spaceshipImageView);
  EXPECT_FALSE(room->view().userInteractionEnabled()) << "the spaceship takes off";
}

TEST_F(BHSpacebarRoomTest, TheAlienGrinderCutsWithTheKnifeFromTheNinthTapAndStopsAtTen) {
  BHProfile::user()->addItem(BHItem::Aliengrinder);
  show();
  drain();
  BHDevice& grinder = started(D::aliengrinder);
  ASSERT_EQ(grinder.state, DeviceState::action);
  auto& button = *room->deviceView(D::aliengrinder)->button;
  for (int tap = 1; tap <= 8; ++tap) button.sendActions(plat::ControlEvent::TouchUpInside);
  EXPECT_EQ(grinder.taps, 8);
  EXPECT_EQ(rooms_outer_test::soundCount(BHSound::KnifeCut), 0u) << "no knife before the ninth tap";
  button.sendActions(plat::ControlEvent::TouchUpInside);
  EXPECT_EQ(rooms_outer_test::soundCount(BHSound::KnifeCut), 1u);
  EXPECT_EQ(grinder.taps, 9);
  advance(1.5);
  drain();
  EXPECT_EQ(grinder.state, DeviceState::ready) << "the knife's cut is the tenth tap";
  // A count never passes the taps to produce; a device not made by taps keeps none.
  BHDevice full(D::aliengrinder), timed(D::vacuumizer);
  full.taps = 10;
  tapToProduce(full);
  tapToProduce(timed);
  EXPECT_EQ(full.taps, 10);
  EXPECT_EQ(timed.taps, 0);
}

// On a friend's farm each tap on a device tells the friend's copy the state it leaves: the alien grinder's counted
// taps, the knife's cut that makes the blunt ready, an asteroid burned into a running device. A tap that only asks
// (for a booster, for high) tells nothing.
TEST_F(BHSpacebarRoomTest, OnAFriendsFarmEachTapTellsTheFriendsCopyTheStateItLeaves) {
  using testing_support::deviceStatesSent;
  visitFarmWith({D::aliengrinder, D::vacuumizer});
  BHProfile::user()->setAsteroids(5);
  show();
  drain();
  BHDevice& grinder = started(D::aliengrinder);
  BHDevice& vacuumizer = started(D::vacuumizer);
  plat::Journal::shared().clear();
  auto tap = [this](DeviceType type) {
    room->deviceView(type)->button->sendActions(plat::ControlEvent::TouchUpInside);
    drain();
  };
  std::vector<int64_t> told;
  for (int count = 1; count <= 9; ++count) {
    tap(D::aliengrinder);
    told.push_back(BHSerializer::deviceStateCode(grinder));
  }
  advance(1.5);
  drain();
  ASSERT_EQ(grinder.state, DeviceState::ready) << "the knife's cut is the tenth tap";
  told.push_back(BHSerializer::deviceStateCode(grinder));
  EXPECT_EQ(deviceStatesSent(D::aliengrinder), told);

  tap(D::vacuumizer);
  EXPECT_EQ(deviceStatesSent(D::vacuumizer), std::vector<int64_t>{}) << "the booster picker only asks";
  vacuumizer.booster = BHBoosterType::x2;
  const int64_t asteroids = BHProfile::user()->asteroids();
  tap(D::vacuumizer);
  EXPECT_EQ(BHProfile::user()->asteroids(), asteroids - 1);
  EXPECT_EQ(deviceStatesSent(D::vacuumizer), std::vector<int64_t>{BHSerializer::deviceStateCode(vacuumizer)});

  BHProfile::user()->setHigh(0);
  tap(D::aliengrinder);
  EXPECT_EQ(grinder.state, DeviceState::ready);
  EXPECT_EQ(deviceStatesSent(D::aliengrinder), told) << "the no-high alert only asks";
}

// On a friend's farm a dropped ingredient is told to the friend's backend as the drop starts, and an edible's icon
// tells the device's state as it leaves and the ingredient as it lands. A visitor whose game goes home at once
// (a new game, a sign-in) while the ingredient is on its way still puts it in and tells the friend of it.
TEST_F(BHSpacebarRoomTest, OnAFriendsFarmAChosenIngredientIsToldWhenItsWayInStarts) {
  using testing_support::deviceStatesSent;
  using testing_support::ingredientsSent;
  struct Case {
    const char* way;
    DeviceType type;
    BHIngredient ingredient;
    bool icon;
  };
  for (const Case& c : {Case{"dropped", D::aliengrinder, BHIngredient::bluntwrap, false},
                        Case{"flown in as an icon", D::vacuumizer, BHIngredient::spacecake, true}}) {
    SCOPED_TRACE(c.way);
    visitFarmWith({c.type});
    show();
    drain();
    auto device = BHProfile::current()->deviceOfType(c.type);
    const auto elements = recipe(c.type, product(c.type));
    auto element = std::find_if(elements.begin(), elements.end(),
                                [&](const BHRecipeElement& each) { return each.ingredient == c.ingredient; });
    ASSERT_NE(element, elements.end());
    const int64_t before = BHSerializer::deviceStateCode(*device);
    plat::Journal::shared().clear();
    room->ingredientSelected(*element, c.type);
    drain();
    const std::string raw(rawValue(c.ingredient));
    EXPECT_EQ(ingredientsSent(c.type), c.icon ? std::vector<std::string>{} : std::vector<std::string>{raw});
    EXPECT_EQ(deviceStatesSent(c.type), c.icon ? std::vector<int64_t>{before} : std::vector<int64_t>{});
    EXPECT_TRUE(device->addedRecipeElements.empty()) << "still on its way";

    BHFriendsManager::shared().returnToOwnProfile();
    advance(1.5);
    drain();
    EXPECT_EQ(device->addedRecipeElements, std::vector<BHRecipeElement>{*element}) << "in the friend's device";
    EXPECT_EQ(ingredientsSent(c.type), std::vector<std::string>{raw}) << "told once";
  }
}

TEST_F(BHSpacebarRoomTest, AStartWithoutAsteroidsFailsAndShowsWhereToGetThem) {
  BHProfile::user()->addItem(BHItem::Vacuumizer);
  BHProfile::user()->setAsteroids(0);
  show();
  drain();
  auto device = BHProfile::current()->deviceOfType(D::vacuumizer);
  for (const auto& element : recipe(D::vacuumizer, BHEdible::goo))
    BHEdiblesManager::shared().addIngredient(element.ingredient, element.count, *device);
  while (device->hasNextStateImage()) device->stateImageIndex += 1;
  ASSERT_EQ(device->state, DeviceState::full);
  room->deviceView(D::vacuumizer)->button->sendActions(plat::ControlEvent::TouchUpInside);
  drain();
  EXPECT_EQ(rooms_outer_test::soundCount(BHSound::Fail), 1u);
  EXPECT_TRUE(std::dynamic_pointer_cast<BHOutOfProductInfoViewController>(room->presented()))
      << "the notice says where asteroids come from";
  EXPECT_LE(device->asteroidProgress(), 0) << "no asteroid burns";
  EXPECT_EQ(BHProfile::user()->asteroids(), 0);
}

// A booster chosen in the picker runs the device's tap once more before it goes in: with an asteroid left that tap
// asks for a booster again, a question the choice takes away; with none left it says where asteroids come from.
TEST_F(BHSpacebarRoomTest, ABoosterChosenTapsTheDeviceAgainBeforeItGoesIn) {
  struct Case {
    DeviceType type;
    BHTutorialEvent::Kind tap;
    int64_t asteroidsLeft;
  };
  auto player = BHProfile::user();
  for (BHItem item : {BHItem::Vacuumizer, BHItem::Shaker}) player->addItem(item);
  player->addStock("booster_x2", 2);
  for (const Case& c : {Case{D::vacuumizer, BHTutorialEvent::Kind::VacuumizerTap, 1},
                        Case{D::shaker, BHTutorialEvent::Kind::ShakerTap, 0}}) {
    SCOPED_TRACE(c.asteroidsLeft);
    player->setAsteroids(2);  // one burns at the start
    show();
    drain();
    BHDevice& device = started(c.type);
    ASSERT_EQ(device.state, DeviceState::action);
    room->deviceView(c.type)->button->sendActions(plat::ControlEvent::TouchUpInside);
    ASSERT_EQ(pickerItems().size(), 1u) << "the booster picker";
    player->setAsteroids(c.asteroidsLeft);
    const size_t taps = sent(c.tap);
    const size_t fails = rooms_outer_test::soundCount(BHSound::Fail);
    const int64_t stock = player->shopContainer->stock.at("booster_x2");
    room->onBoosterTap(static_cast<plat::Button&>(*pickerItems().front()));
    drain();
    EXPECT_EQ(sent(c.tap), taps + 1) << "the device's tap ran again";
    EXPECT_EQ(device.booster, BHBoosterType::x2);
    EXPECT_EQ(player->shopContainer->stock.at("booster_x2"), stock - 1);
    EXPECT_FALSE(pickerShown()) << "no second question stays open";
    EXPECT_EQ(rooms_outer_test::soundCount(BHSound::Fail) - fails, c.asteroidsLeft > 0 ? 0u : 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<BHOutOfProductInfoViewController>(room->presented()) != nullptr,
              c.asteroidsLeft == 0)
        << "where asteroids come from";
  }
}

// A client served at the bar shows its sale picture (a card while no art ships for it), which fades into its
// glitched copy; the figure stays drawn until its standing picture comes back 6 s later.
TEST_F(BHSpacebarRoomTest, AServedClientFadesIntoItsGlitchedPictureAndStaysDrawn) {
  show();
  advance(1);
  drain();
  room->handleClientsQueue({{"update", {{0, BHClient::AlienA}}}});
  advance(1);
  drain();
  auto& figure = *room->clientViews[0];
  const auto drawn = [&figure] {
    const plat::ImagePtr seen = plat::Renderer::snapshot(figure, 1);
    return seen && seen->pixel(figure.bounds().center()).a > 0;
  };
  room->showServedClient(BHClient::AlienA);
  const auto sale = figure.image();
  ASSERT_TRUE(sale);
  EXPECT_EQ(sale->name(), "pic_alien_0_1");
  EXPECT_TRUE(drawn());
  drain();  // the glitched copy is made off the main thread
  const auto fade = figure.layer().animation("transition");
  ASSERT_TRUE(fade) << "the glitch fades in";
  EXPECT_DOUBLE_EQ(fade->duration, BHSpacebarViewController::kGlitchDissolve);
  EXPECT_NE(figure.image(), sale) << "the glitched copy is what the fade ends on";
  advance(0.5);
  EXPECT_TRUE(figure.layer().animation("transition")) << "still fading";
  advance(0.5);
  drain();
  EXPECT_FALSE(figure.layer().animation("transition"));
  for (double step : {2.0, 2.9}) {
    advance(step);
    EXPECT_TRUE(drawn()) << "still served";
  }
  advance(0.2);
  ASSERT_TRUE(figure.image());
  EXPECT_EQ(figure.image()->name(), "pic_alien_0_0") << "standing again";
  EXPECT_TRUE(drawn());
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
  const std::vector<std::pair<std::string, double>> offsets{
      {"start", 0}, {"middle", std::floor(end / 2)}, {"end", end}};
  const plat::Rect window = room->view().bounds();
  for (size_t i = 0; i < offsets.size(); ++i) {
    const auto& [name, offset] = offsets[i];
    scroll->setContentOffset({offset, 0});
    app->window().layoutIfNeeded();
    auto onScreen = [&](const plat::View& each) {
      const plat::Rect frame = each.convert(each.bounds(), nullptr);
      return !each.isHidden() && window.contains(frame.origin) && window.contains({frame.maxX() - 1, frame.maxY() - 1});
    };
    EXPECT_TRUE(onScreen(*room->clientViews[i])) << name;
    EXPECT_EQ(std::count_if(room->deviceViews.begin(), room->deviceViews.end(),
                            [&](const auto& device) { return onScreen(*device); }),
              2)
        << name;
    ASSERT_TRUE(plat::Renderer::writePng(app->window(),
                                         std::filesystem::path(::testing::TempDir()) / ("spacebar-" + name + ".png"))
                    .ok());
  }
  scroll->setContentOffset({offsets[1].second, 0});
  tapOn(*room->clientViews[1]);
  advance(0.6);
  drain();
  ASSERT_TRUE(room->clientZoomed);
  const plat::Rect zoomed = room->clientViews[1]->convert(room->clientViews[1]->bounds(), nullptr);
  EXPECT_NEAR(zoomed.midX(), screen / 2, 1) << "the zoom centres the client";
  ASSERT_TRUE(
      plat::Renderer::writePng(app->window(), std::filesystem::path(::testing::TempDir()) / "spacebar-zoom.png").ok());
}

}  // namespace
