#include <gtest/gtest.h>

#include <cairo.h>
#include <turbojpeg.h>

#include <cmath>
#include <fstream>

#include "DrawTestSupport.h"
#include "platform/core/Journal.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/testing/Testing.h"
#include "support/TempDir.h"

using draw_test::colorNear;
using draw_test::render;
using plat::Color;
using plat::EdgeInsets;
using plat::Image;
using plat::ImageCatalog;
using plat::ImagePtr;
using plat::Journal;
using plat::Painter;
using plat::Rect;
using plat::Size;

namespace {

// PNG bytes of a small picture made with Cairo directly: red, green / blue, half-transparent white.
std::vector<uint8_t> makePng() {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2, 2);
  cairo_surface_flush(s);
  auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
  int stride = cairo_image_surface_get_stride(s) / 4;
  px[0] = 0xFFFF0000u;
  px[1] = 0xFF00FF00u;
  px[stride] = 0xFF0000FFu;
  px[stride + 1] = 0x80808080u;
  cairo_surface_mark_dirty(s);
  std::vector<uint8_t> out;
  cairo_surface_write_to_png_stream(
      s,
      [](void* c, const unsigned char* data, unsigned int n) {
        static_cast<std::vector<uint8_t>*>(c)->insert(static_cast<std::vector<uint8_t>*>(c)->end(), data, data + n);
        return CAIRO_STATUS_SUCCESS;
      },
      &out);
  cairo_surface_destroy(s);
  return out;
}

std::vector<uint8_t> makeJpeg(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> rgb;
  for (int i = 0; i < w * h; ++i) rgb.insert(rgb.end(), {r, g, b});
  tjhandle tj = tjInitCompress();
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  tjCompress2(tj, rgb.data(), w, 0, h, TJPF_RGB, &jpeg, &size, TJSAMP_444, 95, 0);
  std::vector<uint8_t> out(jpeg, jpeg + size);
  tjFree(jpeg);
  tjDestroy(tj);
  return out;
}

void writeFile(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream(p, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class ImageCatalogTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::testing::reset(); }
  void TearDown() override {
    ImageCatalog::shared().reset();
    plat::testing::reset();
  }
};

// A round picture turned about its centre covers no more than the circle its ink reaches: its farthest pixel that is
// not clear, in points.
TEST(ImageInk, ReachesAsFarAsItsFarthestPixelThatIsNotClear) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> inked;  // of 10 x 10 pixels
    double scale, radius;
  } cases[] = {
      {"clear", {}, 1, 0},
      {"a dot in the middle", {{4, 4}, {5, 5}}, 1, std::hypot(1, 1)},
      {"a dot in a corner", {{0, 9}}, 1, std::hypot(5, 5)},
      {"a dot off the middle, at two pixels a point", {{7, 5}}, 2, std::hypot(3, 1) / 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint32_t> pixels(100, 0);
    for (const auto& [x, y] : c.inked) pixels[static_cast<size_t>(y * 10 + x)] = 0x40201008u;
    const auto image = plat::Image::fromPixels(10, 10, c.scale, pixels);
    ASSERT_NE(image, nullptr);
    EXPECT_NEAR(image->inkRadius(), c.radius, 1e-9);
  }
}

TEST(ImageDecode, PngKeepsPixelsAndScale) {
  auto decoded = Image::decode(makePng(), 2);
  ASSERT_TRUE(decoded.ok()) << decoded.error().message;
  const ImagePtr& img = *decoded;
  EXPECT_EQ(img->pixelWidth(), 2);
  EXPECT_EQ(img->size(), (Size{1, 1}));
  EXPECT_TRUE(colorNear(img->pixel({0.1, 0.1}), {1, 0, 0, 1}));
  EXPECT_TRUE(colorNear(img->pixel({0.6, 0.1}), {0, 1, 0, 1}));
  EXPECT_TRUE(colorNear(img->pixel({0.1, 0.6}), {0, 0, 1, 1}));
  EXPECT_TRUE(colorNear(img->pixel({0.6, 0.6}), {1, 1, 1, 0.5}));
  EXPECT_EQ(img->pixel({5, 5}).a, 0);

  // png() gives the same pixels back.
  auto again = Image::decode(img->png());
  ASSERT_TRUE(again.ok());
  EXPECT_TRUE(colorNear((*again)->pixel({1, 1}), {1, 1, 1, 0.5}));
}

