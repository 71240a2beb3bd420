#include <gtest/gtest.h>

#include <cairo.h>
#include <algorithm>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "DrawTestSupport.h"
#include "platform/draw/Painter.h"

using draw_test::colorNear;
using draw_test::render;
using plat::BlendMode;
using plat::Color;
using plat::Painter;
using plat::Path;
using plat::Point;
using plat::Rect;
using plat::Size;
using plat::StrokeStyle;

TEST(PainterBlend, EachModeCombinesInsideTheShapeOnly) {
  struct Case {
    const char* name;
    BlendMode mode;
    Color dst, src, expected;
  } cases[] = {
      {"normal", BlendMode::Normal, {1, 0, 0, 1}, {0, 0, 1, 0.5}, {0.5, 0, 0.5, 1}},
      {"multiply", BlendMode::Multiply, {1, 0.5, 0.5, 1}, {0.5, 1, 0.5, 1}, {0.5, 0.5, 0.25, 1}},
      {"screen", BlendMode::Screen, {0.5, 0, 0, 1}, {0.5, 0, 0, 1}, {0.75, 0, 0, 1}},
      {"lighten", BlendMode::Lighten, {0.2, 0.8, 0.2, 1}, {0.6, 0.4, 0.2, 1}, {0.6, 0.8, 0.2, 1}},
      {"darken", BlendMode::Darken, {0.2, 0.8, 0.2, 1}, {0.6, 0.4, 0.2, 1}, {0.2, 0.4, 0.2, 1}},
      {"source atop", BlendMode::SourceAtop, {1, 0, 0, 0.5}, {0, 0, 1, 1}, {0, 0, 1, 0.5}},
      {"source in", BlendMode::SourceIn, {1, 0, 0, 0.5}, {0, 0, 1, 1}, {0, 0, 1, 0.5}},
      {"source out", BlendMode::SourceOut, {1, 0, 0, 0.5}, {0, 0, 1, 1}, {0, 0, 1, 0.5}},
      {"destination in", BlendMode::DestinationIn, {1, 0, 0, 1}, {0, 0, 1, 0.5}, {1, 0, 0, 0.5}},
      {"copy", BlendMode::Copy, {1, 0, 0, 1}, {0, 0, 1, 0.5}, {0, 0, 1, 0.5}},
      {"clear", BlendMode::Clear, {1, 0, 0, 1}, {0, 0, 1, 1}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    auto img = render({4, 4}, [&](Painter& p) {
      p.fillRect(Rect(0, 0, 4, 4), c.dst);
      p.setBlendMode(c.mode);
      p.fill(Path::rect(Rect(0, 0, 2, 4)), c.src);
    });
    EXPECT_TRUE(colorNear(img->pixel({1, 1}), c.expected)) << c.name;
    EXPECT_TRUE(colorNear(img->pixel({3, 1}), c.dst)) << c.name << ": outside the shape";
  }
}

TEST(PainterBlend, ImagesBlendInsideTheirRectangle) {
  auto blue = plat::Image::solid(Color{0, 0, 1, 1}, {2, 2});
  auto img = render({4, 4}, [&](Painter& p) {
    p.fillRect(Rect(0, 0, 4, 4), Color{1, 0, 0, 0.5});
    p.drawImage(*blue, Rect(0, 0, 2, 4), 1, BlendMode::SourceIn);
  });
  EXPECT_TRUE(colorNear(img->pixel({1, 1}), {0, 0, 1, 0.5}));
  EXPECT_TRUE(colorNear(img->pixel({3, 1}), {1, 0, 0, 0.5}));
}

// A picture placed between pixels at its own size comes out pixel for pixel from the nearest whole pixel, not blended
// with its neighbours; two that meet between pixels still meet.
TEST(PainterImage, AtItsOwnSizeBetweenPixelsIsCopiedPixelForPixel) {
  std::vector<uint32_t> pixels;
  for (uint32_t y = 0; y < 4; ++y)
    for (uint32_t x = 0; x < 4; ++x) pixels.push_back(0xff000000u | (x * 60) << 16 | (y * 60) << 8 | 0x20);
  const auto picture = plat::Image::fromPixels(4, 4, 1, pixels);
  const auto img = render({12, 10}, [&](Painter& p) {
    p.fillRect(Rect(0, 0, 12, 10), Color::white());
    p.drawImage(*picture, Rect(3.3, 2.6, 4, 4));
  });
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(img->pixels()[(y + 3) * 12 + x + 3], pixels[size_t(y * 4 + x)]) << x << "," << y;
  EXPECT_TRUE(colorNear(img->pixel({2.5, 4.5}), Color::white()));
  EXPECT_TRUE(colorNear(img->pixel({7.5, 4.5}), Color::white()));

  const auto blue = plat::Image::solid(Color{0, 0, 1, 1}, {5, 4});
  const auto met = render({12, 4}, [&](Painter& p) {
    p.fillRect(Rect(0, 0, 12, 4), Color::white());
    p.drawImage(*blue, Rect(0.5, 0, 5, 4));
    p.drawImage(*blue, Rect(5.5, 0, 5, 4));
  });
  for (double x = 1.5; x < 10.5; ++x) EXPECT_TRUE(colorNear(met->pixel({x, 2}), Color{0, 0, 1, 1})) << x;
}

// A turned picture is drawn through a copy turned once and kept with the picture: it shows turned, at its alpha, and
// the same turn drawn again (whenever what lies over or under it is drawn) copies the kept turn.
TEST(PainterImage, ATurnedPictureIsTurnedOnceAndCopiedWhileItsTurnHolds) {
  // Red on the left, blue on the right.
  std::vector<uint32_t> pixels;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) pixels.push_back(x < 10 ? 0xffff0000u : 0xff0000ffu);
  const auto picture = plat::Image::fromPixels(20, 20, 1, pixels);
  const Rect place(-10, -10, 20, 20);
  plat::AffineTransform quarter;
  auto turned = [&](double radians, double alpha) {
    return render({40, 40}, [&](Painter& p) {
      p.fillRect(Rect(0, 0, 40, 40), Color::white());
      p.translate(20, 20);
      p.rotate(radians);
      if (radians == M_PI / 2) quarter = p.transform();
      p.drawImage(*picture, place, alpha);
    });
  };
  // A quarter turn clockwise puts the left half on top.
  const auto up = turned(M_PI / 2, 1);
  EXPECT_TRUE(colorNear(up->pixel({20, 13}), {1, 0, 0, 1}));
  EXPECT_TRUE(colorNear(up->pixel({20, 27}), {0, 0, 1, 1}));
  EXPECT_TRUE(colorNear(up->pixel({5, 5}), Color::white()));
  EXPECT_TRUE(colorNear(turned(M_PI / 2, 0.5)->pixel({20, 27}), {0.5, 0.5, 1, 1}));
  const auto kept = picture->turned(quarter, place, Rect(10, 10, 20, 20), [] {
    ADD_FAILURE() << "turned again";
    return plat::Image::Turned{};
  });
  ASSERT_NE(kept.picture, nullptr);
  // Partly off the picture drawn on, only the part on it is turned.
  const auto cut = render({25, 40}, [&](Painter& p) {
    p.translate(20, 20);
    p.rotate(M_PI / 2);
    p.drawImage(*picture, place);
  });
  EXPECT_TRUE(colorNear(cut->pixel({20, 13}), {1, 0, 0, 1}));
  const auto part = picture->turned(quarter, place, Rect(10, 10, 15, 20), [] {
    ADD_FAILURE() << "turned again";
    return plat::Image::Turned{};
  });
  ASSERT_NE(part.picture, nullptr);
  EXPECT_EQ(part.picture->pixelWidth(), 15);

  // An eighth of a turn: the square stands on a corner, its edges softened by a pixel, and covers its own area.
  const auto corner = turned(M_PI / 4, 1);
  EXPECT_TRUE(colorNear(corner->pixel({20, 8}), {1, 0, 0, 1}));
  EXPECT_TRUE(colorNear(corner->pixel({32, 20}), {0, 0, 1, 1}));
  EXPECT_TRUE(colorNear(corner->pixel({8, 8}), Color::white()));
  double white = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) white += corner->pixel({x + 0.5, y + 0.5}).g;
  EXPECT_NEAR(40 * 40 - white, 400, 8);
}

