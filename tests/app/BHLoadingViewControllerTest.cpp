// The loading screen, seen at every start until the rooms come up: no art ships, so its splash is the card named
// after the screen it is made for, filling that screen.
#include "app/BHLoadingViewController.h"

#include <gtest/gtest.h>

#include <string>

#include "app/AppShellFixture.h"
#include "platform/draw/Image.h"

namespace app_test {
namespace {

struct Splash {
  const char* name;
  plat::Size size;
  plat::Idiom idiom;
  const char* card;
};

class LoadingSplashTest : public AppShellTest, public ::testing::WithParamInterface<Splash> {
 protected:
  LoadingSplashTest()
      : AppShellTest(
            plat::HostOptions{.screen = GetParam().size, .idiom = GetParam().idiom, .mainStoryboard = "Main"}) {}
};

TEST_P(LoadingSplashTest, TheSplashIsTheCardNamedAfterTheScreen) {
  auto loading = std::dynamic_pointer_cast<BHLoadingViewController>(
      plat::Storyboard::named("Main")->instantiate("BHLoadingViewController"));
  ASSERT_NE(loading, nullptr);
  loading->loadViewIfNeeded();
  const plat::ImagePtr splash = loading->backgroundImageView->image();
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(splash->isPlaceholder());
  EXPECT_EQ(splash->name(), GetParam().card);
  EXPECT_EQ(splash->size(), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Screens, LoadingSplashTest,
                         ::testing::Values(Splash{"phone", {375, 667}, plat::Idiom::Phone, "Default-iPhone-667h"},
                                           Splash{"tablet", {768, 1024}, plat::Idiom::Pad, "Default-iPad"}),
                         [](const auto& splash) { return std::string(splash.param.name); });

}  // namespace
}  // namespace app_test
