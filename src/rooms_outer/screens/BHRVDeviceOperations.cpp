// What a tap on one of the RV's devices does, by the device's state, and the handlers the pickers call.
#include <cmath>

#include "audio/BHSoundManager.h"
#include "common/Helpers.h"
#include "devices/BHEdiblesManager.h"
#include "platform/core/Dispatch.h"
#include "platform/draw/Image.h"
#include "profile/BHProfile.h"
#include "rooms_outer/BHDeviceRoomSteps.h"
#include "rooms_outer/BHRVViewController.h"
#include "rooms_outer/BHRoomGains.h"
#include "tutorial/BHTutorialEvents.h"

namespace {

using D = DeviceType;
using G = BHIngredient;
using E = BHTutorialEvent::Kind;
using T = BHTutorialTaskType;

void rvOperationsTutorialEvent(E event) { sendTutorialEvent(event); }

std::optional<E> tapEvent(DeviceType type) {
  switch (type) {
    case D::grinder: return E::GrinderTap;
    case D::press: return E::PressTap;
    case D::oven: return E::OvenTap;
    case D::waxkit: return E::WaxKitTap;
    case D::distiller: return E::TinctureTap;
    case D::chocolator: return E::ChocoTap;
    default: return std::nullopt;
  }
}

struct Start {
  BHSound sound;
  std::optional<E> event;
};
Start startOf(DeviceType type) {
  switch (type) {
    case D::press: return {BHSound::PressStart2, E::PressProductionStarted};
    case D::oven: return {BHSound::OvenStart, E::OvenProductionStarted};
    case D::waxkit: return {BHSound::WaxMakerStart, E::WaxKitProductionStarted};
    case D::distiller: return {BHSound::TinkturaStart, E::TinctureProductionStarted};
    case D::chocolator: return {BHSound::ChocoStart2, E::ChocoProductionStarted};
    case D::crystallizer: return {BHSound::CrystallizerStart, std::nullopt};
    default: return {BHSound::OpenPlan, std::nullopt};
  }
}

struct Harvest {
  std::optional<E> event;
  std::optional<T> task;
  BHSound sound;
};
Harvest harvestOf(DeviceType type) {
  switch (type) {
    case D::grinder: return {E::GrinderHarvest, T::GrinderHarvest, BHSound::HarvestGrinder};
    case D::press: return {E::PressHarvest, T::PressHarvest, BHSound::HarvestPress};
    case D::oven: return {E::OvenHarvest, T::OvenHarvest, BHSound::OvenOpen};
    case D::waxkit: return {E::WaxkitHarvest, T::WaxKitHarvest, BHSound::HarvestWaxKit};
    case D::distiller: return {E::TinctureHarvest, T::TinctureHarvest, BHSound::HarvestDistillery};
    case D::chocolator: return {E::ChocoHarvest, T::ChocoHarvest, BHSound::OvenOpen};
    default: return {std::nullopt, std::nullopt, BHSound::HarvestCrystallizer};
  }
}

std::optional<BHSound> rvOperationsIngredientSound(BHIngredient ingredient) {
  switch (ingredient) {
    case G::weed:
    case G::alienweed:
    case G::bakingmix:
    case G::cocoapowder:
    case G::alienfertilizer: return BHSound::Ferts;
    case G::water:
    case G::milk: return BHSound::WaterPouringXL;
    case G::bluntwrap:
    case G::parchment:
    case G::goldenpaper: return BHSound::OpenPlan;
    case G::ice: return std::nullopt;
    default: return BHSound::Balon;
  }
}

// Products among the ingredients, and water into the crystallizer, go in at once without a drop.
bool rvOperationsAddsAtOnce(DeviceType type, BHIngredient ingredient) {
  return (type == D::crystallizer && ingredient == G::water) || goesInWithoutDrop(ingredient);
}

bool holdsAny(DeviceType type, std::initializer_list<BHIngredient> ingredients) {
  const auto& manager = BHEdiblesManager::shared();
  return std::any_of(ingredients.begin(), ingredients.end(),
                     [&](BHIngredient ingredient) { return manager.deviceContainsIngredient(type, ingredient); });
}

}  // namespace

