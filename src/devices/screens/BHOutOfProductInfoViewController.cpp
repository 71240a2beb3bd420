#include "devices/BHOutOfProductInfoViewController.h"

#include "app/ViewHelpers.h"
#include "platform/core/Strings.h"
#include "platform/core/Text.h"
#include "platform/draw/Image.h"
#include "progression/PolaroidView.h"

namespace {

void setPolaroidType(plat::View* view, PolaroidType type) {
  if (auto* polaroid = dynamic_cast<PolaroidView*>(view)) {
    polaroid->type = type;
    polaroid->setNeedsLayout();
  }
}

plat::ImagePtr infoPicture(const std::string& name) { return plat::Image::namedOrPlaceholder(name, {200, 200}); }

}  // namespace

void BHOutOfProductInfoViewController::configureContent() {
  // The narrow card of an edible must still show the whole notice.
  for (const auto& label : {typeLabel, descriptionLabel}) {
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumScaleFactor(0.3);
  }
  if (edibleInfo) {
    imageBackgroundView->setImage(infoPicture(infoKey(*edibleInfo)));
    setPolaroidType(polaroidBackground.get(), PolaroidType::square);
    typeLabel->setText(plat::text::upper(outOfProductTitle(*edibleInfo)));
    descriptionLabel->setText(outOfProductMessage(*edibleInfo));
    backgroundViewWidth = withMultiplier(backgroundViewWidth, 0.4);
    backgroundViewAspectRatio = withMultiplier(backgroundViewAspectRatio, 1.05);
  }
  if (plasmaInfo) {
    setPolaroidType(polaroidBackground.get(), PolaroidType::rectangle);
    typeLabel->setText(plat::text::upper(plat::Localizer::shared().text("no_asteroids_title")));
    descriptionLabel->setText(plat::Localizer::shared().text("no_asteroids_message"));
    imageBackgroundView->setImage(infoPicture("asteroid_info"));
  }
}
