#pragma once
// One row of the friends list: a friend, or a player the player has invited who has not answered yet. It shows the
// avatar with its VIP and social badges, the name and level, the friend's records (or, while the invitation is
// pending, a note instead), whether the friend is playing now or when they were last seen, and a "new" ribbon on a
// friend never visited. Rows alternate two dark colours. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Date.h"
#include "platform/view/Label.h"
#include "platform/view/TableView.h"
#include "social/BHAvatarViews.h"
#include "social/BHFriendRecords.h"
#include "social/BHUserRecrordsView.h"

class BHNewFriendsCell : public plat::TableViewCell {
 public:
  static constexpr char kReuseId[] = "BHNewFriendsCell";
  static constexpr double kRowHeight = 118;

  BHNewFriendsCell();

  static const plat::Color& evenRowColor();
  static const plat::Color& oddRowColor();

  std::shared_ptr<BHUserRecrordsView> userRecordsView;
  std::shared_ptr<BHFriendImage> userImage;
  std::shared_ptr<plat::Label> userNameLabel;
  std::shared_ptr<plat::Label> userLevelLabel;
  std::shared_ptr<plat::View> notAcceptedView;
  std::shared_ptr<plat::Label> dateLabel;
  std::shared_ptr<plat::Label> pendingDescriptionLabel;
  std::shared_ptr<plat::View> newBadgeView;  // the ribbon while one is shown

  void configure(const BHNewFriendModel& friendRecord, int64_t row);
  void prepareForReuse() override;
  void layoutSubviews() override;

  // What the date label says of a friend last active `seconds` ago (never below 0) at `date`: minutes, hours or days
  // ago, or the date itself from a week on.
  static std::string lastSeenText(double seconds, plat::Date date);

 private:
  void updateStatusViews(BHInviteStatus status);
  void addNewBadge();
  void showOnline();
  void showLastSeen(plat::Date date);
};
