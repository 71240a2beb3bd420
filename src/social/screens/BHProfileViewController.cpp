#include "social/BHProfileViewController.h"

#include <algorithm>
#include <cmath>

#include "audio/BHSoundManager.h"
#include "catalogue/BHConfig.h"
#include "common/HexColor.h"
#include "platform/core/Settings.h"
#include "platform/core/Strings.h"
#include "platform/core/Text.h"
#include "platform/view/Gestures.h"
#include "platform/view/Screen.h"
#include "platform/view/ViewAnimation.h"
#include "profile/BHProfile.h"
#include "social/BHFriendsViewModels.h"
#include "ui/BHAlertView.h"

namespace {

constexpr double kProfileAvatarSide = 100;
constexpr double kProfileAvatarTop = 70;
constexpr double kProfileMargin = 20;
constexpr double kProfileNameHeight = 36;
constexpr double kProfileGridHeight = 340;  // three rows of the big avatar's size and two gaps of 20
constexpr double kProfileGridPadding = 10;
constexpr char kProfileDefaultRefusedWord[] = "admin";

std::string profileText(std::string_view key) { return plat::Localizer::shared().text(key, "config"); }

std::shared_ptr<plat::Button> textButton(const char* id, const std::string& title, const plat::Rect& frame) {
  auto button = std::make_shared<plat::Button>(frame);
  button->setAccessibilityId(id);
  button->setTitle(title);
  button->setTitleColor(plat::Color::white());
  button->titleLabel().setFont(BHConfig::blackFont15());
  button->setBackgroundColor(colorFromHexString("#3472BD"));
  button->layer().setCornerRadius(frame.size.height / 2);
  return button;
}

}  // namespace

// ---- cell --------------------------------------------------------------------------------------------------------

BHAvatarSelectionCell::BHAvatarSelectionCell() {
  userImage = std::make_shared<BHAvatarImageView>();
  userImage->setAccessibilityId("avatarCell.image");
  userImage->setClipsToBounds(true);
  contentView().addSubview(userImage);
}

void BHAvatarSelectionCell::prepareForReuse() {
  plat::CollectionViewCell::prepareForReuse();
  userImage->setImage(nullptr);
}

void BHAvatarSelectionCell::layoutSubviews() {
  plat::CollectionViewCell::layoutSubviews();
  const plat::Rect inside = contentView().bounds();
  userImage->setFrame(inside);
  userImage->layer().setCornerRadius(inside.size.width / 2);
}

// ---- screen ------------------------------------------------------------------------------------------------------

BHProfileViewController::BHProfileViewController() { setModalStyle(plat::ModalStyle::OverFullScreen); }

bool BHProfileViewController::isRefusedName(const std::string& name) {
  const std::string word =
      plat::text::lower(plat::Settings::shared().get(kRefusedWordSetting, kProfileDefaultRefusedWord));
  return !word.empty() && plat::text::lower(name).find(word) != std::string::npos;
}

