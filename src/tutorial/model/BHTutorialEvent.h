#pragma once
// The events that drive the tutorial. Screens, managers and models across the game send them on
// tutorialEventSubject() (tutorial/BHTutorialEvents.h). Five cases carry a payload; two events are equal when
// they are the same case, whatever their payloads, so a case can key a table and match every event of that case.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "catalogue/BHClient.h"

#define BH_TUTORIAL_EVENT_CASES(X)           \
  X(GameStarted)                             \
  X(ScrollChanged)                           \
  X(RoomChanged)                             \
  X(GoHome)                                  \
  X(GoToFriendsClicked)                      \
  X(FriendVisit)                             \
  X(FriendVisitWeedRoom)                     \
  X(FriendVisitLockerRoom)                   \
  X(OpenMap)                                 \
  X(ReturnToGame)                            \
  X(ConnectFacebook)                         \
  X(NewLevel)                                \
  X(NewLevelControllerDismissed)             \
  X(NewLevelStarted)                         \
  X(HighChanged)                             \
  X(SuperpowerStarted)                       \
  X(BlackboardPopupClose)                    \
  X(RefreshInfoTap)                          \
  X(NoEnergyPopupClose)                      \
  X(GetEnergyFromFridge)                     \
  X(HpLeafTap)                               \
  X(OnActivate)                              \
  X(BubbleClose)                             \
  X(BubbleDisappear)                         \
  X(PlantSeeded)                             \
  X(SeedsOffered)                            \
  X(PlantWatered)                            \
  X(MaxWater)                                \
  X(AllWaterGone)                            \
  X(SelectedFertilizer)                      \
  X(PlantStageChanged)                       \
  X(PlantMaxStage)                           \
  X(PlantCut)                                \
  X(PlantHarvested)                          \
  X(PotCracked)                              \
  X(ShowRemovePotDialog)                     \
  X(PotOnScreen)                             \
  X(PotOffScreen)                            \
  X(CheckOutBackBoard)                       \
  X(TapOnRack)                               \
  X(Room2Opened)                             \
  X(AlienPlantInstalled)                     \
  X(AlienPlantWatered)                       \
  X(AlienPlantNeedWater)                     \
  X(AlienPlantGrown)                         \
  X(AlienPlantHarvested)                     \
  X(BurntAlienWeed)                          \
  X(RemoveBoxesInfoTap)                      \
  X(BushTap)                                 \
  X(FirstBush)                               \
  X(UWeedStage1)                             \
  X(UWeedStage2)                             \
  X(UWeedStage3)                             \
  X(Deweeded)                                \
  X(PlantBackyardStrains)                    \
  X(FixAndroidSign)                          \
  X(RVTap)                                   \
  X(SprinklerBought)                         \
  X(SprinklerUsed)                           \
  X(UfoPadRaysTap)                           \
  X(SpacebarInfo)                            \
  X(BackyardDoorTap)                         \
  X(ClientCame)                              \
  X(DoorVisible)                             \
  X(KnockTheDoor)                            \
  X(DeanCame)                                \
  X(ClientTap)                               \
  X(ClientServed)                            \
  X(ClientMissed)                            \
  X(ClientPissOff)                           \
  X(RollJoint)                               \
  X(UsedPhone)                               \
  X(UsedLicense)                             \
  X(UsedGun)                                 \
  X(UsedPlasmaGun)                           \
  X(SpaVoucherUsed)                          \
  X(FirstVisitAlienClient)                   \
  X(AlienMissed)                             \
  X(UnsuccessfulRobbery)                     \
  X(FridgeBought)                            \
  X(TurntableBought)                         \
  X(WeedMachineBought)                       \
  X(BushWeedBought)                          \
  X(PlasticPotBought)                        \
  X(FloorBought)                             \
  X(FTSWallBought)                           \
  X(RastaWallBought)                         \
  X(HighTechWallBought)                      \
  X(SofaBought)                              \
  X(CouchBought)                             \
  X(LeatherCouchBought)                      \
  X(GraffitiBought)                          \
  X(SpeakersBought)                          \
  X(VinylShelfTap)                           \
  X(PlayVinyl)                               \
  X(BuyVinyl)                                \
  X(BongTap)                                 \
  X(VapeTap)                                 \
  X(AlienVapeTap)                            \
  X(DabRigTap)                               \
  X(JukeboxTap)                              \
  X(MedcabinetTap)                           \
  X(FourTwentyCakeTap)                       \
  X(BasketbalGameBought)                     \
  X(StartBasketballGame)                     \
  X(SwipeToShoot)                            \
  X(RVOpen)                                  \
  X(SpaceshipInBarTap)                       \
  X(SpacebarOpen)                            \
  X(SpacebarUnlock)                          \
  X(RackTap)                                 \
  X(TapOnRack1)                              \
  X(TapOnRack2)                              \
  X(TapOnRack3)                              \
  X(RackStartNeded)                          \
  X(WeedMachineTapInProgress)                \
  X(GrinderBought)                           \
  X(GrinderTap)                              \
  X(GrinderBluntwrapAdded)                   \
  X(GrinderWeedAdded)                        \
  X(GrinderBluntRolled)                      \
  X(GrinderHarvest)                          \
  X(PressBought)                             \
  X(PressTap)                                \
  X(PressParchmentAdded)                     \
  X(PressWeedAdded)                          \
  X(PressParchmentFolded)                    \
  X(PressProductionStarted)                  \
  X(PressProductionFinished)                 \
  X(PressHarvest)                            \
  X(OvenBought)                              \
  X(OvenTap)                                 \
  X(OvenBakingFormPut)                       \
  X(OvenBakingMixAdded)                      \
  X(OvenAlienWeedAdded)                      \
  X(OvenProductionStarted)                   \
  X(OvenProductionFinished)                  \
  X(OvenHarvest)                             \
  X(WaxKitBought)                            \
  X(WaxKitTap)                               \
  X(WaxKitGasAdded)                          \
  X(WaxKitWeedAdded)                         \
  X(WaxKitAlienWeedAdded)                    \
  X(WaxKitProductionStarted)                 \
  X(WaxKitProductionTimeFinished)            \
  X(WaxKitProductionFinished)                \
  X(WaxkitHarvest)                           \
  X(TinctureBought)                          \
  X(TinctureTap)                             \
  X(TinctureWaterAdded)                      \
  X(TinctureWeedAdded)                       \
  X(TinctureProductionStarted)               \
  X(TinctureProductionFinished)              \
  X(TinctureHarvest)                         \
  X(ChocoBought)                             \
  X(ChocoTap)                                \
  X(ChocoCocoaAdded)                         \
  X(ChocoMilkAdded)                          \
  X(ChocoWeedAdded)                          \
  X(ChocoAlienWeedAdded)                     \
  X(ChocoProductionStarted)                  \
  X(ChocoProductionFinished)                 \
  X(ChocoHarvest)                            \
  X(SpaceCrystallizerBought)                 \
  X(SpaceCrystallizerTap)                    \
  X(SpaceCrystallizerWeedAdded)              \
  X(SpaceCrystallizerAlienWeedAdded)         \
  X(SpaceCrystallizerAlienFertilizerAdded)   \
  X(SpaceCrystallizerProductionStarted)      \
  X(SpaceCrystallizerHalfTimeOver)           \
  X(SpaceCrystallizerRoidsAdded)             \
  X(SpaceCrystallizerProductionTimeFinished) \
  X(SpaceCrystallizerProductionFinished)     \
  X(SpaceCrystallizerHarvest)                \
  X(JelloFreezerBought)                      \
  X(JelloFreezerTap)                         \
  X(JelloFreezerJelloShotFormPut)            \
  X(JelloFreezerWaterAdded)                  \
  X(JelloFreezerTinctureAdded)               \
  X(JelloFreezerProductionStarted)           \
  X(JelloFreezerHalfTimeOver)                \
  X(JelloFreezerRoidsAdded)                  \
  X(JelloFreezerProductionFinished)          \
  X(JelloFreezerHarvest)                     \
  X(AlienGrinderBought)                      \
  X(AlienGrinderTap)                         \
  X(AlienGrinderBluntwrapAdded)              \
  X(AlienGrinderAlienWeedAdded)              \
  X(AlienGrinderRosinAdded)                  \
  X(AlienGrinderBluntRolled)                 \
  X(AlienGrinderHarvest)                     \
  X(CrusherBought)                           \
  X(CrusherTap)                              \
  X(CrusherVialPut)                          \
  X(CrusherWaxAdded)                         \
  X(CrusherCrystalAdded)                     \
  X(CrusherProductionStarted)                \
  X(CrusherHalfTimeOver)                     \
  X(CrusherRoidsAdded)                       \
  X(CrusherProductionFinished)               \
  X(CrusherHarvest)                          \
  X(VacuumizerBought)                        \
  X(VacuumizerTap)                           \
  X(VacuumizerWaterAdded)                    \
  X(VacuumizerSpacecakeAdded)                \
  X(VacuumizerProductionStarted)             \
  X(VacuumizerHalfTimeOver)                  \
  X(VacuumizerRoidsAdded)                    \
  X(VacuumizerProductionFinished)            \
  X(VacuumizerHarvest)                       \
  X(ShakerBought)                            \
  X(ShakerTap)                               \
  X(ShakerCrystalAdded)                      \
  X(ShakerChocoAdded)                        \
  X(ShakerWaterAdded)                        \
  X(ShakerProductionStarted)                 \
  X(ShakerHalfTimeOver)                      \
  X(ShakerRoidsAdded)                        \
  X(ShakerProductionFinished)                \
  X(ShakerHarvest)                           \
  X(GoldGrinderBought)                       \
  X(GoldGrinderTap)                          \
  X(GoldGrinderGoldenPaperAdded)             \
  X(GoldGrinderWeedAdded)                    \
  X(GoldGrinderBluntRolled)                  \
  X(GoldGrinderHarvest)                      \
  X(VibroNoneTip)                            \
  X(VibroNoDoorTip)                          \
  X(VibroAllTip)                             \
  X(SpeakersCustomizeChangeTip)              \
  X(SpeakersWhatsNewTip)                     \
  X(SpeakersMaxXpTip)                        \
  X(BasementHashTip)                         \
  X(BasementBubbleHashTip)                   \
  X(BasementHashSwipeTip)                    \
  X(BasementHashpotsSwipeTip)                \
  X(BasementBundle1Full)                     \
  X(BasementBundle2Full)                     \
  X(BasementCodeTip)                         \
  X(BasementNoCodeTip)                       \
  X(NoFriendMoneyCollect)                    \
  X(HintOnTapGun)                            \
  X(HintOnTapAlienGun)                       \
  X(HintOnTapUniversalTranslator)            \
  X(HintOnTapLicense)                        \
  X(HintOnTapSeveredHand)                    \
  X(HintOnTapBurner)                         \
  X(HintOnTapSafe)                           \
  X(HintOnTapAlienSafe)                      \
  X(HintOnTapSpeakers)

