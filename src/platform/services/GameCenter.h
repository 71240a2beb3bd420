#pragma once
// Game Center without the network: the local player, leaderboards and achievements kept on this device in
// <data>/gamecenter.json, per player id, and game activities handed in by the host or tests.
//
// Settings (section services.gamecenter):
//   authenticated   bool, default true: whether the local player starts signed in
//   playerId        default "G:local"
//   alias           default "Local Player"
//   unavailable     when true, every request fails (as with no network) and no sign-in is offered
// A signed-out player is offered the sign-in screen (GameCenterSignInScreen); signing in there, or through
// signIn(), keeps the local player signed in until the process ends. Game Center's own screen
// (GameCenterScreen) shows the leaderboards and achievements.
// A leaderboard keeps the score last submitted for each player (resetting to 0 is how the game clears one),
// an achievement the highest percent reported. A change reaches the file within a second of wall time, and at
// once when the application leaves the foreground or terminates, on finishFileWrites(), a reset and at exit.
// Journal channel "gamecenter": "authenticate", "signIn", "loadLeaderboards", "submitScore", "loadEntries",
// "report" (one entry per achievement: id, percent, banner), "activity".
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Result.h"
#include "platform/core/Url.h"
#include "platform/core/Value.h"
#include "platform/view/Controls.h"
#include "platform/view/ScrollView.h"
#include "platform/view/ViewController.h"

namespace plat {

struct GameCenterPlayer {
  std::string id, alias;
  bool authenticated = false;
};

struct LeaderboardEntry {
  std::string playerId, alias;
  int64_t score = 0;
  int rank = 0;
  uint64_t context = 0;
  Date date;
};

struct AchievementReport {
  std::string id;
  double percent = 100;
  bool showsBanner = false;
};

struct GameActivity {
  std::string id;
  Value::Dict properties;
  std::optional<Url> partyUrl;
};

class GameCenter {
 public:
  static GameCenter& shared();
  // Errors are domain "gamecenter": 6 not authenticated, 3 unavailable, 2 sign-in cancelled.
  static constexpr int kNotAuthenticated = 6;
  static constexpr int kUnavailable = 3;
  static constexpr int kCancelled = 2;

  // From the settings as they are now, and a sign-in made in this run.
  GameCenterPlayer localPlayer() const;

  // Keeps the handler and authenticates on the next main turn, calling it with the outcome: signed in, no
  // screen and no error; signed out, a sign-in screen for the game to present; unavailable, no screen and
  // the error. It is called again after each sign-in and after a cancelled sign-in (with no screen and the
  // error kCancelled). Setting a handler again authenticates again.
  using AuthenticateHandler = std::function<void(ViewControllerPtr signInScreen, std::optional<Error>)>;
  void setAuthenticateHandler(AuthenticateHandler handler);
  // Signs the local player in for the rest of the process (what the sign-in screen does; also the tests'
  // way in), then calls the authentication handler again on the next main turn.
  void signIn();

  // Every completion runs on the main thread; the calls may come from any thread.
  // Leaderboards are configured outside the game: every id asked for exists.
  void loadLeaderboards(std::vector<std::string> ids,
                        std::function<void(std::vector<std::string>, std::optional<Error>)> completion);
  void submitScore(int64_t score, uint64_t context, std::vector<std::string> boards,
                   std::function<void(std::optional<Error>)> completion);
  // The local player's entry (if any) and every entry of the board (only this device's players).
  void loadEntries(
      std::string board,
      std::function<void(std::optional<LeaderboardEntry> local, std::vector<LeaderboardEntry>, std::optional<Error>)>
          completion);
  // Achievements may be reported while signed out (they wait on a real device); they are kept all the same.
  // A percent outside 0 to 100 (or not a number) is kept within it.
  void report(std::vector<AchievementReport> achievements, std::function<void(std::optional<Error>)> completion);
  // The local player's achievements: id → percent.
  std::vector<std::pair<std::string, double>> achievements() const;

  // Activities the player starts from outside the game (tests, the host).
  void onActivity(std::function<void(const GameActivity&)> handler);
  void deliverActivity(GameActivity activity);

 private:
  GameCenter() = default;
  // Calls the kept handler on the next main turn with what authenticating gives now.
  void authenticate(std::optional<Error> cancelled = std::nullopt);
  // One leaderboard as Game Center's screen shows it: the local player's entry, if any, among how many.
  struct Standing {
    std::string board;
    std::optional<LeaderboardEntry> local;
    size_t players = 0;
  };
  // The leaderboards asked for in this run, in the order first asked, then every other one holding a score.
  std::vector<Standing> standings() const;
  friend class GameCenterSignInScreen;
  friend class GameCenterScreen;
};

// Game Center's own screen, which the game presents over itself: the leaderboards page lists every leaderboard
// of standings(), each with the local player's score and rank ("Rank 1 of 1") or "No score yet"; the
// achievements page the local player's achievements with their progress. The two tabs are
// "gamecenter.leaderboards" and "gamecenter.achievements", a row's views "gamecenter.<title|detail|value>.<id>".
// Titles come from the strings table "gamecenter" (the game's Game Center configuration), else the id itself.
// "Done" ("gamecenter.done") dismisses it. What it shows is read when the view loads and when a tab is chosen.
class GameCenterScreen : public ViewController {
 public:
  enum class Page { Leaderboards, Achievements };
  explicit GameCenterScreen(Page page);

  Page page() const { return page_; }
  void showPage(Page page);
  void loadView() override;

 private:
  void fillList();

  Page page_;
  std::shared_ptr<ScrollView> list_;
  std::shared_ptr<Button> leaderboardsTab_, achievementsTab_;
};

// What a signed-out player is offered: the player's alias, "Sign In" ("gamecenter.signin") and "Cancel"
// ("gamecenter.cancel"). Either one dismisses the screen first; the authentication handler then hears the
// outcome.
class GameCenterSignInScreen : public ViewController {
 public:
  GameCenterSignInScreen();
  void loadView() override;

 private:
  void finish(bool signIn);
  bool finished_ = false;
};

}  // namespace plat
