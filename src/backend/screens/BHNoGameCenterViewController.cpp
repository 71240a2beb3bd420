#include "backend/BHNoGameCenterViewController.h"

#include <algorithm>
#include <memory>
#include <string>

#include "audio/BHHapticManager.h"
#include "platform/core/Strings.h"
#include "platform/core/Url.h"
#include "platform/services/System.h"
#include "platform/view/Controls.h"
#include "platform/view/Label.h"
#include "platform/view/Screen.h"
#include "platform/view/View.h"

namespace {

constexpr std::string_view kSystemSettingsUrl = "App-prefs://";
// The platform's address of this application's own page in the settings.
constexpr std::string_view kApplicationSettingsUrl = "app-settings:";

// Design sizes of the prompt, in points.
constexpr double kNoGameCenterPanelWidth = 300;
constexpr double kRowHeight = 50;
constexpr double kMessageHeight = 90;

void openApplicationSettings() {
  if (auto url = plat::Url::parse(kApplicationSettingsUrl)) plat::UrlOpener::shared().open(*url);
}

}  // namespace

BHNoGameCenterViewController::BHNoGameCenterViewController() { setModalStyle(plat::ModalStyle::OverFullScreen); }

void BHNoGameCenterViewController::loadView() {
  const plat::Rect bounds = plat::Screen::main().bounds;
  auto root = std::make_shared<plat::View>(bounds);
  root->setBackgroundColor(plat::Color::black(0.5));
  const double width = std::min(kNoGameCenterPanelWidth, bounds.size.width - 20);
  const double height = kRowHeight * 3 + kMessageHeight;
  auto panel = std::make_shared<plat::View>(
      plat::Rect{{(bounds.size.width - width) / 2, (bounds.size.height - height) / 2}, {width, height}});
  panel->setBackgroundColor(plat::Color::rgb255(40, 40, 40));
  auto& texts = plat::Localizer::shared();

  auto title = std::make_shared<plat::Label>(plat::Rect{{0, 0}, {width, kRowHeight}});
  title->setText(texts.text("no_gamecenter_title"));
  title->setAlignment(plat::TextAlignment::Center);
  title->setTextColor(plat::Color::rgb255(255, 255, 255));
  panel->addSubview(title);
  auto message = std::make_shared<plat::Label>(plat::Rect{{10, kRowHeight}, {width - 20, kMessageHeight}});
  message->setText(texts.text("no_gamecenter_message"));
  message->setAlignment(plat::TextAlignment::Center);
  message->setNumberOfLines(0);
  message->setTextColor(plat::Color::rgb255(255, 255, 255));
  panel->addSubview(message);

  double y = kRowHeight + kMessageHeight;
  auto addButton = [&](const char* id, const std::string& text, void (BHNoGameCenterViewController::*action)()) {
    auto button = std::make_shared<plat::Button>(plat::Rect{{0, y}, {width, kRowHeight}});
    button->setTitle(text);
    button->setAccessibilityId(id);
    button->addAction(this, id, plat::ControlEvent::TouchUpInside,
                      [this, action](plat::Control&) { (this->*action)(); });
    panel->addSubview(button);
    y += kRowHeight;
  };
  addButton(kLoginButtonId, texts.text("no_gamecenter_login"), &BHNoGameCenterViewController::onLoginTap);
  addButton(kCancelButtonId, texts.text("no_gamecenter_cancel"), &BHNoGameCenterViewController::onCancelTap);
  root->addSubview(panel);
  setView(root);
}

void BHNoGameCenterViewController::onLoginTap() {
  BHHapticManager::shared().playHaptic("tap_pattern");
  dismiss(true, [] { openSettings(); });
}

void BHNoGameCenterViewController::onCancelTap() {
  BHHapticManager::shared().playHaptic("tap_pattern");
  dismiss(true);
}

void BHNoGameCenterViewController::openSettings() {
  auto systemSettings = plat::Url::parse(kSystemSettingsUrl);
  if (!systemSettings) {
    openApplicationSettings();
    return;
  }
  plat::UrlOpener::shared().open(*systemSettings, [](bool opened) {
    if (!opened) openApplicationSettings();
  });
}
