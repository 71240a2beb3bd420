#include "ui/BHOutlineLabel.h"

#include <cmath>
#include <optional>

#include "catalogue/BHConfig.h"
#include "platform/core/Text.h"
#include "platform/draw/Painter.h"

std::vector<plat::Range16> attributedLineRanges(const plat::AttributedString& text) {
  std::vector<plat::Range16> lines;
  const size_t total = text.length16();
  size_t start = 0;
  for (const std::string& line : plat::text::split(text.string(), "\n")) {
    const size_t from = std::min(start, total);
    const size_t length = std::min(plat::text::utf16Length(line), total - from);
    lines.push_back({from, length});
    start = from + length + 1;
  }
  return lines;
}

namespace {

// The label's text laid out as the platform label lays it out, centred vertically in `rect`.
struct PlacedText {
  plat::TextLayout layout;
  plat::Point origin;
};

PlacedText placeText(const plat::Label& label, const plat::Rect& rect) {
  plat::TextContainer container;
  container.size = rect.size;
  container.maximumLines = label.numberOfLines();
  container.lineBreak = label.lineBreakMode();
  plat::TextLayout layout(label.effectiveText(), container);
  const double used = layout.usedRect().size.height;
  return {layout, {rect.origin.x, rect.origin.y + (rect.size.height - used) / 2}};
}

// Outline pass (black, round joins, with the label's shadow), then fill pass without shadow.
void outlineLabelDrawOutlined(const plat::Label& label, plat::Painter& p, const plat::Rect& rect, double pointSize) {
  const plat::Rect at = BHOutlineLabel::passRect(rect, label.alignment(), pointSize);
  const PlacedText text = placeText(label, at);
  plat::StrokeStyle outline;
  outline.width = BHOutlineLabel::outlineWidth(pointSize);
  outline.join = plat::LineJoin::Round;
  const std::optional<plat::Color>& shadow = label.shadowColor();
  const bool shadowed = shadow && shadow->a > 0;
  if (shadowed) p.beginShadow(label.shadowOffset(), 0, *shadow);
  p.strokeText(text.layout, text.origin, outline, plat::Color::black());
  if (shadowed) p.endShadow();
  p.drawText(text.layout, text.origin);
}

void drawLine(plat::Painter& p, const plat::AttributedString& line, plat::Point origin) {
  p.drawText(plat::TextLayout(line), origin);
}

// Attributed texts whose first character carries a stroke width draw line by line, each centred and the lines
// stacked from the top: outline pass a quarter point lower, then the fill pass without the stroke. True when
// the text was drawn so.
bool drawStrokedLines(const plat::Label& label, plat::Painter& p) {
  const auto& attributed = label.attributedText();
  if (!attributed || attributed->length16() == 0 || !attributed->attributesAt(0).strokeWidth) return false;
  const double width = label.bounds().size.width;
  double top = 0;
  for (const plat::Range16& range : attributedLineRanges(*attributed)) {
    plat::AttributedString line = attributed->substring(range);
    const plat::Size size = plat::boundingRect(line, {INFINITY, INFINITY}).size;
    const double x = std::floor((width - size.width) * 0.5);
    drawLine(p, line, {x, std::floor(top) + 0.25});
    line.removeAttribute({0, line.length16()}, plat::AttrKey::StrokeWidth);
    drawLine(p, line, {x, std::floor(top)});
    top += std::ceil(size.height);
  }
  return true;
}

}  // namespace

// ---- BHOutlineLabel -------------------------------------------------------------------------------------

void BHOutlineLabel::setCrossedLine(bool on) {
  if (on == crossedLine_) return;
  crossedLine_ = on;
  setNeedsDisplay();
}

double BHOutlineLabel::outlineWidth(double pointSize) { return std::round(pointSize * 0.15); }

plat::Rect BHOutlineLabel::passRect(const plat::Rect& rect, plat::TextAlignment alignment, double pointSize) {
  double dx = 0;
  if (alignment == plat::TextAlignment::Left) dx = pointSize * 0.1;
  if (alignment == plat::TextAlignment::Right) dx = -pointSize * 0.1;
  return {{std::floor(rect.origin.x + dx), std::floor(rect.origin.y)},
          {std::ceil(rect.size.width), std::ceil(rect.size.height)}};
}

void BHOutlineLabel::drawText(plat::Painter& p, const plat::Rect& rect) {
  if (text().empty()) {
    plat::Label::drawText(p, rect);
    return;
  }
  outlineLabelDrawOutlined(*this, p, rect, outlinePointSize());
  if (!crossedLine_) return;
  plat::Path strike;
  strike.moveTo({rect.origin.x, rect.origin.y + rect.size.height / 1.5 - 2});
  strike.lineTo({rect.maxX(), rect.origin.y + rect.size.height * 0.25 + 2});
  plat::StrokeStyle line;
  line.width = 2;
  p.stroke(strike, BHConfig::darkRed(), line);
}

void BHOutlineLabel::draw(plat::Painter& p, const plat::Rect& dirty) {
  if (!drawStrokedLines(*this, p)) plat::Label::draw(p, dirty);
}

// ---- BHAdjustedOunlinedLabel ----------------------------------------------------------------------------

double BHAdjustedOunlinedLabel::outlinePointSize() const {
  const double floorSize = font().pointSize() * minimumScaleFactor();
  const double height = bounds().size.height;
  double size = font().pointSize();
  auto tallerThanLabel = [&](double s) {
    plat::TextAttributes attributes;
    attributes.font = font().withSize(s);
    return plat::boundingRect(plat::AttributedString(text(), attributes), {INFINITY, INFINITY}).size.height > height;
  };
  while (size > floorSize && size - 1 >= 1 && tallerThanLabel(size)) size -= 1;
  return size;
}

void BHAdjustedOunlinedLabel::drawText(plat::Painter& p, const plat::Rect& rect) {
  if (text().empty()) {
    plat::Label::drawText(p, rect);
    return;
  }
  outlineLabelDrawOutlined(*this, p, rect, outlinePointSize());
}

void BHAdjustedOunlinedLabel::draw(plat::Painter& p, const plat::Rect& dirty) {
  if (!drawStrokedLines(*this, p)) plat::Label::draw(p, dirty);
}