void BHRVViewController::handleDeviceTap(plat::Button& button) {
  auto* view = dynamic_cast<BHDeviceView*>(button.superview());
  if (!view) return;
  const auto type = fromRaw<DeviceType>(view->tag());
  auto device = type ? BHProfile::current()->deviceOfType(*type) : nullptr;
  if (!device) return;
  deviceTapHaptic();
  if (auto event = tapEvent(*type)) rvOperationsTutorialEvent(*event);

  if (device->hasNextStateImage()) {
    device->stateImageIndex += 1;
    BHProfile::current()->saveDevices();
    if (*type == D::press && device->stateImageIndex >= 1) {
      rvOperationsTutorialEvent(E::PressParchmentFolded);
      BHSoundManager::shared().play(BHSound::OpenPlan);
    } else if (*type == D::oven && device->stateImageIndex == 2) {
      rvOperationsTutorialEvent(E::OvenBakingFormPut);
      BHSoundManager::shared().play(BHSound::Balon);
      handleDeviceTap(button);
    } else if (*type == D::oven && device->stateImageIndex == 1) {
      BHSoundManager::shared().play(BHSound::OvenOpen);
    }
    return;
  }

  auto& manager = BHEdiblesManager::shared();
  std::weak_ptr<BHRVViewController> weak = std::static_pointer_cast<BHRVViewController>(shared_from_this());
  switch (device->state) {
    case DeviceState::empty:
    case DeviceState::filled: {
      const DeviceType tapped = *type;
      showRecipeElementPicker(*view, BHRecipePicker::remainingRecipe(*device),
                              [weak, tapped](const BHRecipeElement& element) {
                                if (auto rv = weak.lock()) rv->ingredientSelected(element, tapped);
                              });
      for (const auto& hand : hintHand) hand->setHidden(true);
      break;
    }
    case DeviceState::full: {
      const Start start = startOf(*type);
      BHSoundManager::shared().play(start.sound);
      if (start.event) rvOperationsTutorialEvent(*start.event);
      manager.startProduction(*device);
      updateHintHands();
      break;
    }
    case DeviceState::action: {
      const bool timeLeft = device->timeLeft() > 0;
      if (!device->booster && *type != D::grinder && timeLeft) {
        const DeviceType tapped = *type;
        std::weak_ptr<plat::Button> weakButton = std::static_pointer_cast<plat::Button>(button.shared_from_this());
        showBoosterPicker(*view, [weak, weakButton, tapped](BHBoosterType booster) {
          auto rv = weak.lock();
          auto tappedButton = weakButton.lock();
          if (rv && tappedButton) rv->boosterSelected(booster, *tappedButton, tapped);
        });
      }
      if (*type == D::crystallizer && !timeLeft) {
        BHSoundManager::shared().play(BHSound::BreakCrystal);
        tapToProduce(*device);
        // A start on a crystallizer of its own that is not kept: what it leaves behind is the ticker running,
        // should it have stopped, and the player's own devices saved.
        BHDevice spare(D::crystallizer);
        manager.startProduction(spare);
      } else if ((*type == D::waxkit && !timeLeft) || *type == D::grinder) {
        BHSoundManager::shared().play(*type == D::grinder ? BHSound::OpenPlan : BHSound::WaxMakerTap);
        tapToProduce(*device);
      }
      break;
    }
    case DeviceState::ready:
      if (!harvest(*view, *device)) return;
      break;
  }
  BHEdiblesManager::tellVisitedFriend(*device);
}

bool BHRVViewController::harvest(BHDeviceView& view, BHDevice& device) {
  const BHEdible edible = product(device.type);
  if (BHProfile::user()->high() < harvestHighNeeded(edible)) {
    showNoHighAlert();
    return false;
  }
  const Harvest steps = harvestOf(device.type);
  if (steps.event) rvOperationsTutorialEvent(*steps.event);
  if (steps.task) BHProfile::user()->completeTutorialTask(*steps.task);
  BHSoundManager::shared().play(steps.sound);
  if (device.type == D::crystallizer) BHSoundManager::shared().play(BHSound::BreakCrystal);
  flyHarvest(delegate, view, edible);
  gainForPlayer(10, harvestHighCost(edible), true);
  BHEdiblesManager::shared().harvestDevice(device);
  updateHintHands();
  if (device.type == D::oven) {
    view.setImage("oven_empty_1");
    view.setUserInteractionEnabled(false);
    std::weak_ptr<BHDeviceView> weakView = std::static_pointer_cast<BHDeviceView>(view.shared_from_this());
    runAfterDelay(
        [weakView] {
          if (auto oven = weakView.lock()) {
            oven->setImage("oven_empty");
            oven->setUserInteractionEnabled(true);
          }
        },
        0.7);
  }
  return true;
}

