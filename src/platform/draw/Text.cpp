#include "platform/draw/Text.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/draw/PangoSupport.h"

namespace plat {

namespace {

// Decodes one well-formed UTF-8 sequence at `i`; 0 when none starts there.
size_t sequenceLength(std::string_view s, size_t i, char32_t& cp) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b0 = byte(i);
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  size_t n;
  char32_t min;
  if ((b0 & 0xE0) == 0xC0)
    n = 2, cp = b0 & 0x1F, min = 0x80;
  else if ((b0 & 0xF0) == 0xE0)
    n = 3, cp = b0 & 0x0F, min = 0x800;
  else if ((b0 & 0xF8) == 0xF0)
    n = 4, cp = b0 & 0x07, min = 0x10000;
  else
    return 0;
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

// Well-formed UTF-8: every byte that starts no valid sequence becomes U+FFFD, one UTF-16 unit as before.
std::string cleanUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    char32_t cp;
    size_t n = sequenceLength(s, i, cp);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      i += 1;
    } else {
      out.append(s.substr(i, n));
      i += n;
    }
  }
  return out;
}

// Byte offset of each UTF-16 unit of well-formed text, plus one for the end. The second unit of a
// surrogate pair maps to the end of its character, so a range never holds half a character.
std::vector<uint32_t> byteOffsets16(std::string_view s) {
  std::vector<uint32_t> out;
  out.reserve(s.size() + 1);
  for (size_t i = 0; i < s.size();) {
    char32_t cp;
    size_t n = sequenceLength(s, i, cp);
    if (n == 0) n = 1, cp = 0xFFFD;
    out.push_back(static_cast<uint32_t>(i));
    if (cp >= 0x10000) out.push_back(static_cast<uint32_t>(i + n));
    i += n;
  }
  out.push_back(static_cast<uint32_t>(s.size()));
  return out;
}

// The unit whose character holds the byte: the last one starting at or before it.
size_t index16AtByte(const std::vector<uint32_t>& offsets, size_t byte) {
  auto it = std::upper_bound(offsets.begin(), offsets.end(), static_cast<uint32_t>(byte));
  return it == offsets.begin() ? 0 : static_cast<size_t>(it - offsets.begin()) - 1;
}

Range16 clampRange(Range16 r, size_t length) {
  size_t loc = std::min(r.location, length);
  size_t len = std::min(r.length, length - loc);
  return {loc, len};
}

const Font& defaultFont() {
  static const Font font = Font::system(12);
  return font;
}

}  // namespace

// ---- TextAttributes ----

void TextAttributes::merge(const TextAttributes& o) {
  if (o.font) font = o.font;
  if (o.foreground) foreground = o.foreground;
  if (o.strokeColor) strokeColor = o.strokeColor;
  if (o.underlineColor) underlineColor = o.underlineColor;
  if (o.strokeWidth) strokeWidth = o.strokeWidth;
  if (o.kern) kern = o.kern;
  if (o.underline) underline = o.underline;
  if (o.strikethrough) strikethrough = o.strikethrough;
  if (o.paragraph) paragraph = o.paragraph;
  if (o.shadow) shadow = o.shadow;
}

void TextAttributes::remove(AttrKey key) {
  switch (key) {
    case AttrKey::Font: font.reset(); break;
    case AttrKey::Foreground: foreground.reset(); break;
    case AttrKey::StrokeColor: strokeColor.reset(); break;
    case AttrKey::StrokeWidth: strokeWidth.reset(); break;
    case AttrKey::UnderlineColor: underlineColor.reset(); break;
    case AttrKey::Kern: kern.reset(); break;
    case AttrKey::Underline: underline.reset(); break;
    case AttrKey::Strikethrough: strikethrough.reset(); break;
    case AttrKey::Paragraph: paragraph.reset(); break;
    case AttrKey::Shadow: shadow.reset(); break;
  }
}

// ---- AttributedString ----

AttributedString::AttributedString(std::string utf8, TextAttributes attributes) : text_(cleanUtf8(utf8)) {
  length16_ = byteOffsets16(text_).size() - 1;
  if (length16_ > 0) runs_.push_back({{0, length16_}, std::move(attributes)});
}

void AttributedString::split(size_t at) {
  for (size_t i = 0; i < runs_.size(); ++i) {
    AttributeRun& r = runs_[i];
    if (at > r.range.location && at < r.range.end()) {
      AttributeRun tail{{at, r.range.end() - at}, r.attributes};
      r.range.length = at - r.range.location;
      runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(tail));
      return;
    }
  }
}

