#pragma once
// The speech bubble beside a room's door: a client's phrase (or the backyard's promotion line) in a label that
// the bubble wraps with fixed margins. Each bubble class has its own interface file (nib) of the same name,
// and its own margins; callers load the class they want with loadFromNib<Class>.
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/draw/Font.h"
#include "platform/view/Controls.h"
#include "platform/view/Label.h"
#include "platform/view/View.h"

class BHDoorTextView : public plat::View {
 public:
  BHDoorTextView() = default;

  // The class's nib (and its name). Used by the plant rooms' doors.
  static std::string_view nibName() { return "BHDoorTextView"; }
  // The bubble of `nibName` with `text` applied, or nullptr when that nib is missing, holds nothing, or its
  // first view is not a door bubble.
  static std::shared_ptr<BHDoorTextView> loadFromNib(std::string_view nibName, std::optional<std::string> text);
  template <class Bubble>
  static std::shared_ptr<BHDoorTextView> loadFromNib(std::optional<std::string> text) {
    return loadFromNib(Bubble::nibName(), std::move(text));
  }

  // Outlets of the nib. The close button is only shown by the backyard's promotion bubble.
  std::weak_ptr<plat::Label> textLabel;
  std::weak_ptr<plat::Button> closeButton;
  // The text's font (the nib label's once loaded) and text; run updateText after changing either, the
  // width limit or the margins.
  std::optional<plat::Font> font;
  std::optional<std::string> text;
  double maxWidth = std::numeric_limits<double>::max();
  // Replaces the class's margins when set.
  std::optional<plat::EdgeInsets> customOffset;

  // The class's margins around the text: top, left, bottom, right.
  virtual plat::EdgeInsets textInsets() const { return {10, 10, 12, 24}; }
  // Applies font and text to the label and, with a text, sizes the bubble around it (its origin stays).
  void updateText();

  void awakeFromBuild() override;
};

// Client phrases in the spacebar.
class BHDoorTextBottomView : public BHDoorTextView {
 public:
  static std::string_view nibName() { return "BHDoorTextBottomView"; }
  plat::EdgeInsets textInsets() const override { return {10, 10, 24, 10}; }
};

// The backyard's spaceship promotion line.
class BHDoorTextViewFlipped : public BHDoorTextView {
 public:
  static std::string_view nibName() { return "BHDoorTextViewFlipped"; }
  plat::EdgeInsets textInsets() const override { return {10, 24, 12, 10}; }
};

// Client phrases in the RV.
class BHRVDoorTextView : public BHDoorTextView {
 public:
  static std::string_view nibName() { return "BHRVDoorTextView"; }
  plat::EdgeInsets textInsets() const override { return {23, 15, 12, 13}; }
};
