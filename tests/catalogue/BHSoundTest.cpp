#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/BHSound.h"
#include "platform/core/Bundle.h"
#include "platform/core/Journal.h"
#include "platform/media/Audio.h"
#include "support/GameTest.h"
#include "support/TempDir.h"

// Failures name the case rather than its number.
static void PrintTo(BHSound sound, std::ostream* os) { *os << caseName(sound); }

namespace {

namespace fs = std::filesystem;
using Sound = BHSound;

struct Entry {
  BHSound sound;
  std::string_view file;
};

// Every case in declaration order with the base name of its file.
const std::vector<Entry> kCatalogue = {
    // 0-14
    {Sound::None, ""},
    {Sound::AlienDeal, "alien_deal"},
    {Sound::AlienCardClose, "alien_card_close"},
    {Sound::AlienCardOpen, "alien_card_open"},
    {Sound::Alien1, "alien1"},
    {Sound::Alien2, "alien2"},
    {Sound::Alien3, "alien3"},
    {Sound::Alien4, "alien4"},
    {Sound::Alien5, "alien5"},
    {Sound::Alien6, "alien6"},
    {Sound::Alien7, "alien7"},
    {Sound::AlienFlower, "alien8"},
    {Sound::AlienWheel, "alien9"},
    {Sound::DeanAlien, "dean_alien"},
    {Sound::Banknotes, "banknotes"},
    // 15-29
    {Sound::Barcode, "barcode"},
    {Sound::BaseballBatGlassCrackHard, "baseball_bat_glass_crack_hard"},
    {Sound::Basketball, "basketball"},
    {Sound::FridgeBeer, "fridge_beer"},
    {Sound::Ybox, "ybox"},
    {Sound::Joint, "joint"},
    {Sound::Bong, "bong"},
    {Sound::Vaporize, "vaporize"},
    {Sound::AlienPipe, "alien_pipe"},
    {Sound::AlienVape, "alien_vape"},
    {Sound::DabShot, "dab_shot"},
    {Sound::HarvestWeed, "harvest_weed"},
    {Sound::ClearAwayBox, "clear_away_box"},
    {Sound::CuttingDouble, "cutting_double"},
    {Sound::Deal, "deal"},
    // 30-44
    {Sound::DoorClose, "door_close"},
    {Sound::DoorKnockAggressive, "door_knock_aggressive"},
    {Sound::DoorKnockBoy, "door_knock_boy"},
    {Sound::DoorKnockGirl, "door_knock_girl"},
    {Sound::DoorKnockLowRespect, "door_knock_low_respect"},
    {Sound::DoorKnockHemp, "door_knock_hemp"},
    {Sound::DoorKnockBike, "door_knock_bike"},
    {Sound::DoorKnockZombie, "door_knock_zombie"},
    {Sound::DoorKnockSkeleton, "door_knock_skeleton"},
    {Sound::DoorKnockAlienCop, "alien_cop"},
    {Sound::DoorKnockAlienPirates, "alien_pirates"},
    {Sound::DoorKnockBrickbeat1, "brickbeat_01"},
    {Sound::DoorKnockBrickbeat2, "brickbeat_02"},
    {Sound::DoorOpen, "door_open"},
    {Sound::Fail, "fail"},
    // 45-59
    {Sound::Ferts, "ferts"},
    {Sound::Lesson, "lesson"},
    {Sound::PillsSwallow, "pills_swallow"},
    {Sound::Pills, "pills"},
    {Sound::ScrollLocker, "scroll_locker"},
    {Sound::ScrollMainAir, "scroll_main_air"},
    {Sound::PissOff, "piss_off"},
    {Sound::PotCrack, "pot_crack"},
    {Sound::SafeClose, "safe_close"},
    {Sound::SafeOpen, "safe_open"},
    {Sound::Seeds, "seeds"},
    {Sound::ShopOpenComplex, "shop_open_complex"},
    {Sound::Shotgun, "shotgun"},
    {Sound::Speeddial, "speeddial"},
    {Sound::TabClicked, "tab_clicked"},
    // 60-74
    {Sound::Take, "take"},
    {Sound::TapWhenBack, "tap_when_back"},
    {Sound::VinylStart, "vinyl_start"},
    {Sound::WaterPouringBig, "water_pouring_big"},
    {Sound::WaterPouringSmall, "water_pouring_small"},
    {Sound::WaterPouringXL, "water_pouring_xl"},
    {Sound::BankOpenAtm, "bank_open_atm"},
    {Sound::LockerRoomDoorPullClosed, "locker_room_door_pull_closed"},
    {Sound::HighOpen, "high_open"},
    {Sound::Moto1, "moto1"},
    {Sound::Moto2, "moto2"},
    {Sound::SpeechBubbleShown, "speech_bubble_shown"},
    {Sound::Chalk, "chalk_3"},
    {Sound::Bonus, "bonus"},
    {Sound::Applause, "applause"},
    // 75-89
    {Sound::LevelComplete, "level_complete"},
    {Sound::MagicJoint1, "magic_joint_1"},
    {Sound::MagicJoint2, "magic_joint_2"},
    {Sound::MagicJoint3, "magic_joint_3"},
    {Sound::Magic4, "magic_4"},
    {Sound::OpenAchievementsLeaderboards, "open_achievements_leaderboards_popup"},
    {Sound::OpenPlan, "open_plan_popup"},
    {Sound::Selector, "selector"},
    {Sound::SpintTik2, "spin_tik_2"},
    {Sound::SpinButton, "spin_button"},
    {Sound::GuitarChord, "guitar_chord"},
    {Sound::TapRoom2, "tap_room2"},
    {Sound::Tap, "tap"},
    {Sound::BackgrndFirstLocation, "backgrnd_1st_location"},
    {Sound::BackgroundLockerRoom, "background_locker_room"},
    // 90-104
    {Sound::BackgroundBackyardLocation, "loc_3"},
    {Sound::BackroundRVLocation, "loc_4"},
    {Sound::BackgroundSpacebar, "background_spacebar"},
    {Sound::BackgroundSuperpower, "background_superpower"},
    {Sound::BackgroundDisco, "theme_disco"},
    {Sound::Sprinkler, "sprinkler"},
    {Sound::SendGift, "send_gift"},
    {Sound::PaperGift, "gift_paper"},
    {Sound::ComicsBackyardMystery, "comics_backyard_frame1_myst"},
    {Sound::ComicsBackyardChain, "comics_backyard_frame2_chain"},
    {Sound::ComicsBackyaedDoor, "comics_backyard_frame3_door"},
    {Sound::ComicsDeaChopper, "comics_dea_frame1_chopper"},
    {Sound::ComicsDeaSwatSyrens, "comics_dea_frame2_sirens"},
    {Sound::ComicsDeaShot, "comics_dea_frame3_shot"},
    {Sound::ComicsLockerRoomThunder, "comics_locker_room_frame1_thunder"},
    // 105-119
    {Sound::ComicsLockerRoomKey, "comics_locker_room_frame2_key"},
    {Sound::ComicsLockerRoomOpen, "comics_locker_room_frame3_open"},
    {Sound::ComicsBanditsGlassBreak, "comics_bandits_frame1_glass_break"},
    {Sound::ComicsBanditsRunaway, "comics_bandits_frame3_runaway"},
    {Sound::ComicsPortalOpen, "comics_portal_frame1_open"},
    {Sound::ComicsPortalExplosions, "comics_portal_frame4_explosions"},
    {Sound::ComicsOpenRv1, "open_rv_comics_1"},
    {Sound::ComicsOlivia1, "olivia_comics_1"},
    {Sound::ComicaOlivia2, "olivia_comics_2"},
    {Sound::ComicsPoliceSirensShort, "comics_police_frame1_sirens_short"},
    {Sound::ComicsPoliceDoor, "comics_police_frame2_door"},
    {Sound::ComicsPoliceWalkieTalkie, "comics_police_frame3_walkie_talkie"},
    {Sound::ComicsIntroBackground, "intro_background"},
    {Sound::IntroComics, "vinyl_neverfeeling"},
    {Sound::BackyardBackSign, "location3to1"},
    // 120-134
    {Sound::Deweed2, "deweed_2"},
    {Sound::ShelfTap, "shelf_tap"},
    {Sound::WeedMachineOpen, "weed_machine_open"},
    {Sound::WeedMachineStart, "weed_machine_start"},
    {Sound::WeedMachineHarvest, "weed_machine_harvest"},
    {Sound::OrderFill, "order_fill"},
    {Sound::Tiki, "tiki"},
    {Sound::Bbq2, "bbq2"},
    {Sound::OvenStart, "oven_start"},
    {Sound::TinkturaStart, "tinktura_start"},
    {Sound::ChocoStart2, "choco_start2"},
    {Sound::PressStart2, "press_start2"},
    {Sound::WaxMakerStart, "waxmaker_start"},
    {Sound::WaxMakerTap, "wax_tap"},
    {Sound::Balon, "balon"},
    // 135-149
    {Sound::Fan, "fan"},
    {Sound::CrystallizerStart, "crystallizer_start"},
    {Sound::OvenOpen, "oven_open"},
    {Sound::HarvestGrinder, "harvest_grinder"},
    {Sound::HarvestPress, "harvest_press"},
    {Sound::HarvestChoco, "harvest_choco"},
    {Sound::HarvestDistillery, "harvest_distillery"},
    {Sound::HarvestWaxKit, "harvest_waxkit"},
    {Sound::HarvestCrystallizer, "harvest_crystallizer"},
    {Sound::BreakCrystal, "break_crystal"},
    {Sound::ZombieClientCardOpen, "zombie_client_card_open"},
    {Sound::SpacebarDeviceHarvest, "spacebar_device_harvest"},
    {Sound::BigBangCoctailHarvest, "bbcocktail_harvest"},
    {Sound::StardustHarvest, "stardust_harvest"},
    {Sound::JelloHarvest, "jello_harvest"},
    // 150-164
    {Sound::GooHarvest, "goo_harvest"},
    {Sound::CowHarvest, "cow_harvest"},
    {Sound::DeerHarvest, "deer_harvest"},
    {Sound::GiftHarvest, "gift_harvest"},
    {Sound::SpacebarBubble, "spacebar_bubble"},
    {Sound::BigBangCocktailUse, "bbcocktail_use"},
    {Sound::GooUse, "goo_use"},
    {Sound::JelloshotUse, "jelloshot_use"},
    {Sound::StardustUse, "stardust_use"},
    {Sound::SpacebarAddIngredient, "spacebar_add_ingredient"},
    {Sound::AlienXolpo, "alien_xolpo"},
    {Sound::AlienMeryaclaws, "alien_meryaclaws"},
    {Sound::AlienSmuggler, "alien_smuggler"},
    {Sound::GooOpen, "goo_open"},
    {Sound::GooStart, "goo_start"},
    // 165-179
    {Sound::JelloOpen, "jello_open"},
    {Sound::JelloStart, "jello_start"},
    {Sound::JelloClose, "jello_close"},
    {Sound::ShakerStart, "shaker_start"},
    {Sound::CrusherStart, "crusher_start"},
    {Sound::KnifeCut, "knife_cut"},
    {Sound::AsteroidAdd, "asteroid_add"},
    {Sound::AsteroidHarvest, "asteroid_harvest"},
    {Sound::AsteroidFly, "asteroid_fly"},
    {Sound::SpacebarClientOpen, "sacebar_client_open"},
    {Sound::SpacebarClientClose, "spacebar_client_close"},
    {Sound::CowFly, "cow_fly"},
    {Sound::DeerFly, "deer_fly"},
    {Sound::SpaceshipRefuel, "spaceship_refuel"},
    {Sound::SpaceshipBackyard, "spaceship_backyard"},
    // 180-194
    {Sound::SpaceshipSpacebar, "spaceship_spacebar"},
    {Sound::ShootPlasmaGun, "shoot_plasma_gun"},
    {Sound::SpaceshipTravel, "spaceship_travel"},
    {Sound::JukeboxOpen, "jukebox_open"},
    {Sound::Coin, "coin"},
    {Sound::OpenCoinShop, "open_coin_shop"},
    {Sound::BuyForCoin, "buy_for_coin"},
    {Sound::RackStartProduction, "rack_start_production"},
    {Sound::BuyCash, "buy_cash"},
    {Sound::BuyCash2, "buy_cash2"},
    {Sound::RackTap, "rack_tap"},
    {Sound::AddBooster, "add_booster"},
    {Sound::GoldenJointEffect, "golden_joint_effect"},
    {Sound::Pompoms, "pompoms"},
    {Sound::Buzzer, "buzzer"},
    // 195-209
    {Sound::Rim, "rim"},
    {Sound::Throw, "throw"},
    {Sound::Swish, "swish"},
    {Sound::BasketballGameBackground, "baskteball_background"},
    {Sound::SkatersGameBackground, "skaters_music"},
    {Sound::SmokeMask, "smoke_mask"},
    {Sound::Swish2, "swish2"},
    {Sound::Streak, "streak"},
    {Sound::Tada, "tada"},
    {Sound::Tada01, "tada_01"},
    {Sound::BasketballGameOver, "basketball_game_over"},
    {Sound::Chameleon, "chameleon"},
    {Sound::Zipbag, "zipbag"},
    {Sound::Ice, "ice"},
    {Sound::HashiendaLoop, "hashienda_loop"},
    // 210-224
    {Sound::HashiendaSpark, "hashienda_spark"},
    {Sound::Hashienda, "hashienda"},
    {Sound::IcemakerDoor, "icemaker_door"},
    {Sound::IcemakerHarvest, "icemaker_harvest"},
    {Sound::IcemakerLoop, "icemaker_loop"},
    {Sound::IcemakerStart, "icemaker_start"},
    {Sound::MeshBubblehash, "mesh_bubblehash"},
    {Sound::MeshHash, "mesh_hash"},
    {Sound::PressClose, "press_close"},
    {Sound::PressOpen, "press_open"},
    {Sound::WasherClose, "washer_close"},
    {Sound::WasherLoop, "washer_loop"},
    {Sound::WasherOpen, "washer_open"},
    {Sound::WasherStart, "washer_start"},
    {Sound::WasherStop, "washer_stop"},
    // 225-239
    {Sound::WasherWater, "washer_water"},
    {Sound::AddLamp, "add_lamp"},
    {Sound::RushMode, "jukebox_rushmode"},
    {Sound::NoAdsTap, "button_noads"},
    {Sound::VipPackOpen, "vip_pack_open"},
    {Sound::SpeakersXP, "speakers_xp"},
    {Sound::CodeButton, "code_button"},
    {Sound::CodePopup, "code_popup"},
    {Sound::CodeUnlock, "code_unlock"},
    {Sound::DoorKnockMarmalade, "marmalade"},
    {Sound::DoorHollowell, "hollowell_doorsound_1"},
    {Sound::BasementWindowOpen, "blinds_open"},
    {Sound::BasementWindowClose, "blinds_close"},
    {Sound::SkatersHitTrash, "skaters_trash"},
    {Sound::SkatersHitPaddle, "skaters_paddle"},
    // 240-254
    {Sound::SkatersHitHatch, "skaters_roadhatch"},
    {Sound::SkatersCollectCoin, "skaters_coin"},
    {Sound::SkatersCollectXP, "skaters_xp"},
    {Sound::SkatersCollectJoint, "skaters_joint"},
    {Sound::SkatersJump, "skaters_jump"},
    {Sound::SkatersStartButton, "skaters_play_button"},
    {Sound::SkatersSpaceBomb, "skaters_space_bomb"},
    {Sound::SkatersSpaceVortex, "skaters_space_vortex"},
    {Sound::EventPopupOpen, "event_open"},
    {Sound::EventGoalReached, "event_goal_reached"},
    {Sound::EventClaim, "event_claim"},
    {Sound::NewFriendsProfileOpen, "new_friends_profile_open"},
    {Sound::NewFriendsSearchOpen, "new_friends_search_open"},
    {Sound::NewFriendsNotificationShow, "new_friends_notification_show"},
    {Sound::AlarmLog, "alarm_log"},
};

TEST(BHSound, EveryCaseInOrderWithItsFileName) {
  ASSERT_EQ(kCatalogue.size(), 255u);
  ASSERT_EQ(allCases<BHSound>().size(), 255u);
  for (size_t i = 0; i < kCatalogue.size(); ++i) {
    const Entry& e = kCatalogue[i];
    SCOPED_TRACE(testing::Message() << "#" << i << " \"" << e.file << "\"");
    EXPECT_EQ(static_cast<size_t>(e.sound), i);
    EXPECT_EQ(allCases<BHSound>()[i], e.sound);
    EXPECT_EQ(name(e.sound), e.file);
    EXPECT_EQ(rawValue(e.sound), e.file);
    EXPECT_EQ(fromRaw<BHSound>(e.file), e.sound);
  }
}

TEST(BHSound, NamesAreUnique) {
  std::set<std::string_view> names;
  for (BHSound s : allCases<BHSound>()) names.insert(name(s));
  EXPECT_EQ(names.size(), 255u);
}

TEST(BHSound, LookUpIsExact) {
  EXPECT_EQ(fromRaw<BHSound>(""), BHSound::None);
  EXPECT_EQ(fromRaw<BHSound>("tap"), BHSound::Tap);
  EXPECT_EQ(fromRaw<BHSound>("sacebar_client_open"), BHSound::SpacebarClientOpen);
  EXPECT_EQ(fromRaw<BHSound>("baskteball_background"), BHSound::BasketballGameBackground);
  EXPECT_EQ(fromRaw<BHSound>("backgrnd_1st_location"), BHSound::BackgrndFirstLocation);
  for (std::string_view unknown :
       {"Tap", "TAP", " tap", "tap ", "tap.aifc", "None", "none", "DoorOpen", "spacebar_client_open",
        "basketball_background", "background_1st_location", "alien_flower", "water_pouring_x_l", "tada01",
        "jukebox_dubstep", "vinyl_reggae", "tap_pattern"}) {
    EXPECT_EQ(fromRaw<BHSound>(unknown), std::nullopt) << unknown;
  }
}

// One file serves the basement's music and a jukebox track.
TEST(BHSound, RushModeIsAlsoAJukeboxTrack) {
  EXPECT_EQ(fromRaw<BHSound>("jukebox_rushmode"), BHSound::RushMode);
  EXPECT_EQ(fromRaw<JukeboxSound>("jukebox_rushmode"), JukeboxSound::rushmode);
}

class BHSoundFileTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    savedRoot_ = plat::Bundle::main().root();
    fs::create_directories(dir_ / "sounds");
    plat::Bundle::setRoot(dir_.path());
    plat::AudioClip::clearCache();
  }
  void TearDown() override {
    plat::AudioClip::clearCache();
    plat::Bundle::setRoot(savedRoot_);
    GameTest::TearDown();
  }
  fs::path touch(const std::string& file) {
    fs::path p = dir_ / "sounds" / file;
    std::ofstream(p) << "x";
    return p;
  }

  testing_support::TempDir dir_;
  fs::path savedRoot_;
};

