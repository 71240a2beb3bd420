#pragma once
// The banner of an incoming friend invitation at the top of the friends screen: the inviting player's avatar and
// name with buttons to accept, reject or close. It slides down a second after an invitation becomes current and
// slides up when there is none; an answer goes to the friends screen's view model, whose next current invitation
// then brings the next banner (or none). Main thread only.
#include <memory>

#include "platform/view/Controls.h"
#include "platform/view/Label.h"
#include "platform/view/View.h"
#include "social/BHAvatarViews.h"
#include "social/BHFriendsViewModels.h"
#include "social/BHInviteModel.h"

// What the banner needs of the screen it sits on.
class BHInviteFromFriendDelegate {
 public:
  virtual ~BHInviteFromFriendDelegate() = default;
  // An answer has been sent: the screen shows its spinner until the current invitation changes.
  virtual void inviteAnswerStarted() = 0;
  virtual BHNewFriendsViewModelProtocol& inviteViewModel() = 0;
};

class BHInviteFromFriendView : public plat::View {
 public:
  static constexpr double AnimationYOffset = 250;
  static constexpr float DelayForShow = 1.0F;
  static constexpr double kSlideSeconds = 0.25;
  static constexpr double kHeight = 96;
  static constexpr char kAcceptId[] = "invite.accept";
  static constexpr char kRejectId[] = "invite.reject";
  static constexpr char kCloseId[] = "invite.close";

  // Made hidden.
  explicit BHInviteFromFriendView(const plat::Rect& frame);

  std::shared_ptr<plat::Label> inviteNameLabel;
  std::shared_ptr<BHFriendImage> friendInviteImage;
  std::shared_ptr<plat::View> innerView;
  std::shared_ptr<plat::Button> acceptBtn, rejectBtn, closeBtn;
  std::weak_ptr<BHInviteFromFriendDelegate> inviteDelegate;
  bool delegateWasSetted = false;

  void hideInstantly();
  // Slides the invitation in after DelayForShow, unless the banner has gone by then.
  void show(const BHInviteModel& invite);
  // Slides the banner away; then, when asked, the view model moves on to its next invitation. A banner already
  // hidden (or sliding out) stays where it is: a later show must still stop at its place.
  void hide(bool askForNext);

  void onCloseInvite();
  void onRejectInviteTap();
  void onAcceptInviteTap();

  void layoutSubviews() override;

 private:
  void presentInvite(const BHInviteModel& invite);
  void moveBanner(double dy);
  void respond(bool accept);
  bool hiding_ = true;
};
