#include "liveops/BHATTViewController.h"

#include "app/BHShowRoom.h"
#include "audio/BHHapticManager.h"
#include "liveops/BHAdsParameters.h"
#include "liveops/BHDDNAEventSender.h"
#include "platform/core/Dispatch.h"
#include "platform/services/Login.h"
#include "platform/view/Label.h"
#include "platform/view/Screen.h"

void BHATTViewController::loadView() {
  const plat::Rect bounds = plat::Screen::main().bounds;
  const double w = bounds.size.width, h = bounds.size.height;
  auto root = std::make_shared<plat::View>(bounds);
  root->setBackgroundColor(plat::Color::rgb255(24, 36, 28));
  root->setAccessibilityId("att");

  auto title = std::make_shared<plat::Label>("Keep the game free");
  title->setAccessibilityId("att.title");
  title->setTextColor(plat::Color::white());
  title->setAlignment(plat::TextAlignment::Center);
  title->setFrame(plat::Rect({20, h / 2 - 140}, {w - 40, 44}));
  root->addSubview(title);

  auto text = std::make_shared<plat::Label>(
      "Next you will be asked whether we may use your activity for ads that fit you. Either answer keeps every "
      "feature of the game.");
  text->setAccessibilityId("att.text");
  text->setTextColor(plat::Color::white());
  text->setAlignment(plat::TextAlignment::Center);
  text->setNumberOfLines(0);
  text->setFrame(plat::Rect({30, h / 2 - 80}, {w - 60, 120}));
  root->addSubview(text);

  auto proceed = std::make_shared<plat::Button>(plat::Rect({w / 2 - 90, h / 2 + 80}, {180, 54}));
  proceed->setAccessibilityId("att.proceed");
  proceed->setTitle("Continue");
  proceed->setBackgroundColor(plat::Color::rgb255(60, 160, 60));
  proceed->addAction(this, "proceed", plat::ControlEvent::TouchUpInside,
                     [this](plat::Control& sender) { onProceedTap(sender); });
  root->addSubview(proceed);
  setView(root);
}

void BHATTViewController::viewDidLoad() {
  if (BHAdsParameters::shared().attCustom) {
    BHDDNAEventSender::shared().recordEvent("attCustomPopUpShown", true);
    return;
  }
  view().setHidden(true);
  BHHapticManager::shared().playHaptic("tap_pattern");
  requestSystemPrompt();
}

void BHATTViewController::onProceedTap(plat::Control&) {
  BHHapticManager::shared().playHaptic("tap_pattern");
  requestSystemPrompt();
}

void BHATTViewController::requestSystemPrompt() {
  BHDDNAEventSender::shared().recordEvent("attSystemPopUpShown", true);
  auto weak = std::weak_ptr<plat::ViewController>(shared_from_this());
  plat::Tracking::request([weak](plat::Tracking::Status status) {
    if (auto self = std::static_pointer_cast<BHATTViewController>(weak.lock())) {
      self->handleAuthorization(status);
    } else {
      applyAuthorization(status);
    }
  });
}

void BHATTViewController::applyAuthorization(plat::Tracking::Status status) {
  if (status != plat::Tracking::Status::Authorized) return;
  BHDDNAEventSender::shared().recordEvent("attOptedIn", true);
  auto& social = plat::SocialLogin::shared().settings();
  social.setAdvertiserTrackingEnabled(true);
  social.setAdvertiserIdCollectionEnabled(true);
  social.setAutoLogAppEventsEnabled(true);
}

void BHATTViewController::handleAuthorization(plat::Tracking::Status status) {
  applyAuthorization(status);
  auto self = std::static_pointer_cast<BHATTViewController>(shared_from_this());
  plat::dispatch::main(plat::weakly(self, [](BHATTViewController& screen) { screen.close(); }));
}

void BHATTViewController::close() {
  if (!needToNotify) {
    dismiss(true);
  } else {
    dismiss(true, [] { showRoom(); });
  }
  if (onAttComplete) onAttComplete();
}