TEST_F(BHSoundFileTest, ResourcePathPrefersAiffcThenMp3) {
  const fs::path tapAifc = touch("tap.aifc");
  touch("tap.mp3");
  const fs::path doorMp3 = touch("door_open.mp3");
  EXPECT_EQ(resourcePath(BHSound::Tap), tapAifc);
  EXPECT_EQ(resourcePath(BHSound::DoorOpen), doorMp3);
  EXPECT_EQ(resourcePath(BHSound::Coin), std::nullopt);
  EXPECT_TRUE(plat::Journal::shared().has("sound", "missing"));
}

TEST_F(BHSoundFileTest, NoneHasNoFileAndAsksForNone) {
  touch(".aifc");
  EXPECT_EQ(resourcePath(BHSound::None), std::nullopt);
  EXPECT_TRUE(plat::Journal::shared().entries("sound").empty());
}

TEST_F(BHSoundFileTest, CataloguedSoundWithoutFileHasItsPlaceholderPath) {
  std::ofstream(dir_ / "sounds" / "catalog.txt") << "level_complete 4.5\n";
  auto path = resourcePath(BHSound::LevelComplete);
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(path->filename(), "level_complete.aifc");
  auto clip = plat::AudioClip::load(*path);
  ASSERT_TRUE(clip.ok());
  EXPECT_DOUBLE_EQ(clip.value()->duration(), 4.5);
}

}  // namespace
