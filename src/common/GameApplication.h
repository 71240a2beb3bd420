#pragma once
// What the game's application delegate shares with the layers under app, which may not name it: the window it
// shows, the first screen of that window, the application-state subject, and where the next opening of the shop
// goes. The delegate registers itself when it is made; before that there is no window. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Subjects.h"
#include "platform/view/Application.h"
#include "platform/view/ViewController.h"
#include "platform/view/Window.h"

namespace game_application {

void setDelegate(std::weak_ptr<plat::ApplicationDelegate> delegate);
// The delegate's window; none before the delegate is made or while it shows none.
std::shared_ptr<plat::Window> window();
// The first screen of the window's root navigation controller; none without a window, with a root that is not
// a navigation controller, or with an empty one.
plat::ViewControllerPtr rootController();
// The platform's application state, sent when the application becomes active (0) and when it enters the
// background (2); 1 is inactive. Lives as long as the process.
plat::PassthroughSubject<int64_t>& stateSubject();

// The shop section (a BHShopSection raw value) and item the next opening of the shop shows; whoever hands them
// to the shop clears them.
struct ShopTarget {
  std::optional<std::string> section;
  std::optional<std::string> item;
};
ShopTarget& shopTarget();

}  // namespace game_application
