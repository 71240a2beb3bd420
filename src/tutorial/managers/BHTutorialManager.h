#pragma once
// The tutorial's handling of game events, which reach it from tutorialEventSubject(). It keeps at most one active task
// and one waiting reminder, hands each event to them, keeps the display flags in line with the player's progress and,
// when no task is active, asks the next-task factory for one. Tasks show and hide their bubble through it; the
// dashboard follows `showBubbleEvents`, and hint hands ask `isActiveTaskStep`. Main thread only; handleEvent may run
// inside a task's own handling of an earlier event.
//
// Only the player's tap on a bubble's close button, or its running out, closes it (BubbleClose, BubbleDisappear).
// What else comes over a bubble takes it for a while and gives it back: a screen over the rooms holds it
// (`holdBubble`), a pop-up pauses the lessons (`pauseNow`, `pauseAtBubbleEnd`), and a tip the screens ask for (a
// room item's hint, the vibration switch's, the speakers') stands over a lesson's bubble until it is closed. A lesson
// never hears of any of them, so none moves it on or loses its bubble.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/core/Date.h"
#include "platform/core/Subjects.h"
#include "tutorial/BHTutorialBubbleText.h"
#include "tutorial/BHTutorialEvent.h"
#include "tutorial/BHTutorialTask.h"
#include "tutorial/BHTutorialTaskType.h"
#include "tutorial/VisbilityModel.h"

class BHTutorialManager;

// Keeps the bubble off screen while it lives (see holdBubble).
class BHBubbleHold {
 public:
  ~BHBubbleHold();
  BHBubbleHold(const BHBubbleHold&) = delete;
  BHBubbleHold& operator=(const BHBubbleHold&) = delete;

 private:
  friend class BHTutorialManager;
  explicit BHBubbleHold(std::weak_ptr<BHTutorialManager> manager) : manager_(std::move(manager)) {}
  std::weak_ptr<BHTutorialManager> manager_;
};

class BHTutorialManager : public BHTutorialTaskDelegate, public std::enable_shared_from_this<BHTutorialManager> {
 public:
  static BHTutorialManager& shared();
  ~BHTutorialManager() override;

  // A bubble to show, or none to hide the bubble. Delivered synchronously.
  plat::PassthroughSubject<std::shared_ptr<BHTutorialBubbleText>> showBubbleEvents;
  VisbilityModel visibility;
  std::shared_ptr<BHTutorialTask> activeTask;
  struct RecurrentTask {
    std::shared_ptr<BHTutorialTask> task;
    // Seconds since 1970 on the platform clock.
    double time = 0;
  };
  std::optional<RecurrentTask> activeRecurrentTask;
  // The last PotOnScreen or PotOffScreen.
  std::optional<BHTutorialEvent> lastPotEvent;
  // Between NewLevel and NewLevelControllerDismissed no new task is made.
  bool waitNewLevelDismiss = false;
  // Chooses the task an event calls for, while none is active: the tutorial's rule table (makeNextTutorialTask),
  // which tests may replace. A waiting reminder comes back by itself when the factory has nothing.
  std::function<std::shared_ptr<BHTutorialTask>(const BHTutorialEvent&)> taskFactory;

  // Every event is also written to the journal (channel "tutorial", the case's name), where tests of the code
  // that raises it look.
  void handleEvent(const BHTutorialEvent& event);
  // Whether a task of `type` is active and, when both texts are given, it has shown `shown` but not `notShown`
  // (with either text left out, whether a task of `type` is active).
  bool isActiveTaskStep(BHTutorialTaskType type, std::optional<BHTutorialText> shown,
                        std::optional<BHTutorialText> notShown) const;

