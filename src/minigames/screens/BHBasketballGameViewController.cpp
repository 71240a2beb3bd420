#include "minigames/BHBasketballGameViewController.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/BHAppWindow.h"
#include "app/ViewHelpers.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHCustomize.h"
#include "catalogue/BHLevel.h"
#include "catalogue/BHShopConfig.h"
#include "catalogue/BHShopSection.h"
#include "common/Helpers.h"
#include "liveops/BHDDNAEventSender.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Settings.h"
#include "platform/core/Strings.h"
#include "platform/draw/Image.h"
#include "platform/scene/Action.h"
#include "platform/view/Animation.h"
#include "platform/view/Controls.h"
#include "platform/view/Screen.h"
#include "platform/view/Storyboard.h"
#include "platform/view/ViewAnimation.h"
#include "profile/BHProfile.h"
#include "profile/PlayerEventParameters.h"
#include "profile/containers/BHAppEventsContainer.h"
#include "profile/containers/BHSettingsContainer.h"
#include "progression/BHAppEventType.h"
#include "progression/BHSingleLevelAchievement.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHAlertView.h"
#include "ui/BHCountingLabel.h"
#include "ui/BHShopTarget.h"
#include "ui/BHStrechableButton.h"

namespace {

constexpr const char* kBallIds[] = {"bh2_customize_14", "bh2_customize_15", "bh2_customize_16"};
constexpr double kXpBarWidth = 150, kXpBarHeight = 20;

BHProfile& user() { return *BHProfile::user(); }

std::shared_ptr<plat::Button> debugButton(plat::View& root, const std::string& title, plat::Rect frame,
                                          std::function<void()> fn) {
  auto button = std::make_shared<plat::Button>(frame);
  button->setTitle(title);
  button->setBackgroundColor(plat::Color::black(0.5));
  button->setAccessibilityId("basketball.debug." + title);
  button->addAction(button.get(), "tap", plat::ControlEvent::TouchUpInside,
                    [fn = std::move(fn)](plat::Control&) { fn(); });
  root.addSubview(button);
  return button;
}

}  // namespace

BHBasketballGameViewController::BHBasketballGameViewController()
    : interfaceIdiom(plat::Device::current().idiom),
      ballCustomizeType(BHProfile::current()->currentCustomize(BHCustomizeCType::ball)),
      maskLayer(std::make_shared<plat::ShapeLayer>()),
      step(user().basketballGameContainer->tutorialStep) {
  setModalStyle(plat::ModalStyle::FullScreen);
  setStatusBarHidden(true);
}

plat::SceneView& BHBasketballGameViewController::sceneView() const {
  return static_cast<plat::SceneView&>(*viewIfLoaded());
}

