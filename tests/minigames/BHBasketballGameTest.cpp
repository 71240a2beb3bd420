#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AppShellFixture.h"
#include "app/BHAppWindow.h"
#include "app/BHMainViewController.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHCustomize.h"
#include "catalogue/BHShopConfig.h"
#include "minigames/BHBasketballBackboardView.h"
#include "minigames/BHBasketballGameScene.h"
#include "minigames/BHBasketballGameViewController.h"
#include "platform/core/Settings.h"
#include "platform/draw/Image.h"
#include "platform/view/Render.h"
#include "platform/view/ScrollView.h"
#include "platform/view/Storyboard.h"
#include "platform/view/Window.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHShopContainer.h"
#include "shop/BHShopViewController.h"
#include "support/TempDir.h"
#include "ui/BHAlertView.h"
#include "ui/BHSKOutlineLabelNode.h"
#include "ui/BHStrechableButton.h"

namespace {

using Step = BasketballTutorialStep;

// Swipes that end this far from the ball (its coordinates): straight up and short drops in clean, a touch to the
// right meets the right rim first, far to the right misses, high up is a long swipe.
constexpr plat::Point kClean{0, 60}, kRim{4, 60}, kMiss{80, 60}, kLong{0, 200};

class BHBasketballGameTest : public app_test::AppShellTest {
 protected:
  void open(Step stored = Step::end) {
    BHProfile::user()->basketballGameContainer->tutorialStep = stored;
    // From the storyboard, as the game opens it, with its segues.
    vc = std::dynamic_pointer_cast<BHBasketballGameViewController>(
        plat::Storyboard::named("Main")->instantiate(BHBasketballGameViewController::kIdentifier));
    ASSERT_NE(vc, nullptr);
    app.setRoot(vc);
    BHAppWindow::install(
        std::make_shared<BHFixedAppWindow>(std::static_pointer_cast<plat::Window>(app.window().shared_from_this())));
    app.drain();
    scene = vc->gameScene;
    ASSERT_TRUE(scene);
  }
  // One throw from the ball, and the flight until the next ball waits; the points it scored.
  int64_t shoot(plat::Point end) {
    const int64_t before = scene->score;
    vc->throwBall({0, 0}, end);
    app.advance(4);
    return scene->score - before;
  }
  int floatingLabels(const std::string& text) const {
    int n = 0;
    for (const auto& child : scene->children()) {
      auto label = std::dynamic_pointer_cast<BHSKOutlineLabelNode>(child);
      if (label && label->text() == text) ++n;
    }
    return n;
  }
  std::shared_ptr<BHBasketballGameViewController> vc;
  std::shared_ptr<BHBasketballGameScene> scene;
};

TEST_F(BHBasketballGameTest, ABasketScoresByHowTheBallDroppedIn) {
  open();
  EXPECT_EQ(shoot(kClean), 3) << "touching nothing";
  EXPECT_EQ(shoot(kRim), 2) << "after a rim";
  EXPECT_EQ(shoot(kLong), 1) << "a long swipe, either way";
  EXPECT_EQ(scene->hits, BHBasketballGameScene::kBalls) << "balls that scored cost nothing";
  EXPECT_EQ(scene->scoreLabel->text(), "6");
  EXPECT_EQ(BHProfile::user()->bestScore(), 6);
  EXPECT_EQ(scene->bestScoreLabel->text(), "6");
}

TEST_F(BHBasketballGameTest, FromTheFifthBasketInARowPointsCountTwiceUntilABallIsLost) {
  open();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(shoot(kClean), 3) << "basket " << i + 1;
  EXPECT_FALSE(scene->multiplierNode->hidden()) << "the fourth switches the badge on";
  vc->throwBall({0, 0}, kClean);
  app.advance(2);
  EXPECT_EQ(scene->score, 18);
  EXPECT_EQ(floatingLabels("+3 points"), 2) << "two labels of the base points, not one of the sum";
  app.advance(2);
  EXPECT_EQ(shoot(kMiss), 0);
  EXPECT_TRUE(scene->multiplierNode->hidden());
  EXPECT_EQ(scene->hitsInRow, 0);
  EXPECT_EQ(scene->hits, BHBasketballGameScene::kBalls - 1);
  EXPECT_EQ(scene->missBallCollection.size(), 5u);
  EXPECT_EQ(shoot(kClean), 3) << "plain again";
}

TEST_F(BHBasketballGameTest, TheSeventhLostBallEndsTheGame) {
  open();
  for (int i = 0; i < 6; ++i) shoot(kMiss);
  EXPECT_TRUE(vc->friendsButton->isHidden()) << "no way out while playing";
  shoot(kMiss);
  EXPECT_EQ(scene->hits, 0);
  EXPECT_TRUE(scene->missBallCollection.empty());
  EXPECT_EQ(scene->ball->alpha(), 0) << "the last ball is neither seen nor thrown";
  EXPECT_FALSE(scene->ball->userInteractionEnabled());
  EXPECT_EQ(scene->gameNode->position().x, 0);
  EXPECT_EQ(scene->overNode->position().x, 0);
  EXPECT_FALSE(vc->friendsButton->isHidden());
  EXPECT_TRUE(app.journal().has("sound", "missing")) << "fail and game-over sounds were asked for";
  testing_support::TempDir dir;
  EXPECT_TRUE(app.renderPng(dir / "over.png"));
}

TEST_F(BHBasketballGameTest, TheTutorialMovesOneStepPerBasketAndLostBallsCostNothing) {
  open(Step::aimSoot);
  EXPECT_EQ(shoot(kMiss), 0);
  EXPECT_EQ(scene->hits, BHBasketballGameScene::kBalls);
  EXPECT_TRUE(scene->missBallCollection.front()->hidden());
  shoot(kLong);
  EXPECT_EQ(vc->step, Step::shoot);
  EXPECT_EQ(BHProfile::user()->storage().integerForKey("kBasketballGameTutorialStep"), 1);
  shoot(kRim);
  EXPECT_EQ(vc->step, Step::dirtyShoot) << "one step per basket, though a rim also passes the bounce";
  shoot(kRim);
  EXPECT_EQ(vc->step, Step::clearShoot);
  shoot(kClean);
  EXPECT_EQ(vc->step, Step::end);
  EXPECT_EQ(scene->score, 0) << "the tutorial's points are dropped";
  EXPECT_FALSE(scene->missBallCollection.front()->hidden());
  EXPECT_EQ(BHProfile::user()->bestScore(), 0);
}

TEST_F(BHBasketballGameTest, AFullHighPlaysTheWeedVariant) {
  BHProfile::user()->setHigh(100);
  open();
  EXPECT_TRUE(scene->loadWeedBallGame);
  EXPECT_FALSE(scene->bongNode->hidden());
  EXPECT_TRUE(scene->backboardNode->hidden());
  EXPECT_EQ(scene->ball->texture()->name(), "weed_ball");
  EXPECT_EQ(shoot(kClean), 3);
}

TEST_F(BHBasketballGameTest, TheResultPaysExperienceAndTheRecordsShareAndAnnouncesNewBalls) {
  auto user = BHProfile::user();
  user->setLevel(*fromRaw<BHLevel>(10));  // 40 points stay within the level
  user->addItem(BHItem::Speakers);
  open();
  auto record = std::make_shared<BHVinylPlayer>(nullptr);
  record->vinyl = BHVinyl::WhatIf;
  BHSoundManager::shared().vinylPlayer = record;
  vc->setBestScore(100);  // as a game that reached 100 leaves it
  const int64_t xp = user->xp(), vinylXp = user->xpFromVinyls();
  vc->gameDidEnd(40);
  app.advance(1.5);
  EXPECT_EQ(user->xp(), xp + 40);
  EXPECT_EQ(user->xpFromVinyls(), vinylXp + 120);
  app.advance(1.5);
  BHAlertView* alert = nullptr;
  for (const auto& v : app.window().subviews())
    if (auto* a = dynamic_cast<BHAlertView*>(v.get())) alert = a;
  ASSERT_NE(alert, nullptr) << "the ball of 100 points";
  EXPECT_NE(alert->message->find("100"), std::string::npos) << *alert->message;
}

// A ball bought in the shop is never announced again, though a later best score marks it new in the shop once more.
TEST_F(BHBasketballGameTest, ABallThePlayerOwnsIsNeverAnnounced) {
  auto user = BHProfile::user();
  user->setLevel(*fromRaw<BHLevel>(49));  // the balls' level
  user->setFreeCash(100'000);
  // A game that leaves this best score; the messages of the alerts open once its XP bar has started filling.
  const auto play = [&](int64_t best) {
    open();
    vc->setBestScore(best);
    vc->gameDidEnd(0);
    app.advance(3);
    std::vector<std::string> said;
    for (const auto& view : app.window().subviews()) {
      auto* alert = dynamic_cast<BHAlertView*>(view.get());
      if (alert && !alert->isDismissed() && alert->message) said.push_back(*alert->message);
    }
    return said;
  };
  // Follows the alert's button to the shop, which opens on the customizations, and buys the ball there.
  const auto buy = [&](std::string_view key) {
    ASSERT_TRUE(app.tap(BHAlertView::buttonId(0)));
    app.advance(1);
    auto* shop = app.topController<BHShopViewController>();
    ASSERT_NE(shop, nullptr) << "GO TO SHOP opened the shop";
    EXPECT_EQ(shop->selectedSection.section, BHShopSection::Customizes);
    const BHShopItemRef ball = BHShopConfig::itemWithKey(key);
    ASSERT_TRUE(ball);
    shop->buyWithCash(*ball, {.shopItem = ball, .available = true});
    EXPECT_TRUE(user->isCustomizeOwned(*fromRaw<BHCustomize>(key))) << key;
    shop->dismiss(false);
    app.advance(1);
  };
  auto said = play(100);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("passed 100 points: the RASTA DUNK BALL"), std::string::npos) << said[0];
  buy("ball_rasta_dunk");
  said = play(300);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("passed 300 points: the PRO STONER BALL"), std::string::npos) << said[0];
  buy("ball_pro_stoner");
  said = play(310);
  EXPECT_TRUE(said.empty()) << said.front();
}

