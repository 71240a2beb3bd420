// Gifts in their dictionary forms: the items' wire keys both ways, the papers and their pictures, what a received
// gift may hold, and the size of its box.
#include "social/BHGift.h"

#include <gtest/gtest.h>

#include <set>

#include "support/GameTest.h"

namespace {

using Dict = plat::Value::Dict;

class BHGiftTest : public testing_support::GameTest {
 protected:
  static Dict received(Dict items, plat::Value position = Dict{{"x", 0.25}, {"y", 0.75}}) {
    return Dict{{"id", "g-1"},
                {"from", Dict{{"user_id", "fb-1"}, {"name", "Ann"}, {"level", 12}, {"os", "iOS"}}},
                {"message", "for you"},
                {"box_type", 3},
                {"items", std::move(items)},
                {"position", std::move(position)}};
  }
};

TEST_F(BHGiftTest, ItemsTravelUnderTheirWireKeys) {
  struct Case {
    GiftItems items, wire;
  };
  const Case cases[] = {
      {{{"weed_bush", 3}, {"cash", 500}}, {{"seeds_0", 3}, {"cash", 500}}},
      {{{"fertilizer_ad", 1}}, {{"fertilizer_5", 1}}},
      {{{"alien_fertilizer_alien", 2}}, {{"fertilizer_3", 2}}},
      {{{"alien_weed_vip", 2}}, {{"alien_seeds_4", 2}}},
      {{{"watering_big", 4}}, {{"watering_2", 4}}},
      {{{"vinyl_what_if", 1}, {"vinyl_smokeanother", 2}}, {{"vinyl_17", 1}, {"vinyl_1", 2}}},
      {{{"weed_hashvault_vip", 1}, {"weed_og_kush", 6}}, {{"seeds_19", 1}, {"seeds_7", 6}}},
      {{{"weed_mango_kush", 4}}, {{"seeds_11", 4}}},
      {{{"ingredient_ice", 2}, {"chash", 1}, {"goldjoint", 3}},
       {{"ingredient_ice", 2}, {"chash", 1}, {"goldjoint", 3}}},
      {{{"booster_x2", 1}, {"booster_ad", 2}, {"alien_weed", 9}},
       {{"booster_x2", 1}, {"booster_ad", 2}, {"alien_weed", 9}}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(giftItemsToWire(c.items), c.wire) << c.wire.begin()->first;
    EXPECT_EQ(giftItemsFromWire(c.wire), c.items) << c.wire.begin()->first;
  }
  // Keys without a wire form are left out either way.
  EXPECT_EQ(giftItemsToWire({{"preHash", 2}, {"weed", 10}}), (GiftItems{{"weed", 10}}));
  for (const char* lost : {"vinyl_bh1pack", "weed_pot_clay", "ingredient_weed", "icon_rosin"}) {
    EXPECT_TRUE(giftItemsToWire({{lost, 5}}).empty()) << lost;
  }
  EXPECT_EQ(giftItemsFromWire({{"seeds_11", 4}, {"weed_pot_clay", 1}, {"vinyl_12", 1}}),
            (GiftItems{{"weed_mango_kush", 4}}));
}

TEST_F(BHGiftTest, PapersFollowEachOtherAndNameTheirPictures) {
  EXPECT_EQ(fromRaw<BHBoxType>(5), BHBoxType::count);
  EXPECT_FALSE(fromRaw<BHBoxType>(6));
  EXPECT_FALSE(fromRaw<BHBoxType>(-1));
  EXPECT_EQ(next(BHBoxType::Rasta), BHBoxType::Flag);
  EXPECT_EQ(next(BHBoxType::Flag), BHBoxType::Lines);

  clock().set(localDate(2027, 6, 1));
  EXPECT_EQ(giftBoxPlainImageName(BHBoxType::Weed), "gift_box_2");
  EXPECT_EQ(giftBoxImageName(BHBoxType::Weed), "gift_box_2_selected");
  EXPECT_EQ(bowImageName(BHBoxType::Lines), "gift_bow_0");
  EXPECT_EQ(patternImageName(BHBoxType::Mozaic), "gift_pattern_1");
  EXPECT_TRUE(patternTiles(BHBoxType::Mozaic));
  EXPECT_FALSE(patternTiles(BHBoxType::Flag));
  EXPECT_FALSE(patternTiles(BHBoxType::Rasta));

  clock().set(localDate(2027, 12, 24));
  EXPECT_EQ(giftBoxPlainImageName(BHBoxType::Weed), "gift_box_2_christmas");
  EXPECT_EQ(giftBoxImageName(BHBoxType::Weed), "gift_box_2_christmas_selected");
  EXPECT_EQ(bowImageName(BHBoxType::Lines), "gift_bow_0_christmas");
  EXPECT_TRUE(patternTiles(BHBoxType::Flag));
  EXPECT_FALSE(patternTiles(BHBoxType::Rasta));
}

TEST_F(BHGiftTest, StoredAndSendFormsCarryWireKeysAndReadBack) {
  Dict dictionary = received(Dict{{"seeds_0", 3}, {"cash", 500}});
  dictionary["from"].getIf<Dict>()->insert_or_assign("avatar", 7);
  auto gift = BHGift::fromDictionary(dictionary);
  ASSERT_TRUE(gift);
  EXPECT_EQ(gift->items, (GiftItems{{"weed_bush", 3}, {"cash", 500}}));
  EXPECT_EQ(gift->boxType, BHBoxType::Rasta);
  EXPECT_EQ(gift->from.avatar, "") << "an avatar that is no text";
  EXPECT_FALSE(gift->from.social_id);
  EXPECT_FALSE(gift->to);

  const Dict stored = gift->makeJSONObject();
  EXPECT_EQ(stored.at("items"), plat::Value(Dict{{"seeds_0", 3}, {"cash", 500}}));
  EXPECT_EQ(stored.at("to"), plat::Value("")) << "an absent receiver is written as the empty text";
  EXPECT_EQ(stored.at("from"), plat::Value(Dict{{"user_id", "fb-1"}, {"name", "Ann"}, {"level", 12}, {"os", "iOS"}}));
  auto again = BHGift::fromDictionary(stored);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->items, gift->items);
  EXPECT_EQ(again->to, "");
  EXPECT_FALSE(again->from.avatar) << "the avatar is not stored";
  EXPECT_EQ(again->position.x, 0.25);

  const Dict sent = gift->makeSendObject();
  std::set<std::string> keys;
  for (const auto& [key, value] : sent) keys.insert(key);
  EXPECT_EQ(keys, (std::set<std::string>{"id", "receiver", "message", "box_type", "items", "position"}));
  gift->accepted = true;
  EXPECT_EQ(gift->makeSendObject(), (Dict{{"id", "g-1"}}));
  EXPECT_EQ(gift->makeJSONObject(), (Dict{{"id", "g-1"}}));
}

// Another player's gift cannot take anything away, overfill a box or lie outside the room.
TEST_F(BHGiftTest, AReceivedGiftIsBoundedAsABoxIs) {
  auto gift = BHGift::fromDictionary(
      received(Dict{{"cash", 5'000'000}, {"weed", 100'001}, {"alien_weed", -5}, {"seeds_1", 0}, {"rosin", 2}},
               Dict{{"x", -3.0}, {"y", 40.0}}));
  ASSERT_TRUE(gift);
  EXPECT_EQ(gift->items, (GiftItems{{"cash", BHGift::kMaxCash}, {"weed", BHGift::kMaxItem}, {"rosin", 2}}));
  EXPECT_EQ(gift->position.x, 0);
  EXPECT_EQ(gift->position.y, 1);

  // Half a position, or none, leaves a random one within the room.
  for (const plat::Value& position : {plat::Value(Dict{{"x", 0.5}}), plat::Value()}) {
    auto placed = BHGift::fromDictionary(received(Dict{}, position));
    ASSERT_TRUE(placed);
    EXPECT_GE(placed->position.y, 0);
    EXPECT_LE(placed->position.y, 1);
  }

  // An unknown paper is one of the first three.
  std::set<BHBoxType> papers;
  for (int64_t raw : {7, -1, 7, -1, 7, -1, 7, -1, 7, -1, 7, -1}) {
    Dict odd = received(Dict{});
    odd["box_type"] = raw;
    papers.insert(BHGift::fromDictionary(odd)->boxType);
  }
  EXPECT_TRUE(papers.size() > 1 && *papers.rbegin() <= BHBoxType::Weed);
}

TEST_F(BHGiftTest, TheBoxGrowsWithItsShopItemsUpToTen) {
  struct Case {
    GiftItems items;
    double scale;
  };
  const Case cases[] = {
      {{{"cash", 5000}, {"weed", 100}, {"rosin", 4}}, 0.3},
      {{{"weed_bush", 3}}, 0.39},
      {{{"weed_bush", 20}, {"fertilizer_hydro", 5}}, 0.6},
  };
  for (const auto& c : cases) {
    BHGift gift;
    gift.items = c.items;
    EXPECT_NEAR(gift.boxScale(), c.scale, 1e-9) << c.items.begin()->first;
  }
}

}  // namespace
