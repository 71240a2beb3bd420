#include "hud/BHDashboardViewController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/BHSoundManager.h"
#include "catalogue/BHConfig.h"
#include "catalogue/BHItem.h"
#include "catalogue/BHLevel.h"
#include "catalogue/BHRoom.h"
#include "common/Helpers.h"
#include "common/HexColor.h"
#include "platform/core/Dispatch.h"
#include "platform/view/Screen.h"
#include "platform/view/ViewAnimation.h"
#include "profile/BHApplicationState.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHAppEventsContainer.h"
#include "profile/containers/BHEdiblesContainer.h"
#include "tasks/BHTasksManager.h"
#include "tutorial/BHTutorialEvents.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHFadeTransitioningDelegate.h"
#include "ui/BHTouchContainers.h"

namespace {

constexpr int kDashboardEdibleButtons = 7;
constexpr double kBasementWaterOffset = 43.0;
constexpr double kHudSpringSeconds = 0.25;
constexpr double kHudLift = 400;
constexpr double kStripShift = -100;
constexpr double kWhatsNewDelay = 2.0;
constexpr double kSideFadeSeconds = 0.5;
constexpr double kSideStaySeconds = 1.0;
constexpr double kDashboardPulseScale = 1.2;
constexpr float kPulseRepeats = 3;
// The pulse grows the button by a few points in half a second: at 30 steps a second it looks no different from 60,
// and the window draws half the frames while a client comes in.
constexpr double kPulseFramesPerSecond = 30;
constexpr int64_t kTopTitleFirstOrdinal = 60;
constexpr double kXpLabelBigFactor = 1.4;
constexpr double kXpBarEnd = 7;

// The strip's candidates per room, in strip order; the weed room's gold blunt also needs the third level.
std::vector<BHEdible> edibleCandidates(BHRoom room) {
  switch (room) {
    case BHRoom::Weed: return {BHEdible::goldblunt};
    case BHRoom::RV:
      return {BHEdible::blunt,    BHEdible::rosin,     BHEdible::spacecake, BHEdible::wax,
              BHEdible::tincture, BHEdible::chocolate, BHEdible::crystal};
    case BHRoom::Spacebar:
      return {BHEdible::crystal,   BHEdible::alienblunt, BHEdible::stardust,
              BHEdible::jelloshot, BHEdible::goo,        BHEdible::bigbangcocktail};
    case BHRoom::Basement: return {BHEdible::ice, BHEdible::hash, BHEdible::bubblehash};
    case BHRoom::Locker:
    case BHRoom::Backyard: return {};
  }
  return {};
}

void dashboardSetShown(const std::shared_ptr<plat::View>& view, bool shown) {
  if (view) view->setHidden(!shown);
}

int64_t edibleCount(const BHProfile& profile, BHEdible edible) {
  const auto& held = profile.ediblesContainer->edibles;
  auto it = held.find(edible);
  return it == held.end() ? 0 : it->second;
}

plat::Font counterFont(double baseSize) {
  return font(BHFont::DinProBlack, baseSize * BHDashboardViewController::hudScale());
}

// A counter: a dark rounded pill with its icon on the left and the outlined count over the rest.
template <class ButtonT>
std::shared_ptr<ButtonT> counterButton(plat::View& parent, const plat::Rect& frame, const std::string& icon,
                                       const std::string& id, std::shared_ptr<BHOutlineLabel>& label) {
  auto button = std::make_shared<ButtonT>(frame);
  button->setAccessibilityId(id);
  button->setBackgroundColor(plat::Color::black(0.45));
  button->layer().setCornerRadius(frame.size.height / 2);
  const double side = frame.size.height - 4;
  auto iconView = std::make_shared<plat::ImageView>(plat::Rect{{2, 2}, {side, side}});
  iconView->setImage(plat::Image::namedOrPlaceholder(icon, {side, side}));
  iconView->setUserInteractionEnabled(false);
  button->addSubview(iconView);
  parent.addSubview(button);
  label = std::make_shared<BHOutlineLabel>(
      plat::Rect{{frame.origin.x + side + 6, frame.origin.y}, {frame.size.width - side - 12, frame.size.height}});
  label->setAccessibilityId(id + ".label");
  label->setTextColor(plat::Color::white());
  label->setAlignment(plat::TextAlignment::Right);
  label->setUserInteractionEnabled(false);
  parent.addSubview(label);
  return button;
}

template <class ButtonT>
std::shared_ptr<ButtonT> pictureButton(plat::View& parent, const plat::Rect& frame, const std::string& image,
                                       const std::string& id) {
  auto button = std::make_shared<ButtonT>(frame);
  button->setAccessibilityId(id);
  button->setBackgroundImage(plat::Image::namedOrPlaceholder(image, frame.size));
  parent.addSubview(button);
  return button;
}

}  // namespace

