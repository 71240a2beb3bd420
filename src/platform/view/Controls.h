#pragma once
// Controls: views that track a touch themselves and report what happened to registered actions (touch
// down, up inside or outside, value changed…), plus the stock button, slider, progress bar and spinner.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw/Image.h"
#include "platform/draw/Text.h"
#include "platform/view/ImageView.h"
#include "platform/view/Label.h"
#include "platform/view/View.h"

namespace plat {

enum class ControlState : uint8_t { Normal = 0, Highlighted = 1, Disabled = 2, Selected = 4 };
constexpr ControlState operator|(ControlState a, ControlState b) { return ControlState(uint8_t(a) | uint8_t(b)); }

enum class ControlEvent : uint32_t {
  TouchDown = 1,
  TouchDownRepeat = 2,  // a touch down that is the second (or later) of quick taps
  TouchDragInside = 4,
  TouchDragOutside = 8,
  TouchDragEnter = 16,
  TouchDragExit = 32,
  TouchUpInside = 64,
  TouchUpOutside = 128,
  TouchCancel = 256,
  ValueChanged = 4096,
  EditingDidBegin = 1 << 16,
  EditingChanged = 1 << 17,
  EditingDidEnd = 1 << 18,
  EditingDidEndOnExit = 1 << 19,  // Return in a text field
  AllTouchEvents = 0x0FFF,
  AllEditingEvents = 0x000F0000,
  AllEvents = 0xFFFFFFFF,
};
constexpr ControlEvent operator|(ControlEvent a, ControlEvent b) { return ControlEvent(uint32_t(a) | uint32_t(b)); }
// Whether the two event masks have an event in common.
constexpr bool intersects(ControlEvent a, ControlEvent b) { return (uint32_t(a) & uint32_t(b)) != 0; }

enum class ContentHAlign { Center, Left, Right, Fill };
enum class ContentVAlign { Center, Top, Bottom, Fill };

class Control : public View {
 public:
  Control();
  explicit Control(const Rect& frame);

  bool isEnabled() const { return enabled_; }
  virtual void setEnabled(bool);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool);
  bool isSelected() const { return selected_; }
  virtual void setSelected(bool);
  // Normal, or the combination of Highlighted, Disabled and Selected that holds.
  ControlState state() const;
  ContentHAlign horizontalAlignment() const { return hAlign_; }
  void setHorizontalAlignment(ContentHAlign);
  ContentVAlign verticalAlignment() const { return vAlign_; }
  void setVerticalAlignment(ContentVAlign);

  // One registration per (owner, actionId, events): adding the same triple again replaces the function, so
  // a screen that connects its actions again on every appearance never fires twice.
  void addAction(const void* owner, std::string actionId, ControlEvent events, std::function<void(Control&)> fn);
  // Every registration of `owner` (with this id, when one is given).
  void removeActions(const void* owner, std::string_view actionId = {});
  void removeAllActions();
  bool hasActions(ControlEvent events) const;
  // Calls the registrations whose events meet `events`, in the order they were added.
  void sendActions(ControlEvent events);

  // While a touch is down on the control. "Inside" stays true within kControlTrackingMargin of the bounds.
  bool isTracking() const { return trackingTouch_ >= 0; }
  bool isTouchInside() const { return inside_; }
  // Subclasses follow the tracked touch: returning false from beginTracking or continueTracking stops the
  // calls for this touch (the touch-up events are still sent).
  virtual bool beginTracking(const Touch&) { return true; }
  virtual bool continueTracking(const Touch&) { return true; }
  virtual void endTracking(const Touch*) {}
  virtual void cancelTracking() {}

  void touchesBegan(const TouchSet&, const TouchEvent&) override;
  void touchesMoved(const TouchSet&, const TouchEvent&) override;
  void touchesEnded(const TouchSet&, const TouchEvent&) override;
  void touchesCancelled(const TouchSet&, const TouchEvent&) override;
  Role role() const override { return Role::Control; }

 protected:
  // After enabled, highlighted or selected changed.
  virtual void stateDidChange() {}
  bool insideTrackingArea(const Touch&) const;

 private:
  TouchPtr trackedIn(const TouchSet&) const;
  struct Registration {
    const void* owner;
    std::string id;
    ControlEvent events;
    std::shared_ptr<std::function<void(Control&)>> fn;  // shared: a call in progress survives its removal
  };
  std::vector<Registration> actions_;
  ContentHAlign hAlign_ = ContentHAlign::Center;
  ContentVAlign vAlign_ = ContentVAlign::Center;
  int trackingTouch_ = -1;
  bool enabled_ = true, highlighted_ = false, selected_ = false;
  bool inside_ = false, following_ = false;
};

// Title, image and background image per state; a state without its own value shows the Normal one. The
// image sits left of the title, the pair aligned in the content rect (bounds less contentInsets); the
// image and title insets then move each in its slot.
//
// A button with nothing to show for its state (no title, image or background image) and no background colour
// paints a placeholder card named after it (its accessibility label, else its identifier): no art ships, and a
// control whose pictures are missing must still be seen. A hit area meant to stay invisible sets a clear
// background colour.
class Button : public Control {
 public:
  Button();
  explicit Button(const Rect& frame);

  void setTitle(std::optional<std::string>, ControlState = ControlState::Normal);
  void setAttributedTitle(std::optional<AttributedString>, ControlState = ControlState::Normal);
  void setTitleColor(std::optional<Color>, ControlState = ControlState::Normal);
  void setImage(ImagePtr, ControlState = ControlState::Normal);
  void setBackgroundImage(ImagePtr, ControlState = ControlState::Normal);
  // What was set for exactly this state.
  std::optional<std::string> title(ControlState) const;
  std::optional<AttributedString> attributedTitle(ControlState) const;
  std::optional<Color> titleColor(ControlState) const;
  ImagePtr image(ControlState) const;
  ImagePtr backgroundImage(ControlState) const;
  // What the current state shows.
  std::optional<std::string> currentTitle() const;
  ImagePtr currentImage() const;
  ImagePtr currentBackgroundImage() const;
  Color currentTitleColor() const;

