#include "backend/BHGameCenter.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "common/Shared.h"
#include "liveops/BHDDNAEventSender.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/core/Saturating.h"
#include "platform/core/Strings.h"
#include "profile/BHProfile.h"
#include "profile/PlayerEventParameters.h"
#include "progression/BHTrophyManager.h"

namespace {

constexpr std::array<std::string_view, 8> kLeaderboardIds{"bh2_leaderboard_weed",
                                                          "bh2_leaderboard_shroom",
                                                          "bh2_leaderboard_cash",
                                                          "bh2_leaderboard_coins",
                                                          "bh2_leaderboard_skaters",
                                                          "bh2_leaderboard_basketball",
                                                          "bh2_leaderboard_basketball_challenge",
                                                          "bh2_leaderboard_skaters_challenge"};
constexpr std::string_view kDealerOfTheWeek = "bh2_leaderboard_dealer_of_the_week";

// The own profile's total behind one of the four profile leaderboards.
int64_t ownTotal(BHLeaderboard leaderboard) {
  const auto user = BHProfile::user();
  switch (leaderboard) {
    case BHLeaderboard::Weed: return user->totalWeed();
    case BHLeaderboard::Shroom: return user->totalAlienWeed();
    case BHLeaderboard::Cash: return user->totalCash();
    default: return user->coins();
  }
}

// Read at the moment the task starts, and only while signed in.
void submitOwnTotal(BHLeaderboard leaderboard) {
  if (BHGameCenter::isLocalPlayerAuthenticated()) BHGameCenter::submitScore(leaderboard, ownTotal(leaderboard));
}

void report(std::string id, double percent, bool showsBanner) {
  plat::GameCenter::shared().report({{std::move(id), percent, showsBanner}}, {});
}

double percentOf(int64_t progress, int64_t threshold) {
  return static_cast<double>(progress) / static_cast<double>(threshold) * 100;
}

// The Game Center achievements of the trophy levels the profile has reached: for each trophy with a stored level,
// Bronze up to that level (a number that names no level, or None, has reached none).
std::vector<std::string> reachedTrophyAchievements(const BHProfile& profile) {
  std::vector<std::string> ids;
  for (const auto& [trophy, stored] : profile.trophys()) {
    const auto reached = fromRaw<BHTrophyType>(stored);
    if (!reached || *reached == BHTrophyType::None) continue;
    for (int level = rawValue(BHTrophyType::Bronze); level <= rawValue(*reached); ++level) {
      if (auto id = gameCenterId(trophy, static_cast<BHTrophyType>(level))) ids.push_back(std::move(*id));
    }
  }
  return ids;
}

// Progress towards each trophy's next level, then every level each trophy has reached.
void reportAllTrophies() {
  const auto shown = BHProfile::current();
  const auto& ownProgress = BHProfile::user()->trophysProgress();
  for (BHTrophy trophy : allCases<BHTrophy>()) {
    if (trophy == BHTrophy::None) continue;
    const BHTrophyType next = BHTrophyManager::shared().nextLevel(trophy);
    const auto id = gameCenterId(trophy, next);
    if (!id) continue;
    auto progress = ownProgress.find(trophy);
    report(*id, percentOf(progress == ownProgress.end() ? 0 : progress->second, threshold(trophy, next)), false);
  }
  for (std::string& id : reachedTrophyAchievements(*shown)) report(std::move(id), 100, false);
}

}  // namespace

std::string_view gameCenterId(BHLeaderboard leaderboard) { return kLeaderboardIds[static_cast<size_t>(leaderboard)]; }

std::string_view rawValue(BHActivity activity) {
  return activity == BHActivity::BasketballActivity ? "bh2_activity_basketball" : "bh2_activity_skaters";
}

template <>
std::optional<BHActivity> fromRaw<BHActivity>(std::string_view raw) {
  for (BHActivity activity : {BHActivity::BasketballActivity, BHActivity::SkatersActivity}) {
    if (rawValue(activity) == raw) return activity;
  }
  return std::nullopt;
}

