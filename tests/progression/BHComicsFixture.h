#pragma once
// The comics screens over the app shell's fixture, with a resources folder of the test's own: listed sounds
// play as silence, the tap haptic pattern exists, the strings table holds the few texts a test reads, and the
// pictures the test names exist in the sizes it gives.
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AppShellFixture.h"
#include "catalogue/BHConfig.h"
#include "plants/BHWeedTimerManager.h"
#include "platform/core/Bundle.h"
#include "platform/core/Strings.h"
#include "platform/draw/Image.h"
#include "platform/view/NavigationController.h"
#include "platform/view/Storyboard.h"
#include "profile/containers/BHSettingsContainer.h"
#include "progression/BHComics.h"
#include "progression/BHComicsTransitioningDelegate.h"
#include "progression/BHComicsViewController.h"
#include "support/TempDir.h"

namespace comics_test {

class ComicsTest : public app_test::AppShellTest {
 protected:
  void SetUp() override {
    AppShellTest::SetUp();
    // Read with the game's own resources before the folder changes; it is kept for the process.
    (void)BHConfig::config();
    savedRoot_ = plat::Bundle::main().root();
    root_ = dir_.path() / "comics resources";
    for (const char* folder : {"sounds", "haptics", "strings"}) std::filesystem::create_directories(root_ / folder);
    std::ofstream(root_ / "haptics" / "tap_pattern.ahap") << R"({"Version": 1, "Pattern": []})";
    std::ofstream(root_ / "strings" / "config.strings") << "\"comics_bandits_weed_value\" = \"They took %1$d weed\";\n";
    std::ofstream sounds(root_ / "sounds" / "catalog.txt");
    for (BHSound sound : {BHSound::DoorOpen, BHSound::TapWhenBack, BHSound::Moto2, BHSound::ComicsIntroBackground,
                          BHSound::ComicsBanditsGlassBreak, BHSound::ComicsPoliceDoor, BHSound::BackgrndFirstLocation,
                          BHSound::BackroundRVLocation}) {
      sounds << name(sound) << " 30\n";
    }
    sounds.close();
    plat::Bundle::setRoot(root_);
    plat::Localizer::shared().reset();
    plat::AudioClip::clearCache();
    BHSoundManager::resetShared();
    BHHapticManager::resetShared();
    BHWeedTimerManager::resetShared();
    BHComics::resetCatalogue();
    BHProfile::user()->settingsContainer->vibroInteractionType = BHHapticInteractionType::all;
  }
  void TearDown() override {
    plat::Bundle::setRoot(savedRoot_);
    plat::Localizer::shared().reset();
    plat::AudioClip::clearCache();
    AppShellTest::TearDown();
  }

  // Pictures the catalogue knows, by name and size in points.
  static void pictures(std::map<std::string, plat::Size> sizes) {
    plat::ImageCatalog::shared().setForTesting(std::move(sizes));
  }

  // A navigation root presenting the player with the comics transition, after `prepare` set it up (over another
  // screen the root presents first, as the comics list stands, when `overAnotherScreen`); the clock stands where
  // the slide-in has just ended.
  std::shared_ptr<BHComicsViewController> present(const std::function<void(BHComicsViewController&)>& prepare,
                                                  bool overAnotherScreen = false) {
    root = std::make_shared<plat::NavigationController>(std::make_shared<plat::ViewController>());
    app.setRoot(root);
    app.drain();
    std::shared_ptr<plat::ViewController> presenter = root;
    if (overAnotherScreen) {
      presenter = std::make_shared<plat::ViewController>();
      root->present(presenter, false);
    }
    auto screen = std::make_shared<BHComicsViewController>();
    prepare(*screen);
    screen->transitioningDelegate = transitions;
    screen->setModalStyle(plat::ModalStyle::Custom);
    presenter->present(screen, true);
    app.advance(0.3);
    return screen;
  }

  static std::vector<std::string> journal(std::string_view channel) {
    std::vector<std::string> names;
    for (const auto& entry : plat::Journal::shared().entries(channel)) names.push_back(entry.name);
    return names;
  }
  // What audio players of that channel ("sound", "music") started, in order.
  static std::vector<std::string> played(std::string_view channel) {
    std::vector<std::string> names;
    for (const auto& entry : plat::Journal::shared().entries(channel)) {
      if (entry.args.count("loops")) names.push_back(entry.name);
    }
    return names;
  }
  static bool hapticPlayed(std::string_view pattern) {
    for (const auto& entry : plat::Journal::shared().entries("haptic")) {
      if (entry.name == pattern) return true;
    }
    return false;
  }

  std::shared_ptr<plat::NavigationController> root;
  std::shared_ptr<BHComicsTransitioningDelegate> transitions = std::make_shared<BHComicsTransitioningDelegate>();

 private:
  testing_support::TempDir dir_;
  std::filesystem::path root_, savedRoot_;
};

// A comic of the catalogue's format, built as the catalogue builds it.
inline std::shared_ptr<const BHComics> comic(BHComicsName name, plat::Value::Dict entry) {
  auto made = BHComics::make(name, entry);
  EXPECT_TRUE(made.ok());
  return made.ok() ? made.value() : nullptr;
}

// A step dictionary with these half-step images.
inline plat::Value step(std::vector<std::string> images, plat::Value::Dict more = {}) {
  plat::Value::Array halves;
  for (auto& image : images) halves.push_back(plat::Value::Dict{{"image", image}});
  more["halfsteps"] = halves;
  return more;
}

}  // namespace comics_test
