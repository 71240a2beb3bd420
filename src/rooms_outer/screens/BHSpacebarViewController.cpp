#include "rooms_outer/BHSpacebarViewController.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/GamePause.h"
#include "app/ViewHelpers.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHClient.h"
#include "catalogue/BHConfig.h"
#include "catalogue/BHSegue.h"
#include "catalogue/Holiday.h"
#include "clients/BHSpacebarClientsManager.h"
#include "common/Shared.h"
#include "devices/BHEdiblesManager.h"
#include "devices/BHOutOfProductInfoViewController.h"
#include "hud/BHDashboardViewController.h"
#include "platform/core/Dispatch.h"
#include "platform/draw/Image.h"
#include "platform/view/Screen.h"
#include "platform/view/Storyboard.h"
#include "platform/view/ViewAnimation.h"
#include "profile/BHApplicationState.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHTasksContainer.h"
#include "progression/BHSingleLevelAchievement.h"
#include "rooms_outer/BHSpaceshipTravelViewController.h"
#include "tutorial/BHTutorialEvents.h"
#include "tutorial/BHTutorialManager.h"

namespace {

using D = DeviceType;
using E = BHTutorialEvent::Kind;

constexpr std::array<DeviceType, 6> kSpacebarDevices{D::aliengrinder, D::vacuumizer, D::jellofreezer,
                                                     D::crusher,      D::shaker,     D::spacecrystallizer};
constexpr double kSpacebarTravelDismissDelay = 0.25;
constexpr double kOpeningHandDelay = 0.3;

std::shared_ptr<plat::ImageView> spacebarImageView(const std::string& name, const plat::Rect& frame,
                                                   const std::string& id) {
  auto view = std::make_shared<plat::ImageView>(frame);
  view->setImage(plat::Image::namedOrPlaceholder(name, frame.size));
  view->setContentMode(plat::ContentMode::AspectFit);
  view->setAccessibilityId("spacebar." + id);
  view->setUserInteractionEnabled(false);
  return view;
}

std::shared_ptr<BHOutlineLabel> spacebarLabel(const plat::Rect& frame, const std::string& id) {
  auto text = std::make_shared<BHOutlineLabel>(frame);
  text->setFont(font(BHFont::DinProBlack, std::round(12 * BHUIConfig::widthScale())));
  text->setTextColor(plat::Color::white());
  text->setAlignment(plat::TextAlignment::Center);
  text->setAccessibilityId("spacebar." + id);
  text->setUserInteractionEnabled(false);
  return text;
}

std::shared_ptr<plat::ScrollView> spacebarLayer(const plat::Rect& bounds, double width, const std::string& id) {
  auto scroll = std::make_shared<plat::ScrollView>(bounds);
  scroll->setContentSize({width, bounds.size.height});
  scroll->setShowsIndicators(false);
  scroll->setAccessibilityId("spacebar." + id);
  return scroll;
}

// Where a view is on screen now, in its superview's coordinates: moving objects are hit where they are seen.
plat::Rect shownFrame(const plat::View& view) { return view.layer().presentation().frame(); }

}  // namespace

plat::PassthroughSubject<BHNotificationSpacebarOpenComplete>& BHSpacebarViewController::openCompleteSubject() {
  return game::sharedSubject<BHNotificationSpacebarOpenComplete>();
}

std::shared_ptr<BHSpacebarViewController> BHSpacebarViewController::self() {
  return std::static_pointer_cast<BHSpacebarViewController>(shared_from_this());
}

// ---- layout ------------------------------------------------------------------------------------------------

void BHSpacebarViewController::loadView() {
  const plat::Rect bounds = plat::Screen::main().bounds;
  const double height = bounds.size.height;
  const double width = std::ceil(height * 2.2);
  auto root = std::make_shared<plat::RootView<plat::View>>(bounds);
  root->setAccessibilityId("spacebar");
  root->setBackgroundColor(plat::Color::rgb255(12, 8, 34));
  buildSpace(*root, width, height);
  buildRoomLayer(*root, width, height);
  buildBar(*root, width, height);
  setView(root);
}

