// The basketball scene files, "GameSceneiPhone" and "GameSceneiPad": every node the game finds by name, with
// its picture, place, depth and body. The origin is the scene's centre. The ring stands at y 95, so a ball armed
// above 127 falls onto the rims and counts once it leaves the ring below 87; the ball rests at the tutorial hand's
// rest (-215 on a phone, -251 on a tablet), and every throw's impulse (700 and 800) lifts it above the ring.
#include "minigames/BHBasketballGameScene.h"

namespace {

struct Layout {
  plat::Size size;
  double ballY, ballMass, iconsY, labelsX, captionY, countY, labelSize, captionSize, scale;
};

constexpr Layout kPhone{{375, 667}, -215, 90, -300, 120, 300, 270, 28, 14, 1};
constexpr Layout kPad{{600, 800}, -251, 96, -365, 200, 360, 325, 36, 18, 1.3};
constexpr double kRingY = 95, kRimX = 42;
const plat::Color kLabelColor = plat::Color::rgb255(60, 32, 16);

std::shared_ptr<plat::SpriteNode> add(plat::Scene& scene, std::string name, std::string picture, plat::Size size,
                                      plat::Point at, double z, double alpha = 1) {
  auto node = picture.empty() ? std::make_shared<plat::SpriteNode>(plat::Color::clear(), size)
                              : std::make_shared<plat::SpriteNode>(plat::Texture::named(picture), size);
  node->setName(std::move(name));
  node->setPosition(at);
  node->setZPosition(z);
  node->setAlpha(alpha);
  scene.addChild(node);
  return node;
}

// A fixed body that touches nothing until the game gives it its categories.
void still(plat::SpriteNode& node, plat::PhysicsBodyPtr body) {
  body->setDynamic(false);
  body->setCategory(0);
  body->setCollisionMask(0);
  node.setPhysicsBody(std::move(body));
}

void label(plat::Scene& scene, std::string name, std::string text, double size, plat::Point at) {
  auto node = std::make_shared<plat::LabelNode>("DINPro-Black");
  node->setName(std::move(name));
  node->setText(std::move(text));
  node->setFontSize(size);
  node->setFontColor(kLabelColor);
  node->setPosition(at);
  node->setZPosition(6);
  scene.addChild(node);
}

plat::ScenePtr build(const Layout& l) {
  auto scene = std::make_shared<BHBasketballGameScene>(l.size);
  scene->setAnchorPoint({0.5, 0.5});
  scene->physicsWorld().setGravity({0, -9.8});
  auto& s = *scene;
  const double k = l.scale, w = l.size.width;
  add(s, "wall", "room_0", l.size, {0, 0}, -10);
  add(s, "backboard", "basketball_scene_backboard", {180 * k, 120 * k}, {0, kRingY + 55 * k}, 0);
  add(s, "bong", "basketball_scene_bong", {110 * k, 200 * k}, {0, kRingY - 70 * k}, 0);
  add(s, "ashes", "", {60 * k, 30 * k}, {0, kRingY + 5}, 1);
  auto smoke = std::make_shared<plat::TileMapNode>(3, 4, plat::Size{40 * k, 40 * k});
  smoke->setName("smoke");
  smoke->fill(plat::Texture::named("basketball_smoke"));
  smoke->setZPosition(2);
  smoke->setAlpha(0);
  s.addChild(smoke);

  still(*add(s, "top_ring", "basketball_scene_ring", {100, 14}, {0, kRingY}, 4), plat::PhysicsBody::rectangle({70, 4}));
  still(*add(s, "left_rim", "", {8, 8}, {-kRimX, kRingY}, 4), plat::PhysicsBody::circle(4));
  still(*add(s, "right_rim", "", {8, 8}, {kRimX, kRingY}, 4), plat::PhysicsBody::circle(4));
  still(*add(s, "bottom_ring", "basket_grid_0", {84, 60}, {0, kRingY - 35}, 4), plat::PhysicsBody::rectangle({60, 4}));
  // The ball joins the world after the hoop, so a contact names the hoop's body first.
  auto ball = add(s, "ball", "ball_default", {60, 60}, {0, l.ballY}, 5);
  auto body = plat::PhysicsBody::circle(30);
  body->setMass(l.ballMass);
  body->setAffectedByGravity(false);
  body->setCategory(2);
  body->setCollisionMask(0);
  ball->setPhysicsBody(body);

  label(s, "points", "POINTS", l.captionSize, {-l.labelsX, l.captionY});
  label(s, "score", "0", l.labelSize, {-l.labelsX, l.countY});
  label(s, "best_score", "BEST", l.captionSize, {l.labelsX, l.captionY});
  label(s, "best_score_count", "0", l.labelSize, {l.labelsX, l.countY});
  add(s, "streak", "basketball_streak", {150 * k, 60 * k}, {0, 0}, 6);
  add(s, "x2multiplier", "basketball_x2", {60 * k, 40 * k}, {l.labelsX, l.countY - 50 * k}, 6);
  for (int i = 0; i < 6; ++i)
    add(s, "miss_ball_" + std::to_string(i), "icon_miss_ball", {22 * k, 22 * k}, {(i - 2.5) * 24 * k, l.iconsY}, 6);

  add(s, "aimShoot", "basketball_arrow_aim", {30 * k, 280 * k}, {0, l.ballY + 170 * k}, 7, 0);
  add(s, "shoot", "basketball_arrow_short", {30 * k, 90 * k}, {0, l.ballY + 80 * k}, 7, 0);
  add(s, "missShoot", "basketball_arrow_bounce", {90 * k, 300 * k}, {30 * k, l.ballY + 180 * k}, 7, 0);
  add(s, "clearShoot", "basketball_arrow_clean", {30 * k, 300 * k}, {0, l.ballY + 180 * k}, 7, 0);
  auto line = std::make_shared<plat::TileMapNode>(15, 1, plat::Size{w / 15, 4});
  line->setName("line");
  line->setTileGroups({plat::Texture::named("basketball_line_dash"), plat::Texture::named("basketball_line_solid")});
  line->fill(line->tileGroups().front());
  line->setPosition({0, -120});
  line->setZPosition(7);
  line->setAlpha(0);
  s.addChild(line);
  add(s, "hand", "tutorial_hand", {50 * k, 60 * k}, {25 * k, l.ballY}, 10, 0);

  auto overlay = std::make_shared<plat::SpriteNode>(plat::Color::black(), l.size);
  overlay->setName("overlay");
  overlay->setZPosition(20);
  overlay->setAlpha(0);
  s.addChild(overlay);
  add(s, "game", "basketball_game_text", {260 * k, 70 * k}, {-w, 40 * k}, 21);
  add(s, "over", "basketball_over_text", {260 * k, 70 * k}, {w, -40 * k}, 21);
  return scene;
}

}  // namespace

void BHBasketballGameScene::defineSceneFiles() {
  plat::Scenes::define("GameSceneiPhone", [] { return build(kPhone); });
  plat::Scenes::define("GameSceneiPad", [] { return build(kPad); });
}