void BHRVViewController::ingredientSelected(const BHRecipeElement& element, DeviceType type) {
  auto device = payForIngredient(*this, element, type);
  if (!device) return;
  auto view = deviceView(type);
  if (auto sound = rvOperationsIngredientSound(element.ingredient)) BHSoundManager::shared().play(*sound);

  if (rvOperationsAddsAtOnce(type, element.ingredient)) {
    BHEdiblesManager::shared().addIngredient(element.ingredient, element.count, *device);
    sendIngredientTutorialEvent(type, element.ingredient);
    updateHintHands();
    if (device->state == DeviceState::filled) {
      std::weak_ptr<BHRVViewController> weak = std::static_pointer_cast<BHRVViewController>(shared_from_this());
      runAfterDelay(
          [weak, type] {
            auto rv = weak.lock();
            auto again = rv ? rv->deviceView(type) : nullptr;
            if (again) rv->handleDeviceTap(*again->button);
          },
          0.2);
    }
  } else {
    std::weak_ptr<BHRVViewController> weak = std::static_pointer_cast<BHRVViewController>(shared_from_this());
    animateIngredientDrop(
        element, device,
        [weak, element, type] {
          if (auto rv = weak.lock()) rv->ingredientLanded(element, type);
        },
        ingredientDropDuration(element));
  }

  if (type == D::waxkit && (element.ingredient == G::weed || element.ingredient == G::alienweed) &&
      !holdsAny(type, {G::gas, G::weed, G::alienweed})) {
    view->setImage("waxkit_standing_pipe");
  } else if (type == D::chocolator && !view->layerImageNames().empty()) {
    auto layers = view->layerImageNames();
    layers.front() = "choco_base_fill";
    view->setLayerImages(layers);
  }
}

void BHRVViewController::ingredientLanded(const BHRecipeElement& element, DeviceType type) {
  sendIngredientTutorialEvent(type, element.ingredient);
  updateHintHands();
  auto device = BHProfile::current()->deviceOfType(type);
  auto view = deviceView(type);
  if (device && view && device->state == DeviceState::filled) handleDeviceTap(*view->button);
}

void BHRVViewController::sendIngredientTutorialEvent(DeviceType type, BHIngredient ingredient) {
  std::optional<E> event;
  switch (type) {
    case D::grinder:
      if (ingredient == G::bluntwrap) event = E::GrinderBluntwrapAdded;
      if (ingredient == G::weed) event = E::GrinderWeedAdded;
      break;
    case D::press:
      if (ingredient == G::parchment) event = E::PressParchmentAdded;
      if (ingredient == G::weed) event = E::PressWeedAdded;
      break;
    case D::oven:
      if (ingredient == G::bakingmix) event = E::OvenBakingMixAdded;
      if (ingredient == G::alienweed) event = E::OvenAlienWeedAdded;
      break;
    case D::waxkit:
      if (ingredient == G::gas) event = E::WaxKitGasAdded;
      if (ingredient == G::weed) event = E::WaxKitWeedAdded;
      if (ingredient == G::alienweed) event = E::WaxKitAlienWeedAdded;
      break;
    case D::distiller:
      if (ingredient == G::weed) event = E::TinctureWeedAdded;
      if (ingredient == G::water) {
        auto device = BHProfile::current()->deviceOfType(type);
        const auto waters = device
                                ? std::count_if(device->addedRecipeElements.begin(), device->addedRecipeElements.end(),
                                                [](const BHRecipeElement& e) { return e.ingredient == G::water; })
                                : 0;
        if (device && (waters >= 3 || device->state == DeviceState::full)) event = E::TinctureWaterAdded;
      }
      break;
    case D::chocolator:
      if (ingredient == G::cocoapowder) event = E::ChocoCocoaAdded;
      if (ingredient == G::milk) event = E::ChocoMilkAdded;
      if (ingredient == G::weed) event = E::ChocoWeedAdded;
      if (ingredient == G::alienweed) event = E::ChocoAlienWeedAdded;
      break;
    default: break;
  }
  if (event) rvOperationsTutorialEvent(*event);
}

void BHRVViewController::boosterSelected(BHBoosterType booster, plat::Button& button, DeviceType type) {
  BHProfile::current()->addStock(std::string(rawValue(booster)), -1);
  handleDeviceTap(button);
  auto device = BHProfile::current()->deviceOfType(type);
  if (!device) return;
  animateBoosterApplied(*device, booster);
  BHEdiblesManager::shared().addBooster(*device, booster);
}
