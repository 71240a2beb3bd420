#pragma once
// The sound catalogue: every effect and music track the game plays is named by one case of BHSound. A case's
// name is the base name of its sound file and of the haptic pattern that goes with the effect. The jukebox's
// own tracks are JukeboxSound of the game catalogue; this header brings it along.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/CatalogueEnum.h"
#include "catalogue/JukeboxSound.h"

// 255 cases in a fixed order (index 0 to 254). Names are unique, so comparing or hashing cases is comparing
// or hashing names.
enum class BHSound : uint8_t {
  // 0-14
  None, AlienDeal, AlienCardClose, AlienCardOpen, Alien1, Alien2, Alien3, Alien4, Alien5, Alien6, Alien7,
  AlienFlower, AlienWheel, DeanAlien, Banknotes,
  // 15-29
  Barcode, BaseballBatGlassCrackHard, Basketball, FridgeBeer, Ybox, Joint, Bong, Vaporize, AlienPipe, AlienVape,
  DabShot, HarvestWeed, ClearAwayBox, CuttingDouble, Deal,
  // 30-44
  DoorClose, DoorKnockAggressive, DoorKnockBoy, DoorKnockGirl, DoorKnockLowRespect, DoorKnockHemp, DoorKnockBike,
  DoorKnockZombie, DoorKnockSkeleton, DoorKnockAlienCop, DoorKnockAlienPirates, DoorKnockBrickbeat1,
  DoorKnockBrickbeat2, DoorOpen, Fail,
  // 45-59
  Ferts, Lesson, PillsSwallow, Pills, ScrollLocker, ScrollMainAir, PissOff, PotCrack, SafeClose, SafeOpen, Seeds,
  ShopOpenComplex, Shotgun, Speeddial, TabClicked,
  // 60-74
  Take, TapWhenBack, VinylStart, WaterPouringBig, WaterPouringSmall, WaterPouringXL, BankOpenAtm,
  LockerRoomDoorPullClosed, HighOpen, Moto1, Moto2, SpeechBubbleShown, Chalk, Bonus, Applause,
  // 75-89
  LevelComplete, MagicJoint1, MagicJoint2, MagicJoint3, Magic4, OpenAchievementsLeaderboards, OpenPlan, Selector,
  SpintTik2, SpinButton, GuitarChord, TapRoom2, Tap, BackgrndFirstLocation, BackgroundLockerRoom,
  // 90-104
  BackgroundBackyardLocation, BackroundRVLocation, BackgroundSpacebar, BackgroundSuperpower, BackgroundDisco,
  Sprinkler, SendGift, PaperGift, ComicsBackyardMystery, ComicsBackyardChain, ComicsBackyaedDoor,
  ComicsDeaChopper, ComicsDeaSwatSyrens, ComicsDeaShot, ComicsLockerRoomThunder,
  // 105-119
  ComicsLockerRoomKey, ComicsLockerRoomOpen, ComicsBanditsGlassBreak, ComicsBanditsRunaway, ComicsPortalOpen,
  ComicsPortalExplosions, ComicsOpenRv1, ComicsOlivia1, ComicaOlivia2, ComicsPoliceSirensShort, ComicsPoliceDoor,
  ComicsPoliceWalkieTalkie, ComicsIntroBackground, IntroComics, BackyardBackSign,
  // 120-134
  Deweed2, ShelfTap, WeedMachineOpen, WeedMachineStart, WeedMachineHarvest, OrderFill, Tiki, Bbq2, OvenStart,
  TinkturaStart, ChocoStart2, PressStart2, WaxMakerStart, WaxMakerTap, Balon,
  // 135-149
  Fan, CrystallizerStart, OvenOpen, HarvestGrinder, HarvestPress, HarvestChoco, HarvestDistillery, HarvestWaxKit,
  HarvestCrystallizer, BreakCrystal, ZombieClientCardOpen, SpacebarDeviceHarvest, BigBangCoctailHarvest,
  StardustHarvest, JelloHarvest,
  // 150-164
  GooHarvest, CowHarvest, DeerHarvest, GiftHarvest, SpacebarBubble, BigBangCocktailUse, GooUse, JelloshotUse,
  StardustUse, SpacebarAddIngredient, AlienXolpo, AlienMeryaclaws, AlienSmuggler, GooOpen, GooStart,
  // 165-179
  JelloOpen, JelloStart, JelloClose, ShakerStart, CrusherStart, KnifeCut, AsteroidAdd, AsteroidHarvest,
  AsteroidFly, SpacebarClientOpen, SpacebarClientClose, CowFly, DeerFly, SpaceshipRefuel, SpaceshipBackyard,
  // 180-194
  SpaceshipSpacebar, ShootPlasmaGun, SpaceshipTravel, JukeboxOpen, Coin, OpenCoinShop, BuyForCoin,
  RackStartProduction, BuyCash, BuyCash2, RackTap, AddBooster, GoldenJointEffect, Pompoms, Buzzer,
  // 195-209
  Rim, Throw, Swish, BasketballGameBackground, SkatersGameBackground, SmokeMask, Swish2, Streak, Tada, Tada01,
  BasketballGameOver, Chameleon, Zipbag, Ice, HashiendaLoop,
  // 210-224
  HashiendaSpark, Hashienda, IcemakerDoor, IcemakerHarvest, IcemakerLoop, IcemakerStart, MeshBubblehash, MeshHash,
  PressClose, PressOpen, WasherClose, WasherLoop, WasherOpen, WasherStart, WasherStop,
  // 225-239
  WasherWater, AddLamp, RushMode, NoAdsTap, VipPackOpen, SpeakersXP, CodeButton, CodePopup, CodeUnlock,
  DoorKnockMarmalade, DoorHollowell, BasementWindowOpen, BasementWindowClose, SkatersHitTrash, SkatersHitPaddle,
  // 240-254
  SkatersHitHatch, SkatersCollectCoin, SkatersCollectXP, SkatersCollectJoint, SkatersJump, SkatersStartButton,
  SkatersSpaceBomb, SkatersSpaceVortex, EventPopupOpen, EventGoalReached, EventClaim, NewFriendsProfileOpen,
  NewFriendsSearchOpen, NewFriendsNotificationShow, AlarmLog,
};

// `BHSound.name`: the resource name; the empty text for None (no sound).
std::string_view name(BHSound sound);
std::string_view rawValue(BHSound sound);  // the same text
// `BHSound.initFromName`: the case whose name is exactly `raw` (case-sensitive); "" is None.
template <>
std::optional<BHSound> fromRaw<BHSound>(std::string_view raw);
// Every case in declaration order.
template <>
const std::vector<BHSound>& allCases<BHSound>();
// The case as written in code ("DoorOpen"), for logs and messages.
std::string_view caseName(BHSound sound);

// `BHSound.resourcePath`: the sound's file in the bundle's sounds, ".aifc" before ".mp3". A sound that the
// resources' sound catalogue lists without a file gets the path of its silent placeholder; otherwise nullopt
// (journal "sound"/"missing"). None has no file and asks for none.
std::optional<std::filesystem::path> resourcePath(BHSound sound);
