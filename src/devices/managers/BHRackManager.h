#pragma once
// The coin-mining racks' manager: one shared instance, made on first use. Its production tick turns the shown
// profile's racks ready when their production is over; its reminder nudges the tutorial while a rack with
// miners stands idle.
#include <map>
#include <memory>

#include "devices/BHRack.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Subjects.h"

class BHRackManager {
 public:
  // The reminder comes this long (seconds) after it is armed.
  static constexpr double kReminderDelay = 40;

  static BHRackManager& shared();
  // Drops the shared instance and stops its timers (tests).
  static void resetShared();
  ~BHRackManager();

  // Sent with true after every change of a rack and on every production tick; the rack views redraw.
  plat::PassthroughSubject<bool> rackUpdated;

  // The first rack of that type of the shown profile, or null.
  std::shared_ptr<BHRack> rack(RackType type) const;
  // That rack's miners; 0 when the shown profile has no such rack.
  int64_t minersCount(RackType type) const;
  // Sets the miners of the player's own rack of that type (nothing while a friend's farm is shown), then the
  // player's miners total.
  void setMiners(RackType type, int64_t count);
  // Starts the shown profile's rack of that type when it has miners.
  void startProduction(RackType type);
  // Starts the production tick at that interval (seconds; it also fires while the player scrolls) unless it
  // already runs.
  void startUpdateTimer(double interval);
  bool isUpdateTimerRunning() const { return rackUpdateTimer_ && rackUpdateTimer_->isValid(); }
  // One production tick: every producing rack of the shown profile whose production time is over becomes
  // ready; the racks are saved; the tick stops once no rack produces.
  void update();
  // Remembers the first idle rack with miners and nudges the tutorial once it has stood idle a while.
  void armReminders();
  // Drops the pending reminder and arms it again.
  void resetTimers();
  // The pending reminder's rack and due time (seconds since 1970): at most one. Keyed by type, the rack's
  // identity, since the rack itself changes while it waits.
  const std::map<RackType, double>& remindForRacks() const { return remindForRacks_; }

 private:
  void remind(RackType type, double due);
  std::shared_ptr<plat::Timer> rackUpdateTimer_;
  std::map<RackType, double> remindForRacks_;
  std::shared_ptr<plat::Timer> updateTimer_;
};
