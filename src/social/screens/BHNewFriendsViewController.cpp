#include "social/BHNewFriendsViewController.h"

#include <utility>

#include "app/BHAppWindow.h"
#include "app/BHShowRoom.h"
#include "app/ViewHelpers.h"
#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHConfig.h"
#include "catalogue/BHCustomize.h"
#include "catalogue/BHRoom.h"
#include "catalogue/BHSegue.h"
#include "common/HexColor.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Strings.h"
#include "platform/services/ShareSheet.h"
#include "platform/view/Application.h"
#include "platform/view/Screen.h"
#include "platform/view/Storyboard.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHAppEventsContainer.h"
#include "social/BHFriendsManager.h"
#include "social/BHProfileViewController.h"
#include "social/BHSearchFriendsViewController.h"
#include "tasks/BHTasksManager.h"
#include "tutorial/BHTutorialEvents.h"
#include "ui/BHAddValuesAnimator.h"
#include "ui/BHAlertView.h"

namespace {

constexpr double kFriendsTopBarHeight = 64;
constexpr double kFriendsHeaderHeight = 100;
constexpr double kFriendsButtonsHeight = 48;
constexpr double kFriendsMargin = 10;
constexpr double kFriendsAvatarSize = 80;
constexpr char kFriendsBackground[] = "1b1818";
constexpr char kFriendsPanel[] = "2e2a2a";

std::string friendsLocalized(std::string_view key) { return plat::Localizer::shared().text(key, "config"); }

std::shared_ptr<plat::Button> textButton(const plat::Rect& frame, const char* id, const std::string& title,
                                         const char* colour) {
  auto button = std::make_shared<plat::Button>(frame);
  button->setAccessibilityId(id);
  button->setTitle(title);
  button->setTitleColor(plat::Color::white());
  button->titleLabel().setFont(BHConfig::blackFont15());
  button->setBackgroundColor(colorFromHexString(colour));
  button->layer().setCornerRadius(8);
  return button;
}

plat::SwipeAction swipeAction(plat::SwipeAction::Style style, const char* image, const char* colour,
                              std::function<void()> act) {
  return {.style = style,
          .title = "",
          .image = plat::Image::named(image),
          .color = colorFromHexString(colour),
          .handler = [act = std::move(act)](const std::function<void(bool)>&) {
            BHHapticManager::shared().playHaptic("tap_pattern");
            act();
          }};
}

}  // namespace

BHNewFriendsViewController::BHNewFriendsViewController() : BHNewFriendsViewController(BHNewFriendsViewModel::make()) {}

BHNewFriendsViewController::BHNewFriendsViewController(std::shared_ptr<BHNewFriendsViewModelProtocol> model)
    : viewModel(std::move(model)), refreshControl(std::make_shared<plat::RefreshControl>()) {
  setModalStyle(plat::ModalStyle::OverFullScreen);
}

// ---- layout ------------------------------------------------------------------------------------------------------