void BHSpacebarViewController::buildSpace(plat::View& root, double width, double height) {
  // Far space scrolls slowest: it is only a little wider than the screen.
  const double spaceWidth = std::ceil(width * 0.7);
  spaceScrollView = spacebarLayer(root.bounds(), spaceWidth, "space");
  auto sky = spacebarImageView("spacebar_space", {{0, 0}, {spaceWidth, height}}, "sky");
  sky->setContentMode(plat::ContentMode::ScaleToFill);
  spaceScrollView->addSubview(sky);
  asteroidsBackgroundView = std::make_shared<plat::View>(plat::Rect{{0, 0}, {spaceWidth, height * 0.55}});
  asteroidsBackgroundView->setAccessibilityId("spacebar.asteroids");
  spaceScrollView->addSubview(asteroidsBackgroundView);
  auto& area = *asteroidsBackgroundView;
  const double a = height * 0.09;
  for (int i = 0; i < 5; ++i) {
    const double side = i == 0 ? a * 0.7 : a;
    auto asteroid =
        spacebarImageView("asteroid_" + std::to_string(i % 3),
                          {{spaceWidth * (0.12 + 0.17 * i), height * (0.06 + 0.08 * (i % 3))}, {side, side}},
                          "asteroid." + std::to_string(i));
    asteroid->setUserInteractionEnabled(true);
    asteroidsView.push_back(asteroid);
    area.addSubview(asteroid);
  }
  smallAsteroid = asteroidsView[0];
  largeAsteroid = asteroidsView[1];
  for (int i = 0; i < 3; ++i) {
    auto stone = spacebarImageView("stone_" + std::to_string(i),
                                   {{spaceWidth * (0.05 + 0.3 * i), height * 0.02}, {a * 0.5, a * 0.5}},
                                   "stone." + std::to_string(i));
    stonesImageViews.push_back(stone);
    area.addSubview(stone);
  }
  cowView = spacebarImageView("cow", {{spaceWidth * 0.75, height * 0.12}, {a * 1.3, a * 1.3}}, "cow");
  area.addSubview(cowView);
  for (int i = 0; i < 3; ++i) {
    const double side = a * (0.8 + 0.2 * i);
    auto gift =
        std::make_shared<BHHighItemView>(plat::Rect{{spaceWidth * (0.3 + 0.22 * i), height * 0.3}, {side, side}});
    gift->awakeFromBuild();
    gift->sizeType = i;
    gift->setAccessibilityId("spacebar.gift." + std::to_string(i));
    gift->setUserInteractionEnabled(false);
    gift->setHidden(true);
    giftViews.push_back(gift);
    area.addSubview(gift);
  }
  spaceshipLishImageView = spacebarImageView(
      "spaceship_in_bar_light", {{spaceWidth * 0.52, height * 0.22}, {a * 1.2, a * 2.2}}, "spaceshipLight");
  area.addSubview(spaceshipLishImageView);
  spaceshipImageView =
      spacebarImageView("spaceship_in_bar", {{spaceWidth * 0.49, height * 0.1}, {a * 1.8, a * 1.4}}, "spaceship");
  area.addSubview(spaceshipImageView);
  spaceshipInfoView = spacebarImageView("info_sign", {{spaceWidth * 0.49 + a * 1.5, height * 0.07}, {a * 0.5, a * 0.5}},
                                        "spaceshipInfo");
  area.addSubview(spaceshipInfoView);
  root.addSubview(spaceScrollView);
}

