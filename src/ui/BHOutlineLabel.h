#pragma once
// Outlined labels: the text is drawn twice, first as a black outline 0.15 × the point size wide (with the
// label's shadow), then filled in its own colour without a shadow, so it stays readable on busy pictures.
// Attributed texts that carry their own stroke draw line by line, centred, outline pass then fill pass.
#include <vector>

#include "platform/draw/Text.h"
#include "platform/view/Label.h"

// Each line of the text (its line feed left out), in UTF-16 units: successive lines take successive ranges,
// the next starting after its line feed, and no range reaches past the end of the text. An empty text is
// one empty line.
std::vector<plat::Range16> attributedLineRanges(const plat::AttributedString& text);

class BHOutlineLabel : public plat::Label {
 public:
  using plat::Label::Label;

  // A red line across the text, low on the left to high on the right.
  bool crossedLine() const { return crossedLine_; }
  void setCrossedLine(bool);

  // The outline's line width for a point size: 0.15 × the size, rounded to the nearest whole number, halves
  // away from zero.
  static double outlineWidth(double pointSize);
  // Where both passes draw: the rectangle moved by a tenth of the point size towards the inside for left-
  // (right) and right-aligned (left) text, its x and y rounded down and its size up.
  static plat::Rect passRect(const plat::Rect& rect, plat::TextAlignment alignment, double pointSize);

  // The point size the outline width and shift are taken from.
  virtual double outlinePointSize() const { return font().pointSize(); }

  void drawText(plat::Painter&, const plat::Rect& rect) override;
  void draw(plat::Painter&, const plat::Rect& dirty) override;

 private:
  bool crossedLine_ = false;
};

// The same outline for a label whose font shrinks to fit: the outline follows the shrunk size. No strike-through.
class BHAdjustedOunlinedLabel : public plat::Label {
 public:
  using plat::Label::Label;

  // From the label's font, one point smaller at a time while the text (measured without limits) is taller
  // than the label and the size is above the label font's size × the minimum scale factor; never below 1.
  double outlinePointSize() const;

  void drawText(plat::Painter&, const plat::Rect& rect) override;
  void draw(plat::Painter&, const plat::Rect& dirty) override;
};
