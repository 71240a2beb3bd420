// The pause screen's new game and feedback mail.
#include "app/BHAppDelegate.h"
#include "app/BHPauseViewController.h"
#include "app/UIDevice.h"
#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "backend/BHGameCenter.h"
#include "backend/BHSaveLoadManager.h"
#include "catalogue/BHConfig.h"
#include "liveops/BHDDNAEventSender.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Strings.h"
#include "platform/core/Url.h"
#include "platform/services/Analytics.h"
#include "platform/view/Application.h"
#include "platform/view/Screen.h"
#include "platform/view/Window.h"
#include "profile/BHKeychainItem.h"
#include "profile/BHProfile.h"
#include "profile/PlayerEventParameters.h"
#include "social/BHFriendsManager.h"
#include "ui/BHAlertView.h"

void BHPauseViewController::newGameAction() { confirmNewGame(); }

void BHPauseViewController::feedbackAction() { sendFeedback(); }

void BHPauseViewController::confirmNewGame() {
  BHHapticManager::shared().playHaptic("tap_pattern");
  const auto& window = BHAppDelegate::shared().window;
  if (!window) return;
  auto& strings = plat::Localizer::shared();
  auto self = std::static_pointer_cast<BHPauseViewController>(shared_from_this());
  std::make_shared<BHAlertView>(
      BHAlertView::Arguments{.title = strings.text("new_game_title"),
                             .images = std::vector<plat::ImagePtr>{nullptr},
                             .message = strings.text("new_game_message"),
                             .buttonTitle = strings.text("cancel_button"),
                             .buttonTitles = std::vector<std::string>{strings.text("new_game_button")},
                             .frame = window->bounds(),
                             .buttonEventHandler = plat::weakly(
                                 self,
                                 [](BHPauseViewController& vc, int64_t index, BHAlertView& alert) {
                                   const auto& titles = alert.buttonTitles;
                                   if (index < 0 || size_t(index) >= titles.size()) return;
                                   if (titles[size_t(index)] != plat::Localizer::shared().text("new_game_button")) {
                                     return;
                                   }
                                   vc.startNewGame();
                                 }),
                             .closable = true})
      ->show();
}

void BHPauseViewController::startNewGame() {
  if (!BHProfile::isUserShown()) BHFriendsManager::shared().returnToOwnProfile();
  auto& sound = BHSoundManager::shared();
  sound.stopVinyl();
  sound.stopJukebox();
  BHGameCenter::submitScores();
  BHProfile::user()->clearCompletedTutorialTasks();
  BHProfile::reload();
  BHKeychainItem::deleteAppleUser();
  BHFriendsManager::shared().clearFriendsList();
  BHSaveLoadManager::shared().save();

  auto fresh = BHProfile::user();
  plat::Value::Dict parameters = playerEventParameters(*fresh);
  parameters["clientVersion"] = BHConfig::buildNumber();
  BHDDNAEventSender::shared().recordEvent("gameReset", false, std::move(parameters));

  dismiss(true, [] { BHAppDelegate::shared().showStartScreen(); });
}

std::string BHPauseViewController::feedbackSubject() { return BHAppDelegate::supportMailSubject(); }

std::string BHPauseViewController::feedbackBody() {
  auto user = BHProfile::user();
  const auto& device = plat::Device::current();
  std::string body = "\n\n\nGame ID: " + user->gameId();
  body += "\nVersion: " + BHConfig::versionText();
  body += "\nOS: " + device.systemVersion;
  body += "\nFacebook ID: " + (user->fbUserID().empty() ? std::string("guest") : user->fbUserID());
  body += "\nDDNA ID: " + plat::AnalyticsService::shared().userId();
  body += "\nModel: " + UIDevice::modelName() + " ";
  if (auto apple = BHKeychainItem(BHKeychainItem::userIdentifier).readItem()) body += "\n Apple ID: " + apple.value();
  return body;
}

std::string BHPauseViewController::feedbackMailLink() {
  using Set = plat::Url::CharSet;
  return "mailto:?to=" + plat::Url::percentEncode(feedbackAddress(), Set::Unreserved) +
         "&subject=" + plat::Url::percentEncode(feedbackSubject(), Set::Unreserved) +
         "&body=" + plat::Url::percentEncode(feedbackBody(), Set::Unreserved);
}

void BHPauseViewController::sendFeedback() {
  // The desktop has no mail composer: the link goes to the desktop's mail program.
  openLink(feedbackMailLink(), feedbackAddress());
}
