#pragma once
// Private to draw/: the Pango and fontconfig objects behind Font and TextLayout.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdint>
#include <string>

#include "platform/draw/Font.h"

namespace plat {

struct Font::Data {
  std::string name;
  std::string family;
  double size = 12;
  bool fallback = false;
  PangoFontDescription* desc = nullptr;  // owned; absolute size in device units (72 dpi: points)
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

// One shaped run of a kept line of a layout, in the layout's units (points, origin at the box's top-left).
struct GlyphRun {
  PangoFont* font = nullptr;
  PangoGlyphString* glyphs = nullptr;
  double x = 0, baseline = 0, width = 0;
  const TextAttributes* attributes = nullptr;  // the attributes of the run's text
  double pointSize = 12;
};

// Every run of every line the layout keeps, in order; on any thread.
void forEachGlyphRun(const TextLayout&, const std::function<void(const GlyphRun&)>&);

}  // namespace plat::pango
