#include "tasks/generators/BHClientTaskGenerators.h"

#include "tasks/classes/BHBuyTasks.h"
#include "tasks/classes/BHSmokeTasks.h"

namespace {

using ClientGroupKind = BHClientGroup;

enum class SellClass : uint8_t { Times, Count, Clients };
enum class CountSource : uint8_t { Times, Count, Clients, HalfClients, Aliens };

struct SellKind {
  SellClass type;
  ClientGroupKind group;
  bool inARow;
  CountSource counts;
  bool byClients;  // experience from expValuesCount instead of expValues
  double multiplier;
  const char* key;
};

const SellKind kSellKinds[] = {
    {SellClass::Times, ClientGroupKind::Humans, false, CountSource::Times, false, 1.0,
     "task_sell_times_description_pattern"},
    {SellClass::Times, ClientGroupKind::Males, false, CountSource::Times, false, 1.0,
     "task_sell_times_description_pattern"},
    {SellClass::Times, ClientGroupKind::Females, false, CountSource::Times, false, 1.0,
     "task_sell_times_description_pattern"},
    {SellClass::Times, ClientGroupKind::Aliens, false, CountSource::Times, false, 1.0,
     "task_sell_times_alien_description_pattern"},
    {SellClass::Times, ClientGroupKind::Humans, true, CountSource::Times, false, 1.45,
     "task_sell_times_consecutive_description_pattern"},
    {SellClass::Times, ClientGroupKind::Males, true, CountSource::Times, false, 1.85,
     "task_sell_times_consecutive_description_pattern"},
    {SellClass::Times, ClientGroupKind::Females, true, CountSource::Times, false, 1.85,
     "task_sell_times_consecutive_description_pattern"},
    {SellClass::Times, ClientGroupKind::Aliens, true, CountSource::Times, false, 1.75,
     "task_sell_times_consecutive_aliens_description_pattern"},
    {SellClass::Count, ClientGroupKind::Humans, false, CountSource::Count, false, 1.0,
     "task_sell_weed_count_description_pattern"},
    {SellClass::Count, ClientGroupKind::Males, false, CountSource::Count, false, 1.3,
     "task_sell_weed_count_description_pattern"},
    {SellClass::Count, ClientGroupKind::Females, false, CountSource::Count, false, 1.3,
     "task_sell_weed_count_description_pattern"},
    {SellClass::Count, ClientGroupKind::Aliens, false, CountSource::Count, false, 1.5,
     "task_sell_alien_weed_count_description_pattern"},
    {SellClass::Clients, ClientGroupKind::Humans, false, CountSource::Clients, true, 1.0,
     "task_sell_weed_clients_description_pattern"},
    {SellClass::Clients, ClientGroupKind::Males, false, CountSource::HalfClients, true, 1.0,
     "task_sell_weed_clients_description_pattern"},
    {SellClass::Clients, ClientGroupKind::Females, false, CountSource::HalfClients, true, 1.0,
     "task_sell_weed_clients_description_pattern"},
    {SellClass::Clients, ClientGroupKind::Aliens, false, CountSource::Aliens, true, 1.5,
     "task_sell_alien_weed_clients_description_pattern"},
};

enum class SmokeClass : uint8_t { Joint, Bong, Mix, JointByClient, BongByClient };

struct SmokeKind {
  SmokeClass type;
  ClientGroupKind group;
  bool inARow;
  bool half;       // half the count
  bool different;  // counts from countsDifferent
  double multiplier;
  const char* key;
};

const SmokeKind kSmokeKinds[] = {
    {SmokeClass::Joint, ClientGroupKind::Humans, false, false, false, 1.0, "task_joint_times_description_pattern"},
    {SmokeClass::Joint, ClientGroupKind::Humans, true, false, false, 1.7, "task_joint_consecutive_description_pattern"},
    {SmokeClass::Joint, ClientGroupKind::Males, true, true, false, 1.7, "task_joint_consecutive_description_pattern"},
    {SmokeClass::Joint, ClientGroupKind::Females, true, true, false, 1.7, "task_joint_consecutive_description_pattern"},
    {SmokeClass::Bong, ClientGroupKind::Humans, false, false, false, 2.5, "task_bong_times_description_pattern"},
    {SmokeClass::Bong, ClientGroupKind::Humans, true, false, false, 4.25, "task_bong_consecutive_description_pattern"},
    {SmokeClass::Bong, ClientGroupKind::Males, true, true, false, 4.25, "task_bong_consecutive_description_pattern"},
    {SmokeClass::Bong, ClientGroupKind::Females, true, true, false, 4.25, "task_bong_consecutive_description_pattern"},
    {SmokeClass::Mix, ClientGroupKind::Humans, false, false, false, 5.0,
     "task_mix_smoke_joint_bong_description_pattern"},
    {SmokeClass::Mix, ClientGroupKind::Males, false, true, false, 5.0, "task_mix_smoke_joint_bong_description_pattern"},
    {SmokeClass::Mix, ClientGroupKind::Females, false, true, false, 5.0,
     "task_mix_smoke_joint_bong_description_pattern"},
    {SmokeClass::Mix, ClientGroupKind::Humans, true, false, false, 7.5,
     "task_mix_smoke_joint_bong_consecutive_description_pattern"},
    {SmokeClass::Mix, ClientGroupKind::Males, true, true, false, 7.5,
     "task_mix_smoke_joint_bong_consecutive_description_pattern"},
    {SmokeClass::Mix, ClientGroupKind::Females, true, true, false, 7.5,
     "task_mix_smoke_joint_bong_consecutive_description_pattern"},
    {SmokeClass::JointByClient, ClientGroupKind::Humans, false, false, true, 1.25,
     "task_joint_different_description_pattern"},
    {SmokeClass::JointByClient, ClientGroupKind::Males, false, true, true, 1.25,
     "task_joint_different_description_pattern"},
    {SmokeClass::JointByClient, ClientGroupKind::Females, false, true, true, 1.25,
     "task_joint_different_description_pattern"},
    {SmokeClass::BongByClient, ClientGroupKind::Humans, false, false, true, 3.25,
     "task_bong_different_description_pattern"},
    {SmokeClass::BongByClient, ClientGroupKind::Males, false, true, true, 3.25,
     "task_bong_different_description_pattern"},
    {SmokeClass::BongByClient, ClientGroupKind::Females, false, true, true, 3.25,
     "task_bong_different_description_pattern"},
};

constexpr int kBongPurchaseKind = 20;

}  // namespace

