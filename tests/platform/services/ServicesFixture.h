#pragma once
// A fresh platform and fresh service stand-ins over an empty data folder of their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/Journal.h"
#include "platform/core/Paths.h"
#include "platform/core/Settings.h"
#include "platform/services/ServicesTesting.h"
#include "support/PlatformTest.h"
#include "support/TempDir.h"

namespace services_test {

class ServicesTest : public testing_support::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    plat::Paths::configure(dir.path());
    plat::services::resetForTesting();
  }
  void TearDown() override {
    plat::services::resetForTesting();
    PlatformTest::TearDown();
  }

  // What the next launch of the game finds: memory state gone, files kept.
  void reopen() { plat::services::resetForTesting(); }

  static void set(std::string_view key, plat::Value value) { plat::Settings::shared().set(key, std::move(value)); }

  std::filesystem::path file(std::string_view name) const { return dir / std::string(name); }

  // The files as another program sees them: what the services saved so far has reached them.
  std::string read(std::string_view name) const {
    plat::finishFileWrites();
    std::ifstream in(file(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  void write(std::string_view name, std::string_view text) const {
    plat::finishFileWrites();
    std::ofstream(file(name), std::ios::binary | std::ios::trunc) << text;
  }

  // The contents of the damaged copies of a file kept in the data folder ("<name>.damaged-<date>").
  std::vector<std::string> keptAside(std::string_view name) const {
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      const std::string found = entry.path().filename().string();
      if (found.rfind(std::string(name) + ".damaged-", 0) == 0) kept.push_back(read(found));
    }
    return kept;
  }

  std::vector<std::string> lines(std::string_view name) const {
    std::vector<std::string> out;
    std::ifstream in(file(name));
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }

  // Everything the journal holds, as text, to look for what must never be in it.
  static std::string journalText() {
    std::string all;
    for (const auto& e : plat::Journal::shared().entries()) {
      all += e.channel + " " + e.name + " " + plat::Value(e.args).debugDescription() + "\n";
    }
    return all;
  }

  testing_support::TempDir dir;
};

}  // namespace services_test
