#include "GameSandbox.h"

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/BHAppDelegate.h"
#include "audio/BHSoundManager.h"
#include "backend/BHSaveLoadManager.h"
#include "catalogue/BHShopConfig.h"
#include "devices/BHEdiblesManager.h"
#include "devices/BHRackManager.h"
#include "platform/core/Paths.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Testing.h"
#include "profile/BHProfile.h"
#include "profile/BHUserProfileStorage.h"

namespace fuzz_support {

namespace {

struct DataFolder {
  DataFolder()
      : path(std::filesystem::temp_directory_path() / ("budhaven-fuzz-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(path);
    plat::Paths::configure(path);
  }
  ~DataFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

void resetGame() {
  BHAppDelegate::resetShared();
  BHSaveLoadManager::resetShared();
  BHProfile::resetShared();
  BHUserProfileStorage::ownProfileLevel = nullptr;
  BHShopConfig::resetForTesting();
  BHEdiblesManager::resetShared();
  BHRackManager::resetShared();
  BHSoundManager::resetShared();
}

}  // namespace

GameSandbox::GameSandbox() {
  static DataFolder folder;
  plat::testing::reset();
  resetGame();
}

GameSandbox::~GameSandbox() {
  plat::RunLoop::main().drain();
  resetGame();
}

}  // namespace fuzz_support
