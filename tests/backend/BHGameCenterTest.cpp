// The Game Center manager against the platform's local Game Center: sign-in, the scores of the player's own
// profile, the restore of an emptied account, achievements and trophies, and activities that start mini-games.
#include "backend/BHGameCenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/AudioFixture.h"
#include "backend/BHNoGameCenterViewController.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/host/Headless.h"
#include "platform/services/System.h"
#include "profile/ProfileFixture.h"
#include "progression/BHTrophyManager.h"

namespace {

using profile_test::Recorder;

// A screen that can start mini-games, as the root and login screens can.
class LauncherScreen : public plat::ViewController, public BHActivityLauncher {
 public:
  void launchActivity(BHActivity activity) override { launched.push_back(activity); }
  std::vector<BHActivity> launched;
};

class BHGameCenterTest : public profile_test::ProfileFixture {
 protected:
  static void signedIn(bool yes) { plat::Settings::shared().set("services.gamecenter.authenticated", yes); }
  static plat::GameCenter& platform() { return plat::GameCenter::shared(); }

  // What the platform was asked to submit, as (board, score).
  static std::vector<std::pair<std::string, int64_t>> submitted() {
    std::vector<std::pair<std::string, int64_t>> out;
    for (const auto& entry : journal("gamecenter", "submitScore")) {
      const auto& boards = *entry.args.at("boards").getIf<plat::Value::Array>();
      out.emplace_back(*boards.at(0).getIf<std::string>(), *entry.args.at("score").getIf<int64_t>());
    }
    return out;
  }
  struct Report {
    std::string id;
    double percent;
    bool banner;
    bool operator==(const Report&) const = default;
  };
  static std::vector<Report> reports() {
    std::vector<Report> out;
    for (const auto& entry : journal("gamecenter", "report")) {
      out.push_back({*entry.args.at("id").getIf<std::string>(), *entry.args.at("percent").getIf<double>(),
                     *entry.args.at("banner").getIf<bool>()});
    }
    return out;
  }
  std::optional<int64_t> localScore(const std::string& board) {
    std::optional<int64_t> score;
    platform().loadEntries(board, [&](auto local, auto, auto) {
      if (local) score = local->score;
    });
    drain();
    return score;
  }
  void presetCash(int64_t score) {
    platform().submitScore(score, 0, {"bh2_leaderboard_cash"}, {});
    drain();
  }
  // The player's own totals: weed 15, alien weed 7, cash 1200, coins 30.
  static void fillOwnProfile() {
    auto user = BHProfile::user();
    user->setFreeWeed(10);
    user->setSavedWeed(5);
    user->setFreeAlienWeed(7);
    user->setFreeCash(1000);
    user->setSavedCash(200);
    user->setCoins(30);
  }

