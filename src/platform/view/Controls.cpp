#include "platform/view/Controls.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Log.h"
#include "platform/draw/Painter.h"
#include "platform/view/Tuning.h"
#include "platform/view/ViewAnimation.h"

namespace plat {

// ---- Control ----

Control::Control() = default;

Control::Control(const Rect& frame) : Control() { setFrame(frame); }

void Control::setEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  stateDidChange();
}

void Control::setHighlighted(bool v) {
  if (v == highlighted_) return;
  highlighted_ = v;
  stateDidChange();
}

void Control::setSelected(bool v) {
  if (v == selected_) return;
  selected_ = v;
  stateDidChange();
}

ControlState Control::state() const {
  uint8_t s = 0;
  if (highlighted_) s |= uint8_t(ControlState::Highlighted);
  if (!enabled_) s |= uint8_t(ControlState::Disabled);
  if (selected_) s |= uint8_t(ControlState::Selected);
  return ControlState(s);
}

void Control::setHorizontalAlignment(ContentHAlign a) {
  if (a == hAlign_) return;
  hAlign_ = a;
  setNeedsLayout();
}

void Control::setVerticalAlignment(ContentVAlign a) {
  if (a == vAlign_) return;
  vAlign_ = a;
  setNeedsLayout();
}

void Control::addAction(const void* owner, std::string actionId, ControlEvent events,
                        std::function<void(Control&)> fn) {
  if (!fn) {
    logWarning("Control::addAction: an empty action is not registered");
    return;
  }
  auto shared = std::make_shared<std::function<void(Control&)>>(std::move(fn));
  for (auto& r : actions_) {
    if (r.owner == owner && r.id == actionId && r.events == events) {
      r.fn = std::move(shared);
      return;
    }
  }
  actions_.push_back({owner, std::move(actionId), events, std::move(shared)});
}

void Control::removeActions(const void* owner, std::string_view actionId) {
  std::erase_if(actions_,
                [&](const Registration& r) { return r.owner == owner && (actionId.empty() || r.id == actionId); });
}

void Control::removeAllActions() { actions_.clear(); }

bool Control::hasActions(ControlEvent events) const {
  return std::any_of(actions_.begin(), actions_.end(),
                     [&](const Registration& r) { return intersects(r.events, events); });
}

void Control::sendActions(ControlEvent events) {
  auto keep = weak_from_this().lock();
  std::vector<std::shared_ptr<std::function<void(Control&)>>> due;
  for (const auto& r : actions_) {
    if (intersects(r.events, events)) due.push_back(r.fn);
  }
  for (auto& fn : due) {
    // An earlier action may have removed this one: then it no longer runs.
    bool still = std::any_of(actions_.begin(), actions_.end(), [&](const Registration& r) { return r.fn == fn; });
    if (still) (*fn)(*this);
  }
}

bool Control::insideTrackingArea(const Touch& t) const {
  const double m = tuning::kControlTrackingMargin;
  return bounds().insetBy(-m, -m).contains(t.location(this));
}

TouchPtr Control::trackedIn(const TouchSet& touches) const {
  for (const auto& t : touches) {
    if (t && t->id == trackingTouch_) return t;
  }
  return nullptr;
}

void Control::touchesBegan(const TouchSet& touches, const TouchEvent&) {
  if (!enabled_ || trackingTouch_ >= 0 || touches.empty() || !touches.front()) return;
  auto keep = weak_from_this().lock();
  const Touch& t = *touches.front();
  trackingTouch_ = t.id;
  inside_ = true;
  setHighlighted(true);
  following_ = beginTracking(t);
  sendActions(t.tapCount > 1 ? ControlEvent::TouchDown | ControlEvent::TouchDownRepeat : ControlEvent::TouchDown);
}

void Control::touchesMoved(const TouchSet& touches, const TouchEvent&) {
  TouchPtr t = trackedIn(touches);
  if (!t) return;
  auto keep = weak_from_this().lock();
  const bool was = inside_;
  inside_ = insideTrackingArea(*t);
  setHighlighted(inside_);
  if (following_) following_ = continueTracking(*t);
  ControlEvent e = inside_ ? ControlEvent::TouchDragInside : ControlEvent::TouchDragOutside;
  if (was != inside_) e = e | (inside_ ? ControlEvent::TouchDragEnter : ControlEvent::TouchDragExit);
  sendActions(e);
}

