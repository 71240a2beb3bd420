// The application delegate's alerts: the error alert of the backend, the friend-link and gift alerts, the
// notification permission prompt, the message about a saved game kept aside and those about saving failing and
// working again. They lie on the application window, and never show without one.
#include <array>
#include <string>
#include <string_view>

#include "app/BHAppDelegate.h"
#include "backend/BHNetwork.h"
#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Strings.h"
#include "platform/services/LocalNotifications.h"
#include "platform/view/Window.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHAlertView.h"

namespace {

std::string localized(std::string_view key) { return plat::Localizer::shared().text(key, "config", ""); }

// The one empty picture entry the plain alerts carry.
std::vector<plat::ImagePtr> noPicture() { return {nullptr}; }

void showClosable(std::string title, std::vector<plat::ImagePtr> images, std::string message) {
  showWindowAlert({.title = std::move(title), .images = std::move(images), .message = std::move(message)});
}

bool alertOnWindow() {
  const auto& window = BHAppDelegate::shared().window;
  if (!window) return false;
  for (const auto& view : window->subviews()) {
    if (dynamic_cast<BHAlertView*>(view.get())) return true;
  }
  return false;
}

// A break point after each separator: the only places a long file name may wrap.
std::string breakableName(std::string_view fileName) {
  std::string name;
  for (char c : fileName) {
    name += c;
    if (c == '.' || c == '-' || c == '_' || c == '/') name += BHAppDelegate::kFileNameBreak;
  }
  return name;
}

}  // namespace

std::string BHAppDelegate::savedGameKeptAsideMessage(std::string_view fileName, bool recovered) {
  const std::string name = breakableName(fileName);
  if (recovered) {
    return "Your saved game was damaged. It has been recovered, but some of it may be lost. The damaged copy was "
           "kept as " +
           name + ".";
  }
  return "Your saved game could not be read. It was kept as " + name + " and a new game has started.";
}

std::string BHAppDelegate::savingTitle(const plat::SavingState& now) {
  return now.saving ? "Game saved again" : "Game not saved";
}

std::string BHAppDelegate::savingMessage(const plat::SavingState& now) {
  const std::string place = now.place.empty() ? std::string("its data folder") : breakableName(now.place);
  if (now.saving) return "Saving works again: everything you played is saved in " + place + ".";
  return "Saving your game failed (" + now.failure + "). Your saved game is in " + place +
         ". What you play from now on is not being saved; you will be told when saving works again.";
}

void BHAppDelegate::showSavingChange(const plat::SavingState& now) {
  if (toldNotSaving_ == !now.saving) return;  // the player knows
  toldNotSaving_ = !now.saving;
  if (auto shown = std::dynamic_pointer_cast<BHAlertView>(savingAlert_.lock())) shown->dismiss();  // out of date
  savingAlert_ = showAboveScreens({.title = savingTitle(now), .message = savingMessage(now)});
}

std::shared_ptr<plat::View> BHAppDelegate::showAboveScreens(BHAlertView::Arguments arguments) {
  if (!window) return nullptr;
  showWindowAlert(std::move(arguments));
  if (window->subviews().empty()) return nullptr;
  const auto alert = window->subviews().back();
  window->keepAboveScreens(*alert);
  return alert;
}

void BHAppDelegate::showOkAlert(std::string_view titleKey, std::string_view messageKey) {
  showClosable(localized(titleKey), noPicture(), localized(messageKey));
}

void BHAppDelegate::showGiftAlert(const std::string& message) { showClosable("", noPicture(), message); }

void BHAppDelegate::showAddFriendResult(bool success) {
  if (!success) {
    showOkAlert("error_title", "new_friends_link_error");
    return;
  }
  static constexpr std::array<std::string_view, 3> kMessages{"new_friends_link_ok_1", "new_friends_link_ok_2",
                                                             "new_friends_link_ok_3"};
  showClosable(localized("new_friends_popup_title"), {plat::Image::named("friend_linked")},
               localized(kMessages[plat::Random::shared().below(kMessages.size())]));
}

void BHAppDelegate::showNetworkAlert(const BHNetworkAlert& alert) {
  if (alert.kind == BHNetworkAlert::Kind::friendOnline) {
    showOkAlert("error_title", "friend_is_online_title");
    return;
  }
  if (!window) {
    BHNetwork::setErrorAlertShowing(false);  // nothing to dismiss: the next error may show
    return;
  }
  showAlert(alert.title, alert.message, "REPORT", alert.closeTitle,
            [info = alert.info] { BHAppDelegate::shared().sendSupportMail(info); });
}

