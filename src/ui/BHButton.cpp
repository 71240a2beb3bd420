#include "ui/BHButton.h"

#include <array>
#include <cmath>

#include "app/UIImage.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHConfig.h"
#include "common/HexColor.h"
#include "platform/core/Text.h"
#include "platform/draw/Painter.h"
#include "ui/BHOutlineLabel.h"

namespace {

struct TypeRow {
  BHButtonType value;
  std::string_view raw;
};
constexpr std::array<TypeRow, 7> kTypes{{{BHButtonType::None, "none"},
                                         {BHButtonType::Brown, "brown"},
                                         {BHButtonType::Green, "green"},
                                         {BHButtonType::Blue, "blue"},
                                         {BHButtonType::Grey, "grey"},
                                         {BHButtonType::Gold, "gold"},
                                         {BHButtonType::Red, "red"}}};
static_assert(catalogue_detail::rowsInCaseOrder(kTypes));

constexpr double kOutlineStroke = 15;

BHButton::Palette palette(std::string_view topLeft, std::string_view topRight, std::string_view bottomLeft,
                          std::string_view bottomRight, std::string_view bottom) {
  return {{"top_left", colorFromHexString(topLeft)},
          {"top_right", colorFromHexString(topRight)},
          {"bottom_left", colorFromHexString(bottomLeft)},
          {"bottom_right", colorFromHexString(bottomRight)},
          {"bottom", colorFromHexString(bottom)}};
}

// The typeface at the whole number of points nearest to `scale` × the size; the font as it is when that
// would be less than a point.
plat::Font scaledFont(const plat::Font& font, double scale) {
  const double size = std::round(scale * font.pointSize());
  return size >= 1 ? font.withSize(size) : font;
}

plat::Size buttonMeasured(const plat::AttributedString& text) {
  return plat::boundingRect(text, {INFINITY, INFINITY}).size;
}

plat::Path quad(plat::Point a, plat::Point b, plat::Point c, plat::Point d) {
  plat::Path path;
  path.moveTo(a);
  path.lineTo(b);
  path.lineTo(c);
  path.lineTo(d);
  path.close();
  return path;
}

}  // namespace

std::string_view rawValue(BHButtonType type) { return kTypes[size_t(type)].raw; }

template <>
std::optional<BHButtonType> fromRaw<BHButtonType>(std::string_view raw) {
  return catalogue_detail::findByRaw(kTypes, raw);
}

template <>
const std::vector<BHButtonType>& allCases<BHButtonType>() {
  static const std::vector<BHButtonType> all = catalogue_detail::valuesOf(kTypes);
  return all;
}

const std::map<BHButtonType, BHButton::Palette>& BHButton::typePalettes() {
  static const std::map<BHButtonType, Palette> palettes = {
      {BHButtonType::Brown, palette("6A4B2B", "6A4B2B", "6A4B2B", "735436", "3B2A21")},
      {BHButtonType::Green, palette("486E5E", "598774", "486E5E", "639681", "2D453B")},
      {BHButtonType::Blue, palette("1E557C", "3071A2", "1E557C", "357DB3", "153B57")},
      {BHButtonType::Grey, palette("505050", "505050", "505050", "595959", "2D2D2D")},
      {BHButtonType::Gold, palette("E9A825", "DF8A00", "FCCC65", "ECAA28", "4E3005")},
      {BHButtonType::Red, palette("9D1E2D", "BE1E2D", "BE1E2D", "BE1E2D", "751E2D")},
  };
  return palettes;
}

const std::map<BHButtonType, double>& BHButton::middleStops() {
  static const std::map<BHButtonType, double> stops = {{BHButtonType::Brown, 0.6276},
                                                       {BHButtonType::Blue, 0.6276},
                                                       {BHButtonType::Gold, 0.6276},
                                                       {BHButtonType::Red, 0.6276},
                                                       {BHButtonType::Green, 1.0}};
  return stops;
}

BHButton::BHButton() : textFont(font(BHFont::DinProBlack, 12)), textColor_(BHConfig::white()) {
  layer().setShadowColor(plat::Color::black());
  layer().setShadowOffset({5, 0});
  layer().setShadowOpacity(0.3);
  layer().setShadowRadius(0);
  addAction(this, "playTapSound", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { playTapSound(); });
}

BHButton::BHButton(const plat::Rect& frame) : BHButton() { setFrame(frame); }