void BHProfileViewController::loadView() {
  const plat::Size size = plat::Screen::main().bounds.size;
  auto root = std::make_shared<plat::RootView<plat::View>>(plat::Rect{{0, 0}, size});
  root->setAccessibilityId("profile");
  root->setBackgroundColor(colorFromHexString("#2B2B2B"));

  auto back = std::make_shared<plat::Button>(plat::Rect{{8, 24}, {44, 36}});
  back->setAccessibilityId(kBackId);
  back->setImage(plat::Image::named("back_button"), plat::ControlState::Normal);
  back->addAction(this, "back", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { onBackTap(); });
  root->addSubview(back);

  userImage = std::make_shared<BHFriendImage>(
      plat::Rect{{(size.width - kProfileAvatarSide) / 2, kProfileAvatarTop}, {kProfileAvatarSide, kProfileAvatarSide}});
  userImage->setAccessibilityId("profile.avatar");
  root->addSubview(userImage);

  double y = kProfileAvatarTop + kProfileAvatarSide + 8;
  auto changeAvatar =
      textButton(kChangeAvatarId, profileText("profile_change_avatar"), {{(size.width - 180) / 2, y}, {180, 28}});
  changeAvatar->titleLabel().setFont(BHConfig::blackFont12());
  changeAvatar->addAction(this, "changeAvatar", plat::ControlEvent::TouchUpInside,
                          [this](plat::Control&) { onChangeAvatarTap(); });
  root->addSubview(changeAvatar);

  y += 28 + 10;
  const plat::Rect nameFrame{{kProfileMargin * 2, y}, {size.width - kProfileMargin * 4, kProfileNameHeight}};
  nameLabel = std::make_shared<BHOutlineLabel>(nameFrame);
  nameLabel->setAccessibilityId("profile.name");
  nameLabel->setFont(BHConfig::blackFont20());
  nameLabel->setTextColor(plat::Color::white());
  nameLabel->setAlignment(plat::TextAlignment::Center);
  nameLabel->setAdjustsFontSizeToFitWidth(true);
  nameLabel->setMinimumScaleFactor(0.5);
  nameLabel->setUserInteractionEnabled(true);
  root->addSubview(nameLabel);

  backgroundTextFieldView = std::make_shared<plat::View>(nameFrame);
  backgroundTextFieldView->setAccessibilityId("profile.nameFieldBackground");
  backgroundTextFieldView->setBackgroundColor(colorFromHexString("#1E1E1E"));
  nameTextField =
      std::make_shared<plat::TextField>(plat::Rect{{14, 0}, {nameFrame.size.width - 28, kProfileNameHeight}});
  nameTextField->setAccessibilityId("profile.nameField");
  nameTextField->setTextColor(plat::Color::white());
  nameTextField->setAlignment(plat::TextAlignment::Center);
  nameTextField->addAction(this, "nameChanged", plat::ControlEvent::EditingChanged,
                           [this](plat::Control&) { onNameEditChange(); });
  nameTextField->addAction(this, "nameEnded", plat::ControlEvent::EditingDidEndOnExit,
                           [this](plat::Control&) { onEndEditingEvent(); });
  backgroundTextFieldView->addSubview(nameTextField);
  root->addSubview(backgroundTextFieldView);

  y += kProfileNameHeight + 2;
  levelLabel = std::make_shared<BHOutlineLabel>(plat::Rect{{kProfileMargin, y}, {size.width - kProfileMargin * 2, 22}});
  levelLabel->setAccessibilityId("profile.level");
  levelLabel->setFont(BHConfig::blackFont15());
  levelLabel->setTextColor(colorFromHexString("#F2C230"));
  levelLabel->setAlignment(plat::TextAlignment::Center);
  root->addSubview(levelLabel);

  y += 22 + 16;
  recordsView =
      std::make_shared<BHUserRecrordsView>(plat::Rect{{kProfileMargin * 2, y}, {size.width - kProfileMargin * 4, 108}});
  root->addSubview(recordsView);

  y += 108 + 16;
  linkView = std::make_shared<plat::View>(plat::Rect{{kProfileMargin, y}, {size.width - kProfileMargin * 2, 64}});
  linkView->setAccessibilityId("profile.link");
  linkView->setBackgroundColor(colorFromHexString("#383838"));
  linkView->layer().setCornerRadius(10);
  const double linkWidth = linkView->bounds().size.width;
  idLabel = std::make_shared<BHOutlineLabel>(plat::Rect{{12, 4}, {linkWidth - 12 * 3 - 80, 56}});
  idLabel->setAccessibilityId("profile.id");
  idLabel->setFont(BHConfig::blackFont15());
  idLabel->setTextColor(plat::Color::white());
  idLabel->setNumberOfLines(2);
  idLabel->setAdjustsFontSizeToFitWidth(true);
  idLabel->setMinimumScaleFactor(0.6);
  linkView->addSubview(idLabel);
  auto copy = textButton(kCopyId, profileText("profile_copy"), {{linkWidth - 12 - 80, 14}, {80, 36}});
  copy->addAction(this, "copy", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { onCopyTap(); });
  linkView->addSubview(copy);
  root->addSubview(linkView);

  auto save = textButton(kSaveId, profileText("profile_save"), {{(size.width - 180) / 2, size.height - 84}, {180, 48}});
  save->titleLabel().setFont(BHConfig::blackFont20());
  save->setBackgroundColor(colorFromHexString("#4CAF50"));
  save->addAction(this, "save", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { onSaveProfileTap(); });
  root->addSubview(save);

  // The grid covers the screen below the big avatar, which shows the pick; a tap beside its frame closes it.
  avatarSelectionView = std::make_shared<plat::View>(plat::Rect{{0, 0}, size});
  avatarSelectionView->setAccessibilityId("profile.avatarSelection");
  auto shade = std::make_shared<plat::Button>(plat::Rect{{0, 0}, size});
  shade->setAccessibilityId(kHideSelectionId);
  shade->setBackgroundColor(plat::Color::black(0.7));
  shade->addAction(this, "hideSelection", plat::ControlEvent::TouchUpInside,
                   [this](plat::Control&) { onHideSelectionTap(); });
  avatarSelectionView->addSubview(shade);
  const double innerHeight = kProfileGridHeight + kProfileGridPadding * 2;
  innerAvatarView = std::make_shared<plat::View>(plat::Rect{
      {kProfileMargin, kProfileAvatarTop + kProfileAvatarSide + 10}, {size.width - kProfileMargin * 2, innerHeight}});
  innerAvatarView->setBackgroundColor(colorFromHexString("#2B2B2B"));
  plat::FlowLayout grid;
  grid.horizontal = true;  // three rows fill the height; more avatars lie to the right
  collectionView = std::make_shared<plat::CollectionView>(
      plat::Rect{{kProfileGridPadding, kProfileGridPadding},
                 {innerAvatarView->bounds().size.width - kProfileGridPadding * 2, kProfileGridHeight}},
      grid);
  collectionView->setAccessibilityId("profile.avatars");
  innerAvatarView->addSubview(collectionView);
  avatarSelectionView->addSubview(innerAvatarView);
  root->addSubview(avatarSelectionView);
  setView(root);
}

