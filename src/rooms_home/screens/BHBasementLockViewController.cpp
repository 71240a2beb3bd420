#include "rooms_home/BHBasementLockViewController.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "platform/core/Dispatch.h"
#include "platform/draw/Image.h"
#include "platform/view/Screen.h"
#include "profile/BHProfile.h"
#include "tutorial/BHTutorialEvents.h"
#include "tutorial/BHTutorialManager.h"

namespace {

constexpr double kButtonSide = 64;
constexpr double kBasementLockButtonGap = 12;
constexpr double kPanelPadding = 24;

// The picture of that name, or nothing when its art is missing: a key's art takes the whole key, so a stand-in
// for it would hide the digit.
plat::ImagePtr art(std::string_view name) {
  auto image = plat::Image::named(name);
  return image && !image->isPlaceholder() ? image : nullptr;
}

}  // namespace

void BHBasementLockViewController::loadView() {
  const plat::Rect screen = plat::Screen::main().bounds;
  auto root = std::make_shared<plat::View>(screen);
  root->setBackgroundColor(plat::Color::black(0.6));
  root->setAccessibilityId("basementLock");
  const double width = 3 * kButtonSide + 2 * kBasementLockButtonGap + 2 * kPanelPadding;
  const double height = 4 * kButtonSide + 3 * kBasementLockButtonGap + 2 * kPanelPadding;
  auto panel = std::make_shared<plat::ImageView>(
      plat::Rect{{(screen.size.width - width) / 2, (screen.size.height - height) / 2}, {width, height}});
  panel->setImage(plat::Image::namedOrPlaceholder("basement_lock_panel", {width, height}));
  panel->setUserInteractionEnabled(true);
  root->addSubview(panel);
  // A phone keypad: 1 to 9 in rows, 0 under the middle column.
  for (int digit = 0; digit <= 9; ++digit) {
    const int index = digit == 0 ? 10 : digit - 1;
    const double x = kPanelPadding + (index % 3) * (kButtonSide + kBasementLockButtonGap);
    const double y = kPanelPadding + static_cast<double>(index / 3) * (kButtonSide + kBasementLockButtonGap);
    auto button = std::make_shared<plat::Button>(plat::Rect{{x, y}, {kButtonSide, kButtonSide}});
    button->setTag(digit);
    button->setAccessibilityId(digitId(digit));
    button->setTitle(std::to_string(digit));
    if (auto key = art("basement_lock_btn")) {
      button->setImage(key);
    } else {
      // No art: a drawn key whose digit fills it.
      button->setBackgroundColor(plat::Color::rgb255(58, 62, 70));
      button->layer().setCornerRadius(kButtonSide / 2);
      button->layer().setBorderWidth(2);
      button->layer().setBorderColor(plat::Color::rgb255(150, 156, 166));
      button->titleLabel().setFont(plat::Font::system(std::floor(kButtonSide * 0.5)));
      button->setTitleColor(plat::Color::white());
    }
    button->addAction(this, "digit", plat::ControlEvent::TouchUpInside,
                      [this](plat::Control& sender) { onOneBtnTap(static_cast<plat::Button&>(sender)); });
    panel->addSubview(button);
    allButtons.push_back(button);
  }
  // On the panel's corner, clear of the top row's last key; the root holds it, since a button standing out of
  // the panel would take taps only on the part inside it.
  const plat::Rect board = panel->frame();
  auto close = std::make_shared<plat::Button>(plat::Rect{{board.maxX() - 20, board.minY() - 28}, {48, 48}});
  close->setAccessibilityId(kCloseId);
  close->setImage(plat::Image::named("button_close_normal_vector"));
  close->addAction(this, "close", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { onCloseTap(); });
  root->addSubview(close);
  setView(root);
}

void BHBasementLockViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  const auto pressed = art("basement_lock_btn_pressed");
  for (const auto& button : allButtons) {
    for (auto state : {plat::ControlState::Disabled, plat::ControlState::Highlighted}) {
      // A drawn key looks pressed by its dimmed digit.
      if (pressed) {
        button->setImage(pressed, state);
      } else {
        button->setTitleColor(plat::Color::rgb255(120, 124, 132), state);
      }
    }
  }
}

void BHBasementLockViewController::viewWillAppear(bool animated) {
  plat::ViewController::viewWillAppear(animated);
  BHSoundManager::shared().play(BHSound::Magic4);
}

void BHBasementLockViewController::viewDidAppear(bool animated) {
  plat::ViewController::viewDidAppear(animated);
  BHSoundManager::shared().play(BHSound::CodePopup);
}

void BHBasementLockViewController::onOneBtnTap(plat::Button& sender) {
  sender.setEnabled(false);
  BHSoundManager::shared().play(BHSound::CodeButton);
  enteredDigits.push_back(std::to_string(sender.tag()));
  BHHapticManager::shared().playHaptic("tap_pattern");
  checkCode();
}

void BHBasementLockViewController::onCloseTap() {
  sendTutorialEvent(BHProfile::current()->items().contains(BHItem::BasementLevelLock)
                        ? BHTutorialEvent::Kind::BasementCodeTip
                        : BHTutorialEvent::Kind::BasementNoCodeTip);
  BHSoundManager::shared().play(BHSound::TapWhenBack);
  dismiss(true);
}

void BHBasementLockViewController::checkCode() {
  if (enteredDigits.size() != 3) return;
  // The code is never kept whole: each digit is looked for on its own, so the order of the taps is free.
  for (const char* digit : {"4", "2", "0"}) {
    if (std::find(enteredDigits.begin(), enteredDigits.end(), digit) == enteredDigits.end()) return;
  }
  unlock();
}

void BHBasementLockViewController::unlock() {
  BHSoundManager::shared().play(BHSound::CodeUnlock);
  dismiss(true, [] {});
  // The lock itself is gone once dismissed; only the room it hands over to must still be there.
  plat::dispatch::mainAfter(kHandOverDelay, [weakRoom = successLockDelegate] {
    auto room = weakRoom.lock();
    if (!room) return;
    BHTutorialManager::shared().closeTip();
    auto profile = BHProfile::current();
    if (!profile->items().contains(BHItem::BasementLevelLock)) profile->addItem(BHItem::BasementLevelLock);
    room->openBasementDoor();
  });
}
