#pragma once
// A modal flow has ended: the root screen runs its appear flow and the rooms come back. Any screen over the
// rooms sends it as it goes, so it lives with the lowest screens.
#include "platform/core/Subjects.h"

struct BHNotificationShowRoom {};

plat::PassthroughSubject<BHNotificationShowRoom>& showRoomSubject();
inline void showRoom() { showRoomSubject().send({}); }
