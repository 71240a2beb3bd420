#include "social/BHGiftsMessageViewController.h"

#include <numbers>

#include "app/BHAppWindow.h"
#include "app/BHShowRoom.h"
#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHConfig.h"
#include "catalogue/BHLevel.h"
#include "common/Helpers.h"
#include "common/HexColor.h"
#include "liveops/BHDDNAEventSender.h"
#include "platform/core/Defaults.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Strings.h"
#include "platform/draw/Image.h"
#include "platform/view/Gestures.h"
#include "platform/view/Screen.h"
#include "platform/view/ViewAnimation.h"
#include "platform/view/Window.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHGiftsContainer.h"
#include "social/BHGiftsManager.h"
#include "ui/BHAlertView.h"

namespace {

std::string giftMessageText(std::string_view key) { return plat::Localizer::shared().text(key, "config"); }

// A random fraction from 0 to 1, both included: where the box lands in the friend's room.
double giftMessagePosition() { return plat::Random::shared().next32() / 4294967295.0; }

}  // namespace

void styleGiftCard(plat::View& messageContainer, plat::View& container) {
  messageContainer.setTransform(plat::AffineTransform::rotation(-std::numbers::pi / 80));
  for (auto [view, offset] : {std::pair<plat::View*, double>{&messageContainer, 2}, {&container, 5}}) {
    view->layer().setShadowOffset({offset, offset});
    view->layer().setShadowColor(plat::Color::black());
    view->layer().setShadowOpacity(0.3);
    view->layer().setShadowRadius(0);
  }
}

BHGiftsMessageViewController::BHGiftsMessageViewController() : boxType(randomStartingPaper()) {}

void BHGiftsMessageViewController::loadView() {
  const plat::Rect screen = plat::Screen::main().bounds;
  const double w = screen.size.width, h = screen.size.height;
  auto root = std::make_shared<plat::View>(screen);
  root->setAccessibilityId("giftMessage");
  root->setBackgroundColor(plat::Color::black(0.6));

  containerFrame_ = plat::Rect(w * 0.08, h * 0.14, w * 0.84, h * 0.62);
  containerView = std::make_shared<plat::View>(containerFrame_);
  containerView->setAccessibilityId("giftMessage.box");
  containerView->setBackgroundColor(colorFromHexString("8a5a2b"));
  root->addSubview(containerView);
  const double cw = containerFrame_.size.width, ch = containerFrame_.size.height;
  patternImageView = std::make_shared<plat::ImageView>(plat::Rect(0, 0, cw, ch));
  patternImageView->setAccessibilityId("giftMessage.pattern");
  patternImageView->setContentMode(plat::ContentMode::ScaleToFill);
  containerView->addSubview(patternImageView);
  bowImageView = std::make_shared<plat::ImageView>(plat::Rect(cw / 2 - 45, -20, 90, 60));
  bowImageView->setAccessibilityId("giftMessage.bow");
  bowImageView->setContentMode(plat::ContentMode::AspectFit);
  containerView->addSubview(bowImageView);

  messageContainerView = std::make_shared<plat::View>(plat::Rect(cw * 0.1, ch * 0.2, cw * 0.8, ch * 0.6));
  messageContainerView->setAccessibilityId("giftMessage.card");
  messageContainerView->setBackgroundColor(colorFromHexString("fdf6e3"));
  containerView->addSubview(messageContainerView);
  const plat::Size card = messageContainerView->bounds().size;
  messageTextView = std::make_shared<plat::TextView>(plat::Rect(8, 8, card.width - 16, card.height - 16));
  messageTextView->setAccessibilityId(kMessageId);
  messageTextView->setFont(BHConfig::blackFont15());
  messageTextView->setTextColor(colorFromHexString("3b2a1a"));
  messageTextView->setBackgroundColor(plat::Color::clear());
  messageTextView->setEditable(true);
  messageContainerView->addSubview(messageTextView);

  auto close = std::make_shared<plat::Button>(plat::Rect(w - 52, h * 0.14 - 48, 44, 44));
  close->setAccessibilityId(kCloseId);
  close->setImage(plat::Image::named("close_button"), plat::ControlState::Normal);
  close->addAction(this, "close", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { closeAction(); });
  root->addSubview(close);

  sendButton = std::make_shared<BHButton>(plat::Rect(w * 0.25, h * 0.8, w * 0.5, 56));
  sendButton->setAccessibilityId(kSendId);
  sendButton->setType(std::string(rawValue(BHButtonType::Green)));
  sendButton->setText(giftMessageText("gift_send_button"));
  sendButton->shouldPlayTapSound = false;
  sendButton->addAction(this, "send", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { sendGiftAction(); });
  root->addSubview(sendButton);
  setView(root);
}

