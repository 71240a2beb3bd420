#include "platform/draw/Image.h"

#include <cairo.h>
#include <turbojpeg.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <mutex>
#include <numbers>
#include <optional>
#include <set>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/Bundle.h"
#include "platform/core/Journal.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/draw/Painter.h"
#include "platform/draw/Text.h"

namespace fs = std::filesystem;

namespace plat {

namespace {

using PixelVector = std::vector<uint32_t>;

Error imageError(std::string message) { return makeError("image", std::move(message)); }

bool sizeAllowed(int64_t w, int64_t h) {
  return w > 0 && h > 0 && w <= Image::kMaxSide && h <= Image::kMaxSide && w * h <= Image::kMaxPixels;
}

double imageClamp01(double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; }

// std::lround of a finite value at or above zero, without the library call: a tint rounds every channel of every
// pixel. The fraction x - whole is exact, so halves round up as lround rounds them.
long roundNonNegative(double x) {
  const auto whole = static_cast<long>(x);
  return whole + (x - static_cast<double>(whole) >= 0.5 ? 1 : 0);
}

struct Straight {
  double r, g, b, a;
};

Straight unpack(uint32_t p) {
  double a = (p >> 24) / 255.0;
  if (a == 0) return {0, 0, 0, 0};
  return {((p >> 16) & 0xFF) / 255.0 / a, ((p >> 8) & 0xFF) / 255.0 / a, (p & 0xFF) / 255.0 / a, a};
}

uint32_t pack(Straight c) {
  double a = imageClamp01(c.a);
  auto ch = [&](double v) { return static_cast<uint32_t>(std::lround(imageClamp01(v) * a * 255)); };
  return (static_cast<uint32_t>(std::lround(a * 255)) << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
}

// Pixels of an image surface of any format, as premultiplied ARGB.
std::optional<PixelVector> pixelsOf(cairo_surface_t* surface) {
  int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  cairo_surface_t* argb = surface;
  if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
    argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(argb);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
  }
  cairo_surface_flush(argb);
  std::optional<PixelVector> out;
  if (cairo_surface_status(argb) == CAIRO_STATUS_SUCCESS) {
    out.emplace(static_cast<size_t>(w) * static_cast<size_t>(h));
    const unsigned char* data = cairo_image_surface_get_data(argb);
    int stride = cairo_image_surface_get_stride(argb);
    for (int y = 0; y < h; ++y)
      std::memcpy(out->data() + static_cast<size_t>(y) * w, data + y * stride, static_cast<size_t>(w) * 4);
  }
  if (argb != surface) cairo_surface_destroy(argb);
  return out;
}

Result<ImagePtr> decodePng(std::span<const uint8_t> bytes, double scale) {
  // The header states the size: refuse huge pictures before anything is allocated for them.
  if (bytes.size() < 33 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return imageError("broken PNG header");
  auto be32 = [&](size_t at) {
    return (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) | (uint32_t(bytes[at + 2]) << 8) |
           bytes[at + 3];
  };
  int64_t w = be32(16), h = be32(20);
  if (!sizeAllowed(w, h))
    return imageError("PNG of " + std::to_string(w) + "x" + std::to_string(h) + " pixels refused");
  struct PngReader {
    std::span<const uint8_t> bytes;
    size_t at = 0;
  } reader{bytes};
  cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(
      [](void* closure, unsigned char* out, unsigned int length) {
        auto* r = static_cast<PngReader*>(closure);
        if (r->bytes.size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(out, r->bytes.data() + r->at, length);
        r->at += length;
        return CAIRO_STATUS_SUCCESS;
      },
      &reader);
  cairo_status_t status = cairo_surface_status(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return imageError(std::string("broken PNG: ") + cairo_status_to_string(status));
  }
  auto pixels = pixelsOf(surface);
  int pw = cairo_image_surface_get_width(surface), ph = cairo_image_surface_get_height(surface);
  cairo_surface_destroy(surface);
  if (!pixels) return imageError("no memory for the PNG");
  return Image::fromPixels(pw, ph, scale, std::move(*pixels));
}

Result<ImagePtr> decodeJpeg(std::span<const uint8_t> bytes, double scale) {
  tjhandle tj = tjInitDecompress();
  if (!tj) return imageError("no JPEG decoder");
  auto* data = const_cast<unsigned char*>(bytes.data());
  auto size = static_cast<unsigned long>(bytes.size());
  int w = 0, h = 0, subsampling = 0, colorspace = 0;
  Result<ImagePtr> result = imageError("broken JPEG");
  if (tjDecompressHeader3(tj, data, size, &w, &h, &subsampling, &colorspace) != 0) {
    result = imageError(std::string("broken JPEG: ") + tjGetErrorStr2(tj));
  } else if (!sizeAllowed(w, h)) {
    result = imageError("JPEG of " + std::to_string(w) + "x" + std::to_string(h) + " pixels refused");
  } else {
    PixelVector pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    const int format = TJPF_BGRA;
#else
    const int format = TJPF_ARGB;
#endif
    // Warnings (a truncated tail) still give a picture; only errors refuse it.
    if (tjDecompress2(tj, data, size, reinterpret_cast<unsigned char*>(pixels.data()), w, 0, h, format, 0) != 0 &&
        tjGetErrorCode(tj) == TJERR_FATAL) {
      result = imageError(std::string("broken JPEG: ") + tjGetErrorStr2(tj));
    } else {
      for (uint32_t& p : pixels) p |= 0xFF000000u;
      result = Image::fromPixels(w, h, scale, std::move(pixels));
    }
  }
  tjDestroy(tj);
  return result;
}

template <class Fn>
PixelVector mapPixels(const Image& img, Fn fn) {
  const uint32_t* src = img.pixels();
  size_t n = static_cast<size_t>(img.pixelWidth()) * static_cast<size_t>(img.pixelHeight());
  PixelVector out(n);
  for (size_t i = 0; i < n; ++i) out[i] = fn(src[i]);
  return out;
}

uint64_t fnv1a(std::string_view s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

Color fromHsv(double hue, double s, double v) {
  double c = v * s, hp = hue * 6, x = c * (1 - std::fabs(std::fmod(hp, 2.0) - 1)), m = v - c;
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(hp) % 6) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  return {r + m, g + m, b + m, 1};
}

}  // namespace

// ---- Image ----

class Image::Pixels {
 public:
  explicit Pixels(PixelVector ready) : drawn_(true), data_(std::move(ready)) {}
  Pixels(int w, int h, double scale, Recipe recipe)
      : width_(w), height_(h), scale_(scale), recipe_(std::move(recipe)) {}

  const PixelVector& get() const {
    if (!drawn_.load(std::memory_order_acquire)) {
      std::lock_guard lock(mutex_);
      if (!drawn_.load(std::memory_order_relaxed)) {
        data_ = draw(width_, height_, scale_, scale_);
        drawn_.store(true, std::memory_order_release);
      }
    }
    return data_;
  }
  bool drawn() const { return drawn_.load(std::memory_order_acquire); }
  bool redrawable() const { return recipe_ != nullptr; }
  // How many pixels the opaque middle lies in from each side (w x h pixels); at least half the shorter side when
  // there is none.
  int opaqueInset(int w, int h) const {
    int inset = opaqueInset_.load(std::memory_order_acquire);
    if (inset >= 0) return inset;
    const PixelVector& data = get();
    inset = 0;
    for (int y = 0; y < h; ++y) {
      const uint32_t* row = data.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
      const int fromEdge = std::min(y, h - 1 - y);
      if (fromEdge < inset) continue;  // nothing of this row lies deeper than what is already known
      for (int x = 0; x < w; ++x) {
        if ((row[x] >> 24) != 0xff) inset = std::max(inset, std::min({x, w - 1 - x, fromEdge}) + 1);
      }
    }
    opaqueInset_.store(inset, std::memory_order_release);
    return inset;
  }
  // In pixels from the centre of w x h pixels: the farthest corner of a pixel that is not clear; 0 when there is none.
  double inkRadius(int w, int h) const {
    double radius = inkRadius_.load(std::memory_order_acquire);
    if (radius >= 0) return radius;
    const PixelVector& data = get();
    double farthest = 0;  // squared
    for (int y = 0; y < h; ++y) {
      const uint32_t* row = data.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
      int first = 0, last = w - 1;
      while (first < w && row[first] == 0) ++first;
      if (first == w) continue;
      while (row[last] == 0) --last;
      // The farthest corners of the row's first and last pixels that are not clear hold all between them.
      const double dy = std::max(std::fabs(y - h / 2.0), std::fabs(y + 1 - h / 2.0));
      const double dx = std::max({std::fabs(first - w / 2.0), std::fabs(last + 1 - w / 2.0)});
      farthest = std::max(farthest, dx * dx + dy * dy);
    }
    radius = std::sqrt(farthest);
    inkRadius_.store(radius, std::memory_order_release);
    return radius;
  }
  PixelVector draw(int w, int h, double sx, double sy) const {
    PixelVector made = recipe_(w, h, sx, sy);
    // A drawing that failed (no memory) leaves the picture clear rather than short of pixels.
    if (made.size() != size_t(w) * size_t(h)) made.assign(size_t(w) * size_t(h), 0);
    return made;
  }

 private:
  mutable std::mutex mutex_;
  mutable std::atomic<bool> drawn_{false};
  mutable PixelVector data_;
  mutable std::atomic<int> opaqueInset_{-1};   // -1 until found
  mutable std::atomic<double> inkRadius_{-1};  // -1 until found
  int width_ = 0, height_ = 0;
  double scale_ = 1;
  const Recipe recipe_;
};

Image::Image(int w, int h, double scale, std::shared_ptr<const Pixels> pixels)
    : width_(w), height_(h), scale_(scale), pixels_(std::move(pixels)) {}

const PixelVector& Image::pixelVector() const { return pixels_->get(); }
const uint32_t* Image::pixels() const { return pixelVector().data(); }
bool Image::isDrawn() const { return pixels_->drawn(); }

Rect Image::opaqueCore() const {
  const int inset = pixels_->opaqueInset(width_, height_);
  if (2 * inset >= width_ || 2 * inset >= height_) return Rect();
  return Rect(inset / scale_, inset / scale_, (width_ - 2 * inset) / scale_, (height_ - 2 * inset) / scale_);
}

double Image::inkRadius() const { return pixels_->inkRadius(width_, height_) / scale_; }

ImagePtr Image::resampled(int pixelWidth, int pixelHeight, const std::function<ImagePtr()>& make) const {
  std::lock_guard lock(resampled_.mutex);
  auto& kept = resampled_.kept;
  for (size_t i = 0; i < kept.size(); ++i) {
    if (kept[i] && kept[i]->width_ == pixelWidth && kept[i]->height_ == pixelHeight) {
      std::swap(kept[0], kept[i]);
      return kept[0];
    }
  }
  ImagePtr made = make();
  if (made && made->width_ == pixelWidth && made->height_ == pixelHeight) {
    kept[1] = std::move(kept[0]);
    kept[0] = made;
  }
  return made;
}

bool Image::placesAlike(const AffineTransform& a, const AffineTransform& b, const Rect& place) {
  constexpr double kPixels = 1.0 / 256;
  for (const Point corner : {Point{place.minX(), place.minY()}, Point{place.maxX(), place.minY()},
                             Point{place.minX(), place.maxY()}, Point{place.maxX(), place.maxY()}}) {
    const Point p = a.apply(corner), q = b.apply(corner);
    if (!(std::fabs(p.x - q.x) <= kPixels && std::fabs(p.y - q.y) <= kPixels)) return false;
  }
  return true;
}

Image::Turned Image::turned(const AffineTransform& toPixels, const Rect& place, const Rect& within,
                            const std::function<Turned()>& make) const {
  std::lock_guard lock(resampled_.mutex);
  auto& turns = resampled_.turns;
  for (size_t i = 0; i < turns.size(); ++i) {
    if (turns[i].place == place && turns[i].within == within && placesAlike(turns[i].toPixels, toPixels, place)) {
      std::rotate(turns.begin(), turns.begin() + static_cast<std::ptrdiff_t>(i),
                  turns.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      return turns[0];
    }
  }
  Turned made = make();
  if (made.picture) {
    turns.insert(turns.begin(), made);
    turns.resize(std::min(turns.size(), size_t(turnSymmetry_ > 1 ? 8 : 2)));
  }
  return made;
}

ImagePtr Image::fromPixels(int w, int h, double scale, std::vector<uint32_t> pixels) {
  if (!sizeAllowed(w, h) || pixels.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) return nullptr;
  if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
  return std::make_shared<Image>(w, h, scale, std::make_shared<const Pixels>(std::move(pixels)));
}

ImagePtr Image::drawnLater(int w, int h, double scale, Recipe recipe) {
  if (!sizeAllowed(w, h) || !(scale > 0) || !std::isfinite(scale)) return nullptr;
  return std::make_shared<Image>(w, h, scale, std::make_shared<const Pixels>(w, h, scale, std::move(recipe)));
}

bool Image::isRedrawable() const { return pixels_->redrawable(); }

ImagePtr Image::redrawn(int w, int h) const {
  if (!isRedrawable() || !sizeAllowed(w, h)) return nullptr;
  const Size points = size();
  return fromPixels(w, h, w / points.width, pixels_->draw(w, h, w / points.width, h / points.height));
}

Size Image::size() const { return {width_ / scale_, height_ / scale_}; }

Result<ImagePtr> Image::decode(std::span<const uint8_t> bytes, double scale) {
  static const uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), png, 8) == 0) return decodePng(bytes, scale);
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return decodeJpeg(bytes, scale);
  return imageError("neither PNG nor JPEG data");
}

Result<ImagePtr> Image::load(const fs::path& file, double scale) {
  std::error_code ec;
  auto size = fs::file_size(file, ec);
  if (ec) return imageError("cannot read " + file.string());
  if (size > (256u << 20)) return imageError("file too large: " + file.string());
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
    return imageError("cannot read " + file.string());
  auto result = decode(bytes, scale);
  if (!result) return imageError(file.filename().string() + ": " + result.error().message);
  return result;
}

ImagePtr Image::solid(Color color, Size size, double scale) {
  if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
  double w = std::ceil(std::max(1.0, size.width * scale)), h = std::ceil(std::max(1.0, size.height * scale));
  if (!std::isfinite(w) || !std::isfinite(h) || !sizeAllowed(int64_t(std::min(w, 1e9)), int64_t(std::min(h, 1e9))))
    return nullptr;
  uint32_t p = pack({color.r, color.g, color.b, color.a});
  return fromPixels(int(w), int(h), scale, PixelVector(static_cast<size_t>(w * h), p));
}

ImagePtr Image::transparent(Size size, double scale) { return solid(Color::clear(), size, scale); }

ImagePtr Image::namedOrPlaceholder(std::string_view name, Size size) {
  if (auto image = ImageCatalog::shared().image(name, ImageCatalog::IfUnknown::Quiet)) return image;
  return placeholder(name, size);
}

void Image::drawPlaceholder(Painter& p, std::string_view label, const Rect& r) {
  if (!(r.size.width > 0) || !(r.size.height > 0) || !std::isfinite(r.size.width) || !std::isfinite(r.size.height))
    return;
  uint64_t h = fnv1a(label);
  Color tint = fromHsv(double(h % 360) / 360.0, 0.35, 0.85);
  double radius = std::min(8.0, std::min(r.size.width, r.size.height) / 4);
  p.fill(Path::roundedRect(r, radius), tint);
  p.stroke(Path::roundedRect(r.insetBy(0.5, 0.5), radius), tint.lerp(Color::black(), 0.4));
  // Whole points, rounded down: each size is a font of its own to load, and the cards come in every size.
  double fontSize = std::floor(std::clamp(
      std::min(r.size.height * 0.3, r.size.width / static_cast<double>(std::max<size_t>(4, label.size())) * 1.6), 4.0,
      24.0));
  ParagraphStyle ps;
  ps.alignment = TextAlignment::Center;
  ps.lineBreak = LineBreak::CharWrap;
  TextAttributes a;
  a.font = Font::system(fontSize, true);
  a.foreground = Color::black(0.75);
  a.paragraph = ps;
  const double room = std::max(1.0, r.size.width - 4);
  // A name a little too wide is set smaller on one line rather than broken mid-word.
  const double oneLine = TextLayout(AttributedString(std::string(label), a), TextContainer{Size{INFINITY, INFINITY}})
                             .usedRect()
                             .size.width;
  if (oneLine > room) {
    a.font = Font::system(std::floor(std::max({4.0, fontSize * 0.6, fontSize * room / oneLine * 0.97})), true);
  }
  TextLayout layout(AttributedString(std::string(label), a), TextContainer{Size{room, r.size.height}});
  Rect used = layout.usedRect();
  p.drawText(layout, Point{r.minX() + 2, r.minY() + std::max(0.0, (r.size.height - used.size.height) / 2)});
}

ImagePtr Image::placeholder(std::string_view label, Size size) {
  if (!(size.width >= 1) || !std::isfinite(size.width))
    size.width = std::isfinite(size.width) && size.width > 0 ? 1 : 64;
  if (!(size.height >= 1) || !std::isfinite(size.height))
    size.height = std::isfinite(size.height) && size.height > 0 ? 1 : 64;
  size.width = std::min(size.width, double(kMaxSide));
  size.height = std::min(size.height, double(kMaxSide));

  // A screen asks for the same card for each of its buttons, and again each time it is made: while one is in
  // use, the others share it (and its pixels, once drawn). Cards no longer in use are forgotten.
  struct Kept {
    std::mutex mutex;
    std::map<std::tuple<std::string, double, double>, std::weak_ptr<const Image>, std::less<>> cards;
    size_t sweepAt = 64;
  };
  static Kept& kept = *new Kept;  // never destroyed: pictures may be asked for at exit
  auto key = std::tuple{std::string(label), size.width, size.height};
  std::lock_guard lock(kept.mutex);
  if (auto it = kept.cards.find(key); it != kept.cards.end())
    if (auto alive = it->second.lock()) return alive;

  // Small cards sharp on a double-density screen; big ones (backgrounds) at one pixel a point.
  double scale = (size.width <= 512 && size.height <= 512) ? 2 : 1;
  while (size.width * size.height * scale * scale > double(kMaxPixels)) scale /= 2;
  auto img = ImageRenderer::renderLater(size, scale, false, [name = std::string(label), size](Painter& p) {
    drawPlaceholder(p, name, Rect({0, 0}, size));
  });
  if (!img) return nullptr;
  auto* mut = const_cast<Image*>(img.get());  // just made, not yet shared
  mut->name_ = std::string(label);
  mut->placeholder_ = true;
  kept.cards.insert_or_assign(std::move(key), img);
  if (kept.cards.size() >= kept.sweepAt) {
    std::erase_if(kept.cards, [](const auto& card) { return card.second.expired(); });
    kept.sweepAt = std::max<size_t>(64, kept.cards.size() * 2);
  }
  return img;
}

namespace {

void appendBigEndian(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// A chunk: length, type, data, and the CRC of type and data.
void appendChunk(std::vector<uint8_t>& out, const char (&type)[5], std::span<const uint8_t> data) {
  appendBigEndian(out, uint32_t(data.size()));
  const size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  appendBigEndian(out, uint32_t(crc32(0, out.data() + typeAt, uInt(out.size() - typeAt))));
}

}  // namespace

// Straight RGB, or RGBA when a pixel is not opaque, eight bits a channel; each row filtered "up" (its difference
// to the row above, which makes the flat areas of an interface zeros) and deflated at zlib's fastest level: a
// full screen writes several times faster than with a size-optimising encoder, for a somewhat larger file.
std::vector<uint8_t> Image::png() const {
  const size_t count = size_t(width_) * size_t(height_);
  const bool opaque = std::all_of(pixels(), pixels() + count, [](uint32_t p) { return p >> 24 == 255; });
  const size_t channels = opaque ? 3 : 4;
  const size_t rowBytes = size_t(width_) * channels;
  std::vector<uint8_t> previous(rowBytes, 0), row(rowBytes), filtered(rowBytes + 1);
  z_stream z{};
  if (deflateInit(&z, Z_BEST_SPEED) != Z_OK) return {};
  std::vector<uint8_t> idat(deflateBound(&z, uLong((rowBytes + 1) * size_t(height_))));
  z.next_out = idat.data();
  z.avail_out = uInt(idat.size());
  bool ok = true;
  for (int y = 0; y < height_ && ok; ++y) {
    const uint32_t* source = pixels() + size_t(y) * size_t(width_);
    for (int x = 0; x < width_; ++x) {
      const uint32_t p = source[x];
      const uint32_t a = p >> 24;
      uint8_t* out = &row[size_t(x) * channels];
      for (int c = 0; c < 3; ++c) {
        const uint32_t v = (p >> (16 - 8 * c)) & 0xff;
        out[c] = uint8_t(a == 255 ? v : a == 0 ? 0 : (v * 255 + a / 2) / a);
      }
      if (!opaque) out[3] = uint8_t(a);
    }
    filtered[0] = 2;  // up
    for (size_t i = 0; i < rowBytes; ++i) filtered[i + 1] = uint8_t(row[i] - previous[i]);
    std::swap(row, previous);
    z.next_in = filtered.data();
    z.avail_in = uInt(filtered.size());
    ok = deflate(&z, y + 1 == height_ ? Z_FINISH : Z_NO_FLUSH) != Z_STREAM_ERROR && z.avail_in == 0;
  }
  ok = ok && z.avail_out > 0 && z.total_out > 0;
  idat.resize(z.total_out);
  deflateEnd(&z);
  if (!ok) return {};

  std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  out.reserve(idat.size() + 64);
  std::vector<uint8_t> header;
  appendBigEndian(header, uint32_t(width_));
  appendBigEndian(header, uint32_t(height_));
  header.insert(header.end(), {8, uint8_t(opaque ? 2 : 6), 0, 0, 0});  // 8 bits, RGB or RGBA, deflate, not interlaced
  appendChunk(out, "IHDR", header);
  appendChunk(out, "IDAT", idat);
  appendChunk(out, "IEND", {});
  return out;
}

Color Image::pixel(Point p) const {
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return Color::clear();
  double fx = std::floor(p.x * scale_), fy = std::floor(p.y * scale_);
  if (fx < 0 || fy < 0 || fx >= width_ || fy >= height_) return Color::clear();
  Straight c = unpack(pixelVector()[static_cast<size_t>(fy) * width_ + static_cast<size_t>(fx)]);
  return {c.r, c.g, c.b, c.a};
}

namespace {

// Shares the pixels; only the drawing hints change.
std::shared_ptr<Image> copyOf(const Image& img) { return std::make_shared<Image>(img); }

}  // namespace

// A redrawn copy keeps the source's name and placeholder mark.
ImagePtr Image::relabelled(const ImagePtr& made) const {
  if (!made) return nullptr;
  auto out = std::make_shared<Image>(*made);
  out->name_ = name_;
  out->placeholder_ = placeholder_;
  return out;
}

ImagePtr Image::resizable(EdgeInsets caps, ResizeMode mode) const {
  auto out = copyOf(*this);
  out->caps_ = EdgeInsets{std::max(0.0, caps.top), std::max(0.0, caps.left), std::max(0.0, caps.bottom),
                          std::max(0.0, caps.right)};
  out->resizeMode_ = mode;
  return out;
}

ImagePtr Image::withTurnSymmetry(int folds) const {
  auto out = copyOf(*this);
  out->turnSymmetry_ = std::max(1, folds);
  return out;
}

ImagePtr Image::tinted(Color color, TintMode mode) const {
  PixelVector out;
  if (mode == TintMode::Multiply) {
    // A channel takes one of 256 values: each tinted value is worked out once, not once per pixel.
    std::array<std::array<uint32_t, 256>, 3> scaled{};
    const double factors[3] = {imageClamp01(color.r), imageClamp01(color.g), imageClamp01(color.b)};
    for (size_t c = 0; c < 3; ++c) {
      for (uint32_t v = 0; v < 256; ++v) scaled[c][v] = static_cast<uint32_t>(std::lround(v * factors[c]));
    }
    out = mapPixels(*this, [&](uint32_t p) {
      return (p & 0xFF000000u) | (scaled[0][(p >> 16) & 0xFF] << 16) | (scaled[1][(p >> 8) & 0xFF] << 8) |
             scaled[2][p & 0xFF];
    });
  } else {
    double ca = imageClamp01(color.a);
    double cr = imageClamp01(color.r) * ca, cg = imageClamp01(color.g) * ca, cb = imageClamp01(color.b) * ca;
    out = mapPixels(*this, [&](uint32_t p) {
      uint32_t a = p >> 24;
      double da = a / 255.0;
      auto ch = [&](uint32_t dst, double src) {
        return static_cast<uint32_t>(
            std::clamp(roundNonNegative(src * 255 * da + dst * (1 - ca)), 0L, static_cast<long>(a)));
      };
      return (a << 24) | (ch((p >> 16) & 0xFF, cr) << 16) | (ch((p >> 8) & 0xFF, cg) << 8) | ch(p & 0xFF, cb);
    });
  }
  auto img = std::make_shared<Image>(*this);
  img->pixels_ = std::make_shared<const Pixels>(std::move(out));
  return img;
}

ImagePtr Image::adjusted(ColorControls c) const {
  double sat = std::isfinite(c.saturation) ? c.saturation : 1;
  double bright = std::isfinite(c.brightness) ? c.brightness : 0;
  double contrast = std::isfinite(c.contrast) ? c.contrast : 1;
  PixelVector out = mapPixels(*this, [&](uint32_t p) {
    Straight s = unpack(p);
    if (s.a == 0) return p;
    double r = s.r + bright, g = s.g + bright, b = s.b + bright;
    double lum = 0.2125 * r + 0.7154 * g + 0.0721 * b;
    r = lum + (r - lum) * sat, g = lum + (g - lum) * sat, b = lum + (b - lum) * sat;
    r = (r - 0.5) * contrast + 0.5, g = (g - 0.5) * contrast + 0.5, b = (b - 0.5) * contrast + 0.5;
    return pack({r, g, b, s.a});
  });
  auto img = std::make_shared<Image>(*this);
  img->pixels_ = std::make_shared<const Pixels>(std::move(out));
  return img;
}

ImagePtr Image::transformed(const ColorMatrix& m) const {
  auto dot = [](const std::array<double, 4>& v, const Straight& s) {
    return v[0] * s.r + v[1] * s.g + v[2] * s.b + v[3] * s.a;
  };
  PixelVector out = mapPixels(*this, [&](uint32_t p) {
    Straight s = unpack(p);
    return pack({dot(m.r, s) + m.bias[0], dot(m.g, s) + m.bias[1], dot(m.b, s) + m.bias[2], dot(m.a, s) + m.bias[3]});
  });
  auto img = std::make_shared<Image>(*this);
  img->pixels_ = std::make_shared<const Pixels>(std::move(out));
  return img;
}

ImagePtr Image::rotated(double degrees, bool flip) const {
  if (!std::isfinite(degrees)) return nullptr;
  double t = degrees / 180.0 * std::numbers::pi;
  Size s = size();
  Rect box = AffineTransform::rotation(t).apply(Rect(0, 0, s.width, s.height));
  // Whole quarter turns give exact sizes, without rounding noise.
  double W = std::round(box.width() * 1e9) / 1e9, H = std::round(box.height() * 1e9) / 1e9;
  Image plain(*this);
  plain.caps_.reset();
  auto img = ImageRenderer::render(Size{W, H}, scale_, false, [&](Painter& p) {
    p.translate(W / 2, H / 2);
    p.rotate(t);
    if (flip) p.scale(-1, 1);
    p.drawImage(plain, Rect(-s.width / 2, -s.height / 2, s.width, s.height));
  });
  return relabelled(img);
}

ImagePtr Image::resized(Size target) const {
  auto img =
      ImageRenderer::render(target, scale_, false, [&](Painter& p) { p.drawImage(*this, Rect(Point{}, target)); });
  return relabelled(img);
}

std::vector<ImagePtr> Image::frames(std::string_view prefix, int first) {
  std::vector<ImagePtr> out;
  auto& catalog = ImageCatalog::shared();
  for (int i = std::max(0, first);; ++i) {
    std::string name = std::string(prefix) + std::to_string(i);
    if (!catalog.contains(name)) break;
    if (auto img = catalog.image(name))
      out.push_back(std::move(img));
    else
      break;
  }
  return out;
}

std::vector<ImagePtr> Image::frames(std::string_view prefix) {
  auto out = frames(prefix, 0);
  return out.empty() ? frames(prefix, 1) : out;
}

ImagePtr Image::named(std::string_view name) { return ImageCatalog::shared().image(name); }

// ---- ImageCatalog ----

namespace {
// Game seconds from the first missing picture of a batch to the line that names the batch: the start's batch
// soon, each later one after a minute, so a player's first hour adds a line a minute at most, not one a screen.
constexpr double kFirstMissingSummaryDelay = 2;
constexpr double kLaterMissingSummaryDelay = 60;
}  // namespace

struct ImageCatalog::Impl {
  std::mutex m;
  bool loaded = false;
  struct Files {
    fs::path file1x, file2x;
  };
  std::map<std::string, Files, std::less<>> files;
  std::map<std::string, Size, std::less<>> declared;
  std::map<std::string, ImagePtr, std::less<>> cache;
  std::set<std::string, std::less<>> reportedMissing;
  // Missing names not yet in a summary line, in the order they were first asked for; whether a summary is due.
  std::vector<std::string> unsummarised;
  bool summaryDue = false;
  bool summarisedBefore = false;

