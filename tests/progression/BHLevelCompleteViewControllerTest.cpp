// The level-complete screen: what it shows for a level, the joint and the lion, and closing. The game's
// resources are used as they are, with silent sounds for those the screen plays, so the sounds can be counted.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/AppShellFixture.h"
#include "app/BHShowRoom.h"
#include "catalogue/BHConfig.h"
#include "catalogue/BHShopConfig.h"
#include "catalogue/BHShopItem.h"
#include "catalogue/BHShopSection.h"
#include "platform/core/Bundle.h"
#include "platform/media/Audio.h"
#include "profile/BHApplicationState.h"
#include "progression/BHLevelCompleteViewController.h"
#include "support/ScreenChecks.h"
#include "support/TempDir.h"

namespace progression_test {
namespace {

using Screen = BHLevelCompleteViewController;

class LevelCompleteTest : public app_test::AppShellTest {
 protected:
  void SetUp() override {
    AppShellTest::SetUp();
    const auto root = dir_.path() / "resources";
    std::filesystem::copy(savedRoot_, root, std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(root / "sounds");
    std::ofstream catalog(root / "sounds" / "catalog.txt");
    for (BHSound sound : {BHSound::Applause, BHSound::Bonus, BHSound::Tap, BHSound::MagicJoint1, BHSound::MagicJoint2,
                          BHSound::MagicJoint3, BHSound::LevelComplete}) {
      catalog << name(sound) << " 1\n";
    }
    catalog.close();
    plat::Bundle::setRoot(root);
    plat::AudioClip::clearCache();
    BHSoundManager::resetShared();
    app.setRoot(host);
    app.drain();
    showRoom = showRoomSubject().publisher().sink([this](const BHNotificationShowRoom&) { ++roomsShown; });
  }
  void TearDown() override {
    plat::Bundle::setRoot(savedRoot_);
    plat::AudioClip::clearCache();
    AppShellTest::TearDown();
  }

  // The screen for `level` as the root screen hands it over, on screen and appeared.
  std::shared_ptr<Screen> present(BHLevel level) {
    auto screen = std::make_shared<Screen>();
    screen->setNewLevel(level);
    host->present(screen, false);
    app.drain();
    return screen;
  }
  static size_t sounds(BHSound sound) { return plat::Journal::shared().count("sound", name(sound)); }
  static size_t puffs() {
    return sounds(BHSound::MagicJoint1) + sounds(BHSound::MagicJoint2) + sounds(BHSound::MagicJoint3);
  }
  // Levels at which exactly `n` clients start to come.
  static std::optional<BHLevel> levelWithClients(size_t n) {
    for (BHLevel candidate : allCases<BHLevel>()) {
      if (candidate == BHLevel::Tutorial || isTopTitle(candidate)) continue;
      size_t count = 0;
      for (BHClient client : allClients()) count += level(client) == candidate;
      if (count == n) return candidate;
    }
    return std::nullopt;
  }
  static const plat::View* cell(const std::shared_ptr<plat::View>& container, size_t i) {
    return container->subviews().at(i).get();
  }

  testing_support::TempDir dir_;
  std::filesystem::path savedRoot_ = plat::Bundle::main().root();
  std::shared_ptr<plat::ViewController> host = std::make_shared<plat::ViewController>();
  plat::Cancellable showRoom;
  int roomsShown = 0;
};

TEST_F(LevelCompleteTest, TheBonusKeyIsTheFirstStockKeyElseTheFirstVinylElseTheFirstEdible) {
  struct Case {
    BHLevelRewards rewards;
    BHLevelBonusKey expected;
  };
  const std::vector<Case> cases{
      {{.items = std::map<std::string, int>{{"seeds_b", 1}, {"fertilizer_a", 3}},
        .vinyls = std::map<BHVinyl, int>{{BHVinyl::AllNight, 1}}},
       {"fertilizer_a", 3}},
      {{.items = std::map<std::string, int>{},
        .vinyls = std::map<BHVinyl, int>{{BHVinyl::TopOff, 2}, {BHVinyl::BH1Punk, 4}}},
       {"vinyl_punk", 4}},  // the smallest raw value, not the first track of the enumeration
      {{.edibles = std::map<BHEdible, int>{{BHEdible::spacecake, 5}, {BHEdible::blunt, 2}}}, {"blunt", 0}},
      {{}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Screen::bonusKey(c.rewards), c.expected) << c.expected.key.value_or("none");
}

TEST_F(LevelCompleteTest, TheBonusTitleCarriesTheCountFromTwoAndTheLevelsOwnTextsWin) {
  const auto& fertilizers = BHShopConfig::itemsForSection(BHShopSection::Fertilizers);
  ASSERT_FALSE(fertilizers.empty());
  const auto found = BHShopConfig::itemWithKey(fertilizers.front()->key);
  ASSERT_TRUE(found);
  const auto& item = *found;
  auto shown = [&](int count, std::optional<std::pair<std::string, std::string>> own = std::nullopt) {
    auto screen = std::make_shared<Screen>();
    screen->level = BHLevel::Bong;
    screen->levelBonus = BHLevelRewards{.items = std::map<std::string, int>{{item.key, count}}};
    screen->levelBonusDescription = std::move(own);
    screen->loadViewIfNeeded();
    return std::pair{screen->bonusTitleLabel->text(), screen->bonusDescriptionLabel->text()};
  };
  EXPECT_EQ(shown(1), std::pair(item.title, item.itemDescription));
  EXPECT_EQ(shown(3).first, item.title + " x3");
  EXPECT_EQ(shown(3, std::pair{std::string("Own title"), std::string("Own text")}),
            std::pair(std::string("Own title"), std::string("Own text")));

  // A first-game track stands for its pack; a key no shop item has leaves the texts empty.
  auto screen = std::make_shared<Screen>();
  screen->level = BHLevel::Vinyl;
  screen->levelBonus = BHLevelRewards{.vinyls = std::map<BHVinyl, int>{{BHVinyl::BH1Reggae, 1}}};
  screen->loadViewIfNeeded();
  const auto pack = BHShopConfig::itemWithKey(rawValue(BHVinyl::BH1Pack));
  EXPECT_EQ(screen->bonusTitleLabel->text(), pack ? pack->title : std::string());
  screen = std::make_shared<Screen>();
  screen->level = BHLevel::Vinyl;
  screen->levelBonus = BHLevelRewards{.items = std::map<std::string, int>{{"no_such_item", 2}}};
  screen->loadViewIfNeeded();
  EXPECT_EQ(screen->bonusTitleLabel->text(), "");
  EXPECT_EQ(screen->bonusDescriptionLabel->text(), "");
}

TEST_F(LevelCompleteTest, TheTutorialTitlesFollowThePlayersOwnLevel) {
  for (BHLevel own : {BHLevel::Shop, BHLevel::Bong}) {
    BHProfile::user()->setLevel(own);
    auto screen = std::make_shared<Screen>();
    screen->setNewLevel(BHLevel::Bong);
    screen->loadViewIfNeeded();
    const bool tutorial = own == BHLevel::Shop;
    EXPECT_EQ(screen->tutorialCompleteTextImageView->isHidden(), !tutorial);
    EXPECT_EQ(screen->tutorialCompleteOnLionImageView->isHidden(), !tutorial);
    EXPECT_EQ(screen->levelCompleteTextImageView->isHidden(), tutorial);
    EXPECT_EQ(screen->levelCompleteTextOnLionImageView->isHidden(), tutorial);
  }
}

TEST_F(LevelCompleteTest, NewCustomersAreCentredOnTheItemsRow) {
  const double f = BHUIConfig::iPadFactor();
  for (size_t n : {1u, 2u}) {
    auto reached = levelWithClients(n);
    ASSERT_TRUE(reached) << n;
    auto screen = present(*reached);
    ASSERT_EQ(screen->newCustomersContainerView->subviews().size(), n);
    const double s = std::min(screen->newCustomersContainerView->frame().size.height, std::ceil(100 * f));
    const double g = std::ceil(10 * f), W = screen->newItemsContainerView->frame().size.width;
    const plat::Rect first = cell(screen->newCustomersContainerView, 0)->frame();
    EXPECT_EQ(first.size, (plat::Size{s, s}));
    if (n == 1) {
      EXPECT_DOUBLE_EQ(first.origin.x, W * 0.5 - g * 0.25 - s * 0.5);
    } else {
      const plat::Rect second = cell(screen->newCustomersContainerView, 1)->frame();
      EXPECT_DOUBLE_EQ(second.origin.x - (first.origin.x + s), g);
      // Around the centre a single new client has.
      EXPECT_DOUBLE_EQ((first.origin.x + second.origin.x + s) / 2, W * 0.5 - g * 0.25);
    }
    screen->dismiss(false);
    app.drain();
  }
}

TEST_F(LevelCompleteTest, ALevelWithoutClientsHidesTheirBlockAndPullsTheItemsUp) {
  auto withClients = present(*levelWithClients(1));
  const double itemsTop = withClients->newItemsMainView->frame().origin.y;
  withClients->dismiss(false);
  app.drain();

  auto none = levelWithClients(0);
  ASSERT_TRUE(none);
  auto screen = present(*none);
  EXPECT_TRUE(screen->newCustomersMainView->isHidden());
  const double height = screen->newCustomersMainView->frame().size.height;
  EXPECT_EQ(screen->newCustomersMainTopConstraint->constant(), -height);
  EXPECT_DOUBLE_EQ(screen->newItemsMainView->frame().origin.y, itemsTop - height);
}

TEST_F(LevelCompleteTest, TheBasementLockShowsWithDeansBadge) {
  const auto basement = Screen::newItemsForLevel(BHLevel::basement);
  ASSERT_TRUE(basement.contains(BHItem::BasementLevelLock));
  EXPECT_EQ(basement.at(BHItem::BasementLevelLock), BHClient::Dean);

  auto screen = present(BHLevel::basement);
  EXPECT_NE(screen->view().find("levelcomplete.item." + std::string(rawValue(BHItem::BasementLevelLock)) + ".seller." +
                                std::string(rawValue(BHClient::Dean))),
            nullptr)
      << "the basement lock shows with Dean's badge";
}

TEST_F(LevelCompleteTest, ATopLevelShowsItsTitleInPlaceOfTheRows) {
  EXPECT_EQ(Screen::heroTitle(BHLevel::Galactic), "Galactic");
  EXPECT_EQ(Screen::heroTitle(BHLevel::Bong), "Level 10");
  auto screen = present(BHLevel::Galactic);
  EXPECT_FALSE(screen->heroLevelView->isHidden());
  EXPECT_TRUE(screen->newCustomersMainView->isHidden());
  EXPECT_TRUE(screen->newItemsMainView->isHidden());
  EXPECT_EQ(screen->heroLevelLabel->text(), "Galactic");
}

TEST_F(LevelCompleteTest, TheItemsComputationFindsNothingToFillOnceTheScreenIsGone) {
  auto screen = std::make_shared<Screen>();
  screen->setNewLevel(BHLevel::basement);
  screen->view().layoutIfNeeded();
  ASSERT_TRUE(screen->wasImagesDrawn);
  const std::weak_ptr<Screen> gone = screen;
  screen.reset();
  EXPECT_TRUE(gone.expired()) << "the pending computation holds the screen weakly";
  app.drain();
  EXPECT_TRUE(gone.expired());
}

TEST_F(LevelCompleteTest, TheJointSettlesThenPuffsAndItsTapBringsTheLionAndLaterTheCloseButton) {
  auto screen = present(BHLevel::Bong);
  ASSERT_TRUE(screen->levelBonus);
  EXPECT_EQ(sounds(BHSound::Applause), 1u);
  EXPECT_TRUE(screen->lionView->isHidden());
  EXPECT_EQ(screen->bonusContainerView->alpha(), 0);

  // Falling and settling, the joint takes no tap.
  app.advance(0.5);
  app.tap("levelcomplete.joint");
  EXPECT_EQ(sounds(BHSound::Tap), 0u);

  app.advance(0.6);  // settled: the first puff, the blocks start sliding in
  EXPECT_EQ(puffs(), 1u);
  EXPECT_TRUE(screen->jointView->userInteractionEnabled());
  app.advance(3);
  EXPECT_EQ(puffs(), 2u);
  EXPECT_EQ(screen->bonusContainerView->alpha(), 1);
  EXPECT_EQ(screen->newItemsMainView->alpha(), 1);

  ASSERT_TRUE(app.tap("levelcomplete.joint"));
  EXPECT_EQ(sounds(BHSound::Tap), 1u);
  EXPECT_FALSE(screen->lionView->isHidden());
  EXPECT_TRUE(screen->middleView->isHidden());
  ASSERT_NE(BHSoundManager::shared().bonusPlayer, nullptr);
  EXPECT_TRUE(BHSoundManager::shared().bonusPlayer->isPlaying());
  EXPECT_EQ(screen->lightView->layer().animationKeys(), std::vector<std::string>{"transform.rotation"});

  app.advance(0.5 + 2.4);  // the transition and most of the first phrase
  EXPECT_TRUE(screen->closeButton->isHidden());
  app.advance(0.2);
  EXPECT_FALSE(screen->closeButton->isHidden());
  EXPECT_EQ(puffs(), 2u) << "no puff after the tap";
  app.advance(6);
  EXPECT_EQ(puffs(), 2u);
}

// Without art the joint's hint is no nameless card: once the joint has settled, words above it say to tap it, whole
// and on screen, and the tap on the joint goes on to the lion.
TEST_F(LevelCompleteTest, WithoutArtTheJointsHintSaysInWordsToTapIt) {
  auto screen = present(BHLevel::Bong);
  app.advance(1.1 + 3);
  ASSERT_FALSE(screen->hintView->isHidden());
  EXPECT_EQ(screen->hintView->alpha(), 1);
  auto* words = dynamic_cast<plat::Label*>(app.find("levelcomplete.joint.hint.text"));
  ASSERT_NE(words, nullptr);
  EXPECT_EQ(words->text(), "Tap the joint \u2193");
  EXPECT_EQ(testing_support::clippedTexts(*screen->hintView), std::vector<std::string>{});
  const plat::Rect shown = words->convert(words->bounds(), nullptr),
                   joint = screen->jointView->convert(screen->jointView->bounds(), nullptr);
  EXPECT_TRUE(app.window().bounds().contains(shown)) << "on screen";
  EXPECT_LE(shown.maxY(), joint.minY() + 8) << "above the joint";
  EXPECT_GT(shown.intersection({{joint.minX(), 0}, {joint.size.width, 10000}}).size.width, 0) << "over the joint";
  ASSERT_TRUE(app.tap("levelcomplete.joint"));
  EXPECT_FALSE(screen->lionView->isHidden());
}

// A player who keeps tapping where the joint was, as it flies to the lion and after: the lion talks once, the
// close button comes, and the screen closes (two talks at once would cut each other's phrases off for ever).
TEST_F(LevelCompleteTest, TheJointIsTakenOnceHoweverOftenItIsTapped) {
  auto screen = present(BHLevel::Bong);
  app.advance(4);
  ASSERT_TRUE(app.tap("levelcomplete.joint"));
  for (double after : {0.1, 1.0, 1.0}) {
    app.advance(after);
    app.tap("levelcomplete.joint");
  }
  EXPECT_EQ(sounds(BHSound::Tap), 1u);
  EXPECT_FALSE(screen->jointView->userInteractionEnabled());
  app.advance(4);
  EXPECT_FALSE(screen->closeButton->isHidden());
}

TEST_F(LevelCompleteTest, WithoutABonusTheLionTalksAtOnceAndTheBlocksStayHidden) {
  auto screen = present(BHLevel::Tutorial);
  ASSERT_FALSE(screen->levelBonus);
  EXPECT_FALSE(screen->lionView->isHidden());
  EXPECT_TRUE(screen->jointView->isHidden());
  EXPECT_TRUE(BHSoundManager::shared().bonusPlayer->isPlaying());
  app.advance(2.4);
  EXPECT_TRUE(screen->closeButton->isHidden());
  app.advance(0.2);
  EXPECT_FALSE(screen->closeButton->isHidden());
  EXPECT_EQ(screen->bonusContainerView->alpha(), 0);
  EXPECT_EQ(screen->newCustomersMainView->alpha(), 0);
}

// Once the lion has come, with a bonus (after the joint) or without (at once), the level's message is still read
// whole and the close button is not behind the lion: its titles and picture keep below the one, above the other.
TEST_F(LevelCompleteTest, TheLionLeavesTheMessageAndTheCloseButtonInSight) {
  for (BHLevel level : {BHLevel::Tutorial, BHLevel::Bong}) {
    auto screen = present(level);
    app.advance(4);
    if (screen->levelBonus) {
      ASSERT_TRUE(app.tap("levelcomplete.joint"));
      app.advance(4);
    }
    ASSERT_FALSE(screen->lionView->isHidden());
    ASSERT_FALSE(screen->closeButton->isHidden());
    ASSERT_FALSE(screen->messageLabel->text().empty()) << rawValue(level);
    const auto inWindow = [](const plat::View& view) { return view.convert(view.bounds(), nullptr); };
    const auto message = inWindow(*screen->messageLabel);
    for (const auto& title : {screen->levelCompleteTextOnLionImageView, screen->tutorialCompleteOnLionImageView}) {
      EXPECT_FALSE(inWindow(*title).intersects(message)) << rawValue(level) << " " << title->accessibilityId();
    }
    EXPECT_FALSE(inWindow(*screen->lionView).intersects(message)) << rawValue(level);
    EXPECT_FALSE(inWindow(*screen->lionView).intersects(inWindow(*screen->closeButton))) << rawValue(level);
    screen->closeAction();
    app.advance(1);
  }
}

TEST_F(LevelCompleteTest, TheBackgroundStopsTheBonusMusicAndReturningRestartsTheEffects) {
  auto screen = present(BHLevel::Tutorial);
  auto& state = applicationStateSubject();
  app.advance(4);
  EXPECT_NE(screen->smokeTileView->frame().origin.y, 0);
  state.send(2);
  app.drain();
  EXPECT_FALSE(BHSoundManager::shared().bonusPlayer->isPlaying());
  state.send(0);
  app.drain();
  EXPECT_EQ(screen->smokeTileView->layer().presentation().frame().origin.y, 0);
  EXPECT_TRUE(BHSoundManager::shared().bonusPlayer->isPlaying());
}

TEST_F(LevelCompleteTest, ClosingTellsTheRoomsOnceAfterTheDismissalThenTheTutorial) {
  auto screen = present(BHLevel::Tutorial);
  app.advance(3);
  ASSERT_FALSE(screen->closeButton->isHidden());
  plat::Journal::shared().clear();
  screen->closeAction();
  screen->closeAction();
  EXPECT_EQ(roomsShown, 0);
  EXPECT_FALSE(BHSoundManager::shared().bonusPlayer->isPlaying());
  app.advance(1);
  EXPECT_EQ(host->presented(), nullptr);
  EXPECT_EQ(roomsShown, 1);
  std::vector<std::string> events;
  for (const auto& entry : plat::Journal::shared().entries("tutorial")) events.push_back(entry.name);
  EXPECT_EQ(events, (std::vector<std::string>{"NewLevelControllerDismissed", "NewLevelStarted"}));
  EXPECT_TRUE(BHAdsPopupManager::shared().needToShowLevelUp());
  EXPECT_EQ(sounds(BHSound::Tap), 1u);
}

}  // namespace
}  // namespace progression_test