const std::array<BHVinyl, 26>& BHDashboardViewController::vinylOrder() {
  static const std::array<BHVinyl, 26> order{BHVinyl::BH1NeverFeeling,
                                             BHVinyl::BH1Reggae,
                                             BHVinyl::BH1Punk,
                                             BHVinyl::BH1Dubstep,
                                             BHVinyl::BH1Alien,
                                             BHVinyl::SmokeAnother,
                                             BHVinyl::GetHighWithMe,
                                             BHVinyl::EaseMyMind,
                                             BHVinyl::SmokeAnotherDiscorave,
                                             BHVinyl::Relax,
                                             BHVinyl::SmokeAnotherDarkside,
                                             BHVinyl::SmokeAndFuck,
                                             BHVinyl::KeepGoing,
                                             BHVinyl::NewDrip,
                                             BHVinyl::PossiblePhilly,
                                             BHVinyl::AllNight,
                                             BHVinyl::TopOff,
                                             BHVinyl::ThinkinLately,
                                             BHVinyl::ImOnIt,
                                             BHVinyl::Stove,
                                             BHVinyl::Liquified,
                                             BHVinyl::LonelyFans,
                                             BHVinyl::TavrinNew,
                                             BHVinyl::WhatIf,
                                             BHVinyl::Lunaverde,
                                             BHVinyl::EsmTheme};
  return order;
}

BHDashboardViewController::BHDashboardViewController()
    : fadeTransitioningDelegate(std::make_shared<BHFadeTransitioningDelegate>()),
      vinylSelector(std::make_shared<plat::ScrollView>(plat::Rect{})),
      vinylTutorialHand(std::make_shared<plat::ImageView>(plat::Rect{})),
      maskLayer(std::make_shared<plat::ShapeLayer>()),
      bubbleHand(std::make_shared<BHHand>(BHHandStyle::left)),
      rightHand(std::make_shared<BHHand>(BHHandStyle::right)),
      leftHand(std::make_shared<BHHand>(BHHandStyle::left)),
      leftTopHand(std::make_shared<BHHand>(BHHandStyle::leftTop)) {
  maskLayer->setFillColor(plat::Color::black());
  vinylTutorialHand->setImage(plat::Image::namedOrPlaceholder("left_hand_top", {120, 120}));
  vinylTutorialHand->setUserInteractionEnabled(false);
  vinylTutorialHand->setAccessibilityId("dashboard.vinyls.hand");
}

BHDashboardViewController::~BHDashboardViewController() = default;

std::shared_ptr<BHDashboardViewController> BHDashboardViewController::make() {
  auto dashboard = std::shared_ptr<BHDashboardViewController>(new BHDashboardViewController());
  dashboard->subscribe();
  return dashboard;
}

void BHDashboardViewController::subscribe() {
  auto self = std::static_pointer_cast<BHDashboardViewController>(shared_from_this());
  auto loaded = [](auto fn) {
    return [fn](BHDashboardViewController& vc, auto&&...) {
      if (vc.isViewLoaded()) fn(vc);
    };
  };
  BHProfile::profileSubject()
      .publisher()
      .receiveOnMain()
      .sink(plat::weakly(self, loaded([](BHDashboardViewController& vc) { vc.refreshFromProfile(); })))
      .storeIn(cancellables_);
  BHProfile::superPowerModeSubject()
      .publisher()
      .receiveOnMain()
      .sink(plat::weakly(self, loaded([](BHDashboardViewController& vc) {
                           if (vc.tedTimerModeView)
                             vc.tedTimerModeView->setText(std::to_string(BHProfile::user()->superPowerSeconds));
                         })))
      .storeIn(cancellables_);
  BHProfile::stockSubject()
      .publisher()
      .receiveOnMain()
      .sink(plat::weakly(self, loaded([](BHDashboardViewController& vc) {
                           vc.layoutWaterBottles();
                           if (vc.tedView) vc.tedView->updateAppearance();
                         })))
      .storeIn(cancellables_);
  applicationStateSubject()
      .publisher()
      .receiveOnMain()
      .sink(plat::weakly(self,
                         [](BHDashboardViewController& vc, int64_t state) {
                           if (state != 0) return;
                           std::weak_ptr<BHTedView> ted = vc.tedView;
                           plat::dispatch::main([ted] {
                             if (auto shown = ted.lock()) {
                               shown->stopAnimations();
                               shown->updateFace();
                             }
                           });
                         }))
      .storeIn(cancellables_);
  BHTutorialManager::shared()
      .showBubbleEvents.publisher()
      .receiveOnMain()
      .sink(plat::weakly(self,
                         [](BHDashboardViewController& vc, const std::shared_ptr<BHTutorialBubbleText>& text) {
                           if (vc.isViewLoaded()) vc.handleBubbleText(text);
                         }))
      .storeIn(cancellables_);
  BHTasksManager::shared()
      .tasksSubject.publisher()
      .receiveOnMain()
      .sink(plat::weakly(self, loaded([](BHDashboardViewController& vc) { vc.updateForRoom(); })))
      .storeIn(cancellables_);
}

double BHDashboardViewController::hudScale(const BHUIConfig::Factors& factors, plat::Size screen) {
  if (factors.iPadFactor <= 1.0) return factors.widthScale;
  // The phone design stretched over a 480 x 640 point screen, kept whole on both sides.
  return std::max(1.0, std::min(screen.width / 480, screen.height / 640));
}

double BHDashboardViewController::hudScale() {
  return hudScale({BHUIConfig::widthScale(), BHUIConfig::heightScale(), BHUIConfig::iPadFactor()},
                  plat::Screen::main().bounds.size);
}

