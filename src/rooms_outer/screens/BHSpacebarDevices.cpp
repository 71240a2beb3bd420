// What a tap on one of the spacebar's alien devices does, by the device's state; the handlers the pickers call;
// the asteroid burned into a device; and the hint hand over the next device to learn.
#include <algorithm>
#include <cmath>

#include "app/ViewHelpers.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHSegue.h"
#include "common/Helpers.h"
#include "devices/BHEdiblesManager.h"
#include "plants/BHWeedInfoViewController.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Random.h"
#include "platform/draw/Image.h"
#include "platform/view/ViewAnimation.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHTasksContainer.h"
#include "rooms_outer/BHDeviceRoomSteps.h"
#include "rooms_outer/BHDeviceTutorialStep.h"
#include "rooms_outer/BHRoomGains.h"
#include "rooms_outer/BHSpacebarViewController.h"
#include "social/BHFriendsManager.h"
#include "tutorial/BHTutorialEvents.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHAddValuesAnimator.h"

namespace {

using D = DeviceType;
using G = BHIngredient;
using E = BHTutorialEvent::Kind;
using T = BHTutorialTaskType;

void spacebarDevicesTutorialEvent(E event) { sendTutorialEvent(event); }
void spacebarDevicesPlay(BHSound sound) { BHSoundManager::shared().play(sound); }

bool isAsteroidDevice(DeviceType type) {
  return type == D::crusher || type == D::jellofreezer || type == D::vacuumizer || type == D::shaker ||
         type == D::spacecrystallizer;
}

struct DeviceRow {
  DeviceType type;
  E tap;
  std::optional<E> start;
  std::vector<BHSound> startSounds, harvestSounds;
  E harvest;
  std::optional<T> task;
  BHItem item;
  std::vector<T> steps;
  std::vector<E> events;
  double handX, handY, asteroidX, asteroidY;
};

// The devices in the order the hint hand walks them.
const std::vector<DeviceRow>& rows() {
  static const std::vector<DeviceRow> table{
      {D::spacecrystallizer,
       E::SpaceCrystallizerTap,
       E::SpaceCrystallizerProductionStarted,
       {},
       {BHSound::HarvestCrystallizer, BHSound::BreakCrystal},
       E::SpaceCrystallizerHarvest,
       T::SpaceCrystallizerHarvest,
       BHItem::Crystallizer,
       {T::SpaceCrystallizerBought, T::TapSpaceCrystallizerAddWeed, T::TapSpaceCrystallizerAddAlienWeed,
        T::TapSpaceCrystallizerAddAlienFertilizer, T::SpaceCrystallizerStartProduction, T::SpaceCrystallizerAddRoids,
        T::SpaceCrystallizerCompleteProduction, T::SpaceCrystallizerHarvest},
       {E::SpaceCrystallizerBought, E::SpaceCrystallizerTap, E::SpaceCrystallizerWeedAdded,
        E::SpaceCrystallizerAlienWeedAdded, E::SpaceCrystallizerAlienFertilizerAdded, E::SpaceCrystallizerHalfTimeOver,
        E::SpaceCrystallizerRoidsAdded, E::SpaceCrystallizerProductionTimeFinished,
        E::SpaceCrystallizerProductionFinished, E::SpaceCrystallizerHarvest},
       -0.5,
       -0.1,
       0.0,
       0.5},
      {D::jellofreezer,
       E::JelloFreezerTap,
       E::JelloFreezerProductionStarted,
       {BHSound::JelloClose, BHSound::JelloStart},
       {BHSound::JelloClose, BHSound::JelloHarvest},
       E::JelloFreezerHarvest,
       std::nullopt,
       BHItem::JelloFreezer,
       {T::JelloFreezerBought, T::JelloFreezerPutJelloShotForm, T::JelloFreezerAddWater, T::JelloFreezerAddTincture,
        T::JelloFreezerStartProduction, T::JelloFreezerAddRoids, T::JelloFreezerHarvest},
       {E::JelloFreezerBought, E::JelloFreezerTap, E::JelloFreezerJelloShotFormPut, E::JelloFreezerWaterAdded,
        E::JelloFreezerTinctureAdded, E::JelloFreezerHalfTimeOver, E::JelloFreezerRoidsAdded,
        E::JelloFreezerProductionFinished},
       -0.5,
       -0.4,
       0.2,
       0.2},
      {D::aliengrinder,
       E::AlienGrinderTap,
       std::nullopt,
       {BHSound::OpenPlan},
       {BHSound::HarvestGrinder},
       E::AlienGrinderHarvest,
       T::AlienGrinderHarvest,
       BHItem::Aliengrinder,
       {T::AlienGrinderBought, T::TapAlienGrinderAddBluntWrap, T::TapAlienGrinderAddAlienWeed,
        T::TapAlienGrinderAddRosin, T::TapAlienGrinderToRollBlunt, T::AlienGrinderHarvest},
       {E::AlienGrinderBought, E::AlienGrinderTap, E::AlienGrinderBluntwrapAdded, E::AlienGrinderAlienWeedAdded,
        E::AlienGrinderRosinAdded, E::AlienGrinderBluntRolled, E::AlienGrinderHarvest},
       -0.4,
       -0.5,
       0.1,
       0.2},
      {D::crusher,
       E::CrusherTap,
       E::CrusherProductionStarted,
       {BHSound::CrusherStart},
       {BHSound::StardustHarvest},
       E::CrusherHarvest,
       std::nullopt,
       BHItem::Crusher,
       {T::CrusherBought, T::CrusherPutVial, T::CrusherAddWax, T::CrusherAddCrystal, T::CrusherStartProduction,
        T::CrusherAddRoids, T::CrusherHarvest},
       {E::CrusherBought, E::CrusherTap, E::CrusherVialPut, E::CrusherWaxAdded, E::CrusherCrystalAdded,
        E::CrusherHalfTimeOver, E::CrusherRoidsAdded, E::CrusherProductionFinished},
       -0.4,
       -0.5,
       0.1,
       0.2},
      {D::vacuumizer,
       E::VacuumizerTap,
       E::VacuumizerProductionStarted,
       {BHSound::GooStart},
       {BHSound::GooHarvest},
       E::VacuumizerHarvest,
       std::nullopt,
       BHItem::Vacuumizer,
       {T::VacuumizerBought, T::VacuumizerAddWater, T::VacuumizerAddSpacecake, T::VacuumizerStartProduction,
        T::VacuumizerAddRoids, T::VacuumizerHarvest},
       {E::VacuumizerBought, E::VacuumizerTap, E::VacuumizerWaterAdded, E::VacuumizerSpacecakeAdded,
        E::VacuumizerHalfTimeOver, E::VacuumizerRoidsAdded, E::VacuumizerProductionFinished},
       -0.65,
       -0.4,
       0.0,
       0.3},
      {D::shaker,
       E::ShakerTap,
       E::ShakerProductionStarted,
       {BHSound::ShakerStart},
       {BHSound::BigBangCoctailHarvest},
       E::ShakerHarvest,
       std::nullopt,
       BHItem::Shaker,
       {T::ShakerBought, T::ShakerAddCrystal, T::ShakerAddChoco, T::ShakerAddWater, T::ShakerStartProduction,
        T::ShakerAddRoids, T::ShakerHarvest},
       {E::ShakerBought, E::ShakerTap, E::ShakerCrystalAdded, E::ShakerChocoAdded, E::ShakerWaterAdded,
        E::ShakerHalfTimeOver, E::ShakerRoidsAdded, E::ShakerProductionFinished, E::ShakerHarvest},
       -0.8,
       -0.3,
       0.1,
       0.2},
  };
  return table;
}

const DeviceRow* rowOf(DeviceType type) {
  auto it = std::find_if(rows().begin(), rows().end(), [type](const DeviceRow& row) { return row.type == type; });
  return it == rows().end() ? nullptr : &*it;
}

std::optional<E> ingredientEvent(DeviceType type, BHIngredient ingredient) {
  static const std::map<std::pair<DeviceType, BHIngredient>, E> events{
      {{D::aliengrinder, G::bluntwrap}, E::AlienGrinderBluntwrapAdded},
      {{D::aliengrinder, G::alienweed}, E::AlienGrinderAlienWeedAdded},
      {{D::aliengrinder, G::rosin}, E::AlienGrinderRosinAdded},
      {{D::vacuumizer, G::water}, E::VacuumizerWaterAdded},
      {{D::vacuumizer, G::spacecake}, E::VacuumizerSpacecakeAdded},
      {{D::jellofreezer, G::water}, E::JelloFreezerWaterAdded},
      {{D::jellofreezer, G::tincture}, E::JelloFreezerTinctureAdded},
      {{D::crusher, G::wax}, E::CrusherWaxAdded},
      {{D::crusher, G::crystal}, E::CrusherCrystalAdded},
      {{D::shaker, G::crystal}, E::ShakerCrystalAdded},
      {{D::shaker, G::chocolate}, E::ShakerChocoAdded},
      {{D::shaker, G::water}, E::ShakerWaterAdded},
      {{D::spacecrystallizer, G::weed}, E::SpaceCrystallizerWeedAdded},
      {{D::spacecrystallizer, G::alienweed}, E::SpaceCrystallizerAlienWeedAdded},
      {{D::spacecrystallizer, G::alienfertilizer}, E::SpaceCrystallizerAlienFertilizerAdded}};
  auto it = events.find({type, ingredient});
  return it == events.end() ? std::nullopt : std::optional<E>(it->second);
}

BHSound spacebarDevicesIngredientSound(BHIngredient ingredient) {
  switch (ingredient) {
    case G::weed:
    case G::alienweed:
    case G::alienfertilizer: return BHSound::Ferts;
    case G::water: return BHSound::WaterPouringXL;
    case G::bluntwrap: return BHSound::OpenPlan;
    case G::gas:
    case G::tincture: return BHSound::Balon;
    default: return BHSound::SpacebarAddIngredient;
  }
}

// How a chosen ingredient goes into a device: put in at once, flown in as the edible's icon, or dropped.
enum class SpacebarEntry { atOnce, icon, drop };

SpacebarEntry spacebarDevicesEntry(DeviceType type, BHIngredient ingredient) {
  using Entry = SpacebarEntry;
  const bool crystallizer = type == D::spacecrystallizer;
  switch (ingredient) {
    case G::gas:
    case G::rosin: return Entry::atOnce;
    case G::water: return crystallizer ? Entry::atOnce : Entry::drop;
    case G::tincture:
    case G::crystal:
    case G::chocolate:
    case G::spacecake:
    case G::wax: return crystallizer ? Entry::atOnce : Entry::icon;
    default: return Entry::drop;
  }
}

// Where an edible's icon starts across its device view, as a fraction of the view's width.
double spacebarDevicesIconX(DeviceType type) {
  switch (type) {
    case D::vacuumizer: return 1 / 2.95;
    case D::jellofreezer: return 1 / 1.75;
    case D::crusher: return 1 / 2.15;
    default: return 0.5;
  }
}

void showNoAsteroids(BHSpacebarViewController& bar) {
  spacebarDevicesPlay(BHSound::Fail);
  ::performSegue(bar, BHSegue::WeedInfoSegue, BHPlasmaInfo::plasma);
}

}  // namespace

