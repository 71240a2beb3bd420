#pragma once
// The backyard's weed machine: a load of stock turns into cash, 360 s per loaded unit. One shared instance
// keeps the running load of the shown profile, its 5-second tick and its ready timer, and stores everything in
// the shown profile's weed machine container at once. While a friend's farm is shown, starting and emptying the
// machine are also sent to the backend as friend actions.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Date.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Subjects.h"

class BHProfile;

// Stored as its number ("weedMachineState").
enum class WeedMachineState : uint8_t { idle = 0, inProgress = 1, ready = 2 };

// One line of the machine's load, keyed by item id ("weed", "alien_weed" or a product's raw value); the sort
// order is the screen's.
struct BHWeedMachineEntry {
  int64_t count = 0;
  int64_t sortOrder = 0;
};
using BHWeedMachineList = std::map<std::string, BHWeedMachineEntry>;

struct BHWeedMachineLoad {
  plat::Date readyDate;
  int64_t cash = 0;
  int64_t units = 0;
};

class BHWeedMachine {
 public:
  // Seconds of work per loaded unit.
  static constexpr double kSecondsPerUnit = 360;
  static constexpr double kTickSeconds = 5.0;

  // Made on first use, then loaded from the shown profile.
  static BHWeedMachine& shared();
  // Drops the shared instance and stops its timers (tests).
  static void resetShared();
  ~BHWeedMachine();

  // Sends true after every save of the state; the backyard redraws its machine.
  static plat::PassthroughSubject<bool>& stateSubject();

  // Loads the shown profile's machine and derives its state: ready once the date has passed with cash
  // loaded, running (timers armed) before the date, else idle.
  void reload();
  // What the player's stock holds of a load's item id ("weed" and "alien_weed" with their saved amounts, or a
  // product's raw value); 0 for an id that names nothing.
  static int64_t stockCount(const std::string& id);
  // The cash, units and ready date of a list. With `take`, the items leave the player's stock, each entry at
  // most what the stock holds, and the result is what was taken.
  BHWeedMachineLoad calculateLoad(const BHWeedMachineList& list, bool take);
  // Starts the machine with a list (the screen has taken the coin). Nothing taken, no start: false.
  bool start(const BHWeedMachineList& list);
  // Pays the load out to the shown profile and empties the machine.
  void collect();
  // Seconds until the load is due, never below 0: what the backyard label and the ready notification show.
  double timeLeft() const;
  // The 5-second tick while the machine runs: ready (timers stopped) once the date has passed with cash
  // loaded, else running or idle as the time to complete says.
  void updateTick();

  int64_t loadedCash = 0;
  int64_t loadedItemsCount = 0;
  std::optional<plat::Date> cashReadyDate;
  // The ready date less the time of the last start or reload; the tick does not refresh it.
  double timeToComplete = 0;
  WeedMachineState state = WeedMachineState::idle;

  bool isTicking() const { return updatingTimer_ && updatingTimer_->isValid(); }
  bool isReadyTimerArmed() const { return readyTimer_ && readyTimer_->isValid(); }

 private:
  BHWeedMachine() = default;
  // A change of the shown profile (a visit, or back home) loads that profile's machine before anything is
  // saved, so one farm's load never lands in another's store.
  void followShownProfile();
  void saveState();
  void storeLoad(BHProfile& profile);
  void startTimers();
  void stopTimers();
  void readyTimerFired();
  void logStart();
  void logCollect();
  void sendFriendAction(int64_t state, int64_t cash, double readyInterval);

  std::weak_ptr<BHProfile> loadedProfile_;
  std::shared_ptr<plat::Timer> updatingTimer_;
  std::shared_ptr<plat::Timer> readyTimer_;
};
