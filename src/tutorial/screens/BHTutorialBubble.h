#pragma once
// The speech bubble in which the tutorial talks to the player: a text, close buttons when the bubble is
// closeable, and a leaf under the text. The dashboard makes one per bubble the tutorial publishes and removes
// it again; the view only lays itself out, reports a close tap (BubbleClose) and, for a disappearing bubble,
// reports its time being up (BubbleDisappear). It never removes itself.
#include <memory>
#include <string_view>

#include "platform/core/RunLoop.h"
#include "platform/core/Subjects.h"
#include "platform/view/Controls.h"
#include "platform/view/ImageView.h"
#include "platform/view/Label.h"
#include "platform/view/View.h"
#include "tutorial/BHTutorialBubbleText.h"

class BHTutorialBubble : public plat::View {
 public:
  // Its interface file.
  static std::string_view nibName() { return "BHTutorialBubble"; }
  // A bubble showing `bubbleText`, or none when the interface file is missing or holds no bubble first.
  static std::shared_ptr<BHTutorialBubble> make(std::shared_ptr<BHTutorialBubbleText> bubbleText);

  BHTutorialBubble() = default;
  ~BHTutorialBubble() override;

  // Outlets of the interface file.
  std::weak_ptr<plat::Button> closeButton;
  std::weak_ptr<plat::Button> closeBigButton;
  std::weak_ptr<plat::Label> textLabel;
  std::weak_ptr<plat::ImageView> leafView;

  std::shared_ptr<plat::Timer> timer;
  plat::CancellableSet cancellables;
  std::shared_ptr<BHTutorialBubbleText> bubbleText;

  // The close buttons' action.
  void closeAction();
  // The bubble, and its close disc, which stands out of the bubble's corner: all of the disc takes the tap.
  bool pointInside(plat::Point, const plat::TouchEvent* = nullptr) const override;

 private:
  void layout();
  // A disappearing bubble's full time, from now; every activation of the application starts it again.
  void startCountdown();
};