void BHDashboardViewController::loadView() {
  const plat::Rect bounds = plat::Screen::main().bounds;
  const double W = bounds.size.width, H = bounds.size.height, s = hudScale();
  auto root = std::make_shared<plat::RootView<BHNoTouchView>>(bounds);
  root->setAccessibilityId("dashboard");
  root->setAutoresizing(plat::autoresize::FlexibleWidth | plat::autoresize::FlexibleHeight);
  plat::View& r = *root;

  // Counters down the top left; the cash panel holds the cash counter alone.
  const double pill = std::round(26 * s), gap = std::round(4 * s), left = 8;
  const double pillWidth = std::round(112 * s);
  cashView = std::make_shared<plat::View>(plat::Rect{{left, 8}, {pillWidth, pill}});
  cashView->setAccessibilityId("dashboard.cashView");
  r.addSubview(cashView);
  cashButton =
      counterButton<plat::Button>(*cashView, {{0, 0}, {pillWidth, pill}}, "icon_cash", "dashboard.cash", cashLabel);
  double y = 8 + pill + gap;
  weedButton = counterButton<plat::Button>(r, {{left, y}, {pillWidth, pill}}, "icon_weed", "dashboard.weed", weedLabel);
  y += pill + gap;
  alienWeedButton = counterButton<plat::Button>(r, {{left, y}, {pillWidth, pill}}, "icon_alien_weed",
                                                "dashboard.alienWeed", alienWeedLabel);
  y += pill + gap;
  auto panel = [&](std::shared_ptr<plat::View>& view, std::shared_ptr<BHStrechableButton>& button,
                   std::shared_ptr<BHOutlineLabel>& label, const std::string& icon, const std::string& id) {
    view = std::make_shared<plat::View>(plat::Rect{{left, y}, {pillWidth, pill}});
    view->setAccessibilityId(id + "View");
    r.addSubview(view);
    button = counterButton<BHStrechableButton>(*view, {{0, 0}, {pillWidth, pill}}, icon, id, label);
  };
  panel(plasmaView, plasmaButton, plasmaLabel, "icon_plasma", "dashboard.plasma");
  panel(coinView, coinButton, coinLabel, "coin", "dashboard.coin");
  panel(iceView, iceButton, iceLabel, "icon_ice", "dashboard.ice");

  // The experience bar, the level beside it turned upright, and pause under it, at the top right.
  const double barWidth = std::round(150 * s), barHeight = std::round(26 * s);
  const plat::Rect bar{{W - 8 - barWidth, 8}, {barWidth, barHeight}};
  xpBackgroundView = std::make_shared<plat::ImageView>(bar);
  xpBackgroundView->setAccessibilityId("dashboard.xpBackground");
  r.addSubview(xpBackgroundView);
  xpView = std::make_shared<plat::ImageView>(bar);
  xpView->setAccessibilityId("dashboard.xp");
  r.addSubview(xpView);
  xpButton = std::make_shared<plat::Button>(bar);
  xpButton->setAccessibilityId("dashboard.xpButton");
  xpLabel = std::make_shared<BHOutlineLabel>(bar);
  xpLabel->setAccessibilityId("dashboard.xpLabel");
  xpLabel->setTextColor(plat::Color::white());
  xpLabel->setAlignment(plat::TextAlignment::Center);
  r.addSubview(xpLabel);
  r.addSubview(xpButton);
  levelLabel = std::make_shared<BHOutlineLabel>(plat::Rect{{0, 0}, {std::round(64 * s), std::round(16 * s)}});
  levelLabel->setAccessibilityId("dashboard.level");
  levelLabel->setAlignment(plat::TextAlignment::Center);
  // Level, under the experience bar's left end: standing on its side beside the bar it read sideways and lay
  // over the wall board's first task and the lessons' hand.
  levelLabel->setCenter({bar.minX() + levelLabel->bounds().size.width / 2,
                         bar.maxY() + std::round(2 * s) + levelLabel->bounds().size.height / 2});
  r.addSubview(levelLabel);
  const double pauseSide = std::round(40 * s);
  pauseButton = pictureButton<BHStrechableButton>(r, {{W - 8 - pauseSide, bar.maxY() + gap}, {pauseSide, pauseSide}},
                                                  "btn_pause", "dashboard.pause");
  appEventButton =
      pictureButton<plat::Button>(r, {{W - 8 - 2 * pauseSide - gap, bar.maxY() + gap}, {pauseSide, pauseSide}},
                                  "event_skaters_dashboard_icon", "dashboard.event");

  // The visited friend's header, under pause at the right, clear of the counters.
  const double header = std::round(44 * s), headerWidth = std::round(140 * s);
  remoteProfileView = std::make_shared<plat::View>(
      plat::Rect{{W - 8 - headerWidth, bar.maxY() + pauseSide + 2 * gap}, {headerWidth, header}});
  remoteProfileView->setAccessibilityId("dashboard.friend");
  remoteProfileView->setBackgroundColor(plat::Color::black(0.45));
  remoteProfileView->layer().setCornerRadius(header / 2);
  r.addSubview(remoteProfileView);
  remoteProfileFriendView = std::make_shared<BHFriendImage>(plat::Rect{{2, 2}, {header - 4, header - 4}});
  remoteProfileFriendView->setAccessibilityId("dashboard.friend.avatar");
  remoteProfileView->addSubview(remoteProfileFriendView);
  const plat::Rect names{{header + 2, 2}, {remoteProfileView->bounds().size.width - header - 10, header / 2 - 2}};
  remoteProfileNameLabel = std::make_shared<BHOutlineLabel>(names);
  remoteProfileNameLabel->setAccessibilityId("dashboard.friend.name");
  remoteProfileNameLabel->setTextColor(plat::Color::white());
  remoteProfileNameLabel->setFont(font(BHFont::DinProBlack, std::round(12 * s)));
  remoteProfileView->addSubview(remoteProfileNameLabel);
  remoteProfileLevelLabel = std::make_shared<BHOutlineLabel>(names.offsetBy(0, header / 2 - 2));
  remoteProfileLevelLabel->setAccessibilityId("dashboard.friend.level");
  remoteProfileLevelLabel->setTextColor(colorFromHexString("C3FFB2"));
  remoteProfileLevelLabel->setFont(font(BHFont::DinProBlack, std::round(10 * s)));
  remoteProfileView->addSubview(remoteProfileLevelLabel);

  // The edibles strip down the left side and the water bottles down the right.
  const double edible = std::round(48 * s);
  ediblesScrollView = std::make_shared<plat::ScrollView>(plat::Rect{{4, y + pill + gap}, {edible + 8, 0}});
  ediblesScrollView->setAccessibilityId("dashboard.edibles");
  ediblesScrollView->setShowsIndicators(false);
  r.addSubview(ediblesScrollView);
  for (int i = 0; i < kDashboardEdibleButtons; ++i) {
    auto button = std::make_shared<BHEdibleButton>(plat::Rect{{4, edible * i}, {edible, edible}});
    button->setAccessibilityId("dashboard.edible" + std::to_string(i));
    button->setFontSize(std::round(11 * s));
    button->setHidden(true);
    ediblesScrollView->addSubview(button);
    ediblesOutletCollection.push_back(button);
  }
  ediblesScrollView->setContentSize({edible + 8, edible * kDashboardEdibleButtons});
  waterView = std::make_shared<plat::View>(plat::Rect{
      {W - std::round(66 * s), bar.maxY() + pauseSide + 3 * gap + header}, {std::round(62 * s), std::round(210 * s)}});
  waterView->setAccessibilityId("dashboard.water");
  r.addSubview(waterView);

  // The bottom row: the scroll arrows at the corners, friends and shop beside them, Ted in the middle.
  const double big = std::round(52 * s);
  scrollToTopButton =
      pictureButton<BHStrechableButton>(r, {{8, H - 8 - big}, {big, big}}, "btn_desk", "dashboard.scrollToTop");
  scrollToBottomButton = pictureButton<BHStrechableButton>(r, {{W - 8 - big, H - 8 - big}, {big, big}}, "btn_door",
                                                           "dashboard.scrollToBottom");
  friendsButton = pictureButton<BHStrechableButton>(r, {{16 + big, H - 8 - big}, {big, big}}, "btn_exit_rasta",
                                                    "dashboard.friends");
  shopButton =
      pictureButton<plat::Button>(r, {{W - 16 - 2 * big, H - 8 - big}, {big, big}}, "btn_shop", "dashboard.shop");
  schoolButton = pictureButton<plat::Button>(r, {{8, H - 16 - 2 * big}, {big, big}}, "btn_home", "dashboard.home");
  giftButton =
      pictureButton<plat::Button>(r, {{W - 8 - big, H - 16 - 2 * big}, {big, big}}, "btn_gift", "dashboard.gift");
  const double ted = std::round(84 * s);
  tedView = BHTedView::fromNib({{W / 2 - ted / 2, H - 4 - ted}, {ted, ted}});
  tedView->setAccessibilityId("dashboard.ted");
  r.addSubview(tedView);
  tedTimerModeView = std::make_shared<BHTedTimerModeView>(plat::Rect{
      {W / 2 - std::round(34 * s), H - 8 - ted - std::round(22 * s)}, {std::round(68 * s), std::round(20 * s)}});
  tedTimerModeView->setAccessibilityId("dashboard.tedTimer");
  r.addSubview(tedTimerModeView);

  // The tutorial's fixed hints, hidden until a text asks for them: a hand left of the pause button, a hand
  // above the door button and an arrow pointing along the room to the door at its right end. The hands stay where
  // they stand, each with its finger on its button.
  const double hand = std::round(48 * s);
  // Left of the button, so the hand that points to the right.
  facebookHintHand = std::make_shared<BHHand>(BHHandStyle::leftStraight);
  facebookHintHand->setFrame(
      plat::Rect{{pauseButton->frame().minX() - hand, pauseButton->frame().minY() + hand / 4}, {hand, hand}});
  // Its finger, the picture's lower left corner, a quarter of a hand into the door button: on the button's top
  // edge, a tap where it points could miss the button.
  arrowHintHand = std::make_shared<BHHand>(BHHandStyle::right);
  arrowHintHand->setFrame(
      plat::Rect{{scrollToBottomButton->frame().midX() - hand / 2, scrollToBottomButton->frame().minY() - 3 * hand / 4},
                 {hand, hand}});
  scrollArrowView = std::make_shared<plat::ImageView>(plat::Rect{{W - 2 * hand, H / 2 - hand / 2}, {2 * hand, hand}});
  scrollArrowView->setImage(plat::Image::namedOrPlaceholder("tutorial_arrow_right", {120, 60}));
  using Hint = std::pair<std::shared_ptr<plat::ImageView>, const char*>;
  for (const auto& [hint, id] :
       {Hint{facebookHintHand, "dashboard.facebookHintHand"}, Hint{arrowHintHand, "dashboard.arrowHintHand"},
        Hint{scrollArrowView, "dashboard.scrollArrow"}}) {
    hint->setAccessibilityId(id);
    hint->setUserInteractionEnabled(false);
    hint->setHidden(true);
    r.addSubview(hint);
  }

  // Over everything, and never in the way of a touch: the other-platform overlay of a visit.
  androidGlitchesView = std::make_shared<plat::View>(plat::Rect{{0, 0}, bounds.size});
  androidGlitchesView->setAccessibilityId("dashboard.glitches");
  androidGlitchesView->setUserInteractionEnabled(false);
  androidBottomGlitch = std::make_shared<plat::ImageView>(plat::Rect{{0, H - 40}, {W, 40}});
  androidBottomGlitch->setImage(plat::Image::named("android_glitch"));
  androidGlitchesView->addSubview(androidBottomGlitch);
  r.addSubview(androidGlitchesView);
  setView(root);
}

