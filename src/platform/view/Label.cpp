#include "platform/view/Label.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/draw/Painter.h"

namespace plat {

namespace {

// Every font of the text (and its kerning) scaled by f.
AttributedString scaled(const AttributedString& t, double f) {
  if (f == 1) return t;
  AttributedString out = t;
  for (const auto& run : t.runs()) {
    TextAttributes change;
    if (run.attributes.font) change.font = run.attributes.font->withSize(run.attributes.font->pointSize() * f);
    if (run.attributes.kern) change.kern = *run.attributes.kern * f;
    out.addAttributes(run.range, change);
  }
  return out;
}

double singleLineWidth(const AttributedString& t) {
  MeasureOptions one;
  one.lineFragmentOrigin = false;
  return boundingRect(t, Size{INFINITY, INFINITY}, one).size.width;
}

double singleLineHeight(const AttributedString& t) {
  MeasureOptions one;
  one.lineFragmentOrigin = false;
  return boundingRect(t, Size{INFINITY, INFINITY}, one).size.height;
}

}  // namespace

Label::Label() { setUserInteractionEnabled(false); }

Label::Label(const Rect& frame) : Label() { setFrame(frame); }

Label::Label(std::string text) : Label() { setText(std::move(text)); }

void Label::textChanged() {
  scale_.reset();
  setNeedsDisplay();
  if (constraintsDriveFrame() && superview()) superview()->setNeedsLayout();  // the intrinsic size may differ
}

void Label::setText(std::string t) {
  if (t == text_ && !attributedText_) return;
  text_ = std::move(t);
  attributedText_.reset();
  textChanged();
}

void Label::setAttributedText(std::optional<AttributedString> t) {
  if (t == attributedText_) return;
  attributedText_ = std::move(t);
  text_ = attributedText_ ? attributedText_->string() : std::string();
  textChanged();
}

void Label::setFont(Font f) {
  if (f == font_) return;
  font_ = std::move(f);
  textChanged();
}

void Label::setTextColor(Color c) {
  if (c == textColor_) return;
  textColor_ = c;
  textChanged();
}

void Label::setAlignment(TextAlignment a) {
  if (a == alignment_) return;
  alignment_ = a;
  textChanged();
}

void Label::setNumberOfLines(int n) {
  n = std::max(0, n);
  if (n == numberOfLines_) return;
  numberOfLines_ = n;
  textChanged();
}

void Label::setLineBreakMode(LineBreak m) {
  if (m == lineBreakMode_) return;
  lineBreakMode_ = m;
  textChanged();
}

void Label::setAdjustsFontSizeToFitWidth(bool v) {
  if (v == adjustsFontSize_) return;
  adjustsFontSize_ = v;
  textChanged();
}

void Label::setMinimumScaleFactor(double v) {
  v = std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0;
  if (v == minimumScaleFactor_) return;
  minimumScaleFactor_ = v;
  textChanged();
}

void Label::setShadowColor(std::optional<Color> c) {
  if (c == shadowColor_) return;
  shadowColor_ = c;
  textChanged();
}

void Label::setShadowOffset(Size s) {
  if (s == shadowOffset_) return;
  shadowOffset_ = s;
  textChanged();
}

void Label::frameDidChange() {
  if (scale_ && scaledFor_ != bounds().size) scale_.reset();
}

AttributedString Label::baseText() const {
  TextAttributes base;
  base.font = font_;
  base.foreground = textColor_;
  ParagraphStyle ps;
  ps.alignment = alignment_;
  ps.lineBreak = lineBreakMode_;
  base.paragraph = ps;
  if (!attributedText_) return AttributedString(text_, base);
  AttributedString out(attributedText_->string(), base);
  for (const auto& run : attributedText_->runs()) out.addAttributes(run.range, run.attributes);
  return out;
}

double Label::fontScale() const {
  const Size size = bounds().size;
  if (scale_ && scaledFor_ == size) return *scale_;
  double f = 1;
  const double minimum = minimumScaleFactor_;
  if (adjustsFontSize_ && minimum > 0 && minimum < 1 && !text_.empty() && size.width > 0) {
    const AttributedString t = baseText();
    if (numberOfLines_ == 1) {
      double natural = singleLineWidth(t);
      if (natural > size.width) {
        f = std::max(minimum, size.width / natural);
        // Widths do not scale exactly with the size (rounding, fixed extras): step down until it fits.
        for (int i = 0; i < 8 && f > minimum; ++i) {
          double w = singleLineWidth(scaled(t, f));
          if (w <= size.width) break;
          f = std::max(minimum, f * size.width / w * 0.999);
        }
      }
    } else {
      auto fits = [&](double k) {
        AttributedString s = scaled(t, k);
        double h = boundingRect(s, Size{size.width, INFINITY}).size.height;
        double limit = size.height;
        if (numberOfLines_ > 1) limit = std::min(limit, numberOfLines_ * singleLineHeight(s) + 1e-9);
        return h <= limit;
      };
      if (!fits(1)) {
        double lo = minimum, hi = 1;
        if (fits(lo)) {
          for (int i = 0; i < 14; ++i) {
            double mid = (lo + hi) / 2;
            if (fits(mid))
              lo = mid;
            else
              hi = mid;
          }
        }
        f = lo;
      }
    }
  }
  scale_ = f;
  scaledFor_ = size;
  return f;
}

AttributedString Label::effectiveText() const { return scaled(baseText(), fontScale()); }

void Label::drawText(Painter& p, const Rect& rect) {
  if (text_.empty()) return;
  TextContainer c;
  c.size = rect.size;
  c.maximumLines = numberOfLines_;
  c.lineBreak = lineBreakMode_;
  TextLayout layout(effectiveText(), c);
  Rect used = layout.usedRect();
  Point origin{rect.origin.x, rect.origin.y + (rect.size.height - used.size.height) / 2};
  if (shadowColor_ && shadowColor_->a > 0) {
    p.beginShadow(shadowOffset_, 0, *shadowColor_);
    p.drawText(layout, origin);
    p.endShadow();
  } else {
    p.drawText(layout, origin);
  }
}

void Label::draw(Painter& p, const Rect&) { drawText(p, bounds()); }

Size Label::sizeThatFits(Size size) const {
  if (text_.empty()) return {0, 0};
  const AttributedString t = baseText();
  Rect r;
  if (numberOfLines_ == 1) {
    MeasureOptions one;
    one.lineFragmentOrigin = false;
    r = boundingRect(t, Size{INFINITY, INFINITY}, one);
  } else {
    double width = std::isfinite(size.width) && size.width > 0 ? size.width : INFINITY;
    r = boundingRect(t, Size{width, INFINITY});
    if (numberOfLines_ > 1) r.size.height = std::min(r.size.height, numberOfLines_ * singleLineHeight(t));
  }
  return {std::ceil(r.size.width - 1e-9), std::ceil(r.size.height - 1e-9)};
}

Size Label::intrinsicContentSize() const {
  double width = numberOfLines_ != 1 && bounds().size.width > 0 ? bounds().size.width : INFINITY;
  return sizeThatFits(Size{width, INFINITY});
}

}  // namespace plat
