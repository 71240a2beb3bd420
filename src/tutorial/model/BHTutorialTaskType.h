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
  BuyFridge,
};

// "", "welcome", "level_1", "level_2", "level_3", "buy_fridge".
std::string_view rawValue(BHTutorialTaskType type);
template <>
std::optional<BHTutorialTaskType> fromRaw<BHTutorialTaskType>(std::string_view raw);
template <>
const std::vector<BHTutorialTaskType>& allCases<BHTutorialTaskType>();

// The texts a tutorial step shows, by their identifiers; only those that code outside the tutorial asks about.
enum class BHTutorialText : uint8_t {
  RollAJoint,
  LowRespectLowWeed,
  GoodToGo,
};

// "roll_joint", "low_respect_low_weed", "good_to_go".
std::string_view rawValue(BHTutorialText text);
template <>
std::optional<BHTutorialText> fromRaw<BHTutorialText>(std::string_view raw);
