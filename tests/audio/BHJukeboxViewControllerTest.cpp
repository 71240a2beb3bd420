#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/BHMainViewController.h"
#include "app/BHShowRoom.h"
#include "app/BHStoryboards.h"
#include "audio/AudioFixture.h"
#include "audio/BHJukeboxViewController.h"
#include "catalogue/BHConfig.h"
#include "catalogue/BHRoom.h"
#include "catalogue/BHShopConfig.h"
#include "common/HexColor.h"
#include "platform/host/Headless.h"
#include "platform/view/Storyboard.h"

namespace {

using audio_test::AudioTest;

constexpr int64_t kPrice = 1000;
const std::vector<std::string> kTracks = {"jukebox_dubstep", "jukebox_rushmode", "jukebox_trance",
                                          "jukebox_sanity_insanity", "jukebox_hello_jello"};

class JukeboxScreenTest : public AudioTest {
 protected:
  void SetUp() override {
    app = std::make_unique<plat::HeadlessApp>();  // first: it starts the platform afresh
    AudioTest::SetUp();
    // Classes are looked up by bundle and type name, so the bundle needs its name.
    std::ofstream(root_ / "Info.plist") << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)"
                                        << R"(<key>CFBundleName</key><string>Budhaven</string></dict></plist>)";
    plat::Bundle::setRoot(root_);
    sounds({{"jukebox_dubstep", 200}, {"jukebox_trance", 200}, {"tap_when_back", 0.3}});
    pattern("tap_pattern");
    settings().vibroInteractionType = BHHapticInteractionType::all;

    profile_test::Array jukebox;
    for (size_t i = 0; i < kTracks.size(); ++i) {
      jukebox.push_back(profile_test::Dict{
          {"key", kTracks[i]}, {"iapId", "bh2_jukebox_" + std::to_string(i)}, {"count", 1}, {"price", kPrice}});
    }
    BHShopConfig::resetForTesting(
        BHShopConfig::readShopItems(profile_test::Dict{{"shop_items", profile_test::Dict{{"jukebox", jukebox}}}}));

    plat::Storyboard::define(
        "JukeboxTest",
        {plat::SceneTemplate("BHJukeboxViewController", [] { return std::make_shared<BHJukeboxViewController>(); },
                             {plat::SegueTemplate("BankSegue", plat::SegueKind::Present, "Bank")}),
         plat::SceneTemplate("Bank", [] { return std::make_shared<plat::ViewController>(); })});
    root = std::make_shared<plat::ViewController>();
    app->setRoot(root);
    showRoom = showRoomSubject().publisher().sink([this](const BHNotificationShowRoom&) { ++roomShown; });
  }
  void TearDown() override {
    screen.reset();
    root.reset();
    app.reset();
    AudioTest::TearDown();
  }

  void open() {
    screen = std::dynamic_pointer_cast<BHJukeboxViewController>(
        plat::Storyboard::named("JukeboxTest")->instantiate("BHJukeboxViewController"));
    root->present(screen, false);
    app->drain();
    app->advance(0.5);
  }
  std::shared_ptr<BHJukeboxCell> cell(int row) {
    return std::dynamic_pointer_cast<BHJukeboxCell>(screen->collectionView.lock()->cellForItem({0, row}));
  }
  bool playEnabled() { return screen->playButton.lock()->isEnabled(); }
  void choose(int row) {
    ASSERT_TRUE(app->tap("jukebox.cell." + std::to_string(row)));
    app->drain();
  }
  void play() {
    ASSERT_TRUE(app->tap("jukebox.play"));
    app->advance(1);
  }

  std::unique_ptr<plat::HeadlessApp> app;
  std::shared_ptr<plat::ViewController> root;
  std::shared_ptr<BHJukeboxViewController> screen;
  plat::Cancellable showRoom;
  int roomShown = 0;
};

TEST_F(JukeboxScreenTest, RowsAlternateAndTheSelectedRowTurnsGreen) {
  open();
  EXPECT_FALSE(playEnabled());
  const plat::Color even = colorFromHexString("242121"), odd = colorFromHexString("2e2a2a");
  for (int row = 0; row < 5; ++row) {
    ASSERT_NE(cell(row), nullptr) << row;
    EXPECT_EQ(cell(row)->backgroundColor(), row % 2 ? odd : even) << row;
  }
  choose(1);
  EXPECT_TRUE(playEnabled());
  EXPECT_EQ(screen->sound, JukeboxSound::rushmode);
  EXPECT_EQ(screen->item->key, "jukebox_rushmode");
  EXPECT_EQ(cell(1)->backgroundColor(), colorFromHexString("19451C"));
  EXPECT_EQ(cell(1)->layer().borderColor(), colorFromHexString("51E671"));
  EXPECT_EQ(cell(1)->layer().borderWidth(), 2);

  choose(2);  // the previous row falls back to its own colour; play stays enabled
  EXPECT_EQ(cell(1)->backgroundColor(), odd);
  EXPECT_EQ(cell(1)->layer().borderColor(), plat::Color::clear());
  EXPECT_EQ(cell(2)->backgroundColor(), colorFromHexString("19451C"));
  EXPECT_TRUE(playEnabled());
}

