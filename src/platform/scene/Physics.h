#pragma once
// Physics of sprite scenes on Box2D: 150 points are one metre, masses in kilograms, impulses in newton-seconds,
// gravity in metres per second squared. A body moves its node (position and rotation; the node's scale does not
// change the body); setting the node's position moves the body there.
//
// Masks are 32-bit. A contact is reported when one body's category meets the other's contact-test mask; two
// bodies collide when one's collision mask meets the other's category (Box2D cannot collide one way, so either
// side is enough). Contacts are delivered after the step, every begin before any end.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "platform/core/Geometry.h"

class b2Body;
class b2World;

namespace plat {

class Node;
class Scene;
class PhysicsBody;
class PhysicsWorld;
using PhysicsBodyPtr = std::shared_ptr<PhysicsBody>;

constexpr double kPointsPerMetre = 150;

struct Contact {
  PhysicsBody* a = nullptr;
  PhysicsBody* b = nullptr;
  Point point;         // in scene coordinates
  double impulse = 0;  // newton-seconds the step's collision exchanged (0 when they did not collide)
};

class ContactDelegate {
 public:
  virtual ~ContactDelegate() = default;
  virtual void didBegin(const Contact&) {}
  virtual void didEnd(const Contact&) {}
};

class PhysicsBody : public std::enable_shared_from_this<PhysicsBody> {
 public:
  // In the node's coordinates (points). A polygon is made convex (at most 8 corners); fewer than 3 distinct
  // corners give a body without a shape, logged. An edge loop is a static outline.
  static PhysicsBodyPtr rectangle(Size, Point center = {});
  static PhysicsBodyPtr circle(double radius, Point center = {});
  static PhysicsBodyPtr polygon(std::span<const Point>);
  static PhysicsBodyPtr edgeLoop(const Rect&);
  ~PhysicsBody();
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;

  bool dynamic() const { return dynamic_; }
  void setDynamic(bool);
  bool affectedByGravity() const { return gravity_; }
  void setAffectedByGravity(bool);
  bool allowsRotation() const { return rotation_; }
  void setAllowsRotation(bool);
  // Checked continuously against every other body, so that a fast body does not pass through a thin one.
  bool preciseCollisions() const { return precise_; }
  void setPreciseCollisions(bool);
  double restitution() const { return restitution_; }
  void setRestitution(double);
  double friction() const { return friction_; }
  void setFriction(double);
  // Kilograms: the area in square metres until set.
  double mass() const;
  void setMass(double);
  double area() const { return area_; }  // square metres
  double linearDamping() const { return linearDamping_; }
  void setLinearDamping(double);
  uint32_t category() const { return category_; }
  void setCategory(uint32_t);
  uint32_t collisionMask() const { return collision_; }
  void setCollisionMask(uint32_t);
  uint32_t contactTestMask() const { return contactTest_; }
  void setContactTestMask(uint32_t);
  // Points per second. A body that leaves the world comes back at rest.
  Point velocity() const;
  void setVelocity(Point);
  void applyImpulse(Point newtonSeconds);

  Node* node() const { return node_; }

  bool collidesWith(const PhysicsBody& other) const;
  bool reportsContactWith(const PhysicsBody& other) const;

  enum class Shape { Rectangle, Circle, Polygon, EdgeLoop };
  PhysicsBody(Shape, std::vector<Point> points, double radius);  // use the factories

 private:
  friend class Node;
  friend class PhysicsWorld;
  void leaveWorld();  // back at rest, out of any world
  void applyFilter();
  void applyMass();

  Shape shape_;
  std::vector<Point> points_;  // rectangle and edge loop: four corners; polygon: its corners; circle: the centre
  double radius_ = 0;
  double area_ = 0;
  std::optional<double> mass_;
  bool dynamic_ = true, gravity_ = true, rotation_ = true, precise_ = false;
  double restitution_ = 0.2, friction_ = 0.2, linearDamping_ = 0.1;
  uint32_t category_ = 0xFFFFFFFF, collision_ = 0xFFFFFFFF, contactTest_ = 0;
  Point velocity_;
  Node* node_ = nullptr;
  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  Point placedAt_;  // where the world last put the node (scene coordinates)
  double turnedTo_ = 0;
};

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Point gravity() const { return gravity_; }
  void setGravity(Point);
  // Multiplies the time of each step.
  double speed() const { return speed_; }
  void setSpeed(double s) { speed_ = s; }
  std::weak_ptr<ContactDelegate> contactDelegate;

  // The scene's frame: brings the bodies of `root`'s tree into the world (and takes out those that left it),
  // moves the world on by `seconds` × speed with 8 velocity and 3 position iterations, moves the nodes, then
  // delivers the contacts of the step. Bodies removed by a delegate stay until the next step.
  void step(Node& root, double seconds);

  struct Impl;

 private:
  void attach(PhysicsBody&);
  void detach(PhysicsBody&);
  friend class PhysicsBody;
  Point gravity_{0, -9.8};
  double speed_ = 1;
  std::unique_ptr<Impl> impl_;
};

}  // namespace plat
