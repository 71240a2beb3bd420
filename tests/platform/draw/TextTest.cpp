#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <set>
#include <string>
#include <thread>

#include "DrawTestSupport.h"
#include "platform/core/Bundle.h"
#include "platform/core/Journal.h"
#include "platform/core/Log.h"
#include "platform/draw/PangoSupport.h"
#include "platform/draw/Text.h"
#include "platform/testing/Testing.h"
#include "support/TempDir.h"

using draw_test::colorNear;
using draw_test::render;
using plat::AttributedString;
using plat::Color;
using plat::Font;
using plat::LineBreak;
using plat::Painter;
using plat::Point;
using plat::Range16;
using plat::Rect;
using plat::Size;
using plat::TextAttributes;
using plat::TextContainer;
using plat::TextLayout;

namespace {

TextAttributes attrs(Font font, Color fg = Color::black()) {
  TextAttributes a;
  a.font = font;
  a.foreground = fg;
  return a;
}

const char* kLong = "The quick brown fox jumps over the lazy dog while the grow lamp hums";

}  // namespace

TEST(FontTest, NamesMapToDistinctFacesByNameOrFamily) {
  Font din = Font::named("DINPro-Black", 20);
  Font helvetica = Font::named("Helvetica", 20);
  EXPECT_FALSE(din.isFallback());
  EXPECT_EQ(din.familyName(), "DINPro");
  EXPECT_EQ(din.pointSize(), 20);
  EXPECT_EQ(Font::named("DINPro", 20).familyName(), "DINPro");                              // by family
  EXPECT_EQ(Font::named("HometownHero LC BB", 20), Font::named("HometownHero LC BB", 20));  // cached
  // A condensed heavy face and a regular one measure differently.
  double a = boundingRect(AttributedString("Harvest", attrs(din)), {INFINITY, INFINITY}).size.width;
  double b = boundingRect(AttributedString("Harvest", attrs(helvetica)), {INFINITY, INFINITY}).size.width;
  EXPECT_NE(a, b);
  EXPECT_EQ(din.withSize(10).pointSize(), 10);
  EXPECT_EQ(din.withSize(10).familyName(), "DINPro");
}

TEST(FontTest, MetricsAreConsistent) {
  Font f = Font::named("Helvetica", 30);
  EXPECT_GT(f.ascender(), 15);
  EXPECT_LT(f.descender(), 0);
  EXPECT_GE(f.leading(), 0);
  EXPECT_DOUBLE_EQ(f.lineHeight(), f.ascender() - f.descender() + f.leading());
  // Metrics scale with the size: nothing is rounded to whole pixels.
  Font half = f.withSize(15);
  EXPECT_NEAR(half.ascender() * 2, f.ascender(), 0.01);
}

// A face is measured once and its metrics scaled: at every size they are what Pango measures at that size.
TEST(FontTest, MetricsAtAnySizeAreThoseMeasuredAtThatSize) {
  for (const char* name : {"Helvetica", "DINPro-Black", "HometownHero LC BB", "Papyrus-Deluxe"}) {
    for (double size : {4.0, 9.5, 17.0, 48.0, 300.0}) {
      SCOPED_TRACE(std::string(name) + " at " + std::to_string(size));
      const Font f = Font::named(name, size);
      PangoFontDescription* desc = pango_font_description_copy(f.data().desc);
      pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
      PangoFont* font = pango_context_load_font(plat::pango::measureContext(), desc);
      pango_font_description_free(desc);
      ASSERT_NE(font, nullptr);
      PangoFontMetrics* m = pango_font_get_metrics(font, nullptr);
      const double ascent = double(pango_font_metrics_get_ascent(m)) / PANGO_SCALE;
      const double descent = double(pango_font_metrics_get_descent(m)) / PANGO_SCALE;
      const double height = double(pango_font_metrics_get_height(m)) / PANGO_SCALE;
      pango_font_metrics_unref(m);
      g_object_unref(font);
      // Pango rounds to 1/1024 of a point at either size.
      const double rounding = 2.0 / PANGO_SCALE;
      EXPECT_NEAR(f.ascender(), ascent, rounding);
      EXPECT_NEAR(f.descender(), -descent, rounding);
      EXPECT_NEAR(f.lineHeight(), std::max(height, ascent + descent), 2 * rounding);
    }
  }
}

