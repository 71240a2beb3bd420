// The RV: its devices driven by taps through the pickers to the harvest, the fan, the hint hands and the door.
#include "profile/BHApplicationState.h"
#include "rooms_outer/BHDeviceRoomSteps.h"
#include "rooms_outer/BHRVViewController.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "backend/BHSerializer.h"
#include "clients/BHClientViewController.h"
#include "clients/BHRVClientsManager.h"
#include "platform/view/Render.h"
#include "platform/view/Storyboard.h"
#include "profile/containers/BHClientsContainer.h"
#include "profile/containers/BHHighContainer.h"
#include "profile/containers/BHShopContainer.h"
#include "profile/containers/BHTasksContainer.h"
#include "rooms_home/DeviceRoomFixture.h"
#include "support/FriendActionChecks.h"
#include "support/ScreenChecks.h"
#include "support/StubTutorialTask.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHAlertView.h"

namespace {

using G = BHIngredient;
using D = DeviceType;

class BHRVViewControllerTest : public rooms_test::DeviceRoomFixture<BHRVViewController> {
 protected:
  void SetUp() override {
    DeviceRoomFixture<BHRVViewController>::SetUp();
    auto player = BHProfile::user();
    player->setLevel(BHLevel::oven);
    player->setHigh(50);
    player->setFreeWeed(500);
    player->setFreeAlienWeed(500);
  }
  // The RV as the root screen makes it, from a storyboard whose client segue opens a bare client screen.
  void showRoom() {
    plat::Storyboard::define(
        "RVTest", {plat::SceneTemplate("RV", [] { return std::make_shared<BHRVViewController>(); },
                                       {plat::SegueTemplate("ClientSegue", plat::SegueKind::Present, "Client")}),
                   plat::SceneTemplate("Client", [] { return std::make_shared<BHClientViewController>(); })});
    DeviceRoomFixture<BHRVViewController>::showRoom(
        std::static_pointer_cast<BHRVViewController>(plat::Storyboard::named("RVTest")->instantiate("RV")));
    // The first visit's sticker is the profile's own business.
    if (auto* sticker = app->find(BHAlertView::kAlertId)) sticker->removeFromSuperview();
    tutorial = testing_support::StubTutorialTask::make(BHTutorialTaskType::Level3);
    BHTutorialManager::shared().activeTask = tutorial;
  }
  void tap(DeviceType type) { view(type).button->sendActions(plat::ControlEvent::TouchUpInside); }
  // Chooses the first element the open picker offers and lets it fall in.
  void pickFirst(double fall = 1.5) {
    auto items = pickerItems();
    ASSERT_FALSE(items.empty());
    room->recipePicker->onIngridientTap(static_cast<plat::Button&>(*items.front()));
    advance(fall);
    drain();
  }
  bool saw(BHTutorialEvent::Kind kind) const {
    return std::find(tutorial->seen.begin(), tutorial->seen.end(), kind) != tutorial->seen.end();
  }
  void render(const std::string& name) {
    advance(0.3);
    app->window().layoutIfNeeded();
    const auto path = std::filesystem::path(::testing::TempDir()) / (name + ".png");
    ASSERT_TRUE(plat::Renderer::writePng(app->window(), path).ok());
    EXPECT_EQ(testing_support::clippedTexts(app->window()), std::vector<std::string>{}) << name;
  }

