#include "tutorial/BHTutorialTaskType.h"

#include <array>

namespace {

struct TaskTypeRow {
  BHTutorialTaskType value;
  std::string_view raw;
};

constexpr std::array<TaskTypeRow, 6> kTaskTypes{{
    {BHTutorialTaskType::None, ""},
    {BHTutorialTaskType::Welcome, "welcome"},
    {BHTutorialTaskType::Level1, "level_1"},
    {BHTutorialTaskType::Level2, "level_2"},
    {BHTutorialTaskType::Level3, "level_3"},
    {BHTutorialTaskType::BuyFridge, "buy_fridge"},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kTaskTypes));

struct TextRow {
  BHTutorialText value;
  std::string_view raw;
};

constexpr std::array<TextRow, 3> kTexts{{
    {BHTutorialText::RollAJoint, "roll_joint"},
    {BHTutorialText::LowRespectLowWeed, "low_respect_low_weed"},
    {BHTutorialText::GoodToGo, "good_to_go"},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kTexts));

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

std::string_view rawValue(BHTutorialText text) { return kTexts[static_cast<size_t>(text)].raw; }

template <>
std::optional<BHTutorialText> fromRaw<BHTutorialText>(std::string_view raw) {
  return catalogue_detail::findByRaw(kTexts, raw);
}
