#include "devices/BHDeviceView.h"

#include <algorithm>
#include <cmath>

#include "app/ViewHelpers.h"
#include "catalogue/BHConfig.h"
#include "common/Helpers.h"
#include "common/HexColor.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Strings.h"
#include "platform/draw/Image.h"
#include "platform/view/ViewAnimation.h"
#include "tutorial/BHTutorialEvents.h"

namespace {

constexpr char kGlowColor[] = "fdffd6";
constexpr char kShadowOpacityKey[] = "shadowOpacity";
constexpr char kSpinKey[] = "spin";

bool isHashDevice(std::optional<DeviceType> type) {
  return type == DeviceType::bubblehash || type == DeviceType::bubblehashpot || type == DeviceType::hash;
}

bool isSpoonDevice(std::optional<DeviceType> type) {
  return type == DeviceType::bubblehashpot || type == DeviceType::hash;
}

plat::ImagePtr deviceViewPicture(const std::string& name) { return name.empty() ? nullptr : plat::Image::named(name); }

// The still image an animation view freezes on: the first frame of its animation.
void freeze(plat::ImageView& view) {
  if (view.animationImages().empty()) return;
  plat::ImagePtr first = view.animationImages().front();
  view.stopAnimating();
  view.setAnimationImages({});
  view.setImage(std::move(first));
}

void dropView(std::shared_ptr<plat::ImageView>& view) {
  if (!view) return;
  view->stopAnimating();
  view->removeFromSuperview();
  view.reset();
}

std::optional<BHTutorialEvent::Kind> halfTimeEvent(DeviceType type) {
  switch (type) {
    case DeviceType::vacuumizer: return BHTutorialEvent::Kind::VacuumizerHalfTimeOver;
    case DeviceType::jellofreezer: return BHTutorialEvent::Kind::JelloFreezerHalfTimeOver;
    case DeviceType::crusher: return BHTutorialEvent::Kind::CrusherHalfTimeOver;
    case DeviceType::shaker: return BHTutorialEvent::Kind::ShakerHalfTimeOver;
    default: return std::nullopt;
  }
}

// The name's first matching suffix piece gives the spoon's height in hundredths of the view.
double spoonHeightShare(DeviceType type, const std::string& imageName) {
  using Row = std::pair<const char*, double>;
  static const std::vector<Row> pot{{"_1", 15}, {"_2", 22}, {"_3", 28}, {"_4", 34}, {"_5", 40}};
  static const std::vector<Row> hash{{"_3", 14}, {"_2", 30}, {"_1", 41}};
  const auto& rows = type == DeviceType::bubblehashpot ? pot : hash;
  if (type != DeviceType::bubblehashpot && type != DeviceType::hash) return 0;
  for (const auto& [piece, share] : rows)
    if (imageName.find(piece) != std::string::npos) return share;
  return 0;
}

}  // namespace

BHDeviceView::BHDeviceView() { setup(); }

BHDeviceView::BHDeviceView(const plat::Rect& frame) : plat::View(frame) { setup(); }

BHDeviceView::~BHDeviceView() {
  if (timerForRotation) timerForRotation->invalidate();
}

void BHDeviceView::setup() {
  asteroidsProgressView = std::make_shared<BHWaterView>();
  asteroidsProgressView->setAccessibilityId("device.asteroids");
  asteroidsProgressView->setTrackTintColor(colorFromHexString("f2b600"));
  asteroidsProgressView->progressView().setBackgroundColor(colorFromHexString("f2b600"));
  addSubview(asteroidsProgressView);

  button = std::make_shared<plat::Button>();
  button->setAccessibilityId("device.button");
  button->setAdjustsImageWhenHighlighted(false);
  addSubview(button);

  layer().setShadowColor(colorFromHexString(kGlowColor));
  layer().setShadowOffset({0, 0});
  layer().setShadowOpacity(0);
  layer().setShadowRadius(10);

  noRoidsLabel = std::make_shared<BHOutlineLabel>();
  noRoidsLabel->setAccessibilityId("device.needAsteroids");
  noRoidsLabel->setHidden(true);
  noRoidsLabel->setText(plat::Localizer::shared().text("aliendevices_need_asteroids_message"));
  noRoidsLabel->setFont(font(BHFont::DinProBlack, 14));
  noRoidsLabel->setTextColor(colorFromHexString("A3B8D3"));
  noRoidsLabel->setNumberOfLines(0);
  noRoidsLabel->setAlignment(plat::TextAlignment::Center);
  const plat::Size text = noRoidsLabel->sizeThatFits({1e6, 1e6});
  noRoidsLabel->setBounds(plat::Rect(0, 0, std::ceil(text.width + 10), std::ceil(text.height + 10)));
  addSubview(noRoidsLabel);
}

