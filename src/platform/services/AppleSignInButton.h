#pragma once
// The platform's own Sign in with Apple button: a rounded plate with the words its kind calls for, in the
// colours of its style. It only draws and sends its touch events; what a tap does is the listener's.
#include <memory>

#include "platform/view/Controls.h"

namespace plat {

class Label;

class AppleSignInButton : public Control {
 public:
  enum class Kind { SignIn = 0, Continue = 1 };
  enum class Style { White = 0, WhiteOutline = 1, Black = 2 };

  AppleSignInButton(Kind kind, Style style);

  Kind kind() const { return kind_; }
  Style style() const { return style_; }
  double cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(double radius);
  // "Sign in with Apple" or "Continue with Apple".
  const std::string& title() const;

  void layoutSubviews() override;

 protected:
  void stateDidChange() override;

 private:
  Kind kind_;
  Style style_;
  double cornerRadius_ = 6;
  std::shared_ptr<Label> label_;
};

}  // namespace plat
