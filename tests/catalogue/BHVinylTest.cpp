// Vinyl records, their experience bonus, and the jukebox tracks.
#include <gtest/gtest.h>

#include <set>

#include "catalogue/BHVinyl.h"
#include "catalogue/CatalogueTableTest.h"
#include "catalogue/JukeboxSound.h"
#include "platform/core/Settings.h"

namespace {

using catalogue_test::expectNoCase;
using catalogue_test::expectNoNumber;
using catalogue_test::expectRawTable;
using catalogue_test::NumberTable;
using catalogue_test::StringTable;
using V = BHVinyl;

TEST(BHVinyl, TwentyEightIdentifiers) {
  expectRawTable(StringTable<BHVinyl>{
      {"", BHVinyl::None},
      {"vinyl_bh1pack", BHVinyl::BH1Pack},
      {"vinyl_neverfeeling", BHVinyl::BH1NeverFeeling},
      {"vinyl_reggae", BHVinyl::BH1Reggae},
      {"vinyl_punk", BHVinyl::BH1Punk},
      {"vinyl_dubstep", BHVinyl::BH1Dubstep},
      {"vinyl_alien", BHVinyl::BH1Alien},
      {"vinyl_smokeanother", BHVinyl::SmokeAnother},
      {"vinyl_gethighwithme", BHVinyl::GetHighWithMe},
      {"vinyl_mind", BHVinyl::EaseMyMind},
      {"vinyl_smokeanother_dr", BHVinyl::SmokeAnotherDiscorave},
      {"vinyl_relax", BHVinyl::Relax},
      {"vinyl_smokeanother_ds", BHVinyl::SmokeAnotherDarkside},
      {"vinyl_smoke_and_fuck", BHVinyl::SmokeAndFuck},
      {"vinyl_keep_going", BHVinyl::KeepGoing},
      {"vinyl_brickbeat_new_drip", BHVinyl::NewDrip},
      {"vinyl_possible_philly", BHVinyl::PossiblePhilly},
      {"vinyl_all_night", BHVinyl::AllNight},
      {"vinyl_top_off", BHVinyl::TopOff},
      {"vinyl_thinkin_lately", BHVinyl::ThinkinLately},
      {"vinyl_liquified", BHVinyl::Liquified},
      {"vinyl_brickbeat_im_on_it", BHVinyl::ImOnIt},
      {"vinyl_stove_brick_beat_tell_em", BHVinyl::Stove},
      {"vinyl_lonely_fans", BHVinyl::LonelyFans},
      {"vinyl_tavrin_new", BHVinyl::TavrinNew},
      {"vinyl_what_if", BHVinyl::WhatIf},
      {"vinyl_lunaverde", BHVinyl::Lunaverde},
      {"vinyl_theme_esm", BHVinyl::EsmTheme},
  });
  expectNoCase<V>({"vinyl_smoke_another", "Vinyl_relax", "vinyl_12", "relax"});
}

TEST(BHVinyl, NumericIds) {
  const std::vector<std::pair<V, std::optional<int>>> table{
      {V::None, std::nullopt}, {V::BH1Pack, std::nullopt},
      {V::SmokeAnother, 1},    {V::BH1NeverFeeling, 4},
      {V::BH1Alien, 8},        {V::SmokeAndFuck, 13},
      {V::PossiblePhilly, 16}, {V::WhatIf, 17},
      {V::AllNight, 18},       {V::ImOnIt, 21},
      {V::Liquified, 23},      {V::EsmTheme, 27},
  };
  for (const auto& [vinyl, id] : table) EXPECT_EQ(numericId(vinyl), id) << rawValue(vinyl);

  // Numbers are unique; 12 belongs to no record.
  std::set<int> ids;
  for (V vinyl : allCases<V>()) {
    if (auto id = numericId(vinyl)) {
      EXPECT_TRUE(ids.insert(*id).second) << *id;
    }
  }
  EXPECT_EQ(ids.size(), 26u);
  EXPECT_FALSE(ids.contains(12));
}

TEST(BHVinyl, PlayableRecordsInTheirFixedOrder) {
  EXPECT_EQ(allVinyls(), (std::vector<V>{V::BH1NeverFeeling,
                                         V::BH1Reggae,
                                         V::BH1Punk,
                                         V::BH1Dubstep,
                                         V::BH1Alien,
                                         V::SmokeAnother,
                                         V::GetHighWithMe,
                                         V::EaseMyMind,
                                         V::SmokeAnotherDiscorave,
                                         V::Relax,
                                         V::SmokeAnotherDarkside,
                                         V::SmokeAndFuck,
                                         V::KeepGoing,
                                         V::NewDrip,
                                         V::PossiblePhilly,
                                         V::AllNight,
                                         V::TopOff,
                                         V::ThinkinLately,
                                         V::ImOnIt,
                                         V::Stove,
                                         V::Liquified,
                                         V::LonelyFans,
                                         V::TavrinNew,
                                         V::WhatIf,
                                         V::Lunaverde,
                                         V::EsmTheme}));
}

class BHVinylLinks : public testing_support::GameTest {};

TEST_F(BHVinylLinks, OnlyMarkedRecordsWithAConfiguredAddressHaveLinks) {
  auto& settings = plat::Settings::shared();
  settings.set("vinyl.vinyl_gethighwithme.store_link", "https://store.example/gethighwithme");
  settings.set("vinyl.vinyl_gethighwithme.stream_link", "https://stream.example/gethighwithme");
  settings.set("vinyl.vinyl_liquified.stream_link", "https://stream.example/liquified");
  settings.set("vinyl.vinyl_liquified.store_link", "https://store.example/liquified");

  EXPECT_EQ(storeLink(V::GetHighWithMe), "https://store.example/gethighwithme");
  EXPECT_EQ(streamLink(V::GetHighWithMe), std::nullopt);  // no streaming page for this record
  EXPECT_EQ(streamLink(V::Liquified), "https://stream.example/liquified");
  EXPECT_EQ(storeLink(V::Liquified), std::nullopt);  // no store page for this record
  EXPECT_EQ(storeLink(V::Relax), std::nullopt);      // marked, but no address configured
  EXPECT_TRUE(hasStoreLink(V::Relax));
  EXPECT_FALSE(hasStoreLink(V::None));
  EXPECT_FALSE(hasStreamLink(V::WhatIf));
}

TEST(BHVinylAction, Numbers) {
  expectRawTable(NumberTable<BHVinylAction>{
      {0, BHVinylAction::Joints}, {1, BHVinylAction::AllSmoking}, {2, BHVinylAction::Harvesting}});
  expectNoNumber<BHVinylAction>({3, -1});
}

TEST(BHVinyl, XpMultiplierTable) {
  using Action = BHVinylAction;
  const std::vector<std::pair<V, BHVinylXpMultipliers>> table{
      {V::SmokeAnother, {Action::Joints, {3, 3, 3, 3, 3}}},
      {V::Relax, {Action::Harvesting, {7, 7, 7, 7, 7}}},
      {V::SmokeAnotherDarkside, {Action::Joints, {5, 5, 5, 5, 5}}},
      {V::SmokeAndFuck, {Action::AllSmoking, {2, 5, 2, 2, 2}}},
      {V::KeepGoing, {Action::AllSmoking, {2, 2, 5, 2, 2}}},
      {V::NewDrip, {Action::AllSmoking, {2, 2, 2, 2, 5}}},
      {V::PossiblePhilly, {Action::AllSmoking, {2, 2, 2, 5, 2}}},
      {V::TopOff, {Action::AllSmoking, {1, 6, 1, 1, 1}}},
      {V::Stove, {Action::AllSmoking, {2, 2, 2, 2, 3}}},
      {V::WhatIf, {Action::Harvesting, {4, 4, 4, 4, 4}}},
      {V::EsmTheme, {Action::AllSmoking, {3, 3, 3, 3, 3}}},
  };
  for (const auto& [vinyl, entry] : table) EXPECT_EQ(vinylXpMultipliers(vinyl), entry) << rawValue(vinyl);

  for (V vinyl : {V::None, V::BH1Pack, V::BH1NeverFeeling, V::BH1Reggae, V::BH1Punk, V::BH1Dubstep, V::BH1Alien}) {
    EXPECT_EQ(vinylXpMultipliers(vinyl), std::nullopt) << rawValue(vinyl);
  }
  size_t entries = 0;
  for (V vinyl : allCases<V>()) entries += vinylXpMultipliers(vinyl) ? 1 : 0;
  EXPECT_EQ(entries, 21u);
}

TEST(BHVinyl, MultiplierOnlyForTheRecordsActionAndAColumn) {
  EXPECT_EQ(vinylXpMultiplier(V::TopOff, BHVinylAction::AllSmoking, 1), 6);
  EXPECT_EQ(vinylXpMultiplier(V::TopOff, BHVinylAction::AllSmoking, 0), 1);
  EXPECT_EQ(vinylXpMultiplier(V::TopOff, BHVinylAction::Joints, 1), std::nullopt);
  EXPECT_EQ(vinylXpMultiplier(V::TopOff, BHVinylAction::AllSmoking, 5), std::nullopt);
  EXPECT_EQ(vinylXpMultiplier(V::TopOff, BHVinylAction::AllSmoking, -1), std::nullopt);
  EXPECT_EQ(vinylXpMultiplier(V::BH1Pack, BHVinylAction::AllSmoking, 0), std::nullopt);
}

TEST(BHVinyl, ColumnChosenByTheClient) {
  struct Row {
    std::string_view client;
    std::optional<BHRoom> room;
    int column;
  };
  const Row rows[] = {
      {"hazecrew", BHRoom::Weed, 2}, {"hazecrew", BHRoom::Locker, 2},  // the named clients come before the locker room
      {"philly", std::nullopt, 3},   {"brickbeat", BHRoom::Locker, 4},
      {"lucy", BHRoom::Locker, 1},   {"alien_4", BHRoom::Spacebar, 1},
      {"alien_6", std::nullopt, 1},  {"alien_5", BHRoom::Spacebar, 0},
      {"bob", BHRoom::Weed, 0},      {"", std::nullopt, 0},  // a harvest: no client
  };
  for (const Row& row : rows) EXPECT_EQ(vinylXpColumn(row.client, row.room), row.column) << row.client;
}

TEST(JukeboxSound, FiveTracks) {
  expectRawTable(StringTable<JukeboxSound>{
      {"jukebox_dubstep", JukeboxSound::dubstep},
      {"jukebox_rushmode", JukeboxSound::rushmode},
      {"jukebox_trance", JukeboxSound::trance},
      {"jukebox_sanity_insanity", JukeboxSound::sanityInsanity},
      {"jukebox_hello_jello", JukeboxSound::helloJello},
  });
  expectNoCase<JukeboxSound>({"", "dubstep", "jukebox_sanity", "jukebox_Dubstep"});
}

TEST(JukeboxSound, XpMultiplierBySaleOrCollection) {
  using J = JukeboxSound;
  using Ctx = JukeboxContext;
  struct Row {
    J track;
    Ctx context;
    BHEdible edible;
    std::optional<int> multiplier;
  };
  const Row rows[] = {
      {J::dubstep, Ctx::Sale, BHEdible::blunt, 3},
      {J::dubstep, Ctx::Collecting, BHEdible::blunt, std::nullopt},
      {J::rushmode, Ctx::Sale, BHEdible::alienblunt, 6},
      {J::rushmode, Ctx::Sale, BHEdible::jelloshot, std::nullopt},
      {J::rushmode, Ctx::Collecting, BHEdible::alienblunt, std::nullopt},
      {J::trance, Ctx::Sale, BHEdible::goo, std::nullopt},
      {J::trance, Ctx::Collecting, BHEdible::goo, 3},
      {J::sanityInsanity, Ctx::Sale, BHEdible::stardust, 2},
      {J::sanityInsanity, Ctx::Collecting, BHEdible::crystal, 2},
      {J::helloJello, Ctx::Sale, BHEdible::jelloshot, 5},
      {J::helloJello, Ctx::Collecting, BHEdible::jelloshot, 5},
      {J::helloJello, Ctx::Collecting, BHEdible::goo, std::nullopt},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(xpMultiplier(row.context, row.edible, row.track), row.multiplier)
        << rawValue(row.track) << " " << static_cast<int>(row.context) << " " << rawValue(row.edible);
  }
}

}  // namespace
