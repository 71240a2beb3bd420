#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ViewFixture.h"
#include "platform/draw/Image.h"
#include "platform/draw/Painter.h"
#include "platform/view/Animation.h"
#include "platform/view/ImageView.h"
#include "platform/view/Label.h"
#include "platform/view/Render.h"
#include "platform/view/View.h"
#include "platform/view/ViewAnimation.h"
#include "platform/view/Window.h"
#include "support/TempDir.h"

namespace {

using plat::Color;
using plat::Point;
using plat::Rect;
using plat::Renderer;
using plat::View;

const Color kWhite{1, 1, 1, 1}, kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kBlack{0, 0, 0, 1};

::testing::AssertionResult looksLike(const Color& got, const Color& want, double eps = 0.02) {
  if (std::fabs(got.r - want.r) <= eps && std::fabs(got.g - want.g) <= eps && std::fabs(got.b - want.b) <= eps &&
      std::fabs(got.a - want.a) <= eps) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "rgba(" << got.r << ", " << got.g << ", " << got.b << ", " << got.a << ")";
}

std::shared_ptr<View> box(Rect frame, std::optional<Color> color, View* parent) {
  auto v = std::make_shared<View>(frame);
  v->setBackgroundColor(color);
  if (parent) parent->addSubview(v);
  return v;
}

class RenderTest : public view_testing::ViewFixture {};

TEST_F(RenderTest, PaintsBackgroundsClipsBordersGroupsAndSkipsHiddenViews) {
  auto root = box(Rect(0, 0, 60, 40), kWhite, nullptr);
  auto card = box(Rect(5, 5, 30, 30), kRed, root.get());
  card->layer().setCornerRadius(10);
  card->setClipsToBounds(true);
  card->layer().setBorderWidth(2);
  card->layer().setBorderColor(kBlue);
  box(Rect(0, 0, 30, 30), kGreen, card.get());

  auto group = box(Rect(40, 0, 20, 20), std::nullopt, root.get());
  group->setAlpha(0.5);
  box(Rect(0, 0, 15, 20), kBlack, group.get());
  box(Rect(5, 0, 15, 20), kBlack, group.get());

  auto above = box(Rect(45, 25, 5, 5), Color{1, 1, 0, 1}, root.get());
  above->layer().setZPosition(1);
  box(Rect(45, 25, 5, 5), Color{0, 1, 1, 1}, root.get());
  box(Rect(40, 32, 20, 8), Color{1, 0, 1, 1}, root.get())->setHidden(true);

  auto image = Renderer::snapshot(*root, 1);
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(looksLike(image->pixel({6, 6}), kWhite));    // outside the rounded corner
  EXPECT_TRUE(looksLike(image->pixel({20, 20}), kGreen));  // the subview, inside the clip
  EXPECT_TRUE(looksLike(image->pixel({20, 5}), kBlue));    // the border over the subview
  EXPECT_TRUE(looksLike(image->pixel({42, 10}), Color{0.5, 0.5, 0.5, 1}));
  EXPECT_TRUE(looksLike(image->pixel({50, 10}), Color{0.5, 0.5, 0.5, 1}));  // overlap inside the group: no darker
  EXPECT_TRUE(looksLike(image->pixel({47, 27}), Color{1, 1, 0, 1}));        // zPosition before insertion order
  EXPECT_TRUE(looksLike(image->pixel({50, 36}), kWhite));                   // hidden

  testing_support::TempDir dir;
  auto written = Renderer::writePng(*root, dir / "tree.png", 2);
  ASSERT_TRUE(written.ok()) << written.error().message;
  auto back = plat::Image::load(dir / "tree.png", 2);
  ASSERT_TRUE(back.ok());
  EXPECT_EQ((*back)->pixelWidth(), 120);
  EXPECT_TRUE(looksLike((*back)->pixel({20, 20}), kGreen));

  EXPECT_FALSE(Renderer::writePng(*root, dir / "no-such-folder" / "x.png").ok());
  auto empty = std::make_shared<View>();
  EXPECT_FALSE(Renderer::writePng(*empty, dir / "empty.png").ok());
}

TEST_F(RenderTest, MasksShapesGradientsAndShadowPaths) {
  auto root = box(Rect(0, 0, 40, 40), kWhite, nullptr);
  auto masked = box(Rect(0, 0, 20, 20), kRed, root.get());
  auto circle = std::make_shared<plat::ShapeLayer>();
  circle->setFrame(Rect(0, 0, 20, 20));
  circle->setPath(plat::Path::ellipse(Rect(0, 0, 20, 20)));
  masked->layer().setMask(circle);

  auto gradient = std::make_shared<plat::GradientLayer>();
  gradient->setFrame(Rect(20, 0, 20, 20));
  gradient->setColors({kBlack, kWhite});
  root->layer().addSublayer(gradient);

  auto shadowed = box(Rect(0, 20, 10, 10), kBlue, root.get());
  shadowed->layer().setShadowPath(plat::Path::rect(Rect(0, 0, 10, 10)));
  shadowed->layer().setShadowOpacity(1);
  shadowed->layer().setShadowRadius(0);
  shadowed->layer().setShadowOffset({5, 5});
  shadowed->layer().setShadowColor(kBlack);

  auto image = Renderer::snapshot(*root, 1);
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(looksLike(image->pixel({10, 10}), kRed));
  EXPECT_TRUE(looksLike(image->pixel({0, 0}), kWhite));  // masked away
  EXPECT_LT(image->pixel({30, 1}).r, 0.1);
  EXPECT_GT(image->pixel({30, 18}).r, 0.9);
  EXPECT_TRUE(looksLike(image->pixel({2, 22}), kBlue));
  EXPECT_TRUE(looksLike(image->pixel({12, 32}), kBlack));  // the shadow, offset below right
  EXPECT_TRUE(looksLike(image->pixel({2, 32}), kWhite));
}

class CountingView : public View {
 public:
  int draws = 0;
  void draw(plat::Painter& p, const Rect&) override {
    ++draws;
    p.fillRect(bounds(), kBlue);
  }
};

TEST_F(RenderTest, OwnContentIsDrawnOnceAndOnlyRecompositedUntilInvalidated) {
  auto root = box(Rect(0, 0, 40, 20), kWhite, nullptr);
  auto drawn = std::make_shared<CountingView>();
  drawn->setFrame(Rect(0, 0, 10, 10));
  root->addSubview(drawn);

  Renderer::snapshot(*root, 1);
  auto image = Renderer::snapshot(*root, 1);
  EXPECT_EQ(drawn->draws, 1);
  EXPECT_TRUE(looksLike(image->pixel({5, 5}), kBlue));
  EXPECT_EQ(root->layer().backing().image, nullptr);  // a view that draws nothing keeps no bitmap

  drawn->setCenter({25, 5});
  drawn->setAlpha(0.99);
  drawn->setTransform(plat::AffineTransform::scale(1.5, 1));
  image = Renderer::snapshot(*root, 1);
  EXPECT_EQ(drawn->draws, 1);
  EXPECT_TRUE(looksLike(image->pixel({5, 5}), kWhite));
  EXPECT_LT(image->pixel({25, 5}).r, 0.1);

  drawn->setNeedsDisplay();
  Renderer::snapshot(*root, 1);
  EXPECT_EQ(drawn->draws, 2);
  drawn->setBounds(Rect(0, 0, 12, 10));
  Renderer::snapshot(*root, 1);
  EXPECT_EQ(drawn->draws, 3);
  Renderer::snapshot(*root, 2);  // another scale needs another bitmap
  EXPECT_EQ(drawn->draws, 4);
}

TEST_F(RenderTest, TellsTheFrontEndWhenAWindowNeedsPainting) {
  auto window = std::make_shared<plat::Window>(Rect(0, 0, 20, 20));
  auto child = box(Rect(0, 0, 5, 5), kRed, window.get());
  EXPECT_TRUE(window->needsDisplay());
  auto paint = [&] {
    plat::ImageRenderer::render({20, 20}, 1, false, [&](plat::Painter& p) { Renderer::render(*window, p); });
  };
  paint();
  EXPECT_FALSE(window->needsDisplay());
  child->setBackgroundColor(kBlue);
  EXPECT_TRUE(window->needsDisplay());
  paint();
  EXPECT_FALSE(window->needsDisplay());

  plat::AnimOptions o;
  o.duration = 1;
  plat::anim::animate(o, [&] { child->setCenter({10, 10}); });
  paint();
  EXPECT_TRUE(window->needsDisplay());  // still moving
  advance(1);
  paint();
  EXPECT_FALSE(window->needsDisplay());

  // A frame animation asks for a frame at each of its pictures, half a second apart, and for none in between;
  // hidden, for none at all.
  auto frames = std::make_shared<plat::KeyframeAnimation>("opacity", std::vector<plat::AnimValue>{0.2, 0.4, 0.6});
  frames->discrete = true;
  frames->duration = 1.5;
  frames->repeatCount = HUGE_VALF;
  child->layer().addAnimation(frames, "frames");
  EXPECT_TRUE(window->needsDisplay()) << "a new animation";
  paint();
  struct Step {
    double after;
    bool needed;
  };
  double at = 0;
  for (const auto& [after, needed] :
       {Step{0.2, false}, Step{0.2, false}, Step{0.15, true}, Step{0.4, false}, Step{0.1, true}, Step{0.3, false}}) {
    advance(after);
    at += after;
    EXPECT_EQ(window->needsDisplay(), needed) << "at " << at << " s";
    if (needed) paint();
  }
  child->setHidden(true);
  paint();
  advance(2);
  EXPECT_FALSE(window->needsDisplay()) << "a hidden animation shows nothing";
}

TEST_F(RenderTest, LabelsDrawTheirTextAndRedrawWhenItChanges) {
  auto root = box(Rect(0, 0, 80, 30), kWhite, nullptr);
  auto label = std::make_shared<plat::Label>("Hi");
  label->setFont(plat::Font::system(24, true));
  label->setFrame(Rect(0, 0, 80, 30));
  root->addSubview(label);
  auto dark = [](const plat::ImagePtr& img, Rect area) {
    int n = 0;
    for (double y = area.minY(); y < area.maxY(); ++y)
      for (double x = area.minX(); x < area.maxX(); ++x) n += img->pixel({x, y}).r < 0.5;
    return n;
  };
  auto first = Renderer::snapshot(*root, 1);
  EXPECT_GT(dark(first, Rect(0, 0, 40, 30)), 20);
  EXPECT_EQ(dark(first, Rect(40, 0, 40, 30)), 0);
  label->setText("Hi there");
  EXPECT_FALSE(label->layer().backing().valid);
  EXPECT_GT(dark(Renderer::snapshot(*root, 1), Rect(40, 0, 40, 30)), 20);
}

// Nobody sees a fade that starts while the screen is not shown, so it keeps no picture of the old look: drawn
// half-way (a picture asked for later), it shows the new look alone.
TEST_F(RenderTest, ACrossDissolveBlendsTheOldAndNewLooksForSomeoneWhoSeesIt) {
  for (bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "screen shown" : "nothing drawn");
    plat::Window::setScreenShown(shown);
    auto root = box(Rect(0, 0, 10, 10), kWhite, nullptr);
    auto v = box(Rect(0, 0, 10, 10), kRed, root.get());
    plat::AnimOptions o;
    o.duration = 1;
    o.curve = plat::Curve::Linear;
    plat::anim::crossDissolve(*v, o, [&] { v->setBackgroundColor(kBlue); });
    plat::Window::setScreenShown(true);
    advance(0.5);
    Color mid = Renderer::snapshot(*root, 1)->pixel({5, 5});
    if (shown) {
      EXPECT_GT(mid.r, 0.3);
      EXPECT_GT(mid.b, 0.3);
    } else {
      EXPECT_TRUE(looksLike(mid, kBlue));
    }
    advance(0.5);
    EXPECT_TRUE(looksLike(Renderer::snapshot(*root, 1)->pixel({5, 5}), kBlue));
  }
}

