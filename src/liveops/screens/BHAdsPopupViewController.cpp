#include "liveops/BHAdsPopupViewController.h"

#include <string>

#include "app/BHShowRoom.h"
#include "audio/BHHapticManager.h"
#include "liveops/BHDDNAEventSender.h"
#include "platform/draw/Image.h"
#include "platform/view/Screen.h"
#include "profile/BHProfile.h"
#include "profile/PlayerEventParameters.h"

BHAdsPopupViewController::~BHAdsPopupViewController() {
  if (actionWasTapped) performAction(popupType);
}

void BHAdsPopupViewController::loadView() {
  const plat::Rect bounds = plat::Screen::main().bounds;
  const double w = bounds.size.width, h = bounds.size.height;
  auto root = std::make_shared<plat::View>(bounds);
  root->setBackgroundColor(plat::Color::black(0.6));
  root->setAccessibilityId("adsPopup");

  rateUsImageView = std::make_shared<plat::ImageView>(plat::Rect({w / 2 - 140, h / 2 - 170}, {280, 260}));
  // The campaign's artwork carries the pop-up: without it the title and the button would float over the room.
  rateUsImageView->setImage(plat::Image::namedOrPlaceholder("popup_rate_us", rateUsImageView->bounds().size));
  rateUsImageView->setAccessibilityId("adsPopup.rateUs");
  root->addSubview(rateUsImageView);

  titleLabel = std::make_shared<plat::Label>("");
  titleLabel->setAccessibilityId("adsPopup.title");
  titleLabel->setAlignment(plat::TextAlignment::Center);
  titleLabel->setFrame(plat::Rect({20, h / 2 - 230}, {w - 40, 44}));
  root->addSubview(titleLabel);

  auto action = std::make_shared<plat::Button>(plat::Rect({w / 2 - 90, h / 2 + 110}, {180, 54}));
  action->setAccessibilityId("adsPopup.action");
  action->setBackgroundColor(plat::Color::rgb255(60, 160, 60));
  action->addAction(this, "action", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { onActionTap(); });
  buttonLabel = std::make_shared<plat::Label>("");
  buttonLabel->setAccessibilityId("adsPopup.buttonLabel");
  buttonLabel->setAlignment(plat::TextAlignment::Center);
  buttonLabel->setTextColor(plat::Color::white());
  buttonLabel->setFrame(plat::Rect({0, 0}, {180, 54}));
  action->addSubview(buttonLabel);
  root->addSubview(action);

  auto close = std::make_shared<plat::Button>(plat::Rect({w - 56, 24}, {44, 44}));
  close->setAccessibilityId("adsPopup.close");
  close->setTitle("X");
  close->addAction(this, "close", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { onCloseTap(); });
  root->addSubview(close);
  setView(root);
}

void BHAdsPopupViewController::viewDidLoad() { configure(); }

void BHAdsPopupViewController::configure() {
  switch (popupType) {
    case BHAdsPopupType::rateUs:
      titleLabel->setTextColor(plat::Color::white());
      titleLabel->setText("HELP US, VORE!");
      buttonLabel->setText("RATE NOW");
      rateUsImageView->setHidden(false);
      break;
  }
}

void BHAdsPopupViewController::onCloseTap() { dismissPopup(); }

void BHAdsPopupViewController::onActionTap() { actionTapped(); }

void BHAdsPopupViewController::dismissPopup() {
  BHHapticManager::shared().playHaptic("tap_pattern");
  if (!needToNotify) {
    dismiss(true);
    return;
  }
  dismiss(true, [] { showRoom(); });
}

void BHAdsPopupViewController::actionTapped() {
  actionWasTapped = true;
  recordPopUpButton();
  dismissPopup();
}

void BHAdsPopupViewController::recordPopUpButton() {
  plat::Value::Dict parameters = playerEventParameters(*BHProfile::user());
  const std::string campaign(rawValue(popupType));
  parameters["campaign"] = campaign;
  parameters["buttonName"] = campaign;
  BHDDNAEventSender::shared().recordEvent("popUpButton", false, std::move(parameters));
}