  void loadLocked(const fs::path& dir);
  void ensureLoaded() {
    if (!loaded) loadLocked(Bundle::main().root() / "images");
  }
};

namespace {

std::string_view stripExtension(std::string_view name) {
  for (std::string_view ext : {".png", ".jpg", ".jpeg"})
    if (name.size() > ext.size() && name.substr(name.size() - ext.size()) == ext)
      return name.substr(0, name.size() - ext.size());
  return name;
}

// The words of a catalog line: read by hand, since a stream per line cost more than the rest of the start's
// catalog work together.
std::vector<std::string_view> whitespaceWords(std::string_view line) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at]))) ++at;
    const size_t start = at;
    while (at < line.size() && !std::isspace(static_cast<unsigned char>(line[at]))) ++at;
    if (at > start) words.push_back(line.substr(start, at - start));
  }
  return words;
}

// "WxH" with both sides finite, positive and within the largest picture side.
std::optional<Size> catalogSize(std::string_view dims) {
  const size_t x = dims.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  auto number = [](std::string_view text) -> std::optional<double> {
    const auto value = text::parseDouble(text);
    if (!value || *value <= 0 || *value > Image::kMaxSide) return std::nullopt;
    return value;
  };
  const auto w = number(dims.substr(0, x)), h = number(dims.substr(x + 1));
  if (!w || !h) return std::nullopt;
  return Size{*w, *h};
}

}  // namespace

