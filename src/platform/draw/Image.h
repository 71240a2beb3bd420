#pragma once
// Pictures: immutable and shared (safe to read from any thread), made from the catalogue of the game's
// images, decoded from bytes, drawn, or derived by filters. Pixels are premultiplied ARGB, 32 bits each.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Result.h"

namespace plat {

class Image;
class Painter;
using ImagePtr = std::shared_ptr<const Image>;

enum class ResizeMode { Tile, Stretch };
enum class TintMode {
  Multiply,    // red, green and blue scaled by the colour's components; alpha and the colour's alpha unused
  SourceAtop,  // every pixel takes the colour at its own opacity
};

// The platform's colour-controls filter: brightness is added, then the colour is moved towards its
// luminance (saturation 0 is grey, 1 unchanged), then contrast is stretched about mid-grey.
struct ColorControls {
  double saturation = 1, brightness = 0, contrast = 1;
};

// On straight (not premultiplied) colour: r' = r·(r, g, b, a) + bias[0], and so on for g, b and a.
struct ColorMatrix {
  std::array<double, 4> r{1, 0, 0, 0}, g{0, 1, 0, 0}, b{0, 0, 1, 0}, a{0, 0, 0, 1}, bias{};
};

class Image {
 public:
  static constexpr int kMaxSide = 16384;             // pixels; larger pictures are refused
  static constexpr int64_t kMaxPixels = 64LL << 20;  // and so are pictures of more pixels in all

  // From the shared catalogue: the file, or a placeholder when the catalogue lists the name without a file;
  // nullptr when the name is unknown (journal "image"/"missing", once per name). A trailing ".png" or ".jpg"
  // is ignored. Cached: the same name gives the same image.
  static ImagePtr named(std::string_view name);
  // A card of `size` points tinted from a hash of the label, with the label written on it; an empty or
  // broken size gives at least one point a side, a huge one is cut to the limits. The card is drawn the first
  // time its pixels are read (most are made for views that are never shown), and the same label and size give
  // the same picture while it is in use.
  static ImagePtr placeholder(std::string_view label, Size size);
  // The same card painted straight into `rect` (nothing for an empty or broken rect).
  static void drawPlaceholder(Painter&, std::string_view label, const Rect& rect);
  // named(), else a placeholder of `size` labelled with the name: no art ships, yet every picture shows. A name
  // unknown to the catalogue is not reported missing, since something shows for it.
  static ImagePtr namedOrPlaceholder(std::string_view name, Size size);
  // At least one pixel a side; nullptr above the limits.
  static ImagePtr solid(Color, Size, double scale = 1);
  static ImagePtr transparent(Size, double scale = 1);
  // PNG or JPEG, told apart by their signatures. Refused with an error (domain "image"): unknown or broken
  // data, a side above kMaxSide, more than kMaxPixels.
  static Result<ImagePtr> decode(std::span<const uint8_t> bytes, double scale = 1);
  static Result<ImagePtr> load(const std::filesystem::path& file, double scale = 1);
  // Premultiplied ARGB pixels, row after row; nullptr when the count does not match or a side is out of range.
  static ImagePtr fromPixels(int pixelWidth, int pixelHeight, double scale, std::vector<uint32_t> pixels);
  // prefix0, prefix1, ... until the first name the catalogue does not know; when prefix0 is unknown the
  // sequence starts at prefix1 instead. The name that ends the sequence is not journalled as missing.
  static std::vector<ImagePtr> frames(std::string_view prefix);
  // prefix<first>, prefix<first+1>, ... until the first unknown name.
  static std::vector<ImagePtr> frames(std::string_view prefix, int first);

  Size size() const;  // points: pixels / scale
  double scale() const { return scale_; }
  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }
  // Drawn here the first time for a picture made to be drawn later (a placeholder).
  const uint32_t* pixels() const;
  // Whether the pixels exist yet: false for a placeholder until something reads them.
  bool isDrawn() const;
  // The middle of the picture, inset as far from every side, in which every pixel is wholly opaque (points, in the
  // picture's own coordinates); empty when there is none. Reads the pixels; found once for the pixels it shares.
  Rect opaqueCore() const;
  // How far from the picture's centre its ink reaches, in points: the farthest corner of a pixel that is not clear; 0
  // when every pixel is clear. A round picture turned about its centre covers no more than the circle of this radius.
  // Reads the pixels; found once for the pixels it shares.
  double inkRadius() const;
  const std::string& name() const { return name_; }
  bool isPlaceholder() const { return placeholder_; }

  std::vector<uint8_t> png() const;
  // The straight colour of the pixel under a point; clear outside the image.
  Color pixel(Point) const;

  // The same pixels, drawn nine-slice by the painter. Insets are in points, negative ones taken as 0.
  ImagePtr resizable(EdgeInsets caps, ResizeMode = ResizeMode::Tile) const;
  const std::optional<EdgeInsets>& caps() const { return caps_; }
  ResizeMode resizeMode() const { return resizeMode_; }
  // The same pixels, known to look the same turned about their centre by a `folds`-th of a turn (twelve light rays:
  // 12). A turn of it is drawn as the least turn that shows it alike, so a picture that turns round and round in steps
  // is turned a handful of times, once for each step short of a fold, and copied from then on (Painter::drawImage).
  ImagePtr withTurnSymmetry(int folds) const;
  int turnSymmetry() const { return turnSymmetry_; }

