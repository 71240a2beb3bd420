#pragma once
// Game Center without the network: the local player, leaderboards and achievements kept on this device in
// <data>/gamecenter.json, per player id, and game activities handed in by the host or tests. The sign-in
// screen and the dashboard come with the view layer.
//
// Settings (section services.gamecenter):
//   authenticated   bool, default true
//   playerId        default "G:local"
//   alias           default "Local Player"
//   unavailable     when true, every request fails (as with no network)
// A leaderboard keeps the score last submitted for each player (resetting to 0 is how the game clears one),
// an achievement the highest percent reported.
// Journal channel "gamecenter": "authenticate", "loadLeaderboards", "submitScore", "loadEntries", "report",
// "activity".
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Result.h"
#include "platform/core/Url.h"
#include "platform/core/Value.h"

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
  // Errors are domain "gamecenter": 6 not authenticated, 3 unavailable.
  static constexpr int kNotAuthenticated = 6;
  static constexpr int kUnavailable = 3;

  // From the settings as they are now.
  GameCenterPlayer localPlayer() const;

  // Authenticates on the next main turn and calls the handler with the outcome: nullopt when signed in; when
  // signed out, signInOffered is true (a sign-in screen would be offered) and the error says why. Setting a
  // handler again authenticates again.
  void setAuthenticateHandler(std::function<void(bool signInOffered, std::optional<Error>)> handler);

  // Every completion runs on the main thread; the calls may come from any thread.
  // Leaderboards are configured outside the game: every id asked for exists.
  void loadLeaderboards(std::vector<std::string> ids,
                        std::function<void(std::vector<std::string>, std::optional<Error>)> completion);
  void submitScore(int64_t score, uint64_t context, std::vector<std::string> boards,
                   std::function<void(std::optional<Error>)> completion);
  // The local player's entry (if any) and every entry of the board (only this device's players).
  void loadEntries(std::string board,
                   std::function<void(std::optional<LeaderboardEntry> local, std::vector<LeaderboardEntry>,
                                      std::optional<Error>)> completion);
  // Achievements may be reported while signed out (they wait on a real device); they are kept all the same.
  void report(std::vector<AchievementReport> achievements, std::function<void(std::optional<Error>)> completion);
  // The local player's achievements: id → percent.
  std::vector<std::pair<std::string, double>> achievements() const;

  // Activities the player starts from outside the game (tests, the host).
  void onActivity(std::function<void(const GameActivity&)> handler);
  void deliverActivity(GameActivity activity);

 private:
  GameCenter() = default;
};

}  // namespace plat