TEST_F(RenderTest, ImageViewsPlaceTintAndPlayTheirFrames) {
  auto root = box(Rect(0, 0, 40, 20), kWhite, nullptr);
  auto still = std::make_shared<plat::ImageView>(plat::Image::solid(kRed, {10, 10}));
  still->setFrame(Rect(0, 0, 40, 20));
  still->setContentMode(plat::ContentMode::Left);
  root->addSubview(still);
  auto image = Renderer::snapshot(*root, 1);
  EXPECT_TRUE(looksLike(image->pixel({5, 10}), kRed));
  EXPECT_TRUE(looksLike(image->pixel({5, 2}), kWhite));
  EXPECT_TRUE(looksLike(image->pixel({15, 10}), kWhite));
  still->setTintColor(kGreen);
  EXPECT_TRUE(looksLike(Renderer::snapshot(*root, 1)->pixel({5, 10}), kGreen));

  still->setAnimationImages({plat::Image::solid(kRed, {1, 1}), plat::Image::solid(kBlue, {1, 1}), nullptr,
                             plat::Image::solid(kBlack, {1, 1})});
  still->setTintColor(std::nullopt);
  still->setAnimationDuration(0.3);
  still->setAnimationRepeatCount(2);
  still->setContentMode(plat::ContentMode::ScaleToFill);
  still->startAnimating();
  auto shown = [&] { return Renderer::snapshot(*root, 1)->pixel({20, 10}); };
  EXPECT_TRUE(looksLike(shown(), kRed));
  advance(0.15);
  EXPECT_TRUE(looksLike(shown(), kBlue));
  advance(0.4);  // second pass, third frame
  EXPECT_TRUE(looksLike(shown(), kBlack));
  EXPECT_TRUE(still->isAnimating());
  advance(0.1);
  EXPECT_FALSE(still->isAnimating());
  EXPECT_TRUE(looksLike(Renderer::snapshot(*root, 1)->pixel({5, 10}), kRed));  // the still picture again
}

