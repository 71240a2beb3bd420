#include "ui/BHNewBadgeView.h"

#include <cmath>
#include <limits>

#include "catalogue/BHConfig.h"
#include "common/HexColor.h"
#include "platform/core/Strings.h"
#include "platform/draw/Painter.h"
#include "platform/draw/Text.h"

void BHNewBadgeView::draw(plat::Painter& painter, const plat::Rect& rect) {
  plat::View::draw(painter, rect);
  double x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
  double maxX = x + w, maxY = y + h;

  plat::Gradient gradient =
      plat::Gradient::of({colorFromHexString("720001"), colorFromHexString("BA0001")}, {1.0, 0.0});
  painter.save();
  plat::Path triangle;
  triangle.moveTo({0, 0});
  triangle.lineTo({maxX, y});
  triangle.lineTo({x, maxY});
  triangle.close();
  painter.clip(triangle);
  painter.fillLinearGradient(triangle, gradient, {x, maxY}, {x, y}, false, false);
  painter.restore();
  painter.save();

  double hypotenuse = std::ceil(std::sqrt(h * h + w * w));
  double angle = std::asin(h / hypotenuse);
  plat::TextAttributes attributes;
  attributes.font = font(BHFont::DinProBlack, std::ceil(hypotenuse * 0.175));
  attributes.foreground = plat::Color::white();
  plat::AttributedString text(plat::Localizer::shared().text("new_label"), attributes);
  constexpr double kNoBound = std::numeric_limits<double>::max();
  plat::Rect measured = plat::boundingRect(text, {kNoBound, kNoBound}, {.lineFragmentOrigin = true});
  // Centred on the middle of the long edge, along it, just inside the triangle.
  painter.translate(std::ceil((maxX + x) * 0.5), std::ceil((maxY + y) * 0.5));
  painter.rotate(-angle);
  painter.translate(-std::ceil(measured.size.width) * 0.5, -1 - std::ceil(measured.size.height));
  painter.drawText(plat::TextLayout(text), {0, 0});
  painter.restore();
}
