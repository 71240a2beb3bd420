#include "tutorial/BHTutorialTaskFactory.h"

#include <algorithm>
#include <array>

#include "catalogue/BHCustomize.h"
#include "catalogue/BHItem.h"
#include "devices/BHEdiblesManager.h"
#include "platform/core/Random.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHAlienWeedContainer.h"
#include "profile/containers/BHClientsContainer.h"
#include "profile/containers/BHTasksContainer.h"
#include "tutorial/BHDeviceTask.h"
#include "tutorial/BHWelcomeTutorialTask.h"
#include "tutorial/tasks/BHAccountReminderTask.h"
#include "tutorial/tasks/BHAlienWeedTutorialTask.h"
#include "tutorial/tasks/BHBasketballGameTutorialTask.h"
#include "tutorial/tasks/BHBoughtNoteTask.h"
#include "tutorial/tasks/BHBubbleSequenceTask.h"
#include "tutorial/tasks/BHBuyFridgeTutorialTask.h"
#include "tutorial/tasks/BHHighTutorialTask.h"
#include "tutorial/tasks/BHLevel1TutorialTask.h"
#include "tutorial/tasks/BHMissClientTutorialTask.h"
#include "tutorial/tasks/BHRackTutorialTask.h"
#include "tutorial/tasks/BHSpacebarOpenTutorialTask.h"
#include "tutorial/tasks/BHStepTutorialTask.h"
#include "tutorial/tasks/BHTapHintTutorialTask.h"
#include "tutorial/tasks/BHTipTask.h"
#include "tutorial/tasks/BHVisitFrientTask.h"
#include "tutorial/tasks/BHWelcomeBackTutorialTask.h"
#include "tutorial/tasks/FirstBushTask.h"

bool done(const BHProfile& player, BHTutorialTaskType type) {
  return player.tasksContainer->completedTutorialTasks.contains(type);
}

