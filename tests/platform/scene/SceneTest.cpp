#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "../view/ViewFixture.h"
#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"
#include "platform/draw/Image.h"
#include "platform/scene/Action.h"
#include "platform/scene/Scene.h"
#include "platform/view/Render.h"
#include "platform/view/Window.h"
#include "support/TempDir.h"

namespace {

using plat::Action;
using plat::Node;
using plat::Point;
using plat::Rect;
using plat::Size;
using plat::SpriteNode;
using view_testing::near;

constexpr double kFrame = 1.0 / 60;

// A scene that writes down its frame callbacks and the contacts it is told.
class LogScene : public plat::Scene, public plat::ContactDelegate {
 public:
  using Scene::Scene;
  std::vector<std::string> log;
  int begins = 0, ends = 0;
  void update(double) override { log.push_back("update"); }
  void didEvaluateActions() override { log.push_back("evaluated"); }
  void didSimulatePhysics() override { log.push_back("simulated"); }
  void didBegin(const plat::Contact&) override { ++begins; }
  void didEnd(const plat::Contact&) override { ++ends; }
};

// Takes whatever touches reach it.
struct TouchTaker : plat::Responder {
  int began = 0;
  void touchesBegan(const plat::TouchSet&) override { ++began; }
};
class TouchNode : public SpriteNode {
 public:
  using SpriteNode::SpriteNode;
  int began = 0;
  void touchesBegan(const plat::TouchSet&) override { ++began; }
};

class SceneTest : public view_testing::ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    window = std::make_shared<plat::Window>(Rect(0, 0, 300, 600));
    window->makeKeyAndVisible();
    view = std::make_shared<plat::SceneView>(window->bounds());
    window->addSubview(view);
    drain();
  }
  std::shared_ptr<LogScene> present(Size size = {300, 600}) {
    auto scene = std::make_shared<LogScene>(size);
    scene->setAnchorPoint({0.5, 0.5});
    scene->physicsWorld().contactDelegate = scene;
    view->present(scene);
    return scene;
  }
  std::shared_ptr<SpriteNode> sprite(plat::Node& parent, Point at, Size size = {20, 20}) {
    auto node = std::make_shared<SpriteNode>(plat::Color::white(), size);
    node->setPosition(at);
    parent.addChild(node);
    return node;
  }
  // A fixed floor of category 1 under the middle, and gravity of -6.
  std::shared_ptr<SpriteNode> fixedFloor(plat::Scene& scene) {
    scene.physicsWorld().setGravity({0, -6});
    auto floor = sprite(scene, {0, -100}, {300, 20});
    floor->setPhysicsBody(plat::PhysicsBody::rectangle({300, 20}));
    floor->physicsBody()->setDynamic(false);
    floor->physicsBody()->setCategory(1);
    return floor;
  }
  std::shared_ptr<plat::Window> window;
  std::shared_ptr<plat::SceneView> view;
};

TEST_F(SceneTest, EachFrameRunsInOrderAndTheBlocksItPostsRunBeforeTheNextFrame) {
  auto scene = present();
  auto node = sprite(*scene, {0, 0});
  node->run(Action::repeatForever(Action::run([&] { scene->log.push_back("action"); })));
  node->run(Action::run([&] {
    for (int i = 0; i < 30; ++i) plat::dispatch::main([&, i] { scene->log.push_back("block " + std::to_string(i)); });
  }));
  advance(kFrame);
  advance(kFrame);
  std::vector<std::string> want{"update", "action", "evaluated", "simulated"};
  for (int i = 0; i < 30; ++i) want.push_back("block " + std::to_string(i));
  for (auto s : {"update", "action", "evaluated", "simulated"}) want.push_back(s);
  EXPECT_EQ(scene->log, want);
}