void BHSpacebarViewController::buildRoomLayer(plat::View& root, double width, double height) {
  const double roomWidth = std::ceil(width * 0.85);
  roomScrollView = spacebarLayer(root.bounds(), roomWidth, "room");
  roomBackgroundView = std::make_shared<plat::View>(plat::Rect{{0, 0}, {roomWidth, height}});
  roomBackgroundView->setAccessibilityId("spacebar.roomLayer");
  roomScrollView->addSubview(roomBackgroundView);
  backgroundRoomImageView =
      spacebarImageView("spacebar_wall", {{0, height * 0.45}, {roomWidth, height * 0.55}}, "wall");
  backgroundRoomImageView->setContentMode(plat::ContentMode::ScaleToFill);
  roomBackgroundView->addSubview(backgroundRoomImageView);
  const double ball = height * 0.12;
  const plat::Rect ballFrame{{roomWidth * 0.42, height * 0.02}, {ball, ball}};
  discoBallCircleView =
      spacebarImageView("discoball_circle", ballFrame.insetBy(-ball * 0.4, -ball * 0.4), "discoBall.circle");
  discoBallCircleBorderView =
      spacebarImageView("discoball_circle_border", discoBallCircleView->frame(), "discoBall.circleBorder");
  discoBallBorderView = spacebarImageView("discoball_border", ballFrame.insetBy(-4, -4), "discoBall.border");
  discoBallView = spacebarImageView("discoball_idle", ballFrame, "discoBall");
  for (const auto& each : {discoBallCircleView, discoBallCircleBorderView, discoBallBorderView, discoBallView})
    roomBackgroundView->addSubview(each);
  const double labelWidth = ball * 1.8;
  const double x = ballFrame.center().x - labelWidth / 2;
  discoBallHighLabel = spacebarLabel({{x, ballFrame.maxY() + ball * 0.4}, {labelWidth, 18}}, "discoBall.high");
  discoBallXPLabel = spacebarLabel({{x, ballFrame.maxY() + ball * 0.4 + 18}, {labelWidth, 18}}, "discoBall.xp");
  discoBallTimeView =
      std::make_shared<plat::View>(plat::Rect{{ballFrame.center().x - 34, ballFrame.maxY() + ball * 0.4}, {68, 24}});
  discoBallTimeView->setBackgroundColor(plat::Color::rgb255(40, 40, 40));
  discoBallTimeView->layer().setCornerRadius(8);
  discoBallTimeView->setUserInteractionEnabled(false);
  discoBallTimeLabel = spacebarLabel(discoBallTimeView->bounds(), "discoBall.time");
  discoBallTimeView->addSubview(discoBallTimeLabel);
  for (const plat::ViewPtr& each : std::vector<plat::ViewPtr>{discoBallHighLabel, discoBallXPLabel, discoBallTimeView})
    roomBackgroundView->addSubview(each);
  // At the right of the first screen, clear of the client standing in its middle.
  const double jukeboxWidth = height * 0.16;
  const plat::Rect jukebox{
      {root.bounds().size.width - jukeboxWidth - std::floor(root.bounds().size.width * 0.02), height * 0.34},
      {jukeboxWidth, height * 0.26}};
  jukeboxGlowImageView = spacebarImageView("jukebox_glow", jukebox, "jukebox.glow");
  jukeboxImageView = spacebarImageView("jukebox_anim_1", jukebox, "jukebox");
  roomBackgroundView->addSubview(jukeboxGlowImageView);
  roomBackgroundView->addSubview(jukeboxImageView);
  root.addSubview(roomScrollView);
  backgroundScrollViews = {spaceScrollView, roomScrollView};
  backgroundViews = {asteroidsBackgroundView, roomBackgroundView};
}

