#include "backend/BHLoginCell.h"

#include <cmath>

#include "catalogue/BHConfig.h"

namespace {

// The caption and number sit in the picture's upper left corner, as a film frame's label: the login screen's
// buttons cover the lower part of the carousel.
constexpr double kCaptionInset = 0.06;  // of the cell's height

}  // namespace

BHLoginCell::BHLoginCell() {
  imageView = std::make_shared<plat::ImageView>();
  imageView->setContentMode(plat::ContentMode::AspectFill);
  imageView->layer().setMasksToBounds(true);
  contentView().addSubview(imageView);
  auto caption = std::make_shared<plat::Label>("LVL");
  auto number = std::make_shared<plat::Label>();
  for (const auto& label : {caption, number}) {
    label->setTextColor(plat::Color::white());
    label->setShadowColor(plat::Color::black(0.8));
    label->setShadowOffset({1, 1});
    contentView().addSubview(label);
  }
  number->setAccessibilityId("login.cell.level");
  lvlLabels.push_back(caption);
  levelLabels.push_back(number);
}

double BHLoginCell::fontSize(double cellHeight) { return std::floor(baseFontSize * cellHeight / baseHeight); }

void BHLoginCell::configure(const std::string& title) {
  const plat::Font& type = font(BHFont::DinProBold, fontSize(frame().size.height));
  for (const auto& label : levelLabels) {
    label->setFont(type);
    label->setText(title);
  }
  for (const auto& label : lvlLabels) label->setFont(type);
  setNeedsLayout();
}

void BHLoginCell::layoutSubviews() {
  plat::CollectionViewCell::layoutSubviews();
  const plat::Size size = bounds().size;
  imageView->setFrame(bounds());
  const double inset = std::round(size.height * kCaptionInset);
  double x = inset;
  for (const auto& labels : {lvlLabels, levelLabels}) {
    for (const auto& label : labels) {
      const plat::Size fits = label->sizeThatFits({size.width, size.height});
      label->setFrame(plat::Rect{{x, inset}, fits});
      x += fits.width + inset / 3;
    }
  }
}