void BHNewFriendsViewController::loadView() {
  const plat::Rect bounds = plat::Screen::main().bounds;
  const double width = bounds.size.width;
  auto root = std::make_shared<plat::View>(bounds);
  root->setAccessibilityId("friends");
  root->setBackgroundColor(colorFromHexString(kFriendsBackground));

  // The top bar: back, the title logo, the search.
  backBtn = std::make_shared<plat::Button>(plat::Rect{{8, 24}, {44, 36}});
  backBtn->setAccessibilityId(kBackId);
  backBtn->setImage(plat::Image::named("back_button"), plat::ControlState::Normal);
  backBtn->addAction(this, "back", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { onBackTap(); });
  root->addSubview(backBtn);
  topFriendsTitleImageView = std::make_shared<plat::ImageView>(plat::Image::named("logo_friends"));
  topFriendsTitleImageView->setAccessibilityId("friends.title");
  topFriendsTitleImageView->setContentMode(plat::ContentMode::AspectFit);
  topFriendsTitleImageView->setFrame({{70, 20}, {width - 140, kFriendsTopBarHeight - 24}});
  root->addSubview(topFriendsTitleImageView);
  searchBtn = std::make_shared<plat::Button>(plat::Rect{{width - 52, 24}, {44, 36}});
  searchBtn->setAccessibilityId(kSearchId);
  searchBtn->setImage(plat::Image::named("btn_search_friends"), plat::ControlState::Normal);
  searchBtn->addAction(this, "search", plat::ControlEvent::TouchUpInside,
                       [this](plat::Control&) { onSearchFriendsTap(); });
  root->addSubview(searchBtn);

  // The player's own header; the avatar and the name open the profile screen.
  auto header = std::make_shared<plat::View>(plat::Rect{{0, kFriendsTopBarHeight}, {width, kFriendsHeaderHeight}});
  header->setAccessibilityId("friends.header");
  header->setBackgroundColor(colorFromHexString(kFriendsPanel));
  root->addSubview(header);
  userImage = std::make_shared<BHFriendImage>(
      plat::Rect{{kFriendsMargin, kFriendsMargin}, {kFriendsAvatarSize, kFriendsAvatarSize}});
  header->addSubview(userImage);
  const double textX = kFriendsMargin * 2 + kFriendsAvatarSize;
  userNameLabel = std::make_shared<plat::Label>();
  userNameLabel->setAccessibilityId("friends.name");
  userNameLabel->setFont(BHConfig::blackFont18());
  userNameLabel->setTextColor(plat::Color::white());
  userNameLabel->setAdjustsFontSizeToFitWidth(true);
  userNameLabel->setMinimumScaleFactor(0.6);
  userNameLabel->setFrame({{textX, 4}, {width - textX - 90, 22}});
  header->addSubview(userNameLabel);
  userLevelLabel = std::make_shared<plat::Label>();
  userLevelLabel->setAccessibilityId("friends.level");
  userLevelLabel->setFont(BHConfig::blackFont12());
  userLevelLabel->setTextColor(colorFromHexString("ffc107"));
  userLevelLabel->setAlignment(plat::TextAlignment::Right);
  userLevelLabel->setFrame({{width - 90, 4}, {80, 22}});
  header->addSubview(userLevelLabel);
  userRecordsView = std::make_shared<BHUserRecrordsView>(
      plat::Rect{{textX, 30}, {width - textX - kFriendsMargin, kFriendsHeaderHeight - 30 - kFriendsMargin / 2}});
  header->addSubview(userRecordsView);
  profileBtn = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {textX, kFriendsHeaderHeight}});
  profileBtn->setAccessibilityId(kProfileId);
  profileBtn->setBackgroundColor(plat::Color::clear());  // the avatar and the name under it are what shows
  profileBtn->addAction(this, "profile", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { onProfileTap(); });
  header->addSubview(profileBtn);

  // Sharing the invite link and the privacy policy.
  double y = kFriendsTopBarHeight + kFriendsHeaderHeight + 6;
  const double half = (width - 3 * kFriendsMargin) / 2;
  shareBtn = textButton({{kFriendsMargin, y}, {half, kFriendsButtonsHeight - 12}}, kShareId,
                        friendsLocalized("new_friends_share_button"), "24aef5");
  shareBtn->addAction(this, "share", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { onShareTap(); });
  root->addSubview(shareBtn);
  privacyBtn = textButton({{kFriendsMargin * 2 + half, y}, {half, kFriendsButtonsHeight - 12}}, kPrivacyId,
                          friendsLocalized("new_friends_privacy_button"), "4a4444");
  privacyBtn->addAction(this, "privacy", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { onPrivacyTap(); });
  root->addSubview(privacyBtn);
  y += kFriendsButtonsHeight;

  // Signing in with Facebook or Apple.
  socialArea = std::make_shared<plat::View>(plat::Rect{{0, y}, {width, kAppleAreaHeight}});
  socialArea->setAccessibilityId("friends.social");
  socialArea->setClipsToBounds(true);
  auto signInText = std::make_shared<plat::Label>(friendsLocalized("new_friends_sign_in_text"));
  signInText->setFont(BHConfig::blackFont12());
  signInText->setTextColor(colorFromHexString("#CBCBCB"));
  signInText->setAlignment(plat::TextAlignment::Center);
  signInText->setNumberOfLines(2);
  signInText->setFrame({{kFriendsMargin * 2, 4}, {width - 4 * kFriendsMargin, 36}});
  socialArea->addSubview(signInText);
  fbBtn = textButton({{kFriendsMargin * 3, 48}, {width - 6 * kFriendsMargin, 48}}, kFacebookId,
                     friendsLocalized("new_friends_facebook_button"), "3b5998");
  socialArea->addSubview(fbBtn);
  appleSignInButton = textButton({{kFriendsMargin * 3, 106}, {width - 6 * kFriendsMargin, 48}}, kAppleId,
                                 friendsLocalized("new_friends_apple_button"), "000000");
  appleSignInButton->layer().setBorderColor(plat::Color::white());
  appleSignInButton->layer().setBorderWidth(1);
  socialArea->addSubview(appleSignInButton);
  root->addSubview(socialArea);

  tableView = std::make_shared<plat::TableView>();
  tableView->setAccessibilityId(kTableId);
  tableView->setBackgroundColor(plat::Color::clear());
  root->addSubview(tableView);

  auto noResults = std::make_shared<plat::Label>(friendsLocalized("new_friends_no_results"));
  noResults->setAccessibilityId("friends.noResults");
  noResults->setFont(BHConfig::blackFont15());
  noResults->setTextColor(plat::Color::white());
  noResults->setAlignment(plat::TextAlignment::Center);
  noResults->setNumberOfLines(0);
  noResultsView = noResults;
  root->addSubview(noResultsView);

  activityIndicatorView = std::make_shared<plat::ActivityIndicator>(plat::ActivityIndicator::Style::Large);
  activityIndicatorView->setAccessibilityId("friends.spinner");
  root->addSubview(activityIndicatorView);

  inviteView = std::make_shared<BHInviteFromFriendView>(
      plat::Rect{{0, kFriendsTopBarHeight}, {width, BHInviteFromFriendView::kHeight}});
  root->addSubview(inviteView);
  topActivityIndicatorView = std::make_shared<plat::ActivityIndicator>();
  topActivityIndicatorView->setAccessibilityId("friends.inviteSpinner");
  topActivityIndicatorView->setCenter({width / 2, kFriendsTopBarHeight + BHInviteFromFriendView::kHeight / 2});
  root->addSubview(topActivityIndicatorView);
  setView(root);
}