void BHSpacebarViewController::buildBar(plat::View& root, double width, double height) {
  auto scroll = std::make_shared<BHIgnoringButtonsScrollView>(root.bounds());
  scroll->setAccessibilityId("spacebar.bar");
  scroll->setContentSize({width, height});
  scroll->setShowsIndicators(false);
  root.addSubview(scroll);
  topScrollView = scroll;
  barBackgroundView = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, height}});
  barBackgroundView->setAccessibilityId("spacebar.barLayer");
  scroll->addSubview(barBackgroundView);
  barbackgroundItemsView = std::make_shared<plat::View>(barBackgroundView->bounds());
  barbackgroundItemsView->setUserInteractionEnabled(false);
  backgroundBarImageView =
      spacebarImageView("spacebar_counter", {{0, height * 0.62}, {width, height * 0.38}}, "counter");
  backgroundBarImageView->setContentMode(plat::ContentMode::ScaleToFill);

  // The bar is seen a screen at a time: at its start, its middle and its end. Each of those screens holds one
  // client behind the counter, in its middle, and two devices on the counter below, one at each side.
  const double screenWidth = root.bounds().size.width;
  const std::array<double, 3> screenStarts{0, std::floor((width - screenWidth) / 2), width - screenWidth};
  const double clientHeight = std::floor(height * 0.34);
  const double clientWidth = std::floor(clientHeight * 0.7);
  for (int i = 0; i < BHSpacebarClientsManager::positionsCount; ++i) {
    const double middle = screenStarts[static_cast<size_t>(i) % screenStarts.size()] + screenWidth / 2;
    auto client =
        spacebarImageView("", {{middle - clientWidth / 2, height * 0.64 - clientHeight}, {clientWidth, clientHeight}},
                          "client." + std::to_string(i));
    client->setImage(nullptr);
    client->setHidden(true);
    clientViews.push_back(client);
    barBackgroundView->addSubview(client);
  }
  barBackgroundView->addSubview(backgroundBarImageView);
  bowlStartView = std::make_shared<plat::View>(plat::Rect{{width * 0.2, height * 0.6}, {10, 10}});
  bowlStartView->setUserInteractionEnabled(false);
  barBackgroundView->addSubview(bowlStartView);

  const double side = std::floor(std::min(height * 0.22, screenWidth * 0.42));
  const double floor = height * 0.94;
  const double margin = std::floor(screenWidth * 0.04);
  for (size_t i = 0; i < kSpacebarDevices.size(); ++i) {
    const DeviceType type = kSpacebarDevices[i];
    const double start = screenStarts[i / 2];
    const double x = i % 2 == 0 ? start + margin : start + screenWidth - margin - side;
    auto device = std::make_shared<BHDeviceView>(plat::Rect{{x, floor - side}, {side, side}});
    device->setTag(rawValue(type));
    device->setAccessibilityId("spacebar.device." + std::string(key(type)));
    device->addProgressView();
    barBackgroundView->addSubview(device);
    deviceViews.push_back(device);
  }
  barBackgroundView->addSubview(barbackgroundItemsView);
}

// ---- life cycle -----------------------------------------------------------------------------------------------

void BHSpacebarViewController::viewDidLoad() {
  BHDevicesLocationViewController::viewDidLoad();
  BHProfile::user()->achieve(BHSingleLevelAchievement::OpenSpaceBar);
  auto me = self();
  if (auto scroll = topScrollView.lock()) {
    scroll->delegate = std::static_pointer_cast<plat::ScrollViewDelegate>(me);
    scroll->setCanCancelContentTouches(true);
  }
  tapRecognizer_ = std::make_shared<plat::TapGesture>();
  tapRecognizer_->setCancelsTouchesInView(false);
  tapRecognizer_->addAction(plat::weakly(me, [](BHSpacebarViewController& bar, plat::GestureRecognizer& tap) {
    bar.handleTap(tap.location(bar.barBackgroundView.get()), tap.location(bar.asteroidsBackgroundView.get()),
                  tap.location(bar.roomBackgroundView.get()));
  }));
  view().addGestureRecognizer(tapRecognizer_);

  BHProfile::itemsSubject()
      .publisher()
      .receiveOnMain()
      .sink(plat::weakly(me, [](BHSpacebarViewController& bar, bool) { bar.updateBarItems(); }))
      .storeIn(cancellables);
  BHProfile::profileSubject()
      .publisher()
      .receiveOnMain()
      .sink(plat::weakly(
          me, [](BHSpacebarViewController& bar, const std::shared_ptr<BHProfile>&) { bar.updateDiscoBallLabels(); }))
      .storeIn(cancellables);
  updateDiscoBallLabels();
  BHSpacebarClientsManager::shared()
      .spacebarClientsQueueSubject.publisher()
      .receiveOnMain()
      .sink(
          plat::weakly(me, [](BHSpacebarViewController& bar,
                              const BHClientsQueueMessage& message) { bar.handleClientsQueue(clientsQueue(message)); }))
      .storeIn(cancellables);
  applicationStateSubject()
      .publisher()
      .receiveOnMain()
      .sink(plat::weakly(me,
                         [](BHSpacebarViewController& bar, int64_t state) {
                           if (state == 0) bar.becameActive();
                         }))
      .storeIn(cancellables);

  const bool christmas = Holiday::isActive(HolidayKind::christmas);
  cowBorderView = spacebarImageView(christmas ? "deer_border" : "cow_border", cowView->bounds(), "cow.border");
  cowView->addSubview(cowBorderView);
  if (christmas) cowView->setImage(plat::Image::namedOrPlaceholder("deer", cowView->bounds().size));

  auto player = BHProfile::user();
  const bool badgeDone = player->tasksContainer->completedTutorialTasks.count(BHTutorialTaskType::SpaceshipInBarTap);
  spaceshipInfoView->setHidden(player->spacebarVisitCount() > 2 || badgeDone);
  spaceshipInfoView->setUserInteractionEnabled(!badgeDone);
  auto& tutorial = BHTutorialManager::shared();
  if (tutorial.activeTask && tutorial.activeTask->type() == BHTutorialTaskType::FirstBush) tutorial.activeTask.reset();
  openObserver_ = openCompleteSubject().publisher().sink(
      plat::weakly(me, [](BHSpacebarViewController& bar, const BHNotificationSpacebarOpenComplete&) {
        plat::dispatch::mainAfter(kOpeningHandDelay, plat::weakly(bar.self(), [](BHSpacebarViewController& later) {
                                    later.updateDeviceHand();
                                  }));
      }));
  updateCustomizeImages();
  BHProfile::customizesSubject()
      .publisher()
      .receiveOnMain()
      .sink(plat::weakly(me, [](BHSpacebarViewController& bar, auto&&) { bar.updateCustomizeImages(); }))
      .storeIn(cancellables);
  BHSoundManager::shared()
      .jukeboxSubject.publisher()
      .receiveOnMain()
      .sink(plat::weakly(me,
                         [](BHSpacebarViewController& bar, BHSoundManager*) {
                           if (jukeboxPlays()) {
                             bar.startJukeboxAnimation();
                           } else {
                             bar.stopJukeboxAnimation();
                           }
                         }))
      .storeIn(cancellables);
  jukeboxGlowImageView->setHidden(true);
  BHSpacebarClientsManager::shared().update(false);
}

