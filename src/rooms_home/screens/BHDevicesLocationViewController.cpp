#include "rooms_home/BHDevicesLocationViewController.h"

#include <algorithm>
#include <cmath>

#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHShopSection.h"
#include "common/Helpers.h"
#include "devices/BHEdiblesManager.h"
#include "liveops/BHAdsManager.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Strings.h"
#include "platform/draw/Text.h"
#include "platform/view/ImageView.h"
#include "platform/view/ViewAnimation.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHEdiblesContainer.h"
#include "profile/containers/BHShopContainer.h"
#include "ui/BHButton.h"
#include "ui/BHOutlineLabel.h"

namespace {

using D = DeviceType;
using G = BHIngredient;

constexpr double kPickerGap = 10;
constexpr double kBoosterAnimation = 1.8;
// The no-booster panel, in design points before the width factor.
constexpr double kDevicesLocationPanelWidth = 180;
constexpr double kPanelHeight = 115.2;
constexpr double kPanelButtonWidth = 79;
constexpr double kFriendPanelHeight = 96;

std::string devicesLocationLocalized(std::string_view key) { return plat::Localizer::shared().text(key, "config", ""); }

std::string boosterStockKey(BHBoosterType booster) { return std::string(rawValue(booster)); }

std::string_view boosterImageKey(BHBoosterType booster) {
  switch (booster) {
    case BHBoosterType::x2: return "x2";
    case BHBoosterType::x3: return "x3";
    case BHBoosterType::AD: return "ad";
  }
  return "x2";
}

int64_t stockOf(const BHProfile& profile, const std::string& key) {
  const auto& stock = profile.shopContainer->stock;
  auto it = stock.find(key);
  return it == stock.end() ? 0 : it->second;
}

std::vector<plat::ImagePtr> frames(const std::vector<std::string>& names) {
  std::vector<plat::ImagePtr> images;
  for (const auto& name : names) {
    if (auto image = plat::Image::named(name)) images.push_back(image);
  }
  return images;
}

}  // namespace

BHDevicesLocationViewController::BHDevicesLocationViewController()
    : recipePicker(BHRecipePicker::make("devices.picker", BHPickerView::itemSize())),
      recipeElementPickerView(recipePicker->view) {}

void BHDevicesLocationViewController::viewDidLoad() {
  BHLocationBaseViewController::viewDidLoad();
  auto self = std::static_pointer_cast<BHDevicesLocationViewController>(shared_from_this());
  recipePicker->onShortIngredient = plat::weakly(
      self,
      [](BHDevicesLocationViewController& room, BHIngredient ingredient) { room.showNoIngredientAlert(ingredient); });
  for (const auto& view : deviceViews) {
    view->button->addAction(this, "deviceAction", plat::ControlEvent::TouchUpInside,
                            plat::weakly(self, [](BHDevicesLocationViewController& room, plat::Control& sender) {
                              room.deviceAction(static_cast<plat::Button&>(sender));
                            }));
    view->layoutIfNeeded();
  }
  BHEdiblesManager::shared()
      .devicesUpdatedSubject.publisher()
      .receiveOnMain()
      .sink(plat::weakly(self, [](BHDevicesLocationViewController& room, bool) { room.updateDeviceViews(); }))
      .storeIn(cancellables);
}

// ---- device views ------------------------------------------------------------------------------------------

std::shared_ptr<BHDeviceView> BHDevicesLocationViewController::deviceView(DeviceType type) const {
  for (const auto& view : deviceViews)
    if (view->tag() == rawValue(type)) return view;
  return nullptr;
}

void BHDevicesLocationViewController::updateDeviceViews() {
  auto profile = BHProfile::current();
  for (DeviceType type : allCases<DeviceType>()) {
    auto view = deviceView(type);
    if (!view) continue;
    auto device = profile->deviceOfType(type);
    if (!device) {
      view->setHidden(true);
      continue;
    }
    // A drop or a booster is playing on it: its picture changes when that ends.
    if (!view->userInteractionEnabled()) continue;
    view->setHidden(false);
    drawDevice(*view, *device);
  }
}

