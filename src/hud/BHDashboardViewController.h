#pragma once
// The head-up display over every room. So far only the entry its callers fly gains through; the dashboard's
// layout, counters and the flight itself join it with the dashboard, and until then nothing flies. Main thread.
#include <array>
#include <cstdint>

#include "devices/BHEdible.h"
#include "platform/core/Geometry.h"
#include "platform/draw/Image.h"
#include "platform/view/View.h"
#include "platform/view/ViewController.h"

class BHDashboardViewController : public plat::ViewController {
 public:
  // What the copies fly to (one byte): 0 to 17 the edibles strip's button of the BHEdible of that ordinal,
  // 22 the coin counter, 24 Ted.
  static constexpr uint8_t edibleTarget(BHEdible edible) { return static_cast<uint8_t>(edible); }
  static constexpr uint8_t kCoinsTarget = 22;
  static constexpr uint8_t kTedTarget = 24;

  // `count` copies of `image` (none: nothing flies), drawn at `scale` times its size, start at random points
  // of the trapezoid whose top edge runs from points[0] to points[1] and bottom edge from points[2] to
  // points[3], in units of the source view's frame size, and fly to the target, which counts up by `amount`
  // in all. A display only: the caller has changed the profile already.
  virtual void flyItems(plat::ImagePtr image, plat::View& source, int64_t count, int64_t amount, uint8_t target,
                        double scale, const std::array<plat::Point, 4>& points);
};
