#include "backend/BHAppleSignButton.h"

BHAppleSignButton::BHAppleSignButton(const plat::Rect& frame) : plat::Button(frame) {
  setBackgroundColor(plat::Color::clear());
}

void BHAppleSignButton::setSignType(int type) {
  if (type == signType_) return;
  signType_ = type;
  if (appleSignButton) buildInnerButton();
}

void BHAppleSignButton::layoutSubviews() {
  if (!appleSignButton) buildInnerButton();
  plat::Button::layoutSubviews();
  appleSignButton->setFrame(bounds());
}

void BHAppleSignButton::buildInnerButton() {
  if (appleSignButton) appleSignButton->removeFromSuperview();
  using Apple = plat::AppleSignInButton;
  appleSignButton = std::make_shared<Apple>(signType_ == 1 ? Apple::Kind::Continue : Apple::Kind::SignIn,
                                            btnStyle == 2   ? Apple::Style::Black
                                            : btnStyle == 1 ? Apple::Style::WhiteOutline
                                                            : Apple::Style::White);
  appleSignButton->setCornerRadius(cornerRadius);
  appleSignButton->setAccessibilityId(accessibilityId() + ".apple");
  appleSignButton->addAction(this, "appleTap", plat::ControlEvent::TouchUpInside,
                             [this](plat::Control&) { authorizationAppleIDButtonTapped(); });
  appleSignButton->setFrame(bounds());
  addSubview(appleSignButton);
}

void BHAppleSignButton::authorizationAppleIDButtonTapped() {
  if (isEnabled()) sendActions(plat::ControlEvent::TouchUpInside);
}