void BHProfileViewController::viewDidLoad() {
  BHSoundManager::shared().play(BHSound::NewFriendsProfileOpen);
  auto player = BHProfile::user();
  fillRecords();
  userImage->configureBadges(true, !player->fbUserID().empty());
  userImage->userImageView->load(player->avatar(), player->fbUserID());
  userImage->setNeedsLayout();
  styleAvatarFrame();
  nameLabel->setText(player->name());
  std::string withoutSpaces = player->name();
  std::erase(withoutSpaces, ' ');
  needToFocusOnTextField = withoutSpaces.empty();
  levelLabel->setText("level " + std::to_string(static_cast<int>(player->level())));
  nameTextField->setText(nameLabel->text());
  auto nameTap = std::make_shared<plat::TapGesture>();
  nameTap->addAction([this](plat::GestureRecognizer& tap) {
    if (tap.state() == plat::GestureState::Ended) onChangeNameTap();
  });
  nameLabel->addGestureRecognizer(nameTap);
  setNameEditing(false);

  auto self = shared_from_this();
  collectionView->setBackgroundColor(plat::Color::clear());
  collectionView->registerCell(BHAvatarSelectionCell::kReuseId,
                               [] { return std::make_shared<BHAvatarSelectionCell>(); });
  collectionView->dataSource =
      std::shared_ptr<plat::CollectionDataSource>(self, static_cast<plat::CollectionDataSource*>(this));
  collectionView->delegate =
      std::shared_ptr<plat::CollectionDelegate>(self, static_cast<plat::CollectionDelegate*>(this));
  collectionView->reloadData();

  const std::string socialId = storedSocialId();
  idLabel->setText("Your User ID:\n" + socialId);
  linkView->setHidden(socialId.empty());
  styleNameField();
}

void BHProfileViewController::fillRecords() { recordsView->showRecords(*BHProfile::user()); }

void BHProfileViewController::styleAvatarFrame() {
  avatarSelectionView->setHidden(true);
  auto& frame = innerAvatarView->layer();
  frame.setBorderColor(plat::Color::white());
  frame.setBorderWidth(1);
  innerAvatarView->setClipsToBounds(true);
  frame.setCornerRadius(7);
}

void BHProfileViewController::styleNameField() {
  backgroundTextFieldView->layer().setCornerRadius(20);
  backgroundTextFieldView->layer().setBorderWidth(1);
  nameTextField->setFont(BHConfig::boldFont15());
  nameTextField->setPlaceholder(
      plat::AttributedString("Name", {.font = BHConfig::boldFont15(), .foreground = plat::Color::lightGray()}));
}

void BHProfileViewController::setNameEditing(bool editing) {
  nameLabel->setHidden(editing);
  backgroundTextFieldView->setHidden(!editing);
}

void BHProfileViewController::viewDidAppear(bool animated) {
  plat::ViewController::viewDidAppear(animated);
  if (!needToFocusOnTextField) return;
  needToFocusOnTextField = false;
  setNameEditing(true);
  nameTextField->becomeFirstResponder();
}

void BHProfileViewController::viewDidLayoutSubviews() {
  if (!collectionView) return;
  const int size = userImage ? static_cast<int>(userImage->bounds().size.width) : 100;
  const int space = (static_cast<int>(collectionView->bounds().size.height) - 3 * size) / 2;
  if (size == cellSize && space == cellSpace) return;
  cellSize = size;
  cellSpace = space;
  collectionView->reloadData();
}

// ---- name --------------------------------------------------------------------------------------------------------

void BHProfileViewController::onChangeNameTap() {
  BHSoundManager::shared().play(BHSound::Tap);
  nameTextField->becomeFirstResponder();
  setNameEditing(true);
}

void BHProfileViewController::onNameEditChange() {
  if (!nameTextField->text().empty()) nameLabel->setText(nameTextField->text());
}

void BHProfileViewController::onEndEditingEvent() {
  nameTextField->resignFirstResponder();
  setNameEditing(false);
}

// ---- avatar grid -------------------------------------------------------------------------------------------------

void BHProfileViewController::onChangeAvatarTap() {
  nameTextField->resignFirstResponder();
  setNameEditing(false);
  BHSoundManager::shared().play(BHSound::Tap);
  showAvatarSelection();
}

