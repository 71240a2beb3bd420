#pragma once
// The progress bar of a trophy cell: a dark trough whose right end slants by 6 points, the filled part as a
// stretched picture, a shadow along the inside of the outline and the count over it ("120/250").
#include <memory>

#include "platform/core/Geometry.h"
#include "platform/view/Constraints.h"
#include "platform/view/ImageView.h"
#include "platform/view/Label.h"
#include "platform/view/Layer.h"
#include "platform/view/View.h"

// Draws a black shadow inside the edges of its path, over whatever lies below it.
class InnerShadowView : public plat::View {
 public:
  using plat::View::View;
  plat::Path shadowPath;
  void draw(plat::Painter& painter, const plat::Rect& dirty) override;
};

class BHAchivementProgressView : public plat::View {
 public:
  explicit BHAchivementProgressView(const plat::Rect& frame);

  std::shared_ptr<plat::View> backgroundView;
  std::shared_ptr<InnerShadowView> innerShadowView;
  std::shared_ptr<plat::ImageView> progressImageView;
  std::shared_ptr<plat::Label> progressLabel;
  // The filled part's width.
  plat::ConstraintPtr progressImageViewConstraint;
  // A dark line along the trough's top edge, casting its shadow down into the trough.
  std::shared_ptr<plat::Layer> backgroundViewLayer = std::make_shared<plat::Layer>();

  double progress() const { return progress_; }
  // The filled fraction: the filled part is as wide as the bar times the fraction, and at least 2 points when the
  // fraction is above 0, so that a first step shows.
  void setProgress(double progress);

  void layoutSubviews() override;

  // The trough's outline within `size`: a bar whose right end slants 6 points inwards at the bottom.
  static plat::Path outline(plat::Size size);

 private:
  void setupLayers();
  double progress_ = 0.5;
};
