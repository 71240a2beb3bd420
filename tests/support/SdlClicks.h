#pragma once
// A click on a view of the key window as a player gives it to the desktop window: the left button pressed and released
// at the view's middle, pushed as SDL events that the front end reads on its next pass.
#include <SDL.h>

#include "platform/core/Geometry.h"
#include "platform/host/SdlFrontEnd.h"
#include "platform/view/View.h"

namespace testing_support {

// False when SDL refused the events (SDL_GetError() says why).
inline bool pushClick(plat::SdlFrontEnd& frontEnd, const plat::View& view) {
  const plat::Rect bounds = view.bounds();
  const plat::Point at = frontEnd.toWindow(view.convert(plat::Point{bounds.midX(), bounds.midY()}, nullptr));
  SDL_Event e{};
  e.button.windowID = frontEnd.windowId();
  e.button.button = SDL_BUTTON_LEFT;
  e.button.clicks = 1;
  e.button.x = int(at.x);
  e.button.y = int(at.y);
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.state = SDL_PRESSED;
  if (SDL_PushEvent(&e) != 1) return false;
  e.type = SDL_MOUSEBUTTONUP;
  e.button.state = SDL_RELEASED;
  return SDL_PushEvent(&e) == 1;
}

}  // namespace testing_support
