#pragma once
// Private to draw/: the Pango and fontconfig objects behind Font and TextLayout.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdint>
#include <string>

#include "platform/draw/Font.h"

namespace plat {

namespace pango {

// Text is laid out at this size and scaled to the size asked for when it is measured and drawn. Pango makes a
// fontconfig search pattern per distinct size of a face, and starts two threads to match and sort fonts for each;
// nothing is hinted and every metric is linear, so one size per face serves them all.
constexpr double kLayoutSize = 16;

}  // namespace pango

struct Font::Data {
  std::string name;
  std::string family;
  double size = 12;
  bool fallback = false;
  PangoFontDescription* desc = nullptr;  // owned; the face at the absolute size pango::kLayoutSize
  double ascender = 0, descender = 0, leading = 0;
  ~Data();
};

namespace pango {

// This thread's font map over the registry's own fontconfig configuration (Pango font maps are not shared
// between threads), and a context for measuring: 72 dpi, no hinting, unrounded glyph positions, identity
// transform, so metrics never depend on where the text is later drawn.
PangoFontMap* fontMap();
PangoContext* measureContext();

// Steps a generation counter so that every thread rebuilds its font map on next use.
void invalidateFontMaps();

}  // namespace pango
}  // namespace plat

#include <functional>

#include "platform/draw/Text.h"

namespace plat::pango {

// One shaped run of a kept line of a layout. Its place is in the layout's units (points, origin at the box's
// top-left); its glyphs and its font's metrics are at the size it was laid out at, drawn scaled by `scale`.
struct GlyphRun {
  PangoFont* font = nullptr;
  PangoGlyphString* glyphs = nullptr;
  double x = 0, baseline = 0, width = 0;
  double scale = 1;
  const TextAttributes* attributes = nullptr;  // the attributes of the run's text
  double pointSize = 12;
};

// Every run of every line the layout keeps, in order; on any thread.
void forEachGlyphRun(const TextLayout&, const std::function<void(const GlyphRun&)>&);

}  // namespace plat::pango
