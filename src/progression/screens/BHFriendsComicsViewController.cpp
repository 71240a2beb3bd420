#include "progression/BHFriendsComicsViewController.h"

#include <cmath>
#include <numbers>
#include <string>

#include "audio/BHSoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Strings.h"
#include "platform/view/Screen.h"
#include "platform/view/ViewAnimation.h"
#include "social/BHFriendsManager.h"

namespace {

constexpr char kBackground[] = "comics_go_friends_back";
constexpr char kCar[] = "comics_go_friends_car";
constexpr double kWheelCycle = 0.1;
constexpr double kBackSeconds = 20, kTreesSeconds = 6, kMotionCarSeconds = 6, kBounceSeconds = 0.35,
                 kSwingSeconds = 0.7;
constexpr double kBounce = 0.02;
constexpr double kSwing = std::numbers::pi / 8;

std::shared_ptr<plat::ImageView> friendsComicsLayer(std::string_view image, std::string id) {
  auto view = std::make_shared<plat::ImageView>();
  view->setImage(plat::Image::named(image));
  view->setAccessibilityId("friendsComics." + std::move(id));
  return view;
}

// Both frames of a wheel, or none when one is missing.
std::vector<plat::ImagePtr> wheelFrames(int wheel) {
  std::vector<plat::ImagePtr> frames;
  for (int frame = 1; frame <= 2; ++frame) {
    const std::string name = "comics_go_friends_wheel_" + std::to_string(wheel) + "_" + std::to_string(frame);
    auto image = plat::Image::named(name);
    if (!image) {
      plat::logWarning("friends comics: the wheel frame \"" + name + "\" is missing; the wheel does not turn");
      return {};
    }
    frames.push_back(std::move(image));
  }
  return frames;
}

plat::AnimOptions endless(double seconds, plat::Curve curve, bool autoreverse) {
  plat::AnimOptions options;
  options.duration = seconds;
  options.curve = curve;
  options.repeat = true;
  options.autoreverse = autoreverse;
  return options;
}

}  // namespace

BHFriendsComicsViewController::BHFriendsComicsViewController()
    : BHTripViewController(kMinimumSeconds),
      backMiddleView(friendsComicsLayer("comics_go_friends_back_middle", "backMiddle")),
      treesView(friendsComicsLayer("comics_go_friends_trees", "trees")),
      canabisView(friendsComicsLayer("comics_go_friends_canabis", "canabis")),
      motionCarView(friendsComicsLayer("comics_go_friends_car_motion", "motionCar")),
      carView(friendsComicsLayer({}, "car")),
      shadowView(friendsComicsLayer("comics_go_friends_shadow", "shadow")),
      wheel1View(friendsComicsLayer({}, "wheel1")),
      wheel2View(friendsComicsLayer({}, "wheel2")) {}

void BHFriendsComicsViewController::loadView() {
  const plat::Rect bounds = plat::Screen::main().bounds;
  auto root = std::make_shared<plat::View>(bounds);
  root->setAccessibilityId("friendsComics.screen");
  root->setBackgroundColor(plat::Color::rgb255(120, 180, 220));

  backView = std::make_shared<plat::ImageView>(bounds);
  backView->setAccessibilityId("friendsComics.back");
  backView->setImage(plat::Image::named(kBackground));
  backView->setContentMode(plat::ContentMode::AspectFill);
  root->addSubview(backView);

  friendVisitedLabel = std::make_shared<BHOutlineLabel>(plat::Localizer::shared().text("friends_comics_visit_free"));
  friendVisitedLabel->setAccessibilityId("friendsComics.visited");
  friendVisitedLabel->setFrame(plat::Rect({16, bounds.size.height - 120}, {bounds.size.width - 32, 50}));
  friendVisitedLabel->setAlignment(plat::TextAlignment::Center);
  friendVisitedLabel->setNumberOfLines(2);
  friendVisitedLabel->setTextColor(plat::Color::white());
  root->addSubview(friendVisitedLabel);

  androidWarningView = androidWarningPanel(bounds.size.width, "friendsComics.androidWarning");
  root->addSubview(androidWarningView);

  cancelButton =
      std::make_shared<plat::Button>(plat::Rect({bounds.size.width / 2 - 60, bounds.size.height - 60}, {120, 40}));
  cancelButton->setAccessibilityId("friendsComics.cancel");
  cancelButton->setTitle(plat::Localizer::shared().text("cancel_button"));
  cancelButton->setBackgroundColor(plat::Color::rgb255(180, 60, 50));
  cancelButton->layer().setCornerRadius(8);
  cancelButton->addAction(this, "cancel", plat::ControlEvent::TouchUpInside,
                          [this](plat::Control&) { cancelButtonAction(); });
  root->addSubview(cancelButton);
  setView(root);
}

void BHFriendsComicsViewController::viewDidLoad() { layoutLayers(); }

void BHFriendsComicsViewController::viewWillAppear(bool) { startMotion(); }

void BHFriendsComicsViewController::cancelButtonAction() {
  if (cancelAction) cancelAction();
}