// A face comes from fontconfig's cache of its folder when that is up to date, else from its file: it measures the
// same either way, and fontconfig shows the files the mapping names and no others.
TEST(FontTest, FacesReadFromTheirFileOrFromTheirFoldersCacheMeasureAlike) {
  testing_support::TempDir dir;
  const std::filesystem::path system = "/usr/share/fonts/truetype/dejavu";
  std::filesystem::copy_file(system / "DejaVuSans-Bold.ttf", dir / "Copied.ttf");  // in no cache
  std::ofstream(dir / "fonts.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>fonts</key><dict>
<key>Cached</key><dict><key>file</key><string>DejaVuSans-Bold.ttf</string></dict>
<key>Copied</key><dict><key>file</key><string>Copied.ttf</string></dict>
</dict></dict></plist>)";
  struct Restore {
    ~Restore() { plat::FontRegistry::shared().load(plat::Bundle::main().root() / "fonts" / "fonts.plist"); }
  } restore;
  plat::FontRegistry::shared().load(dir / "fonts.plist");

  const Font cached = Font::named("Cached", 20), copied = Font::named("Copied", 20);
  EXPECT_FALSE(cached.isFallback());
  EXPECT_FALSE(copied.isFallback());
  EXPECT_EQ(cached.ascender(), copied.ascender());
  EXPECT_EQ(boundingRect(AttributedString("Harvest 420", attrs(cached)), {INFINITY, INFINITY}),
            boundingRect(AttributedString("Harvest 420", attrs(copied)), {INFINITY, INFINITY}));
  std::set<std::string> shown;
  FcPattern* any = FcPatternCreate();
  FcObjectSet* fileOnly = FcObjectSetBuild(FC_FILE, nullptr);
  FcFontSet* listed = FcFontList(FcConfigGetCurrent(), any, fileOnly);
  for (int i = 0; listed && i < listed->nfont; ++i) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(listed->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
      shown.insert(std::filesystem::path(reinterpret_cast<const char*>(file)).filename());
  }
  if (listed) FcFontSetDestroy(listed);
  FcObjectSetDestroy(fileOnly);
  FcPatternDestroy(any);
  // The system font's two faces stand in when the mapping names none.
  EXPECT_EQ(shown, (std::set<std::string>{"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "Copied.ttf"}));
}

TEST(FontTest, UnknownFontFallsBackLoggedOnce) {
  plat::testing::reset();
  plat::LogCapture log;
  Font f = Font::named("Papyrus-Deluxe", 14);
  Font again = Font::named("Papyrus-Deluxe", 18);
  EXPECT_TRUE(f.isFallback());
  EXPECT_EQ(again.pointSize(), 18);
  EXPECT_EQ(plat::Journal::shared().count("font", "fallback"), 1u);
  EXPECT_TRUE(log.contains("Papyrus-Deluxe"));
  EXPECT_FALSE(Font::find("Papyrus-Deluxe", 14).has_value());
  // The fallback is the system font, so it measures the same.
  EXPECT_EQ(boundingRect(AttributedString("abc", attrs(f)), {INFINITY, INFINITY}),
            boundingRect(AttributedString("abc", attrs(Font::system(14))), {INFINITY, INFINITY}));
  EXPECT_EQ(Font::named("Helvetica", 0).pointSize(), 12);  // a bad size becomes 12
  plat::testing::reset();
}

TEST(AttributedStringTest, RangesCountUtf16Units) {
  // "é" is one unit, the emoji two.
  AttributedString s("é😀ab");
  EXPECT_EQ(s.length16(), 5u);
  TextAttributes red;
  red.foreground = Color{1, 0, 0, 1};
  s.addAttributes(Range16{3, 1}, red);
  EXPECT_FALSE(s.attributesAt(2).foreground);
  EXPECT_EQ(s.attributesAt(3).foreground, red.foreground);
  EXPECT_FALSE(s.attributesAt(4).foreground);
  EXPECT_EQ(s.substring(Range16{1, 2}).string(), "😀");
  EXPECT_EQ(s.substring(Range16{3, 2}).runs().size(), 2u);

  // Out-of-range ranges are cut; removal splits runs; equal neighbours join again.
  s.addAttributes(Range16{4, 100}, red);
  Range16 effective;
  s.attributesAt(4, &effective);
  EXPECT_EQ(effective, (Range16{3, 2}));
  s.removeAttribute(Range16{3, 1}, plat::AttrKey::Foreground);
  EXPECT_FALSE(s.attributesAt(3).foreground);
  EXPECT_TRUE(s.attributesAt(4).foreground);

  AttributedString tail(" cash", red);
  s.append(tail);
  EXPECT_EQ(s.length16(), 10u);
  EXPECT_EQ(s.string(), "é😀ab cash");
  EXPECT_EQ(s.runs().back().range, (Range16{4, 6}));

  // Broken UTF-8 turns into replacement characters, one unit each.
  AttributedString broken(
      std::string("a\xFF"
                  "b"));
  EXPECT_EQ(broken.length16(), 3u);
  EXPECT_EQ(broken.string(),
            "a\xEF\xBF\xBD"
            "b");
}

TEST(TextMeasureTest, DeterministicAndWrapsAtTheWidth) {
  AttributedString text(kLong, attrs(Font::named("Helvetica", 16)));
  Rect once = boundingRect(text, {INFINITY, INFINITY});
  EXPECT_EQ(once, boundingRect(text, {INFINITY, INFINITY}));
  EXPECT_EQ(once.origin, (Point{0, 0}));
  TextLayout oneLine(text);
  EXPECT_EQ(oneLine.lineCount(), 1);
  EXPECT_NEAR(once.size.height, Font::named("Helvetica", 16).lineHeight(), 0.5);

  Rect wrapped = boundingRect(text, {150, INFINITY});
  EXPECT_LE(wrapped.size.width, 150);
  EXPECT_GT(wrapped.size.height, 2 * once.size.height);
  TextLayout layout(text, TextContainer{{150, INFINITY}});
  EXPECT_EQ(layout.usedRect().size, wrapped.size);
  EXPECT_NEAR(layout.usedRect().size.height, layout.lineCount() * once.size.height, 0.5);

  // The number of lines is capped by maximumLines and by the container's height.
  TextLayout capped(text, TextContainer{{150, INFINITY}, 2});
  EXPECT_EQ(capped.lineCount(), 2);
  TextLayout shortBox(text, TextContainer{{150, once.size.height * 2.5}});
  EXPECT_EQ(shortBox.lineCount(), 2);

  // Measured without the line-fragment option, the text stays on one line.
  EXPECT_EQ(boundingRect(text, {150, INFINITY}, {false, false}).size.height, once.size.height);
  EXPECT_EQ(boundingRect(AttributedString(), {100, 100}), Rect());
}

// Sizes are remembered between calls: a text that differs from the one measured before in any one input must
// still get its own size.
TEST(TextMeasureTest, ARememberedSizeServesOnlyTheSameInputs) {
  const AttributedString base("Harvest the bush", attrs(Font::named("Helvetica", 16)));
  AttributedString boldTail = base;
  boldTail.addAttributes(Range16{8, 8}, attrs(Font::named("Helvetica-Bold", 16)));
  AttributedString kerned = base;
  kerned.addAttributes(Range16{0, 16}, TextAttributes{.kern = 2.0});
  const struct {
    const char* change;
    AttributedString text;
    Size maxSize;
    plat::MeasureOptions options;
  } cases[] = {
      {"text", AttributedString("Harvest the bash", attrs(Font::named("Helvetica", 16))), {INFINITY, INFINITY}, {}},
      {"font size",
       AttributedString("Harvest the bush", attrs(Font::named("Helvetica", 17))),
       {INFINITY, INFINITY},
       {}},
      {"a run's font", boldTail, {INFINITY, INFINITY}, {}},
      {"kern", kerned, {INFINITY, INFINITY}, {}},
      {"width", base, {60, INFINITY}, {}},
      {"one line", base, {60, INFINITY}, {false, false}},
      {"leading", base, {60, INFINITY}, {true, true}},
  };
  for (const auto& c : cases) {
    const Rect before = boundingRect(base, {INFINITY, INFINITY});
    EXPECT_EQ(boundingRect(c.text, c.maxSize, c.options),
              TextLayout(c.text, TextContainer{c.maxSize}, c.options).usedRect())
        << c.change;
    EXPECT_EQ(boundingRect(base, {INFINITY, INFINITY}), before) << c.change;
  }
}

TEST(TextMeasureTest, ParagraphSpacingGoesBetweenParagraphs) {
  TextAttributes a = attrs(Font::named("Helvetica", 16));
  double one = boundingRect(AttributedString("Deal", a), {INFINITY, INFINITY}).size.height;
  plat::ParagraphStyle ps;
  ps.paragraphSpacingBefore = 10;
  ps.alignment = plat::TextAlignment::Center;
  a.paragraph = ps;
  EXPECT_NEAR(boundingRect(AttributedString("Deal", a), {INFINITY, INFINITY}).size.height, one, 1e-9);
  EXPECT_NEAR(boundingRect(AttributedString("Deal\nDone", a), {INFINITY, INFINITY}).size.height, 2 * one + 10, 0.01);
}

TEST(TextMeasureTest, SizeDoesNotDependOnTheRenderScale) {
  // Measuring is fixed; drawing at 3x the scale puts the same text at the same place in points.
  AttributedString text("Bud", attrs(Font::named("DINPro-Black", 20)));
  TextLayout layout(text);
  auto at1 = render({60, 30}, [&](Painter& p) { p.drawText(layout, {0, 0}); });
  auto at3 = render(
      {60, 30},
      [&](Painter& p) {
        p.drawText(layout, {0, 0});
      },
      3);
  double right1 = 0, right3 = 0;
  for (double x = 0; x < 60; x += 0.25) {
    for (double y = 0; y < 30; y += 1) {
      if (at1->pixel({x, y}).a > 0.5) right1 = std::max(right1, x);
      if (at3->pixel({x, y}).a > 0.5) right3 = std::max(right3, x);
    }
  }
  EXPECT_GT(right1, 20);
  EXPECT_NEAR(right1, right3, 1.0);
  EXPECT_LE(right1, layout.usedRect().maxX() + 1);
}

namespace {

// The text laid out by Pango at the fonts' own sizes: what scaling a layout made at one size must agree with.
PangoLayout* layoutAtTheSize(const AttributedString& text, const TextContainer& container) {
  PangoLayout* l = pango_layout_new(plat::pango::measureContext());
  pango_layout_set_text(l, text.string().c_str(), -1);
  PangoAttrList* list = pango_attr_list_new();
  for (const auto& run : text.runs()) {  // ASCII: UTF-16 units are bytes
    auto add = [&](PangoAttribute* a) {
      a->start_index = static_cast<guint>(run.range.location);
      a->end_index = static_cast<guint>(run.range.end());
      pango_attr_list_insert(list, a);
    };
    PangoFontDescription* desc = pango_font_description_copy(run.attributes.font->data().desc);
    pango_font_description_set_absolute_size(desc, run.attributes.font->pointSize() * PANGO_SCALE);
    add(pango_attr_font_desc_new(desc));
    pango_font_description_free(desc);
    if (run.attributes.kern) add(pango_attr_letter_spacing_new(int(std::lround(*run.attributes.kern * PANGO_SCALE))));
  }
  pango_layout_set_attributes(l, list);
  pango_attr_list_unref(list);
  if (std::isfinite(container.size.width)) {
    pango_layout_set_width(l, int(std::lround(container.size.width * PANGO_SCALE)));
    pango_layout_set_wrap(l, container.lineBreak == LineBreak::CharWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
  }
  if (container.lineBreak == LineBreak::TruncateTail || container.lineBreak == LineBreak::TruncateMiddle) {
    pango_layout_set_ellipsize(
        l, container.lineBreak == LineBreak::TruncateTail ? PANGO_ELLIPSIZE_END : PANGO_ELLIPSIZE_MIDDLE);
    pango_layout_set_height(l, -container.maximumLines);
  }
  return l;
}

struct RunPlace {
  double x, width, baseline;
  int glyphs;
};

// The coverage of each row of pixels, and the first and last column with any.
struct Ink {
  std::vector<double> rows;
  double left = INFINITY, right = -INFINITY;
  double total() const { return std::accumulate(rows.begin(), rows.end(), 0.0); }
};

Ink inkOf(const plat::ImagePtr& img, Size box) {
  Ink ink;
  for (double y = 0.5; y < box.height; y += 1) {
    ink.rows.push_back(0);
    for (double x = 0.5; x < box.width; x += 1) {
      const double a = img->pixel({x, y}).a;
      ink.rows.back() += a;
      if (a > 0) ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
    }
  }
  return ink;
}

}  // namespace

// Text is laid out at one size per face and scaled: it breaks, ellipsizes and places each run where Pango puts it
// at the size itself, within a small fraction of a point, and draws the same pixels.
TEST(TextMeasureTest, ScaledLayoutsAgreeWithLayoutsAtTheSize) {
  struct Case {
    const char* font;
    double size, width;
    LineBreak lineBreak = LineBreak::WordWrap;
    int maximumLines = 0;
    double kern = 0;
    double secondSize = 0;  // the second half of the text in this size too
  } cases[] = {
      {"Helvetica", 7, INFINITY},
      {"Helvetica", 12, 150},
      {"Helvetica-Bold", 13.5, 120},
      {"DINPro-Black", 27, 200},
      {"DINPro-Medium", 9, 90, LineBreak::CharWrap},
      {"HometownHero LC BB", 60, 400},
      {"Helvetica", 16, 160, LineBreak::TruncateTail, 2},
      {"DINPro-Bold", 11, 100, LineBreak::TruncateMiddle, 1},
      {"Helvetica", 20, 300, LineBreak::WordWrap, 0, 1.5},
      {"DINPro-Regular", 10, 140, LineBreak::WordWrap, 0, 0, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.font) + " at " + std::to_string(c.size) + " in " + std::to_string(c.width));
    TextAttributes a = attrs(Font::named(c.font, c.size));
    if (c.kern != 0) a.kern = c.kern;
    AttributedString text(kLong, a);
    if (c.secondSize > 0) text.addAttributes(Range16{30, 38}, attrs(Font::named(c.font, c.secondSize)));
    TextContainer container{{c.width, INFINITY}, c.maximumLines, c.lineBreak};
    TextLayout layout(text, container);
    PangoLayout* direct = layoutAtTheSize(text, container);

    std::vector<RunPlace> scaled, expected;
    plat::pango::forEachGlyphRun(layout, [&](const plat::pango::GlyphRun& g) {
      scaled.push_back({g.x, g.width, g.baseline, g.glyphs->num_glyphs});
    });
    PangoLayoutIter* it = pango_layout_get_iter(direct);
    do {
      PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
      if (!run) continue;
      PangoRectangle logical;
      pango_layout_iter_get_run_extents(it, nullptr, &logical);
      expected.push_back({double(logical.x) / PANGO_SCALE, double(logical.width) / PANGO_SCALE,
                          double(pango_layout_iter_get_baseline(it)) / PANGO_SCALE, run->glyphs->num_glyphs});
    } while (pango_layout_iter_next_run(it));
    pango_layout_iter_free(it);
    EXPECT_EQ(layout.lineCount(), pango_layout_get_line_count(direct));
    ASSERT_EQ(scaled.size(), expected.size());
    // Each glyph's advance is rounded to a Pango unit at either size.
    const double along = double(text.length16()) / PANGO_SCALE;
    for (size_t i = 0; i < scaled.size(); ++i) {
      EXPECT_EQ(scaled[i].glyphs, expected[i].glyphs) << "run " << i;
      EXPECT_NEAR(scaled[i].x, expected[i].x, along) << "run " << i;
      EXPECT_NEAR(scaled[i].width, expected[i].width, along) << "run " << i;
      EXPECT_NEAR(scaled[i].baseline, expected[i].baseline, 0.01) << "run " << i;
    }
    PangoRectangle logical;
    pango_layout_get_extents(direct, nullptr, &logical);
    EXPECT_NEAR(layout.usedRect().width(), double(logical.width) / PANGO_SCALE, along);
    EXPECT_NEAR(layout.usedRect().height(), double(logical.height) / PANGO_SCALE, 0.01);

    const Size box{std::ceil(layout.usedRect().maxX()) + 2, std::ceil(layout.usedRect().maxY()) + 2};
    auto mine = render(box, [&](Painter& p) { p.drawText(layout, {1, 1}); });
    auto theirs = render(box, [&](Painter& p) {
      cairo_move_to(p.cairo(), 1, 1);
      pango_cairo_show_layout(p.cairo(), direct);
    });
    // The image backend puts each glyph at a whole pixel, so a glyph may sit a pixel off where its place differs by
    // a hair across a pixel's middle: the rows' ink and the ink's horizontal extent are what must agree.
    const Ink drawn = inkOf(mine, box), wanted = inkOf(theirs, box);
    EXPECT_GT(wanted.total(), 10);
    for (size_t y = 0; y < wanted.rows.size(); ++y)
      EXPECT_NEAR(drawn.rows[y], wanted.rows[y], 0.01 * wanted.rows[y] + 0.5) << "row " << y;
    EXPECT_NEAR(drawn.left, wanted.left, 1);
    EXPECT_NEAR(drawn.right, wanted.right, 1);
    g_object_unref(direct);
  }
}

TEST(TextMeasureTest, CharacterIndexAtAPoint) {
  AttributedString text("ab😀cd", attrs(Font::named("Helvetica", 20)));
  TextLayout layout(text);
  Rect used = layout.usedRect();
  EXPECT_EQ(layout.characterIndex16At({1, used.midY()}), 0u);
  EXPECT_EQ(layout.characterIndex16At({used.maxX() - 1, used.midY()}), 5u);  // "d", after the two emoji units
  EXPECT_FALSE(layout.characterIndex16At({used.maxX() + 5, used.midY()}));
  EXPECT_FALSE(layout.characterIndex16At({1, used.maxY() + 5}));
}

TEST(TextDrawTest, AttributesApplyToTheRightCharacters) {
  // Black "éé😀", then red "aaa": red pixels only right of where the prefix ends.
  Font font = Font::named("Helvetica", 24);
  AttributedString text("éé😀aaa", attrs(font));
  TextAttributes red;
  red.foreground = Color{1, 0, 0, 1};
  text.addAttributes(Range16{4, 3}, red);
  double prefix = boundingRect(text.substring(Range16{0, 4}), {INFINITY, INFINITY}).size.width;
  TextLayout layout(text);
  auto img = render({120, 40}, [&](Painter& p) { p.drawText(layout, {0, 0}); });
  int redPixels = 0, blackPixels = 0;
  double firstRed = 1e9;
  for (double x = 0.5; x < 120; x += 1) {
    for (double y = 0.5; y < 40; y += 1) {
      Color c = img->pixel({x, y});
      if (c.a < 0.9) continue;
      if (c.r > 0.8 && c.g < 0.2) ++redPixels, firstRed = std::min(firstRed, x);
      if (c.r < 0.2) ++blackPixels;
    }
  }
  EXPECT_GT(redPixels, 20);
  EXPECT_GT(blackPixels, 20);
  EXPECT_GE(firstRed, prefix - 1);
}

TEST(TextDrawTest, OutlineThenFillLeavesTheOutlineOutside) {
  Font font = Font::named("DINPro-Black", 40);
  TextAttributes fill = attrs(font, Color::white());
  TextLayout layout(AttributedString("Go", fill));
  plat::StrokeStyle outline;
  outline.width = 6;
  outline.join = plat::LineJoin::Round;
  auto plain = render({80, 60}, [&](Painter& p) { p.drawText(layout, {8, 4}); });
  auto outlined = render({80, 60}, [&](Painter& p) {
    p.strokeText(layout, {8, 4}, outline, Color::black());
    p.drawText(layout, {8, 4});
  });
  std::ofstream(::testing::TempDir() + "outlined_text.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(outlined->png().data()),
             static_cast<std::streamsize>(outlined->png().size()));
  int outlineOutside = 0, fillKept = 0;
  for (double x = 0.5; x < 80; x += 1) {
    for (double y = 0.5; y < 60; y += 1) {
      Color before = plain->pixel({x, y}), after = outlined->pixel({x, y});
      if (before.a == 0 && after.a > 0.9 && after.r < 0.1) ++outlineOutside;
      if (before.a > 0.99 && after.r > 0.99) ++fillKept;
    }
  }
  EXPECT_GT(outlineOutside, 50);
  EXPECT_GT(fillKept, 50);
}

TEST(TextDrawTest, StrokeWidthAttributeOutlinesInTheStrokeColour) {
  Font font = Font::named("DINPro-Black", 40);
  auto styled = [&](double width) {
    TextAttributes a = attrs(font, Color{1, 1, 0, 1});
    a.strokeWidth = width;
    a.strokeColor = Color{0, 0, 1, 1};
    TextLayout layout(AttributedString("O", a));
    return render({50, 60}, [&](Painter& p) { p.drawText(layout, {5, 5}); });
  };
  auto count = [](const plat::ImagePtr& img, Color want) {
    int n = 0;
    for (double x = 0.5; x < 50; x += 1)
      for (double y = 0.5; y < 60; y += 1) n += colorNear(img->pixel({x, y}), want, 0.1) ? 1 : 0;
    return n;
  };
  auto outlineOnly = styled(5), both = styled(-5);
  EXPECT_GT(count(outlineOnly, {0, 0, 1, 1}), 30);
  EXPECT_EQ(count(outlineOnly, {1, 1, 0, 1}), 0);  // positive width: no fill
  EXPECT_GT(count(both, {0, 0, 1, 1}), 30);
  EXPECT_GT(count(both, {1, 1, 0, 1}), 10);  // negative width: fill too
}

TEST(TextDrawTest, ShadowAttributeCastsAShadow) {
  TextAttributes a = attrs(Font::named("DINPro-Black", 30), Color::white());
  a.shadow = plat::TextShadow{{4, 4}, 0, Color{1, 0, 0, 1}};
  TextLayout layout(AttributedString("I", a));
  auto img = render({40, 50}, [&](Painter& p) { p.drawText(layout, {5, 5}); });
  int red = 0;
  for (double x = 0.5; x < 40; x += 1)
    for (double y = 0.5; y < 50; y += 1) red += colorNear(img->pixel({x, y}), {1, 0, 0, 1}, 0.05) ? 1 : 0;
  EXPECT_GT(red, 20);
}

TEST(TextDrawTest, TextPathFollowsTheGlyphs) {
  TextLayout layout(AttributedString("H", attrs(Font::named("Helvetica", 40))));
  render({1, 1}, [&](Painter& p) {
    plat::Path path = p.textPath(layout, {10, 0});
    Rect b = path.bounds();
    EXPECT_GT(b.minX(), 10);
    EXPECT_LT(b.maxX(), 10 + layout.usedRect().maxX() + 1);
    EXPECT_GT(b.height(), 20);
    EXPECT_TRUE(path.contains({b.minX() + 1, b.midY()}));  // inside the left stem
  });
}

TEST(TextDrawTest, RendersTheSameOnAnyThread) {
  // Made on this thread, drawn on two others at once: each thread uses its own Pango objects.
  TextAttributes a = attrs(Font::named("PACL", 18), Color{0, 0.5, 1, 1});
  a.strokeWidth = -8;
  TextLayout layout(AttributedString("Alien phrase", a), TextContainer{{80, INFINITY}});
  auto draw = [&] {
    auto img = plat::ImageRenderer::render({100, 60}, 2, false, [&](Painter& p) { p.drawText(layout, {2, 2}); });
    return img ? img->png() : std::vector<uint8_t>{};
  };
  std::vector<uint8_t> here = draw(), first, second;
  std::thread t1([&] { first = draw(); }), t2([&] { second = draw(); });
  t1.join();
  t2.join();
  EXPECT_FALSE(here.empty());
  EXPECT_EQ(first, here);
  EXPECT_EQ(second, here);
}

TEST(FixedAdvanceMeasurerTest, FormulaSizes) {
  plat::TextMeasurer::install(std::make_shared<plat::FixedAdvanceMeasurer>());
  struct Case {
    const char* text;
    double size, width;
    Size expected;
  } cases[] = {
      {"abcd", 10, INFINITY, {24, 12}},
      {"ab cd", 10, 20, {18, 24}},  // "ab " then "cd"
      {"ab\ncd", 10, INFINITY, {12, 24}},
      {"abcdefgh", 10, 30, {30, 24}},  // a word wider than the width breaks by characters
      {"😀", 20, INFINITY, {24, 24}},   // two UTF-16 units
      {"", 10, INFINITY, {0, 0}},
  };
  for (const auto& c : cases) {
    Rect r = boundingRect(AttributedString(c.text, attrs(Font::system(c.size))), {c.width, INFINITY});
    EXPECT_NEAR(r.size.width, c.expected.width, 1e-9) << c.text;
    EXPECT_NEAR(r.size.height, c.expected.height, 1e-9) << c.text;
  }
  // Mixed sizes: each character its own advance, the line as tall as its largest size.
  AttributedString mixed("ab", attrs(Font::system(10)));
  mixed.append("cd", attrs(Font::system(20)));
  EXPECT_EQ(boundingRect(mixed, {INFINITY, INFINITY}).size, (Size{36, 24}));
  plat::TextMeasurer::install(nullptr);
}
