#include "app/BHFirstLaunchPopupViewController.h"

#include <utility>

#include "app/BHShowRoom.h"
#include "audio/BHHapticManager.h"
#include "liveops/BHAdsParameters.h"
#include "liveops/BHDDNAEventSender.h"
#include "platform/core/Log.h"
#include "platform/view/Application.h"
#include "platform/view/Screen.h"
#include "profile/BHProfile.h"
#include "profile/PlayerEventParameters.h"

namespace {

std::shared_ptr<plat::Button> linkButton(const char* id, plat::Rect frame) {
  auto button = std::make_shared<plat::Button>(frame);
  button->setAccessibilityId(id);
  button->setBackgroundColor(plat::Color::rgb255(60, 160, 60));
  button->setTitle("Open");
  return button;
}

}  // namespace

void BHFirstLaunchPopupViewController::loadView() {
  const plat::Rect bounds = plat::Screen::main().bounds;
  const double w = bounds.size.width, h = bounds.size.height;
  auto root = std::make_shared<plat::View>(bounds);
  root->setBackgroundColor(plat::Color::black(0.6));
  backImageView = std::make_shared<plat::ImageView>(bounds);
  backImageView->setAccessibilityId("firstLaunch.background");
  root->addSubview(backImageView);

  oneButtonView = std::make_shared<plat::View>(plat::Rect({0, h - 140}, {w, 60}));
  oneButtonView->setAccessibilityId("firstLaunch.oneButton");
  auto single = linkButton("firstLaunch.button1", plat::Rect({w / 2 - 80, 8}, {160, 44}));
  single->addAction(this, "button1", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { onButton1Tap(); });
  oneButtonView->addSubview(single);
  root->addSubview(oneButtonView);

  twoButtonsView = std::make_shared<plat::View>(plat::Rect({0, h - 140}, {w, 60}));
  twoButtonsView->setAccessibilityId("firstLaunch.twoButtons");
  auto first = linkButton("firstLaunch.twoButtons.1", plat::Rect({w / 4 - 70, 8}, {140, 44}));
  first->addAction(this, "button1", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { onButton1Tap(); });
  auto second = linkButton("firstLaunch.twoButtons.2", plat::Rect({3 * w / 4 - 70, 8}, {140, 44}));
  second->addAction(this, "button2", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { onButton2Tap(); });
  twoButtonsView->addSubview(first);
  twoButtonsView->addSubview(second);
  root->addSubview(twoButtonsView);

  auto close = std::make_shared<plat::Button>(plat::Rect({w - 56, 24}, {44, 44}));
  close->setAccessibilityId("firstLaunch.close");
  close->setTitle("X");
  close->addAction(this, "close", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { onCloseTap(); });
  root->addSubview(close);
  setView(root);
}

void BHFirstLaunchPopupViewController::viewDidLoad() {
  backImageView->setImage(backImage);
  const bool two = BHAdsParameters::shared().firstLaunchPopupType == 2;
  oneButtonView->setHidden(two);
  twoButtonsView->setHidden(!two);
}

void BHFirstLaunchPopupViewController::viewDidDisappear(bool) {
  if (auto ended = std::exchange(gone, nullptr)) ended();
  if (!urlToOpenOnDisappear) return;
  const plat::Url url = *urlToOpenOnDisappear;
  urlToOpenOnDisappear.reset();
  // The game's own link: the application's link entry follows it.
  plat::Application::shared().handleOpenUrl(url);
}

void BHFirstLaunchPopupViewController::closeAndShowRoom() {
  dismiss(true, [] { showRoom(); });
}

void BHFirstLaunchPopupViewController::onCloseTap() {
  BHHapticManager::shared().playHaptic("tap_pattern");
  closeAndShowRoom();
}

void BHFirstLaunchPopupViewController::onButton1Tap() {
  openButtonURL(BHAdsParameters::shared().firstLaunchPopupButton1URL);
}

void BHFirstLaunchPopupViewController::onButton2Tap() {
  openButtonURL(BHAdsParameters::shared().firstLaunchPopupButton2URL);
}

void BHFirstLaunchPopupViewController::openButtonURL(const std::optional<std::string>& link) {
  if (!link) return;
  auto url = plat::Url::parse(*link);
  if (!url) return;
  if (url->scheme != "https" && url->scheme != kGameScheme) {
    plat::logWarning("first-launch pop-up: a link that is neither https nor the game's own was dropped");
    return;
  }
  handleButtonURL(*url);
  recordButtonEvent(*link);
}

void BHFirstLaunchPopupViewController::handleButtonURL(const plat::Url& url) {
  BHHapticManager::shared().playHaptic("tap_pattern");
  if (url.scheme == "https") {
    plat::Application::shared().open(url);
    return;
  }
  urlToOpenOnDisappear = url;
  closeAndShowRoom();
}

void BHFirstLaunchPopupViewController::recordButtonEvent(const std::string& link) {
  plat::Value::Dict parameters = playerEventParameters(*BHProfile::user());
  parameters["buttonName"] = link;
  parameters["campaign"] = BHAdsParameters::shared().firstLaunchCampaign;
  BHDDNAEventSender::shared().recordEvent("popUpButton", false, std::move(parameters));
}
