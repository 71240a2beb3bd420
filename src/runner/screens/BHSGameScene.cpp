#include "runner/BHSGameScene.h"

#include "runner/BHSGroundLayer.h"
#include "runner/BHSGuiLayer.h"
#include "runner/BHSNodes.h"
#include "runner/BHSObjectsLayer.h"
#include "runner/BHSPlayer.h"
#include "runner/BHSRoadLayer.h"
#include "runner/BHSTutorial.h"

namespace {

constexpr double kIndicatorDepth = 888;
// The sky's horizon grows by the distance over this.
constexpr double kCityGrowth = 420;

}  // namespace

BHSGameScene::BHSGameScene(plat::Size size) : plat::Scene(size) {}

void BHSGameScene::didMove(plat::SceneView&) {
  physicsWorld().contactDelegate = std::static_pointer_cast<BHSGameScene>(shared_from_this());
  physicsWorld().setGravity({0, -6});
  setupLayers();
}

void BHSGameScene::setupLayers() {
  if (skyLayer) return;
  const plat::Rect frame = visibleRect();
  skyLayer = BHSSkyLayer::make(frame);
  addChild(skyLayer);
  groundLayer = std::make_shared<BHSGroundLayer>(frame);
  addChild(groundLayer);
  roadLayer = std::make_shared<BHSRoadLayer>(frame);
  addChild(roadLayer);
  objectsLayer = BHSObjectsLayer::make(this, frame);
  addChild(objectsLayer);
  guiLayer = std::make_shared<BHSGuiLayer>(frame);
  addChild(guiLayer);
  playerLayer = BHSPlayerLayer::make(this, frame);
  addChild(playerLayer);
}

void BHSGameScene::setCustomizationsValues(int8_t skin, bool isSpaceEnabled, bool needToSpeedUpTurns) {
  setupLayers();
  skateCustomizationId = skin;
  if (isSpaceEnabled) enableSpace();
  if (needToSpeedUpTurns) playerLayer->player->sideMoveDuration = BHSPlayer::QuickSideMoveDuration;
}

plat::Size BHSGameScene::getGuiImageSize(bool isCoins) const {
  if (!guiLayer) return {};
  return (isCoins ? guiLayer->coinsGUI : guiLayer->scoreGUI)->mainImage->size();
}

void BHSGameScene::playSound(BHSSoundEventType event) {
  if (auto d = delegate()) d->playSound(event);
}

// ---- The frame ----

void BHSGameScene::update(double currentTime) {
  if (!(gameSpeed > 0) || !skyLayer) return;
  if (isGameEnded) gameSpeed -= gameSpeed / 9;  // the road glides to a halt
  deltaTime = lastTime > 0 ? currentTime - lastTime : 0;
  if (deltaTime > kLongestFrame) deltaTime = 0;
  lastTime = currentTime;
  const double step = deltaTime * gameSpeed;

  auto& ground = *groundLayer;
  ground.moveLeftTrees(step);
  ground.spawnLeftTree();
  ground.moveRightParks(step);
  ground.spawnRightPark();
  ground.moveRightTrees(step);
  ground.spawnRightTree();
  ground.moveRightPeoples(step);
  ground.spawnRightPeople();
  ground.moveLeftPeoples(step);
  ground.spawnLeftPeople();

  const auto& player = *playerLayer->player;
  if (player.circleOfChameleon) player.circleOfChameleon->setPosition(player.position() + player.circleOffset);

  objectsLayer->updatePrises(step);
  objectsLayer->updateObstacles(step);
  if (!objectsLayer->tutorial) objectsLayer->spawner->update(step);

  auto& sky = *skyLayer;
  if (sky.currentCityPercent < BHSSkyLayer::FinalCityPercent) {
    sky.currentCityPercent += step / kCityGrowth;
    if (sky.spaceCity) sky.background->setScale(sky.currentCityPercent / 9 + 1);
    sky.updateCitySizes();
  }
}

void BHSGameScene::didSwipe(uint8_t direction) {
  if (isGameEnded || !playerLayer) return;
  auto& player = *playerLayer->player;
  if (direction == Right) player.moveRight();
  if (direction == Left) player.moveLeft();
  if (direction == Up) player.jump();
}

// ---- Contacts ----

namespace {

uint32_t categorySum(const plat::Contact& c) { return c.a->category() + c.b->category(); }

}  // namespace

