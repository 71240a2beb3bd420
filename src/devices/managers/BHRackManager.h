#pragma once
// The coin-mining racks' manager: one shared instance, made on first use. Its production tick turns the shown
// profile's racks ready when their production is over.
#include <memory>

#include "platform/core/RunLoop.h"
#include "platform/core/Subjects.h"

class BHRackManager {
 public:
  static BHRackManager& shared();
  // Drops the shared instance and stops its timer (tests).
  static void resetShared();
  ~BHRackManager();

  // Sent with true after every change of a rack and on every production tick; the rack views redraw.
  plat::PassthroughSubject<bool> rackUpdated;

  // Starts the production tick at that interval (seconds; it also fires while the player scrolls) unless it
  // already runs.
  void startUpdateTimer(double interval);
  // One production tick: every producing rack of the shown profile whose production time is over becomes
  // ready; the racks are saved; the tick stops once no rack produces.
  void update();

 private:
  std::shared_ptr<plat::Timer> rackUpdateTimer_;
};