struct BHTutorialEvent {
  enum class Kind : uint8_t {
#define BH_TUTORIAL_EVENT_ENUM(name) name,
    BH_TUTORIAL_EVENT_CASES(BH_TUTORIAL_EVENT_ENUM)
#undef BH_TUTORIAL_EVENT_ENUM
  };

  // An event without payload (or with its payload left at zero).
  BHTutorialEvent(Kind k) : kind(k) {}
  static BHTutorialEvent scrollChanged(double minPx, double maxPx, double currentPos) {
    BHTutorialEvent event(Kind::ScrollChanged);
    event.minPx = minPx;
    event.maxPx = maxPx;
    event.currentPos = currentPos;
    return event;
  }
  static BHTutorialEvent clientServed(BHClient client) {
    BHTutorialEvent event(Kind::ClientServed);
    event.client = client;
    return event;
  }
  static BHTutorialEvent clientMissed(int64_t activeClients) {
    BHTutorialEvent event(Kind::ClientMissed);
    event.activeClients = activeClients;
    return event;
  }
  static BHTutorialEvent highChanged(int64_t high, int64_t prevHight) {
    BHTutorialEvent event(Kind::HighChanged);
    event.high = high;
    event.prevHight = prevHight;
    return event;
  }
  static BHTutorialEvent doorVisible(bool visible, int64_t clientsCount) {
    BHTutorialEvent event(Kind::DoorVisible);
    event.visible = visible;
    event.clientsCount = clientsCount;
    return event;
  }