void BHBasketballGameViewController::loadView() {
  const plat::Rect bounds = plat::Screen::main().bounds;
  auto root = std::make_shared<plat::SceneView>(bounds);
  root->setAccessibilityId("basketball");
  root->setNextResponder(this);
  auto self = std::static_pointer_cast<BHBasketballGameViewController>(shared_from_this());

  // At the top centre, between the score and the best score.
  friendsButton = std::make_shared<BHStrechableButton>(plat::Rect(bounds.midX() - 28, 12, 56, 56));
  friendsButton->setAccessibilityId("basketball.exit");
  friendsButton->addAction(
      this, "back", plat::ControlEvent::TouchUpInside,
      plat::weakly(self, [](BHBasketballGameViewController& vc, plat::Control&) { vc.backAction(); }));
  root->addSubview(friendsButton);

  const double barX = (bounds.width() - kXpBarWidth) / 2;
  xpView = std::make_shared<plat::View>(plat::Rect(barX - 30, bounds.height() * 0.62, kXpBarWidth + 60, 70));
  xpView->setAccessibilityId("basketball.xp");
  xpBackgroundView = std::make_shared<plat::ImageView>(plat::Rect(0, 0, 40, 40));
  xpImageView = std::make_shared<plat::ImageView>(plat::Rect(40, 10, kXpBarWidth, kXpBarHeight));
  xpImageView->setContentMode(plat::ContentMode::ScaleToFill);
  xpCountingLabel = std::make_shared<BHCountingLabel>(plat::Rect(40, 38, kXpBarWidth / 2, 26));
  xpCountingLabel->setAccessibilityId("basketball.xp.count");
  xpCountingLabel->setAlignment(plat::TextAlignment::Right);
  xpToNextLabel = std::make_shared<BHOutlineLabel>(plat::Rect(40 + kXpBarWidth / 2 + 4, 38, kXpBarWidth / 2, 26));
  xpToNextLabel->setAccessibilityId("basketball.xp.toNext");
  for (const auto& label :
       {std::static_pointer_cast<plat::Label>(xpCountingLabel), std::static_pointer_cast<plat::Label>(xpToNextLabel)}) {
    label->setFont(plat::Font::named("DINPro-Black", 18));
    label->setTextColor(plat::Color::white());
  }
  for (const auto& v :
       std::initializer_list<plat::ViewPtr>{xpImageView, xpBackgroundView, xpCountingLabel, xpToNextLabel})
    xpView->addSubview(v);
  root->addSubview(xpView);

  if (plat::Settings::shared().get(kDebugSetting, false)) {
    const double y = bounds.height() - 44;
    auto weak = std::weak_ptr<BHBasketballGameViewController>(self);
    auto act = [weak](void (BHBasketballGameViewController::*fn)(int64_t), int64_t value) {
      return [weak, fn, value] {
        if (auto vc = weak.lock()) (vc.get()->*fn)(value);
      };
    };
    score100 = debugButton(*root, "100", {8, y, 50, 36}, act(&BHBasketballGameViewController::setBestScore, 100));
    score300 = debugButton(*root, "300", {62, y, 50, 36}, act(&BHBasketballGameViewController::setBestScore, 300));
    score420 = debugButton(*root, "420", {116, y, 50, 36}, act(&BHBasketballGameViewController::setBestScore, 420));
    resetScore = debugButton(*root, "0", {170, y, 50, 36}, act(&BHBasketballGameViewController::setBestScore, 0));
    restartButton = debugButton(*root, "rt", {224, y, 50, 36}, [weak] {
      if (auto vc = weak.lock()) vc->restartTutorial();
    });
  }
  setView(root);
}

void BHBasketballGameViewController::viewDidLoad() {
  user().achieve(BHSingleLevelAchievement::OpenBasketballGame);
  friendsButton->setHidden(true);
  loadScene();
  auto& sound = BHSoundManager::shared();
  sound.play(BHSound::Buzzer);
  if (sound.backgroundPlayer) sound.backgroundPlayer->stop();
  sound.playBasketballGameMusic();

  xpImageView->setImage(plat::Image::namedOrPlaceholder("icon_xp_green", {kXpBarWidth, kXpBarHeight}));
  xpBackgroundView->setImage(plat::Image::namedOrPlaceholder(xpIconName(user().level()), {40, 40}));
  xpImageView->layer().setMask(maskLayer);
  xpCountingLabel->setText(std::to_string(user().xp()));
  xpToNextLabel->setText("/ " + std::to_string(static_cast<int64_t>(xpNeeded())));
  xpView->setAlpha(0);
  maskLayer->setPath(xpPath(user().xp()));

  if (gameScene) gameScene->showTutorial(step);

  auto self = std::static_pointer_cast<BHBasketballGameViewController>(shared_from_this());
  BHProfile::returnedToRoomSubject()
      .publisher()
      .receiveOnMain()
      .sink(plat::weakly(self,
                         [](BHBasketballGameViewController& vc, bool) {
                           vc.plat::ViewController::dismiss(false);
                           auto& manager = BHSoundManager::shared();
                           if (manager.basketballGameBackgroundPlayer) manager.basketballGameBackgroundPlayer->stop();
                           manager.basketballGameBackgroundPlayer.reset();
                           BHDDNAEventSender::shared().recordEvent(std::string(eventName(BHBasketballEvent::exit)),
                                                                   false, playerEventParameters(user()));
                         }))
      .storeIn(cancellables_);
  BHTutorialManager::shared().handleEvent(BHTutorialEvent(BHTutorialEvent::Kind::SwipeToShoot));
  shoudShowPotHeadAlert = !isBallUnlocked(kBallIds[0]);
  shouldShowProStonerAlert = !isBallUnlocked(kBallIds[1]);
  shouldShow420BallAlert = !isBallUnlocked(kBallIds[2]);
  friendsButton->setBackgroundImage(plat::Image::namedOrPlaceholder(
      user().isCustomizeOwned(BHCustomize::rastaCar) ? "btn_exit_rasta" : "btn_exit", {56, 56}));
}