std::shared_ptr<BHDeviceProductionProgressView> BHDeviceView::addProgressView() {
  auto progress = std::make_shared<BHDeviceProductionProgressView>();
  progress->setAccessibilityId("device.progress");
  addSubview(progress);
  deviceProgressView = progress;
  setNeedsLayout();
  return progress;
}

std::shared_ptr<BHDeviceSwipableView> BHDeviceView::addSwipableView() {
  auto control = std::make_shared<BHDeviceSwipableView>();
  control->setAccessibilityId("device.swipe");
  control->setUserInteractionEnabled(false);
  addSubview(control);
  deviceSwipableView = control;
  setNeedsLayout();
  return control;
}

plat::Color BHDeviceView::boosterColor(BHBoosterType booster) {
  switch (booster) {
    case BHBoosterType::x2: return colorFromHexString("0x53e7f3");
    case BHBoosterType::x3: return colorFromHexString("0x49ff5f");
    case BHBoosterType::AD: return colorFromHexString("0x862627");
  }
  return plat::Color::white();
}

void BHDeviceView::setImage(const std::string& name) {
  if (name == imageName_ && button->image(plat::ControlState::Normal)) return;
  imageName_ = name;
  button->setImage(deviceViewPicture(name));
}

void BHDeviceView::setLayerImages(const std::vector<std::string>& names) {
  if (names == layerImageNames_) return;
  layerImageNames_ = names;
  for (const auto& view : layerImageViews) view->removeFromSuperview();
  layerImageViews.clear();
  for (size_t i = 0; i < names.size(); ++i) {
    auto view = std::make_shared<plat::ImageView>(bounds());
    view->setAccessibilityId("device.layer." + std::to_string(i));
    view->setImage(deviceViewPicture(names[i]));
    addSubview(view);
    layerImageViews.push_back(view);
  }
  restack();
}

void BHDeviceView::restack() {
  if (type == DeviceType::bubblehash) {
    sendSubviewToBack(*button);
  } else {
    bringSubviewToFront(*button);
  }
  bringSubviewToFront(*asteroidsProgressView);
  bringSubviewToFront(*noRoidsLabel);
  if (spoonImageView) bringSubviewToFront(*spoonImageView);
  if (rotationGlassIV) {
    bringSubviewToFront(*rotationContentIV);
    bringSubviewToFront(*rotationGlassIV);
  }
}

void BHDeviceView::layoutSubviews() {
  plat::View::layoutSubviews();
  const double w = bounds().size.width, h = bounds().size.height;
  auto progress = deviceProgressView.lock();
  auto swipable = deviceSwipableView.lock();
  if (isSpoonDevice(type) && swipable && !swipable->isSpoonDelegateSetted) {
    swipable->spoonDelegate = this;
    swipable->isSpoonDelegateSetted = true;
  }
  button->setFrame(bounds());
  for (const auto& view : layerImageViews) view->setFrame(bounds());
  if (swipable && swipable->superview() == this) swipable->setFrame(bounds());
  if (progress) {
    if (progress->superview() == this) {
      // Reordering redraws the device, so only a progress view that fell behind is raised.
      if (subviews().back() != progress) bringSubviewToFront(*progress);
      const double barHeight = 16 * BHUIConfig::heightScale();
      progress->setFrame(plat::Rect(w * 0.1, h - barHeight - 2, w * 0.8, barHeight));
    }
    progress->setHidden(showNeedRoidsMessage || progress->type == BHDeviceProductionProgressViewType::none);
    progress->setNeedsLayout();
  }

  const double barX = type == DeviceType::spacecrystallizer ? w - 23 : w + 8;
  asteroidsProgressView->setFrame(plat::Rect(barX - 4, h / 2 - 23, 8, 46));
  const float progressShown = std::clamp(asteroidsProgress, 0.f, 1.f);
  // Rooms lay every device out each second: only a new value moves the fill.
  if (asteroidsProgressView->progress() != progressShown) asteroidsProgressView->setProgress(progressShown, true);
  const plat::Color border = progressShown == 0 ? BHWaterView::emptyColor() : BHWaterView::fullColor();
  if (asteroidsProgressView->layer().borderColor() != border) asteroidsProgressView->layer().setBorderColor(border);
  asteroidsProgressView->setHidden(!(type && needsAsteroids(*type) && (isProducingTime || showNeedRoidsMessage)));

  plat::Point labelCenter{w / 2, h / 2};
  if (type == DeviceType::vacuumizer) labelCenter = {w / 3, h / 1.75};
  if (type == DeviceType::jellofreezer) labelCenter = {w / 1.6, h / 1.5};
  if (type == DeviceType::crusher) labelCenter = {w / 2, h / 1.65};
  if (type == DeviceType::spacecrystallizer) labelCenter = {w / 2.25, h / 2};
  noRoidsLabel->setCenter(labelCenter);
}

