#include "progression/BHAppEventType.h"

#include <array>

namespace {

struct EventRow {
  BHAppEventType value;
  std::string_view raw;
};

constexpr std::array<EventRow, 3> kEvents{{
    {BHAppEventType::skateEvent, "skatechallenge"},
    {BHAppEventType::basketballEvent, "bballchallenge"},
    {BHAppEventType::friendsChallenge, "friendschallenge"},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kEvents));

}  // namespace

std::string_view rawValue(BHAppEventType type) { return kEvents[static_cast<size_t>(type)].raw; }

template <>
std::optional<BHAppEventType> fromRaw<BHAppEventType>(std::string_view raw) {
  return catalogue_detail::findByRaw(kEvents, raw);
}

template <>
const std::vector<BHAppEventType>& allCases<BHAppEventType>() {
  static const auto cases = catalogue_detail::valuesOf(kEvents);
  return cases;
}