void BHGiftsMessageViewController::viewDidLoad() {
  auto tap = std::make_shared<plat::TapGesture>();
  tap->setCancelsTouchesInView(false);
  tap->addAction([this](plat::GestureRecognizer&) { tapAction(); });
  view().addGestureRecognizer(tap);
  sendButton->setEnabled(friend_.has_value());
  bowImageView->setImage(plat::Image::namedOrPlaceholder(bowImageName(boxType), bowImageView->bounds().size));
  patternImageView->setImage(
      plat::Image::namedOrPlaceholder(patternImageName(boxType), patternImageView->bounds().size));
  styleGiftCard(*messageContainerView, *containerView);
  messageTextView->setText(fillingPlaceholders(giftMessageText("gift_message_template_format"),
                                               {plat::Value(friend_ ? friend_->name : std::string())}));
  messageTextView->delegate =
      std::shared_ptr<plat::TextViewDelegate>(shared_from_this(), static_cast<plat::TextViewDelegate*>(this));
  // The keyboard covers the lower half: the box moves up while it shows.
  std::weak_ptr<plat::ViewController> weak = weak_from_this();
  auto forward = [weak](void (BHGiftsMessageViewController::*handler)(const plat::Notification&)) {
    return [weak, handler](const plat::Notification& notification) {
      if (auto screen = std::static_pointer_cast<BHGiftsMessageViewController>(weak.lock()))
        ((*screen).*handler)(notification);
    };
  };
  keyboardShow_ = plat::NotificationCenter::shared().observe(plat::names::KeyboardWillShow,
                                                             forward(&BHGiftsMessageViewController::keyboardWillShow));
  keyboardHide_ = plat::NotificationCenter::shared().observe(plat::names::KeyboardWillHide,
                                                             forward(&BHGiftsMessageViewController::keyboardWillHide));
  BHSoundManager::shared().play(BHSound::PaperGift);
}

void BHGiftsMessageViewController::didBeginEditing(plat::TextView& textView) {
  // The greeting goes as soon as the player starts to write their own note.
  if (&textView == messageTextView.get()) messageTextView->setText("");
}

void BHGiftsMessageViewController::tapAction() {
  BHHapticManager::shared().playHaptic("tap_pattern");
  messageTextView->resignFirstResponder();
}

void BHGiftsMessageViewController::moveContainer(double offset, double duration) {
  containerOffset = offset;
  plat::anim::animate({.duration = duration},
                      [&] { containerView->setFrame(containerFrame_.offsetBy(0, containerOffset)); });
}

void BHGiftsMessageViewController::keyboardWillShow(const plat::Notification& notification) {
  const auto height = notification.userInfo.find("height");
  const auto duration = notification.userInfo.find("duration");
  if (height == notification.userInfo.end() || duration == notification.userInfo.end()) return;
  const auto* keyboard = height->second.getIf<double>();
  const auto* seconds = duration->second.getIf<double>();
  if (!keyboard || !seconds) return;
  moveContainer(-0.5 * *keyboard, *seconds);
}