TEST(ImageEncode, PngRoundTripsEveryPixel) {
  // Rows that differ from the ones above, opaque (written as RGB) and with every alpha (written as RGBA): the
  // decoded pixels are the encoded ones, premultiplied alike.
  for (bool opaque : {true, false}) {
    const int w = 37, h = 23;
    std::vector<uint32_t> pixels(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const uint32_t a = opaque ? 255 : uint32_t(x * 7 + y * 11) % 256;
        auto channel = [&](int k) { return (uint32_t(x * 31 + y * 17 + k * 50) % 256) * a / 255; };
        pixels[size_t(y) * w + x] = a << 24 | channel(0) << 16 | channel(1) << 8 | channel(2);
      }
    }
    ImagePtr image = Image::fromPixels(w, h, 1, pixels);
    ASSERT_TRUE(image);
    auto decoded = Image::decode(image->png());
    ASSERT_TRUE(decoded.ok()) << decoded.error().message;
    ASSERT_EQ((*decoded)->pixelWidth(), w);
    ASSERT_EQ((*decoded)->pixelHeight(), h);
    int differing = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
      const uint32_t p = pixels[i], q = (*decoded)->pixels()[i];
      for (int shift = 0; shift < 32; shift += 8) {
        // Unpremultiplying and premultiplying again may round a translucent channel by one.
        const int diff = std::abs(int((p >> shift) & 0xff) - int((q >> shift) & 0xff));
        if (diff > (opaque ? 0 : 1)) ++differing;
      }
    }
    EXPECT_EQ(differing, 0) << (opaque ? "opaque" : "translucent");
  }
}

TEST(ImageDecode, JpegIsDecoded) {
  auto decoded = Image::decode(makeJpeg(8, 4, 200, 40, 40));
  ASSERT_TRUE(decoded.ok()) << decoded.error().message;
  EXPECT_EQ((*decoded)->size(), (Size{8, 4}));
  EXPECT_TRUE(colorNear((*decoded)->pixel({4, 2}), {200 / 255.0, 40 / 255.0, 40 / 255.0, 1}, 0.03));
}

