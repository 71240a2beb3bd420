// The arithmetic of a deal, the line that states it and the text a client screen left open is kept as.
#include "clients/BHClientDeal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/HexColor.h"
#include "profile/ProfileFixture.h"

namespace {

class BHClientDealTest : public profile_test::ProfileFixture {};

TEST_F(BHClientDealTest, DealAmountsOfEachKindOfClient) {
  struct Case {
    const char* what;
    BHDealInputs in;
    BHDealAmounts expected;
  };
  const Case cases[] = {
      {"bob, respect 50, Productivity",
       {.client = BHClient::Bob, .respect = 50, .levelValue = rawValue(BHLevel::Productivity)},
       {6, 150}},
      {"bob served before", {.client = BHClient::Bob, .respect = 50, .levelValue = 13, .wasServed = true}, {6, 225}},
      {"dean 55 truncates twice", {.client = BHClient::Dean, .respect = 55}, {50, 0}},
      {"dean 100", {.client = BHClient::Dean, .respect = 100}, {100, 0}},
      {"dean 0", {.client = BHClient::Dean, .respect = 0}, {10, 0}},
      {"dean_alien as dean", {.client = BHClient::DeanAlien, .respect = 55}, {50, 0}},
      {"dae at Fractal",
       {.client = BHClient::Dae, .respect = 80, .levelValue = rawValue(BHLevel::Fractal)},
       {0, -21800}},
      {"mr_malone", {.client = BHClient::MrMalone, .levelValue = 20}, {0, -3000}},
      {"ricky_barrel", {.client = BHClient::RickyBarrel, .levelValue = 20}, {0, -2000}},
      {"respect 0 buys nothing", {.client = BHClient::Bob, .respect = 0, .levelValue = 40}, {0, 0}},
      {"smoked at respect 100 adds one before the price",
       {.client = BHClient::Bob, .respect = 100, .smokedUpOnMaxRespect = true},
       {9, 225}},
      {"a half amount goes up", {.client = BHClient::Jane, .respect = 50}, {3, 60}},
      {"a half price goes up", {.client = BHClient::Jose, .respect = 1, .wasServed = true}, {1, 38}},
      {"the phrase fixes the deal, unscaled",
       {.client = BHClient::Bob, .phrase = "Give me __|7=99", .respect = 50, .levelValue = 13, .wasServed = true},
       {7, 99}},
      {"signed figures", {.client = BHClient::Bob, .phrase = "a|b|-2=+5", .respect = 50}, {-2, 5}},
      {"one field fixes nothing",
       {.client = BHClient::Bob, .phrase = "7=99", .respect = 50, .levelValue = 13},
       {6, 150}},
      {"three parts fix nothing",
       {.client = BHClient::Bob, .phrase = "x|1=2=3", .respect = 50, .levelValue = 13},
       {6, 150}},
      {"a client without a deal", {.client = BHClient::Olivia, .respect = 90, .levelValue = 30}, {0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(dealAmounts(c.in), c.expected) << c.what;
}

TEST_F(BHClientDealTest, APhraseDealThatIsNotTwoIntegersIsLoggedAndTheRuleApplies) {
  for (const char* phrase : {"Hi|a=5", "Hi|5=", "Hi|5=1.5", "Hi| 5=6"}) {
    expectLoggedError("is not two integers");
    EXPECT_EQ(dealAmounts({.client = BHClient::Bob, .phrase = phrase, .respect = 50, .levelValue = 13}),
              (BHDealAmounts{6, 150}))
        << phrase;
  }
}

TEST_F(BHClientDealTest, SmokeLimitsAndFavouriteSmokes) {
  EXPECT_EQ(smokeLimit(BHClient::Bob), 2);
  EXPECT_EQ(smokeLimit(BHClient::Naomi), 1);
  EXPECT_EQ(smokeLimit(BHClient::Jane), 0);
  EXPECT_EQ(smokeLimit(BHClient::Pebble77), 1);
  // The favourite is the largest change among the six smokes (android: joint 7, bong 12, vape 20); ties all
  // count (bob: 10 each); the gold joint's 100 is not among the six, so it never matches their largest.
  struct Case {
    BHClient client;
    BHClientAction action;
    bool favourite;
  };
  const Case cases[] = {{BHClient::Android, BHClientAction::Vape, true},
                        {BHClient::Android, BHClientAction::Bong, false},
                        {BHClient::Android, BHClientAction::GoldJoint, false},
                        {BHClient::Bob, BHClientAction::Joint, true},
                        {BHClient::Bob, BHClientAction::Bong, true}};
  for (const Case& c : cases)
    EXPECT_EQ(isFavouriteAction(c.client, c.action), c.favourite) << rawValue(c.client) << " " << rawValue(c.action);
}

TEST_F(BHClientDealTest, TheDealLineNamesTheDealInFourColouredParts) {
  const BHDealLinePart weed{"6 weed", colorFromHexString("3AFFCE")};
  const BHDealLinePart none{"no weed", colorFromHexString("3AFFCE")};
  const plat::Color frame = colorFromHexString("A3B8D3"), cash = colorFromHexString("FFF580"),
                    xp = colorFromHexString("ccffbf"), red = colorFromHexString("e06e6e");
  struct Case {
    BHDealLineInputs in;
    std::vector<BHDealLinePart> parts;
    bool sells = true;
  };
  const Case cases[] = {
      {{BHClient::Bob, {6, 150}, weed, none}, {{"takes ", frame}, weed, {" for ", frame}, {"150 cash", cash}}},
      {{BHClient::TheWanderers, {6, 150}, weed, none}, {{"take ", frame}, weed, {" for ", frame}, {"150 cash", cash}}},
      {{BHClient::Dae, {0, -4000}, weed, none}, {{"pay ", frame}, weed, {"", frame}, {"4000 cash", cash}}},
      {{BHClient::Dean, {40, 0}, weed, none}, {{"exchanges ", frame}, weed, {" for ", frame}, {"40 XP", xp}}},
      {{BHClient::DeanAlien, {40, 0}, weed, none}, {{"exchanges ", frame}, weed, {" for ", frame}, {"80 XP", xp}}},
      {{BHClient::Bob, {0, 0}, weed, none},
       {{"takes ", frame}, none, {" because of ", frame}, {"NO respect", red}},
       false},
      {{BHClient::Skaters, {0, 0}, weed, none},
       {{"takes ", frame}, none, {" because of ", frame}, {"NO respect", red}},
       false},
      {{BHClient::Bob, {0, 0}, weed, none, true, 3, BHEdible::bubblehash},
       {{"takes ", frame}, weed, {" for ", frame}, {"900 cash", cash}}},
  };
  for (const Case& c : cases) {
    const BHDealLine line = dealLine(c.in);
    EXPECT_EQ(line.parts, c.parts) << rawValue(c.in.client);
    EXPECT_EQ(line.enablesSell, c.sells) << rawValue(c.in.client);
  }
}

TEST_F(BHClientDealTest, TheStateOfAnOpenScreenRoundTripsAndBrokenTextsAreRefused) {
  const BHClientScreenState bob{BHClient::Bob, {BHClientAction::Joint, BHClientAction::Vape}, false};
  EXPECT_EQ(bob.text(), "bob|joint,smoke_mask|0");
  const auto back = BHClientScreenState::parse(bob.text());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->client, BHClient::Bob);
  EXPECT_EQ(back->actions, bob.actions);
  EXPECT_FALSE(back->itemBought);

  struct Case {
    const char* text;
    bool read;
    BHClient client = BHClient::None;
    std::vector<BHClientAction> actions = {};
    bool bought = false;
  };
  const Case cases[] = {
      {"bob||1", true, BHClient::Bob, {}, true},
      {"nobody|bong,dance,sell|0", true, BHClient::None, {BHClientAction::Bong, BHClientAction::Sell}},
      {"jane|joint|yes", true, BHClient::Jane, {BHClientAction::Joint}, false},
      {"bob|joint", false},
      {"bob", false},
      {"", false},
  };
  for (const Case& c : cases) {
    const auto state = BHClientScreenState::parse(c.text);
    ASSERT_EQ(state.has_value(), c.read) << c.text;
    if (!state) continue;
    EXPECT_EQ(state->client, c.client) << c.text;
    EXPECT_EQ(state->actions, c.actions) << c.text;
    EXPECT_EQ(state->itemBought, c.bought) << c.text;
  }
}

}  // namespace
