#include "runner/BHSkatersGameViewController.h"

#include <algorithm>

#include "app/ViewHelpers.h"
#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "backend/BHGameCenter.h"
#include "backend/BHNetwork.h"
#include "catalogue/BHLevel.h"
#include "liveops/BHDDNAEventSender.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/core/Strings.h"
#include "platform/draw/Image.h"
#include "platform/view/Animation.h"
#include "platform/view/Controls.h"
#include "platform/view/Gestures.h"
#include "platform/view/Screen.h"
#include "platform/view/ViewAnimation.h"
#include "profile/BHProfile.h"
#include "profile/PlayerEventParameters.h"
#include "profile/containers/BHAppEventsContainer.h"
#include "progression/BHAppEventType.h"
#include "progression/BHLeaderboard.h"
#include "progression/BHSingleLevelAchievement.h"
#include "runner/BHSPlayer.h"
#include "social/BHFriendsOffline.h"
#include "ui/BHCountingLabel.h"
#include "ui/BHOutlineLabel.h"
#include "ui/BHStrechableButton.h"

namespace {

constexpr double kXpBarWidth = 150, kXpBarHeight = 20, kLabelHeight = 19, kTitleTravel = 1700;

BHProfile& user() { return *BHProfile::user(); }
std::string text(const char* key) { return plat::Localizer::shared().text(key); }

template <class L>
std::shared_ptr<L> textLabel(plat::View& parent, const plat::Rect& frame, const std::string& id, double size) {
  auto label = std::make_shared<L>(frame);
  label->setAccessibilityId(id);
  label->setFont(plat::Font::named("DINPro-Bold", size));
  label->setTextColor(plat::Color::white());
  label->setAlignment(plat::TextAlignment::Center);
  parent.addSubview(label);
  return label;
}

}  // namespace

BHSkatersGameViewController::BHSkatersGameViewController() : maskLayer(std::make_shared<plat::ShapeLayer>()) {
  setModalStyle(plat::ModalStyle::FullScreen);
  setStatusBarHidden(true);
}

plat::SceneView& BHSkatersGameViewController::sceneView() const {
  return static_cast<plat::SceneView&>(*viewIfLoaded());
}

int8_t BHSkatersGameViewController::skinId(BHCustomize skate) {
  switch (skate) {
    case BHCustomize::skatePinkBundle: return 1;
    case BHCustomize::skateHoverboard: return 2;
    case BHCustomize::skateBronze: return 3;
    case BHCustomize::skateSilver: return 4;
    case BHCustomize::skateGold: return 5;
    default: return 0;
  }
}

std::optional<BHSound> BHSkatersGameViewController::sound(BHSSoundEventType event) {
  using E = BHSSoundEventType;
  switch (event) {
    case E::skateJump: return BHSound::SkatersJump;
    case E::collectCoin: return BHSound::SkatersCollectCoin;
    case E::collectWeed: return BHSound::SkatersCollectXP;
    case E::collectJoint: return BHSound::SkatersCollectJoint;
    case E::collectChameleon: return BHSound::Chameleon;
    case E::hitTrash: return BHSound::SkatersHitTrash;
    case E::hitHatch: return BHSound::SkatersHitHatch;
    case E::hitPuddle: return BHSound::SkatersHitPaddle;
    case E::hitSpaceBomb: return BHSound::SkatersSpaceBomb;
    case E::hitSpaceVortex: return BHSound::SkatersSpaceVortex;
    default: return std::nullopt;
  }
}

// ---- Loading ----

