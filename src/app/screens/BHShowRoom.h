#pragma once
// A modal flow has ended: the root screen runs its appear flow and the rooms come back. Any screen over the
// rooms sends it as it goes, so it lives with the lowest screens.
#include "platform/core/Subjects.h"
#include "platform/view/ViewController.h"

struct BHNotificationShowRoom {};

plat::PassthroughSubject<BHNotificationShowRoom>& showRoomSubject();
inline void showRoom() { showRoomSubject().send({}); }

// Dismisses a presented screen (animated); over the rooms the rooms come back once it has gone, over another
// screen that screen stays.
void dismissToRooms(plat::ViewController& screen);
