#pragma once
// A coin-mining rack: up to three miners that make coins over one long production. The profile keeps the
// racks in order ("kRacks"), at most one of each type.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/CatalogueEnum.h"
#include "platform/core/Date.h"
#include "platform/core/Value.h"

enum class RackType : uint8_t { right, center, left };
// "right", "center", "left".
std::string_view rawValue(RackType type);
template <>
std::optional<RackType> fromRaw<RackType>(std::string_view raw);
// right, center, left: the order in which the racks come.
template <>
const std::vector<RackType>& allCases<RackType>();

// Stored as its number.
enum class RackState : uint8_t { empty = 0, produce = 1, ready = 2 };

class BHRack {
 public:
  // A production lasts this long (seconds); the ad boost moves its start back by a little under half.
  static constexpr double kProductionSeconds = 86'364;
  static constexpr double kAdBoostSeconds = 43'164;

  // An idle rack of that type: no dates, not producing, no miners, no ad shown.
  explicit BHRack(RackType rackType) : type(rackType) {}

  // The rack a saved dictionary describes; nullptr (with a log line) when "rack_type" names no rack type. A saved start
  // later than now starts now; a producing rack saved without a start starts now. The end date is recomputed.
  static std::shared_ptr<BHRack> fromDictionary(const plat::Value::Dict& dictionary);
  // The saved dictionary; the start date only when there is one, the end date never.
  plat::Value::Dict dictionary() const;
  // endDate = startDate + the production length, when there is a start.
  void updateEndDate();
  // A production from now: producing, the ad offer open again.
  void startProduction();
  // The ad reward: the production start moves back (the end date stays); the offer is spent either way.
  void applyAdBoost();
  // Whether the ad boost may be offered: not yet spent, and now strictly inside the production.
  bool canShowAd() const;
  // The production is over: no dates, not producing, the ad offer open; state and miners stay.
  void reset();

  // Cloud-save entry keys: "rack_" + raw + "_state", "rack_" + raw + "_time_start", raw + "_ads_was_shown".
  static std::string stateKey(RackType type);
  static std::string timeStartKey(RackType type);
  static std::string adsWasShownKey(RackType type);

  // A rack is its type.
  bool operator==(const BHRack& other) const { return type == other.type; }

  RackType type;
  RackState state = RackState::empty;
  std::optional<plat::Date> startDate;
  bool isProducing = false;
  int64_t minersCount = 0;
  bool adWasShown = false;
  std::optional<plat::Date> endDate;
};

// The index of the first rack of `rack`'s type in `racks`; none when there is none.
std::optional<size_t> firstIndexOfRackType(const BHRack& rack, const std::vector<std::shared_ptr<BHRack>>& racks);
