#include "minigames/BHWeedOfFortuneViewController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/BHShowRoom.h"
#include "app/ViewHelpers.h"
#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "common/Helpers.h"
#include "liveops/BHBonusManager.h"
#include "liveops/BHDDNAEventSender.h"
#include "minigames/BHWeedOfFortune.h"
#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Strings.h"
#include "platform/draw/Font.h"
#include "platform/draw/Image.h"
#include "platform/draw/Painter.h"
#include "platform/view/Screen.h"
#include "profile/BHProfile.h"
#include "profile/PlayerEventParameters.h"
#include "ui/BHOutlineLabel.h"
#include "ui/PlacedSubview.h"

namespace {

using VC = BHWeedOfFortuneViewController;

constexpr char kSpinPicture[] = "weed_of_fortune_spin_button";
constexpr char kSpinPressedPicture[] = "weed_of_fortune_spin_button_pressed";
constexpr char kMegaTitlePicture[] = "weed_of_fortune_mega_title";
constexpr char kPointerPicture[] = "weed_of_fortune_pointer";
const plat::Color kGlowColor = plat::Color::rgb255(252, 50, 110);
constexpr double kGlowRadius = 10;

// The screen is laid out in a box of a phone's size, scaled to fit the screen and centred in it.
constexpr plat::Size kDesign{375, 667};
const plat::Rect kWheel{{27.5, 172}, {320, 320}};
constexpr double kRingRadius = 168;
constexpr plat::Size kRingLight{16, 16};
constexpr plat::Size kWinLight{28, 28};
// Around the wheel's box and beside the panels and the spin button, clear of every control.
constexpr plat::Point kWinLightCentres[VC::kWinLights] = {{28, 176}, {347, 176}, {28, 488}, {347, 488},
                                                          {70, 566}, {305, 566}, {28, 118}, {347, 118}};

std::string localized(std::string_view key) { return plat::Localizer::shared().text(key); }

// The three pictures of a light; drawn as small glowing lamps when the art is missing, so the lights still run.
const std::vector<plat::ImagePtr>& blinkFrames() {
  static const std::vector<plat::ImagePtr> frames = [] {
    auto art = plat::Image::frames(VC::kBlinkPrefix, 0);
    if (art.size() >= 3) return art;
    std::vector<plat::ImagePtr> drawn;
    for (plat::Color core :
         {plat::Color::rgb255(255, 241, 118), plat::Color::rgb255(255, 167, 38), plat::Color::rgb255(255, 255, 255)}) {
      drawn.push_back(plat::ImageRenderer::render(kRingLight, 2, false, [core](plat::Painter& p) {
        const plat::Point c{kRingLight.width / 2, kRingLight.height / 2};
        plat::Path halo, lamp;
        halo.addEllipse(plat::Rect{{0, 0}, kRingLight});
        p.fill(halo, plat::Color{core.r, core.g, core.b, 0.35});
        lamp.addEllipse(plat::Rect{{c.x - 4.5, c.y - 4.5}, {9, 9}});
        p.fill(lamp, core);
      }));
    }
    return drawn;
  }();
  return frames;
}

// The spin button's face when its pictures are missing: red while a spin can be taken, grey otherwise.
plat::ImagePtr drawnSpinFace(bool active) {
  return plat::ImageRenderer::render({150, 64}, 2, false, [active](plat::Painter& p) {
    plat::Path shadow, face;
    shadow.addRoundedRect(plat::Rect{{2, 6}, {146, 56}}, 28);
    p.fill(shadow, plat::Color::black(0.35));
    face.addRoundedRect(plat::Rect{{2, 2}, {146, 56}}, 28);
    p.fill(face, active ? plat::Color::rgb255(229, 57, 53) : plat::Color::rgb255(120, 120, 120));
    p.stroke(face, active ? plat::Color::rgb255(255, 205, 210) : plat::Color::rgb255(200, 200, 200), {.width = 3});
  });
}

// The pointer at the top of the wheel, pointing down at the wedge that wins.
plat::ImagePtr pointerPicture(plat::Size size) {
  if (auto art = plat::Image::named(kPointerPicture)) return art;
  return plat::ImageRenderer::render(size, 2, false, [size](plat::Painter& p) {
    plat::Path arrow;
    arrow.moveTo({1.5, 1.5});
    arrow.lineTo({size.width - 1.5, 1.5});
    arrow.lineTo({size.width / 2, size.height - 1.5});
    arrow.close();
    p.fill(arrow, plat::Color::rgb255(255, 202, 40));
    p.stroke(arrow, plat::Color::rgb255(92, 52, 24), {.width = 3, .join = plat::LineJoin::Round});
  });
}

std::shared_ptr<BHOutlineLabel> outlined(plat::View& parent, plat::Rect frame, std::string id, std::string text,
                                         double size) {
  auto label = placedSubview<BHOutlineLabel>(parent, frame, std::move(id));
  label->setText(std::move(text));
  label->setFont(plat::Font::named("DINPro-Black", size));
  label->setTextColor(plat::Color::white());
  label->setAlignment(plat::TextAlignment::Center);
  label->setAdjustsFontSizeToFitWidth(true);
  label->setMinimumScaleFactor(0.6);
  return label;
}

}  // namespace