  plat::HeadlessApp app;
};

TEST_F(BHGameCenterTest, ASignedInPlayerIsToldListenedToAndRestoredOnce) {
  Recorder<bool> signIns(BHGameCenter::shared().gameCenterSignInSubject);
  auto launcher = std::make_shared<LauncherScreen>();
  BHGameCenter::shared().viewController = launcher;
  drain();
  EXPECT_EQ(signIns.values, std::vector<bool>{true});
  EXPECT_EQ(journal("gamecenter", "loadEntries").size(), 1u) << "the restore looks at the cash board";
  platform().deliverActivity({"a", {{"activity_raw_value", "bh2_activity_basketball"}}, std::nullopt});
  drain();
  EXPECT_EQ(launcher->launched, std::vector<BHActivity>{BHActivity::BasketballActivity});
}

TEST_F(BHGameCenterTest, ASignedOutPlayerSeesTheSignInScreenAndSigningInRestores) {
  signedIn(false);
  auto root = std::make_shared<plat::ViewController>();
  app.setRoot(root);
  BHGameCenter::shared().viewController = root;
  Recorder<bool> signIns(BHGameCenter::shared().gameCenterSignInSubject);
  app.advance(1);
  ASSERT_NE(app.find("gamecenter.signin"), nullptr);
  EXPECT_TRUE(journal("gamecenter", "loadEntries").empty());

  app.tap("gamecenter.signin");
  app.advance(1);
  EXPECT_TRUE(BHGameCenter::isLocalPlayerAuthenticated());
  EXPECT_EQ(signIns.values, (std::vector<bool>{true, true}));
  EXPECT_EQ(journal("gamecenter", "loadEntries").size(), 1u);
  EXPECT_EQ(app.find("gamecenter.signInScreen"), nullptr);
}

TEST_F(BHGameCenterTest, WithoutAScreenOrGameCenterNothingIsPresentedAndTheErrorIsLogged) {
  signedIn(false);
  BHGameCenter::shared();
  drain();  // no screen to present on: nothing happens, nothing breaks
  EXPECT_TRUE(journal("gamecenter", "loadEntries").empty());

  BHGameCenter::resetShared();
  plat::services::resetForTesting();
  plat::Settings::shared().set("services.gamecenter.unavailable", true);
  plat::LogCapture log;
  BHGameCenter::shared();
  drain();
  EXPECT_TRUE(log.contains("Error authentication to GameCenter: Game Center is not available"));
}

TEST_F(BHGameCenterTest, AnEmptiedAccountGetsTheTotalsAndEveryTrophyBackAndOthersGetNothing) {
  struct Case {
    std::optional<int64_t> cashEntry;
    bool restores;
  };
  for (const Case& c : {Case{std::nullopt, false}, Case{5, false}, Case{0, true}}) {
    SCOPED_TRACE(c.cashEntry.value_or(-1));
    signedIn(false);  // the profile's own reports while it is set up start no restore
    fillOwnProfile();
    auto user = BHProfile::user();
    user->setTrophyLevel(BHTrophy::Warrior, rawValue(BHTrophyType::Gold));
    user->setTrophyLevel(BHTrophy::Conman, rawValue(BHTrophyType::Bronze));
    user->setTrophyLevel(BHTrophy::Respected, rawValue(BHTrophyType::None));
    user->saveTrophyProgress(BHTrophy::Conman, 5);
    user->saveTrophyProgress(BHTrophy::Smoker, 125);
    drain();
    signedIn(true);
    if (c.cashEntry) presetCash(*c.cashEntry);
    BHGameCenter::resetShared();
    plat::Journal::shared().clear();

    BHGameCenter::shared();  // a new launch authenticates
    drain();
    if (!c.restores) {
      EXPECT_TRUE(submitted().empty());
      EXPECT_TRUE(reports().empty());
      continue;
    }
    EXPECT_EQ(submitted(), (std::vector<std::pair<std::string, int64_t>>{{"bh2_leaderboard_cash", 1200},
                                                                         {"bh2_leaderboard_weed", 15},
                                                                         {"bh2_leaderboard_shroom", 7},
                                                                         {"bh2_leaderboard_coins", 30}}));
    auto sent = reports();
    ASSERT_EQ(sent.size(), 13u + 4u);  // progress of 13 unfinished trophies; Bronze..Gold of Warrior, Conman's Bronze
    EXPECT_EQ(sent[0], (Report{"BH2_ROLL_JOINTS_BRONZE", 50, false}));
    EXPECT_EQ(std::count(sent.begin(), sent.end(), Report{"BH2_CONMAN_SILVER", 25, false}), 1);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), Report{"BH2_RESPECTED_BRONZE", 0, false}), 1)
        << "a stored None works towards Bronze";
    for (const char* id : {"BH2_WARRIOR_BRONZE", "BH2_WARRIOR_SILVER", "BH2_WARRIOR_GOLD", "BH2_CONMAN_BRONZE"}) {
      EXPECT_EQ(std::count(sent.begin(), sent.end(), Report{id, 100, false}), 1) << id;
    }
    for (const auto& report : sent) {
      EXPECT_NE(report.id, "BH2_RESPECTED_GOLD") << "a stored None has reached no level";
      EXPECT_TRUE(report.id.find("WARRIOR") == std::string::npos || report.percent == 100) << "Gold has no progress";
    }
  }
}

TEST_F(BHGameCenterTest, TotalsZerosAndGameScoresGoOnlyWhileSignedIn) {
  fillOwnProfile();
  drain();
  plat::Journal::shared().clear();
  BHGameCenter::submitScores();
  BHGameCenter::resetScores();
  BHGameCenter::submitScore(BHLeaderboard::SkatersChallenge, 77);
  drain();
  EXPECT_EQ(submitted(), (std::vector<std::pair<std::string, int64_t>>{{"bh2_leaderboard_weed", 15},
                                                                       {"bh2_leaderboard_shroom", 7},
                                                                       {"bh2_leaderboard_cash", 1200},
                                                                       {"bh2_leaderboard_coins", 30},
                                                                       {"bh2_leaderboard_weed", 0},
                                                                       {"bh2_leaderboard_shroom", 0},
                                                                       {"bh2_leaderboard_cash", 0},
                                                                       {"bh2_leaderboard_coins", 0},
                                                                       {"bh2_leaderboard_skaters_challenge", 77}}));

  signedIn(false);
  plat::Journal::shared().clear();
  BHGameCenter::submitScores();
  BHGameCenter::resetScores();
  drain();
  EXPECT_TRUE(journal("gamecenter", "loadLeaderboards").empty());
}