// ---- selling ----

BHSellClientsTaskGenerator::BHSellClientsTaskGenerator()
    : BHBaseTaskGenerator(2, {{.masks = {21765, 25158, 13329, 25446, 5203, 58128, 41069, 32912, 65405, 47880, 19611,
                                         8102,  764,   19919, 6835,  3566, 2184,  3891,  1516,  2811,  4095,  4095}}},
                          0xFFFF),
      levels(levelsOfRaw({1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 21, 21})),
      timesCountValues{5, 7, 10, 15, 20, 25, 30, 40, 50, 65, 85, 100},
      clientsValues{6, 8, 10, 12, 14, 16, 18},
      aliensValues{3, 4, 5, 6, 7},
      countValues{30, 40, 60, 90, 120, 150, 180, 240, 300, 400, 500, 600},
      expValues{10, 15, 25, 45, 55, 70, 95, 115, 150, 200, 275, 350},
      expValuesCount{15, 25, 35, 40, 60, 80, 90} {}

std::shared_ptr<BHTask> BHSellClientsTaskGenerator::taskForKind(int kind, size_t slice, int64_t taskId, int occurrence,
                                                                const BHTaskPlayer&) {
  if (kind < 0 || kind > 15) return nullptr;
  const auto& row = kSellKinds[kind];
  int64_t count = 0;
  switch (row.counts) {
    case CountSource::Times: count = heldEntry(timesCountValues, occurrence); break;
    case CountSource::Count: count = heldEntry(countValues, occurrence); break;
    case CountSource::Clients: count = heldEntry(clientsValues, occurrence); break;
    case CountSource::HalfClients: count = heldEntry(clientsValues, occurrence) / 2; break;
    case CountSource::Aliens: count = heldEntry(aliensValues, occurrence); break;
  }
  const int64_t xp = roundedToFives(heldEntry(row.byClients ? expValuesCount : expValues, occurrence), row.multiplier);
  const BHClientGroupParameters group{row.group, row.inARow, row.inARow, count};
  switch (row.type) {
    case SellClass::Times: return std::make_shared<BHSellTimesTask>(taskId, xp, levels[slice], row.key, group);
    case SellClass::Count: return std::make_shared<BHSellCountTask>(taskId, xp, levels[slice], row.key, group);
    case SellClass::Clients: return std::make_shared<BHSellClientsTask>(taskId, xp, levels[slice], row.key, group);
  }
  return nullptr;
}

// ---- smoking ----

BHSmokeClientsTaskGenerator::BHSmokeClientsTaskGenerator()
    : BHBaseTaskGenerator(3, {{.masks = {1,    16385,  114689, 49153,  14,     98319,  1048576, 213022, 258,
                                         2844, 235266, 929552, 792349, 175648, 873714, 139456,  792816, 10466,
                                         4337, 794860, 16371,  16364,  15650,  15325,  16162,   1757,   12}}},
                          0x1FFFFF),
      levelsForSlices(levelsOfRaw(
          {1, 2, 3, 4, 5, 6, 8, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 21, 21, 21, 21, 21, 21})),
      xpSlices{10, 15, 20, 30, 40, 70, 100, 150, 200, 250},
      countsSimple{6, 10, 15, 20, 30, 50, 70, 100, 150, 200},
      countsDifferent{6, 8, 10, 14, 18} {}

std::shared_ptr<BHTask> BHSmokeClientsTaskGenerator::taskForKind(int kind, size_t slice, int64_t taskId, int occurrence,
                                                                 const BHTaskPlayer&) {
  if (kind == kBongPurchaseKind) {
    return std::make_shared<BHBuyClientItemTask>(taskId, 100, BHLevel::Bong, "task_buy_bong", BHItem::Bong,
                                                 std::nullopt);
  }
  if (kind < 0 || kind >= kBongPurchaseKind) return nullptr;
  const auto& row = kSmokeKinds[kind];
  const int64_t full = heldEntry(row.different ? countsDifferent : countsSimple, occurrence);
  const BHClientGroupParameters group{row.group, row.inARow, row.inARow, row.half ? full / 2 : full};
  const int64_t xp = roundedToFives(heldEntry(xpSlices, occurrence), row.multiplier);
  const BHLevel level = levelsForSlices[slice];
  switch (row.type) {
    case SmokeClass::Joint: return std::make_shared<BHJointTask>(taskId, xp, level, row.key, group);
    case SmokeClass::Bong: return std::make_shared<BHBongTask>(taskId, xp, level, row.key, group);
    case SmokeClass::Mix:
      return std::make_shared<BHMixSmokeTask>(taskId, xp, level, row.key, group,
                                              std::set<BHClientAction>{BHClientAction::Joint, BHClientAction::Bong});
    case SmokeClass::JointByClient: return std::make_shared<BHJointByClientTask>(taskId, xp, level, row.key, group);
    case SmokeClass::BongByClient: return std::make_shared<BHBongByClientTask>(taskId, xp, level, row.key, group);
  }
  return nullptr;
}
