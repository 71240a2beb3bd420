#pragma once
// Internal to the view module: a window's touch bookkeeping and the arbitration between gesture
// recognisers, shared by Window::sendEvent (TouchDispatch.cpp) and the recognisers (Gestures.cpp).
#include <map>
#include <memory>
#include <vector>

#include "platform/view/Gestures.h"
#include "platform/view/Touch.h"

namespace plat {
class View;
class Window;
}  // namespace plat

namespace plat::detail {

class TouchArena : public std::enable_shared_from_this<TouchArena> {
 public:
  explicit TouchArena(Window& w) : window_(w) {}

  void dispatch(const TouchEvent&);
  void cancelAll();

  // From recognisers.
  void transition(GestureRecognizer&, GestureState);
  void releaseDelay(GestureRecognizer&);
  void withhold(const Touch&);
  bool reachedView(const Touch&) const;
  void recognizerDisabled(GestureRecognizer&);

  // First responder and keyboard (TouchDispatch.cpp).
  std::weak_ptr<View> responder;
  View* responderRaw = nullptr;
  bool keyboardShown = false;
  bool handingOver = false;

 private:
  enum class Held : uint8_t { Began, Moved, Ended, Cancelled };
  struct Entry {
    TouchPtr touch;
    std::weak_ptr<View> viewWeak;
    bool viewShared = false;
    std::vector<GestureRecognizerPtr> recognizers;
    std::vector<Held> held;  // what the view still has to see
    bool viewBegan = false;  // touchesBegan was delivered
    bool viewDone = false;   // ended or cancelled was delivered, or the view never sees this touch
    bool cancelRequested = false;
    bool finished = false;  // the touch itself ended or was cancelled
  };

  void deliverToRecognizers(Entry&, TouchPhase);
  void decide(GestureRecognizer&, GestureState);
  void recognized(GestureRecognizer&);
  void fail(GestureRecognizer&);
  void apply(GestureRecognizer&, GestureState);
  bool shares(const GestureRecognizer&, const GestureRecognizer&) const;
  bool simultaneous(GestureRecognizer&, GestureRecognizer&) const;
  bool undecided(const GestureRecognizer&) const;
  bool attached(const GestureRecognizer&) const;
  bool delayed(const Entry&) const;
  View* liveView(const Entry&) const;
  void engage(GestureRecognizer&);
  // After any change: deliver what the views may now see, drop finished touches, reset idle recognisers.
  void settle();
  void flushViews();
  void resetIdle();

  Window& window_;
  std::map<int, Entry> entries_;
  std::vector<Entry> retired_;  // ended touches whose view has yet to hear of it (held by a recogniser)
  std::vector<GestureRecognizerPtr> engaged_;
  int depth_ = 0;  // inside dispatch or a transition: settle once at the outermost level
  // Tap counting.
  Point lastTapAt_;
  double lastTapTime_ = -1e9;
  int lastTapCount_ = 0;
};

}  // namespace plat::detail