// ----------------------------------------------------------------------------------------------------------
// A window's kept frame: each update redraws only what changed, and the picture is the one a full render gives.

// Pixels that differ between two pictures of the same size (-1 when the sizes differ).
long differingPixels(const plat::ImagePtr& a, const plat::ImagePtr& b) {
  if (!a || !b || a->pixelWidth() != b->pixelWidth() || a->pixelHeight() != b->pixelHeight()) return -1;
  long n = 0;
  const size_t count = static_cast<size_t>(a->pixelWidth()) * static_cast<size_t>(a->pixelHeight());
  for (size_t i = 0; i < count; ++i) n += a->pixels()[i] != b->pixels()[i];
  return n;
}

// A picture is drawn the first time a frame shows it: not for a view made and never shown, nor for one parked
// outside the frame (the rest of a scrolling room).
TEST_F(RenderTest, AKeptFrameDrawsOnlyThePicturesItShows) {
  auto root = box(Rect(0, 0, 100, 100), kWhite, nullptr);
  auto shown = std::make_shared<plat::ImageView>(plat::Image::placeholder("render_shown", {40, 40}));
  root->addSubview(shown);
  auto parked = std::make_shared<plat::ImageView>(plat::Image::placeholder("render_parked", {40, 40}));
  parked->setFrame(Rect(300, 0, 40, 40));
  root->addSubview(parked);
  auto unused = std::make_shared<plat::ImageView>(plat::Image::placeholder("render_unused", {40, 40}));

  plat::RetainedFrame frame;
  frame.update(*root, 2);
  EXPECT_TRUE(shown->image()->isDrawn());
  EXPECT_FALSE(looksLike(frame.image()->pixel({20, 20}), kWhite));
  EXPECT_FALSE(parked->image()->isDrawn());
  EXPECT_FALSE(unused->image()->isDrawn());

  parked->setFrame(Rect(50, 50, 40, 40));
  frame.update(*root, 2);
  EXPECT_TRUE(parked->image()->isDrawn());
  EXPECT_EQ(differingPixels(frame.image(), Renderer::snapshot(*root, 2)), 0);
}

plat::Rect damageBox(const plat::RetainedFrame& frame) {
  plat::Rect box;
  for (const auto& r : frame.damage()) box = box.unionWith(r);
  return box;
}

// Brings the kept frame up to date and checks it: its damage stays `within` (points) when given, and its picture is
// the one a full render gives.
void updateAndCompare(plat::RetainedFrame& frame, View& root, double scale, const std::optional<Rect>& within) {
  frame.update(root, scale);
  if (within) {
    const Rect allowed = Rect(within->origin.x * scale, within->origin.y * scale, within->size.width * scale,
                              within->size.height * scale)
                             .insetBy(-2, -2);
    EXPECT_TRUE(allowed.contains(damageBox(frame))) << "damage reaches outside the change";
  }
  EXPECT_EQ(differingPixels(frame.image(), Renderer::snapshot(root, scale)), 0);
}

TEST_F(RenderTest, AKeptFrameRedrawsOnlyWhatChangedAndMatchesAFullRender) {
  constexpr double kScale = 2;
  auto root = box(Rect(0, 0, 200, 160), kWhite, nullptr);
  auto label = std::make_shared<plat::Label>("12");
  label->setFont(plat::Font::system(14, true));
  label->setFrame(Rect(10, 10, 60, 20));
  root->addSubview(label);
  auto mover = box(Rect(10, 50, 20, 20), kRed, root.get());
  auto faded = box(Rect(100, 10, 40, 40), kBlue, root.get());
  faded->setAlpha(0.5);
  box(Rect(5, 5, 20, 20), kGreen, faded.get());
  auto card = box(Rect(120, 90, 50, 40), kWhite, root.get());
  card->layer().setShadowOpacity(0.6);
  card->layer().setShadowRadius(4);
  card->layer().setShadowOffset({2, 3});
  auto onCard = box(Rect(5, 5, 10, 10), kBlack, card.get());
  auto turned = box(Rect(40, 100, 30, 20), kGreen, root.get());
  turned->setTransform(plat::AffineTransform::rotation(0.4));
  auto rounded = box(Rect(75, 55, 40, 30), kBlue, root.get());
  rounded->layer().setCornerRadius(8);
  auto onRounded = std::make_shared<plat::Label>("7");
  onRounded->setFrame(Rect(5, 5, 30, 20));
  rounded->addSubview(onRounded);
  auto bordered = box(Rect(150, 55, 45, 22), kWhite, root.get());
  bordered->layer().setCornerRadius(7);
  bordered->layer().setBorderWidth(1.5);
  bordered->layer().setBorderColor(kBlack);
  auto onBordered = std::make_shared<plat::Label>("5");
  onBordered->setFrame(Rect(4, 3, 20, 16));
  bordered->addSubview(onBordered);
  // Beside where the shadowed card goes, inside what its shadow covers.
  auto besideCard = box(Rect(110, 120, 10, 10), kGreen, root.get());
  // A disc: a square masked by an oval, and a view that passes over part of it.
  auto disc = box(Rect(2, 125, 30, 30), kRed, root.get());
  auto oval = std::make_shared<plat::ShapeLayer>();
  oval->setFrame(Rect(0, 0, 30, 30));
  plat::Path ovalPath;
  ovalPath.addEllipse(Rect(0.3, 0.3, 29.4, 29.4));
  oval->setPath(std::move(ovalPath));
  oval->setFillColor(kBlack);
  disc->layer().setMask(oval);
  auto overDisc = box(Rect(24, 118, 8, 8), kBlue, root.get());
  std::shared_ptr<View> added;

  plat::RetainedFrame frame;
  frame.update(*root, kScale);
  EXPECT_TRUE(frame.lastWasFull());
  ASSERT_EQ(differingPixels(frame.image(), Renderer::snapshot(*root, kScale)), 0);

  struct Change {
    const char* what;
    std::function<void()> apply;
    std::optional<Rect> within;  // points; where the damage must stay
  } changes[] = {
      {"a label's text", [&] { label->setText("345"); }, Rect(10, 10, 60, 20)},
      {"a view moved",
       [&] {
         mover->setCenter({60, 70});
       },
       Rect(10, 50, 60, 30)},
      {"a view hidden", [&] { mover->setHidden(true); }, Rect(50, 60, 20, 20)},
      {"a view shown", [&] { mover->setHidden(false); }, Rect(50, 60, 20, 20)},
      {"a view in a faded group", [&] { faded->subviews().front()->setBackgroundColor(kRed); }, Rect(100, 10, 40, 40)},
      {"a view on a shadowed card", [&] { onCard->setBackgroundColor(kRed); }, std::nullopt},
      {"a shadowed card moved",
       [&] {
         card->setCenter({150, 130});
       },
       std::nullopt},
      {"a view added", [&] { added = box(Rect(150, 20, 30, 30), kBlack, root.get()); }, Rect(150, 20, 30, 30)},
      {"a view removed", [&] { added->removeFromSuperview(); }, Rect(150, 20, 30, 30)},
      {"a rotated view recoloured", [&] { turned->setBackgroundColor(kBlue); }, Rect(30, 85, 50, 50)},
      {"a label on a rounded card", [&] { onRounded->setText("89"); }, Rect(80, 60, 30, 20)},
      {"a label on a bordered card", [&] { onBordered->setText("60"); }, Rect(154, 58, 20, 16)},
      {"a view in a cast shadow", [&] { besideCard->setBackgroundColor(kBlue); }, Rect(110, 120, 10, 10)},
      {"a view over the edge of a masked disc", [&] { overDisc->setFrame(Rect(25, 126, 8, 8)); }, Rect(24, 118, 9, 16)},
      {"halfway through a move",
       [&] {
         plat::AnimOptions o;
         o.duration = 1;
         plat::anim::animate(o, [&] { mover->setCenter({30, 140}); });
         advance(0.5);
       },
       std::nullopt},
      {"the move's end", [&] { advance(0.6); }, std::nullopt},
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(change.what);
    change.apply();
    updateAndCompare(frame, *root, kScale, change.within);
    EXPECT_FALSE(frame.lastWasFull());
    EXPECT_FALSE(frame.damage().empty());
  }

  frame.update(*root, kScale);  // nothing changed
  EXPECT_TRUE(frame.damage().empty());
}