BHSpacebarViewController::~BHSpacebarViewController() = default;

void BHSpacebarViewController::viewWillAppear(bool animated) {
  BHDevicesLocationViewController::viewWillAppear(animated);
  spaceshipImageView->setTransform({});
  spaceshipLishImageView->setTransform({});
  startSceneAnimations();
  auto& sound = BHSoundManager::shared();
  sound.pauseVinyl();
  sound.resumeJukebox();
  sound.play(Holiday::isActive(HolidayKind::christmas) ? BHSound::DeerFly : BHSound::CowFly);
  sound.pauseVinyl();
}

void BHSpacebarViewController::viewDidAppear(bool animated) {
  BHDevicesLocationViewController::viewDidAppear(animated);
  // The backyard's launch took the dashboard's touches; the trip ends here.
  if (auto dashboard = std::dynamic_pointer_cast<BHDashboardViewController>(delegate.lock())) {
    if (dashboard->isViewLoaded()) dashboard->view().setUserInteractionEnabled(true);
    if (dashboard->ediblesScrollView) dashboard->ediblesScrollView->setHidden(!BHProfile::isUserShown());
    dashboard->updateForRoom();
  }
  pauseDeviceAnimations();
  BHSpacebarClientsManager::shared().update(false);
  updateDeviceViews();
  updateDeviceHand();
  cowBorderView->setFrame(cowView->bounds());
  if (!cowBorderView->layer().hasAnimations()) {
    cowBorderView->setAlpha(0);
    plat::anim::animate({.duration = 1, .repeat = true, .autoreverse = true, .allowUserInteraction = true},
                        [this] { cowBorderView->setAlpha(1); });
  }
  updateBarItems();
  if (jukeboxPlays()) startJukeboxAnimation();
}

void BHSpacebarViewController::viewDidDisappear(bool animated) {
  BHDevicesLocationViewController::viewDidDisappear(animated);
  closePicker();
  pauseDeviceAnimations();
  // A tip of the room goes with it; a lesson's bubble stays.
  BHTutorialManager::shared().closeTip();
  stopJukeboxAnimation();
}

void BHSpacebarViewController::pauseDeviceAnimations() {
  for (const auto& device : deviceViews) {
    if (device->diskView) {
      device->diskView->animating = false;
      if (device->diskView->diskImageView) device->diskView->diskImageView->layer().removeAllAnimations();
    }
    device->isPause = true;
  }
}

