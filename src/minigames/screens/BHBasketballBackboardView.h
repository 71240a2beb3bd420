#pragma once
// The basketball hoop hanging in the weed room: the back of the net behind the ring, the net in front. The room
// lights it up while the player touches it (toggleHighlight, twice to clear), swings the net now and then
// (animateGrid, then stopGrid) and opens the game from a tap. A lit hoop never swings its net.
#include <memory>

#include "platform/view/ImageView.h"
#include "platform/view/View.h"

class BHBasketballBackboardView : public plat::View {
 public:
  // The hoop as the room lays it out: the ring across the top, the net and its back below it.
  static std::shared_ptr<BHBasketballBackboardView> fromNib(const plat::Rect& frame);
  using plat::View::View;

  std::shared_ptr<plat::ImageView> ringImageView, gridImageView, backGridImageView;

  bool highlighted() const { return ringImageView && ringImageView->highlighted(); }
  // Ring and back net change state; the net drops 12 points when lit, else goes back to the back net's y.
  void toggleHighlight();
  // The net's frames "basketball_grid_0" onwards, one pass a second, until stopGrid; only stopGrid when lit.
  void animateGrid();
  void stopGrid();
};
