#include "minigames/BHBasketballGameScene.h"

#include <cmath>

#include "backend/BHGameCenter.h"
#include "catalogue/BHCustomize.h"
#include "common/HexColor.h"
#include "platform/core/Dispatch.h"
#include "platform/scene/Action.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHSettingsContainer.h"
#include "progression/BHLeaderboard.h"
#include "progression/BHSingleLevelAchievement.h"
#include "ui/BHSKOutlineLabelNode.h"

namespace {

using plat::Action;

constexpr char kFont[] = "DINPro-Black";
constexpr char kTadaSound[] = "tada_sound";

template <class T>
std::shared_ptr<T> named(const plat::Scene& scene, std::string_view name) {
  return std::dynamic_pointer_cast<T>(scene.childNamed(name));
}

std::vector<plat::TexturePtr> frames(std::string_view atlas, std::string_view prefix, int from, int to) {
  auto a = plat::TextureAtlas::named(atlas);
  std::vector<plat::TexturePtr> out;
  for (int i = from; i <= to; ++i) out.push_back(a->texture(std::string(prefix) + std::to_string(i)));
  return out;
}

}  // namespace

BHBasketballGameScene::BHBasketballGameScene(plat::Size size)
    : plat::Scene(size), interfaceIdiom(plat::Device::current().idiom) {}

BasketballTutorialStep BHBasketballGameScene::storedStep() const {
  return BHProfile::user()->basketballGameContainer->tutorialStep;
}

void BHBasketballGameScene::play(const std::string& sound) {
  if (BHProfile::user()->settingsContainer->soundsEnabled) run(Action::playSound(sound, false));
}

plat::TexturePtr BHBasketballGameScene::ballTexture() const {
  if (loadWeedBallGame) return plat::Texture::named("weed_ball");
  using C = BHCustomize;
  switch (BHProfile::current()->currentCustomize(BHCustomizeCType::ball)) {
    case C::rastaDunk: return plat::Texture::named("ball_rasta_dunk");
    case C::proStoner: return plat::Texture::named("ball_pro_stoner");
    case C::ball420: return plat::Texture::named("ball_420");
    case C::ballBronze: return plat::Texture::named("ball_bronze");
    case C::ballSilver: return plat::Texture::named("ball_silver");
    case C::ballGold: return plat::Texture::named("ball_gold");
    default: return plat::Texture::named("ball_default");
  }
}

// ---- Shown in a view ----

void BHBasketballGameScene::didMove(plat::SceneView&) {
  if (auto d = delegate()) {
    d->sendEvent(BHBasketballEvent::enter, score);
    d->sendEvent(BHBasketballEvent::start, score);
  }
  setupNodes();
  if (missBallCollection.empty()) setupMissBalls();
  loadFrames();
  updateBestScore();
  setupWall();
  applyGameMode();
  updateBestScore();
}

