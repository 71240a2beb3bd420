#include "social/BHFriendsManager.h"

#include <algorithm>
#include <optional>

#include "audio/BHSoundManager.h"
#include "common/Shared.h"
#include "platform/core/Defaults.h"
#include "platform/core/Journal.h"
#include "profile/BHProfile.h"

namespace {

// The number the backend knows a type by: its place in the list of the enum's types without None.
template <class E>
std::optional<int64_t> actionNumber(E type) {
  const auto& types = allTypes<E>();
  auto it = std::find(types.begin(), types.end(), type);
  if (it == types.end()) return std::nullopt;
  return static_cast<int64_t>(it - types.begin());
}

}  // namespace

BHFriendsManager& BHFriendsManager::shared() {
  return game::Shared<BHFriendsManager>::get([] { return new BHFriendsManager(); });
}

std::string BHFriendsManager::friendDateKey(std::string_view friendId) {
  return "kFriendVisitDate." + std::string(friendId);
}

void BHFriendsManager::loadFriendDate(const std::string& friendId) {
  if (auto date = plat::Defaults::standard().getDate(friendDateKey(friendId))) friendsList[friendId] = *date;
}

void BHFriendsManager::saveFriendsList() const {
  auto& defaults = plat::Defaults::standard();
  for (const auto& [friendId, date] : friendsList) defaults.set(friendDateKey(friendId), date);
}

void BHFriendsManager::clearFriendsList() {
  auto& defaults = plat::Defaults::standard();
  for (const auto& entry : friendsList) defaults.remove(friendDateKey(entry.first));
  friendsList.clear();
}

void BHFriendsManager::returnToOwnProfile() {
  auto& sound = BHSoundManager::shared();
  sound.stopVinyl();
  sound.playBackgroundMusic(BHSoundManager::roomMusic(BHProfile::user()->currentRoom()), -1);
  BHProfile::setCurrent(BHProfile::user());
}

void BHFriendsManager::sendFriendAction(plat::Value::Dict body, std::string_view failureName) {
  plat::Journal::shared().record("friend_action", std::string(failureName), std::move(body));
}

void BHFriendsManager::sendNumberedAction(const std::string& friendGameId, std::string_view actionKey, int64_t potIndex,
                                          std::string_view valueKey, int64_t value, std::string_view failureName) {
  sendFriendAction({{std::string(actionKey), potIndex}, {std::string(valueKey), value}, {"game_id", friendGameId}},
                   failureName);
}

template <class E>
void BHFriendsManager::sendTypeAction(const std::string& friendGameId, std::string_view actionKey, int64_t potIndex,
                                      std::string_view valueKey, E type, std::string_view failureName) {
  if (auto number = actionNumber(type))
    sendNumberedAction(friendGameId, actionKey, potIndex, valueKey, *number, failureName);
}

void BHFriendsManager::seedWeedAction(const std::string& friendGameId, int64_t potIndex, BHWeedType type) {
  sendTypeAction(friendGameId, "seed_weed", potIndex, "weed_type", type, "seedWeedAction");
}

void BHFriendsManager::fertilizeWeedAction(const std::string& friendGameId, int64_t potIndex,
                                           BHWeedFertilizerType type) {
  sendTypeAction(friendGameId, "fert", potIndex, "fert_type", type, "fertilizeWeedAction");
}

void BHFriendsManager::cutWeedAction(const std::string& friendGameId, int64_t potIndex, int64_t volume) {
  sendNumberedAction(friendGameId, "cut_weed", potIndex, "volume", volume, "cutWeedAction");
}

void BHFriendsManager::playVinylAction(const std::string& friendGameId, BHVinyl vinyl) {
  if (auto number = numericId(vinyl))
    sendFriendAction({{"play_vinyl", int64_t{*number}}, {"game_id", friendGameId}}, "playVinylAction");
}

void BHFriendsManager::seedAlienWeedAction(const std::string& friendGameId, int64_t potIndex, BHAlienWeedType type) {
  sendTypeAction(friendGameId, "seed_alien_weed", potIndex, "weed_type", type, "seedAlienWeedAction");
}

void BHFriendsManager::fertilizeAlienWeedAction(const std::string& friendGameId, int64_t potIndex,
                                                BHAlienFertilizerType type) {
  sendTypeAction(friendGameId, "fert_alien", potIndex, "fert_type", type, "fertilizeAlienWeedAction");
}

void BHFriendsManager::cutAlienWeedAction(const std::string& friendGameId, int64_t potIndex, int64_t volume) {
  sendNumberedAction(friendGameId, "cut_alien_weed", potIndex, "volume", volume, "cutAlienWeedAction");
}

void BHFriendsManager::seedBackyardWeedAction(const std::string& friendGameId, int64_t potIndex,
                                              BHBackyardWeedType type) {
  sendTypeAction(friendGameId, "seed_backyard", potIndex, "weed_type", type, "seedBackyardWeedAction");
}

void BHFriendsManager::cutBackyardWeedAction(const std::string& friendGameId, int64_t potIndex, int64_t volume) {
  sendNumberedAction(friendGameId, "cut_backyard", potIndex, "volume", volume, "cutBackyardWeedAction");
}