TEST_F(SceneTest, APausedHiddenOrWindowlessViewAsksForNoFrames) {
  auto scene = present();
  drain();
  const double none = std::numeric_limits<double>::infinity();
  EXPECT_LE(plat::RunLoop::main().secondsUntilNextEvent(), kFrame + 1e-9);
  view->setPaused(true);
  drain();
  EXPECT_EQ(plat::RunLoop::main().secondsUntilNextEvent(), none);
  view->setPaused(false);
  view->setHidden(true);
  drain();
  EXPECT_EQ(plat::RunLoop::main().secondsUntilNextEvent(), none);
  view->setHidden(false);
  view->removeFromSuperview();
  drain();
  EXPECT_EQ(plat::RunLoop::main().secondsUntilNextEvent(), none);
  advance(1);
  EXPECT_TRUE(scene->log.empty());
  window->addSubview(view);
  advance(kFrame);
  EXPECT_EQ(scene->log.front(), "update");
}

TEST_F(SceneTest, ActionsKeepTheirTimesOnTheSceneClock) {
  auto scene = present();
  auto a = sprite(*scene, {0, 0}), b = sprite(*scene, {0, 0}), c = sprite(*scene, {0, 0});
  std::vector<std::string> done;
  a->run(Action::sequence({Action::moveBy(100, 0, 1), Action::fadeOut(0.5)}), "", [&] { done.push_back("a"); });
  b->run(Action::group({Action::moveTo({0, 50}, 0.5), Action::scaleTo(2, 1.5)}), "", [&] { done.push_back("b"); });
  c->run(Action::repeat(Action::moveBy(10, 0, 0.25), 3), "", [&] { done.push_back("c"); });
  advance(0.5);
  EXPECT_NEAR(a->position().x, 50, 1e-6);
  EXPECT_NEAR(b->position().y, 50, 1e-6);
  EXPECT_NEAR(c->position().x, 20, 1e-6);
  advance(0.5);
  EXPECT_NEAR(a->position().x, 100, 1e-6);
  EXPECT_DOUBLE_EQ(a->alpha(), 1);
  EXPECT_EQ(done, std::vector<std::string>{"c"});
  EXPECT_NEAR(c->position().x, 30, 1e-6) << "three passes, then it stops";
  advance(0.5);
  EXPECT_DOUBLE_EQ(a->alpha(), 0);
  EXPECT_DOUBLE_EQ(b->xScale(), 2);
  EXPECT_EQ(done, (std::vector<std::string>{"c", "a", "b"})) << "completions in the order the actions were run";
  EXPECT_FALSE(a->hasActions() || b->hasActions() || c->hasActions());
}

TEST_F(SceneTest, AKeyedActionReplacesTheOldOneWithoutItsCompletion) {
  auto scene = present();
  auto node = sprite(*scene, {0, 0});
  std::vector<std::string> done;
  node->run(Action::moveBy(100, 0, 1), "move", [&] { done.push_back("first"); });
  advance(0.5);
  node->run(Action::moveBy(0, 100, 1), "move", [&] { done.push_back("second"); });
  advance(1);
  EXPECT_NEAR(node->position().x, 50, 1e-6);
  EXPECT_NEAR(node->position().y, 100, 1e-6);
  EXPECT_EQ(done, std::vector<std::string>{"second"});
  node->run(Action::wait(1), "w", [&] { done.push_back("removed"); });
  node->removeAction("w");
  advance(2);
  EXPECT_EQ(done, std::vector<std::string>{"second"});
}

TEST_F(SceneTest, AnAnimationShowsEachFrameInTurnAndRestoresThePicture) {
  plat::ImageCatalog::shared().setForTesting({{"a", {10, 10}}, {"f0", {20, 20}}, {"f1", {20, 20}}});
  auto scene = present();
  auto node = std::make_shared<SpriteNode>(plat::Texture::named("a"));
  scene->addChild(node);
  auto atlas = plat::TextureAtlas::named("Frames");
  node->run(Action::animate({atlas->texture("f0"), atlas->texture("f1")}, 0.1, true, true));
  auto shown = [&] { return node->texture()->name(); };
  advance(0.05);
  EXPECT_EQ(shown(), "f0");
  EXPECT_EQ(node->size(), (Size{20, 20}));
  advance(0.1);
  EXPECT_EQ(shown(), "f1");
  advance(0.1);
  EXPECT_EQ(shown(), "a");
  EXPECT_EQ(node->size(), (Size{10, 10}));
}

