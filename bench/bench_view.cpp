// Rendering a room-sized view tree (a few hundred views: pictures, gradients, outlined labels) into a
// 750 x 1334 pixel frame: the whole frame from warm caches, the kept frame of a window when one label changed and
// while views move, and the whole frame with every layer's own content drawn again (the process's picture and text
// caches stay warm), each alternating with the floor of compositing the same cached bitmaps with nothing else.
// Also hit testing and a constraint layout pass.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include "BenchSupport.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/Image.h"
#include "platform/draw/Painter.h"
#include "platform/draw/Text.h"
#include "platform/view/CollectionView.h"
#include "platform/view/Constraints.h"
#include "platform/view/Gestures.h"
#include "platform/view/ImageView.h"
#include "platform/view/Label.h"
#include "platform/view/Render.h"
#include "platform/view/View.h"
#include "platform/view/ViewAnimation.h"
#include "platform/view/Window.h"

namespace {

using bench_support::Canvas;

using plat::Color;
using plat::Rect;
using plat::View;

using bench_support::kScale;
constexpr int kWidth = 375, kHeight = 667;

class GradientView : public View {
 public:
  explicit GradientView(const Rect& frame, std::vector<Color> colors) : View(std::make_shared<plat::GradientLayer>()) {
    setFrame(frame);
    static_cast<plat::GradientLayer&>(layer()).setColors(std::move(colors));
  }
};

plat::AttributedString outlined(const std::string& text, double size, Color fill) {
  plat::TextAttributes a;
  a.font = plat::Font::system(size, true);
  a.foreground = fill;
  a.strokeColor = Color::black();
  a.strokeWidth = -4;
  plat::ParagraphStyle p;
  p.alignment = plat::TextAlignment::Center;
  a.paragraph = p;
  return plat::AttributedString(text, a);
}

struct Room {
  std::shared_ptr<View> root;
  std::vector<std::shared_ptr<plat::Label>> labels;
  std::vector<std::shared_ptr<View>> movers;
  size_t views = 0;
};

Room makeRoom() {
  Room room;
  room.root = std::make_shared<View>(Rect(0, 0, kWidth, kHeight));
  auto add = [&](View& parent, std::shared_ptr<View> v) {
    parent.addSubview(v);
    ++room.views;
    return v;
  };
  auto background = std::make_shared<plat::ImageView>(plat::Image::placeholder("room_background", {kWidth, kHeight}));
  add(*room.root, background);

  // Devices: a card with an icon, a gradient face, an outlined name, a count and a progress bar.
  for (int i = 0; i < 30; ++i) {
    double x = 8 + (i % 4) * 91, y = 90 + (i / 4) * 70;
    auto card = add(*room.root, std::make_shared<View>(Rect(x, y, 86, 66)));
    card->setBackgroundColor(Color::rgb255(40, 60, 90, 0.85));
    card->layer().setCornerRadius(8);
    add(*card, std::make_shared<GradientView>(
                   Rect(2, 2, 82, 30), std::vector<Color>{Color::rgb255(120, 200, 90), Color::rgb255(30, 90, 20)}));
    add(*card, std::make_shared<plat::ImageView>(plat::Image::placeholder("device_" + std::to_string(i), {28, 28})))
        ->setFrame(Rect(4, 4, 28, 28));
    auto name = std::make_shared<plat::Label>(Rect(0, 34, 86, 16));
    name->setAttributedText(outlined("Device " + std::to_string(i), 11, Color::white()));
    add(*card, name);
    auto count = std::make_shared<plat::Label>(Rect(40, 6, 42, 20));
    count->setAttributedText(outlined(std::to_string(100 + i), 14, Color::rgb255(255, 220, 80)));
    add(*card, count);
    room.labels.push_back(count);
    auto track = add(*card, std::make_shared<View>(Rect(6, 54, 74, 6)));
    track->setBackgroundColor(Color::black(0.5));
    track->layer().setCornerRadius(3);
    auto fill = add(*track, std::make_shared<View>(Rect(0, 0, 20 + i, 6)));
    fill->setBackgroundColor(Color::rgb255(90, 220, 90));
    if (i % 3 == 0) room.movers.push_back(card);
  }
  // Plants along the bottom: a pot, the plant and a timer label.
  for (int i = 0; i < 20; ++i) {
    double x = 4 + (i % 10) * 37, y = 560 + (i / 10) * 50;
    auto pot = add(*room.root, std::make_shared<plat::ImageView>(plat::Image::placeholder("pot", {34, 22})));
    pot->setFrame(Rect(x, y + 24, 34, 22));
    auto plant = add(*room.root, std::make_shared<plat::ImageView>(plat::Image::placeholder("plant", {30, 30})));
    plant->setFrame(Rect(x + 2, y, 30, 30));
    auto timer = std::make_shared<plat::Label>(Rect(x, y + 8, 34, 14));
    timer->setAttributedText(outlined("0:" + std::to_string(10 + i), 10, Color::white()));
    add(*room.root, timer);
  }
  // The top bar: a gradient, five counters with icons.
  auto bar = add(*room.root,
                 std::make_shared<GradientView>(
                     Rect(0, 0, kWidth, 80), std::vector<Color>{Color::rgb255(20, 20, 40), Color::rgb255(60, 40, 90)}));
  for (int i = 0; i < 5; ++i) {
    add(*bar, std::make_shared<plat::ImageView>(plat::Image::placeholder("icon", {24, 24})))
        ->setFrame(Rect(6 + i * 74, 10, 24, 24));
    auto value = std::make_shared<plat::Label>(Rect(32 + i * 74, 12, 44, 20));
    value->setAttributedText(outlined(std::to_string(1000 * (i + 1)), 15, Color::white()));
    add(*bar, value);
  }
  return room;
}

Room& room() {
  static Room r = [] {
    Room made = makeRoom();
    Canvas c;
    c.render(*made.root);  // warm every cache
    return made;
  }();
  return r;
}

void invalidateAll(plat::Layer& l) {
  l.setNeedsDisplay();
  for (auto& s : l.sublayers()) invalidateAll(*s);
}

// What the floor composites: every cached bitmap of the tree (contents and drawn content) with the transform
// that puts it on screen, in drawing order.
struct Blit {
  plat::AffineTransform toRoot;
  plat::ImagePtr image;
  Rect dst;
};

void collect(plat::Layer& l, std::vector<Blit>& out) {
  const auto& s = l.model();
  if (s.hidden) return;
  plat::AffineTransform m = l.transformTo(nullptr);
  if (s.contents) out.push_back({m, s.contents, plat::placeContent(s.contentMode, s.contents->size(), s.bounds)});
  if (auto img = l.backing().image) out.push_back({m, img, Rect(s.bounds.origin, img->size())});
  for (auto& sub : l.sublayers()) collect(*sub, out);
}

// The floor, composited into its own canvas in turn with each frame: every cached bitmap, nothing else.
class CompositeFloor {
 public:
  explicit CompositeFloor(Room& r) {
    c_.render(*r.root);
    collect(r.root->layer(), blits_);
  }
  void operator()() {
    plat::Painter p(c_.cr);
    for (const auto& b : blits_) {
      p.save();
      p.concat(b.toRoot);
      p.drawImage(*b.image, b.dst);
      p.restore();
    }
  }
  size_t bitmaps() const { return blits_.size(); }

