// Which task an event calls for, by the player's state: the first levels' lessons, the fridge, the welcome-back
// notices, the devices' courses, the tips, and the keep-your-data reminders that come when nothing else does.
#include "tutorial/BHTutorialTaskFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue/BHClientDeals.h"
#include "devices/BHEdiblesManager.h"
#include "profile/containers/BHAlienWeedContainer.h"
#include "profile/containers/BHClientsContainer.h"
#include "support/TutorialTest.h"
#include "tutorial/BHDeviceTask.h"
#include "tutorial/tasks/BHWelcomeBackTutorialTask.h"

namespace {

using Type = BHTutorialTaskType;

class BHTutorialTaskFactoryTest : public testing_support::TutorialTest {
 protected:
  static Type made(const BHTutorialEvent& event) {
    const auto task = makeNextTutorialTask(event);
    return task ? task->type() : Type::None;
  }
  static void visits(int64_t clients) {
    auto& counts = player().clientsContainer->clientVisits;
    counts.clear();
    for (int64_t i = 0; i < clients; ++i) counts[allCases<BHClient>()[static_cast<size_t>(i + 1)]] = 1;
  }
  static void fill(DeviceType type, std::initializer_list<BHIngredient> ingredients) {
    auto device = player().deviceOfType(type);
    ASSERT_TRUE(device);
    for (const auto ingredient : ingredients) BHEdiblesManager::shared().addIngredient(ingredient, 1, *device);
  }
  // Keeps the account reminders out of a case that is about something else.
  static void linked() { player().setFbToken("token"); }
  // A linked player at that level who completed those lessons.
  static std::function<void()> at(BHLevel level, std::vector<Type> completed = {}) {
    return [=] {
      linked();
      player().setLevel(level);
      for (const auto type : completed) markDone(type);
    };
  }

  struct Case {
    std::string what;
    std::function<void()> state;
    BHTutorialEvent event;
    Type expected;
  };
  void check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      BHProfile::reload();
      drain();
      c.state();
      EXPECT_EQ(rawValue(made(c.event)), rawValue(c.expected)) << c.what;
    }
  }
};

TEST_F(BHTutorialTaskFactoryTest, TheLessonsOfTheFirstLevelsComeOnEnteringARoomOrClosingTheLevelScreen) {
  check({
      {"level 1", at(BHLevel::Shop, {Type::Welcome}), Kind::RoomChanged, Type::Level1},
      {"level 1 after the level screen", at(BHLevel::Shop), Kind::NewLevelControllerDismissed, Type::Level1},
      {"level 1 done", at(BHLevel::Shop, {Type::Level1}), Kind::RoomChanged, Type::None},
      // The welcome ends on its last bubble, after the level screen has closed: the level-1 lesson follows there.
      {"level 1 as the welcome's last bubble closes", at(BHLevel::Shop, {Type::Welcome}), Kind::BubbleClose,
       Type::Level1},
      {"level 1 as the welcome's last bubble times out", at(BHLevel::Shop, {Type::Welcome}), Kind::BubbleDisappear,
       Type::Level1},
      {"level 1 done, a bubble closes", at(BHLevel::Shop, {Type::Welcome, Type::Level1}), Kind::BubbleClose,
       Type::None},
      {"level 2, a bubble closes", at(BHLevel::High, {Type::Welcome, Type::Level1}), Kind::BubbleClose, Type::None},
      {"level 2", at(BHLevel::High), Kind::RoomChanged, Type::Level2},
      {"level 2 after the level screen", at(BHLevel::High), Kind::NewLevelControllerDismissed, Type::Level2},
      {"level 3", at(BHLevel::Strains), Kind::RoomChanged, Type::Level3},
      {"level 3 with a miner",
       [&] {
         at(BHLevel::Strains)();
         player().setMiners(1);
       },
       Kind::RoomChanged, Type::None},
      {"level 2 on another event", at(BHLevel::High), Kind::PlantWatered, Type::None},
      {"new level 4", at(BHLevel::Vinyl), Kind::NewLevelStarted, Type::NewLevelStarted},
      {"new level 3", at(BHLevel::Strains), Kind::NewLevelStarted, Type::None},
  });
}

TEST_F(BHTutorialTaskFactoryTest, TheFridgeComesToALevelOnePlayerAfterEnoughClientsOrWithoutEnergy) {
  const auto level1 = [](int64_t clients, bool lessonDone, bool fridge = false) {
    return [=] {
      linked();
      player().setLevel(BHLevel::Shop);
      if (lessonDone) markDone(Type::Level1);
      if (fridge) player().addItem(BHItem::Fridge);
      visits(clients);
    };
  };
  check({
      {"11 clients after the lesson", level1(11, true), Kind::ClientCame, Type::BuyFridge},
      {"10 clients after the lesson", level1(10, true), Kind::ClientCame, Type::None},
      {"20 clients without the lesson", level1(20, false), Kind::ClientCame, Type::None},
      {"21 clients without the lesson", level1(21, false), Kind::ClientCame, Type::BuyFridge},
      {"a fridge owned", level1(30, true, true), Kind::ClientCame, Type::None},
      {"no energy", level1(0, false), Kind::NoEnergyPopupClose, Type::BuyFridge},
      {"no energy at level 2",
       [&] {
         level1(0, false)();
         player().setLevel(BHLevel::High);
         markDone(Type::Level2);
       },
       Kind::NoEnergyPopupClose, Type::None},
  });
}

