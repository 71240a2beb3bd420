#pragma once
// Tasks of the gardens. The counted ones count matching planting, harvesting, fertilising and watering events;
// the measured ones (bushes, garbage boxes) look at the garden whenever a client item is bought, since that is
// how bushes and boxes go.
#include <algorithm>
#include <vector>

#include "catalogue/BHItem.h"
#include "catalogue/BHPlantEnums.h"
#include "tasks/classes/BHCountedTask.h"

// Whether `list` holds `value`.
template <class T>
bool listed(const std::vector<T>& list, T value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The title of the shop item with that key; empty when there is none.
std::string shopTitle(std::string_view key);
// The shop title of the one strain, fertiliser or record of a list (by its raw value); empty for none or several.
template <class T>
std::string singleShopTitle(const std::vector<T>& list) {
  return list.size() == 1 ? shopTitle(rawValue(list.front())) : std::string();
}

// Counts events of type Event whose weedType is listed. A row task (`consecutive`, and not a single action)
// drops to 0 on an unlisted strain. A single action has the goal 1 whatever `count` holds.
template <class Strain, class Event, bool SingleAction>
class BHStrainTask : public BHCountedTask {
 public:
  BHStrainTask(int64_t id, int64_t xp, BHLevel level, std::string descriptionPatternKey, std::vector<Strain> weedTypes,
               bool consecutive, int64_t count);
  const std::vector<Strain> weedTypes;
  const bool consecutive;
  const int64_t count;

  int64_t goal() const { return SingleAction ? 1 : count; }
  // Strain name, goal, progress.
  std::string taskDescription(const BHTaskPlayer& player) const override;

 protected:
  bool apply(const BHTaskEvent& event, const BHTaskPlayer& player) override;
};

// One seed of a listed weed-room strain.
class BHPlantWeedTask : public BHStrainTask<BHWeedType, BHTaskEvent::PlantWeed, true> {
 public:
  using BHStrainTask::BHStrainTask;
};

// `count` seeds of the listed alien strains; never outdated; needs the alien room's key.
class BHPlantAlienWeedTask : public BHStrainTask<BHAlienWeedType, BHTaskEvent::PlantAlienWeed, false> {
 public:
  using BHStrainTask::BHStrainTask;
  bool isOutdated(const BHTaskPlayer&) override { return false; }
  bool isAvailable(const BHTaskPlayer& player) const override;
};

// One seed of a listed backyard strain; needs the cutters.
class BHPlantBackyardWeedTask : public BHStrainTask<BHBackyardWeedType, BHTaskEvent::PlantBackyardWeed, true> {
 public:
  using BHStrainTask::BHStrainTask;
  bool isAvailable(const BHTaskPlayer& player) const override;
};

// `count` weed-room harvests of the listed strains; never outdated.
class BHHarvestWeedTask : public BHStrainTask<BHWeedType, BHTaskEvent::HarvestWeed, false> {
 public:
  using BHStrainTask::BHStrainTask;
  bool isOutdated(const BHTaskPlayer&) override { return false; }
};

// `count` backyard harvests of the listed strains; never outdated; needs the cutters.
class BHHarvestBackyardWeedTask : public BHStrainTask<BHBackyardWeedType, BHTaskEvent::HarvestBackyardWeed, false> {
 public:
  using BHStrainTask::BHStrainTask;
  bool isOutdated(const BHTaskPlayer&) override { return false; }
  bool isAvailable(const BHTaskPlayer& player) const override;
};

// `count` weed-room pots of a listed strain fertilised with a listed fertiliser; outdated 10 levels on.
class BHFertilizeTask : public BHCountedTask {
 public:
  BHFertilizeTask(int64_t id, int64_t xp, BHLevel level, std::string descriptionPatternKey,
                  std::vector<BHWeedType> weedTypes, std::vector<BHWeedFertilizerType> fertilizerTypes,
                  bool consecutive, int64_t count);
  const std::vector<BHWeedType> weedTypes;
  const std::vector<BHWeedFertilizerType> fertilizerTypes;
  const bool consecutive;  // not read
  const int64_t count;

  // Fertiliser name, strain name, goal, progress.
  std::string taskDescription(const BHTaskPlayer& player) const override;
  bool isOutdated(const BHTaskPlayer& player) override { return isOutgrownBy(player, 10); }

 protected:
  bool apply(const BHTaskEvent& event, const BHTaskPlayer& player) override;
};

// One watering (weed room or alien pot) that poured the volume of a listed bottle; an empty list takes any.
class BHWaterByBottleTask : public BHCountedTask {
 public:
  BHWaterByBottleTask(int64_t id, int64_t xp, BHLevel level, std::string descriptionPatternKey,
                      std::vector<BHWateringBottleType> bottleTypes, bool consecutive, int64_t count);
  const std::vector<BHWateringBottleType> bottleTypes;
  const bool consecutive;  // not read
  const int64_t count;     // not read: the goal is 1

  // Goal 1, progress.
  std::string taskDescription(const BHTaskPlayer& player) const override;

 protected:
  bool apply(const BHTaskEvent& event, const BHTaskPlayer& player) override;
};

// Energy from the fridge, once.
class BHHarvestFridgeTask : public BHTask {
 public:
  using BHTask::BHTask;

 protected:
  bool apply(const BHTaskEvent& event, const BHTaskPlayer& player) override;
};

// A task that measures the garden at each client item purchase (that is how bushes and boxes go) and is done
// once the measure reaches the goal. The last measure is kept, -1 before the first. A garden that already meets
// the goal when the task would be offered outdates it and marks it done, without telling the board.
class BHMeasuredTask : public BHTask {
 public:
  BHMeasuredTask(int64_t taskId, int64_t taskXp, BHLevel taskLevel, std::string patternKey, int64_t goalCount);
  const int64_t count;
  int64_t currentCount = -1;

  // Goal, the measure now.
  std::string taskDescription(const BHTaskPlayer& player) const override;
  void reset() override;
  bool isOutdated(const BHTaskPlayer& player) override;

 protected:
  virtual int64_t goal() const = 0;
  virtual int64_t measure(const BHTaskPlayer& player) const = 0;
  bool apply(const BHTaskEvent& event, const BHTaskPlayer& player) override;
};

// At most one of the five backyard beds of the profile on screen still under a wild bush: the goal is 4 cleared
// beds whatever `count` holds.
class BHRemoveBackyardBushTask : public BHMeasuredTask {
 public:
  using BHMeasuredTask::BHMeasuredTask;
  // Needs the cutters and the android.
  bool isAvailable(const BHTaskPlayer& player) const override;

  // Beds of the shown profile's backyard under a wild bush, and 5 less those.
  static int64_t bushes(const BHTaskPlayer& player);
  static int64_t clearedBeds(const BHTaskPlayer& player) { return 5 - bushes(player); }

 protected:
  int64_t goal() const override { return 4; }
  int64_t measure(const BHTaskPlayer& player) const override { return clearedBeds(player); }
};

// At least `count` of the alien room's 17 garbage boxes cleared (the player's own profile).
class BHClearOutBoxesTask : public BHMeasuredTask {
 public:
  using BHMeasuredTask::BHMeasuredTask;
  // Needs the alien room's key.
  bool isAvailable(const BHTaskPlayer& player) const override;

  // 17 less the boxes standing on the player's alien pots, not below 0.
  static int64_t clearedBoxes(const BHTaskPlayer& player);

 protected:
  int64_t goal() const override { return count; }
  int64_t measure(const BHTaskPlayer& player) const override { return clearedBoxes(player); }
};
