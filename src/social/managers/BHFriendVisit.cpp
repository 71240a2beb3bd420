#include "social/BHFriendVisit.h"

#include <array>
#include <cmath>

#include "backend/BHSerializer.h"
#include "catalogue/BHCustomize.h"
#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/Value.h"
#include "profile/BHProfile.h"
#include "social/BHFriendsManager.h"
#include "tasks/BHTasksManager.h"

namespace BHFriendVisit {

namespace {

constexpr std::array<int64_t, 10> kRewards{10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
constexpr int64_t kRastaCarFactor = 5;

bool sameCalendarDate(plat::Date a, plat::Date b) {
  const auto calendar = plat::Calendar::current();
  const auto x = calendar.components(a), y = calendar.components(b);
  return x.year == y.year && x.month == y.month && x.day == y.day;
}

}  // namespace

bool isOnline(int64_t lastActivity, plat::Date now) {
  const double elapsed = now.sinceEpoch - static_cast<double>(lastActivity);
  return std::max(elapsed, 0.0) <= kOnlineSeconds;
}

std::optional<std::string> requestBody(int64_t friendGameId, plat::Date now) {
  const auto millis = static_cast<int64_t>(std::floor(now.sinceEpoch)) * 1000;
  return BHNetwork::jsonString({{"game_id", friendGameId}, {"x_time", millis}});
}

bool markFriendVisit(const std::string& friendSocialId) {
  auto& manager = BHFriendsManager::shared();
  manager.loadFriendDate(friendSocialId);
  const auto calendar = plat::Calendar::current();
  const plat::Date now = plat::now();
  if (auto found = manager.friendsList.find(friendSocialId); found != manager.friendsList.end()) {
    if (now < calendar.startOfDay(found->second)) return false;
  }
  manager.friendsList[friendSocialId] = calendar.adding(now, plat::Unit::Day, 1);
  return true;
}

int64_t rewardFor(int64_t index, bool rastaCar) {
  const int64_t base = index >= 0 && index < static_cast<int64_t>(kRewards.size()) ? kRewards[index] : 1;
  return rastaCar ? base * kRastaCarFactor : base;
}

int64_t visitXpReward() {
  auto& defaults = plat::Defaults::standard();
  const plat::Date now = plat::now();
  const double last = defaults.getDouble(kLastRewardDateKey);
  const int64_t index = defaults.getInt(kRewardIndexKey);
  const int64_t newIndex = last != 0 && sameCalendarDate(now, plat::Date{last}) ? index + 1 : 0;
  defaults.set(kLastRewardDateKey, plat::Value(now.sinceEpoch));
  defaults.set(kRewardIndexKey, plat::Value(newIndex));
  return rewardFor(newIndex, BHProfile::user()->isCustomizeOwned(BHCustomize::rastaCar));
}

int64_t chargeVisitXp() {
  const int64_t reward = visitXpReward();
  BHProfile::user()->addRewardXp(reward);
  BHTasksManager::shared().handleEvent(BHTaskEvent::Accumulate{});
  BHFriendsManager::shared().saveFriendsList();
  return reward;
}

std::shared_ptr<BHProfile> visitedProfile(const BHNetwork::Reply& reply, const Friend& visited) {
  const auto result = reply.find("result");
  const auto data = reply.find("data");
  if (result == reply.end() || data == reply.end()) return nullptr;
  const auto* ok = result->second.getIf<std::string>();
  const auto* entries = data->second.getIf<plat::Value::Array>();
  if (!ok || *ok != "ok" || !entries) return nullptr;
  bool fromFb = false;
  if (auto flag = reply.find("from_fb"); flag != reply.end()) {
    if (const auto* value = flag->second.getIf<bool>()) fromFb = *value;
  }
  auto dictionary = BHSerializer::deserialize(*entries, visited.facebookId.value_or(""), visited.name,
                                              std::to_string(visited.gameId), visited.level, 0, fromFb);
  auto profile = BHProfile::create(std::move(dictionary), true);
  profile->setOs(visited.os);
  profile->socialIdForGifts = visited.socialId.value_or("");
  return profile;
}

}  // namespace BHFriendVisit
