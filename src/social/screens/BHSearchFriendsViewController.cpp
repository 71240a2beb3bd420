#include "social/BHSearchFriendsViewController.h"

#include <algorithm>

#include "audio/BHSoundManager.h"
#include "catalogue/BHConfig.h"
#include "common/HexColor.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Strings.h"
#include "platform/core/Text.h"
#include "platform/services/ShareSheet.h"
#include "platform/view/Screen.h"
#include "social/BHFriendsManager.h"
#include "ui/BHOutlineLabel.h"

namespace {

constexpr double kSearchHeaderHeight = 64;
constexpr double kSearchFieldHeight = 40;
constexpr double kSearchGridWidth = 340;
constexpr double kSearchBottomBar = 76;
constexpr double kSearchCellPadding = 6;
constexpr double kSearchButtonHeight = 26;

std::string searchText(std::string_view key) { return plat::Localizer::shared().text(key, "config"); }

std::shared_ptr<plat::Label> inviteCellLabel(const char* id, const plat::Font& font, plat::Color colour, int lines) {
  auto label = std::make_shared<plat::Label>();
  label->setAccessibilityId(id);
  label->setFont(font);
  label->setTextColor(colour);
  label->setAlignment(plat::TextAlignment::Center);
  label->setNumberOfLines(lines);
  label->setAdjustsFontSizeToFitWidth(true);
  label->setMinimumScaleFactor(0.6);
  return label;
}

}  // namespace

// ---- cell --------------------------------------------------------------------------------------------------------

BHInviteFriendCell::BHInviteFriendCell() {
  contentView().setBackgroundColor(colorFromHexString("#383838"));
  contentView().layer().setCornerRadius(8);
  userImage = std::make_shared<BHFriendImage>(plat::Rect{{0, 0}, {80, 80}});
  userNameLabel = inviteCellLabel("invite.name", BHConfig::blackFont12(), plat::Color::white(), 2);
  userLevelLabel = inviteCellLabel("invite.level", BHConfig::blackFont10(), colorFromHexString("#F2C230"), 1);
  statusLabel = inviteCellLabel("invite.status", BHConfig::blackFont10(), plat::Color::lightGray(), 1);
  invitedView = std::make_shared<plat::View>();
  invitedView->setAccessibilityId("invite.invited");
  invitedView->setBackgroundColor(colorFromHexString("#555555"));
  invitedView->layer().setCornerRadius(kSearchButtonHeight / 2);
  invitedMark_ = std::make_shared<plat::ImageView>(plat::Image::named("icon_invited"));
  invitedView->addSubview(invitedMark_);
  invitedView->setHidden(true);
  inviteBtn = std::make_shared<plat::Button>();
  inviteBtn->setAccessibilityId("invite.button");
  inviteBtn->setTitle(searchText("search_invite"));
  inviteBtn->setTitleColor(plat::Color::white());
  inviteBtn->titleLabel().setFont(BHConfig::blackFont12());
  inviteBtn->setBackgroundColor(colorFromHexString("#4CAF50"));
  inviteBtn->layer().setCornerRadius(kSearchButtonHeight / 2);
  inviteBtn->addAction(this, "invite", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { onIviteTap(); });
  activityView = std::make_shared<plat::ActivityIndicator>();
  activityView->setAccessibilityId("invite.spinner");
  activityView->setHidesWhenStopped(false);
  activityView->setHidden(true);
  for (const auto& view : std::initializer_list<plat::ViewPtr>{userImage, userNameLabel, userLevelLabel, statusLabel,
                                                               invitedView, inviteBtn, activityView}) {
    contentView().addSubview(view);
  }
}