void BHBasketballGameScene::setupNodes() {
  ball = named<plat::SpriteNode>(*this, "ball");
  bongNode = named<plat::SpriteNode>(*this, "bong");
  topRing = named<plat::SpriteNode>(*this, "top_ring");
  bottomRing = named<plat::SpriteNode>(*this, "bottom_ring");
  leftRimNode = named<plat::SpriteNode>(*this, "left_rim");
  rightRimNode = named<plat::SpriteNode>(*this, "right_rim");
  scoreLabel = named<plat::LabelNode>(*this, "score");
  bestScoreLabel = named<plat::LabelNode>(*this, "best_score_count");
  streakNode = named<plat::SpriteNode>(*this, "streak");
  multiplierNode = named<plat::SpriteNode>(*this, "x2multiplier");
  overlay = named<plat::SpriteNode>(*this, "overlay");
  gameNode = named<plat::SpriteNode>(*this, "game");
  overNode = named<plat::SpriteNode>(*this, "over");
  handNode = named<plat::SpriteNode>(*this, "hand");
  ashesNode = named<plat::SpriteNode>(*this, "ashes");
  aimShootArrowNode = named<plat::SpriteNode>(*this, "aimShoot");
  shootArrowNode = named<plat::SpriteNode>(*this, "shoot");
  missShootArrowNode = named<plat::SpriteNode>(*this, "missShoot");
  clearShootArrow = named<plat::SpriteNode>(*this, "clearShoot");
  borderLine = named<plat::TileMapNode>(*this, "line");
  smokeNode = named<plat::TileMapNode>(*this, "smoke");
  backboardNode = named<plat::SpriteNode>(*this, "backboard");
  bestScore = named<plat::LabelNode>(*this, "best_score");
  pointsLabel = named<plat::LabelNode>(*this, "points");

  if (ball) {
    ball->setTexture(ballTexture());
    ball->setUserInteractionEnabled(true);
  }
  if (multiplierNode) multiplierNode->setHidden(true);
  for (const auto& node : {leftRimNode, rightRimNode, bottomRing}) {
    if (node && node->physicsBody()) node->physicsBody()->setPreciseCollisions(true);
  }
  if (streakNode) streakNode->setScale(0);
  physicsWorld().contactDelegate = std::static_pointer_cast<BHBasketballGameScene>(shared_from_this());
  if (ball) {
    defaultBallPosition = ball->position();
    defaultBallSize = ball->size();
    defaultBallBody = ball->physicsBodyPtr();
  }
}

void BHBasketballGameScene::setupMissBalls() {
  for (int i = 0; i <= 5; ++i) {
    auto icon = named<plat::SpriteNode>(*this, "miss_ball_" + std::to_string(i));
    if (!icon) return;
    icon->setTexture(plat::Texture::named(loadWeedBallGame ? "icon_weed_ball" : "icon_miss_ball"));
    missBallCollection.push_back(icon);
  }
}

void BHBasketballGameScene::loadFrames() {
  if (loadWeedBallGame) {
    if (ashesFrames.empty()) ashesFrames = frames("Ashes", "ash_", 0, 2);
    return;
  }
  if (basketballGridFrames.empty()) basketballGridFrames = frames("Grid", "basket_grid_", 0, 14);
  if (basketballClearGridFrames.empty()) basketballClearGridFrames = frames("Grid", "basket_grid_", 9, 14);
}

void BHBasketballGameScene::updateBestScore() {
  auto user = BHProfile::user();
  if (tutorialOver() && user->bestScore() < score) {
    user->setBestScore(score);
    BHProfile::profileSubject().send(user);
    user->markNewCustomizes();
    if (!bestScoreSoundPlaying) {
      play("tada_01.aifc");
      bestScoreSoundPlaying = true;
    }
  }
  if (bestScoreLabel) bestScoreLabel->setText(std::to_string(user->bestScore()));
}

void BHBasketballGameScene::setupWall() {
  auto wall = named<plat::SpriteNode>(*this, "wall");
  if (!wall) return;
  if (loadWeedBallGame) {
    wall->setTexture(plat::Texture::named("weed_ball_wall"));
    return;
  }
  const BHCustomize custom = BHProfile::current()->currentCustomize(BHCustomizeCType::gymWall);
  const auto image = custom == BHCustomize::None ? std::nullopt : sceneImageName(custom);
  wall->setTexture(plat::Texture::named(image && !image->empty() ? *image : "room_0"));
}

void BHBasketballGameScene::applyGameMode() {
  if (bongNode) bongNode->setHidden(!loadWeedBallGame);
  for (const auto& node : {backboardNode, topRing, bottomRing}) {
    if (node) node->setHidden(loadWeedBallGame);
  }
  if (!loadWeedBallGame) return;
  for (const auto& label : {bestScore, bestScoreLabel, pointsLabel, scoreLabel}) {
    if (label) label->setFontColor(plat::Color::white());
  }
}

// ---- Every frame ----

void BHBasketballGameScene::update(double) {
  if (ball) ballPosition = ball->position();
}

void BHBasketballGameScene::didEvaluateActions() {
  if (!ball) return;
  const double y = ball->position().y == 0 ? ballPosition.y : ball->position().y;
  if (y >= kArmHeight) armBall();
  if (y < kLostHeight && resetBall) ballLost();
}

