#include "plants/BHPlantsCell.h"

#include "platform/draw/Image.h"

plat::ImagePtr plantPicture(const std::string& name, plat::Size size) {
  if (name.empty()) return nullptr;
  return plat::Image::namedOrPlaceholder(name, size);
}

void BHPlantsCell::plantsDidScroll() {
  if (auto receiver = delegate.lock()) receiver->plantsCellScrolled(*this);
}

BHPotCell::BHPotCell()
    : glowView_(std::make_shared<plat::View>()),
      potView_(std::make_shared<plat::ImageView>()),
      plantView_(std::make_shared<plat::ImageView>()),
      waterView_(std::make_shared<BHWaterView>()),
      titleLabel_(std::make_shared<plat::Label>()),
      hintView_(std::make_shared<plat::ImageView>()),
      lessonHand_(std::make_shared<BHHand>(BHHandStyle::left)) {
  glowView_->setAccessibilityId("pot.glow");
  glowView_->setBackgroundColor(plat::Color::rgb255(255, 236, 120, 0.45));
  glowView_->layer().setCornerRadius(20);
  glowView_->setUserInteractionEnabled(false);
  potView_->setAccessibilityId("pot.pot");
  plantView_->setAccessibilityId("pot.plant");
  waterView_->setAccessibilityId("pot.water");
  waterView_->setUserInteractionEnabled(false);
  titleLabel_->setAccessibilityId("pot.title");
  titleLabel_->setAlignment(plat::TextAlignment::Center);
  titleLabel_->setFont(plat::Font::system(13));
  titleLabel_->setTextColor(plat::Color::white());
  hintView_->setAccessibilityId("pot.hint");
  hintView_->setUserInteractionEnabled(false);
  for (const auto& view :
       std::vector<plat::ViewPtr>{glowView_, plantView_, potView_, waterView_, titleLabel_, hintView_})
    contentView().addSubview(view);
  configure({});
}

void BHPotCell::configure(const BHPotCellModel& model) {
  model_ = model;
  const plat::Size size = bounds().size.width > 0 ? bounds().size : plat::Size{140, 300};
  potView_->setImage(plantPicture(model.potImage, {size.width * 0.7, size.height * 0.3}));
  potView_->setHidden(model.potImage.empty());
  plantView_->setImage(plantPicture(model.plantImage, {size.width, size.height * 0.6}));
  plantView_->setHidden(model.plantImage.empty());
  waterView_->setHidden(!model.water);
  waterView_->setProgress(model.water.value_or(0));
  waterView_->layer().setBorderColor(model.water.value_or(0) > 0 ? BHWaterView::fullColor()
                                                                 : BHWaterView::emptyColor());
  glowView_->setHidden(!model.ready);
  titleLabel_->setText(model.title);
  hintView_->setImage(model.hint ? plantPicture("sprinkler_hint", {48, 48}) : nullptr);
  hintView_->setHidden(!model.hint);
  placeLessonHand();
}

void BHPotCell::placeLessonHand() {
  if (!model_.lessonHand) {
    if (lessonHand_->isShown()) lessonHand_->hide();
    return;
  }
  // The left hand's finger is its picture's lower right corner.
  const plat::Point middle = contentView().convert(potView_->frame().center(), this);
  const plat::Point at{middle.x - lessonHand_->bounds().size.width, middle.y};
  const plat::Rect resting = lessonHand_->restingFrame();
  if (lessonHand_->isShown() && resting.origin.x == at.x && resting.origin.y == at.y - resting.size.height) return;
  lessonHand_->show(*this, at.x, at.y);
}

std::vector<plat::View*> BHPotCell::touchViews() { return {plantView_.get(), potView_.get()}; }

void BHPotCell::layoutSubviews() {
  BHPlantsCell::layoutSubviews();
  const double w = bounds().size.width, h = bounds().size.height;
  plantView_->setFrame(plat::Rect(0, h * 0.05, w, h * 0.55));
  glowView_->setFrame(plantView_->frame());
  potView_->setFrame(plat::Rect(w * 0.15, h * 0.58, w * 0.7, h * 0.27));
  waterView_->setFrame(plat::Rect(w - 16, h * 0.58, 10, h * 0.27));
  titleLabel_->setFrame(plat::Rect(0, h * 0.87, w, h * 0.1));
  hintView_->setFrame(plat::Rect(w / 2 - 24, h * 0.3, 48, 48));
  placeLessonHand();
}

void BHPotCell::prepareForReuse() {
  BHPlantsCell::prepareForReuse();
  configure({});
}