void ImageCatalog::Impl::loadLocked(const fs::path& dir) {
  loaded = true;
  files.clear();
  declared.clear();
  cache.clear();
  reportedMissing.clear();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    std::string file = entry.path().filename().string();
    std::string ext = entry.path().extension().string();
    if (ext != ".png" && ext != ".jpg" && ext != ".jpeg") continue;
    std::string stem = entry.path().stem().string();
    bool retina = stem.size() > 3 && stem.ends_with("@2x");
    if (retina) stem.resize(stem.size() - 3);
    if (!isSafeResourceName(stem)) continue;
    (retina ? files[stem].file2x : files[stem].file1x) = entry.path();
  }
  std::ifstream in(dir / "catalog.txt");
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    const std::vector<std::string_view> words = whitespaceWords(line);
    if (words.empty()) continue;
    const std::optional<Size> size = words.size() == 2 ? catalogSize(words[1]) : std::nullopt;
    if (!size || !isSafeResourceName(words[0])) {
      logWarning("image: catalog.txt line " + std::to_string(lineNumber) + " is not \"name WxH\"");
      continue;
    }
    declared[std::string(words[0])] = *size;
  }
}

ImageCatalog::ImageCatalog() : impl_(new Impl) {}

ImageCatalog& ImageCatalog::shared() {
  static ImageCatalog* catalog = new ImageCatalog();  // never destroyed: images may be asked for at exit
  return *catalog;
}