namespace {

using Kind = BHTutorialEvent::Kind;
using Type = BHTutorialTaskType;
using D = DeviceType;
using I = BHIngredient;
using Condition = bool (*)(const BHProfile&);

template <class Task>
std::shared_ptr<BHTutorialTask> makeTask() {
  return std::make_shared<Task>();
}

int level(const BHProfile& p) { return rawValue(p.level()); }

// The rows of one event read best as a chain of small conditions.
template <Condition... Conditions>
bool all(const BHProfile& p) {
  return (Conditions(p) && ...);
}

template <Type... Types>
bool notDone(const BHProfile& p) {
  return (!done(p, Types) && ...);
}

template <Type... Types>
bool doneAll(const BHProfile& p) {
  return (done(p, Types) && ...);
}

bool always(const BHProfile&) { return true; }
bool owns(const BHProfile& player, BHItem item) { return player.items().contains(item); }
bool in(const BHProfile& player, BHRoom room) { return player.currentRoom() == room; }

// ---- the first levels ----

bool level1Due(const BHProfile& p) { return !done(p, Type::Level1) && level(p) == 1; }
bool welcomeEndedAtLevel1(const BHProfile& p) { return done(p, Type::Welcome) && level1Due(p); }
bool level2Due(const BHProfile& p) { return !done(p, Type::Level2) && level(p) == 2; }
bool level3Due(const BHProfile& p) { return !done(p, Type::Level3) && level(p) == 3 && p.miners() < 1; }

bool buyVinylDue(const BHProfile& p) {
  return !done(p, Type::BuyVinyl) && p.level() == BHLevel::Strains && done(p, Type::Level3);
}

bool fridgeDue(const BHProfile& p) { return !done(p, Type::BuyFridge) && level(p) == 1 && !owns(p, BHItem::Fridge); }

// A player who finished the lessons meets the fridge after ten clients; one who skipped them, after twenty.
bool fridgeDueForClient(const BHProfile& p) {
  const int64_t visits = p.clientsContainer->totalClientVisits();
  return fridgeDue(p) && ((done(p, Type::Level1) && visits >= 11) || visits > 20);
}

// ---- welcome back, first match wins ----

bool noWeed(const BHProfile& p) { return p.totalWeed() == 0; }
bool fewCashHasWeed(const BHProfile& p) {
  return p.totalWeed() >= 1 && p.totalAlienWeed() < p.totalWeed() && p.totalCash() <= 999;
}
bool noAlienWeed(const BHProfile& p) {
  return p.items().contains(BHItem::Key) && p.portalState() == BHPortalState::Opened && p.totalAlienWeed() == 0;
}
bool fewCashHasAlienWeed(const BHProfile& p) { return p.totalAlienWeed() >= 1 && p.totalCash() <= 999; }

std::shared_ptr<BHTutorialTask> makeOfferNotice() { return makeWelcomeBackOfferNotice(*BHProfile::user()); }

// ---- production devices ----

// Whether the player stands in the device room that a device's lesson needs.
enum class DeviceRoom : uint8_t { Any, RV, Spacebar };

struct DeviceLesson {
  D device;
  // Its last step: once done, the lesson does not come back.
  Type harvest;
  // The lesson that comes before it, if any.
  Type after;
  DeviceRoom room;
};

constexpr std::array kDeviceLessons{
    DeviceLesson{D::grinder, Type::GrinderHarvest, Type::None, DeviceRoom::RV},
    DeviceLesson{D::press, Type::PressHarvest, Type::GrinderHarvest, DeviceRoom::RV},
    DeviceLesson{D::oven, Type::OvenHarvest, Type::PressHarvest, DeviceRoom::Any},
    DeviceLesson{D::waxkit, Type::WaxKitHarvest, Type::OvenHarvest, DeviceRoom::RV},
    DeviceLesson{D::distiller, Type::TinctureHarvest, Type::WaxKitHarvest, DeviceRoom::RV},
    DeviceLesson{D::chocolator, Type::ChocoHarvest, Type::TinctureHarvest, DeviceRoom::RV},
    DeviceLesson{D::aliengrinder, Type::AlienGrinderHarvest, Type::None, DeviceRoom::Any},
    DeviceLesson{D::jellofreezer, Type::JelloFreezerHarvest, Type::None, DeviceRoom::Any},
    DeviceLesson{D::vacuumizer, Type::VacuumizerHarvest, Type::None, DeviceRoom::Spacebar},
    DeviceLesson{D::crusher, Type::CrusherHarvest, Type::None, DeviceRoom::Spacebar},
    DeviceLesson{D::shaker, Type::ShakerHarvest, Type::None, DeviceRoom::Spacebar},
    DeviceLesson{D::spacecrystallizer, Type::SpaceCrystallizerHarvest, Type::None, DeviceRoom::Spacebar},
    DeviceLesson{D::goldgrinder, Type::GoldGrinderHarvest, Type::None, DeviceRoom::Any},
};

bool inDeviceRoom(const BHProfile& p, BHItem item, BHRoom room) {
  return BHProfile::current() == BHProfile::user() && owns(p, item) && in(p, room);
}

bool inRV(const BHProfile& p) { return inDeviceRoom(p, BHItem::Rv, BHRoom::RV); }
bool inSpacebar(const BHProfile& p) { return inDeviceRoom(p, BHItem::Spaceship, BHRoom::Spacebar); }

// The device's lesson may go on: the player owns the device, has not finished its lesson, has finished the one
// before it and stands in its room. The plain crystallizer has none; devices without a lesson always may.
template <D Device>
bool allowed(const BHProfile& p) {
  if (Device == D::crystallizer || !p.deviceOfType(Device)) return false;
  for (const DeviceLesson& lesson : kDeviceLessons) {
    if (lesson.device != Device) continue;
    if (done(p, lesson.harvest) || (lesson.after != Type::None && !done(p, lesson.after))) return false;
    if (lesson.room == DeviceRoom::RV) return inRV(p);
    if (lesson.room == DeviceRoom::Spacebar) return inSpacebar(p);
  }
  return true;
}

template <D Device, I... Ingredients>
bool holds(const BHProfile&) {
  const auto& devices = BHEdiblesManager::shared();
  return (devices.deviceContainsIngredient(Device, Ingredients) && ...);
}

template <D Device, I... Ingredients>
bool lacks(const BHProfile&) {
  const auto& devices = BHEdiblesManager::shared();
  return (!devices.deviceContainsIngredient(Device, Ingredients) && ...);
}

template <Type Step>
std::shared_ptr<BHTutorialTask> makeStep() {
  return std::make_shared<BHDeviceTask>(*deviceStep(Step));
}

// ---- warnings, notes and the rooms' first lessons ----

// The best owned customization of its category.
bool newCustomize(const BHProfile& player, BHCustomize customize) {
  return player.topOwnedCustomizes().contains(customize);
}

// The locker room is ready for its first alien plant: a pot cleared of its boxes, none planted, the portal shut.
bool readyForAlienWeed(const BHProfile& player) {
  const auto& pots = player.alienWeedContainer->alienWeedPots;
  const auto cleared = [](const auto& pot) { return pot && pot->garbageBoxes.empty(); };
  const auto planted = [](const auto& pot) { return pot && pot->weedType != BHAlienWeedType::None; };
  return std::any_of(pots.begin(), pots.end(), cleared) && std::none_of(pots.begin(), pots.end(), planted) &&
         player.portalState() != BHPortalState::Opened;
}

// The warning for a high fallen below `threshold` (25, 10 or 5), in the words of the room shown.
struct HighWarnings {
  int threshold;
  BHTutorialRule::Maker plain, locker, friends, spacebar;
};

constexpr std::array kHighWarnings{
    HighWarnings{5, makeTask<BHHigh5TutorialTask>, makeTask<BHHigh5LockerTutorialTask>, nullptr,
                 makeTask<BHHigh5SpacebarTutorialTask>},
    HighWarnings{10, makeTask<BHHigh10TutorialTask>, makeTask<BHHigh10LockerTutorialTask>,
                 makeTask<BHHigh10FriendsTutorialTask>, makeTask<BHHigh10SpacebarTutorialTask>},
    HighWarnings{25, makeTask<BHHigh25TutorialTask>, makeTask<BHHigh25LockerTutorialTask>,
                 makeTask<BHHigh25FriendsTutorialTask>, makeTask<BHHigh25SpacebarTutorialTask>},
};

// The lowest threshold the high fell across, tried from 5 up.
std::shared_ptr<BHTutorialTask> highWarning(const BHProfile& p, const BHTutorialEvent& event) {
  if (event.high >= event.prevHight || !done(p, Type::BuyFridge)) return nullptr;
  for (const auto& warnings : kHighWarnings) {
    if (event.high > warnings.threshold || event.prevHight <= warnings.threshold) continue;
    switch (p.currentRoom()) {
      case BHRoom::Spacebar: return warnings.spacebar();
      case BHRoom::Locker: return warnings.locker();
      case BHRoom::Weed: return warnings.friends && level(p) >= 10 ? warnings.friends() : warnings.plain();
      default: return plat::Random::shared().coin() ? warnings.locker() : warnings.plain();
    }
  }
  return nullptr;
}

// During a friend's visit only the visit's own tasks come.
std::shared_ptr<BHTutorialTask> makeVisitTask(const BHProfile& p, const BHTutorialEvent& event) {
  switch (event.kind) {
    case Kind::FriendVisitWeedRoom:
      return done(p, Type::VisitFriendRoom1Task) ? nullptr : makeTask<BHVisitFriendWeedRoomTask>();
    case Kind::FriendVisitLockerRoom:
      return done(p, Type::VisitFriendRoom2Task) ? nullptr : makeTask<BHVisitFriendLockerRoomTask>();
    case Kind::NoFriendMoneyCollect: return makeTask<BHNoFriendMoneyCollectTask>();
    default: return nullptr;
  }
}

// Within an event the rows are tried in order: a device's ingredient rows ask first for the first ingredient it
// lacks, then for its start once it holds everything.
constexpr std::array kTutorialRules{
    BHTutorialRule{Kind::GameStarted,
                   [](const BHProfile& p) { return !done(p, Type::Welcome) && p.level() == BHLevel::Tutorial; },
                   makeTask<BHWelcomeTutorialTask>},
    // A new game starts its welcome from the intro comic's end (GameStarted), not from the first room.
    BHTutorialRule{
        Kind::RoomChanged,
        [](const BHProfile& p) { return !done(p, Type::Welcome) && !p.newGame() && p.level() == BHLevel::Tutorial; },
        makeTask<BHWelcomeTutorialTask>},
    BHTutorialRule{Kind::RoomChanged, level1Due, makeTask<BHLevel1TutorialTask>},
    BHTutorialRule{Kind::RoomChanged, level2Due, makeTask<BHLevel2TutorialTask>},
    BHTutorialRule{Kind::RoomChanged, level3Due, makeTask<BHLevel3TutorialTask>},
    BHTutorialRule{Kind::NewLevelControllerDismissed, level1Due, makeTask<BHLevel1TutorialTask>},
    // The welcome ends on its last bubble, when the level screen it brought has long closed: the level-1 lesson
    // starts there, not only at the next change of room.
    BHTutorialRule{Kind::BubbleClose, welcomeEndedAtLevel1, makeTask<BHLevel1TutorialTask>},
    BHTutorialRule{Kind::BubbleDisappear, welcomeEndedAtLevel1, makeTask<BHLevel1TutorialTask>},
    BHTutorialRule{Kind::NewLevelControllerDismissed, level2Due, makeTask<BHLevel2TutorialTask>},
    BHTutorialRule{Kind::NewLevelControllerDismissed, level3Due, makeTask<BHLevel3TutorialTask>},
    BHTutorialRule{Kind::NewLevelStarted, [](const BHProfile& p) { return level(p) > 3; },
                   makeTask<BHNewLevelTutorialTask>},
    BHTutorialRule{Kind::ClientCame, fridgeDueForClient, makeTask<BHBuyFridgeTutorialTask>},
    BHTutorialRule{Kind::NoEnergyPopupClose, fridgeDue, makeTask<BHBuyFridgeTutorialTask>},
    BHTutorialRule{Kind::ReturnToGame, noWeed, makeTask<BHWelcomeBackNoWeedTutorialTask>},
    BHTutorialRule{Kind::ReturnToGame, fewCashHasWeed, makeTask<BHWelcomeBackFewCashHasWeedTutorialTask>},
    BHTutorialRule{Kind::ReturnToGame, noAlienWeed, makeTask<BHWelcomeBackNoAlienWeedTutorialTask>},
    BHTutorialRule{Kind::ReturnToGame, fewCashHasAlienWeed, makeTask<BHWelcomeBackFewCashHasAlienWeedTutorialTask>},
    BHTutorialRule{Kind::ReturnToGame, always, makeOfferNotice},
    BHTutorialRule{Kind::RVOpen, notDone<Type::RVOpen>, makeTask<BHRVOpenTask>},
    BHTutorialRule{Kind::SpacebarInfo, always, makeTask<BHSpacebarInfoTutorialTask>},
    BHTutorialRule{Kind::UfoPadRaysTap, always, makeTask<BHTapOnUfoPadRaysTutorialTask>},
    BHTutorialRule{Kind::TapOnRack, [](const BHProfile& p) { return level(p) >= 3 || done(p, Type::Level3); },
                   makeTask<BHTapOnEmptyRack>},
    BHTutorialRule{Kind::RackStartNeded, [](const BHProfile& p) { return in(p, BHRoom::Weed); },
                   makeTask<BHStartRackReminderTutorialTask>},
    BHTutorialRule{Kind::RackTap, always, makeTask<BHRackTutorialTask>},
    BHTutorialRule{Kind::WeedMachineBought, always, makeTask<BHWeedMachineBoughtTutorialTask>},
    BHTutorialRule{Kind::WeedMachineTapInProgress, always, makeTask<BHWeedMachineTapProgressTutorialTask>},
    // Grinder
    BHTutorialRule{Kind::GrinderBought, all<inRV>, makeStep<Type::GrinderBought>},
    BHTutorialRule{Kind::GrinderTap,
                   all<allowed<D::grinder>, notDone<Type::TapGrinderAddBluntWrap, Type::TapGrinderAddWeed>>,
                   makeStep<Type::TapGrinderAddBluntWrap>},
    BHTutorialRule{Kind::GrinderBluntwrapAdded,
                   all<allowed<D::grinder>, lacks<D::grinder, I::weed>, notDone<Type::TapGrinderToRollBlunt>>,
                   makeStep<Type::TapGrinderAddWeed>},
    BHTutorialRule{Kind::GrinderBluntwrapAdded, all<allowed<D::grinder>, holds<D::grinder, I::weed, I::bluntwrap>>,
                   makeStep<Type::TapGrinderToRollBlunt>},
    BHTutorialRule{Kind::GrinderWeedAdded,
                   all<allowed<D::grinder>, lacks<D::grinder, I::bluntwrap>, notDone<Type::TapGrinderToRollBlunt>>,
                   makeStep<Type::TapGrinderAddBluntWrap>},
    BHTutorialRule{Kind::GrinderWeedAdded, all<allowed<D::grinder>, holds<D::grinder, I::weed, I::bluntwrap>>,
                   makeStep<Type::TapGrinderToRollBlunt>},
    BHTutorialRule{Kind::GrinderBluntRolled, all<allowed<D::grinder>>, makeStep<Type::GrinderHarvest>},
    // Press
    BHTutorialRule{Kind::PressBought, all<allowed<D::press>>, makeStep<Type::PressBought>},
    BHTutorialRule{Kind::PressTap, all<allowed<D::press>, notDone<Type::PressAddParchment, Type::PressAddWeed>>,
                   makeStep<Type::PressAddParchment>},
    BHTutorialRule{Kind::PressParchmentAdded, all<allowed<D::press>, lacks<D::press, I::weed>>,
                   makeStep<Type::PressAddWeed>},
    BHTutorialRule{Kind::PressParchmentAdded, all<allowed<D::press>, holds<D::press, I::weed, I::parchment>>,
                   makeStep<Type::PressFoldParchment>},
    BHTutorialRule{Kind::PressWeedAdded, all<allowed<D::press>, lacks<D::press, I::parchment>>,
                   makeStep<Type::PressAddParchment>},
    BHTutorialRule{Kind::PressWeedAdded, all<allowed<D::press>, holds<D::press, I::weed, I::parchment>>,
                   makeStep<Type::PressFoldParchment>},
    BHTutorialRule{Kind::PressParchmentFolded, all<allowed<D::press>>, makeStep<Type::PressStartProduction>},
    BHTutorialRule{Kind::PressProductionFinished, all<allowed<D::press>>, makeStep<Type::PressHarvest>},
    // Oven
    BHTutorialRule{Kind::OvenBought, all<allowed<D::oven>>, makeStep<Type::OvenBought>},
    BHTutorialRule{Kind::OvenTap, all<allowed<D::oven>, notDone<Type::OvenPutBakingForm>>,
                   makeStep<Type::OvenPutBakingForm>},
    BHTutorialRule{Kind::OvenBakingFormPut,
                   all<allowed<D::oven>, notDone<Type::OvenAddAlienWeed, Type::OvenAddBakingMix>>,
                   makeStep<Type::OvenAddBakingMix>},
    BHTutorialRule{Kind::OvenBakingMixAdded,
                   all<allowed<D::oven>, notDone<Type::OvenHarvest>, lacks<D::oven, I::alienweed>>,
                   makeStep<Type::OvenAddAlienWeed>},
    BHTutorialRule{Kind::OvenBakingMixAdded,
                   all<allowed<D::oven>, notDone<Type::OvenHarvest>, holds<D::oven, I::alienweed, I::bakingmix>>,
                   makeStep<Type::OvenStartProduction>},
    BHTutorialRule{Kind::OvenAlienWeedAdded,
                   all<allowed<D::oven>, notDone<Type::OvenHarvest>, lacks<D::oven, I::bakingmix>>,
                   makeStep<Type::OvenAddBakingMix>},
    BHTutorialRule{Kind::OvenAlienWeedAdded,
                   all<allowed<D::oven>, notDone<Type::OvenHarvest>, holds<D::oven, I::alienweed, I::bakingmix>>,
                   makeStep<Type::OvenStartProduction>},
    BHTutorialRule{Kind::OvenProductionFinished, all<allowed<D::oven>, notDone<Type::OvenHarvest>>,
                   makeStep<Type::OvenHarvest>},
    // Wax kit
    BHTutorialRule{Kind::WaxKitBought, all<allowed<D::waxkit>>, makeStep<Type::WaxKitBought>},
    BHTutorialRule{Kind::WaxKitTap,
                   all<allowed<D::waxkit>, notDone<Type::WaxKitAddWeed, Type::WaxKitAddGas, Type::WaxKitAddAlienWeed>>,
                   makeStep<Type::WaxKitAddWeed>},
    BHTutorialRule{Kind::WaxKitGasAdded, all<allowed<D::waxkit>, lacks<D::waxkit, I::alienweed>>,
                   makeStep<Type::WaxKitAddAlienWeed>},
    BHTutorialRule{Kind::WaxKitGasAdded,
                   all<allowed<D::waxkit>, holds<D::waxkit, I::alienweed>, lacks<D::waxkit, I::weed>>,
                   makeStep<Type::WaxKitAddWeed>},
    BHTutorialRule{Kind::WaxKitGasAdded, all<allowed<D::waxkit>, holds<D::waxkit, I::weed, I::alienweed>>,
                   makeStep<Type::WaxKitStartProduction>},
    BHTutorialRule{Kind::WaxKitWeedAdded, all<allowed<D::waxkit>, lacks<D::waxkit, I::alienweed>>,
                   makeStep<Type::WaxKitAddAlienWeed>},
    BHTutorialRule{Kind::WaxKitWeedAdded,
                   all<allowed<D::waxkit>, holds<D::waxkit, I::alienweed>, lacks<D::waxkit, I::gas>>,
                   makeStep<Type::WaxKitAddGas>},
    BHTutorialRule{Kind::WaxKitWeedAdded, all<allowed<D::waxkit>, holds<D::waxkit, I::gas, I::alienweed>>,
                   makeStep<Type::WaxKitStartProduction>},
    BHTutorialRule{Kind::WaxKitAlienWeedAdded, all<allowed<D::waxkit>, lacks<D::waxkit, I::weed>>,
                   makeStep<Type::WaxKitAddWeed>},
    BHTutorialRule{Kind::WaxKitAlienWeedAdded,
                   all<allowed<D::waxkit>, holds<D::waxkit, I::weed>, lacks<D::waxkit, I::gas>>,
                   makeStep<Type::WaxKitAddGas>},
    BHTutorialRule{Kind::WaxKitAlienWeedAdded, all<allowed<D::waxkit>, holds<D::waxkit, I::weed, I::gas>>,
                   makeStep<Type::WaxKitStartProduction>},
    BHTutorialRule{Kind::WaxKitProductionTimeFinished, all<allowed<D::waxkit>>,
                   makeStep<Type::WaxKitCompleteProduction>},
    BHTutorialRule{Kind::WaxKitProductionFinished, all<allowed<D::waxkit>>, makeStep<Type::WaxKitHarvest>},
    // Tincture distiller
    BHTutorialRule{Kind::TinctureBought, all<allowed<D::distiller>>, makeStep<Type::TinctureBought>},
    BHTutorialRule{Kind::TinctureTap,
                   all<allowed<D::distiller>, notDone<Type::TinctureAddWeed, Type::TinctureAddWater>>,
                   makeStep<Type::TinctureAddWater>},
    BHTutorialRule{Kind::TinctureWaterAdded, all<allowed<D::distiller>, lacks<D::distiller, I::weed>>,
                   makeStep<Type::TinctureAddWeed>},
    BHTutorialRule{Kind::TinctureWaterAdded, all<allowed<D::distiller>, holds<D::distiller, I::water, I::weed>>,
                   makeStep<Type::TinctureStartProduction>},
    BHTutorialRule{Kind::TinctureWeedAdded, all<allowed<D::distiller>, lacks<D::distiller, I::water>>,
                   makeStep<Type::TinctureAddWater>},
    BHTutorialRule{Kind::TinctureWeedAdded, all<allowed<D::distiller>, holds<D::distiller, I::water, I::weed>>,
                   makeStep<Type::TinctureStartProduction>},
    BHTutorialRule{Kind::TinctureProductionFinished, all<allowed<D::distiller>>, makeStep<Type::TinctureHarvest>},
    // Chocolate maker
    BHTutorialRule{Kind::ChocoBought, all<allowed<D::chocolator>>, makeStep<Type::ChocoBought>},
    BHTutorialRule{Kind::ChocoTap,
                   all<allowed<D::chocolator>,
                       notDone<Type::ChocoAddCocoa, Type::ChocoAddWeed, Type::ChocoAddAlienWeed, Type::ChocoAddMilk>>,
                   makeStep<Type::ChocoAddMilk>},
    BHTutorialRule{Kind::ChocoCocoaAdded, all<allowed<D::chocolator>, lacks<D::chocolator, I::alienweed>>,
                   makeStep<Type::ChocoAddAlienWeed>},
    BHTutorialRule{Kind::ChocoCocoaAdded,
                   all<allowed<D::chocolator>, holds<D::chocolator, I::alienweed>, lacks<D::chocolator, I::weed>>,
                   makeStep<Type::ChocoAddWeed>},
    BHTutorialRule{
        Kind::ChocoCocoaAdded,
        all<allowed<D::chocolator>, holds<D::chocolator, I::alienweed, I::weed>, lacks<D::chocolator, I::milk>>,
        makeStep<Type::ChocoAddMilk>},
    BHTutorialRule{Kind::ChocoCocoaAdded,
                   all<allowed<D::chocolator>, holds<D::chocolator, I::weed, I::milk, I::alienweed>>,
                   makeStep<Type::ChocoStartProduction>},
    BHTutorialRule{Kind::ChocoMilkAdded, all<allowed<D::chocolator>, lacks<D::chocolator, I::cocoapowder>>,
                   makeStep<Type::ChocoAddCocoa>},
    BHTutorialRule{Kind::ChocoMilkAdded,
                   all<allowed<D::chocolator>, holds<D::chocolator, I::cocoapowder>, lacks<D::chocolator, I::weed>>,
                   makeStep<Type::ChocoAddWeed>},
    BHTutorialRule{
        Kind::ChocoMilkAdded,
        all<allowed<D::chocolator>, holds<D::chocolator, I::cocoapowder, I::weed>, lacks<D::chocolator, I::alienweed>>,
        makeStep<Type::ChocoAddAlienWeed>},
    BHTutorialRule{Kind::ChocoMilkAdded,
                   all<allowed<D::chocolator>, holds<D::chocolator, I::weed, I::cocoapowder, I::alienweed>>,
                   makeStep<Type::ChocoStartProduction>},
    BHTutorialRule{Kind::ChocoWeedAdded, all<allowed<D::chocolator>, lacks<D::chocolator, I::alienweed>>,
                   makeStep<Type::ChocoAddAlienWeed>},
    BHTutorialRule{
        Kind::ChocoWeedAdded,
        all<allowed<D::chocolator>, holds<D::chocolator, I::alienweed>, lacks<D::chocolator, I::cocoapowder>>,
        makeStep<Type::ChocoAddCocoa>},
    BHTutorialRule{
        Kind::ChocoWeedAdded,
        all<allowed<D::chocolator>, holds<D::chocolator, I::alienweed, I::cocoapowder>, lacks<D::chocolator, I::milk>>,
        makeStep<Type::ChocoAddMilk>},
    BHTutorialRule{Kind::ChocoWeedAdded,
                   all<allowed<D::chocolator>, holds<D::chocolator, I::cocoapowder, I::milk, I::alienweed>>,
                   makeStep<Type::ChocoStartProduction>},
    BHTutorialRule{Kind::ChocoAlienWeedAdded, all<allowed<D::chocolator>, lacks<D::chocolator, I::weed>>,
                   makeStep<Type::ChocoAddWeed>},
    BHTutorialRule{Kind::ChocoAlienWeedAdded,
                   all<allowed<D::chocolator>, holds<D::chocolator, I::weed>, lacks<D::chocolator, I::cocoapowder>>,
                   makeStep<Type::ChocoAddCocoa>},
    BHTutorialRule{
        Kind::ChocoAlienWeedAdded,
        all<allowed<D::chocolator>, holds<D::chocolator, I::weed, I::cocoapowder>, lacks<D::chocolator, I::milk>>,
        makeStep<Type::ChocoAddMilk>},
    BHTutorialRule{Kind::ChocoAlienWeedAdded,
                   all<allowed<D::chocolator>, holds<D::chocolator, I::weed, I::cocoapowder, I::milk>>,
                   makeStep<Type::ChocoStartProduction>},
    BHTutorialRule{Kind::ChocoProductionFinished, all<allowed<D::chocolator>>, makeStep<Type::ChocoHarvest>},
    // Space crystallizer
    BHTutorialRule{Kind::SpaceCrystallizerBought, all<allowed<D::spacecrystallizer>>,
                   makeStep<Type::SpaceCrystallizerBought>},
    BHTutorialRule{Kind::SpaceCrystallizerTap,
                   all<allowed<D::spacecrystallizer>,
                       notDone<Type::TapSpaceCrystallizerAddWeed, Type::TapSpaceCrystallizerAddAlienWeed,
                               Type::TapSpaceCrystallizerAddAlienFertilizer>>,
                   makeStep<Type::TapSpaceCrystallizerAddWeed>},
    BHTutorialRule{Kind::SpaceCrystallizerWeedAdded,
                   all<allowed<D::spacecrystallizer>, lacks<D::spacecrystallizer, I::alienweed>>,
                   makeStep<Type::TapSpaceCrystallizerAddAlienWeed>},
    BHTutorialRule{Kind::SpaceCrystallizerWeedAdded,
                   all<allowed<D::spacecrystallizer>, holds<D::spacecrystallizer, I::alienfertilizer, I::alienweed>>,
                   makeStep<Type::SpaceCrystallizerStartProduction>},
    BHTutorialRule{Kind::SpaceCrystallizerAlienWeedAdded,
                   all<allowed<D::spacecrystallizer>, lacks<D::spacecrystallizer, I::alienfertilizer>>,
                   makeStep<Type::TapSpaceCrystallizerAddAlienFertilizer>},
    BHTutorialRule{Kind::SpaceCrystallizerAlienWeedAdded,
                   all<allowed<D::spacecrystallizer>, holds<D::spacecrystallizer, I::alienfertilizer>,
                       lacks<D::spacecrystallizer, I::weed>>,
                   makeStep<Type::TapSpaceCrystallizerAddWeed>},
    BHTutorialRule{Kind::SpaceCrystallizerAlienWeedAdded,
                   all<allowed<D::spacecrystallizer>, holds<D::spacecrystallizer, I::weed, I::alienfertilizer>>,
                   makeStep<Type::SpaceCrystallizerStartProduction>},
    BHTutorialRule{Kind::SpaceCrystallizerAlienFertilizerAdded,
                   all<allowed<D::spacecrystallizer>, lacks<D::spacecrystallizer, I::alienweed>>,
                   makeStep<Type::TapSpaceCrystallizerAddAlienWeed>},
    BHTutorialRule{Kind::SpaceCrystallizerAlienFertilizerAdded,
                   all<allowed<D::spacecrystallizer>, holds<D::spacecrystallizer, I::alienweed>,
                       lacks<D::spacecrystallizer, I::weed>>,
                   makeStep<Type::TapSpaceCrystallizerAddWeed>},
    BHTutorialRule{Kind::SpaceCrystallizerAlienFertilizerAdded,
                   all<allowed<D::spacecrystallizer>, holds<D::spacecrystallizer, I::weed, I::alienweed>>,
                   makeStep<Type::SpaceCrystallizerStartProduction>},
    BHTutorialRule{Kind::SpaceCrystallizerHalfTimeOver,
                   all<allowed<D::spacecrystallizer>, doneAll<Type::SpaceCrystallizerStartProduction>,
                       notDone<Type::SpaceCrystallizerAddRoids>>,
                   makeStep<Type::SpaceCrystallizerAddRoids>},
    BHTutorialRule{Kind::SpaceCrystallizerProductionTimeFinished, all<allowed<D::spacecrystallizer>>,
                   makeStep<Type::SpaceCrystallizerCompleteProduction>},
    BHTutorialRule{Kind::SpaceCrystallizerProductionFinished, all<allowed<D::spacecrystallizer>>,
                   makeStep<Type::SpaceCrystallizerHarvest>},
    // Jello freezer
    BHTutorialRule{Kind::JelloFreezerBought, all<allowed<D::jellofreezer>>, makeStep<Type::JelloFreezerBought>},
    BHTutorialRule{Kind::JelloFreezerTap, all<allowed<D::jellofreezer>, notDone<Type::JelloFreezerPutJelloShotForm>>,
                   makeStep<Type::JelloFreezerPutJelloShotForm>},
    BHTutorialRule{Kind::JelloFreezerJelloShotFormPut,
                   all<allowed<D::jellofreezer>, notDone<Type::JelloFreezerAddWater, Type::JelloFreezerAddTincture>>,
                   makeStep<Type::JelloFreezerAddWater>},
    BHTutorialRule{
        Kind::JelloFreezerWaterAdded,
        all<allowed<D::jellofreezer>, notDone<Type::JelloFreezerHarvest>, lacks<D::jellofreezer, I::tincture>>,
        makeStep<Type::JelloFreezerAddTincture>},
    BHTutorialRule{Kind::JelloFreezerWaterAdded,
                   all<allowed<D::jellofreezer>, notDone<Type::JelloFreezerHarvest>,
                       holds<D::jellofreezer, I::water, I::tincture>>,
                   makeStep<Type::JelloFreezerStartProduction>},
    BHTutorialRule{Kind::JelloFreezerTinctureAdded,
                   all<allowed<D::jellofreezer>, notDone<Type::JelloFreezerHarvest>, lacks<D::jellofreezer, I::water>>,
                   makeStep<Type::JelloFreezerAddWater>},
    BHTutorialRule{Kind::JelloFreezerTinctureAdded,
                   all<allowed<D::jellofreezer>, notDone<Type::JelloFreezerHarvest>,
                       holds<D::jellofreezer, I::water, I::tincture>>,
                   makeStep<Type::JelloFreezerStartProduction>},
    BHTutorialRule{
        Kind::JelloFreezerHalfTimeOver,
        all<allowed<D::jellofreezer>, doneAll<Type::JelloFreezerStartProduction>, notDone<Type::JelloFreezerAddRoids>>,
        makeStep<Type::JelloFreezerAddRoids>},
    BHTutorialRule{Kind::JelloFreezerProductionFinished,
                   all<allowed<D::jellofreezer>, notDone<Type::JelloFreezerHarvest>>,
                   makeStep<Type::JelloFreezerHarvest>},
    // Alien grinder
    BHTutorialRule{Kind::AlienGrinderBought, all<inSpacebar>, makeStep<Type::AlienGrinderBought>},
    BHTutorialRule{Kind::AlienGrinderTap,
                   all<allowed<D::aliengrinder>, lacks<D::aliengrinder, I::bluntwrap, I::alienweed, I::rosin>>,
                   makeStep<Type::TapAlienGrinderAddBluntWrap>},
    BHTutorialRule{Kind::AlienGrinderBluntwrapAdded,
                   all<allowed<D::aliengrinder>, lacks<D::aliengrinder, I::alienweed>>,
                   makeStep<Type::TapAlienGrinderAddAlienWeed>},
    BHTutorialRule{
        Kind::AlienGrinderBluntwrapAdded,
        all<allowed<D::aliengrinder>, holds<D::aliengrinder, I::alienweed>, lacks<D::aliengrinder, I::rosin>>,
        makeStep<Type::TapAlienGrinderAddRosin>},
    BHTutorialRule{Kind::AlienGrinderBluntwrapAdded,
                   all<allowed<D::aliengrinder>, holds<D::aliengrinder, I::bluntwrap, I::alienweed, I::rosin>>,
                   makeStep<Type::TapAlienGrinderToRollBlunt>},
    BHTutorialRule{Kind::AlienGrinderAlienWeedAdded,
                   all<allowed<D::aliengrinder>, holds<D::aliengrinder, I::bluntwrap, I::alienweed>,
                       lacks<D::aliengrinder, I::rosin>>,
                   makeStep<Type::TapAlienGrinderAddRosin>},
    BHTutorialRule{
        Kind::AlienGrinderAlienWeedAdded,
        all<allowed<D::aliengrinder>, holds<D::aliengrinder, I::rosin>, lacks<D::aliengrinder, I::bluntwrap>>,
        makeStep<Type::TapAlienGrinderAddBluntWrap>},
    BHTutorialRule{Kind::AlienGrinderAlienWeedAdded,
                   all<allowed<D::aliengrinder>, holds<D::aliengrinder, I::bluntwrap, I::alienweed, I::rosin>>,
                   makeStep<Type::TapAlienGrinderToRollBlunt>},
    BHTutorialRule{Kind::AlienGrinderRosinAdded,
                   all<allowed<D::aliengrinder>, holds<D::aliengrinder, I::bluntwrap, I::alienweed, I::rosin>>,
                   makeStep<Type::TapAlienGrinderToRollBlunt>},
    BHTutorialRule{Kind::AlienGrinderBluntRolled, all<allowed<D::aliengrinder>>, makeStep<Type::AlienGrinderHarvest>},
    // Crusher
    BHTutorialRule{Kind::CrusherBought, all<allowed<D::crusher>>, makeStep<Type::CrusherBought>},
    BHTutorialRule{Kind::CrusherTap, all<allowed<D::crusher>, notDone<Type::CrusherPutVial>>,
                   makeStep<Type::CrusherPutVial>},
    BHTutorialRule{Kind::CrusherVialPut,
                   all<allowed<D::crusher>, notDone<Type::CrusherAddWax, Type::CrusherAddCrystal>>,
                   makeStep<Type::CrusherAddWax>},
    BHTutorialRule{Kind::CrusherWaxAdded,
                   all<allowed<D::crusher>, notDone<Type::CrusherHarvest>, lacks<D::crusher, I::crystal>>,
                   makeStep<Type::CrusherAddCrystal>},
    BHTutorialRule{Kind::CrusherWaxAdded,
                   all<allowed<D::crusher>, notDone<Type::CrusherHarvest>, holds<D::crusher, I::wax, I::crystal>>,
                   makeStep<Type::CrusherStartProduction>},
    BHTutorialRule{Kind::CrusherCrystalAdded,
                   all<allowed<D::crusher>, notDone<Type::CrusherHarvest>, lacks<D::crusher, I::wax>>,
                   makeStep<Type::CrusherAddWax>},
    BHTutorialRule{Kind::CrusherCrystalAdded,
                   all<allowed<D::crusher>, notDone<Type::CrusherHarvest>, holds<D::crusher, I::wax, I::crystal>>,
                   makeStep<Type::CrusherStartProduction>},
    BHTutorialRule{Kind::CrusherHalfTimeOver,
                   all<allowed<D::crusher>, doneAll<Type::CrusherStartProduction>, notDone<Type::CrusherAddRoids>>,
                   makeStep<Type::CrusherAddRoids>},
    BHTutorialRule{Kind::CrusherProductionFinished, all<allowed<D::crusher>, notDone<Type::CrusherHarvest>>,
                   makeStep<Type::CrusherHarvest>},
    // Vacuumizer
    BHTutorialRule{Kind::VacuumizerBought, all<allowed<D::vacuumizer>>, makeStep<Type::VacuumizerBought>},
    BHTutorialRule{Kind::VacuumizerTap,
                   all<allowed<D::vacuumizer>, notDone<Type::VacuumizerAddWater, Type::VacuumizerAddSpacecake>>,
                   makeStep<Type::VacuumizerAddWater>},
    BHTutorialRule{Kind::VacuumizerWaterAdded,
                   all<allowed<D::vacuumizer>, notDone<Type::VacuumizerHarvest>, lacks<D::vacuumizer, I::spacecake>>,
                   makeStep<Type::VacuumizerAddSpacecake>},
    BHTutorialRule{
        Kind::VacuumizerWaterAdded,
        all<allowed<D::vacuumizer>, notDone<Type::VacuumizerHarvest>, holds<D::vacuumizer, I::water, I::spacecake>>,
        makeStep<Type::VacuumizerStartProduction>},
    BHTutorialRule{Kind::VacuumizerSpacecakeAdded,
                   all<allowed<D::vacuumizer>, notDone<Type::VacuumizerHarvest>, lacks<D::vacuumizer, I::water>>,
                   makeStep<Type::VacuumizerAddWater>},
    BHTutorialRule{
        Kind::VacuumizerSpacecakeAdded,
        all<allowed<D::vacuumizer>, notDone<Type::VacuumizerHarvest>, holds<D::vacuumizer, I::water, I::spacecake>>,
        makeStep<Type::VacuumizerStartProduction>},
    BHTutorialRule{
        Kind::VacuumizerHalfTimeOver,
        all<allowed<D::vacuumizer>, doneAll<Type::VacuumizerStartProduction>, notDone<Type::VacuumizerAddRoids>>,
        makeStep<Type::VacuumizerAddRoids>},
    BHTutorialRule{Kind::VacuumizerProductionFinished, all<allowed<D::vacuumizer>, notDone<Type::VacuumizerHarvest>>,
                   makeStep<Type::VacuumizerHarvest>},
    // Shaker
    BHTutorialRule{Kind::ShakerBought, all<allowed<D::shaker>>, makeStep<Type::ShakerBought>},
    BHTutorialRule{Kind::ShakerTap,
                   all<allowed<D::shaker>, notDone<Type::ShakerAddCrystal, Type::ShakerAddChoco, Type::ShakerAddWater>>,
                   makeStep<Type::ShakerAddCrystal>},
    BHTutorialRule{Kind::ShakerCrystalAdded, all<allowed<D::shaker>, lacks<D::shaker, I::chocolate>>,
                   makeStep<Type::ShakerAddChoco>},
    BHTutorialRule{Kind::ShakerCrystalAdded, all<allowed<D::shaker>, holds<D::shaker, I::water, I::chocolate>>,
                   makeStep<Type::ShakerStartProduction>},
    BHTutorialRule{Kind::ShakerChocoAdded, all<allowed<D::shaker>, lacks<D::shaker, I::water>>,
                   makeStep<Type::ShakerAddWater>},
    BHTutorialRule{Kind::ShakerChocoAdded,
                   all<allowed<D::shaker>, holds<D::shaker, I::water>, lacks<D::shaker, I::crystal>>,
                   makeStep<Type::ShakerAddCrystal>},
    BHTutorialRule{Kind::ShakerChocoAdded, all<allowed<D::shaker>, holds<D::shaker, I::crystal, I::water>>,
                   makeStep<Type::ShakerStartProduction>},
    BHTutorialRule{Kind::ShakerWaterAdded, all<allowed<D::shaker>, lacks<D::shaker, I::chocolate>>,
                   makeStep<Type::ShakerAddChoco>},
    BHTutorialRule{Kind::ShakerWaterAdded,
                   all<allowed<D::shaker>, holds<D::shaker, I::chocolate>, lacks<D::shaker, I::crystal>>,
                   makeStep<Type::ShakerAddCrystal>},
    BHTutorialRule{Kind::ShakerWaterAdded, all<allowed<D::shaker>, holds<D::shaker, I::crystal, I::chocolate>>,
                   makeStep<Type::ShakerStartProduction>},
    BHTutorialRule{Kind::ShakerHalfTimeOver,
                   all<allowed<D::shaker>, doneAll<Type::ShakerStartProduction>, notDone<Type::ShakerAddRoids>>,
                   makeStep<Type::ShakerAddRoids>},
    BHTutorialRule{Kind::ShakerProductionFinished, all<allowed<D::shaker>>, makeStep<Type::ShakerHarvest>},
    // Gold grinder
    BHTutorialRule{Kind::GoldGrinderBought, all<always>, makeStep<Type::GoldGrinderBought>},
    BHTutorialRule{
        Kind::GoldGrinderTap,
        all<allowed<D::goldgrinder>, notDone<Type::TapGoldGrinderAddGoldenPaper, Type::TapGoldGrinderAddWeed>>,
        makeStep<Type::TapGoldGrinderAddGoldenPaper>},
    BHTutorialRule{
        Kind::GoldGrinderGoldenPaperAdded,
        all<allowed<D::goldgrinder>, lacks<D::goldgrinder, I::weed>, notDone<Type::TapGoldGrinderToRollBlunt>>,
        makeStep<Type::TapGoldGrinderAddWeed>},
    BHTutorialRule{Kind::GoldGrinderGoldenPaperAdded,
                   all<allowed<D::goldgrinder>, holds<D::goldgrinder, I::weed, I::goldenpaper>>,
                   makeStep<Type::TapGoldGrinderToRollBlunt>},
    BHTutorialRule{
        Kind::GoldGrinderWeedAdded,
        all<allowed<D::goldgrinder>, lacks<D::goldgrinder, I::goldenpaper>, notDone<Type::TapGoldGrinderToRollBlunt>>,
        makeStep<Type::TapGoldGrinderAddGoldenPaper>},
    BHTutorialRule{Kind::GoldGrinderWeedAdded,
                   all<allowed<D::goldgrinder>, holds<D::goldgrinder, I::weed, I::goldenpaper>>,
                   makeStep<Type::TapGoldGrinderToRollBlunt>},
    BHTutorialRule{Kind::GoldGrinderBluntRolled, all<allowed<D::goldgrinder>>, makeStep<Type::GoldGrinderHarvest>},
    // Further first-entry rules of RoomChanged, after the level lessons.
    BHTutorialRule{Kind::RoomChanged,
                   buyVinylDue,
                   makeTask<BHBuyVinylTutorialTask>},
    BHTutorialRule{Kind::RoomChanged,
                   [](const BHProfile& p) {
                     return in(p, BHRoom::Backyard) && done(p, Type::SprinklerBought) && !done(p, Type::SprinklerUse);
                   },
                   makeTask<SprinklerUseTask>},
    BHTutorialRule{Kind::RoomChanged,
                   [](const BHProfile& p) {
                     return in(p, BHRoom::Locker) && newCustomize(p, BHCustomize::Graffiti) &&
                            !done(p, Type::GraffitiBought);
                   },
                   makeTask<BHGraffitiBoughtTask>},
    BHTutorialRule{Kind::RoomChanged,
                   [](const BHProfile& p) { return in(p, BHRoom::Backyard) && !done(p, Type::FirstBush); },
                   makeTask<FirstBushTask>},
    BHTutorialRule{Kind::RoomChanged,
                   [](const BHProfile& p) {
                     return in(p, BHRoom::Spacebar) && newCustomize(p, BHCustomize::spacebarEgiptWall) &&
                            !done(p, Type::EgyptianCyberpunkInteriorBought);
                   },
                   makeTask<BHEgyptianCyberpunkInteriorBoughtTask>},
    BHTutorialRule{Kind::RoomChanged,
                   [](const BHProfile& p) {
                     return in(p, BHRoom::Spacebar) && newCustomize(p, BHCustomize::spacebarHighTechCounter) &&
                            !done(p, Type::HexagonBartopBought);
                   },
                   makeTask<BHHexagonBartopBoughtTask>},
    BHTutorialRule{Kind::RoomChanged,
                   [](const BHProfile& p) {
                     return in(p, BHRoom::Spacebar) && newCustomize(p, BHCustomize::spacebarHighTechWall) &&
                            !done(p, Type::DopeScienceInteriorBought);
                   },
                   makeTask<BHDopeScienceInteriorBoughtTask>},
    // Mishaps.
    BHTutorialRule{Kind::ClientMissed,
                   [](const BHProfile& p) { return done(p, Type::ClientAction) && !done(p, Type::ClientMiss5); },
                   makeNextClientMissTask},
    BHTutorialRule{Kind::AlienMissed, [](const BHProfile& p) { return !done(p, Type::AlienMiss5); },
                   makeNextAlienMissTask},
    BHTutorialRule{Kind::HighChanged, highWarning},
    BHTutorialRule{Kind::KnockTheDoor, always, makeTask<BHLockerRoomLockedTutorialTask>},
    BHTutorialRule{Kind::DeanCame, [](const BHProfile& p) { return !done(p, Type::LockerRoomLocked); },
                   makeTask<BHLockerRoomLockedTutorialTask>},
    BHTutorialRule{Kind::PotCracked, [](const BHProfile& p) { return !done(p, Type::PotCracked); },
                   makeTask<BHPotCrackedTutorialTask>},
    BHTutorialRule{Kind::PotCracked, [](const BHProfile& p) { return !done(p, Type::PotCracked2); },
                   makeTask<BHPotCracked2TutorialTask>},
    BHTutorialRule{Kind::PotCracked, [](const BHProfile& p) { return !done(p, Type::PotCracked3); },
                   makeTask<BHPotCracked3TutorialTask>},
    BHTutorialRule{Kind::UnsuccessfulRobbery, [](const BHProfile& p) { return !done(p, Type::UnsuccessfulRobbery); },
                   makeTask<BHUnsuccessfulRobberyTask>},
    // Alien plants.
    BHTutorialRule{Kind::Room2Opened,
                   [](const BHProfile& p) {
                     return readyForAlienWeed(p) && !done(p, Type::GrowAlienWeedTask) &&
                            level(p) >= rawValue(BHLevel::Locker);
                   },
                   makeTask<BHAlienWeedTutorialTask>},
    BHTutorialRule{Kind::AlienPlantGrown,
                   [](const BHProfile& p) { return p.totalAlienWeed() == 0 && in(p, BHRoom::Locker); },
                   makeTask<BHAlienWeedGrownTutorialTask>},
    BHTutorialRule{Kind::AlienPlantGrown, [](const BHProfile& p) { return !in(p, BHRoom::Locker); },
                   makeTask<BHLockerRoomHarvestRemindTutorialTask>},
    BHTutorialRule{Kind::AlienPlantNeedWater, [](const BHProfile& p) { return !in(p, BHRoom::Locker); },
                   makeTask<BHLockerRoomWaterRemindTutorialTask>},
    // The backyard.
    BHTutorialRule{Kind::UWeedStage1,
                   [](const BHProfile& p) {
                     return in(p, BHRoom::Backyard) && owns(p, BHItem::Deweeder) && !done(p, Type::Deweed);
                   },
                   makeTask<DeweedTask>},
    BHTutorialRule{Kind::UWeedStage1,
                   [](const BHProfile& p) {
                     return in(p, BHRoom::Backyard) && !owns(p, BHItem::Deweeder) && !done(p, Type::UWeedStage);
                   },
                   makeTask<UWeedStagesTask>},
    BHTutorialRule{Kind::FirstBush, [](const BHProfile& p) { return !done(p, Type::FirstBush); },
                   makeTask<FirstBushTask>},
    // The spacebar's opening.
    BHTutorialRule{Kind::SpacebarOpen, [](const BHProfile& p) { return !done(p, Type::SpacebarOpen); },
                   makeTask<BHSpacebarOpenTutorialTask>},
    BHTutorialRule{Kind::SpacebarUnlock, [](const BHProfile& p) { return !done(p, Type::SpacebarUnlock); },
                   makeTask<BHSpacebarUnlockTutorialTask>},
    // Vinyls: the second of turntable and speakers starts the playing lesson.
    BHTutorialRule{Kind::SpeakersBought, [](const BHProfile& p) { return owns(p, BHItem::Turntable); },
                   makeTask<BHPlayVinylTutorialTask>},
    BHTutorialRule{Kind::SpeakersBought, always, makeTask<BHSpeakersBoughtTask>},
    BHTutorialRule{Kind::TurntableBought, [](const BHProfile& p) { return owns(p, BHItem::Speakers); },
                   makeTask<BHPlayVinylTutorialTask>},
    BHTutorialRule{Kind::TurntableBought, always, makeTask<BHTurntableBoughtTask>},
    BHTutorialRule{Kind::BuyVinyl,
                   buyVinylDue,
                   makeTask<BHBuyVinylTutorialTask>},
    // Basketball.
    BHTutorialRule{Kind::BasketbalGameBought, [](const BHProfile& p) { return !done(p, Type::BasketballGame); },
                   makeTask<BHBasketballGameTutorialTask>},
    BHTutorialRule{Kind::StartBasketballGame, [](const BHProfile& p) { return in(p, BHRoom::Weed); },
                   makeTask<BHRemindBasketballGameTask>},
    // Remarks, notes, tips and hints, whenever their event comes.
    BHTutorialRule{Kind::FixAndroidSign, always, makeTask<FixAndroidTask>},
    BHTutorialRule{Kind::BushTap, always, makeTask<TapToBushTask>},
    BHTutorialRule{Kind::RVTap, always, makeTask<TapToRVTask>},
    BHTutorialRule{Kind::BackyardDoorTap, always, makeTask<BackyardDoorTapTask>},
    BHTutorialRule{Kind::RefreshInfoTap, always, makeTask<BHBlackboardInfoTutorialTask>},
    BHTutorialRule{Kind::RemoveBoxesInfoTap, always, makeTask<BHRemoveBoxesTutorialTask>},
    BHTutorialRule{Kind::UsedPhone, always, makeTask<BHUsePhoneTutorialTask>},
    BHTutorialRule{Kind::UsedLicense, always, makeTask<BHUseLicenseTutorialTask>},
    BHTutorialRule{Kind::UsedGun, always, makeTask<BHUseGunTutorialTask>},
    BHTutorialRule{Kind::UsedPlasmaGun, always, makeTask<BHUsePlasmaGunTutorialTask>},
    BHTutorialRule{Kind::SpaVoucherUsed, always, makeTask<BHSpaVoucherTutorialTask>},
    BHTutorialRule{Kind::SprinklerBought, always, makeTask<SprinkerBoughtTask>},
    BHTutorialRule{Kind::FloorBought, always, makeTask<BHFloorBoughtTask>},
    BHTutorialRule{Kind::FTSWallBought, always, makeTask<BHFTSWallBoughtTask>},
    BHTutorialRule{Kind::RastaWallBought, always, makeTask<BHRastaWallBoughtTask>},
    BHTutorialRule{Kind::HighTechWallBought, always, makeTask<BHHighTechWallBoughtTask>},
    BHTutorialRule{Kind::SofaBought, always, makeTask<BHSofaBoughtTask>},
    BHTutorialRule{Kind::CouchBought, always, makeTask<BHCouchBoughtTask>},
    BHTutorialRule{Kind::LeatherCouchBought, always, makeTask<BHLeatherCouchBoughtTask>},
    BHTutorialRule{Kind::BongTap, always, makeTask<BHBongTapTutorialTask>},
    BHTutorialRule{Kind::VapeTap, always, makeTask<BHVapeTapTutorialTask>},
    BHTutorialRule{Kind::AlienVapeTap, always, makeTask<BHAlienVapeTapTutorialTask>},
    BHTutorialRule{Kind::DabRigTap, always, makeTask<BHDabRigTapTutorialTask>},
    BHTutorialRule{Kind::SpaceshipInBarTap, always, makeTask<BHSpaceshipInBarTapTask>},
    BHTutorialRule{Kind::BurntAlienWeed, always, makeTask<BHBurntAlienWeedTutorialTask>},
    BHTutorialRule{Kind::JukeboxTap, always, makeTask<BHJukeboxTapTutorialTask>},
    BHTutorialRule{Kind::MedcabinetTap, always, makeTask<BHMedcabinetTapTutorialTask>},
    BHTutorialRule{Kind::FourTwentyCakeTap, always, makeTask<BHFourTwentyTutorialTask>},
    BHTutorialRule{Kind::SuperpowerStarted, always, makeTask<BHSuperpowerStartTutorialTask>},
    BHTutorialRule{Kind::VibroNoneTip, always, makeTask<BHVibroNoneTipTask>},
    BHTutorialRule{Kind::VibroNoDoorTip, always, makeTask<BHVibroNoDoorTipTask>},
    BHTutorialRule{Kind::VibroAllTip, always, makeTask<BHVibroAllTipTask>},
    BHTutorialRule{Kind::SpeakersCustomizeChangeTip, always, makeTask<BHSpeakersCustomizeChangeTipTask>},
    BHTutorialRule{Kind::SpeakersWhatsNewTip, always, makeTask<BHSpeakersWhatsNewTipTask>},
    BHTutorialRule{Kind::SpeakersMaxXpTip, always, makeTask<BHSpeakersMaxXpTipTask>},
    BHTutorialRule{Kind::BasementHashTip, always, makeTask<BHBasementHashTask>},
    BHTutorialRule{Kind::BasementBubbleHashTip, always, makeTask<BHBasementBubbleHashTask>},
    BHTutorialRule{Kind::BasementHashSwipeTip, always, makeTask<BHBasementHashSwipeType>},
    BHTutorialRule{Kind::BasementHashpotsSwipeTip, always, makeTask<BHBasementHashpotsSwipeType>},
    BHTutorialRule{Kind::BasementBundle1Full, always, makeTask<BHBasementBundleFull>},
    BHTutorialRule{Kind::BasementBundle2Full, always, makeTask<BHBasementBundleFull>},
    BHTutorialRule{Kind::BasementCodeTip, always, makeTask<BHBasementCodeTip>},
    BHTutorialRule{Kind::BasementNoCodeTip, always, makeTask<BHBasementNoCodeTip>},
    BHTutorialRule{Kind::NoFriendMoneyCollect, always, makeTask<BHNoFriendMoneyCollectTask>},
    BHTutorialRule{Kind::HintOnTapGun, always, makeTask<BHHintOnTapGunTask>},
    BHTutorialRule{Kind::HintOnTapAlienGun, always, makeTask<BHHintOnTapAlienGunTask>},
    BHTutorialRule{Kind::HintOnTapUniversalTranslator, always, makeTask<BHHintOnTapUniversalTranslatorTask>},
    BHTutorialRule{Kind::HintOnTapLicense, always, makeTask<BHHintOnTapLicenseTask>},
    BHTutorialRule{Kind::HintOnTapSeveredHand, always, makeTask<BHHintOnTapSeveredHandTask>},
    BHTutorialRule{Kind::HintOnTapBurner, always, makeTask<BHHintOnTapBurnerTask>},
    BHTutorialRule{Kind::HintOnTapSafe, always, makeTask<BHHintOnTapSafeTask>},
    BHTutorialRule{Kind::HintOnTapAlienSafe, always, makeTask<BHHintOnTapAlienSafeTask>},
    BHTutorialRule{Kind::HintOnTapSpeakers, always, makeTask<BHHintOnTapSpeakersTask>},
};

// The keep-your-data reminders, asked in this order when the event's own rules made nothing.
struct BHReminderRule {
  Condition due;
  std::shared_ptr<BHTutorialTask> (*make)();
};

constexpr std::array kAccountReminders{
    BHReminderRule{BHDontLoseDataLevel3::shouldStart, makeTask<BHDontLoseDataLevel3>},
    BHReminderRule{BHConnectFacebookTask::shouldStart, makeTask<BHConnectFacebookTask>},
    BHReminderRule{BHDontLoseDataLevel4::shouldStart, makeTask<BHDontLoseDataLevel4>},
    BHReminderRule{BHDontLoseDataLevel5::shouldStart, makeTask<BHDontLoseDataLevel5>},
};

// Events that are answers to a bubble, or that lead where accounts are linked, never bring a reminder.
bool mayRemindOfAccount(Kind kind) {
  return kind != Kind::GoToFriendsClicked && kind != Kind::BubbleClose && kind != Kind::BubbleDisappear &&
         kind != Kind::TapOnRack;
}

// The rules of each event in table order, so that an event costs a lookup rather than a scan of the whole table:
// most events name no rule, and some come often (a plant's stage change at each tick, a scroll at each frame).
struct RulesByEvent {
  std::array<uint16_t, kTutorialEventCaseCount + 1> start{};  // of each event's rules in `rules`, and the end
  std::array<uint16_t, kTutorialRules.size()> rules{};        // positions in kTutorialRules
};

constexpr RulesByEvent kRulesByEvent = [] {
  RulesByEvent index;
  for (const auto& rule : kTutorialRules) ++index.start[static_cast<size_t>(rule.event) + 1];
  for (size_t kind = 0; kind < kTutorialEventCaseCount; ++kind) index.start[kind + 1] += index.start[kind];
  auto next = index.start;
  for (size_t at = 0; at < kTutorialRules.size(); ++at) {
    index.rules[next[static_cast<size_t>(kTutorialRules[at].event)]++] = static_cast<uint16_t>(at);
  }
  return index;
}();

}  // namespace

std::span<const BHTutorialRule> tutorialRules() { return kTutorialRules; }

std::shared_ptr<BHTutorialTask> makeNextTutorialTask(const BHTutorialEvent& event) {
  const auto player = BHProfile::user();
  if (!player) return nullptr;
  // A friend's visit has tasks of its own, and no others.
  if (BHProfile::current() != player) return makeVisitTask(*player, event);
  const auto kind = static_cast<size_t>(event.kind);
  for (size_t at = kRulesByEvent.start[kind]; at < kRulesByEvent.start[kind + 1]; ++at) {
    const BHTutorialRule& rule = kTutorialRules[kRulesByEvent.rules[at]];
    if (rule.choose) {
      if (auto task = rule.choose(*player, event)) return task;
    } else if (rule.applies(*player)) {
      return rule.make();
    }
  }
  if (!mayRemindOfAccount(event.kind)) return nullptr;
  for (const auto& reminder : kAccountReminders) {
    if (reminder.due(*player)) return reminder.make();
  }
  return nullptr;
}