  Kind kind;
  double minPx = 0, maxPx = 0, currentPos = 0;  // ScrollChanged
  BHClient client{};                            // ClientServed
  int64_t activeClients = 0;                    // ClientMissed
  int64_t high = 0, prevHight = 0;              // HighChanged
  bool visible = false;                         // DoorVisible
  int64_t clientsCount = 0;                     // DoorVisible

  bool operator==(const BHTutorialEvent& other) const { return kind == other.kind; }
  // Whether the case is one of the five that carry a payload (whatever the payload's values).
  bool hasPayload() const {
    return kind == Kind::ScrollChanged || kind == Kind::ClientServed || kind == Kind::ClientMissed ||
           kind == Kind::HighChanged || kind == Kind::DoorVisible;
  }
};

// The number of cases.
inline constexpr size_t kTutorialEventCaseCount = 0
#define BH_TUTORIAL_EVENT_COUNT(name) +1
    BH_TUTORIAL_EVENT_CASES(BH_TUTORIAL_EVENT_COUNT)
#undef BH_TUTORIAL_EVENT_COUNT
    ;

// The case name ("BubbleClose", ...).
std::string_view name(BHTutorialEvent::Kind kind);

template <>
struct std::hash<BHTutorialEvent> {
  size_t operator()(const BHTutorialEvent& event) const noexcept { return static_cast<size_t>(event.kind); }
};
