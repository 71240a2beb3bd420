#pragma once
// The friends screen, where the player meets the backend's social features: the player's own header (avatar,
// name, level, records), the list of friends and of players the player invited, and the banner of an incoming
// invitation. From here the player searches for players, edits the profile, shares the invite link, reads the
// privacy policy, and by swiping a row visits a friend, sends a gift, removes a friend or withdraws an invitation.
// A player not signed in yet signs in here with Facebook or Apple, which links the game to that account: the
// account's copy of the farm replaces this one, and the header, the list and the social id are fetched again.
//
// A visit: a friend playing right now cannot be visited; otherwise the Visit request leaves and the travel screen
// plays at once. The reply makes the friend's farm the shown profile; the friends screen goes when both the reply has
// come and the travel has ended, whichever is last, so it goes exactly once. Cancelling the travel cancels the
// request and comes home; a failed request only closes the travel screen. The first visit of a calendar day to each
// friend earns experience, less for every further such visit that day. Main thread only.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "backend/BHAccount.h"
#include "backend/BHNetwork.h"
#include "platform/core/Result.h"
#include "platform/services/Login.h"
#include "platform/view/Controls.h"
#include "platform/view/ImageView.h"
#include "platform/view/Label.h"
#include "platform/view/ScrollView.h"
#include "platform/view/TableView.h"
#include "platform/view/ViewController.h"
#include "social/BHAvatarViews.h"
#include "social/BHFriendVisit.h"
#include "social/BHFriendsScreenDelegate.h"
#include "social/BHFriendsViewModels.h"
#include "social/BHInviteFromFriendView.h"
#include "social/BHNewFriendsCell.h"
#include "social/BHUserRecrordsView.h"
#include "ui/BHTripViewController.h"

