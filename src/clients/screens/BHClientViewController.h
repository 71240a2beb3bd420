#pragma once
// The screen where a client is served. What the rooms hand it before it shows: the client, what to run once it
// has appeared, and the state of a client screen that was left open when the game last went away.
#include <functional>
#include <optional>
#include <string>

#include "catalogue/BHClient.h"
#include "platform/view/ViewController.h"

class BHClientViewController : public plat::ViewController {
 public:
  BHClient client = BHClient::None;
  // Runs each time the screen has appeared (the room takes the served client's figure away then).
  std::function<void()> appearCompletion;
  // The text a client screen stored under "kOpenedClient" when the game left it open; the screen restores its
  // client and deal from it.
  std::optional<std::string> openedClientState;

  void viewDidAppear(bool animated) override;
};