// ---- texts ------------------------------------------------------------------------------------------------------

VC::Countdown VC::countdown(plat::Date now) {
  const auto calendar = plat::Calendar::current();
  auto target = calendar.setting(now, kDailySpinHour, kDailySpinMinute, 0);
  // The next day by the calendar, not 86400 s on: after 23:00 on the eve of a 23-hour day that would land a
  // day too far.
  if (target && now > *target) {
    target = calendar.setting(calendar.adding(now, plat::Unit::Day, 1), kDailySpinHour, kDailySpinMinute, 0);
  }
  if (!target) return {};
  const auto left = calendar.difference(now, *target, {plat::Unit::Hour, plat::Unit::Minute, plat::Unit::Second});
  return {left.hour.value_or(0), left.minute.value_or(0), left.second.value_or(0)};
}

std::string VC::countdownText(int value) { return value == 0 ? "00" : std::to_string(value); }

std::string VC::spinsLeftText(int64_t spins) {
  return std::to_string(spins) + localized(spins == 1 ? "spin_left" : "spins_left");
}

// ---- building ---------------------------------------------------------------------------------------------------

VC::~BHWeedOfFortuneViewController() {
  if (timer) timer->invalidate();
}

void VC::loadView() {
  const plat::Rect bounds = plat::Screen::main().bounds;
  scale_ = std::min(bounds.size.width / kDesign.width, bounds.size.height / kDesign.height);
  const double s = scale_;
  const plat::Point origin{(bounds.size.width - kDesign.width * s) / 2, (bounds.size.height - kDesign.height * s) / 2};
  const auto at = [&](plat::Rect r) {
    return plat::Rect{{origin.x + r.origin.x * s, origin.y + r.origin.y * s}, {r.size.width * s, r.size.height * s}};
  };
  const auto centredAt = [&](plat::Point c, plat::Size size) {
    return at(plat::Rect{{c.x - size.width / 2, c.y - size.height / 2}, size});
  };

  auto root = std::make_shared<plat::View>(bounds);
  root->setAccessibilityId("fortune");
  root->setBackgroundColor(plat::Color::rgb255(38, 20, 56));

  auto back = placedSubview<plat::Button>(*root, at({{10, 24}, {44, 44}}), "fortune.back");
  back->setImage(plat::Image::named("back_button"));
  back->setAccessibilityLabel("Back");

  auto megaTitle = placedSubview<plat::ImageView>(*root, at({{67, 24}, {241, 56}}), "fortune.megaTitle");
  megaTitle->setImage(plat::Image::namedOrPlaceholder(kMegaTitlePicture, {241, 56}));
  megaTitle->setContentMode(plat::ContentMode::AspectFit);

  // The three panels share the band between the title and the wheel.
  const plat::Rect band{{37, 90}, {301, 62}};
  auto freePanel = placedSubview<plat::View>(*root, at(band), "fortune.free");
  outlined(*freePanel, {{0, 10 * s}, {freePanel->bounds().size.width, 40 * s}}, "fortune.free.title",
           localized("weed_of_fortune_free_spin"), 28 * s);

  auto lockedPanel = placedSubview<plat::View>(*root, at(band), "fortune.locked");
  outlined(*lockedPanel, {{0, 0}, {lockedPanel->bounds().size.width, 22 * s}}, "fortune.locked.title",
           localized("weed_of_fortune_next_spin"), 16 * s);
  std::shared_ptr<plat::Label> clock[3];
  const char* clockIds[3] = {"fortune.hours", "fortune.minutes", "fortune.seconds"};
  for (int i = 0; i < 3; ++i) {
    const plat::Rect box{{(50.5 + i * 72) * s, 25 * s}, {56 * s, 36 * s}};
    auto label = placedSubview<plat::Label>(*lockedPanel, box, clockIds[i]);
    label->setFont(plat::Font::named("DINPro-Black", 24 * s));
    label->setTextColor(plat::Color::white());
    label->setAlignment(plat::TextAlignment::Center);
    label->setBackgroundColor(plat::Color::black(0.45));
    label->layer().setCornerRadius(8 * s);
    clock[i] = label;
    if (i == 2) break;
    auto colon = placedSubview<plat::Label>(*lockedPanel, {{box.maxX(), box.minY()}, {16 * s, box.size.height}},
                                            std::string(clockIds[i]) + ".colon");
    colon->setText(":");
    colon->setFont(plat::Font::named("DINPro-Black", 24 * s));
    colon->setTextColor(plat::Color::white());
    colon->setAlignment(plat::TextAlignment::Center);
  }

  auto megaPanel = placedSubview<plat::View>(*root, at(band), "fortune.mega");
  auto counter =
      outlined(*megaPanel, {{0, 10 * s}, {megaPanel->bounds().size.width, 40 * s}}, "fortune.mega.counter", "", 28 * s);

  // The ring runs round the wheel, half a step off the top so that no light hides under the pointer.
  const plat::Point wheelCentre{kWheel.origin.x + kWheel.size.width / 2, kWheel.origin.y + kWheel.size.height / 2};
  for (int i = 0; i < kRingLights; ++i) {
    const double angle = -std::numbers::pi / 2 + (i + 0.5) * 2 * std::numbers::pi / kRingLights;
    const plat::Point c{wheelCentre.x + kRingRadius * std::cos(angle), wheelCentre.y + kRingRadius * std::sin(angle)};
    auto light = placedSubview<plat::ImageView>(*root, centredAt(c, kRingLight), "fortune.ring." + std::to_string(i));
    light->setUserInteractionEnabled(false);
    blinkImageViews.push_back(light);
  }

  auto wheel = placedSubview<WhirligigControl>(*root, at(kWheel), "fortune.wheel");
  const plat::Size pointerSize{26, 34};
  auto pointer = placedSubview<plat::ImageView>(
      *root, at({{wheelCentre.x - pointerSize.width / 2, kWheel.origin.y - 14}, pointerSize}), "fortune.pointer");
  pointer->setImage(pointerPicture(pointerSize));
  pointer->setUserInteractionEnabled(false);

  for (int i = 0; i < kWinLights; ++i) {
    auto light = placedSubview<plat::ImageView>(*root, centredAt(kWinLightCentres[i], kWinLight),
                                                "fortune.win." + std::to_string(i));
    light->setImage(blinkFrames().front());
    light->setHidden(true);
    light->setUserInteractionEnabled(false);
    blinkWinImageViews.push_back(light);
  }

  auto caption =
      outlined(*root, at({{37, 502}, {301, 24}}), "fortune.toWin", localized("weed_of_fortune_to_win"), 16 * s);
  auto spin = placedSubview<plat::Button>(*root, at({{112.5, 536}, {150, 64}}), "fortune.spin");
  spin->setAccessibilityLabel(localized("weed_of_fortune_spin"));

  const auto self = std::static_pointer_cast<VC>(shared_from_this());
  back->addAction(this, "backAction", plat::ControlEvent::TouchUpInside,
                  plat::weakly(self, [](VC& screen, plat::Control&) { screen.backAction(); }));
  spin->addAction(this, "spinAction", plat::ControlEvent::TouchUpInside,
                  plat::weakly(self, [](VC& screen, plat::Control&) { screen.spinAction(); }));

  megaTitleImageView = megaTitle;
  rotateControl = wheel;
  spinButton = spin;
  freeSpinView = freePanel;
  lockedView = lockedPanel;
  megaSpinView = megaPanel;
  megaSpinsCounterLabel = counter;
  hoursLabel = clock[0];
  minutesLabel = clock[1];
  secondsLabel = clock[2];
  toWinTempLabel = caption;
  setView(root);
}