int64_t BHSpacebarViewController::harvestXP(BHEdible edible, std::optional<JukeboxSound> track) {
  const int m = track ? xpMultiplier(JukeboxContext::Collecting, edible, *track).value_or(1) : 1;
  return m > 0 ? 10 * m : 10;
}

void BHSpacebarViewController::handleDeviceTap(plat::Button& button) {
  auto* view = dynamic_cast<BHDeviceView*>(button.superview());
  if (!view) return;
  const auto type = fromRaw<DeviceType>(view->tag());
  auto device = type ? BHProfile::current()->deviceOfType(*type) : nullptr;
  if (!device) return;
  deviceTapHaptic();
  const DeviceRow* row = rowOf(*type);
  if (row) spacebarDevicesTutorialEvent(row->tap);

  if (device->hasNextStateImage()) {
    device->stateImageIndex += 1;
    BHProfile::user()->saveDevices();
    const int64_t index = device->stateImageIndex;
    if ((*type == D::vacuumizer || *type == D::shaker) && index == 1) {
      spacebarDevicesPlay(BHSound::GooOpen);
      handleDeviceTap(button);
    } else if (*type == D::jellofreezer && index == 2) {
      spacebarDevicesTutorialEvent(E::JelloFreezerJelloShotFormPut);
      handleDeviceTap(button);
    } else if (*type == D::jellofreezer && index == 1) {
      spacebarDevicesPlay(BHSound::JelloOpen);
    } else if (*type == D::crusher && index == 2) {
      spacebarDevicesTutorialEvent(E::CrusherVialPut);
      handleDeviceTap(button);
    } else if (*type == D::crusher && index == 1) {
      spacebarDevicesPlay(BHSound::GooOpen);
    }
    return;
  }

  auto& manager = BHEdiblesManager::shared();
  auto user = BHProfile::user();
  auto weak = std::weak_ptr<BHSpacebarViewController>(self());
  const DeviceType tapped = *type;
  switch (device->state) {
    case DeviceState::empty:
    case DeviceState::filled:
      deviceHand->setHidden(true);
      if (!clientZoomed)
        showRecipeElementPicker(*view, missingElements(*device), [weak, tapped](const BHRecipeElement& element) {
          if (auto bar = weak.lock()) bar->ingredientSelected(element, tapped);
        });
      break;
    case DeviceState::full:
      manager.startProduction(*device);
      if (isAsteroidDevice(tapped)) {
        if (user->asteroids() >= 1) {
          animateAsteroidAdded(tapped);
        } else if (!device->isProducing) {
          showNoAsteroids(*this);
        }
      }
      if (device->asteroidProgress() > 0 && row) {
        if (row->start) spacebarDevicesTutorialEvent(*row->start);
        for (BHSound sound : row->startSounds) spacebarDevicesPlay(sound);
      }
      updateDeviceHand();
      break;
    case DeviceState::action:
      if (isAsteroidDevice(tapped) && device->timeLeft() > 0) {
        if (user->asteroids() < 1) {
          showNoAsteroids(*this);
          return;
        }
        if (device->asteroidProgress() <= 0 && row)
          for (BHSound sound : row->startSounds) spacebarDevicesPlay(sound);
        if (!device->booster && device->asteroidProgress() > 0) {
          showBoosterPicker(*view, [weak, tapped](BHBoosterType booster) {
            if (auto bar = weak.lock()) bar->boosterSelected(booster, tapped);
          });
          return;
        }
        manager.addAsteroid(*device);
        animateAsteroidAdded(tapped);
      } else if (tapped == D::aliengrinder) {
        tapToProduce(*device);
        spacebarDevicesPlay(BHSound::OpenPlan);
        if (device->taps > 8) {
          spacebarDevicesPlay(BHSound::KnifeCut);
          animateIngredientDrop(
              {G::rosin, 1}, device,
              [device] {
                tapToProduce(*device);
                BHEdiblesManager::tellVisitedFriend(*device);
              },
              1.2, false);
        }
      } else if (tapped == D::spacecrystallizer) {
        spacebarDevicesPlay(BHSound::BreakCrystal);
        tapToProduce(*device);
      }
      break;
    case DeviceState::ready:
      if (!harvest(*view, *device)) return;
      break;
  }
  BHEdiblesManager::tellVisitedFriend(*device);
}