void BHInviteFriendCell::layoutSubviews() {
  plat::CollectionViewCell::layoutSubviews();
  const plat::Size size = contentView().bounds().size;
  const double inner = std::max(0.0, size.width - 2 * kSearchCellPadding);
  const double side = std::max(0.0, std::min(inner, size.height * 0.45));
  userImage->setFrame({{(size.width - side) / 2, kSearchCellPadding}, {side, side}});
  const double button = std::max(0.0, size.height - kSearchCellPadding - kSearchButtonHeight);
  const plat::Rect buttonFrame{{kSearchCellPadding, button}, {inner, kSearchButtonHeight}};
  inviteBtn->setFrame(buttonFrame);
  invitedView->setFrame(buttonFrame);
  invitedMark_->setFrame({{(inner - 18) / 2, (kSearchButtonHeight - 18) / 2}, {18, 18}});
  activityView->setCenter({size.width / 2, button + kSearchButtonHeight / 2});
  // Name, level and status share what lies between the avatar and the button.
  const double top = kSearchCellPadding + side + 2;
  const double room = std::max(0.0, button - top - 2);
  userNameLabel->setFrame({{kSearchCellPadding, top}, {inner, room * 0.5}});
  userLevelLabel->setFrame({{kSearchCellPadding, top + room * 0.5}, {inner, room * 0.25}});
  statusLabel->setFrame({{kSearchCellPadding, top + room * 0.75}, {inner, room * 0.25}});
}

void BHInviteFriendCell::updateInviteState() {
  invitedView->setHidden(isAvailable);
  inviteBtn->setHidden(!(isAvailable && socialId));
}

void BHInviteFriendCell::prepareForReuse() {
  plat::CollectionViewCell::prepareForReuse();
  activityView->stop();
  activityView->setHidden(true);
  userImage->userImageView->setImage(plat::Image::named("anonym"));
  userImage->configureBadges(false, false);
  userImage->userImageView->load("", std::nullopt);
  userLevelLabel->setText("");
  userNameLabel->setText("");
  inviteBtn->setHidden(false);
  invitedView->setHidden(true);
  statusLabel->setText("");
}

void BHInviteFriendCell::sendInvite() {
  BHSoundManager::shared().play(BHSound::NewFriendsNotificationShow);
  auto screen = searchDelegate.lock();
  if (!socialId || !screen) {
    inviteBtn->setHidden(true);
    return;
  }
  activityView->setHidden(false);
  activityView->start();
  const std::string invited = *socialId;
  std::weak_ptr<plat::View> weak = shared_from_this();
  screen->viewModel->invite(invited, [weak, invited](bool sent) {
    if (auto cell = std::static_pointer_cast<BHInviteFriendCell>(weak.lock())) cell->inviteFinished(invited, sent);
  });
}

void BHInviteFriendCell::inviteFinished(const std::string& invited, bool sent) {
  activityView->stop();
  activityView->setHidden(true);
  // The cell may show another hit by now; only the invited player's state changes.
  if (sent && socialId == invited) isAvailable = false;
  updateInviteState();
}

// ---- screen ------------------------------------------------------------------------------------------------------

BHSearchFriendsViewController::BHSearchFriendsViewController()
    : BHSearchFriendsViewController(BHSearchFriendsViewModel::make()) {}

BHSearchFriendsViewController::BHSearchFriendsViewController(std::shared_ptr<BHSearchFriendsViewModelProtocol> model)
    : viewModel(std::move(model)) {
  setModalStyle(plat::ModalStyle::OverFullScreen);
}

