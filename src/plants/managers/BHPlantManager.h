#pragma once
// What the four plant managers do alike, over their pot type: the one instance, the shown profile's pots, the
// subject that announces changed pots, saving and announcing a change, and the plant tick's step. Each room's
// manager derives from it with its own operations, and says where its pots are: static shownPots() and
// savePots(), and what follows a tick (grew) when anything does. Main thread only.
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "catalogue/BHPlantEnums.h"
#include "common/Shared.h"
#include "plants/PlantManagerSupport.h"
#include "platform/core/Subjects.h"

template <class Manager, class Pot>
class BHPlantManager {
 public:
  using Pots = std::vector<std::shared_ptr<Pot>>;

  // Made on first use.
  static Manager& shared() {
    return game::Shared<Manager>::get([] { return new Manager(); });
  }
  // Tests: the next shared() makes a new manager.
  static void resetShared() { game::Shared<Manager>::reset(); }

  // The changed pots of the shown profile, after each change is saved.
  plat::PassthroughSubject<Pots> changedSubject;

  // The plant tick's step (tickPots) as of `now`. Returns until when the pots then stay as it left them while
  // nobody touches them: kNever when none changes by itself.
  double update(double now = plant_managers::nowSeconds()) {
    const Pots& pots = Manager::shownPots();
    static_cast<Manager&>(*this).tickPots(pots, now);
    double until = plant_managers::kNever;
    for (const auto& pot : pots) until = std::min(until, Manager::restsUntil(*pot, now));
    return until;
  }

  // Weed room and basement: takes a cracked pot of the player's own farm out of its slot, which stays bought and
  // takes a new pot as an empty slot does. Nothing happens (false) to any other pot, nor on a friend's farm.
  bool removeCrackedPot(const std::shared_ptr<Pot>& pot) {
    if (!pot || !plant_managers::contains(Manager::shownPots(), pot) || !pot->isCracked() ||
        plant_managers::visitedFriendGameId()) {
      return false;
    }
    const BHWeedPotType type = pot->potType;
    pot->potType = BHWeedPotType::None;
    plant_managers::emptyPot(*pot);
    pot->stateTime = plant_managers::nowSeconds();
    pot->useCount = 0;
    changed({pot});
    plant_managers::potRemoved(type);
    return true;
  }

 protected:
  BHPlantManager() = default;

  // Saves the shown profile's pots and announces these.
  void changed(const Pots& pots) {
    Manager::savePots();
    changedSubject.send(pots);
  }
  // Weed room and basement: cuts the pot's ready plant and, on the player's own farm (a friend's pots wear with the
  // friend's own harvests), counts the pot one more use, and saves the pot before `tell` grants the harvest and
  // tells of it (given the strain cut), so that no harvest is ever granted twice. The use that wears the pot out
  // cracks it: its sound and the lessons' event come after the harvest's own news. None when the pot holds no
  // ready plant.
  template <class Tell>
  std::optional<BHPlantHarvest> harvestWearing(const std::shared_ptr<Pot>& pot, Tell&& tell) {
    const auto strain = pot ? pot->weedType : decltype(pot->weedType){};
    auto harvest = plant_managers::cut(Manager::shownPots(), pot, false);
    if (!harvest) return std::nullopt;
    bool cracked = false;
    if (!plant_managers::visitedFriendGameId()) {
      pot->useCount += 1;
      cracked = pot->isCracked();
    }
    changed({pot});
    tell(strain, *harvest);
    if (cracked) plant_managers::potCracked();
    return harvest;
  }
  // Brings every pot up to the clock; saves and announces the pots that changed, then lets the room's manager
  // follow up (grew).
  void tickPots(const Pots& pots, double now) {
    auto outcome = plant_managers::advanceAll(pots, now);
    if (outcome.changed.empty()) return;
    changed(outcome.changed);
    static_cast<Manager&>(*this).grew(outcome);
  }
  // What follows a tick that changed pots; nothing unless the room's manager says.
  void grew(const plant_managers::TickOutcome<Pot>&) {}
  // Until when the pot stays as tickPots left it at `now` while nobody touches it: never changes (kNever) when at
  // rest, else `now` (the next tick looks again).
  static double restsUntil(const Pot& pot, double now) {
    return plant_growth::isAtRest(pot, now) ? plant_managers::kNever : now;
  }
};
