// The friends screen's Facebook and Apple sign-in. The requests, the reading of their replies and what a link
// keeps are the accounts' own (BHAccount), shared with the login screen; this screen adds the account choice after
// a Facebook account that already has a game, the offer of the loading screen while resource packs are missing, and
// the fetch of the linked account's friends and social id.
//
// A login the backend did not link leaves no token behind: a failed or unsent link forgets it, and so does a reply
// "more" until the player has chosen a game and its link took.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/BHAppWindow.h"
#include "audio/BHSoundManager.h"
#include "common/Helpers.h"
#include "platform/core/Defaults.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/core/Strings.h"
#include "platform/view/ViewAnimation.h"
#include "profile/BHProfile.h"
#include "social/BHNewFriendsViewController.h"
#include "tutorial/BHTutorialEvents.h"
#include "ui/BHAlertView.h"

namespace {

// The two answers of the account choice, untranslated as the backend's partner apps show them.
const std::vector<std::string>& accountChoiceTitles() {
  static const std::vector<std::string> titles{"Current\nconnect", "Continue\nold"};
  return titles;
}

std::string accountText(std::string_view key) { return plat::Localizer::shared().text(key, "config"); }

std::shared_ptr<BHNewFriendsViewController> screenOf(const std::weak_ptr<plat::ViewController>& weak) {
  return std::static_pointer_cast<BHNewFriendsViewController>(weak.lock());
}

}  // namespace

void BHNewFriendsViewController::updateSocialButtons() {
  const bool facebook = !BHProfile::user()->fbToken().empty();
  shareBtn->setHidden(!facebook);
  fbBtn->setHidden(facebook);
  // The privacy button takes what the share button leaves of their row, so a hidden share leaves no hole; the
  // gap between the two is the row's margin on the left.
  const plat::Rect share = shareBtn->frame(), privacy = privacyBtn->frame();
  const double left = facebook ? share.maxX() + share.origin.x : share.origin.x;
  privacyBtn->setFrame({{left, privacy.origin.y}, {privacy.maxX() - left, privacy.size.height}});
}

// ---- Facebook ------------------------------------------------------------------------------------------------------

void BHNewFriendsViewController::loginWithFacebook() {
  BHSoundManager::shared().play(BHSound::Tap);
  std::weak_ptr<plat::ViewController> weak = shared_from_this();
  plat::SocialLogin::shared().login({"public_profile", "email", "user_friends"}, true,
                                    [weak](plat::LoginOutcome outcome, const std::optional<plat::SocialIdentity>&,
                                           const std::optional<plat::Error>&) {
                                      if (auto screen = screenOf(weak)) screen->facebookLoginFinished(outcome);
                                    });
}

void BHNewFriendsViewController::facebookLoginFinished(plat::LoginOutcome outcome) {
  auto& social = plat::SocialLogin::shared();
  if (outcome == plat::LoginOutcome::Cancelled) {
    social.logout();
    BHAccount::showAlert("error_title", "error_fb_cancelled_message");
    return;
  }
  const auto token = social.currentToken();
  if (outcome != plat::LoginOutcome::Success || !token) {
    showFacebookLoginFailed();
    return;
  }
  BHAccount::storeFacebookLogin(*token);
  updateSocialButtons();
  linkFacebook(*token);
  sendTutorialEvent(BHTutorialEvent::Kind::ConnectFacebook);
}

void BHNewFriendsViewController::showFacebookLoginFailed() {
  plat::SocialLogin::shared().logout();
  BHAccount::showAlert("error_title", "server_error_message");
}

void BHNewFriendsViewController::linkFacebook(const std::string& token) {
  std::weak_ptr<plat::ViewController> weak = shared_from_this();
  const bool sent = BHAccount::sendFacebookLink(
      token,
      [weak, token](const BHNetwork::Reply& reply) {
        if (auto screen = screenOf(weak)) screen->facebookLinkFinished(reply, token);
      },
      [weak](const BHNetwork::FailureInfo&, const std::shared_ptr<plat::HttpTask>&) {
        if (auto screen = screenOf(weak)) {
          screen->facebookLinkFailed();
        } else {
          BHAccount::forgetFacebookLogin();
        }
      });
  if (!sent) facebookLinkFailed();
}

void BHNewFriendsViewController::facebookLinkFailed() {
  BHAccount::forgetFacebookLogin();
  updateSocialButtons();
}