void BHAppDelegate::showAlert(std::string title, std::optional<std::string> message,
                              std::optional<std::string> actionTitle, std::optional<std::string> buttonTitle,
                              std::function<void()> action) {
  if (!window) return;
  std::vector<std::string> titles;
  if (actionTitle) titles.push_back(*actionTitle);
  auto alert = std::make_shared<BHAlertView>(BHAlertView::Arguments{
      .title = std::move(title),
      .images = noPicture(),
      .message = std::move(message),
      .buttonTitle = std::move(buttonTitle),
      .buttonTitles = titles,
      .frame = window->bounds(),
      .buttonEventHandler =
          [actionTitle, action = std::move(action)](int64_t index, BHAlertView& shown) {
            const auto& buttons = shown.buttonTitles;
            if (!actionTitle || !action || index < 0 || static_cast<size_t>(index) >= buttons.size()) return;
            if (buttons[static_cast<size_t>(index)] == *actionTitle) action();
          },
      .closable = true});

  // "Don't show this again", with its check box under the message.
  const auto& panel = alert->contentView;
  const double labelY =
      alert->messageLabel ? alert->messageLabel->frame().origin.y + alert->messageLabel->frame().size.height : 0;
  auto label = std::make_shared<BHOutlineLabel>(plat::Rect{{0, labelY}, {panel->frame().size.width, 40}});
  if (alert->messageLabel) label->setFont(alert->messageLabel->font());
  label->setAlignment(plat::TextAlignment::Center);
  label->setTextColor(plat::Color::white());
  label->setText(localized("do_not_show_message"));
  if (alert->tapGestureRecognizer) alert->tapGestureRecognizer->setEnabled(false);
  const double boxX = (alert->backgroundView ? alert->backgroundView->frame().origin.x : 0) + 60;
  auto checkBox = std::make_shared<plat::Button>(plat::Rect{{boxX, labelY + 10}, {20, 20}});
  checkBox->setAccessibilityId("alert.checkbox");
  checkBox->setImage(plat::Image::named("alert_checkbox"), plat::ControlState::Normal);
  checkBox->setImage(plat::Image::named("alert_checkbox_selected"), plat::ControlState::Selected);
  checkBox->addAction(nullptr, "checkbox", plat::ControlEvent::TouchUpInside,
                      [](plat::Control& box) { BHAlertView::handleTap(box); });
  plat::Rect grown = panel->frame();
  grown.size.height += 15;
  panel->setFrame(grown);
  for (const auto& button : alert->buttons) {
    plat::Rect moved = button->frame();
    moved.origin.y += 15;
    button->setFrame(moved);
  }
  panel->addSubview(label);
  panel->addSubview(checkBox);
  alert->markShowing(BHAlertView::ShowingFlag::error);
  alert->show();
}

void BHAppDelegate::askNotificationPermission() {
  // Never on top of another alert or pop-up, nor of a lesson's bubble: the plant tick asks again later.
  const auto busy = [] {
    const auto& tutorial = BHTutorialManager::shared();
    return alertOnWindow() || tutorial.paused() || tutorial.bubbleShown();
  };
  if (busy()) return;
  plat::LocalNotifications::shared().authorization([busy](plat::NotificationAuth status) {
    // Another alert, a pop-up or a bubble may have come up while the status was read.
    if (status != plat::NotificationAuth::NotDetermined ||
        BHAlertView::isShowing(BHAlertView::ShowingFlag::notification) || busy())
      return;
    auto& tutorial = BHTutorialManager::shared();
    const auto& appWindow = BHAppDelegate::shared().window;
    if (!appWindow) return;
    auto prompt = std::make_shared<BHAlertView>(BHAlertView::Arguments{
        .title = "",
        .images = noPicture(),
        .message = localized("enable_notification_message"),
        .buttonTitles = std::vector<std::string>{"NOT NOW", "OK"},
        .frame = appWindow->bounds(),
        .buttonEventHandler =
            [](int64_t index, BHAlertView&) {
              if (index == 1) {
                plat::LocalNotifications::shared().requestAuthorization(7, [](bool, std::optional<plat::Error> error) {
                  if (error) {
                    plat::logWarning("notification permission: " + error->message);
                    return;
                  }
                  BHAppDelegate::shared().didRegisterUserNotificationSettings();
                });
              } else if (index == 0) {
                // Asked again three days from now.
                plat::Defaults::standard().set("register_notification_reminder",
                                               plat::Calendar::current().adding(plat::now(), plat::Unit::Day, 3));
              }
            },
        .dismissed = [] { BHTutorialManager::shared().endPause(); }});
    prompt->markShowing(BHAlertView::ShowingFlag::notification);
    // A pop-up as the others: nothing stands in its way now, and the lesson's next bubble waits for the answer
    // instead of coming under it.
    tutorial.pauseAtBubbleEnd([prompt] { prompt->show(); });
  });
}