// The list takes what the sign-in area leaves.
void BHNewFriendsViewController::viewDidLoad() {
  auto self = std::static_pointer_cast<BHNewFriendsViewController>(shared_from_this());
  tableView->dataSource = std::shared_ptr<plat::TableDataSource>(self, static_cast<plat::TableDataSource*>(this));
  tableView->delegate = std::shared_ptr<plat::TableDelegate>(self, static_cast<plat::TableDelegate*>(this));
  tableView->registerCell(BHNewFriendsCell::kReuseId, [] { return std::make_shared<BHNewFriendsCell>(); });
  tableView->setRowHeight(BHNewFriendsCell::kRowHeight);
  bindViewModel();
  viewModel->requestSocialIdIfMissing();
  inviteView->inviteDelegate = std::shared_ptr<BHInviteFromFriendDelegate>(self, this);
  inviteView->delegateWasSetted = true;
  inviteView->hideInstantly();
  inviteView->layoutIfNeeded();
  noResultsView->setHidden(true);
  activityIndicatorView->stop();
  topActivityIndicatorView->stop();
  refreshUserHeader();
  activityIndicatorView->start();
  viewModel->requestFriendsList();
  tableView->setRefreshControl(refreshControl);
  refreshControl->addAction(this, "refresh", plat::ControlEvent::ValueChanged,
                            [this](plat::Control&) { reloadOnRefresh(); });
  updateTitleImage();

  appleHeightConstraint = BHProfile::user()->appleToken().empty() ? kAppleAreaHeight : 0;
  layOutBelowSocialArea();
  socialArea->setHidden(appleHeightConstraint == 0);
  updateSocialButtons();
  fbBtn->addAction(this, "facebook", plat::ControlEvent::TouchUpInside,
                   [this](plat::Control&) { loginWithFacebook(); });
  appleSignInButton->addAction(this, "apple", plat::ControlEvent::TouchUpInside,
                               [this](plat::Control&) { startAppleSignIn(); });
}

void BHNewFriendsViewController::layOutBelowSocialArea() {
  plat::Rect area = socialArea->frame();
  area.size.height = appleHeightConstraint;
  socialArea->setFrame(area);
  const double listTop = area.origin.y + appleHeightConstraint;
  const plat::Size size = view().bounds().size;
  tableView->setFrame({{0, listTop}, {size.width, size.height - listTop}});
  noResultsView->setFrame({{kFriendsMargin * 2, listTop + 20}, {size.width - 4 * kFriendsMargin, 80}});
  activityIndicatorView->setCenter({size.width / 2, listTop + (size.height - listTop) / 2});
}