void BHButton::setFontSize(double size) {
  fontSize_ = size;
  textFont = font(BHFont::DinProBlack, size);
}

void BHButton::setButtonImage(plat::ImagePtr image) {
  buttonImage_ = std::move(image);
  setNeedsDisplay();
}

void BHButton::setText(std::optional<std::string> text) {
  text_ = std::move(text);
  setNeedsDisplay();
}

void BHButton::setTextColor(plat::Color color) {
  textColor_ = color;
  setNeedsDisplay();
}

void BHButton::setAttributedText(std::optional<plat::AttributedString> text) {
  attributedText_ = std::move(text);
  setNeedsDisplay();
}

void BHButton::setType(std::string type) {
  type_ = std::move(type);
  setNeedsDisplay();
}

BHButtonType BHButton::effectiveType() const {
  if (!isEnabled()) return BHButtonType::Grey;
  return fromRaw<BHButtonType>(type_).value_or(BHButtonType::Green);
}

void playButtonTapSound(bool weedRoom, bool shouldPlayTapSound) {
  if (!shouldPlayTapSound) return;
  BHSoundManager::shared().play(weedRoom ? BHSound::Tap : BHSound::TapRoom2);
}

void BHButton::playTapSound() { playButtonTapSound(weedRoom, shouldPlayTapSound); }

void BHButton::stateDidChange() {
  plat::Button::stateDidChange();
  const bool pressed = isHighlighted();
  layer().setShadowOpacity(pressed ? 0 : 0.3);
  if (plat::View* shifted = viewWithTag(1); shifted && shifted != this) {
    shifted->setTransform(pressed ? plat::AffineTransform::translation(0, std::floor(frame().size.height * 0.062))
                                  : plat::AffineTransform{});
  }
  setNeedsDisplay();
}

BHButton::Layout BHButton::layout() const {
  Layout l;
  const plat::Size frameSize = bounds().size;
  l.scale = frameSize.width / baseWidth;
  const double s = l.scale;
  l.font = fontMustBeScaled ? scaledFont(textFont, s) : textFont;
  const double p = isHighlighted() ? 1 : 0;
  const double W = frameSize.width - std::ceil(s * rightOffset);
  const double H = frameSize.height - std::ceil(s * topOffset);
  l.width = W;
  l.height = H;
  l.top = std::ceil(s * topOffset);
  l.shiftX = std::floor(W * p * 0.086);
  l.shiftY = std::floor(H * p * 0.062);
  l.slant = std::floor(H * 0.041);
  l.faceHeight = H - std::floor(H * 0.085) - l.slant;
  l.left = std::floor(W * 0.014) * 0.5 + l.shiftX;
  l.right = W - std::floor(W * 0.019) + l.shiftX;
  l.centerY = l.slant + l.faceHeight * 0.5 + l.shiftY;
  l.faceBottom = H - std::floor(H * 0.085) + l.shiftY;
  l.centerX = l.shiftX + (l.right - l.left) * 0.5;

  if (buttonImage_) {
    const plat::Size own = buttonImage_->size();
    const plat::Size drawn =
        (imageSize.width != 0 || imageSize.height != 0)
            ? plat::Size{s * imageSize.width, s * imageSize.height}
            : plat::Size{std::ceil(s * own.width * imageScale), std::ceil(s * own.height * imageScale)};
    const plat::Point centre{l.centerX + std::ceil(s * imageLeftOffset), l.centerY + std::ceil(s * imageOffset)};
    l.icon = plat::Rect{{centre.x - drawn.width / 2, centre.y - drawn.height / 2}, drawn};
  }

  const double textLeft = std::ceil(s * textLeftOffset);
  if (text_) {
    plat::TextAttributes measure;
    measure.font = l.font;
    measure.foreground = textColor_;
    double top = std::floor(std::ceil(s * textOffset) + l.centerY - buttonMeasured({*text_, measure}).height * 0.5 + 2);
    plat::TextAttributes outline;
    outline.font = l.font;
    outline.strokeWidth = kOutlineStroke;
    outline.paragraph = BHConfig::paragraphStyle();
    plat::TextAttributes fill;
    fill.font = l.font;
    fill.foreground = textColor_;
    fill.paragraph = BHConfig::paragraphStyle();
    for (const std::string& line : plat::text::split(*text_, "\n")) {
      const plat::Size size = buttonMeasured({line, measure});
      l.lines.push_back({{line, outline}, {line, fill}, {std::floor(textLeft + l.centerX - size.width * 0.5), top}});
      top += std::ceil(size.height);
    }
  } else if (attributedText_) {
    const plat::AttributedString copy = scaleAttributedFonts(*attributedText_, s);
    double top = std::floor(std::ceil(s * textOffset) + l.centerY - buttonMeasured(copy).height * 0.5);
    for (const plat::Range16& range : attributedLineRanges(copy)) {
      plat::AttributedString outline = copy.substring(range);
      plat::AttributedString fill = outline;
      fill.removeAttribute({0, fill.length16()}, plat::AttrKey::StrokeWidth);
      const plat::Size size = buttonMeasured(outline);
      l.lines.push_back({outline, fill, {std::floor(textLeft + l.centerX - size.width * 0.5), top}});
      top += std::ceil(size.height);
    }
  }
  return l;
}

