#include "progression/BHEventMedal.h"

#include <array>

namespace {

struct MedalRow {
  BHEventMedal value;
  std::string_view raw;
};

constexpr std::array<MedalRow, 3> kMedals{{
    {BHEventMedal::bronze, "bronze"},
    {BHEventMedal::silver, "silver"},
    {BHEventMedal::golden, "golden"},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kMedals));

// One row per challenge kind (in BHAppEventType order), one column per medal.
struct EventPrizes {
  std::string_view iconStem;
  std::array<int64_t, 3> goals;
  std::array<BHCustomize, 3> customizes;
  std::array<std::string_view, 3> stockKeys;
};

const std::array<EventPrizes, 3>& prizes() {
  using C = BHCustomize;
  static const std::array<EventPrizes, 3> table{{
      {"event_skaters_goal_icon_",
       {150, 420, 700},
       {C::skateBronze, C::skateSilver, C::skateGold},
       {"weed_ak_47", "weed_amnesia", "weed_midas_touch"}},
      {"event_basketball_goal_icon_",
       {99, 199, 420},
       {C::ballBronze, C::ballSilver, C::ballGold},
       {"weed_mango_kush", "weed_amnesia", "weed_indigo_fire"}},
      {"event_friends_goal_icon_",
       {19, 49, 99},
       {C::avatarBronze, C::avatarSilver, C::avatarGold},
       {"alien_weed_skunk", "weed_hash_skunk", "alien_weed_vip"}},
  }};
  return table;
}

const EventPrizes& of(BHAppEventType type) { return prizes()[static_cast<size_t>(type)]; }
size_t column(BHEventMedal medal) { return static_cast<size_t>(medal); }

}  // namespace

std::string_view rawValue(BHEventMedal medal) { return kMedals[static_cast<size_t>(medal)].raw; }

template <>
std::optional<BHEventMedal> fromRaw<BHEventMedal>(std::string_view raw) {
  return catalogue_detail::findByRaw(kMedals, raw);
}

template <>
const std::vector<BHEventMedal>& allCases<BHEventMedal>() {
  static const auto cases = catalogue_detail::valuesOf(kMedals);
  return cases;
}

int64_t goal(BHEventMedal medal, BHAppEventType type) { return of(type).goals[column(medal)]; }

std::string goalIconName(BHEventMedal medal, BHAppEventType type) {
  return std::string(of(type).iconStem) + std::to_string(column(medal) + 1);
}

std::optional<BHCustomize> prizeCustomizeIndex(BHAppEventType type, BHEventMedal medal) {
  return of(type).customizes[column(medal)];
}

std::optional<std::string> prizeStockKey(BHAppEventType type, BHEventMedal medal) {
  return std::string(of(type).stockKeys[column(medal)]);
}
