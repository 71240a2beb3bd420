// Which of a client's phrases may be said: the candidates of a kind, the bounds of each record against the
// player's state, and the draw.
#include "clients/BHClientPhrases.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "profile/ProfileFixture.h"

namespace {

using Dict = plat::Value::Dict;
using Array = plat::Value::Array;
using Phrase = BHClientPhrases::PhraseType;
using Texts = std::vector<std::string>;

class BHClientPhrasesTest : public profile_test::ProfileFixture {
 protected:
  // The texts of the records, "-" for a record without one.
  static Texts texts(const std::vector<const Dict*>& records) {
    Texts out;
    for (const Dict* record : records) {
      auto it = record->find("phrase");
      const auto* text = it == record->end() ? nullptr : it->second.getIf<std::string>();
      out.push_back(text ? *text : "-");
    }
    return out;
  }
};

Dict record(std::string text, Dict bounds = {}) {
  bounds.insert_or_assign("phrase", std::move(text));
  return bounds;
}

TEST_F(BHClientPhrasesTest, EachBoundKeepsARecordOnlyForThePlayersItMeans) {
  // Bounds are compared with dates of other years: both sides move into the year 2000.
  const Dict door{
      {"Door", Array{
                   record("plain"),
                   record("loyal", {{"min_respect", 100}}),
                   record("sour", {{"max_respect", 0}}),
                   record("top", {{"min_level", 100}}),
                   record("early", {{"max_level", 2}}),
                   record("bong", {{"items", Array{"bong", "no_such_item"}}}),
                   record("ghost", {{"items", Array{"no_such_item"}}}),
                   record("couch", {{"customizes", Array{"gold_couch", "no_such_thing"}}}),
                   record("rich", {{"min_cash", 1000}}),
                   record("broke", {{"max_cash", 0}}),
                   record("high", {{"min_energy", 80}, {"max_energy", 100}}),
                   record("xmas", {{"min_date", localDate(2013, 12, 1, 0)}, {"max_date", localDate(1999, 12, 26, 0)}}),
                   record("wrap", {{"min_date", localDate(2020, 12, 1, 0)}, {"max_date", localDate(2021, 1, 6, 0)}}),
                   // Every bound mistyped: none of them restricts.
                   record("typo", {{"min_respect", "50"},
                                   {"max_level", 1.5},
                                   {"items", "bong"},
                                   {"customizes", Array{"gold_couch", 7}},
                                   {"max_cash", "0"},
                                   {"min_energy", Array{}},
                                   {"min_date", "2000-12-01"}}),
                   Dict{},
                   "not a record",
               }}};

  struct Case {
    std::string name;
    int64_t respect = 50;
    BHLevel level = BHLevel::Bong;
    std::set<BHItem> items;
    std::set<BHCustomize> customizes;
    int64_t cash = 500;
    int64_t high = 50;
    std::optional<plat::Date> today = localDate(2000, 6, 15);
    Texts extra;  // kept besides "plain", "typo" and the empty record
  };
  const std::vector<Case> cases{
      {.name = "nobody special"},
      {.name = "respect above 100 clamps to 100", .respect = 130, .extra = {"loyal"}},
      {.name = "respect below 0 clamps to 0", .respect = -20, .extra = {"sour"}},
      {.name = "a top level", .level = BHLevel::Hero, .extra = {"top"}},
      {.name = "the last feature level is no top level", .level = BHLevel::skatersGame},
      {.name = "the third level", .level = BHLevel::High, .extra = {"early"}},
      {.name = "owns the bong", .items = {BHItem::Bong}, .extra = {"bong"}},
      {.name = "owns other things", .items = {BHItem::Vaporizer, BHItem::Key}},
      {.name = "the gold couch", .customizes = {BHCustomize::GoldCouch}, .extra = {"couch"}},
      {.name = "cash at the bound", .cash = 1000, .extra = {"rich"}},
      {.name = "no cash", .cash = 0, .extra = {"broke"}},
      {.name = "high", .high = 80, .extra = {"high"}},
      {.name = "late on Christmas Day", .today = localDate(2000, 12, 25, 23, 59, 59), .extra = {"xmas"}},
      {.name = "the last bound's very second", .today = localDate(2000, 12, 26, 0), .extra = {"xmas"}},
      {.name = "a second after the last bound", .today = localDate(2000, 12, 26, 0, 0, 1)},
      {.name = "new year's eve never matches a window across the year", .today = localDate(2000, 12, 31)},
      {.name = "nor does its January", .today = localDate(2000, 1, 3)},
      {.name = "no date today keeps every date bound open", .today = std::nullopt, .extra = {"xmas", "wrap"}},
  };
  for (const auto& c : cases) {
    const BHPhraseConditions conditions{.respect = c.respect,
                                        .level = c.level,
                                        .items = c.items,
                                        .customizes = c.customizes,
                                        .cash = c.cash,
                                        .high = c.high,
                                        .today = c.today};
    std::set<std::string> expected{"plain", "typo", "-"};
    expected.insert(c.extra.begin(), c.extra.end());
    const Texts kept = texts(BHClientPhrases::candidates(door, Phrase::Door, 0, conditions));
    EXPECT_EQ(std::set<std::string>(kept.begin(), kept.end()), expected) << c.name;
    EXPECT_EQ(kept.size(), expected.size()) << c.name;
  }
}

TEST_F(BHClientPhrasesTest, CandidatesComeFromTheKindTheFallbackAndTheIntroList) {
  const Dict phrases{
      {"Purchase", Array{record("bought")}},
      {"UnlockPurchase", Array{}},
      {"Intro", Array{record("hello"), record("first time?")}},
      {"RVIntro", Array{record("nice van")}},
      {"Door", Array{record("knock")}},
      {"Sober", "not a list"},
      {"Promo", Array{record("buy my thing")}},
  };
  const Dict unlockOwn{{"Purchase", Array{record("bought")}}, {"UnlockPurchase", Array{record("unlocked")}}};
  struct Case {
    std::string name;
    const Dict& phrases;
    Phrase kind;
    uint8_t introMode;
    Texts expected;
  };
  const std::vector<Case> cases{
      {"an empty unlock list falls back to the purchase", phrases, Phrase::UnlockPurchase, 0, {"bought"}},
      {"an unlock list of its own", unlockOwn, Phrase::UnlockPurchase, 0, {"unlocked"}},
      {"no other kind falls back", phrases, Phrase::Purchase2, 0, {}},
      {"a kind that is no list", phrases, Phrase::Sober, 0, {}},
      {"the intro list comes twice with the intro mode",
       phrases,
       Phrase::Intro,
       1,
       {"hello", "first time?", "hello", "first time?"}},
      {"the RV intro list follows the kind's own", phrases, Phrase::Door, 2, {"knock", "nice van"}},
      {"a missing spacebar intro list adds nothing", phrases, Phrase::Door, 3, {"knock"}},
      {"an unknown intro mode adds nothing", phrases, Phrase::Door, 4, {"knock"}},
  };
  const std::set<BHItem> items;
  const std::set<BHCustomize> customizes;
  for (const auto& c : cases) {
    const BHPhraseConditions anyone{.items = items, .customizes = customizes, .today = localDate(2000, 6, 15)};
    EXPECT_EQ(texts(BHClientPhrases::candidates(c.phrases, c.kind, c.introMode, anyone)), c.expected) << c.name;
  }
}

TEST_F(BHClientPhrasesTest, CashAndHighAreTheShownProfilesAndTodayMovesIntoTheYear2000) {
  BHProfile::user()->setFreeCash(10);
  auto friendProfile =
      BHProfile::create(Dict{{"kGameId", "friend"}, {"kCash", 700}, {"kSavedCash", 300}, {"kHigh", 90}}, true);
  BHProfile::setCurrent(friendProfile);
  clock().set(localDate(2031, 12, 24, 18, 30, 5));

  const std::set<BHItem> items{BHItem::Bong};
  const std::set<BHCustomize> customizes;
  const auto conditions = BHClientPhrases::conditions(130, BHLevel::Hero, items, customizes);
  EXPECT_EQ(conditions.cash, 1000);
  EXPECT_EQ(conditions.high, 90);
  EXPECT_EQ(conditions.respect, 130);
  EXPECT_EQ(conditions.level, BHLevel::Hero);
  EXPECT_EQ(&conditions.items, &items);
  EXPECT_EQ(conditions.today, localDate(2000, 12, 24, 18, 30, 5));
}

TEST_F(BHClientPhrasesTest, TheDrawIsUniformAndARecordWithoutTextSaysNothing) {
  const Dict a = record("a");
  const Dict b = record("b");
  const Dict silent{{"phrase", 42}};
  EXPECT_EQ(BHClientPhrases::pick({}), std::nullopt);
  EXPECT_EQ(BHClientPhrases::pick({&silent}), std::nullopt);

  std::map<std::string, int> drawn;
  for (int i = 0; i < 3000; ++i) ++drawn[BHClientPhrases::pick({&a, &b, &a}).value_or("-")];
  EXPECT_NEAR(drawn["a"], 2000, 150);
  EXPECT_NEAR(drawn["b"], 1000, 150);
}

TEST_F(BHClientPhrasesTest, KindsAndActionsByTheirKeys) {
  for (Phrase kind : allCases<Phrase>()) EXPECT_EQ(fromRaw<Phrase>(rawValue(kind)), kind) << rawValue(kind);
  EXPECT_EQ(rawValue(Phrase::Vape), "SmokeMask");
  EXPECT_EQ(rawValue(Phrase::AlienVape), "Aliencloud");
  EXPECT_EQ(fromRaw<Phrase>("Vape"), std::nullopt);
  EXPECT_EQ(fromRaw<Phrase>("door"), std::nullopt);

  EXPECT_EQ(phraseType(BHClientAction::Vape), Phrase::Vape);
  EXPECT_EQ(phraseType(BHClientAction::GoldJoint), Phrase::GoldenJoint);
  EXPECT_EQ(phraseType(BHClientAction::Sell), std::nullopt);
  EXPECT_EQ(phraseType(BHClientAction::Pissoff), std::nullopt);
}

// A client's records are read once; the bounds are compared with the player's state of each call, and the draw is
// the one over the records that state admits.
TEST_F(BHClientPhrasesTest, APhraseIsDrawnAmongTheRecordsThePlayersStateOfThatCallAdmits) {
  const std::set<BHItem> items;
  const std::set<BHCustomize> customizes;
  struct Case {
    int64_t respect;
    BHLevel level;
  };
  const Case cases[] = {{0, BHLevel::Tutorial}, {100, BHLevel::Hero}, {0, BHLevel::Hero}, {100, BHLevel::Tutorial}};
  std::set<size_t> counts;
  for (BHClient client : {BHClient::Lee, BHClient::Lora, BHClient::Dean}) {
    for (const auto& c : cases) {
      const auto admitted =
          BHClientPhrases::candidates(BHClientPhrases::clientPhrases(client), Phrase::Door, 0,
                                      BHClientPhrases::conditions(c.respect, c.level, items, customizes));
      counts.insert(admitted.size());
      for (uint64_t seed : {1, 2, 3}) {
        plat::Random::install(std::make_shared<plat::Pcg32>(seed));
        const auto said =
            BHClientPhrases::phrase(client, Phrase::Door, c.respect, c.level, items, customizes, 0, 0, true);
        plat::Random::install(std::make_shared<plat::Pcg32>(seed));
        EXPECT_EQ(said, BHClientPhrases::pick(admitted)) << rawValue(client) << " respect " << c.respect;
      }
    }
  }
  plat::Random::install(nullptr);
  EXPECT_GT(counts.size(), 1u) << "the cases admit different records";
}

TEST_F(BHClientPhrasesTest, AClientWithoutPhrasesSaysNothing) {
  const std::set<BHItem> items;
  const std::set<BHCustomize> customizes;
  EXPECT_EQ(BHClientPhrases::phrase(BHClient::None, Phrase::Door, 50, BHLevel::Bong, items, customizes, 0, 0, true),
            std::nullopt);
}

}  // namespace
