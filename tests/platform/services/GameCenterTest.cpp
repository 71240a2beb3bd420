#include "platform/services/GameCenter.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ServicesFixture.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/host/Headless.h"
#include "platform/view/Controls.h"
#include "platform/view/Label.h"
#include "support/ScreenChecks.h"

using plat::GameCenter;
using plat::LeaderboardEntry;

namespace {

class GameCenterTest : public services_test::ServicesTest {
 protected:
  static GameCenter& gc() { return GameCenter::shared(); }

  std::optional<plat::Error> submit(int64_t score, std::vector<std::string> boards) {
    std::optional<std::optional<plat::Error>> done;
    gc().submitScore(score, 0, std::move(boards), [&](std::optional<plat::Error> e) { done = e; });
    drain();
    EXPECT_TRUE(done);
    return done.value_or(std::nullopt);
  }

  struct Entries {
    std::optional<LeaderboardEntry> local;
    std::vector<LeaderboardEntry> all;
    std::optional<plat::Error> error;
  };
  // Game Center's screen on that page, over a plain screen of the app.
  static std::shared_ptr<plat::GameCenterScreen> showScreen(plat::HeadlessApp& app, plat::GameCenterScreen::Page page) {
    auto root = std::make_shared<plat::ViewController>();
    app.setRoot(root);
    auto screen = std::make_shared<plat::GameCenterScreen>(page);
    root->present(screen, false);
    app.advance(1);
    return screen;
  }

