#include "social/BHFriendsManager.h"

#include <algorithm>
#include <optional>

#include "audio/BHSoundManager.h"
#include "backend/BHSerializer.h"
#include "common/Shared.h"
#include "platform/core/Defaults.h"
#include "platform/core/Journal.h"
#include "platform/core/Settings.h"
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

BHFriendsManager::BHFriendsManager()
    : failureAction([](const BHNetwork::FailureInfo& reply, const std::shared_ptr<plat::HttpTask>&,
                       const std::string&) { defaultFailureAction(reply); }) {}

std::optional<plat::Url> BHFriendsManager::inviteLink(const std::string& socialId) {
  const std::string host = plat::Settings::shared().get("links.invite.host", "");
  if (socialId.empty() || host.empty()) return std::nullopt;
  return plat::Url::parse("https://" + host + std::string(kInvitePath) +
                          "?sid=" + plat::Url::percentEncode(socialId, plat::Url::CharSet::Unreserved));
}

void BHFriendsManager::loadFriendDate(const std::string& friendId) {
  auto stored = plat::Defaults::standard().getObject(kVisitDatesKey);
  const auto* dates = stored ? stored->getIf<plat::Value::Dict>() : nullptr;
  if (!dates) return;
  auto found = dates->find(friendId);
  if (found == dates->end()) return;
  if (const auto* date = found->second.getIf<plat::Date>()) friendsList[friendId] = *date;
}

void BHFriendsManager::saveFriendsList() const {
  auto& defaults = plat::Defaults::standard();
  auto stored = defaults.getObject(kVisitDatesKey);
  plat::Value::Dict dates;
  if (const auto* earlier = stored ? stored->getIf<plat::Value::Dict>() : nullptr) dates = *earlier;
  for (const auto& [friendId, date] : friendsList) dates[friendId] = date;
  defaults.setObject(kVisitDatesKey, plat::Value(std::move(dates)));
}

void BHFriendsManager::clearFriendsList() {
  plat::Defaults::standard().remove(kVisitDatesKey);
  friendsList.clear();
}

void BHFriendsManager::returnToOwnProfile() {
  auto& sound = BHSoundManager::shared();
  sound.stopVinyl();
  sound.playBackgroundMusic(BHSoundManager::roomMusic(BHProfile::user()->currentRoom()), -1);
  BHProfile::setCurrent(BHProfile::user());
}

void BHFriendsManager::sendFriendAction(const plat::Value::Dict& body, std::string_view failureName) {
  plat::Journal::shared().record("friend_action", std::string(failureName), body);
  pendingActions_.push_back({++actionsMade_, BHNetwork::jsonString(body), std::string(failureName)});
  if (pendingActions_.size() == 1) sendFirstPendingAction();
}

void BHFriendsManager::sendFirstPendingAction() {
  if (pendingActions_.empty()) return;
  const auto& action = pendingActions_.front();
  BHNetwork::send(
      BHNetworkRequest::FriendAction, BHProfile::user()->gameId(), action.body,
      [number = action.number](const BHNetwork::Reply&) { BHFriendsManager::shared().actionAnswered(number); },
      [number = action.number, name = action.failureName](const BHNetwork::FailureInfo& reply,
                                                          std::shared_ptr<plat::HttpTask> task) {
        // Read now: a replacement made while the action travelled applies to it.
        auto& manager = BHFriendsManager::shared();
        if (manager.failureAction) manager.failureAction(reply, std::move(task), name);
        manager.actionAnswered(number);
      });
}

void BHFriendsManager::actionAnswered(uint64_t number) {
  // An answer to an action of an earlier manager (a reset between games) moves nothing of this one's.
  if (pendingActions_.empty() || pendingActions_.front().number != number) return;
  pendingActions_.pop_front();
  sendFirstPendingAction();
}

void BHFriendsManager::defaultFailureAction(const BHNetwork::FailureInfo& reply) {
  auto result = reply.find("result");
  auto message = reply.find("errormsg");
  if (result == reply.end() || result->second != "err" || message == reply.end()) return;
  if (message->second.find("friend is online") == std::string::npos) return;
  friendOnlineSubject().send({});
}

plat::PassthroughSubject<plat::Void>& BHFriendsManager::friendOnlineSubject() {
  static auto& subject = *new plat::PassthroughSubject<plat::Void>();
  return subject;
}

BHSegue BHFriendsManager::homeSegue() {
  const bool spacebar =
      BHProfile::user()->currentRoom() == BHRoom::Spacebar || BHProfile::current()->currentRoom() == BHRoom::Spacebar;
  return spacebar ? BHSegue::SpaceshipTravelSegue : BHSegue::GoHomeSegue;
}

void BHFriendsManager::goBackHome() { goHomeSubject().send(homeSegue()); }

plat::PassthroughSubject<BHSegue>& BHFriendsManager::goHomeSubject() {
  static auto& subject = *new plat::PassthroughSubject<BHSegue>();
  return subject;
}

void BHFriendsManager::sendTextFriendAction(const std::string& friendGameId, const std::string& value,
                                            std::string_view actionKey, std::string_view actionName) {
  sendFriendAction({{std::string(actionKey), value}, {"game_id", friendGameId}}, actionName);
}

void BHFriendsManager::setDeviceStateAction(const std::string& friendGameId, const BHDevice& device) {
  sendFriendAction({{"set_device_state", std::string(key(device.type))},
                    {"state", BHSerializer::deviceStateCode(device)},
                    {"game_id", friendGameId}},
                   "setDeviceStateAction");
}

void BHFriendsManager::rackAction(const std::string& friendGameId, const BHRack& rack) {
  sendFriendAction({{"rack", std::string(rawValue(rack.type))},
                    {"state", BHSerializer::rackStateCode(rack)},
                    {"game_id", friendGameId}},
                   "RackAction");
}

void BHFriendsManager::addBooster(BHBoosterType booster, DeviceType deviceType) {
  sendFriendAction({{"booster", std::string(rawValue(booster))}, {"device_type", std::string(key(deviceType))}},
                   "addBooster");
}

void BHFriendsManager::addRecieptElement(BHIngredient ingredient, int64_t count, DeviceType deviceType) {
  sendFriendAction({{"ingredient", std::string(rawValue(ingredient))},
                    {"device_type", std::string(key(deviceType))},
                    {"count", count}},
                   "addRecieptElement");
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