void BHFriendsComicsViewController::layoutLayers() {
  if (androidWarningView) androidWarningView->setHidden(!BHFriendsManager::shared().needToShowAndroidWarning);
  view().setClipsToBounds(true);
  if (cancelButton && cancelButtonHidden) cancelButton->setHidden(true);

  const plat::Size screen = plat::Screen::main().bounds.size;
  const double w = screen.width, h = screen.height;
  const auto wheel1 = wheelFrames(1), wheel2 = wheelFrames(2);
  wheel1View->setImage(wheel1.empty() ? plat::Image::named("comics_go_friends_wheel_1_1") : wheel1.front());
  wheel2View->setImage(wheel2.empty() ? plat::Image::named("comics_go_friends_wheel_2_1") : wheel2.front());
  carView->setImage(plat::Image::named(kCar));

  double layoutHeight = h, offset = 0;
  if (const auto& back = backView ? backView->image() : nullptr) {
    const double ratio = back->size().width / back->size().height;
    if (ratio < w / h) {
      layoutHeight = std::ceil(w / ratio);
      offset = std::ceil((layoutHeight - h) * 0.5);
    }
  }
  const double centerX = w / 2;
  // Layers go just above the background, under the texts and buttons.
  size_t below = backView && backView->superview() == &view() ? 1 : 0;
  auto place = [&](const std::shared_ptr<plat::ImageView>& layerView, double heightPercent,
                   std::optional<double> topPercent, auto xOf) {
    const auto& image = layerView->image();
    if (!image) return false;
    const double height = std::ceil(layoutHeight * heightPercent);
    const double width = std::ceil(height * image->size().width / image->size().height);
    const double top = topPercent ? std::ceil(layoutHeight * *topPercent) - offset : 0;
    layerView->setFrame(plat::Rect({xOf(width), top}, {width, height}));
    view().insertSubview(layerView, below++);
    return true;
  };
  // A layer four tiles wide, each tile the picture redrawn at the layer's height.
  auto tile = [](const std::shared_ptr<plat::ImageView>& layerView) {
    const plat::Size size = layerView->frame().size;
    auto image = layerView->image();
    if (image->size().width != size.width || image->size().height != size.height) image = image->resized(size);
    layerView->setImage(image->resizable({}, plat::ResizeMode::Tile));
    plat::Rect frame = layerView->frame();
    frame.size.width *= 4;
    layerView->setFrame(frame);
  };
  if (place(backMiddleView, backMiddleViewHeightPercent, backMiddleViewTopPercent, [](double) { return 0.0; })) {
    tile(backMiddleView);
  }
  if (place(treesView, treesViewHeightPercent, std::nullopt, [](double) { return 0.0; })) {
    tile(treesView);
    plat::Rect frame = treesView->frame();
    frame.origin.y = backMiddleView->frame().maxY() - frame.size.height;
    treesView->setFrame(frame);
  }
  place(motionCarView, motionCarViewHeightPercent, motionCarViewTopPercent, [w](double) { return 3 * w; });
  auto fromCenter = [centerX](double percent) {
    return [centerX, percent](double width) { return centerX - percent * width; };
  };
  place(shadowView, shadowViewHeightPercent, shadowViewTopPercent, fromCenter(shadowViewLeftCenterPercent));
  place(carView, carViewHeightPercent, carViewTopPercent, fromCenter(carViewLeftCenterPercent));
  if (place(wheel1View, wheel1ViewHeightPercent, wheel1ViewTopPercent, fromCenter(wheel1ViewLeftCenterPercent))) {
    wheel1View->setAnimationImages(wheel1);
    wheel1View->setAnimationDuration(kWheelCycle);
  }
  if (place(wheel2View, wheel2ViewHeightPercent, wheel2ViewTopPercent, fromCenter(wheel2ViewLeftCenterPercent))) {
    wheel2View->setAnimationImages(wheel2);
    wheel2View->setAnimationDuration(kWheelCycle);
  }
  if (const auto& image = canabisView->image()) {
    const plat::Size car = carView->frame().size;
    const double height = std::ceil(layoutHeight * canabisViewHeightPercent);
    const double width = std::ceil(height * image->size().width / image->size().height);
    canabisView->setAnchorPoint({0.5, 0});
    canabisView->setFrame(plat::Rect({car.width * carViewLeftCenterPercent - canabisViewLeftCenterPercent * width,
                                      std::ceil(car.height * canabisViewTopPercent)},
                                     {width, height}));
    canabisView->setTransform(plat::AffineTransform::rotation(kSwing));
    carView->addSubview(canabisView);
  }
  if (friendVisitedLabel && shouldChargeXp) friendVisitedLabel->setHidden(true);
}

void BHFriendsComicsViewController::startMotion() {
  const double w = plat::Screen::main().bounds.size.width;
  auto moveTo = [](const std::shared_ptr<plat::ImageView>& layerView, double x, double seconds) {
    if (!layerView->image()) return;
    plat::anim::animate(endless(seconds, plat::Curve::Linear, false), [&] {
      plat::Rect frame = layerView->frame();
      frame.origin.x = x;
      layerView->setFrame(frame);
    });
  };
  moveTo(backMiddleView, -backMiddleView->frame().size.width * 0.5, kBackSeconds);
  moveTo(treesView, -treesView->frame().size.width * 0.5, kTreesSeconds);
  moveTo(motionCarView, -13 * w, kMotionCarSeconds);
  if (!wheel1View->animationImages().empty()) wheel1View->startAnimating();
  if (!wheel2View->animationImages().empty()) wheel2View->startAnimating();
  plat::anim::animate(endless(kBounceSeconds, plat::Curve::EaseInOut, true), [&] {
    for (const auto& part : {carView, wheel1View, wheel2View}) {
      if (!part->image()) continue;
      plat::Rect frame = part->frame();
      frame.origin.y -= kBounce * frame.size.height;
      part->setFrame(frame);
    }
  });
  if (canabisView->image()) {
    plat::anim::animate(endless(kSwingSeconds, plat::Curve::EaseInOut, true),
                        [&] { canabisView->setTransform(plat::AffineTransform::rotation(-kSwing)); });
  }
  BHSoundManager::shared().play(BHSound::Moto2);
}