// Where an opaque layer covers a damaged region, nothing beneath it is drawn there (a picture wholly under a wall, or
// under the middle of a rounded card, is never even drawn), and every update still shows what a full render shows:
// over an opaque background, over an opaque picture stretched to fill, over a card whose rounded corners let what is
// beneath show, inside a clip.
TEST_F(RenderTest, AKeptFrameDrawsNothingBeneathAnOpaqueCover) {
  constexpr double kScale = 2;
  auto root = box(Rect(0, 0, 200, 160), kWhite, nullptr);
  auto sky = std::make_shared<plat::ImageView>(plat::Image::solid(kBlue, {1, 1}));
  sky->setFrame(Rect(0, 0, 200, 160));
  root->addSubview(sky);
  auto wall = box(Rect(0, 70, 200, 90), kGreen, root.get());
  auto clip = box(Rect(10, 100, 120, 50), std::nullopt, root.get());
  clip->setClipsToBounds(true);
  auto counter = std::make_shared<plat::ImageView>(plat::Image::placeholder("render_counter", {130, 40}));
  counter->setFrame(Rect(-5, 20, 130, 40));
  clip->addSubview(counter);
  auto card = box(Rect(140, 5, 55, 50), kRed, root.get());
  card->layer().setCornerRadius(12);
  auto mover = box(Rect(0, 0, 16, 16), kRed, root.get());
  auto faded = box(Rect(0, 0, 12, 12), kBlack, root.get());
  faded->setAlpha(0.5);

  plat::RetainedFrame frame;
  frame.update(*root, kScale);
  auto buried = std::make_shared<plat::ImageView>(plat::Image::placeholder("render_buried", {30, 30}));
  buried->setFrame(Rect(150, 90, 30, 30));
  root->insertSubviewBelow(buried, *wall);
  auto underCard = std::make_shared<plat::ImageView>(plat::Image::placeholder("render_under_card", {25, 30}));
  underCard->setFrame(Rect(155, 15, 25, 30));
  root->insertSubviewBelow(underCard, *card);
  frame.update(*root, kScale);
  EXPECT_FALSE(frame.damage().empty());
  EXPECT_FALSE(buried->image()->isDrawn()) << "wholly under the wall";
  EXPECT_FALSE(underCard->image()->isDrawn()) << "wholly under the card's middle";

  const Point stops[] = {{30, 30},   {100, 69},  {60, 110}, {8, 128},  {120, 145},
                         {190, 150}, {100, 100}, {142, 7},  {167, 30}, {193, 52}};
  for (const Point& at : stops) {
    SCOPED_TRACE(::testing::Message() << "at " << at.x << ", " << at.y);
    mover->setCenter(at);
    faded->setCenter({at.x - 40, at.y - 40});
    frame.update(*root, kScale);
    EXPECT_FALSE(frame.damage().empty());
    EXPECT_EQ(differingPixels(frame.image(), Renderer::snapshot(*root, kScale)), 0);
  }
  wall->setHidden(true);
  frame.update(*root, kScale);
  EXPECT_TRUE(buried->image()->isDrawn());
  EXPECT_EQ(differingPixels(frame.image(), Renderer::snapshot(*root, kScale)), 0);
}

// A pop-up's card clipped round, under a half-dark veil, over a room with a turned picture and something that moves:
// each update redraws only where the mover was and went, through the card's corners and edges and across the turned
// picture too, and shows what a full render shows.
TEST_F(RenderTest, AKeptFrameRedrawsOnlyWhereAMoverPassesUnderAPopUpAndOverATurnedPicture) {
  constexpr double kScale = 2;
  auto root = box(Rect(0, 0, 200, 160), kWhite, nullptr);
  auto turned = std::make_shared<plat::ImageView>(plat::Image::placeholder("render_turned", {60, 40}));
  turned->setFrame(Rect(125, 5, 60, 40));
  turned->setTransform(plat::AffineTransform::rotation(0.35));
  root->addSubview(turned);
  auto mover = box(Rect(0, 0, 16, 16), kRed, root.get());
  box(Rect(0, 0, 200, 160), Color::black(0.5), root.get());
  auto card = box(Rect(20, 30, 160, 100), Color{0.3, 0.3, 0.3, 0.9}, root.get());
  card->layer().setCornerRadius(14);
  card->setClipsToBounds(true);
  box(Rect(-6, -6, 30, 30), kGreen, card.get());  // cut by the top left corner
  auto text = std::make_shared<plat::Label>("OK");
  text->setFrame(Rect(60, 40, 40, 20));
  card->addSubview(text);

  plat::RetainedFrame frame;
  frame.update(*root, kScale);
  const Point stops[] = {{24, 34},  {30, 40},  {100, 30}, {178, 128}, {100, 80},
                         {10, 150}, {176, 31}, {150, 12}, {186, 40}};
  for (const Point& at : stops) {
    SCOPED_TRACE(::testing::Message() << "at " << at.x << ", " << at.y);
    const Rect was = mover->frame();
    mover->setCenter(at);
    updateAndCompare(frame, *root, kScale, was.unionWith(mover->frame()));
  }
}