void BHDevicesLocationViewController::drawDevice(BHDeviceView& view, const BHDevice& device) {
  const DeviceType type = device.type;
  view.harvestReady = device.state == DeviceState::ready;
  view.updateReadyGlow();
  view.type = type;
  view.showNeedRoidsMessage = device.state == DeviceState::full && needsAsteroids(type) &&
                              (type != D::jellofreezer || device.stateImageIndex > 0);
  if (view.noRoidsLabel) view.noRoidsLabel->setHidden(!view.showNeedRoidsMessage);

  std::vector<std::string> names = device.imageNames();
  if (type == D::aliengrinder) {
    view.setLayerImages(names);
  } else if (!names.empty()) {
    view.setImage(names.back());
    names.pop_back();
    view.setLayerImages(names);
  }

  if (device.state != DeviceState::action) {
    view.hideProgress();
    return;
  }
  using K = BHProductionKind::Kind;
  switch (productionKind(product(type)).kind) {
    case K::time:
      view.showTimeProgress(type, device.booster, device.timeLeft(), device.productionDurations(),
                            device.asteroidProgress());
      break;
    case K::taps: view.showTapsProgress(device.taps, tapsToProduce(type)); break;
    case K::timeAndTaps:
      view.showTimeAndTapsProgress(device.taps, tapsToProduce(type), type, device.booster, device.timeLeft(),
                                   device.productionDurations(), device.asteroidProgress());
      break;
    case K::swipes: break;
  }
}

// ---- pickers -----------------------------------------------------------------------------------------------

void BHDevicesLocationViewController::clearPickerMaps() {
  recipePicker->clear();
  tempBoosters.clear();
  tempBoosterCallbacks.clear();
}

void BHDevicesLocationViewController::showRecipeElementPicker(BHDeviceView& anchor,
                                                              const std::vector<BHRecipeElement>& elements,
                                                              IngredientAction action) {
  tempBoosters.clear();
  tempBoosterCallbacks.clear();
  const auto type = fromRaw<DeviceType>(anchor.tag()).value_or(D::grinder);
  recipePicker->showRecipe(view(), anchor, recipePickerOffset(type), elements, std::move(action));
}

void BHDevicesLocationViewController::showBoosterPicker(BHDeviceView& anchor, BoosterAction action) {
  clearPickerMaps();
  auto self = std::static_pointer_cast<BHDevicesLocationViewController>(shared_from_this());
  const auto profile = BHProfile::current();
  size_t shown = 0;
  for (BHBoosterType booster : allCases<BHBoosterType>()) {
    if (stockOf(*profile, boosterStockKey(booster)) <= 0) continue;
    auto button = recipePicker->addButton("shop_item_booster_" + std::string(boosterImageKey(booster)), shown++);
    tempBoosters[button.get()] = booster;
    tempBoosterCallbacks[button.get()] = action;
    button->addAction(this, "onBoosterTap", plat::ControlEvent::TouchUpInside,
                      plat::weakly(self, [](BHDevicesLocationViewController& room, plat::Control& sender) {
                        room.onBoosterTap(static_cast<plat::Button&>(sender));
                      }));
  }
  if (shown == 0) addNoBoosterPanel(BHProfile::isUserShown());
  presentPicker(anchor);
}

