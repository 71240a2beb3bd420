// The player's profile and the shown one, the change subjects, switching the shown profile and rebuilding the
// player's profile.
#include "common/Shared.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/services/Login.h"
#include "profile/BHModelEffects.h"
#include "profile/BHProfile.h"
#include "profile/BHUserProfileStorage.h"

namespace {

// Plain slots, filled only with a complete profile: building one never runs inside a static's initialisation,
// so whatever a construction reaches (subjects, the stored level's guard) may ask for them again safely.
std::shared_ptr<BHProfile>& userSlot() {
  static std::shared_ptr<BHProfile> slot;
  return slot;
}

std::shared_ptr<BHProfile>& currentSlot() {
  static std::shared_ptr<BHProfile> slot;
  return slot;
}

// Subjects live for the whole process; never destroyed, so a subscriber's cancel at exit still finds them.
template <class T>
plat::PassthroughSubject<T>& makeSubject() {
  return *new plat::PassthroughSubject<T>();
}

// What both broadcasts send first: every screen reads the shown profile again.
void sendRefresh() {
  BHProfile::refreshAll();
  BHProfile::roomChangedSubject().send(RoomChangedEventModel{false, false, std::nullopt});
  BHProfile::stockSubject().send(true);
  BHProfile::itemsSubject().send(true);
  BHProfile::customizesSubject().send(true);
  BHProfile::highItemsSubject().send(true);
}

}  // namespace

// ---- the two references ---------------------------------------------------------------------------------------

std::shared_ptr<BHProfile> BHProfile::user() {
  auto& slot = userSlot();
  if (!slot) {
    auto profile = create();
    slot = std::move(profile);
  }
  return slot;
}

std::shared_ptr<BHProfile> BHProfile::userIfMade() { return userSlot(); }

BHProfile& BHProfile::shown() {
  auto& slot = currentSlot();
  if (!slot) slot = user();
  return *slot;
}

std::shared_ptr<BHProfile> BHProfile::current() {
  shown();
  return currentSlot();
}

bool BHProfile::isUserShown() { return current() == user(); }

void BHProfile::resetShared() {
  currentSlot().reset();
  userSlot().reset();
}

namespace {
[[maybe_unused]] const bool profilesResetWithTheGame = game::testing::addReset(&BHProfile::resetShared);
}  // namespace

// ---- switching and rebuilding ---------------------------------------------------------------------------------

void BHProfile::setCurrent(std::shared_ptr<BHProfile> profile) {
  if (!profile) {
    plat::logError("profile: asked to show no profile; the shown one stays");
    return;
  }
  // No client arrives in the rooms that take visitors until the room shown updates its clients.
  sendEffect(model_effect::ClientTimersStopped{});
  currentSlot() = profile;
  if (profile != user()) {
    // A visitor stands where the player stands, when the friend has that room too.
    BHRoom room = user()->currentRoom();
    if (room != BHRoom::Weed) {
      auto unlock = unlockItem(room);
      if (!unlock || !profile->items().count(*unlock)) room = BHRoom::Weed;
    }
    profile->setCurrentRoom(room, false, std::nullopt);
  }
  plat::dispatch::main([profile] { notifyCurrentChanged(profile); });
}

void BHProfile::reload(std::optional<ProfileValue::Dict> server) {
  if (!server) {
    // A new game belongs to no social account any more.
    plat::SocialLogin::shared().logout();
    // A new game starts from an empty store, but for the device's own keys.
    if (const auto& user = userSlot()) {
      // Before the store is emptied: releasing the tutorial's client writes the weed-room queue, which must
      // not carry the old game's clients into the new one.
      sendEffect(model_effect::StoreEmptying{});
      user->storage().reset();
    } else {
      BHUserProfileStorage().reset();
    }
  }
  auto profile = create(std::move(server), false);
  userSlot() = profile;
  currentSlot() = std::move(profile);
  plat::dispatch::main([] { publishAll(); });
  sendEffect(model_effect::TasksChanged{});
}

void BHProfile::notifyCurrentChanged(const std::shared_ptr<BHProfile>& profile) {
  sendRefresh();
  sendEffect(model_effect::ProfileShown{profile});
}

// The tasks were told by reload() itself.
void BHProfile::publishAll() {
  sendRefresh();
  sendEffect(model_effect::GameReloaded{user()});
}

// ---- subjects ---------------------------------------------------------------------------------------------------

plat::PassthroughSubject<BHNotificationNewLevel>& BHProfile::newLevelSubject() {
  return game::sharedSubject<BHNotificationNewLevel>();
}

void BHProfile::refreshAll() { profileSubject().send(nullptr); }
void BHProfile::announceChanged() { profileSubject().send(shared_from_this()); }
void BHProfile::announceStockChanged() { stockSubject().send(true); }
void BHProfile::announceSuperPowerModeChanged() { superPowerModeSubject().send(true); }
void BHProfile::announceVinylXpChanged() { vinylXpSubject().send(true); }
void BHProfile::announceAppEventChanged() { appEventSubject().send(true); }

plat::PassthroughSubject<bool>& BHProfile::bestClientSubject() {
  static auto& subject = makeSubject<bool>();
  return subject;
}

plat::PassthroughSubject<std::shared_ptr<BHProfile>>& BHProfile::profileSubject() {
  static auto& subject = makeSubject<std::shared_ptr<BHProfile>>();
  return subject;
}

plat::PassthroughSubject<RoomChangedEventModel>& BHProfile::roomChangedSubject() {
  static auto& subject = makeSubject<RoomChangedEventModel>();
  return subject;
}

plat::PassthroughSubject<bool>& BHProfile::itemsSubject() {
  static auto& subject = makeSubject<bool>();
  return subject;
}

plat::PassthroughSubject<bool>& BHProfile::highItemsSubject() {
  static auto& subject = makeSubject<bool>();
  return subject;
}

plat::PassthroughSubject<bool>& BHProfile::stockSubject() {
  static auto& subject = makeSubject<bool>();
  return subject;
}

plat::PassthroughSubject<bool>& BHProfile::customizesSubject() {
  static auto& subject = makeSubject<bool>();
  return subject;
}

plat::PassthroughSubject<bool>& BHProfile::superPowerModeSubject() {
  static auto& subject = makeSubject<bool>();
  return subject;
}

plat::PassthroughSubject<bool>& BHProfile::returnedToRoomSubject() {
  static auto& subject = makeSubject<bool>();
  return subject;
}

plat::PassthroughSubject<bool>& BHProfile::appEventSubject() {
  static auto& subject = makeSubject<bool>();
  return subject;
}

plat::PassthroughSubject<bool>& BHProfile::badgesSubject() {
  static auto& subject = makeSubject<bool>();
  return subject;
}

plat::PassthroughSubject<bool>& BHProfile::invitesSubject() {
  static auto& subject = makeSubject<bool>();
  return subject;
}

plat::PassthroughSubject<bool>& BHProfile::vinylXpSubject() {
  static auto& subject = makeSubject<bool>();
  return subject;
}