TEST_F(JukeboxScreenTest, CellsFollowTheScreenWidth) {
  open();  // 375 points: s = 1.171875
  auto first = cell(0);
  first->layoutIfNeeded();
  const double w = first->bounds().size.width, h = first->bounds().size.height;
  EXPECT_EQ(w, screen->collectionView.lock()->bounds().size.width);
  EXPECT_GE(h, 100);
  EXPECT_EQ(first->jukeboxVinylImage->frame(),
            plat::Rect({std::ceil(w - 47 - 5), std::ceil((h - 47) * 0.3)}, {47, 47}));
  EXPECT_EQ(first->cashImage->frame().size, plat::Size(24, 24));
  ASSERT_NE(first->cashLabel, nullptr);
  EXPECT_EQ(first->cashLabel->text(), "1000");
  EXPECT_TRUE(first->buyButton->isHidden());
  EXPECT_TRUE(first->newBadgeView->isHidden());
  EXPECT_DOUBLE_EQ(first->titleFontSize(), 10.0);
  EXPECT_TRUE(app->renderPng(dir_.path() / "jukebox.png").ok());
}

TEST_F(JukeboxScreenTest, CashEqualToThePricePlaysTheTrackAndLeavesNothing) {
  user().setFreeCash(kPrice);
  open();
  choose(2);
  play();
  ASSERT_NE(manager().jukeboxPlayer, nullptr);
  EXPECT_EQ(manager().jukeboxPlayer->sound, JukeboxSound::trance);
  EXPECT_TRUE(manager().jukeboxPlayer->isPlaying());
  EXPECT_EQ(user().freeCash() + user().savedCash(), 0);
  EXPECT_TRUE(hapticPlayed("tap_pattern"));
  EXPECT_TRUE(played("analytics", "vinylPlay"));
  EXPECT_EQ(root->presented(), nullptr);
  EXPECT_EQ(roomShown, 1);
}

TEST_F(JukeboxScreenTest, OneShortOfThePriceGoesToTheBank) {
  user().setFreeCash(kPrice - 1);
  open();
  choose(0);
  play();
  EXPECT_EQ(manager().jukeboxPlayer, nullptr);
  EXPECT_EQ(user().freeCash(), kPrice - 1);
  EXPECT_NE(screen->presented(), nullptr);  // the bank, over the jukebox
  EXPECT_EQ(roomShown, 0);
}

TEST_F(JukeboxScreenTest, OnlyTheSameTrackGoesOnWhereItStood) {
  user().setFreeCash(3 * kPrice);
  user().setCurrentRoom(BHRoom::Spacebar, false, std::nullopt);
  manager().playJukebox(JukeboxSound::dubstep, 0);
  app->advance(30);

  open();
  choose(0);
  play();
  EXPECT_NEAR(manager().jukeboxPlayer->currentTime(), 30, 1.5);

  open();
  choose(2);
  play();
  EXPECT_EQ(manager().jukeboxPlayer->sound, JukeboxSound::trance);
  EXPECT_NEAR(manager().jukeboxPlayer->currentTime(), 0, 1.5);
}

TEST_F(JukeboxScreenTest, BackClosesWithoutPaying) {
  user().setFreeCash(kPrice);
  open();
  choose(0);
  ASSERT_TRUE(app->tap("jukebox.back"));
  app->advance(1);
  EXPECT_TRUE(played("sound", "tap_when_back"));
  EXPECT_EQ(user().freeCash(), kPrice);
  EXPECT_EQ(manager().jukeboxPlayer, nullptr);
  EXPECT_EQ(root->presented(), nullptr);
  EXPECT_EQ(roomShown, 1);
}

class JukeboxCellSize : public testing_support::GameTest {};

TEST_F(JukeboxCellSize, GrowsWithItsTextsAndKeepsTheMinimumHeight) {
  // Titles and descriptions fall back to their look-up keys, which grow with the product id.
  std::string words;
  for (int i = 0; i < 60; ++i) words += "word ";
  auto shortItem = BHShopItem::fromDictionary({{"key", "jukebox_trance"}, {"iapId", "t"}}, BHShopSection::Jukebox);
  auto longItem = BHShopItem::fromDictionary({{"key", "jukebox_trance"}, {"iapId", words}}, BHShopSection::Jukebox);
  const plat::Size small = BHJukeboxCell::cellSize(375, *shortItem);
  const plat::Size large = BHJukeboxCell::cellSize(375, *longItem);
  EXPECT_EQ(small.width, 375);
  EXPECT_GE(small.height, std::ceil(85 * BHUIConfig::widthScale()));
  EXPECT_GT(large.height, small.height);
  // A list whose cell class cannot be looked up sizes its entries as plain shop cells.
  const double s = BHUIConfig::widthScale();
  EXPECT_EQ(BHShopCell().cellSize(*longItem, "", "", 375), plat::Size(std::ceil(341 * s), std::ceil(310 * s)));
}

TEST_F(JukeboxScreenTest, TheGameReachesTheJukeboxFromTheSpacebarAndItsBankFromThere) {
  defineStoryboards();
  const plat::Storyboard* main = plat::Storyboard::named("Main");
  ASSERT_NE(main, nullptr);
  EXPECT_NE(main->segue(storyboardIdentifier(BHRoom::Spacebar), "JukeboxSegue"), nullptr);
  EXPECT_NE(main->segue("BHJukeboxViewController", "BankSegue"), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<BHJukeboxViewController>(main->instantiate("BHJukeboxViewController")), nullptr);
}

}  // namespace