TEST(ImageDecode, BrokenOrHugeDataIsRefusedWithAnError) {
  auto png = makePng();
  std::vector<uint8_t> truncated(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
  std::vector<uint8_t> scrambled = png;
  for (size_t i = 41; i < scrambled.size() - 12; ++i) scrambled[i] ^= 0x5A;
  std::vector<uint8_t> huge = png;
  huge[16] = 0, huge[17] = 0, huge[18] = 0x4E, huge[19] = 0x20;  // 20000 pixels wide
  auto jpeg = makeJpeg(8, 8, 0, 0, 0);
  std::vector<uint8_t> brokenJpeg(jpeg.begin(), jpeg.begin() + 20);
  std::vector<uint8_t> text{'h', 'e', 'l', 'l', 'o'};

  for (const auto& [name, bytes] :
       std::vector<std::pair<std::string, std::vector<uint8_t>>>{{"truncated", truncated},
                                                                 {"scrambled", scrambled},
                                                                 {"huge", huge},
                                                                 {"broken jpeg", brokenJpeg},
                                                                 {"text", text},
                                                                 {"empty", {}}}) {
    auto result = Image::decode(bytes);
    ASSERT_FALSE(result.ok()) << name;
    EXPECT_EQ(result.error().domain, "image") << name;
    EXPECT_FALSE(result.error().message.empty()) << name;
  }
  EXPECT_NE(Image::decode(huge).error().message.find("refused"), std::string::npos);
}

TEST(ImageFilters, TintByPixel) {
  auto img = Image::solid({1, 0.5, 0.2, 1}, {2, 2});
  EXPECT_TRUE(colorNear(img->tinted({0.5, 0.5, 1, 0.1})->pixel({1, 1}), {0.5, 0.25, 0.2, 1}));

  // Source-atop: every visible pixel takes the colour at its own opacity; clear pixels stay clear.
  auto half = Image::solid({1, 0, 0, 0.5}, {2, 2});
  EXPECT_TRUE(colorNear(half->tinted({0, 1, 0, 1}, plat::TintMode::SourceAtop)->pixel({1, 1}), {0, 1, 0, 0.5}));
  auto clear = Image::transparent({2, 2});
  EXPECT_EQ(clear->tinted({0, 1, 0, 1}, plat::TintMode::SourceAtop)->pixel({1, 1}).a, 0);
}

// Every channel value, each rounded to the nearest step with halves going up: a tint by half maps v to (v + 1) / 2,
// and half of red over an opaque pixel gives 127.5 + v / 2.
TEST(ImageFilters, TintRoundsEveryChannelValueHalfUp) {
  std::vector<uint32_t> pixels;
  for (uint32_t v = 0; v < 256; ++v) pixels.push_back(0xFF000000u | v << 16 | (255 - v) << 8 | v);
  auto img = Image::fromPixels(256, 1, 1, pixels);
  ASSERT_TRUE(img);
  const auto halvedImage = img->tinted({0.5, 0.5, 0.5, 1});
  const auto atopImage = img->tinted({1, 0, 0, 0.5}, plat::TintMode::SourceAtop);
  const uint32_t* halved = halvedImage->pixels();
  const uint32_t* atop = atopImage->pixels();
  for (uint32_t v = 0; v < 256; ++v) {
    EXPECT_EQ(halved[v], 0xFF000000u | (v + 1) / 2 << 16 | (256 - v) / 2 << 8 | (v + 1) / 2) << v;
    EXPECT_EQ(atop[v], 0xFF000000u | (128 + v / 2) << 16 | (256 - v) / 2 << 8 | (v + 1) / 2) << v;
  }
}

TEST(ImageFilters, ColorControlsAndMatrix) {
  struct Case {
    const char* name;
    Color in;
    plat::ColorControls controls;
    Color expected;
  } cases[] = {
      {"greyscale", {1, 0, 0, 1}, {0, 0, 1}, {0.2125, 0.2125, 0.2125, 1}},
      {"faded", {1, 0, 0, 1}, {0.15, 0, 1}, {0.2125 + 0.15 * 0.7875, 0.2125 * 0.85, 0.2125 * 0.85, 1}},
      {"brighter", {0.5, 0.5, 0.5, 1}, {1, 0.1, 1}, {0.6, 0.6, 0.6, 1}},
      {"contrast", {0.6, 0.4, 0.5, 1}, {1, 0, 2}, {0.7, 0.3, 0.5, 1}},
      {"keeps alpha", {0, 1, 0, 0.5}, {0, 0, 1}, {0.7154, 0.7154, 0.7154, 0.5}},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(colorNear(Image::solid(c.in, {1, 1})->adjusted(c.controls)->pixel({0, 0}), c.expected)) << c.name;

  plat::ColorMatrix swap;
  swap.r = {0, 0, 1, 0};
  swap.b = {1, 0, 0, 0};
  swap.bias = {0, 0.25, 0, 0};
  EXPECT_TRUE(colorNear(Image::solid({1, 0, 0.5, 1}, {1, 1})->transformed(swap)->pixel({0, 0}), {0.5, 0.25, 1, 1}));
}

TEST(ImageFilters, RotateAndResize) {
  // A 20 x 10 picture, left half red and right half blue.
  auto img = render({20, 10}, [](Painter& p) {
    p.fillRect(Rect(0, 0, 10, 10), {1, 0, 0, 1});
    p.fillRect(Rect(10, 0, 10, 10), {0, 0, 1, 1});
  });
  auto quarter = img->rotated(90);
  EXPECT_EQ(quarter->size(), (Size{10, 20}));
  EXPECT_TRUE(colorNear(quarter->pixel({5, 2}), {1, 0, 0, 1}));  // clockwise: the left end goes to the top
  EXPECT_TRUE(colorNear(quarter->pixel({5, 18}), {0, 0, 1, 1}));
  auto mirrored = img->rotated(0, true);
  EXPECT_TRUE(colorNear(mirrored->pixel({2, 5}), {0, 0, 1, 1}));
  auto diagonal = img->rotated(45);
  EXPECT_NEAR(diagonal->size().width, 30 / std::sqrt(2.0), 1);

  auto wide = img->resized({40, 5});
  EXPECT_EQ(wide->size(), (Size{40, 5}));
  EXPECT_TRUE(colorNear(wide->pixel({35, 2}), {0, 0, 1, 1}));
}

TEST(ImageFilters, DrawnMuchSmallerItIsFilteredOnceAndKeepsItsOwnPixels) {
  // Pixel-wide black and white stripes: filtered down they average to grey, sampled they would stay black or white.
  auto stripes = render({40, 40}, [](Painter& p) {
    p.fillRect(Rect(0, 0, 40, 40), {1, 1, 1, 1});
    for (int x = 0; x < 40; x += 2) p.fillRect(Rect(x, 0, 1, 40), {0, 0, 0, 1});
  });
  auto drawSmall = [](const Image& img, double side) {
    return render({side, side}, [&](Painter& p) { p.drawImage(img, Rect(0, 0, side, side)); });
  };
  auto first = drawSmall(*stripes, 10);
  EXPECT_TRUE(colorNear(first->pixel({5, 5}), {0.5, 0.5, 0.5, 1}, 0.1));
  // Another size in between, then the first again: the same picture.
  drawSmall(*stripes, 7);
  auto again = drawSmall(*stripes, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) ASSERT_EQ(first->pixel({x + 0.5, y + 0.5}), again->pixel({x + 0.5, y + 0.5}));
  // A picture derived from it starts as a copy; it must not show the source's kept copy.
  auto red = stripes->tinted({1, 0, 0, 1});
  EXPECT_TRUE(colorNear(drawSmall(*red, 10)->pixel({5, 5}), {0.5, 0, 0, 1}, 0.1));
}

// A card is drawn when its pixels are first read, and looks as one drawn at once; the same name and size give
// the same picture while it is in use.
TEST(ImagePlaceholder, DrawnWhenFirstReadAndSharedByNameAndSize) {
  const Size size{40, 20};
  auto card = Image::placeholder("shelf_lamp", size);
  EXPECT_EQ(Image::placeholder("shelf_lamp", size), card);
  EXPECT_NE(Image::placeholder("shelf_lamp", {40, 21}), card);
  EXPECT_NE(Image::placeholder("shelf_lamp_on", size), card);
  EXPECT_EQ(card->size(), size);
  EXPECT_FALSE(card->isDrawn());

  auto atOnce = render(
      size,
      [&](Painter& p) {
        Image::drawPlaceholder(p, "shelf_lamp", Rect({0, 0}, size));
      },
      2);
  ASSERT_EQ(card->pixelWidth(), atOnce->pixelWidth());
  ASSERT_EQ(card->pixelHeight(), atOnce->pixelHeight());
  EXPECT_TRUE(std::equal(card->pixels(), card->pixels() + size_t(card->pixelWidth()) * size_t(card->pixelHeight()),
                         atOnce->pixels()));
  EXPECT_TRUE(card->isDrawn());
  // A copy made before the drawing shares it.
  // Shown at another size (here stretched to twice its width), it is drawn again there rather than its pixels
  // stretched: as sharp as a card drawn for that size.
  auto shown = render(
      {80, 20}, [&](Painter& p) { p.drawImage(*card, Rect(0, 0, 80, 20)); }, 2);
  auto drawnThere = render(
      {80, 20},
      [&](Painter& p) {
        p.scale(2, 1);
        Image::drawPlaceholder(p, "shelf_lamp", Rect({0, 0}, size));
      },
      2);
  EXPECT_TRUE(std::equal(shown->pixels(), shown->pixels() + size_t(shown->pixelWidth()) * size_t(shown->pixelHeight()),
                         drawnThere->pixels()));

  auto capped = Image::placeholder("shelf_lamp_cap", size);
  auto resizable = capped->resizable({2, 2, 2, 2});
  EXPECT_GT(resizable->pixel({20, 10}).a, 0.9);
  EXPECT_TRUE(capped->isDrawn());
}

// The opaque middle of a picture: what it hides wherever it is drawn, in points, inset as far from every side.
TEST(ImageOpaqueCore, IsTheMiddleInWhichEveryPixelIsOpaque) {
  const Color red{1, 0, 0, 1};
  const auto withPixel = [&](int x, int y, uint32_t argb) {
    std::vector<uint32_t> pixels(20 * 10, 0xffff0000);
    pixels[static_cast<size_t>(y) * 20 + static_cast<size_t>(x)] = argb;
    return Image::fromPixels(20, 10, 2, std::move(pixels));
  };
  struct Case {
    const char* what;
    ImagePtr image;
    Rect core;
  } cases[] = {
      {"wholly opaque", Image::solid(red, {10, 5}, 2), Rect(0, 0, 10, 5)},
      {"a clear corner", withPixel(0, 0, 0), Rect(0.5, 0.5, 9, 4)},
      {"a half-clear pixel two in from the right", withPixel(17, 5, 0x80800000), Rect(1.5, 1.5, 7, 2)},
      {"a clear pixel in the middle", withPixel(10, 5, 0), Rect()},
      {"wholly clear", Image::transparent({10, 5}, 2), Rect()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.image->opaqueCore(), c.core);
  }
  // A card's rounded corners are left out; its middle is opaque.
  const Rect card = Image::placeholder("opaque_core_card", {60, 40})->opaqueCore();
  EXPECT_TRUE(card.contains(Rect(5, 5, 50, 30)));
  EXPECT_FALSE(card.contains(Rect(0, 0, 60, 40)));
}

TEST(ImageNineSlice, CornersKeepTheirSize) {
  // 30 x 30: red corners of 10, green edges, blue centre.
  auto source = render({30, 30}, [](Painter& p) {
    p.fillRect(Rect(0, 0, 30, 30), {0, 1, 0, 1});
    p.fillRect(Rect(10, 10, 10, 10), {0, 0, 1, 1});
    for (double x : {0, 20})
      for (double y : {0, 20}) p.fillRect(Rect(x, y, 10, 10), {1, 0, 0, 1});
  });
  for (auto mode : {plat::ResizeMode::Stretch, plat::ResizeMode::Tile}) {
    auto sliced = source->resizable(EdgeInsets{10, 10, 10, 10}, mode);
    ASSERT_TRUE(sliced->caps());
    auto out = render({90, 60}, [&](Painter& p) { p.drawImage(*sliced, Rect(0, 0, 90, 60)); });
    const char* name = mode == plat::ResizeMode::Tile ? "tile" : "stretch";
    for (plat::Point corner : {plat::Point{5, 5}, {85, 5}, {5, 55}, {85, 55}, {9, 9}, {81, 51}})
      EXPECT_TRUE(colorNear(out->pixel(corner), {1, 0, 0, 1})) << name << " " << corner.x << "," << corner.y;
    EXPECT_TRUE(colorNear(out->pixel({12, 5}), {0, 1, 0, 1})) << name;
    EXPECT_TRUE(colorNear(out->pixel({45, 5}), {0, 1, 0, 1})) << name;
    EXPECT_TRUE(colorNear(out->pixel({5, 30}), {0, 1, 0, 1})) << name;
    EXPECT_TRUE(colorNear(out->pixel({45, 30}), {0, 0, 1, 1})) << name;
  }
  // Without caps the whole picture is scaled.
  auto plain = render({90, 60}, [&](Painter& p) { p.drawImage(*source, Rect(0, 0, 90, 60)); });
  EXPECT_TRUE(colorNear(plain->pixel({25, 15}), {1, 0, 0, 1}));
}

TEST_F(ImageCatalogTest, ListedPicturesWithoutFilesArePlaceholders) {
  ImageCatalog::shared().setForTesting({{"pot_big", Size{40, 20}}});
  auto img = Image::named("pot_big");
  ASSERT_NE(img, nullptr);
  EXPECT_TRUE(img->isPlaceholder());
  EXPECT_EQ(img->name(), "pot_big");
  EXPECT_EQ(img->size(), (Size{40, 20}));
  EXPECT_GT(img->pixel({20, 2}).a, 0.9);        // an opaque card
  EXPECT_EQ(Image::named("pot_big.png"), img);  // cached, extension ignored
  EXPECT_EQ(Journal::shared().count("image", "placeholder"), 1u);
  EXPECT_EQ(Journal::shared().count("image", "missing"), 0u);

  // Different names get different tints.
  auto other = Image::placeholder("lamp", Size{40, 20});
  EXPECT_FALSE(colorNear(other->pixel({20, 2}), img->pixel({20, 2}), 0.01));
}

TEST_F(ImageCatalogTest, UnknownNamesAreMissingAndReportedOnce) {
  ImageCatalog::shared().setForTesting({});
  EXPECT_EQ(Image::named("ted_vip_hat_11"), nullptr);
  EXPECT_EQ(Image::named("ted_vip_hat_11"), nullptr);
  EXPECT_EQ(Image::named("../secret"), nullptr);
  auto missing = Journal::shared().entries("image");
  ASSERT_EQ(missing.size(), 2u);
  EXPECT_EQ(missing[0].name, "missing");
  EXPECT_EQ(*missing[0].args.at("name").getIf<std::string>(), "ted_vip_hat_11");
}

// Dozens of pictures without art at every start: one warning names them a moment later, not one line each.
TEST_F(ImageCatalogTest, MissingPicturesAreSummedUpInOneLineAMomentLater) {
  ImageCatalog::shared().setForTesting({});
  plat::LogCapture capture;
  auto warnings = [&] {
    std::vector<std::string> found;
    for (const auto& line : capture.lines()) {
      if (line.level >= plat::LogLevel::Warning) found.push_back(line.message);
    }
    return found;
  };
  for (const char* name : {"bg_a", "bg_b", "bg_a", "bg_c", "bg_d", "bg_e", "bg_f", "bg_g"}) Image::named(name);
  // A picture asked for with a placeholder in its place shows: it is not among them.
  EXPECT_NE(Image::namedOrPlaceholder("bg_shown", {10, 10}), nullptr);
  plat::RunLoop::main().advance(1);
  EXPECT_TRUE(warnings().empty());
  EXPECT_TRUE(capture.contains("no picture named \"bg_g\""));  // each name alone is a debug line
  plat::RunLoop::main().advance(2);
  EXPECT_EQ(warnings(), std::vector<std::string>{"image: 7 pictures are missing and draw as nothing: bg_a, bg_b, bg_c, "
                                                 "bg_d, bg_e and 2 more (the setting log.verbose lists each as it is "
                                                 "asked for)"});

  // Later screens' missing pictures share a line a minute later; one asked for again is not named again.
  Image::named("bg_a");
  Image::named("pot_h");
  plat::RunLoop::main().advance(30);
  Image::named("pot_i");
  plat::RunLoop::main().advance(29);
  EXPECT_EQ(warnings().size(), 1u);
  plat::RunLoop::main().advance(2);
  ASSERT_EQ(warnings().size(), 2u);
  EXPECT_EQ(warnings()[1],
            "image: 2 more pictures are missing and draw as nothing: pot_h, pot_i (the setting log.verbose "
            "lists each as it is asked for)");

  // The application's end names what is still unsaid.
  Image::named("pot_j");
  ImageCatalog::shared().logMissingPictures();
  ASSERT_EQ(warnings().size(), 3u);
  EXPECT_NE(warnings()[2].find(": pot_j ("), std::string::npos);
}

TEST_F(ImageCatalogTest, FramesStopAtTheFirstGap) {
  ImageCatalog::shared().setForTesting(
      {{"walk0", {10, 10}}, {"walk1", {10, 10}}, {"walk3", {10, 10}}, {"pic_rasta1", {5, 5}}, {"pic_rasta2", {5, 5}}});
  auto walk = Image::frames("walk");
  ASSERT_EQ(walk.size(), 2u);
  EXPECT_EQ(walk[1]->name(), "walk1");
  EXPECT_EQ(Image::frames("pic_rasta").size(), 2u);  // numbered from 1 when there is no 0
  EXPECT_TRUE(Image::frames("nothing").empty());
  EXPECT_EQ(Image::frames("walk", 3).size(), 1u);
  EXPECT_EQ(Journal::shared().count("image", "missing"), 0u);  // looking for the end is no request
}

TEST_F(ImageCatalogTest, LoadsFilesAndTheListFromAFolder) {
  testing_support::TempDir dir;
  writeFile(dir / "leaf.png", makePng());
  writeFile(dir / "bud@2x.png", makePng());
  writeFile(dir / "avatar.jpg", makeJpeg(4, 4, 0, 0, 255));
  writeFile(dir / "broken.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 1, 2, 3});
  std::ofstream(dir / "catalog.txt") << "# art that ships no file\nbg_room 375x667\nbad line here\nnegative -3x4\n"
                                     << "  half\t2.5x1.5   # a note\nthree 3x4x5\nspaced 3 x4\nextra 3x4 more\n"
                                     << "endless infx4\nnoside x4\nhuge 3x99999999\n";
  ImageCatalog::shared().load(dir.path());

  auto leaf = Image::named("leaf");
  ASSERT_NE(leaf, nullptr);
  EXPECT_FALSE(leaf->isPlaceholder());
  EXPECT_EQ(leaf->size(), (Size{2, 2}));
  EXPECT_EQ(Image::named("bud")->scale(), 2);
  EXPECT_EQ(Image::named("bud")->size(), (Size{1, 1}));
  EXPECT_TRUE(colorNear(Image::named("avatar")->pixel({1, 1}), {0, 0, 1, 1}, 0.03));
  EXPECT_EQ(ImageCatalog::shared().declaredSize("bg_room"), (Size{375, 667}));
  EXPECT_TRUE(Image::named("bg_room")->isPlaceholder());
  EXPECT_EQ(ImageCatalog::shared().declaredSize("half"), (Size{2.5, 1.5}));
  for (const char* refused : {"negative", "three", "spaced", "extra", "endless", "noside", "huge"}) {
    EXPECT_FALSE(ImageCatalog::shared().contains(refused)) << refused;
  }
  // A file that does not decode still exists: a placeholder stands in, with the reason journalled.
  auto broken = Image::named("broken");
  ASSERT_NE(broken, nullptr);
  EXPECT_TRUE(broken->isPlaceholder());
  auto entries = Journal::shared().entries("image");
  ASSERT_FALSE(entries.empty());
  EXPECT_NE(entries.back().args.find("reason"), entries.back().args.end());
}

}  // namespace
