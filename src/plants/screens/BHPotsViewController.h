#pragma once
// The plants screen of a room whose pots are tended alike (the weed room, the basement, the locker room): the
// shown profile's pots of the room's manager, drawn again as the manager announces them. Each room's screen
// says what a tap does before tending.
#include <cstdint>
#include <memory>
#include <string>

#include "plants/BHPlantsViewController.h"
#include "plants/PlantManagerSupport.h"

template <class Manager>
class BHPotsViewController : public BHPlantsViewController {
 public:
  void viewDidLoad() override {
    followChanges<Pot>(Manager::shared().changedSubject, []() -> const Pots& { return Manager::shownPots(); });
  }
  void viewDidAppear(bool) override { BHPlantScreensState::shared().centerSecondPlantOnNextLayout = false; }

 protected:
  using Pots = typename Manager::Pots;
  using Pot = typename Pots::value_type::element_type;

  static Pots& pots() { return Manager::shownPots(); }
  int potCount() override { return static_cast<int>(pots().size()); }

  // The picture of the pot standing in a slot (weed room, basement): its kind's, or its kind's cracked one.
  static std::string potPicture(const Pot& pot) {
    return std::string(rawValue(pot.potType)) + (pot.isCracked() ? "_cracked" : "");
  }
  // A tap on a cracked pot (weed room, basement) asks whether to take it out.
  void offerRemoval(const std::shared_ptr<Pot>& pot) {
    askToRemovePot([pot] { Manager::shared().removeCrackedPot(pot); });
  }

  // A pot that takes plants: the seeds the player has are offered for an empty one (without any, the pot says
  // where seeds come from), a ready plant is harvested, and a growing one takes the selected bottle. A pot without
  // fertiliser that had room for less than the bottle's pour (a full one too) is topped up to the brim and offers
  // the fertilisers: the plant drinks between taps, so a pot filled a moment ago has room for a sip again, and
  // waiting for a tap that pours nothing would keep a player at a person's pace topping up sips.
  void tend(const std::shared_ptr<Pot>& pot, BHPotCell& cell) {
    using Strain = decltype(Pot::weedType);
    using Fertilizer = decltype(Pot::fertilizerType);
    auto& manager = Manager::shared();
    if (!hasStrain(*pot)) {
      auto seeds = stockChoices<Strain>(allTypes<Strain>(), [pot](Strain type) { Manager::shared().plant(pot, type); });
      if (seeds.empty()) {
        noSeedsToPlant();
        return;
      }
      offerChoices(std::move(seeds), cell, BHPotTap::Plant);
    } else if (plant_growth::isReady(*pot)) {
      flyHarvest(manager.harvest(pot), cell);
    } else {
      const auto bottle = BHPlantScreensState::shared().wateringBottle();
      const int64_t pour = plant_managers::pouredVolume(*pot, bottle);
      if (manager.water(pot, bottle) < pour && pot->fertilizerType == Fertilizer::None) {
        offerChoices(stockChoices<Fertilizer>(allTypes<Fertilizer>(),
                                              [pot](Fertilizer type) { Manager::shared().fertilize(pot, type); }),
                     cell, BHPotTap::Fertilise);
      }
    }
  }
};
