#include "ui/BHBadgeView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "catalogue/BHConfig.h"
#include "common/HexColor.h"
#include "platform/draw/Text.h"

BHBadgeView::BHBadgeView() : font(::font(BHFont::DinProBlack, 8)) {
  addSubview(textLabel_);
  setBackgroundColor(colorFromHexString("b90001"));
  textLabel_->setFont(font);
  textLabel_->setTextColor(BHConfig::white());
  textLabel_->setAlignment(plat::TextAlignment::Center);
  layer().setShadowOffset({-1, 1});
  layer().setShadowColor(plat::Color::black());
  layer().setShadowOpacity(0.3);
  layer().setShadowRadius(0);
}

void BHBadgeView::layoutText() {
  constexpr double kNoBound = std::numeric_limits<double>::max();
  plat::TextAttributes attributes;
  attributes.font = font;
  plat::Rect measured =
      plat::boundingRect(plat::AttributedString(text, attributes), {kNoBound, kNoBound}, {.lineFragmentOrigin = true});
  double width = std::max(minSize.width, std::ceil(measured.size.width + 1) + 3 + 3);
  double height = std::max(minSize.height, std::ceil(measured.size.height + 1) + 1 + 1);
  textLabel_->setText(text);
  textLabel_->setFont(font);
  setFrame({frame().origin, {width, height}});
  textLabel_->setFrame(bounds());
  layer().setCornerRadius(height / 2);
}
