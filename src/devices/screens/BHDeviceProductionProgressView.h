#pragma once
// The progress of one production inside a device view: an icon, a text and a bar, for a production that runs on
// time, on taps, on time and then taps, or on swipes. The device view sets the kind and its counters and asks
// for a layout; the layout draws everything from them. The icon sits on the left, the bar fills the rest of
// the width along the bottom and the text sits above it.
#include <memory>
#include <string>

#include "platform/view/Controls.h"
#include "platform/view/ImageView.h"
#include "platform/view/Label.h"
#include "platform/view/View.h"

// The parts both production progress views share, made, styled and added to `owner`: a clear background, the
// icon, the bar (0, track #585858, white fill, a black border of `borderWidth`) and the white 10-point text.
void addIconTextAndBar(plat::View& owner, const std::string& idPrefix, double borderWidth,
                       std::shared_ptr<plat::ImageView>& icon, std::shared_ptr<plat::Label>& text,
                       std::shared_ptr<plat::ProgressView>& bar);
// The layout both production progress views share: the icon square on the left, the bar of `barHeight` along
// the bottom of the rest, the text above the bar.
void placeIconTextAndBar(const plat::Rect& bounds, plat::ImageView& icon, plat::Label& text, plat::ProgressView& bar,
                         double barHeight);

enum class BHDeviceProductionProgressViewType { none, taps, time, timeAndTaps, swipes };

class BHDeviceProductionProgressView : public plat::View {
 public:
  BHDeviceProductionProgressView();
  explicit BHDeviceProductionProgressView(const plat::Rect& frame);

  std::shared_ptr<plat::ImageView> imageView;
  std::shared_ptr<plat::Label> label;
  std::shared_ptr<plat::ProgressView> progressView;

  bool clockAnimated = false;
  BHDeviceProductionProgressViewType type = BHDeviceProductionProgressViewType::none;
  double timeToComplete = 0;
  double timeLeft = 0;
  int64_t tapsToProduce = 0;
  int64_t taps = 0;
  int64_t swipes = 0;
  int64_t swipesCount = 0;
  int64_t swipesToProduce = 0;
  int64_t swipesToComplete = 0;

  // The booster clock stops; the bar goes back to white.
  void stopClock();
  // The icon nudges 5 points right and back, endlessly (the swipe devices' hint).
  void startSwipeHint();

  void layoutSubviews() override;
  void didMoveToWindow() override;

 private:
  void setup();
  void showTime(bool roundedBar);
  void showTaps();
  void setIcon(const char* name);
};
