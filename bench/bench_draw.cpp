// Redrawing a room-sized scene: everything drawn afresh with Cairo (300 rounded rects with gradients and 50
// outlined labels on 750 x 1334 pixels) against compositing the same scene from bitmaps rendered once. The
// ratio says what caching layer contents buys a frame.
// Measuring the titles of a screen's buttons, each in two styles in turn (its paragraph style, then its colour,
// as a button measures its title), against as many measures of one title: the sizes measured last are kept, and
// a ratio near 1 says that the two styles of a text do not push each other out.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include "BenchSupport.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/draw/Image.h"
#include "platform/draw/Painter.h"
#include "platform/draw/Text.h"

namespace {

using bench_support::kScale;
using bench_support::kScreen;

struct Box {
  plat::Rect frame;
  plat::Color top, bottom;
};

struct Label {
  plat::Point origin;
  std::string text;
};

// A fixed scene; a small linear congruential sequence places everything the same way on every run.
struct Scene {
  std::vector<Box> boxes;
  std::vector<Label> labels;
  std::vector<plat::TextLayout> layouts;

  Scene() {
    uint32_t seed = 12345;
    auto next = [&](double lo, double hi) {
      seed = seed * 1664525u + 1013904223u;
      return lo + (hi - lo) * ((seed >> 8) / double(1u << 24));
    };
    for (int i = 0; i < 300; ++i) {
      double w = std::round(next(30, 110)), h = std::round(next(20, 60));
      plat::Rect frame(std::round(next(0, kScreen.width - w)), std::round(next(0, kScreen.height - h)), w, h);
      plat::Color top{next(0.2, 0.9), next(0.2, 0.9), next(0.2, 0.9), 1};
      boxes.push_back({frame, top, top.lerp(plat::Color::black(), 0.5)});
    }
    plat::TextAttributes a;
    a.font = plat::Font::named("DINPro-Black", 14);
    a.foreground = plat::Color::white();
    for (int i = 0; i < 50; ++i) {
      Label label{{std::round(next(0, kScreen.width - 90)), std::round(next(0, kScreen.height - 20))},
                  "Harvest " + std::to_string(i * 37)};
      layouts.emplace_back(plat::AttributedString(label.text, a));
      labels.push_back(label);
    }
  }

  static void drawBox(plat::Painter& p, const Box& b, plat::Point at) {
    plat::Rect r(at, b.frame.size);
    p.fillLinearGradient(plat::Path::roundedRect(r, 8), plat::Gradient::of({b.top, b.bottom}), {r.minX(), r.minY()},
                         {r.minX(), r.maxY()}, true, true);
  }

  static void drawLabel(plat::Painter& p, const plat::TextLayout& layout, plat::Point at) {
    plat::StrokeStyle outline;
    outline.width = 14 * 0.15;
    outline.join = plat::LineJoin::Round;
    p.strokeText(layout, at, outline, plat::Color::black());
    p.drawText(layout, at);
  }
};

const Scene& scene() {
  static const Scene s;
  return s;
}

// Bitmaps of the scene's boxes and labels, rendered once, as layer backing stores would be.
struct Cached {
  std::vector<plat::ImagePtr> boxes, labels;

  explicit Cached(const Scene& s) {
    for (const Box& b : s.boxes)
      boxes.push_back(plat::ImageRenderer::render(b.frame.size, kScale, false, [&](plat::Painter& p) {
        Scene::drawBox(p, b, {0, 0});
      }));
    for (const auto& layout : s.layouts) {
      plat::Rect used = layout.usedRect().insetBy(-2, -2);
      labels.push_back(plat::ImageRenderer::render(used.size, kScale, false, [&](plat::Painter& p) {
        Scene::drawLabel(p, layout, {-used.minX(), -used.minY()});
      }));
    }
  }
};

// The redraw alternates with the composite of the cached scene on the same surface.
void BM_RedrawScene(benchmark::State& state) {
  const Scene& s = scene();
  const Cached cached(s);
  bench_support::Canvas target;
  bench_support::alternate(
      state,
      [&] {
        plat::Painter p(target.cr);
        p.fillRect(plat::Rect({0, 0}, kScreen), plat::Color::rgb255(40, 36, 36));
        for (const Box& b : s.boxes) Scene::drawBox(p, b, b.frame.origin);
        for (size_t i = 0; i < s.labels.size(); ++i) Scene::drawLabel(p, s.layouts[i], s.labels[i].origin);
        cairo_surface_flush(target.surface);
      },
      [&] {
        plat::Painter p(target.cr);
        p.fillRect(plat::Rect({0, 0}, kScreen), plat::Color::rgb255(40, 36, 36));
        for (size_t i = 0; i < cached.boxes.size(); ++i) p.drawImage(*cached.boxes[i], s.boxes[i].frame.origin);
        for (size_t i = 0; i < cached.labels.size(); ++i) {
          plat::Rect used = s.layouts[i].usedRect().insetBy(-2, -2);
          p.drawImage(*cached.labels[i], s.labels[i].origin + used.origin);
        }
        cairo_surface_flush(target.surface);
      });
}
BENCHMARK(BM_RedrawScene)->UseManualTime()->Unit(benchmark::kMillisecond);

// The titles of a screen's buttons, each as the button styles it for measuring: with its paragraph style, and
// with its colour.
struct Titles {
  std::vector<plat::AttributedString> aligned, coloured;
  Titles() {
    plat::TextAttributes paragraph, colour;
    paragraph.font = colour.font = plat::Font::named("DINPro-Black", 14);
    paragraph.paragraph = plat::ParagraphStyle{.alignment = plat::TextAlignment::Center};
    colour.foreground = plat::Color::white();
    for (int i = 0; i < 40; ++i) {
      const std::string title = "BUTTON " + std::to_string(i);
      aligned.emplace_back(title, paragraph);
      coloured.emplace_back(title, colour);
    }
  }
};

void BM_MeasureTitlesInTwoStyles(benchmark::State& state) {
  const Titles titles;
  constexpr plat::Size kUnbounded{1e9, 1e9};
  double sink = 0;
  bench_support::alternate(
      state,
      [&] {
        for (size_t i = 0; i < titles.aligned.size(); ++i) {
          sink += plat::boundingRect(titles.aligned[i], kUnbounded).size.width;
          sink += plat::boundingRect(titles.coloured[i], kUnbounded).size.width;
        }
      },
      [&] {
        // As many measures, of one title kept since its first.
        for (size_t i = 0; i < 2 * titles.aligned.size(); ++i) {
          sink += plat::boundingRect(titles.aligned.front(), kUnbounded).size.width;
        }
      });
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_MeasureTitlesInTwoStyles)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::runWithRatios(argc, argv,
                                      {{"redraw / cached composite", "BM_RedrawScene"},
                                       {"two styles of each title / one style", "BM_MeasureTitlesInTwoStyles"}});
}
