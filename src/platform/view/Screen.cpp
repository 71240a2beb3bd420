#include "platform/view/Screen.h"

#include "platform/view/ViewAnimation.h"
#include "platform/view/Window.h"

namespace plat {

Screen& Screen::main() {
  static Screen screen;
  return screen;
}

Device& Device::current() {
  static Device device;
  return device;
}

void Device::setIdiom(Idiom i) {
  idiom = i;
  model = i == Idiom::Pad ? "iPad" : "iPhone";
}

namespace testing {

void resetView() {
  Screen::main() = Screen{};
  Device::current() = Device{};
  Window::resetKeyForTesting();
  Window::setScreenShown(true);
  anim::detail::resetForTesting();
}

}  // namespace testing

}  // namespace plat