void BHDevicesLocationViewController::addNoBoosterPanel(bool own) {
  const double s = uiFactors.widthScale;
  auto self = std::static_pointer_cast<BHDevicesLocationViewController>(shared_from_this());
  if (!own) {
    const std::string message = devicesLocationLocalized("friend_no_booster_message");
    const plat::Font face = BHRecipePicker::labelFont(10);
    plat::TextAttributes attributes;
    attributes.font = face;
    const double width = std::ceil(
        plat::boundingRect(plat::AttributedString(message, attributes), {INFINITY, INFINITY}).size.width + 10);
    auto panel =
        std::make_shared<plat::View>(plat::Rect{{kPickerGap, kPickerGap}, {width, std::ceil(kFriendPanelHeight * s)}});
    panel->setAccessibilityId("devices.picker.friendNoBooster");
    auto label = BHRecipePicker::makeLabel(panel->bounds(), message, 10, BHConfig::textBlue());
    label->setNumberOfLines(0);
    panel->addSubview(label);
    recipeElementPickerView->addSubview(panel);
    return;
  }

  const double height = kPanelHeight * s;
  auto panel = std::make_shared<plat::View>(
      plat::Rect{{kPickerGap, kPickerGap}, {std::ceil(kDevicesLocationPanelWidth * s), std::ceil(height)}});
  panel->setAccessibilityId("devices.picker.noBooster");
  const double buttonWidth = std::ceil(kPanelButtonWidth * s) - 13;
  const double buttonHeight = height / 1.3;
  const double textOffset = buttonHeight / (uiFactors.iPadFactor > 1 ? 2.9 : 3.7);
  const auto makeButton = [&](double x, const char* text, const char* image, double imageOffset, double imageScale,
                              const char* id) {
    auto button = std::make_shared<BHButton>(plat::Rect{{x, 0.25 * height}, {buttonWidth, buttonHeight}});
    button->baseWidth = kPanelButtonWidth;
    button->setText(devicesLocationLocalized(text));
    button->setFontSize(12);
    button->textFont = font(BHFont::DinProBlack, 12);
    button->shouldPlayTapSound = false;
    button->setButtonImage(plat::Image::namedOrPlaceholder(image, {40, 40}));
    button->textOffset = textOffset;
    button->imageOffset = imageOffset;
    button->imageScale = imageScale;
    button->setType(std::string(rawValue(BHButtonType::None)));
    button->setAccessibilityId(id);
    panel->addSubview(button);
    return button;
  };
  makeButton(7, "get_some_button", "btn_shop", -7, 0.7, "devices.picker.shop")
      ->addAction(
          this, "onNoBoosterShopTap", plat::ControlEvent::TouchUpInside,
          plat::weakly(self, [](BHDevicesLocationViewController& room, plat::Control&) { room.onNoBoosterShopTap(); }));
  makeButton(panel->bounds().size.width - 7 - buttonWidth, "play_ad_message", "ad_image_booster", -11, 0.85,
             "devices.picker.ad")
      ->addAction(
          this, "onNoBoosterADTap", plat::ControlEvent::TouchUpInside,
          plat::weakly(self, [](BHDevicesLocationViewController& room, plat::Control&) { room.onNoBoosterADTap(); }));
  const plat::Size size = panel->bounds().size;
  panel->addSubview(
      BHRecipePicker::makeLabel(plat::Rect{{0, 10}, {size.width, size.height - 10}}, "OR", 12, BHConfig::textBlue()));
  panel->addSubview(BHRecipePicker::makeLabel(plat::Rect{{0, 0}, {size.width, height / 5}},
                                              devicesLocationLocalized("you_no_booster_message_one_row"), 12,
                                              BHConfig::textBlue()));
  recipeElementPickerView->addSubview(panel);
}

void BHDevicesLocationViewController::presentPicker(const BHDeviceView& anchor) {
  const auto type = fromRaw<DeviceType>(anchor.tag()).value_or(D::grinder);
  recipePicker->present(view(), anchor, recipePickerOffset(type));
}

void BHDevicesLocationViewController::closePicker() { recipePicker->close(); }

void BHDevicesLocationViewController::tapDone() { recipePicker->tapDone(); }

void BHDevicesLocationViewController::onBoosterTap(plat::Button& button) {
  auto action = tempBoosterCallbacks.find(&button);
  auto booster = tempBoosters.find(&button);
  if (action != tempBoosterCallbacks.end() && booster != tempBoosters.end() && action->second) {
    const auto run = action->second;
    const BHBoosterType chosen = booster->second;
    run(chosen);
  }
  tapDone();
}

void BHDevicesLocationViewController::onNoBoosterShopTap() {
  openShopItem(BHShopSection::Boosters, std::nullopt);
  tapDone();
}

void BHDevicesLocationViewController::onNoBoosterADTap() {
  BHAdsManager::shared().adsLaunchSubject.send(BHFreebieSource::Booster);
  tapDone();
}

// ---- animations --------------------------------------------------------------------------------------------

