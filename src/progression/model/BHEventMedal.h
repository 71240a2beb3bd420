#pragma once
// The medals of a timed challenge and what each is worth: the score that wins it, its icon, and its prizes (a
// customization and a stock of seeds).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/BHCustomize.h"
#include "catalogue/CatalogueEnum.h"
#include "progression/BHAppEventType.h"

enum class BHEventMedal : uint8_t { bronze, silver, golden };

// "bronze", "silver", "golden".
std::string_view rawValue(BHEventMedal medal);
template <>
std::optional<BHEventMedal> fromRaw<BHEventMedal>(std::string_view raw);
template <>
const std::vector<BHEventMedal>& allCases<BHEventMedal>();

// A medal just won, as the claim pop-up shows it.
struct BHEventGoalReachedData {
  std::string iconName;
  std::string description;
  bool operator==(const BHEventGoalReachedData&) const = default;
};

// The score that wins the medal: skaters 150, 420, 700; basketball 99, 199, 420; friends 19, 49, 99.
int64_t goal(BHEventMedal medal, BHAppEventType type);
// "event_skaters_goal_icon_1" ... "event_friends_goal_icon_3" (1 bronze to 3 golden).
std::string goalIconName(BHEventMedal medal, BHAppEventType type);
// The skate medals for skaters, the ball medals for basketball, the avatar medals for friends.
std::optional<BHCustomize> prizeCustomizeIndex(BHAppEventType type, BHEventMedal medal);
// The seeds that come with the medal.
std::optional<std::string> prizeStockKey(BHAppEventType type, BHEventMedal medal);