void BHSkatersGameViewController::loadView() {
  const plat::Rect bounds = plat::Screen::main().bounds;
  const double w = bounds.width(), h = bounds.height();
  auto root = std::make_shared<plat::SceneView>(bounds);
  root->setAccessibilityId("skaters");
  auto self = std::static_pointer_cast<BHSkatersGameViewController>(shared_from_this());

  gameOverView = std::make_shared<plat::View>(bounds);
  gameOverView->setAccessibilityId("skaters.gameOver");
  gameOverView->setBackgroundColor(plat::Color::black(0.45));
  gameOverView->setHidden(true);
  gameImageView = std::make_shared<plat::ImageView>(plat::Rect(w / 2 - 130, h * 0.14, 260, 70));
  overImageView = std::make_shared<plat::ImageView>(plat::Rect(w / 2 - 130, h * 0.14 + 74, 260, 70));
  gameImageView->setImage(plat::Image::namedOrPlaceholder("skaters_game_title", {260, 70}));
  overImageView->setImage(plat::Image::namedOrPlaceholder("skaters_over_title", {260, 70}));
  gameOverView->addSubview(gameImageView);
  gameOverView->addSubview(overImageView);
  const double scoresY = h * 0.14 + 160;
  textLabel<plat::Label>(*gameOverView, {w / 2 - 130, scoresY, 120, 24}, "skaters.scoreCaption", 18)
      ->setText(text("skaters_score_caption"));
  textLabel<plat::Label>(*gameOverView, {w / 2 + 10, scoresY, 120, 24}, "skaters.bestCaption", 18)
      ->setText(text("skaters_best_caption"));
  currentScoreLabel =
      textLabel<BHAdjustedOunlinedLabel>(*gameOverView, {w / 2 - 130, scoresY + 26, 120, 44}, "skaters.score", 36);
  bestScoreLabel =
      textLabel<BHAdjustedOunlinedLabel>(*gameOverView, {w / 2 + 10, scoresY + 26, 120, 44}, "skaters.best", 36);

  const double xpY = scoresY + 96, barX = (w - kXpBarWidth) / 2 + 20;
  xpBackgroundView = std::make_shared<plat::ImageView>(plat::Rect(barX - 44, xpY - 10, 40, 40));
  xpImageView = std::make_shared<plat::ImageView>(plat::Rect(barX, xpY, kXpBarWidth, kXpBarHeight));
  xpImageView->setContentMode(plat::ContentMode::ScaleToFill);
  gameOverView->addSubview(xpImageView);
  gameOverView->addSubview(xpBackgroundView);
  xpCountingLabel = textLabel<BHCountingLabel>(*gameOverView, {barX, xpY + 26, kXpBarWidth / 2, 26}, "skaters.xp", 18);
  xpCountingLabel->setAlignment(plat::TextAlignment::Right);
  xpToNextLabel = textLabel<BHOutlineLabel>(*gameOverView, {barX + kXpBarWidth / 2 + 4, xpY + 26, kXpBarWidth / 2, 26},
                                            "skaters.xp.toNext", 18);
  xpToNextLabel->setAlignment(plat::TextAlignment::Left);
  auto coinIcon = std::make_shared<plat::ImageView>(plat::Rect(w / 2 - 60, xpY + 64, 34, 34));
  coinIcon->setImage(plat::Image::namedOrPlaceholder("surfers_coin_gui", {34, 34}));
  gameOverView->addSubview(coinIcon);
  coinCountingLabel = textLabel<BHCountingLabel>(*gameOverView, {w / 2 - 20, xpY + 66, 100, 30}, "skaters.coins", 22);
  coinCountingLabel->setAlignment(plat::TextAlignment::Left);

  friendsTapButton = std::make_shared<plat::Button>(plat::Rect(w / 2 - 80, xpY + 120, 160, 44));
  friendsTapButton->setTitle(text("skaters_friends_button"));
  friendsTapButton->setBackgroundColor(plat::Color::rgb255(58, 132, 60));
  friendsTapButton->setAccessibilityId("skaters.friends");
  friendsTapButton->addAction(
      this, "friends", plat::ControlEvent::TouchUpInside,
      plat::weakly(self, [](BHSkatersGameViewController& vc, plat::Control&) { vc.friendsTap(); }));
  gameOverView->addSubview(friendsTapButton);
  root->addSubview(gameOverView);

  // At the foot of the game-over panel, clear of its titles.
  friendsButton = std::make_shared<BHStrechableButton>(plat::Rect(w / 2 - 28, h - 96, 56, 56));
  friendsButton->setAccessibilityId("skaters.exit");
  friendsButton->addAction(
      this, "exit", plat::ControlEvent::TouchUpInside,
      plat::weakly(self, [](BHSkatersGameViewController& vc, plat::Control&) { vc.exitAction(); }));
  root->addSubview(friendsButton);
  setView(root);
}

void BHSkatersGameViewController::viewDidLoad() {
  user().achieve(BHSingleLevelAchievement::OpenSkatersGame);
  friendsButton->setHidden(true);
  setupScene();
  setupSwipes();
  setupLabels();
  auto& sound = BHSoundManager::shared();
  if (sound.backgroundPlayer) sound.backgroundPlayer->stop();
  sound.playSkatersGameMusic();
  sound.play(BHSound::SkatersStartButton);
  friendsButton->setBackgroundImage(plat::Image::namedOrPlaceholder(
      user().isCustomizeOwned(BHCustomize::rastaCar) ? "btn_exit_rasta" : "btn_exit", {56, 56}));

  auto self = std::static_pointer_cast<BHSkatersGameViewController>(shared_from_this());
  BHProfile::returnedToRoomSubject()
      .publisher()
      .receiveOnMain()
      .sink(plat::weakly(self, [](BHSkatersGameViewController& vc, bool) { vc.close(); }))
      .storeIn(cancellables_);

  xpBackgroundView->setImage(plat::Image::namedOrPlaceholder(xpIconName(user().level()), {40, 40}));
  xpImageView->setImage(plat::Image::namedOrPlaceholder("icon_xp_green", {kXpBarWidth, kXpBarHeight}));
  xpImageView->layer().setMask(maskLayer);
  maskLayer->setPath(xpPath());
}