class BHNewFriendsViewController : public plat::ViewController,
                                   public plat::TableDataSource,
                                   public plat::TableDelegate,
                                   public BHInviteFromFriendDelegate,
                                   public BHFriendsScreenDelegate {
 public:
  static constexpr char kProfileWasOpenedKey[] = "KProfileWasOpenned";
  static constexpr double kAppleAreaHeight = 170;
  static constexpr char kBackId[] = "friends.back";
  static constexpr char kSearchId[] = "friends.search";
  static constexpr char kProfileId[] = "friends.profile";
  static constexpr char kShareId[] = "friends.share";
  static constexpr char kPrivacyId[] = "friends.privacy";
  static constexpr char kFacebookId[] = "friends.facebook";
  static constexpr char kAppleId[] = "friends.apple";
  static constexpr char kTableId[] = "friends.table";

  BHNewFriendsViewController();
  explicit BHNewFriendsViewController(std::shared_ptr<BHNewFriendsViewModelProtocol> model);

  std::shared_ptr<BHInviteFromFriendView> inviteView;
  std::shared_ptr<plat::Button> fbBtn, shareBtn, searchBtn, profileBtn, privacyBtn, backBtn;
  std::shared_ptr<plat::TableView> tableView;
  std::shared_ptr<BHUserRecrordsView> userRecordsView;
  std::shared_ptr<BHFriendImage> userImage;
  std::shared_ptr<plat::Label> userNameLabel, userLevelLabel;
  std::shared_ptr<plat::View> noResultsView;
  std::shared_ptr<plat::ActivityIndicator> activityIndicatorView, topActivityIndicatorView;
  std::shared_ptr<plat::ImageView> topFriendsTitleImageView;
  std::shared_ptr<plat::Button> appleSignInButton;
  std::shared_ptr<plat::View>
      socialArea;  // the Facebook and Apple sign-in, collapsed for a player signed in with Apple
  double appleHeightConstraint = kAppleAreaHeight;
  std::weak_ptr<BHTripViewController> travelViewController;  // the travel screen of the visit under way
  std::shared_ptr<BHNewFriendsViewModelProtocol> viewModel;
  bool shouldChargeXp = false;
  std::shared_ptr<plat::RefreshControl> refreshControl;

  // Opens the gift wrapping for a friend over the rooms, from the friend's {"id", "name", "os", "receiver"}; app sets
  // it, since the dashboard that performs it sits above this screen. Unset: the gift action only closes the screen.
  std::function<void(const std::map<std::string, std::string>&)> openGifts;
  // Whether the game's resource packs are all there, and the loading screen that fetches them; app sets them. A
  // Facebook link offers the loading screen while packs are missing. Unset: the packs count as there.
  std::function<bool()> resourcesLoaded;
  std::function<void()> showLoading;

  void loadView() override;
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void prepareForSegue(plat::Segue& segue, const std::any& sender) override;

  // The header, and the list again with the list's spinner; the search screen calls it as it closes.
  void reloadFriends() override;
  // The header from the player's own profile; the profile screen calls it as it closes.
  void refreshUserHeader() override;

  void onBackTap();
  void onSearchFriendsTap();
  void onProfileTap();
  void onShareTap();
  void onPrivacyTap();
  void reloadOnRefresh();
  void rowSelected(size_t row);
  void visitFriend(size_t row);
  void removeFriend(size_t row);
  void giftFriend(size_t row);

  // The invite link of the player's stored social id; none without one.
  static std::optional<plat::Url> shareLink();
  // The privacy policy's page: links.privacyPolicy when it is an https address, else none.
  static std::optional<plat::Url> privacyPolicyLink();

  // Signing in. The share button shows exactly when the player has a Facebook token, the Facebook button exactly
  // when not; the Apple area collapses once an Apple sign-in is linked.
  void updateSocialButtons();
  void loginWithFacebook();
  void facebookLoginFinished(plat::LoginOutcome outcome);
  void showFacebookLoginFailed();
  // Sends FBLink with the social SDK's token; the reply or failure comes to the two below.
  void linkFacebook(const std::string& token);
  void facebookLinkFinished(const BHNetwork::Reply& reply, const std::string& token);
  void facebookLinkFailed();
  // The account choice after a reply "more": 0 the game on this device, 1 the old one; either links again, when
  // the backend named that game.
  void accountChoiceTapped(int64_t index, const BHAccount::AccountChoice& choice, const std::string& token);
  void startAppleSignIn();
  void appleAuthorizationCompleted(const plat::AppleCredential& credential);
  void sendAppleSignIn(const std::string& identityToken);
  void appleSignInFinished(const BHNetwork::Reply& reply);
  void appleSignInFailed();

  static constexpr double kAppleCollapseSeconds = 0.23;

  // Table.
  int numberOfRows(plat::TableView&, int section) override;
  std::shared_ptr<plat::TableViewCell> cell(plat::TableView&, plat::IndexPath) override;
  std::optional<double> heightForRow(plat::TableView&, plat::IndexPath) override {
    return BHNewFriendsCell::kRowHeight;
  }
  void didSelect(plat::TableView&, plat::IndexPath) override;
  std::optional<plat::SwipeConfiguration> leadingSwipeActions(plat::TableView&, plat::IndexPath) override;
  std::optional<plat::SwipeConfiguration> trailingSwipeActions(plat::TableView&, plat::IndexPath) override;

  // The invitation banner.
  void inviteAnswerStarted() override;
  BHNewFriendsViewModelProtocol& inviteViewModel() override { return *viewModel; }

 private:
  void bindViewModel();
  void requestFriendsList();
  void friendsArrived();
  void inviteChanged(const std::optional<BHInviteModel>& invite);
  void showError(const BHFriendsFailure& failure);
  void updateFriendsChallenge(int64_t activeFriends);
  void openProfileOnFirstVisit();
  void updateTitleImage();
  // The sign-in area at the height appleHeightConstraint, and the list in what it leaves.
  void layOutBelowSocialArea();
  // A link took: the copy of the linked account is shown, and its friends and social id are fetched.
  void linkedAccountArrived();
  const BHNewFriendModel* record(size_t row) const;
  bool isPending(size_t row) const;
  // Goes away with whatever it presents (a travel screen), then runs `done`.
  void dismissScreen(std::function<void()> done = {});

  // The visit.
  void grantVisitReward();
  void prepareTravel(BHTripViewController& trip, const std::shared_ptr<plat::HttpTask>& task);
  void visitReplyArrived(const BHNetwork::Reply& reply, const BHFriendVisit::Friend& visited);
  void visitFailed(const BHNetwork::FailureInfo& failure);
  void finishVisitTransition();
  void cancelVisit();
};
