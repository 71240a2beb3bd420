#pragma once
// A burst of hash leaves: they pop up along the bottom left of the view, then fly away to its top right and
// vanish. The basement screen decides when a tap may start a flight (isFlightAvailable); the view never reads
// the flag.
#include "platform/view/View.h"

class BHHashFlyView : public plat::View {
 public:
  using plat::View::View;

  bool isFlightAvailable = false;

  // One burst of 6 to 10 leaves.
  void startFlight();
};