  // Tells the screens to show `text` (none: to hide the bubble), unless a pause or a hold keeps it back. A lesson's
  // next bubble takes the place of a tip standing over its last one.
  void showBubble(std::shared_ptr<BHTutorialBubbleText> text) override;
  // Whether the tutorial has a bubble to show, on screen or kept back by a pause or a hold: the pop-ups that may wait
  // do not come over it.
  bool bubbleShown() const { return wanted() != nullptr; }
  // A screen over the rooms (a client's, a mini-game's) takes the bubble while the hold lives: it leaves the screen,
  // a bubble that goes by itself stops counting, the lessons' next bubbles and the pop-ups that fall due wait, and
  // the last hold's end brings back whatever is to show, as a pause's end does. The lessons hear nothing of it.
  [[nodiscard]] std::unique_ptr<BHBubbleHold> holdBubble();
  // The player leaves the room, or taps a thing that speaks for itself: a tip or a note on screen closes as its
  // close button would close it; a lesson's bubble stays.
  void closeTip();
  // The pop-ups never share the screen with a bubble nor with one another. `opening` opens one: it runs once no
  // bubble is on screen and no other pop-up is open, in the order asked (at once when nothing stands in its way,
  // else the moment the bubble on screen goes, closed, run out or followed by the next, or as the pop-up before it
  // ends its pause). From then on the lessons are paused: the screens hide the bubble, and every bubble after it is
  // held back until `endPause`, so that the lessons cannot keep the pop-up waiting; the bubble that followed the one
  // it waited for comes before the pop-ups asked for meanwhile. An `opening` that opens nothing calls `endPause`
  // itself.
  void pauseAtBubbleEnd(std::function<void()> opening);
  // A pop-up the player opened is up: the bubble on screen goes at once, and the lessons and the pop-ups asked for
  // meanwhile wait for its `endPause` as for one of the above.
  void pauseNow();
  // The pop-up of the pause has closed: the next pop-up asked for meanwhile opens, else the held bubble, if any,
  // comes; nothing while no pause runs.
  void endPause();
  // Whether a pop-up, or a screen's hold, keeps the lessons' bubbles off screen.
  bool paused() const { return paused_ || holds_ > 0; }
  void taskFinished(BHTutorialTask& task) override;
  // Lets go of `task` without completing it, when it is the active task, and hides its bubble: a walk-through that
  // starts over leaves this way, and the event at hand may then make the next task.
  void dropTask(const BHTutorialTask& task);
  // Lets go of the active task, whatever it is, without completing it, and hides its bubble and a tip over it: a new
  // game starts with no lesson under way.
  void dropActiveTask();

 private:
  friend class BHBubbleHold;
  class TipDelegate;
  BHTutorialManager();
  // handleEvent without the journal.
  void handle(const BHTutorialEvent& event);
  // Each tip the screens ask for over whatever is on screen. While a task is active its bubble stays
  // underneath, the tip is a task of its own, and its closing gives the active task's bubble back.
  static bool isTip(BHTutorialEvent::Kind kind);
  void bringUpTip(const BHTutorialEvent& event);
  // The bubble or its end, of the tip over the active task.
  void showTip(std::shared_ptr<BHTutorialBubbleText> text);
  // Lets the tip over the active task go, completed; puts nothing on screen.
  void dismissTip();
  // The tip over the active task, its bubble and the delegate it reaches the manager through.
  std::shared_ptr<BHTutorialTask> tip_;
  std::shared_ptr<BHTutorialBubbleText> tipBubble_;
  std::shared_ptr<TipDelegate> tipDelegate_;
  // What is to be on screen: the tip's bubble over the active task's.
  const std::shared_ptr<BHTutorialBubbleText>& wanted() const { return tip_ ? tipBubble_ : shownBubble_; }
  // Puts what is wanted on screen, unless a pause or a hold keeps it back; a pop-up waiting for the bubble on screen
  // to go opens instead of the bubble that follows it.
  void present();
  // Tells the screens to show `bubble` (none: to hide the bubble).
  void putOnScreen(std::shared_ptr<BHTutorialBubbleText> bubble);
  // Takes the bubble off the screen.
  void hideOnScreen();
  // What a pause's or a hold's end does: the pop-ups waiting open, one after the other, else the bubble comes back.
  void resume();
  void releaseHold();
  // Lets go of the active task without completing it and hides its bubble.
  void letGo();
  int holds_ = 0;
  // Whether the bubble kept back comes before the pop-ups that fall due meanwhile: one that came while only a hold
  // kept it back, before any pop-up fell due, or the one whose coming opened the last pop-up waiting.
  bool heldBubbleFirst_ = false;
  void forwardToRecurrentTask(const BHTutorialEvent& event);
  std::shared_ptr<BHTutorialTask> makeNextTask(const BHTutorialEvent& event);
  // When the last task left (seconds since 1970 on the platform clock): a client who left soon after waited while
  // that task held the player.
  std::optional<double> lastTaskLeft_;
  std::shared_ptr<BHTutorialBubbleText> shownBubble_;
  // The bubble the screens were last told to show, and the lesson's bubble then (under a tip, or the same).
  std::shared_ptr<BHTutorialBubbleText> onScreen_;
  std::shared_ptr<BHTutorialBubbleText> lessonOnScreen_;
  // The bubble on screen when the first hold took it, and how many pop-ups were waiting for it to go then.
  std::shared_ptr<BHTutorialBubbleText> takenBubble_;
  size_t openingsWaitingForIt_ = 0;
  // The pop-ups asked for and not opened yet, in their order.
  std::deque<std::function<void()>> openings_;
  bool paused_ = false;
  // Pauses the lessons and opens the first pop-up waiting.
  void openNext();
  // Keeps `reminder` waiting until `interval` seconds from now, fresh: not completed, not activated, nothing shown,
  // so that it comes back with its bubble as the first time.
  void arm(std::shared_ptr<BHTutorialTask> reminder);
};