void VC::viewDidLoad() {
  auto self = std::static_pointer_cast<VC>(shared_from_this());
  if (auto wheel = rotateControl.lock()) {
    wheel->dataSource = std::static_pointer_cast<WhirligigControlDataSource>(self);
    wheel->delegate = std::static_pointer_cast<WhirligigControlDelegate>(self);
    wheel->addAction(this, "whirligigDidChangeValue", plat::ControlEvent::ValueChanged,
                     plat::weakly(self, [](VC& screen, plat::Control&) { screen.whirligigDidChangeValue(); }));
  }
  BHSoundManager::shared().play(BHSound::Magic4);
  for (const auto& light : blinkImageViews) {
    light->stopAnimating();
    light->setHidden(true);
  }
  winAnimationInProgress = false;
  if (auto caption = toWinTempLabel.lock()) caption->setFont(plat::Font::named("DINPro-Black", 16 * scale_));
  updateUI();
}

void VC::viewWillAppear(bool) {
  if (timer) timer->invalidate();
  std::weak_ptr<VC> weak = std::static_pointer_cast<VC>(shared_from_this());
  timer = plat::Timer::schedule(kRefreshSeconds, true, [weak](plat::Timer&) {
    if (auto screen = weak.lock()) screen->timerTick();
  });
  runAfterDelay(
      [weak] {
        if (auto screen = weak.lock()) screen->refreshWheel();
      },
      kRebuildDelay);
}