void BHNewFriendsViewController::viewDidAppear(bool animated) {
  plat::ViewController::viewDidAppear(animated);
  openProfileOnFirstVisit();
}

void BHNewFriendsViewController::updateTitleImage() {
  if (BHProfile::user()->currentCustomize(BHCustomizeCType::car) != BHCustomize::rastaCar) return;
  if (auto image = plat::Image::named("logo_friends_customized")) topFriendsTitleImageView->setImage(image);
}

// ---- the view model ----------------------------------------------------------------------------------------------

void BHNewFriendsViewController::bindViewModel() {
  std::weak_ptr<plat::ViewController> weak = shared_from_this();
  auto screen = [weak] { return std::static_pointer_cast<BHNewFriendsViewController>(weak.lock()); };
  auto& keep = viewModel->allCancelables();
  std::weak_ptr<BHNewFriendsViewModelProtocol> model = viewModel;
  BHProfile::invitesSubject()
      .publisher()
      .receiveOnMain()
      .sink([model](const bool&) {
        if (auto shown = model.lock()) shown->loadInvites();
      })
      .storeIn(keep);
  viewModel->serverErrorPublisher()
      .receiveOnMain()
      .sink([screen](const std::optional<BHFriendsFailure>& failure) {
        auto shown = screen();
        if (shown && failure) shown->showError(*failure);
      })
      .storeIn(keep);
  viewModel->allFriendsPublisher()
      .dropFirst()
      .receiveOnMain()
      .sink([screen](const std::vector<BHNewFriendModel>&) {
        if (auto shown = screen()) shown->friendsArrived();
      })
      .storeIn(keep);
  viewModel->currentInvitePublisher()
      .receiveOnMain()
      .sink([screen](const std::optional<BHInviteModel>& invite) {
        if (auto shown = screen()) shown->inviteChanged(invite);
      })
      .storeIn(keep);
  viewModel->activeFriendsCountPublisher()
      .receiveOnMain()
      .sink([screen](const int64_t& count) {
        if (auto shown = screen()) shown->updateFriendsChallenge(count);
      })
      .storeIn(keep);
}

void BHNewFriendsViewController::requestFriendsList() { viewModel->requestFriendsList(); }

void BHNewFriendsViewController::reloadFriends() {
  refreshUserHeader();
  activityIndicatorView->start();
  requestFriendsList();
}

void BHNewFriendsViewController::reloadOnRefresh() {
  activityIndicatorView->start();
  requestFriendsList();
}

void BHNewFriendsViewController::friendsArrived() {
  activityIndicatorView->stop();
  refreshControl->endRefreshing();
  noResultsView->setHidden(!viewModel->allFriends().empty());
  tableView->reloadData();
  tableView->setContentOffset({0, 0}, true);
}

void BHNewFriendsViewController::inviteChanged(const std::optional<BHInviteModel>& invite) {
  topActivityIndicatorView->stop();
  if (invite) {
    inviteView->show(*invite);
  } else {
    inviteView->hide(false);
  }
}

void BHNewFriendsViewController::inviteAnswerStarted() { topActivityIndicatorView->start(); }

void BHNewFriendsViewController::showError(const BHFriendsFailure& failure) {
  activityIndicatorView->stop();
  topActivityIndicatorView->stop();
  showFriendsFailureAlert(failure);
}

void BHNewFriendsViewController::updateFriendsChallenge(int64_t activeFriends) {
  auto user = BHProfile::user();
  if (user->appEventsContainer->currentEventType != BHAppEventType::friendsChallenge) return;
  if (!user->setEventResult(activeFriends)) return;
  std::weak_ptr<plat::ViewController> weak = shared_from_this();
  plat::dispatch::main([weak] {
    if (auto shown = weak.lock()) shown->performSegue(rawValue(BHSegue::ClaimRewardEventSegue));
  });
}

// ---- the header and the buttons ------------------------------------------------------------------------------------

void BHNewFriendsViewController::refreshUserHeader() {
  auto user = BHProfile::user();
  if (userRecordsView) userRecordsView->showRecords(*user);
  userLevelLabel->setText("level " + std::to_string(rawValue(user->level())));
  userNameLabel->setText(user->name());
  userImage->configureBadges(true, !user->fbUserID().empty());
  userImage->userImageView->load(user->avatar(), user->fbUserID());
}

