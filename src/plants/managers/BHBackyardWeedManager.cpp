#include "plants/BHBackyardWeedManager.h"

#include <algorithm>
#include <set>

#include "audio/BHSoundManager.h"
#include "plants/PlantManagerSupport.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHBackyardWeedContainer.h"
#include "social/BHFriendsManager.h"
#include "tasks/BHTasksManager.h"
#include "tutorial/BHTutorialEvents.h"

namespace {

using State = BHBackyardUWeedState;

// The lesson hears of each stage as weeds first reach it on the player's own beds.
constexpr std::pair<State, BHTutorialEvent::Kind> kWeedStageEvents[] = {
    {State::State1, BHTutorialEvent::Kind::UWeedStage1},
    {State::State2, BHTutorialEvent::Kind::UWeedStage2},
    {State::State3, BHTutorialEvent::Kind::UWeedStage3}};

BHTutorialEvent::Kind stageEvent(State stage) {
  const auto* found = std::find_if(std::begin(kWeedStageEvents), std::end(kWeedStageEvents),
                                   [stage](const auto& entry) { return entry.first == stage; });
  return found->second;
}

State nextWeeds(State weeds) {
  switch (weeds) {
    case State::None: return State::State1;
    case State::State1: return State::State2;
    default: return State::State3;
  }
}

// Brings the weeds over one bed up to `now`; true when the bed changed. Each stage comes at its own instant, the
// plant's growth counted up to it, so that a game left for a day finds the same beds as one played through.
bool growWeeds(BHBackyardWeed& bed, double now) {
  bool changed = false;
  while (plant_growth::isGrowing(bed) && bed.uWeedState != State::State3) {
    // A bed stored without a weed clock (or with one past the game's clock) starts it now.
    if (bed.uStateTime <= 0 || bed.uStateTime > now + BHBackyardWeedManager::kWeedSeconds) {
      bed.uStateTime = now;
      return true;
    }
    const double due = bed.uStateTime + BHBackyardWeedManager::kWeedSeconds;
    if (now < due) break;
    plant_growth::advance(bed, due);
    if (!plant_growth::isGrowing(bed)) break;
    plant_growth::changeStageTime(bed, due, [](BHBackyardWeed& b) { b.uWeedState = nextWeeds(b.uWeedState); });
    bed.uStateTime = due;
    changed = true;
  }
  return changed;
}

}  // namespace

BHBackyardWeedManager::Pots& BHBackyardWeedManager::shownPots() { return BHProfile::shown().backyardWeedPots(); }

void BHBackyardWeedManager::savePots() { BHProfile::current()->saveBackyardWeedPots(); }

void BHBackyardWeedManager::clearBushes(bool all) {
  const auto& pots = shownPots();
  const bool allOvergrown = std::all_of(pots.begin(), pots.end(),
                                        [](const auto& pot) { return pot->weedState == BHBackyardWeedState::Bush; });
  Pots cleared;
  for (const auto& pot : pots) {
    if (pot->weedState != BHBackyardWeedState::Bush) continue;
    pot->weedState = BHBackyardWeedState::None;
    cleared.push_back(pot);
    if (!all) break;
  }
  if (cleared.empty()) return;
  changed(cleared);
  // The first bed the player wins from the wild bushes.
  if (allOvergrown && BHProfile::isUserShown()) sendTutorialEvent(BHTutorialEvent::Kind::FirstBush);
}

void BHBackyardWeedManager::tickPots(const Pots& beds, double now) {
  Pots weedy;
  std::set<State> reached;
  for (const auto& bed : beds) {
    const State before = bed->uWeedState;
    if (!growWeeds(*bed, now)) continue;
    weedy.push_back(bed);
    for (int stage = rawValue(before) + 1; stage <= rawValue(bed->uWeedState); ++stage)
      reached.insert(*fromRaw<State>(stage));
  }
  if (!weedy.empty()) changed(weedy);
  if (!reached.empty() && BHProfile::isUserShown()) {
    for (const auto& [stage, event] : kWeedStageEvents)
      if (reached.count(stage)) sendTutorialEvent(event);
  }
  BHPlantManager::tickPots(beds, now);
}

BHBackyardUWeedState BHBackyardWeedManager::playerWeeds() {
  State highest = State::None;
  for (const auto& bed : BHProfile::user()->backyardWeedPots())
    if (rawValue(bed->uWeedState) > rawValue(highest)) highest = bed->uWeedState;
  return highest;
}

void BHBackyardWeedManager::tellLessonTheWeeds() {
  const State weeds = playerWeeds();
  if (weeds == State::None) return;
  sendTutorialEvent(BHTutorialEvent::Kind::UWeedStage1);
  // Stages reached while nobody looked were told to no lesson, or to one since gone with a restart: the lesson
  // shows the bubble of the stage the weeds stand at, and the last one's closing ends it.
  if (weeds != State::State1) sendTutorialEvent(stageEvent(weeds));
}

