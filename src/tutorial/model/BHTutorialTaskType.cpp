#include "tutorial/BHTutorialTaskType.h"

#include <array>

namespace {

struct TaskTypeRow {
  BHTutorialTaskType value;
  std::string_view raw;
};

constexpr std::array<TaskTypeRow, 5> kTaskTypes{{
    {BHTutorialTaskType::None, ""},
    {BHTutorialTaskType::Welcome, "welcome"},
    {BHTutorialTaskType::Level1, "level_1"},
    {BHTutorialTaskType::Level2, "level_2"},
    {BHTutorialTaskType::Level3, "level_3"},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kTaskTypes));

}  // namespace

std::string_view rawValue(BHTutorialTaskType type) { return kTaskTypes[static_cast<size_t>(type)].raw; }

template <>
std::optional<BHTutorialTaskType> fromRaw<BHTutorialTaskType>(std::string_view raw) {
  return catalogue_detail::findByRaw(kTaskTypes, raw);
}

template <>
const std::vector<BHTutorialTaskType>& allCases<BHTutorialTaskType>() {
  static const auto cases = catalogue_detail::valuesOf(kTaskTypes);
  return cases;
}
