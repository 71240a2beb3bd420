#include "platform/view/AlertController.h"

#include <algorithm>
#include <cmath>

#include "platform/view/Controls.h"
#include "platform/view/Label.h"
#include "platform/view/Screen.h"

namespace plat {

namespace {
constexpr double kPanelWidth = 270;
constexpr double kPadding = 16;
constexpr double kGap = 4;
constexpr double kButtonHeight = 44;
constexpr double kTitleSize = 17;
constexpr double kMessageSize = 13;
const Color kDim = Color::black(0.4);
const Color kPanel = Color::rgb255(242, 242, 242);
const Color kSeparator = Color::rgb255(200, 200, 204);
const Color kTint = Color::rgb255(0, 122, 255);
const Color kDestructive = Color::rgb255(255, 59, 48);
}  // namespace

AlertController::AlertController(std::string title, std::string message)
    : title_(std::move(title)), message_(std::move(message)) {
  setModalStyle(ModalStyle::OverFullScreen);
  setTransitionStyle(TransitionStyle::CrossDissolve);
}

void AlertController::addAction(std::string title, AlertStyle style, std::function<void()> handler) {
  actions_.push_back({std::move(title), style, std::move(handler)});
  if (isViewLoaded()) {
    rebuildButtons();
    view().setNeedsLayout();
  }
}

void AlertController::choose(size_t index) {
  if (chosen_ || index >= actions_.size()) return;
  chosen_ = true;
  auto handler = actions_[index].handler;
  auto after = [handler] {
    if (handler) handler();
  };
  if (presenting()) {
    dismiss(true, after);
  } else {
    after();
  }
}

void AlertController::loadView() {
  auto root = std::make_shared<RootView<View>>(Screen::main().bounds);
  root->setBackgroundColor(kDim);
  panel_ = std::make_shared<View>(Rect(0, 0, kPanelWidth, 100));
  panel_->setBackgroundColor(kPanel);
  panel_->layer().setCornerRadius(14);
  panel_->setClipsToBounds(true);
  root->addSubview(panel_);

  auto title = std::make_shared<Label>(title_);
  title->setFont(Font::system(kTitleSize, true));
  title->setAlignment(TextAlignment::Center);
  title->setNumberOfLines(0);
  title->setAccessibilityId("alert.title");
  titleLabel_ = title;
  panel_->addSubview(title);

  auto message = std::make_shared<Label>(message_);
  message->setFont(Font::system(kMessageSize));
  message->setAlignment(TextAlignment::Center);
  message->setNumberOfLines(0);
  message->setAccessibilityId("alert.message");
  messageLabel_ = message;
  panel_->addSubview(message);

  setView(root);
  rebuildButtons();
}

std::vector<size_t> AlertController::buttonOrder() const {
  std::vector<size_t> order;
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (actions_[i].style != AlertStyle::Cancel) order.push_back(i);
  }
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (actions_[i].style == AlertStyle::Cancel) order.push_back(i);
  }
  return order;
}

void AlertController::rebuildButtons() {
  for (auto& b : buttons_) b->removeFromSuperview();
  buttons_.clear();
  std::weak_ptr<ViewController> weak = weak_from_this();
  for (size_t i = 0; i < actions_.size(); ++i) {
    const AlertAction& a = actions_[i];
    auto button = std::make_shared<Button>();
    button->setTitle(a.title);
    button->setTitleColor(a.style == AlertStyle::Destructive ? kDestructive : kTint);
    button->titleLabel().setFont(Font::system(kTitleSize, a.style == AlertStyle::Cancel));
    button->setAccessibilityId("alert.action." + std::to_string(i));
    button->layer().setBorderWidth(0.5);
    button->layer().setBorderColor(kSeparator);
    button->addAction(this, "alert.choose", ControlEvent::TouchUpInside, [weak, i](Control&) {
      if (auto self = weak.lock()) static_cast<AlertController&>(*self).choose(i);
    });
    buttons_.push_back(button);
    panel_->addSubview(button);
  }
}

void AlertController::viewDidLayoutSubviews() {
  if (!panel_) return;
  const Rect bounds = view().bounds();
  const double inner = kPanelWidth - 2 * kPadding;
  double y = kPadding + 4;
  auto placeLabel = [&](View& label, bool present) {
    if (!present) {
      label.setFrame(Rect(kPadding, y, inner, 0));
      return;
    }
    Size s = label.sizeThatFits({inner, 1e6});
    label.setFrame(Rect(kPadding, y, inner, std::ceil(s.height)));
    y += std::ceil(s.height) + kGap;
  };
  placeLabel(*titleLabel_, !title_.empty());
  placeLabel(*messageLabel_, !message_.empty());
  y += kPadding - kGap;

  const auto order = buttonOrder();
  if (order.size() == 2) {
    for (size_t k = 0; k < 2; ++k) {
      buttons_[order[k]]->setFrame(Rect(static_cast<double>(k) * kPanelWidth / 2, y, kPanelWidth / 2, kButtonHeight));
    }
    y += kButtonHeight;
  } else {
    for (size_t index : order) {
      buttons_[index]->setFrame(Rect(0, y, kPanelWidth, kButtonHeight));
      y += kButtonHeight;
    }
  }
  panel_->setFrame(
      Rect(std::round((bounds.width() - kPanelWidth) / 2), std::round((bounds.height() - y) / 2), kPanelWidth, y));
}

}  // namespace plat