// A picture that looks the same at every quarter turn (a cross of four spokes), drawn turned by a quarter and a bit,
// comes out as turned by the bit alone, pixel for pixel, from the same kept copy: a turn that goes round and round
// in steps is turned a few times, once a look. A turn that skews it keeps the whole turn.
TEST(PainterImage, APictureAlikeAtAFoldOfATurnIsTurnedByLessThanAFold) {
  const auto cross = render({20, 20}, [](Painter& p) {
                       p.fillRect(Rect(8, 0, 4, 20), Color{1, 0, 0, 1});
                       p.fillRect(Rect(0, 8, 20, 4), Color{1, 0, 0, 1});
                     })->withTurnSymmetry(4);
  ASSERT_NE(cross, nullptr);
  const Rect place(-10, -10, 20, 20);
  std::vector<plat::AffineTransform> drawnWith;
  auto turned = [&](double radians) {
    return render({40, 40}, [&](Painter& p) {
      p.translate(20, 20);
      p.rotate(radians);
      drawnWith.push_back(p.transform());
      p.drawImage(*cross, place);
    });
  };
  for (const double bit : {0.2, 0.5}) {
    SCOPED_TRACE(bit);
    const auto least = turned(bit);
    for (const double folds : {1.0, 2.0, -1.0}) {
      EXPECT_EQ(std::memcmp(turned(bit + folds * M_PI / 2)->pixels(), least->pixels(), 40 * 40 * 4), 0)
          << folds << " quarter turns more";
    }
  }
  EXPECT_TRUE(plat::Image::placesAlike(Painter::leastTurn(*cross, drawnWith[1], place), drawnWith[0], place));
  const plat::AffineTransform skewed = drawnWith[1].then(plat::AffineTransform::scale(1, 2));
  EXPECT_EQ(Painter::leastTurn(*cross, skewed, place), skewed);
  EXPECT_EQ(Painter::leastTurn(*cross->withTurnSymmetry(1), drawnWith[1], place), drawnWith[1]);
}

