#include "social/BHInviteFromFriendView.h"

#include "audio/BHSoundManager.h"
#include "catalogue/BHConfig.h"
#include "common/HexColor.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Strings.h"
#include "platform/view/ViewAnimation.h"

namespace {

constexpr double kInviteInnerInset = 8;
constexpr double kInviteAvatarSize = 60;
constexpr double kInviteButtonSize = 44;
constexpr double kInviteCloseSize = 28;

std::shared_ptr<plat::Button> bannerButton(const char* id, const char* image, const char* colour) {
  auto button = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {kInviteButtonSize, kInviteButtonSize}});
  button->setAccessibilityId(id);
  button->setImage(plat::Image::named(image), plat::ControlState::Normal);
  button->setBackgroundColor(colorFromHexString(colour));
  button->layer().setCornerRadius(kInviteButtonSize / 2);
  return button;
}

}  // namespace

BHInviteFromFriendView::BHInviteFromFriendView(const plat::Rect& frame) : plat::View(frame) {
  setAccessibilityId("invite");
  innerView = std::make_shared<plat::View>();
  innerView->setBackgroundColor(colorFromHexString("2e2a2a"));
  innerView->layer().setCornerRadius(13);
  innerView->layer().setBorderColor(plat::Color::black());
  innerView->layer().setBorderWidth(1);
  innerView->setClipsToBounds(true);
  addSubview(innerView);
  friendInviteImage = std::make_shared<BHFriendImage>(plat::Rect{{0, 0}, {kInviteAvatarSize, kInviteAvatarSize}});
  innerView->addSubview(friendInviteImage);
  inviteNameLabel = std::make_shared<plat::Label>();
  inviteNameLabel->setAccessibilityId("invite.name");
  inviteNameLabel->setFont(BHConfig::blackFont15());
  inviteNameLabel->setTextColor(plat::Color::white());
  inviteNameLabel->setNumberOfLines(2);
  inviteNameLabel->setAdjustsFontSizeToFitWidth(true);
  innerView->addSubview(inviteNameLabel);
  acceptBtn = bannerButton(kAcceptId, "btn_accept_invite", "4caf50");
  rejectBtn = bannerButton(kRejectId, "btn_reject_invite", "82251e");
  closeBtn = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {kInviteCloseSize, kInviteCloseSize}});
  closeBtn->setAccessibilityId(kCloseId);
  closeBtn->setImage(plat::Image::named("close_button"), plat::ControlState::Normal);
  acceptBtn->addAction(this, "accept", plat::ControlEvent::TouchUpInside,
                       [this](plat::Control&) { onAcceptInviteTap(); });
  rejectBtn->addAction(this, "reject", plat::ControlEvent::TouchUpInside,
                       [this](plat::Control&) { onRejectInviteTap(); });
  closeBtn->addAction(this, "close", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { onCloseInvite(); });
  for (const auto& button : {acceptBtn, rejectBtn, closeBtn}) innerView->addSubview(button);
  setHidden(true);
}

void BHInviteFromFriendView::layoutSubviews() {
  plat::View::layoutSubviews();
  innerView->setFrame(bounds().inset({kInviteInnerInset, kInviteInnerInset, kInviteInnerInset, kInviteInnerInset}));
  const plat::Size inner = innerView->bounds().size;
  friendInviteImage->setFrame(
      {{kInviteInnerInset, (inner.height - kInviteAvatarSize) / 2}, {kInviteAvatarSize, kInviteAvatarSize}});
  friendInviteImage->layoutIfNeeded();
  closeBtn->setFrame({{inner.width - kInviteCloseSize - 4, 4}, {kInviteCloseSize, kInviteCloseSize}});
  const double buttonsX = inner.width - kInviteCloseSize - 8 - 2 * kInviteButtonSize - kInviteInnerInset;
  const double buttonY = (inner.height - kInviteButtonSize) / 2;
  rejectBtn->setFrame({{buttonsX, buttonY}, {kInviteButtonSize, kInviteButtonSize}});
  acceptBtn->setFrame(
      {{buttonsX + kInviteButtonSize + kInviteInnerInset, buttonY}, {kInviteButtonSize, kInviteButtonSize}});
  const double nameX = kInviteInnerInset * 2 + kInviteAvatarSize;
  inviteNameLabel->setFrame({{nameX, 0}, {std::max(0.0, buttonsX - nameX - kInviteInnerInset), inner.height}});
}

void BHInviteFromFriendView::hideInstantly() {
  hiding_ = true;
  setHidden(true);
}

void BHInviteFromFriendView::show(const BHInviteModel& invite) {
  auto self = std::static_pointer_cast<BHInviteFromFriendView>(shared_from_this());
  plat::dispatch::mainAfter(DelayForShow, [weak = std::weak_ptr(self), invite] {
    if (auto banner = weak.lock()) banner->presentInvite(invite);
  });
}

void BHInviteFromFriendView::presentInvite(const BHInviteModel& invite) {
  hiding_ = false;
  if (transform().ty == 0) setTransform(transform().then(plat::AffineTransform::translation(0, -AnimationYOffset)));
  setAlpha(0);
  setHidden(false);
  friendInviteImage->userImageView->load(invite.avatar.value_or(""), std::nullopt);
  friendInviteImage->configureBadges(invite.vip, false);
  inviteNameLabel->setText(invite.name.value_or(""));
  BHSoundManager::shared().play(BHSound::NewFriendsNotificationShow);
  plat::anim::animate({.duration = kSlideSeconds}, [this] {
    setAlpha(1);
    moveBanner(AnimationYOffset);
  });
}

void BHInviteFromFriendView::moveBanner(double dy) {
  setTransform(transform().then(plat::AffineTransform::translation(0, dy)));
}

void BHInviteFromFriendView::hide(bool askForNext) {
  if (hiding_) return;
  hiding_ = true;
  auto self = std::static_pointer_cast<BHInviteFromFriendView>(shared_from_this());
  plat::anim::animate(
      {.duration = kSlideSeconds},
      [this] {
        setAlpha(0);
        moveBanner(-AnimationYOffset);
      },
      [weak = std::weak_ptr(self), askForNext](bool) {
        auto banner = weak.lock();
        if (!banner) return;
        // A show that came in the meantime keeps the banner up.
        if (banner->hiding_) banner->setHidden(true);
        if (!askForNext) return;
        if (auto delegate = banner->inviteDelegate.lock()) delegate->inviteViewModel().nextInvite();
      });
}

void BHInviteFromFriendView::onCloseInvite() {
  BHSoundManager::shared().play(BHSound::TapWhenBack);
  hide(true);
}

void BHInviteFromFriendView::onRejectInviteTap() { respond(false); }
void BHInviteFromFriendView::onAcceptInviteTap() { respond(true); }

void BHInviteFromFriendView::respond(bool accept) {
  BHSoundManager::shared().play(accept ? BHSound::Applause : BHSound::Fail);
  if (!delegateWasSetted) return;
  auto delegate = inviteDelegate.lock();
  if (!delegate) return;
  delegate->inviteAnswerStarted();
  auto& model = delegate->inviteViewModel();
  if (accept) {
    model.acceptInvite();
  } else {
    model.rejectInvite();
  }
}
