#include "platform/testing/Testing.h"

#include "platform/core/Defaults.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Files.h"
#include "platform/core/Journal.h"
#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Random.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Saving.h"
#include "platform/core/Settings.h"
#include "platform/core/Strings.h"
#include "platform/draw/Font.h"
#include "platform/draw/Image.h"
#include "platform/draw/Text.h"
#include "platform/media/Audio.h"
#include "platform/net/Http.h"
#include "platform/net/Reachability.h"
#include "platform/services/Ads.h"
#include "platform/services/SecretStore.h"
#include "platform/services/ServicesTesting.h"
#include "platform/view/Application.h"
#include "platform/view/Screen.h"
#include "platform/view/TextInput.h"
#include "platform/view/Transition.h"

namespace plat::testing {

Environment reset(uint64_t seed, Date start) {
  finishFileWrites();  // into the folders of the test that ends, before they are removed
  plat::detail::forgetRefusedFileReplacements();
  Environment env{std::make_shared<ManualClock>(start)};
  Clock::install(env.clock);
  Random::install(std::make_shared<Pcg32>(seed));
  dispatch::setBackgroundMode(dispatch::BackgroundMode::Deterministic);
  resetTransitions();
  RunLoop::main().reset();
  NotificationCenter::shared().reset();
  Defaults::installBackend(std::make_shared<MemoryDefaultsBackend>());
  plat::detail::forgetRefusedWrites();  // the store's and the files', after the queue that held their retry
  SecretStore::install(nullptr);
  services::resetForTesting();
  services::detail::resetAds();
  net::detail::resetPathMonitors();
  net::detail::resetHttp();
  AudioOutput::install(nullptr);
  AudioClip::clearCache();
  ImageCatalog::shared().reset();
  TextMeasurer::install(nullptr);
  resetView();
  Application::shared().reset();
  Pasteboard::general().clear();
  Settings::shared().reset();
  Localizer::shared().reset();
  Journal::shared().clear();
  FontRegistry::shared().forgetToldFallbacks();  // told once a journal
  setVerboseLog(false);
  return env;
}

}  // namespace plat::testing
