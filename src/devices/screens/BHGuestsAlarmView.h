#pragma once
// The weed room's guest alarm: it blinks while friends have visited and the player has not yet opened the visits
// log, only on the player's own farm. The room calls update on every refresh and switchOff on its tap.
#include <memory>

#include "platform/core/RunLoop.h"
#include "platform/view/ImageView.h"
#include "platform/view/View.h"

class BHGuestsAlarmView : public plat::View {
 public:
  BHGuestsAlarmView();
  explicit BHGuestsAlarmView(const plat::Rect& frame);
  ~BHGuestsAlarmView() override;

  std::shared_ptr<plat::ImageView> alarmImageView;
  std::shared_ptr<plat::Timer> timer;
  bool isOnState = false;

  // Blinks while the own farm is shown and there are new guests (a running blink keeps its timer), else off.
  void update();
  void switchOff();
  // Every 0.25 s the light toggles, also while the room scrolls.
  void startBlinking();
  void switchMode();

  void layoutSubviews() override;

 private:
  void setup();
};