void BHSkatersGameViewController::setupScene() {
  auto& view = sceneView();
  scene = std::make_shared<BHSGameScene>(view.bounds().size);
  scene->mainDelegate = std::static_pointer_cast<BHSkatersGameViewController>(shared_from_this());
  scene->setScaleMode(plat::ScaleMode::AspectFill);
  view.present(scene);
  const BHCustomize skate = BHProfile::current()->currentCustomize(BHCustomizeCType::skate);
  if (skate == BHCustomize::None) return;
  scene->setCustomizationsValues(skinId(skate), user().high() >= 100, skate == BHCustomize::skateHoverboard);
}

void BHSkatersGameViewController::setupSwipes() {
  for (auto direction :
       {plat::SwipeGesture::Down, plat::SwipeGesture::Up, plat::SwipeGesture::Left, plat::SwipeGesture::Right}) {
    auto swipe = std::make_shared<plat::SwipeGesture>();
    swipe->setDirections(direction);
    auto weak = std::weak_ptr<BHSkatersGameViewController>(
        std::static_pointer_cast<BHSkatersGameViewController>(shared_from_this()));
    swipe->addAction([weak](plat::GestureRecognizer& g) {
      auto vc = weak.lock();
      if (!vc || !vc->scene || g.state() != plat::GestureState::Ended) return;
      vc->scene->didSwipe(static_cast<plat::SwipeGesture&>(g).recognizedDirection());
    });
    sceneView().addGestureRecognizer(swipe);
  }
}

void BHSkatersGameViewController::setupLabels() {
  using BHSConstantsPublic::GUIFontSize, BHSConstantsPublic::InterfaceSpacing;
  const double top = InterfaceSpacing * 2.8, w = sceneView().bounds().width();
  const plat::Size scoreIcon = scene->getGuiImageSize(false), coinIcon = scene->getGuiImageSize(true);
  scoreLabel =
      textLabel<BHOutlineLabel>(sceneView(), {InterfaceSpacing, top + scoreIcon.height, scoreIcon.width, kLabelHeight},
                                "skaters.runScore", GUIFontSize);
  coinLabel = textLabel<BHOutlineLabel>(
      sceneView(), {w - InterfaceSpacing - coinIcon.width, top + coinIcon.height, coinIcon.width, kLabelHeight},
      "skaters.runCoins", GUIFontSize);
  scoreLabel->setText("0");
  coinLabel->setText("0");
  // Under the game-over panel and the exit.
  sceneView().insertSubview(scoreLabel, 0);
  sceneView().insertSubview(coinLabel, 0);
}

// ---- The scene's reports ----

void BHSkatersGameViewController::scoreChanged(int64_t score) {
  if (scoreLabel) scoreLabel->setText(std::to_string(score));
  if (score > 999) user().achieve(BHSingleLevelAchievement::Score1000PointsSkaters);
}

void BHSkatersGameViewController::coinsChanged(int64_t coins) {
  if (coinLabel) coinLabel->setText(std::to_string(coins));
}

void BHSkatersGameViewController::playSound(BHSSoundEventType event) {
  if (auto s = sound(event)) {
    BHSoundManager::shared().play(*s);
  } else {
    plat::logDebug("No sound for event " + std::string(name(event)));
  }
}

