#pragma once
// The two cells of the achievements screen: a sticker (a single-level achievement, bright once earned) and a
// trophy in progress (the level worked on, its cup, what it asks, the progress bar and the experience it pays).
#include <memory>

#include "platform/draw/Image.h"
#include "platform/view/CollectionView.h"
#include "platform/view/ImageView.h"
#include "platform/view/Label.h"
#include "progression/BHAchivementProgressView.h"
#include "progression/BHSingleLevelAchievement.h"
#include "progression/BHTrophy.h"

class BHBadgeCell : public plat::CollectionViewCell {
 public:
  static constexpr char kReuseId[] = "BHBadgeCell";
  BHBadgeCell();

  std::shared_ptr<plat::ImageView> badgeIV;
  std::shared_ptr<plat::Label> badgeTitleLabel;
  std::shared_ptr<plat::Label> badgeDescriptionLabel;
  std::shared_ptr<plat::Label> gainedXPLabel;

  // Title, the earned or the still-to-do description, and the sticker: faded with its "+N XP" until earned (the
  // tutorial's sticker pays nothing and shows no XP), opaque without XP once earned.
  void configure(BHSingleLevelAchievement achievement, const plat::ImagePtr& image);
  void layoutSubviews() override;
};

class BHAchivementCell : public plat::CollectionViewCell {
 public:
  static constexpr char kReuseId[] = "BHAchivementCell";
  BHAchivementCell();

  std::shared_ptr<plat::ImageView> achivementImage;
  std::shared_ptr<plat::Label> achivementTitle;
  std::shared_ptr<plat::Label> achivementDesription;
  std::shared_ptr<BHAchivementProgressView> achivementProgress;
  std::shared_ptr<plat::Label> gainedXP;

  // The level the trophy works towards, with the player's stored progress against its threshold.
  void configure(BHTrophy trophy);
  void layoutSubviews() override;

  // "120/250"; MoneyMaker counts in thousands: "12k/100k".
  static std::string progressText(BHTrophy trophy, int64_t progress, int64_t needed);
};
