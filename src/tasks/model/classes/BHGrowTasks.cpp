#include "tasks/classes/BHGrowTasks.h"

#include "catalogue/BHShopConfig.h"
#include "common/Helpers.h"
#include "plants/BHAlienWeed.h"
#include "plants/BHBackyardWeed.h"
#include "plants/BHPlantGrowth.h"

using Event = BHTaskEvent;

namespace {

constexpr int64_t kGarbageBoxes = 17;

}  // namespace

std::string shopTitle(std::string_view key) {
  auto item = BHShopConfig::itemWithKey(key);
  return item ? item->title : std::string();
}

// ---- strains ----

template <class Strain, class E, bool SingleAction>
BHStrainTask<Strain, E, SingleAction>::BHStrainTask(int64_t taskId, int64_t taskXp, BHLevel taskLevel,
                                                    std::string patternKey, std::vector<Strain> strains, bool inARow,
                                                    int64_t goalCount)
    : BHCountedTask(taskId, taskXp, taskLevel, std::move(patternKey)),
      weedTypes(std::move(strains)),
      consecutive(inARow),
      count(goalCount) {}

template <class Strain, class E, bool SingleAction>
std::string BHStrainTask<Strain, E, SingleAction>::taskDescription(const BHTaskPlayer&) const {
  return fillingPlaceholders(localizedDescription(), {singleShopTitle(weedTypes), goal(), currentCount});
}

template <class Strain, class E, bool SingleAction>
bool BHStrainTask<Strain, E, SingleAction>::apply(const BHTaskEvent& event, const BHTaskPlayer&) {
  const auto* step = event.as<E>();
  if (!step) return false;
  if (!listed(weedTypes, step->weedType)) {
    if (SingleAction || !consecutive) return false;
    currentCount = 0;
    return true;
  }
  ++currentCount;
  if (currentCount >= goal()) complete();
  return true;
}

template class BHStrainTask<BHWeedType, Event::PlantWeed, true>;
template class BHStrainTask<BHAlienWeedType, Event::PlantAlienWeed, false>;
template class BHStrainTask<BHBackyardWeedType, Event::PlantBackyardWeed, true>;
template class BHStrainTask<BHWeedType, Event::HarvestWeed, false>;
template class BHStrainTask<BHBackyardWeedType, Event::HarvestBackyardWeed, false>;

bool BHPlantAlienWeedTask::isAvailable(const BHTaskPlayer& player) const { return player.owns(BHItem::Key); }
bool BHPlantBackyardWeedTask::isAvailable(const BHTaskPlayer& player) const { return player.owns(BHItem::Cutters); }
bool BHHarvestBackyardWeedTask::isAvailable(const BHTaskPlayer& player) const { return player.owns(BHItem::Cutters); }

// ---- fertilising and watering ----

BHFertilizeTask::BHFertilizeTask(int64_t taskId, int64_t taskXp, BHLevel taskLevel, std::string patternKey,
                                 std::vector<BHWeedType> strains, std::vector<BHWeedFertilizerType> fertilizers,
                                 bool inARow, int64_t goalCount)
    : BHCountedTask(taskId, taskXp, taskLevel, std::move(patternKey)),
      weedTypes(std::move(strains)),
      fertilizerTypes(std::move(fertilizers)),
      consecutive(inARow),
      count(goalCount) {}

std::string BHFertilizeTask::taskDescription(const BHTaskPlayer&) const {
  return fillingPlaceholders(localizedDescription(),
                             {singleShopTitle(fertilizerTypes), singleShopTitle(weedTypes), count, currentCount});
}

bool BHFertilizeTask::apply(const BHTaskEvent& event, const BHTaskPlayer&) {
  const auto* step = event.as<Event::FertilizeWeed>();
  if (!step || !listed(fertilizerTypes, step->fertilizerType) || !listed(weedTypes, step->weedType)) return false;
  ++currentCount;
  if (currentCount >= count) complete();
  return true;
}

BHWaterByBottleTask::BHWaterByBottleTask(int64_t taskId, int64_t taskXp, BHLevel taskLevel, std::string patternKey,
                                         std::vector<BHWateringBottleType> bottles, bool inARow, int64_t goalCount)
    : BHCountedTask(taskId, taskXp, taskLevel, std::move(patternKey)),
      bottleTypes(std::move(bottles)),
      consecutive(inARow),
      count(goalCount) {}

std::string BHWaterByBottleTask::taskDescription(const BHTaskPlayer&) const {
  return fillingPlaceholders(localizedDescription(), {1, currentCount});
}

bool BHWaterByBottleTask::apply(const BHTaskEvent& event, const BHTaskPlayer&) {
  int64_t spentWater = 0;
  if (const auto* weed = event.as<Event::WaterWeed>()) {
    spentWater = weed->spentWater;
  } else if (const auto* alien = event.as<Event::WaterAlienWeed>()) {
    spentWater = alien->spentWater;
  } else {
    return false;
  }
  const bool poured = bottleTypes.empty() || std::any_of(bottleTypes.begin(), bottleTypes.end(), [&](auto bottle) {
                        return bottleVolume(bottle) == spentWater;
                      });
  if (!poured) return false;
  ++currentCount;
  complete();
  return true;
}

bool BHHarvestFridgeTask::apply(const BHTaskEvent& event, const BHTaskPlayer&) {
  if (!event.as<Event::GetEnergyFromFridge>()) return false;
  complete();
  return true;
}

// ---- measured ----

BHMeasuredTask::BHMeasuredTask(int64_t taskId, int64_t taskXp, BHLevel taskLevel, std::string patternKey,
                               int64_t goalCount)
    : BHTask(taskId, taskXp, taskLevel, std::move(patternKey)), count(goalCount) {}

std::string BHMeasuredTask::taskDescription(const BHTaskPlayer& player) const {
  return fillingPlaceholders(localizedDescription(), {goal(), measure(player)});
}

bool BHMeasuredTask::apply(const BHTaskEvent& event, const BHTaskPlayer& player) {
  if (!event.as<Event::BuyClientItem>()) return false;
  currentCount = measure(player);
  if (currentCount < goal()) return false;
  complete();
  return true;
}

void BHMeasuredTask::reset() {
  BHTask::reset();
  currentCount = -1;
}

bool BHMeasuredTask::isOutdated(const BHTaskPlayer& player) {
  if (measure(player) < goal()) return false;
  completed = true;
  return true;
}

int64_t BHRemoveBackyardBushTask::bushes(const BHTaskPlayer& player) {
  const auto& beds = player.shownBackyardWeedPots();
  return std::count_if(beds.begin(), beds.end(),
                       [](const auto& bed) { return bed->weedState == BHBackyardWeedState::Bush; });
}

bool BHRemoveBackyardBushTask::isAvailable(const BHTaskPlayer& player) const {
  return player.owns(BHItem::Cutters) && player.owns(BHItem::Android);
}

int64_t BHClearOutBoxesTask::clearedBoxes(const BHTaskPlayer& player) {
  int64_t standing = 0;
  for (const auto& pot : player.alienWeedPots()) {
    standing += static_cast<int64_t>(pot->garbageBoxes.size());
  }
  return std::max<int64_t>(0, kGarbageBoxes - standing);
}

bool BHClearOutBoxesTask::isAvailable(const BHTaskPlayer& player) const { return player.owns(BHItem::Key); }
