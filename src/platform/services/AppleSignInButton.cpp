#include "platform/services/AppleSignInButton.h"

#include <algorithm>

#include "platform/view/Label.h"

namespace plat {

namespace {

constexpr double kTitleShare = 0.43;  // of the button's height
constexpr double kMinimumTitleSize = 9;

}  // namespace

AppleSignInButton::AppleSignInButton(Kind kind, Style style) : kind_(kind), style_(style) {
  const bool dark = style == Style::Black;
  setBackgroundColor(dark ? Color::black() : Color::white());
  if (style == Style::WhiteOutline) {
    layer().setBorderWidth(1);
    layer().setBorderColor(Color::black());
  }
  layer().setCornerRadius(cornerRadius_);
  layer().setMasksToBounds(true);
  label_ = std::make_shared<Label>(kind == Kind::Continue ? "Continue with Apple" : "Sign in with Apple");
  label_->setTextColor(dark ? Color::white() : Color::black());
  label_->setAlignment(TextAlignment::Center);
  label_->setUserInteractionEnabled(false);
  addSubview(label_);
  setAccessibilityLabel(label_->text());
}

void AppleSignInButton::setCornerRadius(double radius) {
  cornerRadius_ = radius;
  layer().setCornerRadius(radius);
}

const std::string& AppleSignInButton::title() const { return label_->text(); }

void AppleSignInButton::layoutSubviews() {
  Control::layoutSubviews();
  const Size size = bounds().size;
  label_->setFont(Font::system(std::max(kMinimumTitleSize, size.height * kTitleShare), true));
  label_->setFrame(Rect{{4, 0}, {std::max(0.0, size.width - 8), size.height}});
  label_->setAdjustsFontSizeToFitWidth(true);
}

void AppleSignInButton::stateDidChange() { setAlpha(isHighlighted() || !isEnabled() ? 0.6 : 1.0); }

}  // namespace plat
