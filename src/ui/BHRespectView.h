#pragma once
// The respect meter of the client screens: a white bar that fills from the bottom with the client's respect
// (0 to 1), under the meter's frame picture; at full respect a "full" picture replaces the bar.
#include <memory>

#include "platform/draw/Image.h"
#include "platform/view/ImageView.h"
#include "platform/view/View.h"

class BHRespectView : public plat::View {
 public:
  BHRespectView();
  explicit BHRespectView(const plat::Rect& frame);

  // Pictures of the meter; set them before setUp (the storyboard does, then wakes the view).
  plat::ImagePtr respectImage;
  plat::ImagePtr fullRespectImage;

  const std::shared_ptr<plat::View>& fillView() const { return fillView_; }
  const std::shared_ptr<plat::ImageView>& fullRespectImageView() const { return fullRespectImageView_; }
  const std::shared_ptr<plat::ImageView>& backRespectImageView() const { return backRespectImageView_; }

  double respect() const { return respect_; }
  // Stores the level (0 to 1; callers pass the client's respect / 100) and updates the meter.
  void setRespect(double respect);

  // Builds the meter's layers of pictures; runs when the view wakes from its storyboard, and once by hosts
  // that make the view in code.
  void setUp();
  // Full picture or bar, then the bar's new height in a 0.35 s animation.
  void update();
  // Places the bar on the inner bottom edge, as tall as the respect asks.
  void layoutFill();

  void awakeFromBuild() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<plat::View> fillView_ = std::make_shared<plat::View>();
  std::shared_ptr<plat::ImageView> fullRespectImageView_;
  std::shared_ptr<plat::ImageView> backRespectImageView_;
  double respect_ = 0.5;
};