  ImagePtr tinted(Color, TintMode = TintMode::Multiply) const;
  ImagePtr adjusted(ColorControls) const;
  ImagePtr transformed(const ColorMatrix&) const;
  // Turned clockwise about its centre onto a canvas that holds the whole turned picture, mirrored left to
  // right first when `flip` is set. Same scale as the source.
  ImagePtr rotated(double degrees, bool flip = false) const;
  // Redrawn at another size in points, same scale.
  ImagePtr resized(Size) const;

  // This picture at pixelWidth x pixelHeight, made by `make` the first time and kept with the picture: filtering
  // a picture to another size is far costlier than painting one pixel for pixel, and the same picture is drawn at
  // the same size frame after frame. The last two sizes asked for are kept.
  ImagePtr resampled(int pixelWidth, int pixelHeight, const std::function<ImagePtr()>& make) const;
  // This picture turned: drawn through `toPixels` (its place in points to a frame's pixels, a transform that turns it)
  // into a picture of the frame's whole pixels `within` that it covers, whose top-left pixel lies at `within`'s origin.
  // Made by `make` the first time and kept with the picture: turning a picture costs tens of times more than copying
  // one, and a picture turned in steps is drawn under the same turn again and again, whenever what lies over or under
  // it is drawn. The last two turns asked for are kept, the last eight of a picture with a turn symmetry; a turn that
  // places the picture's corners within a 256th of a pixel of a kept one's is that one.
  struct Turned {
    AffineTransform toPixels;
    Rect place;
    Rect within;
    ImagePtr picture;
  };
  Turned turned(const AffineTransform& toPixels, const Rect& place, const Rect& within,
                const std::function<Turned()>& make) const;
  // Whether two transforms place every corner of `place` within a 256th of a pixel of each other: the same turn but
  // for the rounding of the arithmetic that made them.
  static bool placesAlike(const AffineTransform&, const AffineTransform&, const Rect& place);
  // A picture drawn by a recipe (a placeholder card) is drawn again for another size, sharp, rather than
  // stretched pixel by pixel: its points fill the pixels (stretched when the proportions differ).
  bool isRedrawable() const;
  ImagePtr redrawn(int pixelWidth, int pixelHeight) const;  // nullptr when not redrawable

  // The pixels, or how to draw them the first time they are read; shared by the copies that keep them.
  class Pixels;
  Image(int w, int h, double scale, std::shared_ptr<const Pixels> pixels);  // use the factories

 private:
  friend class ImageCatalog;
  friend class ImageRenderer;
  // Draws the picture's points into pixelWidth x pixelHeight pixels, sx and sy pixels a point.
  using Recipe = std::function<std::vector<uint32_t>(int pixelWidth, int pixelHeight, double sx, double sy)>;
  // Pixels that `recipe` draws the first time they are read; nullptr when the size is out of range.
  static ImagePtr drawnLater(int pixelWidth, int pixelHeight, double scale, Recipe recipe);
  ImagePtr relabelled(const ImagePtr& made) const;
  const std::vector<uint32_t>& pixelVector() const;
  int width_ = 0, height_ = 0;
  double scale_ = 1;
  std::shared_ptr<const Pixels> pixels_;
  std::string name_;
  bool placeholder_ = false;
  std::optional<EdgeInsets> caps_;
  ResizeMode resizeMode_ = ResizeMode::Tile;
  int turnSymmetry_ = 1;
  // Never copied with the picture: a derived picture starts from a copy and may get other pixels.
  struct ResampledCopies {
    ResampledCopies() = default;
    ResampledCopies(const ResampledCopies&) {}
    ResampledCopies& operator=(const ResampledCopies&) { return *this; }
    std::mutex mutex;
    std::array<ImagePtr, 2> kept;  // the newest first
    std::vector<Turned> turns;     // the newest first
  };
  mutable ResampledCopies resampled_;
};

// Which pictures exist. Loaded lazily from <resources>/images on first use unless load was called.
class ImageCatalog {
 public:
  static ImageCatalog& shared();
  // *.png, *@2x.png, *.jpg (and .jpeg) in the folder, and catalog.txt lines "name WxH" (points; "#" starts a
  // comment) naming pictures that exist without a file. Replaces what was known; clears the cache.
  void load(const std::filesystem::path& imagesDir);
  bool contains(std::string_view name) const;
  // The size a listed picture declares; nullopt for names not in catalog.txt.
  std::optional<Size> declaredSize(std::string_view name) const;
  // Only these names, as placeholders; no files. Forgets cached images and which names were reported missing.
  void setForTesting(std::map<std::string, Size> names);
  // Forgets cached images and reported names; the next use loads the resources folder again.
  void reset();

  // Whether a name the catalogue does not know counts among the missing pictures the log sums up: not when the
  // caller draws a placeholder in its place.
  enum class IfUnknown : uint8_t { Report, Quiet };
  ImagePtr image(std::string_view name, IfUnknown = IfUnknown::Report);  // what Image::named answers
  // One warning naming the pictures found missing since the last one (their count and the first few names);
  // nothing when there are none. Runs by itself two game seconds after a first missing picture, and when the
  // application terminates. Each name alone is a debug line (the setting log.verbose shows them).
  void logMissingPictures();

  struct Impl;

 private:
  ImageCatalog();
  Impl* impl_;
};

}  // namespace plat
