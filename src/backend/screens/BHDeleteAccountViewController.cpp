#include "backend/BHDeleteAccountViewController.h"

#include <algorithm>
#include <string>

#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "backend/BHAccount.h"
#include "catalogue/BHConfig.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Strings.h"
#include "platform/core/Text.h"
#include "platform/view/AlertController.h"
#include "platform/view/Label.h"
#include "platform/view/Screen.h"
#include "platform/view/View.h"

namespace {

constexpr double kDeletePanelWidth = 300, kDeletePanelHeight = 260, kDeleteButtonHeight = 44;

}  // namespace

BHDeleteAccountViewController::BHDeleteAccountViewController() { setModalStyle(plat::ModalStyle::OverFullScreen); }

void BHDeleteAccountViewController::loadView() {
  const plat::Rect bounds = plat::Screen::main().bounds;
  auto root = std::make_shared<plat::View>(bounds);
  root->setAccessibilityId("deleteAccount");
  root->setBackgroundColor(plat::Color::black(0.6));
  const double width = std::min(kDeletePanelWidth, bounds.size.width - 20);
  auto panel = std::make_shared<plat::View>(plat::Rect{
      {(bounds.size.width - width) / 2, (bounds.size.height - kDeletePanelHeight) / 2}, {width, kDeletePanelHeight}});
  panel->setBackgroundColor(plat::Color::rgb255(30, 40, 60));
  panel->layer().setCornerRadius(12);
  auto& strings = plat::Localizer::shared();

  auto title = std::make_shared<plat::Label>(plat::text::upper(strings.text("delete_account_title")));
  title->setAccessibilityId("deleteAccount.title");
  title->setFont(font(BHFont::DinProBold, 20));
  title->setTextColor(plat::Color::white());
  title->setAlignment(plat::TextAlignment::Center);
  title->setFrame(plat::Rect{{10, 14}, {width - 20, 30}});
  panel->addSubview(title);
  auto message = std::make_shared<plat::Label>(strings.text("delete_account_message"));
  message->setAccessibilityId("deleteAccount.message");
  message->setFont(font(BHFont::DinProRegular, 15));
  message->setTextColor(plat::Color::white());
  message->setAlignment(plat::TextAlignment::Center);
  message->setNumberOfLines(0);
  message->setFrame(plat::Rect{{16, 52}, {width - 32, 110}});
  panel->addSubview(message);

  const double buttonWidth = (width - 48) / 2, y = kDeletePanelHeight - kDeleteButtonHeight - 20;
  auto addButton = [&](const char* id, const std::string& text, plat::Color colour, double x,
                       void (BHDeleteAccountViewController::*action)()) {
    auto button = std::make_shared<plat::Button>(plat::Rect{{x, y}, {buttonWidth, kDeleteButtonHeight}});
    button->setAccessibilityId(id);
    button->setTitle(text);
    button->setTitleColor(plat::Color::white());
    button->titleLabel().setFont(font(BHFont::DinProBold, 16));
    button->setBackgroundColor(colour);
    button->layer().setCornerRadius(6);
    button->addAction(this, id, plat::ControlEvent::TouchUpInside,
                      [this, action](plat::Control&) { (this->*action)(); });
    panel->addSubview(button);
  };
  addButton(kCancelButtonId, strings.text("cancel_button"), plat::Color::rgb255(90, 100, 120), 16,
            &BHDeleteAccountViewController::onCancelTap);
  addButton(kDeleteButtonId, strings.text("delete_account_button"), plat::Color::rgb255(200, 50, 40), 32 + buttonWidth,
            &BHDeleteAccountViewController::onDeleteAccountTap);
  root->addSubview(panel);

  auto loader = std::make_shared<plat::View>(bounds);
  loader->setAccessibilityId("deleteAccount.loader");
  loader->setBackgroundColor(plat::Color::black(0.5));
  auto spinner = std::make_shared<plat::ActivityIndicator>(plat::ActivityIndicator::Style::Large);
  spinner->setColor(plat::Color::white());
  spinner->setFrame(plat::Rect{{bounds.size.width / 2 - 20, bounds.size.height / 2 - 20}, {40, 40}});
  loader->addSubview(spinner);
  root->addSubview(loader);
  loaderView = loader;
  indicator = spinner;
  setView(root);
}

void BHDeleteAccountViewController::viewDidLoad() {
  showLoader(false);
  BHSoundManager::shared().play(BHSound::ComicsPoliceSirensShort);
}

void BHDeleteAccountViewController::showLoader(bool shown) {
  if (auto loader = loaderView.lock()) loader->setHidden(!shown);
  if (auto spinner = indicator.lock()) {
    if (shown) {
      spinner->start();
    } else {
      spinner->stop();
    }
  }
}

void BHDeleteAccountViewController::onCancelTap() {
  BHSoundManager::shared().play(BHSound::TapWhenBack);
  dismiss(true);
}

void BHDeleteAccountViewController::onDeleteAccountTap() { confirmDeletion(); }

void BHDeleteAccountViewController::confirmDeletion() {
  auto& strings = plat::Localizer::shared();
  auto alert =
      std::make_shared<plat::AlertController>(strings.text("confirmation_title"), strings.text("confirmation_text"));
  std::weak_ptr<plat::ViewController> weak = weak_from_this();
  alert->addAction("Delete", plat::AlertStyle::Destructive, [weak] {
    if (auto screen = std::static_pointer_cast<BHDeleteAccountViewController>(weak.lock())) screen->deleteAccount();
  });
  alert->addAction("Cancel", plat::AlertStyle::Cancel, [weak] {
    BHHapticManager::shared().playHaptic("tap_pattern");
    if (auto screen = weak.lock()) screen->dismiss(true);
  });
  present(alert, true);
  BHSoundManager::shared().play(BHSound::Fail);
}

void BHDeleteAccountViewController::deleteAccount() {
  BHSoundManager::shared().play(BHSound::Shotgun);
  showLoader(true);
  auto self = std::static_pointer_cast<BHDeleteAccountViewController>(shared_from_this());
  BHAccount::sendDeleteAccount(
      plat::weakly(self, [](BHDeleteAccountViewController& vc, const auto&) { vc.handleAccountDeleted(); }),
      plat::weakly(self,
                   [](BHDeleteAccountViewController& vc, const auto&, const auto&) { vc.handleDeletionFailure(); }));
}

void BHDeleteAccountViewController::handleAccountDeleted() {
  BHAccount::wipeDeletedAccount();
  finishDeletion();
}

void BHDeleteAccountViewController::handleDeletionFailure() { showLoader(false); }

void BHDeleteAccountViewController::finishDeletion() {
  showLoader(false);
  dismiss(false, [delegate = deleteAccountDelegate] {
    if (auto presenter = delegate.lock()) presenter->accountDeleted();
  });
}
