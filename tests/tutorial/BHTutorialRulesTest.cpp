// The rule table's later rows, as (player, event) -> the type of the task made: mishaps, high falls by room, the
// locker room and its alien plants, the backyard, the spacebar, vinyls, basketball, purchase notes, the remarks and
// tips that come whenever their event does, and a friend's visit, during which only the visit's own tasks come.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "plants/BHAlienWeed.h"
#include "profile/containers/BHAlienWeedContainer.h"
#include "profile/containers/BHShopContainer.h"
#include "support/TutorialTest.h"
#include "tutorial/BHTutorialTaskFactory.h"
#include "tutorial/tasks/BHMissClientTutorialTask.h"

namespace {

using Kind = BHTutorialEvent::Kind;
using T = BHTutorialTaskType;
using Player = std::function<void(BHProfile&)>;

T made(const BHTutorialEvent& event) {
  const auto task = makeNextTutorialTask(event);
  return task ? task->type() : T::None;
}

void room(BHProfile& p, BHRoom r) { p.setCurrentRoom(r, false, std::nullopt); }
void completed(BHProfile& p, std::initializer_list<T> types) {
  for (const auto type : types) p.tasksContainer->completedTutorialTasks.insert(type);
}
// The locker room's pots: boxes left on each, and whether each is planted.
void alienPots(BHProfile& p, std::initializer_list<std::pair<int, bool>> pots) {
  auto& slots = p.alienWeedContainer->alienWeedPots;
  slots.clear();
  for (const auto& [boxes, planted] : pots) {
    auto pot = std::make_shared<BHAlienWeed>(BHAlienWeed::initWithGarbage(boxes));
    if (planted) pot->weedType = BHAlienWeedType::Alien;
    slots.push_back(pot);
  }
}

void lockerReady(BHProfile& p) {
  p.setLevel(BHLevel::Locker);
  alienPots(p, {{0, false}, {2, false}});
}

struct RuleCase {
  std::string what;
  Player player;
  BHTutorialEvent event;
  T expected;
};

std::vector<RuleCase> ruleCases() {
  return {
      {"a miss before the first deal's lesson", [](BHProfile&) {}, BHTutorialEvent::clientMissed(1), T::None},
      {"the first miss", [](BHProfile& p) { completed(p, {T::ClientAction}); }, BHTutorialEvent::clientMissed(1),
       T::ClientMiss1},
      {"the rung after the highest done",
       [](BHProfile& p) {
         completed(p, {T::ClientAction, T::ClientMiss3});
       },
       BHTutorialEvent::clientMissed(1), T::ClientMiss4},
      {"a used-up ladder",
       [](BHProfile& p) {
         completed(p, {T::ClientAction, T::ClientMiss5});
       },
       BHTutorialEvent::clientMissed(1), T::None},
      {"an alien miss needs nothing first", [](BHProfile&) {}, Kind::AlienMissed, T::AlienMiss1},
      {"a knock at the locked door", [](BHProfile& p) { completed(p, {T::LockerRoomLocked}); }, Kind::KnockTheDoor,
       T::LockerRoomLocked},
      {"Dean after the lesson", [](BHProfile& p) { completed(p, {T::LockerRoomLocked}); }, Kind::DeanCame, T::None},
      {"Dean before it", [](BHProfile&) {}, Kind::DeanCame, T::LockerRoomLocked},
      {"a second cracked pot", [](BHProfile& p) { completed(p, {T::PotCracked}); }, Kind::PotCracked, T::PotCracked2},
      {"a fourth cracked pot",
       [](BHProfile& p) {
         completed(p, {T::PotCracked, T::PotCracked2, T::PotCracked3});
       },
       Kind::PotCracked, T::None},
      {"a failed robbery", [](BHProfile&) {}, Kind::UnsuccessfulRobbery, T::UnsuccessfulRobbery},
      {"the locker room opens", lockerReady, Kind::Room2Opened, T::GrowAlienWeedTask},
      {"below its level", [](BHProfile& p) { lockerReady(p), p.setLevel(BHLevel::Vinyl); }, Kind::Room2Opened, T::None},
      {"no pot cleared yet",
       [](BHProfile& p) {
         p.setLevel(BHLevel::Locker), alienPots(p, {{1, false}});
       },
       Kind::Room2Opened, T::None},
      {"a pot planted already",
       [](BHProfile& p) {
         p.setLevel(BHLevel::Locker), alienPots(p, {{0, true}});
       },
       Kind::Room2Opened, T::None},
      {"the first alien plant grown", [](BHProfile& p) { room(p, BHRoom::Locker); }, Kind::AlienPlantGrown,
       T::AlienPlantGrown},
      {"a plant grown with alien weed in stock", [](BHProfile& p) { room(p, BHRoom::Locker), p.addAlienWeed(3); },
       Kind::AlienPlantGrown, T::None},
      {"a plant grown while away", [](BHProfile& p) { room(p, BHRoom::Backyard); }, Kind::AlienPlantGrown,
       T::LockerRoomHarvestRemind},
      {"a thirsty plant while away", [](BHProfile&) {}, Kind::AlienPlantNeedWater, T::LockerRoomWateringRemind},
      {"a thirsty plant in sight", [](BHProfile& p) { room(p, BHRoom::Locker); }, Kind::AlienPlantNeedWater, T::None},
      {"into the backyard", [](BHProfile& p) { room(p, BHRoom::Backyard); }, Kind::RoomChanged, T::FirstBush},
      {"into it with a new sprinkler",
       [](BHProfile& p) { room(p, BHRoom::Backyard), completed(p, {T::SprinklerBought}); }, Kind::RoomChanged,
       T::SprinklerUse},
      {"the first bush", [](BHProfile&) {}, Kind::FirstBush, T::FirstBush},
      {"weeds without a deweeder", [](BHProfile& p) { room(p, BHRoom::Backyard); }, Kind::UWeedStage1, T::UWeedStage},
      {"weeds with one", [](BHProfile& p) { room(p, BHRoom::Backyard), p.setItems({BHItem::Deweeder}); },
       Kind::UWeedStage1, T::Deweed},
      {"weeds reported elsewhere", [](BHProfile&) {}, Kind::UWeedStage1, T::None},
      {"the graffiti in the locker room",
       [](BHProfile& p) { room(p, BHRoom::Locker), p.shopContainer->newCustomizes[BHCustomize::Graffiti] = true; },
       Kind::RoomChanged, T::GraffitiBought},
      {"the bar top in the spacebar",
       [](BHProfile& p) {
         room(p, BHRoom::Spacebar), p.shopContainer->newCustomizes[BHCustomize::spacebarHighTechCounter] = true;
       },
       Kind::RoomChanged, T::HexagonBartopBought},
      {"the vinyl lesson's level", [](BHProfile& p) { p.setLevel(BHLevel::Strains), completed(p, {T::Level3}); },
       Kind::BuyVinyl, T::BuyVinyl},
      {"speakers alone", [](BHProfile&) {}, Kind::SpeakersBought, T::SpeakersBought},
      {"speakers to a turntable", [](BHProfile& p) { p.setItems({BHItem::Turntable}); }, Kind::SpeakersBought,
       T::PlayVinyl},
      {"a turntable to speakers", [](BHProfile& p) { p.setItems({BHItem::Speakers}); }, Kind::TurntableBought,
       T::PlayVinyl},
      {"the spacebar's second stage", [](BHProfile&) {}, Kind::SpacebarUnlock, T::SpacebarUnlock},
      {"the basketball game", [](BHProfile&) {}, Kind::BasketbalGameBought, T::BasketballGame},
      {"basketball elsewhere", [](BHProfile& p) { room(p, BHRoom::Locker); }, Kind::StartBasketballGame, T::None},
      {"basketball in the weed room", [](BHProfile&) {}, Kind::StartBasketballGame, T::BasketballGameStartRemind},
      {"the plasma gun is a gun", [](BHProfile&) {}, Kind::UsedPlasmaGun, T::UseGun},
      {"a remark done before comes again", [](BHProfile& p) { completed(p, {T::BongTap}); }, Kind::BongTap, T::BongTap},
      {"the second bundle", [](BHProfile&) {}, Kind::BasementBundle2Full, T::BasementBundleFull},
      {"a tip", [](BHProfile&) {}, Kind::HintOnTapSafe, T::HintOnTapSafe},
      {"the friend's machine at home", [](BHProfile&) {}, Kind::NoFriendMoneyCollect, T::NoFriendMoneyCollect},
      {"a friend's room at home", [](BHProfile&) {}, Kind::FriendVisitWeedRoom, T::None},
      {"an event of no rule", [](BHProfile&) {}, Kind::CheckOutBackBoard, T::None},
  };
}

// A player past level 1's lesson with a linked account: neither the lesson nor a keep-your-data reminder answers
// first.
class BHTutorialRuleTest : public testing_support::TutorialTest, public testing::WithParamInterface<RuleCase> {
 protected:
  BHTutorialRuleTest() {
    markDone(T::Level1);
    player().setFbToken("token");
  }
};

TEST_P(BHTutorialRuleTest, TheEventAndThePlayerMakeTheirTask) {
  GetParam().player(*BHProfile::user());
  EXPECT_EQ(made(GetParam().event), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, BHTutorialRuleTest, testing::ValuesIn(ruleCases()),
                         [](const testing::TestParamInfo<RuleCase>& row) {
                           std::string id;
                           for (const char ch : row.param.what)
                             id += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return id;
                         });

struct HighCase {
  BHRoom room;
  BHLevel level;
  int64_t high, prevHight;
  T expected;
};

std::vector<HighCase> highCases() {
  return {
      {BHRoom::Weed, BHLevel::Shop, 4, 30, T::HighLower5},
      {BHRoom::Weed, BHLevel::Shop, 12, 13, T::None},
      {BHRoom::Weed, BHLevel::Shop, 30, 4, T::None},
      {BHRoom::Weed, BHLevel::Shop, 25, 26, T::HighLower25},
      {BHRoom::Weed, BHLevel::Shop, 26, 30, T::None},
      {BHRoom::Weed, BHLevel::Shop, 10, 11, T::HighLower10},
      {BHRoom::Weed, static_cast<BHLevel>(10), 10, 11, T::HighLowerFriends10},
      {BHRoom::Weed, static_cast<BHLevel>(10), 20, 30, T::HighLowerFriends25},
      {BHRoom::Weed, static_cast<BHLevel>(10), 5, 6, T::HighLower5},
      {BHRoom::Locker, BHLevel::Shop, 9, 12, T::HighLower10Locker},
      {BHRoom::Spacebar, BHLevel::Shop, 0, 100, T::HighLower5Spacebar},
      {BHRoom::Spacebar, BHLevel::Shop, 24, 26, T::HighLower25Spacebar},
  };
}

class BHTutorialHighRuleTest : public testing_support::TutorialTest, public testing::WithParamInterface<HighCase> {};

TEST_P(BHTutorialHighRuleTest, AFallWarnsOfTheLowestThresholdCrossedInTheRoomsWords) {
  const auto& c = GetParam();
  BHProfile::user()->setLevel(c.level);
  completed(*BHProfile::user(), {T::BuyFridge});
  room(*BHProfile::user(), c.room);
  EXPECT_EQ(made(BHTutorialEvent::highChanged(c.high, c.prevHight)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Bands, BHTutorialHighRuleTest, testing::ValuesIn(highCases()));

class BHTutorialRulesTest : public testing_support::TutorialTest {};

TEST_F(BHTutorialRulesTest, AHighFallWarnsOnlyAfterTheFridgeLessonAndElsewhereInEitherWords) {
  EXPECT_EQ(made(BHTutorialEvent::highChanged(4, 30)), T::None);
  completed(*BHProfile::user(), {T::BuyFridge});
  room(*BHProfile::user(), BHRoom::Backyard);
  drawing({0, 1u << 31});
  const T first = made(BHTutorialEvent::highChanged(4, 30));
  const T second = made(BHTutorialEvent::highChanged(4, 30));
  EXPECT_NE(first, second);
  for (const T type : {first, second}) EXPECT_TRUE(type == T::HighLower5 || type == T::HighLower5Locker);
}

TEST_F(BHTutorialRulesTest, DuringAFriendsVisitOnlyTheVisitsOwnTasksCome) {
  BHProfile::setCurrent(BHProfile::create(ProfileValue::Dict{{"kGameId", "friend"}}, true));
  room(*BHProfile::user(), BHRoom::Backyard);
  struct VisitCase {
    BHTutorialEvent event;
    std::initializer_list<T> before;
    T expected;
  };
  const VisitCase cases[] = {
      {Kind::FriendVisitWeedRoom, {}, T::VisitFriendRoom1Task},
      {Kind::FriendVisitWeedRoom, {T::VisitFriendRoom1Task}, T::None},
      {Kind::FriendVisitLockerRoom, {T::VisitFriendRoom1Task}, T::VisitFriendRoom2Task},
      {Kind::FriendVisitLockerRoom, {T::VisitFriendRoom2Task}, T::None},
      {Kind::NoFriendMoneyCollect, {T::NoFriendMoneyCollect}, T::NoFriendMoneyCollect},
      {Kind::RoomChanged, {}, T::None},
      {Kind::GameStarted, {}, T::None},
      {Kind::BongTap, {}, T::None},
  };
  for (const auto& c : cases) {
    BHProfile::user()->tasksContainer->completedTutorialTasks.clear();
    completed(*BHProfile::user(), c.before);
    EXPECT_EQ(made(c.event), c.expected) << name(c.event.kind);
  }
}

}  // namespace