TEST_F(SceneTest, ABoxFallsOntoTheFloorTouchesItOnceAndRests) {
  auto scene = present();
  auto floor = fixedFloor(*scene);
  floor->physicsBody()->setRestitution(0);  // Box2D takes the bouncier of the two
  auto box = sprite(*scene, {0, 100});
  box->setPhysicsBody(plat::PhysicsBody::rectangle({20, 20}));
  box->physicsBody()->setCategory(2);
  box->physicsBody()->setContactTestMask(1);
  box->physicsBody()->setRestitution(0);
  advance(4);
  EXPECT_EQ(scene->begins, 1);
  EXPECT_EQ(scene->ends, 0);
  // On the floor's top, less the thin skin Box2D keeps around each box.
  EXPECT_NEAR(box->position().y, -80, 3.0);
  EXPECT_NEAR(box->physicsBody()->velocity().y, 0, 1.0);
}

TEST_F(SceneTest, AFixedBodyThatItsNodeMovesMeetsABodyAtRest) {
  auto scene = present();
  fixedFloor(*scene);
  auto box = sprite(*scene, {0, -80});
  box->setPhysicsBody(plat::PhysicsBody::rectangle({20, 20}));
  box->physicsBody()->setCategory(2);
  box->physicsBody()->setCollisionMask(1);
  box->physicsBody()->setContactTestMask(4);
  advance(3);  // long enough for the box to fall asleep on the floor
  const int restingBegins = scene->begins;
  auto passer = sprite(*scene, {-120, -80});
  passer->setPhysicsBody(plat::PhysicsBody::rectangle({20, 20}));
  passer->physicsBody()->setDynamic(false);
  passer->physicsBody()->setCategory(4);
  passer->physicsBody()->setCollisionMask(0);
  passer->run(plat::Action::moveTo({120, -80}, 1));
  advance(1.5);
  EXPECT_EQ(scene->begins, restingBegins + 1) << "the box is woken and told";
  EXPECT_EQ(scene->ends, 1);
  EXPECT_NEAR(box->position().x, 0, 0.5) << "and nothing pushed it";
}

