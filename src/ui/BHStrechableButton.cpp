#include "ui/BHStrechableButton.h"

#include <algorithm>
#include <cmath>

#include "platform/draw/Font.h"
#include "ui/BHButton.h"

namespace {
constexpr double kPressedShift = 2.5;
constexpr double kIconShadowOpacity = 0.3;
}  // namespace

BHStrechableButton::BHStrechableButton() {
  addAction(this, "playTapSound", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { playTapSound(); });
}

BHStrechableButton::BHStrechableButton(const plat::Rect& frame) : BHStrechableButton() { setFrame(frame); }

void BHStrechableButton::setTopStrech(double v) { strechEdgeInsets_.top = std::max(0.0, v); }
void BHStrechableButton::setLeftStrech(double v) { strechEdgeInsets_.left = std::max(0.0, v); }
void BHStrechableButton::setBottomStrech(double v) { strechEdgeInsets_.bottom = std::max(0.0, v); }
void BHStrechableButton::setRightStrech(double v) { strechEdgeInsets_.right = std::max(0.0, v); }

void BHStrechableButton::setBackgroundImage(plat::ImagePtr image, plat::ControlState state) {
  plat::Button::setBackgroundImage(image ? image->resizable(strechEdgeInsets_, plat::ResizeMode::Stretch) : nullptr,
                                   state);
}

void BHStrechableButton::awakeFromBuild() {
  plat::Button::awakeFromBuild();
  for (plat::ControlState state : {plat::ControlState::Normal, plat::ControlState::Highlighted,
                                   plat::ControlState::Selected, plat::ControlState::Disabled})
    setBackgroundImage(backgroundImage(state), state);
  updateAppearance();
}

void BHStrechableButton::updateAppearance() {
  if (plat::ImagePtr icon = imageView().image()) {
    if (buttonImageView) buttonImageView->removeFromSuperview();
    buttonImageView = std::make_shared<plat::ImageView>(icon);
    buttonImageView->setContentMode(plat::ContentMode::AspectFit);
    addSubview(buttonImageView);
    imageView().setHidden(true);
    if (backgroundImage(plat::ControlState::Normal)) {
      buttonImageView->setHidden(true);
    } else {
      plat::Layer& layer = buttonImageView->layer();
      layer.setShadowColor(plat::Color::black());
      layer.setShadowOffset({5, 0});
      layer.setShadowOpacity(kIconShadowOpacity);
      layer.setShadowRadius(0);
    }
  }
  if (!titleLabel().text().empty()) {
    if (buttonTitleLabel) buttonTitleLabel->removeFromSuperview();
    buttonTitleLabel = std::make_shared<BHOutlineLabel>(titleLabel().text());
    buttonTitleLabel->setFont(plat::Font::named("DINPro-Black", fontSize_));
    buttonTitleLabel->setTextColor(titleLabel().textColor());
    buttonTitleLabel->setAlignment(plat::TextAlignment::Center);
    buttonTitleLabel->setNumberOfLines(0);
    buttonTitleLabel->setLineBreakMode(plat::LineBreak::Clip);
    buttonTitleLabel->setMinimumScaleFactor(0.3);
    addSubview(buttonTitleLabel);
    titleLabel().setHidden(true);
  }
  setNeedsLayout();
}

void BHStrechableButton::layoutSubviews() {
  // Frames are placed unshifted; the pressed look moves everything afterwards.
  for (const plat::ViewPtr& subview : subviews()) subview->setTransform({});
  plat::Button::layoutSubviews();
  layoutContent();
}

// In the button's own coordinates: its bounds less the content insets.
void BHStrechableButton::layoutContent() {
  const plat::Rect content = bounds().inset(contentInsets());
  const double l = content.origin.x, t = content.origin.y, w = content.size.width, h = content.size.height;
  const bool titled = !titleLabel().text().empty();
  const bool background = backgroundImage(plat::ControlState::Normal) != nullptr;

  if (imageView().image() && buttonImageView) {
    const double width = w * (background ? 0.7 : 1);
    const double f = titled ? (background ? 0.5 : 0.6) : (background ? 0.7 : 1);
    const double height = h * f;
    const double k = background ? (titled ? 0.4 : 0.5) : 0;
    buttonImageView->setFrame(
        {{l + (w - width) * 0.5, t + k * (h - height - 0.3 * (titled ? 1 : 0) * h)}, {width, height}});
    imageView().setHidden(true);
  }
  if (titled && buttonTitleLabel) {
    plat::TextAttributes attributes;
    attributes.font = buttonTitleLabel->font();
    const plat::Size size =
        plat::boundingRect(plat::AttributedString(buttonTitleLabel->text(), attributes), {INFINITY, INFINITY}).size;
    const plat::Size frame{std::ceil(size.width + 50), std::ceil(size.height + 2)};
    const double top = buttonImageView ? buttonImageView->frame().maxY() : t;
    buttonTitleLabel->setFrame({{(bounds().size.width - frame.width) / 2, top}, frame});
    titleLabel().setHidden(true);
  }

  const bool pressed = isHighlighted();
  if (pressed)
    for (const plat::ViewPtr& subview : subviews())
      subview->setTransform(plat::AffineTransform::translation(kPressedShift, kPressedShift));
  if (buttonImageView) buttonImageView->layer().setShadowOpacity(pressed ? 0 : kIconShadowOpacity);
}

void BHStrechableButton::stateDidChange() {
  plat::Button::stateDidChange();
  setNeedsLayout();
}

void BHStrechableButton::playTapSound() { playButtonTapSound(weedRoom, shouldPlayTapSound); }
