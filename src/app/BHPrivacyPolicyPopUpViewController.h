#pragma once
// The privacy pop-up a new player sees once at the start screen: a title, a message whose words "Privacy
// Policy" are underlined and open the policy's page, and OK, which records the player's agreement.
//
// The policy page is an https address (setting "links.privacyPolicy"). The agreement events carry the
// advertising identifier only once the player has agreed: "privacyPopUpShown" sends an empty value.
#include <memory>
#include <optional>

#include "platform/draw/Text.h"
#include "platform/view/Controls.h"
#include "platform/view/Gestures.h"
#include "platform/view/Label.h"
#include "platform/view/ViewController.h"
#include "ui/BHOutlineLabel.h"

// A label drawn three times: its outline, its fill, then `range` in white and underlined.
class OutLineLabel : public plat::Label {
 public:
  using plat::Label::Label;
  plat::Color outlineColor = plat::Color::black();
  double outlineSize = 2;
  std::optional<plat::Range16> range;

  void drawText(plat::Painter&, const plat::Rect& rect) override;
};

class BHPrivacyPolicyPopUpViewController : public plat::ViewController {
 public:
  std::shared_ptr<BHOutlineLabel> titleLable;
  std::shared_ptr<OutLineLabel> descriptionLabel;
  std::optional<plat::Range16> privacyPolicyTextRange;

  void loadView() override;
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  void openPrivacyPolicyWithGesture(const plat::TapGesture& tap);
  void okAction();

 private:
  void recordEvent(const char* name, bool agreed);
};
