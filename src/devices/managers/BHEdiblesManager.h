#pragma once
// The one service that moves production devices through their states: ingredients in, production started,
// a tick that turns producing devices ready, the harvest into the stock. Each change carries its sounds,
// tutorial and task events, the asteroid cost of the alien devices and the coupling of the basement's paired
// hash devices, and ends with a save of the device list. On a visited friend's farm the backend hears of every
// change as a friend action: the state an ingredient put in leaves, from here; the ingredient itself from the room
// that chose it, as its way in starts or ends (tellVisitedFriendIngredient); the state a tap leaves from the room
// that took the tap (tellVisitedFriend); and what the timer's tick alone changes from the tick. The tick is a
// repeating main-run-loop timer (it also fires while the player scrolls) that runs only while a device of the
// shown profile produces.
#include <memory>

#include "devices/BHDevice.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Subjects.h"

class BHEdiblesManager {
 public:
  static BHEdiblesManager& shared();
  // Drops the shared instance and stops its timer (tests).
  static void resetShared();
  ~BHEdiblesManager();

  // Sending true makes the device views redraw; the profile sends it each time it saves its devices.
  plat::PassthroughSubject<bool> devicesUpdatedSubject;

  // The transition to `state` with its side effects; the other operations go through it.
  void setState(BHDevice& device, DeviceState state);
  // Puts one recipe element in; the last missing element of the recipe makes the device full. On a visited
  // friend's farm the backend hears the state it leaves (the room tells the ingredient itself).
  void addIngredient(BHIngredient ingredient, int64_t count, BHDevice& device);
  // Starts a full device; an asteroid device first burns an asteroid and does not start without one.
  void startProduction(BHDevice& device);
  // The tick: producing devices whose time, taps or swipes are done turn ready; stops the timer when
  // nothing produces any more; saves the shown profile's devices.
  void updateDeviceStates();
  // Starts the tick at that interval (seconds) unless it already runs.
  void startTimer(double interval);
  // Moves a ready device's product into the shown profile's stock and empties the device.
  void harvestDevice(BHDevice& device);
  // Speeds the device's production up with the booster.
  void addBooster(BHDevice& device, BHBoosterType booster);
  // One more asteroid in a producing asteroid device (also with none left: the count stays 0).
  void addAsteroid(BHDevice& device);
  // Whether the shown profile's device of that type holds the ingredient: full and producing devices hold
  // everything, filled ones what they list, the others nothing.
  bool deviceContainsIngredient(DeviceType type, BHIngredient ingredient) const;
  // What burning one asteroid costs the player: one asteroid and the high of a production step, for every
  // device room.
  static void burnAsteroid();
  bool isTimerRunning() const { return timer_ && timer_->isValid(); }
  // On a visited friend's farm the backend hears the device's state as it is now ("set_device_state"); at home
  // nothing is sent. The rooms' device taps end with it.
  static void tellVisitedFriend(const BHDevice& device);
  // On a visited friend's farm the backend hears of a recipe element put into the friend's device of that type
  // ("ingredient"); at home nothing is sent.
  static void tellVisitedFriendIngredient(const BHRecipeElement& element, DeviceType type);

 private:
  // The timer's tick: updateDeviceStates, and on a visited farm the backend hears each device it changed.
  void tick();
  void setPartnerState(DeviceType partner, DeviceState state);
  std::shared_ptr<plat::Timer> timer_;
};