void ImageCatalog::load(const fs::path& dir) {
  std::lock_guard l(impl_->m);
  impl_->loadLocked(dir);
}

bool ImageCatalog::contains(std::string_view name) const {
  name = stripExtension(name);
  std::lock_guard l(impl_->m);
  impl_->ensureLoaded();
  return impl_->files.count(name) > 0 || impl_->declared.count(name) > 0;
}

std::optional<Size> ImageCatalog::declaredSize(std::string_view name) const {
  name = stripExtension(name);
  std::lock_guard l(impl_->m);
  impl_->ensureLoaded();
  if (auto it = impl_->declared.find(name); it != impl_->declared.end()) return it->second;
  return std::nullopt;
}

void ImageCatalog::setForTesting(std::map<std::string, Size> names) {
  std::lock_guard l(impl_->m);
  impl_->loaded = true;
  impl_->files.clear();
  impl_->cache.clear();
  impl_->reportedMissing.clear();
  impl_->declared.clear();
  for (auto& [name, size] : names) impl_->declared[name] = size;
}

void ImageCatalog::reset() {
  std::lock_guard l(impl_->m);
  impl_->loaded = false;
  impl_->files.clear();
  impl_->declared.clear();
  impl_->cache.clear();
  impl_->reportedMissing.clear();
  impl_->unsummarised.clear();
  impl_->summaryDue = false;
  impl_->summarisedBefore = false;
}

