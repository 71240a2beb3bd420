#include "platform/scene/Physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Log.h"
#include "platform/scene/Node.h"

namespace plat {

namespace {

b2Vec2 metres(Point p) { return {float(p.x / kPointsPerMetre), float(p.y / kPointsPerMetre)}; }
Point points(const b2Vec2& v) { return {double(v.x) * kPointsPerMetre, double(v.y) * kPointsPerMetre}; }

PhysicsBody* bodyOf(b2Fixture* fixture) {
  return reinterpret_cast<PhysicsBody*>(fixture->GetBody()->GetUserData().pointer);
}

double polygonArea(std::span<const Point> corners) {
  double twice = 0;
  for (size_t i = 0; i < corners.size(); ++i) {
    const Point a = corners[i], b = corners[(i + 1) % corners.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twice) / 2;
}

constexpr double kSquarePointsPerSquareMetre = kPointsPerMetre * kPointsPerMetre;
constexpr double kLeastArea = 1e-6;  // square metres: a body smaller than this is taken as having no area

}  // namespace

// ---- PhysicsWorld ----

struct PhysicsWorld::Impl : b2ContactListener, b2ContactFilter {
  b2World world{b2Vec2(0, -9.8f)};
  std::set<PhysicsBody*> attached;
  uint64_t nextSeq = 1;
  std::map<const PhysicsBody*, uint64_t> seq;  // order of joining: the earlier body is a contact's `a`
  struct Pending {
    bool begin;
    PhysicsBodyPtr a, b;
    Point point;
    double impulse = 0;
    const b2Contact* contact;
  };
  std::vector<Pending> pending;
  bool destroying = false;  // bodies leaving the world end their contacts unreported

  Impl() {
    world.SetContactListener(this);
    world.SetContactFilter(this);
  }

  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    const PhysicsBody *a = bodyOf(fa), *b = bodyOf(fb);
    return a->collidesWith(*b) || a->reportsContactWith(*b);
  }
  void PreSolve(b2Contact* c, const b2Manifold*) override {
    if (!bodyOf(c->GetFixtureA())->collidesWith(*bodyOf(c->GetFixtureB()))) c->SetEnabled(false);
  }
  void PostSolve(b2Contact* c, const b2ContactImpulse* impulse) override {
    double sum = 0;
    for (int i = 0; i < impulse->count; ++i) sum += double(impulse->normalImpulses[i]);
    for (auto& p : pending) {
      if (p.contact == c && p.begin) p.impulse = std::max(p.impulse, sum);
    }
  }
  void BeginContact(b2Contact* c) override { record(c, true); }
  void EndContact(b2Contact* c) override {
    if (!destroying) record(c, false);
  }
  void record(b2Contact* c, bool begin) {
    PhysicsBody *a = bodyOf(c->GetFixtureA()), *b = bodyOf(c->GetFixtureB());
    if (!a->reportsContactWith(*b)) return;
    if (seq[b] < seq[a]) std::swap(a, b);
    b2WorldManifold m;
    c->GetWorldManifold(&m);
    const Point at = c->GetManifold()->pointCount > 0
                         ? points(m.points[0])
                         : (points(a->body_->GetPosition()) + points(b->body_->GetPosition())) * 0.5;
    pending.push_back({begin, a->shared_from_this(), b->shared_from_this(), at, 0, c});
  }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
  for (PhysicsBody* body : impl_->attached) {
    body->world_ = nullptr;
    body->body_ = nullptr;
  }
}

void PhysicsWorld::setGravity(Point g) {
  gravity_ = g;
  impl_->world.SetGravity({float(g.x), float(g.y)});
}

void PhysicsWorld::attach(PhysicsBody& body) {
  Node& node = *body.node_;
  b2BodyDef def;
  def.type = body.dynamic_ && body.shape_ != PhysicsBody::Shape::EdgeLoop ? b2_dynamicBody : b2_staticBody;
  body.placedAt_ = node.convert({0, 0}, nullptr);
  body.turnedTo_ = node.zRotation();
  def.position = metres(body.placedAt_);
  def.angle = float(body.turnedTo_);
  def.linearVelocity = metres(body.velocity_);
  def.gravityScale = body.gravity_ ? 1 : 0;
  def.fixedRotation = !body.rotation_;
  def.bullet = body.precise_;
  def.linearDamping = float(body.linearDamping_);
  def.angularDamping = 0.1f;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&body);
  body.body_ = impl_->world.CreateBody(&def);
  body.world_ = this;
  impl_->attached.insert(&body);
  impl_->seq[&body] = impl_->nextSeq++;

