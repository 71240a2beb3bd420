#pragma once
// The small window behind which the basement's client waits: closed, half open or open. A change shows the
// half-open picture at once and the final one 0.13 s later, read from `isClosed` at that moment, so two quick
// changes end on the last one. Callers set `isClosed`, play the window's sound and then call animateState.
#include <string>

#include "platform/view/ImageView.h"

class BHBasementWindow : public plat::ImageView {
 public:
  static constexpr double kHalfStep = 0.13;

  using plat::ImageView::ImageView;

  std::string OpennedImageName = "basement_window_openned";
  std::string HalfImageName = "basement_window_half";
  std::string ClosedImageName = "basement_window_closed";
  bool isClosed = true;

  void animateState();
  // Opens a closed window and closes an open one, each with its sound; otherwise nothing.
  void open();
  void close();
};