plat::ImagePtr BHDashboardViewController::picture(const std::string& name, plat::Size size) {
  // The redraw runs on every profile change: a missing picture's card is drawn once, not each time.
  auto& kept = pictures_[{name, size.width, size.height}];
  if (!kept) kept = plat::Image::namedOrPlaceholder(name, size);
  return kept;
}

void BHDashboardViewController::viewDidLoad() {
  if (androidBottomGlitch) androidBottomGlitch->setTransform(plat::AffineTransform::rotation(std::numbers::pi));
  dashboardSetShown(androidGlitchesView, false);
  if (xpView) xpView->layer().setMask(maskLayer);
  connectActions();

  vinylSelector->setScrollsToTop(false);
  vinylSelector->setShowsVerticalIndicator(false);
  vinylSelector->setShowsHorizontalIndicator(true);
  vinylSelector->setClipsToBounds(true);
  vinylSelector->setHidden(true);
  vinylSelector->setUserInteractionEnabled(false);
  vinylSelector->setAccessibilityId("dashboard.vinyls");
  vinylSelector->layer().setCornerRadius(10);
  vinylSelector->setBackgroundColor(plat::Color::white(0.7));
  vinylSelector->layer().setBorderColor(plat::Color::white());
  vinylSelector->layer().setBorderWidth(2);
  view().addSubview(vinylSelector);

  if (xpBackgroundView) {
    plat::Layer& shadow = xpBackgroundView->layer();
    shadow.setShadowOffset({5, 0});
    shadow.setShadowColor(plat::Color::black());
    shadow.setShadowOpacity(0.3);
    shadow.setShadowRadius(0);
  }
  if (auto* noTouch = dynamic_cast<BHNoTouchView*>(&view())) {
    std::weak_ptr<BHDashboardViewController> weak =
        std::static_pointer_cast<BHDashboardViewController>(shared_from_this());
    noTouch->hitTestFunction = [weak](plat::Point, const plat::TouchEvent*, plat::View* hit) -> plat::View* {
      auto self = weak.lock();
      return self ? self->passThroughHitTest(hit) : hit;
    };
  }
  refreshFromProfile();
  layoutWaterBottles();
}