bool BHSpacebarViewController::harvest(BHDeviceView& view, BHDevice& device) {
  const BHEdible edible = product(device.type);
  auto user = BHProfile::user();
  if (user->high() < harvestHighNeeded(edible)) {
    showNoHighAlert();
    return false;
  }
  if (const DeviceRow* row = rowOf(device.type)) {
    for (BHSound sound : row->harvestSounds) spacebarDevicesPlay(sound);
    spacebarDevicesTutorialEvent(row->harvest);
    if (row->task) user->completeTutorialTask(*row->task);
  }
  flyHarvest(delegate, view, edible);
  BHEdiblesManager::shared().harvestDevice(device);
  auto& jukebox = BHSoundManager::shared().jukeboxPlayer;
  const std::optional<JukeboxSound> track = jukeboxPlays() ? jukebox->sound : std::nullopt;
  const int64_t xp = harvestXP(edible, track);
  // The profile's cost rules (the rasta bonus, the shop level without a fridge) apply inside.
  gainForPlayer(xp, harvestHighCost(edible), false);
  BHAddValuesAnimator::animateValues(10, 0, 0, 0, 0, 0);
  if (BHProfile::isUserShown() && xp / 10 - 1 >= 1)
    BHAddValuesAnimator::animateItems(10, static_cast<int>(xp / 10 - 1), "");
  updateDeviceHand();
  return true;
}

