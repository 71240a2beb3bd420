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
#include <filesystem>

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
  // Whether the tree changed since it was last rendered, or something in it animates.
  static bool needsDisplay(const View& root);
};

}  // namespace plat