std::string localizedDescription(BHActivity activity) {
  return plat::Localizer::shared().text(activity == BHActivity::BasketballActivity
                                            ? "deeplinks_activity_basketball_description"
                                            : "deeplinks_activity_skaters_description");
}

BHGameCenter& BHGameCenter::shared() {
  return game::Shared<BHGameCenter>::get([] { return new BHGameCenter(); },
                                         [](BHGameCenter& manager) {
                                           auto handler = [weak = manager.weak_from_this()](
                                                              plat::ViewControllerPtr screen,
                                                              std::optional<plat::Error> error) {
                                             if (auto self = weak.lock()) self->handleAuthentication(screen, error);
                                           };
                                           plat::GameCenter::shared().setAuthenticateHandler(std::move(handler));
                                         });
}

void BHGameCenter::resetShared() { game::Shared<BHGameCenter>::reset(); }

bool BHGameCenter::isLocalPlayerAuthenticated() { return plat::GameCenter::shared().localPlayer().authenticated; }

void BHGameCenter::handleAuthentication(const plat::ViewControllerPtr& signInScreen,
                                        const std::optional<plat::Error>& error) {
  gameCenterSignInSubject.send(true);
  reportWhatGameCenterLacks();
  if (isLocalPlayerAuthenticated()) {
    plat::GameCenter::shared().onActivity([weak = weak_from_this()](const plat::GameActivity& activity) {
      if (auto self = weak.lock()) self->handleGameActivity(activity);
    });
    restoreProgress();
  } else if (signInScreen) {
    if (auto presenter = viewController.lock()) presenter->present(signInScreen, true);
  } else {
    plat::logError("Error authentication to GameCenter: " + (error ? error->message : std::string("none")));
  }
}

void BHGameCenter::submitScore(BHLeaderboard leaderboard, int64_t score) {
  plat::dispatch::background([id = std::string(gameCenterId(leaderboard)), score] {
    plat::GameCenter::shared().loadLeaderboards(
        {id}, [score](std::vector<std::string> boards, std::optional<plat::Error> error) {
          if (error || boards.empty()) return;
          plat::GameCenter::shared().submitScore(score, 0, {boards.front()}, {});
        });
  });
}

void BHGameCenter::addToDealerOfTheWeek(int64_t amount) {
  plat::dispatch::background([amount] {
    plat::GameCenter::shared().loadLeaderboards(
        {std::string(kDealerOfTheWeek)}, [amount](std::vector<std::string> boards, std::optional<plat::Error> error) {
          if (error || boards.empty()) {
            plat::logInfo("IS EMPTy");
            return;
          }
          plat::GameCenter::shared().loadEntries(
              boards.front(), [amount, board = boards.front()](std::optional<plat::LeaderboardEntry> local,
                                                               std::vector<plat::LeaderboardEntry>,
                                                               std::optional<plat::Error> entriesError) {
                if (entriesError) return;
                // The stored entry comes from outside: a sum past the range stays at its end.
                const int64_t score = local ? plat::saturatingSum(local->score, amount) : amount;
                plat::GameCenter::shared().submitScore(score, 0, {board}, {});
              });
        });
  });
}

void BHGameCenter::loadLeaderboards() {
  std::vector<std::string> ids(kLeaderboardIds.begin(), kLeaderboardIds.end());
  ids.emplace_back(kDealerOfTheWeek);
  plat::dispatch::background([ids = std::move(ids)] {
    plat::GameCenter::shared().loadLeaderboards(ids, [](std::vector<std::string>, std::optional<plat::Error> error) {
      if (error) plat::logInfo("game center: the leaderboards did not load: " + error->message);
    });
  });
}

void BHGameCenter::submitScores() {
  for (BHLeaderboard leaderboard :
       {BHLeaderboard::Weed, BHLeaderboard::Shroom, BHLeaderboard::Cash, BHLeaderboard::Coins}) {
    submitOwnTotal(leaderboard);
  }
}

void BHGameCenter::resetScores() {
  for (BHLeaderboard leaderboard :
       {BHLeaderboard::Weed, BHLeaderboard::Shroom, BHLeaderboard::Cash, BHLeaderboard::Coins}) {
    if (isLocalPlayerAuthenticated()) submitScore(leaderboard, 0);
  }
}