void VC::viewWillDisappear(bool) {
  if (timer && timer->isValid()) timer->invalidate();
  timer.reset();
}

// ---- the wheel's source and delegate ----------------------------------------------------------------------------

size_t VC::numberOfWedges() { return shownBonuses.size(); }

std::shared_ptr<WhirligigWedge> VC::wedgeAtIndex(size_t index) {
  if (index >= shownBonuses.size()) return nullptr;
  auto wedge = std::make_shared<WhirligigWedge>();
  wedge->imageview->imageName = shownBonuses[index].wedgeImageName;
  return wedge;
}

void VC::setWheelIsSpining(bool spinning) {
  wheelIsSpining = spinning;
  updateControls();
}

// ---- state ------------------------------------------------------------------------------------------------------

bool VC::canSpin() const {
  const auto& wheel = BHWeedOfFortune::shared();
  if (wheel.state == BHWeedOfFortuneState::locked) return false;
  if (wheel.avaliableSpins < 1 && wheel.adSpins < 1) return false;
  return !wheelIsSpining && !winAnimationInProgress;
}

void VC::refreshWheel() {
  if (!wheelIsSpining && !winAnimationInProgress) rebuildWheel();
  updateUI();
}

void VC::rebuildWheel() {
  shownBonuses = BHWeedOfFortune::shared().bonuses;
  if (auto wheel = rotateControl.lock()) {
    wheel->removeWedges();
    wheel->buildWheel();
  }
}

void VC::timerTick() {
  const int n = static_cast<int>(blinkImageViews.size());
  circleRevertedAnimationIndex = circleRevertedAnimationIndex <= 0 ? n - 1 : circleRevertedAnimationIndex - 1;
  circleAnimationIndex = circleAnimationIndex < n - 1 ? circleAnimationIndex + 1 : 0;
  // Spins granted while the built wheel is up (the daily spin, an ad's) bring new prizes: the wheel shows them as
  // soon as it stands still.
  auto wheel = rotateControl.lock();
  if (wheel && wheel->whirligigView && shownBonuses != BHWeedOfFortune::shared().bonuses) {
    refreshWheel();
    return;
  }
  updateUI();
}

void VC::updateUI() {
  if (!isViewLoaded()) return;
  const auto& wheel = BHWeedOfFortune::shared();
  const auto state = wheel.state;
  using S = BHWeedOfFortuneState;
  if (auto title = megaTitleImageView.lock()) {
    title->setHidden(state == S::freeSpin);
    if (!title->isHidden()) startGlowing(*title, kGlowColor, kGlowRadius);
  }
  if (auto panel = freeSpinView.lock()) panel->setHidden(state != S::freeSpin);
  if (auto panel = lockedView.lock()) panel->setHidden(state != S::locked);
  if (auto button = spinButton.lock()) button->setHidden(state == S::locked);
  if (auto panel = megaSpinView.lock()) panel->setHidden(state != S::megaSpins);
  updateControls();
  if (state == S::megaSpins) {
    if (auto counter = megaSpinsCounterLabel.lock()) counter->setText(spinsLeftText(wheel.avaliableSpins));
  }
  if (state == S::locked) {
    const Countdown left = countdown(plat::now());
    if (auto label = hoursLabel.lock()) label->setText(countdownText(left.hours));
    if (auto label = minutesLabel.lock()) label->setText(countdownText(left.minutes));
    if (auto label = secondsLabel.lock()) label->setText(countdownText(left.seconds));
  }
  blinkStep();
}

