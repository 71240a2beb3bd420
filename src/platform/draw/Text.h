#pragma once
// Attributed text, measured and laid out on Pango. Ranges count UTF-16 units, as the game does.
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/draw/Font.h"

namespace plat {

enum class TextAlignment { Natural, Left, Center, Right };
// Wrapping modes break lines at words (WordWrap) or anywhere (CharWrap); the others wrap at words too and
// only differ on the last line that fits: Clip cuts it, the Truncate modes end it with an ellipsis there.
enum class LineBreak { WordWrap, CharWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };

// The paragraph style of the text's first character sets alignment, line breaking and spacing for the
// whole layout.
struct ParagraphStyle {
  TextAlignment alignment = TextAlignment::Natural;
  LineBreak lineBreak = LineBreak::WordWrap;
  double lineHeightMultiple = 0;      // 0: the font's own line height
  double lineSpacing = 0;             // extra points between lines; unused when lineHeightMultiple is set
  double paragraphSpacingBefore = 0;  // above each paragraph but the first
  bool operator==(const ParagraphStyle&) const = default;
};

struct TextShadow {
  Size offset{0, -3};
  double blur = 0;
  Color color = Color::black(1.0 / 3.0);
  bool operator==(const TextShadow&) const = default;
};

enum class AttrKey {
  Font,
  Foreground,
  StrokeColor,
  StrokeWidth,
  UnderlineColor,
  Kern,
  Underline,
  Strikethrough,
  Paragraph,
  Shadow
};

// Unset fields take the defaults: system font 12, black, no stroke, no kern, no lines, natural paragraph.
struct TextAttributes {
  std::optional<Font> font;
  std::optional<Color> foreground, strokeColor, underlineColor;
  // Percent of the point size: > 0 draws the outline only, < 0 fills and then outlines. The outline takes
  // strokeColor, else the foreground.
  std::optional<double> strokeWidth;
  std::optional<double> kern;  // extra points after each character
  std::optional<bool> underline, strikethrough;
  std::optional<ParagraphStyle> paragraph;
  std::optional<TextShadow> shadow;

  bool operator==(const TextAttributes&) const = default;
  // The set fields of `over` replace these.
  void merge(const TextAttributes& over);
  void remove(AttrKey);
};

struct Range16 {
  size_t location = 0, length = 0;
  size_t end() const { return location + length; }
  bool operator==(const Range16&) const = default;
};

struct AttributeRun {
  Range16 range;
  TextAttributes attributes;
};

class AttributedString {
 public:
  AttributedString(std::string utf8 = {}, TextAttributes = {});

  const std::string& string() const { return text_; }
  size_t length16() const { return length16_; }
  // Ranges are cut to the text; a range that starts past the end changes nothing.
  void addAttributes(Range16, const TextAttributes&);  // merged over what is there
  void setAttributes(Range16, const TextAttributes&);  // replaces what is there
  void removeAttribute(Range16, AttrKey);
  void append(const AttributedString&);
  void append(std::string utf8, const TextAttributes& = {});
  AttributedString substring(Range16) const;
  // Attributes at a UTF-16 index (the last character's past the end); `effective` gets the run's range.
  TextAttributes attributesAt(size_t index16, Range16* effective = nullptr) const;
  // Adjacent runs, covering the whole text, none empty (none at all for empty text).
  const std::vector<AttributeRun>& runs() const { return runs_; }
  bool operator==(const AttributedString& o) const;

 private:
  void split(size_t at);
  void coalesce();
  std::string text_;
  size_t length16_ = 0;
  std::vector<AttributeRun> runs_;
};

struct TextContainer {
  Size size{INFINITY, INFINITY};
  int maximumLines = 0;                       // 0: no limit
  LineBreak lineBreak = LineBreak::WordWrap;  // used when the text's paragraph style sets none
};

struct MeasureOptions {
  bool lineFragmentOrigin = true;  // false: one line, no wrapping
  bool fontLeading = false;        // add the fonts' leading to each line
};

// Text laid out in a container. The box starts at (0, 0); lines past maximumLines or below the container's
// height (but always the first) are left out. Immutable; may be used from any thread.
class TextLayout {
 public:
  TextLayout(const AttributedString&, TextContainer = {}, MeasureOptions = {});

  // The lines' box: x of the leftmost line start, width of the widest line, height of the kept lines.
  Rect usedRect() const;
  int lineCount() const;
  // The character (UTF-16 index) whose box holds the point; nullopt outside every line.
  std::optional<size_t> characterIndex16At(Point) const;
  const AttributedString& text() const;
  const TextContainer& container() const;
  const MeasureOptions& options() const;

  struct Impl;
  const Impl& impl() const { return *impl_; }

 private:
  std::shared_ptr<Impl> impl_;
};

// The size the text needs within maxSize, through the installed measurer; not rounded (callers ceil).
// Only this goes through the measurer: TextLayout always lays out with Pango.
Rect boundingRect(const AttributedString&, Size maxSize, MeasureOptions = {});

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual Rect measure(const AttributedString&, Size maxSize, MeasureOptions) = 0;
  // nullptr puts the Pango measurer back.
  static void install(std::shared_ptr<TextMeasurer>);
  static std::shared_ptr<TextMeasurer> installed();
};

// Formula metrics for tests: every character (UTF-16 unit) advances 0.6 × its font size, every line is
// 1.2 × the largest size on it; lines break at line feeds and, within a finite width, before a word that
// would pass it (a word wider than the width is broken by characters).
class FixedAdvanceMeasurer : public TextMeasurer {
 public:
  Rect measure(const AttributedString&, Size maxSize, MeasureOptions) override;
};

}  // namespace plat