void BHGameCenter::restoreProgress() {
  plat::dispatch::background([] {
    plat::GameCenter::shared().loadLeaderboards(
        {std::string(gameCenterId(BHLeaderboard::Cash))},
        [](std::vector<std::string> boards, std::optional<plat::Error> error) {
          if (error || boards.empty()) return;
          plat::GameCenter::shared().loadEntries(
              boards.front(), [](std::optional<plat::LeaderboardEntry> local, std::vector<plat::LeaderboardEntry>,
                                 std::optional<plat::Error> entriesError) {
                // Only an account that was reset or never filled shows a cash entry of 0.
                if (entriesError || !local || local->score != 0) return;
                for (BHLeaderboard leaderboard :
                     {BHLeaderboard::Cash, BHLeaderboard::Weed, BHLeaderboard::Shroom, BHLeaderboard::Coins}) {
                  submitOwnTotal(leaderboard);
                }
                reportAllTrophies();
              });
        });
  });
}

void BHGameCenter::reportWhatGameCenterLacks() {
  const auto user = BHProfile::user();
  const auto held = plat::GameCenter::shared().achievements();
  const auto lacks = [&held](std::string_view id) {
    return std::none_of(held.begin(), held.end(),
                        [id](const auto& kept) { return kept.first == id && kept.second >= 100; });
  };
  for (BHSingleLevelAchievement achievement : allCases<BHSingleLevelAchievement>()) {
    if (user->hasAchievement(rawValue(achievement)) && lacks(rawValue(achievement))) {
      reportAchievement(achievement, false);
    }
  }
  for (std::string& id : reachedTrophyAchievements(*user)) {
    if (lacks(id)) report(std::move(id), 100, false);
  }
}

void BHGameCenter::reportAchievement(BHSingleLevelAchievement achievement, bool showsCompletionBanner) {
  std::string id(rawValue(achievement));
  BHTrophyManager::shared().updateSignal.send(id);
  report(std::move(id), 100, showsCompletionBanner);
}

void BHGameCenter::reportTrophyLevel(BHTrophyType level, BHTrophy trophy) {
  if (auto id = gameCenterId(trophy, level)) report(*id, 100, false);
}

void BHGameCenter::reportTrophyProgress(BHTrophy trophy) {
  const BHTrophyType next = BHTrophyManager::shared().nextLevel(trophy);
  const auto id = gameCenterId(trophy, next);
  if (!id) return;
  const auto& progress = BHProfile::user()->trophysProgress();
  auto it = progress.find(trophy);
  report(*id, percentOf(it == progress.end() ? 0 : it->second, threshold(trophy, next)), false);
}

void BHGameCenter::handleGameActivity(const plat::GameActivity& activity) {
  std::optional<BHActivity> chosen;
  if (auto raw = activity.properties.find("activity_raw_value"); raw != activity.properties.end()) {
    if (const auto* text = raw->second.getIf<std::string>()) chosen = fromRaw<BHActivity>(*text);
  }
  if (!chosen) {
    chosen = activityFromURL(activity.partyUrl ? std::optional(activity.partyUrl->absoluteString()) : std::nullopt);
  }
  if (chosen) launch(*chosen);
}

void BHGameCenter::launch(BHActivity activity) {
  auto presenter = viewController.lock();
  auto* launcher = dynamic_cast<BHActivityLauncher*>(presenter.get());
  if (!launcher) return;
  launcher->launchActivity(activity);
  recordChallengeGameStart();
}

std::optional<BHActivity> BHGameCenter::activityFromURL(const std::optional<std::string>& url) {
  if (!url) return std::nullopt;
  if (url->find(rawValue(BHActivity::BasketballActivity)) != std::string::npos) return BHActivity::BasketballActivity;
  if (url->find(rawValue(BHActivity::SkatersActivity)) != std::string::npos) return BHActivity::SkatersActivity;
  return std::nullopt;
}

void BHGameCenter::recordChallengeGameStart() {
  BHDDNAEventSender::shared().recordEvent("challengeGameStart", true, playerEventParameters(*BHProfile::user()));
}