TEST_F(SceneTest, MasksSayWhichContactsAreToldAndWhichBodiesCollide) {
  struct Case {
    uint32_t floorCategory, floorCollision, floorTest, boxCategory, boxCollision, boxTest;
    bool told, collide;
  };
  const Case cases[] = {
      {1, 0, 0, 2, 1, 0, false, true},  // the box collides with the floor's category
      {1, 2, 0, 2, 0, 0, false, true},  // one side is enough to collide both ways
      {1, 0, 2, 2, 0, 0, true, false},  // told, but the box passes through
      {1, 0, 0, 2, 0, 1, true, false},  // told from the other side
      {1, 2, 0, 2, 0, 1, true, true},  {1, 0, 0, 2, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    auto scene = present();
    scene->physicsWorld().setGravity({0, -6});
    auto floor = sprite(*scene, {0, -100}, {300, 20});
    floor->setPhysicsBody(plat::PhysicsBody::rectangle({300, 20}));
    auto& f = *floor->physicsBody();
    f.setDynamic(false);
    f.setCategory(c.floorCategory);
    f.setCollisionMask(c.floorCollision);
    f.setContactTestMask(c.floorTest);
    auto box = sprite(*scene, {0, 0});
    box->setPhysicsBody(plat::PhysicsBody::rectangle({20, 20}));
    auto& b = *box->physicsBody();
    b.setCategory(c.boxCategory);
    b.setCollisionMask(c.boxCollision);
    b.setContactTestMask(c.boxTest);
    advance(2);
    SCOPED_TRACE(testing::Message() << c.floorCategory << "/" << c.floorCollision << "/" << c.floorTest << " and "
                                    << c.boxCategory << "/" << c.boxCollision << "/" << c.boxTest);
    EXPECT_EQ(scene->begins > 0, c.told);
    EXPECT_EQ(box->position().y > -90, c.collide);
  }
}

TEST_F(SceneTest, TheSameImpulseTakesTheSamePathOnEveryRun) {
  auto path = [&] {
    auto scene = present();
    scene->physicsWorld().setGravity({0, -6});
    auto ball = sprite(*scene, {0, -200});
    ball->setPhysicsBody(plat::PhysicsBody::circle(10));
    ball->physicsBody()->setMass(2);
    auto rim = sprite(*scene, {15, 60}, {10, 10});
    rim->setPhysicsBody(plat::PhysicsBody::circle(5));
    rim->physicsBody()->setDynamic(false);
    ball->physicsBody()->applyImpulse({1, 12});
    std::vector<Point> points;
    view->setPaused(true);  // frame by frame, whatever the timer
    for (int i = 0; i < 120; ++i) {
      view->stepFrame();
      points.push_back(ball->position());
    }
    return points;
  };
  const auto first = path();
  EXPECT_GT(first[30].y, -200) << "it was thrown up";
  EXPECT_EQ(path(), first);
}

TEST_F(SceneTest, PointsConvertThroughScaledAndTurnedParents) {
  auto scene = present();
  auto parent = std::make_shared<Node>();
  parent->setPosition({100, 50});
  parent->setScale(2);
  parent->setZRotation(std::numbers::pi / 2);
  scene->addChild(parent);
  auto child = std::make_shared<Node>();
  child->setPosition({10, 0});
  parent->addChild(child);
  EXPECT_TRUE(near(child->convert({0, 0}, nullptr), {100, 70}, 1e-9)) << "turned a quarter anticlockwise";
  EXPECT_TRUE(near(scene->convert({100, 70}, child.get()), {0, 0}, 1e-9));
  EXPECT_TRUE(near(child->convertFrom({0, 0}, parent.get()), {-10, 0}, 1e-9));
  // The view's y runs down from its top; the scene's up from its centre here.
  EXPECT_TRUE(near(view->convertFromScene({0, 0}), {150, 300}));
  EXPECT_TRUE(near(view->convertToScene({150, 0}), {0, 300}));
}

TEST_F(SceneTest, ATouchReachesTheTopInteractiveNodeElseTheViewsNextResponder) {
  auto scene = present();
  TouchTaker screen;
  view->setNextResponder(&screen);
  auto below = std::make_shared<TouchNode>(plat::Color::white(), Size{100, 100});
  auto above = std::make_shared<TouchNode>(plat::Color::white(), Size{100, 100});
  auto cover = std::make_shared<TouchNode>(plat::Color::white(), Size{100, 100});
  below->setZPosition(1);
  above->setZPosition(2);
  cover->setZPosition(3);
  below->setUserInteractionEnabled(true);
  above->setUserInteractionEnabled(true);
  for (auto& n : {above, below, cover}) scene->addChild(n);  // sibling order does not count, z does
  view_testing::tap(*window, {150, 300});
  EXPECT_EQ(above->began, 1);
  EXPECT_EQ(below->began + cover->began, 0);
  EXPECT_EQ(screen.began, 0);
  view_testing::tap(*window, {10, 10});
  EXPECT_EQ(screen.began, 1) << "nothing there: the scene passes it on";
}

TEST_F(SceneTest, ASceneWithPlaceholderPicturesRendersToPng) {
  plat::ImageCatalog::shared().setForTesting({{"grid_0", {60, 60}}});
  auto scene = present();
  scene->setBackgroundColor(plat::Color::black());
  auto picture = std::make_shared<SpriteNode>(plat::TextureAtlas::named("Grid")->texture("grid_0"));
  picture->setPosition({0, 100});
  scene->addChild(picture);
  auto label = std::make_shared<plat::LabelNode>("DINPro-Black");
  label->setText("Score");
  label->setFontColor(plat::Color::white());
  label->setPosition({0, -100});
  scene->addChild(label);
  auto shape = plat::ShapeNode::fromPath(plat::Path::rect({-50, -250, 100, 20}));
  shape->setFillColor(plat::Color{1, 0, 0, 1});
  scene->addChild(shape);
  advance(kFrame);
  testing_support::TempDir dir;
  ASSERT_TRUE(plat::Renderer::writePng(*view, dir / "scene.png"));
  auto image = plat::Renderer::snapshot(*view, 1);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixel({5, 5}), plat::Color::black());
  EXPECT_NE(image->pixel({150, 200}), plat::Color::black()) << "the placeholder card";
  EXPECT_EQ(image->pixel({150, 540}), (plat::Color{1, 0, 0, 1})) << "the shape, y flipped";
}

}  // namespace