double BHBackyardWeedManager::restsUntil(const BHBackyardWeed& bed, double now) {
  const double until = BHPlantManager::restsUntil(bed, now);
  if (!plant_growth::isGrowing(bed) || bed.uWeedState == State::State3) return until;
  return std::min(until, bed.uStateTime + kWeedSeconds);
}

bool BHBackyardWeedManager::plant(const std::shared_ptr<BHBackyardWeed>& pot, BHBackyardWeedType type) {
  const auto& pots = shownPots();
  if (!plant_managers::plantFromStock(pots, pot, type, pot && pot->weedState == BHBackyardWeedState::None)) {
    return false;
  }
  // The weeds' clock starts with the plant.
  pot->uStateTime = plant_managers::nowSeconds();
  changed({pot});
  BHSoundManager::shared().play(BHSound::Seeds);
  BHTasksManager::shared().handleEvent(
      BHTaskEvent::PlantBackyardWeed{type, plant_managers::stockCount(rawValue(type))});
  sendTutorialEvent(BHTutorialEvent::Kind::PlantBackyardStrains);
  if (auto friendId = plant_managers::visitedFriendGameId())
    BHFriendsManager::shared().seedBackyardWeedAction(*friendId, plant_managers::indexOf(pots, *pot), type);
  return true;
}

int64_t BHBackyardWeedManager::water(const std::shared_ptr<BHBackyardWeed>& pot, int kind) {
  const auto& pots = shownPots();
  if (!pot || !plant_managers::contains(pots, pot)) return 0;
  const auto& bottles = allCases<BHWateringBottleType>();
  const BHWateringBottleType bottle =
      kind >= 0 && kind < static_cast<int>(bottles.size()) ? bottles[kind] : BHWateringBottleType::Small;
  const int64_t volume = bottleVolume(bottle);
  const int64_t used = plant_growth::pourWater(*pot, volume, waterCapacity(*pot), plant_managers::nowSeconds());
  if (used == 0) return 0;
  changed({pot});
  BHProfile::current()->saveBackyardWeedLastWatered(plat::now());
  BHSoundManager::shared().play(plant_managers::pouringSound(bottle));
  if (auto friendId = plant_managers::visitedFriendGameId()) {
    BHFriendsManager::shared().sendFriendAction({{"water_backyard", plant_managers::indexOf(pots, *pot)},
                                                 {"water_type", std::string(friendWaterType(bottle))},
                                                 {"volume", volume},
                                                 {"game_id", *friendId}},
                                                "waterBackyardWeedAction");
  }
  return used;
}

bool BHBackyardWeedManager::fertilize(const std::shared_ptr<BHBackyardWeed>& pot, BHWeedFertilizerType type) {
  if (!plant_managers::fertilizeFromStock(shownPots(), pot, type)) return false;
  changed({pot});
  BHSoundManager::shared().play(BHSound::Ferts);
  return true;
}

std::optional<BHPlantHarvest> BHBackyardWeedManager::harvest(const std::shared_ptr<BHBackyardWeed>& pot) {
  const auto& pots = shownPots();
  const BHBackyardWeedType type = pot ? pot->weedType : BHBackyardWeedType::None;
  auto harvest = plant_managers::cut(pots, pot, false);
  if (!harvest) return std::nullopt;
  changed({pot});
  plant_managers::grant(*harvest);
  BHSoundManager::shared().play(BHSound::HarvestWeed);
  BHTasksManager::shared().handleEvent(BHTaskEvent::HarvestBackyardWeed{type, plant_managers::playerHigh()});
  if (auto friendId = plant_managers::visitedFriendGameId())
    BHFriendsManager::shared().cutBackyardWeedAction(*friendId, plant_managers::indexOf(pots, *pot), harvest->amount);
  return harvest;
}

bool BHBackyardWeedManager::deweed(const std::shared_ptr<BHBackyardWeed>& pot) {
  if (!pot || !plant_managers::contains(shownPots(), pot) || pot->uWeedState == BHBackyardUWeedState::None) {
    return false;
  }
  plant_growth::changeStageTime(*pot, plant_managers::nowSeconds(),
                                [](BHBackyardWeed& p) { p.uWeedState = BHBackyardUWeedState::None; });
  pot->uStateTime = plant_managers::nowSeconds();
  changed({pot});
  BHSoundManager::shared().play(BHSound::Deweed2);
  sendTutorialEvent(BHTutorialEvent::Kind::Deweeded);
  return true;
}