void BHSearchFriendsViewController::loadView() {
  const plat::Size size = plat::Screen::main().bounds.size;
  auto root = std::make_shared<plat::RootView<plat::View>>(plat::Rect{{0, 0}, size});
  root->setAccessibilityId("search");
  root->setBackgroundColor(colorFromHexString("#2B2B2B"));

  auto title = std::make_shared<BHOutlineLabel>(plat::Rect{{60, 20}, {size.width - 120, kSearchHeaderHeight - 20}});
  title->setAccessibilityId("search.title");
  title->setFont(BHConfig::blackFont20());
  title->setTextColor(plat::Color::white());
  title->setAlignment(plat::TextAlignment::Center);
  title->setText(searchText("search_title"));
  root->addSubview(title);

  auto back = std::make_shared<plat::Button>(plat::Rect{{8, 24}, {44, 36}});
  back->setAccessibilityId(kBackId);
  back->setImage(plat::Image::named("back_button"), plat::ControlState::Normal);
  back->addAction(this, "back", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { onBackTap(); });
  root->addSubview(back);

  const double gridWidth = std::min(kSearchGridWidth, size.width - 20);
  const double left = (size.width - gridWidth) / 2;
  textfieldView =
      std::make_shared<plat::View>(plat::Rect{{left, kSearchHeaderHeight + 6}, {gridWidth, kSearchFieldHeight}});
  textfieldView->setAccessibilityId("search.fieldFrame");
  textfieldView->setBackgroundColor(colorFromHexString("#1E1E1E"));
  searchTextField = std::make_shared<plat::TextField>(plat::Rect{{16, 0}, {gridWidth - 32, kSearchFieldHeight}});
  searchTextField->setAccessibilityId("search.field");
  searchTextField->setTextColor(plat::Color::white());
  searchTextField->addAction(this, "textChanged", plat::ControlEvent::EditingChanged,
                             [this](plat::Control&) { onTextEditChange(); });
  searchTextField->addAction(this, "endEditing", plat::ControlEvent::EditingDidEndOnExit,
                             [this](plat::Control&) { onEndEditingEvent(); });
  textfieldView->addSubview(searchTextField);
  root->addSubview(textfieldView);

  const double gridTop = kSearchHeaderHeight + 6 + kSearchFieldHeight + 12;
  const plat::Rect gridFrame{{left, gridTop}, {gridWidth, size.height - kSearchBottomBar - gridTop}};
  plat::FlowLayout grid;
  grid.minimumLineSpacing = CellSpacing;
  grid.minimumInteritemSpacing = CellSpacing;
  collectionView = std::make_shared<plat::CollectionView>(gridFrame, grid);
  collectionView->setAccessibilityId("search.hits");
  collectionView->setBackgroundColor(plat::Color::clear());
  root->addSubview(collectionView);

  noResultsLabel = std::make_shared<plat::Label>(plat::Rect{{left + 10, gridTop + 40}, {gridWidth - 20, 80}});
  noResultsLabel->setAccessibilityId("search.noResults");
  noResultsLabel->setFont(BHConfig::blackFont15());
  noResultsLabel->setTextColor(plat::Color::white());
  noResultsLabel->setAlignment(plat::TextAlignment::Center);
  noResultsLabel->setNumberOfLines(0);
  noResultsLabel->setText(searchText("search_no_results"));
  root->addSubview(noResultsLabel);

  activityIndicator = std::make_shared<plat::ActivityIndicator>(plat::ActivityIndicator::Style::Large);
  activityIndicator->setAccessibilityId("search.spinner");
  activityIndicator->setCenter({size.width / 2, gridTop + gridFrame.size.height / 2});
  root->addSubview(activityIndicator);

  inviteBtn = std::make_shared<plat::Button>(
      plat::Rect{{(size.width - 240) / 2, size.height - kSearchBottomBar + 14}, {240, 48}});
  inviteBtn->setAccessibilityId(kInviteLinkId);
  inviteBtn->setTitle(searchText("search_invite_link"));
  inviteBtn->setTitleColor(plat::Color::white());
  inviteBtn->titleLabel().setFont(BHConfig::blackFont15());
  inviteBtn->setBackgroundColor(colorFromHexString("#3472BD"));
  inviteBtn->layer().setCornerRadius(24);
  inviteBtn->addAction(this, "shareLink", plat::ControlEvent::TouchUpInside,
                       [this](plat::Control&) { onSendInviteTap(); });
  root->addSubview(inviteBtn);
  setView(root);
}

void BHSearchFriendsViewController::viewDidLoad() {
  setupViews();
  BHSoundManager::shared().play(BHSound::NewFriendsSearchOpen);
  auto self = shared_from_this();
  collectionView->registerCell(BHInviteFriendCell::kReuseId, [] { return std::make_shared<BHInviteFriendCell>(); });
  collectionView->dataSource =
      std::shared_ptr<plat::CollectionDataSource>(self, static_cast<plat::CollectionDataSource*>(this));
  collectionView->delegate =
      std::shared_ptr<plat::CollectionDelegate>(self, static_cast<plat::CollectionDelegate*>(this));
  noResultsLabel->setHidden(true);
  inviteBtn->setHidden(storedSocialId().empty());
  searchTextField->setPlaceholder(
      plat::AttributedString("ID or name", {.font = BHConfig::boldFont15(), .foreground = plat::Color::lightGray()}));
  activityIndicator->start();
  bindViewModel();
}

void BHSearchFriendsViewController::setupViews() {
  textfieldView->layer().setCornerRadius(20);
  textfieldView->layer().setBorderWidth(1);
  searchTextField->setFont(BHConfig::boldFont15());
}

