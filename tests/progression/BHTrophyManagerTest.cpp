// The trophies' progress: levels won with their experience, vinyl bonus and reports, and the repair at load.
#include "progression/BHTrophyManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/services/GameCenter.h"
#include "profile/BHModelEffects.h"
#include "profile/ProfileFixture.h"

namespace {

using Trophy = BHTrophyType;

class BHTrophyManagerTest : public profile_test::ProfileFixture {
 protected:
  static BHTrophyManager& manager() { return BHTrophyManager::shared(); }
  static std::optional<Trophy> level(BHTrophy trophy) {
    const auto& levels = BHProfile::user()->trophys();
    auto it = levels.find(trophy);
    return it == levels.end() ? std::nullopt : fromRaw<Trophy>(it->second);
  }
  static int64_t progress(BHTrophy trophy) {
    const auto& stored = BHProfile::user()->trophysProgress();
    auto it = stored.find(trophy);
    return it == stored.end() ? 0 : it->second;
  }
  // The effects the model sends while the recorder lives.
  profile_test::Recorder<BHModelEffect> effects{modelEffects()};
  template <class E>
  std::vector<E> sent() const {
    std::vector<E> out;
    for (const auto& effect : effects.values)
      if (const auto* e = std::get_if<E>(&effect)) out.push_back(*e);
    return out;
  }
};

TEST_F(BHTrophyManagerTest, ReachingTheThresholdWinsOneLevelWithItsExperienceAndDropsTheRest) {
  auto player = BHProfile::user();
  player->setLevel(BHLevel::High);  // far from the next level: the experience stays within it
  profile_test::Recorder<std::string> sentIds(manager().updateSignal);
  const int64_t xp = player->xp();
  EXPECT_EQ(manager().addProgress(BHTrophy::MoneyMaker, 150000), Trophy::Bronze);
  EXPECT_EQ(level(BHTrophy::MoneyMaker), Trophy::Bronze);
  EXPECT_EQ(progress(BHTrophy::MoneyMaker), 0) << "the 50000 past the threshold are lost";
  EXPECT_EQ(player->xp(), xp + 100);
  EXPECT_EQ(sentIds.values, std::vector<std::string>{"trophy_bh2_moneymaker"});
  ASSERT_EQ(sent<model_effect::AnimateValues>().size(), 1u);
  EXPECT_EQ(sent<model_effect::AnimateValues>()[0].xp, 100);
  EXPECT_TRUE(sent<model_effect::AnimateItems>().empty()) << "no record plays";
  const auto tasks = sent<model_effect::Task>();
  EXPECT_TRUE(std::any_of(tasks.begin(), tasks.end(),
                          [](const auto& t) { return t.event.template as<BHTaskEvent::Accumulate>() != nullptr; }));
  const auto reported = plat::GameCenter::shared().achievements();
  EXPECT_NE(std::find(reported.begin(), reported.end(), std::pair<std::string, double>{"BH2_MONEY_MAKER_BRONZE", 100}),
            reported.end());
  EXPECT_EQ(*storedValue("kTrophys"), ProfileValue(profile_test::Dict{{"trophy_bh2_moneymaker", 0}}));

  // One level per call, however much comes at once; short of the threshold, progress only adds up.
  manager().addProgress(BHTrophy::Conman, 1000);
  EXPECT_EQ(level(BHTrophy::Conman), Trophy::Bronze);
  EXPECT_EQ(progress(BHTrophy::Conman), 0);
  manager().addProgress(BHTrophy::Conman, 19);
  EXPECT_EQ(level(BHTrophy::Conman), Trophy::Bronze);
  EXPECT_EQ(progress(BHTrophy::Conman), 19);

  // Gold takes nothing and tells nobody.
  player->setTrophyLevel(BHTrophy::Warrior, rawValue(Trophy::Gold));
  sentIds.values.clear();
  EXPECT_EQ(manager().addProgress(BHTrophy::Warrior, 500), Trophy::None);
  EXPECT_EQ(progress(BHTrophy::Warrior), 0);
  EXPECT_TRUE(sentIds.values.empty());
}

TEST_F(BHTrophyManagerTest, APlayingRecordCountsTheLevelsExperienceAgainTowardsTheVinylCounter) {
  auto player = BHProfile::user();
  player->setLevel(BHLevel::High);
  player->addItem(BHItem::Speakers);
  putOnRecord(BHVinyl::EaseMyMind);  // multiplier 2
  player->saveTrophyProgress(BHTrophy::Smoker, 249);
  const int64_t xp = player->xp(), counter = player->xpFromVinyls();
  effects.values.clear();
  manager().addProgress(BHTrophy::Smoker, 1);
  EXPECT_EQ(player->xp(), xp + 25);
  EXPECT_EQ(player->xpFromVinyls(), counter + 50);
  const auto labels = sent<model_effect::AnimateItems>();
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].value, 25);
  EXPECT_EQ(labels[0].count, 2);
  EXPECT_EQ(labels[0].postfix, " vinyl");
}