  Label& titleLabel() { return *titleLabel_; }
  ImageView& imageView() { return *imageView_; }
  ImageView& backgroundImageView() { return *backgroundView_; }

  EdgeInsets contentInsets() const { return contentInsets_; }
  void setContentInsets(EdgeInsets);
  EdgeInsets titleInsets() const { return titleInsets_; }
  void setTitleInsets(EdgeInsets);
  EdgeInsets imageInsets() const { return imageInsets_; }
  void setImageInsets(EdgeInsets);
  // Darkens the image and background while highlighted when no highlighted image is set.
  bool adjustsImageWhenHighlighted() const { return adjustsImage_; }
  void setAdjustsImageWhenHighlighted(bool);

  void layoutSubviews() override;
  Size sizeThatFits(Size) const override;
  Size intrinsicContentSize() const override;
  void draw(Painter&, const Rect&) override;
  void setBackgroundColor(std::optional<Color>) override;
  Role role() const override { return Role::Button; }

 protected:
  void stateDidChange() override;
  // Shows the current state's title, colours and images in the subviews.
  void refreshContent();

 private:
  template <class T>
  static const T* lookup(const std::map<uint8_t, T>&, ControlState);
  ImagePtr adjusted(const ImagePtr&, bool hasOwn) const;
  void updatePlaceholder();

  std::map<uint8_t, std::string> titles_;
  std::map<uint8_t, AttributedString> attributedTitles_;
  std::map<uint8_t, Color> titleColors_;
  std::map<uint8_t, ImagePtr> images_, backgrounds_;
  std::shared_ptr<Label> titleLabel_;
  std::shared_ptr<ImageView> imageView_, backgroundView_;
  EdgeInsets contentInsets_, titleInsets_, imageInsets_;
  bool adjustsImage_ = true;
  bool drawsPlaceholder_ = false;
  mutable ImagePtr darkSource_, darkened_;
};

// A value between minimum and maximum chosen by dragging the thumb along the track.
class Slider : public Control {
 public:
  Slider();
  explicit Slider(const Rect& frame);

  float value() const { return value_; }
  void setValue(float v) { setValue(v, false); }
  void setValue(float, bool animated);  // clamped to the range; sends nothing
  float minimumValue() const { return min_; }
  void setMinimumValue(float);
  float maximumValue() const { return max_; }
  void setMaximumValue(float);
  // ValueChanged while dragging (true) or once at the end (false).
  bool isContinuous() const { return continuous_; }
  void setContinuous(bool v) { continuous_ = v; }
  const ImagePtr& thumbImage() const { return thumbImage_; }
  void setThumbImage(ImagePtr);
  Color minimumTrackTint() const { return minTint_; }
  void setMinimumTrackTint(Color);
  Color maximumTrackTint() const { return maxTint_; }
  void setMaximumTrackTint(Color);

  virtual Rect trackRect(const Rect& bounds) const;
  virtual Rect thumbRect(const Rect& bounds, const Rect& track, float value) const;

  bool beginTracking(const Touch&) override;
  bool continueTracking(const Touch&) override;
  void endTracking(const Touch*) override;
  void draw(Painter&, const Rect&) override;
  Size sizeThatFits(Size) const override;
  Role role() const override { return Role::Slider; }

 private:
  Size thumbSize() const;
  float valueAt(double thumbCenterX) const;
  float value_ = 0, min_ = 0, max_ = 1, valueAtStart_ = 0;
  double grabOffset_ = 0;
  bool continuous_ = true;
  ImagePtr thumbImage_;
  Color minTint_ = Color::rgb255(0, 122, 255), maxTint_ = Color::rgb255(200, 200, 205);
};

// A bar filled to `progress` (0…1).
class ProgressView : public View {
 public:
  ProgressView();
  explicit ProgressView(const Rect& frame);

  float progress() const { return progress_; }
  void setProgress(float p) { setProgress(p, false); }
  void setProgress(float, bool animated);
  Color trackTint() const { return trackTint_; }
  void setTrackTint(Color);
  Color progressTint() const { return progressTint_; }
  void setProgressTint(Color);

  void layoutSubviews() override;
  Size sizeThatFits(Size) const override;
  Role role() const override { return Role::Progress; }

 private:
  Rect fillFrame() const;
  float progress_ = 0;
  Color trackTint_ = Color::rgb255(200, 200, 205), progressTint_ = Color::rgb255(0, 122, 255);
  std::shared_ptr<View> fill_;
};

// The spinning wheel of spokes shown while waiting.
class ActivityIndicator : public View {
 public:
  enum class Style { Medium, Large };
  explicit ActivityIndicator(Style = Style::Medium);

  void start();
  void stop();
  bool isAnimating() const { return animating_; }
  // Hidden whenever it is not spinning (the default).
  bool hidesWhenStopped() const { return hidesWhenStopped_; }
  void setHidesWhenStopped(bool);
  Color color() const { return color_; }
  void setColor(Color);
  Style style() const { return style_; }

  void draw(Painter&, const Rect&) override;
  Size sizeThatFits(Size) const override;
  Size intrinsicContentSize() const override;
  void didMoveToWindow() override;
  Role role() const override { return Role::Activity; }

 private:
  void spin();
  Style style_;
  Color color_ = Color::rgb255(120, 120, 120);
  bool animating_ = false, hidesWhenStopped_ = true;
};

}  // namespace plat
