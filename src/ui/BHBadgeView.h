#pragma once
// The small red pill with a white count or "!" on buttons and cells. Made in code only: hosts create it, set
// the text, call layoutText, tag it 1 to find it again, place it over their button's corner and hide it at 0.
#include <memory>
#include <string>

#include "platform/draw/Font.h"
#include "platform/view/Label.h"
#include "platform/view/View.h"

class BHBadgeView : public plat::View {
 public:
  BHBadgeView();

  plat::Font font;
  plat::Size minSize{16, 16};
  const std::shared_ptr<plat::Label>& textLabel() const { return textLabel_; }
  std::string text;

  // Sizes the badge around the text (keeping its origin and at least minSize) and rounds its ends.
  void layoutText();

 private:
  std::shared_ptr<plat::Label> textLabel_ = std::make_shared<plat::Label>();
};
