#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "catalogue/BHShopItem.h"
#include "catalogue/BHSound.h"
#include "plants/PlantsFixture.h"
#include "platform/core/Defaults.h"
#include "profile/containers/BHBasementWeedContainer.h"
#include "profile/containers/BHInventoryBadgesContainer.h"
#include "profile/containers/BHShopContainer.h"
#include "profile/containers/BHWeedContainer.h"

namespace {

using plants_test::PlantsFixture;
using Dict = plat::Value::Dict;

class BHPlantManagersTest : public PlantsFixture {
 protected:
  static std::set<std::string> soundsAsked() {
    std::set<std::string> names;
    for (const auto& entry : journal("sound")) {
      auto sound = entry.args.find("sound");
      if (sound != entry.args.end() && sound->second.getIf<std::string>())
        names.insert(*sound->second.getIf<std::string>());
    }
    return names;
  }
  static const plat::JournalEntry* lastTask(std::string_view name) {
    static std::vector<plat::JournalEntry> entries;
    entries = journal("tasks");
    auto it = std::find_if(entries.rbegin(), entries.rend(), [&](const auto& e) { return e.name == name; });
    return it == entries.rend() ? nullptr : &*it;
  }
  static bool tutorialHad(std::string_view name) { return plat::Journal::shared().has("tutorial", name); }
};

TEST_F(BHPlantManagersTest, AWeedRoomPlantGrowsFromSeedToHarvest) {
  auto& manager = BHWeedManager::shared();
  auto pot = profile()->weedPots()[1];
  pot->bought = true;
  pot->potType = BHWeedPotType::Shatterproof;
  stock("weed_purplehaze", 2);
  stock("fertilizer_hydro", 1);

  ASSERT_TRUE(manager.plant(pot, BHWeedType::PurpleHaze));
  EXPECT_EQ(pot->weedState, BHWeedState::Weed0);
  EXPECT_EQ(profile()->shopContainer->stock.at("weed_purplehaze"), 1);
  EXPECT_TRUE(tutorialHad("PlantSeeded"));

  EXPECT_EQ(manager.water(pot, BHWateringBottleType::Big), 20);
  const auto* watered = lastTask("WaterWeed");
  ASSERT_NE(watered, nullptr);
  EXPECT_EQ(watered->args.at("spentWater"), plat::Value(20));
  EXPECT_EQ(watered->args.at("usedWater"), plat::Value(20));
  EXPECT_EQ(watered->args.at("potPosition"), plat::Value(1));
  EXPECT_EQ(watered->args.at("potFillingPercent"), plat::Value(20 * 100 / 38));
  EXPECT_FALSE(tutorialHad("MaxWater")) << "20 of 38";

  ASSERT_TRUE(manager.fertilize(pot, BHWeedFertilizerType::Hydro));
  EXPECT_EQ(profile()->shopContainer->stock.at("fertilizer_hydro"), 0);
  EXPECT_TRUE(tutorialHad("SelectedFertilizer"));
  // Purple Haze: 22.5 s a stage, Hydro divides by 3: 7.5 s a stage; keep the pot watered.
  for (int i = 0; i < 120 && !plant_growth::isReady(*pot); ++i) {
    manager.water(pot, BHWateringBottleType::XL);
    advance(1);
    manager.update();
  }
  ASSERT_EQ(pot->weedState, BHWeedState::Weed8);
  EXPECT_FALSE(manager.water(pot, BHWateringBottleType::Small)) << "a ready plant takes no water";
  EXPECT_TRUE(tutorialHad("PlantStageChanged"));
  EXPECT_TRUE(tutorialHad("PlantMaxStage"));
  EXPECT_TRUE(tutorialHad("MaxWater")) << "filled to the brim";
  EXPECT_FALSE(tutorialHad("AllWaterGone")) << "kept watered";
  plat::Journal::shared().clear();

  const int64_t weedBefore = profile()->totalWeed();
  auto harvest = manager.harvest(pot);
  ASSERT_TRUE(harvest.has_value());
  EXPECT_EQ(harvest->cones.count, 3);
  EXPECT_EQ(harvest->amount, 15) << "five for each of the strain's cones";
  EXPECT_FALSE(harvest->alienWeed);
  EXPECT_EQ(profile()->totalWeed(), weedBefore + 15);
  EXPECT_EQ(pot->weedType, BHWeedType::None);
  EXPECT_EQ(pot->weedState, BHWeedState::None);
  EXPECT_EQ(pot->water, 0);
  EXPECT_EQ(pot->useCount, 1);
  EXPECT_TRUE(profile()->weedContainer->harvestedWeed.count(BHWeedType::PurpleHaze));
  EXPECT_NE(lastTask("HarvestWeed"), nullptr);
  std::vector<std::string> told;
  for (const auto& entry : plat::Journal::shared().entries("tutorial")) told.push_back(entry.name);
  EXPECT_EQ(told, (std::vector<std::string>{"PlantCut", "PlantHarvested"}));
  EXPECT_TRUE(soundsAsked().count(std::string(name(BHSound::HarvestWeed))));
  EXPECT_EQ(*stored().at("kWeedPots").getIf<plat::Value::Array>()->at(1).getIf<Dict>(), pot->dictionary())
      << "the emptied pot is saved";
}

TEST_F(BHPlantManagersTest, AWeedRoomPlantThatRunsDryTellsTheTutorialOnce) {
  auto& manager = BHWeedManager::shared();
  auto pot = profile()->weedPots()[1];
  pot->bought = true;
  pot->potType = BHWeedPotType::Shatterproof;
  stock("weed_purplehaze", 1);
  ASSERT_TRUE(manager.plant(pot, BHWeedType::PurpleHaze));
  ASSERT_GT(manager.water(pot, BHWateringBottleType::Small), 0);
  for (int i = 0; i < 600 && pot->water > 0; ++i) {
    advance(1);
    manager.update();
  }
  ASSERT_EQ(pot->water, 0);
  ASSERT_TRUE(plant_growth::isGrowing(*pot));
  const auto dryCount = [] {
    const auto told = plat::Journal::shared().entries("tutorial");
    return std::count_if(told.begin(), told.end(), [](const auto& e) { return e.name == "AllWaterGone"; });
  };
  EXPECT_EQ(dryCount(), 1);
  advance(30);
  manager.update();
  EXPECT_EQ(dryCount(), 1) << "a dry pot stays dry without a word";
}

TEST_F(BHPlantManagersTest, AnAlienPotTakesItsCapacityAndGivesAlienWeed) {
  auto& manager = BHAlienWeedManager::shared();
  auto pot = profile()->alienWeedContainer->alienWeedPots.back();
  stock("alien_weed_skunk", 1);
  stock("fertilizer_ad", 1);
  ASSERT_TRUE(manager.plant(pot, BHAlienWeedType::AlienSkunk));
  EXPECT_TRUE(tutorialHad("AlienPlantInstalled"));
  advance(5);
  EXPECT_EQ(manager.water(pot, BHWateringBottleType::Small), 60) << "whatever the bottle";
  EXPECT_EQ(lastTask("WaterAlienWeed")->args.at("spentWater"), plat::Value(60));
  EXPECT_EQ(profile()->weedContainer->weedLastWatered, plat::now()) << "the farm's last watering";
  EXPECT_EQ(profile()->storage().doubleForKey("kWeedLastWatered"), plat::now().sinceEpoch);
  ASSERT_TRUE(manager.fertilize(pot, BHAlienFertilizerType::AD));
  for (int i = 0; i < 400 && !plant_growth::isReady(*pot); ++i) {
    manager.water(pot, BHWateringBottleType::Small);
    advance(1);
    manager.update();
  }
  ASSERT_EQ(pot->weedState, BHAlienWeedState::Grown);
  EXPECT_TRUE(tutorialHad("AlienPlantGrown"));
  const int64_t before = profile()->totalAlienWeed();
  auto harvest = manager.harvest(pot);
  ASSERT_TRUE(harvest.has_value());
  EXPECT_TRUE(harvest->alienWeed);
  EXPECT_EQ(profile()->totalAlienWeed(), before + harvest->amount);
  EXPECT_EQ(pot->weedState, BHAlienWeedState::None);
  EXPECT_NE(lastTask("HarvestAlienWeed"), nullptr);
}

TEST_F(BHPlantManagersTest, ABasementPotIsBoughtPlantedAndHarvested) {
  auto& manager = BHBasementWeedManager::shared();
  manager.buyNextPot();
  auto pots = profile()->basementWeedPots();
  EXPECT_TRUE(pots[0]->bought);
  EXPECT_FALSE(pots[1]->bought);
  EXPECT_TRUE(soundsAsked().count(std::string(name(BHSound::AddLamp))));
  manager.buyNextPot();
  EXPECT_TRUE(pots[1]->bought) << "the slot after the last bought one";

  profile()->setFreeCash(1000);
  auto item = BHShopItem::fromDictionary({{"key", "weed_pot_plastic"}, {"price", 250}}, BHShopSection::Watering);
  ASSERT_TRUE(manager.buyPot(*item));
  EXPECT_EQ(profile()->totalCash(), 750) << "the item's price, as the shop checked it";
  EXPECT_EQ(pots[0]->potType, BHWeedPotType::Plastic);
  auto notAPot = BHShopItem::fromDictionary({{"key", "weed_sativa"}, {"price", 5}}, BHShopSection::Watering);
  EXPECT_FALSE(manager.buyPot(*notAPot));
  EXPECT_EQ(profile()->totalCash(), 750);

  stock("weed_hashvault_vip", 1);
  stock("fertilizer_ultra", 1);
  ASSERT_TRUE(manager.plant(pots[0], BHBasementWeedType::VipHashvault));
  EXPECT_EQ(manager.water(pots[0], BHWateringBottleType::Small), 10);
  ASSERT_TRUE(manager.fertilize(pots[0], BHWeedFertilizerType::Ultra));
  for (int i = 0; i < 600 && !plant_growth::isReady(*pots[0]); ++i) {
    manager.water(pots[0], BHWateringBottleType::XL);
    advance(1);
    manager.update();
  }
  const int64_t weedBefore = profile()->totalWeed();
  auto harvest = manager.harvest(pots[0]);
  ASSERT_TRUE(harvest.has_value());
  EXPECT_EQ(profile()->totalWeed(), weedBefore + harvest->amount);
  EXPECT_TRUE(profile()->basementWeedContainer->harvestedWeed.count(BHBasementWeedType::VipHashvault));
}

TEST_F(BHPlantManagersTest, ABackyardBedIsClearedPlantedWateredAndHarvested) {
  auto& manager = BHBackyardWeedManager::shared();
  auto beds = profile()->backyardWeedPots();
  stock("weed_og_kush", 3);
  EXPECT_FALSE(manager.plant(beds[0], BHBackyardWeedType::OgKush)) << "a bush grows there";
  manager.clearBushes(false);
  EXPECT_EQ(beds[0]->weedState, BHBackyardWeedState::None);
  EXPECT_EQ(beds[1]->weedState, BHBackyardWeedState::Bush) << "only the first bush";
  manager.clearBushes(true);
  for (const auto& bed : beds) EXPECT_EQ(bed->weedState, BHBackyardWeedState::None);

  ASSERT_TRUE(manager.plant(beds[2], BHBackyardWeedType::OgKush));
  EXPECT_NE(lastTask("PlantBackyardWeed"), nullptr);
  EXPECT_EQ(manager.water(beds[2], 1), 20) << "kind 1 is the big bottle";
  for (int i = 0; i < 3000 && !plant_growth::isReady(*beds[2]); ++i) {
    manager.water(beds[2], 2);
    advance(1);
    manager.update();
  }
  auto harvest = manager.harvest(beds[2]);
  ASSERT_TRUE(harvest.has_value());
  EXPECT_EQ(harvest->amount, 50);
  EXPECT_EQ(beds[2]->weedState, BHBackyardWeedState::None);
}

TEST_F(BHPlantManagersTest, WeedsComeUpOverAGrowingBedAStageAnHourSlowItAndComeBackAnHourAfterPulling) {
  auto& manager = BHBackyardWeedManager::shared();
  auto beds = profile()->backyardWeedPots();
  stock("weed_purple_grunge", 1);
  manager.clearBushes(true);
  ASSERT_TRUE(manager.plant(beds[0], BHBackyardWeedType::PurpleGrunge));  // left dry: it waits, still growing
  const double planted = now();
  auto tutorial = [] {
    std::vector<std::string> told;
    for (const auto& entry : journal("tutorial"))
      if (entry.name.starts_with("UWeed")) told.push_back(entry.name);
    return told;
  };

  advance(BHBackyardWeedManager::kWeedSeconds - 1);
  manager.update();
  EXPECT_EQ(beds[0]->uWeedState, BHBackyardUWeedState::None);
  advance(1);
  manager.update();
  EXPECT_EQ(beds[0]->uWeedState, BHBackyardUWeedState::State1) << "an hour after planting";
  EXPECT_EQ(tutorial(), std::vector<std::string>{"UWeedStage1"});
  EXPECT_EQ(*stored().at("kBackyardWeedPots").getIf<plat::Value::Array>()->at(0).getIf<Dict>(), beds[0]->dictionary())
      << "the weeds are saved with the bed";
  EXPECT_DOUBLE_EQ(growthRule(*beds[0]).stageTime, strainTime(BHBackyardWeedType::PurpleGrunge) * 1.5);

  advance(5 * BHBackyardWeedManager::kWeedSeconds);
  manager.update();
  EXPECT_EQ(beds[0]->uWeedState, BHBackyardUWeedState::State3) << "the third stage is the last";
  EXPECT_DOUBLE_EQ(beds[0]->uStateTime, planted + 3 * BHBackyardWeedManager::kWeedSeconds)
      << "each stage came at its own hour";
  EXPECT_EQ(tutorial(), (std::vector<std::string>{"UWeedStage1", "UWeedStage2", "UWeedStage3"}));

  ASSERT_TRUE(manager.deweed(beds[0]));
  EXPECT_EQ(beds[0]->uWeedState, BHBackyardUWeedState::None);
  EXPECT_DOUBLE_EQ(growthRule(*beds[0]).stageTime, strainTime(BHBackyardWeedType::PurpleGrunge));
  advance(BHBackyardWeedManager::kWeedSeconds - 1);
  manager.update();
  EXPECT_EQ(beds[0]->uWeedState, BHBackyardUWeedState::None) << "the clock starts again at the pulling";
  advance(1);
  manager.update();
  EXPECT_EQ(beds[0]->uWeedState, BHBackyardUWeedState::State1);
}

TEST_F(BHPlantManagersTest, WeedsGrowOnlyWhileAPlantGrowsAndCountItsGrowthUpToEachStage) {
  auto& manager = BHBackyardWeedManager::shared();
  auto beds = profile()->backyardWeedPots();
  stock("weed_og_kush", 2);
  manager.clearBushes(false);  // beds[1] onwards stay bushes
  ASSERT_TRUE(manager.plant(beds[0], BHBackyardWeedType::OgKush));
  // Watered to the brim and left: it grows to its end within the first hour and feeds no weeds after that.
  while (manager.water(beds[0], 2) > 0) {
  }
  for (int i = 0; i < 20 && !plant_growth::isReady(*beds[0]); ++i) {
    advance(300);
    manager.update();
    while (manager.water(beds[0], 2) > 0) {
    }
  }
  ASSERT_TRUE(plant_growth::isReady(*beds[0]));
  advance(10 * BHBackyardWeedManager::kWeedSeconds);
  manager.update();
  EXPECT_EQ(beds[0]->uWeedState, BHBackyardUWeedState::None) << "a ready plant";
  EXPECT_EQ(beds[1]->uWeedState, BHBackyardUWeedState::None) << "a bush";
  ASSERT_TRUE(manager.harvest(beds[0]).has_value());
  advance(10 * BHBackyardWeedManager::kWeedSeconds);
  manager.update();
  EXPECT_EQ(beds[0]->uWeedState, BHBackyardUWeedState::None) << "an empty bed";

  // A bed saved without a weed clock starts it at the next tick.
  ASSERT_TRUE(manager.plant(beds[0], BHBackyardWeedType::OgKush));
  beds[0]->uStateTime = 0;
  manager.update();
  EXPECT_DOUBLE_EQ(beds[0]->uStateTime, now());
  EXPECT_EQ(beds[0]->uWeedState, BHBackyardUWeedState::None);
}

TEST_F(BHPlantManagersTest, TheHarvestThatWearsAPotOutCracksItAndTakingItOutFreesTheSlot) {
  auto& weed = BHWeedManager::shared();
  auto pot = profile()->weedPots()[0];  // the starting bush, in a clay pot: ready it one harvest short of the limit
  pot->weedState = BHWeedState::Weed8;
  pot->useCount = 9;
  ASSERT_TRUE(weed.harvest(pot).has_value());
  EXPECT_EQ(pot->useCount, 10);
  EXPECT_TRUE(pot->isCracked());
  EXPECT_TRUE(soundsAsked().count(std::string(name(BHSound::PotCrack))));
  std::vector<std::string> told;
  for (const auto& entry : journal("tutorial")) told.push_back(entry.name);
  EXPECT_EQ(told, (std::vector<std::string>{"PlantCut", "PlantHarvested", "PotCracked"}));
  EXPECT_TRUE(BHProfile::create()->weedPots()[0]->isCracked()) << "a cracked pot is saved as one";

  stock("weed_sativa", 1);
  EXPECT_FALSE(weed.plant(pot, BHWeedType::Sativa)) << "a cracked pot takes no seed";
  EXPECT_FALSE(weed.removeCrackedPot(profile()->weedPots()[1])) << "only a cracked pot is taken out";
  plat::Journal::shared().clear();
  ASSERT_TRUE(weed.removeCrackedPot(pot));
  EXPECT_EQ(pot->potType, BHWeedPotType::None);
  EXPECT_TRUE(pot->bought) << "the slot stays bought";
  EXPECT_EQ(pot->useCount, 0);
  const auto* removed = lastTask("RemovePot");
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(removed->args.at("potType"), plat::Value("weed_pot_clay"));
  EXPECT_EQ(*stored().at("kWeedPots").getIf<plat::Value::Array>()->at(0).getIf<Dict>(), pot->dictionary());
  EXPECT_FALSE(weed.removeCrackedPot(pot)) << "once";

  // The basement's pots wear alike.
  auto& basement = BHBasementWeedManager::shared();
  basement.buyNextPot();
  auto hashPot = profile()->basementWeedPots()[0];
  hashPot->potType = BHWeedPotType::Subirrigation;
  hashPot->weedType = BHBasementWeedType::VipHashvault;
  hashPot->weedState = BHWeedState::Weed8;
  hashPot->useCount = 29;
  plat::Journal::shared().clear();
  ASSERT_TRUE(basement.harvest(hashPot).has_value());
  EXPECT_TRUE(hashPot->isCracked());
  EXPECT_TRUE(tutorialHad("PotCracked"));
  ASSERT_TRUE(basement.removeCrackedPot(hashPot));
  EXPECT_EQ(lastTask("RemovePot")->args.at("potType"), plat::Value("weed_pot_subirrigation"));
  profile()->setFreeCash(1000);
  auto item = BHShopItem::fromDictionary({{"key", "weed_pot_plastic"}, {"price", 250}}, BHShopSection::Watering);
  ASSERT_TRUE(basement.buyPot(*item));
  EXPECT_EQ(hashPot->potType, BHWeedPotType::Plastic) << "the freed slot takes the next pot";
}

TEST_F(BHPlantManagersTest, AFriendsPotsWearOnlyWithTheFriendsOwnHarvests) {
  auto visited = BHProfile::create(Dict{{"kGameId", "friend-4"}}, true);
  BHProfile::setCurrent(visited);
  drain();
  auto pot = visited->weedPots()[0];
  pot->weedState = BHWeedState::Weed8;
  pot->useCount = 9;
  ASSERT_TRUE(BHWeedManager::shared().harvest(pot).has_value());
  EXPECT_EQ(pot->useCount, 9);
  EXPECT_FALSE(tutorialHad("PotCracked"));

  pot->useCount = 10;  // worn out by the friend's own harvests
  EXPECT_TRUE(pot->isCracked());
  EXPECT_FALSE(BHWeedManager::shared().removeCrackedPot(pot)) << "the friend's to replace";
  EXPECT_EQ(pot->potType, BHWeedPotType::Clay);
}

TEST_F(BHPlantManagersTest, ActionsThatCannotBeDoneChangeNothing) {
  auto& weed = BHWeedManager::shared();
  auto unbought = profile()->weedPots()[5];
  auto bush = profile()->weedPots()[0];
  stock("weed_sativa", 1);
  struct Case {
    const char* what;
    std::function<bool()> action;
  };
  const Case cases[] = {
      {"planting an unbought slot", [&] { return weed.plant(unbought, BHWeedType::Sativa); }},
      {"planting over a plant", [&] { return weed.plant(bush, BHWeedType::Sativa); }},
      {"planting None", [&] { return weed.plant(bush, BHWeedType::None); }},
      {"watering an empty slot", [&] { return weed.water(unbought, BHWateringBottleType::XL) > 0; }},
      {"fertilising with a second fertiliser", [&] { return weed.fertilize(bush, BHWeedFertilizerType::Booster); }},
      {"harvesting a growing plant", [&] { return weed.harvest(bush).has_value(); }},
      {"a pot of no list", [&] { return weed.water(std::make_shared<BHWeed>(*bush), BHWateringBottleType::XL) > 0; }},
  };
  for (const auto& c : cases) {
    const Dict before = stored();
    EXPECT_FALSE(c.action()) << c.what;
    EXPECT_EQ(stored(), before) << c.what;
  }
  auto slot = profile()->weedPots()[1];
  slot->bought = true;
  slot->potType = BHWeedPotType::Clay;
  EXPECT_FALSE(weed.plant(slot, BHWeedType::Indica)) << "no seeds of that strain";
}

TEST_F(BHPlantManagersTest, OnAFriendsFarmEveryActionIsReportedToTheFriend) {
  auto visited = BHProfile::create(Dict{{"kGameId", "friend-3"}}, true);
  BHProfile::setCurrent(visited);
  drain();
  stock("weed_xmas", 1);
  stock("fertilizer_ad", 2);
  auto pot = visited->weedPots()[2];
  pot->bought = true;
  pot->potType = BHWeedPotType::Alien;
  auto& weed = BHWeedManager::shared();
  ASSERT_TRUE(weed.plant(pot, BHWeedType::XMas));
  EXPECT_EQ(weed.water(pot, BHWateringBottleType::Small), 46) << "an Alien pot takes its capacity";
  ASSERT_TRUE(weed.fertilize(pot, BHWeedFertilizerType::AD));

  auto alien = visited->alienWeedContainer->alienWeedPots.back();
  stock("alien_weed_vip", 1);
  ASSERT_TRUE(BHAlienWeedManager::shared().plant(alien, BHAlienWeedType::VipAlien));
  BHAlienWeedManager::shared().water(alien, BHWateringBottleType::XL);
  ASSERT_TRUE(BHAlienWeedManager::shared().fertilize(alien, BHAlienFertilizerType::AD));

  const std::vector<std::pair<std::string, Dict>> expected{
      {"seedWeedAction", {{"seed_weed", 2}, {"weed_type", 12}, {"game_id", "friend-3"}}},
      {"waterWeedAction", {{"water_weed", 2}, {"water_type", "watering_0"}, {"volume", 46}, {"game_id", "friend-3"}}},
      {"fertilizeWeedAction", {{"fert", 2}, {"fert_type", 5}, {"game_id", "friend-3"}}},
      {"seedAlienWeedAction", {{"seed_alien_weed", 6}, {"weed_type", 4}, {"game_id", "friend-3"}}},
      {"waterAlienWeedAction",
       {{"water_alien_weed", 6}, {"water_type", "watering_4"}, {"volume", 60}, {"game_id", "friend-3"}}},
      {"fertilizeAlienWeedAction", {{"fert_alien", 6}, {"fert_type", 0}, {"game_id", "friend-3"}}},
  };
  const auto sent = journal("friend_action");
  ASSERT_EQ(sent.size(), expected.size());
  for (size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(sent[i].name, expected[i].first);
    EXPECT_EQ(sent[i].args, expected[i].second) << expected[i].first;
  }
  EXPECT_EQ(BHProfile::user()->shopContainer->stock.at("weed_xmas"), 0) << "the player's own seeds";
}

TEST_F(BHPlantManagersTest, ClearingAndScanningEmptyThePlantedPots) {
  auto weedPots = profile()->weedPots();
  EXPECT_EQ(BHWeedManager::shared().clearPlantedPots(), 1) << "the starting bush";
  EXPECT_EQ(weedPots[0]->weedType, BHWeedType::None);
  EXPECT_EQ(weedPots[0]->useCount, 0);
  EXPECT_EQ(weedPots[0]->potType, BHWeedPotType::Clay) << "the pot stays";

  auto& alien = BHAlienWeedManager::shared();
  auto pots = profile()->alienWeedContainer->alienWeedPots;
  stock("alien_weed_space", 1);
  ASSERT_TRUE(alien.plant(pots.back(), BHAlienWeedType::Space));
  alien.water(pots.back(), BHWateringBottleType::Small);
  EXPECT_EQ(alien.scanPots(), 1);
  EXPECT_FALSE(hasStrain(*pots.back()));
  EXPECT_EQ(pots.back()->water, 0);
  EXPECT_EQ(pots.back()->waterTime, 0);
  EXPECT_TRUE(tutorialHad("BurntAlienWeed"));
}

TEST_F(BHPlantManagersTest, GarbageBoxesLeaveFromTheLastClutteredPotAndTheLastOpensThePortal) {
  auto& alien = BHAlienWeedManager::shared();
  auto pots = profile()->alienWeedContainer->alienWeedPots;
  ASSERT_EQ(pots.size(), 7u);
  size_t boxes = 0;
  for (const auto& pot : pots) boxes += pot->garbageBoxes.size();
  ASSERT_EQ(boxes, 17u);

  EXPECT_EQ(profile()->portalState(), BHPortalState::Closed) << "the garbage hides the portal";
  alien.removeGarbageBox();
  EXPECT_EQ(pots[5]->garbageBoxes.size(), 1u) << "the sixth pot is the last with boxes";
  EXPECT_EQ(profile()->portalState(), BHPortalState::Visible) << "its glow shows once the first box is out";
  EXPECT_EQ(profile()->storage().integerForKey("kPortalState"), rawValue(BHPortalState::Visible));
  alien.removeGarbageBox();
  EXPECT_TRUE(pots[5]->garbageBoxes.empty());
  EXPECT_EQ(pots[5]->potType, BHAlienPotType::Alien) << "a cleared pot can take a plant";
  EXPECT_FALSE(alien.shouldShowPortalComix);
  for (int i = 0; i < 6; ++i) alien.removeGarbageBox();
  EXPECT_EQ(profile()->portalState(), BHPortalState::Visible) << "nine boxes left";
  alien.removeGarbageBox();
  EXPECT_EQ(profile()->portalState(), BHPortalState::Torn) << "eight boxes left: the poster tears";
  for (int i = 0; i < 7; ++i) alien.removeGarbageBox();
  EXPECT_FALSE(alien.shouldShowPortalComix);
  EXPECT_EQ(profile()->portalState(), BHPortalState::Torn) << "one box still hides the portal";
  alien.removeGarbageBox();
  EXPECT_TRUE(alien.shouldShowPortalComix) << "the last box is gone";
  // The portal opens for good: the store keeps it for the next launch.
  EXPECT_EQ(profile()->portalState(), BHPortalState::Opened);
  EXPECT_EQ(profile()->storage().integerForKey("kPortalState"), rawValue(BHPortalState::Opened));
  alien.removeGarbageBox();  // nothing left: nothing happens
}

// The inventory's barrow counts the boxes still standing: each box carried out, and all of them at once, shows there.
TEST_F(BHPlantManagersTest, TheInventorysBarrowFollowsTheBoxesCarriedOut) {
  auto player = profile();
  player->setItems({BHItem::Key});
  drain();
  auto barrow = [&] {
    const auto& list = player->inventroyBadgesContainer->clientItems;
    return *std::find_if(list.begin(), list.end(), [](const auto& e) { return e.name == "barrow"; });
  };
  ASSERT_EQ(barrow().count, "17/21");
  int announced = 0;
  plat::CancellableSet watching;
  BHProfile::badgesSubject().publisher().sink([&](bool) { ++announced; }).storeIn(watching);

  BHAlienWeedManager::shared().removeGarbageBox();
  drain();
  EXPECT_EQ(barrow().count, "16/21");
  EXPECT_EQ(announced, 1) << "the room's inventory button reads the counts again";

  BHAlienWeedManager::shared().carryOutEveryBox();
  drain();
  EXPECT_TRUE(barrow().available);
  EXPECT_EQ(barrow().count, std::nullopt);
}

TEST_F(BHPlantManagersTest, TheTickUpdatesAtOnceHalfATickLaterAndEveryTick) {
  int updates = 0;
  auto subscription = BHWeedManager::shared().changedSubject.publisher().sink([&](const auto&) { ++updates; });
  auto bush = profile()->weedPots()[0];
  bush->water = 1000;  // a bush at Weed4 with its Alien fertiliser: a stage every 5 s
  bush->waterTime = bush->stateTime = now() - 5;

  auto& ticker = BHWeedTimerManager::shared();
  ticker.start();
  EXPECT_EQ(bush->weedState, BHWeedState::Weed5) << "one update at once";
  auto timer = ticker.timer;
  ticker.start();
  EXPECT_EQ(ticker.timer, timer) << "a running tick is kept";

  bush->stateTime = bush->waterTime = now() - 5;
  advance(0.075);
  EXPECT_EQ(bush->weedState, BHWeedState::Weed6) << "and one half a tick later";
  advance(5.1);
  EXPECT_EQ(bush->weedState, BHWeedState::Weed7);

  ticker.timer->invalidate();
  ticker.timer.reset();
  advance(30);
  EXPECT_EQ(bush->weedState, BHWeedState::Weed7) << "no growth without the tick";
  ticker.start();
  EXPECT_EQ(bush->weedState, BHWeedState::Weed8) << "and it catches up when it starts again";
  EXPECT_EQ(updates, 4);
}

// While every pot is at rest the tick has nothing to do; whatever changes the pots then is seen by the very next tick.
TEST_F(BHPlantManagersTest, ATickAfterQuietTicksSeesAChangeOfThePotsAtOnce) {
  struct Case {
    const char* what;
    std::function<void()> change;  // leaves the first pot a bush at Weed4 growing with water from now
  };
  const auto pourOnBush = [] {
    auto bush = profile()->weedPots()[0];
    bush->weedState = BHWeedState::Weed4;
    bush->water = 1000;
    bush->waterTime = bush->stateTime = now();
  };
  const Case cases[] = {{"watered by the player",
                         [] { BHWeedManager::shared().water(profile()->weedPots()[0], BHWateringBottleType::XL); }},
                        {"changed in place and saved by another part of the game",
                         [&] {
                           pourOnBush();
                           profile()->saveWeedPots();
                         }},
                        {"loaded again from the store", [&] {
                           pourOnBush();
                           profile()->saveWeedPots();
                           BHProfile::resetShared();
                         }}};
  auto& ticker = BHWeedTimerManager::shared();
  ticker.start();
  for (const auto& c : cases) {
    auto bush = profile()->weedPots()[0];  // the starting bush with its Alien fertiliser, at Weed4 and dry
    bush->weedState = BHWeedState::Weed4;
    bush->water = 0;
    profile()->saveWeedPots();
    advance(60);  // dry: a minute of ticks that change nothing
    ASSERT_EQ(profile()->weedPots()[0]->weedState, BHWeedState::Weed4) << c.what;
    c.change();
    advance(5 + BHWeedTimerManager::TickInterval);  // a stage every 5 s
    EXPECT_EQ(profile()->weedPots()[0]->weedState, BHWeedState::Weed5) << c.what;
    EXPECT_NEAR(profile()->weedPots()[0]->timeToComplete, 15 - BHWeedTimerManager::TickInterval, 0.2) << c.what;
  }
  ticker.timer->invalidate();
}

// A dry bed's plant waits, but the weeds over it come up by themselves: the resting tick wakes for them.
TEST_F(BHPlantManagersTest, WhileTheTickRestsWeedsStillComeUpOnTheirHour) {
  auto& manager = BHBackyardWeedManager::shared();
  auto bed = profile()->backyardWeedPots()[0];
  stock("weed_purple_grunge", 1);
  manager.clearBushes(true);
  ASSERT_TRUE(manager.plant(bed, BHBackyardWeedType::PurpleGrunge));
  auto& ticker = BHWeedTimerManager::shared();
  ticker.start();
  advance(BHBackyardWeedManager::kWeedSeconds - 1);
  EXPECT_EQ(bed->uWeedState, BHBackyardUWeedState::None);
  advance(1 + BHWeedTimerManager::TickInterval);
  EXPECT_EQ(bed->uWeedState, BHBackyardUWeedState::State1) << "at the first tick of the hour";
  advance(BHBackyardWeedManager::kWeedSeconds);
  EXPECT_EQ(bed->uWeedState, BHBackyardUWeedState::State2);
  ticker.timer->invalidate();
}

TEST_F(BHPlantManagersTest, AReadyWeedRoomPlantAsksForNotificationsOnceTheTutorialIsOver) {
  struct Case {
    const char* what;
    BHLevel level;
    std::optional<double> reminderIn;
    bool asked;
  };
  const Case cases[] = {
      {"during the tutorial", BHLevel::Tutorial, std::nullopt, false},
      {"after it", BHLevel::Shop, std::nullopt, true},
      {"before the reminder date", BHLevel::Shop, 3600, false},
      {"after the reminder date", BHLevel::Shop, -1, true},
  };
  for (const auto& c : cases) {
    plat::Journal::shared().clear();
    BHProfile::user()->setLevel(c.level);
    auto& defaults = plat::Defaults::standard();
    defaults.remove("register_notification_reminder");
    if (c.reminderIn) defaults.set("register_notification_reminder", plat::Value(plat::now() + *c.reminderIn));
    auto bush = profile()->weedPots()[0];  // Alien fertiliser: 5 s a stage
    bush->weedType = BHWeedType::Bush;
    bush->weedState = BHWeedState::Weed7;
    bush->water = 100;
    bush->waterTime = bush->stateTime = now();
    advance(5.1);
    BHWeedManager::shared().update();
    drain();
    ASSERT_EQ(bush->weedState, BHWeedState::Weed8) << c.what;
    EXPECT_EQ(plat::Journal::shared().has("notification", "authorization"), c.asked) << c.what;
  }
}

}  // namespace
