#pragma once
// Painting a view (or layer) tree with the values on screen at the clock's current instant.
//
// Per layer: skip it when hidden or transparent; transform about the anchor point; composite as a group when
// its opacity is below 1; shadow (from the composite's alpha, or from shadowPath); background with the corner
// radius; contents; its own drawn content (a view's draw, a label's text, a shape, a gradient); sublayers by
// zPosition, then insertion order, clipped when masksToBounds; the mask; the border on top.
//
// Own drawn content is rasterised once at the render scale into a cached bitmap (the layer's backing store)
// and only composited in later frames, until setNeedsDisplay, a content change or a size change; moving,
// transforming or fading a layer only composites again.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/Result.h"
#include "platform/view/Layer.h"

namespace plat {

class Painter;
class View;

class Renderer {
 public:
  // Runs pending layout, then paints the root's bounds with their origin at the painter's origin (the root's
  // own position and transform are not applied; its opacity is). The render scale is the painter's.
  static void render(View& root, Painter&);
  static void renderLayer(Layer& root, Painter&);
  // The view's bounds as a picture at `scale` pixels per point; nullptr for an empty view.
  static ImagePtr snapshot(View&, double scale);
  static Result<void> writePng(View&, const std::filesystem::path&, double scale = 1);
  // How a layer looks now in its own bounds, without its own opacity (fade transitions start from this).
  static ImagePtr snapshotLayer(Layer&, double scale);
  // Whether the tree changed since it was last rendered, or something animating in it shows something new by now
  // (Layer::animationDue).
  static bool needsDisplay(const View& root);
};

// A picture of a view tree kept from frame to frame, as a window shows it. Each update redraws only the union of
// the regions that changed since the one before: layers whose own look changed, that moved, appeared or went
// (removed or hidden), or that animate, each with its sublayers, and all of anything that overlaps them and is
// only drawn whole (shadows cast anew; turned, round-clipped or live-drawn shapes, and what such a shape masks);
// layers outside those regions are not drawn, nor those beneath an opaque layer that covers a region. The
// whole picture is drawn again when its size changes or when most of it changed. The result is the same
// picture a full render gives.
class RetainedFrame {
 public:
  RetainedFrame();
  ~RetainedFrame();
  RetainedFrame(const RetainedFrame&) = delete;
  RetainedFrame& operator=(const RetainedFrame&) = delete;

  // Runs pending layout and brings the picture of the root's bounds at `scale` pixels per point up to date
  // (transparent where nothing is drawn).
  void update(View& root, double scale);
  // The next update draws everything.
  void invalidate();
  // Outlines each update's damaged regions in the picture (a debug aid); they are drawn clean at the next one. In the
  // picture's bottom left corner it also writes the stats of the last update that changed something.
  void setShowDamage(bool on);

  // What the last update redrew, in pixels (one rectangle covering the picture after a full repaint).
  const std::vector<Rect>& damage() const;
  bool lastWasFull() const;
  // When something animating next shows a change a player can see on the picture, as the last update found: a move
  // of a pixel, a visible step of opacity or colour, any other change at all; a layer off the picture shows none.
  // Until then (unless the tree changes, Layer::needsRender) an update would draw nothing worth a frame. Infinity
  // when nothing animates; what moves too slowly to show a change soon is looked at again a short while later.
  Date nextVisibleChange() const;

  // The last update that changed something: how long it took to find and draw its damage (the frame's own render
  // time, wall clock), how many pixels that damage covers (the whole picture after a full repaint), and how many pixels
  // it drew from the layers, once for each time it drew them: what it copied back from what it kept (beneath a turning
  // picture, or of a look such a picture showed before) is not drawn, and a kept picture brought up to date before it
  // is copied counts as drawn too.
  struct Stats {
    double seconds = 0;
    double damagedPixels = 0;
    double drawnPixels = 0;
  };
  const Stats& lastStats() const;

  // The picture: premultiplied ARGB rows of `stride` bytes; null before the first update.
  const unsigned char* data() const;
  int width() const;
  int height() const;
  int stride() const;
  // A copy of the picture (tests, screenshots).
  ImagePtr image() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace plat