TEST_F(BHTutorialTaskFactoryTest, AReturningPlayerIsGreetedByWhatTheStoresHold) {
  const auto holding = [](int64_t weed, int64_t alienWeed, int64_t cash) {
    return [=] {
      linked();
      player().setLevel(BHLevel::Shop);
      player().setFreeWeed(weed);
      player().setFreeAlienWeed(alienWeed);
      player().setFreeCash(cash);
    };
  };
  check({
      {"no weed", holding(0, 5, 50), Kind::ReturnToGame, Type::WelcomeBackNoWeed},
      {"few cash with weed", holding(5, 1, 999), Kind::ReturnToGame, Type::WelcomeBackFewCashHasWeed},
      {"as much alien weed as weed", holding(5, 5, 500), Kind::ReturnToGame, Type::WelcomeBackFewCashHasAlienWeed},
      {"negative weed", holding(-3, -5, 0), Kind::ReturnToGame, Type::WelcomeBackTasks},
      {"opened portal without alien weed",
       [&] {
         holding(5, 0, 5000)();
         player().addItem(BHItem::Key);
         player().alienWeedContainer->portalState = BHPortalState::Opened;
       },
       Kind::ReturnToGame, Type::WelcomeBackNoAlienWeed},
      {"cash 1000", holding(5, 0, 1000), Kind::ReturnToGame, Type::WelcomeBackBuyClientItem},
      {"cash 1000 with the level's items owned",
       [&] {
         holding(5, 0, 1000)();
         for (const auto& [client, offer] : eligibleClientItemOffers(player())) player().addItem(offer.item);
       },
       Kind::ReturnToGame, Type::WelcomeBackTasks},
  });
}

TEST_F(BHTutorialTaskFactoryTest, TheOfferNoticeNamesARandomAffordableClientItem) {
  linked();
  player().setLevel(BHLevel::Locker);
  player().setFreeWeed(10);
  player().setFreeCash(1'000'000);
  const auto offers = eligibleClientItemOffers(player());
  ASSERT_GE(offers.size(), 2u);
  for (const auto& [client, offer] : offers) {
    EXPECT_LE(rawValue(offer.level), rawValue(BHLevel::Locker));
    EXPECT_NE(offer.item, BHItem::Phone);
    EXPECT_FALSE(player().items().contains(offer.item));
  }
  std::set<std::string> texts;
  for (int draw = 0; draw < 20; ++draw) {
    auto task = makeNextTutorialTask(Kind::ReturnToGame);
    ASSERT_TRUE(task);
    ASSERT_EQ(task->type(), Type::WelcomeBackBuyClientItem);
    const auto bubble = task->bubbleTexts.at(Kind::OnActivate);
    ASSERT_TRUE(bubble->rawText);
    texts.insert(*bubble->rawText);
  }
  EXPECT_GE(texts.size(), 2u) << "the offer is drawn at random";
  const auto& [client, offer] = offers.front();
  player().addItem(offer.item);
  EXPECT_EQ(eligibleClientItemOffers(player()).size(), offers.size() - 1) << "an owned item is not offered";
}

TEST_F(BHTutorialTaskFactoryTest, ADevicesCourseFollowsWhatTheDeviceHolds) {
  const auto oven = [](std::initializer_list<BHIngredient> held) {
    return [=] {
      linked();
      player().setLevel(BHLevel::Locker);
      markDone(Type::PressHarvest);
      player().addItem(BHItem::Oven);
      fill(DeviceType::oven, held);
    };
  };
  const auto freezer = [](std::initializer_list<BHIngredient> held) {
    return [=] {
      linked();
      player().setLevel(BHLevel::Locker);
      player().addItem(BHItem::JelloFreezer);
      fill(DeviceType::jellofreezer, held);
    };
  };
  check({
      {"oven bought", oven({}), Kind::OvenBought, Type::OvenBought},
      {"oven before the press course",
       [] {
         linked();
         player().addItem(BHItem::Oven);
       },
       Kind::OvenBought, Type::None},
      {"oven tapped", oven({}), Kind::OvenTap, Type::OvenPutBakingForm},
      {"baking mix in, alien weed missing", oven({BHIngredient::bakingmix}), Kind::OvenBakingMixAdded,
       Type::OvenAddAlienWeed},
      {"baking mix and alien weed in", oven({BHIngredient::bakingmix, BHIngredient::alienweed}),
       Kind::OvenBakingMixAdded, Type::OvenStartProduction},
      {"freezer with tincture, no water", freezer({BHIngredient::tincture}), Kind::JelloFreezerTinctureAdded,
       Type::JelloFreezerAddWater},
      {"freezer with water and tincture", freezer({BHIngredient::water, BHIngredient::tincture}),
       Kind::JelloFreezerTinctureAdded, Type::JelloFreezerStartProduction},
      {"freezer half time before its start step", freezer({}), Kind::JelloFreezerHalfTimeOver, Type::None},
      {"freezer half time after its start step",
       [&] {
         freezer({})();
         markDone(Type::JelloFreezerStartProduction);
       },
       Kind::JelloFreezerHalfTimeOver, Type::JelloFreezerAddRoids},
      {"grinder bought outside the RV",
       [] {
         linked();
         player().addItem(BHItem::Grinder);
       },
       Kind::GrinderBought, Type::None},
      {"gold grinder bought", [] { linked(); }, Kind::GoldGrinderBought, Type::GoldGrinderBought},
  });
}

