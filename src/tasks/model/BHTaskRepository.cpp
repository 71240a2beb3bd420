// The hand-made tasks and the generators, in the order the boards and the stored ids rely on. Ids are stored
// keys: once released, an id never changes.
#include <string>
#include <tuple>

#include "tasks/BHTaskController.h"
#include "tasks/classes/BHAccumulateTasks.h"
#include "tasks/classes/BHBuyTasks.h"
#include "tasks/classes/BHGrowTasks.h"
#include "tasks/classes/BHSellTasks.h"
#include "tasks/generators/BHClientTaskGenerators.h"
#include "tasks/generators/BHOuterRoomTaskGenerators.h"
#include "tasks/generators/BHProductTaskGenerators.h"
#include "tasks/generators/BHWeedRoomTaskGenerators.h"

namespace {

constexpr char kShopPattern[] = "task_buy_from_shop_single_description_pattern";

struct ShopRow {
  int64_t id, xp;
  const char* iapId;
};

struct ClientItemRow {
  int64_t id, xp;
  BHItem item;
  const char* key;
};

struct FixedClientItemRow {
  int64_t id, xp;
  BHLevel level;
  BHItem item;
  const char* key;
};

struct ClientSellerRow {
  int64_t id;
  BHItem item;
  BHClient client;
  int64_t xp;
  BHLevel level;
};

struct AccumulateRow {
  int64_t id, amount, xp;
  BHLevel level;
};

void addShopItems(BHTaskList& repo, std::initializer_list<ShopRow> rows, const char* key = kShopPattern) {
  for (const auto& row : rows) {
    repo.push_back(
        std::make_shared<BHBuyShopItemTask>(row.id, row.xp, BHBuyShopItemTask::shopLevel(row.iapId), key, row.iapId));
  }
}

void addClientItems(BHTaskList& repo, std::initializer_list<ClientItemRow> rows) {
  for (const auto& row : rows) repo.push_back(std::make_shared<BHBuyClientItemTask>(row.id, row.xp, row.item, row.key));
}

template <class Task>
void addAccumulations(BHTaskList& repo, const char* key, std::initializer_list<AccumulateRow> rows) {
  for (const auto& row : rows) repo.push_back(std::make_shared<Task>(row.id, row.xp, row.level, key, row.amount));
}

BHClientGroupParameters humans(int64_t count) { return {.clientGroup = BHClientGroup::Humans, .count = count}; }

}  // namespace