  std::shared_ptr<testing_support::StubTutorialTask> tutorial;
};

TEST_F(BHRVViewControllerTest, ABluntIsRolledThroughThePickerTenTapsAndTheHarvest) {
  own({D::grinder});
  BHProfile::user()->addStock("ingredient_bluntwrap", 1);
  showRoom();
  tap(D::grinder);
  ASSERT_EQ(pickerItems().size(), 2u) << "the wrap and the weed";
  pickFirst();
  EXPECT_TRUE(saw(BHTutorialEvent::Kind::GrinderBluntwrapAdded));
  ASSERT_EQ(pickerItems().size(), 1u) << "the landing taps the device again for what is missing";
  pickFirst();
  auto grinder = device(D::grinder);
  EXPECT_EQ(grinder.state, DeviceState::full);
  EXPECT_EQ(BHProfile::user()->totalWeed(), 495);
  EXPECT_EQ(BHProfile::user()->high(), 50) << "an ingredient never lowers high";

  tap(D::grinder);
  EXPECT_EQ(device(D::grinder).state, DeviceState::action);
  for (int i = 0; i < 9; ++i) tap(D::grinder);
  EXPECT_EQ(device(D::grinder).taps, 9);
  EXPECT_EQ(pickerItems().size(), 0u) << "the grinder takes no booster";
  tap(D::grinder);
  drain();
  EXPECT_EQ(device(D::grinder).state, DeviceState::ready);

  const int64_t xp = BHProfile::user()->xp();
  tap(D::grinder);
  EXPECT_EQ(stock(BHEdible::blunt), 1);
  EXPECT_EQ(BHProfile::user()->xp(), xp + 10);
  EXPECT_EQ(BHProfile::user()->high(), 50);
  EXPECT_EQ(device(D::grinder).state, DeviceState::empty);
  EXPECT_TRUE(BHProfile::user()->tasksContainer->completedTutorialTasks.count(BHTutorialTaskType::GrinderHarvest));
}

// On a friend's farm every tap on a device tells the friend's copy the state it leaves: the start, each counted
// tap up to the ready blunt, the harvest, and a tap that opens the booster picker.
TEST_F(BHRVViewControllerTest, OnAFriendsFarmEachTapTellsTheFriendsCopyTheStateItLeaves) {
  visitFarmWith({D::grinder, D::oven});
  showRoom();
  for (DeviceType type : {D::grinder, D::oven}) {
    auto made = model(type);
    for (const auto& element : recipe(type, product(type)))
      BHEdiblesManager::shared().addIngredient(element.ingredient, element.count, *made);
    while (made->hasNextStateImage()) made->stateImageIndex += 1;
  }
  BHEdiblesManager::shared().startProduction(*model(D::oven));
  drain();
  plat::Journal::shared().clear();
  auto code = [](DeviceType type) { return BHSerializer::deviceStateCode(*model(type)); };
  std::vector<int64_t> told;
  for (int i = 0; i < 12; ++i) {
    tap(D::grinder);
    told.push_back(code(D::grinder));
  }
  EXPECT_EQ(model(D::grinder)->state, DeviceState::empty) << "started, tapped ten times and harvested";
  EXPECT_EQ(testing_support::deviceStatesSent(D::grinder), told);
  tap(D::oven);
  EXPECT_FALSE(pickerItems().empty()) << "the booster picker";
  EXPECT_EQ(testing_support::deviceStatesSent(D::oven), std::vector<int64_t>{code(D::oven)});
}

TEST_F(BHRVViewControllerTest, TheOvenOpensTakesItsFormBakesTenMinutesAndIsHarvested) {
  own({D::oven});
  BHProfile::user()->addStock("ingredient_bakingmix", 1);
  showRoom();
  tap(D::oven);
  EXPECT_EQ(device(D::oven).stateImageIndex, 1);
  EXPECT_TRUE(pickerItems().empty());
  EXPECT_TRUE(played(BHSound::OvenOpen));
  tap(D::oven);
  EXPECT_EQ(device(D::oven).stateImageIndex, 2);
  EXPECT_TRUE(saw(BHTutorialEvent::Kind::OvenBakingFormPut));
  ASSERT_EQ(pickerItems().size(), 2u) << "the form in, the oven asks for its ingredients";
  pickFirst();
  pickFirst();
  EXPECT_EQ(device(D::oven).state, DeviceState::full);

  tap(D::oven);
  EXPECT_EQ(device(D::oven).state, DeviceState::action);
  tap(D::oven);
  ASSERT_NE(app->find("devices.picker.noBooster"), nullptr) << "a timed device without a booster offers one";
  EXPECT_EQ(device(D::oven).taps, 0);
  advance(productionTime(D::oven) + 1);
  drain();
  EXPECT_EQ(device(D::oven).state, DeviceState::ready);

  tap(D::oven);
  EXPECT_EQ(stock(BHEdible::spacecake), amount(BHEdible::spacecake));
  EXPECT_EQ(view(D::oven).imageName(), "oven_empty_1");
  EXPECT_FALSE(view(D::oven).userInteractionEnabled());
  advance(0.7);
  EXPECT_EQ(view(D::oven).imageName(), "oven_empty");
  EXPECT_TRUE(view(D::oven).userInteractionEnabled());
}

TEST_F(BHRVViewControllerTest, ABoosterFromThePickerIsTakenFromStockAndSpeedsTheDevice) {
  own({D::press});
  BHProfile::user()->addStock("booster_x2", 2);
  showRoom();
  auto& press = device(D::press);
  manager().addIngredient(G::parchment, 1, press);
  manager().addIngredient(G::weed, 120, press);
  tap(D::press);
  EXPECT_TRUE(saw(BHTutorialEvent::Kind::PressParchmentFolded));
  tap(D::press);
  ASSERT_EQ(press.state, DeviceState::action);
  tap(D::press);
  ASSERT_EQ(pickerItems().size(), 1u);
  EXPECT_EQ(press.taps, 0) << "a press counts no taps";
  room->onBoosterTap(static_cast<plat::Button&>(*pickerItems().front()));
  EXPECT_EQ(press.booster, BHBoosterType::x2);
  EXPECT_EQ(BHProfile::user()->shopContainer->stock.at("booster_x2"), 1);
  EXPECT_FALSE(view(D::press).userInteractionEnabled()) << "the booster plays on the device";
  advance(2);
  tap(D::press);
  EXPECT_TRUE(pickerItems().empty()) << "a boosted device offers no second booster";
}

// Once its time is over the crystallizer is broken by taps, and each tap sets the ticker going again should it have
// stopped.
TEST_F(BHRVViewControllerTest, ACrystallizerTappedAfterItsTimeSetsTheTickerGoing) {
  own({D::crystallizer});
  showRoom();
  auto& crystallizer = device(D::crystallizer);
  for (const auto& element : recipe(D::crystallizer, product(D::crystallizer)))
    manager().addIngredient(element.ingredient, element.count, crystallizer);
  while (crystallizer.hasNextStateImage()) crystallizer.stateImageIndex += 1;
  manager().startProduction(crystallizer);
  crystallizer.productionStartDate = plat::now() - crystallizer.productionDurations() - 1;
  ASSERT_EQ(crystallizer.state, DeviceState::action);
  BHEdiblesManager::resetShared();  // the ticker stopped
  tap(D::crystallizer);
  EXPECT_EQ(crystallizer.taps, 1);
  EXPECT_TRUE(manager().isTimerRunning());
  EXPECT_TRUE(pickerItems().empty()) << "no booster is asked for once the time is over";
  EXPECT_EQ(crystallizer.state, DeviceState::action);
}

TEST_F(BHRVViewControllerTest, AHarvestNeedsHighButCostsNoneAndTheRecordAddsItsShare) {
  own({D::grinder, D::oven});
  BHProfile::user()->setItems({BHItem::Grinder, BHItem::Oven, BHItem::Speakers});
  showRoom();
  struct Row {
    DeviceType type;
    int64_t high;
    std::optional<BHVinyl> vinyl;
    bool harvested;
    int64_t vinylXp;
  };
  for (const Row& row : {Row{D::grinder, 0, std::nullopt, false, 0}, Row{D::grinder, 1, std::nullopt, true, 0},
                         Row{D::oven, 3, std::nullopt, false, 0}, Row{D::oven, 4, BHVinyl::Relax, true, 20},
                         Row{D::oven, 4, BHVinyl::AllNight, true, 0}}) {
    BHSoundManager::shared().vinylPlayer.reset();
    if (row.vinyl) putOnRecord(*row.vinyl);
    BHProfile::user()->setHigh(row.high);
    BHProfile::user()->setXpFromVinyls(0);
    device(row.type).state = DeviceState::ready;
    tap(row.type);
    EXPECT_EQ(device(row.type).state == DeviceState::empty, row.harvested) << rawValue(row.type) << row.high;
    EXPECT_EQ(BHProfile::user()->high(), row.high) << "high stays";
    EXPECT_EQ(BHProfile::user()->xpFromVinyls(), row.vinylXp);
    if (auto* alert = dynamic_cast<BHAlertView*>(app->find(BHAlertView::kAlertId))) alert->removeFromSuperview();
    advance(1);
  }
}

TEST_F(BHRVViewControllerTest, PictureOfDevicesInSeveralStatesWithAnOpenPicker) {
  own({D::grinder, D::press, D::oven, D::waxkit});
  showRoom();
  manager().addIngredient(G::bluntwrap, 1, device(D::grinder));
  auto& press = device(D::press);
  manager().addIngredient(G::parchment, 1, press);
  manager().addIngredient(G::weed, 120, press);
  press.stateImageIndex = 1;
  manager().startProduction(press);
  device(D::oven).state = DeviceState::ready;
  BHProfile::current()->saveDevices();
  drain();
  room->topScrollView.lock()->setContentOffset({0, 0});
  tap(D::grinder);
  ASSERT_EQ(pickerItems().size(), 1u);
  render("rv_devices_picker");
}

TEST_F(BHRVViewControllerTest, DropsLastByWhatFalls) {
  for (const auto& [element, seconds] : std::vector<std::pair<BHRecipeElement, double>>{{{G::weed, 65}, 0.7},
                                                                                        {{G::weed, 5}, 0.5},
                                                                                        {{G::alienweed, 305}, 1.5},
                                                                                        {{G::bluntwrap, 1}, 0.7},
                                                                                        {{G::parchment, 1}, 0.7},
                                                                                        {{G::milk, 1}, 1.0}}) {
    EXPECT_DOUBLE_EQ(ingredientDropDuration(element), seconds) << rawValue(element.ingredient);
  }
}

TEST_F(BHRVViewControllerTest, ComingBackToTheGameStraightensEveryProgressPicture) {
  own({D::grinder, D::oven});
  showRoom();
  std::vector<std::shared_ptr<plat::ImageView>> pictures;
  for (const auto& view : room->deviceViews) {
    auto progress = view ? view->deviceProgressView.lock() : nullptr;
    if (!progress || !progress->imageView) continue;
    progress->imageView->setTransform(plat::AffineTransform::scale(1.3, 1.3));
    pictures.push_back(progress->imageView);
  }
  ASSERT_FALSE(pictures.empty());
  applicationStateSubject().send(2);
  app->drain();
  EXPECT_FALSE(pictures.front()->transform().isIdentity()) << "only becoming active resets them";
  applicationStateSubject().send(0);
  app->drain();
  for (const auto& picture : pictures) EXPECT_TRUE(picture->transform().isIdentity());
}

TEST_F(BHRVViewControllerTest, TheFanShowsItsCooldownAndGivesItsBoostWhenReady) {
  BHProfile::user()->setItems({BHItem::Fan});
  showRoom();
  auto& high = *BHProfile::user()->highContainer;
  const plat::Date now = plat::now();
  for (const auto& [usedAgo, text] :
       std::vector<std::pair<double, std::string>>{{10, "5 min"}, {245, "1 min"}, {255, "50 sec"}, {-60, "5 min"}}) {
    high.fanHighDate = plat::Date{now.sinceEpoch - usedAgo};
    room->updateFan();
    EXPECT_FALSE(room->fanTimeView->isHidden()) << usedAgo;
    EXPECT_EQ(room->fanTimeLabel->text(), text) << usedAgo;
    EXPECT_FALSE(room->fanView->userInteractionEnabled());
  }
  high.fanHighDate = plat::Date{now.sinceEpoch - 300};
  room->updateFan();
  EXPECT_TRUE(room->fanTimeView->isHidden());
  EXPECT_FALSE(room->fanHighLabel->isHidden());
  const int64_t xp = BHProfile::user()->xp();
  room->handleTap(room->fanView->center());
  drain();
  EXPECT_EQ(BHProfile::user()->xp(), xp + 7);
  EXPECT_FALSE(BHRVViewController::isFanReady());
  EXPECT_FALSE(room->fanTimeView->isHidden()) << "the fan's use redraws it";

  BHProfile::user()->setItems({});
  room->updateFan();
  EXPECT_TRUE(room->fanView->isHidden());
  EXPECT_TRUE(room->fanTimeView->isHidden());
}

TEST_F(BHRVViewControllerTest, TheHintHandWalksToTheFirstDeviceWhoseLessonIsOpen) {
  showRoom();
  room->updateHintHands();
  EXPECT_TRUE(saw(BHTutorialEvent::Kind::RVOpen)) << "no grinder yet";
  for (const auto& hand : room->hintHand) EXPECT_TRUE(hand->isHidden());

  own({D::grinder, D::press});
  BHProfile::user()->completeTutorialTask(BHTutorialTaskType::GrinderHarvest);
  room->updateHintHands();
  std::vector<int> shown;
  for (const auto& hand : room->hintHand)
    if (!hand->isHidden()) shown.push_back(hand->tag());
  EXPECT_EQ(shown, std::vector<int>{rawValue(D::press)});
  EXPECT_TRUE(saw(BHTutorialEvent::Kind::PressBought));

  // A press already in use before its lesson began counts as taught.
  device(D::press).state = DeviceState::filled;
  room->updateHintHands();
  EXPECT_TRUE(BHProfile::user()->tasksContainer->completedTutorialTasks.count(BHTutorialTaskType::PressHarvest));
  for (const auto& hand : room->hintHand) EXPECT_TRUE(hand->isHidden());
}

TEST_F(BHRVViewControllerTest, TheDoorLeadsBackToTheBackyard) {
  BHProfile::user()->setCurrentRoom(BHRoom::RV, false, std::nullopt);
  showRoom();
  auto scroll = room->topScrollView.lock();
  EXPECT_DOUBLE_EQ(scroll->contentOffset().x, scroll->contentSize().width - scroll->frame().size.width)
      << "the RV opens at its door";
  room->exitAction();
  EXPECT_EQ(BHProfile::user()->currentRoom(), BHRoom::Backyard);
  EXPECT_TRUE(room->doorButton->isHidden());
  EXPECT_TRUE(played(BHSound::DoorOpen));
}

class BHRVDoorClientTest : public BHRVViewControllerTest {
 protected:
  void SetUp() override {
    BHRVViewControllerTest::SetUp();
    BHProfile::user()->setCurrentRoom(BHRoom::RV, false, std::nullopt);
    showRoom();
    BHClientsManager::invalidate(BHRVClientsManager::shared().clientsTimer);
  }
  static void send(BHClientsQueueMessage message) {
    BHRVClientsManager::shared().rvClientsQueueSubject.send(std::move(message));
    plat::RunLoop::main().drain();
  }
  size_t dashboardCalls(const std::string& name) const {
    return static_cast<size_t>(std::count(dashboard->calls.begin(), dashboard->calls.end(), name));
  }
};

TEST_F(BHRVDoorClientTest, AnUpdateBringsTheClientInUnlessItIsTheOneJustServed) {
  send({{"update", {{0, "olivia"}}}});
  advance(0.6);
  EXPECT_EQ(room->client, BHClient::Olivia);
  EXPECT_TRUE(room->isCame);
  ASSERT_TRUE(room->clientTextView);
  EXPECT_EQ(room->clientTextView->alpha(), 1);
  EXPECT_EQ(dashboardCalls("pulseScrollButton"), 1u);
  render("rv_door_client");

  const auto firstBubble = room->clientTextView;
  send({{"update", {{0, "olivia"}}}});
  EXPECT_NE(room->clientTextView, firstBubble) << "a second update replaces the bubble";
  EXPECT_EQ(dashboardCalls("pulseScrollButton"), 1u) << "and does not pulse again";

  send({{"remove", {{0, "olivia"}}}});
  EXPECT_FALSE(room->client);
  EXPECT_FALSE(room->clientButton->userInteractionEnabled());
  send({{"update", {{0, "olivia"}}}, {"serve", {{0, "olivia"}}}});
  EXPECT_FALSE(room->client) << "the client just served stays out";
}

TEST_F(BHRVDoorClientTest, OliviaOutOfViewCallsThePlayerBackToTheDoor) {
  auto scroll = room->topScrollView.lock();
  const double end = scroll->contentSize().width - scroll->frame().size.width;
  struct Row {
    std::string client;
    double offset;
    bool danger;
  };
  for (const Row& row : {Row{"olivia", end - BHRVViewController::kDoorAreaWidth, false},
                         Row{"olivia", end - BHRVViewController::kDoorAreaWidth - 1, true}, Row{"zombie", 0, false}}) {
    scroll->setContentOffset({end, 0});
    send({{"update", {{0, row.client}}}});
    advance(0.6);
    scroll->setContentOffset({row.offset, 0});
    EXPECT_EQ(room->dangerButton != nullptr, row.danger) << row.client << " " << row.offset;
  }
  scroll->setContentOffset({0, 0});
  send({{"update", {{0, "olivia"}}}});
  advance(0.6);
  ASSERT_TRUE(room->dangerButton);
  const plat::Rect frame = room->dangerButton->frame();
  EXPECT_DOUBLE_EQ(frame.maxX(), room->view().bounds().size.width);
  EXPECT_DOUBLE_EQ(frame.origin.y, room->view().bounds().size.height * 0.5);
  render("rv_danger_button");
  room->dangerButton->sendActions(plat::ControlEvent::TouchUpInside);
  advance(1);
  EXPECT_DOUBLE_EQ(scroll->contentOffset().x, end);
  EXPECT_EQ(room->dangerButton, nullptr);
}

TEST_F(BHRVDoorClientTest, ATapOnTheClientServesItIntoItsScreen) {
  struct Row {
    BHClient client;
    BHSound sound;
  };
  for (const Row& row :
       {Row{BHClient::Zombie, BHSound::ZombieClientCardOpen}, Row{BHClient::Olivia, BHSound::DoorOpen}}) {
    BHProfile::user()->clientsContainer->rvClients = {{0, row.client}};
    send({{"update", {{0, std::string(rawValue(row.client))}}}});
    advance(0.6);
    ASSERT_EQ(room->client, row.client);
    plat::Journal::shared().clear();
    room->handleTap(room->clientTapView->center());
    advance(0.1);
    drain();
    EXPECT_TRUE(played(row.sound)) << rawValue(row.client);
    auto screen = std::dynamic_pointer_cast<BHClientViewController>(room->presented());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->client, row.client);
    EXPECT_TRUE(BHProfile::user()->clientsContainer->rvClients.empty());
    EXPECT_EQ(BHRVClientsManager::shared().clientsTimer, nullptr);
    advance(1);
    EXPECT_FALSE(room->client) << "the client's screen has appeared: the door empties";
    screen->dismiss(false);
    advance(1);
  }
}

}  // namespace
