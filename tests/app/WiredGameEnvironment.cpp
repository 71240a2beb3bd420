// Every test plays the wired game: the model's effects reach the managers and screens as they do after start-up.
#include <gtest/gtest.h>

#include "app/BHGameWiring.h"

namespace {

class WiredGame : public ::testing::Environment {
 public:
  void SetUp() override { wireGame(); }
};

[[maybe_unused]] const auto* const wiredGame = ::testing::AddGlobalTestEnvironment(new WiredGame);

}  // namespace