void Control::touchesEnded(const TouchSet& touches, const TouchEvent&) {
  TouchPtr t = trackedIn(touches);
  if (!t) return;
  auto keep = weak_from_this().lock();
  trackingTouch_ = -1;
  inside_ = insideTrackingArea(*t);
  setHighlighted(false);
  if (following_) endTracking(t.get());
  following_ = false;
  // A control disabled while it was held does not fire on release.
  if (!enabled_) return;
  sendActions(inside_ ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside);
}

void Control::touchesCancelled(const TouchSet& touches, const TouchEvent&) {
  TouchPtr t = trackedIn(touches);
  if (!t) return;
  auto keep = weak_from_this().lock();
  trackingTouch_ = -1;
  inside_ = false;
  setHighlighted(false);
  if (following_) cancelTracking();
  following_ = false;
  sendActions(ControlEvent::TouchCancel);
}

// ---- Button ----

namespace {

// Moves and resizes by the insets; negative insets grow the rect (unlike Rect::inset, which stops at zero).
Rect insetSigned(const Rect& r, EdgeInsets e) {
  return Rect(r.minX() + e.left, r.minY() + e.top, r.width() - e.left - e.right, r.height() - e.top - e.bottom);
}

// An element of `size` placed in `slot` by the alignments.
Rect place(const Rect& slot, Size size, ContentHAlign h, ContentVAlign v) {
  double w = h == ContentHAlign::Fill ? slot.size.width : size.width;
  double hgt = v == ContentVAlign::Fill ? slot.size.height : size.height;
  double x = slot.origin.x, y = slot.origin.y;
  switch (h) {
    case ContentHAlign::Center: x += (slot.size.width - w) / 2; break;
    case ContentHAlign::Right: x += slot.size.width - w; break;
    case ContentHAlign::Left:
    case ContentHAlign::Fill: break;
  }
  switch (v) {
    case ContentVAlign::Center: y += (slot.size.height - hgt) / 2; break;
    case ContentVAlign::Bottom: y += slot.size.height - hgt; break;
    case ContentVAlign::Top:
    case ContentVAlign::Fill: break;
  }
  return Rect(x, y, std::max(0.0, w), std::max(0.0, hgt));
}

}  // namespace

Button::Button() {
  backgroundView_ = std::make_shared<ImageView>();
  backgroundView_->setContentMode(ContentMode::ScaleToFill);
  imageView_ = std::make_shared<ImageView>();
  imageView_->setContentMode(ContentMode::AspectFit);
  titleLabel_ = std::make_shared<Label>();
  titleLabel_->setFont(Font::system(15));
  titleLabel_->setAlignment(TextAlignment::Center);
  titleLabel_->setLineBreakMode(LineBreak::TruncateMiddle);
  for (auto* v : {static_cast<View*>(backgroundView_.get()), static_cast<View*>(imageView_.get()),
                  static_cast<View*>(titleLabel_.get())}) {
    v->setUserInteractionEnabled(false);
    v->setHidden(true);
  }
  addSubview(backgroundView_);
  addSubview(imageView_);
  addSubview(titleLabel_);
  updatePlaceholder();
}

Button::Button(const Rect& frame) : Button() { setFrame(frame); }

template <class T>
const T* Button::lookup(const std::map<uint8_t, T>& m, ControlState s) {
  auto it = m.find(uint8_t(s));
  if (it != m.end()) return &it->second;
  // Highlighted while selected falls back to selected before normal.
  if (uint8_t(s) & uint8_t(ControlState::Selected)) {
    it = m.find(uint8_t(ControlState::Selected));
    if (it != m.end() && !(uint8_t(s) & uint8_t(ControlState::Disabled))) return &it->second;
  }
  it = m.find(uint8_t(ControlState::Normal));
  return it != m.end() ? &it->second : nullptr;
}

template <class T>
static void store(std::map<uint8_t, T>& m, ControlState s, std::optional<T> v) {
  if (v) {
    m[uint8_t(s)] = std::move(*v);
  } else {
    m.erase(uint8_t(s));
  }
}

