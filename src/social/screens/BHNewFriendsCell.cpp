#include "social/BHNewFriendsCell.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "catalogue/BHConfig.h"
#include "common/HexColor.h"
#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/core/Strings.h"
#include "social/BHFriendVisit.h"
#include "ui/BHNewBadgeView.h"

namespace {

constexpr double kCellMargin = 10;
constexpr double kCellAvatarSize = 64;
constexpr double kCellNameHeight = 22;
constexpr double kCellLevelHeight = 18;
constexpr double kCellDateWidth = 112;
constexpr double kCellRecordsHeight = 60;
constexpr double kCellBadgeSize = 50;
constexpr char kCellDateColour[] = "#CBCBCB";
constexpr char kCellOnlineColour[] = "ef6c00";
constexpr char kCellShroomIcon[] = "icon_android_shroom";
constexpr std::array<const char*, 3> kCellPendingTexts{
    "new_friends_pending_description_1", "new_friends_pending_description_2", "new_friends_pending_description_3"};

std::string newFriendsCellLocalized(std::string_view key) { return plat::Localizer::shared().text(key, "config"); }

std::string agoText(int64_t count, const char* unit) {
  return std::to_string(count) + " " + unit + (count >= 2 ? "s" : "") + " ago";
}

}  // namespace

const plat::Color& BHNewFriendsCell::evenRowColor() {
  static const plat::Color colour = colorFromHexString("242121");
  return colour;
}

const plat::Color& BHNewFriendsCell::oddRowColor() {
  static const plat::Color colour = colorFromHexString("2e2a2a");
  return colour;
}

BHNewFriendsCell::BHNewFriendsCell() {
  setSelectionStyle(SelectionStyle::None);
  userImage =
      std::make_shared<BHFriendImage>(plat::Rect{{kCellMargin, kCellMargin}, {kCellAvatarSize, kCellAvatarSize}});
  userNameLabel = std::make_shared<plat::Label>();
  userNameLabel->setAccessibilityId("friend.name");
  userNameLabel->setFont(BHConfig::blackFont18());
  userNameLabel->setTextColor(plat::Color::white());
  userNameLabel->setAdjustsFontSizeToFitWidth(true);
  userNameLabel->setMinimumScaleFactor(0.6);
  userLevelLabel = std::make_shared<plat::Label>();
  userLevelLabel->setAccessibilityId("friend.level");
  userLevelLabel->setFont(BHConfig::blackFont12());
  userLevelLabel->setTextColor(colorFromHexString("ffc107"));
  dateLabel = std::make_shared<plat::Label>();
  dateLabel->setAccessibilityId("friend.date");
  dateLabel->setFont(BHConfig::blackFont12());
  dateLabel->setTextColor(colorFromHexString(kCellDateColour));
  dateLabel->setAlignment(plat::TextAlignment::Right);
  dateLabel->setAdjustsFontSizeToFitWidth(true);
  dateLabel->setMinimumScaleFactor(0.7);
  userRecordsView = std::make_shared<BHUserRecrordsView>(plat::Rect{{0, 0}, {200, kCellRecordsHeight}});
  notAcceptedView = std::make_shared<plat::View>();
  notAcceptedView->setAccessibilityId("friend.pending");
  pendingDescriptionLabel = std::make_shared<plat::Label>();
  pendingDescriptionLabel->setAccessibilityId("friend.pendingText");
  pendingDescriptionLabel->setFont(BHConfig::blackFont12());
  pendingDescriptionLabel->setTextColor(colorFromHexString(kCellDateColour));
  pendingDescriptionLabel->setNumberOfLines(0);
  pendingDescriptionLabel->setAdjustsFontSizeToFitWidth(true);
  pendingDescriptionLabel->setMinimumScaleFactor(0.6);
  notAcceptedView->addSubview(pendingDescriptionLabel);
  for (const auto& view : std::initializer_list<plat::ViewPtr>{userImage, userNameLabel, userLevelLabel, dateLabel,
                                                               userRecordsView, notAcceptedView}) {
    contentView().addSubview(view);
  }
  updateStatusViews(BHInviteStatus::ok);
}

void BHNewFriendsCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  const plat::Size size = contentView().bounds().size;
  const double textX = kCellMargin * 2 + kCellAvatarSize;
  const double dateX = std::max(textX, size.width - kCellMargin - kCellDateWidth);
  userImage->setFrame({{kCellMargin, kCellMargin}, {kCellAvatarSize, kCellAvatarSize}});
  userNameLabel->setFrame({{textX, kCellMargin / 2}, {std::max(0.0, dateX - textX - 4), kCellNameHeight}});
  dateLabel->setFrame({{dateX, kCellMargin / 2}, {size.width - kCellMargin - dateX, kCellNameHeight}});
  userLevelLabel->setFrame({{textX, kCellMargin / 2 + kCellNameHeight},
                            {std::max(0.0, size.width - textX - kCellMargin), kCellLevelHeight}});
  const plat::Rect records{{textX, size.height - kCellRecordsHeight - kCellMargin / 2},
                           {std::max(0.0, size.width - textX - kCellMargin), kCellRecordsHeight}};
  userRecordsView->setFrame(records);
  notAcceptedView->setFrame(records);
  pendingDescriptionLabel->setFrame(notAcceptedView->bounds());
}