void AttributedString::coalesce() {
  std::vector<AttributeRun> out;
  for (auto& r : runs_) {
    if (r.range.length == 0) continue;
    if (!out.empty() && out.back().attributes == r.attributes)
      out.back().range.length += r.range.length;
    else
      out.push_back(std::move(r));
  }
  runs_ = std::move(out);
}

namespace {

template <class Fn>
void forRunsIn(std::vector<AttributeRun>& runs, Range16 r, Fn fn) {
  for (auto& run : runs)
    if (run.range.location >= r.location && run.range.end() <= r.end()) fn(run.attributes);
}

}  // namespace

void AttributedString::addAttributes(Range16 range, const TextAttributes& a) {
  range = clampRange(range, length16_);
  if (range.length == 0) return;
  split(range.location);
  split(range.end());
  forRunsIn(runs_, range, [&](TextAttributes& t) { t.merge(a); });
  coalesce();
}

void AttributedString::setAttributes(Range16 range, const TextAttributes& a) {
  range = clampRange(range, length16_);
  if (range.length == 0) return;
  split(range.location);
  split(range.end());
  forRunsIn(runs_, range, [&](TextAttributes& t) { t = a; });
  coalesce();
}

void AttributedString::removeAttribute(Range16 range, AttrKey key) {
  range = clampRange(range, length16_);
  if (range.length == 0) return;
  split(range.location);
  split(range.end());
  forRunsIn(runs_, range, [&](TextAttributes& t) { t.remove(key); });
  coalesce();
}

void AttributedString::append(const AttributedString& o) {
  for (const auto& r : o.runs_) runs_.push_back({{r.range.location + length16_, r.range.length}, r.attributes});
  text_ += o.text_;
  length16_ += o.length16_;
  coalesce();
}

void AttributedString::append(std::string utf8, const TextAttributes& a) {
  append(AttributedString(std::move(utf8), a));
}

AttributedString AttributedString::substring(Range16 range) const {
  range = clampRange(range, length16_);
  auto offsets = byteOffsets16(text_);
  size_t b0 = offsets[range.location], b1 = offsets[range.end()];
  AttributedString out(text_.substr(b0, b1 - b0));
  out.runs_.clear();
  for (const auto& r : runs_) {
    size_t s = std::max(r.range.location, range.location), e = std::min(r.range.end(), range.end());
    if (e > s) out.runs_.push_back({{s - range.location, e - s}, r.attributes});
  }
  // A split surrogate pair can change the count by one: keep the runs covering exactly the new text.
  if (!out.runs_.empty()) out.runs_.back().range.length = out.length16_ - out.runs_.back().range.location;
  out.coalesce();
  return out;
}

TextAttributes AttributedString::attributesAt(size_t index, Range16* effective) const {
  if (runs_.empty()) {
    if (effective) *effective = {0, 0};
    return {};
  }
  if (index >= length16_) index = length16_ - 1;
  for (const auto& r : runs_) {
    if (index < r.range.end()) {
      if (effective) *effective = r.range;
      return r.attributes;
    }
  }
  return runs_.back().attributes;
}

bool AttributedString::operator==(const AttributedString& o) const {
  if (text_ != o.text_ || runs_.size() != o.runs_.size()) return false;
  for (size_t i = 0; i < runs_.size(); ++i)
    if (!(runs_[i].range == o.runs_[i].range) || !(runs_[i].attributes == o.runs_[i].attributes)) return false;
  return true;
}

// ---- TextLayout ----

struct TextLayout::Impl {
  AttributedString text;
  TextContainer container;
  MeasureOptions options;
  std::vector<uint32_t> offsets;  // byte of each UTF-16 unit
  // Points per unit of the Pango layout, which lays the first run's face out at pango::kLayoutSize (and the
  // others in proportion).
  double scale = 1;

  struct Line {
    Rect rect;
    double baseline = 0;
  };
  std::vector<Line> lines;  // the kept ones
  Rect used;

  std::mutex mutex;
  std::thread::id owner;
  PangoLayout* layout = nullptr;  // built on `owner`'s font map

  ~Impl() {
    if (layout) g_object_unref(layout);
  }