void BHDashboardViewController::viewDidLayoutSubviews() {
  if (ediblesScrollView) {
    plat::Rect frame = ediblesScrollView->frame();
    frame.size.height = ediblesOutletCollection.empty()
                            ? 0
                            : kDashboardEdibleButtons * ediblesOutletCollection.front()->frame().size.height;
    ediblesScrollView->setFrame(frame);
  }
  if (xpView) maskLayer->setPath(plat::Path::rect({{0, 0}, {xpBarWidth(), xpView->bounds().size.height}}));
  placeWaterBottles();
  if (shopButton) {
    if (auto* badge = shopButton->viewWithTag(kBadgeTag); badge && badge != shopButton.get()) {
      plat::Rect frame = badge->frame();
      frame.origin = {shopButton->bounds().size.width - frame.size.width, frame.size.height * 0.25};
      badge->setFrame(frame);
    }
  }
}

void BHDashboardViewController::viewWillAppear(bool) {
  bubbleHold_.reset();
  auto shown = BHProfile::current();
  auto& sound = BHSoundManager::shared();
  const bool spacebar = shown->currentRoom() == BHRoom::Spacebar;
  if (shown->currentVinyl && (!sound.vinylPlayer || !sound.vinylPlayer->isPlaying()) &&
      !rawValue(*shown->currentVinyl).empty() && shown->vinylProgress() != -1 && !spacebar) {
    if (auto room = delegate.lock()) room->vinylDragChanged(true);
    sound.play(BHSound::VinylStart);
    sound.playVinyl(*shown->currentVinyl, shown->vinylProgress());
  }
  if (shown->jukeboxSound && (!sound.jukeboxPlayer || !sound.jukeboxPlayer->isPlaying()) &&
      shown->jukeboxProgress() != -1 && spacebar) {
    sound.playJukebox(*shown->jukeboxSound, shown->jukeboxProgress());
  }
  updateForRoom();
}

