#include "progression/BHAchivementProgressView.h"

#include "catalogue/BHConfig.h"
#include "platform/draw/Image.h"
#include "platform/draw/Painter.h"

namespace {

constexpr double kProgressSlant = 6;
constexpr double kProgressMinimumFill = 2;
constexpr double kProgressTroughGrey = 22.0 / 255;
constexpr double kProgressTopLineGrey = 15.0 / 255;

// No art ships for the filled part: a green bar, lighter at its top, made once and stretched between its caps
// (6 points at the top, 1 at the bottom, half a point at each side).
plat::ImagePtr progressFillPicture() {
  static const plat::ImagePtr picture = [] {
    auto drawn = plat::ImageRenderer::render({4, 12}, 2, true, [](plat::Painter& painter) {
      painter.fillLinearGradient(
          plat::Path::rect({{0, 0}, {4, 12}}),
          plat::Gradient::of(
              {plat::Color::rgb255(140, 220, 90), plat::Color::rgb255(60, 150, 40), plat::Color::rgb255(40, 110, 30)},
              {0, 0.5, 1}),
          {0, 0}, {0, 12}, true, true);
    });
    return drawn ? drawn->resizable({6, 0.5, 1, 0.5}, plat::ResizeMode::Stretch) : nullptr;
  }();
  return picture;
}

}  // namespace

void InnerShadowView::draw(plat::Painter& painter, const plat::Rect& dirty) {
  plat::View::draw(painter, dirty);
  if (shadowPath.isEmpty()) return;
  plat::Painter::Saved saved(painter);
  painter.clip(shadowPath, plat::FillRule::NonZero);
  painter.beginLayer();
  // The shape is cut out of its own blurred shadow: what stays is the shadow's fading rim inside the edges.
  painter.setBlendMode(plat::BlendMode::SourceOut);
  painter.beginShadow({0, 0}, 4, plat::Color::black());
  painter.fill(shadowPath, plat::Color::black());
  painter.endShadow();
  painter.endLayer();
}

BHAchivementProgressView::BHAchivementProgressView(const plat::Rect& frame) : plat::View(frame) {
  const plat::Rect bounds({0, 0}, frame.size);
  backgroundView = std::make_shared<plat::View>(bounds);
  backgroundView->setAutoresizing(plat::autoresize::FlexibleWidth | plat::autoresize::FlexibleHeight);
  addSubview(backgroundView);

  progressImageView = std::make_shared<plat::ImageView>(progressFillPicture());
  progressImageView->setContentMode(plat::ContentMode::ScaleToFill);
  addSubview(progressImageView);
  for (auto attr : {plat::Attr::Left, plat::Attr::Top, plat::Attr::Bottom})
    plat::Constraint::make(*progressImageView, attr, this, attr);
  progressImageViewConstraint =
      plat::Constraint::make(*progressImageView, plat::Attr::Width, nullptr, plat::Attr::None);
  progressImageView->setConstraintsDriveFrame(true);

  innerShadowView = std::make_shared<InnerShadowView>(bounds);
  innerShadowView->setAutoresizing(plat::autoresize::FlexibleWidth | plat::autoresize::FlexibleHeight);
  innerShadowView->setBackgroundColor(plat::Color::clear());
  addSubview(innerShadowView);

  progressLabel = std::make_shared<plat::Label>();
  progressLabel->setFrame(bounds);
  progressLabel->setAutoresizing(plat::autoresize::FlexibleWidth | plat::autoresize::FlexibleHeight);
  progressLabel->setAlignment(plat::TextAlignment::Center);
  progressLabel->setTextColor(plat::Color::white());
  progressLabel->setFont(font(BHFont::DinProBlack, 12));
  progressLabel->setAccessibilityId("achievements.progress.label");
  addSubview(progressLabel);

  layer().setMasksToBounds(true);
  setupLayers();
}

plat::Path BHAchivementProgressView::outline(plat::Size size) {
  plat::Path path;
  path.moveTo({0, 0});
  path.lineTo({size.width, 0});
  path.lineTo({size.width - kProgressSlant, size.height});
  path.lineTo({0, size.height});
  path.close();
  return path;
}

void BHAchivementProgressView::setProgress(double progress) {
  progress_ = progress;
  double width = frame().size.width * progress;
  if (width < kProgressMinimumFill && progress > 0) width = kProgressMinimumFill;
  progressImageViewConstraint->setConstant(width);
  setupLayers();
}

void BHAchivementProgressView::layoutSubviews() {
  plat::View::layoutSubviews();
  setupLayers();
}

void BHAchivementProgressView::setupLayers() {
  backgroundView->setBackgroundColor(plat::Color{kProgressTroughGrey, kProgressTroughGrey, kProgressTroughGrey, 1});
  const plat::Color line{kProgressTopLineGrey, kProgressTopLineGrey, kProgressTopLineGrey, 1};
  backgroundViewLayer->setFrame({{0, 0}, {backgroundView->bounds().size.width, 2}});
  backgroundViewLayer->setBackgroundColor(line);
  backgroundViewLayer->setShadowColor(line);
  backgroundViewLayer->setShadowOffset({0, 0});
  backgroundViewLayer->setShadowRadius(2);
  backgroundViewLayer->setShadowOpacity(1);
  if (!backgroundViewLayer->superlayer()) backgroundView->layer().addSublayer(backgroundViewLayer);

  const plat::Path path = outline(bounds().size);
  innerShadowView->shadowPath = path;
  innerShadowView->setNeedsDisplay();
  auto mask = std::make_shared<plat::ShapeLayer>();
  mask->setFrame(bounds());
  mask->setPath(path);
  mask->setFillColor(plat::Color::black());
  layer().setMask(mask);
}
