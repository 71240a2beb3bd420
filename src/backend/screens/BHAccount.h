#pragma once
// Linking the game to an outside account, signing out of it and deleting it: one function per backend request
// and one per local step, so the login screen, the friends screen and the pause menu run the same flows and
// only show them differently. Main thread.
//
// Tokens (the social network's and Apple's) travel only in request bodies and the secret store: nothing here
// logs them, and a failure report names the request, never its body.
#include <optional>
#include <string>

#include "backend/BHNetwork.h"
#include "platform/core/Result.h"
#include "platform/services/Login.h"

namespace BHAccount {

// {"fb": token} as the FBLink request; false (nothing sent) when the body cannot be written.
bool sendFacebookLink(const std::string& token, BHNetwork::Success success, BHNetwork::Failure failure);
// {"client_secret": identity token} as the AppleSign request; false (nothing sent) when the body cannot be written.
bool sendAppleSign(const std::string& identityToken, BHNetwork::Success success, BHNetwork::Failure failure);
// The DeletaAccount request, with no body.
void sendDeleteAccount(BHNetwork::Success success, BHNetwork::Failure failure);

// A link reply "more": the account already belongs to another game, and the player picks which game goes on.
// The entries are the first of "data" marked "this" (the game on this device) and the first marked otherwise.
struct AccountChoice {
  int64_t level = 0, xp = 0;  // the other game's
  bool currentHasId = false, otherHasId = false;
};

// What a link or sign-in reply brought.
struct LinkReply {
  bool ok = false;                      // "result" is "ok"
  bool applied = false;                 // ... and its "data" list became the player's profile
  std::optional<AccountChoice> choice;  // "result" is "more"
  std::optional<std::string> info;      // the text for the player, whatever the result
};
// Reads the reply and, when it is "ok" with a list of entries, makes that copy the player's profile.
LinkReply takeLinkReply(const BHNetwork::Reply& reply);
// The backend words its texts for Facebook; after an Apple sign-in they name Apple instead.
std::string namingApple(std::string info);

// A Facebook login the social SDK completed with this token: the profile takes the token (before the link goes, so
// a failure that comes at once can take it back), the SDK's name when the player has none, and its user id.
void storeFacebookLogin(const std::string& token);
// An Apple credential: the first Apple login of the installation is recorded, the given name becomes the player's
// when the player has none and is kept with the family name and e-mail in the secret store, the user identifier
// too; the identity token, when it is UTF-8 text, becomes the profile's Apple token and is returned for AppleSign.
std::optional<std::string> takeAppleCredential(const plat::AppleCredential& credential);
// The platform's own Sign in with Apple error, as it words it.
void showAuthorizationError(const plat::Error& error);

// A linked Facebook account: the social SDK's token becomes the (new) profile's, the first login of the
// installation is recorded, and "socialConnect".
void finishFacebookLink();
// "fbLogin" / "appleLogin", once per installation ("wasLoginWithFB" / "wasLoginWithApple").
void logFacebookLoginOnce();
void logAppleLoginOnce();
// A Facebook login whose link failed or could not be sent: the social SDK forgets the login and the profile its
// token, so the player is never shown signed in to an account the backend did not link.
void forgetFacebookLogin();
// An Apple sign-in whose request failed: the profile forgets the Apple token.
void forgetAppleSignIn();

// The whole sign-out: scores, tutorial, both tokens, a new empty profile, the social SDK, the Apple user, the
// friends list, then "gameReset" of the new profile.
void signOut();
// "deleteAccount" with the player's values as they are now, then the local wipe after a deletion the backend
// confirmed: home from a friend's farm, music off, scores, tutorial, a new empty profile, the Apple user, the
// friends list.
void wipeDeletedAccount();

// An alert over the window with the "config" texts of the title and message keys, and "ok_button".
void showAlert(const std::string& titleKey, const std::string& messageKey);

// Whether the player's profile holds either login token.
bool loggedIn();

}  // namespace BHAccount