void BHProfileViewController::showAvatarSelection() {
  avatarSelectionView->setAlpha(0);
  avatarSelectionView->setHidden(false);
  plat::anim::animate({.duration = kFadeSeconds}, [this] { avatarSelectionView->setAlpha(1); });
  if (auto index = viewModel.selectedAvatarIndex()) {
    collectionView->layoutIfNeeded();
    collectionView->scrollToItem({0, static_cast<int>(*index)}, plat::ScrollPosition::CenteredVertically, false);
  }
}

void BHProfileViewController::onHideSelectionTap() {
  BHSoundManager::shared().play(BHSound::Tap);
  hideAvatarSelection();
}

void BHProfileViewController::hideAvatarSelection() {
  if (avatarSelectionView->alpha() <= 0.9) return;
  std::weak_ptr<plat::View> panel = avatarSelectionView;
  plat::anim::animate(
      {.duration = kFadeSeconds}, [this] { avatarSelectionView->setAlpha(0); },
      [panel](bool) {
        // Shown again while it faded, it stays.
        auto shown = panel.lock();
        if (shown && shown->alpha() <= 0) shown->setHidden(true);
      });
}

int BHProfileViewController::numberOfItems(plat::CollectionView&, int) {
  return static_cast<int>(viewModel.avatarsToShow.size());
}

plat::CellPtr BHProfileViewController::cell(plat::CollectionView& grid, plat::IndexPath path) {
  auto dequeued = grid.dequeueCell(BHAvatarSelectionCell::kReuseId, path);
  auto avatarCell = std::dynamic_pointer_cast<BHAvatarSelectionCell>(dequeued);
  const auto& avatars = viewModel.avatarsToShow;
  if (!avatarCell || path.item < 0 || static_cast<size_t>(path.item) >= avatars.size()) {
    return std::make_shared<plat::CollectionViewCell>();
  }
  avatarCell->userImage->setAvatar(avatars[static_cast<size_t>(path.item)]);
  return avatarCell;
}

void BHProfileViewController::didSelect(plat::CollectionView&, plat::IndexPath path) {
  const auto& avatars = viewModel.avatarsToShow;
  if (path.item < 0 || static_cast<size_t>(path.item) >= avatars.size()) return;
  hideAvatarSelection();
  BHSoundManager::shared().play(BHSound::Tap);
  viewModel.selectedAvatarName = rawValue(avatars[static_cast<size_t>(path.item)]);
  userImage->userImageView->load(viewModel.selectedAvatarName, BHProfile::user()->fbUserID());
}

std::optional<plat::Size> BHProfileViewController::sizeForItem(plat::CollectionView&, plat::IndexPath) {
  return plat::Size{static_cast<double>(cellSize), static_cast<double>(cellSize)};
}

std::optional<plat::EdgeInsets> BHProfileViewController::insetForSection(plat::CollectionView&, int) {
  return plat::EdgeInsets{};
}

std::optional<double> BHProfileViewController::lineSpacing(plat::CollectionView&, int) { return cellSpace; }

std::optional<double> BHProfileViewController::interitemSpacing(plat::CollectionView&, int) { return cellSpace; }

// ---- copying, saving, leaving ------------------------------------------------------------------------------------

void BHProfileViewController::onCopyTap() { copySocialId(); }

void BHProfileViewController::copySocialId() {
  BHSoundManager::shared().play(BHSound::Tap);
  const std::string socialId = storedSocialId();
  if (socialId.empty()) {
    plat::Pasteboard::general().clear();
  } else {
    plat::Pasteboard::general().setString(socialId);
  }
}

void BHProfileViewController::onSaveProfileTap() {
  nameTextField->resignFirstResponder();
  setNameEditing(false);
  BHSoundManager::shared().play(BHSound::Tap);
  if (isRefusedName(nameLabel->text())) {
    showWindowAlert({.title = profileText("error_title"),
                     .images = std::vector<plat::ImagePtr>{nullptr},
                     .message = profileText("new_friends_blacklist_error"),
                     .buttonTitle = profileText("ok_button")});
    return;
  }
  saveProfile();
  close();
}

void BHProfileViewController::saveProfile() {
  auto player = BHProfile::user();
  player->setName(nameLabel->text());
  player->setAvatar(viewModel.selectedAvatarName);
  BHProfileViewModel::logSocialProfile(player->name(), player->avatar());
}

void BHProfileViewController::onBackTap() {
  BHSoundManager::shared().play(BHSound::TapWhenBack);
  nameTextField->resignFirstResponder();
  setNameEditing(false);
  close();
}

void BHProfileViewController::close() {
  if (auto friends = mainDelegate.lock()) friends->refreshUserHeader();
  dismiss(true);
}
