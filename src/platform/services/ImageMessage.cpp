#include "platform/services/ImageMessage.h"

#include <algorithm>
#include <utility>

#include "platform/core/Journal.h"
#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "platform/view/Controls.h"
#include "platform/view/ImageView.h"
#include "platform/view/Screen.h"
#include "platform/view/View.h"
#include "platform/view/ViewController.h"

namespace plat {

namespace {

constexpr std::string_view kMessageChannel = "analytics";

// The message over a dimmed screen: the picture on a card, the action button under it, a close button in the
// card's corner. Either button dismisses it first, then tells the delegate.
class ImageMessageScreen : public ViewController {
 public:
  explicit ImageMessageScreen(std::shared_ptr<const ImageMessage> message) : message_(std::move(message)) {}

  void loadView() override {
    const Rect bounds = Screen::main().bounds;
    auto root = std::make_shared<View>(bounds);
    root->setBackgroundColor(Color::black(0.6));
    root->setAccessibilityId("imageMessage.screen");

    const double width = std::min(bounds.size.width - 40, 360.0);
    const double pictureHeight = width * 0.75;
    const double height = pictureHeight + 120;  // a strip for the close button above, the action below
    auto card = std::make_shared<View>(
        Rect{{(bounds.size.width - width) / 2, (bounds.size.height - height) / 2}, {width, height}});
    card->setBackgroundColor(Color::white());
    auto picture = std::make_shared<ImageView>(Rect{{12, 44}, {width - 24, pictureHeight - 12}});
    picture->setContentMode(ContentMode::AspectFit);
    picture->setImage(message_->picture());
    picture->setAccessibilityId("imageMessage.image");
    auto action = std::make_shared<Button>(Rect{{24, pictureHeight + 50}, {width - 48, 52}});
    const std::string title = message_->text("actionTitle");
    action->setTitle(title.empty() ? std::string("OK") : title);
    action->setTitleColor(Color::white());
    action->setBackgroundColor(Color::rgb255(46, 139, 87));
    action->setAccessibilityId("imageMessage.action");
    action->addAction(this, "action", ControlEvent::TouchUpInside, [this](Control&) { leave(true); });
    auto close = std::make_shared<Button>(Rect{{width - 44, 4}, {40, 40}});
    close->setTitle("X");
    close->setTitleColor(Color::black());
    close->setAccessibilityId("imageMessage.close");
    close->addAction(this, "close", ControlEvent::TouchUpInside, [this](Control&) { leave(false); });
    card->addSubview(picture);
    card->addSubview(action);
    card->addSubview(close);
    root->addSubview(card);
    setView(root);
  }

 private:
  void leave(bool tookAction) {
    if (leaving_) return;
    leaving_ = true;
    dismiss(true, [message = message_, tookAction] {
      if (tookAction) {
        message->tookAction();
      } else {
        message->dismissed();
      }
    });
  }

  std::shared_ptr<const ImageMessage> message_;
  bool leaving_ = false;
};

}  // namespace

ImageMessage::ImageMessage(Value::Dict parameters, ImagePtr picture)
    : parameters_(std::move(parameters)), picture_(std::move(picture)) {}

std::string ImageMessage::text(std::string_view key) const {
  auto it = parameters_.find(std::string(key));
  if (it == parameters_.end()) return {};
  const auto* text = it->second.getIf<std::string>();
  return text ? *text : std::string();
}

void ImageMessage::show(ViewController& from) {
  if (from.presented() || !from.viewIfLoaded() || !from.viewIfLoaded()->window()) {
    logWarning("analytics: the image message \"" + text("name") + "\" is not shown: its screen cannot present");
    return;
  }
  Journal::shared().record(kMessageChannel, "imageMessageShown", {{"name", text("name")}});
  auto screen = std::make_shared<ImageMessageScreen>(shared_from_this());
  screen->setModalStyle(ModalStyle::OverFullScreen);
  screen->setTransitionStyle(TransitionStyle::CrossDissolve);
  from.present(screen, true);
}

void ImageMessage::tookAction() const {
  Journal::shared().record(kMessageChannel, "imageMessageAction", {{"name", text("name")}});
  if (auto delegate = AnalyticsService::shared().imageMessageDelegate(); delegate.onAction) {
    delegate.onAction(text("name"), text("actionType"), text("actionValue"));
  }
}

void ImageMessage::dismissed() const {
  Journal::shared().record(kMessageChannel, "imageMessageDismissed", {{"name", text("name")}});
  if (auto delegate = AnalyticsService::shared().imageMessageDelegate(); delegate.onDismiss) {
    delegate.onDismiss(text("name"));
  }
}

}  // namespace plat