void BHSGameScene::didBegin(const plat::Contact& contact) {
  switch (categorySum(contact)) {
    case BHSCategory::player + BHSCategory::roadFloor:
      if (playerLayer) playerLayer->player->becomeIdle();
      playerIsInAir = false;
      break;
    case BHSCategory::player + BHSCategory::obstacle:
    case BHSCategory::player + BHSCategory::prise: markContact(contact, true); break;
    case BHSCategory::prise + BHSCategory::chameleonField: attractWeed(contact); break;
    default: break;
  }
}

void BHSGameScene::didEnd(const plat::Contact& contact) {
  switch (categorySum(contact)) {
    case BHSCategory::player + BHSCategory::roadFloor: playerIsInAir = true; break;
    case BHSCategory::player + BHSCategory::obstacle:
    case BHSCategory::player + BHSCategory::prise: markContact(contact, false); break;
    default: break;
  }
}

void BHSGameScene::markContact(const plat::Contact& contact, bool on) {
  const bool invulnerable = playerLayer && playerLayer->player->isInvulnerable;
  for (const plat::PhysicsBody* body : {contact.a, contact.b}) {
    plat::Node* node = body ? body->node() : nullptr;
    if (auto* prize = dynamic_cast<BHSPrise*>(node)) prize->isContactedWithPlayer = on;
    // An invulnerable skater never marks an obstacle: that is what protects him after a hit.
    if (auto* obstacle = dynamic_cast<BHSObstacle*>(node); obstacle && !invulnerable)
      obstacle->isContactedWithPlayer = on;
  }
}

void BHSGameScene::attractWeed(const plat::Contact& contact) {
  for (const plat::PhysicsBody* body : {contact.a, contact.b}) {
    auto* prize = dynamic_cast<BHSPrise*>(body ? body->node() : nullptr);
    if (prize && prize->type == BHSRoadObjectType::weed) prize->flyToPlayer(playerLayer->attractionPoint());
  }
}

// ---- Pick-ups and hits ----

void BHSGameScene::handleRoadObject(BHSRoadObjectType type, double x, double y, double width, double height) {
  if (!playerLayer) return;
  playSound(soundEvent(type));
  auto& player = *playerLayer->player;
  using T = BHSRoadObjectType;
  if (type <= T::bong) {
    static constexpr const char* kIndicators[] = {"surfers_plus_coin", "surfers_plus_xp", "surfers_plus_1_live",
                                                  "surfers_plus_2_live"};
    static constexpr BHSGuiFlyKind kKinds[] = {BHSGuiFlyKind::coin, BHSGuiFlyKind::score, BHSGuiFlyKind::oneLife,
                                               BHSGuiFlyKind::twoLives};
    const auto i = static_cast<size_t>(type);
    auto indicator = spriteNamed(kIndicators[i]);
    indicator->setSize(sizeForHeight(indicator->texture(), guiLayer->roadHeight / 4));
    const double dx = player.roadPosition == BHSRoadPosition::left    ? -width / 7
                      : player.roadPosition == BHSRoadPosition::right ? width / 10
                                                                      : -5;
    indicator->setPosition({x + dx, y + height * 0.5});
    indicator->setZPosition(kIndicatorDepth);
    guiLayer->addChild(indicator);
    guiLayer->flyToGui(kKinds[i], indicator);
  } else if (!isPrize(type)) {
    // A hit protects and disarms the skater.
    player.makeInvulnerable();
    playerLayer->chameleonPhysicsNode->removeFromParent();
    player.endChameleon();
    objectsLayer->spawner->isChameleonEnabled = false;
  }
  if (auto& tutorial = objectsLayer->tutorial) {
    // Practice: nothing is rewarded and no life is lost.
    if (tutorial->currentTutorial == BHSTutorialType::collectT4 && isPrize(type)) tutorial->wasGathered = true;
    if (tutorial->currentTutorial == BHSTutorialType::jumpT3 && !isPrize(type)) tutorial->wasCollision = true;
    return;
  }
  for (const auto& [reward, value] : rewards(type)) applyReward(reward, value);
}

