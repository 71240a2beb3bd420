#pragma once
// The platform's Sign in with Apple button inside a button of the game's layouts: the inner button fills the
// wrapper and hands its taps on as the wrapper's own touch-up-inside, so a screen listens on the wrapper alone.
// The kind (0 sign in, 1 continue) and style (0 white) are read when the inner button is built: at the first
// layout, and again when the kind changes.
#include <memory>

#include "platform/services/AppleSignInButton.h"
#include "platform/view/Controls.h"

class BHAppleSignButton : public plat::Button {
 public:
  explicit BHAppleSignButton(const plat::Rect& frame = {});

  std::shared_ptr<plat::AppleSignInButton> appleSignButton;
  double cornerRadius = 6.0;
  int btnStyle = 0;

  int signType() const { return signType_; }
  void setSignType(int type);

  void layoutSubviews() override;
  void authorizationAppleIDButtonTapped();

 private:
  void buildInnerButton();
  int signType_ = 0;
};