void BHDeviceView::updateReadyGlow() {
  if (harvestReady && layer().animation(kShadowOpacityKey)) return;
  if (harvestReady && !isHashDevice(type)) {
    if (type) startGlowing(*this, colorFromHexString(kGlowColor), 10);
    return;
  }
  layer().setShadowOpacity(0);
  layer().removeAllAnimations();
}

void BHDeviceView::applyBooster(BHDeviceProductionProgressView& progress, std::optional<BHBoosterType> booster) {
  if (!booster) return;
  if (progress.clockAnimated) progress.progressView->setProgressTint(boosterColor(*booster));
  if (!progress.clockAnimated) progress.clockAnimated = true;
}

void BHDeviceView::updateNeedRoidsMessage(double timeLeft, float asteroidProgress) {
  showNeedRoidsMessage = timeLeft > 0 && asteroidProgress == 0 && type && needsAsteroids(*type);
  if (noRoidsLabel->isHidden() == showNeedRoidsMessage) noRoidsLabel->setHidden(!showNeedRoidsMessage);
}

void BHDeviceView::followAsteroid(DeviceType deviceType, double timeLeft, float asteroidProgress,
                                  std::optional<BHTutorialEvent::Kind> whileWaiting) {
  type = deviceType;
  asteroidsProgress = asteroidProgress;
  isProducingTime = true;
  updateNeedRoidsMessage(timeLeft, asteroidProgress);
  if (showNeedRoidsMessage) {
    if (whileWaiting) sendTutorialEvent(*whileWaiting);
    pauseAnimation(deviceType);
  } else if (asteroidProgress > 0 && isPause) {
    resumeAnimation(deviceType);
  }
}

void BHDeviceView::showTimeProgress(DeviceType deviceType, std::optional<BHBoosterType> booster, double timeLeft,
                                    double productionTime, float asteroidProgress) {
  if (auto progress = deviceProgressView.lock()) {
    progress->type = BHDeviceProductionProgressViewType::time;
    progress->timeLeft = timeLeft;
    progress->timeToComplete = productionTime;
    applyBooster(*progress, booster);
  }
  followAsteroid(deviceType, timeLeft, asteroidProgress, halfTimeEvent(deviceType));
  startActionAnimation(deviceType);
  setNeedsLayout();
}

void BHDeviceView::showTapsProgress(int64_t taps, int64_t tapsToProduce) {
  if (auto progress = deviceProgressView.lock()) {
    progress->type = BHDeviceProductionProgressViewType::taps;
    progress->taps = taps;
    progress->tapsToProduce = tapsToProduce;
  }
  isProducingTime = false;
  setNeedsLayout();
}

void BHDeviceView::showTimeAndTapsProgress(int64_t taps, int64_t tapsToProduce, DeviceType deviceType,
                                           std::optional<BHBoosterType> booster, double timeLeft, double productionTime,
                                           float asteroidProgress) {
  if (auto progress = deviceProgressView.lock()) {
    progress->type = BHDeviceProductionProgressViewType::timeAndTaps;
    progress->taps = taps;
    progress->tapsToProduce = tapsToProduce;
    progress->timeLeft = timeLeft;
    progress->timeToComplete = productionTime;
    applyBooster(*progress, booster);
  }
  followAsteroid(deviceType, timeLeft, asteroidProgress,
                 deviceType == DeviceType::spacecrystallizer
                     ? std::optional(BHTutorialEvent::Kind::SpaceCrystallizerHalfTimeOver)
                     : std::nullopt);
  if (deviceType == DeviceType::crystallizer) resumeAnimation(deviceType);
  if (timeLeft > 0) {
    startActionAnimation(deviceType);
  } else {
    stopAnimations();
  }
  setNeedsLayout();
}

