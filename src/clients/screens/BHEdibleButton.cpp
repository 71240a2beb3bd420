#include "clients/BHEdibleButton.h"

namespace {

// The count's centre: this far from the right edge in the strip, and at two thirds of the height everywhere.
constexpr double kDashboardRightInset = 15;
constexpr double kHeightDivisor = 1.5;

}  // namespace

void BHEdibleButton::updateAppearance() {
  BHStrechableButton::updateAppearance();
  if (buttonTitleLabel) buttonTitleLabel->setTextColor(plat::Color::white());
}

void BHEdibleButton::layoutSubviews() {
  BHStrechableButton::layoutSubviews();
  if (!buttonTitleLabel) return;
  const plat::Size size = frame().size;
  const double x = isDashboard ? size.width - kDashboardRightInset : size.width * 0.5;
  buttonTitleLabel->setCenter({x, size.height / kHeightDivisor});
}
