// Push payloads: the JSON object of a remote notification, given to the game at launch (--push) or while it
// runs, in the foreground or the background.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/BHAppDelegate.h"
#include "app/LaunchOptions.h"
#include "support/GameSandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto options = LaunchOptions::parse({"--push", std::string(reinterpret_cast<const char*>(data), size)});
  if (!options || !options.value().push) return 0;
  fuzz_support::GameSandbox sandbox;
  auto& delegate = BHAppDelegate::shared();
  delegate.didReceiveRemote(*options.value().push);
  delegate.handleBackgroundRemoteNotification(*options.value().push);
  return 0;
}