void BHSpacebarViewController::becameActive() {
  updateDeviceViews();
  startSceneAnimations();
  pauseDeviceAnimations();
  spaceshipImageView->setTransform({});
  spaceshipLishImageView->setTransform({});
  for (const auto& device : deviceViews) {
    if (auto progress = device->deviceProgressView.lock()) {
      progress->imageView->setTransform({});
      progress->setNeedsLayout();
    }
  }
}

plat::Point BHSpacebarViewController::recipePickerOffset(DeviceType type) {
  const double s = uiFactors.widthScale, t = uiFactors.heightScale;
  switch (type) {
    case D::aliengrinder: return {std::floor(5 * t), -std::floor(50 * s)};
    case D::vacuumizer: return {-25, 0};
    case D::crusher: return {0, -std::floor(20 * s)};
    case D::spacecrystallizer: return {0, std::floor(265 * s)};
    default: return {0, 0};
  }
}

// ---- taps -----------------------------------------------------------------------------------------------------

void BHSpacebarViewController::handleTap(plat::Point bar, plat::Point space, plat::Point roomPoint) {
  if (recipeElementPickerView->superview() == &view() &&
      recipeElementPickerView->frame().contains(view().convertFrom(bar, barBackgroundView.get())))
    return;
  for (const auto& device : deviceViews)
    if (device->frame().contains(bar)) return;
  for (const auto& client : clientViews) {
    if (client->frame().contains(bar) && client->userInteractionEnabled()) {
      zoomToClient(*client);
      return;
    }
  }
  if (discoBallView->frame().contains(roomPoint) && !discoBallView->isHidden() &&
      discoBallView->userInteractionEnabled()) {
    tapDiscoBall();
    return;
  }
  for (const auto& gift : giftViews) {
    if (!gift->isHidden() && shownFrame(*gift).contains(space)) {
      collectGift(*gift);
      return;
    }
  }
  if (shownFrame(*jukeboxImageView).contains(roomPoint) && !jukeboxImageView->isHidden()) {
    if (jukeboxPlays()) {
      sendTutorialEvent(E::JukeboxTap);
    } else {
      tapJukebox();
    }
    return;
  }
  if (!cowView->isHidden() && shownFrame(*cowView).contains(space)) {
    tapCow();
    return;
  }
  if (!spaceshipInfoView->isHidden() && shownFrame(*spaceshipInfoView).contains(space)) {
    tapSpaceshipInfo();
    return;
  }
  if (shownFrame(*spaceshipImageView).contains(space)) {
    launchSpaceship();
    return;
  }
  if (bowlImageView) return;
  for (auto it = asteroidsView.rbegin(); it != asteroidsView.rend(); ++it) {
    auto& asteroid = **it;
    if (asteroid.userInteractionEnabled() && !asteroid.isHidden() && shownFrame(asteroid).contains(space)) {
      collectAsteroid(asteroid);
      return;
    }
  }
}

// ---- client zoom ------------------------------------------------------------------------------------------------

double BHSpacebarViewController::zoomOffsetDivisor(BHClient client) {
  const std::string raw(rawValue(client));
  // The two promotional guests, in the client order: the later one stands taller.
  const auto& cast = BHSpacebarClientsManager::shared().clientKeys;
  std::vector<BHClient> guests;
  for (BHClient each : allCases<BHClient>())
    if (std::find(cast.begin(), cast.end(), each) != cast.end() && !rawValue(each).starts_with("alien_") &&
        rawValue(each) != "metronom")
      guests.push_back(each);
  if (raw == "alien_1" || raw == "metronom" || (guests.size() == 2 && client == guests[1])) return 15;
  if (raw == "alien_0") return 13;
  if (raw == "alien_7") return 12;
  if (raw == "alien_3" || raw == "alien_4" || raw == "alien_5" || raw == "alien_6" ||
      (guests.size() == 2 && client == guests[0]))
    return 10;
  return 5;
}