 private:
  Canvas c_;
  std::vector<Blit> blits_;
};

// The whole window drawn again from warm caches (what a full repaint costs).
void BM_WarmFrame(benchmark::State& state) {
  Room& r = room();
  Canvas c;
  CompositeFloor floor(r);
  bench_support::alternate(
      state, [&] { c.render(*r.root); }, floor);
  state.counters["views"] = double(r.views);
  state.counters["bitmaps"] = double(floor.bitmaps());
}
BENCHMARK(BM_WarmFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A window's kept frame after one label changed: only that label's region is drawn again.
void BM_OneLabelChangedFrame(benchmark::State& state) {
  Room& r = room();
  plat::RetainedFrame frame;
  frame.update(*r.root, kScale);
  CompositeFloor floor(r);
  int n = 0;
  bench_support::alternate(
      state,
      [&] {
        r.labels[0]->setAttributedText(outlined(std::to_string(n++ % 1000), 14, Color::rgb255(255, 220, 80)));
        frame.update(*r.root, kScale);
      },
      floor);
}
BENCHMARK(BM_OneLabelChangedFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Ten cards move a point each frame: their old and new places are drawn again.
void BM_MovingFrame(benchmark::State& state) {
  Room& r = room();
  plat::RetainedFrame frame;
  frame.update(*r.root, kScale);
  CompositeFloor floor(r);
  double dx = 0;
  bench_support::alternate(
      state,
      [&] {
        dx = dx > 0 ? -1 : 1;
        for (auto& v : r.movers) v->setCenter({v->center().x + dx, v->center().y});
        frame.update(*r.root, kScale);
      },
      floor);
}
BENCHMARK(BM_MovingFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Every layer marked for display: each label, gradient and drawn view draws its content again into a new backing
// bitmap. The pictures it draws and the text layouts it measures come from the process's caches, warm from the
// frames before: this is a full redraw of the tree, not a first frame (bench_startup's first frame is that).
void BM_RedrawnFrame(benchmark::State& state) {
  Room& r = room();
  Canvas c;
  CompositeFloor floor(r);
  bench_support::alternate(
      state,
      [&] {
        invalidateAll(r.root->layer());
        c.render(*r.root);
      },
      floor);
}
BENCHMARK(BM_RedrawnFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HitTest(benchmark::State& state) {
  Room& r = room();
  std::vector<plat::Point> points;
  for (int i = 0; i < 256; ++i) points.push_back({std::fmod(i * 37.0, kWidth), std::fmod(i * 91.0, kHeight)});
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(r.root->hitTest(points[i++ & 255]));
}
BENCHMARK(BM_HitTest);

// One pass placing 100 constraint-driven children, half of them against an earlier sibling.
void BM_ConstraintLayout(benchmark::State& state) {
  auto parent = std::make_shared<View>(Rect(0, 0, kWidth, kHeight));
  std::vector<std::shared_ptr<View>> kids;
  std::vector<plat::ConstraintPtr> keep;
  for (int i = 0; i < 100; ++i) {
    auto v = std::make_shared<View>();
    v->setConstraintsDriveFrame(true);
    parent->addSubview(v);
    using plat::Attr;
    using plat::Constraint;
    if (i % 2 == 1) {
      keep.push_back(Constraint::make(*v, Attr::Left, kids.back().get(), Attr::Right, 1, 4));
      keep.push_back(Constraint::make(*v, Attr::Top, kids.back().get(), Attr::Top));
    } else {
      keep.push_back(Constraint::make(*v, Attr::Left, parent.get(), Attr::Left, 1, 8));
      keep.push_back(Constraint::make(*v, Attr::Top, parent.get(), Attr::Top, 1, 6.0 * i));
    }
    keep.push_back(Constraint::make(*v, Attr::Width, parent.get(), Attr::Width, 0.4));
    keep.push_back(Constraint::make(*v, Attr::Height, nullptr, Attr::None, 1, 5));
    kids.push_back(v);
  }
  for (auto _ : state) {
    parent->setNeedsLayout();
    parent->layoutIfNeeded();
  }
}
BENCHMARK(BM_ConstraintLayout)->Unit(benchmark::kMicrosecond);

// A tap sent through the window: hit testing the room, two recognisers on the way, delivery to the view.
void BM_TapDispatch(benchmark::State& state) {
  Room& r = room();
  auto window = std::make_shared<plat::Window>(Rect(0, 0, kWidth, kHeight));
  window->addSubview(r.root);
  auto tap = std::make_shared<plat::TapGesture>();
  r.root->addGestureRecognizer(tap);
  r.movers.front()->addGestureRecognizer(std::make_shared<plat::LongPressGesture>());
  const plat::Point at = r.movers.front()->center();
  for (auto _ : state) {
    window->sendEvent(plat::TouchEvent::single(1, plat::TouchPhase::Began, at, 1));
    window->sendEvent(plat::TouchEvent::single(1, plat::TouchPhase::Ended, at, 1));
  }
  r.movers.front()->removeGestureRecognizer(*r.movers.front()->gestureRecognizers().back());
  r.root->removeGestureRecognizer(*tap);
  r.root->removeFromSuperview();
}
BENCHMARK(BM_TapDispatch)->Unit(benchmark::kMicrosecond);

class GridSource : public plat::CollectionDataSource {
 public:
  int numberOfItems(plat::CollectionView&, int) override { return 500; }
  plat::CellPtr cell(plat::CollectionView& cv, plat::IndexPath ip) override { return cv.dequeueCell("cell", ip); }
};

// A 500-item grid laid out again from its data source: every frame computed, the visible cells handed back
// to the pool and dequeued again.
void BM_CollectionLayout500(benchmark::State& state) {
  plat::FlowLayout layout;
  layout.itemSize = {70, 90};
  layout.sectionInset = {10, 10, 10, 10};
  auto cv = std::make_shared<plat::CollectionView>(Rect(0, 0, kWidth, kHeight), layout);
  cv->registerCell("cell", [] { return std::make_shared<plat::CollectionViewCell>(); });
  auto source = std::make_shared<GridSource>();
  cv->dataSource = source;
  cv->layoutIfNeeded();
  for (auto _ : state) {
    cv->reloadData();
    cv->layoutIfNeeded();
  }
  state.counters["visible"] = double(cv->visibleCells().size());
}
BENCHMARK(BM_CollectionLayout500)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::runWithRatios(
      argc, argv,
      {{"warm full frame / composite floor", "BM_WarmFrame", " (target: at most 2)"},
       {"one label changed, kept frame / composite floor", "BM_OneLabelChangedFrame", " (target: at most 0.25)"},
       {"moving cards, kept frame / composite floor", "BM_MovingFrame"},
       {"every layer's content redrawn (caches warm) / composite floor", "BM_RedrawnFrame"}});
}
