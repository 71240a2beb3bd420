#include "app/BHShowRoom.h"

#include "common/Shared.h"

plat::PassthroughSubject<BHNotificationShowRoom>& showRoomSubject() {
  return game::sharedSubject<BHNotificationShowRoom>();
}