TEST_F(BHGameCenterTest, TheWeeklyDealerScoreGrowsFromTheCurrentEntryAndStopsAtTheTop) {
  BHGameCenter::addToDealerOfTheWeek(120);
  drain();
  BHGameCenter::addToDealerOfTheWeek(30);
  drain();
  EXPECT_EQ(localScore("bh2_leaderboard_dealer_of_the_week"), 150);

  platform().submitScore(std::numeric_limits<int64_t>::max() - 10, 0, {"bh2_leaderboard_dealer_of_the_week"}, {});
  drain();
  BHGameCenter::addToDealerOfTheWeek(100);
  drain();
  EXPECT_EQ(localScore("bh2_leaderboard_dealer_of_the_week"), std::numeric_limits<int64_t>::max());

  signedIn(false);
  plat::LogCapture log;
  BHGameCenter::addToDealerOfTheWeek(5);
  drain();
  EXPECT_TRUE(log.contains("IS EMPTy"));
}

TEST_F(BHGameCenterTest, AchievementsAndTrophyLevelsAndProgressAreReported) {
  Recorder<std::string> updates(BHTrophyManager::shared().updateSignal);
  auto& gameCenter = BHGameCenter::shared();
  gameCenter.reportAchievement(BHSingleLevelAchievement::OpenRV, true);
  gameCenter.reportTrophyLevel(BHTrophyType::Silver, BHTrophy::Smoker);
  gameCenter.reportTrophyLevel(BHTrophyType::None, BHTrophy::Smoker);  // no achievement for None
  EXPECT_EQ(reports(),
            (std::vector<Report>{{"bh2_achievement_open_rv", 100, true}, {"BH2_ROLL_JOINTS_SILVER", 100, false}}));

  auto user = BHProfile::user();
  user->setTrophyLevel(BHTrophy::MoneyMaker, rawValue(BHTrophyType::Bronze));
  user->saveTrophyProgress(BHTrophy::MoneyMaker, 125000);
  user->setTrophyLevel(BHTrophy::Ufologist, rawValue(BHTrophyType::Gold));
  plat::Journal::shared().clear();
  gameCenter.reportTrophyProgress(BHTrophy::MoneyMaker);
  gameCenter.reportTrophyProgress(BHTrophy::Ufologist);  // complete: nothing
  EXPECT_EQ(reports(), (std::vector<Report>{{"BH2_MONEY_MAKER_SILVER", 25, false}}));
  EXPECT_EQ(std::count(updates.values.begin(), updates.values.end(), "bh2_achievement_open_rv"), 1);
  EXPECT_EQ(platform().achievements(), (std::vector<std::pair<std::string, double>>{{"BH2_MONEY_MAKER_BRONZE", 100},
                                                                                    {"BH2_MONEY_MAKER_SILVER", 25},
                                                                                    {"BH2_ROLL_JOINTS_SILVER", 100},
                                                                                    {"BH2_UFOLOGIST_GOLD", 100},
                                                                                    {"bh2_achievement_open_rv", 100}}));
}

// A run killed as it wrote gamecenter.json, after the saved game recorded what it reported, leaves the saved game
// holding achievements the file lacks. The test earns the tutorial's achievement and the Warrior's Silver (and so its
// Bronze), ends the run, puts back a file that holds only the Bronze, and starts again, signed in and signed out: the
// start reports the tutorial's achievement and the Silver at 100 percent without banner, not the Bronze, Game Center
// then holds all three, and the start after it reports nothing.
TEST_F(BHGameCenterTest, AStartReportsWhatTheSavedGameHoldsAndGameCenterLacks) {
  for (bool signedInAtStart : {true, false}) {
    SCOPED_TRACE(signedInAtStart ? "signed in" : "signed out");
    auto user = BHProfile::user();
    user->achieve(BHSingleLevelAchievement::TutorialComplete);
    user->setTrophyLevel(BHTrophy::Warrior, rawValue(BHTrophyType::Silver));
    drain();
    plat::services::resetForTesting();  // the run ends, its reports written
    plat::finishFileWrites();
    std::ofstream(dataDir.path() / "gamecenter.json")
        << R"({"version":1,"players":{"G:local":{"alias":"Local Player","achievements":{"BH2_WARRIOR_BRONZE":100}}}})";
    signedIn(signedInAtStart);
    const auto start = [this] {
      BHGameCenter::resetShared();
      plat::Journal::shared().clear();
      BHGameCenter::shared();
      drain();
    };

    start();
    EXPECT_EQ(reports(), (std::vector<Report>{{"bh2_achievement_tutorial_complete", 100, false},
                                              {"BH2_WARRIOR_SILVER", 100, false}}));
    EXPECT_EQ(
        platform().achievements(),
        (std::vector<std::pair<std::string, double>>{
            {"BH2_WARRIOR_BRONZE", 100}, {"BH2_WARRIOR_SILVER", 100}, {"bh2_achievement_tutorial_complete", 100}}));
    start();
    EXPECT_TRUE(reports().empty());
  }
}