void BHSpacebarViewController::zoomToClient(plat::ImageView& clientView) {
  if (clientZoomed) {
    zoomOut(clientView);
    return;
  }
  auto at =
      std::find_if(clientViews.begin(), clientViews.end(), [&](const auto& each) { return each.get() == &clientView; });
  if (at == clientViews.end()) return;
  const auto position = static_cast<int64_t>(at - clientViews.begin());
  auto found = clients.find(position);
  if (found == clients.end()) return;
  const BHClient client = found->second;
  view().setUserInteractionEnabled(false);
  auto scroll = topScrollView.lock();
  if (scroll) scroll->setScrollEnabled(false);
  clientZoomed = true;
  if (auto dashboard = std::dynamic_pointer_cast<BHDashboardViewController>(delegate.lock())) dashboard->hideHUD();
  // The bubble goes with the rest of the dashboard, and comes back with it.
  clientZoomHold = BHTutorialManager::shared().holdBubble();
  deviceHand->setHidden(true);
  for (const auto& [door, text] : doorTextViews) text->setHidden(true);
  BHSoundManager::shared().play(clientOpenSound(client, BHProfile::user()->currentRoom()));
  ::performSegue(*this, BHSegue::ClientSegue, std::map<int64_t, BHClient>{{position, client}});
  canScrollSubviews = uiFactors.iPadFactor <= 1;
  std::weak_ptr<plat::ImageView> weakClient = std::static_pointer_cast<plat::ImageView>(clientView.shared_from_this());
  plat::anim::animate(
      {.duration = kZoomSeconds}, [&] { zoomIn(clientView, client); },
      [weak = std::weak_ptr<BHSpacebarViewController>(self()), weakClient](bool) {
        if (auto figure = weakClient.lock())
          for (const auto& sub : figure->subviews()) sub->removeFromSuperview();
        if (auto bar = weak.lock()) bar->view().setUserInteractionEnabled(true);
      });
  closePicker();
}

void BHSpacebarViewController::zoomIn(plat::ImageView& clientView, BHClient client) {
  auto scroll = topScrollView.lock();
  if (!scroll) return;
  for (const auto& sub : clientView.subviews()) sub->setAlpha(0);
  const double w = view().bounds().size.width / 2;
  const double cx = clientView.center().x;
  const double h = clientView.bounds().size.height;
  double s = 1.3;
  if (uiFactors.iPadFactor > 1) {
    double d = std::max(cx - w, -100.0);
    if (d > 0) d = std::min(d, 400.0);
    savedContentOffset = scroll->contentOffset().x;
    scroll->setTransform(plat::AffineTransform::scale(1.35, 1.35).translatedBy(0, scroll->bounds().size.height / 7));
    scroll->setContentOffset({d, 0}, false);
    roomScrollView->setTransform(
        plat::AffineTransform::scale(1.6, 1.6).translatedBy(-d / 9, roomScrollView->bounds().size.height / 10));
    spaceScrollView->setTransform(plat::AffineTransform::scale(1.3, 1.3).translatedBy(-d / 9, 0));
    s = 1.6;
  } else {
    scroll->setTransform(plat::AffineTransform::scale(1.3, 1.3).translatedBy(0, scroll->bounds().size.height / 10));
    scroll->setContentOffset({cx - w, 0}, false);
    roomScrollView->setTransform(
        plat::AffineTransform::scale(1.46, 1.46).translatedBy(0, roomScrollView->bounds().size.height / 20));
    spaceScrollView->setTransform(plat::AffineTransform::scale(1.626, 1.626));
  }
  clientView.setTransform(plat::AffineTransform::scale(s, s).translatedBy(0, -h / zoomOffsetDivisor(client)));
  for (const auto& other : clientViews)
    if (other.get() != &clientView) other->setAlpha(0);
  if (canScrollSubviews) didScrollRoom(*scroll);
  for (const auto& device : deviceViews) {
    device->setTransform(plat::AffineTransform::translation(0, 500));
    device->setAlpha(0);
  }
}