  Entries entries(const std::string& board) {
    Entries out;
    gc().loadEntries(board, [&](auto local, auto all, auto error) { out = {local, all, error}; });
    drain();
    return out;
  }
};

TEST_F(GameCenterTest, ScoresAndAchievementsSurviveAReopen) {
  EXPECT_FALSE(submit(1500, {"bh2_leaderboard_cash", "bh2_leaderboard_weed"}));
  std::optional<plat::Error> reported{plat::Error{}};
  gc().report({{"bh2_achievement_tutorial_complete", 100, true}, {"trophy_smoker_bronze", 40, false}},
              [&](std::optional<plat::Error> e) { reported = e; });
  gc().report({{"trophy_smoker_bronze", 25, false}}, {});  // a lower percent never takes progress back
  drain();
  EXPECT_FALSE(reported);

  reopen();
  auto cash = entries("bh2_leaderboard_cash");
  ASSERT_TRUE(cash.local);
  EXPECT_EQ(cash.local->score, 1500);
  EXPECT_EQ(cash.local->alias, "Local Player");
  EXPECT_EQ(cash.local->rank, 1);
  EXPECT_EQ(entries("bh2_leaderboard_weed").local->score, 1500);
  EXPECT_FALSE(entries("bh2_leaderboard_coins").local);
  EXPECT_EQ(gc().achievements(), (std::vector<std::pair<std::string, double>>{
                                     {"bh2_achievement_tutorial_complete", 100}, {"trophy_smoker_bronze", 40}}));
}

TEST_F(GameCenterTest, TheLastSubmittedScoreCountsAndPlayersAreRanked) {
  submit(900, {"bh2_leaderboard_cash"});
  submit(0, {"bh2_leaderboard_cash"});  // how the game resets an account's scores
  EXPECT_EQ(entries("bh2_leaderboard_cash").local->score, 0);

  set("services.gamecenter.playerId", "G:other");
  set("services.gamecenter.alias", "Other");
  submit(300, {"bh2_leaderboard_cash"});
  auto board = entries("bh2_leaderboard_cash");
  ASSERT_EQ(board.all.size(), 2u);
  EXPECT_EQ(board.all[0].playerId, "G:other");
  EXPECT_EQ(board.all[1].rank, 2);
  EXPECT_EQ(board.local->playerId, "G:other");
}

// The game reports its totals and progress again on every change of any of them: only what the stand-in keeps
// differently rewrites its file.
TEST_F(GameCenterTest, OnlyAChangeOfWhatIsKeptRewritesTheFile) {
  const auto progress = [&](const char* achievement, double percent) {
    gc().report({{achievement, percent, false}}, {});
  };
  const struct {
    const char* what;
    std::function<void()> send;
    bool rewrites;
  } cases[] = {
      {"the same score again", [&] { submit(1500, {"bh2_leaderboard_cash"}); }, false},
      {"a higher score", [&] { submit(1600, {"bh2_leaderboard_cash"}); }, true},
      {"a lower score", [&] { submit(1400, {"bh2_leaderboard_cash"}); }, true},
      {"the same score on a new board", [&] { submit(1500, {"bh2_leaderboard_weed"}); }, true},
      {"the same progress again", [&] { progress("trophy_smoker_bronze", 40); }, false},
      {"less progress", [&] { progress("trophy_smoker_bronze", 25); }, false},
      {"more progress", [&] { progress("trophy_smoker_bronze", 45); }, true},
      {"a new achievement", [&] { progress("bh2_achievement_tutorial_complete", 0); }, true},
  };
  for (const auto& c : cases) {
    plat::finishFileWrites();
    std::filesystem::remove(file("gamecenter.json"));
    reopen();
    submit(1500, {"bh2_leaderboard_cash"});
    gc().report({{"trophy_smoker_bronze", 40, false}}, {});
    drain();
    // A mark on disk that only a rewrite replaces.
    write("gamecenter.json", "mark");
    c.send();
    drain();
    EXPECT_EQ(read("gamecenter.json") != "mark", c.rewrites) << c.what;
  }
}

// The game sends its totals again on every sale: a burst of changes reaches the file in one write, once a second
// of wall time has passed since the first of them (however fast the game's clock runs), or at once when the
// writes are finished (the game leaving the foreground, a reset, the exit).
TEST_F(GameCenterTest, ABurstOfChangesIsWrittenOnceASecondHasPassed) {
  const auto onDisk = [this] {
    std::ifstream in(file("gamecenter.json"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  submit(0, {"bh2_leaderboard_cash"});
  write("gamecenter.json", "mark");  // a mark on disk that only a write replaces
  const auto started = std::chrono::steady_clock::now();
  for (int score = 1; score <= 20; ++score) submit(score, {"bh2_leaderboard_cash"});
  gc().report({{"trophy_smoker_bronze", 40, false}}, {});
  advance(5);
  if (std::chrono::steady_clock::now() - started < std::chrono::milliseconds(500)) {
    EXPECT_EQ(onDisk(), "mark") << "written before a second had passed";
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  advance(24 * 60 * 60);
  plat::RunLoop::main().waitUntil([&] { return onDisk() != "mark"; }, 10);
  EXPECT_NE(onDisk().find("\"value\":20"), std::string::npos) << onDisk();
  EXPECT_NE(onDisk().find("trophy_smoker_bronze"), std::string::npos) << onDisk();

  write("gamecenter.json", "mark");
  submit(21, {"bh2_leaderboard_cash"});
  EXPECT_EQ(onDisk(), "mark");
  EXPECT_NE(read("gamecenter.json").find("\"value\":21"), std::string::npos);
  submit(22, {"bh2_leaderboard_cash"});
  reopen();
  EXPECT_EQ(entries("bh2_leaderboard_cash").local->score, 22);
}

TEST_F(GameCenterTest, ASignedOutPlayerIsOfferedSignInAndRequestsFail) {
  set("services.gamecenter.authenticated", false);
  std::optional<bool> offered;
  gc().setAuthenticateHandler([&](plat::ViewControllerPtr screen, std::optional<plat::Error> error) {
    offered = std::dynamic_pointer_cast<plat::GameCenterSignInScreen>(screen) != nullptr;
    EXPECT_FALSE(error);
  });
  drain();
  EXPECT_EQ(offered, true);
  EXPECT_FALSE(gc().localPlayer().authenticated);

  std::optional<std::vector<std::string>> loaded;
  std::optional<plat::Error> loadError;
  gc().loadLeaderboards({"bh2_leaderboard_cash"}, [&](auto ids, auto error) {
    loaded = ids;
    loadError = error;
  });
  drain();
  EXPECT_TRUE(loaded && loaded->empty());
  ASSERT_TRUE(loadError);
  EXPECT_EQ(loadError->code, GameCenter::kNotAuthenticated);
  EXPECT_EQ(submit(10, {"bh2_leaderboard_cash"})->code, GameCenter::kNotAuthenticated);

  set("services.gamecenter.authenticated", true);
  EXPECT_FALSE(entries("bh2_leaderboard_cash").local);  // nothing was kept
  set("services.gamecenter.unavailable", true);
  EXPECT_EQ(entries("bh2_leaderboard_cash").error->code, GameCenter::kUnavailable);
}

TEST_F(GameCenterTest, AuthenticatedPlayersLoadEveryLeaderboardAskedFor) {
  std::optional<bool> offered;
  gc().setAuthenticateHandler([&](plat::ViewControllerPtr screen, std::optional<plat::Error> error) {
    offered = screen != nullptr;
    EXPECT_FALSE(error);
  });
  std::vector<std::string> loaded;
  gc().loadLeaderboards({"bh2_leaderboard_dealer_of_the_week"}, [&](auto ids, auto) { loaded = ids; });
  drain();
  EXPECT_EQ(offered, false);
  EXPECT_EQ(loaded, (std::vector<std::string>{"bh2_leaderboard_dealer_of_the_week"}));
}

TEST_F(GameCenterTest, TheSignInScreenSignsInOrCancelsAndTheHandlerHearsEachOutcome) {
  plat::HeadlessApp app;
  set("services.gamecenter.authenticated", false);
  auto root = std::make_shared<plat::ViewController>();
  app.setRoot(root);
  struct Call {
    bool screen;
    std::optional<int> error;
  };
  std::vector<Call> calls;
  auto handler = [&](plat::ViewControllerPtr screen, std::optional<plat::Error> error) {
    calls.push_back({screen != nullptr, error ? std::optional(error->code) : std::nullopt});
    if (screen) root->present(screen, true);
  };
  gc().setAuthenticateHandler(handler);
  app.advance(1);
  ASSERT_NE(app.find("gamecenter.cancel"), nullptr);
  app.tap("gamecenter.cancel");
  app.advance(1);
  EXPECT_FALSE(gc().localPlayer().authenticated);
  EXPECT_EQ(app.find("gamecenter.signInScreen"), nullptr);

  gc().setAuthenticateHandler(handler);  // the next launch offers the screen again
  app.advance(1);
  app.tap("gamecenter.signin");
  app.advance(1);
  EXPECT_TRUE(gc().localPlayer().authenticated);
  EXPECT_EQ(app.find("gamecenter.signInScreen"), nullptr);
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_TRUE(calls[0].screen);
  EXPECT_FALSE(calls[1].screen);
  EXPECT_EQ(calls[1].error, GameCenter::kCancelled);
  EXPECT_TRUE(calls[2].screen);
  EXPECT_FALSE(calls[3].screen);
  EXPECT_FALSE(calls[3].error);
  EXPECT_TRUE(plat::Journal::shared().has("gamecenter", "signIn"));

  reopen();  // a sign-in lasts for the process only
  EXPECT_FALSE(gc().localPlayer().authenticated);
}

TEST_F(GameCenterTest, WithoutGameCenterNoSignInIsOffered) {
  set("services.gamecenter.authenticated", false);
  set("services.gamecenter.unavailable", true);
  std::optional<plat::Error> failure;
  bool screen = false;
  gc().setAuthenticateHandler([&](plat::ViewControllerPtr offered, std::optional<plat::Error> error) {
    screen = offered != nullptr;
    failure = error;
  });
  drain();
  EXPECT_FALSE(screen);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->code, GameCenter::kUnavailable);
}

TEST_F(GameCenterTest, ActivitiesReachTheHandler) {
  std::vector<std::string> started;
  gc().onActivity([&](const plat::GameActivity& a) { started.push_back(a.id); });
  gc().deliverActivity({"bh2_activity_skaters", {{"activity_raw_value", "bh2_activity_skaters"}}, std::nullopt});
  EXPECT_TRUE(started.empty());
  drain();
  EXPECT_EQ(started, (std::vector<std::string>{"bh2_activity_skaters"}));
}

// Game Center's own screen: the leaderboards asked for, in the order asked, then any other that holds a score,
// each with the local player's score and rank or no score yet; the achievements with their progress; Done closes.
TEST_F(GameCenterTest, ItsScreenShowsTheLocalStandingOnEveryBoardAndTheAchievementsProgress) {
  plat::HeadlessApp app;
  set("services.gamecenter.playerId", "G:other");
  submit(5000, {"bh2_leaderboard_cash"});
  set("services.gamecenter.playerId", "G:local");
  submit(1234567, {"bh2_leaderboard_cash"});
  submit(10, {"own_board"});
  gc().loadLeaderboards({"bh2_leaderboard_weed", "bh2_leaderboard_cash"}, {});
  gc().report({{"bh2_achievement_tutorial_complete", 100, false}, {"BH2_ROLL_JOINTS_BRONZE", 45.5, false}}, {});
  drain();
  auto screen = showScreen(app, plat::GameCenterScreen::Page::Leaderboards);
  auto text = [&](const std::string& id) {
    auto* label = dynamic_cast<plat::Label*>(app.find(id));
    return label ? label->text() : "(none)";
  };
  auto top = [&](const std::string& board) {
    auto* title = app.find("gamecenter.title." + board);
    return title ? title->convert(plat::Point{0, 0}, nullptr).y : -1;
  };
  struct Row {
    std::string board, title, detail, value;
  };
  for (const auto& row : {Row{"bh2_leaderboard_weed", "Total Weed", "No score yet", ""},
                          Row{"bh2_leaderboard_cash", "Total Cash", "Rank 1 of 2", "1,234,567"},
                          Row{"own_board", "own_board", "Rank 1 of 1", "10"}}) {
    SCOPED_TRACE(row.board);
    EXPECT_EQ(text("gamecenter.title." + row.board), row.title);
    EXPECT_EQ(text("gamecenter.detail." + row.board), row.detail);
    EXPECT_EQ(text("gamecenter.value." + row.board), row.value);
  }
  EXPECT_LT(top("bh2_leaderboard_weed"), top("bh2_leaderboard_cash")) << "in the order the game asked";
  EXPECT_LT(top("bh2_leaderboard_cash"), top("own_board"));
  EXPECT_EQ(testing_support::clippedTexts(screen->view()), std::vector<std::string>{});

  ASSERT_TRUE(app.tap("gamecenter.achievements"));
  EXPECT_EQ(screen->page(), plat::GameCenterScreen::Page::Achievements);
  EXPECT_EQ(app.find("gamecenter.title.own_board"), nullptr);
  EXPECT_EQ(text("gamecenter.value.bh2_achievement_tutorial_complete"), "Completed");
  EXPECT_EQ(text("gamecenter.value.BH2_ROLL_JOINTS_BRONZE"), "45%");
  auto* bar = dynamic_cast<plat::ProgressView*>(app.find("gamecenter.progress.BH2_ROLL_JOINTS_BRONZE"));
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->progress(), 0.455F);
  EXPECT_EQ(testing_support::clippedTexts(screen->view()), std::vector<std::string>{});

  ASSERT_TRUE(app.tap("gamecenter.done"));
  app.advance(1);
  EXPECT_EQ(app.find("gamecenter.screen"), nullptr);
}

// The longest titles and scores on a phone and on a tablet: nothing is cut on either page.
TEST_F(GameCenterTest, ItsScreenFitsAPhoneAndATablet) {
  for (const auto& options :
       {plat::HostOptions{}, plat::HostOptions{.screen = {768, 1024}, .idiom = plat::Idiom::Pad}}) {
    SCOPED_TRACE(options.screen.width);
    plat::HeadlessApp app(options);
    gc().loadLeaderboards({"bh2_leaderboard_basketball_challenge", "bh2_leaderboard_dealer_of_the_week"}, {});
    submit(99'999'999'999, {"bh2_leaderboard_basketball_challenge"});
    gc().report({{"bh2_achievement_score_100_points_basketball", 99.9, false}, {"BH2_ALIEN_SMOKER_GOLD", 100, false}},
                {});
    drain();
    auto screen = showScreen(app, plat::GameCenterScreen::Page::Leaderboards);
    const std::string size = std::to_string(static_cast<int>(options.screen.width));
    EXPECT_EQ(testing_support::clippedTexts(screen->view()), std::vector<std::string>{});
    EXPECT_TRUE(app.renderPng(std::filesystem::path(::testing::TempDir()) / ("gamecenter-boards-" + size + ".png")));
    ASSERT_TRUE(app.tap("gamecenter.achievements"));
    EXPECT_EQ(testing_support::clippedTexts(screen->view()), std::vector<std::string>{});
    EXPECT_TRUE(
        app.renderPng(std::filesystem::path(::testing::TempDir()) / ("gamecenter-achievements-" + size + ".png")));
  }
}

TEST_F(GameCenterTest, ItsScreenSaysWhenThereIsNothingToShowYet) {
  plat::HeadlessApp app;
  showScreen(app, plat::GameCenterScreen::Page::Achievements);
  auto* empty = dynamic_cast<plat::Label*>(app.find("gamecenter.empty"));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->text(), "No achievements yet");
  ASSERT_TRUE(app.tap("gamecenter.leaderboards"));
  empty = dynamic_cast<plat::Label*>(app.find("gamecenter.empty"));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->text(), "No leaderboards yet");
}

TEST_F(GameCenterTest, AnUnreadableFileStartsWithNoScores) {
  plat::LogCapture log;
  write("gamecenter.json", R"({"players":{"G:local":{"scores":{"bh2_leaderboard_cash":{"value":"lots"}}}}})");
  EXPECT_FALSE(entries("bh2_leaderboard_cash").local);
  write("gamecenter.json", "\x01\x02 not json");
  reopen();
  EXPECT_FALSE(entries("bh2_leaderboard_cash").local);
  EXPECT_FALSE(submit(5, {"bh2_leaderboard_cash"}));
  reopen();
  EXPECT_EQ(entries("bh2_leaderboard_cash").local->score, 5);
  EXPECT_EQ(keptAside("gamecenter.json"), (std::vector<std::string>{"\x01\x02 not json"}));
  for (const auto& line : log.lines()) EXPECT_EQ(line.message.find('\x01'), std::string::npos) << line.message;
}

}  // namespace