plat::Point BHDevicesLocationViewController::dropCenter(DeviceType type, BHIngredient ingredient, plat::Point c,
                                                        plat::Size s) {
  const double w = s.width, h = s.height;
  const bool weeds = ingredient == G::weed || ingredient == G::alienweed;
  switch (type) {
    case D::grinder:
      if (ingredient == G::weed) return {c.x + w / 10, c.y - h / 2.5};
      if (ingredient == G::bluntwrap) return {c.x, c.y - h};
      break;
    case D::press: return {c.x + w / 6, c.y};
    case D::oven: return {c.x + w / 6, c.y - h / 2.5};
    case D::distiller:
      if (ingredient == G::water) return {c.x - w / 2.5, c.y - h / 1.4};
      if (ingredient == G::weed) return {c.x + w / 12, c.y - h / 2};
      break;
    case D::chocolator:
      if (ingredient == G::milk) return {c.x - w / 3, c.y - h / 2};
      if (weeds) return {c.x + w / 4, c.y - h / 2};
      break;
    case D::crystallizer:
    case D::spacecrystallizer:
      if (weeds) return {c.x + w / 4, c.y - h / 9};
      if (ingredient == G::alienfertilizer) return {c.x - w / 4, c.y - h / 5};
      break;
    case D::aliengrinder:
      if (ingredient == G::alienweed) return {c.x, c.y - h / 5.5};
      if (ingredient == G::rosin) return {c.x + 40, c.y + h / 1.5};
      break;
    case D::vacuumizer:
      if (ingredient == G::water) return {c.x - w / 2, c.y - h / 1.75};
      break;
    case D::jellofreezer:
      if (ingredient == G::water) return {c.x - w / 4, c.y - h / 2};
      break;
    case D::shaker:
      if (ingredient == G::water) return {c.x - w / 1.35, c.y - h / 1.5};
      break;
    case D::hash:
      if (ingredient == G::weed) return {c.x, c.y - h};
      break;
    case D::icemaker: return {c.x - w / 2, c.y - h / 3.97};
    case D::bubblehash:
      if (ingredient == G::weed) return {c.x + w / 10, c.y - h / 3};
      if (ingredient == G::ice) return {c.x, c.y - h / 3.13};
      break;
    default: break;
  }
  return {c.x, c.y - h / 2};
}

plat::Point BHDevicesLocationViewController::boosterAnchor(DeviceType type) {
  switch (type) {
    case D::press: return {0.2, 0.2};
    case D::oven: return {0.2, 0.3};
    case D::chocolator: return {0.2, 0.2};
    case D::crystallizer: return {0.1, 0.5};
    case D::vacuumizer: return {0.0, 0.3};
    case D::jellofreezer: return {0.2, 0.2};
    case D::crusher: return {0.3, 0.3};
    case D::shaker: return {0.35, 0.2};
    case D::spacecrystallizer: return {0.1, 0.5};
    default: return {0.1, 0.2};
  }
}

void BHDevicesLocationViewController::animateIngredientDrop(const BHRecipeElement& element,
                                                            const std::shared_ptr<BHDevice>& device,
                                                            std::function<void()> completion, double duration,
                                                            bool putsIn) {
  auto view = device ? deviceView(device->type) : nullptr;
  if (!view) return;
  view->setUserInteractionEnabled(false);
  auto drop = std::make_shared<plat::ImageView>();
  drop->setAnimationImages(frames(dropAnimationImageNames(element.ingredient)));
  if (!drop->animationImages().empty()) drop->setImage(drop->animationImages().front());
  drop->setAnimationDuration(element.ingredient == G::bluntwrap ? 0.7 : 0.5);
  drop->sizeToFit();
  drop->setAccessibilityId("devices.drop");
  const plat::Point center = dropCenter(device->type, element.ingredient, view->center(), view->frame().size);
  auto scroll = topScrollView.lock();
  plat::View* parent = view->superview();
  drop->setCenter(scroll && parent ? parent->convert(center, scroll.get()) : center);
  drop->startAnimating();
  if (scroll) scroll->addSubview(drop);

  std::weak_ptr<BHDevicesLocationViewController> weak =
      std::static_pointer_cast<BHDevicesLocationViewController>(shared_from_this());
  std::weak_ptr<BHDeviceView> weakView = view;
  std::weak_ptr<plat::ImageView> weakDrop = drop;
  auto landed = [weakView, weakDrop, completion = std::move(completion)] {
    if (auto shown = weakDrop.lock()) shown->removeFromSuperview();
    // The device's save has asked for a redraw, which reaches the view now that it takes touches again.
    if (auto target = weakView.lock()) target->setUserInteractionEnabled(true);
    if (completion) completion();
  };
  if (putsIn) {
    BHRecipePicker::landAfter(duration, device, element, weak, std::move(landed));
    return;
  }
  runAfterDelay(
      [weak, landed = std::move(landed)] {
        if (!weak.expired()) landed();
      },
      duration);
}