void BHSGameScene::applyReward(BHSRewardType type, int64_t value) {
  switch (type) {
    case BHSRewardType::score:
      later(*this, [value](BHSGameScene& scene) {
        scene.currentScore.set(scene.currentScore.currentScore + value);
        scene.scoreDidChange();
      });
      break;
    case BHSRewardType::coin:
      later(*this, [value](BHSGameScene& scene) {
        scene.currentCoins.set(scene.currentCoins.currentScore + value);
        scene.coinsDidChange();
      });
      break;
    case BHSRewardType::live: {
      const auto lives = static_cast<int8_t>(value);
      later(*this, [lives](BHSGameScene& scene) {
        scene.currentLives.set(scene.currentLives.numberOfLives + lives);
        scene.livesDidChange();
      });
      break;
    }
    case BHSRewardType::chameleon:
      // The field joins the tree again, so that it meets prizes.
      playerLayer->chameleonPhysicsNode->removeFromParent();
      playerLayer->addChild(playerLayer->chameleonPhysicsNode);
      playerLayer->player->startChameleon();
      objectsLayer->spawner->isChameleonEnabled = true;
      break;
  }
}

void BHSGameScene::scoreDidChange() {
  const int64_t score = currentScore.currentScore;
  guiLayer->scoreGUI->setValue(score);
  if (auto d = delegate()) d->scoreChanged(score);
  checkWorldSwitch(score);
}

void BHSGameScene::coinsDidChange() {
  const int64_t coins = currentCoins.currentScore;
  guiLayer->coinsGUI->setValue(coins);
  if (auto d = delegate()) d->coinsChanged(coins);
}

void BHSGameScene::livesDidChange() {
  const int lives = currentLives.numberOfLives;
  auto& row = *guiLayer->livesGUI;
  if (row.currentLives != lives) {
    row.currentLives = lives;
    row.updateLives();
  }
  if (lives == 0) endGame();
}

// ---- Worlds ----

void BHSGameScene::checkWorldSwitch(int64_t score) {
  const BHSWorldRule& rule = worldRule(currentWorld);
  if (score < rule.leavingScore) return;
  currentWorld = rule.next;
  if (wasSpaceEnabledFromBeginning) {
    gameSpeed = worldRule(currentWorld).speed;
    return;
  }
  guiLayer->showWorldBanner(currentWorld);
  laterAfter(kWorldSwitchDelay, *this, [](BHSGameScene& scene) { scene.applyWorld(); });
}

void BHSGameScene::applyWorld() {
  const BHSWorld w = currentWorld;
  gameSpeed = worldRule(w).speed;
  if (w == BHSWorld::Desert) {
    skyLayer->switchToDesert();
    auto& border = *roadLayer->roadBorder;
    if (border.borderShadow) border.borderShadow->removeFromParent();
    border.setupBorderShadow("BordersShadowTexture_1");
    if (roadLayer->grassHeightNode) roadLayer->grassHeightNode->removeFromParent();
    roadLayer->setupGrassHeight("GrassBorderGradient_1");
  } else if (w == BHSWorld::Space) {
    skyLayer->switchToSpace();
    roadLayer->roadBorder->switchToSpace();
    roadLayer->removeRoad();
  }
  groundLayer->setWorld(w);
  auto& spawner = *objectsLayer->spawner;
  spawner.currentWorld = w;
  spawner.complexityIndex = static_cast<int8_t>(spawner.complexityIndex + 10);
}

void BHSGameScene::enableSpace() {
  setupLayers();
  wasSpaceEnabledFromBeginning = true;
  skyLayer->switchToSpace();
  roadLayer->roadBorder->switchToSpace();
  roadLayer->removeRoad();
  groundLayer->setWorld(BHSWorld::Space);
  auto& spawner = *objectsLayer->spawner;
  spawner.currentWorld = BHSWorld::Space;
  spawner.complexityIndex = static_cast<int8_t>(spawner.complexityIndex + 10);
}

// ---- The end ----

void BHSGameScene::endGame() {
  // A life lost after the last (an obstacle touched before the skater turned invulnerable) does not end the run
  // again: the results are paid once.
  if (isGameEnded) return;
  isGameEnded = true;
  if (auto d = delegate()) d->gameEnded(currentScore.currentScore, currentCoins.currentScore);
  auto& player = *playerLayer->player;
  player.stopInvulnerability();
  player.setPhysicsBody(nullptr);
  player.endChameleon();
  player.explode();
  playSound(BHSSoundEventType::endGame);
}