// Four spokes (alike at every quarter turn) in a picture view at (60, 40, 80, 80) of `root`, drawn at `scale`.
std::shared_ptr<plat::ImageView> addSpokes(View& root, double scale) {
  const auto spokes = plat::ImageRenderer::render({80, 80}, scale, false, [](plat::Painter& p) {
                        p.fillRect(Rect(36, 0, 8, 80), Color{1, 0.9, 0.4, 0.6});
                        p.fillRect(Rect(0, 36, 80, 8), Color{1, 0.9, 0.4, 0.6});
                      })->withTurnSymmetry(4);
  auto view = std::make_shared<plat::ImageView>(spokes);
  view->setFrame(Rect(60, 40, 80, 80));
  root.addSubview(view);
  return view;
}

// Turns the view endlessly, a turn in `seconds`, in eight steps a second.
void turnInSteps(View& view, double seconds) {
  auto turn = std::make_shared<plat::BasicAnimation>("transform.rotation", 0.0, 2 * M_PI, seconds);
  turn->repeatCount = HUGE_VALF;
  turn->framesPerSecond = 8;
  view.layer().addAnimation(turn, "turn");
}

// A picture turning in steps over a room under a pop-up's veil, a card over it: each step redraws no more than the
// circle its ink reaches, from what is kept beneath the picture, or, for a look it showed before (four spokes look
// alike at every quarter turn), from the frame kept of that look. Whatever changes beneath it (a mover in the room),
// beside it (a shadowed button, drawn only whole) or over it (the card), every frame is the one a full render gives;
// once nothing else changes, a step to a look kept draws nothing anew.
TEST_F(RenderTest, APictureTurningOverARoomLooksAsAFullRenderAtEveryStep) {
  constexpr double kScale = 2;
  auto root = box(Rect(0, 0, 200, 160), kWhite, nullptr);
  auto mover = box(Rect(0, 0, 16, 16), kRed, root.get());
  auto button = box(Rect(150, 112, 30, 20), kGreen, root.get());
  button->layer().setShadowColor(kBlack);
  button->layer().setShadowOffset({4, 0});
  button->layer().setShadowOpacity(0.5);
  box(Rect(0, 0, 200, 160), Color::black(0.5), root.get());
  auto turning = addSpokes(*root, kScale);
  auto card = box(Rect(88, 68, 24, 24), kBlue, root.get());
  turnInSteps(*turning, 2);  // steps of an eighth of a quarter turn: four looks

  plat::RetainedFrame frame;
  frame.update(*root, kScale);
  const Rect inkCircle = Rect(60, 40, 80, 80).insetBy(-1, -1);  // the spokes' ends reach just past the sides
  for (int step = 1; step <= 24; ++step) {                      // a turn and a half
    SCOPED_TRACE(::testing::Message() << "step " << step);
    std::optional<Rect> within = inkCircle;
    const Rect was = mover->frame();
    if (step == 6 || step == 7) mover->setCenter(step == 6 ? Point{96, 50} : Point{20, 140});
    if (step == 6 || step == 7) within = inkCircle.unionWith(was).unionWith(mover->frame());
    if (step == 11) button->setCenter({160, 60});
    if (step == 11) within.reset();
    if (step == 15) card->setBackgroundColor(kBlack);
    advance(1.0 / 8);
    updateAndCompare(frame, *root, kScale, within);
    EXPECT_FALSE(frame.damage().empty());
    if (step > 20) {
      EXPECT_EQ(frame.lastStats().drawnPixels, 0) << "each look kept by now, and nothing else changed: copied";
    }
  }
  // The room moving beneath it between two steps (the room's frame rate is the display's): that frame is drawn where
  // the mover went alone, and the next step, from what is kept beneath, shows the mover where it went.
  for (int step = 0; step < 4; ++step) {
    SCOPED_TRACE(::testing::Message() << "between steps " << step);
    const Rect was = mover->frame();
    mover->setCenter(step % 2 ? Point{90, 60} : Point{110, 100});
    advance(1.0 / 32);
    updateAndCompare(frame, *root, kScale, was.unionWith(mover->frame()));
    advance(3.0 / 32);
    updateAndCompare(frame, *root, kScale, inkCircle);
  }
}

// A pop-up's rays turning over a room's portal, both in steps at one rate: each step of the rays is copied from the
// look they showed before, and what is drawn anew is the portal's step, beneath the rays (into what is kept beneath
// them, and over it) and beside them, not the rays' circle drawn again from the portal on. Every frame is the one a
// full render gives.
TEST_F(RenderTest, APictureTurningOverAnotherIsCopiedFromItsLooksWhereTheOtherDidNotChange) {
  constexpr double kScale = 2;
  auto root = box(Rect(0, 0, 200, 160), kWhite, nullptr);
  auto portal = std::make_shared<plat::ImageView>(plat::Image::placeholder("render_portal", {16, 16}));
  portal->setFrame(Rect(132, 36, 16, 16));  // reaching into the rays' circle at its top right
  root->addSubview(portal);
  box(Rect(0, 0, 200, 160), Color::black(0.5), root.get());
  turnInSteps(*portal, 3);
  turnInSteps(*addSpokes(*root, kScale), 2);

  plat::RetainedFrame frame;
  frame.update(*root, kScale);
  const double raysBox = 80 * 80 * kScale * kScale;
  for (int step = 1; step <= 24; ++step) {  // a turn and a half of the rays: their four looks kept at the first turn
    SCOPED_TRACE(::testing::Message() << "step " << step);
    advance(1.0 / 8);
    updateAndCompare(frame, *root, kScale, std::nullopt);
    if (step > 16) {
      EXPECT_LT(frame.lastStats().drawnPixels, raysBox / 4);
    }
  }
}

// A cover's records, kept while nothing in its own tree changes, are made again when a layer it lies in fades: then
// it no longer hides what lies beneath it.
TEST_F(RenderTest, ACoverWhoseHolderFadesNoLongerHidesWhatLiesBeneath) {
  constexpr double kScale = 2;
  auto root = box(Rect(0, 0, 200, 160), kWhite, nullptr);
  auto mover = box(Rect(0, 0, 16, 16), kRed, root.get());
  auto holder = box(Rect(0, 60, 200, 100), std::nullopt, root.get());
  box(Rect(0, 10, 200, 90), kGreen, holder.get());
  plat::RetainedFrame frame;
  frame.update(*root, kScale);
  mover->setCenter({20, 20});
  frame.update(*root, kScale);
  holder->setAlpha(0.5);
  frame.update(*root, kScale);
  for (const Point& at : {Point{50, 100}, Point{120, 130}}) {
    mover->setCenter(at);
    frame.update(*root, kScale);
    EXPECT_EQ(differingPixels(frame.image(), Renderer::snapshot(*root, kScale)), 0) << at.x << ", " << at.y;
  }
}

