// The achievements screen: the weed room's two ways in, both tabs with their cells, the Game Center button and
// closing.
#include "progression/BHAchivementsViewController.h"

#include <gtest/gtest.h>

#include "app/BHShowRoom.h"
#include "common/HexColor.h"
#include "platform/services/GameCenter.h"
#include "platform/view/Screen.h"
#include "progression/BHAchivementCells.h"
#include "rooms_home/WeedRoomFixture.h"

namespace app_test {
namespace {

class AchievementsTest : public WeedRoomTest {
 protected:
  // Opened as the weed room opens it: the shelves send the room, the sticker board true.
  BHAchivementsViewController& open(std::any sender) {
    auto& room = weedRoom();
    room.performSegue("AchivementsSegue", std::move(sender));
    app.advance(1);
    auto* screen = top<BHAchivementsViewController>();
    EXPECT_NE(screen, nullptr);
    return *screen;
  }
  template <class Cell>
  static std::vector<std::shared_ptr<Cell>> cells(BHAchivementsViewController& screen) {
    std::vector<std::shared_ptr<Cell>> out;
    auto list = screen.collectionView.lock();
    if (!list) return out;
    list->layoutIfNeeded();
    for (const auto& cell : list->visibleCells())
      if (auto typed = std::dynamic_pointer_cast<Cell>(cell)) out.push_back(typed);
    return out;
  }
  void picture(BHAchivementsViewController& screen, const std::string& name) {
    app.advance(0.5);
    ASSERT_TRUE(app.renderPng(std::filesystem::path(::testing::TempDir()) / name, 2).ok());
    EXPECT_EQ(testing_support::clippedTexts(screen.view()), std::vector<std::string>{}) << name;
    EXPECT_EQ(testing_support::blankControls(screen.view()), std::vector<std::string>{}) << name;
  }
};

TEST_F(AchievementsTest, TheShelvesOpenTheTrophiesInProgressWithTheirLevelsBarsAndExperience) {
  auto player = BHProfile::user();
  player->setTrophys(
      {{BHTrophy::Smoker, rawValue(BHTrophyType::Bronze)}, {BHTrophy::Warrior, rawValue(BHTrophyType::Gold)}});
  player->setTrophysProgress({{BHTrophy::Smoker, 120}, {BHTrophy::MoneyMaker, 99999}});
  auto& screen = open(static_cast<plat::ViewController*>(&weedRoom()));
  EXPECT_FALSE(screen.isStickersTurnedOn);
  EXPECT_TRUE(soundAsked(name(BHSound::OpenAchievementsLeaderboards)));
  ASSERT_EQ(screen.trophys().size(), 13u) << "the Warrior is at Gold";
  EXPECT_EQ(screen.trophys().front(), BHTrophy::Smoker);
  EXPECT_EQ(std::find(screen.trophys().begin(), screen.trophys().end(), BHTrophy::Warrior), screen.trophys().end());
  EXPECT_FALSE(screen.trophiesBtn.lock()->userInteractionEnabled());
  EXPECT_TRUE(screen.stickersBtn.lock()->userInteractionEnabled());
  EXPECT_EQ(screen.centerConstraint->constant(), 100);
  EXPECT_FALSE(screen.leftBackgroundIV.lock()->isHidden());
  EXPECT_TRUE(screen.rightBackgroundIV.lock()->isHidden());

  const auto shown = cells<BHAchivementCell>(screen);
  ASSERT_GE(shown.size(), 4u);
  // Smoker works towards Silver: 120 of 500, paying 50.
  EXPECT_EQ(shown[0]->achivementTitle->text(), "Smoker (Silver)");
  EXPECT_EQ(shown[0]->achivementDesription->text(), "Roll 500 joints with your clients.");
  EXPECT_EQ(shown[0]->achivementProgress->progressLabel->text(), "120/500");
  EXPECT_DOUBLE_EQ(shown[0]->achivementProgress->progress(), 0.24);
  EXPECT_EQ(shown[0]->gainedXP->text(), "+ 50xp");
  ASSERT_TRUE(shown[0]->achivementImage->image());
  EXPECT_EQ(shown[0]->achivementImage->image()->name(), "trophy_smoker_silver");
  // A trophy without progress: an empty bar, the 2-point floor only applying above 0.
  EXPECT_EQ(shown[1]->achivementProgress->progressLabel->text(), "0/250");
  EXPECT_EQ(shown[1]->achivementProgress->progressImageViewConstraint->constant(), 0);
  EXPECT_EQ(shown[0]->backgroundColor(), colorFromHexString("242121"));
  EXPECT_EQ(shown[1]->backgroundColor(), colorFromHexString("2e2a2a"));
  picture(screen, "achievements-trophies.png");

  EXPECT_EQ(BHAchivementCell::progressText(BHTrophy::MoneyMaker, 99999, 100000), "99k/100k");
  EXPECT_EQ(BHAchivementCell::progressText(BHTrophy::MoneyMaker, 12345, 500000), "12k/500k");
  EXPECT_EQ(BHAchivementCell::progressText(BHTrophy::Smoker, 0, 250), "0/250");
}

TEST_F(AchievementsTest, TheStickerBoardOpensTheStickersBrightOnceEarned) {
  BHProfile::user()->setAchievements("bh2_achievement_open_rv,bh2_achievement_tutorial_complete_x");
  auto& screen = open(true);
  EXPECT_TRUE(screen.isStickersTurnedOn);
  EXPECT_FALSE(screen.stickersBtn.lock()->userInteractionEnabled()) << "the tab shown is not tappable";
  EXPECT_TRUE(screen.trophiesBtn.lock()->userInteractionEnabled());
  EXPECT_EQ(screen.centerConstraint->constant(), -100);
  EXPECT_EQ(screen.achievements, allCases<BHSingleLevelAchievement>()) << "by experience, which keeps case order";
  ASSERT_EQ(screen.achievementImages.size(), 11u);
  EXPECT_EQ(screen.collectionView.lock()->numberOfItems(0), 11);

  const auto shown = cells<BHBadgeCell>(screen);
  ASSERT_GE(shown.size(), 5u);
  // The tutorial's sticker: not earned (only a longer identifier is), faded, and never an XP label.
  EXPECT_EQ(shown[0]->badgeTitleLabel->text(), "Green Thumb");
  EXPECT_EQ(shown[0]->badgeDescriptionLabel->text(), "Finish the tutorial.");
  EXPECT_TRUE(shown[0]->gainedXPLabel->isHidden());
  EXPECT_EQ(shown[0]->badgeIV->alpha(), 0.5);
  EXPECT_EQ(shown[1]->gainedXPLabel->text(), "+25 XP");
  EXPECT_FALSE(shown[1]->gainedXPLabel->isHidden());
  // The RV's: earned, bright, without XP.
  EXPECT_EQ(shown[4]->badgeDescriptionLabel->text(), "You opened the RV.");
  EXPECT_EQ(shown[4]->badgeIV->alpha(), 1);
  EXPECT_TRUE(shown[4]->gainedXPLabel->isHidden());
  EXPECT_EQ(shown[4]->badgeIV->image(), plat::Image::named("shop_sticker_6"));
  EXPECT_NE(shown[0]->badgeIV->image(), plat::Image::named("shop_sticker_10")) << "a faded copy";
  picture(screen, "achievements-stickers.png");

  ASSERT_TRUE(app.tap("achievements.trophiesTab"));
  EXPECT_FALSE(screen.isStickersTurnedOn);
  EXPECT_EQ(screen.collectionView.lock()->numberOfItems(0), 14);
}

TEST_F(AchievementsTest, CellsFillAPhonesWidthOrAThirdOfATablets) {
  auto& screen = open(true);
  auto& list = *screen.collectionView.lock();
  EXPECT_EQ(screen.sizeForItem(list, {0, 0}), (plat::Size{375, 100}));
  plat::Device::current().setIdiom(plat::Idiom::Pad);
  screen.view().setFrame({{0, 0}, {1000, 1024}});
  EXPECT_EQ(screen.sizeForItem(list, {0, 0}), (plat::Size{333, 100}));
}

TEST_F(AchievementsTest, EveryTrophyAtGoldLeavesTheTrophiesTabEmpty) {
  std::map<BHTrophy, int64_t> gold;
  for (BHTrophy trophy : allTrophies()) gold[trophy] = rawValue(BHTrophyType::Gold);
  BHProfile::user()->setTrophys(gold);
  auto& screen = open(static_cast<plat::ViewController*>(&weedRoom()));
  EXPECT_EQ(screen.collectionView.lock()->numberOfItems(0), 0);
}

TEST_F(AchievementsTest, GameCenterOpensOnItsAchievementsOnlyWhenSignedInAndClosingBringsTheRoomsBack) {
  auto& screen = open(true);
  plat::Settings::shared().set("services.gamecenter.authenticated", false);
  ASSERT_TRUE(app.tap("achievements.gameCenter"));
  app.advance(1);
  EXPECT_EQ(screen.presented(), nullptr);

  plat::Settings::shared().set("services.gamecenter.authenticated", true);
  ASSERT_TRUE(app.tap("achievements.gameCenter"));
  app.advance(1);
  auto* gameCenter = top<plat::GameCenterScreen>();
  ASSERT_NE(gameCenter, nullptr);
  EXPECT_EQ(gameCenter->page(), plat::GameCenterScreen::Page::Achievements);
  ASSERT_TRUE(app.tap("gamecenter.done"));
  app.advance(1);
  EXPECT_EQ(top<BHAchivementsViewController>(), &screen);

  int shown = 0;
  auto counting = showRoomSubject().publisher().sink([&](const BHNotificationShowRoom&) { ++shown; });
  ASSERT_TRUE(app.tap("achievements.close"));
  app.advance(1);
  EXPECT_TRUE(soundAsked(name(BHSound::TapWhenBack)));
  EXPECT_EQ(top<BHAchivementsViewController>(), nullptr);
  EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace app_test