void BHDeviceView::showSwipesProgress(int64_t swipes, int64_t swipesToProduce, int64_t swipesCount,
                                      int64_t swipesToComplete) {
  if (auto progress = deviceProgressView.lock()) {
    progress->type = BHDeviceProductionProgressViewType::swipes;
    progress->swipes = swipes;
    progress->swipesToProduce = swipesToProduce;
    progress->swipesCount = swipesCount;
    progress->swipesToComplete = swipesToComplete;
  }
  if (auto swipable = deviceSwipableView.lock()) {
    swipable->setUserInteractionEnabled(true);
    if (swipable->superview()) swipable->superview()->bringSubviewToFront(*swipable);
  }
  isProducingTime = false;
  setNeedsLayout();
}

void BHDeviceView::hideProgress() {
  if (auto progress = deviceProgressView.lock()) progress->type = BHDeviceProductionProgressViewType::none;
  asteroidsProgress = 0;
  stopAnimations();
  setNeedsLayout();
}

void BHDeviceView::stopAnimations() {
  if (hoseAnimated) return;
  removeActionAnimations();
  if (auto progress = deviceProgressView.lock()) progress->stopClock();
  if (auto swipable = deviceSwipableView.lock()) swipable->setUserInteractionEnabled(false);
  isProducingTime = false;
}

void BHDeviceView::removeActionAnimations() {
  dropView(detailAnimationView);
  dropView(animationImageView);
  if (diskView) {
    diskView->animating = false;
    diskView->layer().removeAllAnimations();
    if (diskView->diskImageView) diskView->diskImageView->layer().removeAllAnimations();
    diskView->removeFromSuperview();
    diskView.reset();
  }
}

void BHDeviceView::startActionAnimation(DeviceType deviceType) {
  if (animationImageView) return;
  const std::string frames = std::string(key(deviceType)) + "_anim_";
  switch (deviceType) {
    case DeviceType::press:
    case DeviceType::vacuumizer: showDetailAnimation(frames, 1.0); break;
    case DeviceType::oven: showPulsingImage("oven_action_1", 0.7); break;
    case DeviceType::waxkit: showDetailAnimation(frames, 0.4); break;
    case DeviceType::distiller: showDetailAnimation(frames, 0.6); break;
    case DeviceType::chocolator:
      showDetailAnimation(frames, 0.7);
      bringSubviewToFront(*button);
      break;
    case DeviceType::crystallizer:
    case DeviceType::spacecrystallizer: showSplitImages(); break;
    case DeviceType::jellofreezer: showPulsingImage("jello_freezer_action_1", 0.5); break;
    case DeviceType::crusher: showCrusherDisk(); break;
    case DeviceType::shaker: showDetailAnimation(frames, 0.5); break;
    case DeviceType::bubblehash: showDetailAnimation("bubble_hash_produce_anim_", 0.5); break;
    case DeviceType::icemaker: showDetailAnimation(frames, 0.3); break;
    case DeviceType::grinder:
    case DeviceType::aliengrinder:
    case DeviceType::goldgrinder:
    case DeviceType::bubblehashpot:
    case DeviceType::hash:
    case DeviceType::hashpress: break;
  }
}

void BHDeviceView::showDetailAnimation(const std::string& frameSet, double duration) {
  layoutIfNeeded();
  auto view = std::make_shared<plat::ImageView>(bounds());
  view->setAccessibilityId("device.animation");
  view->setAnimationImages(plat::Image::frames(frameSet));
  view->setAnimationDuration(duration);
  if (type == DeviceType::icemaker) {
    const plat::Rect own = button->imageView().frame();
    if (own.size.width > 0 && own.size.height > 0) view->setFrame(button->convert(own, this));
  }
  animationImageView = view;
  addSubview(view);
  view->startAnimating();
  bringSubviewToFront(*noRoidsLabel);
}

