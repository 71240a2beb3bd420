#include "runner/BHSTutorial.h"

#include "platform/core/Defaults.h"
#include "platform/scene/Action.h"
#include "platform/scene/Texture.h"
#include "runner/BHSNodes.h"
#include "runner/BHSObjectsLayer.h"

namespace {

using A = plat::Action;
using Step = BHSTutorialType;
constexpr double kDepth = 10006, kArrowGap = 59;

}  // namespace

BHSTutorial::BHSTutorial(BHSObjectsLayer& host) : tutorialDelegate(&host) {}

std::shared_ptr<BHSTutorial> BHSTutorial::make(BHSObjectsLayer& host) {
  auto tutorial = std::make_shared<BHSTutorial>(host);
  tutorial->advance();
  return tutorial;
}

BHSTutorial::~BHSTutorial() {
  auto& defaults = plat::Defaults::standard();
  defaults.set(BHSObjectsLayer::kTutorialDoneKey, plat::Value(true));
  defaults.synchronize();
}

void BHSTutorial::advance() {
  if (!currentTutorial) {
    currentTutorial = Step::leftT1;
    show();
    return;
  }
  switch (*currentTutorial) {
    case Step::leftT1: currentTutorial = Step::rightT2; break;
    case Step::rightT2: currentTutorial = Step::jumpT3; break;
    case Step::jumpT3: currentTutorial = Step::collectT4; break;
    case Step::collectT4: currentTutorial.reset(); break;
  }
  hideCurrent();
}

void BHSTutorial::show() {
  if (!currentTutorial || !tutorialDelegate) return;
  const plat::Rect& frame = tutorialDelegate->sceneFrame;
  const double h = frame.height();
  static constexpr const char* kTexts[] = {"surfers_tutorial_1", "surfers_tutorial_2", "surfers_tutorial_3",
                                           "surfers_tutorial_4"};
  const Step step = *currentTutorial;
  textSprite = spriteNamed(kTexts[static_cast<int>(step)]);
  textSprite->setSize(sizeForHeight(textSprite->texture(), h / ScreenHeightTextRatio));
  // Where the text comes to rest: appear() moves it off to its starting point, so the arrow is placed from here.
  const plat::Point text{frame.width() * 0.5, h - h / MinusHeightOfScreen};
  textSprite->setPosition(text);
  textSprite->setZPosition(kDepth);
  appear(*textSprite);
  tutorialDelegate->addChild(textSprite);
  if (step == Step::collectT4) return;
  arrowSprite = spriteNamed(step == Step::jumpT3 ? "surfers_arrow_up" : "surfers_arrow_right");
  const double textHeight = textSprite->size().height;
  const double arrowHeight = step == Step::jumpT3 ? textHeight / UpArrowHeightRatio : textHeight / SideArrowHeightRatio;
  arrowSprite->setSize(sizeForHeight(arrowSprite->texture(), arrowHeight));
  arrowSprite->setPosition({text.x, text.y - arrowHeight / 2 - kArrowGap});
  if (step == Step::leftT1) arrowSprite->setXScale(-1);
  arrowSprite->setZPosition(kDepth);
  appear(*arrowSprite);
  tutorialDelegate->addChild(arrowSprite);
}

void BHSTutorial::appear(plat::SpriteNode& sprite) {
  const plat::Rect& frame = tutorialDelegate->sceneFrame;
  const plat::Point p = sprite.position();
  sprite.setAlpha(0);
  const Step step = *currentTutorial;
  if (step == Step::collectT4) {
    sprite.setScale(0);
    sprite.run(A::group({A::fadeIn(TutorialsAnimationSeconds), A::scaleTo(1, TutorialsAnimationSeconds)})
                   ->withTiming(plat::Curve::EaseOut));
    return;
  }
  const plat::Point from = step == Step::leftT1    ? plat::Point{p.x + frame.width(), p.y}
                           : step == Step::rightT2 ? plat::Point{p.x - frame.width(), p.y}
                                                   : plat::Point{p.x, p.y - frame.height()};
  sprite.setPosition(from);
  sprite.run(A::group({A::moveTo(p, TutorialsAnimationSeconds), A::fadeIn(TutorialsAnimationSeconds)})
                 ->withTiming(plat::Curve::EaseOut));
}

plat::ActionPtr BHSTutorial::disappearAction() const {
  const plat::Rect& frame = tutorialDelegate->sceneFrame;
  const double t = TutorialsAnimationSeconds;
  plat::ActionPtr leave;
  if (!currentTutorial) {
    leave = A::scaleTo(3, t);
  } else if (*currentTutorial == Step::rightT2) {
    leave = A::moveBy(-frame.width(), 0, t);
  } else if (*currentTutorial == Step::jumpT3) {
    leave = A::moveBy(frame.width(), 0, t);
  } else {
    leave = A::moveBy(0, frame.height(), t);
  }
  return A::group({leave, A::fadeOut(t)})->withTiming(plat::Curve::EaseIn);
}

void BHSTutorial::hideCurrent() {
  if (!textSprite || !tutorialDelegate) {
    auto keep = shared_from_this();  // didHide may release the last reference
    didHide();
    return;
  }
  auto action = disappearAction();
  auto weak = weak_from_this();
  textSprite->run(action, {}, [weak] {
    if (auto tutorial = weak.lock()) tutorial->didHide();
  });
  if (arrowSprite) arrowSprite->run(action);
}

void BHSTutorial::removeSprites() {
  for (auto* sprite : {&textSprite, &arrowSprite}) {
    if (*sprite) (*sprite)->removeFromParent();
    sprite->reset();
  }
}

void BHSTutorial::didHide() {
  removeSprites();
  if (!tutorialDelegate) return;
  if (!currentTutorial) {
    tutorialDelegate->tutorial.reset();  // releases this tutorial once the caller lets go
    return;
  }
  show();
  if (*currentTutorial == Step::jumpT3) {
    wasCollision = false;
    for (auto lane : {BHSRoadPosition::center, BHSRoadPosition::left, BHSRoadPosition::right})
      tutorialDelegate->addTutorialObstacle(lane);
  } else if (*currentTutorial == Step::collectT4) {
    tutorialDelegate->addTutorialPrise();
  }
}