void BHSpacebarViewController::ingredientSelected(const BHRecipeElement& element, DeviceType type) {
  auto device = payForIngredient(*this, element, type);
  if (!device) return;
  spacebarDevicesPlay(spacebarDevicesIngredientSound(element.ingredient));
  auto landed = [weak = std::weak_ptr<BHSpacebarViewController>(self()), element, type] {
    if (auto bar = weak.lock()) bar->ingredientLanded(element, type);
  };
  switch (spacebarDevicesEntry(type, element.ingredient)) {
    case SpacebarEntry::atOnce:
      BHEdiblesManager::tellVisitedFriendIngredient(element, type);
      BHEdiblesManager::shared().addIngredient(element.ingredient, element.count, *device);
      ingredientLanded(element, type);
      break;
    case SpacebarEntry::icon:
      animateEdibleIngredient(element, device, landed);
      BHEdiblesManager::tellVisitedFriend(*device);
      break;
    case SpacebarEntry::drop:
      // Told as the drop starts: by the time it lands the player may have left the friend's farm.
      BHEdiblesManager::tellVisitedFriendIngredient(element, type);
      // The drop puts the ingredient in when it lands, whether or not the room is still shown: it was paid for.
      animateIngredientDrop(element, device, landed, ingredientDropDuration(element));
      break;
  }
}

