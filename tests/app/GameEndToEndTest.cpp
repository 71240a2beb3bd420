// The whole game headless, as a player would go: start, the root screen, the pause screen opened and closed,
// a new game, and a picture of the screen.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "app/AppShellFixture.h"
#include "app/BHPauseViewController.h"
#include "app/BHShowRoom.h"
#include "hud/BHCurrencyStores.h"
#include "hud/BHDailyVipBonusPopup.h"
#include "platform/core/Defaults.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Saving.h"
#include "platform/core/Settings.h"
#include "platform/core/Url.h"
#include "platform/draw/Text.h"
#include "platform/services/GameCenter.h"
#include "platform/view/Label.h"
#include "progression/BHComicsViewController.h"
#include "support/StoreChecks.h"
#include "ui/BHAlertView.h"

namespace app_test {
namespace {

TEST_F(AppShellTest, StartsReachesTheRootScreenPausesStartsANewGameAndRendersAPicture) {
  app.launch(BHAppDelegate::sharedPtr());
  app.advance(3);
  ASSERT_NE(top<BHComicsViewController>(), nullptr) << "a new player starts with the intro comic";
  ASSERT_TRUE(app.tap("comics.skip"));
  app.advance(2);
  ASSERT_NE(top<BHMainViewController>(), nullptr) << "then the room, with no gift over the first lesson";
  // The first lesson done: today's gift comes at the room's next showing.
  BHProfile::user()->setLevel(BHLevel::Shop);
  plat::Settings::shared().set("services.tracking.status", "denied");
  showRoom();
  app.advance(2);
  ASSERT_NE(top<BHDailyVipBonusPopup>(), nullptr) << "then today's bonus";
  const int64_t coins = BHProfile::user()->coins();
  ASSERT_TRUE(app.tap("dailyBonus.claim"));
  app.advance(2);
  EXPECT_EQ(BHProfile::user()->coins(), coins + BHDailyVipBonusPopup::kCoins);
  ASSERT_NE(top<BHMainViewController>(), nullptr);
  EXPECT_FALSE(BHProfile::user()->newGame());
  auto user = BHProfile::user();
  EXPECT_FALSE(user->pause);

  plat::NotificationCenter::shared().post(plat::names::BackRequested);
  app.advance(1);
  ASSERT_NE(top<BHPauseViewController>(), nullptr);
  EXPECT_TRUE(BHProfile::user()->pause);
  ASSERT_TRUE(app.tap("pause.close"));
  app.advance(2);
  ASSERT_NE(top<BHMainViewController>(), nullptr);
  EXPECT_FALSE(BHProfile::user()->pause);

  user->setXp(40);
  plat::NotificationCenter::shared().post(plat::names::BackRequested);
  app.advance(1);
  ASSERT_TRUE(app.tap("pause.newGame"));
  app.advance(0.5);                                // the confirmation fades in
  ASSERT_TRUE(app.tap(BHAlertView::buttonId(1)));  // "new_game_button", after "cancel_button"
  app.advance(4);
  ASSERT_NE(top<BHComicsViewController>(), nullptr) << "the new game starts again with the intro comic";
  ASSERT_TRUE(app.tap("comics.skip"));
  app.advance(2);
  ASSERT_NE(top<BHMainViewController>(), nullptr) << "a new game starts its first lesson without the gift";
  EXPECT_NE(BHProfile::user(), user);
  EXPECT_EQ(BHProfile::user()->xp(), 0);
  EXPECT_EQ(analytics("gameReset").size(), 1u);

  const auto file = std::filesystem::path(::testing::TempDir()) / "budhaven-root-screen.png";
  ASSERT_TRUE(app.renderPng(file).ok());
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

// A launch link comes while the start screen is up: it is logged as ignored. Once the rooms are up, the same
// links open the high store and the basketball game.
TEST_F(AppShellTest, TheGamesLinksOpenTheirScreensOnceTheRoomsAreUp) {
  plat::LogCapture log;
  plat::LaunchOptions launch;
  launch.url = plat::Url::parse("budhaven2://x2high");
  app.launch(BHAppDelegate::sharedPtr(), launch);
  app.advance(3);
  EXPECT_TRUE(log.contains("links: ignored budhaven2://x2high: the high store opens from the rooms"));
  ASSERT_TRUE(app.tap("comics.skip"));
  app.advance(2);
  ASSERT_NE(top<BHMainViewController>(), nullptr);

  struct Case {
    const char* link;
    const char* opens;
  };
  for (auto [link, opens] : {Case{"budhaven2://x2high", BHHighViewController::kIdentifier},
                             Case{"budhaven2://activity_basketball", "BHBasketballGameViewController"}}) {
    SCOPED_TRACE(link);
    plat::LogCapture quiet;
    BHAppDelegate::shared().openUrl(*plat::Url::parse(link), "");
    app.advance(2);
    auto* shown = app.topControllerAny();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->sceneId(), opens);
    EXPECT_FALSE(quiet.contains("links: ignored"));
    shown->dismiss(false);
    app.advance(2);
  }
}

// The UTF-16 units of a text (the alert's texts are all within the basic plane).
std::u16string utf16(std::string_view text) {
  std::u16string out;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : 3;
    char32_t code = length == 1 ? c : length == 2 ? c & 0x1F : c & 0x0F;
    for (size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out += static_cast<char16_t>(code);
    i += length;
  }
  return out;
}

// The character before each line of the label but the first, as laid out in its bounds.
std::u16string charactersBeforeLines(const plat::Label& label) {
  const plat::TextLayout layout(label.effectiveText(), {.size = label.bounds().size});
  const std::u16string text = utf16(label.text());
  const double lineHeight = layout.usedRect().size.height / layout.lineCount();
  std::u16string before;
  for (int line = 1; line < layout.lineCount(); ++line) {
    for (double x = 0; x < label.bounds().size.width; x += 0.5) {
      if (auto index = layout.characterIndex16At({x, (line + 0.5) * lineHeight})) {
        before += *index > 0 ? text[*index - 1] : u'^';
        break;
      }
    }
  }
  return before;
}

TEST_F(AppShellTest, ASaveKeptAsideIsAnnouncedOnceOverTheFirstScreen) {
  const std::string message = BHAppDelegate::savedGameKeptAsideMessage("defaults.sqlite.corrupt-20250301-093000");
  BHAppDelegate::shared().launchMessage = message;
  app.launch(BHAppDelegate::sharedPtr());
  app.advance(3);
  ASSERT_EQ(app.findAll(plat::Role::Label, message).size(), 1u);
  // The file name wraps after a separator, never inside one of its parts.
  const auto& label = dynamic_cast<const plat::Label&>(*app.findAll(plat::Role::Label, message)[0]);
  const std::u16string breaks = charactersBeforeLines(label);
  EXPECT_FALSE(breaks.empty()) << "the message fits one line: the test shows nothing";
  for (char16_t c : breaks) EXPECT_TRUE(c == u' ' || c == u'\u200B') << "a line starts after U+" << int(c);
  EXPECT_FALSE(BHAppDelegate::shared().launchMessage);
  ASSERT_TRUE(app.renderPng(std::filesystem::path(::testing::TempDir()) / "budhaven-save-kept-aside.png").ok());
  ASSERT_TRUE(app.tap(BHAlertView::kCloseId));
  app.advance(1);
  app.moveTo(plat::AppState::Background);
  app.moveTo(plat::AppState::Active);
  app.advance(1);
  EXPECT_TRUE(app.findAll(plat::Role::Label, message).empty());
}

// The alerts on the window that the player has not closed.
std::vector<const BHAlertView*> alertsUp(plat::HeadlessApp& app) {
  std::vector<const BHAlertView*> up;
  for (const auto& view : app.window().subviews()) {
    if (const auto* alert = dynamic_cast<const BHAlertView*>(view.get()); alert && !alert->isDismissed())
      up.push_back(alert);
  }
  return up;
}

// Empty when the one alert up tells that the game is saving (or is not), with the failure the game stands at and
// `place` for the saved game; otherwise what is up instead.
std::string savingTold(plat::HeadlessApp& app, bool saving, const std::filesystem::path& place) {
  const auto up = alertsUp(app);
  if (up.size() != 1 || !up[0]->messageLabel) return std::string("alerts up: ") + std::to_string(up.size());
  const std::string message = up[0]->messageLabel->text();
  const plat::SavingState now{.saving = saving, .failure = plat::Saving::state().failure, .place = place};
  return message == BHAppDelegate::savingMessage(now) ? std::string() : message;
}

// A disk that fills while the game is played: the player is told once in the window, however many writes fail,
// and once when the game is saved again; a disk that fills again later is told again.
TEST_F(AppShellTest, ASaveThatStopsAndStartsWorkingIsToldOnceEachTime) {
  using testing_support::FillingDisk;
  const auto file = dataDir / "defaults.sqlite";
  plat::Defaults::installBackend(std::make_shared<plat::SqliteDefaultsBackend>(file, FillingDisk::vfsName()));
  struct Room {
    ~Room() { FillingDisk::setFull(false); }
  } room;
  app.launch(BHAppDelegate::sharedPtr());
  app.advance(3);
  ASSERT_TRUE(alertsUp(app).empty());
  const auto told = [&](bool saving) { return savingTold(app, saving, file); };

  plat::LogCapture quiet;  // the failures are logged, as they should be
  FillingDisk::setFull(true);
  for (int coins = 1; coins <= 3; ++coins) {
    BHProfile::user()->setCoins(coins);
    app.advance(1);
  }
  EXPECT_EQ(told(false), "");
  const std::string failure = plat::Saving::state().failure;
  EXPECT_NE(BHAppDelegate::savingMessage(plat::Saving::state()).find("(" + failure + ")"), std::string::npos);
  ASSERT_TRUE(app.renderPng(std::filesystem::path(::testing::TempDir()) / "budhaven-save-failing.png").ok());
  ASSERT_TRUE(app.tap(BHAlertView::kCloseId));
  BHProfile::user()->setCoins(10);
  app.advance(30);
  EXPECT_TRUE(alertsUp(app).empty()) << "told again while the disk stayed full";

  FillingDisk::setFull(false);
  BHProfile::user()->setCoins(4);
  app.advance(1);
  EXPECT_EQ(told(true), "");
  ASSERT_TRUE(app.renderPng(std::filesystem::path(::testing::TempDir()) / "budhaven-save-working.png").ok());

  FillingDisk::setFull(true);
  BHProfile::user()->setCoins(5);
  app.advance(1);
  EXPECT_EQ(told(false), "") << "the saved-again alert gives way to the news that it fails again";
  FillingDisk::setFull(false);
  plat::Defaults::syncToDisk();
  app.advance(1);
  EXPECT_EQ(told(true), "");
}

// A file kept beside the saved game (the Game Center scores) that the disk refuses while the saved game itself
// takes writes: the player is told that the game is not saved, and why, as for the saved game; the next change the
// saved game takes brings the file to the disk, and the player is told that everything is saved again.
TEST_F(AppShellTest, AScoresFileTheDiskRefusedIsToldAndWrittenWithTheNextChange) {
  const auto file = dataDir / "defaults.sqlite";
  const auto scores = dataDir / "gamecenter.json";
  plat::Defaults::installBackend(std::make_shared<plat::SqliteDefaultsBackend>(file));
  struct Room {
    ~Room() { plat::detail::refuseFileReplacements(false); }
  } room;
  app.launch(BHAppDelegate::sharedPtr());
  app.advance(3);
  ASSERT_TRUE(alertsUp(app).empty());

  plat::LogCapture quiet;  // the failure is logged, as it should be
  plat::detail::refuseFileReplacements(true);
  plat::GameCenter::shared().report({{"bh2_refused_on_a_full_disk", 100, false}}, {});
  plat::finishFileWrites();  // as when the game leaves the foreground
  app.advance(1);
  EXPECT_EQ(savingTold(app, false, file), "");
  EXPECT_NE(plat::Saving::state().failure.find(scores.string()), std::string::npos) << plat::Saving::state().failure;

  plat::detail::refuseFileReplacements(false);
  BHProfile::user()->setCoins(4);
  app.advance(1);
  EXPECT_EQ(savingTold(app, true, file), "");
  std::ifstream in(scores);
  EXPECT_NE(std::string(std::istreambuf_iterator<char>(in), {}).find("bh2_refused_on_a_full_disk"), std::string::npos);
}

}  // namespace
}  // namespace app_test