  b2FixtureDef fixture;
  fixture.friction = float(body.friction_);
  fixture.restitution = float(body.restitution_);
  fixture.density = body.area_ > 0 ? float(body.mass_.value_or(body.area_) / body.area_) : 1;
  std::vector<b2Vec2> corners;
  for (Point p : body.points_) corners.push_back(metres(p));
  switch (body.shape_) {
    case PhysicsBody::Shape::Circle: {
      b2CircleShape circle;
      circle.m_radius = float(body.radius_ / kPointsPerMetre);
      circle.m_p = corners.front();
      fixture.shape = &circle;
      body.body_->CreateFixture(&fixture);
      return;
    }
    case PhysicsBody::Shape::EdgeLoop: {
      b2ChainShape chain;
      chain.CreateLoop(corners.data(), int32(corners.size()));
      fixture.shape = &chain;
      body.body_->CreateFixture(&fixture);
      return;
    }
    default: {
      b2PolygonShape polygon;
      // Box2D would put a one-metre box in place of a polygon without area.
      if (corners.size() < 3 || !(body.area_ > kLeastArea)) {
        logWarning("physics: a polygon body needs three corners that enclose an area; it has no shape");
        return;
      }
      polygon.Set(corners.data(), int32(std::min<size_t>(corners.size(), b2_maxPolygonVertices)));
      fixture.shape = &polygon;
      body.body_->CreateFixture(&fixture);
      return;
    }
  }
}

void PhysicsWorld::detach(PhysicsBody& body) {
  if (body.body_) {
    impl_->destroying = true;
    impl_->world.DestroyBody(body.body_);
    impl_->destroying = false;
  }
  impl_->attached.erase(&body);
  impl_->seq.erase(&body);
  body.body_ = nullptr;
  body.world_ = nullptr;
  body.velocity_ = {};
}

void PhysicsWorld::step(Node& root, double seconds) {
  std::vector<PhysicsBody*> present;
  std::vector<Node*> stack{&root};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    if (PhysicsBody* b = n->physicsBody()) present.push_back(b);
    for (auto it = n->children().rbegin(); it != n->children().rend(); ++it) stack.push_back(it->get());
  }
  std::vector<PhysicsBody*> gone;
  for (PhysicsBody* b : impl_->attached) {
    if (std::find(present.begin(), present.end(), b) == present.end()) gone.push_back(b);
  }
  for (PhysicsBody* b : gone) detach(*b);
  for (PhysicsBody* b : present) {
    if (b->world_ && b->world_ != this) b->world_->detach(*b);
    if (!b->world_) {
      attach(*b);
      continue;
    }
    const Point at = b->node_->convert({0, 0}, nullptr);
    if (at != b->placedAt_ || b->node_->zRotation() != b->turnedTo_) {
      // A fixed body that its node moves wakes the resting bodies it reaches, so they meet it: Box2D lets a
      // static body pass through sleeping ones unnoticed, a kinematic one not.
      if (b->body_->GetType() == b2_staticBody && b->shape_ != PhysicsBody::Shape::EdgeLoop)
        b->body_->SetType(b2_kinematicBody);
      b->body_->SetTransform(metres(at), float(b->node_->zRotation()));
      b->body_->SetAwake(true);
      b->placedAt_ = at;
      b->turnedTo_ = b->node_->zRotation();
    }
  }

  impl_->world.Step(float(seconds * speed_), 8, 3);

  for (PhysicsBody* b : present) {
    if (!b->body_ || b->body_->GetType() != b2_dynamicBody) continue;
    Node& node = *b->node_;
    const Point at = points(b->body_->GetPosition());
    node.setPosition(node.parent() ? node.parent()->convertFrom(at, nullptr) : at);
    node.setZRotation(double(b->body_->GetAngle()));
    b->placedAt_ = at;
    b->turnedTo_ = node.zRotation();
  }

  auto contacts = std::move(impl_->pending);
  impl_->pending.clear();
  auto delegate = contactDelegate.lock();
  if (!delegate) return;
  for (bool begin : {true, false}) {
    for (const auto& c : contacts) {
      if (c.begin != begin) continue;
      const Contact contact{c.a.get(), c.b.get(), c.point, c.impulse};
      if (begin) {
        delegate->didBegin(contact);
      } else {
        delegate->didEnd(contact);
      }
    }
  }
}

// ---- PhysicsBody ----

