#pragma once
// What a change of the model asks of the game around it: gain labels and alerts, a haptic, reports to Game
// Center and analytics, and the managers' work. The model never calls those itself: it sends one effect on
// modelEffects() at the moment the effect is due, and app wires every kind to the manager or screen that carries
// it out. Delivery is synchronous, so the effects keep the order of the sends.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "catalogue/BHRoom.h"
#include "catalogue/BHVinyl.h"
#include "platform/core/Subjects.h"
#include "platform/core/Value.h"
#include "platform/media/Audio.h"
#include "progression/BHLeaderboard.h"
#include "progression/BHSingleLevelAchievement.h"
#include "progression/BHTrophy.h"
#include "tasks/BHTaskEvent.h"

class BHProfile;

namespace model_effect {

// Gain labels over the window: one per non-zero amount, and `count` identical experience labels.
struct AnimateValues {
  int64_t xp = 0, cash = 0, weed = 0, alienWeed = 0, high = 0, coins = 0;
};
struct AnimateItems {
  int64_t value = 0;
  int count = 0;
  std::string postfix;
};
// The alert of an achievement just earned, worth `xp`.
struct AchievementAlert {
  BHSingleLevelAchievement achievement;
  int64_t xp = 0;
};
struct Haptic {
  std::string name;
};
// The shown room changes: the room music keeps its place between two rooms that share their track.
struct RoomChanging {
  BHRoom from, to;
};
struct Task {
  BHTaskEvent event;
};
// The task boards are to be read again.
struct TasksChanged {};
struct TrophyProgress {
  BHTrophy trophy;
  int64_t amount = 0;
};
// Reports to Game Center; a score only while the local player is signed in.
struct AchievementReport {
  BHSingleLevelAchievement achievement;
  bool showsCompletionBanner = false;
};
struct TrophyLevelReport {
  BHTrophyType level;
  BHTrophy trophy;
};
struct TrophyProgressReport {
  BHTrophy trophy;
};
struct Score {
  BHLeaderboard leaderboard;
  int64_t score = 0;
};
struct Analytics {
  std::string name;
  bool addCommonParameters = false;
  plat::Value::Dict parameters;
};
// An action on a visited friend's farm, for the backend.
struct FriendAction {
  plat::Value::Dict body;
  std::string failureName;
};
// The profile is to be saved to the backend.
struct Save {};
// Another profile is about to be shown: no client arrives in the rooms that take visitors until the shown room
// updates its clients.
struct ClientTimersStopped {};
// The player's store is about to be emptied for a new game: the lesson under way ends with its bubble, and the weed
// room lets its tutorial client go first.
struct StoreEmptying {};
// A profile is shown: the managers send its plants, devices, clients and tasks.
struct ProfileShown {
  std::shared_ptr<BHProfile> profile;
};
// A new game or a reloaded one: the plant tick starts again and the managers send the player's state.
struct GameReloaded {
  std::shared_ptr<BHProfile> player;
};
// The player finished the second level's tutorial step: the fortune wheel offers one free spin, once.
struct FreeSpinOffered {};

}  // namespace model_effect

using BHModelEffect =
    std::variant<model_effect::AnimateValues, model_effect::AnimateItems, model_effect::AchievementAlert,
                 model_effect::Haptic, model_effect::RoomChanging, model_effect::Task, model_effect::TasksChanged,
                 model_effect::TrophyProgress, model_effect::AchievementReport, model_effect::TrophyLevelReport,
                 model_effect::TrophyProgressReport, model_effect::Score, model_effect::Analytics,
                 model_effect::FriendAction, model_effect::Save, model_effect::ClientTimersStopped,
                 model_effect::StoreEmptying, model_effect::ProfileShown, model_effect::GameReloaded,
                 model_effect::FreeSpinOffered>;

// Lives as long as the process; its subscribers stay through every reset of the model.
plat::PassthroughSubject<BHModelEffect>& modelEffects();
inline void sendEffect(BHModelEffect effect) { modelEffects().send(effect); }

// What plays on the two record players, as the profile's rewards and stored playing positions need it.
struct BHMusicPlaying {
  // The record on the vinyl player, playing or not.
  std::optional<BHVinyl> vinyl;
  const plat::AudioPlayer* vinylPlayer = nullptr;
  const plat::AudioPlayer* jukeboxPlayer = nullptr;
  // Whether the jukebox player holds a track.
  bool jukeboxHoldsTrack = false;
};
// The sound manager owns the players and installs itself as the source when it is made; until then nothing plays.
class BHMusicSource {
 public:
  virtual ~BHMusicSource() = default;
  virtual BHMusicPlaying musicPlaying() const = 0;
  static void install(std::shared_ptr<const BHMusicSource> source);
};
BHMusicPlaying musicPlaying();