TEST_F(BHTrophyManagerTest, OnlyRespectReachingAHundredCountsAndNothingAdvancesDuringAVisit) {
  struct Case {
    int64_t before, change;
    bool counts;
  };
  for (const Case& c : {Case{99, 1, true}, Case{100, 0, false}, Case{98, 1, false}}) {
    auto player = BHProfile::user();
    player->setRespect({{BHClient::Bob, c.before}});
    player->setTrophysProgress({});
    player->addClientRespect(c.change, BHClient::Bob);
    EXPECT_EQ(progress(BHTrophy::Respected), c.counts ? 1 : 0) << c.before << " + " << c.change;
  }

  BHProfile::setCurrent(BHProfile::create(profile_test::Dict{{"kGameId", "friend-4"}}, true));
  BHProfile::user()->setTrophysProgress({});
  manager().addProgress(BHTrophy::Smoker, 1);
  manager().addProgressForClientEvent(BHClient::AlienE);
  BHProfile::user()->addCash(5000);
  EXPECT_TRUE(BHProfile::user()->trophysProgress().empty());
  EXPECT_TRUE(BHProfile::current()->trophysProgress().empty());
  BHProfile::setCurrent(BHProfile::user());

  manager().addProgressForClientEvent(BHClient::AlienE);
  EXPECT_EQ(progress(BHTrophy::LadysMan), 1);
  EXPECT_EQ(progress(BHTrophy::Ufologist), 1);
  EXPECT_EQ(progress(BHTrophy::TrueDealer), 0);

  // The five hundredth sale to an ordinary client wins TrueDealer's Bronze, its 30 XP and the Game Center report.
  auto player = BHProfile::user();
  player->setLevel(BHLevel::High);
  player->saveTrophyProgress(BHTrophy::TrueDealer, 499);
  const int64_t xp = player->xp();
  manager().addProgressForClientEvent(BHClient::Bob);
  EXPECT_EQ(level(BHTrophy::TrueDealer), Trophy::Bronze);
  EXPECT_EQ(player->xp(), xp + 30);
  const auto reported = plat::GameCenter::shared().achievements();
  EXPECT_NE(std::find(reported.begin(), reported.end(), std::pair<std::string, double>{"BH2_TRU_DEALER_BRONZE", 100}),
            reported.end());
}

TEST_F(BHTrophyManagerTest, StoredProgressThatCoversALevelWinsItAtTheRepair) {
  // Conman's thresholds are 10, 20 and 40: 70 in all.
  struct Case {
    std::optional<Trophy> level;  // none: no entry
    int64_t progress;
    std::optional<Trophy> after;
    int64_t progressAfter;
  };
  const std::vector<Case> cases{
      {std::nullopt, 9, std::nullopt, 9},        // short of Bronze: nothing changes
      {std::nullopt, 10, Trophy::Bronze, 0},     // reaching the next level stores it, less its threshold
      {std::nullopt, 15, Trophy::Bronze, 5},     // never a negative rest
      {Trophy::Bronze, 25, Trophy::Silver, 5},   // past Silver: the rest is kept
      {Trophy::Silver, 39, Trophy::Silver, 39},  // short of Gold
      {Trophy::Silver, 70, Trophy::Gold, 0},     // every threshold covered: Gold, from 0
      {std::nullopt, 70, Trophy::Gold, 0},      {Trophy::Gold, 500, Trophy::Gold, 500},  // nothing left to win
      {std::nullopt, 35, Trophy::Silver, 5},  // every level reached is taken: Bronze's 10, then Silver's 20
      {Trophy::Silver, 45, Trophy::Gold, 0},  // Gold keeps nothing over
  };
  for (const Case& c : cases) {
    auto player = BHProfile::user();
    player->setTrophys(c.level ? std::map<BHTrophy, int64_t>{{BHTrophy::Conman, rawValue(*c.level)}}
                               : std::map<BHTrophy, int64_t>{});
    player->setTrophysProgress({{BHTrophy::Conman, c.progress}});
    std::vector<std::string> sent;
    auto subscription =
        BHTrophyManager::shared().updateSignal.publisher().sink([&](const std::string& id) { sent.push_back(id); });
    const int64_t xp = player->xp();
    BHTrophyManager::shared().repairLevels();
    EXPECT_EQ(player->xp(), xp) << "a repair pays no experience";
    auto level = player->trophys().find(BHTrophy::Conman);
    EXPECT_EQ(level == player->trophys().end() ? std::nullopt : fromRaw<Trophy>(level->second), c.after) << c.progress;
    EXPECT_EQ(player->trophysProgress().at(BHTrophy::Conman), c.progressAfter) << c.progress;
    const bool changed = c.after != c.level;
    EXPECT_EQ(sent, changed ? std::vector<std::string>{"trophy_bh2_conman"} : std::vector<std::string>{}) << c.progress;
  }
}

}  // namespace

namespace {

TEST_F(BHTrophyManagerTest, TheRepairWalksSmokersLevelsFromTheOneWorkedOn) {
  struct Case {
    std::optional<Trophy> level;
    int64_t progress;
    Trophy after;
    int64_t progressAfter;
  };
  // Smoker's thresholds are 250, 500 and 1000.
  for (const Case& c : {Case{std::nullopt, 1750, Trophy::Gold, 0}, Case{std::nullopt, 800, Trophy::Silver, 50},
                        Case{Trophy::Bronze, 600, Trophy::Silver, 100}}) {
    auto player = BHProfile::user();
    player->setTrophys(c.level ? std::map<BHTrophy, int64_t>{{BHTrophy::Smoker, rawValue(*c.level)}}
                               : std::map<BHTrophy, int64_t>{});
    player->setTrophysProgress({{BHTrophy::Smoker, c.progress}});
    manager().repairLevels();
    EXPECT_EQ(level(BHTrophy::Smoker), c.after) << c.progress;
    EXPECT_EQ(progress(BHTrophy::Smoker), c.progressAfter) << c.progress;
  }
  // Repaired, the next joint counts towards Gold from what was left.
  manager().addProgress(BHTrophy::Smoker, 1);
  EXPECT_EQ(level(BHTrophy::Smoker), Trophy::Silver);
  EXPECT_EQ(progress(BHTrophy::Smoker), 101);
}

}  // namespace