  const TextAttributes& attributesAtByte(size_t byte) const {
    size_t i16 = index16AtByte(offsets, byte);
    const auto& runs = text.runs();
    for (const auto& r : runs)
      if (i16 < r.range.end()) return r.attributes;
    return runs.back().attributes;
  }

  PangoLayout* build() const;
};

namespace {

PangoAlignment toPango(TextAlignment a) {
  switch (a) {
    case TextAlignment::Center: return PANGO_ALIGN_CENTER;
    case TextAlignment::Right: return PANGO_ALIGN_RIGHT;
    default: return PANGO_ALIGN_LEFT;
  }
}

}  // namespace

PangoLayout* TextLayout::Impl::build() const {
  PangoLayout* l = pango_layout_new(pango::measureContext());
  // Pango takes no NUL inside the text: a space of the same length keeps every offset.
  std::string s = text.string();
  std::replace(s.begin(), s.end(), '\0', ' ');
  pango_layout_set_text(l, s.data(), static_cast<int>(s.size()));
  // A font's face at its size in the layout's units.
  auto scaled = [&](const Font& font) {
    PangoFontDescription* desc = pango_font_description_copy(font.data().desc);
    pango_font_description_set_absolute_size(desc, font.pointSize() / scale * PANGO_SCALE);
    return desc;
  };
  const auto& runs = text.runs();
  PangoFontDescription* first = scaled(runs.front().attributes.font.value_or(defaultFont()));
  pango_layout_set_font_description(l, first);
  pango_font_description_free(first);

  PangoAttrList* attrs = pango_attr_list_new();
  for (size_t k = 0; k < runs.size(); ++k) {
    const AttributeRun& r = runs[k];
    auto start = static_cast<guint>(offsets[r.range.location]);
    auto end = static_cast<guint>(offsets[r.range.end()]);
    auto add = [&](PangoAttribute* a) {
      a->start_index = start;
      a->end_index = end;
      pango_attr_list_insert(attrs, a);
    };
    PangoFontDescription* desc = scaled(r.attributes.font ? *r.attributes.font : defaultFont());
    add(pango_attr_font_desc_new(desc));
    pango_font_description_free(desc);
    if (r.attributes.kern && std::isfinite(*r.attributes.kern))
      add(pango_attr_letter_spacing_new(static_cast<int>(std::lround(*r.attributes.kern / scale * PANGO_SCALE))));
    // A distinct colour per run makes Pango cut its glyph runs at every run boundary, so each run is drawn
    // with its own attributes; the colour itself is never used.
    add(pango_attr_foreground_new(static_cast<guint16>(k & 0xFFFF), static_cast<guint16>(k >> 16), 0));
  }
  pango_layout_set_attributes(l, attrs);
  pango_attr_list_unref(attrs);

  ParagraphStyle ps;
  LineBreak lineBreak = container.lineBreak;
  if (!runs.empty() && runs.front().attributes.paragraph) {
    ps = *runs.front().attributes.paragraph;
    lineBreak = ps.lineBreak;
  }
  pango_layout_set_alignment(l, toPango(ps.alignment));
  if (ps.lineHeightMultiple > 0 && std::isfinite(ps.lineHeightMultiple))
    pango_layout_set_line_spacing(l, static_cast<float>(ps.lineHeightMultiple));
  if (ps.lineSpacing > 0 && std::isfinite(ps.lineSpacing))
    pango_layout_set_spacing(l, static_cast<int>(std::lround(ps.lineSpacing / scale * PANGO_SCALE)));

  double width = container.size.width;
  bool finiteWidth = std::isfinite(width) && width >= 0 && width < 1e6;
  if (!options.lineFragmentOrigin) {
    pango_layout_set_single_paragraph_mode(l, TRUE);
  } else if (finiteWidth) {
    pango_layout_set_width(l, static_cast<int>(std::lround(width / scale * PANGO_SCALE)));
    pango_layout_set_wrap(l, lineBreak == LineBreak::CharWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
  }
  PangoEllipsizeMode ellipsize = PANGO_ELLIPSIZE_NONE;
  if (lineBreak == LineBreak::TruncateTail) ellipsize = PANGO_ELLIPSIZE_END;
  if (lineBreak == LineBreak::TruncateHead) ellipsize = PANGO_ELLIPSIZE_START;
  if (lineBreak == LineBreak::TruncateMiddle) ellipsize = PANGO_ELLIPSIZE_MIDDLE;
  double height = container.size.height;
  bool finiteHeight = std::isfinite(height) && height >= 0 && height < 1e6;
  if (ellipsize != PANGO_ELLIPSIZE_NONE && finiteWidth && (container.maximumLines > 0 || finiteHeight)) {
    pango_layout_set_ellipsize(l, ellipsize);
    if (!options.lineFragmentOrigin)
      pango_layout_set_width(l, static_cast<int>(std::lround(width / scale * PANGO_SCALE)));
    if (container.maximumLines > 0)
      pango_layout_set_height(l, -container.maximumLines);
    else
      pango_layout_set_height(l, static_cast<int>(std::lround(height / scale * PANGO_SCALE)));
  }
  return l;
}

TextLayout::TextLayout(const AttributedString& text, TextContainer container, MeasureOptions options)
    : impl_(std::make_shared<Impl>()) {
  Impl& d = *impl_;
  d.text = text;
  d.container = container;
  d.options = options;
  d.offsets = byteOffsets16(text.string());
  if (text.length16() == 0) return;

  d.scale = text.runs().front().attributes.font.value_or(defaultFont()).pointSize() / pango::kLayoutSize;
  d.owner = std::this_thread::get_id();
  d.layout = d.build();
  double height = container.size.height;
  bool finiteHeight = std::isfinite(height) && height >= 0;
  double leading = 0;
  if (options.fontLeading)
    for (const auto& r : text.runs())
      leading = std::max(leading, (r.attributes.font ? *r.attributes.font : defaultFont()).leading());

  // Space before a paragraph goes between paragraphs only: never above the first line.
  double spacingBefore = 0;
  if (const auto& p = text.runs().front().attributes.paragraph; p && std::isfinite(p->paragraphSpacingBefore))
    spacingBefore = std::max(0.0, p->paragraphSpacingBefore);
  const std::string& s = text.string();

  PangoLayoutIter* it = pango_layout_get_iter(d.layout);
  double extra = 0;
  do {
    PangoLayoutLine* pl = pango_layout_iter_get_line_readonly(it);
    if (pl && pl->start_index > 0 && s[static_cast<size_t>(pl->start_index) - 1] == '\n') extra += spacingBefore;
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(it, nullptr, &logical);
    Impl::Line line;
    const double unit = d.scale / PANGO_SCALE;
    line.rect = Rect(logical.x * unit, logical.y * unit + extra, logical.width * unit, logical.height * unit + leading);
    line.baseline = pango_layout_iter_get_baseline(it) * unit + extra;
    extra += leading;
    bool fits = !finiteHeight || line.rect.maxY() <= height + 1e-6;
    bool underLimit = container.maximumLines <= 0 || static_cast<int>(d.lines.size()) < container.maximumLines;
    if (!d.lines.empty() && (!fits || !underLimit)) break;
    d.lines.push_back(line);
  } while (pango_layout_iter_next_line(it));
  pango_layout_iter_free(it);

  double x0 = INFINITY, x1 = -INFINITY;
  for (const auto& line : d.lines) {
    x0 = std::min(x0, line.rect.minX());
    x1 = std::max(x1, line.rect.minX() + line.rect.size.width);
  }
  d.used = Rect(x0, 0, x1 - x0, d.lines.back().rect.maxY());
}

Rect TextLayout::usedRect() const { return impl_->used; }
int TextLayout::lineCount() const { return static_cast<int>(impl_->lines.size()); }
const AttributedString& TextLayout::text() const { return impl_->text; }
const TextContainer& TextLayout::container() const { return impl_->container; }
const MeasureOptions& TextLayout::options() const { return impl_->options; }

namespace {

// The layout to read on this thread: the stored one on its own thread, else a fresh one from this
// thread's font map (Pango objects stay with their thread). Holds the layout's lock meanwhile.
class LayoutAccess {
 public:
  explicit LayoutAccess(TextLayout::Impl& d) : lock_(d.mutex) {
    if (d.layout && d.owner == std::this_thread::get_id()) {
      layout_ = d.layout;
    } else if (d.text.length16() > 0) {
      layout_ = d.build();
      owned_ = true;
    }
  }
  ~LayoutAccess() {
    if (owned_) g_object_unref(layout_);
  }
  PangoLayout* get() const { return layout_; }

 private:
  std::lock_guard<std::mutex> lock_;
  PangoLayout* layout_ = nullptr;
  bool owned_ = false;
};

}  // namespace

std::optional<size_t> TextLayout::characterIndex16At(Point p) const {
  Impl& d = *impl_;
  bool inLine = false;
  for (const auto& line : d.lines) inLine = inLine || line.rect.contains(p);
  if (!inLine) return std::nullopt;
  LayoutAccess access(d);
  if (!access.get()) return std::nullopt;
  int index = 0, trailing = 0;
  pango_layout_xy_to_index(access.get(), static_cast<int>(std::lround(p.x / d.scale * PANGO_SCALE)),
                           static_cast<int>(std::lround(p.y / d.scale * PANGO_SCALE)), &index, &trailing);
  size_t i16 = index16AtByte(d.offsets, static_cast<size_t>(index));
  return std::min(i16, d.text.length16() - 1);
}

namespace pango {

void forEachGlyphRun(const TextLayout& layout, const std::function<void(const GlyphRun&)>& fn) {
  auto& d = const_cast<TextLayout::Impl&>(layout.impl());
  if (d.lines.empty()) return;
  LayoutAccess access(d);
  if (!access.get()) return;
  PangoLayoutIter* it = pango_layout_get_iter(access.get());
  size_t lineIndex = 0;
  PangoLayoutLine* current = pango_layout_iter_get_line_readonly(it);
  do {
    PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
    if (line != current) {
      current = line;
      ++lineIndex;
    }
    if (lineIndex >= d.lines.size()) break;
    PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
    if (!run) continue;
    PangoRectangle logical;
    pango_layout_iter_get_run_extents(it, nullptr, &logical);
    GlyphRun g;
    g.font = run->item->analysis.font;
    g.glyphs = run->glyphs;
    g.x = logical.x * d.scale / PANGO_SCALE;
    g.width = logical.width * d.scale / PANGO_SCALE;
    g.scale = d.scale;
    g.baseline = d.lines[lineIndex].baseline;  // includes any leading added between lines
    g.attributes = &d.attributesAtByte(static_cast<size_t>(run->item->offset));
    g.pointSize = g.attributes->font ? g.attributes->font->pointSize() : defaultFont().pointSize();
    fn(g);
  } while (pango_layout_iter_next_run(it));
  pango_layout_iter_free(it);
}

}  // namespace pango

// ---- measuring ----

namespace {

// Screens lay the same labels out again on every refresh, and a layout costs far more than comparing its
// inputs, so each thread keeps the sizes it measured last. Fonts compare by their resolved face, so a reloaded
// font registry never meets an old answer. A text is often measured in two styles that hash alike (a button's
// title with its paragraph style, then with its colour): each hash has a few places, the least recently used
// one given up, so that such pairs do not push each other out on every refresh.
class MeasureCache {
 public:
  const Rect* find(const AttributedString& text, Size maxSize, MeasureOptions options) {
    Entry* set = &slots_[setOf(text, maxSize, options) * kWays];
    for (size_t way = 0; way < kWays; ++way) {
      Entry& e = set[way];
      if (e.lastUse != 0 && e.maxSize == maxSize && e.lineFragmentOrigin == options.lineFragmentOrigin &&
          e.fontLeading == options.fontLeading && e.text == text) {
        e.lastUse = ++uses_;
        return &e.size;
      }
    }
    return nullptr;
  }
  void keep(const AttributedString& text, Size maxSize, MeasureOptions options, Rect size) {
    Entry* set = &slots_[setOf(text, maxSize, options) * kWays];
    Entry* oldest = set;
    for (size_t way = 1; way < kWays; ++way) {
      if (set[way].lastUse < oldest->lastUse) oldest = &set[way];
    }
    *oldest = {text, maxSize, options.lineFragmentOrigin, options.fontLeading, size, ++uses_};
  }

 private:
  static constexpr size_t kSets = 256, kWays = 4;
  struct Entry {
    AttributedString text;
    Size maxSize;
    bool lineFragmentOrigin = false, fontLeading = false;
    Rect size;
    uint64_t lastUse = 0;  // 0: never used
  };
  static size_t setOf(const AttributedString& text, Size maxSize, MeasureOptions options) {
    size_t h = std::hash<std::string>{}(text.string());
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(std::hash<double>{}(maxSize.width));
    mix(std::hash<double>{}(maxSize.height));
    mix(size_t{options.lineFragmentOrigin} * 2 + size_t{options.fontLeading});
    for (const auto& run : text.runs()) {
      mix(run.range.length);
      if (run.attributes.font) mix(std::hash<const void*>{}(&run.attributes.font->data()));
    }
    return h % kSets;
  }
  std::vector<Entry> slots_ = std::vector<Entry>(kSets * kWays);
  uint64_t uses_ = 0;
};

class PangoMeasurer : public TextMeasurer {
 public:
  Rect measure(const AttributedString& text, Size maxSize, MeasureOptions options) override {
    thread_local MeasureCache cache;
    if (const Rect* known = cache.find(text, maxSize, options)) return *known;
    TextLayout layout(text, TextContainer{maxSize, 0, LineBreak::WordWrap}, options);
    Rect used = layout.usedRect();
    const Rect size(0, 0, used.size.width, used.size.height);
    cache.keep(text, maxSize, options, size);
    return size;
  }
};

std::mutex gMeasurerMutex;
std::shared_ptr<TextMeasurer>& measurerSlot() {
  static std::shared_ptr<TextMeasurer> slot = std::make_shared<PangoMeasurer>();
  return slot;
}

}  // namespace

void TextMeasurer::install(std::shared_ptr<TextMeasurer> m) {
  std::lock_guard l(gMeasurerMutex);
  measurerSlot() = m ? std::move(m) : std::make_shared<PangoMeasurer>();
}

std::shared_ptr<TextMeasurer> TextMeasurer::installed() {
  std::lock_guard l(gMeasurerMutex);
  return measurerSlot();
}

Rect boundingRect(const AttributedString& text, Size maxSize, MeasureOptions options) {
  return TextMeasurer::installed()->measure(text, maxSize, options);
}

Rect FixedAdvanceMeasurer::measure(const AttributedString& text, Size maxSize, MeasureOptions options) {
  // Per UTF-16 unit: its size, and whether it is a space or a line feed.
  struct CodeUnit {
    double size;
    char kind;  // 'n' line feed, 's' space, 'c' other
  };
  std::vector<CodeUnit> units;
  auto offsets = byteOffsets16(text.string());
  const std::string& s = text.string();
  for (const auto& run : text.runs()) {
    double size = run.attributes.font ? run.attributes.font->pointSize() : 12;
    for (size_t i = run.range.location; i < run.range.end(); ++i) {
      // The second unit of a surrogate pair shares its offset with the next unit: it is no space or feed.
      char c = offsets[i] == offsets[i + 1] ? 'x' : s[offsets[i]];
      units.push_back({size, c == '\n' ? 'n' : c == ' ' ? 's' : 'c'});
    }
  }
  if (units.empty()) return Rect{};
  double limit = options.lineFragmentOrigin && std::isfinite(maxSize.width) ? maxSize.width : INFINITY;

  double widest = 0, height = 0;
  double lineWidth = 0, lineSize = 0;
  auto endLine = [&]() {
    widest = std::max(widest, lineWidth);
    height += 1.2 * lineSize;
    lineWidth = 0;
    lineSize = 0;
  };
  size_t i = 0;
  while (i < units.size()) {
    if (units[i].kind == 'n' && options.lineFragmentOrigin) {
      lineSize = std::max(lineSize, units[i].size);
      endLine();
      ++i;
      if (i == units.size()) lineSize = units[i - 1].size, endLine();  // the empty line after a final feed
      continue;
    }
    // The next word (and the spaces after it) goes on this line if it fits, else starts the next.
    size_t j = i;
    double wordWidth = 0;
    while (j < units.size() && units[j].kind == 'c') wordWidth += 0.6 * units[j].size, ++j;
    if (lineWidth > 0 && lineWidth + wordWidth > limit + 1e-9) endLine();
    for (size_t k = i; k < j; ++k) {
      double w = 0.6 * units[k].size;
      if (lineWidth > 0 && lineWidth + w > limit + 1e-9) endLine();
      lineWidth += w;
      lineSize = std::max(lineSize, units[k].size);
    }
    while (j < units.size() && units[j].kind == 's') {
      lineWidth += 0.6 * units[j].size;
      lineSize = std::max(lineSize, units[j].size);
      ++j;
    }
    if (j == i) {  // a line feed in one-line measuring counts as a character
      lineWidth += 0.6 * units[j].size;
      lineSize = std::max(lineSize, units[j].size);
      ++j;
    }
    i = j;
  }
  if (lineWidth > 0 || lineSize > 0) endLine();
  return Rect(0, 0, widest, height);
}

}  // namespace plat