TEST_F(BHBasketballGameTest, TheBestScoreButtonsExistOnlyWithTheDebugSetting) {
  open();
  EXPECT_FALSE(vc->score100);
  plat::Settings::shared().set(BHBasketballGameViewController::kDebugSetting, plat::Value(true));
  open();
  ASSERT_TRUE(vc->score420);
  app.tap("basketball.debug.420");
  EXPECT_EQ(BHProfile::user()->bestScore(), 420);
}

TEST_F(BHBasketballGameTest, AThrowInFlightRendersMidAir) {
  open();
  vc->throwBall({0, 0}, kClean);
  app.advance(0.6);
  EXPECT_GT(scene->ball->position().y, -215);
  testing_support::TempDir dir;
  EXPECT_TRUE(app.renderPng(dir / "throw.png"));
}

TEST_F(BHBasketballGameTest, TheHoopInTheWeedRoomOpensTheGameAndTheExitBringsTheRoomBack) {
  auto user = BHProfile::user();
  user->setLevel(*fromRaw<BHLevel>(10));
  user->addItem(BHItem::BasketballGame);
  user->basketballGameContainer->tutorialStep = Step::end;
  mainScreen();
  BHAppWindow::install(
      std::make_shared<BHFixedAppWindow>(std::static_pointer_cast<plat::Window>(app.window().shared_from_this())));
  // The room scrolled to its hoop, as the player drags it there.
  plat::View* hoop = app.find("weedRoom.backboard");
  ASSERT_NE(hoop, nullptr);
  for (plat::View* v = hoop->superview(); v; v = v->superview()) {
    if (auto* scroll = dynamic_cast<plat::ScrollView*>(v)) {
      scroll->setContentOffset({hoop->convert(plat::Point{0, 0}, scroll).x - 100, scroll->contentOffset().y});
      break;
    }
  }
  app.drain();
  // Its lower edge, below the dashboard's counters.
  const plat::Point corner = hoop->convert(plat::Point{0, 0}, nullptr);
  app.tap({corner.x + 35, corner.y + 47});
  app.advance(1);
  auto* game = app.topController<BHBasketballGameViewController>();
  ASSERT_NE(game, nullptr);
  vc = std::static_pointer_cast<BHBasketballGameViewController>(game->shared_from_this());
  scene = vc->gameScene;
  // A mouse swipe up from the ball.
  const plat::Point ball =
      vc->view().convert(static_cast<plat::SceneView&>(vc->view()).convertFromScene(scene->ball->position()), nullptr);
  app.drag(ball, {ball.x, ball.y - 60}, 0.1, 4);
  app.advance(0.5);
  testing_support::TempDir dir;
  EXPECT_TRUE(app.renderPng(dir / "basketball.png"));
  app.advance(3.5);
  EXPECT_EQ(scene->score, 3);
  for (int i = 0; i < 7; ++i) shoot(kMiss);
  app.advance(3);
  ASSERT_FALSE(vc->friendsButton->isHidden());
  EXPECT_TRUE(app.renderPng(dir / "basketball_end.png"));
  ASSERT_TRUE(app.tap("basketball.exit"));
  app.advance(1);
  EXPECT_NE(app.topController<BHMainViewController>(), nullptr);
  EXPECT_EQ(user->bestScore(), 3);
}

