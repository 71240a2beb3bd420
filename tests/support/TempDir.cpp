#include "support/TempDir.h"

#include "platform/core/Files.h"

#include <system_error>

namespace testing_support {

TempDir::TempDir() {
  if (auto made = plat::makeTempFolder("budhaven-test")) path_ = made.value();
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
