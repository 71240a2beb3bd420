#include "devices/BHWeedMachine.h"

#include <algorithm>
#include <cmath>

#include "catalogue/BHEdible.h"
#include "common/Shared.h"
#include "liveops/BHDDNAEventSender.h"
#include "platform/core/Clock.h"
#include "profile/BHModelEffects.h"
#include "profile/BHProfile.h"
#include "profile/PlayerEventParameters.h"
#include "profile/containers/BHEdiblesContainer.h"
#include "profile/containers/WeedMachineContainer.h"
#include "social/BHFriendsManager.h"

namespace {

constexpr int64_t kWeedCash = 30;
constexpr int64_t kAlienWeedCash = 50;
constexpr int64_t kAchievementCash = 500'000;

int64_t edibleCount(const BHProfile& profile, BHEdible edible) {
  const auto& edibles = profile.ediblesContainer->edibles;
  auto it = edibles.find(edible);
  return it == edibles.end() ? 0 : it->second;
}

}  // namespace

BHWeedMachine& BHWeedMachine::shared() {
  return game::Shared<BHWeedMachine>::get([] { return new BHWeedMachine(); },
                                          [](BHWeedMachine& machine) { machine.reload(); });
}

void BHWeedMachine::resetShared() { game::Shared<BHWeedMachine>::reset(); }

BHWeedMachine::~BHWeedMachine() { stopTimers(); }

plat::PassthroughSubject<bool>& BHWeedMachine::stateSubject() {
  static auto* subject = new plat::PassthroughSubject<bool>();
  return *subject;
}

void BHWeedMachine::reload() {
  auto profile = BHProfile::current();
  loadedProfile_ = profile;
  const auto& saved = *profile->weedMachineContainer;
  loadedCash = saved.weedMachineCash;
  loadedItemsCount = saved.weedMachineItemsCount;
  cashReadyDate = saved.weedMachineDate;
  const plat::Date now = plat::now();
  timeToComplete = *cashReadyDate - now;
  if (now.sinceEpoch > cashReadyDate->sinceEpoch && loadedCash > 0) {
    state = WeedMachineState::ready;
    stopTimers();
    saveState();
  } else if (timeToComplete > 0) {
    state = WeedMachineState::inProgress;
    saveState();
    startTimers();
  } else {
    state = WeedMachineState::idle;
    stopTimers();
    saveState();
    cashReadyDate.reset();
    timeToComplete = 0;
  }
}

void BHWeedMachine::followShownProfile() {
  if (loadedProfile_.lock() != BHProfile::current()) reload();
}

int64_t BHWeedMachine::stockCount(const std::string& id) {
  auto player = BHProfile::user();
  if (id == "weed") return player->totalWeed();
  if (id == "alien_weed") return player->totalAlienWeed();
  if (auto edible = fromRaw<BHEdible>(id)) return edibleCount(*player, *edible);
  return 0;
}

BHWeedMachineLoad BHWeedMachine::calculateLoad(const BHWeedMachineList& list, bool take) {
  auto player = BHProfile::user();
  BHWeedMachineLoad load;
  for (const auto& [id, entry] : list) {
    int64_t count = entry.count;
    if (id == "weed") {
      if (take) count = std::min(count, stockCount(id));
      if (count <= 0) continue;
      if (take) player->addValues({.weed = -count});
      load.cash += kWeedCash * count;
      load.units += std::max<int64_t>(1, count / 10);
    } else if (id == "alien_weed") {
      if (take) count = std::min(count, stockCount(id));
      if (count <= 0) continue;
      if (take) player->addValues({.alienWeed = -count});
      load.cash += kAlienWeedCash * count;
      load.units += std::max<int64_t>(1, count / 10);
    } else if (auto edible = fromRaw<BHEdible>(id)) {
      if (take) count = std::min(count, stockCount(id));
      if (count <= 0) continue;
      if (take) player->addEdible(*edible, -count);
      const bool hash = *edible == BHEdible::hash || *edible == BHEdible::bubblehash;
      load.units += hash ? std::max<int64_t>(1, count / 5) : count;
      load.cash += count * weedMachineCash(*edible);
    }
  }
  load.readyDate = plat::now() + static_cast<double>(load.units) * kSecondsPerUnit;
  return load;
}

bool BHWeedMachine::start(const BHWeedMachineList& list) {
  followShownProfile();
  const BHWeedMachineLoad load = calculateLoad(list, true);
  if (load.units == 0) return false;
  loadedItemsCount = load.units;
  loadedCash = load.cash;
  cashReadyDate = load.readyDate;
  auto shown = BHProfile::current();
  storeLoad(*shown);
  timeToComplete = load.readyDate - plat::now();
  state = WeedMachineState::inProgress;
  saveState();
  startTimers();
  logStart();
  if (!BHProfile::isUserShown()) {
    // The backend reads the interval so: the ready date is subtracted from a date of units × 360,000 s ahead.
    const double interval = plat::now().sinceEpoch + static_cast<double>(loadedItemsCount) * 360'000 -
                            shown->weedMachineContainer->weedMachineDate.sinceEpoch;
    sendFriendAction(1, loadedCash, interval);
  }
  return true;
}

