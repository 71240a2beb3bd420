// A sprite scene's frame: 300 sprites running actions, 30 of them with bodies bouncing in a box, stepped and drawn
// warm into a 750 x 1334 pixel frame. Each part alternates with its floor: the scene's step with a bare Box2D world
// of the same bodies stepped alike, the scene's drawing with compositing the same bitmaps at the same places, and
// the whole frame with both floors.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "platform/draw/Image.h"
#include "platform/draw/Painter.h"
#include "platform/scene/Action.h"
#include "platform/scene/Scene.h"
#include "platform/view/Render.h"

namespace {

using bench_support::Canvas;

using bench_support::kScale;
constexpr int kWidth = 375, kHeight = 667, kSprites = 300, kBodies = 30;
constexpr double kRadius = 12;

struct World {
  std::shared_ptr<plat::SceneView> view = std::make_shared<plat::SceneView>(plat::Rect(0, 0, kWidth, kHeight));
  std::shared_ptr<plat::Scene> scene = std::make_shared<plat::Scene>(plat::Size{kWidth, kHeight});
  std::vector<plat::ImagePtr> pictures;

  World() {
    scene->setAnchorPoint({0.5, 0.5});
    scene->physicsWorld().setGravity({0, -6});
    auto box = std::make_shared<plat::Node>();
    box->setPhysicsBody(plat::PhysicsBody::edgeLoop(scene->visibleRect()));
    scene->addChild(box);
    for (int i = 0; i < 10; ++i)
      pictures.push_back(plat::Image::placeholder("sprite " + std::to_string(i), {2 * kRadius, 2 * kRadius}));
    for (int i = 0; i < kSprites; ++i) {
      auto sprite = std::make_shared<plat::SpriteNode>(plat::Texture::fromImage(pictures[i % pictures.size()]));
      sprite->setPosition({double(i % 15) * 24 - 170, double(i / 15) * 30 - 300});
      if (i < kBodies) {
        sprite->setPhysicsBody(plat::PhysicsBody::circle(kRadius));
        sprite->physicsBody()->setRestitution(0.9);
      } else {
        sprite->run(plat::Action::repeatForever(
            plat::Action::sequence({plat::Action::moveBy(10, 0, 0.5), plat::Action::moveBy(-10, 0, 0.5)})));
        sprite->run(plat::Action::repeatForever(plat::Action::rotateBy(1, 1)));
      }
      scene->addChild(sprite);
    }
    view->present(scene);
    view->setPaused(true);  // frames come from the benchmark
  }
};

World& world() {
  static World w;
  return w;
}

// The same bodies in a bare Box2D world.
struct BareWorld {
  b2World bare{b2Vec2(0, -6)};
  BareWorld() {
    const float w = float(kWidth / plat::kPointsPerMetre / 2), h = float(kHeight / plat::kPointsPerMetre / 2);
    b2BodyDef def;
    b2Body* box = bare.CreateBody(&def);
    b2Vec2 corners[] = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
    b2ChainShape chain;
    chain.CreateLoop(corners, 4);
    box->CreateFixture(&chain, 0);
    for (int i = 0; i < kBodies; ++i) {
      b2BodyDef d;
      d.type = b2_dynamicBody;
      d.position = {float((i % 15) * 24 - 170) / 150.f, float((i / 15) * 30 - 300) / 150.f};
      b2Body* body = bare.CreateBody(&d);
      b2CircleShape circle;
      circle.m_radius = float(kRadius / plat::kPointsPerMetre);
      b2FixtureDef f;
      f.shape = &circle;
      f.density = 1;
      f.restitution = 0.9f;
      body->CreateFixture(&f);
    }
  }
  void operator()() { bare.Step(1.f / 60, 8, 3); }
};

// The sprites' bitmaps drawn where the scene draws them, with nothing else.
struct Composite {
  Canvas c;
  void operator()() {
    plat::Painter p(c.cr);
    auto& w = world();
    p.translate(kWidth / 2.0, kHeight / 2.0);
    p.scale(1, -1);
    for (const auto& child : w.scene->children()) {
      auto* sprite = dynamic_cast<plat::SpriteNode*>(child.get());
      if (!sprite) continue;
      plat::Painter::Saved saved(p);
      p.concat(sprite->toParent());
      p.drawImage(*sprite->texture()->image(), plat::Rect(-kRadius, -kRadius, 2 * kRadius, 2 * kRadius));
    }
  }
};

void BM_SceneStep(benchmark::State& state) {
  auto& w = world();
  BareWorld bare;
  bench_support::alternate(
      state, [&] { w.view->stepFrame(); }, bare);
}
BENCHMARK(BM_SceneStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SceneDraw(benchmark::State& state) {
  auto& w = world();
  Canvas c;
  Composite composite;
  bench_support::alternate(
      state, [&] { c.render(*w.view); }, composite);
}
BENCHMARK(BM_SceneDraw)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SceneFrame(benchmark::State& state) {
  auto& w = world();
  Canvas c;
  BareWorld bare;
  Composite composite;
  bench_support::alternate(
      state,
      [&] {
        w.view->stepFrame();
        c.render(*w.view);
      },
      [&] {
        bare();
        composite();
      });
}
BENCHMARK(BM_SceneFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::runWithRatios(
      argc, argv,
      {{"scene step (300 sprites' actions, 30 bodies) / bare Box2D step", "BM_SceneStep"},
       {"scene drawn warm / composite of its bitmaps", "BM_SceneDraw"},
       {"whole scene frame / bare step and composite", "BM_SceneFrame"}});
}
