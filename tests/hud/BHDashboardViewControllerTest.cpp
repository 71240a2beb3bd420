// The dashboard: what shows in which room, for which profile and tutorial step; the counters; the water
// bottles; the danger marks; flights of gains under the manual clock; the vinyl selector and its drag.
#include "hud/BHDashboardViewController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "catalogue/BHItem.h"
#include "catalogue/BHLevel.h"
#include "catalogue/BHRoom.h"
#include "hud/DashboardFixture.h"
#include "plants/BHPlantsViewController.h"
#include "platform/core/Defaults.h"
#include "platform/core/Journal.h"
#include "platform/view/Screen.h"
#include "profile/containers/BHAppEventsContainer.h"
#include "profile/containers/BHEdiblesContainer.h"
#include "profile/containers/BHShopContainer.h"
#include "support/StubTutorialTask.h"
#include "tutorial/BHTutorialManager.h"

namespace hud_test {
namespace {

// The strip as shown: each visible button's edible key and title.
std::vector<std::string> strip(const BHDashboardViewController& hud) {
  std::vector<std::string> shown;
  for (const auto& button : hud.ediblesOutletCollection) {
    if (button->isHidden()) continue;
    shown.push_back(std::string(key(*button->edible)) + " " + button->currentTitle().value_or(""));
    EXPECT_TRUE(button->isDashboard);
  }
  return shown;
}

struct RoomCase {
  std::string name;
  BHRoom room;
  bool visiting;
  BHLevel level;
  std::map<BHEdible, int64_t> edibles;
  int64_t coins;
  std::function<void(BHProfile&, VisbilityModel&)> tweak;
  std::vector<std::string> strip;
  std::set<std::string> shownIds, hiddenIds;
  double waterOffset;
};

void PrintTo(const RoomCase& c, std::ostream* os) { *os << c.name; }

class DashboardRoomTest : public DashboardTest, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(DashboardRoomTest, ShowsWhatTheRoomTheVisitAndTheTutorialAllow) {
  const RoomCase& c = GetParam();
  auto player = BHProfile::user();
  player->setLevel(c.level);
  player->setCoins(c.coins);
  player->setCurrentRoom(c.room, false, std::nullopt);
  for (const auto& [edible, count] : c.edibles) player->addEdible(edible, count);
  if (c.tweak) c.tweak(*player, BHTutorialManager::shared().visibility);
  app.drain();
  showDashboard();
  if (c.visiting) visit()->setCurrentRoom(c.room, false, std::nullopt);
  hud->updateForRoom();
  EXPECT_EQ(strip(*hud), c.strip);
  for (const auto& id : c.shownIds) EXPECT_TRUE(visible(id)) << id;
  for (const auto& id : c.hiddenIds) EXPECT_FALSE(visible(id)) << id;
  EXPECT_EQ(hud->waterIPadConstant, c.waterOffset);
}

const auto noWaterFlag = [](BHProfile&, VisbilityModel& flags) { flags.water = false; };

INSTANTIATE_TEST_SUITE_P(
    Rooms, DashboardRoomTest,
    ::testing::Values(RoomCase{"OwnBasementStripInOrderOfHeldOnes",
                               BHRoom::Basement,
                               false,
                               BHLevel::Shop,
                               {{BHEdible::bubblehash, 4}, {BHEdible::ice, 2000000}},
                               0,
                               {},
                               {"ice 2000000", "bubblehash 4"},
                               {"dashboard.cashView", "dashboard.shop", "dashboard.water"},
                               {"dashboard.friend", "dashboard.home", "dashboard.gift", "dashboard.coinView",
                                "dashboard.plasmaView", "dashboard.iceView"},
                               43.0},
                      RoomCase{"WeedRoomAtShopKeepsGoldBluntsOffTheStrip",
                               BHRoom::Weed,
                               false,
                               BHLevel::Shop,
                               {{BHEdible::goldblunt, 3}},
                               1,
                               {},
                               {},
                               {"dashboard.coinView"},
                               {},
                               0},
                      RoomCase{"WeedRoomAtHighShowsGoldBlunts",
                               BHRoom::Weed,
                               false,
                               BHLevel::High,
                               {{BHEdible::goldblunt, 3}, {BHEdible::ice, 1}},
                               0,
                               {},
                               {"goldblunt 3"},
                               {},
                               {"dashboard.coinView"},
                               0},
                      RoomCase{"CoinsHiddenAtTheFirstLevel",
                               BHRoom::Weed,
                               false,
                               BHLevel::Tutorial,
                               {},
                               5,
                               {},
                               {},
                               {},
                               {"dashboard.coinView"},
                               0},
                      // The strip lists what the player holds, counted in the friend's stock.
                      RoomCase{"VisitShowsTheFriendAndHidesTheOwnPanels",
                               BHRoom::Weed,
                               true,
                               BHLevel::High,
                               {{BHEdible::goldblunt, 2}},
                               5,
                               {},
                               {"goldblunt 0"},
                               {"dashboard.friend", "dashboard.home", "dashboard.gift"},
                               {"dashboard.cashView", "dashboard.shop", "dashboard.coinView", "dashboard.plasmaView"},
                               0},
                      RoomCase{"BackyardWithSprinklerNeedsNoBottles",
                               BHRoom::Backyard,
                               false,
                               BHLevel::High,
                               {},
                               0,
                               [](BHProfile& p, VisbilityModel&) { p.addItem(BHItem::Sprinkler); },
                               {},
                               {},
                               {"dashboard.water"},
                               0},
                      RoomCase{"BackyardWithoutSprinklerShowsBottlesWhateverTheFlag",
                               BHRoom::Backyard,
                               false,
                               BHLevel::High,
                               {},
                               0,
                               noWaterFlag,
                               {},
                               {"dashboard.water"},
                               {},
                               0},
                      RoomCase{"WeedRoomFollowsTheWaterFlag",
                               BHRoom::Weed,
                               false,
                               BHLevel::High,
                               {},
                               0,
                               noWaterFlag,
                               {},
                               {},
                               {"dashboard.water"},
                               0},
                      RoomCase{"RvWithNothingHeld",
                               BHRoom::RV,
                               false,
                               BHLevel::High,
                               {},
                               0,
                               {},
                               {},
                               {},
                               {"dashboard.water", "dashboard.edible0"},
                               0},
                      RoomCase{"SpacebarShowsPlasma",
                               BHRoom::Spacebar,
                               false,
                               BHLevel::High,
                               {{BHEdible::crystal, 1}},
                               0,
                               {},
                               {"crystal 1"},
                               {"dashboard.plasmaView"},
                               {"dashboard.water"},
                               0},
                      RoomCase{"TutorialHidesWhatItHasNotShownYet",
                               BHRoom::Weed,
                               false,
                               BHLevel::Tutorial,
                               {},
                               0,
                               [](BHProfile&, VisbilityModel& f) {
                                 f.weed = f.cash = f.leaf = f.shop = f.threeWheeler = f.alienWeed = false;
                                 f.rightScrollArrow = f.leftScrollArrow = false;
                               },
                               {},
                               {"dashboard.cashView"},
                               {"dashboard.weed", "dashboard.cash", "dashboard.xp", "dashboard.level",
                                "dashboard.xpLabel", "dashboard.xpButton", "dashboard.shop", "dashboard.friends",
                                "dashboard.alienWeed", "dashboard.scrollToTop", "dashboard.scrollToBottom"},
                               0}),
    [](const auto& param) { return param.param.name; });

// On a phone the controls follow the width scale; a tablet's factors keep that scale at 1, so its controls grow
// with the screen instead of staying phone-sized.
TEST(DashboardScale, ControlsGrowWithATabletsScreen) {
  struct Case {
    BHUIConfig::Screen screen;
    double scale;
  };
  using Idiom = BHUIConfig::Idiom;
  for (auto [screen, scale] : {Case{{375, 667, Idiom::Phone}, 375.0 / 320}, Case{{320, 480, Idiom::Phone}, 1},
                               Case{{768, 1024, Idiom::Pad}, 1.6}, Case{{1024, 768, Idiom::Pad}, 1.2},
                               Case{{1024, 1366, Idiom::Pad}, 1024.0 / 480}, Case{{400, 500, Idiom::Pad}, 1}}) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    EXPECT_DOUBLE_EQ(BHDashboardViewController::hudScale(BHUIConfig::factorsFor(screen), {screen.width, screen.height}),
                     scale);
  }
}

TEST_F(DashboardTest, PauseAndEventPicturesFollowTheChallenge) {
  auto player = BHProfile::user();
  player->setLevel(BHLevel::High);
  showDashboard();
  EXPECT_FALSE(visible("dashboard.event")) << "no challenge";
  player->appEventsContainer->currentEventType = BHAppEventType::skateEvent;
  hud->updateForRoom();
  EXPECT_TRUE(visible("dashboard.event"));
  plat::Defaults::standard().set("event_was_tapped", true);
  hud->updateForRoom();
  EXPECT_FALSE(visible("dashboard.event")) << "tapped once already";
}

TEST_F(DashboardTest, CountersShowThePlayersOwnValuesShortenedAboveAMillion) {
  struct Case {
    int64_t cash;
    std::string text;
  };
  auto player = BHProfile::user();
  showDashboard();
  for (const Case& c :
       {Case{999999, "999999"}, Case{1000000, "1.00M"}, Case{1234567, "1.23M"}, Case{1005000, "1.00M"}}) {
    player->setFreeCash(c.cash - 1000);
    player->setSavedCash(1000);
    hud->refreshFromProfile();
    EXPECT_EQ(hud->cashLabel->text(), c.text) << c.cash;
  }
  player->setFreeWeed(70);
  visit();
  hud->refreshFromProfile();
  EXPECT_EQ(hud->weedLabel->text(), "70") << "a visit still shows the player's own weed";
}

TEST_F(DashboardTest, ExperienceBarFillsByTheLevelsShareAndTheLabelHasTwoRuns) {
  auto player = BHProfile::user();
  player->setLevel(BHLevel::Shop);
  const int64_t needed = *BHProfile::levelXpRequirement(BHLevel::Shop);
  showDashboard();
  const double width = hud->xpView->bounds().size.width;
  struct Case {
    int64_t xp;
    double bar;
  };
  for (const Case& c : {Case{0, 0}, Case{needed / 2, std::floor(0.5 * (width - 7))}, Case{needed, width}}) {
    player->setXp(c.xp);
    EXPECT_DOUBLE_EQ(hud->xpBarWidth(), c.bar) << c.xp;
  }
  player->setXp(needed / 2);
  hud->refreshFromProfile();
  const auto& text = *hud->xpLabel->attributedText();
  EXPECT_EQ(text.string(), std::to_string(needed / 2) + " / " + std::to_string(needed));
  player->setLevel(allCases<BHLevel>().back());
  hud->refreshFromProfile();
  EXPECT_EQ(hud->xpLabel->attributedText()->string(), std::to_string(player->xp())) << "the last level has no goal";
}

TEST_F(DashboardTest, WaterBottlesStackLargestAtTheBottomAndTheSmallestIsSelected) {
  auto player = BHProfile::user();
  auto setStock = [&](const std::string& key, int64_t count) {
    player->addStock(key, count - player->shopContainer->stock[key]);
    app.drain();
  };
  setStock("watering_small", 5);
  setStock("watering_xl", 2);
  showDashboard();
  plat::View& small = shown("dashboard.water.watering_small");
  plat::View& xl = shown("dashboard.water.watering_xl");
  EXPECT_EQ(hud->view().find("dashboard.water.watering_big"), nullptr);
  EXPECT_DOUBLE_EQ(xl.frame().maxY(), hud->waterView->bounds().size.height);
  EXPECT_DOUBLE_EQ(small.frame().maxY(), xl.frame().origin.y);
  EXPECT_EQ(BHPlantScreensState::shared().selectedWateringBottle, BHWateringBottleType::Small);
  EXPECT_DOUBLE_EQ(shown("dashboard.water.marker").center().y, small.center().y);
  EXPECT_EQ(static_cast<plat::Label*>(hud->waterView->viewWithTag(xl.tag() + 100))->text(), "2");

  ASSERT_TRUE(app.tap("dashboard.water.watering_xl"));
  app.advance(0.3);
  EXPECT_EQ(BHPlantScreensState::shared().selectedWateringBottle, BHWateringBottleType::XL);
  EXPECT_DOUBLE_EQ(shown("dashboard.water.marker").center().y, xl.center().y);

  setStock("watering_xl", 0);
  EXPECT_EQ(BHPlantScreensState::shared().selectedWateringBottle, BHWateringBottleType::Small)
      << "the selection falls back to what is left";
  setStock("watering_small", 0);
  EXPECT_EQ(BHPlantScreensState::shared().selectedWateringBottle, std::nullopt);
  EXPECT_TRUE(hud->waterView->subviews().empty());
}

TEST_F(DashboardTest, DangerMarkFadesInAsTheTroublesomeClientLiesBeyondTheEdge) {
  showDashboard();
  const double W = hud->view().bounds().size.width;
  auto figure = std::make_shared<BHRoomClientView>(BHClient::Dae, nullptr);
  figure->setFrame({{0, 300}, {80, 80}});
  hud->view().addSubview(figure);
  figure->layoutIfNeeded();
  const plat::Point offset = figure->clientButton->frame().origin;
  auto placeButtonAt = [&](double x) {
    figure->setFrame({{x - offset.x, 300}, {80, 80}});
    figure->layoutIfNeeded();
  };
  room->figures[2] = figure;
  placeButtonAt(W + W / 4);
  hud->reloadClientButtons();
  plat::View* mark = hud->view().viewWithTag(BHDashboardViewController::kDangerTag + 2);
  ASSERT_NE(mark, nullptr);
  EXPECT_DOUBLE_EQ(mark->alpha(), 0.5);
  EXPECT_DOUBLE_EQ(mark->frame().maxX(), W);
  const plat::Rect button = figure->clientButton->convert(figure->clientButton->bounds(), &hud->view());
  EXPECT_DOUBLE_EQ(mark->center().y, button.origin.y + button.size.height / 2);

  placeButtonAt(W / 2);
  hud->reloadClientButtons();
  EXPECT_DOUBLE_EQ(mark->alpha(), 0);

  room->figures[1] = std::make_shared<BHRoomClientView>(BHClient::Bob, nullptr);
  room->figures.erase(2);
  hud->reloadClientButtons();
  app.advance(0.3);
  EXPECT_EQ(hud->view().viewWithTag(BHDashboardViewController::kDangerTag + 2), nullptr);
  EXPECT_EQ(hud->view().viewWithTag(BHDashboardViewController::kDangerTag + 1), nullptr) << "Bob is no trouble";
}

TEST_F(DashboardTest, InvitationsBadgeShowsAtHomeOnly) {
  BHProfile::user()->setInvitesString(
      R"([{"name":"Ann","level":4,"os":"iOS","request_id":1,"vip":false},)"
      R"({"level":2,"os":"android","request_id":2,"vip":true},{"name":"Bo","level":9,"os":"iOS","request_id":3,"vip":false}])");
  showDashboard();
  ASSERT_NE(hud->invitesBadge, nullptr);
  EXPECT_EQ(hud->invitesBadge->text, "3");
  visit();
  hud->refreshFromProfile();
  EXPECT_EQ(hud->invitesBadge, nullptr);
  EXPECT_EQ(hud->view().find("dashboard.invites"), nullptr);
}

TEST_F(DashboardTest, FriendHeaderNamesTheVisitedFriend) {
  showDashboard();
  visit("Jah Mike");
  hud->refreshFromProfile();
  EXPECT_EQ(hud->remoteProfileNameLabel->text(), "Jah Mike");
  EXPECT_EQ(hud->friendUserIdForAvatar, "friend-7");
  EXPECT_TRUE(visible("dashboard.friend"));
  EXPECT_FALSE(hud->remoteProfileFriendView->vipImageView->isHidden()) << "the friend's avatar is framed";
  BHProfile::setCurrent(BHProfile::user());
  app.drain();
  hud->refreshFromProfile();
  EXPECT_EQ(hud->friendUserIdForAvatar, "");
  EXPECT_TRUE(hud->remoteProfileFriendView->vipImageView->isHidden());
  EXPECT_FALSE(visible("dashboard.friend"));
}

TEST_F(DashboardTest, HidingSendsTheDisplayOffTheEdgesAndShowingBringsItBack) {
  showDashboard();
  struct Case {
    std::string id;
    plat::Point shift;
  };
  const Case cases[] = {{"dashboard.cashView", {0, -400}}, {"dashboard.pause", {0, -400}},
                        {"dashboard.xp", {0, -400}},       {"dashboard.ted", {0, 400}},
                        {"dashboard.shop", {0, 400}},      {"dashboard.scrollToBottom", {0, 400}},
                        {"dashboard.edibles", {-100, 0}},  {"dashboard.level", {0, -400}}};
  hud->hideHUD();
  app.advance(0.3);
  for (const Case& c : cases) {
    const plat::AffineTransform& moved = shown(c.id).transform();
    EXPECT_EQ((plat::Point{moved.tx, moved.ty}), c.shift) << c.id;
  }
  hud->showHUD();
  app.advance(0.3);
  for (const Case& c : cases) EXPECT_EQ(shown(c.id).transform(), plat::AffineTransform::identity()) << c.id;
  EXPECT_EQ(hud->levelLabel->transform(), plat::AffineTransform::identity()) << "the level reads level again";
}

// "You dissed ..." at the height of the top door is wide: it keeps clear of the counters and the buttons at the top.
TEST_F(DashboardTest, ASideViewAtTheCountersHeightStandsBelowThem) {
  showDashboard();
  auto* cash = app.find("dashboard.cashView");
  ASSERT_NE(cash, nullptr);
  const plat::Rect counter = cash->convert(cash->bounds(), &hud->view());
  auto side = std::make_shared<plat::View>(plat::Rect{{0, 0}, {hud->view().bounds().size.width - 20, 30}});
  hud->addSideView(side, 10, counter.midY());
  EXPECT_FALSE(side->frame().intersects(counter));
  EXPECT_FALSE(hud->coversTop(side->frame()));
}

TEST_F(DashboardTest, SideViewFadesInAtTheRightEdgeStaysASecondAndLeaves) {
  showDashboard();
  auto side = std::make_shared<plat::View>(plat::Rect{{0, 0}, {30, 20}});
  hud->addSideView(side, 10, 200);
  EXPECT_DOUBLE_EQ(side->frame().maxX(), hud->view().bounds().size.width - 10);
  EXPECT_DOUBLE_EQ(side->center().y, 200);
  app.advance(1.4);
  EXPECT_EQ(side->superview(), &hud->view());
  EXPECT_DOUBLE_EQ(side->alpha(), 0) << "fading out after its second";
  app.advance(0.7);
  EXPECT_EQ(side->superview(), nullptr);
}

TEST_F(DashboardTest, AppearingResumesTheSavedRecordExceptInTheSpacebar) {
  struct Case {
    BHRoom room;
    std::vector<bool> highlights;
  };
  for (const Case& c : {Case{BHRoom::Weed, {true}}, Case{BHRoom::Spacebar, {}}}) {
    auto player = BHProfile::user();
    player->setCurrentRoom(c.room, false, std::nullopt);
    player->currentVinyl = BHVinyl::Relax;
    player->savedVinylTime = 12;
    room->highlights.clear();
    showDashboard();
    EXPECT_EQ(room->highlights, c.highlights) << rawValue(c.room);
  }
}

// ---- flights

// No art ships: Ted's portrait and his resting face show as the cards named after their pictures, in both modes, and
// the faces he pulls, which have none, leave his resting face on rather than a faceless portrait.
TEST_F(DashboardTest, TedsPortraitAndFaceShowAsNamedCards) {
  auto& ted = *showDashboard().tedView;
  const auto card = [](const std::weak_ptr<plat::ImageView>& view) {
    auto image = view.lock()->image();
    return image && image->isPlaceholder() ? image->name() : "";
  };
  EXPECT_EQ(card(ted.backgroundView), "tex_1_vip");
  ted.setSuperpowerMode(true);
  EXPECT_EQ(card(ted.backgroundView), "superpower_mode_back");
  std::set<std::string> faces;
  for (int step = 0; step < 6'000; ++step) {  // ten minutes in tenths
    app.advance(0.1);
    faces.insert(card(ted.faceView));
  }
  EXPECT_EQ(faces, std::set<std::string>{"ted_emotion_5_2"});
  EXPECT_TRUE(ted.animating);
}

class DashboardFlightTest : public DashboardTest {
 protected:
  void fly(int64_t count, int64_t amount, uint8_t target = BHDashboardViewController::kWeedTarget) {
    hud->flyItems(plat::Image::placeholder("cone", {20, 20}), *hud->tedView, count, amount, target, 1,
                  {{{0.2, 0.3}, {0.8, 0.3}, {0, 0.9}, {1, 0.9}}});
  }
  // The label's texts just after each copy lands (1.1 + 0.25 i seconds after the start).
  std::vector<std::string> landings(const plat::Label& label, int64_t count) {
    std::vector<std::string> texts;
    double now = 0;
    for (int64_t i = 0; i < count; ++i) {
      const double landing = 1.1 + 0.25 * static_cast<double>(i) + 0.01;
      app.advance(landing - now);
      now = landing;
      texts.push_back(label.text());
    }
    return texts;
  }
};

TEST_F(DashboardFlightTest, EachLandingCountsItsShareAndTheLastTheExactTotal) {
  struct Case {
    int64_t count, amount;
    std::vector<std::string> texts;
  };
  auto player = BHProfile::user();
  player->setFreeWeed(10);
  showDashboard();
  for (const Case& c : {Case{5, 5, {"11", "12", "13", "14", "15"}}, Case{3, 10, {"13", "16", "20"}}}) {
    fly(c.count, c.amount);
    EXPECT_TRUE(hud->conesAnimating);
    EXPECT_EQ(hud->weedLabel->text(), "10");
    EXPECT_EQ(landings(*hud->weedLabel, c.count), c.texts) << c.count << " copies of " << c.amount;
    app.advance(0.5);
    EXPECT_FALSE(hud->conesAnimating);
    EXPECT_EQ(hud->weedLabel->text(), "10") << "the profile's value once all have landed";
    EXPECT_EQ(hud->view().find("dashboard.flying"), nullptr);
  }
}

TEST_F(DashboardFlightTest, CopiesHeadForTheirCounterCashTurningAsItGoes) {
  struct Case {
    uint8_t target;
    std::string counter;
    double turn, smallest, largest;
  };
  showDashboard();
  for (const Case& c : {Case{BHDashboardViewController::kCashTarget, "dashboard.cash", 0.6, 1, 1},
                        Case{BHDashboardViewController::kWeedTarget, "dashboard.weed", 0, 0.8, 1}}) {
    fly(6, 6, c.target);
    plat::View& counter = shown(c.counter);
    const plat::Point goal = counter.superview()->convert(counter.center(), &hud->view());
    int copies = 0;
    for (plat::View* copy : app.findAll(plat::Role::Image)) {
      if (copy->accessibilityId() != "dashboard.flying") continue;
      ++copies;
      EXPECT_EQ(copy->center(), goal) << c.counter;
      EXPECT_NEAR(copy->transform().rotationAngle(), c.turn, 1e-9) << c.counter;
      const double scale = std::hypot(copy->transform().a, copy->transform().b);
      EXPECT_GE(scale, c.smallest - 1e-9) << c.counter;
      EXPECT_LE(scale, c.largest + 1e-9) << c.counter;
    }
    EXPECT_EQ(copies, 6) << c.counter;
    app.advance(3);
  }
}

TEST_F(DashboardFlightTest, NothingToFlyLeavesTheCountersFree) {
  showDashboard();
  fly(0, 0);
  EXPECT_FALSE(hud->conesAnimating);
  hud->flyItems(nullptr, *hud->tedView, 3, 3, BHDashboardViewController::kWeedTarget, 1, {});
  EXPECT_FALSE(hud->conesAnimating);
  BHProfile::user()->setFreeWeed(42);
  hud->refreshFromProfile();
  EXPECT_EQ(hud->weedLabel->text(), "42");
}

TEST_F(DashboardFlightTest, OverlappingFlightsHoldTheCountersUntilTheLastLands) {
  BHProfile::user()->setFreeWeed(10);
  showDashboard();
  fly(1, 1);
  fly(5, 5);
  app.advance(1.6);
  EXPECT_TRUE(hud->conesAnimating) << "the short flight is done, the long one still flies";
  BHProfile::user()->setFreeWeed(99);
  hud->refreshFromProfile();
  EXPECT_NE(hud->weedLabel->text(), "99");
  app.advance(1.0);
  EXPECT_FALSE(hud->conesAnimating);
  EXPECT_EQ(hud->weedLabel->text(), "99");
}

TEST_F(DashboardFlightTest, EdibleFlightCountsOnItsStripButton) {
  auto player = BHProfile::user();
  player->setCurrentRoom(BHRoom::Basement, false, std::nullopt);
  player->addEdible(BHEdible::hash, 4);
  app.drain();
  showDashboard();
  fly(2, 6, BHDashboardViewController::edibleTarget(BHEdible::hash));
  auto& button = *hud->ediblesOutletCollection.front();
  ASSERT_EQ(button.edible, BHEdible::hash);
  EXPECT_EQ(landings(*button.buttonTitleLabel, 2), (std::vector<std::string>{"7", "10"}));
  fly(2, 6, BHDashboardViewController::edibleTarget(BHEdible::goo));
  app.advance(2);
  EXPECT_FALSE(hud->conesAnimating) << "an edible off the strip flies all the same";
}

// ---- vinyls

class DashboardVinylTest : public DashboardTest {
 protected:
  void SetUp() override {
    DashboardTest::SetUp();
    showDashboard();
    shelf = std::make_shared<plat::View>(plat::Rect{{20, 560}, {60, 60}});
    hud->view().addSubview(shelf);
  }
  void open() {
    hud->showVinylSelector(*shelf, *shelf);
    app.advance(0.3);
  }
  // The first `kinds` records of the selector's order, `count` of each more.
  void own(size_t kinds, int64_t count = 3, size_t from = 0) {
    for (size_t i = from; i < kinds; ++i)
      BHProfile::current()->addStock(std::string(rawValue(BHDashboardViewController::vinylOrder()[i])), count);
  }
  plat::Point centerOf(std::string_view id) {
    plat::View& view = shown(id);
    return view.convert(plat::Point{view.bounds().size.width / 2, view.bounds().size.height / 2}, nullptr);
  }
  std::shared_ptr<plat::View> shelf;
};

TEST_F(DashboardVinylTest, SelectorShowsTwoAndAHalfRowsAtMostAboveTheShelf) {
  struct Case {
    size_t kinds;
    double height, content;
  };
  size_t owned = 0;
  for (const Case& c : {Case{1, 110, 120}, Case{2, 210, 220}, Case{3, 270, 320}, Case{10, 270, 1020}}) {
    own(c.kinds, 3, owned);
    owned = c.kinds;
    open();
    const plat::Rect frame = hud->vinylSelector->frame();
    EXPECT_EQ(frame.size, (plat::Size{110, c.height})) << c.kinds;
    EXPECT_EQ(hud->vinylSelector->contentSize().height, c.content) << c.kinds;
    EXPECT_DOUBLE_EQ(frame.maxY(), shelf->frame().origin.y);
    EXPECT_DOUBLE_EQ(frame.origin.x, shelf->frame().maxX());
    hud->closeVinylSelector();
    app.advance(0.3);
    EXPECT_TRUE(hud->vinylSelector->isHidden());
  }
}

TEST_F(DashboardVinylTest, EmptySelectorOffersTheShopAtHomeOnly) {
  open();
  EXPECT_NE(hud->view().find("dashboard.vinyls.buy"), nullptr);
  hud->closeVinylSelector();
  app.advance(0.3);
  visit();
  open();
  EXPECT_NE(hud->view().find("dashboard.vinyls.empty"), nullptr);
  EXPECT_EQ(hud->view().find("dashboard.vinyls.buy"), nullptr);
}

TEST_F(DashboardVinylTest, TheVinylLessonsHandTravelsToTheShelfUntilTheSelectorCloses) {
  own(1, 3);
  struct Case {
    std::string what;
    std::vector<BHTutorialText> shown;
    bool hand;
  };
  for (const Case& c : {Case{"drag text shown", {BHTutorialText::DragVinyl}, true},
                        Case{"boost text shown too", {BHTutorialText::DragVinyl, BHTutorialText::VinylBoost}, false},
                        Case{"drag text not yet shown", {}, false}}) {
    BHTutorialManager::shared().activeTask =
        testing_support::StubTutorialTask::make(BHTutorialTaskType::PlayVinyl, c.shown);
    open();
    EXPECT_EQ(hud->vinylTutorialHand->superview() == &hud->view(), c.hand) << c.what;
    if (c.hand) {
      // It heads for the shelf's bottom edge and starts again from the selector.
      const plat::Point at = hud->vinylTutorialHand->center();
      EXPECT_NEAR(at.x, shelf->frame().midX(), 1) << c.what;
      EXPECT_NEAR(at.y, shelf->frame().maxY(), 1) << c.what;
      app.advance(0.65);
      const plat::Point now = hud->vinylTutorialHand->layer().presentation().position;
      EXPECT_GT(std::hypot(now.x - at.x, now.y - at.y), 10) << c.what << ": still on its way";
    }
    hud->closeVinylSelector();
    app.advance(0.3);
    EXPECT_EQ(hud->vinylTutorialHand->superview(), nullptr) << c.what;
  }
  BHTutorialManager::shared().activeTask.reset();
}

TEST_F(DashboardVinylTest, SidewaysPanDragsAVinylOntoTheTurntableAndVerticalPanScrolls) {
  own(1, 3);
  const BHVinyl vinyl = BHDashboardViewController::vinylOrder()[0];
  const std::string id(rawValue(vinyl));
  struct Case {
    std::string name;
    plat::Point to;
    int64_t left;
  };
  open();
  const plat::Point start = centerOf("dashboard.vinyls." + id);
  for (const Case& c : {Case{"vertical", {start.x, start.y - 60}, 3}, Case{"off target", {320, 200}, 3},
                        Case{"on target", {200, 450}, 2}}) {
    if (hud->vinylSelector->isHidden()) open();
    app.drag(start, c.to);
    app.advance(0.5);
    EXPECT_EQ(BHProfile::current()->ownedVinyls()[vinyl], c.left) << c.name;
    EXPECT_EQ(hud->cloneDragView, nullptr) << c.name;
  }
  EXPECT_TRUE(hud->vinylSelector->isHidden()) << "the selector stays closed after a drop";
  EXPECT_EQ(room->highlights.back(), true) << "the turntable shows the record";
  EXPECT_TRUE(plat::Journal::shared().entries("friend_action").empty()) << "no friend at home";
}

TEST_F(DashboardVinylTest, DropOnAFriendsTurntableUsesTheFriendsRecordAndTellsTheFriend) {
  auto pal = visit();
  own(1, 1);
  const std::string id(rawValue(BHDashboardViewController::vinylOrder()[0]));
  open();
  app.drag(centerOf("dashboard.vinyls." + id), {200, 450});
  app.advance(0.5);
  EXPECT_EQ(pal->ownedVinyls()[BHDashboardViewController::vinylOrder()[0]], 0);
  const auto actions = plat::Journal::shared().entries("friend_action");
  ASSERT_FALSE(actions.empty());
  EXPECT_EQ(actions.back().name, "playVinylAction");
}

TEST_F(DashboardVinylTest, DragClonesFollowThePointerFromWhereTheyStarted) {
  auto picture = std::make_shared<plat::ImageView>(plat::Rect{{50, 50}, {40, 40}});
  picture->setImage(plat::Image::placeholder("item", {40, 40}));
  hud->view().addSubview(picture);
  hud->beginCloneDrag(*picture, {5, 5});
  ASSERT_NE(hud->cloneDragView, nullptr);
  EXPECT_TRUE(picture->isHidden());
  hud->moveCloneDrag({25, -5});
  EXPECT_EQ(hud->cloneDragView->center(), (plat::Point{90, 60}));
  hud->endCloneDrag(picture.get());
  EXPECT_EQ(hud->cloneDragView, nullptr);
  EXPECT_FALSE(picture->isHidden());
}

}  // namespace
}  // namespace hud_test
