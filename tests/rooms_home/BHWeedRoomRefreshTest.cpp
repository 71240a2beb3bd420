// The weed room's refreshes: heaps, walls, get-high waits, the basketball labels, the evacuation plan, the
// speakers and turntable, gifts, trophies and stickers, and what a friend's farm shows.
#include <gtest/gtest.h>

#include "audio/BHSoundManager.h"
#include "profile/containers/BHGiftsContainer.h"
#include "profile/containers/BHHighContainer.h"
#include "profile/containers/BHTasksContainer.h"
#include "progression/BHTrophy.h"
#include "rooms_home/WeedRoomFixture.h"
#include "tutorial/BHTutorialManager.h"

namespace app_test {
namespace {

TEST_F(WeedRoomTest, HeapsFollowTheFreeAmountsByTheirTables) {
  struct Case {
    int64_t amount;
    bool cash;
    std::optional<std::string> image;
  };
  for (const Case& c :
       {Case{0, true, "cash_1"}, Case{1, true, "cash_1"}, Case{999, true, "cash_1"}, Case{1000, true, "cash_2"},
        Case{49999, true, "cash_4"}, Case{50000, true, "cash_5"}, Case{9, false, "weed_1"}, Case{10, false, "weed_2"},
        Case{309, false, "weed_6"}, Case{310, false, "weed_7"}, Case{-1, false, std::nullopt}})
    EXPECT_EQ(BHWeedRoomViewController::heapImage(c.amount, c.cash), c.image) << c.amount << " " << c.cash;

  auto& room = weedRoom();
  BHTutorialManager::shared().visibility.threeWheeler = true;
  auto user = BHProfile::user();
  user->setFreeCash(0);
  user->setSavedCash(5000);
  user->setFreeWeed(40);
  room.updateValues();
  EXPECT_TRUE(room.cashHeapView->isHidden()) << "no free cash, whatever is saved";
  EXPECT_FALSE(room.weedHeapView->isHidden());
  user->setFreeCash(1);
  room.updateValues();
  EXPECT_FALSE(room.cashHeapView->isHidden());
  BHTutorialManager::shared().visibility.threeWheeler = false;
  room.updateValues();
  EXPECT_TRUE(room.cashHeapView->isHidden());
  EXPECT_TRUE(room.weedHeapView->isHidden());
}

TEST_F(WeedRoomTest, WallsTakeTheirLetterByTagAndTheWallCustomize) {
  for (auto [tag, letter] : std::vector<std::pair<int, std::string>>{
           {1, "b"}, {2, "c"}, {3, "d"}, {4, "a"}, {5, "f"}, {6, "h"}, {7, "i"}, {9, "a"}, {0, "a"}})
    EXPECT_EQ(BHWeedRoomViewController::wallLetter(tag), letter) << tag;
  auto& room = weedRoom();
  EXPECT_EQ(room.roomViews.front()->image()->name(), "room_0_b");
}

TEST_F(WeedRoomTest, GetHighWaitsShowTheTimeLeftUpToTheCooldown) {
  const plat::Date now = plat::now();
  struct Case {
    double ago;
    double cooldown;
    std::string text;
  };
  for (const Case& c :
       {Case{120 - 61, 120, "1 min"}, Case{180 - 9, 180, "10 sec"}, Case{-3600, 120, "2 min"}, Case{-5, 600, "10 min"}})
    EXPECT_EQ(BHWeedRoomViewController::cooldownText(now - c.ago, c.cooldown, now), c.text) << c.ago;

  auto& room = weedRoom();
  auto user = BHProfile::user();
  user->addItem(BHItem::Ybox);
  user->highContainer->yboxGetHighDate = now - 59;
  room.updateRoomItems();
  EXPECT_FALSE(room.yboxTimeView->isHidden());
  EXPECT_EQ(room.yboxTimeLabel->text(), "1 min");
  EXPECT_TRUE(room.yboxBorderView->isHidden());
  EXPECT_FALSE(room.yboxView->userInteractionEnabled());
  user->highContainer->yboxGetHighDate = now - 121;
  room.updateRoomItems();
  EXPECT_TRUE(room.yboxTimeView->isHidden());
  EXPECT_FALSE(room.yboxBorderView->isHidden());
  ASSERT_TRUE(room.yboxBorderView->layer().hasAnimations()) << "a ready border pulses";
  const auto pulse = room.yboxBorderView->layer().animationKeys();
  room.updateRoomItems();
  EXPECT_EQ(room.yboxBorderView->layer().animationKeys(), pulse) << "a second pass keeps the pulse";
}

TEST_F(WeedRoomTest, BasketballLabelsFollowTheBall) {
  auto& room = weedRoom();
  auto user = BHProfile::user();
  struct Case {
    std::optional<BHCustomize> ball;
    int64_t amount;
  };
  for (const Case& c : {Case{std::nullopt, 10}, Case{BHCustomize::rastaDunk, 20}, Case{BHCustomize::proStoner, 30},
                        Case{BHCustomize::ball420, 42}, Case{BHCustomize::ballGold, 42}}) {
    if (c.ball) {
      user->addNewCustomize(*c.ball);
      user->setCurrentCustomize(*c.ball);
    }
    EXPECT_EQ(BHWeedRoomViewController::basketballAmount(*user), c.amount);
    room.updateBasketballLabels();
    EXPECT_EQ(room.basketballGameHighLabel->text(), BHProfile::highOnClientItemText(c.amount));
  }
}

TEST_F(WeedRoomTest, TheEvacuationPlanShowsALayerPerOwnedPlace) {
  auto& room = weedRoom();
  auto layers = [&] {
    std::vector<bool> shown;
    for (const auto& layer : room.evacuationPlanImages) shown.push_back(!layer->isHidden());
    return shown;
  };
  ASSERT_EQ(room.evacuationPlanImages.size(), 7u);
  EXPECT_EQ(layers(), (std::vector<bool>{true, false, false, false, false, false, false}));
  auto user = BHProfile::user();
  for (BHItem item : {BHItem::Cutters, BHItem::Spaceship, BHItem::BasementLevelLock}) user->addItem(item);
  app.drain();
  EXPECT_EQ(layers(), (std::vector<bool>{true, true, false, false, true, false, true}));
  EXPECT_EQ(room.evacuationPlanImages[1]->image()->name(), "map_backyard");
  EXPECT_TRUE(room.chainView->isHidden()) << "the cutters took the chain";
  EXPECT_EQ(room.backyardDoorView->image()->name(), "backyard_door_2");
}

TEST_F(WeedRoomTest, SpeakersShowThePairOfTheStyleAndTheTurntablePreviewsADrag) {
  auto& room = weedRoom();
  auto shown = [&] {
    std::vector<size_t> visible;
    for (size_t i = 0; i < room.speakerViews.size(); ++i)
      if (!room.speakerViews[i]->isHidden()) visible.push_back(i);
    return visible;
  };
  // Styles 0 to 4 have a pair each, in that order; a third view joins style 2.
  room.speakerViews[6]->setTag(2);
  room.setUpSpeakers(2);
  EXPECT_EQ(shown(), (std::vector<size_t>{4, 5}));
  EXPECT_EQ(room.currentSpeaker1, room.speakerViews[4]);
  EXPECT_EQ(room.currentSpeaker2, room.speakerViews[5]);
  room.setUpSpeakers(-1);
  EXPECT_TRUE(shown().empty());
  EXPECT_FALSE(room.currentSpeaker1);
  EXPECT_FALSE(room.currentSpeaker2);

  auto user = BHProfile::user();
  EXPECT_EQ(BHWeedRoomViewController::speakersStyle(*user), -1);
  user->addItem(BHItem::Speakers);
  EXPECT_EQ(BHWeedRoomViewController::speakersStyle(*user), 0);

  user->addItem(BHItem::Turntable);
  app.drain();
  const plat::Point middle = room.turntableView->superview()->convert(room.turntableView->center(), &room.view());
  EXPECT_TRUE(room.isVinylDropTarget(middle, room.view()));
  EXPECT_FALSE(room.isVinylDropTarget({middle.x, middle.y + 200}, room.view()));
  room.turntableView->setHidden(true);
  EXPECT_FALSE(room.isVinylDropTarget(middle, room.view())) << "a hidden turntable takes nothing";
  room.turntableView->setHidden(false);

  room.vinylDragChanged(true);
  EXPECT_FALSE(room.vinylDiskView->isHidden());
  EXPECT_FALSE(room.turntableHeadView->isHidden());
  EXPECT_TRUE(room.turntableView->highlighted());
  room.vinylDragChanged(false);
  EXPECT_TRUE(room.vinylDiskView->isHidden());
  EXPECT_TRUE(room.turntableHeadView->isHidden());
  EXPECT_FALSE(room.turntableView->highlighted());
}

TEST_F(WeedRoomTest, GiftsLieByHeightScaledByTheirThingsAndOnlyTheOwnerOpensThem) {
  auto& room = weedRoom();
  auto gift = [](std::string id, double y, std::map<std::string, int64_t> items, bool accepted = false) {
    auto made = std::make_shared<BHGift>();
    made->id = std::move(id);
    made->position = {0.5, y};
    made->items = std::move(items);
    made->accepted = accepted;
    return made;
  };
  auto& gifts = BHProfile::user()->giftsContainer->gifts;
  gifts["back"] = gift("back", 0.3, {{"cash", 500}});
  gifts["front"] = gift("front", 0.8, {{"weed_bush", 12}});
  gifts["open"] = gift("open", 0.5, {}, true);
  room.updateValues();
  const auto& boxes = room.giftsView->subviews();
  ASSERT_EQ(boxes.size(), 2u) << "an accepted gift is not drawn";
  EXPECT_EQ(boxes[0]->accessibilityId(), "weedRoom.gift.back") << "the higher one first, the lower one over it";
  const double height = room.uiFactors.heightScale;
  EXPECT_DOUBLE_EQ(boxes[0]->transform().a, 0.3 * height);
  EXPECT_DOUBLE_EQ(boxes[1]->transform().a, 0.6 * height) << "twelve things count as ten";
  EXPECT_TRUE(room.tappableItems.contains(boxes[1].get()));

  room.tappableItems.at(boxes[1].get())->action();
  EXPECT_TRUE(gifts["front"]->selected);
  app.advance(1.2);
  room.updateValues();
  EXPECT_TRUE(static_cast<plat::ImageView&>(*room.giftsView->subviews()[1]).highlighted())
      << "an opened gift stays selected";

  BHProfile::setCurrent(BHProfile::create(profile_test::Dict{{"kGameId", "friend-1"}, {"kName", "Pal"}}, true));
  auto& friendGifts = BHProfile::current()->giftsContainer->gifts;
  friendGifts["sent"] = gift("sent", 0.4, {});
  app.advance(1);
  ASSERT_EQ(weedRoom().giftsView->subviews().size(), 1u);
  EXPECT_FALSE(weedRoom().giftsView->subviews()[0]->userInteractionEnabled()) << "a visitor cannot open it";
}

TEST_F(WeedRoomTest, TrophiesShowTheirLevelAndStickersNeedTheirWholeAchievement) {
  auto& room = weedRoom();
  auto user = BHProfile::user();
  user->setTrophyLevel(BHTrophy::Smoker, 2);
  user->setTrophyLevel(BHTrophy::TrueDealer, 7);
  room.throphys[2]->trophyValue = "not_a_trophy";
  room.throphys[2]->setImage(plat::Image::named("trophy_smoker_gold"));
  room.stickersViews[0]->achievementRawValue = "sticker_1";
  room.stickersViews[1]->achievementRawValue = "sticker";
  user->setAchievements("sticker_1,other");
  room.refreshTrophiesAndStickers();
  EXPECT_EQ(room.throphys[0]->image()->name(), "trophy_smoker_gold");
  EXPECT_EQ(room.throphys[1]->image(), nullptr) << "a level that names none shows no cup";
  EXPECT_EQ(room.throphys[2]->image(), nullptr) << "a value that names no trophy clears the view";
  EXPECT_FALSE(room.stickersViews[0]->isHidden());
  EXPECT_TRUE(room.stickersViews[1]->isHidden()) << "part of a longer achievement is not the achievement";
}

TEST_F(WeedRoomTest, AFriendsFarmShowsTheFriendsItemsButThePlayersOwnLessons) {
  auto& room = weedRoom();
  auto user = BHProfile::user();
  user->setLevel(BHLevel::High);
  user->addItem(BHItem::BasketballGame);
  auto pal = BHProfile::create(profile_test::Dict{{"kGameId", "friend-2"}, {"kName", "Pal"}}, true);
  pal->setLevel(BHLevel::Tutorial);
  for (BHItem item : {BHItem::Safe, BHItem::Key, BHItem::Cutters}) pal->addItem(item);
  plat::Journal::shared().clear();
  BHProfile::setCurrent(pal);
  app.advance(1);
  auto& visited = weedRoom();
  EXPECT_EQ(&visited, &room) << "the same room shows the friend's farm";
  EXPECT_FALSE(visited.safeView->isHidden());
  EXPECT_TRUE(visited.closedDoorView->isHidden());
  EXPECT_FALSE(visited.doorView->isHidden());
  EXPECT_FALSE(visited.evacuationPlanImages[1]->isHidden());
  EXPECT_FALSE(visited.evacuationPlanImages[2]->isHidden());
  EXPECT_TRUE(visited.basketballGameImageView->isHidden()) << "the friend has no basketball game";
  EXPECT_FALSE(visited.basketballBackboardView->isHidden()) << "the player's own level, not the friend's";
  EXPECT_FALSE(visited.skatersView->isHidden());
  EXPECT_TRUE(visited.weedOfFortuneImageView->isHidden());
  bool lesson = false;
  for (const auto& entry : plat::Journal::shared().entries("tutorial"))
    lesson = lesson || entry.name == "BasketbalGameBought";
  EXPECT_TRUE(lesson) << "the player's own purchase still asks for its lesson";
  render("weed-room-visit.png");
}

}  // namespace
}  // namespace app_test
