#pragma once
// The painter: drawing onto a Cairo context in the terms the game's views use (paths, colours, gradients,
// images, text, shadows, blend modes). Only draw/, view/Render and host/ see the cairo_t underneath.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/draw/Image.h"

typedef struct _cairo cairo_t;

namespace plat {

class TextLayout;

// How new drawing combines with what is already there. Fills, gradients and images act only inside their
// shape (the path, the image's rectangle): SourceIn, SourceOut and DestinationIn leave the rest untouched.
// Strokes and text follow Cairo there, clearing what lies outside the stroke or glyphs within the clip.
enum class BlendMode {
  Normal,
  Multiply,
  Screen,
  Lighten,
  Darken,
  SourceAtop,
  SourceIn,
  SourceOut,
  DestinationIn,
  Copy,
  Clear
};
enum class LineJoin { Miter, Round, Bevel };
enum class LineCap { Butt, Round, Square };

struct StrokeStyle {
  double width = 1;
  LineJoin join = LineJoin::Miter;
  LineCap cap = LineCap::Butt;
  std::vector<double> dash;  // on, off, on, off... lengths; empty is a solid line
  double dashPhase = 0;
  double miterLimit = 10;
};

struct Gradient {
  struct Stop {
    double location = 0;  // 0 at the start point, 1 at the end point
    Color color;
    bool operator==(const Stop&) const = default;
  };
  std::vector<Stop> stops;
  // Colours spread evenly from 0 to 1 when `locations` is empty or of another length.
  static Gradient of(const std::vector<Color>& colors, const std::vector<double>& locations = {});
};

class Painter {
 public:
  explicit Painter(cairo_t*);  // holds a reference to the context; unbalanced saves and layers are undone at the end
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Graphics state: transform, clip, alpha, blend mode, line settings.
  void save();
  void restore();  // an extra restore is ignored
  class Saved {
   public:
    explicit Saved(Painter& p) : p_(p) { p_.save(); }
    ~Saved() { p_.restore(); }
    Saved(const Saved&) = delete;
    Saved& operator=(const Saved&) = delete;

   private:
    Painter& p_;
  };

  // Each new step applies before the current transform, as on the phone platform's context.
  void translate(double dx, double dy);
  void scale(double sx, double sy);  // negative factors flip
  void rotate(double radians);       // clockwise on screen
  void concat(const AffineTransform&);
  AffineTransform transform() const;  // user space to device pixels
  Rect clipBounds() const;            // in user space

  void setAlpha(double);  // multiplies everything drawn from now on, 0...1
  double alpha() const;
  void setBlendMode(BlendMode);
  BlendMode blendMode() const;

  void fill(const Path&, Color, FillRule = FillRule::NonZero);
  void fillRect(const Rect&, Color);
  // The same pixels as fill(Path::roundedRect(rect, radius), color). A look (size, radius, colour and fraction of
  // a pixel where it starts) drawn before is painted from a picture kept of it: a card, a button or a bar drawn
  // again at every frame costs a composite, not a conversion of its curves.
  void fillRoundedRect(const Rect&, double radius, Color);
  // stroke(Path::roundedRect(rect, radius), color) with a solid line of `width` and the default joins, within a level
  // of its pixels and the same pixels every time, painted from a picture kept of its look as fillRoundedRect is.
  void strokeRoundedRect(const Rect&, double radius, double width, Color);
  void stroke(const Path&, Color, const StrokeStyle& = {});
  void clip(const Path&, FillRule = FillRule::NonZero);
  // What is drawn until endRoundedClip shows only inside Path::roundedRect(rect, radius). Where the rectangle stands
  // upright on the device (clipsRoundFromPicture), what is drawn is composited as one picture through the coverage of
  // the rounded rectangle, painted from a picture kept of it as fillRoundedRect's: each pixel comes out the same
  // whatever other clip cuts through it (a clip to the curved path comes out a shade different at its corners when a
  // clip elsewhere changes). Elsewhere it clips to the path.
  void beginRoundedClip(const Rect&, double radius);
  void endRoundedClip();
  static bool clipsRoundFromPicture(const AffineTransform& toDevice, const Rect&, double radius);
  void clipRect(const Rect&);
  void clipToPixels(const Rect&);  // a rectangle of device pixels, whatever the transform

