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
using S = BHSound;

struct Entry {
  BHSound sound;
  std::string_view file;
};

// Every case in declaration order with the base name of its file.
const std::vector<Entry> kCatalogue = {
    // 0-14
    {S::None, ""},
    {S::AlienDeal, "alien_deal"},
    {S::AlienCardClose, "alien_card_close"},
    {S::AlienCardOpen, "alien_card_open"},
    {S::Alien1, "alien1"},
    {S::Alien2, "alien2"},
    {S::Alien3, "alien3"},
    {S::Alien4, "alien4"},
    {S::Alien5, "alien5"},
    {S::Alien6, "alien6"},
    {S::Alien7, "alien7"},
    {S::AlienFlower, "alien8"},
    {S::AlienWheel, "alien9"},
    {S::DeanAlien, "dean_alien"},
    {S::Banknotes, "banknotes"},
    // 15-29
    {S::Barcode, "barcode"},
    {S::BaseballBatGlassCrackHard, "baseball_bat_glass_crack_hard"},
    {S::Basketball, "basketball"},
    {S::FridgeBeer, "fridge_beer"},
    {S::Ybox, "ybox"},
    {S::Joint, "joint"},
    {S::Bong, "bong"},
    {S::Vaporize, "vaporize"},
    {S::AlienPipe, "alien_pipe"},
    {S::AlienVape, "alien_vape"},
    {S::DabShot, "dab_shot"},
    {S::HarvestWeed, "harvest_weed"},
    {S::ClearAwayBox, "clear_away_box"},
    {S::CuttingDouble, "cutting_double"},
    {S::Deal, "deal"},
    // 30-44
    {S::DoorClose, "door_close"},
    {S::DoorKnockAggressive, "door_knock_aggressive"},
    {S::DoorKnockBoy, "door_knock_boy"},
    {S::DoorKnockGirl, "door_knock_girl"},
    {S::DoorKnockLowRespect, "door_knock_low_respect"},
    {S::DoorKnockHemp, "door_knock_hemp"},
    {S::DoorKnockBike, "door_knock_bike"},
    {S::DoorKnockZombie, "door_knock_zombie"},
    {S::DoorKnockSkeleton, "door_knock_skeleton"},
    {S::DoorKnockAlienCop, "alien_cop"},
    {S::DoorKnockAlienPirates, "alien_pirates"},
    {S::DoorKnockBrickbeat1, "brickbeat_01"},
    {S::DoorKnockBrickbeat2, "brickbeat_02"},
    {S::DoorOpen, "door_open"},
    {S::Fail, "fail"},
    // 45-59
    {S::Ferts, "ferts"},
    {S::Lesson, "lesson"},
    {S::PillsSwallow, "pills_swallow"},
    {S::Pills, "pills"},
    {S::ScrollLocker, "scroll_locker"},
    {S::ScrollMainAir, "scroll_main_air"},
    {S::PissOff, "piss_off"},
    {S::PotCrack, "pot_crack"},
    {S::SafeClose, "safe_close"},
    {S::SafeOpen, "safe_open"},
    {S::Seeds, "seeds"},
    {S::ShopOpenComplex, "shop_open_complex"},
    {S::Shotgun, "shotgun"},
    {S::Speeddial, "speeddial"},
    {S::TabClicked, "tab_clicked"},
    // 60-74
    {S::Take, "take"},
    {S::TapWhenBack, "tap_when_back"},
    {S::VinylStart, "vinyl_start"},
    {S::WaterPouringBig, "water_pouring_big"},
    {S::WaterPouringSmall, "water_pouring_small"},
    {S::WaterPouringXL, "water_pouring_xl"},
    {S::BankOpenAtm, "bank_open_atm"},
    {S::LockerRoomDoorPullClosed, "locker_room_door_pull_closed"},
    {S::HighOpen, "high_open"},
    {S::Moto1, "moto1"},
    {S::Moto2, "moto2"},
    {S::SpeechBubbleShown, "speech_bubble_shown"},
    {S::Chalk, "chalk_3"},
    {S::Bonus, "bonus"},
    {S::Applause, "applause"},
    // 75-89
    {S::LevelComplete, "level_complete"},
    {S::MagicJoint1, "magic_joint_1"},
    {S::MagicJoint2, "magic_joint_2"},
    {S::MagicJoint3, "magic_joint_3"},
    {S::Magic4, "magic_4"},
    {S::OpenAchievementsLeaderboards, "open_achievements_leaderboards_popup"},
    {S::OpenPlan, "open_plan_popup"},
    {S::Selector, "selector"},
    {S::SpintTik2, "spin_tik_2"},
    {S::SpinButton, "spin_button"},
    {S::GuitarChord, "guitar_chord"},
    {S::TapRoom2, "tap_room2"},
    {S::Tap, "tap"},
    {S::BackgrndFirstLocation, "backgrnd_1st_location"},
    {S::BackgroundLockerRoom, "background_locker_room"},
    // 90-104
    {S::BackgroundBackyardLocation, "loc_3"},
    {S::BackroundRVLocation, "loc_4"},
    {S::BackgroundSpacebar, "background_spacebar"},
    {S::BackgroundSuperpower, "background_superpower"},
    {S::BackgroundDisco, "theme_disco"},
    {S::Sprinkler, "sprinkler"},
    {S::SendGift, "send_gift"},
    {S::PaperGift, "gift_paper"},
    {S::ComicsBackyardMystery, "comics_backyard_frame1_myst"},
    {S::ComicsBackyardChain, "comics_backyard_frame2_chain"},
    {S::ComicsBackyaedDoor, "comics_backyard_frame3_door"},
    {S::ComicsDeaChopper, "comics_dea_frame1_chopper"},
    {S::ComicsDeaSwatSyrens, "comics_dea_frame2_sirens"},
    {S::ComicsDeaShot, "comics_dea_frame3_shot"},
    {S::ComicsLockerRoomThunder, "comics_locker_room_frame1_thunder"},
    // 105-119
    {S::ComicsLockerRoomKey, "comics_locker_room_frame2_key"},
    {S::ComicsLockerRoomOpen, "comics_locker_room_frame3_open"},
    {S::ComicsBanditsGlassBreak, "comics_bandits_frame1_glass_break"},
    {S::ComicsBanditsRunaway, "comics_bandits_frame3_runaway"},
    {S::ComicsPortalOpen, "comics_portal_frame1_open"},
    {S::ComicsPortalExplosions, "comics_portal_frame4_explosions"},
    {S::ComicsOpenRv1, "open_rv_comics_1"},
    {S::ComicsOlivia1, "olivia_comics_1"},
    {S::ComicaOlivia2, "olivia_comics_2"},
    {S::ComicsPoliceSirensShort, "comics_police_frame1_sirens_short"},
    {S::ComicsPoliceDoor, "comics_police_frame2_door"},
    {S::ComicsPoliceWalkieTalkie, "comics_police_frame3_walkie_talkie"},
    {S::ComicsIntroBackground, "intro_background"},
    {S::IntroComics, "vinyl_neverfeeling"},
    {S::BackyardBackSign, "location3to1"},
    // 120-134
    {S::Deweed2, "deweed_2"},
    {S::ShelfTap, "shelf_tap"},
    {S::WeedMachineOpen, "weed_machine_open"},
    {S::WeedMachineStart, "weed_machine_start"},
    {S::WeedMachineHarvest, "weed_machine_harvest"},
    {S::OrderFill, "order_fill"},
    {S::Tiki, "tiki"},
    {S::Bbq2, "bbq2"},
    {S::OvenStart, "oven_start"},
    {S::TinkturaStart, "tinktura_start"},
    {S::ChocoStart2, "choco_start2"},
    {S::PressStart2, "press_start2"},
    {S::WaxMakerStart, "waxmaker_start"},
    {S::WaxMakerTap, "wax_tap"},
    {S::Balon, "balon"},
    // 135-149
    {S::Fan, "fan"},
    {S::CrystallizerStart, "crystallizer_start"},
    {S::OvenOpen, "oven_open"},
    {S::HarvestGrinder, "harvest_grinder"},
    {S::HarvestPress, "harvest_press"},
    {S::HarvestChoco, "harvest_choco"},
    {S::HarvestDistillery, "harvest_distillery"},
    {S::HarvestWaxKit, "harvest_waxkit"},
    {S::HarvestCrystallizer, "harvest_crystallizer"},
    {S::BreakCrystal, "break_crystal"},
    {S::ZombieClientCardOpen, "zombie_client_card_open"},
    {S::SpacebarDeviceHarvest, "spacebar_device_harvest"},
    {S::BigBangCoctailHarvest, "bbcocktail_harvest"},
    {S::StardustHarvest, "stardust_harvest"},
    {S::JelloHarvest, "jello_harvest"},
    // 150-164
    {S::GooHarvest, "goo_harvest"},
    {S::CowHarvest, "cow_harvest"},
    {S::DeerHarvest, "deer_harvest"},
    {S::GiftHarvest, "gift_harvest"},
    {S::SpacebarBubble, "spacebar_bubble"},
    {S::BigBangCocktailUse, "bbcocktail_use"},
    {S::GooUse, "goo_use"},
    {S::JelloshotUse, "jelloshot_use"},
    {S::StardustUse, "stardust_use"},
    {S::SpacebarAddIngredient, "spacebar_add_ingredient"},
    {S::AlienXolpo, "alien_xolpo"},
    {S::AlienMeryaclaws, "alien_meryaclaws"},
    {S::AlienSmuggler, "alien_smuggler"},
    {S::GooOpen, "goo_open"},
    {S::GooStart, "goo_start"},
    // 165-179
    {S::JelloOpen, "jello_open"},
    {S::JelloStart, "jello_start"},
    {S::JelloClose, "jello_close"},
    {S::ShakerStart, "shaker_start"},
    {S::CrusherStart, "crusher_start"},
    {S::KnifeCut, "knife_cut"},
    {S::AsteroidAdd, "asteroid_add"},
    {S::AsteroidHarvest, "asteroid_harvest"},
    {S::AsteroidFly, "asteroid_fly"},
    {S::SpacebarClientOpen, "sacebar_client_open"},
    {S::SpacebarClientClose, "spacebar_client_close"},
    {S::CowFly, "cow_fly"},
    {S::DeerFly, "deer_fly"},
    {S::SpaceshipRefuel, "spaceship_refuel"},
    {S::SpaceshipBackyard, "spaceship_backyard"},
    // 180-194
    {S::SpaceshipSpacebar, "spaceship_spacebar"},
    {S::ShootPlasmaGun, "shoot_plasma_gun"},
    {S::SpaceshipTravel, "spaceship_travel"},
    {S::JukeboxOpen, "jukebox_open"},
    {S::Coin, "coin"},
    {S::OpenCoinShop, "open_coin_shop"},
    {S::BuyForCoin, "buy_for_coin"},
    {S::RackStartProduction, "rack_start_production"},
    {S::BuyCash, "buy_cash"},
    {S::BuyCash2, "buy_cash2"},
    {S::RackTap, "rack_tap"},
    {S::AddBooster, "add_booster"},
    {S::GoldenJointEffect, "golden_joint_effect"},
    {S::Pompoms, "pompoms"},
    {S::Buzzer, "buzzer"},
    // 195-209
    {S::Rim, "rim"},
    {S::Throw, "throw"},
    {S::Swish, "swish"},
    {S::BasketballGameBackground, "baskteball_background"},
    {S::SkatersGameBackground, "skaters_music"},
    {S::SmokeMask, "smoke_mask"},
    {S::Swish2, "swish2"},
    {S::Streak, "streak"},
    {S::Tada, "tada"},
    {S::Tada01, "tada_01"},
    {S::BasketballGameOver, "basketball_game_over"},
    {S::Chameleon, "chameleon"},
    {S::Zipbag, "zipbag"},
    {S::Ice, "ice"},
    {S::HashiendaLoop, "hashienda_loop"},
    // 210-224
    {S::HashiendaSpark, "hashienda_spark"},
    {S::Hashienda, "hashienda"},
    {S::IcemakerDoor, "icemaker_door"},
    {S::IcemakerHarvest, "icemaker_harvest"},
    {S::IcemakerLoop, "icemaker_loop"},
    {S::IcemakerStart, "icemaker_start"},
    {S::MeshBubblehash, "mesh_bubblehash"},
    {S::MeshHash, "mesh_hash"},
    {S::PressClose, "press_close"},
    {S::PressOpen, "press_open"},
    {S::WasherClose, "washer_close"},
    {S::WasherLoop, "washer_loop"},
    {S::WasherOpen, "washer_open"},
    {S::WasherStart, "washer_start"},
    {S::WasherStop, "washer_stop"},
    // 225-239
    {S::WasherWater, "washer_water"},
    {S::AddLamp, "add_lamp"},
    {S::RushMode, "jukebox_rushmode"},
    {S::NoAdsTap, "button_noads"},
    {S::VipPackOpen, "vip_pack_open"},
    {S::SpeakersXP, "speakers_xp"},
    {S::CodeButton, "code_button"},
    {S::CodePopup, "code_popup"},
    {S::CodeUnlock, "code_unlock"},
    {S::DoorKnockMarmalade, "marmalade"},
    {S::DoorHollowell, "hollowell_doorsound_1"},
    {S::BasementWindowOpen, "blinds_open"},
    {S::BasementWindowClose, "blinds_close"},
    {S::SkatersHitTrash, "skaters_trash"},
    {S::SkatersHitPaddle, "skaters_paddle"},
    // 240-254
    {S::SkatersHitHatch, "skaters_roadhatch"},
    {S::SkatersCollectCoin, "skaters_coin"},
    {S::SkatersCollectXP, "skaters_xp"},
    {S::SkatersCollectJoint, "skaters_joint"},
    {S::SkatersJump, "skaters_jump"},
    {S::SkatersStartButton, "skaters_play_button"},
    {S::SkatersSpaceBomb, "skaters_space_bomb"},
    {S::SkatersSpaceVortex, "skaters_space_vortex"},
    {S::EventPopupOpen, "event_open"},
    {S::EventGoalReached, "event_goal_reached"},
    {S::EventClaim, "event_claim"},
    {S::NewFriendsProfileOpen, "new_friends_profile_open"},
    {S::NewFriendsSearchOpen, "new_friends_search_open"},
    {S::NewFriendsNotificationShow, "new_friends_notification_show"},
    {S::AlarmLog, "alarm_log"},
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
