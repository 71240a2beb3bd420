#include "runner/BHSGuiLayer.h"

#include "platform/scene/Texture.h"
#include "runner/BHSNodes.h"
#include "runner/BHSRoadLayer.h"

namespace {

using A = plat::Action;
constexpr double kLivesDepth = 10001, kIconsDepth = 10002, kBannerDepth = 10007;
constexpr double kIconHeight = 89, kIconTop = BHSConstantsPublic::InterfaceSpacing * 2.8;

}  // namespace

// ---- BHSLivesGUI ----

BHSLivesGUI::BHSLivesGUI(const plat::Rect& frame) : sceneFrame(frame) {
  auto texture = plat::Texture::named("surfers_joint_gui");
  const plat::Size size = sizeForHeight(texture, IconHeight);
  const double y = frame.height() - TopSpacing - IconHeight / 2, x = frame.width() / 2;
  for (double dx : {-2.0, -1.0, 0.0, 1.0, 2.0}) {
    auto icon = std::make_shared<plat::SpriteNode>(texture, size);
    icon->setPosition({x + dx * size.width, y});
    icon->setZPosition(kLivesDepth);
    addChild(icon);
    liveSprites.push_back(std::move(icon));
  }
}

void BHSLivesGUI::updateLives() {
  for (size_t i = 0; i < liveSprites.size(); ++i) {
    const double scale = static_cast<int>(i) < currentLives ? 1 : 0;
    liveSprites[i]->run(A::scaleTo(scale, 0.17)->withTiming(plat::Curve::EaseIn));
  }
}

plat::Point BHSLivesGUI::targetPositionForNewLife() const {
  const size_t i = std::min<size_t>(static_cast<size_t>(std::max(0, currentLives)), liveSprites.size() - 1);
  return liveSprites[i]->position();
}

// ---- BHSScoreCoinsGUI ----

BHSScoreCoinsGUI::BHSScoreCoinsGUI(BHSRewardType type, const plat::Rect& frame)
    : rewardType(type),
      sceneFrame(frame),
      mainImage(spriteNamed(type == BHSRewardType::score ? "surfers_leaf_gui" : "surfers_coin_gui")) {
  mainImage->setSize(sizeForHeight(mainImage->texture(), kIconHeight));
  const plat::Size s = mainImage->size();
  const double spacing = BHSConstantsPublic::InterfaceSpacing;
  const double x = type == BHSRewardType::score ? s.width / 2 + spacing : frame.width() - spacing - s.width / 2;
  mainImage->setPosition({x, frame.height() - kIconTop - s.height / 2});
  mainImage->setZPosition(kIconsDepth);
  addChild(mainImage);
}

void BHSScoreCoinsGUI::setValue(int64_t value) {
  if (currentScore == value) return;
  pastScore = currentScore;
  currentScore = value;
}

void BHSScoreCoinsGUI::bump() {
  mainImage->run(
      A::sequence({A::wait(0.77), A::scaleTo(1.29, 0.09), A::scaleTo(1, 0.09)})->withTiming(plat::Curve::EaseInOut));
}

// ---- BHSGuiLayer ----

BHSGuiLayer::BHSGuiLayer(const plat::Rect& frame)
    : sceneFrame(frame),
      livesGUI(std::make_shared<BHSLivesGUI>(frame)),
      scoreGUI(std::make_shared<BHSScoreCoinsGUI>(BHSRewardType::score, frame)),
      coinsGUI(std::make_shared<BHSScoreCoinsGUI>(BHSRewardType::coin, frame)),
      roadHeight(BHSRoadHeightCache::roadHeight(frame)) {
  addChild(livesGUI);
  addChild(scoreGUI);
  addChild(coinsGUI);
}

plat::ActionPtr BHSGuiLayer::makeGuiFlyAction(BHSGuiFlyKind kind, plat::Point target, double duration) {
  if (kind == BHSGuiFlyKind::score || kind == BHSGuiFlyKind::coin)
    return A::moveTo(target, duration)->withTiming(plat::Curve::EaseInOut);
  return A::sequence({A::moveTo(target, duration / 1.4 - 0.09), A::group({A::scaleTo(0, 0.09), A::fadeOut(0.09)})})
      ->withTiming(plat::Curve::EaseInOut);
}

void BHSGuiLayer::flyToGui(BHSGuiFlyKind kind, const std::shared_ptr<plat::Node>& indicator) {
  plat::Point target = livesGUI->targetPositionForNewLife();
  if (kind == BHSGuiFlyKind::score) {
    target = scoreGUI->mainImage->position();
    scoreGUI->bump();
  } else if (kind == BHSGuiFlyKind::coin) {
    target = coinsGUI->mainImage->position();
    coinsGUI->bump();
  }
  auto weak = std::weak_ptr<plat::Node>(indicator);
  indicator->run(makeGuiFlyAction(kind, target, AnimationOutSeconds), {}, [weak] {
    if (auto node = weak.lock()) node->removeFromParent();
  });
}

void BHSGuiLayer::showWorldBanner(BHSWorld world) {
  auto banner = spriteNamed(world < BHSWorld::Space ? "desert_storm" : "star_storm");
  const double sky = sceneFrame.height() - roadHeight;
  banner->setSize(sizeForHeight(banner->texture(), sky));
  banner->setPosition({sceneFrame.width() / 2 + 59, sceneFrame.height() - sky / 2 - sky / 3});
  banner->setZPosition(kBannerDepth);
  banner->setAlpha(1);
  banner->setScale(0.01);
  addChild(banner);
  auto weak = std::weak_ptr<plat::SpriteNode>(banner);
  banner->run(A::group({A::fadeAlphaTo(0.01, 1.13), A::scaleTo(7, 1.13)})->withTiming(plat::Curve::EaseOut), {},
              [weak] {
                if (auto node = weak.lock()) {
                  node->removeAllActions();
                  node->removeFromParent();
                }
              });
}
