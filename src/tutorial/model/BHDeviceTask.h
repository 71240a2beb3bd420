#pragma once
// The guided first production of each device, from buying it to the first harvest. Every step is a row of one
// table (the device, the step's type and text, the events after which it is still due, the event that ends it),
// and a BHDeviceTask plays one row. The next-task rules make the step that a device event and the device's
// contents call for, usually on the very event that ended the step before, so its bubble follows at once.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "catalogue/DeviceType.h"
#include "tutorial/BHTutorialTask.h"

struct BHDeviceStep {
  DeviceType device;
  BHTutorialTaskType type;
  BHTutorialText text;
  // Events after which the bubble shows again (it also shows on activation).
  std::array<BHTutorialEvent::Kind, 4> shownOnEvents{};
  uint8_t shownOnCount = 0;
  BHTutorialEvent::Kind finishedBy;
  // Closing the bubble ends the step too: the asteroid steps, which the player may skip.
  bool closeFinishes = false;

  std::span<const BHTutorialEvent::Kind> shownOn() const { return {shownOnEvents.data(), shownOnCount}; }
};

// Every device's steps, device by device in the order of its course.
std::span<const BHDeviceStep> deviceSteps();
// The step of that type; nullptr when no device step has it.
const BHDeviceStep* deviceStep(BHTutorialTaskType type);

// A step of a production device's tutorial. Its bubble comes back on every one of its events, also after the
// player closed it, since a device step never counts a text as shown.
class BHDeviceTask : public BHTutorialTask {
 public:
  explicit BHDeviceTask(const BHDeviceStep& step);

  BHTutorialTaskType type() const override { return step.type; }
  bool wasShown(BHTutorialText) const override { return false; }
  // The finishing event ends the step without showing anything; any other event goes the common way.
  void process(const BHTutorialEvent& event) override;

  const BHDeviceStep& step;
};
