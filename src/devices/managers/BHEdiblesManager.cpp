#include "devices/BHEdiblesManager.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "audio/BHSoundManager.h"
#include "backend/BHSerializer.h"
#include "common/Shared.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHEdiblesContainer.h"
#include "social/BHFriendsManager.h"
#include "tasks/BHTasksManager.h"
#include "tutorial/BHTutorialEvents.h"

namespace {

using D = DeviceType;
using S = DeviceState;
using Event = BHTutorialEvent::Kind;

void ediblesTutorial(Event event) { sendTutorialEvent(event); }
void play(BHSound sound) { BHSoundManager::shared().play(sound); }

std::optional<Event> readyEvent(DeviceType type) {
  switch (type) {
    case D::grinder: return Event::GrinderBluntRolled;
    case D::press: return Event::PressProductionFinished;
    case D::oven: return Event::OvenProductionFinished;
    case D::waxkit: return Event::WaxKitProductionFinished;
    case D::distiller: return Event::TinctureProductionFinished;
    case D::chocolator: return Event::ChocoProductionFinished;
    case D::aliengrinder: return Event::AlienGrinderBluntRolled;
    case D::vacuumizer: return Event::VacuumizerProductionFinished;
    case D::jellofreezer: return Event::JelloFreezerProductionFinished;
    case D::crusher: return Event::CrusherProductionFinished;
    case D::shaker: return Event::ShakerProductionFinished;
    case D::spacecrystallizer: return Event::SpaceCrystallizerProductionFinished;
    case D::goldgrinder: return Event::GoldGrinderBluntRolled;
    default: return std::nullopt;
  }
}

std::optional<Event> asteroidEvent(DeviceType type) {
  switch (type) {
    case D::vacuumizer: return Event::VacuumizerRoidsAdded;
    case D::jellofreezer: return Event::JelloFreezerRoidsAdded;
    case D::crusher: return Event::CrusherRoidsAdded;
    case D::shaker: return Event::ShakerRoidsAdded;
    case D::spacecrystallizer: return Event::SpaceCrystallizerRoidsAdded;
    default: return std::nullopt;
  }
}

}  // namespace

BHEdiblesManager& BHEdiblesManager::shared() {
  return game::Shared<BHEdiblesManager>::get([] { return new BHEdiblesManager(); });
}

void BHEdiblesManager::resetShared() { game::Shared<BHEdiblesManager>::reset(); }

BHEdiblesManager::~BHEdiblesManager() {
  if (timer_) timer_->invalidate();
}

void BHEdiblesManager::setPartnerState(DeviceType partner, DeviceState state) {
  // The pairs come together; a profile that lacks the partner simply skips the partner's step.
  if (auto device = BHProfile::current()->deviceOfType(partner)) setState(*device, state);
}

void BHEdiblesManager::tellVisitedFriend(const BHDevice& device) {
  if (!BHProfile::isUserShown())
    BHFriendsManager::shared().setDeviceStateAction(BHProfile::current()->gameId(), device);
}

void BHEdiblesManager::tellVisitedFriendIngredient(const BHRecipeElement& element, DeviceType type) {
  if (!BHProfile::isUserShown()) BHFriendsManager::shared().addRecieptElement(element.ingredient, element.count, type);
}

void BHEdiblesManager::setState(BHDevice& device, DeviceState state) {
  device.state = state;
  switch (state) {
    case S::filled: device.resetProduction(); break;
    case S::action: device.addedRecipeElements.clear(); break;
    case S::full:
      device.addedRecipeElements.clear();
      if (device.type == D::bubblehash) play(BHSound::WasherClose);
      if (device.type == D::icemaker) play(BHSound::IcemakerDoor);
      device.resetProduction();
      break;
    case S::empty:
      device.addedRecipeElements.clear();
      if (device.type == D::hashpress) setPartnerState(D::hash, S::empty);
      device.resetProduction();
      break;
    case S::ready:
      device.addedRecipeElements.clear();
      device.resetProduction();
      if (auto event = readyEvent(device.type)) ediblesTutorial(*event);
      switch (device.type) {
        case D::icemaker: play(BHSound::IcemakerDoor); break;
        // The paired basement devices: the partner's own transition saves.
        case D::bubblehash:
          play(BHSound::WasherOpen);
          setPartnerState(D::bubblehashpot, S::full);
          return;
        case D::bubblehashpot:
          setPartnerState(D::bubblehash, S::empty);
          setState(device, S::empty);
          play(BHSound::WasherOpen);
          return;
        case D::hash: setPartnerState(D::hashpress, S::full); return;
        default: break;
      }
      break;
  }
  device.stateImageIndex = 0;
  device.booster.reset();
  BHProfile::user()->saveDevices();
}