void BHNewFriendsViewController::openProfileOnFirstVisit() {
  auto& defaults = plat::Defaults::standard();
  if (defaults.getBool(kProfileWasOpenedKey) || !BHProfile::user()->name().empty()) return;
  defaults.set(kProfileWasOpenedKey, plat::Value(true));
  ::performSegue(*this, BHSegue::ProfileSegue);
}

void BHNewFriendsViewController::dismissScreen(std::function<void()> done) {
  // Dismissing from the presenter takes a travel screen shown over this one away too.
  if (auto* presenter = presenting()) {
    presenter->dismiss(true, std::move(done));
  } else {
    dismiss(true, std::move(done));
  }
}

void BHNewFriendsViewController::onBackTap() {
  BHSoundManager::shared().play(BHSound::TapWhenBack);
  dismissScreen([] { showRoom(); });
}

void BHNewFriendsViewController::onSearchFriendsTap() { ::performSegue(*this, BHSegue::SearchFriensSegue); }
void BHNewFriendsViewController::onProfileTap() { ::performSegue(*this, BHSegue::ProfileSegue); }

std::optional<plat::Url> BHNewFriendsViewController::shareLink() {
  return BHFriendsManager::inviteLink(storedSocialId());
}

void BHNewFriendsViewController::onShareTap() {
  BHSoundManager::shared().play(BHSound::Tap);
  auto link = shareLink();
  if (!link) return;
  auto sheet = std::make_shared<plat::ShareSheet>(std::vector<plat::ShareItem>{*link});
  if (plat::ShareSheet::hasPopover()) sheet->anchor(shareBtn.get(), shareBtn->bounds(), true);
  sheet->setModalStyle(plat::ModalStyle::OverFullScreen);
  present(sheet, true);
}

std::optional<plat::Url> BHNewFriendsViewController::privacyPolicyLink() {
  auto url = plat::Url::parse(plat::Settings::shared().get("links.privacyPolicy", "https://www.budhaven.game/privacy"));
  if (!url || url->scheme != "https") return std::nullopt;
  return url;
}

void BHNewFriendsViewController::onPrivacyTap() {
  auto url = privacyPolicyLink();
  if (!url) return;
  BHHapticManager::shared().playHaptic("tap_pattern");
  plat::Application::shared().open(*url);
}

// ---- the list ------------------------------------------------------------------------------------------------------

const BHNewFriendModel* BHNewFriendsViewController::record(size_t row) const {
  const auto& friends = viewModel->allFriends();
  return row < friends.size() ? &friends[row] : nullptr;
}

bool BHNewFriendsViewController::isPending(size_t row) const {
  const auto* found = record(row);
  return found && inviteStatusFrom(found->status) == BHInviteStatus::pending;
}

int BHNewFriendsViewController::numberOfRows(plat::TableView&, int) {
  return static_cast<int>(viewModel->allFriends().size());
}

std::shared_ptr<plat::TableViewCell> BHNewFriendsViewController::cell(plat::TableView& table, plat::IndexPath path) {
  auto row = std::dynamic_pointer_cast<BHNewFriendsCell>(table.dequeueCell(BHNewFriendsCell::kReuseId, path));
  const auto* found = path.item >= 0 ? record(static_cast<size_t>(path.item)) : nullptr;
  if (!row || !found) return std::make_shared<plat::TableViewCell>();
  row->configure(*found, path.item);
  return row;
}

void BHNewFriendsViewController::didSelect(plat::TableView&, plat::IndexPath path) {
  if (path.item >= 0) rowSelected(static_cast<size_t>(path.item));
}

void BHNewFriendsViewController::rowSelected(size_t row) {
  if (!record(row) || isPending(row)) return;
  visitFriend(row);
}

std::optional<plat::SwipeConfiguration> BHNewFriendsViewController::leadingSwipeActions(plat::TableView&,
                                                                                        plat::IndexPath path) {
  if (path.item < 0) return std::nullopt;
  const auto row = static_cast<size_t>(path.item);
  std::weak_ptr<plat::ViewController> weak = shared_from_this();
  auto remove = [weak, row] {
    if (auto shown = std::static_pointer_cast<BHNewFriendsViewController>(weak.lock())) shown->removeFriend(row);
  };
  return plat::SwipeConfiguration{
      .actions = {swipeAction(plat::SwipeAction::Style::Destructive, isPending(row) ? "square_cancel" : "square_basket",
                              "82251e", remove)},
      .fullSwipe = false};
}