BHTaskList makeTaskRepository() {
  BHTaskList repo;
  repo.reserve(100);
  // The first boards of a new player.
  repo.push_back(std::make_shared<BHWaterByBottleTask>(1, 5, BHLevel::Tutorial, "task_water_the_plant",
                                                       std::vector<BHWateringBottleType>{}, false, 1));
  repo.push_back(
      std::make_shared<BHHarvestWeedTask>(2, 15, BHLevel::Tutorial, "task_grow", weedRoomStrains(), false, 1));
  repo.push_back(std::make_shared<BHSellTimesTask>(3, 10, BHLevel::Tutorial, "task_sell", humans(1)));
  addShopItems(repo, {{46, 5, "bh2_pots_0"}});
  repo.push_back(std::make_shared<BHHarvestWeedTask>(547, 5, BHLevel::Shop, "task_harvest_description_pattern",
                                                     weedRoomStrains(), false, 3));
  repo.push_back(std::make_shared<BHSellCountTask>(548, 10, BHLevel::Shop, "task_sell_weed_count_description_pattern",
                                                   humans(30)));
  addClientItems(repo, {{549, 50, BHItem::Fridge, "task_buy_fridge"}});
  repo.push_back(std::make_shared<BHHarvestFridgeTask>(550, 30, BHLevel::Shop, "task_use_fridge"));

  // The room's first items.
  for (const FixedClientItemRow& row :
       {FixedClientItemRow{5, 10, BHLevel::Strains, BHItem::Speakers, "task_buy_speakers"},
        FixedClientItemRow{6, 15, BHLevel::Vinyl, BHItem::Turntable, "task_buy_turntable"}}) {
    repo.push_back(std::make_shared<BHBuyClientItemTask>(row.id, row.xp, row.level, row.key, row.item, std::nullopt));
  }
  addClientItems(repo, {{8, 100, BHItem::Ybox, "task_buy_ybox"},
                        {9, 30, BHItem::Safe, "task_buy_safe"},
                        {10, 25, BHItem::Shotgun, "task_buy_shotgun"}});
  repo.push_back(std::make_shared<BHBuyClientItemTask>(11, 200, BHLevel::Translator, "task_buy_translator",
                                                       BHItem::Translator, std::nullopt));
  addClientItems(repo, {{12, 15, BHItem::License, "task_buy_licence"}, {13, 100, BHItem::Lamp, "task_buy_lamp"}});
  repo.push_back(std::make_shared<BHBuyClientItemTask>(14, 30, BHLevel::Android, "task_buy_basketball", BHItem::Ball,
                                                       std::nullopt));
  addClientItems(repo, {{15, 100, BHItem::DabRig, "task_buy_dab_rig"},
                        {17, 150, BHItem::AlienVaporizer, "task_buy_alien_vaporizer"}});

  // Records.
  for (const auto& [id, xp, level, vinyl] : {std::tuple{19, 25, BHLevel::Vinyl, BHVinyl::SmokeAnother},
                                             std::tuple{20, 40, BHLevel::Gangbangers, BHVinyl::GetHighWithMe},
                                             std::tuple{21, 50, BHLevel::Cutters, BHVinyl::EaseMyMind}}) {
    repo.push_back(std::make_shared<BHPlayVinylTask>(id, xp, level, "task_play_vinyl_single_description_pattern",
                                                     std::vector<BHVinyl>{vinyl}));
  }

  // Stores to fill.
  addAccumulations<BHAccumulateWeedTask>(repo, "task_accumulate_weed_description_pattern",
                                         {{22, 100, 30, BHLevel::Vinyl},
                                          {23, 200, 50, BHLevel::Gangbangers},
                                          {24, 500, 100, BHLevel::Cop},
                                          {25, 1000, 200, BHLevel::Android},
                                          {26, 2500, 200, BHLevel::Vape},
                                          {27, 5000, 250, BHLevel::Smoothie},
                                          {28, 10000, 750, BHLevel::Heaven}});
  addAccumulations<BHAccumulateCashTask>(repo, "task_accumulate_cash_description_pattern",
                                         {{29, 1000, 30, BHLevel::High},
                                          {30, 7000, 50, BHLevel::Locker},
                                          {31, 15000, 100, BHLevel::Fertilizers},
                                          {32, 50000, 200, BHLevel::Cop},
                                          {33, 100000, 250, BHLevel::Lamp},
                                          {34, 500000, 500, BHLevel::Vape},
                                          {35, 1000000, 1000, BHLevel::Heaven}});

  // The shop: watering cans, seeds, pots, fertilisers, customisations, alien seeds.
  addShopItems(
      repo,
      {{36, 5, "bh2_watering_1"}, {37, 5, "bh2_watering_2"}, {38, 5, "bh2_watering_3"}, {39, 5, "bh2_watering_4"}});
  const BHWeedType seeds[] = {BHWeedType::Sativa, BHWeedType::Indica, BHWeedType::WhiteWidow, BHWeedType::PurpleHaze,
                              BHWeedType::Skunk};
  const int64_t seedXp[] = {5, 5, 10, 10, 10};
  for (int n = 0; n < 5; ++n) {
    repo.push_back(std::make_shared<BHPlantWeedTask>(40 + n, seedXp[n], seedPackLevel(n + 1),
                                                     "task_plant_single_description_pattern",
                                                     std::vector<BHWeedType>{seeds[n]}, false, 1));
  }
  addShopItems(repo, {{47, 30, "bh2_pots_1"}, {48, 50, "bh2_pots_2"}});
  addShopItems(repo, {{56, 10, "bh2_fertilizer_0"}, {57, 20, "bh2_fertilizer_1"}, {58, 50, "bh2_fertilizer_2"}},
               "task_buy_from_shop_fert_single_description_pattern");
  addShopItems(repo, {{60, 50, "bh2_customize_0"},
                      {61, 100, "bh2_customize_1"},
                      {62, 500, "bh2_customize_2"},
                      {63, 75, "bh2_customize_3"},
                      {64, 90, "bh2_customize_4"},
                      {65, 300, "bh2_customize_5"},
                      {66, 150, "bh2_customize_6"},
                      {67, 150, "bh2_customize_7"},
                      {68, 150, "bh2_customize_8"},
                      {69, 150, "bh2_customize_9"}});
  addShopItems(repo, {{100, 15, "bh2_alien_weed_0"}, {101, 30, "bh2_alien_weed_1"}, {102, 20, "bh2_alien_weed_2"}});

  // The backyard and the alien room.
  addClientItems(repo, {{103, 150, BHItem::Cutters, "task_buy_cutters"},
                        {104, 90, BHItem::Android, "task_buy_fix_android"},
                        {105, 70, BHItem::Deweeder, "task_buy_deweeder"},
                        {106, 100, BHItem::Sprinkler, "task_buy_sprinkler_system"},
                        {107, 50, BHItem::BushRemove, "task_pull_out_bush"}});
  addShopItems(repo, {{108, 15, "bh2_seeds_6"}, {109, 30, "bh2_seeds_7"}});
  for (const auto& [id, strain, pack] :
       {std::tuple{70, BHBackyardWeedType::OgKush, 6}, std::tuple{71, BHBackyardWeedType::MiauThai, 7}}) {
    repo.push_back(std::make_shared<BHPlantBackyardWeedTask>(id, 10, seedPackLevel(pack),
                                                             "task_plant_single_description_pattern",
                                                             std::vector<BHBackyardWeedType>{strain}, false, 1));
  }

  // Devices and rooms bought from the client who offers them.
  for (const ClientSellerRow& row : {
           ClientSellerRow{110, BHItem::Rv, BHClient::MrMalone, 150, BHLevel::openRV},
           ClientSellerRow{111, BHItem::Grinder, BHClient::Kim, 30, BHLevel::grinder},
           ClientSellerRow{112, BHItem::Press, BHClient::Christiana, 60, BHLevel::press},
           ClientSellerRow{113, BHItem::Oven, BHClient::Charlotte, 70, BHLevel::oven},
           ClientSellerRow{114, BHItem::WaxKit, BHClient::Melony, 100, BHLevel::waxMaker},
           ClientSellerRow{115, BHItem::Distillery, BHClient::MsWinslow, 150, BHLevel::distillery},
           ClientSellerRow{116, BHItem::Chocolator, BHClient::Jane, 200, BHLevel::chocoMaker},
           ClientSellerRow{117, BHItem::Tiki, BHClient::Hawk, 70, BHLevel::statue},
           ClientSellerRow{118, BHItem::Bbq, BHClient::Deshawn, 40, BHLevel::bbq},
           ClientSellerRow{119, BHItem::Fan, BHClient::AlienFlower, 30, BHLevel::fan},
           ClientSellerRow{120, BHItem::UfoPad, BHClient::AlienWheel, 80, BHLevel::ufoPad},
           ClientSellerRow{121, BHItem::WeedMachine, BHClient::Claudia, 50, BHLevel::weedMachine},
           ClientSellerRow{122, BHItem::SpaVoucher, BHClient::AlienG, 30, BHLevel::spa},
           ClientSellerRow{123, BHItem::Crystallizer, BHClient::AlienF, 80, BHLevel::crystallizer},
           // The seller each text names is the client who offers the item.
           ClientSellerRow{124, BHItem::Spaceship, BHClient::FizzCorvo, 200, BHLevel::spaceship},
           ClientSellerRow{125, BHItem::Aliengrinder, BHClient::Smuggler, 80, BHLevel::aliengrinder},
           ClientSellerRow{126, BHItem::Crusher, BHClient::AlienD, 80, BHLevel::crusher},
           ClientSellerRow{127, BHItem::Vacuumizer, BHClient::Meryaclaws, 80, BHLevel::vacuumizer},
           ClientSellerRow{128, BHItem::Shaker, BHClient::Xolpo, 80, BHLevel::shaker},
           ClientSellerRow{129, BHItem::Discoball, BHClient::Olivia, 80, BHLevel::discoball},
           ClientSellerRow{130, BHItem::Plasmagun, BHClient::Dae, 35, BHLevel::rvGraffiti},
           ClientSellerRow{131, BHItem::JelloFreezer, BHClient::AlienC, 80, BHLevel::jellofreezer},
       }) {
    repo.push_back(std::make_shared<BHBuyClientItemTask>(
        row.id, row.xp, row.level, "task_buy_from_client_single_description_pattern", row.item, row.client));
  }

  // Ingredients.
  addShopItems(repo, {{133, 15, "bh2_ingredient_bluntwrap"},
                      {134, 30, "bh2_ingredient_parchment"},
                      {135, 30, "bh2_ingredient_bakingmix"},
                      {136, 30, "bh2_ingredient_gas"},
                      {137, 30, "bh2_ingredient_cocoapowder"},
                      {138, 30, "bh2_ingredient_milk"}});
  return repo;
}

std::vector<std::shared_ptr<BHTaskGenerator>> makeTaskGenerators() {
  return {std::make_shared<BHGrowWeedTaskGenerator>(),          std::make_shared<BHSellClientsTaskGenerator>(),
          std::make_shared<BHSmokeClientsTaskGenerator>(),      std::make_shared<BHFertilizeTaskGenerator>(),
          std::make_shared<BHGrowAlienWeedTaskGenerator>(),     std::make_shared<BHGrowBackyardWeedTaskGenerator>(),
          std::make_shared<BHSellEdibleExtractTaskGenerator>(), std::make_shared<BHMakeEdibleExtractTaskGenerator>(),
          std::make_shared<BHSellSpaceProductSpaceGenerator>()};
}