PhysicsBody::PhysicsBody(Shape shape, std::vector<Point> points, double radius)
    : shape_(shape), points_(std::move(points)), radius_(radius) {
  switch (shape) {
    case Shape::Circle: area_ = std::numbers::pi * radius * radius / kSquarePointsPerSquareMetre; break;
    case Shape::EdgeLoop: area_ = 0; break;
    default: area_ = polygonArea(points_) / kSquarePointsPerSquareMetre; break;
  }
  if (shape == Shape::EdgeLoop) dynamic_ = false;
}

PhysicsBody::~PhysicsBody() { leaveWorld(); }

void PhysicsBody::leaveWorld() {
  if (world_) world_->detach(*this);
}

PhysicsBodyPtr PhysicsBody::rectangle(Size size, Point c) {
  const double w = size.width / 2, h = size.height / 2;
  return std::make_shared<PhysicsBody>(
      Shape::Rectangle,
      std::vector<Point>{{c.x - w, c.y - h}, {c.x + w, c.y - h}, {c.x + w, c.y + h}, {c.x - w, c.y + h}}, 0);
}

PhysicsBodyPtr PhysicsBody::circle(double radius, Point center) {
  return std::make_shared<PhysicsBody>(Shape::Circle, std::vector<Point>{center}, std::max(0.0, radius));
}

PhysicsBodyPtr PhysicsBody::polygon(std::span<const Point> corners) {
  return std::make_shared<PhysicsBody>(Shape::Polygon, std::vector<Point>(corners.begin(), corners.end()), 0);
}

PhysicsBodyPtr PhysicsBody::edgeLoop(const Rect& r) {
  return std::make_shared<PhysicsBody>(
      Shape::EdgeLoop,
      std::vector<Point>{{r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.maxX(), r.maxY()}, {r.minX(), r.maxY()}}, 0);
}

void PhysicsBody::setDynamic(bool on) {
  dynamic_ = on && shape_ != Shape::EdgeLoop;
  if (body_) body_->SetType(dynamic_ ? b2_dynamicBody : b2_staticBody);
}

void PhysicsBody::setAffectedByGravity(bool on) {
  gravity_ = on;
  if (body_) body_->SetGravityScale(on ? 1 : 0);
}

void PhysicsBody::setAllowsRotation(bool on) {
  rotation_ = on;
  if (body_) body_->SetFixedRotation(!on);
}

void PhysicsBody::setPreciseCollisions(bool on) {
  precise_ = on;
  if (body_) body_->SetBullet(on);
}

void PhysicsBody::setRestitution(double r) {
  restitution_ = r;
  if (body_)
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) f->SetRestitution(float(r));
}

void PhysicsBody::setFriction(double v) {
  friction_ = v;
  if (body_)
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) f->SetFriction(float(v));
}

double PhysicsBody::mass() const { return mass_.value_or(area_); }

void PhysicsBody::setMass(double kg) {
  if (!(kg > 0) || !std::isfinite(kg)) return;
  mass_ = kg;
  applyMass();
}

void PhysicsBody::applyMass() {
  if (!body_ || !(area_ > 0)) return;
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) f->SetDensity(float(mass() / area_));
  body_->ResetMassData();
}

void PhysicsBody::setLinearDamping(double d) {
  linearDamping_ = d;
  if (body_) body_->SetLinearDamping(float(d));
}

void PhysicsBody::setCategory(uint32_t bits) {
  category_ = bits;
  applyFilter();
}

void PhysicsBody::setCollisionMask(uint32_t bits) {
  collision_ = bits;
  applyFilter();
}

void PhysicsBody::setContactTestMask(uint32_t bits) {
  contactTest_ = bits;
  applyFilter();
}

void PhysicsBody::applyFilter() {
  if (body_)
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

Point PhysicsBody::velocity() const { return body_ ? points(body_->GetLinearVelocity()) : velocity_; }

void PhysicsBody::setVelocity(Point v) {
  velocity_ = v;
  if (body_) body_->SetLinearVelocity(metres(v));
}

void PhysicsBody::applyImpulse(Point impulse) {
  if (!dynamic_ || !(mass() > 0)) return;
  if (body_) {
    body_->ApplyLinearImpulseToCenter({float(impulse.x), float(impulse.y)}, true);
    return;
  }
  velocity_ = velocity_ + impulse * (kPointsPerMetre / mass());
}

bool PhysicsBody::collidesWith(const PhysicsBody& o) const {
  return (collision_ & o.category_) != 0 || (o.collision_ & category_) != 0;
}

bool PhysicsBody::reportsContactWith(const PhysicsBody& o) const {
  return (category_ & o.contactTest_) != 0 || (o.category_ & contactTest_) != 0;
}

}  // namespace plat
