#include "platform/view/TextInput.h"

#include <cmath>
#include <utility>

#include "platform/core/Journal.h"
#include "platform/draw/Painter.h"
#include "platform/view/Window.h"

namespace plat {

namespace {

// Bytes of the last UTF-8 character (a broken tail counts byte by byte).
size_t lastCharBytes(const std::string& s) {
  if (s.empty()) return 0;
  size_t i = s.size() - 1;
  size_t n = 1;
  while (i > 0 && (uint8_t(s[i]) & 0xC0) == 0x80 && n < 4) {
    --i;
    ++n;
  }
  const uint8_t lead = uint8_t(s[i]);
  size_t expected = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
  return expected == n ? n : 1;
}

Window* asWindow(const std::weak_ptr<View>& w) { return dynamic_cast<Window*>(w.lock().get()); }

}  // namespace

size_t utf16Length(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size();) {
    const uint8_t c = uint8_t(s[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    n += len == 4 ? 2 : 1;
    i += len;
  }
  return n;
}

// ---- TextField ----

TextField::TextField() {
  label_ = std::make_shared<Label>();
  label_->setUserInteractionEnabled(false);
  addSubview(label_);
  refresh();
}

TextField::TextField(const Rect& frame) : TextField() { setFrame(frame); }

TextField::~TextField() = default;

void TextField::refresh() {
  if (text_.empty() && placeholder_) {
    label_->setAttributedText(*placeholder_);
  } else {
    std::string shown;
    if (secure_) {
      for (size_t i = 0, n = utf16Length(text_); i < n; ++i) shown += "\u2022";
    } else {
      shown = text_;
    }
    label_->setText(std::move(shown));
    label_->setFont(font_);
    label_->setTextColor(textColor_);
  }
  label_->setAlignment(alignment_);
}

void TextField::setText(std::string t) {
  text_ = std::move(t);
  refresh();
}

void TextField::setPlaceholder(std::optional<AttributedString> p) {
  placeholder_ = std::move(p);
  refresh();
}

void TextField::setPlaceholder(std::string p) {
  TextAttributes a;
  a.font = font_;
  a.foreground = Color::black(0.3);
  setPlaceholder(AttributedString(std::move(p), a));
}

void TextField::setFont(Font f) {
  font_ = std::move(f);
  refresh();
}

void TextField::setTextColor(Color c) {
  textColor_ = c;
  refresh();
}

void TextField::setAlignment(TextAlignment a) {
  alignment_ = a;
  refresh();
}

void TextField::setSecure(bool v) {
  secure_ = v;
  refresh();
}

void TextField::setTextInsets(EdgeInsets e) {
  textInsets_ = e;
  setNeedsLayout();
}

void TextField::layoutSubviews() {
  Control::layoutSubviews();
  label_->setFrame(bounds().inset(textInsets_));
}

Size TextField::sizeThatFits(Size s) const {
  return {s.width, std::ceil(font_.lineHeight()) + textInsets_.top + textInsets_.bottom};
}

bool TextField::becomeFirstResponder() {
  if (editing_) return true;
  Window* w = window();
  if (!w || !isEnabled()) return false;
  auto keep = weak_from_this().lock();
  if (auto d = delegate.lock(); d && !d->shouldBeginEditing(*this)) return false;
  if (!w->setFirstResponder(this)) return false;
  editing_ = true;
  editingWindow_ = w->weak_from_this();
  if (clearsOnBegin_ && !text_.empty()) setText({});
  sendActions(ControlEvent::EditingDidBegin);
  if (auto d = delegate.lock()) d->didBeginEditing(*this);
  if (editing_ && window() == w) w->announceKeyboard();
  return editing_;
}

bool TextField::resignFirstResponder() {
  if (!editing_) return true;
  auto keep = weak_from_this().lock();
  if (auto d = delegate.lock(); d && !d->shouldEndEditing(*this)) return false;
  editing_ = false;
  auto was = std::exchange(editingWindow_, {});
  sendActions(ControlEvent::EditingDidEnd);
  if (auto d = delegate.lock()) d->didEndEditing(*this);
  if (Window* w = asWindow(was)) w->responderDidResign(this);
  return true;
}

void TextField::didMoveToWindow() {
  Control::didMoveToWindow();
  if (!editing_ || window() == asWindow(editingWindow_)) return;
  // Taken out of its window while editing: editing ends and the keyboard goes away.
  editing_ = false;
  auto was = std::exchange(editingWindow_, {});
  sendActions(ControlEvent::EditingDidEnd);
  if (auto d = delegate.lock()) d->didEndEditing(*this);
  if (Window* w = asWindow(was)) w->responderDidResign(this);
}

bool TextField::replaceEnd(Range16 range, std::string_view replacement, size_t eraseBytes) {
  if (auto d = delegate.lock(); d && !d->shouldChange(*this, range, replacement)) return false;
  text_.erase(text_.size() - eraseBytes);
  text_.append(replacement);
  refresh();
  sendActions(ControlEvent::EditingChanged);
  return true;
}

void TextField::insertText(std::string_view s) {
  auto keep = weak_from_this().lock();
  while (!s.empty()) {
    size_t cut = s.find_first_of("\r\n");
    std::string_view piece = s.substr(0, cut);
    if (!piece.empty()) replaceEnd(Range16{utf16Length(text_), 0}, piece, 0);
    if (cut == std::string_view::npos) break;
    insertReturn();
    s.remove_prefix(cut + 1);
  }
}

void TextField::deleteBackward() {
  if (text_.empty()) return;
  size_t bytes = lastCharBytes(text_);
  size_t units = utf16Length(std::string_view(text_).substr(text_.size() - bytes));
  replaceEnd(Range16{utf16Length(text_) - units, units}, {}, bytes);
}

void TextField::insertReturn() {
  auto keep = weak_from_this().lock();
  if (auto d = delegate.lock(); d && !d->shouldReturn(*this)) return;
  sendActions(ControlEvent::EditingDidEndOnExit);
  if (hasActions(ControlEvent::EditingDidEndOnExit)) resignFirstResponder();
}

void TextField::endTracking(const Touch* t) {
  if (t && isTouchInside() && isEnabled()) becomeFirstResponder();
}

// ---- TextView ----

TextView::TextView() = default;

TextView::TextView(const Rect& frame) : TextView() { setFrame(frame); }

TextView::~TextView() = default;

void TextView::setText(std::string t) {
  text_ = std::move(t);
  setNeedsDisplay();
}

void TextView::setFont(Font f) {
  font_ = std::move(f);
  setNeedsDisplay();
}

void TextView::setTextColor(Color c) {
  textColor_ = c;
  setNeedsDisplay();
}

void TextView::setAlignment(TextAlignment a) {
  alignment_ = a;
  setNeedsDisplay();
}

void TextView::setEditable(bool v) {
  editable_ = v;
  if (!v && editing_) resignFirstResponder();
}

void TextView::setTextInsets(EdgeInsets e) {
  textInsets_ = e;
  setNeedsDisplay();
}

AttributedString TextView::styled() const {
  TextAttributes a;
  a.font = font_;
  a.foreground = textColor_;
  ParagraphStyle p;
  p.alignment = alignment_;
  a.paragraph = p;
  return AttributedString(text_, a);
}

void TextView::draw(Painter& p, const Rect&) {
  Rect area = bounds().inset(textInsets_);
  if (area.isEmpty() || text_.empty()) return;
  TextContainer c;
  c.size = {area.width(), INFINITY};
  TextLayout layout(styled(), c);
  Painter::Saved saved(p);
  p.clipRect(bounds());
  p.drawText(layout, area.origin);
}

Size TextView::sizeThatFits(Size s) const {
  double w = std::max(0.0, s.width - textInsets_.left - textInsets_.right);
  Rect r = boundingRect(styled(), {w, INFINITY});
  return {s.width, std::ceil(r.height()) + textInsets_.top + textInsets_.bottom};
}

bool TextView::becomeFirstResponder() {
  if (editing_) return true;
  Window* w = window();
  if (!w || !editable_) return false;
  auto keep = weak_from_this().lock();
  if (auto d = delegate.lock(); d && !d->shouldBeginEditing(*this)) return false;
  if (!w->setFirstResponder(this)) return false;
  editing_ = true;
  editingWindow_ = w->weak_from_this();
  if (auto d = delegate.lock()) d->didBeginEditing(*this);
  if (editing_ && window() == w) w->announceKeyboard();
  return editing_;
}

bool TextView::resignFirstResponder() {
  if (!editing_) return true;
  auto keep = weak_from_this().lock();
  if (auto d = delegate.lock(); d && !d->shouldEndEditing(*this)) return false;
  editing_ = false;
  auto was = std::exchange(editingWindow_, {});
  if (auto d = delegate.lock()) d->didEndEditing(*this);
  if (Window* w = asWindow(was)) w->responderDidResign(this);
  return true;
}

void TextView::didMoveToWindow() {
  View::didMoveToWindow();
  if (!editing_ || window() == asWindow(editingWindow_)) return;
  editing_ = false;
  auto was = std::exchange(editingWindow_, {});
  if (auto d = delegate.lock()) d->didEndEditing(*this);
  if (Window* w = asWindow(was)) w->responderDidResign(this);
}

bool TextView::replaceEnd(Range16 range, std::string_view replacement, size_t eraseBytes) {
  if (auto d = delegate.lock(); d && !d->shouldChange(*this, range, replacement)) return false;
  text_.erase(text_.size() - eraseBytes);
  text_.append(replacement);
  setNeedsDisplay();
  if (auto d = delegate.lock()) d->didChange(*this);
  return true;
}

void TextView::insertText(std::string_view s) {
  if (s.empty() || !editable_) return;
  auto keep = weak_from_this().lock();
  replaceEnd(Range16{utf16Length(text_), 0}, s, 0);
}

void TextView::deleteBackward() {
  if (text_.empty() || !editable_) return;
  auto keep = weak_from_this().lock();
  size_t bytes = lastCharBytes(text_);
  size_t units = utf16Length(std::string_view(text_).substr(text_.size() - bytes));
  replaceEnd(Range16{utf16Length(text_) - units, units}, {}, bytes);
}

void TextView::touchesEnded(const TouchSet& touches, const TouchEvent&) {
  if (!editable_ || touches.empty() || !touches.front()) return;
  if (bounds().contains(touches.front()->location(this))) becomeFirstResponder();
}

// ---- Pasteboard ----

Pasteboard& Pasteboard::general() {
  static Pasteboard board;
  return board;
}

void Pasteboard::setString(std::string s) {
  Journal::shared().record("pasteboard", "setString");
  text_ = std::move(s);
}

std::optional<std::string> Pasteboard::string() const { return text_; }

}  // namespace plat
