#include "GameSandbox.h"

#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/Testing.h"
#include "platform/core/Paths.h"
#include "platform/core/RunLoop.h"

namespace fuzz_support {

namespace {

struct DataFolder {
  DataFolder() : path(std::filesystem::temp_directory_path() / ("budhaven-fuzz-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(path);
    plat::Paths::configure(path);
  }
  ~DataFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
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