void BHSpacebarViewController::zoomOut(plat::ImageView& clientView) {
  view().setUserInteractionEnabled(false);
  auto at =
      std::find_if(clientViews.begin(), clientViews.end(), [&](const auto& each) { return each.get() == &clientView; });
  const int64_t position = at == clientViews.end() ? -1 : static_cast<int64_t>(at - clientViews.begin());
  clientZoomed = false;
  if (auto dashboard = std::dynamic_pointer_cast<BHDashboardViewController>(delegate.lock())) dashboard->showHUD();
  clientZoomHold.reset();
  auto scroll = topScrollView.lock();
  if (scroll) scroll->setScrollEnabled(true);
  clientView.layer().removeAllAnimations();
  canScrollSubviews = true;
  plat::anim::animate(
      {.duration = kZoomSeconds},
      [&] {
        clientView.setTransform({});
        if (scroll) scroll->setTransform({});
        spaceScrollView->setTransform({});
        roomScrollView->setTransform({});
        if (scroll && canScrollSubviews) didScrollRoom(*scroll);
        if (scroll && uiFactors.iPadFactor > 1) scroll->setContentOffset({savedContentOffset, 0}, false);
        for (const auto& device : deviceViews) {
          device->setTransform({});
          device->setAlpha(1);
        }
        for (const auto& [door, text] : doorTextViews)
          if (door != position) text->setHidden(false);
        for (const auto& each : clientViews) each->setAlpha(1);
      },
      plat::weakly(self(), [](BHSpacebarViewController& bar, bool) { bar.view().setUserInteractionEnabled(true); }));
  updateDeviceHand();
}

// ---- leaving by spaceship -----------------------------------------------------------------------------------------

void BHSpacebarViewController::travelToRoom(std::optional<DeviceType> device, BHRoom to) {
  room = to;
  deviceType = device;
  ::performSegue(*this, BHSegue::SpaceshipTravelSegue, self());
}

void BHSpacebarViewController::spaceshipTravelFinished(std::weak_ptr<plat::ViewController> travel) {
  BHProfile::current()->setCurrentRoom(room.value_or(BHRoom::Backyard), false, room ? deviceType : std::nullopt);
  plat::dispatch::mainAfter(kSpacebarTravelDismissDelay, [me = self(), travel] {
    if (auto screen = travel.lock()) screen->dismiss(true);
    me->room.reset();
    me->deviceType.reset();
  });
}

void BHSpacebarViewController::prepareForSegue(plat::Segue& segue, const std::any& sender) {
  BHDevicesLocationViewController::prepareForSegue(segue, sender);
  if (childDelegate.lock()) {
    screenShownOverRooms = true;
    pauseOrResumeGame();
  }
  const auto id = fromRaw<BHSegue>(segue.identifier());
  auto destination = segue.destination();
  if (id == BHSegue::WeedInfoSegue) {
    destination->transitioningDelegate = fadeTransitioningDelegate;
    destination->setModalStyle(plat::ModalStyle::Custom);
    auto info = std::dynamic_pointer_cast<BHOutOfProductInfoViewController>(destination);
    const auto* plasma = segueSender<BHPlasmaInfo>(sender);
    if (info && plasma) {
      info->weedInfo.reset();
      info->edibleInfo.reset();
      info->plasmaInfo = *plasma;
    }
  }
  if (const auto* queue = segueSender<std::map<int64_t, BHClient>>(sender); queue && !queue->empty()) {
    if (auto client = std::dynamic_pointer_cast<BHSpacebarClientViewController>(destination)) {
      client->setModalStyle(plat::ModalStyle::Custom);
      client->transitioningDelegate = fadeTransitioningDelegate;
      client->client = queue->begin()->second;
      client->delegate = std::static_pointer_cast<BHSpacebarClientDelegate>(self());
    }
  }
  if (id == BHSegue::SpaceshipTravelSegue) {
    destination->setModalStyle(plat::ModalStyle::Custom);
    if (auto trip = std::dynamic_pointer_cast<BHSpaceshipTravelViewController>(destination)) {
      trip->enableCompletion = true;
      std::weak_ptr<plat::ViewController> travel = trip;
      // The trip holds the room until it lands: the room change replaces it meanwhile.
      trip->completion = [me = self(), travel] { me->spaceshipTravelFinished(travel); };
    }
  }
  if (segue.identifier() == "JukeboxSegue") {
    destination->transitioningDelegate = fadeTransitioningDelegate;
    destination->setModalStyle(plat::ModalStyle::Custom);
  }
}