void BHNewFriendsViewController::facebookLinkFinished(const BHNetwork::Reply& reply, const std::string& token) {
  const BHAccount::LinkReply taken = BHAccount::takeLinkReply(reply);
  if (taken.choice) {
    // Nothing is linked until the player has chosen: the profile shows no Facebook login meanwhile.
    BHProfile::user()->setFbToken("");
    updateSocialButtons();
    const std::string message = fillingPlaceholders(accountText("login_with_fb_message_format"),
                                                    {plat::Value(taken.choice->level), plat::Value(taken.choice->xp)});
    std::weak_ptr<plat::ViewController> weak = shared_from_this();
    showWindowAlert({.title = accountText("login_with_fb_title"),
                     .message = message,
                     .buttonTitles = accountChoiceTitles(),
                     .buttonEventHandler = [weak, choice = *taken.choice, token](int64_t index, BHAlertView&) {
                       if (auto screen = screenOf(weak)) screen->accountChoiceTapped(index, choice, token);
                     }});
    return;
  }
  if (!taken.ok) return;
  // Whichever game the backend linked, the login is now the profile's, a copy of the linked account or not.
  if (taken.applied) {
    BHAccount::finishFacebookLink();
    linkedAccountArrived();
  } else {
    BHProfile::user()->setFbToken(token);
  }
  updateSocialButtons();
  if (resourcesLoaded && !resourcesLoaded()) {
    if (auto window = BHAppWindow::shared().window()) {
      std::make_shared<BHAlertView>(
          BHAlertView::Arguments{.title = accountText("assets_required_title"),
                                 .message = accountText("assets_required_message"),
                                 .buttonTitles = std::vector<std::string>{accountText("ok_button")},
                                 .frame = window->bounds(),
                                 .buttonEventHandler =
                                     [load = showLoading](int64_t, BHAlertView&) {
                                       if (load) plat::dispatch::main(load);
                                     }})
          ->show();
    }
  }
  if (taken.info) showWindowAlert({.title = accountText("info_title"), .message = *taken.info});
}

void BHNewFriendsViewController::accountChoiceTapped(int64_t index, const BHAccount::AccountChoice& choice,
                                                     const std::string& token) {
  const bool named = index == 0 ? choice.currentHasId : index == 1 && choice.otherHasId;
  if (!named) return;
  BHAccount::storeFacebookLogin(token);
  updateSocialButtons();
  linkFacebook(token);
}

void BHNewFriendsViewController::linkedAccountArrived() {
  reloadFriends();
  // The social id is the linked account's from now on.
  plat::Defaults::standard().remove("KSocialId");
  viewModel->requestSocialIdIfMissing();
}

// ---- Apple ---------------------------------------------------------------------------------------------------------

void BHNewFriendsViewController::startAppleSignIn() {
  std::weak_ptr<plat::ViewController> weak = shared_from_this();
  plat::AppleSignIn::shared().request(true, true, [weak](const plat::Result<plat::AppleCredential>& result) {
    auto screen = screenOf(weak);
    if (!screen) return;
    if (result) {
      screen->appleAuthorizationCompleted(result.value());
    } else {
      BHAccount::showAuthorizationError(result.error());
    }
  });
}

void BHNewFriendsViewController::appleAuthorizationCompleted(const plat::AppleCredential& credential) {
  if (auto token = BHAccount::takeAppleCredential(credential)) sendAppleSignIn(*token);
}

void BHNewFriendsViewController::sendAppleSignIn(const std::string& identityToken) {
  // One sign-in at a time: the button waits for the reply.
  appleSignInButton->setUserInteractionEnabled(false);
  std::weak_ptr<plat::ViewController> weak = shared_from_this();
  const bool sent = BHAccount::sendAppleSign(
      identityToken,
      [weak](const BHNetwork::Reply& reply) {
        if (auto screen = screenOf(weak)) screen->appleSignInFinished(reply);
      },
      [weak](const BHNetwork::FailureInfo&, const std::shared_ptr<plat::HttpTask>&) {
        if (auto screen = screenOf(weak)) {
          screen->appleSignInFailed();
        } else {
          BHAccount::forgetAppleSignIn();
        }
      });
  if (!sent) {
    plat::logError("friends: the Apple sign-in request could not be written");
    BHAccount::forgetAppleSignIn();
    appleSignInButton->setUserInteractionEnabled(true);
  }
}

void BHNewFriendsViewController::appleSignInFinished(const BHNetwork::Reply& reply) {
  appleSignInButton->setUserInteractionEnabled(true);
  const BHAccount::LinkReply taken = BHAccount::takeLinkReply(reply);
  if (!taken.ok) return;
  if (taken.info) showWindowAlert({.title = accountText("info_title"), .message = BHAccount::namingApple(*taken.info)});
  appleHeightConstraint = 0;
  std::weak_ptr<plat::ViewController> weak = shared_from_this();
  plat::anim::animate(
      {.duration = kAppleCollapseSeconds}, [this] { layOutBelowSocialArea(); },
      [weak](bool) {
        if (auto screen = screenOf(weak)) screen->socialArea->setHidden(true);
      });
  linkedAccountArrived();
}

void BHNewFriendsViewController::appleSignInFailed() {
  appleSignInButton->setUserInteractionEnabled(true);
  // The backend linked nothing: the player is not signed in with Apple, and the Apple area stays.
  BHAccount::forgetAppleSignIn();
  BHAccount::showAlert("error_title", "network_error_message");
}