void BHSkatersGameViewController::gameEnded(int64_t score, int64_t coins) {
  auto& profile = user();
  friendsButton->setHidden(false);
  auto parameters = playerEventParameters(profile);
  parameters["skateXpCollected"] = score;
  parameters["skateCoinsCollected"] = coins;
  BHDDNAEventSender::shared().recordEvent("skateGameEnd", true, std::move(parameters));
  if (score > 0 && score > profile.skatersScore()) profile.setSkatersScore(score);

  currentScoreLabel->setText(std::to_string(score));
  bestScoreLabel->setText(std::to_string(profile.skatersScore()));
  xpToNextLabel->setText("/ " + std::to_string(BHProfile::levelXpRequirement(profile.level()).value_or(0)));
  const int64_t oldXp = profile.xp(), oldCoins = profile.coins();
  xpCountingLabel->setText(std::to_string(oldXp));
  coinCountingLabel->setText(std::to_string(oldCoins));

  const auto& vinylPlayer = BHSoundManager::shared().vinylPlayer;
  if (vinylPlayer && vinylPlayer->vinyl && score > 0)
    profile.addXpFromVinyls(score * BHProfile::vinylExtraMultiple(*vinylPlayer->vinyl));
  profile.addXp(score);
  // Every other adder with 0 but the coins; the value keys written, the profile sent, the Accumulate task event.
  profile.addValues({.silent = true, .coins = coins});

  showGameOverTitles();
  gameOverView->setAlpha(0);
  gameOverView->setHidden(false);
  if (BHGameCenter::isLocalPlayerAuthenticated()) {
    BHGameCenter::submitScore(BHLeaderboard::Skaters, score);
    BHGameCenter::submitScore(BHLeaderboard::SkatersChallenge, score);
  }
  auto weak = std::weak_ptr<BHSkatersGameViewController>(
      std::static_pointer_cast<BHSkatersGameViewController>(shared_from_this()));
  plat::anim::animate(
      {.duration = 0.67},
      [this] {
        gameOverView->setAlpha(1);
        scoreLabel->setAlpha(0.5);
        coinLabel->setAlpha(0.5);
      },
      [weak, oldCoins, oldXp](bool) {
        if (auto vc = weak.lock()) vc->countResults(oldCoins, oldXp);
      });
  checkEventResult(score);
}

void BHSkatersGameViewController::showGameOverTitles() {
  for (const auto& [view, from] : {std::pair{gameImageView, -kTitleTravel}, std::pair{overImageView, kTitleTravel}}) {
    const double x = view->layer().position().x;
    auto animation =
        std::make_shared<plat::BasicAnimation>("position.x", plat::AnimValue(from), plat::AnimValue(x), 1.17);
    animation->curve = plat::Curve::EaseOut;
    view->layer().addAnimation(animation, "xAnimation");
  }
}

void BHSkatersGameViewController::countResults(int64_t oldCoins, int64_t oldXp) {
  const auto& profile = user();
  coinCountingLabel->countFromTo(static_cast<float>(oldCoins), static_cast<float>(profile.coins()),
                                 BHCountingLabel::AnimationDuration::brisk);
  xpCountingLabel->countFromTo(static_cast<float>(oldXp), static_cast<float>(profile.xp()),
                               BHCountingLabel::AnimationDuration::brisk);
  animateXpBar();
}

plat::Path BHSkatersGameViewController::xpPath() const {
  const auto& profile = user();
  const double needed =
      static_cast<double>(std::max<int64_t>(1, BHProfile::levelXpRequirement(profile.level()).value_or(1)));
  const plat::Size bar = xpImageView->bounds().size;
  const double f = std::clamp(static_cast<double>(profile.xp()) / needed, 0.0, 1.0);
  return plat::Path::rect({0, 0, f * bar.width, 2 * bar.height});
}

void BHSkatersGameViewController::animateXpBar() {
  auto animation = std::make_shared<plat::BasicAnimation>("path", maskLayer->path(), xpPath(), 1.0);
  animation->fillMode = plat::FillMode::Forwards;
  animation->removedOnCompletion = false;
  maskLayer->addAnimation(animation, "path");
}

void BHSkatersGameViewController::checkEventResult(int64_t score) {
  auto& profile = user();
  if (profile.appEventsContainer->currentEventType != BHAppEventType::skateEvent) return;
  if (profile.setEventResult(score)) ::performSegue(*this, BHSegue::ClaimRewardEventSegue);
}

// ---- Leaving ----

void BHSkatersGameViewController::exitAction() {
  BHSoundManager::shared().play(BHSound::TapWhenBack);
  close();
}

void BHSkatersGameViewController::friendsTap() {
  if (!BHNetwork::hasBackend()) {
    // Offline the player stays in the runner, told why, as the dashboard's friends button does.
    showFriendsOfflineAlert();
  } else {
    BHSoundManager::shared().play(BHSound::Moto1);
    ::performSegue(*this, BHSegue::FriendsSegue);
  }
  BHHapticManager::shared().playHaptic("tap_pattern");
}

void BHSkatersGameViewController::close() {
  auto& sound = BHSoundManager::shared();
  if (sound.skatersGameBackgroundPlayer) sound.skatersGameBackgroundPlayer->stop();
  sound.skatersGameBackgroundPlayer.reset();
  dismiss(true);
}
