#pragma once
// The water bar of a pot: a vertical bar whose inner fill view rises from the bottom with the pot's water.
// The fill is the bar's height x progress, rounded, less 2 (never below 0), inset by 1 point; the bar has a
// 1-point white border, which callers may tint with the empty or the full colour.
#include <memory>

#include "platform/view/View.h"

class BHWaterView : public plat::View {
 public:
  BHWaterView();
  explicit BHWaterView(const plat::Rect& frame);

  // The border colours callers offer: "e06e6e" for an empty pot, white for a full one.
  static plat::Color emptyColor();
  static plat::Color fullColor();

  double progress() const { return progress_; }
  // 0 to 1 (clamped); `animated` moves the fill over 1.5 s.
  void setProgress(double progress, bool animated = false);
  plat::Color trackTintColor() const { return trackTintColor_; }
  void setTrackTintColor(plat::Color color);
  plat::View& progressView() { return *progressView_; }

  void layoutSubviews() override;

 private:
  plat::Rect fillFrame() const;

  std::shared_ptr<plat::View> progressView_;
  plat::Color trackTintColor_;
  double progress_ = 0;
};
