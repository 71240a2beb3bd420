#include "app/UIDevice.h"

#include <gtest/gtest.h>

namespace {

TEST(UIDevice, NamesHardwareIdentifiersByTheTable) {
  struct Row {
    std::string identifier;
    std::optional<std::string> simulated;
    std::string name;
  } rows[] = {
      {"iPhone10,6", std::nullopt, "iPhone X"},
      {"iPhone12,8", std::nullopt, "iPhone12,8"},
      {"iPad8,12", std::nullopt, "iPad Pro (12.9-inch) (4th generation)"},
      {"iPad2,3", std::nullopt, "iPad 2"},
      {"iPad2,5", std::nullopt, "iPad mini"},
      {"iPod9,1", std::nullopt, "iPod touch (7th generation)"},
      {"AudioAccessory1,1", std::nullopt, "HomePod"},
      {"ipad2,3", std::nullopt, "ipad2,3"},
      {"iPhone10,6 ", std::nullopt, "iPhone10,6 "},
      {"", std::nullopt, ""},
      {"x86_64", "iPhone12,1", "Simulator iPhone 11"},
      {"i386", std::nullopt, "Simulator iOS"},
      {"x86_64", "x86_64", "Simulator x86_64"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(UIDevice::modelName(row.identifier, row.simulated), row.name) << row.identifier;
}

TEST(UIDevice, ThisMachinesNameIsComputedOnceAndKept) {
  const std::string& first = UIDevice::modelName();
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(&UIDevice::modelName(), &first);
}

}  // namespace