void BHBasketballGameScene::armBall() {
  if (auto* body = ball->physicsBody()) {
    body->setCollisionMask(kRimCategory);
    body->setCategory(kBallCategory);
    body->setContactTestMask(body->collisionMask() | kRingCategory);
    body->setAllowsRotation(false);
    body->setRestitution(0.8);
    body->setPreciseCollisions(true);
  }
  for (const auto& rim : {leftRimNode, rightRimNode}) {
    if (rim && rim->physicsBody()) rim->physicsBody()->setCategory(kRimCategory);
  }
  if (topRing && topRing->physicsBody()) {
    topRing->physicsBody()->setContactTestMask(kBallCategory);
    topRing->physicsBody()->setCategory(kRingCategory);
  }
  ball->setZPosition(3);
}

// ---- Contacts ----

void BHBasketballGameScene::didBegin(const plat::Contact& contact) {
  plat::Node *first = contact.a->node(), *second = contact.b->node();
  if (!first || !second || second->zPosition() != 3) return;
  if (first->name() != "left_rim" && first->name() != "right_rim") return;
  play("rim.aifc");
  if (!loadWeedBallGame && bottomRing)
    bottomRing->run(Action::animate(basketballClearGridFrames, 0.05, false, false), "hoop_animation_clear");
  isClear = false;
}

void BHBasketballGameScene::didEnd(const plat::Contact& contact) {
  plat::Node *first = contact.a->node(), *second = contact.b->node();
  if (!first || !second || second->zPosition() != 3) return;
  if (first->name() == "top_ring" && second->position().y < kBasketHeight) registerHit(*second);
}

void BHBasketballGameScene::registerHit(plat::Node& ballNode) {
  if (loadWeedBallGame) {
    ballNode.setAlpha(0);
    if (smokeNode) {
      smokeNode->setAlpha(0);
      smokeNode->setPosition({0, 0});
      smokeNode->removeAction("smoke_move_y");
      smokeNode->removeAction("smoke_alpha");
      smokeNode->run(Action::moveToY(1000, 10), "smoke_move_y");
      smokeNode->run(Action::sequence({Action::fadeIn(1), Action::wait(3), Action::fadeOut(1)}), "smoke_alpha");
    }
  }
  const int64_t m = multiplierNode && !multiplierNode->hidden() ? 2 : 1;
  const int64_t b = aimStrike ? 1 : isClear ? 3 : 2;
  score += b * m;
  if (scoreLabel) scoreLabel->setText(std::to_string(score));
  wasRegisterBall = true;
  if (tutorialOver()) ++hitsInRow;
  checkStreak();
  updateBestScore();
  auto d = delegate();
  if (d && isClear && b == 3) d->tutorialStepPassed(BasketballTutorialStep::end);
  if (d && !isClear) d->tutorialStepPassed(BasketballTutorialStep::clearShoot);
  play(loadWeedBallGame ? "bong.aifc" : isClear ? "swish2.aifc" : "swish.aifc");
  if (d) d->tutorialStepPassed(b == 1 ? BasketballTutorialStep::shoot : BasketballTutorialStep::dirtyShoot);
  showPoints(b, m);
  if (!loadWeedBallGame && bottomRing) {
    bottomRing->run(Action::animate(basketballGridFrames, 0.05, false, false), "hoop_animation");
  } else if (loadWeedBallGame && ashesNode) {
    ashesNode->run(Action::animate(ashesFrames, 0.5, false, false), "ashes_animation");
  }
  if (score >= 100) BHProfile::user()->achieve(BHSingleLevelAchievement::Score100PointsBasketball);
}

void BHBasketballGameScene::checkStreak() {
  if (!tutorialOver()) return;
  playStreak(hitsInRow > 1);
  if (multiplierNode) multiplierNode->setHidden(hitsInRow < 4);
  if (hitsInRow == 4) playAudioNode();
}

