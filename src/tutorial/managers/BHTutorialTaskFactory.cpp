#include "tutorial/BHTutorialTaskFactory.h"

#include <algorithm>
#include <array>

#include "catalogue/BHCustomize.h"
#include "catalogue/BHItem.h"
#include "platform/core/Random.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHAlienWeedContainer.h"
#include "profile/containers/BHTasksContainer.h"
#include "tutorial/BHWelcomeTutorialTask.h"
#include "tutorial/tasks/BHAlienWeedTutorialTask.h"
#include "tutorial/tasks/BHBasketballGameTutorialTask.h"
#include "tutorial/tasks/BHBoughtNoteTask.h"
#include "tutorial/tasks/BHHighTutorialTask.h"
#include "tutorial/tasks/BHMissClientTutorialTask.h"
#include "tutorial/tasks/BHPlayVinylTutorialTask.h"
#include "tutorial/tasks/BHSpacebarOpenTutorialTask.h"
#include "tutorial/tasks/BHTapHintTutorialTask.h"
#include "tutorial/tasks/BHTipTask.h"
#include "tutorial/tasks/BHVisitFrientTask.h"
#include "tutorial/tasks/FirstBushTask.h"

namespace {

using Kind = BHTutorialEvent::Kind;
using Type = BHTutorialTaskType;

bool done(const BHProfile& player, Type type) { return player.tasksContainer->completedTutorialTasks.contains(type); }

template <class Task>
std::shared_ptr<BHTutorialTask> makeTask() {
  return std::make_shared<Task>();
}

bool always(const BHProfile&) { return true; }
bool owns(const BHProfile& player, BHItem item) { return player.items().contains(item); }
bool in(const BHProfile& player, BHRoom room) { return player.currentRoom() == room; }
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
      case BHRoom::Weed: return warnings.friends && rawValue(p.level()) >= 10 ? warnings.friends() : warnings.plain();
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

constexpr std::array kTutorialRules{
    BHTutorialRule{Kind::GameStarted,
                   [](const BHProfile& p) { return !done(p, Type::Welcome) && p.level() == BHLevel::Tutorial; },
                   makeTask<BHWelcomeTutorialTask>},
    // A new game starts its welcome from the intro comic's end (GameStarted), not from the first room.
    BHTutorialRule{
        Kind::RoomChanged,
        [](const BHProfile& p) { return !done(p, Type::Welcome) && !p.newGame() && p.level() == BHLevel::Tutorial; },
        makeTask<BHWelcomeTutorialTask>},
    // Further first-entry rules of RoomChanged, after the level lessons.
    BHTutorialRule{Kind::RoomChanged,
                   [](const BHProfile& p) {
                     return !done(p, Type::BuyVinyl) && p.level() == BHLevel::Strains && done(p, Type::Level3);
                   },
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
                            rawValue(p.level()) >= rawValue(BHLevel::Locker);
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
                   [](const BHProfile& p) {
                     return !done(p, Type::BuyVinyl) && p.level() == BHLevel::Strains && done(p, Type::Level3);
                   },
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

}  // namespace

std::span<const BHTutorialRule> tutorialRules() { return kTutorialRules; }

std::shared_ptr<BHTutorialTask> makeNextTutorialTask(const BHTutorialEvent& event) {
  const auto player = BHProfile::user();
  if (!player) return nullptr;
  // A friend's visit has tasks of its own, and no others.
  if (BHProfile::current() != player) return makeVisitTask(*player, event);
  for (const auto& rule : kTutorialRules) {
    if (rule.event != event.kind) continue;
    if (rule.choose) {
      if (auto task = rule.choose(*player, event)) return task;
    } else if (rule.applies(*player)) {
      return rule.make();
    }
  }
  return nullptr;
}
