#pragma once
// One mission on the blackboard. A task knows its identity, what it pays, the level that unlocks it and the key
// of its description; its class adds parameters and counters and says how events move it, how its progress is
// written to and read from its state text and whether it may be offered. What depends on the player reads the
// player passed in. A finished task tells the board that holds it through a weakly held delegate.
//
// Tasks are handed around as std::shared_ptr<BHTask>: boards own generated tasks, and a feed may still hold a
// snapshot of a board while a completion refills it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "catalogue/BHLevel.h"
#include "platform/core/Value.h"
#include "tasks/BHTaskEvent.h"
#include "tasks/BHTaskPlayer.h"

class BHTask;

// The board (and the manager) that hears of completions.
class BHTaskDelegate {
 public:
  virtual ~BHTaskDelegate() = default;
  virtual void taskCompleted(BHTask& task) = 0;
};

class BHTask : public std::enable_shared_from_this<BHTask> {
 public:
  BHTask(int64_t id, int64_t xp, BHLevel level, std::string descriptionPatternKey);
  virtual ~BHTask() = default;
  BHTask(const BHTask&) = delete;
  BHTask& operator=(const BHTask&) = delete;

  const int64_t id;
  const int64_t xp;
  const BHLevel level;
  bool completed = false;
  const std::string descriptionPatternKey;
  std::weak_ptr<BHTaskDelegate> delegate;

  // The board's text. Base: the bare localised pattern.
  virtual std::string taskDescription(const BHTaskPlayer& player) const;
  // The description with its runs of spaces closed up (an empty value in a pattern leaves two), as the board
  // shows it and the analytics name the mission.
  std::string boardText(const BHTaskPlayer& player) const;
  // Applies one event; true when the stored state may have changed. A completed task ignores every event, so
  // a finished task left on the board never pays twice.
  bool handle(const BHTaskEvent& event, const BHTaskPlayer& player);
  // Forgets all progress.
  virtual void reset();
  // Takes progress from a stored state text. Base: completed for "c" or "completed", else not.
  virtual void restore(std::string_view state);
  // Base: "c" when completed, else "uc".
  virtual std::string state() const;
  // True once the player has outgrown the task. Base: the player's level is more than 20 above the task's.
  virtual bool isOutdated(const BHTaskPlayer& player);
  // Whether the content the task needs exists for the player. Base: true.
  virtual bool isAvailable(const BHTaskPlayer& player) const;

  // The text of descriptionPatternKey in the strings table "config", with the pattern of Config.plist as the
  // fallback (the key itself when neither has one).
  std::string localizedDescription() const;
  // The "tasks" dictionary of Config.plist, read on first use; empty when missing or of another type.
  static const plat::Value::Dict& descriptionPatterns();
  // Replaces the patterns until the next game reset (tests).
  static void setDescriptionPatternsForTesting(plat::Value::Dict patterns);

 protected:
  // The class's reaction to an event of a task not yet completed. Base: nothing changes.
  virtual bool apply(const BHTaskEvent& event, const BHTaskPlayer& player);
  // Marks the task done and tells the delegate, when it is still there.
  void complete();
  // Whether the player's level (raw) is more than `margin` above the task's.
  bool isOutgrownBy(const BHTaskPlayer& player, int margin) const;
};