TEST(PainterGradient, ExtendsOnlyTheChosenSides) {
  struct Case {
    bool before, after;
    Color left, right;
  };
  const Color green{0, 1, 0, 1}, black{0, 0, 0, 1}, white{1, 1, 1, 1};
  Case cases[] = {
      {true, true, black, white},
      {true, false, black, green},
      {false, true, green, white},
      {false, false, green, green},
  };
  auto gradient = plat::Gradient::of({black, white});
  for (const auto& c : cases) {
    auto img = render({100, 10}, [&](Painter& p) {
      p.fillRect(Rect(0, 0, 100, 10), green);
      p.fillLinearGradient(Path::rect(Rect(0, 0, 100, 10)), gradient, {25, 0}, {75, 0}, c.before, c.after);
    });
    std::string which = std::to_string(c.before) + "/" + std::to_string(c.after);
    EXPECT_TRUE(colorNear(img->pixel({10, 5}), c.left)) << which;
    EXPECT_TRUE(colorNear(img->pixel({90, 5}), c.right)) << which;
    EXPECT_TRUE(colorNear(img->pixel({50, 5}), {0.5, 0.5, 0.5, 1}, 0.03)) << which;
  }
}

TEST(PainterGradient, ExtensionFollowsADiagonalAxis) {
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  // From the top-left corner towards the centre, extended after only: nothing above-left of the start line.
  auto img = render({40, 40}, [&](Painter& p) {
    p.fillLinearGradient(Path::rect(Rect(0, 0, 40, 40)), plat::Gradient::of({red, blue}), {10, 10}, {20, 20}, false,
                         true);
  });
  EXPECT_EQ(img->pixel({2, 2}).a, 0);
  EXPECT_TRUE(colorNear(img->pixel({35, 35}), blue));
  EXPECT_TRUE(colorNear(img->pixel({38, 20}), blue));  // past the end along the axis, though off it
}

TEST(PainterShadow, FallsOffsetUnderTheContent) {
  for (double scale : {1.0, 2.0}) {
    auto img = render(
        {40, 40},
        [&](Painter& p) {
          p.beginShadow({5, 5}, 0, Color::black());
          p.fillRect(Rect(10, 10, 10, 10), Color{1, 0, 0, 1});
          p.endShadow();
        },
        scale);
    EXPECT_TRUE(colorNear(img->pixel({12, 12}), {1, 0, 0, 1})) << scale;
    EXPECT_TRUE(colorNear(img->pixel({22, 22}), {0, 0, 0, 1})) << scale;  // offset in points at any scale
    EXPECT_TRUE(colorNear(img->pixel({22, 17}), {0, 0, 0, 1})) << scale;
    EXPECT_EQ(img->pixel({22, 12}).a, 0) << scale;
    EXPECT_EQ(img->pixel({26, 26}).a, 0) << scale;
    EXPECT_EQ(img->pixel({8, 8}).a, 0) << scale;
  }
}