void BHBasketballGameViewController::loadScene() {
  if (sceneIsLoaded) return;
  const bool phone = interfaceIdiom == plat::Idiom::Phone;
  gameScene =
      std::dynamic_pointer_cast<BHBasketballGameScene>(plat::Scenes::make(phone ? "GameSceneiPhone" : "GameSceneiPad"));
  if (!gameScene) return;
  gameScene->setScaleMode(plat::ScaleMode::AspectFill);
  gameScene->basketballDelegate = std::static_pointer_cast<BHBasketballGameViewController>(shared_from_this());
  using C = BHCustomize;
  const double speed = ballCustomizeType == C::rastaDunk   ? 1.2
                       : ballCustomizeType == C::proStoner ? 1.4
                       : ballCustomizeType == C::ball420   ? 1.6
                                                           : 1.0;
  gameScene->physicsWorld().setSpeed(speed);
  gameScene->loadWeedBallGame = user().high() > 99;
  sceneView().present(gameScene);
  sceneIsLoaded = true;
}

// ---- The swipe ----

void BHBasketballGameViewController::touchesBegan(const plat::TouchSet& touches) {
  if (dragStart || touches.empty() || !gameScene) return;
  if (auto ball = gameScene->childNamed("ball")) dragStart = ball->location(*touches.front());
}

void BHBasketballGameViewController::touchesEnded(const plat::TouchSet& touches) {
  if (!dragStart || touches.empty() || !gameScene) return;
  const plat::Point start = *dragStart;
  dragStart.reset();
  if (auto ball = gameScene->childNamed("ball")) throwBall(start, ball->location(*touches.front()));
}

void BHBasketballGameViewController::throwBall(plat::Point s, plat::Point e) {
  if (!gameScene) return;
  if (auto& hand = gameScene->handNode) {
    hand->removeAction("move_hand");
    hand->setAlpha(0);
  }
  auto ball = gameScene->ball;
  if (!ball || !ball->userInteractionEnabled()) return;
  const double dx = (e.x - s.x) / 2.5, dy = e.y - s.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (!(length > 0) || !(dy > 0)) return;
  const bool pad = interfaceIdiom == plat::Idiom::Pad;
  if (auto* body = ball->physicsBody()) body->setAffectedByGravity(true);
  const double m = pad ? 800 : 700;
  const plat::Point impulse{dx / length * m, dy / length * m};
  ball->removeAction("impulseAction");
  ball->run(plat::Action::run([weak = std::weak_ptr<plat::SpriteNode>(ball), impulse] {
              if (auto b = weak.lock(); b && b->physicsBody()) b->physicsBody()->applyImpulse(impulse);
            }),
            "impulseAction");
  using C = BHCustomize;
  const double shrink = ballCustomizeType == C::rastaDunk   ? 1.0
                        : ballCustomizeType == C::proStoner ? 0.8
                        : ballCustomizeType == C::ball420   ? 0.6
                                                            : 1.2;
  ball->run(plat::Action::scaleBy(0.62, shrink));
  ball->setUserInteractionEnabled(false);
  if (user().settingsContainer->soundsEnabled) ball->run(plat::Action::playSound("throw.aifc", false));
  gameScene->resetBall = true;
  gameScene->wasRegisterBall = false;
  gameScene->aimStrike = e.y >= (pad ? 0.2 : 0.18) * gameScene->size().height;
  gameScene->showTutorial(step);
}

// ---- Tutorial ----

