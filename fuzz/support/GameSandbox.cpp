#include "GameSandbox.h"

#include <filesystem>

#include "common/Testing.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/RunLoop.h"

namespace fuzz_support {

namespace {

struct DataFolder {
  DataFolder() {
    if (auto made = plat::makeTempFolder("budhaven-fuzz")) path = made.value();
    plat::Paths::configure(path.empty() ? std::filesystem::temp_directory_path() : path);
  }
  ~DataFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

}  // namespace

GameSandbox::GameSandbox() {
  static DataFolder folder;
  game::testing::reset();
}

GameSandbox::~GameSandbox() {
  plat::RunLoop::main().drain();
  game::testing::reset();
}

}  // namespace fuzz_support