TEST(PainterShadow, BlurSoftensTheEdgeAndSpreads) {
  auto img = render({60, 60}, [&](Painter& p) {
    p.beginShadow({0, 10}, 6, Color::black());
    p.fillRect(Rect(20, 10, 20, 20), Color::white());
    p.endShadow();
  });
  double deep = img->pixel({30, 30}).a, edge = img->pixel({30, 40}).a, beyond = img->pixel({30, 43}).a;
  EXPECT_GT(deep, 0.9);
  EXPECT_GT(edge, 0.2);
  EXPECT_LT(edge, 0.8);
  EXPECT_GT(beyond, 0);
  EXPECT_LT(beyond, edge);
}

// A rounded rectangle filled or outlined through its kept picture: the pixels of the filled path, within a level of
// the stroked one, and the same every time: the first (a fill drawn as the path), the second (its picture made) and
// after (reused), at whole and broken pixels, under alpha, a clip and a turn.
TEST(PainterRoundedRect, GivesThePixelsOfThePathEveryTime) {
  struct Case {
    const char* name;
    double scale;
    Rect rect;
    double radius;
    std::function<void(Painter&)> setUp;
  } cases[] = {
      {"whole pixels", 2, Rect(3, 4, 41, 23), 8, [](Painter&) {}},
      {"broken pixels", 1.38, Rect(3.3, 4.7, 40.2, 22.9), 7.5, [](Painter&) {}},
      {"a radius above half the height", 1, Rect(2.5, 2.25, 45, 9), 6, [](Painter&) {}},
      {"under alpha", 1.5, Rect(5, 5, 37, 21), 4, [](Painter& p) { p.setAlpha(0.6); }},
      {"clipped", 2, Rect(1, 1, 43, 27), 9, [](Painter& p) { p.clipRect(Rect(10.5, 0, 20, 30)); }},
      {"turned", 1, Rect(10, 10, 30, 14), 5, [](Painter& p) { p.rotate(0.3); }},
  };
  // The largest difference of a channel between two pictures of the same size.
  auto farthest = [](const plat::ImagePtr& a, const plat::ImagePtr& b) {
    int most = 0;
    const size_t count = size_t(a->pixelWidth()) * size_t(a->pixelHeight());
    for (size_t i = 0; i < count; ++i)
      for (int shift = 0; shift < 32; shift += 8)
        most = std::max(most, std::abs(int((a->pixels()[i] >> shift) & 0xff) - int((b->pixels()[i] >> shift) & 0xff)));
    return most;
  };
  for (const double line : {0.0, 2.0, 3.5})
    for (const Color card : {Color{0.16, 0.24, 0.35, 0.85}, Color{0.35, 0.86, 0.35, 1}})
      for (const auto& c : cases) {
        auto draw = [&](bool kept) {
          return render(
              {50, 32},
              [&](Painter& p) {
                p.fillRect(Rect(0, 0, 50, 32), Color{0.9, 0.5, 0.1, 0.7});
                c.setUp(p);
                StrokeStyle style;
                style.width = line;
                if (kept && line > 0) {
                  p.strokeRoundedRect(c.rect, c.radius, line, card);
                } else if (kept) {
                  p.fillRoundedRect(c.rect, c.radius, card);
                } else if (line > 0) {
                  p.stroke(Path::roundedRect(c.rect, c.radius), card, style);
                } else {
                  p.fill(Path::roundedRect(c.rect, c.radius), card);
                }
              },
              c.scale);
        };
        const auto path = draw(false);
        const auto first = draw(true);
        ASSERT_EQ(first->pixelWidth() * first->pixelHeight(), path->pixelWidth() * path->pixelHeight());
        EXPECT_LE(farthest(first, path), line > 0 ? 1 : 0) << c.name << ", line " << line << ", alpha " << card.a;
        for (int time = 2; time <= 3; ++time)
          EXPECT_EQ(farthest(draw(true), first), 0)
              << c.name << ", line " << line << ", alpha " << card.a << ", time " << time;
      }
}