void BHBasketballGameScene::playStreak(bool on) {
  if (!streakNode) return;
  streakNode->removeAction("streak_anim");
  streakNode->setAlpha(0);
  if (!on) return;
  streakNode->run(Action::sequence({Action::fadeAlphaTo(1, 0.1), Action::scaleTo(1.75, 0.4), Action::fadeOut(0.4),
                                    Action::scaleTo(0, 0.3)}),
                  "streak_anim");
  play("streak.aifc");
}

void BHBasketballGameScene::playAudioNode() {
  if (auto old = childNamed(kTadaSound)) old->removeFromParent();
  auto tada = std::make_shared<plat::AudioNode>("tada.aifc");
  tada->setName(kTadaSound);
  tada->setAutoplayLooped(false);
  addChild(tada);
  tada->play();
}

void BHBasketballGameScene::showPoints(int64_t points, int64_t count) {
  const bool pad = interfaceIdiom == plat::Idiom::Pad;
  for (int64_t i = 1; i <= count; ++i) {
    auto label = std::make_shared<BHSKOutlineLabelNode>(kFont);
    label->setFontSize(pad ? 26 : 16);
    label->setFontColor(colorFromHexString("ccffbf"));
    label->setText("+" + std::to_string(points) + " points");
    const double height = label->frame().height();
    label->setPosition({0, -std::round(height * static_cast<double>(i) + 70)});
    label->setZPosition(4);
    addChild(label);
    label->run(Action::fadeAlphaTo(0, 3));
    label->run(Action::sequence({Action::wait(0.2), Action::moveToY(75, 3)}), "",
               [weak = std::weak_ptr<BHSKOutlineLabelNode>(label)] {
                 if (auto l = weak.lock()) l->removeFromParent();
               });
  }
}

// ---- Lost balls and the end ----

void BHBasketballGameScene::ballLost() {
  if (!wasRegisterBall && tutorialOver()) {
    hitsInRow = 0;
    checkStreak();
    if (auto tada = std::dynamic_pointer_cast<plat::AudioNode>(childNamed(kTadaSound))) {
      tada->stop();
      tada->removeFromParent();
    }
    if (hits > 1) play("fail.aifc");
    --hits;
    if (hits == 0) gameOver();
    removeMissBall();
  }
  if (ball) ball->removeFromParent();
  for (const auto& rim : {leftRimNode, rightRimNode}) {
    if (rim && rim->physicsBody()) rim->physicsBody()->setCategory(0);
  }
  if (topRing && topRing->physicsBody()) topRing->physicsBody()->setContactTestMask(0);
  ballPosition = {0, 0};
  spawnBall();
}

void BHBasketballGameScene::removeMissBall() {
  if (missBallCollection.empty()) return;
  auto icon = missBallCollection.front();
  icon->setHidden(true);
  icon->removeFromParent();
  missBallCollection.erase(missBallCollection.begin());
}

void BHBasketballGameScene::spawnBall() {
  isClear = true;
  auto fresh = std::make_shared<plat::SpriteNode>(ballTexture());
  fresh->setName("ball");
  if (defaultBallSize) fresh->setSize(*defaultBallSize);
  if (defaultBallPosition) fresh->setPosition(*defaultBallPosition);
  fresh->setPhysicsBody(defaultBallBody);
  if (auto* body = fresh->physicsBody()) body->setAffectedByGravity(false);
  fresh->setUserInteractionEnabled(hits > 0);
  fresh->setZPosition(5);
  fresh->setAlpha(hits > 0 ? 1 : 0);
  addChild(fresh);
  ball = fresh;
}

void BHBasketballGameScene::gameOver() {
  play("basketball_game_over.aifc");
  if (overlay) overlay->run(Action::fadeAlphaTo(0.4, 0.1));
  for (const auto& panel : {gameNode, overNode}) {
    if (panel) panel->run(Action::moveTo({0, panel->position().y}, 0.5));
  }
  if (auto d = delegate()) {
    d->gameDidEnd(score);
    d->sendEvent(BHBasketballEvent::end, score);
  }
  if (BHGameCenter::isLocalPlayerAuthenticated()) BHGameCenter::submitScore(BHLeaderboard::Basketball, score);
  if (BHGameCenter::isLocalPlayerAuthenticated()) BHGameCenter::submitScore(BHLeaderboard::BasketballChallenge, score);
}