void ImageCatalog::logMissingPictures() {
  std::vector<std::string> names;
  bool before = false;
  {
    std::lock_guard l(impl_->m);
    names.swap(impl_->unsummarised);
    impl_->summaryDue = false;
    before = std::exchange(impl_->summarisedBefore, impl_->summarisedBefore || !names.empty());
  }
  if (names.empty()) return;
  constexpr size_t kNamed = 5;
  std::string line = "image: " + std::to_string(names.size()) + (before ? " more" : "") +
                     (names.size() == 1 ? " picture is" : " pictures are") + " missing and draw as nothing: ";
  for (size_t i = 0; i < std::min(names.size(), kNamed); ++i) line += (i ? ", " : "") + names[i];
  if (names.size() > kNamed) line += " and " + std::to_string(names.size() - kNamed) + " more";
  logWarning(line + " (the setting log.verbose lists each as it is asked for)");
}

ImagePtr ImageCatalog::image(std::string_view requested, IfUnknown ifUnknown) {
  std::string_view name = stripExtension(requested);
  std::unique_lock l(impl_->m);
  impl_->ensureLoaded();
  if (auto it = impl_->cache.find(name); it != impl_->cache.end()) return it->second;

  ImagePtr img;
  std::string why;
  if (auto f = impl_->files.find(name); f != impl_->files.end()) {
    bool retina = !f->second.file2x.empty();
    auto loaded = Image::load(retina ? f->second.file2x : f->second.file1x, retina ? 2 : 1);
    if (loaded) {
      img = *loaded;
    } else {
      why = loaded.error().message;
      logError("image: " + why);
    }
  }
  if (!img && (impl_->declared.count(name) || !why.empty())) {
    auto d = impl_->declared.find(name);
    Size size = d != impl_->declared.end() ? d->second : Size{100, 100};
    img = Image::placeholder(name, size);
    Value::Dict args{{"name", Value(std::string(name))}};
    if (!why.empty()) args["reason"] = Value(why);
    Journal::shared().record("image", "placeholder", std::move(args));
  }
  if (!img) {
    if (ifUnknown == IfUnknown::Quiet || !impl_->reportedMissing.insert(std::string(name)).second) return nullptr;
    Journal::shared().record("image", "missing", Value::Dict{{"name", Value(std::string(name))}});
    auto& pending = impl_->unsummarised;
    if (std::find(pending.begin(), pending.end(), name) == pending.end()) pending.emplace_back(name);
    const bool firstOfBatch = !std::exchange(impl_->summaryDue, true);
    const double delay = impl_->summarisedBefore ? kLaterMissingSummaryDelay : kFirstMissingSummaryDelay;
    l.unlock();
    // A start asks for dozens of pictures the build has no art for: one line names them a moment later, when the
    // screens of that moment have all asked, and at the latest when the application terminates.
    logDebug("image: no picture named \"" + std::string(name) + "\"");
    if (firstOfBatch) {
      RunLoop::main().post([delay] {
        Timer::schedule(
            delay, false, [](Timer&) { ImageCatalog::shared().logMissingPictures(); }, Mode::Common);
      });
    }
    return nullptr;
  }
  if (img->name_.empty()) const_cast<Image*>(img.get())->name_ = std::string(name);
  impl_->cache.emplace(std::string(name), img);
  return img;
}

}  // namespace plat
