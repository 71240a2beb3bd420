#pragma once
// The screen of the rooms, the root screen that app builds. A pop-up presented over it tells it when it goes,
// so the rooms come back through their appear flow; screens below app test for this mark instead of naming the
// root screen's class.
class BHRoomsScreen {
 public:
  virtual ~BHRoomsScreen() = default;
};
