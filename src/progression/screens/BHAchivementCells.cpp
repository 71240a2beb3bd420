#include "progression/BHAchivementCells.h"

#include <algorithm>
#include <string>

#include "catalogue/BHConfig.h"
#include "platform/core/Strings.h"
#include "profile/BHProfile.h"
#include "progression/BHTrophyManager.h"

namespace {

constexpr double kAchievementCellMargin = 10;
constexpr double kAchievementPictureSide = 80;
constexpr double kAchievementXpWidth = 70;

std::shared_ptr<plat::Label> achievementCellLabel(plat::View& parent, const char* id, double size, plat::Color colour,
                                                  int lines = 1) {
  auto label = std::make_shared<plat::Label>();
  label->setAccessibilityId(id);
  label->setFont(font(BHFont::DinProBlack, size));
  label->setTextColor(colour);
  label->setNumberOfLines(lines);
  label->setAdjustsFontSizeToFitWidth(true);
  label->setMinimumScaleFactor(0.6);
  parent.addSubview(label);
  return label;
}

plat::Color achievementXpGold() { return plat::Color::rgb255(255, 245, 128); }
plat::Color achievementDescriptionGrey() { return plat::Color::rgb255(190, 186, 180); }

// The text column between the picture and the experience label, in a cell of `size`.
plat::Rect achievementTextColumn(plat::Size size) {
  const double left = kAchievementCellMargin * 2 + kAchievementPictureSide;
  return {{left, 0}, {std::max(0.0, size.width - left - kAchievementXpWidth - kAchievementCellMargin), size.height}};
}

}  // namespace

// ---- sticker ---------------------------------------------------------------------------------------------------

BHBadgeCell::BHBadgeCell() {
  plat::View& content = contentView();
  badgeIV = std::make_shared<plat::ImageView>();
  badgeIV->setAccessibilityId("achievements.badge.image");
  badgeIV->setContentMode(plat::ContentMode::AspectFit);
  content.addSubview(badgeIV);
  badgeTitleLabel = achievementCellLabel(content, "achievements.badge.title", 16, plat::Color::white());
  badgeDescriptionLabel =
      achievementCellLabel(content, "achievements.badge.description", 12, achievementDescriptionGrey(), 2);
  gainedXPLabel = achievementCellLabel(content, "achievements.badge.xp", 15, achievementXpGold());
  gainedXPLabel->setAlignment(plat::TextAlignment::Right);
}

void BHBadgeCell::layoutSubviews() {
  plat::CollectionViewCell::layoutSubviews();
  const plat::Size size = bounds().size;
  const plat::Rect column = achievementTextColumn(size);
  badgeIV->setFrame({{kAchievementCellMargin, (size.height - kAchievementPictureSide) / 2},
                     {kAchievementPictureSide, kAchievementPictureSide}});
  badgeTitleLabel->setFrame({{column.minX(), 14}, {column.size.width, 22}});
  badgeDescriptionLabel->setFrame({{column.minX(), 40}, {column.size.width, 44}});
  gainedXPLabel->setFrame({{size.width - kAchievementXpWidth - kAchievementCellMargin, 36}, {kAchievementXpWidth, 28}});
}

void BHBadgeCell::configure(BHSingleLevelAchievement achievement, const plat::ImagePtr& image) {
  const bool earned = BHProfile::user()->hasAchievement(rawValue(achievement));
  badgeTitleLabel->setText(title(achievement));
  badgeDescriptionLabel->setText(
      plat::Localizer::shared().text(earned ? earnedDescriptionKey(achievement) : preDescriptionKey(achievement)));
  gainedXPLabel->setText("+" + std::to_string(xpReward(achievement)) + " XP");
  gainedXPLabel->setHidden(earned || achievement == BHSingleLevelAchievement::TutorialComplete);
  badgeIV->setAlpha(earned ? 1 : 0.5);
  badgeIV->setImage(image);
}

// ---- trophy ----------------------------------------------------------------------------------------------------

BHAchivementCell::BHAchivementCell() {
  plat::View& content = contentView();
  achivementImage = std::make_shared<plat::ImageView>();
  achivementImage->setAccessibilityId("achievements.trophy.image");
  achivementImage->setContentMode(plat::ContentMode::AspectFit);
  content.addSubview(achivementImage);
  achivementTitle = achievementCellLabel(content, "achievements.trophy.title", 16, plat::Color::white());
  achivementDesription =
      achievementCellLabel(content, "achievements.trophy.description", 12, achievementDescriptionGrey(), 2);
  achivementProgress = std::make_shared<BHAchivementProgressView>(plat::Rect({0, 0}, {100, 18}));
  achivementProgress->setAccessibilityId("achievements.trophy.progress");
  content.addSubview(achivementProgress);
  gainedXP = achievementCellLabel(content, "achievements.trophy.xp", 15, achievementXpGold());
  gainedXP->setAlignment(plat::TextAlignment::Right);
}

void BHAchivementCell::layoutSubviews() {
  plat::CollectionViewCell::layoutSubviews();
  const plat::Size size = bounds().size;
  const plat::Rect column = achievementTextColumn(size);
  achivementImage->setFrame({{kAchievementCellMargin, (size.height - kAchievementPictureSide) / 2},
                             {kAchievementPictureSide, kAchievementPictureSide}});
  achivementTitle->setFrame({{column.minX(), 8}, {column.size.width, 22}});
  achivementDesription->setFrame({{column.minX(), 30}, {column.size.width, 36}});
  achivementProgress->setFrame({{column.minX(), 70}, {column.size.width, 18}});
  achivementProgress->layoutIfNeeded();
  gainedXP->setFrame({{size.width - kAchievementXpWidth - kAchievementCellMargin, 64}, {kAchievementXpWidth, 28}});
}

std::string BHAchivementCell::progressText(BHTrophy trophy, int64_t progress, int64_t needed) {
  if (trophy == BHTrophy::MoneyMaker)
    return std::to_string(progress / 1000) + "k/" + std::to_string(needed / 1000) + "k";
  return std::to_string(progress) + "/" + std::to_string(needed);
}

void BHAchivementCell::configure(BHTrophy trophy) {
  layoutIfNeeded();
  const BHTrophyType level = BHTrophyManager::shared().nextLevel(trophy);
  achivementTitle->setText(title(trophy, level));
  achivementDesription->setText(descriptionText(trophy, level));
  const auto image = trophyImageName(trophy, level);
  achivementImage->setImage(image ? plat::Image::named(*image) : nullptr);
  const auto& stored = BHProfile::user()->trophysProgress();
  const auto it = stored.find(trophy);
  const int64_t progress = it == stored.end() ? 0 : it->second;
  const int64_t needed = threshold(trophy, level);
  achivementProgress->setProgress(static_cast<double>(progress) / static_cast<double>(needed));
  achivementProgress->progressLabel->setText(progressText(trophy, progress, needed));
  gainedXP->setText("+ " + std::to_string(xpReward(trophy, level)) + "xp");
}
