#pragma once
// The virtual screen and device the game runs on. The host sets them (window size, --idiom); tests set them
// per case. Nothing here reads the real display.
#include <string>

#include "platform/core/Geometry.h"

namespace plat {

enum class Idiom { Phone, Pad };

struct Screen {
  Rect bounds{0, 0, 375, 667};  // points
  double scale = 2;             // pixels per point
  static Screen& main();
};

struct Device {
  Idiom idiom = Idiom::Phone;
  std::string systemName = "Linux";
  std::string systemVersion = "17.0";
  std::string model = "iPhone";  // what the game compares: "iPhone" or "iPad"
  std::string machine = "x86_64";
  static Device& current();
  // Sets the idiom and the model name that goes with it.
  void setIdiom(Idiom);
};

namespace testing {
// Puts the view module's shared state back: screen, device, key window, open animation blocks.
void resetView();
}  // namespace testing

}  // namespace plat