TEST_F(BHBasketballGameTest, TwoTogglesRestoreTheHoopAndALitHoopKeepsItsNetStill) {
  auto view = BHBasketballBackboardView::fromNib({0, 0, 70, 50});
  const double netY = view->gridImageView->frame().origin.y;
  view->toggleHighlight();
  EXPECT_TRUE(view->ringImageView->highlighted() && view->backGridImageView->highlighted());
  EXPECT_EQ(view->gridImageView->frame().origin.y, netY + 12);
  view->animateGrid();
  EXPECT_FALSE(view->gridImageView->isAnimating());
  EXPECT_EQ(view->gridImageView->image()->name(), "basketball_grid_0");
  view->toggleHighlight();
  EXPECT_FALSE(view->ringImageView->highlighted() || view->backGridImageView->highlighted());
  EXPECT_EQ(view->gridImageView->frame().origin.y, view->backGridImageView->frame().origin.y);
  view->animateGrid();
  EXPECT_TRUE(view->gridImageView->isAnimating());
}

TEST_F(BHBasketballGameTest, AnOutlinedSceneLabelKeepsOneOutlineAndNoneWithoutText) {
  BHSKOutlineLabelNode label("DINPro-Black");
  label.setFontSize(20);
  label.drawBorder();
  EXPECT_FALSE(label.border);
  EXPECT_TRUE(label.children().empty());
  label.outlinedText = "3 points";
  label.drawBorder();
  label.drawBorder();
  ASSERT_EQ(label.children().size(), 1u);
  EXPECT_EQ(label.children().front(), label.border);
  EXPECT_EQ(label.text(), "3 points");
  EXPECT_FALSE(label.border->path().isEmpty());
  EXPECT_NEAR(label.border->position().x, -label.bounds().width() / 2, 1e-9) << "centred on the text";
}

}  // namespace
