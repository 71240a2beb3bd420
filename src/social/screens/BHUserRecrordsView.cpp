#include "social/BHUserRecrordsView.h"

#include <algorithm>

#include "catalogue/BHConfig.h"
#include "platform/draw/Image.h"
#include "profile/BHProfile.h"

namespace {

constexpr char kGroupSeparator[] = "\u202F";  // narrow no-break space, as the French number style writes it
constexpr double kIconGap = 4;
constexpr double kColumnGap = 10;
constexpr char kAlienWeedIcon[] = "icon_alien_weed";

}  // namespace

BHUserRecrordsView::BHUserRecrordsView(const plat::Rect& frame) : plat::View(frame) {
  setAccessibilityId("records");
  const char* icons[] = {"icon_cash", "icon_weed", kAlienWeedIcon, "icon_coin", "icon_basketball", "icon_skaters"};
  const char* ids[] = {"records.cash",  "records.weed",       "records.alienWeed",
                       "records.coins", "records.basketball", "records.skaters"};
  std::shared_ptr<plat::Label>* labels[] = {&cashLabel,  &weedLabel,       &alienWeedLabel,
                                            &coinsLabel, &basketballLabel, &skatersLabel};
  for (size_t i = 0; i < std::size(icons); ++i) {
    icons_[i] = std::make_shared<plat::ImageView>(plat::Image::named(icons[i]));
    addSubview(icons_[i]);
    auto label = std::make_shared<plat::Label>();
    label->setAccessibilityId(ids[i]);
    label->setFont(BHConfig::blackFont15());
    label->setTextColor(plat::Color::white());
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumScaleFactor(0.5);
    addSubview(label);
    *labels[i] = std::move(label);
  }
  alienWeedImageView = icons_[2];
  reset();
}

std::string BHUserRecrordsView::recordText(int64_t value) {
  // Negative records do not occur, but a damaged profile must still read as a number.
  const bool negative = value < 0;
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  const std::string digits = std::to_string(magnitude);
  std::string text = negative ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += kGroupSeparator;
    text += digits[i];
  }
  return text;
}

void BHUserRecrordsView::showRecords(const BHProfile& profile) {
  cashLabel->setText(recordText(profile.totalCash()));
  weedLabel->setText(recordText(profile.totalWeed()));
  alienWeedLabel->setText(recordText(profile.totalAlienWeed()));
  coinsLabel->setText(recordText(profile.coins()));
  basketballLabel->setText(recordText(profile.bestScore()));
  skatersLabel->setText(recordText(profile.skatersScore()));
  setNeedsLayout();
  layoutIfNeeded();
}

void BHUserRecrordsView::reset() {
  for (auto* label : {&cashLabel, &weedLabel, &alienWeedLabel, &coinsLabel, &basketballLabel, &skatersLabel}) {
    (*label)->setText("0");
  }
  alienWeedImageView->setImage(plat::Image::named(kAlienWeedIcon));
}

void BHUserRecrordsView::layoutSubviews() {
  plat::View::layoutSubviews();
  const plat::Size size = bounds().size;
  const double rowHeight = size.height / 3;
  const double columnWidth = (size.width - kColumnGap) / 2;
  const double icon = std::max(0.0, std::min(rowHeight - kIconGap, 24.0));
  plat::Label* labels[] = {cashLabel.get(),  weedLabel.get(),       alienWeedLabel.get(),
                           coinsLabel.get(), basketballLabel.get(), skatersLabel.get()};
  for (size_t i = 0; i < std::size(labels); ++i) {
    const double x = static_cast<double>(i / 3) * (columnWidth + kColumnGap);
    const double y = static_cast<double>(i % 3) * rowHeight;
    icons_[i]->setFrame({{x, y + (rowHeight - icon) / 2}, {icon, icon}});
    const double labelX = x + icon + kIconGap * 2;
    labels[i]->setFrame({{labelX, y}, {std::max(0.0, x + columnWidth - labelX), rowHeight}});
  }
}