void BHDashboardViewController::viewDidAppear(bool) {
  // The scheduled check keeps the dashboard until it has run.
  if (!whatsNewCheck) return;
  auto self = shared_from_this();
  plat::dispatch::mainAfter(kWhatsNewDelay, [self, check = whatsNewCheck] { check(*self); });
}

void BHDashboardViewController::viewWillDisappear(bool) {
  closeVinylSelector();
  bubbleHold_ = BHTutorialManager::shared().holdBubble();
}

void BHDashboardViewController::updateForRoom() {
  if (!isViewLoaded()) return;
  const VisbilityModel& flags = BHTutorialManager::shared().visibility;
  auto shown = BHProfile::current();
  auto player = BHProfile::user();
  const bool own = shown == player;
  const BHRoom room = shown->currentRoom();

  dashboardSetShown(plasmaView, own && room == BHRoom::Spacebar);
  dashboardSetShown(coinView, own && (room == BHRoom::Weed || room == BHRoom::Basement || room == BHRoom::Backyard) &&
                                  shown->coins() >= 1 && player->level() != BHLevel::Tutorial);
  dashboardSetShown(iceView, false);
  std::string friendsImage = "btn_exit_rasta";
  waterIPadConstant = room == BHRoom::Basement ? kBasementWaterOffset : 0;

  bool waterHidden = !flags.water;
  if (room == BHRoom::Backyard) waterHidden = shown->items().contains(BHItem::Sprinkler);
  if (room == BHRoom::RV || room == BHRoom::Spacebar) waterHidden = true;
  if (room == BHRoom::Spacebar) friendsImage = "btn_exit_spacebar";
  dashboardSetShown(waterView, !waterHidden);
  if (friendsButton) friendsButton->setBackgroundImage(picture(friendsImage, friendsButton->bounds().size));

  std::vector<BHEdible> edibles;
  for (BHEdible edible : edibleCandidates(room)) {
    if (edible == BHEdible::goldblunt && player->level() < BHLevel::High) continue;
    if (edibleCount(*player, edible) >= 1) edibles.push_back(edible);
  }

  dashboardSetShown(weedLabel, flags.weed);
  dashboardSetShown(weedButton, flags.weed);
  dashboardSetShown(cashButton, flags.cash);
  dashboardSetShown(cashLabel, flags.cash);
  dashboardSetShown(friendsButton, flags.threeWheeler);
  dashboardSetShown(alienWeedButton, flags.alienWeed);
  dashboardSetShown(alienWeedLabel, flags.alienWeed);
  dashboardSetShown(scrollToBottomButton, flags.rightScrollArrow);
  dashboardSetShown(scrollToTopButton, flags.leftScrollArrow);
  dashboardSetShown(shopButton, flags.shop && own);
  for (const auto& leaf :
       std::initializer_list<std::shared_ptr<plat::View>>{levelLabel, xpLabel, xpView, xpBackgroundView, xpButton})
    dashboardSetShown(leaf, flags.leaf);
  dashboardSetShown(remoteProfileView, !own);
  dashboardSetShown(schoolButton, !own);
  dashboardSetShown(giftButton, !own);
  dashboardSetShown(cashView, own);

  for (size_t i = 0; i < ediblesOutletCollection.size(); ++i) {
    auto& button = *ediblesOutletCollection[i];
    if (i < edibles.size()) {
      button.edible = edibles[i];
      button.isDashboard = true;
    } else {
      button.setHidden(true);
    }
  }
  if (!conesAnimating) {
    for (size_t i = 0; i < ediblesOutletCollection.size() && i < edibles.size(); ++i) {
      auto& button = *ediblesOutletCollection[i];
      const BHEdible edible = edibles[i];
      button.setBackgroundImage(picture("icon_" + std::string(key(edible)), button.bounds().size));
      button.setTitle(std::to_string(edibleCount(*shown, edible)));
      button.edible = edible;
      button.isDashboard = true;
      button.updateAppearance();
      button.setHidden(false);
    }
  }
  updateEventButtons();
  view().setNeedsLayout();
}

bool BHDashboardViewController::anyControlFrame(bool alongTheTopOnly,
                                                const std::function<bool(const plat::Rect&)>& meets) {
  const auto shown = [&](const plat::View* control) {
    if (!control || control->isHidden() || !control->superview()) return false;
    ++framesLookedAt_;
    return meets(control->superview()->convert(control->frame(), &view()));
  };
  for (const plat::View* top : std::initializer_list<const plat::View*>{
           cashView.get(), weedButton.get(), alienWeedButton.get(), plasmaView.get(), coinView.get(), iceView.get(),
           xpButton.get(), levelLabel.get(), pauseButton.get(), appEventButton.get(), remoteProfileView.get(),
           facebookHintHand.get()}) {
    if (shown(top)) return true;
  }
  if (alongTheTopOnly) return false;
  if (shown(waterView.get())) return true;
  if (ediblesScrollView && ediblesScrollView->isHidden()) return false;
  return std::ranges::any_of(ediblesOutletCollection, [&](const auto& button) { return shown(button.get()); });
}

bool BHDashboardViewController::coversTop(const plat::Rect& rect) {
  return anyControlFrame(true, [&](const plat::Rect& frame) { return frame.intersects(rect); });
}

bool BHDashboardViewController::coversControls(const plat::Rect& rect) {
  return anyControlFrame(false, [&](const plat::Rect& frame) { return frame.intersects(rect); });
}

