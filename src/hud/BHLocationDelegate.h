#pragma once
// The two ways a room screen and the dashboard over it talk. The dashboard implements BHLocationDelegate and
// is the room's `delegate`; the room implements BHDashboardDelegate and is the dashboard's. Both live with the
// dashboard, under the rooms, so the dashboard never names a room's screen. Main thread only.
#include <cstdint>
#include <map>
#include <memory>

#include "catalogue/BHPlantEnums.h"
#include "clients/BHRoomClientView.h"
#include "platform/core/Geometry.h"
#include "platform/view/ImageView.h"
#include "platform/view/View.h"

// What a room asks of the dashboard.
class BHLocationDelegate {
 public:
  virtual ~BHLocationDelegate() = default;
  // Rebuilds the client buttons from the room's client figures, the lesson's arrow clear of what they say.
  virtual void reloadClientButtons() = 0;
  // Shows `view` for a moment at the dashboard's right edge, `rightInset` from it, centred at height `centerY`.
  virtual void addSideView(plat::ViewPtr view, double rightInset, double centerY) = 0;
  virtual void closeVinylSelector() = 0;
  // Hides the strip of edibles (the player is sent away to make an ingredient).
  virtual void hideEdiblesStrip() = 0;
  // Draws the eye to the scroll-to-bottom button: its running animations stop and it pulses a few times.
  virtual void pulseScrollButton() = 0;
  // A harvest's cones fly from the plant to the dashboard, as the plants screen asked.
  virtual void flyProductIcons(const BHHarvestCones& cones, plat::View& plantView, int64_t amount, bool alienWeed) = 0;
  // A copy of `dragged` follows the finger over every screen while `dragged` hides: it moves by the finger's
  // travel from `start` (both points in one space of the caller's choice), and ending the drag drops the copy
  // and shows `dragged` again.
  virtual void beginCloneDrag(plat::ImageView& dragged, plat::Point start) = 0;
  virtual void moveCloneDrag(plat::Point point) = 0;
  virtual void endCloneDrag(plat::View* dragged) = 0;
  // Redraws the dashboard's buttons and counters for the room now shown.
  virtual void updateForRoom() = 0;
  // Whether the thing in the room the lesson's bubble asks the player to tap stands in sight: the hand on the desk
  // button, which leads there, shows only while it does not.
  virtual void lessonsThingInSight(bool inSight) = 0;
};

// What the dashboard asks of the room it lies over.
class BHDashboardDelegate {
 public:
  virtual ~BHDashboardDelegate() = default;
  // Whether a vinyl dropped at `point` (in `space`'s coordinates) lands on something that plays it.
  virtual bool isVinylDropTarget(plat::Point point, const plat::View& space) = 0;
  // A vinyl drag started (true) or ended (false).
  virtual void vinylDragChanged(bool dragging) = 0;
  // The client figures by door position.
  virtual std::map<int64_t, std::shared_ptr<BHRoomClientView>> roomClientViews() = 0;
  // Scrolls the room to its top (true) or its bottom (false), as the dashboard's arrows ask.
  virtual void scrollToEdge(bool top) = 0;
};