void BHDeviceView::showPulsingImage(const std::string& name, double period) {
  auto view = std::make_shared<plat::ImageView>(plat::Rect({0, 0}, bounds().size));
  view->setAccessibilityId("device.animation");
  view->setImage(deviceViewPicture(name));
  view->setAlpha(0);
  addSubview(view);
  animationImageView = view;
  plat::anim::animate({.duration = period,
                       .curve = plat::Curve::Linear,
                       .repeat = true,
                       .autoreverse = true,
                       .beginFromCurrentState = true},
                      [&] { view->setAlpha(1); });
}

void BHDeviceView::showSplitImages() {
  const double w = bounds().size.width, h = bounds().size.height;
  auto main = std::make_shared<plat::ImageView>(plat::Rect(w / 5.25, 0, w / 2, h));
  main->setAccessibilityId("device.animation");
  main->setImage(deviceViewPicture("crystallizer_animation"));
  main->setContentMode(plat::ContentMode::AspectFit);
  auto detail = std::make_shared<plat::ImageView>(plat::Rect(w / 4.7, 0, w / 2.3, h));
  detail->setAccessibilityId("device.detailAnimation");
  detail->setImage(deviceViewPicture("crystallizer_animation2"));
  detail->setContentMode(plat::ContentMode::AspectFit);
  insertSubview(main, 1);
  insertSubview(detail, 0);
  animationImageView = main;
  detailAnimationView = detail;
  for (const auto& view : {main, detail}) {
    auto spin = std::make_shared<plat::BasicAnimation>("transform.rotation");
    spin->from = view->transform().rotationAngle();
    spin->by = M_PI;
    spin->duration = 0.2;
    spin->repeatCount = HUGE_VALF;
    view->layer().addAnimation(spin, kSpinKey);
  }
  main->setTransform(plat::AffineTransform::rotation(M_PI));
}

void BHDeviceView::showCrusherDisk() {
  const double w = bounds().size.width, h = bounds().size.height;
  if (!diskView) {
    const double side = 0.49 * w;
    auto disk = std::make_shared<BHDiskRotatedView>(plat::Rect(0, 0, side, side));
    disk->setAccessibilityId("device.disk");
    disk->setCenter({w / 2, h / 2.5});
    disk->setupDiskImageView();
    disk->diskImageView->setImage(deviceViewPicture("crusher_anim"));
    disk->setTransform(plat::AffineTransform::scale(1, 0.45));
    disk->animationDuration = 0.5;
    addSubview(disk);
    diskView = disk;
  }
  bringSubviewToFront(*diskView);
  bringSubviewToFront(*noRoidsLabel);
  bringSubviewToFront(*button);
  diskView->startRotating();
  showDetailAnimation("crusher_animation_", 0.15);
}

void BHDeviceView::pauseAnimation(DeviceType deviceType) {
  isPause = true;
  if (deviceType == DeviceType::jellofreezer && animationImageView) {
    auto view = animationImageView;
    plat::anim::animate({.duration = 0.5, .beginFromCurrentState = true}, [&] { view->setAlpha(0); });
  }
  if (deviceType == DeviceType::crusher && diskView) {
    diskView->animating = false;
    if (diskView->diskImageView) diskView->diskImageView->layer().removeAllAnimations();
  }
  if (deviceType == DeviceType::spacecrystallizer) {
    for (const auto& view : {animationImageView, detailAnimationView}) {
      if (!view || !view->layer().animation(kSpinKey)) continue;
      view->layer().removeAnimation(kSpinKey);
      plat::anim::animate({.duration = 1.2, .beginFromCurrentState = true},
                          [&] { view->setTransform(plat::AffineTransform::identity()); });
    }
  }
  if (animationImageView) freeze(*animationImageView);
}

void BHDeviceView::resumeAnimation(DeviceType deviceType) {
  isPause = false;
  if (deviceType == DeviceType::spacecrystallizer && animationImageView && animationImageView->layer().isAnimating())
    return;
  removeActionAnimations();
}

