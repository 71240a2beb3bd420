#pragma once
// The floating gain labels: what the player just gained or spent rises 75 points over the whole screen and
// fades out. The labels live in the application delegate's window, above every screen and pop-up; nothing
// tracks them once their animation has ended. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Geometry.h"
#include "platform/draw/Font.h"

class BHOutlineLabel;

class BHAddValuesAnimator {
 public:
  BHAddValuesAnimator() = delete;

  // One label of animateValues.
  struct Value {
    int64_t value = 0;
    std::string prefix;   // "+" from 0 up; a negative amount carries its own minus sign
    std::string postfix;  // the kind's word
    plat::Color color;
    // While on screen. Weak: the window holds the label, and the fade that ends its life is held by the label.
    std::weak_ptr<BHOutlineLabel> label;
    plat::Font font;
  };

  // The labels' font (DINPro-Black, 18 points), shared with callers of animateText.
  static const plat::Font& font();

  // One label per non-zero amount, arranged on a circle about the window's centre (a single one at the
  // centre); a kind that must not show is passed as 0.
  static void animateValues(int64_t xp, int64_t cash, int64_t weed, int64_t alienWeed, int64_t energy, int64_t coins);
  // `count` (at least 1) identical experience labels "<amount><postfix> xp", stacked below the centre.
  static void animateItems(int64_t value, int count, std::string_view postfix);
  // One free text, possibly of several lines, at the centre.
  static void animateText(std::string text, plat::Color color, const plat::Font& font);
};
