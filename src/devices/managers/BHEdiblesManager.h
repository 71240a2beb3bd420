#pragma once
// The devices manager: one shared instance, made on first use. Its tick (a repeating main-run-loop timer that
// also fires while the player scrolls) tells the device views to redraw; the production rules join it here.
#include <memory>

#include "platform/core/RunLoop.h"
#include "platform/core/Subjects.h"

class BHEdiblesManager {
 public:
  static BHEdiblesManager& shared();
  // Drops the shared instance and stops its timer (tests).
  static void resetShared();
  ~BHEdiblesManager();

  // Sending true makes the device views redraw; sent after every change of the devices.
  plat::PassthroughSubject<bool> devicesUpdatedSubject;

  // Starts the tick at that interval (seconds) unless it already runs.
  void startDevicesTimer(double interval);

 private:
  std::shared_ptr<plat::Timer> timer_;
};