void BHButton::draw(plat::Painter& painter, const plat::Rect&) {
  const Layout l = layout();
  plat::Painter::Saved state(painter);
  painter.translate(0, l.top);

  const BHButtonType type = effectiveType();
  if (type != BHButtonType::None) {
    const Palette& colors = typePalettes().at(type);
    const auto stop = middleStops().find(type);
    const double middle = stop == middleStops().end() ? 1 : stop->second;
    const double W = l.width, H = l.height, dx = l.shiftX, dy = l.shiftY;
    const double inset = std::floor(W * 0.014);
    const plat::Point start{dx, 0}, end{l.right, 0};

    const double upperBottom = l.slant + 0.6 * l.faceHeight + dy;
    painter.fillLinearGradient(
        quad({dx, l.slant + dy}, {l.right, dy}, {l.right, upperBottom}, {0.6 * inset + dx, upperBottom}),
        plat::Gradient::of({colors.at("top_left"), colors.at("top_right")}, {0, 1}), start, end, true, false);
    painter.fillLinearGradient(
        quad({l.left, l.centerY}, {l.right, l.centerY}, {l.right, l.faceBottom}, {inset + dx, l.faceBottom}),
        plat::Gradient::of({colors.at("bottom_left"), colors.at("bottom_right"), colors.at("bottom_right")},
                           {0, middle, 1}),
        start, end, true, false);
    const double stripBottom = H - std::floor(H * 0.031) + dy;
    painter.fill(quad({inset + dx, l.faceBottom}, {l.right, l.faceBottom},
                      {W - std::floor(W * 0.063) + dx, stripBottom}, {std::floor(W * 0.019) + dx, stripBottom}),
                 colors.at("bottom"));
  }

  if (buttonImage_ && l.icon) {
    const plat::ImagePtr icon = isEnabled() ? buttonImage_ : UIImage::saturationRedrawn(buttonImage_, 0);
    if (icon) painter.drawImage(*icon, *l.icon);
  }
  for (const Layout::Line& line : l.lines) {
    painter.drawText(plat::TextLayout(line.outline), line.origin);
    painter.drawText(plat::TextLayout(line.fill), line.origin);
  }
}

plat::AttributedString BHButton::scaleAttributedFonts(const plat::AttributedString& text, double scale) {
  plat::AttributedString out = text;
  for (const plat::AttributeRun& run : text.runs()) {
    if (!run.attributes.font) continue;
    plat::TextAttributes change;
    change.font = scaledFont(*run.attributes.font, scale);
    out.addAttributes(run.range, change);
  }
  return out;
}

plat::AttributedString BHButton::strokedAttributedText(const std::optional<std::string>& title, int64_t count,
                                                       bool hidesCount, const std::optional<std::string>& detail,
                                                       const plat::Font& font, bool smallDetailFont) {
  auto stroked = [](plat::Color color, const plat::Font& face) {
    plat::TextAttributes a;
    a.foreground = color;
    a.font = face;
    a.strokeWidth = kOutlineStroke;
    a.strokeColor = plat::Color::black();
    return a;
  };
  const plat::Font& detailFont = smallDetailFont ? BHConfig::blackFont10() : font;
  plat::AttributedString text;
  if (title) text.append(*title, stroked(BHConfig::white(), font));
  if (!hidesCount) text.append("\n" + std::to_string(count), stroked(BHConfig::cashYellow(), detailFont));
  if (detail) text.append("\n" + *detail, stroked(BHConfig::textBlue(), detailFont));
  return text;
}
