#pragma once
// The loopback backend a game test plays against.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <utility>

#include "support/TestBackend.h"

namespace testing_support {

// A backend keeping its certificates in the test's own folder, installed as the game's backend; none, with the
// test failed and told why, when it could not start.
inline std::unique_ptr<TestBackend> startGameBackend(const std::filesystem::path& folder, double timeLimit = 120) {
  auto started = TestBackend::start({.folder = folder, .timeLimit = timeLimit});
  if (!started) {
    ADD_FAILURE() << started.error().message;
    return nullptr;
  }
  (*started)->installAsGameBackend();
  return std::move(*started);
}

}  // namespace testing_support
