// The plant room screen: its refreshes on profile and application changes, the embedded plants, the scroll
// pass with the parallax layers and the tutorial, the picker, and the reopening of a client screen left open.
#include "rooms_home/BHPlantsLocationViewController.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "profile/BHApplicationState.h"
#include "rooms_home/RoomsFixture.h"

namespace rooms_test {
namespace {

class BHPlantsLocationViewControllerTest : public RoomsFixture {
 protected:
  std::vector<plat::JournalEntry> tutorialEvents() const { return plat::Journal::shared().entries("tutorial"); }
  static std::vector<std::string> names(const std::vector<plat::JournalEntry>& entries) {
    std::vector<std::string> all;
    for (const auto& entry : entries) all.push_back(entry.name);
    return all;
  }
};

TEST_F(BHPlantsLocationViewControllerTest, RefreshesFollowTheProfileTheApplicationAndTheAppearance) {
  struct Case {
    std::string name;
    std::function<void()> send;
    std::vector<std::string> hooks;
  };
  showRoom();
  EXPECT_EQ(room->hooks, (std::vector<std::string>{"updateStock", "updateRoomItems", "updateHighItems"}));
  for (const Case& c : {
           Case{"active", [] { applicationStateSubject().send(0); }, {"updateStock", "updateRoomItems"}},
           Case{"background", [] { applicationStateSubject().send(2); }, {}},
           Case{"items", [] { BHProfile::itemsSubject().send(true); }, {"updateRoomItems"}},
           Case{"customizes", [] { BHProfile::customizesSubject().send(true); }, {"updateCustomizes"}},
           Case{"values", [] { BHProfile::profileSubject().send(BHProfile::user()); }, {"updateValues"}},
           Case{"stock", [] { BHProfile::stockSubject().send(true); }, {"updateStock"}},
           Case{"high items", [] { BHProfile::highItemsSubject().send(true); }, {"updateHighItems"}},
           Case{"vinyl", [] { BHSoundManager::shared().vinylSubject.send(true); }, {"updateStock"}},
       }) {
    room->hooks.clear();
    c.send();
    EXPECT_TRUE(room->hooks.empty()) << c.name << ": on the next turn of the main queue";
    app->drain();
    EXPECT_EQ(room->hooks, c.hooks) << c.name;
  }
  std::weak_ptr<TestRoom> gone = room;
  root->view().subviews().back()->removeFromSuperview();
  room->removeFromParent();
  room.reset();
  EXPECT_TRUE(gone.expired());
  BHProfile::stockSubject().send(true);
  app->drain();
}

TEST_F(BHPlantsLocationViewControllerTest, ScrollingMovesTheLayersInProportionOnTheNextTurn) {
  showRoom();
  auto plants = room->plantsViewController.lock();
  ASSERT_TRUE(plants);
  auto& collection = *plants->collectionView;
  const double plantsTravel = collection.contentSize().width - collection.frame().size.width;
  ASSERT_GT(plantsTravel, 0);
  auto& layer = *room->backgroundScrollViews.front();
  dashboard->calls.clear();
  plat::Journal::shared().clear();

  collection.setContentOffset({plantsTravel / 2, 0});
  EXPECT_EQ(layer.contentOffset().x, 0) << "not inside the scroll callback";
  app->drain();
  EXPECT_DOUBLE_EQ(layer.contentOffset().x, (TestRoom::kBackgroundWidth - 375) / 2);
  EXPECT_EQ(dashboard->calls, (std::vector<std::string>{"closeVinylSelector", "reloadClientButtons"}));
  // The first pot is out of view half way along.
  EXPECT_EQ(names(tutorialEvents()), (std::vector<std::string>{"ScrollChanged", "DoorVisible", "PotOffScreen"}));
  const auto state = room->scrollState();
  EXPECT_FALSE(state.nearEnd);
  EXPECT_EQ(state.largestOffset, TestRoom::kBackgroundWidth - 375);

  collection.setContentOffset({plantsTravel, 0});
  app->drain();
  EXPECT_TRUE(room->scrollState().nearEnd);

  plat::Journal::shared().clear();
  collection.setContentOffset({0, 0});
  app->drain();
  EXPECT_EQ(names(tutorialEvents()), (std::vector<std::string>{"ScrollChanged", "DoorVisible", "PotOnScreen"}));
}

// The arrow to the pots tells the lesson waiting for them that they are in view, also when the room stands at
// its start already and the scroll has nothing to move.
TEST_F(BHPlantsLocationViewControllerTest, ScrollingToTheStartShowsTheFirstPotWhereverTheRoomStood) {
  showRoom();
  auto& collection = *room->plantsViewController.lock()->collectionView;
  const double plantsTravel = collection.contentSize().width - collection.frame().size.width;
  for (double from : {0.0, plantsTravel}) {
    SCOPED_TRACE(from);
    collection.setContentOffset({from, 0});
    app->advance(1);
    plat::Journal::shared().clear();
    room->scrollToStart();
    app->advance(2);
    const auto events = names(tutorialEvents());
    EXPECT_EQ(std::ranges::count(events, "PotOnScreen"), 1);
  }
}

TEST_F(BHPlantsLocationViewControllerTest, PlantsNoWiderThanTheirScrollViewLeaveTheLayersWhereTheyAre) {
  showRoom();
  auto& layer = *room->backgroundScrollViews.front();
  layer.setContentOffset({40, 0});
  // A scroll view at least as wide as the plants' content.
  const double plantsWidth = room->plantsViewController.lock()->contentSize().width;
  auto wide = std::make_shared<plat::ScrollView>(plat::Rect{{0, 0}, {plantsWidth, 100}});
  room->plantsDidScroll(*wide);
  app->drain();
  EXPECT_EQ(layer.contentOffset().x, 40);
}

TEST_F(BHPlantsLocationViewControllerTest, ThePickerLinesUpItsChoicesAndFadesIn) {
  struct Case {
    int choices;
    double width;
  };
  showRoom();
  for (const Case& c : {Case{3, 190}, Case{0, 10}, Case{8, 375}}) {
    auto picker = std::make_shared<plat::ScrollView>();
    for (int i = 0; i < c.choices; ++i) picker->addSubview(std::make_shared<plat::View>(plat::Rect{{0, 0}, {50, 60}}));
    room->showPicker(picker, *room->item);
    EXPECT_EQ(picker->frame().size.width, c.width) << c.choices;
    EXPECT_EQ(picker->frame().size.height, c.choices ? 80 : 20);
    EXPECT_EQ(picker->contentSize().width, c.choices ? 60 * c.choices + 10 : 10);
    EXPECT_EQ(picker->center().x, std::clamp(room->item->center().x, c.width / 2, 375 - c.width / 2));
    EXPECT_EQ(picker->superview(), &room->view());
    app->advance(0.3);
    EXPECT_EQ(picker->alpha(), 1);
  }
}

// A pot's choices open right above it, whatever its height on the screen; right under it where the screen's top
// leaves no room above.
TEST_F(BHPlantsLocationViewControllerTest, ThePickerOpensRightByItsAnchor) {
  showRoom();
  struct Case {
    double anchorY, pickerY;
  };
  for (const Case& c : {Case{300, 210}, Case{560, 470}, Case{20, 110}}) {
    auto anchor = std::make_shared<plat::View>(plat::Rect{{100, c.anchorY}, {80, 80}});
    room->view().addSubview(anchor);
    auto picker = std::make_shared<plat::ScrollView>();
    picker->addSubview(std::make_shared<plat::View>(plat::Rect{{0, 0}, {50, 60}}));
    room->showPicker(picker, *anchor);
    EXPECT_EQ(picker->frame().minY(), c.pickerY) << c.anchorY;
    picker->removeFromSuperview();
    anchor->removeFromSuperview();
  }
}

// A pot half out at either side of the screen still opens its choices where a finger reaches them: over the pot as
// far as the room allows, whole inside it.
TEST_F(BHPlantsLocationViewControllerTest, ThePickerOfAnAnchorAtTheEdgeStaysInsideTheRoom) {
  struct Case {
    double anchorX;
    double centre;
  };
  showRoom();
  const double width = room->view().bounds().size.width;
  for (const Case& c : {Case{-30, 95}, Case{150, 190}, Case{width - 20, width - 95}}) {
    auto anchor = std::make_shared<plat::View>(plat::Rect{{c.anchorX, 300}, {80, 80}});
    room->view().addSubview(anchor);
    auto picker = std::make_shared<plat::ScrollView>();
    for (int i = 0; i < 3; ++i) picker->addSubview(std::make_shared<plat::View>(plat::Rect{{0, 0}, {50, 60}}));
    room->showPicker(picker, *anchor);
    EXPECT_EQ(picker->center().x, c.centre) << c.anchorX;
    EXPECT_TRUE(room->view().bounds().contains(picker->frame())) << c.anchorX;
    picker->removeFromSuperview();
    anchor->removeFromSuperview();
  }
}

TEST_F(BHPlantsLocationViewControllerTest, AClientScreenLeftOpenReopensOnlyInItsRoomWithItsStateConsumed) {
  struct Case {
    std::string openedIn;
    std::string state;
    bool reopens;
    bool kept;
  };
  for (const Case& c :
       {Case{"locker_room", "jane|joint|0", true, false}, Case{"weed_room", "jane|joint|0", false, true},
        Case{"locker_room", "client:jane", false, false}}) {
    BHProfile::user()->setCurrentRoom(BHRoom::Locker, false, std::nullopt);
    auto& storage = BHProfile::user()->storage();
    storage.setString(c.state, "kOpenedClient");
    storage.setString(c.openedIn, "kOpenedClientInRoom");
    showRoom();
    app->advance(1);
    auto client = std::dynamic_pointer_cast<BHClientViewController>(room->presented());
    ASSERT_EQ(client != nullptr, c.reopens) << c.openedIn << " " << c.state;
    EXPECT_EQ(storage.stringForKey("kOpenedClient").has_value(), c.kept) << c.openedIn << " " << c.state;
    EXPECT_EQ(storage.stringForKey("kOpenedClientInRoom").has_value(), c.kept) << c.openedIn << " " << c.state;
    if (!client) continue;
    EXPECT_EQ(client->openedClientState, c.state);
    EXPECT_EQ(client->client, BHClient::Jane);
    EXPECT_EQ(client->actions, std::set<BHClientAction>{BHClientAction::Joint});
    EXPECT_EQ(client->transitioningDelegate, room->fadeTransitioningDelegate);
    client->dismiss(false);
    app->advance(1);
  }
}

TEST_F(BHPlantsLocationViewControllerTest, ClientKeysBecomeClientsAndUnknownOnesNone) {
  EXPECT_EQ(mapDictionaryToEnumPairs({{0, "bob"}, {2, "nobody"}}),
            (std::vector<std::pair<int64_t, BHClient>>{{0, BHClient::Bob}, {2, BHClient::None}}));
}

}  // namespace
}  // namespace rooms_test
