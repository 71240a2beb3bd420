#pragma once
// The info pop-up in its two notices: an edible a client wants and the player lacks, and, for the spacebar's
// alien devices, having no asteroids. The client screens and the spacebar present it by "WeedInfoSegue".
#include "plants/BHWeedInfoViewController.h"

class BHOutOfProductInfoViewController : public BHWeedInfoViewController {
 public:
  // Replaces the base card's content completely.
  void configureContent() override;
};