void BHDevicesLocationViewController::animateBoosterApplied(const BHDevice& device, BHBoosterType booster) {
  auto view = deviceView(device.type);
  if (!view) return;
  BHSoundManager::shared().play(BHSound::AddBooster);
  view->setUserInteractionEnabled(false);
  auto sparkle = std::make_shared<plat::ImageView>();
  std::vector<std::string> names;
  for (int i = 0; i < 4; ++i)
    names.push_back("booster_" + std::string(boosterImageKey(booster)) + "_anim_" + std::to_string(i));
  sparkle->setAnimationImages(frames(names));
  if (!sparkle->animationImages().empty()) sparkle->setImage(sparkle->animationImages().front());
  sparkle->setAnimationDuration(0.5);
  sparkle->setAnimationRepeatCount(3);
  sparkle->sizeToFit();
  sparkle->setAccessibilityId("devices.booster");
  const plat::Point anchor = boosterAnchor(device.type);
  const plat::Rect frame = view->frame();
  const plat::Size size = sparkle->frame().size;
  const plat::Point center{view->center().x + anchor.x * frame.size.width,
                           frame.origin.y + anchor.y * frame.size.height - size.height / 2};
  auto scroll = topScrollView.lock();
  plat::View* parent = view->superview();
  sparkle->setCenter(scroll && parent ? parent->convert(center, scroll.get()) : center);
  sparkle->startAnimating();
  if (scroll) scroll->addSubview(sparkle);

  std::weak_ptr<BHDeviceView> weakView = view;
  std::weak_ptr<plat::ImageView> weakSparkle = sparkle;
  runAfterDelay(
      [weakView, weakSparkle] {
        if (auto shown = weakView.lock()) shown->setUserInteractionEnabled(true);
        if (auto shown = weakSparkle.lock()) shown->removeFromSuperview();
      },
      kBoosterAnimation);
}

// ---- scrolling -----------------------------------------------------------------------------------------------

void BHDevicesLocationViewController::didScrollRoom(plat::ScrollView& room) {
  const double span = room.contentSize().width - room.frame().size.width;
  if (!backgroundScrollViews.empty() && span > 0) {
    for (const auto& layer : backgroundScrollViews) {
      const double layerSpan = layer->contentSize().width - layer->frame().size.width;
      layer->setContentOffset({room.contentOffset().x * layerSpan / span, 0});
    }
  }
  closePicker();
}

void BHDevicesLocationViewController::scrollToCenter() {
  if (auto scroll = topScrollView.lock())
    scroll->setContentOffset({scroll->contentSize().width - scroll->frame().size.width, 0}, false);
}

void BHDevicesLocationViewController::scrollToEnd() {
  if (auto scroll = topScrollView.lock())
    scroll->setContentOffset({scroll->contentSize().width - scroll->frame().size.width, 0}, true);
}

void BHDevicesLocationViewController::scrollToStart() {
  if (auto scroll = topScrollView.lock()) scroll->setContentOffset({0, 0}, true);
}

void BHDevicesLocationViewController::scrollToDevice(std::optional<DeviceType> type) {
  auto scroll = topScrollView.lock();
  auto view = type ? deviceView(*type) : nullptr;
  if (!scroll || !view) return;
  scroll->setContentOffset({view->frame().origin.x - this->view().bounds().size.width / 2.5, 0}, true);
}
