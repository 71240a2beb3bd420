// What the window's kept frame draws while the daily gift's rays turn over a started game's room, on the manual clock
// at the display's frame rate: the pixels it draws from the layers (not those it copies back from what it keeps), under
// the gift against the same room without it. The rays turn in steps, each drawn from what is kept beneath them and from
// the looks they showed before; a room moving beneath them between two steps is drawn there once; in the locker room
// the rays step in the frames of the portal's steps.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

#include "app/AppShellFixture.h"
#include "app/NewGameAtLevel.h"
#include "catalogue/BHRoom.h"
#include "platform/core/Settings.h"
#include "platform/view/Render.h"
#include "platform/view/Tuning.h"
#include "platform/view/Window.h"
#include "profile/BHProfile.h"
#include "ui/BHAlertView.h"

namespace app_test {
namespace {

class GiftOverRoomDrawingTest : public AppShellTest {
 protected:
  // The phone's pixels a point, as the screens' benchmarks draw.
  static constexpr double kScale = 2;
  // What a turning picture keeps is made as it turns: the seconds a player looks at the room first, untold.
  static constexpr int kSettleSeconds = 3;
  // The seconds told: the portal's and the rays' steps cover more or less of the screen from one second to the next.
  static constexpr int kToldSeconds = 4;
  // Under the gift, at most this many times the pixels drawn without it. A smooth turn of the rays draws twenty-five
  // times as many and more; the rays drawn afresh from the portal on at each step, or a step over much of the screen
  // drawn as a whole frame, five to ten times; the portal stepping in frames of its own, over three times.
  static constexpr double kMostDrawnUnderTheGift = 3;

  // A game started at `level` in `room`, what greets the player there answered as he would (a lesson's bubble closed,
  // the room's sticker taken) until the day's gift is up and faded in; null when it never comes.
  plat::View* giftOver(int level, BHRoom room) {
    startNewGameAtLevel(level);
    plat::Settings::shared().set("services.tracking.status", "denied");
    BHProfile::user()->setCurrentRoom(room, false, std::nullopt);
    nav = std::dynamic_pointer_cast<plat::NavigationController>(plat::Storyboard::named("Main")->instantiateInitial());
    app.setRoot(nav);
    app.drain();
    nav->performSegue(rawValue(BHSegue::MainSegue));
    for (int step = 0; step < 60; ++step) {
      app.advance(0.5);
      if (plat::View* gift = app.find("dailyBonus")) {
        if (gift->alpha() >= 1) return gift;
        continue;
      }
      if (!app.tap("tutorial.bubble.closeBig") && !app.tap("tutorial.bubble.close")) app.tap(BHAlertView::buttonId(0));
    }
    return nullptr;
  }

  struct Drawn {
    int frames = 0;
    double pixels = 0;
    // Of the frames between two steps of the rays: the pixels drawn, and those their damage covers.
    double pixelsBetweenSteps = 0, damagedBetweenSteps = 0;
  };

  // The angle the gift's rays show now.
  double raysAngle() {
    const auto value = app.find("dailyBonus.rays")->layer().presentation().value("transform.rotation");
    return value ? std::get<double>(*value) : 0;
  }

  // The room with the gift shown or put out of sight, kSettleSeconds a player looks at it, then kToldSeconds told: each
  // frame the window would draw drawn into `frame` as the window draws, at the display's frame clock, when something
  // changed or something animating shows a change by now.
  Drawn secondsWith(plat::View& gift, bool shown, plat::RetainedFrame& frame) {
    gift.setHidden(!shown);
    Drawn drawn;
    plat::Window& window = app.window();
    const int ticksASecond = int(std::lround(1 / plat::tuning::kFrameSeconds));
    double angle = raysAngle();
    for (int tick = 0; tick < (kSettleSeconds + kToldSeconds) * ticksASecond; ++tick) {
      app.advance(plat::tuning::kFrameSeconds);
      if (frame.nextVisibleChange() > plat::now() && !window.layer().needsRender() && !window.needsLayout()) continue;
      frame.update(window, kScale);
      const bool stepped = std::exchange(angle, raysAngle()) != angle;
      if (tick < kSettleSeconds * ticksASecond || frame.damage().empty()) continue;
      ++drawn.frames;
      drawn.pixels += frame.lastStats().drawnPixels;
      if (stepped) continue;
      drawn.pixelsBetweenSteps += frame.lastStats().drawnPixels;
      drawn.damagedBetweenSteps += frame.lastStats().damagedPixels;
    }
    return drawn;
  }

  // What is drawn under the gift over a game started at `level` in `room`, then without it; nothing when the gift
  // never comes.
  std::optional<std::pair<Drawn, Drawn>> underAndAlone(int level, BHRoom room) {
    plat::View* gift = giftOver(level, room);
    if (!gift) return std::nullopt;
    plat::RetainedFrame frame;
    const Drawn under = secondsWith(*gift, true, frame);
    return std::pair{under, secondsWith(*gift, false, frame)};
  }

  static ::testing::AssertionResult drawsLittleMore(const Drawn& under, const Drawn& alone) {
    if (under.pixels < kMostDrawnUnderTheGift * alone.pixels) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << under.pixels << " pixels drawn under the gift, " << alone.pixels
                                         << " without it";
  }
};

TEST_F(GiftOverRoomDrawingTest, TheGiftOverTheLockerRoomsTurningPortalStepsInItsFramesAndDrawsLittleMore) {
  const auto drawn = underAndAlone(6, BHRoom::Locker);
  ASSERT_TRUE(drawn) << "the started game shows no daily gift over its locker room";
  const auto& [under, alone] = *drawn;
  ASSERT_GT(alone.pixels, 0) << "the portal turns";
  EXPECT_EQ(under.frames, alone.frames) << "the rays step in the frames of the portal's steps";
  EXPECT_TRUE(drawsLittleMore(under, alone));
}

TEST_F(GiftOverRoomDrawingTest, TheGiftOverTheDriftingSpacebarDrawsItOnceBetweenItsStepsAndLittleMoreInAll) {
  const auto drawn = underAndAlone(41, BHRoom::Spacebar);
  ASSERT_TRUE(drawn) << "the started game shows no daily gift over its spacebar";
  const auto& [under, alone] = *drawn;
  ASSERT_GT(alone.pixels, 0) << "the spacebar's objects drift";
  ASSERT_GT(under.damagedBetweenSteps, 0) << "they drift between two steps of the rays";
  EXPECT_LE(under.pixelsBetweenSteps, under.damagedBetweenSteps) << "between two steps of the rays, drawn once";
  EXPECT_TRUE(drawsLittleMore(under, alone));
}

}  // namespace
}  // namespace app_test