void BHSpacebarViewController::animateEdibleIngredient(const BHRecipeElement& element,
                                                       const std::shared_ptr<BHDevice>& device,
                                                       std::function<void()> completion) {
  constexpr double kFlight = 1.0;
  auto view = deviceView(device->type);
  if (!view) return;
  const double side = std::ceil(40 * uiFactors.widthScale * uiFactors.iPadFactor);
  const plat::Size size = view->bounds().size;
  const std::string image = "icon_" + std::string(rawValue(element.ingredient));
  auto icon = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {side, side}});
  icon->setImage(plat::Image::namedOrPlaceholder(image, {side, side}));
  icon->setContentMode(plat::ContentMode::AspectFit);
  icon->setAccessibilityId("spacebar.ingredientIcon");
  icon->setCenter({size.width * spacebarDevicesIconX(device->type), recipePickerOffset(device->type).y});
  view->addSubview(icon);
  view->setUserInteractionEnabled(false);
  plat::anim::animate({.duration = kFlight, .curve = plat::Curve::Linear}, [&icon, &size] {
    icon->setCenter({icon->center().x, icon->center().y + size.height / 2});
    icon->setAlpha(0);
  });
  // What was paid for goes in when the icon lands, whether or not the room is still shown; chosen on a friend's
  // farm, the friend's backend hears of it then even when the player has gone home meanwhile.
  const bool visiting = !BHProfile::isUserShown();
  std::weak_ptr<BHSpacebarViewController> weak = self();
  std::weak_ptr<BHDeviceView> weakView = view;
  runAfterDelay(
      [weak, weakView, icon, device, element, visiting, completion = std::move(completion)] {
        icon->removeFromSuperview();
        if (auto shown = weakView.lock()) shown->setUserInteractionEnabled(true);
        if (visiting) BHFriendsManager::shared().addRecieptElement(element.ingredient, element.count, device->type);
        BHEdiblesManager::shared().addIngredient(element.ingredient, element.count, *device);
        if (!weak.expired() && completion) completion();
      },
      kFlight);
}

void BHSpacebarViewController::ingredientLanded(const BHRecipeElement& element, DeviceType type) {
  if (auto event = ingredientEvent(type, element.ingredient)) spacebarDevicesTutorialEvent(*event);
  updateDeviceHand();
  auto device = BHProfile::current()->deviceOfType(type);
  if (!device || device->state != DeviceState::filled) return;
  plat::dispatch::mainAfter(0.2, plat::weakly(self(), [type](BHSpacebarViewController& bar) {
                              auto again = bar.deviceView(type);
                              if (again) bar.handleDeviceTap(*again->button);
                            }));
}