void BHDeviceView::addBubbleHashGlass() {
  if (type != DeviceType::bubblehash || rotationGlassIV) return;
  const double w = bounds().size.width, h = bounds().size.height;
  const double g = w * 255 / 621;
  const plat::Rect glass(w * 0.3140096618357488, h * 0.27926421404682273, g, g / 4.322033898305085);
  rotationGlassIV = std::make_shared<plat::ImageView>(glass);
  rotationGlassIV->setAccessibilityId("device.glass");
  rotationGlassIV->setImage(deviceViewPicture("bubble_hash_glass"));
  rotationGlassIV->setContentMode(plat::ContentMode::AspectFit);
  rotationContentIV = std::make_shared<plat::ImageView>(plat::Rect(glass.origin.x + glass.size.width / 100,
                                                                   glass.origin.y + glass.size.height * 0.12,
                                                                   glass.size.width * 0.98, glass.size.height * 0.84));
  rotationContentIV->setAccessibilityId("device.glassContent");
  rotationContentIV->setImage(deviceViewPicture("bubble_hash_under_glass"));
  rotationContentIV->setContentMode(plat::ContentMode::ScaleToFill);
  rotationContentIV->layer().setZPosition(9999);
  rotationGlassIV->layer().setZPosition(10000);
  addSubview(rotationContentIV);
  addSubview(rotationGlassIV);
  glassAngle_ = 0;
  // The content turns under the glass by its layer, the same picture a freshly rotated copy would give.
  std::weak_ptr<plat::View> weakSelf = weak_from_this();
  timerForRotation = scheduleTimer(
      0.1, true,
      [weakSelf](plat::Timer& timer) {
        auto self = std::static_pointer_cast<BHDeviceView>(weakSelf.lock());
        if (!self || !self->rotationContentIV) return timer.invalidate();
        self->glassAngle_ += 0.13;
        self->rotationContentIV->setTransform(plat::AffineTransform::rotation(self->glassAngle_));
      },
      plat::Mode::Common);
}

void BHDeviceView::removeRotationViews() {
  if (!rotationGlassIV) return;
  if (timerForRotation) timerForRotation->invalidate();
  timerForRotation.reset();
  rotationGlassIV->removeFromSuperview();
  rotationContentIV->removeFromSuperview();
  rotationGlassIV.reset();
  rotationContentIV.reset();
}

void BHDeviceView::animateAction(double duration, std::function<void()> completion) {
  if (animationImageView || !type) return;
  std::weak_ptr<plat::View> weakSelf = weak_from_this();
  auto self = [weakSelf] { return std::static_pointer_cast<BHDeviceView>(weakSelf.lock()); };
  plat::dispatch::main([self] {
    if (auto view = self()) view->showDetailAnimation("bubble_hash_anim_", 0.4);
  });
  hoseAnimated = true;
  runAfterDelay(
      [self, completion = std::move(completion)] {
        auto view = self();
        if (!view) return;
        view->hoseAnimated = false;
        if (completion) completion();
      },
      duration - 0.2);
  runAfterDelay(
      [self] {
        if (auto view = self()) view->removeActionAnimations();
      },
      duration);
}

plat::Point BHDeviceView::spoonOrigin(float value) const {
  const double w = frame().size.width, h = frame().size.height;
  const double v = value;
  double x = w * v;
  if (type == DeviceType::hash) x = w / 100 * 18 + w / 100 * 52 * v;
  if (type == DeviceType::bubblehashpot) x = w / 100 * 20 + w / 100 * 52 * v;
  const double y = type ? h / 100 * spoonHeightShare(*type, imageName_) : 0;
  return {x, y};
}

void BHDeviceView::showSpoon() {
  if (spoonImageView) return;
  const double w = bounds().size.width;
  const double s = type == DeviceType::bubblehashpot ? w * 0.5 : type == DeviceType::hash ? w / 2.5 : w / 3;
  spoonImageView = std::make_shared<plat::ImageView>(plat::Rect(0, 0, s, s / 0.9545454545454546));
  spoonImageView->setAccessibilityId("device.spoon");
  spoonImageView->setImage(deviceViewPicture(type == DeviceType::bubblehashpot ? "swipe_spoon" : "swipe_scraper"));
  addSubview(spoonImageView);
  bringSubviewToFront(*spoonImageView);
  spoonValueChanged(0.5f);
}

void BHDeviceView::spoonValueChanged(float value) {
  if (imageName_ == "hash_ready" || imageName_ == "bubble_hash_pot_action_0") return hideSpoon();
  if (!spoonImageView) return;
  spoonImageView->setFrame(plat::Rect(spoonOrigin(value), spoonImageView->frame().size));
}

void BHDeviceView::hideSpoon() {
  if (!spoonImageView) return;
  spoonImageView->removeFromSuperview();
  spoonImageView.reset();
}
