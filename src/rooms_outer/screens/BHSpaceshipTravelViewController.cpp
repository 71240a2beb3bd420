#include "rooms_outer/BHSpaceshipTravelViewController.h"

#include <array>
#include <string>

#include "audio/BHSoundManager.h"
#include "common/Helpers.h"
#include "platform/core/Dispatch.h"
#include "platform/draw/Image.h"
#include "platform/view/Screen.h"
#include "platform/view/ViewAnimation.h"
#include "social/BHFriendsManager.h"

namespace {

struct ConsoleRow {
  ConsoleType value;
  std::string_view raw;
  double frameSeconds;  // one pass over the lamp's frames
  // Where the lamp sits on the console: its centre as fractions of the console's width and height, its side
  // as a fraction of the console's width.
  double x, y, side;
};

constexpr std::array<ConsoleRow, 7> kConsole{{
    {ConsoleType::center, "center", 0.1, 0.50, 0.62, 0.16},
    {ConsoleType::left, "left", 0.3, 0.17, 0.45, 0.12},
    {ConsoleType::right, "right", 0.3, 0.83, 0.45, 0.12},
    {ConsoleType::middle, "middle", 0.5, 0.50, 0.88, 0.10},
    {ConsoleType::red_lamp, "red_lamp", 0.5, 0.70, 0.80, 0.07},
    {ConsoleType::coffee, "coffee", 0.5, 0.90, 0.80, 0.09},
    {ConsoleType::red_lamp_left, "red_lamp_left", 0.5, 0.30, 0.80, 0.07},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kConsole));

constexpr int kStonesEachSide = 3;
constexpr double kStoneSide = 6;
constexpr double kWindowCenterY = 0.36;  // the point of space the stones come from, as a fraction of the height
constexpr double kConsoleHeight = 0.3;   // of the screen's height, at the bottom

std::shared_ptr<plat::ImageView> spaceshipTravelPicture(std::string_view name, const plat::Rect& frame,
                                                        const std::string& id) {
  auto view = std::make_shared<plat::ImageView>(frame);
  view->setImage(plat::Image::named(name));
  view->setContentMode(plat::ContentMode::AspectFit);
  view->setAccessibilityId("spaceshipTravel." + id);
  return view;
}

}  // namespace

std::string_view rawValue(ConsoleType type) { return kConsole[static_cast<size_t>(type)].raw; }

template <>
const std::vector<ConsoleType>& allCases<ConsoleType>() {
  static const std::vector<ConsoleType> cases = catalogue_detail::valuesOf(kConsole);
  return cases;
}

void BHSpaceshipTravelViewController::runCompletion() {
  // Taken out first: the presenter's closure may end this screen, and a second trigger must find nothing.
  auto done = std::move(completion);
  completion = nullptr;
  if (done) done();
}

void BHSpaceshipTravelViewController::loadView() {
  const plat::Rect bounds = plat::Screen::main().bounds;
  const double w = bounds.size.width, h = bounds.size.height;
  auto root = std::make_shared<plat::View>(bounds);
  root->setAccessibilityId("spaceshipTravel");
  root->setBackgroundColor(plat::Color::black());

  backgroundImageView = spaceshipTravelPicture("spaceship_travel_background", bounds, "background");
  backgroundImageView->setContentMode(plat::ContentMode::AspectFill);
  root->addSubview(backgroundImageView);

  // The stones start as specks in the middle of the window and grow past the viewer.
  const plat::Point origin{w / 2, h * kWindowCenterY};
  for (int i = 0; i < kStonesEachSide; ++i) {
    const std::string image = "spaceship_travel_stone_" + std::to_string(i + 1);
    for (bool left : {true, false}) {
      const double x = origin.x + (left ? -1 : 1) * kStoneSide * (i + 1);
      const double y = origin.y + kStoneSide * (i - 1);
      auto stone =
          spaceshipTravelPicture(image, plat::Rect(x - kStoneSide / 2, y - kStoneSide / 2, kStoneSide, kStoneSide),
                                 std::string(left ? "leftStone" : "rightStone") + std::to_string(i));
      stone->setHidden(true);
      root->addSubview(stone);
      (left ? leftStonesImageView : rightStonesImageView).push_back(std::move(stone));
    }
  }

  const plat::Rect console(0, h * (1 - kConsoleHeight), w, h * kConsoleHeight);
  const double wheelSide = w * 0.5;
  spaceWheelImageView = spaceshipTravelPicture(
      "spaceship_travel_wheel",
      plat::Rect(w / 2 - wheelSide / 2, console.origin.y - wheelSide * 0.8, wheelSide, wheelSide), "wheel");
  root->addSubview(spaceWheelImageView);
  root->addSubview(spaceshipTravelPicture("spaceship_travel_console", console, "console"));
  for (const ConsoleRow& row : kConsole) {
    const double side = console.size.width * row.side;
    const double x = console.origin.x + console.size.width * row.x - side / 2;
    const double y = console.origin.y + console.size.height * row.y - side / 2;
    auto lamp = std::make_shared<plat::ImageView>(plat::Rect(x, y, side, side));
    lamp->setAccessibilityId("spaceshipTravel.lamp." + std::string(row.raw));
    root->addSubview(lamp);
    consoleImages.push_back(std::move(lamp));
  }

  androidWarningView = androidWarningPanel(w, "spaceshipTravel.androidWarning");
  root->addSubview(androidWarningView);
  setView(root);
}

void BHSpaceshipTravelViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  androidWarningView->setHidden(!BHFriendsManager::shared().needToShowAndroidWarning);

  auto& sound = BHSoundManager::shared();
  sound.stopLoopedEffects();
  if (sound.backgroundPlayer) sound.backgroundPlayer->pause();
  sound.play(BHSound::SpaceshipTravel);
  if (sound.vinylPlayer && sound.vinylPlayer->isPlaying()) sound.pauseVinyl();

  view().setClipsToBounds(true);

  auto self = std::static_pointer_cast<BHSpaceshipTravelViewController>(shared_from_this());
  for (bool left : {true, false}) {
    const auto& stones = left ? leftStonesImageView : rightStonesImageView;
    for (size_t i = 0; i < stones.size(); ++i) {
      runAfterDelay(plat::weakly(self, [stone = stones[i],
                                        left](BHSpaceshipTravelViewController& vc) { vc.flyStone(stone, left); }),
                    static_cast<double>(i) + (left ? 0.5 : 0.75));
    }
  }
  rockWheel(kWheelAngle);
  for (size_t i = 0; i < consoleImages.size() && i < kConsole.size(); ++i) {
    const auto frames = plat::Image::frames("console_" + std::string(kConsole[i].raw) + "_anim_");
    if (frames.empty()) continue;
    consoleImages[i]->setImage(frames.front());
    consoleImages[i]->setAnimationImages(frames);
    consoleImages[i]->setAnimationDuration(kConsole[i].frameSeconds);
    consoleImages[i]->startAnimating();
  }
}

void BHSpaceshipTravelViewController::flyStone(const std::shared_ptr<plat::ImageView>& stone, bool left) {
  stone->setHidden(false);
  const double dx = left ? randomDouble(-20, -10) : randomDouble(10, 20);
  const double dy = randomDouble(-40, 10);
  auto self = std::static_pointer_cast<BHSpaceshipTravelViewController>(shared_from_this());
  plat::anim::animate(
      {.duration = kStoneFlightSeconds, .curve = plat::Curve::EaseIn},
      [&] {
        stone->setTransform(plat::AffineTransform::translation(dx, dy).scaledBy(kStoneScale, kStoneScale));
        stone->setAlpha(0);
      },
      // The flight belongs to the stone's own layer: holding the stone from its completion would keep the stone,
      // and the screen's whole tree with it, alive once the screen has gone.
      plat::weakly(
          self, [weakStone = std::weak_ptr<plat::ImageView>(stone), left](BHSpaceshipTravelViewController& vc, bool) {
            auto flown = weakStone.lock();
            if (!flown) return;
            flown->setAlpha(1);
            flown->setTransform(plat::AffineTransform::identity());
            vc.flyStone(flown, left);
          }));
}

void BHSpaceshipTravelViewController::rockWheel(double angle) {
  auto self = std::static_pointer_cast<BHSpaceshipTravelViewController>(shared_from_this());
  plat::anim::animate(
      {.duration = kWheelSeconds}, [&] { spaceWheelImageView->setTransform(plat::AffineTransform::rotation(angle)); },
      plat::weakly(self, [angle](BHSpaceshipTravelViewController& vc, bool) { vc.rockWheel(-angle); }));
}

void BHSpaceshipTravelViewController::viewDidAppear(bool animated) {
  plat::ViewController::viewDidAppear(animated);
  backgroundImageView->setTransform(plat::AffineTransform::identity());
  scale = kStartScale;
  zoomBackground();
}

void BHSpaceshipTravelViewController::zoomBackground() {
  auto self = std::static_pointer_cast<BHSpaceshipTravelViewController>(shared_from_this());
  plat::anim::animate(
      {.duration = kZoomSeconds, .curve = plat::Curve::Linear},
      [&] { backgroundImageView->setTransform(plat::AffineTransform::scale(scale, scale)); },
      plat::weakly(self, [](BHSpaceshipTravelViewController& vc, bool finished) {
        // A zoom replaced by a new appearance leaves the chain to the new one.
        if (!finished) return;
        vc.scale += kScaleStep;
        vc.zoomBackground();
      }));
}

void BHSpaceshipTravelViewController::viewDidDisappear(bool animated) {
  plat::ViewController::viewDidDisappear(animated);
  BHSoundManager::shared().stopLoopedEffects();
}
