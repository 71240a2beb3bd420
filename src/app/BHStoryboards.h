#pragma once
// The game's storyboards ("Main", "Shops_iPhone", "Shops_iPad", "Infos_iPhone", "Infos_iPad"): their scenes
// and the segues each scene declares. A scene's controller comes from the screen registry: the subsystem that
// owns a screen registers its factory under the scene's identifier. A scene nobody has registered yet shows a
// plain placeholder screen with the screen's title, so every segue still runs end to end.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/view/Controls.h"
#include "platform/view/Label.h"
#include "platform/view/Storyboard.h"
#include "platform/view/ViewController.h"

// A screen that stands in for one not built yet: the screen's plain title and "Not in this version yet" on a
// plain background. Presented, it has a "Close" button ("placeholder.close") that dismisses it and brings the
// rooms back, as every modal flow does.
class BHPlaceholderViewController : public plat::ViewController {
 public:
  explicit BHPlaceholderViewController(std::string identifier) : identifier_(std::move(identifier)) {}
  const std::string& identifier() const { return identifier_; }
  // The title a player reads for the screen of that storyboard identifier ("Inventory" for
  // "BHInventoryViewController"); a screen without one of its own gets its identifier's words.
  static std::string titleFor(std::string_view identifier);
  // Runs when Close is tapped, before the dismissal (the comic's stand-in ends the intro here).
  std::function<void()> onClose;

  void loadView() override;
  void viewWillAppear(bool animated) override;

 private:
  std::string identifier_;
  std::shared_ptr<plat::Button> closeButton_;
};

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
// The registered screen, else a placeholder named after the identifier.
plat::ViewControllerPtr make(std::string_view identifier);
// Makes `factory` the maker of the screen of that identifier from now on (the rooms register themselves).
void registerScreen(std::string identifier, Factory factory);
// The identifiers of every registered screen, in order.
std::vector<std::string> identifiers();
// Storyboard identifiers of screens other subsystems own (their placeholders until then).
inline constexpr char Start[] = "BHLoginViewController";
inline constexpr char Dashboard[] = "BHDashboardViewController";
}  // namespace BHScreens

// Defines every storyboard of the game (again: a redefinition replaces the old one).
void defineStoryboards();
