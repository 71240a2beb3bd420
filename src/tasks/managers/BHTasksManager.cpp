#include "tasks/BHTasksManager.h"

#include <array>
#include <type_traits>

#include "common/Shared.h"
#include "platform/core/Journal.h"
#include "platform/services/System.h"
#include "profile/BHModelEffects.h"
#include "profile/BHProfile.h"
#include "profile/BHProfileTaskPlayer.h"
#include "profile/PlayerEventParameters.h"

namespace {

constexpr std::array<std::string_view, std::variant_size_v<BHTaskEvent::Value>> kNames{
    "VinylStart",          "VinylEnd",
    "ClientKnock",         "ClientAway",
    "OpenClient",          "RollJointWithClient",
    "HitBongWithClient",   "VaporizeWithClient",
    "SellToClient",        "PissOffClient",
    "BuyClientItem",       "PlantWeed",
    "PlantAlienWeed",      "PlantBackyardWeed",
    "HarvestWeed",         "HarvestAlienWeed",
    "HarvestBackyardWeed", "FertilizeWeed",
    "FertilizeAlienWeed",  "RemovePot",
    "WaterWeed",           "WaterAlienWeed",
    "VisitFriend",         "Accumulate",
    "BuyShopItem",         "SellEdibleExtractToClient",
    "MakeEdibleExtract",   "GetEnergyFromFridge",
};

// The amounts and names a raiser computed, which is what tests of raisers check.
plat::Value::Dict amounts(const BHTaskEvent& event) {
  plat::Value::Dict args;
  if (auto* a = event.as<BHTaskEvent::Accumulate>()) {
    args = {{"cash", a->cash}, {"weed", a->weed}, {"alienWeed", a->alienWeed}};
  } else if (auto* w = event.as<BHTaskEvent::WaterWeed>()) {
    args = {{"potFillingPercent", w->potFillingPercent},
            {"usedWater", w->usedWater},
            {"spentWater", w->spentWater},
            {"potPosition", w->potPosition}};
  } else if (auto* aw = event.as<BHTaskEvent::WaterAlienWeed>()) {
    args = {{"potFillingPercent", aw->potFillingPercent},
            {"usedWater", aw->usedWater},
            {"spentWater", aw->spentWater},
            {"potPosition", aw->potPosition}};
  } else if (auto* b = event.as<BHTaskEvent::BuyShopItem>()) {
    args = {{"shopItemIapId", b->shopItemIapId}};
  } else if (auto* r = event.as<BHTaskEvent::RemovePot>()) {
    args = {{"potType", std::string(rawValue(r->potType))}};
  }
  return args;
}

}  // namespace

std::string_view name(const BHTaskEvent& event) { return kNames[event.value.index()]; }

struct BHTasksManager::Boards {
  BHTaskController controller{std::make_shared<BHProfileTaskPlayer>()};
  std::shared_ptr<BHCurrentTasks> user = std::make_shared<BHCurrentTasks>(controller, BHTaskGroup::Mine);
  std::shared_ptr<BHCurrentTasks> friends = std::make_shared<BHCurrentTasks>(controller, BHTaskGroup::Friend);
};

BHTasksManager::BHTasksManager() = default;

BHTasksManager::~BHTasksManager() = default;

BHTasksManager& BHTasksManager::shared() {
  return game::Shared<BHTasksManager>::get([] { return new BHTasksManager(); });
}

BHTasksManager::Boards& BHTasksManager::boards() {
  if (!boards_) {
    boards_ = std::make_unique<Boards>();
    boards_->user->delegate = weak_from_this();
    boards_->friends->delegate = weak_from_this();
  }
  return *boards_;
}

BHTaskController& BHTasksManager::taskController() { return boards().controller; }
BHCurrentTasks& BHTasksManager::userTasks() { return *boards().user; }
BHCurrentTasks& BHTasksManager::friendsTasks() { return *boards().friends; }

BHCurrentTasks& BHTasksManager::currentTasks() { return BHProfile::isUserShown() ? userTasks() : friendsTasks(); }

void BHTasksManager::handleEvent(const BHTaskEvent& event) {
  plat::Journal::shared().record("tasks", std::string(name(event)), amounts(event));
  // Boards never loaded hold no task.
  if (!boards_) return;
  // The board may change while its tasks run (a completion refills it): the feed goes through the tasks it
  // started with, each held for as long as it runs.
  const BHTaskList snapshot = currentTasks().tasks();
  if (snapshot.empty()) return;
  const BHProfileTaskPlayer player;
  bool updated = false, completedMet = false;
  for (const auto& task : snapshot) {
    if (task->handle(event, player)) {
      taskController().taskUpdated(*task);
      updated = true;
    }
    if (!completedMet) completedMet = task->completed;
  }
  if (!updated) return;
  // A completed task stays on the board until the completion has been shown; the board fills up from there.
  if (!completedMet) currentTasks().refill();
  tasksSubject.send(true);
}

void BHTasksManager::taskCompleted(BHTask& task) {
  // The task reports from inside its own handling, so whoever fed it holds it through every step below.
  taskCompleteSubject.send({currentTasks().tasks()});

  auto player = BHProfile::user();
  player->addRewardXp(task.xp);

  handleEvent(BHTaskEvent::Accumulate{0, 0, 0});

  player = BHProfile::user();
  auto parameters = playerEventParameters(*player);
  parameters.insert_or_assign("thumbXpRewarded", task.xp);
  parameters.insert_or_assign("isTutorial", false);
  parameters.insert_or_assign("missionName", task.boardText(BHProfileTaskPlayer()));
  parameters.insert_or_assign("missionID", std::to_string(task.id));
  parameters.insert_or_assign("thumbAdvID", plat::Tracking::advertisingId());
  parameters.insert_or_assign("thumbUserDaysInGame", daysInGame(player->firstSessionDate()));
  sendEffect(model_effect::Analytics{"missionCompleted", false, std::move(parameters)});

  tasksSubject.send(true);
}

void BHTasksManager::loadBoards() {
  taskController().restoreStates();
  currentTasks().load();
  tasksSubject.send(true);
}

void BHTasksManager::saveBoards() {
  currentTasks().saveTaskIds();
  taskController().saveStates();
}