void BHBasketballGameViewController::tutorialStepPassed(BasketballTutorialStep a) {
  const auto next = static_cast<int>(step) + 1;
  if (static_cast<int>(a) == next && gameScene) {
    const BasketballTutorialStep old = step;
    step = a;
    if (old == BasketballTutorialStep::clearShoot && a == BasketballTutorialStep::end) {
      gameScene->score = 0;
      if (gameScene->scoreLabel) gameScene->scoreLabel->setText("0");
    }
    auto& stored = user().basketballGameContainer->tutorialStep;
    if (a == BasketballTutorialStep::end && stored != BasketballTutorialStep::end) gameScene->playAudioNode();
    stored = a;
    user().storage().setInteger(static_cast<int64_t>(a), "kBasketballGameTutorialStep");
  }
  if (gameScene) gameScene->showTutorial(step);
}

void BHBasketballGameViewController::restartTutorial() {
  user().basketballGameContainer->tutorialStep = BasketballTutorialStep::aimSoot;
  step = BasketballTutorialStep::aimSoot;
  if (gameScene) gameScene->showTutorial(step);
}

// ---- Analytics, results ----

void BHBasketballGameViewController::sendEvent(BHBasketballEvent event, int64_t score) {
  auto parameters = playerEventParameters(user());
  if (event == BHBasketballEvent::end) {
    friendsButton->setHidden(false);
    parameters["bballEnd"] = score;
  }
  BHDDNAEventSender::shared().recordEvent(std::string(eventName(event)), false, std::move(parameters));
}

void BHBasketballGameViewController::gameDidEnd(int64_t score) {
  auto& profile = user();
  if (profile.appEventsContainer->currentEventType == BHAppEventType::basketballEvent) {
    if (profile.setEventResult(score)) ::performSegue(*this, BHSegue::ClaimRewardEventSegue);
  }
  const int64_t oldXp = profile.xp(), newXp = oldXp + score;
  auto self = std::static_pointer_cast<BHBasketballGameViewController>(shared_from_this());
  plat::dispatch::mainAfter(0.5, plat::weakly(self, [newXp, oldXp, score](BHBasketballGameViewController& vc) {
                              auto weak = std::weak_ptr<BHBasketballGameViewController>(
                                  std::static_pointer_cast<BHBasketballGameViewController>(vc.shared_from_this()));
                              plat::anim::animate(
                                  {.duration = 0.5}, [&vc] { vc.xpView->setAlpha(1); },
                                  [weak, newXp, oldXp, score](bool) {
                                    if (auto c = weak.lock()) c->applyGameResult(newXp, oldXp, score);
                                  });
                            }));
}

double BHBasketballGameViewController::xpNeeded() const {
  return static_cast<double>(BHProfile::levelXpRequirement(user().level()).value_or(1));
}

plat::Path BHBasketballGameViewController::xpPath(int64_t xp) const {
  const plat::Size fill = xpImageView->bounds().size;
  return plat::Path::rect({0, 0, static_cast<double>(xp) / std::max(1.0, xpNeeded()) * fill.width, fill.height});
}

void BHBasketballGameViewController::animateXpBar(int64_t xp) {
  auto animation = std::make_shared<plat::BasicAnimation>("path", maskLayer->path(), xpPath(xp), 1.0);
  animation->fillMode = plat::FillMode::Forwards;
  animation->removedOnCompletion = false;
  maskLayer->addAnimation(animation, "path");
}

void BHBasketballGameViewController::applyGameResult(int64_t newXp, int64_t oldXp, int64_t score) {
  animateXpBar(newXp);
  xpCountingLabel->countFromTo(static_cast<float>(oldXp), static_cast<float>(newXp),
                               BHCountingLabel::AnimationDuration::brisk);
  auto& profile = user();
  const auto& vinylPlayer = BHSoundManager::shared().vinylPlayer;
  if (vinylPlayer && vinylPlayer->vinyl && score > 0)
    profile.addXpFromVinyls(score * BHProfile::vinylExtraMultiple(*vinylPlayer->vinyl));
  profile.addXp(score);
  // Every adder with 0, the value keys written, the profile sent and the Accumulate task event.
  profile.addValues({.silent = true});
  auto self = std::static_pointer_cast<BHBasketballGameViewController>(shared_from_this());
  plat::dispatch::mainAfter(1.0,
                            plat::weakly(self, [](BHBasketballGameViewController& vc) { vc.showNewBallAlerts(); }));
}

