#pragma once
// The Game Center manager: signs the local player in, keeps the leaderboards supplied with the player's own
// scores, reports trophies and one-off achievements (at each start again those Game Center lacks), refills an
// account that shows no score, and turns Game Center activities into mini-game launches. Reports are
// fire-and-forget: nothing in the game waits for them and a failure ends its task quietly.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backend/BHActivityLauncher.h"
#include "catalogue/CatalogueEnum.h"
#include "platform/core/Result.h"
#include "platform/core/Subjects.h"
#include "platform/services/GameCenter.h"
#include "platform/view/ViewController.h"
#include "progression/BHLeaderboard.h"
#include "progression/BHSingleLevelAchievement.h"
#include "progression/BHTrophy.h"

// "bh2_leaderboard_weed" ... "bh2_leaderboard_skaters_challenge".
std::string_view gameCenterId(BHLeaderboard leaderboard);

// "bh2_activity_basketball", "bh2_activity_skaters".
std::string_view rawValue(BHActivity activity);
// Exactly the two raw values; anything else is no activity.
template <>
std::optional<BHActivity> fromRaw<BHActivity>(std::string_view raw);
// The description from the strings table "config".
std::string localizedDescription(BHActivity activity);

class BHGameCenter : public std::enable_shared_from_this<BHGameCenter> {
 public:
  // Created on first use, which installs the authentication handler.
  static BHGameCenter& shared();
  // Drops the instance (tests); the next shared() makes a new one.
  static void resetShared();

  // True each time the authentication handler has run.
  plat::PassthroughSubject<bool> gameCenterSignInSubject;
  // The screen that presents the sign-in screen and launches activities (the root or login screen).
  std::weak_ptr<plat::ViewController> viewController;

  // Whether the local player is signed in; callers start score tasks only then.
  static bool isLocalPlayerAuthenticated();

  // Run by the platform each time it authenticates: tells the subject, reports what the own profile has earned and
  // Game Center lacks, then, signed in, listens for activities and restores progress; signed out, presents the
  // sign-in screen on `viewController`.
  void handleAuthentication(const plat::ViewControllerPtr& signInScreen, const std::optional<plat::Error>& error);

  // Submits the local player's score to that leaderboard in a background task.
  static void submitScore(BHLeaderboard leaderboard, int64_t score);
  // Adds a sale's amount to the local player's all-time entry of the weekly dealer leaderboard.
  static void addToDealerOfTheWeek(int64_t amount);
  // Loads every leaderboard of the game.
  static void loadLeaderboards();
  // The own profile's weed, alien weed, cash and coin totals, one task each while signed in.
  static void submitScores();
  // 0 to those four leaderboards, one task each while signed in (after a sign-out, deletion or new game).
  static void resetScores();
  // When the account's cash entry shows 0, re-sends the four totals and every trophy achievement.
  static void restoreProgress();

  // At 100 percent; the id also goes out on the trophy manager's updateSignal.
  void reportAchievement(BHSingleLevelAchievement achievement, bool showsCompletionBanner);
  // The achievement of that level at 100 percent; nothing for a level without one.
  void reportTrophyLevel(BHTrophyType level, BHTrophy trophy);
  // The own profile's progress towards the trophy's next level (read on the shown profile).
  void reportTrophyProgress(BHTrophy trophy);

  // An activity the player started from Game Center: the mini-game it names, launched by `viewController`.
  void handleGameActivity(const plat::GameActivity& activity);
  // The activity a party URL names, if any.
  static std::optional<BHActivity> activityFromURL(const std::optional<std::string>& url);
  // The analytics event "challengeGameStart".
  static void recordChallengeGameStart();

 private:
  BHGameCenter() = default;
  // Each single achievement and trophy level the own profile has earned that Game Center does not hold at 100
  // percent, reported at 100 percent without banner. A report reaches Game Center's file a moment after the saved
  // game records what it reports, so a run killed in between (or a file put back from before) leaves the saved game
  // holding achievements Game Center never heard of, and nothing in play earns them again.
  void reportWhatGameCenterLacks();
  void launch(BHActivity activity);
};