TEST(PainterLayer, CompositesAsOnePictureWithItsAlpha) {
  auto img = render({30, 10}, [&](Painter& p) {
    p.beginLayer(0.5);
    p.fillRect(Rect(0, 0, 20, 10), Color{1, 0, 0, 1});
    p.fillRect(Rect(10, 0, 20, 10), Color{1, 0, 0, 1});
    p.endLayer();
  });
  // The overlap is no darker than the rest: the layer's alpha applies once.
  EXPECT_TRUE(colorNear(img->pixel({15, 5}), {1, 0, 0, 0.5}));
  EXPECT_TRUE(colorNear(img->pixel({5, 5}), {1, 0, 0, 0.5}));
}

TEST(PainterState, AlphaClipAndTransformAreSavedAndRestored) {
  auto img = render({40, 40}, [&](Painter& p) {
    {
      Painter::Saved saved(p);
      p.setAlpha(0.5);
      p.translate(20, 0);
      Point triangle[] = {{0, 0}, {20, 0}, {0, 20}};
      Path clip;
      clip.addPolygon(triangle);
      p.clip(clip);
      p.fillRect(Rect(0, 0, 20, 20), Color{0, 0, 1, 1});
    }
    p.restore();  // a stray restore changes nothing
    p.fillRect(Rect(0, 30, 10, 10), Color{0, 1, 0, 1});
  });
  EXPECT_TRUE(colorNear(img->pixel({22, 2}), {0, 0, 1, 0.5}));
  EXPECT_EQ(img->pixel({38, 18}).a, 0);  // cut by the triangle
  EXPECT_EQ(img->pixel({2, 2}).a, 0);    // the translation ended with the save
  EXPECT_TRUE(colorNear(img->pixel({5, 35}), {0, 1, 0, 1}));
}

TEST(PainterState, UnfinishedLayersAreClosedWhenThePainterEnds) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10);
  cairo_t* cr = cairo_create(surface);
  {
    Painter p(cr);
    p.save();
    p.beginShadow({1, 1}, 0, Color::black());
    p.beginRoundedClip(Rect(0, 0, 8, 8), 2);
    p.beginLayer(1);
    p.fillRect(Rect(0, 0, 5, 5), Color{1, 0, 0, 1});
  }
  EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
  cairo_surface_flush(surface);
  auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
  EXPECT_EQ(px[2 * 10 + 2], 0xFFFF0000u);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

TEST(PainterState, NonFiniteInputIsDroppedAndDrawingGoesOn) {
  auto img = render({10, 10}, [](Painter& p) {
    p.translate(NAN, 0);
    p.scale(0, 1);
    p.concat(plat::AffineTransform::translation(INFINITY, 0));
    Path broken;
    broken.moveTo({0, 0});
    broken.lineTo({NAN, 5});
    broken.lineTo({5, 5});
    p.fill(broken, {0, 0, 1, 1});
    p.fillLinearGradient(Path::rect(Rect(0, 0, 10, 10)), plat::Gradient::of({Color::black()}), {0, 0}, {0, NAN}, true,
                         true);
    p.fillRect(Rect(0, 0, 10, 10), {0, 1, 0, 1});
  });
  EXPECT_TRUE(colorNear(img->pixel({5, 5}), {0, 1, 0, 1}));
}

TEST(ImageRendererTest, RefusesEmptyAndHugeSizes) {
  auto noop = [](Painter&) {};
  EXPECT_EQ(plat::ImageRenderer::render({0, 10}, 1, false, noop), nullptr);
  EXPECT_EQ(plat::ImageRenderer::render({10, NAN}, 1, false, noop), nullptr);
  EXPECT_EQ(plat::ImageRenderer::render({20000, 10}, 1, false, noop), nullptr);
  auto opaque = plat::ImageRenderer::render({2.5, 1}, 2, true, noop);
  ASSERT_NE(opaque, nullptr);
  EXPECT_EQ(opaque->pixelWidth(), 5);
  EXPECT_EQ(opaque->size(), (Size{2.5, 1}));
  EXPECT_TRUE(colorNear(opaque->pixel({1, 0.5}), {0, 0, 0, 1}));
}
