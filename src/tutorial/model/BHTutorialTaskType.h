#pragma once
// The tutorial's steps, by their string identifiers (stored in "kCompletedTutorialTasks"). Only the steps that
// code outside the tutorial names are listed so far; the tutorial adds its others. None is the empty
// identifier, which a stored step that names no step reads as.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/CatalogueEnum.h"

enum class BHTutorialTaskType : uint8_t {
  None,
  Welcome,
  Level1,
  Level2,
  Level3,
};

// "", "welcome", "level_1", "level_2", "level_3".
std::string_view rawValue(BHTutorialTaskType type);
template <>
std::optional<BHTutorialTaskType> fromRaw<BHTutorialTaskType>(std::string_view raw);
template <>
const std::vector<BHTutorialTaskType>& allCases<BHTutorialTaskType>();
