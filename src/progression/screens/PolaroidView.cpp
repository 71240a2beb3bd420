#include "progression/PolaroidView.h"

#include "platform/draw/Image.h"
#include "platform/view/Constraints.h"

namespace {
constexpr double kCaptionHeight = 30;
}

PolaroidView::PolaroidView() { setup(); }

PolaroidView::PolaroidView(const plat::Rect& frame) : plat::View(frame) { setup(); }

void PolaroidView::setup() {
  imageView = std::make_shared<plat::ImageView>();
  imageView->setAccessibilityId("polaroid.photo");
  textureImageView = std::make_shared<plat::ImageView>();
  if (auto paper = plat::Image::named("polaroid_tex_raw")) textureImageView->setImage(paper->resizable({}));
  addSubview(textureImageView);
  // Pinned rather than framed, so the paper follows the card however it is sized later.
  textureImageView->setConstraintsDriveFrame(true);
  plat::pinEdges(*textureImageView, *this);
  layer().setShadowOffset({2, 2});
  layer().setShadowColor(plat::Color::black());
  layer().setShadowOpacity(0.5);
  layer().setShadowRadius(0.5);
  label = std::make_shared<plat::Label>();
  label->setAccessibilityId("polaroid.caption");
  label->setFont(plat::Font::named("GFYJosie-Regular", 26));
  label->setTextColor(plat::Color{0.18, 0.19, 0.57, 1});
  label->setAlignment(plat::TextAlignment::Center);
  addSubview(label);
  addSubview(imageView);
}

void PolaroidView::layoutSubviews() {
  plat::View::layoutSubviews();
  const double w = bounds().size.width, h = bounds().size.height;
  const bool square = type == PolaroidType::square;
  const plat::Size photo{(square ? 0.82 : 0.94) * w, (square ? 0.72 : 0.78) * h};
  const double photoCenterY = (square ? 0.89 : 0.865) * h / 2;
  imageView->setFrame(plat::Rect({w / 2 - photo.width / 2, photoCenterY - photo.height / 2}, photo));
  label->setFrame(plat::Rect({0, 0.9 * h - kCaptionHeight / 2}, {w, kCaptionHeight}));
}