// Showing, hiding or moving what paints nothing of its own changes no pixel: a kept frame then has nothing to
// redraw, so a still screen presents no frame. What paints something still damages where it shows.
TEST_F(RenderTest, WhatPaintsNothingDamagesNothing) {
  struct Drawn : View {
    using View::View;
    bool paints = false;
    void draw(plat::Painter& p, const Rect&) override {
      if (paints) p.fillRect(Rect(0, 0, 4, 4), kRed);
    }
  };
  auto root = box(Rect(0, 0, 100, 100), kWhite, nullptr);
  auto noPicture = std::make_shared<plat::ImageView>(Rect(10, 10, 30, 10));
  root->addSubview(noPicture);
  auto plain = box(Rect(50, 50, 20, 20), std::nullopt, root.get());
  auto clear = box(Rect(60, 10, 20, 20), Color{0, 0, 1, 0}, root.get());
  auto drawn = std::make_shared<Drawn>(Rect(10, 60, 20, 20));
  root->addSubview(drawn);
  auto holder = box(Rect(70, 70, 20, 20), std::nullopt, root.get());
  auto held = box(Rect(2, 2, 6, 6), kBlack, holder.get());
  plat::RetainedFrame frame;
  frame.update(*root, 2);

  struct Change {
    const char* what;
    std::function<void()> apply;
    bool damages;
  } changes[] = {
      {"a picture view without a picture shown", [&] { noPicture->setHidden(true); }, false},
      {"and hidden again", [&] { noPicture->setHidden(false); }, false},
      {"a plain view moved",
       [&] {
         plain->setCenter({30, 80});
       },
       false},
      {"a clear view hidden", [&] { clear->setHidden(true); }, false},
      {"a view that draws nothing moved",
       [&] {
         drawn->setCenter({80, 20});
       },
       false},
      {"that view drawing",
       [&] {
         drawn->paints = true;
         drawn->setNeedsDisplay();
       },
       true},
      {"and moving",
       [&] {
         drawn->setCenter({20, 20});
       },
       true},
      {"a plain view holding a black one moved",
       [&] {
         holder->setCenter({40, 40});
       },
       true},
      {"a picture given to the picture view",
       [&] {
         noPicture->setImage(plat::Image::solid(kBlue, {1, 1}));
       },
       true},
      {"the picture view hidden", [&] { noPicture->setHidden(true); }, true},
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(change.what);
    change.apply();
    frame.update(*root, 2);
    EXPECT_EQ(!frame.damage().empty(), change.damages);
    EXPECT_EQ(differingPixels(frame.image(), Renderer::snapshot(*root, 2)), 0);
  }
}

// Between two of its pictures a frame animation shows nothing new: the kept frame redraws nothing until the next.
TEST_F(RenderTest, AFrameAnimationDamagesOnlyWhenItsPictureChanges) {
  auto root = box(Rect(0, 0, 100, 100), kWhite, nullptr);
  auto blinking = std::make_shared<plat::ImageView>();
  blinking->setFrame(Rect(10, 10, 20, 20));
  blinking->setAnimationImages({plat::Image::solid(kRed, {1, 1}), plat::Image::solid(kBlue, {1, 1})});
  blinking->setAnimationDuration(1);
  blinking->startAnimating();
  root->addSubview(blinking);
  plat::RetainedFrame frame;
  frame.update(*root, 1);
  advance(0.2);
  frame.update(*root, 1);
  EXPECT_TRUE(frame.damage().empty()) << "still the first picture";
  advance(0.4);
  frame.update(*root, 1);
  EXPECT_TRUE(Rect(8, 8, 24, 24).contains(damageBox(frame))) << "the second picture, and only there";
  EXPECT_FALSE(frame.damage().empty());
  EXPECT_EQ(differingPixels(frame.image(), Renderer::snapshot(*root, 1)), 0);
  blinking->stopAnimating();
  frame.update(*root, 1);
  EXPECT_FALSE(frame.damage().empty()) << "the still picture comes back";
}

// A pulse that steps ten times a second, looked at sixty times a second, is drawn at its steps only, and a block
// animation's option reaches the animation it makes. At three pixels a point each step moves its edges a pixel.
TEST_F(RenderTest, ASteppedPulseDamagesOnlyAtItsSteps) {
  auto root = box(Rect(0, 0, 100, 100), kWhite, nullptr);
  auto button = box(Rect(40, 40, 20, 20), kRed, root.get());
  constexpr double kScale = 3;
  plat::RetainedFrame frame;
  frame.update(*root, kScale);
  plat::anim::animate({.duration = 0.5, .curve = plat::Curve::Linear, .autoreverse = true, .framesPerSecond = 10},
                      [&] { button->setTransform(plat::AffineTransform::scale(1.2, 1.2)); });
  int drawn = 0;
  for (int pass = 0; pass < 60; ++pass) {  // the pulse's one second, there and back
    advance(1.0 / 60);
    frame.update(*root, kScale);
    if (frame.damage().empty()) continue;
    ++drawn;
    EXPECT_TRUE(Rect(108, 108, 84, 84).contains(damageBox(frame))) << "pass " << pass;
    EXPECT_EQ(differingPixels(frame.image(), Renderer::snapshot(*root, kScale)), 0) << "pass " << pass;
  }
  EXPECT_GE(drawn, 9);
  EXPECT_LE(drawn, 11) << "at its steps, not at each of the sixty passes";
}