double BHDashboardViewController::xpBarWidth() const {
  if (!xpView) return 0;
  auto player = BHProfile::user();
  const auto needed = BHProfile::levelXpRequirement(player->level());
  const double ratio = needed && *needed > 0 ? static_cast<double>(player->xp()) / static_cast<double>(*needed) : 0;
  const double width = xpView->bounds().size.width;
  return std::floor(ratio * (width - kXpBarEnd)) + kXpBarEnd * std::floor(ratio);
}

void BHDashboardViewController::updateEventButtons() {
  dashboardSetShown(appEventButton, false);
  if (pauseButton) pauseButton->setBackgroundImage(picture("btn_pause", pauseButton->bounds().size));
  auto player = BHProfile::user();
  const auto event = player->appEventsContainer->currentEventType;
  if (!event) return;
  if (pauseButton) pauseButton->setBackgroundImage(picture("btn_pause_event", pauseButton->bounds().size));
  if (!player->shouldHighlightEvent() || !appEventButton) return;
  const char* image = *event == BHAppEventType::skateEvent        ? "event_skaters_dashboard_icon"
                      : *event == BHAppEventType::basketballEvent ? "event_basketball_dashboard_icon"
                                                                  : "event_friends_dashboard_icon";
  auto eventPicture = picture(image, appEventButton->bounds().size);
  appEventButton->setImage(eventPicture);
  appEventButton->setBackgroundImage(eventPicture);
  appEventButton->setHidden(false);
}

void BHDashboardViewController::refreshFromProfile() {
  if (!isViewLoaded()) return;
  auto shown = BHProfile::current();
  auto player = BHProfile::user();
  if (pauseButton) pauseButton->weedRoom = shown->currentRoom() == BHRoom::Weed;
  updateFriendHeader();
  updateCounters(*player);
  updateXpBar(*player);
  const bool superPower = player->isSuperPowerModeOn;
  dashboardSetShown(tedTimerModeView, superPower);
  if (tedView) {
    tedView->setSuperpowerMode(superPower);
    tedView->high = player->high();
    tedView->updateMood();
    tedView->updateFace();
  }
  updateShopBadge(*player);
  reloadClientButtons();
  updateInvitesBadge();
  updateForRoom();
}

void BHDashboardViewController::updateCounters(const BHProfile& player) {
  const plat::Font counter = counterFont(baseFontSize);
  for (const auto& label : {weedLabel, cashLabel, alienWeedLabel, plasmaLabel, coinLabel, iceLabel})
    if (label) label->setFont(counter);
  if (cashLabel) cashLabel->setText(shortStringValue(player.totalCash()));
  if (weedLabel && !conesAnimating) weedLabel->setText(shortStringValue(player.totalWeed()));
  if (alienWeedLabel) alienWeedLabel->setText(shortStringValue(player.totalAlienWeed()));
  if (plasmaLabel) plasmaLabel->setText(shortStringValue(player.asteroids()));
  // While coins fly their landings count the label up; the refresh would jump ahead of them.
  if (coinLabel && !conesAnimating) coinLabel->setText(shortStringValue(player.coins()));
}

void BHDashboardViewController::updateXpBar(const BHProfile& player) {
  const BHLevel level = player.level();
  if (xpView) xpView->setImage(picture("icon_xp_green", xpView->bounds().size));
  if (xpBackgroundView) xpBackgroundView->setImage(picture(xpIconName(level), xpBackgroundView->bounds().size));
  if (scrollToTopButton)
    scrollToTopButton->setBackgroundImage(picture(deskButtonImageName(level), scrollToTopButton->bounds().size));
  if (scrollToBottomButton)
    scrollToBottomButton->setBackgroundImage(picture(doorButtonImageName(level), scrollToBottomButton->bounds().size));
  const plat::Font counter = counterFont(baseFontSize);
  const int64_t ordinal = static_cast<int64_t>(level);
  if (levelLabel) {
    levelLabel->setFont(counter);
    levelLabel->setText(displayName(level));
    levelLabel->setTextColor(ordinal >= kTopTitleFirstOrdinal ? plat::Color::white() : colorFromHexString("C3FFB2"));
  }
  if (xpLabel) {
    plat::TextAttributes big, small;
    big.font = counter.withSize(std::round(counter.pointSize() * kXpLabelBigFactor));
    big.foreground = small.foreground = xpLabel->textColor();
    small.font = counter;
    plat::AttributedString text(std::to_string(player.xp()), big);
    if (auto needed = BHProfile::levelXpRequirement(level)) text.append(" / " + std::to_string(*needed), small);
    xpLabel->setText("");
    xpLabel->setAttributedText(text);
  }
  if (xpView) maskLayer->setPath(plat::Path::rect({{0, 0}, {xpBarWidth(), xpView->bounds().size.height}}));
}

void BHDashboardViewController::updateShopBadge(const BHProfile& player) {
  if (!shopButton) return;
  const size_t count = const_cast<BHProfile&>(player).visibleNewShopItems().size();
  auto* existing = dynamic_cast<BHBadgeView*>(shopButton->viewWithTag(kBadgeTag));
  std::shared_ptr<BHBadgeView> badge;
  if (existing && existing != static_cast<plat::View*>(shopButton.get())) {
    badge = std::static_pointer_cast<BHBadgeView>(existing->shared_from_this());
  } else {
    badge = std::make_shared<BHBadgeView>();
    badge->setTag(kBadgeTag);
    badge->setAccessibilityId("dashboard.shop.badge");
    shopButton->addSubview(badge);
  }
  badge->text = std::to_string(count);
  badge->layoutText();
  badge->setHidden(count == 0);
  plat::Rect frame = badge->frame();
  frame.origin = {shopButton->bounds().size.width - frame.size.width, frame.size.height * 0.25};
  badge->setFrame(frame);
}