void BHSpacebarViewController::boosterSelected(BHBoosterType booster, DeviceType type) {
  auto device = BHProfile::current()->deviceOfType(type);
  if (!device) return;
  BHProfile::current()->addStock(std::string(rawValue(booster)), -1);
  // The device's tap once more, before the booster is in: with asteroids left it asks for a booster again, which
  // the picker takes away as this choice closes it; with none left it says where asteroids come from.
  if (auto view = deviceView(type)) handleDeviceTap(*view->button);
  animateBoosterApplied(*device, booster);
  BHEdiblesManager::shared().addBooster(*device, booster);
}

void BHSpacebarViewController::animateAsteroidAdded(DeviceType type) {
  auto view = deviceView(type);
  auto scroll = topScrollView.lock();
  if (!view || !scroll) return;
  spacebarDevicesPlay(BHSound::AsteroidAdd);
  view->setUserInteractionEnabled(false);
  std::vector<int> middle{2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  std::vector<int> order{0, 1};
  auto& random = plat::Random::shared();
  random.shuffle(middle.begin(), middle.end());
  order.insert(order.end(), middle.begin(), middle.end());
  random.shuffle(middle.begin(), middle.end());
  order.insert(order.end(), middle.begin(), middle.begin() + 5);
  order.insert(order.end(), {12, 13, 14});
  std::vector<plat::ImagePtr> frames;
  for (int i : order)
    if (auto frame = plat::Image::named("asteroid_add_anim_" + std::to_string(i))) frames.push_back(frame);
  const DeviceRow* row = rowOf(type);
  const double fx = row ? row->asteroidX : 0.1, fy = row ? row->asteroidY : 0.2;
  const plat::Rect frame = view->frame();
  const double side = frame.size.width * 0.6;
  auto animation = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {side, side}});
  animation->setAccessibilityId("spacebar.asteroidAdded");
  animation->setContentMode(plat::ContentMode::AspectFit);
  animation->setAnimationImages(frames);
  animation->setAnimationDuration(2.0);
  animation->startAnimating();
  const plat::Point anchor{frame.midX() + fx * frame.size.width, frame.minY() + fy * frame.size.height - side / 2};
  animation->setCenter(scroll->convertFrom(anchor, view->superview()));
  scroll->addSubview(animation);
  std::weak_ptr<BHDeviceView> weakView = view;
  plat::dispatch::mainAfter(1.8, [weakView, animation] {
    if (auto device = weakView.lock()) device->setUserInteractionEnabled(true);
    animation->removeFromSuperview();
  });
}

void BHSpacebarViewController::updateDeviceHand() {
  deviceHand->setHidden(true);
  auto player = BHProfile::user();
  const auto& done = player->tasksContainer->completedTutorialTasks;
  if (!done.count(T::SpacebarOpen) && !done.count(T::SpacebarUnlock)) {
    auto& tutorial = BHTutorialManager::shared();
    // The story being told runs to its end, whose notification brings the hand back here: cleared and raised
    // again by every call that comes meanwhile (a start, a zoom back from a client, the room shown again), it
    // would begin anew from its first bubble each time.
    const auto& told = tutorial.activeTask;
    if (told && told->type() == T::SpacebarUnlock) return;
    tutorial.activeTask.reset();
    // The first spacebar met, the player's own or a friend's, tells the unlocking story.
    spacebarDevicesTutorialEvent(E::SpacebarUnlock);
    return;
  }
  for (const DeviceRow& row : rows()) {
    if (!player->items().count(row.item)) continue;
    auto device = player->deviceOfType(row.type);
    if (device && !deviceTutorialStep(*device, row.steps, row.events)) {
      showDeviceHand(row.type);
      return;
    }
  }
}

void BHSpacebarViewController::showDeviceHand(DeviceType type) {
  deviceHand->setHidden(true);
  auto device = BHProfile::current()->deviceOfType(type);
  auto view = deviceView(type);
  const DeviceRow* row = rowOf(type);
  if (!device || !view || !row || !BHProfile::isUserShown() || device->isProducing) return;
  const plat::Rect frame = view->frame();
  deviceHand->show(*barbackgroundItemsView, frame.midX() + row->handX * frame.size.width,
                   frame.midY() + row->handY * frame.size.height);
  deviceHand->layer().removeAllAnimations();
  deviceHand->setTransform({});
  plat::anim::animate({.duration = 0.5, .repeat = true, .autoreverse = true}, [this] { deviceHand->animateTap(); });
  deviceHand->setHidden(false);
}
