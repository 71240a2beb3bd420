// The cloud save's entry list: what the writer makes of a profile, what the reader makes of a server copy, and a
// played profile through both.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "backend/BHSerializer.h"
#include "catalogue/BHClient.h"
#include "plants/BHAlienWeed.h"
#include "plants/BHWeed.h"
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "profile/ProfileFixture.h"
#include "profile/containers/BHAlienWeedContainer.h"
#include "profile/containers/BHClientsContainer.h"
#include "profile/containers/BHEdiblesContainer.h"
#include "profile/containers/BHHighContainer.h"
#include "profile/containers/BHRacksContainer.h"
#include "profile/containers/BHShopContainer.h"
#include "profile/containers/BHWeedContainer.h"

namespace {

using profile_test::Array;
using profile_test::Dict;
using Entries = BHSerializer::Entries;

class BHSerializerTest : public profile_test::ProfileFixture {
 protected:
  // The value of the first entry with the key; none when there is none.
  static std::optional<std::string> valueOf(const Entries& entries, const std::string& key) {
    for (const auto& entry : entries) {
      if (entry.key == key) return entry.value;
    }
    return std::nullopt;
  }
  // A server copy of these entries, each {key: value, "t": "String"}.
  static Array copyOf(const std::vector<std::pair<std::string, plat::Value>>& entries) {
    Array out;
    for (const auto& [key, value] : entries) out.emplace_back(Dict{{key, value}, {"t", "String"}});
    return out;
  }
  static Dict read(const Array& copy, int64_t level = 13, int64_t xp = 1000) {
    return BHSerializer::deserialize(copy, "fb-1", "Ann", "game-1", level, xp, false);
  }
  static const plat::Value* member(const Dict& dictionary, std::string_view key) {
    auto found = dictionary.find(key);
    return found == dictionary.end() ? nullptr : &found->second;
  }
};

TEST_F(BHSerializerTest, PotsWriteTheirCodes) {
  auto user = BHProfile::user();
  auto& pots = user->weedPots();
  struct Case {
    const char* what;
    BHWeedPotType pot;
    bool bought;
    std::string state, potType;
  };
  const Case cases[] = {
      {"slot without a pot, bought", BHWeedPotType::None, true, "-2", "0"},
      {"slot without a pot, not bought", BHWeedPotType::None, false, "-3", "0"},
      {"plastic pot", BHWeedPotType::Plastic, true, "-1", "0"},
      {"clay pot", BHWeedPotType::Clay, true, "-1", "10"},
      {"alien pot", BHWeedPotType::Alien, true, "-1", "3"},
  };
  for (const auto& c : cases) {
    pots[0]->potType = c.pot;
    pots[0]->bought = c.bought;
    pots[0]->weedState = BHWeedState::None;
    pots[0]->weedType = BHWeedType::None;
    pots[0]->fertilizerType = BHWeedFertilizerType::None;
    const auto entries = BHSerializer::serialize(*user);
    EXPECT_EQ(valueOf(entries, "p_state_0"), c.state) << c.what;
    EXPECT_EQ(valueOf(entries, "p_pot_type_0"), c.potType) << c.what;
    EXPECT_EQ(valueOf(entries, "p_fertilizer_type_0"), "-1") << c.what;
    EXPECT_EQ(valueOf(entries, "p_weed_type_0"), "0") << c.what;
  }
}

TEST_F(BHSerializerTest, TheWriterStatesWhatTheProfileHolds) {
  auto user = BHProfile::user();
  user->alienWeedContainer->alienWeedPots.clear();
  user->setPushNotificationToken("");
  user->highContainer->yboxGetHighDate = plat::Date{plat::now().sinceEpoch + 5000};
  user->setTwShareDate(plat::Date{-12.5});
  user->addHarvestedWeed(BHWeedType::Skunk);
  user->setFreeCash(40);
  user->setSavedCash(60);
  const auto entries = BHSerializer::serialize(*user);
  struct Case {
    const char* key;
    std::optional<std::string> value;
  };
  const Case cases[] = {
      {"garbage", "0"},
      {"vinyl_playing_id", "-1"},
      {"vinyl_current_time", "-1"},
      {"high_ybox", std::to_string(static_cast<int64_t>(plat::now().sinceEpoch * 1000))},
      {"twShare", "-12500"},
      {"pushToken", std::nullopt},
      {"w_fh_5", "true"},
      {"cash", "100"},
      {"desk_cash", "40"},
      {"nonce", std::to_string(user->nonce())},
  };
  for (const auto& c : cases) EXPECT_EQ(valueOf(entries, c.key), c.value) << c.key;

  // The JSON text: compact, one object per entry with the value as text and its type.
  const auto parsed = plat::json::parse(BHSerializer::jsonText(entries), false);
  ASSERT_TRUE(parsed && parsed->is_array());
  EXPECT_EQ(parsed->size(), entries.size());
  EXPECT_EQ((*parsed)[0], (plat::Json{{"intro_showed", entries[0].value}, {"t", "Boolean"}}));
}

TEST_F(BHSerializerTest, AnOlderCopyIsRefused) {
  struct Case {
    std::optional<int64_t> level, xp;
    bool accepted;
  };
  const Case cases[] = {
      {12, std::nullopt, false},
      {13, 900, false},
      {13, 1000, true},
      {14, 0, true},
      {std::nullopt, 5, false},
      {13, std::nullopt, true},
      {std::nullopt, std::nullopt, true},
  };
  for (const auto& c : cases) {
    std::vector<std::pair<std::string, plat::Value>> copy{{"coins", "7"}};
    if (c.level) copy.emplace_back("level", std::to_string(*c.level));
    if (c.xp) copy.emplace_back("xp", *c.xp);  // a number where the writer wrote text
    const Dict out = read(copyOf(copy));
    EXPECT_EQ(!out.empty(), c.accepted) << c.level.value_or(-1) << "/" << c.xp.value_or(-1);
    if (c.accepted) {
      EXPECT_EQ(*member(out, "kLevel"), plat::Value(c.level.value_or(13)));
    }
  }
}

TEST_F(BHSerializerTest, EntriesAreReadOnceFirstWinsAndBadValuesAreConsumed) {
  const Dict out = read(copyOf({{"coins", "5"},
                                {"coins", "9"},
                                {"asteroids", "12a"},
                                {"asteroids", "3"},
                                {"bestScore", "+8"},
                                {"miners", "-2"},
                                {"name", 42},
                                {"install_date", "-1500"},
                                {"last_watered", " 100"},
                                {"twFollow", "yes"},
                                {"ttFollow", 1}}));
  EXPECT_EQ(*member(out, "kCoins"), plat::Value(5));
  EXPECT_FALSE(member(out, "kAsteroids")) << "an unreadable first entry hides the later one";
  EXPECT_EQ(*member(out, "kBestScore"), plat::Value(8));
  EXPECT_EQ(*member(out, "kMiners"), plat::Value(-2));
  EXPECT_EQ(*member(out, "kName"), plat::Value("42"));
  EXPECT_EQ(*member(out, "kCreateDate"), plat::Value(-1.5));
  EXPECT_FALSE(member(out, "kWeedLastWatered")) << "a time starting with a blank";
  EXPECT_EQ(*member(out, "kTwFollowed"), plat::Value(false));
  EXPECT_EQ(*member(out, "kTtFollowed"), plat::Value(true));
}

TEST_F(BHSerializerTest, PotsReadAsTheirCodesSay) {
  const Dict out = read(copyOf({{"p_state_3", "-2"},
                                {"p_state_time_3", "5000"},
                                {"p_state_4", "-3"},
                                {"p_state_0", "4"},
                                {"p_pot_type_0", "7"},
                                {"p_weed_type_0", "13"},
                                {"p_state_1", "4"},
                                {"p_weed_type_1", "12"},
                                {"p_fertilizer_type_1", "-1"},
                                {"p_state_time_1", "5000"}}));
  const auto& pots = *member(out, "kWeedPots")->getIf<Array>();
  ASSERT_EQ(pots.size(), 12u);
  EXPECT_EQ(pots[3], plat::Value(Dict{{"pot_type", ""}, {"bought", true}, {"weed_state", -1}}));
  EXPECT_EQ(pots[4], plat::Value(Dict{{"pot_type", ""}, {"bought", false}, {"weed_state", -1}}));
  EXPECT_EQ(pots[0], plat::Value(Dict{{"pot_type", ""}, {"bought", true}, {"weed_state", 4}}))
      << "an unknown pot code, a strain one past the list";
  EXPECT_EQ(pots[1], plat::Value(Dict{{"pot_type", "weed_pot_clay"},
                                      {"bought", true},
                                      {"weed_state", 4},
                                      {"weed_type", "weed_xmas"},
                                      {"fertilizer_type", ""},
                                      {"state_time", 5.0}}));
  EXPECT_EQ(pots[2], plat::Value(Dict{}));
}

TEST_F(BHSerializerTest, SidesListsVinylsAndVisitsRead) {
  const Dict out = read(copyOf({{"b_state_0", "1"},
                                {"b_state_1", "1"},
                                {"b_state_2", "1"},
                                {"b_state_3", "1"},
                                {"introduced", ""},
                                {"rvIntroduced", "jane|dean"},
                                {"vinyl_playing_id", "17"},
                                {"rv_police_last_visit", "4"},
                                {"client_visits", "30"},
                                {"client_0", "jane"},
                                {"client_1", ""},
                                {"client_2", "nobody"},
                                {"rack_center_state", "1"},
                                {"center_miners_count", "2"}}));
  EXPECT_FALSE(member(out, "kBackyardWeedPots")) << "one bed without data";
  EXPECT_FALSE(member(out, "kServedClients"));
  EXPECT_EQ(*member(out, "rvServedClients"), plat::Value(Array{"jane", "dean"}));
  EXPECT_EQ(*member(out, "kCurrentVinylID"), plat::Value("vinyl_what_if"));
  EXPECT_EQ(*member(out, "kCurrentVinylTime"), plat::Value(-1.0));
  EXPECT_EQ(*member(out, "kJukeboxTime"), plat::Value(-1.0));
  EXPECT_EQ(*member(out, "kClientVisits"), plat::Value(Dict{{"olivia", 4}, {"", 30}}));
  EXPECT_EQ(*member(out, "kWeedClients"), plat::Value(Dict{{"0", "jane"}}));
  const auto& racks = *member(out, "kRacks")->getIf<Array>();
  ASSERT_EQ(racks.size(), 1u) << "only the side the copy has";
  const auto rack = BHRack::fromDictionary(*racks[0].getIf<Dict>());
  EXPECT_EQ(rack->type, RackType::center);
  EXPECT_EQ(rack->state, RackState::produce);
  EXPECT_EQ(rack->minersCount, 2);

  const Dict none = read(copyOf({{"vinyl_playing_id", "-1"}, {"vinyl_current_time", "90000"}}));
  EXPECT_FALSE(member(none, "kCurrentVinylID"));
  const Dict playing = read(copyOf({{"vinyl_playing_id", "1"}, {"vinyl_current_time", "90000"}}));
  EXPECT_EQ(*member(playing, "kCurrentVinylTime"), plat::Value(90.0));
}

// The record's position is a time ("Long") even when no record plays (-1); a copy an older game wrote with the
// type "Integer" reads the same, and its -1 stays "no position".
TEST_F(BHSerializerTest, TheRecordsPositionIsATimeAndMinusOneIsNoPosition) {
  const auto entries = BHSerializer::serialize(*BHProfile::user());
  const auto written =
      std::find_if(entries.begin(), entries.end(), [](const auto& entry) { return entry.key == "vinyl_current_time"; });
  ASSERT_NE(written, entries.end());
  EXPECT_EQ(*written, (BHSerializer::Entry{"vinyl_current_time", "-1", "Long"}));

  for (const char* type : {"Long", "Integer"}) {
    for (const auto& [value, seconds] : {std::pair{"-1", -1.0}, {"90000", 90.0}, {"0", 0.0}}) {
      const Dict out = read(
          Array{Dict{{"vinyl_playing_id", "1"}, {"t", "Integer"}}, Dict{{"vinyl_current_time", value}, {"t", type}}});
      ASSERT_TRUE(member(out, "kCurrentVinylTime")) << type << " " << value;
      EXPECT_EQ(*member(out, "kCurrentVinylTime"), plat::Value(seconds)) << type << " " << value;
    }
  }
}

TEST_F(BHSerializerTest, AFriendSeenFirstGetsTheGarbageOfANewFarm) {
  std::vector<std::pair<std::string, plat::Value>> copy;
  for (int m = 0; m < 7; ++m) copy.emplace_back("aw_state_" + std::to_string(m), "-1");
  const Dict out = read(copyOf(copy), 13, 0);
  ASSERT_TRUE(member(out, "kAlienWeedPots"));
  const auto& pots = *member(out, "kAlienWeedPots")->getIf<Array>();
  ASSERT_EQ(pots.size(), 7u);
  std::vector<size_t> boxes;
  for (const auto& pot : pots) boxes.push_back(pot.getIf<Dict>()->at("garbage_boxes").getIf<Array>()->size());
  EXPECT_EQ(boxes, (std::vector<size_t>{3, 3, 3, 3, 3, 2, 0}));
}

// A played profile written, read and rebuilt writes the same list again, but for what the reader leaves unread.
TEST_F(BHSerializerTest, APlayedProfileSurvivesTheRoundTrip) {
  auto user = BHProfile::user();
  user->setNewGame(false);
  user->setLevel(*fromRaw<BHLevel>(12));
  user->setXp(345);
  user->setFreeCash(1200);
  user->setSavedCash(800);
  user->setFreeWeed(30);
  user->setSavedAlienWeed(4);
  user->setCoins(77);
  user->setHigh(55);
  user->setName("Ann");
  user->setAvatar("avatar_3");
  user->setAchievements("a1,bh2_achievement_tutorial_complete");
  user->addItem(BHItem::Fridge);
  user->addStock("weed_sativa", 4);
  user->addStock("fertilizer_ad", 2);
  user->addStock("watering_big", 3);
  user->addStock("booster_x3", 1);
  user->addStock("vinyl_reggae", 1);
  user->addEdible(BHEdible::rosin, 6);
  user->addHarvestedWeed(BHWeedType::Indica);
  user->setTrophyLevel(*allTrophies().begin(), 2);
  user->saveTrophyProgress(*allTrophies().begin(), 40);
  user->clientsContainer->setClientVisits(9, BHClient::MrMalone);
  user->clientsContainer->setClientVisits(3, BHClient::Olivia);
  user->clientsContainer->addServedClient(BHClient::Jane);
  user->clientsContainer->setWeedClient(BHClient::Bob, 1);
  user->addClientRespect(-10, BHClient::Jane);
  auto& pot = *user->weedPots()[2];
  pot.potType = BHWeedPotType::Shatterproof;
  pot.bought = true;
  pot.weedState = BHWeedState::Weed3;
  pot.weedType = BHWeedType::Skunk;
  pot.fertilizerType = BHWeedFertilizerType::Hydro;
  pot.water = 60;
  pot.waterTime = 1'700'000'000.5;
  pot.stateTime = 1'700'000'100;
  pot.useCount = 2;
  user->saveWeedPots();
  user->addItem(BHItem::Press);
  auto press = user->deviceOfType(DeviceType::press);
  ASSERT_TRUE(press);
  press->state = DeviceState::action;
  press->isProducing = true;
  press->productionStartDate = plat::Date{1'700'000'000};
  press->booster = BHBoosterType::x2;
  user->saveDevices();
  user->setCurrentTaskIds(BHTaskGroup(0), {4, 5});
  user->setTaskState(4, "{\"count\":2}");
  user->setTaskGeneratorState(1, "3");
  user->saveGifts({Dict{{"id", "g-1"},
                        {"from", Dict{{"user_id", "fb-2"}, {"name", "Bo"}, {"level", 3}, {"os", "iOS"}}},
                        {"message", "hi"},
                        {"box_type", 1},
                        {"items", Dict{{"seeds_0", 2}}},
                        {"position", Dict{{"x", 0.5}, {"y", 0.25}}}}});

  const Entries written = BHSerializer::serialize(*user);
  auto parsed = plat::json::parse(BHSerializer::jsonText(written), false);
  ASSERT_TRUE(parsed);
  auto copy = plat::json::toValue(*parsed);
  ASSERT_TRUE(copy);
  const Dict dictionary = BHSerializer::deserialize(*copy->getIf<Array>(), user->fbUserID(), user->name(),
                                                    user->gameId(), rawValue(user->level()), user->xp(), false);
  ASSERT_FALSE(dictionary.empty());
  auto rebuilt = BHProfile::create(dictionary, true);
  const Entries again = BHSerializer::serialize(*rebuilt);

  // Unread: the id (the visited copy keeps the caller's), the room, the rasta cap's high, the push token. The
  // reader names every customization, the writer those the profile has a mark for.
  const std::set<std::string> unread{"ukey", "room", "rasta_cap_high_used", "pushToken"};
  std::map<std::string, std::string> before, after;
  for (const auto& entry : written) {
    if (!unread.contains(entry.key)) before.emplace(entry.key, entry.value);
  }
  for (const auto& entry : again) {
    if (!unread.contains(entry.key)) after.emplace(entry.key, entry.value);
  }
  for (const auto& [key, value] : before) EXPECT_EQ(after[key], value) << key;
  for (const auto& [key, value] : after) {
    const bool known = before.contains(key) || (key.starts_with("customize_") && value == "false");
    EXPECT_TRUE(known) << key << " appeared";
  }
}

}  // namespace
