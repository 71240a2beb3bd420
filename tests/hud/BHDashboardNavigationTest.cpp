// The display's scroll arrows and the shop and event buttons: what each asks of the room, what it plays and
// which hint hands it takes away.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "catalogue/BHRoom.h"
#include "hud/DashboardFixture.h"
#include "platform/core/Journal.h"

namespace hud_test {
namespace {

struct ScrollCase {
  std::string name;
  std::string button;
  BHRoom room;
  bool toTop;
  BHSound sound;
};

void PrintTo(const ScrollCase& c, std::ostream* os) { *os << c.name; }

class DashboardScrollTest : public DashboardTest, public ::testing::WithParamInterface<ScrollCase> {};

// Both hands are shown before each tap: only the way up takes them away.
TEST_P(DashboardScrollTest, ScrollsTheRoomWithTheSoundOfTheRoom) {
  const ScrollCase& c = GetParam();
  BHProfile::user()->setCurrentRoom(c.room, false, std::nullopt);
  showDashboard();
  hud->rightHand->show(*hud->friendsButton);
  hud->leftTopHand->show(*hud->pauseButton);
  plat::Journal::shared().clear();
  static_cast<plat::Control&>(shown(c.button)).sendActions(plat::ControlEvent::TouchUpInside);
  EXPECT_EQ(room->scrolls, std::vector<bool>{c.toTop});
  EXPECT_TRUE(soundRequested(c.sound));
  EXPECT_FALSE(soundRequested(c.sound == BHSound::ScrollLocker ? BHSound::ScrollMainAir : BHSound::ScrollLocker));
  EXPECT_EQ(hud->rightHand->isShown(), !c.toTop);
  EXPECT_EQ(hud->leftTopHand->isShown(), !c.toTop);
}

INSTANTIATE_TEST_SUITE_P(Arrows, DashboardScrollTest,
                         ::testing::Values(ScrollCase{"up in the weed room", "dashboard.scrollToTop", BHRoom::Weed,
                                                      true, BHSound::ScrollMainAir},
                                           ScrollCase{"down in the weed room", "dashboard.scrollToBottom", BHRoom::Weed,
                                                      false, BHSound::ScrollMainAir},
                                           ScrollCase{"up in the locker room", "dashboard.scrollToTop", BHRoom::Locker,
                                                      true, BHSound::ScrollLocker},
                                           ScrollCase{"down in the locker room", "dashboard.scrollToBottom",
                                                      BHRoom::Locker, false, BHSound::ScrollLocker}));

TEST_F(DashboardTest, ArrowsWithoutARoomOnlySound) {
  showDashboard();
  room.reset();
  hud->delegate.reset();
  plat::Journal::shared().clear();
  hud->scrollToBottomButton->sendActions(plat::ControlEvent::TouchUpInside);
  EXPECT_TRUE(soundRequested(BHSound::ScrollMainAir));
}

}  // namespace
}  // namespace hud_test