// ---- Tutorial hints ----

void BHBasketballGameScene::moveHand(double toY) {
  if (!handNode) return;
  const double rest = interfaceIdiom == plat::Idiom::Pad ? -251 : -215;
  handNode->setAlpha(1);
  handNode->setHidden(false);
  handNode->run(Action::repeatForever(Action::sequence({Action::moveToY(toY, 1.5), Action::fadeOut(0.01),
                                                        Action::moveToY(rest, 0.7), Action::fadeIn(0.01)})),
                "move_hand");
}

void BHBasketballGameScene::stopHand() {
  if (!handNode) return;
  handNode->removeAction("move_hand");
  handNode->setHidden(true);
}

std::shared_ptr<BHSKOutlineLabelNode> BHBasketballGameScene::caption(const std::string& text, double size,
                                                                     plat::Point at) {
  auto label = std::make_shared<BHSKOutlineLabelNode>(kFont);
  label->setFontSize(size);
  label->setFontColor(plat::Color::white());
  label->setZPosition(4);
  label->setPosition(at);
  label->outlinedText = text;
  label->drawBorder();
  addChild(label);
  return label;
}

void BHBasketballGameScene::setTutorialPoints(const std::string& text) {
  if (tutorialPointsLabel) tutorialPointsLabel->removeFromParent();
  const bool pad = interfaceIdiom == plat::Idiom::Pad;
  tutorialPointsLabel = caption(text, pad ? 30 : 20, pad ? plat::Point{-140, -35} : plat::Point{-70, -25});
}

void BHBasketballGameScene::setTutorialText(const std::string& text) {
  if (tutorialTextLabel) tutorialTextLabel->removeFromParent();
  const bool pad = interfaceIdiom == plat::Idiom::Pad;
  tutorialTextLabel = caption(text, pad ? 24 : 16, pad ? plat::Point{-140, 0} : plat::Point{-70, 0});
}

void BHBasketballGameScene::showTutorial(BasketballTutorialStep step) {
  using S = BasketballTutorialStep;
  auto show = [](const auto& node, double alpha) {
    if (node) node->setAlpha(alpha);
  };
  switch (step) {
    case S::aimSoot:
      show(aimShootArrowNode, 1);
      show(borderLine, 0);
      moveHand(bottomRing ? bottomRing->position().y : 0);
      setTutorialPoints("1 point");
      setTutorialText("Long swipe");
      break;
    case S::shoot:
      show(borderLine, 1);
      show(shootArrowNode, 1);
      show(aimShootArrowNode, 0);
      moveHand(-120);
      setTutorialPoints("2-3 points");
      setTutorialText("Short swipe");
      break;
    case S::dirtyShoot:
      show(borderLine, 1);
      if (borderLine && borderLine->tileGroups().size() > 1) borderLine->fill(borderLine->tileGroups()[1]);
      show(shootArrowNode, 0);
      show(missShootArrowNode, 1);
      setTutorialPoints("2 points");
      setTutorialText("Friendly bounce");
      stopHand();
      break;
    case S::clearShoot:
      stopHand();
      show(missShootArrowNode, 0);
      show(clearShootArrow, 1);
      setTutorialPoints("3 points");
      setTutorialText("Clean shot");
      break;
    case S::end:
      for (const plat::NodePtr& node :
           std::initializer_list<plat::NodePtr>{borderLine, clearShootArrow, missShootArrowNode, shootArrowNode,
                                                tutorialPointsLabel, tutorialTextLabel, handNode}) {
        if (node) node->removeFromParent();
      }
      show(bestScoreLabel, 1);
      show(scoreLabel, 1);
      break;
  }
  if (step != S::end) {
    show(tutorialPointsLabel, 1);
    show(tutorialTextLabel, 1);
    show(bestScoreLabel, 0);
    show(scoreLabel, 0);
  }
  for (const auto& icon : missBallCollection) icon->setHidden(!tutorialOver());
}
