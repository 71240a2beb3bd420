#pragma once
// The game's one way to the analytics service. Every subsystem records its named events here, optionally with
// the player's five balance values. Start-up, the engagement request and push forwarding join it with the
// application's start-up.
#include <string>

#include "platform/core/Value.h"

class BHDDNAEventSender {
 public:
  static BHDDNAEventSender& shared();

  // Main thread (the balances are read from the player's own profile). Nothing is reported back.
  void recordEvent(const std::string& name, bool addCommonParameters, plat::Value::Dict parameters = {});
  // The five balances of the player's own profile, never a visited friend's: cash and weed free plus saved,
  // high, coins, and the weed-room pots that hold a plant.
  static void addCommonParameters(plat::Value::Dict& event);

 private:
  BHDDNAEventSender() = default;
};