void VC::updateControls() {
  if (!isViewLoaded()) return;
  const bool can = canSpin();
  if (auto wheel = rotateControl.lock()) wheel->setUserInteractionEnabled(can);
  auto button = spinButton.lock();
  if (!button) return;
  button->setUserInteractionEnabled(can);
  if (auto art = plat::Image::named(can ? kSpinPicture : kSpinPressedPicture)) {
    button->setImage(art);
    return;
  }
  // No art ships: the drawn face says what the button does.
  static const plat::ImagePtr faces[2] = {drawnSpinFace(false), drawnSpinFace(true)};
  button->setBackgroundImage(faces[can ? 1 : 0]);
  button->setTitle(localized("weed_of_fortune_spin"));
  button->titleLabel().setFont(plat::Font::named("DINPro-Black", 26 * button->bounds().size.height / 64));
}

void VC::blinkStep() {
  if (winAnimationInProgress) return;
  for (const auto& light : blinkImageViews) light->setHidden(true);
  if (wheelIsSpining || blinkImageViews.empty()) return;
  const auto& frames = blinkFrames();
  const int last = static_cast<int>(blinkImageViews.size()) - 1;
  for (int index : {circleAnimationIndex, circleRevertedAnimationIndex}) {
    const auto& light = blinkImageViews[static_cast<size_t>(std::clamp(index, 0, last))];
    light->setImage(frames[static_cast<size_t>(randomInt(0, static_cast<int64_t>(frames.size()) - 1))]);
    light->setHidden(false);
  }
}

// ---- actions ----------------------------------------------------------------------------------------------------

void VC::spinAction() {
  if (!canSpin()) return;
  auto wheel = rotateControl.lock();
  if (!wheel) return;
  setWheelIsSpining(true);
  wheel->autoSpin();
  BHSoundManager::shared().play(BHSound::SpinButton);
  updateUI();
  BHHapticManager::shared().playHaptic("tap_pattern");
}

void VC::backAction() {
  BHSoundManager::shared().play(BHSound::TapWhenBack);
  dismiss(true, [] { showRoom(); });
}

void VC::whirligigDidChangeValue() {
  // One win at a time: a report while one is shown pays nothing more.
  if (winAnimationInProgress) return;
  // The prize is the wedge the player sees under the pointer.
  auto wheel = rotateControl.lock();
  if (!wheel || wheel->selectedIndex < 0 || static_cast<size_t>(wheel->selectedIndex) >= shownBonuses.size()) return;
  WhirligigControl::lightImpact();
  startWinLights();
  const BHBonusItem prize = shownBonuses[static_cast<size_t>(wheel->selectedIndex)];
  std::weak_ptr<VC> weak = std::static_pointer_cast<VC>(shared_from_this());
  // Handed out even when the screen has gone meanwhile, without it as the presenter of the doubling ad.
  runAfterDelay(
      [weak, prize] {
        auto screen = weak.lock();
        auto& fortune = BHWeedOfFortune::shared();
        BHBonusManager::shared().showWheelWinAlert(fortune, prize, screen);
        fortune.spin();
        plat::Value::Dict parameters = playerEventParameters(*BHProfile::user());
        parameters["spinBalance"] = fortune.avaliableSpins + fortune.adSpins;
        parameters["virtualCurrencyName"] = prize.title;
        parameters["virtualCurrencyAmount"] = int64_t{1};
        BHDDNAEventSender::shared().recordEvent("fortuneSpin", false, std::move(parameters));
        runAfterDelay(
            [weak] {
              if (auto shown = weak.lock()) shown->endWin();
            },
            kWinEndDelay);
      },
      kPrizeDelay);
}

void VC::startWinLights() {
  winAnimationInProgress = true;
  updateControls();
  for (const auto& light : blinkWinImageViews) {
    light->setAnimationImages(blinkFrames());
    light->setAnimationDuration(kWinBlinkSeconds);
    std::weak_ptr<plat::ImageView> weak = light;
    runAfterDelay(
        [weak] {
          if (auto shown = weak.lock()) {
            shown->startAnimating();
            shown->setHidden(false);
          }
        },
        randomDouble(0, kWinLightMaxDelay));
  }
}

void VC::endWin() {
  for (const auto* lights : {&blinkImageViews, &blinkWinImageViews}) {
    for (const auto& light : *lights) {
      light->stopAnimating();
      light->setHidden(true);
    }
  }
  winAnimationInProgress = false;
  wheelIsSpining = false;
  rebuildWheel();
  updateUI();
}
