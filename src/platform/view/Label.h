#pragma once
// One or more lines of text, centred vertically in the bounds. The text is drawn once into the label's cached
// bitmap and drawn again only when the text, its attributes or the label's size change.
#include <optional>
#include <string>

#include "platform/draw/Text.h"
#include "platform/view/View.h"

namespace plat {

class Label : public View {
 public:
  Label();
  explicit Label(const Rect& frame);
  explicit Label(std::string text);

  // Setting the text drops the attributed text; setting attributed text sets the text to its characters.
  const std::string& text() const { return text_; }
  void setText(std::string);
  const std::optional<AttributedString>& attributedText() const { return attributedText_; }
  void setAttributedText(std::optional<AttributedString>);
  const Font& font() const { return font_; }
  void setFont(Font);
  Color textColor() const { return textColor_; }
  void setTextColor(Color);
  TextAlignment alignment() const { return alignment_; }
  void setAlignment(TextAlignment);
  int numberOfLines() const { return numberOfLines_; }  // 0: as many as fit
  void setNumberOfLines(int);
  LineBreak lineBreakMode() const { return lineBreakMode_; }
  void setLineBreakMode(LineBreak);
  // Shrinks every font of the text by one factor, down to minimumScaleFactor, until it fits the width (one
  // line) or the height (several lines).
  bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
  void setAdjustsFontSizeToFitWidth(bool);
  double minimumScaleFactor() const { return minimumScaleFactor_; }
  void setMinimumScaleFactor(double);
  const std::optional<Color>& shadowColor() const { return shadowColor_; }
  void setShadowColor(std::optional<Color>);
  Size shadowOffset() const { return shadowOffset_; }
  void setShadowOffset(Size);

  // The text as drawn: the attributed text (or the plain text) over the label's font, colour, alignment and
  // line break, with the shrink applied.
  AttributedString effectiveText() const;
  // The factor the shrink applied (1 when none).
  double fontScale() const;

  // Draws the text in `rect`, centred vertically; subclasses change how text is drawn here.
  virtual void drawText(Painter&, const Rect& rect);
  void draw(Painter&, const Rect& dirty) override;
  Size sizeThatFits(Size) const override;
  Size intrinsicContentSize() const override;
  void frameDidChange() override;
  Role role() const override { return Role::Label; }

 protected:
  // The text at full size with the label's attributes underneath.
  AttributedString baseText() const;
  // After any change to what is drawn.
  void textChanged();

 private:
  std::string text_;
  std::optional<AttributedString> attributedText_;
  Font font_ = Font::system(17);
  Color textColor_ = Color::black();
  TextAlignment alignment_ = TextAlignment::Natural;
  int numberOfLines_ = 1;
  LineBreak lineBreakMode_ = LineBreak::TruncateTail;
  bool adjustsFontSize_ = false;
  double minimumScaleFactor_ = 0;
  std::optional<Color> shadowColor_;
  Size shadowOffset_{0, -1};
  mutable std::optional<double> scale_;  // the shrink for the current text and width
  mutable Size scaledFor_;
};

}  // namespace plat