// A change deep inside a tree that otherwise stays as it was is found and drawn: a kept frame passes over the trees
// in which nothing changed, never over one in which something did, nor over what moves with a moved ancestor.
TEST_F(RenderTest, AKeptFrameFindsChangesDeepInTreesThatStayTheSame) {
  constexpr double kScale = 2;
  auto root = box(Rect(0, 0, 200, 160), kWhite, nullptr);
  auto panel = box(Rect(10, 10, 120, 120), kBlue, root.get());
  auto row = box(Rect(10, 10, 100, 40), kGreen, panel.get());
  auto leaf = box(Rect(5, 5, 20, 20), kRed, row.get());
  auto otherRow = box(Rect(10, 60, 100, 40), kGreen, panel.get());
  auto otherLeaf = box(Rect(40, 5, 20, 20), kBlack, otherRow.get());
  auto bystander = box(Rect(150, 10, 40, 40), kRed, root.get());
  std::shared_ptr<View> added;

  plat::RetainedFrame frame;
  frame.update(*root, kScale);

  struct Change {
    const char* what;
    std::function<void()> apply;
    std::optional<Rect> within;  // points; where the damage must stay
    bool shows = true;           // whether the change shows at all
  } changes[] = {
      {"a leaf recoloured", [&] { leaf->setBackgroundColor(kBlack); }, Rect(25, 25, 20, 20)},
      {"a leaf added deep down", [&] { added = box(Rect(70, 5, 20, 20), kRed, otherRow.get()); }, Rect(90, 75, 20, 20)},
      {"a leaf removed deep down", [&] { otherLeaf->removeFromSuperview(); }, Rect(60, 75, 20, 20)},
      {"the added leaf moved to another row", [&] { row->addSubview(added); }, std::nullopt},
      {"a row moved with its leaves",
       [&] {
         row->setCenter({60, 95});
       },
       std::nullopt},
      {"the panel moved with everything in it",
       [&] {
         panel->setCenter({80, 75});
       },
       std::nullopt},
      {"a row hidden", [&] { otherRow->setHidden(true); }, std::nullopt},
      {"a leaf added inside the hidden row", [&] { otherRow->addSubview(otherLeaf); }, std::nullopt, false},
      {"the row shown again", [&] { otherRow->setHidden(false); }, std::nullopt},
      {"a leaf's fade begun",
       [&] {
         plat::AnimOptions o;
         o.duration = 1;
         plat::anim::animate(o, [&] { leaf->setAlpha(0.2); });
         advance(0.25);
       },
       std::nullopt},
      {"halfway through the fade", [&] { advance(0.25); }, std::nullopt},
      {"the fade's end", [&] { advance(0.6); }, std::nullopt},
      {"a picture of the panel taken between frames, then a leaf recoloured",
       [&] {
         Renderer::snapshot(*panel, 1);  // clears the marks of what changed in the panel's tree
         leaf->setBackgroundColor(kWhite);
       },
       std::nullopt},
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(change.what);
    change.apply();
    updateAndCompare(frame, *root, kScale, change.within);
    EXPECT_EQ(frame.damage().empty(), !change.shows);
  }
  frame.update(*root, kScale);
  EXPECT_TRUE(frame.damage().empty());
  bystander->setBackgroundColor(kBlue);
  updateAndCompare(frame, *root, kScale, Rect(150, 10, 40, 40));
}