TEST_F(BHGameCenterTest, ActivitiesLaunchTheNamedGameOnALauncherOnly) {
  struct Case {
    plat::Value::Dict properties;
    std::optional<std::string> partyUrl;
    std::optional<BHActivity> launched;
  };
  const Case cases[] = {
      {{{"activity_raw_value", "bh2_activity_skaters"}}, std::nullopt, BHActivity::SkatersActivity},
      {{}, "https://example.org/party/bh2_activity_skaters?x=1", BHActivity::SkatersActivity},
      {{{"activity_raw_value", "bh2_activity_chess"}},
       "https://example.org/bh2_activity_basketball",
       BHActivity::BasketballActivity},
      {{{"activity_raw_value", int64_t{4}}}, std::nullopt, std::nullopt},
      {{}, "https://example.org/party/other", std::nullopt},
  };
  auto launcher = std::make_shared<LauncherScreen>();
  auto& gameCenter = BHGameCenter::shared();
  gameCenter.viewController = launcher;
  for (const Case& c : cases) {
    launcher->launched.clear();
    plat::Journal::shared().clear();
    gameCenter.handleGameActivity(
        {"activity", c.properties, c.partyUrl ? plat::Url::parse(*c.partyUrl) : std::nullopt});
    const auto expected = c.launched ? std::vector<BHActivity>{*c.launched} : std::vector<BHActivity>{};
    EXPECT_EQ(launcher->launched, expected) << c.partyUrl.value_or("");
    EXPECT_EQ(journal("analytics", "challengeGameStart").size(), c.launched ? 1u : 0u);
  }

  gameCenter.viewController = std::make_shared<plat::ViewController>();  // not a launcher
  plat::Journal::shared().clear();
  gameCenter.handleGameActivity({"activity", {{"activity_raw_value", "bh2_activity_skaters"}}, std::nullopt});
  EXPECT_TRUE(journal("analytics", "challengeGameStart").empty());
}

TEST_F(BHGameCenterTest, ActivitiesHaveExactlyTwoRawValuesAndADescription) {
  EXPECT_EQ(fromRaw<BHActivity>("bh2_activity_basketball"), BHActivity::BasketballActivity);
  EXPECT_EQ(fromRaw<BHActivity>("bh2_activity_skaters"), BHActivity::SkatersActivity);
  EXPECT_FALSE(fromRaw<BHActivity>("bh2_activity_skaters "));
  EXPECT_FALSE(fromRaw<BHActivity>(""));
  EXPECT_NE(localizedDescription(BHActivity::SkatersActivity), "deeplinks_activity_skaters_description");
}

class BHNoGameCenterPromptTest : public audio_test::AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    pattern("tap_pattern");
    settings().vibroInteractionType = BHHapticInteractionType::all;
  }
  plat::HeadlessApp app;
};

TEST_F(BHNoGameCenterPromptTest, ItClosesAndThenOpensTheSettingsOrTheGamesOwnPage) {
  // What the URL journal says, as "open <url>" or "refused <url>".
  auto urls = [] {
    std::vector<std::string> out;
    for (const auto& entry : plat::Journal::shared().entries("url")) {
      out.push_back(entry.name + " " + *entry.args.at("url").getIf<std::string>());
    }
    return out;
  };
  auto root = std::make_shared<plat::ViewController>();
  app.setRoot(root);
  auto showPrompt = [&] {
    root->present(std::make_shared<BHNoGameCenterViewController>(), false);
    app.advance(1);
    plat::Journal::shared().clear();
  };

  showPrompt();
  ASSERT_TRUE(app.tap(BHNoGameCenterViewController::kCancelButtonId));
  app.advance(1);
  EXPECT_EQ(app.topController<BHNoGameCenterViewController>(), nullptr);
  EXPECT_TRUE(urls().empty());
  EXPECT_TRUE(hapticPlayed("tap_pattern"));

  showPrompt();
  ASSERT_TRUE(app.tap(BHNoGameCenterViewController::kLoginButtonId));
  app.advance(1);
  EXPECT_EQ(app.topController<BHNoGameCenterViewController>(), nullptr);
  EXPECT_TRUE(hapticPlayed("tap_pattern"));
  EXPECT_EQ(urls(), (std::vector<std::string>{"refused app-prefs://", "refused app-settings:"}))
      << "the desktop has no system settings: the game's own page is asked for next";

  plat::UrlOpener::shared().setAllowedSchemes({"app-prefs"});
  plat::Journal::shared().clear();
  BHNoGameCenterViewController::openSettings();
  app.advance(1);
  EXPECT_EQ(urls(), std::vector<std::string>{"open app-prefs://"});
}

}  // namespace