plat::View* BHDashboardViewController::passThroughHitTest(plat::View* hit) {
  plat::View* own = &view();
  if (hit == own && !vinylSelector->isHidden()) closeVinylSelector();
  // A touch is hit-tested once, so the strips' empty parts pass it on at once, like the display's own empty
  // parts; the strips' buttons keep theirs. The water strip stands over the clients at the room's doors.
  const bool emptyStrip =
      (ediblesScrollView && hit == ediblesScrollView.get()) || (waterView && hit == waterView.get());
  return hit == own || emptyStrip ? nullptr : hit;
}

void BHDashboardViewController::hideHUD() {
  plat::anim::animateSpring({.duration = kHudSpringSeconds}, 0, 0, [&] {
    for (const auto& up : std::initializer_list<std::shared_ptr<plat::View>>{cashView, xpView, pauseButton, levelLabel,
                                                                             xpLabel, xpBackgroundView, plasmaView})
      if (up) up->setTransform(plat::AffineTransform::translation(0, -kHudLift));
    for (const auto& down : std::initializer_list<std::shared_ptr<plat::View>>{scrollToTopButton, scrollToBottomButton,
                                                                               friendsButton, shopButton, tedView})
      if (down) down->setTransform(plat::AffineTransform::translation(0, kHudLift));
    if (ediblesScrollView) ediblesScrollView->setTransform(plat::AffineTransform::translation(kStripShift, 0));
  });
}

void BHDashboardViewController::showHUD() {
  plat::anim::animateSpring({.duration = kHudSpringSeconds}, 0, 0, [&] {
    for (const auto& back : std::initializer_list<std::shared_ptr<plat::View>>{
             cashView, xpView, pauseButton, levelLabel, xpLabel, xpBackgroundView, plasmaView, scrollToTopButton,
             scrollToBottomButton, friendsButton, shopButton, tedView, ediblesScrollView})
      if (back) back->setTransform({});
  });
}

void BHDashboardViewController::addSideView(plat::ViewPtr side, double rightInset, double centerY) {
  if (!side) return;
  plat::Rect frame = side->frame();
  frame.origin.x = view().bounds().size.width - rightInset - frame.size.width;
  side->setFrame(frame);
  side->setCenter({side->center().x, centerY});
  // A notice never lies over the counters and buttons at the top ("You dissed ..." over the coins), nor over the
  // lesson's bubble, whose text it hid: below them, or, where the bubble leaves no room below, just above it.
  const plat::View* bubble = tutorialBubble && tutorialBubble->superview() == &view() && !tutorialBubble->isHidden()
                                 ? tutorialBubble.get()
                                 : nullptr;
  const auto overBubble = [&] { return bubble && bubble->frame().intersects(side->frame()); };
  const double bottom = view().bounds().size.height;
  constexpr double kSideStep = 4;
  for (int step = 0; step < 200 && side->frame().maxY() <= bottom && (coversTop(side->frame()) || overBubble()); ++step)
    side->setCenter({side->center().x, side->center().y + kSideStep});
  if (bubble && (overBubble() || side->frame().maxY() > bottom))
    side->setCenter({side->center().x, bubble->frame().minY() - kSideStep - side->frame().size.height / 2});
  side->setAlpha(0);
  view().addSubview(side);
  std::weak_ptr<plat::View> weak = side;
  plat::anim::animate(
      {.duration = kSideFadeSeconds}, [&] { side->setAlpha(1); },
      [weak](bool) {
        auto shown = weak.lock();
        if (!shown) return;
        plat::anim::animate(
            {.duration = kSideFadeSeconds, .delay = kSideStaySeconds}, [&] { shown->setAlpha(0); },
            [weak](bool) {
              if (auto gone = weak.lock()) gone->removeFromSuperview();
            });
      });
}

void BHDashboardViewController::pulseScrollButton() {
  if (!scrollToBottomButton) return;
  std::weak_ptr<BHDashboardViewController> weak =
      std::static_pointer_cast<BHDashboardViewController>(shared_from_this());
  scrollToBottomButton->layer().removeAllAnimations();
  plat::anim::animate(
      {.duration = kSideFadeSeconds,
       .autoreverse = true,
       .allowUserInteraction = true,
       .framesPerSecond = kPulseFramesPerSecond},
      [&] {
        plat::anim::setRepeatCount(kPulseRepeats);
        scrollToBottomButton->setTransform(plat::AffineTransform::scale(kDashboardPulseScale, kDashboardPulseScale));
      },
      [weak](bool) {
        if (auto self = weak.lock()) self->resetScrollButton();
      });
}

void BHDashboardViewController::resetScrollButton() {
  if (scrollToBottomButton) scrollToBottomButton->setTransform({});
}

void BHDashboardViewController::hideEdiblesStrip() { dashboardSetShown(ediblesScrollView, false); }