// ---- New balls ----

bool BHBasketballGameViewController::isBallUnlocked(const std::string& iapId) {
  // Ownership, not the shop's new mark, tells a bought ball: a purchase clears the mark, and a later best score
  // that passes the ball's threshold sets it again.
  auto item = BHShopConfig::itemWithIapId(iapId);
  if (!item) return false;
  const auto ball = fromRaw<BHCustomize>(item->key);
  auto& profile = user();
  return ball && !profile.isCustomizeOwned(*ball) && profile.bestScore() >= item->bestScore;
}

void BHBasketballGameViewController::showNewBallAlerts() {
  const bool flags[] = {shoudShowPotHeadAlert, shouldShowProStonerAlert, shouldShow420BallAlert};
  for (size_t i = 0; i < 3; ++i) {
    if (!flags[i] || !isBallUnlocked(kBallIds[i])) continue;
    if (auto item = BHShopConfig::itemWithIapId(kBallIds[i])) showNewBallAlert(item->bestScore, *item);
  }
}

void BHBasketballGameViewController::showNewBallAlert(int64_t threshold, const BHShopItem& item) {
  auto window = BHAppWindow::shared().window();
  if (!window) return;
  BHSoundManager::shared().play(BHSound::Magic4);
  std::string title = item.title;
  std::transform(title.begin(), title.end(), title.begin(), [](unsigned char c) { return std::toupper(c); });
  const std::string format = plat::Localizer::shared().text("new_ball_available_description_text");
  const std::string message = fillingPlaceholders(format, {plat::Value(std::to_string(threshold)), plat::Value(title)});
  auto self = std::static_pointer_cast<BHBasketballGameViewController>(shared_from_this());
  auto alert = std::make_shared<BHAlertView>(BHAlertView::Arguments{
      .title = "",
      .images = std::vector<plat::ImagePtr>{plat::Image::namedOrPlaceholder(item.imageName(), {80, 80})},
      .message = message,
      // Among the further titles, not as the first `buttonTitle`: the alert makes that one a plain close, and this
      // button must open the shop.
      .buttonTitles = std::vector<std::string>{"GO TO SHOP"},
      .frame = window->bounds(),
      .buttonEventHandler = plat::weakly(self, [](BHBasketballGameViewController& vc, int64_t,
                                                  BHAlertView&) { ::performSegue(vc, BHSegue::ShopSegue); }),
      .closable = true});
  alert->show();
}

void BHBasketballGameViewController::setBestScore(int64_t value) {
  auto& profile = user();
  profile.setBestScore(value);
  BHProfile::profileSubject().send(BHProfile::user());
  profile.markNewCustomizes();
}

// ---- Closing ----

void BHBasketballGameViewController::backAction() {
  BHSoundManager::shared().play(BHSound::TapWhenBack);
  dismiss(true);
}

void BHBasketballGameViewController::dismiss(bool animated, std::function<void()> done) {
  plat::ViewController::dismiss(animated, std::move(done));
  auto& sound = BHSoundManager::shared();
  if (sound.basketballGameBackgroundPlayer) sound.basketballGameBackgroundPlayer->stop();
  sound.basketballGameBackgroundPlayer.reset();
  BHDDNAEventSender::shared().recordEvent(std::string(eventName(BHBasketballEvent::exit)), false,
                                          playerEventParameters(user()));
}

void BHBasketballGameViewController::prepareForSegue(plat::Segue& segue, const std::any&) {
  if (segue.identifier() != rawValue(BHSegue::ShopSegue)) return;
  if (auto* shop = dynamic_cast<BHShopOpening*>(segue.destination().get()))
    shop->openAtSection(BHShopSection::Customizes);
}