void Button::setTitle(std::optional<std::string> t, ControlState s) {
  store(titles_, s, std::move(t));
  refreshContent();
}

void Button::setAttributedTitle(std::optional<AttributedString> t, ControlState s) {
  store(attributedTitles_, s, std::move(t));
  refreshContent();
}

void Button::setTitleColor(std::optional<Color> c, ControlState s) {
  store(titleColors_, s, c);
  refreshContent();
}

void Button::setImage(ImagePtr i, ControlState s) {
  store(images_, s, i ? std::optional<ImagePtr>(std::move(i)) : std::nullopt);
  refreshContent();
}

void Button::setBackgroundImage(ImagePtr i, ControlState s) {
  store(backgrounds_, s, i ? std::optional<ImagePtr>(std::move(i)) : std::nullopt);
  refreshContent();
}

std::optional<std::string> Button::title(ControlState s) const {
  auto it = titles_.find(uint8_t(s));
  return it == titles_.end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::optional<AttributedString> Button::attributedTitle(ControlState s) const {
  auto it = attributedTitles_.find(uint8_t(s));
  return it == attributedTitles_.end() ? std::nullopt : std::optional<AttributedString>(it->second);
}

std::optional<Color> Button::titleColor(ControlState s) const {
  auto it = titleColors_.find(uint8_t(s));
  return it == titleColors_.end() ? std::nullopt : std::optional<Color>(it->second);
}

ImagePtr Button::image(ControlState s) const {
  auto it = images_.find(uint8_t(s));
  return it == images_.end() ? nullptr : it->second;
}

ImagePtr Button::backgroundImage(ControlState s) const {
  auto it = backgrounds_.find(uint8_t(s));
  return it == backgrounds_.end() ? nullptr : it->second;
}

std::optional<std::string> Button::currentTitle() const {
  if (const auto* a = lookup(attributedTitles_, state())) return a->string();
  const auto* t = lookup(titles_, state());
  return t ? std::optional<std::string>(*t) : std::nullopt;
}

ImagePtr Button::currentImage() const {
  const auto* i = lookup(images_, state());
  return i ? *i : nullptr;
}

ImagePtr Button::currentBackgroundImage() const {
  const auto* i = lookup(backgrounds_, state());
  return i ? *i : nullptr;
}

Color Button::currentTitleColor() const {
  const auto* c = lookup(titleColors_, state());
  return c ? *c : Color::white();
}

void Button::setContentInsets(EdgeInsets e) {
  contentInsets_ = e;
  setNeedsLayout();
}

void Button::setTitleInsets(EdgeInsets e) {
  titleInsets_ = e;
  setNeedsLayout();
}

void Button::setImageInsets(EdgeInsets e) {
  imageInsets_ = e;
  setNeedsLayout();
}

void Button::setAdjustsImageWhenHighlighted(bool v) {
  adjustsImage_ = v;
  refreshContent();
}

ImagePtr Button::adjusted(const ImagePtr& img, bool hasOwn) const {
  if (!img || hasOwn || !adjustsImage_ || !isHighlighted()) return img;
  if (img != darkSource_) {
    darkSource_ = img;
    darkened_ = img->tinted(Color{0.6, 0.6, 0.6, 1}, TintMode::Multiply);
  }
  return darkened_;
}

void Button::stateDidChange() { refreshContent(); }

void Button::refreshContent() {
  const ControlState s = state();
  const bool ownHighlight = (uint8_t(s) & uint8_t(ControlState::Highlighted)) != 0;
  ImagePtr img = currentImage();
  imageView_->setImage(adjusted(img, ownHighlight && images_.count(uint8_t(s))));
  imageView_->setHidden(!img);
  ImagePtr back = currentBackgroundImage();
  backgroundView_->setImage(adjusted(back, ownHighlight && backgrounds_.count(uint8_t(s))));
  backgroundView_->setHidden(!back);
  if (const auto* a = lookup(attributedTitles_, s)) {
    titleLabel_->setAttributedText(*a);
    titleLabel_->setHidden(false);
  } else if (const auto* t = lookup(titles_, s)) {
    titleLabel_->setText(*t);
    titleLabel_->setTextColor(currentTitleColor());
    titleLabel_->setHidden(false);
  } else {
    titleLabel_->setText({});
    titleLabel_->setHidden(true);
  }
  updatePlaceholder();
  setNeedsLayout();
}

void Button::updatePlaceholder() {
  const bool nothing =
      currentTitle().value_or("").empty() && !currentImage() && !currentBackgroundImage() && !backgroundColor();
  if (nothing == drawsPlaceholder_) return;
  drawsPlaceholder_ = nothing;
  setNeedsDisplay();
}

void Button::setBackgroundColor(std::optional<Color> color) {
  Control::setBackgroundColor(color);
  updatePlaceholder();
}

void Button::draw(Painter& p, const Rect&) {
  if (!drawsPlaceholder_) return;
  const std::string& name = accessibilityLabel().empty() ? accessibilityId() : accessibilityLabel();
  const Rect b = bounds();
  // A mirrored button (one arrow picture serving both ways) would mirror the name too: it is drawn mirrored
  // already, so that it reads the right way on screen.
  const AffineTransform& t = transform();
  Painter::Saved saved(p);
  p.translate(t.a < 0 ? 2 * b.midX() : 0, t.d < 0 ? 2 * b.midY() : 0);
  p.scale(t.a < 0 ? -1 : 1, t.d < 0 ? -1 : 1);
  Image::drawPlaceholder(p, name.empty() ? std::string_view("button") : std::string_view(name), b);
}

void Button::layoutSubviews() {
  Control::layoutSubviews();
  const Rect b = bounds();
  backgroundView_->setFrame(b);
  const Rect content = insetSigned(b, contentInsets_);
  Size imageSize;
  if (ImagePtr img = currentImage()) {
    imageSize = img->size();
    double fit = std::min({1.0, imageSize.width > 0 ? std::max(0.0, content.size.width) / imageSize.width : 1.0,
                           imageSize.height > 0 ? std::max(0.0, content.size.height) / imageSize.height : 1.0});
    imageSize = imageSize * fit;
  }
  Size titleSize;
  if (!titleLabel_->isHidden()) {
    double room = std::max(0.0, content.size.width - imageSize.width);
    titleSize = titleLabel_->sizeThatFits({room, std::max(0.0, content.size.height)});
    titleSize.width = std::min(std::ceil(titleSize.width), room);
    titleSize.height = std::min(std::ceil(titleSize.height), std::max(0.0, content.size.height));
  }
  const ContentHAlign h = horizontalAlignment();
  const ContentVAlign v = verticalAlignment();
  const double total = imageSize.width + titleSize.width;
  double x = content.minX();
  if (h == ContentHAlign::Center) x += (content.size.width - total) / 2;
  if (h == ContentHAlign::Right) x += content.size.width - total;
  Rect imageSlot(x, content.minY(), imageSize.width, content.size.height);
  double titleWidth = h == ContentHAlign::Fill ? std::max(0.0, content.size.width - imageSize.width) : titleSize.width;
  Rect titleSlot(x + imageSize.width, content.minY(), titleWidth, content.size.height);
  // Within its slot an element follows the alignment (a fill slot only stretches the title).
  ContentHAlign inSlot = h == ContentHAlign::Fill ? ContentHAlign::Center : h;
  imageView_->setFrame(place(insetSigned(imageSlot, imageInsets_), imageSize, inSlot,
                             v == ContentVAlign::Fill ? ContentVAlign::Center : v));
  titleLabel_->setFrame(place(insetSigned(titleSlot, titleInsets_), titleSize, h, v));
}

Size Button::sizeThatFits(Size) const {
  Size imageSize = currentImage() ? currentImage()->size() : Size{};
  Size titleSize;
  if (!titleLabel_->isHidden()) titleSize = titleLabel_->sizeThatFits({INFINITY, INFINITY});
  return {std::ceil(imageSize.width + titleSize.width + contentInsets_.left + contentInsets_.right),
          std::ceil(std::max(imageSize.height, titleSize.height) + contentInsets_.top + contentInsets_.bottom)};
}

Size Button::intrinsicContentSize() const { return sizeThatFits({INFINITY, INFINITY}); }

// ---- Slider ----

Slider::Slider() = default;

Slider::Slider(const Rect& frame) : Slider() { setFrame(frame); }

void Slider::setValue(float v, bool animated) {
  if (!std::isfinite(v)) return;
  float clamped = std::clamp(v, min_, std::max(min_, max_));
  if (clamped == value_) return;
  value_ = clamped;
  (void)animated;  // the thumb is drawn, so it moves in one step
  setNeedsDisplay();
}

void Slider::setMinimumValue(float v) {
  if (!std::isfinite(v)) return;
  min_ = v;
  if (max_ < min_) max_ = min_;
  value_ = std::clamp(value_, min_, max_);
  setNeedsDisplay();
}

void Slider::setMaximumValue(float v) {
  if (!std::isfinite(v)) return;
  max_ = v;
  if (min_ > max_) min_ = max_;
  value_ = std::clamp(value_, min_, max_);
  setNeedsDisplay();
}

void Slider::setThumbImage(ImagePtr i) {
  thumbImage_ = std::move(i);
  setNeedsDisplay();
}

void Slider::setMinimumTrackTint(Color c) {
  minTint_ = c;
  setNeedsDisplay();
}

void Slider::setMaximumTrackTint(Color c) {
  maxTint_ = c;
  setNeedsDisplay();
}

Size Slider::thumbSize() const {
  return thumbImage_ ? thumbImage_->size() : Size{tuning::kSliderThumbSize, tuning::kSliderThumbSize};
}

Rect Slider::trackRect(const Rect& b) const { return Rect(b.minX(), b.midY() - 1, b.width(), 2); }

Rect Slider::thumbRect(const Rect&, const Rect& track, float value) const {
  Size s = thumbSize();
  double span = max_ > min_ ? double(value - min_) / double(max_ - min_) : 0;
  double travel = std::max(0.0, track.width() - s.width);
  return Rect(track.minX() + travel * span, track.midY() - s.height / 2, s.width, s.height);
}

float Slider::valueAt(double thumbCenterX) const {
  Rect track = trackRect(bounds());
  double w = thumbSize().width;
  double travel = track.width() - w;
  if (travel <= 0) return min_;
  double span = std::clamp((thumbCenterX - track.minX() - w / 2) / travel, 0.0, 1.0);
  return float(min_ + span * (max_ - min_));
}

bool Slider::beginTracking(const Touch& t) {
  Point p = t.location(this);
  Rect thumb = thumbRect(bounds(), trackRect(bounds()), value_);
  if (!thumb.insetBy(-tuning::kSliderThumbSlop, -tuning::kSliderThumbSlop).contains(p)) return false;
  grabOffset_ = p.x - thumb.midX();
  valueAtStart_ = value_;
  return true;
}

bool Slider::continueTracking(const Touch& t) {
  float next = valueAt(t.location(this).x - grabOffset_);
  if (next != value_) {
    value_ = next;
    setNeedsDisplay();
    if (continuous_) sendActions(ControlEvent::ValueChanged);
  }
  return true;
}

void Slider::endTracking(const Touch*) {
  if (!continuous_ && value_ != valueAtStart_) sendActions(ControlEvent::ValueChanged);
}

void Slider::draw(Painter& p, const Rect&) {
  Rect track = trackRect(bounds());
  Rect thumb = thumbRect(bounds(), track, value_);
  Rect left(track.minX(), track.minY(), std::max(0.0, thumb.midX() - track.minX()), track.height());
  Rect right(thumb.midX(), track.minY(), std::max(0.0, track.maxX() - thumb.midX()), track.height());
  p.fill(Path::roundedRect(right, track.height() / 2), maxTint_);
  p.fill(Path::roundedRect(left, track.height() / 2), minTint_);
  if (thumbImage_) {
    p.drawImage(*thumbImage_, thumb);
  } else {
    p.fill(Path::ellipse(thumb.insetBy(0.5, 0.5)), Color::white());
    p.stroke(Path::ellipse(thumb.insetBy(0.5, 0.5)), Color::black(0.15));
  }
}

Size Slider::sizeThatFits(Size s) const { return {s.width, std::max(thumbSize().height, 31.0)}; }

// ---- ProgressView ----

ProgressView::ProgressView() {
  setBackgroundColor(trackTint_);
  fill_ = std::make_shared<View>();
  fill_->setBackgroundColor(progressTint_);
  fill_->setUserInteractionEnabled(false);
  addSubview(fill_);
}

ProgressView::ProgressView(const Rect& frame) : ProgressView() { setFrame(frame); }

Rect ProgressView::fillFrame() const {
  Rect b = bounds();
  return Rect(b.minX(), b.minY(), b.width() * double(progress_), b.height());
}

void ProgressView::setProgress(float p, bool animated) {
  if (!std::isfinite(p)) return;
  progress_ = std::clamp(p, 0.0f, 1.0f);
  if (animated) {
    AnimOptions o;
    o.duration = 0.25;
    o.curve = Curve::EaseOut;
    o.beginFromCurrentState = true;
    anim::animate(o, [this] { fill_->setFrame(fillFrame()); });
  } else {
    anim::withoutAnimation([this] { fill_->setFrame(fillFrame()); });
  }
}

void ProgressView::setTrackTint(Color c) {
  trackTint_ = c;
  setBackgroundColor(c);
}

void ProgressView::setProgressTint(Color c) {
  progressTint_ = c;
  fill_->setBackgroundColor(c);
}

void ProgressView::layoutSubviews() {
  View::layoutSubviews();
  fill_->setFrame(fillFrame());
}

Size ProgressView::sizeThatFits(Size s) const { return {s.width, 2}; }

// ---- ActivityIndicator ----

namespace {
constexpr char kSpinKey[] = "activity.spin";
}  // namespace

ActivityIndicator::ActivityIndicator(Style style) : style_(style) {
  Size s = intrinsicContentSize();
  setFrame(Rect(0, 0, s.width, s.height));
  setUserInteractionEnabled(false);
  setHidden(true);
}

void ActivityIndicator::spin() {
  auto a = std::make_shared<BasicAnimation>("transform.rotation", AnimValue(0.0), AnimValue(2 * std::numbers::pi),
                                            tuning::kActivityTurnSeconds);
  a->repeatCount = HUGE_VALF;
  layer().addAnimation(a, kSpinKey);
}

void ActivityIndicator::start() {
  if (animating_) return;
  animating_ = true;
  setHidden(false);
  spin();
}

void ActivityIndicator::stop() {
  if (!animating_) return;
  animating_ = false;
  layer().removeAnimation(kSpinKey);
  if (hidesWhenStopped_) setHidden(true);
}

void ActivityIndicator::setHidesWhenStopped(bool v) {
  hidesWhenStopped_ = v;
  if (!animating_) setHidden(v);
}

void ActivityIndicator::setColor(Color c) {
  color_ = c;
  setNeedsDisplay();
}

void ActivityIndicator::didMoveToWindow() {
  // A spinner keeps turning wherever it goes.
  if (animating_ && !layer().animation(kSpinKey)) spin();
}

void ActivityIndicator::draw(Painter& p, const Rect&) {
  const Rect b = bounds();
  const double r = std::min(b.width(), b.height()) / 2;
  const Point c = b.center();
  const double width = std::max(1.5, r * 0.2);
  StrokeStyle stroke;
  stroke.width = width;
  stroke.cap = LineCap::Round;
  for (int i = 0; i < 12; ++i) {
    double angle = i * std::numbers::pi / 6;
    Path spoke;
    spoke.moveTo({c.x + std::cos(angle) * r * 0.5, c.y + std::sin(angle) * r * 0.5});
    spoke.lineTo({c.x + std::cos(angle) * (r - width / 2), c.y + std::sin(angle) * (r - width / 2)});
    p.stroke(spoke, color_.withAlpha(color_.a * (0.25 + 0.75 * i / 11.0)), stroke);
  }
}

Size ActivityIndicator::sizeThatFits(Size) const { return intrinsicContentSize(); }

Size ActivityIndicator::intrinsicContentSize() const { return style_ == Style::Large ? Size{37, 37} : Size{20, 20}; }

}  // namespace plat