void BHNewFriendsCell::configure(const BHNewFriendModel& friendRecord, int64_t row) {
  contentView().setBackgroundColor(row % 2 != 0 ? oddRowColor() : evenRowColor());
  userLevelLabel->setText("level " + std::to_string(friendRecord.level));
  userNameLabel->setText(friendRecord.name);

  userRecordsView->cashLabel->setText(BHUserRecrordsView::recordText(friendRecord.cash));
  userRecordsView->weedLabel->setText(BHUserRecrordsView::recordText(friendRecord.weed));
  userRecordsView->alienWeedLabel->setText(BHUserRecrordsView::recordText(friendRecord.alien_weed));
  userRecordsView->coinsLabel->setText(BHUserRecrordsView::recordText(friendRecord.coins.value_or(0)));
  userRecordsView->basketballLabel->setText(BHUserRecrordsView::recordText(friendRecord.bestScore.value_or(0)));
  userRecordsView->skatersLabel->setText(BHUserRecrordsView::recordText(friendRecord.skatersBestScore.value_or(0)));
  // A player on another platform grows shrooms where the alien weed would be.
  if (friendRecord.os != "iOS") {
    userRecordsView->alienWeedLabel->setText(BHUserRecrordsView::recordText(friendRecord.shroom));
    userRecordsView->alienWeedImageView->setImage(plat::Image::named(kCellShroomIcon));
  }
  userRecordsView->setNeedsLayout();
  userRecordsView->layoutIfNeeded();

  const BHInviteStatus status = inviteStatusFrom(friendRecord.status).value_or(BHInviteStatus::ok);
  updateStatusViews(status);
  userImage->configureBadges(friendRecord.vip.value_or(false), friendRecord.fb.value_or(false));
  userImage->userImageView->load(friendRecord.avatar, friendRecord.id);
  if (friendRecord.never_visited.value_or(false) && status == BHInviteStatus::ok) addNewBadge();

  const plat::Date now = plat::now();
  if (BHFriendVisit::isOnline(friendRecord.dt, now)) {
    showOnline();
  } else {
    showLastSeen(plat::Date{static_cast<double>(friendRecord.dt)});
  }
  pendingDescriptionLabel->setText(newFriendsCellLocalized(*plat::Random::shared().pick(kCellPendingTexts)));
}

void BHNewFriendsCell::prepareForReuse() {
  plat::TableViewCell::prepareForReuse();
  dateLabel->setTextColor(colorFromHexString(kCellDateColour));
  dateLabel->setText("");
  userImage->userImageView->setImage(plat::Image::named("anonym"));
  userImage->configureBadges(false, false);
  userRecordsView->reset();
  userLevelLabel->setText("");
  userNameLabel->setText("");
  updateStatusViews(BHInviteStatus::ok);
  if (newBadgeView) {
    newBadgeView->removeFromSuperview();
    newBadgeView.reset();
  }
}

void BHNewFriendsCell::updateStatusViews(BHInviteStatus status) {
  const bool pending = status == BHInviteStatus::pending;
  notAcceptedView->setHidden(!pending);
  userRecordsView->setHidden(pending);
}

void BHNewFriendsCell::addNewBadge() {
  auto badge = std::make_shared<BHNewBadgeView>(plat::Rect{{0, 0}, {kCellBadgeSize, kCellBadgeSize}});
  badge->setAccessibilityId("friend.new");
  badge->setBackgroundColor(plat::Color::clear());
  newBadgeView = badge;
  addSubview(badge);
}

void BHNewFriendsCell::showOnline() {
  dateLabel->setTextColor(colorFromHexString(kCellOnlineColour));
  dateLabel->setText(newFriendsCellLocalized("friend_status_online"));
}

void BHNewFriendsCell::showLastSeen(plat::Date date) { dateLabel->setText(lastSeenText(plat::now() - date, date)); }

std::string BHNewFriendsCell::lastSeenText(double seconds, plat::Date date) {
  constexpr double kMinute = 60, kHour = 3600, kDay = 86400, kWeek = 604800;
  seconds = std::max(seconds, 0.0);
  if (seconds >= kWeek) return plat::DateFormatter("M/d/yy").format(date);
  if (seconds >= kDay) return agoText(static_cast<int64_t>(seconds / kDay), "day");
  if (seconds >= kHour) return agoText(static_cast<int64_t>(seconds / kHour), "hour");
  return agoText(std::max<int64_t>(1, static_cast<int64_t>(seconds / kMinute)), "minute");
}
