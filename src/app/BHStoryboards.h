#pragma once
// The game's storyboards ("Main", "Shops_iPhone", "Shops_iPad", "Infos_iPhone", "Infos_iPad"): their scenes
// and the segues each scene declares. A scene's controller comes from the screen registry: the subsystem that
// owns a screen registers its factory under the scene's identifier.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/view/Storyboard.h"
#include "platform/view/ViewController.h"

// A segue that replaces the navigation controller's whole stack by its destination under a 0.5 s fade. With
// any other source it does nothing.
class BHReplaceRootSegue : public plat::Segue {
 public:
  BHReplaceRootSegue(std::string id, plat::ViewController& source, plat::ViewControllerPtr destination)
      : plat::Segue(std::move(id), source, std::move(destination)) {}
  void perform() override;
};

namespace BHScreens {
using Factory = std::function<plat::ViewControllerPtr()>;
// The registered screen; none for an identifier nobody registered.
plat::ViewControllerPtr make(std::string_view identifier);
// Makes `factory` the maker of the screen of that identifier from now on (the rooms register themselves).
void registerScreen(std::string identifier, Factory factory);
// The identifiers of every registered screen, in order.
std::vector<std::string> identifiers();
// Storyboard identifiers of screens other subsystems own.
inline constexpr char Start[] = "BHLoginViewController";
inline constexpr char Dashboard[] = "BHDashboardViewController";
}  // namespace BHScreens

// Defines every storyboard of the game (again: a redefinition replaces the old one).
void defineStoryboards();
