#pragma once
// The cloud save. The player's own profile is uploaded as its entry list (Save) every 30 seconds when its change
// signature (experience, cash, high, alien weed) differs from the last accepted upload, and whenever another
// subsystem asks; the backend's copy is asked for (Creload) at start and on every return to the foreground.
// Replies may carry a newer copy, which replaces the player's profile, received gifts, friend requests, how many
// players visited the farm, and a text for the player. Nothing is uploaded while a friend's farm is shown.
//
// A copy that arrives while another of the player's uploads is still on its way is ignored: it may predate that
// upload, and taking it would undo what the player did meanwhile (a purchase). Main thread.
#include <memory>
#include <string>

#include "platform/core/RunLoop.h"
#include "platform/core/Subjects.h"
#include "platform/core/Value.h"

class BHProfile;

class BHSaveLoadManager {
 public:
  static constexpr double kAutosaveInterval = 30;

  static BHSaveLoadManager& shared();
  static void resetShared();
  ~BHSaveLoadManager();  // stops the timer

  // Only while the shown profile is the player's own: the nonce goes up by one ("kNonce") and the profile is
  // uploaded. A friend's farm is never saved.
  void save();
  // The reload request, then the repeating 30-second save timer (replacing one that runs).
  void startAutosave();
  // A server copy (its entry list) becomes the player's profile when it is not older than it; the profile is
  // rebuilt either way.
  static void applyServerProfile(const plat::Value::Array& entries, bool fromFacebook);
  // "xp/cash/high/alien weed", the totals of the player's profile.
  static std::string changeSignature(const BHProfile& profile);
  // Texts for the player from the backend (visits, information); app shows them.
  static plat::PassthroughSubject<std::string>& infoSubject();

  bool saving() const { return uploadsInFlight_ > 0; }

  std::shared_ptr<plat::Timer> timer;
  // The change signature of the last upload the backend accepted.
  std::string hash;
  // Friends visited the farm since the player last opened the visits log: set when a reply carries a visit
  // count, cleared by the weed room's guest alarm.
  bool hasNewGuests = false;

 private:
  BHSaveLoadManager() = default;
  void reload();
  void autosaveTick();
  // Both replies: a newer copy, then ("correct" Save replies only) gifts and friend requests, then visits or info.
  void handleReply(const plat::Value::Dict& reply, bool toUpload);

  int uploadsInFlight_ = 0;
};