void BHEdiblesManager::addIngredient(BHIngredient ingredient, int64_t count, BHDevice& device) {
  std::vector<BHRecipeElement> missing = recipe(device.type, product(device.type));
  for (const auto& added : device.addedRecipeElements) {
    if (auto it = std::find(missing.begin(), missing.end(), added); it != missing.end()) missing.erase(it);
  }
  const BHRecipeElement element{ingredient, count};
  if (missing.size() == 1 && missing.front() == element) {
    setState(device, S::full);
  } else {
    device.addedRecipeElements.push_back(element);
    if (device.state == S::empty) setState(device, S::filled);
  }
  updateDeviceStates();
  tellVisitedFriend(device);
}

void BHEdiblesManager::burnAsteroid() {
  auto player = BHProfile::user();
  player->setAsteroids(std::max<int64_t>(player->asteroids() - 1, 0));
  player->announceChanged();
  // The profile's rules set the real cost (none in super-power mode or with the rasta bonus).
  player->addValues({.high = -2});
}

void BHEdiblesManager::startProduction(BHDevice& device) {
  if (needsAsteroids(device.type)) {
    if (BHProfile::user()->asteroids() <= 0) return;
    burnAsteroid();
  }
  if (device.type == D::bubblehashpot) {
    device.isProducing = true;
  } else {
    device.beginProduction();
  }
  if (productionKind(product(device.type)).isTimed()) startTimer(1);
  setState(device, S::action);
}

void BHEdiblesManager::updateDeviceStates() {
  auto profile = BHProfile::current();
  if (!profile) return;
  // A copy: a device turning ready may change its partner, never the list itself, but the list is the
  // profile's to replace.
  const auto devices = profile->ediblesContainer->devices;
  for (const auto& device : devices) {
    if (!device->isProducing) continue;
    const BHProductionKind kind = productionKind(product(device->type));
    switch (kind.kind) {
      case BHProductionKind::Kind::time:
        if (device->timeLeft() <= 0) setState(*device, S::ready);
        break;
      case BHProductionKind::Kind::taps:
        if (device->taps >= tapsToProduce(device->type)) setState(*device, S::ready);
        break;
      case BHProductionKind::Kind::timeAndTaps: {
        const bool timeOver = device->timeLeft() <= 0;
        if (timeOver && device->taps == 0 && (device->type == D::waxkit || device->type == D::spacecrystallizer)) {
          ediblesTutorial(Event::WaxKitProductionTimeFinished);
          ediblesTutorial(Event::SpaceCrystallizerProductionTimeFinished);
        }
        if (timeOver && device->taps >= tapsToProduce(device->type)) setState(*device, S::ready);
        break;
      }
      case BHProductionKind::Kind::swipes:
        if (device->swipes >= kind.swipes) setState(*device, S::ready);
        break;
    }
  }
  const bool producing =
      std::any_of(profile->ediblesContainer->devices.begin(), profile->ediblesContainer->devices.end(),
                  [](const auto& device) { return device->isProducing; });
  if (!producing && timer_) {
    timer_->invalidate();
    timer_.reset();
  }
  profile->saveDevices();
}

void BHEdiblesManager::startTimer(double interval) {
  if (isTimerRunning()) return;
  // The timer dies with the manager (see the destructor), so its action may reach the manager directly.
  timer_ = plat::Timer::schedule(
      interval, true, [this](plat::Timer&) { tick(); }, plat::Mode::Common);
}

void BHEdiblesManager::tick() {
  auto profile = BHProfile::current();
  if (!profile || BHProfile::isUserShown()) {
    updateDeviceStates();
    return;
  }
  // No tap is there to tell a visited friend's copy what the clock alone moved on (a production run out, the
  // partner it fills), so the tick tells it each device whose state code it changed.
  std::vector<std::pair<std::shared_ptr<BHDevice>, int64_t>> before;
  for (const auto& device : profile->ediblesContainer->devices)
    before.emplace_back(device, BHSerializer::deviceStateCode(*device));
  updateDeviceStates();
  for (const auto& [device, code] : before)
    if (BHSerializer::deviceStateCode(*device) != code) tellVisitedFriend(*device);
}

void BHEdiblesManager::harvestDevice(BHDevice& device) {
  const BHEdible made = product(device.type);
  const int64_t units = amount(made);
  BHProfile::current()->addEdible(made, units);
  BHTasksManager::shared().handleEvent(BHTaskEvent::MakeEdibleExtract{{{made, units}}});
  // Emptying the hash press empties its hash device too.
  setState(device, S::empty);
}

void BHEdiblesManager::addBooster(BHDevice& device, BHBoosterType booster) {
  device.booster = booster;
  updateDeviceStates();
  if (!BHProfile::isUserShown()) BHFriendsManager::shared().addBooster(booster, device.type);
}

void BHEdiblesManager::addAsteroid(BHDevice& device) {
  burnAsteroid();
  device.addAsteroid();
  BHProfile::current()->saveDevices();
  if (auto event = asteroidEvent(device.type)) ediblesTutorial(*event);
}

bool BHEdiblesManager::deviceContainsIngredient(DeviceType type, BHIngredient ingredient) const {
  auto device = BHProfile::current()->deviceOfType(type);
  if (!device) return false;
  switch (device->state) {
    case S::full:
    case S::action: return true;
    case S::filled: return device->contains(ingredient);
    default: return false;
  }
}
