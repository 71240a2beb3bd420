// Clients: the keys are stored data (queues, visit counts, respect), so the whole key table is pinned; the
// rules are checked through the versions that take what they depend on.
#include "catalogue/BHClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "catalogue/BHConfig.h"
#include "catalogue/CatalogueTableTest.h"
#include "platform/draw/Image.h"
#include "support/GameTest.h"

namespace {

using catalogue_test::expectNoCase;
using catalogue_test::expectRawTable;
using catalogue_test::StringTable;
using C = BHClient;
using Sound = BHSound;

TEST(BHClient, SixtyOneKeysInCaseOrder) {
  expectRawTable(StringTable<BHClient>{
      {"", C::None},
      {"android", C::Android},
      {"bob", C::Bob},
      {"dae", C::Dae},
      {"dean", C::Dean},
      {"hazecrew", C::HazeCrew},
      {"ian", C::Ian},
      {"jane", C::Jane},
      {"jose", C::Jose},
      {"lee", C::Lee},
      {"lora", C::Lora},
      {"lucy", C::Lucy},
      {"mandy_sandy", C::MandySandy},
      {"mary", C::Mary},
      {"mike", C::Mike},
      {"milton", C::Milton},
      {"mr_malone", C::MrMalone},
      {"mr_whitman", C::MrWhitman},
      {"ms_winslow", C::MsWinslow},
      {"nancy", C::Nancy},
      {"naomi", C::Naomi},
      {"ricky_barrel", C::RickyBarrel},
      {"ryan", C::Ryan},
      {"the_wanderers", C::TheWanderers},
      {"zentoria", C::Zentoria},
      {"granny", C::Granny},
      {"melony", C::Melony},
      {"hemp", C::Hemp},
      {"cupidon", C::Cupidon},
      {"claudia", C::Claudia},
      {"zombie", C::Zombie},
      {"santa", C::Santa},
      {"kim", C::Kim},
      {"charlotte", C::Charlotte},
      {"christiana", C::Christiana},
      {"olivia", C::Olivia},
      {"hawk", C::Hawk},
      {"deshawn", C::Deshawn},
      {"philly", C::Philly},
      {"brickbeat", C::Brickbeat},
      {"dean_alien", C::DeanAlien},
      {"alien_0", C::AlienA},
      {"alien_1", C::AlienB},
      {"alien_2", C::AlienC},
      {"alien_3", C::AlienD},
      {"alien_4", C::AlienE},
      {"alien_5", C::AlienF},
      {"alien_6", C::AlienG},
      {"alien_7", C::Smuggler},
      {"alien_8", C::Xolpo},
      {"alien_9", C::Meryaclaws},
      {"alien_flower", C::AlienFlower},
      {"alien_wheel", C::AlienWheel},
      {"lumen_8", C::Lumen8},
      {"fizz_corvo", C::FizzCorvo},
      {"metronom", C::Metronom},
      {"tonny", C::Tonny},
      {"astronaut", C::Astronaut},
      {"pebble77", C::Pebble77},
      {"rusk_delano", C::RuskDelano},
      {"skaters", C::Skaters},
  });
}

TEST(BHClient, KeysMatchExactly) {
  expectNoCase<BHClient>({"Alien_0", "ALIEN_0", "alien_10", "alienA", "bob ", " bob", "Bob", "mandy", "the_lanterns",
                          "quorbel", "marten_31", "glim_tarry", "vane_morrow", "pixie77"});
}

TEST(BHClient, AllClientsAreEveryCaseButNone) {
  for (C client : allCases<BHClient>()) {
    EXPECT_EQ(allClients().contains(client), client != C::None) << rawValue(client);
  }
  EXPECT_EQ(variantClients(), (std::set<BHClient>{C::MandySandy, C::TheWanderers, C::HazeCrew, C::Zombie, C::Skaters}));
}

TEST(BHClient, IdentityOfSampleClients) {
  struct Row {
    BHClient client;
    std::vector<std::string_view> names;
    std::optional<BHRoom> homeRoom;  // with the player in the weed room
    BHLevel level;
    std::string_view background;
  };
  const Row rows[] = {
      {C::None, {}, std::nullopt, BHLevel::Tutorial, "back_school"},
      {C::HazeCrew, {}, BHRoom::Weed, BHLevel::Shop, "back_hash"},
      {C::MandySandy, {"Sandy", "Mandy"}, BHRoom::Locker, BHLevel::Android, "back_school"},
      {C::AlienF, {"Elzh", "Delzh", "Whee"}, BHRoom::RV, BHLevel::Tutorial, "back_space"},
      {C::Milton, {"Raj"}, BHRoom::Weed, BHLevel::Sprinkler, "back_school"},
      {C::MsWinslow, {"Ms. Hanslow"}, BHRoom::Locker, BHLevel::Strains, "back_school"},
      {C::DeanAlien, {"Croozard"}, BHRoom::Basement, BHLevel::Cutters, "back_space"},
      {C::AlienFlower, {"Lepetal"}, BHRoom::Backyard, BHLevel::Productivity, "back_space"},
      {C::Smuggler, {"Smuggler"}, BHRoom::RV, BHLevel::spaceship, "back_space"},
      {C::Lumen8, {"Lumen 8"}, BHRoom::Basement, BHLevel::rvGraffiti, "back_space"},
      {C::Pebble77, {"Pebble"}, BHRoom::Locker, BHLevel::Share, "back_hash"},
      {C::Skaters, {"Skaters"}, BHRoom::Weed, BHLevel::Locker, "back_school"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(rawValue(row.client));
    auto names = displayNames(row.client);
    EXPECT_EQ(std::vector<std::string_view>(names.begin(), names.end()), row.names);
    EXPECT_EQ(room(row.client, BHRoom::Weed), row.homeRoom);
    EXPECT_EQ(level(row.client), row.level);
    EXPECT_EQ(backgroundImageName(row.client), row.background);
  }
}

TEST(BHClient, EveryClientButHazeCrewHasADisplayName) {
  for (BHClient client : allClients()) {
    EXPECT_EQ(displayNames(client).empty(), client == C::HazeCrew) << rawValue(client);
  }
}

TEST(BHClient, ThreeClientsFollowThePlayerToTheRV) {
  for (BHRoom playerRoom : allCases<BHRoom>()) {
    SCOPED_TRACE(rawValue(playerRoom));
    EXPECT_EQ(room(C::Zombie, playerRoom), playerRoom == BHRoom::Locker ? BHRoom::RV : BHRoom::Weed);
    for (BHClient client : {C::Lumen8, C::FizzCorvo}) {
      EXPECT_EQ(room(client, playerRoom), playerRoom == BHRoom::Spacebar ? BHRoom::RV : BHRoom::Basement);
    }
    EXPECT_EQ(room(C::None, playerRoom), std::nullopt);
    EXPECT_EQ(room(C::Jane, playerRoom), BHRoom::Locker);
  }
}

TEST(BHClient, FigureKindsAndTheThreeThatChangeWithTheRoom) {
  struct Case {
    BHClient client;
    std::optional<int> elsewhere;
    std::optional<int> inLocker;
  };
  const Case cases[]{
      {C::None, std::nullopt, std::nullopt},
      {C::Bob, 0, 0},
      {C::Hawk, 0, 0},
      {C::Jane, 1, 1},
      {C::Android, 1, 1},
      {C::Pebble77, 1, 1},
      {C::AlienD, 2, 2},
      {C::AlienFlower, 2, 2},
      {C::AlienE, 3, 3},
      {C::Meryaclaws, 3, 3},
      {C::Metronom, 3, 3},
      {C::Olivia, 5, 5},
      {C::DeanAlien, 5, 5},
      {C::Zombie, 0, 5},
      {C::Lumen8, 3, 5},
      {C::FizzCorvo, 3, 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bodyKind(c.client, BHRoom::Spacebar), c.elsewhere) << rawValue(c.client);
    EXPECT_EQ(bodyKind(c.client, BHRoom::Locker), c.inLocker) << rawValue(c.client);
  }
}

// ---- groups -----------------------------------------------------------------------------------------------

TEST(BHClientGroup, FiveExactNames) {
  expectRawTable(StringTable<BHClientGroup>{
      {"customers", BHClientGroup::Humans},
      {"male clients", BHClientGroup::Males},
      {"female clients", BHClientGroup::Females},
      {"aliens", BHClientGroup::Aliens},
      {"specials", BHClientGroup::Specials},
  });
  expectNoCase<BHClientGroup>({"", "Customers", "humans", "males", "male_clients", "alien", "specials "});
}

TEST(BHClientGroup, MenWomenAliensAndSpecialsShareOutEveryClient) {
  for (BHRoom playerRoom : allCases<BHRoom>()) {
    SCOPED_TRACE(rawValue(playerRoom));
    auto members = groupMembers(playerRoom);
    std::multiset<BHClient> seen;
    for (auto group : {BHClientGroup::Males, BHClientGroup::Females, BHClientGroup::Aliens, BHClientGroup::Specials}) {
      seen.insert(members[group].begin(), members[group].end());
    }
    EXPECT_EQ(seen, std::multiset<BHClient>(allClients().begin(), allClients().end()));

    std::set<BHClient> humans(members[BHClientGroup::Humans].begin(), members[BHClientGroup::Humans].end());
    std::set<BHClient> menAndWomen(members[BHClientGroup::Males].begin(), members[BHClientGroup::Males].end());
    menAndWomen.insert(members[BHClientGroup::Females].begin(), members[BHClientGroup::Females].end());
    EXPECT_EQ(humans, menAndWomen);
  }
}

TEST(BHClientGroup, MembersFollowEachClientsRoom) {
  auto contains = [](const std::vector<BHClient>& list, BHClient c) {
    return std::find(list.begin(), list.end(), c) != list.end();
  };
  auto atHome = groupMembers(BHRoom::Weed);
  EXPECT_TRUE(contains(atHome[BHClientGroup::Males], C::Bob));
  EXPECT_TRUE(contains(atHome[BHClientGroup::Females], C::Jane));
  EXPECT_TRUE(contains(atHome[BHClientGroup::Aliens], C::AlienA));
  EXPECT_TRUE(contains(atHome[BHClientGroup::Specials], C::Dean));
  EXPECT_TRUE(contains(atHome[BHClientGroup::Males], C::Zombie));
  EXPECT_TRUE(contains(atHome[BHClientGroup::Specials], C::Lumen8));

  auto inLockerRoom = groupMembers(BHRoom::Locker);
  EXPECT_TRUE(contains(inLockerRoom[BHClientGroup::Aliens], C::Zombie));
  EXPECT_FALSE(contains(inLockerRoom[BHClientGroup::Humans], C::Zombie));

  auto inSpacebar = groupMembers(BHRoom::Spacebar);
  EXPECT_TRUE(contains(inSpacebar[BHClientGroup::Aliens], C::FizzCorvo));
  EXPECT_FALSE(contains(inSpacebar[BHClientGroup::Specials], C::FizzCorvo));
}

TEST(BHClientGroup, AliensWaitForTheOpenPortalAndSpecialsNeverAppear) {
  for (BHPortalState portal : allCases<BHPortalState>()) {
    SCOPED_TRACE(rawValue(portal));
    EXPECT_TRUE(canAppear(BHClientGroup::Humans, portal));
    EXPECT_TRUE(canAppear(BHClientGroup::Males, portal));
    EXPECT_TRUE(canAppear(BHClientGroup::Females, portal));
    EXPECT_EQ(canAppear(BHClientGroup::Aliens, portal), portal == BHPortalState::Opened);
    EXPECT_FALSE(canAppear(BHClientGroup::Specials, portal));
  }
}

// ---- availability -----------------------------------------------------------------------------------------

TEST(BHClient, ANewGameSeesOnlyTutorialClients) {
  for (BHClient client : {C::Bob, C::Ian, C::Jane, C::Mike, C::AlienA, C::Metronom}) {
    EXPECT_TRUE(isAvailable(client, BHLevel::Tutorial, {}, true)) << rawValue(client);
  }
  for (BHClient client : {C::Lucy, C::Ryan, C::Dean, C::Skaters}) {
    EXPECT_FALSE(isAvailable(client, BHLevel::Tutorial, {}, true)) << rawValue(client);
  }
}

TEST(BHClient, ClientsVisitFromTheirOwnLevelOn) {
  struct Case {
    BHClient client;
    BHLevel playerLevel;
    bool available;
  };
  const Case cases[] = {
      {C::Lucy, BHLevel::Shop, false},    {C::Lucy, BHLevel::High, true},          {C::Lucy, BHLevel::Fractal, true},
      {C::Smuggler, BHLevel::fan, false}, {C::Smuggler, BHLevel::spaceship, true}, {C::FizzCorvo, BHLevel::bbq, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isAvailable(c.client, c.playerLevel, {}, false), c.available)
        << rawValue(c.client) << " at level " << rawValue(c.playerLevel);
  }
}

TEST(BHClient, HazeCrewAndGrannyNeedCuttersAndTheirSeedPackWhateverTheLevel) {
  struct Case {
    std::set<BHItem> owned;
    bool seedListed;
    bool available;
  };
  const Case cases[] = {
      {{}, true, false},
      {{BHItem::Cutters}, false, false},
      {{BHItem::Cutters}, true, true},
      {{BHItem::Key, BHItem::Rv}, true, false},
  };
  for (BHClient client : {C::HazeCrew, C::Granny}) {
    for (BHLevel playerLevel : {BHLevel::Tutorial, BHLevel::Fractal}) {
      for (const Case& c : cases) {
        EXPECT_EQ(isAvailable(client, playerLevel, c.owned, c.seedListed), c.available)
            << rawValue(client) << " at " << rawValue(playerLevel) << ", seed listed " << c.seedListed;
      }
    }
  }
  EXPECT_FALSE(tiedSeedPackKey().empty());
}

// ---- looks and sounds -------------------------------------------------------------------------------------

class BHClientLooks : public testing_support::GameTest {
 protected:
  void TearDown() override {
    clientVariantIndex().clear();
    GameTest::TearDown();
  }
};

TEST_F(BHClientLooks, OnlyVariantClientsTakeTheirLookFromTheIndex) {
  EXPECT_EQ(variantIndex(C::Zombie), 0);
  clientVariantIndex()[C::Zombie] = 1;
  clientVariantIndex()[C::Bob] = 3;
  EXPECT_EQ(variantIndex(C::Zombie), 1);
  EXPECT_EQ(variantIndex(C::Bob), 0);
}

TEST(BHClientPictures, OnePictureOrANumberedRun) {
  const std::set<std::string, std::less<>> known{
      "pic_bob",      "pic_mandy_sandy1", "pic_mandy_sandy2",
      "pic_zombie",   "pic_zombie1",      "pic_zombie2",  // the plain picture wins over numbered ones
      "pic_skaters1", "pic_skaters3",                     // a gap ends the run
      "pic_jane2",                                        // a run has to start at 1
  };
  BHClientPictures pictures([&](std::string_view name) { return known.contains(name); });
  using Names = std::vector<std::string>;
  EXPECT_EQ(pictures.names(C::Bob), Names{"pic_bob"});
  EXPECT_EQ(pictures.names(C::MandySandy), (Names{"pic_mandy_sandy1", "pic_mandy_sandy2"}));
  EXPECT_EQ(pictures.names(C::Zombie), Names{"pic_zombie"});
  EXPECT_EQ(pictures.names(C::Skaters), Names{"pic_skaters1"});
  EXPECT_EQ(pictures.names(C::Jane), Names{});
  EXPECT_EQ(pictures.names(C::None), Names{});
}

TEST(BHClientPictures, ALookBeyondThePicturesShowsTheFirst) {
  BHClientPictures pictures([](std::string_view name) {
    return name == "pic_mandy_sandy1" || name == "pic_mandy_sandy2" || name == "pic_bob";
  });
  struct Case {
    BHClient client;
    int variant;
    std::optional<std::string> picture;
  };
  const Case cases[] = {
      {C::MandySandy, 0, "pic_mandy_sandy1"},
      {C::MandySandy, 1, "pic_mandy_sandy2"},
      {C::MandySandy, 2, "pic_mandy_sandy1"},
      {C::MandySandy, -1, "pic_mandy_sandy1"},
      {C::Bob, 7, "pic_bob"},
      {C::Jane, 0, std::nullopt},
      {C::None, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pictures.name(c.client, c.variant), c.picture) << rawValue(c.client) << " look " << c.variant;
  }
}

// No art ships: every client has one picture, which draws as the card named after it, whatever its look.
TEST_F(BHClientLooks, EveryClientHasSomethingToDrawEvenWithoutArt) {
  clientVariantIndex()[C::Skaters] = 99;
  for (BHClient client : allClients()) {
    const std::string name = "pic_" + std::string(rawValue(client));
    EXPECT_EQ(BHClientPictures::shared().names(client), std::vector<std::string>{name});
    const auto picture = image(client);
    ASSERT_NE(picture, nullptr) << name;
    EXPECT_TRUE(picture->isPlaceholder()) << name;
    EXPECT_EQ(picture->name(), name);
  }
  EXPECT_NE(image(C::None), nullptr);
}

TEST_F(BHClientLooks, KnockByOwnSoundThenByRespect) {
  struct Case {
    BHClient client;
    int variant;
    int respect;
    BHSound sound;
  };
  const Case cases[] = {
      {C::Dae, 0, 0, Sound::DoorKnockAggressive},
      {C::Dean, 0, 0, Sound::DoorKnockBoy},
      {C::Zombie, 0, 80, Sound::DoorKnockSkeleton},
      {C::Zombie, 1, 80, Sound::DoorKnockZombie},
      {C::Zombie, 2, 80, Sound::DoorKnockBoy},  // beyond its sounds: by respect
      {C::AlienA, 0, 0, Sound::Alien1},
      {C::AlienG, 0, 0, Sound::Alien7},
      {C::Xolpo, 0, 0, Sound::AlienXolpo},
      {C::Lumen8, 0, 0, Sound::DoorKnockAlienCop},
      {C::FizzCorvo, 0, 0, Sound::DoorKnockAlienPirates},
      {C::Pebble77, 0, 0, Sound::DoorKnockMarmalade},
      {C::RuskDelano, 0, 0, Sound::DoorHollowell},
      {C::Skaters, 3, 0, Sound::SkatersStartButton},
      {C::Jane, 0, 49, Sound::DoorKnockLowRespect},
      {C::Jane, 0, 50, Sound::DoorKnockGirl},
      {C::Bob, 0, 49, Sound::DoorKnockLowRespect},
      {C::Bob, 0, 50, Sound::DoorKnockBoy},
      {C::MandySandy, 1, 100, Sound::DoorKnockGirl},
      {C::AlienB, 1, 60, Sound::DoorKnockBoy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << rawValue(c.client) << " look " << c.variant << " respect " << c.respect);
    EXPECT_EQ(arrivalSound(c.client, c.variant, c.respect), c.sound);
  }
}

TEST_F(BHClientLooks, BrickbeatKnocksEitherWayAtRandom) {
  std::set<BHSound> heard;
  for (int i = 0; i < 64; ++i) {
    heard.insert(arrivalSound(C::Brickbeat, 0, 0));
    heard.insert(*basementArrivalSound(C::Brickbeat, 0));
  }
  EXPECT_EQ(heard, (std::set<BHSound>{Sound::DoorKnockBrickbeat1, Sound::DoorKnockBrickbeat2}));
}

TEST_F(BHClientLooks, TheBasementHasNoRespectKnock) {
  EXPECT_EQ(basementArrivalSound(C::Bob, 0), std::nullopt);
  EXPECT_EQ(basementArrivalSound(C::Zombie, 2), std::nullopt);
  EXPECT_EQ(basementArrivalSound(C::DeanAlien, 0), Sound::DeanAlien);
  EXPECT_EQ(basementArrivalSound(C::Skaters), Sound::SkatersStartButton);
  clientVariantIndex()[C::Zombie] = 1;
  EXPECT_EQ(basementArrivalSound(C::Zombie), Sound::DoorKnockZombie);
}

TEST(BHClient, OnlyTheZombieHasAnOpeningSound) {
  EXPECT_EQ(openSounds(), (std::map<BHClient, BHSound>{{C::Zombie, Sound::ZombieClientCardOpen}}));
}

TEST(BHClient, SevenAliensWriteInTheirOwnLettering) {
  const auto& fonts = textFonts();
  std::set<BHClient> lettered;
  for (const auto& [client, font] : fonts) lettered.insert(client);
  EXPECT_EQ(lettered,
            (std::set<BHClient>{C::AlienA, C::AlienB, C::AlienC, C::AlienD, C::AlienE, C::AlienF, C::AlienG}));
  EXPECT_EQ(fonts.at(C::AlienA).font, &BHConfig::xenoTribalFont20());
  EXPECT_EQ(fonts.at(C::AlienD).font, &BHConfig::alienGantzFont20());
  EXPECT_EQ(fonts.at(C::AlienD).scale, 1.0);
  EXPECT_EQ(fonts.at(C::AlienF).font, &BHConfig::paclFont15());
  EXPECT_EQ(fonts.at(C::AlienF).scale, 0.75);
  EXPECT_EQ(regularClientTextFont().font, &BHConfig::hometownHeroFont20());
  EXPECT_EQ(smallClientTextFont().scale, 0.75);
}

// ---- actions ----------------------------------------------------------------------------------------------

TEST(BHClientAction, ElevenActionsInCaseOrder) {
  expectRawTable(StringTable<BHClientAction>{
      {"joint", BHClientAction::Joint},
      {"pipe", BHClientAction::Pipe},
      {"bong", BHClientAction::Bong},
      {"dab_shot", BHClientAction::DabShot},
      {"smoke_mask", BHClientAction::Vape},
      {"alien_vape", BHClientAction::AlienVape},
      {"sell", BHClientAction::Sell},
      {"buy", BHClientAction::Buy},
      {"timeout", BHClientAction::Timeout},
      {"pissoff", BHClientAction::Pissoff},
      {"goldjoint", BHClientAction::GoldJoint},
  });
  expectNoCase<BHClientAction>({"", "vape", "Joint", "gold_joint", "piss_off", "dabshot", "sell "});
}

}  // namespace
