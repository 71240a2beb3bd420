#include "app/BHShowRoom.h"

#include "common/Shared.h"
#include "platform/view/Window.h"

plat::PassthroughSubject<BHNotificationShowRoom>& showRoomSubject() {
  return game::sharedSubject<BHNotificationShowRoom>();
}

void dismissToRooms(plat::ViewController& screen) {
  plat::Window* window = plat::Window::key();
  const bool overRooms = window && screen.presenting() == window->rootViewController().get();
  screen.dismiss(true, [overRooms] {
    if (overRooms) showRoom();
  });
}
