#pragma once
// The screen of the rooms, the root screen that app builds. A pop-up presented over it tells it when it goes,
// so the rooms come back through their appear flow; screens below app test for this mark instead of naming the
// root screen's class. Screens that hand over to the dashboard (the gift screens) reach it here.
#include "platform/view/ViewController.h"

class BHRoomsScreen {
 public:
  virtual ~BHRoomsScreen() = default;
  // The dashboard over the rooms, while it exists (none for a stand-in root).
  virtual plat::ViewControllerPtr dashboard() const { return nullptr; }
};
