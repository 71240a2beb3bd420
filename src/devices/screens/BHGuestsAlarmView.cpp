#include "devices/BHGuestsAlarmView.h"

#include "backend/BHSaveLoadManager.h"
#include "platform/draw/Image.h"
#include "profile/BHProfile.h"

BHGuestsAlarmView::BHGuestsAlarmView() { setup(); }

BHGuestsAlarmView::BHGuestsAlarmView(const plat::Rect& frame) : plat::View(frame) { setup(); }

BHGuestsAlarmView::~BHGuestsAlarmView() {
  if (timer) timer->invalidate();
}

void BHGuestsAlarmView::setup() {
  alarmImageView = std::make_shared<plat::ImageView>();
  alarmImageView->setAccessibilityId("guestAlarm.picture");
  alarmImageView->setContentMode(plat::ContentMode::AspectFit);
  alarmImageView->setImage(plat::Image::named("guest_alarm_off"));
  addSubview(alarmImageView);
}

void BHGuestsAlarmView::layoutSubviews() {
  plat::View::layoutSubviews();
  alarmImageView->setFrame(bounds());
}

void BHGuestsAlarmView::update() {
  if (BHProfile::isUserShown() && BHSaveLoadManager::shared().hasNewGuests) {
    if (!timer) startBlinking();
  } else {
    switchOff();
  }
}

void BHGuestsAlarmView::startBlinking() {
  std::weak_ptr<plat::View> weakSelf = weak_from_this();
  timer = scheduleTimer(
      0.25, true,
      [weakSelf](plat::Timer& fired) {
        if (auto self = std::static_pointer_cast<BHGuestsAlarmView>(weakSelf.lock())) {
          self->switchMode();
        } else {
          fired.invalidate();
        }
      },
      plat::Mode::Common);
}

void BHGuestsAlarmView::switchMode() {
  isOnState = !isOnState;
  alarmImageView->setImage(plat::Image::named(isOnState ? "guest_alarm_on" : "guest_alarm_off"));
}

void BHGuestsAlarmView::switchOff() {
  isOnState = false;
  alarmImageView->setImage(plat::Image::named("guest_alarm_off"));
  if (timer) timer->invalidate();
  timer.reset();
}
