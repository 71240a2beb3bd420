#pragma once
// A tutorial step, reminder, hint or tip. The tutorial manager hands it events; the task decides which bubble
// to show and when it is done. Completing sends its type on completions(), which app records in the player's own
// profile so that it does not come back. Concrete tasks differ in their type, the bubble table they are made with, and
// often their own process(). Tasks are always held by shared pointers: the manager may let go of the active task from
// inside that task's own call, and a task keeps itself alive until the call returns.
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Subjects.h"
#include "tutorial/BHTutorialBubbleText.h"
#include "tutorial/BHTutorialEvent.h"
#include "tutorial/BHTutorialTaskType.h"

class BHTutorialTask;

// The manager, as its tasks see it.
class BHTutorialTaskDelegate {
 public:
  virtual ~BHTutorialTaskDelegate() = default;
  // Shows that bubble, or hides the bubble when given none.
  virtual void showBubble(std::shared_ptr<BHTutorialBubbleText> text) = 0;
  // The task has finished; only the active task's finishing counts.
  virtual void taskFinished(BHTutorialTask& task) = 0;
};

class BHTutorialTask : public std::enable_shared_from_this<BHTutorialTask> {
 public:
  // Keys match by event case alone (a DoorVisible key answers every DoorVisible); several keys may share one
  // bubble text.
  using BubbleTable = std::unordered_map<BHTutorialEvent, std::shared_ptr<BHTutorialBubbleText>>;

  // completeOnCloseBubble: closing the bubble (or its disappearing) finishes the task.
  BHTutorialTask(BubbleTable table, bool closesWithItsBubble);
  virtual ~BHTutorialTask() = default;
  BHTutorialTask(const BHTutorialTask&) = delete;
  BHTutorialTask& operator=(const BHTutorialTask&) = delete;

  // A constant of the concrete class: what the profile records when the task completes.
  virtual BHTutorialTaskType type() const { return BHTutorialTaskType::None; }
  // Completes, then tells the delegate.
  virtual void finish();
  // Marks the task completed and sends its type on completions().
  virtual void complete();
  // Shows the table's bubble for the event unless its text was shown already.
  virtual void showBubbleForEvent(const BHTutorialEvent& event);
  virtual void process(const BHTutorialEvent& event);
  // Shows the bubble (again, even when shown before) and notes its text as shown; nothing for none.
  virtual void show(const std::shared_ptr<BHTutorialBubbleText>& text);
  // A lesson step's bubble of that text, made and shown as above.
  void showStepBubble(BHTutorialText text, bool closeable, bool disappearing = false);
  // Runs once per task object, when the manager first installs it: processes OnActivate.
  virtual void activate();
  virtual bool wasShown(BHTutorialText text) const;
  // The reminder to keep when this task finishes, and how long a reminder of this class waits to come back.
  virtual std::shared_ptr<BHTutorialTask> recurrentTask() const { return nullptr; }
  virtual double recurrenceInterval() const { return 0; }

  // The type of every task completed, for the player's own profile (also during a friend's visit). Lives as long
  // as the process; its subscribers stay through every reset of the game.
  static plat::PassthroughSubject<BHTutorialTaskType>& completions();

  std::weak_ptr<BHTutorialTaskDelegate> delegate;
  const BubbleTable bubbleTexts;
  // In the order of first showing.
  std::vector<BHTutorialText> showedTexts;
  bool activated = false;
  const bool completeOnCloseBubble;
  // The bubble last shown by this task, while someone still holds it.
  std::weak_ptr<BHTutorialBubbleText> currentText;
  bool completed = false;

 protected:
  // A multi-step tutorial's step, kept in the standard user-defaults store under its key so that the task made
  // again after a restart resumes there. Absent or not an integer reads as 0.
  static int64_t storedStepIndex(std::string_view key);
  static void storeStepIndex(std::string_view key, int64_t index);
  // Puts a hint bubble on screen in place of the current one, which goes to `hidden` (to come back when the hint
  // is no longer needed); nothing when the hint is already up.
  void bringUp(const std::shared_ptr<BHTutorialBubbleText>& bubble, std::shared_ptr<BHTutorialBubbleText>& hidden);
  // Takes the bubble off screen; the task stays.
  void hideBubble();
};