std::optional<plat::SwipeConfiguration> BHNewFriendsViewController::trailingSwipeActions(plat::TableView&,
                                                                                         plat::IndexPath path) {
  if (path.item < 0 || !record(static_cast<size_t>(path.item)) || isPending(static_cast<size_t>(path.item))) {
    return std::nullopt;
  }
  const auto row = static_cast<size_t>(path.item);
  std::weak_ptr<plat::ViewController> weak = shared_from_this();
  auto act = [weak, row](void (BHNewFriendsViewController::*action)(size_t)) {
    return [weak, row, action] {
      if (auto shown = std::static_pointer_cast<BHNewFriendsViewController>(weak.lock())) ((*shown).*action)(row);
    };
  };
  return plat::SwipeConfiguration{.actions = {swipeAction(plat::SwipeAction::Style::Normal, "square_car", "24aef5",
                                                          act(&BHNewFriendsViewController::visitFriend)),
                                              swipeAction(plat::SwipeAction::Style::Normal, "square_gift", "b139ed",
                                                          act(&BHNewFriendsViewController::giftFriend))},
                                  .fullSwipe = false};
}

void BHNewFriendsViewController::removeFriend(size_t row) {
  BHSoundManager::shared().play(BHSound::Tap);
  activityIndicatorView->start();
  viewModel->deleteFriend(row);
}

void BHNewFriendsViewController::giftFriend(size_t row) {
  BHSoundManager::shared().play(BHSound::Tap);
  const auto* found = record(row);
  // Read now: the list may change while the screen goes.
  std::optional<std::map<std::string, std::string>> gift;
  if (found && found->id) {
    gift = std::map<std::string, std::string>{
        {"id", *found->id}, {"name", found->name}, {"os", found->os}, {"receiver", found->social_id.value_or("")}};
  }
  dismissScreen([open = openGifts, gift] {
    if (open && gift) open(*gift);
  });
}

// ---- the visit -----------------------------------------------------------------------------------------------------

void BHNewFriendsViewController::visitFriend(size_t row) {
  const auto* found = record(row);
  if (!found) return;
  const BHNewFriendModel chosen = *found;
  if (BHFriendVisit::isOnline(chosen.dt, plat::now())) {
    if (auto window = BHAppWindow::shared().window()) {
      std::make_shared<BHAlertView>(BHAlertView::Arguments{.title = friendsLocalized("attention_title"),
                                                           .message = friendsLocalized("friend_is_online_title"),
                                                           .buttonTitle = friendsLocalized("ok_button"),
                                                           .frame = window->bounds(),
                                                           .closable = true})
          ->show();
    }
    return;
  }
  BHSoundManager::shared().play(BHSound::Tap);
  auto body = BHFriendVisit::requestBody(chosen.game_id, plat::now());
  if (!body) return;
  const BHFriendVisit::Friend visited{.facebookId = chosen.id,
                                      .name = chosen.name,
                                      .gameId = chosen.game_id,
                                      .level = chosen.level,
                                      .os = chosen.os,
                                      .socialId = chosen.social_id};
  std::weak_ptr<plat::ViewController> weak = shared_from_this();
  auto screen = [weak] { return std::static_pointer_cast<BHNewFriendsViewController>(weak.lock()); };
  auto task = BHNetwork::send(
      BHNetworkRequest::Visit, BHProfile::user()->gameId(), std::move(body),
      [screen, visited](const BHNetwork::Reply& reply) {
        if (auto shown = screen()) shown->visitReplyArrived(reply, visited);
      },
      [screen](const BHNetwork::FailureInfo& failure, const std::shared_ptr<plat::HttpTask>&) {
        if (auto shown = screen()) shown->visitFailed(failure);
      });
  BHFriendsManager::shared().needToShowAndroidWarning = chosen.os != "iOS";
  const bool spacebar =
      BHProfile::user()->currentRoom() == BHRoom::Spacebar || BHProfile::current()->currentRoom() == BHRoom::Spacebar;
  if (BHFriendVisit::markFriendVisit(chosen.social_id.value_or(""))) shouldChargeXp = true;
  const BHSegue travel = spacebar ? BHSegue::SpaceshipTravelSegue : BHSegue::GoToFriendsSegue;
  if (task) {
    ::performSegue(*this, travel, task);
  } else {
    ::performSegue(*this, travel);
  }
}