  // Fills `area` with an axial gradient from `start` to `end`. Before the start (and after the end) the area
  // takes the first (last) colour when that side is extended, and stays untouched when it is not.
  void fillLinearGradient(const Path& area, const Gradient&, Point start, Point end, bool extendBefore,
                          bool extendAfter);

  // Scaled into `dst`; an image with caps draws nine-slice: corners keep their size, edges and centre
  // stretch or tile.
  void drawImage(const Image&, const Rect& dst, double alpha = 1, BlendMode = BlendMode::Normal);
  void drawImage(const Image&, Point origin);  // at its own size
  // Whether drawImage, with the normal blend, draws a picture placed at `dst` and turned on the device by `toDevice`
  // from the turned copy it keeps of it: each pixel comes out the same whatever clip cuts through it.
  static bool turnsFromCopy(const AffineTransform& toDevice, const Rect& dst);
  // Where a picture placed at `dst` and drawn through `toDevice` can leave ink: the box of its corners, cut, when
  // `toDevice` turns it, to the box its ink's circle (Image::inkRadius) turns within. A round picture turning (light
  // rays, a portal) reaches far less than its corners do.
  static Rect inkBox(const Image&, const AffineTransform& toDevice, const Rect& dst);
  // The box its ink's circle turns within: where the picture can leave ink turned about its centre by any angle from
  // `toDevice` (at every step of a turn, upright ones too, the same box).
  static Rect inkCircleBox(const Image&, const AffineTransform& toDevice, const Rect& dst);
  // For a picture that looks the same turned by a fold of a turn about its centre (Image::turnSymmetry), `toDevice`
  // turned back about the centre of `dst` by the whole folds of its turn, when it only turns and scales alike both
  // ways: the least turn that shows the picture as `toDevice` does. `toDevice` itself otherwise.
  static AffineTransform leastTurn(const Image&, const AffineTransform& toDevice, const Rect& dst);

  // A transparency layer: what is drawn until endLayer is composited as one picture with this alpha and the
  // blend mode current at beginLayer.
  void beginLayer(double alpha = 1);
  void endLayer();
  // Everything drawn between beginShadow and endShadow casts one shadow under itself: its coverage blurred
  // by `blur` (a radius, in user units), moved by `offset` (user units) and filled with `color`. A caller that
  // knows where the casting drawing lies (`within`, in device pixels) saves the work of the whole clip.
  void beginShadow(Size offset, double blur, Color color, std::optional<Rect> within = std::nullopt);
  void endShadow();

  // Text with its top-left at `origin`, as its attributes say (colours, outlines, underlines, shadows).
  void drawText(const TextLayout&, Point origin);
  // Only the outlines of every glyph, in one colour, ignoring the text's own colours.
  void strokeText(const TextLayout&, Point origin, const StrokeStyle&, Color);
  // The outlines of the glyphs as a path (user units, not affected by the current transform).
  Path textPath(const TextLayout&, Point origin) const;

  cairo_t* cairo() const { return cr_; }

  struct Impl;

 private:
  ImagePtr resampledFor(const Image&, const Rect& dst) const;
  std::optional<Image::Turned> turnedFor(const Image&, const Rect& dst) const;
  // A rounded rectangle filled (lineWidth 0) or outlined, from a kept picture of its look.
  void paintRoundedRect(const Rect&, double radius, double lineWidth, Color);
  ImagePtr slicedFor(const Image&, Size) const;
  void drawSlices(const Image&, const Rect& dst);

  cairo_t* cr_;
  std::unique_ptr<Impl> impl_;
};

// A bitmap context: `fn` draws into a fresh picture of `size` points at `scale` pixels per point, transparent
// (or opaque black when `opaque`) at the start. Safe on any thread. nullptr when the size is empty, not finite
// or above 16384 pixels a side.
class ImageRenderer {
 public:
  static ImagePtr render(Size, double scale, bool opaque, const std::function<void(Painter&)>& fn);
  // The same picture, drawn by `fn` only when its pixels are first read (on the thread that reads them);
  // until then it costs its size and the function. It is redrawable: `fn` draws it again at other sizes.
  static ImagePtr renderLater(Size, double scale, bool opaque, std::function<void(Painter&)> fn);
};

}  // namespace plat