void BHWeedMachine::collect() {
  followShownProfile();
  if (loadedCash >= kAchievementCash)
    BHProfile::user()->achieve(BHSingleLevelAchievement::Gather500000CashFromWeedMachine);
  auto shown = BHProfile::current();
  const bool own = BHProfile::isUserShown();
  shown->addValues({.cash = loadedCash, .silent = true});
  if (own) sendEffect(model_effect::AnimateValues{.cash = loadedCash});
  logCollect();
  loadedCash = 0;
  loadedItemsCount = 0;
  storeLoad(*shown);
  state = WeedMachineState::idle;
  saveState();
  timeToComplete = 0;
  if (!own) sendFriendAction(0, 0, 0.0);
}

double BHWeedMachine::timeLeft() const {
  if (!cashReadyDate) return 0;
  return std::max(0.0, *cashReadyDate - plat::now());
}

void BHWeedMachine::storeLoad(BHProfile& profile) {
  profile.setWeedMachineDate(cashReadyDate);
  auto& saved = *profile.weedMachineContainer;
  saved.weedMachineCash = loadedCash;
  saved.weedMachineItemsCount = loadedItemsCount;
  profile.storage().setInteger(loadedCash, "weedMachineCash");
  profile.storage().setInteger(loadedItemsCount, "weedMachineItemsCount");
}

void BHWeedMachine::saveState() {
  auto shown = BHProfile::current();
  shown->weedMachineContainer->weedMachineState = static_cast<int64_t>(state);
  shown->storage().setInteger(static_cast<int64_t>(state), "weedMachineState");
  stateSubject().send(true);
}

void BHWeedMachine::startTimers() {
  if (state != WeedMachineState::inProgress) return;
  // The timers die with the machine (see the destructor), so their actions may reach it directly.
  if (updatingTimer_) updatingTimer_->invalidate();
  updatingTimer_ = plat::Timer::schedule(kTickSeconds, true, [this](plat::Timer&) { updateTick(); });
  if (readyTimer_) readyTimer_->invalidate();
  readyTimer_.reset();
  if (timeToComplete >= 0) {
    readyTimer_ = plat::Timer::schedule(timeToComplete, false, [this](plat::Timer&) { readyTimerFired(); });
  }
}

void BHWeedMachine::stopTimers() {
  for (auto* timer : {&updatingTimer_, &readyTimer_}) {
    if (*timer) (*timer)->invalidate();
    timer->reset();
  }
}

void BHWeedMachine::updateTick() {
  followShownProfile();
  // Due at the very instant of the ready date, so a tick that falls on it agrees with the ready timer.
  const bool due = !cashReadyDate || plat::now().sinceEpoch >= cashReadyDate->sinceEpoch;
  if (due && loadedCash >= 1) {
    state = WeedMachineState::ready;
    saveState();
    stopTimers();
    return;
  }
  state = timeToComplete > 0 ? WeedMachineState::inProgress : WeedMachineState::idle;
  saveState();
}

void BHWeedMachine::readyTimerFired() {
  followShownProfile();
  // Another farm shown meanwhile has its own load and timers.
  if (state != WeedMachineState::inProgress) return;
  state = WeedMachineState::ready;
  saveState();
}

void BHWeedMachine::logStart() {
  plat::Value::Dict parameters = playerEventParameters(*BHProfile::user());
  parameters.insert_or_assign("wmCash", loadedCash);
  const double minutes = cashReadyDate ? (*cashReadyDate - plat::now()) / 60 : 0;
  parameters.insert_or_assign("wmTime", std::isfinite(minutes) ? static_cast<int64_t>(minutes) : int64_t{0});
  BHDDNAEventSender::shared().recordEvent("weedMachineStart", true, std::move(parameters));
}

void BHWeedMachine::logCollect() {
  plat::Value::Dict parameters = playerEventParameters(*BHProfile::user());
  parameters.insert_or_assign("wmCash", loadedCash);
  BHDDNAEventSender::shared().recordEvent("weedMachineCollect", false, std::move(parameters));
}

void BHWeedMachine::sendFriendAction(int64_t machineState, int64_t cash, double readyInterval) {
  BHFriendsManager::shared().sendFriendAction({{"set_weed_machine_state", machineState},
                                               {"loadedCash", cash},
                                               {"game_id", BHProfile::current()->gameId()},
                                               {"ready_interval", readyInterval}},
                                              "WeedMachineAction");
}
