#pragma once
// The rules of a visit to a friend's farm that need no screen: whether the friend may be visited now, the Visit
// request's body, the daily visit reward and the friend's profile made from the Visit reply. The friends screen
// runs the visit with them and plays the travel screens around them. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "backend/BHNetwork.h"
#include "platform/core/Date.h"

class BHProfile;

namespace BHFriendVisit {

// A friend seen this recently (or with a last activity in the future) is playing: the backend refuses a visit then.
constexpr double kOnlineSeconds = 90;
bool isOnline(int64_t lastActivity, plat::Date now);

// {"game_id": friendGameId, "x_time": whole seconds of now × 1000}; none when it cannot be written.
std::optional<std::string> requestBody(int64_t friendGameId, plat::Date now);

// The user-defaults keys of the daily reward: when the last rewarded visit was, and how many came before it that day.
inline constexpr char kLastRewardDateKey[] = "kDoubleXpDate";
inline constexpr char kRewardIndexKey[] = "kXpVisitIndex";

// Whether this visit earns the reward: the first visit to a friend, and then the first of every later calendar day.
// A rewarded visit stores tomorrow for the friend in BHFriendsManager::friendsList (written to the store only when the
// reward is granted).
bool markFriendVisit(const std::string& friendSocialId);
// The experience of the index-th rewarded visit of a day: 10 down to 1, then 1; five times that with the rasta car.
int64_t rewardFor(int64_t index, bool rastaCar);
// The reward of a rewarded visit now, counting it: a visit on the same calendar date (year, month and day) as the
// last rewarded one takes the next index, any other date starts again at 0.
int64_t visitXpReward();
// Grants that reward to the player's own profile (experience, every value announced, the Accumulate task event) and
// stores the friends' reward dates. The amount, for the floating label.
int64_t chargeVisitXp();

// The friend as the list showed them when the visit started.
struct Friend {
  std::optional<std::string> facebookId;
  std::string name;
  int64_t gameId = 0;
  int64_t level = 0;
  std::string os;
  std::optional<std::string> socialId;
};
// The friend's farm from a Visit reply: a profile over in-memory storage, with the friend's platform and social id;
// none when the reply's "result" is not "ok" or it has no "data" list.
std::shared_ptr<BHProfile> visitedProfile(const BHNetwork::Reply& reply, const Friend& visited);

}  // namespace BHFriendVisit