void BHNewFriendsViewController::prepareForSegue(plat::Segue& segue, const std::any& sender) {
  const auto id = fromRaw<BHSegue>(segue.identifier());
  // The profile and search screens tell this one when its header or list needs refreshing.
  auto self = std::static_pointer_cast<BHNewFriendsViewController>(shared_from_this());
  if (auto profile = std::dynamic_pointer_cast<BHProfileViewController>(segue.destination())) {
    profile->mainDelegate = self;
  } else if (auto search = std::dynamic_pointer_cast<BHSearchFriendsViewController>(segue.destination())) {
    search->mainDelegate = self;
  }
  if (id != BHSegue::GoToFriendsSegue && id != BHSegue::SpaceshipTravelSegue) return;
  auto trip = std::dynamic_pointer_cast<BHTripViewController>(segue.destination());
  const auto* task = segueSender<std::shared_ptr<plat::HttpTask>>(sender);
  // Without the request's transfer there is nothing to wait for or cancel: the reply alone ends the visit, and the
  // reward waits for a travel that has one.
  if (!trip || !task || !*task) return;
  prepareTravel(*trip, *task);
  travelViewController = trip;
}

void BHNewFriendsViewController::prepareTravel(BHTripViewController& trip,
                                               const std::shared_ptr<plat::HttpTask>& task) {
  trip.shouldChargeXp = shouldChargeXp;
  if (shouldChargeXp) grantVisitReward();
  std::weak_ptr<plat::ViewController> weak = shared_from_this();
  auto screen = [weak] { return std::static_pointer_cast<BHNewFriendsViewController>(weak.lock()); };
  // The travel screen keeps the transfer for its cancel button: nothing else holds a running request.
  trip.cancelAction = [screen, task] {
    task->cancel();
    if (auto shown = screen()) shown->cancelVisit();
  };
  trip.completion = [screen] {
    if (auto shown = screen()) shown->finishVisitTransition();
  };
}

void BHNewFriendsViewController::grantVisitReward() {
  const int64_t reward = BHFriendVisit::chargeVisitXp();
  BHAddValuesAnimator::animateValues(reward, 0, 0, 0, 0, 0);
  shouldChargeXp = false;
}

void BHNewFriendsViewController::visitReplyArrived(const BHNetwork::Reply& reply,
                                                   const BHFriendVisit::Friend& visited) {
  auto profile = BHFriendVisit::visitedProfile(reply, visited);
  if (!profile) return;
  auto& sound = BHSoundManager::shared();
  sound.pauseVinyl();
  sound.pauseJukebox();
  BHFriendsManager::shared().needToShowAndroidWarning = false;
  // The visit counts on the player's own board, before the friend's farm (and board) is shown.
  BHTasksManager::shared().handleEvent(BHTaskEvent::VisitFriend{});
  BHProfile::setCurrent(std::move(profile));
  sendTutorialEvent(BHTutorialEvent::Kind::FriendVisit);
  auto trip = travelViewController.lock();
  if (!trip || trip->completed) {
    travelViewController.reset();
    dismissScreen();
    return;
  }
  // The travel is still running: its end closes this screen.
  trip->enableCompletion = true;
}

void BHNewFriendsViewController::finishVisitTransition() {
  travelViewController.reset();
  dismissScreen();
  BHProfile::returnedToRoomSubject().send(true);
  BHSoundManager::shared().playBackgroundMusic(BHSoundManager::roomMusic(BHProfile::current()->currentRoom()), -1);
}

void BHNewFriendsViewController::cancelVisit() {
  if (presented()) dismiss(true);
  travelViewController.reset();
  BHFriendsManager::shared().returnToOwnProfile();
  sendTutorialEvent(BHTutorialEvent::Kind::GoHome);
}

void BHNewFriendsViewController::visitFailed(const BHNetwork::FailureInfo& failure) {
  for (const auto& [key, value] : failure) plat::logInfo("visit failure " + key + ": " + value);
  if (presented()) dismiss(true);
  travelViewController.reset();
}
