#include "catalogue/BHSound.h"

#include <array>
#include <cctype>
#include <string>
#include <unordered_map>

#include "platform/media/Audio.h"

namespace {

constexpr size_t kCount = 255;

// A row names its case twice, as the enumerator and as text, from one macro argument, so the two cannot drift
// apart. Most resource names follow from the case name; the others are given.
struct SoundRow {
  BHSound value;
  std::string_view caseName;
  std::string_view givenName;
  bool hasGivenName;
};

#define RULE(c) \
  SoundRow { BHSound::c, #c, {}, false }
#define NAMED(c, name) \
  SoundRow { BHSound::c, #c, name, true }

constexpr std::array<SoundRow, kCount> kSoundRows{{
    // 0-14
    NAMED(None, ""),
    RULE(AlienDeal),
    RULE(AlienCardClose),
    RULE(AlienCardOpen),
    RULE(Alien1),
    RULE(Alien2),
    RULE(Alien3),
    RULE(Alien4),
    RULE(Alien5),
    RULE(Alien6),
    RULE(Alien7),
    NAMED(AlienFlower, "alien8"),
    NAMED(AlienWheel, "alien9"),
    RULE(DeanAlien),
    RULE(Banknotes),
    // 15-29
    RULE(Barcode),
    RULE(BaseballBatGlassCrackHard),
    RULE(Basketball),
    RULE(FridgeBeer),
    RULE(Ybox),
    RULE(Joint),
    RULE(Bong),
    RULE(Vaporize),
    RULE(AlienPipe),
    RULE(AlienVape),
    RULE(DabShot),
    RULE(HarvestWeed),
    RULE(ClearAwayBox),
    RULE(CuttingDouble),
    RULE(Deal),
    // 30-44
    RULE(DoorClose),
    RULE(DoorKnockAggressive),
    RULE(DoorKnockBoy),
    RULE(DoorKnockGirl),
    RULE(DoorKnockLowRespect),
    RULE(DoorKnockHemp),
    RULE(DoorKnockBike),
    RULE(DoorKnockZombie),
    RULE(DoorKnockSkeleton),
    NAMED(DoorKnockAlienCop, "alien_cop"),
    NAMED(DoorKnockAlienPirates, "alien_pirates"),
    NAMED(DoorKnockBrickbeat1, "brickbeat_01"),
    NAMED(DoorKnockBrickbeat2, "brickbeat_02"),
    RULE(DoorOpen),
    RULE(Fail),
    // 45-59
    RULE(Ferts),
    RULE(Lesson),
    RULE(PillsSwallow),
    RULE(Pills),
    RULE(ScrollLocker),
    RULE(ScrollMainAir),
    RULE(PissOff),
    RULE(PotCrack),
    RULE(SafeClose),
    RULE(SafeOpen),
    RULE(Seeds),
    RULE(ShopOpenComplex),
    RULE(Shotgun),
    RULE(Speeddial),
    RULE(TabClicked),
    // 60-74
    RULE(Take),
    RULE(TapWhenBack),
    RULE(VinylStart),
    RULE(WaterPouringBig),
    RULE(WaterPouringSmall),
    NAMED(WaterPouringXL, "water_pouring_xl"),
    RULE(BankOpenAtm),
    RULE(LockerRoomDoorPullClosed),
    RULE(HighOpen),
    RULE(Moto1),
    RULE(Moto2),
    RULE(SpeechBubbleShown),
    NAMED(Chalk, "chalk_3"),
    RULE(Bonus),
    RULE(Applause),
    // 75-89
    RULE(LevelComplete),
    NAMED(MagicJoint1, "magic_joint_1"),
    NAMED(MagicJoint2, "magic_joint_2"),
    NAMED(MagicJoint3, "magic_joint_3"),
    NAMED(Magic4, "magic_4"),
    NAMED(OpenAchievementsLeaderboards, "open_achievements_leaderboards_popup"),
    NAMED(OpenPlan, "open_plan_popup"),
    RULE(Selector),
    NAMED(SpintTik2, "spin_tik_2"),
    RULE(SpinButton),
    RULE(GuitarChord),
    RULE(TapRoom2),
    RULE(Tap),
    NAMED(BackgrndFirstLocation, "backgrnd_1st_location"),
    RULE(BackgroundLockerRoom),
    // 90-104
    NAMED(BackgroundBackyardLocation, "loc_3"),
    NAMED(BackroundRVLocation, "loc_4"),
    RULE(BackgroundSpacebar),
    RULE(BackgroundSuperpower),
    NAMED(BackgroundDisco, "theme_disco"),
    RULE(Sprinkler),
    RULE(SendGift),
    NAMED(PaperGift, "gift_paper"),
    NAMED(ComicsBackyardMystery, "comics_backyard_frame1_myst"),
    NAMED(ComicsBackyardChain, "comics_backyard_frame2_chain"),
    NAMED(ComicsBackyaedDoor, "comics_backyard_frame3_door"),
    NAMED(ComicsDeaChopper, "comics_dea_frame1_chopper"),
    NAMED(ComicsDeaSwatSyrens, "comics_dea_frame2_sirens"),
    NAMED(ComicsDeaShot, "comics_dea_frame3_shot"),
    NAMED(ComicsLockerRoomThunder, "comics_locker_room_frame1_thunder"),
    // 105-119
    NAMED(ComicsLockerRoomKey, "comics_locker_room_frame2_key"),
    NAMED(ComicsLockerRoomOpen, "comics_locker_room_frame3_open"),
    NAMED(ComicsBanditsGlassBreak, "comics_bandits_frame1_glass_break"),
    NAMED(ComicsBanditsRunaway, "comics_bandits_frame3_runaway"),
    NAMED(ComicsPortalOpen, "comics_portal_frame1_open"),
    NAMED(ComicsPortalExplosions, "comics_portal_frame4_explosions"),
    NAMED(ComicsOpenRv1, "open_rv_comics_1"),
    NAMED(ComicsOlivia1, "olivia_comics_1"),
    NAMED(ComicaOlivia2, "olivia_comics_2"),
    NAMED(ComicsPoliceSirensShort, "comics_police_frame1_sirens_short"),
    NAMED(ComicsPoliceDoor, "comics_police_frame2_door"),
    NAMED(ComicsPoliceWalkieTalkie, "comics_police_frame3_walkie_talkie"),
    NAMED(ComicsIntroBackground, "intro_background"),
    NAMED(IntroComics, "vinyl_neverfeeling"),
    NAMED(BackyardBackSign, "location3to1"),
    // 120-134
    NAMED(Deweed2, "deweed_2"),
    RULE(ShelfTap),
    RULE(WeedMachineOpen),
    RULE(WeedMachineStart),
    RULE(WeedMachineHarvest),
    RULE(OrderFill),
    RULE(Tiki),
    RULE(Bbq2),
    RULE(OvenStart),
    RULE(TinkturaStart),
    RULE(ChocoStart2),
    RULE(PressStart2),
    NAMED(WaxMakerStart, "waxmaker_start"),
    NAMED(WaxMakerTap, "wax_tap"),
    RULE(Balon),
    // 135-149
    RULE(Fan),
    RULE(CrystallizerStart),
    RULE(OvenOpen),
    RULE(HarvestGrinder),
    RULE(HarvestPress),
    RULE(HarvestChoco),
    RULE(HarvestDistillery),
    NAMED(HarvestWaxKit, "harvest_waxkit"),
    RULE(HarvestCrystallizer),
    RULE(BreakCrystal),
    RULE(ZombieClientCardOpen),
    RULE(SpacebarDeviceHarvest),
    NAMED(BigBangCoctailHarvest, "bbcocktail_harvest"),
    RULE(StardustHarvest),
    RULE(JelloHarvest),
    // 150-164
    RULE(GooHarvest),
    RULE(CowHarvest),
    RULE(DeerHarvest),
    RULE(GiftHarvest),
    RULE(SpacebarBubble),
    NAMED(BigBangCocktailUse, "bbcocktail_use"),
    RULE(GooUse),
    RULE(JelloshotUse),
    RULE(StardustUse),
    RULE(SpacebarAddIngredient),
    RULE(AlienXolpo),
    RULE(AlienMeryaclaws),
    RULE(AlienSmuggler),
    RULE(GooOpen),
    RULE(GooStart),
    // 165-179
    RULE(JelloOpen),
    RULE(JelloStart),
    RULE(JelloClose),
    RULE(ShakerStart),
    RULE(CrusherStart),
    RULE(KnifeCut),
    RULE(AsteroidAdd),
    RULE(AsteroidHarvest),
    RULE(AsteroidFly),
    NAMED(SpacebarClientOpen, "sacebar_client_open"),
    RULE(SpacebarClientClose),
    RULE(CowFly),
    RULE(DeerFly),
    RULE(SpaceshipRefuel),
    RULE(SpaceshipBackyard),
    // 180-194
    RULE(SpaceshipSpacebar),
    RULE(ShootPlasmaGun),
    RULE(SpaceshipTravel),
    RULE(JukeboxOpen),
    RULE(Coin),
    RULE(OpenCoinShop),
    RULE(BuyForCoin),
    RULE(RackStartProduction),
    RULE(BuyCash),
    RULE(BuyCash2),
    RULE(RackTap),
    RULE(AddBooster),
    RULE(GoldenJointEffect),
    RULE(Pompoms),
    RULE(Buzzer),
    // 195-209
    RULE(Rim),
    RULE(Throw),
    RULE(Swish),
    NAMED(BasketballGameBackground, "baskteball_background"),
    NAMED(SkatersGameBackground, "skaters_music"),
    RULE(SmokeMask),
    RULE(Swish2),
    RULE(Streak),
    RULE(Tada),
    NAMED(Tada01, "tada_01"),
    RULE(BasketballGameOver),
    RULE(Chameleon),
    RULE(Zipbag),
    RULE(Ice),
    RULE(HashiendaLoop),
    // 210-224
    RULE(HashiendaSpark),
    RULE(Hashienda),
    RULE(IcemakerDoor),
    RULE(IcemakerHarvest),
    RULE(IcemakerLoop),
    RULE(IcemakerStart),
    RULE(MeshBubblehash),
    RULE(MeshHash),
    RULE(PressClose),
    RULE(PressOpen),
    RULE(WasherClose),
    RULE(WasherLoop),
    RULE(WasherOpen),
    RULE(WasherStart),
    RULE(WasherStop),
    // 225-239
    RULE(WasherWater),
    RULE(AddLamp),
    NAMED(RushMode, "jukebox_rushmode"),
    NAMED(NoAdsTap, "button_noads"),
    RULE(VipPackOpen),
    NAMED(SpeakersXP, "speakers_xp"),
    RULE(CodeButton),
    RULE(CodePopup),
    RULE(CodeUnlock),
    NAMED(DoorKnockMarmalade, "marmalade"),
    NAMED(DoorHollowell, "hollowell_doorsound_1"),
    NAMED(BasementWindowOpen, "blinds_open"),
    NAMED(BasementWindowClose, "blinds_close"),
    NAMED(SkatersHitTrash, "skaters_trash"),
    NAMED(SkatersHitPaddle, "skaters_paddle"),
    // 240-254
    NAMED(SkatersHitHatch, "skaters_roadhatch"),
    NAMED(SkatersCollectCoin, "skaters_coin"),
    NAMED(SkatersCollectXP, "skaters_xp"),
    NAMED(SkatersCollectJoint, "skaters_joint"),
    RULE(SkatersJump),
    NAMED(SkatersStartButton, "skaters_play_button"),
    RULE(SkatersSpaceBomb),
    RULE(SkatersSpaceVortex),
    NAMED(EventPopupOpen, "event_open"),
    RULE(EventGoalReached),
    RULE(EventClaim),
    RULE(NewFriendsProfileOpen),
    RULE(NewFriendsSearchOpen),
    RULE(NewFriendsNotificationShow),
    RULE(AlarmLog),
}};

#undef RULE
#undef NAMED

static_assert(catalogue_detail::rowsInCaseOrder(kSoundRows), "one row per case, in declaration order");

size_t indexOf(BHSound sound) { return static_cast<size_t>(sound); }

// Lower snake case: an underscore before every capital but the first; digits stay with the word before them.
std::string snakeCase(std::string_view caseName) {
  std::string out;
  for (size_t i = 0; i < caseName.size(); ++i) {
    const auto c = static_cast<unsigned char>(caseName[i]);
    if (std::isupper(c) && i > 0) out += '_';
    out += static_cast<char>(std::tolower(c));
  }
  return out;
}

const std::array<std::string, kCount>& soundNames() {
  static const auto all = [] {
    std::array<std::string, kCount> out;
    for (const SoundRow& row : kSoundRows) {
      out[indexOf(row.value)] = row.hasGivenName ? std::string(row.givenName) : snakeCase(row.caseName);
    }
    return out;
  }();
  return all;
}

}  // namespace

std::string_view name(BHSound sound) { return soundNames()[indexOf(sound)]; }

std::string_view rawValue(BHSound sound) { return name(sound); }

std::string_view caseName(BHSound sound) { return kSoundRows[indexOf(sound)].caseName; }

template <>
std::optional<BHSound> fromRaw<BHSound>(std::string_view raw) {
  static const auto byName = [] {
    std::unordered_map<std::string_view, BHSound> out;
    for (const SoundRow& row : kSoundRows) out.emplace(soundNames()[indexOf(row.value)], row.value);
    return out;
  }();
  auto found = byName.find(raw);
  if (found == byName.end()) return std::nullopt;
  return found->second;
}

template <>
const std::vector<BHSound>& allCases<BHSound>() {
  static const std::vector<BHSound> all = catalogue_detail::valuesOf(kSoundRows);
  return all;
}

std::optional<std::filesystem::path> resourcePath(BHSound sound) {
  if (sound == BHSound::None) return std::nullopt;
  return plat::AudioClip::locate(name(sound), plat::AudioClip::kEffectTypes);
}
