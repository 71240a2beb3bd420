// Screens still to be built: each stands in with the title a player knows it by, never a class name.
#include <gtest/gtest.h>

#include "app/AppShellFixture.h"
#include "platform/view/Label.h"

namespace app_test {
namespace {

using PlaceholderScreenTest = AppShellTest;

std::string labelText(const plat::View& root, std::string_view id) {
  auto* label = dynamic_cast<const plat::Label*>(root.find(id));
  return label ? label->text() : "(no label " + std::string(id) + ")";
}

TEST_F(PlaceholderScreenTest, ShowsThePlainTitleAndThatTheScreenIsNotInThisVersion) {
  struct Case {
    const char* identifier;
    const char* title;
  };
  for (auto [identifier, title] :
       {Case{"GKGameCenterViewController", "Game Center"}, Case{"BHAccountLinkViewController", "Account link"},
        // A screen nobody named yet still reads as words.
        Case{"BHWeedShedViewController", "Weed shed"}}) {
    SCOPED_TRACE(identifier);
    auto screen = BHScreens::make(identifier);
    ASSERT_NE(dynamic_cast<BHPlaceholderViewController*>(screen.get()), nullptr);
    EXPECT_EQ(labelText(screen->view(), "placeholder.title"), title);
    EXPECT_EQ(labelText(screen->view(), "placeholder.note"), "Not in this version yet");
  }
}

}  // namespace
}  // namespace app_test