// A label whose text changes is drawn again into its bitmap without its ink measured first, as at its first drawing:
// the same text comes out the same either way, outlined or plain, in any font and size, on one line or several, cut
// by its bounds or not.
TEST_F(RenderTest, ALabelDrawnAgainLooksAsAtItsFirstDrawing) {
  auto outlined = [](const std::string& text, plat::Font font, double strokeWidth) {
    plat::TextAttributes a;
    a.font = std::move(font);
    a.foreground = Color::rgb255(255, 220, 80);
    a.strokeColor = kBlack;
    a.strokeWidth = strokeWidth;
    plat::ParagraphStyle centred;
    centred.alignment = plat::TextAlignment::Center;
    a.paragraph = centred;
    return plat::AttributedString(text, a);
  };
  struct Case {
    const char* what;
    Rect frame;
    std::function<void(plat::Label&)> setUp;
  } cases[] = {
      {"plain", Rect(0, 0, 120, 24), [](plat::Label& l) { l.setText("Budhaven 42"); }},
      {"outlined and filled", Rect(0, 0, 42, 20),
       [&](plat::Label& l) { l.setAttributedText(outlined("123", plat::Font::system(14, true), -4)); }},
      {"outline only, another font", Rect(0, 0, 140, 40),
       [&](plat::Label& l) {
         l.setAttributedText(outlined("Harvest!", plat::Font::named("AvenirNext-Heavy", 26), 3));
       }},
      {"several lines", Rect(0, 0, 90, 80),
       [](plat::Label& l) {
         l.setFont(plat::Font::named("ArialMT", 12));
         l.setNumberOfLines(0);
         l.setText("Grow plants in the weed room and sell them at the door");
       }},
      {"cut by its bounds", Rect(0, 0, 40, 14),
       [&](plat::Label& l) {
         l.setLineBreakMode(plat::LineBreak::Clip);
         l.setAttributedText(outlined("88888", plat::Font::system(22, true), -6));
       }},
      {"shadowed", Rect(0, 0, 80, 30),
       [](plat::Label& l) {
         l.setFont(plat::Font::system(18, true));
         l.setTextColor(kWhite);
         l.setShadowColor(kBlack);
         l.setShadowOffset({1, 2});
         l.setText("x 250");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (double scale : {1.0, 2.0, 3.0}) {
      auto label = std::make_shared<plat::Label>(c.frame);
      c.setUp(*label);
      const auto first = Renderer::snapshot(*label, scale);
      const std::optional<plat::AttributedString> text = label->attributedText();
      const std::string plain = label->text();
      label->setText("0");
      Renderer::snapshot(*label, scale);
      if (text)
        label->setAttributedText(text);
      else
        label->setText(plain);
      EXPECT_FALSE(label->layer().backing().valid);
      EXPECT_EQ(differingPixels(Renderer::snapshot(*label, scale), first), 0) << "at " << scale << "x";
    }
  }
}

TEST_F(RenderTest, AKeptFrameRepaintsWhollyOnResizeOrLargeChangesAndCanOutlineItsDamage) {
  auto root = box(Rect(0, 0, 100, 100), kWhite, nullptr);
  auto small = box(Rect(10, 10, 10, 10), kRed, root.get());
  auto big = box(Rect(0, 0, 90, 90), std::nullopt, root.get());
  plat::RetainedFrame frame;
  frame.update(*root, 1);

  big->setBackgroundColor(kBlue);  // most of the picture
  frame.update(*root, 1);
  EXPECT_TRUE(frame.lastWasFull());
  root->setFrame(Rect(0, 0, 120, 100));
  frame.update(*root, 1);
  EXPECT_TRUE(frame.lastWasFull());
  EXPECT_EQ(frame.width(), 120);

  big->setHidden(true);
  frame.setShowDamage(true);
  frame.update(*root, 1);  // turning it on repaints everything once
  small->setBackgroundColor(kGreen);
  frame.update(*root, 1);
  EXPECT_FALSE(frame.lastWasFull());
  Rect outlined;
  for (const auto& r : frame.damage()) {
    if (r.contains(Point{15, 15})) outlined = r;
  }
  ASSERT_FALSE(outlined.isEmpty());
  EXPECT_TRUE(looksLike(frame.image()->pixel(outlined.origin), Color{1, 0, 0.3, 1}));
  EXPECT_TRUE(looksLike(frame.image()->pixel({15, 15}), kGreen));
  frame.update(*root, 1);  // the outline is drawn over at the next update
  EXPECT_TRUE(looksLike(frame.image()->pixel(outlined.origin), kWhite));
}

TEST_F(RenderTest, AKeptFrameTimesItsLastChangeAndShowsItsStatsWithTheOutlines) {
  auto root = box(Rect(0, 0, 200, 100), kWhite, nullptr);
  auto small = box(Rect(150, 60, 10, 10), kRed, root.get());
  plat::RetainedFrame frame;
  frame.update(*root, 1);
  EXPECT_DOUBLE_EQ(frame.lastStats().damagedPixels, 200 * 100);
  EXPECT_DOUBLE_EQ(frame.lastStats().drawnPixels, 200 * 100);
  small->setBackgroundColor(kGreen);
  frame.update(*root, 1);
  double area = 0;
  for (const auto& r : frame.damage()) area += r.width() * r.height();
  EXPECT_DOUBLE_EQ(frame.lastStats().damagedPixels, area);
  EXPECT_DOUBLE_EQ(frame.lastStats().drawnPixels, area);
  EXPECT_GT(frame.lastStats().seconds, 0);
  frame.update(*root, 1);  // nothing changed: the stats stay those of the change
  EXPECT_DOUBLE_EQ(frame.lastStats().damagedPixels, area);

  EXPECT_TRUE(looksLike(frame.image()->pixel({1, 98}), kWhite));
  frame.setShowDamage(true);
  frame.update(*root, 1);
  EXPECT_FALSE(looksLike(frame.image()->pixel({1, 98}), kWhite));  // under the stats line's dark box
}

// A layer whose animation has moved it less than a pixel since it was drawn stays as drawn when another layer's
// change makes a frame; once its animation ends, its last look is drawn as a full render draws it.
TEST_F(RenderTest, AChangeTooSmallToSeeWaitsWhileAnotherIsDrawn) {
  auto root = box(Rect(0, 0, 100, 100), kWhite, nullptr);
  auto drifting = box(Rect(10, 10, 20, 20), kRed, root.get());
  auto other = box(Rect(60, 60, 20, 20), kGreen, root.get());
  plat::RetainedFrame frame;
  frame.update(*root, 1);
  plat::anim::animate({.duration = 1, .curve = plat::Curve::Linear},
                      [&] { drifting->setTransform(plat::AffineTransform::translation(0.5, 0.5)); });
  frame.update(*root, 1);
  advance(0.5);
  other->setBackgroundColor(kBlue);
  frame.update(*root, 1);
  EXPECT_TRUE(Rect(58, 58, 24, 24).contains(damageBox(frame))) << "the recoloured view only";
  advance(0.6);
  frame.update(*root, 1);
  EXPECT_TRUE(damageBox(frame).intersects(Rect(10, 10, 20, 20))) << "the drift's end";
  EXPECT_EQ(differingPixels(frame.image(), Renderer::snapshot(*root, 1)), 0);
}

// A kept frame tells when something animating next shows a change a player can see: a move of a whole pixel, a visible
// step of opacity; what moves off the picture shows nothing, and slow motion is looked at again within half a second.
TEST_F(RenderTest, AKeptFrameAsksForTheNextFrameWhenAChangeShows) {
  // Slides by `points` across in a second, linearly.
  const auto slide = [](double points, double from = 0) {
    return [points, from](View& v) {
      v.setTransform(plat::AffineTransform::translation(from, 0));
      plat::anim::animate({.duration = 1, .curve = plat::Curve::Linear},
                          [&] { v.setTransform(plat::AffineTransform::translation(from + points, 0)); });
    };
  };
  struct Case {
    const char* what;
    double scale;
    std::function<void(View& moving)> animate;
    double soonest, latest;  // seconds from the update
  } cases[] = {
      {"nothing animates", 1, [](View&) {}, INFINITY, INFINITY},
      {"three points a second, a pixel a point", 1, slide(3), 0.3, 0.35},
      {"three points a second, two pixels a point", 2, slide(3), 0.15, 0.18},
      {"a pixel or more at each frame", 1, slide(120), 0.016, 0.017},
      {"a slow fade, by steps of a thirty-second", 1,
       [](View& v) { plat::anim::animate({.duration = 2, .curve = plat::Curve::Linear}, [&] { v.setAlpha(0); }); },
       0.06, 0.07},
      {"a move wholly off the picture", 1, slide(100, 200), 0.5, 0.5},
      {"too small to see, looked at again", 1,
       [](View& v) {
         plat::anim::animate({.duration = 1, .curve = plat::Curve::Linear, .repeat = true, .autoreverse = true},
                             [&] { v.setTransform(plat::AffineTransform::translation(0.4, 0)); });
       },
       0.5, 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto root = box(Rect(0, 0, 100, 100), kWhite, nullptr);
    auto moving = box(Rect(10, 10, 20, 20), kRed, root.get());
    plat::RetainedFrame frame;
    frame.update(*root, c.scale);
    c.animate(*moving);
    frame.update(*root, c.scale);
    const double wait = frame.nextVisibleChange() - plat::now();
    EXPECT_GE(wait, c.soonest - 1e-9);
    EXPECT_LE(wait, c.latest + 1e-9);
  }
}

// A glow pulses on a drawing that stays the same: the kept frame paints the shadow it cast again at each step, only
// around the caster's opaque middle, and what it shows is what a full render shows, also once the caster changed or
// moved.
TEST_F(RenderTest, AKeptGlowLooksLikeAFullRenderAsItPulses) {
  auto root = box(Rect(0, 0, 120, 100), kWhite, nullptr);
  auto glowing = box(Rect(30, 30, 30, 20), kBlue, root.get());
  box(Rect(5, 5, 8, 8), kGreen, glowing.get());
  glowing->layer().setShadowColor(kRed);
  glowing->layer().setShadowOffset({0, 0});
  glowing->layer().setShadowRadius(6);
  glowing->layer().setShadowOpacity(1);
  auto pulse = std::make_shared<plat::BasicAnimation>("shadowOpacity", 0.0, 1.0, 1.0);
  pulse->autoreverses = true;
  pulse->repeatCount = HUGE_VALF;
  glowing->layer().addAnimation(pulse, "glow");
  plat::RetainedFrame frame;
  struct Step {
    const char* what;
    std::function<void()> change;
    std::optional<Point> kept;  // pixels: the middle of the caster, which a pulse alone leaves as drawn
  } steps[] = {
      {"rising", [] {}, std::nullopt},
      {"brighter", [] {}, Point{90, 80}},
      {"the caster recoloured", [&] { glowing->setBackgroundColor(kBlack); }, std::nullopt},
      {"the caster moved",
       [&] {
         glowing->setCenter({70, 60});
       },
       std::nullopt},
      {"fading", [] {}, Point{140, 120}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    advance(0.3);
    frame.update(*root, 2);
    EXPECT_EQ(differingPixels(frame.image(), Renderer::snapshot(*root, 2)), 0);
    if (step.kept) {
      EXPECT_FALSE(frame.damage().empty());
      for (const Rect& r : frame.damage()) EXPECT_FALSE(r.contains(*step.kept)) << "the caster's middle is redrawn";
    }
  }
}

}  // namespace