void BHSearchFriendsViewController::bindViewModel() {
  std::weak_ptr<plat::ViewController> weak = shared_from_this();
  auto screen = [weak] { return std::static_pointer_cast<BHSearchFriendsViewController>(weak.lock()); };
  viewModel->serverErrorPublisher()
      .receiveOnMain()
      .sink([screen](const std::optional<BHFriendsFailure>& failure) {
        auto shown = screen();
        if (shown && failure) shown->showError(*failure);
      })
      .storeIn(viewModel->allCancelables());
  viewModel->foundUsersPublisher()
      .dropFirst()
      .receiveOnMain()
      .sink([screen](const std::vector<BHSearchNewFriendModel>&) {
        plat::dispatch::main([screen] {
          if (auto shown = screen()) shown->reloadResults();
        });
      })
      .storeIn(viewModel->allCancelables());
}

void BHSearchFriendsViewController::reloadResults() {
  activityIndicator->stop();
  collectionView->reloadData();
  noResultsLabel->setHidden(!viewModel->foundUsers().empty());
}

void BHSearchFriendsViewController::showError(const BHFriendsFailure& failure) {
  activityIndicator->stop();
  showFriendsFailureAlert(failure);
}

void BHSearchFriendsViewController::viewDidLayoutSubviews() {
  cellSize = (static_cast<int>(collectionView->bounds().size.width) - 2 * CellSpacing) / CellsInRow;
}

plat::Size BHSearchFriendsViewController::cellSizeForItem() const {
  return {static_cast<double>(cellSize), static_cast<double>(static_cast<int>(cellSize * kCellHeightFactor))};
}

int BHSearchFriendsViewController::numberOfItems(plat::CollectionView&, int) {
  return static_cast<int>(viewModel->foundUsers().size());
}

plat::CellPtr BHSearchFriendsViewController::cell(plat::CollectionView& grid, plat::IndexPath path) {
  auto invite = std::dynamic_pointer_cast<BHInviteFriendCell>(grid.dequeueCell(BHInviteFriendCell::kReuseId, path));
  const auto& hits = viewModel->foundUsers();
  if (!invite || path.item < 0 || static_cast<size_t>(path.item) >= hits.size()) {
    return std::make_shared<plat::CollectionViewCell>();
  }
  configureCell(hits[static_cast<size_t>(path.item)], static_cast<size_t>(path.item), *invite);
  return invite;
}

void BHSearchFriendsViewController::configureCell(const BHSearchNewFriendModel& hit, size_t row,
                                                  BHInviteFriendCell& cell) {
  cell.index = row;
  cell.searchDelegate = std::static_pointer_cast<BHSearchFriendsViewController>(shared_from_this());
  cell.activityView->stop();
  cell.activityView->setHidden(true);
  cell.socialId = hit.social_id;
  cell.userImage->configureBadges(hit.vip, false);
  cell.userImage->userImageView->load(hit.avatar, std::nullopt);
  const BHInviteStatus status = inviteStatusFrom(hit.status).value_or(BHInviteStatus::ok);
  cell.isAvailable = status == BHInviteStatus::available || status == BHInviteStatus::ok;
  cell.updateInviteState();
  cell.userNameLabel->setText(hit.name.value_or(""));
  cell.userLevelLabel->setText("level " + std::to_string(hit.level));
  cell.statusLabel->setText(plat::text::upper(inviteStatusText(status)));
}

void BHSearchFriendsViewController::onSendInviteTap() {
  BHSoundManager::shared().play(BHSound::Tap);
  shareInviteLink();
}

void BHSearchFriendsViewController::shareInviteLink() {
  auto link = BHFriendsManager::inviteLink(storedSocialId());
  if (!link) return;
  auto sheet = std::make_shared<plat::ShareSheet>(std::vector<plat::ShareItem>{*link});
  if (plat::ShareSheet::hasPopover()) sheet->anchor(inviteBtn.get(), inviteBtn->bounds(), true);
  sheet->setModalStyle(plat::ModalStyle::OverFullScreen);
  present(sheet, true);
}

void BHSearchFriendsViewController::onBackTap() {
  BHSoundManager::shared().play(BHSound::TapWhenBack);
  if (auto friends = mainDelegate.lock()) friends->reloadFriends();
  dismiss(true);
}

void BHSearchFriendsViewController::onTextEditChange() {
  activityIndicator->start();
  viewModel->search(searchTextField->text());
}

void BHSearchFriendsViewController::onEndEditingEvent() { searchTextField->resignFirstResponder(); }