TEST_F(BHTutorialTaskFactoryTest, TipsAndSeriesComeOnTheirEvents) {
  check({
      {"empty rack at level 2", at(BHLevel::High), Kind::TapOnRack, Type::None},
      {"empty rack after the rack lesson", at(BHLevel::High, {Type::Level3}), Kind::TapOnRack, Type::TapOnRack},
      {"empty rack at level 3", at(BHLevel::Strains), Kind::TapOnRack, Type::TapOnRack},
      {"rack reminder in the weed room", at(BHLevel::Strains), Kind::RackStartNeded, Type::RackStartReminder},
      {"rack tapped", at(BHLevel::Strains), Kind::RackTap, Type::RackTap},
      {"weed machine bought", at(BHLevel::Strains), Kind::WeedMachineBought, Type::WeedMachineBought},
      {"weed machine at work", at(BHLevel::Strains), Kind::WeedMachineTapInProgress, Type::WeedMachineTapInProgess},
      {"RV opened", at(BHLevel::Strains), Kind::RVOpen, Type::RVOpen},
      {"RV opened again", at(BHLevel::Strains, {Type::RVOpen}), Kind::RVOpen, Type::None},
      {"spacebar info", at(BHLevel::Strains), Kind::SpacebarInfo, Type::SpacebarInfo},
      {"UFO pad", at(BHLevel::Strains), Kind::UfoPadRaysTap, Type::UfoPadRaysTap},
  });
}

TEST_F(BHTutorialTaskFactoryTest, AccountRemindersComeWhenNothingElseDoesInTheirOrder) {
  const auto unlinked = [](BHLevel level, std::vector<Type> completed = {}, std::string token = "") {
    return [=] {
      player().setLevel(level);
      player().setFbToken(token);
      for (const auto type : completed) markDone(type);
    };
  };
  check({
      {"level 3", unlinked(BHLevel::Strains), Kind::PlantWatered, Type::DontLooseDataLevel3},
      {"level 3 after its reminder", unlinked(BHLevel::Strains, {Type::DontLooseDataLevel3}), Kind::PlantWatered,
       Type::ConnectFacebook},
      {"level 4", unlinked(BHLevel::Vinyl), Kind::PlantWatered, Type::ConnectFacebook},
      {"level 4 after connect", unlinked(BHLevel::Vinyl, {Type::ConnectFacebook}), Kind::PlantWatered,
       Type::DontLooseDataLevel4},
      {"level 5 after connect", unlinked(BHLevel::Locker, {Type::ConnectFacebook}), Kind::PlantWatered,
       Type::DontLooseDataLevel5},
      {"level 6 after connect", unlinked(BHLevel::Locker, {Type::ConnectFacebook, Type::DontLooseDataLevel5}),
       Kind::PlantWatered, Type::None},
      {"level 2", unlinked(BHLevel::High, {Type::Level2}), Kind::PlantWatered, Type::None},
      {"a linked account", unlinked(BHLevel::Strains, {}, "token"), Kind::PlantWatered, Type::None},
      {"a bubble closed", unlinked(BHLevel::Strains), Kind::BubbleClose, Type::None},
      {"a bubble gone", unlinked(BHLevel::Strains), Kind::BubbleDisappear, Type::None},
      {"the friends screen", unlinked(BHLevel::Strains), Kind::GoToFriendsClicked, Type::None},
      {"an empty rack at level 3 brings its own tip", unlinked(BHLevel::Strains), Kind::TapOnRack, Type::TapOnRack},
      {"a rule that made nothing", unlinked(BHLevel::Strains, {Type::RVOpen}), Kind::RVOpen, Type::DontLooseDataLevel3},
  });
}

TEST_F(BHTutorialTaskFactoryTest, DuringAFriendsVisitNothingComes) {
  player().setLevel(BHLevel::Strains);
  BHProfile::setCurrent(BHProfile::create(ProfileValue::Dict{{"kGameId", "friend"}}, true));
  for (const auto kind : {Kind::GameStarted, Kind::RoomChanged, Kind::PlantWatered, Kind::ReturnToGame})
    EXPECT_EQ(made(kind), Type::None) << name(kind);
}

}  // namespace
