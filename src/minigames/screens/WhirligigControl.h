#pragma once
// The spinning wheel of the weed of fortune: one wedge per prize on the wheel picture, turned by a finger, flung,
// or spun by itself; it slows down frame by frame, snaps a wedge's middle under the pointer at the top and then
// reports the wedge there (selectedIndex) with a value-changed event, but only after a real spin (more than 8
// slowing frames): taps and short drags report nothing. A tick (sound and a light tap in the hand) marks every
// wedge that passes the pointer. Nothing is decided before the spin: the prize is whatever wedge it stops on.
//
// Angles are radians, clockwise on screen, zero to the right; the wheel's rotation θ is read back from the
// transform of whirligigView. The slowing and the snap each run on a 60-per-second step on the main run loop
// (common modes, so the wheel keeps turning while the player scrolls) that ends when its motion does: a wheel at
// rest asks for no frames. Main thread.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Geometry.h"
#include "platform/view/Controls.h"
#include "platform/view/ImageView.h"
#include "platform/view/Layer.h"

namespace plat {
class Timer;
}

enum class WhirligigStatus { idle, decelerating, snapping };

// Draws a wedge's outline.
class WhirligigWedgeShape : public plat::ShapeLayer {};

class WhirligigWedgeImageView : public plat::ImageView {
 public:
  using plat::ImageView::ImageView;

  // The wedge's picture.
  std::string imageName;
  // The rotation the picture got when the wheel was built.
  plat::AffineTransform defaultTransform;
};

// One wedge: created with a zero frame at the wheel picture's origin and not clipping, so its shape and its
// picture are placed in the wheel's coordinates.
class WhirligigWedge : public plat::View {
 public:
  WhirligigWedge();

  std::shared_ptr<WhirligigWedgeShape> shape = std::make_shared<WhirligigWedgeShape>();
  std::shared_ptr<WhirligigWedgeImageView> imageview = std::make_shared<WhirligigWedgeImageView>();
};

class WhirligigControlDataSource {
 public:
  virtual ~WhirligigControlDataSource() = default;
  // How many wedges the wheel has; fewer than 2 builds no wheel.
  virtual size_t numberOfWedges() = 0;
  // A new wedge for `index` (below numberOfWedges) with its picture's name set.
  virtual std::shared_ptr<WhirligigWedge> wedgeAtIndex(size_t index) = 0;
};

class WhirligigControlDelegate {
 public:
  virtual ~WhirligigControlDelegate() = default;
  // Whether the wheel turns: set while it moves, cleared when a snap ends.
  virtual void setWheelIsSpining(bool spinning) = 0;
};

class WhirligigControl : public plat::Control {
 public:
  static constexpr double kCircleRadians = 6.283185307179586;
  // The pointer stands at the top of the wheel.
  static constexpr double kSnappingPositionRadians = 1.5707963267948966;
  static constexpr double kFramesPerSecond = 60;
  // Velocity kept from one slowing frame to the next, and the speed (radians a second) at which slowing gives way
  // to the snap.
  static constexpr double kDeceleration = 0.98;
  static constexpr double kStopVelocity = 0.6;
  // Frames of the snap, and how close to its destination it ends.
  static constexpr int kSnapFrames = 10;
  static constexpr double kSnapTolerance = 0.001;
  // A spin reports only after more slowing frames than this.
  static constexpr int kReportAfterSteps = 8;
  // Touches closer than this to the centre do not turn the wheel.
  static constexpr double kDeadCentre = 30;
  // A release with less turn than this between the last two moves is no fling.
  static constexpr double kFlingDeadZone = 0.1;
  static constexpr double kMaxVelocity = 40;
  // The wheel picture, drawn when it is missing.
  static constexpr char kWheelPicture[] = "weed_of_fortune";
  // A wedge's picture shows at this share of its size, turned a quarter left, on the ray through the wedge's
  // middle: its anchor lies this many widths right of its left edge, at the wheel's centre.
  static constexpr double kWedgePictureScale = 0.42;
  static constexpr double kWedgeAnchorX = 2.6;
  // A missing wedge picture is drawn as its named card, this many wheel radii a side before the scale, so that it
  // fills the outer part of its wedge on a wheel of any size.
  static constexpr double kWedgePlaceholderRadii = 0.75;

  WhirligigControl();
  explicit WhirligigControl(const plat::Rect& frame);
  ~WhirligigControl() override;

  std::weak_ptr<WhirligigControlDataSource> dataSource;
  std::weak_ptr<WhirligigControlDelegate> delegate;

  // The wheel picture; the wedges are its subviews, and it is the view that turns.
  std::shared_ptr<plat::ImageView> whirligigView;
  std::optional<size_t> numberOfWedges;
  std::optional<double> radiansPerWedge;
  std::optional<double> startTrackingTime, endTrackingTime;
  std::optional<double> previousTouchRadians, currentTouchRadians, startTouchRadians;
  bool currentlyDetectingTap = false;
  WhirligigStatus currentStatus = WhirligigStatus::idle;
  std::optional<double> currentDecelerationVelocity;
  std::optional<double> snapDestinationRadians;
  std::optional<double> snapIncrementRadians;
  // The wedge under the pointer after the last snap.
  int64_t selectedIndex = 0;
  // Frames slowed since the last touch ended.
  int decelerationSteps = 0;
  // The wedge of the last tick.
  int64_t lastNearestWedge = 0;

  // A light tap in the hand, unless the player turned vibration off.
  static void lightImpact();

  // The wheel's rotation θ, in (−π, π].
  double rotation() const;
  // The fling velocity in radians a second, from the last two moves: 0 without a move or with less than
  // kFlingDeadZone between them, else clamped to ±kMaxVelocity.
  double releaseVelocity() const;
  // Spins without a finger, always the same way by a random amount; it always reports.
  void autoSpin();
  // Takes the wheel apart: the wedges and the wheel picture; nothing when there is no wheel.
  void removeWedges();
  // Builds the wheel from the data source, wedge 0 under the pointer; nothing without a data source or with
  // fewer than two wedges.
  void buildWheel();
  void startDeceleration();
  // One slowing frame.
  void decelerationStep();
  // The tick, when another wedge has come under the pointer.
  void updateNearestWedge();
  void snapToClosestWedge();
  // One snap frame.
  void snapStep();
  // Ends the snap where the wheel stands and reports the wedge under the pointer after a real spin.
  void finishSnap();

  bool beginTracking(const plat::Touch&) override;
  bool continueTracking(const plat::Touch&) override;
  void endTracking(const plat::Touch*) override;
  // A touch taken away (the window lost focus) lets go of the wheel as a release does, so it never stays
  // between two wedges.
  void cancelTracking() override;

 private:
  void snapToWedge(int64_t wedge);
  // The wedge number the pointer is nearest to at the current rotation (not reduced to 0...count−1).
  int64_t nearestWedge() const;
  plat::Point wheelCentre() const;
  // The finger's angle about the wheel's centre, or none within kDeadCentre of it.
  std::optional<double> fingerAngle(const plat::Touch&) const;
  void setSpinning(bool spinning);
  // Starts a step of 60 a second calling `step`, after invalidating the one in `link`.
  void startLink(std::shared_ptr<plat::Timer>& link, void (WhirligigControl::*step)());
  static void stopLink(std::shared_ptr<plat::Timer>& link);

  std::shared_ptr<plat::Timer> decelerationDisplayLink_;
  std::shared_ptr<plat::Timer> snapDisplayLink_;
};