void BHGiftsMessageViewController::keyboardWillHide(const plat::Notification& notification) {
  const auto duration = notification.userInfo.find("duration");
  const auto* seconds = duration == notification.userInfo.end() ? nullptr : duration->second.getIf<double>();
  if (!seconds) return;
  moveContainer(0, *seconds);
}

void BHGiftsMessageViewController::closeAction() {
  BHHapticManager::shared().playHaptic("tap_pattern");
  dismiss(true, [] { showRoom(); });
}

std::shared_ptr<BHGift> BHGiftsMessageViewController::makeGift() const {
  auto player = BHProfile::user();
  auto gift = std::make_shared<BHGift>();
  gift->id = plat::Uuid::random().string();
  gift->from = {.fbUserId = player->fbUserID(),
                .name = player->name(),
                .level = rawValue(player->level()),
                .os = "iOS",
                .avatar = std::nullopt,
                .social_id = std::nullopt};
  if (friend_) {
    gift->to = friend_->userId;
    gift->receiver = friend_->receiver;
  }
  gift->message = messageTextView ? messageTextView->text() : std::string();
  gift->boxType = boxType;
  for (const auto& [key, entry] : items.value_or(decltype(items)::value_type{})) gift->items[key] = entry.count;
  gift->position = {.x = giftMessagePosition(), .y = giftMessagePosition()};
  return gift;
}

void BHGiftsMessageViewController::sendGiftAction() {
  if (!friend_) {
    plat::logInfo("NO RECIEVER");
    return;
  }
  messageTextView->resignFirstResponder();
  BHSoundManager::shared().play(BHSound::SendGift);
  auto gift = makeGift();
  std::weak_ptr<plat::ViewController> weak = weak_from_this();
  std::shared_ptr<BHAlertView> alert;
  if (auto window = BHAppWindow::shared().window()) {
    const std::string cancel = giftMessageText("cancel_button");
    alert = std::make_shared<BHAlertView>(BHAlertView::Arguments{
        .title = giftMessageText("gift_sending_title"),
        .message = giftMessageText("gift_sending_message"),
        .buttonTitle = cancel,
        .frame = window->bounds(),
        .buttonEventHandler =
            [weak, cancel](int64_t index, BHAlertView& shown) {
              const auto& titles = shown.buttonTitles;
              if (index < 0 || static_cast<size_t>(index) >= titles.size() || titles[index] != cancel) return;
              auto screen = std::static_pointer_cast<BHGiftsMessageViewController>(weak.lock());
              if (screen && screen->operation) screen->operation->cancel();
            },
        .spinner = true,
        .closable = true});
    alert->show();
  }
  std::weak_ptr<BHAlertView> weakAlert = alert;
  operation = BHGiftsManager::send(*gift, [weak, weakAlert, gift](bool success, const std::optional<std::string>&) {
    if (auto shown = weakAlert.lock()) shown->dismiss();
    auto screen = std::static_pointer_cast<BHGiftsMessageViewController>(weak.lock());
    if (success) {
      // During a visit the box shows on the friend's farm at once.
      if (!BHProfile::isUserShown()) {
        auto visited = BHProfile::current();
        visited->giftsContainer->gifts.insert_or_assign(gift->id, gift);
        visited->writeGifts();
      }
      BHProfile::user()->takeGiftItems(*gift);
      if (screen) {
        screen->logSendGift();
        screen->dismiss(true, [] { showRoom(); });
      }
    } else if (screen) {
      screen->sendButton->setEnabled(false);
    }
  });
}

void BHGiftsMessageViewController::logSendGift() {
  auto player = BHProfile::user();
  const auto stored = plat::Defaults::standard().getString("KSocialId");
  BHDDNAEventSender::shared().recordEvent("sendGift", false,
                                          {{"userLevel", static_cast<int64_t>(rawValue(player->level()))},
                                           {"userXP", player->xp()},
                                           {"userScore", player->totalCash()},
                                           {"socialID", stored.value_or(player->fbUserID())},
                                           {"socialIDRcv", friend_ ? friend_->receiver : std::string()}});
}
